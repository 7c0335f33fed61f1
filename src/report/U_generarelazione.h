// The report commands without their windows: "Genera" of the report dialog
// and the seismic-data export of the main window. Both write into the
// project's "_relazione" folder (created when missing), tell the user
// through the platform's message boxes and hand the file to the shell's
// "open".
#pragma once
#include <string>

// The report's path (PercorsoRelazione) is given with the project files: an
// open removes what a report cut short left beside it.
#include "Ze_files.h"

class LavoroLungo;
class SorgenteFigure;

// Above this many listed surfaces "Genera" asks whether to list only the
// lowest surfaces of each method, and how many of them.
constexpr int SOGLIA_SUPERFICI_RELAZIONE = 6000;
constexpr int SUPERFICI_MINIME_PER_METODO = 100;

// Keeps in the report's list of surfaces (SuperficiStampa, brought to the
// current results by AggiornaSelezioniRelazione) only the `perMetodo`
// surfaces of lowest factor of each printed method, in their order; answers
// how many listed surfaces were left out. Within a long work, its Prosegui
// every few thousand surfaces: -1, the list as it was, when it answered no.
int LimitaSuperficiElencate(int perMetodo, LavoroLungo* lavoro = nullptr);

// The outcome of a generation.
enum EsitoRelazione : int {
    RELAZIONE_GENERATA = 1,
    RELAZIONE_ANNULLATA = 0,     // the user kept the old file
    RELAZIONE_NON_SALVATA = -1,  // the project has no folder yet
    RELAZIONE_ERRORE = -2,       // the folder or the file could not be written
    RELAZIONE_INTERROTTA = -3,   // the user stopped the writing: the old file stays
};

// "Genera": the report of the current project in Italian or English, with
// the figures of the source (null: none). A project never saved is not
// written: the user is asked to save it first. An existing file is replaced
// only after the user says Yes. With more than SOGLIA_SUPERFICI_RELAZIONE
// surfaces to list the user may have only the lowest of each method listed
// (the options stay as they are; the report says how many are left out), or
// cancel: Escape and the close box of that question write no report.
// On success "Relazione generata nel file <path>" (program language) and
// the shell opens the file. The writing is a long work (LavoroLungo,
// "Generazione della relazione in corso"): the commands are locked, a long
// list of surfaces moves the progress bar, the figures that draw many
// surfaces go in steps, and a stop writes nothing and tells the user.
EsitoRelazione GeneraRelazione(bool inglese, SorgenteFigure* figure);

// The seismic-data export: "relsismica.rtf" in the "_relazione" folder, with
// default styles of its own (the user's styles and the report file name
// stay as they are), written as a long work; "Relazione generata nella
// cartella <path>" and the shell opens the file.
EsitoRelazione EsportaDatiSismici();
