// The method-description chapter of the report: the slice technique and its
// symbols, one section per method whose results the report prints, and the
// rock strength criterion when a stratum is rock. Fixed texts, no project
// value. Greek letters are Latin keys in the Symbol font ("{\f1 a}" alpha);
// a formula paragraph starts after the text before it has ended (its
// alignment word would otherwise apply to that text); a fraction is three centred lines: numerator, the left-hand side with a
// bar of en dashes, denominator.
//
// Sources of the formulas:
//   Fellenius W. (1936), Calculation of the stability of earth dams.
//   Bishop A.W. (1955), The use of the slip circle in the stability
//     analysis of slopes, Geotechnique 5(1).
//   Janbu N. (1973), Slope stability computations, in Embankment-dam
//     engineering (Casagrande volume), Wiley.
//   Bell J.M. (1968), General slope stability analysis, J. Soil Mech. Found.
//     Div. ASCE 94(SM6).
//   Morgenstern N.R., Price V.E. (1965), The analysis of the stability of
//     general slip surfaces, Geotechnique 15(1).
//   Spencer E. (1967), A method of analysis of the stability of embankments
//     assuming parallel inter-slice forces, Geotechnique 17(1).
//   Sarma S.K. (1973), Stability analysis of embankments and slopes,
//     Geotechnique 23(3).
//   Maksimovic M. (1979), Limit equilibrium for non-linear failure envelope
//     and arbitrary slip surface, Proc. 3rd Int. Conf. Num. Meth. Geomech.
//   Hoek E., Carranza-Torres C., Corkum B. (2002), Hoek-Brown failure
//     criterion - 2002 edition, Proc. NARMS-TAC.
//   Barton N., Choubey V. (1977), The shear strength of rock joints in
//     theory and practice, Rock Mechanics 10.
#include <algorithm>
#include <cctype>
#include <string>

#include "Dati.h"
#include "Relazionevorn.h"
#include "U_frel.h"
#include "U_pendio.h"

namespace {

// The number of characters a reader sees in a formula line: markup words,
// braces and the Symbol-font switches are not counted.
size_t Visibili(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '{' || s[i] == '}') continue;
        if (s[i] == '\\') {
            ++i;
            while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
            if (i < s.size() && s[i] != ' ') --i;
            continue;
        }
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;  // one per UTF-8 character
    }
    return n;
}

// "lhs = " over a bar as wide as the wider term, numerator and denominator
// above and below it: three lines of a formula's group.
std::string Frazione(const std::string& sinistra, const std::string& numeratore, const std::string& denominatore) {
    const size_t larghezza = std::max(Visibili(numeratore), Visibili(denominatore));
    std::string barra;
    for (size_t i = 0; i < larghezza; ++i) barra += "–";
    const std::string rientro(Visibili(sinistra) + 3, ' ');
    return rientro + numeratore + "\\par " + sinistra + " = " + barra + "\\par " + rientro + denominatore;
}

// A style's format without its paragraph alignment word, for a run inside
// a paragraph.
std::string SenzaAllineamento(std::string formato) {
    for (const char* parola : {"\\qj", "\\ql", "\\qc", "\\qr"}) {
        const size_t k = formato.find(parola);
        if (k != std::string::npos) formato.erase(k, 3);
    }
    return formato;
}

}  // namespace

void RelazioneVorn::DescrizioneMetodo() {
    if (!Relazione.ModRichiamiTeorici) return;
    Titolo(Inglese ? "Description of the calculation method" : "Descrizione metodo di calcolo", 0, true);
    if (Inglese) {
        Accoda("The verification of a slope must give a safety coefficient not less than {\\f1 g}{\\sub R}. "
               "The soil mass above the failure surface is divided into slices. "
               "The program examines a number of surfaces that depends on the analysis settings, and the "
               "iteration gives the safety coefficient of every analysed surface. "
               "The following symbols are used:");
    } else {
        Accoda("La verifica di stabilità di un pendio deve fornire un coefficiente di sicurezza non inferiore a "
               "{\\f1 g}{\\sub R}. La massa di terreno al di sopra della superficie di rottura è suddivisa in strisce. "
               "Il programma esamina un numero di superfici che dipende dalle impostazioni dell'analisi, riportate "
               "nel capitolo dedicato, e il procedimento iterativo fornisce il coefficiente di sicurezza di ogni "
               "superficie analizzata. Si adotta la simbologia seguente:");
    }
    struct Simbolo {
        const char* simbolo;
        const char* inglese;
        const char* italiano;
    };
    static const Simbolo simboli[] = {
        {"{\\i l}", " slice base length  ", "lunghezza della base della striscia "},
        {"{\\f1 a}", "slice base angle compared to the horizontal ",
         "angolo della base della striscia rispetto all'orizzontale "},
        {"{\\i b}", " slice width  b=l x cos({\\f1 a}) ", "larghezza della striscia  b=l x cos({\\f1 a}) "},
        {"{\\f1 f}", "friction angle along the slice base ", "angolo di attrito lungo la base della striscia "},
        {"{\\i c}", " cohesion along the slice base ", "coesione lungo la base della striscia "},
        {"{\\f1 g}", "soil volume weight ", "peso di volume del terreno "},
        {"{\\i u}", " pore pressure ", " pressione neutra "},
        {"{\\b W}", " slice weight  ", " peso della striscia "},
        {"{\\b N}", " normal force at the slice base ", " sforzo normale alla base della striscia "},
        {"{\\b T}", " shear force at the slice base ", " sforzo di taglio alla base della striscia "},
        {"{\\b E{\\sub s}}, {\\b E{\\sub d}}", " normal forces acting to the left (s) and to the right (d) between slices ",
         " forze normali di interstriscia a sinistra e a destra "},
        {"{\\b X{\\sub s}}, {\\b X{\\sub d}}", " tangential forces acting between slices  ",
         " forze tangenziali di interstriscia a sinistra e a destra "},
        {"{\\b E{\\sub a}}, {\\b E{\\sub b}}", " normal forces between slices at the slope base and summit ",
         " forze normali di interstriscia alla base ed alla sommità del pendio "},
        {"{\\b {\\f1 D}X}", " variation of tangential force on the slice {\\b {\\f1 D}X =X{\\sub d}-X{\\sub s}}",
         " variazione delle forze tangenziali sulla striscia {\\b {\\f1 D}X =X{\\sub d}-X{\\sub s}}"},
        {"{\\b {\\f1 D}E}", " variation of normal force on the slice {\\b {\\f1 D}E =E{\\sub d}-E{\\sub s}}",
         " variazione delle forze normali sulla striscia {\\b {\\f1 D}E =E{\\sub d}-E{\\sub s}}"},
    };
    // The tab's own delimiting blank where the text has none, so that the
    // word after it is not read as part of the control word.
    for (const Simbolo& s : simboli) {
        const char* testo = Inglese ? s.inglese : s.italiano;
        Accoda(std::string("\\par ") + s.simbolo + (testo[0] == ' ' ? "\\tab" : "\\tab ") + testo);
    }
    Accoda("\\par\\par ");

    // GLE (index 9) has no section of its own.
    for (int m = 0; m < 9; ++m) {
        if (!MetodiStampa[m]) continue;
        switch (m) {
            case 0: MetodoFellenius(); break;
            case 1: MetodoBishop(); break;
            case 2: MetodoJanbu(); break;
            case 3: MetodoJanbuCompleto(); break;
            case 4: MetodoBell(); break;
            case 5: MetodoMorgensternPrice(); break;
            case 6: MetodoSpencer(); break;
            case 7: MetodoSarma(); break;
            default: MetodoMaksimovic(); break;
        }
    }

    if (Pendio.StratiRoccia(0)) {
        if (OpzioniAnalisi.CriterioRocce == 0 || OpzioniAnalisi.CriterioRocce == 1) CriterioHoekBrown();
        else if (OpzioniAnalisi.CriterioRocce == 2) CriterioBarton();
    }
}

