#include "U_frmtipodxf.h"
#include "Zelingua.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <cmath>

#include "Pl_messaggi.h"
#include "QtNotifica.h"
#include "Radiog.h"
#include "U_impostazioni.h"
#include "U_limitimodello.h"
#include "U_importa.h"
#include "Ze_help.h"
#include "Ze_msg.h"
#include "Zecheck.h"
#include "Zeedit.h"

TfrmTipoDXF* frmTipoDXF = nullptr;

namespace {

// The first item of the lists of the water lines and of the failure surface.
const QString NessunLayer = QStringLiteral("---");

// A layer name as the drawing gives it: UTF-8 when it is, otherwise the
// single-byte code page of older drawings.
QString TestoLayer(const std::string& nome) {
    const QByteArray b = QByteArray::fromStdString(nome);
    const QString u = QString::fromUtf8(b);
    if (u.toUtf8() == b) return u;
    return QString::fromLatin1(b);
}

QFrame* Pannello(QWidget* genitore, const char* nome) {
    auto* p = new QFrame(genitore);
    p->setObjectName(QString::fromLatin1(nome));
    p->setFrameShape(QFrame::StyledPanel);
    return p;
}

TZeCheck* Casella(QWidget* genitore, const char* nome, const char* testo) {
    auto* c = new TZeCheck(genitore);
    c->setObjectName(QString::fromLatin1(nome));
    c->setText(QString::fromUtf8(testo));
    return c;
}

QComboBox* ElencoLayer(QWidget* genitore, const char* nome) {
    auto* c = new QComboBox(genitore);
    c->setObjectName(QString::fromLatin1(nome));
    c->setMinimumContentsLength(16);
    return c;
}

}  // namespace

