// The intervention and load commands of the graphical input driven with the
// mouse on the sample project (presses, drags and releases through real mouse
// events), and the descriptions of the interventions in the
// object-information window.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <memory>
#include <vector>

#include "AiutiInputGrafico.h"
#include "ApplicazioneProva.h"
#include "Dati.h"
#include "Pl_messaggi.h"
#include "Pl_notifica.h"
#include "ProgettoEsempio.h"
#include "QtCanvas.h"
#include "QtRisponditore.h"
#include "Radiog.h"
#include "TastiProva.h"
#include "U_descrizioneinterventi.h"
#include "U_frmcaricodistribuito.h"
#include "U_frminputgrafico.h"
#include "U_frmmuro.h"
#include "U_frmtipointervento.h"
#include "U_frmtirante.h"
#include "U_gradone.h"
#include "U_listeventi.h"
#include "U_muro.h"
#include "U_paratia.h"
#include "U_pendio.h"
#include "U_terraarmata.h"
#include "U_tirante.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"

namespace {

// Takes a model point in metres to the integer logical units of the drawing, the first of the two
// conversions a test point goes through; Mouse does the second, from logical units to window
// pixels.
TPoint Logico(PuntoR p) { return p.ConvertiTPoint(ScalaDisegno); }

// The point by which the intervention is picked: the centroid of its
// outline, the position for an anchor or an outline without area.
PuntoR Riferimento(const cIntervento* r) {
    // Filled by Area as a by-product of measuring the outline. The conditions below stop at the
    // first that fails, so g is returned only after Area has run and found an area other than
    // zero; in the other cases the position is used.
    PuntoR g;
    if (r->Tipo != TIPO_TIRANTE && r->Sagoma.NumeroVertici() >= 3 && r->Sagoma.Area(&g) != 0.0) return g;
    return r->Posizione;
}

// First intervention of that kind in model order, or null if there is none. Riferimento
// dereferences what it is given, so a caller that passes the result straight on must know that the
// kind is present.
const cIntervento* DiTipo(int tipo) {
    for (int i = 0; i < Pendio.NumeroInterventi; ++i)
        if (Pendio.Interventi[i]->Tipo == tipo) return Pendio.Interventi[i];
    return nullptr;
}

// Finds the object by its address, not by its contents, and gives -1 if the model does not hold
// it. It is needed because insertion places interventions by abscissa, so an index noted before a
// later insertion may name another one.
int Indice(const cIntervento* r) {
    for (int i = 0; i < Pendio.NumeroInterventi; ++i)
        if (Pendio.Interventi[i] == r) return i;
    return -1;
}

// The sample project (an anchor at (45, 30), a distributed load on the crest
// from 75 to 90) in the window, the grid of 1 m for snapping, and the
// messages 1425 recorded.
class InterventiCarichi : public ConApplicazione, public ::testing::Test {
protected:
    // Declared before the window: the project is in place when the constructor body creates the
    // window, and it is destroyed after it.
    ProgettoEsempio esempio;
    std::unique_ptr<TfrmInputGrafico> w;
    // The first argument of each message, in order of arrival; the second is dropped. Tests check
    // both how many came and which bits they carried.
    std::vector<int> notifiche;
    GestoreNotifica notificaPrecedente;

    // The order matters. The undo list is emptied and the view set before the window exists; the
    // modified flag is cleared after the first zoom, and the recorder goes in last, so nothing the
    // set-up does counts as a change or a message of the test.
    InterventiCarichi() {
        LiberaEventi();
        VistaProva(1.0);
        w = std::make_unique<TfrmInputGrafico>();
        w->resize(1050 + 36, 550 + 28);  // free area 1050 x 550: 10 logical units a pixel
        w->ZoomtClick();
        LavoroModificato = 0;
        notificaPrecedente = ImpostaGestoreNotifica([this](int bits, int) { notifiche.push_back(bits); });
    }
    // The window goes first, while the recorder it might still notify is alive. The recorder
    // captures this, so the previous handler must be back before the fixture's members are
    // destroyed. Emptying the undo levels keeps them out of the next test.
    ~InterventiCarichi() override {
        w.reset();
        ImpostaGestoreNotifica(notificaPrecedente);
        LiberaEventi();
    }

