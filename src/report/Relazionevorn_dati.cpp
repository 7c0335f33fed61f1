// The "Dati" chapter of the report: soils and rocks used by the strata, the
// ground profile, the strata, the water lines and the loads, then the
// interventions and the seismic zone (their own files).
//
// Names and descriptions typed by the user go through the text routine:
// in the tab layout by AccodaTesto, in a table cell by TestoInMarkup, and
// table rows holding one are passed as a list of cells so that a "#" in a
// name is printed, not taken for a cell border.
#include <string>
#include <vector>

#include "Dati.h"
#include "Relazionevorn.h"
#include "U_frel.h"
#include "U_parametri.h"
#include "U_pendio.h"
#include "Ze_msg.h"
#include "Ze_utility.h"

// Writes the soils, rocks, ground profile, strata, water lines and loads of the global project
// state as formatted text on the report, reading that state through the global arrays and
// counters. CapitoloDati decides whether the chapter exists, writes its heading and runs the
// sections in reading order, and the sections leave out what has nothing to print. A typical
// section writes a heading, then a legend of symbols in its own style group, then its values,
// either as a TABLE or as tabbed lines according to the style's FormatoColonne. Tab stops set for
// a block have to be closed before the next one starts. Soils and rocks are numbered by their
// place in the project's shared array, so the number a stratum cites is the one printed in their
// tables.
bool FaldaAnalisiProgetto() {
    if (!OpzioniAnalisi.FaldaAttiva) return false;
    // One line with vertices is enough. Falda relies on this: once past this test it has at least
    // one list to put under its heading, and it skips the other line if that one is empty.
    return Pendio.Falde[FALDA_FREATICA].NumeroVertici() > 0 || Pendio.Falde[FALDA_PIEZOMETRICA].NumeroVertici() > 0;
}

// Works byte by byte. In UTF-8 the bytes of a multi-byte character are all 0x80 or above, so no
// markup character can hide inside one: "è" is C3 A8 and both bytes are copied as they are, while
// a "{" goes through TestoRtf.
std::string TestoInMarkup(const std::string& utf8) {
    std::string r;
    r.reserve(utf8.size());
    for (char c : utf8) {
        // The cast matters where char is signed: without it C3 would be negative, compare as below
        // 0x80 and be sent to TestoRtf alone, breaking the character in two.
        if (static_cast<unsigned char>(c) < 0x80) r += TestoRtf(std::string(1, c));
        else r += c;  // part of a character the markup encoding turns into its bytes
    }
    return r;
}

namespace {

// In this free function Terreni is the project's array of materials. Inside the members of
// RelazioneVorn the same name means the section method, which is why the array is written
// ::Terreni there.
std::string NomeTerreno(int i) { return TestoDaCampo(Terreni[i].Nome, sizeof Terreni[i].Nome); }

std::string Valore(double v, TipoUnita k, int n) { return TestoValoreUnita(v, k, n); }

// Replaces the first "%s" and no other, and returns the text unchanged when there is none. With
// "m", "expressed in %s" becomes "expressed in m". The inserted value is not scanned again, so a
// percent sign in it does no harm.
std::string Sostituisci(std::string s, const std::string& valore) {
    const size_t k = s.find("%s");
    if (k != std::string::npos) s.replace(k, 2, valore);
    return s;
}

// The body rows of a soil or rock table, the name (second cell) escaped,
// then the table closed.
template <typename F>
void RigheMateriali(RelazioneVorn& r, TABLE& t, const std::vector<int>& righe, F valori) {
    // The indices are places in the project's array, and valori turns one of them into a row of
    // cells. It must return at least two cells, since the second is rewritten before the row is
    // printed.
    for (int i : righe) {
        std::vector<std::string> c = valori(i);
        // The name is escaped here and not in valori, because the tabbed layout uses the same
        // valori and hands the raw name to AccodaTesto. Escaping it in valori would treat it twice
        // in both layouts.
        c[1] = TestoInMarkup(c[1]);
        t.Riga(r, c);
    }
    // The table is closed here, so callers must not add rows or close it again; Terreni and Rocce
    // return straight after the call.
    t.Chiudi(r);
}

}  // namespace

// Counts the reasons to open the chapter, so that its heading is not printed with nothing below
// it. The tests for water and loads repeat those at the top of Falda and Carichi: if one side
// changes, the other must follow, or a heading stays empty or a section loses its chapter. The
// seismic zone is not counted, so with the other four absent the method returns before reaching
// it.
void RelazioneVorn::CapitoloDati() {
    // Stratigraphy counts on its switch alone, without looking at the number of strata, because
    // Stratigrafia writes its heading and convention text even when there are none.
    int motivi = Relazione.ModStratigrafia ? 1 : 0;
    if (Relazione.ModFalda && FaldaAnalisiProgetto()) ++motivi;
    if (Relazione.ModCarichi && Pendio.NumeroCarichi > 0) ++motivi;
    if (Relazione.ModInterventi && Pendio.NumeroInterventi > 0) ++motivi;
    if (motivi == 0) return;
    Titolo(T("Dati", "Data"), 0, true);
    if (Relazione.ModStratigrafia) {
        Terreni();
        Rocce();
        Profilo();
        Stratigrafia();
    }
    // Falda and Carichi are called without a condition because they test their own switch and
    // data. The four sections above have no switch test of their own, hence the one around them
    // here.
    Falda();
    Carichi();
    Interventi();
    ZonaSismica();
}

