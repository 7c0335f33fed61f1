// Support of the fuzz harnesses: failure report, temporary files, the
// prepared program state.
#include "Fuzz.h"

#include <cerrno>
#include <cmath>
#include <csignal>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

#include "Dati.h"
#include "ProgettoEsempio.h"
#include "U_intervento.h"
#include "U_pendio.h"
#include "U_ricalcolo.h"
#include "U_accelerogrammavorn.h"
#include "U_gelvoa.h"
#include "U_importa.h"
#include "U_superficirottura.h"
#include "Pl_messaggi.h"
#include "Ze_files.h"
#include "Ze_stream.h"
#include "RegistroMessaggi.h"

namespace fs = std::filesystem;

namespace {

const uint8_t* ingresso = nullptr;
size_t lunghezzaIngresso = 0;

std::string NomeProgramma() {
#if defined(__GLIBC__)
    return ::program_invocation_short_name;
#else
    return "fuzz";
#endif
}

}  // namespace

void IngressoFuzz(const uint8_t* dati, size_t n) {
    ingresso = dati;
    lunghezzaIngresso = n;
}

namespace {

std::string PercorsoFallimento() {
    return (fs::temp_directory_path() / ("fuzz_failure_" + NomeProgramma() + ".bin")).string();
}

void ScriviIngresso(const std::string& percorso) {
    if (std::FILE* f = std::fopen(percorso.c_str(), "wb")) {
        if (ingresso && lunghezzaIngresso) std::fwrite(ingresso, 1, lunghezzaIngresso, f);
        std::fclose(f);
    }
}

// Prepared in advance: a signal handler builds no strings.
std::string percorsoCrash;

extern "C" void AlCrash(int segnale) {
    ScriviIngresso(percorsoCrash);
    std::fprintf(stderr, "signal %d: the input is kept in %s\n", segnale, percorsoCrash.c_str());
    std::signal(segnale, SIG_DFL);
    std::raise(segnale);
}

}  // namespace

