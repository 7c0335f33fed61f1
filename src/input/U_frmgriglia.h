// The grid and snap dialog of the graphical input: steps of the drawing
// grid, grid drawn and as lines or dots, grid snapping, the tolerance of the
// snap to model points, the best zoom at a change of layer and, in the
// layers of the failure surfaces and of the centre grid, whether moved
// passage points stay on the ground profile. Every control writes its
// variable itself as the user works; Cancel puts every value back as it was
// when the dialog opened.
#pragma once
#include "Dati.h"
#include "QtDialogo.h"

class QLabel;
class QPushButton;
class TRadioG;
class TZeCheck;
class TZeEdit;

class TfrmGriglia : public DialogoModale {
    Q_OBJECT
public:
    // suProfilo: the window's switch of the passage points on the profile,
    // or null (the check box is then disabled); grigliaAPunti and
    // zoomOttimale: the window's view switches.
    TfrmGriglia(QWidget* genitore, int* suProfilo, int* grigliaAPunti, int* zoomOttimale);
    ~TfrmGriglia() override;

    void Traduci();
    // After the grid switch was written: the lines-or-dots group follows it.
    void ZeCheck1Click();

    QLabel *Label1, *Label2, *Label3;
    TZeEdit *ZeEdit1, *ZeEdit2, *ZeEdit3;
    TZeCheck *ZeCheck1, *ZeCheck2, *ZeCheck3, *ZeCheck4;
    TRadioG* RadioG1;
    QPushButton *Button1, *Button2, *btHelp;

protected:
    bool ChiusuraConsentita(int risultato) override;
    void Chiuso(int risultato) override;

private:
    RecordOpzioniGriglia opzioni_;
    int* suProfilo_;
    int* grigliaAPunti_;
    int* zoomOttimale_;
    int valori_[3];
};

extern TfrmGriglia* frmGriglia;
