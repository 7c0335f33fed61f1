// Why the centres of the grid have no factor on the map, read from what the
// run did at each of them, on whole and stopped runs of the sample project:
// the reason of each centre, the note under the map's legend as the window
// draws it, the line of a view that draws no factor and the report's
// reason for a figure left out, in both languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../analysis/test_analisi_esempio.h"
#include "BarraStop.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "RisultatiGrafica.h"
#include "U_cellebianche.h"
#include "U_disegnorisultati.h"
#include "U_ricalcolo.h"
#include "U_statisuperficie.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"

namespace {

class CelleBianche : public esempio::RisultatiInCartella {
protected:
    CelleBianche() : RisultatiInCartella("cellebianche") {}
    void TearDown() override {
        Lingua = 0;
        esempio::RisultatiInCartella::TearDown();
    }
    ProgettoEsempio esempio_;
};

constexpr int LATO = 31;

// Bishop on a grid of 31 x 31 centres a metre apart over the sample's
// slope, six radii from 6 m, 4 m apart, radius after radius over the grid:
// the first radius misses the ground from most centres (a circle refused),
// and some centres refuse every circle.
void RicercaFitta() {
    ImpostaRicercaMaglia(PuntoR(30, 42), 1.0, LATO, 6.0, 4.0, 6);
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    OpzioniCalcolo.CalcoloSismico = 0;
}

// What the whole run did at a centre: its factor on the map, its reason,
// the last of its surfaces in the order the run takes them (-1 for none).
struct CentroIntero {
    bool fattore = false;
    MotivoCentro motivo = MotivoCentro::ConFattore;
    int ultima = -1;
};

// The grid of the run as it stands.
std::vector<CentroIntero> CentriDellaCorsa() {
    std::vector<CentroIntero> centri(static_cast<size_t>(LATO * LATO));
    const std::vector<MotivoCentro> motivi = MotiviCentri();
    EXPECT_EQ(motivi.size(), centri.size());
    for (size_t q = 0; q < centri.size() && q < motivi.size(); ++q) {
        centri[q].fattore = FattoreDelCentro(MagliaCentri[q / LATO][q % LATO], nullptr);
        centri[q].motivo = motivi[q];
    }
    for (const CerchioCritico& rec : SuperficiAnalizzate)
        if (CellaSuperficie(rec)) {
            int& u = centri[static_cast<size_t>(rec.rigaGriglia * LATO + rec.colonnaGriglia)].ultima;
            u = std::max(u, rec.indice);
        }
    return centri;
}

// The run analysed again on one thread, stopped after its first k surfaces
// by the stop the window's button asks for.
void Ferma(int k) {
    BarraStop stop(k);
    esempio::Analizza(1);
}

bool Contiene(const std::vector<std::string>& testi, const std::string& t) {
    return std::find(testi.begin(), testi.end(), t) != testi.end();
}

}  // namespace