void FuzzFallito(const char* cosa, const char* file, int riga) {
    const std::string p = PercorsoFallimento();
    ScriviIngresso(p);
    std::fprintf(stderr, "%s:%d: broken: %s\nthe input is kept in %s\n", file, riga, cosa, p.c_str());
    std::fflush(stderr);
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

void SalvaIngressoAlCrash() {
    percorsoCrash = PercorsoFallimento();
    for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(s, AlCrash);
}

namespace {

// The temporary folder of the process, removed at the end.
struct CartellaFuzz {
    fs::path percorso;
    CartellaFuzz() {
        long pid = 0;
#if defined(__unix__) || defined(__APPLE__)
        pid = static_cast<long>(::getpid());
#endif
        // In memory where the system has such a folder: the readers'
        // files are written for every input.
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        percorso = base / ("vorn_fuzz_" + NomeProgramma() + "_" + std::to_string(pid));
        fs::create_directories(percorso, ec);
    }
    ~CartellaFuzz() {
        std::error_code ec;
        fs::remove_all(percorso, ec);
    }
};

}  // namespace

std::string FileFuzz(const std::string& nome, const uint8_t* dati, size_t n) {
    static const CartellaFuzz cartella;
    const fs::path p = cartella.percorso / nome;
    std::FILE* f = std::fopen(p.string().c_str(), "wb");
    if (f) {
        if (n) std::fwrite(dati, 1, n, f);
        std::fclose(f);
    }
    return p.string();
}

ByteFuzz ConPrefisso(std::initializer_list<uint8_t> controllo, const ByteFuzz& dati) {
    ByteFuzz b(controllo);
    b.insert(b.end(), dati.begin(), dati.end());
    return b;
}

ByteFuzz ByteFileFuzz(const std::string& percorso) {
    std::ifstream f(percorso, std::ios::binary);
    return ByteFuzz(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

ByteFuzz DatoSorgenteFuzz(const std::string& relativo) {
    return ByteFileFuzz(PercorsoSorgente(relativo));
}

void PreparaFuzz() {
    static bool fatto = false;
    if (fatto) return;
    fatto = true;
    std::setlocale(LC_NUMERIC, "C");
    ImpostaGestoreMessaggi([](const MessaggioPiattaforma& m) { return RispostaPrudente(m.flags); });
    // The analysis hooks of the model, as the program sets them at start.
    InstallaAgganciAnalisi();
    // A new project, as the program starts with.
    LiberaDati();
    NuovoLavoro();
}

ByteFuzz StatoProgettoFuzz() {
    BinWriter w;
    FUZZ_VERIFICA(ScriviDatiProgetto(w) == 1);
    return w.Buffer();
}

const ByteFuzz& EsempioFuzz() {
    static ByteFuzz esempio;
    if (esempio.empty()) {
        PreparaFuzz();
        LiberaTerreni();
        // Kept for the whole run: the project state is the example's.
        static ProgettoEsempio* progetto = new ProgettoEsempio;
        (void)progetto;
        Pendio.Interventi[0]->ModoResistenza = RES_COSTANTE;
        Pendio.Interventi[0]->CoeffResistenza = 1.5;
        esempio = StatoProgettoFuzz();
    }
    return esempio;
}

void ImportazioneFuzz(const std::function<int()>& importa) {
    const ByteFuzz& esempio = EsempioFuzz();
    FUZZ_VERIFICA(LeggiDatiProgetto(esempio) == 1);
    if (!importa()) {
        FUZZ_VERIFICA(StatoProgettoFuzz() == esempio);
        return;
    }
    const ByteFuzz importato = StatoProgettoFuzz();
    FUZZ_VERIFICA(LeggiDatiProgetto(importato) == 1);
    FUZZ_VERIFICA(StatoProgettoFuzz() == importato);
}

void PolilineeFuzz(int esito, const std::vector<PuntoR>& punti, const std::vector<int>& inizi, int nPunti,
                   int nPolilinee) {
    FUZZ_VERIFICA(esito == 0 || esito == 1);
    FUZZ_VERIFICA(nPunti == static_cast<int>(punti.size()) && nPolilinee == static_cast<int>(inizi.size()));
    if (esito == 0) {
        FUZZ_VERIFICA(punti.empty() && inizi.empty());
        return;
    }
    for (size_t k = 0; k < inizi.size(); ++k) {
        FUZZ_VERIFICA(inizi[k] < nPunti);
        FUZZ_VERIFICA(k == 0 ? inizi[k] == 0 : inizi[k] > inizi[k - 1]);
    }
    for (PuntoR p : punti) FUZZ_VERIFICA(std::isfinite(p.x) && std::isfinite(p.y));
}

std::vector<ByteFuzz> BlocchiProgettoTesto() {
    std::vector<ByteFuzz> blocchi(NUMERO_BLOCCHI_TESTO);
    const ByteFuzz t = DatoSorgenteFuzz("tests/data/progetti/text-project-sort-criterion-9.txt");
    std::FILE* f = std::fopen(FileFuzz("blocchi.txt", t.data(), t.size()).c_str(), "rb");
    if (!f) return blocchi;
    auto segna = [&](int b) {
        const long p = std::ftell(f);
        if (p >= 0 && static_cast<size_t>(p) <= t.size()) blocchi[b].assign(t.begin() + p, t.end());
    };
    char parola[32] = {};
    int nt = 0, a = 0, norma = 0, na = 0, b = 0;
    double e[6] = {};
    if (std::fscanf(f, "%31s %d %d %d %d %d", parola, &nt, &a, &norma, &na, &b) == 6 &&
        std::fscanf(f, "%lf %lf %lf %lf %lf %lf", &e[0], &e[1], &e[2], &e[3], &e[4], &e[5]) == 6) {
        segna(BT_TERRENO);
        RecordTerreno terreno{};
        for (int i = 0; i < nt; ++i) LeggiTerrenoTesto(f, terreno);
        RecordOpzioniAnalisi o;
        InizializzaOpzioniAnalisi(o);
        segna(BT_OPZIONI_ANALISI);
        LeggiOpzioniAnalisiTesto(f, o);
        RecordCoefficientiSismici c;
        segna(BT_COEFF_SISMICI);
        LeggiCoefficientiSismiciTesto(f, c);
        cGelvoa g;
        segna(BT_GELVOA);
        LeggiGelvoaTesto(f, g);
        RecordCoefficientiParziali p;
        segna(BT_PARZIALI);
        LeggiCoefficientiParzialiTesto(f, p);
        LeggiCoefficientiParzialiTesto(f, p);
        RecordOpzioniCalcolo oc;
        segna(BT_CALCOLO);
        LeggiOpzioniCalcoloTesto(f, oc);
        RecordCondizioniEsclusione ce;
        segna(BT_ESCLUSIONE);
        LeggiCondizioniEsclusioneTesto(f, ce);
        segna(BT_ACCELEROGRAMMA);
        for (int i = 0; i < na; ++i) {
            Accelerogramma acc{};
            LeggiAccelerogrammaTesto(acc, f);
            AzzeraAccelerogramma(acc);
        }
        cSuperficiRottura s;
        segna(BT_SUPERFICI);
        LeggiSuperficiRotturaTesto(s, f);
        segna(BT_PENDIO);
    }
    std::fclose(f);
    return blocchi;
}

// libFuzzer's start: with VORN_FUZZ_SEMI naming a folder, the seeds of the
// harness are written there first (give the folder as the corpus).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    PreparaFuzz();
    if (const char* cartella = std::getenv("VORN_FUZZ_SEMI")) {
        std::error_code ec;
        fs::create_directories(cartella, ec);
        const std::vector<ByteFuzz> semi = SemiFuzz();
        for (size_t k = 0; k < semi.size(); ++k) {
            const fs::path p = fs::path(cartella) / ("seme_" + std::to_string(k));
            if (std::FILE* f = std::fopen(p.string().c_str(), "wb")) {
                if (!semi[k].empty()) std::fwrite(semi[k].data(), 1, semi[k].size(), f);
                std::fclose(f);
            }
        }
    }
    return 0;
}
