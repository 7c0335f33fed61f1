// The partial factors of the current surface with its retaining works
// (TfrmDettagliCerchio), opened from the results summary
// (U_frmrisultatisintesi) and from the slice details (U_frmcarstrisce).
#pragma once
#include <QWidget>

class QLabel;
class ZeGrid;

class TfrmDettagliCerchio : public QWidget {
    Q_OBJECT
public:
    explicit TfrmDettagliCerchio(QWidget* genitore);
    ~TfrmDettagliCerchio() override;
    void AggiornaSuperficie();
    QLabel* PanelAlto;
    ZeGrid* ZeGrid1;
    double Richiesto = 1.0;
    int Superficie = -1;
};

extern TfrmDettagliCerchio* frmDettagliCerchio;
