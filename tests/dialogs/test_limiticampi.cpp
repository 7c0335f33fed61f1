// The ranges of the fields, written once (U_limitimodello.h): every dialog
// that edits a coordinate, a soil, a load, an intervention or the slices
// binds its field to the table's range (read from the opened dialog), and
// the text import holds the value the file brings to the same range:
// refused just outside it, naming the range, taken just inside.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ApplicazioneProva.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "RegistroMessaggi.h"
#include "TastiProva.h"
#include "TestoAcads1a.h"
#include "U_carico.h"
#include "U_filtro.h"
#include "U_frmcaricodistribuito.h"
#include "U_frmcoordinatepunti.h"
#include "U_frmdefterrenoroccia.h"
#include "U_frmelencocarichi.h"
#include "U_frmfiltro.h"
#include "U_frmgenerafalda.h"
#include "U_frmgeneraprofilo.h"
#include "U_frmgradoni.h"
#include "U_frmmaterialeintervento.h"
#include "U_frmmodificapunto.h"
#include "U_frmmuro.h"
#include "U_frmnewest.h"
#include "U_frmopzana.h"
#include "U_frmopzava.h"
#include "U_frmopzvis.h"
#include "U_frmparatia.h"
#include "U_frmpunto.h"
#include "U_frmpuntisupgen.h"
#include "U_frmricercasupgenerica.h"
#include "U_frmsuprottura.h"
#include "U_frmterraarmata.h"
#include "U_frmtipointervento.h"
#include "U_frmtirante.h"
#include "U_gradone.h"
#include "U_importa.h"
#include "U_limitimodello.h"
#include "U_muro.h"
#include "U_paratia.h"
#include "U_pendio.h"
#include "U_schedatiranti.h"
#include "U_tabellapunti.h"
#include "U_terraarmata.h"
#include "U_tirante.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"
#include "Zeedit.h"
#include "Zegrid.h"

