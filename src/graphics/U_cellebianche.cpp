// Why centres of the grid of results have no factor on the map, and why a
// figure of the grid is left out (U_cellebianche.h).
#include "U_cellebianche.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>

#include "Dati.h"
#include "U_cache_grafica.h"
#include "U_contirisultati.h"
#include "U_disegnorisultati.h"
#include "U_mappafs_interno.h"
#include "U_ricalcolo.h"
#include "U_statisuperficie.h"
#include "U_tabellerisultati.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"
#include "Ze_utility.h"
#include "Ze_utility2.h"

using namespace mappa_fs;

namespace {

// The method whose factors the grid's cells hold.
int MetodoMaglia() {
    const int m = MetodoVisualizzato >= 0 && MetodoVisualizzato < NUMERO_METODI ? MetodoVisualizzato
                                                                                 : OpzioniAnalisi.MetodoCorrente;
    return std::clamp(m, 0, NUMERO_METODI - 1);
}

// The kinds of surfaces a centre holds (bits), as the run left them.
enum : uint8_t {
    HA_NON_RAGGIUNTA = 1,
    HA_SEGNALATA = 2,
    HA_IPERSTABILE = 4,
    HA_NON_CALCOLATA = 8,
    HA_ESCLUSA = 16,
};

// The kind of a surface of the status given by the method.
uint8_t TipoDelloStato(int stato) {
    switch (stato) {
        case STATO_NON_ANALIZZATA: return HA_NON_RAGGIUNTA;
        case STATO_FS_CALCOLATO: return 0;
        case STATO_FS_SEGNALATO: return HA_SEGNALATA;
        case STATO_FS_IPERSTABILE: return HA_IPERSTABILE;
        case STATO_ESCLUSA_VOLUME: return HA_ESCLUSA;
        default: return HA_NON_CALCOLATA;
    }
}

// The reason of a centre of those kinds (U_cellebianche.h): the first of
// them; a centre of none has no surface at all, nothing computed.
MotivoCentro MotivoDeiTipi(uint8_t tipi) {
    if (tipi & HA_NON_RAGGIUNTA) return MotivoCentro::NonRaggiunto;
    if (tipi & HA_SEGNALATA) return MotivoCentro::SopraLimite;
    if (tipi & HA_IPERSTABILE) return MotivoCentro::Iperstabile;
    if (tipi & HA_NON_CALCOLATA) return MotivoCentro::NonCalcolato;
    if (tipi & HA_ESCLUSA) return MotivoCentro::Escluso;
    return MotivoCentro::NonCalcolato;
}

// The reason of each centre without a factor on the map among those of
// rows r0 to r1 and columns c0 to c1 of the grid, given to dai(i, j,
// reason). What a centre's cell tells comes first: the run's mark of a
// surface it never reached (while the results are those of a stopped run),
// a computed cell without a factor on the map (its factors all flagged), an
// exclusion code (a surface refused by a condition). The statuses of its
// surfaces in the table are read only where the cell leaves the reason
// open: not for a centre not reached, nor for a centre of flagged factors
// while every surface has a status by the method (only a surface without
// one outranks a flagged factor). Without such a centre nothing is read.
template <class Dai>
void MotiviBianchi(int r0, int r1, int c0, int c1, Dai dai) {
    r0 = std::max(r0, 0), c0 = std::max(c0, 0);
    r1 = std::min(r1, Righe() - 1), c1 = std::min(c1, Colonne() - 1);
    bool bianche = false;
    for (int i = r0; i <= r1 && !bianche; ++i)
        for (int j = c0; j <= c1 && !bianche; ++j) bianche = !SullaScala(i, j);
    if (!bianche) return;
    const int colonne = c1 - c0 + 1;
    const size_t celle = static_cast<size_t>(r1 - r0 + 1) * static_cast<size_t>(colonne);
    auto indice = [&](int i, int j) {
        return static_cast<size_t>(i - r0) * static_cast<size_t>(colonne) + static_cast<size_t>(j - c0);
    };
    const int m = MetodoMaglia();
    const bool corsaFermata = InterruzioneRisultati().Presente();
    const bool senzaStato = ContiTabella().calcolateTutte[static_cast<size_t>(m)] < SuperficiAnalizzate.Numero();
    // The kinds of each white cell, and whether its records are to be read
    // (bit 7 of its kinds).
    constexpr uint8_t LEGGI = 128;
    std::vector<uint8_t> tipi(celle, 0);
    bool daiRecord = false;
    for (int i = r0; i <= r1; ++i)
        for (int j = c0; j <= c1; ++j) {
            if (SullaScala(i, j)) continue;
            const CellaMaglia& c = Cella(i, j);
            uint8_t t = 0;
            if (corsaFermata && (c.Segni & SEGNO_CELLA_NON_RAGGIUNTA) != 0) t |= HA_NON_RAGGIUNTA;
            if (c.Stato == 1) t |= HA_SEGNALATA;
            if (c.Stato < 0) t |= HA_ESCLUSA;
            if (!(t & HA_NON_RAGGIUNTA) && (!(t & HA_SEGNALATA) || senzaStato)) t |= LEGGI, daiRecord = true;
            tipi[indice(i, j)] = t;
        }
    if (daiRecord) {
        const int n = SuperficiAnalizzate.Numero();
        for (int k = 0; k < n; ++k) {
            const CerchioCritico& rec = SuperficiAnalizzate[k];
            if (!CellaSuperficie(rec)) continue;
            const int i = rec.rigaGriglia, j = rec.colonnaGriglia;
            if (i < r0 || i > r1 || j < c0 || j > c1) continue;
            uint8_t& t = tipi[indice(i, j)];
            if (t & LEGGI) t |= TipoDelloStato(rec.stato[m]);
        }
    }
    for (int i = r0; i <= r1; ++i)
        for (int j = c0; j <= c1; ++j)
            if (!SullaScala(i, j)) dai(i, j, MotivoDeiTipi(static_cast<uint8_t>(tipi[indice(i, j)] & ~LEGGI)));
}

// The reasons as bits, in the order they are named.
enum : unsigned {
    BIANCA_SOPRA_LIMITE = 1,
    BIANCA_ESCLUSA = 2,
    BIANCA_NON_RAGGIUNTA = 4,
    BIANCA_IPERSTABILE = 8,
    BIANCA_NON_CALCOLATA = 16,
};

// The reasons of the centres of rows r0 to r1 and columns c0 to c1 without
// a factor on the map, each once.
unsigned BitMotivi(int r0, int r1, int c0, int c1) {
    unsigned bit = 0;
    MotiviBianchi(r0, r1, c0, c1, [&bit](int, int, MotivoCentro m) {
        switch (m) {
            case MotivoCentro::ConFattore: break;
            case MotivoCentro::NonRaggiunto: bit |= BIANCA_NON_RAGGIUNTA; break;
            case MotivoCentro::SopraLimite: bit |= BIANCA_SOPRA_LIMITE; break;
            case MotivoCentro::Iperstabile: bit |= BIANCA_IPERSTABILE; break;
            case MotivoCentro::NonCalcolato: bit |= BIANCA_NON_CALCOLATA; break;
            case MotivoCentro::Escluso: bit |= BIANCA_ESCLUSA; break;
        }
    });
    return bit;
}

// The reasons of the white cells of the map, kept in its cache until the
// map, the table, the method or the stop change.
unsigned MotiviCelleBianche(CacheGrafica& cache) {
    const int m = MetodoMaglia();
    uint64_t chiave = cache.ChiaveMappa;
    for (uint64_t v : {static_cast<uint64_t>(m), static_cast<uint64_t>(InterruzioneRisultati().Presente()),
                       static_cast<uint64_t>(SuperficiAnalizzate.Numero()), SuperficiAnalizzate.VersioneInsieme(),
                       static_cast<uint64_t>(ContiTabella().calcolateTutte[static_cast<size_t>(m)])})
        chiave = (chiave ^ v) * 1099511628211ull;
    if (!cache.BiancheValide || cache.ChiaveBianche != chiave) {
        cache.MotiviBianche =
            BitMotivi(cache.RigheCelle[0], cache.RigheCelle[1], cache.ColonneCelle[0], cache.ColonneCelle[1]);
        cache.ChiaveBianche = chiave;
        cache.BiancheValide = true;
    }
    return cache.MotiviBianche;
}

// How many of the grid's centres have a factor on the map and how many
// have none (MotiviCentri tells what those are).
struct CentriMaglia {
    int ConFattore = 0, SenzaFattore = 0;
};

CentriMaglia ContaCentri() {
    CentriMaglia n;
    for (int i = 0; i < Righe(); ++i)
        for (int j = 0; j < Colonne(); ++j) ++(SullaScala(i, j) ? n.ConFattore : n.SenzaFattore);
    return n;
}

// The FS limit the centres above it were flagged by: the value of the
// exclusion conditions where it is set and the grid agrees with it (every
// factor on the map within it, the lowest factor of every centre above it
// beyond it; the conditions may have changed since the analysis); else
// none (NaN).
double LimiteFSMaglia() {
    const RecordCondizioniEsclusione& c = CondizioniEsclusione;
    const double limite = c.LimiteCoefficienteSicurezza;
    if (!c.EscludiCoefficienteSicurezza || !std::isfinite(limite)) return std::nan("");
    for (int i = 0; i < Righe(); ++i)
        for (int j = 0; j < Colonne(); ++j) {
            if (!Calcolata(i, j)) continue;
            double v = 0.0;
            const bool sopra = !Valore(i, j, v);
            if (sopra ? !(FattoreCella(Cella(i, j)) > limite) : v > limite) return std::nan("");
        }
    return limite;
}

// "with FS greater than 2.00 (exclusion limit)", in the language given
// (1 English); without the value where the grid does not tell it.
std::string TestoOltreLimite(int lingua) {
    const double limite = LimiteFSMaglia();
    if (std::isnan(limite))
        return lingua == 1 ? "with FS above the exclusion limit" : "con FS oltre il limite di esclusione";
    const std::string v = TestoValoreUnita(limite, UDIM, 2);
    return lingua == 1 ? "with FS greater than " + v + " (exclusion limit)"
                       : "con FS maggiore di " + v + " (limite di esclusione)";
}

// The reasons named, in the language given (1 English), in the order of
// their bits: said of the grid's centres (centri; in Italian the words
// that go with them) or of the map's cells.
std::vector<std::string> VociMotivi(unsigned motivi, int lingua, bool centri) {
    const bool en = lingua == 1;
    std::vector<std::string> voci;
    if (motivi & BIANCA_SOPRA_LIMITE) voci.push_back((en ? "surfaces " : "superfici ") + TestoOltreLimite(lingua));
    if (motivi & BIANCA_ESCLUSA)
        voci.push_back(en ? "surfaces excluded by other conditions" : "superfici escluse da altre condizioni");
    if (motivi & BIANCA_NON_RAGGIUNTA) voci.push_back(en ? "not reached" : centri ? "non raggiunti" : "non raggiunte");
    // The word as the tables' mark and the report's legend mean it.
    if (motivi & BIANCA_IPERSTABILE)
        voci.push_back((en ? "hyper-stable surfaces (FS " : "superfici iperstabili (FS ") + std::string(MARCA_IPERSTABILE) + ")");
    if (motivi & BIANCA_NON_CALCOLATA) voci.push_back(en ? "not computed" : centri ? "non calcolati" : "non calcolate");
    return voci;
}

// The reasons after a heading: "heading: reason" for one reason of a whole
// work; else the heading, with the stop of a stopped work (the cells it
// computed may hold surfaces it never reached) and how far it went, then
// its reasons, each on a line of its own after an en dash (righe) or all
// after the colon, apart by commas.
std::string ElencoMotivi(const std::string& titolo, unsigned motivi, int lingua, bool centri, bool righe) {
    const std::vector<std::string> voci = VociMotivi(motivi, lingua, centri);
    const int m = MetodoMaglia();
    const std::string fermata = TestoFermata(FermataVerifica(m), m, lingua == 1);
    if (voci.size() == 1 && fermata.empty()) return titolo + ": " + voci[0];
    std::string t = titolo + (fermata.empty() ? "" : ", " + fermata) + ":";
    // "\xE2\x80\x93": an en dash.
    for (size_t k = 0; k < voci.size(); ++k) t += (righe ? "\n\xE2\x80\x93 " : k == 0 ? " " : ", ") + voci[k];
    return t;
}

// What the centres of the grid without a factor on the map are, in the
// language given: all of them (altri false) or, after centres of a factor,
// "the others". One reason of a whole work is a sentence (every surface
// above the FS limit, or none computed); else the reasons of
// ElencoMotivi, on lines of their own where righe. Empty where every
// centre has a factor.
std::string CentriSenzaFattore(bool altri, int lingua, bool righe) {
    const unsigned motivi = BitMotivi(0, Righe() - 1, 0, Colonne() - 1);
    if (motivi == 0) return {};
    const bool en = lingua == 1;
    if (!FermataVerifica(MetodoMaglia()).Presente()) {
        if (motivi == BIANCA_SOPRA_LIMITE)
            return (altri ? (en ? "the others have all their surfaces " : "gli altri hanno tutte le superfici ")
                          : (en ? "every centre of the grid has all its surfaces "
                                : "ogni centro della maglia ha tutte le superfici ")) +
                   TestoOltreLimite(lingua);
        if (motivi == BIANCA_NON_CALCOLATA)
            return altri ? (en ? "the others were not computed" : "gli altri non sono stati calcolati")
                         : (en ? "no centre of the grid was computed" : "nessun centro della maglia è stato calcolato");
    }
    const std::string titolo = altri ? (en ? "the others" : "gli altri")
                                     : (en ? "no centre of the grid has a factor of safety"
                                           : "nessun centro della maglia ha un coefficiente di sicurezza");
    return ElencoMotivi(titolo, motivi, lingua, true, righe);
}

// MotivoFiguraMagliaVuota, with the reasons of the centres without a factor
// each on a line of its own where righe (the line of a view), else on the
// one line (the report's).
std::string MotivoMagliaVuota(int vista, int lingua, bool righe) {
    auto t = [lingua](const char* it, const char* en) { return std::string(lingua == 1 ? en : it); };
    if (vista != VISTA_MAPPA && vista != VISTA_CURVE) return {};
    if (!GrigliaPresente())
        return t("le superfici analizzate non sono state generate su una maglia dei centri",
                 "the analysed surfaces were not generated on a grid of centres");
    const CentriMaglia n = ContaCentri();
    // No factor on the map: what the centres are says it all.
    if (n.ConFattore == 0) return CentriSenzaFattore(false, lingua, righe);
    // What the others are, where some are without a factor (the records
    // are read only for a reason that needs them).
    auto conAltri = [&](std::string motivo) {
        const std::string altri = n.SenzaFattore > 0 ? CentriSenzaFattore(true, lingua, righe) : std::string();
        return altri.empty() ? motivo : motivo + "; " + altri;
    };
    if (vista == VISTA_MAPPA)
        return n.ConFattore > 1 ? std::string()
                                : conAltri(t("la maglia dei centri ha un solo centro con un coefficiente di sicurezza",
                                             "the grid of centres has a single centre with a factor of safety"));
    // A level crosses the grid where one of its triangles gives a segment;
    // a triangle is three computed nodes of two adjacent rows and columns.
    // Its nodes are those the map shows a value at, as the contours take.
    bool triangoli = false;
    for (int i = 0; i + 1 < Righe(); ++i)
        for (int j = 0; j + 1 < Colonne(); ++j)
            triangoli = triangoli || (SullaScala(i, j) && SullaScala(i + 1, j) && SullaScala(i, j + 1)) ||
                        (SullaScala(i + 1, j + 1) && SullaScala(i + 1, j) && SullaScala(i, j + 1));
    if (!triangoli)
        return n.SenzaFattore == 0 ? t("la maglia dei centri non ha due righe e due colonne contigue di centri calcolati",
                                       "the grid of centres has no two adjacent rows and columns of computed centres")
                                   : conAltri(t("la maglia dei centri non ha due righe e due colonne contigue di centri "
                                                "con un coefficiente di sicurezza",
                                                "the grid of centres has no two adjacent rows and columns of centres "
                                                "with a factor of safety"));
    // Every factor the same as printed (three decimals): nothing to draw a
    // line between. Factors printed apart are drawn, however close.
    double basso = 0.0, alto = 0.0;
    if (IntervalloMappa(&basso, &alto) && TestoLivello(basso, 3) != TestoLivello(alto, 3)) return {};
    return t("i coefficienti di sicurezza della maglia dei centri sono praticamente uguali",
             "the factors of safety of the grid of centres are practically equal");
}

}  // namespace

