// The words of the governing factor in the summary of the results: the
// minimum only where it is the least factor, the governing one where a
// lower factor stands beside it (a seismic case of a higher required
// factor above the static minimum, a case above another); the required
// factor and the ratio of each case shown beside it; and the governing
// surface's slices whose base is in tension, whose friction the analysis
// drops.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Analisi.h"
#include "Dati.h"
#include "U_cerchiorott.h"
#include "U_coefficienti.h"
#include "U_contirisultati.h"
#include "U_ricalcolo.h"
#include "U_striscia.h"
#include "U_strisce.h"
#include "U_superficirottura.h"
#include "U_tabellerisultati.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"
#include "test_analisi_esempio.h"
#include "test_metodi_problemi.h"

namespace {

// The state the tests change, given back.
class Governante : public esempio::Risultati {
protected:
    void TearDown() override {
        Lingua = 0;
        for (int32_t& m : MetodiAnalizzati) m = 0;
        esempio::Risultati::TearDown();
        ContatoriLavoro = contatori_;
        OpzioniAnalisi = opzioni_;
        OpzioniCalcolo = calcolo_;
        CoefficientiSismici = sismici_;
        CoefficientiParzialiStatici = statici_;
        CoefficientiParzialiSismici = parzialiSismici_;
    }

private:
    const RecordContatoriLavoro contatori_ = ContatoriLavoro;
    const RecordOpzioniAnalisi opzioni_ = OpzioniAnalisi;
    const RecordOpzioniCalcolo calcolo_ = OpzioniCalcolo;
    const RecordCoefficientiSismici sismici_ = CoefficientiSismici;
    const RecordCoefficientiParziali statici_ = CoefficientiParzialiStatici, parzialiSismici_ = CoefficientiParzialiSismici;
};

// The required factors: static and seismic, the same for every case.
void Richiesti(double statico, double sismico) {
    for (const int k : {CP_SICUREZZA_DM88, CP_SICUREZZA_PENDIO_NATURALE, CP_SICUREZZA_FRONTE_SCAVO}) {
        CoefficientiParzialiStatici[k] = statico;
        CoefficientiParzialiSismici[k] = sismico;
    }
}

}  // namespace

