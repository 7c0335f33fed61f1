// The question of a report that would list a great many surfaces, met on
// the real message box: Escape and the close box give the answer of least
// work, no report at all, never the whole list; the old report stays.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QKeyEvent>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../SuperficiProva.h"
#include "ApplicazioneProva.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "Gestionerelazione.h"
#include "ImmaginiProva.h"
#include "Pl_messaggi.h"
#include "Pl_shell.h"
#include "QtMessaggi.h"
#include "QtRisponditore.h"
#include "U_frel.h"
#include "U_generarelazione.h"
#include "U_statusfile.h"
#include "Ze_lingua.h"

namespace fs = std::filesystem;

namespace {

class DomandaRelazione : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        OpzFormato = cOpzFormato();
        risponditore = ImpostaRisponditore({});
        messaggi = ImpostaGestoreMessaggi(GestoreMessaggiQt);
        apertura = ImpostaGestoreApertura([](const std::string&) { return true; });
        FileStato.CartellaProgetto = (cartella.Percorso() / "p").string();
    }
    void TearDown() override {
        FileStato.CartellaProgetto.clear();
        ImpostaGestoreApertura(std::move(apertura));
        ImpostaGestoreMessaggi(std::move(messaggi));
        ImpostaRisponditore(std::move(risponditore));
        Relazione.SuperficiStampa.Svuota();
        Relazione.SuperficiDettaglio.Svuota();
        LiberaSuperficiRisultato();
        ContatoriLavoro.RisultatiPresenti = 0;
        OpzFormato = cOpzFormato();
        Lingua = 0;
    }
    CartellaTemporanea cartella;
    Risponditore risponditore;
    GestoreMessaggi messaggi;
    GestoreApertura apertura;
};

}  // namespace

TEST_F(DomandaRelazione, EscapeAndTheCloseBoxOfTheLongListQuestionWriteNoReport) {
    // One surface more than the threshold of the question.
    std::vector<Superficie> v(static_cast<size_t>(SOGLIA_SUPERFICI_RELAZIONE + 1));
    Superfici(v);
    Relazione.ModForze = 0;
    const fs::path percorso = PercorsoRelazione(FileStato.CartellaProgetto, Relazione.NomeFile);
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "close box");
        // The report of before, which stays.
        fs::remove(percorso);
        fs::create_directories(percorso.parent_path());
        std::ofstream(percorso) << "prima";
        // Each box closed as the user closes it, once it shows; the report's
        // old file is replaced only after a Yes.
        std::vector<std::string> testi;
        QTimer giro;
        giro.setInterval(0);
        QObject::connect(&giro, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            testi.push_back(box->text().toStdString());
            if (testi.size() == 1) {
                box->button(QMessageBox::Yes)->click();  // replace the old report
                return;
            }
            if (testi.size() == 2) SalvaSchermata(*box, "relazione_domanda_elenco.png");
            if (escape) {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(box, &esc);
            } else {
                box->close();
            }
        });
        giro.start();
        const EsitoRelazione esito = GeneraRelazione(false, nullptr);
        giro.stop();
        EXPECT_EQ(esito, RELAZIONE_ANNULLATA);
        ASSERT_EQ(testi.size(), 3u);
        EXPECT_EQ(testi[1].rfind("La relazione elenca 6001 superfici.\nElencare solo le 100 superfici", 0), 0u) << testi[1];
        EXPECT_EQ(testi[2], "Generazione relazione annullata!");
        std::ifstream f(percorso);
        std::string contenuto;
        std::getline(f, contenuto);
        EXPECT_EQ(contenuto, "prima");
    }
}
