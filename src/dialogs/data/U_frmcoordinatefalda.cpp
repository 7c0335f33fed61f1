#include "U_frmcoordinatefalda.h"

#include <cstring>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Dati.h"
#include "Pl_messaggi.h"
#include "Pl_notifica.h"
#include "U_frmgenerafalda.h"
#include "U_impostazioni.h"
#include "U_listedati.h"
#include "U_pendio.h"
#include "U_tabellapunti.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Zegrid.h"
#include "Zelingua.h"

int ControllaPuntoFalda(int k, int i, PuntoR p) {
    const cPolilinea& l = Pendio.Falde[k];
    const int n = l.NumeroVertici();
    if (i < 0 || i >= n) return 0;
    if (i > 0 && (p.x <= l.Vertice(i - 1).x)) return 0;
    if (i < n - 1 && (p.x >= l.Vertice(i + 1).x)) return 0;
    const bool sopraFondo = p.y > Estensione.Origine.y;
    if (i == 0 && p.x > Estensione.Origine.x && sopraFondo) return 0;
    if (n > 1 && i == n - 1 && p.x < Estensione.Estremo.x && sopraFondo) return 0;
    return 1;
}

TfrmCoordinateFalda::TfrmCoordinateFalda(QWidget* genitore, int linea)
    : DialogoModale(genitore), TipoFalda(linea == 2 ? 2 : 1) {
    setObjectName(QStringLiteral("TfrmCoordinateFalda"));
    setWindowTitle(T("Falda", "Groundwater"));
    auto* l = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    const char* const pagine[2][2] = {{"Linea freatica", "Phreatic line"}, {"Linea piezometrica", "Piezometric line"}};
    for (int p = 0; p < 2; ++p) {
        auto* pagina = new QWidget;
        auto* lp = new QVBoxLayout(pagina);
        auto* gruppo = new QGroupBox(T("Coordinate punti falda", "Points coordinate"), pagina);
        auto* lg = new QVBoxLayout(gruppo);
        Griglia[p] = new ZeGrid(gruppo);
        Griglia[p]->setObjectName(QStringLiteral("ZeGrid%1").arg(p + 1));
        Griglia[p]->setMinimumSize(300, 260);
        lg->addWidget(Griglia[p]);
        std::vector<QPushButton*> b;
        QHBoxLayout* riga = RigaPulsantiGriglia(gruppo,
                                                {{nullptr, "Aggiungi", "Add", [this] { btAggiungifClick(); }},
                                                 {nullptr, "Inserisci", "Insert", [this] { btInseriscifClick(); }},
                                                 {nullptr, "Cancella", "Delete", [this] { btCancellafClick(); }},
                                                 {nullptr, "G", "G", [this] { btGeneraClick(); }}},
                                                b);
        const char* const nomi[] = {"btAggiungif", "btInseriscif", "btCancellaf", "btGenera"};
        for (size_t i = 0; i < b.size(); ++i) b[i]->setObjectName(QString::fromLatin1(nomi[i]) + QString::number(p + 1));
        btAggiungif[p] = b[0];
        btInseriscif[p] = b[1];
        btCancellaf[p] = b[2];
        btGenera[p] = b[3];
        btGenera[p]->setToolTip(T("Genera falda", "Generate water table"));
        btGenera[p]->setMaximumWidth(30);
        lg->addLayout(riga);
        lp->addWidget(gruppo);
        PageControl1->addTab(pagina, T(pagine[p][0], pagine[p][1]));
    }
    ImpostaGriglie();
    // Only the page of the line being edited.
    PageControl1->setCurrentIndex(TipoFalda - 1);
    PageControl1->setTabVisible(2 - TipoFalda, false);
    l->addWidget(PageControl1);
    const PulsantiConferma p = CreaPulsantiConferma(this, "btAccetta", "btAnnulla", "btHelp", TipoFalda == 1 ? 30 : 31);
    btAccetta = p.Accetta;
    btAnnulla = p.Annulla;
    btHelp = p.Help;
    l->addLayout(p.Riga);
    AggiornaPagina(false);
    setFixedSize(sizeHint());
}

cPolilinea& TfrmCoordinateFalda::Linea() const { return Pendio.Falde[TipoFalda]; }

void TfrmCoordinateFalda::ImpostaGriglie() {
    for (int p = 0; p < 2; ++p) {
        ZeGrid* g = Griglia[p];
        const int linea = p + 1;
        ImpostaColonneCoordinate(g, 44, 77, 64);
        ImpostaColonnaInclinazione(g, 4, "A[°]", 64);
        g->OnCellLoaded = [linea](ZeGrid*, int c, int r, QVariant& v) {
            const cPolilinea& f = Pendio.Falde[linea];
            if (r < 1 || r > f.NumeroVertici()) return;
            switch (c) {
                case 1: v = r; break;
                case 2: v = f.Vertice(r - 1).x; break;
                case 3: v = f.Vertice(r - 1).y; break;
                default: v = TestoInclinazione(f, r - 1); break;
            }
        };
        g->OnEndCellEdit = [this, linea](ZeGrid*, int c, int r, const QString&) { CellaModificata(linea, c, r); };
    }
}

