// The failure-surface layer and the centre-grid layer of the graphical
// input: surfaces drawn and edited with the mouse and undone to the byte,
// the grid of centres, the search points and the limit lines dragged, the
// pick mode of the search dialog, the preview circles, the grid and snap
// dialog, and a picture of both layers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "../dialogs/settings/AiutiImpostazioni.h"
#include "AiutiInputGrafico.h"
#include "ApplicazioneProva.h"
#include "Dati.h"
#include "Pl_messaggi.h"
#include "ProgettoEsempio.h"
#include "QtCanvas.h"
#include "Radiog.h"
#include "RegistroMessaggi.h"
#include "U_cerchiorott.h"
#include "U_frmdistanza.h"
#include "U_frmgenerasuprot.h"
#include "U_frmgriglia.h"
#include "U_frmmodificapunto.h"
#include "U_frminputgrafico.h"
#include "U_frmsuprottura.h"
#include "U_generazione.h"
#include "U_listeventi.h"
#include "U_pendio.h"
#include "U_superficirottura.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Zecheck.h"

namespace {

std::vector<uint8_t> ByteSuperfici() {
    BinWriter w;
    ScriviSuperficiRottura(SuperficiRottura, w);
    return w.Buffer();
}

int LivelliSuperfici() {
    return static_cast<int>(std::count_if(ListaEventiSuperfici.begin(), ListaEventiSuperfici.end(),
                                          [](const Evento& e) { return e.Usato == 1; }));
}

// The sample project (extent (0, 0)-(100, 50), two user surfaces) in a
// window whose free area maps 0.1 pixel onto a logical unit.
class SuperficiProva : public ConApplicazione, public ::testing::Test {
protected:
    ProgettoEsempio esempio;
    std::unique_ptr<TfrmInputGrafico> finestra;
    TfrmInputGrafico& w() { return *finestra; }

    void SetUp() override {
        LiberaEventiSuperfici();
        VistaProva(2.0);
        OpzioniGriglia.TolleranzaPunto = 1.0;
        finestra = std::make_unique<TfrmInputGrafico>();
        w().resize(1050 + 36, 550 + 28);
        w().ZoomtClick();
        LavoroModificato = 0;
    }
    void TearDown() override { finestra.reset(); }

