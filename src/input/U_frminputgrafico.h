// The graphical input window: the engineer draws the section here (ground
// profile and strata, water lines, loads, interventions), with snapping,
// zoom and pan, undo and a read-out of the cursor position.
//
// One drawing routine (Disegna) paints the model through the canvas in
// logical units: the same code paints the window, a bitmap and a DXF file.
#pragma once
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "U_defgrph.h"
#include "U_generazione.h"
#include "U_inputgrafico.h"
#include "U_polilinea.h"
#include "Zenavigazione.h"

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class TCanvas;
class CanvasWmf;
class TFont;
class Ze_Dxf;
class cPendio;

// Layers of the graphical input.
enum : int {
    LIVELLO_STRATI = 0,
    LIVELLO_FALDA = 1,
    LIVELLO_PIEZOMETRICA = 2,
    LIVELLO_INTERVENTI = 3,
    LIVELLO_CARICHI = 4,
    LIVELLO_SUPERFICI = 7,
    LIVELLO_MAGLIA = 9,
};
// Tools.
enum : int {
    STRUMENTO_NESSUNO = -1,
    STRUMENTO_SELEZIONA = 0,
    STRUMENTO_INSERISCI = 1,
    STRUMENTO_CANCELLA_PUNTO = 2,
    STRUMENTO_SPOSTA = 3,
    STRUMENTO_CANCELLA = 4,
    STRUMENTO_ASSEGNA = 5,
    STRUMENTO_SPEZZA = 6,  // split a side; resize the centre grid in its layer
    STRUMENTO_MODIFICA = 7,
    STRUMENTO_SCEGLI_PUNTO = 8,
    STRUMENTO_GENERA = 9,
};

// Phase shared with the other windows: 0 idle, 8 a surface is being drawn
// in the stratigraphy layer, 9 water-table points, 10 piezometric points
// are being inserted (the analysis sets 4 while it runs).
extern int FaseGrafica;
// Stratum highlighted with the Space key; -1 none.
extern int StratoEvidenziato;

// The tool bars' sizes along the window's top, right and bottom edges.
constexpr int AltezzaBarraAlta = 34;
constexpr int LarghezzaBarraDestra = 118;
constexpr int AltezzaBarraBassa = 34;

// Checks the action a and no other of the menu's.
void SpuntaSolo(QMenu* menu, QAction* a);

// The zoom modes and drags are NavigazioneMouse's.
class TfrmInputGrafico : public QWidget, public NavigazioneMouse {
public:
    explicit TfrmInputGrafico(QWidget* parent = nullptr);
    ~TfrmInputGrafico() override;

    // State of the view and of the editing.
    FinestraZoom Vista;
    int Livello = LIVELLO_STRATI;
    int Strumento = STRUMENTO_NESSUNO;
    int AgganciaGriglia = 1;
    TPoint UltimoPuntoLogico;   // last mouse point of the editing commands (logical)
    int GrigliaAPunti = 0;      // drawing grid as dots (1) or dotted lines (0)
    int ZoomOttimale = 1;       // zoom to the whole model at every layer change
    cPolilinea PolilineaInCorso;
    int CaricoCorrente = -1;
    int ModoInterroga = 0;      // query mode: the object under the cursor is described
    int FiltroOggetti = -1;     // layer the query searches; -1 every layer
    PuntoAggancio OggettoCorrente;
    int32_t ColoreSfondo = 0xFFFFFF;  // colour behind the drawing
    std::unique_ptr<TFont> FontTesti;  // font of the point numbers

