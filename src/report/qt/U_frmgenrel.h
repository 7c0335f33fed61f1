// The report generation dialog: the module switches of the report options,
// the language, the file name, the drawings dialog, and "Genera", which
// writes the report through GeneraRelazione. Controls write the options at
// once; "Annulla" closes without writing a report.
#pragma once
#include "QtDialogo.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TZeCheck;
class TZeEdit;

class TfrmGenRel : public DialogoModale {
    Q_OBJECT
public:
    explicit TfrmGenRel(QWidget* genitore = nullptr);

    void Button1Click();    // "Opzioni"
    void btDisegniClick();  // "Disegni"
    void btGeneraClick();   // "Genera": writes the report and closes (1)

    TZeCheck *ckDatiGenerali, *ckNormative, *ckRichiami, *ckStratigrafia, *ckFalda, *ckCarichi, *ckInterventi,
        *ckOpzioni, *ckSuperfici, *ckForze, *ckSpostamenti, *ckDichiarazioni, *ckDisegni;
    QRadioButton *rbItaliano, *rbInglese;
    TZeEdit* edNomeFile;
    QLineEdit* edCartella;
    QPushButton *Button1, *btDisegni, *btGenera, *btAnnulla, *btHelp;
};

// The drawings dialog: the five figure switches; "Accetta" and "Annulla"
// only close it.
class TfrmDisegniRelazione : public DialogoModale {
    Q_OBJECT
public:
    explicit TfrmDisegniRelazione(QWidget* genitore = nullptr);
    TZeCheck *ckStratigrafia, *ckMappaFS, *ckCurveLivello, *ckSuperficie, *ckForze;
};

// The main window's report commands.
void ComandoGeneraRelazione(QWidget* principale);
void ComandoFormatoRelazione(QWidget* principale);
void ComandoEsportaDatiSismici(QWidget* principale);
