// A DXF drawing written pair by pair, as the tests of the geometry import
// feed it: a header with its $ACADVER, a layer table and the ENTITIES
// section with POLYLINEs (release 12), LWPOLYLINEs and LINEs.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "U_libgeom.h"

class DisegnoDxf {
public:
    // versione: "AC1009" (release 12), "AC1015" (2000) ...; null: no $ACADVER.
    explicit DisegnoDxf(const char* versione) : r12_(!versione || std::string(versione) == "AC1009") {
        Coppia(0, "SECTION").Coppia(2, "HEADER");
        if (versione) Coppia(9, "$ACADVER").Coppia(1, versione);
        Coppia(0, "ENDSEC");
    }

    DisegnoDxf& Layer(const std::vector<std::string>& nomi) {
        Coppia(0, "SECTION").Coppia(2, "TABLES").Coppia(0, "TABLE").Coppia(2, "LAYER");
        Coppia(70, std::to_string(nomi.size()));
        for (const std::string& n : nomi) {
            Coppia(0, "LAYER").Maniglia();
            if (!r12_) Coppia(100, "AcDbSymbolTableRecord").Coppia(100, "AcDbLayerTableRecord");
            Coppia(2, n).Coppia(70, "0").Coppia(62, "7").Coppia(6, "CONTINUOUS");
        }
        Coppia(0, "ENDTAB").Coppia(0, "ENDSEC");
        return Coppia(0, "SECTION").Coppia(2, "ENTITIES");
    }

    // POLYLINE with its VERTEX records and SEQEND (release 12).
    DisegnoDxf& Polilinea(const std::string& layer, const std::vector<PuntoR>& punti) {
        Coppia(0, "POLYLINE").Maniglia().Coppia(8, layer).Coppia(66, "1");
        Coppia(10, "0.0").Coppia(20, "0.0").Coppia(30, "0.0").Coppia(70, "0");
        for (PuntoR p : punti) Coppia(0, "VERTEX").Maniglia().Coppia(8, layer).Punto(10, p).Coppia(30, "0.0");
        return Coppia(0, "SEQEND").Maniglia().Coppia(8, layer);
    }
    DisegnoDxf& PolilineaLeggera(const std::string& layer, const std::vector<PuntoR>& punti) {
        Coppia(0, "LWPOLYLINE").Maniglia().Coppia(100, "AcDbEntity").Coppia(8, layer).Coppia(100, "AcDbPolyline");
        Coppia(90, std::to_string(punti.size())).Coppia(70, "0").Coppia(43, "0.0");
        for (PuntoR p : punti) Punto(10, p);
        return *this;
    }
    DisegnoDxf& Linea(const std::string& layer, PuntoR a, PuntoR b) {
        Coppia(0, "LINE").Maniglia();
        if (!r12_) Coppia(100, "AcDbEntity");
        Coppia(8, layer);
        if (!r12_) Coppia(100, "AcDbLine");
        return Punto(10, a).Coppia(30, "0.0").Punto(11, b).Coppia(31, "0.0");
    }
    // A chain of LINEs through the points.
    DisegnoDxf& Linee(const std::string& layer, const std::vector<PuntoR>& punti) {
        for (size_t i = 1; i < punti.size(); ++i) Linea(layer, punti[i - 1], punti[i]);
        return *this;
    }

    std::string Testo(bool crlf = false) const {
        std::string s = t_ + "  0\nENDSEC\n  0\nEOF\n";
        if (!crlf) return s;
        std::string r;
        for (char c : s) {
            if (c == '\n') r += '\r';
            r += c;
        }
        return r;
    }

    DisegnoDxf& Coppia(int codice, const std::string& valore) {
        // Group codes right-justified in three columns, as CAD programs write them.
        char c[8];
        std::snprintf(c, sizeof c, "%3d", codice);
        t_ += std::string(c) + "\n" + valore + "\n";
        return *this;
    }

private:
    DisegnoDxf& Maniglia() { return Coppia(5, std::to_string(++maniglia_)); }
    DisegnoDxf& Punto(int codice, PuntoR p) {
        char x[64], y[64];
        std::snprintf(x, sizeof x, "%.4f", p.x);
        std::snprintf(y, sizeof y, "%.4f", p.y);
        return Coppia(codice, x).Coppia(codice + 10, y);
    }

    bool r12_;
    int maniglia_ = 100;
    std::string t_;
};