    // Display switches and state of the editing commands (indices are -1
    // when nothing is selected; points in metres unless said otherwise).
    int Riempimento = 1;                // strata drawn filled
    int MostraPunti = 1;                // model points drawn
    int CoordinateCursore = 0;          // the coordinate label follows the cursor
    int MostraSuperficiGeneriche = 1;   // user failure surfaces drawn in every layer
    int SuperficiInizioInserimento = -1;
    cPolilinea SuperficieGenericaInCorso;
    PuntoR PuntoTraccia;                // logical position of the last point drawn
    int SuperficieSelezionata = -1;
    int InterventoSelezionato = -1;
    int FaldaSelezionata = -1;          // 1 or 2
    int IndiceSelezionato = -1;         // vertex or side of the object being edited
    int SuperficieRotturaSelezionata = -1;
    int StatoTrascinamento = 0;         // drag of a layer command under way; 0 none
    PuntoR PuntoInizioTrascinamento;
    PuntoR* PuntoTrascinato = nullptr;
    TPoint PuntoSchermo;
    std::unique_ptr<cPendio> PendioSalvato;  // model before a drag, restored on refusal
    int RidisegnaAlRilascio = 0;
    int DestinazionePunto = -1;         // search-settings point the pick mode fills
    int RidimensionaMaglia = 0;
    int* LatoMagliaOrizzontale = nullptr;
    int* LatoMagliaVerticale = nullptr;
    int LimiteSelezionato = -1;
    double* LimiteTrascinatoX = nullptr;
    double* LimiteTrascinatoY = nullptr;
    int PuntiPassaggioSulProfilo = 0;   // moved points of layers 7 and 9 stay on the profile
    PuntoR FineDistanza;
    int SpostamentoSfondoInCorso = 0;
    TPoint InizioSpostamentoSfondo;
    TPoint UltimoPuntoSfondo;
    TRect RettangoloSfondo;
    TRect RettangoloMaglia;
    ListaCerchi Cerchi;                 // preview circles of the centre-grid layer
    std::vector<int> CerchiSelezionati;

    // Distance measurement: two picked points, shown in the distance window.
    int ModoDistanza = 0;
    int StatoDistanza = -1;  // 0 waiting for the second point, -1 idle or done
    PuntoR InizioDistanza;

    // ---- components ----
    QWidget* ToolBarUp = nullptr;
    QWidget* ToolBarR = nullptr;
    QWidget* ToolBarR2 = nullptr;
    QWidget* ToolBarDown = nullptr;
    QLabel* PnFase = nullptr;   // name of the layer
    QLabel* Panel1 = nullptr;   // coordinate read-out; a click toggles the cursor label
    QLabel* LbCoord = nullptr;  // coordinates beside the cursor
    // Layers.
    QToolButton *btStrati = nullptr, *btInterventi = nullptr, *btCarichi = nullptr, *btFalda = nullptr,
                *btPiezo = nullptr, *btMaglia = nullptr, *btGenerica = nullptr;
    // Tools of layers 0 to 4.
    QToolButton *btIns = nullptr, *btGeneraS = nullptr, *btPunti = nullptr, *btSelez = nullptr,
                *btMove = nullptr, *btDel = nullptr, *btDelPunto = nullptr, *btSpezza = nullptr,
                *btAssegna = nullptr, *btMod = nullptr, *btInterroga = nullptr;
    // Tools of layers 7 and 9.
    QToolButton *btNuovaSup = nullptr, *btCoord = nullptr, *btSpostaSR = nullptr, *btModMaglia = nullptr,
                *btDelSuperf = nullptr, *btSpezzaGen = nullptr, *btDelP = nullptr, *btDelSupR = nullptr,
                *btGenera = nullptr, *btMod2 = nullptr;
    // View and switches.
    QToolButton *btZoom = nullptr, *btMuovi = nullptr, *btPan = nullptr, *btgriglia = nullptr,
                *btchar = nullptr, *btcolor = nullptr, *btimporta = nullptr, *btMetaF = nullptr,
                *btSpostaMF = nullptr, *btHelp = nullptr, *btSnap = nullptr, *btSnapo = nullptr,
                *btGrid = nullptr, *btNum = nullptr, *btFill = nullptr, *btPt = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenuZoom = nullptr;
    QMenu* PopupMenuMuovi = nullptr;
    QAction *Importa1 = nullptr, *Annulla1 = nullptr, *Distanza1 = nullptr, *Specchia1 = nullptr,
            *Visualizzatuttiipunti1 = nullptr, *Visualizzasuperficiedirotturagenerica1 = nullptr,
            *raslatutto1 = nullptr, *Cancellatutto1 = nullptr, *Impostasuperficierottura1 = nullptr,
            *Checkstrati1 = nullptr, *Visualizzastato1 = nullptr, *Ripristina1 = nullptr, *Esporta1 = nullptr;
    QAction *Zoomp = nullptr, *Zoomm = nullptr, *Zoomf = nullptr, *ZoomD1 = nullptr, *Zoomt = nullptr;
    QAction *Left = nullptr, *Right = nullptr, *Up = nullptr, *Down = nullptr;