    // The same tool constants serve interventions and loads, so the level decides which objects
    // the tool acts on; it is set before the tool.
    void Strumento(int livello, int strumento) {
        w->ImpostaLivello(livello);
        w->ImpostaStrumento(strumento);
    }
    // A mouse event of the left button at a model point.
    void Mouse(QEvent::Type tipo, PuntoR p, Qt::KeyboardModifiers k = Qt::NoModifier) {
        // The mapping is asked for at each event, so the point follows the window's present view.
        // A failed ASSERT leaves only this helper: no event is sent and the test goes on, with the
        // failure recorded.
        Mappatura m;
        ASSERT_TRUE(w->ImpostaMappatura(m));
        const TPoint d = m.LogicoADispositivo(Logico(p));
        const QPointF q(d.x, d.y);
        // Qt's convention for the two button arguments: a move has no button of its own but lists
        // the left one as held, which makes it a drag; a release names the left button but no
        // longer lists it as held.
        const Qt::MouseButton b = tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons premuti = tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        // The event is delivered directly, not queued, so when this returns the window has handled
        // it, including any dialog it opened. The scripted answers must therefore be set up before
        // the press or click that needs them.
        QMouseEvent e(tipo, q, q, b, premuti, k);
        QCoreApplication::sendEvent(w.get(), &e);
    }
    void Premi(PuntoR p) { Mouse(QEvent::MouseButtonPress, p); }
    void Muovi(PuntoR p) { Mouse(QEvent::MouseMove, p); }
    void Rilascia(PuntoR p) { Mouse(QEvent::MouseButtonRelease, p); }
    // Press and release at the same point with the same modifiers. Tests that need the state
    // during a drag use Premi, Muovi and Rilascia one by one.
    void Clic(PuntoR p, Qt::KeyboardModifiers k = Qt::NoModifier) {
        Mouse(QEvent::MouseButtonPress, p, k);
        Mouse(QEvent::MouseButtonRelease, p, k);
    }
    // The window's own picture of the model, highlights included.
    QImage Foto(const char* nome) {
        // The picture is also saved under the given name, relative to the working directory, to be
        // looked at by eye; the checks use the returned image and do not depend on the saving.
        QImage im = w->Immagine();
        im.save(QString::fromLatin1(nome));
        return im;
    }
};

// Counts pure red only: a pixel blended with its neighbour's colour does not match. The tests
// therefore ask for more than 50 pixels when something is highlighted, not an exact number, and
// for exactly 0 when nothing is.
int PixelRossi(const QImage& im) {
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (im.pixelColor(x, y) == QColor(255, 0, 0)) ++n;
    return n;
}

// A wall with one anchor row and one pile row, placed relative to p: for p = (20, 20) they are
// given (20, 19) and (19.5, 16.5). The outline is built last, once the children are in. The caller
// receives a bare pointer and has to hand it to the model.
cMuro* MuroConFigli(PuntoR p) {
    auto* m = new cMuro(p);
    cTirante t(PuntoR(p.x, p.y - 1.0));
    t.Lunghezza = 8.0;
    m->AggiungiTirante(t);
    m->AggiungiPalo(cParatia(PuntoR(p.x - 0.5, p.y - 3.5)));
    m->CostruisciSagoma();
    return m;
}

}  // namespace

// ---- interventions ---------------------------------------------------------

TEST_F(InterventiCarichi, WallInsertedWithTheMouseIsSelectedAndTheDeleteKeyRemovesIt) {
    Pendio.AggiungiIntervento(0, new cGradone(PuntoR(90, 42)));
    // Taken after the gabions were added straight to the model, which records no undo level. The
    // last undo of the test must come back to this state, gabions included.
    const std::vector<uint8_t> prima = ByteModello();
    Strumento(LIVELLO_INTERVENTI, STRUMENTO_INSERISCI);
    {
        RisponditoreScritto r;
        r.Rispondi(2);  // the kind chooser cancelled
        Clic({20, 20});
    }
    EXPECT_EQ(ByteModello(), prima);
    EXPECT_EQ(LivelliOccupati(), 0);
    EXPECT_EQ(LavoroModificato, 0);
    {
        RisponditoreScritto r;
        // A function as an answer works on the open dialog itself: it picks the wall and presses
        // the dialog's own button. A plain number stands for the outcome, 1 for accepted and 2 for
        // cancelled.
        r.Rispondi([](RichiestaModale& q) {
            auto* k = static_cast<TfrmTipoIntervento*>(q.dialogo);
            k->RadioG1->ClickVoce(TIPO_MURO);
            k->btOk->click();
            return 0;
        });
        r.Rispondi(1);  // the wall editor accepted as it opens
        Clic({80, 42});
        // One click opens two dialogs, the chooser and then the editor, and the answers are used
        // in that order. None left over shows that both really opened.
        EXPECT_EQ(r.Rimasti(), 0u);
    }
    ASSERT_EQ(Pendio.NumeroInterventi, 3);
    // The wall stands between the anchor and the gabions: it is the second
    // in the model, and it is the selection (not the last of the list).
    EXPECT_EQ(Pendio.Interventi[1]->Tipo, TIPO_MURO);
    EXPECT_EQ(Pendio.Interventi[1]->Posizione, PuntoR(80, 42));
    EXPECT_EQ(w->InterventoSelezionato, 1);
    EXPECT_EQ(LivelliOccupati(), 1);
    // IndiceEvento points at the level just recorded, so this reads the code of the latest
    // operation.
    EXPECT_EQ(ListaEventi[static_cast<size_t>(IndiceEvento)].Codice, EVENTO_INSERIMENTO_INTERVENTO);
    EXPECT_EQ(LavoroModificato, 1);
    EXPECT_EQ(FaseGrafica, 0);
    const std::vector<uint8_t> conMuro = ByteModello();

    // The Delete key asks first, then takes the wall, not the gabions.
    {
        RisponditoreScritto r;
        r.Rispondi(IDCANCEL);
        w->CancellaInterventoSelezionato();
        EXPECT_TRUE(r.Contiene("Eliminare l'intervento selezionato ?"));
    }
    EXPECT_EQ(ByteModello(), conMuro);
    {
        RisponditoreScritto r;
        r.Rispondi(IDOK);
        w->CancellaInterventoSelezionato();
    }
    ASSERT_EQ(Pendio.NumeroInterventi, 2);
    EXPECT_EQ(Pendio.Interventi[0]->Tipo, TIPO_TIRANTE);
    EXPECT_EQ(Pendio.Interventi[1]->Tipo, TIPO_GRADONE);
    EXPECT_EQ(w->InterventoSelezionato, -1);
    // Insertion and deletion are a level each. Of the two undos below, the first brings back the
    // three interventions, the second the anchor and the gabions alone.
    EXPECT_EQ(LivelliOccupati(), 2);

    // Each undo gives the model back to the byte.
    ASSERT_TRUE(w->Annulla());
    EXPECT_EQ(ByteModello(), conMuro);
    ASSERT_TRUE(w->Annulla());
    EXPECT_EQ(ByteModello(), prima);
}

