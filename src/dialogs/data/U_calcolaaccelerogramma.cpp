/*
 * Computes response spectra from the project's seismic coefficients, generates accelerograms that
 * match them and hands the accepted ones to the project. The dialog keeps no settings of its own:
 * its edits are bound to the global record AccSpettComp, and the grids and charts read that record
 * back. Ricalcola refreshes the spectrum side; Button5Click runs it first, then generates and
 * shows the outcome through AggiornaRisultati. Generated accelerograms stay in the record until
 * ChiusuraConsentita appends them to the caller's array. The two free functions at the end open
 * the dialog or import an accelerogram from a file.
 */
#include "U_calcolaaccelerogramma.h"
#include "Zelingua.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "Analisiaspco.h"
#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_notifica.h"
#include "QtRisponditore.h"
#include "Radiog.h"
#include "U_accelerogrammavorn.h"
#include "U_costanti.h"
#include "U_frmdefaccelerogramma.h"
#include "U_graficoqt.h"
#include "U_limitimodello.h"
#include "U_listedati.h"
#include "U_statusfile.h"
#include "Ze_files.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Zecombo.h"
#include "Zeedit.h"
#include "Zegrid.h"

namespace fs = std::filesystem;

namespace {

constexpr int LARGHEZZA_COLONNA = 80;
// The spectrum table shows its five columns whole beside the settings; the
// acceleration column of the results needs room for its header.
constexpr int LARGHEZZA_COLONNA_SPETTRO = 58;
constexpr int LARGHEZZA_COLONNA_ACCELERAZIONE = 100;
constexpr int LARGHEZZA_PANNELLO = 350;
// TColor keeps red in the lowest byte, so 0x000080 is red 128 with green and blue at 0.
constexpr TColor MARRONE = 0x000080;  // maroon

// Columns of the result grid.
enum : int {
    // Grid columns count from 1. ImpostaColonne walks from COL_T to COL_DIFF and shows or hides
    // each one, so these values must stay contiguous; COL_N lies outside that range and therefore
    // stays visible in every view.
    COL_N = 1,
    COL_T = 2,
    COL_A = 3,
    COL_PERIODO = 4,
    COL_SA = 5,
    COL_SA_CALC = 6,
    COL_SV = 7,
    COL_SV_CALC = 8,
    COL_SD = 9,
    COL_SD_CALC = 10,
    COL_DIFF = 11,
};

// A bound number edit: dimensionless, in the range, with the decimals (0 for
// an int).
TZeEdit* Edit(QWidget* genitore, const char* nome, void* variabile, bool intero, double minimo, double massimo,
              int decimali) {
    // The variable arrives as an untyped pointer, and `intero` alone tells the edit whether it
    // points to an int or a double: a wrong flag would read and write the wrong number of bytes.
    // The edit stores the address, so the variable has to live as long as the edit does; here it
    // is a field of the global record or a member of the dialog.
    auto* e = new TZeEdit(genitore);
    e->setObjectName(QString::fromLatin1(nome));
    e->Vtype = intero ? TINT : TDOUBLE;
    e->VUnita = UDIM;
    e->VMinimo = minimo;
    e->VMassimo = massimo;
    e->VNumDec = decimali;
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(64);
    e->SetVar(variabile, nullptr, nullptr, 0);
    return e;
}
// The same with the range and decimals of its field (U_limitimodello.h).
TZeEdit* Edit(QWidget* genitore, const char* nome, void* variabile, bool intero, const LimiteCampo& limite) {
    return Edit(genitore, nome, variabile, intero, limite.Minimo, limite.Massimo, limite.Decimali);
}

// A read-only edit: info background, skipped by the tab key.
TZeEdit* EditLettura(QWidget* genitore, const char* nome, double* variabile, int decimali) {
    // The range of plus or minus 1e30 is in practice no limit, because the value comes from a
    // calculation and not from typing. Whoever changes the variable must call Aggiorna on the edit
    // afterwards, as Ricalcola does.
    TZeEdit* e = Edit(genitore, nome, variabile, false, -1e30, 1e30, decimali);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    // The palette is changed on a copy and set back; only the base colour differs, so the text
    // keeps its normal colour.
    QPalette p = e->palette();
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    e->setPalette(p);
    return e;
}

// Captions are read as UTF-8, while object names go through fromLatin1; an object name should
// therefore stay plain ASCII.
QLabel* Etichetta(QWidget* genitore, const char* testo) {
    return new QLabel(QString::fromUtf8(testo), genitore);
}

// The fonts, colours and header of one grid column.
void Colonna(ZeGrid* g, int c, const char* titolo, int tipo, int decimali, int allineamento,
             int larghezza = LARGHEZZA_COLONNA) {
    // The column is set up in two steps by two overloads of SetVarCol: the first takes the title,
    // the colours and the width, the second the kind of number (GD_INT or GD_DOUBLE) and its
    // decimals. The header, alignment and width calls come last and complete the same column.
    g->SetVarCol(c, titolo, ctTesto, UDIM, false, larghezza, clBlack, clWhite);
    g->SetVarCol(c, tipo, UDIM, decimali, 0);
    g->SetColHeader(c, titolo, taCentro);
    g->SetColTextAlign(c, allineamento);
    g->SetWidthCol(c, larghezza);
}

void ImpostaFontGriglia(ZeGrid* g) { g->SetFont("Arial", 9, 8, MARRONE, clBlack); }

// The chart with its read-out strip under it.
QWidget* PannelloGrafico(QWidget* genitore, GraficoQt*& grafico, QLabel*& x, QLabel*& y, const char* nome,
                         int serie) {
    // The panel is returned for the caller to place, while the chart and its two labels come back
    // through the reference parameters, which are members of the dialog. The widgets are all
    // children of the panel, so Qt deletes them with it.
    auto* w = new QWidget(genitore);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    grafico = new GraficoQt(w, serie);
    grafico->setObjectName(QString::fromLatin1(nome));
    grafico->Grafico.CursoreCroce = 1;
    l->addWidget(grafico, 1);
    auto* strip = new QWidget(w);
    auto* ls = new QHBoxLayout(strip);
    ls->setContentsMargins(4, 0, 4, 0);
    x = new QLabel(QStringLiteral("X = "), strip);
    y = new QLabel(QStringLiteral("Y = "), strip);
    // The minimum width keeps the Y read-out in place while the X text changes, as long as that
    // text needs no more than 160 pixels.
    x->setMinimumWidth(160);
    ls->addWidget(x);
    ls->addWidget(y);
    ls->addStretch(1);
    l->addWidget(strip);
    // The chart is given the two labels to write its read-out into; they live in the same panel as
    // the chart.
    grafico->EtichettaX = x;
    grafico->EtichettaY = y;
    return w;
}

// The left column of a page: a fixed-width panel holding the settings box
// (a grid of captions and edits) over a table.
struct ColonnaSinistra {
    // Plain pointers without ownership: the widgets belong to their Qt parents, so the structure
    // can be copied and dropped freely once the page is built.
    QWidget* pannello;
    QVBoxLayout* layout;
    QGroupBox* box;
    QGridLayout* griglia;
};

// Adds the panel to the page's row `l` itself, so the caller must add the chart afterwards to have
// it on the right. The layout of the panel then holds only the box; the caller appends the table
// under it.
ColonnaSinistra CreaColonnaSinistra(QWidget* pagina, QHBoxLayout* l, int spaziatura) {
    ColonnaSinistra c;
    c.pannello = new QWidget(pagina);
    // As wide as its captions need, never narrower than the table under them.
    c.pannello->setMinimumWidth(LARGHEZZA_PANNELLO);
    // With a fixed horizontal policy the panel keeps the width of its size hint, and the extra
    // width of a larger window goes to the chart, which is added with stretch 1.
    c.pannello->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    c.layout = new QVBoxLayout(c.pannello);
    c.layout->setContentsMargins(0, 0, 0, 0);
    c.box = new QGroupBox(c.pannello);
    c.griglia = new QGridLayout(c.box);
    c.griglia->setVerticalSpacing(spaziatura);
    c.layout->addWidget(c.box);
    l->addWidget(c.pannello);
    return c;
}

QPushButton* Pulsante(QWidget* genitore, const char* nome, const char* testo) {
    auto* b = new QPushButton(QString::fromUtf8(testo), genitore);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

}  // namespace

// The caller lends the addresses of its accelerogram count and array, which must outlive the
// dialog; they are used only when it closes with acceptance. The widgets of both pages have to
// exist before the calls at the end, because Traduci, Ricalcola and AggiornaRisultati reach into
// edits, grids and charts of either page.
TfrmCalcolaAccelerogramma::TfrmCalcolaAccelerogramma(QWidget* proprietario, int32_t* numeroAccelerogrammi,
                                                     Accelerogramma** accelerogrammi)
    : DialogoModale(proprietario), numero_(numeroAccelerogrammi), array_(accelerogrammi) {
    setObjectName(QStringLiteral("frmCalcolaAccelerogramma"));
    setWindowTitle(QStringLiteral("Accelerogramma SPettro COmpatibile"));
    cAccSpettComp& a = AccSpettComp;

    auto* principale = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    principale->addWidget(PageControl1, 1);

    // ---- The spectrum page.
    TabSpettro = new QWidget(PageControl1);
    TabSpettro->setObjectName(QStringLiteral("TabSheet1"));
    {
        auto* l = new QHBoxLayout(TabSpettro);
        const ColonnaSinistra colonna = CreaColonnaSinistra(TabSpettro, l, 3);
        QWidget* sinistra = colonna.pannello;
        QVBoxLayout* ls = colonna.layout;
        QGroupBox* box = colonna.box;
        QGridLayout* g = colonna.griglia;
        int r = 0;
        g->addWidget(Etichetta(box, "Tipo Spettro"), r, 0);
        ZeCombo3 = new TZeCombo(box);
        ZeCombo3->setObjectName(QStringLiteral("ZeCombo3"));
        // Traduci renames these items by position, so its list of six names must follow the same
        // order.
        ZeCombo3->addItems({QStringLiteral("Elastico  Orizzontale"), QStringLiteral("Elastico  Verticale"),
                            QStringLiteral("SLU       Orizzontale"), QStringLiteral("SLU       Verticale"),
                            QStringLiteral("SLD       Orizzontale"), QStringLiteral("SLD       Verticale")});
        ZeCombo3->SetVar(&a.TipoSpettro, 0);
        ZeCombo3->OnChange = [this] { ZeCombo3Change(); };
        g->addWidget(ZeCombo3, r++, 1, 1, 2);
        ZeEdit29 = Edit(box, "ZeEdit29", &a.FattoreAmplificazione, false, CAMPO_ACCELEROGRAMMA_FATTORE);
        // Traduci finds a caption by its complete text, so the run of spaces before the equals
        // sign must be the same there; otherwise the caption stays in Italian.
        RigaEdit(g, r++, box, "Fattore ampl.           =", "λ", ZeEdit29);
        ZeEdit6 = Edit(box, "ZeEdit6", &a.Smorzamento, false, CAMPO_ACCELEROGRAMMA_FATTORE);
        // The caption is kept, like that of the structure factor, because Ricalcola enables or
        // greys it together with its edit.
        LabelSmorzamento = RigaEdit(g, r++, box, "Smorzamento          =", "ξ", ZeEdit6);
        ZeEdit28 = Edit(box, "ZeEdit28", &a.FattoreStruttura, false, CAMPO_ACCELEROGRAMMA_FATTORE);
        LabelStruttura = RigaEdit(g, r++, box, "Fattore struttura q    =", "", ZeEdit28);
        // Bound to a member of the dialog and not to the record: the record keeps ag undivided,
        // and Ricalcola stores the quotient by GRAVITA here for display.
        ZeEdit1 = EditLettura(box, "ZeEdit1", &agSuG, 3);
        RigaEdit(g, r++, box, "ag/g  =", "", ZeEdit1);
        ZeEdit2 = EditLettura(box, "ZeEdit2", &a.S, 3);
        RigaEdit(g, r++, box, "S =", "", ZeEdit2);
        ZeEdit32 = EditLettura(box, "ZeEdit32", &agmaxSuG, 3);
        RigaEdit(g, r++, box, "agmax/g =", "", ZeEdit32);
        ZeEdit3 = EditLettura(box, "ZeEdit3", &a.TB, 3);
        RigaEdit(g, r++, box, "TB [sec] =", "", ZeEdit3);
        ZeEdit4 = EditLettura(box, "ZeEdit4", &a.TC, 3);
        RigaEdit(g, r++, box, "TC [sec] =", "", ZeEdit4);
        ZeEdit5 = EditLettura(box, "ZeEdit5", &a.TD, 3);
        RigaEdit(g, r++, box, "TD [sec] =", "", ZeEdit5);
        RadioG1 = new TRadioG(box);
        RadioG1->setObjectName(QStringLiteral("RadioG1"));
        RadioG1->ImpostaVoci({QStringLiteral("Sa"), QStringLiteral("Sv"), QStringLiteral("Sd")});
        // The choices are laid out in a row to save height above the table. If the group's layout
        // is not a box layout, the cast gives null and the arrangement stays as it was.
        if (auto* lr = qobject_cast<QBoxLayout*>(RadioG1->layout())) lr->setDirection(QBoxLayout::LeftToRight);
        RadioG1->SetVar(&a.Grandezza, 0);
        RadioG1->OnClick = [this] { RadioG1Click(); };
        g->addWidget(RadioG1, r++, 0, 1, 3);
        ZeEdit30 = Edit(box, "ZeEdit30", &a.NumeroPunti, true, CAMPO_ACCELEROGRAMMA_CONTEGGIO);
        RigaEdit(g, r++, box, "Numero punti =", "", ZeEdit30);

        ZeGrid2 = new ZeGrid(sinistra);
        ZeGrid2->setObjectName(QStringLiteral("ZeGrid2"));
        ZeGrid2->SetReadOnly(true);
        Colonna(ZeGrid2, 1, Testo("N°", "No."), GD_INT, 0, taCentro, LARGHEZZA_COLONNA_SPETTRO);
        Colonna(ZeGrid2, 2, "t[sec]", GD_DOUBLE, 4, taDestra, LARGHEZZA_COLONNA_SPETTRO);
        Colonna(ZeGrid2, 3, "Sa", GD_DOUBLE, 4, taDestra, LARGHEZZA_COLONNA_SPETTRO);
        Colonna(ZeGrid2, 4, "Sv", GD_DOUBLE, 4, taDestra, LARGHEZZA_COLONNA_SPETTRO);
        Colonna(ZeGrid2, 5, "Sd", GD_DOUBLE, 4, taDestra, LARGHEZZA_COLONNA_SPETTRO);
        ImpostaFontGriglia(ZeGrid2);
        ZeGrid2->DrawHeaders();
        // The grid holds no numbers of its own: each cell is fetched from the global record when
        // it is loaded. Rows count from 1, so row 1 reads index 0. A row past the end of SpettroSa
        // leaves the cell untouched, and the time column comes from SpettroSa too; if SpettroSv or
        // SpettroSd is shorter, its cells show 0 instead of reading beyond the vector.
        ZeGrid2->OnCellLoaded = [](ZeGrid*, int c, int r2, QVariant& v) {
            const cAccSpettComp& s = AccSpettComp;
            const size_t i = static_cast<size_t>(r2 - 1);
            if (r2 < 1 || i >= s.SpettroSa.size()) return;
            switch (c) {
                case 1: v = r2; break;
                case 2: v = s.SpettroSa[i].x; break;
                case 3: v = s.SpettroSa[i].y; break;
                case 4: v = i < s.SpettroSv.size() ? s.SpettroSv[i].y : 0.0; break;
                case 5: v = i < s.SpettroSd.size() ? s.SpettroSd[i].y : 0.0; break;
                default: break;
            }
        };
        ls->addWidget(ZeGrid2, 1);
        l->addWidget(PannelloGrafico(TabSpettro, Chart1, LabelX1, LabelY1, "Chart1", 1), 1);
    }

    // ---- The generation page.
    TabSisma = new QWidget(PageControl1);
    TabSisma->setObjectName(QStringLiteral("TabSheet2"));
    {
        auto* l = new QHBoxLayout(TabSisma);
        const ColonnaSinistra colonna = CreaColonnaSinistra(TabSisma, l, 2);
        QWidget* sinistra = colonna.pannello;
        QVBoxLayout* ls = colonna.layout;
        QGroupBox* box = colonna.box;
        QGridLayout* g = colonna.griglia;
        int r = 0;
        // Captures the row counter by reference, so each call fills the next row of the box. The
        // caption gets a name derived from its edit, for example LabelZeEdit7 for ZeEdit7, and is
        // returned for the one case, IIX, where it is needed later.
        auto riga = [&](TZeEdit* e, const char* didascalia, const char* sigla) {
            QLabel* d = RigaEdit(g, r++, box, QString::fromUtf8(didascalia), QString::fromLatin1(sigla), e);
            d->setObjectName(QStringLiteral("Label") + e->objectName());
            return d;
        };
        ZeEdit7 = Edit(box, "ZeEdit7", &a.TS, false, CAMPO_ACCELEROGRAMMA_TEMPO);
        riga(ZeEdit7, "Periodo minimo (sec)", "TS");
        ZeEdit8 = Edit(box, "ZeEdit8", &a.TL, false, CAMPO_ACCELEROGRAMMA_TEMPO);
        riga(ZeEdit8, "Periodo massimo (sec)", "TL");
        ZeEdit9 = Edit(box, "ZeEdit9", &a.TRISE, false, CAMPO_ACCELEROGRAMMA_TEMPO);
        riga(ZeEdit9, "Inizio parte stazionaria (sec)", "TRISE");
        ZeEdit10 = Edit(box, "ZeEdit10", &a.TLVL, false, CAMPO_ACCELEROGRAMMA_TEMPO);
        riga(ZeEdit10, "Durata parte stazionaria (sec)", "TLVL");
        ZeEdit11 = Edit(box, "ZeEdit11", &a.DUR, false, CAMPO_ACCELEROGRAMMA_DURATA);
        riga(ZeEdit11, "Durata Totale (sec)", "DUR");
        ZeEdit12 = Edit(box, "ZeEdit12", &a.NCYCLE, true, CAMPO_ACCELEROGRAMMA_CONTEGGIO);
        riga(ZeEdit12, "n. cicli", "NCYCLE");
        ZeEdit13 = EditLettura(box, "ZeEdit13", &amaxSuG, 3);
        riga(ZeEdit13, "amax/g", "AGMX");
        ZeEdit14 = Edit(box, "ZeEdit14", &a.NPA, true, CAMPO_ACCELEROGRAMMA_CONTEGGIO);
        riga(ZeEdit14, "n. sisma da generare", "NPA");
        ZeEdit15 = Edit(box, "ZeEdit15", &a.IIX, true, CAMPO_ACCELEROGRAMMA_SEME);
        LabelIIX = riga(ZeEdit15, "Intero arbitrario dispari", "IIX");
        // Read-only because AMOR is not an input of its own: Ricalcola copies it from the damping
        // on the spectrum page, just as it takes AGMX, shown by ZeEdit13 as a fraction of gravity,
        // from agmax.
        ZeEdit16 = EditLettura(box, "ZeEdit16", &a.AMOR, 3);
        riga(ZeEdit16, "Coefficiente di smorzamento", "AMOR");
        ZeEdit31 = Edit(box, "ZeEdit31", &a.DELT, false, CAMPO_ACCELEROGRAMMA_TEMPO);
        riga(ZeEdit31, "Intervallo discretizzazione [sec]", "DELT");
        RadioG2 = new TRadioG(box);
        RadioG2->setObjectName(QStringLiteral("RadioG2"));
        // The order of the items matches the values of Vista tested in ImpostaColonne: 0
        // acceleration, 1 Sa, 2 Sv, 3 Sd.
        RadioG2->ImpostaVoci({QStringLiteral("Accel"), QStringLiteral("Sa[T]"), QStringLiteral("Sv[T]"),
                              QStringLiteral("Sd[T]")});
        if (auto* lr = qobject_cast<QBoxLayout*>(RadioG2->layout())) lr->setDirection(QBoxLayout::LeftToRight);
        RadioG2->SetVar(&a.Vista, 0);
        RadioG2->OnClick = [this] { RadioG2Click(); };
        g->addWidget(RadioG2, r++, 0, 1, 3);
        auto* basso = new QHBoxLayout;
        Button5 = Pulsante(box, "Button5", "CALCOLA");
        Button5->setAutoDefault(false);
        connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
        basso->addWidget(Button5);
        panelacc = new QWidget(box);
        panelacc->setObjectName(QStringLiteral("panelacc"));
        auto* lp = new QHBoxLayout(panelacc);
        lp->setContentsMargins(0, 0, 0, 0);
        sbsismprec = new QToolButton(panelacc);
        sbsismprec->setObjectName(QStringLiteral("sbsismprec"));
        sbsismprec->setText(QStringLiteral("<<"));
        sbsismsucc = new QToolButton(panelacc);
        sbsismsucc->setObjectName(QStringLiteral("sbsismsucc"));
        sbsismsucc->setText(QStringLiteral(">>"));
        LabelSisma = new QLabel(panelacc);
        LabelSisma->setObjectName(QStringLiteral("LabelSisma"));
        LabelSisma->setMinimumWidth(80);
        LabelSisma->setAlignment(Qt::AlignCenter);
        lp->addWidget(sbsismprec);
        lp->addWidget(LabelSisma);
        lp->addWidget(sbsismsucc);
        connect(sbsismprec, &QToolButton::clicked, this, [this] { sbsismprecClick(); });
        connect(sbsismsucc, &QToolButton::clicked, this, [this] { sbsismsuccClick(); });
        basso->addWidget(panelacc);
        g->addLayout(basso, r++, 0, 1, 3);

        ZeGrid1 = new ZeGrid(sinistra);
        ZeGrid1->setObjectName(QStringLiteral("ZeGrid1"));
        ZeGrid1->SetReadOnly(true);
        Colonna(ZeGrid1, COL_N, Testo("N°", "No."), GD_INT, 0, taCentro);
        Colonna(ZeGrid1, COL_T, "t[sec]", GD_DOUBLE, 3, taDestra);
        Colonna(ZeGrid1, COL_A, "a(t)[m/sec^2]", GD_DOUBLE, 4, taDestra, LARGHEZZA_COLONNA_ACCELERAZIONE);
        Colonna(ZeGrid1, COL_PERIODO, "T[sec]", GD_DOUBLE, 4, taDestra);
        Colonna(ZeGrid1, COL_SA, "Sa", GD_DOUBLE, 5, taDestra);
        Colonna(ZeGrid1, COL_SA_CALC, "Sa(calc)", GD_DOUBLE, 5, taDestra);
        Colonna(ZeGrid1, COL_SV, "Sv", GD_DOUBLE, 5, taDestra);
        Colonna(ZeGrid1, COL_SV_CALC, "Sv(calc)", GD_DOUBLE, 5, taDestra);
        Colonna(ZeGrid1, COL_SD, "Sd", GD_DOUBLE, 5, taDestra);
        Colonna(ZeGrid1, COL_SD_CALC, "Sd(calc)", GD_DOUBLE, 5, taDestra);
        Colonna(ZeGrid1, COL_DIFF, "Diff", GD_DOUBLE, 1, taDestra);
        ImpostaFontGriglia(ZeGrid1);
        ZeGrid1->DrawHeaders();
        // As in the spectrum table, cells are read from the record on demand, here for the
        // accelerogram chosen by IndiceAccelerogramma. Moving to another accelerogram therefore
        // needs only a new index and a refresh. A negative index would become a huge size_t and be
        // rejected by the size test in `da`.
        ZeGrid1->OnCellLoaded = [](ZeGrid*, int c, int r2, QVariant& v) {
            const cAccSpettComp& s = AccSpettComp;
            const size_t k = static_cast<size_t>(s.IndiceAccelerogramma);
            const size_t i = static_cast<size_t>(r2 - 1);
            if (r2 < 1) return;
            // The row number depends on no result, so it is answered before the lookup.
            if (c == COL_N) {
                v = r2;
                return;
            }
            // Each group is indexed first by accelerogram, then by row. When either index is
            // outside the data the cell value is left as it came, so a table shorter than the row
            // count simply leaves empty places.
            auto da = [&](const std::vector<TabellaSpettro>& gruppo, bool ascissa) {
                if (k >= gruppo.size() || i >= gruppo[k].size()) return;
                v = ascissa ? gruppo[k][i].x : gruppo[k][i].y;
            };
            switch (c) {
                case COL_T: da(s.Accelerogrammi, true); break;
                case COL_A: da(s.Accelerogrammi, false); break;
                // The period comes from the target Sa spectrum in every view, also beside the Sv
                // and Sd columns.
                case COL_PERIODO: da(s.SpettriObiettivo[0], true); break;
                case COL_SA: da(s.SpettriObiettivo[0], false); break;
                case COL_SA_CALC: da(s.SpettriCalcolati[0], false); break;
                case COL_SV: da(s.SpettriObiettivo[1], false); break;
                case COL_SV_CALC: da(s.SpettriCalcolati[1], false); break;
                case COL_SD: da(s.SpettriObiettivo[2], false); break;
                case COL_SD_CALC: da(s.SpettriCalcolati[2], false); break;
                case COL_DIFF: da(s.Differenze, false); break;
                default: break;
            }
        };
        ls->addWidget(ZeGrid1, 1);
        l->addWidget(PannelloGrafico(TabSisma, Chart2, LabelX2, LabelY2, "Chart2", 3), 1);
    }
    // The tabs are added in this order because Traduci renames them by index: 0 is the spectrum, 1
    // the generation.
    PageControl1->addTab(TabSpettro, QStringLiteral("Spettro Risposta"));
    PageControl1->addTab(TabSisma, QStringLiteral("Sisma Spettro Compatibile"));
    PageControl1->setCurrentWidget(TabSisma);

    // ---- The buttons.
    auto* pulsanti = new QHBoxLayout;
    Button3 = Pulsante(this, "Button3", "Salva accelerogrammi su file >>");
    Button4 = Pulsante(this, "Button4", "Esporta spostamenti");
    btAccetta = Pulsante(this, "btAccetta", "Accetta");
    btAccetta->setDefault(true);
    btAnnulla = Pulsante(this, "btAnnulla", "Annulla");
    btHelp = Pulsante(this, "btHelp", "Help");
    // In a Qt dialog a push button is auto-default and would take over Enter while it has the
    // focus. With that turned off here and on Button5, Enter on one of them stays with btAccetta.
    for (QPushButton* b : {Button3, Button4, btHelp}) b->setAutoDefault(false);
    pulsanti->addWidget(Button3);
    pulsanti->addWidget(Button4);
    pulsanti->addStretch(1);
    pulsanti->addWidget(btAccetta);
    pulsanti->addWidget(btAnnulla);
    pulsanti->addWidget(btHelp);
    principale->addLayout(pulsanti);
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    // The result 1 means acceptance: it is the value ChiusuraConsentita looks for before it adds
    // the accelerograms. Cancelling closes with 2 and adds nothing.
    CollegaPulsante(btAccetta, 1);
    CollegaPulsante(btAnnulla, 2);
    connect(btHelp, &QPushButton::clicked, this, [] { MostraHelp(43); });

    // The spectrum settings are recomputed when their edit is left.
    for (TZeEdit* e : {ZeEdit29, ZeEdit6, ZeEdit28, ZeEdit30}) e->installEventFilter(this);

    // Runs after both pages are complete, because the translation searches the existing labels for
    // their Italian text.
    if (Lingua == 1) Traduci();
    // The record is global and may still hold values from an earlier opening, so the spectrum and
    // the values derived from it are computed again from the current seismic coefficients before
    // anything is shown.
    Ricalcola();
    ImpostaColonne();
    // The IIX edit and its caption are hidden; the short name stays.
    ZeEdit15->hide();
    LabelIIX->hide();
    // Results of an earlier generation that are still in the record are shown again and can be
    // saved. Accepting adds accelerograms only when generati_ is set, which Button5Click does
    // after a successful run.
    AggiornaRisultati();
    // Room for the tables under the settings; well inside a 1280 x 800 screen.
    resize(1000, 680);
}

TfrmCalcolaAccelerogramma::~TfrmCalcolaAccelerogramma() = default;

// Replaces the Italian texts in place. It works once on a freshly built dialog: after a caption
// has been changed, its Italian text can no longer be found.
void TfrmCalcolaAccelerogramma::Traduci() {
    setWindowTitle(QStringLiteral("Accelerogram spectrum compatible"));
    PageControl1->setTabText(0, QStringLiteral("Response spectrum"));
    PageControl1->setTabText(1, QStringLiteral("Earthquake compatible spectrum"));
    // Changes every label under the page whose text equals `nome` exactly. When none matches
    // nothing happens and no error is given, so a caption edited in the constructor has to be
    // edited here as well.
    auto didascalia = [](QWidget* w, const char* nome, const char* testo) {
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->text() == QString::fromUtf8(nome)) l->setText(QString::fromUtf8(testo));
    };
    didascalia(TabSpettro, "Tipo Spettro", "Spectrum type ");
    didascalia(TabSpettro, "Fattore ampl.           =", "Amplifying factor     = ");
    didascalia(TabSpettro, "Smorzamento          =", "Damping                 = ");
    didascalia(TabSpettro, "Fattore struttura q    =", "Structure factor q = ");
    didascalia(TabSpettro, "Numero punti =", "Number points");
    didascalia(TabSisma, "Periodo minimo (sec)", "Minimum period (sec)");
    didascalia(TabSisma, "Periodo massimo (sec)", "Maximum period (sec)");
    didascalia(TabSisma, "Inizio parte stazionaria (sec)", "Start stationary part");
    didascalia(TabSisma, "Durata parte stazionaria (sec)", "Duration stationary part");
    didascalia(TabSisma, "Durata Totale (sec)", "Total Duration");
    didascalia(TabSisma, "n. cicli", "nr. loop");
    didascalia(TabSisma, "n. sisma da generare", "nr. earthquake");
    didascalia(TabSisma, "Intero arbitrario dispari", "Integer arbitrary odd");
    didascalia(TabSisma, "Coefficiente di smorzamento", "Damping coefficient");
    didascalia(TabSisma, "Intervallo discretizzazione [sec]", "Discretization interval");
    Button5->setText(QStringLiteral("Calculates"));
    Button4->setText(QStringLiteral("Export displacements"));
    Button3->setText(QStringLiteral("Save to file >>"));
    btAccetta->setText(QStringLiteral("Accept"));
    btAnnulla->setText(QStringLiteral("Cancel"));
    Chart2->Grafico.Titolo = "Accelerogram";
    static const char* const voci[6] = {"Elastic horizontal", "Elastic vertical ", "SLU horizontal",
                                        "SLU vertical",       "SLD horizontal",    "SLD vertical"};
    // Bounded by both the list of names and the number of items, so neither is read past its end
    // if one of them changes.
    for (int i = 0; i < 6 && i < ZeCombo3->count(); ++i) ZeCombo3->setItemText(i, QString::fromLatin1(voci[i]));
}

