// The main window: a multiple-document window with the Italian and the
// English menus, the tool bar, the status bar with the progress pair, and
// the commands of the File menu, whose work is the project workflow's
// (U_lavoro): the window gives it the dialogs. It receives the change
// notification (message 1425) of every window and control, and enables the
// commands that need a slope, results or seismic data on every event it
// processes.
#pragma once
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QToolBar>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "U_configurazione.h"
#include "U_lavoro.h"

class QAction;
class QFileDialog;
class QLabel;
class QMenu;
class QMenuBar;
class QMessageBox;
class QProgressBar;
class QTimer;
class QWindow;
class QToolButton;
class EtichettaCliccabile;

// The client area: paints the background bands of GradienteSfondo and, at
// the first paint, starts the about box and the start dialog.
class AreaMdi : public QMdiArea {
    Q_OBJECT
public:
    explicit AreaMdi(QWidget* genitore);
    TColor Colore = 0xA37600;  // the window colour under the bands

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
};

// The tool bar: the platform's own look, or the gradient of the settings
// when their switch applies it to the tool bar.
class BarraStrumenti : public QToolBar {
    Q_OBJECT
public:
    explicit BarraStrumenti(QWidget* genitore);
    bool Gradiente = false;
    TColor Iniziale = 0xA07800, Finale = 0xFFFFFF;
    int Direzione = 1;  // 0 across, 1 down

protected:
    void paintEvent(QPaintEvent* e) override;
};

class TfrmMAIN : public QMainWindow, public FinestraLavoro {
    Q_OBJECT
public:
    explicit TfrmMAIN(QWidget* owner = nullptr);
    ~TfrmMAIN() override;

    // Events of the form.
    void FormCreate();
    bool FormCloseQuery();  // true: the window may close
    void FormClose();
    void FormPaint();       // the first paint: about box, then the start dialog

    // Change notification and command enabling.
    void GestisciNotifica(int bits, int parametro);
    void InvalidaRisultati();
    void AggiornaComandi();

    void ChiudiTutteLeFinestre() override;
    // The status bar's text while no run has told anything, in the current language.
    static QString TestoStatoIniziale();
    void MostraNormativa() override;
    void Normativa1Click();  // the design-code dialog, then the panel
    void ImpostaSuggerimenti();
    void InizializzaLingua();
    // Menus, hints and Qt's own texts in the current language.
    void ApplicaLingua();
    void AggiornaTitolo(const std::string& separatore = std::string());

    // The tool bar's background: the gradient of these colours (applied
    // when the settings' switch is set; otherwise the bar keeps the
    // platform's look).
    void ImpostaGradienteBarra(TColor iniziale, TColor finale, int direzione);
    // The bar takes the background's gradient when its switch is on, and
    // otherwise its own look back.
    void ApplicaGradienteBarra();
    // A click on the background: with the left button and Shift held, the
    // background's colours (TfrmColorForm), put back as they were on
    // "Annulla", repainted and stored on "Accetta". True when it was that
    // click.
    bool FormMouseDown(Qt::MouseButton pulsante, Qt::KeyboardModifiers tasti);

    // What the project workflow asks of the window.
    std::string ScegliFileDaAprire(FileDaAprire tipo, const std::string& cartella) override;
    std::string ScegliFileDaSalvare(const std::string& proposto, const std::string& cartella) override;
    int MostraDialogoAvvio(const std::string& ultimo) override;
    int ScegliFileRecente(const std::vector<std::string>& lista) override;
    void MostraTitolo(const std::string& titolo) override;
    void ChiudiProgramma() override;
    void ApriInputGrafico() override;
    void ApriFinestraRisultati(int superficie) override;
    // The results summary (after opening a project with results).
    void MostraRiepilogoRisultati() override;
    int32_t ColoreFinestra() const override;

    // File menu.
    void Nuovo1Click();
    void Apri1Click();
    void Filerecenti1Click();
    int Salva1Click();          // 1 when the project was written
    int Salvaconnome1Click();   // 1 when the project was written
    void Importafile12141Click();
    void Opzionilettura1Click();
    void Esci1Click();
    // Opens the project named by NomeFileCorrente; on failure the previous
    // name (and project folder) come back. 1 when opened.
    int ApriLavoro(const std::string& precedente);
    // Writes the project as the project named by the save dialog (shown when
    // chiedi is 1); copia 1 also copies the old project folder. 1 when written.
    int SalvaCartellaLavoro(int copia, int chiedi);

    // Analysis menu. "Avvia analisi": checks the data, lists the warnings in
    // the data-check window, clears the previous errors, writes
    // "autosave.dat" and runs the analysis of the current method; then shows
    // the outcome. With results present it only shows them.
    void Analisi2Click();
    // The outcome of the last analysis: the error list when it has errors,
    // then the graphical results on the critical surface.
    void MostraEsitoAnalisi();
    // 1 while "Avvia analisi" is running an analysis.
    int AnalisiAttiva() const { return analisiAttiva_ ? 1 : 0; }

