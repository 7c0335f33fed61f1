// Boundaries drawn twice: a surface typed along an existing boundary at its
// ends (as published sections give their interfaces, from the model's left
// edge) makes the same model as one typed from where it leaves it; one that
// shares a stretch between its ends is refused naming both boundaries and
// the stretch. An older model whose stratum runs along such a stretch and
// back is mended; what is still not valid is named; a point that cannot be
// deleted says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "AiutiTest.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "U_pendio.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"

namespace {

// A fresh model on the extent (0, 0)-(90, 45).
struct Sezione : ModelloVuoto {
    Sezione() : ModelloVuoto(PuntoR(90, 45)) {}
};

// A surface typed in the stratigraphy table: lengthened by half a metre at
// both ends, the soil index given to the part above it.
int Inserisci(std::initializer_list<PuntoR> punti, int terreno, std::string* motivo = nullptr) {
    cPolilinea l = Polilinea(punti);
    l.Prolunga(0.5, 1);
    return Pendio.InserisciSuperficie(l, nullptr, terreno, motivo);
}

// The model as the analysis reads it: every stratum's outline (its vertices
// from the lowest-leftmost, counter-clockwise) with its soil, and every
// surface's vertices, in the model's order.
struct Forma {
    std::vector<std::pair<std::vector<PuntoR>, int>> strati;
    std::vector<std::vector<PuntoR>> superfici;
    bool operator==(const Forma&) const = default;
};

PuntoR Arrotondato(PuntoR p) { return PuntoR(std::round(p.x * 1e6) / 1e6 + 0.0, std::round(p.y * 1e6) / 1e6 + 0.0); }

Forma FormaModello() {
    Forma f;
    for (int k = 0; k < Pendio.NumeroStrati; ++k) {
        const cPoligono& q = Pendio.Strati[k].Poligono;
        std::vector<PuntoR> v;
        for (int i = 0; i < q.NumeroVertici(); ++i) v.push_back(Arrotondato(*q.Vertice(i)));
        auto primo = std::min_element(v.begin(), v.end(), [](PuntoR a, PuntoR b) {
            return a.y < b.y || (a.y == b.y && a.x < b.x);
        });
        std::rotate(v.begin(), primo, v.end());
        f.strati.emplace_back(v, Pendio.Strati[k].IndiceTerreno);
    }
    for (int k = 0; k < Pendio.NumeroSuperfici; ++k) {
        std::vector<PuntoR> v;
        for (int i = 0; i < Pendio.Superfici[k].Polilinea.NumeroVertici(); ++i)
            v.push_back(Arrotondato(Pendio.Superfici[k].Polilinea.Vertice(i)));
        f.superfici.push_back(v);
    }
    return f;
}

std::ostream& operator<<(std::ostream& o, const Forma& f) {
    for (const auto& [v, t] : f.strati) {
        o << "stratum of soil " << t << ":";
        for (PuntoR p : v) o << " (" << p.x << ", " << p.y << ")";
        o << "\n";
    }
    for (const auto& v : f.superfici) {
        o << "surface:";
        for (PuntoR p : v) o << " (" << p.x << ", " << p.y << ")";
        o << "\n";
    }
    return o;
}

// The layered section of ACADS 1(c) (Donald & Giam 1989): the ground from
// (0, 25) to the toe at (30, 25), up at 1 in 2 to the crest at (50, 35);
// the cohesionless layer between y 27 and y 31 meets the slope face at
// x 34 and x 42.
void Profilo() { ASSERT_EQ(1, Inserisci({{0, 25}, {30, 25}, {50, 35}, {90, 35}}, 0)); }

}  // namespace

