// What the user types or drags while a long work runs never reaches the
// project before the work ends. On the real main window (a 1280 x 720
// screen), the sample searched on a grid of centres (some ten thousand
// analysed surfaces, a results file written in steps) is saved by "Salva"
// and by the automatic save while an edit is under way: a table cell of
// "Stratigrafia" with a value typed and not confirmed, the surface number
// typed into the results window's "Seleziona" box, the anchor of the
// graphical input being dragged. At a step of
// the save (its interruption window up) the user clicks the main window
// (the editor's window loses the focus), presses "Interrompi", or moves
// the mouse on and lets the button go. Nothing crashes; while the work runs
// the project and its results stay as they were; the files on disk are
// those of one whole save (the new one, or after a stop every file as it
// was); and what was typed or dragged takes effect once the work is over.
// The same for what a double click on a list queued just before the
// automatic save's tick (a load's or a soil's editor, a surface made
// current), and for a change that still reaches the project during a save:
// the project stays marked changed. With a modal dialog open the automatic
// save waits for it to close; the stop asked with a modal dialog open
// (through the window system) stops a save.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <filesystem>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ApplicazioneProva.h"
#include "BloccoModale.h"
#include "Dati.h"
#include "EventiUtente.h"
#include "FileCartella.h"
#include "ImmaginiProva.h"
#include "Main.h"
#include "Pl_avanzamento.h"
#include "ProgettoEsempio.h"
#include "ProgrammaProva.h"
#include "QtRisponditore.h"
#include "SchermoProva.h"
#include "U_comandirisultati.h"
#include "U_frmcaricodistribuito.h"
#include "U_frmconversione.h"
#include "U_frmcoordinatesuperf.h"
#include "U_frmdefterrenoroccia.h"
#include "U_frmelencocarichi.h"
#include "U_frmgrafica.h"
#include "U_frminputgrafico.h"
#include "U_frminterrompi.h"
#include "U_frmnewelencoterrenirocce.h"
#include "U_frmopzioniambiente.h"
#include "U_frmriassunto.h"
#include "U_frmselcerchio.h"
#include "U_inputgrafico.h"
#include "U_intervento.h"
#include "U_pendio.h"
#include "U_progetto.h"
#include "U_statusfile.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"
#include "Zeedit.h"
#include "Zegrid.h"

namespace fs = std::filesystem;

namespace {

const bool SchermoImpostato = ImpostaSchermoProva(1280, 720);

using Byte = std::vector<uint8_t>;

// The results of the sample's analysis, made once for the program.
Byte& Analizzati() {
    static Byte b;
    return b;
}

Byte DatiScritti() {
    BinWriter w;
    EXPECT_EQ(ScriviDatiProgetto(w), 1);
    return w.Buffer();
}

Byte RisultatiScritti() {
    BinWriter w;
    EXPECT_EQ(ScriviRisultati(w), 1);
    return w.Buffer();
}

// Runs `azione` at the first step of the save at which its interruption
// window is up (before the step's events go through), then `dopo` once
// those events have gone through.
class AlPassoDelSalvataggio {
public:
    AlPassoDelSalvataggio(std::function<void()> azione, std::function<void()> dopo)
        : programma_(ImpostaGestoreInterruzione({})) {
        GestoreInterruzione g = programma_;
        g.elaboraMessaggi = [this, azione = std::move(azione), dopo = std::move(dopo)] {
            const bool ora = !fatto && frmInterrompi && frmInterrompi->isVisible() &&
                             frmInterrompi->windowTitle() == QString::fromStdString(Testo(
                                                                 "Salvataggio del lavoro in corso", "Saving the project"));
            if (ora) {
                fatto = true;
                azione();
            }
            programma_.elaboraMessaggi();
            if (ora) dopo();
        };
        ImpostaGestoreInterruzione(std::move(g));
    }
    ~AlPassoDelSalvataggio() { ImpostaGestoreInterruzione(std::move(programma_)); }
    bool fatto = false;

private:
    GestoreInterruzione programma_;
};

// The user of the next modal dialog of class D to show: `azione` works it
// as the user does, inside the dialog's own modal loop (its first turn).
template <typename D>
class AlDialogo : public QObject {
public:
    explicit AlDialogo(std::function<void(D*)> azione) : azione_(std::move(azione)) { qApp->installEventFilter(this); }
    ~AlDialogo() override { qApp->removeEventFilter(this); }
    bool mostrato = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* d = qobject_cast<D*>(o);
        if (!d || e->type() != QEvent::Show || mostrato) return false;
        mostrato = true;
        QTimer::singleShot(0, d, [this, d] {
            EXPECT_EQ(QApplication::activeModalWidget(), d) << "a modal dialog";
            azione_(d);
        });
        return false;
    }

private:
    std::function<void(D*)> azione_;
};

