// "Salva con nome" onto an existing project: the open project (Q) saved
// under the name of another project on disk (P), whose projects the user
// agrees to overwrite. The new folder is made whole beside P and only then
// put in its place, so that whatever fails leaves P byte for byte as it
// was, says what failed once, and keeps Q open as it was; and nothing is
// left beside P. This program makes every call that writes to the disk
// (the opening of a file to write, a write, a flush, a close, a
// synchronisation, a rename, a link, a new folder) fail in turn as a full
// disk does, refuses every block of memory the save asks for in turn (its
// global operator new replaced), and every C allocation (malloc, calloc,
// realloc: the program's own and the system's, as for a file opened) of a
// save and of an open of P: told as memory, never as a damaged or missing
// file. The C allocations are not refused under AddressSanitizer, which
// keeps them. A folder that cannot be listed (no permission, no more files
// to open, an error of the disk, at the start of the listing or midway)
// stops the command that meets it, wherever it is, said once.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ChiamateSistema.h"
#include "FileCartella.h"
#include "RegistroMessaggi.h"
#include "U_configurazione.h"
#include "U_lavoro.h"
#include "U_progetto.h"
#include "test_files_supporto.h"

#if defined(__SANITIZE_ADDRESS__)
#define ALLOCAZIONI_C_RIFIUTATE 0
#else
#define ALLOCAZIONI_C_RIFIUTATE 1
// The blocks of operator new, apart from the C allocations refused below.
extern "C" void* __libc_malloc(size_t n);
extern "C" void* __libc_calloc(size_t n, size_t dimensione);
extern "C" void* __libc_realloc(void* p, size_t n);
#define ALLOCATORE_PROVA_MALLOC __libc_malloc
#endif
#include "AllocatoreProva.h"

namespace {

// 0: disarmed. Armed: the call (of those that write to the disk), the
// block of operator new or the C allocation of that number, from 1, fails.
std::atomic<long> ChiamataPiena{0}, Chiamate{0};
std::atomic<long> BloccoMancante{0}, Blocchi{0};
std::atomic<long> AllocazioneMancante{0}, Allocazioni{0};

// Unused where the sanitizer keeps the C allocations to itself.
[[maybe_unused]] bool AllocazioneRifiutata() {
    if (AllocazioneMancante.load(std::memory_order_relaxed) == 0) return false;
    if (Allocazioni.fetch_add(1, std::memory_order_relaxed) + 1 != AllocazioneMancante.load()) return false;
    errno = ENOMEM;
    return true;
}

// Set: a change reaches the project at the call that finds the disk full
// (as one through the events a long save lets through).
std::atomic<bool> ModificaAlGuasto{false};

bool DiscoPieno() {
    if (ChiamataPiena.load() == 0) return false;
    if (Chiamate.fetch_add(1) + 1 != ChiamataPiena.load()) return false;
    if (ModificaAlGuasto.load()) LavoroModificato = 1;
    errno = ENOSPC;
    return true;
}

using chiamate_sistema::Vera;

}  // namespace

bool BloccoRifiutato(std::size_t) {
    return BloccoMancante.load(std::memory_order_relaxed) != 0 &&
           Blocchi.fetch_add(1, std::memory_order_relaxed) + 1 == BloccoMancante.load(std::memory_order_relaxed);
}

#if ALLOCAZIONI_C_RIFIUTATE
extern "C" void* malloc(size_t n) { return AllocazioneRifiutata() ? nullptr : __libc_malloc(n); }
extern "C" void* calloc(size_t n, size_t dimensione) {
    return AllocazioneRifiutata() ? nullptr : __libc_calloc(n, dimensione);
}
extern "C" void* realloc(void* p, size_t n) { return n > 0 && AllocazioneRifiutata() ? nullptr : __libc_realloc(p, n); }
#endif

namespace {

// The path (and all below it) that cannot be reached or read, as a folder
// without the permission to enter it, or a file without the one to read
// it (empty: none); with `soloLettura` only opening its files fails.
std::string AccessoNegato;
bool SoloLettura = false;
bool Negato(const char* percorso, bool lettura) {
    if (AccessoNegato.empty() || (SoloLettura && !lettura) || !std::string_view(percorso).starts_with(AccessoNegato))
        return false;
    errno = EACCES;
    return true;
}

}  // namespace

namespace {

// Before a call of ChiamateSistema.h: the opening of a file to write, a
// rename and a new folder find the disk full when their turn comes; a file
// under the path denied cannot be opened.
int PrimaDellaChiamata(const char* chiamata, const char* percorso, const char* secondo) {
    const std::string_view c = chiamata;
    if (c == "fopen") {
        if (secondo && (std::strchr(secondo, 'w') || std::strchr(secondo, 'a')) && DiscoPieno()) return ENOSPC;
        return Negato(percorso, true) ? EACCES : 0;
    }
    return (c == "rename" || c == "renameat2" || c == "mkdir") && DiscoPieno() ? ENOSPC : 0;
}

}  // namespace

extern "C" int stat(const char* percorso, struct stat* s) noexcept {
    static const auto vera = Vera<int (*)(const char*, struct stat*)>("stat");
    if (Negato(percorso, false)) return -1;
    return vera(percorso, s);
}

namespace {

// The folder that, once made, cannot be looked at (empty: none).
std::string IdentitaNegata;

// The path whose look (lstat) of that number, from 1, fails once with an
// error of the disk or of the share (EIO); the looks at it counted.
std::string VistaGuasta;
long NumeroVistaGuasta = 0, VisteGuaste = 0;

}  // namespace

