// The abstract canvas that every picture is painted on: a pen, a brush and a
// font that the drawing routines set, and the few primitives they draw with
// (lines, polylines, polygons, ellipses, rectangles and texts), in integer
// device units. Back ends draw the same calls on a Qt painter (screen,
// printer, bitmap, JPEG, PNG), or record them for the tests.
//
// Coordinates are taken as given: the canvas applies no transform of its own.
// The text of a font with a non-zero escapement is turned counter-clockwise
// on the device by the escapement (tenths of a degree) about its reference
// point; glyphs are never mirrored.
#pragma once
#include <cstdint>
#include <string>

#include "Pl_types.h"

// The width and height of a text, in device units.
struct TSize {
    int32_t cx = 0;
    int32_t cy = 0;
    TSize() = default;
    constexpr TSize(int32_t w, int32_t h) : cx(w), cy(h) {}
    bool operator==(const TSize&) const = default;
};

// Pen styles, in the platform's order.
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

// How the pen combines with what is already painted: plain copy, or the
// raster operations of rubber bands (painting twice restores the picture).
enum TPenMode { pmCopy, pmNot, pmXor, pmNotXor };

// Brush styles, in the platform's order: solid, none (hollow) and six hatches.
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

// Font styles and a small set of them.
enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };

struct TFontStyles {
    uint8_t bits = 0;

    TFontStyles() = default;
    TFontStyles(TFontStyle s) : bits(static_cast<uint8_t>(1u << s)) {}
    bool Contains(TFontStyle s) const { return (bits >> s) & 1u; }
    bool Vuoto() const { return bits == 0; }
    TFontStyles& operator<<(TFontStyle s) { bits |= static_cast<uint8_t>(1u << s); return *this; }
    TFontStyles& operator>>(TFontStyle s) { bits &= static_cast<uint8_t>(~(1u << s)); return *this; }
    bool operator==(const TFontStyles&) const = default;
};

// Character sets of a font.
enum : int { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2 };

// The platform's description of a logical font (8-bit face name).
enum : int { LF_FACESIZE = 32 };
enum : int { FW_NORMAL = 400, FW_BOLD = 700 };
enum : int { OUT_TT_ONLY_PRECIS = 7, CLIP_DEFAULT_PRECIS = 0, DEFAULT_QUALITY = 0, VARIABLE_PITCH = 2 };

struct LOGFONT {
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;   // tenths of a degree, counter-clockwise
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};  // always NUL-terminated by our writers
};

class TPen {
public:
    TColor Color = clBlack;
    int Width = 1;           // device units; 0 draws one device unit wide
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
    void Assign(const TPen& o) { *this = o; }
};

class TBrush {
public:
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
    void Assign(const TBrush& o) { *this = o; }
};

class TFont {
public:
    std::string Name = "Tahoma";  // UTF-8
    // Height in device units: negative for the height of the characters,
    // positive for the height of the character cell, as the platform has it.
    int Height = -11;
    TColor Color = clBlack;
    TFontStyles Style;
    int Charset = DEFAULT_CHARSET;
    int Orientation = 0;  // escapement, tenths of a degree, counter-clockwise
    int PixelsPerInch = 96;

    // Size in points, derived from the height at the font's resolution.
    int Size() const;
    void SetSize(int punti);
    void Assign(const TFont& o) { *this = o; }
    // Takes height, escapement, weight, italic, underline, strike-out,
    // character set and face name from a logical font (colour unchanged).
    void AssegnaLogFont(const LOGFONT& lf);
};

// The smallest readable text height on a device of the resolution (units
// per inch): 9 units at the 96 of a screen and the same part of an inch at
// any other resolution (about 2.4 mm on paper).
int AltezzaTestoLeggibile(int dpi);

// A font height (negative: of the characters, positive: of the character
// cell, 0: the device's default of 11 units) raised to the floor, its sign
// kept; a floor of 0 or less leaves it as it is.
int AltezzaFontConMinimo(int altezza, int minimo);

// Text alignment flags (SetTextAlign): horizontal and vertical reference.
enum : int {
    TA_NOUPDATECP = 0,
    TA_UPDATECP = 1,
    TA_LEFT = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_TOP = 0,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
};

