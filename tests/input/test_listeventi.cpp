// The undo history: the model ring, its capacity changes, redo, the
// failure-surface ring and the history window.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QLabel>

#include "ApplicazioneProva.h"
#include "ProgettoEsempio.h"
#include "U_frminputgrafico.h"
#include "U_listeventi.h"
#include "Ze_stream.h"

namespace {

std::vector<uint8_t> Byte(const cPendio& p) {
    BinWriter w;
    ScriviPendio(p, w);
    return w.Buffer();
}

// A model that tells the snapshots apart: its first corner's x is the tag.
void Etichetta(int k) {
    Pendio.Punti.Punto(0)->x = k;
    Estensione.Larghezza = 100 + k;
}

struct AzzeraStoria {
    AzzeraStoria() { Ripristina(); }
    ~AzzeraStoria() { Ripristina(); }
    static void Ripristina() {
        delete frmListEventi;
        LiberaEventi();
        LiberaEventiSuperfici();
        UndoAttivo = 1;
        LivelliUndo = 10;
    }
};

}  // namespace

TEST(ListaEventi, TwelveSnapshotsInTenLevelsKeepTheNewestTen) {
    AzzeraStoria storia;
    ProgettoEsempio esempio;
    for (int k = 1; k <= 12; ++k) {
        Etichetta(k);
        SalvaEvento(5);
    }
    EXPECT_EQ(IndiceEvento, 1);
    EXPECT_EQ(GiroCompleto, 1);
    EXPECT_EQ(ListaEventi[0].Pendio.Punti.Punto(0)->x, 11);
    // Slot number, name padded to 30, bytes in 10, then the model counts.
    EXPECT_EQ(RigaEvento(0).substr(0, 54), " 1  Muovi punto superficie                  72  13   2");
    // Restored newest first: slot 1, slot 0, then 9 down to 2.
    for (int k = 12; k >= 3; --k) {
        ASSERT_EQ(AnnullaDisponibile, 1) << k;
        ASSERT_TRUE(AnnullaEvento());
        EXPECT_EQ(Pendio.Punti.Punto(0)->x, k);
        EXPECT_EQ(Estensione.Larghezza, 100 + k);
    }
    EXPECT_EQ(AnnullaDisponibile, 0);
    EXPECT_EQ(IndiceEvento, -1);
    EXPECT_FALSE(AnnullaEvento());
}

TEST(ListaEventi, UndoRestoresTheModelToTheByte) {
    AzzeraStoria storia;
    ProgettoEsempio esempio;
    const std::vector<uint8_t> prima = Byte(Pendio);
    const RecordEstensione estensione = Estensione;
    SalvaEvento(13);
    Pendio.CancellaGeometria();
    Estensione.Larghezza = 7;
    ASSERT_NE(Byte(Pendio), prima);
    ASSERT_TRUE(AnnullaEvento());
    EXPECT_EQ(Byte(Pendio), prima);
    EXPECT_EQ(Estensione.Larghezza, estensione.Larghezza);
    EXPECT_EQ(Estensione.Estremo, estensione.Estremo);
    EXPECT_EQ(IndiceEvento, -1);
    EXPECT_EQ(AnnullaDisponibile, 0);
}

TEST(ListaEventi, LevelChangesFreeWhatWasAllocatedAndKeepTheRingConsistent) {
    AzzeraStoria storia;
    ProgettoEsempio esempio;
    for (int k = 1; k <= 3; ++k) {
        Etichetta(k);
        SalvaEvento(2);
    }
    // More levels keep the history and grow the ring.
    ImpostaOpzioniUndo(1, 15);
    EXPECT_EQ(ListaEventi.size(), 15u);
    EXPECT_EQ(AnnullaDisponibile, 1);
    // Options confirmed unchanged (or cancelled) leave everything as it is.
    ImpostaOpzioniUndo(1, 15);
    EXPECT_EQ(ListaEventi.size(), 15u);
    // Fewer levels empty it; the next snapshot makes a ring of the new size.
    ImpostaOpzioniUndo(1, 5);
    EXPECT_TRUE(ListaEventi.empty());
    EXPECT_EQ(AnnullaDisponibile, 0);
    EXPECT_FALSE(AnnullaEvento());
    SalvaEvento(2);
    EXPECT_EQ(ListaEventi.size(), 5u);
    // Levels changed behind the ring's back: freeing still frees every slot
    // it holds, and walking it never leaves it.
    LivelliUndo = 2;
    for (int k = 0; k < 7; ++k) SalvaEvento(2);
    EXPECT_EQ(ListaEventi.size(), 5u);
    LiberaEventi();
    EXPECT_TRUE(ListaEventi.empty());
    // With undo off nothing is taken.
    ImpostaOpzioniUndo(0, 5);
    SalvaEvento(2);
    EXPECT_TRUE(ListaEventi.empty());
}