extern "C" int lstat(const char* percorso, struct stat* s) noexcept {
    static const auto vera = Vera<int (*)(const char*, struct stat*)>("lstat");
    if (Negato(percorso, false)) return -1;
    if (!VistaGuasta.empty() && VistaGuasta == percorso && ++VisteGuaste == NumeroVistaGuasta) {
        errno = EIO;
        return -1;
    }
    const int r = vera(percorso, s);
    if (r == 0 && S_ISDIR(s->st_mode) && !IdentitaNegata.empty() && IdentitaNegata == percorso) {
        errno = EACCES;
        return -1;
    }
    return r;
}

extern "C" size_t fwrite(const void* b, size_t dimensione, size_t n, FILE* f) {
    static const auto vera = Vera<size_t (*)(const void*, size_t, size_t, FILE*)>("fwrite");
    if (DiscoPieno()) return 0;
    return vera(b, dimensione, n, f);
}

extern "C" int fflush(FILE* f) {
    static const auto vera = Vera<int (*)(FILE*)>("fflush");
    if (DiscoPieno()) return EOF;
    return vera(f);
}

extern "C" int fclose(FILE* f) {
    static const auto vera = Vera<int (*)(FILE*)>("fclose");
    // Closed all the same, as a close that finds the disk full does.
    const bool pieno = DiscoPieno();
    const int r = vera(f);
    if (pieno) {
        errno = ENOSPC;
        return EOF;
    }
    return r;
}

// The disk is not waited for: what reaches it is no matter here.
extern "C" int fsync(int) { return DiscoPieno() ? -1 : 0; }

extern "C" int link(const char* da, const char* a) noexcept {
    static const auto vera = Vera<int (*)(const char*, const char*)>("link");
    if (DiscoPieno()) return -1;
    return vera(da, a);
}

namespace {

// The folder whose listing fails (empty: none) with the error: at its
// opening, or with `aMeta` after its first entry. The folders listed are
// recorded while `Lette` is set.
std::string CartellaNegata;
int ErroreNegato = 0;
bool NegataAMeta = false;
DIR* ListaNegata = nullptr;
int EntrateNegata = 0;
std::set<std::string>* Lette = nullptr;

}  // namespace

extern "C" DIR* opendir(const char* nome) {
    static const auto vera = Vera<DIR* (*)(const char*)>("opendir");
    if (Lette) Lette->insert(nome);
    const bool negata = !CartellaNegata.empty() && CartellaNegata == nome;
    if (negata && !NegataAMeta) {
        errno = ErroreNegato;
        return nullptr;
    }
    DIR* d = vera(nome);
    if (negata) {
        ListaNegata = d;
        EntrateNegata = 0;
    }
    return d;
}

extern "C" struct dirent* readdir(DIR* d) {
    static const auto vera = Vera<struct dirent* (*)(DIR*)>("readdir");
    if (ListaNegata && d == ListaNegata && ++EntrateNegata > 1) {
        errno = ErroreNegato;
        return nullptr;
    }
    return vera(d);
}

extern "C" int closedir(DIR* d) {
    static const auto vera = Vera<int (*)(DIR*)>("closedir");
    if (d == ListaNegata) ListaNegata = nullptr;
    return vera(d);
}

namespace {

using Byte = std::vector<uint8_t>;

// What fails in turn.
enum class Guasto { Disco, Memoria, MemoriaC };

// The open and save dialogs choose P; the counters are armed as they close.
class FinestraProva : public FinestraScelta {
public:
    Guasto guasto = Guasto::Disco;
    long numero = 0;  // the call, block or allocation that fails (0: none)
    static void Disarma() {
        ChiamataPiena = 0;
        BloccoMancante = 0;
        AllocazioneMancante = 0;
    }
    bool Raggiunto() const {
        const long n = guasto == Guasto::Disco ? Chiamate.load() : guasto == Guasto::Memoria ? Blocchi.load()
                                                                                             : Allocazioni.load();
        return numero > 0 && n >= numero;
    }

protected:
    void AllaChiusura() override {
        Chiamate = 0;
        Blocchi = 0;
        Allocazioni = 0;
        (guasto == Guasto::Disco ? ChiamataPiena : guasto == Guasto::Memoria ? BloccoMancante : AllocazioneMancante) =
            numero;
    }
};

class SalvaConNomeSuUnProgetto : public ::testing::Test, public ProgettiAccanto<FinestraProva> {
protected:
    SalvaConNomeSuUnProgetto() : ProgettiAccanto("salvaconnome") {}

    void SetUp() override {
        chiamate_sistema::Prima = PrimaDellaChiamata;
        // P: ACADS 1(a) with its results, saved by the program (with the
        // record of its pair), a report and a note of the user.
        PoniAcads1a(p, vrnP);
        ASSERT_EQ(1, ApriComeIlMenu(vrnP));
        LavoroModificato = 1;
        ASSERT_EQ(1, SalvaDati(0));
        ScriviByte(p / "_relazione" / "relazione.rtf", Byte(3000, 'r'));
        fs::create_directories(p / "note");
        ScriviByte(p / "note" / "note.txt", Byte{'n', 'o', 't', 'e'});
        // Q: Chen and Shao's slope (the legacy-kill-window project) with its
        // own results, a report of its own, open and changed.
        PoniChenShao(q, vrnQ);
        PoniRelazione(q, "q.rtf", Byte(500, 'q'));
        ApriQ();
        finestra.scelto = vrnP.string();
    }
    void TearDown() override {
        FinestraProva::Disarma();
        // What a test denied is denied no more (whichever test comes next).
        AccessoNegato.clear();
        SoloLettura = false;
        chiamate_sistema::Prima = nullptr;
    }
    void ApriQ() {
        NomeFileCorrente = vrnQ.string();
        ASSERT_EQ(1, ApriComeIlMenu(vrnQ));
        ASSERT_EQ(1, ContatoriLavoro.RisultatiPresenti);
        LavoroModificato = 1;
    }
    // Q open, changed, under its own name and folder.
    void QAperto() const {
        EXPECT_EQ(NomeFileCorrente, vrnQ.string());
        EXPECT_EQ(FileStato.CartellaProgetto, q.generic_string());
        EXPECT_EQ(1, LavoroModificato);
        EXPECT_EQ(24, IntestazioneRisultati.NumeroSuperfici);
    }

