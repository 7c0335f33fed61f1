// Opening a project when the memory runs short. This program replaces the
// global operator new with one that, once armed, refuses the n-th block
// asked for (std::bad_alloc, or null for the nothrow forms) and serves all
// others; the open of an analysed project (a few hundred surfaces, error
// entries, a grid and the record of its pairs) is repeated for every n its
// allocations reach, over an analysed project open before. Each open either
// finds no memory and says so in the program's language, the project open
// before and every file on disk as they were (a save then writes what the
// user had), or it opens the project whole.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "Analisi.h"
#include "FileCartella.h"
#include "LavoroIsolato.h"
#include "Pl_avanzamento.h"
#include "ProgettoEsempio.h"
#include "RegistroMessaggi.h"
#include "U_configurazione.h"
#include "U_gestionedidascalie.h"
#include "U_lavoro.h"
#include "U_pendio.h"
#include "U_progetto.h"
#include "U_strisce.h"
#include "U_superficirottura.h"
#include "Ze_parallelo.h"
#include "test_files_supporto.h"
#include "AllocatoreProva.h"

namespace {

// 0: disarmed. Armed: the block of that number (from 1) is refused.
std::atomic<long> Rifiutato{0};
// The blocks asked for since the counter was armed.
std::atomic<long> Chiesti{0};

bool Rifiuta() {
    if (Rifiutato.load(std::memory_order_relaxed) == 0) return false;
    return Chiesti.fetch_add(1, std::memory_order_relaxed) + 1 == Rifiutato.load(std::memory_order_relaxed);
}

}  // namespace

bool BloccoRifiutato(std::size_t) { return Rifiuta(); }

namespace {

using Byte = std::vector<uint8_t>;

// Arms the counter for the time it lives: the n-th block is refused.
class MemoriaCheManca {
public:
    explicit MemoriaCheManca(long n) {
        Chiesti = 0;
        Rifiutato = n;
    }
    ~MemoriaCheManca() { Rifiutato = 0; }
    MemoriaCheManca(const MemoriaCheManca&) = delete;
    MemoriaCheManca& operator=(const MemoriaCheManca&) = delete;
    // The n-th block was asked for (and refused).
    static bool Raggiunto() { return Chiesti.load() >= Rifiutato.load(); }
};

// Every file under a folder with what a write or a rename changes: its
// inode, size and time of change (the bytes are compared now and then).
std::map<std::string, std::array<int64_t, 4>> StatoLeggiCartella(const fs::path& p) {
    std::map<std::string, std::array<int64_t, 4>> v;
    for (const auto& e : fs::recursive_directory_iterator(p)) {
        struct stat s {};
        if (e.is_regular_file() && ::stat(e.path().c_str(), &s) == 0)
            v[e.path().string()] = {static_cast<int64_t>(s.st_ino), static_cast<int64_t>(s.st_size),
                                    static_cast<int64_t>(s.st_ctim.tv_sec), static_cast<int64_t>(s.st_ctim.tv_nsec)};
    }
    return v;
}

// Where the open project's blocks are: a refused open gives back the very
// blocks of before, not copies (checked every time; the whole stored form
// now and then, it costs more).
struct Blocchi {
    std::vector<const void*> blocchi;
    std::vector<int64_t> conteggi;
    static Blocchi Correnti() {
        return {{Terreni, Accelerogrammi, Pendio.Superfici, Pendio.Strati, Pendio.Punti.points,
                 Pendio.Interventi, SuperficiRottura.Polilinee, Didascalie.items, SuperficiAnalizzate.begin(),
                 MagliaCentri, ListaErrori, StrisceCorrenti, ProfiloLavoro.vertici},
                {ContatoriLavoro.NumeroTerreni, Pendio.NumeroStrati, SuperficiAnalizzate.Numero(), RigheMagliaCentri,
                 NumeroErrori, NumeroStrisceCorrenti, SuperficieCorrente, SuperficieStrisce, MetodoDettaglio,
                 ContatoriLavoro.RisultatiPresenti, FileStato.ValoreMemorizzato}};
    }
    bool operator==(const Blocchi&) const = default;
};

// What the user sees of the open project: its stored form, its name and
// folder, the current surface and its slices.
struct Progetto {
    Byte dati, risultati;
    std::string nome, cartella;
    int32_t valore = 0;
    int superficie = 0, strisce = 0, superficieStrisce = 0, errori = 0, presenti = 0, metodo = 0;
    double fsMinimo = 0.0;

