// The sensitivity view of the results window driven with real clicks: the
// "Diagramma Fs" window, the curve computed off the interface thread and
// adopted, views 8, 10 and 11 and their screenshots.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "../analysis/test_analisi_esempio.h"
#include "ApplicazioneProva.h"
#include "ImmaginiProva.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "Radiog.h"
#include "U_diagrammafs.h"
#include "U_disegnodiagrammi.h"
#include "Pl_avanzamento.h"
#include "U_frmdiagrammafs.h"
#include "U_frmgrafica.h"
#include "U_frmgraficaacc.h"
#include "U_frmgrphstriscia2.h"
#include "U_accelerogrammavorn.h"
#include <QKeyEvent>
#include <cmath>
#include <cstdlib>
#include "U_frmdettaglisensitivita.h"
#include "Pl_notifica.h"
#include "QtRisponditore.h"
#include "Zegrid.h"
#include "U_frmvaluedia.h"
#include "U_striscia.h"
#include "U_intervento.h"
#include "U_paratia.h"
#include "U_muro.h"
#include "U_gradone.h"
#include "U_parametri.h"
#include "U_pendio.h"
#include "U_progetto.h"
#include "U_strisce.h"
#include "Zecheck.h"

namespace {

// A press and release on the widget: on its indicator for a check or radio
// button (their label may end before the middle).
void Clic(QWidget* o) {
    const bool indicatore = qobject_cast<QAbstractButton*>(o) && !qobject_cast<QPushButton*>(o) &&
                            !qobject_cast<QToolButton*>(o);
    const QPoint d(indicatore ? 8 : o->width() / 2, o->height() / 2);
    QMouseEvent giu(QEvent::MouseButtonPress, d, o->mapToGlobal(d), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(o, &giu);
    QMouseEvent su(QEvent::MouseButtonRelease, d, o->mapToGlobal(d), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(o, &su);
}

class VistaSensitivitaFinestra : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        progetto = std::make_unique<ProgettoEsempio>();
        ScalaDisegno = 100;
        OpzioniCalcolo.CalcoloSismico = 0;
        esempio::RicercaEsempio();
        OpzioniAnalisi.MetodoCorrente = METODO_JANBU;
        esempio::Analizza(1);
        ASSERT_EQ(RisultatiPresenti(), 1);
        SuperficieCorrente = 0;
        w = new TfrmGrafica();
        w->resize(1280, 800);
        w->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        delete w;
        TipoDiagrammaFS = 0;
        DiagrammaFS.Azzera();
        LiberaStrisce();
        LiberaSuperficiRisultato();
        ContatoriLavoro.RisultatiPresenti = 0;
        progetto.reset();
    }
    QRadioButton* Voce(int i) const {
        return frmDiagrammaFS->RadioG1->findChildren<QRadioButton*>().at(i);
    }
    TfrmDiagrammaFS* Premi() {
        Clic(w->btEAFS);
        QCoreApplication::processEvents();
        return frmDiagrammaFS;
    }
    // A left click on the results window at a logical point.
    void ClicLogico(TPoint logico) {
        Mappatura m;
        ASSERT_TRUE(w->ImpostaMappatura(m));
        const TPoint d = m.LogicoADispositivo(logico);
        for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, QPointF(d.x, d.y), w->mapToGlobal(QPointF(d.x, d.y)), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &e);
        }
    }
    std::unique_ptr<ProgettoEsempio> progetto;
    TfrmGrafica* w = nullptr;
};

}  // namespace

