// The read-out of the results window in the view of the intervention
// positions: over the chart under the surface it gives the abscissa and the
// safety factor the chart shows there; over the section, the section's
// coordinates.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "EsempioAnalizzato.h"
#include "ImmaginiProva.h"
#include "TastiProva.h"
#include "U_cerchiorott.h"
#include "U_defgrph.h"
#include "U_diagrammafs.h"
#include "U_disegnodiagrammi.h"
#include "U_frmdiagrammafs.h"
#include "U_frmgrafica.h"
#include "U_ricalcolo.h"
#include "Ze_utility.h"

namespace {

class LetturaPosizioni : public EsempioAnalizzato {
protected:
    void TearDown() override {
        delete w;
        w = nullptr;
        EsempioAnalizzato::TearDown();
    }
    // The analysed sample on its critical surface, the sensitivity on the
    // position of an intervention computed with two tried values whose
    // curves span the surface, and the window in view 11.
    void Prepara() {
        Analizza();
        w = new TfrmGrafica();
        w->resize(1280, 800);
        w->show();
        QCoreApplication::processEvents();
        w->SelezionaSuperficie(SuperficieCritica());
        CliccaMouse(w->btEAFS);
        auto* f = w->findChild<TfrmDiagrammaFS*>();
        ASSERT_NE(f, nullptr);
        const CerchioCritico& c = SuperficiAnalizzate[SuperficieCorrente];
        F = FSSuperficie(c, OpzioniAnalisi.MetodoCorrente);
        ASSERT_GT(F, 0.0);
        // What the computation leaves: one curve per tried force.
        TipoDiagrammaFS = 4;
        const PuntoR tentati[2] = {PuntoR(100, F + 0.1), PuntoR(200, F + 0.3)};
        DiagrammaFS.curva = LPointR(tentati, 2);
        DiagrammaFS.numeroPosizioni = 2;
        DiagrammaFS.posizioni = new cPolilinea[2];
        x0 = c.estremoIniziale.x;
        x1 = c.estremoFinale.x;
        for (int k = 0; k < 2; ++k)
            for (int j = 0; j <= 4; ++j)
                DiagrammaFS.posizioni[k].Aggiungi(PuntoR(x0 + (x1 - x0) * j / 4.0, F + 0.1 * (k + 1) * (1 + j % 3)));
        H = F + 0.1 * 2 * 3;
        ASSERT_TRUE(f->OnCalcolato);
        f->OnCalcolato();
        w->repaint();
        QCoreApplication::processEvents();
        ASSERT_EQ(w->CodiceVista(), VISTA_POSIZIONI_INTERVENTI);
    }
    // The panel's text after the mouse moves over the world point p, and
    // the world point the pixel stands for.
    std::string Muovi(PuntoR p, PuntoR* reale = nullptr) {
        const double s = ScalaDisegno;
        Mappatura m;
        w->ImpostaMappatura(m);
        const TPoint d = m.LogicoADispositivo(
            TPoint(static_cast<int>(std::lround(p.x * s)), static_cast<int>(std::lround(p.y * s))));
        if (reale) {
            const TPoint l = m.DispositivoALogico(d);
            *reale = PuntoR(l.x / s, l.y / s);
        }
        const QPoint q(d.x, d.y);
        QMouseEvent e(QEvent::MouseMove, q, w->mapToGlobal(q), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
        return w->Panel1->text().toStdString();
    }
    static double Lunghezza(double metri) {
        double v = 0;
        std::sscanf(TestoValoreUnita(metri, LUNG1, 2).c_str(), "%lf", &v);
        return v;
    }
    TfrmGrafica* w = nullptr;
    double F = 0, H = 0, x0 = 0, x1 = 0;
};

// Over the chart: the abscissa and the factor at that height, between the
// surface's factor at the bottom and the highest tried factor at the top.
TEST_F(LetturaPosizioni, OverTheChartGivesTheFactor) {
    Prepara();
    if (HasFatalFailure()) return;
    const RiquadroDiagrammaPosizioni r = RiquadroPosizioni;
    ASSERT_TRUE(r.Valido);
    EXPECT_NEAR(r.A.x, x0, 1e-9);
    EXPECT_NEAR(r.B.x, x1, 1e-9);
    SalvaSchermata(*w, "posizioni_vista_11.png");
    for (const double quota : {0.1, 0.5, 0.9}) {
        const PuntoR p(x0 + (x1 - x0) * 0.3, r.A.y + (r.B.y - r.A.y) * quota);
        PuntoR reale;
        const std::string t = Muovi(p, &reale);
        double x = 0, y = 0;
        ASSERT_EQ(std::sscanf(t.c_str(), "X = %lf;  Y = %lf", &x, &y), 2) << t;
        EXPECT_NEAR(x, Lunghezza(reale.x), 0.011) << t;
        EXPECT_NEAR(y, r.Fs(reale.y), 0.0011) << t;
        // The pixel stands a little off the point aimed at.
        const double scarto = std::fabs(reale.y - p.y) * (H - F) / (r.B.y - r.A.y);
        EXPECT_NEAR(y, F + (H - F) * quota, scarto + 0.0011) << t << " at " << quota;
        // Three decimals, as the chart labels its factors.
        const std::string ys = t.substr(t.find("Y = ") + 4);
        EXPECT_EQ(ys.size() - ys.find('.') - 1, 3u) << t;
    }
}

// Beside and above the chart the read-out keeps the section's coordinates;
// it does too once the curves are gone.
TEST_F(LetturaPosizioni, ElsewhereGivesTheSectionCoordinates) {
    Prepara();
    if (HasFatalFailure()) return;
    const RiquadroDiagrammaPosizioni r = RiquadroPosizioni;
    ASSERT_TRUE(r.Valido);
    const CerchioCritico& c = SuperficiAnalizzate[SuperficieCorrente];
    const double mezzo = (r.A.y + r.B.y) / 2.0;
    struct Caso {
        const char* dove;
        PuntoR p;
        bool senzaCurve;
    };
    for (const Caso& k : {Caso{"the surface's start", c.estremoIniziale, false},
                          Caso{"left of the chart", PuntoR(r.A.x - 0.6, mezzo), false},
                          Caso{"just above the chart", PuntoR((x0 + x1) / 2.0, r.B.y + 0.6), false},
                          Caso{"the chart's place, no curves", PuntoR((x0 + x1) / 2.0, mezzo), true}}) {
        if (k.senzaCurve) DiagrammaFS.Azzera();
        PuntoR reale;
        const std::string t = Muovi(k.p, &reale);
        double x = 0, y = 0;
        ASSERT_EQ(std::sscanf(t.c_str(), "X = %lf;  Y = %lf", &x, &y), 2) << t;
        EXPECT_NEAR(x, Lunghezza(reale.x), 0.011) << k.dove << ": " << t;
        EXPECT_NEAR(y, Lunghezza(reale.y), 0.011) << k.dove << ": " << t;
    }
}

}  // namespace