    // ---- layers, tools and commands ----
    void btStratiClick();
    void btFaldaClick();
    void btPiezoClick();
    void btInterventiClick();
    void btCarichiClick();
    void btMagliaClick();
    void btGenericaClick();
    // Selects a layer through its button's command.
    void ImpostaLivello(int livello);
    // Presses the button of a tool in the current layer (as a click does);
    // STRUMENTO_NESSUNO releases every tool.
    void ImpostaStrumento(int strumento);
    // Shows the tool bar of the layer, releases every tool button, no tool.
    void MostraBarreStrumenti();
    void AzzeraSelezione();
    // Ends the current graphical command.
    void TerminaComando();
    // Pick-a-point mode of the search settings (destination 1, 2 or 4).
    void AvviaSceltaPunto(QWidget* finestra, int destinazione);
    // The surface typed in the coordinate-entry dialog: applied as it is
    // (1 when added) or finished by lengthening both ends (1 when done).
    int ApplicaNuovaSuperficie();
    int TerminaNuovaSuperficie();
    // Enabling of the buttons from the model and the layer.
    void AggiornaAbilitazione();
    // The English hints when the language is English.
    void Traduci();
    // Closes the companion windows of the graphical input.
    void ChiudiFinestreCollegate();

    // Tool buttons (the pressed state is the button's).
    void btInsClick();
    void btSelezClick();
    void btMoveClick();
    void btDelClick();
    void btDelPuntoClick();
    void btSpezzaClick();
    void btAssegnaClick();
    void btModClick();
    void btInterrogaClick(bool giu);
    void btNuovaSupClick();
    void btSpostaSRClick();
    void btModMagliaClick();
    void btDelSuperfClick();
    void btSpezzaGenClick();
    void btDelPClick();
    void btMod2Click();
    void btHelpClick();
    // Switches.
    void btSnapClick();
    void btSnapoClick();
    void btGridClick();
    void btNumClick();
    void btFillClick();
    void btPtClick();
    void Panel1Click();

    // Pop-up menu and companion windows.
    void PopupMenu1Popup();
    void Annulla1Click();
    void Distanza1Click();
    void Specchia1Click();
    void Visualizzatuttiipunti1Click();
    void Visualizzasuperficiedirotturagenerica1Click();
    void raslatutto1Click();
    void Cancellatutto1Click();
    void Impostasuperficierottura1Click();
    void Checkstrati1Click();
    void btPuntiClick();
    void Generazione1Click();
    void btCoordClick();
    void btDelSupRClick();
    void btcharClick();
    void btColorClick();

    // The free area (device units of the window) and its mapping.
    QRect AreaLibera() const;
    bool ImpostaMappatura(Mappatura& m) const;
    // Paints the view on a device canvas over the area.
    void Disegna(TCanvas* canvas, QRect area) const;
    // The model in logical units on a drawing device (window, bitmap, DXF).
    void DisegnaModello(Ze_Dxf dxf) const;
    // The picture of the drawing area as a bitmap of its size.
    QImage Immagine() const;
    // Writes the view as a DXF file (the same drawing as the window); 1
    // done, 0 after a message when the file could not be written.
    int EsportaDxf(const std::string& percorso) const;
    // Marks two points: vertices i (white) and j (red) of a polyline, or
    // model points i and j (the extent corners 0 to 3 are never marked).
    void EvidenziaPunti(int i, int j, const cPolilinea* l);
    void EvidenziaLatoProfilo(int i, int);
    void RidisegnaIntervento(int i, int evidenziato);
    void RidisegnaCarico(int i, int evidenziato);
    void DisegnaElastico(const cPolilinea* p, const cPolilinea* q);

