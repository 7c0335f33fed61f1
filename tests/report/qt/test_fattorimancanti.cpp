// A method that gives no factor, as the user meets it: an older text
// project of one anchored circle is imported, analysed with Fellenius (a
// factor below the required one), recalculated with Spencer (which does not
// converge on it) and reported, through the main window's own commands. No
// window and no page of the report, in either language, shows a marker of
// the results (1e20, -1e20, 10001 ...) as a value: each says that Spencer
// has no factor and why, gives Fellenius' factor with its method and rule,
// and says that the check fails. The report made with the dialog's defaults
// describes Fellenius' method, lists its factor and details its forces on
// the slices, so that the number its check rests on can be traced.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../../dialogs/settings/AiutiImpostazioni.h"
#include "../ControlloRtf.h"
#include "ApplicazioneProva.h"
#include "Dati.h"
#include "Main.h"
#include "Pl_shell.h"
#include "QtRisponditore.h"
#include "Radiog.h"
#include "RegistroMessaggi.h"
#include "SenzaFattore.h"
#include "U_comandirisultati.h"
#include "U_coefficienti.h"
#include "U_configurazione.h"
#include "U_frmcerchi.h"
#include "U_frmfiltro.h"
#include "U_frmgenrel.h"
#include "U_frmriassunto.h"
#include "U_frmrisultatisintesi.h"
#include "U_progetto.h"
#include "U_statusfile.h"
#include "U_tabellerisultati.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"

namespace fs = std::filesystem;
using namespace controllo_rtf;

namespace {

using senza_fattore::Schermata;
using senza_fattore::SenzaMarcatori;
using senza_fattore::Testi;

std::string Fisso(double v, int d) {
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", d, v);
    return b;
}

}  // namespace