// By abscissa the model holds the wall (20), the anchor (45) and the gabions (80), so the click
// selects index 1. Once the wall is gone the anchor is 0 and the gabions are 1: a deletion
// trusting the stored index would take the gabions.
TEST_F(InterventiCarichi, TheDeleteKeyFindsTheSelectionAfterTheModelChanged) {
    Pendio.AggiungiIntervento(0, new cMuro(PuntoR(20, 20)));
    Pendio.AggiungiIntervento(0, new cGradone(PuntoR(80, 42)));
    Strumento(LIVELLO_INTERVENTI, STRUMENTO_SELEZIONA);
    Clic({45, 30});
    ASSERT_EQ(w->InterventoSelezionato, 1);
    // The wall goes elsewhere (the intervention list): index 1 now names the
    // gabions, and the anchor is still the one deleted.
    Pendio.EliminaIntervento(0);
    {
        RisponditoreScritto r;
        r.Rispondi(IDOK);
        w->CancellaInterventoSelezionato();
    }
    ASSERT_EQ(Pendio.NumeroInterventi, 1);
    EXPECT_EQ(Pendio.Interventi[0]->Tipo, TIPO_GRADONE);
    // A selection that no longer exists deletes nothing and asks nothing.
    Clic(Riferimento(Pendio.Interventi[0]));
    ASSERT_EQ(w->InterventoSelezionato, 0);
    // The object keeps its place and index; only one of its fields changes. That is enough for the
    // selection to count as gone, so the deletion compares what was selected with what is there
    // now, not just the index.
    static_cast<cGradone*>(Pendio.Interventi[0])->Allineamento = 1;
    const std::vector<uint8_t> prima = ByteModello();
    // No answer is scripted: the responder is here to show that no question was asked.
    RisponditoreScritto r;
    w->CancellaInterventoSelezionato();
    EXPECT_TRUE(r.Richieste().empty());
    EXPECT_EQ(ByteModello(), prima);
    EXPECT_EQ(w->InterventoSelezionato, -1);
}

TEST_F(InterventiCarichi, AnchorSelectedThenDraggedAlongTheProfileIsOneUndoLevel) {
    const std::vector<uint8_t> prima = ByteModello();
    Strumento(LIVELLO_INTERVENTI, STRUMENTO_SELEZIONA);
    Clic({45, 30});
    EXPECT_EQ(w->InterventoSelezionato, 0);
    // With the selection tool the same press highlights but starts no drag; only the move tool,
    // further on, sets this to 1.
    EXPECT_EQ(w->StatoTrascinamento, 0);
    EXPECT_GT(PixelRossi(Foto("inputgrafico_interventi_selezione.png")), 50);

    Strumento(LIVELLO_INTERVENTI, STRUMENTO_SPOSTA);
    // Far from every intervention (farther than the anchor's 20 m): no drag.
    Clic({5, 45});
    EXPECT_EQ(w->InterventoSelezionato, -1);
    EXPECT_EQ(w->StatoTrascinamento, 0);
    Premi({45, 30});
    ASSERT_EQ(w->StatoTrascinamento, 1);
    // Pressing starts the drag without recording anything. The level comes with a release that is
    // accepted, which is why the whole drag is undone in one step.
    EXPECT_EQ(LivelliOccupati(), 0);
    // Drawn plain while it moves.
    EXPECT_EQ(PixelRossi(Foto("inputgrafico_interventi_trascinamento.png")), 0);
    // Live, the anchor follows the cursor's abscissa (to the pixel, 0.1 m)
    // seated on the ground.
    Muovi({40, 0});
    const PuntoR vivo = Pendio.Interventi[0]->Posizione;
    EXPECT_NEAR(vivo.x, 40, 0.1);
    // Height of the face from (30, 20) to (60, 40) at the abscissa reached. It is worked out from
    // vivo.x and not from 40, because a pixel's error of 0.1 m in x would shift y by about 0.067
    // m, far beyond the tolerance.
    EXPECT_NEAR(vivo.y, 20 + (vivo.x - 30) * 2.0 / 3.0, 1e-9);
    Rilascia({51, 0});
    EXPECT_EQ(w->StatoTrascinamento, 0);
    // On release the abscissa is snapped to the 1 m grid and the height is the ground's, whatever
    // the cursor's: 20 + (51 - 30) * 2 / 3 = 34.
    EXPECT_EQ(Pendio.Interventi[0]->Posizione, PuntoR(51, 34));
    EXPECT_EQ(LivelliOccupati(), 1);
    EXPECT_EQ(LavoroModificato, 1);
    ASSERT_TRUE(w->Annulla());
    EXPECT_EQ(ByteModello(), prima);
}

TEST_F(InterventiCarichi, RefusedWallMoveRestoresItsAnchorAndPileRowsToTheByte) {
    cMuro* muro = MuroConFigli(PuntoR(20, 20));
    Pendio.AggiungiIntervento(0, muro);
    // Copies of the positions, not references, as the wall and its children are moved by the drags
    // that follow.
    const PuntoR tirante = muro->Tiranti[0]->Posizione, palo = muro->Pali[0]->Posizione;
    const std::vector<uint8_t> prima = ByteModello();
    Strumento(LIVELLO_INTERVENTI, STRUMENTO_SPOSTA);

    // Dropped where the anchor stands: refused, everything as before.
    Premi(Riferimento(muro));
    ASSERT_EQ(w->StatoTrascinamento, 1);
    // Confirms that the press took hold of the wall and not the anchor, or the refusal below would
    // prove nothing.
    ASSERT_EQ(Pendio.Interventi[w->InterventoSelezionato], muro);
    Muovi({45, 30});
    Rilascia({45, 30});
    EXPECT_EQ(ByteModello(), prima);
    EXPECT_EQ(LivelliOccupati(), 0);
    EXPECT_EQ(LavoroModificato, 0);

    // Dropped 5 m to the right: the children go with the wall.
    muro = static_cast<cMuro*>(Pendio.Interventi[0]);
    Premi(Riferimento(muro));
    ASSERT_EQ(w->StatoTrascinamento, 1);
    Rilascia({25, 20});
    // Read from the model again instead of reusing the pointer held before the drag, since the
    // model may hold another object after a move or a restore. The wall is still index 0, as 25 is
    // less than the anchor's 45.
    muro = static_cast<cMuro*>(Pendio.Interventi[0]);
    EXPECT_EQ(muro->Posizione, PuntoR(25, 20));
    EXPECT_NEAR(muro->Tiranti[0]->Posizione.x, tirante.x + 5, 1e-9);
    EXPECT_NEAR(muro->Pali[0]->Posizione.x, palo.x + 5, 1e-9);
    EXPECT_EQ(LivelliOccupati(), 1);
    ASSERT_TRUE(w->Annulla());
    EXPECT_EQ(ByteModello(), prima);
}

