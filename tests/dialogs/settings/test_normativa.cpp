// The design-code dialog and its command: the enabling by the code, the
// defaults of "Imposta coefficienti", the question on coefficients that are
// not the code's, and the command's copy, restore and notification; the
// tool-bar button and the status panel of the main window.
#include <QAbstractButton>
#include <QTabWidget>
#include <memory>

#include "AiutiImpostazioni.h"
#include "Dati.h"
#include "Main.h"
#include "Radiog.h"
#include "U_configurazione.h"
#include "U_frmabout.h"
#include "U_lavoro.h"
#include "U_normativa.h"
#include "U_progetto.h"
#include "Ze_lingua.h"

namespace {

class Normativa : public ConApplicazione, public ::testing::Test {
protected:
    // Under code 0 with the seismic set of the older codes, as a project
    // made under the older code holds it.
    void CodiceZero() {
        ContatoriLavoro.Normativa = 0;
        InizializzaCoefficientiParzialiSisma(CoefficientiParzialiSismici);
    }
};

std::vector<double> Valori(const RecordCoefficientiParziali& c) {
    return std::vector<double>(std::begin(c.Valori), std::end(c.Valori));
}

TEST_F(Normativa, FromCodeZeroToTwoAsksUntilTheCoefficientsAreTheCodes) {
    CodiceZero();
    const std::vector<uint8_t> prima = DatiProgetto();
    RegistroNotifiche notifiche;
    RisponditoreScritto r;
    std::string titolo;
    r.Rispondi([&](RichiestaModale& q) {
        auto* d = static_cast<TfrmNormativa*>(q.dialogo);
        EXPECT_FALSE(d->ZeEdit34->isEnabled());
        EXPECT_TRUE(d->ZeEdit4->isEnabled());
        d->RadioG1->ClickVoce(2);
        EXPECT_TRUE(d->ZeEdit34->isEnabled());
        EXPECT_FALSE(d->ZeEdit4->isEnabled());
        PremiPulsante(q.dialogo, "btAccetta");  // asks; "No" keeps it open
        EXPECT_TRUE(d->isVisible());
        PremiPulsante(q.dialogo, "SpeedButton1");
        EXPECT_EQ(Mostrato(d->ZeEdit12), QStringLiteral("1.00"));
        EXPECT_EQ(Mostrato(d->ZeEdit1), QStringLiteral("1.20"));
        PremiPulsante(q.dialogo, "btAccetta");  // now closes without a question
        return 0;
    });
    r.Rispondi([&](RichiestaModale& q) {
        titolo = q.messaggio->titolo;
        return IDNO;
    });
    EXPECT_EQ(ComandoNormativa(nullptr), IDOK);
    ASSERT_EQ(r.Testi().size(), 1u);
    EXPECT_NE(r.Testi()[0].find("non coincidono con quelli previsti"), std::string::npos);
    EXPECT_EQ(titolo, "Controllo dati");
    EXPECT_EQ(ContatoriLavoro.Normativa, 2);
    EXPECT_EQ(Valori(CoefficientiParzialiSismici),
              (std::vector<double>{1, 1, 0, 1, 1, 1, 1, 1, 1.2, 1, 1.3, 0}));
    EXPECT_EQ(Valori(CoefficientiParzialiStatici),
              (std::vector<double>{1, 1, 0, 1.3, 1.25, 1.25, 1.4, 1, 1.1, 1, 1.3, 0}));
    EXPECT_EQ(notifiche.Bits(), std::vector<int>{NOTIFICA_TUTTO});
    EXPECT_NE(DatiProgetto(), prima);
}

TEST_F(Normativa, CodeZeroAcceptsAnythingAndItsButtonChangesNothing) {
    CodiceZero();
    CoefficientiParzialiStatici[CP_GAMMA_TAN_PHI] = 7.0;  // far from any code
    RegistroNotifiche notifiche;
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        PremiPulsante(q.dialogo, "SpeedButton1");
        PremiPulsante(q.dialogo, "btAccetta");
        return 0;
    });
    EXPECT_EQ(ComandoNormativa(nullptr), IDOK);
    EXPECT_TRUE(r.Testi().empty());
    EXPECT_EQ(CoefficientiParzialiStatici[CP_GAMMA_TAN_PHI], 7.0);
    EXPECT_TRUE(notifiche.Bits().empty());  // nothing changed
}

TEST_F(Normativa, CancelAfterChangesLeavesTheProjectAsItWas) {
    CodiceZero();
    const std::vector<uint8_t> prima = DatiProgetto();
    RegistroNotifiche notifiche;
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        auto* d = static_cast<TfrmNormativa*>(q.dialogo);
        d->RadioG1->ClickVoce(1);
        PremiPulsante(q.dialogo, "SpeedButton1");
        Digita(d->ZeEdit3, QStringLiteral("1.5"));
        EXPECT_EQ(CoefficientiParzialiStatici[CP_GAMMA_G_SFAVOREVOLE], 1.5);
        PremiPulsante(q.dialogo, "btAnnulla");
        return 0;
    });
    EXPECT_EQ(ComandoNormativa(nullptr), IDCANCEL);
    EXPECT_EQ(DatiProgetto(), prima);
    EXPECT_TRUE(notifiche.Bits().empty());
}

