#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AiutiTest.h"
#include "AvanzamentoRegistrato.h"
#include "BarraStop.h"
#include "Analisi.h"
#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "ProgettoEsempio.h"
#include "RegistroMessaggi.h"
#include "U_cerchiorott.h"
#include "U_errori.h"
#include "U_generazione.h"
#include "U_intervento.h"
#include "U_pendio.h"
#include "U_ricalcolo.h"
#include "U_strisce.h"
#include "U_superficirottura.h"
#include "U_tabellerisultati.h"
#include "Ze_files.h"
#include "Ze_metodi.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"
#include "test_analisi_esempio.h"
#include "test_metodi_problemi.h"

using namespace esempio;
using namespace problemi;

namespace {

// The results file of the current results, with the error list at its end.
std::vector<uint8_t> FileRisultati() {
    ContatoriLavoro.NumeroErrori = NumeroErrori;
    BinWriter w;
    EXPECT_EQ(1, ScriviRisultati(w));
    return w.Buffer();
}

class Analisi : public Risultati {};

// A record of one FS column with the factor and status of method 0.
CerchioCritico RecordGruppo(double fs, int stato, int gruppo, int modo = 0) {
    CerchioCritico s;
    s.colonneFS = 1;
    s.AllocaRisultati();
    s.fs[0][0] = fs;
    s.stato[0] = stato;
    s.gruppo = gruppo;
    s.modoGenerazione = modo;
    return s;
}

// The ids of the records the group filter keeps.
std::vector<int> TenuteDalFiltro(AnalisiPendio& analisi) {
    analisi.FiltraGruppiSuperfici();
    std::vector<int> tenute;
    for (int i = 0; i < IntestazioneRisultati.NumeroSuperfici; ++i) tenute.push_back(SuperficiAnalizzate[i].indice);
    return tenute;
}

// Circles through two points of the slope face, one per radius; one
// record per circle (older code, no seismic action, no exclusion). The
// number of radii is the caller's: a run alone may take more radius
// increments than the settings take (the data check refuses them).
void CerchiPerDuePunti() {
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    ContatoriLavoro.Normativa = 0;
    o.IntensitaSismicaDM96 = 0.0;
    RecordCondizioniEsclusione& e = CondizioniEsclusione;
    e.EscludiCorda = e.EscludiFreccia = e.EscludiVolume = e.EscludiPendenza = 0;
    o.TipiSuperficie = 1;
    o.CerchiMagliaRaggio = 0;
    o.CerchiPassantiP1P2 = 1;
    o.PuntoP1 = PuntoR(33, 22);
    o.PuntoP2 = PuntoR(57, 38);
    o.RaggioVariabile = 1;
    o.Raggio = 15;
    o.IncrementoRaggio = 0.001;
}

}  // namespace

// ---------------------------------------------------------------------------
// The whole run.

TEST_F(Analisi, SampleProjectByEveryMethod) {
    ProgettoEsempio progetto;
    RicercaEsempio();
    for (int m = 0; m < NUMERO_METODI; ++m) {
        SCOPED_TRACE(m);
        OpzioniAnalisi.MetodoCorrente = m;
        RegistroMessaggi registro;
        Analizza();
        EXPECT_EQ(registro.Numero(), 0u);
        ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
        const RecordIntestazioneRisultati& h = IntestazioneRisultati;
        ASSERT_GT(h.NumeroSuperfici, 100);
        EXPECT_GT(h.NumeroCalcolate, h.NumeroSuperfici / 2);
        ASSERT_GE(h.SuperficieMinimo, 0);
        const CerchioCritico& critica = SuperficiAnalizzate[h.SuperficieMinimo];
        EXPECT_DOUBLE_EQ(h.FSMinimo, FSSuperficie(critica, m));
        EXPECT_GT(h.FSMinimo, 0.8);
        EXPECT_LT(h.FSMinimo, 2.0);
        // The lowest of every computed surface, the highest likewise.
        int conAncoraggio = 0;
        for (int i = 0; i < h.NumeroSuperfici; ++i) {
            const CerchioCritico& s = SuperficiAnalizzate[i];
            if (s.stato[m] != 1) continue;
            EXPECT_GE(FSSuperficie(s, m), h.FSMinimo);
            EXPECT_LE(FSSuperficie(s, m), h.FSMassimo);
            // One column, or the anchor's three more when it lies between the ends.
            EXPECT_EQ(s.colonneFS, s.numeroInterventi > 0 ? s.numeroInterventi + 3 : 1);
            conAncoraggio += s.numeroInterventi == 1 ? 1 : 0;
        }
        EXPECT_GT(conAncoraggio, 0);
        // The critical surface is current, sliced and computed in detail.
        EXPECT_EQ(SuperficieCorrente, h.SuperficieMinimo);
        EXPECT_EQ(MetodoDettaglio, m);
        EXPECT_EQ(MetodoVisualizzato, m);
        EXPECT_EQ(SuperficieStrisce, h.SuperficieMinimo);
        EXPECT_EQ(NumeroStrisceCorrenti, critica.numeroStrisce);
        EXPECT_EQ(RiepilogoMetodo[m].FSMinimo, h.FSMinimo);
        EXPECT_EQ(RiepilogoMetodo[m].SuperficieMinimo, h.SuperficieMinimo);
        EXPECT_EQ(RiepilogoMetodo[m].NumeroCalcolate, h.NumeroCalcolate);
        EXPECT_EQ(EstremiAnalisi.FSMinimo, h.FSMinimo);
        EXPECT_EQ(FaseCorrente, 0);
        // The grid: every cell of a computed circle holds its lowest FS.
        ASSERT_TRUE(MagliaEsistente());
        for (int i = 0; i < h.NumeroSuperfici; ++i) {
            const CerchioCritico& s = SuperficiAnalizzate[i];
            if (s.stato[m] != 1) continue;
            const CellaMaglia* c = CellaSuperficie(s);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->Stato, 1);
            EXPECT_LE(c->FSMinimo, FSSuperficie(s, m));
        }
        // After the run the filter starts from its ranges.
        EXPECT_EQ(MetodiAnalizzati[m], 1);
        EXPECT_EQ(MetodiEseguiti[m], 1);
        EXPECT_EQ(FiltroSuperficiAnalizzate.VolumeMin, EstremiAnalisi.VolumeMinimo);
        EXPECT_EQ(FiltroSuperficiAnalizzate.XMonteMax, EstremiAnalisi.XMonteMassimo);
        EXPECT_EQ(RisultatiVisualizzati, 1);
    }
}

