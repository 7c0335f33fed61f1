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
// the method now current.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "Dati.h"
#include "ImmaginiProva.h"
#include "PrincipaleAnalizzato.h"
#include "Radiog.h"
#include "TastiProva.h"
#include "U_cerchiorott.h"
#include "U_comandirisultati.h"
#include "U_frmcerchi.h"
#include "U_frmfiltro.h"
#include "U_frmrisstrisce.h"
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
