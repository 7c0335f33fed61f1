/*
 * Keeps the undo and redo history of the project and shows it in a small window. Model snapshots
 * go into a fixed ring, from which an undo puts one back and moves the replaced state onto a redo
 * stack; a redo pushes the present state into the ring again and pops that stack. The failure
 * surfaces have a second ring and redo stack of their own, used by their own functions. Both
 * histories work on the global project, so a snapshot has to be saved before the edit it is meant
 * to undo. The window reads these globals afresh at each refresh and sends its buttons through the
 * graphical input when that is open.
 */
#include "U_listeventi.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>

#include "Pl_notifica.h"
#include "U_frminputgrafico.h"
#include "Ze_lingua.h"

int UndoAttivo = 1;
// Used only after clamping to 1..LivelliUndoMassimi; a ring that already exists keeps its own size
// until it is resized or freed.
int LivelliUndo = 10;

std::vector<Evento> ListaEventi;
// Slot of the latest snapshot, -1 when there is none; a push advances it before writing.
int IndiceEvento = -1;
// Set when a push wraps round to slot 0. It lets an undo that leaves slot 0 go on from the last
// slot, once.
int GiroCompleto = 0;
int AnnullaDisponibile = 0;

// Separate ring in which only the failure surfaces and the used mark of a slot are filled.
std::vector<Evento> ListaEventiSuperfici;
int IndiceEventoSuperfici = -1;
int AnnullaSuperficiDisponibile = 0;

// Redo stack, with the state to be redone next at the back.
std::vector<Evento> ListaRipristino;
int RipristinoDisponibile = 0;
std::vector<Evento> ListaRipristinoSuperfici;

// Set by the window's constructor and cleared by its destructor, so a null pointer means that no
// window exists.
TfrmListEventi* frmListEventi = nullptr;

namespace {
void AggiornaFinestraEventi() {
    if (frmListEventi) frmListEventi->Aggiorna();
}
}  // namespace

// Hook called after each push into the model ring; it may be null, and the default refreshes the
// history window if there is one.
void (*AggiornaListaEventi)() = AggiornaFinestraEventi;

