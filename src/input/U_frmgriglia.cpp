/*
 * Builds the grid and snap dialog, whose controls are bound straight to the live options and to
 * the caller's switches. The constructor first copies every value the controls can change; Chiuso
 * writes the copies back for any result other than IDOK, and ChiusuraConsentita takes pending
 * input on IDOK. The pointers passed in must stay valid as long as the dialog exists.
 */
#include "U_frmgriglia.h"
#include "Zelingua.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Dati.h"
#include "Pl_messaggi.h"
#include "Radiog.h"
#include "U_impostazioni.h"
#include "U_limitimodello.h"
#include "U_listedati.h"
#include "Ze_lingua.h"
#include "Zecheck.h"
#include "Zelegame.h"
#include "Zeedit.h"

TfrmGriglia* frmGriglia = nullptr;

namespace {

QFrame* Pannello(QWidget* genitore, int r, int g, int b) {
    auto* f = new QFrame(genitore);
    f->setFrameShape(QFrame::StyledPanel);
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, QColor(r, g, b));
    f->setPalette(p);
    return f;
}

}  // namespace

// opzioni_ and valori_ are filled in the initialiser list, before any control is bound, so they
// hold the state to go back to. With a null suProfilo the first entry of valori_ is 0 and is not
// written back; the other two pointers are read at once and must not be null.
TfrmGriglia::TfrmGriglia(QWidget* genitore, int* suProfilo, int* grigliaAPunti, int* zoomOttimale)
    : DialogoModale(genitore),
      opzioni_(OpzioniGriglia),
      suProfilo_(suProfilo),
      grigliaAPunti_(grigliaAPunti),
      zoomOttimale_(zoomOttimale),
      valori_{suProfilo ? *suProfilo : 0, *grigliaAPunti, *zoomOttimale} {
    setObjectName(QStringLiteral("TfrmGriglia"));
    setWindowTitle(QStringLiteral("Griglia e snap"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    RecordOpzioniGriglia& o = OpzioniGriglia;

    QFrame* alto = Pannello(this, 255, 255, 240);
    ZeEdit1 = EditLegato(alto, "ZeEdit1", &o.PassoGrigliaX, TDOUBLE, CAMPO_PASSO_GRIGLIA);
    ZeEdit2 = EditLegato(alto, "ZeEdit2", &o.PassoGrigliaY, TDOUBLE, CAMPO_PASSO_GRIGLIA);
    ZeEdit3 = EditLegato(alto, "ZeEdit3", &o.TolleranzaPunto, TDOUBLE, CAMPO_TOLLERANZA_PUNTO);
    ZeCheck1 = CasellaLegata(alto, "ZeCheck1", T("Disegna griglia", "Draw the grid"), &o.GRID);
    ZeCheck2 = CasellaLegata(alto, "ZeCheck2", QStringLiteral("Attiva snap alla griglia"), &o.SNAP);
    RadioG1 = new TRadioG(alto);
    RadioG1->setObjectName(QStringLiteral("RadioG1"));
    RadioG1->ImpostaVoci({QStringLiteral("Linee"), QStringLiteral("Punti")});
    RadioG1->SetVar(grigliaAPunti, 1);
    // The choice between lines and dots matters only while the grid is drawn; ZeCheck1Click
    // repeats this test after a click.
    RadioG1->setEnabled(o.GRID == 1);
    ZeCheck1->OnClick = [this] { ZeCheck1Click(); };

    // The steps and the tolerance: each caption in the current language with
    // its display unit.
    auto* g = new QGridLayout(alto);
    Label1 = RigaEdit(g, 0, alto, Testo("Passo direzione X", "Step dir. X"), ZeEdit1);
    Label2 = RigaEdit(g, 1, alto, Testo("Passo direzione Y", "Step dir. Y"), ZeEdit2);
    Label3 = RigaEdit(g, 2, alto, Testo("Tolleranza sul punto", "Tolerance on the point"), ZeEdit3);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    g->addWidget(ZeCheck1, 3, 0);
    g->addWidget(RadioG1, 3, 1, 2, 1);
    g->addWidget(ZeCheck2, 4, 0);

    QFrame* medio = Pannello(this, 217, 255, 236);
    const QString testo4 = QStringLiteral("Mantieni punti di passaggio sul profilo");
    if (suProfilo) {
        ZeCheck4 = CasellaLegata(medio, "ZeCheck4", testo4, reinterpret_cast<int32_t*>(suProfilo));
    } else {
        // With no variable to bind, the box is still created, so that the layout and Traduci can
        // use ZeCheck4 without a test.
        ZeCheck4 = new TZeCheck(medio);
        ZeCheck4->setObjectName(QStringLiteral("ZeCheck4"));
        ZeCheck4->setText(testo4);
        ZeCheck4->setEnabled(false);
    }
    (new QVBoxLayout(medio))->addWidget(ZeCheck4);

    ZeCheck3 = CasellaLegata(this, "ZeCheck3", QStringLiteral("Zoom ottimale cambio vista"),
                             reinterpret_cast<int32_t*>(zoomOttimale));
    const PulsantiConferma p = CreaPulsantiConferma(this, "Button1", "Button2", "btHelp", 108);
    Button1 = p.Accetta, Button2 = p.Annulla, btHelp = p.Help;

    auto* l = new QVBoxLayout(this);
    l->addWidget(alto);
    l->addWidget(medio);
    l->addWidget(ZeCheck3);
    l->addLayout(p.Riga);
    // Traduci touches the radio group, the check boxes and the buttons, so it can run only once
    // they all exist.
    Traduci();
    frmGriglia = this;
}

TfrmGriglia::~TfrmGriglia() {
    if (frmGriglia == this) frmGriglia = nullptr;
}

void TfrmGriglia::Traduci() {
    if (Lingua != 1) return;
    setWindowTitle(QStringLiteral("Grid and snap"));
    ZeCheck1->setText(QStringLiteral("Draw grid"));
    const char* voci[] = {"Lines", "Points"};
    // The two radio buttons are found by object name, voce0 and voce1; one that is not found keeps
    // its caption.
    for (int i = 0; i < 2; ++i)
        if (auto* b = RadioG1->findChild<QRadioButton*>(QStringLiteral("voce%1").arg(i)))
            b->setText(QString::fromLatin1(voci[i]));
    ZeCheck2->setText(QStringLiteral("Active snap"));
    ZeCheck4->setText(QStringLiteral("Retain points of passage on the profile"));
    ZeCheck3->setText(QStringLiteral("Zoom best"));
    Button1->setText(QStringLiteral("Accept"));
    Button2->setText(QStringLiteral("Cancel"));
}

bool TfrmGriglia::ChiusuraConsentita(int risultato) {
    // A value typed just before Accept is taken (the edit checks its range).
    if (risultato == IDOK) AcquisisciValoriFinestra(this);
    return true;
}

void TfrmGriglia::Chiuso(int risultato) {
    if (risultato == IDOK) return;
    // The record goes back whole, so fields without a control in this dialog, such as SNAPO and
    // NUM, also return to their value at opening.
    OpzioniGriglia = opzioni_;
    if (suProfilo_) *suProfilo_ = valori_[0];
    *grigliaAPunti_ = valori_[1];
    *zoomOttimale_ = valori_[2];
}

void TfrmGriglia::ZeCheck1Click() { RadioG1->setEnabled(OpzioniGriglia.GRID == 1); }
