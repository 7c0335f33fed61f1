/*
 * Holds the state of the open project as globals and gives the operations that fill, reset and
 * release it. Arrays and their counts are separate variables, so each release also has to bring
 * the matching count or pointer back to empty. A new project renews the whole state and then
 * resets what surrounds it, such as filters, selections and view; dropping the results resets only
 * the part of those surroundings that depends on them and then frees the result arrays. Other
 * modules join in by registering a callback, which runs at the end of either reset.
 */
#include "Dati.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "U_accelerogrammavorn.h"
#include "U_cerchiorott.h"
#include "U_errori.h"
#include "U_frel.h"
#include "U_gelvoa.h"
#include "U_gestionedidascalie.h"
#include "U_gestionedisegno.h"
#include "U_intervento.h"
#include "U_muro.h"
#include "U_paratia.h"
#include "U_parametri.h"
#include "U_pendio.h"
#include "U_statoprogetto.h"
#include "U_polilinea.h"
#include "U_statusfile.h"
#include "U_striscia.h"
#include "U_superficirottura.h"
#include "U_tirante.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"
#include "Ze_utility.h"
#include "Ze_memoria.h"

// ---------------------------------------------------------------------------
// The globals.

RecordDatiGenerali DatiGenerali;
RecordContatoriLavoro ContatoriLavoro;
RecordEstensione Estensione;
RecordOpzioniAnalisi OpzioniAnalisi;
RecordOpzioniCalcolo OpzioniCalcolo;
RecordCondizioniEsclusione CondizioniEsclusione;
RecordOpzioniGeneraSuperfici OpzioniGeneraSuperfici;
RecordCoefficientiSismici CoefficientiSismici;
RecordCoefficientiParziali CoefficientiParzialiStatici;
RecordCoefficientiParziali CoefficientiParzialiSismici;
RecordOpzioniGriglia OpzioniGriglia;
RecordOpzioniDisegno OpzioniDisegno;
RecordFontDisegno FontDisegno;

cGelvoa Gelvoa;
cRelazione Relazione;
Lista<DIDASCALIA> Didascalie;
Lista<DIDASCALIA> DidascalieAnteprima;
IMPAGINATORE Impaginatore;
cPolilinea ProfiloLavoro;

// AllocaTerreni only returns an array and leaves it to the caller to store it here, while
// AllocaAccelerogrammi stores its own.
RecordTerreno* Terreni = nullptr;
Accelerogramma* Accelerogrammi = nullptr;

// The position in this table is the method's number throughout, so the order must not change. The
// entries are null between LiberaStatoProgetto and the next InizializzaStatoProgetto.
const char* NomiMetodi[NUMERO_METODI] = {"FELLENIUS", "BISHOP", "JANBU",   "JANBU COMPLETO", "BELL",
                                         "MORGENSTERN", "SPENCER", "SARMA", "MAKSIMOVIC",     "GLE"};

// An index out of range or a released name gives an empty string. Only method 3 has a different
// English name.
std::string NomeMetodoTabella(int m, int lingua) {
    if (m < 0 || m >= NUMERO_METODI || !NomiMetodi[m]) return std::string();
    if (lingua == 1 && m == 3) return "JANBU GENERALIZED";
    return NomiMetodi[m];
}

std::string NomeMetodoTabella(int m) { return NomeMetodoTabella(m, Lingua); }

RecordIntestazioneRisultati IntestazioneRisultati;
// Built on the address of the header's count, so the table's contents and NumeroSuperfici have to
// be kept in step.
TabellaRisultati SuperficiAnalizzate(&IntestazioneRisultati.NumeroSuperfici);
// One pointer per row, each to its own block of cells: MagliaCentri[row][column], with the two
// sizes below.
CellaMaglia** MagliaCentri = nullptr;
int RigheMagliaCentri = 0;
int ColonneMagliaCentri = 0;
RecordRiepilogoMetodo RiepilogoMetodo[NUMERO_METODI];
int32_t MetodiAbilitati[NUMERO_METODI] = {};
int32_t MetodiEseguiti[NUMERO_METODI] = {};
int32_t MetodiAnalizzati[NUMERO_METODI] = {};
RecordEstremiAnalisi EstremiAnalisi;
RecordFiltroSuperfici FiltroSuperficiAnalizzate;
cStriscia* StrisceCorrenti = nullptr;
int NumeroStrisceCorrenti = 0;
double TempoAnalisi = 0.0;

int ApriGraficaRisultati = 1;
int LeggiAnalisi = 1;
int LeggiInterventi = 1;

