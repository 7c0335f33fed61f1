// One current surface across the results windows: on the sample project
// analysed in the main window, the user picks row 8 of "Superfici
// analizzate" and opens its slices ("Strisce >>"); then "Ricalcolo" with
// Spencer and with Sarma, "Riordino" by volume, "Filtro sulle superfici"
// that hides that surface, a filter of the table itself, and a row picked
// while the results window shows the profile. After each the table's row,
// the slices window and the results window's counter name one surface (the
// lowest-factor one after a recalculation; the one the user picked,
// wherever a sort moved it, while it is shown; then the critical one of
// those shown), and the slices window shows its slices with the factors of
// the method now current. And one method across the slice windows: the
// slice window and the slices' table give the forces of the method they
// name after the user picks another in the results window's chooser,
// presses the slices buttons again, exports the slices with Ctrl+E, makes
// the report (whose figures compute every method) or changes the method in
// "Opzioni analisi" (which drops the results).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Dati.h"
#include "ImmaginiProva.h"
#include "PrincipaleAnalizzato.h"
#include "Radiog.h"
#include "Relazionevorn.h"
#include "StrisciaCliccata.h"
#include "TastiProva.h"
#include "U_cerchiorott.h"
#include "U_comandirisultati.h"
#include "U_disegnostriscia.h"
#include "U_frel.h"
#include "U_frmcerchi.h"
#include "U_frmfiltro.h"
#include "U_frmgenrel.h"
#include "U_frmgrphstriscia2.h"
#include "U_frmopzana.h"
#include "U_frmrisstrisce.h"
#include "U_frmselcerchio.h"
#include "U_ricalcolo.h"
#include "U_tabellerisultati.h"
#include "Ze_metodi.h"
#include "Zegrid.h"

namespace {

// What tells a surface apart whatever its place.
struct Identita {
    int32_t indice = -1;
    double cx = 0, cy = 0, r = 0, area = 0;
    explicit Identita(int i) {
        const CerchioCritico& c = SuperficiAnalizzate[i];
        indice = c.indice;
        cx = c.centro.x, cy = c.centro.y, r = c.raggio, area = c.area;
    }
    bool operator==(const Identita&) const = default;
};

class SuperficieCorrenteFinestre : public PrincipaleAnalizzato {
protected:
    SuperficieCorrenteFinestre() : PrincipaleAnalizzato("superficie_corrente") {}

    ZeGrid* Griglia() const { return frmCerchi->ZeGrid1; }
    // A click of the user on a data row of the table.
    void ClicRiga(int riga) {
        ZeGrid* g = Griglia();
        g->verticalScrollBar()->setValue(0);
        const QRect cella = g->CellRect(1, riga);
        ASSERT_FALSE(cella.isEmpty()) << riga;
        CliccaMouse(g->viewport(), cella.center());
        QCoreApplication::processEvents();
    }
    // A command of the main window whose dialog the handler answers.
    void Comando(const char* nome, const std::function<int(QDialog*)>& dialogo) {
        RisponditoreScritto r;
        r.Rispondi([&](RichiestaModale& q) { return q.dialogo ? dialogo(q.dialogo) : IDOK; });
        for (int i = 0; i < 4; ++i) r.Rispondi(IDOK);
        principale->Comando(nome)->trigger();
        QCoreApplication::processEvents();
    }
    void Ricalcola(int metodo) {
        Comando("Ricalcolo1", [metodo](QDialog* d) {
            auto* f = qobject_cast<TfrmRicalcolo*>(d);
            EXPECT_NE(f, nullptr);
            if (!f) return static_cast<int>(IDCANCEL);
            EXPECT_TRUE(f->RadioG1->findChildren<QRadioButton*>().at(metodo)->isEnabled()) << metodo;
            f->RadioG1->ClickVoce(metodo);
            return static_cast<int>(IDOK);
        });
        ASSERT_EQ(OpzioniAnalisi.MetodoCorrente, metodo);
    }
    // The table's row, the slices window and the results window on the
    // current surface, and the slices window's values those of the method
    // now current.
    void EsigiUnaSuperficie(const char* dopo) {
        SCOPED_TRACE(dopo);
        const int s = SuperficieCorrente;
        ASSERT_GE(s, 0);
        ASSERT_LT(s, IntestazioneRisultati.NumeroSuperfici);
        ASSERT_NE(frmCerchi, nullptr);
        ASSERT_NE(frmRisStrisce, nullptr);
        EXPECT_EQ(frmCerchi->SuperficieRiga(Griglia()->CurrentDataRow), s);
        EXPECT_EQ(frmRisStrisce->SuperficieMostrata, s);
        EXPECT_EQ(frmRisStrisce->windowTitle().toStdString(),
                  "Caratteristiche strisce della superficie nr. " + std::to_string(s + 1));
        EXPECT_TRUE(frmGrafica->PC->text().startsWith(QStringLiteral("%1 / ").arg(s + 1)))
            << frmGrafica->PC->text().toStdString();
        // The slices of the current surface are those computed in detail.
        EXPECT_EQ(SuperficieStrisce, s);
        EXPECT_EQ(MetodoDettaglio, OpzioniAnalisi.MetodoCorrente);
        const std::vector<cStriscia> mostrate = frmRisStrisce->Strisce.Strisce;
        StrisceSuperficie attese;
        ASSERT_TRUE(CopiaStrisceSuperficie(s, attese));
        ASSERT_EQ(mostrate.size(), attese.Strisce.size());
        for (size_t k = 0; k < mostrate.size(); ++k) {
            EXPECT_EQ(mostrate[k].ForzaNormale, attese.Strisce[k].ForzaNormale) << k;
            EXPECT_EQ(mostrate[k].SpintaDestra, attese.Strisce[k].SpintaDestra) << k;
        }
    }
};

}  // namespace

