// The editor of a gabion-bench intervention: its data, bound to the object
// in place, and the preview of the benches with their dimensions beside
// them; and the table in which each bench gets its own base and height when
// they are not all alike. The caller keeps the copy that undoes a cancelled
// edit.
#pragma once
#include "QtDialogo.h"
#include "U_anteprimaintervento.h"
#include "U_libgeom.h"
#include "U_liste.h"

class QCheckBox;
class QPushButton;
class TZeCheck;
class TZeCombo;
class TZeEdit;
class ZeGrid;
class cGradone;

class TfrmGradoni : public EditorIntervento {
    Q_OBJECT
public:
    // indice: the intervention's index in the model, -1 for a new one.
    TfrmGradoni(QWidget* proprietario, int indice, cGradone* gradone);

    TZeEdit* EditNome = nullptr;
    TZeEdit* ZeEditNumero = nullptr;
    TZeEdit* ZeEditBase = nullptr;
    TZeEdit* ZeEditAltezza = nullptr;
    TZeCombo* ZeCombo3 = nullptr;
    TZeEdit* EditFondazioneValle = nullptr;
    TZeEdit* EditFondazioneMonte = nullptr;
    TZeEdit* EditSpessore = nullptr;
    TZeEdit* EditInclinazione = nullptr;
    TZeEdit* EditPeso = nullptr;
    TZeEdit* EditResistenza = nullptr;
    TZeEdit* EditPosizione = nullptr;
    TZeEdit* EditScavo = nullptr;
    TZeEdit* EditSicurezza = nullptr;
    TZeCheck* CheckAttivo = nullptr;
    TZeCheck* ZeCheck2 = nullptr;  // "Differenzia geometria"
    QPushButton* Button3 = nullptr;  // the step table
    QPushButton* btAccetta = nullptr;
    QPushButton* btAnnulla = nullptr;
    QPushButton* Button1 = nullptr;  // Help
    PannelloAnteprima* PanelG = nullptr;  // the preview pane

    int Differenzia = 0;

    // The step lists follow the number of steps / the uniform base / the
    // uniform height just committed.
    void ZeEdit39Exit();
    void ZeEdit40Exit();
    void ZeEdit41Exit();
    void ZeCheck2Click();
    void Button3Click();
    // Outline rebuilt, excavation height shown again, pane repainted.
    void AggiornaSagoma();

    // The preview: the outline rebuilt with the total height, then the
    // extents (the pane font height follows them); the benches with their
    // chains of dimensions (red, in the dialog's font), and on the screen
    // the vertex numbers when asked.
    void AggiornaSagomaAnteprima();
    void CalcolaEstensioniAnteprima();
    void DisegnaAnteprima(Ze_Dxf& dxf, TCanvas* canvas, bool schermo) override;
    // The dialog's font, and the larger of the height and the width of
    // "MMM" in it (device units): the dimensions' font and offset.
    TFont FontDialogo() const;
    int MisuraMMM() const;

protected:
    bool ChiusuraConsentita(int risultato) override;
    // Home, the arrows and the keypad's plus and minus move and zoom the
    // preview while none of the dialog's fields has the focus.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Abilita();
    int indice_;
    cGradone* g_;
    PuntoR posizione_;         // edited by "Posizione X"
    PuntoR posizioneIniziale_;
};

class TfrmElencoGradoni : public DialogoModale {
    Q_OBJECT
public:
    TfrmElencoGradoni(QWidget* proprietario, cGradone* gradone);
    ZeGrid* ZeGrid1 = nullptr;
    QPushButton* btAccetta = nullptr;
    QPushButton* btAnnulla = nullptr;
    QPushButton* btHelp = nullptr;

private:
    cGradone* g_;
};

extern TfrmGradoni* frmGradoni;
