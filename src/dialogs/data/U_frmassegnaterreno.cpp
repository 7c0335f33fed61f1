#include "U_frmassegnaterreno.h"
#include "Zelingua.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <string>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_notifica.h"
#include "U_listedati.h"
#include "U_pendio.h"
#include "U_strato.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_types.h"
#include "Zeedit.h"
#include "Zenumero.h"

namespace {

// A value as the window's fields write numbers (the locale's decimal sign).
QString Valore(double v, TipoUnita k, int decimali, bool conUnita) {
    QString s = TestoValoreFinestra(v, k, decimali);
    if (conUnita) s += QStringLiteral(" ") + QString::fromStdString(NomeUnita(k));
    return s;
}

int NumeroSoli() { return Terreni ? ContatoriLavoro.NumeroTerreni : 0; }

}  // namespace

TfrmAssegnaTerreno::TfrmAssegnaTerreno(QWidget* proprietario, double nascondiAnnulla, int strato)
    : DialogoModale(proprietario), strato_(strato) {
    setObjectName(QStringLiteral("frmAssegnaTerreno"));
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromUtf8(Testo("Assegna caratteristiche strato nr.", "Assign soil layer nr.")) +
                   QString::number(strato + 1));
    const cStrato* s = strato >= 0 && strato < Pendio.NumeroStrati ? &Pendio.Strati[strato] : nullptr;
    const int n = NumeroSoli();
    // The present soil, by its place in the array; the first one when the
    // stratum has none yet.
    NumeroTerreno = 1;
    if (s && s->Terreno && Terreni && s->Terreno >= Terreni && s->Terreno < Terreni + n)
        NumeroTerreno = static_cast<int>(s->Terreno - Terreni) + 1;
    else if (s && s->IndiceTerreno >= 0 && s->IndiceTerreno < n)
        NumeroTerreno = s->IndiceTerreno + 1;

    auto* l = new QVBoxLayout(this);
    auto* alto = new QGridLayout;
    LabelNumero = new QLabel(this);
    ZeEdit1 = new TZeEdit(this);
    ZeEdit1->setObjectName(QStringLiteral("ZeEdit1"));
    ZeEdit1->Vtype = TINT;
    ZeEdit1->VUnita = UDIM;
    ZeEdit1->VNumDec = 0;
    ZeEdit1->VMinimo = 1;
    ZeEdit1->VMassimo = n > 0 ? n : 1;
    ZeEdit1->setFixedWidth(50);
    ZeEdit1->setAlignment(Qt::AlignRight);
    ZeEdit1->SetVar(&NumeroTerreno, nullptr, nullptr, 0);
    UpDownSu = new QToolButton(this);
    UpDownSu->setObjectName(QStringLiteral("UpDownSu"));
    UpDownSu->setArrowType(Qt::UpArrow);
    UpDownSu->setToolTip(T("Assegna terreno", "Assign soil"));
    UpDownGiu = new QToolButton(this);
    UpDownGiu->setObjectName(QStringLiteral("UpDownGiu"));
    UpDownGiu->setArrowType(Qt::DownArrow);
    UpDownGiu->setToolTip(T("Assegna terreno", "Assign soil"));
    connect(UpDownSu, &QToolButton::clicked, this, [this] { UpDown2Click(1); });
    connect(UpDownGiu, &QToolButton::clicked, this, [this] { UpDown2Click(-1); });
    Shape1 = new QFrame(this);
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setFixedSize(30, 30);
    Shape1->setAutoFillBackground(true);
    LabelNome = new QLabel(this);
    LabelNome->setObjectName(QStringLiteral("LabelNome"));
    LabelGamma = new QLabel(this);
    LabelGammaSat = new QLabel(this);
    alto->addWidget(LabelNumero, 0, 0);
    alto->addWidget(ZeEdit1, 0, 1);
    alto->addWidget(UpDownGiu, 0, 2);
    alto->addWidget(UpDownSu, 0, 3);
    alto->addWidget(Shape1, 0, 4);
    alto->addWidget(new QLabel(QString::fromUtf8(Testo("Descrizione:", "Description:")), this), 1, 0);
    alto->addWidget(LabelNome, 1, 1, 1, 4);
    alto->addWidget(LabelGamma, 2, 0, 1, 2);
    alto->addWidget(LabelGammaSat, 2, 2, 1, 3);
    l->addLayout(alto);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::East);
    auto* pTerreno = new QWidget(PageControl1);
    {
        auto* v = new QVBoxLayout(pTerreno);
        auto* g1 = new QGroupBox(QString::fromUtf8(Testo("Parametri \"efficaci\"", "Parameters effective")), pTerreno);
        auto* v1 = new QVBoxLayout(g1);
        LabelFi = new QLabel(g1);
        LabelC = new QLabel(g1);
        v1->addWidget(LabelFi);
        v1->addWidget(LabelC);
        auto* g2 = new QGroupBox(QString::fromUtf8(Testo("Parametri \"totali\"", "Parameters total")), pTerreno);
        auto* v2 = new QVBoxLayout(g2);
        LabelFiU = new QLabel(g2);
        LabelCu = new QLabel(g2);
        v2->addWidget(LabelFiU);
        v2->addWidget(LabelCu);
        v->addWidget(g1);
        v->addWidget(g2);
    }
    auto* pRoccia = new QWidget(PageControl1);
    {
        auto* v = new QHBoxLayout(pRoccia);
        auto* g1 = new QGroupBox(QStringLiteral("Hoek-Brown"), pRoccia);
        auto* v1 = new QVBoxLayout(g1);
        LabelGSI = new QLabel(g1);
        Labelmi = new QLabel(g1);
        LabelD = new QLabel(g1);
        LabelSigmaCi = new QLabel(g1);
        for (QLabel* e : {LabelGSI, Labelmi, LabelD, LabelSigmaCi}) v1->addWidget(e);
        auto* g2 = new QGroupBox(QStringLiteral("Barton"), pRoccia);
        auto* v2 = new QVBoxLayout(g2);
        LabelJRC = new QLabel(g2);
        LabelJCS = new QLabel(g2);
        LabelFiB = new QLabel(g2);
        for (QLabel* e : {LabelJRC, LabelJCS, LabelFiB}) v2->addWidget(e);
        v->addWidget(g1);
        v->addWidget(g2);
    }
    PageControl1->addTab(pTerreno, QString::fromUtf8(Testo("Terreno", "Soil")));
    PageControl1->addTab(pRoccia, QString::fromUtf8(Testo("Roccia", "Rock")));
    l->addWidget(PageControl1, 1);

    CheckImpermeabile = new QCheckBox(QString::fromUtf8(Testo("Strato impermeabile", "Layer impermeable")), this);
    CheckImpermeabile->setObjectName(QStringLiteral("CheckImpermeabile"));
    CheckRigido = new QCheckBox(QString::fromUtf8(Testo("Strato rigido", "Layer rigid")), this);
    CheckRigido->setObjectName(QStringLiteral("CheckRigido"));
    if (s) {
        CheckImpermeabile->setChecked((s->Caratteristiche & STRATO_IMPERMEABILE) != 0);
        CheckRigido->setChecked((s->Caratteristiche & STRATO_RIGIDO) != 0);
    }
    auto* controlli = new QHBoxLayout;
    controlli->addWidget(CheckImpermeabile);
    controlli->addWidget(CheckRigido);
    l->addLayout(controlli);

    const PulsantiDialogo p = AggiungiPulsanti(this, l, Testo("Accetta", "Accept"), Testo("Annulla", "Cancel"), 91);
    Button1 = p.Accetta;
    Button2 = p.Annulla;
    btHelp = p.Help;
    Button2->setVisible(nascondiAnnulla != 1.0);
    // The summary follows the number as it is typed, not only the arrows.
    connect(ZeEdit1, &QLineEdit::textChanged, this, [this] { AggiornaRiepilogo(); });
    AggiornaRiepilogo();
}