TEST_F(Normativa, ReadOnlyFavourableCoefficientsAndRangeOfTheGeotechnicalOnes) {
    RegistroNotifiche notifiche;
    TfrmNormativa d;
    EXPECT_TRUE(d.ZeEdit6->isReadOnly());
    EXPECT_TRUE(d.ZeEdit93->isReadOnly());
    EXPECT_FALSE(d.ZeEdit3->isReadOnly());
    RisponditoreScritto r;
    Digita(d.ZeEdit34, QStringLiteral("0.5"));  // M2 coefficients are at least 1
    EXPECT_EQ(CoefficientiParzialiStatici[CP_GAMMA_TAN_PHI], 1.25);
    ASSERT_EQ(r.Testi().size(), 1u);
    EXPECT_EQ(r.Testi()[0], "Statiche M2 γφ': valore fuori dai limiti ammessi [1..100]");
}

TEST_F(Normativa, BothLanguagesAndTheirPictures) {
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        TfrmNormativa d;
        EXPECT_EQ(d.windowTitle(), lingua ? QStringLiteral("Rule") : QStringLiteral("Coefficienti parziali e di combinazione"));
        EXPECT_EQ(d.PageControl1->tabText(2), lingua ? QStringLiteral("Safety coefficient") : QStringLiteral("Coefficienti sicurezza"));
        EXPECT_EQ(d.btAnnulla->text(), lingua ? QStringLiteral("Cancel") : QStringLiteral("Annulla"));
        // The N.T.C. texts name the 2018 code, never a 2017 one.
        for (QLabel* l : d.findChildren<QLabel*>()) EXPECT_FALSE(l->text().contains(QStringLiteral("2017")));
        for (int p = 0; p < 3; ++p) {
            d.PageControl1->setCurrentIndex(p);
            SalvaSchermataDialogo(&d, QStringLiteral("normativa_%1_%2").arg(lingua ? "en" : "it").arg(p + 1));
        }
    }
    Lingua = 0;
}

TEST_F(Normativa, MainWindowCommandsOpenTheSettingsAndThePanelShowsTheCode) {
    CartellaProva cartella("normativa");
    ImpostaCartellaConfigurazione(cartella.Percorso().string());
    UscitaSenzaConferma = 1;
    {
        TfrmMAIN m;
        ImpostaProgettoModificato(0);
        EXPECT_EQ(m.PanelNorm->text(), QStringLiteral("N.T.C. 2018  DM 17/01/2018"));
        RisponditoreScritto r;
        r.Rispondi([](RichiestaModale& q) {
            EXPECT_EQ(q.nome, QStringLiteral("TfrmNormativa"));
            static_cast<TfrmNormativa*>(q.dialogo)->RadioG1->ClickVoce(0);
            PremiPulsante(q.dialogo, "btAccetta");
            return 0;
        });
        m.Comando("tbNorm")->trigger();
        EXPECT_EQ(m.PanelNorm->text(), QStringLiteral("DM 11/03/88 + Norme 1996/97"));
        EXPECT_EQ(ProgettoModificato(), 1);
        // The menu command: Cancel changes nothing.
        ImpostaProgettoModificato(0);
        r.Rispondi(IDCANCEL);
        m.Comando("Normativa1")->trigger();
        EXPECT_EQ(ContatoriLavoro.Normativa, 0);
        EXPECT_EQ(ProgettoModificato(), 0);
        // The other settings commands of the menus and the tool bar.
        for (const char* c : {"Opzionianalisi1", "btopzana", "Opzionidicalcolo1", "Impostaanalisisismica1", "btSisma"}) {
            r.Rispondi(IDCANCEL);
            m.Comando(c)->trigger();
        }
        EXPECT_EQ(r.Richieste(),
                  (std::vector<QString>{QStringLiteral("TfrmNormativa"), QStringLiteral("TfrmNormativa"),
                                        QStringLiteral("TfrmOpzAna"), QStringLiteral("TfrmOpzAna"),
                                        QStringLiteral("TfrmOpzCalcolo"), QStringLiteral("TfrmOpzSisma"),
                                        QStringLiteral("TfrmOpzSisma")}));
        EXPECT_EQ(ProgettoModificato(), 0);
        EXPECT_EQ(r.Rimasti(), 0u);
    }
    ImpostaCartellaConfigurazione(std::string());
    UscitaSenzaConferma = 0;
}

}  // namespace
