/*
 * Builds test projects straight into globals such as Pendio, Terreni and Estensione, so two of
 * them cannot stand side by side. A project's base constructor makes the soils and a bare model,
 * the derived one draws into it, and the base destructor clears up. The free functions work on the
 * current model: Modello replaces it, SuperficieModello then adds surfaces, and PuntoModello gives
 * them shared point indices.
 */
#include "AiutiTest.h"
#include "ProgettoEsempio.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Dati.h"
#include "U_carico.h"
#include "U_pendio.h"
#include "U_superficirottura.h"
#include "U_tirante.h"
#include "Ze_utility.h"

ProgettoProva::ProgettoProva(int terreni, PuntoR origine, PuntoR estremo)
    : contatori_(ContatoriLavoro), estensione_(Estensione) {
    LiberaTerreni();
    ContatoriLavoro.NumeroTerreni = terreni;
    Terreni = AllocaTerreni(terreni);
    // A new model on the extent corners, as a new project makes it.
    Estensione.Origine = origine;
    Estensione.Estremo = estremo;
    Estensione.Larghezza = estremo.x - origine.x;
    Estensione.Altezza = estremo.y - origine.y;
    AssegnaPendio(Pendio, cPendio(Estensione.Origine, Estensione.Estremo));
}

ProgettoProva::~ProgettoProva() {
    SuperficiRottura.Azzera();
    // The model is emptied before the soils go, as its strata are assigned soils by address.
    Pendio.Azzera();
    LiberaTerreni();
    // A test may have read a project with accelerograms: release them while
    // the counters still name them.
    LiberaAccelerogrammi();
    // The saved copy also brings back the old counts, so the two for released arrays must be
    // zeroed after it, not before.
    ContatoriLavoro = contatori_;
    ContatoriLavoro.NumeroAccelerogrammi = 0;
    ContatoriLavoro.NumeroTerreni = 0;  // the soils array is gone
    Estensione = estensione_;
}

void ProgettoProva::ImpostaTerreno(RecordTerreno& t, const char* nome, double gamma, double gammaSaturo, double attrito,
                                   double coesione, TColor colore) {
    // Defaults first, so the assignments below are not overwritten; a cohesion of 0.1 gives a
    // total one of 0.2 with zero total friction.
    t.Inizializza();
    std::snprintf(t.Nome, sizeof t.Nome, "%s", nome);
    t.PesoVolume = gamma;
    t.PesoVolumeSaturo = gammaSaturo;
    t.AngoloAttrito = attrito;
    t.Coesione = coesione;
    t.AngoloAttritoTotale = 0.0;
    t.CoesioneTotale = coesione * 2;
    t.Colore = colore;
    t.TipoMateriale = MATERIALE_TERRENO;
}

ProgettoEsempio::ProgettoEsempio() : ProgettoProva(2, PuntoR(0, 0), PuntoR(100, 50)) {
    // Two soils.
    ImpostaTerreno(Terreni[0], "Terreno  1", 1900, 2000, 32, 0.1, 64000);
    ImpostaTerreno(Terreni[1], "Terreno  2", 1800, 1950, 26, 0.2, 65535);

    // The ground profile cuts the extent (the part below is stratum 0 of
    // soil 0), the boundary splits it (the part above becomes stratum 1 of
    // soil 1).
    cPolilinea profilo = Polilinea({{0, 20}, {30, 20}, {60, 40}, {70, 40}, {70, 42}, {100, 42}});
    cPolilinea confine = Polilinea({{0, 10}, {50, 15}, {100, 25}});
    Pendio.InserisciSuperficie(profilo, Terreni, 0);
    Pendio.InserisciSuperficie(confine, Terreni, 1);
    Pendio.AssegnaTerreni(Terreni, ContatoriLavoro.NumeroTerreni);

    // The water table.
    cPolilinea falda = Polilinea({{0, 14}, {50, 18}, {100, 30}});
    Pendio.ImpostaFalda(FALDA_FREATICA, falda);

    // A distributed load on the crest, seated on the ground profile.
    RecordCarico carico;
    InizializzaCarico(&carico);
    carico.XInizio = 75;
    carico.XFine = 90;
    carico.QyInizio = 2000;
    carico.QyFine = 2000;
    std::snprintf(carico.Descrizione, sizeof carico.Descrizione, "%s", "Carico sul coronamento");
    AggiornaQuotaCarico(&carico);
    Pendio.AggiungiCarico(carico);

    // An anchor with its head on the slope face.
    Pendio.AggiungiIntervento(0, new cTirante(PuntoR(45, 30)));

    // Both polylines start and end on the ground: at x = 36 the face stands at 20 + 6 x 20 / 30 =
    // 24.
    SuperficieStrati = Polilinea({{12, 20}, {25, 9}, {45, 10}, {65, 22}, {80, 42}});
    SuperficieTirante = Polilinea({{36, 24}, {50, 18}, {70, 30}, {85, 42}});
    SuperficiRottura.Azzera();
    SuperficiRottura.Aggiungi(SuperficieStrati);
    SuperficiRottura.Aggiungi(SuperficieTirante);
}

