// The unit converter worked as the user works it: choices in the groups,
// numbers typed in the fields, double clicks on the background.
#include <gtest/gtest.h>

#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>

#include "ApplicazioneProva.h"
#include "TastiProva.h"
#include "QtRisponditore.h"
#include "Radiog.h"
#include "U_frmconversione.h"
#include "Ze_lingua.h"
#include "Zeedit.h"

namespace {

// Each test gets a newly built window whose pages start from the value 1. A test may delete f
// itself, provided it leaves f null or pointing at a live window, because TearDown deletes
// whatever is there.
class Convertitore : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        // Reset before the window is built: the constructor picks up the values kept from the
        // previous window, so a 3 typed in one test would otherwise change what the next one
        // reads.
        for (double& v : ValoriConversione) v = 1.0;
        f = new TfrmConversione;
        f->show();
    }
    void TearDown() override { delete f; }
    // Types a number into a page's field as the user would.
    void Digita(int pagina, const QString& testo) { DigitaNelCampo(*f->Pagine[pagina].valore, testo); }
    QString Risultato(int pagina) const {
        // The separator is replaced in the copy that text() returns, so the expected strings hold
        // under a decimal comma and the field is untouched.
        return f->Pagine[pagina].risultato->text().replace(TZeEdit::SeparatoreDecimale(), QLatin1Char('.'));
    }
    QString Pendenza() const { return f->edPendenza->text().replace(TZeEdit::SeparatoreDecimale(), QLatin1Char('.')); }
    TfrmConversione* f = nullptr;
};

TEST_F(Convertitore, FirstOpeningConvertsOneOnEveryPage) {
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Conversione unità di misura"));
    EXPECT_EQ(f->PageControl1->currentIndex(), pcForze);
    EXPECT_EQ(f->PageControl1->count(), 9);
    const char* attesi[] = {"9.80665", "9.80665", "9.80665", "100", "10000", "1000000", "0.017453292", "1", "1"};
    for (int i = 0; i < NUMERO_PAGINE_CONVERSIONE; ++i) EXPECT_EQ(Risultato(i), QString::fromLatin1(attesi[i])) << i;
    // The slope is a percentage, 100 times the tangent. With 0.017453292 radians per degree it
    // falls slightly below the 1.74550649 of an exact pi; 45 degrees likewise give 99.9999953205
    // instead of 100.
    EXPECT_EQ(Pendenza(), QStringLiteral("1.74550644081"));
}

TEST_F(Convertitore, ForcesFollowTheTableAndTheChoices) {
    auto& p = f->Pagine[pcForze];
    p.da->ClickVoce(4);  // kN
    p.a->ClickVoce(1);   // Kg
    EXPECT_EQ(Risultato(pcForze), QStringLiteral("101.97"));  // the table's value, not 101.9716
    p.da->ClickVoce(3);  // N
    p.a->ClickVoce(3);
    Digita(pcForze, QStringLiteral("2.5"));
    EXPECT_EQ(Risultato(pcForze), QStringLiteral("2.5"));
    // Flow rates go through their vector: 1 m³/h is 24 m³/day.
    f->Pagine[pcPortate].a->ClickVoce(1);
    EXPECT_EQ(Risultato(pcPortate), QStringLiteral("24"));
    f->Pagine[pcVelocita].da->ClickVoce(3);  // cm/sec
    EXPECT_EQ(Risultato(pcVelocita), QStringLiteral("0.01"));
}

TEST_F(Convertitore, SlopeIsTestedOnTheAngleInItsUnit) {
    struct Caso {
        int unita;  // 0 degrees, 1 gon, 2 radians
        const char* valore;
        const char* pendenza;
    };
    // The limit applies to the converted angle: 95 is impossible in degrees, but 95 gon have a
    // slope, while 1.6 radians are about 91.7 degrees and go past the vertical.
    const Caso casi[] = {
        {0, "1", "1.74550644081"},  {0, "90", "Verticale"},   {0, "95", "Impossibile"},
        {1, "100", "Verticale"},    {1, "95", "1270.6200601"},  // 85.5 degrees: below the vertical
        {2, "1.6", "Impossibile"},  {0, "45", "99.9999953205"}, {0, "0", "0"},
    };
    for (const auto& k : casi) {
        f->Pagine[pcAngoli].da->ClickVoce(k.unita);
        Digita(pcAngoli, QString::fromLatin1(k.valore).replace(QLatin1Char('.'), TZeEdit::SeparatoreDecimale()));
        EXPECT_EQ(Pendenza(), QString::fromLatin1(k.pendenza)) << k.unita << " " << k.valore;
    }
    EXPECT_EQ(TestoPendenza(5, 1.0), QString());
    // The two words of the slope speak the program's language.
    Lingua = 1;
    EXPECT_EQ(TestoPendenza(0, 90.0), QStringLiteral("Vertical"));
    EXPECT_EQ(TestoPendenza(0, 95.0), QStringLiteral("Impossible"));
    // Lingua is global and TearDown does not restore it, so it goes back to Italian here.
    Lingua = 0;
}

TEST_F(Convertitore, ValuesLastBetweenOpeningsAndDoubleClicksZoom) {
    Digita(pcLunghezze, QStringLiteral("3"));
    f->close();  // typing followed by closing is kept
    delete f;
    f = nullptr;
    EXPECT_DOUBLE_EQ(ValoriConversione[pcLunghezze], 3.0);
    f = new TfrmConversione;
    f->show();
    EXPECT_EQ(Risultato(pcLunghezze), QStringLiteral("300"));

    const QSize iniziale = f->size();
    // Sends the event straight to the form, near its top left corner. sendEvent delivers it before
    // returning, so the size can be read right after.
    auto doppio = [this] {
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(f->mapToGlobal(QPoint(2, 2))),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f, &e);
    };
    // The zoom runs in a cycle of four: three double clicks reach at least twice the first width
    // and height, and the fourth brings back exactly the first size.
    for (int i = 0; i < 3; ++i) doppio();
    EXPECT_EQ(f->Ingrandito(), 1);
    EXPECT_GE(f->width(), 2 * iniziale.width());
    EXPECT_GE(f->height(), 2 * iniziale.height());
    doppio();
    EXPECT_EQ(f->size(), iniziale);
}

TEST_F(Convertitore, ChiudiClosesTheModalDialogAndFreesIt) {
    RisponditoreScritto risponditore;
    bool visto = false;
    // The answer is registered before the dialog opens because ApriConversione does not return
    // until the dialog is closed; the click on btChiudi in here ends it.
    risponditore.Rispondi([&visto](RichiestaModale& r) {
        auto* d = qobject_cast<TfrmConversione*>(r.dialogo);
        visto = d != nullptr && d == frmConversione;
        if (d) {
            d->resize(d->sizeHint());
            d->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("convertitore.png")));
            d->PageControl1->setCurrentIndex(pcAngoli);
            d->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("convertitore_angoli.png")));
            d->btChiudi->click();
        }
        return 0;
    });
    ApriConversione(nullptr);
    EXPECT_TRUE(visto);
    EXPECT_EQ(frmConversione, nullptr);
}

}  // namespace
