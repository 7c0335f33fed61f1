/*
 * Edits the failure surfaces of the global SuperficiRottura: a modal dialog changes the vertices
 * of one surface, and a tool window lists them all and opens that dialog to add or edit. An
 * existing surface is changed in place, with a copy kept for going back, while a new one is built
 * in the dialog and joins the list when it is accepted. Acceptance fits the surface to the profile
 * and checks its shape before the main window is notified. Both grids read their cells from the
 * live data, with rows counted from 1 and indices from 0, so each change must be followed by
 * Aggiorna.
 */
#include "U_frmpuntisupgen.h"

#include <QAction>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "Pl_notifica.h"
#include "U_coefficienti.h"
#include "U_impostazioni.h"
#include "U_limitimodello.h"
#include "U_listedati.h"
#include "U_importa.h"
#include "Ze_help.h"
#include "U_superficirottura.h"
#include "Ze_lingua.h"
#include "Zegrid.h"
#include "Zelingua.h"

namespace {


// Grid columns are numbered from 1; these are the numbers the cell handlers below receive.
enum { COL_N = 1, COL_X = 2, COL_Y = 3, COL_A = 4 };

// Surfaces the analysis options leave out call for the graphics notification alone; when generic
// surfaces are active, everything is notified.
void NotificaSuperfici() {
    NotificaFinestraPrincipale(SuperficiGenericheAttive(OpzioniAnalisi) ? NOTIFICA_TUTTO : NOTIFICA_GRAFICA);
}

}  // namespace

TfrmPuntiSupGen::TfrmPuntiSupGen(QWidget* genitore, int indice) : DialogoModale(genitore), indice_(indice) {
    setObjectName(QStringLiteral("TfrmPuntiSupGen"));
    setWindowTitle(T("Coordinate superficie generica", "Surface points"));
    // From here on -1 means a new surface, held in nuova_; an index past the end of the list is
    // treated the same way.
    if (indice_ >= SuperficiRottura.NumeroPolilinee) indice_ = -1;
    // Taken before any edit, since the grid writes straight into the listed surface and Cancel
    // needs the original vertices.
    if (indice_ >= 0) copia_ = SuperficiRottura.Superficie(indice_);

    Griglia = new ZeGrid(this);
    Griglia->setObjectName(QStringLiteral("Griglia"));
    // Only X and Y can be edited: the number is the row itself and the angle is worked out from
    // two vertices.
    const struct {
        int c;
        const char* titolo;
        int tipo;
        TipoUnita unita;
        bool modificabile;
    } colonne[] = {{COL_N, Testo("N°", "No."), GD_INT, UDIM, false},
                   {COL_X, "X ", GD_DOUBLE, LUNG1, true},
                   {COL_Y, "Y ", GD_DOUBLE, LUNG1, true},
                   {COL_A, "a [°]", GD_DOUBLE, UDIM, false}};
    for (const auto& c : colonne) {
        Griglia->SetVarCol(c.c, c.titolo, ctTesto, c.unita, c.modificabile, 80, clBlack, clWhite);
        // The coordinates within the coordinate tables' range; the others are read only.
        if (c.modificabile)
            ColonnaLimitata(Griglia, c.c, c.tipo, CAMPO_COORDINATA);
        else
            Griglia->SetVarCol(c.c, c.tipo, c.unita, c.tipo == GD_INT ? 0 : 2, 0.0, 0.0);
        Griglia->SetColHeader(c.c, c.titolo, taCentro);
        Griglia->SetWidthCol(c.c, 80);
    }
    Griglia->DrawHeaders();
    // Nothing is stored in the grid: row r shows vertex r - 1 as it is when the cell is loaded.
    // Rows outside the polyline leave the value untouched.
    Griglia->OnCellLoaded = [this](ZeGrid*, int c, int r, QVariant& v) {
        const cPolilinea& p = Polilinea();
        if (r < 1 || r > p.NumeroVertici()) return;
        const PuntoR q = p.Vertice(r - 1);
        switch (c) {
            case COL_N: v = r; break;
            case COL_X: v = q.x; break;
            case COL_Y: v = q.y; break;
            case COL_A:
                if (r > 1) v = AngoloLato(p.Vertice(r - 2), q);  // the first row has no side
                break;
            default: break;
        }
    };
    // Writes the typed coordinate into the vertex. The full refresh is needed because moving a
    // vertex changes the angle in its own row and in the next one.
    Griglia->OnEndCellEdit = [this](ZeGrid* g, int c, int r, const QString&) {
        cPolilinea& p = Polilinea();
        if (r < 1 || r > p.NumeroVertici() || (c != COL_X && c != COL_Y)) return;
        double v = 0;
        if (!g->GetDataCol(c, &v)) return;
        (c == COL_X ? p.Vertice(r - 1).x : p.Vertice(r - 1).y) = v;
        Aggiorna();
    };

    std::vector<QPushButton*> b;
    QHBoxLayout* comandi = RigaPulsantiGriglia(this,
                                               {{"BtAggiungi", "Aggiungi", "Add", [this] { AggiungiClick(); }},
                                                {"BtInserisci", "Inserisci", "Insert", [this] { InserisciClick(); }},
                                                {"BtCancella", "Cancella", "Delete", [this] { CancellaClick(); }}},
                                               b);
    BtAggiungi = b[0];
    BtInserisci = b[1];
    BtCancella = b[2];
    const PulsantiConferma p = CreaPulsantiConferma(this, "Button1", "Button2", "btHelp", 110);
    Button1 = p.Accetta, Button2 = p.Annulla, btHelp = p.Help;

    comandi->addStretch(1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Griglia, 1);
    l->addLayout(comandi);
    l->addLayout(p.Riga);
    setMinimumSize(400, 320);
    Aggiorna();
}