void TfrmCalcolaAccelerogramma::CopiaParametriSismici() { AccSpettComp.CopiaParametriSismici(CoefficientiSismici); }

// The steps depend on one another: the seismic coefficients are copied first, the spectrum
// parameters derived from them, then the spectra computed and drawn. Only after that are the
// dependent values, the enabled state of the edits and the table brought up to date. Results
// already generated are not touched, so they can belong to earlier settings until the next
// generation.
void TfrmCalcolaAccelerogramma::Ricalcola() {
    cAccSpettComp& a = AccSpettComp;
    CopiaParametriSismici();
    a.CalcolaParametriSpettro();
    a.CalcolaSpettri();
    a.DisegnaSpettro(&Chart1->Grafico);
    Chart1->update();
    // Overwritten at each recalculation, so a value put into AGMX or AMOR elsewhere does not
    // survive the next change of a setting.
    a.AGMX = a.agmax;
    a.AMOR = a.Smorzamento;
    agSuG = a.ag / GRAVITA;
    agmaxSuG = a.agmax / GRAVITA;
    // Uses the AGMX assigned just above; computed before that assignment it would show the
    // previous peak.
    amaxSuG = a.AGMX / GRAVITA;
    // Damping and structure factor exclude each other in the input: for the two SLU spectra only
    // the structure factor can be edited, for the other types only the damping. The greyed edit
    // keeps its value.
    const bool slu = a.TipoSpettro == SPETTRO_SLU_ORIZZONTALE || a.TipoSpettro == SPETTRO_SLU_VERTICALE;
    ZeEdit6->setEnabled(!slu);
    LabelSmorzamento->setEnabled(!slu);
    ZeEdit28->setEnabled(slu);
    LabelStruttura->setEnabled(slu);
    // These edits show values that have just been changed behind them, so they must be told to
    // read their variables again.
    for (TZeEdit* e : {ZeEdit1, ZeEdit2, ZeEdit32, ZeEdit3, ZeEdit4, ZeEdit5, ZeEdit13, ZeEdit16}) e->Aggiorna();
    // The row count is set before the refresh, so that the cells are loaded for the new number of
    // points.
    ZeGrid2->SetDataRowCount(a.NumeroPuntiSpettro);
    ZeGrid2->RefreshData();
    ZeGrid2->viewport()->update();
}