    static Progetto Corrente() {
        Progetto p;
        BinWriter d, r;
        EXPECT_EQ(1, ScriviDatiProgetto(d));
        if (ContatoriLavoro.RisultatiPresenti) {
            EXPECT_EQ(1, ScriviRisultati(r));
        }
        p.dati = d.Buffer();
        p.risultati = r.Buffer();
        p.nome = NomeFileCorrente;
        p.cartella = FileStato.CartellaProgetto;
        p.valore = FileStato.ValoreMemorizzato;
        p.superficie = SuperficieCorrente;
        p.strisce = NumeroStrisceCorrenti;
        p.superficieStrisce = SuperficieStrisce;
        p.errori = NumeroErrori;
        p.presenti = ContatoriLavoro.RisultatiPresenti;
        p.metodo = MetodoDettaglio;
        p.fsMinimo = IntestazioneRisultati.FSMinimo;
        return p;
    }
    bool operator==(const Progetto&) const = default;
};

// A workflow window that chooses the given status file in the open dialog,
// and arms the counter as the dialog closes.
class FinestraProva : public FinestraLavoroNulla {
public:
    std::string scelto;
    long rifiuta = 0;
    std::unique_ptr<MemoriaCheManca> memoria;
    std::string ScegliFileDaAprire(FileDaAprire, const std::string&) override {
        std::string file = scelto;
        if (rifiuta) memoria = std::make_unique<MemoriaCheManca>(rifiuta);
        return file;
    }
};

class ApertureSenzaMemoria : public ::testing::Test {
protected:
    CartellaTemporanea temporanea{"memoria"};
    CartellaTemporanea configurazione{"memoria_configurazione"};
    fs::path vrnA, vrnB;
    FinestraProva finestra;
    std::optional<LavoroIsolato> isolato;
    int threadPrima = ThreadAnalisi;

