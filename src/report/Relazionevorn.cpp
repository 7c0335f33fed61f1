/*
 * Composes a slope stability report as RTF text in Italian or English. Scrivi fixes the order of
 * the chapters, and each chapter appends its marks and words through the inherited Accoda
 * functions, with `Inglese` choosing the wording. The flags in `Relazione` and the counters in
 * `ContatoriLavoro` decide what is written. A stop travels through the shared flag `Interrotta`:
 * Prosegui and Figura raise it, and Scrivi tests it between chapters and abandons the document.
 * The design-code chapter draws its numbers from two parallel arrays, static and seismic, indexed
 * by the same entry.
 */
#include "Relazionevorn.h"

#include <algorithm>
#include <new>
#include <optional>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "U_frel.h"
#include "Ze_lingua.h"

SorgenteFigure* FigureFinestraRisultati = nullptr;

RelazioneVorn::RelazioneVorn(bool* ok, const std::string& percorso, const char* prodotto, bool inglese, int esporta,
                             const cOpzFormato& stili)
    : GeneratoreRelazione(ok, percorso, prodotto, inglese, esporta, stili) {}

std::string RelazioneVorn::NomeUnitaRelazione(TipoUnita k) const {
    return NomeUnita(k, Inglese ? 1 : 0);
}

// A unit without a name gives an empty label rather than a bare "[]"; "kN" becomes "[kN]".
std::string RelazioneVorn::EtichettaUnitaRelazione(TipoUnita k) const {
    const std::string nome = NomeUnitaRelazione(k);
    return nome.empty() ? nome : "[" + nome + "]";
}

// The chapters appear in the order of these calls. The result is false when the work is stopped or
// memory runs out, otherwise whatever Chiudi returns, so success is known only after closing.
bool RelazioneVorn::Scrivi() {
    // A very large report may not fit in memory: it is then given up with a
    // message, and the results and the old file stay as they were.
    try {
        // Numbering restarts here, so writing again with the same object begins once more at
        // figure 1.
        ContatoreFigure = 0;
        DatiLavoro();
        Normative();
        DescrizioneMetodo();
        CapitoloDati();
        DatiNormativa();
        ImpostazioniSuperfici();
        OpzioniDiCalcolo();
        CondizioniDiEsclusione();
        // These chapters need computed results; without them the report ends after the input data
        // and options.
        if (ContatoriLavoro.RisultatiPresenti) {
            RisultatiAnalisi();
            // Tested before the next chapters, so that a stop in the long lists does not lead on
            // to the critical surface and the displacements.
            if (Interrotta) {
                Abbandona(false);
                return false;
            }
            SuperficieCritica();
            AnalisiSpostamenti();
        }
        // A figure may have been stopped anywhere.
        if (Interrotta) {
            Abbandona(false);
            return false;
        }
        FineDocumento();
    } catch (const std::bad_alloc&) {
        Abbandona();
        return false;
    }
    return Chiudi();
}

// Tells a loop at item i of n whether to go on. With n = 1000 the work is asked at items 256, 512
// and 768, with the fractions 0.256, 0.512 and 0.768; at the other items the answer comes from the
// flag alone.
bool RelazioneVorn::Prosegui(int64_t i, int64_t n) {
    // A few milliseconds of the list between two looks.
    constexpr int64_t PASSO = 256;
    // Once the flag is up the work is not asked again, and without a work object this function
    // never raises it. Item 0 is a multiple of the step too, hence its own test.
    if (Interrotta || !Lavoro || i % PASSO != 0 || i == 0) return !Interrotta;
    // The lower bound of 1 on n avoids a division by zero.
    if (!Lavoro->Prosegui(static_cast<double>(i) / static_cast<double>(std::max<int64_t>(n, 1)))) Interrotta = true;
    return !Interrotta;
}

// Figura dereferences `Figure` on the strength of this test, so the pointer has to stay part of
// it.
bool RelazioneVorn::ConFigure() const { return Relazione.StampaDisegni && Figure; }