// ---------------------------------------------------------------------------
// Methods.

// Opens a formula's group, kept together; after running text, a paragraph
// break first, so that the text before keeps its own alignment. Each line
// of a formula is a paragraph of the group ("\par"), not a line break in
// one paragraph: LibreOffice lays out the pages of a long document while it
// reads it, and on a page that holds long lines broken within a paragraph
// it no longer keeps a paragraph with the next one (a heading with its
// text).
void RelazioneVorn::ApriFormula(bool dopoTesto) {
    if (dopoTesto) Accoda("\\par ");
    ApriParagrafo(2);
    Accoda(" ");
}

void RelazioneVorn::MetodoFellenius() {
    Titolo(Inglese ? "Fellenius Method" : "Metodo di Fellenius (metodo svedese)", 1, true);
    Accoda(Inglese ? "The safety coefficient by Fellenius (1936) is the ratio of the resisting moment to the driving "
                     "moment about the centre of a trial circle:"
                   : "Il coefficiente di sicurezza secondo Fellenius (1936) è il rapporto tra il momento resistente e "
                     "il momento ribaltante rispetto al centro di un cerchio di prova:");
    ApriFormula(true);
    Accoda(Frazione("F", "{\\f1 S}{\\sub i} [ c{\\sub i} b{\\sub i} / cos{\\f1 a}{\\sub i} + (W{\\sub i} cos{\\f1 a}{\\sub i} - "
                         "u{\\sub i} l{\\sub i}) tg{\\f1 f}{\\sub i} ]",
                    "{\\f1 S}{\\sub i} W{\\sub i} sin{\\f1 a}{\\sub i}"));
    ChiudiParagrafo();
    Accoda(Inglese ? "\\par where n is the number of slices, b{\\sub i}, {\\f1 a}{\\sub i}, W{\\sub i}, c{\\sub i}, "
                     "{\\f1 f}{\\sub i} and u{\\sub i} the width, base angle, weight, cohesion, friction angle and pore "
                     "pressure of slice i, and l{\\sub i} = b{\\sub i} / cos{\\f1 a}{\\sub i}. F is computed for the "
                     "pre-set number of centres; the minimum is the safety coefficient of the slope.\\par "
                   : "\\par dove n è il numero delle strisce, b{\\sub i}, {\\f1 a}{\\sub i}, W{\\sub i}, c{\\sub i}, "
                     "{\\f1 f}{\\sub i} e u{\\sub i} la larghezza, l'angolo della base, il peso, la coesione, l'angolo "
                     "di attrito e la pressione neutra della striscia i, e l{\\sub i} = b{\\sub i} / "
                     "cos{\\f1 a}{\\sub i}. F è calcolato per il numero prefissato di centri; il minimo è il "
                     "coefficiente di sicurezza del pendio.\\par ");
}

// Bishop (1955), simplified: the vertical equilibrium of each slice with the
// interslice shear neglected gives the numerator in terms of the slice
// weight, (W - u b) tg(phi); that is the source's form and the one written.
void RelazioneVorn::MetodoBishop() {
    Titolo(Inglese ? "Bishop Method" : "Metodo di Bishop", 1, true);
    Accoda(Inglese ? "The simplified Bishop method (1955) satisfies the moment equilibrium about the centre and the "
                     "vertical equilibrium of each slice, neglecting the tangential forces between slices:"
                   : "Il metodo semplificato di Bishop (1955) soddisfa l'equilibrio dei momenti rispetto al centro e "
                     "l'equilibrio verticale di ogni striscia, trascurando le forze tangenziali di interstriscia:");
    ApriFormula(true);
    Accoda(Frazione("F", "{\\f1 S}{\\sub i} [ (c{\\sub i} b{\\sub i} + (W{\\sub i} - u{\\sub i} b{\\sub i}) tg{\\f1 f}{\\sub i}) / m{\\sub i} ]",
                    "{\\f1 S}{\\sub i} W{\\sub i} sin{\\f1 a}{\\sub i}"));
    Accoda("\\par\\par m{\\sub i} = (1 + tg{\\f1 f}{\\sub i} tg{\\f1 a}{\\sub i} / F) cos{\\f1 a}{\\sub i}");
    ChiudiParagrafo();
    Accoda(Inglese ? "\\par Since m depends on F, F is found by successive approximation from an initial value, "
                     "until the computed value equals the assumed one.\\par "
                   : "\\par Poiché m dipende da F, F si ricava per approssimazioni successive a partire da un valore "
                     "iniziale, finché il valore calcolato coincide con quello assunto.\\par ");
}