TEST(ListaEventi, GrowingAWrappedRingNeverRestoresAnEmptySlot) {
    AzzeraStoria storia;
    ProgettoEsempio esempio;
    LivelliUndo = 3;
    for (int k = 1; k <= 4; ++k) {
        Etichetta(k);
        SalvaEvento(5);
    }
    ImpostaOpzioniUndo(1, 6);  // slots 3 to 5 added empty
    std::vector<int> ripristinati;
    while (AnnullaEvento()) ripristinati.push_back(static_cast<int>(Pendio.Punti.Punto(0)->x));
    EXPECT_EQ(ripristinati, (std::vector<int>{4, 3, 2}));
}

TEST(ListaEventi, SurfaceRingWorksWithUndoOff) {
    AzzeraStoria storia;
    ProgettoEsempio esempio;
    UndoAttivo = 0;
    const int n = SuperficiRottura.NumeroPolilinee;
    SalvaEventoSuperfici();
    SuperficiRottura.Elimina(0);
    ASSERT_TRUE(AnnullaEventoSuperfici());
    EXPECT_EQ(SuperficiRottura.NumeroPolilinee, n);
    EXPECT_FALSE(AnnullaEventoSuperfici());
    EXPECT_EQ(AnnullaSuperficiDisponibile, 0);
}

TEST(ListaEventi, EventNames) {
    EXPECT_STREQ(NomeEvento(0), "Modifica estensione");
    EXPECT_STREQ(NomeEvento(22), "Modifica carico");
    EXPECT_STREQ(NomeEvento(23), "Importazione geometria");
    EXPECT_STREQ(NomeEvento(24), "Modifica intervento");
    EXPECT_STREQ(NomeEvento(25), "Unknown");
    EXPECT_STREQ(NomeEvento(-1), "Unknown");
}

// Three edits of different kinds undone and redone: every state comes back
// to the byte, the extent with it; a new edit after an undo ends the redo.
TEST(ListaEventi, UndoAndRedoOfASequenceRestoreEveryStateToTheByte) {
    AzzeraStoria storia;
    ProgettoEsempio esempio;
    std::vector<std::vector<uint8_t>> stati{Byte(Pendio)};
    std::vector<double> larghezze{Estensione.Larghezza};
    SalvaEvento(EVENTO_MUOVI_PUNTO_SUPERFICIE);
    Pendio.Specchia(Estensione.Origine.x + Estensione.Estremo.x);
    stati.push_back(Byte(Pendio));
    larghezze.push_back(Estensione.Larghezza);
    SalvaEvento(EVENTO_MODIFICA_ESTENSIONE);
    Estensione.Larghezza += 5;
    Estensione.Estremo.x += 5;
    Pendio.ImpostaEstensione(Estensione.Origine, Estensione.Estremo);
    stati.push_back(Byte(Pendio));
    larghezze.push_back(Estensione.Larghezza);
    SalvaEvento(EVENTO_CANCELLA_TUTTO);
    Pendio.CancellaGeometria();
    stati.push_back(Byte(Pendio));
    larghezze.push_back(Estensione.Larghezza);
    ASSERT_EQ(RipristinoDisponibile, 0);
    EXPECT_FALSE(RipristinaEvento());

    for (int k = 2; k >= 0; --k) {
        ASSERT_TRUE(AnnullaEvento()) << k;
        EXPECT_EQ(Byte(Pendio), stati[static_cast<size_t>(k)]) << k;
        EXPECT_EQ(Estensione.Larghezza, larghezze[static_cast<size_t>(k)]) << k;
    }
    EXPECT_EQ(AnnullaDisponibile, 0);
    for (int k = 1; k <= 3; ++k) {
        ASSERT_EQ(RipristinoDisponibile, 1) << k;
        ASSERT_TRUE(RipristinaEvento()) << k;
        EXPECT_EQ(Byte(Pendio), stati[static_cast<size_t>(k)]) << k;
        EXPECT_EQ(Estensione.Larghezza, larghezze[static_cast<size_t>(k)]) << k;
    }
    EXPECT_EQ(RipristinoDisponibile, 0);
    // Redone edits are undone again with their own names.
    EXPECT_EQ(ListaEventi[static_cast<size_t>(IndiceEvento)].Codice, EVENTO_CANCELLA_TUTTO);
    ASSERT_TRUE(AnnullaEvento());
    EXPECT_EQ(Byte(Pendio), stati[2]);
    // A new edit: what was undone is gone for good.
    SalvaEvento(EVENTO_CANCELLA_PUNTO);
    EXPECT_EQ(RipristinoDisponibile, 0);
    EXPECT_FALSE(RipristinaEvento());
    EXPECT_EQ(Byte(Pendio), stati[2]);
}

