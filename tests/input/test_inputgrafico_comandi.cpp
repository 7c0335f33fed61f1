// The graphical input window as one: keys, mouse drags, menu items and
// painting reach the commands of every layer through the window's own event
// handlers, on the sample project (two strata, water table, a distributed
// load on the crest from 75 to 90, an anchor at (45, 30), two user failure
// surfaces).
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AiutiInputGrafico.h"
#include "ApplicazioneProva.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "Pl_messaggi.h"
#include "ProgettoEsempio.h"
#include "QtRisponditore.h"
#include "TastiProva.h"
#include "U_frmcaricodistribuito.h"
#include "U_frminputgrafico.h"
#include "U_inputgrafico.h"
#include "U_intervento.h"
#include "U_listeventi.h"
#include "U_pendio.h"
#include "U_sfondo.h"
#include "U_superficirottura.h"
#include "Ze_stream.h"

namespace {

void LiberaSfondo() {
    SfondoMetafile.reset();
    SfondoBitmap.reset();
    SfondoCaricato = SfondoVisibile = SpostaSfondo = 0;
    SpostamentoSfondo = PuntoR(0, 0);
}

class Comandi : public ConApplicazione, public ::testing::Test {
protected:
    ProgettoEsempio esempio;
    CartellaTemporanea cartella{"comandi"};
    std::unique_ptr<TfrmInputGrafico> w;

    void SetUp() override {
        LiberaEventi();
        LiberaSfondo();
        VistaProva(1.0);
        NuovaFinestra();
    }
    // A new window with a free area of 1050 x 550 pixels (0.1 m a pixel).
    void NuovaFinestra() {
        w.reset();
        w = std::make_unique<TfrmInputGrafico>();
        w->resize(1050 + w->width() - w->AreaLibera().width(), 550 + w->height() - w->AreaLibera().height());
        w->ZoomtClick();
        LavoroModificato = 0;
    }
    void TearDown() override {
        w.reset();
        delete frmListEventi;
        LiberaSfondo();
        LiberaEventi();
        TfrmInputGrafico::DialogoFile = nullptr;
    }

    QPointF Pixel(PuntoR p) {
        Mappatura m;
        EXPECT_TRUE(w->ImpostaMappatura(m));
        const TPoint d = m.LogicoADispositivo(p.ConvertiTPoint(ScalaDisegno));
        return QPointF(d.x, d.y);
    }
    void Mouse(QEvent::Type tipo, PuntoR p, Qt::MouseButton b = Qt::LeftButton) {
        const QPointF d = Pixel(p);
        const Qt::MouseButton bottone = tipo == QEvent::MouseMove ? Qt::NoButton : b;
        const Qt::MouseButtons premuti = tipo == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(b);
        QMouseEvent e(tipo, d, d, bottone, premuti, Qt::NoModifier);
        QCoreApplication::sendEvent(w.get(), &e);
    }
    void Clic(PuntoR p, Qt::MouseButton b = Qt::LeftButton) {
        Mouse(QEvent::MouseButtonPress, p, b);
        Mouse(QEvent::MouseButtonRelease, p, b);
    }
    void Trascina(PuntoR da, PuntoR a) {
        Mouse(QEvent::MouseButtonPress, da);
        Mouse(QEvent::MouseMove, (da + a) / 2);
        Mouse(QEvent::MouseMove, a);
        Mouse(QEvent::MouseButtonRelease, a);
    }
    void Tasto(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QCoreApplication::sendEvent(w.get(), &e);
    }
    void Strumento(int livello, int strumento) {
        w->ImpostaLivello(livello);
        w->ImpostaStrumento(strumento);
    }
    // A green picture of the extent's proportions loaded as the background.
    void CaricaSfondo() {
        QImage im(100, 50, QImage::Format_RGB32);
        im.fill(qRgb(0, 255, 0));
        const std::string nome = (cartella / "fondo.bmp").string();
        ASSERT_TRUE(im.save(QString::fromStdString(nome), "BMP"));
        ASSERT_EQ(w->ImportaFile(nome), 1);
    }
};

}  // namespace