namespace {

// Writes a double in the shortest form that reads back to the same double, whatever the locale:
// 0.030591 stays "0.030591", 1000 gives "1000", while 100000 becomes "1e+05" because that is
// shorter. The import and the fields must therefore get along with exponents. Values a hair
// outside a limit keep all their digits, which the refusal checks rely on.
std::string Numero(double v) {
    char b[64];
    // to_chars writes no closing zero, so the string is cut at the end pointer it returns; the
    // shortest form of a double fits easily in 64 characters.
    const auto r = std::to_chars(b, b + sizeof b, v);
    return std::string(b, r.ptr);
}

// ---------------------------------------------------------------------------
// The dialogs.

// A field of a dialog bound to a range of the table.
struct CampoLegato {
    // Used for the failure trace alone, so it need not match the caption in the dialog.
    std::string nome;
    // The address counts, not just the contents: the tests collect these pointers in a set and
    // compare it with the pointers of ValoriImportati(), so a copy of a table entry would be taken
    // for another range. Must not be null.
    const LimiteCampo* limite;
    // The edit, or the grid and its column.
    TZeEdit* edit = nullptr;
    // When set, this wins over the edit, which is then left null; a field with neither stops the
    // check of its dialog.
    ZeGrid* griglia = nullptr;
    // Column number as the grid's Colonna() counts it; read when a grid is given.
    int colonna = 0;
};

// The edit whose caption (its label, the unit aside) begins with the text.
TZeEdit* EditConDidascalia(QWidget* d, const char* didascalia) {
    // The first match among the children wins and the comparison is by prefix, so a caption that
    // begins another one has to be searched with care: "Percentuale armatura" would also match
    // "Percentuale armatura zona tesa". The callers pass Italian captions, hence the dialogs must
    // be built while Lingua is 0.
    for (TZeEdit* e : d->findChildren<TZeEdit*>())
        if (e->NomeCampo().startsWith(QString::fromUtf8(didascalia))) return e;
    // Null is not reported here; ControllaCampi stops on it with the dialog and field in the
    // trace.
    return nullptr;
}

// Compares what each field was bound to with the table entry it should come from, and records the
// entry in `visti`. The ASSERT lines leave this function alone: the caller goes on to the next
// dialog, but the fields after the failed one are neither compared nor recorded, so the final
// comparison of the sets may fail as well.
void ControllaCampi(const char* dialogo, const std::vector<CampoLegato>& campi, std::set<const LimiteCampo*>& visti) {
    for (const CampoLegato& c : campi) {
        SCOPED_TRACE(std::string(dialogo) + " " + c.nome);
        // Recorded before the comparisons, so that a wrong limit is reported once here and does
        // not show up again as a range no dialog binds.
        visti.insert(c.limite);
        const LimiteCampo& l = *c.limite;
        if (c.griglia) {
            // A grid column is compared on its limits and unit; its decimals are not checked,
            // unlike those of an edit.
            const TZeGridColumn* k = c.griglia->Colonna(c.colonna);
            ASSERT_NE(k, nullptr);
            EXPECT_EQ(l.Minimo, k->Min);
            EXPECT_EQ(l.Massimo, k->Max);
            EXPECT_EQ(l.Unita, k->Unita);
            continue;
        }
        // Catches a caption that EditConDidascalia did not find, before the pointer is used.
        ASSERT_NE(c.edit, nullptr);
        EXPECT_EQ(l.Minimo, c.edit->VMinimo);
        EXPECT_EQ(l.Massimo, c.edit->VMassimo);
        EXPECT_EQ(l.Decimali, c.edit->VNumDec);
        EXPECT_EQ(l.Unita, c.edit->VUnita);
    }
}

// Common base of the range tests, which need the application object for their dialogs. The tests
// switch the global language and the fixture puts it back.
class LimitiCampi : public ConApplicazione, public ::testing::Test {
protected:
    // Runs even when an ASSERT has left a test halfway, so a test that failed in English does not
    // hand English captions and messages to the next one, where Italian is expected.
    void TearDown() override { Lingua = 0; }
};

// ---------------------------------------------------------------------------
// The text import: the ACADS slope with a rock beside its soil, a
// concentrated and a distributed load, two walls (one with a shear key and
// an anchor, one on a row of piles of generic material and a row of
// micropiles), two sheet-pile walls (of concrete with an anchor, of generic
// material), a passive anchor, a block of reinforced earth and gabion
// benches. Each "{NAME}" stands for a value the cases change.

const std::map<std::string, double> PREDEFINITI = {
    // Soil and rock.
    {"T_PV", 2039.4}, {"T_PS", 2039.4}, {"T_FI", 19.6}, {"T_C", 0.030591}, {"T_FIT", 19.6}, {"T_CT", 0.030591},
    {"R_GSI", 50}, {"R_MI", 17}, {"R_SCI", 1000}, {"R_D", 0.7}, {"R_JRC", 16.9}, {"R_JCS", 960}, {"R_FIR", 29},
    // Extent, search, slices.
    {"LX", 50}, {"PX", 0}, {"OX", 6}, {"PGX", 0}, {"SN", 1}, {"SW", 1}, {"SNUM", 20},
    {"RAGGIO", 24}, {"PASSOX", 1}, {"PASSOY", 1}, {"INCREMENTO", 1}, {"EVALLE", 0}, {"EMONTE", 0}, {"XVALLE", 0},
    {"XMONTE", 0},
    // Loads.
    {"C_X", 20}, {"C_FY", 1000}, {"C_FX", 0}, {"C_PSI", 0.5}, {"D_QY", 1000}, {"D_QX", 0},
    // Wall with a shear key and an anchor.
    {"M_SC", 1}, {"M_RES", 0}, {"M_SIC", 1.3}, {"M_AP", 3}, {"M_ST", 0.3}, {"M_IE", 0}, {"M_II", 0}, {"M_SF", 0.5},
    {"M_MM", 1}, {"M_MV", 1.2}, {"M_AD", 0.5}, {"M_LD", 0.4}, {"M_RCK", 250}, {"M_PT", 0.3}, {"M_PC", 0.15},
    {"M_CF", 3}, {"M_DF", 20}, {"M_FYK", 4588.65},
    // The anchor of that wall, a metre below the wall's head (10).
    {"A_Y", 9}, {"A_L", 20}, {"A_INC", 15}, {"A_D", 20}, {"A_INT", 2}, {"A_LF", 5}, {"A_TIRO", 15000},
    // Wall on piles (at 25): a row half a metre from it of generic material,
    // a row of micropiles.
    {"P_X", 25.5}, {"P_L", 10}, {"P_DP", 0.5}, {"P_IP", 0.75}, {"P_E", 85000}, {"P_I", 1000}, {"P_A", 100},
    {"P_M", 0}, {"P_DT", 88.8}, {"P_ST", 8},
    // Sheet-pile walls.
    {"PA_L", 10}, {"PA_AC", 0.6}, {"PA_LC", 0.6}, {"PA_AI", 0}, {"PA_ARM", 1}, {"PA_DF", 20}, {"PB_T", 0},
    // Passive anchor.
    {"T_L", 20}, {"T_INC", 15}, {"T_D", 20}, {"T_INT", 2}, {"T_LC", 0.5}, {"T_AC", 1}, {"T_TIRO", 15000},
    {"T_LF", 5}, {"T_TAGLIO", 1000},
    // Reinforced earth.
    {"TA_INT", 0.5}, {"TA_TR", 1000}, {"TA_TG", 500}, {"TA_B", 4}, {"TA_S", 4}, {"TA_AD", 0.5},
    // Gabion benches.
    {"G_N", 3}, {"G_B", 1}, {"G_H", 1}, {"G_FV", 0.2}, {"G_FM", 0.2}, {"G_SF", 0.5}, {"G_INC", 0}, {"G_PESO", 2200},
    {"G_RES", 0}, {"G_SIC", 1.3},
};

// The base part of an intervention.
std::string Base(const std::string& nome, const std::string& x, const std::string& y, const std::string& scavo = "0",
                 const std::string& resistenza = "0", const std::string& peso = "2500",
                 const std::string& sicurezza = "1.3") {
    // The arguments are strings rather than numbers so that a caller can pass a placeholder such
    // as "{M_SC}" as easily as a value. The name is one word with "&" for the blank: "Muro&A" is
    // reported as "Muro A" in the messages. The trailing newline matters, since the part proper to
    // each kind of intervention is appended directly.
    return "4\n0 0\n1 0\n1 1\n0 1\n128 128 0\n" + nome + "\n" + x + " " + y + " " + scavo + " 0 0 0 " + resistenza +
           " 0 1 " + peso + " 0 " + sicurezza + " 1 0 0\n";
}

// An anchor after its base part.
std::string Tirante(const std::string& l, const std::string& inc, const std::string& d, const std::string& interasse,
                    const std::string& larghezzaCordolo, const std::string& altezzaCordolo, const std::string& tiro,
                    const std::string& fondazione, int passivo) {
    // The last number of the first line tells a passive anchor (1) from the others (0); the two
    // fixed zeros around the foundation length are not changed by the cases.
    return l + " " + inc + " " + d + " " + interasse + " " + larghezzaCordolo + " " + altezzaCordolo + " " + tiro +
           " 0 " + fondazione + " 0 " + std::to_string(passivo) + "\n0\n";
}

// A row of piles or a sheet-pile wall after its base part.
std::string Paratia(const std::string& lunghezza, const std::string& diametro, const std::string& interasse,
                    const std::string& larghezzaCordolo, const std::string& altezzaCordolo, const std::string& tubolare,
                    const std::string& spessore, const std::string& inefficace, int tipo, const std::string& armatura,
                    const std::string& diametroFerri, const std::string& tiranti, const std::string& sezione) {
    // An anchor is counted from the text itself: an empty `tiranti` writes 0 and adds nothing,
    // otherwise 1 is written and the anchor's block goes in just before the section's values. The
    // count and the block must agree, as the import reads the text in sequence. One anchor at most
    // can be given this way.
    return lunghezza + " " + diametro + " " + interasse + " " + larghezzaCordolo + " " + altezzaCordolo + " 250 " +
           tubolare + " " + spessore + " " + inefficace + "\n" + std::to_string(tipo) + " " +
           std::to_string(tiranti.empty() ? 0 : 1) + "\n0\n0\n0\n" + armatura + "\n0\n4\n" + diametroFerri +
           "\n4588.65\n0\n" + tiranti + sezione + "\n";
}

// Builds the template in order: placeholders are cut into the ACADS text, its closing lines are
// taken off, loads, water lines and interventions are appended, and the units are put back at the
// end. The order of the blocks is that of the format, so a new block has to go in its place and
// the counts changed with it.
std::string Modello() {
    // The soil block of ACADS as a template, and the rock after it.
    std::string t = TestoAcads1a();
    // Replaces the first occurrence and reports a text that is not there. The failure does not
    // stop the build, so one change in the ACADS sample can give several reports, of which the
    // first is the one to read.
    auto sostituisci = [&t](const std::string& da, const std::string& a) {
        const size_t k = t.find(da);
        EXPECT_NE(k, std::string::npos) << da;
        if (k != std::string::npos) t.replace(k, da.size(), a);
    };
    // The soil count goes from 1 to 2 because the rock is added after the ACADS soil a few lines
    // below; the messages then call it "Terreno 2".
    sostituisci("MM_CONVERT_VORN\n1  0", "MM_CONVERT_VORN\n2  0");
    // Just the right end of the extent's top side is a placeholder, so LX sets the length of the
    // model while its left end stays at 0.
    sostituisci("0 0  50 18  50  18", "0 0  50 18  {LX}  18");
    sostituisci("2039.4 2039.4 19.6 0.030591 19.6 0.030591\n50 17 1000 0.7 16.9 960 29\n",
                "{T_PV} {T_PS} {T_FI} {T_C} {T_FIT} {T_CT}\n50 17 1000 0.7 16.9 960 29\n");
    // The name line ends the block of the first soil, so the rock is inserted right after it. Its
    // strength values are fixed and its seven rock parameters are placeholders, while the same
    // seven numbers in the ACADS soil stay as they are.
    sostituisci("\nACADS\n",
                "\nACADS\n1\n2500 2600 30 0.1 30 0.1\n{R_GSI} {R_MI} {R_SCI} {R_D} {R_JRC} {R_JCS} "
                "{R_FIR}\n0 0 0\n0 0 250\nRoccia\n");
    // This line and the next one replaced begin with the same ten numbers. They are told apart by
    // what follows, "6 29" here and a line with 0.0001 there; a shorter search text would hit the
    // same line twice.
    sostituisci("0 0 0 0 10 10 0 0 10 10 6 29\n", "{PX} 0 0 0 10 10 0 0 10 10 {OX} 29\n");
    sostituisci("0 0 0 0 10 10 0 0 10 10\n0.0001", "{PGX} 0 0 0 10 10 0 0 10 10\n0.0001");
    // The search texts from here on include the newlines at both ends, so that they match a whole
    // line and not the tail of a longer one.
    sostituisci("\n1 1.0 20\n", "\n{SN} {SW} {SNUM}\n");
    // The radius, the grid's steps, the radius increment, the end forces.
    sostituisci("\n24.0\n", "\n{RAGGIO}\n");
    // The two steps and the radius increment change, the three counts of 8 around them stay fixed.
    sostituisci("\n1.0 1.0 8 8 1.0 8\n", "\n{PASSOX} {PASSOY} 8 8 {INCREMENTO} 8\n");
    sostituisci("\n0.0 0.0 0.3333333333333333\n", "\n{EVALLE} {EMONTE} 0.3333333333333333\n");
    sostituisci("\n0.25 0.75 0 0 0 0.0 0.0\n", "\n0.25 0.75 0 0 0 {XVALLE} {XMONTE}\n");
    // The last two numbers are the counts of loads and interventions: 2 and 7. They must follow
    // what is appended below (two walls, two sheet-pile walls, an anchor, the reinforced earth,
    // the benches), and the import test asserts both.
    sostituisci("\n1 1 0 0\n", "\n1 1 2 7\n");
    // The water lines (none) and the units (those of ACADS, in kN) close the
    // text: the loads go before them, the interventions between.
    const std::string acque = "0\n0\n0\n";
    // Three zeros for the water lines, then the units, where 2 2 and 6 6 are the force and
    // pressure choices that UnitaDelTesto() repeats. If these lines change, that function must
    // change too, or the expected ranges come out in other units.
    const std::string coda = acque + "0\n1\n2\n2\n2\n6\n6\n0\n";
    // Makes sure that what is about to be erased is really the water lines and units; with another
    // ending the loads would land in the wrong place and every case would fail for a reason hard
    // to see.
    EXPECT_EQ(t.substr(t.size() - coda.size()), coda);
    t.erase(t.size() - coda.size());
    // The first number is the kind of load, 0 for the concentrated and 1 for the distributed one.
    // The loads are numbered in this order in the messages, so "Load 1" is "Concentrato".
    t += "0 {C_FX} 0 {C_FY} 0 {C_X} 0 0 1 {C_PSI} Concentrato\n";
    t += "1 {D_QX} 0 {D_QY} 1000 30 40 0 0 1 Distribuito\n";
    // The water lines go back in before the interventions, the units after them: the closing text
    // is split in two, and the second half is added by the return.
    t += acque;
    // Wall with a shear key upstream and an anchor.
    t += "0\n" + Base("Muro&A", "15", "10", "{M_SC}", "{M_RES}", "2500", "{M_SIC}") +
         "{M_AP} {M_ST} {M_IE} {M_II} {M_SF} {M_MM} {M_MV} {M_AD} {M_LD} {M_RCK} 0.3 2.5\n1 0 1\n"
         "0\n0\n0\n{M_PT}\n{M_PC}\n0\n0\n{M_CF}\n{M_DF}\n{M_FYK}\n0\n" +
         Base("Tirante&1", "15", "{A_Y}") +
         Tirante("{A_L}", "{A_INC}", "{A_D}", "{A_INT}", "0.5", "1", "{A_TIRO}", "{A_LF}", 0);
    // Wall on a row of piles of generic material and a row of micropiles.
    t += "0\n" + Base("Muro&B", "25", "10") + "3 0.3 0 0 0.5 1 1.2 0 0 250 0.3 2.5\n0 2 0\n" +
         "0\n0\n0\n0.3\n0.15\n0\n0\n3\n20\n4588.65\n0\n" + Base("Pali&1", "{P_X}", "7") +
         Paratia("{P_L}", "{P_DP}", "{P_IP}", "0.6", "0.6", "88.8", "8", "0", PALI_MATERIALE_GENERICO, "1", "20", "",
                 "{P_E} {P_I} {P_A} 0 {P_M}") +
         Base("Pali&2", "26", "7") +
         Paratia("10", "0.5", "0.75", "0.6", "0.6", "{P_DT}", "{P_ST}", "0", PALI_MICROPALI, "1", "20", "",
                 "85000 1000 100 0 0");
    // Sheet-pile walls: of concrete with an anchor, of generic material.
    t += "1\n" + Base("Paratia&A", "35", "10") +
         Paratia("{PA_L}", "0.5", "0.75", "{PA_LC}", "{PA_AC}", "88.8", "8", "{PA_AI}", PALI_CALCESTRUZZO, "{PA_ARM}",
                 "{PA_DF}", Base("Tirante&2", "35", "9") + Tirante("20", "15", "20", "2", "0.5", "1", "15000", "5", 0),
                 "85000 1000 100 0 0");
    // The closing line of a generic section holds elastic modulus, inertia, area, shear and
    // moment. The pile row of the second wall varies four of them and leaves shear at 0; this wall
    // is there to vary the shear.
    t += "1\n" + Base("Paratia&B", "40", "10") +
         Paratia("10", "0.5", "0.75", "0.6", "0.6", "88.8", "8", "0", PALI_MATERIALE_GENERICO, "1", "20", "",
                 "85000 1000 100 {PB_T} 0");
    // A passive anchor.
    t += "2\n" + Base("Tirante&3", "45", "10", "0", "{T_TAGLIO}") +
         Tirante("{T_L}", "{T_INC}", "{T_D}", "{T_INT}", "{T_LC}", "{T_AC}", "{T_TIRO}", "{T_LF}", 1);
    // Reinforced earth.
    t += "4\n" + Base("Terra&armata", "50", "12") + "3 {TA_INT} {TA_TR} {TA_TG} {TA_B} {TA_S} {TA_AD} 0 0 0 0\n";
    // Gabion benches: the first bench's sizes stand for the others'.
    t += "3\n" + Base("Gradoni", "5", "6", "0", "{G_RES}", "{G_PESO}", "{G_SIC}") +
         "{G_N}\n1 1 3 {G_FV} {G_FM} 3.4 {G_SF} {G_INC}\n0\n0 0 0 0 0 0 0\n0 0\n{G_BASI}{G_ALTEZZE}";
    // Skips the six characters of the three water lines, already written before the interventions,
    // and leaves the units.
    return t + coda.substr(acque.size());
}

// The text with the values given and the defaults for the others.
std::string Testo(const std::map<std::string, double>& valori) {
    // Works on a copy of the defaults. A name that is not a placeholder is accepted without a word
    // and changes nothing in the text, so a misspelt name in a case shows up as an import that is
    // taken where a refusal was expected.
    std::map<std::string, double> v = PREDEFINITI;
    for (const auto& [k, x] : valori) v[k] = x;
    std::string t = Modello();
    // The benches: as many as their number says, the first with its sizes.
    const int n = static_cast<int>(v["G_N"]);
    // The template has one placeholder for all the widths and one for all the heights, because
    // their number depends on G_N. With G_N 3 and G_B 1.5 the widths become "1.5\n1\n1\n"; with a
    // G_N of 0 or less both lists are empty, and the text still agrees with its count.
    std::string basi, altezze;
    for (int i = 0; i < n; ++i) {
        basi += (i == 0 ? Numero(v["G_B"]) : "1") + "\n";
        altezze += (i == 0 ? Numero(v["G_H"]) : "1") + "\n";
    }
    // Replaces every occurrence and ends when none is left, which holds as long as the value does
    // not contain its own placeholder. The braces are part of the search, so "G_B" does not touch
    // "{G_BASI}"; the 2 added to the length is for them.
    auto metti = [&t](const std::string& nome, const std::string& valore) {
        for (size_t k; (k = t.find("{" + nome + "}")) != std::string::npos;) t.replace(k, nome.size() + 2, valore);
    };
    metti("G_BASI", basi);
    metti("G_ALTEZZE", altezze);
    // G_B and G_H have no placeholder of their own and pass through here without effect: they have
    // already gone into the two lists.
    for (const auto& [k, x] : v) metti(k, Numero(x));
    // A brace left over means a placeholder in the template without a default, which the import
    // would refuse for the wrong reason.
    EXPECT_EQ(t.find('{'), std::string::npos);
    return t;
}

// A range of the table and the value of the text that the import holds to it.
struct ValoreImportato {
    // Several entries may point to the same range, one for each value of the text held to it, as
    // the two grid steps do.
    const LimiteCampo* limite;
    // Name of the placeholder without its braces, as in PREDEFINITI; also the trace of the case.
    const char* nome;
    // The text's value for a value of the field (an anchor's depth is its
    // height below the wall's head, a pile row's offset its distance from
    // the wall).
    std::function<double(double)> testo = {};
    // Other values the case needs (the slices by width or by number).
    std::map<std::string, double> contesto = {};
    // The smallest value taken, when the import asks more than the field
    // (an extent has a side).
    double minimoPreso = std::numeric_limits<double>::quiet_NaN();
    // What the refusal says of the range below and above, when it says it
    // in words of its own.
    const char* sotto = nullptr;
    // For the extent the refusals are "(estensione)" below and "al massimo 2999 m" above, instead
    // of "da ... a ...". When one of these is set, the name of the field is not looked for in the
    // message.
    const char* sopra = nullptr;
    // The name the refusal gives the field, when not its range's own.
    const char* campo = nullptr;
};

// The units of the text's project (ACADS 1(a), in kN): the refusals give
// the ranges in them, as its fields would show them.
RecordUnita UnitaDelTesto() {
    // The groups not set here keep the defaults of the record; 2 is kN for the forces, and 6
    // matches the two pressure lines that close the text.
    RecordUnita u;
    u.Forza1 = u.Forza2 = 2;
    u.Pressione1 = u.Pressione2 = 6;
    return u;
}

// One entry for each value of the text that is tried outside and at the ends of its range. The
// first test also uses the list as the set of ranges the dialogs must bind, so a range added to a
// dialog needs an entry here and a placeholder in Modello().
std::vector<ValoreImportato> ValoriImportati() {
    // 10 is the head of the first wall in Modello(). The default A_Y of 9 is thus a depth of 1,
    // and a depth below its minimum becomes a height above the highest one accepted.
    auto profondita = [](double v) { return 10.0 - v; };
    // 25 is the abscissa of the second wall in Modello(): an offset of 0.5 gives the default P_X
    // of 25.5. If the wall is moved there, it must be moved here too.
    auto scostamento = [](double v) { return 25.0 + v; };
    // NAN in the fifth place means that the range's own minimum is taken. It is written out where
    // a later member, the name in the refusal, has to be given, since the members are filled by
    // position. Ranges shared by several values need that name to tell, say, step X from step Y.
    return {
        {&CAMPO_COORDINATA, "C_X"},
        {&CAMPO_LATO_ESTENSIONE, "LX", {}, {}, 0.01, "(estensione)", "al massimo 2999 m"},
        {&CAMPO_ORIGINE_MAGLIA, "OX"},
        {&CAMPO_PUNTO_P_CIRCOLARE, "PX"},
        {&CAMPO_PUNTO_P_GENERICA, "PGX"},
        {&CAMPO_LARGHEZZA_STRISCE, "SW", {}, {{"SN", 0}}},
        {&CAMPO_NUMERO_STRISCE, "SNUM", {}, {{"SN", 1}}},
        {&CAMPO_RAGGIO, "RAGGIO"},
        {&CAMPO_PASSO_MAGLIA, "PASSOX", {}, {}, NAN, nullptr, nullptr, "passo X della maglia dei centri"},
        {&CAMPO_PASSO_MAGLIA, "PASSOY", {}, {}, NAN, nullptr, nullptr, "passo Y della maglia dei centri"},
        {&CAMPO_INCREMENTO_RAGGIO, "INCREMENTO"},
        {&CAMPO_FORZA_CONTORNO, "EVALLE", {}, {}, NAN, nullptr, nullptr, "forza E di valle"},
        {&CAMPO_FORZA_CONTORNO, "EMONTE", {}, {}, NAN, nullptr, nullptr, "forza E di monte"},
        {&CAMPO_FORZA_CONTORNO, "XVALLE", {}, {}, NAN, nullptr, nullptr, "forza X di valle"},
        {&CAMPO_FORZA_CONTORNO, "XMONTE", {}, {}, NAN, nullptr, nullptr, "forza X di monte"},
        {&CAMPO_SCOSTAMENTO, "P_X", scostamento},
        {&CAMPO_SCOSTAMENTO, "A_Y", profondita},
        {&CAMPO_TERRENO_PESO_VOLUME, "T_PV"},
        {&CAMPO_TERRENO_PESO_SATURO, "T_PS"},
        {&CAMPO_TERRENO_ATTRITO, "T_FI"},
        {&CAMPO_TERRENO_COESIONE, "T_C"},
        {&CAMPO_TERRENO_ATTRITO_TOTALE, "T_FIT"},
        {&CAMPO_TERRENO_COESIONE_TOTALE, "T_CT"},
        {&CAMPO_ROCCIA_GSI, "R_GSI"},
        {&CAMPO_ROCCIA_MI, "R_MI"},
        {&CAMPO_ROCCIA_SIGMA_CI, "R_SCI"},
        {&CAMPO_ROCCIA_D, "R_D"},
        {&CAMPO_ROCCIA_JRC, "R_JRC"},
        {&CAMPO_ROCCIA_JCS, "R_JCS"},
        {&CAMPO_ROCCIA_ATTRITO_RESIDUO, "R_FIR"},
        {&CAMPO_CARICO_FORZA_Y, "C_FY"},
        {&CAMPO_CARICO_FORZA_X, "C_FX"},
        {&CAMPO_CARICO_VALORE_Y, "D_QY"},
        {&CAMPO_CARICO_VALORE_X, "D_QX"},
        {&CAMPO_CARICO_PSI2, "C_PSI"},
        {&CAMPO_INTERVENTO_ALTEZZA_SCAVO, "M_SC"},
        {&CAMPO_INTERVENTO_GRADO_SICUREZZA, "M_SIC"},
        {&CAMPO_OPERA_RESISTENZA, "M_RES"},
        {&CAMPO_MURO_ALTEZZA_PARAMENTO, "M_AP"},
        {&CAMPO_MURO_SPESSORE_TESTA, "M_ST"},
        {&CAMPO_MURO_INCLINAZIONE_ESTERNA, "M_IE"},
        {&CAMPO_MURO_INCLINAZIONE_INTERNA, "M_II"},
        {&CAMPO_MURO_MENSOLA_VALLE, "M_MV"},
        {&CAMPO_MURO_MENSOLA_MONTE, "M_MM"},
        {&CAMPO_MURO_SPESSORE_FONDAZIONE, "M_SF"},
        {&CAMPO_MURO_ALTEZZA_DENTE, "M_AD"},
        {&CAMPO_MURO_LARGHEZZA_DENTE, "M_LD"},
        {&CAMPO_PARATIA_ALTEZZA, "PA_L"},
        {&CAMPO_PALI_LUNGHEZZA, "P_L"},
        {&CAMPO_PALI_DIAMETRO, "P_DP"},
        {&CAMPO_PALI_INTERASSE, "P_IP"},
        {&CAMPO_PARATIA_ALTEZZA_CORDOLO, "PA_AC"},
        {&CAMPO_PARATIA_LARGHEZZA_CORDOLO, "PA_LC"},
        {&CAMPO_PALI_DIAMETRO_TUBOLARE, "P_DT"},
        {&CAMPO_PALI_SPESSORE_TUBOLARE, "P_ST"},
        {&CAMPO_PARATIA_ALTEZZA_INEFFICACE, "PA_AI"},
        {&CAMPO_MATERIALE_RCK, "M_RCK"},
        {&CAMPO_MATERIALE_ARMATURA_TESA, "M_PT"},
        {&CAMPO_MATERIALE_ARMATURA_COMPRESSA, "M_PC"},
        {&CAMPO_MATERIALE_ARMATURA, "PA_ARM"},
        {&CAMPO_MATERIALE_COPRIFERRO, "M_CF"},
        {&CAMPO_MATERIALE_DIAMETRO_TONDINI, "PA_DF"},
        {&CAMPO_MATERIALE_FYK, "M_FYK"},
        {&CAMPO_MATERIALE_AREA, "P_A"},
        {&CAMPO_MATERIALE_INERZIA, "P_I"},
        {&CAMPO_MATERIALE_MODULO_ELASTICO, "P_E"},
        {&CAMPO_MATERIALE_MOMENTO, "P_M"},
        {&CAMPO_MATERIALE_TAGLIO, "PB_T"},
        {&CAMPO_TIRANTE_LUNGHEZZA, "T_L"},
        {&CAMPO_TIRANTE_INCLINAZIONE, "A_INC"},
        {&CAMPO_TIRANTE_INTERASSE, "T_INT"},
        {&CAMPO_TIRANTE_LUNGHEZZA_FONDAZIONE, "A_LF"},
        {&CAMPO_TIRANTE_TIRO, "A_TIRO"},
        {&CAMPO_TIRANTE_TAGLIO, "T_TAGLIO"},
        {&CAMPO_TIRANTE_DIAMETRO, "T_D"},
        {&CAMPO_TIRANTE_ALTEZZA_CORDOLO, "T_AC"},
        {&CAMPO_TIRANTE_LARGHEZZA_CORDOLO, "T_LC"},
        {&CAMPO_TIRANTI_DIAMETRO, "A_D"},
        {&CAMPO_TERRA_ARMATA_INTERASSE, "TA_INT"},
        {&CAMPO_TERRA_ARMATA_TRAZIONE, "TA_TR"},
        {&CAMPO_TERRA_ARMATA_TAGLIO, "TA_TG"},
        {&CAMPO_TERRA_ARMATA_SOMMITA, "TA_S"},
        {&CAMPO_TERRA_ARMATA_BASE, "TA_B"},
        {&CAMPO_TERRA_ARMATA_ADERENZA, "TA_AD"},
        {&CAMPO_GRADONI_NUMERO, "G_N"},
        {&CAMPO_GRADONI_BASE, "G_B"},
        {&CAMPO_GRADONI_ALTEZZA, "G_H"},
        {&CAMPO_GRADONI_FONDAZIONE_VALLE, "G_FV"},
        {&CAMPO_GRADONI_FONDAZIONE_MONTE, "G_FM"},
        {&CAMPO_GRADONI_SPESSORE_FONDAZIONE, "G_SF"},
        {&CAMPO_GRADONI_INCLINAZIONE, "G_INC"},
        {&CAMPO_GRADONI_PESO_VOLUME, "G_PESO"},
        {&CAMPO_GRADONI_RESISTENZA, "G_RES"},
    };
}

// The ranges the import holds the text to.
std::set<const LimiteCampo*> LimitiImportati() {
    // Ranges with more than one entry fall together here, so the set can be compared with what the
    // dialogs bind, where a range is likewise counted once however many fields use it.
    std::set<const LimiteCampo*> s;
    for (const ValoreImportato& v : ValoriImportati()) s.insert(v.limite);
    return s;
}

}  // namespace

