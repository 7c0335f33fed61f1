// The circular search settings: the grid of centres, the radius and its
// increments, the five circle modes with their points, and how many circles
// they make; the small dialog of the two grid steps alone.
#pragma once
#include <cstdint>
#include <functional>

#include "QtDialogo.h"

struct LimiteCampo;
struct PuntoR;
class QLabel;
class QPushButton;
class TZeCheck;
class TZeEdit;

// Set by the graphical input: puts it into point-pick mode with the code
// given (1 P, 2 P1 then P2, 4 Q1 then Q2). Unset, the "Set >>" buttons only
// close the dialog like "Accept".
extern std::function<void(int)> SceltaPuntoSupRottura;

class TfrmSupRottura : public DialogoModale {
    Q_OBJECT
public:
    explicit TfrmSupRottura(QWidget* genitore = nullptr);

    // The enabling rules and the count of circles; run at every click of a
    // switch and at every value a field takes.
    void ModificaStato();

    TZeEdit *EdOrigineX, *EdOrigineY, *EdPassoX, *EdPassoY, *EdPuntiX, *EdPuntiY;
    TZeEdit *EdRaggio, *EdIncremento, *EdNumeroIncrementi;
    TZeCheck *CkVariabile, *CkMaglia, *CkPuntoP, *CkDuePunti, *CkValleMonte, *CkTangenti;
    TZeEdit *EdPX, *EdPY, *EdP1X, *EdP1Y, *EdP2X, *EdP2Y;
    TZeEdit *EdXv1, *EdXv2, *EdXm1, *EdXm2, *EdNv, *EdNm;
    TZeEdit *EdQ1X, *EdQ1Y, *EdQ2X, *EdQ2Y;
    QPushButton *BtP, *BtP1P2, *BtQ1Q2;
    QLabel* Conteggio;
    QPushButton *Button1, *Button2, *Button3;

protected:
    bool ChiusuraConsentita(int risultato) override;

private:
    void Scelta(int codice);
};

class TfrmPassoMaglia : public DialogoModale {
    Q_OBJECT
public:
    explicit TfrmPassoMaglia(QWidget* genitore = nullptr);
    TZeEdit *EdPassoX, *EdPassoY;
    QPushButton *Button1, *Button2, *Button3;
};

// The two bound edits of a point of the search dialogs (both coordinates
// within the range of the field, U_limitimodello.h), named in the messages
// by the point's name ("X del punto P1"): the captions beside them ("X1=")
// say which point only with the check box above.
void EditPunto(QWidget* genitore, const char* nomeX, const char* nomeY, PuntoR& p, const LimiteCampo& limite,
               TZeEdit*& x, TZeEdit*& y, const char* punto);

// Makes a double-click in the edit set the point's y to the ordinate of the
// ground profile at the point's x and show it (nothing while the slope has
// no surface). The edit's typed texts are committed first.
void QuotaProfiloConDoppioClic(TZeEdit* edit, PuntoR* punto);

// Node counts that keep the grid's extent after the steps changed from the
// old ones to the current ones: Nx x old DX / new DX (likewise y),
// truncated, computed in floating point and kept within 1..500; a step that
// is not positive leaves its count alone.
void RiscalaMaglia(double vecchioPassoX, double vecchioPassoY);

// The main window's (and the graphical input's) command: copy of
// OpzioniAnalisi, dialog, copy back on Cancel, every bit to the main window
// when the record changed.
int ComandoSupRottura(QWidget* principale);
// The graphical input's command on the grid steps: on Accept the node
// counts are rescaled; on Cancel the steps are put back.
int ComandoPassoMaglia(QWidget* principale);
