// Components of a reinforced-concrete cross-section as the section analysis
// sees it: material polygons with their stress-strain laws, groups of
// point-like reinforcing bars and a list of strengthening elements.
//
// Units: lengths and coordinates in cm, bar diameters in mm, areas in cm²,
// stresses and moduli in kg/cm², forces in kg. Strains are dimensionless;
// strains and stresses are positive in compression.
#pragma once
#include <cstdint>

#include "U_libgeom.h"
#include "U_poligono.h"
#include "Ze_types.h"

// Transverse reinforcement (stirrups) of a polygon.
struct WORK_STAFFE {
    double Rapporto = 0;  // volumetric ratio of the stirrups
    double Passo = 0;     // stirrup spacing (cm)
};

// One bar. Inside a section the position is relative to the section origin.
struct WORK_FERRO {
    PuntoR Posizione;          // centre of the bar (cm)
    double Area = 0;           // cm²; recomputed from the diameter when added to a section
    double Diametro = 0;       // mm
    double Tensione = 0;       // stress of the last evaluation (bars of area above 1e-5)
    double Riservati[4] = {};  // the fourth holds the stress of an excluded bar
    int32_t Escluso = 0;       // non-zero: no part in the force integration
    int32_t RiservatiInt[2] = {};
    int16_t Attivo = 1;
    int16_t Riservato = 0;
};

// A group of bars, owning a copy of its records.
class cFerriSezione {
public:
    int Numero = 0;
    WORK_FERRO* Ferri = nullptr;
    int Etichetta = 0;
    // Polygon of the section holding the group's first bar; -1 until the group
    // is added to a section, and after clearing.
    int IndicePoligono = -1;
    int Riservato = 1;

    cFerriSezione(const WORK_FERRO* ferri, int n, int etichetta);
    cFerriSezione(const cFerriSezione& o);
    cFerriSezione& operator=(const cFerriSezione& o);
    ~cFerriSezione();

    // Count 0, records released, tag and polygon index -1. Harmless twice.
    void Svuota();
};

// One stress-strain law: sixteen values. The comments name them for
// concrete / steel / user law (the kinds of ParametriMateriali). A concrete
// law also carries the values of the steel of the bars lying in it.
struct cCaratteristiche {
    enum Campo : int {
        EPS0 = 0,      // end of the first branch / eps yd / strain of compression point 1
        EPSCU = 1,     // ultimate compressive strain / eps su / compression point 2
        EPSYD_T = 2,   // -eps yd of the bars / -eps yd / tension point 1
        EPSSU_T = 3,   // -eps su of the bars / -eps su / tension point 2
        EPSCT = 4,     // cracking strain
        ES = 5,        // Es of the bars / Es / tension modulus
        EC = 6,        // Ec / Es / compression modulus
        H_T = 7,       // tensile hardening slope of the bars' steel
        FC = 8,        // fcd (K fcd confined) / fyd / stress of compression point 1
        FYD_T = 9,     // -fyd / -fyd / stress of tension point 1
        FC2 = 10,      // fcd / (1 + k) fyd / stress of compression point 2
        FSU_T = 11,    // -(1 + k) fyd / -(1 + k) fyd / stress of tension point 2
        FCTD = 12,     // design tensile strength of the concrete
        K = 13,        // confinement factor (0 without confinement)
        Z = 14,        // softening factor of the confined law
        E2 = 15,       // post-peak slope of a strengthened law (0: none)
    };
    double v[16] = {};

    double& operator[](Campo c) { return v[c]; }
    double operator[](Campo c) const { return v[c]; }
};

// One material polygon of a section.
class cPoligonoSezione {
public:
    cPoligono Contorno;
    ParametriMateriali Materiale;
    WORK_STAFFE* Staffe = nullptr;
    int Riservato = 0;
    cCaratteristiche* LegameNonConfinato = nullptr;
    cCaratteristiche* LegameConfinato = nullptr;
    cCaratteristiche* LegameInUso = nullptr;  // one of the two above, not owned on its own
    PuntoR3D Riservato3D;
    // (sum of stress x area x x, ... x y, sum of stress x area) of the last bar
    // group evaluated that lies in this polygon.
    PuntoR3D RisultanteFerri;

    cPoligonoSezione() = default;
    cPoligonoSezione(const cPoligono& contorno, const ParametriMateriali& materiale,
                     const WORK_STAFFE* staffe = nullptr);
    cPoligonoSezione(const cPoligonoSezione& o);
    cPoligonoSezione& operator=(const cPoligonoSezione& o);
    ~cPoligonoSezione();

    // Frees the outline's vertices, both laws and the stirrups.
    void Svuota();
    // A void: the outline runs clockwise (negative signed area).
    bool EForo() const;
};

// A strengthening element of a section. No kind is defined in this program;
// the interface answers the three questions the analysis asks.
class cElementoRinforzo {
public:
    // 1: only the main ratio counts in the extreme search.
    int RapportoSingolo = 1;

    virtual ~cElementoRinforzo() = default;
    // Force resultant (sum F x, sum F y, sum F) under the strain plane
    // (a, b, c): strain = a x + b y + c.
    virtual PuntoR3D Forze(PuntoR3D piano) const = 0;
    // Utilisation ratios for the neutral-axis line P0-P1: the main one as the
    // answer and a second one through the output.
    virtual double Rapporti(PuntoR p0, PuntoR p1, double* secondo) const = 0;
    virtual double Resistenza() const = 0;
};

// The strengthening elements of a section (owned).
class cRinforzoSezioneFRP {
public:
    int Numero = 0;
    cElementoRinforzo** Elementi = nullptr;

    cRinforzoSezioneFRP() = default;
    cRinforzoSezioneFRP(const cRinforzoSezioneFRP&) = delete;
    cRinforzoSezioneFRP& operator=(const cRinforzoSezioneFRP&) = delete;
    ~cRinforzoSezioneFRP();

    // Takes ownership of the element.
    void Aggiungi(cElementoRinforzo* e);
    // Deletes every element; count 0.
    void Svuota();
    // Sum of the elements' resultants; the zero triple when empty.
    PuntoR3D Forze(PuntoR3D piano) const;
    // Largest ratio over the elements for the line P0-P1 (start -1e10), the
    // smallest through minimo (start 1e10) and the indices of both extremes;
    // every output is optional and an index is left untouched when no
    // element sets it.
    double RapportiEstremi(PuntoR p0, PuntoR p1, double* minimo = nullptr, int* indiceMassimo = nullptr,
                           int* indiceMinimo = nullptr) const;
    // Strength value of element i (0 outside the list).
    double Resistenza(int i) const;
};
