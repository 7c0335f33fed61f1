/*
 * Shows the partial safety factors, forces and percentages used of the current surface, for the
 * method in MetodoDettaglio. AggiornaSuperficie picks the surface, fixes the required factor and
 * the number of rows, then refreshes the grid; the grid gets its values cell by cell through
 * OnCellLoaded, which reads the global results afresh. After a change of surface or method
 * AggiornaSuperficie has to be called again, since the heading and the row count are worked out
 * only there.
 */
#include "U_frmdettaglicerchio.h"
#include "Zelingua.h"

#include <algorithm>

#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "Dati.h"
#include "U_cerchiorott.h"
#include "U_coefficienti.h"
#include "U_frmrisultati_comuni.h"
#include "U_tabellerisultati.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"
#include "Zegrid.h"
#include "Zenumero.h"

// Closing deletes the window, and its destructor clears this pointer, so it has to be tested for
// null before use.
TfrmDettagliCerchio* frmDettagliCerchio = nullptr;

using namespace finestre_risultati;

TfrmDettagliCerchio::TfrmDettagliCerchio(QWidget* genitore)
    : QWidget(genitore, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TfrmDettagliCerchio"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(T("Dettagli Cerchio", "Details surface"));
    resize(360, 260);
    PanelAlto = Etichetta(this, "PanelAlto");
    // The rows are the partial surfaces between the works, each with its own
    // factor: named as such, the surface's factor above them.
    auto* gruppo = new QGroupBox(T("   Superfici parziali tra gli interventi   ", "   Partial surfaces between the works   "), this);
    ZeGrid1 = new ZeGrid(gruppo);
    ZeGrid1->setObjectName(QStringLiteral("ZeGrid1"));
    ZeGrid1->SetReadOnly(true);
    ZeGrid1->SetVarCol(1, GD_INT, UDIM, 2, 0, 1e9);
    // A text: a number, the mark of a hyper-stable stretch or "--" for one
    // without a factor, as the report writes them.
    ZeGrid1->SetVarCol(2, GD_STRINGA, UDIM, 3, -1e30, 1e30);
    ZeGrid1->SetVarCol(3, GD_DOUBLE, FORZA1, 2, -1e30, 1e30);
    ZeGrid1->SetVarCol(4, GD_DOUBLE, UDIM, 2, -1e30, 1e30);
    ZeGrid1->SetColHeader(1, Testo("N\u00b0", "No."), taCentro);
    ZeGrid1->SetColHeader(2, Testo("FS parziale", "Partial FS"), taCentro);
    ZeGrid1->SetColHeader(3, "E ", taCentro);
    ZeGrid1->SetColHeader(4, Testo("% usata ", "% used "), taCentro);
    ZeGrid1->SetColTextAlign(1, taCentro);
    ZeGrid1->SetColTextAlign(2, taDestra);
    ZeGrid1->SetColTextAlign(3, taDestra);
    ZeGrid1->SetColTextAlign(4, taCentro);
    ZeGrid1->SetHeaderFont(cCarFont("Arial", 9, MARRONE, TFontStyles(fsBold)), -1);
    // Each column as wide as its heading in that font, at least.
    {
        QFont f(QStringLiteral("Arial"), 9);
        f.setBold(true);
        const QFontMetrics misura(f);
        // A column is only ever widened: a heading of 70 pixels plus the margin of 12 takes a
        // column of 64 to 82, while one of 100 stays.
        for (int c = 1; c <= 4; ++c)
            ZeGrid1->SetWidthCol(c, std::max(ZeGrid1->ColWidth(c),
                                             misura.horizontalAdvance(Q(ZeGrid1->Colonna(c)->Header)) + 12));
    }
    ZeGrid1->OnCellLoaded = [this](ZeGrid* g, int c, int r, QVariant& v) {
        // The colour is set for the column and not for the cell, so it goes back to black at every
        // load; otherwise the red of one row could carry over to the next.
        g->SetColorFont(c, clBlack);
        // Superficie was checked when it was stored, but the results are global and may have
        // changed since; the cell is then left as it came.
        if (!IndiceValido(Superficie)) return;
        const CerchioCritico& s = SuperficiAnalizzate[Superficie];
        const int k = MetodoDettaglio;
        if (k < 0 || k >= NUMERO_METODI) return;
        switch (c) {
            case 1: v = r; break;
            case 2: {
                // Position 1 of a method's factors is the one without works, shown in the heading,
                // so the partial ones start at 2: row 1 reads s.fs[k][2], row 3 reads s.fs[k][4].
                const double f = s.fs && s.fs[k] && r >= 1 && r <= NumeroFSParziali(s) ? s.fs[k][r + 1] : 0.0;
                if (!FSParzialeCalcolato(f)) {
                    v = QStringLiteral("--");
                    break;
                }
                // A hyper-stable stretch: its mark, never the solver's value.
                if (!FattoreIperstabile(f) && f < Richiesto) g->SetColorFont(c, clRed);
                v = ConSeparatoreLocale(TestoFattore(f, 3));
                break;
            }
            // Elements are counted from 0 and rows from 1. The rows follow the number of partial
            // factors, so a row past the last element shows 0.
            case 3: v = s.elementi && s.elementi[k] && r - 1 < s.numeroElementi ? s.elementi[k][r - 1].forza : 0.0; break;
            // utilizzo is a fraction: 0.85 is shown as 85.
            case 4:
                v = s.elementi && s.elementi[k] && r - 1 < s.numeroElementi ? s.elementi[k][r - 1].utilizzo * 100.0 : 0.0;
                break;
            default: break;
        }
    };
    auto* lg = new QVBoxLayout(gruppo);
    lg->addWidget(ZeGrid1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(PanelAlto);
    l->addWidget(gruppo, 1);
    AggiornaSuperficie();
}

TfrmDettagliCerchio::~TfrmDettagliCerchio() {
    if (frmDettagliCerchio == this) frmDettagliCerchio = nullptr;
}

void TfrmDettagliCerchio::AggiornaSuperficie() {
    Superficie = IndiceValido(SuperficieCorrente) ? SuperficieCorrente : -1;
    int righe = 0;
    if (Superficie >= 0) {
        const CerchioCritico& s = SuperficiAnalizzate[Superficie];
        // Must be set before the grid is refreshed, as the callback compares each factor with it
        // to choose red.
        Richiesto = FattoreResistenzaSuperficie(OpzioniAnalisi, s.sisma, s.caso);
        righe = NumeroFSParziali(s);
        const int k = MetodoDettaglio;
        const double f = k >= 0 && k < NUMERO_METODI && s.fs && s.colonneFS > 1 && s.fs[k] ? s.fs[k][1] : 0.0;
        double fs = 0.0;
        const std::string intero =
            FattoreSuperficie(s, k, &fs) ? std::string(" FS = ") + TestoFattore(fs, 3) + "  " : std::string();
        // Without a factor of its own (its solve failed): none shown.
        PanelAlto->setText(Q(intero + Testo(" FS senza interventi = ", " FS without retaining structures = ") +
                             (FSParzialeCalcolato(f) ? TestoFattore(f, 3) : std::string("--"))));
    }
    ZeGrid1->SetDataRowCount(righe);
    ZeGrid1->RefreshData();
}