// Writes nothing when no surface was left out, so it can be called after a list unconditionally.
void RelazioneVorn::NotaSuperficiOmesse() {
    if (SuperficiOmesse <= 0) return;
    Accoda(T("\\par Sono elencate le ", "\\par Listed are the ") + std::to_string(MinimePerMetodo) +
           T(" superfici con il coefficiente di sicurezza minore di ciascun metodo: ",
             " surfaces with the lowest factor of safety of each method: ") +
           std::to_string(SuperficiOmesse) + T(" superfici non sono elencate.", " surfaces are not listed.") +
           "\\par ");
}

void RelazioneVorn::DatiLavoro() {
    if (!Relazione.ModDatiGenerali) return;
    // The labels are matched to the fields by position alone: label i stands before
    // DatiGenerali.Campo(i). Each array has six, so NUMERO_DATI_GENERALI must not exceed that, and
    // a new field needs a label in both languages at the same place.
    static const char* const italiano[] = {"Progetto:", "Ditta:", "Comune:", "Progettista:", "Direttore dei Lavori:",
                                           "Impresa:"};
    static const char* const inglese[] = {"Project:", "Company:", "Town:", "Designer:", "Director of works:", "Firm:"};
    Tabulazioni(0, {40});
    for (int i = 0; i < NUMERO_DATI_GENERALI; ++i) {
        Accoda(std::string("\\par ") + (Inglese ? inglese[i] : italiano[i]) + "\\tab ");
        // The label carries RTF marks and goes through Accoda; the field's value is plain data and
        // goes through AccodaTesto.
        AccodaTesto(DatiGenerali.Campo(i));
    }
    ChiudiTabulazioni();
}

// Draws one view and appends it with its caption. Without figures, or when drawing or embedding
// fails, the document is left untouched and the report goes on. A negative `superficie` means that
// the caption names no surface.
void RelazioneVorn::Figura(int vista, const std::string& didascalia, int superficie) {
    if (!ConFigure()) return;
    std::vector<uint8_t> jpeg;
    int larghezza = 0, altezza = 0;
    bool fatta = false;
    {
        // The figure is drawn in the report's language, whatever the program's;
        // the source's own texts go back to the program's at once.
        struct LinguaFigura {
            SorgenteFigure* figure;
            // Member initialisers run before the constructor's body, so this saves the old
            // language before the body replaces it.
            int prima = Lingua;
            LinguaFigura(SorgenteFigure* f, bool inglese) : figure(f) { Lingua = inglese ? 1 : 0; }
            ~LinguaFigura() {
                // The source is told only when the language really changed, and after the old
                // value is back, so that it sees the restored one.
                const bool altra = Lingua != prima;
                Lingua = prima;
                if (altra) figure->LinguaRipristinata();
            }
        } lingua(Figure, Inglese);
        // A figure that draws many surfaces goes in steps within the
        // report's work (its stop, the bar left as it is); a figure drawn is
        // a step of the report.
        std::optional<LavoroLungo> passi;
        // Declared after `lingua` and therefore destroyed before it: the step ends while the
        // report's language is still set. A report running without a work object opens no step.
        if (Lavoro) passi.emplace();
        fatta = Figure->ImmagineVista(vista, superficie, jpeg, larghezza, altezza);
        // Asked even if the drawing failed, since the failure may itself come from a stop; the
        // flag then reaches Scrivi.
        if (passi && !passi->Prosegui()) Interrotta = true;
    }
    // A figure finished just as the stop arrives is dropped as well, because the whole document
    // will be abandoned.
    if (!fatta || Interrotta) return;
    const std::string immagine = Immagine(jpeg, LARGHEZZA_FIGURA_MM, larghezza, altezza);
    if (immagine.empty()) return;
    // Surfaces are indexed from 0 but shown from 1: index 4 gives "(Surface No. 5)".
    const std::string suffisso =
        superficie >= 0 ? T("(Superficie n° ", "(Surface No. ") + std::to_string(superficie + 1) + ")" : "";
    ApriParagrafo(2);
    Accoda(immagine + "\\par ");
    // The caption shows the counter plus one, and the counter rises only at the end, so a figure
    // that could not be made leaves no gap in the numbering.
    Accoda("Fig. " + std::to_string(ContatoreFigure + 1) + " - ");
    AccodaTesto(didascalia);
    Accoda(" " + suffisso + "\\par ");
    ChiudiParagrafo();
    ++ContatoreFigure;
}

