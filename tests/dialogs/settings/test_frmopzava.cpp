// The intervention, advanced, boundary and exclusion settings: their
// enabling rules, what Accept derives, the commands' restore and
// notification, the sub-dialogs of the analysis options and the pictures.
#include <cmath>

#include "AiutiImpostazioni.h"
#include "Dati.h"
#include "Radiog.h"
#include "U_frmopzana.h"
#include "U_frmopzava.h"
#include "Ze_lingua.h"
#include "Zecheck.h"

namespace {

class OpzioniAvanzateProva : public ConApplicazione, public ::testing::Test {};

// Answers the next modal request with a function of its dialog, then the button.
template <class D, class F>
void Rispondi(RisponditoreScritto& r, F lavoro, const char* pulsante) {
    r.Rispondi([lavoro, pulsante](RichiestaModale& q) {
        lavoro(*static_cast<D*>(q.dialogo));
        PremiPulsante(q.dialogo, pulsante);
        return 0;
    });
}

TEST_F(OpzioniAvanzateProva, InterventionOptionsStartUnchosenAndFollowTheResistanceKind) {
    EXPECT_EQ(OpzioniAnalisi.InfluenzaInterventi, -1);
    RegistroNotifiche notifiche;
    RisponditoreScritto r;
    Rispondi<TfrmOpzAnaInter>(r, [](TfrmOpzAnaInter& d) {
        EXPECT_EQ(d.RadioG1->ItemIndex(), -1);
        EXPECT_TRUE(d.ZeEdit1->isEnabled());
        EXPECT_FALSE(d.RadioG2->isEnabled());
        d.RadioG1->ClickVoce(1);
        d.RadioG3->ClickVoce(1);
        EXPECT_FALSE(d.ZeEdit1->isEnabled());
        EXPECT_TRUE(d.RadioG2->isEnabled());
    }, "Button1");
    EXPECT_EQ(ComandoOpzioniInterventi(nullptr), IDOK);
    EXPECT_EQ(OpzioniAnalisi.InfluenzaInterventi, 1);
    EXPECT_EQ(OpzioniAnalisi.ResistenzaInterventiUtente, 1);
    EXPECT_EQ(OpzioniAnalisi.SicurezzaResistenzaInterventi, 1.25);
    EXPECT_EQ(notifiche.Bits(), std::vector<int>{NOTIFICA_TUTTO});
}

TEST_F(OpzioniAvanzateProva, AdvancedCancelRestoresFromTheMenuButNotInsideTheAnalysisOptions) {
    InstallaSottoDialoghiOpzioniAnalisi();
    const std::vector<uint8_t> prima = DatiProgetto();
    RegistroNotifiche notifiche;
    RisponditoreScritto r;
    auto spegni = [](TfrmOpzAva& d) {
        d.ZeCheck3->click();
        EXPECT_FALSE(d.RadioG2->isEnabled());
        d.ZeCheck1->click();
    };
    Rispondi<TfrmOpzAva>(r, spegni, "Button2");
    EXPECT_EQ(ComandoOpzioniAvanzate(nullptr), IDCANCEL);
    EXPECT_EQ(DatiProgetto(), prima);
    // Inside the analysis options the sub-dialog's Cancel keeps the change
    // until the outer dialog ends.
    r.Rispondi([&](RichiestaModale& q) {
        Rispondi<TfrmOpzAva>(r, spegni, "Button2");
        static_cast<TfrmOpzAna*>(q.dialogo)->Button3->click();
        EXPECT_EQ(OpzioniAnalisi.FaldaAttiva, 0);
        EXPECT_EQ(OpzioniAnalisi.RegimeFalda, 0);
        PremiPulsante(q.dialogo, "Button1");
        return 0;
    });
    EXPECT_EQ(ComandoOpzioniAnalisi(nullptr), IDOK);
    EXPECT_EQ(OpzioniAnalisi.FaldaAttiva, 0);
    EXPECT_EQ(OpzioniAnalisi.CarichiDistribuitiAttivi, 0);
    EXPECT_EQ(notifiche.Bits(), std::vector<int>{NOTIFICA_TUTTO});
}

TEST_F(OpzioniAvanzateProva, BoundaryTolerancesAndHeightsAreStoredOnAcceptOnly) {
    RisponditoreScritto r;
    auto scrivi = [](TfrmContorno& d) {
        EXPECT_EQ(Mostrato(d.ZeEdit10), QStringLiteral("-4"));
        Digita(d.ZeEdit10, QStringLiteral("-6"));
        Digita(d.ZeEdit6, QStringLiteral("0.3"));
    };
    const std::vector<uint8_t> prima = DatiProgetto();
    Rispondi<TfrmContorno>(r, scrivi, "Button2");
    EXPECT_EQ(ComandoContorno(nullptr), IDCANCEL);
    EXPECT_EQ(DatiProgetto(), prima);
    Rispondi<TfrmContorno>(r, scrivi, "Button1");
    EXPECT_EQ(ComandoContorno(nullptr), IDOK);
    EXPECT_DOUBLE_EQ(OpzioniAnalisi.TolleranzaEquilibrio, 1e-6);
    EXPECT_EQ(OpzioniAnalisi.AltezzaForzaValle, 3000);
    EXPECT_EQ(OpzioniAnalisi.AltezzaForzaMonte, 0);
}

TEST_F(OpzioniAvanzateProva, TheShapeRuleAndTheInterSliceFunction) {
    TfrmContorno d;
    EXPECT_FALSE(d.ZeEdit2->isEnabled());  // constant
    d.RadioG1->ClickVoce(3);
    EXPECT_TRUE(d.ZeEdit2->isEnabled());
    EXPECT_EQ(d.Label2->text(), QStringLiteral("Ordinata iniziale"));
    d.RadioG1->ClickVoce(2);
    EXPECT_FALSE(d.ZeEdit3->isEnabled());
    EXPECT_EQ(d.Label2->text(), QStringLiteral("Ordinata iniziale"));  // kept
    EXPECT_EQ(OpzioniAnalisi.ParametroFunzione1, 0.25);

    struct Caso {
        int forma;
        double x, f;
    };
    const Caso casi[] = {{0, 0.3, 1.0},  {1, 0.125, 0.5}, {1, 0.5, 1.0}, {1, 0.875, 0.5},
                         {2, 0.5, 1.0},  {3, 0.0, 0.25},  {3, 1.0, 0.75}};
    for (const Caso& c : casi)
        EXPECT_NEAR(FunzioneInterstriscia(c.forma, 0.25, 0.75, c.x), c.f, 1e-12) << c.forma << " " << c.x;
    // The truncated sine passes f = 1 between its ends.
    double massimo = 0;
    for (int i = 0; i <= 100; ++i) massimo = std::max(massimo, FunzioneInterstriscia(3, 0.25, 0.75, i / 100.0));
    EXPECT_NEAR(massimo, 1.0, 1e-3);
}

TEST_F(OpzioniAvanzateProva, ExclusionSwitchesGreyTheirLimitsAndCancelRestoresThem) {
    const std::vector<uint8_t> prima = DatiProgetto();
    RegistroNotifiche notifiche;
    RisponditoreScritto r;
    Rispondi<TfrmCondizioniEscl>(r, [](TfrmCondizioniEscl& d) {
        for (int i : {0, 1, 3, 7}) EXPECT_TRUE(d.ZeEdit[i]->isEnabled()) << i;  // chord, height, volume, slope
        EXPECT_FALSE(d.ZeEdit[4]->isEnabled());
        EXPECT_TRUE(d.ZeEdit[10]->isEnabled());  // the safety coefficient whatever its switch
        d.ZeCheck[0]->click();
        EXPECT_FALSE(d.ZeEdit[0]->isEnabled());
        EXPECT_EQ(CondizioniEsclusione.LimiteCorda, 1.0);
        Digita(d.ZeEdit[4], QStringLiteral("3"));  // changed while off
    }, "Button2");
    EXPECT_EQ(ComandoCondizioniEsclusione(nullptr), IDCANCEL);
    EXPECT_EQ(DatiProgetto(), prima);
    Rispondi<TfrmCondizioniEscl>(r, [](TfrmCondizioniEscl&) {}, "Button1");
    EXPECT_EQ(ComandoCondizioniEsclusione(nullptr), IDOK);
    EXPECT_TRUE(notifiche.Bits().empty());
    Rispondi<TfrmCondizioniEscl>(r, [](TfrmCondizioniEscl& d) { d.ZeCheck[4]->click(); }, "Button1");
    EXPECT_EQ(ComandoCondizioniEsclusione(nullptr), IDOK);
    EXPECT_EQ(CondizioniEsclusione.EscludiXValleMinore, 1);
    EXPECT_EQ(notifiche.Bits(), std::vector<int>{NOTIFICA_TUTTO});
}

TEST_F(OpzioniAvanzateProva, BothLanguagesAndTheirPictures) {
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        const QString s = QString::fromLatin1(lingua ? "en" : "it");
        TfrmOpzAnaInter a;
        EXPECT_EQ(a.windowTitle(),
                  lingua ? QStringLiteral("Options analysis retaining structures") : QStringLiteral("Opzioni Analisi Interventi"));
        SalvaSchermataDialogo(&a, QStringLiteral("opzanainter_") + s);
        TfrmOpzAva b;
        EXPECT_EQ(b.ZeCheck3->text(), lingua ? QStringLiteral("Groundwater") : QStringLiteral("Falda"));
        SalvaSchermataDialogo(&b, QStringLiteral("opzava_") + s);
        TfrmContorno c;
        SalvaSchermataDialogo(&c, QStringLiteral("contorno_") + s);
        TfrmCondizioniEscl e;
        EXPECT_EQ(e.ZeCheck[0]->text(), lingua ? QStringLiteral("Chord lower than") : QStringLiteral("Corda minore di"));
        EXPECT_EQ(e.ZeCheck[10]->text(),
                  lingua ? QStringLiteral("Safety factor greater than") : QStringLiteral("Coeff. sicurezza maggiore di"));
        SalvaSchermataDialogo(&e, QStringLiteral("condizioniescl_") + s);
    }
}

}  // namespace
