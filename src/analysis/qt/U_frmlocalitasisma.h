// The read-only window of the seismic site ("Dettagli"): type of work, class
// of use, nominal and reference life, municipality, province, region,
// latitude and longitude of the site record, filled once when the window is
// made. A tool window that stays on top; closing it frees it.
#pragma once
#include <QWidget>
#include <string>
#include <vector>

class QLabel;
class cGelvoa;

class TfrmLocalitaSisma : public QWidget {
    Q_OBJECT
public:
    // Number of caption-and-value rows.
    static constexpr int NumeroRighe = 9;

    TfrmLocalitaSisma(QWidget* proprietario, const cGelvoa* sito);
    ~TfrmLocalitaSisma() override;

    QLabel* Didascalie[NumeroRighe] = {};
    QLabel* Valori[NumeroRighe] = {};

    // The captions and the texts the window shows for a record, in the
    // order of the rows (a type or class outside its codes shows "").
    static std::vector<std::string> TestiDidascalie();
    static std::vector<std::string> TestiValori(const cGelvoa& sito);
};

// The window while it is open; null otherwise.
extern TfrmLocalitaSisma* frmLocalitaSisma;

// Shows the window of the record: made when it is not open, else shown again.
TfrmLocalitaSisma* MostraLocalitaSisma(QWidget* proprietario, const cGelvoa* sito);
