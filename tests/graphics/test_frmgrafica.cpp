// The graphical results window on the shared sample project, driven with
// real events: the analysis ending on it, navigation, the current surface
// (input box, scrolling, grid nodes), keys, the conditions filter, the
// display options, export and copy checked by real readers, and the
// screenshots of its views.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QImageReader>
#include <QInputDialog>
#include <QFontDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QWheelEvent>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../analysis/test_analisi_esempio.h"
#include "ApplicazioneProva.h"
#include "ImmaginiProva.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "LettoriEsterni.h"
#include "Main.h"
#include "Pl_notifica.h"
#include "ProgettoEsempio.h"
#include "QtRisponditore.h"
#include "Radiog.h"
#include "RisultatiGrafica.h"
#include "U_cerchiorott.h"
#include "U_frmgrafica.h"
#include "U_frmopzgrafica.h"
#include "U_frmopzvis.h"
#include "U_gestionedisegno.h"
#include "U_lavoro.h"
#include "U_progetto.h"
#include "U_statusfile.h"
#include "U_strato.h"
#include "U_strisce.h"
#include "Zecheck.h"
#include "Zecombo.h"
#include "U_pendio.h"
#include "Zeedit.h"
#include "Ze_lingua.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Byte(const fs::path& p, size_t n) {
    std::vector<uint8_t> b(n, 0);
    std::ifstream f(p, std::ios::binary);
    f.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(n));
    b.resize(static_cast<size_t>(f.gcount()));
    return b;
}

class FinestraGrafica : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        progetto = std::make_unique<ProgettoEsempio>();
        ScalaDisegno = 100;
        OpzioniCalcolo.CalcoloSismico = 0;
        precedente = ImpostaGestoreNotifica([this](int bits, int) { notifiche.push_back(bits); });
    }
    void TearDown() override {
        delete w;
        w = nullptr;
        ImpostaGestoreNotifica(std::move(precedente));
        LiberaStrisce();
        LiberaSuperficiRisultato();
        ContatoriLavoro.RisultatiPresenti = 0;
        Impaginatore.EliminaDisegni();
        progetto.reset();
    }
    // The analysis of the sample's grid search, then the window on surface 0.
    void Analizza() {
        esempio::RicercaEsempio();
        esempio::Analizza(1);
        ASSERT_EQ(RisultatiPresenti(), 1);
        ASSERT_GT(IntestazioneRisultati.NumeroSuperfici, 3);
    }
    void Apri() {
        w = new TfrmGrafica();
        w->resize(1280, 800);
        w->show();
        QCoreApplication::processEvents();
    }
    // The device point of a world point under the window's mapping.
    QPoint Dispositivo(PuntoR p) const {
        Mappatura m;
        w->ImpostaMappatura(m);
        const TPoint d = m.LogicoADispositivo(p.ConvertiTPoint(ScalaDisegno));
        return QPoint(d.x, d.y);
    }
    void Clic(QWidget* o, QPoint d, Qt::KeyboardModifiers k = Qt::NoModifier) {
        QMouseEvent giu(QEvent::MouseButtonPress, d, o->mapToGlobal(d), Qt::LeftButton, Qt::LeftButton, k);
        QCoreApplication::sendEvent(o, &giu);
        QMouseEvent su(QEvent::MouseButtonRelease, d, o->mapToGlobal(d), Qt::LeftButton, Qt::NoButton, k);
        QCoreApplication::sendEvent(o, &su);
    }
    void Muovi(QPoint d, Qt::MouseButtons b = Qt::NoButton) {
        QMouseEvent e(QEvent::MouseMove, d, w->mapToGlobal(d), Qt::NoButton, b, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    void Tasto(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QCoreApplication::sendEvent(w, &e);
    }
    bool SoloModifica() const {
        if (notifiche.empty()) return false;
        for (int b : notifiche)
            if (b != NOTIFICA_MODIFICA) return false;
        return true;
    }

    std::unique_ptr<ProgettoEsempio> progetto;
    TfrmGrafica* w = nullptr;
    std::vector<int> notifiche;
    GestoreNotifica precedente;
};

}  // namespace