// A run stopped at 1,200 of its surfaces: its first radius over the whole
// grid and a part of the second. Every white cell that holds a surface the
// run never reached is "not reached", whatever the surfaces it reached gave
// (a circle refused, factors above the FS limit): so are cells whose only
// surfaces reached were refused, and cells of a factor in the whole run. A
// white cell whose every surface the run reached has the reason it has in
// the whole run; a save and an open keep them. The note under the map's legend, as the window draws it,
// names the stop and how far it went and then "not reached", in each
// language. With every factor above the limit, every centre of a factor
// holds surfaces the run never reached: the line of the view in the
// legend's place and the report's reason for a figure left out name, after
// the stop, the centres whose every circle was refused and those not
// reached, never "above the limit".
TEST_F(CelleBianche, UnaCorsaFermataDiceNonRaggiunteLeCelleCheNonHaRaggiunto) {
    RicercaFitta();
    CondizioniEsclusione.EscludiCoefficienteSicurezza = 1;
    CondizioniEsclusione.LimiteCoefficienteSicurezza = 2.0;
    esempio::Analizza(1);
    const int tutte = IntestazioneRisultati.NumeroSuperfici;
    ASSERT_GT(tutte, 2000);
    const std::vector<CentroIntero> intera = CentriDellaCorsa();
    constexpr int fermata = 1200;
    Ferma(fermata);
    ASSERT_EQ(IntestazioneRisultati.NumeroSuperfici, fermata);
    ASSERT_TRUE(InterruzioneRisultati().Presente());
    const std::vector<MotivoCentro> motivi = MotiviCentri();
    ASSERT_EQ(motivi.size(), intera.size());
    int nonRaggiunte = 0, rifiutate = 0, conFattore = 0, raggiunte = 0;
    for (size_t q = 0; q < motivi.size(); ++q) {
        if (motivi[q] == MotivoCentro::ConFattore) continue;
        SCOPED_TRACE("centre " + std::to_string(q / LATO) + ", " + std::to_string(q % LATO));
        const bool mancanti = intera[q].ultima >= fermata;
        EXPECT_EQ(motivi[q] == MotivoCentro::NonRaggiunto, mancanti);
        if (mancanti) {
            ++nonRaggiunte;
            rifiutate += MagliaCentri[q / LATO][q % LATO].Stato < 0 ? 1 : 0;
            conFattore += intera[q].fattore ? 1 : 0;
        } else {
            ++raggiunte;
            EXPECT_EQ(motivi[q], intera[q].motivo);
        }
    }
    EXPECT_GT(nonRaggiunte, 0);
    EXPECT_GT(rifiutate, 0) << "cells of a circle refused, whose other circles the run never reached";
    EXPECT_GT(conFattore, 0) << "cells of a factor in the whole run";
    EXPECT_GT(raggiunte, 0);
    // The same after a save and an open.
    ASSERT_EQ(SalvaDati(0), 1);
    int legacy = 0;
    ASSERT_EQ(LeggiDati((cartella / NOME_FILE_DATI).string(), legacy), 1);
    ASSERT_TRUE(InterruzioneRisultati().Presente());
    EXPECT_EQ(MotiviCentri(), motivi);
    // The note, as the map's view draws it under its legend.
    ScalaDisegno = 100;
    OpzioniGriglia.RiquadroMappa = TRect(0, 1000, 1000, 900);
    const std::string trattino = "\xE2\x80\x93 ";
    for (const int lingua : {0, 1}) {
        SCOPED_TRACE(lingua);
        Lingua = lingua;
        const std::string titolo = lingua == 1 ? "White cells, analysis stopped (1200 of " + std::to_string(tutte) +
                                                     " surfaces):"
                                               : "Celle bianche, analisi interrotta (1200 di " + std::to_string(tutte) +
                                                     " superfici):";
        const std::string voce = trattino + (lingua == 1 ? "not reached" : "non raggiunte");
        Registro r;
        DisegnaMappaFS(r.stato, &r.dxf);
        const std::vector<std::string> testi = r.Testi();
        EXPECT_TRUE(Contiene(testi, titolo));
        EXPECT_TRUE(Contiene(testi, voce));
        const std::string nota = NotaCelleBianche(r.stato, lingua);
        EXPECT_EQ(nota.rfind(titolo + "\n", 0), 0u) << nota;
        EXPECT_NE(nota.find("\n" + voce), std::string::npos) << nota;
    }

    // Every factor above the limit: no factor on the map (the stop waits
    // for the caption of the Italian run).
    Lingua = 0;
    CondizioniEsclusione.LimiteCoefficienteSicurezza = 0.5;
    esempio::Analizza(1);
    ASSERT_EQ(IntestazioneRisultati.NumeroSuperfici, tutte);
    const std::vector<CentroIntero> senza = CentriDellaCorsa();
    Ferma(fermata);
    ASSERT_EQ(IntestazioneRisultati.NumeroSuperfici, fermata);
    const std::vector<MotivoCentro> altri = MotiviCentri();
    bool escluse = false;
    for (size_t q = 0; q < altri.size(); ++q) {
        EXPECT_EQ(altri[q] == MotivoCentro::NonRaggiunto, senza[q].ultima >= fermata) << q;
        escluse = escluse || altri[q] == MotivoCentro::Escluso;
    }
    ASSERT_TRUE(escluse) << "centres whose every circle was refused";
    struct Lingue {
        int lingua;
        std::string motivo, vista;
    };
    const std::string di = std::to_string(tutte);
    const Lingue lingue[] = {
        {0,
         "nessun centro della maglia ha un coefficiente di sicurezza, analisi interrotta (1200 di " + di +
             " superfici): superfici escluse da altre condizioni, non raggiunti",
         "Nessun centro della maglia ha un coefficiente di sicurezza, analisi interrotta (1200 di " + di +
             " superfici):\n" + trattino + "superfici escluse da altre condizioni\n" + trattino + "non raggiunti"},
        {1,
         "no centre of the grid has a factor of safety, analysis stopped (1200 of " + di +
             " surfaces): surfaces excluded by other conditions, not reached",
         "No centre of the grid has a factor of safety, analysis stopped (1200 of " + di + " surfaces):\n" + trattino +
             "surfaces excluded by other conditions\n" + trattino + "not reached"},
    };
    for (const Lingue& l : lingue) {
        SCOPED_TRACE(l.lingua);
        Lingua = l.lingua;
        EXPECT_EQ(MotivoFiguraMagliaVuota(VISTA_MAPPA, l.lingua), l.motivo);
        EXPECT_EQ(MotivoFiguraMagliaVuota(VISTA_CURVE, l.lingua), l.motivo);
        EXPECT_EQ(TestoVistaMagliaVuota(VISTA_MAPPA), l.vista);
    }
}

