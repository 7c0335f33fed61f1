#include "PendioTirante.h"

#include "AiutiTest.h"
#include "Dati.h"
#include "U_pendio.h"
#include "U_superficirottura.h"
#include "U_tirante.h"

PendioTirante::PendioTirante() : ProgettoProva(1, PuntoR(0, 0), PuntoR(100, 20)) {
    ImpostaTerreno(Terreni[0], "Limo sabbioso", 1900, 2000, 28, 0.1, 64000);
    // The ground profile drawn across the extent.
    cPolilinea profilo = Polilinea({{0, 5}, {35, 5}, {65, 17}, {100, 17}});
    Pendio.InserisciSuperficie(profilo, Terreni, 0);
    Pendio.AssegnaTerreni(Terreni, ContatoriLavoro.NumeroTerreni);
    // The anchor, its head on the face.
    Pendio.AggiungiIntervento(0, new cTirante(PuntoR(50, 11)));
    SuperficiRottura.Azzera();
    ImpostaRicercaMaglia(PuntoR(42, 24), 3.0, 5, 16, 3, 3);
}
