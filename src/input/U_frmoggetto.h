// The object-information window of the query mode: what the object under
// the cursor is and up to eight lines of its data.
#pragma once
#include <QWidget>

#include "U_inputgrafico.h"

class QGroupBox;
class QLabel;
class QToolButton;

class TfrmOggetto : public QWidget {
public:
    // A tool window at the left of the screen with its top edge at alto.
    explicit TfrmOggetto(QWidget* parent = nullptr, double alto = 0.0);
    ~TfrmOggetto() override;

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label[8] = {};
    QToolButton* btFiltro = nullptr;  // the search keeps to the current layer
    QLabel* Label9 = nullptr;

    // Shows the description of an object; an entry the model no longer
    // holds changes nothing.
    void Descrivi(const PuntoAggancio& o);
    void PulisciRighe();
    void Traduci();

private:
    // The object described last, described again in new units.
    PuntoAggancio descritto_{};
    bool descrive_ = false;
};

extern TfrmOggetto* frmOggetto;
