#include "U_frmgradoni.h"

#include <QGridLayout>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Pl_avanzamento.h"
#include "U_gradone.h"
#include "U_impostazioni.h"
#include "U_limitimodello.h"
#include "U_listedati.h"
#include "U_pendio.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_utility2.h"
#include "Zecheck.h"
#include "Zecombo.h"
#include "Zeedit.h"
#include "Zegrid.h"

TfrmGradoni* frmGradoni = nullptr;

namespace {

// The lists hold n entries: the lowest ones dropped, or the lowest step
// repeated (the uniform values when a list is empty).
void AdattaListe(cGradone& g, int n) {
    n = std::max(n, 0);
    while (g.Basi.count > n) g.Basi.Elimina(g.Basi.count - 1);
    while (g.Altezze.count > n) g.Altezze.Elimina(g.Altezze.count - 1);
    while (g.Basi.count < n) g.Basi.Aggiungi(g.Basi.count > 0 ? *g.Basi.Ultimo() : g.BaseGradone);
    while (g.Altezze.count < n) g.Altezze.Aggiungi(g.Altezze.count > 0 ? *g.Altezze.Ultimo() : g.AltezzaGradone);
}

}  // namespace

TfrmGradoni::TfrmGradoni(QWidget* proprietario, int indice, cGradone* gradone)
    : EditorIntervento(proprietario, indice, gradone), indice_(indice), g_(gradone) {
    setObjectName(QStringLiteral("frmGradoni"));
    setWindowTitle(QString::fromUtf8(Testo("Gradoni", "Gabion retaining wall")));
    cGradone& g = *g_;
    posizione_ = posizioneIniziale_ = g.Posizione;
    Differenzia = g.GradoniUniformi() ? 0 : 1;
    g.AltezzaScavo = g.NumeroGradoni * g.AltezzaGradone;

    auto* l = new QHBoxLayout(this);
    auto* sinistra = new QVBoxLayout;
    auto* griglia = new QGridLayout;
    int r = 0;
    EditNome = new TZeEdit(this);
    EditNome->setObjectName(QStringLiteral("EditNome"));
    EditNome->Vtype = TCHARP;
    EditNome->setMaxLength(63);
    EditNome->SetDimensioneBuffer(static_cast<int>(sizeof g.Nome));
    EditNome->SetVar(g.Nome, nullptr, nullptr, 0);
    EditNome->setMinimumWidth(160);
    RigaEdit(griglia, r++, this, Testo("Descrizione intervento", "Description"), EditNome);
    ZeEditNumero = EditNumerico(this, &g.NumeroGradoni, CAMPO_GRADONI_NUMERO, 90, TINT);
    RigaEdit(griglia, r++, this, Testo("Numero gradoni", "Numbers"), ZeEditNumero);
    ZeEditBase = EditNumerico(this, &g.BaseGradone, CAMPO_GRADONI_BASE, 90);
    RigaEdit(griglia, r++, this, Testo("Base gradone", "Base"), ZeEditBase);
    ZeEditAltezza = EditNumerico(this, &g.AltezzaGradone, CAMPO_GRADONI_ALTEZZA, 90);
    RigaEdit(griglia, r++, this, Testo("Altezza gradone", "Height"), ZeEditAltezza);
    auto* diff = new QHBoxLayout;
    ZeCheck2 = new TZeCheck(this);
    ZeCheck2->setObjectName(QStringLiteral("ZeCheck2"));
    ZeCheck2->setText(QString::fromUtf8(Testo("Differenzia geometria", "Differentiate geometry")));
    ZeCheck2->SetVar(&Differenzia, 0);
    ZeCheck2->OnClick = [this] { ZeCheck2Click(); };
    Button3 = new QPushButton(QStringLiteral("..."), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setFixedWidth(30);
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    diff->addWidget(ZeCheck2);
    diff->addWidget(Button3);
    griglia->addLayout(diff, r++, 0, 1, 2);
    ZeCombo3 = new TZeCombo(this);
    ZeCombo3->setObjectName(QStringLiteral("ZeCombo3"));
    ZeCombo3->addItems({QString::fromUtf8(Testo("Monte", "Upstream")), QString::fromUtf8(Testo("Centrale", "Middle")),
                        QString::fromUtf8(Testo("Valle", "Downstream"))});
    ZeCombo3->SetVar(&g.Allineamento, 0);
    ZeCombo3->OnChange = [this] { AggiornaSagoma(); };
    RigaEdit(griglia, r++, this, Testo("Allineamento", "Alignment"), ZeCombo3);
    EditFondazioneValle = EditNumerico(this, &g.FondazioneValle, CAMPO_GRADONI_FONDAZIONE_VALLE, 90);
    RigaEdit(griglia, r++, this, Testo("Lung.fondaz. valle", "Length downstream foundation"), EditFondazioneValle);
    EditFondazioneMonte = EditNumerico(this, &g.FondazioneMonte, CAMPO_GRADONI_FONDAZIONE_MONTE, 90);
    RigaEdit(griglia, r++, this, Testo("Lung.fondaz. monte", "Length upstream foundation"), EditFondazioneMonte);
    EditSpessore = EditNumerico(this, &g.SpessoreFondazione, CAMPO_GRADONI_SPESSORE_FONDAZIONE, 90);
    RigaEdit(griglia, r++, this, Testo("Spessore fondazione", "Thickness foundation"), EditSpessore);
    EditInclinazione = EditNumerico(this, &g.Inclinazione, CAMPO_GRADONI_INCLINAZIONE, 90);
    RigaEdit(griglia, r++, this, Testo("Inclinazione [°]", "Inclination"), EditInclinazione);
    EditPeso = EditNumerico(this, &g.PesoVolume, CAMPO_GRADONI_PESO_VOLUME, 90);
    RigaEdit(griglia, r++, this, Testo("Peso di volume", "Volume weight"), EditPeso);
    EditResistenza = EditNumerico(this, &g.ResistenzaUtente, CAMPO_GRADONI_RESISTENZA, 90);
    EditResistenza->setToolTip(QString::fromStdString(Testo("Valore ", "Value ") + TestoLarghezzaUnitaria(Lingua == 1 ? 1 : 0)));
    RigaEdit(griglia, r++, this, Testo("Resistenza", "Strength"), EditResistenza);
    EditPosizione = EditNumerico(this, &posizione_.x, CAMPO_COORDINATA, 90);
    EditPosizione->setObjectName(QStringLiteral("EditPosizione"));
    RigaEdit(griglia, r++, this, Testo("Posizione X", "Position X"), EditPosizione);
    EditScavo = EditNumerico(this, &g.AltezzaScavo, LUNG1, -1e30, 1e30, 2, 90);
    EditScavo->setObjectName(QStringLiteral("EditScavo"));
    EditScavo->setReadOnly(true);
    EditScavo->setFocusPolicy(Qt::NoFocus);
    {
        QPalette p = EditScavo->palette();
        p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
        EditScavo->setPalette(p);
    }
    RigaEdit(griglia, r++, this, Testo("Altezza scavo", "Height excavation"), EditScavo);
    EditSicurezza = EditNumerico(this, &g.GradoSicurezza, CAMPO_INTERVENTO_GRADO_SICUREZZA, 90);
    RigaEdit(griglia, r++, this, Testo("Grado di sicurezza desiderato", "Desired security level"), EditSicurezza);
    CheckAttivo = new TZeCheck(this);
    CheckAttivo->setText(QString::fromUtf8(Testo("Attivo", "Active")));
    CheckAttivo->SetVar(&g.Attivo, 0);
    griglia->addWidget(CheckAttivo, r++, 0, 1, 2);
    sinistra->addLayout(griglia);
    sinistra->addStretch(1);
    const PulsantiDialogo p = AggiungiPulsanti(this, sinistra, Testo("&Accetta", "Accept"), Testo("A&nnulla", "Cancel"), 35);
    btAccetta = p.Accetta;
    btAnnulla = p.Annulla;
    Button1 = p.Help;
    l->addLayout(sinistra);
    CreaAnteprima(true, true);
    PanelG = Panelgrph;
    PanelG->setObjectName(QStringLiteral("PanelG"));
    // Clicked, the preview takes the navigation keys from the fields.
    PanelG->setFocusPolicy(Qt::ClickFocus);
    // The pop-up menu of the preview opens on the dialog itself too.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& q) { PopupMenu1->popup(mapToGlobal(q)); });
    l->addWidget(PanelG, 1);

    // Leaving a field makes the lists and the outline follow.
    auto uscita = [this](TZeEdit* e, void (TfrmGradoni::*f)()) {
        connect(e, &QLineEdit::editingFinished, this, [this, f] { (this->*f)(); });
    };
    for (TZeEdit* e : {ZeEditNumero, EditFondazioneValle, EditFondazioneMonte, EditSpessore, EditInclinazione})
        uscita(e, &TfrmGradoni::ZeEdit39Exit);
    uscita(ZeEditBase, &TfrmGradoni::ZeEdit40Exit);
    uscita(ZeEditAltezza, &TfrmGradoni::ZeEdit41Exit);
    Abilita();
    AggiornaSagoma();
}

void TfrmGradoni::Abilita() {
    ZeEditBase->setEnabled(Differenzia == 0);
    ZeEditAltezza->setEnabled(Differenzia == 0);
    Button3->setEnabled(Differenzia != 0);
}

void TfrmGradoni::AggiornaSagoma() {
    AggiornaSagomaAnteprima();
    EditScavo->Aggiorna();
    RidisegnaAnteprima();
}

void TfrmGradoni::AggiornaSagomaAnteprima() {
    g_->CostruisciSagoma();
    g_->Altezza();
    // The excavation is as deep as the steps, without the foundation.
    g_->AltezzaScavo = g_->AltezzaTotale;
    CalcolaEstensioniAnteprima();
}

void TfrmGradoni::CalcolaEstensioniAnteprima() { EstensioniDaSagoma(0); }

TFont TfrmGradoni::FontDialogo() const {
    const QFont q = font();
    TFont f;
    f.Name = q.family().toStdString();
    f.Height = -QFontInfo(q).pixelSize();
    if (q.bold()) f.Style << fsBold;
    if (q.italic()) f.Style << fsItalic;
    return f;
}

int TfrmGradoni::MisuraMMM() const {
    const QFontMetrics m(font());
    return std::max(m.height(), m.horizontalAdvance(QStringLiteral("MMM")));
}

void TfrmGradoni::DisegnaAnteprima(Ze_Dxf& dxf, TCanvas* canvas, bool schermo) {
    const double s = Anteprima.ScalaDisegno;
    const TColor colore = g_->Colore;
    g_->Disegna(dxf, s, 0);
    g_->Colore = colore;
    const cPoligono& o = g_->Sagoma;
    const int n = o.NumeroVertici();
    if (n > 0) {
        ScegliPenna(&dxf, RGB(255, 0, 0), psSolid, 1.0, 1);
        if (canvas) canvas->SetBkMode(TRANSPARENT);
        // Below and left of the outline, through all its vertices.
        const TFont f = FontDialogo();
        const double m = MisuraMMM();
        std::vector<PuntoR> punti(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) punti[static_cast<size_t>(i)] = *o.Vertice(i) * s;
        const PuntoR mn = o.PuntoMinimo();
        DisegnaQuota(dxf, punti.data(), n, 1, std::trunc(mn.y * s - 1.2 * m), LUNG1, 2, &f, PuntoR(), 1, 1.0, 0);
        DisegnaQuota(dxf, punti.data(), n, 0, std::trunc(mn.x * s - 15.0), LUNG1, 2, &f, PuntoR(), 1, 1.0, 0);
        RipristinaPennaPennello(&dxf, 0, 1);
    }
    // The vertex numbers are for the screen only, never in the copy.
    if (schermo && Anteprima.NumeraVertici && canvas) {
        ImpostaFontCanvas(canvas, 0, &Anteprima.Font);
        g_->NumeraVertici(canvas, s);
    }
}

void TfrmGradoni::keyPressEvent(QKeyEvent* e) {
    QWidget* f = focusWidget();
    if (f && f != this && f != PanelG) {
        EditorIntervento::keyPressEvent(e);
        return;
    }
    // The steps of the pan are a tenth of the client height both ways.
    const double c = height();
    int* d = Anteprima.SpostamentoAnteprima;
    const bool tastierino = e->modifiers() & Qt::KeypadModifier;
    switch (e->key()) {
        case Qt::Key_Home: Anteprima.Ripristina(); break;
        case Qt::Key_Left: d[0] = static_cast<int>(std::trunc(d[0] - 0.1 * c)); break;
        case Qt::Key_Right: d[0] = static_cast<int>(std::trunc(d[0] + 0.1 * c)); break;
        case Qt::Key_Up: d[1] = static_cast<int>(std::trunc(d[1] - 0.1 * c)); break;
        case Qt::Key_Down: d[1] = static_cast<int>(std::trunc(d[1] + 0.1 * c)); break;
        case Qt::Key_Plus:
            if (!tastierino) return EditorIntervento::keyPressEvent(e);
            Anteprima.Zoom(-1);
            break;
        case Qt::Key_Minus:
            if (!tastierino) return EditorIntervento::keyPressEvent(e);
            Anteprima.Zoom(1);
            break;
        default: EditorIntervento::keyPressEvent(e); return;
    }
    RidisegnaAnteprima();
}

void TfrmGradoni::ZeEdit39Exit() {
    ZeEditNumero->GetValue();
    AdattaListe(*g_, g_->NumeroGradoni);
    AggiornaSagoma();
}

void TfrmGradoni::ZeEdit40Exit() {
    ZeEditBase->GetValue();
    for (int i = 0; i < g_->Basi.count; ++i) *g_->Basi.Elemento(i) = g_->BaseGradone;
    AggiornaSagoma();
}

void TfrmGradoni::ZeEdit41Exit() {
    ZeEditAltezza->GetValue();
    for (int i = 0; i < g_->Altezze.count; ++i) *g_->Altezze.Elemento(i) = g_->AltezzaGradone;
    AggiornaSagoma();
}

void TfrmGradoni::ZeCheck2Click() {
    Abilita();
    if (Differenzia != 0) return;
    const int n = g_->NumeroGradoni;
    for (int i = 0; i < std::min(n, g_->Basi.count); ++i) *g_->Basi.Elemento(i) = g_->BaseGradone;
    for (int i = 0; i < std::min(n, g_->Altezze.count); ++i) *g_->Altezze.Elemento(i) = g_->AltezzaGradone;
    AggiornaSagoma();
}

void TfrmGradoni::Button3Click() {
    const Lista<double> basi = g_->Basi;
    const Lista<double> altezze = g_->Altezze;
    int esito;
    {
        TfrmElencoGradoni d(this, g_);
        esito = d.ShowModal();
    }
    if (esito != 1) {
        g_->Basi.Assegna(basi);
        g_->Altezze.Assegna(altezze);
        return;
    }
    AggiornaSagoma();
}

bool TfrmGradoni::ChiusuraConsentita(int risultato) {
    if (risultato == 2) return true;
    const int numero = g_->NumeroGradoni;
    const double base = g_->BaseGradone;
    const double altezza = g_->AltezzaGradone;
    AcquisisciDigitati({EditNome, ZeEditNumero, ZeEditBase, ZeEditAltezza, EditFondazioneValle, EditFondazioneMonte,
                        EditSpessore, EditInclinazione, EditPeso, EditResistenza, EditPosizione, EditSicurezza});
    if (g_->NumeroGradoni != numero) AdattaListe(*g_, g_->NumeroGradoni);
    if (g_->BaseGradone != base)
        for (int i = 0; i < g_->Basi.count; ++i) *g_->Basi.Elemento(i) = g_->BaseGradone;
    if (g_->AltezzaGradone != altezza)
        for (int i = 0; i < g_->Altezze.count; ++i) *g_->Altezze.Elemento(i) = g_->AltezzaGradone;
    g_->Altezza();
    g_->AltezzaScavo = g_->AltezzaTotale;
    if (posizione_.x != posizioneIniziale_.x) {
        posizione_.y = Pendio.QuotaProfiloIntervento(posizione_);
        g_->AssegnaPosizione(posizione_);
    }
    g_->CostruisciSagoma();
    const bool libera = indice_ < 0 ? Pendio.PosizioneInterventoLibera(g_->Posizione, -1) != 0
                                    : Pendio.PosizioneInterventoLibera(g_->Posizione, indice_) != 0;
    if (!libera) {
        MostraMessaggio(Testo("Attenzione: posizione intervento coincidente con intervento già presente!",
                              "Attention: retaining structures with overlapping positions.!"),
                        std::string());
        return false;
    }
    return true;
}

TfrmElencoGradoni::TfrmElencoGradoni(QWidget* proprietario, cGradone* gradone)
    : DialogoModale(proprietario), g_(gradone) {
    setObjectName(QStringLiteral("frmElencoGradoni"));
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromUtf8(Testo("Elenco Gradoni", "Gabions list")));
    auto* l = new QVBoxLayout(this);
    ZeGrid1 = NuovaGrigliaElenco(this, false);
    ColonnaElenco(ZeGrid1, 1, Testo("N°", "No."), GD_INT, UDIM, 0, taCentro, 37);
    ColonnaElenco(ZeGrid1, 2, "B ", GD_DOUBLE, LUNG1, 2, taDestra, 101);
    ColonnaElenco(ZeGrid1, 3, "H ", GD_DOUBLE, LUNG1, 2, taDestra, 84);
    ZeGrid1->SetColEnabled(1, false);
    // Each bench as the fields of the benches alike take it.
    ColonnaLimitata(ZeGrid1, 2, GD_DOUBLE, CAMPO_GRADONI_BASE);
    ColonnaLimitata(ZeGrid1, 3, GD_DOUBLE, CAMPO_GRADONI_ALTEZZA);
    ZeGrid1->OnCellLoaded = [this](ZeGrid* g, int c, int r, QVariant& v) {
        const int i = r - 1;
        if (i < 0 || i >= g_->Basi.count) return;
        switch (c) {
            case 1: g->SetDataCol(c, r, v, nullptr); break;
            case 2: g->SetDataCol(c, *g_->Basi.Elemento(i), v, nullptr); break;
            case 3:
                if (i < g_->Altezze.count) g->SetDataCol(c, *g_->Altezze.Elemento(i), v, nullptr);
                break;
            default: break;
        }
    };
    ZeGrid1->OnEndCellEdit = [this](ZeGrid* g, int c, int r, const QString&) {
        const int i = r - 1;
        if (c == 2 && i >= 0 && i < g_->Basi.count) g->GetDataCol(c, g_->Basi.Elemento(i));
        if (c == 3 && i >= 0 && i < g_->Altezze.count) g->GetDataCol(c, g_->Altezze.Elemento(i));
    };
    ZeGrid1->SetDataRowCount(g_->Basi.count);
    AdattaLarghezzaGriglia(ZeGrid1, 8);
    l->addWidget(ZeGrid1, 1);
    const PulsantiDialogo p = AggiungiPulsanti(this, l, Testo("&Accetta", "Accept"), Testo("A&nnulla", "Cancel"), 36);
    btAccetta = p.Accetta;
    btAnnulla = p.Annulla;
    btHelp = p.Help;
    resize(sizeHint().width(), 280);
}