// Background modes of texts (SetBkMode).
enum : int { TRANSPARENT = 1, OPAQUE = 2 };

// Device capabilities (GetDeviceCaps).
enum : int {
    HORZRES = 8,      // width in device units
    VERTRES = 10,     // height in device units
    BITSPIXEL = 12,   // bits per pixel
    NUMCOLORS = 24,   // colours of the device; -1 for more than 256
    LOGPIXELSX = 88,  // device units per inch, horizontally
    LOGPIXELSY = 90,  // device units per inch, vertically
};

// The canvas. The pen, brush and font belong to it; changes to them take
// effect at the next primitive. Not copyable.
class TCanvas {
private:
    TPen pen_;
    TBrush brush_;
    TFont font_;

public:
    TPen* const Pen = &pen_;
    TBrush* const Brush = &brush_;
    TFont* const Font = &font_;

    TCanvas() = default;
    virtual ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // The current position and the line from it (the end point becomes the
    // new current position).
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    TPoint PenPos() const { return penPos_; }

    // Open polyline through n points (n < 2 draws nothing).
    virtual void Polyline(const TPoint* punti, int n) = 0;
    // Closed polygon of n points outlined with the pen and filled with the
    // brush (alternate filling rule).
    virtual void Polygon(const TPoint* punti, int n) = 0;
    // Ellipse inscribed in the box, outlined and filled.
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    // Rectangle, outlined and filled.
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    // A box from corner to corner in real coordinates, filled with the
    // brush as a polygon is (no outline with a clear pen): boxes that share
    // the coordinate of an edge tile with neither gap nor overlap, and a box
    // covers at least one unit of the device each way, however small. Here
    // its edges fall on the nearest whole units; a canvas that maps its
    // units onto a device places them at the device's own.
    virtual void Casella(double x1, double y1, double x2, double y2);
    // A straight line with the pen between real points: here its ends fall
    // on the nearest whole units; a canvas that maps its units onto a
    // device places them at the device's own (a line finer than a unit of
    // the drawing keeps its length and direction on a device that shows
    // it larger). The current position is left as it was.
    virtual void LineaPrecisa(double x1, double y1, double x2, double y2);
    // Text (UTF-8) at the reference point given by the text alignment, with
    // the font; the background of the text is filled with the brush colour
    // when the background mode is opaque and the brush is solid.
    virtual void TextOut(int x, int y, const std::string& testo) = 0;
    // Width and height of a text drawn with the current font.
    virtual TSize TextExtent(const std::string& testo) = 0;
    int TextWidth(const std::string& testo) { return TextExtent(testo).cx; }
    int TextHeight(const std::string& testo) { return TextExtent(testo).cy; }

    // Text alignment flags (TA_*); answers the previous flags.
    int SetTextAlign(int flags);
    int GetTextAlign() const { return textAlign_; }

    // Background mode of texts (TRANSPARENT or OPAQUE); answers the previous.
    // As on the platform, a change of the brush re-derives it at the next
    // text: a clear brush gives transparent, any other opaque.
    int SetBkMode(int modo);
    int GetBkMode() const { return bkMode_; }

    // A capability of the device (NUMCOLORS, LOGPIXELSX...); 0 when unknown.
    virtual int GetDeviceCaps(int indice) const;
    // The smallest text height, in device units, that a drawing scaled onto
    // this device is given (0: no floor). A device that a person reads
    // answers AltezzaTestoLeggibile of its resolution.
    virtual int AltezzaMinimaTesto() const { return 0; }
    // The device's drawing surface in the canvas's own coordinates, the
    // smaller coordinates in Left and Top; false when the device does not
    // know its size.
    virtual bool AreaDisegno(TRect& area) const;

protected:
    // A straight line in device units with the pen; LineTo calls it.
    virtual void DisegnaLinea(int x1, int y1, int x2, int y2) = 0;
    // Whether a text's background must be filled now (brush realised as the
    // platform does before a text).
    bool SfondoTestoPieno();

private:
    TPoint penPos_;
    int textAlign_ = TA_LEFT | TA_TOP;
    int bkMode_ = OPAQUE;
    TBrush ultimoPennello_;  // the brush as last realised for a text
};
