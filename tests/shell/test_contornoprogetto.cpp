// A project starts as the program starts, whatever the project before it
// left behind. On the real main window (a 1280 x 720 screen) the sample,
// its section raised by a metre in the graphical input (F5), is analysed
// and its results filtered ("Filtro sulle superfici", a few of them kept);
// the raise is undone there (Alt+Backspace), which leaves the results
// behind. Then the next project comes by "Nuovo" (the sample built again),
// "Apri" or "Importa", or the same is analysed again; it is analysed, and
// "Ricalcolo" with Spencer computes every one of its surfaces, the method's
// summary counting them all.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QtTest/QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "ApplicazioneProva.h"
#include "Dati.h"
#include "Main.h"
#include "Pl_avanzamento.h"
#include "ProgettoEsempio.h"
#include "ProgrammaProva.h"
#include "QtMessaggi.h"
#include "QtRisponditore.h"
#include "Radiog.h"
#include "RegistroMessaggi.h"
#include "SchermoProva.h"
#include "TastiProva.h"
#include "U_filtro.h"
#include "U_frminputgrafico.h"
#include "U_frel.h"
#include "U_frmfiltro.h"
#include "U_parametri.h"
#include "U_progetto.h"
#include "U_ricalcolo.h"
#include "U_statusfile.h"
#include "Ze_files.h"
#include "Ze_metodi.h"
#include "Zecheck.h"
#include "Zeedit.h"

namespace fs = std::filesystem;

namespace {

const bool SchermoImpostato = ImpostaSchermoProva(1280, 720);

// The user: answers every question a command asks as the test says.
class Utente {
public:
    Utente()
        : prima_(ImpostaRisponditore([this](RichiestaModale& r) { return Risponde(r); })),
          messaggi_(ImpostaGestoreMessaggi(GestoreMessaggiQt)) {}
    ~Utente() {
        ImpostaGestoreMessaggi(std::move(messaggi_));
        ImpostaRisponditore(std::move(prima_));
    }
    // The files the dialogs choose: to open, to save.
    std::string file, salvato;
    // The bounds of the safety factor the filter keeps.
    double fsMin = 0.0, fsMax = 0.0;
    int metodo = METODO_SPENCER;  // of "Ricalcolo"

private:
    Risponditore prima_;
    GestoreMessaggi messaggi_;