// Each key of the table on the state it needs: what it must reach.
TEST_F(Comandi, KeysReachTheCommandsOfTheirLayer) {
    const double y4 = Pendio.Punti.Punto(4)->y;
    int dialoghi = 0;
    TfrmInputGrafico::DialogoFile = [&](int esporta) {
        dialoghi += esporta ? 100 : 1;
        return std::string();
    };
    auto caricoEvidenziato = [&](RisponditoreScritto&) {
        Strumento(LIVELLO_CARICHI, STRUMENTO_SELEZIONA);
        Tasto(Qt::Key_Space);
        ASSERT_EQ(w->CaricoCorrente, 0);
    };
    auto spostaEAnnulla = [&](RisponditoreScritto&) {
        Tasto(Qt::Key_F5);
        Tasto(Qt::Key_Backspace, Qt::AltModifier);
        ASSERT_DOUBLE_EQ(Pendio.Punti.Punto(4)->y, y4);
    };
    auto rifatto = [&](RisponditoreScritto&) {
        EXPECT_DOUBLE_EQ(Pendio.Punti.Punto(4)->y, y4 + 1);
        EXPECT_EQ(AnnullaDisponibile, 1);
    };
    struct Caso {
        const char* nome;
        std::function<void(RisponditoreScritto&)> prepara;
        int tasto;
        Qt::KeyboardModifiers modificatori;
        std::function<void(RisponditoreScritto&)> verifica;
    };
    const std::vector<uint8_t> iniziale = ByteModello();
    const cPendio modello(Pendio);
    const cSuperficiRottura superfici(SuperficiRottura);
    const Caso casi[] = {
        {"Ctrl+Y redoes the undone shift", spostaEAnnulla, Qt::Key_Y, Qt::ControlModifier, rifatto},
        {"Alt+Shift+Backspace redoes too", spostaEAnnulla, Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier,
         rifatto},
        {"Backspace drops the last vertex of the failure surface being drawn",
         [&](RisponditoreScritto&) {
             Strumento(LIVELLO_SUPERFICI, STRUMENTO_INSERISCI);
             Clic({20, 24});
             Clic({30, 12});
             ASSERT_EQ(w->SuperficieGenericaInCorso.NumeroVertici(), 2);
         },
         Qt::Key_Backspace, Qt::NoModifier,
         [&](RisponditoreScritto&) { EXPECT_EQ(w->SuperficieGenericaInCorso.NumeroVertici(), 1); }},
        {"Enter edits the highlighted load: accepted unchanged, no undo level",
         [&](RisponditoreScritto& r) {
             caricoEvidenziato(r);
             r.Rispondi(1);
         },
         Qt::Key_Return, Qt::NoModifier,
         [&](RisponditoreScritto& r) {
             EXPECT_EQ(r.Richieste().size(), 1u);
             EXPECT_EQ(ByteModello(), iniziale);
             EXPECT_EQ(LivelliOccupati(), 0);
         }},
        {"Enter edits the highlighted load: changed, exactly one undo level",
         [&](RisponditoreScritto& r) {
             caricoEvidenziato(r);
             r.Rispondi([](RichiestaModale& q) {
                 auto* d = static_cast<TfrmCaricoDistribuito*>(q.dialogo);
                 DigitaNelCampo(*d->EditQyi, QStringLiteral("3000"));
                 d->btAccetta->click();
                 return 0;
             });
         },
         Qt::Key_Return, Qt::NoModifier,
         [&](RisponditoreScritto&) {
             EXPECT_EQ(Pendio.Carichi[0].QyInizio, 3000.0);
             EXPECT_EQ(LivelliOccupati(), 1);
             EXPECT_EQ(ListaEventi[static_cast<size_t>(IndiceEvento)].Codice, EVENTO_MODIFICA_CARICO);
         }},
        {"Delete asks before deleting the highlighted load: No keeps it, with no further message",
         [&](RisponditoreScritto& r) {
             caricoEvidenziato(r);
             r.Rispondi(IDNO);
         },
         Qt::Key_Delete, Qt::NoModifier,
         [&](RisponditoreScritto& r) {
             EXPECT_EQ(r.Richieste().size(), 1u);
             EXPECT_EQ(ByteModello(), iniziale);
             EXPECT_EQ(LivelliOccupati(), 0);
         }},
        {"Delete asks before deleting the highlighted load: Yes deletes it as one undo level",
         [&](RisponditoreScritto& r) {
             caricoEvidenziato(r);
             r.Rispondi(IDYES);
         },
         Qt::Key_Delete, Qt::NoModifier,
         [&](RisponditoreScritto&) {
             EXPECT_EQ(Pendio.NumeroCarichi, 0);
             EXPECT_EQ(LivelliOccupati(), 1);
         }},
        {"Delete removes the background picture while it is moved, after the question",
         [&](RisponditoreScritto& r) {
             CaricaSfondo();
             w->btSpostaMF->click();
             Strumento(LIVELLO_INTERVENTI, STRUMENTO_SELEZIONA);
             r.Rispondi(IDOK);
         },
         Qt::Key_Delete, Qt::NoModifier,
         [&](RisponditoreScritto&) {
             EXPECT_EQ(SfondoCaricato, 0);
             EXPECT_FALSE(w->btSpostaMF->isChecked());
             EXPECT_EQ(Pendio.NumeroInterventi, 1);  // the picture went, not the anchor
         }},
        {"Ctrl+Insert copies the window's picture", [](RisponditoreScritto&) { QGuiApplication::clipboard()->clear(); },
         Qt::Key_Insert, Qt::ControlModifier,
         [&](RisponditoreScritto&) {
             EXPECT_EQ(QGuiApplication::clipboard()->image().size(), w->AreaLibera().size());
         }},
        {"Ctrl+I opens the import in the stratigraphy layer", [&](RisponditoreScritto&) { dialoghi = 0; }, Qt::Key_I,
         Qt::ControlModifier, [&](RisponditoreScritto&) { EXPECT_EQ(dialoghi, 1); }},
        {"Ctrl+I does not import in another layer",
         [&](RisponditoreScritto&) {
             dialoghi = 0;
             w->ImpostaLivello(LIVELLO_CARICHI);
         },
         Qt::Key_I, Qt::ControlModifier, [&](RisponditoreScritto&) { EXPECT_EQ(dialoghi, 0); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Pendio = modello;
        SuperficiRottura = superfici;
        LiberaEventi();
        LiberaSfondo();
        NuovaFinestra();
        RisponditoreScritto r;
        c.prepara(r);
        Tasto(c.tasto, c.modificatori);
        c.verifica(r);
    }
}

// A drag with the move tool in each layer reaches that layer's commands
// through the press, move and release handlers, and ends as one committed
// edit (the background picture, which is no part of the model, only moves).
TEST_F(Comandi, DragsReachTheCommandsOfEachLayer) {
    struct Caso {
        const char* nome;
        int livello;
        PuntoR da, a;
        std::function<void()> verifica;
    };
    const cPendio modello(Pendio);
    const cSuperficiRottura superfici(SuperficiRottura);
    const RecordOpzioniAnalisi opzioni = OpzioniAnalisi;
    const Caso casi[] = {
        {"the anchor along the slope face", LIVELLO_INTERVENTI, {45, 30}, {51, 34},
         [] {
             EXPECT_EQ(Pendio.Interventi[0]->Posizione, PuntoR(51, 34));
             EXPECT_EQ(LivelliOccupati(), 1);
         }},
        {"the load along the crest, from its start to the release", LIVELLO_CARICHI, {82.5, 42}, {72, 42},
         [] {
             EXPECT_EQ(Pendio.Carichi[0].XInizio, 72.0);
             EXPECT_EQ(Pendio.Carichi[0].XFine, 87.0);
             EXPECT_EQ(LivelliOccupati(), 1);
         }},
        {"a vertex of a user failure surface", LIVELLO_SUPERFICI, {25, 9}, {27, 10},
         [] {
             EXPECT_EQ(SuperficiRottura.Superficie(0).Vertice(1), PuntoR(27, 10));
             EXPECT_EQ(static_cast<int>(std::count_if(ListaEventiSuperfici.begin(), ListaEventiSuperfici.end(),
                                                      [](const Evento& e) { return e.Usato; })),
                       1);
         }},
        {"the grid of centres", LIVELLO_MAGLIA, {44, 54}, {46, 51},
         [] {
             EXPECT_EQ(OpzioniAnalisi.OrigineMaglia, PuntoR(42, 47));
             EXPECT_EQ(LivelliOccupati(), 0);  // the settings take no snapshot
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Pendio = modello;
        SuperficiRottura = superfici;
        OpzioniAnalisi = opzioni;
        LiberaEventi();
        LiberaEventiSuperfici();
        if (c.livello == LIVELLO_MAGLIA) {
            OpzioniAnalisi.CerchiMagliaRaggio = 1;
            OpzioniAnalisi.OrigineMaglia = PuntoR(40, 50);
            OpzioniAnalisi.PassoMagliaX = OpzioniAnalisi.PassoMagliaY = 2.0;
            OpzioniAnalisi.PuntiMagliaX = OpzioniAnalisi.PuntiMagliaY = 5;
        }
        NuovaFinestra();
        Strumento(c.livello, STRUMENTO_SPOSTA);
        Trascina(c.da, c.a);
        EXPECT_EQ(w->StatoTrascinamento, 0);
        EXPECT_EQ(LavoroModificato, 1);
        c.verifica();
    }

    // A drag given up halfway by a layer change leaves the model as it was
    // at the press, with no undo level; the release then does nothing.
    Pendio = modello;
    LiberaEventi();
    NuovaFinestra();
    Strumento(LIVELLO_INTERVENTI, STRUMENTO_SPOSTA);
    const std::vector<uint8_t> allaPressione = ByteModello();
    Mouse(QEvent::MouseButtonPress, {45, 30});
    Mouse(QEvent::MouseMove, {51, 34});
    ASSERT_NE(ByteModello(), allaPressione);
    w->btCarichi->click();
    EXPECT_EQ(w->StatoTrascinamento, 0);
    Mouse(QEvent::MouseButtonRelease, {51, 34});
    EXPECT_EQ(ByteModello(), allaPressione);
    EXPECT_EQ(LivelliOccupati(), 0);
    EXPECT_EQ(LavoroModificato, 0);

    // With the picture's move switch on, a drag moves the picture and edits
    // nothing, in any layer and with any tool.
    Pendio = modello;
    NuovaFinestra();
    CaricaSfondo();
    w->btSpostaMF->click();
    Strumento(LIVELLO_INTERVENTI, STRUMENTO_SPOSTA);
    const std::vector<uint8_t> prima = ByteModello();
    Trascina({45, 30}, {55, 35});
    EXPECT_EQ(ByteModello(), prima);
    // By the drag, to the pixel (0.1 m), in logical units.
    EXPECT_NEAR(SpostamentoSfondo.x, 10 * ScalaDisegno, 0.1 * ScalaDisegno);
    EXPECT_NEAR(SpostamentoSfondo.y, 5 * ScalaDisegno, 0.1 * ScalaDisegno);
    EXPECT_EQ(LavoroModificato, 0);
}

// The picture is painted behind the model: the filled strata cover it, the
// air above the ground shows it, and the window's own drawing of the
// search layers shows the grid of centres.
TEST_F(Comandi, BackgroundBehindTheModelAndSearchLayersDrawnByTheWindow) {
    CaricaSfondo();
    const QImage im = w->grab().toImage();
    im.save(QStringLiteral("inputgrafico_sfondo_dietro.png"));
    auto colore = [&](PuntoR p) { return im.pixelColor(Pixel(p).toPoint()); };
    EXPECT_EQ(colore({10.5, 40.5}), QColor(0, 255, 0));  // air, off the grid lines: the picture
    EXPECT_EQ(colore({10.5, 15.5}), QColor(255, 255, 0));  // the upper stratum over it
    // The exported picture leaves the background out.
    EXPECT_NE(w->Immagine().pixelColor(Pixel({10.5, 40.5}).toPoint() - w->AreaLibera().topLeft()), QColor(0, 255, 0));

    // A node of the grid of centres is drawn in its layer only.
    LiberaSfondo();
    OpzioniAnalisi.OrigineMaglia = PuntoR(20, 45);
    OpzioniAnalisi.PuntiMagliaX = OpzioniAnalisi.PuntiMagliaY = 1;
    w->ImpostaLivello(LIVELLO_STRATI);
    const QImage strati = w->grab().toImage();
    w->ImpostaLivello(LIVELLO_MAGLIA);
    const QImage maglia = w->grab().toImage();
    maglia.save(QStringLiteral("inputgrafico_comandi_maglia.png"));
    int diversi = 0;
    const QPoint n = Pixel(PuntoR(20, 45)).toPoint();
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            if (maglia.pixelColor(n + QPoint(dx, dy)) != QColor(Qt::white)) ++diversi;
    EXPECT_GT(diversi, 3);
    EXPECT_EQ(strati.size(), maglia.size());
}

// The pop-up items that reach other units, the object window's description
// of an intervention, and the companions closed with the window.
TEST_F(Comandi, MenuItemsObjectWindowAndClosing) {
    int esportazioni = 0;
    TfrmInputGrafico::DialogoFile = [&](int esporta) {
        esportazioni += esporta;
        return std::string();
    };
    w->Esporta1->trigger();
    EXPECT_EQ(esportazioni, 1);

    const double y = Pendio.Punti.Punto(4)->y;
    Tasto(Qt::Key_F5);
    w->Annulla1->trigger();
    EXPECT_DOUBLE_EQ(Pendio.Punti.Punto(4)->y, y);
    w->Ripristina1->trigger();
    EXPECT_DOUBLE_EQ(Pendio.Punti.Punto(4)->y, y + 1);

    w->Visualizzastato1->trigger();
    ASSERT_NE(frmListEventi, nullptr);
    EXPECT_TRUE(frmListEventi->isVisible());

    // The anchor in the object window: its position line.
    CreaElencoOggetti();
    const auto o = std::find_if(ElencoOggetti.begin(), ElencoOggetti.end(),
                                [](const PuntoAggancio& e) { return e.Tipo == OGGETTO_INTERVENTO; });
    ASSERT_NE(o, ElencoOggetti.end());
    const DescrizioneOggetto d = DescriviOggetto(*o);
    EXPECT_EQ(d.Righe[0].rfind("Posizione", 0), 0u) << d.Righe[0];

    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmListEventi, nullptr);
}
