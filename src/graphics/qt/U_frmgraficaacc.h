// The accelerogram window: one accelerogram of the project drawn large, with
// the critical acceleration of the current surface and the displacement it
// gives it, zoom, pan and the chart options of its own.
#pragma once
#include <QWidget>
#include <functional>

#include "U_accelerogrammavorn.h"
#include "U_defgrph.h"
#include "U_poligono.h"
#include "Zenavigazione.h"

class QLabel;
class QMenu;
class QToolButton;
class QAction;
struct RisultatoSpostamenti;

class TfrmGraficaAcc : public QWidget, public NavigazioneMouse {
    Q_OBJECT
public:
    TfrmGraficaAcc(QWidget* owner, int indice, const RisultatoSpostamenti* spostamenti);
    ~TfrmGraficaAcc() override;

    void MostraAccelerogramma(const RisultatoSpostamenti* spostamenti, int indice);
    int Indice() const { return indice_; }

    // Navigation (the same record and helpers as the results window, so the
    // extents stay bounded; the zoom rectangle and the pan drag are
    // NavigazioneMouse's, with the left button only).
    FinestraZoom Zoom;
    TColor Sfondo = RGB(255, 248, 240);

    // The window's own options: the drawing reads these.
    RecordOpzioniGraficoAccelerogramma Opzioni;
    // The options dialog, given the working copy to edit (modal result 1
    // accepts). Unset: the chart options dialog of the program.
    static std::function<int(QWidget*, RecordOpzioniGraficoAccelerogramma&)> DialogoOpzioni;

    QToolButton *btZoom = nullptr, *btMuovi = nullptr, *btPan = nullptr, *btChar = nullptr, *btColor = nullptr,
                *btprec = nullptr, *btsucc = nullptr;
    QLabel* Panel1 = nullptr;
    QAction *Zoomp = nullptr, *Zoomm = nullptr, *Zoomf = nullptr, *Zoomt = nullptr;

    void AdattaVista();
    void ZoompClick();
    void ZoommClick();
    void Passo(int direzione);  // 0 left, 1 right, 2 up, 3 down
    void btprecClick();
    void btsuccClick();
    void btCharClick();
    QRect AreaLibera() const;
    bool ImpostaMappatura(Mappatura& m) const;
    // The frame of the accelerogram at the last paint (logical units).
    const cPoligono& Cornice() const { return cornice_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void closeEvent(QCloseEvent*) override;

private:
    int indice_ = 0;
    const RisultatoSpostamenti* spostamenti_ = nullptr;
    RecordOpzioniGraficoAccelerogramma iniziali_;
    TFont fontValori_, fontCritica_;
    cPoligono cornice_;
    // The extents as decimals; the view record holds them truncated.
    double estensioneX_ = 0.0, estensioneY_ = 0.0;
    double L() const;
    // One zoom step: the extents times the factor.
    void Estensioni(double fattore);
};

extern TfrmGraficaAcc* frmGraficaAcc;
