// The analysed-surfaces table (TfrmCerchi), virtual: it keeps the indices of
// the surfaces it shows and asks the results for each cell it paints. Its
// slices open in U_frmrisstrisce; its sort button runs the command of
// U_comandirisultati.
#pragma once
#include <QWidget>
#include <vector>

class QLabel;
class QPushButton;
class TRadioG;
class ZeGrid;

class TfrmCerchi : public QWidget {
    Q_OBJECT
public:
    TfrmCerchi(QWidget* genitore, int modo, int posizione);
    ~TfrmCerchi() override;
    // Rebuilds the list and selects data row posizione + 1 (-1: the row
    // stays where it is).
    void AggiornaElenco(int posizione);
    // The row of a surface selected, as the current surface's; false when
    // the list does not hold it (the row stays).
    bool MostraSuperficie(int superficie);
    // A filter of the window changed: the list made again, the current
    // surface on its row when listed, else the critical or the first one
    // listed made current.
    void CambiaFiltro();
    void FiltraElenco();
    void BtStriscieClick();
    void Button3Click();
    // The surface of data row r (from 1), -1 outside the list.
    int SuperficieRiga(int r) const;

    std::vector<int> ElencoSuperfici;
    int ModoCondizioni = 0;
    int RigaSelezionata = -1;
    int FiltroForma = -1;
    int FiltroSisma = -1;
    int FiltroTensionCrack = 0;

    ZeGrid* ZeGrid1;
    QWidget* PanelFiltri;
    TRadioG *RadioGroup1, *RadioGroup2;
    QLabel* LabelNs;
    QPushButton *Button3, *BtStriscie, *Button1, *btHelp;

private:
    int formaScelta_ = 0;
    int sismaScelta_ = 0;
};

extern TfrmCerchi* frmCerchi;