TfrmTipoDXF::TfrmTipoDXF(QWidget* genitore, int formaSuperficieRottura, ImpostazioniDxf& impostazioni,
                         const std::vector<std::string>& layer, const std::string& nomeFile)
    : DialogoModale(genitore), Impostazioni(&impostazioni), layer_(layer), iniziali_(impostazioni) {
    frmTipoDXF = this;
    setObjectName(QStringLiteral("TfrmTipoDXF"));
    setWindowTitle(T("Importa superfici", "Import surfaces"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const int n = static_cast<int>(layer_.size());

    Label3 = new QLabel(QString::fromStdString(nomeFile), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    QPalette pl = Label3->palette();
    pl.setColor(QPalette::WindowText, QColor(128, 0, 0));
    Label3->setPalette(pl);

    RadioG1 = new TRadioG(this);
    RadioG1->setObjectName(QStringLiteral("RadioG1"));
    RadioG1->setTitle(T("Definizioni superfici", "Surface definition"));
    RadioG1->ImpostaVoci({T("Polilinea", "Polyline"), T("Linee", "Lines")});

    Panel1 = Pannello(this, "Panel1");
    Label1 = new QLabel(T("Seleziona layer", "Select layer"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    ZeCheck1 = Casella(Panel1, "ZeCheck1", Testo("Tutti i layer", "All layers"));
    clayer = ElencoLayer(Panel1, "clayer");
    auto* l1 = new QGridLayout(Panel1);
    l1->addWidget(Label1, 0, 0);
    l1->addWidget(ZeCheck1, 0, 1);
    l1->addWidget(clayer, 1, 0, 1, 2);

    GroupBox1 = new QGroupBox(T("Scala importazione", "Import scale"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label4 = new QLabel(T("1 unità disegno = ", "1 drawing unit = "), GroupBox1);
    Label4->setObjectName(QStringLiteral("Label4"));
    ZeEdit1 = new TZeEdit(GroupBox1);
    ZeEdit1->setObjectName(QStringLiteral("ZeEdit1"));
    Label2 = new QLabel(T("metri", "metres"), GroupBox1);
    Label2->setObjectName(QStringLiteral("Label2"));
    auto* lg = new QHBoxLayout(GroupBox1);
    lg->addWidget(Label4);
    lg->addWidget(ZeEdit1);
    lg->addWidget(Label2);

    ZeCheck2 = Casella(this, "ZeCheck2", Testo("Specchia", "Mirror"));

    Panel2 = Pannello(this, "Panel2");
    ZeCheck3 = Casella(Panel2, "ZeCheck3", Testo("Importa Falda", "Import water table"));
    ComboBox1 = ElencoLayer(Panel2, "ComboBox1");
    ZeCheck4 = Casella(Panel2, "ZeCheck4", Testo("Importa Piezometrica", "Import piezometric line"));
    ComboBox2 = ElencoLayer(Panel2, "ComboBox2");
    auto* l2 = new QGridLayout(Panel2);
    l2->addWidget(ZeCheck3, 0, 0);
    l2->addWidget(ComboBox1, 0, 1);
    l2->addWidget(ZeCheck4, 1, 0);
    l2->addWidget(ComboBox2, 1, 1);

    Panel3 = Pannello(this, "Panel3");
    ZeCheck5 = Casella(Panel3, "ZeCheck5", Testo("Importa superficie rottura", "Import failure surface"));
    ComboBox3 = ElencoLayer(Panel3, "ComboBox3");
    auto* l3 = new QGridLayout(Panel3);
    l3->addWidget(ZeCheck5, 0, 0);
    l3->addWidget(ComboBox3, 0, 1);

    const PulsantiConferma p = CreaPulsantiConferma(this, "Button1", "Button2", "btHelp", 107,
                                                    T("Accetta", "Accept"), T("Annulla", "Cancel"));
    Button1 = p.Accetta;
    Button2 = p.Annulla;
    btHelp = p.Help;
    // Enter stays with the edits: no closing button is the default.
    for (QPushButton* b : {Button1, Button2, btHelp}) {
        b->setDefault(false);
        b->setAutoDefault(false);
    }
    // A click on the closing buttons leaves the focus in the scale edit, so
    // that "Accetta" commits the typed scale itself (and can stay open when
    // it is refused) and "Annulla" does not commit it at all.
    Button1->setFocusPolicy(Qt::TabFocus);
    Button2->setFocusPolicy(Qt::TabFocus);
    QHBoxLayout* pulsanti = p.Riga;

    auto* l = new QVBoxLayout(this);
    l->addWidget(Label3);
    auto* sopra = new QHBoxLayout;
    sopra->addWidget(RadioG1);
    sopra->addWidget(Panel1, 1);
    l->addLayout(sopra);
    auto* mezzo = new QHBoxLayout;
    mezzo->addWidget(GroupBox1, 1);
    mezzo->addWidget(ZeCheck2);
    l->addLayout(mezzo);
    l->addWidget(Panel2);
    l->addWidget(Panel3);
    l->addLayout(pulsanti);

    // 1. The failure-surface form: only the scale and the failure surface.
    if (formaSuperficieRottura) {
        RadioG1->setEnabled(false);
        Panel1->setEnabled(false);
        Panel2->setEnabled(false);
        ZeCheck2->setEnabled(false);
        ZeCheck3->setEnabled(false);
        ZeCheck4->setEnabled(false);
        setWindowTitle(T("Importa superficie rottura", "Import failure surface"));
    }

    // 3. The bindings; each control shows the record's value.
    ZeEdit1->Vtype = TDOUBLE;
    ZeEdit1->VUnita = CAMPO_SCALA_DXF.Unita;
    ZeEdit1->VNumDec = CAMPO_SCALA_DXF.Decimali;
    ZeEdit1->VMinimo = CAMPO_SCALA_DXF.Minimo;
    ZeEdit1->VMassimo = CAMPO_SCALA_DXF.Massimo;
    ZeEdit1->SetVar(&Impostazioni->Scala, nullptr, nullptr, 1);
    RadioG1->SetVar(&Impostazioni->Tipo, 0);
    ZeCheck1->SetVar(&Impostazioni->TuttiLayer, 0);
    ZeCheck2->SetVar(&Impostazioni->Specchia, 0);
    ZeCheck3->SetVar(&Impostazioni->Falda, 0);
    ZeCheck4->SetVar(&Impostazioni->Piezometrica, 0);
    ZeCheck5->SetVar(&Impostazioni->SuperficieRottura, 0);

    // 4-5. The lists, each showing its first item; nothing is written yet.
    for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox3}) c->addItem(NessunLayer);
    for (const std::string& nome : layer_) {
        const QString t = TestoLayer(nome);
        for (QComboBox* c : {clayer, ComboBox1, ComboBox2, ComboBox3}) c->addItem(t);
    }
    for (QComboBox* c : {clayer, ComboBox1, ComboBox2, ComboBox3}) c->setCurrentIndex(0);

    // 6. What is in use.
    ComboBox1->setEnabled(Impostazioni->Falda == 1);
    ComboBox2->setEnabled(Impostazioni->Piezometrica == 1);
    ComboBox3->setEnabled(Impostazioni->SuperficieRottura == 1);
    ZeCheck1->setEnabled(n > 1);
    clayer->setEnabled(Impostazioni->TuttiLayer == 0 && n > 1);

    // The handlers, connected once the controls show the record.
    ZeCheck1->OnClick = [this] { ZeCheck1Click(); };
    ZeCheck3->OnClick = [this] { ZeCheck3Click(); };
    ZeCheck4->OnClick = [this] { ZeCheck4Click(); };
    ZeCheck5->OnClick = [this] { ZeCheck5Click(); };
    // A choice of the user, even of the item already shown.
    connect(clayer, &QComboBox::activated, this, &TfrmTipoDXF::clayerChange);
    connect(ComboBox1, &QComboBox::activated, this, &TfrmTipoDXF::ComboBox1Change);
    connect(ComboBox2, &QComboBox::activated, this, &TfrmTipoDXF::ComboBox2Change);
    connect(ComboBox3, &QComboBox::activated, this, &TfrmTipoDXF::ComboBox3Change);
    // F1: the help of the dialog itself.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [] { MostraHelp(310); });

    setFixedSize(sizeHint());
}

TfrmTipoDXF::~TfrmTipoDXF() {
    // The scale edit would commit a text still being typed as it goes.
    FormClose();
    if (frmTipoDXF == this) frmTipoDXF = nullptr;
}

std::string TfrmTipoDXF::NomeScelto(const QComboBox* lista, int primo) const {
    const int i = lista->currentIndex() - primo;
    if (i < 0 || i >= static_cast<int>(layer_.size())) return std::string();
    return layer_[static_cast<size_t>(i)];
}

void TfrmTipoDXF::ZeCheck1Click() { clayer->setEnabled(Impostazioni->TuttiLayer == 0); }

void TfrmTipoDXF::clayerChange() { Impostazioni->Layer = NomeScelto(clayer, 0); }

void TfrmTipoDXF::ZeCheck3Click() { ComboBox1->setEnabled(Impostazioni->Falda == 1); }
void TfrmTipoDXF::ZeCheck4Click() { ComboBox2->setEnabled(Impostazioni->Piezometrica == 1); }
void TfrmTipoDXF::ZeCheck5Click() { ComboBox3->setEnabled(Impostazioni->SuperficieRottura == 1); }

void TfrmTipoDXF::ComboBox1Change() { Impostazioni->LayerFalda = NomeScelto(ComboBox1, 1); }
void TfrmTipoDXF::ComboBox2Change() { Impostazioni->LayerPiezometrica = NomeScelto(ComboBox2, 1); }
void TfrmTipoDXF::ComboBox3Change() { Impostazioni->LayerSuperficieRottura = NomeScelto(ComboBox3, 1); }

void TfrmTipoDXF::btHelpClick() { MostraHelp(107); }

void TfrmTipoDXF::FormClose() {
    ZeEdit1->SetVar(nullptr, nullptr, nullptr, 0);
    RadioG1->SetVar(nullptr, 0);
    for (TZeCheck* c : {ZeCheck1, ZeCheck2, ZeCheck3, ZeCheck4, ZeCheck5}) c->SetVar(nullptr, 0);
}

bool TfrmTipoDXF::ChiusuraConsentita(int risultato) {
    if (risultato != IDOK || !ZeEdit1->Legato()) {
        // Unbound before the dialog hides, so that the edit losing the focus
        // does not commit (or refuse) a scale that is being given up.
        FormClose();
        return true;
    }
    const QString testo = ZeEdit1->text();
    ZeEdit1->GetValue();
    // A number outside the range has been refused (the edit has shown the
    // range message): the dialog stays open on the value kept.
    QString t = testo.trimmed();
    const QChar separatore = TZeEdit::SeparatoreDecimale();
    if (separatore != QLatin1Char('.')) t.replace(separatore, QLatin1Char('.'));
    bool numero = false;
    const double v = QLocale::c().toDouble(t, &numero);
    if (numero && std::isfinite(v) && (v < ZeEdit1->VMinimo || v > ZeEdit1->VMassimo)) {
        ZeEdit1->Aggiorna();
        ZeEdit1->setFocus();
        ZeEdit1->selectAll();
        return false;
    }
    FormClose();
    return true;
}

void TfrmTipoDXF::Chiuso(int risultato) {
    FormClose();
    if (risultato != IDOK) *Impostazioni = iniziali_;
}

int MostraDialogoTipoDxf(int formaSuperficieRottura, ImpostazioniDxf& impostazioni,
                         const std::vector<std::string>& layer, const std::string& nomeFile) {
    const ImpostazioniDxf iniziali = impostazioni;
    int risultato;
    {
        TfrmTipoDXF dialogo(FinestraPrincipale(), formaSuperficieRottura, impostazioni, layer, nomeFile);
        risultato = dialogo.ShowModal();
    }
    if (risultato == IDOK) return IDOK;
    // Whatever did not end in "Accetta" (a dialog left open included).
    impostazioni = iniziali;
    return IDCANCEL;
}

void InstallaDialogoImportazioneDxf() { ImpostaDialogoImportazioneDxf(MostraDialogoTipoDxf); }
