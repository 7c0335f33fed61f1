// The background of the main window: its painting (bands of a linear
// gradient, alternately from the start to the end colour and back), the
// colour box the dialog picks its two colours with, and the dialog itself
// ("Select Color"), which edits a background record in place.
#pragma once
#include <QComboBox>
#include <QFrame>
#include <cstdint>
#include <functional>

#include "Pl_types.h"
#include "QtDialogo.h"
#include "U_configurazione.h"

class QPainter;
class QPushButton;
class QRect;
class TRadioG;
class TZeCheck;
class TZeEdit;

QColor ColoreDaTColor(TColor c);

// A linear gradient from one colour to the other over the rectangle, across
// it (orizzontale) or down it.
void DisegnaGradiente(QPainter& p, const QRect& r, TColor da, TColor a, bool orizzontale);
// The background of the record over the rectangle: the fondo colour, then
// the bands (CalcolaBande) each with its gradient.
void DisegnaSfondo(QPainter& p, const QRect& r, const RecordGradiente& g, TColor fondo);

// A drop-down list of colours bound to a colour variable: the standard and
// the extended colours of the platform, a few colours of the current
// palette, and "Custom..." which opens the colour dialog. A colour outside
// the list shows as its own entry at the top. Every change is written to the
// variable at once.
class ScatolaColore : public QComboBox {
    Q_OBJECT
public:
    ScatolaColore(QWidget* genitore, int32_t* colore);
    std::function<void()> OnChange;
    // Selects the colour (adding its entry when needed) and writes it.
    void ImpostaColore(TColor c);
    TColor Colore() const { return *colore_; }

private:
    void Scelto(int indice);
    int IndiceColore(TColor c) const;
    void AggiungiVoce(int posizione, const QString& nome, TColor c);
    int32_t* colore_;
    int precedente_ = 0;
};

// The bands of the record, as they will look on the window.
class AnteprimaSfondo : public QFrame {
    Q_OBJECT
public:
    AnteprimaSfondo(QWidget* genitore, const RecordGradiente* g);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    const RecordGradiente* g_;
};

class TfrmColorForm : public DialogoModale {
    Q_OBJECT
public:
    TfrmColorForm(QWidget* genitore, RecordGradiente* g);
    ScatolaColore *ColorBox1, *ColorBox2;
    TRadioG* RadioGroup1;
    TZeEdit* ZeEdit1;
    TZeCheck* ZeCheck1;
    AnteprimaSfondo* Anteprima;
    QPushButton *Button1, *Button2;

protected:
    // "Accetta" only with a band count the painting can use.
    bool ChiusuraConsentita(int risultato) override;

private:
    RecordGradiente* g_;
};
