// The small tool window of the sensitivity view, "Diagramma Fs": the user
// picks the quantity to vary (and, for the back analysis, what it reduces);
// the curve of the current surface is then computed as a long work (the
// values on threads beside it, the interruption window with its bar and
// stop, every command locked), and adopted in one step once it ends whole.
#pragma once
#include <QWidget>
#include <functional>
#include <string>

#include "U_diagrammafs.h"

class QLabel;
class TRadioG;
class TZeCheck;

class TfrmDiagrammaFS : public QWidget {
    Q_OBJECT
public:
    TfrmDiagrammaFS(QWidget* owner, double top);
    ~TfrmDiagrammaFS() override;

    TRadioG* RadioG1 = nullptr;
    TZeCheck* ZeCheck1 = nullptr;   // "Variazione coesione"
    TZeCheck* ZeCheck2 = nullptr;   // "Variazione angolo attrito"
    QLabel* Messaggio = nullptr;

    void RadioG1Click();
    void ZeCheck1Click();
    // Computes the curve of the chosen kind for the current surface, to its
    // end or to the user's stop (the diagram then as it was).
    void AvviaCalcolo();
    bool CalcoloInCorso() const { return inCorso_; }
    // The computation ends within AvviaCalcolo: nothing is left to wait for.
    void AttendiCalcolo() {}

    // Called on the user-interface thread once a curve is adopted.
    std::function<void()> OnCalcolato;

    int Tipo = 0;  // the window's copy of TipoDiagrammaFS

protected:
    void closeEvent(QCloseEvent*) override;

private:
    bool inCorso_ = false;
};

extern TfrmDiagrammaFS* frmDiagrammaFS;

// The read-out of the sensitivity curve under a logical point of the view:
// "X = " the quantity varied and ";  Y = " the safety factor, each in its
// unit. Empty while the view has drawn no curve.
std::string LetturaDiagrammaSensitivita(int x, int y);