int LavoroModificato = 0;
int AnalisiSismica = 0;
int PresenzaFalda = 0;
int SuperficieCorrente = 0;
int MetodoDettaglio = -1;
int MetodoVisualizzato = -1;
double ScalaDisegno = 100.0;
PuntoR OrigineDisegno;
int SelezioneGrafica = 0;
int StrisciaCorrente = -1;
int InterventoCorrente = -1;
int SelezioneRiservata = -1;
int SelezioneInputGrafico = -1;
PuntoR PuntoInputGrafico1;
PuntoR PuntoInputGrafico2;
int RisultatiVisualizzati = 0;
int ErroriAnalisi = 0;
RecordVistaRisultati VistaRisultati;
int FaseCorrente = 0;

// ---------------------------------------------------------------------------
// Record helpers.

char* RecordDatiGenerali::Campo(int i) {
    switch (i) {
        case 0: return Progetto;
        case 1: return Ditta;
        case 2: return Comune;
        case 3: return Progettista;
        case 4: return DirettoreLavori;
        case 5: return Impresa;
        default: return nullptr;
    }
}

// The cast only lets both overloads share one switch: the other one returns an address and writes
// nothing.
const char* RecordDatiGenerali::Campo(int i) const { return const_cast<RecordDatiGenerali*>(this)->Campo(i); }

// ---------------------------------------------------------------------------
// Record initialisers.

void InizializzaDatiGenerali(RecordDatiGenerali& r) {
    r = RecordDatiGenerali{};
    // The name a new project proposes is in the language of the program.
    std::snprintf(r.Progetto, sizeof r.Progetto, "%s", Testo("Stabilizzazione pendio", "Slope stabilization"));
}

// Like the similar initialisers below, this assigns a fresh record, so the first values are those
// given where the record is declared.
void InizializzaOpzioniAnalisi(RecordOpzioniAnalisi& r) { r = RecordOpzioniAnalisi{}; }
void InizializzaOpzioniCalcolo(RecordOpzioniCalcolo& r) { r = RecordOpzioniCalcolo{}; }
void InizializzaCondizioniEsclusione(RecordCondizioniEsclusione& r) { r = RecordCondizioniEsclusione{}; }
void InizializzaOpzioniGeneraSuperfici(RecordOpzioniGeneraSuperfici& r) { r = RecordOpzioniGeneraSuperfici{}; }
void InizializzaCoefficientiSismici(RecordCoefficientiSismici& r) { r = RecordCoefficientiSismici{}; }
void InizializzaCoefficientiParziali(RecordCoefficientiParziali& r) { r = RecordCoefficientiParziali{}; }

// Reads the regulation from the current project, so ContatoriLavoro.Normativa must be set before
// the call.
void InizializzaCoefficientiParzialiSisma(RecordCoefficientiParziali& r) {
    InizializzaCoefficientiParzialiSisma(r, ContatoriLavoro.Normativa);
}

// Starts from the same values as the static set and then replaces five of them. Regulation 2
// leaves the soil strengths undivided (1.0) and uses 1.2 for the excavation face; any other number
// gives 1.25, 1.25, 1.4 and 1.1.
void InizializzaCoefficientiParzialiSisma(RecordCoefficientiParziali& r, int normativa) {
    const bool ntc2018 = normativa == 2;
    r = RecordCoefficientiParziali{};
    r[CP_GAMMA_Q_SFAVOREVOLE] = 1.0;
    r[CP_GAMMA_TAN_PHI] = ntc2018 ? 1.0 : 1.25;
    r[CP_GAMMA_COESIONE] = ntc2018 ? 1.0 : 1.25;
    r[CP_GAMMA_CU] = ntc2018 ? 1.0 : 1.4;
    r[CP_SICUREZZA_FRONTE_SCAVO] = ntc2018 ? 1.2 : 1.1;
}

void InizializzaOpzioniGriglia(RecordOpzioniGriglia& r) { r = RecordOpzioniGriglia{}; }
void InizializzaOpzioniDisegno(RecordOpzioniDisegno& r) { r = RecordOpzioniDisegno{}; }
void AzzeraFontDisegno(RecordFontDisegno& r) { r = RecordFontDisegno{}; }
void InizializzaIntestazioneRisultati(RecordIntestazioneRisultati& r) { r = RecordIntestazioneRisultati{}; }

