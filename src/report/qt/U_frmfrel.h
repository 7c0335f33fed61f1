// The report format dialog: fonts, text colours and alignments of the title,
// paragraph, sub-paragraph, symbol and body styles, fonts and backgrounds of
// the table styles, the colour of the table borders, the font of failed
// checks, and tab stops or tables for the columns. Every change goes into
// the report styles at once and lasts until the program ends.
#pragma once
#include <QString>

#include "QtDialogo.h"

class QLabel;
class QPushButton;
class QTabWidget;
class TRadioG;

class TfrmFRel : public DialogoModale {
    Q_OBJECT
public:
    explicit TfrmFRel(QWidget* genitore = nullptr);

    // The font dialog on style i; on confirmation its font and text colour.
    void ScegliFont(int stile);
    // The colour dialog on the background of style i.
    void ScegliColore(int stile);
    void AggiornaDescrizioni();
    // "Tahoma - Grassetto - 10".
    static QString DescrizioneFont(int stile);

    QTabWidget* PageControl1;
    // By style index; null where the style has no such control.
    QPushButton* PulsantiFont[20] = {};
    QLabel* Descrizioni[20] = {};
    TRadioG* Allineamenti[20] = {};
    QPushButton* Colori[20] = {};
    TRadioG* rgFormatoColonne;
    QPushButton *btAccetta, *btAnnulla, *btHelp;
};
