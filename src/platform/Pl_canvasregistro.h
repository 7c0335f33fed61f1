// A canvas that draws nothing and records every primitive with its arguments
// and the pen, brush, font, text alignment and background mode in force, so
// that tests can check what a drawing routine painted.
//
// Its text metric is simple and fixed: a text is as high as the absolute
// font height (11 when the height is 0) and each character (UTF-8 code
// point) is half that height wide, at least 1.
#pragma once
#include <string>
#include <vector>

#include "Pl_canvas.h"

struct ChiamataCanvas {
    // "LineTo" (two points: from, to), "Polyline", "Polygon", "Ellipse" and
    // "Rectangle" (two corners as given), "TextOut" (one point and the text).
    std::string Operazione;
    std::vector<TPoint> Punti;
    std::string Testo;
    TPen Penna;
    TBrush Pennello;
    TFont Font;
    int AllineamentoTesto = 0;
    bool SfondoPieno = false;  // TextOut: the text's background was filled
};

class CanvasRegistro : public TCanvas {
public:
    // NUMCOLORS answered by the device (-1: more than 256 colours).
    int NumeroColori = -1;
    int PixelPerPollice = 96;
    int Larghezza = 1000;
    int Altezza = 1000;
    // The text floor the device asks of drawings scaled onto it (0 none).
    int TestoMinimo = 0;

    std::vector<ChiamataCanvas> Chiamate;

    void Polyline(const TPoint* punti, int n) override;
    void Polygon(const TPoint* punti, int n) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string& testo) override;
    TSize TextExtent(const std::string& testo) override;
    int GetDeviceCaps(int indice) const override;
    int AltezzaMinimaTesto() const override { return TestoMinimo; }

    void Svuota() { Chiamate.clear(); }
    // Number of recorded calls of one operation.
    int Conta(const std::string& operazione) const;
    // The recorded calls of one operation, in order.
    std::vector<ChiamataCanvas> Di(const std::string& operazione) const;

protected:
    void DisegnaLinea(int x1, int y1, int x2, int y2) override;

private:
    ChiamataCanvas& Registra(const char* operazione);
};
