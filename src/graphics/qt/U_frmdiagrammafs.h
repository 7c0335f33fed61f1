// The small tool window of the sensitivity view, "Diagramma Fs": the user
// picks the quantity to vary (and, for the back analysis, what it reduces);
// the curve of the current surface is then computed off the user-interface
// thread, with progress and a stop button, and adopted in one step.
#pragma once
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "U_diagrammafs.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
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
    QProgressBar* Avanzamento = nullptr;
    QPushButton* Interrompi = nullptr;
    QLabel* Messaggio = nullptr;

    void RadioG1Click();
    void ZeCheck1Click();
    // Computes the curve of the chosen kind for the current surface (after
    // stopping one still running).
    void AvviaCalcolo();
    void FermaCalcolo();
    bool CalcoloInCorso() const { return lavoro_ != nullptr; }
    // Waits for the running computation and adopts it (tests).
    void AttendiCalcolo();

    // Called on the user-interface thread once a curve is adopted.
    std::function<void()> OnCalcolato;

    int Tipo = 0;  // the window's copy of TipoDiagrammaFS

protected:
    void closeEvent(QCloseEvent*) override;

private:
    struct Lavoro {
        CalcoloSensitivita calcolo;
        EsitoSensitivita esito;
        std::atomic<int> fatti{0};
        std::atomic<bool> stop{false};
        std::atomic<bool> finito{false};
        std::thread filo;
    };
    std::unique_ptr<Lavoro> lavoro_;
    QTimer* timer_ = nullptr;
    void Controlla();
};

extern TfrmDiagrammaFS* frmDiagrammaFS;

// The read-out of the sensitivity curve under a logical point of the view:
// "X = " the quantity varied and ";  Y = " the safety factor, each in its
// unit. Empty while the view has drawn no curve.
std::string LetturaDiagrammaSensitivita(int x, int y);