std::vector<MotivoCentro> MotiviCentri() {
    if (!GrigliaPresente()) return {};
    const int colonne = Colonne();
    std::vector<MotivoCentro> motivi(static_cast<size_t>(Righe()) * static_cast<size_t>(colonne), MotivoCentro::ConFattore);
    MotiviBianchi(0, Righe() - 1, 0, colonne - 1, [&](int i, int j, MotivoCentro m) {
        motivi[static_cast<size_t>(i) * static_cast<size_t>(colonne) + static_cast<size_t>(j)] = m;
    });
    return motivi;
}

void mappa_fs::LimitaCelleBianche(CacheGrafica& cache, int r0, int r1, int c0, int c1) {
    cache.RigheCelle[0] = r0, cache.RigheCelle[1] = r1;
    cache.ColonneCelle[0] = c0, cache.ColonneCelle[1] = c1;
    cache.BiancheValide = false;
}

std::string mappa_fs::TestoCelleBianche(CacheGrafica& cache, int lingua) {
    const unsigned motivi = MotiviCelleBianche(cache);
    if (motivi == 0) return {};
    return ElencoMotivi(lingua == 1 ? "White cells" : "Celle bianche", motivi, lingua, false, true);
}

std::string NotaCelleBianche(StatoGrafica& stato, int lingua) {
    if (!GrigliaPresente()) return {};
    return TestoCelleBianche(CacheMappa(stato), lingua);
}

