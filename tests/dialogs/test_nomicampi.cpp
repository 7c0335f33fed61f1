// Every number field of every dialog and window goes by a name: its range
// message says which field it is about; and every range of a field the user
// types into comes from the table of ranges, not written by hand. Each
// window is opened on the sample project, in Italian and in English, and
// each of its number fields is asked the name its messages carry and its
// range (limits, unit and decimals), which must be a field's of the table.
#include <gtest/gtest.h>

#include <QApplication>
#include <map>
#include <set>
#include <string>

#include "ApplicazioneProva.h"
#include "ElencoFinestre.h"
#include "SchermoProva.h"
#include "TastiProva.h"
#include "U_comandirisultati.h"
#include "U_frmsuprottura.h"
#include "U_limitimodello.h"
#include "Zeedit.h"

namespace {

using namespace elenco_finestre;

const bool SchermoImpostato = ImpostaSchermoProva(1280, 720);

const LimiteCampo* const TABELLA[] = {
    &CAMPO_COORDINATA, &CAMPO_LATO_ESTENSIONE, &CAMPO_SCOSTAMENTO, &CAMPO_ORIGINE_MAGLIA, &CAMPO_PUNTO_P_CIRCOLARE,
    &CAMPO_PUNTO_P_GENERICA, &CAMPO_PASSO_MAGLIA, &CAMPO_PUNTI_MAGLIA, &CAMPO_RAGGIO, &CAMPO_INCREMENTO_RAGGIO,
    &CAMPO_NUMERO_INCREMENTI, &CAMPO_SUDDIVISIONI, &CAMPO_GENERA_PASSO, &CAMPO_GENERA_PASSO_ROTAZIONE,
    &CAMPO_GENERA_PASSI_DA, &CAMPO_GENERA_PASSI_A, &CAMPO_K_JANBU, &CAMPO_PARAMETRO_FUNZIONE,
    &CAMPO_ESPONENTE_TOLLERANZA, &CAMPO_FORZA_CONTORNO, &CAMPO_ALTEZZA_FORZA_CONTORNO, &CAMPO_SICUREZZA_INTERVENTI,
    &CAMPO_ESCLUSIONE_CORDA, &CAMPO_ESCLUSIONE_FRECCIA, &CAMPO_ESCLUSIONE_FRECCIA_CORDA, &CAMPO_ESCLUSIONE_VOLUME,
    &CAMPO_ESCLUSIONE_PENDENZA, &CAMPO_ESCLUSIONE_COEFFICIENTE, &CAMPO_SISMA_INTENSITA_DM96,
    &CAMPO_SISMA_RAPPORTO_VERTICALE, &CAMPO_SISMA_AG, &CAMPO_SISMA_F0, &CAMPO_SISMA_TC, &CAMPO_SISMA_SS,
    &CAMPO_SISMA_ST, &CAMPO_SISMA_BETA, &CAMPO_ACCELEROGRAMMA_FATTORE, &CAMPO_ACCELEROGRAMMA_TEMPO,
    &CAMPO_ACCELEROGRAMMA_DURATA, &CAMPO_ACCELEROGRAMMA_CONTEGGIO, &CAMPO_ACCELEROGRAMMA_SEME,
    &CAMPO_COEFFICIENTE_AZIONI, &CAMPO_COEFFICIENTE_PARAMETRI, &CAMPO_COEFFICIENTE_SICUREZZA,
    &CAMPO_FILTRO_FS_MINIMO, &CAMPO_FS, &CAMPO_VOLUME_SUPERFICIE, &CAMPO_NUMERO_SUPERFICIE, &CAMPO_DISTANZA_QUOTE,
    &CAMPO_ALTEZZA_RETTANGOLO_QUOTE, &CAMPO_SCALA_CARICHI_CONCENTRATI, &CAMPO_SCALA_CARICHI_DISTRIBUITI,
    &CAMPO_PASSO_GRIGLIA, &CAMPO_TOLLERANZA_PUNTO, &CAMPO_SCALA_DISEGNI, &CAMPO_DISTANZA_DISEGNI, &CAMPO_PASSO_SNAP,
    &CAMPO_ANGOLO_DIDASCALIA, &CAMPO_MINUTI_SALVATAGGIO, &CAMPO_LIVELLI_UNDO, &CAMPO_BANDE_GRADIENTE,
    &CAMPO_PUNTI_PROFILO, &CAMPO_SCALA_DXF, &CAMPO_LARGHEZZA_STRISCE, &CAMPO_NUMERO_STRISCE,
    &CAMPO_TERRENO_PESO_VOLUME, &CAMPO_TERRENO_PESO_SATURO, &CAMPO_TERRENO_ATTRITO, &CAMPO_TERRENO_COESIONE,
    &CAMPO_TERRENO_ATTRITO_TOTALE, &CAMPO_TERRENO_COESIONE_TOTALE, &CAMPO_ROCCIA_GSI, &CAMPO_ROCCIA_MI,
    &CAMPO_ROCCIA_SIGMA_CI, &CAMPO_ROCCIA_D, &CAMPO_ROCCIA_JRC, &CAMPO_ROCCIA_JCS, &CAMPO_ROCCIA_ATTRITO_RESIDUO,
    &CAMPO_CARICO_FORZA_Y, &CAMPO_CARICO_FORZA_X, &CAMPO_CARICO_VALORE_Y, &CAMPO_CARICO_VALORE_X, &CAMPO_CARICO_PSI2,
    &CAMPO_INTERVENTO_ALTEZZA_SCAVO, &CAMPO_INTERVENTO_GRADO_SICUREZZA, &CAMPO_OPERA_RESISTENZA,
    &CAMPO_MURO_ALTEZZA_PARAMENTO, &CAMPO_MURO_SPESSORE_TESTA, &CAMPO_MURO_INCLINAZIONE_ESTERNA,
    &CAMPO_MURO_INCLINAZIONE_INTERNA, &CAMPO_MURO_MENSOLA_VALLE, &CAMPO_MURO_MENSOLA_MONTE,
    &CAMPO_MURO_SPESSORE_FONDAZIONE, &CAMPO_MURO_ALTEZZA_DENTE, &CAMPO_MURO_LARGHEZZA_DENTE, &CAMPO_PARATIA_ALTEZZA,
    &CAMPO_PALI_LUNGHEZZA, &CAMPO_PALI_DIAMETRO, &CAMPO_PALI_INTERASSE, &CAMPO_PARATIA_ALTEZZA_CORDOLO,
    &CAMPO_PARATIA_LARGHEZZA_CORDOLO, &CAMPO_PALI_DIAMETRO_TUBOLARE, &CAMPO_PALI_SPESSORE_TUBOLARE,
    &CAMPO_PARATIA_ALTEZZA_INEFFICACE, &CAMPO_MATERIALE_RCK, &CAMPO_MATERIALE_ARMATURA_TESA,
    &CAMPO_MATERIALE_ARMATURA_COMPRESSA, &CAMPO_MATERIALE_ARMATURA, &CAMPO_MATERIALE_COPRIFERRO,
    &CAMPO_MATERIALE_DIAMETRO_TONDINI, &CAMPO_MATERIALE_FYK, &CAMPO_MATERIALE_AREA, &CAMPO_MATERIALE_INERZIA,
    &CAMPO_MATERIALE_MODULO_ELASTICO, &CAMPO_MATERIALE_MOMENTO, &CAMPO_MATERIALE_TAGLIO, &CAMPO_TIRANTE_LUNGHEZZA,
    &CAMPO_TIRANTE_INCLINAZIONE, &CAMPO_TIRANTE_INTERASSE, &CAMPO_TIRANTE_LUNGHEZZA_FONDAZIONE, &CAMPO_TIRANTE_TIRO,
    &CAMPO_TIRANTE_TAGLIO, &CAMPO_TIRANTE_DIAMETRO, &CAMPO_TIRANTE_ALTEZZA_CORDOLO, &CAMPO_TIRANTE_LARGHEZZA_CORDOLO,
    &CAMPO_TIRANTI_DIAMETRO, &CAMPO_TERRA_ARMATA_INTERASSE, &CAMPO_TERRA_ARMATA_TRAZIONE, &CAMPO_TERRA_ARMATA_TAGLIO,
    &CAMPO_TERRA_ARMATA_SOMMITA, &CAMPO_TERRA_ARMATA_BASE, &CAMPO_TERRA_ARMATA_ADERENZA, &CAMPO_GRADONI_NUMERO,
    &CAMPO_GRADONI_BASE, &CAMPO_GRADONI_ALTEZZA, &CAMPO_GRADONI_FONDAZIONE_VALLE, &CAMPO_GRADONI_FONDAZIONE_MONTE,
    &CAMPO_GRADONI_SPESSORE_FONDAZIONE, &CAMPO_GRADONI_INCLINAZIONE, &CAMPO_GRADONI_PESO_VOLUME,
    &CAMPO_GRADONI_RESISTENZA,
};

// The fields whose range is not a field's of the table but follows the
// project or the machine: a soil among those of the project, an abscissa
// within the results' surfaces, the threads of the machine, a quantity of
// the unit converter.
const std::set<std::string> RANGE_DEL_PROGETTO = {
    "assegnaterreno ZeEdit1",
    "trasforma ZeEdit1",
    "opzioniambiente ZeEditThread",
    "conversione",
};

class NomiCampi : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        InstallaAdattamentoSchermo();
        progetto = std::make_unique<ProgettoEsempio>();
    }
    void TearDown() override {
        Lingua = 0;
        Cancella();
        progetto.reset();
    }

    static bool DellaTabella(const TZeEdit& e) {
        for (const LimiteCampo* l : TABELLA)
            if (l->Minimo == e.VMinimo && l->Massimo == e.VMassimo && l->Unita == e.VUnita &&
                (e.Vtype == TINT || l->Decimali == e.VNumDec))
                return true;
        return false;
    }

    // `finestra`: the window's name in the list, a dialog's class after it.
    void Nomi(QWidget* w, const std::string& finestra) {
        const std::string elenco = finestra.substr(0, finestra.find(' '));
        for (const TZeEdit* e : w->findChildren<TZeEdit*>()) {
            if (e->Vtype == TSTRING || e->Vtype == TCHARP) continue;
            ++campi;
            const QString nome = e->NomeCampo();
            if (nome.isEmpty()) senzaNome.insert(finestra + " " + e->objectName().toStdString());
            // A name is words, not just a unit.
            else if (nome.startsWith(QLatin1Char('['))) senzaNome.insert(finestra + " " + nome.toStdString());
            // The range of a field the user types into, but for one that
            // follows the project.
            const std::string oggetto = e->objectName().toStdString();
            if (e->isReadOnly() || RANGE_DEL_PROGETTO.count(elenco + " " + oggetto) || RANGE_DEL_PROGETTO.count(elenco))
                continue;
            if (!DellaTabella(*e))
                fuoriTabella.insert(finestra + " " + oggetto + " [" + std::to_string(e->VMinimo) + ".." +
                                    std::to_string(e->VMassimo) + "] unit " + std::to_string(e->VUnita) + ", " +
                                    std::to_string(e->VNumDec) + " decimals");
        }
    }

    void Esegui(const std::vector<Finestra>& finestre) {
        for (int lingua : {0, 1}) {
            Lingua = lingua;
            VisitaFinestre(finestre,
                           [&](QWidget* w, const std::string& nome) { Nomi(w, nome + (lingua ? " en" : " it")); });
        }
        Lingua = 0;
        std::string s;
        for (const std::string& n : senzaNome) s += n + "\n";
        EXPECT_TRUE(senzaNome.empty()) << "Fields without a name:\n" << s;
        s.clear();
        for (const std::string& n : fuoriTabella) s += n + "\n";
        EXPECT_TRUE(fuoriTabella.empty()) << "Ranges not of the table:\n" << s;
    }

    std::unique_ptr<ProgettoEsempio> progetto;
    std::set<std::string> senzaNome, fuoriTabella;
    int campi = 0;
};

