// The result windows open when the units change follow them at once: the
// analysed-surfaces table, the slices table and the surface's details show
// their numbers in the new units under headers and captions that name them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QToolButton>
#include <string>

#include "../../graphics/EsempioAnalizzato.h"
#include "U_frmcarstrisce.h"
#include "U_frmcerchi.h"
#include "U_frmgrafica.h"
#include "U_frmrisstrisce.h"
#include "U_frmtrasforma.h"
#include "Zeedit.h"
#include "Ze_msg.h"
#include "Zegrid.h"
#include "Zenumero.h"
#include "Zeunita.h"

namespace {

class RisultatiUnita : public EsempioAnalizzato {
protected:
    void TearDown() override {
        if (frmGrafica) delete frmGrafica;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ImpostazioniUnita = unitaPrima;
        EsempioAnalizzato::TearDown();
    }
    // The number a cell shows, as the grid paints it.
    static double Numero(ZeGrid* g, int c, int r) {
        QVariant v;
        g->OnCellLoaded(g, c, r, v);
        const QString t = v.typeId() == QMetaType::QString ? v.toString() : g->ConvertDataToGrid(c, v);
        double x = 0.0;
        EXPECT_TRUE(LeggiNumero(t, x)) << t.toStdString();
        return x;
    }
    const RecordUnita unitaPrima = ImpostazioniUnita;
};

TEST_F(RisultatiUnita, TablesAndDetailsFollowAChangeOfUnits) {
    Analizza();
    auto* cerchi = new TfrmCerchi(nullptr, 0, 0);
    frmCerchi = cerchi;
    cerchi->show();
    auto* grafica = ApriFinestraGrafica(nullptr);
    grafica->resize(1280, 800);
    grafica->show();
    QCoreApplication::processEvents();
    grafica->btCerchiClick();
    grafica->SelezionaSuperficie(2);
    grafica->btCaratter->click();
    ASSERT_NE(frmCarStrisce, nullptr);
    // The cut dialog of the surface shown: its abscissa field and the ends.
    grafica->TrasformaImposta1->trigger();
    ASSERT_NE(frmTrasforma, nullptr);
    frmTrasforma->show();
    EXPECT_EQ(frmTrasforma->Label2->text().toStdString(), "X[m]=");
    const double taglio = frmTrasforma->ZeEdit1->ValoreAmmesso();
    const QString estremi = frmTrasforma->Label3->text();
    ZeGrid* g = cerchi->ZeGrid1;
    // Abscissa of the centre (a text of the table's own), of the first
    // point (a number of the grid's) and the volume, in metres.
    const double x = Numero(g, 2, 1), xv = Numero(g, 6, 1), v = Numero(g, 8, 1);
    EXPECT_EQ(g->TestoIntestazione(6).toStdString(), "Xv [m]");
    const QString volume = frmCarStrisce->Label3->text();
    EXPECT_TRUE(volume.contains(QStringLiteral("(mc)"))) << volume.toStdString();

    // What the main window does on the units' notification.
    ImpostazioniUnita.Lunghezza1 = 4;  // feet
    SeguiCambioUnita();
    EXPECT_EQ(g->TestoIntestazione(2).toStdString(), "X [ft]");
    EXPECT_EQ(g->TestoIntestazione(6).toStdString(), "Xv [ft]");
    EXPECT_NEAR(Numero(g, 2, 1), x / 0.3048, 0.06);
    EXPECT_NEAR(Numero(g, 6, 1), xv / 0.3048, 0.06);
    EXPECT_NEAR(Numero(g, 8, 1), v / (0.3048 * 0.3048), 0.06 * v / (0.3048 * 0.3048));
    const QString volumeDopo = frmCarStrisce->Label3->text();
    EXPECT_TRUE(volumeDopo.contains(QStringLiteral("(ft\u00b3)"))) << volumeDopo.toStdString();
    EXPECT_EQ(frmTrasforma->Label2->text().toStdString(), "X[ft]=");
    EXPECT_NEAR(frmTrasforma->ZeEdit1->ValoreAmmesso(), taglio / 0.3048, 0.06);
    EXPECT_TRUE(frmTrasforma->Label3->text().startsWith(QStringLiteral("Xv[ft]="))) << estremi.toStdString();
    delete frmTrasforma;
}

}  // namespace
