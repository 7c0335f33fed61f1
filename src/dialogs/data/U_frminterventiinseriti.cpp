#include "U_frminterventiinseriti.h"
#include "Zeesc.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "Dati.h"
#include "Pl_messaggi.h"
#include "Pl_notifica.h"
#include "U_anteprimaintervento.h"
#include "U_listedati.h"
#include "U_frmgradoni.h"
#include "U_frmmuro.h"
#include "U_frmparatia.h"
#include "U_frmterraarmata.h"
#include "U_frmtipointervento.h"
#include "U_frmtirante.h"
#include "U_gradone.h"
#include "U_muro.h"
#include "U_paratia.h"
#include "U_pendio.h"
#include "U_progetto.h"
#include "U_terraarmata.h"
#include "U_tirante.h"
#include "Ze_angoli.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"
#include "Zegrid.h"
#include "Zeunita.h"
#include "Zelingua.h"

TfrmInterventiInseriti* frmInterventiInseriti = nullptr;

namespace {

constexpr TColor MARRONE = RGB(128, 0, 0);
constexpr TColor BIANCO = RGB(255, 255, 255);
constexpr TColor GRIGIO = RGB(220, 220, 220);

// An editor form shown modally, its global pointer set while it is up.
template <typename Form, typename Tipo>
EditorTipoIntervento Editore(Form*& globale) {
    return [&globale](int indice, cIntervento* r) {
        Form d(nullptr, indice, static_cast<Tipo*>(r));
        globale = &d;
        const int esito = d.ShowModal();
        globale = nullptr;
        return esito;
    };
}

std::array<EditorTipoIntervento, NUMERO_TIPI_INTERVENTO>& Editori() {
    static std::array<EditorTipoIntervento, NUMERO_TIPI_INTERVENTO> editori = [] {
        std::array<EditorTipoIntervento, NUMERO_TIPI_INTERVENTO> e;
        e[TIPO_MURO] = Editore<TfrmMuro, cMuro>(frmMuro);
        e[TIPO_PARATIA] = Editore<TfrmParatia, cParatia>(frmParatia);
        e[TIPO_TIRANTE] = Editore<TfrmTirante, cTirante>(frmTirante);
        e[TIPO_TERRA_ARMATA] = Editore<TfrmTerraArmata, cTerraArmata>(frmTerraArmata);
        e[TIPO_GRADONE] = Editore<TfrmGradoni, cGradone>(frmGradoni);
        return e;
    }();
    return editori;
}

// The stored record of an intervention: two are the same when these bytes are.
std::vector<uint8_t> Record(const cIntervento* r) {
    BinWriter w;
    ScriviIntervento(w, r);
    return w.Buffer();
}

int IndiceDi(const cIntervento* r) {
    for (int i = 0; Pendio.Interventi && i < Pendio.NumeroInterventi; ++i)
        if (Pendio.Interventi[i] == r) return i;
    return -1;
}

void Notifica() { NotificaFinestraPrincipale(NOTIFICA_TUTTO); }

}  // namespace

EditorTipoIntervento ImpostaEditoreIntervento(int tipo, EditorTipoIntervento editore) {
    if (tipo < 0 || tipo >= NUMERO_TIPI_INTERVENTO) return {};
    EditorTipoIntervento prima = std::move(Editori()[static_cast<size_t>(tipo)]);
    Editori()[static_cast<size_t>(tipo)] = std::move(editore);
    return prima;
}

int ApriEditoreIntervento(int indice, cIntervento* intervento) {
    if (!intervento || intervento->Tipo < 0 || intervento->Tipo >= NUMERO_TIPI_INTERVENTO) return 2;
    const EditorTipoIntervento& e = Editori()[static_cast<size_t>(intervento->Tipo)];
    if (!e) {
        FunzioneNonDisponibile(NomeTipoIntervento(intervento->Tipo), NomeTipoIntervento(intervento->Tipo));
        return 2;
    }
    return e(indice, intervento);
}