    // Everything under the test's folder as it was at the start: back.
    void Ripristina(const std::map<std::string, Byte>& prima) {
        for (const auto& e : fs::directory_iterator(base))
            if (e.path().filename() != "configurazione") fs::remove_all(e.path());
        for (const auto& [nome, byte] : prima)
            if (nome.back() == '/')
                fs::create_directories(base / nome);
            else
                ScriviByte(base / nome, byte);
    }

    // The command (SalvaLavoroConNome onto P, or ApriLavoroComando of P)
    // with the call, block or allocation of that number failing, until a
    // command reaches no such failure: each refused command says why once
    // (`testi` in its language, beside the question whether to overwrite)
    // and leaves every file as it was, Q open; a failure once the project
    // stood leaves it saved, or open. The count of commands tried.
    long ProvaOgniPasso(Guasto guasto, const std::function<int()>& comando, const char* const (&testi)[2]) {
        const auto prima = VociCartella(base);
        long n = 1;
        finestra.guasto = guasto;
        for (;; ++n) {
            SCOPED_TRACE("failure " + std::to_string(n));
            Lingua = static_cast<int>(n % 2);
            finestra.numero = n;
            RegistroMessaggi registro;
            registro.Rispondi(IDYES);  // P's projects overwritten
            const int esito = comando();
            FinestraProva::Disarma();
            const bool raggiunto = finestra.Raggiunto();
            finestra.numero = 0;
            std::vector<std::string> motivi;
            for (const MessaggioPiattaforma& m : registro.Messaggi())
                if ((m.flags & 0xF) != MB_YESNO) motivi.push_back(m.testo);
            if (esito == 1) {
                // Done: P holds Q now, or is open. What a failure once it
                // stood left beside P or in it is named, in one message.
                const std::vector<fs::path> resti = Resti();
                if (resti.empty()) {
                    EXPECT_TRUE(motivi.empty()) << motivi.front();
                } else {
                    std::string elenco;
                    for (const fs::path& resto : resti) elenco += resto.string() + "\n";
                    EXPECT_EQ(1u, motivi.size()) << elenco;
                    for (const fs::path& resto : resti)
                        for (const std::string& m : motivi)
                            EXPECT_NE(std::string::npos, m.find(resto.string())) << m;
                }
                EXPECT_EQ(NomeFileCorrente, vrnP.string());
                if (ContatoriLavoro.NumeroTerreni > 0) {
                    EXPECT_EQ(StatoCorrente(), LeggiByte(p / NOME_FILE_DATI));
                }
                if (!raggiunto) break;
                // Failed once it stood: back to the start.
                Ripristina(prima);
                ApriQ();
                continue;
            }
            EXPECT_EQ(0, esito);
            EXPECT_TRUE(raggiunto);
            EXPECT_EQ(1u, motivi.size());
            for (const std::string& m : motivi) EXPECT_NE(std::string::npos, m.find(testi[Lingua])) << m;
            QAperto();
            // Every file as it was, and nothing beside P.
            if (const std::string diversi = DifferenzeCartella(prima, VociCartella(base)); !diversi.empty()) {
                ADD_FAILURE() << "the files changed:" << diversi;
                break;
            }
        }
        return n;
    }
    // What a save leaves beside P (the folder it replaced, its mark, their
    // temporaries) or in it (the results it set aside, a temporary).
    std::vector<fs::path> Resti() const {
        std::vector<fs::path> resti;
        for (const auto& e : fs::directory_iterator(base))
            if (e.path().filename().string().find('~') != std::string::npos) resti.push_back(e.path());
        for (const auto& e : fs::recursive_directory_iterator(p)) {
            const std::string nome = e.path().filename().string();
            if (nome.ends_with(".bak") || nome.starts_with(".~")) resti.push_back(e.path());
        }
        return resti;
    }
    // The reports of the two projects in P, once saved.
    void RelazioniInP() const {
        EXPECT_EQ(Byte(3000, 'r'), LeggiByte(p / "_relazione" / "relazione.rtf"));
        EXPECT_EQ(Byte(500, 'q'), LeggiByte(p / "_relazione" / "q.rtf"));
        EXPECT_EQ((Byte{'n', 'o', 't', 'e'}), LeggiByte(p / "note" / "note.txt"));
    }
};

// A kind of failure met at every step of a command, in turn.
struct Caso {
    const char* nome;
    Guasto guasto;
    bool apertura;            // the open of P over Q; otherwise Save As onto P
    const char* testi[2];     // what the refusal says, in Italian and English
    long minimo;              // the steps the command reaches at least
};

const char* const SALVA[] = {"Memoria insufficiente per salvare il lavoro", "Not enough memory to save the project"};

const Caso Casi[] = {
    // The links and copies of the two folders, the files written and put
    // in place, the folders exchanged, the status file.
    {"SaveAsFullDisk", Guasto::Disco, false, {"Spazio su disco insufficiente per ", "Not enough disk space to "}, 30},
    {"SaveAsMemory", Guasto::Memoria, false, {SALVA[0], SALVA[1]}, 300},
    {"SaveAsCAllocation", Guasto::MemoriaC, false, {SALVA[0], SALVA[1]}, 20},
    // Its data, its results and their critical surface sliced and computed
    // again.
    {"OpenCAllocation",
     Guasto::MemoriaC,
     true,
     {"Memoria insufficiente per aprire il lavoro", "Not enough memory to open the project"},
     50},
};

class OgniPasso : public SalvaConNomeSuUnProgetto, public ::testing::WithParamInterface<Caso> {};

}  // namespace