TEST_F(NomiCampi, DataDialogsNameEveryNumberFieldAndTakeItsRangeFromTheTable) {
    Esegui(FinestreDati());
    EXPECT_GT(campi, 200);
}

TEST_F(NomiCampi, SettingsDialogsNameEveryNumberFieldAndTakeItsRangeFromTheTable) {
    Esegui(FinestreImpostazioni());
    EXPECT_GT(campi, 100);
}

TEST_F(NomiCampi, ResultDialogsNameEveryNumberFieldAndTakeItsRangeFromTheTable) {
    esempio::RicercaEsempio();
    esempio::Analizza(1);
    ASSERT_EQ(RisultatiPresenti(), 1);
    Esegui(FinestreRisultati(*progetto));
    ChiudiFinestreRisultati();
}

// The search grid's fields stand in a table of headings ("Origin", "Step",
// "Nr. points") and row captions ("X", "Y") with no label of their own:
// their messages name them by both, with the unit of the limits.
TEST_F(NomiCampi, TheSearchGridsMessagesNameTheirField) {
    struct Caso {
        TZeEdit* TfrmSupRottura::*campo;
        const char* tasti;
        const char* messaggio;
    };
    const Caso casi[] = {
        {&TfrmSupRottura::EdOrigineX, "2000", "Origin X [m]: value outside the allowed range [-300..1000]"},
        {&TfrmSupRottura::EdPassoY, "0", "Step Y [m]: value outside the allowed range [0.01..1000]"},
        {&TfrmSupRottura::EdPuntiX, "600", "Nr. points X: value outside the allowed range [1..500]"},
    };
    Lingua = 1;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tasti);
        RisponditoreScritto r;
        TfrmSupRottura d;
        TZeEdit* campo = d.*c.campo;
        DigitaNelCampo(*campo, QString::fromLatin1(c.tasti));
        campo->GetValue();
        EXPECT_EQ(r.Testi(), std::vector<std::string>{c.messaggio});
    }
}

