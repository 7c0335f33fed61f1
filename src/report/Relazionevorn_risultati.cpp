// The results chapters of the calculation report: the outcome of the
// analysis with the summary per method and the table of the listed
// surfaces, and the detail of the chosen surfaces (slices, safety factors,
// partial surfaces between interventions, forces on the slices).
//
// Writing a report never changes the results: the figure loops and the
// detail computations run on state that is put back afterwards (header
// extremes, grid cells, surface records, current slices, current method).
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Relazionevorn.h"
#include "U_cerchiorott.h"
#include "U_coefficienti.h"
#include "U_contirisultati.h"
#include "U_disegnorisultati.h"
#include "U_frel.h"
#include "U_pendio.h"
#include "U_ricalcolo.h"
#include "U_spinteestremi.h"
#include "U_spostamento.h"
#include "U_strisce.h"
#include "U_tabellerisultati.h"
#include "Ze_angoli.h"
#include "Ze_metodi.h"
#include "Ze_msg.h"
#include "Ze_parallelo.h"

const char LettereMetodi[10] = {'F', 'B', 'J', 'C', 'L', 'M', 'P', 'S', 'V', 'G'};

namespace {

// The mark of the normal force of a slice whose base is in tension.
constexpr const char* MARCA_BASE_TESA = "*";

int NumeroSuperfici() { return SuperficiAnalizzate ? IntestazioneRisultati.NumeroSuperfici : 0; }

// Factor k of method m of a record; 0 when the record has no such entry.
double Fattore(const CerchioCritico& c, int m, int k) {
    if (!c.fs || !c.fs[m] || k < 0 || k >= c.colonneFS) return 0.0;
    return c.fs[m][k];
}

// The required factor of a listed surface (its seismic state and case).
double RichiestoElenco(const CerchioCritico& c) {
    return FattoreResistenzaSuperficie(OpzioniAnalisi, c.sisma, c.caso);
}

bool Fallito(double fs, double richiesto) { return richiesto > 0 && fs / richiesto < 1.0; }

// The seismic action the surface was computed with, as the list of surfaces
// names it: the limit state under the limit-state codes only, "H" for a
// seismic surface, and the vertical action by the sign it was applied with
// (none when the ratio, or the direction, gave it no vertical part); "--"
// for a static surface. The table spaces the parts, the tabbed list joins
// the vertical one to "H".
std::string SismaApplicato(const CerchioCritico& c, int normativa, bool tabella) {
    if (!c.sisma) return "--";
    std::string t;
    if (tabella && normativa > 0) t = c.sisma == 1 ? "[SLV] " : "[SLD] ";
    t += "H";
    const double kv = CoefficientiSismiciSuperficie(c).y;
    if (kv != 0.0) t += std::string(tabella ? " " : "") + (kv < 0.0 ? "-V" : "+V");
    return t;
}

// The FS entry of a method that gave the surface no factor: the text the
// results tables show for its status, then the method letter.
std::string StatoNelElenco(int stato, int metodo, bool inglese) {
    const std::string t = TestoStatoSuperficie(stato, inglese, false);
    return t.empty() ? std::string() : " " + t + " (" + LettereMetodi[metodo] + ")";
}

// What the detail computations change: the current slices with their
// surface and end thrusts, the current method. The slices of the report
// are made in a new array, released at the end; the old one comes back.
class StrisceSalvate {
public:
    StrisceSalvate()
        : strisce_(StrisceCorrenti), numero_(NumeroStrisceCorrenti), superficie_(SuperficieStrisce),
          metodo_(OpzioniAnalisi.MetodoCorrente), valle_(SpintaAcquaValle), monte_(SpintaAcquaMonte),
          puntoValle_(PuntoSpintaValle), puntoMonte_(PuntoSpintaMonte) {
        StrisceCorrenti = nullptr;
        NumeroStrisceCorrenti = 0;
    }
    ~StrisceSalvate() {
        LiberaStrisce();
        StrisceCorrenti = strisce_;
        NumeroStrisceCorrenti = numero_;
        SuperficieStrisce = superficie_;
        OpzioniAnalisi.MetodoCorrente = metodo_;
        SpintaAcquaValle = valle_;
        SpintaAcquaMonte = monte_;
        PuntoSpintaValle = puntoValle_;
        PuntoSpintaMonte = puntoMonte_;
    }
    StrisceSalvate(const StrisceSalvate&) = delete;
    StrisceSalvate& operator=(const StrisceSalvate&) = delete;

private:
    cStriscia* strisce_;
    int numero_, superficie_, metodo_;
    double valle_, monte_;
    PuntoR puntoValle_, puntoMonte_;
};

// ---- selections ----

uint64_t ImprontaSelezioni = 0;

void Mescola(uint64_t& h, uint64_t v) {
    h = (h ^ v) * 1099511628211ull;
    h ^= h >> 29;
}

// Which surfaces the results hold, in order: their count and geometry.
// Each surface's words are folded into one (side by side, not one after
// the other), the surfaces of a block of fixed size in order, and the
// blocks, hashed by the threads, in their order.
uint64_t ImprontaRisultati() {
    const int n = NumeroSuperfici();
    constexpr int64_t BLOCCO = 8192;
    const int64_t blocchi = (n + BLOCCO - 1) / BLOCCO;
    std::vector<uint64_t> parziali(static_cast<size_t>(blocchi));
    auto parola = [](double d) {
        uint64_t b;
        std::memcpy(&b, &d, sizeof b);
        return b;
    };
    EseguiInParallelo(blocchi, 1, [&](int, int64_t da, int64_t a) {
        for (int64_t b = da; b < a; ++b) {
            uint64_t h = 1469598103934665603ull;
            for (int64_t i = b * BLOCCO; i < std::min<int64_t>(n, (b + 1) * BLOCCO); ++i) {
                const CerchioCritico& c = SuperficiAnalizzate[i];
                const uint64_t v[9] = {parola(c.centro.x), parola(c.centro.y), parola(c.raggio),
                                       parola(c.estremoIniziale.x), parola(c.estremoIniziale.y),
                                       parola(c.estremoFinale.x), parola(c.estremoFinale.y),
                                       static_cast<uint32_t>(c.tipo) | uint64_t{static_cast<uint32_t>(c.caso)} << 32,
                                       static_cast<uint32_t>(c.sisma) |
                                           uint64_t{static_cast<uint32_t>(c.versoSismaVerticale)} << 32};
                uint64_t r = 0;
                for (int k = 0; k < 9; ++k) r += std::rotl(v[k] * (0x9E3779B97F4A7C15ull + 2 * static_cast<uint64_t>(k)), 7 * k);
                Mescola(h, r);
            }
            parziali[static_cast<size_t>(b)] = h;
        }
    });
    uint64_t h = 1469598103934665603ull;
    Mescola(h, static_cast<uint64_t>(n));
    for (const uint64_t p : parziali) Mescola(h, p);
    return h | 1;  // never 0, the value of "no selection made yet"
}

// A list of n entries from a rule on the surface index.
template <class Regola>
void Riempi(Lista<int>& l, int n, Regola regola) {
    Lista<int> nuova(n);
    for (int i = 0; i < nuova.count; ++i) nuova.items[i] = regola(i) ? 1 : 0;
    l.Assegna(nuova);
}

// Keeps the first n entries of a hand selection (0 where it is shorter),
// or clears it all when the results changed.
void Adatta(Lista<int>& l, int n, bool stesse) {
    Riempi(l, n, [&](int i) { return stesse && i < l.count && l.items[i]; });
}

// A table row's cells, "#" between them.
std::string Celle(std::initializer_list<std::string> c) {
    std::string r;
    bool primo = true;
    for (const std::string& s : c) {
        if (!primo) r += "#";
        r += s;
        primo = false;
    }
    return r;
}

std::string L1(double v) { return TestoValoreUnita(v, LUNG1, 2); }

// The mark of a hyper-stable value as the report writes it: its blank is
// one that no line end breaks.
std::string MarcaIperstabileRtf() {
    std::string t = MARCA_IPERSTABILE;
    for (size_t k = t.find(' '); k != std::string::npos; k = t.find(' ', k)) t.replace(k, 1, "\\~");
    return t;
}

// A safety factor as the report writes it: with the decimals, or the mark
// of a hyper-stable value (FattoreIperstabile, the test every window and
// figure makes through TestoFattore).
std::string FattoreRtf(double v, int decimali) { return FattoreIperstabile(v) ? MarcaIperstabileRtf() : NumeroRtf(v, decimali); }

// Whether the list writes the hyper-stable mark for the surface by one of
// the printed methods: in place of its own factor, or with "Tutti" of one
// the option adds.
bool MarcaNellElenco(const CerchioCritico& c) {
    for (int m = 0; m < NUMERO_METODI; ++m) {
        if (!MetodiStampa[m]) continue;
        const FattoriMostrati f = FattoriDaMostrare(c, m, Relazione.FSInterventi == 1);
        if (f.Presente && (FattoreIperstabile(f.FS) || std::any_of(f.Valori.begin(), f.Valori.end(), FattoreIperstabile)))
            return true;
    }
    return false;
}

// Whether the detail of the surface writes the mark by one of the detailed
// methods: in place of its factor, of the one without the works or of a
// partial factor (never of the sentinel of one not computed).
bool MarcaNelDettaglio(const CerchioCritico& c) {
    const int colonne = std::min(c.colonneFS, 2 + NumeroFSParziali(c));
    for (int m = 0; m < NUMERO_METODI; ++m) {
        double fs = 0.0;
        if (!MetodiDettaglio[m] || !FattoreSuperficie(c, m, &fs)) continue;
        if (FattoreIperstabile(fs)) return true;
        for (int k = 1; k < colonne; ++k)
            if (FSParzialeCalcolato(c.fs[m][k]) && FattoreIperstabile(c.fs[m][k])) return true;
    }
    return false;
}

// The surfaces chosen for details, in list order; entries beyond the
// analysed surfaces are skipped.
std::vector<int> SuperficiDettagliate() {
    std::vector<int> v;
    const Lista<int>& lista = Relazione.SuperficiDettaglio;
    for (int i = 0; i < lista.count && i < NumeroSuperfici(); ++i)
        if (lista.items[i]) v.push_back(i);
    return v;
}

}  // namespace

