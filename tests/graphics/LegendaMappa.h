// The legends of the map and of the contour levels as a drawing on the
// recording canvas shows them: their blocks with the texts written on each,
// and the range of values a block of the map's legend says it takes.
#pragma once
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Pl_canvasregistro.h"

// The blocks of a legend drawn on the recording canvas (the solid
// rectangles with a visible pen), in their order, and the texts written on
// each, with their colours.
struct BloccoDisegnato {
    TPoint A, B;
    TColor Colore;
    std::vector<std::pair<std::string, TColor>> Testi;
    bool Contiene(TPoint p) const {
        return p.x >= std::min(A.x, B.x) && p.x <= std::max(A.x, B.x) && p.y >= std::min(A.y, B.y) &&
               p.y <= std::max(A.y, B.y);
    }
};

inline std::vector<BloccoDisegnato> BlocchiLegenda(const CanvasRegistro& c) {
    std::vector<BloccoDisegnato> blocchi;
    for (const ChiamataCanvas& q : c.Di("Rectangle"))
        if (q.Penna.Style != psClear && q.Pennello.Style == bsSolid) blocchi.push_back({q.Punti[0], q.Punti[1], q.Pennello.Color, {}});
    for (const ChiamataCanvas& t : c.Di("TextOut"))
        for (BloccoDisegnato& b : blocchi)
            if (b.Contiene(t.Punti[0])) b.Testi.emplace_back(t.Testo, t.Font.Color);
    return blocchi;
}

// The cells of a map drawn on the recording canvas, in their order: the
// boxes filled without outline, each with the four corners of the device
// units it covers (from the first up to the third): an axis-aligned polygon
// covers its box, a rectangle without outline a unit less each way, as the
// platform paints them.
inline std::vector<ChiamataCanvas> CelleMappa(const CanvasRegistro& c) {
    std::vector<ChiamataCanvas> celle;
    for (const ChiamataCanvas& q : c.Chiamate) {
        if (q.Penna.Style != psClear) continue;
        const std::vector<TPoint>& p = q.Punti;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (q.Operazione == "Polygon" && p.size() == 4 && p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y &&
            p[3].x == p[0].x) {
            x0 = std::min(p[0].x, p[2].x), x1 = std::max(p[0].x, p[2].x);
            y0 = std::min(p[0].y, p[2].y), y1 = std::max(p[0].y, p[2].y);
        } else if (q.Operazione == "Rectangle" && p.size() == 2) {
            x0 = std::min(p[0].x, p[1].x), x1 = std::max(std::max(p[0].x, p[1].x) - 1, x0);
            y0 = std::min(p[0].y, p[1].y), y1 = std::max(std::max(p[0].y, p[1].y) - 1, y0);
        } else {
            continue;
        }
        ChiamataCanvas k = q;
        k.Punti = {TPoint(x0, y0), TPoint(x1, y0), TPoint(x1, y1), TPoint(x0, y1)};
        celle.push_back(k);
    }
    return celle;
}

// The range of values a block of the map's legend says it takes: "a – b",
// or "> c" (every value above c).
struct Campo {
    double Da = 0.0, A = 0.0;
    bool Oltre = false;
};

inline bool LeggiCampo(const std::string& t, Campo& c) {
    if (t.rfind("> ", 0) == 0) {
        c.Oltre = true;
        c.Da = c.A = std::stod(t.substr(2));
        return true;
    }
    const size_t trattino = t.find(" \xE2\x80\x93 ");
    if (trattino == std::string::npos) return false;
    c.Da = std::stod(t.substr(0, trattino));
    c.A = std::stod(t.substr(trattino + 5));
    return true;
}
