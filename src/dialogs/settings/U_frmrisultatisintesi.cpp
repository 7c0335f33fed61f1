/*
 * Shows the outcome of an analysis run as one window of labels, all filled from a single record
 * that ComponiRiepilogoRisultati makes. The constructor builds the empty labels and the layout,
 * then calls Aggiorna, which can be called again whenever the results change. Aggiorna also keeps
 * the surface that the lines name, and the details button later makes that surface the current
 * one. Closing destroys the window, so other code reaches it through the global pointer, which the
 * destructor clears.
 */
#include "U_frmrisultatisintesi.h"
#include "Zelingua.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Dati.h"
#include "U_frmcerchi.h"
#include "U_frmdettaglicerchio.h"
#include "U_frmgrafica.h"
#include "QtPosti.h"
#include "QtSchermo.h"
#include "U_frmrisultati_comuni.h"
#include "U_tabellerisultati.h"
#include "Ze_help.h"
#include "Ze_lingua.h"

TfrmRisultatiSintesi* frmRisultatiSintesi = nullptr;

using namespace finestre_risultati;

// The seconds are only stored here; each Aggiorna passes the same value on when it composes the
// record again.
TfrmRisultatiSintesi::TfrmRisultatiSintesi(QWidget* genitore, double secondi)
    : QWidget(genitore, FINESTRA | Qt::MSWindowsFixedSizeDialogHint), secondi_(secondi) {
    setObjectName(QStringLiteral("TfrmRisultatiSintesi"));
    // With this attribute close() deletes the object, so the window must be created with new, and
    // a pointer kept elsewhere is invalid after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(T("Risultati analisi", "Analysis results"));
    Intestazione = Etichetta(this, "Intestazione", MARRONE);
    QFont fi(QStringLiteral("Times New Roman"), 12);
    fi.setBold(true);
    Intestazione->setFont(fi);
    Intestazione->setAlignment(Qt::AlignCenter);
    Intestazione->setAutoFillBackground(true);
    Metodo = Etichetta(this, "Metodo");
    Generate = Etichetta(this, "Generate");
    Calcoli = Etichetta(this, "Calcoli");
    Minimo = Etichetta(this, "Minimo", MARRONE);
    MediaParziali = Etichetta(this, "MediaParziali", MARRONE);
    MediaParziali->setToolTip(T("Media coefficienti superfici parziali", "Mean factor of the partial surfaces"));
    // The other kind's governing factor (static beside a seismic one that
    // governs), with its required factor.
    Altro = Etichetta(this, "Altro", BLU_NOTTE);
    Governante = Etichetta(this, "Governante", MARRONE);
    AzioneSismica = Etichetta(this, "AzioneSismica", BLU_NOTTE);
    Verifica = Etichetta(this, "Verifica");
    BaseTesa = Etichetta(this, "BaseTesa", BLU_NOTTE);
    SuperficieMinimo = Etichetta(this, "SuperficieMinimo", MARRONE);
    CasoMinimo = Etichetta(this, "CasoMinimo", MARRONE);
    Massimo = Etichetta(this, "Massimo", VERDE);
    SuperficieMassimo = Etichetta(this, "SuperficieMassimo", VERDE);
    CasoMassimo = Etichetta(this, "CasoMassimo", VERDE);
    AvvisoBordo = Etichetta(this, "AvvisoBordo", clRed);
    AvvisoBordo->setWordWrap(true);
    sbdett = Pulsante(this, "sbdett", T("Dettagli superficie critica", "Critical surface details"));
    BtCerchi = Pulsante(this, "BtCerchi", T("Superfici >>", "Surfaces >>"));
    Grassetto(BtCerchi);
    Chiudi = Pulsante(this, "Chiudi", T("Chiudi", "Close"));
    Chiudi->setDefault(true);
    btHelp = Pulsante(this, "btHelp", QStringLiteral("Help"));
    connect(BtCerchi, &QPushButton::clicked, this, [this] { BtCerchiClick(); });
    connect(sbdett, &QPushButton::clicked, this, [this] { sbdettClick(); });
    connect(Chiudi, &QPushButton::clicked, this, [this] { close(); });
    connect(btHelp, &QPushButton::clicked, this, [] { MostraHelp(55); });

    auto* l = new QVBoxLayout(this);
    l->addWidget(Intestazione);
    auto* pannello = new QFrame(this);
    pannello->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(pannello);
    // Puts a widget in column 0 and, if given, a second one in column 1. The labels were made as
    // children of the window; adding them to this grid moves them under pannello, which owns them
    // from then on.
    auto riga = [&](int r, QWidget* a, QWidget* b = nullptr) {
        g->addWidget(a, r, 0);
        if (b) g->addWidget(b, r, 1);
    };
    auto linea = [&](int r) {
        auto* f = new QFrame(pannello);
        f->setFrameShape(QFrame::HLine);
        g->addWidget(f, r, 0, 1, 2);
    };
    riga(0, Metodo);
    riga(1, Generate);
    riga(2, Calcoli);
    linea(3);
    // F_m beside the governing factor it belongs to.
    riga(4, Minimo, MediaParziali);
    // Takes both columns, as nothing stands beside it. Aggiorna hides some of these lines, and a
    // hidden widget takes no room in the grid, so the row numbers can stay fixed.
    g->addWidget(Altro, 5, 0, 1, 2);
    g->addWidget(Governante, 6, 0, 1, 2);
    g->addWidget(AzioneSismica, 7, 0, 1, 2);
    g->addWidget(Verifica, 8, 0, 1, 2);
    g->addWidget(BaseTesa, 9, 0, 1, 2);
    riga(10, SuperficieMinimo, CasoMinimo);
    riga(11, sbdett);
    linea(12);
    riga(13, Massimo);
    riga(14, SuperficieMassimo, CasoMassimo);
    g->addWidget(AvvisoBordo, 15, 0, 1, 2);
    l->addWidget(pannello);
    auto* b = new QHBoxLayout;
    b->addWidget(BtCerchi);
    b->addStretch(1);
    b->addWidget(Chiudi);
    b->addWidget(btHelp);
    l->addLayout(b);
    // Needs every label to exist, since it writes to them all. It comes before the placing so that
    // the window already has its texts and its hidden lines when its position is worked out.
    Aggiorna();
    ApriSottoLeBarre(this);
    // Clear of the error list, which stays in sight.
    PosizionaFuoriDaInVista(this);
}

