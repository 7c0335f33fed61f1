// The display options of the graphical results window: what is drawn of the
// slope model and how (TfrmOpzGrafica), the dimension lines, the load
// scales and the fonts of dimensions and loads (TfrmOpzQuote), the fonts of
// soil descriptions, point numbers and the centre grid (TfrmFont), and the
// two fonts of a diagram view (TfrmOpzFont). Every control is bound to its
// variable and sends no change message: the results window repaints (and
// marks the project modified) when a dialog closes with "Accetta".
#pragma once
#include <cstdint>

#include "Pl_canvas.h"
#include "QtDialogo.h"

class QPushButton;
class TRadioG;
class TZeCheck;
class TZeEdit;

// A button that edits one font entry of the drawings: the font dialog is
// preset from the entry and, on OK, the entry takes the chosen face, size
// and style at once (whatever then closes the options dialog). An entry
// still empty (height 0) takes the height of the window's default font.
QPushButton* PulsanteFont(QWidget* genitore, const char* nome, const QString& testo, LOGFONT* font, int32_t* colore);

class TfrmOpzGrafica : public DialogoModale {
    Q_OBJECT
public:
    // The results window's two switches: fit on view change and the soil
    // fills of the surface-diagram view.
    TfrmOpzGrafica(QWidget* genitore, int32_t* zoomOttimale, int32_t* fillaturaDiagrammi);

    // The legend, the fills and the descriptions follow "Strati".
    void ZeCheckStratiClick();

    TZeCheck *ZeCheckStrati, *ZeCheckNodi, *ZeCheckCarichi, *ZeCheckInterventi, *ZeCheckFalda, *ZeCheckFillature,
        *ZeCheckDescrizione, *ZeCheckFillaturaDiagrammi, *ZeCheckCondizioni, *ZeCheckNoRosso, *ZeCheckZoom;
    TRadioG *RadioLegenda, *RadioFsInterventi;
    QPushButton *Button1, *Button2, *btHelp;
};

class TfrmOpzQuote : public DialogoModale {
    Q_OBJECT
public:
    explicit TfrmOpzQuote(QWidget* genitore = nullptr);

    // The dimension controls follow "Attiva quotature", the interventions'
    // font button "Quota interventi".
    void Abilita();

    TZeCheck *ZeCheckAttiva, *ZeCheckParziali, *ZeCheckProgressive, *ZeCheckAltimetriche, *ZeCheckFalda,
        *ZeCheckInterventi, *ZeCheckCarichi, *ZeCheckValori, *ZeCheckDescrizione;
    TZeEdit *ZeEditDistanza, *ZeEditAltezza, *ZeEditConcentrati, *ZeEditDistribuiti;
    TRadioG *RadioPunti, *RadioPosizione;
    QPushButton *btFontParziali, *btFontProgressive, *btFontAltimetriche, *btFontInterventi, *btFontCarichi;
    QPushButton *Button1, *Button2, *btHelp;
};

class TfrmFont : public DialogoModale {
    Q_OBJECT
public:
    explicit TfrmFont(QWidget* genitore = nullptr);
    QPushButton *btDescrizione, *btNumerazione, *btMaglia;
    QPushButton *Button1, *Button2, *btHelp;
};

class TfrmOpzFont : public DialogoModale {
    Q_OBJECT
public:
    // The text and dimension fonts, with their colours, of the view shown.
    TfrmOpzFont(QWidget* genitore, LOGFONT* testo, int32_t* coloreTesto, LOGFONT* quote, int32_t* coloreQuote);
    QPushButton *btQuote, *btTesto;
    QPushButton *Button1, *Button2, *btHelp;
};