// The extremes start beyond any plausible factor, so that a first value such as 1.3 compares both
// below the minimum and above the maximum. Header fields not named here keep their values.
void AzzeraEstremiRisultati(RecordIntestazioneRisultati& r) {
    r.NumeroSuperfici = 0;
    r.NumeroCalcolate = 0;
    r.FSMinimo = 1e10;
    r.SuperficieMinimo = 0;
    r.FSMassimo = -1e10;
    r.SuperficieMassimo = 0;
    r.FSMassimoNonSegnalato = -1e10;
    r.SuperficieMinimoStatico = r.SuperficieMassimoStatico = 0;
    r.FSMinimoStatico = 1e10;
    r.FSMassimoStatico = -1e10;
    r.SuperficieMinimoSismico = r.SuperficieMassimoSismico = 0;
    r.FSMinimoSismico = 1e10;
    r.FSMassimoSismico = -1e10;
}

void InizializzaRiepilogoMetodo(RecordRiepilogoMetodo& r) { r = RecordRiepilogoMetodo{}; }

namespace {

// The code's low four bits: the method + 1 (1 to 10); the rest: the
// surfaces never reached.
constexpr int32_t PASSO_CODICE_INTERRUZIONE = 16;
// The product is taken in 64 bits so that the check itself cannot overflow.
static_assert(int64_t{MASSIMO_SUPERFICI_NON_RAGGIUNTE} * PASSO_CODICE_INTERRUZIONE + NUMERO_METODI <= INT32_MAX);

}  // namespace

// Packs method and count into one number, with 0 for an analysis that was not interrupted. Method
// 2 with 5 surfaces left gives 5 * 16 + 2 + 1 = 83. Counts above the maximum are cut to it.
int32_t CodiceInterruzione(const InterruzioneAnalisi& i) {
    if (i.NonRaggiunte <= 0 || i.Metodo < 0 || i.Metodo >= NUMERO_METODI) return 0;
    return std::min(i.NonRaggiunte, MASSIMO_SUPERFICI_NON_RAGGIUNTE) * PASSO_CODICE_INTERRUZIONE + i.Metodo + 1;
}

// Accepts exactly what CodiceInterruzione can produce: 83 splits into method 2 and 5 surfaces,
// while 5 fails because its count is 0, and 16 because its method would be -1.
bool CodiceInterruzioneValido(int32_t codice) {
    if (codice == 0) return true;
    const int32_t metodo = codice % PASSO_CODICE_INTERRUZIONE - 1, n = codice / PASSO_CODICE_INTERRUZIONE;
    return codice > 0 && metodo >= 0 && metodo < NUMERO_METODI && n >= 1 && n <= MASSIMO_SUPERFICI_NON_RAGGIUNTE;
}

// Inverse of CodiceInterruzione, except that a count cut to the maximum stays cut. Zero and
// invalid codes both give a default record, so a caller who must tell them apart has to check the
// code first.
InterruzioneAnalisi InterruzioneDaCodice(int32_t codice) {
    if (codice == 0 || !CodiceInterruzioneValido(codice)) return {};
    return {codice % PASSO_CODICE_INTERRUZIONE - 1, codice / PASSO_CODICE_INTERRUZIONE};
}

InterruzioneAnalisi InterruzioneRisultati() { return InterruzioneDaCodice(EstremiAnalisi.AnalisiInterrotta); }

RecordTerreno TerrenoPredefinito() {
    RecordTerreno t;
    // Everything not assigned below is therefore 0, whatever the record's declaration gives; this
    // requires the record to stay plain data.
    std::memset(static_cast<void*>(&t), 0, sizeof t);
    std::snprintf(t.Nome, sizeof t.Nome, "%s", Lingua == 1 ? "Soil" : "Terreno");
    t.PesoVolume = 1800;
    t.PesoVolumeSaturo = 2000;
    t.AngoloAttrito = 30;
    t.CoesioneTotale = 0.4;
    t.GSI = 50;
    t.mi = 17;
    t.SigmaCi = 1000;
    t.D = 0.7;
    t.JRC = 16.9;
    t.JCS = 960;
    t.AngoloResiduo = 29;
    return t;
}

// ---------------------------------------------------------------------------
// Arrays.

RecordTerreno* AllocaTerreni(int n) {
    // Null is the normal answer for an empty list, not only a sign of failure.
    if (n <= 0) return nullptr;
    return static_cast<RecordTerreno*>(AllocaAzzeratoC(static_cast<size_t>(n), sizeof(RecordTerreno)));
}

void LiberaTerreni() { LiberaPuntatore(Terreni); }

