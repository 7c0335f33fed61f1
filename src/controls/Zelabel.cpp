#include "Zelabel.h"

TZeLabel::TZeLabel(QWidget* genitore) : QLabel(genitore) {}

void TZeLabel::SetVar(double* var, int decimali) {
    variabile_ = var;
    if (!var) return;
    double v = *var;
    int corretti = decimali;
    if (VUnita == ANGOLI) {
        ConvertiAngolo(&v, ANGOLO_A_VISUALIZZATO);
    } else {
        const double f = FattoreConversione(VUnita, decimali, &corretti);
        if (f != 0.0) v /= f;
    }
    setText(QString::fromStdString(TestoFisso(v, 15, corretti)));
}

std::string TZeLabel::TestoUnita(TipoUnita k) {
    // The label shows the unit of the value it displays: the program's unit
    // names, but nothing for the kinds whose caption stays as it is. An area
    // is converted with length 2, so it is named with length 2 as well.
    switch (k) {
        case RIG_ASS:
        case RIG_ROT:
        case WINKLER:
        case AREA1:
        case UDIM: return std::string();
        default: return NomeUnita(k);
    }
}

void TZeLabel::SetLabel(int nudo) {
    if (variabile_) return;
    const std::string u = TestoUnita(VUnita);
    if (u.empty()) return;
    QString c = text();
    if (!nudo) c += QLatin1Char('[');
    c += QString::fromStdString(u);
    if (!nudo) c += QLatin1Char(']');
    setText(c);
}
