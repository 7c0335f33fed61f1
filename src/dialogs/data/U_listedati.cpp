/*
 * Builds and fills the widgets that the list windows have in common: bound number edits, caption
 * rows, button rows and the list grid with its columns. The functions keep no state; a window
 * creates the grid, describes its columns, may widen some to fit their texts, and only then sets
 * the minimum width, which sums the final column widths. The button helpers stack in the same way:
 * the add, edit and delete row is turned into a list of entries, and one function makes the
 * buttons from it.
 */
#include "U_listedati.h"

#include <QBoxLayout>
#include <algorithm>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "U_impostazioni.h"
#include "QtDialogo.h"
#include "U_limitimodello.h"
#include "Ze_help.h"

#include "Pl_messaggi.h"
#include "Ze_lingua.h"
#include "Zeedit.h"
#include "Zegrid.h"

namespace {
// The bytes run blue, green, red, so 0x000080 is red 128 and not navy.
constexpr TColor MARRONE = 0x000080;  // maroon
}

ZeGrid* NuovaGrigliaElenco(QWidget* genitore, bool solaLettura) {
    auto* g = new ZeGrid(genitore);
    g->setObjectName(QStringLiteral("ZeGrid1"));
    g->SetFont("Arial", 9, 8, MARRONE, clBlack);
    g->SetReadOnly(solaLettura);
    g->SetWidthCol0(20);
    return g;
}

void ColonnaElenco(ZeGrid* g, int c, const char* titolo, int tipoDato, TipoUnita unita, int decimali,
                   int allineamento, int larghezza) {
    g->SetVarCol(c, titolo, ctTesto, unita, false, larghezza, clBlack, clWhite);
    g->SetVarCol(c, tipoDato, unita, decimali, 0);
    g->SetColHeader(c, titolo, taCentro);
    g->SetColTextAlign(c, allineamento);
    g->SetWidthCol(c, larghezza);
}

// The texts are measured with the column's own font when it names one, otherwise with the grid's.
// A size of zero or less keeps the default size, and an unknown column changes nothing.
void AllargaColonna(ZeGrid* g, int c, const QStringList& testi) {
    const TZeGridColumn* k = g->Colonna(c);
    if (!k) return;
    QFont f = g->font();
    if (!k->TxtFont.Nome.empty()) {
        f = QFont(QString::fromStdString(k->TxtFont.Nome));
        if (k->TxtFont.Dimensione > 0) f.setPointSize(k->TxtFont.Dimensione);
        f.setBold(k->TxtFont.Stile.Contains(fsBold));
        f.setItalic(k->TxtFont.Stile.Contains(fsItalic));
    }
    const QFontMetrics m(f);
    int larghezza = g->ColWidth(c);
    // The cells keep a few pixels between the text and their edges.
    constexpr int margini = 10;
    // Starting from the present width means the column can only grow: at 60 pixels, a text of 72
    // widens it to 82, while one of 40 needs 50 and leaves it at 60.
    for (const QString& t : testi) larghezza = std::max(larghezza, m.horizontalAdvance(t) + margini);
    g->SetWidthCol(c, larghezza);
}

void AdattaLarghezzaGriglia(ZeGrid* g, int margine) {
    int w = 0;
    // The extra pixel per column leaves room for the grid line: widths of 20, 37, 70 and 70 add up
    // to 201. Column 0, the fixed one, counts too.
    for (int c = 0; c < g->ColCount(); ++c) w += g->ColWidth(c) + 1;
    g->setMinimumWidth(w + g->verticalScrollBar()->sizeHint().width() + margine);
}