int SuperficieCriticaRelazione() {
    // The critical surface of the results, the one the outcome of the
    // report names, so that the report details the surface it names.
    const int critica = IntestazioneRisultati.SuperficieMinimo;
    if (critica >= 0 && critica < NumeroSuperfici()) return critica;
    // Without one, the summaries' surfaces ranked as the results rank
    // them: by factor over required factor.
    double migliore = 1e20;
    int superficie = 0;
    for (int m = 0; m < NUMERO_METODI; ++m) {
        if (!MetodiAnalizzati[m] || !RiepilogoMetodoValido(RiepilogoMetodo[m])) continue;
        const int s = RiepilogoMetodo[m].SuperficieMinimo;
        if (s < 0 || s >= NumeroSuperfici()) continue;
        const double r = RapportoFSSuperficie(SuperficiAnalizzate[s], m);
        if (r < migliore) {
            migliore = r;
            superficie = s;
        }
    }
    return superficie;
}

void SelezioniRelazioneFatte() { ImprontaSelezioni = ImprontaRisultati(); }

void AggiornaSelezioniRelazione() {
    cRelazione& r = Relazione;
    const int n = NumeroSuperfici();
    const uint64_t impronta = ImprontaRisultati();
    const bool stesse = impronta == ImprontaSelezioni;
    auto caso = [](int i, int k) { return SuperficiAnalizzate[i].caso == k; };
    switch (r.ModoSuperfici) {
    case 0: Riempi(r.SuperficiStampa, n, [](int) { return true; }); break;
    case 2: Riempi(r.SuperficiStampa, n, [&](int i) { return caso(i, 0); }); break;
    case 3: Riempi(r.SuperficiStampa, n, [&](int i) { return caso(i, 1); }); break;
    default: Adatta(r.SuperficiStampa, n, stesse); break;
    }
    switch (r.ModoDettagli) {
    case 0: {
        const int critica = SuperficieCriticaRelazione();
        Riempi(r.SuperficiDettaglio, n, [&](int i) { return i == critica; });
        break;
    }
    case 1: Riempi(r.SuperficiDettaglio, n, [](int) { return true; }); break;
    case 3: Riempi(r.SuperficiDettaglio, n, [&](int i) { return caso(i, 0); }); break;
    case 4: Riempi(r.SuperficiDettaglio, n, [&](int i) { return caso(i, 1); }); break;
    default: Adatta(r.SuperficiDettaglio, n, stesse); break;
    }
    ImprontaSelezioni = impronta;
}

int IndiceInterventoStriscia(int superficie, int metodo, int striscia) {
    if (superficie < 0 || superficie >= NumeroSuperfici() || metodo < 0 || metodo >= NUMERO_METODI) return -1;
    const CerchioCritico& c = SuperficiAnalizzate[superficie];
    if (c.colonneFS <= 1 || c.numeroElementi <= 0 || !c.elementi || !c.elementi[metodo]) return -1;
    if (striscia < 0 || striscia >= NumeroStrisceCorrenti || !StrisceCorrenti) return -1;
    const double x = StrisceCorrenti[striscia].SpigoloSuperioreSinistro().x;
    for (int k = 0; k < c.numeroElementi; ++k)
        if (c.elementi[metodo][k].ascissa == x) return k + 1;
    return -1;
}

// ---------------------------------------------------------------------------
// Analysis results.

namespace {

// The method's name, and beside it how far it got when it was stopped
// before every surface.
std::string NomeMetodoInterrotto(int m, const std::array<CompletezzaMetodo, 10>& completezza, bool inglese) {
    return NomeMetodoTabella(m, inglese ? 1 : 0) + TestoInterruzione(completezza[static_cast<size_t>(m)], inglese);
}

// The same for a row of the table of the methods, whose numbers follow the
// name: how far the method got goes on a line of its own below the name
// (in the name's cell, or below the row of the tabbed layout), so that
// however long it is the numbers keep under their headings. Empty for a
// whole method.
std::string NotaInterruzioneRiga(int m, const std::array<CompletezzaMetodo, 10>& completezza, bool inglese) {
    const std::string t = TestoInterruzione(completezza[static_cast<size_t>(m)], inglese);
    return t.empty() ? t : "{\\i " + t.substr(1) + "}";
}

}  // namespace

