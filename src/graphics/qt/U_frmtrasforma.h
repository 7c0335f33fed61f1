// The dialog that turns the surface shown in the results window into a
// user failure surface for a new analysis: the surface as the only one
// computed, or a generic surface from the bases of its slices, whole or cut
// at an abscissa keeping one part (with the thrust at the cut as a boundary
// condition when asked).
#pragma once
#include <QWidget>

class QLabel;
class QPushButton;
class TRadioG;
class TZeCheck;
class TZeEdit;
class TfrmGrafica;

extern int UnicaSuperficie;   // "Imposta come unica superficie di calcolo"
extern double AscissaTaglio;  // the cut abscissa (m)

class TfrmTrasforma : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTrasforma(TfrmGrafica* grafica);
    ~TfrmTrasforma() override;
    void AggiornaAbilitazioni();
    void BtAccettaClick();
    void BtSelClick();

    int Scelta = 0;      // 0 whole, 1 upstream part, 2 downstream part
    int Contorno = 0;    // "Reimposta condizioni al contorno"
    int Generica = 0;    // "Imposta calcolo per superficie generica"
    TZeCheck *ZeCheck1, *ChContorno, *ChCalcolo;
    TRadioG* Rgroup;
    TZeEdit* ZeEdit1;
    QLabel *Label2, *Label3;
    QPushButton *BtSel, *BtAccetta, *Button2, *btHelp;

private:
    TfrmGrafica* grafica_;
};

extern TfrmTrasforma* frmTrasforma;
