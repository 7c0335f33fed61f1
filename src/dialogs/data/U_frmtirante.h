// The anchor editor: description, geometry of the bar and of its curb,
// force data, active or passive, position on the ground profile, with a
// preview of the anchor and of its free and bonded lengths.
#pragma once
#include "U_anteprimaintervento.h"

class QLabel;
class QPushButton;
class TRadioG;
class TZeCheck;
class cTirante;

class TfrmTirante : public EditorIntervento {
    Q_OBJECT
public:
    // indice -1: a new anchor not yet in the model.
    TfrmTirante(QWidget* genitore, int indice, cTirante* tirante);
    cTirante* Tirante;
    PuntoR PuntoLavoro;       // the working point of the position edits
    PuntoR PosizioneIniziale;
    int ModoPosizione = 0;    // 0 assign X, 1 assign Y

    TZeEdit* EditNome;
    QLabel* Label12;          // "Descrizione intervento": double click fills the name
    TZeEdit* EditLunghezza;
    TZeEdit* EditInclinazione;
    TZeEdit* EditInterasse;
    TZeEdit* EditDiametro;
    TZeEdit* EditAltezzaCordolo;
    TZeEdit* EditLarghezzaCordolo;
    TZeEdit* EditPosizioneCordolo;
    TZeEdit* EditFondazione;
    TZeEdit* EditTiro;
    TZeEdit* EditTaglio;
    QLabel* LabelTiro;
    TRadioG* RadioG1;         // type
    TRadioG* RadioG2;         // position mode
    TZeEdit* EditX;
    TZeEdit* EditY;
    TZeCheck* CheckAttivo;
    QPushButton* btOk;
    QPushButton* btAnnulla;

    void RadioG1Click();
    void RadioG2Click();
    void ZeEdit29Exit();
    void Label12DblClick();
    // The outline rebuilt, then the extents.
    void AggiornaSagomaAnteprima();
    // The outline's box; the zoom window one metre larger both ways.
    void CalcolaEstensioniAnteprima();
    // The free and bonded lengths beside the bar, lettered along it.
    void QuoteAnteprima(Ze_Dxf& dxf);

protected:
    bool ChiusuraConsentita(int risultato) override;
    void DisegnaAnteprima(Ze_Dxf& dxf, TCanvas* canvas, bool schermo) override;
    void DescrizioneAutomatica() override { Label12DblClick(); }
};

extern TfrmTirante* frmTirante;