    // Navigation commands.
    void btZoomClick();
    void ZoompClick();
    void ZoommClick();
    void ZoomfClick();
    void ZoomD1Click();
    void ZoomtClick();
    // Zoom to the whole model (the grid of centres in its layer).
    void ZoomTutto();
    void btMuoviClick();
    void PanClick(bool giu);
    void PassoClick(int direzione);  // 0 left, 1 right, 2 up, 3 down
    // Shifts the model vertically by n metres (or *d when given).
    void TraslaVerticale(int n, const double* d = nullptr);

    // Closes an edit: marks the project modified, refreshes the snap points
    // and the pickable objects, tells the main window and repaints.
    void TerminaModifica();
    // Undo of the newest model snapshot (Alt+Backspace, "Annulla").
    bool Annulla();
    // The model changed outside the window's commands: snap points and
    // pickable objects follow, the window repaints.
    void ModelloCambiato();

    // ---- stratigraphy and water-line commands (U_frminputgrafico_strati.cpp) ----
    // Press in the stratigraphy layer with a tool; p in logical units, snapped
    // by the command itself.
    void ComandoStrati(Qt::MouseButton bottone, Qt::KeyboardModifiers stato, TPoint p);
    // One more vertex of the surface being drawn; force 1 closes it as it is.
    int AggiungiPuntoSuperficie(int forza, TPoint p);
    // Rubber band of the surface being drawn (mouse move, insert tool).
    void ElasticoNuovaSuperficie(TPoint p);
    // Mouse move in the stratigraphy layer without the insert tool.
    void TrascinaPuntoStrati(TPoint p);
    void RilascioPuntoStrati(Qt::KeyboardModifiers stato, TPoint p);
    void EvidenziaStrato(int strato);
    // Double click in query mode: the editor of the object under the cursor.
    void ModificaOggettoInterrogato();
    // Press while the distance is measured (logical units).
    void PuntoDistanza(int x, int y);
    // Press in the water-line layers with a tool; q snapped, in metres.
    void ComandoFalde(Qt::MouseButton bottone, Qt::KeyboardModifiers stato, PuntoR q);
    void TrascinaPuntoFalda(TPoint p);
    void RilascioPuntoFalda(Qt::KeyboardModifiers stato, TPoint p);
    // The commands of the stratigraphy layer; q is a model point already
    // snapped. Each committed change takes one undo snapshot first and is
    // checked; a refused one puts the model back as it was.
    void InserisciPuntoSuperficie(Qt::MouseButton bottone, Qt::KeyboardModifiers stato, TPoint p);
    void SelezionaSuperficieModello(PuntoR q);
    void SelezionaStrato(PuntoR q);
    void ComandoAssegnaTerreno(Qt::MouseButton bottone, PuntoR q);
    // The soil dialog on StratoEvidenziato (iniziale 1: no Cancel, a new
    // stratum must get a soil); the modal result.
    int AssegnaTerrenoStrato(Qt::MouseButton bottone, int iniziale);
    void IniziaSpostamentoPunto(PuntoR q);
    // Ctrl press with the move tool: the whole model follows the mouse
    // vertically until the release, which checks it.
    void IniziaTraslazioneVerticale(PuntoR q);
    // The coordinates of model point *indice (or of the one nearest q) in
    // the point dialog.
    void ModificaPuntoModello(PuntoR q, const int* indice);
    void SpezzaSuperficie(PuntoR q);
    void SpezzaLatoSuperficie(PuntoR q);
    void CancellaPuntoModello(PuntoR q);
    void CancellaSuperficie(PuntoR q);
    void ApriEditorOggetto();
    // The commands of the two water-line layers (FaldaSelezionata).
    void InserisciPuntoFalda(Qt::KeyboardModifiers stato, PuntoR q);
    void ConcludiLineaFalda(int k);
    void SpezzaLatoFalda(PuntoR q);
    void IniziaSpostamentoPuntoFalda(PuntoR q);
    void CancellaVerticeFalda(PuntoR q);
    void CancellaLineaFalda();
    void ModificaFaldeTabella();
    // What these commands show on top of the model in layer 0: the
    // selected surface, the rubber band of the surface being drawn and the
    // highlighted stratum. The window's paint draws it last.
    void DisegnaComandiStrati(Ze_Dxf dxf) const;
    // Starts the point-by-point drawing of the current layer (0 to 2) as
    // the insert button does: the phase and the undo snapshot. A press of
    // the insert tool that finds no drawing started starts it itself.
    void AvviaDisegnoLinea();
    // Ends the current graphical command: no tool, phase 0, the companion
    // tables told, the results no longer valid.


