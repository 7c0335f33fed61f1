// The sheet-pile wall editor: piles, micropiles or a generic material under
// a concrete curb, with its anchors and a live preview.
#pragma once
#include "U_anteprimaintervento.h"

class QLabel;
class QPushButton;
class QTabWidget;
class SchedaTiranti;
class TZeCheck;
class TZeCombo;
class cParatia;

class TfrmParatia : public EditorIntervento {
    Q_OBJECT
public:
    TfrmParatia(QWidget* genitore, int indice, cParatia* paratia);
    cParatia* Paratia;
    PuntoR PosizioneIniziale;
    PuntoR PosizioneModificata;

    QTabWidget* Pagine;
    SchedaTiranti* Tiranti;
    TZeEdit* EditNome;
    QLabel* Label12;
    TZeEdit* EditAltezza;      // ZeEdit12
    TZeEdit* EditDiametro;     // ZeEdit13
    TZeEdit* EditInterasse;    // ZeEdit14
    TZeEdit* EditAltCordolo;   // ZeEdit15
    TZeEdit* EditLarCordolo;   // ZeEdit16
    TZeCombo* ZeCombo2;       // pile kind
    TZeEdit* EditTubolare;     // ZeEdit17
    TZeEdit* EditSpessore;     // ZeEdit18
    TZeEdit* EditInefficace;
    TZeEdit* EditResistenza;
    TZeEdit* EditX;
    TZeEdit* EditScavo;
    TZeEdit* EditSicurezza;
    TZeCheck* CheckAttivo;
    QPushButton* btOk;
    QPushButton* btAnnulla;

    void ZeEdit12Exit();
    void ZeCombo2Change();
    void Label12DblClick();
    // The outline rebuilt, then the extents.
    void AggiornaSagomaAnteprima();
    // The extents of the picture (the pane font height follows them); the
    // zoom window reset.
    void CalcolaEstensioniAnteprima();
    // The sheet-pile wall and its anchors, then QuoteAnteprima.
    void DisegnaAnteprima(Ze_Dxf& dxf);
    void QuoteAnteprima(Ze_Dxf& dxf);

protected:
    bool ChiusuraConsentita(int risultato) override;
    void DisegnaAnteprima(Ze_Dxf& dxf, TCanvas* canvas, bool schermo) override;
    void DescrizioneAutomatica() override { Label12DblClick(); }

private:
    // After an anchor's commit: the extents follow the anchors.
    void AnteprimaFigli();
};

extern TfrmParatia* frmParatia;