TEST_F(SuperficieCorrenteFinestre, TableSlicesAndResultsWindowShowOneSurfaceAfterRecalculationsSortsAndFilters) {
    OpzioniAnalisi.RiordinoSuperfici = 1;
    // The results window on the surface's view, as the user looks at it.
    CliccaMouse(frmGrafica->btCerchi);
    principale->Comando("Superficicalcolate1")->trigger();
    ASSERT_NE(frmCerchi, nullptr);
    // Opened on the current surface.
    EXPECT_EQ(frmCerchi->SuperficieRiga(Griglia()->CurrentDataRow), SuperficieCorrente);
    ClicRiga(8);
    CliccaMouse(frmCerchi->BtStriscie);
    ASSERT_NE(frmRisStrisce, nullptr);
    ASSERT_EQ(SuperficieCorrente, frmCerchi->SuperficieRiga(8));
    EsigiUnaSuperficie("the row picked");

    // A recalculation shows the lowest-factor surface of its method in
    // every window.
    for (const int metodo : {METODO_SPENCER, METODO_SARMA}) {
        Ricalcola(metodo);
        EsigiUnaSuperficie(metodo == METODO_SPENCER ? "Spencer" : "Sarma");
        EXPECT_EQ(SuperficieCorrente, RiepilogoMetodo[metodo].SuperficieMinimo);
        EXPECT_NE(SuperficieCorrente, frmCerchi->SuperficieRiga(8));
    }
    SalvaSchermata(*frmCerchi, "superficie_corrente_tabella.png");
    SalvaSchermata(*frmRisStrisce, "superficie_corrente_strisce.png");
    SalvaSchermata(*frmGrafica, "superficie_corrente_grafica.png");
    ClicRiga(8);
    EsigiUnaSuperficie("the row picked again");
    const Identita scelta(SuperficieCorrente);

    // "Riordino" by volume moves the surface: it stays current where it went.
    const int prima = SuperficieCorrente;
    Comando("Riordino1", [](QDialog* d) {
        auto* f = qobject_cast<TfrmRiordino*>(d);
        EXPECT_NE(f, nullptr);
        if (!f) return static_cast<int>(IDCANCEL);
        f->RadioG1->ClickVoce(2);
        return static_cast<int>(IDOK);
    });
    ASSERT_EQ(OpzioniAnalisi.CriterioRiordino, 2);
    EXPECT_NE(SuperficieCorrente, prima) << "the sort left the surface where it was";
    EsigiUnaSuperficie("the sort");
    EXPECT_TRUE(Identita(SuperficieCorrente) == scelta);

    // A filter that hides it: the critical one of those shown.
    RecordFiltroSuperfici& f = FiltroSuperficiAnalizzate;
    f.FiltraVolume = 1;
    f.VolumeMin = scelta.area + 0.01;
    f.VolumeMax = 99999;
    Comando("Filtrosullesuperfici1", [](QDialog* d) {
        auto* filtro = qobject_cast<TfrmFiltro*>(d);
        EXPECT_NE(filtro, nullptr);
        if (!filtro) return static_cast<int>(IDCANCEL);
        filtro->BtApplica->click();
        return static_cast<int>(IDOK);
    });
    ASSERT_EQ(f.FiltroAttivo, 1);
    ASSERT_GT(f.SuperficiFiltrate, 0);
    EsigiUnaSuperficie("the filter");
    EXPECT_EQ(SuperficiAnalizzate[SuperficieCorrente].nascostoFiltro, 0);
    EXPECT_EQ(SuperficieCorrente, RiepilogoMetodo[OpzioniAnalisi.MetodoCorrente].SuperficieMinimo);

    // The table's own filter: the current surface keeps its row when listed.
    const int corrente = SuperficieCorrente;
    frmCerchi->RadioGroup2->ClickVoce(SuperficiAnalizzate[corrente].sisma ? 1 : 2);
    QCoreApplication::processEvents();
    EsigiUnaSuperficie("the table's filter");
    EXPECT_EQ(SuperficieCorrente, corrente);

    // A row picked while the results window shows the profile.
    CliccaMouse(frmGrafica->btProfilo);
    ClicRiga(3);
    EXPECT_EQ(SuperficieCorrente, frmCerchi->SuperficieRiga(3));
    EsigiUnaSuperficie("a row picked over the profile");
}