void RelazioneVorn::RisultatiAnalisi() {
    if (!Relazione.ModSuperfici) return;
    if (!SelezioniFatte) AggiornaSelezioniRelazione();
    Titolo(Inglese ? "Analysis results" : "Risultati analisi", 0, true);
    const RecordIntestazioneRisultati& h = IntestazioneRisultati;
    Tabulazioni(0, {100});
    // A name and its value at the tab: a value longer than its column goes
    // on under itself (the paragraph hangs at the tab), not under the name;
    // a sentence takes the whole line. The paragraph's indents are given
    // before its end, where both readers take them.
    const std::string rientro = std::to_string(Twip(100));
    auto voce = [&](const char* it, const char* en, const std::string& valore) {
        Accoda(std::string("\\par ") + (Inglese ? en : it) + "\\tab " + valore + "\\li" + rientro + "\\fi-" + rientro + " ");
    };
    auto frase = [&](const std::string& testo) { Accoda("\\par " + testo + "\\li0\\fi0 "); };
    // The surfaces analysed, with those that gave a factor when some did
    // not (the table lists them all, those with their status), and the
    // count the table lists when the listing is a selection.
    const int analizzate = NumeroSuperfici();
    std::string numero = std::to_string(analizzate);
    const int iperstabili = NumeroIperstabili(OpzioniAnalisi.MetodoCorrente);
    if (h.NumeroCalcolate != analizzate)
        numero += (Inglese ? " (computed: " : " (calcolate: ") + std::to_string(h.NumeroCalcolate) +
                  (iperstabili > 0 ? (Inglese ? "; hyper-stable: " : "; iperstabili: ") + std::to_string(iperstabili)
                                   : std::string()) +
                  ")";
    voce("Numero di superfici analizzate", "Number of analysed slip surfaces", numero);
    int elencate = 0;
    for (int i = 0; i < Relazione.SuperficiStampa.count && i < analizzate; ++i)
        if (Relazione.SuperficiStampa.items[i]) ++elencate;
    if (elencate != analizzate)
        voce("Superfici elencate nella tabella", "Surfaces listed in the table", std::to_string(elencate));
    // Each method stopped before every surface, with the surfaces it
    // computed out of those it had to.
    const std::array<CompletezzaMetodo, 10> completezza = CompletezzaMetodi();
    for (int m = 0; m < NUMERO_METODI; ++m)
        if (completezza[static_cast<size_t>(m)].Interrotto()) frase(NomeMetodoInterrotto(m, completezza, Inglese));
    // The critical surface is the one of the lowest factor over its required
    // factor: both are shown beside its factor, with its method and that
    // rule. Where the current method gave no factor the report says so and
    // gives the governing surface of the methods that have one.
    const FattoreGovernante corrente = GovernanteMetodo(OpzioniAnalisi.MetodoCorrente);
    const FattoreGovernante g = GovernanteVerifica();
    if (!corrente.Presente())
        frase(NomeMetodoTabella(corrente.Metodo, Inglese ? 1 : 0) + ": " + TestoSenzaFattore(corrente, Inglese));
    // The factor with its required one and their ratio; a seismic one, or
    // a static one beside seismic ones, with what it is of. Each is the
    // minimum only where no surface of its kind has a lower factor, the
    // governing one otherwise (GovernanteEMinimo).
    auto numeroRtf = [](double v) { return NumeroRtf(v, 2); };
    auto valore = [&](const FattoreGovernante& f, const AzioneSuperficie& a, bool tipo) {
        std::string t = FattoreRtf(f.FS, 3);
        if (tipo) t += " (" + a.Testo() + ")";
        return t + TestoRichiestoGovernante(f, Inglese, numeroRtf);
    };
    const TipoGovernante tipo = ComponiTipoGovernante(g, Inglese);
    std::string minimo = Inglese ? "none" : "nessuno";
    if (g.Presente()) minimo = valore(g, tipo.Azione, tipo.Azione.Sismica || tipo.Entrambi);
    const bool piuBasso = !g.Presente() || GovernanteEMinimo(g, -1, !corrente.Presente());
    if (corrente.Presente() || !g.Presente()) {
        if (piuBasso)
            voce("Coefficiente di sicurezza minimo", "Minimum safety coefficient", minimo);
        else
            voce("Coefficiente di sicurezza governante", "Governing safety coefficient", minimo);
    } else if (piuBasso) {
        voce("Coefficiente minimo degli altri metodi", "Lowest factor of the other methods", minimo);
    } else {
        voce("Coefficiente governante degli altri metodi", "Governing factor of the other methods", minimo);
    }
    if (g.Presente()) {
        voce("Metodo", "Method", TestoRegolaGovernante(g.Metodo, Inglese));
        if (piuBasso)
            voce("Superficie con coefficiente di sicurezza minimo", "Surface with minimum safety coefficient",
                 std::to_string(g.Superficie + 1));
        else
            voce("Superficie con coefficiente di sicurezza governante", "Surface with governing safety coefficient",
                 std::to_string(g.Superficie + 1));
    }
    // The governing factor of the other kind (static beside a seismic one
    // that governs, seismic beside a static one) and its surface; then the
    // seismic action in numbers.
    if (tipo.Entrambi) {
        const bool sismico = tipo.AzioneAltro.Sismica;
        const bool minimoAltro = GovernanteEMinimo(tipo.Altro, sismico ? 1 : 0, false);
        // [seismic][minimum]: the line of the factor and that of its surface.
        static const char* const nomi[2][2][2][2] = {
            {{{"Coefficiente di sicurezza governante statico", "Governing static safety coefficient"},
              {"Superficie con coefficiente governante statico", "Surface with governing static coefficient"}},
             {{"Coefficiente di sicurezza minimo statico", "Minimum static safety coefficient"},
              {"Superficie con coefficiente minimo statico", "Surface with minimum static coefficient"}}},
            {{{"Coefficiente di sicurezza governante sismico", "Governing seismic safety coefficient"},
              {"Superficie con coefficiente governante sismico", "Surface with governing seismic coefficient"}},
             {{"Coefficiente di sicurezza minimo sismico", "Minimum seismic safety coefficient"},
              {"Superficie con coefficiente minimo sismico", "Surface with minimum seismic coefficient"}}}};
        const auto& n = nomi[sismico][minimoAltro];
        voce(n[0][0], n[0][1], valore(tipo.Altro, tipo.AzioneAltro, sismico));
        voce(n[1][0], n[1][1], std::to_string(tipo.Altro.Superficie + 1));
    }
    if (tipo.SuperficieSismica >= 0)
        voce("Azione sismica", "Seismic action",
             TestoValoriAzioneSismica(SuperficiAnalizzate[tipo.SuperficieSismica], Inglese));
    frase(TestoVerifica(g, Inglese));
    // The governing surface's slices whose base is in tension, whose
    // friction the analysis dropped.
    const std::string tese =
        g.Presente() ? TestoBaseInTrazione(StrisceBaseInTrazione(g.Superficie, g.Metodo), Inglese) : std::string();
    if (!tese.empty()) frase(tese);
    const std::string bordo = AvvisoBordoRicerca(g, Inglese);
    if (!bordo.empty()) frase(bordo);
    ChiudiTabulazioni();
    if (Relazione.QuadroRiassuntivo) QuadroSintetico();
    CaratteristicheSuperfici();
    // The figures are drawn only with the drawings: without them their
    // extremes are not worked out.
    if ((!Relazione.DisegnoMappaFS && !Relazione.DisegnoCurveLivello) || !ConFigure()) return;
    // A method without a factor has no map: its cells hold nothing to show.
    bool conFattore[NUMERO_METODI];
    for (int m = 0; m < NUMERO_METODI; ++m) conFattore[m] = MetodiStampa[m] && GovernanteMetodo(m).Presente();
    // The map and contours recompute the extremes and grid of each method
    // figured (a pass over every surface, in steps that let the events
    // through): the results get them back afterwards.
    EstremiSalvati salvati;
    const std::pair<int32_t, std::pair<int, const char*>> figure[] = {
        {Relazione.DisegnoMappaFS, {VISTA_MAPPA_FS, T("Mappa fattori di sicurezza - ", "Factor of safety map - ")}},
        {Relazione.DisegnoCurveLivello, {VISTA_CURVE_LIVELLO, T("Curve di livello - ", "Contour lines - ")}},
    };
    int calcolato = -1;
    for (const auto& f : figure) {
        if (!f.first) continue;
        // A figure that would show nothing of the factors is left out: one
        // line after the figures of its kind says why, with the figures it
        // is left out for (the methods, and the grid's own figure after its
        // method).
        std::vector<std::pair<std::string, std::string>> vuote;
        auto omessa = [&vuote](const std::string& motivo, const std::string& figura) {
            auto v = std::find_if(vuote.begin(), vuote.end(), [&](const auto& x) { return x.first == motivo; });
            if (v == vuote.end()) v = vuote.insert(vuote.end(), {motivo, std::string()});
            v->second += (v->second.empty() ? "" : ", ") + figura;
        };
        for (int m = 0; m < NUMERO_METODI; ++m) {
            if (!conFattore[m]) continue;
            if (m != calcolato) {
                // In steps within the report's work: its stop, the bar left
                // as it is.
                std::optional<LavoroLungo> passi;
                if (Lavoro) passi.emplace();
                if (!AggiornaEstremiFS(m, passi ? &*passi : nullptr)) Interrotta = true;
            }
            if (Interrotta) return;
            calcolato = m;
            const std::string motivo = MotivoFiguraMagliaVuota(f.second.first, Inglese ? 1 : 0);
            // A method stopped before every surface: its figures show a
            // part of the grid, and their captions say so.
            const std::string metodo = NomeMetodoInterrotto(m, completezza, Inglese);
            if (!motivo.empty()) {
                omessa(motivo, metodo);
                continue;
            }
            Figura(f.second.first, f.second.second + metodo, -1);
            // A grid small against its section has a figure of its own, or
            // where it is too fine to be drawn alone a line that says so.
            const std::string sola = T(" - maglia dei centri", " - grid of centres");
            if (const std::string fine = MotivoFiguraMagliaSola(Inglese ? 1 : 0); !fine.empty())
                omessa(fine, metodo + sola);
            else
                Figura(f.second.first, f.second.second + metodo + sola, FIGURA_SOLO_MAGLIA);
        }
        for (const auto& [motivo, metodi] : vuote)
            Accoda("\\par " + std::string(f.second.second) + metodi + T(": figura non riportata, ", ": figure left out, ") +
                   motivo + ".\\par ");
    }
}

// The characters a column of numbers of the table of the methods holds on
// one line, in both layouts: every number of it is written within them
// (NumeroColonna), whatever the results hold.
constexpr int CARATTERI_QUADRO = 9;

