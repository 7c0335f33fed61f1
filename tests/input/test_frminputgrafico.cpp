// The graphical input window driven with real mouse and key events: the
// model drawn with the mouse, undone, saved and read back; the view
// commands; a picture of each layer.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <fstream>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QWheelEvent>

#include "AiutiInputGrafico.h"
#include "ApplicazioneProva.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "QtRisponditore.h"
#include "Pl_messaggi.h"
#include "RegistroMessaggi.h"
#include "U_frminputgrafico.h"
#include "U_frmdistanza.h"
#include "U_frmoggetto.h"
#include "U_listeventi.h"
#include "U_pendio.h"
#include "U_superficirottura.h"
#include "Ze_lingua.h"
#include "Ze_files.h"
#include "Ze_stream.h"
#include "LettoriEsterni.h"

namespace {

std::vector<uint8_t> ByteProgetto() {
    BinWriter w;
    EXPECT_EQ(1, ScriviDatiProgetto(w));
    return w.Buffer();
}

// A new project on the extent (0, 0)-(100, 50) (or another), drawing scale
// from the extent.
void NuovoProgetto(PuntoR origine = PuntoR(0, 0), PuntoR estremo = PuntoR(100, 50)) {
    LiberaEventi();
    NuovoLavoro();
    EstensioneProva(origine, estremo);
    RicreaPendio();
    VistaProva(2.0);
}

// The same with a ground profile through the points.
void ProgettoConProfilo(PuntoR origine, PuntoR estremo, std::initializer_list<PuntoR> punti) {
    NuovoProgetto(origine, estremo);
    cPolilinea profilo;
    for (PuntoR p : punti) profilo.Aggiungi(p);
    ASSERT_TRUE(Pendio.InserisciSuperficie(profilo, Terreni, 0));
}

class Finestra {
public:
    // Dialogs that a test does not answer itself are cancelled, so that no
    // test waits on a modal dialog (a new stratum asks for its soil).
    std::optional<RisponditoreScritto> riserva;
    TfrmInputGrafico w;
    // A drawing area 1050 pixels wide: 0.1 pixel per logical unit.
    Finestra() {
        if (!RisponditoreAttivo()) riserva.emplace();
        w.resize(1050 + (1280 - w.AreaLibera().width()), 800);
        w.ZoomtClick();
    }
    QPointF Pixel(PuntoR p) {
        Mappatura m;
        EXPECT_TRUE(w.ImpostaMappatura(m));
        const TPoint d = m.LogicoADispositivo(p.ConvertiTPoint(ScalaDisegno));
        return QPointF(d.x, d.y);
    }
    void Clic(PuntoR p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers k = Qt::NoModifier) {
        const QPointF d = Pixel(p);
        QMouseEvent giu(QEvent::MouseButtonPress, d, d, b, b, k);
        QCoreApplication::sendEvent(&w, &giu);
        QMouseEvent su(QEvent::MouseButtonRelease, d, d, b, Qt::NoButton, k);
        QCoreApplication::sendEvent(&w, &su);
    }
    void Linea(std::initializer_list<PuntoR> punti) {
        for (PuntoR p : punti) Clic(p);
        Clic(*punti.begin(), Qt::RightButton);
    }
    void Tasto(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QCoreApplication::sendEvent(&w, &e);
    }
    void Livello(int l) {
        w.ImpostaLivello(l);
        w.ImpostaStrumento(STRUMENTO_INSERISCI);
    }
    void Muovi(PuntoR p, Qt::KeyboardModifiers k = Qt::NoModifier) {
        const QPointF d = Pixel(p);
        QMouseEvent e(QEvent::MouseMove, d, d, Qt::NoButton, Qt::NoButton, k);
        QCoreApplication::sendEvent(&w, &e);
    }
    // The two halves of a left click, for a drag between them.
    void Premi(PuntoR p, Qt::KeyboardModifiers k = Qt::NoModifier) {
        const QPointF d = Pixel(p);
        QMouseEvent e(QEvent::MouseButtonPress, d, d, Qt::LeftButton, Qt::LeftButton, k);
        QCoreApplication::sendEvent(&w, &e);
    }
    void Rilascia(PuntoR p, Qt::KeyboardModifiers k = Qt::NoModifier) {
        const QPointF d = Pixel(p);
        QMouseEvent e(QEvent::MouseButtonRelease, d, d, Qt::LeftButton, Qt::NoButton, k);
        QCoreApplication::sendEvent(&w, &e);
    }
    // The whole window, tool bars included, into the build folder.
    void Foto(const char* nome) { w.grab().save(QString::fromLatin1(nome)); }
};

}  // namespace

