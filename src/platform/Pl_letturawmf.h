// The reader of Windows metafiles (WMF), beside their writer: the bytes of a
// metafile (placeable or not) turned into what a picture needs to be drawn
// again, without drawing it. The records of lines, polylines, polygons,
// poly-polygons, rectangles, ellipses and texts come out in order, with the
// selections of pens, brushes and fonts between them; other records are
// skipped. Every size is checked against the bytes read.
//
// Record layouts after Microsoft's published description of the format,
// [MS-WMF] "Windows Metafile Format".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Pl_types.h"

// A pen, brush or font of the metafile as it was created.
struct OggettoWmf {
    int Tipo = 0;            // 0 none (a kind not drawn), 1 pen, 2 brush, 3 font
    bool Definito = false;   // false: the record was too short, the drawing's default stands
    TColor Colore = 0;       // of the pen or the brush
    int StilePenna = 0;      // PS_ style of the pen (0 to 15)
    int Spessore = 0;        // of the pen, not negative
    bool PennelloVuoto = false;
    int Tratteggio = -1;     // hatch of the brush, 0 to 5; -1 solid
    int AltezzaFont = 12;    // pixels, at least 1
    int Escapement = 0;      // tenths of a degree
    bool Grassetto = false;
    bool Corsivo = false;
    bool Sottolineato = false;
    std::string NomeFont;    // as stored (Latin-1); empty: the default face
};

// One step of the drawing.
struct ComandoWmf {
    enum Tipo {
        Seleziona,     // Oggetto becomes the pen, brush or font in force
        Linea,         // Punti[0] to Punti[1]
        Polilinea,     // Punti
        Poligono,      // Punti, odd-even fill
        PoliPoligono,  // Conteggi[i] points each, one after the other in Punti; odd-even fill
        Rettangolo,    // the corners Punti[0] and Punti[1], in any order
        Ellisse,       // inside the same
        Scritta        // Testo (single bytes of the code page) at Punti[0]
    };
    Tipo tipo = Linea;
    std::vector<TPoint> Punti;
    std::vector<int> Conteggi;
    OggettoWmf Oggetto;
    // The text's state: the SETTEXTALIGN flags, the text and background
    // colours, the background mode (2 opaque) and the font's escapement.
    std::string Testo;
    int Allineamento = 0;
    TColor ColoreTesto = 0;
    TColor ColoreSfondo = 0xFFFFFF;
    int ModoSfondo = 2;
    int Escapement = 0;
};

struct DisegnoWmf {
    std::vector<ComandoWmf> Comandi;
    // The last window origin and extent the metafile set (extent 0 x 0 when
    // it set none), and the bounds of the placeable header when it has one
    // (left, top, right, bottom as stored).
    TPoint OrigineFinestra;
    TPoint EstensioneFinestra;
    bool Piazzabile = false;
    int Limiti[4] = {0, 0, 0, 0};
};

// Reads the metafile. False, the drawing untouched, when the bytes are no
// metafile or hold nothing to draw.
bool LeggiWmf(const std::string& dati, DisegnoWmf& disegno);