TEST_F(Analisi, WorkersGiveTheResultsOfTheSequentialLoop) {
    ProgettoEsempio progetto;
    RicercaEsempio();
    // Spencer with the tension crack: variants are appended while workers
    // run; errors of surfaces go to the list in surface order.
    OpzioniAnalisi.MetodoCorrente = METODO_SPENCER;
    OpzioniCalcolo.CorreggiTensionCrack = 1;
    OpzioniAnalisi.RiordinoSuperfici = 0;
    Analizza(1);
    const std::vector<uint8_t> sequenziale = FileRisultati();
    const int n = IntestazioneRisultati.NumeroSuperfici;
    for (const int thread : {2, 3, 8}) {
        SCOPED_TRACE(thread);
        PulisciErrori();
        Analizza(thread);
        EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, n);
        EXPECT_EQ(PrimaDifferenza(sequenziale, FileRisultati()), -1);
    }
}

// The loop marks each surface for the water on its thread before it
// evaluates it: every surface kept holds the mark of its own geometry.
TEST_F(Analisi, EverySurfaceIsMarkedForTheWaterOnEveryThreadCount) {
    ProgettoEsempio progetto;
    RicercaEsempio();
    OpzioniAnalisi.FaldaAttiva = 1;
    ASSERT_GT(Pendio.Falde[FALDA_FREATICA].NumeroVertici() + Pendio.Falde[FALDA_PIEZOMETRICA].NumeroVertici(), 0);
    for (const int thread : {1, 8}) {
        SCOPED_TRACE(thread);
        Analizza(thread);
        const int n = IntestazioneRisultati.NumeroSuperfici;
        ASSERT_GT(n, 0);
        int segnate = 0;
        for (int i = 0; i < n; ++i) {
            const uint8_t segno = SuperficiAnalizzate[i].inFalda;
            SegnaContattoFalda(i);
            EXPECT_EQ(SuperficiAnalizzate[i].inFalda, segno) << i;
            segnate += segno;
        }
        EXPECT_GT(segnate, 0);
        EXPECT_LT(segnate, n);
    }
}

TEST_F(Analisi, LargeSearchIsTheSameOnEveryThreadCount) {
    ProgettoEsempio progetto;
    // 30 x 30 centres and 22 radii: enough records for the generation, the
    // normalisation, the sort and the release to share them among threads
    // (the parallel sort of the keys has tests of its own).
    ImpostaRicercaMaglia(PuntoR(30, 42), 1.0, 30, 18, 0.5, 22);
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    OpzioniAnalisi.RiordinoSuperfici = 1;
    std::vector<uint8_t> sequenziale;
    for (const int thread : {1, 8}) {
        SCOPED_TRACE(thread);
        RegistroMessaggi registro;
        registro.Rispondi(IDYES);
        PulisciErrori();
        Analizza(thread);
        ASSERT_GT(IntestazioneRisultati.NumeroSuperfici, 16384);
        const std::vector<uint8_t> file = FileRisultati();
        if (sequenziale.empty())
            sequenziale = file;
        else
            EXPECT_EQ(PrimaDifferenza(sequenziale, file), -1);
    }
    // The sort by each kind of key, both ways, gives the order of one
    // thread (equal keys keep the order they had: each sort starts from the
    // records in the order of their ids).
    const int n = IntestazioneRisultati.NumeroSuperfici;
    auto perIndice = [n] {
        std::vector<int> ordine(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) ordine[static_cast<size_t>(i)] = i;
        std::sort(ordine.begin(), ordine.end(),
                  [](int a, int b) { return SuperficiAnalizzate[a].indice < SuperficiAnalizzate[b].indice; });
        ASSERT_TRUE(SuperficiAnalizzate.Ordina(ordine));
    };
    // FS, volume, downstream abscissa, and group with the FS as second key.
    for (const int criterio : {0, 2, 4, 7}) {
        for (const int crescente : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "criterion " << criterio << (crescente ? " up" : " down"));
            OpzioniAnalisi.CriterioRiordino = criterio;
            OpzioniAnalisi.RiordinoCrescente = crescente;
            std::vector<int32_t> ordine[2];
            for (const int thread : {1, 8}) {
                perIndice();
                const int precedente = ThreadAnalisi;
                ThreadAnalisi = thread;
                OrdinaSuperfici();
                ThreadAnalisi = precedente;
                for (int i = 0; i < n; ++i) ordine[thread == 1 ? 0 : 1].push_back(SuperficiAnalizzate[i].indice);
            }
            EXPECT_EQ(ordine[0], ordine[1]);
        }
    }
}