    void SetUp() override {
        // One thread: the blocks are asked for in the same order every time.
        ThreadAnalisi = 1;
        isolato.emplace(configurazione.Percorso(), &finestra);
        // B: ACADS 1(a) searched on a grid of 12 x 12 centres with two radii
        // (288 circles), analysed and saved by the program.
        ASSERT_EQ(1, LeggiDatiProgetto(ByteProgetto("results-acads1a-dati.dat")));
        ImpostaRicercaMaglia(PuntoR(27, 50), 0.5, 12, 24, 0.25, 8);
        vrnB = Salva("b");
        ASSERT_GT(IntestazioneRisultati.NumeroSuperfici, 200);
        ASSERT_GT(NumeroErrori, 0);
        ASSERT_NE(nullptr, MagliaCentri);
        // A: the example project analysed, saved and opened again.
        {
            AzzeraRisultati();
            LiberaDati();
            NuovoLavoro();
            LiberaTerreni();
            ProgettoEsempio esempio;
            ImpostaRicercaMaglia(PuntoR(36, 46), 3.0, 4, 22, 3, 2);
            vrnA = Salva("a");
        }
        NomeFileCorrente = vrnA.string();
        ASSERT_EQ(1, ApriLavoro(std::string()));
        ASSERT_EQ(1, ContatoriLavoro.RisultatiPresenti);
        ASSERT_TRUE(fs::exists(temporanea.Percorso() / "b" / CARTELLA_RISULTATI / NOME_FILE_ABBINAMENTI));
    }
    void TearDown() override {
        ThreadAnalisi = threadPrima;
        isolato.reset();
    }
    // The project state analysed and saved as "<nome>.vrn".
    fs::path Salva(const std::string& nome) {
        AnalisiPendio analisi(1);
        analisi.AnalizzaSuperfici();
        ContatoriLavoro.NumeroErrori = NumeroErrori;
        const fs::path vrn = temporanea.Percorso() / (nome + ".vrn");
        FileStato.CartellaProgetto = (temporanea.Percorso() / nome).string();
        FileStato.CreaCartelle(-1);
        EXPECT_EQ(1, FileStato.ScriviFileStato(vrn.string()));
        EXPECT_EQ(1, SalvaDati(0));
        return vrn;
    }
};

// Opens B the n-th block of its allocations refused, by `apri`, until an
// open reaches no n-th block: each one that did refused with the message,
// the project of before and the files as they were, or opened whole.
template <class Apri>
void ProvaOgniBlocco(const fs::path& vrnB, const fs::path& base, Apri apri, long* blocchi) {
    const Progetto prima = Progetto::Corrente();
    Blocchi blocchiPrima = Blocchi::Correnti();
    const auto suDisco = LeggiCartella(base);
    auto statoSuDisco = StatoLeggiCartella(base);
    const Byte datiB = LeggiByte(vrnB.parent_path() / vrnB.stem() / NOME_FILE_DATI);
    const Byte risultatiB = LeggiByte(vrnB.parent_path() / vrnB.stem() / CARTELLA_RISULTATI / NOME_FILE_RISULTATI);
    const std::string vrnA = NomeFileCorrente;
    const char* messaggi[] = {"Memoria insufficiente per aprire il lavoro", "Not enough memory to open the project"};
    Progetto aperto;
    long n = 1;
    for (;; ++n) {
        SCOPED_TRACE("block " + std::to_string(n));
        Lingua = static_cast<int>(n % 2);
        RegistroMessaggi registro;
        bool raggiunto = false;
        const int esito = apri(n, &raggiunto);
        if (!raggiunto) {
            // No block refused: the project B is open.
            ASSERT_EQ(1, esito);
            EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
            aperto = Progetto::Corrente();
            break;
        }
        if (esito == 1) {
            // Refused after the project stood: it is open whole, as without
            // the refusal; the project of before comes back for the next n.
            EXPECT_EQ(NomeFileCorrente, vrnB.string());
            const Progetto b = Progetto::Corrente();
            NomeFileCorrente = vrnA;
            ASSERT_EQ(1, FileStato.LeggiFileStato(vrnA));
            int legacy = 0;
            ASSERT_EQ(1, LeggiDati(vrnA, legacy));
            ASSERT_EQ(prima, Progetto::Corrente());
            blocchiPrima = Blocchi::Correnti();
            EXPECT_EQ(b.dati, datiB);
            EXPECT_EQ(b.risultati, risultatiB);
            continue;
        }
        ASSERT_EQ(0, esito);
        ASSERT_EQ(1u, registro.Numero());
        EXPECT_TRUE(registro.Contiene(messaggi[Lingua])) << registro.Testi().front();
        ASSERT_TRUE(blocchiPrima == Blocchi::Correnti());
        ASSERT_TRUE(NomeFileCorrente == prima.nome && FileStato.CartellaProgetto == prima.cartella);
        if (n % 16 == 0) {
            ASSERT_TRUE(prima == Progetto::Corrente());
        }
        // The files untouched; their bytes compared now and then, and
        // whenever one was written again (by a save of the test).
        const auto stato = StatoLeggiCartella(base);
        if (stato != statoSuDisco || n % 64 == 0) {
            ASSERT_TRUE(suDisco == LeggiCartella(base));
        }
        statoSuDisco = stato;
    }
    *blocchi = n;
    EXPECT_EQ(aperto.nome, vrnB.string());
    EXPECT_EQ(aperto.dati, LeggiByte(fs::path(aperto.cartella) / NOME_FILE_DATI));
    EXPECT_EQ(aperto.risultati, LeggiByte(fs::path(aperto.cartella) / CARTELLA_RISULTATI / NOME_FILE_RISULTATI));
    EXPECT_GT(aperto.errori, 0);
    EXPECT_TRUE(suDisco == LeggiCartella(base));
}

}  // namespace

TEST_F(ApertureSenzaMemoria, TheOpenCommandKeepsWhatWasOpenAtEveryBlockItCannotHaveAndASaveWritesItAsItWas) {
    const auto aSuDisco = LeggiCartella(temporanea.Percorso() / "a");
    long blocchi = 0;
    ProvaOgniBlocco(
        vrnB, temporanea.Percorso(),
        [&](long n, bool* raggiunto) {
            finestra.scelto = vrnB.string();
            finestra.rifiuta = n;
            const int esito = ApriLavoroComando();
            *raggiunto = MemoriaCheManca::Raggiunto();
            finestra.memoria.reset();
            // Halfway, "Salva" after a refused open writes the project open
            // before as it was.
            if (n == 150 && esito == 0) {
                ImpostaProgettoModificato(1);
                RegistroMessaggi r;
                EXPECT_EQ(1, SalvaLavoro());
                EXPECT_EQ(0u, r.Numero());
                EXPECT_TRUE(aSuDisco == LeggiCartella(temporanea.Percorso() / "a"));
            }
            return esito;
        },
        &blocchi);
    // Every read of the data, of the results and of their critical surface,
    // and the workflow's own steps.
    EXPECT_GT(blocchi, 300);
}