    // Other commands of this window.
    void Unitdimisura1Click();
    void Azzeraanalisi1Click();
    void Chiudirisultati1Click();
    // "Importa parametri sismici": the seismic-parameters program started on
    // the project folder.
    void Importaparametrisismici1Click();
    // "Risultati": the error list when the run flagged errors, then the summary.
    void Risultati2Click();
    void Chiudifinestre1Click();
    // "Grafica risultati": the results window, created when absent; its
    // button stays down while it is open.
    void Graficarisultati1Click();
    void Conversioni1Click();
    // "Affianca": the children of the area side by side, each as high as
    // the area; "Cascata": one over the other, each title bar showing.
    void Affianca1Click();
    void Cascata1Click();
    // The results summary (ComandoRisultati); a new one is placed clear of
    // the results window's bars and of the error list.
    void MostraRiepilogo();
    void Visualizzaerrori1Click();
    void Informazioni1Click();
    void Manuale1Click();
    void Converri1Click();
    // Utility menu: the environment options (autosave timer and undo
    // history applied on Accept) and the language switch (menus, hints,
    // Qt's own texts and the texts of the analysis errors in the chosen
    // language, which is remembered; the windows open at the switch, the
    // error list and the result windows included, built again in it where
    // they were).
    void Opzioni1Click();
    void Lingua1Click();
    // "Temi": the application's theme, kept with the settings.
    void emi1Click();
    // The automatic save when Timer1 fires: a named project with unsaved
    // changes is saved; a project without a name is left to the user. With
    // a modal dialog open the save waits for it to close.
    void Timer1Timer();
    void EsempiValidazione1Click() {}

    // Components.
    AreaMdi* Area = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenuBar* MainMenuE = nullptr;
    BarraStrumenti* ToolBarMenu = nullptr;
    EtichettaCliccabile* PanelNorm = nullptr;
    QLabel* Panel2 = nullptr;
    QWidget* Panel3 = nullptr;
    QLabel* LabelM = nullptr;
    QProgressBar* Meter = nullptr;
    QTimer* Timer1 = nullptr;
    QToolButton* btInputG = nullptr;
    QToolButton* btGrafica = nullptr;

    // A command of the Italian menu or tool bar by its name (Nuovo1, btAzzeraA...).
    QAction* Comando(const char* nome) const;
    // A command of the English menu by the name of its Italian twin.
    QAction* ComandoInglese(const char* nome) const;
    // The command of both menus (Italian, then English) by its name.
    std::vector<QAction*> Comandi(const char* nome) const;
    bool MenuIngleseAttivo() const;

    // The tool bar's gradient when the settings do not give one.
    TColor GradienteBarraIniziale = 0xA07800, GradienteBarraFinale = 0xFFFFFF;
    int GradienteBarraDirezione = 1;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void CreaMenu();
    // Closes the window once no long work runs (the user asked to stop the
    // one that ran and close).
    void ChiudiDopoLavoro();
    // The question of a close asked during a work says that the work runs
    // only while it does: once it has ended the question, still open, says
    // so and asks only whether to close.
    void AggiornaDomandaChiusura();
    void CreaBarra();
    // Where a window open at a change of language was, by its name: its
    // frame and its client on the screen (the client it has when not
    // maximised) and its state; for a child of the main window's area, its
    // frame there (both rectangles) and its state.
    struct PostoFinestra {
        QString nome;
        QRect cornice, cliente;
        Qt::WindowStates stato = Qt::WindowNoState;
        bool figlio = false;
    };
    // The windows built again (a change of language) put back where the
    // windows of their names were, at their sizes.
    void RimettiAlPosto(const std::vector<PostoFinestra>& posti);
    QAction* Voce(QMenu* menu, const char* nome, const QString& testo, std::function<void()> azione, bool inglese);
    QAction* VoceNonDisponibile(QMenu* menu, const char* nome, const QString& testo, const char* it, const char* en,
                                bool inglese);
    bool costruita_ = false;
    bool analisiAttiva_ = false;
    bool chiusuraDopoAnalisi_ = false;
    bool chiusuraDopoLavoro_ = false;
    bool domandaChiusura_ = false;  // the question of a close during a work waits for its answer
    QPointer<QMessageBox> domandaAperta_;  // that question, shown while the work goes on
    bool domandaAnalisi_ = false;          // it was asked during an analysis
    bool invalidazioneRinviata_ = false;
    // The automatic save put off while a modal dialog is open: it runs once
    // that dialog has closed.
    void AttendiChiusuraModale(QWindow* modale);
    void SalvataggioAutomaticoRinviato();
    QPointer<QWindow> modaleAttesa_;
    QMetaObject::Connection attesaModale_[2];
};

extern TfrmMAIN* frmMAIN;

// The analysis run of "Avvia analisi": creates the run object, analyses the
// surfaces and destroys it. Replaceable, so that the command can be driven
// with a run of known behaviour.
extern void (*EseguiAnalisiPendio)();
void EseguiAnalisiPendioPredefinita();

// Opens the error-list window over the global error list (MostraFinestraErrori);
// replaceable, so that the command's tests can see it asked for.
extern void (*ApriFinestraErroriAnalisi)(QWidget* genitore);

// 1 once the first paint has shown the about box and the start dialog.
extern uint8_t PrimoDisegnoFatto;

// The process entry's work: creates the application's main window and runs
// the message loop; answers the process's exit code.
int EseguiProgramma(int argc, char** argv);