// The run keeps what closing needs of each record as it commits it; the
// end of the run from that collection gives the results of the closing
// pass over the records: every sort key both ways, no sort, the grid, the
// normalised factors, tension-crack variants appended by the loop, the
// group filter of the design code (which reorders, so closing makes its
// own pass), on one thread and on several.
TEST_F(Analisi, ClosingFromTheCommittedRecordsGivesTheClosingPassResults) {
    ProgettoEsempio progetto;
    RicercaEsempio();
    struct Caso {
        int criterio, crescente, riordino, metodo, tensionCrack, normativa, gruppi;
    };
    std::vector<Caso> casi;
    for (int criterio = 0; criterio <= 8; ++criterio)
        for (int crescente : {0, 1}) casi.push_back({criterio, crescente, 1, METODO_BISHOP, 0, 0, 0});
    casi.push_back({1, 1, 0, METODO_BISHOP, 0, 0, 0});
    casi.push_back({0, 1, 1, METODO_SPENCER, 1, 0, 0});
    casi.push_back({1, 1, 1, METODO_BISHOP, 0, 2, 0});
    casi.push_back({1, 0, 1, METODO_JANBU, 1, 2, 1});
    for (const Caso& k : casi) {
        for (const int thread : {1, 8}) {
            SCOPED_TRACE(testing::Message() << "criterion " << k.criterio << " up " << k.crescente << " sort "
                                            << k.riordino << " method " << k.metodo << " threads " << thread);
            OpzioniAnalisi.CriterioRiordino = k.criterio;
            OpzioniAnalisi.RiordinoCrescente = k.crescente;
            OpzioniAnalisi.RiordinoSuperfici = k.riordino;
            OpzioniAnalisi.MetodoCorrente = k.metodo;
            OpzioniCalcolo.CorreggiTensionCrack = k.tensionCrack;
            ContatoriLavoro.Normativa = k.normativa;
            OpzioniCalcolo.SoloSuperficieMinima = k.gruppi;
            if (k.normativa) {
                OpzioniCalcolo.CasoPC = OpzioniCalcolo.CasoA2M2 = 1;
                OpzioniCalcolo.CalcoloStatico = OpzioniCalcolo.CalcoloSismico = 1;
                CoefficientiSismici.AgSuGSLV = 10.0;
            }
            std::vector<uint8_t> file[2];
            for (const bool raccolta : {false, true}) {
                ChiusuraDaRaccolta = raccolta;
                PulisciErrori();
                Analizza(thread);
                ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
                file[raccolta] = FileRisultati();
            }
            EXPECT_EQ(PrimaDifferenza(file[0], file[1]), -1);
        }
    }
}

TEST_F(Analisi, StopAfterASurfaceKeepsExactlyThoseBeforeIt) {
    ProgettoEsempio progetto;
    RicercaEsempio();
    OpzioniAnalisi.RiordinoSuperfici = 0;
    std::vector<uint8_t> primo;
    for (const int thread : {1, 4}) {
        SCOPED_TRACE(thread);
        PulisciErrori();
        {
            BarraStop stop(8);
            Analizza(thread);
        }
        ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
        // Surfaces 0 to 7: the poll after surface 7 stopped the loop.
        ASSERT_EQ(IntestazioneRisultati.NumeroSuperfici, 8);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(SuperficiAnalizzate[i].indice, i);
            EXPECT_NE(SuperficiAnalizzate[i].stato[0], 0);
        }
        EXPECT_EQ(RichiestaInterruzione, 0);
        const std::vector<uint8_t> file = FileRisultati();
        if (primo.empty())
            primo = file;
        else
            EXPECT_EQ(PrimaDifferenza(primo, file), -1);
    }
}

TEST_F(Analisi, StopIsReachedWhenNoSurfaceIsComputed) {
    ProgettoEsempio progetto;
    RicercaEsempio();
    // Every surface excluded by volume: no safety factor at all.
    CondizioniEsclusione.EscludiVolume = 1;
    CondizioniEsclusione.LimiteVolume = 1e9;
    MetodiAnalizzati[0] = 0;
    for (const int thread : {1, 4}) {
        SCOPED_TRACE(thread);
        BarraStop stop(3);
        RegistroMessaggi registro;
        Analizza(thread);
        EXPECT_EQ(stop.Massima(), 3);
        // No surface got a factor: no result, nothing kept, nothing marked.
        EXPECT_EQ(ContatoriLavoro.RisultatiPresenti, 0);
        EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, 0);
        EXPECT_EQ(SuperficiAnalizzate, nullptr);
        EXPECT_EQ(RisultatiVisualizzati, 0);
        EXPECT_EQ(MetodiAnalizzati[0], 0);
        EXPECT_EQ(registro.Numero(), 0u);
    }
}

TEST_F(Analisi, UnsliceableSurfacesAloneGiveNoResultButKeepTheirErrors) {
    ProgettoEsempio progetto;
    // One user surface lying wholly above the ground cannot be sliced.
    OpzioniAnalisi.TipiSuperficie = 4;
    SuperficiRottura.Azzera();
    cPolilinea sopra = Polilinea({{10, 45}, {50, 46}, {90, 47}});
    SuperficiRottura.Aggiungi(sopra);
    RegistroMessaggi registro;
    AnalizzaSenzaControllo();
    EXPECT_EQ(ContatoriLavoro.RisultatiPresenti, 0);
    EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, 0);
    EXPECT_EQ(ErroriAnalisi, 1);
}

