// Ultimate-state analysis of a reinforced-concrete cross-section made of
// material polygons, bar groups and strengthening elements. For a given
// neutral-axis line the analysis finds the curvature at which the first
// material reaches its ultimate strain (concrete crushing or steel rupture),
// integrates the stresses of the concrete (parabola-rectangle and the other
// laws) and of the bars, and answers the resultant axial force and moments;
// sweeping the axis through the section gives the axial force - bending
// moment resistance domain.
//
// Units: cm, mm for bar diameters, kg/cm², kg; moments are answered in kg m.
// Strains and stresses are positive in compression. Section coordinates have
// their origin at the centroid of the first (solid) polygon.
#pragma once
#include <vector>

#include "Analisisezionebase.h"
#include "U_dominio.h"
#include "U_regione.h"
#include "Ze_utility.h"

// The limit state of the current neutral-axis line.
struct cYLimSez {
    int PoligonoBasso = -1;      // non-void polygon with the most negative vertex distance
    int PoligonoAlto = -1;       // non-void polygon with the largest vertex distance
    double DistanzaMin = 0;      // smallest signed vertex distance from the line
    double DistanzaMax = 0;      // largest one: the compressed edge
    double FerriMin = 0;         // smallest signed distance of a bar
    double FerriMax = 0;         // largest one
    double Altezza_d = 0;        // effective depth
    double Altezza_h = 0;        // height seen from the line
    double CurvaturaLimite = 0;  // the curvature at which the first material fails
    double CurvaturaData = 0;    // reserved
    int FerriTesi = 0;           // 1: some bar with an area lies on the tension side
    int TipoLimite = 3;          // 3: ultimate strain of the concrete and of the bars
    int FiltroPoligono = -1;     // -1: every polygon counts
};

class AnalisiSezione {
public:
    // ---- state ----
    PuntoR3D Piano;              // strain plane: strain = a x + b y + c
    int Modo = 1;                // 1 ultimate state
    int PuntiRamo = 0;           // points per branch of the last domain
    double NMax = 0, NMin = 0;   // axial limits (compression, tension)
    PuntoR P0, P1;               // neutral axis; compressed on its left
    PuntoR Origine;              // centroid of polygon 0 in the caller's coordinates
    ProprietaSezione Proprieta;  // of all polygons; AreaFerri holds the running bar area
    PuntoR BoxMin{1e5, 1e5}, BoxMax{-1e5, -1e5};
    cDominio* Dominio = nullptr;  // only during CalcolaDominio
    int FlagTubo = 0;
    cRegione RegioneContorno;     // the outline given to the constructor
    std::vector<cPoligonoSezione> Poligoni;
    std::vector<cFerriSezione> Gruppi;
    cRinforzoSezioneFRP Rinforzi;
    cYLimSez* Limite = nullptr;   // only during CalcolaDominio
    // Non-zero: bar stresses come from TensioneFerroUtente and every bar is
    // notified (for derived classes; never set here).
    int ModoFerriUtente = 0;

    // Rectangle with corners (0, 0) and (width, height).
    AnalisiSezione(double larghezza, double altezza, const ParametriMateriali& materiale,
                   const WORK_STAFFE* staffe = nullptr);
    // Full circle inscribed in the square (0, 0) - (diameter, diameter), 32 sides.
    AnalisiSezione(double diametro, const ParametriMateriali& materiale, const WORK_STAFFE* staffe = nullptr);
    AnalisiSezione(const AnalisiSezione&) = delete;
    AnalisiSezione& operator=(const AnalisiSezione&) = delete;
    virtual ~AnalisiSezione();

    // ---- the overridable evaluations ----
    // Stress resultant (sum stress x, sum stress y, N) of every polygon under
    // the current strain plane, without the factor 0.01.
    virtual PuntoR3D IntegraPoligoni();
    virtual void NotificaFerro(int indice, double tensione);
    virtual double TensioneFerroUtente(int indice, int* stato);

    // ---- building the section ----
    // Adds a copy of the polygon (the first one fixes the origin) with its
    // laws. gruppoConfinante names the bar group that confines it (law type 4).
    int AggiungiPoligono(const cPoligonoSezione& p, int gruppoConfinante = -1);
    // Replaces every bar group by one group of the n bars (caller's
    // coordinates) when polygon 0 is concrete.
    void ImpostaFerri(int n, const WORK_FERRO* ferri);
    // Replaces every bar group by n bars evenly on a circle inside a circular
    // section (bar and stirrup diameters in mm, cover in cm).
    void FerriCircolari(int n, double diametroFerro, double diametroStaffa, double copriferro);
    // Adds a steel tube (outer diameter and thickness in mm) as 60 bars.
    void FerriTubo(double diametro, double spessore);
    void SvuotaFerri();
    // Adds a group; with trasla set its positions move by minus the origin.
    void AggiungiFerri(const cFerriSezione& g, int trasla);

    // ---- evaluation ----
    // Limit state of the current axis into the limit record (created when
    // missing).
    void CurvaturaLimite();
    // The state at the limit curvature of the current axis.
    PuntoDominio PuntoLimite();
    // Strain at a point of the section (0 below 1e-12 in absolute value).
    double Deformazione(PuntoR p) const;
    // Stress of a bar at strain e under the law of its polygon.
    static double TensioneFerro(const cCaratteristiche& l, double e);
    // Clips a vertex ring to the band lo <= strain <= hi of the current plane.
    int TagliaPoligonoDeformazione(const PuntoR* v, int n, double lo, double hi, std::vector<PuntoR>& out) const;
    // Sum of the squared distances between nearest bar pairs of a group.
    double SommaDistanzeFerri(int gruppo) const;

    const cCaratteristiche* Legame(int i) const;
    const ParametriMateriali* Materiale(int i) const;
    double AreaFerri(int i) const;

    // ---- resistance domain ----
    // n = 0: the two states at N = 0 (upper, then lower side compressed);
    // n >= 2: the full domain. With the design switch, the two states at the
    // design axial force too. Answers a plain block of (N, M) points (the
    // caller releases it with LiberaPuntatore) and its count.
    PuntoR* CalcolaDominio(int n, double nProgetto, int conProgetto, int* numero);
    int CalcolaPuntiDominio(double nProgetto = 0.0, int conProgetto = 0);
    // Root search on the axis offset for the state with axial force nObiettivo.
    PuntoDominio PuntoDominioN(double nObiettivo, PuntoR a, PuntoR b, int direzione, int* convergente,
                               int* iterazioni = nullptr);
    // Nmax, Nmin and the moment sums of the bars at yield in tension.
    void SforzoNormaleLimite(PuntoR* momenti);
    // The axis at offset t below the top edge A-B; direction +1 compresses
    // above it, -1 below.
    void PosizionaAsse(PuntoR a, PuntoR b, double t, int direzione);

    int NumeroPoligoni() const { return static_cast<int>(Poligoni.size()); }
    int NumeroGruppi() const { return static_cast<int>(Gruppi.size()); }

private:
    PuntoR3D RisultanteFerri(double* nFerri, PuntoR* momentiFerri, double* epsMax);
    PuntoR3D RisultanteRinforzi() const;
    double CurvaturaRinforzi() const;
    void CostruisciLegami(cPoligonoSezione& p, int gruppoConfinante);
    void Prepara(const cPoligono& contorno, const ParametriMateriali& materiale, const WORK_STAFFE* staffe);
    int avvisoFerri_ = 0;  // the "workc" message already shown in this computation
};
