// The canvas drawn with a Qt painter: the screen, the printer, and images
// saved as PNG, BMP or JPEG files.
//
// Coordinates go to the painter as they are (device units, no flipped
// transform). A text is turned counter-clockwise on the device by its font's
// escapement about its reference point; glyphs are never mirrored. The
// platform's behaviours that the drawings rely on are kept: pen widths in
// device units (0 is one unit), styled pens only up to one unit wide, the
// alternate filling rule, text backgrounds filled with the brush colour when
// opaque, the raster operations of rubber bands, and texts in the Symbol font
// shown with the Greek letters and signs that font stands for.
//
// On an image the canvas clips to the image's rectangle when the painter has
// no clip of its own: the raster painter then draws one-unit solid lines
// straight into the pixels (the very pixels of its general path, many times
// faster), and a line, shape or text that lies wholly outside the image is
// not given to the painter at all. The Qt font and its metrics are built
// again only when the font's face, style or height change, and a text is
// laid out into glyphs once for that font: writing it again, turned or not,
// only places its glyphs (the painter keeps the glyphs of the last few
// turns, so a run of texts of one turn is written from its cache). On a
// 32-bit image a run of texts of one font, colour and turn is blended into
// the pixels here, glyph by glyph, from glyph images the painter itself
// wrote once for each fraction of a unit met (kept for the thread, up to
// 16 MB): the painter's very pixels, without its work per glyph. There,
// too, the canvas writes the lines and polylines of an opaque pen one unit
// wide, solid or dashed, into the pixels itself, as the painter's walk of
// such lines writes them (its steps in 1/64 units, its cut at the image's
// edges, its joins along a polyline and its dashes), without the painter's
// work per line. A line
// or polyline that repeats the one drawn just before with the same opaque
// pen (the radii of many surfaces about one centre, one line on the screen)
// is not drawn again.
#pragma once
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QRawFont>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Pl_canvas.h"

class QtCanvas : public TCanvas {
public:
    // Draws with a painter that is already active on its device; the painter
    // is not owned. The font's resolution becomes the device's.
    explicit QtCanvas(QPainter* painter);
    ~QtCanvas() override;

    // The painter, every text given before written to it (so that what is
    // drawn with it directly comes after).
    QPainter* Painter() {
        Scrivi();
        return p_;
    }
    // True when the canvas writes the lines of the current pen into the
    // image's pixels itself (else the painter draws them).
    bool ScriveLeLinee() {
        if (!p_) return false;
        ApplicaPenna();
        return TrattoPronto() != nullptr;
    }
    // The number of colours the device reports (NUMCOLORS): a printer set to
    // grey tones reports 2. Without it: -1 for devices of more than 8 bits.
    void ImpostaNumeroColori(int n);

    void Polyline(const TPoint* punti, int n) override;
    void Polygon(const TPoint* punti, int n) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string& testo) override;
    TSize TextExtent(const std::string& testo) override;
    int GetDeviceCaps(int indice) const override;
    // The readable floor at the device's vertical resolution.
    int AltezzaMinimaTesto() const override;

protected:
    void DisegnaLinea(int x1, int y1, int x2, int y2) override;