// Resolved again at each call, because indice_ can turn to -1 while the dialog lives. Once a
// listed surface has been removed, this answers nuova_ and not an entry that is gone.
cPolilinea& TfrmPuntiSupGen::Polilinea() { return indice_ >= 0 ? SuperficiRottura.Superficie(indice_) : nuova_; }

// Angle in degrees of the side from the first point to the second. A vertical side is answered
// apart, without atan2: (0,0) to (0,2) gives 90. Other sides follow atan2, so (0,0) to (1,1) gives
// 45 and (0,0) to (1,-1) gives -45.
double TfrmPuntiSupGen::AngoloLato(PuntoR da, PuntoR a) {
    const double dx = a.x - da.x, dy = a.y - da.y;
    if (dx == 0) return dy > 0 ? 90.0 : 270.0;
    return std::atan2(dy, dx) * 180.0 / std::numbers::pi;
}

// To be called after every change of the vertices, as the row count reaches the grid only here.
// Insert and Delete act on the current row and are disabled with no vertices; Add stays enabled to
// start the surface.
void TfrmPuntiSupGen::Aggiorna() {
    const int n = Polilinea().NumeroVertici();
    Griglia->SetDataRowCount(n);
    Griglia->RefreshData();
    BtInserisci->setEnabled(n > 0);
    BtCancella->setEnabled(n > 0);
}

void TfrmPuntiSupGen::AggiungiClick() {
    cPolilinea& p = Polilinea();
    // The first vertex starts at the origin and later ones one unit right of and above the last,
    // so (3,4) is followed by (4,5). The user then types the real coordinates over them.
    const PuntoR q = p.NumeroVertici() == 0 ? PuntoR{0, 0} : PuntoR{p.UltimoVertice().x + 1, p.UltimoVertice().y + 1};
    p.AggiungiSeNuovo(q);
    Aggiorna();
}

void TfrmPuntiSupGen::InserisciClick() {
    cPolilinea& p = Polilinea();
    // The current row counts from 1, so a row that holds no vertex falls outside the range tested
    // below and the click does nothing.
    const int k = Griglia->CurrentDataRow - 1;
    if (k < 0 || k >= p.NumeroVertici()) return;
    // The new vertex is halfway between the current one and the one before it: with (0,0) and
    // (4,2) and row 2 current, k is 1 and the point is (2,1). The first row has no predecessor and
    // takes the origin.
    const PuntoR q = k == 0 ? PuntoR{0, 0}
                            : PuntoR{(p.Vertice(k - 1).x + p.Vertice(k).x) / 2, (p.Vertice(k - 1).y + p.Vertice(k).y) / 2};
    p.Inserisci(k, q);
    Aggiorna();
}

void TfrmPuntiSupGen::CancellaClick() {
    cPolilinea& p = Polilinea();
    const int k = Griglia->CurrentDataRow - 1;
    if (k < 0 || k >= p.NumeroVertici()) return;
    p.EliminaVertice(k);
    Aggiorna();
}