// The old records go even when n is 0, which counts as success; 0 is returned only when the
// allocation fails. The release walks the old array with the current NumeroAccelerogrammi, so a
// larger new count must be stored only after this call.
int AllocaAccelerogrammi(int n) {
    LiberaAccelerogrammi();
    if (n <= 0) return 1;
    Accelerogrammi = static_cast<Accelerogramma*>(AllocaAzzeratoC(static_cast<size_t>(n), sizeof(Accelerogramma)));
    return Accelerogrammi ? 1 : 0;
}

void LiberaAccelerogrammi() {
    if (!Accelerogrammi) return;
    // The count may have been changed without the array; clear every record
    // the count names (they were all allocated with it).
    for (int i = 0; i < ContatoriLavoro.NumeroAccelerogrammi; ++i) AzzeraAccelerogramma(Accelerogrammi[i]);
    LiberaPuntatore(Accelerogrammi);
}

void LiberaSuperficiAnalizzate() { SuperficiAnalizzate.Svuota(); }

// Replaces any earlier grid. Unlike the accelerograms, an empty size returns 0, and the old grid
// is gone by then.
int AllocaMagliaCentri(int ny, int nx) {
    LiberaMagliaCentri();
    if (ny <= 0 || nx <= 0) return 0;
    MagliaCentri = static_cast<CellaMaglia**>(AllocaAzzeratoC(static_cast<size_t>(ny), sizeof(CellaMaglia*)));
    if (!MagliaCentri) return 0;
    // Set before the rows are allocated, so that a failure halfway lets LiberaMagliaCentri go
    // through the whole row array; the rows not yet reached rely on the zeroed allocation to be
    // null.
    RigheMagliaCentri = ny;
    ColonneMagliaCentri = nx;
    for (int i = 0; i < ny; ++i) {
        MagliaCentri[i] = static_cast<CellaMaglia*>(AllocaC(static_cast<size_t>(nx) * sizeof(CellaMaglia)));
        if (!MagliaCentri[i]) {
            LiberaMagliaCentri();
            return 0;
        }
        // The row is raw memory on which no constructor has run, so each cell gets its first
        // values here.
        for (int j = 0; j < nx; ++j) MagliaCentri[i][j] = CellaMaglia{};
    }
    return 1;
}

// The row count is needed for the release and may be zeroed only afterwards.
void LiberaMagliaCentri() {
    LiberaMatrice(MagliaCentri, RigheMagliaCentri);
    RigheMagliaCentri = 0;
    ColonneMagliaCentri = 0;
}

void LiberaSuperficiRisultato() {
    LiberaSuperficiAnalizzate();
    LiberaMagliaCentri();
}

// Uses delete[], so the slices must come from new[], unlike the other arrays here, which use the C
// allocation helpers.
void LiberaStrisce() {
    delete[] StrisceCorrenti;
    StrisceCorrenti = nullptr;
    NumeroStrisceCorrenti = 0;
}

// Drops the computed diagrams and keeps the interventions themselves. The casts rely on Tipo
// alone, so it must agree with the object's real class.
void LiberaResistenzeInterventi() {
    for (int i = 0; i < Pendio.NumeroInterventi; ++i) {
        cIntervento* in = Pendio.Interventi ? Pendio.Interventi[i] : nullptr;
        if (!in) continue;
        switch (in->Tipo) {
            case TIPO_PARATIA: {
                cParatia* p = static_cast<cParatia*>(in);
                p->SvuotaDiagrammi();
                p->NumeroDiagrammi = 0;
                break;
            }
            case TIPO_MURO: {
                cMuro* m = static_cast<cMuro*>(in);
                m->SvuotaDiagrammi();
                m->NumeroDiagrammi = 0;
                break;
            }
            case TIPO_TIRANTE: static_cast<cTirante*>(in)->Diagramma.Svuota(); break;
            default: break;
        }
    }
}

// ---------------------------------------------------------------------------
// State operations.

double ScalaPerEstensione(const RecordEstensione& e) {
    if (e.Larghezza < 200 && e.Altezza < 200) return 100;
    if (e.Larghezza < 400 && e.Altezza < 400) return 50;
    return 10;
}

// The new slope takes its two corners from Estensione, which must be up to date.
void RicreaPendio() {
    Pendio.Azzera();
    AssegnaPendio(Pendio, cPendio(Estensione.Origine, Estensione.Estremo));
    SelezioneInputGrafico = -1;
}