// Types `testo` into the field and clicks `accetta`, as the user does.
void Digita(TZeEdit* campo, QPushButton* accetta, const QString& testo) {
    campo->setFocus();
    campo->selectAll();
    QTest::keyClicks(campo, testo);
    QTest::mouseClick(accetta, Qt::LeftButton);
}

class ModificheDuranteLavoro : public ConApplicazione, public ::testing::Test {
protected:
    std::unique_ptr<CartellaProva> cartella;
    GestoreInterruzione interruzione;
    std::unique_ptr<ProgettoEsempio> esempio;
    std::unique_ptr<TfrmMAIN> finestra;
    fs::path lavoro;

    void SetUp() override {
        ASSERT_TRUE(SchermoImpostato);
        cartella = std::make_unique<CartellaProva>("modifichedurantelavoro");
        fs::create_directories(cartella->Percorso() / "configurazione");
        interruzione = AvviaProgrammaProva((cartella->Percorso() / "configurazione").string());
        finestra = FinestraProgrammaProva();
        esempio = std::make_unique<ProgettoEsempio>();
        ImpostaRicercaCentomila();
        ImpostaRicercaMaglia(PuntoR(30, 42), 0.5, 24, 18, 0.5, 25);
        Analizzato();
        // The project named and saved: the files of the save before.
        lavoro = cartella->Percorso() / "lavoro";
        FileStato.CartellaProgetto = lavoro.string();
        fs::create_directories(lavoro);
        const fs::path vrn = cartella->Percorso() / "lavoro.vrn";
        ASSERT_EQ(FileStato.ScriviFileStato(vrn.string()), 1);
        NomeFileCorrente = vrn.string();
        ASSERT_EQ(SalvaDati(0), 1);
        ASSERT_NE(LavoroSalvataggio(), nullptr) << "a save in steps";
        // A change since then, which the results stand.
        std::snprintf(DatiGenerali.Progetto, sizeof DatiGenerali.Progetto, "%s", "Pendio cambiato");
        ImpostaProgettoModificato(1);
    }
    void TearDown() override {
        if (frmCoordinateSuperf) frmCoordinateSuperf->close();
        finestra->ChiudiTutteLeFinestre();
        finestra.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AzzeraRisultati();
        SalvataggioAutomatico = 0;
        esempio.reset();
        ChiudiProgrammaProva(std::move(interruzione));
        NomeFileCorrente.clear();
        FileStato.CartellaProgetto.clear();
        cartella.reset();
    }

    // The sample analysed on a grid of 24 x 18 centres with 25 radii each
    // ("Avvia analisi" once for the program; then its results read back).
    void Analizzato() {
        if (Analizzati().empty()) {
            RisponditoreScritto r;
            r.Rispondi(IDOK);   // the data check's warnings: go on
            r.Rispondi(IDYES);  // the number of surfaces found
            finestra->Comando("Analisi2")->trigger();
            finestra->ChiudiTutteLeFinestre();
            ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
            Analizzati() = RisultatiScritti();
            return;
        }
        BinReader r(Analizzati().data(), Analizzati().size());
        ASSERT_EQ(LeggiRisultati(r), 1);
        ContatoriLavoro.RisultatiPresenti = 1;
    }

    // The user clicks on the main window: its window system makes it the
    // active one.
    void CliccaFinestraPrincipale() { finestra->activateWindow(); }
    // The user presses "Interrompi" (the interruption window takes the
    // focus).
    static void PremiInterrompi() {
        ASSERT_NE(frmInterrompi, nullptr);
        frmInterrompi->activateWindow();
        QTest::mouseClick(frmInterrompi->btInterrompi, Qt::LeftButton);
    }

    // The save started by the command or by the automatic save's timer.
    void Salva(bool automatico) {
        if (automatico) {
            SalvataggioAutomatico = 1;
            finestra->Timer1Timer();
        } else {
            finestra->Comando("Salva1")->trigger();
        }
    }
    FileCartella SuDisco() const { return LeggiCartella(lavoro); }
    // The files of a whole save of data and results.
    void FileDiUnSalvataggio(const Byte& dati, const Byte& risultati) const {
        const FileCartella c = SuDisco();
        ASSERT_EQ(c.count(NOME_FILE_DATI), 1u);
        EXPECT_TRUE(c.at(NOME_FILE_DATI) == dati);
        const std::string r = std::string(CARTELLA_RISULTATI) + "/" + NOME_FILE_RISULTATI;
        ASSERT_EQ(c.count(r), 1u);
        EXPECT_TRUE(c.at(r) == risultati);
    }
};

