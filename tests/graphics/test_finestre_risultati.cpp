// What the results windows show after the user's steps on the sample
// analysis: the dimensions of the slice-detail view, the conditions view
// with its table beside the results filter, the windows after a
// recalculation, the slices in the Newmark view, the accelerogram window's
// zoom steps and the read-out over the sensitivity curve.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "EsempioAnalizzato.h"
#include "ApplicazioneProva.h"
#include "ImmaginiProva.h"
#include "TastiProva.h"
#include "Dati.h"
#include "Pl_canvasregistro.h"
#include "Pl_notifica.h"
#include "ProgettoEsempio.h"
#include "QtRisponditore.h"
#include "Radiog.h"
#include "U_accelerogrammavorn.h"
#include "U_cerchiorott.h"
#include "U_diagrammafs.h"
#include "U_disegnodiagrammi.h"
#include "U_filtro.h"
#include "U_frmcarstrisce.h"
#include "U_frmfiltro.h"
#include "U_frmgrafica.h"
#include "U_frmgraficaacc.h"
#include "U_comandirisultati.h"
#include "U_frmcerchi.h"
#include "U_frmriassunto.h"
#include "U_frmrisultatisintesi.h"
#include "U_parametri.h"
#include "U_progetto.h"
#include "U_ricalcolo.h"
#include "U_strisce.h"
#include "Ze_help.h"
#include "Ze_msg.h"
#include "Zegrid.h"