// The fields of the searches' points and ends stand after captions that
// are only symbols ("X=", "X1=", "Xv1="): their messages name them in full,
// each field of a dialog by a name of its own.
TEST_F(NomiCampi, TheSearchDialogsNameEachPointsFieldInFull) {
    struct Caso {
        TZeEdit* TfrmSupRottura::*campo;
        const char* italiano;
        const char* inglese;
    };
    const Caso casi[] = {
        {&TfrmSupRottura::EdPX, "X del punto P [m]", "X of point P [m]"},
        {&TfrmSupRottura::EdPY, "Y del punto P [m]", "Y of point P [m]"},
        {&TfrmSupRottura::EdP1X, "X del punto P1 [m]", "X of point P1 [m]"},
        {&TfrmSupRottura::EdP2Y, "Y del punto P2 [m]", "Y of point P2 [m]"},
        {&TfrmSupRottura::EdQ1X, "X del punto Q1 [m]", "X of point Q1 [m]"},
        {&TfrmSupRottura::EdQ2Y, "Y del punto Q2 [m]", "Y of point Q2 [m]"},
        {&TfrmSupRottura::EdXv1, "Xvalle 1 [m]", "Xdownstream 1 [m]"},
        {&TfrmSupRottura::EdXm2, "Xmonte 2 [m]", "Xupstream 2 [m]"},
        {&TfrmSupRottura::EdNv, "Suddivisioni di valle (Nv)", "Downstream subdivisions (Nv)"},
    };
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        TfrmSupRottura d;
        for (const Caso& c : casi) EXPECT_EQ((d.*c.campo)->NomeCampo().toStdString(), lingua ? c.inglese : c.italiano);
        TfrmRicercaSupGenerica g;
        EXPECT_EQ(g.EdP2X->NomeCampo().toStdString(), lingua ? "X of point P2 [m]" : "X del punto P2 [m]");
        // No two number fields of a dialog go by one name.
        for (QWidget* w : {static_cast<QWidget*>(&d), static_cast<QWidget*>(&g)}) {
            std::map<std::string, int> nomi;
            for (const TZeEdit* e : w->findChildren<TZeEdit*>()) ++nomi[e->NomeCampo().toStdString()];
            for (const auto& [nome, quanti] : nomi) EXPECT_EQ(quanti, 1) << nome;
        }
    }
    Lingua = 1;
    OpzioniAnalisi.CerchiPassantiP = 1;
    RisponditoreScritto r;
    TfrmSupRottura d;
    DigitaNelCampo(*d.EdPX, QStringLiteral("20000"));
    d.EdPX->GetValue();
    EXPECT_EQ(r.Testi(),
              std::vector<std::string>{"X of point P [m]: value outside the allowed range [-10000..10000]"});
}

}  // namespace