struct CasoSalvataggio {
    const char* nome;
    bool automatico;  // the automatic save's timer, or "Salva"
    bool interrompi;  // "Interrompi", or a click on the main window
};
void PrintTo(const CasoSalvataggio& c, std::ostream* os) { *os << c.nome; }

const CasoSalvataggio CasiSalvataggio[] = {
    {"Salva, a click on the main window", false, false},
    {"Salva, Interrompi", false, true},
    {"the automatic save, a click on the main window", true, false},
    {"the automatic save, Interrompi", true, true},
};

}  // namespace

class SalvataggioConCella : public ModificheDuranteLavoro, public ::testing::WithParamInterface<CasoSalvataggio> {};

// A value typed into a cell of "Stratigrafia" and not confirmed: the save
// runs whole (or is stopped whole), the model and its results untouched,
// and the value typed moves the point once the save is over.
TEST_P(SalvataggioConCella, TheValueTypedTakesEffectAfterTheSave) {
    const CasoSalvataggio& c = GetParam();
    MostraCoordinateSuperf(finestra.get());
    ASSERT_NE(frmCoordinateSuperf, nullptr);
    ZeGrid* g = frmCoordinateSuperf->ZeGrid1;
    // The toe of the slope, (30, 20): its Y clicked twice and 21 typed.
    const int riga = 2;
    const int punto = Pendio.Superfici[0].Indici[riga - 1];
    ASSERT_EQ(*Pendio.Punti.Punto(punto), PuntoR(30, 20));
    frmCoordinateSuperf->activateWindow();
    QCoreApplication::processEvents();
    const QPoint cella = g->CellRect(3, riga).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cella);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cella);
    ASSERT_TRUE(g->CellEdit->isVisible());
    QTest::keyClicks(g->CellEdit, QStringLiteral("21"));
    ASSERT_EQ(g->CellEdit->text(), QStringLiteral("21"));

    const Byte dati = DatiScritti(), risultati = RisultatiScritti();
    const FileCartella prima = SuDisco();
    bool intatto = false;
    {
        AlPassoDelSalvataggio passo(
            [&] {
                if (c.interrompi)
                    PremiInterrompi();
                else
                    CliccaFinestraPrincipale();
            },
            [&] {
                intatto = ContatoriLavoro.RisultatiPresenti == 1 && DatiScritti() == dati &&
                          RisultatiScritti() == risultati;
            });
        Salva(c.automatico);
        ASSERT_TRUE(passo.fatto);
    }
    EXPECT_TRUE(intatto) << "the project changed while it was being saved";
    if (c.interrompi)
        EXPECT_TRUE(SuDisco() == prima);
    else
        FileDiUnSalvataggio(dati, risultati);
    // The value typed, as the save ends.
    EXPECT_EQ(*Pendio.Punti.Punto(punto), PuntoR(30, 21));
    SalvaSchermata(*frmCoordinateSuperf, std::string("modifichedurantelavoro_cella_") + (c.automatico ? "auto" : "salva") +
                                             (c.interrompi ? "_interrotto" : "") + ".png");
    EXPECT_EQ(ContatoriLavoro.RisultatiPresenti, 0);
    EXPECT_EQ(ProgettoModificato(), 1);
}

INSTANTIATE_TEST_SUITE_P(Casi, SalvataggioConCella, ::testing::ValuesIn(CasiSalvataggio));

