/*
 * Lists the analysed surfaces one per row and keeps the selected row in step with the current
 * surface. AggiornaElenco rebuilds ElencoSuperfici from the filters and sizes the grid to it;
 * SuperficieRiga then turns a row into a surface, and MostraSuperficie does the reverse. A row
 * chosen in the grid goes to ScegliSuperficieCorrente, which updates the other windows and can
 * come back to MostraSuperficie. ElencoSuperfici holds places in the results array, so it must be
 * rebuilt after a sort or a change of filter.
 */
#include "U_frmcerchi.h"
#include "Zelingua.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "Dati.h"
#include "Pl_messaggi.h"
#include "Radiog.h"
#include "U_comandirisultati.h"
#include "U_frmgrafica.h"
#include "U_frmrisstrisce.h"
#include "U_frmrisultati_comuni.h"
#include "QtPosti.h"
#include "QtSchermo.h"
#include "U_tabellerisultati.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"
#include "Zegrid.h"

TfrmCerchi* frmCerchi = nullptr;

using namespace finestre_risultati;

// The constructor does not set frmCerchi: the commands that create the window store the pointer
// once it returns. Until then the helpers that go through frmCerchi do not reach this table, so
// the constructor fills the list and selects the row by itself.
TfrmCerchi::TfrmCerchi(QWidget* genitore, int modo, int posizione) : QWidget(genitore, FINESTRA), ModoCondizioni(modo) {
    setObjectName(QStringLiteral("TfrmCerchi"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(860, 480);
    ZeGrid1 = new ZeGrid(this);
    ZeGrid1->setObjectName(QStringLiteral("ZeGrid1"));
    ZeGrid1->SetReadOnly(true);
    ZeGrid1->SetDefaultRowHeight(18);
    struct Col {
        const char* h;
        const char* hit;
        const char* hen;
        int tipo;
        TipoUnita u;
        int allinea;
        int larghezza;
    };
    // The type of each column must match what OnCellLoaded puts in it: a number for column 1 and
    // for 6 to 8, text for the others.
    const Col col[] = {
        {Testo("N\u00b0", "No."), "", "", GD_INT, UDIM, taCentro, 50},
        {"X ", "Ascissa centro", "Abscissa of the center", GD_STRINGA, LUNG1, taDestra, 70},
        {"Y ", "Ordinata centro", "Ordinate of the center", GD_STRINGA, LUNG1, taDestra, 70},
        {"R ", "Raggio", "Radius", GD_STRINGA, LUNG1, taDestra, 70},
        {"Fs", "Fattore sicurezza ottenuto/richiesto", "Safety factor obtained / required", GD_STRINGA, UDIM, taDestra, 130},
        {"Xv ", "Ascissa valle", "Abscissa of the first point", GD_DOUBLE, LUNG1, taDestra, 70},
        {"Xm ", "Ascissa monte", "Abscissa of the last point", GD_DOUBLE, LUNG1, taDestra, 70},
        {"V ", "Volume", "Volume", GD_DOUBLE, VOLUME, taDestra, 80},
        {"Is", "Cerchio base", "Surface index", GD_STRINGA, UDIM, taCentro, 50},
        {"Tipo", "", "", GD_STRINGA, UDIM, taCentro, 100},
        {"Verso S", "Direzione sisma verticale", "Direction of the vertical earthquake", GD_STRINGA, UDIM, taCentro, 100},
    };
    for (int c = 1; c <= 11; ++c) {
        // Grid columns count from 1 and the array from 0.
        const Col& d = col[c - 1];
        ZeGrid1->SetVarCol(c, d.tipo, d.u, 2, -1e30, 1e30);
        std::string h = d.h;
        // Columns 10 and 11 carry only an Italian header in the array, so the English one is put
        // in here.
        if (c == 10 && Lingua == 1) h = "Type";
        if (c == 11 && Lingua == 1) h = "Dir S";
        ZeGrid1->SetColHeader(c, h, Testo(d.hit, d.hen), taCentro);
        ZeGrid1->SetColTextAlign(c, d.allinea);
        ZeGrid1->SetWidthCol(c, d.larghezza);
    }
    ZeGrid1->SetFont("Arial", 9, 8, MARRONE, clBlack);
    ZeGrid1->OnCellLoaded = [this](ZeGrid* g, int c, int r, QVariant& v) {
        const int s = SuperficieRiga(r);
        bool rosso = false;
        double valore = 0.0;
        const std::string t = TestoCellaSuperficie(s, c, &rosso, &valore);
        // The colour belongs to the column, not to the cell, so it is set for each cell loaded;
        // without the return to black, one red factor would colour the cells loaded after it.
        g->SetColorFont(c, rosso ? clRed : clBlack);
        // The number is the surface's place in the results plus one, not the grid row: if the
        // filters leave surface 41 first, row 1 shows 42.
        if (c == 1)
            v = s + 1;
        else if (c >= 6 && c <= 8)
            v = valore;
        else
            v = Q(t);
    };
    ZeGrid1->OnRowChanged = [this](ZeGrid*, int vecchia, int nuova) {
        // Data rows count from 1, so a 0 on either side is not a move between two surfaces and
        // must not change the current one.
        if (vecchia == 0 || nuova == 0 || ElencoSuperfici.empty()) return;
        const int sv = SuperficieRiga(vecchia), sn = SuperficieRiga(nuova);
        if (sn < 0) return;
        // RigaSelezionata counts from 0, the grid's rows from 1.
        RigaSelezionata = nuova - 1;
        // The row chosen is the current surface, whatever the results
        // window shows: it and the slices window follow.
        ScegliSuperficieCorrente(sn, sv);
    };

    PanelFiltri = new QWidget(this);
    PanelFiltri->setObjectName(QStringLiteral("PanelFiltri"));
    RadioGroup1 = new TRadioG(PanelFiltri);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setTitle(T("Filtro forma superficie", " Filter shape surface "));
    RadioGroup1->ImpostaVoci({T("Nessuno", "None"), T("Circolare", "Circular"), T("A spirale", "Logarithmic spiral"),
                              T("Generica", "Generic"), T("da Tension Crack", "Tension crack")});
    RadioGroup1->SetVar(&formaScelta_, 0);
    RadioGroup2 = new TRadioG(PanelFiltri);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    RadioGroup2->setTitle(T("Filtro sisma", " Filter earthquake "));
    RadioGroup2->ImpostaVoci({T("Nessuno   ", "None"), T("Presente   ", "Present"), T("Assente   ", "Absent")});
    RadioGroup2->SetVar(&sismaScelta_, 0);
    RadioGroup1->OnClick = [this] {
        // The last two choices share form 1 and differ only in the crack flag: "Generica" (i = 3)
        // gives form 1 with flag 0, "da Tension Crack" (i = 4) form 1 with flag 1. A form of -1
        // goes with "Nessuno". The order must follow the items given to ImpostaVoci.
        static const int forme[] = {-1, 0, 3, 1, 1};
        const int i = std::clamp(formaScelta_, 0, 4);
        FiltroForma = forme[i];
        FiltroTensionCrack = i == 4 ? 1 : 0;
        CambiaFiltro();
    };
    RadioGroup2->OnClick = [this] {
        // Same order as the items: none gives -1, present 1, absent 0.
        static const int sismi[] = {-1, 1, 0};
        FiltroSisma = sismi[std::clamp(sismaScelta_, 0, 2)];
        CambiaFiltro();
    };
    auto* pf = new QHBoxLayout(PanelFiltri);
    pf->setContentsMargins(0, 0, 0, 0);
    pf->addWidget(RadioGroup1, 3);
    pf->addWidget(RadioGroup2, 2);
    // In mode 1 the panel is hidden, so the form, earthquake and crack filters keep their initial
    // values and ModoCondizioni is what sets this list apart.
    PanelFiltri->setVisible(modo != 1);

    LabelNs = Etichetta(this, "LabelNs");
    Button3 = Pulsante(this, "Button3", T("Riordino", "Sort"));
    BtStriscie = Pulsante(this, "BtStriscie", T("Strisce >>", "Slices >>"));
    Grassetto(BtStriscie);
    Button1 = Pulsante(this, "Button1", T("&Chiudi", "Close"));
    btHelp = Pulsante(this, "btHelp", QStringLiteral("Help"));
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(BtStriscie, &QPushButton::clicked, this, [this] { BtStriscieClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { close(); });
    connect(btHelp, &QPushButton::clicked, this, [] { MostraHelp(56); });
    auto* l = new QVBoxLayout(this);
    l->addWidget(ZeGrid1, 1);
    l->addWidget(PanelFiltri);
    auto* b = new QHBoxLayout;
    b->addWidget(LabelNs);
    b->addStretch(1);
    for (QPushButton* p : {Button3, BtStriscie, Button1, btHelp}) b->addWidget(p);
    l->addLayout(b);
    AggiornaElenco(posizione);
    // Opened on no row of its own: on the current surface.
    if (posizione < 0) MostraSuperficie(SuperficieCorrente);
    ApriSottoLeBarre(this);
    // Clear of the error list, which stays in sight.
    PosizionaFuoriDaInVista(this);
}

TfrmCerchi::~TfrmCerchi() {
    // The slices window is opened from this table and goes with it.
    if (frmRisStrisce) frmRisStrisce->close();
    // ChiudiFinestreRisultati deletes in a loop until frmCerchi is null, so the pointer has to be
    // cleared here. The comparison leaves it alone if it names another table.
    if (frmCerchi == this) frmCerchi = nullptr;
}

int TfrmCerchi::SuperficieRiga(int r) const {
    if (r < 1 || r > static_cast<int>(ElencoSuperfici.size())) return -1;
    return ElencoSuperfici[static_cast<size_t>(r - 1)];
}

void TfrmCerchi::FiltraElenco() {
    FiltraElencoSuperfici(ElencoSuperfici, FiltroForma, FiltroSisma, FiltroTensionCrack, ModoCondizioni);
}

void TfrmCerchi::AggiornaElenco(int posizione) {
    // The factors shown are those of the current method, which a
    // recalculation changes: the title names it, and says when it was
    // stopped before every surface.
    const int m = OpzioniAnalisi.MetodoCorrente;
    // A method index out of range, or a method without a name, gives an empty name.
    const QString nome = m >= 0 && m < NUMERO_METODI && NomiMetodi[m] ? QString::fromUtf8(NomiMetodi[m]) : QString();
    const QString interruzione = QString::fromStdString(TestoInterruzioneMetodo(m, Lingua == 1));
    if (Lingua == 1)
        setWindowTitle(QStringLiteral("Analyzed surfaces") +
                       (interruzione.isEmpty() ? QString() : QStringLiteral("  [") + nome + interruzione + QStringLiteral("]")));
    else
        setWindowTitle(QStringLiteral("Superfici analizzate  [") + nome + interruzione + QStringLiteral("]"));
    // The list comes before the row count, because the grid's cells read it through
    // SuperficieRiga.
    FiltraElenco();
    LabelNs->setText(QStringLiteral("ns = %1").arg(ElencoSuperfici.size()));
    // posizione counts from 0: 4 selects data row 5. With -1 no row is recorded until
    // MostraSuperficie finds one, which is why callers passing -1 follow up with the current
    // surface.
    RigaSelezionata = posizione;
    ZeGrid1->SetDataRowCount(static_cast<int>(ElencoSuperfici.size()));
    if (posizione >= 0) ZeGrid1->SetCurrentDataRow(posizione + 1);
    ZeGrid1->RefreshData();
}

bool TfrmCerchi::MostraSuperficie(int superficie) {
    const auto it = std::find(ElencoSuperfici.begin(), ElencoSuperfici.end(), superficie);
    if (superficie < 0 || it == ElencoSuperfici.end()) return false;
    RigaSelezionata = static_cast<int>(it - ElencoSuperfici.begin());
    // A choice made in the grid can return here through SeguiSuperficieCorrente; when the grid is
    // already on the row, the comparison ends that round trip without another move.
    if (ZeGrid1->CurrentDataRow != RigaSelezionata + 1) ZeGrid1->SetCurrentDataRow(RigaSelezionata + 1);
    return true;
}

void TfrmCerchi::CambiaFiltro() {
    // The current surface keeps its row when the filter lists it; else it
    // is the critical one, or the first listed.
    AggiornaElenco(-1);
    // This must follow the rebuild, since the choice of the surface looks in ElencoSuperfici. It
    // also sets RigaSelezionata again, left at -1 by the line above.
    ImpostaSuperficieCorrente(SuperficieCorrente);
}

void TfrmCerchi::BtStriscieClick() {
    if (ElencoSuperfici.empty() || ZeGrid1->DataRowCount == 0) return;
    const int s = SuperficieRiga(ZeGrid1->CurrentDataRow);
    if (s < 0) return;
    // One slices window serves every surface: if it is open it is moved to this one, otherwise it
    // is created as a child of the table.
    if (frmRisStrisce) {
        frmRisStrisce->AggiornaSuperficie(s);
        return;
    }
    frmRisStrisce = new TfrmRisStrisce(this, s);
    frmRisStrisce->show();
}

void TfrmCerchi::Button3Click() {
    // ComandoRiordino itself rebuilds this list and selects the current surface again, so nothing
    // remains to be done here after either answer.
    if (ComandoRiordino(nullptr) != IDOK) return;
}