    // ---- intervention and load commands (U_frminputgrafico_interventi.cpp) ----
    void ComandoInterventi(Qt::MouseButton bottone, Qt::KeyboardModifiers stato, PuntoR q);
    void TrascinaIntervento(TPoint p);
    void RilascioIntervento(Qt::KeyboardModifiers stato, TPoint p);
    void ComandoCarichi(Qt::MouseButton bottone, Qt::KeyboardModifiers stato, PuntoR q);
    void TrascinaCarico(TPoint p);
    void RilascioCarico(Qt::KeyboardModifiers stato, TPoint p);
    // Deletes load k, or the load at *q when k is -1.
    void CancellaCaricoGrafico(int k, const PuntoR* q);
    void ModificaCaricoGrafico(int k);
    // Every command below that changes the model pushes one undo level and
    // marks the project modified; a refused or cancelled one leaves the
    // model exactly as it was and the history untouched.
    // Interventions (q: model point, snapped): the kind chooser and the
    // editor place a new one at q; the selection is the one nearest q (the
    // move tool starts a drag of it); the one nearest q is deleted after a
    // question; intervention i is edited in its editor.
    void InserisciInterventoGrafico(PuntoR q);
    void SelezionaIntervento(PuntoR q);
    void CancellaInterventoGrafico(PuntoR q);
    void ModificaInterventoGrafico(int i);
    // The Delete key: the selected intervention itself (not whichever now
    // stands at its index) is deleted after a question.
    void CancellaInterventoSelezionato();
    // Loads: a new load at q (a horizontal one at the middle of the nearest
    // profile side with ctrl), its editor opened at once (Cancel removes
    // it); CreaCarico appends the default load of the command to the model.
    void InserisciCaricoGrafico(int ctrl, PuntoR q);
    void CreaCarico(int livello, int lato, PuntoR q);
    // Gives up a drag of an intervention or a load under way: the model goes
    // back to where it was at the press (for a layer change, the window
    // closing, or another command taking over).
    void AnnullaTrascinamentoInterventiCarichi();
    // The stored record of the selected intervention: the Delete key finds
    // the selection by it, whatever its index has become since.
    std::vector<uint8_t> InterventoScelto;

private:
    void ImpostaInterventoSelezionato(int i);
    // Closes a committed edit: the model as it was before (prima) becomes
    // one undo level with the event code, then the project is marked
    // modified. False, nothing done, when the model has not changed.
    bool ConcludiModificaModello(const cPendio& prima, int codice);
    // Ends a drag of layers 3 and 4 (cursor back, saved model released).
    void FineTrascinamento();
    // Runs the intervention dialogs of an insertion or an edit (1: the model
    // changed) and keeps the result as one undo level with the event code.
    void EseguiDialogoIntervento(const std::function<int()>& dialogo, int codice);

public:

    // ---- user failure surfaces and centre grid (U_frminputgrafico_superfici.cpp) ----
    void ComandoSuperficiRottura(Qt::MouseButton bottone, Qt::KeyboardModifiers stato, TPoint p);
    void InserisciPuntoSuperficieRottura(Qt::MouseButton bottone, Qt::KeyboardModifiers stato, TPoint p);
    void RilascioSuperficieRottura(Qt::KeyboardModifiers stato, TPoint p);
    // Centre-grid layer: hit tests of a press with the move or resize tool.
    int PuntoRicercaCliccato(PuntoR q);
    int LimiteEsclusioneCliccato(TPoint p);
    int LatoMagliaCliccato();
    void TrascinaMaglia(Qt::KeyboardModifiers stato, TPoint p);
    void RilascioMaglia(Qt::KeyboardModifiers stato, TPoint p);
    // Pick-a-point mode of the search settings (point in metres, not snapped).
    void SceltaPuntoRicerca(PuntoR q);
    void ZoomMaglia();
    // Preview circles of the centre grid (generate tool).
    void GeneraCerchiAnteprima();
    // Drawing of layers 7 and 9 on the drawing device.
    void DisegnaSuperficiGeneriche(Ze_Dxf dxf, int stato) const;
    void DisegnaMaglia(Ze_Dxf dxf) const;
    // Commands of the failure-surface layer on a model point (metres).
    void SpezzaLatoSuperficieRottura(PuntoR q);
    void CancellaVerticeSuperficieRottura(PuntoR q);
    void CancellaSuperficieRottura(PuntoR q);
    void GeneraVariantiSuperficie(PuntoR q);
    void ModificaVerticeSuperficieRottura(PuntoR q);
    // Mouse move while a vertex or a generic-search point is dragged.
    void TrascinaSuperficieRottura(TPoint p);
    // Backspace while a failure surface is drawn: its last vertex goes;
    // false when there was none.
    bool AnnullaUltimoPuntoSuperficieRottura();
    // Press in the centre-grid layer with a tool (p logical, not snapped).
    void ComandoMaglia(Qt::MouseButton bottone, Qt::KeyboardModifiers stato, TPoint p);
    // The generate button of layers 7 and 9 pressed or released.
    void btGeneraClick(bool giu);
    // Reopens the circular-search dialog (the end of the pick mode).
    void RiapriImpostazioniRicerca();
    // Everything layers 7 and 9 draw over the model: the user surfaces, the
    // search points, the limits, the centre grid and the picked preview
    // circles (the grey user surfaces under the model surfaces, drawn in
    // every layer but 9, are DisegnaSuperficiGeneriche's with state -1).
    void DisegnaLivelliRicerca(Ze_Dxf dxf) const;
    void DisegnaCerchiSelezionati(Ze_Dxf dxf) const;
    void DisegnaPuntiRicerca(Ze_Dxf dxf) const;
    void DisegnaPuntiRicercaGenerica(Ze_Dxf dxf) const;
    void DisegnaLimitiEsclusione(Ze_Dxf dxf) const;
    // One user surface by state: -1 grey without vertex marks, -2 picked
    // (wide pink), -3 red, 0 teal, any other value green.
    static void DisegnaSuperficieGenerica(const TfrmInputGrafico* w, Ze_Dxf dxf, const cPolilinea& l, int stato);
    // A node mark: a cross of the colour given; otherwise a small circle for
    // n > 1, a grey cross for n <= 1 with a diagonal one for |n| == 1.
    static void DisegnaNodo(const TfrmInputGrafico* w, Ze_Dxf dxf, int n, const TColor* colore, PuntoR p);
    int SuperficieEvidenziata = -1;  // user surface picked for deletion or variants
    // The circular-search settings follow the model mirrored about the
    // middle of the extent [x0, x1]: grid, P, P1-P2, Q1-Q2 (pairs kept in
    // order of abscissa).
    static void SpecchiaParametriRicerca(double x0, double x1);
    // The grid and snap dialog; then the SNAP and GRID switches of the tool
    // bar follow the options and the window repaints.
    void btgrigliaClick();