// The surface number typed into the results window's "Seleziona" box and
// not confirmed: the current surface stays while the project is saved, and
// becomes the one typed once the save is over.
TEST_F(ModificheDuranteLavoro, TheSurfaceNumberTypedTakesEffectAfterTheSave) {
    finestra->ApriFinestraRisultati(-1);
    ASSERT_NE(frmGrafica, nullptr);
    frmGrafica->btCerchiClick();
    QCoreApplication::processEvents();
    QTest::mouseClick(frmGrafica->PM, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    ASSERT_NE(frmSelCerchio, nullptr);
    frmSelCerchio->activateWindow();
    QCoreApplication::processEvents();
    TZeEdit* e = frmSelCerchio->ZeEdit1;
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("5"));
    const int corrente = SuperficieCorrente;
    ASSERT_NE(corrente, 4);

    const Byte dati = DatiScritti(), risultati = RisultatiScritti();
    bool intatto = false;
    {
        AlPassoDelSalvataggio passo([&] { CliccaFinestraPrincipale(); },
                                    [&] {
                                        intatto = SuperficieCorrente == corrente && DatiScritti() == dati &&
                                                  RisultatiScritti() == risultati;
                                    });
        Salva(false);
        ASSERT_TRUE(passo.fatto);
    }
    EXPECT_TRUE(intatto) << "the current surface changed while the project was being saved";
    FileDiUnSalvataggio(dati, risultati);
    EXPECT_EQ(SuperficieCorrente, 4);
    EXPECT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
}

// The anchor being dragged along the slope face in the graphical input: the
// moves and the release given while the project is saved move it once the
// save is over, as one committed edit.
TEST_F(ModificheDuranteLavoro, ADragOfTheGraphicalInputEndsAfterTheSave) {
    finestra->ApriInputGrafico();
    TfrmInputGrafico* w = frmInputGrafico;
    ASSERT_NE(w, nullptr);
    QCoreApplication::processEvents();
    w->ZoomtClick();
    w->ImpostaLivello(LIVELLO_INTERVENTI);
    w->ImpostaStrumento(STRUMENTO_SPOSTA);
    const auto pixel = [w](PuntoR p) {
        Mappatura m;
        EXPECT_TRUE(w->ImpostaMappatura(m));
        const TPoint d = m.LogicoADispositivo(p.ConvertiTPoint(ScalaDisegno));
        return QPoint(d.x, d.y);
    };
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, pixel({45, 30}));
    QTest::mouseMove(w, pixel({48, 32}));
    ASSERT_EQ(w->StatoTrascinamento, 1);

    const Byte dati = DatiScritti(), risultati = RisultatiScritti();
    bool intatto = false;
    {
        AlPassoDelSalvataggio passo(
            [&] {
                QTest::mouseMove(w, pixel({51, 34}));
                QTest::mouseMove(w, pixel({54, 36}));
                QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, pixel({54, 36}));
                // The mouse goes on, its button up.
                QTest::mouseMove(w, pixel({60, 20}));
            },
            [&] {
                intatto = ContatoriLavoro.RisultatiPresenti == 1 && DatiScritti() == dati &&
                          RisultatiScritti() == risultati;
            });
        Salva(false);
        ASSERT_TRUE(passo.fatto);
    }
    EXPECT_TRUE(intatto) << "the model changed while it was being saved";
    FileDiUnSalvataggio(dati, risultati);
    EXPECT_EQ(w->StatoTrascinamento, 0);
    ASSERT_GE(Pendio.NumeroInterventi, 1);
    // On the slope face, at the grid's node of the release.
    EXPECT_EQ(Pendio.Interventi[0]->Posizione, PuntoR(54, 36));
    EXPECT_EQ(ContatoriLavoro.RisultatiPresenti, 0);
    EXPECT_EQ(ProgettoModificato(), 1);
}

// A double click on a row of a list queues what it opens for once the click
// is over; the automatic save's tick comes before that has run. What the
// click asked for (the row's editor, worked by the user and accepted, or
// the surface made current) never reaches the project while the save
// runs: the files are those of the project as it was, and the edit takes
// effect once the save is over, the project marked changed so that the
// exit asks about it.
enum class Elenco { Carichi, Suoli, Superfici };

struct CasoDoppioClic {
    const char* nome;
    Elenco elenco;
};
void PrintTo(const CasoDoppioClic& c, std::ostream* os) { *os << c.nome; }

const CasoDoppioClic CasiDoppioClic[] = {
    {"the load of Elenco carichi, its Y value typed", Elenco::Carichi},
    {"the soil of Elenco terreni, its unit weight typed", Elenco::Suoli},
    {"a surface of the safety factors of every surface, made current", Elenco::Superfici},
};

class DoppioClicPrimaDelSalvataggio : public ModificheDuranteLavoro,
                                      public ::testing::WithParamInterface<CasoDoppioClic> {};