// The details window is a child of this one when it was opened from here. It is closed in this
// body, before the QWidget destructor deletes the remaining children. The global is cleared only
// if it points to this window, so that a newer one keeps its pointer.
TfrmRisultatiSintesi::~TfrmRisultatiSintesi() {
    if (frmDettagliCerchio) frmDettagliCerchio->close();
    if (frmRisultatiSintesi == this) frmRisultatiSintesi = nullptr;
}

// The record is composed once and all the lines are taken from it, so they describe the same state
// of the results.
void TfrmRisultatiSintesi::Aggiorna() {
    const RiepilogoRisultati r = ComponiRiepilogoRisultati(secondi_);
    Intestazione->setText(Q(r.Intestazione));
    Metodo->setText(Q(r.Metodo));
    Generate->setText(Q(r.Generate));
    Minimo->setText(Q(r.Minimo));
    // A style sheet replaces the earlier one, so both colours are given, or the red would outlast
    // a refresh. The second is the one the label started with: MARRONE is 0x000080 with red in the
    // low byte, which Etichetta writes as #800000.
    Minimo->setStyleSheet(r.MinimoRosso ? QStringLiteral("color: #ff0000;") : QStringLiteral("color: #800000;"));
    MediaParziali->setText(Q(r.MediaParziali));
    Altro->setText(Q(r.Altro));
    // Set at each refresh in both directions: an empty text hides the line, and a later one with
    // text brings it back.
    Altro->setVisible(!r.Altro.empty());
    Governante->setText(Q(r.Governante));
    // The seismic action of the run, where a seismic surface has a factor.
    AzioneSismica->setText(Q(r.AzioneSismica));
    AzioneSismica->setVisible(!r.AzioneSismica.empty());
    Calcoli->setText(Q(r.Calcoli));
    Verifica->setText(Q(r.Verifica));
    // The governing surface's slices whose base is in tension.
    BaseTesa->setText(Q(r.BaseTesa));
    BaseTesa->setVisible(!r.BaseTesa.empty());
    // Green only for a check met; a check not concluded (a stopped work)
    // in amber, neither the green of a check met nor the red of one not met.
    Verifica->setStyleSheet(r.Esito == EsitoVerifica::Soddisfatta   ? QStringLiteral("color: #008000;")
                            : r.Esito == EsitoVerifica::NonConclusa ? QStringLiteral("color: #b35900;")
                                                                    : QStringLiteral("color: #ff0000;"));
    AvvisoBordo->setText(Q(r.AvvisoBordo));
    AvvisoBordo->setVisible(!r.AvvisoBordo.empty());
    sbdett->setEnabled(r.Dettagli);
    // Lines without a surface are emptied: none is left from earlier results.
    superficie_ = r.Superficie;
    SuperficieMinimo->setText(Q(r.SuperficieMinimo));
    CasoMinimo->setText(Q(r.CasoMinimo));
    Massimo->setText(Q(r.Massimo));
    SuperficieMassimo->setText(Q(r.SuperficieMassimo));
    CasoMassimo->setText(Q(r.CasoMassimo));
}

// A plain QWidget has none of the closing keys of a QDialog, so they are handled here; Key_Enter
// is the one on the keypad. Other keys go on to the base class.
void TfrmRisultatiSintesi::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

// The table gets no parent, so it stays open when the summary is closed and destroyed. One already
// open is only brought to the front, with its list as it is.
void TfrmRisultatiSintesi::BtCerchiClick() {
    if (!frmCerchi) frmCerchi = new TfrmCerchi(nullptr, 0, -1);
    frmCerchi->show();
    frmCerchi->raise();
}

void TfrmRisultatiSintesi::sbdettClick() {
    // The details are those of the critical surface the summary names.
    if (IndiceValido(superficie_)) {
        // Set before AggiornaSuperficie, which takes no argument. The index is checked at the
        // click because the results may have changed since the last Aggiorna: with 50 surfaces 0
        // to 49 pass, while -1 and 50 leave the current surface as it was.
        SuperficieCorrente = superficie_;
        if (frmGrafica) frmGrafica->SelezionaSuperficie(SuperficieCorrente);
    }
    // Created with the summary as parent, so it cannot outlive it; an open one is reused and
    // refreshed.
    if (!frmDettagliCerchio) frmDettagliCerchio = new TfrmDettagliCerchio(this);
    frmDettagliCerchio->AggiornaSuperficie();
    frmDettagliCerchio->show();
    frmDettagliCerchio->raise();
}