int InserisciIntervento(PuntoR posizione, int testPendenza) {
    int tipo = 0;
    {
        TfrmTipoIntervento d(nullptr, &tipo);
        frmTipoIntervento = &d;
        const int esito = d.ShowModal();
        frmTipoIntervento = nullptr;
        if (esito != 1) return 0;
    }
    posizione.y = Pendio.QuotaProfiloIntervento(posizione);
    if (tipo != TIPO_TERRA_ARMATA) {
        cIntervento* r = CreaIntervento(tipo, posizione);
        if (!r) return 0;
        if (tipo == TIPO_MURO) r->AltezzaScavo = static_cast<cMuro*>(r)->AltezzaParamento;
        if (ApriEditoreIntervento(-1, r) != 1) {
            delete r;
            return 0;
        }
        Pendio.AggiungiIntervento(0, r);
        return 1;
    }
    // Reinforced earth stands on the profile side that carries the point:
    // the side ending at a vertex clicked on, else the nearest side.
    if (Pendio.NumeroSuperfici < 1 || !Pendio.Superfici) return 0;
    const cPolilinea& profilo = Pendio.Superfici[0].Polilinea;
    const int v = profilo.TrovaVertice(posizione);
    int lato = v >= 0 ? v - 1 : Pendio.LatoVicino(posizione, 0);
    // The first vertex has no side to its left: the first side carries it.
    if (lato < 0 && profilo.NumeroVertici() >= 2) lato = 0;
    if (lato < 0 || lato + 1 >= profilo.NumeroVertici()) return 0;
    const PuntoR sinistra = profilo.Vertice(lato);
    posizione = profilo.Vertice(lato + 1);
    const double inclinazione = posizione.x == sinistra.x
                                    ? 90.0
                                    : std::atan2(posizione.y - sinistra.y, posizione.x - sinistra.x) * RADIANTI_GRADI;
    if (testPendenza && inclinazione < 20.0) {
        MostraMessaggioPiattaforma(
            Testo("Pendenza profilo del tratto contenente la terra armata non ammissibile (alpha<20°).\nImpossibile "
                  "inserire la terra armata",
                  "Slope of the profile side holding the reinforced earth not allowed (alpha<20°).\nThe reinforced "
                  "earth cannot be inserted"),
            "", MB_OK | MB_ICONERROR);
        return 0;
    }
    auto* t = new cTerraArmata(posizione);
    t->AltezzaBlocco = posizione.y - sinistra.y;
    if (ApriEditoreIntervento(-1, t) != 1) {
        delete t;
        return 0;
    }
    t->VerificaSagoma(Pendio.PoligonoPendio());
    Pendio.AggiungiIntervento(0, t);
    return 1;
}

int ModificaIntervento(int indice) {
    if (!Pendio.Interventi || indice < 0 || indice >= Pendio.NumeroInterventi) return 0;
    cIntervento* originale = Pendio.Interventi[indice];
    if (originale->Tipo < 0 || originale->Tipo >= NUMERO_TIPI_INTERVENTO) return 0;
    // The editor works on a copy: the model is untouched until it is
    // accepted, and a cancel leaves the intervention exactly as it was.
    cIntervento* copia = CopiaIntervento(originale);
    if (!copia) return 0;
    const int esito = ApriEditoreIntervento(indice, copia);
    // The editor may have let the model change under it: find the original again.
    indice = IndiceDi(originale);
    if (esito != 1 || indice < 0 || Record(copia) == Record(originale)) {
        delete copia;
        return 0;
    }
    // A moved intervention goes back to its place in abscissa order.
    Pendio.EliminaIntervento(indice);
    Pendio.AggiungiIntervento(0, copia);
    return 1;
}

// ---- the list window ----