// Each refusal leaves every file byte for byte, Q open and the program
// running, and says once what failed; the command that meets no failure
// does its work.
TEST_P(OgniPasso, LeavesEveryFileByteForByteAndSaysOnceWhatFailed) {
    const Caso& caso = GetParam();
    if (caso.guasto == Guasto::MemoriaC && !ALLOCAZIONI_C_RIFIUTATE)
        GTEST_SKIP() << "AddressSanitizer keeps the C allocations";
    // Q as saved for the open: no question whether to save it first.
    const auto apriP = [] {
        LavoroModificato = 0;
        const int esito = ApriLavoroComando();
        if (esito != 1) LavoroModificato = 1;
        return esito;
    };
    const std::function<int()> comando = caso.apertura ? std::function<int()>(apriP) : SalvaLavoroConNome;
    EXPECT_GT(ProvaOgniPasso(caso.guasto, comando, caso.testi), caso.minimo);
    if (caso.apertura)
        EXPECT_EQ(41, IntestazioneRisultati.NumeroSuperfici);
    else
        RelazioniInP();
}

INSTANTIATE_TEST_SUITE_P(Guasti, OgniPasso, ::testing::ValuesIn(Casi),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

// A file of the open project that cannot be read (a link to nothing) is
// told, and nothing is written.
TEST_F(SalvaConNomeSuUnProgetto, AFileThatCannotBeCopiedIsToldAndNothingIsWritten) {
    fs::create_symlink(base / "nessuno.rtf", q / "_relazione" / "perso.rtf");
    const auto prima = VociCartella(base);
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        RegistroMessaggi registro;
        registro.Rispondi(IDYES);
        EXPECT_EQ(0, SalvaLavoroConNome());
        ASSERT_EQ(2u, registro.Numero());
        const std::string testo = registro.Testi()[1];
        EXPECT_NE(std::string::npos, testo.find(lingua ? "Cannot copy the file " : "Impossibile copiare il file "))
            << testo;
        EXPECT_NE(std::string::npos, testo.find("perso.rtf")) << testo;
        QAperto();
        EXPECT_TRUE(prima == VociCartella(base));
    }
}

// A "Salva con nome" onto P refused by what stands beside P says why, in
// the current language, and leaves P and what stands there as they were:
// the new folder that cannot be looked at once made (what the save made
// goes with the next open of P), and a link (to nothing or to a file of the
// user's), a folder or a pipe at the name of the status file's temporary.
TEST_F(SalvaConNomeSuUnProgetto, ASaveAsRefusedByWhatStandsBesideItsDestinationSaysWhy) {
    const fs::path temporaneo = base / ".~p.vrn.vorn.tmp";
    ScriviByte(base / "suo.txt", Byte{'s'});
    const std::string nonSalvato[] = {". Il lavoro non è stato salvato; su disco resta quello di prima.",
                                      ". The project has not been saved; the previous one is still on disk."};
    const auto alNome = [&](const char* it, const char* en) {
        return std::vector<std::string>{
            "Non riesco a scrivere il file " + vrnP.string() +
                ": accanto, il nome del suo file temporaneo (.~p.vrn.vorn.tmp) è preso da " + it +
                ", che il programma non tocca: va rimosso o rinominato" + nonSalvato[0],
            "Cannot write the file " + vrnP.string() +
                ": beside it, the name of its temporary file (.~p.vrn.vorn.tmp) is taken by " + en +
                ", which the program leaves alone: it has to be removed or renamed" + nonSalvato[1]};
    };
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        std::vector<std::string> testi;  // Italian, English
    };
    const Caso casi[] = {
        {"the new folder cannot be looked at", [&] { IdentitaNegata = (base / "p~nuova.tmp").string(); },
         {"Non riesco a creare la cartella " + p.string() + ": permesso negato" + nonSalvato[0],
          "Cannot create the folder " + p.string() + ": permission denied" + nonSalvato[1]}},
        {"a link to nothing", [&] { fs::create_symlink("nessuno", temporaneo); },
         alNome("un collegamento", "a link")},
        {"a link to a file of the user's", [&] { fs::create_symlink("suo.txt", temporaneo); },
         alNome("un collegamento", "a link")},
        {"a folder", [&] { fs::create_directory(temporaneo); }, alNome("una cartella", "a folder")},
        {"a pipe", [&] { ASSERT_EQ(0, mkfifo(temporaneo.c_str(), 0600)); },
         alNome("una voce che non è un file (una pipe, un dispositivo ...)",
                "an entry that is no file (a pipe, a device ...)")},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        for (int lingua : {0, 1}) {
            Lingua = lingua;
            caso.prepara();
            const FileCartella prima = VociCartella(base);
            RegistroMessaggi registro;
            registro.Rispondi(IDYES);
            finestra.scelto = vrnP.string();
            EXPECT_EQ(0, SalvaLavoroConNome());
            IdentitaNegata.clear();
            ASSERT_EQ(2u, registro.Numero());
            EXPECT_EQ(caso.testi[lingua], registro.Testi()[1]);
            QAperto();
            // What the save made beside P goes with the next open of P.
            if (!fs::exists(temporaneo)) {
                ApriSenzaAvvisi(vrnP);
                ApriQ();
            }
            EXPECT_TRUE(prima == VociCartella(base)) << DifferenzeCartella(prima, VociCartella(base));
            std::error_code ec;
            fs::remove(temporaneo, ec);
        }
    }
    EXPECT_EQ(Byte{'s'}, LeggiByte(base / "suo.txt"));
}