TEST_F(Analisi, VolumeLimitAndGridCellStates) {
    ProgettoEsempio progetto;
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    // Three centres on a row, one radius: the first two cut the slope, the
    // third is so high that its circle misses the ground.
    o.TipiSuperficie = 1;
    o.CerchiMagliaRaggio = 1;
    o.RaggioVariabile = 0;
    o.Raggio = 25;
    o.OrigineMaglia = PuntoR(40, 55);
    o.PassoMagliaX = 3;
    o.PassoMagliaY = 50;
    o.PuntiMagliaX = 2;
    o.PuntiMagliaY = 2;
    o.RiordinoSuperfici = 0;
    // Older code without seismic action: one record a circle.
    ContatoriLavoro.Normativa = 0;
    o.IntensitaSismicaDM96 = 0.0;
    CondizioniEsclusione.EscludiVolume = 0;
    Analizza();
    ASSERT_EQ(IntestazioneRisultati.NumeroSuperfici, 2);
    EXPECT_EQ(MagliaCentri[1][0].Stato, CELLA_SENZA_INTERSEZIONI);
    EXPECT_EQ(MagliaCentri[1][1].Stato, CELLA_SENZA_INTERSEZIONI);
    const int piccola = SuperficiAnalizzate[0].area < SuperficiAnalizzate[1].area ? 0 : 1;
    const double area = SuperficiAnalizzate[piccola].area;
    ASSERT_GT(area, 0.0);

    struct Caso {
        double limite;
        int stato;
        double fs;
        int cella;
    };
    for (const Caso& c : {Caso{area, 1, 0.0, 1}, Caso{std::nextafter(area, 1e9), STATO_ESCLUSA_VOLUME, 10000.0,
                                                          CELLA_ESCLUSA_VOLUME}}) {
        SCOPED_TRACE(c.limite);
        CondizioniEsclusione.EscludiVolume = 1;
        CondizioniEsclusione.LimiteVolume = c.limite;
        Analizza();
        ASSERT_EQ(IntestazioneRisultati.NumeroSuperfici, 2);
        const CerchioCritico& s = SuperficiAnalizzate[piccola];
        EXPECT_EQ(s.stato[0], c.stato);
        if (c.fs != 0.0) {
            EXPECT_EQ(FSSuperficie(s, 0), c.fs);
        }
        EXPECT_EQ(MagliaCentri[s.rigaGriglia][s.colonnaGriglia].Stato, c.cella);
        EXPECT_EQ(SuperficiAnalizzate[1 - piccola].stato[0], 1);
        EXPECT_EQ(IntestazioneRisultati.SuperficieMinimo, c.stato == 1 ? IntestazioneRisultati.SuperficieMinimo : 1 - piccola);
    }
}

TEST_F(Analisi, OneStepEvaluatesAppendedSurfaces) {
    ProgettoEsempio progetto;
    PulisciErrori();
    AnalisiPendio analisi(1);
    // A circle over the slope, and one whose ends cut nothing.
    CerchioCritico buona;
    buona.tipo = 0;
    buona.centro = PuntoR(40, 55);
    buona.raggio = 25;
    const auto [valle, monte] = EstremiCerchio(buona.centro, buona.raggio);
    buona.estremoIniziale = valle;
    buona.estremoFinale = monte;
    buona.rigaGriglia = buona.colonnaGriglia = -1;
    CerchioCritico cattiva = buona;
    cattiva.estremoIniziale = cattiva.estremoFinale = PuntoR(200, 200);
    // Far more than the array holds at first: it grows, the records stay.
    for (int k = 0; k < 40; ++k) ASSERT_EQ(analisi.AggiungiSuperficie(k == 17 ? cattiva : buona), k);
    EXPECT_GE(analisi.CapacitaRisultati, 40);
    IntestazioneRisultati.FSMinimo = 1e20;
    for (int k = 0; k < 40; ++k) {
        const int stato = analisi.ValutaSuperficie(k);
        EXPECT_EQ(stato, k == 17 ? STATO_NON_SEZIONABILE : 1);
        EXPECT_EQ(SuperficiAnalizzate[k].indice, k);
    }
    EXPECT_EQ(FSSuperficie(SuperficiAnalizzate[17], 0), 10010.0);
    EXPECT_EQ(ErroriAnalisi, 1);
    EXPECT_EQ(IntestazioneRisultati.NumeroCalcolate, 39);
    EXPECT_EQ(IntestazioneRisultati.SuperficieMinimo, 0);  // ties keep the first
    EXPECT_EQ(analisi.ValutaSuperficie(40), -1);
}

TEST_F(Analisi, TensionCrackVariantsAreAnalysedInTheSameLoop) {
    ProgettoEsempio progetto;
    RicercaEsempio();
    OpzioniAnalisi.MetodoCorrente = METODO_SPENCER;
    OpzioniAnalisi.RiordinoSuperfici = 0;
    Analizza();
    const int senza = IntestazioneRisultati.NumeroSuperfici;
    OpzioniCalcolo.CorreggiTensionCrack = 1;
    Analizza();
    const int n = IntestazioneRisultati.NumeroSuperfici;
    ASSERT_GT(n, senza);
    for (int i = 0; i < n; ++i) {
        const CerchioCritico& s = SuperficiAnalizzate[i];
        if (i < senza) {
            EXPECT_NE(s.modoGenerazione, MODO_TENSION_CRACK);
            continue;
        }
        // Each variant: a generic polyline of a source before it, computed.
        EXPECT_EQ(s.modoGenerazione, MODO_TENSION_CRACK);
        EXPECT_EQ(s.tipo, 1);
        EXPECT_EQ(s.indice, i);
        ASSERT_GE(s.gruppo, 0);
        ASSERT_LT(s.gruppo, senza);
        EXPECT_NE(s.stato[METODO_SPENCER], 0);
        EXPECT_EQ(s.rigaGriglia, -1);
        EXPECT_EQ(s.estremoIniziale.x, s.polilinea.Vertice(0).x);
        EXPECT_EQ(s.estremoFinale.x, s.polilinea.Vertice(s.polilinea.NumeroVertici() - 1).x);
        const CerchioCritico& sorgente = SuperficiAnalizzate[s.gruppo];
        EXPECT_TRUE(s.estremoIniziale.x >= sorgente.estremoIniziale.x - 1e-9 &&
                    s.estremoFinale.x <= sorgente.estremoFinale.x + 1e-9);
    }
    // Fellenius and Bishop make none.
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    Analizza();
    EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, senza);
}

