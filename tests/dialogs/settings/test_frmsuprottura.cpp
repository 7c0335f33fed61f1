// The circular search settings: the count of circles the modes make, the
// ordering of the two abscissa ranges, the refusal of what the generator
// cannot analyse, the double-click on a profile ordinate, the grid-step
// rescale kept within range, and the command's restore and notification.
#include "AiutiImpostazioni.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "U_frmsuprottura.h"
#include "U_pendio.h"
#include "Ze_lingua.h"
#include "Zecheck.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

namespace {

class SupRotturaProva : public ConApplicazione, public ::testing::Test {};

TEST_F(SupRotturaProva, TheCountPanelFollowsTheModesWhenABoxIsClicked) {
    TfrmSupRottura d;
    EXPECT_EQ(d.Conteggio->text(), QStringLiteral("400"));
    d.CkVariabile->click();
    EXPECT_EQ(d.Conteggio->text(), QStringLiteral("8000"));
    EXPECT_TRUE(d.EdIncremento->isEnabled());
    d.CkVariabile->click();
    d.CkMaglia->click();
    d.CkPuntoP->click();
    d.CkTangenti->click();
    EXPECT_EQ(d.Conteggio->text(), QStringLiteral("800"));
    EXPECT_TRUE(d.EdPX->isEnabled());
    EXPECT_TRUE(d.EdQ1X->isEnabled());
    d.CkPuntoP->click();
    d.CkTangenti->click();
    EXPECT_FALSE(d.EdPX->isEnabled());
    EXPECT_FALSE(d.EdQ1X->isEnabled());
    EXPECT_TRUE(d.BtQ1Q2->isEnabled());  // the pick of Q1 Q2 is always offered
    d.CkValleMonte->click();
    EXPECT_EQ(d.Conteggio->text(), QStringLiteral("4"));
    EXPECT_TRUE(d.EdXv1->isEnabled());
    d.CkVariabile->click();
    EXPECT_EQ(d.Conteggio->text(), QStringLiteral("80"));
}

// Keys to the widget that has them, as the keyboard gives them.
void Tasti(const QString& testo, int tasto = 0) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr) << "no widget has the keys";
    if (tasto) {
        QKeyEvent k(QEvent::KeyPress, tasto, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &k);
        return;
    }
    for (QChar c : testo) {
        const QChar d = c == QLatin1Char('.') ? TZeEdit::SeparatoreDecimale() : c;
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(d));
        QCoreApplication::sendEvent(w, &k);
    }
}

// Every value that changes the count, typed and left with Tab (or taken by
// an Accept the dialog refuses), shows in the count at once; a refused
// text leaves the count of the values held.
TEST_F(SupRotturaProva, TheCountFollowsEveryValueTypedAsItIsTaken) {
    OpzioniAnalisi.RaggioVariabile = 1;
    OpzioniAnalisi.CerchiValleMonte = 1;
    OpzioniAnalisi.XValle1 = 0, OpzioniAnalisi.XValle2 = 10, OpzioniAnalisi.XMonte1 = 20, OpzioniAnalisi.XMonte2 = 30;
    OpzioniAnalisi.SuddivisioniValle = OpzioniAnalisi.SuddivisioniMonte = 1;
    OpzioniAnalisi.NumeroIncrementi = 1;
    TfrmSupRottura d;
    d.show();
    d.activateWindow();
    AttendiEventi([&] { return d.isActiveWindow(); });
    // 20 x 20 centres, one radius: 400 from the grid, 4 from the ranges.
    ASSERT_EQ(d.Conteggio->text().toStdString(), "404");
    struct Caso {
        TZeEdit* campo;
        const char* testo;
        const char* conteggio;
    };
    const Caso casi[] = {
        {d.EdOrigineX, "3", "404"}, {d.EdPuntiX, "1", "24"},           {d.EdPuntiY, "1", "5"},
        {d.EdRaggio, "12", "5"},    {d.EdNumeroIncrementi, "3", "15"}, {d.EdNv, "2", "21"},
        {d.EdNm, "4", "48"},        {d.EdPuntiX, "7", "66"},
    };
    // Entered as Tab enters a field: its text selected, replaced by the keys.
    const auto digita = [](TZeEdit* campo, const char* testo) {
        campo->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), campo);
        Tasti(QString::fromLatin1(testo));
    };
    for (const Caso& c : casi) {
        digita(c.campo, c.testo);
        Tasti(QString(), Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), c.campo);
        EXPECT_EQ(d.Conteggio->text().toStdString(), c.conteggio) << c.campo->objectName().toStdString();
    }
    {
        // Outside 1..500: refused, the count of the values held stays; the
        // field mended once it has the keys back.
        RisponditoreScritto r;
        digita(d.EdPuntiY, "900");
        Tasti(QString(), Qt::Key_Tab);
        EXPECT_EQ(r.Testi().size(), 1u);
        EXPECT_EQ(d.Conteggio->text().toStdString(), "66");
        AttendiEventi([&] { return QApplication::focusWidget() == d.EdPuntiY; });
        Tasti(QStringLiteral("2"));
        Tasti(QString(), Qt::Key_Tab);
        EXPECT_EQ(d.Conteggio->text().toStdString(), "87");
    }
    // Enter on ranges that overlap: the dialog stays open, the value taken.
    RisponditoreScritto r;
    digita(d.EdXv2, "25");
    digita(d.EdNv, "5");
    Tasti(QString(), Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(r.Testi().size(), 1u);
    EXPECT_EQ(d.Conteggio->text().toStdString(), "132");
}