// A mark beside P whose lock cannot be taken (it cannot be looked at: no
// permission) may be a save under way: the open of P and a "Salva con
// nome" onto P are refused, saying which file and why and that it is to be
// removed if no copy of the program uses P, and change nothing. Once it
// can be taken, the open removes what its save, cut short, left.
TEST_F(SalvaConNomeSuUnProgetto, AMarkWhoseLockCannotBeTakenIsNeverTakenForASaveThatIsOver) {
    const fs::path marca = base / "p~salvataggio.tmp";
    SalvaConNomeUcciso(q, vrnP);
    ASSERT_TRUE(fs::exists(marca));
    const FileCartella prima = VociCartella(base);
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        const std::string causa = std::string(lingua ? "Cannot lock the file " : "Impossibile bloccare il file ") +
                                  marca.string() + (lingua ? ": permission denied" : ": permesso negato");
        const std::string dubbio = lingua ? ". Whether another copy of the program is saving the folder " + p.string() +
                                                " cannot be told: "
                                          : ". Non si può sapere se un'altra copia del programma stia salvando la "
                                            "cartella " +
                                                p.string() + ": ";
        // The way out: which file to remove.
        const std::string via =
            lingua ? " If no other copy of the program is using this project, the file " + marca.string() +
                         " was left by a copy of the program that was cut short: remove it (or let the users of the "
                         "folder write it), then try again."
                   : " Se nessun'altra copia del programma sta usando questo lavoro, il file " + marca.string() +
                         " è rimasto da una copia del programma interrotta: va rimosso (o reso scrivibile da chi usa "
                         "la cartella), poi si può riprovare.";
        AccessoNegato = marca.string();
        {
            RegistroMessaggi registro;
            EXPECT_EQ(0, Apri(vrnP));
            ASSERT_EQ(1u, registro.Numero());
            EXPECT_EQ(causa + dubbio + (lingua ? "the project has not been opened." : "il lavoro non è stato aperto.") +
                          via,
                      registro.Testi()[0]);
        }
        LavoroModificato = 1;
        QAperto();
        {
            RegistroMessaggi registro;
            registro.Rispondi(IDYES);
            finestra.scelto = vrnP.string();
            EXPECT_EQ(0, SalvaLavoroConNome());
            ASSERT_EQ(1u, registro.Numero());
            EXPECT_EQ(causa + dubbio +
                          (lingua ? "the project has not been saved; the previous one is still on disk."
                                  : "il lavoro non è stato salvato; su disco resta quello di prima.") +
                          via,
                      registro.Testi()[0]);
        }
        AccessoNegato.clear();
        QAperto();
        EXPECT_TRUE(prima == VociCartella(base)) << DifferenzeCartella(prima, VociCartella(base));
    }
    Lingua = 0;
    RegistroMessaggi registro;
    EXPECT_EQ(1, Apri(vrnP));
    EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
    for (const auto& e : fs::directory_iterator(base))
        EXPECT_EQ(std::string::npos, e.path().filename().string().find('~')) << e.path();
}

// Q saved, a change that reaches it while a save as runs, at any step, the
// save as then failing there (the disk full): Q stays marked as changed,
// so that the exit still asks.
TEST_F(SalvaConNomeSuUnProgetto, AChangeDuringASaveAsThatFailsKeepsTheProjectMarked) {
    ModificaAlGuasto = true;
    EXPECT_GT(ProvaOgniPasso(
                  Guasto::Disco,
                  [] {
                      LavoroModificato = 0;
                      return SalvaLavoroConNome();
                  },
                  Casi[0].testi),
              Casi[0].minimo);
    ModificaAlGuasto = false;
}

