// The seismic-zone chapter of the report: under the older design code the
// coefficients as entered; under the limit-state codes the site, the type of
// work and the parameters of SLV and SLD with the seismic
// coefficients that follow from them, in either language.
#include <string>
#include <vector>

#include "Dati.h"
#include "Relazionevorn.h"
#include "U_coefficienti.h"
#include "U_costanti.h"
#include "U_gelvoa.h"
#include "Ze_utility.h"

namespace {

// Index 2 gives "C". An index outside 0 to 4 gives "--", so the row still has text in its category
// cell and the array is not read past its ends.
std::string CategoriaSottosuolo(int c) {
    static const char* const lettere[] = {"A", "B", "C", "D", "E"};
    return c >= 0 && c <= 4 ? lettere[c] : "--";
}

// Index 0 gives "T1" and 3 gives "T4", with the same "--" for an index out of range.
std::string CategoriaTopografica(int c) {
    static const char* const testi[] = {"T1", "T2", "T3", "T4"};
    return c >= 0 && c <= 3 ? testi[c] : "--";
}

std::string N(double v, int n) { return NumeroRtf(v, n); }

// The seismic action of the project: under the older code the coefficient
// entered (ag plays no part there), otherwise ag at SLV.
bool AzioneSismica() { return SismaProgetto(); }

// The older code's three lines: the coefficient entered, the vertical one
// and their ratio.
void CoefficientiDM96(RelazioneVorn& r, const char* orizzontale, const char* verticale, const char* rapporto) {
    // Only the horizontal coefficient and the ratio are stored, and the vertical one is their
    // product: 7 with a ratio of 0.5 prints 7, 3.5 and 0.5. The labels bring their own \par and
    // \tab, so the caller must have set the tab stops first.
    const double kh = OpzioniAnalisi.IntensitaSismicaDM96, kvkh = CoefficientiSismici.RapportoVerticaleOrizzontale;
    r.Accoda(orizzontale + N(kh, 2));
    r.Accoda(verticale + N(kh * kvkh, 2));
    r.Accoda(rapporto + N(kvkh, 2));
}

}  // namespace

