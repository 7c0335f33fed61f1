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

class cTirante;
class cMuro;
class cParatia;
class cGradone;
class cTerraArmata;

// What the report needs of the graphical results window: a view rendered as
// a JPEG. The window shows the view (and, when the surface is not -1, that
// analysed surface as the current one), renders it, and goes back to the
// view and surface it had.
class SorgenteFigure {
public:
    virtual ~SorgenteFigure() = default;
    // True with the JPEG bytes and their pixel size; false when nothing
    // could be rendered (the figure is then left out).
    virtual bool ImmagineVista(int vista, int superficie, std::vector<uint8_t>& jpeg, int& larghezza,
                               int& altezza) = 0;
};

// The figures of the graphical results window while it is open (the window
// sets it when it opens and clears it when it closes); null otherwise.
extern SorgenteFigure* FigureFinestraRisultati;

// Views of the results window the report shows.
enum : int {
    VISTA_PROFILO = 0,
    VISTA_CURVE_LIVELLO = 2,
    VISTA_MAPPA_FS = 3,
    VISTA_SUPERFICIE = 4,
    VISTA_FORZE = 6,
};

class RelazioneVorn : public GeneratoreRelazione {
public:
    int ContatoreFigure = 0;
    // The results window's figures; null: no figures.
    SorgenteFigure* Figure = nullptr;

    // The writer (export flag 0 for the report, 1 for the seismic document).
    RelazioneVorn(bool* ok, const std::string& percorso, const char* prodotto, bool inglese, int esporta,
                  const cOpzFormato& stili = OpzFormato);

    // The whole report: every chapter in order, "\par}", the file written.
    // True when the file was written.
    bool Scrivi();
    // The seismic-data document, "\par}", the file written.
    bool ScriviDatiSismici();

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

    // Method description: one section per method, the rock criteria.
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