// ---------------------------------------------------------------------------
// Soils and rocks.

void RelazioneVorn::Terreni() {
    // Collects the places of the soils a stratum uses, not copies of them, so the printed number
    // stays the project's own. If the first and third materials are used soils, the table shows 1
    // and 3, and Stratigrafia cites the same numbers.
    std::vector<int> righe;
    for (int i = 0; i < ContatoriLavoro.NumeroTerreni; ++i)
        if (::Terreni[i].TipoMateriale == 0 && TerrenoUsato(i)) righe.push_back(i);
    if (righe.empty()) return;
    Titolo(Inglese ? "Soil description" : "Descrizione terreno", 1, true);
    Tabulazioni(0, {20});
    Accoda(Inglese ? "{\\i Adopted symbols}" : "{\\i Simbologia adottata}");
    // The brace opened here keeps the legend's style to the legend; the matching one is written
    // after the last symbol line. What is written in between must have balanced braces, or the
    // style runs on into the rows or the document's group structure breaks.
    Accoda("{" + FormatoRtf(STILE_SIMBOLOGIA));
    const std::string peso = NomeUnitaRelazione(PESO), press = NomeUnitaRelazione(PRESS1);
    // The saturated weight is written gamma sat, as in the table: gamma w is
    // the water's. The strength parameters named are those the table prints,
    // of the analysis in effective or in total stresses.
    const bool totali = OpzioniAnalisi.TipoAnalisiTerreni == 1;
    if (Inglese) {
        Accoda("\\par {\\i N.}\\tab Soil index");
        Accoda("\\par {\\i Description}\\tab Soil description");
        Accoda("\\par {\\i {\\f1 g}}\\tab Soil volume weight expressed in " + peso);
        Accoda("\\par {\\i {\\f1 g}{\\sub sat}}\\tab Soil saturated volume weight expressed in " + peso);
        if (totali) {
            Accoda("\\par {\\i {\\f1 f}{\\sub u}}\\tab Total friction angle expressed in degrees");
            Accoda("\\par {\\i c}{\\sub u}\\tab Total cohesion expressed in " + press);
        } else {
            Accoda("\\par {\\i {\\f1 f}'}\\tab Effective internal friction angle expressed in degrees");
            Accoda("\\par {\\i c'}\\tab Effective cohesion expressed in " + press);
        }
    } else {
        Accoda("\\par {\\i Nr.}\\tab Indice del terreno");
        Accoda("\\par {\\i Descrizione}\\tab Descrizione terreno");
        Accoda("\\par {\\i {\\f1 g}}\\tab Peso di volume del terreno espresso in " + peso);
        Accoda("\\par {\\i {\\f1 g}{\\sub sat}}\\tab Peso di volume saturo del terreno espresso in " + peso);
        if (totali) {
            Accoda("\\par {\\i {\\f1 f}{\\sub u}}\\tab Angolo d'attrito interno 'totale' del terreno espresso in gradi");
            Accoda("\\par {\\i c}{\\sub u}\\tab Coesione 'totale' del terreno espressa in " + press);
        } else {
            Accoda("\\par {\\i {\\f1 f}'}\\tab Angolo d'attrito interno 'efficace' del terreno espresso in gradi");
            Accoda("\\par {\\i c'}\\tab Coesione 'efficace' del terreno espressa in " + press);
        }
    }
    Accoda("}\\par");
    ChiudiTabulazioni();

    // One source of cells for both layouts, so they cannot differ in values or order: number,
    // name, two unit weights, friction angle, cohesion. The total or effective pair is chosen by
    // the same flag as the legend and the column headings, so the three agree. The angle is
    // printed in degrees and is passed without a unit kind.
    auto valori = [&](int i) {
        const RecordTerreno& t = ::Terreni[i];
        return std::vector<std::string>{std::to_string(i + 1),
                                        NomeTerreno(i),
                                        Valore(t.PesoVolume, PESO, 0),
                                        Valore(t.PesoVolumeSaturo, PESO, 0),
                                        NumeroRtf(totali ? t.AngoloAttritoTotale : t.AngoloAttrito, 2),
                                        Valore(totali ? t.CoesioneTotale : t.Coesione, PRESS1, 3)};
    };
    if (Stili().FormatoColonne) {
        TABLE t(0);
        // The column count, both alignment strings, the widths, the heading, the unit row and the
        // cells from valori all describe the same six columns. Adding a parameter means changing
        // every one of them, as well as the stops and the heading of the tabbed layout.
        t.Colonne(6, "CCCCCC", "RLRRRR", nullptr);
        t.Larghezze({10, 100, 15, 15, 15, 15});
        // The "#" that ends the translated part is the border between the name and the first
        // symbol. Without it the two pieces would join in one cell and the heading would have five
        // cells over six columns.
        t.RigaTestata(*this, T("n°#Descrizione#", "N.#Description#") +
                                 std::string(totali ? "{\\f1 g}#{\\f1 g}{\\sub sat}#{\\f1 f}{\\sub u}#c{\\sub u}"
                                                    : "{\\f1 g}#{\\f1 g}{\\sub sat}#{\\f1 f}'#c'"));
        t.RigaUnita(*this, std::vector<std::string>{" ", " ", EtichettaUnitaRelazione(PESO), EtichettaUnitaRelazione(PESO),
                                                    "[°]", EtichettaUnitaRelazione(PRESS1)});
        RigheMateriali(*this, t, righe, valori);
        return;
    }
    // The number goes to the right stop at 9 mm and the name to the left one
    // at 11 mm, each value to its own stop.
    TabulazioniMiste("RLRRRR", {9, 11, 124, 139, 154, 169});
    // The bold group opens in the translated half and closes at the end of the second, so the two
    // halves have to stay together.
    Accoda(T("{\\b \\tab Nr.\\tab Descrizione", "{\\b \\tab N.\\tab Description") +
           std::string(totali ? "\\tab {\\f1 g}\\tab {\\f1 g}{\\sub sat}\\tab {\\f1 f}{\\sub u}\\tab c{\\sub u}}"
                              : "\\tab {\\f1 g}\\tab {\\f1 g}{\\sub sat}\\tab {\\f1 f}'\\tab c'}"));
    LegaAlSeguente();
    for (int i : righe) {
        const std::vector<std::string> c = valori(i);
        // The row starts with a tab because even the number has its own stop. The six tabs of a
        // row match the six stops set above; one missing would shift the values after it a column
        // to the left.
        Accoda("\\par \\tab " + c[0] + "\\tab ");
        AccodaTesto(c[1]);
        Accoda("\\tab " + c[2] + "\\tab " + c[3] + "\\tab " + c[4] + "\\tab " + c[5]);
    }
    ChiudiTabulazioni();
}