TEST_F(VistaSensitivitaFinestra, OgniPressioneUnaFinestraNuovaEVuota) {
    OpzioniAnalisi.MetodoCorrente = METODO_JANBU;
    TfrmDiagrammaFS* f = Premi();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(w->Vista(), VISTA_SENSITIVITA);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Diagramma Fs"));
    Clic(Voce(2));
    EXPECT_TRUE(f->ZeCheck1->isEnabled());
    f->AttendiCalcolo();
    EXPECT_GT(DiagrammaFS.curva.count, 1);

    TfrmDiagrammaFS* g = Premi();
    ASSERT_NE(g, nullptr);
    EXPECT_NE(g, f);
    EXPECT_EQ(g->RadioG1->ItemIndex(), -1);
    EXPECT_FALSE(g->ZeCheck1->isEnabled());
    EXPECT_FALSE(g->ZeCheck2->isEnabled());
    EXPECT_EQ(DiagrammaFS.curva.count, 0);
    EXPECT_EQ(TipoDiagrammaFS, 0);
    EXPECT_TRUE(Voce(0)->isEnabled());
    g->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(frmDiagrammaFS, nullptr);

    for (const int m : {METODO_FELLENIUS, METODO_BISHOP}) {
        OpzioniAnalisi.MetodoCorrente = m;
        Premi();
        EXPECT_FALSE(Voce(0)->isEnabled()) << m;
    }
}

TEST_F(VistaSensitivitaFinestra, CurvePerTipoEViste) {
    OpzioniAnalisi.MetodoCorrente = METODO_JANBU;
    struct Caso {
        int voce;
        int vista;
        const char* file;
    };
    for (const Caso c : {Caso{0, VISTA_SENSITIVITA, "vista_8_ea.png"}, Caso{2, VISTA_SENSITIVITA, "vista_8_riduzione.png"},
                         Caso{1, VISTA_LIVELLI_FALDA, "vista_10.png"}}) {
        SCOPED_TRACE(c.file);
        TfrmDiagrammaFS* f = Premi();
        ASSERT_NE(f, nullptr);
        const int render = w->RenderEseguiti();
        Clic(Voce(c.voce));
        EXPECT_TRUE(f->CalcoloInCorso() || DiagrammaFS.curva.count > 1);
        f->AttendiCalcolo();
        EXPECT_FALSE(f->CalcoloInCorso());
        EXPECT_GT(DiagrammaFS.curva.count, 1);
        EXPECT_EQ(w->Vista(), c.vista);
        w->repaint();
        EXPECT_GT(w->RenderEseguiti(), render);
        EXPECT_GT(PixelDisegnati(w->ImmagineSchermo()), 2000);
        SalvaSchermata(*w, QString::fromLatin1(c.file));
        SalvaSchermata(*f, QStringLiteral("finestra_diagrammafs.png"));
    }
    // The back analysis with both switches reduces both.
    TfrmDiagrammaFS* f = Premi();
    Clic(Voce(2));
    f->AttendiCalcolo();
    EXPECT_EQ(TipoDiagrammaFS, 6) << "friction angle only by default";
    Clic(f->ZeCheck1);
    f->AttendiCalcolo();
    EXPECT_EQ(TipoDiagrammaFS, 3);
    // A click on a check box while the water level is chosen keeps the curve.
    Clic(Voce(1));
    f->AttendiCalcolo();
    const int n = DiagrammaFS.curva.count;
    Clic(f->ZeCheck2);
    EXPECT_EQ(DiagrammaFS.curva.count, n);
}

TEST_F(VistaSensitivitaFinestra, PosizioneInterventoVista11) {
    // A wall under the current surface, tried along it.
    const CerchioCritico& c = SuperficiAnalizzate[0];
    const double x = (c.estremoIniziale.x + c.estremoFinale.x) / 2;
    std::string errore;
    auto* paratia = new cParatia(PuntoR(x, Pendio.QuotaProfiloIntervento(PuntoR(x, 0))));
    Pendio.AggiungiIntervento(0, paratia);
    CalcoloSensitivita prova;
    if (!PreparaSensitivita(prova, 0, 4, &errore)) {
        EXPECT_FALSE(errore.empty());
        GTEST_SKIP() << "the sample holds no movable intervention under the surface at " << x;
    }
    TfrmDiagrammaFS* f = Premi();
    Clic(Voce(3));
    f->AttendiCalcolo();
    EXPECT_EQ(w->Vista(), VISTA_POSIZIONI_INTERVENTI);
    ASSERT_GT(DiagrammaFS.curva.count, 1);
    EXPECT_EQ(DiagrammaFS.numeroPosizioni, 1);
    EXPECT_EQ(paratia->Posizione.x, x) << "the sheet-pile wall is back where it was";
    w->repaint();
    EXPECT_GT(PixelDisegnati(w->ImmagineSchermo()), 2000);
    SalvaSchermata(*w, QStringLiteral("vista_11.png"));
    // Kind 4 in the diagram view (view 8) draws the FS along the positions.
    w->Stato.Vista = VISTA_SENSITIVITA;
    w->CalcolaEstensioneVista();
    w->Ridisegna();
    w->repaint();
    SalvaSchermata(*w, QStringLiteral("vista_8_posizioni.png"));
}

