// The counts of the search past what its settings take, as a data file may
// hold them (opened, and listed by the data check): the centre-grid layer of
// the graphical input draws and frames the model without walking the grid's
// nodes, and its preview of the circles is refused with the words of the
// analysis's check, in the current language, generating nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "AiutiInputGrafico.h"
#include "ApplicazioneProva.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "RegistroMessaggi.h"
#include "U_frminputgrafico.h"
#include "Ze_files.h"
#include "Ze_lingua.h"

namespace {

class ConteggiProva : public ConApplicazione, public ::testing::Test {
protected:
    ProgettoEsempio esempio;
    std::unique_ptr<TfrmInputGrafico> finestra;
    TfrmInputGrafico& w() { return *finestra; }

    void SetUp() override {
        VistaProva(2.0);
        RecordOpzioniAnalisi& o = OpzioniAnalisi;
        o.CerchiMagliaRaggio = 1;
        o.OrigineMaglia = PuntoR(40, 50);
        o.PassoMagliaX = o.PassoMagliaY = 2.0;
        o.PuntiMagliaX = o.PuntiMagliaY = 5;
        finestra = std::make_unique<TfrmInputGrafico>();
        w().resize(1050 + 36, 550 + 28);
        w().ImpostaLivello(LIVELLO_MAGLIA);
        w().ZoomtClick();
    }
    void TearDown() override {
        finestra.reset();
        Lingua = 0;
    }
};

TEST_F(ConteggiProva, TheGridLayerDrawsAndFramesTheModelWithoutTheNodes) {
    // The file found by fuzzing: 807,415,854 nodes a side.
    OpzioniAnalisi.PuntiMagliaX = OpzioniAnalisi.PuntiMagliaY = 807415854;
    w().ZoomtClick();
    // Framed on the model, as for a grid of no node.
    EXPECT_EQ(w().Vista.BoxMaxY, static_cast<int>(Estensione.Estremo.y * ScalaDisegno));
    EXPECT_FALSE(w().Immagine().isNull());
    EXPECT_TRUE(w().Immagine().save(QCoreApplication::applicationDirPath() +
                                    QStringLiteral("/inputgrafico_maglia_fuori_limiti.png")));
}

TEST_F(ConteggiProva, ThePreviewOfCountsPastTheSettingsIsRefusedInTheLanguage) {
    struct Caso {
        int32_t nodi, incrementi;
        const char* messaggio[2];
    } casi[] = {
        {807415854, 20,
         {"Numero di punti della maglia dei centri non ammesso: al massimo 500 per lato.",
          "Number of points of the grid of centres not allowed: at most 500 a side."}},
        {5, 540028464,
         {"Numero di incrementi del raggio non ammesso: al massimo 500.",
          "Number of radius increments not allowed: at most 500."}},
    };
    OpzioniAnalisi.RaggioVariabile = 1;
    for (const Caso& c : casi)
        for (int lingua : {0, 1}) {
            SCOPED_TRACE(std::to_string(c.nodi) + " " + std::to_string(c.incrementi));
            Lingua = lingua;
            OpzioniAnalisi.PuntiMagliaX = OpzioniAnalisi.PuntiMagliaY = c.nodi;
            OpzioniAnalisi.NumeroIncrementi = c.incrementi;
            RegistroMessaggi registro;
            w().ImpostaStrumento(STRUMENTO_GENERA);
            EXPECT_EQ(registro.Testi(), std::vector<std::string>{c.messaggio[lingua]});
            EXPECT_EQ(w().Cerchi.count, 0);
            w().btGenera->click();  // released
        }
    // Within the settings the preview generates again.
    OpzioniAnalisi.PuntiMagliaX = OpzioniAnalisi.PuntiMagliaY = 5;
    OpzioniAnalisi.NumeroIncrementi = 3;
    RegistroMessaggi registro;
    w().ImpostaStrumento(STRUMENTO_GENERA);
    EXPECT_EQ(registro.Numero(), 0u);
    EXPECT_GT(w().Cerchi.count, 0);
}

}  // namespace
