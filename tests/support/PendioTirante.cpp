#include "PendioTirante.h"

#include <cstdio>

#include "AiutiTest.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "U_pendio.h"
#include "U_superficirottura.h"
#include "U_tirante.h"

namespace {

RecordContatoriLavoro contatoriPrecedenti;
RecordEstensione estensionePrecedente;

}  // namespace

PendioTirante::PendioTirante() {
    contatoriPrecedenti = ContatoriLavoro;
    estensionePrecedente = Estensione;

    LiberaTerreni();
    ContatoriLavoro.NumeroTerreni = 1;
    Terreni = AllocaTerreni(1);
    RecordTerreno& t = Terreni[0];
    t.Inizializza();
    std::snprintf(t.Nome, sizeof t.Nome, "%s", "Limo sabbioso");
    t.PesoVolume = 1900;
    t.PesoVolumeSaturo = 2000;
    t.AngoloAttrito = 28;
    t.Coesione = 0.1;
    t.AngoloAttritoTotale = 0.0;
    t.CoesioneTotale = 0.2;
    t.TipoMateriale = MATERIALE_TERRENO;

    // A new model on the extent corners, the ground profile drawn across it.
    Estensione.Origine = PuntoR(0, 0);
    Estensione.Estremo = PuntoR(100, 20);
    Estensione.Larghezza = 100;
    Estensione.Altezza = 20;
    AssegnaPendio(Pendio, cPendio(Estensione.Origine, Estensione.Estremo));
    cPolilinea profilo = Polilinea({{0, 5}, {35, 5}, {65, 17}, {100, 17}});
    Pendio.InserisciSuperficie(profilo, Terreni, 0);
    Pendio.AssegnaTerreni(Terreni, ContatoriLavoro.NumeroTerreni);

    // The anchor, its head on the face.
    Pendio.AggiungiIntervento(0, new cTirante(PuntoR(50, 11)));

    SuperficiRottura.Azzera();
    ImpostaRicercaMaglia(PuntoR(42, 24), 3.0, 5, 16, 3, 3);
}

PendioTirante::~PendioTirante() {
    SuperficiRottura.Azzera();
    Pendio.Azzera();
    LiberaTerreni();
    ContatoriLavoro = contatoriPrecedenti;
    ContatoriLavoro.NumeroTerreni = 0;
    Estensione = estensionePrecedente;
}