// "Avvia analisi" on the main window ends on the results window: view 0,
// the critical surface current, its counter, no message box.
TEST_F(FinestraGrafica, AvviaAnalisiEndsOnTheCriticalSurface) {
    CartellaProva cartella("grafica_avvio");
    ImpostaCartellaConfigurazione(cartella.Percorso().string());
    PrimoDisegnoFatto = 1;
    ImpostaGestoreNotifica(nullptr);
    {
        TfrmMAIN principale;
        delete progetto.release();
        progetto = std::make_unique<ProgettoEsempio>();
        esempio::RicercaNellaCartella(cartella.Percorso());
        RisponditoreScritto r;
        principale.Comando("Analisi2")->trigger();
        ASSERT_EQ(RisultatiPresenti(), 1);
        ASSERT_NE(frmGrafica, nullptr);
        EXPECT_TRUE(r.Testi().empty()) << (r.Testi().empty() ? "" : r.Testi()[0]);
        EXPECT_EQ(frmGrafica->CodiceVista(), VISTA_PROFILO);
        EXPECT_EQ(SuperficieCorrente, 0);
        EXPECT_EQ(SuperficieStrisce, 0);
        const std::string atteso = "1 / " + std::to_string(IntestazioneRisultati.NumeroSuperfici) + "  " +
                                   DescrizioneCasoSuperficie(SuperficiAnalizzate[0], ContatoriLavoro.Normativa);
        EXPECT_EQ(frmGrafica->PC->text().toStdString(), atteso);
        EXPECT_TRUE(principale.btGrafica->isChecked());
        frmGrafica->resize(1280, 800);
        QCoreApplication::processEvents();
        SalvaSchermata(*frmGrafica, "grafica_dopo_analisi.png");
        EXPECT_GT(PixelDisegnati(frmGrafica->ImmagineSchermo()), 1000);
        // Deleting the results (every bit of the change message) takes the
        // window back to the profile, with no surface.
        Clic(frmGrafica->btStrisce, QPoint(5, 5));
        ASSERT_EQ(frmGrafica->CodiceVista(), VISTA_STRISCE);
        r.Rispondi(IDYES);
        principale.Azzeraanalisi1Click();
        EXPECT_EQ(RisultatiPresenti(), 0);
        EXPECT_EQ(frmGrafica->CodiceVista(), VISTA_PROFILO);
        EXPECT_EQ(frmGrafica->PC->text(), QStringLiteral("---"));
        // "Conversioni" opens the unit converter.
        r.Rispondi(IDCANCEL);
        principale.Comando("Conversioni1")->trigger();
        EXPECT_EQ(r.Richieste().back(), QStringLiteral("TfrmConversione"));
        // "Chiudi finestre" closes it and raises the button.
        principale.Chiudifinestre1Click();
        QCoreApplication::processEvents();
        EXPECT_EQ(frmGrafica, nullptr);
        EXPECT_FALSE(principale.btGrafica->isChecked());
        // The button opens it again; a project start closes it.
        Clic(principale.btGrafica, QPoint(5, 5));
        ASSERT_NE(frmGrafica, nullptr);
        EXPECT_TRUE(principale.btGrafica->isChecked());
        principale.ChiudiTutteLeFinestre();
        QCoreApplication::processEvents();
        EXPECT_EQ(frmGrafica, nullptr);
    }
    FileStato.CartellaProgetto.clear();
    ImpostaCartellaConfigurazione(std::string());
}

// Fitting, zoom limits, the wheel, zoom rectangles and the read-out.
TEST_F(FinestraGrafica, NavigationKeepsUsableExtents) {
    Apri();
    // View 0 of the extent (0, 0)-(100, 50) at scale 100 with dimension lines.
    // The box is what is drawn: the extent and the strip's first value
    // hanging left of it, a border about them.
    Tasto(Qt::Key_Home);
    EXPECT_LT(w->Zoom.BoxMinX, 0);
    EXPECT_GT(w->Zoom.BoxMinX, -1500);
    EXPECT_GE(w->Zoom.BoxMaxX, 10000);
    EXPECT_LT(w->Zoom.BoxMaxX, 11500);
    // Down to the turned heights of the strip under the extent (the box is
    // centred: no empty margin over the section for them), up to the soil
    // legend's band over it.
    EXPECT_LT(w->Zoom.BoxMinY, -1500);
    EXPECT_GT(w->Zoom.BoxMinY, -4000);
    EXPECT_GT(w->Zoom.BoxMaxY, 5450);
    w->Zoom.EstensioneX = 10500;
    w->ZoompClick();
    EXPECT_EQ(w->Zoom.EstensioneX, 9545);
    // Zoom out is refused when an extent would pass 32600, the mode still
    // switched to zoom out.
    w->Zoom.EstensioneX = 29700;
    w->Zoom.EstensioneY = 20000;
    w->Zoomp->setChecked(true);
    w->ZoommClick();
    EXPECT_EQ(w->Zoom.EstensioneX, 29700);
    EXPECT_TRUE(w->Zoomm->isChecked());
    QWheelEvent rotella(QPointF(100, 100), w->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &rotella);
    EXPECT_EQ(w->Zoom.EstensioneX, 29700);
    // Zoom in never reaches an extent of 0.
    w->Zoom.EstensioneX = w->Zoom.EstensioneY = 1;
    w->ZoompClick();
    EXPECT_EQ(w->Zoom.EstensioneX, 1);
    EXPECT_EQ(w->Zoom.EstensioneY, 1);
    // A zoom rectangle of no width leaves the view as it was.
    Tasto(Qt::Key_Home);
    const FinestraZoom prima = w->Zoom;
    w->ZoomfClick();
    Clic(w, QPoint(300, 300));
    EXPECT_EQ(w->Zoom.EstensioneX, prima.EstensioneX);
    EXPECT_EQ(w->Zoom.BandaAttiva, 0);
    // A real rectangle becomes the box.
    w->ZoomfClick();
    QMouseEvent giu(QEvent::MouseButtonPress, QPointF(200, 200), w->mapToGlobal(QPointF(200, 200)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &giu);
    Muovi(QPoint(400, 350), Qt::LeftButton);
    QMouseEvent su(QEvent::MouseButtonRelease, QPointF(400, 350), w->mapToGlobal(QPointF(400, 350)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &su);
    EXPECT_LT(w->Zoom.EstensioneX, prima.EstensioneX);
    EXPECT_GT(w->Zoom.EstensioneX, 0);
    // The read-out in the length unit.
    Tasto(Qt::Key_Home);
    Muovi(Dispositivo(PuntoR(50, 25)));
    const QString t = w->Panel1->text();
    // Within a pixel of the point.
    ASSERT_TRUE(t.startsWith(QStringLiteral("X = "))) << t.toStdString();
    EXPECT_NEAR(t.mid(4, t.indexOf(QLatin1Char(';')) - 4).toDouble(), 50.0, 0.2) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral(";  Y = 2"))) << t.toStdString();
    // An arrow step moves by a twentieth of the horizontal extent.
    const int32_t passo = w->Zoom.EstensioneX / 20;
    Tasto(Qt::Key_Up);
    EXPECT_EQ(w->Zoom.PanY, passo);
}

