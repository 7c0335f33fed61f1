#include "U_frmrisstrisce.h"
#include "Zelingua.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "QtRisponditore.h"
#include "Radiog.h"
#include "U_cerchiorott.h"
#include "U_disegnostriscia.h"
#include "U_impostazioni.h"
#include "QtPosti.h"
#include "QtSchermo.h"
#include "U_frmrisultati_comuni.h"
#include "U_progetto.h"
#include "U_strisce.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Zegrid.h"

TfrmRisStrisce* frmRisStrisce = nullptr;

using namespace finestre_risultati;

namespace {

std::string DialogoSalvaPiattaforma(QWidget* genitore, const std::string& proposto) {
    QFileDialog d(genitore);
    d.setObjectName(QStringLiteral("SaveDialog1"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setNameFilter(QStringLiteral("File di testo (*.txt)"));
    d.setDefaultSuffix(QStringLiteral("txt"));
    d.selectFile(Q(proposto));
    if (EseguiModale(&d) != QDialog::Accepted) return std::string();
    const QStringList f = d.selectedFiles();
    return f.isEmpty() ? std::string() : f.front().toStdString();
}

}  // namespace

std::string (*DialogoEsportaStrisce)(QWidget*, const std::string&) = DialogoSalvaPiattaforma;

// ---------------------------------------------------------------------------
// Slices of a surface

TfrmRisStrisce::TfrmRisStrisce(QWidget* genitore, int superficie) : QWidget(genitore, FINESTRA) {
    setObjectName(QStringLiteral("TfrmRisStrisce"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 420);
    ZeGrid1 = new ZeGrid(this);
    ZeGrid1->setObjectName(QStringLiteral("ZeGrid1"));
    ZeGrid1->SetReadOnly(true);
    ZeGrid1->SetDefaultRowHeight(16);
    struct Col {
        const char* h;
        int tipo;
        TipoUnita u;
        int cifre;
    };
    const Col col[] = {{"Nr.", GD_STRINGA, UDIM, 2},    {"Xs ", GD_STRINGA, LUNG1, 2}, {"Yss/Ysi ", GD_DOUBLE, LUNG1, 2},
                       {"Xd", GD_STRINGA, LUNG1, 2},    {"Yds/Ydi ", GD_DOUBLE, LUNG1, 2}, {"W ", GD_STRINGA, FORZA1, 0},
                       {"Xg/Yg ", GD_DOUBLE, LUNG1, 2}, {"N/T", GD_DOUBLE, FORZA1, 0},  {"U", GD_STRINGA, FORZA1, 0},
                       {"Es/Xs ", GD_DOUBLE, FORZA1, 0}, {"Ed/Xd ", GD_DOUBLE, FORZA1, 0}};
    for (int c = 1; c <= 11; ++c) {
        ZeGrid1->SetVarCol(c, col[c - 1].tipo, col[c - 1].u, col[c - 1].cifre, -1e30, 1e30);
        ZeGrid1->SetColHeader(c, col[c - 1].h, taCentro);
        ZeGrid1->SetColTextAlign(c, c == 1 ? taCentro : taDestra);
        ZeGrid1->SetWidthCol(c, 76);
    }
    ZeGrid1->SetFont("Arial", 9, 8, MARRONE, clBlack);
    ZeGrid1->OnCellLoaded = [this](ZeGrid*, int c, int r, QVariant& v) {
        double valore = 0.0;
        const std::string t = TestoCellaStriscia(Strisce, r, c, &valore);
        if (c == 3 || c == 5 || c == 7 || c == 8 || c == 10 || c == 11)
            v = valore;
        else
            v = Q(t);
    };
    ZeGrid1->viewport()->installEventFilter(this);
    btHelp = Pulsante(this, "btHelp", QStringLiteral("Help"));
    connect(btHelp, &QPushButton::clicked, this, [] { MostraHelp(57); });
    LabelFattore = new QLabel(this);
    LabelFattore->setObjectName(QStringLiteral("LabelFattore"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(LabelFattore);
    l->addWidget(ZeGrid1, 1);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(btHelp);
    l->addLayout(b);
    AggiornaSuperficie(superficie);
    ApriSottoLeBarre(this);
    // Clear of the error list, which stays in sight.
    PosizionaFuoriDaInVista(this);
}

TfrmRisStrisce::~TfrmRisStrisce() {
    if (frmRisStrisce == this) frmRisStrisce = nullptr;
}

void TfrmRisStrisce::Didascalia() {
    setWindowTitle(T("Caratteristiche strisce della superficie nr. ", "Slices of surface No. ") +
                   QString::number(SuperficieMostrata + 1));
}

void TfrmRisStrisce::AggiornaSuperficie(int superficie, bool risultatiCambiati) {
    if (superficie == SuperficieMostrata && !risultatiCambiati) return;
    SuperficieMostrata = superficie;
    // Its own copy: another window may cut another surface meanwhile.
    CopiaStrisceSuperficie(superficie, Strisce);
    ++Ricalcoli;
    // The forces are those of the current method: its factor beside them,
    // so that each row checks by hand (Janbu's forces are those of his
    // uncorrected factor).
    const int m = OpzioniAnalisi.MetodoCorrente;
    const std::string fattore = IndiceValido(superficie) ? FattoreForzeStrisce(SuperficiAnalizzate[superficie], m) : "";
    LabelFattore->setText(fattore.empty() ? QString()
                                          : T("Metodo ", "Method ") + Q(NomeMetodoTabella(m)) + QStringLiteral(": ") +
                                                Q(fattore));
    ZeGrid1->SetDataRowCount(2 * static_cast<int>(Strisce.Strisce.size()));
    ZeGrid1->RefreshData();
    Didascalia();
}

bool TfrmRisStrisce::eventFilter(QObject* o, QEvent* e) {
    if (o == ZeGrid1->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::RightButton && (m->modifiers() & Qt::ShiftModifier)) {
            Esporta();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void TfrmRisStrisce::Esporta() {
    if (!IndiceValido(SuperficieMostrata)) return;
    const std::string nome = DialogoEsportaStrisce ? DialogoEsportaStrisce(this, "primo.txt") : std::string();
    if (nome.empty()) return;
    if (!EsportaStrisceTesto(nome, SuperficiAnalizzate[SuperficieMostrata], SuperficieMostrata, Strisce.Strisce))
        MostraMessaggio(Testo("Impossibile scrivere il file ", "Cannot write the file ") + nome, "");
}
// ---------------------------------------------------------------------------
// Slice export

TfrmEsportaStrisce::TfrmEsportaStrisce(QWidget* genitore, std::string* nome, int* tipo)
    : DialogoModale(genitore), nome_(nome) {
    setObjectName(QStringLiteral("TfrmEsportaStrisce"));
    setWindowTitle(T("Esporta Strisce", "Export slices"));
    RadioGroup1 = GruppoLegato(this, "RadioGroup1", T("Esporta", "Export"),
                               {T("Striscia", "Slice"), T("Sottopoligoni striscia", "Slice sub-polygons")}, tipo);
    Chiudi = Pulsante(this, "Chiudi", T("Chiudi", "Close"));
    Chiudi->setDefault(true);
    CollegaPulsante(Chiudi, IDOK);
    auto* l = new QVBoxLayout(this);
    l->addWidget(RadioGroup1);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(Chiudi);
    l->addLayout(b);
}

bool TfrmEsportaStrisce::ChiusuraConsentita(int) {
    // Only a confirmed name is handed back.
    *nome_ = DialogoEsportaStrisce ? DialogoEsportaStrisce(this, "report.txt") : std::string();
    return true;
}

void EsportaStrisceComando(QWidget* genitore) {
    const int i = SuperficieCorrente;
    if (!RisultatiPresenti() || !IndiceValido(i)) return;
    if (!CreaStrisce(i) || !StrisceCorrenti || NumeroStrisceCorrenti <= 0) return;
    std::string nome;
    int tipo = 1;
    {
        TfrmEsportaStrisce d(genitore, &nome, &tipo);
        d.ShowModal();
    }
    if (nome.empty()) return;
    if (!EsportaStrisceStrati(nome, StrisceCorrenti, NumeroStrisceCorrenti, tipo)) {
        MostraMessaggio(Testo("Impossibile scrivere il file ", "Cannot write the file ") + nome, "");
        return;
    }
    MostraMessaggio(Testo("Strisce esportate nel file ", "Slices exported to the file ") + nome, "");
}