// Every folder that "Salva con nome" reads (onto another project, into a
// new folder, onto its own folder) and the open of a project beside which
// a save as was cut short, refused in turn (no permission, no more files
// to open, an error of the disk at the opening or midway through the
// listing; the two languages in turn): never taken for an empty folder.
// The command says once which folder it could not read and why; a save is
// not made and leaves every file byte for byte, Q open; an open stands and
// leaves what the save left beside the project to the next open, which
// removes it. A folder the save as reads once the project stands (the one
// it replaced, to remove it) leaves the project saved and that folder to
// the next open.
TEST_F(SalvaConNomeSuUnProgetto, AFolderThatCannotBeReadStopsTheCommandSaysSoOnceAndLeavesEveryFile) {
    const auto salvaCome = [this](const fs::path& vrn) {
        return std::function<int()>([this, vrn] {
            finestra.scelto = vrn.string();
            return SalvaLavoroConNome();
        });
    };
    const std::function<int()> apriP = [this] {
        const int esito = Apri(vrnP);
        if (esito != 1) LavoroModificato = 1;
        return esito;
    };
    // What a "Salva con nome" of Q onto P killed while it made its folder
    // leaves beside P.
    StatusFile altro;
    const std::function<void()> avanzo = [&] {
        altro.CartellaProgetto = q.generic_string();
        RegistroMessaggi registro;
        registro.Rispondi(IDYES);
        CartellaNuova nuova;
        ASSERT_EQ(1, altro.PreparaCartellaLavoro(vrnP.generic_string(), 1, nuova));
    };
    struct Comando {
        const char* nome;
        std::function<void()> prepara;
        std::function<int()> esegui;
    } comandi[] = {
        {"save as onto another project", {}, salvaCome(vrnP)},
        {"save as into a new folder", {}, salvaCome(vrnR)},
        {"save as onto its own folder", {}, salvaCome(vrnQ)},
        {"open with what a save as left", avanzo, apriP},
    };
    struct Rifiuto {
        int errore;
        bool aMeta;
        const char* causa[2];
    } rifiuti[] = {{EACCES, false, {"permesso negato", "permission denied"}},
                   {EMFILE, false, {"troppi file aperti", "too many open files"}},
                   {EIO, false, {"errore di lettura o scrittura del disco", "input/output error"}},
                   {EIO, true, {"errore di lettura o scrittura del disco", "input/output error"}}};
    const auto inizio = VociCartella(base);
    // Nothing beside the projects but their status files.
    const auto nienteAccanto = [this] {
        for (const auto& e : fs::directory_iterator(base))
            EXPECT_EQ(std::string::npos, e.path().filename().string().find('~')) << e.path();
    };
    const auto daCapo = [&] {
        Ripristina(inizio);
        ApriQ();
    };
    int numero = 0;
    for (const Comando& comando : comandi) {
        SCOPED_TRACE(comando.nome);
        // The folders it reads.
        std::set<std::string> lette;
        if (comando.prepara) comando.prepara();
        {
            RegistroMessaggi registro;
            registro.Rispondi(IDYES);
            Lette = &lette;
            const int esito = comando.esegui();
            Lette = nullptr;
            ASSERT_EQ(1, esito);
        }
        nienteAccanto();
        daCapo();
        EXPECT_GE(lette.size(), 3u);
        for (const std::string& cartella : lette) {
            const Rifiuto& rifiuto = rifiuti[numero % 4];
            Lingua = numero / 4 % 2;
            ++numero;
            SCOPED_TRACE(cartella + " " + std::to_string(rifiuto.errore) + (rifiuto.aMeta ? " midway" : ""));
            if (comando.prepara) comando.prepara();
            const auto prima = VociCartella(base);
            RegistroMessaggi registro;
            registro.Rispondi(IDYES);
            CartellaNegata = cartella;
            ErroreNegato = rifiuto.errore;
            NegataAMeta = rifiuto.aMeta;
            const int esito = comando.esegui();
            CartellaNegata.clear();
            std::vector<std::string> motivi;
            for (const MessaggioPiattaforma& m : registro.Messaggi())
                if ((m.flags & 0xF) != MB_YESNO) motivi.push_back(m.testo);
            ASSERT_EQ(1u, motivi.size());
            const std::string atteso = std::string(Lingua ? "Cannot read the folder " : "Impossibile leggere la cartella ") +
                                       cartella + ": " + rifiuto.causa[Lingua];
            EXPECT_NE(std::string::npos, motivi[0].find(atteso)) << motivi[0];
            if (esito == 0) {
                QAperto();
                EXPECT_TRUE(prima == VociCartella(base));
            } else {
                // It stood: the open, with everything as it was (but for the
                // notes of the saves under way, which it could not read:
                // what is beside P is its own to remove), or the save as,
                // with the folder it replaced beside P. The next open of P
                // removes what is beside it.
                if (comando.prepara && cartella.find("/configurazione/") == std::string::npos) {
                    EXPECT_TRUE(prima == VociCartella(base));
                }
                RegistroMessaggi altra;
                EXPECT_EQ(1, apriP());
                EXPECT_EQ(0u, altra.Numero()) << altra.Testi().front();
                nienteAccanto();
            }
            daCapo();
        }
    }
    EXPECT_GT(numero, 20);
    Lingua = 0;
}

// P intact, but what the open needs of it cannot be reached or read (a
// folder the user may not enter, a file the user may not read): the open
// says so, with the file and the cause, never that the data file is not
// valid, missing or damaged; Q stays open and every file as it was. A
// results file that cannot be read leaves the project open without its
// results, and says why.
TEST_F(SalvaConNomeSuUnProgetto, AnOpenThatCannotReadTheProjectSaysWhyAndKeepsTheOpenProject) {
    const auto prima = VociCartella(base);
    const std::string dati = (p / NOME_FILE_DATI).string();
    struct Caso {
        const char* nome;
        std::string negato;
        bool soloLettura;
    } casi[] = {{"a folder that cannot be entered", p.string() + "/", false},
                {"a data file that cannot be read", dati, true}};
    for (const Caso& c : casi) {
        for (int lingua : {0, 1}) {
            SCOPED_TRACE(std::string(c.nome) + (lingua ? ", English" : ", Italian"));
            Lingua = lingua;
            RegistroMessaggi registro;
            AccessoNegato = c.negato;
            SoloLettura = c.soloLettura;
            const int esito = Apri(vrnP);
            AccessoNegato.clear();
            LavoroModificato = 1;
            EXPECT_EQ(0, esito);
            ASSERT_EQ(1u, registro.Numero());
            const std::string atteso = std::string(lingua ? "Cannot read the file " : "Impossibile leggere il file ") +
                                       dati + ": " + (lingua ? "permission denied" : "permesso negato");
            EXPECT_NE(std::string::npos, registro.Testi()[0].find(atteso)) << registro.Testi()[0];
            QAperto();
            EXPECT_TRUE(prima == VociCartella(base));
        }
    }
    // The results file alone.
    Lingua = 0;
    const std::string risultati = (p / CARTELLA_RISULTATI / NOME_FILE_RISULTATI).string();
    RegistroMessaggi registro;
    AccessoNegato = risultati;
    SoloLettura = true;
    EXPECT_EQ(1, Apri(vrnP));
    AccessoNegato.clear();
    ASSERT_EQ(1u, registro.Numero());
    EXPECT_NE(std::string::npos,
              registro.Testi()[0].find("Impossibile leggere il file " + risultati + ": permesso negato: i risultati "
                                                                                     "dell'analisi non sono stati letti."))
        << registro.Testi()[0];
    EXPECT_EQ(0, ContatoriLavoro.RisultatiPresenti);
    EXPECT_TRUE(prima == VociCartella(base));
    Lingua = 0;
}