    TPoint Logico(PuntoR p) const { return p.ConvertiTPoint(ScalaDisegno); }
    QPointF Pixel(PuntoR p) {
        Mappatura m;
        EXPECT_TRUE(w().ImpostaMappatura(m));
        const TPoint d = m.LogicoADispositivo(Logico(p));
        return QPointF(d.x, d.y);
    }
    // Mouse events at a model point, through the window's handlers.
    void Mouse(QEvent::Type tipo, PuntoR p, Qt::KeyboardModifiers k = Qt::NoModifier,
               Qt::MouseButton b = Qt::LeftButton) {
        const QPointF d = Pixel(p);
        const Qt::MouseButton bottone = tipo == QEvent::MouseMove ? Qt::NoButton : b;
        const Qt::MouseButtons premuti = tipo == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(b);
        QMouseEvent e(tipo, d, d, bottone, premuti, k);
        QCoreApplication::sendEvent(&w(), &e);
    }
    void Premi(PuntoR p, Qt::KeyboardModifiers k = Qt::NoModifier) { Mouse(QEvent::MouseButtonPress, p, k); }
    void Muovi(PuntoR p, Qt::KeyboardModifiers k = Qt::NoModifier) { Mouse(QEvent::MouseMove, p, k); }
    void Rilascia(PuntoR p, Qt::KeyboardModifiers k = Qt::NoModifier) { Mouse(QEvent::MouseButtonRelease, p, k); }
    // A press and release at a model point.
    void Clic(PuntoR p, Qt::KeyboardModifiers k = Qt::NoModifier, Qt::MouseButton b = Qt::LeftButton) {
        Mouse(QEvent::MouseButtonPress, p, k, b);
        Mouse(QEvent::MouseButtonRelease, p, k, b);
    }
    void Strumento(int livello, int strumento) {
        w().ImpostaLivello(livello);
        w().ImpostaStrumento(strumento);
    }
    // A drag in the centre-grid layer: press, one move, release.
    void TrascinaMaglia(PuntoR da, PuntoR a, Qt::KeyboardModifiers k = Qt::NoModifier) {
        Premi(da, k);
        Muovi((da + a) / 2, k);
        Rilascia(a, k);
    }
    // The same through the layer's commands, with a release point that the
    // window has not snapped first.
    void ComandiMaglia(PuntoR da, PuntoR a) {
        w().ComandoMaglia(Qt::LeftButton, Qt::NoModifier, Logico(da));
        w().TrascinaMaglia(Qt::NoModifier, Logico((da + a) / 2));
        w().RilascioMaglia(Qt::NoModifier, Logico(a));
    }
    // The edit was committed: the project is modified and one more undo level
    // of the surface ring holds the list as it was before.
    void VerificaUndo(const std::vector<uint8_t>& prima, int livelli) {
        EXPECT_EQ(LavoroModificato, 1);
        EXPECT_EQ(LivelliSuperfici(), livelli + 1);
        EXPECT_NE(ByteSuperfici(), prima);
        ASSERT_TRUE(AnnullaEventoSuperfici());
        EXPECT_EQ(ByteSuperfici(), prima);
        EXPECT_EQ(LivelliSuperfici(), livelli);
    }
    // The window's picture of the layer, saved in the build folder.
    void Foto(const char* nome) { EXPECT_TRUE(w().Immagine().save(QString::fromLatin1(nome))); }
};

// ---- failure-surface layer ----

TEST_F(SuperficiProva, SurfacesDrawnWithTheMouseAreFittedAndUndone) {
    Strumento(LIVELLO_SUPERFICI, STRUMENTO_INSERISCI);
    const int n = SuperficiRottura.NumeroPolilinee;
    std::vector<uint8_t> prima = ByteSuperfici();
    // Above the ground, down into the soil, and out again: complete.
    for (PuntoR p : {PuntoR(20, 24), PuntoR(30, 12), PuntoR(50, 14)}) Clic(p);
    EXPECT_EQ(SuperficiRottura.NumeroPolilinee, n);
    EXPECT_EQ(w().SuperficieGenericaInCorso.NumeroVertici(), 3);
    Clic(PuntoR(76, 46));
    ASSERT_EQ(SuperficiRottura.NumeroPolilinee, n + 1);
    EXPECT_EQ(w().SuperficieGenericaInCorso.NumeroVertici(), 0);
    EXPECT_EQ(w().Strumento, STRUMENTO_NESSUNO);
    EXPECT_EQ(SuperficiRottura.VerificaForma(0, n), 1);
    VerificaUndo(prima, 0);
    AnnullaEventoSuperfici();

    // A second one, closed with the right button.
    w().ImpostaStrumento(STRUMENTO_INSERISCI);
    prima = ByteSuperfici();
    for (PuntoR p : {PuntoR(10, 26), PuntoR(24, 14), PuntoR(36, 18), PuntoR(44, 28)}) Clic(p);
    EXPECT_EQ(w().SuperficieGenericaInCorso.NumeroVertici(), 4);
    Clic(PuntoR(44, 28), Qt::NoModifier, Qt::RightButton);
    ASSERT_EQ(SuperficiRottura.NumeroPolilinee, n + 1);
    EXPECT_EQ(SuperficiRottura.VerificaForma(0, n), 1);
    VerificaUndo(prima, 0);
}

TEST_F(SuperficiProva, PointsThatCannotExtendTheSurfaceAreRefused) {
    Strumento(LIVELLO_SUPERFICI, STRUMENTO_INSERISCI);
    const std::vector<uint8_t> prima = ByteSuperfici();
    Clic(PuntoR(10, 30));
    Clic(PuntoR(8, 36));   // left of the last vertex: ignored
    EXPECT_EQ(w().SuperficieGenericaInCorso.NumeroVertici(), 1);
    Clic(PuntoR(16, 36));  // outside, and the segment misses the soil: taken back
    EXPECT_EQ(w().SuperficieGenericaInCorso.NumeroVertici(), 1);
    EXPECT_TRUE(w().AnnullaUltimoPuntoSuperficieRottura());  // Backspace
    EXPECT_FALSE(w().AnnullaUltimoPuntoSuperficieRottura());
    Clic(PuntoR(10, 30));
    // Onto a ground-profile vertex (snapped): on the outline counts as
    // outside, and the polyline has crossed it, so the surface is complete.
    Clic(PuntoR(22, 14));
    Clic(PuntoR(30.4, 20.3));
    ASSERT_EQ(SuperficiRottura.NumeroPolilinee, 3);
    EXPECT_DOUBLE_EQ(SuperficiRottura.Superficie(2).UltimoVertice().x, 30.0);
    EXPECT_EQ(LivelliSuperfici(), 1);
    AnnullaEventoSuperfici();
    EXPECT_EQ(ByteSuperfici(), prima);
}

TEST_F(SuperficiProva, VertexMovedWithTheMouseIsCheckedAndUndone) {
    Strumento(LIVELLO_SUPERFICI, STRUMENTO_SPOSTA);
    const std::vector<uint8_t> prima = ByteSuperfici();
    Clic(PuntoR(45, 13));  // 3 m from the vertex (45, 10): nothing grabbed
    EXPECT_EQ(w().StatoTrascinamento, 0);
    EXPECT_EQ(LivelliSuperfici(), 0);

    Premi(PuntoR(44.5, 11));
    ASSERT_EQ(w().StatoTrascinamento, 1);
    EXPECT_EQ(w().SuperficieRotturaSelezionata, 0);
    EXPECT_EQ(w().IndiceSelezionato, 2);
    Muovi(PuntoR(44.3, 8));
    Rilascia(PuntoR(44.2, 6.1));
    EXPECT_EQ(w().StatoTrascinamento, 0);
    EXPECT_EQ(SuperficiRottura.Superficie(0).Vertice(2), PuntoR(44, 6));
    VerificaUndo(prima, 0);

    // Above the ground: refused after the list's warning, the vertex back.
    {
        RegistroMessaggi messaggi;
        Premi(PuntoR(45, 10));
        Rilascia(PuntoR(46, 46));
        EXPECT_GE(messaggi.Numero(), 1u);
    }
    EXPECT_EQ(ByteSuperfici(), prima);
    AnnullaEventoSuperfici();

    // With Ctrl the vertex lands on the nearest model point, unchecked.
    Premi(PuntoR(45, 10));
    Rilascia(PuntoR(49.2, 14.1), Qt::ControlModifier);
    EXPECT_EQ(SuperficiRottura.Superficie(0).Vertice(2), PuntoR(50, 15));
    VerificaUndo(prima, 0);

    // Away from every vertex, the point of the generic search is dragged.
    OpzioniAnalisi.GenericaPassantiP = 1;
    OpzioniAnalisi.GenericaPuntoP = PuntoR(40, 30);
    LavoroModificato = 0;
    Premi(PuntoR(41, 31));
    ASSERT_EQ(w().StatoTrascinamento, 2);
    EXPECT_EQ(w().PuntoTrascinato, &OpzioniAnalisi.GenericaPuntoP);
    Rilascia(PuntoR(43.1, 33.8));
    EXPECT_EQ(OpzioniAnalisi.GenericaPuntoP, PuntoR(44, 34));
    EXPECT_EQ(w().PuntoTrascinato, nullptr);
    EXPECT_EQ(LavoroModificato, 1);
    EXPECT_EQ(ByteSuperfici(), prima);
}

TEST_F(SuperficiProva, VertexEditedInItsDialogIsCheckedAndUndone) {
    Strumento(LIVELLO_SUPERFICI, STRUMENTO_MODIFICA);
    const std::vector<uint8_t> prima = ByteSuperfici();
    // Typed values; the nearest vertex is found at any distance.
    auto scrivi = [](const char* x, const char* y, const char* pulsante) {
        return [=](RichiestaModale& q) {
            auto* d = static_cast<TfrmModificaPunto*>(q.dialogo);
            Digita(d->ZeEdit1, QString::fromLatin1(x));
            Digita(d->ZeEdit2, QString::fromLatin1(y));
            PremiPulsante(q.dialogo, pulsante);
            return 0;
        };
    };
    {
        RisponditoreScritto r;
        r.Rispondi(scrivi("44", "6", "btAnnulla"));
        Clic(PuntoR(45, 2));
    }
    EXPECT_EQ(ByteSuperfici(), prima);
    AnnullaEventoSuperfici();  // the snapshot taken before the dialog
    {
        RisponditoreScritto r;
        r.Rispondi(scrivi("44", "6", "btAccetta"));
        Clic(PuntoR(45, 2));
    }
    EXPECT_EQ(SuperficiRottura.Superficie(0).Vertice(2), PuntoR(44, 6));
    VerificaUndo(prima, 0);
    // Above the ground: the list's warning, then the list as it was.
    RisponditoreScritto r;
    r.Rispondi(scrivi("44", "49", "btAccetta"));
    Clic(PuntoR(45, 2));
    ASSERT_EQ(r.Richieste().size(), 2u);
    EXPECT_EQ(r.Richieste()[1], QStringLiteral("QMessageBox"));
    EXPECT_EQ(ByteSuperfici(), prima);
    EXPECT_EQ(LivelliSuperfici(), 0);
}

TEST_F(SuperficiProva, SplitAndVertexDeletionUndoneToTheByte) {
    const std::vector<uint8_t> prima = ByteSuperfici();
    const int vertici = SuperficiRottura.Superficie(1).NumeroVertici();
    Strumento(LIVELLO_SUPERFICI, STRUMENTO_SPEZZA);
    Clic(PuntoR(60, 24.5));  // near the side (50, 18)-(70, 30) of the second surface
    ASSERT_EQ(SuperficiRottura.Superficie(1).NumeroVertici(), vertici + 1);
    EXPECT_EQ(SuperficiRottura.Superficie(1).Vertice(2), PuntoR(60, 24));
    VerificaUndo(prima, 0);

    Strumento(LIVELLO_SUPERFICI, STRUMENTO_CANCELLA_PUNTO);
    Clic(PuntoR(50.5, 18));
    ASSERT_EQ(SuperficiRottura.Superficie(1).NumeroVertici(), vertici - 1);
    VerificaUndo(prima, 0);
    // The ends stay: no change and no undo level.
    for (PuntoR p : {PuntoR(12, 20), PuntoR(85, 42)}) Clic(p);
    EXPECT_EQ(ByteSuperfici(), prima);
    EXPECT_EQ(LivelliSuperfici(), 0);
}

TEST_F(SuperficiProva, SurfaceDeletedOnlyAfterYes) {
    Strumento(LIVELLO_SUPERFICI, STRUMENTO_CANCELLA);
    const std::vector<uint8_t> prima = ByteSuperfici();
    {
        RegistroMessaggi messaggi;
        messaggi.Rispondi(mrNo);
        Clic(PuntoR(35, 10));
        EXPECT_TRUE(messaggi.Contiene("Eliminare la superficie selezionata ?"));
    }
    EXPECT_EQ(ByteSuperfici(), prima);
    EXPECT_EQ(LivelliSuperfici(), 0);
    EXPECT_EQ(LavoroModificato, 0);
    RegistroMessaggi messaggi;
    messaggi.Rispondi(mrYes);
    Clic(PuntoR(35, 10));
    ASSERT_EQ(SuperficiRottura.NumeroPolilinee, 1);
    VerificaUndo(prima, 0);
}

TEST_F(SuperficiProva, VariantsGeneratedFromThePickedSurface) {
    Strumento(LIVELLO_SUPERFICI, STRUMENTO_GENERA);
    OpzioniAnalisi.RicercaAutomatica = 1;
    const std::vector<uint8_t> prima = ByteSuperfici();
    {
        RisponditoreScritto r;
        r.Rispondi(IDCANCEL);
        Clic(PuntoR(35, 10));
        EXPECT_EQ(r.Richieste().size(), 1u);
    }
    EXPECT_EQ(OpzioniAnalisi.RicercaAutomatica, 1);
    EXPECT_EQ(ByteSuperfici(), prima);
    EXPECT_EQ(LivelliSuperfici(), 0);

    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        auto* d = static_cast<TfrmGeneraSupRot*>(q.dialogo);
        d->CkY->click();
        Digita(d->EdYDa, QStringLiteral("-1"));
        Digita(d->EdYA, QStringLiteral("1"));
        PremiPulsante(q.dialogo, "Button1");
        return 0;
    });
    Clic(PuntoR(35, 10));
    EXPECT_GT(SuperficiRottura.NumeroPolilinee, 2);
    EXPECT_EQ(OpzioniAnalisi.RicercaAutomatica, 0);
    VerificaUndo(prima, 0);
}

