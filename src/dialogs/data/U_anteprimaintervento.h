// The preview pane shared by the intervention editors: the intervention is
// drawn in logical units (centimetres at the default scale) through an
// isotropic, y-up mapping into a white panel, with wheel zoom, middle-button
// pan, restore, the pane font, the fill colour, a copy to the clipboard and
// vertex numbering. The editor base class also holds what every editor
// does with the intervention it edits: the working copy, its index in the
// model and the bound fields.
#pragma once
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "Pl_canvas.h"
#include "QtDialogo.h"
#include "U_defgrph.h"
#include "Ze_help.h"
#include "Ze_msg.h"
#include "Zelingua.h"

class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QLabel;
class QMenu;
class QAction;
class TZeCheck;
class TZeEdit;
class CanvasImmagine;
class cIntervento;
struct LimiteCampo;

// The isotropic mapping of the pane: logical units to panel pixels. The
// zoom window is given in logical units, the extents are the picture's box.
struct MappaturaAnteprima {
    double k = 1.0;   // pixels per logical unit
    double ox = 0.0;  // device point of the logical origin
    double oy = 0.0;
    // Sets the mapping for a panel of cw x ch pixels. A zero or negative
    // window dimension is taken as one unit, so an empty outline never
    // divides by zero.
    void Imposta(int cw, int ch, const int estensioni[4], const int finestra[2], const int spostamento[2]);
    TPoint Dispositivo(int x, int y) const;
    // The same mapping in the window and viewport form of the graphic
    // windows, for the mapped canvas that draws the pane.
    Mappatura Mappa() const;
};

// The state of the pane (every opening starts from these values).
struct StatoAnteprima {
    double ScalaDisegno = 100.0;
    int EstensioniAnteprima[4] = {0, 0, 0, 0};  // xmin, ymin, xmax, ymax
    int FinestraAnteprima[2] = {0, 0};          // W, H
    int SpostamentoAnteprima[2] = {0, 0};       // dx, dy in pixels
    TPoint UltimoPuntoMouse;
    bool TrascinamentoInCorso = false;
    bool TrascinamentoAbilitato = false;
    bool NumeraVertici = false;
    TFont Font;

    // Extents from a model box (metres) scaled, with margins in logical
    // units; the zoom window becomes the whole picture plus `extra`.
    void ImpostaEstensioni(double xmin, double ymin, double xmax, double ymax, int extra = 0);
    // Wheel: a negative delta zooms in (the window shrinks by 1.1), a
    // positive one out; zero does nothing. Zooming in stops at 10 units (a
    // smaller window stays as it is), so that zooming out can always grow
    // it again; zooming out stops before the window passes ZoomMassimo.
    void Zoom(int delta);
    static constexpr int ZoomMinimo = 10;
    static constexpr int ZoomMassimo = 1000000;
    void Ripristina();
};

// The white panel that paints the picture and pans it.
class PannelloAnteprima : public QWidget {
    Q_OBJECT
public:
    PannelloAnteprima(QWidget* genitore, StatoAnteprima* stato);
    std::function<void(Ze_Dxf&, TCanvas*)> Disegna;  // the editor's drawing (device, logical canvas)
    std::function<void()> DoppioClic;               // a double click on the panel, when set
    // Draws the picture on any canvas of the given client size (screen,
    // image); `schermo` tells the drawing it goes to the panel.
    void DisegnaSu(TCanvas* canvas, int cw, int ch);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    StatoAnteprima* s_;
};

// The font dialog of the pane: face, size, style and colour. Loaded with
// the font; on OK the font takes the choice whole and the answer is true.
bool ScegliFontAnteprima(QWidget* genitore, TFont& font);

// The base of the intervention editors: the pane, its menu, and the fields.
class EditorIntervento : public DialogoModale {
    Q_OBJECT
public:
    EditorIntervento(QWidget* genitore, int indice, cIntervento* intervento);
    ~EditorIntervento() override;
    int IndiceIntervento;
    cIntervento* Intervento;
    StatoAnteprima Anteprima;
    PannelloAnteprima* Panelgrph = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Caratteri1 = nullptr;
    QAction* Colore1 = nullptr;
    QAction* Copiaimmagina1 = nullptr;
    QAction* Rirpistina1 = nullptr;
    QAction* Numeravertici1 = nullptr;