TfrmInterventiInseriti::TfrmInterventiInseriti(QWidget* genitore)
    : QWidget(genitore, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TfrmInterventiInseriti"));
    setAttribute(Qt::WA_DeleteOnClose);
    ChiudiConEsc(this);
    setWindowTitle(T("Interventi inseriti", "Inserted retaining structures"));

    ZeGrid1 = new ZeGrid(this);
    ZeGrid1->setObjectName(QStringLiteral("ZeGrid1"));
    ZeGrid1->SetReadOnly(true);
    ZeGrid1->SetDefaultRowHeight(18);
    ZeGrid1->SetWidthCol0(20);
    struct Colonna {
        const char* it;
        const char* en;
        int tipo;
        TipoUnita unita;
        int decimali;
        int allineamento;
        int larghezza;
    };
    static const Colonna colonne[4] = {{"N°", "No.", GD_INT, UDIM, 0, taCentro, 37},
                                       {"Descrizione", "Description", GD_STRINGA, UDIM, 0, taSinistra, 242},
                                       {"X ", "X ", GD_DOUBLE, LUNG1, 2, taDestra, 57},
                                       {"Y ", "Y ", GD_DOUBLE, LUNG1, 2, taDestra, 62}};
    for (int c = 1; c <= 4; ++c) {
        const Colonna& k = colonne[c - 1];
        const std::string titolo = Lingua == 1 ? k.en : k.it;
        ZeGrid1->SetVarCol(c, titolo, ctTesto, k.unita, false, k.larghezza, clBlack, clWhite);
        ZeGrid1->SetVarCol(c, k.tipo, k.unita, k.decimali, 0);
        ZeGrid1->SetColHeader(c, titolo, taCentro);
        ZeGrid1->SetColTextAlign(c, k.allineamento);
        ZeGrid1->SetWidthCol(c, k.larghezza);
    }
    ZeGrid1->SetFont("Arial", 9, 8, MARRONE, clBlack);
    ZeGrid1->DrawHeaders();
    ZeGrid1->OnCellLoaded = [](ZeGrid* g, int c, int r, QVariant& v) {
        // A row beyond the model (changed elsewhere while the list is open) is never read.
        if (r < 1 || r > Pendio.NumeroInterventi || !Pendio.Interventi) return;
        const cIntervento* k = Pendio.Interventi[r - 1];
        const TColor* colore = k->Attivo ? &BIANCO : &GRIGIO;
        QVariant valore;
        switch (c) {
            case 1: valore = r; break;
            case 2: valore = QString::fromUtf8(k->Nome); break;
            case 3: valore = k->Posizione.x; break;
            case 4: valore = k->Posizione.y; break;
            default: return;
        }
        g->SetDataCol(c, valore, v, colore);
    };
    // The grid tells a new row before it moves its current row there: the
    // panel describes the row it is going to.
    ZeGrid1->OnRowChanged = [this](ZeGrid*, int, int nuova) {
        const int i = nuova - 1;
        corrente_ = Pendio.Interventi && i >= 0 && i < Pendio.NumeroInterventi ? Pendio.Interventi[i] : nullptr;
        Descrivi(corrente_ ? i : -1);
    };
    ZeGrid1->viewport()->installEventFilter(this);
    ZeGrid1->setMinimumSize(430, 200);

    const PulsantiGriglia pg = CreaPulsantiGriglia(
        this, [this] { btaddClick(); }, [this] { btdelClick(); }, [this] { btModClick(); });
    btadd = pg.Aggiungi;
    btMod = pg.Modifica;
    btdel = pg.Elimina;
    sbCopy = new QPushButton(T("Duplica intervento >>", "Duplicate retaining structure"), this);
    sbCopy->setStyleSheet(QStringLiteral("QPushButton { color: rgb(128, 0, 0); font-weight: bold; }"));
    btHelp = new QPushButton(QStringLiteral("Help"), this);
    connect(sbCopy, &QPushButton::clicked, this, &TfrmInterventiInseriti::sbCopyClick);
    connect(btHelp, &QPushButton::clicked, this, [] { MostraHelp(27); });

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setStyleSheet(QStringLiteral("QGroupBox { background-color: rgb(230, 255, 230); }"));
    auto* gp = new QGridLayout(GroupBox1);
    for (int i = 0; i < 7; ++i) {
        Didascalie[i] = new QLabel(GroupBox1);
        Didascalie[i]->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
        Valori[i] = new QLabel(GroupBox1);
        gp->addWidget(Didascalie[i], i, 0);
        gp->addWidget(Valori[i], i, 1);
    }
    gp->setColumnStretch(1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(T("Attiva/Disattiva intervento corrente", "Activate/deactivate current retaining structure"), this,
                          &TfrmInterventiInseriti::AttivaDisattivainterventocorrente1Click);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(T("Attiva tutti gli interventi", "Activate all retaining structures"), this,
                          &TfrmInterventiInseriti::Attivatuttigliinterventi1Click);
    PopupMenu1->addAction(T("Disattiva tutti gli interventi", "Deactivate all retaining structures"), this,
                          &TfrmInterventiInseriti::Disattivatuttigliinterventi1Click);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });
    ZeGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ZeGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(ZeGrid1->mapToGlobal(p)); });

    QHBoxLayout* pulsanti = pg.Riga;
    pulsanti->addWidget(sbCopy);
    pulsanti->addWidget(btHelp);
    auto* l = new QVBoxLayout(this);
    l->addWidget(ZeGrid1, 1);
    l->addLayout(pulsanti);
    l->addWidget(GroupBox1);

    Aggiorna();
    // The description of the current intervention in the new units (the
    // grid follows by itself).
    AlCambioUnita(this, [this] { AggiornaInterventoCorrente(); });
    resize(560, 520);
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

