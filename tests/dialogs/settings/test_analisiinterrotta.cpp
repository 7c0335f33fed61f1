// A run the user stopped is told beside its method's name, with the
// surfaces it reached out of those it generated, in the summary and on the
// method's label of the results window, in both languages: after the run,
// and once the project is saved and opened again; its check is not
// concluded, neither green nor worded as met, in the results window and in
// the summary's tooltips. The next whole run clears it, and its check is
// met.
//
// The run stops at a surface of its own count (the bar of the tests asks
// for the stop there), not at a time.
#include <gtest/gtest.h>

#include <QLabel>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../analysis/test_analisi_esempio.h"
#include "ApplicazioneProva.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "ImmaginiProva.h"
#include "ProgettoEsempio.h"
#include "U_comandirisultati.h"
#include "U_frmgrafica.h"
#include "U_frmriassunto.h"
#include "U_frmrisultatisintesi.h"
#include "U_statusfile.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"

namespace {

class AnalisiInterrotta : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        cartella = temporanea.Percorso() / "lavoro";
        std::filesystem::create_directories(cartella);
        FileStato.ImpostaCartelle(3, &sottocartelle, 1);
        FileStato.CartellaProgetto = cartella.generic_string();
        progetto = std::make_unique<ProgettoEsempio>();
        OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    }
    void TearDown() override {
        ChiudiFinestreRisultati();
        Lingua = 0;
        LiberaStrisce();
        LiberaSuperficiRisultato();
        ContatoriLavoro.RisultatiPresenti = 0;
        progetto.reset();
        FileStato.CartellaProgetto.clear();
    }
    void SalvaEApri() {
        ASSERT_EQ(SalvaDati(0), 1);
        int legacy = 0;
        ASSERT_EQ(LeggiDati((cartella / NOME_FILE_DATI).string(), legacy), 1);
        ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
    }
    // Bishop's name in the summary and on the results window's label, in
    // each language; the window's picture kept under `immagine`.
    void Nomi(const std::string& it, const std::string& en, const char* immagine) {
        for (const int lingua : {0, 1}) {
            SCOPED_TRACE(lingua);
            Lingua = lingua;
            const std::string atteso = NomeMetodoTabella(METODO_BISHOP) + (lingua ? en : it);
            TfrmRiassunto riassunto(nullptr);
            EXPECT_TRUE(riassunto.Nome[METODO_BISHOP]->text().endsWith(QString::fromStdString(lingua ? en : it)))
                << riassunto.Nome[METODO_BISHOP]->text().toStdString();
            if ((lingua ? en : it).empty()) {
                EXPECT_FALSE(riassunto.Nome[METODO_BISHOP]->text().contains(QStringLiteral("(")));
            }
            TfrmGrafica grafica;
            EXPECT_EQ(grafica.PM->text().toStdString(), atteso);
            // The whole text shows.
            EXPECT_GE(grafica.PM->contentsRect().width(), grafica.PM->fontMetrics().horizontalAdvance(grafica.PM->text()));
            if (lingua == 0 && immagine) {
                grafica.resize(1280, 800);
                grafica.show();
                // The surfaces' view, where the label is active.
                grafica.btCerchiClick();
                EXPECT_EQ(grafica.PM->text().toStdString(), atteso);
                SalvaSchermata(grafica, immagine);
            }
        }
        Lingua = 0;
    }
    // The check in the results window (its words and colour) and in the
    // tooltip of Bishop's figure in the summary, in each language: it
    // begins with `it` or `en`; the results window's picture kept under
    // `immagine`.
    void Verifica(const std::string& it, const std::string& en, const QString& colore, const char* immagine) {
        for (const int lingua : {0, 1}) {
            SCOPED_TRACE(lingua);
            Lingua = lingua;
            const QString inizio = QString::fromStdString(lingua ? en : it);
            TfrmRisultatiSintesi sintesi(nullptr, 1.0);
            EXPECT_TRUE(sintesi.Verifica->text().startsWith(inizio)) << sintesi.Verifica->text().toStdString();
            EXPECT_EQ(sintesi.Verifica->styleSheet(), QStringLiteral("color: %1;").arg(colore));
            EXPECT_EQ(sintesi.Minimo->styleSheet(), QStringLiteral("color: #800000;"));
            TfrmRiassunto riassunto(nullptr);
            EXPECT_TRUE(riassunto.Min[METODO_BISHOP]->toolTip().startsWith(inizio))
                << riassunto.Min[METODO_BISHOP]->toolTip().toStdString();
            if (lingua == 0 && immagine) {
                sintesi.show();
                SalvaSchermata(sintesi, immagine);
            }
        }
        Lingua = 0;
    }

    CartellaTemporanea temporanea{"analisiinterrotta"};
    std::vector<std::string> sottocartelle{"_analysis", "_relazione", "_immagini"};
    std::filesystem::path cartella;
    std::unique_ptr<ProgettoEsempio> progetto;
};

}  // namespace

TEST_F(AnalisiInterrotta, TheStopIsToldAfterTheRunAndAfterSaveAndOpenUntilAWholeRun) {
    // Every factor of the sample above the required one.
    esempio::RichiestoOvunque(0.1);
    const int n = esempio::AnalisiFermata(8);
    const std::string it = " (interrotto: 8 di " + std::to_string(n) + ")";
    const std::string en = " (stopped: 8 of " + std::to_string(n) + ")";
    const std::string verificaIt = "Verifica non conclusa: analisi interrotta (8 di " + std::to_string(n) +
                                   " superfici), FS minimo trovato ";
    const std::string verificaEn =
        "Verification not concluded: analysis stopped (8 of " + std::to_string(n) + " surfaces), lowest FS found ";
    const QString ambra = QStringLiteral("#b35900");
    {
        SCOPED_TRACE("after the run");
        Nomi(it, en, nullptr);
        Verifica(verificaIt, verificaEn, ambra, "analisi_interrotta_verifica.png");
    }
    SalvaEApri();
    {
        SCOPED_TRACE("saved and opened");
        EXPECT_EQ(IntestazioneRisultati.NumeroSuperfici, 8);
        Nomi(it, en, "analisi_interrotta_riaperta.png");
        Verifica(verificaIt, verificaEn, ambra, nullptr);
    }

    // A whole run: nothing is stopped, neither after a save; the check is met.
    esempio::Analizza(1);
    ASSERT_EQ(IntestazioneRisultati.NumeroSuperfici, n);
    Nomi("", "", nullptr);
    Verifica("Verifica soddisfatta: FS ", "Verification satisfied: FS ", QStringLiteral("#008000"), nullptr);
    SalvaEApri();
    Nomi("", "", nullptr);
    Verifica("Verifica soddisfatta: FS ", "Verification satisfied: FS ", QStringLiteral("#008000"), nullptr);
}