    int Risponde(RichiestaModale& r) {
        if (r.messaggio) {
            // "Vuoi salvare i dati su file ?": no; any other question: yes.
            if (r.messaggio->testo.find("salvare") != std::string::npos) return IDNO;
            return (r.messaggio->flags & 0xF) == MB_OK ? IDOK : IDYES;
        }
        if (auto* d = qobject_cast<QFileDialog*>(r.dialogo)) {
            d->selectFile(QString::fromStdString(d->acceptMode() == QFileDialog::AcceptSave ? salvato : file));
            return QDialog::Accepted;
        }
        if (auto* d = qobject_cast<TfrmFiltro*>(r.dialogo)) {
            if (!d->ZeCheck1->isChecked()) d->ZeCheck1->click();
            DigitaNelCampo(*d->ZeEdit1, QString::number(fsMin, 'f', 3));
            DigitaNelCampo(*d->ZeEdit2, QString::number(fsMax, 'f', 3));
            d->ZeEdit1->GetValue();
            d->ZeEdit2->GetValue();
            d->BtApplica->click();
            return IDOK;
        }
        if (auto* d = qobject_cast<TfrmRicalcolo*>(r.dialogo)) {
            d->RadioG1->ClickVoce(metodo);
            return IDOK;
        }
        // The data check's warnings: go on.
        return IDOK;
    }
};

enum class Prossimo { Nuovo, Apri, Importa, Stesso };

struct Caso {
    const char* nome;
    Prossimo prossimo;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class ProgettoSeguente : public ConApplicazione, public ::testing::TestWithParam<Caso> {
protected:
    std::unique_ptr<CartellaProva> cartella;
    GestoreInterruzione interruzione;
    std::unique_ptr<TfrmMAIN> finestra;
    std::unique_ptr<Utente> utente;

    void SetUp() override {
        ASSERT_TRUE(SchermoImpostato);
        cartella = std::make_unique<CartellaProva>("contornoprogetto");
        fs::create_directories(cartella->Percorso() / "configurazione");
        interruzione = AvviaProgrammaProva((cartella->Percorso() / "configurazione").string());
        finestra = FinestraProgrammaProva();
        utente = std::make_unique<Utente>();
    }
    void TearDown() override {
        finestra->ChiudiTutteLeFinestre();
        finestra.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        utente.reset();
        AzzeraRisultati();
        ChiudiProgrammaProva(std::move(interruzione));
        NomeFileCorrente.clear();
        FileStato.CartellaProgetto.clear();
        cartella.reset();
    }

    void Comando(const char* nome) { finestra->Comando(nome)->trigger(); }

    // "Avvia analisi": the surfaces analysed.
    int Analizza() {
        Comando("Analisi2");
        EXPECT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
        return IntestazioneRisultati.NumeroSuperfici;
    }
    // "Filtro sulle superfici" keeping the surfaces of the lowest factors.
    void Filtra() {
        const int m = OpzioniAnalisi.MetodoCorrente;
        utente->fsMin = 0.0;
        utente->fsMax = RiepilogoMetodo[m].FSMinimo + 0.02 * (RiepilogoMetodo[m].FSMassimo - RiepilogoMetodo[m].FSMinimo);
        Comando("Filtrosullesuperfici1");
        ASSERT_EQ(FiltroSuperficiAnalizzate.FiltroAttivo, 1);
        ASSERT_GT(FiltroSuperficiAnalizzate.SuperficiFiltrate, 0);
        ASSERT_LT(FiltroSuperficiAnalizzate.SuperficiFiltrate, IntestazioneRisultati.NumeroSuperfici);
    }
    // Every surface computed with method m, and its summary counting them.
    static void TuttoCalcolato(int m, int n) {
        ASSERT_EQ(IntestazioneRisultati.NumeroSuperfici, n);
        int senza = 0;
        for (int i = 0; i < n; ++i) senza += SuperficiAnalizzate[i].stato[m] == 0 ? 1 : 0;
        EXPECT_EQ(senza, 0) << "surfaces never computed with method " << m << " of " << n;
        EXPECT_EQ(MetodiAnalizzati[m], 1);
        const RecordRiepilogoMetodo riepilogo = RiepilogoMetodo[m];
        EXPECT_EQ(FiltroSuperficiAnalizzate.FiltroAttivo, 0);
        AggiornaRiepiloghiMetodi();
        EXPECT_EQ(riepilogo.NumeroCalcolate, RiepilogoMetodo[m].NumeroCalcolate);
    }
};

const Caso Casi[] = {
    {"Nuovo", Prossimo::Nuovo},
    {"Apri", Prossimo::Apri},
    {"Importa", Prossimo::Importa},
    {"the same project", Prossimo::Stesso},
};

}  // namespace

TEST_P(ProgettoSeguente, TheNextProjectIsRecalculatedWhole) {
    const fs::path vrn = cartella->Percorso() / "esempio.vrn";
    auto esempio = std::make_unique<ProgettoEsempio>();
    // The sample saved without results, for "Apri".
    FileStato.CartellaProgetto = (cartella->Percorso() / "esempio").string();
    fs::create_directories(FileStato.CartellaProgetto);
    ASSERT_EQ(FileStato.ScriviFileStato(vrn.string()), 1);
    ASSERT_EQ(SalvaDati(0), 1);
    NomeFileCorrente = vrn.string();
    finestra->ApriInputGrafico();
    ASSERT_NE(frmInputGrafico, nullptr);
    QTest::keyClick(frmInputGrafico, Qt::Key_F5);
    Analizza();
    Filtra();
    QTest::keyClick(frmInputGrafico, Qt::Key_Backspace, Qt::AltModifier);
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 0);
    switch (GetParam().prossimo) {
        case Prossimo::Nuovo:
            Comando("Nuovo1");
            esempio.reset();
            // A section built anew.
            esempio = std::make_unique<ProgettoEsempio>();
            break;
        case Prossimo::Apri:
            utente->file = vrn.string();
            Comando("Apri1");
            ASSERT_EQ(NomeFileCorrente, vrn.string());
            break;
        case Prossimo::Importa:
            utente->file = PercorsoSorgente("tests/data/progetti/text-project-reopen-changes-critical.txt");
            utente->salvato = (cartella->Percorso() / "importato_2.vrn").string();
            Comando("Importafile12141");
            ASSERT_EQ(NomeFileCorrente, utente->salvato);
            break;
        case Prossimo::Stesso: break;
    }
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 0);
    const int n = Analizza();
    ASSERT_GT(n, 0);
    Comando("Ricalcolo1");
    TuttoCalcolato(METODO_SPENCER, n);
}

INSTANTIATE_TEST_SUITE_P(Casi, ProgettoSeguente, ::testing::ValuesIn(Casi));
