// The graphical input window driven with real mouse and key events: the
// model drawn with the mouse, undone, saved and read back; the view
// commands; a picture of each layer.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPixmap>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QWheelEvent>

#include "ApplicazioneProva.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "Pl_messaggi.h"
#include "RegistroMessaggi.h"
#include "U_frminputgrafico.h"
#include "U_frmdistanza.h"
#include "U_frmoggetto.h"
#include "U_listeventi.h"
#include "U_pendio.h"
#include "Ze_files.h"
#include "Ze_stream.h"

namespace {

std::vector<uint8_t> ByteModello() {
    BinWriter w;
    ScriviPendio(Pendio, w);
    return w.Buffer();
}

std::vector<uint8_t> ByteProgetto() {
    BinWriter w;
    EXPECT_EQ(1, ScriviDatiProgetto(w));
    return w.Buffer();
}

// A new project on the extent (0, 0)-(100, 50), drawing scale 100.
void NuovoProgetto() {
    LiberaEventi();
    NuovoLavoro();
    Estensione.Origine = PuntoR(0, 0);
    Estensione.Estremo = PuntoR(100, 50);
    Estensione.Larghezza = 100;
    Estensione.Altezza = 50;
    Pendio.ImpostaEstensione(Estensione.Origine, Estensione.Estremo);
    ScalaDisegno = ScalaPerEstensione(Estensione);
    OpzioniDisegno.AttivaQuotature = 0;
    OpzioniGriglia.PassoGrigliaX = OpzioniGriglia.PassoGrigliaY = 2.0;
    OpzioniGriglia.SNAP = OpzioniGriglia.SNAPO = 1;
}

class Finestra {
public:
    TfrmInputGrafico w;
    // A drawing area 1050 pixels wide: 0.1 pixel per logical unit.
    Finestra() {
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
    // The whole window, tool bars included, into the build folder.
    void Foto(const char* nome) { w.grab().save(QString::fromLatin1(nome)); }
};

}  // namespace

TEST(InputGrafico, ModelDrawnWithTheMouseIsUndoneAndSavedWhole) {
    AssicuraApplicazione();
    NuovoProgetto();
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
    f.Clic({84, 40});
    f.Clic({94, 40});
    ASSERT_EQ(Pendio.NumeroCarichi, 1);
    EXPECT_EQ(Pendio.Carichi[0].Tipo, CARICO_DISTRIBUITO);
    EXPECT_DOUBLE_EQ(Pendio.Carichi[0].XInizio, 84);
    EXPECT_DOUBLE_EQ(Pendio.Carichi[0].XFine, 94);
    stati.push_back(ByteModello());
    f.Foto("inputgrafico_carichi.png");
    f.Livello(LIVELLO_PIEZOMETRICA);
    f.Clic({0, 30});
    f.Clic({40, 32});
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
    EXPECT_EQ(visti, std::vector<std::vector<uint8_t>>(stati.rbegin(), stati.rend()));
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
}

TEST(InputGrafico, QueryModeDescribesTheObjectUnderTheCursorAfterEdits) {
    AssicuraApplicazione();
    NuovoProgetto();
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
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "/usr/bin/python3 has no ezdxf module (Debian package python3-ezdxf)";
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
    w.Annulla1Click();
    w.Annulla1Click();
    EXPECT_EQ(ByteModello(), prima);
    LiberaEventi();
}

TEST(InputGrafico, InterventionHookGetsAValidSideAndARefusalRestoresTheModel) {
    AssicuraApplicazione();
    LiberaEventi();
    ProgettoEsempio esempio;
    OpzioniDisegno.AttivaQuotature = 0;
    Finestra f;
    f.Livello(LIVELLO_INTERVENTI);
    const std::vector<uint8_t> prima = ByteModello();
    std::vector<int> lati;
    InserisciInterventoGrafico = [&](PuntoR, int lato) {
        lati.push_back(lato);
        Pendio.EliminaCarichi();  // a half-done edit, then refused
        return false;
    };
    f.Clic({0, 20});   // the first vertex of the profile
    f.Clic({45, 30});
    InserisciInterventoGrafico = nullptr;
    ASSERT_EQ(lati.size(), 2u);
    EXPECT_EQ(lati[0], 0);
    EXPECT_GE(lati[1], 1);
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
