// The report dialogs driven as the user does: the generation dialog writes
// the report with the chosen name and language, asks before replacing and
// opens the file; the drawings dialog binds the figure switches; the format
// dialog shows the styles and changes them at once.
#include <QColorDialog>
#include <QFontDialog>
#include <QRadioButton>
#include <QTabWidget>
#include <filesystem>
#include <fstream>

#include "../../dialogs/settings/AiutiImpostazioni.h"
#include "../ControlloRtf.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "Gestionerelazione.h"
#include "Pl_shell.h"
#include "Radiog.h"
#include "U_frel.h"
#include "U_frmfrel.h"
#include "U_frmgenrel.h"
#include "U_statusfile.h"
#include "Ze_lingua.h"
#include "Zecheck.h"

namespace fs = std::filesystem;
using namespace controllo_rtf;

namespace {

// The dialogs work on global state, so each test gets default formats and a project folder of its
// own, and the handler that opens finished reports is swapped for one that only records the paths.
class DialoghiRelazione : public ConApplicazione, public ::testing::Test {
protected:
    CartellaTemporanea cartella{"dialoghi_relazione"};
    std::vector<std::string> aperti;
    // The handler in force before the test, returned by ImpostaGestoreApertura and handed back in
    // TearDown.
    GestoreApertura precedente;

    void SetUp() override {
        OpzFormato = cOpzFormato();
        FileStato.CartellaProgetto = (cartella / "lavoro").string();
        precedente = ImpostaGestoreApertura([this](const std::string& p) {
            aperti.push_back(p);
            return true;
        });
    }
    void TearDown() override {
        // The recording lambda holds this, so it must be taken out before the fixture is
        // destroyed; a later opening would otherwise write into a dead vector.
        ImpostaGestoreApertura(precedente);
        FileStato.CartellaProgetto.clear();
        OpzFormato = cOpzFormato();
        Lingua = 0;
    }
    // Only builds the path and creates nothing. The tests also compare it with message texts, so
    // it has to match the program's spelling of the path character by character.
    std::string Relazione_(const std::string& nome) const {
        return (cartella / "lavoro" / "_relazione" / nome).string();
    }
};

}  // namespace

TEST_F(DialoghiRelazione, GenerateWritesTheNamedEnglishReportAndOpensIt) {
    RisponditoreScritto r;
    // The answer is registered before the command because the dialog is modal: the lambda runs
    // while it is open, and ComandoGeneraRelazione returns only after it has closed.
    r.Rispondi([](RichiestaModale& q) {
        auto* d = static_cast<TfrmGenRel*>(q.dialogo);
        SalvaSchermataDialogo(d, QStringLiteral("relazione_genera"));
        // Without results the result switches are greyed; code 2 names 2018.
        EXPECT_FALSE(d->ckSuperfici->isEnabled());
        EXPECT_FALSE(d->ckForze->isEnabled());
        EXPECT_FALSE(d->Button1->isEnabled());
        EXPECT_FALSE(d->ckSpostamenti->isEnabled());
        EXPECT_EQ(d->ckDichiarazioni->text(), QStringLiteral("Dichiarazioni  N.T.C. 2018 (punto 10.2)"));
        EXPECT_TRUE(d->rbItaliano->isChecked());
        EXPECT_TRUE(d->edCartella->text().endsWith(QStringLiteral("lavoro/_relazione")));
        d->ckNormative->click();
        // The typed folder part is dropped and the extension added, so the file is mia.rtf
        // directly in _relazione, while Relazione.NomeFile keeps the text as typed.
        Digita(d->edNomeFile, QStringLiteral("cartella/mia"));
        d->rbInglese->click();
        PremiPulsante(q.dialogo, "btGenera");
        return 0;
    });
    ComandoGeneraRelazione(nullptr);
    const std::string percorso = Relazione_("mia.rtf");
    ASSERT_TRUE(fs::exists(percorso));
    const std::string d = LeggiFile(percorso);
    EsigiRtfValido(d);
    EXPECT_NE(d.find("Calculation report"), std::string::npos);
    EXPECT_EQ(d.find("Italian Reference regulations"), std::string::npos);  // the switch went off
    EXPECT_EQ(d.find("\\pict"), std::string::npos);  // no results window, no figures
    EXPECT_EQ(Relazione.ModNormative, 0);
    EXPECT_EQ(Relazione.NomeFile, "cartella/mia");
    // Comparing the whole list also proves that no overwrite question was asked for a file that
    // did not exist yet.
    EXPECT_EQ(r.Testi(), std::vector<std::string>{"Relazione generata nel file " + percorso});
    EXPECT_EQ(aperti, std::vector<std::string>{percorso});
    // The default styles were loaded for the report.
    EXPECT_NE(OpzFormato.Stili[0].Font.lfHeight, 0);
}

TEST_F(DialoghiRelazione, AnExistingReportAndNoLeaveItUntouched) {
    // Nothing has created the folder at this point, and without it the stream below would fail
    // silently and leave no old report to protect.
    fs::create_directories(cartella / "lavoro" / "_relazione");
    const std::string percorso = Relazione_("relvorn.rtf");
    // The temporary stream is closed at the end of the statement, so the old content is on disk
    // before the dialog looks for the file.
    std::ofstream(percorso) << "vecchio";
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        PremiPulsante(q.dialogo, "btGenera");
        return 0;
    });
    // Answers are used in the order they are registered: this one meets the overwrite question,
    // which btGenera raises while the first answer is still running.
    r.Rispondi(IDNO);
    ComandoGeneraRelazione(nullptr);
    ASSERT_EQ(r.Testi().size(), 2u);
    EXPECT_EQ(r.Testi()[0], "Il seguente file esiste già nella cartella:\n" + percorso + "\nSovrascrivere il file?");
    EXPECT_EQ(r.Testi()[1], "Generazione relazione annullata!");
    EXPECT_EQ(LeggiFile(percorso), "vecchio");
    EXPECT_TRUE(aperti.empty());
}

