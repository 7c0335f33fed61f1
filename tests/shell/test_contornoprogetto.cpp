// A project starts as the program starts, whatever the project before it
// left behind. On the real main window (a 1280 x 720 screen) the sample,
// its section raised by a metre in the graphical input (F5), is analysed
// and its results filtered ("Filtro sulle superfici", a few of them kept);
// the raise is undone there (Alt+Backspace), which leaves the results
// behind. Then the next project comes by "Nuovo" (the sample built again),
// "Apri" or "Importa", or the same is analysed again; it is analysed, and
// "Ricalcolo" with Spencer computes every one of its surfaces, the method's
// summary counting them all.
//
// And what the windows keep beside the project: after one of two histories
// of the user's clicks (a background picture loaded into the graphical
// input and dragged, or hidden; accelerograms generated; the sample
// analysed, a surface shown in the results window with its counter and
// method, the FS diagram computed, the results dropped by "Azzera analisi"
// or by an undo), the results window tells that the results are gone, and
// the next project ("Nuovo", "Apri", "Importa") finds the picture, the
// generator, the FS diagram and the data check as at the program's start,
// the graphical input's buttons as their switches, the profile tool adding
// a point at the first click, and the generator offering nothing to save.
//
// And the results window's counter and the ranges of "Filtro sulle
// superfici" after the commands that bring results or take them away: the
// counter moved by the surfaces by conditions, then a new analysis (after
// "Azzera analisi", or after a soil added, which leaves the window's view
// as it is), "Nuovo", "Apri" of the project saved analysed, "Azzera
// analisi": the counter tells the results there are, in the window open
// and in one opened again, and the filter starts from their ranges.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest/QTest>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "Analisiaspco.h"
#include "ApplicazioneProva.h"
#include "Dati.h"
#include "ImmaginiProva.h"
#include "Main.h"
#include "Pl_avanzamento.h"
#include "ProgettoEsempio.h"
#include "ProgrammaProva.h"
#include "QtMessaggi.h"
#include "QtRisponditore.h"
#include "Radiog.h"
#include "RegistroMessaggi.h"
#include "SchermoProva.h"
#include "SpettroEsempio.h"
#include "TastiProva.h"
#include "U_calcolaaccelerogramma.h"
#include "U_cerchiorott.h"
#include "U_check.h"
#include "U_diagrammafs.h"
#include "U_filtro.h"
#include "U_frminputgrafico.h"
#include "U_frel.h"
#include "U_frmdefaccelerogramma.h"
#include "U_frmdiagrammafs.h"
#include "U_frmfiltro.h"
#include "U_frmgrafica.h"
#include "U_frmnewelencoterrenirocce.h"
#include "U_frmopzvis.h"
#include "U_graficoqt.h"
#include "U_parametri.h"
#include "U_sfondo.h"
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
    // The test's own dialogs: worked and answered there (-1: not one of
    // them, answered below).
    std::function<int(RichiestaModale&)> dialoghi;

private:
    Risponditore prima_;
    GestoreMessaggi messaggi_;

    int Risponde(RichiestaModale& r) {
        if (r.messaggio) {
            // "Vuoi salvare i dati su file ?": no; any other question: yes.
            if (r.messaggio->testo.find("salvare") != std::string::npos) return IDNO;
            return (r.messaggio->flags & 0xF) == MB_OK ? IDOK : IDYES;
        }
        if (dialoghi)
            if (const int risposta = dialoghi(r); risposta >= 0) return risposta;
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

// The program started on a folder of the test, the user at its window.
template <class Parametro>
class ConProgramma : public ConApplicazione, public ::testing::TestWithParam<Parametro> {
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
    // The next project as the user asks for it: "Nuovo", "Apri" of the
    // sample saved in vrn, "Importa" of a text project (saved beside it);
    // nothing for the same project.
    void ApriProssimo(Prossimo prossimo, const fs::path& vrn) {
        switch (prossimo) {
            case Prossimo::Nuovo: Comando("Nuovo1"); break;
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
    }
    // The sample saved without results into esempio.vrn of the test's
    // folder (for "Apri"), and the name of the project open.
    fs::path SalvaEsempio() {
        const fs::path vrn = cartella->Percorso() / "esempio.vrn";
        FileStato.CartellaProgetto = (cartella->Percorso() / "esempio").string();
        fs::create_directories(FileStato.CartellaProgetto);
        EXPECT_EQ(FileStato.ScriviFileStato(vrn.string()), 1);
        EXPECT_EQ(SalvaDati(0), 1);
        NomeFileCorrente = vrn.string();
        return vrn;
    }
};

class ProgettoSeguente : public ConProgramma<Caso> {
protected:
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
    auto esempio = std::make_unique<ProgettoEsempio>();
    // The sample saved without results, for "Apri".
    const fs::path vrn = SalvaEsempio();
    ASSERT_FALSE(HasFailure());
    finestra->ApriInputGrafico();
    ASSERT_NE(frmInputGrafico, nullptr);
    QTest::keyClick(frmInputGrafico, Qt::Key_F5);
    Analizza();
    Filtra();
    QTest::keyClick(frmInputGrafico, Qt::Key_Backspace, Qt::AltModifier);
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 0);
    ApriProssimo(GetParam().prossimo, vrn);
    ASSERT_FALSE(HasFatalFailure());
    if (GetParam().prossimo == Prossimo::Nuovo) {
        esempio.reset();
        // A section built anew.
        esempio = std::make_unique<ProgettoEsempio>();
    }
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 0);
    const int n = Analizza();
    ASSERT_GT(n, 0);
    Comando("Ricalcolo1");
    TuttoCalcolato(METODO_SPENCER, n);
}