// Janbu computed beside the method of the run ("Ricalcolo"): the slice
// window opened on a slice picked in the slices view, on its forces page,
// and the slices' table opened with "Strisce >>". Whatever the user does
// next, both give the forces of the method they name, of the surface they
// name, and the slice window draws the slice whose forces it writes. Every
// T shown checks by hand with the factor printed for the method: (c L +
// (N - U) tan(phi)) / F, F being Janbu's uncorrected factor F0 written
// beside his forces and the factor FS for the others.
TEST_F(SuperficieCorrenteFinestre, SliceWindowAndTableGiveTheForcesOfTheMethodTheyName) {
    const int primo = OpzioniAnalisi.MetodoCorrente;
    ASSERT_NE(primo, METODO_JANBU);
    Ricalcola(METODO_JANBU);
    const int s = SuperficieCorrente, k = 3;
    // Slice k by each method, as the slices' table cuts and computes it.
    cStriscia attesa[NUMERO_METODI];
    for (const int m : {primo, static_cast<int>(METODO_JANBU)}) {
        OpzioniAnalisi.MetodoCorrente = m;
        StrisceSuperficie c;
        ASSERT_TRUE(CopiaStrisceSuperficie(s, c));
        ASSERT_GT(c.Strisce.size(), static_cast<size_t>(k));
        attesa[m] = c.Strisce[k];
    }
    ASSERT_NE(attesa[primo].ForzaNormale, attesa[METODO_JANBU].ForzaNormale);
    // The factor each method's forces belong to, as printed beside them;
    // far enough apart that forces of one do not check with the other's.
    auto fattoreForze = [&](int m) {
        const CerchioCritico& c = SuperficiAnalizzate[s];
        double fs = 0.0;
        EXPECT_TRUE(FattoreSuperficie(c, m, &fs)) << m;
        const double f0 = FattoreNonCorretto(c, m);
        return f0 > 0.0 ? f0 : fs;
    };
    ASSERT_GT(FattoreNonCorretto(SuperficiAnalizzate[s], METODO_JANBU), 0.0);
    ASSERT_GT(std::fabs(fattoreForze(primo) / fattoreForze(METODO_JANBU) - 1.0), 0.01);
    // T by hand, its friction dropped where N is below U.
    auto taglio = [](const cStriscia& z, double F) {
        const double U = z.PressioneNeutra * z.LunghezzaBase, N = z.ForzaNormale;
        const double attrito = N - U < 0.0 ? 0.0 : (N - U) * std::tan(z.Attrito);
        return (z.Coesione * z.LunghezzaBase + attrito) / F;
    };

    // The slices button, then a click on slice k.
    auto scegliStriscia = [&] {
        ASSERT_TRUE(CliccaStriscia(frmGrafica, k));
        QCoreApplication::processEvents();
    };
    // The method picked in the chooser over the method panel, with the
    // arrow keys.
    auto scegliMetodo = [&](int metodo) {
        CliccaMouse(frmGrafica->PM, QPoint(3, 3));
        ASSERT_NE(frmSelCerchio, nullptr);
        QComboBox* c = frmSelCerchio->ZeCombo1;
        const int voce = c->findData(metodo);
        ASSERT_GE(voce, 0);
        while (c->currentIndex() != voce) {
            QKeyEvent e(QEvent::KeyPress, c->currentIndex() < voce ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
            QCoreApplication::sendEvent(c, &e);
        }
        QCoreApplication::processEvents();
        ASSERT_EQ(OpzioniAnalisi.MetodoCorrente, metodo);
    };
    auto esigi = [&](int m, const char* dopo) {
        SCOPED_TRACE(dopo);
        ASSERT_EQ(SuperficieCorrente, s);
        TfrmGrphStriscia2* f = frmGrphStriscia2;
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(StrisciaCorrente, k);
        EXPECT_EQ(f->windowTitle().toStdString(), TitoloStriscia(k, s, m));
        const CerchioCritico& c = SuperficiAnalizzate[s];
        for (const EtichettaStriscia& e : EtichetteForze(attesa[m], m, c.angoloRisultato, FattoreNonCorretto(c, m)))
            EXPECT_EQ(f->Etichetta(e.Nome)->text().toStdString(), e.Testo) << e.Nome;
        // The slice it draws, its T by hand with the factor printed.
        const double F = fattoreForze(m);
        const std::string scritto = TestoValoreUnita(F, UDIM, 3);
        if (m == METODO_JANBU) {
            EXPECT_EQ(f->Etichetta("Label60")->text().toStdString(), "Forze a F0 = " + scritto);
        }
        ASSERT_NE(f->Striscia, nullptr);
        EXPECT_EQ(f->Striscia->ForzaNormale, attesa[m].ForzaNormale);
        EXPECT_EQ(f->Striscia->SpintaDestra, attesa[m].SpintaDestra);
        EXPECT_NEAR(f->Striscia->ForzaTangenziale, taglio(*f->Striscia, F), 1e-6 * std::fabs(F));
        // The table: the method and its factor above the rows, every row's
        // T by hand with that factor.
        ASSERT_NE(frmRisStrisce, nullptr);
        EXPECT_EQ(frmRisStrisce->SuperficieMostrata, s);
        const std::string sopra = frmRisStrisce->LabelFattore->text().toStdString();
        EXPECT_EQ(sopra.rfind("Metodo " + NomeMetodoTabella(m) + ": ", 0), 0u) << sopra;
        EXPECT_NE(sopra.find((m == METODO_JANBU ? "F0 = " : "FS = ") + scritto), std::string::npos) << sopra;
        const std::vector<cStriscia>& righe = frmRisStrisce->Strisce.Strisce;
        ASSERT_GT(righe.size(), static_cast<size_t>(k));
        for (size_t j = 0; j < righe.size(); ++j) {
            double n = 0.0, t = 0.0;
            TestoCellaStriscia(frmRisStrisce->Strisce, 2 * static_cast<int>(j) + 1, 8, &n);
            TestoCellaStriscia(frmRisStrisce->Strisce, 2 * static_cast<int>(j) + 2, 8, &t);
            EXPECT_EQ(n, righe[j].ForzaNormale) << "slice " << j + 1;
            EXPECT_NEAR(t, taglio(righe[j], F), 1e-6 * std::fabs(t) + 1e-9) << "slice " << j + 1;
        }
        double n = 0.0, e = 0.0;
        TestoCellaStriscia(frmRisStrisce->Strisce, 2 * k + 1, 8, &n);
        TestoCellaStriscia(frmRisStrisce->Strisce, 2 * k + 1, 11, &e);
        EXPECT_EQ(n, attesa[m].ForzaNormale);
        EXPECT_EQ(e, attesa[m].SpintaDestra);
    };
    // Ctrl+E in the results window, which cuts the slices again for their
    // export; its dialog cancelled.
    auto esporta = [&] {
        RisponditoreScritto r;
        r.Rispondi(IDCANCEL);
        QKeyEvent e(QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier);
        QCoreApplication::sendEvent(frmGrafica, &e);
        QCoreApplication::processEvents();
    };

    scegliStriscia();
    ASSERT_NE(frmGrphStriscia2, nullptr);
    CliccaMouse(frmGrphStriscia2->btForze);
    principale->Comando("Superficicalcolate1")->trigger();
    ASSERT_NE(frmCerchi, nullptr);
    CliccaMouse(frmCerchi->BtStriscie);
    esigi(METODO_JANBU, "the windows opened");

    scegliMetodo(primo);
    esigi(primo, "the run's method picked in the chooser");
    SalvaSchermata(*frmGrphStriscia2, "striscia_metodo_scelto.png");
    CliccaMouse(frmCerchi->BtStriscie);
    scegliStriscia();
    esigi(primo, "the slices buttons and the slice again");
    scegliMetodo(METODO_JANBU);
    esigi(METODO_JANBU, "Janbu picked again");

    esporta();
    esigi(METODO_JANBU, "Ctrl+E");
    scegliStriscia();
    esigi(METODO_JANBU, "Ctrl+E and the slice again");

    // A report whose figures draw the current surface and another with
    // the forces of both methods (the method of the run first, Janbu last), in the
    // program's language and in the other, each method current in turn:
    // the windows go on with the method current, their slice of the
    // current surface, also once the slices are cut again after it.
    Relazione.StampaDisegni = Relazione.ModSuperfici = Relazione.ModForze = Relazione.DisegnoForze = 1;
    for (int m = 0; m < NUMERO_METODI; ++m) MetodiDettaglio[m] = MetodiAnalizzati[m];
    ASSERT_EQ(MetodiDettaglio[primo] + MetodiDettaglio[METODO_JANBU], 2);
    ASSERT_GE(IntestazioneRisultati.NumeroSuperfici, 2);
    const int altra = s == 0 ? 1 : 0;
    const struct {
        bool inglese;
        int metodo;
    } relazioni[] = {{false, primo}, {true, primo}, {false, METODO_JANBU}};
    for (const auto& [inglese, metodo] : relazioni) {
        SCOPED_TRACE(std::string(inglese ? "English" : "Italian") + " report, " + NomeMetodoTabella(metodo));
        scegliMetodo(metodo);
        // The current surface and another detailed, by hand.
        Relazione.ModoDettagli = 2;
        AggiornaSelezioniRelazione();
        for (int i = 0; i < Relazione.SuperficiDettaglio.count; ++i)
            *Relazione.SuperficiDettaglio.Elemento(i) = i == s || i == altra;
        SelezioniRelazioneFatte();
        // A file of its own, so that no question stops it.
        Relazione.NomeFile = "relazione_" + std::to_string(metodo) + (inglese ? "_en" : "_it");
        Comando("Generarelaizone1", [inglese](QDialog* d) {
            auto* g = qobject_cast<TfrmGenRel*>(d);
            EXPECT_NE(g, nullptr);
            if (!g) return static_cast<int>(IDCANCEL);
            (inglese ? g->rbInglese : g->rbItaliano)->click();
            g->btGenera->click();
            return 0;
        });
        ASSERT_EQ(Lingua, 0);
        esigi(metodo, "a report");
        frmGrphStriscia2->repaint();
        if (metodo == METODO_JANBU) SalvaSchermata(*frmGrphStriscia2, "striscia_janbu_dopo_relazione.png");
        esporta();
        esigi(metodo, "a report, then Ctrl+E");
        frmGrphStriscia2->repaint();
        scegliStriscia();
        esigi(metodo, "a report and the slice again");
    }

    // "Opzioni analisi" with another method: the results go, and with them
    // the slice windows.
    ASSERT_EQ(OpzioniAnalisi.MetodoCorrente, METODO_JANBU);
    Comando("Opzionianalisi1", [primo](QDialog* d) {
        auto* f = qobject_cast<TfrmOpzAna*>(d);
        EXPECT_NE(f, nullptr);
        if (!f) return static_cast<int>(IDCANCEL);
        f->RadioG5->ClickVoce(primo);
        return static_cast<int>(IDOK);
    });
    EXPECT_EQ(OpzioniAnalisi.MetodoCorrente, primo);
    EXPECT_EQ(RisultatiPresenti(), 0);
    EXPECT_EQ(frmGrphStriscia2, nullptr);
    EXPECT_EQ(frmRisStrisce, nullptr);
}