TEST_F(DialoghiRelazione, DrawingsDialogBindsTheFigureSwitches) {
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        // This click opens the second modal dialog and returns only when the next answer has
        // closed it; only then is the generation dialog cancelled.
        q.dialogo->findChild<QPushButton*>(QStringLiteral("btDisegni"))->click();
        PremiPulsante(q.dialogo, "btAnnulla");
        return 0;
    });
    r.Rispondi([](RichiestaModale& q) {
        auto* d = static_cast<TfrmDisegniRelazione*>(q.dialogo);
        SalvaSchermataDialogo(d, QStringLiteral("relazione_disegni"));
        // A click toggles the switch, here from 1 to 0. The global is written at the click, so
        // leaving through btAnnulla does not bring the old value back.
        d->ckForze->click();
        d->ckStratigrafia->click();
        PremiPulsante(q.dialogo, "btAnnulla");
        return 0;
    });
    ComandoGeneraRelazione(nullptr);
    EXPECT_EQ(r.Richieste(), (std::vector<QString>{QStringLiteral("TfrmGenRel"), QStringLiteral("TfrmDisegniRelazione")}));
    EXPECT_EQ(Relazione.DisegnoForze, 0);
    EXPECT_EQ(Relazione.DisegnoStratigrafia, 0);
    EXPECT_EQ(Relazione.DisegnoMappaFS, 1);
    EXPECT_FALSE(fs::exists(Relazione_("relvorn.rtf")));  // "Annulla" writes nothing
}

TEST_F(DialoghiRelazione, FormatDialogShowsAndChangesTheStyles) {
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        auto* d = static_cast<TfrmFRel*>(q.dialogo);
        SalvaSchermataDialogo(d, QStringLiteral("relazione_formato"));
        // SetUp left a default-built OpzFormato, so these texts show that the preset styles are
        // loaded by the time the dialog is up.
        EXPECT_EQ(d->Descrizioni[0]->text(), QStringLiteral("Tahoma - Grassetto - 10"));
        EXPECT_EQ(d->Descrizioni[STILE_UNITA_TABELLA]->text(), QStringLiteral("Tahoma - Corsivo - 6"));
        EXPECT_EQ(d->Descrizioni[STILE_CORPO_TESTO]->text(), QStringLiteral("Tahoma - Normale - 8"));
        d->Allineamenti[0]->ClickVoce(2);
        d->rgFormatoColonne->ClickVoce(0);
        d->PageControl1->setCurrentIndex(1);
        SalvaSchermataDialogo(d, QStringLiteral("relazione_formato_tabella"));
        // The colour click has to come before the font click, because the next two answers cast to
        // or search for their own dialog in that order.
        d->Colori[STILE_VERIFICHE]->click();  // the border colour
        d->PulsantiFont[0]->click();           // the title font
        EXPECT_EQ(d->Descrizioni[0]->text(), QStringLiteral("DejaVu Sans - Corsivo - 12"));
        PremiPulsante(q.dialogo, "btAnnulla");
        return 0;
    });
    r.Rispondi([](RichiestaModale& q) {
        auto* c = static_cast<QColorDialog*>(q.dialogo);
        c->setCurrentColor(QColor(10, 20, 30));
        return 1;
    });
    r.Rispondi([](RichiestaModale& q) {
        // The modal window here is not the font dialog itself but holds it as a named child, hence
        // the search instead of a cast.
        auto* f = q.dialogo->findChild<QFontDialog*>(QStringLiteral("SceltaFont"));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(12);
        font.setItalic(true);
        f->setCurrentFont(font);
        return 1;
    });
    ComandoFormatoRelazione(nullptr);
    // "Annulla" keeps every change.
    EXPECT_EQ(OpzFormato.Stili[0].Allineamento, 2);
    EXPECT_EQ(OpzFormato.FormatoColonne, 0);
    // The colour is packed with red in the lowest byte: 10 + 20 * 256 + 30 * 65536 = 1971210.
    EXPECT_EQ(OpzFormato.Stili[STILE_VERIFICHE].ColoreSfondo, 10 | (20 << 8) | (30 << 16));
    EXPECT_EQ(PuntiFont(OpzFormato.Stili[0].Font), 12);
    // The next report has them: centred italic titles, the border colour.
    bool ok = false;
    GeneratoreRelazione g(&ok, Relazione_("f.rtf"), "Vorn", false, 0);
    ASSERT_TRUE(ok);
    // RTF gives font sizes in half points, so 12 points become \fs24. Alignment 2 becomes \qc, and
    // \b is absent because the chosen font replaced the bold preset.
    EXPECT_EQ(g.FormatoRtf(0), "\\f2\\cf2\\qc\\fs24\\i");
    // The closing brace in the searched text pins the border colour as the last entry of the
    // colour table.
    EXPECT_NE(g.Contenuto().find("\\red10\\green20\\blue30;}"), std::string::npos);
}
