// The distance window: the straight distance between the two points of the
// last measurement and its horizontal and vertical components.
#pragma once
#include <QWidget>

#include "U_libgeom.h"

class QLabel;

class TfrmDistanza : public QWidget {
public:
    TfrmDistanza(QWidget* parent, PuntoR inizio, PuntoR fine);
    ~TfrmDistanza() override;

    QLabel* Label1 = nullptr;  // horizontal component
    QLabel* Label2 = nullptr;  // vertical component
    QLabel* Label3 = nullptr;  // distance

    void MostraDistanza(PuntoR inizio, PuntoR fine);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // The points measured, shown again in new units.
    PuntoR inizio_, fine_;
};

extern TfrmDistanza* frmDistanza;