TEST_F(SupRotturaProva, TheRangesAreOrderedAndAnOverlapIsRefused) {
    OpzioniAnalisi.CerchiValleMonte = 1;
    RegistroNotifiche notifiche;
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        auto* d = static_cast<TfrmSupRottura*>(q.dialogo);
        Digita(d->EdXv1, QStringLiteral("20"));
        Digita(d->EdXv2, QStringLiteral("20"));
        Digita(d->EdXm1, QStringLiteral("20"));
        Digita(d->EdXm2, QStringLiteral("30"));
        PremiPulsante(q.dialogo, "Button1");
        EXPECT_TRUE(d->isVisible());
        Digita(d->EdXv1, QStringLiteral("12"));
        Digita(d->EdXv2, QStringLiteral("5"));
        PremiPulsante(q.dialogo, "Button1");
        return 0;
    });
    EXPECT_EQ(ComandoSupRottura(nullptr), IDOK);
    EXPECT_EQ(r.Testi(),
              std::vector<std::string>{"Ascissa punto di valle maggiore dell'ascissa del punto di monte"});
    EXPECT_EQ(OpzioniAnalisi.XValle1, 5.0);
    EXPECT_EQ(OpzioniAnalisi.XValle2, 12.0);
    EXPECT_EQ(OpzioniAnalisi.XMonte1, 20.0);
    EXPECT_EQ(notifiche.Bits(), std::vector<int>{NOTIFICA_TUTTO});
}

// Values a bound edit would never let through, as an older file may hold
// them: the dialog refuses to close on them instead of handing them on.
TEST_F(SupRotturaProva, WhatCannotBeAnalysedIsRefused) {
    struct Caso {
        void (*guasta)(RecordOpzioniAnalisi&);
        const char* parte;
    };
    const Caso casi[] = {
        {[](RecordOpzioniAnalisi& o) { o.PassoMagliaX = 0; }, "passo"},
        {[](RecordOpzioniAnalisi& o) { o.PassoMagliaY = -2; }, "passo"},
        {[](RecordOpzioniAnalisi& o) { o.PuntiMagliaX = 4000; }, "punti"},
        {[](RecordOpzioniAnalisi& o) { o.RaggioVariabile = 1, o.IncrementoRaggio = -0.5; }, "incremento"},
    };
    for (const Caso& c : casi) {
        InizializzaOpzioniAnalisi(OpzioniAnalisi);
        c.guasta(OpzioniAnalisi);
        const RecordOpzioniAnalisi prima = OpzioniAnalisi;
        RisponditoreScritto r;
        r.Rispondi([](RichiestaModale& q) {
            PremiPulsante(q.dialogo, "Button1");
            EXPECT_TRUE(q.dialogo->isVisible());
            PremiPulsante(q.dialogo, "Button2");
            return 0;
        });
        EXPECT_EQ(ComandoSupRottura(nullptr), IDCANCEL);
        ASSERT_EQ(r.Testi().size(), 1u) << c.parte;
        EXPECT_NE(r.Testi()[0].find(c.parte), std::string::npos) << r.Testi()[0];
        EXPECT_EQ(std::memcmp(&prima, &OpzioniAnalisi, sizeof prima), 0);
    }
    // The edits themselves hold the steps above zero.
    TfrmSupRottura d;
    Digita(d.EdPassoX, QStringLiteral("0"));
    EXPECT_EQ(OpzioniAnalisi.PassoMagliaX, 2.0);
}