void RelazioneVorn::QuadroSintetico() {
    Titolo(Inglese ? "Factor of safety - Table" : "Quadro sintetico coefficienti di sicurezza", 1, false);
    // Every analysed method: one without a factor has a row of dashes and a
    // sentence below that says why.
    std::vector<int> metodi;
    for (int m = 0; m < NUMERO_METODI; ++m)
        if (MetodiAnalizzati[m]) metodi.push_back(m);
    const std::array<CompletezzaMetodo, 10> completezza = CompletezzaMetodi();
    // The factor of the governing surface (lowest FS/γR) with its required
    // factor and their ratio, on which it was ranked, and the highest.
    auto valori = [](int m, const char* sep) {
        const RecordRiepilogoMetodo& r = RiepilogoMetodo[m];
        const FattoreGovernante g = GovernanteRiepilogo(m);
        if (!g.Presente()) {
            std::string t = std::to_string(r.NumeroCalcolate);
            for (int k = 0; k < 6; ++k) t += std::string(sep) + "--";
            return t;
        }
        double massimo = 0.0;
        const bool conMassimo = r.SuperficieMassimo >= 0 && r.SuperficieMassimo < NumeroSuperfici() &&
                                FattoreSuperficie(SuperficiAnalizzate[r.SuperficieMassimo], m, &massimo);
        const bool conRichiesto = g.Richiesto > 0;
        auto numero = [](double v, int decimali) { return NumeroColonna(v, decimali, CARATTERI_QUADRO); };
        auto fattore = [&](double v) { return FattoreIperstabile(v) ? MarcaIperstabileRtf() : numero(v, 3); };
        return std::to_string(r.NumeroCalcolate) + sep + fattore(g.FS) + sep +
               (conRichiesto ? numero(g.Richiesto, 2) : "--") + sep +
               (conRichiesto ? numero(g.FS / g.Richiesto, 2) : "--") + sep + std::to_string(g.Superficie + 1) +
               sep + (conMassimo ? fattore(massimo) : "--") + sep +
               (conMassimo ? std::to_string(r.SuperficieMassimo + 1) : "--");
    };
    if (OpzFormato.FormatoColonne) {
        TABLE t(0);
        t.Colonne(8, "CCCCCCCC", "LRRRRRRR", nullptr);
        t.Larghezze({40, 15, 15, 15, 20, 15, 15, 15});
        t.RigaTestata(*this, T("Metodo#Nr. superfici", "Method#Surfaces") +
                                 std::string("#FS{\\sub min}#{\\f1 g}{\\sub R}#FS{\\sub min}/{\\f1 g}{\\sub R}#S{\\sub "
                                             "min}#FS{\\sub max}#S{\\sub max}"));
        for (int m : metodi) {
            const std::string nota = NotaInterruzioneRiga(m, completezza, Inglese);
            t.Riga(*this, NomeMetodoTabella(m, Inglese ? 1 : 0) + (nota.empty() ? "" : "\\line " + nota) + "#" +
                              valori(m, "#"));
        }
        t.Chiudi(*this);
    } else {
        // The columns of the factors 20 mm wide: nine characters of the
        // body's size.
        TabulazioniMiste("LRRRRRRR", {1, 54, 74, 94, 114, 129, 149, 164});
        Accoda(T("{\\b \\tab Metodo\\tab Nr. superfici", "{\\b \\tab Method\\tab Surfaces") +
               std::string("\\tab FS{\\sub min}\\tab {\\f1 g}{\\sub R}\\tab FS{\\sub min}/{\\f1 g}{\\sub R}\\tab "
                           "S{\\sub min}\\tab FS{\\sub max}\\tab S{\\sub max}}"));
        LineaFirma(0, 170);
        for (int m : metodi) {
            Accoda("\\par\\tab " + NomeMetodoTabella(m, Inglese ? 1 : 0) + "\\tab " + valori(m, "\\tab "));
            if (const std::string nota = NotaInterruzioneRiga(m, completezza, Inglese); !nota.empty())
                Accoda("\\par\\tab " + nota);
        }
        LineaFirma(0, 170);
        ChiudiTabulazioni();
    }
    // What the columns hold: the governing surfaces, which need not have the
    // lowest or highest factor.
    Accoda(T("\\par FS{\\sub min}, S{\\sub min}: superficie governante di ciascun metodo (minimo FS/{\\f1 g}{\\sub R}) e "
             "suo coefficiente; FS{\\sub max}, S{\\sub max}: superficie di massimo FS/{\\f1 g}{\\sub R}.",
             "\\par FS{\\sub min}, S{\\sub min}: governing surface of each method (lowest FS/{\\f1 g}{\\sub R}) and its "
             "factor; FS{\\sub max}, S{\\sub max}: surface of the highest FS/{\\f1 g}{\\sub R}."));
    for (int m : metodi) {
        const FattoreGovernante g = GovernanteRiepilogo(m);
        if (!g.Presente()) Accoda("\\par " + NomeMetodoTabella(m, Inglese ? 1 : 0) + ": " + TestoSenzaFattore(g, Inglese) + ".");
    }
    Accoda("\\par ");
}

