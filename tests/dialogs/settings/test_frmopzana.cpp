// The analysis options: the copies written back at closing, the enabling
// rule of methods, surface kinds, automatic search and slices, the
// sub-dialogs' copy and restore, and the command's restore on Cancel.
#include <QAbstractButton>

#include "AiutiImpostazioni.h"
#include "Dati.h"
#include "Radiog.h"
#include "U_coefficienti.h"
#include "U_frmopzana.h"
#include "Ze_lingua.h"
#include "Zecheck.h"

namespace {

class OpzioniAnalisiProva : public ConApplicazione, public ::testing::Test {
protected:
    void TearDown() override { SottoDialoghiOpzAna = {}; }
};

QAbstractButton* Voce(TRadioG* g, int i) {
    return g->findChild<QAbstractButton*>(QStringLiteral("voce%1").arg(i));
}

TEST_F(OpzioniAnalisiProva, MethodAndSurfaceKindsReachTheRecordOnlyAtClosing) {
    RegistroNotifiche notifiche;
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        auto* d = static_cast<TfrmOpzAna*>(q.dialogo);
        EXPECT_FALSE(d->ZeCheck4->isEnabled());  // Fellenius: circles only
        d->RadioG5->ClickVoce(6);                 // Spencer
        EXPECT_TRUE(d->ZeCheck4->isEnabled());
        d->ZeCheck4->click();   // generic
        d->ZeCheck1->click();   // no circles
        d->RadioG3->ClickVoce(1);
        EXPECT_EQ(OpzioniAnalisi.MetodoCorrente, 0);  // still the copies
        EXPECT_EQ(OpzioniAnalisi.TipiSuperficie, 1);
        // Fellenius and Bishop follow the circles as stored at opening.
        EXPECT_TRUE(Voce(d->RadioG5, 0)->isEnabled());
        PremiPulsante(q.dialogo, "Button1");
        return 0;
    });
    EXPECT_EQ(ComandoOpzioniAnalisi(nullptr), IDOK);
    EXPECT_EQ(OpzioniAnalisi.MetodoCorrente, 6);
    EXPECT_EQ(OpzioniAnalisi.TipiSuperficie, 4);
    EXPECT_EQ(OpzioniAnalisi.TipoAnalisiTerreni, 1);
    EXPECT_EQ(notifiche.Bits(), std::vector<int>{NOTIFICA_TUTTO});
    // Opened again without circles, the two circle methods are not offered.
    TfrmOpzAna d;
    EXPECT_FALSE(Voce(d.RadioG5, 0)->isEnabled());
    EXPECT_FALSE(Voce(d.RadioG5, 1)->isEnabled());
    EXPECT_TRUE(Voce(d.RadioG5, 2)->isEnabled());
}

TEST_F(OpzioniAnalisiProva, FelleniusKeepsTheTicksOfTheKindsItDisables) {
    OpzioniAnalisi.MetodoCorrente = 2;
    OpzioniAnalisi.TipiSuperficie = 1 | 2 | 4;
    OpzioniAnalisi.RicercaAutomatica = 1;
    {
        TfrmOpzAna d;
        // What is shown agrees with the ticks from the start.
        EXPECT_TRUE(d.ZeCheck2->isEnabled());
        EXPECT_TRUE(d.RadioG1->isEnabled());
        d.RadioG5->ClickVoce(0);
        EXPECT_FALSE(d.ZeCheck3->isEnabled());
        EXPECT_FALSE(d.ZeCheck4->isEnabled());
        EXPECT_TRUE(d.ZeCheck3->isChecked());
        EXPECT_TRUE(d.ZeCheck4->isChecked());
        d.ImpostaRisultato(IDOK);
    }
    EXPECT_EQ(OpzioniAnalisi.MetodoCorrente, 0);
    EXPECT_EQ(OpzioniAnalisi.TipiSuperficie, 7);
}

