// The graphical results window: the slope and the analysis results in
// thirteen views chosen from the vertical tool bar on the right (profile,
// centre grid, contours, map, surface by centre and radius, slices, slice
// details, surfaces by conditions, sensitivity, accelerograms, water levels,
// intervention positions, intervention resistance), with the current
// surface, zoom and pan, picks, and export of the picture.
//
// One routine (Disegna) paints every picture of the window through the
// drawing device: the screen, a DXF file, a metafile, a bitmap, a JPEG, the
// clipboard and the report. The screen keeps the last full render as an
// image: an expose repaints that image, and what is shown between renders
// (rubber bands, dragged boxes, highlighted slices and surfaces, the
// directions of the grid) is an overlay painted over it.
#pragma once
#include <QImage>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "U_defgrph.h"
#include "U_filtro.h"
#include "U_disegnorisultati.h"
#include "Zenavigazione.h"

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class TCanvas;
class SorgenteFigure;
class PittoreViste;
class CanvasWmf;
class Ze_Dxf;
struct RisultatoSpostamenti;

// The least height of the capital letters on paper (print and report
// figures): 1.8 mm and a little room for the reader's resampling.
constexpr double MAIUSCOLE_CARTA_MM = 1.9;
inline double MaiuscoleCarta(int dpi) { return MAIUSCOLE_CARTA_MM / 25.4 * dpi; }

// The rows of an image that hold ink (a pixel darker than half way): the
// height of what is drawn dark on a light ground.
int RigheInchiostro(const QImage& im);
// The height of the capital letters of the window's interface font (the
// menus'), in pixels as drawn: the least height of the drawing's texts on
// the screen.
double AltezzaMaiuscoleInterfaccia();
// The device height of a font of f's face and sign (0 for none) whose
// capital letters, as the canvas draws them, are at least maiuscole high.
int AltezzaFontPerMaiuscole(const TFont& f, double maiuscole);
// The readable floor of the fitting (TestoMinimoDispositivo) raised to the
// font height that gives the capitals of the state.
void ImpostaTestoMinimo(StatoGrafica& stato);

// While it lives, the fonts of the state are raised so that their capital
// letters are at least stato.MaiuscoleMinime high on a device of scala
// device units a logical unit (a font the font button made larger than the
// drawing's own stays larger than the floor by as much); they are put back
// at its end.
class FontLeggibili {
public:
    FontLeggibili(StatoGrafica& stato, double scala);
    ~FontLeggibili();
    FontLeggibili(const FontLeggibili&) = delete;
    FontLeggibili& operator=(const FontLeggibili&) = delete;

private:
    StatoGrafica& stato_;
    std::vector<TFont> prima_;
};

class TfrmGrafica;
// Paints the window's view on the device with a registry of the texts
// placed, on the canvas's drawing area.
void DisegnaConTestiPosti(TfrmGrafica& w, Ze_Dxf& d);

class TfrmGrafica : public QWidget, public NavigazioneMouse {
    Q_OBJECT
public:
    explicit TfrmGrafica(QWidget* parent = nullptr);
    ~TfrmGrafica() override;

    // What the drawing routines read of the window (view code, fonts,
    // colours, switches, selections).
    StatoGrafica Stato;

    // Navigation: the view record (the modes of the zoom menu and the drags
    // are NavigazioneMouse's).
    FinestraZoom Zoom;
    TPoint UltimoLogico;         // logical point of the drags of boxes and labels
    int ZoomOttimale = 1;        // "Zoom ottimale cambio vista"
    int SelezioneTabella = 0;    // index handed to the surfaces table
    // A report's figure is drawn: the view and surface set for it are the
    // figure's, which the tables beside the window do not follow.
    bool FiguraInCorso = false;
    int TrascinaLegenda = 0;     // a legend box, the FS box or the accelerogram frame is dragged
    int StratoEtichetta = -1;    // stratum whose label is dragged in view 0, -1 none
    int ModoEtichetta = 0;       // stratum label drag: 0 none, 1 move, 2 with its leader line
    std::unique_ptr<OPZ_VIS> FiltroCondizioni;  // view 7, created on first use
    // Set while a dialog waits for an abscissa: the next left click gives it
    // (world metres) instead of acting.
    std::function<void(double)> SceltaAscissa;
    RisultatoSpostamenti* Spostamenti = nullptr;  // view 9, owned

    // The two fonts of each view, edited in the diagram views (8, 10, 11)
    // by their font button and kept while the window lives: the dimension
    // font gives the diagram's labels, the text font its titles. A LOGFONT
    // left empty takes the window's diagram font.
    struct FontVistaDiagramma {
        LOGFONT Quote;
        LOGFONT Testo;
        int32_t ColoreQuote = 0;
        int32_t ColoreTesto = 0;
    };
    FontVistaDiagramma FontDiagramma[13];