TEST_F(InterventiCarichi, InterventionDraggedPastTheAnchorKeepsTheModelInOrderOfAbscissa) {
    Pendio.AggiungiIntervento(0, new cMuro(PuntoR(20, 20)));
    Strumento(LIVELLO_INTERVENTI, STRUMENTO_SPOSTA);
    Premi(Riferimento(Pendio.Interventi[0]));
    ASSERT_EQ(w->StatoTrascinamento, 1);
    Rilascia({80, 42});
    ASSERT_EQ(Pendio.NumeroInterventi, 2);
    EXPECT_EQ(Pendio.Interventi[0]->Tipo, TIPO_TIRANTE);
    EXPECT_EQ(Pendio.Interventi[1]->Tipo, TIPO_MURO);
    // The wall was index 0 when grabbed. Going from 20 to 80 it passes the anchor at 45 and
    // becomes index 1, and the selection follows it there.
    EXPECT_EQ(w->InterventoSelezionato, 1);
}

TEST_F(InterventiCarichi, ReinforcedEarthReleasedOnTheProfile) {
    // On the 2 m vertical step at x = 70, its top at (70, 42).
    auto* t = new cTerraArmata(PuntoR(70, 42));
    // The block is as high as the step it stands on, 42 - 40 = 2 m, and its outline is fitted to
    // the slope before the model receives it.
    t->AltezzaBlocco = 2.0;
    t->VerificaSagoma(Pendio.PoligonoPendio());
    Pendio.AggiungiIntervento(0, t);
    // A copy of the whole model, block included, from which each case starts again. After that
    // assignment t is not used any more: the block is looked up by kind.
    const cPendio iniziale(Pendio);
    const std::vector<uint8_t> prima = ByteModello();
    struct Caso {
        PuntoR rilascio;
        bool accettato;
    };
    // The slope face (30, 20)-(60, 40) rises 33.7 degrees: anywhere on it the
    // block ends at its upper vertex, 20 m high. The flat toe is refused.
    for (const Caso c : {Caso{{15, 20}, false}, Caso{{40, 20 + 20.0 / 3.0}, true}, Caso{{50, 20 + 40.0 / 3.0}, true}}) {
        Pendio = iniziale;
        LiberaEventi();
        Strumento(LIVELLO_INTERVENTI, STRUMENTO_SPOSTA);
        Premi(Riferimento(DiTipo(TIPO_TERRA_ARMATA)));
        ASSERT_EQ(w->StatoTrascinamento, 1) << c.rilascio.x;
        ASSERT_EQ(Pendio.Interventi[w->InterventoSelezionato]->Tipo, TIPO_TERRA_ARMATA);
        RisponditoreScritto r;
        Rilascia(c.rilascio);
        // Checked both ways: the message must appear when the release is refused and must not
        // appear when it is accepted.
        EXPECT_EQ(r.Contiene("Pendenza tratto profilo non congruente con la posizione della terra armata"),
                  !c.accettato);
        EXPECT_EQ(LivelliOccupati(), c.accettato ? 1 : 0);
        if (!c.accettato) {
            EXPECT_EQ(ByteModello(), prima);
            continue;
        }
        const auto* a = static_cast<const cTerraArmata*>(Pendio.Interventi[w->InterventoSelezionato]);
        EXPECT_EQ(a->Posizione, PuntoR(60, 40)) << c.rilascio.x;
        // 40 - 20, the rise of the whole face, in place of the 2 m the block had on the step.
        // Releases at x = 40 and x = 50 give the same block.
        EXPECT_DOUBLE_EQ(a->AltezzaBlocco, 20.0);
    }
}