void RelazioneVorn::Rocce() {
    // The test on the material type is the opposite of the one in Terreni, so a used material is
    // listed in exactly one of the two sections. Both read the same array: with a soil first and a
    // rock second, the soil table shows 1 and the rock table shows 2.
    std::vector<int> righe;
    for (int i = 0; i < ContatoriLavoro.NumeroTerreni; ++i)
        if (::Terreni[i].TipoMateriale != 0 && TerrenoUsato(i)) righe.push_back(i);
    if (righe.empty()) return;
    // The value 2 selects the joint parameters JRC, JCS and residual angle; any other value gives
    // the rock mass parameters GSI, mi, sigma ci and D. The flag drives the legend, the cells, the
    // widths and the stops alike, since the two cases have different numbers of columns.
    const bool barton = OpzioniAnalisi.CriterioRocce == 2;
    if (Inglese) Titolo("Rock description", -1, true);
    else Titolo("Descrizione rocce", 1, true);
    Tabulazioni(0, {20});
    Accoda(Inglese ? "{\\i Adopted symbols}" : "{\\i Simbologia adottata}");
    Accoda("{" + FormatoRtf(STILE_SIMBOLOGIA));
    // A line for each column the table prints, in its order: the unit
    // weights, then the parameters of the rock criterion.
    const std::string unitaPeso = NomeUnitaRelazione(PESO), press = NomeUnitaRelazione(PRESS1);
    if (Inglese) {
        Accoda("\\par {\\i N.}\\tab Rock index");
        Accoda("\\par {\\i Description}\\tab Rock description");
        Accoda("\\par {\\i {\\f1 g}}\\tab Rock volume weight expressed in " + unitaPeso);
        Accoda("\\par {\\i {\\f1 g}{\\sub sat}}\\tab Rock saturated volume weight expressed in " + unitaPeso);
        if (!barton) {
            Accoda("\\par {\\i GSI}\\tab Geological Strength Index of the rock mass");
            Accoda("\\par {\\i m{\\sub i}}\\tab Material constant of the intact rock");
            Accoda("\\par {\\i {\\f1 s}{\\sub ci}}\\tab Uniaxial compressive strength of the intact rock expressed in " +
                   press);
            Accoda("\\par {\\i D}\\tab Disturbance factor of the rock mass");
        } else {
            Accoda("\\par {\\i JRC}\\tab Joint Roughness Coefficient");
            Accoda("\\par {\\i JCS}\\tab Joint wall Compressive Strength expressed in " + press);
            Accoda("\\par {\\i {\\f1 f}{\\sub r}}\\tab Residual friction angle of the joints expressed in degrees");
        }
    } else {
        Accoda("\\par {\\i Nr.}\\tab Indice della roccia");
        Accoda("\\par {\\i Descrizione}\\tab Descrizione della roccia");
        Accoda("\\par {\\i {\\f1 g}}\\tab Peso di volume della roccia espresso in " + unitaPeso);
        Accoda("\\par {\\i {\\f1 g}{\\sub sat}}\\tab Peso di volume saturo della roccia espresso in " + unitaPeso);
        if (!barton) {
            Accoda("\\par {\\i GSI}\\tab Indice di qualità dell'ammasso roccioso (Geological Strength Index)");
            Accoda("\\par {\\i m{\\sub i}}\\tab Costante del materiale della roccia intatta");
            Accoda("\\par {\\i {\\f1 s}{\\sub ci}}\\tab Resistenza a compressione monoassiale della roccia intatta "
                   "espressa in " + press);
            Accoda("\\par {\\i D}\\tab Fattore di disturbo dell'ammasso roccioso");
        } else {
            Accoda("\\par {\\i JRC}\\tab Coefficiente di rugosità dei giunti (Joint Roughness Coefficient)");
            Accoda("\\par {\\i JCS}\\tab Resistenza a compressione delle pareti dei giunti (Joint wall Compressive "
                   "Strength) espressa in " + press);
            Accoda("\\par {\\i {\\f1 f}{\\sub r}}\\tab Angolo di attrito residuo dei giunti espresso in gradi");
        }
    }
    Accoda("}\\par");
    ChiudiTabulazioni();

    auto valori = [&](int i) {
        const RecordTerreno& t = ::Terreni[i];
        // Four cells are common to both criteria. Three more make the 7 columns of the joint case,
        // four more the 8 of the other, in the order of the legend and of the headings.
        std::vector<std::string> c{std::to_string(i + 1), NomeTerreno(i), Valore(t.PesoVolume, PESO, 0),
                                   Valore(t.PesoVolumeSaturo, PESO, 0)};
        if (barton) {
            c.push_back(Valore(t.JRC, UDIM, 2));
            c.push_back(Valore(t.JCS, PRESS1, 2));
            c.push_back(Valore(t.AngoloResiduo, UDIM, 2));
        } else {
            c.push_back(Valore(t.GSI, UDIM, 2));
            c.push_back(Valore(t.mi, UDIM, 2));
            c.push_back(Valore(t.SigmaCi, PRESS1, 2));
            c.push_back(Valore(t.D, UDIM, 2));
        }
        return c;
    };
    const std::string peso = EtichettaUnitaRelazione(PESO), press1 = EtichettaUnitaRelazione(PRESS1);
    const std::string numero = T("n°#Descrizione#", "N.#Description#");
    if (Stili().FormatoColonne) {
        TABLE t(0);
        if (barton) {
            t.Colonne(7, "CCCCCCC", "RLRRRRR", nullptr);
            t.Larghezze({10, 50, 15, 15, 15, 15, 15});
            t.RigaTestata(*this, numero + "{\\f1 g}#{\\f1 g}{\\sub sat}#JRC#JCS#{\\f1 f}{\\sub r}");
            t.RigaUnita(*this, std::vector<std::string>{" ", " ", peso, peso, " ", press1, " "});
        } else {
            t.Colonne(8, "CCCCCCCC", "RLRRRRRR", nullptr);
            t.Larghezze({10, 70, 15, 15, 15, 15, 15, 15});
            t.RigaTestata(*this, numero + "{\\f1 g}#{\\f1 g}{\\sub sat}#GSI#m{\\sub i}#{\\f1 s}{\\sub ci}#D");
            t.RigaUnita(*this, std::vector<std::string>{" ", " ", peso, peso, " ", " ", press1, " "});
        }
        RigheMateriali(*this, t, righe, valori);
        return;
    }
    if (barton) {
        TabulazioniMiste("RLRRRRR", {9, 11, 74, 89, 104, 119, 134});
        // In RTF the space after a control word such as \tab only ends the word and is not
        // printed, and an opening brace ends it too. That is why the tab before the second symbol
        // needs no space, while the one before JRC does: without it the two would be read as one
        // unknown word.
        Accoda(T("{\\b \\tab Nr.\\tab Descrizione", "{\\b \\tab N.\\tab Description") +
               std::string("\\tab {\\f1 g}\\tab{\\f1 g}{\\sub sat}\\tab JRC\\tab JCS\\tab {\\f1 f}{\\sub r}}"));
    } else {
        TabulazioniMiste("RLRRRRRR", {9, 11, 74, 89, 104, 119, 134, 149});
        Accoda(T("{\\b \\tab Nr.\\tab Descrizione", "{\\b \\tab N.\\tab Description") +
               std::string("\\tab {\\f1 g}\\tab{\\f1 g}{\\sub sat}\\tab GSI\\tab m{\\sub i}\\tab "
                           "{\\f1 s}{\\sub ci}\\tab D}"));
    }
    LegaAlSeguente();
    for (int i : righe) {
        const std::vector<std::string> c = valori(i);
        Accoda("\\par \\tab " + c[0] + "\\tab ");
        AccodaTesto(c[1]);
        // Starting after the number and the name, the loop fits both criteria. Two tabs are
        // already written, and 5 or 6 more give the 7 or 8 stops set above.
        for (size_t j = 2; j < c.size(); ++j) Accoda("\\tab " + c[j]);
    }
    ChiudiTabulazioni();
}

