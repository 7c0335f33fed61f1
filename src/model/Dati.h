// The project state: the global records and objects that describe the open
// project, built before the main window exists and alive until the program
// ends. Every unit reads and writes them directly; the option dialogs bind
// their controls to single fields. One project is open at a time: a new
// project (NuovoLavoro) or an opened one replaces the whole state.
//
// The layouts of the records in the project data file are those written by
// Ze_files (field by field, little-endian); the structs below need not match
// those layouts byte for byte.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "Pl_canvas.h"
#include "Pl_types.h"
#include "U_libgeom.h"
#include "U_liste.h"
#include "U_tabellarisultati.h"
#include "Ze_types.h"

class cSuperficiRottura;
class cGelvoa;
class cRelazione;
class IMPAGINATORE;
class cPolilinea;
class cStriscia;
struct Accelerogramma;
struct DIDASCALIA;

// Number of analysis methods, in the order of the method table.
constexpr int NUMERO_METODI = 10;

// ---------------------------------------------------------------------------
// General data: six texts, in this order: project, company, town, designer,
// director of works, firm ("Progetto", "Ditta", "Comune", "Progettista",
// "Direttore dei Lavori", "Impresa Esecutrice"). 64 bytes each in the data
// file (Windows-1252, at most 63 characters); UTF-8 in memory with room for
// 63 characters of that code page.
constexpr int DIMENSIONE_DATO_GENERALE_FILE = 64;
constexpr int DIMENSIONE_DATO_GENERALE = 3 * (DIMENSIONE_DATO_GENERALE_FILE - 1) + 1;
constexpr int NUMERO_DATI_GENERALI = 6;

struct RecordDatiGenerali {
    char Progetto[DIMENSIONE_DATO_GENERALE] = {};
    char Ditta[DIMENSIONE_DATO_GENERALE] = {};
    char Comune[DIMENSIONE_DATO_GENERALE] = {};
    char Progettista[DIMENSIONE_DATO_GENERALE] = {};
    char DirettoreLavori[DIMENSIONE_DATO_GENERALE] = {};
    char Impresa[DIMENSIONE_DATO_GENERALE] = {};

    // Text i in the order above (null outside 0..5).
    char* Campo(int i);
    const char* Campo(int i) const;
};

// ---------------------------------------------------------------------------
// The project's counts and switches (ten int32, stored in this order).
struct RecordContatoriLavoro {
    int32_t NumeroTerreni = 5;          // records in the soils array
    int32_t ValoreImportazioneA = 0;    // set by the text import, otherwise kept
    int32_t RisultatiPresenti = 0;      // 1 when analysis results exist
    int32_t Normativa = 2;              // design code: 0 DM 1988/96, 1 NTC 2008, 2 NTC 2018
    int32_t Riservato1 = 0;
    int32_t NumeroAccelerogrammi = 0;   // records in the accelerogram array
    int32_t Riservato2 = 0;
    int32_t Riservato3 = 0;
    int32_t ValoreImportazioneB = 0;    // set by the text import, otherwise kept
    int32_t NumeroErrori = 0;           // error entries saved with the results
};
static_assert(sizeof(RecordContatoriLavoro) == 40);

// The model extent (metres): origin corner, far corner, width, height.
struct RecordEstensione {
    PuntoR Origine;
    PuntoR Estremo;
    double Larghezza = 0.0;
    double Altezza = 0.0;
};
static_assert(sizeof(RecordEstensione) == 48);