int TfrmAssegnaTerreno::NumeroMostrato() const {
    return ZeEdit1 ? static_cast<int>(std::lround(ZeEdit1->ValoreAmmesso())) : NumeroTerreno;
}

void TfrmAssegnaTerreno::showEvent(QShowEvent* e) {
    AggiornaRiepilogo();
    DialogoModale::showEvent(e);
}

void TfrmAssegnaTerreno::UpDown2Click(int passo) {
    // One step from the number shown, typed or not.
    const int nuovo = NumeroMostrato() + passo;
    if (nuovo < 1 || nuovo > NumeroSoli()) return;
    NumeroTerreno = nuovo;
    ZeEdit1->Aggiorna();
    AggiornaRiepilogo();
}

void TfrmAssegnaTerreno::AggiornaRiepilogo() {
    const int i = NumeroMostrato() - 1;
    if (i < 0 || i >= NumeroSoli()) return;
    const RecordTerreno& t = Terreni[i];
    const bool roccia = t.TipoMateriale == 1;
    LabelNumero->setText(QString::fromUtf8(roccia ? Testo("Roccia n°", "Rock No.") : Testo("Terreno n°", "Soil No.")));
    PageControl1->setTabVisible(0, !roccia);
    PageControl1->setTabVisible(1, roccia);
    PageControl1->setCurrentIndex(roccia ? 1 : 0);
    QPalette pal = Shape1->palette();
    pal.setColor(QPalette::Window, QColor(GetRValue(t.Colore), GetGValue(t.Colore), GetBValue(t.Colore)));
    Shape1->setPalette(pal);
    LabelNome->setText(QString::fromUtf8(t.Nome));
    LabelGamma->setText(QStringLiteral("γ = ") + Valore(t.PesoVolume, PESO, 0, true));
    LabelGammaSat->setText(QStringLiteral("γsat = ") + Valore(t.PesoVolumeSaturo, PESO, 0, true));
    LabelFi->setText(QStringLiteral("φ = ") + QString::number(t.AngoloAttrito, 'f', 0) + QStringLiteral(" °"));
    LabelC->setText(QStringLiteral("c = ") + Valore(t.Coesione, PRESS1, 3, true));
    LabelFiU->setText(QStringLiteral("φu = ") + QString::number(t.AngoloAttritoTotale, 'f', 0) + QStringLiteral(" °"));
    LabelCu->setText(QStringLiteral("cu = ") + Valore(t.CoesioneTotale, PRESS1, 3, true));
    LabelGSI->setText(QStringLiteral("GSI = ") + Valore(t.GSI, UDIM, 0, false));
    Labelmi->setText(QStringLiteral("mi= ") + Valore(t.mi, UDIM, 0, false));
    LabelD->setText(QStringLiteral("D =") + Valore(t.D, UDIM, 1, false));
    LabelSigmaCi->setText(QStringLiteral("σci =") + Valore(t.SigmaCi, PRESS1, 2, true));
    LabelJRC->setText(QStringLiteral("JRC = ") + Valore(t.JRC, UDIM, 1, false) + QStringLiteral(" [°]"));
    LabelJCS->setText(QStringLiteral("JCS = ") + Valore(t.JCS, PRESS1, 2, true));
    LabelFiB->setText(QStringLiteral("φb = ") + Valore(t.AngoloResiduo, UDIM, 1, false) + QStringLiteral(" [°]"));
}