// Janbu (1973), simplified: force equilibrium of the slices; the source's
// numerator is written in terms of the slice weight (W - u b) tg(phi) over
// cos(alpha) m, which is what is printed.
void RelazioneVorn::MetodoJanbu() {
    Titolo(Inglese ? "Janbu Method (Simplified)" : "Metodo di Janbu (semplificato)", 1, true);
    Accoda(Inglese ? "The simplified Janbu method (1973) satisfies the horizontal force equilibrium of the whole "
                     "mass and the vertical equilibrium of each slice; the tangential forces between slices are "
                     "neglected:"
                   : "Il metodo semplificato di Janbu (1973) soddisfa l'equilibrio delle forze orizzontali "
                     "dell'intera massa e l'equilibrio verticale di ogni striscia; le forze tangenziali di "
                     "interstriscia sono trascurate:");
    ApriFormula(true);
    Accoda(Frazione("F", "{\\f1 S}{\\sub i} [ (c{\\sub i} b{\\sub i} + (W{\\sub i} - u{\\sub i} b{\\sub i}) tg{\\f1 f}{\\sub i}) / (cos{\\f1 a}{\\sub i} m{\\sub i}) ]",
                    "{\\f1 S}{\\sub i} W{\\sub i} tg{\\f1 a}{\\sub i}"));
    Accoda("\\par\\par N{\\sub i} = [W{\\sub i} - (c{\\sub i} l{\\sub i} - u{\\sub i} l{\\sub i} tg{\\f1 f}{\\sub i}) "
           "sin{\\f1 a}{\\sub i} / F] / m{\\sub i}");
    Accoda("\\par m{\\sub i} = cos{\\f1 a}{\\sub i} + sin{\\f1 a}{\\sub i} tg{\\f1 f}{\\sub i} / F");
    ChiudiParagrafo();
    Accoda(Inglese ? "\\par F is found by iteration as in the Bishop method.\\par "
                   : "\\par F si ricava per iterazione come nel metodo di Bishop.\\par ");
    // The factor printed is the corrected one; the slices' forces stay
    // those of F, at which they are in equilibrium.
    Accoda(Inglese ? "\\par The factor of safety is F{\\sub S} = f{\\sub 0} F, with Janbu's correction factor "
                     "f{\\sub 0} = 1 + b{\\sub 1} (d/L - 1.4 (d/L){\\super 2}), which makes up for the tangential "
                     "forces between slices; d is the greatest depth of the surface below its chord L, b{\\sub 1} = "
                     "0.69 with cohesion alone, 0.31 with friction alone, 0.50 with both. The forces on the slices are "
                     "those of the uncorrected factor F (F{\\sub 0} in the results), at which the slices are in "
                     "equilibrium.\\par "
                   : "\\par Il coefficiente di sicurezza è F{\\sub S} = f{\\sub 0} F, con il fattore correttivo "
                     "di Janbu f{\\sub 0} = 1 + b{\\sub 1} (d/L - 1.4 (d/L){\\super 2}), che tiene conto delle "
                     "forze tangenziali di interstriscia; d è la massima profondità della superficie sotto "
                     "la sua corda L, b{\\sub 1} = 0.69 con la sola coesione, 0.31 con il solo attrito, 0.50 con "
                     "entrambi. Le forze sulle strisce sono quelle del coefficiente non corretto F (F{\\sub 0} nei "
                     "risultati), al quale le strisce sono in equilibrio.\\par ");
}

// Janbu (1973), complete: the pore force on the slice base is u b (u l cos
// alpha), as in the source; the denominator adds the end forces to the sum
// of the driving terms.
void RelazioneVorn::MetodoJanbuCompleto() {
    Titolo(Inglese ? "Janbu method (generalized)" : "Metodo di Janbu (completo)", 1, true);
    Accoda(Inglese ? "The complete Janbu method (1973) takes the tangential forces between slices into account. "
                     "E{\\sub a} and E{\\sub b} are possible horizontal forces at the ends of the surface and "
                     "{\\f1 D}X{\\sub i} the variation of the shear force between slices:"
                   : "Il metodo completo di Janbu (1973) tiene conto delle forze tangenziali di interstriscia. "
                     "E{\\sub a} ed E{\\sub b} sono le eventuali forze orizzontali agli estremi della superficie e "
                     "{\\f1 D}X{\\sub i} la variazione delle forze di taglio di interstriscia:");
    ApriFormula(true);
    Accoda(Frazione("F", "{\\f1 S}{\\sub i} ([c{\\sub i} b{\\sub i} + (W{\\sub i} - {\\f1 D}X{\\sub i} - u{\\sub i} b{\\sub i}) tg{\\f1 f}{\\sub i}] / "
                         "[1 + tan{\\f1 a}{\\sub i} tan{\\f1 f}{\\sub i} / F]) (1 + tan{\\super 2}{\\f1 a}{\\sub i})",
                    "(E{\\sub a} - E{\\sub b}) + {\\f1 S}{\\sub i} (W{\\sub i} - {\\f1 D}X{\\sub i})tan{\\f1 a}{\\sub i}"));
    ChiudiParagrafo();
    Accoda(Inglese ? "\\par The iteration goes on until two successive values of F coincide.\\par "
                   : "\\par L'iterazione prosegue finché due valori successivi di F coincidono.\\par ");
}