TfrmInterventiInseriti::~TfrmInterventiInseriti() {
    if (frmInterventiInseriti == this) frmInterventiInseriti = nullptr;
}

void TfrmInterventiInseriti::closeEvent(QCloseEvent* e) {
    if (frmInterventiInseriti == this) frmInterventiInseriti = nullptr;
    QWidget::closeEvent(e);
}

bool TfrmInterventiInseriti::eventFilter(QObject* o, QEvent* e) {
    if (o == ZeGrid1->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        btModClick();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void TfrmInterventiInseriti::showEvent(QShowEvent* e) {
    // Whatever changed the model while the list was hidden shows now.
    Aggiorna();
    QWidget::showEvent(e);
}

void TfrmInterventiInseriti::Aggiorna() {
    const int n = Pendio.Interventi ? Pendio.NumeroInterventi : 0;
    const cIntervento* nuovo = nullptr;
    int nuovi = 0;
    for (int i = 0; i < n; ++i)
        if (std::find(noti_.begin(), noti_.end(), Pendio.Interventi[i]) == noti_.end()) {
            nuovo = Pendio.Interventi[i];
            ++nuovi;
        }
    int indice = -1;
    if (nuovi == 1)
        indice = IndiceDi(nuovo);
    else if (corrente_)
        indice = IndiceDi(corrente_);
    if (indice < 0) indice = std::clamp(ZeGrid1->CurrentDataRow - 1, 0, std::max(0, n - 1));
    noti_.assign(Pendio.Interventi, Pendio.Interventi + n);
    ZeGrid1->SetDataRowCount(n);
    if (n > 0) ZeGrid1->SetCurrentDataRow(indice + 1);
    ZeGrid1->RefreshData();
    corrente_ = n > 0 ? Pendio.Interventi[indice] : nullptr;
    Descrivi(n > 0 ? indice : -1);
}

int TfrmInterventiInseriti::IndiceCorrente() const {
    const int i = ZeGrid1->CurrentDataRow - 1;
    return Pendio.Interventi && i >= 0 && i < Pendio.NumeroInterventi ? i : -1;
}

void TfrmInterventiInseriti::AggiornaInterventoCorrente() { Descrivi(IndiceCorrente()); }

void TfrmInterventiInseriti::Descrivi(int i) {
    for (int k = 0; k < 7; ++k) {
        Didascalie[k]->clear();
        Valori[k]->clear();
    }
    if (!Pendio.Interventi || i < 0 || i >= Pendio.NumeroInterventi) {
        GroupBox1->setTitle(T(" Intervento corrente ", " Current retaining structure "));
        return;
    }
    const cIntervento* r = Pendio.Interventi[i];
    GroupBox1->setTitle(T("Intervento corrente n° ", "Retaining structure No. ") + QString::number(i + 1) +
                        QStringLiteral(" "));
    int riga = 0;
    auto riga_ = [this, &riga](const char* it, const char* en, const std::string& valore) {
        if (riga >= 7) return;
        Didascalie[riga]->setText(T(it, en));
        Valori[riga]->setText(QString::fromUtf8(valore.c_str()));
        ++riga;
    };
    auto misura = [](double v, TipoUnita k) { return "= " + TestoValoreUnita(v, k, 2) + " " + NomeUnita(k); };
    auto intero = [](int n) { return "= " + std::to_string(n); };
    auto angolo = [](double v) {
        char t[64];
        std::snprintf(t, sizeof t, "= %.2f °", v);
        return std::string(t);
    };
    switch (r->Tipo) {
        case TIPO_MURO: {
            auto m = static_cast<const cMuro*>(r);
            riga_("Altezza totale", "Height", misura(m->AltezzaParamento + m->SpessoreFondazione, LUNG1));
            riga_("Spessore paramento", "Stem thickness", misura(m->SpessoreTesta, LUNG1));
            riga_("Spessore fondazione", "Foundation thickness", misura(m->SpessoreFondazione, LUNG1));
            riga_("Lunghezza fondazione", "Foundation length", misura(m->LunghezzaFondazione, LUNG1));
            riga_("N° file pali", "No. piles row", intero(m->NumeroPali));
            riga_("N° file tiranti", "No. anchor row", intero(m->NumeroTiranti));
            break;
        }
        case TIPO_PARATIA: {
            auto p = static_cast<const cParatia*>(r);
            riga_("Tipo", "Type",
                  p->TipoPali == 0 ? Testo(": Paratia di pali", ": Piles") : Testo(": Paratia di micropali", ": Micropiles"));
            riga_("Altezza", "Height", misura(p->Lunghezza, LUNG1));
            riga_("Diametro pali", "Piles diameter", misura(p->DiametroPali, LUNG1));
            riga_("Interasse pali", "Piles wheelbase", misura(p->InterassePali, LUNG1));
            if (p->TipoPali != 0) {
                riga_("Diametro tubolare", "Tubular diameter", misura(p->DiametroTubolare, LUNG3));
                riga_("Spessore tubolare", "Tubular thickness", misura(p->SpessoreTubolare, LUNG3));
            }
            riga_("N° file tiranti", "No. anchor row", intero(p->NumeroTiranti));
            break;
        }
        case TIPO_TIRANTE: {
            auto t = static_cast<const cTirante*>(r);
            riga_("Lunghezza totale", "Total length", misura(t->Lunghezza, LUNG1));
            riga_("Lunghezza fondazione", "Foundation length", misura(t->LunghezzaFondazione, LUNG1));
            riga_("Inclinazione", "Inclination", angolo(t->Inclinazione));
            riga_("Diametro perforazione", "Drilling diameter", misura(t->Diametro, LUNG2));
            riga_("Interasse", "Wheelbase", misura(t->Interasse, LUNG1));
            if (t->TipoTirante == 0)
                riga_("Tiro applicato", "Tension ", "= " + TestoValoreUnita(t->Tiro, FORZA_ELEMENTO, 0) + " " + NomeUnita(FORZA_ELEMENTO));
            else
                riga_("Resitenze trazione / taglio", "Strength tensile / shear",
                      "= " + TestoValoreUnita(t->Tiro, FORZA_ELEMENTO, 0) + " ; " +
                          TestoValoreUnita(t->ResistenzaUtente, FORZA_ELEMENTO, 0) + "  " + NomeUnita(FORZA_ELEMENTO));
            riga_("Tipo", "Type", Lingua == 1 ? (t->TipoTirante == 0 ? "Active" : "Passive")
                                              : (t->TipoTirante == 0 ? "Attivo" : "Passivo"));
            break;
        }
        case TIPO_GRADONE: {
            auto g = static_cast<const cGradone*>(r);
            static const char* const it[3] = {": monte", ": centrale", ": valle"};
            static const char* const en[3] = {"Upstream", "Middle", "Downstream"};
            const int a = g->Allineamento >= 0 && g->Allineamento < 3 ? g->Allineamento : 0;
            riga_("Numero gradoni", "Numbers", intero(g->NumeroGradoni));
            riga_("Base gradone", "Base", misura(g->BaseGradone, LUNG1));
            riga_("Altezza gradone", "Height", misura(g->AltezzaGradone, LUNG1));
            riga_("Altezza totale", "Total height", misura(g->AltezzaTotale, LUNG1));
            riga_("Lunghezza fondazione", "Foundation length", misura(g->LunghezzaFondazione, LUNG1));
            riga_("Allineamento", "Alignment", Lingua == 1 ? en[a] : it[a]);
            break;
        }
        case TIPO_TERRA_ARMATA: {
            auto t = static_cast<const cTerraArmata*>(r);
            riga_("Altezza", "Height", misura(t->AltezzaBlocco, LUNG1));
            riga_("Interasse verticale", "Vertical wheelbase", misura(t->InterasseElementi, LUNG1));
            riga_("Lunghezza elemento base", "Length element to the base", misura(t->LarghezzaBase, LUNG1));
            riga_("Lunghezza elemento in sommità", "Length element at the top", misura(t->LarghezzaSommita, LUNG1));
            break;
        }
        default: break;
    }
}

void TfrmInterventiInseriti::btaddClick() {
    const PuntoR p((Estensione.Origine.x + Estensione.Estremo.x) / 2.0, 0.0);
    if (InserisciIntervento(p, 0) != 1) return;
    Aggiorna();
    Notifica();
}

void TfrmInterventiInseriti::btModClick() {
    const int i = IndiceCorrente();
    if (i < 0 || ModificaIntervento(i) != 1) return;
    Aggiorna();
    Notifica();
}

void TfrmInterventiInseriti::btdelClick() {
    const int i = IndiceCorrente();
    if (i < 0) return;
    const cIntervento* scelto = Pendio.Interventi[i];
    const std::string domanda = std::string(Lingua == 1 ? "Delete retaining structure No. " : "Eliminare l'intervento n° ") +
                                std::to_string(i + 1) + " (" + scelto->Nome + ")?";
    if (MostraMessaggioPiattaforma(domanda, "", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    // The one chosen, wherever it stands now.
    const int j = IndiceDi(scelto);
    if (j < 0) return;
    Pendio.EliminaIntervento(j);
    ZeGrid1->SetCurrentDataRow(j + 1);
    Aggiorna();
    Notifica();
}

void TfrmInterventiInseriti::sbCopyClick() {
    const int i = IndiceCorrente();
    if (i < 0) return;
    const cIntervento* scelto = Pendio.Interventi[i];
    double x = scelto->Posizione.x + 1.0;
    double scavo = 0.0;
    {
        TfrmPosIntervento d(this, &x, &scavo);
        frmPosIntervento = &d;
        const int esito = d.ShowModal();
        frmPosIntervento = nullptr;
        if (esito != 1) return;
    }
    const int j = IndiceDi(scelto);
    if (j < 0) return;
    Pendio.DuplicaIntervento(j, x, scavo);
    Aggiorna();
    Notifica();
}

void TfrmInterventiInseriti::AttivaDisattivainterventocorrente1Click() {
    const int i = IndiceCorrente();
    if (i < 0) return;
    Pendio.Interventi[i]->ImpostaAttivo(Pendio.Interventi[i]->Attivo ? 0 : 1);
    ZeGrid1->RefreshData();
    Notifica();
}

void TfrmInterventiInseriti::Attivatuttigliinterventi1Click() {
    if (Pendio.NumeroInterventi == 0) return;
    for (int i = 0; i < Pendio.NumeroInterventi; ++i) Pendio.Interventi[i]->ImpostaAttivo(1);
    ZeGrid1->RefreshData();
    Notifica();
}

void TfrmInterventiInseriti::Disattivatuttigliinterventi1Click() {
    if (Pendio.NumeroInterventi == 0) return;
    for (int i = 0; i < Pendio.NumeroInterventi; ++i) Pendio.Interventi[i]->ImpostaAttivo(0);
    ZeGrid1->RefreshData();
    Notifica();
}

void MostraInterventiInseriti(QWidget* proprietario) {
    if (!frmInterventiInseriti) frmInterventiInseriti = new TfrmInterventiInseriti(proprietario);
    frmInterventiInseriti->show();
    frmInterventiInseriti->raise();
}