// Every range bound by a dialog is read from the opened dialog and compared
// with the table's; the ranges the dialogs bind are those the import holds
// the text to.
TEST_F(LimitiCampi, OgniCampoDeiDialoghiHaIlLimiteDellaTabella) {
    // The sample project must be open before the dialogs are built: some read the model, such as
    // its soils and its extent. It is closed at the end of the test.
    ProgettoEsempio esempio;
    std::set<const LimiteCampo*> visti;
    // Short name for the range most used below, that of the plain coordinates.
    const LimiteCampo* const c = &CAMPO_COORDINATA;
    {
        // The dialog takes pointers to these, so they are declared before it and outlive it.
        int adatta = 0, modo = 0;
        TfrmNewEst d(nullptr, &adatta, &modo);
        ControllaCampi("Estensioni",
                       {{"X", &CAMPO_LATO_ESTENSIONE, d.ZeEdit1},
                        {"Y", &CAMPO_LATO_ESTENSIONE, d.ZeEdit2},
                        {"origine X", c, d.ZeEdit3},
                        {"origine Y", c, d.ZeEdit4}},
                       visti);
    }
    {
        PuntoR p(10, 20);
        auto* d = new TfrmPunto(nullptr, &p);
        ControllaCampi("Punto", {{"X", c, d->ZeEdit1}, {"Y", c, d->ZeEdit2}}, visti);
        delete d;
        // The same dialog class edits a point or, built on a single number, a vertical shift; both
        // forms bind the coordinates' range but show different fields, so both are opened.
        TfrmModificaPunto m(nullptr, 4, &p);
        ControllaCampi("Punto n°", {{"X", c, m.ZeEdit1}, {"Y", c, m.ZeEdit2}}, visti);
        double dy = 0;
        TfrmModificaPunto t(nullptr, &dy);
        ControllaCampi("Trasla", {{"DY", c, t.ZeEdit1}}, visti);
        TfrmGeneraFalda f(nullptr, nullptr, 1, &dy);
        ControllaCampi("Genera linea freatica", {{"DY", c, f.ZeEdit1}}, visti);
    }
    {
        // The two abscissae of the generated profile are held to the side of the extent, not to
        // the coordinates' range as the ordinates are.
        TfrmGeneraProfilo d;
        ControllaCampi("Genera profilo",
                       {{"ordinata iniziale", c, d.ZeEdit1},
                        {"ordinata finale", c, d.ZeEdit2},
                        {"x1", &CAMPO_LATO_ESTENSIONE, d.ZeEdit4},
                        {"y1", c, d.ZeEdit5},
                        {"x2", &CAMPO_LATO_ESTENSIONE, d.ZeEdit6},
                        {"y2", c, d.ZeEdit7}},
                       visti);
    }
    {
        // The model's points are held to its extent, within the
        // coordinates' range.
        TfrmCoordinatePunti d;
        // These two ranges are computed from the open model and live in this block; they are not
        // entries of the table. What is asked of them is that both ends lie within the
        // coordinates' range.
        const LimiteCampo x = LimiteAscisseModello(), y = LimiteOrdinateModello();
        for (const LimiteCampo& l : {x, y}) EXPECT_TRUE(c->Contiene(l.Minimo) && c->Contiene(l.Massimo));
        // A set apart, thrown away: the addresses of the two local ranges in `visti` would make
        // the final comparison fail, as the import list cannot contain them.
        std::set<const LimiteCampo*> estensione;
        ControllaCampi("Coordinate punti", {{"X", &x, nullptr, d.ZeGrid1, 2}, {"Y", &y, nullptr, d.ZeGrid1, 3}},
                       estensione);
        TfrmPuntiSupGen s(nullptr, -1);
        ControllaCampi("Punti superficie", {{"X", c, nullptr, s.Griglia, 2}, {"Y", c, nullptr, s.Griglia, 3}}, visti);
    }
    {
        TfrmSupRottura d;
        ControllaCampi("Superficie circolare",
                       {{"origine X", &CAMPO_ORIGINE_MAGLIA, d.EdOrigineX},
                        {"origine Y", &CAMPO_ORIGINE_MAGLIA, d.EdOrigineY},
                        {"P X", &CAMPO_PUNTO_P_CIRCOLARE, d.EdPX},
                        {"P Y", &CAMPO_PUNTO_P_CIRCOLARE, d.EdPY},
                        {"P1 X", c, d.EdP1X},
                        {"P1 Y", c, d.EdP1Y},
                        {"P2 X", c, d.EdP2X},
                        {"P2 Y", c, d.EdP2Y},
                        {"Q1 X", c, d.EdQ1X},
                        {"Q1 Y", c, d.EdQ1Y},
                        {"Q2 X", c, d.EdQ2X},
                        {"Q2 Y", c, d.EdQ2Y},
                        {"Xv1", c, d.EdXv1},
                        {"Xv2", c, d.EdXv2},
                        {"Xm1", c, d.EdXm1},
                        {"Xm2", c, d.EdXm2},
                        {"passo X", &CAMPO_PASSO_MAGLIA, d.EdPassoX},
                        {"passo Y", &CAMPO_PASSO_MAGLIA, d.EdPassoY},
                        {"raggio", &CAMPO_RAGGIO, d.EdRaggio},
                        {"incremento", &CAMPO_INCREMENTO_RAGGIO, d.EdIncremento}},
                       visti);
        TfrmPassoMaglia passo;
        ControllaCampi("Passo maglia",
                       {{"passo X", &CAMPO_PASSO_MAGLIA, passo.EdPassoX},
                        {"passo Y", &CAMPO_PASSO_MAGLIA, passo.EdPassoY}},
                       visti);
        TfrmContorno contorno;
        ControllaCampi("Contorno",
                       {{"E valle", &CAMPO_FORZA_CONTORNO, contorno.ZeEdit4},
                        {"E monte", &CAMPO_FORZA_CONTORNO, contorno.ZeEdit5},
                        {"X valle", &CAMPO_FORZA_CONTORNO, contorno.ZeEdit8},
                        {"X monte", &CAMPO_FORZA_CONTORNO, contorno.ZeEdit9}},
                       visti);
        TfrmRicercaSupGenerica g;
        ControllaCampi("Ricerca generica",
                       {{"P X", &CAMPO_PUNTO_P_GENERICA, g.EdPX},
                        {"P Y", &CAMPO_PUNTO_P_GENERICA, g.EdPY},
                        {"P1 X", c, g.EdP1X},
                        {"P1 Y", c, g.EdP1Y},
                        {"P2 X", c, g.EdP2X},
                        {"P2 Y", c, g.EdP2Y},
                        {"Xvalle", c, g.EdXValle},
                        {"Xmonte", c, g.EdXMonte}},
                       visti);
        // The edits of this dialog are reached by index; 7 is left out on purpose of the list,
        // which covers the abscissae and the ordinate alone.
        TfrmCondizioniEscl e;
        ControllaCampi("Condizioni di esclusione",
                       {{"Xvalle minore", c, e.ZeEdit[4]},
                        {"Xmonte maggiore", c, e.ZeEdit[5]},
                        {"Y inferiore", c, e.ZeEdit[6]},
                        {"Xvalle maggiore", c, e.ZeEdit[8]},
                        {"Xmonte minore", c, e.ZeEdit[9]}},
                       visti);
        OPZ_VIS opzioni{};
        TfrmOpzVis v(nullptr, &opzioni);
        ControllaCampi("Opzioni di visualizzazione",
                       {{"Xvalle da", c, v.ZeEditXValleMin},
                        {"Xvalle a", c, v.ZeEditXValleMax},
                        {"Xmonte da", c, v.ZeEditXMonteMin},
                        {"Xmonte a", c, v.ZeEditXMonteMax}},
                       visti);
        TfrmOpzAna a;
        ControllaCampi(
            "Opzioni di analisi",
            {{"larghezza", &CAMPO_LARGHEZZA_STRISCE, a.ZeEdit5}, {"numero", &CAMPO_NUMERO_STRISCE, a.ZeEdit6}}, visti);
    }
    {
        // The dialog works on a copy of the first soil, so whatever it does the sample project
        // stays as it is.
        RecordTerreno t = Terreni[0];
        TfrmDefTerrenoRoccia d(nullptr, 0, &t);
        ControllaCampi("Terreno",
                       {{"peso", &CAMPO_TERRENO_PESO_VOLUME, d.EditPeso},
                        {"peso saturo", &CAMPO_TERRENO_PESO_SATURO, d.EditPesoSaturo},
                        {"attrito", &CAMPO_TERRENO_ATTRITO, d.EditAttrito},
                        {"coesione", &CAMPO_TERRENO_COESIONE, d.EditCoesione},
                        {"attrito totale", &CAMPO_TERRENO_ATTRITO_TOTALE, d.EditAttritoTotale},
                        {"coesione totale", &CAMPO_TERRENO_COESIONE_TOTALE, d.EditCoesioneTotale},
                        {"GSI", &CAMPO_ROCCIA_GSI, d.EditGSI},
                        {"mi", &CAMPO_ROCCIA_MI, d.Editmi},
                        {"sigma ci", &CAMPO_ROCCIA_SIGMA_CI, d.EditSigmaCi},
                        {"D", &CAMPO_ROCCIA_D, d.EditD},
                        {"JRC", &CAMPO_ROCCIA_JRC, d.EditJRC},
                        {"JCS", &CAMPO_ROCCIA_JCS, d.EditJCS},
                        {"attrito residuo", &CAMPO_ROCCIA_ATTRITO_RESIDUO, d.EditFiR}},
                       visti);
    }
    {
        RecordCarico k;
        InizializzaCarico(k);
        TfrmCaricoDistribuito d(nullptr, &k);
        ControllaCampi("Carico",
                       {{"posizione", c, d.EditPosizione},
                        {"forza Y", &CAMPO_CARICO_FORZA_Y, d.EditFy},
                        {"forza X", &CAMPO_CARICO_FORZA_X, d.EditFx},
                        {"Xi", c, d.EditXi},
                        {"Xf", c, d.EditXf},
                        {"Qyi", &CAMPO_CARICO_VALORE_Y, d.EditQyi},
                        {"Qyf", &CAMPO_CARICO_VALORE_Y, d.EditQyf},
                        {"Qxi", &CAMPO_CARICO_VALORE_X, d.EditQxi},
                        {"Qxf", &CAMPO_CARICO_VALORE_X, d.EditQxf},
                        {"psi2", &CAMPO_CARICO_PSI2, d.EditPsi2}},
                       visti);
    }
    // The wall and the sheet-pile wall carry the same anchor sheet, checked once for each. Its
    // diameter is bound to CAMPO_TIRANTI_DIAMETRO, whereas the dialog of a single anchor uses
    // CAMPO_TIRANTE_DIAMETRO: two entries of the table with names one letter apart, both needed
    // for the final comparison.
    auto tiranti = [&](const char* dialogo, SchedaTiranti* s) {
        ControllaCampi(dialogo,
                       {{"profondità", &CAMPO_SCOSTAMENTO, s->EditProfondita},
                        {"lunghezza", &CAMPO_TIRANTE_LUNGHEZZA, s->EditLunghezza},
                        {"inclinazione", &CAMPO_TIRANTE_INCLINAZIONE, s->EditInclinazione},
                        {"interasse", &CAMPO_TIRANTE_INTERASSE, s->EditInterasse},
                        {"diametro", &CAMPO_TIRANTI_DIAMETRO, s->EditDiametro},
                        {"fondazione", &CAMPO_TIRANTE_LUNGHEZZA_FONDAZIONE, s->EditFondazione},
                        {"tiro", &CAMPO_TIRANTE_TIRO, s->EditTiro},
                        {"taglio", &CAMPO_TIRANTE_TAGLIO, s->EditTaglio}},
                       visti);
    };
    {
        cMuro m(PuntoR(50, 30));
        TfrmMuro d(nullptr, -1, &m);
        ControllaCampi("Muro",
                       {{"paramento", &CAMPO_MURO_ALTEZZA_PARAMENTO, d.EditParamento},
                        {"testa", &CAMPO_MURO_SPESSORE_TESTA, d.EditTesta},
                        {"inclinazione esterna", &CAMPO_MURO_INCLINAZIONE_ESTERNA, d.EditIncEsterna},
                        {"inclinazione interna", &CAMPO_MURO_INCLINAZIONE_INTERNA, d.EditIncInterna},
                        {"mensola di valle", &CAMPO_MURO_MENSOLA_VALLE, d.EditValle},
                        {"mensola di monte", &CAMPO_MURO_MENSOLA_MONTE, d.EditMonte},
                        {"fondazione", &CAMPO_MURO_SPESSORE_FONDAZIONE, d.EditSpessoreFond},
                        {"altezza dente", &CAMPO_MURO_ALTEZZA_DENTE, d.EditAltDente},
                        {"larghezza dente", &CAMPO_MURO_LARGHEZZA_DENTE, d.EditLarDente},
                        {"resistenza", &CAMPO_OPERA_RESISTENZA, d.EditResistenza},
                        {"palo X", &CAMPO_SCOSTAMENTO, d.EditXPalo},
                        {"palo lunghezza", &CAMPO_PALI_LUNGHEZZA, d.EditLunghezzaPalo},
                        {"palo diametro", &CAMPO_PALI_DIAMETRO, d.EditDiametroPalo},
                        {"palo interasse", &CAMPO_PALI_INTERASSE, d.EditInterassePalo},
                        {"palo tubolare", &CAMPO_PALI_DIAMETRO_TUBOLARE, d.EditTubolare},
                        {"palo spessore", &CAMPO_PALI_SPESSORE_TUBOLARE, d.EditSpessoreTub},
                        {"X", c, d.EditX},
                        {"scavo", &CAMPO_INTERVENTO_ALTEZZA_SCAVO, d.EditScavo},
                        {"sicurezza", &CAMPO_INTERVENTO_GRADO_SICUREZZA, d.EditSicurezza}},
                       visti);
        tiranti("Muro, tiranti", d.Tiranti);
        // The fields of this dialog are looked up by caption. The two reinforcement percentages of
        // a wall need their whole caption, since they begin alike.
        TfrmMaterialeIntervento materiale(nullptr, -1, &m);
        ControllaCampi(
            "Materiale del muro",
            {{"Rbk", &CAMPO_MATERIALE_RCK, EditConDidascalia(&materiale, "Rbk")},
             {"tesa", &CAMPO_MATERIALE_ARMATURA_TESA, EditConDidascalia(&materiale, "Percentuale armatura zona tesa")},
             {"compressa", &CAMPO_MATERIALE_ARMATURA_COMPRESSA,
              EditConDidascalia(&materiale, "Percentuale armatura zona compressa")},
             {"copriferro", &CAMPO_MATERIALE_COPRIFERRO, EditConDidascalia(&materiale, "Copriferro")},
             {"tondini", &CAMPO_MATERIALE_DIAMETRO_TONDINI, EditConDidascalia(&materiale, "Diametro tondini")},
             {"fyk", &CAMPO_MATERIALE_FYK, EditConDidascalia(&materiale, "Tensione snervamento")}},
            visti);
    }
    {
        cParatia p(PuntoR(50, 30));
        TfrmParatia d(nullptr, -1, &p);
        ControllaCampi("Paratia",
                       {{"altezza", &CAMPO_PARATIA_ALTEZZA, d.EditAltezza},
                        {"diametro", &CAMPO_PALI_DIAMETRO, d.EditDiametro},
                        {"interasse", &CAMPO_PALI_INTERASSE, d.EditInterasse},
                        {"altezza cordolo", &CAMPO_PARATIA_ALTEZZA_CORDOLO, d.EditAltCordolo},
                        {"larghezza cordolo", &CAMPO_PARATIA_LARGHEZZA_CORDOLO, d.EditLarCordolo},
                        {"tubolare", &CAMPO_PALI_DIAMETRO_TUBOLARE, d.EditTubolare},
                        {"spessore", &CAMPO_PALI_SPESSORE_TUBOLARE, d.EditSpessore},
                        {"inefficace", &CAMPO_PARATIA_ALTEZZA_INEFFICACE, d.EditInefficace},
                        {"resistenza", &CAMPO_OPERA_RESISTENZA, d.EditResistenza},
                        {"X", c, d.EditX},
                        {"scavo", &CAMPO_INTERVENTO_ALTEZZA_SCAVO, d.EditScavo},
                        {"sicurezza", &CAMPO_INTERVENTO_GRADO_SICUREZZA, d.EditSicurezza}},
                       visti);
        tiranti("Paratia, tiranti", d.Tiranti);
        // For a sheet-pile wall there is one percentage of reinforcement, so the short caption is
        // enough. Here the values of a generic section are checked too: area, inertia, modulus,
        // moment and shear.
        TfrmMaterialeIntervento materiale(nullptr, 1, &p);
        ControllaCampi(
            "Materiale della paratia",
            {{"Rbk", &CAMPO_MATERIALE_RCK, EditConDidascalia(&materiale, "Rbk")},
             {"armatura", &CAMPO_MATERIALE_ARMATURA, EditConDidascalia(&materiale, "Percentuale armatura")},
             {"copriferro", &CAMPO_MATERIALE_COPRIFERRO, EditConDidascalia(&materiale, "Copriferro")},
             {"tondini", &CAMPO_MATERIALE_DIAMETRO_TONDINI, EditConDidascalia(&materiale, "Diametro tondini")},
             {"fyk", &CAMPO_MATERIALE_FYK, EditConDidascalia(&materiale, "Tensione snervamento")},
             {"area", &CAMPO_MATERIALE_AREA, EditConDidascalia(&materiale, "Area")},
             {"inerzia", &CAMPO_MATERIALE_INERZIA, EditConDidascalia(&materiale, "Inerzia")},
             {"modulo", &CAMPO_MATERIALE_MODULO_ELASTICO, EditConDidascalia(&materiale, "Modulo elastico")},
             {"momento", &CAMPO_MATERIALE_MOMENTO, EditConDidascalia(&materiale, "Momento ultimo")},
             {"taglio", &CAMPO_MATERIALE_TAGLIO, EditConDidascalia(&materiale, "Resistenza a taglio")}},
            visti);
    }
    {
        cTirante t(PuntoR(50, 30));
        TfrmTirante d(nullptr, -1, &t);
        ControllaCampi("Tirante",
                       {{"lunghezza", &CAMPO_TIRANTE_LUNGHEZZA, d.EditLunghezza},
                        {"inclinazione", &CAMPO_TIRANTE_INCLINAZIONE, d.EditInclinazione},
                        {"interasse", &CAMPO_TIRANTE_INTERASSE, d.EditInterasse},
                        {"diametro", &CAMPO_TIRANTE_DIAMETRO, d.EditDiametro},
                        {"altezza cordolo", &CAMPO_TIRANTE_ALTEZZA_CORDOLO, d.EditAltezzaCordolo},
                        {"larghezza cordolo", &CAMPO_TIRANTE_LARGHEZZA_CORDOLO, d.EditLarghezzaCordolo},
                        {"fondazione", &CAMPO_TIRANTE_LUNGHEZZA_FONDAZIONE, d.EditFondazione},
                        {"tiro", &CAMPO_TIRANTE_TIRO, d.EditTiro},
                        {"taglio", &CAMPO_TIRANTE_TAGLIO, d.EditTaglio},
                        {"X", c, d.EditX},
                        {"Y", c, d.EditY}},
                       visti);
    }
    {
        cTerraArmata a(PuntoR(50, 30));
        TfrmTerraArmata d(nullptr, -1, &a);
        ControllaCampi("Terra armata",
                       {{"interasse", &CAMPO_TERRA_ARMATA_INTERASSE, d.EditInterasse},
                        {"trazione", &CAMPO_TERRA_ARMATA_TRAZIONE, d.EditTrazione},
                        {"taglio", &CAMPO_TERRA_ARMATA_TAGLIO, d.EditTaglio},
                        {"sommità", &CAMPO_TERRA_ARMATA_SOMMITA, d.EditSommita},
                        {"base", &CAMPO_TERRA_ARMATA_BASE, d.EditBase},
                        {"aderenza", &CAMPO_TERRA_ARMATA_ADERENZA, d.EditRapporto},
                        {"X", c, d.EditX}},
                       visti);
    }
    {
        cGradone g(PuntoR(50, 30));
        TfrmGradoni d(nullptr, -1, &g);
        ControllaCampi("Gradoni",
                       {{"numero", &CAMPO_GRADONI_NUMERO, d.ZeEditNumero},
                        {"base", &CAMPO_GRADONI_BASE, d.ZeEditBase},
                        {"altezza", &CAMPO_GRADONI_ALTEZZA, d.ZeEditAltezza},
                        {"fondazione di valle", &CAMPO_GRADONI_FONDAZIONE_VALLE, d.EditFondazioneValle},
                        {"fondazione di monte", &CAMPO_GRADONI_FONDAZIONE_MONTE, d.EditFondazioneMonte},
                        {"spessore", &CAMPO_GRADONI_SPESSORE_FONDAZIONE, d.EditSpessore},
                        {"inclinazione", &CAMPO_GRADONI_INCLINAZIONE, d.EditInclinazione},
                        {"peso", &CAMPO_GRADONI_PESO_VOLUME, d.EditPeso},
                        {"resistenza", &CAMPO_GRADONI_RESISTENZA, d.EditResistenza},
                        {"X", c, d.EditPosizione},
                        {"sicurezza", &CAMPO_INTERVENTO_GRADO_SICUREZZA, d.EditSicurezza}},
                       visti);
        // The list of the benches edits the same widths and heights in a grid, so the two ranges
        // are read a second time from its columns 2 and 3.
        TfrmElencoGradoni e(nullptr, &g);
        ControllaCampi(
            "Elenco gradoni",
            {{"B", &CAMPO_GRADONI_BASE, nullptr, e.ZeGrid1, 2}, {"H", &CAMPO_GRADONI_ALTEZZA, nullptr, e.ZeGrid1, 3}},
            visti);
    }
    {
        double x = 10, scavo = 1;
        TfrmPosIntervento d(nullptr, &x, &scavo);
        ControllaCampi("Posizione intervento",
                       {{"X", c, d.EditX}, {"scavo", &CAMPO_INTERVENTO_ALTEZZA_SCAVO, d.EditScavo}}, visti);
    }
    {
        // The example lies inside the coordinates' range: the filter's
        // abscissae hold that range.
        TfrmFiltro d(nullptr);
        ControllaCampi("Filtro",
                       {{"X valle min", c, d.ZeEdit3},
                        {"X valle max", c, d.ZeEdit4},
                        {"X monte min", c, d.ZeEdit5},
                        {"X monte max", c, d.ZeEdit6}},
                       visti);
    }
    // Fails in both directions: a range bound by a dialog but not tried on the import, and a range
    // of the import that no dialog opened here binds. The sets hold addresses, so a failure has to
    // be traced by comparing the two lists.
    EXPECT_EQ(LimitiImportati(), visti);
}