// A whole run on soils of a cohesion of 1 kg/cm2: a centre whose smallest
// circle misses the ground and whose other circles are all hyper-stable is
// told hyper-stable, never excluded; a centre is excluded only where every
// circle of it was refused (no surface of it in the table).
TEST_F(CelleBianche, UnaCellaConUnCerchioRifiutatoEGliAltriIperstabiliEIperstabile) {
    RicercaFitta();
    for (RecordTerreno* t : {&Terreni[0], &Terreni[1]}) {
        t->Coesione = 1.0;
        t->CoesioneTotale = 2.0;
    }
    esempio::Analizza(1);
    ASSERT_FALSE(InterruzioneRisultati().Presente());
    const int m = METODO_BISHOP;
    // The statuses of each centre's surfaces, as bits (1 hyper-stable, 2
    // any other).
    std::vector<int> stati(static_cast<size_t>(LATO * LATO), 0);
    for (const CerchioCritico& rec : SuperficiAnalizzate)
        if (CellaSuperficie(rec))
            stati[static_cast<size_t>(rec.rigaGriglia * LATO + rec.colonnaGriglia)] |=
                rec.stato[m] == STATO_FS_IPERSTABILE ? 1 : 2;
    const std::vector<MotivoCentro> motivi = MotiviCentri();
    ASSERT_EQ(motivi.size(), stati.size());
    int iperstabili = 0;
    for (size_t q = 0; q < motivi.size(); ++q) {
        SCOPED_TRACE("centre " + std::to_string(q / LATO) + ", " + std::to_string(q % LATO));
        const CellaMaglia& c = MagliaCentri[q / LATO][q % LATO];
        if (stati[q] == 1 && c.Stato < 0) {
            ++iperstabili;
            EXPECT_EQ(motivi[q], MotivoCentro::Iperstabile);
        }
        if (motivi[q] == MotivoCentro::Escluso) {
            EXPECT_EQ(stati[q], 0);
        }
    }
    ASSERT_GT(iperstabili, 0);
    for (const int lingua : {0, 1}) {
        StatoGrafica stato;
        const std::string nota = NotaCelleBianche(stato, lingua);
        EXPECT_NE(nota.find(lingua == 1 ? "\n\xE2\x80\x93 hyper-stable surfaces" : "\n\xE2\x80\x93 superfici iperstabili"),
                  std::string::npos)
            << nota;
    }
}
