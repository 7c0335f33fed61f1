#include "U_frmdiagrammafs.h"
#include "Zelingua.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "Dati.h"
#include "U_disegnodiagrammi.h"
#include "Radiog.h"
#include "U_parametri.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"
#include "Zecheck.h"

TfrmDiagrammaFS* frmDiagrammaFS = nullptr;

namespace {
}  // namespace

TfrmDiagrammaFS::TfrmDiagrammaFS(QWidget* owner, double top)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(T("Diagramma Fs", "Diagram FS"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xDC, 0xFF, 0xFF));  // 0xFFFFDC as BGR
    setPalette(p);
    move(0, static_cast<int>(top));
    resize(301, 184);

    VariazioneCoesione = 0;
    VariazioneAttrito = 1;
    Tipo = TipoDiagrammaFS;

    auto* l = new QVBoxLayout(this);
    RadioG1 = new TRadioG(this);
    RadioG1->ImpostaVoci({T("Forza da valle (Ea)", "Force from downstream (Ea)"), T("Quota falda", "Groundwater quote"),
                          T("Back_analisi", "Back analysis"),
                          T("Posizione Inteventi", "Position retaining structure")});
    RadioG1->SetInitItem(1);
    RadioG1->SetVar(&Tipo, 0);
    RadioG1->OnClick = [this] { RadioG1Click(); };
    l->addWidget(RadioG1);
    auto* r = new QHBoxLayout;
    ZeCheck1 = new TZeCheck(this);
    ZeCheck1->setText(T("Variazione coesione", "Variation of the cohesion"));
    ZeCheck1->SetVar(&VariazioneCoesione, 0);
    ZeCheck1->OnClick = [this] { ZeCheck1Click(); };
    ZeCheck2 = new TZeCheck(this);
    ZeCheck2->setText(T("Variazione angolo attrito", "Variation of the friction angle"));
    ZeCheck2->SetVar(&VariazioneAttrito, 0);
    ZeCheck2->OnClick = [this] { ZeCheck1Click(); };
    r->addWidget(ZeCheck1);
    r->addWidget(ZeCheck2);
    l->addLayout(r);
    auto* b = new QHBoxLayout;
    Avanzamento = new QProgressBar(this);
    Avanzamento->setRange(0, 1);
    Avanzamento->setValue(0);
    Interrompi = new QPushButton(T("Interrompi", "Stop"), this);
    Interrompi->setEnabled(false);
    connect(Interrompi, &QPushButton::clicked, this, [this] { FermaCalcolo(); });
    b->addWidget(Avanzamento);
    b->addWidget(Interrompi);
    l->addLayout(b);
    Messaggio = new QLabel(this);
    l->addWidget(Messaggio);

    const int t = TipoDiagrammaFS;
    ZeCheck1->setEnabled(t == 3 || t == 5);
    ZeCheck2->setEnabled(t == 3 || t == 6);
    const int m = OpzioniAnalisi.MetodoCorrente;
    const QList<QRadioButton*> voci = RadioG1->findChildren<QRadioButton*>();
    if (!voci.isEmpty()) voci.first()->setEnabled(m != METODO_FELLENIUS && m != METODO_BISHOP);

    timer_ = new QTimer(this);
    timer_->setInterval(30);
    connect(timer_, &QTimer::timeout, this, [this] { Controlla(); });
    frmDiagrammaFS = this;
}

TfrmDiagrammaFS::~TfrmDiagrammaFS() {
    if (lavoro_) {
        lavoro_->stop = true;
        if (lavoro_->filo.joinable()) lavoro_->filo.join();
    }
    if (frmDiagrammaFS == this) frmDiagrammaFS = nullptr;
}

void TfrmDiagrammaFS::closeEvent(QCloseEvent* e) {
    FermaCalcolo();
    if (frmDiagrammaFS == this) frmDiagrammaFS = nullptr;
    e->accept();
}

void TfrmDiagrammaFS::RadioG1Click() {
    const int voce = RadioG1->ItemIndex();
    ZeCheck1->setEnabled(voce == 2);
    ZeCheck2->setEnabled(voce == 2);
    DiagrammaFS.Azzera();
    TipoDiagrammaFS = voce + 1;
    if (TipoDiagrammaFS == 3) TipoDiagrammaFS = TipoRiduzioneSensitivita(VariazioneCoesione, VariazioneAttrito);
    AvviaCalcolo();
}

void TfrmDiagrammaFS::ZeCheck1Click() {
    if (RadioG1->ItemIndex() != 2) return;
    DiagrammaFS.Azzera();
    TipoDiagrammaFS = TipoRiduzioneSensitivita(VariazioneCoesione, VariazioneAttrito);
    AvviaCalcolo();
}

void TfrmDiagrammaFS::FermaCalcolo() {
    if (!lavoro_) return;
    lavoro_->stop = true;
    if (lavoro_->filo.joinable()) lavoro_->filo.join();
    lavoro_.reset();
    timer_->stop();
    Interrompi->setEnabled(false);
    Avanzamento->setValue(0);
}

void TfrmDiagrammaFS::AvviaCalcolo() {
    FermaCalcolo();
    Messaggio->clear();
    auto w = std::make_unique<Lavoro>();
    std::string errore;
    if (!PreparaSensitivita(w->calcolo, SuperficieCorrente, TipoDiagrammaFS, &errore)) {
        Messaggio->setText(QString::fromStdString(errore));
        if (OnCalcolato) OnCalcolato();
        return;
    }
    Avanzamento->setRange(0, static_cast<int>(w->calcolo.Valori.size()));
    Avanzamento->setValue(0);
    Interrompi->setEnabled(true);
    Lavoro* p = w.get();
    p->filo = std::thread([p] {
        p->esito = CalcolaSensitivita(p->calcolo, &p->fatti, &p->stop);
        p->finito = true;
    });
    lavoro_ = std::move(w);
    timer_->start();
}

void TfrmDiagrammaFS::Controlla() {
    if (!lavoro_) return;
    Avanzamento->setValue(lavoro_->fatti.load());
    if (!lavoro_->finito.load()) return;
    if (lavoro_->filo.joinable()) lavoro_->filo.join();
    AdottaSensitivita(std::move(lavoro_->esito));
    lavoro_.reset();
    timer_->stop();
    Interrompi->setEnabled(false);
    Avanzamento->setValue(Avanzamento->maximum());
    if (DiagrammaFS.curva.count < 2)
        Messaggio->setText(T("Nessun fattore di sicurezza calcolato", "No safety factor computed"));
    if (OnCalcolato) OnCalcolato();
}

void TfrmDiagrammaFS::AttendiCalcolo() {
    if (!lavoro_) return;
    if (lavoro_->filo.joinable()) lavoro_->filo.join();
    lavoro_->finito = true;
    Controlla();
}

std::string LetturaDiagrammaSensitivita(int x, int y) {
    // The diagram of the last paint, while there is a curve for it.
    const cDiagramma* d = DiagrammaFS.curva.count >= 2 ? DiagrammaVista() : nullptr;
    if (!d || !(d->ScalaX > 0.0) || !(d->ScalaY > 0.0)) return std::string();
    return "X = " + TestoValoreUnita(x / d->ScalaX, static_cast<TipoUnita>(d->UnitaX), d->DecimaliX) +
           ";  Y = " + TestoValoreUnita(y / d->ScalaY, static_cast<TipoUnita>(d->UnitaY), d->DecimaliY);
}