// ---------------------------------------------------------------------------
// The analysis options, in record order. Lengths in metres, forces in the
// internal force unit; switches are 0 off, 1 on. The defaults are those of a
// new project (InizializzaOpzioniAnalisi).
struct RecordOpzioniAnalisi {
    int32_t TipoAnalisiTerreni = 0;     // 0 effective stresses, 1 total stresses
    int32_t CriterioRocce = 0;          // 0 Hoek-Brown linear, 1 non-linear, 2 Barton-Bandis
    int32_t MetodoCorrente = 0;         // 0..9, order of the method table
    int32_t TipiSuperficie = 1;         // bit 0 circular, bit 1 logarithmic spiral, bit 2 generic
    int32_t CerchiMagliaRaggio = 1;     // circles on the centre grid with the radius
    int32_t RaggioVariabile = 0;        // radius varied in NumeroIncrementi steps
    int32_t CerchiPassantiP = 0;        // circles through P, centres on the grid
    int32_t CerchiPassantiP1P2 = 0;     // circles through P1 and P2 with the radius
    int32_t CerchiTangentiRetta = 0;    // circles tangent to Q1-Q2, centres on the grid
    int32_t RiordinoSuperfici = 1;      // sort the results after the analysis
    double Raggio = 30.0;
    PuntoR PuntoP;
    PuntoR PuntoP1;
    PuntoR PuntoP2{10, 10};
    PuntoR PuntoQ1;
    PuntoR PuntoQ2{10, 10};
    PuntoR OrigineMaglia{20, 20};       // node (0, 0) of the centre grid
    double PassoMagliaX = 2.0;
    double PassoMagliaY = 2.0;
    int32_t PuntiMagliaX = 20;          // Nx
    int32_t PuntiMagliaY = 20;          // Ny
    double IncrementoRaggio = 0.5;
    int32_t NumeroIncrementi = 20;
    double IntensitaSismicaDM96 = 10.0;          // horizontal coefficient, percent
    double IntensitaSismicaVerticaleDM96 = 5.0;  // vertical coefficient, percent
    double RiservatoA = 1.3;            // stored, not used by the computations
    double RiservatoB = 1.3;
    int32_t StrisceANumero = 1;         // 0 desired slice width, 1 desired number of slices
    double LarghezzaStrisce = 1.0;      // 0.1..20
    int32_t NumeroStrisce = 20;         // 5..999
    double ForzaValle = 0.0;            // Ea, interslice force at the downhill end
    double ForzaMonte = 0.0;            // Eb, at the uphill end
    double ParametroKJanbu = 1.0 / 3.0;
    int32_t CriterioRiordino = 1;       // sort key
    int32_t RiordinoCrescente = 1;
    int32_t CarichiConcentratiAttivi = 1;
    int32_t CarichiDistribuitiAttivi = 1;
    int32_t FaldaAttiva = 1;            // the water lines take part in the analysis
    int32_t RiservatoC = 1;             // stored
    int32_t FormaFunzione = 0;          // 0 constant, 1 trapezoidal, 2 sinusoidal, 3 truncated sinusoidal
    int32_t InfluenzaInterventi = -1;   // 0 interslice forces, 1 shear resisting, -1 none chosen
    double ParametroFunzione1 = 0.25;
    double ParametroFunzione2 = 0.75;
    int32_t RegimeFalda = 0;            // 0 hydrostatic, 1 steady flow
    int32_t AltezzaForzaValle = 0;      // ha x 10000
    int32_t AltezzaForzaMonte = 0;      // hb x 10000
    double TaglioValle = 0.0;           // Xa
    double TaglioMonte = 0.0;           // Xb
    int32_t CerchiValleMonte = 0;       // circles with ends in [Xv1, Xv2] and [Xm1, Xm2]
    int32_t SuddivisioniValle = 1;      // Nv
    int32_t SuddivisioniMonte = 1;      // Nm
    double XValle1 = 0.0;
    double XValle2 = 0.0;
    double XMonte1 = 0.0;
    double XMonte2 = 0.0;
    int32_t RicercaAutomatica = 0;      // automatic search of the critical generic surface
    int32_t ResistenzaInterventiUtente = 0;  // 0 computed by the program, 1 defined by the user
    double SicurezzaResistenzaInterventi = 1.25;  // 1..100
    int32_t FormaDiagrammaResistenza = 0;    // 0 constant, 1 normalised to the maximum, 2 linear
    int32_t CriterioRicercaAutomatica = 0;   // 0 lowest coefficient, 1 largest imbalance
    int32_t GenericaPassantiP = 0;
    int32_t GenericaPassantiP1P2 = 0;
    PuntoR GenericaPuntoP;
    PuntoR GenericaPuntoP1;
    PuntoR GenericaPuntoP2{10, 10};
    PuntoR GenericaPuntoQ1;
    PuntoR GenericaPuntoQ2{10, 10};
    double TolleranzaEquilibrio = 0.0001;    // Spencer and GLE
    uint8_t RiservatoD[8] = {};              // stored as it is
};

// The calculation options (twelve int32, stored in this order).
struct RecordOpzioniCalcolo {
    int32_t CasoPC = 1;                 // natural-slope case
    int32_t CasoA2M2 = 1;               // excavation-front case
    int32_t TipoVerifica = 2;           // 0 natural slope, 1 excavation front, 2 both
    int32_t SismaVersoAlto = 1;
    int32_t SismaVersoBasso = 1;
    int32_t SoloSuperficieMinima = 0;
    int32_t CalcoloStatico = 1;
    int32_t CorreggiTensionCrack = 0;
    int32_t M2SuRocce = 0;
    int32_t CalcoloSismico = 1;
    int32_t RiservatoA = 0;
    int32_t RiservatoB = 0;
};
static_assert(sizeof(RecordOpzioniCalcolo) == 48);