void ImpostaRiquadriLegenda() { ImpostaRiquadriLegenda(OpzioniGriglia, Estensione, ScalaDisegno); }

// Turns model coordinates into drawing units. With Estremo.x = 50, Origine.y = 0 and a scale of
// 100, the map box runs from 3000 to 4500 across and from 200 to 400 in height. The 10 units of
// the legend box are added after scaling and so do not vary with the scale. Only Left and Bottom
// of RiquadroFS are set, and the display choices at the end are overwritten as well.
void ImpostaRiquadriLegenda(RecordOpzioniGriglia& g, const RecordEstensione& e, double s) {
    TRect& r3 = g.RiquadroMappa;
    r3.Left = static_cast<int32_t>((e.Estremo.x - 20) * s);
    r3.Top = static_cast<int32_t>((e.Origine.y + 2) * s);
    r3.Right = static_cast<int32_t>((e.Estremo.x - 5) * s);
    r3.Bottom = static_cast<int32_t>((e.Origine.y + 4) * s);
    TRect& r1 = g.RiquadroLegenda;
    r1.Left = ArrotondaInt(e.Origine.x * s);
    r1.Top = ArrotondaInt(e.Estremo.y * s - 10);
    r1.Right = ArrotondaInt(e.Origine.x * s + 10);
    r1.Bottom = ArrotondaInt(e.Estremo.y * s);
    TRect& r4 = g.RiquadroFS;
    r4.Left = static_cast<int32_t>(e.Larghezza * 0.1 * s);
    r4.Bottom = static_cast<int32_t>(e.Altezza * 0.8 * s);
    g.MostraDidascalie = 1;
    g.RiservatoA = 0;
    g.ColoreFillDiagrammi = 12900351;
    g.SfondoDiagrammi = 16777215;
    g.FillaturaDiagrammi = 2;
}

// Besides the scale, this marks the work as unmodified and drops the current slice and
// intervention, so it must not be used for a mere change of zoom.
void ImpostaScalaDisegno(int verifica) {
    LavoroModificato = 0;
    StrisciaCorrente = -1;
    InterventoCorrente = -1;
    ScalaDisegno = ScalaPerEstensione(Estensione);
    if (verifica == 1 && !FileStato.CartellaProgetto.empty()) FileStato.VerificaCartelle(1);
}

void InizializzaStatoProgetto() {
    InizializzaOpzioniGeneraSuperfici(OpzioniGeneraSuperfici);
    // Puts back the names that LiberaStatoProgetto sets to null; the list must stay equal to the
    // one at the definition of NomiMetodi.
    static const char* const nomi[NUMERO_METODI] = {"FELLENIUS", "BISHOP",  "JANBU", "JANBU COMPLETO",
                                                    "BELL",      "MORGENSTERN", "SPENCER", "SARMA",
                                                    "MAKSIMOVIC", "GLE"};
    for (int i = 0; i < NUMERO_METODI; ++i) NomiMetodi[i] = nomi[i];
    PuntoInputGrafico1 = PuntoR(0, 0);
    PuntoInputGrafico2 = PuntoR(0, 0);
    VistaRisultati = RecordVistaRisultati{};
}

void LiberaStatoProgetto() {
    for (const char*& n : NomiMetodi) n = nullptr;
    ProfiloLavoro.Svuota();
    DidascalieAnteprima.Svuota();
    Didascalie.Svuota();
    SuperficiRottura.Azzera();
    Pendio.Azzera();
    Relazione.SuperficiStampa.Svuota();
    Relazione.SuperficiDettaglio.Svuota();
}

namespace {

// A local static is built at the first call, so a module may register from its own static
// initialisers, whatever order the files are initialised in.
std::vector<void (*)(ContornoProgetto)>& PartiRegistrate() {
    static std::vector<void (*)(ContornoProgetto)> v;
    return v;
}

}  // namespace

// A null pointer or a function already in the list is ignored, so repeated registration does not
// make a callback run twice.
void RegistraContornoProgetto(void (*azzera)(ContornoProgetto parte)) {
    std::vector<void (*)(ContornoProgetto)>& v = PartiRegistrate();
    if (azzera && std::find(v.begin(), v.end(), azzera) == v.end()) v.push_back(azzera);
}