// ---- centre-grid layer ----

class MagliaProva : public SuperficiProva {
protected:
    void SetUp() override {
        SuperficiProva::SetUp();
        RecordOpzioniAnalisi& o = OpzioniAnalisi;
        o.CerchiMagliaRaggio = 1;
        o.OrigineMaglia = PuntoR(40, 50);
        o.PassoMagliaX = o.PassoMagliaY = 2.0;
        o.PuntiMagliaX = o.PuntiMagliaY = 5;  // (40, 50)-(48, 58)
        Strumento(LIVELLO_MAGLIA, STRUMENTO_SPOSTA);
    }
};

TEST_F(MagliaProva, GridMovedAndResizedByItsSides) {
    TrascinaMaglia(PuntoR(44, 54), PuntoR(50.3, 51.2));
    EXPECT_EQ(OpzioniAnalisi.OrigineMaglia, PuntoR(46, 48));
    EXPECT_EQ(LavoroModificato, 1);
    EXPECT_EQ(LivelliSuperfici(), 0);  // the settings take no undo snapshot
    EXPECT_EQ(w().StatoTrascinamento, 0);

    struct Caso {
        PuntoR da, a;
        int nx, ny;
    };
    // The grid is (46, 48)-(54, 56) with 5 x 5 nodes.
    const Caso casi[] = {
        {PuntoR(50, 57), PuntoR(50, 61), 5, 7},  // upper side up two steps: two rows more
        {PuntoR(55, 50), PuntoR(53, 50), 4, 7},  // right side left one step: one column less
        {PuntoR(45, 50), PuntoR(52.6, 50), 1, 7},  // left side onto the right one
    };
    w().ImpostaStrumento(STRUMENTO_SPEZZA);
    for (const Caso& c : casi) {
        TrascinaMaglia(c.da, c.a);
        EXPECT_EQ(OpzioniAnalisi.PuntiMagliaX, c.nx) << c.a.x;
        EXPECT_EQ(OpzioniAnalisi.PuntiMagliaY, c.ny) << c.a.y;
        EXPECT_EQ(w().RidimensionaMaglia, 0);
    }
}