TEST_P(DoppioClicPrimaDelSalvataggio, WhatItOpensWaitsForTheEndOfTheSave) {
    const CasoDoppioClic& c = GetParam();
    ZeGrid* g = nullptr;
    int riga = 1;
    // The row's editor, worked by the user: the value typed, then
    // "Accetta".
    std::unique_ptr<QObject> utente;
    std::function<bool()> effetto;
    switch (c.elenco) {
        case Elenco::Carichi:
            MostraElencoCarichi(finestra.get());
            ASSERT_NE(frmElencoCarichi, nullptr);
            g = frmElencoCarichi->ZeGrid1;
            ASSERT_EQ(Pendio.Carichi[0].QyInizio, 2000);
            utente = std::make_unique<AlDialogo<TfrmCaricoDistribuito>>(
                [](TfrmCaricoDistribuito* d) { Digita(d->EditQyi, d->btAccetta, QStringLiteral("99")); });
            effetto = [] { return Pendio.Carichi[0].QyInizio != 2000; };
            break;
        case Elenco::Suoli:
            MostraElencoTerreni(finestra.get());
            ASSERT_NE(frmNewElencoTerreniRocce, nullptr);
            g = frmNewElencoTerreniRocce->ZeGrid1;
            ASSERT_EQ(Terreni[0].PesoVolume, 1900);
            utente = std::make_unique<AlDialogo<TfrmDefTerrenoRoccia>>(
                [](TfrmDefTerrenoRoccia* d) { Digita(d->EditPeso, d->btAccetta, QStringLiteral("1750")); });
            effetto = [] { return Terreni[0].PesoVolume != 1900; };
            break;
        case Elenco::Superfici: {
            ComandoRiassunto(finestra.get());
            ASSERT_NE(frmRiassunto, nullptr);
            QTest::mouseClick(frmRiassunto->Button1, Qt::LeftButton);
            ASSERT_NE(frmDettagliSuperfici, nullptr);
            g = frmDettagliSuperfici->ZeGrid1;
            // A row whose surface is not the current one.
            while (frmDettagliSuperfici->SuperficieRiga(riga) == SuperficieCorrente) ++riga;
            const int s = frmDettagliSuperfici->SuperficieRiga(riga);
            ASSERT_GE(s, 0);
            effetto = [s] { return SuperficieCorrente == s; };
            break;
        }
    }
    QWidget* elenco = g->window();
    elenco->activateWindow();
    QCoreApplication::processEvents();

    const Byte dati = DatiScritti(), risultati = RisultatiScritti();
    const int corrente = SuperficieCorrente;
    bool intatto = false;
    {
        AlPassoDelSalvataggio passo([] {},
                                    [&] {
                                        intatto = SuperficieCorrente == corrente && DatiScritti() == dati &&
                                                  RisultatiScritti() == risultati;
                                    });
        // The double click (press, release, double click, release), and
        // the automatic save's tick before the event loop has had a turn.
        const QPoint cella = g->CellRect(2, riga).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cella);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cella);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::NoModifier, cella);
        Salva(true);
        ASSERT_TRUE(passo.fatto);
    }
    EXPECT_TRUE(intatto) << "what the double click opened changed the project while it was being saved";
    FileDiUnSalvataggio(dati, risultati);
    // Once the save is over, what the click asked for.
    AttendiEventi([&] { return effetto(); });
    SalvaSchermata(*elenco, "modifichedurantelavoro_doppioclic_" + std::to_string(static_cast<int>(c.elenco)) + ".png");
    if (c.elenco == Elenco::Superfici) return;
    // The exit asks whether to save the change (and is cancelled).
    EXPECT_EQ(ProgettoModificato(), 1);
    RisponditoreScritto uscita;
    finestra->close();
    EXPECT_TRUE(uscita.Contiene(Testo("Vuoi salvare i dati su file ?", "Do you want to save data to file ?")));
    EXPECT_TRUE(finestra->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Casi, DoppioClicPrimaDelSalvataggio, ::testing::ValuesIn(CasiDoppioClic));

// A change that still reaches the project while the save runs (here a call
// queued for the main window before the save, which edits the load as a
// window of the program would): the files are those of the project as it
// was when the save began, and the project stays marked changed, so that
// the exit asks about the change.
TEST_F(ModificheDuranteLavoro, AChangeDuringTheSaveLeavesTheProjectMarkedChanged) {
    const Byte dati = DatiScritti(), risultati = RisultatiScritti();
    QTimer::singleShot(0, finestra.get(), [] {
        Pendio.Carichi[0].QyInizio = 1500;
        NotificaFinestraPrincipale(NOTIFICA_MODIFICA);
    });
    Salva(false);
    FileDiUnSalvataggio(dati, risultati);
    EXPECT_EQ(Pendio.Carichi[0].QyInizio, 1500);
    EXPECT_EQ(ProgettoModificato(), 1);
    // Saved again with nothing changed meanwhile, it is saved whole.
    Salva(false);
    EXPECT_EQ(ProgettoModificato(), 0);
    FileDiUnSalvataggio(DatiScritti(), RisultatiScritti());
}

