// The dialogs of the page layouter: its options (scale, gap, centring and
// insertion mode, opened from the results window), the drawing scale of the
// print preview with the snap step, and the modeless list of the placed
// drawings with their positions and pages.
#pragma once
#include <QWidget>
#include <functional>

#include "QtDialogo.h"
#include "U_finestraunica.h"

class IMPAGINATORE;
class QLabel;
class QPushButton;
class TRadioG;
class TZeCheck;
class TZeEdit;
class ZeGrid;

class TfrmOpzImpaginatore : public DialogoModale {
    Q_OBJECT
public:
    TfrmOpzImpaginatore(QWidget* genitore, IMPAGINATORE& impaginatore);
    // The drawing count and the state of "Cancella tutto".
    void AggiornaConteggio();

    IMPAGINATORE& Imp;
    TZeEdit *ZeEdit1, *ZeEdit2;
    TZeCheck *ZeCheck2, *ZeCheck3;
    TRadioG* RadioG1;
    QLabel* Label1;
    QPushButton *Button4, *btAccetta, *btAnnulla, *btHelp;
};

class TfrmScala : public DialogoModale {
    Q_OBJECT
public:
    TfrmScala(QWidget* genitore, IMPAGINATORE& impaginatore, int contestoHelp);

    IMPAGINATORE& Imp;
    TZeEdit *ZeEdit1, *ZeEdit2, *ZeEdit3;
    TZeCheck *ZeCheck1, *ZeCheck2;
    QPushButton *Button1, *Button2, *Button3;
};

// The preview's drawing-scale command: the dialog on the layouter; on
// "Annulla" scale, gap and the repositioning switch come back. Answers the
// modal result; `distanzaCambiata` tells whether the gap changed.
int EseguiScalaDisegno(QWidget* genitore, IMPAGINATORE& impaginatore, bool& distanzaCambiata);

class TfrmElencoDisegni;
extern TfrmElencoDisegni* frmElencoDisegni;

class TfrmElencoDisegni : public FinestraUnica<TfrmElencoDisegni> {
    Q_OBJECT
public:
    // The view names are optional (empty: "Disegno n").
    TfrmElencoDisegni(QWidget* proprietario, IMPAGINATORE& impaginatore, int contestoHelp,
                      const QStringList& nomiViste = {});
    // Row count and every cell read again.
    void Aggiorna();
    void EliminaClick();

    // Called after every change (the preview repaints).
    std::function<void()> DopoModifica;

    IMPAGINATORE& Imp;
    QStringList NomiViste;
    ZeGrid* Griglia;
    QPushButton *btElimina, *btHelp;
};

// The one drawing list, null while closed.
extern TfrmElencoDisegni* frmElencoDisegni;