TEST_F(MagliaProva, StepsEditedInsideTheGridKeepItsSizeAndAtLeastOneNode) {
    w().ImpostaStrumento(STRUMENTO_SPEZZA);
    struct Caso {
        int n;
        const char* passo;
        int atteso;
    };
    for (const Caso& c : {Caso{5, "4", 2}, Caso{1, "3", 1}}) {
        OpzioniAnalisi.PassoMagliaX = 2.0;
        OpzioniAnalisi.PuntiMagliaX = c.n;
        RisponditoreScritto r;
        r.Rispondi([&](RichiestaModale& q) {
            Digita(static_cast<TfrmPassoMaglia*>(q.dialogo)->EdPassoX, QString::fromLatin1(c.passo));
            PremiPulsante(q.dialogo, "Button1");
            return 0;
        });
        w().ComandoMaglia(Qt::LeftButton, Qt::NoModifier, Logico(PuntoR(40, 51)));
        EXPECT_EQ(OpzioniAnalisi.PuntiMagliaX, c.atteso) << c.passo;
        EXPECT_EQ(w().RidimensionaMaglia, 0);
    }
}

TEST_F(MagliaProva, SearchPointsDraggedInsideTheExtentAndKeptInOrder) {
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    o.CerchiMagliaRaggio = 0;
    o.CerchiPassantiP1P2 = 1;
    o.PuntoP1 = PuntoR(20, 20);
    o.PuntoP2 = PuntoR(80, 42);
    // P2 dragged left of P1: the pair is exchanged.
    TrascinaMaglia(PuntoR(79, 43), PuntoR(11, 30.6));
    EXPECT_EQ(o.PuntoP1, PuntoR(12, 30));
    EXPECT_EQ(o.PuntoP2, PuntoR(20, 20));
    EXPECT_EQ(LavoroModificato, 1);
    EXPECT_EQ(w().PuntoTrascinato, nullptr);
    // Beyond the extent: stops at its side; on the profile when asked.
    w().PuntiPassaggioSulProfilo = 1;
    TrascinaMaglia(PuntoR(20, 21), PuntoR(130, 10));
    EXPECT_EQ(o.PuntoP2, PuntoR(100, 42));
}