// ---------------------------------------------------------------------------
// Profile, strata, water, loads.

namespace {

// Tells ElencoVertici which stops and headings to use in the tabbed layout. In the table layout it
// has no effect, and the three lists look the same.
enum class Elenco { Profilo, Strato, Falda };

// One routine lists the points of the profile, a stratum or a water line. The caller gives the
// count, a function that fetches point i, and an untyped pointer that is passed back to that
// function on each call. The count must belong to the same object as the pointer, since indices
// from 0 to n - 1 are asked for without further checks. With n at 0 only the headings come out.
void ElencoVertici(RelazioneVorn& r, Elenco tipo, int n, PuntoR (*vertice)(const void*, int), const void* origine) {
    const std::string lung = r.EtichettaUnitaRelazione(LUNG1);
    if (r.Stili().FormatoColonne) {
        TABLE t(0);
        t.Colonne(3, "CCC", "RRR", nullptr);
        t.Larghezze({10, 15, 15});
        t.RigaTestata(r, r.T("n°#X#Y", "N.#X#Y"));
        t.RigaUnita(r, std::vector<std::string>{" ", lung, lung});
        for (int i = 0; i < n; ++i) {
            const PuntoR p = vertice(origine, i);
            t.Riga(r, std::vector<std::string>{std::to_string(i + 1), TestoValoreUnita(p.x, LUNG1, 2),
                                               TestoValoreUnita(p.y, LUNG1, 2)});
        }
        t.Chiudi(r);
        return;
    }
    // The stops set here must suit the rows written after the switch. Profile and water rows start
    // at the margin with the number and use the first two stops for X and Y. Stratum rows start
    // with a tab, so the number takes the stop at 9, X the one at 24 and Y the one at 39.
    switch (tipo) {
    case Elenco::Profilo:
        r.Tabulazioni(2, {40, 60, 75});
        r.Accoda(r.T("{\\b Nr.\\tab X ", "{\\b N.\\tab X ") + lung + "\\tab Y " + lung + "}");
        break;
    case Elenco::Strato:
        r.Tabulazioni(2, {9, 24, 39});
        // The header over the columns of the lines, which start with a tab.
        r.Accoda(r.T("{\\b \\tab N°\\tab X\\tab Y}", "{\\b \\tab N.\\tab X\\tab Y}"));
        // A second heading line for the units. Its two leading tabs pass over the number's column,
        // which has no unit, and put the first unit under X and the second under Y.
        r.Accoda("\\par {\\b \\tab\\tab " + lung + "\\tab " + lung + "}");
        break;
    case Elenco::Falda:
        r.Tabulazioni(2, {30, 60});
        r.Accoda(r.T("{\\b n°\\tab X\\tab Y}", "{\\b N.\\tab X\\tab Y}"));
        break;
    }
    r.LegaAlSeguente();
    for (int i = 0; i < n; ++i) {
        const PuntoR p = vertice(origine, i);
        r.Accoda(std::string(tipo == Elenco::Strato ? "\\par \\tab " : "\\par ") + std::to_string(i + 1) + "\\tab " +
                 TestoValoreUnita(p.x, LUNG1, 2) + "\\tab " + TestoValoreUnita(p.y, LUNG1, 2));
    }
    r.ChiudiTabulazioni();
}

// The profile is reached through the global project, so the pointer is ignored and callers pass
// null. The parameter stays so that the function has the type ElencoVertici expects.
PuntoR VerticeProfilo(const void*, int i) { return Pendio.PuntoProfilo(i); }
// The cast from an untyped pointer is not checked by the compiler or at run time. This function
// must be paired with the address of a cStrato, and the next one with that of a cPolilinea.
PuntoR VerticeStrato(const void* s, int i) { return static_cast<const cStrato*>(s)->Vertice(i); }
PuntoR VerticeLinea(const void* l, int i) { return static_cast<const cPolilinea*>(l)->Vertice(i); }

}  // namespace

