// The style options of the plots: the x-y diagram of the sensitivity view
// (TfrmOpzDiagrammi), the accelerogram plots (TfrmOpzGrphAcc), the diagrams
// of the slice window (TfrmOpzGrphDia) with their fill (TfrmColoreDiagrammi).
#pragma once
#include <QWidget>
#include <cstdint>

#include "Pl_canvas.h"
#include "QtDialogo.h"

class QPushButton;
class QSpinBox;
class TZeCheck;
struct StileDiagramma;
struct RecordOpzioniGraficoAccelerogramma;

// The colour dialog preset with c ("ColorDialog1"); true and c changed when
// accepted.
bool ChiediColore(QWidget* genitore, TColor& c);

class TfrmOpzDiagrammi : public DialogoModale {
    Q_OBJECT
public:
    TfrmOpzDiagrammi(QWidget* owner, StileDiagramma* stile);
    QSpinBox *Npx = nullptr, *Npy = nullptr;
    TZeCheck *DisegnaGriglia = nullptr, *ColoraGriglia = nullptr, *QuotaTutti = nullptr, *QuotaNotevoli = nullptr,
             *ScriviTitolo = nullptr, *DisegnaPunti = nullptr;
    QPushButton* Colore = nullptr;
    QPushButton *Accetta = nullptr, *Annulla = nullptr;

private:
    StileDiagramma* stile_;
    void MostraColore();
};

class TfrmOpzGrphAcc : public DialogoModale {
    Q_OBJECT
public:
    // Edits the record in place (the program's options unless told).
    explicit TfrmOpzGrphAcc(QWidget* owner, RecordOpzioniGraficoAccelerogramma* opzioni = nullptr);
    TZeCheck *QuotaDurata = nullptr, *QuotaAccelerazioni = nullptr, *ScriviKc = nullptr;
    QPushButton *FontQuote = nullptr, *FontEtichette = nullptr, *ColoreSfondo = nullptr, *ColoreDiagramma = nullptr,
                *Chiudi = nullptr;

private:
    RecordOpzioniGraficoAccelerogramma* o_;
};

class TfrmColoreDiagrammi : public DialogoModale {
    Q_OBJECT
public:
    TfrmColoreDiagrammi(QWidget* owner, uint8_t* fillatura, int32_t* colore);
    QWidget* Campioni[8] = {};
    QPushButton *Accetta = nullptr, *Annulla = nullptr, *ColoreBtn = nullptr;
    // The outline colour of swatch i (red for the chosen pattern).
    TColor Contorno(int i) const;
    void Scegli(int i);

protected:
    bool eventFilter(QObject*, QEvent*) override;

private:
    uint8_t* fillatura_;
    int32_t* colore_;
};

class TfrmOpzGrphDia : public DialogoModale {
    Q_OBJECT
public:
    explicit TfrmOpzGrphDia(QWidget* owner);
    QPushButton *ColoreDiagramma = nullptr, *SfondoDiagramma = nullptr, *Chiudi = nullptr;
};

// The fill of the slice diagrams through TfrmOpzGrphDia: the project is
// marked modified when the stored options changed. Answers 1 when they did.
int OpzioniDiagrammiStriscia(QWidget* owner);
