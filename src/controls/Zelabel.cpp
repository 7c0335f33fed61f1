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
    const std::string l1 = NomeUnita(LUNG1), l2 = NomeUnita(LUNG2), f1 = NomeUnita(FORZA1);
    switch (k) {
        case LUNG1:
        case LUNG2:
        case LUNG3:
        case FORZA1:
        case FORZA2:
        case PRESS1:
        case PRESS2:
        case ANGOLI: return NomeUnita(k);
        case QLINEARE: return f1 + "/" + l1;
        case QAREA: return f1 + "/" + l1 + "q";
        case MOMENTO: return f1 + l1;
        case PESO: return f1 + "/" + l1 + "c";
        case AREA: return l1 + "q";
        case VOLUME: return l1 + "c";
        case INERZIA: return l2 + "^4";
        case WRES: return l2 + "^3";
        default: return std::string();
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
