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