TEST_F(MagliaProva, LimitLinesDraggedToWholeMetres) {
    RecordCondizioniEsclusione& c = CondizioniEsclusione;
    c.EscludiXValleMinore = 1;
    c.LimiteXValleMinore = 10;
    c.LimiteXMonteMaggiore = 90;
    c.LimiteYInferiore = 0;
    EXPECT_EQ(w().LimiteEsclusioneCliccato(Logico(PuntoR(88, 30))), 1);  // the nearest line, switch or not
    // Far from the grid and from every point: the nearest limit line.
    ComandiMaglia(PuntoR(10.5, 30), PuntoR(13.2, 30));
    EXPECT_EQ(c.LimiteXValleMinore, 12.0);  // 12.7 m cut to 12 before the grid
    EXPECT_EQ(LavoroModificato, 1);
    // Past the upstream limit: the two exchange.
    ComandiMaglia(PuntoR(12, 30), PuntoR(94.3, 30));
    EXPECT_EQ(c.LimiteXValleMinore, 90.0);
    EXPECT_EQ(c.LimiteXMonteMaggiore, 94.0);
    // With the mouse the window snaps the release onto the 2 m grid first
    // (103.7 to 104): the limit at 90 grabbed at 90.5 goes to 103.5, cut to
    // 103 and snapped to 104, past the other, and the two exchange.
    TrascinaMaglia(PuntoR(90.5, 30), PuntoR(103.7, 30));
    EXPECT_EQ(c.LimiteXValleMinore, 94.0);
    EXPECT_EQ(c.LimiteXMonteMaggiore, 104.0);
    // With every switch off nothing is grabbed.
    c.EscludiXValleMinore = 0;
    EXPECT_EQ(w().LimiteEsclusioneCliccato(Logico(PuntoR(10, 30))), -1);
}

