/*
 * Runs the sensitivity tool window: a click on a radio button or check box clears the shared
 * DiagrammaFS, sets the global TipoDiagrammaFS and starts AvviaCalcolo. That prepares the input,
 * computes the values beside the user interface, adopts them into DiagrammaFS and calls
 * OnCalcolato, through which the graphics window picks its view and redraws. A free function turns
 * a point of the drawn curve back into values for the coordinate read-out.
 */
#include "U_frmdiagrammafs.h"
#include "Zelingua.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Dati.h"
#include "Pl_avanzamento.h"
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
    Messaggio = new QLabel(this);
    l->addWidget(Messaggio);

    // Kinds 3, 5 and 6 belong to the back analysis. With kind 0, as btEAFSClick leaves it, both
    // boxes start disabled until that entry is picked.
    const int t = TipoDiagrammaFS;
    ZeCheck1->setEnabled(t == 3 || t == 5);
    ZeCheck2->setEnabled(t == 3 || t == 6);
    const int m = OpzioniAnalisi.MetodoCorrente;
    const QList<QRadioButton*> voci = RadioG1->findChildren<QRadioButton*>();
    // Relies on the Ea entry being the first radio button child, so the order given to ImpostaVoci
    // matters.
    if (!voci.isEmpty()) voci.first()->setEnabled(m != METODO_FELLENIUS && m != METODO_BISHOP);
    frmDiagrammaFS = this;
}

TfrmDiagrammaFS::~TfrmDiagrammaFS() {
    // Deletion on close is deferred, so a newer window may already have registered itself here;
    // the test keeps its pointer from being cleared.
    if (frmDiagrammaFS == this) frmDiagrammaFS = nullptr;
}

void TfrmDiagrammaFS::closeEvent(QCloseEvent* e) {
    if (frmDiagrammaFS == this) frmDiagrammaFS = nullptr;
    e->accept();
}

void TfrmDiagrammaFS::RadioG1Click() {
    const int voce = RadioG1->ItemIndex();
    ZeCheck1->setEnabled(voce == 2);
    ZeCheck2->setEnabled(voce == 2);
    DiagrammaFS.Azzera();
    TipoDiagrammaFS = voce + 1;
    // Entries 0 to 3 give kinds 1 to 4: groundwater, entry 1, becomes 2. Only the back analysis,
    // 3, is refined further by the two check boxes.
    if (TipoDiagrammaFS == 3) TipoDiagrammaFS = TipoRiduzioneSensitivita(VariazioneCoesione, VariazioneAttrito);
    AvviaCalcolo();
}

// Serves both check boxes, which matter only while the back analysis is selected.
void TfrmDiagrammaFS::ZeCheck1Click() {
    if (RadioG1->ItemIndex() != 2) return;
    DiagrammaFS.Azzera();
    TipoDiagrammaFS = TipoRiduzioneSensitivita(VariazioneCoesione, VariazioneAttrito);
    AvviaCalcolo();
}

void TfrmDiagrammaFS::AvviaCalcolo() {
    if (inCorso_) return;
    Messaggio->clear();
    CalcoloSensitivita calcolo;
    std::string errore;
    if (!PreparaSensitivita(calcolo, SuperficieCorrente, TipoDiagrammaFS, &errore)) {
        Messaggio->setText(QString::fromStdString(errore));
        // Called on failure too, so the owner redraws with the diagram already emptied by the
        // click.
        if (OnCalcolato) OnCalcolato();
        return;
    }
    // The values on the analysis pool beside the work; the diagram is
    // replaced only once the work has closed, never from its events.
    EsitoSensitivita esito;
    // Blocks a second start from a click handled while the work runs; it is reset on the exception
    // path as well, or the window would refuse every later computation.
    inCorso_ = true;
    try {
        LavoroLungo lavoro(Testo("Calcolo del diagramma Fs in corso", "Computing the FS diagram"), 1000);
        if (!EseguiAccanto(&lavoro, [&](CompitoAccanto& c) {
                c.passi = static_cast<int>(calcolo.Valori.size());
                // The task writes to locals captured by reference, so EseguiAccanto must not
                // return before it has ended.
                esito = CalcolaSensitivita(calcolo, &c.fatti, &c.fermo);
            }))
            esito.Interrotto = true;
    } catch (...) {
        inCorso_ = false;
        throw;
    }
    inCorso_ = false;
    // A stopped run adopts nothing, not even the values already computed, and does not call
    // OnCalcolato.
    if (esito.Interrotto) return;
    AdottaSensitivita(std::move(esito));
    if (DiagrammaFS.curva.count < 2)
        Messaggio->setText(T("Nessun fattore di sicurezza calcolato", "No safety factor computed"));
    if (OnCalcolato) OnCalcolato();
}

std::string LetturaDiagrammaSensitivita(int x, int y) {
    // The diagram of the last paint, while there is a curve for it.
    const cDiagramma* d = DiagrammaFS.curva.count >= 2 ? DiagrammaVista() : nullptr;
    // Written as negated comparisons so that a NaN scale is rejected along with zero and negative
    // ones, before the divisions below.
    if (!d || !(d->ScalaX > 0.0) || !(d->ScalaY > 0.0)) return std::string();
    // Logical units over the scale give the value: x = 200 at ScalaX = 50 reads as 4, in the
    // diagram's unit and decimals.
    return "X = " + TestoValoreUnita(x / d->ScalaX, static_cast<TipoUnita>(d->UnitaX), d->DecimaliX) +
           ";  Y = " + TestoValoreUnita(y / d->ScalaY, static_cast<TipoUnita>(d->UnitaY), d->DecimaliY);
}