// Shows the columns that belong to the chosen view and sets the number of rows to match. With
// Vista 2, for example, the grid shows the number, the period, Sv, Sv(calc) and Diff; with Vista 0
// it shows the number, the time and the acceleration.
void TfrmCalcolaAccelerogramma::ImpostaColonne() {
    // A value outside the four views is brought to the nearest one for the columns only, for
    // example 7 to 3; the record itself is not corrected.
    const int vista = std::clamp(AccSpettComp.Vista, 0, 3);
    for (int c = COL_T; c <= COL_DIFF; ++c) {
        bool visibile;
        switch (c) {
            case COL_T:
            case COL_A: visibile = vista == 0; break;
            case COL_PERIODO:
            case COL_DIFF: visibile = vista != 0; break;
            case COL_SA:
            case COL_SA_CALC: visibile = vista == 1; break;
            case COL_SV:
            case COL_SV_CALC: visibile = vista == 2; break;
            // Within the loop's range only COL_SD and COL_SD_CALC arrive here. A new column needs
            // its own case, or it would appear in the Sd view.
            default: visibile = vista == 3; break;
        }
        ZeGrid1->SetVisibleCol(visibile ? 1 : 0, c, 1);
        if (visibile) ZeGrid1->SetWidthCol(c, c == COL_A ? LARGHEZZA_COLONNA_ACCELERAZIONE : LARGHEZZA_COLONNA);
    }
    const cAccSpettComp& a = AccSpettComp;
    // The acceleration view has one row per time sample, the spectrum views one row per calculated
    // period. The two counts differ, so changing the view must also change the number of rows.
    ZeGrid1->SetDataRowCount(vista == 0 ? a.NumeroCampioni : a.NumeroPeriodiCalcolati);
    ZeGrid1->RefreshData();
    ZeGrid1->viewport()->update();
}