// Decides whether the dialog may close with this result, and carries out the acceptance on the
// way. False keeps it open, after the message, with the grid refreshed.
bool TfrmPuntiSupGen::ChiusuraConsentita(int risultato) {
    cPolilinea& p = Polilinea();
    if (risultato == IDCANCEL) {
        // Edits to a listed surface were made in place, so the copy goes back over them. A new
        // surface was never listed and simply goes with the dialog.
        if (indice_ >= 0) p = copia_;
        return true;
    }
    if (p.NumeroVertici() == 0) {
        // An existing surface emptied of every vertex goes from the list: an
        // empty polyline would stay there for the analysis and the drawing.
        if (indice_ >= 0) {
            SuperficiRottura.Elimina(indice_);
            // Makes Polilinea answer nuova_ from now on, since the old index may by now name
            // another surface or none.
            indice_ = -1;
            NotificaSuperfici();
        }
        return true;
    }
    bool valida;
    if (indice_ < 0) {
        copia_ = p;
        // The fitting works on a copy, so nuova_ keeps the points as typed if the shape is refused
        // and the dialog stays open.
        cPolilinea adattata = p;
        if (!SuperficiRottura.AdattaAlProfilo(adattata, 1, -1)) return true;
        valida = SuperficiRottura.VerificaForma(0, -1) != 0;
        // The fitted surface was already added at the end of the list when its shape was checked,
        // so a refusal takes the last entry off again.
        if (!valida) SuperficiRottura.Elimina(SuperficiRottura.NumeroPolilinee - 1);
    } else {
        cPolilinea adattata = p;
        // The shape is checked first, on the surface as edited in the list, and the fitting runs
        // only if it passes. If either fails, the surface returns to the vertices it had when the
        // dialog opened.
        valida = SuperficiRottura.VerificaForma(0, indice_) && SuperficiRottura.AdattaAlProfilo(adattata, 1, indice_);
        if (!valida) p = copia_;
    }
    if (valida) {
        NotificaSuperfici();
        return true;
    }
    if (indice_ < 0) p = copia_;
    MostraMessaggio(Testo("Errata definizione della superficie di rottura.", "Errata definition of the failure surface"),
                    std::string());
    Aggiorna();
    return false;
}

int ComandoPuntiSupGen(QWidget* principale, int indice) {
    TfrmPuntiSupGen d(principale, indice);
    return d.ShowModal();
}

// ---------------------------------------------------------------------------

TfrmCoordinatePuntiSupR* frmCoordinatePuntiSupR = nullptr;

// The window deletes itself on close, so it must be created with new. The global pointer gives
// access to it while it is open.
TfrmCoordinatePuntiSupR::TfrmCoordinatePuntiSupR(QWidget* genitore) : QDialog(genitore) {
    setObjectName(QStringLiteral("TfrmCoordinatePuntiSupR"));
    setWindowTitle(T("Elenco superfici di rottura", "Coordinate points"));
    setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    frmCoordinatePuntiSupR = this;
    Griglia = new ZeGrid(this);
    Griglia->setObjectName(QStringLiteral("Griglia"));
    Griglia->SetReadOnly(true);
    const char* titoli[3] = {Testo("N°", "No."), "pmin [m]", "pmax [m]"};
    for (int c = 1; c <= 3; ++c) {
        Griglia->SetVarCol(c, titoli[c - 1], ctTesto, UDIM, false, c == 1 ? 40 : 130, clBlack, clWhite);
        Griglia->SetVarCol(c, c == 1 ? GD_INT : GD_STRINGA, UDIM, 0, 0);
        Griglia->SetColHeader(c, titoli[c - 1], taCentro);
        Griglia->SetWidthCol(c, c == 1 ? 40 : 130);
    }
    Griglia->SetFont("Arial", 9, 9, clBlack, clBlack);
    Griglia->DrawHeaders();
    // Reads the list at each load, so no row holds a copy of a surface. The two corner points are
    // shown as text, hence the string type of columns 2 and 3.
    Griglia->OnCellLoaded = [](ZeGrid*, int c, int r, QVariant& v) {
        if (r < 1 || r > SuperficiRottura.NumeroPolilinee) return;
        const cPolilinea& p = SuperficiRottura.Superficie(r - 1);
        if (c == 1) v = r;
        if (c == 2) v = QString::fromStdString(p.PuntoMinimo().FormattaTesto(2, ';'));
        if (c == 3) v = QString::fromStdString(p.PuntoMassimo().FormattaTesto(2, ';'));
    };
    // The commands in a column beside the list, Help at its foot.
    std::vector<QPushButton*> b;
    QHBoxLayout* pulsanti =
        RigaPulsantiGriglia(this,
                            {{"BtAggiungi", "Aggiungi", "Add", [this] { AggiungiClick(); }},
                             {"BtModifica", "Modifica", "Edit", [this] { ModificaClick(); }},
                             {"BtElimina", "Elimina", "Delete", [this] { EliminaClick(); }},
                             {"BtImporta", "Importa da DXF", "Import from DXF", [this] { ImportaClick(); }},
                             {"btHelp", "Help", "Help", [] { MostraHelp(111); }}},
                            b);
    pulsanti->setDirection(QBoxLayout::TopToBottom);
    pulsanti->insertStretch(4, 1);
    BtAggiungi = b[0], BtModifica = b[1], BtElimina = b[2], BtImporta = b[3], btHelp = b[4];
    BtAggiungi->setToolTip(T("Nuova superficie", "New surface"));
    BtModifica->setToolTip(T("Modifica superficie", "Edit surface"));
    BtElimina->setToolTip(T("Elimina superficie", "Delete surface"));
    auto* ricostruisci = new QAction(T("Ricostruisci superfici", "Rebuild surfaces"), this);
    ricostruisci->setObjectName(QStringLiteral("Ricostruiscisuperfici1"));
    // The action lives in the grid's context menu, which Qt builds from the actions added to the
    // grid.
    connect(ricostruisci, &QAction::triggered, this, [this] { RicostruisciClick(); });
    Griglia->setContextMenuPolicy(Qt::ActionsContextMenu);
    Griglia->addAction(ricostruisci);

    auto* l = new QHBoxLayout(this);
    l->addWidget(Griglia, 1);
    l->addLayout(pulsanti);
    setMinimumSize(480, 260);
    Aggiorna();
}

