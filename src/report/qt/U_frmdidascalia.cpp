/*
 * Shows captions in two Qt windows: a modal editor for one record and a modeless grid over the
 * whole list. The core's ModificaDidascalia runs the editor through a function pointer, and the
 * wrapper here supplies it and then refreshes the grid if it is open. The grid holds no captions
 * of its own: its callbacks read and write Lista_ directly, with data row r standing for caption r
 * - 1. Changes made from the grid end in Modificato, which notifies the main window, reloads the
 * rows and repaints the drawing.
 */
#include "U_frmdidascalia.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>

#include "Pl_notifica.h"
#include "U_anteprimaintervento.h"
#include "U_impostazioni.h"
#include "U_limitimodello.h"
#include "U_listedati.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Zelingua.h"
#include "Ze_utility2.h"
#include "Zecheck.h"
#include "Zeedit.h"
#include "Zegrid.h"

TfrmElencoDida* frmElencoDida = nullptr;

namespace {

// The font dialog on a caption's font and colour; on OK both are replaced
// (the font upright). True when replaced.
bool ScegliFontDidascalia(QWidget* genitore, DIDASCALIA& d) {
    // The dialog works on this temporary font, so a cancel leaves the caption's font and colour as
    // they were.
    TFont f;
    f.AssegnaLogFont(d.Font);
    // A caption without a face name would give the dialog no font to start from; the test reads
    // the record, not the temporary.
    if (d.Font.lfFaceName[0] == '\0') f.Name = "Arial";
    // LOGFONT has no colour field, so the colour travels in the TFont on the way in and is copied
    // back separately after OK.
    f.Color = d.Colore;
    if (!ScegliFontAnteprima(genitore, f)) return false;
    LogFontDaFont(d.Font, &f, 0);
    d.Colore = f.Color;
    return true;
}

}  // namespace

