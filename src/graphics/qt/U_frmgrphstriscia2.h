// The slice window: one slice of the current surface (its geometry and its
// forces) or one intervention picked in the results window, with zoom, pan
// and the previous and next slice.
#pragma once
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "U_defgrph.h"
#include "U_disegnointervento.h"
#include "U_disegnostriscia.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
class cStriscia;
class cIntervento;
class TfrmGrafica;
class TCanvas;
class Ze_Dxf;

class TfrmGrphStriscia2 : public QWidget {
    Q_OBJECT
public:
    explicit TfrmGrphStriscia2(QWidget* owner);
    ~TfrmGrphStriscia2() override;

    // What the window shows: its own copy of the slice, taken with the
    // title and the labels, so that a later cut of the current slices (a
    // report, an export, another window) never changes what it draws under
    // them.
    cStriscia* Striscia = nullptr;
    cIntervento* Intervento = nullptr;
    int Modo = 0;  // 0 slice, 1 intervention
    VistaStriscia Vista;
    int PanAttivo = 0;
    int Trascinamento = 0;
    QPoint PuntoPressione;
    TColor Sfondo = clWhite;

    QTabWidget* PageControl1 = nullptr;
    QWidget *PanelUp = nullptr, *PanelDown = nullptr;
    QToolButton *btGeometria = nullptr, *btForze = nullptr, *btStrPrec = nullptr, *btStrSucc = nullptr;
    QToolButton *btzoomp = nullptr, *btzoomm = nullptr, *btzoomt = nullptr, *btL = nullptr, *btR = nullptr,
                *btD = nullptr, *btU = nullptr, *btPan = nullptr;
    QToolButton* btHelp = nullptr;
    QPushButton* ToolButton10 = nullptr;  // the drawing's font
    QLabel* Label59 = nullptr;
    // The rock at the base of the slice: Hoek-Brown and Barton-Bandis pages.
    QTabWidget* PageControl2 = nullptr;
    QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr;
    QGroupBox *GroupBox2 = nullptr, *GroupBox3 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Copiaimmagine1 = nullptr;  // "Copia immagine"
    QToolButton* sbImp = nullptr;        // "Mostra impegno"
    QToolButton* ToolButton3 = nullptr;  // the diagram scale
    QToolButton* ToolButton2 = nullptr;  // the diagram colours
    QGroupBox* GroupBox1 = nullptr;      // "Valori diagramma"
    StatoIntervento StatoInt;
    // The scale box: the typed text, empty when cancelled. Unset: an input box.
    static std::function<std::string(QWidget*, const std::string&)> ChiediScala;
    void ToolButton3Click();
    void sbImpClick();
    void MostraIntervento();
    void MostraValoriDiagramma(TPoint logico);
    // The value label of a name ("Label21" ...), null when there is none.
    QLabel* Etichetta(const std::string& nome) const;

    void Aggiorna();
    void AggiornaOggetto();
    void AggiornaPagine();
    void AzzeraEtichette();
    void MostraGeometria();
    void MostraForze();
    void CalcolaEstensione();
    void AdattaVista();
    void btGeometriaClick();
    void btForzeClick();
    void btStrPrecClick();
    void btStrSuccClick();
    void Passo(int direzione);
    void btHelpClick();
    // The background colour, chosen with a double click on the drawing.
    void FormDblClick();
    // The picture as the window shows it, put on the clipboard.
    void CopiaImmagine();  // 0 left, 1 right, 2 up, 3 down
    QRect AreaLibera() const;
    bool ImpostaMappatura(Mappatura& m);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void contextMenuEvent(QContextMenuEvent*) override;
    void closeEvent(QCloseEvent*) override;

private:
    std::map<std::string, QLabel*> etichette_;
    bool ricalcola_ = true;
    LOGFONT font_{};  // the drawing's font as the font button edits it
    void DisegnaOggetto(Ze_Dxf& d);
    int NumeroStrisce() const;
    // The slices of the current surface with the forces of the current
    // method, which the title names: computed again when they are not
    // those (another method or surface since, or the slices cut again).
    // Answers their count.
    int StrisceDelTitolo();
    // Slice k of the current slices copied as the slice shown.
    void MostraStriscia(int k);
    std::unique_ptr<cStriscia> copia_;
    void Evidenzia(int striscia, int rosso);
};

extern TfrmGrphStriscia2* frmGrphStriscia2;

// Paints a window's free area: the background, then, when the mapping can
// be set, the drawing through a device on a mapped canvas clipped to it.
void DipingiArea(QWidget* w, QRect area, TColor sfondo, const std::function<bool(Mappatura&)>& mappa,
                 const std::function<void(Ze_Dxf&, TCanvas&)>& disegno);
// Opens the window for the pick of the results window (refreshes it when
// open); nothing without a slice or an intervention selected.
void ApriFinestraStriscia(TfrmGrafica* grafica);
