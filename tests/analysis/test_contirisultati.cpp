// The counts the result windows and the report show of the whole results
// table (how many surfaces each method computed, the highest centre of the
// conditions' view) are kept with the results: after every step that makes
// or changes them they stand for the table, so that showing them reads no
// record, and they are those a count of every record gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Analisi.h"
#include "BarraStop.h"
#include "Dati.h"
#include "LavoroProva.h"
#include "ProgettoEsempio.h"
#include "U_contirisultati.h"
#include "U_filtro.h"
#include "U_progetto.h"
#include "U_ricalcolo.h"
#include "U_strisce.h"
#include "Ze_files.h"
#include "Ze_metodi.h"
#include "Ze_stream.h"
#include "test_analisi_esempio.h"

using namespace esempio;

namespace {

class ContiRisultatiTest : public Risultati {};

// The kept counts stand for the table as it is (asked before anything
// counts them) and are those of every record.
void Tenuti(const char* dopo) {
    SCOPED_TRACE(dopo);
    EXPECT_TRUE(ContiTenuti());
    EXPECT_TRUE(ContiTabella() == ContaRecord());
}

}  // namespace

TEST_F(ContiRisultatiTest, KeptCountsStandForTheTableAfterEveryChangeOfTheResults) {
    ProgettoEsempio progetto;
    // Some two thousand surfaces of the sample, analysed with Bishop.
    ImpostaRicercaMaglia(PuntoR(36, 46), 1.0, 14, 22, 1, 8);
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    Analizza(1);
    ASSERT_GT(IntestazioneRisultati.NumeroSuperfici, 1500);
    Tenuti("the run");

    ASSERT_TRUE(RicalcolaSuperfici(METODO_JANBU));
    Tenuti("a recalculation");
    {
        LavoroProva l([](int passaggio) {
            if (passaggio == 1) RichiestaInterruzione = 1;
        });
        EXPECT_FALSE(RicalcolaSuperfici(METODO_SPENCER));
    }
    Tenuti("a stopped recalculation");
    ASSERT_TRUE(CompletezzaCalcolo(METODO_SPENCER).Interrotto());

    // A surface the stopped recalculation never reached, computed in detail
    // (as the slice window and the report do).
    int mancante = 0;
    while (SuperficiAnalizzate[mancante].stato[METODO_SPENCER] != 0) ++mancante;
    ASSERT_EQ(CreaStrisce(mancante), 1);
    CalcolaFS(mancante, METODO_SPENCER, 1, 0);
    ASSERT_NE(SuperficiAnalizzate[mancante].stato[METODO_SPENCER], 0);
    Tenuti("a surface computed in detail");

    // A sort moves the records and keeps them; "Riordino" marks and sums
    // them up again.
    OpzioniAnalisi.RiordinoSuperfici = 1;
    OpzioniAnalisi.CriterioRiordino = 2;  // by volume
    OrdinaSuperfici();
    Tenuti("a sort");
    ASSERT_TRUE(OrdinaSuperficiAPassi());
    Tenuti("Riordino");

    // The results filter on a range of factors hides some surfaces.
    RecordFiltroSuperfici& f = FiltroSuperficiAnalizzate;
    f.FiltraCoefficiente = 1;
    f.CoefficienteMin = IntestazioneRisultati.FSMinimo;
    f.CoefficienteMax = IntestazioneRisultati.FSMinimo + 0.2;
    f.FiltroAttivo = 1;
    ASSERT_TRUE(MarcaSuperficiFiltrate(nullptr));
    Tenuti("the results filter");
    EXPECT_LT(ContiTabella().mostrate, ContiTabella().tutte);
    EXPECT_GT(ContiTabella().mostrate, 0);

    // The conditions of view 7 choose the surfaces of a range of volumes.
    OPZ_VIS o;
    o.Condizione = FILTRO_VOLUME;
    o.VolumeMin = 0;
    o.VolumeMax = 1e9;
    EXPECT_GT(FiltraSuperfici(nullptr, o), 0);
    Tenuti("the conditions' selection");

    // The results saved and read back.
    BinWriter w;
    ASSERT_EQ(ScriviRisultati(w), 1);
    BinReader r(w.Buffer().data(), w.Buffer().size());
    ASSERT_EQ(LeggiRisultati(r), 1);
    Tenuti("an open");

    // A run stopped after eight surfaces.
    f.FiltroAttivo = 0;
    {
        BarraStop stop(8);
        Analizza(1);
    }
    ASSERT_EQ(IntestazioneRisultati.NumeroSuperfici, 8);
    Tenuti("a stopped run");
    EXPECT_TRUE(CompletezzaCalcolo(METODO_BISHOP).Interrotto());

    AnnullaRisultatiProgetto();
    Tenuti("the results deleted");
    EXPECT_EQ(ContiTabella().tutte, 0);
}