TEST_F(InterventiCarichi, AnchorAndWallEditedWithTheModifyTool) {
    auto* muro = new cMuro(PuntoR(20, 20));
    muro->AltezzaScavo = muro->AltezzaParamento;  // as the insertion sets it
    Pendio.AggiungiIntervento(0, muro);
    const std::vector<uint8_t> prima = ByteModello();
    Strumento(LIVELLO_INTERVENTI, STRUMENTO_MODIFICA);
    // Cancelled, or accepted without a change: nothing recorded, no message.
    for (int risposta : {2, 1}) {
        RisponditoreScritto r;
        r.Rispondi(risposta);
        Clic({45, 30});
        EXPECT_EQ(r.Richieste().size(), 1u);
    }
    EXPECT_EQ(ByteModello(), prima);
    EXPECT_EQ(LivelliOccupati(), 0);
    EXPECT_TRUE(notifiche.empty());

    {
        RisponditoreScritto r;
        r.Rispondi([](RichiestaModale& q) {
            // If a different dialog opened, the cast gives null and the answer cancels it. The
            // checks after the click then fail in the ordinary way, instead of the test crashing
            // on a field that is not there.
            auto* e = qobject_cast<TfrmTirante*>(q.dialogo);
            if (!e) return 2;
            e->EditLunghezza->setText(QStringLiteral("25"));
            e->btOk->click();
            return 0;
        });
        Clic({45, 30});
    }
    ASSERT_EQ(Pendio.NumeroInterventi, 2);
    ASSERT_EQ(Pendio.Interventi[1]->Tipo, TIPO_TIRANTE);
    EXPECT_DOUBLE_EQ(static_cast<cTirante*>(Pendio.Interventi[1])->Lunghezza, 25.0);
    EXPECT_EQ(w->InterventoSelezionato, 1);
    EXPECT_EQ(LivelliOccupati(), 1);
    EXPECT_EQ(ListaEventi[static_cast<size_t>(IndiceEvento)].Codice, EVENTO_MODIFICA_INTERVENTO);
    ASSERT_EQ(notifiche.size(), 1u);
    // Masked, because the message may carry further bits; what matters is that all those of
    // NOTIFICA_TUTTO are set.
    EXPECT_EQ(notifiche[0] & NOTIFICA_TUTTO, NOTIFICA_TUTTO);
    // The state between the two edits. The first undo must stop here, with the anchor at 25 m and
    // the wall not yet edited.
    const std::vector<uint8_t> dopoTirante = ByteModello();

    {
        RisponditoreScritto r;
        r.Rispondi([](RichiestaModale& q) {
            auto* e = qobject_cast<TfrmMuro*>(q.dialogo);
            if (!e) return 2;
            e->EditParamento->setText(QStringLiteral("4"));
            e->BtOk->click();
            return 0;
        });
        Clic(Riferimento(Pendio.Interventi[0]));
    }
    ASSERT_EQ(Pendio.Interventi[0]->Tipo, TIPO_MURO);
    EXPECT_DOUBLE_EQ(static_cast<cMuro*>(Pendio.Interventi[0])->AltezzaParamento, 4.0);
    // The edited wall is the selection, though the anchor is the last.
    EXPECT_EQ(w->InterventoSelezionato, 0);
    EXPECT_EQ(LivelliOccupati(), 2);
    ASSERT_TRUE(w->Annulla());
    EXPECT_EQ(ByteModello(), dopoTirante);
    ASSERT_TRUE(w->Annulla());
    EXPECT_EQ(ByteModello(), prima);
}

TEST_F(InterventiCarichi, InterventionDeletedByClickAfterTheQuestion) {
    const std::vector<uint8_t> prima = ByteModello();
    Strumento(LIVELLO_INTERVENTI, STRUMENTO_CANCELLA);
    {
        RisponditoreScritto r;
        r.Rispondi(IDCANCEL);
        Clic({45, 30});
        EXPECT_TRUE(r.Contiene("Eliminare l'intervento selezionato ?"));
    }
    EXPECT_EQ(ByteModello(), prima);
    EXPECT_EQ(LivelliOccupati(), 0);
    // Unlike a cancelled edit, which sends nothing, a refused deletion sends one message. It is
    // compared whole, without a mask, so no bit beyond NOTIFICA_GRAFICA is accepted.
    ASSERT_EQ(notifiche.size(), 1u);
    EXPECT_EQ(notifiche[0], NOTIFICA_GRAFICA);
    {
        RisponditoreScritto r;
        r.Rispondi(IDOK);
        Clic({45, 30});
    }
    EXPECT_EQ(Pendio.NumeroInterventi, 0);
    EXPECT_EQ(LivelliOccupati(), 1);
    EXPECT_EQ(ListaEventi[static_cast<size_t>(IndiceEvento)].Codice, EVENTO_CANCELLA_INTERVENTO);
    ASSERT_TRUE(w->Annulla());
    EXPECT_EQ(ByteModello(), prima);
}

// ---- loads -----------------------------------------------------------------

