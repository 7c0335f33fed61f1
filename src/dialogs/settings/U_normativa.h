// The design-code dialog: the code among the three the program knows and
// the two sets of partial and safety coefficients (static and seismic
// combinations), edited in place on the project's globals. Its close check
// asks before accepting coefficients that differ from the chosen code's.
#pragma once
#include "QtDialogo.h"

class QGridLayout;
class QPushButton;
class QTabWidget;
class TRadioG;
class TZeEdit;
struct LimiteCampo;

class TfrmNormativa : public DialogoModale {
    Q_OBJECT
public:
    explicit TfrmNormativa(QWidget* genitore = nullptr);

    // The enabling rule of the code: the N.T.C. edits under codes 1 and 2,
    // the D.M. 1988 edits under code 0.
    void RadioG1Click();
    // "Imposta coefficienti": the defaults of the chosen code (nothing
    // under code 0), every N.T.C. edit redisplayed.
    void SpeedButton1Click();

    TRadioG* RadioG1;
    QTabWidget* PageControl1;
    // Page "Coefficienti Azioni": static / seismic of elements 0 to 3.
    TZeEdit *ZeEdit6, *ZeEdit28, *ZeEdit3, *ZeEdit25, *ZeEdit88, *ZeEdit93, *ZeEdit9, *ZeEdit31;
    // Page "Coefficienti Parametri geotecnici": elements 4 to 7.
    TZeEdit *ZeEdit34, *ZeEdit12, *ZeEdit37, *ZeEdit15, *ZeEdit40, *ZeEdit20, *ZeEdit57, *ZeEdit55;
    // Page "Coefficienti sicurezza": element 10 (D.M.), 8 (excavation
    // front) and 9 (natural slope).
    TZeEdit *ZeEdit4, *ZeEdit7, *ZeEdit10, *ZeEdit1, *ZeEdit13, *ZeEdit16;
    QPushButton *SpeedButton1, *btAccetta, *btAnnulla, *Button3;

protected:
    bool ChiusuraConsentita(int risultato) override;

private:
    TZeEdit* Edit(QWidget* pagina, const char* nome, double* var, const LimiteCampo& limite);
    // A row of a coefficient table: its captions, then the static and the
    // seismic edit of the element.
    void RigaCoefficienti(QGridLayout* g, int riga, const QStringList& didascalie, const char* statica,
                          const char* sismica, int elemento, const LimiteCampo& limite, TZeEdit*& es, TZeEdit*& ez);
    QList<TZeEdit*> ntc_;      // the edits that follow code > 0
    QList<TZeEdit*> dm_;       // the edits that follow code 0
};

// The main window's design-code command: copies the code and both sets,
// shows the dialog, puts the copies back on Cancel, and otherwise tells the
// main window (every bit) when the code or a coefficient changed. Answers
// the dialog's result.
int ComandoNormativa(QWidget* principale);

// The status-bar caption of a design code.
const char* DidascaliaNormativa(int codice);