    // ---- components ----
    QWidget* ToolBarR = nullptr;
    QWidget* ToolBarDown = nullptr;
    QToolButton *btProfilo = nullptr, *btMagliaC = nullptr, *btCurveL = nullptr, *btMappaC = nullptr,
                *btCerchi = nullptr, *btStrisce = nullptr, *btCarStriscia = nullptr, *btSuperCond = nullptr,
                *btEAFS = nullptr, *btAcc = nullptr, *btResInterv = nullptr;
    QToolButton *btZoom = nullptr, *btMuovi = nullptr, *btPan = nullptr, *btChar = nullptr, *btColor = nullptr,
                *btDida = nullptr, *btOpz = nullptr, *btQuote = nullptr, *btDxf = nullptr, *ToolButton1 = nullptr,
                *btPreview = nullptr, *btHelp = nullptr, *btCaratter = nullptr, *btprec = nullptr, *btsucc = nullptr;
    QLabel* Panel1 = nullptr;  // coordinate read-out
    QLabel* PC = nullptr;      // surface counter (a click asks the surface number)
    QLabel* PM = nullptr;      // method (a click opens the surface chooser)
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenuZoom = nullptr;
    QMenu* PopupMenuMuovi = nullptr;
    QAction *Zoomp = nullptr, *Zoomm = nullptr, *Zoomf = nullptr, *ZoomD1 = nullptr, *Zoomt = nullptr;
    QAction *Left = nullptr, *Right = nullptr, *Up = nullptr, *Down = nullptr;
    QAction *Copiaimmagine1 = nullptr, *Impaginadisegno1 = nullptr, *Didascalie1 = nullptr, *Superfici1 = nullptr,
            *TrasformaImposta1 = nullptr, *Riordinosuperfici1 = nullptr, *Dettaglianalisisensitivit1 = nullptr,
            *SuperficiegenerataTC1 = nullptr, *InitFont1 = nullptr;

    // ---- views and drawing ----
    int CodiceVista() const { return Stato.Vista; }
    // The view buttons: each closes the satellite windows, sets the
    // view and fits it when asked; views 1 to 6, 9 and 12 do nothing when
    // already shown.
    void btProfiloClick();
    void btMagliaCClick();
    void btCurveLClick();
    void btMappaCClick();
    void btCerchiClick();
    void btStrisceClick();
    void btCarStrisciaClick();
    void btSuperCondClick();
    void btEAFSClick();
    void btAccClick();
    void btResIntervClick();
    // The view of that number as its button shows it, for the views that
    // are the window's drawing alone (0 to 6 and 12); another is left.
    void MostraVista(int vista);
    void ChiudiFinestreCollegate();
    // The enabling of the controls from the results and the view.
    void AggiornaAbilitazione();
    void TraduciTesti();
    // The fonts of the window from the drawing settings (empty entries take
    // their defaults); the two diagram fonts of the current view.
    void InizializzaFont();
    // The two diagram fonts from the current view's pair.
    void CreaFontVista();

    // Paints the current view on the drawing device (logical units).
    void Disegna(Ze_Dxf* d);
    // The free area (device units of the window) and its mapping.
    QRect AreaLibera() const;
    bool ImpostaMappatura(Mappatura& m) const;
    // The picture of the free area on a device canvas of w x h (the mapping
    // of the window placed at the canvas's origin).
    void DisegnaSuCanvas(TCanvas* canvas, int w, int h);
    // A full render (the model, the view or the results changed), made
    // outside the paint as soon as the events let it; an overlay change
    // only asks update().
    void Ridisegna();
    // Makes the full render now when the shown one is out of date. A long
    // one (many surfaces shown) is a long work (LavoroLungo): the
    // interruption window, the progress bar, the commands locked and the
    // events let through between its pieces; a stop keeps what was drawn,
    // marked as incomplete. Asked while another long work runs (the report,
    // a recalculation), a long one waits for its end, the picture shown
    // staying meanwhile. False when it was stopped, or could not start (a
    // render is already running, or waits).
    bool PreparaRender();
    // Whether the render shown was stopped before its end.
    bool RenderInterrotto() const { return renderInterrotto_; }
    // Number of full renders so far (what the tests and the benchmarks see).
    int RenderEseguiti() const { return render_; }
    // The picture shown is of the present view and state: no render is
    // running or owed.
    bool RenderAggiornato() const { return renderValido_ && !rendendo_ && !renderProgrammato_ && !renderAtteso_; }
    // The last full render (the free area's size).
    const QImage& ImmagineSchermo() const { return schermo_; }

