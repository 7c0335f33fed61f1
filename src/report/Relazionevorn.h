// The calculation report: a document writer that composes, in one pass over
// the project state, the chapters the report options ask for, in a fixed
// order, and closes the file; also the seismic-data export document, which
// uses the same class with the export flag.
//
// Figures are views of the graphical results window, reached through the
// abstract SorgenteFigure that the window implements; with none (the window
// closed) the report has no figures.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Gestionerelazione.h"
#include "Ze_msg.h"

class cTirante;
class cMuro;
class cParatia;
class cGradone;
class cTerraArmata;

#include "SorgenteFigure.h"
#include "U_viste.h"

// The views of the results window the report shows, under the names of
// what they show in the report.
enum : int {
    VISTA_CURVE_LIVELLO = VISTA_CURVE,
    VISTA_MAPPA_FS = VISTA_MAPPA,
    VISTA_SUPERFICIE = VISTA_CERCHI,
};

class RelazioneVorn : public GeneratoreRelazione {
public:
    int ContatoreFigure = 0;
    // Listed surfaces left out of a shortened list (only the MinimePerMetodo
    // lowest of each method listed); 0: the list is whole.
    int SuperficiOmesse = 0;
    int MinimePerMetodo = 0;
    // The results window's figures; null: no figures.
    SorgenteFigure* Figure = nullptr;
    // The long parts (the list of the surfaces, the extremes of the methods
    // whose maps are drawn, the figures that draw many surfaces, the wait
    // for the disk to have a long file) go in steps of the report's long
    // work (Lavoro, when it has one), whose Prosegui moves the bar and lets
    // the events through every few hundred surfaces or milliseconds; a no
    // there ends the report unwritten (Scrivi false, the old file as it
    // was) and sets Interrotta.
    bool Interrotta = false;
    // The lists of the surfaces to print and to detail were made for these
    // results just before the writing (GeneraRelazione): the chapters take
    // them as they are instead of making them again.
    bool SelezioniFatte = false;

    // The writer (export flag 0 for the report, 1 for the seismic document).
    RelazioneVorn(bool* ok, const std::string& percorso, const char* prodotto, bool inglese, int esporta,
                  const cOpzFormato& stili = OpzFormato);

    // The whole report: every chapter in order, its end (FineDocumento), the
    // file written. True when the file was written.
    bool Scrivi();
    // The seismic-data document, its end, the file written.
    bool ScriviDatiSismici();

    // The name of a unit in the report's language (NomeUnita: in the English
    // report the Italian square and cube suffixes become superscripts: "mc"
    // m³, "kN/mc" kN/m³, "cmq" cm²; in the Italian one those of the imperial
    // lengths: "lb/ftq" lb/ft², "ftc" ft³, as its figures write them), and
    // the same in brackets.
    std::string NomeUnitaRelazione(TipoUnita k) const;
    std::string EtichettaUnitaRelazione(TipoUnita k) const;
    // The Italian or the English text, by the report's language.
    const char* T(const char* italiano, const char* inglese) const { return Inglese ? inglese : italiano; }

    // The job-data block (ModDatiGenerali).
    void DatiLavoro();
    // One figure of a view of the results window with its caption, and the
    // surface (from 0) named after it when not -1. Nothing without the
    // figure switch or a source.
    void Figura(int vista, const std::string& didascalia, int superficie);

    // Regulations and design-code data.
    void Normative();
    void DatiNormativa();