// The curve is computed as a long work: the interruption window shows its
// caption, and the stop pressed as soon as it shows leaves the diagram
// empty.
TEST_F(VistaSensitivitaFinestra, InterrompiLasciaLaCurvaVuota) {
    OpzioniAnalisi.MetodoCorrente = METODO_MORGENSTERN;
    TfrmDiagrammaFS* f = Premi();
    std::vector<std::string> aperte;
    GestoreInterruzione g;
    g.apri = [&](const std::string& d) {
        aperte.push_back(d);
        RichiestaInterruzione = 1;
    };
    GestoreInterruzione prima = ImpostaGestoreInterruzione(std::move(g));
    Clic(Voce(1));
    ImpostaGestoreInterruzione(std::move(prima));
    EXPECT_EQ(aperte, std::vector<std::string>{"Calcolo del diagramma Fs in corso"});
    EXPECT_FALSE(f->CalcoloInCorso());
    EXPECT_EQ(DiagrammaFS.curva.count, 0);
    EXPECT_EQ(RichiestaInterruzione, 0);
}

// View 6: the four bands under the section, the read-out of the slice under
// the pointer, no band for a surface not computed by the current method.
TEST_F(VistaSensitivitaFinestra, DiagrammiStrisceELettura) {
    const int metodo = OpzioniAnalisi.MetodoCorrente;
    Clic(w->btCarStriscia);
    EXPECT_EQ(w->Vista(), VISTA_FORZE);
    w->repaint();
    ASSERT_TRUE(BandeDiagrammi.Alto > BandeDiagrammi.Basso) << "the bands were drawn";
    EXPECT_GT(PixelDisegnati(w->ImmagineSchermo()), 5000);
    SalvaSchermata(*w, QStringLiteral("vista_6.png"));
    // The bands lie under the section, a fifth of the surface's width each.
    const CerchioCritico& c = SuperficiAnalizzate[SuperficieCorrente];
    EXPECT_LT(BandeDiagrammi.Alto, IntervalliDiagrammi.Riferimento);
    EXPECT_NEAR(IntervalliDiagrammi.Fattore[0] * (std::fabs(std::min(IntervalliDiagrammi.Minimo[0], 0.0)) +
                                                  std::fabs(std::max(IntervalliDiagrammi.Massimo[0], 0.0))),
                (c.estremoFinale.x - c.estremoIniziale.x) / 5.0, 1e-9);

    // The pointer over the third slice, inside the first band.
    ASSERT_GT(NumeroStrisceCorrenti, 3);
    const cStriscia& s = StrisceCorrenti[2];
    const PuntoR p((s.SpigoloInferioreSinistro().x + s.SpigoloInferioreDestro().x) / 2, BandeDiagrammi.Alto - 0.1);
    Mappatura m;
    ASSERT_TRUE(w->ImpostaMappatura(m));
    const TPoint d = m.LogicoADispositivo(p.ConvertiTPoint(ScalaDisegno));
    QMouseEvent muovi(QEvent::MouseMove, QPointF(d.x, d.y), w->mapToGlobal(QPointF(d.x, d.y)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &muovi);
    ASSERT_NE(frmValueDia, nullptr);
    EXPECT_EQ(frmValueDia->windowTitle(), QStringLiteral("Cerchio n° %1  -  Striscia n° 3").arg(SuperficieCorrente + 1));
    EXPECT_TRUE(frmValueDia->Label11->text().startsWith(QStringLiteral(" = ")));
    SalvaSchermata(*frmValueDia, QStringLiteral("finestra_valori_striscia.png"));

    // Not computed by the current method: no band, and the stale one is gone.
    SuperficiAnalizzate[SuperficieCorrente].stato[metodo] = 104;
    w->Ridisegna();
    w->repaint();
    EXPECT_FALSE(BandeDiagrammi.Alto > BandeDiagrammi.Basso);
    SuperficiAnalizzate[SuperficieCorrente].stato[metodo] = 1;
    w->btProfiloClick();
    EXPECT_EQ(frmValueDia, nullptr) << "another view closes the read-out";
}

// The position details step through the curves; the sensitivity details
// carry a chosen value into the model only after the question, and tell the
// main window with every bit of message 1425.
TEST_F(VistaSensitivitaFinestra, DettagliSensitivita) {
    // One curve: no stepping.
    DiagrammaFS.Azzera();
    const PuntoR p[3] = {{100, 1.2}, {200, 1.3}, {300, 1.4}};
    DiagrammaFS.curva = LPointR(p, 3);
    DiagrammaFS.numeroPosizioni = 1;
    DiagrammaFS.posizioni = new cPolilinea[3];
    for (int k = 0; k < 3; ++k) {
        DiagrammaFS.posizioni[k].Aggiungi(PuntoR(30, 1.1 + k));
        DiagrammaFS.posizioni[k].Aggiungi(PuntoR(40, 1.2 + k));
    }
    DettagliAnalisiSensitivita(w, VISTA_POSIZIONI_INTERVENTI);
    ASSERT_NE(frmDettagliPosInt, nullptr);
    EXPECT_FALSE(frmDettagliPosInt->prec->isEnabled());
    EXPECT_FALSE(frmDettagliPosInt->succ->isEnabled());
    // Three curves: ">>" from the third shows the first.
    DiagrammaFS.numeroPosizioni = 3;
    frmDettagliPosInt->Aggiorna();
    EXPECT_TRUE(frmDettagliPosInt->succ->isEnabled());
    for (int k = 0; k < 3; ++k) Clic(frmDettagliPosInt->succ);
    EXPECT_EQ(frmDettagliPosInt->CurvaCorrente, 0);
    Clic(frmDettagliPosInt->prec);
    EXPECT_EQ(frmDettagliPosInt->CurvaCorrente, 2);
    EXPECT_EQ(frmDettagliPosInt->LabelR->text().left(4), QStringLiteral("R = "));
    SalvaSchermata(*frmDettagliPosInt, QStringLiteral("finestra_dettagli_posizioni.png"));
    frmDettagliPosInt->close();

    std::vector<int> notifiche;
    GestoreNotifica prima = ImpostaGestoreNotifica([&](int bits, int) { notifiche.push_back(bits); });
    TipoDiagrammaFS = 1;
    for (const int risposta : {IDNO, IDYES}) {
        SCOPED_TRACE(risposta);
        notifiche.clear();
        OpzioniAnalisi.ForzaValle = 0.0;
        RisponditoreScritto r;
        r.Rispondi([&](RichiestaModale& q) {
            auto* d = static_cast<TfrmDettagliASen*>(q.dialogo);
            Clic(d->ZeCheck1);
            d->ZeGrid1->SetCurrentDataRow(2);
            Clic(d->Button1);
            return 0;
        });
        r.Rispondi(risposta);
        const int cambiato = DettagliAnalisiSensitivita(w, VISTA_SENSITIVITA);
        EXPECT_TRUE(r.Contiene("Azzerare l'analisi e reimpostare i parametri selezionati ?"));
        if (risposta == IDYES) {
            EXPECT_EQ(cambiato, 1);
            EXPECT_EQ(OpzioniAnalisi.ForzaValle, 200.0);
            ASSERT_EQ(notifiche.size(), 1u);
            EXPECT_EQ(notifiche[0], NOTIFICA_TUTTO);
        } else {
            EXPECT_EQ(cambiato, 0);
            EXPECT_EQ(OpzioniAnalisi.ForzaValle, 0.0);
            EXPECT_TRUE(notifiche.empty());
        }
    }
    ImpostaGestoreNotifica(std::move(prima));
}

// View 9 and the accelerogram window: a plot picked opens it; its steps wrap
// around; its zoom rectangle is centred and its zoom out stays bounded; it
// draws with its own options.
TEST_F(VistaSensitivitaFinestra, AccelerogrammiEFinestra) {
    Accelerogrammi = static_cast<Accelerogramma*>(std::calloc(2, sizeof(Accelerogramma)));
    ContatoriLavoro.NumeroAccelerogrammi = 2;
    for (int m = 0; m < 2; ++m) {
        std::vector<PuntoR> c;
        for (int k = 0; k <= 400; ++k) c.emplace_back(0.01 * k, (m + 1) * 1.35 * std::sin(0.2 * k));
        ASSERT_EQ(RiempiAccelerogramma(Accelerogrammi[m], m ? "B" : "A", static_cast<int>(c.size()), c.data()), 1);
    }
    w->AggiornaAbilitazione();
    ASSERT_TRUE(w->btAcc->isEnabled());
    Clic(w->btAcc);
    EXPECT_EQ(w->Vista(), VISTA_ACCELEROGRAMMI);
    w->repaint();
    ASSERT_EQ(RiquadriVistaAccelerogrammi.Cornici.size(), 2u);
    SalvaSchermata(*w, QStringLiteral("vista_9.png"));
    // A press inside the second plot.
    const cPoligono& p = RiquadriVistaAccelerogrammi.Cornici[1];
    const PuntoR centro = (*p.Vertice(0) + *p.Vertice(2)) * 0.5;
    ClicLogico(TPoint(static_cast<int>(centro.x), static_cast<int>(centro.y)));
    ASSERT_NE(frmGraficaAcc, nullptr);
    TfrmGraficaAcc* a = frmGraficaAcc;
    EXPECT_EQ(a->Indice(), 1);
    a->repaint();
    SalvaSchermata(*a, QStringLiteral("finestra_accelerogramma.png"));
    EXPECT_GT(PixelDisegnati(a->grab().toImage()), 2000);
    Clic(a->btsucc);
    EXPECT_EQ(a->Indice(), 0) << "after the last, the first";
    Clic(a->btprec);
    EXPECT_EQ(a->Indice(), 1);

    // Zoom out stays bounded.
    for (int k = 0; k < 200; ++k) a->ZoommClick();
    EXPECT_GT(a->Zoom.EstensioneX, 0);
    EXPECT_LE(a->Zoom.EstensioneX, EstensioneMassimaZoom);
    // The arrow key Up moves the drawing down.
    a->AdattaVista();
    const int32_t pan = a->Zoom.PanY;
    QKeyEvent tasto(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(a, &tasto);
    EXPECT_EQ(a->Zoom.PanY, pan - static_cast<int32_t>(a->Zoom.EstensioneX / 20.0));
    // A zoom rectangle becomes the view, centred: no pan.
    a->AdattaVista();
    a->ModoZoomFinestra = 1;
    auto trascina = [&](QEvent::Type t, QPoint q, Qt::MouseButton b, Qt::MouseButtons bs) {
        QMouseEvent e(t, QPointF(q), a->mapToGlobal(QPointF(q)), b, bs, Qt::NoModifier);
        QCoreApplication::sendEvent(a, &e);
    };
    trascina(QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    trascina(QEvent::MouseMove, QPoint(300, 250), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(a->Zoom.BandaAttiva);
    trascina(QEvent::MouseButtonRelease, QPoint(300, 250), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(a->Zoom.BandaAttiva);
    EXPECT_EQ(a->Zoom.PanX, 0);
    EXPECT_EQ(a->Zoom.PanY, 0);
    EXPECT_LT(a->Zoom.EstensioneX, static_cast<int32_t>(1.5 * 50 * std::max(Estensione.Larghezza, Estensione.Altezza)));
    // Its own options: no labels drawn when its copy says so.
    a->AdattaVista();
    TfrmGraficaAcc::DialogoOpzioni = [](QWidget*, RecordOpzioniGraficoAccelerogramma& o) {
        o.MostraDurata = o.MostraEstremi = o.MostraAccelerazioneCritica = 0;
        o.ColoreRiquadro = RGB(255, 0, 255);
        return 1;
    };
    Clic(a->btChar);
    TfrmGraficaAcc::DialogoOpzioni = nullptr;
    EXPECT_EQ(OpzioniGraficoAccelerogramma.MostraDurata, 1) << "the program's options are left alone";
    const QImage im = a->grab().toImage();
    int magenta = 0;
    for (int y = 0; y < im.height(); y += 2)
        for (int x = 0; x < im.width(); x += 2)
            if (im.pixel(x, y) == qRgb(255, 0, 255)) ++magenta;
    EXPECT_GT(magenta, 1000) << "the frame in the window's own colour";
    a->close();
    EXPECT_EQ(frmGraficaAcc, nullptr);
    for (int k = 0; k < 2; ++k) AzzeraAccelerogramma(Accelerogrammi[k]);
    std::free(Accelerogrammi);
    Accelerogrammi = nullptr;
    ContatoriLavoro.NumeroAccelerogrammi = 0;
}

// The slice window from a pick in view 5: its caption, both pages, the
// previous and next slice wrapping with the results window's selection, and
// a surface that has no slices.
TEST_F(VistaSensitivitaFinestra, FinestraStrisciaDaUnaScelta) {
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    w->btStrisceClick();
    w->repaint();
    ASSERT_EQ(SuperficieStrisce, SuperficieCorrente);
    ASSERT_GT(NumeroStrisceCorrenti, 3);
    const cStriscia& s = StrisceCorrenti[2];
    const PuntoR p = (s.SpigoloInferioreSinistro() + s.SpigoloSuperioreDestro()) * 0.5;
    ClicLogico(p.ConvertiTPoint(ScalaDisegno));
    ASSERT_NE(frmGrphStriscia2, nullptr);
    TfrmGrphStriscia2* f = frmGrphStriscia2;
    EXPECT_EQ(StrisciaCorrente, 2);
    EXPECT_EQ(f->windowTitle(),
              QStringLiteral("Striscia nr. 3 della superficie nr. %1 [BISHOP]").arg(SuperficieCorrente + 1));
    EXPECT_TRUE(f->Etichetta("Label21")->text().startsWith(QStringLiteral("X1 = ")));
    f->resize(900, 600);
    f->repaint();
    SalvaSchermata(*f, QStringLiteral("finestra_striscia_geometria.png"));
    EXPECT_GT(PixelDisegnati(f->grab().toImage()), 1000);
    Clic(f->btForze);
    EXPECT_EQ(f->Vista.PaginaForze, 1);
    EXPECT_TRUE(f->Etichetta("Label43")->text().startsWith(QStringLiteral("N = ")));
    f->repaint();
    SalvaSchermata(*f, QStringLiteral("finestra_striscia_forze.png"));

    // Previous from the first slice goes to the last; the results window's
    // selection follows.
    const int n = NumeroStrisceCorrenti;
    StrisciaCorrente = 0;
    f->Aggiorna();
    Clic(f->btStrPrec);
    EXPECT_EQ(StrisciaCorrente, n - 1);
    ASSERT_NE(f->Striscia, nullptr);
    EXPECT_EQ(f->Striscia->Baricentro.x, StrisceCorrenti[n - 1].Baricentro.x);
    EXPECT_EQ(f->Striscia->ForzaNormale, StrisceCorrenti[n - 1].ForzaNormale);
    Clic(f->btStrSucc);
    EXPECT_EQ(StrisciaCorrente, 0);
    // Zooming in again and again never reaches an extent of 0.
    for (int k = 0; k < 300; ++k) Clic(f->btzoomp);
    EXPECT_GE(f->Vista.LarghezzaVista, 1);
    f->repaint();

    // A surface without slices (its circle lifted off the ground) shown:
    // no slice, the slice buttons disabled.
    CerchioCritico& c = SuperficiAnalizzate[SuperficieCorrente];
    c.centro.y += 1000.0;
    w->SelezionaSuperficie(SuperficieCorrente);
    EXPECT_EQ(NumeroStrisceCorrenti, 0);
    EXPECT_EQ(f->Striscia, nullptr);
    EXPECT_FALSE(f->btStrSucc->isEnabled());
    Clic(f->btStrSucc);
    f->repaint();
    c.centro.y -= 1000.0;
    // Closing drops the selected slice.
    StrisciaCorrente = 1;
    f->close();
    EXPECT_EQ(StrisciaCorrente, -1);
    EXPECT_EQ(frmGrphStriscia2, nullptr);
}

// The intervention page for a wall, a sheet-pile wall and gabion benches
// picked in view 12; the scale box refuses 0 with a message.
TEST_F(VistaSensitivitaFinestra, PaginaInterventi) {
    struct Caso {
        cIntervento* i;
        const char* file;
    };
    auto quota = [](double x) { return Pendio.QuotaProfiloIntervento(PuntoR(x, 0)); };
    auto* muro = new cMuro(PuntoR(52, quota(52)));
    muro->ModoResistenza = RES_COSTANTE;
    muro->ResistenzaUtente = 12000;
    auto* paratia = new cParatia(PuntoR(40, quota(40)));
    paratia->ModoResistenza = RES_LINEARE;
    paratia->ResistenzaUtente = 9000;
    auto* gradone = new cGradone(PuntoR(32, quota(32)));
    gradone->ModoResistenza = RES_COSTANTE;
    gradone->ResistenzaUtente = 6000;
    const Caso casi[] = {{muro, "finestra_intervento_muro.png"},
                         {paratia, "finestra_intervento_paratia.png"},
                         {gradone, "finestra_intervento_gradoni.png"}};
    for (const Caso& c : casi) Pendio.AggiungiIntervento(0, c.i);
    w->btResIntervClick();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file);
        int k = -1;
        for (int j = 0; j < Pendio.NumeroInterventi; ++j)
            if (Pendio.Interventi[j] == c.i) k = j;
        ASSERT_GE(k, 0);
        StrisciaCorrente = -1;
        InterventoCorrente = k;
        ApriFinestraStriscia(w);
        ASSERT_NE(frmGrphStriscia2, nullptr);
        TfrmGrphStriscia2* f = frmGrphStriscia2;
        EXPECT_EQ(f->Modo, 1);
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.i->Nome));
        EXPECT_TRUE(f->Etichetta("Label1")->text().startsWith(QStringLiteral("Rmax = ")));
        f->resize(900, 600);
        SalvaSchermata(*f, QString::fromLatin1(c.file));
        EXPECT_GT(f->StatoInt.PoligonoDiagramma.NumeroVertici(), 2) << "the diagram was drawn";
    }
    TfrmGrphStriscia2* f = frmGrphStriscia2;
    const double scala = f->StatoInt.ScalaDiagramma;
    RisponditoreScritto r;
    TfrmGrphStriscia2::ChiediScala = [](QWidget*, const std::string&) { return std::string("0"); };
    Clic(f->ToolButton3);
    EXPECT_EQ(f->StatoInt.ScalaDiagramma, scala);
    EXPECT_EQ(r.Testi().size(), 1u) << "a scale of 0 is refused with a message";
    TfrmGrphStriscia2::ChiediScala = [](QWidget*, const std::string&) { return std::string("0.05"); };
    Clic(f->ToolButton3);
    EXPECT_EQ(f->StatoInt.ScalaDiagramma, 0.05);
    TfrmGrphStriscia2::ChiediScala = nullptr;
    f->close();
}