void TfrmCalcolaAccelerogramma::MostraNumeroSisma() {
    // The index counts from 0 and the label from 1: index 0 is shown as number 1.
    LabelSisma->setText(T("Sisma n° ", "Earthquake No. ") + QString::number(AccSpettComp.IndiceAccelerogramma + 1));
}

// The result chart, grid, navigation and file buttons for what the record
// holds now.
void TfrmCalcolaAccelerogramma::AggiornaRisultati() {
    cAccSpettComp& a = AccSpettComp;
    // Both conditions are required before drawing: there must be calculated periods and at least
    // one accelerogram. The same flag enables the save and navigation buttons, so they cannot be
    // clicked without results.
    const bool risultati = a.NumeroPeriodiCalcolati != 0 && !a.Accelerogrammi.empty();
    if (risultati) {
        a.DisegnaRisultato(&Chart2->Grafico);
    } else {
        // Only the points are removed; the series themselves stay in the chart for the next
        // drawing.
        for (SerieGrafico& s : Chart2->Grafico.Serie) s.Punti.clear();
    }
    Chart2->update();
    ImpostaColonne();
    MostraNumeroSisma();
    for (QWidget* w : {static_cast<QWidget*>(Button3), static_cast<QWidget*>(Button4),
                       static_cast<QWidget*>(sbsismprec), static_cast<QWidget*>(sbsismsucc)})
        w->setEnabled(risultati);
}