TEST_F(Analisi, StaticAndSeismicExtremesFollowTheirSurfaces) {
    ProgettoEsempio progetto;
    RicercaEsempio();
    CoefficientiParzialiStatici[CP_SICUREZZA_PENDIO_NATURALE] = 1.3;
    CoefficientiParzialiStatici[CP_SICUREZZA_FRONTE_SCAVO] = 1.2;
    // Sorted by volume: the extremes' indices must follow the sort.
    OpzioniAnalisi.RiordinoSuperfici = 1;
    OpzioniAnalisi.CriterioRiordino = 2;
    const RecordIntestazioneRisultati& h = IntestazioneRisultati;

    // Static only: the seismic extremes stay unset (index -1, values as
    // they were started), never scaled by the factor of surface 0.
    CoefficientiSismici.AgSuGSLV = CoefficientiSismici.AgSuGSLD = 0.0;
    Analizza();
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
    EXPECT_EQ(h.SuperficieMinimoSismico, -1);
    EXPECT_EQ(h.SuperficieMassimoSismico, -1);
    EXPECT_EQ(h.FSMinimoSismico, 1e10);
    EXPECT_EQ(h.FSMassimoSismico, -1e10);

    CoefficientiSismici.AgSuGSLV = 10.0;
    OpzioniCalcolo.CalcoloStatico = OpzioniCalcolo.CalcoloSismico = 1;
    Analizza();
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
    struct Estremo {
        int indice;
        double fs;
        bool sismico, minimo;
    };
    for (const Estremo& e : {Estremo{h.SuperficieMinimoStatico, h.FSMinimoStatico, false, true},
                             Estremo{h.SuperficieMassimoStatico, h.FSMassimoStatico, false, false},
                             Estremo{h.SuperficieMinimoSismico, h.FSMinimoSismico, true, true},
                             Estremo{h.SuperficieMassimoSismico, h.FSMassimoSismico, true, false}}) {
        ASSERT_GE(e.indice, 0);
        ASSERT_LT(e.indice, h.NumeroSuperfici);
        const CerchioCritico& s = SuperficiAnalizzate[e.indice];
        EXPECT_EQ(s.sisma != 0, e.sismico);
        EXPECT_EQ(FSSuperficie(s, 0), e.fs);
        for (int i = 0; i < h.NumeroSuperfici; ++i) {
            const CerchioCritico& t = SuperficiAnalizzate[i];
            if ((t.sisma != 0) != e.sismico || t.stato[0] != 1) continue;
            if (e.minimo)
                EXPECT_GE(RapportoFSSuperficie(t, 0), RapportoFSSuperficie(s, 0));
            else
                EXPECT_LE(RapportoFSSuperficie(t, 0), RapportoFSSuperficie(s, 0));
        }
    }
}

// The check at the end of a run: a critical factor below the required one
// is listed as not met, from a whole run or a stopped one; one not below it
// is met after a whole run, while after a run stopped before its last
// surface nothing says it is met: the list holds a notice (not an error)
// that the check is not concluded, in the language of the list.
TEST_F(Analisi, CriticalFactorBelowTheRequiredOneIsListed) {
    ProgettoEsempio progetto;
    RicercaEsempio();
    struct Caso {
        double richiesto;
        int fermata;  // the surfaces after which the run is stopped, 0 none
        int codice;   // of the check's entry, 0 none
        EsitoVerifica esito;
    };
    const Caso casi[] = {{1.0, 0, 0, EsitoVerifica::Soddisfatta},
                         {5.0, 0, 1101, EsitoVerifica::NonSoddisfatta},
                         {1.0, 8, 1111, EsitoVerifica::NonConclusa},
                         {5.0, 8, 1101, EsitoVerifica::NonSoddisfatta}};
    int tutte = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.richiesto << " stopped at " << c.fermata);
        CoefficientiParzialiStatici[CP_SICUREZZA_PENDIO_NATURALE] = c.richiesto;
        CoefficientiParzialiStatici[CP_SICUREZZA_FRONTE_SCAVO] = c.richiesto;
        PulisciErrori();
        {
            BarraStop stop(c.fermata);
            Analizza(1);
        }
        ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
        if (!c.fermata) tutte = IntestazioneRisultati.NumeroSuperfici;
        std::vector<int> verifiche;
        for (int i = 0; i < NumeroErrori; ++i) {
            const RecordErrore& e = ListaErrori[i];
            if (e.codice != 1101 && e.codice != 1111) continue;
            verifiche.push_back(e.codice);
            EXPECT_EQ(e.categoria, e.codice == 1101 ? 3 : 1);
            EXPECT_EQ(e.argomenti[0], -1);
        }
        EXPECT_EQ(verifiche, c.codice ? std::vector<int>{c.codice} : std::vector<int>{});
        if (c.codice) {
            EXPECT_EQ(ErroriAnalisi, 1);
        }
        EXPECT_EQ(VerificaSoddisfatta(), c.esito == EsitoVerifica::Soddisfatta ? 1 : 0);
        const FattoreGovernante g = GovernanteVerifica();
        EXPECT_EQ(g.Esito(), c.esito);
        if (c.esito != EsitoVerifica::NonConclusa) continue;
        const std::string n = std::to_string(tutte);
        EXPECT_EQ(TestoVerifica(g, false).rfind("Verifica non conclusa: analisi interrotta (8 di " + n +
                                                " superfici), FS minimo trovato ", 0),
                  0u)
            << TestoVerifica(g, false);
        EXPECT_EQ(TestoVerifica(g, true).rfind("Verification not concluded: analysis stopped (8 of " + n +
                                               " surfaces), lowest FS found ", 0),
                  0u)
            << TestoVerifica(g, true);
        for (const int lingua : {0, 1}) {
            Lingua = lingua;
            CaricaMessaggiErrore();
            int colore = -1;
            const RecordErrore notizia{1111, 1, 0, {-1, -1, -1, -1}};
            EXPECT_EQ(TestoVoceErrore(notizia, &colore),
                      lingua ? "Verification not concluded: analysis stopped before its last surface"
                             : "Verifica non conclusa: analisi interrotta prima dell'ultima superficie");
            EXPECT_EQ(colore, COLORE_ERRORE_NERO);
        }
        Lingua = 0;
        CaricaMessaggiErrore();
    }
}