void TfrmAssegnaTerreno::Button1Click() {
    if (strato_ < 0 || strato_ >= Pendio.NumeroStrati) return;
    Pendio.Strati[strato_].Caratteristiche =
        (CheckImpermeabile->isChecked() ? STRATO_IMPERMEABILE : 0) + (CheckRigido->isChecked() ? STRATO_RIGIDO : 0);
}

bool TfrmAssegnaTerreno::ChiusuraConsentita(int risultato) {
    // Without "Annulla" every way out (Esc included) accepts.
    if (risultato == 2 && !Button2->isHidden()) return true;
    if (ZeEdit1->Digitato() || ZeEdit1->isModified()) ZeEdit1->GetValue();
    Button1Click();
    return true;
}

void TfrmAssegnaTerreno::reject() {
    if (Button2->isHidden()) {
        ImpostaRisultato(1);
        return;
    }
    DialogoModale::reject();
}

int AssegnaTerrenoStrato(QWidget* proprietario, int strato, double nascondiAnnulla) {
    if (strato < 0 || strato >= Pendio.NumeroStrati) return 2;
    if (NumeroSoli() == 0) {
        MostraMessaggio(Testo("Nessun terreno definito", "No soil defined"), std::string());
        return 2;
    }
    cStrato& s = Pendio.Strati[strato];
    const int caratteristiche = s.Caratteristiche;
    int esito;
    int numero;
    {
        TfrmAssegnaTerreno d(proprietario, nascondiAnnulla, strato);
        esito = d.ShowModal();
        numero = d.NumeroTerreno;
    }
    if (esito != 1 || numero < 1 || numero > NumeroSoli()) return esito;
    const bool cambiato = s.Caratteristiche != caratteristiche || s.Terreno != &Terreni[numero - 1];
    s.AssegnaTerreno(&Terreni[numero - 1], numero - 1);
    if (cambiato) NotificaFinestraPrincipale(NOTIFICA_TUTTO);
    return esito;
}