// The exclusion conditions on the generated surfaces: ten switches, ten
// limits (note the order of the four abscissa limits), then the safety
// factor condition.
struct RecordCondizioniEsclusione {
    int32_t EscludiCorda = 1;            // "Corda minore di"
    int32_t EscludiFreccia = 1;          // "Freccia minore di"
    int32_t EscludiVolume = 1;           // "Volume minore di"
    int32_t EscludiXValleMinore = 0;     // "Xvalle minore di"
    int32_t EscludiXValleMaggiore = 0;   // "Xvalle maggiore di"
    int32_t EscludiXMonteMinore = 0;     // "Xmonte minore di"
    int32_t EscludiXMonteMaggiore = 0;   // "Xmonte maggiore di"
    int32_t EscludiFrecciaCorda = 0;     // "Freccia/corda maggiore di "
    int32_t EscludiYInferiore = 0;       // "Y inferiore minore di"
    int32_t EscludiPendenza = 1;         // "Pendenza inferiore a (%) "
    double LimiteCorda = 1.0;
    double LimiteFreccia = 0.5;
    double LimiteVolume = 2.0;
    double LimiteXValleMinore = 0.0;
    double LimiteXMonteMaggiore = 100.0;
    double LimiteXValleMaggiore = 50.0;
    double LimiteXMonteMinore = 0.0;
    double LimiteFrecciaCorda = 0.5;
    double LimiteYInferiore = 0.0;
    double LimitePendenza = 1.0;
    int32_t EscludiCoefficienteSicurezza = 0;  // "Coeff. sicurezza maggiore di"
    int32_t RiservatoA = 0;
    double RiservatoB = 0.0;
    double LimiteCoefficienteSicurezza = 10.0;
};
static_assert(sizeof(RecordCondizioniEsclusione) == 144);

// Settings of the variants derived from one generic surface (not stored).
struct RecordOpzioniGeneraSuperfici {
    int32_t TraslazioneX = 0;
    int32_t TraslazioneY = 0;
    int32_t Rotazione = 0;
    double PassoX = 0.5;           // m
    double PassoY = 0.5;           // m
    double PassoRotazione = 5.0;   // degrees
    int32_t PassiXDa = 0;
    int32_t PassiXA = 10;
    int32_t PassiYDa = 0;
    int32_t PassiYA = 10;
    int32_t PassiRotazioneDa = 0;
    int32_t PassiRotazioneA = 10;
};

// The seismic action; SLV and SLD are the two limit states. ag/g values are
// in percent of g.
struct RecordCoefficientiSismici {
    int32_t Riservato = 0;
    double AgSuGSLV = 0.0;
    double RiservatoA = 1.0;
    double AmplificazioneTopografica = 1.0;        // ST
    double RapportoVerticaleOrizzontale = 0.5;     // kv/kh
    int32_t CategoriaSottosuolo = 0;               // 0..4 for A..E
    double AmplificazioneStratigraficaSLV = 1.0;   // Ss
    double BetaPendioSLV = 1.0;                    // natural slope
    double AgSLV = 0.0;                            // m/s2
    double F0SLV = 0.0;
    double TcSLV = 0.0;                            // Tc*, s
    double RiservatoB = 1.0;                       // Cc, the coefficient of Tc
    double RiservatoC = 0.0;
    double RiservatoD = 0.0;
    double RiservatoE = 0.0;
    int32_t CategoriaTopografica = 0;              // 0..3 for T1..T4
    int32_t RiservatoF = 0;
    int32_t RiservatoG = 0;
    int32_t RiservatoH = 0;
    double BetaScavoSLV = 0.38;                    // excavation front
    double RiservatoI = 0.0;
    double AgSuGSLD = 0.0;
    double AgSLD = 0.0;
    double F0SLD = 0.0;
    double TcSLD = 0.0;
    double RiservatoJ = 0.0;
    double RiservatoK = 0.0;
    double AmplificazioneStratigraficaSLD = 1.0;
    double BetaPendioSLD = 1.0;
    double BetaScavoSLD = 0.47;
    double RiservatoL = 0.0;
};

