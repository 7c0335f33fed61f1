/*
 * Tests the generation of artificial accelerograms that match a target spectrum, from the
 * oscillator integration underneath to the saved text files. Each generation test builds a
 * cAccSpettComp with Generatore, adjusts its settings and calls Genera, then reads the tables left
 * in the object: records, target and computed spectra, differences. Drawing, appending to a
 * project's array and saving all work from those tables, so they come after a successful Genera.
 * The stop request and the language are globals shared with the code under test, so a test that
 * changes them affects what runs later.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Analisiaspco.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "Pl_avanzamento.h"
#include "RegistroMessaggi.h"
#include "SpettroEsempio.h"
#include "U_accelerogrammavorn.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"
#include "Graf_tchart.h"

namespace fs = std::filesystem;

namespace {

// The spectrum of the example (ag 2.5, F0 2.5, Tc* 0.3, SS 1.2) ready for a
// generation.
cAccSpettComp Generatore(int cicli = 1, int accelerogrammi = 1) { return GeneratoreEsempio(cicli, accelerogrammi); }

// Largest absolute ordinate, so a negative peak counts as much as a positive one; an empty table
// gives 0.
double Picco(const TabellaSpettro& acc) {
    double p = 0.0;
    for (const PuntoR& q : acc) p = std::max(p, std::fabs(q.y));
    return p;
}

// Binary mode keeps the \r\n pairs that the format checks look for. A file that cannot be opened
// gives an empty string, which then fails the caller's comparison.
std::string Leggi(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// An empty folder inside the test's own temporary folder.
fs::path Cartella(const CartellaTemporanea& t, const std::string& nome) {
    const fs::path c = t / nome;
    fs::create_directories(c);
    return c;
}

}  // namespace

TEST(Oscillatore, ExactResponseToPiecewiseLinearInput) {
    // From rest under a constant a0 the displacement is
    // -a0/w^2 (1 - e^(-z w t) (cos wd t + z/sqrt(1 - z^2) sin wd t)),
    // whatever the time step.
    const double a0 = 1.7, T = 0.5, z = 0.05, w = 6.283185307179586 / T;
    const double wd = w * std::sqrt(1 - z * z);
    for (double dt : {0.01, 0.037}) {
        // The step need not divide the 3 s: 0.037 gives 81 samples, the last at 2.96 s.
        const int n = static_cast<int>(3.0 / dt);
        std::vector<double> a(static_cast<size_t>(n), a0);
        double atteso = 0.0;
        for (int i = 0; i < n; ++i) {
            const double t = i * dt;
            const double u =
                -a0 / (w * w) * (1 - std::exp(-z * w * t) * (std::cos(wd * t) + z / std::sqrt(1 - z * z) * std::sin(wd * t)));
            // The maximum is taken at the sample instants only, not at the true peak between them.
            // The relative tolerance of 1e-12 therefore also requires the function to look at
            // those instants and to integrate without any error that depends on the step.
            atteso = std::max(atteso, std::fabs(u));
        }
        EXPECT_NEAR(SpostamentoMassimoOscillatore(a.data(), n, dt, T, z), atteso, 1e-12 * atteso) << dt;
    }
    // Under a ramp a = c t the two input coefficients act apart: the
    // displacement is u_p + e^(-z w t) (A cos wd t + B sin wd t) with
    // u_p = -c/w^2 (t - 2z/w), A = -2 z c / w^3, B = (c/w^2 + z w A) / wd.
    const double c = 0.8, A = -2 * z * c / (w * w * w), B = (c / (w * w) + z * w * A) / wd;
    const double dt = 0.02;
    // 151 samples at 0.02 s cover 0 to 3 s, both ends included.
    std::vector<double> rampa(151);
    double atteso = 0.0;
    for (size_t i = 0; i < rampa.size(); ++i) {
        const double t = static_cast<double>(i) * dt;
        rampa[i] = c * t;
        const double u = -c / (w * w) * (t - 2 * z / w) + std::exp(-z * w * t) * (A * std::cos(wd * t) + B * std::sin(wd * t));
        atteso = std::max(atteso, std::fabs(u));
    }
    EXPECT_NEAR(SpostamentoMassimoOscillatore(rampa.data(), 151, dt, T, z), atteso, 1e-12 * atteso);
    // An empty record is accepted even with a null pointer, and its response is zero.
    EXPECT_EQ(SpostamentoMassimoOscillatore(nullptr, 0, 0.01, 0.5, 0.05), 0.0);
}

TEST(Generazione, MatchesTheTargetWithinTheAcceptanceBand) {
    cAccSpettComp s = Generatore(10, 2);
    ASSERT_EQ(s.Genera(), 1);
    // Both ends of the record are sampled: 20 s in steps of 0.01 s make 2000 intervals and 2001
    // samples.
    EXPECT_EQ(s.NumeroCampioni, 2001);
    EXPECT_EQ(s.NumeroCampioniGrafico, 2001);
    EXPECT_EQ(s.NumeroPeriodi, 300);
    EXPECT_EQ(s.NumeroPeriodiCalcolati, 300);
    ASSERT_EQ(s.Accelerogrammi.size(), 2u);
    for (size_t p = 0; p < 2; ++p) {
        const TabellaSpettro& acc = s.Accelerogrammi[p];
        ASSERT_EQ(acc.size(), 2001u);
        EXPECT_EQ(acc.front().x, 0.0);
        EXPECT_NEAR(acc.back().x, 20.0, 1e-12);
        EXPECT_NEAR(Picco(acc), s.AGMX, 1e-12) << "peak scaled to AGMX";

        // The first index of the spectra chooses the quantity (0 acceleration, 1 velocity, 2
        // displacement), the second the accelerogram, the third the period.
        const TabellaSpettro& ob = s.SpettriObiettivo[0][p];
        const TabellaSpettro& ca = s.SpettriCalcolati[0][p];
        ASSERT_EQ(ob.size(), 300u);
        EXPECT_NEAR(ob.front().x, s.TS, 1e-15);
        EXPECT_EQ(ob.back().x, s.TL);
        double somma = 0.0;
        int contati = 0;
        for (size_t k = 0; k < ob.size(); ++k) {
            const double T = ob[k].x, w = 6.283185307179586 / T;
            EXPECT_NEAR(ob[k].y, s.OrdinataSpettro(T), 1e-12);
            // Displacement and velocity are pseudo-spectral, derived from the acceleration by w.
            // At T = 0.5 s, w is about 12.57, so an acceleration of 1 gives a velocity of about
            // 0.0796 and a displacement of about 0.00633.
            EXPECT_NEAR(s.SpettriObiettivo[2][p][k].y, ob[k].y / (w * w), 1e-12);
            EXPECT_NEAR(s.SpettriCalcolati[1][p][k].y, ca[k].y / w, 1e-12);
            // Signed percentage of the target: computed 1.1 against target 1.0 gives +10.
            EXPECT_NEAR(s.Differenze[p][k].y, 100.0 * (ca[k].y - ob[k].y) / ob[k].y, 1e-9);
            // Periods of fewer than four samples cannot be followed by the
            // sampled motion; from there to TL the computed spectrum stays
            // at or above 90 % of the target.
            if (T < 4 * s.DELT) continue;
            EXPECT_GE(ca[k].y, 0.9 * ob[k].y) << "accelerogram " << p << " T " << T;
            somma += ca[k].y / ob[k].y;
            ++contati;
        }
        // The mean ratio covers only the periods that passed the cut above, and must lie between
        // 1.05 and 1.15.
        EXPECT_NEAR(somma / contati, 1.1, 0.05);  // aimed 10 % above the target
    }

    // The comparison chart: target, computed, and the band at 90 %.
    TGrafico g;
    s.IndiceAccelerogramma = 1;
    s.Vista = 1;
    s.DisegnaRisultato(&g);
    ASSERT_EQ(g.Serie.size(), 3u);
    ASSERT_EQ(g.Serie[2].Punti.size(), 300u);
    for (size_t k = 0; k < 300; ++k) EXPECT_DOUBLE_EQ(g.Serie[2].Punti[k].y, 0.9 * g.Serie[0].Punti[k].y);
    EXPECT_EQ(g.Serie[1].Colore, 255);
    EXPECT_EQ(g.Serie[2].Colore, 0xFFFF00);
    // The axis constants are one more than the positions in Assi, hence the -1.
    EXPECT_DOUBLE_EQ(g.Assi[ASSE_BASSO - 1].Massimo, 4.0);
    EXPECT_DOUBLE_EQ(g.Assi[ASSE_BASSO - 1].Incremento, 0.4);
    s.Vista = 0;
    // The same chart is drawn again without being emptied here, so DisegnaRisultato itself must
    // drop the spectra of the other view; otherwise the second series would still hold points.
    s.DisegnaRisultato(&g);
    EXPECT_EQ(g.Serie[0].Punti.size(), 2001u);
    EXPECT_TRUE(g.Serie[1].Punti.empty());
    EXPECT_DOUBLE_EQ(g.Assi[ASSE_SINISTRO - 1].Massimo, 3.0);
    EXPECT_DOUBLE_EQ(g.Assi[ASSE_SINISTRO - 1].Minimo, -3.0);
}

TEST(Generazione, RepeatableToTheBitForTheSameSeed) {
    cAccSpettComp a = Generatore(2, 2), b = Generatore(2, 2), c = Generatore(2, 2);
    c.IIX = 4321;
    ASSERT_EQ(a.Genera(), 1);
    ASSERT_EQ(b.Genera(), 1);
    ASSERT_EQ(c.Genera(), 1);
    for (size_t p = 0; p < 2; ++p) {
        const TabellaSpettro &x = a.Accelerogrammi[p], &y = b.Accelerogrammi[p];
        // The sizes must agree first, because memcmp reads the length of x from both tables.
        ASSERT_EQ(x.size(), y.size());
        EXPECT_EQ(std::memcmp(x.data(), y.data(), x.size() * sizeof(PuntoR)), 0);
        // A different seed has to change the record; without this check a generator that ignored
        // IIX would pass.
        EXPECT_NE(std::memcmp(x.data(), c.Accelerogrammi[p].data(), x.size() * sizeof(PuntoR)), 0);
    }
    // The two accelerograms of one generation differ.
    EXPECT_NE(std::memcmp(a.Accelerogrammi[0].data(), a.Accelerogrammi[1].data(), 2001 * sizeof(PuntoR)), 0);
}

TEST(Generazione, LongRecordsAreSizedFromTheSettings) {
    // 100 s at 0.001 s: 100001 samples, far beyond any fixed buffer.
    cAccSpettComp s = Generatore(1, 1);
    s.DUR = 100.0;
    s.DELT = 0.001;
    s.TRISE = 5.0;
    s.TLVL = 60.0;
    ASSERT_EQ(s.Genera(), 1);
    // 100 / 0.001 + 1 = 100001.
    EXPECT_EQ(s.NumeroCampioni, 100001);
    ASSERT_EQ(s.Accelerogrammi[0].size(), 100001u);
    EXPECT_NEAR(s.Accelerogrammi[0].back().x, 100.0, 1e-9);
    EXPECT_NEAR(Picco(s.Accelerogrammi[0]), s.AGMX, 1e-12);
}

TEST(Generazione, BadSettingsAreRefusedWithAMessage) {
    // The expected fragments below are Italian, so the language is fixed first.
    Lingua = 0;
    struct Caso {
        const char* nome;
        void (*guasta)(cAccSpettComp&);
        const char* testo;
    } casi[] = {
        {"zero step", [](cAccSpettComp& s) { s.DELT = 0; }, "discretizzazione"},
        {"periods", [](cAccSpettComp& s) { s.TS = 4.0; s.TL = 2.0; }, "periodo"},
        {"damping", [](cAccSpettComp& s) { s.AMOR = 0; }, "smorzamento"},
        {"count", [](cAccSpettComp& s) { s.NPA = 0; }, "sismi"},
        {"samples", [](cAccSpettComp& s) { s.DUR = 100; s.DELT = 1e-5; }, "Troppi campioni"},
        {"all samples", [](cAccSpettComp& s) { s.DUR = 100; s.DELT = 5e-4; s.NPA = 100; }, "Troppi campioni"},
        {"peak", [](cAccSpettComp& s) { s.AGMX = 0; }, "nullo"},
    };
    // Every case starts from a fresh generator and message log, so one bad setting cannot hide
    // another. The two "Troppi campioni" cases differ: one asks for about 10 million samples in a
    // single record, the other for 200001 in each of 100 records, about 20 million together.
    for (const Caso& c : casi) {
        RegistroMessaggi registro;
        cAccSpettComp s = Generatore();
        c.guasta(s);
        EXPECT_EQ(s.Genera(), 0) << c.nome;
        EXPECT_TRUE(registro.Contiene(c.testo)) << c.nome;
        EXPECT_TRUE(s.Accelerogrammi.empty()) << c.nome;
    }
}

TEST(Generazione, AStopLeavesNoResults) {
    cAccSpettComp s = Generatore(1, 3);
    // A complete run comes first, so that the stopped one has old results to discard.
    ASSERT_EQ(s.Genera(), 1);
    RichiestaInterruzione = 1;
    EXPECT_EQ(s.Genera(), 0);
    // Lowered at once, since the flag is global and would stop later generations too. The check
    // above is an EXPECT, so this line runs even when it fails.
    RichiestaInterruzione = 0;
    EXPECT_TRUE(s.Accelerogrammi.empty());
    EXPECT_TRUE(s.SpettriCalcolati[0].empty());
    EXPECT_EQ(s.NumeroCampioni, 0);
    EXPECT_EQ(s.NumeroPeriodiCalcolati, 0);
}

TEST(Generazione, AppendedToTheProjectAndKeptByItsFile) {
    cAccSpettComp s = Generatore(1, 2);
    s.DUR = 5.0;
    s.TRISE = 1.0;
    s.TLVL = 2.0;
    ASSERT_EQ(s.Genera(), 1);
    int32_t numero = 1;
    auto* array = static_cast<Accelerogramma*>(std::calloc(1, sizeof(Accelerogramma)));
    const PuntoR vecchio[] = {{0, 0.1}, {0.5, -0.2}};
    ASSERT_EQ(RiempiAccelerogramma(array[0], "Vecchio", 2, vecchio), 1);
    ASSERT_EQ(s.AggiungiAccelerogrammi(numero, array), 1);
    // The old record stays at index 0 and the two generated ones follow at 1 and 2.
    ASSERT_EQ(numero, 3);
    EXPECT_STREQ(array[0].Nome, "Vecchio");
    EXPECT_EQ(array[0].Valori[1].Serie[0], -0.2);
    EXPECT_STREQ(array[2].Nome, "Accelerogramma 2");
    EXPECT_EQ(array[2].NumeroValori, 501);
    EXPECT_DOUBLE_EQ(array[2].Durata, 5.0);
    EXPECT_NEAR(MassimoAccelerogramma(array[2]), s.AGMX, 1e-12);

    // The project file keeps every value of the record.
    BinWriter w;
    ASSERT_EQ(ScriviAccelerogramma(array[2], w), 1);
    // 112 bytes that do not depend on the length plus 32 per sample: 16144 bytes for 501 samples.
    EXPECT_EQ(w.Buffer().size(), 112u + 32u * 501u);
    Accelerogramma letto{};
    BinReader r(w.Buffer().data(), w.Buffer().size());
    ASSERT_EQ(LeggiAccelerogramma(letto, r, 20231027), 1);
    EXPECT_EQ(std::memcmp(letto.Massimi, array[2].Massimi, sizeof letto.Massimi), 0);
    EXPECT_EQ(std::memcmp(letto.Minimi, array[2].Minimi, sizeof letto.Minimi), 0);
    EXPECT_EQ(std::memcmp(letto.Valori, array[2].Valori, 501 * sizeof(CampioneAccelerogramma)), 0);
    AzzeraAccelerogramma(letto);
    // The records are emptied before their block is freed, because afterwards their Valori
    // pointers could no longer be reached.
    for (int i = 0; i < numero; ++i) AzzeraAccelerogramma(array[i]);
    std::free(array);
}

TEST(Generazione, EveryAccelerogramIsSavedInTheChosenFolder) {
    RegistroMessaggi registro;
    cAccSpettComp s = Generatore(1, 2);
    s.DUR = 2.0;
    s.TRISE = 0.5;
    s.TLVL = 1.0;
    ASSERT_EQ(s.Genera(), 1);
    const CartellaTemporanea temporanea{"accelerogrammi"};
    const fs::path scelta = Cartella(temporanea, "scelta"), analisi = Cartella(temporanea, "_analysis");

    // The number goes before the extension: prova.txt becomes prova1.txt and prova2.txt. The
    // return value is the count of files written.
    EXPECT_EQ(s.SalvaRisultati((scelta / "prova.txt").string(), analisi.string(), 0), 2);
    for (int k = 1; k <= 2; ++k) {
        const std::string testo = Leggi(scelta / ("prova" + std::to_string(k) + ".txt"));
        // Searching backwards from position 0 can only match at the start, so this tests the
        // prefix.
        ASSERT_EQ(testo.rfind("m\r\nPOSITIVO\r\n0.0000 ", 0), 0u) << k;
        char riga[128];
        // Index 200 is the last of the 201 samples (2 s at 0.01 s), so a truncated file would be
        // noticed.
        const PuntoR& q = s.Accelerogrammi[static_cast<size_t>(k - 1)][200];
        std::snprintf(riga, sizeof riga, "\r\n%.4f %.4f 0.0000 0.0000\r\n", q.x, q.y);
        EXPECT_NE(testo.find(riga), std::string::npos) << k;
        size_t righe = 0;
        for (char c : testo) righe += c == '\n';
        // Two heading lines plus one line per sample.
        EXPECT_EQ(righe, 2u + 201u);
    }
    // A path with its own folder must leave the default folder untouched.
    EXPECT_TRUE(fs::is_empty(analisi));

    // A bare name goes to the default folder ("_analysis").
    EXPECT_EQ(s.SalvaRisultati("acc.txt", analisi.string(), 0), 2);
    EXPECT_TRUE(fs::exists(analisi / "acc1.txt"));
    EXPECT_TRUE(fs::exists(analisi / "acc2.txt"));

    // The displacements: one file per accelerogram, "T Sd 0 0" per period.
    EXPECT_EQ(s.SalvaRisultati((scelta / "file.txt").string(), analisi.string(), 1), 2);
    for (int k = 1; k <= 2; ++k) {
        const std::string testo = Leggi(scelta / ("file" + std::to_string(k) + ".txt"));
        char prima[128];
        std::snprintf(prima, sizeof prima, "%.4f %.4f 0.0000 0.0000\r\n", s.SpettriObiettivo[0][0][0].x,
                      s.SpettriCalcolati[2][static_cast<size_t>(k - 1)][0].y);
        // This format has no heading: the file opens directly with the first period.
        EXPECT_EQ(testo.rfind(prima, 0), 0u) << k;
        size_t righe = 0;
        for (char c : testo) righe += c == '\n';
        EXPECT_EQ(righe, 300u);
    }
    // Checked before the failing save below, which does log messages.
    EXPECT_EQ(registro.Numero(), 0u);

    // A folder that cannot be written: nothing written, the files named.
    EXPECT_EQ(s.SalvaRisultati((scelta / "manca" / "x.txt").string(), analisi.string(), 0), 0);
    EXPECT_TRUE(registro.Contiene("x1.txt"));
    // The second name shows that a failure on the first file does not end the loop over the
    // others.
    EXPECT_TRUE(registro.Contiene("x2.txt"));
}
