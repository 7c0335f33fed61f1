// Undo history of the graphical input: whole copies of the slope model (with
// the extent record) in a ring of `LivelliUndo` slots, labelled with an event
// code and the time of day, and a second ring of copies of the user's
// failure-surface list for the failure-surface layer.
//
// The storage remembers its own capacity: whatever the options say later,
// a ring is freed and walked by the number of slots it was created with.
#pragma once
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "Dati.h"
#include "U_pendio.h"
#include "U_superficirottura.h"

// Event codes of the snapshots (the names of the history window).
enum CodiceEvento : int {
    EVENTO_MODIFICA_ESTENSIONE = 0,
    EVENTO_NUOVA_SUPERFICIE_NUMERICA = 1,
    EVENTO_MODIFICA_PUNTO = 2,
    EVENTO_ASSEGNA_TERRENO = 3,
    EVENTO_MUOVI_PUNTO_FALDA = 4,
    EVENTO_MUOVI_PUNTO_SUPERFICIE = 5,
    EVENTO_SPEZZA_SUPERFICIE = 6,
    EVENTO_SPEZZA_LATO = 7,
    EVENTO_CANCELLA_PUNTO = 8,
    EVENTO_CANCELLA_SUPERFICIE = 9,
    EVENTO_CANCELLA_FALDA = 10,
    EVENTO_INSERIMENTO_FALDA = 11,
    EVENTO_NUOVA_SUPERFICIE = 12,
    EVENTO_CANCELLA_TUTTO = 13,
    EVENTO_GENERAZIONE_AUTOMATICA = 14,
    EVENTO_INSERIMENTO_CARICO = 15,
    EVENTO_CANCELLAZIONE_CARICO = 16,
    EVENTO_SPOSTAMENTO_CARICO = 17,
    EVENTO_INSERIMENTO_INTERVENTO = 18,
    EVENTO_CANCELLA_INTERVENTO = 19,
    EVENTO_SPOSTA_INTERVENTO = 20,
    EVENTO_DIVIDI_INTERVENTI = 21,
    EVENTO_MODIFICA_CARICO = 22,
    EVENTO_IMPORTAZIONE = 23,  // geometry imported from a DXF or text file
    EVENTO_MODIFICA_INTERVENTO = 24,  // an intervention changed in its editor
};

// One slot of a ring.
struct Evento {
    int32_t Usato = 0;       // 1 when the slot holds a snapshot
    int32_t Codice = -1;     // event code; -1 when free
    int32_t Dimensione = 0;  // the "bytes" figure of the list: 72 per snapshot
    char Ora[12] = {};       // time of the snapshot, "%2d:%02d:%02d"
    cPendio Pendio;
    cSuperficiRottura SuperficiRottura;
    int32_t ConSuperfici = 0;  // model ring: 1 when the failure surfaces are part of the snapshot
    RecordEstensione Estensione;
};

// Environment options of the history: undo on (0 or 1) and the number of
// levels (1 to 25), the capacity of both rings.
extern int UndoAttivo;
extern int LivelliUndo;
inline constexpr int LivelliUndoMassimi = 25;

// Model ring: empty until the first snapshot.
extern std::vector<Evento> ListaEventi;
extern int IndiceEvento;        // slot of the newest snapshot, -1 when none
extern int GiroCompleto;        // the index has wrapped from the last slot to 0
extern int AnnullaDisponibile;  // a snapshot can be restored

// Failure-surface ring.
extern std::vector<Evento> ListaEventiSuperfici;
extern int IndiceEventoSuperfici;
extern int AnnullaSuperficiDisponibile;

// Pushes a snapshot of the model and the extent (nothing with undo off).
// A new snapshot is a new edit: the undone edits can no longer be redone.
void SalvaEvento(int codice);
// The same with a model and extent taken earlier (an edit that is known to
// have changed the model only once it is done), and with the failure
// surfaces of then when given (an edit that replaced them too, as the
// geometry import does).
void SalvaEventoDi(int codice, const cPendio& pendio, const RecordEstensione& estensione,
                   const cSuperficiRottura* superfici = nullptr);
// Restores and drops the newest model snapshot; false when none is held.
// The drawing scale follows the extent restored (ScalaPerEstensione), and
// the failure surfaces come back when the snapshot holds them. The model as
// it was before goes onto the redo list (with the failure surfaces when the
// snapshot held them).
bool AnnullaEvento();
// Redo: the model as it was before the newest undo comes back, and the
// model it replaces becomes the newest snapshot again (with its event
// code); the scale and the failure surfaces as for the undo. False when
// nothing was undone since the last edit.
bool RipristinaEvento();
// Creates the model ring with `LivelliUndo` free slots.
void CreaListaEventi();
// Clears one slot of the model ring.
void LiberaEvento(int i);
// Empties and frees the model ring (all the slots it holds).
void LiberaEventi();
// Grows the model ring from n to m slots keeping the snapshots; nothing is
// allocated when the ring does not exist yet.
void RidimensionaEventi(int n, int m);
// Applies confirmed environment options: more levels grow the ring and keep
// the history; fewer or equal levels, or a change of the switch, empty it.
// Nothing happens when neither changed (a cancelled dialog need not call it).
void ImpostaOpzioniUndo(int attivo, int livelli);

// Redo list of the model ring: newest undone at the back, at most one
// entry per slot of the ring; emptied by a new snapshot and when the ring
// is freed.
extern std::vector<Evento> ListaRipristino;
extern int RipristinoDisponibile;

void SalvaEventoSuperfici();
bool AnnullaEventoSuperfici();
// Redo of the failure-surface ring, as for the model.
bool RipristinaEventoSuperfici();
extern std::vector<Evento> ListaRipristinoSuperfici;
void LiberaEventoSuperfici(int i);
void LiberaEventiSuperfici();

// The name of an event code in the current language; "Unknown" for any other code.
const char* NomeEvento(int codice);
// The line of slot i in the history window.
std::string RigaEvento(int i);
// Called after every push, so that an open history window refreshes.
extern void (*AggiornaListaEventi)();

// The history window ("Eventi"): one line per snapshot held, in slot order,
// the newest selected, the counts of the current model below, and the undo
// and redo commands. One at most, in frmListEventi; closing frees it.
class QLabel;
class QListWidget;
class QPushButton;

class TfrmListEventi : public QWidget {
public:
    explicit TfrmListEventi(QWidget* owner = nullptr);
    ~TfrmListEventi() override;
    // Fills the window again from the rings and the model.
    void Aggiorna();
    static const char* NomeEvento(int codice) { return ::NomeEvento(codice); }

    QLabel* Label1 = nullptr;  // column headings
    QListWidget* Lb = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label2 = nullptr;
    QPushButton* btAnnulla = nullptr;
    QPushButton* btRipristina = nullptr;

private:
    void CaricaLista();
};
extern TfrmListEventi* frmListEventi;