// Twelve partial coefficients, by index:
enum : int {
    CP_GAMMA_G_FAVOREVOLE = 0,       // permanent actions, favourable
    CP_GAMMA_G_SFAVOREVOLE = 1,      // permanent actions, unfavourable
    CP_GAMMA_Q_FAVOREVOLE = 2,       // variable actions, favourable
    CP_GAMMA_Q_SFAVOREVOLE = 3,      // variable actions, unfavourable
    CP_GAMMA_TAN_PHI = 4,            // tangent of the friction angle
    CP_GAMMA_COESIONE = 5,           // effective cohesion
    CP_GAMMA_CU = 6,                 // undrained shear strength
    CP_GAMMA_PESO = 7,               // unit weight
    CP_SICUREZZA_FRONTE_SCAVO = 8,   // required factor, excavation front (NTC)
    CP_SICUREZZA_PENDIO_NATURALE = 9,  // required factor, natural slope (NTC)
    CP_SICUREZZA_DM88 = 10,          // required factor (DM 1988 + DM 1996)
    CP_RISERVATO = 11,
};

struct RecordCoefficientiParziali {
    static constexpr int NumeroElementi = 12;
    // The static defaults.
    double Valori[NumeroElementi] = {1.0, 1.0, 0.0, 1.3, 1.25, 1.25, 1.4, 1.0, 1.1, 1.0, 1.3, 0.0};

    double& operator[](int i) { return Valori[i]; }
    double operator[](int i) const { return Valori[i]; }
};
static_assert(sizeof(RecordCoefficientiParziali) == 96);

// Graphic-input grid, view switches and legend places.
struct RecordOpzioniGriglia {
    double PassoGrigliaX = 2.0;
    double PassoGrigliaY = 2.0;
    int32_t GRID = 1;                   // grid drawn
    int32_t SNAP = 1;                   // snap to the grid
    int32_t SNAPO = 1;                  // snap to the model points
    double TolleranzaPunto = 1.0;       // snap distance on points, m
    int32_t NUM = 1;                    // point numbers drawn
    int32_t MostraDidascalie = 0;       // draw the caption list on the graphic windows
    double ScalaCarichiDistribuiti = 500;  // load per unit length drawn as one unit of length
    double ScalaCarichiConcentrati = 500;  // force drawn as one unit of length
    int32_t LegendaTerreno = 1;         // 0 absent, 1 vertical, 2 horizontal
    int32_t FillatureTerreni = 1;
    int32_t FaldaFillata = 0;
    int32_t DescrizioneTerreno = 1;     // soil description inside the stratum
    int32_t VisualizzaStrati = 1;
    int32_t NumerazioneNodi = 0;
    int32_t VisualizzaCarichi = 1;
    int32_t VisualizzaInterventi = 1;
    TRect RiquadroLegenda;              // R1: soil legend box
    TRect RiquadroRiservato;            // R2: written and read back unchanged
    TRect RiquadroMappa;                // R3: second box of the results window (map legend)
    TRect RiquadroFS;                   // R4: anchor (left, bottom) of the safety-factor label
    int32_t RiservatoA = 0;
    int32_t CondizioniSuperficie = 0;   // show the failure-surface conditions
    int32_t ColoreFillDiagrammi = 12900351;  // label and slice-diagram brush colour
    int32_t SfondoDiagrammi = 16777215;      // second label colour (white)
    uint8_t FillaturaDiagrammi = 2;          // brush style of that brush
    int32_t FsInterventi = 1;           // safety factor with interventions: 0 minimum, 1 all
    int32_t NoRossoFsMaggiore1 = 0;     // no red in the map when FS min > 1.0
};

// Dimensioning of the drawings.
struct RecordOpzioniDisegno {
    int32_t AttivaQuotature = 1;
    int32_t QuoteProgressive = 1;
    int32_t QuoteParziali = 1;
    int32_t QuoteAltimetriche = 1;
    int32_t PosizioneQuote = 0;         // 0 below, 1 above
    int32_t PuntiQuotature = 0;         // 0 profile, 1 all
    int32_t QuotaInterventi = 1;
    int32_t QuotaFalda = 1;
    union {                             // load dimensioning (both names are in use)
        int32_t QuotaCarichi = 1;
        int32_t QuoteCarichi;
    };
    int32_t ValoriCarichi = 1;
    int32_t DescrizioneCarichi = 1;
    double DistanzaQuote = 3.0;         // distance from the drawing (second length unit, <= 10)
    double AltezzaRettangolo = 1.5;     // rectangle height (second length unit, <= 10)
    LOGFONT FontQuoteParziali;          // all zero: the font dialog's font
    LOGFONT FontQuoteProgressive;
    LOGFONT FontQuoteAltimetriche;
    LOGFONT FontQuoteInterventi;
    LOGFONT FontCarichi;
    int32_t ColoreQuoteParziali = 0;
    int32_t ColoreQuoteProgressive = 0;
    int32_t ColoreQuoteAltimetriche = 0;
    int32_t ColoreQuoteInterventi = 0;
    int32_t ColoreCarichi = 0;
};