TEST(InputGrafico, ModelDrawnWithTheMouseIsUndoneAndSavedWhole) {
    AssicuraApplicazione();
    NuovoProgetto();
    RisponditoreScritto dialoghi;  // the soil of each new stratum
    Finestra f;
    ASSERT_EQ(f.w.Vista.EstensioneX, 10500);
    ASSERT_EQ(f.w.Vista.EstensioneY, 5500);
    std::vector<std::vector<uint8_t>> stati{ByteModello()};

    f.Livello(LIVELLO_STRATI);
    f.Linea({{0, 20}, {30, 20}, {60, 40}, {80, 40}, {100, 40}});
    ASSERT_EQ(Pendio.NumeroSuperfici, 1);
    EXPECT_EQ(Pendio.NumeroStrati, 1);
    EXPECT_EQ(LavoroModificato, 1);
    stati.push_back(ByteModello());
    f.Livello(LIVELLO_STRATI);  // each surface is a new drawing
    f.Linea({{0, 10}, {50, 16}, {100, 26}});
    ASSERT_EQ(Pendio.NumeroSuperfici, 2);
    EXPECT_EQ(Pendio.NumeroStrati, 2);
    stati.push_back(ByteModello());
    f.Foto("inputgrafico_strati.png");

    f.Livello(LIVELLO_FALDA);
    f.Linea({{0, 14}, {50, 18}, {100, 30}});
    EXPECT_GE(Pendio.Falde[FALDA_FREATICA].NumeroVertici(), 3);
    stati.push_back(ByteModello());
    f.Foto("inputgrafico_falda.png");

    f.Livello(LIVELLO_CARICHI);
    {
        RisponditoreScritto r;
        r.Rispondi(1);  // the load editor, opened on the new load, accepted
        f.Clic({84, 40});
    }
    ASSERT_EQ(Pendio.NumeroCarichi, 1);
    EXPECT_EQ(Pendio.Carichi[0].Tipo, CARICO_CONCENTRATO);
    EXPECT_DOUBLE_EQ(Pendio.Carichi[0].XInizio, 84);
    EXPECT_DOUBLE_EQ(Pendio.Carichi[0].XFine, 86);
    stati.push_back(ByteModello());
    f.Foto("inputgrafico_carichi.png");
    f.Livello(LIVELLO_PIEZOMETRICA);
    f.Clic({0, 30});
    f.Clic({40, 32});
    stati.push_back(ByteModello());  // the drawing started took its snapshot
    f.Foto("inputgrafico_piezometrica.png");
    f.w.ImpostaLivello(LIVELLO_INTERVENTI);
    f.Foto("inputgrafico_interventi.png");
    f.Livello(LIVELLO_CARICHI);

    // Saved and read back, the project is the same.
    const std::vector<uint8_t> salvato = ByteProgetto();
    LiberaDati();
    NuovoLavoro();
    ASSERT_EQ(1, LeggiDatiProgetto(salvato));
    EXPECT_EQ(ByteProgetto(), salvato);
    EXPECT_EQ(ByteModello(), stati.back());

    // Alt+Backspace walks back through every earlier model to the byte (a
    // drawing that begins takes its own snapshot, so a state may repeat).
    f.w.ImpostaStrumento(STRUMENTO_NESSUNO);
    std::vector<std::vector<uint8_t>> visti{ByteModello()};
    while (AnnullaDisponibile) {
        f.Tasto(Qt::Key_Backspace, Qt::AltModifier);
        if (ByteModello() != visti.back()) visti.push_back(ByteModello());
    }
    std::vector<std::vector<uint8_t>> attesi;
    for (auto i = stati.rbegin(); i != stati.rend(); ++i)
        if (attesi.empty() || attesi.back() != *i) attesi.push_back(*i);
    EXPECT_EQ(visti, attesi);
    LiberaEventi();
}

TEST(InputGrafico, RefusedSurfaceChangesNothingAndBackspaceDropsAPoint) {
    AssicuraApplicazione();
    NuovoProgetto();
    Finestra f;
    f.Livello(LIVELLO_STRATI);
    const std::vector<uint8_t> prima = ByteModello();
    // A line wholly inside the extent crosses no side: not a profile.
    f.Linea({{20, 20}, {40, 30}});
    EXPECT_EQ(ByteModello(), prima);
    EXPECT_EQ(Pendio.NumeroSuperfici, 0);
    f.w.PolilineaInCorso.Svuota();
    f.Livello(LIVELLO_STRATI);
    f.Clic({10, 10});
    f.Clic({20, 10});
    f.Tasto(Qt::Key_Backspace);
    EXPECT_EQ(f.w.PolilineaInCorso.NumeroVertici(), 1);
    LiberaEventi();
}