// "Salva con nome" onto a project whose folder is a link: the project is
// written where the link leads, and the link stays a link; a link that
// leads to nothing, or to a file, is refused with the reason, nothing
// written.
TEST_F(SalvaConNomeSuUnProgetto, SaveAsOntoALinkedFolderWritesWhereItLeadsAndKeepsTheLink) {
    const fs::path collegata = base / "collegata", vrnCollegata = base / "collegata.vrn";
    fs::create_symlink(p, collegata);
    FileStato.CartellaProgetto = collegata.generic_string();
    ASSERT_EQ(1, FileStato.ScriviFileStato(vrnCollegata.generic_string()));
    FileStato.CartellaProgetto = q.generic_string();
    {
        RegistroMessaggi registro;
        registro.Rispondi(IDYES);
        finestra.scelto = vrnCollegata.string();
        ASSERT_EQ(1, SalvaLavoroConNome());
        EXPECT_EQ(1u, registro.Numero());
    }
    ASSERT_TRUE(fs::is_symlink(collegata));
    EXPECT_EQ(p, fs::read_symlink(collegata));
    EXPECT_EQ(StatoCorrente(), LeggiByte(p / NOME_FILE_DATI));
    RelazioniInP();
    for (const auto& e : fs::directory_iterator(base))
        EXPECT_EQ(std::string::npos, e.path().filename().string().find('~')) << e.path();
    // It opens there again.
    {
        RegistroMessaggi registro;
        ASSERT_EQ(1, ApriComeIlMenu(vrnCollegata));
        EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
    }
    ApriQ();

    // A link to nothing, and a link to a file.
    const fs::path nulla = base / "nulla", file = base / "file", vrnNulla = base / "nulla.vrn",
                   vrnFile = base / "file.vrn";
    fs::create_symlink(base / "assente", nulla);
    ScriviByte(base / "un-file", {1});
    fs::create_symlink(base / "un-file", file);
    const auto prima = VociCartella(base);
    const struct {
        fs::path vrn;
        const char* perche;
    } casi[] = {{vrnNulla, ", che non esiste."}, {vrnFile, ", che non è una cartella."}};
    for (const auto& c : casi) {
        RegistroMessaggi registro;
        finestra.scelto = c.vrn.string();
        EXPECT_EQ(0, SalvaLavoroConNome());
        ASSERT_EQ(1u, registro.Numero());
        EXPECT_NE(std::string::npos, registro.Testi()[0].find(c.perche)) << registro.Testi()[0];
        EXPECT_NE(std::string::npos, registro.Testi()[0].find("è un collegamento a ")) << registro.Testi()[0];
        QAperto();
        EXPECT_TRUE(prima == VociCartella(base));
        EXPECT_TRUE(fs::is_symlink(c.vrn.parent_path() / c.vrn.stem()));
    }
}

// "Salva con nome" below a folder that cannot be looked at: one without the
// permission to search it, or a link that leads to itself. The command
// says which folder it could not read and why, in the current language,
// writes nothing and keeps Q open.
TEST_F(SalvaConNomeSuUnProgetto, ASaveAsBelowAFolderThatCannotBeLookedAtSaysWhyAndWritesNothing) {
    fs::create_directories(base / "d" / "sub");
    const auto prima = VociCartella(base);
    const struct {
        const char* nome;
        fs::path vrn;
        std::string negato;
        const char* causa[2];
    } casi[] = {{"no permission to search", base / "d" / "sub" / "n.vrn", (base / "d").string() + "/",
                 {"permesso negato", "permission denied"}},
                {"a link to itself", base / "anello" / "n.vrn", "",
                 {"troppi collegamenti simbolici", "too many levels of symbolic links"}}};
    for (const auto& c : casi)
        for (int lingua : {0, 1}) {
            SCOPED_TRACE(std::string(c.nome) + (lingua ? ", English" : ", Italian"));
            Lingua = lingua;
            RegistroMessaggi registro;
            registro.Rispondi(IDYES);
            finestra.scelto = c.vrn.string();
            AccessoNegato = c.negato;
            SoloLettura = false;
            // Made for the command alone: the listing of the test follows it.
            if (c.negato.empty()) fs::create_symlink("anello", base / "anello");
            const int esito = SalvaLavoroConNome();
            AccessoNegato.clear();
            fs::remove(base / "anello");
            EXPECT_EQ(0, esito);
            ASSERT_EQ(1u, registro.Numero());
            EXPECT_EQ(std::string(lingua ? "Cannot read the folder " : "Impossibile leggere la cartella ") +
                          c.vrn.parent_path().string() + ": " + c.causa[lingua] +
                          (lingua ? ". The project has not been saved; the previous one is still on disk."
                                  : ". Il lavoro non è stato salvato; su disco resta quello di prima."),
                      registro.Testi()[0]);
            QAperto();
            EXPECT_TRUE(prima == VociCartella(base));
        }
    Lingua = 0;
}