// The fonts of the drawings (all zero in a new project).
struct RecordFontDisegno {
    static constexpr int NumeroFont = 6;
    // 0 general drawing font, 1 soil descriptions, 2 point numbers, 3 centre
    // grid, 4 a fifth font, 5 a sixth that no drawing reads.
    LOGFONT Font[NumeroFont];
    int32_t Colore[NumeroFont] = {};

    LOGFONT& FontDescrizioneTerreni() { return Font[1]; }
    LOGFONT& FontNumerazionePunti() { return Font[2]; }
    LOGFONT& FontMagliaCentri() { return Font[3]; }
};

// ---------------------------------------------------------------------------
// Results.

// The results header (96 bytes in the results file).
struct RecordIntestazioneRisultati {
    int32_t NumeroSuperfici = 0;        // records in SuperficiAnalizzate
    int32_t NumeroCalcolate = 0;        // surfaces computed (status 1 or 10)
    double FSMinimo = 0.0;
    int32_t SuperficieMinimo = -1;      // the critical surface
    double FSMassimo = 0.0;
    int32_t SuperficieMassimo = -1;
    int32_t MagliaPresente = -1;        // centre grid present (non-zero)
    int32_t NumeroGeometrie = 0;        // geometric surfaces before the replication by cases
    double FSMassimoNonSegnalato = 0.0; // largest factor among unflagged surfaces
    int32_t SuperficieMinimoStatico = -1;
    int32_t SuperficieMassimoStatico = -1;
    double FSMinimoStatico = 0.0;
    double FSMassimoStatico = 0.0;
    int32_t SuperficieMinimoSismico = -1;
    int32_t SuperficieMassimoSismico = -1;
    double FSMinimoSismico = 0.0;
    double FSMassimoSismico = 0.0;
};

// The per-method summary (32 bytes in the results file: the padding after
// SuperficieMinimo included).
struct RecordRiepilogoMetodo {
    double FSMinimo = 1e20;
    int32_t SuperficieMinimo = 0;
    double FSMassimo = -1e20;
    int32_t SuperficieMassimo = 0;
    int32_t NumeroCalcolate = 0;
};

// One cell of the centre grid (32 bytes, stored raw in the results file).
struct CellaMaglia {
    PuntoR Centro;
    double FSMinimo = 1e20;   // lowest safety factor of the circles of this centre
    int32_t Stato = 0;        // 1 computed, 0 none, negative: excluded (-9 by volume ...)
    int32_t Segni = 0;        // what the state does not tell (SEGNO_CELLA_...)
};
static_assert(sizeof(CellaMaglia) == 32);
// A surface of the centre that a stopped run generated and never reached
// (it left the table with the others the run never reached). Read only
// while the results are those of a stopped run (InterruzioneRisultati): a
// run that went to its end reached every surface, whatever the field holds
// (the files of the older releases hold there what they wrote).
inline constexpr int32_t SEGNO_CELLA_NON_RAGGIUNTA = 1;

// The extremes of the last analysis (72 bytes, stored raw in the results file).
struct RecordEstremiAnalisi {
    double FSMinimo = 0.0;
    double FSMassimo = 0.0;
    double XValleMinimo = 0.0;
    double XValleMassimo = 0.0;
    double XMonteMinimo = 0.0;
    double XMonteMassimo = 0.0;
    double VolumeMinimo = 0.0;
    double VolumeMassimo = 0.0;
    int32_t NumeroSegnalate = 0;   // surfaces of status 10
    // How far the run went: 0 when it reached every surface it generated,
    // else the code of its stop (CodiceInterruzione). The older releases
    // wrote 0 here: their results read as a run that went to its end.
    int32_t AnalisiInterrotta = 0;
};
static_assert(sizeof(RecordEstremiAnalisi) == 72);

