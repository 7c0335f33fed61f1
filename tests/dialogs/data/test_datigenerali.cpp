// The two windows of the general data: the start dialog (its lock, its last
// file, its texts kept whichever button closes it) and the modeless
// general-data window (one instance, texts written as they are typed).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <cstring>

#include "ApplicazioneProva.h"
#include "Dati.h"
#include "QtNotifica.h"
#include "QtRisponditore.h"
#include "U_frmdatigen.h"
#include "U_frmnuovo.h"
#include "U_progetto.h"
#include "Ze_lingua.h"
#include "Zeedit.h"

namespace {

class DatiGeneraliProva : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override { InizializzaDatiGenerali(DatiGenerali); }
    void TearDown() override { InizializzaDatiGenerali(DatiGenerali); }
};

TEST_F(DatiGeneraliProva, StartDialogLockDisablesEveryWayOut) {
    const int blocco = 1;
    TfrmNuovo d(nullptr, "", &blocco);
    EXPECT_FALSE(d.btAnnulla->isEnabled());
    EXPECT_TRUE(d.Label10->text().isEmpty());
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(q.dialogo, &esc);
        EXPECT_TRUE(q.dialogo->isVisible());  // Esc does nothing while locked
        static_cast<TfrmNuovo*>(q.dialogo)->Button2->click();
        return 0;
    });
    EXPECT_EQ(d.ShowModal(), 6);
}

TEST_F(DatiGeneraliProva, StartDialogShowsTheTextsAndCommitsThemOnClosing) {
    std::strcpy(DatiGenerali.Ditta, "Ditta Rossi");
    const int blocco = 0;
    TfrmNuovo d(nullptr, "/lavori/x.vrn", &blocco);
    EXPECT_EQ(d.Edit[0]->text(), QStringLiteral("Stabilizzazione pendio"));
    EXPECT_EQ(d.Edit[1]->text(), QStringLiteral("Ditta Rossi"));
    EXPECT_EQ(d.Edit[0]->maxLength(), 63);
    EXPECT_EQ(d.EditLunghezze->text(), QStringLiteral("m, cm, mm"));
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        auto* n = static_cast<TfrmNuovo*>(q.dialogo);
        n->Edit[3]->setText(QStringLiteral("Ing. Bianchi"));
        return 0;  // left open: closed with Cancel, as by the close box
    });
    EXPECT_EQ(d.ShowModal(), 2);
    EXPECT_STREQ(DatiGenerali.Progettista, "Ing. Bianchi");
}

// A new project proposes its name in the language of the program, and the
// start dialog shows it so.
TEST_F(DatiGeneraliProva, NewProjectProposesANameInTheLanguageOfTheProgram) {
    struct Caso {
        int lingua;
        const char* nome;
        const char* titolo;
        const char* schermata;
    };
    const Caso casi[] = {{0, "Stabilizzazione pendio", "Nuovo Lavoro", "nuovo_lavoro_it.png"},
                         {1, "Slope stabilization", "New project", "nuovo_lavoro_en.png"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.lingua);
        Lingua = c.lingua;
        NuovoLavoroProgetto();
        EXPECT_STREQ(DatiGenerali.Progetto, c.nome);
        const int blocco = 0;
        TfrmNuovo d(nullptr, "/lavori/x.vrn", &blocco);
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.titolo));
        EXPECT_EQ(d.Edit[0]->text(), QString::fromUtf8(c.nome));
        for (int i = 1; i < 6; ++i) EXPECT_TRUE(d.Edit[i]->text().isEmpty()) << i;
        d.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(d.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(c.schermata))));
    }
    Lingua = 0;
}

TEST_F(DatiGeneraliProva, GeneralDataWindowIsOneInstanceAndWritesAsTyped) {
    QWidget principale;
    MostraDatiGenerali(&principale);
    ASSERT_NE(frmDatiGen, nullptr);
    TfrmDatiGen* prima = frmDatiGen;
    EXPECT_TRUE(prima->isVisible());
    EXPECT_EQ(prima->windowTitle(), QStringLiteral("Dati Generali"));
    MostraDatiGenerali(&principale);
    EXPECT_EQ(frmDatiGen, prima);
    // Typing writes the buffer at every change, without a message.
    TZeEdit* e = prima->Edit[2];
    QFocusEvent entra(QEvent::FocusIn);
    QCoreApplication::sendEvent(e, &entra);
    e->selectAll();
    for (QChar c : QStringLiteral("Udine")) {
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(e, &k);
    }
    EXPECT_STREQ(DatiGenerali.Comune, "Udine");
    // Closing frees it; the next use makes a new one.
    prima->close();
    EXPECT_EQ(frmDatiGen, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MostraDatiGenerali(&principale);
    ASSERT_NE(frmDatiGen, nullptr);
    frmDatiGen->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