namespace {

void Tasto(QWidget* w, int k) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// One accelerogram of 1 s at 0.01 s in the project.
void UnAccelerogramma() {
    ContatoriLavoro.NumeroAccelerogrammi = 1;
    AllocaAccelerogrammi(1);
    std::vector<PuntoR> campioni;
    for (int i = 0; i <= 100; ++i) campioni.emplace_back(0.01 * i, 0.4 * std::sin(0.12 * i));
    RiempiAccelerogramma(Accelerogrammi[0], "Accelerogramma", static_cast<int>(campioni.size()), campioni.data());
}

std::string Due(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

// What a drawing wrote, through a recording canvas in logical units.
struct Disegno {
    CanvasRegistro canvas;
    Ze_Dxf dxf{&canvas};
    bool HaTesto(const std::string& t) const {
        for (const ChiamataCanvas& c : canvas.Di("TextOut"))
            if (c.Testo == t) return true;
        return false;
    }
};

class FinestreRisultati : public EsempioAnalizzato {
protected:
    void SetUp() override {
        EsempioAnalizzato::SetUp();
        precedente = ImpostaGestoreNotifica([](int, int) {});
    }
    void TearDown() override {
        delete frmGraficaAcc;
        delete w;
        w = nullptr;
        ImpostaGestoreNotifica(std::move(precedente));
        LiberaAccelerogrammi();
        ContatoriLavoro.NumeroAccelerogrammi = 0;
        EsempioAnalizzato::TearDown();
    }
    void Apri() {
        w = new TfrmGrafica();
        w->resize(1280, 800);
        w->show();
        QCoreApplication::processEvents();
    }
    // The analysis, the window on the critical surface, and a click on a
    // view button.
    void ApriVista(QToolButton* TfrmGrafica::*pulsante, int vista) {
        Analizza();
        Apri();
        w->SelezionaSuperficie(SuperficieCritica());
        ASSERT_TRUE((w->*pulsante)->isEnabled());
        CliccaMouse(w->*pulsante);
        ASSERT_EQ(w->CodiceVista(), vista);
    }
    QPoint Dispositivo(PuntoR logico) const {
        Mappatura m;
        w->ImpostaMappatura(m);
        const TPoint d = m.LogicoADispositivo(TPoint(static_cast<int>(std::lround(logico.x)),
                                                     static_cast<int>(std::lround(logico.y))));
        return QPoint(d.x, d.y);
    }
    TfrmGrafica* w = nullptr;
    GestoreNotifica precedente;
};

}  // namespace

// "Det": the dimension lines of the current surface's ends measure its
// width and its height in metres, both.
TEST_F(FinestreRisultati, SliceDetailViewMeasuresWidthAndHeight) {
    ApriVista(&TfrmGrafica::btCarStriscia, VISTA_FORZE);
    if (HasFatalFailure()) return;
    Disegno d;
    w->Disegna(&d.dxf);
    const CerchioCritico& c = SuperficiAnalizzate[SuperficieCorrente];
    const double larghezza = std::fabs(c.estremoFinale.x - c.estremoIniziale.x);
    const double altezza = std::fabs(c.estremoFinale.y - c.estremoIniziale.y);
    ASSERT_GT(altezza, 1.0);
    EXPECT_TRUE(d.HaTesto(Due(larghezza))) << Due(larghezza);
    EXPECT_TRUE(d.HaTesto(Due(altezza))) << Due(altezza);
    EXPECT_FALSE(d.HaTesto(Due(altezza / 100))) << "the height in hundreds of metres";
}

// The conditions of view 7 mark their own selection: the results filter's
// marks stay, the table lists what passes both, the view reaches the
// centres it draws; in view 1 "Det" opens that table.
TEST_F(FinestreRisultati, ConditionsSelectBesideTheResultsFilter) {
    Analizza();
    Apri();
    const int n = IntestazioneRisultati.NumeroSuperfici;
    const int m = OpzioniAnalisi.MetodoCorrente;
    // The results filter hides every other surface.
    FiltroSuperficiAnalizzate.FiltroAttivo = 1;
    for (int i = 0; i < n; ++i) SuperficiAnalizzate[i].nascostoFiltro = i % 2;
    w->FiltroCondizioni = std::make_unique<OPZ_VIS>();
    w->FiltroCondizioni->Condizione = FILTRO_COEFFICIENTE;
    w->FiltroCondizioni->FsMin = 0.0;
    w->FiltroCondizioni->FsMax = 100.0;
    w->FiltroCondizioni->CentroRaggio = 1;
    {
        RisponditoreScritto r;
        r.Rispondi(IDOK);
        CliccaMouse(w->btSuperCond);
    }
    ASSERT_EQ(w->CodiceVista(), VISTA_CONDIZIONI);
    int passano = 0;
    double cima = -1e300;
    for (int i = 0; i < n; ++i) {
        const CerchioCritico& c = SuperficiAnalizzate[i];
        EXPECT_EQ(c.nascostoFiltro, i % 2) << "the results filter's mark of " << i;
        if (c.stato[m] == 1 && i % 2 == 0) {
            ++passano;
            cima = std::max(cima, c.centro.y);
            EXPECT_EQ(c.fuoriSelezione, 0) << i;
        } else {
            EXPECT_EQ(c.fuoriSelezione, 1) << i;
        }
    }
    ASSERT_GT(passano, 0);
    w->repaint();
    SalvaSchermata(*w, "condizioni_vista_7.png");
    // The table opens at its selection, with the surfaces that pass.
    ASSERT_NE(frmCerchi, nullptr);
    EXPECT_TRUE(frmCerchi->isVisible());
    EXPECT_EQ(frmCerchi->ModoCondizioni, 1);
    EXPECT_EQ(static_cast<int>(frmCerchi->ElencoSuperfici.size()), passano);
    EXPECT_EQ(frmCerchi->RigaSelezionata, w->SelezioneTabella);
    EXPECT_GE(w->SelezioneTabella, 0);
    // The highest centre drawn stands inside the window with room for its
    // label over it.
    const QPoint p = Dispositivo(PuntoR(Estensione.Origine.x * ScalaDisegno, cima * ScalaDisegno));
    EXPECT_GT(p.y(), w->AreaLibera().height() / 20);
    EXPECT_LT(p.y(), w->AreaLibera().bottom());
    // The surfaces-by-method table still leaves out what the results filter
    // hides.
    ComandoRiassunto(nullptr);
    ASSERT_NE(frmRiassunto, nullptr);
    CliccaMouse(frmRiassunto->Button1);
    ASSERT_NE(frmDettagliSuperfici, nullptr);
    EXPECT_FALSE(frmDettagliSuperfici->Righe.empty());
    for (const int i : frmDettagliSuperfici->Righe) EXPECT_EQ(i % 2, 0) << i;
    // Conditions that keep nothing close the table.
    w->FiltroCondizioni->FsMin = w->FiltroCondizioni->FsMax = 90.0;
    {
        RisponditoreScritto r;
        r.Rispondi(IDOK);
        CliccaMouse(w->btSuperCond);
        EXPECT_TRUE(r.Contiene("Non trovo superfici che soddisfano i criteri richiesti"));
    }
    EXPECT_EQ(frmCerchi, nullptr);
    // View 1: "Det" opens the table of the surfaces shown, not the details.
    CliccaMouse(w->btMagliaC);
    ASSERT_EQ(w->CodiceVista(), VISTA_MAGLIA);
    ASSERT_TRUE(w->btCaratter->isEnabled());
    CliccaMouse(w->btCaratter);
    ASSERT_NE(frmCerchi, nullptr);
    EXPECT_TRUE(frmCerchi->isVisible());
    EXPECT_EQ(frmCarStrisce, nullptr);
}

// "Ricalcolo" with the table and the summary open: the table names the new
// method and lists the surfaces in its order, the summary names it too.
TEST_F(FinestreRisultati, OpenWindowsFollowARecalculation) {
    Analizza();
    AbilitaMetodi();
    const int m0 = OpzioniAnalisi.MetodoCorrente;
    const int altro = m0 == METODO_JANBU ? METODO_BISHOP : METODO_JANBU;
    ComandoSuperficiCalcolate(nullptr);
    ComandoRisultati(nullptr);
    ASSERT_NE(frmCerchi, nullptr);
    ASSERT_NE(frmRisultatiSintesi, nullptr);
    {
        RisponditoreScritto r;
        r.Rispondi([&](RichiestaModale& q) {
            auto* d = qobject_cast<TfrmRicalcolo*>(q.dialogo);
            if (!d) return 2;
            d->RadioG1->ClickVoce(altro);
            return 1;
        });
        ComandoRicalcolo(nullptr);
    }
    ASSERT_EQ(OpzioniAnalisi.MetodoCorrente, altro);
    ASSERT_NE(frmCerchi, nullptr);
    const QString nome = QString::fromUtf8(NomiMetodi[altro]);
    EXPECT_TRUE(frmCerchi->windowTitle().contains(nome)) << frmCerchi->windowTitle().toStdString();
    EXPECT_TRUE(frmRisultatiSintesi->Metodo->text().contains(QString::fromStdString(NomeMetodoRiepilogo(altro))))
        << frmRisultatiSintesi->Metodo->text().toStdString();
    // The rows in the order of the sort for the new method.
    const std::vector<int>& righe = frmCerchi->ElencoSuperfici;
    ASSERT_GT(righe.size(), 10u);
    for (size_t k = 1; k < righe.size(); ++k)
        EXPECT_LE(ConfrontaSuperfici(SuperficiAnalizzate[righe[k - 1]], SuperficiAnalizzate[righe[k]]), 0) << k;
    EXPECT_EQ(IntestazioneRisultati.SuperficieMinimo, 0);
}

// The Newmark view draws the slices of the surface its displacements are of.
TEST_F(FinestreRisultati, NewmarkViewDrawsTheCurrentSlices) {
    UnAccelerogramma();
    ApriVista(&TfrmGrafica::btAcc, VISTA_ACCELEROGRAMMI);
    if (HasFatalFailure()) return;
    ASSERT_GT(NumeroStrisceCorrenti, 2);
    auto poligoni = [&] {
        Disegno d;
        w->Disegna(&d.dxf);
        return d.canvas.Conta("Polygon") + d.canvas.Conta("Polyline");
    };
    const int con = poligoni();
    const int corrente = SuperficieCorrente;
    SuperficieCorrente = -1;
    const int senza = poligoni();
    SuperficieCorrente = corrente;
    EXPECT_GE(con - senza, NumeroStrisceCorrenti);
    w->Ridisegna();
    w->repaint();
    SalvaSchermata(*w, "newmark_vista_9.png");
}

// The accelerogram window keeps its extents as decimals through the zoom
// steps: two steps out from 999 reach 999 x 1.21.
TEST_F(FinestreRisultati, AccelerogramZoomStepsDoNotTruncate) {
    UnAccelerogramma();
    frmGraficaAcc = new TfrmGraficaAcc(nullptr, 0, nullptr);
    frmGraficaAcc->resize(900, 600);
    frmGraficaAcc->show();
    QCoreApplication::processEvents();
    TfrmGraficaAcc* a = frmGraficaAcc;
    a->Zoom.EstensioneX = a->Zoom.EstensioneY = 999;
    Tasto(a, Qt::Key_Minus);
    Tasto(a, Qt::Key_Minus);
    EXPECT_EQ(a->Zoom.EstensioneX, 1208);
    EXPECT_EQ(a->Zoom.EstensioneY, 1208);
    // In and out again: back where it was, whatever the steps between.
    for (int k = 0; k < 5; ++k) Tasto(a, Qt::Key_Plus);
    for (int k = 0; k < 5; ++k) Tasto(a, Qt::Key_Minus);
    EXPECT_NEAR(a->Zoom.EstensioneX, 1208, 1);
    // The limit still holds.
    a->Zoom.EstensioneX = a->Zoom.EstensioneY = EstensioneMassimaZoom - 10;
    Tasto(a, Qt::Key_Minus);
    EXPECT_EQ(a->Zoom.EstensioneX, EstensioneMassimaZoom - 10);
}

// Over the sensitivity curve the read-out gives the force and the factor,
// not the coordinates of the section.
TEST_F(FinestreRisultati, SensitivityReadOutGivesTheCurveValues) {
    ApriVista(&TfrmGrafica::btEAFS, VISTA_SENSITIVITA);
    if (HasFatalFailure()) return;
    TipoDiagrammaFS = 1;
    const PuntoR punti[3] = {PuntoR(0, 1.2), PuntoR(3000, 1.5), PuntoR(8000, 1.9)};
    DiagrammaFS.curva = LPointR(punti, 3);
    w->Ridisegna();
    w->repaint();
    QCoreApplication::processEvents();
    ASSERT_NE(DiagrammaVista(), nullptr);
    const cDiagramma& d = *DiagrammaVista();
    const QPoint p = Dispositivo(PuntoR(3000 * d.ScalaX, 1.5 * d.ScalaY));
    QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
    const std::string t = w->Panel1->text().toStdString();
    double x = 0, y = 0;
    ASSERT_EQ(std::sscanf(t.c_str(), "X = %lf;  Y = %lf", &x, &y), 2) << t;
    double xAtteso = 0;
    std::sscanf(TestoValoreUnita(3000, FORZA1, 3).c_str(), "%lf", &xAtteso);
    EXPECT_NEAR(x, xAtteso, std::fabs(xAtteso) * 0.02) << t;
    EXPECT_NEAR(y, 1.5, 0.02) << t;
}
