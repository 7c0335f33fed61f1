// The DXF import settings dialog: how the geometry import reads a drawing
// (the entities that make the surfaces, the layer filter, the length of one
// drawing unit, the mirror) and which layers hold the water table, the
// piezometric line and a failure surface. Its controls are bound straight to
// the import's settings record: a click writes at once, the scale is
// committed by "Accetta" (a value outside 0.001 to 9999 is refused with the
// range message and the dialog stays open), and "Annulla", Esc or the close
// box put the record back as it was when the dialog was built.
//
// Two forms: the full form of the geometry import, and the failure-surface
// form, in which only the scale, the failure-surface switch and its layer
// list are in use.
#pragma once
#include <string>
#include <vector>

#include "QtDialogo.h"
#include "U_dxfreader.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class TRadioG;
class TZeCheck;
class TZeEdit;

class TfrmTipoDXF : public DialogoModale {
    Q_OBJECT
public:
    // The dialog over the record (kept, not owned: it must outlive the
    // dialog), with the drawing's layer names and the file name.
    // formaSuperficieRottura non-zero gives the failure-surface form.
    TfrmTipoDXF(QWidget* genitore, int formaSuperficieRottura, ImpostazioniDxf& impostazioni,
                const std::vector<std::string>& layer, const std::string& nomeFile);
    ~TfrmTipoDXF() override;

    ImpostazioniDxf* Impostazioni;  // the record edited

    QLabel* Label3;         // the file name
    TRadioG* RadioG1;       // "Definizioni superfici": 0 polylines, 1 lines
    QFrame* Panel1;         // the layer filter
    QLabel* Label1;         // "Seleziona layer"
    TZeCheck* ZeCheck1;     // "Tutti i layer"
    QComboBox* clayer;      // the selected layer
    QGroupBox* GroupBox1;   // "Scala importazione"
    QLabel* Label4;         // "1 unità disegno = "
    TZeEdit* ZeEdit1;       // the scale
    QLabel* Label2;         // "metri"
    TZeCheck* ZeCheck2;     // "Specchia"
    QFrame* Panel2;         // the water lines
    TZeCheck* ZeCheck3;     // "Importa Falda"
    QComboBox* ComboBox1;   // its layer, after "---"
    TZeCheck* ZeCheck4;     // "Importa Piezometrica"
    QComboBox* ComboBox2;
    QFrame* Panel3;         // the failure surface
    TZeCheck* ZeCheck5;     // "Importa superficie rottura"
    QComboBox* ComboBox3;
    QPushButton* Button1;   // "Accetta" (1)
    QPushButton* Button2;   // "Annulla" (2)
    QPushButton* btHelp;

    // The layer list is in use exactly while the all-layers flag is 0.
    void ZeCheck1Click();
    // The chosen layer becomes the selected layer.
    void clayerChange();
    // Each line's layer list is in use exactly while its switch is 1.
    void ZeCheck3Click();
    void ZeCheck4Click();
    void ZeCheck5Click();
    // Item 0 ("---") empties the line's layer; any other item names it.
    void ComboBox1Change();
    void ComboBox2Change();
    void ComboBox3Change();
    void btHelpClick();
    // As it closes the dialog lets the record go: the controls are unbound, so
    // that nothing is written into it any more.
    void FormClose();

protected:
    // "Accetta" commits the scale; a refused value keeps the dialog open.
    bool ChiusuraConsentita(int risultato) override;
    // Any answer but OK puts the record back.
    void Chiuso(int risultato) override;

private:
    // The name of the item chosen in a layer list; `primo` is the index of
    // the first layer name in it (1 after "---").
    std::string NomeScelto(const QComboBox* lista, int primo) const;

    std::vector<std::string> layer_;  // the names as read, handed back byte for byte
    ImpostazioniDxf iniziali_;        // the record when the dialog was built
};

// The last dialog built; null once it has gone.
extern TfrmTipoDXF* frmTipoDXF;

// Shows the dialog modally over the main window and destroys it as soon as it
// closes. Answers 1 (accepted: the record holds the choices) or 2 (the
// record as it was).
int MostraDialogoTipoDxf(int formaSuperficieRottura, ImpostazioniDxf& impostazioni,
                         const std::vector<std::string>& layer, const std::string& nomeFile);

// Makes the geometry import and the failure-surface import show this dialog.
void InstallaDialogoImportazioneDxf();