// Qt calls the filter before the edit handles its own loss of focus, so typed text is first stored
// with GetValue; otherwise Ricalcola would work with the old value. The recalculation runs even if
// nothing was typed. The event is then passed on, so the edit still does its normal work.
bool TfrmCalcolaAccelerogramma::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut) {
        if (auto* e = qobject_cast<TZeEdit*>(oggetto)) {
            if (e->Digitato()) e->GetValue();
            Ricalcola();
        }
    }
    return DialogoModale::eventFilter(oggetto, evento);
}

void TfrmCalcolaAccelerogramma::ZeCombo3Change() { Ricalcola(); }

void TfrmCalcolaAccelerogramma::RadioG1Click() { Ricalcola(); }

// The spectrum is recomputed before the generation, so that Genera starts from the settings as
// they are now. The focused edit is read first because the edits of the generation page have no
// event filter to do it.
void TfrmCalcolaAccelerogramma::Button5Click() {
    // A value typed and not yet left counts.
    if (auto* e = qobject_cast<TZeEdit*>(focusWidget()); e && e->Digitato()) e->GetValue();
    Ricalcola();
    int fatto = 0;
    {
        // The progress object lives only inside the block, so the long job is over before the
        // results are drawn. `fatto` is declared outside because it is needed after the block.
        LavoroLungo lavoro(Testo("Generazione accelerogrammi", "Accelerogram generation"));
        fatto = AccSpettComp.Genera();
    }
    // A stopped or refused generation leaves no results.
    generati_ = fatto == 1;
    AggiornaRisultati();
}