    // ---- navigation ----
    // Fits the current view to the free area: the fitting of the view, then
    // widened until what it draws lies whole on the area (the view of a
    // surface's detail may run on beyond its sides). A view so fitted
    // follows the area's size and what it shows (the surface, the method,
    // the fonts, the language) at the next render; one the user zoomed or
    // moved stays as it is.
    void CalcolaEstensioneVista();
    // Makes the view what it draws on a picture of w x h at the resolution
    // with a border about it (the share of the width given): the whole
    // drawing on the picture and, asked (stretto), across it one way or the
    // other (else the view only widens). With oltre,
    // the first measure places the labels as if the picture reached beyond
    // its edges (they then widen the view once instead of being left out);
    // with lati, the lines may run on beyond the sides (only their height
    // counts where a side cuts them).
    void AllargaAlDisegno(int larghezza, int altezza, int dpi, bool oltre, bool lati, double bordo, bool stretto);
    // The view's box made the device rectangle given (device units of the
    // mapping m): the next mapping shows it on a picture of its size at the
    // same scale.
    void Inquadra(const Mappatura& m, double sinistra, double cima, double destra, double fondo);
    void ZoompClick();
    void ZoommClick();
    void ZoomfClick();
    void ZoomD1Click();
    void ZoomtClick();
    void btZoomClick();
    void btMuoviClick();
    void btPanClick(bool giu);
    void PassoClick(int direzione);  // 0 left, 1 right, 2 up, 3 down

    // ---- current surface ----
    // The current method's name in PM, with the mark of its stop when it
    // was stopped before every surface (as the summary tells it).
    void MostraMetodo();
    void ScriviMetodo(const QString& testo);
    // Makes surface i current (the method label, the surface sliced and
    // computed in detail, the picture, the detail windows; the table and
    // the slices window follow it).
    void SelezionaSuperficie(int i);
    // The current surface changed (SuperficieCorrente): the counter, its
    // slices and detail, the windows beside; the views that draw it are
    // drawn again.
    void AggiornaSuperficieCorrente();
    void ScorriSuperficie(int passo);
    void btsuccClick();
    void btprecClick();
    void PCClick();
    void AggiornaMetodo();
    void AggiornaDopoModifica();
    void EvidenziaSuperficie(int precedente, int nuova);
    void EvidenziaStriscia(int striscia, int rosso);
    void SuperficiegenerataTC1Click();
    void CalcolaSpostamenti();
    // 1 for a computed node of the grid at the world point (the row and
    // column given back); otherwise 0, with the reason shown for a node not
    // computed.
    int NodoMaglia(double x, double y, int* riga = nullptr, int* colonna = nullptr);
    void SelezionaSuperficiNodo(int riga, int colonna);
    // The counter text, told from the results alone: "i / n  " and the case
    // of the current surface; "---" without results or current surface (or
    // with risultati false: results about to be dropped).
    std::string TestoContatore(bool risultati = true) const;
    // Writes that counter in the program's language, dropping a counter a
    // drawing left for the next render (the surfaces by conditions). Every
    // write of the counter goes through here.
    void ScriviContatore(bool risultati = true);
    // Results dropped or come whole (a project that comes): the profile
    // view, no node, slice or work chosen, the windows beside closed, the
    // counter and the method told from the results (none with risultati
    // false).
    void RicominciaDalProfilo(bool risultati = true);
    // No results (or results about to be dropped): the same, the counter
    // and the method saying so ("---").
    void MostraSenzaRisultati();

    // ---- settings ----
    void btCharClick();
    void btColorClick();
    void btOpzClick();
    void btQuoteClick();
    void btHelpClick();
    void InitFont1Click();
    void DisegnaDirezioniMaglia();

    // ---- export, copy and report pictures ----
    // The Export button: the save dialog, then EsportaFile.
    void btDxfClick();
    // Writes the picture by the file's extension: ".dxf" DXF, ".wmf" a
    // placeable metafile, ".bmp" a bitmap, ".png" PNG, any other JPEG. 1
    // written; 0 after a message saying the file was not written.
    int EsportaFile(const std::string& nome);
    // The picture on a metafile of the free area's size.
    void DisegnaMetafile(CanvasWmf& m);
    // The picture on a bitmap of the client area's size (the drawing at its
    // top-left corner).
    QImage ImmagineClient();
    void CopiaImmagine();
    void Impaginadisegno1Click();
    void LeggiVista(int& vista, int& superficie) const;
    void ImpostaVista(int vista, int superficie);
    int Vista() const { return Stato.Vista; }
    // The picture as JPEG bytes for the report, with its size in pixels.
    bool SalvaImmagineStream(std::vector<uint8_t>& dati, int& larghezza, int& altezza);
    // The file dialogs of the export: the chosen name, empty when cancelled.
    // Unset, the platform's dialog is shown.
    static std::function<std::string()> DialogoEsporta;