// ---------------------------------------------------------------------------
// Regulations.

void RelazioneVorn::Normative() {
    if (!Relazione.ModNormative) return;
    Titolo(Inglese ? "Italian Reference regulations" : "Normative di riferimento", 0, true);
    // Ten entries in each language, titles and descriptions in turn. Adjacent literals without a
    // comma join into one entry, as in the fourth; a comma lost between two entries would shorten
    // the array and send the loop below past its end.
    static const char* const italiano[] = {
        "\\par - Legge nr. 64 del 02/02/1974.",
        "\\par Provvedimenti per le costruzioni con particolari prescrizioni per le zone sismiche.",
        "\\par - D.M. LL.PP. del 11/03/1988.",
        "\\par  Norme tecniche riguardanti le indagini sui terreni e sulle rocce, la stabilità"
        " dei pendii naturali e delle scarpate, i criteri generali e le prescrizioni per la progettazione, "
        "l'esecuzione e il collaudo delle opere di sostegno delle terre e delle opere di fondazione.",
        "\\par - D.M. 16 Gennaio 1996",
        "\\par Norme Tecniche per le costruzioni in zone sismiche",
        "\\par - Circolare Ministero LL.PP. 15 Ottobre 1996 N. 252 AA.GG./S.T.C.",
        "\\par Istruzioni per l'applicazione delle Norme Tecniche di cui al D.M. 9 Gennaio 1996",
        "\\par - Circolare Ministero LL.PP. 10 Aprile 1997 N. 65/AA.GG.",
        "\\par Istruzioni per l'applicazione delle Norme Tecniche per le costruzioni in zone sismiche di cui al "
        "D.M. 16 Gennaio 1996.",
    };
    static const char* const inglese[] = {
        "\\par - Law n. 64 of the 02/02/1974.",
        "\\par Provisions for building with particular regulations for seismic areas.",
        "\\par - D.M. LL.PP. of the 11/03/1988.",
        "\\par  Technical rules regarding land and rock surveys, stability of natural slopes and escarpments, "
        "general criteria and regulations for the planning, execution and inspection of land supporting works and "
        "foundations.",
        "\\par - D.M. 16/01/1996",
        "\\par Technical rules for buildings in seismic zones.",
        "\\par - Ministerial Circular LL.PP. 15 October 1996 N. 252 AA.GG./S.T.C.",
        "\\par Instructions for the application of Technical Rules D.M. 09/01/1996.",
        "\\par - Ministerial Circular LL.PP. 10 April 1997 N. 65/AA.GG.",
        "\\par Instructions for the application of Technical Rules for buildings in seismic zones D.M. 16/01/1996.",
    };
    for (int i = 0; i < 10; ++i) Accoda(Inglese ? inglese[i] : italiano[i]);
    // The list above is common to every code; 1 adds the 2008 rules and 2 the 2018 ones, each with
    // its circular.
    if (ContatoriLavoro.Normativa == 1) {
        if (Inglese) {
            Accoda("\\par - Technical rules for buildings 2008 (D.M. 14 January 2008).");
            Accoda("\\par - Circular 617 02/02/2009");
            Accoda("\\par Instructions for the application of «Technical rules for buildings» D.M. 14 January "
                   "2008.\\par ");
        } else {
            Accoda("\\par - Norme Tecniche per le Costruzioni 2008 (D.M. 14 Gennaio 2008)");
            Accoda("\\par - Circolare 617 del 02/02/2009");
            Accoda("\\par Istruzioni per l'applicazione delle Nuove Norme Tecniche per le Costruzioni di cui al "
                   "D.M. 14 gennaio 2008. \\par ");
        }
    } else if (ContatoriLavoro.Normativa == 2) {
        if (Inglese) {
            Accoda("\\par - Technical rules for buildings 2018 (D.M. 17 January 2018).");
            Accoda("\\par - Circular nr. 7 21/01/2019");
            Accoda("\\par Instructions for the application of «Technical rules for buildings» D.M. 17 January "
                   "2018.\\par ");
        } else {
            Accoda("\\par - Norme Tecniche per le Costruzioni 2018 (D.M. 17 Gennaio 2018).");
            Accoda("\\par - Circolare nr. 7 del 21/01/2019");
            Accoda("\\par Istruzioni per l'applicazione delle Nuove Norme Tecniche per le Costruzioni di cui al "
                   "D.M. 17 gennaio 2018. \\par ");
        }
    }
}

