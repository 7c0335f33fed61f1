// The retaining-wall editor: stem, foundation, shear key or pile rows,
// anchors, position and excavation, with a live preview.
#pragma once
#include "U_anteprimaintervento.h"
#include "U_paratia.h"

class QLabel;
class QPushButton;
class QTabWidget;
class SchedaTiranti;
class TZeCheck;
class TZeCombo;
class ZeGrid;
class cMuro;

class TfrmMuro : public EditorIntervento {
    Q_OBJECT
public:
    TfrmMuro(QWidget* genitore, int indice, cMuro* muro);
    cMuro* Muro;
    PuntoR PosizioneIniziale;
    PuntoR PosizioneModificata;
    cParatia PaloCorrente;       // working copy of the current pile row
    double XPaloRelativa = 0.0;  // its abscissa from the wall's

    QTabWidget* Pagine;
    SchedaTiranti* Tiranti;
    TZeEdit* EditNome;
    QLabel* Label12;
    TZeEdit* EditParamento;
    TZeEdit* EditTesta;
    TZeEdit* EditIncEsterna;
    TZeEdit* EditIncInterna;
    TZeEdit* EditValle;
    TZeEdit* EditMonte;
    QLabel* Label5;              // foundation length
    TZeEdit* EditSpessoreFond;
    TZeCombo* ZeCombo1;          // shear key
    TZeEdit* EditAltDente;
    TZeEdit* EditLarDente;
    TZeEdit* EditResistenza;
    ZeGrid* ZeGrid1;             // pile rows
    QPushButton* btAdd;
    QPushButton* btDel;
    TZeEdit* EditXPalo;
    TZeEdit* EditLunghezzaPalo;
    TZeEdit* EditDiametroPalo;
    TZeEdit* EditInterassePalo;
    TZeCombo* ZeCombo2;          // pile kind
    TZeEdit* EditTubolare;
    TZeEdit* EditSpessoreTub;
    TZeEdit* EditX;
    TZeEdit* EditScavo;
    TZeEdit* EditSicurezza;
    TZeCheck* CheckAttivo;
    QPushButton* BtOk;
    QPushButton* Button2;

    void ZeEdit1Exit();
    void AggiornaStatoMuro();
    void btAddClick();
    void btDelClick();
    void ConfermaPalo();
    void AggiornaCampiPalo();
    void Label12DblClick();
    // The outline rebuilt (pile rows seated), then the extents.
    void AggiornaSagomaAnteprima();
    // The extents of the picture; the zoom window reset.
    void CalcolaEstensioniAnteprima();
    // The wall, its pile rows and anchors, then QuoteAnteprima.
    void DisegnaAnteprima(Ze_Dxf& dxf);
    void QuoteAnteprima(Ze_Dxf& dxf);

protected:
    bool ChiusuraConsentita(int risultato) override;
    void DisegnaAnteprima(Ze_Dxf& dxf, TCanvas* canvas, bool schermo) override;
    void DescrizioneAutomatica() override { Label12DblClick(); }

private:
    int PaloIndice() const;
    void AbilitaTubolare();
    void EliminaPalo(int i);
    // After a child's commit: the extents follow the children.
    void AnteprimaFigli();
    bool fontAnteprimaFissato_ = false;  // the pane font height is set once
};

extern TfrmMuro* frmMuro;
