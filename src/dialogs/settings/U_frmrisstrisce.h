// The slices of a surface (TfrmRisStrisce), shown from the analysed-surfaces
// table (U_frmcerchi), with their text export; and its companion, the choice
// of the slice export (TfrmEsportaStrisce) that the results window's command
// opens.
#pragma once
#include <QWidget>
#include <string>

#include "QtDialogo.h"
#include "U_tabellerisultati.h"

class QLabel;
class QPushButton;
class TRadioG;
class ZeGrid;

class TfrmRisStrisce : public QWidget {
    Q_OBJECT
public:
    TfrmRisStrisce(QWidget* genitore, int superficie);
    ~TfrmRisStrisce() override;
    // Shows another surface; nothing when it is already shown, unless its
    // results changed (a recalculation, a sort that put another surface in
    // its place): then it is cut again.
    void AggiornaSuperficie(int superficie, bool risultatiCambiati = false);
    // Shift and right click: the text export through the save dialog.
    void Esporta();
    int SuperficieMostrata = -1;
    int Ricalcoli = 0;  // cuts made (the same surface again cuts nothing)
    StrisceSuperficie Strisce;
    // The method and the factor the forces of the table belong to.
    QLabel* LabelFattore;
    ZeGrid* ZeGrid1;
    QPushButton* btHelp;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Didascalia();
};

// The choice of the slice export: the slices or their parts in the strata,
// and the file (the save dialog runs when the dialog closes; a cancelled one
// leaves the name empty).
class TfrmEsportaStrisce : public DialogoModale {
    Q_OBJECT
public:
    TfrmEsportaStrisce(QWidget* genitore, std::string* nome, int* tipo);
    TRadioG* RadioGroup1;
    QPushButton* Chiudi;

protected:
    bool ChiusuraConsentita(int risultato) override;

private:
    std::string* nome_;
};

extern TfrmRisStrisce* frmRisStrisce;

// The save dialog of the slice exports: the chosen name, empty when
// cancelled. Unset, the platform's dialog is shown.
extern std::string (*DialogoEsportaStrisce)(QWidget* genitore, const std::string& proposto);

// The results window's slice export (Ctrl+E): the current surface cut
// again, the choice, the file written and the outcome said.
void EsportaStrisceComando(QWidget* genitore);
