/*
 * Shows the analysis errors in a small modeless window, gathering entries with the same code into
 * one grid row. MostraFinestraErrori installs the two global hooks, creates the window if there is
 * none and fills it. Aggiorna rebuilds the groups from ListaErrori and refreshes the grid, whose
 * cell handler asks TestoRiga for the text and colour. The groups hold indices into ListaErrori,
 * not copies, so Aggiorna must run again whenever that list changes or is reordered. frmErrori
 * points to the window in use, and the destructor clears it.
 */
#include "U_frmerrori.h"

#include <QMainWindow>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <vector>
#include <QVBoxLayout>

#include "QtPosti.h"
#include "U_errori.h"
#include "Ze_help.h"
#include "Zelingua.h"

TfrmErrori* frmErrori = nullptr;

TfrmErrori::TfrmErrori(QWidget* genitore, int codiceHelp, int bottoneHelp)
    : QWidget(genitore, Qt::Tool), codiceHelp_(codiceHelp) {
    setObjectName(QStringLiteral("TfrmErrori"));
    setWindowTitle(T("Errori", "Errors"));
    // Closing deletes the object, and the destructor then clears frmErrori, so the next request
    // builds a new window.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(574, 184);
    // The windows opened beside it leave it in sight; where they need its
    // room it gives way down to a header, a few lines and its button.
    SegnaInVista(this, QSize(360, 130));

    Griglia = new ZeGrid(this);
    Griglia->setObjectName(QStringLiteral("Griglia"));
    Griglia->SetReadOnly(true);
    Griglia->SetDefaultRowHeight(18);
    Griglia->SetVarCol(1, Testo("Errore", "Error"), ctTesto, UDIM, true, 540, clBlack, clWhite);
    Griglia->SetColTipoDato(1, GD_STRINGA, 0);
    Griglia->SetWidthCol0(0);
    Griglia->SetWidthCol(1, 540);
    Griglia->SetHeaderFont(cCarFont("Arial", 9, clBlack, TFontStyles(fsBold)), -1);
    Font = cCarFont("Arial", 9, clBlack, TFontStyles());
    Griglia->SetTxtFont(Font, -1);
    // Grid rows count from 1 and groups from 0, hence r - 1. The colour belongs to the row's
    // entry, so the font is set again for every cell loaded.
    Griglia->OnCellLoaded = [this](ZeGrid* g, int, int r, QVariant& v) {
        int colore = COLORE_ERRORE_NERO;
        v = TestoRiga(r - 1, &colore);
        Font.Colore = colore;
        g->SetTxtFont(Font, -1);
    };

    btHelp = new QPushButton(QStringLiteral("Help"), this);
    btHelp->setObjectName(QStringLiteral("btHelp"));
    btHelp->setToolTip(T("Aiuto relativo al messaggio di errore selezionato", "Help on the selected error message"));
    btHelp->setVisible(bottoneHelp != 0);
    connect(btHelp, &QPushButton::clicked, this, [this] { MostraHelp(ContestoHelpVoce()); });

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(Griglia, 1);
    l->addWidget(btHelp);
    // Comes last because it needs the grid with its column and handler in place.
    Aggiorna();
}

TfrmErrori::~TfrmErrori() {
    // A window that is not the registered one leaves the globals alone. DistruggiFinestraErrori
    // can stay set, since deleting a null pointer does nothing.
    if (frmErrori == this) {
        frmErrori = nullptr;
        AggiornaFinestraErrori = nullptr;
    }
}

// Entries with codes 12, 30, 12 give two groups: voci {0, 2} and voci {1}. The scan goes upwards,
// so voci is in ascending order and starts with primo. A null list leaves no rows.
void TfrmErrori::Aggiorna() {
    gruppi_.clear();
    for (int i = 0; ListaErrori && i < NumeroErrori; ++i) {
        auto g = std::find_if(gruppi_.begin(), gruppi_.end(),
                              [i](const Gruppo& x) { return ListaErrori[x.primo].codice == ListaErrori[i].codice; });
        if (g == gruppi_.end()) {
            gruppi_.push_back({i, {i}});
        } else {
            g->voci.push_back(i);
        }
    }
    Griglia->SetDataRowCount(static_cast<int>(gruppi_.size()));
    Griglia->RefreshData();
}

