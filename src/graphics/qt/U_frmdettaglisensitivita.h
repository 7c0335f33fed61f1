// The details of the sensitivity diagrams: the points of the intervention-
// position curves one curve at a time (TfrmDettagliPosInt, modeless), and the
// points of the sensitivity curve with the switch that carries a chosen value
// into the model for a new analysis (TfrmDettagliASen, modal).
#pragma once
#include <QWidget>

#include "QtDialogo.h"
#include "U_libgeom.h"

class QLabel;
class QPushButton;
class TZeCheck;
class ZeGrid;

class TfrmDettagliPosInt : public QWidget {
    Q_OBJECT
public:
    explicit TfrmDettagliPosInt(QWidget* owner);
    ~TfrmDettagliPosInt() override;

    ZeGrid* ZeGrid1 = nullptr;
    QPushButton* prec = nullptr;   // "<<"
    QPushButton* succ = nullptr;   // ">>"
    QLabel* Numero = nullptr;      // the curve number
    QLabel* Totale = nullptr;      // "[ n ]"
    QLabel* LabelR = nullptr;      // "R = ..."
    int CurvaCorrente = 0;

    void precClick();
    void succClick();
    void Aggiorna();

protected:
    void closeEvent(QCloseEvent*) override;
};
extern TfrmDettagliPosInt* frmDettagliPosInt;

class TfrmDettagliASen : public DialogoModale {
    Q_OBJECT
public:
    // The caller's switch (in: 0) and chosen row (in: -1), the curve (copied).
    TfrmDettagliASen(QWidget* owner, int* applica, int* riga, const LPointR* punti);

    ZeGrid* ZeGrid1 = nullptr;
    TZeCheck* ZeCheck1 = nullptr;
    QPushButton* Button1 = nullptr;  // "Chiudi"
    QPushButton* Button2 = nullptr;  // "Help"

protected:
    bool ChiusuraConsentita(int risultato) override;

private:
    int* applica_;
    int* riga_;
    LPointR punti_;
};

// The results window's "Dettagli analisi sensitività": the position details
// in view 11, otherwise the modal details; a value carried into the model
// clears the results, is applied and is announced with message 1425 (all
// bits). Answers 1 when the model was changed.
int DettagliAnalisiSensitivita(QWidget* owner, int vista);