void RelazioneVorn::CaratteristicheSuperfici() {
    Titolo(Inglese ? "Properties of the analysed surfaces" : "Caratteristiche delle superfici analizzate", 1, false);
    const bool centri = SuperficiCircolariAttive(OpzioniAnalisi) || SuperficiSpiraliAttive(OpzioniAnalisi);
    const int normativa = ContatoriLavoro.Normativa;
    const std::string l1 = NomeUnitaRelazione(LUNG1), el1 = EtichettaUnitaRelazione(LUNG1),
                      ev = EtichettaUnitaRelazione(VOLUME);
    Tabulazioni(0, {10});
    Accoda(Inglese ? "\\par {\\i Adopted symbols}" : "\\par {\\i Simbologia adottata}");
    Accoda("{" + FormatoRtf(STILE_SIMBOLOGIA));
    if (!Inglese) {
        Accoda("\\par Le ascisse X sono considerate positive verso monte");
        Accoda("\\par Le ordinate Y sono considerate positive verso l'alto");
        Accoda("\\par N°\\tab numero d'ordine della superficie cerchio");
        Accoda("\\par F\\tab forma (C: circolare, S: spirale logaritmica, G: generica)");
        if (centri) {
            Accoda("\\par C{\\sub x}\\tab ascissa  x del centro " + el1);
            Accoda("\\par C{\\sub y}\\tab ordinata y del centro " + el1);
            Accoda("\\par R\\tab raggio del cerchio espresso in " + l1);
        }
        Accoda("\\par x{\\sub v}\\tab ascissa del punto di intersezione con il profilo (valle) espresse in " + l1);
        Accoda("\\par x{\\sub m}\\tab ascissa del punto di intersezione con il profilo (monte) espresse in " + l1);
        Accoda("\\par V\\tab volume interessato dalla superficie per 1 " + l1 + " di larghezza del pendio, espresso " + ev);
        Accoda("\\par FS\\tab coefficiente di sicurezza. Tra parentesi il metodo di calcolo usato (F: Fellenius, B: "
               "Bishop, J: Janbu, C: Janbu completo, L: Bell, M: Morgenstern-Price, P: Spencer, S: Sarma, V: "
               "Maksimovic, G: GLE)");
        if (normativa > 0) Accoda("\\par Caso\\tab caso di calcolo");
        Accoda("\\par Sisma\\tab H sisma orizzontale, V sisma verticale (+ verso l'alto, - verso il basso)");
        if (Relazione.FSInterventi == 1)
            Accoda("\\par Dopo il coefficiente di sicurezza della superficie la colonna FS può riportare tra "
                   "parentesi i coefficienti parziali (FS parziali): quelli delle superfici di scorrimento parziali, "
                   "ciascuna separata dalla successiva da un intervento.");
    } else {
        Accoda("\\par X abscissa are positive on the right");
        Accoda("\\par Y ordinate are positive upwards");
        Accoda("\\par N.\\tab index of the surface");
        Accoda("\\par F\\tab shape (C: circular, S: logarithmic spiral, G: generic)");
        if (centri) {
            Accoda("\\par C{\\sub x}\\tab center abscissa x " + el1);
            Accoda("\\par C{\\sub y}\\tab center ordinate y " + el1);
            Accoda("\\par R\\tab circle radius in " + l1);
        }
        Accoda("\\par x{\\sub v}\\tab Left intersection with topographical profile (abscissa) in " + l1);
        Accoda("\\par x{\\sub m}\\tab Right intersection with topographical profile (abscissa) in " + l1);
        Accoda("\\par V\\tab Volume related to the slip surface per 1 " + l1 + " of slope width " + ev);
        Accoda("\\par FS\\tab Factor of safety. In brackets the calculation method used (F: Fellenius, B: Bishop, J: "
               "Janbu, C: generalized Janbu, L: Bell, M: Morgenstern-Price, P: Spencer, S: Sarma, V: Maksimovic, G: GLE)");
        if (normativa > 0) Accoda("\\par Case\\tab calculation case");
        Accoda("\\par Seismic\\tab H horizontal earthquake, V vertical earthquake (+ upward, - downward)");
        if (Relazione.FSInterventi == 1)
            Accoda("\\par After the factor of safety of the surface the FS column can hold in brackets the partial "
                   "factors (partial FS): those of the partial slip surfaces, each one separated from the next by a "
                   "work.");
    }
    // The mark of a hyper-stable value, where the list writes one.
    const int n = NumeroSuperfici();
    const Lista<int>& lista = Relazione.SuperficiStampa;
    for (int i = 0; i < lista.count && i < n; ++i)
        if (lista.items[i] && MarcaNellElenco(SuperficiAnalizzate[i])) {
            Accoda("\\par " + LegendaIperstabile(Inglese, "\\tab "));
            break;
        }
    // The box of the factors in the figures names the case and the
    // earthquake of its surface after the first factor.
    if (ConFigure())
        Accoda(T("\\par Nelle figure il riquadro dei coefficienti di sicurezza riporta dopo il primo coefficiente, tra "
                 "parentesi quadre, il caso di calcolo e il sisma della superficie (per esempio [caso A2M2 * sisma SLV "
                 "H - V] secondo le NTC, [sisma 10 % H + V] secondo il DM 1988: azione orizzontale H, verticale V verso "
                 "l'alto + o verso il basso -); [---] per una superficie statica senza caso di calcolo.",
                 "\\par In the figures the box of the factors of safety gives after the first factor, in square brackets, "
                 "the calculation case and the earthquake of the surface (for example [case A2M2 * seismic SLV H - V] "
                 "under the NTC codes, [seismic 10 % H + V] under DM 1988: horizontal action H, vertical V upward + or "
                 "downward -); [---] for a static surface without a calculation case."));
    Accoda("}\\par");
    ChiudiTabulazioni();
    Accoda("\\par");

    const std::string& fallito = FormatoRtf(STILE_VERIFICHE);
    const bool tabelle = OpzFormato.FormatoColonne != 0;
    TABLE t(0);
    if (tabelle) {
        t.Colonne(11, "CCCCCCCCCCC", "RCRRRRRRRCC", nullptr);
        t.Larghezze({10, 6, 15, 15, 15, 15, 15, 15, 35, 15, 14});
        t.RigaTestata(*this, T("N°#F#C{\\sub x}#C{\\sub y}#R#x{\\sub v}#x{\\sub m}#V#FS#Caso#Sisma",
                               "N.#F#C{\\sub x}#C{\\sub y}#R#x{\\sub v}#x{\\sub m}#V#FS#Case#Seismic"));
        t.RigaUnita(*this, " # #" + el1 + "#" + el1 + "#" + el1 + "#" + el1 + "#" + el1 + "#" + ev + "# # # ");
    } else {
        Tabulazioni(2, {20, 27, 42, 57, 72, 87, 102, 117, 141, 153, 169});
        Accoda(T("{\\b \\par\\tab N°\\tab F\\tab C{\\sub x}\\tab C{\\sub y}\\tab R\\tab x{\\sub v}\\tab x{\\sub m}\\tab "
                 "V\\tab FS\\tab Caso\\tab Sisma}",
                 "{\\b \\par\\tab N.\\tab F\\tab C{\\sub x}\\tab C{\\sub y}\\tab R\\tab x{\\sub v}\\tab x{\\sub m}\\tab "
                 "V\\tab FS\\tab Case\\tab Seismic}"));
        LegaAlSeguente();
    }
    for (int i = 0; i < lista.count && i < n; ++i) {
        if (!Prosegui(i, n)) return;
        if (!lista.items[i]) continue;
        const CerchioCritico& c = SuperficiAnalizzate[i];
        const double richiesto = RichiestoElenco(c);
        const std::string caso = normativa == 0 ? "--" : SiglaCasoSuperficie(c, normativa);
        const char forma = c.tipo == 0 ? 'C' : c.tipo == 3 ? 'S' : 'G';
        const bool generica = forma == 'G';
        const std::string cx = generica ? "--" : L1(c.centro.x), cy = generica ? "--" : L1(c.centro.y),
                          raggio = generica ? "--" : L1(c.raggio);
        const std::string xv = L1(c.estremoIniziale.x), xm = L1(c.estremoFinale.x),
                          volume = TestoValoreUnita(c.area, VOLUME, 2);
        // A method that gave no factor shows its status, as the results
        // tables do; one not run shows nothing.
        auto calcolato = [&](int m) { return c.stato[m] == 1 || c.stato[m] == 20; };
        // The surface's factor by the method, marked where it fails, and
        // with "Tutti" what the option adds, named: the same values as the
        // figure's box.
        auto scritto = [&](double v) {
            const std::string testo = FattoreRtf(v, 3);
            return !FattoreIperstabile(v) && Fallito(v, richiesto) ? "{" + fallito + " " + testo + "}" : testo;
        };
        auto fattori = [&](int m, std::string& aggiunti) {
            const FattoriMostrati f = FattoriDaMostrare(c, m, Relazione.FSInterventi == 1);
            aggiunti = TestoFattoriAggiunti(f, Inglese, scritto);
            return scritto(f.FS) + " (" + LettereMetodi[m] + ")";
        };
        if (tabelle) {
            const std::string sisma = SismaApplicato(c, normativa, true);
            std::string fs;
            bool primo = true;
            for (int m = 0; m < NUMERO_METODI; ++m) {
                if (!MetodiStampa[m]) continue;
                const std::string stato = calcolato(m) ? std::string() : StatoNelElenco(c.stato[m], m, Inglese);
                if (!calcolato(m) && stato.empty()) continue;
                if (!primo) fs += "\\par ";
                primo = false;
                if (!calcolato(m)) {
                    fs += stato;
                    continue;
                }
                std::string aggiunti;
                fs += " " + fattori(m, aggiunti);
                if (!aggiunti.empty()) fs += " " + aggiunti;
            }
            t.Riga(*this, Celle({std::to_string(i + 1), std::string(1, forma), cx, cy, raggio, xv, xm, volume, fs,
                                 caso, sisma}));
            continue;
        }
        const std::string sisma = SismaApplicato(c, normativa, false);
        bool primo = true;
        // The surface's values, then one line a further method with the
        // other columns left blank. A status, and what "Tutti" adds, are
        // longer than the FS column: each goes on a line of its own, so that
        // nothing on its left is in its way.
        auto riga = [&](const std::string& valore) {
            if (primo)
                Accoda("\\par\\tab " + std::to_string(i + 1) + "\\tab " + forma + "\\tab " + cx + "\\tab " + cy +
                       "\\tab " + raggio + "\\tab " + xv + "\\tab " + xm + "\\tab " + volume + "\\tab " + valore +
                       "\\tab " + caso + "\\tab " + sisma);
            else
                Accoda("\\par\\tab\\tab\\tab\\tab\\tab\\tab\\tab\\tab\\tab " + valore);
            primo = false;
        };
        // The same surfaces and methods as the table: status 1 or 20, or the
        // status of one that gave no factor.
        for (int m = 0; m < NUMERO_METODI; ++m) {
            if (!MetodiStampa[m]) continue;
            if (calcolato(m)) {
                std::string aggiunti;
                riga(fattori(m, aggiunti));
                if (!aggiunti.empty()) riga(aggiunti);
                continue;
            }
            std::string valore = StatoNelElenco(c.stato[m], m, Inglese);
            if (valore.empty()) continue;
            valore.erase(0, 1);
            if (primo) riga(std::string());
            riga(valore);
        }
    }
    if (tabelle) t.Chiudi(*this);
    else ChiudiTabulazioni();
    NotaSuperficiOmesse();
}

// ---------------------------------------------------------------------------
// Critical surface and details.