    // The data, settings and results chapters, in the driver's order. They
    // write nothing yet: each will test its own switch when it is built.
    void DescrizioneMetodo();
    void CapitoloDati();
    void ImpostazioniSuperfici();
    void OpzioniDiCalcolo();
    void CondizioniDiEsclusione();
    void RisultatiAnalisi();
    void SuperficieCritica();
    void AnalisiSpostamenti();
    // Parts of the results chapters.
    void QuadroSintetico();
    void CaratteristicheSuperfici();
    // The line under a shortened list of surfaces saying how many are left
    // out; nothing when the list is whole.
    void NotaSuperficiOmesse();
    // At item i of n of a long part: the work's Prosegui (the bar at i of
    // n) every so many items; false once it answered no.
    bool Prosegui(int64_t i, int64_t n);
    // Whether the figures are drawn (Figura does nothing otherwise).
    bool ConFigure() const;
    void AnalisiSuperficie(int superficie);
    void SpostamentiSuperficie(int superficie);
    void SuperficiCircolari();
    void SuperficiSpirali();
    void SuperficiGeneriche();
    void SuperficieGenerata();

    // Method description: one section per method, the rock criteria.
    void ApriFormula(bool dopoTesto);
    void MetodoFellenius();
    void MetodoBishop();
    void MetodoJanbu();
    void MetodoJanbuCompleto();
    void MetodoBell();
    void MetodoMorgensternPrice();
    void MetodoSpencer();
    void MetodoSarma();
    void MetodoMaksimovic();
    void CriterioHoekBrown();
    void HoekBrownLineare();
    void HoekBrownNonLineare();
    void CriterioBarton();
    void IncrementiNewton(const char* etichettaF);

    // Sections of the "Dati" chapter.
    void Terreni();
    void Rocce();
    void Profilo();
    void Stratigrafia();
    void Falda();
    void Carichi();
    void Interventi();
    void ZonaSismica();
    void FattoreRichiesto();
    // Sections of the interventions chapter.
    void Tirante(const cTirante& t);
    void FilaTiranti(const cTirante& t, int fila);
    void Muro(const cMuro& m);
    void FilaPali(const cParatia& p, int fila);
    void Paratia(const cParatia& p);
    void Gradonatura(const cGradone& g);
    void TerraArmata(const cTerraArmata& t);

    // Sections of the seismic document.
    void Localizzazione();
    void IdentificazioneProgetto();
    void EffettiDiSito();
    void SistemaStrutturale();
    void LivelliDiSicurezza();

private:
    // The coefficient lists A2 and M2 of the design-code data.
    void ListeCoefficienti();
    void TabellaSicurezzaRichiesta();
};


// The letters of the ten methods in the report ("F", "B", ... "G").
extern const char LettereMetodi[10];

// The 1-based number of the intervention item of the method whose abscissa
// is the left abscissa of slice j of the current slices; -1 when the
// surface has one factor or no items, or none matches.
int IndiceInterventoStriscia(int superficie, int metodo, int striscia);

// Brings SuperficiStampa and SuperficiDettaglio of the report options to the
// current results: one entry per analysed surface, rebuilt from their modes
// (ModoSuperfici, ModoDettagli). A hand selection (modes "Seleziona" and
// "Definisci") is kept while the analysed surfaces are the same ones in the
// same order, and cleared when they changed.
void AggiornaSelezioniRelazione();
// Records that the selections were made for the current results (the
// report options dialog calls it when it writes them).
void SelezioniRelazioneFatte();
// The surface the mode "Critica" details: the critical surface of the
// results, which the report's outcome names; without one, that of the
// lowest factor over required factor among the analysed methods' summaries;
// 0 when none.
int SuperficieCriticaRelazione();

// Whether the project's seismic action is set: under design code 0 the
// coefficient of the older code, otherwise ag at SLV.
bool SismaProgetto();

// The topographic amplification of the topographic category: 1.2 for T2 and
// T3, 1.4 for T4, 1.0 otherwise.
double AmplificazioneCategoriaTopografica();

// Whether the report describes the water: the current project has a water
// table or a piezometric line with vertices and the water takes part in the
// analysis (OpzioniAnalisi.FaldaAttiva).
bool FaldaAnalisiProgetto();

// A user text made safe for a place that takes program markup (a table
// cell): its "\", "{" and "}" escaped and its tabs and control characters
// handled by TestoRtf, its other characters kept for the markup encoding.
std::string TestoInMarkup(const std::string& utf8);