INSTANTIATE_TEST_SUITE_P(Casi, ProgettoSeguente, ::testing::ValuesIn(Casi));

// ---------------------------------------------------------------------------
// What the windows keep beside the project.

namespace {

// What the program keeps beside a project that the user's clicks below
// change, in words: the background picture of the graphical input and its
// switches, the accelerogram generator, the FS diagram, the data check.
std::string StatoContorno() {
    std::ostringstream s;
    s << "picture: metafile " << (SfondoMetafile != nullptr) << ", bitmap " << (SfondoBitmap != nullptr)
      << ", loaded " << SfondoCaricato << ", shown " << SfondoVisibile << ", moved by the mouse " << SpostaSfondo
      << ", offset " << SpostamentoSfondo.x << " " << SpostamentoSfondo.y << "\n";
    const cAccSpettComp& a = AccSpettComp;
    s << "generator: spectrum " << a.TipoSpettro << " of " << a.NumeroPuntiSpettro << " rows, " << a.NPA
      << " accelerograms asked, " << a.Accelerogrammi.size() << " made (" << a.NumeroCampioni << " samples, "
      << a.NumeroPeriodiCalcolati << " periods), number " << a.IndiceAccelerogramma << " shown\n";
    s << "FS diagram: kind " << TipoDiagrammaFS << ", " << DiagrammaFS.curva.count << " points, "
      << DiagrammaFS.numeroPosizioni << " positions, reference " << DiagrammaFS.fsRiferimento << "\n";
    s << "data check: " << NumeroControlliDati << " warnings, " << ProblemiBloccanti.size() << " problems\n";
    return s.str();
}

// The two histories: a picture loaded and dragged, one accelerogram, the
// results dropped by "Azzera analisi" while the window shows the profile;
// or a picture loaded and hidden with its move switch left on, two
// accelerograms browsed, the results dropped by undoing an edit while the
// window shows the FS diagram.
enum class Storia { Trascinata, Nascosta };

struct CasoStoria {
    const char* nome;
    Storia storia;
    Prossimo prossimo;
};
void PrintTo(const CasoStoria& c, std::ostream* os) { *os << c.nome; }

class ContornoDopoStoria : public ConProgramma<CasoStoria> {
protected:
    // The graphical input opened by its button of the main window.
    TfrmInputGrafico* InputGrafico() {
        CliccaMouse(finestra->btInputG);
        return frmInputGrafico;
    }
    // The window's pixel of a point of the model (metres).
    static QPoint Pixel(TfrmInputGrafico* w, PuntoR p) {
        Mappatura m;
        EXPECT_TRUE(w->ImpostaMappatura(m));
        const TPoint d = m.LogicoADispositivo(p.ConvertiTPoint(ScalaDisegno));
        return QPoint(d.x, d.y);
    }
    static PuntoR Centro() { return (Estensione.Origine + Estensione.Estremo) * 0.5; }
    // A drag of the left button from one pixel of the window to another.
    static void Trascina(QWidget* w, QPoint da, QPoint a) {
        auto invia = [w](QEvent::Type tipo, QPoint p, Qt::MouseButtons premuti) {
            QMouseEvent e(tipo, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton, premuti, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &e);
        };
        invia(QEvent::MouseButtonPress, da, Qt::LeftButton);
        invia(QEvent::MouseMove, (da + a) / 2, Qt::LeftButton);
        invia(QEvent::MouseMove, a, Qt::LeftButton);
        invia(QEvent::MouseButtonRelease, a, Qt::NoButton);
    }
    // A picture of one colour in the test's folder.
    std::string Immagine(const char* nome, QRgb colore) const {
        QImage im(40, 30, QImage::Format_RGB32);
        im.fill(colore);
        const std::string percorso = cartella->File(nome);
        EXPECT_TRUE(im.save(QString::fromStdString(percorso), "BMP"));
        return percorso;
    }
    // The picture loaded by the window's import button.
    static void CaricaSfondo(TfrmInputGrafico* w, const std::string& file) {
        TfrmInputGrafico::DialogoFile = [file](int) { return file; };
        CliccaMouse(w->btimporta);
        TfrmInputGrafico::DialogoFile = nullptr;
    }
    // "Imposta Accelerogrammi", generation chosen: the generator's dialog
    // worked by lavora, then closed with "Annulla" (the project takes no
    // accelerogram).
    void Generatore(const std::function<void(TfrmCalcolaAccelerogramma&)>& lavora) {
        bool aperto = false;
        utente->dialoghi = [&](RichiestaModale& r) -> int {
            if (qobject_cast<TfrmDefAccelerogramma*>(r.dialogo)) return IDOK;
            auto* d = qobject_cast<TfrmCalcolaAccelerogramma*>(r.dialogo);
            if (!d) return -1;
            aperto = true;
            lavora(*d);
            return IDCANCEL;
        };
        Comando("ImpostaAccelerogrammi1");
        utente->dialoghi = nullptr;
        EXPECT_TRUE(aperto);
    }
    // The results window on the surfaces' view, `passi` surfaces on.
    static void MostraSuperficie(int passi) {
        ASSERT_NE(frmGrafica, nullptr);
        CliccaMouse(frmGrafica->btCerchi);
        for (int i = 0; i < passi; ++i) CliccaMouse(frmGrafica->btsucc);
        const std::string contatore = std::to_string(passi + 1) + " / ";
        ASSERT_EQ(frmGrafica->PC->text().toStdString().rfind(contatore, 0), 0u) << frmGrafica->PC->text().toStdString();
        ASSERT_NE(frmGrafica->PM->text(), QStringLiteral("---"));
    }
    // The FS diagram of the current surface for the kind of entry `voce` of
    // its window.
    static void DiagrammaFSCalcolato(int voce) {
        ASSERT_NE(frmGrafica, nullptr);
        CliccaMouse(frmGrafica->btEAFS);
        ASSERT_NE(frmDiagrammaFS, nullptr);
        QRadioButton* b = frmDiagrammaFS->RadioG1->findChildren<QRadioButton*>().at(voce);
        CliccaMouse(b, QPoint(8, b->height() / 2));
        ASSERT_GT(DiagrammaFS.curva.count, 1);
    }
    // The results window tells there are none.
    static void SenzaRisultati() {
        ASSERT_NE(frmGrafica, nullptr);
        EXPECT_EQ(frmGrafica->PC->text().toStdString(), "---");
        EXPECT_EQ(frmGrafica->PM->text().toStdString(), "---");
    }
};

const CasoStoria CasiStoria[] = {
    {"picture dragged, then Nuovo", Storia::Trascinata, Prossimo::Nuovo},
    {"picture hidden, then Nuovo", Storia::Nascosta, Prossimo::Nuovo},
    {"picture dragged, then Apri", Storia::Trascinata, Prossimo::Apri},
    {"picture hidden, then Apri", Storia::Nascosta, Prossimo::Apri},
    {"picture dragged, then Importa", Storia::Trascinata, Prossimo::Importa},
    {"picture hidden, then Importa", Storia::Nascosta, Prossimo::Importa},
};

}  // namespace

