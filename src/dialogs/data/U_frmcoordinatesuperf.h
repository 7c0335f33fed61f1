// The surfaces table: the points of one surface of the slope model at a
// time (surface 0 is the ground profile), browsed with "<<" and ">>".
// Points of a committed surface are retyped, inserted and deleted in the
// model; a new surface is built by typing its points ("Nuova", then "Fine").
#pragma once
#include <QWidget>

#include "U_polilinea.h"

class QLabel;
class QPushButton;
class ZeGrid;

class TfrmCoordinateSuperf : public QWidget {
    Q_OBJECT
public:
    // The surface shown first: *indice when given, else the ground profile.
    explicit TfrmCoordinateSuperf(QWidget* genitore = nullptr, const int* indice = nullptr);
    ~TfrmCoordinateSuperf() override;

    // With a polyline: shows a copy of it as the surface being built (state
    // 8). Without: shows the committed surface i (-1: the current one).
    void MostraSuperficie(const cPolilinea* p, int i);
    // Enables the buttons by state.
    void AbilitaPulsanti();
    // Shows the surface offset by -1, 0 or +1 from the current one.
    void SelezionaSuperficie(int scarto);

    // Handlers.
    void btNuovaClick();
    void btFineClick();
    void btCancellaClick();
    void btAggiungiPClick();
    void btInserisciPClick();
    void btCancellaPClick();
    void ZeGrid1EndCellEdit(int c, int r);

    int Stato = 0;              // 0 a committed surface, 8 a new one being built
    int SuperficieCorrente = -1;
    cPolilinea NuovaSuperficie;

    ZeGrid* ZeGrid1;
    QLabel* Etichetta;
    QPushButton *btAggiungiP, *btInserisciP, *btCancellaP;
    QPushButton *btNuova, *btFine, *btCancella, *btprec, *btsucc, *btChiudi, *Button1;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void AggiornaEtichetta(int k);
    void Righe();
    int RigaCorrente() const;
    void ConcludiNuovaSuperficie();
};

// The window while it exists, null otherwise.
extern TfrmCoordinateSuperf* frmCoordinateSuperf;

// Creates the window on first use and shows it (again).
void MostraCoordinateSuperf(QWidget* genitore, const int* indice = nullptr);