TEST_F(SupRotturaProva, CancelRestoresTheProjectAndAcceptUnchangedTellsNothing) {
    const std::vector<uint8_t> prima = DatiProgetto();
    RegistroNotifiche notifiche;
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        auto* d = static_cast<TfrmSupRottura*>(q.dialogo);
        Digita(d->EdRaggio, QStringLiteral("44"));
        Digita(d->EdPuntiX, QStringLiteral("7"));
        d->CkDuePunti->click();
        PremiPulsante(q.dialogo, "Button2");
        return 0;
    });
    r.Rispondi([](RichiestaModale& q) {
        PremiPulsante(q.dialogo, "Button1");
        return 0;
    });
    EXPECT_EQ(ComandoSupRottura(nullptr), IDCANCEL);
    EXPECT_EQ(DatiProgetto(), prima);
    EXPECT_EQ(ComandoSupRottura(nullptr), IDOK);
    EXPECT_TRUE(notifiche.Bits().empty());
}

TEST_F(SupRotturaProva, DoubleClickTakesTheProfileOrdinate) {
    auto dopppioClic = [](TZeEdit* e) {
        QMouseEvent ev(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
        QCoreApplication::sendEvent(e, &ev);
    };
    OpzioniAnalisi.CerchiPassantiP = 1;
    OpzioniAnalisi.PuntoP = {15, 99};
    {
        TfrmSupRottura d;  // no slope: nothing changes
        dopppioClic(d.EdPY);
        EXPECT_EQ(OpzioniAnalisi.PuntoP.y, 99.0);
    }
    ProgettoEsempio esempio;
    OpzioniAnalisi.CerchiPassantiP = 1;
    OpzioniAnalisi.PuntoP = {15, 99};
    TfrmSupRottura d;
    dopppioClic(d.EdPY);
    EXPECT_DOUBLE_EQ(OpzioniAnalisi.PuntoP.y, Pendio.QuotaSuperficie(0, 15));
    EXPECT_NE(OpzioniAnalisi.PuntoP.y, 99.0);
}

TEST_F(SupRotturaProva, TheStepRescaleKeepsTheCountsInRange) {
    struct Caso {
        double dx, dy;
        int nx, ny;
    };
    // 2 -> 0.01 would make 4000 nodes; 2 -> 4 halves; 2 -> 100 keeps one.
    for (const Caso& c : {Caso{0.01, 4, 500, 10}, Caso{100, 3, 1, 13}}) {
        InizializzaOpzioniAnalisi(OpzioniAnalisi);
        RegistroNotifiche notifiche;
        RisponditoreScritto r;
        r.Rispondi([&](RichiestaModale& q) {
            auto* d = static_cast<TfrmPassoMaglia*>(q.dialogo);
            Digita(d->EdPassoX, QString::number(c.dx));
            Digita(d->EdPassoY, QString::number(c.dy));
            PremiPulsante(q.dialogo, "Button1");
            return 0;
        });
        EXPECT_EQ(ComandoPassoMaglia(nullptr), IDOK);
        EXPECT_EQ(OpzioniAnalisi.PuntiMagliaX, c.nx) << c.dx;
        EXPECT_EQ(OpzioniAnalisi.PuntiMagliaY, c.ny) << c.dy;
        EXPECT_EQ(notifiche.Bits(), std::vector<int>{NOTIFICA_TUTTO});
    }
    const std::vector<uint8_t> prima = DatiProgetto();
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        Digita(static_cast<TfrmPassoMaglia*>(q.dialogo)->EdPassoX, QStringLiteral("7"));
        PremiPulsante(q.dialogo, "Button2");
        return 0;
    });
    EXPECT_EQ(ComandoPassoMaglia(nullptr), IDCANCEL);
    EXPECT_EQ(DatiProgetto(), prima);
}

TEST_F(SupRotturaProva, BothLanguagesAndTheirPictures) {
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        TfrmSupRottura d;
        EXPECT_EQ(d.windowTitle(), lingua ? QStringLiteral("Set of circular failure surface")
                                          : QStringLiteral("Imposta superficie di rottura circolare"));
        EXPECT_EQ(d.CkPuntoP->text(), lingua ? QStringLiteral("Passage for a point")
                                             : QStringLiteral("Cerchi passanti per il punto P(X,Y) con Maglia Centri"));
        SalvaSchermataDialogo(&d, QStringLiteral("suprottura_%1").arg(lingua ? "en" : "it"));
        TfrmPassoMaglia p;
        SalvaSchermataDialogo(&p, QStringLiteral("passomaglia_%1").arg(lingua ? "en" : "it"));
    }
}

}  // namespace