// ---------------------------------------------------------------------------
// Design-code data.

namespace {

// "#static#seismic" of entry k, two decimals.
std::string Valori(int k, const char* separatore) {
    // The separator also comes first, so the result can be appended directly to a row whose cells
    // end without one. Entry k must be valid in both arrays.
    return separatore + NumeroRtf(CoefficientiParzialiStatici[k], 2) + separatore +
           NumeroRtf(CoefficientiParzialiSismici[k], 2);
}

// One row of a coefficient list, used both for real tables and for tabbed lines. `voce` is the
// index given to Valori, which supplies the last two cells.
struct RigaCoefficiente {
    int voce;
    const char* italiano;  // cells before the values, "#" between them
    const char* inglese;
};

// Three cells here and two from Valori fill the five columns of the list of actions.
const RigaCoefficiente RigheA2[] = {
    {0, "Permanenti#Favorevole#{\\f1 g}{\\sub Gfav}", "Permanent#Favourable#{\\f1 g}{\\sub Gfav}"},
    {1, "Permanenti#Sfavorevole#{\\f1 g}{\\sub Gsfav}", "Permanent#Unfavourable#{\\f1 g}{\\sub Gsfav}"},
    {2, "Variabili#Favorevole#{\\f1 g}{\\sub Qfav}", "Variable#Favourable#{\\f1 g}{\\sub Qfav}"},
    {3, "Variabili#Sfavorevole#{\\f1 g}{\\sub Qsfav}", "Variable#Unfavourable#{\\f1 g}{\\sub Qsfav}"},
};
// Two cells here and two from Valori make four columns. The entries go on from 4, in the same
// arrays as the actions.
const RigaCoefficiente RigheM2[] = {
    {4, "Tangente dell'angolo di attrito#{\\f1 g}{\\sub tan{\\f1 f}'}",
     "Friction angle tangent#{\\f1 g}{\\sub tan{\\f1 f}'}"},
    {5, "Coesione efficace#{\\f1 g}{\\sub c'}", "Effective cohesion#{\\f1 g}{\\sub c'}"},
    {6, "Resistenza non drenata#{\\f1 g}{\\sub cu}", "Undrained strength#{\\f1 g}{\\sub cu}"},
    {7, "Peso dell'unità di volume#{\\f1 g}{\\sub {\\f1 g}}", "Unit volume weight#{\\f1 g}{\\sub {\\f1 g}}"},
};

// The cells joined by "\tab " in place of "#".
std::string Tabulata(const std::string& celle) {
    // The blank after "\tab" ends the control word; without it the letters of the next cell would
    // be read as part of the word. "Carichi#Effetto" becomes "Carichi\tab Effetto". A cell's own
    // text therefore cannot contain "#".
    std::string r;
    for (char c : celle) {
        if (c == '#') r += "\\tab ";
        else r += c;
    }
    return r;
}

}  // namespace