// Bell (1968): the normal stress on the base of slice i is the ordinary
// method's stress scaled by C1 plus the shape f (zero at both ends of the
// surface) scaled by C2; C3 scales the cohesion. For a trial F the balances
// of horizontal and vertical forces and of moments about the origin of the
// axes are linear in C1, C2, C3 (with l = b / cos(alpha)). Axes: x toward
// the sliding direction, y upward, moments anticlockwise; alpha is positive
// where the base goes down in the sliding direction; K_x W acts in the
// sliding direction and K_y W upward; X (along x) and Z (downward) are the
// external forces on the profile, at height y_x and abscissa x_y.
void RelazioneVorn::MetodoBell() {
    Titolo(Inglese ? "Bell Method" : "Metodo di Bell", 1, true);
    Accoda(Inglese ? "Bell (1968) assumes the normal stress along the surface given by two coefficients C{\\sub 1} "
                     "and C{\\sub 2}; a third variable C{\\sub 3} multiplies the cohesion and equals 1 at the "
                     "solution. The horizontal, vertical and rotational equilibrium give a 3 x 3 system:"
                   : "Bell (1968) assume la tensione normale lungo la superficie data da due coefficienti "
                     "C{\\sub 1} e C{\\sub 2}; una terza variabile C{\\sub 3} moltiplica la coesione e vale 1 alla "
                     "soluzione. L'equilibrio orizzontale, verticale e alla rotazione fornisce un sistema 3 x 3:");
    ApriFormula(true);
    Accoda("{\\f1 s}{\\sub i} = C{\\sub 1} (1 - K{\\sub y}) W{\\sub i} cos{\\f1 a}{\\sub i} / l{\\sub i} + C{\\sub 2} "
           "f(x{\\sub ci}, y{\\sub ci})");
    Accoda("\\par f(x{\\sub ci}, y{\\sub ci}) = sin 2{\\f1 p} (x{\\sub n} - x{\\sub ci}) / (x{\\sub n} - x{\\sub 0})");
    Accoda("\\par {\\f1 t}{\\sub i} = [C{\\sub 3} c{\\sub i} + ({\\f1 s}{\\sub i} - u{\\sub i}) tg{\\f1 f}{\\sub i}] / F");
    ChiudiParagrafo();
    ApriParagrafo(1);
    Accoda(" ");
    for (int r = 1; r <= 3; ++r) {
        const std::string k = std::to_string(r);
        Accoda(std::string(r > 1 ? "\\par " : "") + "M{\\sub " + k + "1} C{\\sub 1} + M{\\sub " + k + "2} C{\\sub 2} + M{\\sub " +
               k + "3} C{\\sub 3} = V{\\sub " + k + "}");
    }
    // The coefficients, f_i = f(x_ci, y_ci).
    const std::string S = "{\\f1 S}{\\sub i} ", ca = "cos{\\f1 a}{\\sub i}", sa = "sin{\\f1 a}{\\sub i}",
                      ta = "tg{\\f1 a}{\\sub i}", tf = "tg{\\f1 f}{\\sub i}", xc = "x{\\sub ci}", yc = "y{\\sub ci}",
                      Wy = "(1 - K{\\sub y}) ";
    Accoda("\\par\\par M{\\sub 11} = " + Wy + S + "W{\\sub i} " + ca + " (" + ca + " " + tf + " / F - " + sa + ")");
    Accoda("\\par M{\\sub 12} = " + S + "f{\\sub i} b{\\sub i} (" + tf + " / F - " + ta + ")");
    Accoda("\\par M{\\sub 13} = " + S + "c{\\sub i} b{\\sub i} / F");
    Accoda("\\par V{\\sub 1} = K{\\sub x} " + S + "W{\\sub i} + X + " + S + "u{\\sub i} b{\\sub i} " + tf + " / F");
    Accoda("\\par\\par M{\\sub 21} = " + Wy + S + "W{\\sub i} " + ca + " (" + ca + " + " + sa + " " + tf + " / F)");
    Accoda("\\par M{\\sub 22} = " + S + "f{\\sub i} b{\\sub i} (1 + " + ta + " " + tf + " / F)");
    Accoda("\\par M{\\sub 23} = " + S + "c{\\sub i} b{\\sub i} " + ta + " / F");
    Accoda("\\par V{\\sub 2} = " + Wy + S + "W{\\sub i} + Z + " + S + "u{\\sub i} b{\\sub i} " + ta + " " + tf + " / F");
    Accoda("\\par\\par M{\\sub 31} = " + Wy + S + "W{\\sub i} " + ca + " [" + xc + " " + ca + " - " + yc + " " + sa + " + (" +
           xc + " " + sa + " + " + yc + " " + ca + ") " + tf + " / F]");
    Accoda("\\par M{\\sub 32} = " + S + "f{\\sub i} b{\\sub i} [" + xc + " - " + yc + " " + ta + " + (" + xc + " " + ta +
           " + " + yc + ") " + tf + " / F]");
    Accoda("\\par M{\\sub 33} = " + S + "c{\\sub i} b{\\sub i} (" + xc + " " + ta + " + " + yc + ") / F");
    Accoda("\\par V{\\sub 3} = " + S + "W{\\sub i} [(1 - K{\\sub y}) x{\\sub cgi} + K{\\sub x} y{\\sub cgi}] + X y{\\sub x} + "
           "Z x{\\sub y} + " + S + "u{\\sub i} b{\\sub i} " + tf + " (" + xc + " " + ta + " + " + yc + ") / F");
    ChiudiParagrafo();
    Accoda(Inglese ? "\\par with x{\\sub ci}, y{\\sub ci} the midpoint of the base of slice i and x{\\sub cgi}, "
                     "y{\\sub cgi} its centre of gravity; x points in the sliding direction and y upwards, moments "
                     "are anticlockwise about the origin, {\\f1 a}{\\sub i} is positive where the base goes down in "
                     "the sliding direction; K{\\sub x} W{\\sub i} acts in the sliding direction and K{\\sub y} "
                     "W{\\sub i} upwards; X (along x) and Z (downwards) are the external forces on the profile, "
                     "applied at height y{\\sub x} and at abscissa x{\\sub y}. For two values of F, F{\\sub i} and "
                     "F{\\sub f}, the system gives C{\\sub 3i} and C{\\sub 3f}, and the next value is:"
                   : "\\par dove x{\\sub ci}, y{\\sub ci} è il punto medio della base della striscia i e x{\\sub cgi}, "
                     "y{\\sub cgi} il suo baricentro; l'asse x è rivolto nel verso dello scivolamento e l'asse y verso "
                     "l'alto, i momenti sono antiorari rispetto all'origine, {\\f1 a}{\\sub i} è positivo dove la "
                     "base scende nel verso dello scivolamento; K{\\sub x} W{\\sub i} agisce nel verso dello "
                     "scivolamento e K{\\sub y} W{\\sub i} verso l'alto; X (lungo x) e Z (verso il basso) sono le "
                     "forze esterne sul profilo, applicate alla quota y{\\sub x} e all'ascissa x{\\sub y}. Per due "
                     "valori di F, F{\\sub i} e F{\\sub f}, il sistema fornisce C{\\sub 3i} e C{\\sub 3f}, e il "
                     "valore successivo è:");
    ApriFormula(true);
    Accoda("F = F{\\sub f} + (1 - C{\\sub 3f}) / (C{\\sub 3f} - C{\\sub 3i}) (F{\\sub f} - F{\\sub i})");
    ChiudiParagrafo();
    Accoda(Inglese ? "\\par The search starts from two values of F that bracket the solution and interpolates until "
                     "F stops changing or C{\\sub 3} - 1 is negligible.\\par "
                   : "\\par La ricerca parte da due valori di F che racchiudono la soluzione e interpola finché F non "
                     "cambia più o C{\\sub 3} - 1 è trascurabile.\\par ");
}

