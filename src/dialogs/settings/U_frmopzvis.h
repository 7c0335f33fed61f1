// The surfaces of the results shown by conditions: the condition (a range of
// safety factor, volume, downstream or upstream abscissa; crossing an
// intervention; the surface that uses an intervention most) edited on the
// results window's OPZ_VIS record, bound in place.
#pragma once
#include "QtDialogo.h"

struct OPZ_VIS;
class QPushButton;
class TRadioG;
class TZeCheck;
class TZeCombo;
class TZeEdit;

class TfrmOpzVis : public DialogoModale {
    Q_OBJECT
public:
    TfrmOpzVis(QWidget* genitore, OPZ_VIS* opzioni);

    // The edits of the chosen range, the intervention list and criterion
    // (conditions 4 and 5, with interventions) and the centre switch
    // (circles or spirals in the analysis options).
    void Abilita();

    TRadioG* RadioCondizione;
    TZeEdit *ZeEditFsMin, *ZeEditFsMax, *ZeEditVolumeMin, *ZeEditVolumeMax, *ZeEditXValleMin, *ZeEditXValleMax,
        *ZeEditXMonteMin, *ZeEditXMonteMax;
    TZeCombo* ComboInterventi;
    TRadioG* RadioCriterio;
    TZeCheck *ZeCheckFsMinimo, *ZeCheckCentro;
    QPushButton *Button1, *Button2, *btHelp;

private:
    OPZ_VIS* o_;
};