cStriscia CreaStrisciaEsempio(const cPolilinea& superficie, double x1, double x2) {
    // Surface 0 must be the ground profile. On the sample, SuperficieStrati between 30 and 45
    // gives (30, 20), (30, 9.25), (45, 10), (45, 30).
    const PuntoR spigoli[4] = {PuntoR(x1, Pendio.QuotaSuperficie(0, x1)), PuntoR(x1, superficie.QuotaIn(x1)),
                               PuntoR(x2, superficie.QuotaIn(x2)), PuntoR(x2, Pendio.QuotaSuperficie(0, x2))};
    cStriscia s;
    // Where the slice starts on the ground, as SuperficieStrati does at x = 12, both left corners
    // are (12, 20) and a triangle is left.
    for (int i = 0; i < 4; ++i)
        if (s.NumeroVertici() == 0 || !spigoli[i].Coincide(s.UltimoVertice())) s.AccodaVertice(spigoli[i]);
    if (s.NumeroVertici() > 1 && s.UltimoVertice().Coincide(*s.Vertice(0))) s.EliminaVertice(s.NumeroVertici() - 1);
    s.CalcolaBase();
    return s;
}

void ImpostaRicercaMaglia(PuntoR origine, double passo, int punti, double raggio, double incremento,
                          int incrementi) {
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    o.TipiSuperficie = 1;
    o.CerchiMagliaRaggio = 1;
    o.OrigineMaglia = origine;
    o.PassoMagliaX = o.PassoMagliaY = passo;
    o.PuntiMagliaX = o.PuntiMagliaY = punti;
    o.RaggioVariabile = 1;
    o.Raggio = raggio;
    o.IncrementoRaggio = incremento;
    o.NumeroIncrementi = incrementi;
}

void ImpostaRicercaCentomila() {
    // Defaults come first: ImpostaRicercaMaglia sets the grid fields alone, and a later
    // initialisation would overwrite them.
    InizializzaOpzioniAnalisi(OpzioniAnalisi);
    InizializzaOpzioniCalcolo(OpzioniCalcolo);
    InizializzaCondizioniEsclusione(CondizioniEsclusione);
    // 49 steps of 0.6 bring the last centre to (59.4, 71.4); the largest radius is 18 + 39 x 0.5 =
    // 37.5.
    ImpostaRicercaMaglia(PuntoR(30, 42), 0.6, 50, 18, 0.5, 40);
    OpzioniAnalisi.MetodoCorrente = 1;  // Bishop
    OpzioniCalcolo.TipoVerifica = 0;
    CoefficientiSismici.AgSuGSLV = CoefficientiSismici.AgSuGSLD = 0.0;
}

int PuntoModello(PuntoR p) {
    const int k = Pendio.Punti.Trova(p, 0, 0);
    // Aggiungi's result is one more than the new index: after the four extent corners, 0 to 3, the
    // next point gets 4.
    return k >= 0 ? k : Pendio.Punti.Aggiungi(p) - 1;
}