// A run stopped before it reached every surface it generated: its method
// and the surfaces it never reached, which left the table. Those it reached
// are the table's records (one a group, after the group filter).
struct InterruzioneAnalisi {
    int Metodo = -1;
    int NonRaggiunte = 0;  // 0: the run went to its end
    bool Presente() const { return NonRaggiunte > 0; }
};
// The most surfaces never reached that the code of a stop holds: ten times
// the most a run accepts (a tension-crack variant of each at most doubles
// its table), and 16 times it still fits a positive int32.
inline constexpr int32_t MASSIMO_SUPERFICI_NON_RAGGIUNTE = 10000000;
// The code of the stop in RecordEstremiAnalisi::AnalisiInterrotta, as the
// results file keeps it: the surfaces never reached times 16 plus the
// method + 1; 0 without a stop (none unreached, or a method outside 0..9).
// A count above MASSIMO_SUPERFICI_NON_RAGGIUNTE is stored as that.
int32_t CodiceInterruzione(const InterruzioneAnalisi& i);
// The stop a code tells; none for 0 or a code that no run writes.
InterruzioneAnalisi InterruzioneDaCodice(int32_t codice);
// A code that a run writes: 0, or a method 0..9 with 1 to
// MASSIMO_SUPERFICI_NON_RAGGIUNTE surfaces unreached.
bool CodiceInterruzioneValido(int32_t codice);
// The stop of the results held (EstremiAnalisi).
InterruzioneAnalisi InterruzioneRisultati();

// The filter of the analysed surfaces (not stored; zero at start, its
// ranges the results' as they come: IntervalliFiltroDaiRisultati).
struct RecordFiltroSuperfici {
    int32_t FiltraCoefficiente = 0;
    int32_t FiltraXValle = 0;
    int32_t FiltraXMonte = 0;
    int32_t FiltraVolume = 0;
    int32_t FiltroAttivo = 0;
    int32_t SuperficiFiltrate = 0;
    int32_t PrimaFiltrata = 0;
    int32_t UltimaFiltrata = 0;
    double CoefficienteMin = 0.0, CoefficienteMax = 0.0;
    double XValleMin = 0.0, XValleMax = 0.0;
    double XMonteMin = 0.0, XMonteMax = 0.0;
    double VolumeMin = 0.0, VolumeMax = 0.0;
};

// View record of the graphical results window.
struct RecordVistaRisultati {
    int32_t Vista = 0;
    int32_t Valore1 = 0;
    int32_t Valore2 = 0;
};

// ---------------------------------------------------------------------------
// The globals.

extern RecordDatiGenerali DatiGenerali;
extern RecordContatoriLavoro ContatoriLavoro;
extern RecordEstensione Estensione;
extern RecordOpzioniAnalisi OpzioniAnalisi;
extern RecordOpzioniCalcolo OpzioniCalcolo;
extern RecordCondizioniEsclusione CondizioniEsclusione;
extern RecordOpzioniGeneraSuperfici OpzioniGeneraSuperfici;
extern RecordCoefficientiSismici CoefficientiSismici;
extern RecordCoefficientiParziali CoefficientiParzialiStatici;
extern RecordCoefficientiParziali CoefficientiParzialiSismici;
extern RecordOpzioniGriglia OpzioniGriglia;
extern RecordOpzioniDisegno OpzioniDisegno;
extern RecordFontDisegno FontDisegno;

// Project objects (the slope model is Pendio of U_pendio, the project folder
// FileStato of U_statusfile, the unit settings ImpostazioniUnita of Ze_msg).
extern cSuperficiRottura SuperficiRottura;   // the user's failure surfaces (U_superficirottura)
extern cGelvoa Gelvoa;                       // seismic site record (not reset by NuovoLavoro)
extern cRelazione Relazione;                 // report options (not reset by NuovoLavoro)
extern Lista<DIDASCALIA> Didascalie;         // captions of the report drawings
extern Lista<DIDASCALIA> DidascalieAnteprima;  // captions of the print preview
extern IMPAGINATORE Impaginatore;            // page layout of the report drawings
extern cPolilinea ProfiloLavoro;             // working copy of the ground profile

// The soils of the project: ContatoriLavoro.NumeroTerreni records (a plain
// zero-filled block of the malloc family); null when there are none.
extern RecordTerreno* Terreni;
// The accelerograms: ContatoriLavoro.NumeroAccelerogrammi records (zero-
// filled block of the malloc family); null when there are none.
extern Accelerogramma* Accelerogrammi;

// Method names "FELLENIUS" ... "GLE", indexed by the method; null after exit.
extern const char* NomiMetodi[NUMERO_METODI];
// The name of method m as the windows and the report show it in the given
// language (0 Italian, 1 English): the table's name, in English with the
// term of the English literature for Janbu's generalized procedure of
// slices ("JANBU GENERALIZED" for "JANBU COMPLETO"). Empty outside the table
// or for a null entry.
std::string NomeMetodoTabella(int m, int lingua);
// The same in the current language.
std::string NomeMetodoTabella(int m);