TEST_F(InterventiCarichi, LoadsPlacedWithTheMouseOpenTheEditorAtOnce) {
    const std::vector<uint8_t> prima = ByteModello();
    Strumento(LIVELLO_CARICHI, STRUMENTO_INSERISCI);
    {
        RisponditoreScritto r;
        // The load is already in the model when its editor opens, so cancelling has to take it out
        // again and leave neither a changed byte nor an undo level.
        r.Rispondi(2);  // the editor cancelled: the new load goes again
        Clic({20, 20});
    }
    EXPECT_EQ(ByteModello(), prima);
    EXPECT_EQ(LivelliOccupati(), 0);

    {
        RisponditoreScritto r;
        r.Rispondi(1);
        Clic({20, 20});
    }
    ASSERT_EQ(Pendio.NumeroCarichi, 2);
    // Loads are appended, not sorted as interventions are: this one at x = 20 comes after the one
    // that starts at 75. The number in its description is the count with itself included.
    const RecordCarico& v = Pendio.Carichi[1];
    EXPECT_STREQ(v.Descrizione, "Carico 2");
    EXPECT_EQ(v.Tipo, CARICO_CONCENTRATO);
    EXPECT_EQ(v.Durata, CARICO_PERMANENTE);
    EXPECT_EQ(v.XInizio, 20.0);
    EXPECT_EQ(v.XFine, 22.0);  // 2 m further, used once it is made distributed
    EXPECT_EQ(v.QxInizio, 0.0);
    EXPECT_EQ(v.QyInizio, 1000.0);
    EXPECT_EQ(v.Quota, 20.0);
    EXPECT_EQ(OpzioniGriglia.ScalaCarichiConcentrati, 25.0 * 1000.0 / 50.0);
    EXPECT_EQ(LivelliOccupati(), 1);
    // A load just placed is not left as the current one, whereas a newly inserted intervention
    // becomes the selection.
    EXPECT_EQ(w->CaricoCorrente, -1);

    // With Ctrl, in the outer corner of the bend at (60, 40) where the point
    // projects onto no side: the nearest side still takes the load, a
    // horizontal force at its middle and at the clicked height.
    {
        RisponditoreScritto r;
        // The checks run while the editor is open, the only moment the load can be seen as the
        // click left it: accepting it changes its height. Returning 1 then accepts.
        r.Rispondi([](RichiestaModale&) {
            const RecordCarico& h = Pendio.Carichi[Pendio.NumeroCarichi - 1];
            EXPECT_STREQ(h.Descrizione, "Carico 3");
            // Middle of the side from (30, 20) to (60, 40): (30 + 60) / 2. The click at (58, 46)
            // projects onto that side's line at 1360 / 1300 of its length, just past the end, and
            // lies left of where the next side begins at x = 60.
            EXPECT_EQ(h.XInizio, 45.0);
            EXPECT_EQ(h.Quota, 46.0);
            EXPECT_EQ(h.QxInizio, 1000.0);
            EXPECT_EQ(h.QyInizio, 0.0);
            return 1;
        });
        Clic({58, 46}, Qt::ControlModifier);
        EXPECT_EQ(r.Richieste().size(), 1u);
    }
    ASSERT_EQ(Pendio.NumeroCarichi, 3);
    // The ground under x = 45 is at 20 + (45 - 30) * 2 / 3 = 30, so the clicked height of 46 lasts
    // only until the editor is accepted.
    EXPECT_EQ(Pendio.Carichi[2].Quota, 30.0);  // seated on the ground once accepted
    EXPECT_EQ(LivelliOccupati(), 2);
    // A click beyond the end of the profile places nothing.
    {
        RisponditoreScritto r;
        Clic({104, 45});
        EXPECT_TRUE(r.Richieste().empty());
    }
    EXPECT_EQ(Pendio.NumeroCarichi, 3);
}

TEST_F(InterventiCarichi, DistributedLoadDraggedKeepsItsLengthAndStaysOnTheProfile) {
    const std::vector<uint8_t> prima = ByteModello();
    Strumento(LIVELLO_CARICHI, STRUMENTO_SPOSTA);
    Premi({82.5, 42});  // the middle of the load on the crest
    ASSERT_EQ(w->CaricoCorrente, 0);
    ASSERT_EQ(w->StatoTrascinamento, 1);
    Muovi({70, 42});
    // It is the start of the load that goes to the cursor, not the point by which it was grabbed:
    // taken at its middle, 82.5, and moved to 70, it begins at 70 and ends 15 m further, at 85.
    const double x = Pendio.Carichi[0].XInizio;
    EXPECT_NEAR(x, 70.0, 0.1);  // to the pixel
    EXPECT_DOUBLE_EQ(Pendio.Carichi[0].XFine - x, 15.0);
    // Pulled beyond the end of the profile, it waits; released there it goes
    // back where it was.
    Muovi({95, 42});
    // A start at 95 would put the end at 110. The load is not pushed back to the last place that
    // fits; it stays where the previous move left it.
    EXPECT_EQ(Pendio.Carichi[0].XInizio, x);
    Rilascia({95, 42});
    EXPECT_EQ(ByteModello(), prima);
    EXPECT_EQ(LivelliOccupati(), 0);
    EXPECT_EQ(LavoroModificato, 0);

    Premi({82.5, 42});
    ASSERT_EQ(w->StatoTrascinamento, 1);
    Muovi({70, 42});
    // Released off the grid, snapped onto it.
    Rilascia({59.8, 40});
    EXPECT_EQ(Pendio.Carichi[0].XInizio, 60.0);
    EXPECT_EQ(Pendio.Carichi[0].XFine, 75.0);
    // From 60 to 75 the load spans the step at x = 70, with the ground at 40 before it and at 42
    // after it. It takes the higher of the two.
    EXPECT_EQ(Pendio.Carichi[0].Quota, 42.0);
    EXPECT_EQ(w->StatoTrascinamento, 0);
    EXPECT_EQ(LivelliOccupati(), 1);
    EXPECT_EQ(ListaEventi[static_cast<size_t>(IndiceEvento)].Codice, EVENTO_SPOSTAMENTO_CARICO);
    ASSERT_TRUE(w->Annulla());
    EXPECT_EQ(ByteModello(), prima);

    // A drag given up halfway (the editor opened on the load meanwhile)
    // leaves the load where it was.
    Premi({82.5, 42});
    Muovi({70, 42});
    {
        RisponditoreScritto r;
        r.Rispondi(2);
        w->ModificaCaricoGrafico(0);
    }
    // No release was sent: opening the editor ended the drag by itself, and cancelling the editor
    // does not bring the drag back.
    EXPECT_EQ(w->StatoTrascinamento, 0);
    EXPECT_EQ(ByteModello(), prima);
    EXPECT_EQ(LivelliOccupati(), 0);
}