TEST_F(Analisi, NoSurfaceGeneratedIsToldAndLeavesNoResult) {
    ProgettoEsempio progetto;
    RicercaEsempio();
    // Circles far above the slope: none cuts it.
    OpzioniAnalisi.OrigineMaglia = PuntoR(40, 400);
    for (const int lingua : {0, 1}) {
        Lingua = lingua;
        RegistroMessaggi registro;
        Analizza();
        Lingua = 0;
        EXPECT_EQ(ContatoriLavoro.RisultatiPresenti, 0);
        EXPECT_EQ(SuperficiAnalizzate, nullptr);
        EXPECT_TRUE(registro.Contiene(lingua ? "No useful surface found" : "Non trovo nessuna superficie utile"));
        ASSERT_FALSE(registro.Messaggi().empty());
        EXPECT_EQ(registro.Messaggi().back().titolo, "VORN");
    }
}

TEST_F(Analisi, AboveSixThousandSurfacesTheUserIsAsked) {
    ProgettoEsempio progetto;
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    CerchiPerDuePunti();
    struct Caso {
        int superfici;
        int risposta;
        bool domanda;
        int risultato;
    };
    for (const Caso& c : {Caso{6000, IDNO, false, 6000}, Caso{6001, IDNO, true, 0}, Caso{6001, IDYES, true, 6001}}) {
        SCOPED_TRACE(c.superfici);
        o.NumeroIncrementi = c.superfici;
        RegistroMessaggi registro;
        registro.Rispondi(c.risposta);
        AnalizzaSenzaControllo();
        const bool chiesto = registro.Contiene("Sono state individuate 6001 superfici da analizzare\n Vuoi procedere con l'analisi ?");
        EXPECT_EQ(chiesto, c.domanda);
        EXPECT_EQ(registro.Numero(), c.domanda ? 1u : 0u);
        EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, c.risultato);
        EXPECT_EQ(ContatoriLavoro.RisultatiPresenti, c.risultato > 0 ? 1 : 0);
        if (!c.risultato) {
            EXPECT_EQ(SuperficiAnalizzate, nullptr);
        }
    }
}

// A stop pressed while the question on the count waits holds, whatever the
// answer, until the run is over: after a yes the loop stops at its first
// poll, the run keeps the one surface it computed and tells it stopped
// with the others never reached, and the check is not called met. While
// the question waits the bar is hidden: the generation's bar, at its end,
// would read as the work done.
TEST_F(Analisi, AStopAtTheQuestionOnTheCountHoldsThroughTheLoop) {
    ProgettoEsempio progetto;
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    // The circles of the question's test, 6001 of them; the anchor inactive
    // (the step of the works' resistance would give the run up at the stop).
    CerchiPerDuePunti();
    for (int i = 0; i < Pendio.NumeroInterventi; ++i) Pendio.Interventi[i]->Attivo = 0;
    o.NumeroIncrementi = 6001;
    CoefficientiParzialiStatici[CP_SICUREZZA_DM88] = 0.1;
    AvanzamentoRegistrato barra;
    int domande = 0;
    bool mostrata = true;
    GestoreMessaggi prima = ImpostaGestoreMessaggi([&](const MessaggioPiattaforma& m) {
        if (m.testo.find("Vuoi procedere") == std::string::npos) return RispostaPrudente(m.flags);
        ++domande;
        mostrata = barra.Mostrata();
        RichiestaInterruzione = 1;
        return static_cast<int>(IDYES);
    });
    AnalizzaSenzaControllo(1);
    ImpostaGestoreMessaggi(std::move(prima));
    EXPECT_EQ(domande, 1);
    EXPECT_FALSE(mostrata) << "the bar is shown while the question waits";
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
    EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, 1);
    const InterruzioneAnalisi i = InterruzioneRisultati();
    EXPECT_EQ(i.Metodo, o.MetodoCorrente);
    EXPECT_EQ(i.NonRaggiunte, 6000);
    EXPECT_EQ(GovernanteVerifica().Esito(), EsitoVerifica::NonConclusa);
    EXPECT_EQ(TestoInterruzioneMetodo(o.MetodoCorrente, true), " (stopped: 1 of 6001)");
}

// A stop of a run made inside a longer work holds until that work is over:
// the run does not withdraw it as it ends, only the outermost work does.
TEST_F(Analisi, AStoppedRunLeavesTheStopToTheOutermostWork) {
    ProgettoEsempio progetto;
    RicercaEsempio();
    {
        BarraStop stop(8);
        LavoroLungo fuori;
        AnalizzaSenzaControllo(1);
        EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, 8);
        EXPECT_EQ(RichiestaInterruzione, 1);
        EXPECT_FALSE(ProseguiLavoro());
    }
    EXPECT_EQ(RichiestaInterruzione, 0);
}

TEST_F(Analisi, GridSearchFindsTheCriticalCircleOfACADS1a) {
    Problema problema;
    ACADS1a();
    ContatoriLavoro.Normativa = 0;
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    o.IntensitaSismicaDM96 = 0.0;
    o.MetodoCorrente = METODO_BISHOP;
    ImpostaRicercaMaglia(PuntoR(27, 50), 0.5, 12, 24, 0.25, 30);
    o.NumeroStrisce = 40;
    Analizza();
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
    EXPECT_NEAR(IntestazioneRisultati.FSMinimo, 0.985, 0.985 * 0.005);
}

