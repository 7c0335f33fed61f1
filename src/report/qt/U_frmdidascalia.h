// The caption editor (text, angle, this-phase-only switch, font) and the
// modeless caption list of the results window (view, text, anchor, angle
// and font of every caption, with "Aggiungi" and "Elimina").
#pragma once
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "QtDialogo.h"
#include "U_finestraunica.h"
#include "U_gestionedidascalie.h"

class QLineEdit;
class QPushButton;
class QToolButton;
class TZeCheck;
class TZeEdit;
class ZeGrid;

class TfrmDidascalia : public DialogoModale {
    Q_OBJECT
public:
    // Edits the record in place; the switch is shown only when given.
    TfrmDidascalia(QWidget* genitore, DIDASCALIA& d, int contestoHelp, int* soloQuestaFase);
    // The angle by 5 degrees up or down, wrapping past 360.
    void PassoAngolo(int passo);
    void CaratteriClick();

    DIDASCALIA& D;
    QLineEdit* edDidascalia;
    TZeEdit* ZeEdit1;
    QToolButton *UpDown1Su, *UpDown1Giu;
    TZeCheck* ZeCheck1;
    QPushButton *btnCharDida, *btnAccetta, *btnAnnulla, *btnHelp;

protected:
    void Chiuso(int risultato) override;
};

// Runs the editor modally on the record; its modal result.
int ApriEditorDidascalia(DIDASCALIA& d, int contestoHelp, int* soloQuestaFase, int lingua);
// Edits caption `indice` of the list (see the core's ModificaDidascalia);
// when accepted the caption list window is refreshed.
int ModificaDidascalia(Lista<DIDASCALIA>& lista, int& indice, int contestoHelp, int faseCorrente, int lingua);

class TfrmElencoDida;
extern TfrmElencoDida* frmElencoDida;

class TfrmElencoDida : public FinestraUnica<TfrmElencoDida> {
    Q_OBJECT
public:
    // ridisegna repaints the results window; the captions switch may be null.
    TfrmElencoDida(QWidget* proprietario, std::function<void()> ridisegna, int lingua, int contestoHelp,
                   int32_t* attive, const QStringList& nomiViste, Lista<DIDASCALIA>& lista);
    void Aggiorna();
    void AggiungiClick();
    void EliminaClick();

    std::function<void()> Ridisegna;
    QStringList NomiViste;
    Lista<DIDASCALIA>& Lista_;
    ZeGrid* Griglia;
    TZeCheck* ZeCheck1;
    QPushButton *btAggiungi, *btElimina, *btHelp;

private:
    void Modificato();
};

// The one caption list, null while closed.
extern TfrmElencoDida* frmElencoDida;
