// A slope that comes in at real elevations, from a text project of an older
// release or from a DXF drawing, is moved where the grid of centres can be
// placed above its ground: saved, opened again and analysed, it gives the
// safety factor of the same slope drawn near the origin (ACADS 1(a)).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CartellaTemporanea.h"
#include "Dati.h"
#include "DisegnoDxf.h"
#include "LettoriEsterni.h"
#include "RegistroMessaggi.h"
#include "TestoAcads1a.h"
#include "U_errori.h"
#include "U_importa.h"
#include "U_limitimodello.h"
#include "U_pendio.h"
#include "U_statusfile.h"
#include "Ze_files.h"
#include "test_analisi_esempio.h"
#include "test_metodi_problemi.h"

namespace fs = std::filesystem;

namespace {

class ImportaQuote : public esempio::RisultatiInCartella {
protected:
    ImportaQuote() : RisultatiInCartella("importaquote") {}
    void SetUp() override {
        RisultatiInCartella::SetUp();
        LiberaDati();
        NuovoLavoro();
    }
    void TearDown() override {
        RisultatiInCartella::TearDown();
        LiberaDati();
    }
    std::string Scrivi(const std::string& nome, const std::string& testo) {
        const fs::path p = temporanea.Percorso() / nome;
        std::ofstream(p, std::ios::binary) << testo;
        return p.string();
    }
    // Saved, opened again and analysed: the lowest safety factor.
    double SalvaRiapriEAnalizza() {
        EXPECT_EQ(SalvaDati(0), 1);
        LiberaDati();
        NuovoLavoro();
        int legacy = 0;
        EXPECT_EQ(LeggiDati((cartella / NOME_FILE_DATI).string(), legacy), 1);
        PulisciErrori();
        esempio::Analizza(1);
        EXPECT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
        return IntestazioneRisultati.FSMinimo;
    }
};

// The origin of the grid of centres at `origine` (the setting the user makes
// in its dialog): within the dialog's range and above the ground.
void MagliaSopraIlTerreno(PuntoR origine) {
    EXPECT_TRUE(MagliaCollocabileX(origine.x));
    EXPECT_GE(origine.y, ORIGINE_MAGLIA_MINIMA);
    EXPECT_LE(origine.y, ORIGINE_MAGLIA_MASSIMA);
    EXPECT_GT(origine.y, Pendio.Superfici[0].Polilinea.PuntoMassimo().y);
    ImpostaRicercaMaglia(origine, 1.0, 8, 24.0, 1.0, 8);
}

}  // namespace

TEST_F(ImportaQuote, TextProjectAndDrawingAtRealElevationsAreAnalysedLikeTheSlopeNearTheOrigin) {
    RegistroMessaggi registro;
    ASSERT_EQ(ImportaDatiTesto(Scrivi("acads.txt", TestoAcads1a())), 1);
    ASSERT_EQ(registro.Numero(), 0u);
    const double riferimento = SalvaRiapriEAnalizza();
    // ACADS 1(a): 0.99 by Bishop's method.
    EXPECT_NEAR(riferimento, 0.99, 0.99 * 0.01);

    // The same project 1200 m up.
    LiberaDati();
    NuovoLavoro();
    ASSERT_EQ(ImportaDatiTesto(Scrivi("acads1200.txt", TestoAcads1a(PuntoR(0, 1200)))), 1);
    EXPECT_TRUE(registro.Contiene("spostato di 0 m in orizzontale e di -1200 m in verticale"));
    EXPECT_EQ(SalvaRiapriEAnalizza(), riferimento);

    // The same ground drawn in a CAD program at real elevations (1205 to
    // 1215 m), over the soil of the project.
    problemi::DefinisciTerreni({{20 * problemi::KN, 19.6, 3 * problemi::KN}});
    DisegnoDxf d("AC1009");
    d.Layer({"0"}).Polilinea("0", {{0, 1205}, {10, 1205}, {30, 1215}, {49, 1215}});
    const std::string dxf = Scrivi("acads1200.dxf", d.Testo());
    {
        RICHIEDI_LETTORE(ProvaEzdxf(), DescrizioneEzdxf());
        EXPECT_TRUE(AuditEzdxf(dxf));
    }
    ImpostazioniDxf impostazioni;
    ImpostazioniDxfDefault(impostazioni);
    registro.Svuota();
    ASSERT_EQ(ImportaGeometriaFile(dxf, impostazioni), 1);
    EXPECT_EQ(registro.Testi(),
              std::vector<std::string>{"Il disegno è stato spostato di 0 m in orizzontale e di -1195 m in "
                                       "verticale, per portarlo sopra la base del modello (quota 0) e il terreno sotto "
                                       "la quota più alta dell'origine della maglia dei centri (1000 m)."});
    // The toe 10 m above the base, the crest at 20 m.
    ASSERT_EQ(Pendio.NumeroStrati, 1);
    EXPECT_EQ(Pendio.Superfici[0].Polilinea.Vertice(1), PuntoR(10, 10));
    EXPECT_EQ(Pendio.Superfici[0].Polilinea.Vertice(2), PuntoR(30, 20));
    // The grid of the project, 5 m higher with the slope.
    MagliaSopraIlTerreno(PuntoR(6, 34));
    OpzioniAnalisi.MetodoCorrente = 1;  // Bishop
    OpzioniAnalisi.StrisceANumero = 1;
    OpzioniAnalisi.NumeroStrisce = 20;
    // Circles may reach deeper below the toe than in the project: as low or
    // lower, by little.
    const double disegno = SalvaRiapriEAnalizza();
    EXPECT_LE(disegno, riferimento + 1e-9);
    EXPECT_NEAR(disegno, riferimento, riferimento * 0.01);
}