void RelazioneVorn::SuperficieCritica() {
    if (!Relazione.ModForze) return;
    if (!SelezioniFatte) AggiornaSelezioniRelazione();
    Titolo(Inglese ? "Critical slip analysis" : "Analisi della superficie critica", 1, false);
    const std::string l1 = NomeUnitaRelazione(LUNG1), p1 = NomeUnitaRelazione(PRESS1), f1 = NomeUnitaRelazione(FORZA1),
                      an = NomeUnitaRelazione(ANGOLI);
    Tabulazioni(0, {20});
    Accoda(Inglese ? "\\par {\\i Adopted symbols}" : "\\par {\\i Simbologia adottata}");
    Accoda("{" + FormatoRtf(STILE_SIMBOLOGIA));
    struct Voce {
        const char* it;
        const char* en;
        const std::string* unita;
    };
    const Voce voci[] = {
        {"\\par Le ascisse X sono considerate positive verso destra", "\\par X abscissa are positive to the right", nullptr},
        {"\\par Le ordinate Y sono considerate positive verso l'alto", "\\par Y ordinate are positive upwards", nullptr},
        {"\\par Le strisce sono numerate da valle verso monte", "\\par Slices are numbered from left to right", nullptr},
        {"\\par N°\\tab numero d'ordine della striscia", "\\par N.\\tab index of the slice", nullptr},
        {"\\par X{\\sub s}\\tab ascissa sinistra della striscia espressa in ", "\\par X{\\sub s}\\tab left abscissa of the slice in ", &l1},
        {"\\par Y{\\sub ss}\\tab ordinata superiore sinistra della striscia espressa in ", "\\par Y{\\sub ss}\\tab top left ordinate of the slice in ", &l1},
        {"\\par Y{\\sub si}\\tab ordinata inferiore sinistra della striscia espressa in ", "\\par Y{\\sub si}\\tab bottom left ordinate of the slice in ", &l1},
        {"\\par X{\\sub g}\\tab ascissa del baricentro della striscia espressa in ", "\\par X{\\sub g}\\tab centroid abscissa of the slice in ", &l1},
        {"\\par Y{\\sub g}\\tab ordinata del baricentro della striscia espressa in ", "\\par Y{\\sub g}\\tab centroid ordinate of the slice in ", &l1},
    };
    for (const Voce& v : voci) Accoda(std::string(Inglese ? v.en : v.it) + (v.unita ? *v.unita : ""));
    Accoda(Inglese ? "\\par {\\f1 a}\\tab angle between the base of the slice and the horizontal " + an +
                         "(positive counter-clockwise)"
                   : "\\par {\\f1 a}\\tab angolo fra la base della striscia e l'orizzontale espresso " + an +
                         "(positivo antiorario)");
    Accoda(Inglese ? "\\par {\\f1 f}\\tab soil friction angle along the base"
                   : "\\par {\\f1 f}\\tab angolo d'attrito del terreno lungo la base della striscia");
    const Voce forze[] = {
        {"\\par {\\i c}\\tab coesione del terreno lungo la base della striscia espressa in ", "\\par {\\i c}\\tab soil cohesion along the base in ", &p1},
        {"\\par {\\i L}\\tab sviluppo della base della striscia espressa in ", "\\par {\\i L}\\tab length of the slice base in ", &l1},
        {"\\par {\\i u}\\tab pressione neutra lungo la base della striscia espressa in ", "\\par {\\i u}\\tab pore pressure along the base in ", &p1},
        {"\\par W\\tab peso della striscia espresso in ", "\\par W\\tab slice weight in ", &f1},
        {"\\par Q\\tab carico applicato sulla striscia espresso in ", "\\par Q\\tab applied slice load in ", &f1},
        {"\\par N\\tab sforzo normale alla base della striscia espresso in ", "\\par N\\tab normal force at the slice base in ", &f1},
        {"\\par T\\tab sforzo tangenziale alla base della striscia espresso in ", "\\par T\\tab tangential force at the slice base in ", &f1},
        {"\\par U\\tab pressione neutra alla base della striscia espressa in ", "\\par U\\tab pore pressure at the slice base in ", &f1},
        {"\\par E{\\sub s}, E{\\sub d}\\tab forze orizzontali sulla striscia a sinistra e a destra espresse in ", "\\par E{\\sub s}, E{\\sub d}\\tab horizontal forces on the slice (s left - d right) in ", &f1},
        {"\\par X{\\sub s}, X{\\sub d}\\tab forze verticali sulla striscia a sinistra e a destra espresse in ", "\\par X{\\sub s}, X{\\sub d}\\tab vertical forces on the slice (s left - d right) in ", &f1},
    };
    for (const Voce& v : forze) {
        std::string riga = std::string(Inglese ? v.en : v.it) + *v.unita;
        if (v.unita == &l1) riga += "(L=b/cos{\\f1 a})";
        Accoda(riga);
    }
    Accoda(Inglese ? "\\par ID\\tab Index of the surface involved by the stabilizing structure"
                   : "\\par ID\\tab Indice della superficie interessata dall'intervento");
    // The mark of a hyper-stable value, where a detail writes one.
    const std::vector<int> dettagliate = SuperficiDettagliate();
    if (std::any_of(dettagliate.begin(), dettagliate.end(),
                    [](int i) { return MarcaNelDettaglio(SuperficiAnalizzate[i]); }))
        Accoda("\\par " + LegendaIperstabile(Inglese, "\\tab "));
    // The forces of the section are those of a slice of slope one length
    // unit wide: they check by hand with the lengths and weights above.
    Accoda(Inglese ? "\\par Forces are given per 1 " + l1 + " of slope width"
                   : "\\par Le forze sono riferite a 1 " + l1 + " di larghezza del pendio");
    if (Pendio.StratiRoccia(0)) {
        const std::string ep = EtichettaUnitaRelazione(PRESS1), el = EtichettaUnitaRelazione(LUNG1);
        const char* hb = Inglese ? "non-linear Hoek-Brown parameter" : "parametro del legame non-lineare di Hoek-Brown";
        switch (OpzioniAnalisi.CriterioRocce) {
        case 0:
        case 1:
            Accoda(std::string("\\par m{\\sub b}\\tab ") + hb);
            Accoda(std::string("\\par s\\tab ") + hb);
            Accoda(std::string("\\par a\\tab ") + hb);
            Accoda(std::string(Inglese ? "\\par {\\f1 s}{\\sub ci}\\tab rock uniaxial compressive strength "
                                       : "\\par {\\f1 s}{\\sub ci}\\tab resistenza a compressione monoassiale della "
                                         "roccia intatta ") + ep);
            if (OpzioniAnalisi.CriterioRocce == 0) {
                Accoda(std::string("\\par {\\f1 s}{\\sub cm}\\tab ") + hb + " " + ep);
                Accoda(std::string(Inglese ? "\\par H\\tab average profile height " : "\\par H\\tab altezza media pendio ") + el);
                Accoda(std::string("\\par {\\f1 s}{\\sub 3max}\\tab ") + hb + " " + ep);
            }
            break;
        case 2:
            Accoda(Inglese ? "\\par JCS\\tab Joint Compressive Strength" : "\\par JCS\\tab Coefficiente di resistenza di giunto");
            Accoda(Inglese ? "\\par JRC\\tab Joint Roughness Coefficient" : "\\par JRC\\tab Coefficiente di rugosità del giunto");
            Accoda(Inglese ? "\\par {\\f1 f}{\\sub r}\\tab Residual friction angle"
                           : "\\par {\\f1 f}{\\sub r}\\tab Angolo di attrito residuo");
            Accoda(Inglese ? "\\par {\\f1 g}\\tab Rock unit volume weight"
                           : "\\par {\\f1 g}\\tab Peso dell'unità di volume della roccia");
            break;
        default: break;
        }
    }
    Accoda("}\\par");
    ChiudiTabulazioni();

    for (int i : SuperficiDettagliate()) {
        // A heading keeps with what follows it from its start (a word
        // processor reads the property where the paragraph begins).
        Accoda(std::string(Inglese ? "\\par {\\keepn Surface No. " : "\\par {\\keepn Superficie n° ") +
               std::to_string(i + 1) + "\\par}");
        LegaAlSeguente();
        AnalisiSuperficie(i);
    }
}

