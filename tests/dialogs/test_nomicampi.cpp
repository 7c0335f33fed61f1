// Every number field of every dialog and window goes by a name: its range
// message says which field it is about. Each window is opened on the sample
// project, in Italian and in English, and each of its number fields is
// asked the name its messages carry.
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
#include "Zeedit.h"

namespace {

using namespace elenco_finestre;

const bool SchermoImpostato = ImpostaSchermoProva(1280, 720);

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

    void Nomi(QWidget* w, const std::string& finestra) {
        for (const TZeEdit* e : w->findChildren<TZeEdit*>()) {
            if (e->Vtype == TSTRING || e->Vtype == TCHARP) continue;
            ++campi;
            const QString nome = e->NomeCampo();
            if (nome.isEmpty()) senzaNome.insert(finestra + " " + e->objectName().toStdString());
            // A name is words, not just a unit.
            else if (nome.startsWith(QLatin1Char('['))) senzaNome.insert(finestra + " " + nome.toStdString());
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
    }

    std::unique_ptr<ProgettoEsempio> progetto;
    std::set<std::string> senzaNome;
    int campi = 0;
};

TEST_F(NomiCampi, DataDialogsNameEveryNumberField) {
    Esegui(FinestreDati());
    EXPECT_GT(campi, 200);
}

TEST_F(NomiCampi, SettingsDialogsNameEveryNumberField) {
    Esegui(FinestreImpostazioni());
    EXPECT_GT(campi, 100);
}

TEST_F(NomiCampi, ResultDialogsNameEveryNumberField) {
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