void RelazioneVorn::DatiNormativa() {
    const int codice = ContatoriLavoro.Normativa;
    if (!Inglese) Titolo("Dati normativa", 1, true);
    // Code 0 is complete in this branch: it names the two older decrees, writes a table of one row
    // and returns, without partial factors. The other codes go on to the two functions called at
    // the end.
    if (codice == 0) {
        Accoda(T("\\par {\\ul Normativa} : ", "\\par {\\ul Regulation} : "));
        Accoda("\\par \\tab - D.M. 11/03/1988");
        Accoda("\\par \\tab - D.M. 16/01/1996");
        // No blank is needed here because the next piece starts with a backslash, which ends the
        // word; a piece starting with a letter would run into it.
        Accoda("\\par");
        // Under the older code the report states the required factor in
        // either language.
        Accoda(T("\\par {\\ul Coefficiente di sicurezza richiesto}\\par \\par ",
                 "\\par {\\ul Required safety factor}\\par \\par "));
        TABLE t(0);
        // The count, the letters in each string, the widths and the cells between "#" have to
        // agree: three of each here. A new column means changing them all together.
        t.Colonne(3, "CCC", "CRR", nullptr);
        t.Larghezze({20, 15, 15});
        t.RigaTestata(*this, T("Simbolo#Statico#Sismico", "Symbol#Static#Seismic"));
        t.Riga(*this, "F{\\sub S}" + Valori(CP_SICUREZZA_DM88, "#"));
        t.Chiudi(*this);
        return;
    }
    if (!Inglese) {
        Accoda("\\par {\\ul Normativa} : ");
        // Any code but 0 and 1 is named as the 2018 rules here, while Normative adds their entry
        // only for 2, so a new code has to be handled in both places.
        Accoda(codice == 1 ? "\\par {\\b Norme Tecniche sulle Costruzioni 2008 - D.M. 14/01/2008}\\par "
                           : "\\par {\\b Norme Tecniche sulle Costruzioni 2018 - D.M. 17/01/2018}\\par ");
        Accoda("\\par ");
    } else {
        Accoda("\\par {\\ul Regulation}:");
        Accoda(codice == 1 ? "\\par Technical rules for buildings 14/01/2008\\par "
                           : "\\par Technical rules for buildings 17/01/2018\\par ");
    }
    ListeCoefficienti();
    TabellaSicurezzaRichiesta();
}

