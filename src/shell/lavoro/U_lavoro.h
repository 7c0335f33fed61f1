// The project workflow of the main window, without the window: starting a
// project through the start dialog's outcomes, new, open, open a recent
// project, save, save as, import of an older text project, the questions
// that keep unsaved work, the closing question, the window caption and the
// recent-files list. What only a window can do (the file dialogs, the start
// and recent-files dialogs, closing the other windows, the caption and the
// design-code panel) is asked of the FinestraLavoro that the main window
// installs; questions and messages go through the platform's message boxes.
// Tests drive the whole workflow with a window of their own.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "U_configurazione.h"

// Outcomes of the start dialog, as its modal result.
enum EsitoAvvio : int {
    ESITO_NUOVO_LAVORO = 1,    // "Crea Nuovo Lavoro"
    ESITO_ANNULLA = 2,         // "Annulla" or the close box: the program ends
    ESITO_LAVORO_RECENTE = 4,  // "Apri Lavoro Recente ... "
    ESITO_APRI_LAVORO = 6,     // "Apri Lavoro Esistente"
    ESITO_ULTIMO_LAVORO = 7,   // "Apri Ultimo Lavoro"
    ESITO_IMPORTA_TESTO = 11,  // "Importa file txt  da versione 12.0 - 14.0"
};

// The file an open dialog chooses.
enum class FileDaAprire {
    Progetto,     // a project's status file (*.vrn)
    TestoVecchio  // a text project of an older version (*.txt)
};

// What the workflow needs from the main window.
class FinestraLavoro {
public:
    virtual ~FinestraLavoro() = default;
    // The open dialog in the folder: the chosen file, or "" when cancelled.
    virtual std::string ScegliFileDaAprire(FileDaAprire tipo, const std::string& cartella) = 0;
    // The save dialog with the proposed name in the folder: the chosen file,
    // or "" when cancelled.
    virtual std::string ScegliFileDaSalvare(const std::string& proposto, const std::string& cartella) = 0;
    // The start dialog showing the last project: its outcome (EsitoAvvio).
    virtual int MostraDialogoAvvio(const std::string& ultimo) = 0;
    // The recent-files dialog: the chosen entry, or -1.
    virtual int ScegliFileRecente(const std::vector<std::string>& lista) = 0;
    // Closes the result, child and tool windows.
    virtual void ChiudiTutteLeFinestre() = 0;
    // Shows the caption.
    virtual void MostraTitolo(const std::string& titolo) = 0;
    // Shows the current design code.
    virtual void MostraNormativa() = 0;
    // Ends the program without the closing question.
    virtual void ChiudiProgramma() = 0;
    // Opens the graphical input on the new project.
    virtual void ApriInputGrafico() = 0;
    // Opens the graphical results window (created when absent) and, for an
    // index of the results, makes that surface the current one (-1: none).
    virtual void ApriFinestraRisultati(int superficie) { (void)superficie; }
    // The summary of the results read with a project.
    virtual void MostraRiepilogoRisultati() {}
    // The colour of the window, stored with the settings.
    virtual int32_t ColoreFinestra() const = 0;
};

// A window that does nothing and chooses nothing: the workflow's while no
// window is set (the program closing); a test overrides what it needs.
class FinestraLavoroNulla : public FinestraLavoro {
public:
    std::string ScegliFileDaAprire(FileDaAprire, const std::string&) override { return std::string(); }
    std::string ScegliFileDaSalvare(const std::string&, const std::string&) override { return std::string(); }
    int MostraDialogoAvvio(const std::string&) override { return ESITO_ANNULLA; }
    int ScegliFileRecente(const std::vector<std::string>&) override { return -1; }
    void ChiudiTutteLeFinestre() override {}
    void MostraTitolo(const std::string&) override {}
    void MostraNormativa() override {}
    void ChiudiProgramma() override {}
    void ApriInputGrafico() override {}
    int32_t ColoreFinestra() const override;
};

// What the analysis command needs from above the workflow: the main window,
// which asks and shows, and through it the analysis itself (a layer above
// this one). EseguiAnalisi decides what happens and in which order.
class FinestraAnalisi {
public:
    virtual ~FinestraAnalisi() = default;
    // True while the window runs an analysis command.
    virtual bool AnalisiAttiva() const = 0;
    // The data check: false when the data cannot be analysed. Its warnings:
    // how many, shown for the user to go on (true) or stop, then released.
    virtual bool ControllaDati() = 0;
    virtual int NumeroAvvisiDati() = 0;
    virtual bool ProseguiDopoAvvisi() = 0;
    virtual void LiberaAvvisiDati() = 0;
    // Shows the progress bar and the status text of the running analysis.
    virtual void InizioAnalisi(const std::string& stato) = 0;
    // Runs the analysis with the commands that would change the project
    // locked, and unlocks them however the run ends.
    virtual void Analizza() = 0;
    // After the run: applies a change that came in meanwhile and tells
    // whether the user asked to close the program meanwhile.
    virtual bool ChiusuraDopoAnalisi() = 0;
    // Closes the program now, with the questions of a close (the save of
    // the project): false when the user cancels it and the program stays.
    virtual bool ChiudiConDomande() = 0;
    // Shows a status text.
    virtual void MostraStato(const std::string& testo) = 0;
    // Shows again the results that were there before the command.
    virtual void RivediRisultati() = 0;
    // Shows the outcome of a run with results: the single place where the
    // command ends when the run gave results.
    virtual void MostraEsito() = 0;
    // Opens the error list.
    virtual void MostraErrori() = 0;
};

