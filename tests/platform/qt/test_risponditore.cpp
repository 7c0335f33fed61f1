// Message boxes and modal dialogs on Qt: the platform's button flags become
// QMessageBox buttons and the buttons become the platform's answers again;
// every box and dialog goes through the responder; Esc and the close box
// answer Cancel; message 1425 is delivered synchronously.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <clocale>

#include "ApplicazioneProva.h"
#include "Pl_avanzamento.h"
#include "QtAvanzamento.h"
#include "QtDialogo.h"
#include "QtMessaggi.h"
#include "QtNotifica.h"
#include "QtRisponditore.h"

namespace {

class Prova : public ::testing::Test {
protected:
    void SetUp() override { AssicuraApplicazione(); }
};

TEST_F(Prova, FlagsMapToButtonsAndButtonsBackToAnswers) {
    struct Caso {
        int flags;
        QMessageBox::StandardButtons pulsanti;
    };
    const Caso casi[] = {
        {MB_OK, QMessageBox::Ok},
        {MB_OKCANCEL, QMessageBox::Ok | QMessageBox::Cancel},
        {MB_YESNOCANCEL | MB_ICONQUESTION, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
        {MB_YESNO, QMessageBox::Yes | QMessageBox::No},
        {MB_ABORTRETRYIGNORE, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore},
        {MB_RETRYCANCEL, QMessageBox::Retry | QMessageBox::Cancel},
    };
    for (const auto& c : casi) EXPECT_EQ(PulsantiDaFlag(c.flags), c.pulsanti) << c.flags;
    EXPECT_EQ(RispostaDaPulsante(QMessageBox::Ok, MB_OK), IDOK);
    EXPECT_EQ(RispostaDaPulsante(QMessageBox::Cancel, MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(RispostaDaPulsante(QMessageBox::Yes, MB_YESNO), IDYES);
    EXPECT_EQ(RispostaDaPulsante(QMessageBox::No, MB_YESNO), IDNO);
    // Closed without a button: Cancel where the set has it.
    EXPECT_EQ(RispostaDaPulsante(QMessageBox::NoButton, MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(IconaDaFlag(MB_ICONERROR), QMessageBox::Critical);
    EXPECT_EQ(IconaDaFlag(MB_ICONQUESTION), QMessageBox::Question);
    EXPECT_EQ(PulsantePredefinito(MB_YESNOCANCEL | MB_DEFBUTTON2), QMessageBox::No);
    EXPECT_EQ(PulsantePredefinito(MB_YESNO), QMessageBox::NoButton);
}

TEST_F(Prova, MessageBoxesGoThroughTheResponderWithTheApplicationTitle) {
    ImpostaTitoloApplicazione("VORN prova");
    RisponditoreScritto r;
    std::string titolo;
    int flags = -1;
    r.Rispondi([&](RichiestaModale& q) {
        titolo = q.messaggio->titolo;
        flags = q.messaggio->flags;
        return IDNO;
    });
    EXPECT_EQ(ChiediMessaggio("Salvare?", MB_YESNOCANCEL, ""), IDNO);
    EXPECT_EQ(titolo, "VORN prova");
    EXPECT_EQ(flags, MB_YESNOCANCEL);
    // A given title stays; out of script the prudent answer is Cancel.
    EXPECT_EQ(ChiediMessaggio("Ancora?", MB_YESNOCANCEL, "Apertura file"), IDCANCEL);
    MostraMessaggio("Fatto", "");
    ASSERT_EQ(r.Richieste().size(), 3u);
    EXPECT_EQ(r.Richieste()[0], QStringLiteral("QMessageBox"));
    EXPECT_TRUE(r.Contiene("Fatto"));
}

TEST_F(Prova, ModalResultsAreThePlatformNumbersEscAndCloseBoxCancel) {
    RisponditoreScritto r;
    // The responder works the dialog as a user would.
    r.Rispondi([](RichiestaModale& q) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(q.dialogo, &esc);
        return 0;
    });
    r.Rispondi([](RichiestaModale& q) {
        QCloseEvent chiudi;
        QCoreApplication::sendEvent(q.dialogo, &chiudi);
        return 0;
    });
    r.Rispondi([](RichiestaModale& q) {
        q.dialogo->findChild<QPushButton*>(QStringLiteral("si"))->click();
        return 0;
    });
    r.Rispondi(11);
    DialogoModale d;
    d.setObjectName(QStringLiteral("Prova"));
    auto* si = new QPushButton(QStringLiteral("Sì"), &d);
    si->setObjectName(QStringLiteral("si"));
    d.CollegaPulsante(si, IDYES);
    EXPECT_EQ(d.ShowModal(), IDCANCEL);
    EXPECT_EQ(d.ShowModal(), IDCANCEL);
    EXPECT_EQ(d.ShowModal(), IDYES);
    EXPECT_EQ(d.ShowModal(), 11);
    EXPECT_EQ(r.Richieste().front(), QStringLiteral("Prova"));
}

// A dialog that refuses to close while its field is empty.
class DialogoControllato : public DialogoModale {
public:
    bool consenti = false;
    int chiusure = 0;

protected:
    bool ChiusuraConsentita(int) override { return consenti; }
    void Chiuso(int) override { ++chiusure; }
};

TEST_F(Prova, TheCloseRoutineCanKeepADialogOpenAndTheRealModalLoopWorks) {
    DialogoControllato d;
    d.ImpostaRisultato(IDOK);
    EXPECT_EQ(d.ModalResult(), 0);
    EXPECT_EQ(d.chiusure, 0);
    d.consenti = true;
    // Without a responder the dialog runs its own modal loop; Esc ends it.
    QTimer::singleShot(0, &d, [&d] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&d, &esc);
    });
    EXPECT_EQ(d.ShowModal(), IDCANCEL);
    EXPECT_EQ(d.chiusure, 1);
}

// Receives message 1425 and remembers what it was told, and when.
class Ricevitore : public QWidget {
public:
    int bits = -1, parametro = -1, ricevuti = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() == EventoNotifica::Tipo) {
            auto* n = static_cast<EventoNotifica*>(e);
            bits = n->Bits();
            parametro = n->Parametro();
            ++ricevuti;
            return true;
        }
        return QWidget::event(e);
    }
};

TEST_F(Prova, TheChangeMessageIsACustomEventDeliveredBeforeTheSenderGoesOn) {
    EXPECT_EQ(EventoNotifica::Tipo, QEvent::User + 401);
    Ricevitore principale;
    ImpostaFinestraPrincipale(&principale);
    // The core's sender reaches the same window, synchronously.
    NotificaFinestraPrincipale(NOTIFICA_TUTTO, 7);
    EXPECT_EQ(principale.ricevuti, 1);
    EXPECT_EQ(principale.bits, 31);
    EXPECT_EQ(principale.parametro, 7);
    ImpostaFinestraPrincipale(nullptr);
    NotificaFinestraPrincipale(NOTIFICA_MODIFICA);
    EXPECT_EQ(principale.ricevuti, 1);
}

TEST_F(Prova, TheProgressPairFollowsTheCoreRoutines) {
    QProgressBar barra;
    QLabel etichetta;
    ImpostaBarraAvanzamento(&barra, &etichetta);
    MostraAvanzamento(50, 3);
    EXPECT_FALSE(barra.isHidden());
    EXPECT_EQ(barra.maximum(), 50);
    EXPECT_EQ(barra.value(), 3);
    AggiornaAvanzamento(9, 0, 0);
    EXPECT_EQ(barra.maximum(), 50);
    EXPECT_EQ(etichetta.text(), QStringLiteral("Elaborazione 10"));
    NascondiAvanzamento();
    EXPECT_TRUE(barra.isHidden());
    EXPECT_TRUE(etichetta.text().isEmpty());
    ImpostaBarraAvanzamento(nullptr, nullptr);
    AggiornaAvanzamento(1, 2, 0);  // unbound: nothing happens
    EXPECT_EQ(barra.value(), 9);
}

// A loop that moves the bar at every item: the bar takes a position forward
// at most once per interval, the rest wait for the event loop; the first
// position, a step back and the maximum are taken at once, and unbinding
// takes the one waiting.
TEST_F(Prova, TheBarTakesAPositionForwardOncePerInterval) {
    const auto intervallo = BarraAvanzamentoQt::Intervallo;
    BarraAvanzamentoQt::Intervallo = std::chrono::milliseconds(60000);
    QProgressBar barra;
    QLabel etichetta;
    barra.show();
    ImpostaBarraAvanzamento(&barra, &etichetta);
    int valori = 0;
    QObject::connect(&barra, &QProgressBar::valueChanged, [&](int) { ++valori; });
    const int n = 100000;
    MostraAvanzamento(n, 0);
    for (int k = 0; k < n; ++k) AggiornaAvanzamento(k + 1, 0, 0);
    EXPECT_EQ(barra.value(), n);  // the maximum, at once
    EXPECT_EQ(etichetta.text(), QStringLiteral("Elaborazione 100001"));
    EXPECT_EQ(valori, 2);  // 0, then the maximum
    AggiornaAvanzamento(10, 0, 0);  // back: at once
    EXPECT_EQ(barra.value(), 10);
    AggiornaAvanzamento(11, 0, 0);
    AggiornaAvanzamento(12, 0, 0);
    EXPECT_EQ(barra.value(), 10);
    QCoreApplication::processEvents();  // the pass of the event loop takes the last one waiting
    EXPECT_EQ(barra.value(), 12);
    AggiornaAvanzamento(13, 0, 0);
    ImpostaBarraAvanzamento(nullptr, nullptr);  // unbinding takes it
    EXPECT_EQ(barra.value(), 13);
    QCoreApplication::processEvents();  // the pass asked for by the unbound pair does nothing
    EXPECT_EQ(barra.value(), 13);
    AggiornaAvanzamento(n + 50, 0, 0);  // unbound
    EXPECT_EQ(barra.value(), 13);
    BarraAvanzamentoQt::Intervallo = std::chrono::milliseconds(0);
    ImpostaBarraAvanzamento(&barra, &etichetta);
    for (int k = 14; k < 20; ++k) {
        AggiornaAvanzamento(k, 0, 0);  // no interval: every position at once
        EXPECT_EQ(barra.value(), k);
    }
    ImpostaBarraAvanzamento(nullptr, nullptr);
    BarraAvanzamentoQt::Intervallo = intervallo;
}

TEST_F(Prova, InstallingThePlatformKeepsNumbersInTheCLocale) {
    std::setlocale(LC_NUMERIC, "");
    GestoreMessaggi prima = ImpostaGestoreMessaggi(nullptr);
    InstallaPiattaformaQt();
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    ImpostaGestoreMessaggi(std::move(prima));
}

}  // namespace