void AzzeraContornoProgetto(ContornoProgetto parte) {
    // The results': a filter or a report's choice of methods of other
    // results would apply to the next ones (a recalculation of the filtered
    // surfaces alone). The time belongs to the results too: results read
    // from a file do not carry it, and none is shown for them.
    FiltroSuperficiAnalizzate.SuperficiFiltrate = 0;
    FiltroSuperficiAnalizzate.FiltroAttivo = 0;
    AzzeraMetodiRelazione();
    TempoAnalisi = 0.0;
    if (parte == ContornoProgetto::Tutto) {
        // The record goes back to its defaults first, because the next call writes the ranges into
        // it and would otherwise be undone.
        FiltroSuperficiAnalizzate = RecordFiltroSuperfici{};
        // A project that brings its results: their ranges.
        IntervalliFiltroDaiRisultati();
        PulisciElencoErrori();
        ChiudiFinestraErrori();
        Impaginatore.Azzera();
        Impaginatore.Scala = 500;
        SelezioneGrafica = 0;
        StrisciaCorrente = -1;
        InterventoCorrente = -1;
        SelezioneRiservata = -1;
        SelezioneInputGrafico = -1;
        PuntoInputGrafico1 = PuntoInputGrafico2 = PuntoR(0, 0);
        VistaRisultati = RecordVistaRisultati{};
        TipoDiagrammaFS = 0;
        InizializzaOpzioniGeneraSuperfici(OpzioniGeneraSuperfici);
        // Origin and scale are derived from Estensione, so the new project's extents must be in
        // place before this reset.
        OrigineDisegno = Estensione.Origine;
        ScalaDisegno = ScalaPerEstensione(Estensione);
    }
    // Callbacks run last and find the globals above already reset. They must not register others,
    // since growing the vector would invalidate this loop.
    for (void (*f)(ContornoProgetto) : PartiRegistrate()) f(parte);
}

// The surroundings are reset after the state is renewed, because that step reads the extents and
// the results of the new project.
void NuovoLavoro() {
    ImpostaLayerDxf();
    CaricaMessaggiErrore();
    // The project itself, whatever the program held before (a caller that
    // did not run LiberaDati first loses nothing: it is released here).
    RinnovaStatoProgetto();
    LavoroModificato = 0;
    AzzeraContornoProgetto(ContornoProgetto::Tutto);
}

void LiberaDati() {
    RilasciaPossessiProgetto();
    Impaginatore.Azzera();
    SelezioneInputGrafico = -1;
    LiberaLayerDxf();
}

// The surroundings are reset even when there are no results, so a leftover filter goes in any
// case. The callbacks run at that point, while RisultatiPresenti and the result arrays still have
// their old values.
void AzzeraRisultati() {
    AzzeraContornoProgetto(ContornoProgetto::Risultati);
    if (!ContatoriLavoro.RisultatiPresenti) return;
    ProfiloLavoro.Svuota();
    LiberaStrisce();
    LiberaSuperficiRisultato();
    for (int i = 0; i < NUMERO_METODI; ++i) MetodiAnalizzati[i] = 0;
    ChiudiFinestraErrori();
    PulisciErrori();
    ErroriAnalisi = 0;
    RisultatiVisualizzati = 0;
    ContatoriLavoro.RisultatiPresenti = 0;
    // Leaves the extremes at 0, not at the 1e10 and -1e10 of AzzeraEstremiRisultati, which are the
    // values a search for minimum and maximum has to start from.
    std::memset(static_cast<void*>(&IntestazioneRisultati), 0, sizeof IntestazioneRisultati);
    // Code 0, so InterruzioneRisultati reports no interruption from here on.
    EstremiAnalisi.AnalisiInterrotta = 0;
}

// Opens the filter to the full range of the results, or to the default extremes when there are
// none. Only the limits change; whether the filter is active stays as it was.
void IntervalliFiltroDaiRisultati() {
    RecordFiltroSuperfici& f = FiltroSuperficiAnalizzate;
    const RecordEstremiAnalisi e = ContatoriLavoro.RisultatiPresenti ? EstremiAnalisi : RecordEstremiAnalisi{};
    f.CoefficienteMin = e.FSMinimo;
    f.CoefficienteMax = e.FSMassimo;
    f.XValleMin = e.XValleMinimo;
    f.XValleMax = e.XValleMassimo;
    f.XMonteMin = e.XMonteMinimo;
    f.XMonteMax = e.XMonteMassimo;
    f.VolumeMin = e.VolumeMinimo;
    f.VolumeMax = e.VolumeMassimo;
}

// Also returns to surface 0, even when there were no results to drop; AzzeraRisultati alone leaves
// the current surface as it is.
void AnnullaRisultati() {
    AzzeraRisultati();
    SuperficieCorrente = 0;
}
