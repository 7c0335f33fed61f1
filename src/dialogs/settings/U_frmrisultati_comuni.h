// The small helpers the result windows share: the window flags, the colours of
// their labels, a label and a button made with their object names, and the
// check of a surface index. Only the units of the result windows include it:
// U_frmrisultatisintesi, U_frmcerchi, U_frmriassunto, U_frmrisstrisce,
// U_frmdettaglicerchio, U_frmselcerchio and U_comandirisultati.
#pragma once
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <string>

#include "Dati.h"
#include "Pl_types.h"

namespace finestre_risultati {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

// The tables are tool windows of the main window (ApriSottoLeBarre places them).
constexpr Qt::WindowFlags FINESTRA = Qt::Tool;
constexpr TColor MARRONE = 0x000080;
constexpr TColor BLU_NOTTE = 0x800000;
constexpr TColor VERDE = 0x008000;

inline QLabel* Etichetta(QWidget* w, const char* nome, TColor colore = clBlack) {
    auto* l = new QLabel(w);
    l->setObjectName(QString::fromLatin1(nome));
    l->setStyleSheet(QStringLiteral("color: #%1%2%3;")
                         .arg(colore & 0xFF, 2, 16, QLatin1Char('0'))
                         .arg((colore >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                         .arg((colore >> 16) & 0xFF, 2, 16, QLatin1Char('0')));
    return l;
}

inline QPushButton* Pulsante(QWidget* w, const char* nome, const QString& testo) {
    auto* b = new QPushButton(testo, w);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

inline void Grassetto(QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

inline bool IndiceValido(int i) { return SuperficiAnalizzate && i >= 0 && i < IntestazioneRisultati.NumeroSuperfici; }

}  // namespace finestre_risultati