TEST_F(InterventiCarichi, LoadEditedWithTheModifyTool) {
    const std::vector<uint8_t> prima = ByteModello();
    Strumento(LIVELLO_CARICHI, STRUMENTO_MODIFICA);
    for (int risposta : {2, 1}) {
        RisponditoreScritto r;
        r.Rispondi(risposta);
        Clic({82.5, 42});
    }
    EXPECT_EQ(ByteModello(), prima);
    EXPECT_EQ(LivelliOccupati(), 0);
    // Neither round sent a message: accepting the editor with nothing changed counts the same as
    // cancelling it.
    EXPECT_TRUE(notifiche.empty());
    {
        RisponditoreScritto r;
        r.Rispondi([](RichiestaModale& q) {
            auto* d = static_cast<TfrmCaricoDistribuito*>(q.dialogo);
            DigitaNelCampo(*d->EditQyi, QStringLiteral("3000"));
            d->btAccetta->click();
            return 0;
        });
        Clic({82.5, 42});
    }
    EXPECT_EQ(Pendio.Carichi[0].QyInizio, 3000.0);
    EXPECT_EQ(LivelliOccupati(), 1);
    EXPECT_EQ(ListaEventi[static_cast<size_t>(IndiceEvento)].Codice, EVENTO_MODIFICA_CARICO);
    ASSERT_EQ(notifiche.size(), 1u);
    EXPECT_EQ(LavoroModificato, 1);
    ASSERT_TRUE(w->Annulla());
    EXPECT_EQ(ByteModello(), prima);
}

TEST_F(InterventiCarichi, LoadDeletedByClickOrByIndexAfterTheQuestion) {
    const std::vector<uint8_t> prima = ByteModello();
    const cPendio iniziale(Pendio);
    for (bool perClic : {true, false}) {
        // This question is answered with yes or no, that of the interventions with OK or cancel.
        // Each of the four combinations starts from the same model and an empty undo list, so the
        // expected level count is 0 or 1 and never adds up.
        for (int risposta : {IDNO, IDYES}) {
            Pendio = iniziale;
            LiberaEventi();
            RisponditoreScritto r;
            r.Rispondi(risposta);
            if (perClic) {
                Strumento(LIVELLO_CARICHI, STRUMENTO_CANCELLA);
                Clic({82.5, 42});
            } else {
                // The same deletion without the mouse: the load is named by its index, so neither
                // the level nor the tool has to be set.
                w->CancellaCaricoGrafico(0, nullptr);
            }
            EXPECT_TRUE(r.Contiene("Cancellare il carico selezionato ?")) << perClic;
            EXPECT_EQ(Pendio.NumeroCarichi, risposta == IDYES ? 0 : 1) << perClic;
            EXPECT_EQ(LivelliOccupati(), risposta == IDYES ? 1 : 0) << perClic;
            if (risposta == IDYES) {
                ASSERT_TRUE(w->Annulla());
                EXPECT_EQ(ByteModello(), prima) << perClic;
            }
        }
    }
    // Nothing near the click: no question.
    RisponditoreScritto r;
    Strumento(LIVELLO_CARICHI, STRUMENTO_CANCELLA);
    Clic({10, 20});
    EXPECT_TRUE(r.Richieste().empty());
}

TEST_F(InterventiCarichi, HighlightedLoadIsDrawnRed) {
    Strumento(LIVELLO_CARICHI, STRUMENTO_SELEZIONA);
    // Shows that the drawing has no pure red of its own, so the pixels counted after the click can
    // only come from the highlight.
    EXPECT_EQ(PixelRossi(Foto("inputgrafico_carichi_semplice.png")), 0);
    Clic({82.5, 42});
    ASSERT_EQ(w->CaricoCorrente, 0);
    EXPECT_GT(PixelRossi(Foto("inputgrafico_carichi_evidenziato.png")), 50);
    EXPECT_EQ(LivelliOccupati(), 0);
}

// ---- descriptions ----------------------------------------------------------