void RelazioneVorn::Profilo() {
    // Without a surface there is no profile, and this return also protects the reading of
    // Superfici[0] at the end, where the number of points is taken.
    if (Pendio.NumeroSuperfici < 1) return;
    Titolo(Inglese ? "Earth profile" : "Profilo del piano campagna", 1, true);
    Tabulazioni(0, {20});
    Accoda(Inglese ? "{\\i Adopted symbols and conventions}" : "{\\i Simbologia e convenzioni di segno adottate}");
    Accoda("{" + FormatoRtf(STILE_SIMBOLOGIA));
    const std::string lung = NomeUnitaRelazione(LUNG1);
    if (Inglese) {
        Accoda("\\par The abscissa is positive from left to right and the positive ordinate upwards.");
        Accoda("\\par {\\i N.}\\tab Point index ");
        Accoda("\\par {\\i X}\\tab Profile point abscissa expressed in " + lung);
        Accoda("\\par {\\i Y}\\tab Profile point ordinate expressed in " + lung);
    } else {
        Accoda("\\par L'ascissa è intesa positiva da sinistra verso destra e l'ordinata positiva verso l'alto.");
        Accoda("\\par {\\i Nr.}\\tab Identificativo del punto ");
        Accoda("\\par {\\i X}\\tab Ascissa del punto del profilo espressa in " + lung);
        Accoda("\\par {\\i Y}\\tab Ordinata del punto del profilo espressa in " + lung);
    }
    Accoda("}\\par");
    ChiudiTabulazioni();
    ElencoVertici(*this, Elenco::Profilo, Pendio.Superfici[0].NumeroVertici(), VerticeProfilo, nullptr);
}