// The interfaces as published, each drawn from the model's left edge along
// the ground (and the upper one along the lower one) to where it enters the
// slope, make the model of the interfaces typed from the slope face: each
// shared stretch is one boundary, every stratum valid, each soil where it
// was meant to be.
TEST(PendioConfini, InterfacesTypedAlongTheGroundAtTheirStartMakeTheSameModel) {
    Sezione sezione;
    Profilo();
    ASSERT_EQ(1, Inserisci({{34, 27}, {90, 27}}, 1));
    ASSERT_EQ(1, Inserisci({{42, 31}, {90, 31}}, 2));
    const Forma diretta = FormaModello();
    EXPECT_EQ(diretta.strati,
              (std::vector<std::pair<std::vector<PuntoR>, int>>{
                  {{{0, 0}, {90, 0}, {90, 27}, {34, 27}, {30, 25}, {0, 25}}, 0},
                  {{{34, 27}, {90, 27}, {90, 31}, {42, 31}}, 1},
                  {{{42, 31}, {90, 31}, {90, 35}, {50, 35}}, 2}}))
        << diretta;

    AssegnaPendio(Pendio, cPendio(Estensione.Origine, Estensione.Estremo));
    Profilo();
    std::string motivo;
    ASSERT_EQ(1, Inserisci({{0, 25}, {30, 25}, {34, 27}, {90, 27}}, 1, &motivo)) << motivo;
    ASSERT_EQ(1, Inserisci({{0, 25}, {30, 25}, {42, 31}, {90, 31}}, 2, &motivo)) << motivo;
    EXPECT_EQ(FormaModello(), diretta) << FormaModello();
    EXPECT_EQ(1, Pendio.StratiValidi());
    EXPECT_EQ(1, Pendio.StratiCopronoPendio());
}

// An imported section (a text or drawing file's polylines) whose
// interfaces start on the model's left edge along the ground builds the
// model of interfaces drawn from the slope face.
TEST(PendioConfini, AnImportedSectionWithInterfacesAlongTheGroundIsTheSameModel) {
    Sezione sezione;
    auto importa = [](const std::vector<PuntoR>& punti, const std::vector<int>& inizi) {
        AssegnaPendio(Pendio, cPendio(Estensione.Origine, Estensione.Estremo));
        Pendio.CostruisciDaImportazione(static_cast<int>(inizi.size()), inizi.data(), static_cast<int>(punti.size()),
                                        punti.data());
        return FormaModello();
    };
    const Forma diretta =
        importa({{0, 25}, {30, 25}, {50, 35}, {90, 35}, {34, 27}, {90, 27}, {42, 31}, {90, 31}}, {0, 4, 6});
    ASSERT_EQ(diretta.strati.size(), 3u) << diretta;
    const Forma pubblicata = importa({{0, 25}, {30, 25}, {50, 35}, {90, 35}, {0, 25}, {30, 25}, {34, 27}, {90, 27},
                                      {0, 25}, {30, 25}, {42, 31}, {90, 31}},
                                     {0, 4, 8});
    EXPECT_EQ(pubblicata, diretta) << pubblicata;
    EXPECT_EQ(1, Pendio.StratiValidi());
}