// Each range of the table, in a text otherwise taken: just outside refused
// (naming the range, the project open before untouched), at each end taken.
TEST_F(LimitiCampi, OgniLimiteDellaTabellaTenutoDallImportazione) {
    CartellaTemporanea cartella("limiti");
    const std::string file = (cartella / "progetto.txt").string();
    // Writes the text and imports it. The temporary stream is destroyed at the end of its
    // statement, which closes the file before the import opens it; kept in a named variable it
    // could still hold unwritten text. Binary mode leaves the line ends as Testo() wrote them. The
    // register is emptied so that it holds the messages of this import alone.
    auto importa = [&](const std::map<std::string, double>& valori, RegistroMessaggi& registro) {
        std::ofstream(file, std::ios::binary) << Testo(valori);
        registro.Svuota();
        return ImportaDatiTesto(file);
    };
    {
        RegistroMessaggi registro;
        // The defaults must be taken without a word before any single value is changed; otherwise
        // each refusal below could come from something else in the text. The two counts show that
        // the import has read the whole text and not stopped early.
        ASSERT_EQ(1, importa({}, registro));
        ASSERT_EQ(0u, registro.Numero()) << registro.Testi()[0];
        ASSERT_EQ(7, Pendio.NumeroInterventi);
        ASSERT_EQ(2, Pendio.NumeroCarichi);
    }
    // Opened after the first import, because that import replaces the project in memory. From here
    // on there is a known project that a refusal must leave alone.
    ProgettoEsempio esempio;
    // The project as bytes, in the form it is saved in, so that a change in any saved datum is
    // seen without listing the data.
    auto stato = [] {
        BinWriter w;
        ScriviDatiProgetto(w);
        return w.Buffer();
    };
    // Refused with the words of the coordinates, not the field's name.
    const std::set<const LimiteCampo*> coordinate = {&CAMPO_COORDINATA, &CAMPO_ORIGINE_MAGLIA, &CAMPO_PUNTO_P_CIRCOLARE,
                                                     &CAMPO_PUNTO_P_GENERICA};
    for (const ValoreImportato& v : ValoriImportati()) {
        const LimiteCampo& l = *v.limite;
        SCOPED_TRACE(std::string(v.nome) + " " + l.Italiano);
        // Turns a value of the field into the one written in the text. For an anchor's depth the
        // sign turns round, so the value under the minimum is the higher one in the text.
        auto testo = [&v](double x) { return v.testo ? v.testo(x) : x; };
        // One unit of the last decimal the field shows, hence the nearest value a user could type
        // outside: 0.01 with two decimals, 1 with none.
        const double passo = std::pow(10.0, -l.Decimali);
        // The range as the field shows it in the text's units.
        const RecordUnita unita = ImpostazioniUnita;
        // NumeriDelCampo works in the units set globally, so these are switched for its call and
        // put back at once; left switched they would change the units the import runs under.
        ImpostazioniUnita = UnitaDelTesto();
        const NumeriMessaggio numeri = NumeriDelCampo(l, ',');
        ImpostazioniUnita = unita;
        const std::string intervallo = "da " + numeri.Minimo() + " a " + numeri.Massimo();
        const struct {
            double valore;
            const char* messaggio;
        } fuori[] = {{l.Minimo - passo, v.sotto}, {l.Massimo + passo, v.sopra}};
        for (const auto& f : fuori) {
            SCOPED_TRACE(Numero(f.valore));
            std::map<std::string, double> valori = v.contesto;
            // Set after the context, so the value under test wins should the context name it too.
            valori[v.nome] = testo(f.valore);
            // Taken again before each refusal and not once for all, because the imports that are
            // accepted below replace the project.
            const std::vector<uint8_t> prima = stato();
            RegistroMessaggi registro;
            EXPECT_EQ(0, importa(valori, registro));
            // Exactly one message: a refusal without explanation and a refusal followed by others
            // are both failures. It also makes it safe to read the first text below.
            ASSERT_EQ(1u, registro.Numero());
            const std::string atteso = f.messaggio ? f.messaggio : intervallo;
            EXPECT_TRUE(registro.Contiene(atteso)) << atteso << "\n" << registro.Testi()[0];
            if (!f.messaggio) {
                // The name looked for, in order: the word for the coordinates, the name given by
                // the case, the Italian name of the range. It is asked for only along with the
                // standard "da ... a ..." wording.
                EXPECT_TRUE(registro.Contiene(coordinate.count(v.limite) ? "coordinate "
                                              : v.campo                  ? v.campo
                                                                         : l.Italiano))
                    << registro.Testi()[0];
            }
            // A refusal must come before anything is written into the open project, or must undo
            // it all.
            EXPECT_EQ(prima, stato());
        }
        // For the extent this gives 0.01 in place of the range's minimum, since a model of no
        // length is refused although the field's range would admit it.
        const double minimo = std::isnan(v.minimoPreso) ? l.Minimo : v.minimoPreso;
        // Both ends belong to the range: the import must take them without any message, also after
        // the conversion of a depth or an offset.
        for (double dentro : {minimo, l.Massimo}) {
            SCOPED_TRACE(Numero(dentro));
            std::map<std::string, double> valori = v.contesto;
            valori[v.nome] = testo(dentro);
            RegistroMessaggi registro;
            EXPECT_EQ(1, importa(valori, registro));
            EXPECT_EQ(0u, registro.Numero()) << registro.Testi()[0];
        }
    }
}