void RelazioneVorn::AnalisiSuperficie(int i) {
    if (i < 0 || i >= NumeroSuperfici()) return;
    // The detail recomputes the surface: its record and the current slices
    // come back as they were once the block is written.
    const CerchioCritico salvato = SuperficiAnalizzate[i];
    StrisceSalvate strisce;
    const CerchioCritico& c = SuperficiAnalizzate[i];
    const bool tabelle = OpzFormato.FormatoColonne != 0;
    if (Relazione.DisegnoSuperficie) Figura(VISTA_SUPERFICIE, T("Superficie di rottura", "Slip surface"), i);
    std::string suffisso;
    if (ContatoriLavoro.Normativa != 0) {
        suffisso = c.caso == 0   ? T(" - valori caratteristici", " - characteristic values")
                   : c.caso == 1 ? T(" - coefficienti parziali caso A2M2", " - partial coefficients of case A2M2")
                                 : "";
        // The vertical direction only of a vertical action that was applied.
        const double kv = CoefficientiSismiciSuperficie(c).y;
        if (c.sisma)
            suffisso += kv < 0.0   ? T(" e sisma verso il basso", " and downward earthquake")
                        : kv > 0.0 ? T(" e sisma verso l'alto", " and upward earthquake")
                                   : T(" e sisma orizzontale", " and horizontal earthquake");
    }
    Accoda(T("\\par \\par {\\keepn{\\b Analisi della superficie ", "\\par \\par {\\keepn{\\b Analysis of the surface ") +
           std::to_string(i + 1) + suffisso + "}\\par}");
    LegaAlSeguente();
    const std::string el = EtichettaUnitaRelazione(LUNG1);
    Tabulazioni(0, {80, 120, 160});
    Accoda(T("\\par Numero di strisce\\tab ", "\\par Number of slices\\tab ") + std::to_string(c.numeroStrisce));
    if (c.tipo == 0) {
        Accoda(T("\\par Coordinate del centro\\tab X", "\\par Centre coordinates\\tab X") + el + "= " + L1(c.centro.x) +
               " \\tab Y" + el + "= " + L1(c.centro.y));
        Accoda(T("\\par Raggio del cerchio\\tab R", "\\par Circle radius\\tab R") + el + "= " + L1(c.raggio));
    }
    Accoda(T("\\par Intersezione a valle con il profilo topografico\\tab X{\\sub v}",
             "\\par Left intersection with the topographical profile\\tab X{\\sub v}") +
           el + "= " + L1(c.estremoIniziale.x) + " \\tab Y{\\sub v}" + el + "= " + L1(c.estremoIniziale.y));
    Accoda(T("\\par Intersezione a monte con il profilo topografico\\tab X{\\sub m}",
             "\\par Right intersection with the topographical profile\\tab X{\\sub m}") +
           el + "= " + L1(c.estremoFinale.x) + "  \\tab Y{\\sub m}" + el + "= " + L1(c.estremoFinale.y));
    ChiudiTabulazioni();

    Accoda(T("\\par {\\keepn{\\b Geometria e caratteristiche strisce}\\par}",
             "\\par {\\keepn{\\b Slice geometry and properties}\\par}"));
    LegaAlSeguente();
    CreaStrisce(i);
    if (tabelle) CalcolaFS(i, OpzioniAnalisi.MetodoCorrente, 1, 0);
    auto geometria = [&](int j, const char* sep, int decimaliC) {
        const cStriscia& s = StrisceCorrenti[j];
        const PuntoR ss = s.SpigoloSuperioreSinistro(), is = s.SpigoloInferioreSinistro(),
                     sd = s.SpigoloSuperioreDestro(), id = s.SpigoloInferioreDestro();
        const std::string valori[] = {std::to_string(j + 1), L1(ss.x), L1(ss.y), L1(is.y), L1(sd.x), L1(sd.y),
                                      L1(id.y), L1(s.Baricentro.x), L1(s.Baricentro.y), L1(s.LunghezzaBase),
                                      TestoValoreUnita(s.InclinazioneBase * RADIANTI_GRADI, ANGOLI, 2),
                                      NumeroRtf(s.Attrito * RADIANTI_GRADI, 2),
                                      TestoValoreUnita(s.Coesione * 0.0001, PRESS1, decimaliC)};
        std::string r;
        for (size_t k = 0; k < std::size(valori); ++k) r += (k ? sep : "") + valori[k];
        return r;
    };
    if (tabelle) {
        TABLE t(0);
        t.Colonne(13, "CCCCCCCCCCCCC", "RRRRRRRRRRRRR", nullptr);
        t.Larghezze({10, 14, 14, 14, 14, 14, 14, 14, 14, 12, 12, 12, 12});
        t.RigaTestata(*this, T("N°", "N.") + std::string("#X{\\sub s}#Y{\\sub ss}#Y{\\sub si}#X{\\sub d}#Y{\\sub ds}"
                                                       "#Y{\\sub di}#X{\\sub g}#Y{\\sub g}#L#{\\f1 a}#{\\f1 f}#c"));
        std::string unita = " ";
        for (int k = 0; k < 9; ++k) unita += "#" + el;
        t.RigaUnita(*this, unita + "#" + EtichettaUnitaRelazione(ANGOLI) + "#[°]#" + EtichettaUnitaRelazione(PRESS1));
        for (int j = 0; j < NumeroStrisceCorrenti; ++j) t.Riga(*this, geometria(j, "#", 3));
        t.Chiudi(*this);
    } else {
        Tabulazioni(2, {9, 23, 37, 51, 65, 79, 93, 107, 121, 133, 145, 158, 169});
        Accoda(std::string(T("{\\b \\par\\tab N°", "{\\b \\par\\tab N.")) +
               "\\tab X{\\sub s}\\tab Y{\\sub ss}\\tab Y{\\sub si}\\tab X{\\sub d}\\tab Y{\\sub ds}\\tab Y{\\sub di}"
               "\\tab X{\\sub g}\\tab Y{\\sub g}\\tab L\\tab {\\f1 a}\\tab {\\f1 f}\\tab c}");
        LineaFirma(0, 170);
        for (int j = 0; j < NumeroStrisceCorrenti; ++j) Accoda("\\par\\tab " + geometria(j, "\\tab ", 2));
        ChiudiTabulazioni();
    }

    const double richiesto =
        FattoreResistenzaSuperficie(OpzioniAnalisi, CoefficientiSismiciSuperficie(c).x != 0.0, c.caso);
    const std::string& marca = FormatoRtf(STILE_TITOLO_13);
    const std::string& fallito = FormatoRtf(STILE_VERIFICHE);
    auto segnato = [&](double v, const std::string& formato) {
        if (FattoreIperstabile(v)) return FattoreRtf(v, 3);
        return "{" + (Fallito(v, richiesto) ? formato : std::string()) + " " + FattoreRtf(v, 3) + "}";
    };
    for (int m = 0; m < NUMERO_METODI; ++m) {
        if (!MetodiDettaglio[m]) continue;
        // A method that gives the surface no factor has no forces to show:
        // the report says why, in place of its block.
        CreaStrisce(i);
        CalcolaFS(i, m, 1, 0);
        if (!FattoreSuperficie(c, m, nullptr)) {
            FattoreGovernante senza;
            senza.Metodo = m;
            senza.Stato = c.stato[m];
            Accoda(T("\\par Metodo di {\\b ", "\\par Method {\\b ") + NomeMetodoTabella(m, Inglese ? 1 : 0) + "}: " +
                   TestoSenzaFattore(senza, Inglese) + "\\par ");
            continue;
        }
        Accoda(T("\\par {\\keepn Metodo di {\\b ", "\\par {\\keepn Method {\\b ") + NomeMetodoTabella(m, Inglese ? 1 : 0) + "}\\par}");
        LegaAlSeguente();
        if (Relazione.DisegnoForze) {
            OpzioniAnalisi.MetodoCorrente = m;
            Figura(VISTA_FORZE, T("Forze di interstriscia", "Interslice forces"), i);
            CreaStrisce(i);
            CalcolaFS(i, m, 1, 0);
        }
        const int nfs = c.colonneFS;
        const bool elementi = c.numeroElementi > 0 && c.elementi && c.elementi[m];
        // The surface's factor by the method, the one of its list and its
        // figure; where the works split it, its factor without them and the
        // partial surfaces' own factors after it, named as such.
        double fs = 0.0;
        FattoreSuperficie(c, m, &fs);
        Accoda(T("\\par Coefficiente di sicurezza\\tab F{\\sub S}= ", "\\par Factor of safety\\tab F{\\sub S}= ") +
               segnato(fs, marca));
        // Janbu's factor is his correction f0 times the factor of the
        // slices' equilibrium, F0: the forces on the slices are those of F0,
        // written beside them and named in the note under their table, so
        // that each row checks by hand.
        const bool janbu = m == METODO_JANBU && c.valoriMetodo2[m] > 0.0;
        const std::string fattoreForze = janbu ? "F{\\sub 0}" : "F{\\sub S}";
        if (janbu)
            Accoda(T("\\par Coefficiente non corretto\\tab F{\\sub 0}= ", "\\par Uncorrected factor\\tab F{\\sub 0}= ") +
                   (FattoreIperstabile(c.valoriMetodo2[m]) ? MarcaIperstabileRtf() : NumeroRtf(c.valoriMetodo2[m], 3)) +
                   " (F{\\sub S} = f{\\sub 0}\xC2\xB7" "F{\\sub 0}, f{\\sub 0} = " + NumeroRtf(c.valoriMetodo1[m], 3) + ")");
        if (nfs > 1 && elementi) {
            Accoda(T("\\par Coefficiente di sicurezza senza interventi\\tab C{\\sub S} = ",
                     "\\par Factor of safety without stabilizing works\\tab C{\\sub S} = ") +
                   (FSParzialeCalcolato(Fattore(c, m, 1)) ? segnato(Fattore(c, m, 1), marca) : "--") + "\\par ");
            Accoda(T("\\par {\\keepn Superfici parziali tra gli interventi\\par}",
                     "\\par {\\keepn Partial surfaces between the works\\par}"));
            LegaAlSeguente();
            auto parziale = [&](int k, const char* sep) {
                const ImpegnoIntervento& e = c.elementi[m][k - 2];
                return std::to_string(k - 1) + sep + TestoValoreUnita(e.forza, FORZA1, 0) + sep +
                       NumeroRtf(e.utilizzo * 100.0, 2) + sep +
                       (FSParzialeCalcolato(Fattore(c, m, k)) ? segnato(Fattore(c, m, k), fallito) : "--");
            };
            const int ultimo = 1 + NumeroFSParziali(c);
            if (tabelle) {
                TABLE t(0);
                t.Colonne(4, "CCCC", "RRRR", nullptr);
                t.Larghezze({20, 25, 15, 22});
                t.RigaTestata(*this, T("Superficie#Resistenza#% usata#FS parziale", "Surface#Resistance#% used#Partial FS"));
                t.RigaUnita(*this, " #" + EtichettaUnitaRelazione(FORZA1) + "#[%]# ");
                for (int k = 2; k <= ultimo; ++k) t.Riga(*this, parziale(k, "#"));
                t.Chiudi(*this);
            } else {
                Tabulazioni(1, {20, 60, 100, 120});
                Accoda(T("{\\b \\tab Superficie\\tab Resistenza\\tab % usata\\tab FS parziale}",
                         "{\\b \\tab Surface\\tab Resistance\\tab % used\\tab Partial FS}"));
                LegaAlSeguente();
                for (int k = 2; k <= ultimo; ++k) Accoda("\\par\\tab " + parziale(k, "\\tab "));
                ChiudiTabulazioni();
            }
        }
        Accoda(janbu ? T("\\par {\\keepn{\\b Forze applicate sulle strisce (al coefficiente non corretto F{\\sub 0})}\\par}",
                         "\\par {\\keepn{\\b Forces applied on the slices (at the uncorrected factor F{\\sub 0})}\\par}")
                     : T("\\par {\\keepn{\\b Forze applicate sulle strisce}\\par}",
                         "\\par {\\keepn{\\b Forces applied on the slices}\\par}"));
        LegaAlSeguente();
        // A base in tension (N below the water's force U on it) has lost its
        // friction, as every method drops it there: its N takes the mark
        // that the note under the table explains.
        bool trazione = false;
        auto forze = [&](int j, const char* sep) {
            const cStriscia& s = StrisceCorrenti[j];
            const int id = IndiceInterventoStriscia(i, m, j);
            const double U = s.PressioneNeutra * s.LunghezzaBase;
            const double valori[] = {s.Peso,          s.ForzaEsterna.y, s.ForzaNormale,   s.ForzaTangenziale, U,
                                     s.SpintaSinistra, s.SpintaDestra,   s.TaglioSinistro, s.TaglioDestro};
            const bool tesa = BaseInTrazione(s);
            trazione = trazione || tesa;
            std::string r = std::to_string(j + 1);
            for (size_t k = 0; k < std::size(valori); ++k)
                r += sep + TestoValoreUnita(valori[k], FORZA1, 0) + (k == 2 && tesa ? MARCA_BASE_TESA : "");
            return r + sep + (id == -1 ? std::string("--") : std::to_string(id));
        };
        if (tabelle) {
            TABLE t(0);
            t.Colonne(11, "CCCCCCCCCCC", "RRRRRRRRRRC", nullptr);
            t.Larghezze({10, 17, 17, 17, 17, 17, 17, 17, 17, 17, 7});
            t.RigaTestata(*this, T("N°", "N.") + std::string("#W#Q#N#T#U#E{\\sub s}#E{\\sub d}#X{\\sub s}#X{\\sub d}#ID"));
            const std::string ef = EtichettaUnitaRelazione(FORZA1);
            std::string unita = " ";
            for (int k = 0; k < 9; ++k) unita += "#" + ef;
            t.RigaUnita(*this, unita + "# ");
            for (int j = 0; j < NumeroStrisceCorrenti; ++j) t.Riga(*this, forze(j, "#"));
            t.Chiudi(*this);
        } else {
            Tabulazioni(2, {9, 26, 43, 60, 78, 94, 112, 129, 146, 163, 169});
            Accoda(std::string(T("{\\b \\par\\tab n°", "{\\b \\par\\tab N.")) +
                   "\\tab W\\tab Q\\tab N\\tab T\\tab U\\tab E{\\sub s}\\tab E{\\sub d}\\tab X{\\sub s}\\tab X{\\sub d}" +
                   (nfs > 1 ? "\\tab ID}" : "}"));
            LineaFirma(0, 170);
            for (int j = 0; j < NumeroStrisceCorrenti; ++j) Accoda("\\par\\tab " + forze(j, "\\tab "));
            ChiudiTabulazioni();
        }
        if (janbu)
            Accoda(T("\\par Metodo di Janbu: le forze sulle strisce sono quelle del coefficiente non corretto F{\\sub 0}, "
                     "al quale le strisce sono in equilibrio: T = (c\xC2\xB7L + (N - U) tg{\\f1 f})/F{\\sub 0}; la "
                     "correzione f{\\sub 0} si applica al solo coefficiente.",
                     "\\par Janbu's method: the forces on the slices are those of the uncorrected factor F{\\sub 0}, at "
                     "which the slices are in equilibrium: T = (c\xC2\xB7L + (N - U) tan{\\f1 f})/F{\\sub 0}; the "
                     "correction f{\\sub 0} applies to the factor only.") +
                   std::string(trazione ? "" : "\\par "));
        if (trazione)
            Accoda(std::string("\\par ") + MARCA_BASE_TESA +
                   T(" Base in trazione (N < U): l'attrito lungo la base è trascurato e T = c\xC2\xB7L/",
                     " Base in tension (N < U): the friction along the base is dropped and T = c\xC2\xB7L/") +
                   fattoreForze + "\\par ");
    }
    // The record as it was, statuses included (the counts kept with the
    // results follow them back).
    int32_t prima[NUMERO_METODI];
    std::copy_n(SuperficiAnalizzate[i].stato, NUMERO_METODI, prima);
    SuperficiAnalizzate[i] = salvato;
    StatoCambiato(SuperficiAnalizzate[i], prima);
}