void TfrmCalcolaAccelerogramma::RadioG2Click() {
    // Without calculated periods there is nothing to draw, and the chart and columns stay as they
    // are. The navigation buttons also come through here to redraw after a change of index.
    if (AccSpettComp.NumeroPeriodiCalcolati == 0) return;
    AccSpettComp.DisegnaRisultato(&Chart2->Grafico);
    Chart2->update();
    ImpostaColonne();
}

void TfrmCalcolaAccelerogramma::sbsismprecClick() {
    cAccSpettComp& a = AccSpettComp;
    // At least 1, so that with no accelerograms the index becomes 0 and not -1.
    const int n = std::max(1, static_cast<int>(a.Accelerogrammi.size()));
    // Steps back and wraps round: with three accelerograms, index 0 goes to 2, shown as number 3.
    a.IndiceAccelerogramma = a.IndiceAccelerogramma <= 0 ? n - 1 : a.IndiceAccelerogramma - 1;
    MostraNumeroSisma();
    RadioG2Click();
}

void TfrmCalcolaAccelerogramma::sbsismsuccClick() {
    cAccSpettComp& a = AccSpettComp;
    const int n = std::max(1, static_cast<int>(a.Accelerogrammi.size()));
    // Steps forward and wraps round: with three accelerograms, index 2 gives 3 % 3 = 0. The
    // minimum of 1 for `n` also prevents a division by zero when the list is empty.
    a.IndiceAccelerogramma = (a.IndiceAccelerogramma + 1) % n;
    MostraNumeroSisma();
    RadioG2Click();
}