TEST_P(ContornoDopoStoria, TheNextProjectFindsWhatTheProgramStartsWith) {
    const std::string avvio = StatoContorno();
    auto esempio = std::make_unique<ProgettoEsempio>();
    const fs::path vrn = SalvaEsempio();
    ASSERT_FALSE(HasFailure());
    // The seismic action of the generator, as the user sets it.
    CoefficientiSismici = CoefficientiSismiciEsempio();
    const bool trascinata = GetParam().storia == Storia::Trascinata;

    TfrmInputGrafico* w = InputGrafico();
    ASSERT_NE(w, nullptr);
    CaricaSfondo(w, Immagine(trascinata ? "verde.bmp" : "rosso.bmp", trascinata ? qRgb(1, 254, 3) : qRgb(254, 1, 3)));
    ASSERT_EQ(SfondoCaricato, 1);
    EXPECT_TRUE(w->btMetaF->isChecked());
    if (trascinata) {
        CliccaMouse(w->btSpostaMF);
        ASSERT_EQ(SpostaSfondo, 1);
        Trascina(w, Pixel(w, Centro()), Pixel(w, Centro()) + QPoint(40, 30));
        ASSERT_NE(SpostamentoSfondo, PuntoR(0, 0));
    }
    // The window built anew shows the switches as they are: the picture
    // shown, the mouse editing again; one click of each switches it.
    Comando("Chiudifinestre1");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = InputGrafico();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->btMetaF->isChecked());
    EXPECT_FALSE(w->btSpostaMF->isChecked());
    EXPECT_EQ(SpostaSfondo, 0);
    if (!trascinata) {
        CliccaMouse(w->btMetaF);
        EXPECT_EQ(SfondoVisibile, 0);
    }
    CliccaMouse(w->btSpostaMF);
    EXPECT_EQ(SpostaSfondo, 1);
    SalvaSchermata(*w, trascinata ? "contorno_sfondo_trascinato.png" : "contorno_sfondo_nascosto.png");
    // An edit to undo below.
    if (!trascinata) QTest::keyClick(w, Qt::Key_F5);

    Generatore([&](TfrmCalcolaAccelerogramma& d) {
        if (!trascinata) {
            DigitaNelCampo(*d.ZeEdit14, QStringLiteral("2"));
            d.ZeEdit14->GetValue();
        }
        CliccaMouse(d.Button5);
        EXPECT_TRUE(d.Button3->isEnabled());
        if (!trascinata) CliccaMouse(d.sbsismsucc);
    });
    ASSERT_EQ(AccSpettComp.Accelerogrammi.size(), trascinata ? 1u : 2u);

    ASSERT_GT(Analizza(), 2);
    MostraSuperficie(trascinata ? 1 : 2);
    DiagrammaFSCalcolato(trascinata ? 2 : 1);
    if (trascinata) {
        CliccaMouse(frmGrafica->btProfilo);
        Comando("Azzeraanalisi1");
    } else {
        ASSERT_NE(frmInputGrafico, nullptr);
        QTest::keyClick(frmInputGrafico, Qt::Key_Backspace, Qt::AltModifier);
    }
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 0);
    SenzaRisultati();
    SalvaSchermata(*frmGrafica, trascinata ? "contorno_grafica_azzerata.png" : "contorno_grafica_annullata.png");

    ApriProssimo(GetParam().prossimo, vrn);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(StatoContorno(), avvio);

    // The graphical input (opened by "Nuovo" itself): no picture, the
    // switches up, and the first click of the profile tool adds a point.
    w = GetParam().prossimo == Prossimo::Nuovo ? frmInputGrafico : InputGrafico();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->btMetaF->isChecked());
    EXPECT_FALSE(w->btSpostaMF->isChecked());
    CliccaMouse(w->btIns);
    ASSERT_EQ(w->Strumento, STRUMENTO_INSERISCI);
    CliccaMouse(w, Pixel(w, Centro()));
    EXPECT_EQ(w->PolilineaInCorso.NumeroVertici(), 1);
    SalvaSchermata(*w, std::string("contorno_input_") + (trascinata ? "trascinata_" : "nascosta_") +
                           std::to_string(static_cast<int>(GetParam().prossimo)) + ".png");

    // The generator shows nothing of the project before, and offers
    // nothing to save.
    Generatore([](TfrmCalcolaAccelerogramma& d) {
        EXPECT_FALSE(d.Button3->isEnabled());
        EXPECT_FALSE(d.Button4->isEnabled());
        EXPECT_FALSE(d.sbsismsucc->isEnabled());
        for (const SerieGrafico& serie : d.Chart2->Grafico.Serie) EXPECT_TRUE(serie.Punti.empty());
    });
}