// The analysis command: with results already there shows them; otherwise
// checks the data, clears the results, keeps the data as they are (the
// modified flag stays), runs the analysis timed (TempoAnalisi) and shows its
// outcome, or the error list when it gave no result. A close asked during
// the run closes the program once the run has stopped; cancelled, the run
// ends as a stopped one does, its outcome shown.
void EseguiAnalisi(FinestraAnalisi& finestra);

// Installs the window (null: none); returns the previous one.
FinestraLavoro* ImpostaFinestraLavoro(FinestraLavoro* finestra);
FinestraLavoro* FinestraLavoroCorrente();

// Globals of the shell.
extern std::string TitoloProgramma;   // the product and its version, first part of the caption
extern std::string NomeFileCorrente;  // the current project's status file; empty for a new one
extern std::string CartellaAvvio;     // the current directory at start-up
extern std::string UltimaCartella;    // where the open and save dialogs start
extern std::optional<std::vector<std::string>> FileRecenti;  // absent until read or first used
extern int UscitaSenzaConferma;       // 1: the program closes without the closing question
extern RecordGradiente GradienteSfondo;  // the main window's background

// The program's title in the current language, as the main window's caption
// and the message boxes write it: "VORN 16 - Stabilità dei pendii", "VORN
// 16 - Slope stability".
std::string TitoloProgrammaInLingua();

// The caption: TitoloProgramma, the separator, " - [", the current file, "]".
std::string TitoloFinestra(const std::string& separatore = std::string());
// Shows the caption on the window.
void AggiornaTitolo(const std::string& separatore = std::string());

// Resets the project and acts on the start dialog's outcome (-1 shows the
// dialog; any other value is taken as the outcome).
void AvviaLavoro(int valore);

// File commands. Each answers 1 when it did its work.
int NuovoLavoroComando();   // asks, keeps unsaved work, then a new project
int ApriLavoroComando();    // the open dialog, then ApriLavoro
int ApriFileRecente();      // the recent-files dialog, then ApriLavoro
int SalvaLavoro();          // save; save as for a project without a name
int SalvaLavoroConNome();   // save as a new project folder
int ImportaLavoroTesto();   // import of an older text project
// Opens the project named by NomeFileCorrente; on failure the previous name
// (and project folder) come back, also when the memory runs short (said in
// the current language). 1 when opened.
int ApriLavoro(std::string precedente);
// Writes the project as the project named by the save dialog (shown when
// chiedi is 1, else its preset NomeFileCorrente); copia 1 also copies the old
// project folder. The project moves to the new name only once everything is
// written; on failure it stays where it was. 1 when written.
int SalvaCartellaLavoro(int copia, int chiedi);
// A plain name of a file: not empty, not "." or "..", without a path
// separator (a backslash included).
bool NomeFileSemplice(const std::string& nome);
// What is typed in the name box of the save dialog names a file: a name, or
// a full or relative path whose last part is one (NomeFileSemplice). Not
// ".", "..", nor a path ending in a separator, "." or "..".
bool DigitatoNomeFile(const std::string& digitato);
// "<name>" is not a valid file name: the project has not been saved, in the
// current language.
std::string MessaggioNomeFileNonValido(const std::string& nome);
// Why a path chosen to save the project under is not a status file's name,
// in the current language: its last part longer than the file systems take
// (NOME_FILE_MASSIMO bytes), empty, ".", "..", holding a backslash, without
// an extension (the project folder would take its very name) or naming a
// folder. Empty when it is a file name.
std::string NomeFileStatoNonValido(const std::string& fileStato);

// With unsaved changes asks whether to save them (Yes, No, Cancel) under the
// title; false when the user cancels or the save did not succeed.
bool SalvaModificheSeRichiesto(const std::string& titolo, const char* domandaInglese);
// Before a command replaces the project (new, open, a recent project, the
// import of an older text project): with unsaved changes asks whether to
// save them; false when the user cancels or the save did not succeed, and
// the project then stays as it is.
bool SalvaPrimaDiSostituire();
// The closing questions; true when the program may close. While an analysis
// runs it is asked to stop and the answer is false.
bool ChiusuraConsentita();

// Settings and recent files, in the user's configuration folder. Reads the
// settings file (LeggiImpostazioni's answer) and, with it, the recent list.
int LeggiConfigurazione(Impostazioni& imp);
// Stores the recent list, and the settings file when there is none yet (the
// list is read back only where the settings file exists).
void SalvaFileRecenti();
// Stores the settings as they are now: language, background, window colour
// and theme. 1 when written.
int SalvaImpostazioni();
// Puts NomeFileCorrente at the top of the recent-files list and stores it.
void AggiornaFileRecenti();
// The newest entry of the recent-files list, or the empty text.
std::string PrimoFileRecente();