// D is a reference to the caller's record, which must outlive the dialog. The angle field is bound
// to D.Angolo and the font button writes to D at once, while the text stays in its edit box until
// Chiuso copies it.
TfrmDidascalia::TfrmDidascalia(QWidget* genitore, DIDASCALIA& d, int contestoHelp, int* soloQuestaFase)
    : DialogoModale(genitore), D(d) {
    setObjectName(QStringLiteral("TfrmDidascalia"));
    setWindowTitle(T("Didascalia", "Caption"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(T("Didascalia disegno", "Drawing caption"), this));
    edDidascalia = new QLineEdit(this);
    edDidascalia->setObjectName(QStringLiteral("edDidascalia"));
    // The limit counts UTF-16 units, each at most 3 bytes in UTF-8: 126 * 3 = 378 bytes, which
    // fits the 381 bytes that Testo has before its terminator.
    edDidascalia->setMaxLength(126);
    edDidascalia->setText(QString::fromUtf8(D.Testo));
    edDidascalia->setMinimumWidth(360);
    l->addWidget(edDidascalia);
    auto* r = new QHBoxLayout;
    r->addWidget(new QLabel(T("Rotazione (°)", "Rotation (°)"), this));
    ZeEdit1 = EditLegato(this, "ZeEdit1", &D.Angolo, TINT, CAMPO_ANGOLO_DIDASCALIA);
    r->addWidget(ZeEdit1);
    UpDown1Su = new QToolButton(this);
    UpDown1Su->setObjectName(QStringLiteral("UpDown1Su"));
    UpDown1Su->setArrowType(Qt::UpArrow);
    UpDown1Giu = new QToolButton(this);
    UpDown1Giu->setObjectName(QStringLiteral("UpDown1Giu"));
    UpDown1Giu->setArrowType(Qt::DownArrow);
    connect(UpDown1Su, &QToolButton::clicked, this, [this] { PassoAngolo(5); });
    connect(UpDown1Giu, &QToolButton::clicked, this, [this] { PassoAngolo(-5); });
    r->addWidget(UpDown1Su);
    r->addWidget(UpDown1Giu);
    r->addStretch(1);
    btnCharDida = new QPushButton(T("Caratteri  >>", "Font  >>"), this);
    btnCharDida->setObjectName(QStringLiteral("btnCharDida"));
    connect(btnCharDida, &QPushButton::clicked, this, [this] { CaratteriClick(); });
    r->addWidget(btnCharDida);
    l->addLayout(r);
    ZeCheck1 = new TZeCheck(this);
    ZeCheck1->setObjectName(QStringLiteral("ZeCheck1"));
    ZeCheck1->setText(T("Attiva solo in questa fase ", "Active only in this phase "));
    // The switch is written through the caller's pointer; without one there is nothing to bind, so
    // the box is hidden.
    if (soloQuestaFase) ZeCheck1->SetVar(soloQuestaFase, 0);
    else ZeCheck1->hide();
    l->addWidget(ZeCheck1);
    const PulsantiConferma p = CreaPulsantiConferma(this, "btnAccetta", "btnAnnulla", "btnHelp", contestoHelp);
    p.Accetta->setText(T("Accetta", "Accept"));
    p.Annulla->setText(T("Annulla", "Cancel"));
    btnAccetta = p.Accetta;
    btnAnnulla = p.Annulla;
    btnHelp = p.Help;
    l->addLayout(p.Riga);
}

// GetValue comes first so that an angle typed but not yet stored is the one stepped, and Aggiorna
// then shows the result. From 358 a step of 5 gives 363, which wraps to 3; from 355 it gives 360,
// which stays.
void TfrmDidascalia::PassoAngolo(int passo) {
    ZeEdit1->GetValue();
    D.Angolo = PassoAngoloDidascalia(D.Angolo, passo);
    ZeEdit1->Aggiorna();
}

void TfrmDidascalia::CaratteriClick() { ScegliFontDidascalia(this, D); }

// Only acceptance copies the text and the last typed angle into the record. Font changes and angle
// steps are in the record already, so on cancel it is the core's ModificaDidascalia that puts the
// old caption back.
void TfrmDidascalia::Chiuso(int risultato) {
    if (risultato != IDOK) return;
    ZeEdit1->GetValue();
    ImpostaTestoDidascalia(D, edDidascalia->text().toUtf8().constData());
}

int ApriEditorDidascalia(DIDASCALIA& d, int contestoHelp, int* soloQuestaFase, int /*lingua*/) {
    TfrmDidascalia f(nullptr, d, contestoHelp, soloQuestaFase);
    return f.ShowModal();
}

// The lambda captures nothing, because only then does it convert to the plain pointer
// EditorDidascalia; the help context and language reach it through the void pointer instead. The
// same conversion selects the core's overload, so this is no recursion. The local c can be passed
// by address because the editor is modal and ends before this function returns.
int ModificaDidascalia(Lista<DIDASCALIA>& lista, int& indice, int contestoHelp, int faseCorrente, int lingua) {
    struct Contesto {
        int help, lingua;
    } c{contestoHelp, lingua};
    const int r = ModificaDidascalia(
        lista, indice, faseCorrente,
        [](DIDASCALIA& d, int* soloFase, void* p) {
            const auto* k = static_cast<const Contesto*>(p);
            return ApriEditorDidascalia(d, k->help, soloFase, k->lingua);
        },
        &c);
    // Accepting can also delete a caption left without text, so the row count may have changed,
    // not just the cells.
    if (r == 1 && frmElencoDida) frmElencoDida->Aggiorna();
    return r;
}

// The window keeps a reference to the list and hands the address of the switch to its check box,
// so both must outlive it. The base receives frmElencoDida by reference only to clear it on
// closing; nothing here sets it.
TfrmElencoDida::TfrmElencoDida(QWidget* proprietario, std::function<void()> ridisegna, int /*lingua*/,
                               int contestoHelp, int32_t* attive, const QStringList& nomiViste,
                               Lista<DIDASCALIA>& lista)
    : FinestraUnica(proprietario, frmElencoDida),
      Ridisegna(std::move(ridisegna)),
      NomiViste(nomiViste),
      Lista_(lista) {
    setObjectName(QStringLiteral("frmElencoDida"));
    setWindowTitle(T("Elenco Didascalie", "Caption list"));
    auto* l = new QVBoxLayout(this);
    Griglia = NuovaGrigliaElenco(this, false);
    Griglia->setObjectName(QStringLiteral("ZeGrid1"));
    ColonnaElenco(Griglia, 1, Testo("Vista", "View"), GD_INT, UDIM, 0, taSinistra, 80);
    ColonnaElenco(Griglia, 2, Testo("Testo", "Text"), GD_STRINGA, UDIM, 0, taSinistra, 160);
    ColonnaElenco(Griglia, 3, "X", GD_INT, LUNG2, 0, taDestra, 80);
    ColonnaElenco(Griglia, 4, "Y", GD_INT, LUNG2, 0, taDestra, 80);
    ColonnaElenco(Griglia, 5, "A", GD_INT, UDIM, 0, taDestra, 80);
    ColonnaElenco(Griglia, 6, "Font", GD_STRINGA, UDIM, 0, taDestra, 80);
    for (int c = 1; c <= 6; ++c) Griglia->SetColEnabled(c, true);
    Griglia->SetTipoCol(1, ctCombo);
    Griglia->SetTipoCol(6, ctBottone);
    Griglia->SetColMinMax(1, 0, 10);
    Griglia->SetColMinMax(3, -2147483647.0, 2147483647.0);
    Griglia->SetColMinMax(4, -2147483647.0, 2147483647.0);
    Griglia->SetColMinMax(5, 0, 360);
    // The grid asks for its cells one at a time. Rows count from 1 and captions from 0, and a row
    // outside the list is left blank.
    Griglia->OnCellLoaded = [this](ZeGrid* g, int c, int r, QVariant& v) {
        const int i = r - 1;
        if (i < 0 || i >= Lista_.count) return;
        const DIDASCALIA& d = *Lista_.Elemento(i);
        switch (c) {
            case 1: g->SetDataCol(c, d.Vista, v, nullptr); break;
            case 2: g->SetDataCol(c, QString::fromUtf8(d.Testo), v, nullptr); break;
            // The column holds integers, so the position is cut to its whole part: 12.7 shows as
            // 12.
            case 3: g->SetDataCol(c, static_cast<int>(d.Riquadro.Left), v, nullptr); break;
            case 4: g->SetDataCol(c, static_cast<int>(d.Riquadro.Top), v, nullptr); break;
            case 5: g->SetDataCol(c, d.Angolo, v, nullptr); break;
            case 6:
                g->SetDataCol(c, QString::fromUtf8(d.Font.lfFaceName, static_cast<int>(strnlen(d.Font.lfFaceName,
                                                                                                 LF_FACESIZE))),
                              v, nullptr);
                break;
            default: break;
        }
    };
    Griglia->OnComboDropDown = [this](ZeGrid*, int, int, QVariant& v) { v = static_cast<int>(NomiViste.size()); };
    // Entries count from 1, so entry 1 is NomiViste[0]; the number of entries comes from the
    // drop-down callback above.
    Griglia->OnComboCellLoaded = [this](ZeGrid*, QComboBox*, int, int voce, QVariant& v) {
        if (voce >= 1 && voce <= NomiViste.size()) v = NomiViste[voce - 1];
    };
    Griglia->OnButtonClick = [this](ZeGrid*, int c, int r, QVariant&) {
        const int i = r - 1;
        if (c != 6 || i < 0 || i >= Lista_.count) return;
        if (ScegliFontDidascalia(this, *Lista_.Elemento(i))) Modificato();
    };
    Griglia->OnEndCellEdit = [this](ZeGrid* g, int c, int r, const QString&) {
        const int i = r - 1;
        if (i < 0 || i >= Lista_.count || c == 6) return;
        DIDASCALIA& d = *Lista_.Elemento(i);
        // The copy is compared with the record after the edit, so that leaving a cell without
        // changing anything neither marks the project modified nor repaints.
        const DIDASCALIA prima = d;
        int n = 0;
        switch (c) {
            case 1:
                if (g->GetDataCol(c, &n)) d.Vista = n;
                break;
            case 2: {
                std::string t;
                if (g->GetDataCol(c, &t)) ImpostaTestoDidascalia(d, t.c_str());
                break;
            }
            case 3: {
                // Only the anchor moves; the box is measured again when painted.
                if (g->GetDataCol(c, &n)) d.Riquadro.Trasla(n - d.Riquadro.Left, 0);
                break;
            }
            case 4:
                // Trasla takes a displacement, not a position: with Top at 100, typing 130 passes
                // 30.
                if (g->GetDataCol(c, &n)) d.Riquadro.Trasla(0, n - d.Riquadro.Top);
                break;
            case 5:
                if (g->GetDataCol(c, &n)) {
                    d.Angolo = n;
                    // The hit test turns the box by its own rotation, so this must follow the
                    // text's angle or clicks would miss the painted caption.
                    d.Riquadro.Rotazione = n;
                }
                break;
            default: break;
        }
        if (std::memcmp(&prima, &d, sizeof d) != 0) Modificato();
    };
    l->addWidget(Griglia, 1);
    auto* p = new QHBoxLayout;
    ZeCheck1 = new TZeCheck(this);
    ZeCheck1->setObjectName(QStringLiteral("ZeCheck1"));
    ZeCheck1->setText(T("Attiva didascalie", "Active caption"));
    if (attive) {
        // The switch is stored with the project: a change marks it modified too.
        ZeCheck1->tipomsg = InsiemeTpm::DaBit(NOTIFICA_GRAFICA | NOTIFICA_MODIFICA);
        ZeCheck1->SetVar(attive, 1);
        ZeCheck1->OnClick = [this] {
            if (Ridisegna) Ridisegna();
        };
    } else {
        // Without a variable to switch, the box stays visible but cannot be used.
        ZeCheck1->setEnabled(false);
    }
    p->addWidget(ZeCheck1);
    p->addStretch(1);
    btAggiungi = new QPushButton(T("Aggiungi", "Add"), this);
    btAggiungi->setObjectName(QStringLiteral("btAggiungi"));
    btElimina = new QPushButton(T("Elimina", "Delete"), this);
    btElimina->setObjectName(QStringLiteral("btElimina"));
    btHelp = new QPushButton(QStringLiteral("Help"), this);
    btHelp->setObjectName(QStringLiteral("btHelp"));
    connect(btAggiungi, &QPushButton::clicked, this, [this] { AggiungiClick(); });
    connect(btElimina, &QPushButton::clicked, this, [this] { EliminaClick(); });
    // The help context is captured by value because the constructor's parameter is gone by the
    // time of the click.
    connect(btHelp, &QPushButton::clicked, this, [contestoHelp] { MostraHelp(contestoHelp); });
    p->addWidget(btAggiungi);
    p->addWidget(btElimina);
    p->addWidget(btHelp);
    l->addLayout(p);
    AdattaLarghezzaGriglia(Griglia, 8);
    // Must follow the creation of the grid, its callbacks and btElimina, all of which it uses.
    Aggiorna();
    resize(sizeHint().width(), 260);
}


// Call this after any change to the list made elsewhere, since the grid does not watch it. The row
// count is set before the reload so that the reload covers the present captions; an empty list
// disables deletion.
void TfrmElencoDida::Aggiorna() {
    Griglia->SetDataRowCount(Lista_.count);
    Griglia->RefreshData();
    btElimina->setEnabled(Lista_.count > 0);
}

// The list must already be changed when this is called. Ridisegna is tested because calling an
// empty std::function throws.
void TfrmElencoDida::Modificato() {
    NotificaFinestraPrincipale(NOTIFICA_MODIFICA);
    Aggiorna();
    if (Ridisegna) Ridisegna();
}

void TfrmElencoDida::AggiungiClick() {
    DIDASCALIA d;
    // The number is the count plus one, not a unique key: with three captions the new one is 4,
    // and after a deletion a number can come up again.
    ImpostaTestoDidascalia(d, (T("Disegno %1", "Drawing %1").arg(Lista_.count + 1)).toUtf8().constData());
    d.Vista = 0;
    d.Visibile = 1;
    d.Angolo = 0;
    // Every phase: a caption of phase 0 could never be picked in the window.
    d.Fase = -1;
    // A new caption takes the look of the last one; the fixed font serves only for the first
    // caption of an empty list.
    if (Lista_.count > 0) {
        d.Font = Lista_.Ultimo()->Font;
        d.Colore = Lista_.Ultimo()->Colore;
    } else {
        // A negative height asks Windows for a character height rather than a cell height.
        d.Font.lfHeight = -37;
        d.Font.lfWeight = FW_NORMAL;
        d.Font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
        std::strcpy(d.Font.lfFaceName, "Arial");
        d.Colore = clBlack;
    }
    // A font copied from the last caption may carry a slant of its own; the new caption starts
    // level, in keeping with Angolo at 0.
    d.Font.lfEscapement = d.Font.lfOrientation = 0;
    // If the list refuses the record, nothing has changed, so there is nothing to notify or
    // repaint.
    if (!Lista_.Aggiungi(d)) return;
    Modificato();
    // Rows count from 1, so the count is the new caption's row. It exists only once Modificato has
    // enlarged the grid, hence the order.
    Griglia->SetCurrentDataRow(Lista_.count);
}

void TfrmElencoDida::EliminaClick() {
    // With no current row the index falls outside the list and the click does nothing.
    const int i = Griglia->CurrentDataRow - 1;
    if (i < 0 || i >= Lista_.count) return;
    Lista_.Elimina(i);
    Modificato();
}
