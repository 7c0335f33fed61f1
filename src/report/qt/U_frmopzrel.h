// The report options dialog: which analysed surfaces and methods the
// results chapter lists, which are detailed, whether the summary table is
// printed and which factor is shown for surfaces crossing interventions.
// The radio groups and the summary box write the report options at once;
// "Accetta" writes the two surface lists and the two method selections,
// "Annulla" leaves them as they were.
#pragma once
#include "QtDialogo.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class TRadioG;
class TZeCheck;

class TfrmOpzRel : public DialogoModale {
    Q_OBJECT
public:
    explicit TfrmOpzRel(QWidget* genitore = nullptr);

    // The lowest factor of analysed surface i over the methods computed for
    // that gave it one (FattoreSuperficie); 1e10 when none.
    static double FSMinimoSuperficie(int i);

    void RadioG1Click();  // surfaces listed, by ModoSuperfici
    void RadioG2Click();  // surfaces detailed, by ModoDettagli
    void Button3Click();  // filter for the first list
    void Button4Click();  // filter for the second list
    void Button1Click();  // "Accetta"
    void AggiornaAbilitazioni();

    TZeCheck* ckQuadro = nullptr;
    TRadioG *RadioG1 = nullptr, *RadioG2 = nullptr, *RadioG3 = nullptr;
    QListWidget *Lista1 = nullptr, *Lista2 = nullptr;
    QCheckBox* Metodi1[10] = {};
    QCheckBox* Metodi2[10] = {};
    QPushButton *Button3 = nullptr, *Button4 = nullptr, *Button1 = nullptr, *Button2 = nullptr, *btHelp = nullptr;

private:
    void Filtra(QListWidget* lista);
};
