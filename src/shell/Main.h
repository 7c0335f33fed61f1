// The main window: a multiple-document window with the Italian and the
// English menus, the tool bar, the status bar with the progress pair, and
// the commands of the File menu. It receives the change notification
// (message 1425) of every window and control, and enables the commands that
// need a slope, results or seismic data on every event it processes.
#pragma once
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "U_configurazione.h"

class QAction;
class QFileDialog;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;
class QTimer;
class QToolBar;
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

class TfrmMAIN : public QMainWindow {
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

    void ChiudiTutteLeFinestre();
    void MostraNormativa();
    void ImpostaSuggerimenti();
    void InizializzaLingua();
    void SalvaFileRecenti();
    void AggiornaTitolo(const std::string& separatore = std::string());

    // The tool bar's background: the record's colours when its switch is
    // set, else the constructor's defaults.
    void ImpostaGradienteBarra(TColor iniziale, TColor finale, int direzione);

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

    // Other commands of this window.
    void Unitdimisura1Click();
    void Azzeraanalisi1Click();
    void Chiudirisultati1Click();
    void Chiudifinestre1Click();
    void Affianca1Click();
    void Visualizzaerrori1Click();
    void Informazioni1Click();
    void Manuale1Click();
    void Converri1Click();
    void EsempiValidazione1Click() {}

    // Components.
    AreaMdi* Area = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenuBar* MainMenuE = nullptr;
    QToolBar* ToolBarMenu = nullptr;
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
    bool MenuIngleseAttivo() const;

    // The tool bar's gradient as set now.
    TColor GradienteBarraIniziale = 0xA07800, GradienteBarraFinale = 0xFFFFFF;
    int GradienteBarraDirezione = 1;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void CreaMenu();
    void CreaBarra();
    QAction* Voce(QMenu* menu, const char* nome, const QString& testo, std::function<void()> azione, bool inglese);
    QAction* VoceNonDisponibile(QMenu* menu, const char* nome, const QString& testo, const char* it, const char* en,
                                bool inglese);
    // The open and save dialogs: the chosen file, or empty when cancelled.
    std::string ScegliFileDaAprire(const char* nome, const QString& filtro, const QString& estensione,
                                   const std::string& cartella);
    std::string ScegliFileDaSalvare(const std::string& proposto, const std::string& cartella);
    // Asks whether to save a modified project before another is opened;
    // false when the user cancels or the save did not succeed.
    bool SalvaPrimaDiAprire();
    bool costruita_ = false;
    bool comandiLiberi_ = true;
    bool comandiIngleseRisultati_ = true;
};

extern TfrmMAIN* frmMAIN;

// Globals of the shell.
extern std::string TitoloProgramma;
extern std::string NomeFileCorrente;
extern std::string CartellaAvvio;
extern std::string UltimaCartella;
extern std::optional<std::vector<std::string>> FileRecenti;  // absent until read or first used
extern RecordGradiente GradienteSfondo;
extern int UscitaSenzaConferma;
extern uint8_t PrimoDisegnoFatto;

// Resets the project and acts on the start dialog's outcome (-1 shows the
// dialog; any other value is taken as the outcome).
void AvviaLavoro(int valore);
// Puts NomeFileCorrente at the top of the recent-files list and stores it.
void AggiornaFileRecenti();
// The newest entry of the recent-files list, or the empty text.
std::string PrimoFileRecente();

// The process entry's work: creates the application's main window and runs
// the message loop; answers the process's exit code.
int EseguiProgramma(int argc, char** argv);