TEST(FattoriMancanti, SpencerWithoutAFactorInEveryWindowAndInTheReport) {
    senza_fattore::ProgrammaProva cartella("fattori_mancanti");
    TfrmMAIN m;
    senza_fattore::ImportaTieback(m, cartella.Percorso());
    senza_fattore::Analizza(m);
    ASSERT_EQ(IntestazioneRisultati.NumeroSuperfici, 1);
    const CerchioCritico& c = SuperficiAnalizzate[0];
    double fellenius = 0.0;
    ASSERT_TRUE(FattoreSuperficie(c, METODO_FELLENIUS, &fellenius));
    const double richiesto = FattoreResistenzaSuperficie(OpzioniAnalisi, c.sisma, c.caso);
    ASSERT_LT(fellenius, richiesto);  // 0.916 against 1.00
    const std::string fs = Fisso(fellenius, 3), q = Fisso(richiesto, 2);
    ASSERT_NE(frmRisultatiSintesi, nullptr);
    // Fellenius' own factor names its method and its rule, and the check.
    EXPECT_EQ(frmRisultatiSintesi->Governante->text().toStdString(), "Fellenius, superficie governante: minimo FS/\u03b3R");
    EXPECT_EQ(frmRisultatiSintesi->Verifica->text().toStdString(),
              "Verifica non soddisfatta: FS " + fs + " < " + q + " richiesto");

    // "Ricalcolo" with Spencer.
    senza_fattore::Ricalcola(m, METODO_SPENCER);
    ASSERT_GT(c.stato[METODO_SPENCER], 100);  // no factor
    m.Comando("Superficicalcolate1")->trigger();
    m.Comando("Riassuntocoefficienti1")->trigger();
    ASSERT_NE(frmRiassunto, nullptr);
    ASSERT_NE(frmCerchi, nullptr);

    struct Lingue {
        int lingua;
        std::string senza, governante, verifica, regola;
    };
    const Lingue lingue[] = {
        {0, "Spencer: nessun coefficiente di sicurezza (Non convergente)",
         "Minimo dei metodi con coefficiente  " + fs + "  [richiesto " + q + "; rapporto " + Fisso(fellenius / richiesto, 2) +
             "]  (Fellenius, superficie governante: minimo FS/\u03b3R)",
         "Verifica non soddisfatta: FS " + fs + " < " + q + " richiesto",
         "Min, Max: superfici governanti, minimo e massimo FS/\u03b3R [superficie]"},
        {1, "Spencer: no safety factor (Not convergent)",
         "Minimum of the methods with a factor  " + fs + "  [required " + q + "; ratio " + Fisso(fellenius / richiesto, 2) +
             "]  (Fellenius, governing surface: lowest FS/\u03b3R)",
         "Verification not satisfied: FS " + fs + " < " + q + " required",
         "Min, Max: governing surfaces, lowest and highest FS/\u03b3R [surface]"},
    };
    for (const Lingue& l : lingue) {
        SCOPED_TRACE(l.lingua);
        senza_fattore::RisultatiInLingua(l.lingua);
        m.Comando("Superficicalcolate1")->trigger();
        m.Comando("Riassuntocoefficienti1")->trigger();
        ASSERT_NE(frmRisultatiSintesi, nullptr);
        ASSERT_NE(frmRiassunto, nullptr);
        TfrmRisultatiSintesi* s = frmRisultatiSintesi;
        EXPECT_EQ(s->Minimo->text().toStdString(), l.senza);
        EXPECT_EQ(s->Governante->text().toStdString(), l.governante);
        EXPECT_EQ(s->Verifica->text().toStdString(), l.verifica);
        EXPECT_TRUE(s->Minimo->styleSheet().contains(QStringLiteral("#ff0000")));
        EXPECT_TRUE(s->Massimo->text().isEmpty());  // Spencer has no highest factor either
        SenzaMarcatori(Testi(s), "summary");
        // "Quadro riassuntivo": Spencer's row says why it has no factor.
        const size_t p = l.senza.find(": ");
        EXPECT_EQ(frmRiassunto->Min[METODO_SPENCER]->text().toStdString(), l.senza.substr(p + 2));
        EXPECT_EQ(frmRiassunto->Max[METODO_SPENCER]->text(), QStringLiteral("---"));
        EXPECT_EQ(frmRiassunto->Min[METODO_FELLENIUS]->text().toStdString(), fs + " [1]");
        EXPECT_EQ(frmRiassunto->Regola->text().toStdString(), l.regola);
        SenzaMarcatori(Testi(frmRiassunto), "Quadro riassuntivo");
        // The surfaces table's factor column, the status bar.
        EXPECT_EQ(TestoCellaSuperficie(0, 5, nullptr, nullptr), l.lingua ? "Not convergent" : "Non convergente");
        SenzaMarcatori(m.Panel2->text().toStdString(), "status bar");
        Schermata(s, "fattori_mancanti_sintesi");
        Schermata(frmRiassunto, "fattori_mancanti_riassunto");
        Schermata(frmCerchi, "fattori_mancanti_superfici");
    }
    Lingua = 0;

    // "Genera relazione" in both languages, read back by LibreOffice.
    const fs::path uscita = CartellaBuild() / "fattori_mancanti";
    std::error_code ec;
    fs::remove_all(uscita, ec);
    fs::create_directories(uscita);
    std::vector<fs::path> documenti;
    for (const bool inglese : {false, true}) {
        const fs::path rtf = senza_fattore::GeneraRelazione(
            m, inglese, inglese ? QStringLiteral("relazione_en") : QStringLiteral("relazione_it"));
        ASSERT_TRUE(fs::exists(rtf)) << rtf;
        const std::string d = LeggiFile(rtf);
        EsigiRtfValido(d);
        SenzaMarcatori(d, rtf.string());
        fs::copy_file(rtf, uscita / rtf.filename(), fs::copy_options::overwrite_existing);
        documenti.push_back(uscita / rtf.filename());
    }
    m.ChiudiTutteLeFinestre();
    if (!LibreOfficePresente()) GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
    ASSERT_TRUE(ConvertiInPdf(documenti, uscita)) << LeggiFile(uscita / "soffice.log");
    struct Pagine {
        const char* nome;
        std::vector<std::string> presenti, assenti;
    };
    const Pagine pagine[] = {
        {"relazione_it",
         {"SPENCER: nessun coefficiente di sicurezza (Non convergente)",
          "Coefficiente minimo degli altri metodi " + fs + " [richiesto " + q + ";",
          "Metodo Fellenius, superficie governante: minimo FS/\u03b3R",
          "Superficie con coefficiente di sicurezza minimo 1",
          "Verifica non soddisfatta: FS " + fs + " < " + q + " richiesto",
          "SPENCER 0 -- -- -- -- -- --", "superficie governante di ciascun metodo (minimo FS/\u03b3R)",
          "SPENCER: nessun coefficiente di sicurezza (Non convergente).",
          "Metodo di SPENCER: nessun coefficiente di sicurezza (Non convergente)",
          // The method of the check: described, listed and detailed.
          "Metodo di Fellenius (metodo svedese)", fs + " (F)", "Metodo di FELLENIUS",
          "Coefficiente di sicurezza FS= " + fs + " Forze applicate sulle strisce"},
         {"Mappa fattori di sicurezza - SPENCER", "Curve di livello - SPENCER", "Coefficiente di sicurezza minimo",
          "F S ="}},
        {"relazione_en",
         {"SPENCER: no safety factor (Not convergent)",
          "Lowest factor of the other methods " + fs + " [required " + q + ";",
          "Method Fellenius, governing surface: lowest FS/\u03b3R", "Surface with minimum safety coefficient 1",
          "Verification not satisfied: FS " + fs + " < " + q + " required", "governing surface of each method (lowest FS/\u03b3R)",
          "Method SPENCER: no safety factor (Not convergent)", "Fellenius Method", fs + " (F)", "Method FELLENIUS",
          "Factor of safety FS= " + fs + " Forces applied on the slices"},
         {"Factor of safety map - SPENCER", "Minimum safety coefficient", "F S ="}},
    };
    for (const Pagine& p : pagine) {
        SCOPED_TRACE(p.nome);
        const std::string testo = TestoImpaginato(uscita / (std::string(p.nome) + ".pdf"));
        for (const std::string& t : p.presenti) EXPECT_NE(testo.find(t), std::string::npos) << t << "\n" << testo;
        for (const std::string& t : p.assenti) EXPECT_EQ(testo.find(t), std::string::npos) << t;
        SenzaMarcatori(testo, p.nome);
        EXPECT_TRUE(PrimaPagina(uscita, p.nome));
    }
}