void RelazioneVorn::MetodoMorgensternPrice() {
    Titolo(Inglese ? "Morgenstern and Price Method" : "Metodo di Morgenstern e Price", 1, true);
    Accoda(Inglese ? "Morgenstern and Price (1965) link the interslice forces by X = {\\f1 l} f(x) E, with f(x) a "
                     "shape function of absolute value at most 1 and {\\f1 l} a scalar found by the solution. The "
                     "equilibrium of a slice of width dx gives the system:"
                   : "Morgenstern e Price (1965) legano le forze di interstriscia con X = {\\f1 l} f(x) E, dove f(x) "
                     "è una funzione di forma di valore assoluto non superiore a 1 e {\\f1 l} uno scalare ricavato "
                     "dalla soluzione. L'equilibrio di una striscia di larghezza dx fornisce il sistema:");
    Accoda("\\par ");  // the text before keeps its own alignment
    ApriParagrafo(1);
    Accoda(" ");
    Accoda("dE/dx (K x + L) + K E = N x + P");
    Accoda("\\par X = (dE/dx) y - d(E y{\\sub t})/dx");
    Accoda("\\par E(x{\\sub 0}) = E{\\sub a}, E(x{\\sub n}) = E{\\sub b}");
    // The limits of the integral in the legend style, its character part
    // only: its alignment word would justify the whole formula.
    Accoda("\\par M = E (y - y{\\sub t}) = {\\f1 ò}{" + SenzaAllineamento(FormatoRtf(STILE_SIMBOLOGIA)) +
           "{\\sub x0}{\\super xn}} (X - E dy/dx) dx = 0");
    Accoda("\\par K = {\\f1 l} k (tg{\\f1 f} / F + A)");
    Accoda("\\par L = {\\f1 l} m (tg{\\f1 f} / F + A) + A tg{\\f1 f} / F - 1");
    Accoda("\\par N = p [A + tg{\\f1 f} / F - r{\\sub u} (1 + A{\\super 2}) tg{\\f1 f} / F]");
    Accoda("\\par P = q [A + tg{\\f1 f} / F - r{\\sub u} (1 + A{\\super 2}) tg{\\f1 f} / F] + c / F [1 + A{\\super 2}]");
    ChiudiParagrafo();
    // Morgenstern and Price (1965): within a slice the base is y = A x + B,
    // f(x) = k x + m and the weight per unit width dW/dx = p x + q.
    Accoda(Inglese ? "\\par Within each slice the base is the line y = A x + B, and f(x) = k x + m and the weight per "
                     "unit width dW/dx = p x + q are linear in x, k, m, p and q being assigned slice by slice; "
                     "r{\\sub u} = u b / W = u / ({\\f1 g} h). F and {\\f1 l} are corrected by Newton increments "
                     "until M{\\sub n} and E{\\sub n}, the values at the last slice, vanish:"
                   : "\\par In ogni striscia la base è la retta y = A x + B, e f(x) = k x + m e il peso per unità di "
                     "larghezza dW/dx = p x + q sono lineari in x, con k, m, p e q assegnati striscia per striscia; "
                     "r{\\sub u} = u b / W = u / ({\\f1 g} h). F e {\\f1 l} sono corretti con incrementi di Newton "
                     "finché M{\\sub n} ed E{\\sub n}, i valori all'ultima striscia, si annullano:");
    Accoda("\\par ");  // the text before keeps its own alignment
    IncrementiNewton("dF");
    Accoda(Inglese ? "\\par The iteration: 1) assign F and {\\f1 l}; 2) compute M{\\sub i} and E{\\sub i} slice by "
                     "slice; 3) compute {\\f1 d}{\\f1 l} and dF; 4) increase {\\f1 l} and F; 5) check the convergence; 6) "
                     "otherwise go back to step 2.\\par "
                   : "\\par Lo schema iterativo: 1) si assegnano F e {\\f1 l}; 2) si calcolano M{\\sub i} ed E{\\sub i} "
                     "striscia per striscia; 3) si calcolano {\\f1 d}{\\f1 l} e dF; 4) si incrementano {\\f1 l} e F; 5) si "
                     "verifica la convergenza; 6) altrimenti si torna al passo 2.\\par ");
}

void RelazioneVorn::MetodoSpencer() {
    Titolo(Inglese ? "Spencer Method" : "Metodo di Spencer", 1, true);
    Accoda(Inglese ? "Spencer (1967) works on the resultant Z of the interslice forces, assumed parallel (inclination "
                     "{\\f1 q} constant), and requires the equilibrium of translation and rotation:"
                   : "Spencer (1967) opera sulla risultante Z delle forze di interstriscia, supposte parallele "
                     "(inclinazione {\\f1 q} costante), e impone l'equilibrio alla traslazione e alla rotazione:");
    ApriFormula(true);
    Accoda("{\\f1 S}{\\sub i} {\\f1 D}Z{\\sub i} cos{\\f1 q} = 0; {\\f1 S}{\\sub i} {\\f1 D}Z{\\sub i} sin{\\f1 q} = 0; "
           "{\\f1 S}{\\sub i} R {\\f1 D}Z{\\sub i} cos({\\f1 a}{\\sub i} - {\\f1 q}) = 0\\par\\par ");
    Accoda(Frazione("{\\f1 D}Z{\\sub i}",
                    "W{\\sub i} sin{\\f1 a}{\\sub i} - c b{\\sub i} / (F cos{\\f1 a}{\\sub i}) - (W{\\sub i} cos{\\f1 a}{\\sub i} - "
                    "u{\\sub i} l{\\sub i}) tg{\\f1 f} / F",
                    "cos({\\f1 a}{\\sub i} - {\\f1 q}) [tg({\\f1 a}{\\sub i} - {\\f1 q}) tg{\\f1 f} / F + 1]"));
    // Parallel forces reduce the translation to one equation; on a circle
    // the arm R is common and the rotation loses it.
    Accoda("\\par\\par {\\f1 S}{\\sub i} {\\f1 D}Z{\\sub i} = 0; {\\f1 S}{\\sub i} {\\f1 D}Z{\\sub i} "
           "cos({\\f1 a}{\\sub i} - {\\f1 q}) = 0");
    Accoda("\\par\\par F = F{\\sub f} = F{\\sub m}");
    ChiudiParagrafo();
    Accoda(Inglese ? "\\par F{\\sub f} (force) and F{\\sub m} (moment) are found separately for assigned {\\f1 q}; the "
                     "solution is the {\\f1 q} at which they coincide. The final F is close to the value of the rotational "
                     "equilibrium with {\\f1 q} = 0, and {\\f1 q} lies between 0 and the greatest inclination of "
                     "the slope.\\par "
                   : "\\par F{\\sub f} (forze) e F{\\sub m} (momenti) si ricavano separatamente per {\\f1 q} assegnato; "
                     "la soluzione è il valore di {\\f1 q} per cui coincidono. Il valore finale di F è prossimo a quello "
                     "dell'equilibrio alla rotazione con {\\f1 q} = 0, e {\\f1 q} è compreso tra 0 e la massima "
                     "inclinazione del pendio.\\par ");
}