// Writes in document order: title, site and work, the SLV and SLD table, then one small table of
// coefficients for each case analysed. Code 0 leaves early with its three lines. Every exit after
// the first Tabulazioni passes through ChiudiTabulazioni, and a new return must do the same.
void RelazioneVorn::ZonaSismica() {
    // Tested before anything is written, so a project without seismic action gets neither the
    // title nor tab stops left open.
    if (!AzioneSismica()) return;
    const RecordCoefficientiSismici& c = CoefficientiSismici;
    // 0 is the older code, which returns early. Further down, 2 picks the 2018 wording and any
    // other value the 2008 wording.
    const int codice = ContatoriLavoro.Normativa;
    const double kvkh = c.RapportoVerticaleOrizzontale;
    Tabulazioni(0, {100});
    if (Inglese) {
        Titolo("Earthquake", 1, true);
        if (codice == 0) {
            CoefficientiDM96(*this, "\\par Horizontal earthquake intensity coefficient (percent)\\tab ",
                             "\\par Vertical earthquake intensity coefficient (percent)\\tab ",
                             "\\par Vertical/horizontal earthquake intensity coefficient \\tab ");
            // Must come before the tab stops are closed, because it writes a label and a value
            // separated by a \tab. The Italian branch has no such line.
            FattoreRichiesto();
            ChiudiTabulazioni();
            return;
        }
    } else {
        Titolo("Dati zona sismica", 1, true);
        if (codice == 0) {
            CoefficientiDM96(*this, "\\par Coefficiente sismico orizzontale (percento)\\tab ",
                             "\\par Coefficiente sismico verticale (percento)\\tab ",
                             "\\par Rapporto intensità sismica verticale/orizzontale \\tab ");
            ChiudiTabulazioni();
            return;
        }
    }
    // Both languages give the site, the work and every parameter.
    if (Gelvoa.Latitudine > 1.0 && Gelvoa.Longitudine > 1.0) {
        // The condition covers the type of work as well as the site: with either coordinate at 1.0
        // or less both sections are skipped, and the chapter goes on with the parameter table.
        Titolo(T("Identificazione del sito", "Site identification"), 2, true);
        Accoda(T("\\par Latitudine\\tab ", "\\par Latitude\\tab ") + N(Gelvoa.Latitudine, 6));
        Accoda(T("\\par Longitudine\\tab ", "\\par Longitude\\tab ") + N(Gelvoa.Longitudine, 6));
        Accoda(T("\\par Comune\\tab ", "\\par Municipality\\tab "));
        // The sizeof gives the size of the whole field only while Comune, Provincia and Regione
        // are arrays. Were they turned into pointers, it would give the size of a pointer and the
        // wrong length would be passed.
        AccodaTesto(TestoDaCampo(Gelvoa.Comune, sizeof Gelvoa.Comune));
        Accoda(T("\\par Provincia\\tab ", "\\par Province\\tab "));
        AccodaTesto(TestoDaCampo(Gelvoa.Provincia, sizeof Gelvoa.Provincia));
        Accoda(T("\\par Regione\\tab ", "\\par Region\\tab "));
        AccodaTesto(TestoDaCampo(Gelvoa.Regione, sizeof Gelvoa.Regione));
        Accoda("\\par ");
        std::string punti = T("\\par Punti di interpolazione del reticolo\\tab ", "\\par Grid interpolation points\\tab ");
        for (int i = 0; i < 4; ++i) {
            // -1 marks an empty slot, which is skipped. Four points 10, 11, 12 and 13 give "10 -
            // 11 - 12 - 13 ".
            if (Gelvoa.PuntiReticolo[i] == -1) continue;
            punti += std::to_string(Gelvoa.PuntiReticolo[i]) + " ";
            if (i < 3) punti += "- ";
        }
        Accoda(punti + "\\par ");
        Titolo(T("Tipo di opera", "Type of work"), 2, true);
        // In these three tables the first index is the language (0 Italian, 1 English) and the
        // second the stored value, so the order of the texts must follow the numbering of
        // TipoCostruzione and ClasseUso.
        static const char* const tipi2018[2][3] = {
            {"Costruzioni temporanee e provvisorie", "Costruzioni con livelli di prestazioni ordinari",
             "Costruzioni con livelli di prestazioni elevati"},
            {"Temporary and provisional constructions", "Constructions with ordinary performance levels",
             "Constructions with high performance levels"}};
        static const char* const tipi2008[2][3] = {
            {"Opera provvisoria", "Opera ordinaria", "Opera di importanza strategica"},
            {"Provisional work", "Ordinary work", "Work of strategic importance"}};
        static const char* const classi[2][4] = {
            {"I - Presenza occasionale di persone", "II - Normali affollamenti e industrie non pericolose",
             "III - Affollamenti significativi e industrie non pericolose",
             "IV - Opere strategiche ed industrie molto pericolose"},
            {"I - Occasional presence of people", "II - Normal crowding and non-dangerous industries",
             "III - Significant crowding and non-dangerous industries",
             "IV - Strategic works and very dangerous industries"}};
        const int lingua = Inglese ? 1 : 0;
        const int tipo = Gelvoa.TipoCostruzione, classe = Gelvoa.ClasseUso;
        // The long descriptions wrap under themselves, not under their label:
        // a hanging indent at the value's tab stop (100 mm).
        Accoda(T("{\\ql\\li5670\\fi-5670 Tipo di costruzione \\tab ", "{\\ql\\li5670\\fi-5670 Type of construction \\tab "));
        // A type out of range leaves the value blank after its label. The paragraph is closed by
        // the next call either way, so the RTF group stays balanced.
        if (tipo >= 0 && tipo <= 2) Accoda(codice == 2 ? tipi2018[lingua][tipo] : tipi2008[lingua][tipo]);
        Accoda("\\par}");
        Accoda(T("Vita nominale\\tab ", "Nominal life\\tab ") + std::to_string(Gelvoa.VitaNominale) +
               T(" anni", " years"));
        // RTF indents are in twips, 1440 to the inch: 5670 / 1440 * 25.4 is about 100 mm, the same
        // as the tab stop, and the two must change together. The \par has to stand inside the
        // braces, since the indent applies to the paragraph that ends while the group is open.
        Accoda(T("\\par {\\ql\\li5670\\fi-5670 Classe d'uso \\tab ", "\\par {\\ql\\li5670\\fi-5670 Class of use \\tab "));
        if (classe >= 0 && classe <= 3) Accoda(classi[lingua][classe]);
        Accoda("\\par}");
        Accoda(T("Vita di riferimento\\tab ", "Reference life\\tab ") + std::to_string(Gelvoa.VitaRiferimento) +
               T(" anni", " years"));
    }
    Accoda("\\par\\par ");

    // The parameters of SLV and SLD.
    TABLE t(0);
    // The count, both strings of letters, the widths and the cells of every row must agree on six
    // columns. Cells are separated by "#", so the heading splits into a blank, the symbol, the
    // unit, a blank, SLV and SLD.
    t.Colonne(6, "CCCCCC", "LCCCRR", nullptr);
    t.Larghezze({80, 15, 15, 15, 15, 15});
    t.RigaTestata(*this, T(" #Simbolo#U.M.# #SLV#SLD", " #Symbol#U.M.# #SLV#SLD"));
    // The caller passes the first four cells, which means exactly three "#" in the text, and the
    // two values are added here as the fifth and sixth. One "#" more or less would shift the
    // numbers into the wrong columns.
    auto riga = [&](const std::string& celle, double slv, double sld, int n) {
        t.Riga(*this, celle + "#" + N(slv, n) + "#" + N(sld, n));
    };
    riga(T("Accelerazione al suolo#a{\\sub g}#[m/s{\\super 2}]# ", "Peak ground acceleration#a{\\sub g}#[m/s{\\super 2}]# "),
         c.AgSLV, c.AgSLD, 3);
    // ag/g is a fraction of g, not a percentage.
    riga(T("Accelerazione al suolo#a{\\sub g}/g#[-]# ", "Peak ground acceleration#a{\\sub g}/g#[-]# "),
         c.AgSLV / GRAVITA, c.AgSLD / GRAVITA, 3);
    riga(T("Massimo fattore amplificazione spettro orizzontale#F0# # ",
           "Maximum amplification factor of the horizontal spectrum#F0# # "),
         c.F0SLV, c.F0SLD, 3);
    riga(T("Periodo inizio tratto spettro a velocità costante#Tc*# # ",
           "Period at the start of the constant-velocity branch of the spectrum#Tc*# # "),
         c.TcSLV, c.TcSLD, 3);
    // The text ends right after its third "#", so the category letter appended to it becomes the
    // fourth cell, which the other rows leave blank.
    riga(T("Tipo di sottosuolo - Coefficiente stratigrafico#Ss# #", "Subsoil type - Stratigraphic amplification factor#Ss# #") +
             CategoriaSottosuolo(c.CategoriaSottosuolo),
         c.AmplificazioneStratigraficaSLV, c.AmplificazioneStratigraficaSLD, 3);
    // There is a single topographic factor, not one for each limit state, so the same number fills
    // both columns.
    riga(T("Categoria topografica - Coefficiente amplificazione topografica#St# #",
           "Topographic category - Topographic amplification factor#St# #") +
             CategoriaTopografica(c.CategoriaTopografica),
         c.AmplificazioneTopografica, c.AmplificazioneTopografica, 3);
    // This row and the next depend on separate options, so both, one or neither may appear. They
    // share the same symbol, and only the description tells them apart.
    if (OpzioniCalcolo.CasoPC)
        riga(T("Coefficiente riduzione pendio naturale#{\\f1 b}{\\sub s}# # ",
               "Reduction coefficient for the natural slope#{\\f1 b}{\\sub s}# # "),
             c.BetaPendioSLV, c.BetaPendioSLD, 3);
    if (OpzioniCalcolo.CasoA2M2)
        riga(T("Coefficiente riduzione fronti di scavo#{\\f1 b}{\\sub s}# # ",
               "Reduction coefficient for excavation fronts#{\\f1 b}{\\sub s}# # "),
             c.BetaScavoSLV, c.BetaScavoSLD, 3);
    riga(T("Rapporto intensità sismica verticale/orizzontale# # # ", "Vertical/horizontal earthquake intensity ratio# # # "),
         kvkh, kvkh, 2);
    t.Chiudi(*this);

    // The number of the case is also the last argument of CoefficienteSismicoOrizzontale: 0 is the
    // natural slope and 1 the excavation front. Title, option and coefficient must keep this same
    // numbering.
    for (int caso : {0, 1}) {
        if (!(caso == 0 ? OpzioniCalcolo.CasoPC : OpzioniCalcolo.CasoA2M2)) continue;
        Accoda(caso == 0 ? T("\\par Pendio naturale", "\\par Natural slope") : T("\\par Fronti di scavo", "\\par Excavation fronts"));
        LegaAlSeguente();
        Accoda("\\par ");
        // The values come from the shared function, and the formula printed in the row only
        // explains them. If the calculation changes, that text has to be changed by hand.
        const double slv = CoefficienteSismicoOrizzontale(c, STATO_LIMITE_SLV, caso);
        const double sld = CoefficienteSismicoOrizzontale(c, STATO_LIMITE_SLD, caso);
        TABLE k(0);
        k.Colonne(4, "CCCC", "LCRR", nullptr);
        k.Larghezze({80, 35, 15, 15});
        k.RigaTestata(*this, T(" #Simbolo#SLV#SLD", " #Symbol#SLV#SLD"));
        k.Riga(*this, T("Coefficiente di intensità sismica orizzontale (percento)", "Horizontal earthquake intensity coefficient (percent)") +
                          std::string("#k{\\sub h}=(a{\\sub g}/g*{\\f1 b}{\\sub s}*St*S)#") + N(slv, 2) + "#" + N(sld, 2));
        // The symbol cell shows the ratio in use and the values apply it: with a ratio of 0.5 and
        // kh of 6 it reads "kv=0.50 * kh" and the SLV cell holds 3.00.
        k.Riga(*this, T("Coefficiente di intensità sismica verticale (percento)", "Vertical earthquake intensity coefficient (percent)") +
                          std::string("# k{\\sub v}=") + N(kvkh, 2) + " * k{\\sub h}#" + N(slv * kvkh, 2) + "#" + N(sld * kvkh, 2));
        k.Chiudi(*this);
    }
    if (Inglese) {
        // The tables above reset the tab stops: the closing lines set their own.
        Tabulazioni(0, {100});
        FattoreRichiesto();
        // Closes the stops set just above for the closing lines. The call after this block pairs
        // with the Tabulazioni at the start of the chapter, so English makes two calls and Italian
        // one.
        ChiudiTabulazioni();
    }
    ChiudiTabulazioni();
}