TfrmCoordinatePuntiSupR::~TfrmCoordinatePuntiSupR() {
    // Cleared only if it still points here, so that closing an older window does not drop a newer
    // one.
    if (frmCoordinatePuntiSupR == this) frmCoordinatePuntiSupR = nullptr;
}

void TfrmCoordinatePuntiSupR::Aggiorna() {
    Griglia->SetDataRowCount(SuperficiRottura.NumeroPolilinee);
    Griglia->RefreshData();
}

// Sends no notification of its own: the points dialog does that when a surface is accepted.
void TfrmCoordinatePuntiSupR::AggiungiClick() {
    ComandoPuntiSupGen(this, -1);
    Aggiorna();
}

void TfrmCoordinatePuntiSupR::ModificaClick() {
    const int i = Griglia->CurrentDataRow - 1;
    if (i < 0 || i >= SuperficiRottura.NumeroPolilinee) return;
    ComandoPuntiSupGen(this, i);
    // Refreshes whatever the dialog answered, because an accepted surface without vertices has
    // left the list and the row count may have changed.
    Aggiorna();
}

void TfrmCoordinatePuntiSupR::EliminaClick() {
    const int i = Griglia->CurrentDataRow - 1;
    if (i < 0 || i >= SuperficiRottura.NumeroPolilinee) return;
    SuperficiRottura.Elimina(i);
    Aggiorna();
    Griglia->SetCurrentDataRow(1);
    // No dialog is involved in a deletion, so the notification is sent from here.
    NotificaFinestraPrincipale(NOTIFICA_TUTTO);
}

void TfrmCoordinatePuntiSupR::ImportaClick() {
    const QString nome = QFileDialog::getOpenFileName(this, T("Importa file", "Import file"), QString(),
                                                      T("disegno DXF (*.dxf)", "DXF drawing (*.dxf)"));
    // An empty name means the file choice was cancelled; then, as after an import that answers
    // false, the list is neither refreshed nor notified.
    if (nome.isEmpty() || !ImportaSuperficieRottura(nome.toStdString())) return;
    Aggiorna();
    Griglia->SetCurrentDataRow(1);
    NotificaFinestraPrincipale(NOTIFICA_TUTTO);
}

void TfrmCoordinatePuntiSupR::RicostruisciClick() {
    // Fits each surface to the profile again by taking it out and adding it anew. Going from the
    // last index down keeps the indices still to visit valid, as removals and additions touch only
    // positions from i upwards.
    for (int i = SuperficiRottura.NumeroPolilinee - 1; i >= 0; --i) {
        // A copy and not a reference, because the entry is removed before it is fitted.
        cPolilinea l = SuperficiRottura.Superficie(i);
        SuperficiRottura.Elimina(i);
        SuperficiRottura.AdattaAlProfilo(l, 1, -1);
    }
    Aggiorna();
    NotificaFinestraPrincipale(NOTIFICA_TUTTO);
    ShowMessage(Testo("Operazione effettuata", "Operation carried"));
}