TEST_F(Analisi, GroupFilterKeepsTheLowestOfEveryGeometry) {
    // Three geometries (groups 0, 1, 2) with two copies each, and two
    // tension-crack variants: of surface 0 (FS 1.1, the lowest of geometry
    // 0) and of surface 2 (FS 1.0, the lowest of geometry 1; its group number
    // 2 is also the group of geometry 2, which it must not touch).
    struct R {
        double fs;
        int gruppo;
        int modo;
    };
    const std::vector<R> r = {{1.5, 0, 0}, {1.2, 0, 0}, {1.4, 1, 0}, {1.6, 1, 0}, {1.3, 2, 0},
                              {1.35, 2, 0}, {1.1, 0, MODO_TENSION_CRACK}, {1.0, 2, MODO_TENSION_CRACK}};
    for (const int crack : {1, 0}) {
        SCOPED_TRACE(crack);
        OpzioniCalcolo.CorreggiTensionCrack = crack;
        AnalisiPendio analisi(1);
        for (int i = 0; i < static_cast<int>(r.size()); ++i)
            ASSERT_EQ(analisi.AggiungiSuperficie(RecordGruppo(r[i].fs, 1, r[i].gruppo, r[i].modo)), i);
        const std::vector<int> tenute = TenuteDalFiltro(analisi);
        // The winners 6 and 7 with their sources 0 and 2; geometry 2 keeps
        // its lowest, 4.
        EXPECT_EQ(tenute, (std::vector<int>{0, 2, 4, 6, 7}));
        EXPECT_EQ(analisi.CapacitaRisultati, 5);
    }
}

TEST_F(Analisi, GroupFilterPrefersAFlaggedFactorToACopyWithoutOne) {
    // Geometry 0: a flagged factor (FS 2 above the exclusion limit) and a
    // copy that got none (its sentinel 10001 is below 1e8 + 2); geometry 1:
    // a plain factor and a flagged one; geometry 2: no factor at all.
    struct R {
        double fs;
        int stato, gruppo;
    };
    const std::vector<R> r = {{OFFSET_FS_SEGNALATO + 2.0, STATO_FS_SEGNALATO, 0}, {10001.0, 103, 0},
                              {3.0, 1, 1},  {OFFSET_FS_SEGNALATO + 1.5, STATO_FS_SEGNALATO, 1},
                              {10010.0, 105, 2}, {10001.0, 107, 2}};
    AnalisiPendio analisi(1);
    for (int i = 0; i < static_cast<int>(r.size()); ++i)
        ASSERT_EQ(analisi.AggiungiSuperficie(RecordGruppo(r[i].fs, r[i].stato, r[i].gruppo)), i);
    const std::vector<int> tenute = TenuteDalFiltro(analisi);
    // The flagged factor of geometry 0, the plain one of geometry 1, the
    // lower sentinel of geometry 2.
    EXPECT_EQ(tenute, (std::vector<int>{0, 2, 5}));
}

// ---------------------------------------------------------------------------
// The run under settings and values the data check refuses (a project that
// reaches the engine another way): statuses, sentinels and error entries,
// never an overflow and never a value that is not finite.

namespace {

// Every surface's status and first FS value of the method; the codes of the
// error list.
struct Esito {
    std::vector<int> stati;
    std::vector<double> sentinelle;
    std::vector<int> codici;
};

Esito EsitoSuperfici(int m) {
    Esito e;
    for (int i = 0; i < IntestazioneRisultati.NumeroSuperfici; ++i) {
        e.stati.push_back(SuperficiAnalizzate[i].stato[m]);
        e.sentinelle.push_back(SuperficiAnalizzate[i].fs ? SuperficiAnalizzate[i].fs[m][0] : -1);
    }
    for (int i = 0; i < NumeroErrori; ++i) e.codici.push_back(ListaErrori[i].codice);
    return e;
}

}  // namespace

TEST_F(Analisi, TooManySlicesFailEverySurfaceWithAStatusAndAnErrorEntry) {
    ProgettoEsempio progetto;
    RicercaEsempio();
    OpzioniAnalisi.StrisceANumero = 0;
    for (const double larghezza : {0.0, 1e-12, 1e-6}) {
        SCOPED_TRACE(larghezza);
        OpzioniAnalisi.LarghezzaStrisce = larghezza;
        PulisciErrori();
        AnalizzaSenzaControllo(1);
        // No surface could be sliced: no result, and the list tells why,
        // once per surface.
        EXPECT_EQ(ContatoriLavoro.RisultatiPresenti, 0);
        ASSERT_GT(NumeroErrori, 0);
        for (int i = 0; i < NumeroErrori; ++i) EXPECT_EQ(ListaErrori[i].codice, ERRORE_TROPPE_STRISCE);
        EXPECT_NE(TestoErrore(0).find("troppe strisce"), std::string::npos) << TestoErrore(0);
    }
    // A count beyond the cap, kept with the statuses of a run that keeps its
    // surfaces: 105 and the sentinel of 105.
    OpzioniAnalisi.StrisceANumero = 1;
    OpzioniAnalisi.NumeroStrisce = 100000;
    CondizioniEsclusione.EscludiVolume = 0;
    PulisciErrori();
    {
        AnalisiPendio analisi(1);
        analisi.PreparaRisultatiAnalisi();
        ASSERT_GE(analisi.AggiungiSuperficie(CerchioCritico()), 0);
        SuperficiAnalizzate[0].centro = PuntoR(50, 50);
        SuperficiAnalizzate[0].raggio = 30;
        SuperficiAnalizzate[0].estremoIniziale = PuntoR(24, 20);
        SuperficiAnalizzate[0].estremoFinale = PuntoR(76, 40);
        EXPECT_EQ(analisi.ValutaSuperficie(0), STATO_NON_SEZIONABILE);
    }
    const Esito e = EsitoSuperfici(0);
    ASSERT_EQ(e.stati.size(), 1u);
    EXPECT_EQ(e.sentinelle[0], FS_NON_SEZIONABILE);
    EXPECT_EQ(e.codici, std::vector<int>{ERRORE_TROPPE_STRISCE});
}