// The English chapter's closing line: the factor of safety a surface must
// reach, of the seismic set when there is a horizontal seismic action and
// of the static one otherwise; under the limit-state codes the factor of the
// case analysed (natural slope, excavation front, or both, each named).
void RelazioneVorn::FattoreRichiesto() {
    // Only whether this is zero counts here, to choose between the seismic and the static set of
    // factors. Its size is not printed.
    const double kh = CoefficienteSismicoOrizzontale(CoefficientiSismici, STATO_LIMITE_SLV, 0);
    const RecordCoefficientiParziali& p = kh != 0 ? CoefficientiParzialiSismici : CoefficientiParzialiStatici;
    Accoda("\\par ");
    if (ContatoriLavoro.Normativa == 0) {
        Accoda("\\par Required factor of safety\\tab " + N(p[CP_SICUREZZA_DM88], 2));
        return;
    }
    const bool pendio = OpzioniCalcolo.CasoPC != 0, scavo = OpzioniCalcolo.CasoA2M2 != 0;
    // With both cases analysed each factor needs its own named line, since the two are read from
    // different entries of the set.
    if (pendio && scavo) {
        Accoda("\\par Required factor of safety (natural slope)\\tab " + N(p[CP_SICUREZZA_PENDIO_NATURALE], 2));
        Accoda("\\par Required factor of safety (excavation front)\\tab " + N(p[CP_SICUREZZA_FRONTE_SCAVO], 2));
    } else {
        // Reached with one case or with none. Only the excavation option selects the excavation
        // factor, so with neither option set the natural slope's factor is printed.
        Accoda("\\par Required factor of safety\\tab " +
               N(p[scavo ? CP_SICUREZZA_FRONTE_SCAVO : CP_SICUREZZA_PENDIO_NATURALE], 2));
    }
}
