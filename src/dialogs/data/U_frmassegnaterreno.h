// The choice of a stratum's soil or rock record and of its two switches,
// impermeable and rigid, with a read-only summary of the record shown.
#pragma once
#include "QtDialogo.h"

class QLabel;
class QCheckBox;
class QFrame;
class QPushButton;
class QTabWidget;
class QToolButton;
class TZeEdit;

class TfrmAssegnaTerreno : public DialogoModale {
    Q_OBJECT
public:
    // nascondiAnnulla: 1.0 hides "Annulla" (a new stratum must get a soil);
    // strato: the index of the stratum in the slope model.
    TfrmAssegnaTerreno(QWidget* proprietario, double nascondiAnnulla, int strato);

    // The 1-based number of the soil shown and chosen.
    int NumeroTerreno = 1;

    QLabel* LabelNumero = nullptr;
    TZeEdit* ZeEdit1 = nullptr;
    QToolButton* UpDownSu = nullptr;
    QToolButton* UpDownGiu = nullptr;
    QFrame* Shape1 = nullptr;
    QLabel* LabelNome = nullptr;
    QCheckBox* CheckImpermeabile = nullptr;
    QCheckBox* CheckRigido = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QLabel* LabelGamma = nullptr;
    QLabel* LabelGammaSat = nullptr;
    QLabel* LabelFi = nullptr;
    QLabel* LabelC = nullptr;
    QLabel* LabelFiU = nullptr;
    QLabel* LabelCu = nullptr;
    QLabel* LabelGSI = nullptr;
    QLabel* Labelmi = nullptr;
    QLabel* LabelD = nullptr;
    QLabel* LabelSigmaCi = nullptr;
    QLabel* LabelJRC = nullptr;
    QLabel* LabelJCS = nullptr;
    QLabel* LabelFiB = nullptr;
    QPushButton* Button1 = nullptr;  // "Accetta"
    QPushButton* Button2 = nullptr;  // "Annulla"
    QPushButton* btHelp = nullptr;

    // One step of the up-down: +1 up, -1 down, within 1 .. the soil count.
    void UpDown2Click(int passo);
    // The number the field stands for: the one typed when the field takes
    // it, otherwise NumeroTerreno.
    int NumeroMostrato() const;
    // The summary of that soil; the panel follows the number as it is
    // typed.
    void AggiornaRiepilogo();
    // Writes the stratum's switches.
    void Button1Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool ChiusuraConsentita(int risultato) override;
public:
    void reject() override;


private:
    int strato_;
};

// Opens the dialog on stratum `strato`; on Accept gives the stratum the
// chosen soil and announces the change. Answers the modal result (2 without
// opening it when there is no such stratum or no soil).
int AssegnaTerrenoStrato(QWidget* proprietario, int strato, double nascondiAnnulla);