// Results (filled by the analysis or read from the results file).
extern RecordIntestazioneRisultati IntestazioneRisultati;
// The analysed surfaces: IntestazioneRisultati.NumeroSuperfici records in
// the results table (U_tabellarisultati.h says how to read and write them).
extern TabellaRisultati SuperficiAnalizzate;
// The centre grid: RigheMagliaCentri rows (malloc family) of
// OpzioniAnalisi.PuntiMagliaX cells; null when none.
extern CellaMaglia** MagliaCentri;
extern int RigheMagliaCentri;                // rows to release
extern int ColonneMagliaCentri;              // cells per row
extern RecordRiepilogoMetodo RiepilogoMetodo[NUMERO_METODI];
extern int32_t MetodiAbilitati[NUMERO_METODI];
extern int32_t MetodiEseguiti[NUMERO_METODI];
extern int32_t MetodiAnalizzati[NUMERO_METODI];
extern RecordEstremiAnalisi EstremiAnalisi;
extern RecordFiltroSuperfici FiltroSuperficiAnalizzate;
// The slices of the surface sliced last (new[] array), and their count.
extern cStriscia* StrisceCorrenti;
extern int NumeroStrisceCorrenti;
extern double TempoAnalisi;                  // seconds of the last analysis

// File-reading options (1 by default).
extern int ApriGraficaRisultati;   // open a graphic window after reading
extern int LeggiAnalisi;           // read the saved results ("Leggi analisi")
extern int LeggiInterventi;        // read the interventions ("Leggi interventi inseriti")

// View state.
extern int LavoroModificato;       // the project has unsaved changes
extern int AnalisiSismica;         // seismic action present in the results
extern int PresenzaFalda;          // the water lines take part in the current results
extern int SuperficieCorrente;     // current result surface
extern int MetodoDettaglio;        // method of the detailed results of the current slices
extern int MetodoVisualizzato;     // method of the extremes in the header and grid
extern double ScalaDisegno;        // drawing units per metre: 100, 50 or 10
inline constexpr double SCALA_DISEGNO_NUOVO = 100;  // a new project's
extern PuntoR OrigineDisegno;      // the extent's origin corner
extern int SelezioneGrafica;       // selection indices of the graphic windows
extern int StrisciaCorrente;
extern int InterventoCorrente;
extern int SelezioneRiservata;
extern int SelezioneInputGrafico;  // selection index of the graphical input
extern PuntoR PuntoInputGrafico1;  // two points of the graphical input
extern PuntoR PuntoInputGrafico2;
extern int RisultatiVisualizzati;  // results available to the result windows
extern int ErroriAnalisi;          // error entries present
extern RecordVistaRisultati VistaRisultati;
extern int FaseCorrente;           // 4 while an analysis runs, 0 otherwise

// ---------------------------------------------------------------------------
// The state around a project: what the program keeps beside a project's own
// state (StatoProgetto) for its windows and commands, stored in no project
// file. A project that comes (a new one, one opened or imported) finds it as
// the program starts it; results dropped find their part of it so.
enum class ContornoProgetto {
    // The results': their filter, the report's method switches, the time
    // of the analysis.
    Risultati,
    // All of it: the results' part; the entries of the error list's list
    // mode (the flat array is the project's) and its window; the page
    // layout; the selections of the windows and the two points of the
    // graphical input; the view of the results window and its diagram of
    // the factors; the options of the surface generation; the drawing's
    // origin and scale, on the project's extent; and what the windows
    // registered (RegistraContornoProgetto).
    Tutto,
};
void AzzeraContornoProgetto(ContornoProgetto parte);
// A part kept by a higher layer (a window's state, the graphical input's
// undo history): reset with the rest, its function told which part (a part
// of the results' is reset with Risultati and with Tutto). Registering one
// again does nothing.
void RegistraContornoProgetto(void (*azzera)(ContornoProgetto parte));
// The unit that keeps such a part registers it as the program starts, with
// a static object beside the state it resets:
//     const ParteContornoProgetto parte(AzzeraStatoDellaUnita);
// so every program that holds the state (the tests' too) resets it, and
// none has to remember to.
struct ParteContornoProgetto {
    explicit ParteContornoProgetto(void (*azzera)(ContornoProgetto parte)) { RegistraContornoProgetto(azzera); }
};

