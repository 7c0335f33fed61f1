/*
 * Lays out caption and value labels in a grid and fills the values from a site record. The
 * constructor pairs the texts of TestiDidascalie and TestiValori by index, so a new row must go at
 * the same place in both and be counted in NumeroRighe. MostraLocalitaSisma keeps the window it
 * makes in frmLocalitaSisma, and the destructor clears that pointer so that the next call builds a
 * new window.
 */
#include "U_frmlocalitasisma.h"
#include "Zelingua.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>

#include "U_gelvoa.h"
#include "Ze_msg.h"

TfrmLocalitaSisma* frmLocalitaSisma = nullptr;

namespace {

// Rows 0 to 3 stand above the line. At i = 4 the line takes grid row 4, so "Comune" lands in grid
// row 5.
constexpr int RIGHE_PRIMO_GRUPPO = 4;
constexpr int LARGHEZZA_VALORI = 246;

}  // namespace

std::vector<std::string> TfrmLocalitaSisma::TestiDidascalie() {
    return {Testo("Tipo di Opera", "Type of structure"), Testo("Classe d'Uso", "Use class"),
            Testo("Vita Nominale", "Nominal life"),       Testo("Vita di Riferimento", "Reference life"),
            Testo("Comune", "Municipality"),              Testo("Provincia", "Province"),
            Testo("Regione", "Region"),                   Testo("Latitudine", "Latitude"),
            Testo("Longitudine", "Longitude")};
}

std::vector<std::string> TfrmLocalitaSisma::TestiValori(const cGelvoa& sito) {
    static const char* const tipi[] = {"Opera provvisoria", "Opera ordinaria", "Opera di importanza strategica"};
    static const char* const classi[] = {
        "I - Presenza occasionale di persone", "II - Normali affollamenti e industrie non pericolose",
        "III - Affollamenti significativi e industrie non pericolose",
        "IV - Opere strategiche ed industrie molto pericolose"};
    // The limits 3 and 4 below must follow the sizes of the two tables: an entry added to a table
    // shows as "" until its limit grows too.
    const int tipo = sito.TipoCostruzione, classe = sito.ClasseUso;
    return {tipo >= 0 && tipo < 3 ? tipi[tipo] : "",
            classe >= 0 && classe < 4 ? classi[classe] : "",
            std::to_string(sito.VitaNominale) + Testo(" anni", " years"),
            std::to_string(sito.VitaRiferimento) + Testo(" anni", " years"),
            sito.Comune,
            sito.Provincia,
            sito.Regione,
            TestoValoreUnita(sito.Latitudine, UDIM, 6),
            TestoValoreUnita(sito.Longitudine, UDIM, 6)};
}

TfrmLocalitaSisma::TfrmLocalitaSisma(QWidget* proprietario, const cGelvoa* sito)
    : QWidget(proprietario, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmLocalitaSisma"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(T("Dettagli", "Details"));
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(235, 255, 217));
    setPalette(p);
    setAutoFillBackground(true);

    // Captions and values in two columns that follow their texts; the
    // second group of rows below the orange line.
    auto* g = new QGridLayout(this);
    // The layout sets the window's size from its contents, so the user cannot resize it and longer
    // texts widen it.
    g->setSizeConstraint(QLayout::SetFixedSize);
    g->setHorizontalSpacing(8);
    const std::vector<std::string> didascalie = TestiDidascalie();
    int riga = 0;
    for (int i = 0; i < NumeroRighe; ++i) {
        if (i == RIGHE_PRIMO_GRUPPO) {
            auto* linea = new QFrame(this);
            linea->setFixedHeight(3);
            // The frame is given no shape, so the strip is only its filled background; without
            // this the orange set below would not be painted.
            linea->setAutoFillBackground(true);
            QPalette pl = linea->palette();
            pl.setColor(QPalette::Window, QColor(255, 128, 0));
            linea->setPalette(pl);
            g->addWidget(linea, riga++, 0, 1, 2);
        }
        Didascalie[i] = new QLabel(QString::fromStdString(didascalie[static_cast<size_t>(i)]), this);
        // The dashes remain when the constructor gets a null record.
        Valori[i] = new QLabel(QStringLiteral("----"), this);
        QFont f = Valori[i]->font();
        f.setBold(true);
        Valori[i]->setFont(f);
        g->addWidget(Didascalie[i], riga, 0);
        g->addWidget(Valori[i], riga++, 1);
    }
    // The value column keeps at least the width it always had.
    g->setColumnMinimumWidth(1, LARGHEZZA_VALORI);

    // Filled once, from the record as it is now.
    if (sito) {
        const std::vector<std::string> valori = TestiValori(*sito);
        for (int i = 0; i < NumeroRighe; ++i) Valori[i]->setText(QString::fromStdString(valori[static_cast<size_t>(i)]));
    }
}

TfrmLocalitaSisma::~TfrmLocalitaSisma() {
    // The window can also die with its owner, not just by being closed. The comparison leaves the
    // pointer alone when some other instance is destroyed.
    if (frmLocalitaSisma == this) frmLocalitaSisma = nullptr;
}

TfrmLocalitaSisma* MostraLocalitaSisma(QWidget* proprietario, const cGelvoa* sito) {
    // Both arguments count only when the window is made; while it is open, a call with another
    // record brings it forward with the texts it already has.
    if (!frmLocalitaSisma) frmLocalitaSisma = new TfrmLocalitaSisma(proprietario, sito);
    frmLocalitaSisma->show();
    frmLocalitaSisma->raise();
    return frmLocalitaSisma;
}