// What a "Salva con nome" onto P killed while it made its folder left
// beside P, that folder refused to the open of P as it looks at it: the open
// stands, says which folder and why, and keeps the folder with its mark; the
// next open removes them. A save as onto P that cannot look at the names
// it would take beside P is refused, saying so, nothing made.
TEST_F(SalvaConNomeSuUnProgetto, AFolderBesideTheCleanupCannotLookAtKeepsItsMarkAndIsSaid) {
    const fs::path nuova = base / "p~nuova.tmp", marca = base / "p~salvataggio.tmp";
    SalvaConNomeUcciso(q, vrnP);
    ASSERT_TRUE(fs::is_directory(nuova));
    const auto apriP = [this] { return Apri(vrnP); };
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        RegistroMessaggi registro;
        AccessoNegato = nuova.string();
        SoloLettura = false;
        const int esito = apriP();
        AccessoNegato.clear();
        EXPECT_EQ(1, esito);
        ASSERT_EQ(1u, registro.Numero());
        EXPECT_EQ(std::string(lingua ? "Cannot read the folder " : "Impossibile leggere la cartella ") +
                      nuova.string() + (lingua ? ": permission denied" : ": permesso negato") +
                      (lingua ? ". The project has been opened; what an interrupted save left beside its folder "
                                "stays on disk."
                              : ". Il lavoro è stato aperto; quanto un salvataggio interrotto ha lasciato accanto "
                                "alla sua cartella resta su disco."),
                  registro.Testi()[0]);
        EXPECT_TRUE(fs::is_directory(nuova));
        EXPECT_TRUE(fs::exists(marca));
    }
    Lingua = 0;
    {
        RegistroMessaggi registro;
        EXPECT_EQ(1, apriP());
        EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
    }
    for (const auto& e : fs::directory_iterator(base))
        EXPECT_EQ(std::string::npos, e.path().filename().string().find('~')) << e.path();

    // A save as that cannot look at the names beside P.
    ApriQ();
    const auto prima = VociCartella(base);
    RegistroMessaggi registro;
    registro.Rispondi(IDYES);
    finestra.scelto = vrnP.string();
    AccessoNegato = nuova.string();
    const int esito = SalvaLavoroConNome();
    AccessoNegato.clear();
    EXPECT_EQ(0, esito);
    ASSERT_EQ(2u, registro.Numero());
    EXPECT_EQ("Impossibile leggere la cartella " + base.string() +
                  ": permesso negato. Il lavoro non è stato salvato; su disco resta quello di prima.",
              registro.Testi()[1]);
    QAperto();
    EXPECT_TRUE(prima == VociCartella(base));
}

// The save's mark cannot be looked at once (an error of the disk or of the
// share), at each look at it in turn of a "Salva con nome" onto P and of a
// "Salva" of Q: the command says that error once, never that the mark was
// replaced; where it says the project was not saved every file is as it
// was (what the save made gone), and Q still open as it was; where it saved,
// the next open of the project leaves nothing beside it.
TEST_F(SalvaConNomeSuUnProgetto, AMarkThatCannotBeLookedAtStopsTheSaveSayingThatError) {
    const struct {
        const char* nome;
        bool conNome;
    } casi[] = {{"save as onto P", true}, {"save of Q", false}};
    const char* guasto[] = {"errore di lettura o scrittura del disco", "input/output error"};
    const char* sostituito[] = {"sostituito o rimosso", "replaced or removed"};
    const auto prima = VociCartella(base);
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Ripristina(prima);
        ApriQ();
        const fs::path destinazione = caso.conNome ? p : q;
        int fermati = 0;
        for (long k = 1;; ++k) {
            SCOPED_TRACE("look " + std::to_string(k));
            Lingua = static_cast<int>(k % 2);
            VistaGuasta = (caso.conNome ? base / "p~salvataggio.tmp" : base / "q~salvataggio.tmp").string();
            NumeroVistaGuasta = k;
            VisteGuaste = 0;
            RegistroMessaggi registro;
            registro.Rispondi(IDYES);  // P's projects overwritten
            finestra.scelto = vrnP.string();
            const int esito = caso.conNome ? SalvaLavoroConNome() : SalvaLavoro();
            const bool raggiunto = VisteGuaste >= k;
            VistaGuasta.clear();
            std::vector<std::string> motivi;
            for (const MessaggioPiattaforma& m : registro.Messaggi())
                if ((m.flags & 0xF) != MB_YESNO) motivi.push_back(m.testo);
            if (!raggiunto) {
                EXPECT_EQ(1, esito);
                EXPECT_TRUE(motivi.empty()) << motivi.front();
                break;
            }
            EXPECT_LE(motivi.size(), 1u);
            for (const std::string& m : motivi) {
                EXPECT_NE(std::string::npos, m.find(guasto[Lingua])) << m;
                EXPECT_EQ(std::string::npos, m.find(sostituito[Lingua])) << m;
            }
            if (esito == 0) {
                ++fermati;
                EXPECT_EQ(1u, motivi.size());
                QAperto();
                EXPECT_TRUE(prima == VociCartella(base)) << DifferenzeCartella(prima, VociCartella(base));
                continue;
            }
            EXPECT_EQ(1, esito);
            // Saved: the next open leaves nothing beside it.
            RegistroMessaggi apertura;
            EXPECT_EQ(1, Apri(caso.conNome ? vrnP : vrnQ));
            EXPECT_EQ(0u, apertura.Numero()) << apertura.Testi().front();
            for (const auto& e : fs::directory_iterator(base))
                EXPECT_EQ(std::string::npos, e.path().filename().string().find('~')) << e.path();
            Ripristina(prima);
            ApriQ();
        }
        EXPECT_GT(fermati, 2);
        EXPECT_TRUE(fs::is_directory(destinazione));
    }
}