// An empty string means that the project has no folder yet, and both save commands must cope with
// it. The error code is not passed on: a path that comes back is no proof that the folder could be
// created.
std::string TfrmCalcolaAccelerogramma::CartellaRisultati() const {
    if (FileStato.CartellaProgetto.empty()) return std::string();
    const std::string cartella = FileStato.PercorsoCartella(CARTELLA_RISULTATI);
    // Made as the program makes its folders, with their rights.
    std::error_code ec;
    CreaPercorsoCartelle(fs::path(cartella), ec);
    return cartella;
}

// Returns an empty string when the user cancels, which the callers take as "do nothing". A name
// typed without an extension gets .txt from the default suffix.
std::string TfrmCalcolaAccelerogramma::ScegliFile(const QString& nome, const std::string& cartella) {
    QFileDialog d(this);
    d.setObjectName(QStringLiteral("SaveDialog1"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.setNameFilter(T("accelerogramma (*.txt)", "accelerogram (*.txt)"));
    d.setDefaultSuffix(QStringLiteral("txt"));
    // The folder is set before the name is selected, so the proposed bare name refers to that
    // folder. With an empty folder the dialog opens wherever Qt puts it.
    if (!cartella.empty()) d.setDirectory(QString::fromStdString(cartella));
    d.selectFile(nome);
    if (EseguiModale(&d) != QDialog::Accepted) return std::string();
    const QStringList f = d.selectedFiles();
    return f.isEmpty() ? std::string() : f.front().toStdString();
}

// With a project folder, the directory chosen in the dialog is dropped: choosing test.txt anywhere
// passes just "test.txt" together with the results folder. Without one, the full chosen path is
// passed with an empty folder. The last argument is 0 here and 1 for the displacements in
// Button4Click.
void TfrmCalcolaAccelerogramma::Button3Click() {
    const std::string cartella = CartellaRisultati();
    const std::string scelto = ScegliFile(QStringLiteral("acc.txt"), cartella);
    if (scelto.empty()) return;
    // Only the name counts: the files go into the project's results folder,
    // or beside the chosen file while the project has no folder yet.
    const std::string nome = cartella.empty() ? scelto : fs::path(scelto).filename().string();
    AccSpettComp.SalvaRisultati(nome, cartella, 0);
}

void TfrmCalcolaAccelerogramma::Button4Click() {
    // Here the results folder is only the starting place of the dialog; unlike in Button3Click,
    // the path the user chooses is kept whole.
    const std::string scelto = ScegliFile(QStringLiteral("file.txt"), CartellaRisultati());
    if (scelto.empty()) return;
    // One numbered file per accelerogram beside the chosen one: a single
    // file would keep only the last accelerogram's displacements.
    AccSpettComp.SalvaRisultati(scelto, std::string(), 1);
}

// Although it answers whether the dialog may close, it returns true on every path; its work is to
// deliver the accelerograms at acceptance. Nothing is added after a cancel, without a successful
// generation, with a null count or array, or when a previous call has already added them, which
// aggiunti_ guards against.
bool TfrmCalcolaAccelerogramma::ChiusuraConsentita(int risultato) {
    if (risultato != 1 || !generati_ || aggiunti_ > 0 || !numero_ || !array_) return true;
    // The count before the addition is kept because AggiungiAccelerogrammi works on the caller's
    // count; the difference gives the number added, for example 5 - 3 = 2.
    const int32_t prima = *numero_;
    if (!AccSpettComp.AggiungiAccelerogrammi(*numero_, *array_)) {
        // The message gives the total that was asked for: with 3 accelerograms present and NPA 2
        // it ends in 5. The dialog still closes, and aggiunti_ is left unchanged.
        MostraMessaggio(Testo("Errore allocazione ", "Allocation error ") + std::to_string(prima + AccSpettComp.NPA),
                        std::string());
        return true;
    }
    aggiunti_ = *numero_ - prima;
    if (aggiunti_ <= 0) return true;
    // The last accelerogram of the project takes the plain name.
    Accelerogramma& ultimo = (*array_)[*numero_ - 1];
    // The size limit of snprintf keeps the name within its fixed array and always terminated.
    std::snprintf(ultimo.Nome, sizeof ultimo.Nome, "%s", Testo("Accelerogramma", "Accelerogram"));
    // Reached only when at least one accelerogram was added, so a plain acceptance does not report
    // a change of the project.
    NotificaFinestraPrincipale(NOTIFICA_MODIFICA);
    return true;
}

// Asks for the source first: choice 0 opens the generation dialog, any other value imports an
// existing file. Leaving either question without confirming ends the command with the project
// unchanged.
void ImpostaAccelerogrammiComando(QWidget* proprietario) {
    // Declared outside the block because the dialog writes into it through the pointer, and the
    // value is read after the dialog has been destroyed.
    int scelta = 0;
    {
        TfrmDefAccelerogramma d(proprietario, &scelta);
        if (d.ShowModal() != 1) return;
    }
    if (scelta == 0) {
        GeneraAccelerogrammiComando(proprietario);
        return;
    }
    QFileDialog f(proprietario);
    f.setObjectName(QStringLiteral("OpenDialog1"));
    f.setAcceptMode(QFileDialog::AcceptOpen);
    f.setFileMode(QFileDialog::ExistingFile);
    f.setNameFilter(T("accelerogramma (*.txt);;* (*)", "accelerogram (*.txt);;* (*)"));
    if (EseguiModale(&f) != QDialog::Accepted || f.selectedFiles().isEmpty()) return;
    // The change is reported to the main window only after a successful import; a rejected file
    // gives a message and ends the command.
    if (!ImportaAccelerogramma(f.selectedFiles().front().toStdString())) {
        MostraMessaggio(Testo("File accelerogramma non valido", "Invalid accelerogram file"), std::string());
        return;
    }
    NotificaFinestraPrincipale(NOTIFICA_MODIFICA);
}

// Lends the dialog the project's own count and array, so accepted accelerograms are added directly
// to the project.
void GeneraAccelerogrammiComando(QWidget* proprietario) {
    int aggiunti;
    {
        TfrmCalcolaAccelerogramma d(proprietario, &ContatoriLavoro.NumeroAccelerogrammi, &Accelerogrammi);
        d.ShowModal();
        // The number added is read while the dialog still exists, and the message appears after it
        // is gone. The result of ShowModal is not needed, because a cancelled dialog has added
        // nothing.
        aggiunti = d.Aggiunti();
    }
    if (aggiunti > 0) MostraMessaggio(Testo("Accelerogramma generato", "Accelerogram make"), std::string());
}