// The same within a long work (as a large project's open goes, whatever
// its size): the files read on a thread beside the work, the records in
// its steps; a block refused on that thread comes back as the open's own
// shortage of memory.
TEST_F(ApertureSenzaMemoria, AnOpenInStepsKeepsWhatWasOpenAtEveryBlockItCannotHave) {
    long blocchi = 0;
    ProvaOgniBlocco(
        vrnB, temporanea.Percorso(),
        [&](long n, bool* raggiunto) {
            LavoroLungo lavoro(std::string(), 1000);
            finestra.scelto = vrnB.string();
            finestra.rifiuta = n;
            const int esito = ApriLavoroComando();
            *raggiunto = MemoriaCheManca::Raggiunto();
            finestra.memoria.reset();
            return esito;
        },
        &blocchi);
    EXPECT_GT(blocchi, 300);
}

// A save in steps (within a long work: the results a step at a time, the
// files written beside it) whose n-th block is refused: the memory that
// ran short is said, every file as it was and the project still changed;
// or, refused once the files were in place, the save stands. Then a save
// with the memory it needs writes the project.
TEST_F(ApertureSenzaMemoria, ASaveInStepsLeavesEveryFileAsItWasAtEveryBlockItCannotHave) {
    SuperficiAnalizzate[3].area += 1.0;
    const char* messaggi[] = {"Memoria insufficiente per salvare il lavoro", "Not enough memory to save the project"};
    const std::string restano[] = {"Memoria insufficiente per finire il salvataggio: il lavoro è stato salvato. Resta "
                                   "su disco, e si può rimuovere: la copia dei risultati di prima, ",
                                   "Not enough memory to finish the save: the project has been saved. Left on disk, "
                                   "and free to remove: the copy of the previous results, "};
    int restata = 0;
    const fs::path base = temporanea.Percorso();
    const Progetto progetto = Progetto::Corrente();
    auto suDisco = LeggiCartella(base);
    long n = 1;
    for (;; ++n) {
        SCOPED_TRACE("block " + std::to_string(n));
        Lingua = static_cast<int>(n % 2);
        ImpostaProgettoModificato(1);
        RegistroMessaggi registro;
        int esito;
        bool raggiunto;
        {
            LavoroLungo lavoro(std::string(), 1000);
            MemoriaCheManca memoria(n);
            esito = SalvaDati(0);
            raggiunto = MemoriaCheManca::Raggiunto();
        }
        if (esito == 1) {
            // Refused once the files were in place: the copy of the results
            // set aside, where it stays, is named (and goes).
            const fs::path riserva = fs::path(progetto.cartella) / CARTELLA_RISULTATI / (std::string(NOME_FILE_RISULTATI) + ".bak");
            if (fs::exists(riserva)) {
                ++restata;
                ASSERT_EQ(1u, registro.Numero());
                EXPECT_TRUE(registro.Contiene(restano[Lingua] + riserva.string() + ".")) << registro.Testi().front();
                fs::remove(riserva);
            } else {
                EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
            }
            EXPECT_EQ(progetto.dati, LeggiByte(fs::path(progetto.cartella) / NOME_FILE_DATI));
            EXPECT_EQ(progetto.risultati,
                      LeggiByte(fs::path(progetto.cartella) / CARTELLA_RISULTATI / NOME_FILE_RISULTATI));
            if (!raggiunto) break;
            suDisco = LeggiCartella(base);
            continue;
        }
        ASSERT_EQ(0, esito);
        ASSERT_EQ(1u, registro.Numero());
        EXPECT_TRUE(registro.Contiene(messaggi[Lingua])) << registro.Testi().front();
        EXPECT_EQ(1, LavoroModificato);
        ASSERT_TRUE(suDisco == LeggiCartella(base));
        ASSERT_TRUE(progetto == Progetto::Corrente());
    }
    EXPECT_GT(n, 20);
    EXPECT_GT(restata, 0);
    EXPECT_EQ(0, LavoroModificato);
}