// A full ring wrapped twice over: ten undos and ten redos end on the model
// the edits left, and the ten snapshots are there to undo again.
TEST(ListaEventi, RedoThroughAWrappedRing) {
    AzzeraStoria storia;
    ProgettoEsempio esempio;
    for (int k = 1; k <= 12; ++k) {
        Etichetta(k);
        SalvaEvento(5);
    }
    Etichetta(13);
    const std::vector<uint8_t> fine = Byte(Pendio);
    int annullati = 0;
    while (AnnullaEvento()) ++annullati;
    EXPECT_EQ(annullati, 10);
    EXPECT_EQ(Pendio.Punti.Punto(0)->x, 3);
    int ripristinati = 0;
    while (RipristinaEvento()) ++ripristinati;
    EXPECT_EQ(ripristinati, 10);
    EXPECT_EQ(Byte(Pendio), fine);
    EXPECT_EQ(Estensione.Larghezza, 113);
    std::vector<int> ancora;
    while (AnnullaEvento()) ancora.push_back(static_cast<int>(Pendio.Punti.Punto(0)->x));
    EXPECT_EQ(ancora, (std::vector<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3}));
    // Freeing the history (new project, fewer levels) ends the redo too.
    ImpostaOpzioniUndo(1, 5);
    EXPECT_EQ(RipristinoDisponibile, 0);
    EXPECT_FALSE(RipristinaEvento());
}

TEST(ListaEventi, SurfaceRingRedo) {
    AzzeraStoria storia;
    ProgettoEsempio esempio;
    const int n = SuperficiRottura.NumeroPolilinee;
    SalvaEventoSuperfici();
    SuperficiRottura.Elimina(0);
    ASSERT_TRUE(AnnullaEventoSuperfici());
    EXPECT_EQ(SuperficiRottura.NumeroPolilinee, n);
    ASSERT_TRUE(RipristinaEventoSuperfici());
    EXPECT_EQ(SuperficiRottura.NumeroPolilinee, n - 1);
    EXPECT_FALSE(RipristinaEventoSuperfici());
    ASSERT_TRUE(AnnullaEventoSuperfici());
    EXPECT_EQ(SuperficiRottura.NumeroPolilinee, n);
    SalvaEventoSuperfici();  // a new edit ends the redo
    EXPECT_FALSE(RipristinaEventoSuperfici());
}

// The history window after a wrap: ten lines in slot order, the newest
// (slot 2) selected, the byte total, the model's counts; its undo and redo
// buttons go through the graphical input and keep the list in step.
TEST(ListaEventi, HistoryWindowListsTheSnapshotsAndUndoesAndRedoes) {
    AssicuraApplicazione();
    AzzeraStoria storia;
    ProgettoEsempio esempio;
    TfrmInputGrafico w;
    for (int k = 1; k <= 12; ++k) {
        Etichetta(k);
        SalvaEvento(k % 2 ? EVENTO_INSERIMENTO_CARICO : EVENTO_SPOSTA_INTERVENTO);
    }
    w.VisualizzaStato1Click();
    ASSERT_NE(frmListEventi, nullptr);
    TfrmListEventi& f = *frmListEventi;
    ASSERT_EQ(f.Lb->count(), 10);
    EXPECT_EQ(f.Lb->currentRow(), 1);
    EXPECT_TRUE(f.Lb->currentItem()->text().startsWith(QStringLiteral(" 2  Sposta intervento")));
    EXPECT_TRUE(f.Lb->item(0)->text().startsWith(QStringLiteral(" 1  Inserimento carico")));
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Lista Eventi (720 bytes)"));
    EXPECT_EQ(f.Label5->text(), QStringLiteral("Numero punti      %1").arg(Pendio.Punti.count));
    EXPECT_EQ(f.Label2->text(), QStringLiteral("Numero interventi %1").arg(Pendio.NumeroInterventi));
    EXPECT_FALSE(f.btRipristina->isEnabled());
    f.grab().save(QStringLiteral("listaeventi.png"));

    // A snapshot taken while the window is open shows at once.
    SalvaEvento(EVENTO_CANCELLA_PUNTO);
    EXPECT_EQ(f.Lb->currentRow(), 2);
    EXPECT_TRUE(f.Lb->currentItem()->text().startsWith(QStringLiteral(" 3  Cancella punto")));

    LavoroModificato = 0;
    const std::vector<uint8_t> prima = Byte(Pendio);
    f.btAnnulla->click();
    EXPECT_EQ(f.Lb->count(), 9);
    EXPECT_TRUE(f.btRipristina->isEnabled());
    f.btRipristina->click();
    EXPECT_EQ(f.Lb->count(), 10);
    EXPECT_EQ(Byte(Pendio), prima);
    EXPECT_EQ(LavoroModificato, 1);
    EXPECT_FALSE(f.btRipristina->isEnabled());

    // Opened again it is the same window, refreshed; closed it is freed.
    w.VisualizzaStato1Click();
    EXPECT_EQ(frmListEventi, &f);
    f.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmListEventi, nullptr);
}
