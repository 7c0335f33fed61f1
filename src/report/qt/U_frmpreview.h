// The print preview of the page layouter: one printer page at a time, at
// true scale relative to the paper, with the drawings of the results window
// painted as vectors at their page positions and the page captions; the
// drawings are moved, selected, cut, pasted, deleted and centred, the scale
// changed, the pages switched, and the pages printed one printer page per
// layouter page, painted as the preview paints them.
#pragma once
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <vector>

#include "QtDialogo.h"
#include "U_libgeom.h"

class IMPAGINATORE;
struct DisegnoImpaginato;
struct RettangoloR;
class PittoreViste;
class QLabel;
class QPrinter;
class QToolButton;
class QAction;
class QMenu;
class TCanvas;

// The printer of the program (created on first use).
QPrinter* StampanteCorrente();

// The printable size of a printer in millimetres.
void AreaStampabileMm(QPrinter* stampante, double& larghezza, double& altezza);

// Paints page k of the layouter on a device canvas of w x h device units
// that shows the printable area hmm x vmm millimetres: every drawing of the
// page through the painter at its position, then the page captions. With
// ticks, the ruler ticks of the preview first.
void DisegnaPaginaImpaginata(TCanvas* dispositivo, int w, int h, double hmm, double vmm, IMPAGINATORE& imp, int k,
                             PittoreViste* pittore, bool righello);

// The box of what a placed drawing paints (its logical units: left, top,
// right, bottom, y upward) at the layouter's scale on a page of hmm x vmm
// millimetres shown at dpi dots per inch of paper, the drawing centred on
// it by the box it has; false when nothing is drawn.
bool MisuraDisegnoImpaginato(const DisegnoImpaginato& d, double hmm, double vmm, double scala, double dpi,
                             PittoreViste* pittore, RettangoloR& box);

// The pages a print covers, in order: those of the printer's page range
// (all of them without one) that hold a drawing or a caption.
std::vector<int> PagineDaStampare(QPrinter* stampante, const IMPAGINATORE& imp);

// Prints the pages 0 .. NumeroPagine - 1 on the printer, one printer page a
// page (those of the printer's page range when it has one), leaving out a
// page that holds no drawing and no caption. Answers false when there is
// nothing to print or the printer could not be started.
bool StampaPagine(QPrinter* stampante, IMPAGINATORE& imp, PittoreViste* pittore);

// The print dialog over the printer, ready to print: true to go on.
// Unset, the platform's dialog is shown; a test sets it to choose the
// output without a person.
extern std::function<bool(QPrinter& stampante)> DialogoStampa;

// What "Stampa" of the preview leads to: the print dialog over the printer
// (a desktop without a printer prints to a PDF file, offered in the
// dialog), then the laid-out pages at their scale; a message when they
// could not be printed. False when cancelled or failed.
bool StampaImpaginazione(QWidget* genitore, QPrinter* stampante, IMPAGINATORE& imp, PittoreViste* pittore);

class TfrmPreview : public DialogoModale {
    Q_OBJECT
public:
    // richiestaStampa becomes 1 with "Stampa"; the painter draws the views.
    TfrmPreview(QWidget* proprietario, int* richiestaStampa, IMPAGINATORE& imp, PittoreViste* pittore,
                QPrinter* stampante);
    ~TfrmPreview() override;

    // The paper and printable-area panels from the printer metrics.
    void DimensionaPagina();
    // Page width and height in logical units.
    int32_t PW() const;
    int32_t PH() const;
    // A device point of the drawing surface in page logical units, and back.
    TPoint Logico(QPoint p) const;
    // The drawing of the current page at a point, -1 when none.
    int TrovaDisegno(int x, int y) const;
    // Paints the page again (and the counts).
    void DisegnaPagina();
    // The box of each drawing not placed yet (all of them: tutti) made the
    // box of what it paints at the layouter's scale, on this page and on
    // paper, so that a drawing the page can hold is placed whole on it.
    void MisuraDisegni(bool tutti);
    void AggiornaPannelli();

    // Commands.
    void CentraHClick();
    void CentraVClick();
    void ScalaClick(int verso);  // 1 smaller drawings (btM), -1 larger (btP)
    void OpzioniClick();
    void StampaClick();
    void SetupClick();
    void PanClick();
    void SelezClick();
    void EliminaSingoloClick();
    void CancellaTuttiClick();
    void ElencoClick();
    void PaginaClick(int passo);
    void TagliaClick();
    void IncollaClick();

    // Mouse on the drawing surface (device points of the surface).
    void Premi(QPoint p, Qt::MouseButton b, bool doppio);
    void Muovi(QPoint p);
    void Rilascia(QPoint p);

    IMPAGINATORE& Imp;
    PittoreViste* Pittore;
    QPrinter* Stampante;
    int* RichiestaStampa;
    int PaginaCorrente = 0;
    int Selezionato = -1;
    int DidascaliaScelta = -1;
    double Hmm = 0, Vmm = 0;  // printable size, millimetres
    double Wp = 0, Hp = 0;    // paper size, millimetres

    QWidget *ToolBar1, *ToolBar2, *Carta, *Superficie;
    QToolButton *btCentraH, *btCentraV, *btM, *btP, *btscala, *btStampa, *btSetup, *ToolButton1, *btPan, *btsnap,
        *btSelez, *btDelS, *btDel, *btElenco, *pageprec, *pagesucc;
    QLabel *PanelScala, *Panel1, *Panel3, *PanelPage;
    QMenu* PopupMenu1;
    QAction *Taglia1, *Incolla1;

    // The last painting of the page (what the surface shows).
    QImage Immagine;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    int margine_ = 0;
    int trascinaDisegno_ = 0;
    int trascinaDidascalia_ = 0;
    TPoint ultimo_;
    QPoint puntoDestro_;
    bool contorno_ = false;  // an outline shown over the page
    void Ridisegna();
    friend class SuperficiePagina;
};