// Sarma (1973): T_i follows from the two equilibrium equations and the
// Mohr-Coulomb relation; its cohesion term is c b cos(phi), as the
// derivation gives it (a form with c b cos(alpha) does not balance).
void RelazioneVorn::MetodoSarma() {
    Titolo(Inglese ? "Sarma Method" : "Metodo di Sarma", 1, true);
    Accoda(Inglese ? "Sarma (1973) finds the critical horizontal acceleration k that brings the slope to failure; "
                     "the ordinary safety coefficient is the factor that reduces the strength until k = 0 is "
                     "needed. The horizontal and vertical equilibrium of each slice and the rotation of the whole "
                     "mass about its centre of gravity (x{\\sub g}, y{\\sub g}) are written with the Mohr-Coulomb "
                     "relation between N and T; the shear forces between slices are {\\f1 D}X{\\sub i} = "
                     "{\\f1 l}{\\f1 y}{\\sub i}, with {\\f1 S}{\\f1 y}{\\sub i} = 0 and {\\f1 y}{\\sub i} known "
                     "functions that Sarma defines from the soil properties and the stresses along the interfaces:"
                   : "Sarma (1973) determina l'accelerazione orizzontale critica k che porta il pendio a rottura; il "
                     "coefficiente di sicurezza ordinario è il fattore che riduce la resistenza finché serve k = 0. "
                     "L'equilibrio orizzontale e verticale di ogni striscia e la rotazione dell'intera massa attorno "
                     "al suo baricentro (x{\\sub g}, y{\\sub g}) si scrivono con la relazione di Mohr-Coulomb tra N e "
                     "T; le forze di taglio di interstriscia sono {\\f1 D}X{\\sub i} = {\\f1 l}{\\f1 y}{\\sub i}, con "
                     "{\\f1 S}{\\f1 y}{\\sub i} = 0 e {\\f1 y}{\\sub i} funzioni note che Sarma definisce dalle "
                     "proprietà dei terreni e dallo stato tensionale lungo le interfacce:");
    ApriFormula(true);
    Accoda("N{\\sub i} cos{\\f1 a}{\\sub i} + T{\\sub i} sin{\\f1 a}{\\sub i} = W{\\sub i} - {\\f1 D}X{\\sub i}");
    Accoda("\\par T{\\sub i} cos{\\f1 a}{\\sub i} - N{\\sub i} sin{\\f1 a}{\\sub i} = k W{\\sub i} + {\\f1 D}E{\\sub i}");
    Accoda("\\par T{\\sub i} = (N{\\sub i} - U{\\sub i}) tan{\\f1 f}{\\sub i} + c{\\sub i} b{\\sub i} / cos{\\f1 a}{\\sub i}");
    Accoda("\\par N{\\sub i} = (W{\\sub i} - {\\f1 D}X{\\sub i} - c{\\sub i} b{\\sub i} tan{\\f1 a}{\\sub i} + U{\\sub i} "
           "tan{\\f1 f}{\\sub i} sin{\\f1 a}{\\sub i}) cos{\\f1 f}{\\sub i} / (cos{\\f1 a}{\\sub i} cos{\\f1 f}{\\sub i} + "
           "sin{\\f1 f}{\\sub i} sin{\\f1 a}{\\sub i})");
    Accoda("\\par T{\\sub i} = ((W{\\sub i} - {\\f1 D}X{\\sub i} - U{\\sub i} cos{\\f1 a}{\\sub i}) sin{\\f1 f}{\\sub i} + "
           "c{\\sub i} b{\\sub i} cos{\\f1 f}{\\sub i}) / (cos{\\f1 a}{\\sub i} cos{\\f1 f}{\\sub i} + sin{\\f1 f}{\\sub i} "
           "sin{\\f1 a}{\\sub i})");
    Accoda("\\par k W{\\sub i} = D{\\sub i} - {\\f1 D}E{\\sub i} - {\\f1 D}X{\\sub i} tan({\\f1 f}{\\sub i} - {\\f1 a}{\\sub i})");
    Accoda("\\par D{\\sub i} = W{\\sub i} tan({\\f1 f}{\\sub i} - {\\f1 a}{\\sub i}) + (c{\\sub i} b{\\sub i} cos{\\f1 f}{\\sub i} / "
           "cos{\\f1 a}{\\sub i} + U{\\sub i} sin{\\f1 f}{\\sub i}) / (cos{\\f1 f}{\\sub i} cos{\\f1 a}{\\sub i} + "
           "sin{\\f1 f}{\\sub i} sin{\\f1 a}{\\sub i})");
    Accoda("\\par {\\f1 S}{\\f1 D}X{\\sub i} tan({\\f1 f}{\\sub i} - {\\f1 a}{\\sub i}) + {\\f1 S} k W{\\sub i} = "
           "{\\f1 S} D{\\sub i}      ({\\b A})");
    Accoda("\\par {\\f1 S}(T{\\sub i} cos{\\f1 a}{\\sub i} - N{\\sub i} sin{\\f1 a}{\\sub i})(y{\\sub i} - y{\\sub g}) + "
           "{\\f1 S}(N{\\sub i} cos{\\f1 a}{\\sub i} + T{\\sub i} sin{\\f1 a}{\\sub i})(x{\\sub i} - x{\\sub g}) = 0");
    Accoda("\\par {\\f1 S}{\\f1 D}X{\\sub i} [(y{\\sub i} - y{\\sub g}) tan({\\f1 f}{\\sub i} - {\\f1 a}{\\sub i}) + "
           "(x{\\sub i} - x{\\sub g})] = {\\f1 S} W{\\sub i} (x{\\sub i} - x{\\sub g}) + {\\f1 S} D{\\sub i} (y{\\sub i} - "
           "y{\\sub g})\\par\\par ");
    Accoda(Frazione("{\\f1 l}", "{\\f1 S} W{\\sub i} (x{\\sub i} - x{\\sub g}) + {\\f1 S} D{\\sub i} (y{\\sub i} - y{\\sub g})",
                    "{\\f1 S}{\\f1 y}{\\sub i} [(y{\\sub i} - y{\\sub g}) tan({\\f1 f}{\\sub i} - {\\f1 a}{\\sub i}) + (x{\\sub i} - x{\\sub g})]"));
    Accoda("\\par\\par ");
    Accoda(Frazione("k", "{\\f1 S} D{\\sub i} - {\\f1 l}{\\f1 S}{\\f1 y}{\\sub i} tan({\\f1 f}{\\sub i} - {\\f1 a}{\\sub i})",
                    "{\\f1 S} W{\\sub i}"));
    ChiudiParagrafo();
}