// Dynamic zoom by 20 pixels of vertical drag; a middle-button pan ends with
// its drag.
TEST_F(FinestraGrafica, DynamicZoomAndMiddleButtonPan) {
    Apri();
    Tasto(Qt::Key_Home);
    const int32_t e0 = w->Zoom.EstensioneX;
    w->ZoomD1Click();
    QMouseEvent giu(QEvent::MouseButtonPress, QPointF(300, 300), w->mapToGlobal(QPointF(300, 300)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &giu);
    Muovi(QPoint(300, 281), Qt::LeftButton);
    EXPECT_EQ(w->Zoom.EstensioneX, e0);
    Muovi(QPoint(300, 255), Qt::LeftButton);  // 45 pixels up in one move: one step
    EXPECT_EQ(w->Zoom.EstensioneX, static_cast<int32_t>(e0 / 1.1));
    QMouseEvent su(QEvent::MouseButtonRelease, QPointF(300, 255), w->mapToGlobal(QPointF(300, 255)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &su);
    EXPECT_EQ(w->TipoTrascinamento, 0);
    // The middle button pans and leaves pan mode off.
    w->ZoomfClick();
    w->ModoZoomFinestra = 0;
    const int32_t pan = w->Zoom.PanX;
    QMouseEvent medio(QEvent::MouseButtonPress, QPointF(300, 300), w->mapToGlobal(QPointF(300, 300)), Qt::MiddleButton,
                      Qt::MiddleButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &medio);
    Muovi(QPoint(350, 300), Qt::MiddleButton);
    QMouseEvent fine(QEvent::MouseButtonRelease, QPointF(350, 300), w->mapToGlobal(QPointF(350, 300)),
                     Qt::MiddleButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &fine);
    EXPECT_GT(w->Zoom.PanX, pan);
    EXPECT_EQ(w->ModoPan, 0);
}

// A project with no stratum draws nothing and still exports and fits.
TEST_F(FinestraGrafica, AnEmptySlopeDrawsNothingAndExportsSafely) {
    progetto.reset();
    NuovoLavoroProgetto();
    ScalaDisegno = 100;
    Apri();
    Tasto(Qt::Key_Home);
    EXPECT_GT(w->Zoom.EstensioneX, 0);
    EXPECT_GT(w->Zoom.EstensioneY, 0);
    w->repaint();
    EXPECT_EQ(PixelDisegnati(w->ImmagineSchermo()), 0);
    CartellaTemporanea cartella("grafica_vuota");
    EXPECT_EQ(w->EsportaFile((cartella.Percorso() / "v.dxf").string()), 1);
    EXPECT_EQ(w->EsportaFile((cartella.Percorso() / "v.wmf").string()), 1);
    // Without results the surface commands do nothing.
    const QString contatore = w->PC->text();
    SuperficieStrisce = -1;
    w->SelezionaSuperficie(0);
    w->ScorriSuperficie(1);
    EXPECT_EQ(w->PC->text(), contatore);
    EXPECT_EQ(SuperficieStrisce, -1);
}

// The English texts of the window and of the display options; two options
// stay Italian.
TEST_F(FinestraGrafica, EnglishTexts) {
    Lingua = 1;
    Apri();
    EXPECT_EQ(w->btProfilo->toolTip(), QStringLiteral("Profile"));
    EXPECT_EQ(w->btsucc->toolTip(), QStringLiteral("Next surface"));
    EXPECT_EQ(w->Copiaimmagine1->text(), QStringLiteral("Copy image"));
    int32_t zoom = 1, fillatura = 0;
    TfrmOpzGrafica d(nullptr, &zoom, &fillatura);
    EXPECT_EQ(d.ZeCheckFalda->text(), QStringLiteral("Groundwater filled"));
    EXPECT_EQ(d.ZeCheckFillature->text(), QStringLiteral("Soil filled"));
    EXPECT_EQ(d.ZeCheckNoRosso->text(), QStringLiteral("No red in the map with fsmin>1.0"));
    EXPECT_EQ(d.RadioFsInterventi->title(), QStringLiteral(" Safety factor with retaining structures "));
    Lingua = 0;
}

// A repaint that only moves an overlay, or an expose, never renders again.
TEST_F(FinestraGrafica, OverlaysAndExposesKeepTheLastRender) {
    Apri();
    w->repaint();
    const int render = w->RenderEseguiti();
    ASSERT_GT(render, 0);
    w->repaint();  // an expose
    EXPECT_EQ(w->RenderEseguiti(), render);
    // Dragging the soil legend: the box moves over the render.
    OpzioniGriglia.LegendaTerreno = 1;
    w->Ridisegna();
    w->repaint();
    // Where the legend was drawn (its band over the section).
    const TRect legenda = w->Stato.RiquadroLegendaDisegnato;
    ASSERT_NE(legenda.Left, legenda.Right) << "the legend draws its box";
    Mappatura m;
    w->ImpostaMappatura(m);
    const TPoint centro = m.LogicoADispositivo(
        TPoint((legenda.Left + legenda.Right) / 2, (legenda.Top + legenda.Bottom) / 2));
    const int prima = w->RenderEseguiti();
    QMouseEvent giu(QEvent::MouseButtonPress, QPointF(centro.x, centro.y), w->mapToGlobal(QPointF(centro.x, centro.y)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &giu);
    Muovi(QPoint(centro.x + 40, centro.y + 20), Qt::LeftButton);
    w->repaint();
    EXPECT_EQ(w->RenderEseguiti(), prima);
    notifiche.clear();
    QMouseEvent su(QEvent::MouseButtonRelease, QPointF(centro.x + 40, centro.y + 20),
                   w->mapToGlobal(QPointF(centro.x + 40, centro.y + 20)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &su);
    // The box moved, and the project is modified (results kept).
    EXPECT_GT(OpzioniGriglia.RiquadroLegenda.Left, legenda.Left);
    EXPECT_TRUE(SoloModifica());
}

// A stratum label dragged in view 0 moves; Shift on a moved label drops its
// leader line.
TEST_F(FinestraGrafica, StratumLabelsAreDragged) {
    OpzioniGriglia.VisualizzaStrati = OpzioniGriglia.DescrizioneTerreno = 1;
    Apri();
    w->repaint();
    cStrato& st = Pendio.Strati[1];
    auto trascina = [&](Qt::KeyboardModifiers k, PuntoR di) {
        const RettangoloR r = st.Etichetta.Riquadro;
        const PuntoR c((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        ASSERT_EQ(Pendio.TrovaEtichettaStrato(c), 1);
        const QPoint a = Dispositivo(c), b = Dispositivo(PuntoR(c.x + di.x, c.y + di.y));
        QMouseEvent giu(QEvent::MouseButtonPress, a, w->mapToGlobal(a), Qt::LeftButton, Qt::LeftButton, k);
        QCoreApplication::sendEvent(w, &giu);
        Muovi(b, Qt::LeftButton);
        QMouseEvent su(QEvent::MouseButtonRelease, b, w->mapToGlobal(b), Qt::LeftButton, Qt::NoButton, k);
        QCoreApplication::sendEvent(w, &su);
    };
    const double x0 = st.Etichetta.Riquadro.Left;
    // With Shift a label not yet moved gets a leader line.
    trascina(Qt::ShiftModifier, PuntoR(10, 0));
    EXPECT_NEAR(st.Etichetta.Riquadro.Left, x0 + 10, 0.2);
    EXPECT_EQ(st.Etichetta.Spostata, 1);
    EXPECT_TRUE(SoloModifica());
    // Shift on a moved label: the mark goes and the label keeps no leader.
    trascina(Qt::ShiftModifier, PuntoR(-5, 0));
    EXPECT_EQ(st.Etichetta.Spostata, 0);
    EXPECT_NEAR(st.Etichetta.Richiamo.x, st.Etichetta.Riquadro.Left, 1e-9);
    EXPECT_NEAR(st.Etichetta.Richiamo.y, st.Etichetta.Riquadro.Top, 1e-9);
}

// The surface counter: the input box and the scroll buttons.
TEST_F(FinestraGrafica, InputBoxAndScrollingChooseTheSurface) {
    SuperficiEsempio(5);
    IntestazioneRisultati.NumeroCalcolate = 5;
    Apri();
    Clic(w->btCerchi, QPoint(5, 5));
    ASSERT_EQ(w->CodiceVista(), VISTA_CERCHI);
    ASSERT_TRUE(w->PC->isEnabled());
    auto risposta = [](const char* testo) {
        return [testo](RichiestaModale& r) {
            auto* d = qobject_cast<QInputDialog*>(r.dialogo);
            EXPECT_NE(d, nullptr);
            if (d) d->setTextValue(QString::fromLatin1(testo));
            return IDOK;
        };
    };
    RisponditoreScritto r;
    SuperficieCorrente = 2;
    r.Rispondi(risposta("0"));
    Clic(w->PC, QPoint(5, 5));
    EXPECT_EQ(SuperficieCorrente, 0);
    r.Rispondi(risposta("99"));
    Clic(w->PC, QPoint(5, 5));
    EXPECT_EQ(SuperficieCorrente, 4);
    r.Rispondi(risposta("tre"));
    Clic(w->PC, QPoint(5, 5));
    EXPECT_EQ(SuperficieCorrente, 4);
    EXPECT_TRUE(r.Contiene("tre"));
    EXPECT_EQ(r.Richieste().front(), QStringLiteral("InputBox"));
    // Scrolling wraps both ways.
    Clic(w->btsucc, QPoint(5, 5));
    EXPECT_EQ(SuperficieCorrente, 0);
    Clic(w->btprec, QPoint(5, 5));
    EXPECT_EQ(SuperficieCorrente, 4);
    // With no surface computed for the method, one full turn ends on the
    // surface after the current one.
    for (int i = 0; i < 5; ++i) SuperficiAnalizzate[i].stato[OpzioniAnalisi.MetodoCorrente] = 105;
    SuperficieCorrente = 1;
    Tasto(Qt::Key_F12);
    EXPECT_EQ(SuperficieCorrente, 2);
}

// A grid node that was not computed says why.
TEST_F(FinestraGrafica, ANodeNotComputedExplainsWhy) {
    SuperficiEsempio(2);
    MagliaEsempio(3, 3, [](int, int) { return 1.4; });
    MagliaCentri[1][1].Stato = -21;
    MagliaCentri[1][2].Stato = -99;
    OpzioniAnalisi.TipiSuperficie = 1;
    Apri();
    Clic(w->btMagliaC, QPoint(5, 5));
    ASSERT_EQ(w->CodiceVista(), VISTA_MAGLIA);
    RisponditoreScritto r;
    Clic(w, Dispositivo(PuntoR(22, 22)));
    ASSERT_EQ(r.Testi().size(), 1u);
    EXPECT_EQ(r.Testi()[0],
              "Superficie non calcolata : intersezione a valle del cerchio inferiore ai limiti imposti");
    Clic(w, Dispositivo(PuntoR(24, 22)));
    ASSERT_EQ(r.Testi().size(), 2u);
    EXPECT_EQ(r.Testi()[1], "Superficie non calcolata");
    // A computed node selects its surfaces.
    SuperficiAnalizzate[1].rigaGriglia = 0;
    SuperficiAnalizzate[1].colonnaGriglia = 0;
    SuperficiAnalizzate[0].rigaGriglia = SuperficiAnalizzate[0].colonnaGriglia = 2;
    Clic(w, Dispositivo(PuntoR(20, 20)));
    EXPECT_EQ(r.Testi().size(), 2u);
    EXPECT_EQ(w->Stato.RigaNodo, 0);
    EXPECT_EQ(SuperficiAnalizzate[0].fuoriSelezione, 1);
    EXPECT_EQ(SuperficiAnalizzate[1].fuoriSelezione, 0);
}

// The display switches of the keys change stored settings: the project is
// marked modified (bit 2 only, the results stay).
TEST_F(FinestraGrafica, KeysSwitchTheDisplayAndMarkTheProjectModified) {
    SuperficiEsempio(2);
    Apri();
    OpzioniGriglia.LegendaTerreno = 2;
    Tasto(Qt::Key_F3);
    EXPECT_EQ(OpzioniGriglia.LegendaTerreno, 0);
    Tasto(Qt::Key_F3);
    EXPECT_EQ(OpzioniGriglia.LegendaTerreno, 1);
    const int fill = OpzioniGriglia.FillatureTerreni, quote = OpzioniDisegno.AttivaQuotature;
    Tasto(Qt::Key_F2);
    Tasto(Qt::Key_F5);
    EXPECT_NE(OpzioniGriglia.FillatureTerreni, fill);
    EXPECT_NE(OpzioniDisegno.AttivaQuotature, quote);
    EXPECT_TRUE(SoloModifica());
    EXPECT_EQ(notifiche.size(), 4u);
    EXPECT_EQ(RisultatiPresenti(), 1);
    // F8 in view 4: the circle search takes the current surface.
    Clic(w->btCerchi, QPoint(5, 5));
    SuperficiAnalizzate[1].centro = PuntoR(47, 61);
    SuperficiAnalizzate[1].raggio = 12.5;
    SuperficieCorrente = 1;
    notifiche.clear();
    Tasto(Qt::Key_F8);
    EXPECT_EQ(OpzioniAnalisi.Raggio, 12.5);
    EXPECT_EQ(OpzioniAnalisi.OrigineMaglia.x, 47);
    EXPECT_EQ(OpzioniAnalisi.PuntiMagliaX, 1);
    EXPECT_TRUE(SoloModifica());
}

// A condition that keeps nothing says so and still shows view 7.
TEST_F(FinestraGrafica, ConditionsThatKeepNothingStillShowTheirView) {
    Analizza();
    Apri();
    w->FiltroCondizioni = std::make_unique<OPZ_VIS>();
    w->FiltroCondizioni->Condizione = FILTRO_COEFFICIENTE;
    w->FiltroCondizioni->FsMin = w->FiltroCondizioni->FsMax = 90.0;
    RisponditoreScritto r;
    r.Rispondi(IDOK);
    Clic(w->btSuperCond, QPoint(5, 5));
    EXPECT_TRUE(r.Contiene("Non trovo superfici che soddisfano i criteri richiesti"));
    EXPECT_EQ(w->CodiceVista(), VISTA_CONDIZIONI);
    // A volume range keeps its ends; of two equal lowest factors the
    // surfaces table is placed on the earlier.
    const int m = OpzioniAnalisi.MetodoCorrente;
    for (int i = 0; i < IntestazioneRisultati.NumeroSuperfici; ++i) SuperficiAnalizzate[i].area = 500;
    SuperficiAnalizzate[2].area = 100;
    SuperficiAnalizzate[3].area = 10;
    SuperficiAnalizzate[2].fs[m][0] = SuperficiAnalizzate[3].fs[m][0] = 0.5;
    w->FiltroCondizioni->Condizione = FILTRO_VOLUME;
    w->FiltroCondizioni->VolumeMin = 10;
    w->FiltroCondizioni->VolumeMax = 100;
    r.Rispondi(IDOK);
    Clic(w->btSuperCond, QPoint(5, 5));
    EXPECT_EQ(SuperficiAnalizzate[2].fuoriSelezione, 0);
    EXPECT_EQ(SuperficiAnalizzate[3].fuoriSelezione, 0);
    EXPECT_EQ(SuperficiAnalizzate[0].fuoriSelezione, 1);
    EXPECT_EQ(w->SelezioneTabella, 0);
        // Cancel changes nothing.
    r.Rispondi(IDCANCEL);
    Clic(w->btProfilo, QPoint(5, 5));
    Clic(w->btSuperCond, QPoint(5, 5));
    EXPECT_EQ(w->CodiceVista(), VISTA_PROFILO);
}

// Every format by its extension, checked by real readers; a file that
// cannot be written says so; a copy right after a metafile export.
TEST_F(FinestraGrafica, ExportsWriteTheFormatTheExtensionNames) {
    Analizza();
    Apri();
    w->SelezionaSuperficie(0);
    Clic(w->btStrisce, QPoint(5, 5));
    CartellaTemporanea cartella("grafica_esporta");
    const auto file = [&](const char* n) { return cartella.Percorso() / n; };
    for (const char* n : {"a.dxf", "b.DXF"}) {
        ASSERT_EQ(w->EsportaFile(file(n).string()), 1) << n;
        const std::vector<uint8_t> b = Byte(file(n), 5);
        EXPECT_EQ(std::string(b.begin(), b.end()), "  0\nS") << n;
    }
    ASSERT_EQ(w->EsportaFile(file("c.Wmf").string()), 1);
    EXPECT_EQ(Byte(file("c.Wmf"), 4), (std::vector<uint8_t>{0xD7, 0xCD, 0xC6, 0x9A}));
    ASSERT_EQ(w->EsportaFile(file("d.bmp").string()), 1);
    EXPECT_EQ(Byte(file("d.bmp"), 2), (std::vector<uint8_t>{'B', 'M'}));
    ASSERT_EQ(w->EsportaFile(file("e.jpg").string()), 1);
    EXPECT_EQ(Byte(file("e.jpg"), 3), (std::vector<uint8_t>{0xFF, 0xD8, 0xFF}));
    ASSERT_EQ(w->EsportaFile(file("f.png").string()), 1);
    EXPECT_EQ(Byte(file("f.png"), 4), (std::vector<uint8_t>{0x89, 'P', 'N', 'G'}));
    ASSERT_EQ(w->EsportaFile(file("g.jpeg").string()), 1);
    EXPECT_EQ(Byte(file("g.jpeg"), 3), (std::vector<uint8_t>{0xFF, 0xD8, 0xFF}));
    // The pictures have the size of the client area.
    for (const char* n : {"d.bmp", "e.jpg"}) {
        QImageReader lettore(QString::fromStdString(file(n).string()));
        const QImage im = lettore.read();
        ASSERT_FALSE(im.isNull()) << n;
        EXPECT_EQ(im.size(), w->size()) << n;
        EXPECT_GT(PixelDisegnati(im), 500) << n;
    }
    EXPECT_EQ(ModoDisegno, MODO_SCHERMO);
    // A copy right after the metafile export.
    QGuiApplication::clipboard()->clear();
    w->CopiaImmagine();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), w->size());
    // A file that cannot be written says so.
    {
        RisponditoreScritto r;
        EXPECT_EQ(w->EsportaFile("/nonexistent-folder/x.bmp"), 0);
        EXPECT_EQ(w->EsportaFile("/nonexistent-folder/x.wmf"), 0);
        EXPECT_EQ(r.Testi().size(), 2u);
        EXPECT_TRUE(r.Contiene("/nonexistent-folder/x.bmp"));
    }
    // The real readers.
    {
        RICHIEDI_LETTORE(ProvaEzdxf(), DescrizioneEzdxf());
        EXPECT_TRUE(AuditEzdxf(file("a.dxf")));
    }
    RICHIEDI_LETTORE(ProvaLibreOfficeDraw(), DescrizioneLibreOfficeDraw());
    ASSERT_TRUE(ConvertiInPng(cartella.Percorso(), "c.Wmf"));
    const QImage png(QString::fromStdString(file("c.png").string()));
    ASSERT_FALSE(png.isNull());
    EXPECT_GT(PixelDisegnati(png), 100);
}

// "Impagina disegno" twice with "Non inserire se presente".
TEST_F(FinestraGrafica, APictureAlreadyPlacedIsNotPlacedTwice) {
    SuperficiEsempio(2);
    Apri();
    Impaginatore.ModoInserimento = 2;
    RisponditoreScritto r;
    w->Impaginadisegno1->trigger();
    EXPECT_EQ(Impaginatore.NumeroDisegni, 1);
    EXPECT_EQ(Impaginatore.Disegni[0].Vista, VISTA_PROFILO);
    EXPECT_TRUE(r.Testi().empty());
    w->Impaginadisegno1->trigger();
    EXPECT_EQ(Impaginatore.NumeroDisegni, 1);
    EXPECT_TRUE(r.Contiene("Disegno già inserito"));
    // The report picture keeps the window's view and surface.
    int v = -1, s = -1;
    w->LeggiVista(v, s);
    std::vector<uint8_t> jpeg;
    int larghezza = 0, altezza = 0;
    w->ImpostaVista(VISTA_STRISCE, 1);
    ASSERT_TRUE(w->SalvaImmagineStream(jpeg, larghezza, altezza));
    w->ImpostaVista(v, s);
    EXPECT_EQ(w->CodiceVista(), VISTA_PROFILO);
    EXPECT_EQ(SuperficieCorrente, s);
    ASSERT_GT(jpeg.size(), 3u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(larghezza, w->width());
    EXPECT_EQ(altezza, w->height());
}

// The display options: "Strati" off disables what only strata show and
// keeps their values; the conditions dialog enables the range chosen.
TEST_F(FinestraGrafica, DisplayOptionsFollowTheirSwitches) {
    int32_t zoom = 1, fillatura = 0;
    OpzioniGriglia.LegendaTerreno = 2;
    {
        TfrmOpzGrafica d(nullptr, &zoom, &fillatura);
        EXPECT_TRUE(d.RadioLegenda->isEnabled());
        d.ZeCheckStrati->click();
        EXPECT_EQ(OpzioniGriglia.VisualizzaStrati, 0);
        EXPECT_FALSE(d.RadioLegenda->isEnabled());
        EXPECT_FALSE(d.ZeCheckFillature->isEnabled());
        EXPECT_FALSE(d.ZeCheckDescrizione->isEnabled());
        EXPECT_TRUE(d.ZeCheckNodi->isEnabled());
        EXPECT_EQ(OpzioniGriglia.LegendaTerreno, 2);
        EXPECT_EQ(OpzioniGriglia.FillatureTerreni, 1);
        d.ZeCheckStrati->click();
        EXPECT_TRUE(d.RadioLegenda->isEnabled());
    }
    {
        TfrmOpzQuote d;
        d.ZeCheckAttiva->click();
        EXPECT_FALSE(d.RadioPosizione->isEnabled());
        EXPECT_FALSE(d.btFontParziali->isEnabled());
        EXPECT_TRUE(d.ZeEditConcentrati->isEnabled());
        EXPECT_TRUE(d.btFontInterventi->isEnabled());
        d.ZeCheckInterventi->click();
        EXPECT_FALSE(d.btFontInterventi->isEnabled());
    }
    OPZ_VIS o;
    Pendio.EliminaInterventi();
    TfrmOpzVis d(nullptr, &o);
    EXPECT_EQ(d.RadioCondizione->ItemIndex(), -1);
    EXPECT_FALSE(d.ZeEditFsMin->isEnabled());
    EXPECT_FALSE(d.ComboInterventi->isEnabled());
    d.RadioCondizione->ClickVoce(1);
    EXPECT_EQ(o.Condizione, 1);
    EXPECT_TRUE(d.ZeEditVolumeMin->isEnabled());
    EXPECT_TRUE(d.ZeEditVolumeMax->isEnabled());
    EXPECT_FALSE(d.ZeEditFsMin->isEnabled());
    EXPECT_FALSE(d.ZeEditXValleMin->isEnabled());
    d.RadioCondizione->ClickVoce(5);
    EXPECT_FALSE(d.ComboInterventi->isEnabled());
    EXPECT_FALSE(d.ZeCheckFsMinimo->isEnabled());
}

// The options dialog accepted with a change marks the project modified.
TEST_F(FinestraGrafica, DisplayOptionsMarkTheProjectModified) {
    SuperficiEsempio(2);
    Apri();
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        auto* d = static_cast<TfrmOpzGrafica*>(q.dialogo);
        d->ZeCheckNodi->click();
        return IDOK;
    });
    const int nodi = OpzioniGriglia.NumerazioneNodi;
    Clic(w->btOpz, QPoint(5, 5));
    EXPECT_NE(OpzioniGriglia.NumerazioneNodi, nodi);
    EXPECT_TRUE(SoloModifica());
    EXPECT_EQ(RisultatiPresenti(), 1);
    // Cancelled: the switches come back and nothing is marked.
    notifiche.clear();
    r.Rispondi([](RichiestaModale& q) {
        static_cast<TfrmOpzGrafica*>(q.dialogo)->ZeCheckNodi->click();
        return IDCANCEL;
    });
    Clic(w->btOpz, QPoint(5, 5));
    EXPECT_NE(OpzioniGriglia.NumerazioneNodi, nodi);
    EXPECT_TRUE(notifiche.empty());
    // A font chosen in the dimension options stays when they are cancelled,
    // and the project is marked modified; the switches come back.
    const LOGFONT prima = OpzioniDisegno.FontQuoteParziali;
    const int attiva = OpzioniDisegno.AttivaQuotature;
    r.Rispondi([&r](RichiestaModale& q) {
        auto* d = static_cast<TfrmOpzQuote*>(q.dialogo);
        d->ZeCheckAttiva->click();
        r.Rispondi([](RichiestaModale& f) {
            auto* dialogo = qobject_cast<QFontDialog*>(f.dialogo);
            EXPECT_NE(dialogo, nullptr);
            if (!dialogo) return IDCANCEL;
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPointSize(20);
            dialogo->setCurrentFont(font);
            return IDOK;
        });
        d->ZeCheckAttiva->click();
        d->btFontParziali->click();
        return IDCANCEL;
    });
    Clic(w->btQuote, QPoint(5, 5));
    EXPECT_EQ(OpzioniDisegno.AttivaQuotature, attiva);
    // The face chosen; twice the size shown is twice the drawing's height.
    EXPECT_EQ(std::string(OpzioniDisegno.FontQuoteParziali.lfFaceName), "DejaVu Sans");
    EXPECT_EQ(OpzioniDisegno.FontQuoteParziali.lfHeight, 2 * (prima.lfHeight ? prima.lfHeight : 100));
    EXPECT_TRUE(SoloModifica());
}

// The views of the sample's analysis, saved for review: each draws.
TEST_F(FinestraGrafica, ViewsOfTheSampleAnalysis) {
    Analizza();
    Apri();
    w->SelezionaSuperficie(SuperficieCritica());
    struct Vista {
        QToolButton* b;
        int codice;
    };
    const Vista viste[] = {{w->btProfilo, 0}, {w->btMagliaC, 1}, {w->btCurveL, 2}, {w->btMappaC, 3},
                           {w->btCerchi, 4},  {w->btStrisce, 5}, {w->btResInterv, 12}};
    for (const Vista& v : viste) {
        Clic(v.b, QPoint(5, 5));
        EXPECT_EQ(w->CodiceVista(), v.codice);
        if (v.codice == VISTA_MAGLIA) {
            // A computed node picked: its surfaces are drawn over the grid.
            ASSERT_TRUE(MagliaCentri);
            const CellaMaglia& cella = MagliaCentri[RigheMagliaCentri / 2][ColonneMagliaCentri / 2];
            ASSERT_EQ(cella.Stato, 1);
            Clic(w, Dispositivo(cella.Centro));
            EXPECT_EQ(w->Stato.RigaNodo, RigheMagliaCentri / 2);
        }
        w->repaint();
        EXPECT_GT(PixelDisegnati(w->ImmagineSchermo()), 1000) << v.codice;
        SalvaSchermata(*w, "grafica_vista_" + std::to_string(v.codice) + ".png");
    }
    w->FiltroCondizioni = std::make_unique<OPZ_VIS>();
    w->FiltroCondizioni->Condizione = FILTRO_COEFFICIENTE;
    w->FiltroCondizioni->FsMin = 0.0;
    w->FiltroCondizioni->FsMax = 100.0;
    RisponditoreScritto r;
    r.Rispondi(IDOK);
    Clic(w->btSuperCond, QPoint(5, 5));
    EXPECT_EQ(w->CodiceVista(), VISTA_CONDIZIONI);
    w->repaint();
    EXPECT_GT(PixelDisegnati(w->ImmagineSchermo()), 1000);
    SalvaSchermata(*w, "grafica_vista_7.png");
}