    void RidisegnaAnteprima();
    // The isotropic mapping of the picture on the panel's client area.
    MappaturaAnteprima ImpostaVistaAnteprima() const;
    void Rirpistina1Click();
    void Caratteri1Click();
    void Colore1Click();
    void Numeravertici1Click();
    // The picture on the clipboard, as large as the dialog's client area.
    void CopiaImmagineAnteprima();
    // The picture as the copy makes it (tests, screenshots).
    QImage ImmagineAnteprima();

protected:
    // Builds the pane and its menu; the editor adds it to its layout.
    void CreaAnteprima(bool colore, bool numeraVertici);
    virtual void DisegnaAnteprima(Ze_Dxf& dxf, TCanvas* canvas, bool schermo) = 0;
    // Extents from the outline's box, the zoom window that box plus
    // `extra`, and the pane font height a twentieth of the window.
    void EstensioniDaSagoma(int extra);
    // A canvas that measures texts in logical units (one unit a pixel) for
    // the extents computed outside a repaint.
    TCanvas* CanvasMisura();
    // After a child's commit or a change of the children (`figli` counts
    // them): the extents are recomputed through `calcola`, which records the
    // count in FigliEstensioni; with the same count and the same box the
    // zoom window is kept. Then a repaint.
    void FigliAnteprimaCambiati(int figli, const std::function<void()>& calcola);
    int FigliEstensioni = -1;
    void wheelEvent(QWheelEvent* e) override;
    // Every bound edit of the editor, however deep, commits its text.
    void AcquisisciCampi();
    // 1 when no intervention of the model other than the edited one stands at p.
    bool PosizioneLibera(PuntoR p) const;
    // A bound numeric edit with its caption in the grid row, with the unit,
    // range and decimals of its field (U_limitimodello.h).
    TZeEdit* Campo(QWidget* genitore, QGridLayout* g, int riga, const char* it, const char* en, double* var,
                   const LimiteCampo& limite, QLabel** etichetta = nullptr);
    // The caption and the bound description edit (64-byte field,
    // Windows-1252 characters only); a double click on the caption fills the
    // name from the data (DescrizioneAutomatica).
    TZeEdit* CampoNome(QWidget* genitore, QLabel** didascalia = nullptr);
    virtual void DescrizioneAutomatica() {}
    bool eventFilter(QObject* o, QEvent* e) override;
    // The fields under the tabs of the wall and sheet-pile editors: the
    // working abscissa, the excavation, the safety factor and the active flag.
    QWidget* CampiComuni(QWidget* genitore, double* x, TZeEdit** editX, TZeEdit** editScavo, TZeEdit** editSicurezza,
                         TZeCheck** attivo);
    // Closing: a changed abscissa seats the intervention on the profile
    // there; the outline is rebuilt; false (after the message) when another
    // intervention stands at the position.
    bool ApplicaPosizione(PuntoR& modificata, PuntoR iniziale);
    // "Accetta", "Annulla" and "Help" (with its help topic) in a row.
    QHBoxLayout* CreaPulsanti(QWidget* genitore, int aiuto, QPushButton** ok, QPushButton** annulla);
    // A message box with an OK button, in the current language.
    static void Avviso(const char* it, const char* en, int icona);

private:
    QLabel* nome_ = nullptr;
    std::unique_ptr<CanvasImmagine> misura_;
};

// A bound numeric edit with its caption in a grid row, with the unit, range
// and decimals of its field (U_limitimodello.h); the control appends the
// unit to the caption.
TZeEdit* CampoNumerico(QWidget* genitore, QGridLayout* g, int riga, const QString& didascalia, double* var,
                       const LimiteCampo& limite, QLabel** etichetta = nullptr);

// Removes and destroys element i of an owned pointer array; the array is
// released when it empties.
template <typename T>
void EliminaPosseduto(T**& a, int& n, int i) {
    if (!a || i < 0 || i >= n) return;
    delete a[i];
    for (int j = i; j + 1 < n; ++j) a[j] = a[j + 1];
    if (--n == 0) {
        delete[] a;
        a = nullptr;
    }
}