void Modello(std::initializer_list<PuntoR> profilo,
             std::initializer_list<std::pair<std::vector<PuntoR>, int>> strati) {
    Modello(std::vector<PuntoR>(profilo), std::vector<std::pair<std::vector<PuntoR>, int>>(strati));
}

void Modello(const std::vector<PuntoR>& profilo, const std::vector<std::pair<std::vector<PuntoR>, int>>& strati) {
    AssegnaPendio(Pendio, cPendio(PuntoR(0, 0), PuntoR(100, 50)));
    cSuperficie superficie;
    for (PuntoR p : profilo) superficie.Aggiungi(PuntoModello(p));
    // Added first, so the ground is surface 0, where CreaStrisciaEsempio looks for it.
    Pendio.AggiungiSuperficie(superficie);
    for (const auto& [vertici, terreno] : strati) {
        cStrato s;
        // The vertices must be in the point list before RicostruisciIndici works from it; the
        // indices returned here are not needed.
        for (PuntoR p : vertici) PuntoModello(p);
        s.Poligono = cPoligono(vertici.data(), static_cast<int>(vertici.size()));
        s.RicostruisciIndici(Pendio.Punti);
        s.AggiornaEstremi();
        s.AssegnaTerreno(&Terreni[terreno], terreno);
        Pendio.AggiungiStrato(s);
    }
}

void SuperficieModello(std::initializer_list<PuntoR> punti) {
    cSuperficie s;
    for (PuntoR p : punti) s.Aggiungi(PuntoModello(p));
    Pendio.AggiungiSuperficie(s);
}

void ModelloLungoProfilo() {
    Modello({{0, 25}, {30, 25}, {42, 31}, {50, 35}, {100, 35}},
            {{{{0, 25}, {0, 0}, {100, 0}, {100, 27}, {34, 27}, {30, 25}}, 0},
             {{{42, 31}, {30, 25}, {0, 25}, {30, 25}, {34, 27}, {100, 27}, {100, 31}}, 1},
             {{{100, 31}, {100, 35}, {50, 35}, {42, 31}}, 0}});
    // Added after Modello, which would discard them. This one leaves the ground at (34, 27), where
    // the face stands at 25 + 4 x 6 / 12.
    SuperficieModello({{0, 25}, {30, 25}, {34, 27}, {100, 27}});
    SuperficieModello({{42, 31}, {100, 31}});
}

// The third outline passes (40, 20) and (60, 27) twice: a triangle with (0, 20) and (0, 10) on the
// left, one with (100, 20) and (100, 27) on the right.
void ModelloTrattoInMezzo() {
    Modello({{0, 25}, {30, 25}, {50, 35}, {100, 35}},
            {{{{0, 10}, {0, 0}, {100, 0}, {100, 20}, {60, 27}, {40, 20}}, 0},
             {{{100, 27}, {100, 35}, {50, 35}, {30, 25}, {0, 25}, {0, 20}, {40, 20}, {60, 27}}, 1},
             {{{100, 20}, {100, 27}, {60, 27}, {40, 20}, {0, 20}, {0, 10}, {40, 20}, {60, 27}}, 0}});
    SuperficieModello({{0, 20}, {40, 20}, {60, 27}, {100, 27}});
    SuperficieModello({{0, 10}, {40, 20}, {60, 27}, {100, 20}});
}

ModelloVuoto::ModelloVuoto(PuntoR estremo) : estensione_(Estensione) {
    Estensione.Origine = PuntoR(0, 0);
    Estensione.Estremo = estremo;
    Estensione.Larghezza = estremo.x;
    Estensione.Altezza = estremo.y;
    AssegnaPendio(Pendio, cPendio(Estensione.Origine, Estensione.Estremo));
}

// The extent comes back but not the model that stood before: Pendio is left cleared.
ModelloVuoto::~ModelloVuoto() {
    Pendio.Azzera();
    Estensione = estensione_;
}