TEST_F(OpzioniAnalisiProva, AutomaticSearchFollowsGenericAndSlicesOneEditAtATime) {
    TfrmOpzAna d;
    d.RadioG5->ClickVoce(3);
    EXPECT_FALSE(d.ZeCheck2->isEnabled());
    d.ZeCheck4->click();
    EXPECT_TRUE(d.ZeCheck2->isEnabled());
    EXPECT_FALSE(d.RadioG1->isEnabled());
    d.ZeCheck2->click();
    EXPECT_EQ(OpzioniAnalisi.RicercaAutomatica, 1);  // on the record at once
    EXPECT_TRUE(d.RadioG1->isEnabled());
    d.ZeCheck4->click();
    EXPECT_FALSE(d.ZeCheck2->isEnabled());
    EXPECT_FALSE(d.RadioG1->isEnabled());

    EXPECT_FALSE(d.ZeEdit5->isEnabled());
    EXPECT_TRUE(d.ZeEdit6->isEnabled());
    d.RadioG6->ClickVoce(0);
    EXPECT_TRUE(d.ZeEdit5->isEnabled());
    EXPECT_FALSE(d.ZeEdit6->isEnabled());
    RisponditoreScritto r;
    Digita(d.ZeEdit5, QStringLiteral("25"));  // above 20 m
    EXPECT_EQ(OpzioniAnalisi.LarghezzaStrisce, 1.0);
    Digita(d.ZeEdit5, QStringLiteral("2.5"));
    EXPECT_EQ(OpzioniAnalisi.LarghezzaStrisce, 2.5);
    EXPECT_EQ(r.Testi().size(), 1u);
    // Neither a width of 0 nor a count beyond the range reaches the record.
    Digita(d.ZeEdit5, QStringLiteral("0"));
    EXPECT_EQ(OpzioniAnalisi.LarghezzaStrisce, 2.5);
    d.RadioG6->ClickVoce(1);
    Digita(d.ZeEdit6, QStringLiteral("100000"));
    EXPECT_EQ(OpzioniAnalisi.NumeroStrisce, 20);
    Digita(d.ZeEdit6, QStringLiteral("4"));
    EXPECT_EQ(OpzioniAnalisi.NumeroStrisce, 20);
    EXPECT_EQ(r.Testi().size(), 4u);
}

TEST_F(OpzioniAnalisiProva, CancelRestoresTheWholeRecordIncludingSubDialogs) {
    const std::vector<uint8_t> prima = DatiProgetto();
    int aperti = 0;
    // The boundary conditions change the record and are cancelled; the
    // exclusion conditions change theirs and are accepted.
    SottoDialoghiOpzAna.Contorno = [&](QWidget*) {
        ++aperti;
        OpzioniAnalisi.ForzaValle = 5.0;
        OpzioniAnalisi.StrisceANumero = 0;
        return IDCANCEL;
    };
    SottoDialoghiOpzAna.Esclusione = [&](QWidget*) {
        ++aperti;
        CondizioniEsclusione.LimiteCorda = 3.0;
        return IDOK;
    };
    RegistroNotifiche notifiche;
    RisponditoreScritto r;
    r.Rispondi([&](RichiestaModale& q) {
        auto* d = static_cast<TfrmOpzAna*>(q.dialogo);
        d->RadioG5->ClickVoce(5);
        PremiPulsante(q.dialogo, "BtParMetodo");
        EXPECT_EQ(OpzioniAnalisi.ForzaValle, 0.0);
        EXPECT_EQ(OpzioniAnalisi.StrisceANumero, 1);
        EXPECT_TRUE(notifiche.Bits().empty());
        PremiPulsante(q.dialogo, "BtEsclusione");
        EXPECT_EQ(notifiche.Bits(), std::vector<int>{NOTIFICA_TUTTO});
        PremiPulsante(q.dialogo, "Button2");
        return 0;
    });
    EXPECT_EQ(ComandoOpzioniAnalisi(nullptr), IDCANCEL);
    EXPECT_EQ(aperti, 2);
    EXPECT_EQ(OpzioniAnalisi.MetodoCorrente, 0);
    // The exclusion conditions were accepted in their own dialog.
    EXPECT_EQ(CondizioniEsclusione.LimiteCorda, 3.0);
    CondizioniEsclusione.LimiteCorda = 1.0;
    EXPECT_EQ(DatiProgetto(), prima);
}

TEST_F(OpzioniAnalisiProva, AcceptWithoutChangeTellsNothingAndMissingSubDialogsSaySo) {
    RegistroNotifiche notifiche;
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        PremiPulsante(q.dialogo, "Button3");
        PremiPulsante(q.dialogo, "Button1");
        return 0;
    });
    EXPECT_EQ(ComandoOpzioniAnalisi(nullptr), IDOK);
    EXPECT_TRUE(notifiche.Bits().empty());
    ASSERT_EQ(r.Testi().size(), 1u);
    EXPECT_TRUE(r.Contiene("Opzioni avanzate"));
}

TEST_F(OpzioniAnalisiProva, BothLanguagesAndTheirPictures) {
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        TfrmOpzAna d;
        EXPECT_EQ(d.windowTitle(), lingua ? QStringLiteral("Analysis options") : QStringLiteral("Opzioni analisi"));
        EXPECT_EQ(d.ZeCheck4->text(), lingua ? QStringLiteral("Generic") : QStringLiteral("Generica"));
        EXPECT_EQ(Voce(d.RadioG5, 3)->text(), lingua ? QStringLiteral("Janbu generalized") : QStringLiteral("Janbu completo"));
        SalvaSchermataDialogo(&d, QStringLiteral("opzana_%1").arg(lingua ? "en" : "it"));
    }
    Lingua = 0;
}

}  // namespace