void RelazioneVorn::MetodoMaksimovic() {
    Titolo(Inglese ? "Maksimovic Method" : "Metodo di Maksimovic", 1, true);
    Accoda(Inglese ? "Maksimovic (1979) links the interslice forces by X = {\\f1 l} f(x) E and finds F and {\\f1 l} "
                     "from a system of non-linear equations with the boundary conditions E(0) = E{\\sub a}, "
                     "E(n) = E{\\sub b}, solved by Newton-Raphson iteration from a starting pair F{\\sub 0}, "
                     "{\\f1 l}{\\sub 0}:"
                   : "Maksimovic (1979) lega le forze di interstriscia con X = {\\f1 l} f(x) E e ricava F e {\\f1 l} "
                     "da un sistema di equazioni non lineari con le condizioni al contorno E(0) = E{\\sub a}, "
                     "E(n) = E{\\sub b}, risolto per iterazione di Newton-Raphson a partire da una coppia "
                     "F{\\sub 0}, {\\f1 l}{\\sub 0}:");
    ApriFormula(true);
    Accoda("E{\\sub d} (1 + a {\\f1 l}{\\sub d}) = E{\\sub s} (1 + a {\\f1 l}{\\sub s}) - (1/F) u b (1 - a tg{\\f1 a}) + "
           "(1/F) c b (1 - a tg{\\f1 a}) + H + a V");
    Accoda("\\par R{\\sub d} = R{\\sub s} - (b/2) tg{\\f1 a} (E{\\sub d} + E{\\sub s}) - (b/2) {\\f1 l} (f{\\sub d} E{\\sub d} + "
           "f{\\sub s} E{\\sub s}) + H h{\\sub h}");
    Accoda("\\par a = (tg{\\f1 f} / F - tg{\\f1 a}) / (1 + tg{\\f1 f} / F tg{\\f1 a})");
    ChiudiParagrafo();
    Tabulazioni(0, {20});
    if (Inglese) {
        Accoda("c, u\\tab cohesion and pore pressure at the slice base");
        Accoda("\\par H, h{\\sub h}\\tab horizontal force on the slice and its arm");
        Accoda("\\par V\\tab vertical force on the slice");
        Accoda("\\par E{\\sub s}, E{\\sub d}\\tab normal interslice forces on the left and on the right");
        Accoda("\\par f{\\sub s}, f{\\sub d}\\tab values of f(x) on the left and on the right");
    } else {
        Accoda("c, u\\tab coesione e pressione neutra alla base della striscia");
        Accoda("\\par H, h{\\sub h}\\tab forza orizzontale sulla striscia e suo braccio");
        Accoda("\\par V\\tab forza verticale sulla striscia");
        Accoda("\\par E{\\sub s}, E{\\sub d}\\tab forze normali di interstriscia a sinistra e a destra");
        Accoda("\\par f{\\sub s}, f{\\sub d}\\tab valori di f(x) a sinistra e a destra");
    }
    ChiudiTabulazioni();
    IncrementiNewton("dF");
}

// The Newton increments of lambda and F that bring the last slice's E and
// M to zero; the second is labelled as the method writes it.
void RelazioneVorn::IncrementiNewton(const char* etichettaF) {
    const std::string den = "(dE{\\sub n}/d{\\f1 l})(dM{\\sub n}/dF) - (dM{\\sub n}/d{\\f1 l})(dE{\\sub n}/dF)";
    ApriFormula(false);
    Accoda(Frazione("{\\f1 d}{\\f1 l}", "M{\\sub n} dE{\\sub n}/dF - E{\\sub n} dM{\\sub n}/dF", den));
    Accoda("\\par\\par ");
    Accoda(Frazione(etichettaF, "E{\\sub n} dM{\\sub n}/d{\\f1 l} - M{\\sub n} dE{\\sub n}/d{\\f1 l}", den));
    ChiudiParagrafo();
}

// ---------------------------------------------------------------------------
// Rock criteria (Hoek et al. 2002; Barton and Choubey 1977).

void RelazioneVorn::CriterioHoekBrown() {
    if (Inglese) Titolo("HOEK-BROWN failure criterion", -1, true);
    else Titolo("Criterio di rottura di HOEK-BROWN", 1, true);
    Accoda(Inglese ? "The generalised Hoek-Brown criterion (Hoek et al., 2002) relates the rock mass constants "
                     "m{\\sub b}, s and a to GSI, D, m{\\sub i} and {\\f1 s}{\\sub ci}, and through them to the "
                     "Mohr-Coulomb parameters used by the analysis."
                   : "Il criterio di Hoek-Brown generalizzato (Hoek et al., 2002) lega le costanti m{\\sub b}, s e a "
                     "dell'ammasso a GSI, D, m{\\sub i} e {\\f1 s}{\\sub ci} e, attraverso di esse, ai parametri di "
                     "Mohr-Coulomb usati dall'analisi.");
    Tabulazioni(0, {20});
    if (Inglese) {
        Accoda("\\par {\\b{\\f1 s}{\\sub ci}}\\tab monoaxial compressive strength of the rock;");
        Accoda("\\par {\\b m{\\sub i}}\\tab strength parameter;");
        Accoda("\\par {\\b GSI}\\tab Geological Strength Index;");
        Accoda("\\par {\\b D}: damage coefficient of the rock mass");
        Accoda("\\par {\\b{\\f1 g}}\\tab Rock unit weight");
    } else {
        Accoda("\\par {\\b{\\f1 s}{\\sub ci}}\\tab resistenza a compressione monoassiale della roccia intatta;");
        Accoda("\\par {\\b m{\\sub i}}\\tab Coefficiente materiale roccia intatta;");
        Accoda("\\par {\\b GSI}\\tab Qualità ammasso roccioso;");
        Accoda("\\par {\\b D}\\tab Fattore di disturbo ammasso roccioso");
        Accoda("\\par {\\b{\\f1 g}}\\tab Peso dell'unità di volume della roccia");
    }
    ChiudiTabulazioni();
    Accoda("\\par ");
    Accoda("\\par m{\\sub b} = m{\\sub i} exp[(GSI - 100) / (28 - 14 D)]");
    Accoda("\\par s = exp[(GSI - 100) / (9 - 3 D)]");
    Accoda("\\par a = 1/2 + 1/6 [exp(-GSI/15) - exp(-20/3)]");
    Accoda("\\par ");
    if (OpzioniAnalisi.CriterioRocce == 0) HoekBrownLineare();
    else HoekBrownNonLineare();
}