// A surface sharing a stretch with another between its ends would split a
// stratum into three parts; one that runs along a boundary all the way
// splits none. Both are refused naming the boundaries and the stretch, in
// the user's language and units, and the model stays as it was.
TEST(PendioConfini, ASurfaceSharingAStretchBetweenItsEndsOrAllTheWayIsRefusedNamingIt) {
    Sezione sezione;
    Profilo();
    ASSERT_EQ(1, Inserisci({{0, 20}, {40, 20}, {60, 27}, {90, 27}}, 1));
    const Forma prima = FormaModello();
    const int punti = Pendio.Punti.count;
    struct Caso {
        std::initializer_list<PuntoR> linea;
        int lingua, unita;
        const char* motivo;
    };
    const Caso casi[] = {
        {{{0, 10}, {40, 20}, {60, 27}, {90, 20}}, 0, 0,
         "La nuova superficie (n° 3) e la superficie n° 2 hanno in comune il tratto da (40; 20) a (60; 27) m, in "
         "mezzo alla nuova superficie: lo strato che taglia sarebbe diviso in più di due parti. La superficie non è "
         "stata inserita: inserirla come due superfici, ciascuna fino al tratto in comune."},
        {{{0, 10}, {40, 20}, {60, 27}, {90, 20}}, 1, 4,
         "The new surface (No. 3) and surface No. 2 share the stretch from (131.2; 65.6) to (196.9; 88.6) ft, in the "
         "middle of the new surface: the stratum it cuts would be split into more than two parts. The surface was "
         "not inserted: insert it as two surfaces, each up to the shared stretch."},
        {{{0, 25}, {30, 25}, {50, 35}, {90, 35}}, 0, 0,
         "La nuova superficie (n° 3) e la superficie n° 1 (piano campagna) hanno in comune il tratto da (0; 25) a "
         "(90; 35) m: la nuova superficie vi corre per intero, non divide nessuno strato e non è stata inserita."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.motivo);
        Lingua = c.lingua;
        ImpostazioniUnita.Lunghezza1 = c.unita;
        std::string motivo;
        EXPECT_EQ(0, Inserisci(c.linea, 2, &motivo));
        Lingua = 0;
        ImpostazioniUnita.Lunghezza1 = 0;
        EXPECT_EQ(motivo, c.motivo);
        EXPECT_EQ(FormaModello(), prima);
        EXPECT_EQ(Pendio.Punti.count, punti);
    }
    // One that leaves the ground only to end inside a stratum cuts none:
    // refused as such, without a reason of shared stretches.
    std::string motivo;
    EXPECT_EQ(0, Inserisci({{0, 25}, {30, 25}, {45, 30}}, 2, &motivo));
    EXPECT_EQ(motivo, "");
    EXPECT_EQ(FormaModello(), prima);
    // Where it leaves the stretch at an end, it is taken from there.
    ASSERT_EQ(1, Inserisci({{0, 10}, {40, 20}, {60, 27}}, 2));
    EXPECT_EQ(Pendio.Superfici[2].Polilinea.NumeroVertici(), 2);
    EXPECT_EQ(1, Pendio.StratiValidi());
    EXPECT_EQ(1, Pendio.StratiCopronoPendio());
}

// An older model, built when an interface typed along the ground made a
// stratum run along that stretch and back: the stratum is mended (the
// stretch one boundary, the interface beginning where it leaves the
// ground), told naming the boundaries and the stretch, and the model is the
// one built today. One whose stratum shares a stretch between two runs
// stays, and its fault is named.
TEST(PendioConfini, AnOlderModelRunningAlongAStretchTwiceIsMendedOrNamed) {
    ProgettoEsempio esempio;
    ModelloLungoProfilo();
    ASSERT_EQ(Pendio.StratiValidi(), 0);
    EXPECT_EQ(Pendio.MotivoStratoNonValido(1),
              "il poligono dello strato 2 non è valido: la superficie n° 1 (piano campagna) e la superficie n° 2 hanno "
              "in comune il tratto da (0; 25) a (34; 27) m, che il contorno dello strato percorre due volte");
    EXPECT_EQ(Pendio.UnisciTrattiComuni(),
              std::vector<std::string>{"La superficie n° 1 (piano campagna) e la superficie n° 2 hanno in comune il "
                                       "tratto da (0; 25) a (34; 27) m, che il contorno dello strato 2 percorreva due "
                                       "volte: è preso come un solo confine."});
    EXPECT_EQ(Pendio.StratiValidi(), 1);
    EXPECT_EQ(Pendio.StratiCopronoPendio(), 1);
    EXPECT_EQ(Pendio.MotivoStratoNonValido(1), "");
    const Forma f = FormaModello();
    EXPECT_EQ(f.strati[1].first, (std::vector<PuntoR>{{34, 27}, {100, 27}, {100, 31}, {42, 31}})) << f;
    EXPECT_EQ(f.superfici[1], (std::vector<PuntoR>{{34, 27}, {100, 27}})) << f;
    // Nothing more to mend.
    EXPECT_EQ(Pendio.UnisciTrattiComuni(), std::vector<std::string>{});

    // The stratum between two interfaces that share a stretch in the middle
    // of the lower one: two parts joined along it.
    ModelloTrattoInMezzo();
    EXPECT_EQ(Pendio.UnisciTrattiComuni(), std::vector<std::string>{});
    Lingua = 1;
    const std::string motivo = Pendio.MotivoStratoNonValido(2);
    Lingua = 0;
    EXPECT_EQ(motivo,
              "the polygon of stratum 3 is not valid: surface No. 2 and surface No. 3 share the stretch from (40; 20) "
              "to (60; 27) m, which the stratum's outline runs along twice");
}