// The refusal names the field and its range in the current language.
TEST_F(LimitiCampi, RifiutoNellaLinguaCorrente) {
    CartellaTemporanea cartella("limiti");
    const std::string file = (cartella / "progetto.txt").string();
    struct Caso {
        std::map<std::string, double> valori;
        int lingua;
        // A part of the message is enough. Numbers are in the units of the text: 1e7 kg of end
        // force is written as 98068.0592 kN, so a kilogram counts 0.00980680592 kN, and the limit
        // of 9806.7961 kN is 999999 kg. A value near a limit keeps its decimals: 50.004 written as
        // 50 would seem to lie within 0.1 to 50.
        const char* messaggio;
    } casi[] = {
        {{{"M_AP", 25}},
         0,
         "Intervento 1 \"Muro A\": altezza paramento 25 fuori dai limiti: da 0,1 a 20 m. Importazione annullata."},
        {{{"M_AP", 25}},
         1,
         "Intervention 1 \"Muro A\": facing height 25 out of range: from 0.1 to 20 m. Import cancelled."},
        {{{"A_D", 2}}, 0, "Intervento 1 \"Muro A\": tirante 1: diametro tiranti 2 fuori dai limiti: da 5 a 99 cm."},
        {{{"P_L", 60}}, 1, "Intervention 2 \"Muro B\": pile row 1: length 60 out of range: from 0.1 to 50 m."},
        {{{"P_L", 50.004}},
         0,
         "Intervento 2 \"Muro B\": palo 1: lunghezza 50,004 fuori dai limiti: da 0,1 a 50 m."},
        {{{"R_GSI", 0}}, 0, "Terreno 2 \"Roccia\": GSI 0 fuori dai limiti: da 1 a 100."},
        {{{"C_FY", 1e300}},
         1,
         "Load 1 \"Concentrato\": Y value 9.807E+297 out of range: from -98068.0494 to 98068.0494 kN. Import "
         "cancelled."},
        {{{"RAGGIO", 0}},
         0,
         "Opzioni di analisi: raggio 0 fuori dai limiti: da 1 a 100000 m. Importazione annullata."},
        {{{"INCREMENTO", -0.5}},
         1,
         "Analysis options: radius increment -0.5 out of range: from 0 to 1000 m. Import cancelled."},
        {{{"PASSOY", 1000.001}},
         0,
         "Opzioni di analisi: passo Y della maglia dei centri 1000,001 fuori dai limiti: da 0,01 a 1000 m."},
        {{{"XMONTE", 1e7}},
         1,
         "Analysis options: upstream force X 98068.0592 out of range: from 0 to 9806.7961 kN. Import cancelled."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.messaggio);
        std::ofstream(file, std::ios::binary) << Testo(c.valori);
        // Set just for the import, which composes the message in the language of that moment, and
        // put back before the checks so that a failed ASSERT leaves the rest in Italian.
        Lingua = c.lingua;
        RegistroMessaggi registro;
        EXPECT_EQ(0, ImportaDatiTesto(file));
        Lingua = 0;
        ASSERT_EQ(1u, registro.Numero());
        EXPECT_TRUE(registro.Contiene(c.messaggio)) << registro.Testi()[0];
    }
}