void RelazioneVorn::HoekBrownLineare() {
    Titolo(Inglese ? "Linear Hoek-Brown" : "Criterio di Hoek-Brown lineare", 2, true);
    Accoda(Inglese ? "The friction angle and the average cohesion of the rock mass are (Hoek et al., 2002):"
                   : "L'angolo di attrito e la coesione media dell'ammasso roccioso valgono (Hoek et al., 2002):");
    Accoda("\\par ");
    Accoda("\\par {\\f1 f} = arcsin[6 a m{\\sub b} (s + m{\\sub b} {\\f1 s}{\\sub 3n}){\\super a-1} / (2 (1+a)(2+a) + "
           "6 a m{\\sub b} (s + m{\\sub b} {\\f1 s}{\\sub 3n}){\\super a-1})]");
    Accoda("\\par c = {\\f1 s}{\\sub ci} [(1+2a) s + (1-a) m{\\sub b} {\\f1 s}{\\sub 3n}] (s + m{\\sub b} {\\f1 s}{\\sub 3n})"
           "{\\super a-1} / [(1+a)(2+a) sqrt(1 + 6 a m{\\sub b} (s + m{\\sub b} {\\f1 s}{\\sub 3n}){\\super a-1} / "
           "((1+a)(2+a)))]");
    Accoda("\\par {\\f1 s}{\\sub 3n} = {\\f1 s}{\\sub 3max} / {\\f1 s}{\\sub ci}");
    Accoda("\\par {\\f1 s}{\\sub 3max} = {\\f1 s}{\\sub cm} 0.72 [{\\f1 s}{\\sub cm} / ({\\f1 g} H)]{\\super -0.91}");
    Accoda("\\par {\\f1 s}{\\sub cm} = {\\f1 s}{\\sub ci} [m{\\sub b} + 4 s - a (m{\\sub b} - 8 s)(m{\\sub b}/4 + s)"
           "{\\super a-1}] / [2 (1+a)(2+a)]");
    Accoda("\\par ");
    if (Inglese) {
        Accoda("\\par {\\b {\\f1 g}} : Rock unit weight;");
        Accoda("\\par {\\b H} : average slope height.");
    } else {
        Accoda("\\par {\\b {\\f1 g}} : Peso dell'unità di volume della roccia;");
        Accoda("\\par {\\b H} : altezza media del pendio.");
    }
}

void RelazioneVorn::HoekBrownNonLineare() {
    if (Inglese) Titolo("Non-linear Hoek-Brown criterion", -1, true);
    else Titolo("Criterio di Hoek-Brown non-lineare", 2, true);
    Accoda(Inglese ? "The instantaneous friction angle {\\f1 f}{\\sub i} and cohesion c{\\sub i} are those of the "
                     "tangent to the Hoek-Brown envelope at the normal stress of the slice base:"
                   : "L'angolo di attrito {\\f1 f}{\\sub i} e la coesione c{\\sub i} istantanei sono quelli della "
                     "tangente all'inviluppo di Hoek-Brown alla tensione normale della base della striscia:");
    Accoda("\\par {\\f1 s}{\\sub 1} = {\\f1 s}{\\sub 3} + {\\f1 s}{\\sub ci} (m{\\sub b} {\\f1 s}{\\sub 3}/{\\f1 s}{\\sub ci} + s){\\super a}");
    Accoda("\\par {\\f1 s}{\\sub n} = ({\\f1 s}{\\sub 1} + {\\f1 s}{\\sub 3})/2 - ({\\f1 s}{\\sub 1} - {\\f1 s}{\\sub 3})/2 "
           "[(d{\\f1 s}{\\sub 1}/d{\\f1 s}{\\sub 3} - 1)/(d{\\f1 s}{\\sub 1}/d{\\f1 s}{\\sub 3} + 1)]");
    Accoda("\\par {\\f1 t} = ({\\f1 s}{\\sub 1} - {\\f1 s}{\\sub 3}) sqrt(d{\\f1 s}{\\sub 1}/d{\\f1 s}{\\sub 3}) / "
           "(d{\\f1 s}{\\sub 1}/d{\\f1 s}{\\sub 3} + 1)");
    Accoda("\\par (d{\\f1 s}{\\sub 1}/d{\\f1 s}{\\sub 3}) = 1 + a m{\\sub b} [m{\\sub b} {\\f1 s}{\\sub 3}/{\\f1 s}{\\sub ci} + s]"
           "{\\super a-1}");
    Accoda("\\par ");
}

void RelazioneVorn::CriterioBarton() {
    if (Inglese) Titolo("BARTON failure criterion", -1, true);
    else Titolo("Criterio di rottura di BARTON (giunti di discontinuità)", 1, true);
    Accoda(Inglese ? "For a normal stress {\\f1 s}{\\sub n} the instantaneous cohesion c{\\sub i} and friction angle "
                     "{\\f1 f}{\\sub i} are those of the tangent to the Barton curve (Barton and Choubey, 1977):"
                   : "Per una tensione normale {\\f1 s}{\\sub n} la coesione c{\\sub i} e l'angolo di attrito "
                     "{\\f1 f}{\\sub i} istantanei sono quelli della tangente alla curva di Barton (Barton e Choubey, "
                     "1977):");
    if (Inglese) {
        Accoda("\\par {\\b JCS}: Joint Compressive Strength;");
        Accoda("\\par {\\b JRC}: joint Roughness Coefficient;");
        Accoda("\\par {\\b {\\f1 f}{\\sub r}}: residual friction angle;");
        Accoda("\\par {\\b {\\f1 g}}: Rock volume unit weight.");
    } else {
        Accoda("\\par {\\b JCS}: Coefficiente di resistenza di giunto;");
        Accoda("\\par {\\b JRC}: Coefficiente di rugosità del giunto;");
        Accoda("\\par {\\b {\\f1 f}{\\sub r}}: Angolo di attrito residuo;");
        Accoda("\\par {\\b {\\f1 g}}: Peso dell'unità di volume della roccia.");
    }
    Accoda("\\par");
    Accoda("\\par d{\\f1 t}/d{\\f1 s}{\\sub n} = tan[JRC log{\\sub 10}(JCS/{\\f1 s}{\\sub n}) + {\\f1 f}{\\sub r}] - "
           "({\\f1 p} JRC)/(180 ln 10) [tan{\\super 2}(JRC log{\\sub 10}(JCS/{\\f1 s}{\\sub n}) + {\\f1 f}{\\sub r}) + 1]");
    Accoda("\\par {\\f1 f}{\\sub i} = arctan[d{\\f1 t}/d{\\f1 s}{\\sub n}]");
    Accoda("\\par c{\\sub i} = {\\f1 t} - {\\f1 s}{\\sub n} tan({\\f1 f}{\\sub i})");
}
