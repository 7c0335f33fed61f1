// The error-list window: a small modeless window that shows the analysis
// error list, one line per entry in red or black, with the help topic of the
// selected entry's code. One window at most: it is created on first use and
// shown again afterwards; closing it frees it. A tool window of its owner
// (the main window): above it, never above a dialog of the program nor
// above other programs. The result windows opened while it shows leave it
// in sight (SegnaInVista).
#pragma once
#include <QWidget>
#include <vector>

#include "Zegrid.h"

class QPushButton;

class TfrmErrori : public QWidget {
    Q_OBJECT
public:
    // codiceHelp: the help topic of every entry, or -1 for the topic of each
    // entry's code; bottoneHelp: 0 hides the help button.
    TfrmErrori(QWidget* genitore, int codiceHelp, int bottoneHelp);
    ~TfrmErrori() override;

    ZeGrid* Griglia = nullptr;
    QPushButton* btHelp = nullptr;
    // The font of the lines; its colour follows each entry.
    cCarFont Font;
    static constexpr int CONTESTO_HELP = 950;

    // The rows follow the entries of the error list.
    void Aggiorna();
    // The help topic of the selected entry: its code (0 with an empty list),
    // or the window's help code when that is not -1.
    int ContestoHelpVoce() const;

    // One row per kind of error, in the order of first appearance: the
    // first entry's text, with the count and the first surfaces when the
    // kind repeats. Each row keeps the index of its first entry.
    struct Gruppo {
        int primo = 0;
        std::vector<int> voci;
    };
    const std::vector<Gruppo>& Gruppi() const { return gruppi_; }
    // The text of a row as the window shows it.
    QString TestoRiga(int riga, int* colore) const;

private:
    int codiceHelp_;
    std::vector<Gruppo> gruppi_;
};

extern TfrmErrori* frmErrori;

// Shows the error list: creates the window on first use (topic of each
// entry's code, help button shown), fills it with the current entries and
// brings it to the front.
void MostraFinestraErrori(QWidget* genitore);
// Destroys the window when it exists and clears frmErrori (the hook of the
// error list for reading a project and clearing the results).
void DistruggiFrmErrori();