    // ---- background picture, import, export, copy (U_frminputgrafico_sfondo.cpp) ----
    void Importa1Click();
    void btMetaFClick(bool giu);
    void btSpostaMFClick(bool giu);
    void EliminaSfondo();
    // The two buttons of the picture down as its switches are (shown: a
    // picture loaded and shown; moved by the mouse), a drag of it given up
    // when it can no longer move; repaint. Every change of the picture or of
    // its switches ends here.
    void MostraStatoSfondo();
    void CalcolaRettangoloSfondo();
    void btDxfClick();
    // The window's picture painted on a metafile of its size, by the same
    // drawing routine as the screen.
    void DisegnaSuMetafile(CanvasWmf& metafile) const;
    // The picture of the window as a BMP, or else a JPEG (PNG by its
    // extension), named NomeEsportazione; 1 written, 0 after a message.
    int SalvaImmagine();
    // Ctrl+Insert: the window's picture to the clipboard.
    void CopiaImmagine();
    // The background picture behind the model (device canvas): paint it
    // after the window's background fill and before the model.
    void DisegnaSfondo(TCanvas* canvas) const;
    // The import and the export without their dialogs: by the extension, a
    // DXF or text file of geometry, or a picture (".wmf", ".bmp", ".png",
    // ".jpg") as background; a ".dxf", ".wmf", ".bmp", ".jpg" or ".png"
    // picture of the window. 1 done, 0 after a message (a picture that
    // cannot be read leaves the one loaded before).
    int ImportaFile(const std::string& nome);
    int EsportaFile(const std::string& nome);
    // The file dialogs of the import (0) and the export (1); empty answer:
    // cancelled. Unset, the platform's dialogs are shown.
    static std::function<std::string(int esporta)> DialogoFile;
    std::string NomeEsportazione;
    // Dragging of the background picture while SpostaSfondo is on: press,
    // move and release at a device point; true when the event was theirs.
    bool PremiSfondo(QPoint d);
    bool TrascinaSfondo(QPoint d);
    bool RilasciaSfondo(QPoint d);
    // The device rectangle of the picture: the extent shifted by the offset.
    TRect RettangoloSfondoDaEstensione() const;
    // Redo of the newest undone edit (Ctrl+Y, Alt+Shift+Backspace, the
    // history window): the model ring, or the failure-surface ring in its layer.
    void Ripristina1Click();
    // Ctrl+F10 and "Visualizza stato": the history window, created or refreshed.
    void VisualizzaStato1Click();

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

private:
    bool abilitando_ = false;
    bool costruita_ = false;  // every component exists
    // Points marked by EvidenziaPunti until the next repaint.
    struct Marca {
        PuntoR Punto;
        int Colore;   // 0 white, 1 red
        int Cerchio;  // polyline vertex (circle) or model point (square)
    };
    std::vector<Marca> Marche;

    TPoint Logico(QPoint device) const;
    void Premi(QMouseEvent* e, bool doppio);
    // Sends a press with a tool to the command of the current layer.
    void Comando(Qt::MouseButton bottone, Qt::KeyboardModifiers stato, TPoint p, PuntoR q);
    void Rilascio(Qt::KeyboardModifiers stato, TPoint q);
    void CambiaLivello(int livello);
    void SuggerimentiLivello();
    void RilasciaStrumenti(std::initializer_list<QToolButton*> pulsanti);
    void Strumento1(QToolButton* b, int strumento, bool chiudiOggetto);
    void ChiudiOggetto();
    StatoDisegnoInput StatoDisegno() const;
    // The view over the area of a device canvas with the state given.
    void DisegnaVista(TCanvas* canvas, QRect area, const StatoDisegnoInput& stato) const;
    bool AnnullaModello();
public:
    // Left button: one more vertex of the polyline being drawn; right
    // button with two vertices at least: true, the polyline is complete.
    bool PolilineaConclusa(Qt::MouseButton bottone, PuntoR q);
    void AnnullaUltimoPunto();
};

// The one window of the program (created on first use).
TfrmInputGrafico* ApriFinestraInputGrafico(QWidget* parent);
extern TfrmInputGrafico* frmInputGrafico;