TEST(InputGrafico, ViewCommandsFromKeysWheelAndMouse) {
    AssicuraApplicazione();
    NuovoProgetto();
    Finestra f;
    FinestraZoom& z = f.w.Vista;
    f.Tasto(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(z.EstensioneX, 9545);
    f.Tasto(Qt::Key_Home);
    EXPECT_EQ(z.EstensioneX, 10500);
    f.Tasto(Qt::Key_Up);
    EXPECT_EQ(z.PanY, 525);
    f.Tasto(Qt::Key_Home);
    EXPECT_EQ(z.PanY, 0);
    // The wheel turned toward the user zooms out, until the limit.
    for (int i = 0; i < 20; ++i) {
        QWheelEvent r(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&f.w, &r);
    }
    EXPECT_LE(z.EstensioneX, 32600);
    EXPECT_GT(z.EstensioneX * 1.1, 32600);
    f.Tasto(Qt::Key_Home);
    // A middle-button drag pans and leaves pan mode off afterwards.
    QMouseEvent giu(QEvent::MouseButtonPress, QPointF(100, 100), QPointF(100, 100), Qt::MiddleButton,
                    Qt::MiddleButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&f.w, &giu);
    QMouseEvent muovi(QEvent::MouseMove, QPointF(130, 80), QPointF(130, 80), Qt::NoButton, Qt::MiddleButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&f.w, &muovi);
    QMouseEvent su(QEvent::MouseButtonRelease, QPointF(130, 80), QPointF(130, 80), Qt::MiddleButton, Qt::NoButton,
                   Qt::NoModifier);
    QCoreApplication::sendEvent(&f.w, &su);
    // The pan follows the 30 and 20 pixels of the drag in logical units.
    Mappatura m;
    ASSERT_TRUE(f.w.ImpostaMappatura(m));
    const double unita = static_cast<double>(m.EstensioneFinestra.x) / m.EstensioneVista.x;
    EXPECT_NEAR(z.PanX, 30 * unita, 1.0);
    EXPECT_NEAR(z.PanY, 20 * unita, 1.0);
    EXPECT_EQ(f.w.ModoPan, 0);
    // The read-out of the cursor, at a pixel that maps onto whole units.
    f.Tasto(Qt::Key_Home);
    ASSERT_TRUE(f.w.ImpostaMappatura(m));
    const TPoint d = m.LogicoADispositivo(TPoint(3000, 2000));
    const TPoint l = m.DispositivoALogico(d);
    QMouseEvent sopra(QEvent::MouseMove, QPointF(d.x, d.y), QPointF(d.x, d.y), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&f.w, &sopra);
    char atteso[64];
    std::snprintf(atteso, sizeof atteso, "X = %.2f;  Y = %.2f", l.x / 100.0, l.y / 100.0);
    EXPECT_EQ(f.w.Panel1->text().toStdString(), atteso);
    // A click on the read-out makes the coordinates follow the cursor while
    // it is over the extent.
    QMouseEvent clic(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(f.w.Panel1, &clic);
    EXPECT_EQ(f.w.CoordinateCursore, 1);
    f.Muovi({30, 20});
    EXPECT_TRUE(f.w.LbCoord->isVisibleTo(&f.w));
    EXPECT_TRUE(f.w.LbCoord->text().startsWith(QStringLiteral("X= ")));
    f.Muovi({-3, 20});
    EXPECT_FALSE(f.w.LbCoord->isVisibleTo(&f.w));
}

TEST(InputGrafico, QueryModeDescribesTheObjectUnderTheCursorAfterEdits) {
    AssicuraApplicazione();
    NuovoProgetto();
    RisponditoreScritto dialoghi;
    Finestra f;
    f.Livello(LIVELLO_STRATI);
    f.Linea({{0, 20}, {30, 20}, {60, 40}, {100, 40}});
    f.w.ImpostaStrumento(STRUMENTO_NESSUNO);
    f.Tasto(Qt::Key_I, Qt::ShiftModifier);
    ASSERT_EQ(f.w.ModoInterroga, 1);
    ASSERT_NE(frmOggetto, nullptr);
    auto muovi = [&](PuntoR p) {
        const QPointF d = f.Pixel(p);
        QMouseEvent e(QEvent::MouseMove, d, d, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&f.w, &e);
    };
    muovi({60.2, 40.1});
    EXPECT_EQ(frmOggetto->GroupBox1->title(), QStringLiteral(" Punto superficie "));
    EXPECT_EQ(frmOggetto->Label[1]->text(), QStringLiteral("Posizione  : x =60.00;  y=40.00  m"));
    // The filter keeps the search to the layer current when it is set.
    f.w.btCarichi->click();
    f.Tasto(Qt::Key_I, Qt::ShiftModifier);
    ASSERT_NE(frmOggetto, nullptr);
    frmOggetto->btFiltro->click();
    EXPECT_EQ(f.w.FiltroOggetti, LIVELLO_CARICHI);
    f.w.OggettoCorrente = PuntoAggancio();
    muovi({60.2, 40.1});
    EXPECT_EQ(f.w.OggettoCorrente.Tipo, -1);
    frmOggetto->btFiltro->click();
    EXPECT_EQ(f.w.FiltroOggetti, -1);
    // A water table set while the mode stays on (as the water-line table
    // does, without telling the window) is found at once.
    cPolilinea falda;
    falda.Aggiungi(PuntoR(0, 14));
    falda.Aggiungi(PuntoR(100, 30));
    ASSERT_TRUE(Pendio.ImpostaFalda(FALDA_FREATICA, falda));
    muovi({50, 22});
    EXPECT_EQ(frmOggetto->GroupBox1->title(), QStringLiteral(" Lato falda "));
    // The surface undone: its vertices are no longer offered.
    f.Tasto(Qt::Key_Backspace, Qt::AltModifier);
    ASSERT_EQ(Pendio.NumeroSuperfici, 0);
    muovi({60.2, 40.1});
    EXPECT_NE(f.w.OggettoCorrente.Tipo, OGGETTO_VERTICE);
    // Closing the window by its close box ends the mode.
    frmOggetto->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmOggetto, nullptr);
    EXPECT_EQ(f.w.ModoInterroga, 0);
    EXPECT_FALSE(f.w.btInterroga->isChecked());
    LiberaEventi();
}

TEST(InputGrafico, DxfExportOpensCleanlyInEzdxf) {
    AssicuraApplicazione();
    ProgettoEsempio esempio;
    OpzioniDisegno.AttivaQuotature = 0;
    TfrmInputGrafico w;
    w.resize(1280, 800);
    w.ZoomtClick();
    w.Immagine().save(QStringLiteral("inputgrafico_esempio.png"));
    CartellaTemporanea cartella("inputgrafico");
    const std::filesystem::path dxf = cartella.Percorso() / "sezione.dxf";
    ASSERT_EQ(w.EsportaDxf(dxf.string()), 1);
    ASSERT_GT(std::filesystem::file_size(dxf), 1000u);
    RICHIEDI_LETTORE(ProvaEzdxf(), DescrizioneEzdxf());
    const std::filesystem::path uscita = cartella.Percorso() / "uscita.txt";
    const std::string comando = "/usr/bin/python3 -c \"import sys, ezdxf; d = ezdxf.readfile(sys.argv[1]); "
                                "a = d.audit(); print(len(d.modelspace()), len(a.errors))\" '" +
                                dxf.string() + "' > '" + uscita.string() + "' 2>&1";
    ASSERT_EQ(std::system(comando.c_str()), 0);
    std::ifstream f(uscita);
    int entita = 0, errori = -1;
    f >> entita >> errori;
    EXPECT_GT(entita, 10);
    EXPECT_EQ(errori, 0);
}

TEST(InputGrafico, MirrorAboutTheMiddleAndDeleteAllAreUndone) {
    AssicuraApplicazione();
    LiberaEventi();
    ProgettoEsempio esempio;
    TfrmInputGrafico w;
    const std::vector<uint8_t> prima = ByteModello();
    const int superfici = SuperficiRottura.NumeroPolilinee;
    ASSERT_GT(superfici, 0);
    RegistroMessaggi registro;
    registro.Rispondi(mrNo);
    w.Specchia1Click();
    EXPECT_EQ(ByteModello(), prima);
    registro.Rispondi(mrYes);
    w.Specchia1Click();
    // The extent runs 0 to 100: the slope toe at x = 30 goes to x = 70.
    EXPECT_GE(Pendio.Punti.Trova(PuntoR(70, 20), 1e-9, 0), 0);
    EXPECT_EQ(Pendio.Carichi[0].XInizio, 10);
    EXPECT_EQ(LavoroModificato, 1);
    registro.Rispondi(mrYes);
    w.Cancellatutto1Click();
    EXPECT_EQ(Pendio.NumeroSuperfici, 0);
    EXPECT_EQ(SuperficiRottura.NumeroPolilinee, 0);
    w.Annulla1Click();
    // The failure surfaces deleted with everything come back with it.
    EXPECT_EQ(SuperficiRottura.NumeroPolilinee, superfici);
    w.Annulla1Click();
    EXPECT_EQ(ByteModello(), prima);
    LiberaEventi();
}

TEST(InputGrafico, CancelledInterventionsLeaveTheModelAsItWas) {
    AssicuraApplicazione();
    LiberaEventi();
    ProgettoEsempio esempio;
    OpzioniDisegno.AttivaQuotature = 0;
    Finestra f;
    f.Livello(LIVELLO_INTERVENTI);
    const std::vector<uint8_t> prima = ByteModello();
    RisponditoreScritto r;  // every dialog cancelled
    f.Clic({0, 20});        // the first vertex of the profile
    f.Clic({45, 30});
    EXPECT_EQ(r.Richieste().size(), 2u);  // the kind chooser, each time
    EXPECT_EQ(ByteModello(), prima);
    EXPECT_EQ(AnnullaDisponibile, 0);
    LiberaEventi();
}

TEST(InputGrafico, ZoomRectangleWithTheMouseIsOneShot) {
    AssicuraApplicazione();
    NuovoProgetto();
    Finestra f;
    f.w.ZoomfClick();
    auto evento = [&](QEvent::Type t, QPointF d, Qt::MouseButton b, Qt::MouseButtons bb) {
        QMouseEvent e(t, d, d, b, bb, Qt::NoModifier);
        QCoreApplication::sendEvent(&f.w, &e);
    };
    // Drawn from lower right to upper left, over (60, 10)-(20, 40).
    evento(QEvent::MouseButtonPress, f.Pixel({60, 10}), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(f.w.Vista.BandaAttiva, 1);
    evento(QEvent::MouseMove, f.Pixel({40, 20}), Qt::NoButton, Qt::LeftButton);
    f.w.grab();  // paints the band
    evento(QEvent::MouseButtonRelease, f.Pixel({20, 40}), Qt::LeftButton, Qt::NoButton);
    const FinestraZoom& z = f.w.Vista;
    EXPECT_EQ(z.BandaAttiva, 0);
    EXPECT_EQ(f.w.ModoZoomFinestra, 0);
    EXPECT_EQ(z.BoxMinX, 2000);
    EXPECT_EQ(z.BoxMinY, 1000);
    EXPECT_EQ(z.BoxMaxX, 6000);
    EXPECT_EQ(z.BoxMaxY, 4000);
    EXPECT_EQ(z.EstensioneX, 4000);
    EXPECT_EQ(z.EstensioneY, 3000);
}

TEST(InputGrafico, DistanceBetweenTwoPickedPoints) {
    AssicuraApplicazione();
    NuovoProgetto();
    OpzioniGriglia.SNAPO = 0;
    OpzioniGriglia.SNAP = 0;
    Finestra f;
    f.w.Distanza1Click();
    f.Clic({10, 10});
    f.Clic({7, 14});
    ASSERT_NE(frmDistanza, nullptr);
    EXPECT_EQ(frmDistanza->Label3->text(), QStringLiteral("D = 5.00"));
    EXPECT_EQ(frmDistanza->Label1->text(), QStringLiteral("Dx = 3.00"));
    EXPECT_EQ(frmDistanza->Label2->text(), QStringLiteral("Dy = 4.00"));
    EXPECT_EQ(f.w.ModoDistanza, 0);
}

namespace {

// Every tool button of the window, pressed in its layer, sets its tool (and
// the drawing phase and one undo snapshot where it starts a drawing);
// released, no tool. Pressing a tool brings the previous one up.
struct CasoStrumento {
    int livello;
    QToolButton* TfrmInputGrafico::*pulsante;
    int strumento;
    int fase;
    int istantanee;
};

}  // namespace

TEST(InputGrafico, ToolButtonsSetTheirToolPhaseAndSnapshot) {
    AssicuraApplicazione();
    LiberaEventi();
    ProgettoEsempio esempio;
    Finestra f;
    const CasoStrumento casi[] = {
        {LIVELLO_STRATI, &TfrmInputGrafico::btIns, STRUMENTO_INSERISCI, 8, 1},
        {LIVELLO_FALDA, &TfrmInputGrafico::btIns, STRUMENTO_INSERISCI, 9, 1},
        {LIVELLO_PIEZOMETRICA, &TfrmInputGrafico::btIns, STRUMENTO_INSERISCI, 10, 1},
        {LIVELLO_INTERVENTI, &TfrmInputGrafico::btIns, STRUMENTO_INSERISCI, 0, 0},
        {LIVELLO_CARICHI, &TfrmInputGrafico::btIns, STRUMENTO_INSERISCI, 0, 0},
        {LIVELLO_STRATI, &TfrmInputGrafico::btSelez, STRUMENTO_SELEZIONA, 0, 0},
        {LIVELLO_STRATI, &TfrmInputGrafico::btMove, STRUMENTO_SPOSTA, 0, 0},
        {LIVELLO_CARICHI, &TfrmInputGrafico::btDel, STRUMENTO_CANCELLA, 0, 0},
        {LIVELLO_FALDA, &TfrmInputGrafico::btDelPunto, STRUMENTO_CANCELLA_PUNTO, 0, 0},
        {LIVELLO_STRATI, &TfrmInputGrafico::btSpezza, STRUMENTO_SPEZZA, 0, 0},
        {LIVELLO_STRATI, &TfrmInputGrafico::btAssegna, STRUMENTO_ASSEGNA, 0, 0},
        {LIVELLO_INTERVENTI, &TfrmInputGrafico::btMod, STRUMENTO_MODIFICA, 0, 0},
        {LIVELLO_SUPERFICI, &TfrmInputGrafico::btNuovaSup, STRUMENTO_INSERISCI, 0, 0},
        {LIVELLO_SUPERFICI, &TfrmInputGrafico::btSpostaSR, STRUMENTO_SPOSTA, 0, 0},
        {LIVELLO_SUPERFICI, &TfrmInputGrafico::btDelSuperf, STRUMENTO_CANCELLA, 0, 0},
        {LIVELLO_SUPERFICI, &TfrmInputGrafico::btSpezzaGen, STRUMENTO_SPEZZA, 0, 0},
        {LIVELLO_SUPERFICI, &TfrmInputGrafico::btDelP, STRUMENTO_CANCELLA_PUNTO, 0, 0},
        {LIVELLO_SUPERFICI, &TfrmInputGrafico::btMod2, STRUMENTO_MODIFICA, 0, 0},
        {LIVELLO_MAGLIA, &TfrmInputGrafico::btSpostaSR, STRUMENTO_SPOSTA, 0, 0},
        {LIVELLO_MAGLIA, &TfrmInputGrafico::btModMaglia, STRUMENTO_SPEZZA, 0, 0},
    };
    const std::vector<uint8_t> prima = ByteModello();
    for (const CasoStrumento& c : casi) {
        f.w.ImpostaLivello(c.livello);
        QToolButton* b = f.w.*c.pulsante;
        SCOPED_TRACE(b->objectName().toStdString() + " in layer " + std::to_string(c.livello));
        ASSERT_TRUE(b->isVisible() || !f.w.isVisible());
        ASSERT_TRUE(b->isEnabled());
        const int livelli = IndiceEvento;
        b->click();
        EXPECT_TRUE(b->isChecked());
        EXPECT_EQ(f.w.Strumento, c.strumento);
        EXPECT_EQ(FaseGrafica, c.fase);
        EXPECT_EQ((IndiceEvento - livelli + LivelliUndo) % LivelliUndo, c.istantanee);
        b->click();  // released: no tool, no drawing, the model as it was
        EXPECT_EQ(f.w.Strumento, STRUMENTO_NESSUNO);
        EXPECT_EQ(FaseGrafica, 0);
        EXPECT_EQ(ByteModello(), prima);
    }
    // One tool at a time: the insert tool comes up when another is pressed.
    f.w.ImpostaLivello(LIVELLO_STRATI);
    f.w.btIns->click();
    f.w.btMove->click();
    EXPECT_FALSE(f.w.btIns->isChecked());
    EXPECT_EQ(FaseGrafica, 0);
    EXPECT_EQ(f.w.Strumento, STRUMENTO_SPOSTA);
    // A layer change releases every tool.
    f.w.btFalda->click();
    EXPECT_FALSE(f.w.btMove->isChecked());
    EXPECT_EQ(f.w.Strumento, STRUMENTO_NESSUNO);
    EXPECT_EQ(f.w.PnFase->text(), QStringLiteral("Falda"));
    // The generate tool of the centre grid; the pick-a-point mode.
    f.w.btMaglia->click();
    f.w.btGenera->click();
    EXPECT_EQ(f.w.Strumento, STRUMENTO_GENERA);
    f.w.btGenera->click();
    f.w.btStrati->click();
    f.w.AvviaSceltaPunto(nullptr, 2);
    EXPECT_EQ(f.w.Livello, LIVELLO_MAGLIA);
    EXPECT_EQ(f.w.Strumento, STRUMENTO_SCEGLI_PUNTO);
    EXPECT_EQ(f.w.DestinazionePunto, 2);
    // Ending a command clears the results, even when nothing changed.
    ContatoriLavoro.RisultatiPresenti = 1;
    f.w.TerminaComando();
    EXPECT_EQ(ContatoriLavoro.RisultatiPresenti, 0);
    EXPECT_EQ(f.w.Strumento, STRUMENTO_NESSUNO);
    LiberaEventi();
}

TEST(InputGrafico, ButtonsFollowTheModelAndTheLayer) {
    AssicuraApplicazione();
    NuovoProgetto();
    Finestra f;
    // No stratum yet: only the stratigraphy layer, and the tools that need
    // no surface.
    for (QToolButton* b : {f.w.btInterventi, f.w.btCarichi, f.w.btFalda, f.w.btPiezo, f.w.btMaglia, f.w.btGenerica})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (QToolButton* b : {f.w.btStrati, f.w.btIns, f.w.btPunti, f.w.btInterroga, f.w.btGeneraS})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    for (QToolButton* b : {f.w.btSelez, f.w.btMove, f.w.btDel, f.w.btMod, f.w.btDelPunto, f.w.btSpezza, f.w.btAssegna})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // The profile drawn: every layer opens.
    f.Livello(LIVELLO_STRATI);
    f.Linea({{0, 20}, {40, 20}, {60, 40}, {100, 40}});
    ASSERT_EQ(Pendio.NumeroStrati, 1);
    f.w.AggiornaAbilitazione();
    for (QToolButton* b : {f.w.btInterventi, f.w.btCarichi, f.w.btFalda, f.w.btPiezo, f.w.btMaglia, f.w.btGenerica,
                           f.w.btSelez, f.w.btMove, f.w.btAssegna, f.w.btDelPunto})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // A water layer without a line, and the loads layer without loads.
    f.w.btFalda->click();
    for (QToolButton* b : {f.w.btDelPunto, f.w.btSpezza, f.w.btMove, f.w.btDel}) EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(f.w.btGeneraS->isEnabled());
    f.w.btCarichi->click();
    EXPECT_FALSE(f.w.btMove->isEnabled());
    EXPECT_FALSE(f.w.btGeneraS->isEnabled());
    // User failure surfaces: the editing tools need one.
    f.w.btGenerica->click();
    EXPECT_TRUE(f.w.ToolBarR2->isVisibleTo(&f.w));
    EXPECT_FALSE(f.w.ToolBarR->isVisibleTo(&f.w));
    EXPECT_TRUE(f.w.btNuovaSup->isEnabled());
    for (QToolButton* b : {f.w.btDelSuperf, f.w.btSpezzaGen, f.w.btDelP, f.w.btDelSupR, f.w.btMod2, f.w.btGenera})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    SuperficiRottura.Aggiungi(Pendio.Superfici[0].Polilinea);
    f.w.AggiornaAbilitazione();
    EXPECT_TRUE(f.w.btDelSupR->isEnabled());
    f.w.btMaglia->click();
    EXPECT_TRUE(f.w.btGenera->isEnabled());
    EXPECT_TRUE(f.w.btModMaglia->isEnabled());
    EXPECT_FALSE(f.w.btNuovaSup->isEnabled());
    LiberaEventi();
}

TEST(InputGrafico, KeyTable) {
    AssicuraApplicazione();
    LiberaEventi();
    ProgettoEsempio esempio;
    OpzioniDisegno.AttivaQuotature = 0;
    Finestra f;
    RegistroMessaggi registro;
    // Switches.
    const int riempimento = f.w.Riempimento, snap = OpzioniGriglia.SNAP, griglia = OpzioniGriglia.GRID,
              num = OpzioniGriglia.NUM;
    f.Tasto(Qt::Key_F2);
    EXPECT_EQ(f.w.Riempimento, 1 - riempimento);
    EXPECT_EQ(f.w.btFill->isChecked(), f.w.Riempimento == 1);
    f.Tasto(Qt::Key_F3);
    EXPECT_EQ(OpzioniGriglia.SNAP, 1 - snap);
    EXPECT_EQ(OpzioniGriglia.GRID, griglia);
    f.Tasto(Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(OpzioniGriglia.SNAP, snap);
    EXPECT_EQ(OpzioniGriglia.GRID, 1 - griglia);
    f.Tasto(Qt::Key_F4);
    EXPECT_EQ(OpzioniGriglia.NUM, 1 - num);

    // Enter and F5 shift the model up by a metre (Shift: down), each shift
    // one undo level and a modified project; the bottom stays.
    const double y = Pendio.Punti.Punto(4)->y;
    LavoroModificato = 0;
    f.Tasto(Qt::Key_Return);
    EXPECT_DOUBLE_EQ(Pendio.Punti.Punto(4)->y, y + 1);
    EXPECT_DOUBLE_EQ(Pendio.Punti.Punto(0)->y, 0.0);
    EXPECT_EQ(LavoroModificato, 1);
    f.Tasto(Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(Pendio.Punti.Punto(4)->y, y);
    f.Tasto(Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_DOUBLE_EQ(Pendio.Punti.Punto(4)->y, y + 1);
    f.Tasto(Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_DOUBLE_EQ(Pendio.Punti.Punto(4)->y, y);
    EXPECT_EQ(AnnullaDisponibile, 0);
    // A shift that would take the crest out of the extent is refused: the
    // model is byte-identical and the history has no new level.
    const std::vector<uint8_t> prima = ByteModello();
    const double dieci = 10.0;
    f.w.TraslaVerticale(0, &dieci);
    EXPECT_EQ(ByteModello(), prima);
    EXPECT_EQ(AnnullaDisponibile, 0);
    EXPECT_TRUE(registro.Contiene("estensione"));

    // Space cycles the strata here, and the loads in the loads layer.
    f.Tasto(Qt::Key_Space);
    EXPECT_EQ(StratoEvidenziato, 0);
    f.Tasto(Qt::Key_Space);
    f.Tasto(Qt::Key_Space);
    EXPECT_EQ(StratoEvidenziato, 0);
    f.w.btCarichi->click();
    f.Tasto(Qt::Key_Space);
    EXPECT_EQ(f.w.CaricoCorrente, 0);
    f.Tasto(Qt::Key_Space);
    EXPECT_EQ(f.w.CaricoCorrente, 0);  // one load: back to the first

    // Shift+Delete deletes every load; undone.
    f.Tasto(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Pendio.NumeroCarichi, 0);
    EXPECT_EQ(f.w.CaricoCorrente, -1);
    f.Tasto(Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(Pendio.NumeroCarichi, 1);

    // Ctrl+Alt+P deletes the interventions; Delete the selected one.
    f.w.btInterventi->click();
    f.Tasto(Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(Pendio.NumeroInterventi, 0);
    f.Tasto(Qt::Key_Backspace, Qt::AltModifier);
    ASSERT_EQ(Pendio.NumeroInterventi, 1);
    f.w.ImpostaStrumento(STRUMENTO_SELEZIONA);
    f.Clic({45, 30});
    ASSERT_EQ(f.w.InterventoSelezionato, 0);
    registro.Rispondi(IDOK);
    f.Tasto(Qt::Key_Delete);
    EXPECT_EQ(Pendio.NumeroInterventi, 0);
    EXPECT_EQ(f.w.InterventoSelezionato, -1);
    f.Tasto(Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(ByteModello(), prima);

    // Ctrl+Up with the move tool shifts by a hundredth of the height.
    f.w.btStrati->click();
    f.w.btMove->click();
    f.Tasto(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(Pendio.Punti.Punto(4)->y, y + 0.5);
    f.Tasto(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(Pendio.Punti.Punto(4)->y, y);
    // Without it the arrows pan, by a twentieth of the width in each
    // direction.
    f.w.btMove->click();
    f.Tasto(Qt::Key_Down);
    EXPECT_EQ(f.w.Vista.PanY, -525);
    f.Tasto(Qt::Key_Left);
    EXPECT_EQ(f.w.Vista.PanX, -525);

    // Esc drops the last point of the surface being drawn.
    f.Tasto(Qt::Key_Home);
    f.w.btIns->click();
    f.Clic({0, 5});
    f.Clic({50, 5});
    f.Tasto(Qt::Key_Escape);
    EXPECT_EQ(f.w.PolilineaInCorso.NumeroVertici(), 1);
    f.w.btIns->click();

    // Ctrl+F10 opens the history, but not with Shift in the centre-grid layer.
    f.Tasto(Qt::Key_F10, Qt::ControlModifier);
    ASSERT_NE(frmListEventi, nullptr);
    delete frmListEventi;
    f.w.btMaglia->click();
    f.Tasto(Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(frmListEventi, nullptr);
    LiberaEventi();
}

TEST(InputGrafico, PopupMenuItemsFollowTheLayer) {
    AssicuraApplicazione();
    ProgettoEsempio esempio;
    Finestra f;
    f.w.show();
    auto abilitate = [&] {
        f.w.PopupMenu1Popup();
        std::vector<bool> v;
        for (QAction* a : {f.w.Impostasuperficierottura1, f.w.Importa1, f.w.Specchia1, f.w.Visualizzatuttiipunti1,
                           f.w.Visualizzasuperficiedirotturagenerica1, f.w.Annulla1})
            v.push_back(a->isEnabled());
        return v;
    };
    EXPECT_EQ(abilitate(), (std::vector<bool>{true, true, true, true, true, true}));
    f.w.btCarichi->click();
    EXPECT_EQ(abilitate(), (std::vector<bool>{false, false, false, false, true, true}));
    f.w.btMaglia->click();
    EXPECT_EQ(abilitate(), (std::vector<bool>{false, false, false, false, false, true}));
    EXPECT_TRUE(f.w.Visualizzasuperficiedirotturagenerica1->isChecked());
    // A right press with no drawing under way opens the menu.
    f.Clic({50, 20}, Qt::RightButton);
    EXPECT_TRUE(f.w.PopupMenu1->isVisible());
    f.w.PopupMenu1->close();
    // A right press while a surface is drawn ends the surface instead.
    f.w.btStrati->click();
    f.w.btIns->click();
    f.Clic({0, 5});
    f.Clic({50, 6});
    f.Clic({50, 6}, Qt::RightButton);  // the surface reaches across the extent
    EXPECT_FALSE(f.w.PopupMenu1->isVisible());
    EXPECT_EQ(Pendio.NumeroSuperfici, 3);
    LiberaEventi();
}

TEST(InputGrafico, MenuEditsAreOneUndoLevelAndMarkTheProject) {
    AssicuraApplicazione();
    LiberaEventi();
    ProgettoEsempio esempio;
    Finestra f;
    RegistroMessaggi registro;
    // A stratum boundary made a user failure surface; the ground profile
    // is not.
    const int n = SuperficiRottura.NumeroPolilinee;
    f.w.SuperficieSelezionata = 0;
    f.w.Impostasuperficierottura1Click();
    EXPECT_EQ(SuperficiRottura.NumeroPolilinee, n);
    f.w.SuperficieSelezionata = 1;
    LavoroModificato = 0;
    f.w.Impostasuperficierottura1Click();
    EXPECT_EQ(SuperficiRottura.NumeroPolilinee, n + 1);
    EXPECT_EQ(LavoroModificato, 1);
    // All user surfaces deleted after the question; undone in their layer.
    registro.Rispondi(mrNo);
    f.w.btDelSupRClick();
    EXPECT_EQ(SuperficiRottura.NumeroPolilinee, n + 1);
    registro.Rispondi(mrYes);
    f.w.btDelSupRClick();
    EXPECT_TRUE(SuperficiRottura.Vuota());
    f.w.btGenerica->click();
    LavoroModificato = 0;
    f.w.Annulla1Click();
    EXPECT_EQ(SuperficiRottura.NumeroPolilinee, n + 1);
    EXPECT_EQ(LavoroModificato, 1);  // an undo is a change to save
    f.w.Annulla1Click();
    EXPECT_EQ(SuperficiRottura.NumeroPolilinee, n);
    // Undo with nothing to undo changes nothing.
    LavoroModificato = 0;
    f.w.Annulla1Click();
    EXPECT_EQ(LavoroModificato, 0);
    // The strata check tells its result.
    f.w.Checkstrati1Click();
    EXPECT_TRUE(registro.Contiene("Nessun errore sugli strati"));
    LiberaEventi();
}

TEST(InputGrafico, MirrorKeepsTheSearchPointsOnTheirFeaturesForAnyOrigin) {
    AssicuraApplicazione();
    // An extent from x = 20 to x = 120: the mirror line is x = 70.
    ProgettoConProfilo(PuntoR(20, 0), PuntoR(120, 50), {{20, 20}, {50, 20}, {80, 40}, {120, 40}});
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    o.OrigineMaglia = PuntoR(40, 50);
    o.PuntiMagliaX = 5;
    o.PassoMagliaX = 2;
    o.PuntoP = PuntoR(50, 20);    // the toe
    o.PuntoP1 = PuntoR(30, 20);
    o.PuntoP2 = PuntoR(100, 40);
    o.PuntoQ1 = PuntoR(25, 10);
    o.PuntoQ2 = PuntoR(110, 10);
    TfrmInputGrafico w;
    RegistroMessaggi registro;
    registro.Rispondi(mrYes);
    LavoroModificato = 0;
    w.Specchia1Click();
    // The toe moved to x = 90, and P with it.
    EXPECT_GE(Pendio.Punti.Trova(PuntoR(90, 20), 1e-9, 0), 0);
    EXPECT_DOUBLE_EQ(o.PuntoP.x, 90);
    // The grid's right column (x = 48) is now its left one.
    EXPECT_DOUBLE_EQ(o.OrigineMaglia.x, 92);
    // The pairs stay ordered left to right.
    EXPECT_DOUBLE_EQ(o.PuntoP1.x, 40);
    EXPECT_DOUBLE_EQ(o.PuntoP2.x, 110);
    EXPECT_DOUBLE_EQ(o.PuntoQ1.x, 30);
    EXPECT_DOUBLE_EQ(o.PuntoQ2.x, 115);
    EXPECT_EQ(LavoroModificato, 1);
    EXPECT_EQ(AnnullaDisponibile, 1);
    LiberaEventi();
}

TEST(InputGrafico, VerticalShiftKeepsTheBottomOfAnExtentAboveZero) {
    AssicuraApplicazione();
    // An extent whose bottom is at 100 m.
    ProgettoConProfilo(PuntoR(0, 100), PuntoR(100, 150), {{0, 120}, {100, 130}});
    TfrmInputGrafico w;
    const double due = 2.0;
    w.TraslaVerticale(0, &due);
    EXPECT_GE(Pendio.Punti.Trova(PuntoR(0, 122), 1e-9, 0), 0);
    EXPECT_GE(Pendio.Punti.Trova(PuntoR(100, 132), 1e-9, 0), 0);
    // The extent corners at the bottom stay where they are.
    EXPECT_DOUBLE_EQ(Pendio.Punti.Punto(0)->y, 100);
    EXPECT_EQ(LavoroModificato, 1);
    LiberaEventi();
}

TEST(InputGrafico, SurfaceFromTheCoordinateDialog) {
    AssicuraApplicazione();
    LiberaEventi();
    NuovoProgetto();
    Finestra f;
    RegistroMessaggi registro;
    f.w.btIns->click();
    ASSERT_EQ(FaseGrafica, 8);
    // One vertex is not a surface yet: nothing changes, the vertex stays.
    f.w.PolilineaInCorso.Aggiungi(PuntoR(0, 20));
    EXPECT_EQ(f.w.ApplicaNuovaSuperficie(), 0);
    EXPECT_EQ(f.w.PolilineaInCorso.NumeroVertici(), 1);
    EXPECT_EQ(Pendio.NumeroSuperfici, 0);
    f.w.PolilineaInCorso.Aggiungi(PuntoR(100, 30));
    LavoroModificato = 0;
    EXPECT_EQ(f.w.ApplicaNuovaSuperficie(), 1);
    EXPECT_EQ(Pendio.NumeroSuperfici, 1);
    EXPECT_EQ(LavoroModificato, 1);
    EXPECT_EQ(FaseGrafica, 0);
    EXPECT_EQ(f.w.Strumento, STRUMENTO_NESSUNO);
    // Finishing with fewer than two points is refused with a message.
    f.w.btIns->click();
    EXPECT_EQ(f.w.TerminaNuovaSuperficie(), 0);
    EXPECT_TRUE(registro.Contiene("almeno due punti"));
    f.w.btIns->click();
    LiberaEventi();
}

TEST(InputGrafico, LanguageCloseAndReopen) {
    AssicuraApplicazione();
    Lingua = 1;
    {
        TfrmInputGrafico w;
        EXPECT_EQ(w.btPiezo->toolTip(), QStringLiteral("Piezometric line"));
        EXPECT_EQ(w.btPt->text(), QStringLiteral("POINTS"));
        EXPECT_EQ(w.PnFase->text(), QStringLiteral("Stratigraphy"));
    }
    Lingua = 0;
    ProgettoEsempio esempio;
    OpzioniGriglia.SNAP = 0;
    TfrmInputGrafico* w = ApriFinestraInputGrafico(nullptr);
    ASSERT_EQ(frmInputGrafico, w);
    w->btCarichi->click();
    w->btIns->click();
    w->btInterroga->click();
    ASSERT_NE(frmOggetto, nullptr);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmInputGrafico, nullptr);
    EXPECT_EQ(frmOggetto, nullptr);
    EXPECT_EQ(FaseGrafica, 0);
    w = ApriFinestraInputGrafico(nullptr);
    EXPECT_EQ(w->Livello, LIVELLO_STRATI);
    EXPECT_EQ(w->Strumento, STRUMENTO_NESSUNO);
    EXPECT_FALSE(w->btSnap->isChecked());
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(InputGrafico, PicturesOfEveryLayer) {
    AssicuraApplicazione();
    ProgettoEsempio esempio;
    OpzioniDisegno.AttivaQuotature = 0;
    TfrmInputGrafico w;
    w.resize(1280, 800);
    w.show();
    const struct {
        int livello;
        const char* nome;
    } livelli[] = {{LIVELLO_STRATI, "strati"},         {LIVELLO_FALDA, "falda"},
                   {LIVELLO_PIEZOMETRICA, "piezometrica"}, {LIVELLO_INTERVENTI, "interventi"},
                   {LIVELLO_CARICHI, "carichi"},       {LIVELLO_SUPERFICI, "superfici"},
                   {LIVELLO_MAGLIA, "maglia"}};
    for (const auto& l : livelli) {
        w.ImpostaLivello(l.livello);
        const QImage im = w.grab().toImage();
        ASSERT_EQ(im.size(), QSize(1280, 800));
        im.save(QStringLiteral("inputgrafico_livello_%1.png").arg(QString::fromLatin1(l.nome)));
        // Nothing of the drawing runs under the bars: the right bar's
        // background is uniform between its buttons and its edge.
        EXPECT_EQ(im.pixelColor(1279, 700), im.pixelColor(1275, 700)) << l.nome;
    }
    // The grid as dots and the points hidden.
    w.GrigliaAPunti = 1;
    w.btPt->click();
    EXPECT_EQ(w.MostraPunti, 0);
    w.ImpostaLivello(LIVELLO_STRATI);
    w.grab().save(QStringLiteral("inputgrafico_puntigriglia.png"));
}

TEST(InputGrafico, DragInTheFailureSurfaceLayerMovesTheVertex) {
    AssicuraApplicazione();
    ProgettoEsempio esempio;
    Finestra f;
    f.w.btGenerica->click();
    f.w.ImpostaStrumento(STRUMENTO_SPOSTA);
    // A drag of vertex 1 of the first user surface, (25, 9): it follows the
    // cursor while the button is down.
    f.Premi({25, 9});
    ASSERT_EQ(f.w.StatoTrascinamento, 1);
    ASSERT_EQ(f.w.SuperficieRotturaSelezionata, 0);
    ASSERT_EQ(f.w.IndiceSelezionato, 1);
    f.Muovi({27, 10});
    PuntoR v = SuperficiRottura.Polilinee[0].Vertici()[1];
    EXPECT_NEAR(v.x, 27, 0.1);
    EXPECT_NEAR(v.y, 10, 0.1);
    // Released, it lands on the grid; after that the cursor moves alone.
    f.Rilascia({28.3, 10.2});
    EXPECT_EQ(f.w.StatoTrascinamento, 0);
    v = SuperficiRottura.Polilinee[0].Vertici()[1];
    EXPECT_EQ(v, PuntoR(28, 10));
    f.Muovi({40, 20});
    EXPECT_EQ(SuperficiRottura.Polilinee[0].Vertici()[1], v);
}

namespace {

// Ctrl+Z and Ctrl+Y (the platform's undo and redo keys) undo and redo as
// Alt+Backspace and the pop-up's items do, and the pop-up shows the keys.
TEST(InputGrafico, CtrlZAndCtrlYUndoAndRedo) {
    AssicuraApplicazione();
    LiberaEventi();
    ProgettoEsempio esempio;
    Finestra f;
    f.w.ImpostaLivello(LIVELLO_STRATI);
    f.w.ImpostaStrumento(STRUMENTO_NESSUNO);
    const double y = Pendio.Punti.Punto(4)->y;
    f.Tasto(Qt::Key_Return);  // the model a metre up: one undo level
    ASSERT_DOUBLE_EQ(Pendio.Punti.Punto(4)->y, y + 1);
    f.Tasto(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(Pendio.Punti.Punto(4)->y, y);
    f.Tasto(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(Pendio.Punti.Punto(4)->y, y + 1);
    f.Tasto(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(Pendio.Punti.Punto(4)->y, y);
    f.Tasto(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // the other redo key of the platform
    EXPECT_DOUBLE_EQ(Pendio.Punti.Punto(4)->y, y + 1);
    EXPECT_TRUE(f.w.Annulla1->text().endsWith(QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText)));
    EXPECT_TRUE(f.w.Ripristina1->text().endsWith(QStringLiteral("Ctrl+Y")));
    LiberaEventi();
}

}  // namespace