// ---------------------------------------------------------------------------
// Displacements (Newmark).

void RelazioneVorn::AnalisiSpostamenti() {
    if (!Relazione.ModSpostamenti || !Accelerogrammi || ContatoriLavoro.NumeroAccelerogrammi <= 0) return;
    if (!SelezioniFatte) AggiornaSelezioniRelazione();
    Titolo(Inglese ? "Displacement analysis" : "Analisi degli spostamenti", 1, false);
    Accoda(Inglese ? "{\\i Adopted symbols}" : "{\\i Simbologia adottata}");
    Accoda("{" + FormatoRtf(STILE_SIMBOLOGIA));
    Accoda(Inglese ? "\\par N.\\tab Index accelerogram" : "\\par n°\\tab Indice dell'accelerogramma");
    Accoda(Inglese ? "\\par u\\tab Displacement" : "\\par u\\tab Spostamento");
    Accoda("}\\par");
    for (int i : SuperficiDettagliate()) {
        Accoda(std::string(Inglese ? "\\par Surface No. " : "\\par Superficie n° ") + std::to_string(i + 1));
        LegaAlSeguente();
        Accoda("\\par ");
        SpostamentiSuperficie(i);
    }
}

void RelazioneVorn::SpostamentiSuperficie(int i) {
    if (i < 0 || i >= NumeroSuperfici()) return;
    RisultatoSpostamenti* r = nullptr;
    {
        StrisceSalvate strisce;
        r = CalcolaSpostamento(i);
    }
    if (!r) return;
    // One row per accelerogram of the project.
    const int righe = ContatoriLavoro.NumeroAccelerogrammi;
    auto spostamento = [&](int k) {
        const double u = (r->Spostamenti && k < r->NumeroAccelerogrammi) ? r->Spostamenti[k] : 0.0;
        return TestoValoreUnita(u, LUNG1, 6);
    };
    if (OpzFormato.FormatoColonne) {
        TABLE t(0);
        t.Colonne(2, "CC", "RR", nullptr);
        t.Larghezze({12, 20});
        t.RigaTestata(*this, T("n°#u", "N.#u"));
        t.RigaUnita(*this, " #" + EtichettaUnitaRelazione(LUNG1));
        for (int k = 0; k < righe; ++k) t.Riga(*this, std::vector<std::string>{std::to_string(k + 1), spostamento(k)});
        t.Chiudi(*this);
    } else {
        Tabulazioni(2, {50});
        Accoda(T("{\\b \\par N° acc\\tab u}", "{\\b \\par N. acc\\tab u}"));
        LegaAlSeguente();
        for (int k = 0; k < righe; ++k) Accoda("\\par " + std::to_string(k + 1) + "\\tab " + spostamento(k));
        ChiudiTabulazioni();
    }
    Tabulazioni(0, {50});
    Accoda(std::string(Inglese ? "\\par Critical seismic acceleration\\tab K{\\sub c} = "
                               : "\\par Accelerazione sismica critica\\tab K{\\sub c} = ") +
           TestoValoreUnita(r->AccelerazioneCritica, UDIM, 3));
    Accoda(std::string(Inglese ? "\\par Maximum displacement\\tab U{\\sub max} = " : "\\par Spostamento massimo\\tab U{\\sub max} = ") +
           TestoValoreUnita(r->UMassimo, LUNG1, 6) + " " + EtichettaUnitaRelazione(LUNG1));
    Accoda(std::string(Inglese ? "\\par Maximum velocity\\tab V{\\sub max} = " : "\\par Velocità massima\\tab V{\\sub max} = ") +
           TestoValoreUnita(r->VMassimo, LUNG1, 6) + " [" + NomeUnitaRelazione(LUNG1) + "/s]");
    ChiudiTabulazioni();
    delete r;
}