// The automatic save's tick while "Descrizione terreno/roccia n° 1" is open
// (the soil list's "Modifica"): nothing is saved while the dialog is open;
// once the user has typed a unit weight and accepted it, the save runs and
// writes the project with the change.
TEST_F(ModificheDuranteLavoro, TheAutomaticSaveWaitsForTheModalDialogToClose) {
    MostraElencoTerreni(finestra.get());
    ASSERT_NE(frmNewElencoTerreniRocce, nullptr);
    const FileCartella prima = SuDisco();
    bool fermo = false;
    AlDialogo<TfrmDefTerrenoRoccia> utente([&](TfrmDefTerrenoRoccia* d) {
        SalvataggioAutomatico = 1;
        finestra->Timer1Timer();
        fermo = SuDisco() == prima && ProgettoModificato() == 1 && !LavoroInCorso() && !frmInterrompi;
        Digita(d->EditPeso, d->btAccetta, QStringLiteral("1750"));
    });
    QTest::mouseClick(frmNewElencoTerreniRocce->BtModifica, Qt::LeftButton);
    ASSERT_TRUE(utente.mostrato);
    EXPECT_TRUE(fermo) << "the project was saved while the dialog was open";
    ASSERT_NE(Terreni[0].PesoVolume, 1900);
    // The next turn of the event loop, once the dialog has closed.
    QCoreApplication::processEvents();
    EXPECT_EQ(ProgettoModificato(), 0);
    const FileCartella c = SuDisco();
    ASSERT_EQ(c.count(NOME_FILE_DATI), 1u);
    EXPECT_TRUE(c.at(NOME_FILE_DATI) == DatiScritti()) << "the change is on disk";
}

struct CasoStopConDialogo {
    const char* nome;
    bool chiusura;  // the interruption window's close box, or "Interrompi"
};
void PrintTo(const CasoStopConDialogo& c, std::ostream* os) { *os << c.nome; }

class StopConDialogo : public ModificheDuranteLavoro, public ::testing::WithParamInterface<CasoStopConDialogo> {};

// The automatic save runs; at its first step the user opens "Conversioni"
// (a command left free during the work: a modal dialog) and, with it open,
// presses "Interrompi" through the window system (or the interruption
// window's close box), then closes the dialog. The save stops: every file
// as it was, the project still marked changed.
TEST_P(StopConDialogo, StopsTheSave) {
    const CasoStopConDialogo& c = GetParam();
    const FileCartella prima = SuDisco();
    bool libera = false, fermato = false;
    // What Qt's modality does to the interruption window: a window it
    // blocks takes nothing from the window system, its close box included.
    const BloccoModale blocco;
    AlDialogo<TfrmConversione> utente([&](TfrmConversione* d) {
        libera = blocco.MaiBloccata(frmInterrompi);
        SalvaSchermata(*d, "modifichedurantelavoro_stop_dialogo.png");
        if (c.chiusura) {
            if (!blocco.Bloccata(frmInterrompi)) ChiusuraUtente(frmInterrompi);
        } else {
            QTest::mouseClick(frmInterrompi->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              frmInterrompi->btInterrompi->geometry().center());
        }
        fermato = RichiestaInterruzione == 1;
        QTest::keyClick(d, Qt::Key_Escape);
    });
    {
        AlPassoDelSalvataggio passo([&] { finestra->Comando("Conversioni1")->trigger(); }, [] {});
        Salva(true);
        ASSERT_TRUE(passo.fatto);
    }
    ASSERT_TRUE(utente.mostrato);
    EXPECT_TRUE(libera) << "the interruption window was blocked by the dialog";
    EXPECT_TRUE(fermato) << "the stop asked with the dialog open did not reach the work";
    EXPECT_TRUE(SuDisco() == prima);
    EXPECT_EQ(ProgettoModificato(), 1);
    EXPECT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
}

const CasoStopConDialogo CasiStopConDialogo[] = {
    {"Interrompi", false},
    {"the close box", true},
};

INSTANTIATE_TEST_SUITE_P(Casi, StopConDialogo, ::testing::ValuesIn(CasiStopConDialogo));
