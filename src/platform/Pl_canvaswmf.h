// A canvas that writes a Windows metafile (WMF) of what is painted on it:
// a placeable metafile of w x h device units, the records of the pens,
// brushes and fonts in force (created when they change, selected, and the
// replaced ones deleted), lines, polylines, polygons, ellipses, rectangles
// and texts. The same drawing routine that paints a window paints the
// metafile.
//
// Record layouts after Microsoft's published description of the format,
// [MS-WMF] "Windows Metafile Format" (placeable header, META_HEADER, and
// the drawing, state and object records). Coordinates are 16-bit in the
// format: device points beyond that range are clamped; a polyline longer
// than a record holds is written in pieces.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Pl_canvas.h"

// WMF record functions (RecordType of [MS-WMF] 2.1.1.1) that this writer uses.
enum : uint16_t {
    META_EOF = 0x0000,
    META_SETBKCOLOR = 0x0201,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETROP2 = 0x0104,
    META_SETPOLYFILLMODE = 0x0106,
    META_SETTEXTALIGN = 0x012E,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_TEXTOUT = 0x0521,
    META_SELECTOBJECT = 0x012D,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
};

class CanvasWmf : public TCanvas {
public:
    // A picture of w x h device units at the given resolution (device units
    // per inch, the Inch field of the placeable header).
    CanvasWmf(int larghezza, int altezza, int dpi = 96);

    // Text metric: by default a text is as high as the absolute font height
    // and each character 0.55 of it wide; a caller with a real font engine
    // installs its own.
    std::function<TSize(const TFont&, const std::string&)> MisuraTesto;

    void Polyline(const TPoint* punti, int n) override;
    void Polygon(const TPoint* punti, int n) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string& testo) override;
    TSize TextExtent(const std::string& testo) override;
    int GetDeviceCaps(int indice) const override;

    // The complete file: placeable header, metafile header, the records so
    // far and the end record. Drawing may go on afterwards.
    std::vector<uint8_t> Dati() const;
    // Writes the file; false when it could not be written whole.
    bool Salva(const std::string& percorso) const;

protected:
    void DisegnaLinea(int x1, int y1, int x2, int y2) override;

private:
    int larghezza_, altezza_, dpi_;
    std::vector<uint8_t> record_;  // the records after the headers
    uint32_t recordMassimo_ = 0;   // words of the largest record
    std::vector<uint8_t> oggetti_; // object table: 1 where a slot is in use
    int massimoOggetti_ = 0;

    // What the playback context holds now (-1: not yet set).
    struct Selezione {
        int indice = -1;
        TPen penna;
        TBrush pennello;
        TFont font;
    };
    Selezione penna_, pennello_, font_;
    int rop_ = -1, allineamento_ = -1, modoSfondo_ = -1;
    TColor coloreTesto_ = -1, coloreSfondo_ = -1;

    void Record(uint16_t funzione, const std::vector<int16_t>& parametri);
    void RecordGrezzo(uint16_t funzione, const uint8_t* dati, size_t n);
    int NuovoOggetto();
    void Sostituisci(Selezione& s, int nuovo);
    void ApplicaPenna();
    void ApplicaPennello();
    void ApplicaFont();
    void Punti(uint16_t funzione, const TPoint* punti, int n);
};