// A field's message gives its range as the field shows numbers: in the
// user's units (kN/m³, not the kg/m³ kept inside), with the decimal sign of
// the field (a comma in Italian), the limits of a unit conversion to the
// field's decimals and whole limits without decimals.
TEST_F(LimitiCampi, IlMessaggioDelCampoComeIlCampoMostraINumeri) {
    ProgettoEsempio esempio;
    // Built without arguments it is a copy of the default locale of the moment, kept to be put
    // back at the end.
    const QLocale locale;
    struct Caso {
        int lingua;
        QLocale::Language localita;
        int forza;  // the unit of forces: 0 kg, 2 kN
        // Pointer to a member, because the field does not exist until the dialog of the case is
        // built inside the loop.
        TZeEdit* TfrmDefTerrenoRoccia::*campo;
        const char* testo;
        // The whole message is compared. With kN chosen, 10 and 30000 kg/m³ become 0.098 and
        // 294.204, written with one decimal as 0.1 and 294.2; with kg they are whole and take no
        // decimals.
        const char* messaggio;
    } casi[] = {
        {0, QLocale::Italian, 2, &TfrmDefTerrenoRoccia::EditPeso, "1000",
         "Peso di volume [kN/mc]: valore fuori dai limiti ammessi [0,1..294,2]"},
        {1, QLocale::English, 2, &TfrmDefTerrenoRoccia::EditPeso, "0.05",
         "Unit weight natural [kN/m³]: value outside the allowed range [0.1..294.2]"},
        {1, QLocale::English, 0, &TfrmDefTerrenoRoccia::EditPeso, "5",
         "Unit weight natural [kg/m³]: value outside the allowed range [10..30000]"},
        {0, QLocale::Italian, 2, &TfrmDefTerrenoRoccia::EditAttrito, "80,004",
         "Angolo di attrito [°]: valore fuori dai limiti ammessi [0..80]"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.messaggio);
        Lingua = c.lingua;
        // Language, locale and unit are all set before the dialog is built, since its captions and
        // numbers are made from them. The language sets the words, the locale the decimal sign.
        QLocale::setDefault(QLocale(c.localita));
        ImpostazioniUnita.Forza1 = c.forza;
        // A fresh copy of the soil for each case, bound to the dialog; the two values kept next
        // are what it must still hold after the refusal.
        RecordTerreno t = Terreni[0];
        const double peso = t.PesoVolume, attrito = t.AngoloAttrito;
        {
            TfrmDefTerrenoRoccia d(nullptr, 0, &t);
            TZeEdit* campo = d.*c.campo;
            RegistroMessaggi registro;
            DigitaNelCampo(*campo, QString::fromUtf8(c.testo));
            // Typing alone does not check the range; reading the value commits the text, and the
            // message comes at that point. The register is created before, so that it catches it.
            campo->GetValue();
            EXPECT_EQ(registro.Testi(), std::vector<std::string>{c.messaggio});
        }
        // Compared after the dialog is gone, so that a value written while it closes would be seen
        // too.
        EXPECT_DOUBLE_EQ(t.PesoVolume, peso);
        EXPECT_DOUBLE_EQ(t.AngoloAttrito, attrito);
    }
    QLocale::setDefault(locale);
    ImpostazioniUnita.Forza1 = 0;
}