TEST_F(MagliaProva, PickModeFillsThePointsAndReopensTheDialog) {
    struct Caso {
        int destinazione;
        PuntoR* primo;
        PuntoR* secondo;
    };
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    for (const Caso& c : {Caso{1, &o.PuntoP, nullptr}, Caso{2, &o.PuntoP1, &o.PuntoP2}, Caso{4, &o.PuntoQ1, &o.PuntoQ2}}) {
        RisponditoreScritto r;
        r.Rispondi(IDOK);
        LavoroModificato = 0;
        w().AvviaSceltaPunto(nullptr, c.destinazione);
        EXPECT_EQ(w().Strumento, STRUMENTO_SCEGLI_PUNTO);
        w().ComandoMaglia(Qt::LeftButton, Qt::NoModifier, Logico(PuntoR(15.3, 21.7)));
        EXPECT_EQ(*c.primo, PuntoR(15.3, 21.7));  // not snapped
        if (c.secondo) {
            EXPECT_EQ(w().DestinazionePunto, c.destinazione + 1);
            EXPECT_TRUE(r.Richieste().empty());
            w().ComandoMaglia(Qt::LeftButton, Qt::NoModifier, Logico(PuntoR(60.1, 40.2)));
            EXPECT_EQ(*c.secondo, PuntoR(60.1, 40.2));
        }
        EXPECT_EQ(w().DestinazionePunto, -1);
        EXPECT_EQ(w().Strumento, STRUMENTO_NESSUNO);
        // The picked points stay whatever the dialog answers: a change to save.
        EXPECT_EQ(LavoroModificato, 1);
        ASSERT_EQ(r.Richieste().size(), 1u);
        EXPECT_EQ(r.Richieste()[0], QStringLiteral("TfrmSupRottura"));
    }
}

TEST_F(MagliaProva, PreviewCirclesPickedByNodeAndFreedAtRelease) {
    ImpostaRicercaMaglia(PuntoR(40, 50), 4.0, 3, 30.0, 4.0, 3);
    w().Strumento = STRUMENTO_GENERA;  // the tool without its button: nothing generated
    w().ComandoMaglia(Qt::LeftButton, Qt::NoModifier, Logico(PuntoR(44, 54)));
    EXPECT_TRUE(w().CerchiSelezionati.empty());

    w().ImpostaStrumento(STRUMENTO_GENERA);  // the button generates at once
    ASSERT_GT(w().Cerchi.count, 3);
    EXPECT_EQ(w().Strumento, STRUMENTO_GENERA);
    Clic(PuntoR(44.3, 54.2));
    const std::vector<int> scelti = w().CerchiSelezionati;
    ASSERT_GE(scelti.size(), 2u);
    for (int k : scelti) {
        EXPECT_EQ(w().Cerchi.items[k].centro, PuntoR(44, 54));
        EXPECT_EQ(w().Cerchi.items[k].rigaGriglia, 1);
        EXPECT_EQ(w().Cerchi.items[k].colonnaGriglia, 1);
    }
    OpzioniAnalisi.CerchiPassantiP1P2 = 1;
    OpzioniAnalisi.PuntoP1 = PuntoR(20, 20);
    OpzioniAnalisi.PuntoP2 = PuntoR(80, 42);
    CondizioniEsclusione.EscludiYInferiore = 1;
    CondizioniEsclusione.LimiteYInferiore = 4;
    w().ZoomMaglia();  // the view takes in the grid above the extent
    EXPECT_GE(w().Vista.BoxMaxY, static_cast<int>((50 + 3 * 4) * ScalaDisegno));
    Foto("inputgrafico_maglia.png");

    w().btGenera->click();  // released
    EXPECT_EQ(w().Cerchi.count, 0);
    EXPECT_EQ(w().Cerchi.items, nullptr);
    EXPECT_TRUE(w().CerchiSelezionati.empty());
    EXPECT_EQ(w().Strumento, STRUMENTO_NESSUNO);
}

TEST(ListaCerchi, NearestCentreAndTheRestOfItsNode) {
    ListaCerchi l;
    EXPECT_TRUE(l.CerchiPiuVicini(PuntoR(0, 0)).empty());
    struct Record {
        PuntoR centro;
        int riga, colonna;
    };
    // Two nodes of the grid (two radii each) and a circle from no node.
    const Record r[] = {{{10, 10}, 0, 0}, {{12, 10}, 0, 1}, {{10, 10}, 0, 0}, {{12, 10}, 0, 1}, {{11, 5}, -1, -1}};
    l.count = 5;
    l.items = l.Ridimensiona(l.count);
    ASSERT_NE(l.items, nullptr);
    for (int i = 0; i < l.count; ++i) {
        l.items[i].centro = r[i].centro;
        l.items[i].rigaGriglia = r[i].riga;
        l.items[i].colonnaGriglia = r[i].colonna;
    }
    EXPECT_EQ(l.CerchiPiuVicini(PuntoR(10.2, 10)), (std::vector<int>{0, 2}));  // first grid row counts
    EXPECT_EQ(l.CerchiPiuVicini(PuntoR(12.5, 11)), (std::vector<int>{1, 3}));
    EXPECT_EQ(l.CerchiPiuVicini(PuntoR(11, 4)), (std::vector<int>{4}));        // no node: alone
}