std::string MotivoFiguraMagliaVuota(int vista, int lingua) { return MotivoMagliaVuota(vista, lingua, false); }

std::string MotivoFiguraMagliaSola(int lingua) {
    if (!PiccolaSullaSezione() || !MagliaSolaTroppoFine()) return {};
    return lingua == 1 ? "the grid of centres is too fine for its distance from the origin of the coordinates"
                       : "la maglia dei centri è troppo fine per la sua distanza dall'origine delle coordinate";
}

std::string TestoVistaMagliaVuota(int vista) {
    const int m = OpzioniAnalisi.MetodoCorrente;
    const FattoreGovernante g = GovernanteMetodo(m);
    // A method that computed no factor says why, whatever its grid.
    if (!g.Presente()) return NomeMetodoRiepilogo(m) + ": " + TestoSenzaFattore(g, Lingua == 1);
    double basso = 0.0, alto = 0.0;
    if (vista == VISTA_MAPPA && EstremiMappa(&basso, &alto)) return {};
    std::string motivo = MotivoMagliaVuota(vista, Lingua, true);
    if (motivo.empty()) return {};
    // The map's white cells are there: the reason says what they are.
    if (vista == VISTA_CURVE) return Testo("Nessuna curva di livello: ", "No contour lines: ") + motivo;
    motivo[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(motivo[0])));
    return motivo;
}