// Writes the same two lists in one of two layouts: real tables when FormatoColonne is set,
// otherwise lines aligned on tab stops. Both read the same rows, so a changed coefficient or
// symbol is edited once, but the headings are written separately for each layout.
void RelazioneVorn::ListeCoefficienti() {
    if (OpzFormato.FormatoColonne) {
        TABLE t(0);
        Accoda(Inglese ? "\\par {\\b Partial factors for actions or for the effects of actions}\\par"
                       : "\\par {\\ul Coefficienti parziali per le azioni o per l'effetto delle azioni:}\\par \\par ");
        // The value columns are wide enough for "A2 with earthquake" on two
        // lines without splitting a word.
        t.Colonne(5, "CCCCC", "LLCRR", nullptr);
        t.Larghezze({30, 30, 20, 25, 25});
        t.RigaTestata(*this, Inglese ? "Loads#Effect#Symbol#A2 no earthquake#A2 with earthquake"
                                     : "Carichi#Effetto#Simbologia#A2 Statico#A2 Sismico");
        for (const RigaCoefficiente& r : RigheA2) t.Riga(*this, (Inglese ? r.inglese : r.italiano) + Valori(r.voce, "#"));
        t.Chiudi(*this);
        // A fresh object, so that the four columns of the second list do not build on the five of
        // the first. The first table must already be closed, since its state is lost here.
        t = TABLE(0);
        // The English heading names the soil parameters, as the Italian one does.
        Accoda(Inglese ? "\\par {\\ul Partial coefficients for the soil parameters:}\\par "
                       : "\\par {\\ul Coefficienti parziali per i parametri geotecnici del terreno:}\\par \\par");
        t.Colonne(4, "CCCC", "LCRR", nullptr);
        t.Larghezze({60, 20, 25, 25});
        t.RigaTestata(*this, Inglese ? "Parameters#Symbol#M2 no earthquake#M2 with earthquake"
                                     : "Parametri#Simbologia#M2 Statico#M2 Sismico");
        for (const RigaCoefficiente& r : RigheM2) t.Riga(*this, (Inglese ? r.inglese : r.italiano) + Valori(r.voce, "#"));
        t.Chiudi(*this);
        return;
    }
    if (Inglese) {
        Accoda("\\par {\\b Partial factors for actions or for the effects of actions}");
        // Five letters and five positions, one for each column. The lines below start with
        // "\par\tab", so even the first cell stands on a stop: five tabs to a line.
        TabulazioniMiste("LLCRR", {1, 31, 70, 94, 109});
        Accoda("\\par\\tab {\\i Loads\\tab Effect\\tab Symbol\\tab A2 no earthquake\\tab A2 with earthquake}");
    } else {
        TabulazioniMiste("LLCRR", {1, 31, 70, 94, 109});
        Accoda("\\par {\\ul Coefficienti parziali per le azioni o per l'effetto delle azioni:}");
        Accoda("\\par\\tab {\\i Carichi\\tab Effetto\\tab Simbologia\\tab A2 Statico\\tab A2 Sismico}");
    }
    LegaAlSeguente();
    for (const RigaCoefficiente& r : RigheA2)
        Accoda("\\par\\tab " + Tabulata(Inglese ? r.inglese : r.italiano) + Valori(r.voce, "\\tab "));
    // The stops of the first list are closed before the second list opens its own, which differ in
    // number and position.
    ChiudiTabulazioni();
    // Three stops serve four columns, because these lines have no leading tab and their first cell
    // starts at the margin.
    Tabulazioni(1, {90, 110, 130});
    if (Inglese) {
        Accoda("\\par {\\ul Partial coefficients for the soil parameters:}");
        Accoda("\\par {\\i Parameters\\tab Symbol\\tab M2 no earthquake\\tab M2 with earthquake}");
    } else {
        Accoda("\\par {\\ul Coefficienti parziali per i parametri geotecnici del terreno:}");
        Accoda("\\par {\\i Parametri\\tab Simbologia\\tab M2 Statico\\tab M2 Sismico}");
    }
    LegaAlSeguente();
    for (const RigaCoefficiente& r : RigheM2)
        Accoda("\\par " + Tabulata(Inglese ? r.inglese : r.italiano) + Valori(r.voce, "\\tab "));
    ChiudiTabulazioni();
}

// Used for the newer codes only; code 0 has its own table with a single row. The two rows differ
// in the entry they read, natural slope or excavation front, and share the symbol.
void RelazioneVorn::TabellaSicurezzaRichiesta() {
    Accoda("\\par");
    Accoda(Inglese ? "\\par {\\ul Required safety factor}\\par \\par "
                   : "\\par {\\ul Coefficiente di sicurezza richiesto}\\par \\par ");
    TABLE t(0);
    t.Colonne(4, "CCCC", "LCRR", nullptr);
    t.Larghezze({60, 20, 15, 15});
    t.RigaTestata(*this, T("Tipo calcolo#Simbolo#Statico#Sismico", "Calculation type#Symbol#Static#Seismic"));
    // The explicit std::string makes the sum a string concatenation whatever type T returns. Name
    // and symbol are two cells, and Valori adds the static and seismic ones to make four.
    t.Riga(*this, T("Pendio naturale", "Natural slope") + std::string("#{\\f1 g}{\\sub R}") +
                      Valori(CP_SICUREZZA_PENDIO_NATURALE, "#"));
    t.Riga(*this, T("Fronte di scavo", "Excavation front") + std::string("#{\\f1 g}{\\sub R}") +
                      Valori(CP_SICUREZZA_FRONTE_SCAVO, "#"));
    t.Chiudi(*this);
}