TEST(SpecchiaRicerca, SearchSettingsFollowTheMirroredModel) {
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    o.OrigineMaglia = PuntoR(30, 60);
    o.PassoMagliaX = 2.0;
    o.PuntiMagliaX = 6;  // nodes at 30 ... 40
    o.PuntoP = PuntoR(25, 20);
    o.PuntoP1 = PuntoR(20, 20);
    o.PuntoP2 = PuntoR(90, 40);
    o.PuntoQ1 = PuntoR(50, 10);
    o.PuntoQ2 = PuntoR(60, 12);
    // Extent from x = 10 to 110: x -> 120 - x.
    TfrmInputGrafico::SpecchiaParametriRicerca(10, 110);
    EXPECT_EQ(o.OrigineMaglia, PuntoR(80, 60));  // nodes at 80 ... 90
    EXPECT_EQ(o.PuntoP, PuntoR(95, 20));
    EXPECT_EQ(o.PuntoP1, PuntoR(30, 40));
    EXPECT_EQ(o.PuntoP2, PuntoR(100, 20));
    EXPECT_EQ(o.PuntoQ1, PuntoR(60, 12));
    EXPECT_EQ(o.PuntoQ2, PuntoR(70, 10));
}

// ---- the grid and snap dialog ----

TEST_F(SuperficiProva, GridDialogAcceptsStepsRefusesZeroAndCancelChangesNothing) {
    w().ImpostaLivello(LIVELLO_STRATI);
    const RecordOpzioniGriglia prima = OpzioniGriglia;
    {
        RisponditoreScritto r;
        r.Rispondi([](RichiestaModale& q) {
            auto* d = static_cast<TfrmGriglia*>(q.dialogo);
            EXPECT_EQ(frmGriglia, d);
            EXPECT_FALSE(d->ZeCheck4->isEnabled());
            EXPECT_TRUE(d->RadioG1->isEnabled());
            d->ZeCheck1->click();  // grid off: the lines-or-dots group greys at once
            EXPECT_FALSE(d->RadioG1->isEnabled());
            d->ZeCheck2->click();
            Digita(d->ZeEdit1, QStringLiteral("5"));
            d->ZeCheck3->click();
            PremiPulsante(q.dialogo, "Button2");
            return 0;
        });
        w().btgrigliaClick();
        ASSERT_EQ(r.Richieste().size(), 1u);
    }
    EXPECT_EQ(std::memcmp(&OpzioniGriglia, &prima, sizeof prima), 0);
    EXPECT_EQ(w().ZoomOttimale, 1);
    EXPECT_EQ(frmGriglia, nullptr);

    w().ImpostaLivello(LIVELLO_MAGLIA);
    w().PuntiPassaggioSulProfilo = 1;
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        auto* d = static_cast<TfrmGriglia*>(q.dialogo);
        EXPECT_TRUE(d->ZeCheck4->isEnabled());
        EXPECT_TRUE(d->ZeCheck4->isChecked());
        Digita(d->ZeEdit1, QStringLiteral("0"));  // no grid could be drawn or snapped to
        Digita(d->ZeEdit2, QStringLiteral("4"));
        d->RadioG1->ClickVoce(1);
        d->ZeCheck4->click();
        PremiPulsante(q.dialogo, "Button1");
        // The step refused keeps the dialog open until it is mended.
        EXPECT_TRUE(d->isVisible());
        Digita(d->ZeEdit1, QStringLiteral("3"));
        PremiPulsante(q.dialogo, "Button1");
        EXPECT_FALSE(d->isVisible());
        return 0;
    });
    w().btgrigliaClick();
    // The step of 0 was refused by the edit with its range message, once.
    EXPECT_EQ(r.Richieste().size(), 2u);
    EXPECT_EQ(OpzioniGriglia.PassoGrigliaX, 3.0);
    EXPECT_EQ(OpzioniGriglia.PassoGrigliaY, 4.0);
    EXPECT_EQ(w().GrigliaAPunti, 1);
    EXPECT_EQ(w().PuntiPassaggioSulProfilo, 0);
}

