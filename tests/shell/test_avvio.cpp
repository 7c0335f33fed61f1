// The start of the program: the language asked at the first start (and when
// the settings file cannot tell it), asked only once, and the theme's field
// that follows the 28 bytes of the settings file.
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QPushButton>
#include <cstdio>
#include <fstream>

#include "ApplicazioneProva.h"
#include "CartellaTemporanea.h"
#include "Main.h"
#include "QtRisponditore.h"
#include "Radiog.h"
#include "U_configurazione.h"
#include "U_frmopzioniambiente.h"
#include "U_lavoro.h"
#include "Ze_lingua.h"

namespace {

namespace fs = std::filesystem;

void ScriviByte(const fs::path& p, const std::vector<unsigned char>& b) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

std::vector<unsigned char> LeggiByte(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

class Avvio : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override { ImpostaCartellaConfigurazione(cartella.Percorso().string()); }
    void TearDown() override {
        ImpostaCartellaConfigurazione(std::string());
        Lingua = 0;
    }
    fs::path File() const { return cartella / NOME_FILE_IMPOSTAZIONI; }
    CartellaTemporanea cartella{"avvio"};
};

// The language dialog answered: the item clicked (-1 none), then OK.
std::function<int(RichiestaModale&)> Scegli(int voce, int* mostrata = nullptr) {
    return [voce, mostrata](RichiestaModale& q) {
        auto* d = static_cast<TfrmLingua*>(q.dialogo);
        if (mostrata) *mostrata = d->RadioG1->ItemIndex();
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Lingua / Language"));
        if (voce >= 0) d->RadioG1->ClickVoce(voce);
        d->Button1->click();
        return 0;
    };
}

TEST_F(Avvio, TheFirstStartAsksTheLanguageOnceAndRemembersIt) {
    RisponditoreScritto r;
    int mostrata = 99;
    r.Rispondi(Scegli(1, &mostrata));
    EXPECT_EQ(ImpostaLinguaAvvio(), 1);
    EXPECT_EQ(Lingua, 1);
    EXPECT_EQ(mostrata, -1);  // no language chosen beforehand
    ASSERT_EQ(r.Richieste().size(), 1u);
    EXPECT_EQ(r.Richieste()[0], QStringLiteral("TfrmLingua"));
    EXPECT_EQ(LeggiByte(File()).size(), 28u);
    // The next start reads it and asks nothing; the window speaks it.
    Lingua = 0;
    EXPECT_EQ(ImpostaLinguaAvvio(), 1);
    EXPECT_EQ(r.Richieste().size(), 1u);
    TfrmMAIN m;
    EXPECT_EQ(Lingua, 1);
    EXPECT_FALSE(m.MainMenuE->isHidden());
}

TEST_F(Avvio, ConfirmedWithoutAChoiceOrClosedTheLanguageIsItalian) {
    for (int risposta : {0, static_cast<int>(IDCANCEL)}) {
        fs::remove(File());
        RisponditoreScritto r;
        if (risposta == 0)
            r.Rispondi(Scegli(-1));
        else
            r.Rispondi(IDCANCEL);
        EXPECT_EQ(ImpostaLinguaAvvio(), 0) << risposta;
        EXPECT_EQ(Lingua, 0) << risposta;
        EXPECT_EQ(LeggiLinguaImpostazioni(File().string()), 0) << risposta;
    }
}

TEST_F(Avvio, ASettingsFileThatCannotTellTheLanguageAsksAndKeepsTheRest) {
    struct Caso {
        const char* nome;
        std::vector<unsigned char> byte;
        int lingua;  // what the file tells, -1 nothing
    };
    Impostazioni conGradiente;
    conGradiente.Lingua = 7;
    conGradiente.Gradiente = {0x112233, 0x445566, 1, 5, 1};
    ScriviImpostazioni(File().string(), conGradiente);
    const std::vector<unsigned char> lingua7 = LeggiByte(File());
    const Caso casi[] = {
        {"empty", {}, -1},
        {"two bytes", {1, 0}, -1},
        {"language 7 in a whole file", lingua7, -1},
        {"negative language", {0xFF, 0xFF, 0xFF, 0xFF}, -1},
        {"only the language", {1, 0, 0, 0}, 1},
        {"Italian, short", {0, 0, 0, 0, 9, 9}, 0},
    };
    for (const Caso& c : casi) {
        ScriviByte(File(), c.byte);
        EXPECT_EQ(LeggiLinguaImpostazioni(File().string()), c.lingua) << c.nome;
        RisponditoreScritto r;
        r.Rispondi(Scegli(1));
        Lingua = 0;
        EXPECT_EQ(ImpostaLinguaAvvio(), c.lingua >= 0 ? c.lingua : 1) << c.nome;
        EXPECT_EQ(r.Richieste().size(), c.lingua >= 0 ? 0u : 1u) << c.nome;
    }
    // The answer went into the whole file without losing its background.
    ScriviByte(File(), lingua7);
    RisponditoreScritto r;
    r.Rispondi(Scegli(1));
    ImpostaLinguaAvvio();
    Impostazioni letto;
    ASSERT_EQ(LeggiImpostazioni(File().string(), letto), 1);
    EXPECT_EQ(letto.Lingua, 1);
    EXPECT_EQ(letto.Gradiente.Bande, 5);
    EXPECT_EQ(letto.Gradiente.ColoreIniziale, 0x112233);
}

TEST(ImpostazioniTema, TheThemeFollowsTheTwentyEightBytesAndAShortFieldIsNoTheme) {
    CartellaTemporanea c("tema");
    const std::string p = (c / NOME_FILE_IMPOSTAZIONI).string();
    Impostazioni imp;
    imp.Lingua = 1;
    imp.Gradiente.Bande = 4;
    ASSERT_EQ(ScriviImpostazioni(p, imp), 1);
    const std::vector<unsigned char> senza = LeggiByte(p);
    imp.Tema = "Fusion Dark";
    ASSERT_EQ(ScriviImpostazioni(p, imp), 1);
    const std::vector<unsigned char> con = LeggiByte(p);
    ASSERT_EQ(con.size(), 60u);
    // The 28 bytes stay where older readers find them.
    EXPECT_TRUE(std::equal(senza.begin(), senza.end(), con.begin()));
    Impostazioni letto;
    ASSERT_EQ(LeggiImpostazioni(p, letto), 1);
    EXPECT_EQ(letto.Tema, "Fusion Dark");
    EXPECT_EQ(letto.Gradiente.Bande, 4);
    // A name longer than the field is cut, never written past it.
    imp.Tema = std::string(80, 'x');
    ASSERT_EQ(ScriviImpostazioni(p, imp), 1);
    EXPECT_EQ(LeggiByte(p).size(), 60u);
    ASSERT_EQ(LeggiImpostazioni(p, letto), 1);
    EXPECT_EQ(letto.Tema, std::string(31, 'x'));
    // Cut short: the settings read, no theme.
    ScriviByte(p, std::vector<unsigned char>(con.begin(), con.begin() + 40));
    letto = Impostazioni();
    ASSERT_EQ(LeggiImpostazioni(p, letto), 1);
    EXPECT_TRUE(letto.Tema.empty());
    EXPECT_EQ(letto.Lingua, 1);
}

}  // namespace