void RelazioneVorn::Stratigrafia() {
    Titolo(Inglese ? "Stratigraphic description" : "Descrizione stratigrafia", 1, true);
    Accoda(Inglese ? "{\\i Adopted symbols and conventions}" : "{\\i Simbologia e convenzioni di segno adottate}");
    // No tab stops are set for this legend, unlike those of the other sections, because its one
    // sentence has no symbol column.
    Accoda("{" + FormatoRtf(STILE_SIMBOLOGIA));
    Accoda(Inglese ? "\\par Layers are described by means of boundary point (anticlockwise) and the soil index"
                   : "\\par Gli strati sono descritti mediante i punti di contorno (in senso antiorario) e l'indice "
                     "del terreno di cui è costituito");
    Accoda("}\\par");
    for (int n = 0; n < Pendio.NumeroStrati; ++n) {
        const cStrato& s = Pendio.Strati[n];
        const int k = s.IndiceTerreno;
        // Covers both a negative index and one past the last material. With 3 materials, index 2
        // prints number 3 and its name, while -1 or 3 prints the dashes. The same flag guards the
        // call to NomeTerreno below, which would otherwise read outside the array.
        const bool conTerreno = k >= 0 && k < ContatoriLavoro.NumeroTerreni;
        // A stratum without a soil says so in place of the soil's number and name.
        const std::string numero = conTerreno ? std::to_string(k + 1) : "--";
        Accoda(std::string(Inglese ? "\\par Layer No. {\\b " : "\\par Strato N° {\\b ") + std::to_string(n + 1) +
               (Inglese ? "} of soil No. " : "} costituito da terreno n° ") + numero + " (");
        if (conTerreno) AccodaTesto(NomeTerreno(k));
        else Accoda(Inglese ? "no soil" : "nessun terreno");
        Accoda(")\\par ");
        // The characteristics are separate bits, so the two tests are independent: a stratum can
        // get both lines, one or neither.
        if (s.Caratteristiche & STRATO_IMPERMEABILE) Accoda(Inglese ? "\\par Impermeable layer" : "\\par Strato impermeabile");
        if (s.Caratteristiche & STRATO_RIGIDO) Accoda(Inglese ? "\\par Rigid layer" : "\\par Strato rigido");
        Accoda(std::string(Inglese ? "\\par Vertex coordinates of the layer No. " : "\\par Coordinate dei vertici dello strato n° ") +
               std::to_string(n + 1) + (Inglese ? "\\par" : "\\par "));
        ElencoVertici(*this, Elenco::Strato, s.NumeroVertici(), VerticeStrato, &s);
    }
}

void RelazioneVorn::Falda() {
    if (!Relazione.ModFalda || !FaldaAnalisiProgetto()) return;
    Titolo(Inglese ? "Water level description" : "Descrizione falda", 1, true);
    for (int linea : {FALDA_FREATICA, FALDA_PIEZOMETRICA}) {
        const cPolilinea& l = Pendio.Falde[linea];
        if (l.NumeroVertici() == 0) continue;
        if (linea == FALDA_FREATICA) Titolo(Inglese ? "Water level" : "Livello di falda", 2, true);
        else Titolo(Inglese ? "Piezometric line" : "Linea piezometrica", 2, true);
        ElencoVertici(*this, Elenco::Falda, l.NumeroVertici(), VerticeLinea, &l);
    }
}