// The loads list shows every abscissa the load's editor takes whole, in
// metres and in millimetres: its cells of the first and last abscissa are
// as wide as the text of the farthest coordinate.
TEST_F(LimitiCampi, ElencoCarichiMostraOgniAscissaIntera) {
    ProgettoEsempio esempio;
    RecordCarico concentrato;
    InizializzaCarico(concentrato);
    concentrato.Tipo = CARICO_CONCENTRATO;
    concentrato.XInizio = CAMPO_COORDINATA.Minimo;
    Pendio.AggiungiCarico(concentrato);
    // The farthest abscissae go to the load already in the sample, at both ends; the one added
    // above has just its position at the minimum. Together they must give the two rows asserted
    // below.
    Pendio.Carichi[0].XInizio = CAMPO_COORDINATA.Minimo;
    Pendio.Carichi[0].XFine = CAMPO_COORDINATA.Massimo;
    // 0 is metres and 2 millimetres, where the same coordinate takes three more digits: the wider
    // of the two texts decides whether the column is large enough.
    for (int unita : {0, 2}) {
        SCOPED_TRACE(unita);
        ImpostazioniUnita.Lunghezza1 = unita;
        auto* elenco = new TfrmElencoCarichi(nullptr);
        ZeGrid* g = elenco->ZeGrid1;
        ASSERT_EQ(2, g->DataRowCount);
        for (int r = 1; r <= 2; ++r)
            for (int c : {4, 5}) {
                QVariant v;
                g->OnCellLoaded(g, c, r, v);
                // The two columns give their content differently: column 4 hands over a number
                // that the grid turns into text, column 5 a text already made. Measuring the raw
                // value of column 4 would miss the conversion to the user's unit.
                const QString testo = c == 4 ? g->ConvertDataToGrid(c, v) : v.toString();
                // Right-aligned four pixels from the cell's edge, in the grid's font.
                const int serve = QFontMetrics(g->font()).horizontalAdvance(testo) + 4;
                EXPECT_LE(serve, g->ColWidth(c)) << testo.toStdString() << " nella colonna " << c;
            }
        // The picture is for a person to look at; the result of saving it is not checked.
        if (unita == 0) {
            elenco->show();
            elenco->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/elenco_carichi_ascisse.png"));
        }
        // Deleted inside the loop, so the list for the next unit is built anew with its own
        // widths.
        delete elenco;
    }
    ImpostazioniUnita.Lunghezza1 = 0;
}

// ---------------------------------------------------------------------------
// The limits a range message writes, under every choice of units.

namespace {

// Gives the name as text and the address from a single word, so the two cannot differ. The names
// are later compared with those declared in the header.
#define R(campo) {#campo, &campo}
// Every range of the table, by the name it is declared with.
const std::pair<const char*, const LimiteCampo*> TABELLA[] = {
    R(CAMPO_COORDINATA), R(CAMPO_LATO_ESTENSIONE), R(CAMPO_SCOSTAMENTO), R(CAMPO_ORIGINE_MAGLIA),
    R(CAMPO_PUNTO_P_CIRCOLARE), R(CAMPO_PUNTO_P_GENERICA), R(CAMPO_PASSO_MAGLIA), R(CAMPO_PUNTI_MAGLIA),
    R(CAMPO_RAGGIO), R(CAMPO_INCREMENTO_RAGGIO), R(CAMPO_NUMERO_INCREMENTI), R(CAMPO_SUDDIVISIONI),
    R(CAMPO_GENERA_PASSO), R(CAMPO_GENERA_PASSO_ROTAZIONE), R(CAMPO_GENERA_PASSI_DA), R(CAMPO_GENERA_PASSI_A),
    R(CAMPO_K_JANBU), R(CAMPO_PARAMETRO_FUNZIONE), R(CAMPO_ESPONENTE_TOLLERANZA), R(CAMPO_FORZA_CONTORNO),
    R(CAMPO_ALTEZZA_FORZA_CONTORNO), R(CAMPO_SICUREZZA_INTERVENTI), R(CAMPO_ESCLUSIONE_CORDA),
    R(CAMPO_ESCLUSIONE_FRECCIA), R(CAMPO_ESCLUSIONE_FRECCIA_CORDA), R(CAMPO_ESCLUSIONE_VOLUME),
    R(CAMPO_ESCLUSIONE_PENDENZA), R(CAMPO_ESCLUSIONE_COEFFICIENTE), R(CAMPO_SISMA_INTENSITA_DM96),
    R(CAMPO_SISMA_RAPPORTO_VERTICALE), R(CAMPO_SISMA_AG), R(CAMPO_SISMA_F0), R(CAMPO_SISMA_TC), R(CAMPO_SISMA_SS),
    R(CAMPO_SISMA_ST), R(CAMPO_SISMA_BETA), R(CAMPO_ACCELEROGRAMMA_FATTORE), R(CAMPO_ACCELEROGRAMMA_TEMPO),
    R(CAMPO_ACCELEROGRAMMA_DURATA), R(CAMPO_ACCELEROGRAMMA_CONTEGGIO), R(CAMPO_ACCELEROGRAMMA_SEME),
    R(CAMPO_COEFFICIENTE_AZIONI), R(CAMPO_COEFFICIENTE_PARAMETRI), R(CAMPO_COEFFICIENTE_SICUREZZA),
    R(CAMPO_FILTRO_FS_MINIMO), R(CAMPO_FS), R(CAMPO_VOLUME_SUPERFICIE), R(CAMPO_NUMERO_SUPERFICIE),
    R(CAMPO_DISTANZA_QUOTE), R(CAMPO_ALTEZZA_RETTANGOLO_QUOTE), R(CAMPO_SCALA_CARICHI_CONCENTRATI),
    R(CAMPO_SCALA_CARICHI_DISTRIBUITI), R(CAMPO_PASSO_GRIGLIA), R(CAMPO_TOLLERANZA_PUNTO), R(CAMPO_SCALA_DISEGNI),
    R(CAMPO_DISTANZA_DISEGNI), R(CAMPO_PASSO_SNAP), R(CAMPO_ANGOLO_DIDASCALIA), R(CAMPO_MINUTI_SALVATAGGIO),
    R(CAMPO_LIVELLI_UNDO), R(CAMPO_BANDE_GRADIENTE), R(CAMPO_PUNTI_PROFILO), R(CAMPO_SCALA_DXF),
    R(CAMPO_LARGHEZZA_STRISCE), R(CAMPO_NUMERO_STRISCE), R(CAMPO_TERRENO_PESO_VOLUME), R(CAMPO_TERRENO_PESO_SATURO),
    R(CAMPO_TERRENO_ATTRITO), R(CAMPO_TERRENO_COESIONE), R(CAMPO_TERRENO_ATTRITO_TOTALE),
    R(CAMPO_TERRENO_COESIONE_TOTALE), R(CAMPO_ROCCIA_GSI), R(CAMPO_ROCCIA_MI), R(CAMPO_ROCCIA_SIGMA_CI),
    R(CAMPO_ROCCIA_D), R(CAMPO_ROCCIA_JRC), R(CAMPO_ROCCIA_JCS), R(CAMPO_ROCCIA_ATTRITO_RESIDUO),
    R(CAMPO_CARICO_FORZA_Y), R(CAMPO_CARICO_FORZA_X), R(CAMPO_CARICO_VALORE_Y), R(CAMPO_CARICO_VALORE_X),
    R(CAMPO_CARICO_PSI2), R(CAMPO_INTERVENTO_ALTEZZA_SCAVO), R(CAMPO_INTERVENTO_GRADO_SICUREZZA),
    R(CAMPO_OPERA_RESISTENZA), R(CAMPO_MURO_ALTEZZA_PARAMENTO), R(CAMPO_MURO_SPESSORE_TESTA),
    R(CAMPO_MURO_INCLINAZIONE_ESTERNA), R(CAMPO_MURO_INCLINAZIONE_INTERNA), R(CAMPO_MURO_MENSOLA_VALLE),
    R(CAMPO_MURO_MENSOLA_MONTE), R(CAMPO_MURO_SPESSORE_FONDAZIONE), R(CAMPO_MURO_ALTEZZA_DENTE),
    R(CAMPO_MURO_LARGHEZZA_DENTE), R(CAMPO_PARATIA_ALTEZZA), R(CAMPO_PALI_LUNGHEZZA), R(CAMPO_PALI_DIAMETRO),
    R(CAMPO_PALI_INTERASSE), R(CAMPO_PARATIA_ALTEZZA_CORDOLO), R(CAMPO_PARATIA_LARGHEZZA_CORDOLO),
    R(CAMPO_PALI_DIAMETRO_TUBOLARE), R(CAMPO_PALI_SPESSORE_TUBOLARE), R(CAMPO_PARATIA_ALTEZZA_INEFFICACE),
    R(CAMPO_MATERIALE_RCK), R(CAMPO_MATERIALE_ARMATURA_TESA), R(CAMPO_MATERIALE_ARMATURA_COMPRESSA),
    R(CAMPO_MATERIALE_ARMATURA), R(CAMPO_MATERIALE_COPRIFERRO), R(CAMPO_MATERIALE_DIAMETRO_TONDINI),
    R(CAMPO_MATERIALE_FYK), R(CAMPO_MATERIALE_AREA), R(CAMPO_MATERIALE_INERZIA), R(CAMPO_MATERIALE_MODULO_ELASTICO),
    R(CAMPO_MATERIALE_MOMENTO), R(CAMPO_MATERIALE_TAGLIO), R(CAMPO_TIRANTE_LUNGHEZZA),
    R(CAMPO_TIRANTE_INCLINAZIONE), R(CAMPO_TIRANTE_INTERASSE), R(CAMPO_TIRANTE_LUNGHEZZA_FONDAZIONE),
    R(CAMPO_TIRANTE_TIRO), R(CAMPO_TIRANTE_TAGLIO), R(CAMPO_TIRANTE_DIAMETRO), R(CAMPO_TIRANTE_ALTEZZA_CORDOLO),
    R(CAMPO_TIRANTE_LARGHEZZA_CORDOLO), R(CAMPO_TIRANTI_DIAMETRO), R(CAMPO_TERRA_ARMATA_INTERASSE),
    R(CAMPO_TERRA_ARMATA_TRAZIONE), R(CAMPO_TERRA_ARMATA_TAGLIO), R(CAMPO_TERRA_ARMATA_SOMMITA),
    R(CAMPO_TERRA_ARMATA_BASE), R(CAMPO_TERRA_ARMATA_ADERENZA), R(CAMPO_GRADONI_NUMERO), R(CAMPO_GRADONI_BASE),
    R(CAMPO_GRADONI_ALTEZZA), R(CAMPO_GRADONI_FONDAZIONE_VALLE), R(CAMPO_GRADONI_FONDAZIONE_MONTE),
    R(CAMPO_GRADONI_SPESSORE_FONDAZIONE), R(CAMPO_GRADONI_INCLINAZIONE), R(CAMPO_GRADONI_PESO_VOLUME),
    R(CAMPO_GRADONI_RESISTENZA)};
#undef R

// The groups of the units dialog, each with its number of choices.
const std::pair<int32_t RecordUnita::*, int> GRUPPI_UNITA[] = {
    {&RecordUnita::Lunghezza1, 6}, {&RecordUnita::Lunghezza2, 6}, {&RecordUnita::Lunghezza3, 6},
    {&RecordUnita::Forza1, 7},     {&RecordUnita::Forza2, 7},     {&RecordUnita::Pressione1, 10},
    {&RecordUnita::Pressione2, 10}, {&RecordUnita::Angolo, 3}};

// Every choice of units that shows the kind of value otherwise: each choice
// of the groups its display unit depends on, the others at their defaults.
std::vector<RecordUnita> ScelteDelleUnita(TipoUnita k) {
    // Starts from one choice, the defaults, and multiplies it by the choices of each group that
    // affects the kind of value. A kind that depends on a length group and a force group ends with
    // 6 x 7 = 42 records; one without a unit keeps the single default. Leaves the global units as
    // it found them.
    std::vector<RecordUnita> scelte{RecordUnita{}};
    const RecordUnita prima = ImpostazioniUnita;
    for (const auto& [gruppo, n] : GRUPPI_UNITA) {
        // Angles are tied to their group by name, without asking the conversion factor.
        bool conta = k == ANGOLI && gruppo == &RecordUnita::Angolo;
        // Looks for one choice of this group that changes the conversion factor while the other
        // groups are at their defaults; the loop ends at the first found. The record is reset at
        // each turn, so that a trial does not build on the one before.
        for (int i = 0; i < n && !conta; ++i) {
            ImpostazioniUnita = RecordUnita{};
            const double predefinito = FattoreConversione(k);
            ImpostazioniUnita.*gruppo = i;
            conta = FattoreConversione(k) != predefinito;
        }
        if (!conta) continue;
        // Each record collected so far is repeated once for each choice of this group. The new
        // list replaces the old one only when complete, since the old one is being read meanwhile.
        std::vector<RecordUnita> tutte;
        for (const RecordUnita& s : scelte)
            for (int i = 0; i < n; ++i) {
                tutte.push_back(s);
                tutte.back().*gruppo = i;
            }
        scelte = std::move(tutte);
    }
    // The trials above have written into the global units, which the caller sets itself for each
    // case.
    ImpostazioniUnita = prima;
    return scelte;
}

// A field of the range as the dialogs make one (whole numbers for a whole
// count, else a double in the user's unit), holding the middle of the range;
// the text typed over it and committed. The messages shown and the value
// the field then holds (internal unit).
struct Immissione {
    std::vector<std::string> messaggi;
    // A whole number is returned as a double too, so that the caller can hold it against the range
    // in the same way.
    double valore;
    // Typing the text already shown would prove nothing about whether the field takes it; the
    // sweep counts that as a failure of the case.
    bool invariato;  // the text was the one the field showed
};
// Stands for any field of the program bound to a range, without needing a dialog: the same
// settings ControllaCampi compares are put on a bare edit.
Immissione DigitaNelCampoDelLimite(const LimiteCampo& l, const std::string& testo) {
    RegistroMessaggi registro;
    // Owns the edit, which is therefore not deleted by hand; both go when the function returns,
    // after the result has been built.
    QWidget forma;
    auto* e = new TZeEdit(&forma);
    // No decimals is not enough to make an integer field: a value with a unit may show none and
    // still need fractions inside once it is converted.
    const bool intero = l.Decimali == 0 && l.Unita == UDIM;
    e->Vtype = intero ? TINT : TDOUBLE;
    e->VUnita = l.Unita;
    e->VNumDec = l.Decimali;
    e->VMinimo = l.Minimo;
    e->VMassimo = l.Massimo;
    // The middle lies within the range and is far from the limits to be typed: 10.05 for a range
    // of 0.1 to 20.
    double d = (l.Minimo + l.Massimo) / 2;
    int n = static_cast<int>(d);
    // The variable is bound after type, unit, decimals and limits are set, as the field shows its
    // value by them. Which of the two variables is handed over must agree with Vtype, since the
    // pointer carries no type.
    e->SetVar(intero ? static_cast<void*>(&n) : static_cast<void*>(&d), nullptr, nullptr, 0);
    // Read before typing, while the field still shows the middle value.
    const bool invariato = e->text().toStdString() == testo;
    DigitaNelCampo(*e, QString::fromStdString(testo));
    e->GetValue();
    // The value comes from the bound variable, not from the field's text, so it is what the
    // program would go on to use.
    return {registro.Testi(), intero ? n : d, invariato};
}

// strtod takes a point as decimal sign in the C locale and stops at the first character that is no
// part of a number; the sweep has the fields write in English for this reason too.
double Letto(const std::string& testo) { return std::strtod(testo.c_str(), nullptr); }

}  // namespace

