// The surface detail window of the results window: the current surface in
// words and numbers on a first page (geometry, generation, volume, weight,
// ends and chord, the method's safety coefficient against the required
// one), the ten methods' coefficients with a bar chart on a second page, the
// partial factors and the vertices of the surface in two satellite windows.
#pragma once
#include <QWidget>

#include "U_tabellerisultati.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

class TfrmCarStrisce : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCarStrisce(QWidget* genitore);
    ~TfrmCarStrisce() override;
    // Everything from the current surface and method.
    void MostraDettagliSuperficie();
    void sbdettClick();
    void sbvertClick(bool giu);

    DettagliSuperficie Dettagli;
    QTabWidget* PageControl1;
    QWidget *Panel1, *Panel2;
    QLabel *Label1, *Label7, *Label3, *Label4, *Label5, *Label6, *Label8, *Label30, *Label2, *Label31, *labeltipo,
        *Label27;
    QLabel* Valori[10];
    QPushButton* sbdett;
    QToolButton* sbvert;
    QPushButton* btHelp;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

// The vertices of a surface, one row each.
class TfrmSuperfV : public QWidget {
    Q_OBJECT
public:
    TfrmSuperfV(QWidget* genitore, int superficie);
    ~TfrmSuperfV() override;
    int Superficie;
    class ZeGrid* ZeGrid1;
};

extern TfrmCarStrisce* frmCarStrisce;
extern TfrmSuperfV* frmSuperfV;

// The results window's surface-details button: the window created when
// absent, filled and shown.
void ApriDettagliSuperficie(QWidget* genitore);