QString TfrmErrori::TestoRiga(int riga, int* colore) const {
    if (riga < 0 || riga >= static_cast<int>(gruppi_.size())) return QString::fromStdString(TestoErrore(-1, colore));
    const Gruppo& g = gruppi_[static_cast<size_t>(riga)];
    // One spacing: no double blanks, no blank before a colon.
    QString t = QString::fromStdString(TestoErrore(g.primo, colore)).simplified();
    // Works after simplified(), which has cut each run of blanks to one, so a single pattern is
    // enough.
    t.replace(QStringLiteral(" :"), QStringLiteral(":"));
    const int n = static_cast<int>(g.voci.size());
    if (n < 2) return t;
    // The lowest numbers of the surfaces the entries of the kind name (their
    // first argument), each once, as the surfaces table numbers them.
    std::vector<int32_t> numeri;
    for (const int v : g.voci) {
        // The indices ascend, so once one lies past the end of the list the remaining ones do too.
        if (!ListaErrori || v >= NumeroErrori) break;
        // An argument of -1 names no surface: the entry still counts in n but adds no number.
        if (const int32_t a = ListaErrori[v].argomenti[0]; a != -1) numeri.push_back(a);
    }
    std::sort(numeri.begin(), numeri.end());
    // unique drops only adjacent repeats, so the sort has to come first. Three entries naming 7,
    // 3, 7 end in "(3 times; surfaces: 3, 7)"; with six different numbers the first five are
    // followed by "...".
    numeri.erase(std::unique(numeri.begin(), numeri.end()), numeri.end());
    QStringList superfici;
    for (size_t k = 0; k < numeri.size() && k < 5; ++k) superfici << QString::number(numeri[k]);
    t += QStringLiteral("  ") + T("(%1 volte", "(%1 times").arg(n);
    if (!superfici.isEmpty())
        t += T("; superfici: ", "; surfaces: ") + superfici.join(QStringLiteral(", ")) +
             (numeri.size() > 5 ? QStringLiteral(", ...") : QString());
    return t + QLatin1Char(')');
}

int TfrmErrori::ContestoHelpVoce() const {
    const int r = Griglia->CurrentDataRow - 1;
    int codice = ListaErrori && r >= 0 && r < static_cast<int>(gruppi_.size())
                     ? ListaErrori[gruppi_[static_cast<size_t>(r)].primo].codice
                     : 0;
    // A fixed help code wins even when no row is selected or the list is empty.
    if (codiceHelp_ != -1) codice = codiceHelp_;
    return codice;
}

void MostraFinestraErrori(QWidget* genitore) {
    // Both hooks are set at each call, because the destructor of an earlier window has cleared the
    // refresh one.
    DistruggiFinestraErrori = DistruggiFrmErrori;
    // The surfaces the entries name follow a sort of the results.
    AggiornaFinestraErrori = [] {
        if (frmErrori) frmErrori->Aggiorna();
    };
    if (!frmErrori) {
        frmErrori = new TfrmErrori(genitore, -1, 1);
        // Inside the main window's client area, below its menus and bars.
        if (auto* m = qobject_cast<QMainWindow*>(genitore); m && m->centralWidget())
            frmErrori->move(m->centralWidget()->mapToGlobal(QPoint(8, 8)));
    }
    // Needed for a window that is already open, whose groups may describe an older list. Its
    // position is left as it is, since the move is made only at creation.
    frmErrori->Aggiorna();
    frmErrori->show();
    frmErrori->raise();
}

void DistruggiFrmErrori() {
    delete frmErrori;  // clears the pointer
}