TEST_F(SuperficiProva, GridDialogInEnglishOpensGreyedWithTheGridOff) {
    Lingua = 1;
    OpzioniGriglia.GRID = 0;
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        auto* d = static_cast<TfrmGriglia*>(q.dialogo);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Grid and snap"));
        // The English captions keep their display unit as the Italian ones do.
        EXPECT_EQ(d->Label1->text(), QStringLiteral("Step dir. X [m]"));
        EXPECT_EQ(d->Label3->text(), QStringLiteral("Tolerance on the point [m]"));
        EXPECT_EQ(d->Button1->text(), QStringLiteral("Accept"));
        EXPECT_FALSE(d->RadioG1->isEnabled());
        d->grab().save(QStringLiteral("frmgriglia_en.png"));
        return IDOK;
    });
    w().btgrigliaClick();
    Lingua = 0;
}

// ---- the distance window ----

TEST_F(SuperficiProva, DistanceWindowIsReplacedInPlaceAndFreedOnClosing) {
    auto* d = new TfrmDistanza(&w(), PuntoR(0, 0), PuntoR(-3, 4));
    ASSERT_EQ(frmDistanza, d);
    d->MostraDistanza(PuntoR(1, 1), PuntoR(7, -7));
    EXPECT_EQ(d->Label3->text(), QStringLiteral("D = 10.00"));
    EXPECT_EQ(d->Label1->text(), QStringLiteral("Dx = 6.00"));
    EXPECT_EQ(d->Label2->text(), QStringLiteral("Dy = 8.00"));
    d->show();
    d->close();
    EXPECT_EQ(frmDistanza, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- picture of the failure-surface layer ----

TEST_F(SuperficiProva, PictureOfTheFailureSurfaceLayer) {
    Strumento(LIVELLO_SUPERFICI, STRUMENTO_INSERISCI);
    OpzioniAnalisi.RicercaAutomatica = 1;
    OpzioniAnalisi.GenericaPassantiP = 1;
    OpzioniAnalisi.GenericaPuntoP = PuntoR(40, 26.7);
    CondizioniEsclusione.EscludiXValleMinore = CondizioniEsclusione.EscludiXMonteMaggiore = 1;
    CondizioniEsclusione.LimiteXValleMinore = 8;
    CondizioniEsclusione.LimiteXMonteMaggiore = 92;
    for (PuntoR p : {PuntoR(20, 24), PuntoR(30, 12)}) Clic(p);
    w().SuperficieEvidenziata = 1;
    Foto("inputgrafico_superfici.png");

    // What the picture shows, at the model points through the window's
    // mapping (the picture starts at the free area's corner).
    const QImage im = w().Immagine();
    ASSERT_EQ(im.size(), w().AreaLibera().size());
    auto punto = [&](PuntoR p) { return (Pixel(p) - QPointF(w().AreaLibera().topLeft())).toPoint(); };
    auto colore = [&](QPoint q) { return im.pixelColor(q); };
    // The surface being drawn, in red, through the middle of its two vertices.
    const QPoint mezzo = punto(PuntoR(25, 18));
    int rossi = 0;
    for (int d = -1; d <= 1; ++d) rossi += colore(mezzo + QPoint(d, 0)) == QColor(255, 0, 0);
    EXPECT_GE(rossi, 1);
    // The generic search's point P, a light-blue disc.
    EXPECT_EQ(colore(punto(PuntoR(40, 26.7))), QColor(0, 128, 255));
    EXPECT_EQ(colore(punto(PuntoR(40, 26.7)) + QPoint(-2, 2)), QColor(0, 128, 255));
    // The two abscissa limits, olive verticals through the whole height of the
    // section at x 8 and x 92, and nothing olive between them.
    for (double x : {8.0, 92.0}) {
        const int colonna = punto(PuntoR(x, 25)).x();
        int oliva = 0;
        for (int y = punto(PuntoR(x, 50)).y(); y <= punto(PuntoR(x, 0)).y(); ++y)
            oliva += colore(QPoint(colonna, y)) == QColor(128, 128, 0);
        EXPECT_GT(oliva, (punto(PuntoR(x, 0)).y() - punto(PuntoR(x, 50)).y()) * 9 / 10) << x;
    }
    int olivaInMezzo = 0;
    const int riga = punto(PuntoR(50, 45)).y();
    for (int x = punto(PuntoR(10, 45)).x(); x <= punto(PuntoR(90, 45)).x(); ++x)
        olivaInMezzo += colore(QPoint(x, riga)) == QColor(128, 128, 0);
    EXPECT_EQ(olivaInMezzo, 0);
}

}  // namespace