// Surfaces written by hand, Bishop's factors ranked as a run ranks them:
// under the older code and under NTC, a seismic surface of 1.600 whose
// required factor (1.30) makes it govern the static one of 1.500
// (required 1.00) is the governing factor, the static one the minimum on a
// line of its own; with the required factors the other way round the
// static one governs and is the least: the minimum. NTC's two cases alone:
// an A2M2 surface of 1.500 (required 1.20) governs a PC one of 1.400: the
// governing factor, and nothing beside it. Where the current method has
// none, the governing factor of the methods is named the same way.
TEST_F(Governante, AFactorAboveALowerOneShownIsTheGoverningOneNeverTheMinimum) {
    const int m = METODO_BISHOP;
    struct Superficie {
        int sisma, caso;
        double fs;
    };
    struct Caso {
        const char* nome;
        int normativa;
        double statico, sismico;  // required
        std::vector<Superficie> superfici;
        bool minimo;
        std::string tipo[2], altro[2];  // by language
    };
    const Caso casi[] = {
        {"DM 88, seismic governs above the static minimum", 0, 1.0, 1.3, {{0, 0, 1.5}, {1, 0, 1.6}}, false,
         {" (sismico, 10 %)", " (seismic, 10 %)"},
         {"Coefficiente sicurezza minimo statico  1.500" + esempio::RichiestoERapporto(1.5, 1.0, false),
          "Minimum static safety coefficient 1.500" + esempio::RichiestoERapporto(1.5, 1.0, true)}},
        {"NTC, seismic governs above the static minimum", 2, 1.0, 1.3, {{0, 0, 1.5}, {1, 0, 1.6}}, false,
         {" (sismico, SLV)", " (seismic, SLV)"},
         {"Coefficiente sicurezza minimo statico  1.500" + esempio::RichiestoERapporto(1.5, 1.0, false),
          "Minimum static safety coefficient 1.500" + esempio::RichiestoERapporto(1.5, 1.0, true)}},
        {"DM 88, the static one governs and is the least", 0, 1.3, 1.0, {{0, 0, 1.5}, {1, 0, 1.6}}, true,
         {" (statico)", " (static)"},
         {"Coefficiente sicurezza minimo sismico  1.600 (10 %)" + esempio::RichiestoERapporto(1.6, 1.0, false),
          "Minimum seismic safety coefficient 1.600 (10 %)" + esempio::RichiestoERapporto(1.6, 1.0, true)}},
        {"NTC, a case of a higher required factor governs another", 2, 1.0, 1.0, {{0, 0, 1.4}, {0, 1, 1.5}}, false,
         {"", ""}, {"", ""}},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        ContatoriLavoro.Normativa = k.normativa;
        CoefficientiSismici = esempio::AzioneNTC();
        OpzioniAnalisi.IntensitaSismicaDM96 = 10.0;
        Richiesti(k.statico, k.sismico);
        if (k.superfici.back().caso == 1) CoefficientiParzialiStatici[CP_SICUREZZA_FRONTE_SCAVO] = 1.2;
        const int n = static_cast<int>(k.superfici.size());
        SuperficiAnalizzate.Ridimensiona(n);
        ContatoriLavoro.RisultatiPresenti = 1;
        OpzioniAnalisi.MetodoCorrente = m;
        MetodiAnalizzati[m] = 1;
        for (int i = 0; i < n; ++i) {
            CerchioCritico& c = SuperficiAnalizzate[i];
            c = CerchioCritico();
            c.centro = PuntoR(50, 60);
            c.raggio = 30;
            c.gruppo = -1;
            c.colonneFS = 1;
            c.AllocaRisultati();
            c.sisma = k.superfici[static_cast<size_t>(i)].sisma;
            c.caso = k.superfici[static_cast<size_t>(i)].caso;
            c.stato[m] = STATO_FS_CALCOLATO;
            c.fs[m][0] = k.superfici[static_cast<size_t>(i)].fs;
        }
        ContiNonValidi();
        AggiornaRiepiloghiMetodi();
        IntestazioneRisultati.SuperficieMinimo = RiepilogoMetodo[m].SuperficieMinimo;
        const FattoreGovernante g = GovernanteVerifica();
        ASSERT_TRUE(g.Presente());
        const std::string fs = TestoFattore(g.FS, 3);
        for (const int lingua : {0, 1}) {
            SCOPED_TRACE(lingua);
            Lingua = lingua;
            const bool en = lingua == 1;
            const RiepilogoRisultati r = ComponiRiepilogoRisultati(0);
            const std::string nome = k.minimo ? (en ? "Minimum safety coefficient " : "Coefficiente sicurezza minimo  ")
                                              : (en ? "Governing safety coefficient " : "Coefficiente sicurezza governante  ");
            EXPECT_EQ(r.Minimo, nome + fs + k.tipo[lingua] + esempio::RichiestoERapporto(g.FS, g.Richiesto, en));
            EXPECT_EQ(r.Altro, k.altro[lingua]);
        }
        Lingua = 0;
        // Spencer gave no surface a factor: Bishop's is named as the
        // governing factor of the methods, or their minimum.
        OpzioniAnalisi.MetodoCorrente = METODO_SPENCER;
        MetodiAnalizzati[METODO_SPENCER] = 1;
        const RiepilogoRisultati r = ComponiRiepilogoRisultati(0);
        EXPECT_EQ(r.Governante.rfind(std::string(k.minimo ? "Minimo dei metodi con coefficiente  "
                                                          : "Governante tra i metodi con coefficiente  ") +
                                         fs + k.tipo[0] + esempio::RichiestoERapporto(g.FS, g.Richiesto, false) + "  (Bishop, ",
                                     0),
                  0u)
            << r.Governante;
        MetodiAnalizzati[METODO_SPENCER] = 0;
        LiberaSuperficiRisultato();
    }
}

// Fredlund and Krahn's circle under NTC with its static case A2M2 and the
// seismic action at SLV, as the program runs it: with a seismic required
// factor of 1.20 the seismic surface (1.756) governs the static one of
// case A2M2 (1.664, required 1.00), and the summary calls it governing,
// each with its required factor and ratio; with a seismic one of 1.00 the
// static one governs and is the minimum.
TEST_F(Governante, UnderNTCTheSeismicCaseThatGovernsAboveTheStaticMinimumIsCalledGoverning) {
    problemi::Problema problema;
    problemi::CerchioFredlundKrahnNTC(1.0, 1.2);
    esempio::Analizza();
    FattoreGovernante g = GovernanteVerifica(), statico = GovernanteTipo(METODO_BISHOP, false);
    ASSERT_TRUE(g.Presente() && statico.Presente());
    ASSERT_EQ(SuperficiAnalizzate[g.Superficie].sisma, 1);
    ASSERT_GT(g.FS, statico.FS) << "the seismic case governs above the static minimum";
    const std::string fs = TestoFattore(g.FS, 3), fsStatico = TestoFattore(statico.FS, 3);
    for (const int lingua : {0, 1}) {
        SCOPED_TRACE(lingua);
        Lingua = lingua;
        const bool en = lingua == 1;
        const RiepilogoRisultati r = ComponiRiepilogoRisultati(0);
        EXPECT_EQ(r.Minimo, (en ? "Governing safety coefficient " + fs + " (seismic, SLV)"
                                : "Coefficiente sicurezza governante  " + fs + " (sismico, SLV)") +
                                esempio::RichiestoERapporto(g.FS, 1.2, en));
        EXPECT_EQ(r.Altro, (en ? "Minimum static safety coefficient " : "Coefficiente sicurezza minimo statico  ") +
                               fsStatico + esempio::RichiestoERapporto(statico.FS, 1.0, en));
    }
    Lingua = 0;
    LiberaSuperficiRisultato();
    Richiesti(1.0, 1.0);
    esempio::Analizza();
    g = GovernanteVerifica();
    ASSERT_TRUE(g.Presente());
    ASSERT_EQ(SuperficiAnalizzate[g.Superficie].sisma, 0);
    EXPECT_EQ(ComponiRiepilogoRisultati(0).Minimo.rfind("Coefficiente sicurezza minimo  " + TestoFattore(g.FS, 3) + " (statico)", 0),
              0u);
}