private:
    QPainter* p_;
    int numeroColori_ = 0;
    bool numeroColoriImposto_ = false;

    // The Qt font of the current font, kept with its metrics and the key
    // (face, style, height) it was built for.
    struct FontCorrente {
        bool Valido = false;
        std::string Nome;
        uint8_t Stile = 0;
        int Altezza = 0;
        QFont Font;
        std::unique_ptr<QFontMetrics> Metrica;
        int Ascesa = 0, Discesa = 0, AltezzaRiga = 0, LarghezzaMassima = 0;  // of the metrics
    };
    FontCorrente font_;
    // The glyphs of the texts written with the current font, laid out once:
    // the same label written many times is not shaped again. Emptied when
    // the font changes.
    struct TestoPreparato {
        QString Testo;               // as the font shows it
        QList<QGlyphRun> Glifi;      // on the baseline from x = 0
        int Larghezza = 0;           // its advance
        // A text of one run: its font, glyphs and their places, ready to
        // join a run of texts.
        QRawFont Font;
        std::vector<quint32> Indici;
        std::vector<QPointF> Posizioni;
    };
    std::unordered_map<std::string, TestoPreparato> glifi_;
    QPen pennaTesto_;            // the painter's pen of the texts
    // The turn of the last turned text (tenths of a degree) and its matrix.
    int orientamento_ = 0;
    QTransform rotazione_;
    // Texts of one font, colour and turn given one after the other are
    // written together, as one run of glyphs under the turn alone: each
    // text's glyphs placed at its reference point brought back by the turn.
    // Anything else drawn, and the end of the canvas, writes them first.
    struct Lotto {
        bool Attivo = false;
        QRawFont Font;
        QColor Colore;
        int Orientamento = 0;
        QTransform Rotazione;            // the turn
        QTransform Inversa;              // the turn back
        QList<quint32> Indici;
        QList<QPointF> Posizioni;
    };
    Lotto lotto_;
    void Scrivi();
    // Writes the run of the texts straight into the pixels of the image the
    // painter draws on, the painter's transform being the run's turn; false,
    // with nothing written, where only the painter can write it.
    bool ScriviSullImmagine();
    std::vector<QPoint> punti_;  // device points of the last primitive
    // One-unit lines of an opaque pen written by the canvas itself straight
    // into the pixels of the image, as the painter writes them.
    class Tratto;
    std::unique_ptr<Tratto> tratto_;
    bool trattoPronto_ = false;  // tratto_ holds the pen of pennaTratto_
    TPen pennaTratto_;
    // The writer of lines for the current pen (the painter's pen given), or
    // null where only the painter can draw them: a pen that is not one
    // opaque unit wide, a device that is not a 32-bit image clipped to its
    // rectangle alone, a transform, antialiasing or opacity.
    Tratto* TrattoPronto();
    // The last line or polyline drawn, with its pen, while nothing else was
    // drawn after it: drawn again at once it changes no pixel.
    std::vector<QPoint> ultima_;
    bool ultimaValida_ = false;
    TPen pennaUltima_;
    QRect visibile_;             // the image's rectangle; empty: no culling
    // The pen last given to the painter, as asked and as built.
    bool pennaValida_ = false;
    TPen penna_;
    QPen pennaQt_;
    QPainter::CompositionMode modoQt_ = QPainter::CompositionMode_SourceOver;

    // True when nothing of what lies in the box (device units, corners in
    // any order), grown by the margin, can reach the image.
    bool Fuori(int x1, int y1, int x2, int y2, int margine) const;
    int MarginePenna() const;

    void ApplicaPenna();
    void ApplicaPennello();
    QFont FontQt() const;
    const FontCorrente& FontAggiornato();
    // The points (n >= 1) as the painter takes them; null when the line or
    // shape through them lies wholly outside the image.
    const QPoint* PuntiQt(const TPoint* punti, int n);
    QString TestoQt(const std::string& testo) const;
    const TestoPreparato& Preparato(const std::string& testo);
    // True when the n points of punti_ repeat the last line with the same
    // opaque, aliased pen (nothing to draw); else they become the last line.
    bool Ripete(int n);
};

// Writes the image at the path (UTF-8) in the format ("PNG", "BMP",
// "JPEG", or null to take it from the extension; the quality, 0-100 or -1,
// applies to JPEG): a file made new takes its folder's group and rights
// (ApriFileDaScrivere), one there is written over. True when written.
bool SalvaImmagineFile(const QImage& immagine, const std::string& percorso, const char* formato = nullptr,
                       int qualita = -1);

// An image with a canvas on it: painted through Canvas(), then saved.
class CanvasImmagine {
public:
    // An image of the given size in device units, filled with the background
    // colour, at the given resolution (dots per inch).
    CanvasImmagine(int larghezza, int altezza, TColor sfondo = clWhite, int dpi = 96);
    ~CanvasImmagine();
    CanvasImmagine(const CanvasImmagine&) = delete;
    CanvasImmagine& operator=(const CanvasImmagine&) = delete;

    // The canvas; null once the painting is finished.
    TCanvas* Canvas() { return canvas_.get(); }
    // Ends the painting (no more drawing) and answers the image.
    const QImage& Immagine();
    // Ends the painting and writes the image (UTF-8 path). The format is
    // "PNG", "BMP" or "JPEG", or null to take it from the extension; the
    // quality (0-100, -1 default) applies to JPEG. True when written.
    bool Salva(const std::string& percorso, const char* formato = nullptr, int qualita = -1);
    // Ends the painting and writes the image into memory in the format
    // ("JPEG" by default) with the same encoder as Salva. The file declares
    // the resolution dpiFile when given (a picture drawn at a print
    // resolution placed by a reader that takes 96 for its size), else the
    // image's own. True when written.
    bool SalvaMemoria(std::vector<uint8_t>& byte, const char* formato = "JPEG", int qualita = -1, int dpiFile = 0);

private:
    QImage immagine_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<QtCanvas> canvas_;
    void Termina();
};

// Puts a rendered picture on the clipboard and reads it back; a failure
// (no picture, no clipboard, nothing there after) is told to the user in the
// program's language (0 Italian, 1 English), which this layer does not hold.
void CopiaImmagineNegliAppunti(const QImage& immagine, int lingua);