TEST_F(Analisi, EverySurfaceWithoutAFactorFromTheSlicingHasAnErrorEntry) {
    // A project whose strata make the parts of many slices differ from the
    // slice (status 101), by FELLENIUS.
    {
        std::ifstream f(PercorsoSorgente("tests/data/progetti/status101-no-error-dati.dat"), std::ios::binary);
        const std::vector<uint8_t> dati((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(dati.empty());
        ASSERT_EQ(LeggiDatiProgetto(dati), 1);
    }
    OpzioniAnalisi.MetodoCorrente = METODO_FELLENIUS;
    PulisciErrori();
    Analizza(1);
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
    const Esito e = EsitoSuperfici(METODO_FELLENIUS);
    const auto aree = std::count(e.stati.begin(), e.stati.end(), STATO_AREA_STRISCE);
    ASSERT_GT(aree, 0);
    EXPECT_EQ(std::count(e.codici.begin(), e.codici.end(), 1106), aree);
    EXPECT_EQ(ErroriAnalisi, 1);
    for (const int lingua : {0, 1}) {
        Lingua = lingua;
        CaricaMessaggiErrore();
        EXPECT_EQ(TestoErrore(0), lingua ? "Area slice  inadmissible" : "Area striscia inammissibile");
    }
    Lingua = 0;
    CaricaMessaggiErrore();

    // A surface the slicing cannot cut (its ends off the ground): status
    // 105 and its entry, with the surface's number.
    ProgettoEsempio progetto;
    CondizioniEsclusione.EscludiVolume = 0;
    PulisciErrori();
    AnalisiPendio analisi(1);
    analisi.PreparaRisultatiAnalisi();
    CerchioCritico c;
    c.centro = PuntoR(50, 50);
    c.raggio = 30;
    c.estremoIniziale = c.estremoFinale = PuntoR(200, 200);
    for (int k = 0; k < 3; ++k) ASSERT_EQ(analisi.AggiungiSuperficie(c), k);
    EXPECT_EQ(analisi.ValutaSuperficie(2), STATO_NON_SEZIONABILE);
    ASSERT_EQ(NumeroErrori, 1);
    EXPECT_EQ(ListaErrori[0].codice, 1107);
    EXPECT_EQ(TestoErrore(0), "Costruzione superficie impossibile [cerchio 3]");
}

TEST_F(Analisi, ASoilWithoutStrengthGivesStatus107WithAnErrorEntry) {
    ProgettoEsempio progetto;
    RicercaEsempio();
    for (int t = 0; t < 2; ++t) Terreni[t].AngoloAttrito = Terreni[t].Coesione = 0.0;
    Pendio.AggiornaTerreniStrati();
    CondizioniEsclusione.EscludiVolume = 0;
    PulisciErrori();
    Analizza(1);
    // Sliced, but nothing resists: no factor, each surface listed as such
    // (never "not sliceable" with an empty list).
    EXPECT_EQ(ContatoriLavoro.RisultatiPresenti, 0);
    ASSERT_GT(NumeroErrori, 0);
    for (int i = 0; i < NumeroErrori; ++i) EXPECT_EQ(ListaErrori[i].codice, ERRORE_FS_NON_VALUTABILE);
}

TEST_F(Analisi, NothingNotFiniteIsKeptAndEachStatusHasItsSentinel) {
    ProgettoEsempio progetto;
    RicercaEsempio();
    OpzioniAnalisi.RiordinoSuperfici = 0;
    CondizioniEsclusione.EscludiVolume = 1;
    CondizioniEsclusione.LimiteVolume = 150;
    // The upper soil's weight not a number, the lower one sound: the
    // surfaces through the upper stratum have no factor.
    Terreni[1].PesoVolume = Terreni[1].PesoVolumeSaturo = NAN;
    Pendio.AggiornaTerreniStrati();
    PulisciErrori();
    AnalizzaSenzaControllo(1);
    const int m = OpzioniAnalisi.MetodoCorrente;
    const int n = IntestazioneRisultati.NumeroSuperfici;
    for (int i = 0; i < n; ++i) {
        const CerchioCritico& r = SuperficiAnalizzate[i];
        EXPECT_TRUE(std::isfinite(r.area) && std::isfinite(r.peso) && std::isfinite(r.fsNormalizzato)) << i;
        for (int k = 0; k < NUMERO_METODI; ++k)
            for (int c = 0; r.fs && r.fs[k] && c < r.colonneFS; ++c) EXPECT_TRUE(std::isfinite(r.fs[k][c])) << i;
        if (r.stato[m] > 100) {
            EXPECT_EQ(r.fs[m][0], SentinellaStato(r.stato[m])) << i << " " << r.stato[m];
        }
    }
    // The results file holds no value that is not finite: every 8 bytes
    // aligned on a double field read as a double would tell; read it back
    // instead and check the records again.
    if (ContatoriLavoro.RisultatiPresenti) {
        const std::vector<uint8_t> file = FileRisultati();
        BinReader r(file.data(), file.size());
        ASSERT_EQ(LeggiRisultati(r), 1);
        for (int i = 0; i < IntestazioneRisultati.NumeroSuperfici; ++i)
            EXPECT_TRUE(std::isfinite(SuperficiAnalizzate[i].peso));
    }
    // The sentinels, one per status.
    EXPECT_EQ(SentinellaStato(STATO_ESCLUSA_VOLUME), 10000.0);
    EXPECT_EQ(SentinellaStato(STATO_NON_SEZIONABILE), 10010.0);
    for (int s : {101, 103, 104, 106, 107}) EXPECT_EQ(SentinellaStato(s), 10001.0);
}