INSTANTIATE_TEST_SUITE_P(Storie, ContornoDopoStoria, ::testing::ValuesIn(CasiStoria));

// ---------------------------------------------------------------------------
// The counter and the filter after the commands on results.

namespace {

enum class SuRisultati { AnalisiDopoAzzera, AnalisiDopoTerreno, Nuovo, Apri, Azzera };

struct CasoContatore {
    const char* nome;
    SuRisultati comando;
};
void PrintTo(const CasoContatore& c, std::ostream* os) { *os << c.nome; }

class ContatoreEFiltro : public ConProgramma<CasoContatore> {
protected:
    // The counter as the results tell it: "---" without results, else the
    // current surface's number, the count and its case.
    static std::string ContatoreAtteso() {
        if (!ContatoriLavoro.RisultatiPresenti || IntestazioneRisultati.NumeroSuperfici <= 0) return "---";
        const int s = SuperficieCorrente;
        if (s < 0 || s >= IntestazioneRisultati.NumeroSuperfici) return "current surface out of the table";
        return std::to_string(s + 1) + " / " + std::to_string(IntestazioneRisultati.NumeroSuperfici) + "  " +
               DescrizioneCasoSuperficie(SuperficiAnalizzate[s], ContatoriLavoro.Normativa);
    }
    // The results window, opened by its button when the command closed it.
    TfrmGrafica* Grafica() {
        if (!frmGrafica) CliccaMouse(finestra->btGrafica);
        return frmGrafica;
    }
    // "Filtro sulle superfici" as the user opens it and leaves it by
    // "Esci": the eight ends of its ranges as its fields read them (none
    // when the command opens no dialog), its picture saved.
    std::optional<std::array<double, 8>> IntervalliFiltro(const std::string& schermata) {
        std::optional<std::array<double, 8>> letti;
        utente->dialoghi = [&](RichiestaModale& r) -> int {
            auto* d = qobject_cast<TfrmFiltro*>(r.dialogo);
            if (!d) return -1;
            const TZeEdit* e[] = {d->ZeEdit1, d->ZeEdit2, d->ZeEdit3, d->ZeEdit4,
                                  d->ZeEdit5, d->ZeEdit6, d->ZeEdit7, d->ZeEdit8};
            letti.emplace();
            for (size_t i = 0; i < 8; ++i) (*letti)[i] = e[i]->text().toDouble();
            SalvaSchermata(*d, schermata);
            d->BtEsci->click();
            return IDCANCEL;
        };
        Comando("Filtrosullesuperfici1");
        utente->dialoghi = nullptr;
        return letti;
    }
    // The filter's fields read the results' ranges (to their decimals).
    static void IntervalliDeiRisultati(const std::array<double, 8>& letti) {
        const RecordEstremiAnalisi& e = EstremiAnalisi;
        const double attesi[] = {e.FSMinimo,     e.FSMassimo,     e.XValleMinimo, e.XValleMassimo,
                                 e.XMonteMinimo, e.XMonteMassimo, e.VolumeMinimo, e.VolumeMassimo};
        const int decimali[] = {3, 3, 2, 2, 2, 2, 3, 3};
        ASSERT_GT(e.FSMinimo, 0.0);
        ASSERT_GT(e.FSMassimo, e.FSMinimo);
        ASSERT_GT(e.VolumeMassimo, e.VolumeMinimo);
        for (size_t i = 0; i < 8; ++i)
            EXPECT_NEAR(letti[i], attesi[i], 0.5 * std::pow(10.0, -decimali[i]) + 1e-9) << "field " << i + 1;
    }
    // The surfaces by conditions (a safety factor up to 2): the counter
    // names the last one drawn.
    void SuperficiPerCondizioni() {
        utente->dialoghi = [](RichiestaModale& r) -> int {
            auto* d = qobject_cast<TfrmOpzVis*>(r.dialogo);
            if (!d) return -1;
            d->RadioCondizione->ClickVoce(FILTRO_COEFFICIENTE);
            DigitaNelCampo(*d->ZeEditFsMin, QStringLiteral("0"));
            DigitaNelCampo(*d->ZeEditFsMax, QStringLiteral("2"));
            d->ZeEditFsMin->GetValue();
            d->ZeEditFsMax->GetValue();
            return IDOK;
        };
        CliccaMouse(frmGrafica->btSuperCond);
        utente->dialoghi = nullptr;
        QCoreApplication::processEvents();
        ASSERT_EQ(frmGrafica->CodiceVista(), VISTA_CONDIZIONI);
    }
    // "Terreni/Rocce", "Aggiungi" and the new soil accepted: the results
    // go, and nothing is drawn again.
    void AggiungiTerreno() {
        const int terreni = ContatoriLavoro.NumeroTerreni;
        Comando("Terreni1");
        ASSERT_NE(frmNewElencoTerreniRocce, nullptr);
        CliccaMouse(frmNewElencoTerreniRocce->BtAggiungi);
        ASSERT_EQ(ContatoriLavoro.NumeroTerreni, terreni + 1);
        frmNewElencoTerreniRocce->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

const CasoContatore CasiContatore[] = {
    {"Avvia analisi after Azzera analisi", SuRisultati::AnalisiDopoAzzera},
    {"Avvia analisi after a soil added", SuRisultati::AnalisiDopoTerreno},
    {"Nuovo", SuRisultati::Nuovo},
    {"Apri of the project analysed", SuRisultati::Apri},
    {"Azzera analisi", SuRisultati::Azzera},
};

}  // namespace

TEST_P(ContatoreEFiltro, TheCounterAndTheFilterTellTheResultsThereAre) {
    auto esempio = std::make_unique<ProgettoEsempio>();
    const fs::path vrn = SalvaEsempio();
    ASSERT_FALSE(HasFailure());
    const int n = Analizza();
    ASSERT_GT(n, 2);
    ASSERT_NE(Grafica(), nullptr);
    const std::string critica = ContatoreAtteso();
    EXPECT_EQ(frmGrafica->PC->text().toStdString(), critica);
    std::optional<std::array<double, 8>> intervalli = IntervalliFiltro("contatore_filtro_analisi.png");
    ASSERT_TRUE(intervalli);
    IntervalliDeiRisultati(*intervalli);
    // Saved with its results, for "Apri".
    Comando("Salva1");
    ASSERT_EQ(LavoroModificato, 0);
    // The counter moved away from the critical surface.
    SuperficiPerCondizioni();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(frmGrafica->PC->text().toStdString(), critica);
    EXPECT_EQ(frmGrafica->PC->text().toStdString(), ContatoreAtteso());
    SalvaSchermata(*frmGrafica, "contatore_condizioni.png");

    const SuRisultati comando = GetParam().comando;
    switch (comando) {
        case SuRisultati::AnalisiDopoAzzera:
        case SuRisultati::Azzera: Comando("Azzeraanalisi1"); break;
        case SuRisultati::AnalisiDopoTerreno: AggiungiTerreno(); break;
        case SuRisultati::Nuovo: Comando("Nuovo1"); break;
        case SuRisultati::Apri:
            utente->file = vrn.string();
            Comando("Apri1");
            ASSERT_EQ(NomeFileCorrente, vrn.string());
            break;
    }
    ASSERT_FALSE(HasFatalFailure());
    const bool analisi = comando == SuRisultati::AnalisiDopoAzzera || comando == SuRisultati::AnalisiDopoTerreno;
    if (analisi) {
        ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 0);
        Analizza();
    }
    const bool risultati = analisi || comando == SuRisultati::Apri;
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, risultati ? 1 : 0);
    // The window as the user sees it once the command's events are through.
    TfrmGrafica* w = Grafica();
    ASSERT_NE(w, nullptr);
    QCoreApplication::processEvents();
    const std::string nome = std::to_string(static_cast<int>(comando));
    SalvaSchermata(*w, "contatore_dopo_" + nome + ".png");
    EXPECT_EQ(w->PC->text().toStdString(), ContatoreAtteso());
    if (analisi) {
        // A new analysis ends on its critical surface, in the profile.
        const int m = OpzioniAnalisi.MetodoCorrente;
        ASSERT_GE(SuperficieCorrente, 0);
        EXPECT_NEAR(SuperficiAnalizzate[SuperficieCorrente].fs[m][0], RiepilogoMetodo[m].FSMinimo, 1e-9);
        EXPECT_EQ(w->CodiceVista(), VISTA_PROFILO);
    }
    if (!risultati) {
        EXPECT_EQ(w->PM->text().toStdString(), "---");
    }
    // The window built anew tells the same.
    Comando("Chiudifinestre1");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frmGrafica, nullptr);
    w = Grafica();
    ASSERT_NE(w, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->PC->text().toStdString(), ContatoreAtteso()) << "the window opened again";

    intervalli = IntervalliFiltro("contatore_filtro_dopo_" + nome + ".png");
    if (!risultati) {
        EXPECT_FALSE(intervalli.has_value()) << "the filter opens without results";
        return;
    }
    ASSERT_TRUE(intervalli.has_value()) << "the filter opens on results";
    IntervalliDeiRisultati(*intervalli);
}

INSTANTIATE_TEST_SUITE_P(Comandi, ContatoreEFiltro, ::testing::ValuesIn(CasiContatore));