void RelazioneVorn::Carichi() {
    if (!Relazione.ModCarichi || Pendio.NumeroCarichi <= 0) return;
    // The two counts decide which halves of the legend and which of the two tables are written. A
    // load of another type enters neither count and is left out of both tables.
    int distribuiti = 0, concentrati = 0;
    for (int i = 0; i < Pendio.NumeroCarichi; ++i) {
        if (Pendio.Carichi[i].Tipo == CARICO_DISTRIBUITO) ++distribuiti;
        else if (Pendio.Carichi[i].Tipo == CARICO_CONCENTRATO) ++concentrati;
    }
    Titolo(Inglese ? "Loads on the earth profile" : "Carichi sul profilo", 1, true);
    Tabulazioni(0, {20});
    Accoda(Inglese ? "{\\i Adopted symbols and sign conventions}" : "{\\i Simbologia e convenzioni di segno adottate}");
    Accoda("{" + FormatoRtf(STILE_SIMBOLOGIA));
    // The English lines name the unit bare, the Italian ones in brackets.
    auto unita = [&](TipoUnita k) { return Inglese ? NomeUnitaRelazione(k) : EtichettaUnitaRelazione(k); };
    if (Inglese) {
        Accoda("\\par Abscissa is positive to the right side.");
        Accoda("\\par {\\i N.}\\tab Load index");
        Accoda("\\par {\\i Description}\\tab Load description");
        Accoda("\\par {\\i Type}\\tab Load type");
        Accoda("\\par {\\f1 Y}{\\sub 2}\\tab Combination coefficient of a variable load in the seismic combination");
    } else {
        Accoda("\\par L'ascissa è intesa positiva da sinistra verso destra.");
        Accoda("\\par {\\i N°}\\tab Identificativo del sovraccarico agente");
        Accoda("\\par {\\i Descrizione}\\tab Descrizione carico");
        Accoda("\\par {\\i Tipo}\\tab Tipo carico");
        Accoda("\\par {\\f1 Y}{\\sub 2}\\tab Coefficiente di combinazione del carico variabile nella combinazione sismica");
    }
    // A line for each column of the tables, in their order. A cell of P_i
    // and P_f holds two values, the abscissa over an ordinate: at P_i the
    // ground's, at P_f the load's height (the higher ground at its ends).
    if (distribuiti > 0) {
        Accoda(Inglese ? "\\par Distributed load" : "\\par Carichi distribuiti");
        Accoda(Sostituisci(Inglese ? "\\par {\\i P{\\sub i}}\\tab Initial point of the load: its abscissa and, below "
                                     "it, the ground's ordinate there, expressed in %s"
                                   : "\\par {\\i P{\\sub i}}\\tab Punto iniziale del carico: ascissa e, sotto, "
                                     "ordinata del terreno nel punto, espresse in %s",
                           unita(LUNG1)));
        Accoda(Sostituisci(Inglese ? "\\par {\\i P{\\sub f}}\\tab Final point of the load: its abscissa and, below "
                                     "it, the load's height (the higher of the ground's ordinates at its two ends), "
                                     "expressed in %s"
                                   : "\\par {\\i P{\\sub f}}\\tab Punto finale del carico: ascissa e, sotto, quota "
                                     "del carico (la maggiore delle ordinate del terreno ai suoi estremi), espresse "
                                     "in %s",
                           unita(LUNG1)));
        // The force unit and the text for the unit width are joined into one value because the
        // sentence has a single "%s" and Sostituisci fills just the first.
        Accoda(Sostituisci(Inglese ? "\\par {\\i Vy, Vx}\\tab Intensity of the load in the Y and X directions at "
                                     "the initial point and, below it, at the final point, expressed in %s"
                                   : "\\par {\\i Vy, Vx}\\tab Intensità del carico in direzione Y e X nel punto "
                                     "iniziale e, sotto, nel punto finale, espresse in %s",
                           unita(QLINEARE) + " " + TestoLarghezzaUnitaria(Inglese ? 1 : 0)));
    }
    if (concentrati > 0) {
        Accoda(Inglese ? "\\par Concentrated load" : "\\par Carichi concentrati");
        Accoda(Sostituisci(Inglese ? "\\par {\\i X}\\tab Abscissa of the application point of the load, expressed "
                                     "in %s"
                                   : "\\par {\\i X}\\tab Ascissa del punto di applicazione espressa in %s",
                           unita(LUNG1)));
        Accoda(Sostituisci(Inglese ? "\\par {\\i Y}\\tab Ordinate of the application point, on the ground, "
                                     "expressed in %s"
                                   : "\\par {\\i Y}\\tab Ordinata del punto di applicazione, sul terreno, "
                                     "espressa in %s",
                           unita(LUNG1)));
        Accoda(Sostituisci(Inglese ? "\\par {\\i Vy, Vx}\\tab Intensity of the load in the Y and X directions, "
                                     "expressed in %s"
                                   : "\\par {\\i Vy, Vx}\\tab Intensità del carico in direzione Y e X espresse "
                                     "in %s",
                           unita(FORZA1) + " " + TestoLarghezzaUnitaria(Inglese ? 1 : 0)));
    }
    Accoda("}\\par");
    ChiudiTabulazioni();

    // Goes over the loads twice, distributed first, to make one table per type. The number printed
    // is the place in the whole list and not in the table: with distributed, concentrated,
    // distributed, the first table shows 1 and 3 and the second shows 2. Loads are set as a table
    // whatever FormatoColonne says.
    for (int tipo : {CARICO_DISTRIBUITO, CARICO_CONCENTRATO}) {
        if ((tipo == CARICO_DISTRIBUITO ? distribuiti : concentrati) == 0) continue;
        const bool distribuito = tipo == CARICO_DISTRIBUITO;
        if (distribuito) Titolo(Inglese ? "Distributed load" : "Carichi distribuiti", 2, true);
        else Titolo(Inglese ? "Concentrated load" : "Carichi concentrati", 2, true);
        TABLE t(0);
        t.Colonne(8, "CCCCCCCC", "CLLRRRRR", nullptr);
        t.Larghezze({10, 20, 20, 15, 15, 15, 15, 15});
        // Distributed loads are forces per length and concentrated ones plain forces. The same
        // kind serves the unit row and the cells, so the heading matches the conversion of the
        // values.
        const TipoUnita forza = distribuito ? QLINEARE : FORZA1;
        t.RigaTestata(*this, T("n°#Descrizione#Tipo#", "N.#Description#Type#") +
                                 std::string(distribuito ? "{\\f1 Y}{\\sub 2}#P{\\sub i}#P{\\sub f}#Vy#Vx"
                                                         : "{\\f1 Y}{\\sub 2}#X#Y#Vy#Vx"));
        t.RigaUnita(*this, std::vector<std::string>{" ", " ", " ", " ", EtichettaUnitaRelazione(LUNG1),
                                                    EtichettaUnitaRelazione(LUNG1), EtichettaUnitaRelazione(forza),
                                                    EtichettaUnitaRelazione(forza)});
        for (int i = 0; i < Pendio.NumeroCarichi; ++i) {
            const RecordCarico& c = Pendio.Carichi[i];
            if (c.Tipo != tipo) continue;
            // A duration of 0 means a permanent load and any other value a variable one. The
            // combination coefficient concerns variable loads only, so a permanent one shows
            // dashes whatever its record holds.
            const bool variabile = c.Durata != 0;
            std::vector<std::string> celle{
                std::to_string(i + 1), TestoInMarkup(TestoDaCampo(c.Descrizione, sizeof c.Descrizione)),
                variabile ? T("Variabile", "Variable") : T("Permanente", "Permanent"),
                variabile ? TestoValoreUnita(c.CoeffCombinazioneSismica, UDIM, 2) : "--"};
            if (distribuito) {
                const int dec = 0;
                // The paragraph mark inside a cell puts two values one above the other. The
                // ground's ordinate at the start is computed now from surface 0, while the final
                // point takes the height stored in the load. For a load from 2 to 6 with ground at
                // 10 at its start and a stored height of 12, the first cell reads 2 over 10 and
                // the second 6 over 12. The intensity cells follow the same rule, start above end.
                celle.push_back(TestoValoreUnita(c.XInizio, LUNG1, 2) + "\\par " +
                                TestoValoreUnita(Pendio.QuotaSuperficie(0, c.XInizio), LUNG1, 2));
                celle.push_back(TestoValoreUnita(c.XFine, LUNG1, 2) + "\\par " + TestoValoreUnita(c.Quota, LUNG1, 2));
                celle.push_back(TestoValoreUnita(c.QyInizio, forza, dec) + "\\par " +
                                TestoValoreUnita(c.QyFine, forza, dec));
                celle.push_back(TestoValoreUnita(c.QxInizio, forza, dec) + "\\par " +
                                TestoValoreUnita(c.QxFine, forza, dec));
            } else {
                // A concentrated load has one point, kept in the starting fields and the stored
                // height; its final fields are not read. Four cells here, like the four of the
                // other branch, complete the eight columns.
                celle.push_back(TestoValoreUnita(c.XInizio, LUNG1, 2));
                celle.push_back(TestoValoreUnita(c.Quota, LUNG1, 2));
                celle.push_back(TestoValoreUnita(c.QyInizio, forza, 0));
                celle.push_back(TestoValoreUnita(c.QxInizio, forza, 0));
            }
            t.Riga(*this, celle);
        }
        t.Chiudi(*this);
    }
}