// Fredlund and Krahn's composite surface along the weak layer, by Spencer:
// slices near the crest have their base in tension. The summary says how
// many, in both languages, as many as the slices the program computes
// with N below U (those the report's forces table marks); composing it
// leaves the current slices and the record as they were. A surface without
// such a slice (ACADS 1(a)'s circle, dry) has no such line.
TEST_F(Governante, TheSummaryCountsTheGoverningSurfacesSlicesInTensionAndSaysTheirFrictionIsDropped) {
    problemi::Problema problema;
    problemi::CompositaFredlundKrahnDaAnalizzare();
    const int m = OpzioniAnalisi.MetodoCorrente = METODO_SPENCER;
    ContatoriLavoro.Normativa = 0;
    OpzioniCalcolo.CalcoloSismico = 0;
    esempio::Analizza();
    SuperficiRottura.Azzera();
    ASSERT_EQ(IntestazioneRisultati.NumeroSuperfici, 1);
    const FattoreGovernante g = GovernanteVerifica();
    ASSERT_TRUE(g.Presente());
    // The slices of the program's own detail computation.
    ASSERT_EQ(CreaStrisce(g.Superficie), 1);
    CalcolaFS(g.Superficie, m, 1, 0);
    int tese = 0;
    for (int j = 0; j < NumeroStrisceCorrenti; ++j)
        tese += StrisceCorrenti[j].ForzaNormale < StrisceCorrenti[j].PressioneNeutra * StrisceCorrenti[j].LunghezzaBase;
    ASSERT_GT(tese, 1) << "no slice in tension";
    const cStriscia* strisce = StrisceCorrenti;
    const int numero = NumeroStrisceCorrenti, tagli = TagliStrisce;
    const double fs = SuperficiAnalizzate[g.Superficie].fs[m][0];
    EXPECT_EQ(StrisceBaseInTrazione(g.Superficie, m), tese);
    const std::string n = std::to_string(tese);
    Lingua = 0;
    EXPECT_EQ(ComponiRiepilogoRisultati(0).BaseTesa,
              "Superficie governante: " + n +
                  " strisce con la base in trazione (N < U): l'attrito lungo le loro basi \u00e8 trascurato");
    Lingua = 1;
    EXPECT_EQ(ComponiRiepilogoRisultati(0).BaseTesa,
              "Governing surface: " + n + " slices with the base in tension (N < U): the friction along their bases is "
                                          "dropped");
    Lingua = 0;
    EXPECT_EQ(TestoBaseInTrazione(1, false),
              "Superficie governante: 1 striscia con la base in trazione (N < U): l'attrito lungo la sua base \u00e8 "
              "trascurato");
    EXPECT_EQ(TestoBaseInTrazione(1, true),
              "Governing surface: 1 slice with the base in tension (N < U): the friction along its base is dropped");
    // Nothing of the program's state moved.
    EXPECT_EQ(StrisceCorrenti, strisce);
    EXPECT_EQ(NumeroStrisceCorrenti, numero);
    EXPECT_EQ(TagliStrisce, tagli);
    EXPECT_EQ(SuperficiAnalizzate[g.Superficie].fs[m][0], fs);
    EXPECT_EQ(SuperficiAnalizzate[g.Superficie].stato[m], STATO_FS_CALCOLATO);

    LiberaSuperficiRisultato();
    problemi::ACADS1a();
    ImpostaRicercaMaglia(problemi::CENTRO_ACADS1A, 1.0, 1, problemi::RAGGIO_ACADS1A, 0.0, 1);
    OpzioniAnalisi.TipiSuperficie = 1;
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    esempio::Analizza();
    ASSERT_TRUE(GovernanteVerifica().Presente());
    EXPECT_EQ(StrisceBaseInTrazione(GovernanteVerifica().Superficie, METODO_BISHOP), 0);
    EXPECT_EQ(ComponiRiepilogoRisultati(0).BaseTesa, "");
}