    // The stored settings changed outside the change messages: the project
    // is marked modified (results kept).
    static void SegnaModificato();

    // ---- report figures, captions and drawing pages ----
    // The captions of the current view, when shown.
    void DisegnaDidascalieVista(Ze_Dxf* d);
    // "Didascalia": a new caption for the current view through the editor.
    void btDidaClick();
    // The caption list (one window).
    void Didascalie1Click();
    // The page layouter's options.
    void ToolButton1Click();
    // The print preview; the pages printed when asked.
    void btPreviewClick();
    // The names of the views in the caption list.
    static QStringList NomiViste();

protected:
    bool event(QEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void closeEvent(QCloseEvent*) override;
    bool eventFilter(QObject*, QEvent*) override;
    void contextMenuEvent(QContextMenuEvent*) override;

private:
    // What is shown over the last render until the next one: polylines and
    // rectangles in logical units with their colour.
    struct Sovrapposizione {
        std::vector<TPoint> Punti;  // a polyline (closed when Chiusa)
        uint32_t Colore = 0;        // 0x00BBGGRR
        bool Chiusa = false;
        bool Tratteggiata = false;
    };
    std::vector<Sovrapposizione> sovrapposizioni_;
    QImage schermo_;
    bool renderValido_ = false;
    int render_ = 0;
    // A render is being made (a paint meanwhile shows the previous one), is
    // asked of the event loop, was stopped; the requests so far (a request
    // during a render makes another after it); a close asked during a render.
    bool rendendo_ = false;
    bool renderProgrammato_ = false;
    bool renderAtteso_ = false;  // a long render waits for another work's end
    bool renderInterrotto_ = false;
    int richiesteRender_ = 0;
    bool chiusuraRinviata_ = false;
    // Whether the render draws so many surfaces that it must answer the
    // events while it runs: from `superfici` surfaces (the screen's
    // drawing; a DXF file, which writes every vertex as text, from fewer).
    bool RenderLungo(int superfici = 20000) const;
    void ProgrammaRender();
    // The picture follows the free area's size: a size other than the
    // picture's recentres the view and asks a render; the picture's own
    // size asks nothing (room taken and given back). While a render runs,
    // its end looks at the size it leaves.
    void SeguiDimensione();
    // The render itself (PreparaRender without asking a paint).
    bool Render();
    bool abilitando_ = false;
    bool costruita_ = false;
    // The box or label being dragged, in logical units, at its place now.
    TRect rettangoloTrascinato_;
    TPoint ancoraEtichetta_;
    bool trascinaRettangolo_ = false;
    // The diagram font of the drawing settings, under the views' own pairs.
    TFont fontDiagrammaPredefinito_;
    // The view as the last fitting left it, and what it was fitted for.
    FinestraZoom zoomAdattato_;
    uint64_t chiaveAdattamento_ = 0;
    uint64_t ChiaveAdattamento();
    // Whether the view is as the last fitting left it.
    bool VistaAdattata() const;

    // The window as the report's figure source and the preview's painter.
    SorgenteFigure* figure_ = nullptr;
    PittoreViste* viste_ = nullptr;
    int didascaliaTrascinata_ = -1;  // caption being dragged, -1 none
    TRect didascaliaIniziale_;       // its box when the drag started
    void CollegaRelazione();
    void ScollegaRelazione();
    void LiberaRelazione();
    // A press on a caption: a double click edits it, a single one starts its
    // drag. False when no caption is there.
    bool PremiDidascalia(TPoint logico, bool doppio);
    // The end of a caption's drag: the caption moved. False when none.
    bool RilasciaDidascalia();

    void CostruisciBarre();
    void CambiaVista(int vista, bool sempre);
    TPoint Logico(QPoint device) const;
    void MostraCoordinate(QPoint device);
    void Premi(QMouseEvent* e, bool doppio);
    void AggiungiSovrapposizione(std::vector<TPoint> punti, uint32_t colore, bool chiusa, bool tratteggiata = false);
    void ContornoStriscia(int i, uint32_t colore);
    void ContornoSuperficie(int i, uint32_t colore);
    void SegnaZoom(QAction* voce, int immagine);
    void SegnaMuovi(QAction* voce);
};

// The critical surface of the results: surface 0 under the default sort
// (by the ratio of the safety factor to the required one, increasing),
// otherwise the header's surface of the lowest factor; -1 without results.
int SuperficieCritica();

// The one window (created on first use, shown again afterwards).
TfrmGrafica* ApriFinestraGrafica(QWidget* parent);
extern TfrmGrafica* frmGrafica;
