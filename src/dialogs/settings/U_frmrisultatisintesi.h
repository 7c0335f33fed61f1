// The results summary window (TfrmRisultatiSintesi): the run's method,
// surfaces and extreme factors, with the way to the analysed-surfaces table
// (U_frmcerchi) and to the critical surface's details (U_frmdettaglicerchio).
#pragma once
#include <QWidget>

class QLabel;
class QPushButton;

class TfrmRisultatiSintesi : public QWidget {
    Q_OBJECT
public:
    TfrmRisultatiSintesi(QWidget* genitore, double secondi);
    ~TfrmRisultatiSintesi() override;
    // Composes every line again from the results as they are now.
    void Aggiorna();
    void BtCerchiClick();
    void sbdettClick();

    QLabel *Intestazione, *Metodo, *Generate, *Minimo, *MediaParziali, *Altro, *Governante, *Calcoli, *Verifica,
        *BaseTesa, *SuperficieMinimo, *CasoMinimo, *Massimo, *SuperficieMassimo, *CasoMassimo, *AvvisoBordo,
        *AzioneSismica;
    QPushButton *BtCerchi, *Chiudi, *btHelp, *sbdett;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    double secondi_;
    int superficie_ = -1;  // the surface the lines name
};

extern TfrmRisultatiSintesi* frmRisultatiSintesi;