namespace {

int LivelliValidi(int n) { return n < 1 ? 1 : (n > LivelliUndoMassimi ? LivelliUndoMassimi : n); }

// Taking the array by reference keeps its size known to sizeof. The text is local time with the
// hour padded by a space, such as " 9:05:07".
void ScriviOra(char (&ora)[12]) {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    std::snprintf(ora, sizeof ora, "%2d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
}

// Time and extent stay as they were: Usato at 0 is what marks the slot as empty, and the next push
// overwrites both.
void SvuotaSlot(Evento& e) {
    e.Pendio.Azzera();
    e.SuperficiRottura.Azzera();
    e.ConSuperfici = 0;
    e.Dimensione = 0;
    e.Usato = 0;
    e.Codice = -1;
}

}  // namespace

void CreaListaEventi() {
    ListaEventi.clear();
    ListaEventi.resize(static_cast<size_t>(LivelliValidi(LivelliUndo)));
    IndiceEvento = -1;
    GiroCompleto = 0;
}

void LiberaEvento(int i) {
    if (i < 0 || i >= static_cast<int>(ListaEventi.size())) return;
    SvuotaSlot(ListaEventi[static_cast<size_t>(i)]);
}

namespace {

// Pushes a snapshot into the model ring without touching the redo list.
void Spingi(int codice, const cPendio& pendio, const RecordEstensione& estensione, const char* ora,
            const cSuperficiRottura* superfici) {
    if (ListaEventi.empty()) CreaListaEventi();
    const int n = static_cast<int>(ListaEventi.size());
    // With 10 slots the eleventh push steps from 9 to 10, wraps to 0 and replaces the oldest
    // snapshot.
    if (++IndiceEvento > n - 1) {
        IndiceEvento = 0;
        GiroCompleto = 1;
    }
    // Emptying the slot first also resets ConSuperfici. Otherwise a snapshot without surfaces
    // would inherit the flag of the one it replaces, and an undo would bring back unrelated
    // surfaces.
    LiberaEvento(IndiceEvento);
    Evento& e = ListaEventi[static_cast<size_t>(IndiceEvento)];
    // A redo passes the time of the original operation, so the entry keeps it; a new edit gets the
    // present time.
    if (ora)
        std::memcpy(e.Ora, ora, sizeof e.Ora);
    else
        ScriviOra(e.Ora);
    e.Pendio = pendio;
    e.Usato = 1;
    e.Codice = codice;
    // A fixed figure, not a measurement: three snapshots add up to 216 in the window title.
    e.Dimensione = 72;
    e.Estensione = estensione;
    if (superfici) {
        AssegnaSuperficiRottura(e.SuperficiRottura, *superfici);
        e.ConSuperfici = 1;
    }
    AnnullaDisponibile = 1;
    if (AggiornaListaEventi) AggiornaListaEventi();
}

void SvuotaRipristino() {
    // Swapping with an empty temporary releases the storage too, which clear() need not do.
    std::vector<Evento>().swap(ListaRipristino);
    RipristinoDisponibile = 0;
}

}  // namespace

void SalvaEvento(int codice) { SalvaEventoDi(codice, Pendio, Estensione); }

void SalvaEventoDi(int codice, const cPendio& pendio, const RecordEstensione& estensione,
                   const cSuperficiRottura* superfici) {
    // With undo switched off nothing is recorded and the redo list stays untouched.
    if (UndoAttivo == 0) return;
    // A new edit starts another course of history, so states undone earlier can no longer be
    // redone.
    SvuotaRipristino();
    Spingi(codice, pendio, estensione, nullptr, superfici);
}

namespace {

// The state of a snapshot back in the project: the model, the extent and
// the drawing scale that goes with it, the failure surfaces when it holds
// them.
void Rimetti(Evento& e) {
    // The model is moved out, so the snapshot is spent afterwards: the callers free its slot or
    // pop it from the redo list.
    Pendio = std::move(e.Pendio);
    Estensione = e.Estensione;
    // The scale is not stored in the snapshot but derived again from the restored extent.
    ScalaDisegno = ScalaPerEstensione(Estensione);
    if (e.ConSuperfici) AssegnaSuperficiRottura(SuperficiRottura, e.SuperficiRottura);
}

}  // namespace

bool RipristinaEvento() {
    if (ListaRipristino.empty() || UndoAttivo == 0) return false;
    Evento& r = ListaRipristino.back();
    // The present state must be pushed before Rimetti overwrites it. Spingi leaves the redo list
    // alone, which keeps the reference r valid here. Surfaces are saved only when the redo is
    // going to replace them.
    Spingi(r.Codice, Pendio, Estensione, r.Ora, r.ConSuperfici ? &SuperficiRottura : nullptr);
    Rimetti(r);
    ListaRipristino.pop_back();
    RipristinoDisponibile = ListaRipristino.empty() ? 0 : 1;
    return true;
}

bool AnnullaEvento() {
    const int n = static_cast<int>(ListaEventi.size());
    if (n == 0 || IndiceEvento < 0) return false;
    // After the ring grew while wrapped the index may stand on a slot added
    // empty: step back to the newest slot that holds a snapshot, never
    // restoring an empty one.
    for (int k = 0; k < n && !ListaEventi[static_cast<size_t>(IndiceEvento)].Usato; ++k)
        IndiceEvento = IndiceEvento == 0 ? n - 1 : IndiceEvento - 1;
    Evento& e = ListaEventi[static_cast<size_t>(IndiceEvento)];
    if (!e.Usato) {
        IndiceEvento = -1;
        AnnullaDisponibile = 0;
        return false;
    }
    // What the undo replaces can be redone.
    Evento& r = ListaRipristino.emplace_back();
    // Moving leaves the live model without usable contents until Rimetti assigns the snapshot to
    // it, so nothing in between may read it.
    r.Pendio = std::move(Pendio);
    r.Estensione = Estensione;
    // The redo entry takes the code and time of the undone operation, so that a redo puts the same
    // line back into the history.
    r.Codice = e.Codice;
    r.Usato = 1;
    if (e.ConSuperfici) {
        AssegnaSuperficiRottura(r.SuperficiRottura, SuperficiRottura);
        r.ConSuperfici = 1;
    }
    std::memcpy(r.Ora, e.Ora, sizeof r.Ora);
    RipristinoDisponibile = 1;
    Rimetti(e);
    LiberaEvento(IndiceEvento);
    // After a wrap in a ring of 10, undoing slot 0 continues at slot 9. Clearing the flag stops a
    // second trip round, since the slots from there down to 1 are the last ones left.
    if (--IndiceEvento == -1 && GiroCompleto) {
        IndiceEvento = n - 1;
        GiroCompleto = 0;
    }
    AnnullaDisponibile = 0;
    // Availability is recounted from the slots, because the index alone does not tell whether the
    // slot it reached holds anything.
    for (const Evento& s : ListaEventi)
        if (s.Usato) AnnullaDisponibile = 1;
    if (!AnnullaDisponibile) IndiceEvento = -1;
    return true;
}

void LiberaEventi() {
    // Every slot the ring holds, whatever the number of levels says now.
    std::vector<Evento>().swap(ListaEventi);
    SvuotaRipristino();
    IndiceEvento = -1;
    GiroCompleto = 0;
    AnnullaDisponibile = 0;
}

void RidimensionaEventi(int n, int m) {
    (void)n;  // the ring knows its own size
    // Without a ring there is nothing to enlarge; the next push creates it with the current number
    // of levels.
    if (ListaEventi.empty()) return;
    m = LivelliValidi(m);
    // Only ever grows the ring: existing snapshots keep their slots and the new empty ones are
    // added at the end.
    if (m > static_cast<int>(ListaEventi.size())) ListaEventi.resize(static_cast<size_t>(m));
}

void ImpostaOpzioniUndo(int attivo, int livelli) {
    livelli = LivelliValidi(livelli);
    attivo = attivo ? 1 : 0;
    // Unchanged settings must leave early, as the branch below would otherwise empty the history.
    if (attivo == UndoAttivo && livelli == LivelliUndo) return;
    const int vecchi = LivelliUndo;
    UndoAttivo = attivo;
    LivelliUndo = livelli;
    // Going from 10 to 20 levels with undo on keeps the snapshots; going from 10 to 5, or
    // switching undo on or off at the same number, discards the model's undo and redo lists.
    if (livelli > vecchi && attivo)
        RidimensionaEventi(vecchi, livelli);
    else
        LiberaEventi();
}

void LiberaEventoSuperfici(int i) {
    if (i < 0 || i >= static_cast<int>(ListaEventiSuperfici.size())) return;
    SvuotaSlot(ListaEventiSuperfici[static_cast<size_t>(i)]);
}

namespace {

void SpingiSuperfici(const cSuperficiRottura& superfici) {
    if (ListaEventiSuperfici.empty()) {
        // The size is fixed here, at the first push after the ring was freed; later changes of
        // LivelliUndo do not reach an existing ring.
        ListaEventiSuperfici.resize(static_cast<size_t>(LivelliValidi(LivelliUndo)));
        IndiceEventoSuperfici = -1;
    }
    if (++IndiceEventoSuperfici > static_cast<int>(ListaEventiSuperfici.size()) - 1) IndiceEventoSuperfici = 0;
    LiberaEventoSuperfici(IndiceEventoSuperfici);
    Evento& e = ListaEventiSuperfici[static_cast<size_t>(IndiceEventoSuperfici)];
    e.SuperficiRottura = superfici;
    e.Usato = 1;
    AnnullaSuperficiDisponibile = 1;
}

}  // namespace

void SalvaEventoSuperfici() {
    // As with the model, a new edit discards what could be redone. The clearing is done here and
    // not in SpingiSuperfici, because a redo pushes through that function too.
    std::vector<Evento>().swap(ListaRipristinoSuperfici);
    SpingiSuperfici(SuperficiRottura);
}

bool AnnullaEventoSuperfici() {
    if (IndiceEventoSuperfici < 0 || ListaEventiSuperfici.empty()) return false;
    Evento& e = ListaEventiSuperfici[static_cast<size_t>(IndiceEventoSuperfici)];
    // The live surfaces go onto the redo stack before the snapshot replaces them.
    ListaRipristinoSuperfici.emplace_back().SuperficiRottura = std::move(SuperficiRottura);
    SuperficiRottura = e.SuperficiRottura;
    LiberaEventoSuperfici(IndiceEventoSuperfici);
    --IndiceEventoSuperfici;
    AnnullaSuperficiDisponibile = IndiceEventoSuperfici >= 0 ? 1 : 0;
    return true;
}

bool RipristinaEventoSuperfici() {
    if (ListaRipristinoSuperfici.empty()) return false;
    // Saves the present surfaces so that the redo can itself be undone; this has to precede the
    // assignment below.
    SpingiSuperfici(SuperficiRottura);
    SuperficiRottura = std::move(ListaRipristinoSuperfici.back().SuperficiRottura);
    ListaRipristinoSuperfici.pop_back();
    return true;
}

void LiberaEventiSuperfici() {
    std::vector<Evento>().swap(ListaEventiSuperfici);
    std::vector<Evento>().swap(ListaRipristinoSuperfici);
    IndiceEventoSuperfici = -1;
    AnnullaSuperficiDisponibile = 0;
}

const char* NomeEvento(int codice) {
    // The event code is the index into this table, so the order is fixed: code 8 gives "Delete
    // point". New names belong at the end, and codes outside 0..24 give "Unknown".
    static const char* const nomi[][2] = {
        {"Modifica estensione", "Edit extent"},
        {"Nuova superficie(numerica)", "New surface(numeric)"},
        {"Modifica punto(numerica)", "Edit point(numeric)"},
        {"Assegna terreno allo strato", "Assign soil to layer"},
        {"Muovi punto falda", "Move water table point"},
        {"Muovi punto superficie", "Move surface point"},
        {"Spezza superficie", "Split surface"},
        {"Spezza lato", "Split side"},
        {"Cancella punto", "Delete point"},
        {"Cancella superficie", "Delete surface"},
        {"Cancella falda", "Delete water table"},
        {"Inserimento falda", "New water table"},
        {"Nuova superficie(grafica)", "New surface(graphic)"},
        {"Cancella tutto", "Delete everything"},
        {"Generazione automatica sup.", "Automatic surfaces"},
        {"Inserimento carico", "New load"},
        {"Cancellazione carico", "Delete load"},
        {"Spostamento carico", "Move load"},
        {"Inserimento intervento", "New structure"},
        {"Cancella intervento", "Delete structure"},
        {"Sposta intervento", "Move structure"},
        {"Dividi interventi", "Split structures"},
        {"Modifica carico", "Edit load"},
        {"Importazione geometria", "Geometry import"},
        {"Modifica intervento", "Edit structure"},
    };
    if (codice < 0 || codice >= static_cast<int>(std::size(nomi))) return "Unknown";
    return Testo(nomi[codice][0], nomi[codice][1]);
}

std::string RigaEvento(int i) {
    if (i < 0 || i >= static_cast<int>(ListaEventi.size())) return {};
    const Evento& e = ListaEventi[static_cast<size_t>(i)];
    char riga[160];
    // Field widths match the heading in Label1, which relies on the fixed-width font. The leading
    // number is the slot plus one, so after a wrap it does not follow the order in time.
    std::snprintf(riga, sizeof riga, "%2d  %-30s  %10ld %3d %3d %3d %3d  %10s", i + 1, NomeEvento(e.Codice),
                  static_cast<long>(e.Dimensione), e.Pendio.Punti.count, e.Pendio.NumeroSuperfici,
                  e.Pendio.NumeroStrati, e.Pendio.NumeroCarichi, e.Ora);
    return riga;
}

// ---- the history window ----

namespace {
// Undo or redo without the graphical input: the project is modified and
// the main window told.
void Modificato() {
    LavoroModificato = 1;
    ContatoriLavoro.RisultatiPresenti = 0;
    NotificaFinestraPrincipale(-1);
}
}  // namespace

TfrmListEventi::TfrmListEventi(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmListEventi"));
    // The window deletes itself when closed, and its destructor then clears the global pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    frmListEventi = this;
    QFont fisso(QStringLiteral("Courier New"));
    fisso.setStyleHint(QFont::Monospace);
    fisso.setPointSize(9);
    auto* v = new QVBoxLayout(this);
    Label1 = new QLabel(QString::fromUtf8(Testo("N\u00b0  Descrizione                          bytes  Np Nsup Nstr Ncar      Time",
                                                "No. Description                          bytes  Np Nsup Nstr Ncar      Time")), this);
    Label1->setFont(fisso);
    v->addWidget(Label1);
    Lb = new QListWidget(this);
    Lb->setObjectName(QStringLiteral("Lb"));
    Lb->setFont(fisso);
    v->addWidget(Lb, 1);
    // Creates one line of the project counts; the order of the calls is the order on screen.
    auto etichetta = [&](QLabel*& l, const char* nome) {
        l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        l->setFont(fisso);
        v->addWidget(l);
    };
    etichetta(Label5, "Label5");
    etichetta(Label6, "Label6");
    etichetta(Label7, "Label7");
    etichetta(Label8, "Label8");
    etichetta(Label2, "Label2");
    auto* h = new QHBoxLayout;
    btAnnulla = new QPushButton(QString::fromUtf8(Testo("Annulla", "Undo")), this);
    btRipristina = new QPushButton(QString::fromUtf8(Testo("Ripristina", "Redo")), this);
    btAnnulla->setObjectName(QStringLiteral("btAnnulla"));
    btRipristina->setObjectName(QStringLiteral("btRipristina"));
    h->addStretch(1);
    h->addWidget(btAnnulla);
    h->addWidget(btRipristina);
    v->addLayout(h);
    // The graphical input's own command is preferred, since it also takes account of the current
    // layer and updates its view. Without it the model history is used directly.
    connect(btAnnulla, &QPushButton::clicked, this, [] {
        if (frmInputGrafico)
            frmInputGrafico->Annulla1Click();
        else if (AnnullaDisponibile && AnnullaEvento())
            Modificato();
        if (frmListEventi) frmListEventi->Aggiorna();
    });
    connect(btRipristina, &QPushButton::clicked, this, [] {
        if (frmInputGrafico)
            frmInputGrafico->Ripristina1Click();
        else if (RipristinaEvento())
            Modificato();
        if (frmListEventi) frmListEventi->Aggiorna();
    });
    resize(640, 360);
    Aggiorna();
}

TfrmListEventi::~TfrmListEventi() {
    // The check keeps an older window from clearing the pointer of a newer one.
    if (frmListEventi == this) frmListEventi = nullptr;
}

void TfrmListEventi::Aggiorna() { CaricaLista(); }

void TfrmListEventi::CaricaLista() {
    Lb->clear();
    long byte = 0;
    int selezionata = -1;
    const int n = static_cast<int>(ListaEventi.size());
    for (int i = 0; i < n; ++i) {
        const Evento& e = ListaEventi[static_cast<size_t>(i)];
        if (!e.Usato) continue;
        // Empty slots get no row, so row and slot can differ: with slot 0 empty and slots 1 and 2
        // used, slot 2 is row 1. The count before the insertion is the row about to be added.
        if (i == IndiceEvento) selezionata = Lb->count();
        Lb->addItem(QString::fromUtf8(RigaEvento(i).c_str()));
        byte += e.Dimensione;
    }
    if (Lb->count() > 0) Lb->setCurrentRow(selezionata >= 0 ? selezionata : 0);
    char testo[64];
    std::snprintf(testo, sizeof testo, Testo(" Lista Eventi (%ld bytes)", " Event list (%ld bytes)"), byte);
    setWindowTitle(QString::fromUtf8(testo));
    auto riga = [&](QLabel* l, const char* prefisso, int valore) {
        std::snprintf(testo, sizeof testo, "%-18s%d", prefisso, valore);
        l->setText(QString::fromUtf8(testo));
    };
    riga(Label5, Testo("Numero punti", "Points"), Pendio.Punti.count);
    riga(Label6, Testo("Numero superfici", "Surfaces"), Pendio.NumeroSuperfici);
    riga(Label7, Testo("Numero strati", "Layers"), Pendio.NumeroStrati);
    riga(Label8, Testo("Numero carichi", "Loads"), Pendio.NumeroCarichi);
    riga(Label2, Testo("Numero interventi", "Retaining structures"), Pendio.NumeroInterventi);
    // Either history enables the buttons, whichever layer is current.
    btAnnulla->setEnabled(AnnullaDisponibile != 0 || AnnullaSuperficiDisponibile != 0);
    btRipristina->setEnabled(!ListaRipristino.empty() || !ListaRipristinoSuperfici.empty());
}

// ---- the commands of the graphical input ----

void TfrmInputGrafico::Ripristina1Click() {
    // In the surfaces layer the command redoes surfaces only; with nothing to redo there it does
    // not fall back to the model history.
    if (Livello == LIVELLO_SUPERFICI) {
        if (RipristinaEventoSuperfici()) {
            LavoroModificato = 1;
            update();
        }
        return;
    }
    if (!RipristinaEvento()) return;
    ContatoriLavoro.RisultatiPresenti = 0;
    TerminaModifica();
    if (frmListEventi) frmListEventi->Aggiorna();
}

void TfrmInputGrafico::VisualizzaStato1Click() {
    // The constructor stores the new window in frmListEventi, which is why the result of new is
    // not kept. Having no parent, the window lives until it is closed.
    if (!frmListEventi) new TfrmListEventi(nullptr);
    frmListEventi->Aggiorna();
    frmListEventi->show();
    frmListEventi->raise();
}