TEST(DescrizioneInterventi, EachKindInBothLanguages) {
    // This test does without the fixture, so it has to see to the application itself before
    // anything else.
    AssicuraApplicazione();
    ProgettoEsempio esempio;
    auto* muro = new cMuro(PuntoR(20, 20));
    muro->AltezzaParamento = 4.0;
    muro->SpessoreFondazione = 0.8;
    muro->AggiungiTirante(cTirante(PuntoR(20, 19)));
    muro->CostruisciSagoma();
    auto* micropali = new cParatia(PuntoR(10, 20));
    micropali->TipoPali = PALI_MICROPALI;
    micropali->DiametroPali = 0.2;
    micropali->InterassePali = 0.5;
    auto* pali = new cParatia(PuntoR(12, 20));
    // The anchor of the sample project, taken while it is still the only intervention. Once the
    // others are added, those at 10, 12 and 20 come before it and index 0 is no longer this one;
    // the pointer goes on naming it.
    auto* passivo = static_cast<cTirante*>(Pendio.Interventi[0]);
    passivo->TipoTirante = 1;
    auto* attivo = new cTirante(PuntoR(48, 32));
    auto* gradoni = new cGradone(PuntoR(80, 42));
    gradoni->Allineamento = 2;
    gradoni->CostruisciSagoma();
    auto* terra = new cTerraArmata(PuntoR(60, 40));
    terra->RiservaTA[0] = 10.0;
    terra->LarghezzaSommita = 5.0;
    terra->ImpostaAttivo(0);  // described as an active one
    // The element type is spelled out because the pointers are of different classes, from which a
    // braced list cannot deduce a common one. The order of the list does not matter, as the model
    // sorts by abscissa.
    for (cIntervento* r : std::initializer_list<cIntervento*>{muro, micropali, pali, attivo, gradoni, terra})
        Pendio.AggiungiIntervento(0, r);

    struct Caso {
        const cIntervento* intervento;
        int lingua;
        // Give all seven, with an empty string for an unused line: an element left out would be a
        // null pointer, which must not be compared with a std::string.
        std::array<const char*, 7> righe;
    };
    // Values not set above are those the constructors give, such as the wall's 0.30 and 2.50, so
    // changing a default changes these texts too. Some are derived: the wall's total height is
    // 4.00 + 0.80 = 4.80, that of the gabions 3 steps of 1.00.
    const Caso casi[] = {
        {muro, 0, {"Posizione : x = 20.00;  y = 20.00  m", "Altezza totale : 4.80  Altezza paramento : 4.00 m",
                   "Spessore paramento : 0.30  Spessore fondazione : 0.80 m", "Lunghezza fondazione : 2.50 m",
                   "N° file pali : 0", "N° file tiranti : 1", ""}},
        {muro, 1, {"Position : x = 20.00;  y = 20.00  m", "Total height4.80  Stem height4.00 m",
                   "Stem thickness0.30  Foundation thickness0.80 m", "Foundation length2.50 m", "No. piles row0",
                   "No. anchor row1", ""}},
        {micropali, 0, {"Posizione : x = 10.00;  y = 20.00  m", "Tipo : micropali", "Altezza : 10.00 m",
                        "Diametro pali : 0.20  Interasse pali : 0.50 m", "N° file tiranti : 0",
                        "Diametro tubolare : 88.80  Spessore tubolare : 8.00 mm", ""}},
        {micropali, 1, {"Position : x = 10.00;  y = 20.00  m", "Type : micropiles", "Height : 10.00 m",
                        "Piles diameter : 0.20  Piles wheelbase :  0.50 m", "No. anchor row : 0",
                        "Tubular diameter : 88.80  Tubular thickness : 8.00 mm", ""}},
        {pali, 0, {"Posizione : x = 12.00;  y = 20.00  m", "Tipo : pali", "Altezza : 10.00 m",
                   "Diametro pali : 0.50  Interasse pali : 0.75 m", "N° file tiranti : 0", "", ""}},
        {passivo, 0, {"Posizione : x = 45.00;  y = 30.00  m", "Lunghezza totale : 20.00  Lunghezza fondazione :  5.00 m",
                      "Inclinazione : 15.00 °", "Diametro perforazione : 20.00 cm", "Interasse : 2.00 m",
                      "Resitenze trazione / taglio : 15000 ; 0  kg", ""}},
        {passivo, 1, {"Position : x = 45.00;  y = 30.00  m", "Total length : 20.00  Foundation length : 5.00 m",
                      "Slope : 15.00 °", "Drilling diameter : 20.00 cm", "Wheelbase : 2.00 m",
                      "Strength tensile / shear : 15000 ; 0  kg", ""}},
        {attivo, 0, {"Posizione : x = 48.00;  y = 32.00  m", "Lunghezza totale : 20.00  Lunghezza fondazione :  5.00 m",
                     "Inclinazione : 15.00 °", "Diametro perforazione : 20.00 cm", "Interasse : 2.00 m",
                     "Tiro applicato : 15000.00 kg", ""}},
        {attivo, 1, {"Position : x = 48.00;  y = 32.00  m", "Total length : 20.00  Foundation length : 5.00 m",
                     "Slope : 15.00 °", "Drilling diameter : 20.00 cm", "Wheelbase : 2.00 m",
                     "Tension : 15000.00 kg", ""}},
        {gradoni, 0, {"Posizione : x = 80.00;  y = 42.00  m", "Numero gradoni : 3", "Base gradone : 1.00 m",
                      "Altezza gradone : 1.00 m", "Altezza totale : 3.00 m", "Lunghezza fondazione :  3.40 m",
                      "Allineamento: valle"}},
        {gradoni, 1, {"Position : x = 80.00;  y = 42.00  m", "Numbers : 3", "Base : 1.00 m", "Height ; 1.00 m",
                      "Total height : 3.00 m", "Foundation length : 3.40 m", "Alignment : downstream"}},
        {terra, 0, {"Posizione : x = 60.00;  y = 40.00  m", "Altezza : 3.00 m", "Interasse verticale : 0.50 m",
                    "Inclinazione : 10.00 °", "Lunghezza elemento base : 4.00 m",
                    "Lunghezza elemento in sommità : 5.00 m", ""}},
        {terra, 1, {"Position : x = 60.00;  y = 40.00  m", "Height : 3.00 m", "Vertical wheelbase : 0.50 m",
                    "Inclination : 10.00 °", "Length element to the base : 4.00 m",
                    "Length element at the top : 5.00 m", ""}},
    };
    for (const Caso& c : casi) {
        Lingua = c.lingua;
        PuntoAggancio o;
        o.Tipo = OGGETTO_INTERVENTO;
        // Looked up only now that all the interventions are in, when the indices no longer change.
        o.Indice = Indice(c.intervento);
        o.Sottotipo = c.intervento->Tipo;
        const std::array<std::string, 7> righe = DescriviIntervento(o);
        for (size_t i = 0; i < righe.size(); ++i) EXPECT_EQ(righe[i], c.righe[i]) << c.righe[0] << " line " << i + 1;
    }
    // The language is global and would carry over into later tests. The loop uses only EXPECT, so
    // a wrong text does not keep the test from getting here.
    Lingua = 0;

    // An entry whose kind is not the intervention's own gives the position
    // only; one naming no intervention gives nothing.
    PuntoAggancio o;
    o.Tipo = OGGETTO_INTERVENTO;
    o.Indice = Indice(muro);
    o.Sottotipo = TIPO_TIRANTE;
    std::array<std::string, 7> righe = DescriviIntervento(o);
    EXPECT_EQ(righe[0], "Posizione : x = 20.00;  y = 20.00  m");
    EXPECT_TRUE(std::all_of(righe.begin() + 1, righe.end(), [](const std::string& s) { return s.empty(); }));
    // One past the last valid index, the nearest value that names no intervention.
    o.Indice = Pendio.NumeroInterventi;
    righe = DescriviIntervento(o);
    EXPECT_TRUE(std::all_of(righe.begin(), righe.end(), [](const std::string& s) { return s.empty(); }));
}
