// The application's themes: the chooser's check list (one theme checked at
// a time), "Annulla" leaving the look alone, "Accetta" restyling every
// window and keeping the theme for the next start, and a stored theme the
// platform lacks.
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QStyle>

#include "AiutiImpostazioni.h"
#include "CartellaTemporanea.h"
#include "Main.h"
#include "U_configurazione.h"
#include "U_frmchangetheme.h"
#include "U_lavoro.h"
#include "Ze_lingua.h"

namespace {

class TemiProva : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        ImpostaCartellaConfigurazione(cartella.Percorso().string());
        PrimoDisegnoFatto = 1;
    }
    void TearDown() override {
        // The next tests find the application as it was.
        QApplication::setStyle(stile);
        QApplication::setPalette(palette);
        TemaApplicazione.clear();
        ImpostaCartellaConfigurazione(std::string());
        Lingua = 0;
    }
    static QStringList Spuntati(const TfrmChangeTheme& d) {
        QStringList s;
        for (int i = 0; i < d.ListaTemi->count(); ++i)
            if (d.ListaTemi->item(i)->checkState() == Qt::Checked) s << d.ListaTemi->item(i)->text();
        return s;
    }
    static std::function<int(RichiestaModale&)> Scegli(const char* tema, const char* pulsante) {
        return [tema, pulsante](RichiestaModale& q) {
            auto* d = static_cast<TfrmChangeTheme*>(q.dialogo);
            const auto trovati = d->ListaTemi->findItems(QString::fromLatin1(tema), Qt::MatchExactly);
            EXPECT_EQ(trovati.size(), 1) << tema;
            if (!trovati.empty()) trovati[0]->setCheckState(Qt::Checked);
            PremiPulsante(q.dialogo, pulsante);
            return 0;
        };
    }
    CartellaTemporanea cartella{"temi"};
    const QString stile = QApplication::style()->name();
    const QPalette palette = QApplication::palette();
};

bool Scura(const QPalette& p) { return p.color(QPalette::Window).lightness() < 100; }

TEST_F(TemiProva, OneThemeIsCheckedAtATimeAndCancelKeepsTheLook) {
    ASSERT_TRUE(NomiTemi().contains(QStringLiteral("Fusion")));
    ASSERT_TRUE(NomiTemi().contains(QStringLiteral("Fusion Dark")));
    TfrmChangeTheme d;
    // The platform's style is the active theme before any is chosen.
    EXPECT_EQ(Spuntati(d), QStringList{TemaAttivo()});
    for (const char* tema : {"Fusion Dark", "Fusion"}) {
        d.ListaTemi->findItems(QString::fromLatin1(tema), Qt::MatchExactly)[0]->setCheckState(Qt::Checked);
        EXPECT_EQ(Spuntati(d), QStringList{QString::fromLatin1(tema)});
        EXPECT_EQ(d.ListaTemi->item(d.Scelto())->text(), QString::fromLatin1(tema));
    }
    // Unchecking the checked one leaves it checked: there is always a choice.
    d.ListaTemi->item(d.Scelto())->setCheckState(Qt::Unchecked);
    EXPECT_EQ(Spuntati(d), QStringList{QStringLiteral("Fusion")});

    RisponditoreScritto r;
    r.Rispondi(Scegli("Fusion Dark", "Button2"));
    EXPECT_EQ(ComandoTemi(nullptr), IDCANCEL);
    EXPECT_EQ(QApplication::style()->name(), stile);
    EXPECT_FALSE(Scura(QApplication::palette()));
    EXPECT_TRUE(TemaApplicazione.empty());
    EXPECT_FALSE(std::filesystem::exists(cartella / NOME_FILE_IMPOSTAZIONI));
}

TEST_F(TemiProva, AcceptRestylesTheApplicationAndTheNextStartWearsIt) {
    auto m = std::make_unique<TfrmMAIN>();
    RisponditoreScritto r;
    r.Rispondi(Scegli("Fusion Dark", "Button1"));
    m->Comando("emi1")->trigger();
    ASSERT_EQ(r.Richieste().size(), 1u);
    EXPECT_EQ(r.Richieste()[0], QStringLiteral("TfrmChangeTheme"));
    EXPECT_EQ(TemaApplicazione, "Fusion Dark");
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    EXPECT_TRUE(Scura(QApplication::palette()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Scura(m->palette()));  // the open windows follow
    m->resize(900, 500);
    m->show();
    QCoreApplication::processEvents();
    m->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/finestra_tema_scuro.png"));
    m.reset();

    // The settings hold the theme; a new start applies it before anything shows.
    Impostazioni imp;
    ASSERT_EQ(LeggiImpostazioni(PercorsoConfigurazione(NOME_FILE_IMPOSTAZIONI), imp), 1);
    EXPECT_EQ(imp.Tema, "Fusion Dark");
    QApplication::setStyle(QStringLiteral("Windows"));
    QApplication::setPalette(QApplication::style()->standardPalette());
    TemaApplicazione.clear();
    m = std::make_unique<TfrmMAIN>();
    EXPECT_EQ(TemaApplicazione, "Fusion Dark");
    EXPECT_TRUE(Scura(QApplication::palette()));
    {
        TfrmChangeTheme d;
        EXPECT_EQ(Spuntati(d), QStringList{QStringLiteral("Fusion Dark")});
    }
    // Back to a light theme: the dark palette goes with it.
    r.Rispondi(Scegli("Windows", "Button1"));
    m->emi1Click();
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("windows"));
    EXPECT_FALSE(Scura(QApplication::palette()));
}

TEST_F(TemiProva, AThemeThePlatformLacksLeavesTheLookAsItIs) {
    EXPECT_FALSE(ApplicaTema(QStringLiteral("Aqua Light Slate")));
    EXPECT_TRUE(TemaApplicazione.empty());
    // Stored by another installation: the window starts with its own look.
    Impostazioni imp;
    imp.Tema = "Aqua Light Slate";
    ASSERT_EQ(ScriviImpostazioni(PercorsoConfigurazione(NOME_FILE_IMPOSTAZIONI), imp), 1);
    TfrmMAIN m;
    EXPECT_EQ(QApplication::style()->name(), stile);
    EXPECT_TRUE(TemaApplicazione.empty());
}

TEST_F(TemiProva, BothLanguages) {
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        TfrmChangeTheme d;
        EXPECT_EQ(d.windowTitle(),
                  lingua ? QStringLiteral("Change Application Theme") : QStringLiteral("Cambia Tema Applicazione"));
        EXPECT_EQ(d.Button2->text(), lingua ? QStringLiteral("Cancel") : QStringLiteral("Annulla"));
        SalvaSchermataDialogo(&d, lingua ? QStringLiteral("temi_en") : QStringLiteral("temi_it"));
    }
}

}  // namespace