// A null or empty name still asks the question, just without a name. Any answer other than Yes
// counts as a refusal.
bool ConfermaEliminazione(const char* nome) {
    const std::string testo = std::string(Testo("Eliminare ", "Delete ")) + (nome && *nome ? nome : "") + " ?";
    return MostraMessaggioPiattaforma(testo, Testo("Conferma", "Confirm"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) ==
           IDYES;
}

void AcquisisciDigitati(const std::vector<TZeEdit*>& edit) {
    for (TZeEdit* e : edit)
        if (e && (e->Digitato() || e->isModified())) e->GetValue();
}

// The pointer is untyped, so tipo must match the variable it points to; the compiler cannot check
// it. Unit, range and decimals are set before the variable is bound.
TZeEdit* EditNumerico(QWidget* genitore, void* variabile, TipoUnita unita, double minimo, double massimo, int decimali,
                      int larghezza, TipoEdit tipo) {
    auto* e = new TZeEdit(genitore);
    e->Vtype = tipo;
    e->VUnita = unita;
    e->VMinimo = minimo;
    e->VMassimo = massimo;
    e->VNumDec = decimali;
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(larghezza);
    e->SetVar(variabile, nullptr, nullptr, 0);
    return e;
}

TZeEdit* EditNumerico(QWidget* genitore, void* variabile, const LimiteCampo& limite, int larghezza, TipoEdit tipo) {
    return EditNumerico(genitore, variabile, limite.Unita, limite.Minimo, limite.Massimo, limite.Decimali, larghezza,
                        tipo);
}

namespace {

// The caption of a row; a number edit takes it as its label, with its
// display unit appended.
QLabel* DidascaliaRiga(QWidget* genitore, const QString& testo, QWidget* controllo) {
    // Controls that are not a TZeEdit, and edits holding text, keep the plain caption because they
    // have no unit to show.
    auto* l = new QLabel(testo, genitore);
    auto* e = qobject_cast<TZeEdit*>(controllo);
    if (e && e->Vtype != TCHARP && e->Vtype != TSTRING) {
        e->VLabelAss = l;
        e->SetLabel();
    }
    return l;
}

}  // namespace

QLabel* RigaEdit(QGridLayout* g, int r, QWidget* genitore, const QString& testo, QWidget* controllo,
                 const char* suggerimento) {
    QLabel* l = DidascaliaRiga(genitore, testo, controllo);
    if (suggerimento) l->setToolTip(QString::fromUtf8(suggerimento));
    g->addWidget(l, r, 0);
    g->addWidget(controllo, r, 1);
    return l;
}

QLabel* RigaEdit(QGridLayout* g, int r, QWidget* genitore, const QString& testo, const QString& sigla,
                 QWidget* controllo) {
    QLabel* l = DidascaliaRiga(genitore, testo, controllo);
    g->addWidget(l, r, 0);
    // The control goes to column 2 even without a symbol, so that it lines up with the rows that
    // have one.
    if (!sigla.isEmpty()) g->addWidget(new QLabel(sigla, genitore), r, 1);
    g->addWidget(controllo, r, 2);
    return l;
}

PulsantiDialogo AggiungiPulsanti(DialogoModale* d, QBoxLayout* l, const char* accetta, const char* annulla,
                                 int help) {
    const PulsantiConferma p = CreaPulsantiConferma(d, "btAccetta", "btAnnulla", "btHelp", help,
                                                    QString::fromUtf8(accetta), QString::fromUtf8(annulla));
    // The row is appended to the layout, so call this after the dialog's other content has been
    // added.
    l->addLayout(p.Riga);
    return {p.Accetta, p.Annulla, p.Help};
}

// The buttons come back in the order of the entries, after whatever the vector held is dropped.
// Each connection copies its handler, so the entries may be temporary, but every entry needs a
// callable one.
QHBoxLayout* RigaPulsantiGriglia(QWidget* genitore, const std::vector<VoceGriglia>& voci,
                                 std::vector<QPushButton*>& pulsanti) {
    auto* riga = new QHBoxLayout;
    pulsanti.clear();
    for (const VoceGriglia& v : voci) {
        auto* b = new QPushButton(QString::fromUtf8(Testo(v.Italiano, v.Inglese)), genitore);
        if (v.Nome) b->setObjectName(QString::fromLatin1(v.Nome));
        QObject::connect(b, &QPushButton::clicked, genitore, v.Azione);
        riga->addWidget(b);
        pulsanti.push_back(b);
    }
    return riga;
}

PulsantiGriglia CreaPulsantiGriglia(QWidget* genitore, std::function<void()> aggiungi, std::function<void()> elimina,
                                    std::function<void()> modifica) {
    std::vector<VoceGriglia> voci{{nullptr, "Aggiungi", "Add", std::move(aggiungi)}};
    // Read before the handler is moved away, since a moved-from function no longer tells whether
    // it was set.
    const bool conModifica = static_cast<bool>(modifica);
    if (conModifica) voci.push_back({nullptr, "Modifica", "Edit", std::move(modifica)});
    voci.push_back({nullptr, "Elimina", "Delete", std::move(elimina)});
    std::vector<QPushButton*> b;
    PulsantiGriglia p{};
    p.Riga = RigaPulsantiGriglia(genitore, voci, b);
    p.Aggiungi = b.front();
    // Index 1 is the edit button only when there are three; with two it would be the delete
    // button.
    p.Modifica = conModifica ? b[1] : nullptr;
    p.Elimina = b.back();
    return p;
}
