// The unit converter: a stand-alone calculator with its own inputs, unit
// lists and factor tables, nothing to do with the project's display units.
// Each page converts one kind of quantity from the unit chosen on the left
// to the unit chosen on the right.
#pragma once
#include "QtDialogo.h"

class QLineEdit;
class QPushButton;
class QTabWidget;
class TRadioG;
class TZeEdit;

// The pages, in order.
enum PaginaConversione : int {
    pcForze = 0,
    pcPressioni,
    pcPesi,
    pcLunghezze,
    pcSuperfici,
    pcVolumi,
    pcAngoli,
    pcPortate,
    pcVelocita,
    NUMERO_PAGINE_CONVERSIONE
};

// The input of each page; they keep their values between openings (1 at start).
extern double ValoriConversione[NUMERO_PAGINE_CONVERSIONE];

// The result of a page: value in the unit `da` converted to the unit `a`.
double ConvertiUnita(int pagina, int da, int a, double valore);
// The slope text of an angle: 100 tan of the angle, "Verticale" for a right
// angle and "Impossibile" beyond it, the angle taken in its own unit.
QString TestoPendenza(int da, double valore);

class TfrmConversione : public DialogoModale {
    Q_OBJECT
public:
    explicit TfrmConversione(QWidget* genitore = nullptr);
    ~TfrmConversione() override;

    struct Pagina {
        TRadioG* da = nullptr;
        TRadioG* a = nullptr;
        TZeEdit* valore = nullptr;
        QLineEdit* risultato = nullptr;
    };
    QTabWidget* PageControl1 = nullptr;
    Pagina Pagine[NUMERO_PAGINE_CONVERSIONE];
    QLineEdit* edPendenza = nullptr;
    QPushButton* btChiudi = nullptr;
    // 1 while the dialog is shown at double size.
    int Ingrandito() const { return ingrandito_; }

    // Recomputes the result of a page (and the slope on the angle page).
    void Calcola(int pagina);

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    // The values typed stay for the next opening, whichever way it closes.
    bool ChiusuraConsentita(int risultato) override;

private:
    void AggiornaMisure();
    int ingrandito_ = 0;
    QSize dimensioneNormale_;
};

extern TfrmConversione* frmConversione;

// The tools command "Conversioni": shows the converter modally and frees it.
void ApriConversione(QWidget* genitore);