void TfrmCoordinateFalda::CellaModificata(int linea, int c, int r) {
    cPolilinea& f = Pendio.Falde[linea];
    const int i = r - 1;
    if (i < 0 || i >= f.NumeroVertici() || (c != 2 && c != 3)) return;
    double v = 0.0;
    if (!Griglia[linea - 1]->GetDataCol(c, &v)) return;
    PuntoR p = f.Vertice(i);
    (c == 2 ? p.x : p.y) = v;
    if (linea == FALDA_FREATICA) {
        // The water table takes the value at once; the closing check
        // refuses a line that does not run left to right.
        f.Vertice(i) = p;
    } else {
        if (p.Coincide(f.Vertice(i)) || !ControllaPuntoFalda(linea, i, p)) {
            Griglia[linea - 1]->RefreshData();
            return;
        }
        f.Vertice(i) = p;
    }
    AggiornaPagina(true);
}

void TfrmCoordinateFalda::AggiornaPagina(bool notifica) {
    TipoFalda = PageControl1->currentIndex() == 1 ? 2 : 1;
    ZeGrid* g = GrigliaAttiva();
    const int n = Linea().NumeroVertici();
    g->SetDataRowCount(n);
    g->RefreshData();
    btInseriscif[TipoFalda - 1]->setEnabled(n > 0);
    btCancellaf[TipoFalda - 1]->setEnabled(n > 0);
    if (notifica) NotificaFinestraPrincipale(NOTIFICA_GRAFICA);
}

void TfrmCoordinateFalda::btAggiungifClick() {
    cPolilinea& f = Linea();
    const PuntoR p = f.NumeroVertici() > 0 ? f.UltimoVertice() + PuntoR(1, 1) : PuntoR(0, 0);
    f.AggiungiControllato(p, 0);
    AggiornaPagina(true);
    GrigliaAttiva()->SetCurrentDataRow(f.NumeroVertici());
}

void TfrmCoordinateFalda::btInseriscifClick() {
    cPolilinea& f = Linea();
    const int i = GrigliaAttiva()->CurrentDataRow - 1;
    if (i <= 0 || i >= f.NumeroVertici()) return;
    f.InserisciPuntoMedio(i - 1);
    AggiornaPagina(true);
}

void TfrmCoordinateFalda::btCancellafClick() {
    cPolilinea& f = Linea();
    const int i = GrigliaAttiva()->CurrentDataRow - 1;
    if (i < 0 || i >= f.NumeroVertici()) return;
    f.EliminaVertice(i);
    AggiornaPagina(true);
}

void TfrmCoordinateFalda::btGeneraClick() {
    // A line parallel to the ground profile needs one.
    if (Pendio.NumeroSuperfici < 1 || Pendio.Superfici[0].NumeroVertici() < 2) {
        MostraMessaggioPiattaforma(Testo("Il piano campagna non è definito.", "The ground level is not defined."), "",
                                   MB_OK);
        return;
    }
    const int posizione[2] = {x() + width(), y()};
    double dy = 0.0;
    int r;
    {
        TfrmGeneraFalda d(this, posizione, TipoFalda, &dy);
        r = d.ShowModal();
    }
    if (r != IDOK) return;
    cPolilinea nuova(Pendio.Superfici[0].Polilinea);
    if (dy != 0.0) nuova += PuntoR(0, dy);
    Linea() = nuova;
    AggiornaPagina(true);
}

bool TfrmCoordinateFalda::ChiusuraConsentita(int risultato) {
    if (risultato == IDCANCEL) return true;
    cPolilinea& f = Linea();
    f.EliminaVerticiDoppi();
    AggiornaPagina(false);
    if (!f.Monotona(0, 0)) {
        MostraMessaggioPiattaforma(Testo("Falda definita non correttamente: le ascisse devono essere crescenti.",
                                         "Water line incorrectly defined: the abscissas must be increasing."),
                                   "", MB_OK);
        return false;
    }
    return true;
}

int ComandoFalda(QWidget* principale, int linea) {
    const cPolilinea copia(Pendio.Falde[linea]);
    int r;
    {
        TfrmCoordinateFalda d(principale, linea);
        r = d.ShowModal();
    }
    cPolilinea& f = Pendio.Falde[linea];
    if (r == IDCANCEL) {
        f = copia;
        return r;
    }
    f.EliminaVerticiDoppi();
    const bool uguale = f.NumeroVertici() == copia.NumeroVertici() &&
                        (f.NumeroVertici() == 0 ||
                         std::memcmp(f.Vertici(), copia.Vertici(), sizeof(PuntoR) * f.NumeroVertici()) == 0);
    if (!uguale) NotificaFinestraPrincipale(NOTIFICA_TUTTO);
    return r;
}