// A point that stays says why: a corner of the extent, an end of the ground
// level, a point of two surfaces (named), strata that would no longer fill
// the soil body, a stratigraphy already not valid (named as the data check
// names it); in the user's language and units.
TEST(PendioConfini, APointThatCannotBeDeletedSaysWhy) {
    ProgettoEsempio esempio;
    cPolilinea l = Polilinea({{50, 15}, {52, 25}, {55, 40}});
    ASSERT_EQ(1, Pendio.InserisciSuperficie(l, Terreni, 0));
    struct Caso {
        int punto;
        const char* motivo;
    };
    const Caso casi[] = {
        {0, "Il punto 1 (0; 0) m non può essere cancellato: è un angolo dell'estensione del modello."},
        {4, "Il punto 5 (0; 20) m non può essere cancellato: è un estremo del piano campagna."},
        {12, "Il punto 13 (50; 15) m non può essere cancellato: è comune a più superfici (la superficie n° 2 e la "
             "superficie n° 3)."},
        {10, "Il punto 11 (0; 10) m non può essere cancellato: senza di esso gli strati non riempirebbero più il "
             "terreno."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.motivo);
        const Forma prima = FormaModello();
        std::string motivo;
        EXPECT_EQ(0, Pendio.CancellaPunto(c.punto, &motivo));
        EXPECT_EQ(motivo, c.motivo);
        EXPECT_EQ(FormaModello(), prima);
    }
    Lingua = 1;
    ImpostazioniUnita.Lunghezza1 = 4;
    std::string motivo;
    EXPECT_EQ(0, Pendio.CancellaPunto(9, &motivo));
    Lingua = 0;
    ImpostazioniUnita.Lunghezza1 = 0;
    EXPECT_EQ(motivo, "Point 10 (328.1; 137.8) ft cannot be deleted: it is an end of the ground level.");

    // In a stratigraphy already not valid, the fault is named.
    ModelloTrattoInMezzo();
    const int piede = Pendio.Punti.Trova(PuntoR(30, 25), 0, 0);
    ASSERT_GE(piede, 0);
    EXPECT_EQ(0, Pendio.CancellaPunto(piede, &motivo));
    EXPECT_EQ(motivo, "Il punto " + std::to_string(piede + 1) +
                          " (30; 25) m non può essere cancellato: la stratigrafia non è valida: il poligono dello "
                          "strato 3 non è valido: la superficie n° 2 e la superficie n° 3 hanno in comune il tratto da "
                          "(40; 20) a (60; 27) m, che il contorno dello strato percorre due volte.");
}

// A side drawn in the graphical input on a stratum's side is refused
// naming the boundary, the stretch and where to begin instead.
TEST(PendioConfini, ASideDrawnOnABoundaryIsRefusedNamingIt) {
    ProgettoEsempio esempio;
    cPolilinea l = Polilinea({{0, 20}, {30, 20}});
    EXPECT_EQ(Pendio.VerificaNuovaSuperficie(l), -1);
    EXPECT_EQ(Pendio.MotivoLatoCoincidente(l),
              "Punto non ammissibile: la nuova superficie (n° 3) e la superficie n° 1 (piano campagna) hanno in "
              "comune il tratto da (0; 20) a (30; 20) m: quel confine c'è già; la nuova superficie cominci (o "
              "finisca) dove lo lascia.");
    cPolilinea fuori = Polilinea({{0, 30}, {30, 30}});
    EXPECT_EQ(Pendio.MotivoLatoCoincidente(fuori), "");
}