// ---------------------------------------------------------------------------
// Operations.

// Start-up construction and exit release of the state. The state is built
// by the static initialisation of this unit; InizializzaStatoProgetto may
// be called again to rebuild the defaults of the start-up that are not the
// project's own (those are NuovoLavoro's).
void InizializzaStatoProgetto();
void LiberaStatoProgetto();

// The defaults of a new project (StatoProgetto::Nuovo) and the state around
// it as the program starts it (AzzeraContornoProgetto); the project that was
// open is released.
void NuovoLavoro();
// Releases everything a project owns (its records stay).
void LiberaDati();
// Drops the analysis results when there are any; the state around results
// (AzzeraContornoProgetto) goes in any case, as results already marked
// absent may have left it.
void AzzeraRisultati();
// AzzeraRisultati, then the current result surface is 0.
void AnnullaRisultati();
// The ranges of the results' filter (FiltroSuperficiAnalizzate) are the
// results' full ranges (EstremiAnalisi) as results come, by a run or with
// a project that brings them, so that a new filter starts from them (0
// for a project without results).
void IntervalliFiltroDaiRisultati();
// Releases the analysed surfaces and the centre grid.
void LiberaSuperficiRisultato();
// Releases the centre grid only.
void LiberaMagliaCentri();
// Releases the slices of the current surface; count 0.
void LiberaStrisce();
// Releases the resistance arrays of the interventions of the slope model.
void LiberaResistenzeInterventi();
// Empties the slope model and rebuilds it empty on the extent corners.
void RicreaPendio();

// The soils array: n zero-filled records (null for n <= 0) / release.
RecordTerreno* AllocaTerreni(int n);
void LiberaTerreni();
// The accelerogram array: n zeroed records / release (each record emptied).
int AllocaAccelerogrammi(int n);
void LiberaAccelerogrammi();
// Analysed-surface records a thread takes at least in a pass over all of
// them shared among the analysis threads (Ze_parallelo.h): below that one
// thread is quicker than waking others.
inline constexpr int64_t RECORD_PER_THREAD = 8192;
// Releases the analysed surfaces (the table becomes empty, its memory
// released).
void LiberaSuperficiAnalizzate();
// Ny rows of Nx cells (default cells); 1 on success.
int AllocaMagliaCentri(int ny, int nx);

// After a project is read: clears the modified flag and two selection
// indices, chooses the drawing scale from the extent and, with verifica 1,
// has the project folder re-create missing sub-folders.
void ImpostaScalaDisegno(int verifica);
// The drawing scale for the current extent: 100, 50 or 10.
double ScalaPerEstensione(const RecordEstensione& e);
// Initial legend places and fill colours of OpzioniGriglia.
void ImpostaRiquadriLegenda();
// The same of a grid's options for an extent drawn at a scale.
void ImpostaRiquadriLegenda(RecordOpzioniGriglia& g, const RecordEstensione& e, double s);
// The soil record of a new project.
RecordTerreno TerrenoPredefinito();

// Record initialisers: each writes the defaults into the record it is given.
// The general data: the project named "Stabilizzazione pendio" ("Slope
// stabilization" in English), the other five texts empty.
void InizializzaDatiGenerali(RecordDatiGenerali& r);
void InizializzaOpzioniAnalisi(RecordOpzioniAnalisi& r);
void InizializzaOpzioniCalcolo(RecordOpzioniCalcolo& r);
void InizializzaCondizioniEsclusione(RecordCondizioniEsclusione& r);
void InizializzaOpzioniGeneraSuperfici(RecordOpzioniGeneraSuperfici& r);
void InizializzaCoefficientiSismici(RecordCoefficientiSismici& r);
void InizializzaCoefficientiParziali(RecordCoefficientiParziali& r);
// The seismic set for the current design code (ContatoriLavoro.Normativa).
void InizializzaCoefficientiParzialiSisma(RecordCoefficientiParziali& r);
void InizializzaCoefficientiParzialiSisma(RecordCoefficientiParziali& r, int normativa);
void InizializzaOpzioniGriglia(RecordOpzioniGriglia& r);
void InizializzaOpzioniDisegno(RecordOpzioniDisegno& r);
void AzzeraFontDisegno(RecordFontDisegno& r);
void InizializzaIntestazioneRisultati(RecordIntestazioneRisultati& r);
void AzzeraEstremiRisultati(RecordIntestazioneRisultati& r);
void InizializzaRiepilogoMetodo(RecordRiepilogoMetodo& r);