// The declared ranges are those the sweep below goes through.
TEST_F(LimitiCampi, LaTabellaDeiLimitiPercorsaPerIntero) {
    // The header is read as text, because the language offers no way to list its constants. If it
    // cannot be opened the set of declared names is empty and the comparison fails, so the check
    // does not pass by accident.
    std::ifstream f(PercorsoSorgente("src/model/U_limitimodello.h"));
    const std::string testo((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::set<std::string> dichiarati, percorsi;
    // Depends on the way the ranges are declared: this exact wording, then the name, then the
    // opening brace with nothing between. A range declared otherwise would escape the check.
    const std::string segno = "inline constexpr LimiteCampo ";
    for (size_t p = testo.find(segno); p != std::string::npos; p = testo.find(segno, p + 1)) {
        const size_t inizio = p + segno.size();
        // The name is what stands between the declaration's wording and the brace.
        dichiarati.insert(testo.substr(inizio, testo.find('{', inizio) - inizio));
    }
    for (const auto& [nome, limite] : TABELLA) percorsi.insert(nome);
    // A range added to the header must be added to TABELLA, and one removed taken out, or the
    // sweep would leave it aside unnoticed.
    EXPECT_EQ(dichiarati, percorsi);
}

// Every range of the table under every choice of units its value is shown
// in: each limit the field's message writes, typed back into the field, is
// taken (and held within the range); the range is written as one value only
// when it is one; a value just outside the true range is refused. The data
// check and the imports write the same limits (NumeriDelCampo).
TEST_F(LimitiCampi, OgniLimiteScrittoSiRidigitaNelCampo) {
    const RecordUnita prima = ImpostazioniUnita;
    const QLocale locale;
    // The messages are taken apart below by their English words, and the numbers by their decimal
    // point, so both the language and the locale are fixed here.
    Lingua = 1;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    int casi = 0;
    // Faults are gathered and reported together at the end, with their number: under so many units
    // one report each would bury the pattern.
    std::vector<std::string> errati;
    const std::string segno = "allowed range [";
    for (const auto& [nome, limite] : TABELLA) {
        const LimiteCampo& l = *limite;
        for (const RecordUnita& unita : ScelteDelleUnita(l.Unita)) {
            ImpostazioniUnita = unita;
            ++casi;
            const std::string caso = std::string(nome) + " in " + NomeUnita(l.Unita, 1) + " (lengths " +
                                     NomeUnita(LUNG1, 1) + ", " + NomeUnita(LUNG2, 1) + ", " + NomeUnita(LUNG3, 1) +
                                     ")";
            std::vector<std::string> guasti;
            // 1e300 is outside every range in any unit, so the field must answer with its range
            // message, from which the two limits are read as the user sees them.
            const Immissione fuori = DigitaNelCampoDelLimite(l, "1e300");
            const std::string messaggio = fuori.messaggi.empty() ? std::string() : fuori.messaggi.back();
            const size_t a = messaggio.find(segno), b = messaggio.rfind(']'), punti = messaggio.find("..", a);
            // Without the expected form of the message there are no limits to cut out: the case is
            // noted and left, as the positions would be meaningless.
            if (fuori.messaggi.size() != 1 || a == std::string::npos || punti == std::string::npos || b < punti) {
                errati.push_back(caso + ": no range message for 1e300");
                continue;
            }
            // From "allowed range [0.1..294.2]" come "0.1" and "294.2". The search for the two
            // points together is not misled by the decimal point of a number.
            const std::string minimo = messaggio.substr(a + segno.size(), punti - a - segno.size());
            const std::string massimo = messaggio.substr(punti + 2, b - punti - 2);
            const std::string scritto = "[" + minimo + ".." + massimo + "]";
            // The same limits as the data check and the imports write them; any difference from
            // the field would have the user correct a value towards a limit that the field does
            // not show.
            const NumeriMessaggio numeri = NumeriDelCampo(l, '.');
            if (numeri.Minimo() != minimo || numeri.Massimo() != massimo)
                guasti.push_back("the data check writes [" + numeri.Minimo() + ".." + numeri.Massimo() + "]");
            // Rounding to few decimals in a large unit can bring two different limits to the same
            // text, such as "[0..0]", which would tell the user nothing. Equal limits are accepted
            // only where the range itself is one value.
            if (l.Minimo < l.Massimo && !(Letto(minimo) < Letto(massimo))) guasti.push_back("one value");
            for (const std::string& t : {minimo, massimo}) {
                const Immissione dentro = DigitaNelCampoDelLimite(l, t);
                // A rounded limit may fall slightly outside the true range when converted back. It
                // must still be accepted, and the value then held must lie inside.
                if (dentro.invariato || !dentro.messaggi.empty() || !l.Contiene(dentro.valore))
                    guasti.push_back(t + (dentro.invariato ? " is the text shown" : " refused"));
            }
            // Just outside each end of the true range, in the user's unit.
            const bool intero = l.Decimali == 0 && l.Unita == UDIM;
            for (int verso : {-1, 1}) {
                // Starts from the exact limit in the user's unit, not from the rounded one in the
                // message, which may lie on either side of it.
                const double v = ValoreMostrato(l, verso < 0 ? l.Minimo : l.Massimo);
                // Whole counts move by 1. The others move by a millionth of a millionth of their
                // size, so 20 becomes about 20.00000000002; a limit of 0 has no size to scale, and
                // moves by 1e-300 instead. This shows that the tolerance for a retyped limit does
                // not let other values through.
                const double oltre = intero ? v + verso : v + verso * std::max(std::fabs(v) * 1e-12, 1e-300);
                // Numero() keeps all the digits of so small a step; fewer would turn the value
                // back into the limit itself.
                const Immissione f = DigitaNelCampoDelLimite(l, Numero(oltre));
                if (f.messaggi.size() != 1) guasti.push_back(Numero(oltre) + " taken");
            }
            if (guasti.empty()) continue;
            // One line for the case, with the units, the range as written and all that went wrong
            // in it.
            std::string riga = caso + " " + scritto + ":";
            for (const std::string& g : guasti) riga += " " + g + ";";
            errati.push_back(riga);
        }
    }
    // Put back before the final checks. The language is left to TearDown.
    ImpostazioniUnita = prima;
    QLocale::setDefault(locale);
    std::string elenco;
    for (const std::string& r : errati) elenco += "\n" + r;
    EXPECT_TRUE(errati.empty()) << errati.size() << " of " << casi << " cases:" << elenco;
    // More cases than ranges means that at least one kind of value was tried under several units;
    // if ScelteDelleUnita gave back just the defaults, the sweep would pass having tried little.
    EXPECT_GT(casi, static_cast<int>(std::size(TABELLA)));
}
