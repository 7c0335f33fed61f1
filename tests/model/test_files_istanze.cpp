// Two running copies of the program on one project folder r. Program A
// saves (a "Salva con nome" into a new folder r, one onto the project r, a
// "Salva" of r) in a process of its own, a copy of this one, and stands
// still after each step of its save in turn (each rename, removal and new
// folder it makes), told by a pipe, until this program, B, has opened r,
// saved onto r with "Salva con nome" or, with r open, saved it with
// "Salva". While A's save is under way (its mark beside r held), B leaves
// everything as it is and says that r is being saved by another copy of
// the program; once A's mark is gone B does its work. A then goes on: its
// save ends as it would alone, says nothing and tells the truth: r holds
// A's project, or B's where B saved once A was done, whole, with nothing
// left beside it. An open of r that B started before A's save and ends
// while A stands still leaves A's save whole; a mark of A's that another
// program replaced by a copy of its own is left, with all it names, by B's
// open, and stops A's save, said; B's save onto r while A's open of r sees
// to what a save cut short left beside r is refused, saying so. A file B
// makes new that another copy takes before B's lock is never waited for;
// and what a killed copy of one user left beside r is taken over by the
// copy of a colleague.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AltraCopia.h"
#include "AltroUtente.h"
#include "ChiamateSistema.h"
#include "FileCartella.h"
#include "PresaContesa.h"
#include "RegistroMessaggi.h"
#include "U_configurazione.h"
#include "U_lavoro.h"
#include "U_pendio.h"
#include "U_progetto.h"
#include "test_files_supporto.h"

namespace {

// In A's process: the step after which it stands still (0: none), and the
// steps made.
int PassoFermo = 0;
int Passi = 0;

// In A's process: the path whose entry A stands still before it first
// takes away from its name (a removal, or a rename from it); empty: none.
std::string FermoPrimaDi;

// In B's process: the file whose opening stands B still, the openings of it
// before that one and it (0: none), and what B does there.
std::string FileAttesa;
int AperturePrimaDellAttesa = 0;
std::function<void()> Attesa;

// Before a call: B at its opening of the file it waits at; A before it
// takes the entry it was told from its name, standing still until B lets
// it go on.
int PrimaDellaChiamata(const char* chiamata, const char* percorso, const char*) {
    const std::string_view c = chiamata;
    if (c == "fopen") {
        if (AperturePrimaDellAttesa > 0 && FileAttesa == percorso && --AperturePrimaDellAttesa == 0) Attesa();
    } else if (c != "mkdir" && !FermoPrimaDi.empty() && FermoPrimaDi == percorso) {
        FermoPrimaDi.clear();
        AltraCopia::FermaQui();
    }
    return 0;
}

// A step made: A stands still after the one it was given.
void PassoFatto(const char*, const char*, int esito) {
    if (esito != 0 || PassoFermo == 0 || ++Passi != PassoFermo) return;
    AltraCopia::FermaQui();
}

using Byte = std::vector<uint8_t>;

// What A does, from the project B has open (or, Apertura, its open of r).
enum class SalvataggioA { NuovaCartella, SuUnProgetto, Salva, Apertura };
// What B does while A stands still.
enum class ComandoB { Apri, SalvaConNome, Salva };

// How A's save ended: its answer and what it said (but the question
// whether to overwrite).
struct EsitoA {
    int esito = -1;
    std::vector<std::string> detti;
};

class DueProgrammi : public ::testing::Test, public ProgettiAccanto<> {
protected:
    FileCartella iniziale;
    // In A's process: what it is told from its start to its answer.
    std::optional<RegistroMessaggi> registroA;

    DueProgrammi() : ProgettiAccanto("istanze") {}

    void SetUp() override {
        chiamate_sistema::Prima = PrimaDellaChiamata;
        chiamate_sistema::Dopo = PassoFatto;
        PoniAcads1a(q, vrnQ);
        PoniRelazione(q, "q.rtf", Byte(500, 'q'));
    }
    void TearDown() override {
        chiamate_sistema::Prima = nullptr;
        chiamate_sistema::Dopo = nullptr;
    }
    // The folder as the test found it, and B's project open in it: r's when
    // there is one, else q's.
    void DaCapo(bool conR) {
        for (const auto& e : fs::directory_iterator(base)) fs::remove_all(e.path());
        ScriviCartella(base, iniziale);
        ApriSenzaAvvisi(conR ? vrnR : vrnQ);
    }

    // A, the other copy: `prepara`, then `passo` at its step, which answers
    // Resoconto's answer.
    static std::unique_ptr<AltraCopia> AvviaA(const std::function<int()>& prepara,
                                              const std::function<int()>& passo) {
        return std::make_unique<AltraCopia>(
            [prepara] {
                AperturePrimaDellAttesa = 0;
                return prepara();
            },
            [passo](int) { return passo(); });
    }

    // A's save, in a process of its own standing still after its step
    // `passo` (0: none), or before it first takes the entry at `primaDi`
    // from its name, until B has done `b` (which answers whether A's mark
    // was beside r when it started). false when A's save ended before.
    bool AFermoDuranteB(SalvataggioA a, int passo, const std::function<void()>& b, EsitoA& esitoA,
                        const fs::path& primaDi = {}) {
        const auto copia = AvviaA([] { return 0; },
                                  [&] {
                                      FermoPrimaDi = primaDi.string();
                                      return EseguiA(a, passo);
                                  });
        const int risposta = copia->Passo();
        const bool fermo = risposta == AltraCopia::FERMA;
        if (fermo) b();
        esitoA = AllaFine(*copia, risposta);
        return fermo;
    }

    // A, standing still (its answer FERMA) or not, goes on to its end; then
    // its outcome: its answer, then what it said, one line each.
    static EsitoA AllaFine(AltraCopia& a, int risposta) {
        if (risposta == AltraCopia::FERMA) risposta = a.Prosegui();
        EXPECT_EQ(0, risposta);
        EsitoA esitoA;
        const std::string& resoconto = a.Riferito();
        size_t inizio = 0;
        for (size_t fine; (fine = resoconto.find('\n', inizio)) != std::string::npos; inizio = fine + 1) {
            const std::string riga = resoconto.substr(inizio, fine - inizio);
            if (esitoA.esito < 0)
                esitoA.esito = std::atoi(riga.c_str());
            else
                esitoA.detti.push_back(riga);
        }
        return esitoA;
    }

    // In A's process: the save, its answer and what it said sent to B.
    int EseguiA(SalvataggioA a, int passo) {
        RegistroMessaggi registro;
        registro.Rispondi(IDYES);  // r's projects overwritten
        if (a == SalvataggioA::SuUnProgetto) {
            if (Apri(vrnQ) != 1) return 3;
        }
        // A's own project: B's with another municipality.
        if (a != SalvataggioA::Apertura) {
            std::snprintf(DatiGenerali.Comune, sizeof DatiGenerali.Comune, "%s", "Programma A");
            LavoroModificato = 1;
        }
        finestra.scelto = vrnR.string();
        Passi = 0;
        PassoFermo = passo;
        const int esito = a == SalvataggioA::Salva      ? SalvaLavoro()
                          : a == SalvataggioA::Apertura ? ApriLavoroComando()
                                                        : SalvaLavoroConNome();
        PassoFermo = 0;
        return Resoconto(esito, registro);
    }

    // In A's process: its answer and what it said (but the question whether
    // to overwrite), sent to B with the answer of its step.
    static int Resoconto(int esito, const RegistroMessaggi& registro) {
        std::string resoconto = std::to_string(esito) + "\n";
        for (const MessaggioPiattaforma& m : registro.Messaggi())
            if ((m.flags & 0xF) != MB_YESNO) resoconto += m.testo + "\n";
        AltraCopia::Riferisci(resoconto);
        return 0;
    }

    // B's command on r as the user gives it: its answer.
    int ComandoSuR(ComandoB comando) {
        finestra.scelto = vrnR.string();
        LavoroModificato = comando == ComandoB::Apri ? 0 : 1;
        return comando == ComandoB::Apri    ? ApriLavoroComando()
               : comando == ComandoB::Salva ? SalvaLavoro()
                                            : SalvaLavoroConNome();
    }

    // A command of the user's copy of the program (with the mask given, its
    // settings in a folder of its own, under the locks of an NFS client with
    // `nfs`): its outcome. `comando` answers Resoconto's answer.
    static EsitoA DiUtente(const altro_utente::Utente& u, mode_t maschera, bool nfs, const fs::path& impostazioni,
                           const std::function<int()>& comando) {
        AltraCopia copia(
            [&] {
                AperturePrimaDellAttesa = 0;
                if (!altro_utente::Diventa(u)) return 9;
                umask(maschera);
                RegolaNfs() = nfs;
                ImpostaCartellaConfigurazione(impostazioni.string());
                return 0;
            },
            [&](int) { return comando(); });
        EXPECT_TRUE(copia.Pronta());
        EsitoA esito;
        if (copia.Pronta()) esito = AllaFine(copia, copia.Passo());
        return esito;
    }

    // In A's process: q opened (with its results) and made r's project.
    int QComeR() {
        registroA.emplace();
        if (!ApriQComeR()) return 3;
        LavoroModificato = 1;
        return 0;
    }
    // In A's process, then, once B says so: saved into r with "Salva",
    // standing still after its step `passo` (0: none) until B lets it go
    // on.
    int SalvaInR(int passo) {
        Passi = 0;
        PassoFermo = passo;
        const int esito = SalvaLavoro();
        PassoFermo = 0;
        return Resoconto(esito, *registroA);
    }

    // B opens r while A saves its own project with results into r: B's open
    // starts before A's save and stands still at its `apertura`-th opening
    // of r's data file (0: B opens nothing) until A stands still after its
    // step `passo` (or has ended), then goes on to its end; then A goes on.
    // B's answer in `esitoB`; false when A's save ended before its step.
    bool AperturaDuranteSalva(int apertura, int passo, EsitoA& esitoA, int& esitoB) {
        const auto a = AvviaA([this] { return QComeR(); }, [this, passo] { return SalvaInR(passo); });
        bool detto = false;
        int risposta = -1;
        // A's save now: B stands still until A does, or has ended.
        const auto via = [&] {
            detto = true;
            risposta = a->Passo();
        };
        esitoB = -1;
        if (apertura > 0) {
            FileAttesa = (r / NOME_FILE_DATI).string();
            AperturePrimaDellAttesa = apertura;
            Attesa = via;
            RegistroMessaggi registro;
            esitoB = Apri(vrnR);
            AperturePrimaDellAttesa = 0;
        }
        if (!detto) via();
        const bool fermo = risposta == AltraCopia::FERMA;
        esitoA = AllaFine(*a, risposta);
        return fermo;
    }

    // r as A's save leaves it alone: its data file.
    Byte DatiDiA(SalvataggioA a, bool conR) {
        DaCapo(conR);
        EsitoA esito;
        EXPECT_FALSE(AFermoDuranteB(a, 0, [] {}, esito));
        EXPECT_EQ(1, esito.esito);
        EXPECT_TRUE(esito.detti.empty()) << esito.detti.front();
        return LeggiByte(r / NOME_FILE_DATI);
    }

    // Nothing beside r but its status file, and no save noted as under way.
    void NienteAccanto() const {
        for (const auto& e : fs::directory_iterator(base))
            EXPECT_EQ(std::string::npos, e.path().filename().string().find('~')) << e.path();
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(base / "configurazione" / "salvataggi", ec))
            ADD_FAILURE() << "noted: " << e.path();
    }

    // r with Chen and Shao's slope, its results and a report.
    void PoniR() {
        PoniChenShao(r, vrnR);
        PoniRelazione(r, "r.rtf", Byte(300, 'r'));
    }
};

// The bytes of a file, read as a program of the user's reads them (also
// while the program holds it).
Byte ByteGrezzi(const fs::path& p) {
    Byte b;
    const int d = open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (d < 0) return b;
    char blocco[4096];
    for (ssize_t n; (n = read(d, blocco, sizeof blocco)) > 0;) b.insert(b.end(), blocco, blocco + n);
    close(d);
    return b;
}

struct Caso {
    const char* nome;
    SalvataggioA a;
    bool conR;  // r is a project before A saves (B has it open)
};

const Caso Casi[] = {{"SaveAsIntoANewFolder", SalvataggioA::NuovaCartella, false},
                     {"SaveAsOntoAProject", SalvataggioA::SuUnProgetto, true},
                     {"Save", SalvataggioA::Salva, true}};

class OgniPassoDiA : public DueProgrammi, public ::testing::WithParamInterface<Caso> {};

}  // namespace

TEST_P(OgniPassoDiA, BLeavesASaveUnderWayAloneAndSaysSoAndAEndsAsAlone) {
    const Caso& caso = GetParam();
    if (caso.conR) PoniR();
    iniziale = LeggiCartella(base);
    const Byte datiA = DatiDiA(caso.a, caso.conR);
    ASSERT_FALSE(datiA.empty());
    std::vector<ComandoB> comandi{ComandoB::Apri, ComandoB::SalvaConNome};
    if (caso.conR) comandi.push_back(ComandoB::Salva);
    const char* inCorso[] = {" è in corso di salvataggio da un'altra copia del programma in esecuzione: ",
                             " is being saved by another running copy of the program: "};
    const char* esiti[][2] = {{"il lavoro non è stato aperto.", "the project has not been opened."},
                              {"il lavoro non è stato salvato.", "the project has not been saved."}};
    int rifiutati = 0, fatti = 0;
    for (const ComandoB b : comandi) {
        const bool apertura = b == ComandoB::Apri;
        // A's mark seen at an earlier step: B's save, where it is made,
        // comes after A's.
        bool marcaVista = false;
        SCOPED_TRACE(apertura ? "B opens r" : b == ComandoB::Salva ? "B saves r" : "B saves as r");
        for (int passo = 1;; ++passo) {
            SCOPED_TRACE("A stands still after its step " + std::to_string(passo));
            Lingua = passo % 2;
            DaCapo(caso.conR);
            bool rifiutato = false;
            Byte datiB;
            const auto comandoB = [&] {
                // A's mark beside r: a save under way.
                bool marca = false;
                for (const auto& e : fs::directory_iterator(base))
                    marca = marca || e.path().filename().string().starts_with("r~salvataggio");
                const FileCartella prima = VociCartella(base);
                RegistroMessaggi registro;
                registro.Rispondi(IDYES);
                finestra.scelto = vrnR.string();
                LavoroModificato = apertura ? 0 : 1;
                const int esito = apertura ? ApriLavoroComando()
                                  : b == ComandoB::Salva ? SalvaLavoro()
                                                         : SalvaLavoroConNome();
                datiB = StatoCorrente();
                if (!marca && apertura && !fs::exists(vrnR)) {
                    // Nothing to open yet.
                    EXPECT_EQ(0, esito);
                    EXPECT_TRUE(registro.Contiene(Lingua ? "File not found" : "File inesistente"))
                        << registro.Testi().front();
                } else if (marca) {
                    // Refused, everything as it was, and said why.
                    rifiutato = true;
                    EXPECT_EQ(0, esito);
                    ASSERT_EQ(1u, registro.Numero());
                    EXPECT_EQ(std::string(Lingua ? "The folder " : "La cartella ") + r.generic_string() +
                                  inCorso[Lingua] + esiti[apertura ? 0 : 1][Lingua] +
                                  (Lingua ? " Try again once that save is over."
                                          : " Riprovare quando quel salvataggio sarà concluso."),
                              registro.Testi().front());
                    EXPECT_TRUE(prima == VociCartella(base)) << DifferenzeCartella(prima, VociCartella(base));
                } else {
                    EXPECT_EQ(1, esito) << (registro.Numero() ? registro.Testi().back() : std::string());
                }
            };
            EsitoA a;
            if (!AFermoDuranteB(caso.a, passo, comandoB, a)) break;
            (rifiutato ? rifiutati : fatti)++;
            marcaVista = marcaVista || rifiutato;
            // A says it saved, and nothing else; r holds A's project, or B's
            // where B saved once A's was done.
            EXPECT_EQ(1, a.esito);
            EXPECT_TRUE(a.detti.empty()) << a.detti.front();
            const bool diB = !rifiutato && !apertura && marcaVista;
            EXPECT_EQ(diB ? datiB : datiA, LeggiByte(r / NOME_FILE_DATI));
            EXPECT_TRUE(fs::is_regular_file(vrnR));
            NienteAccanto();
            // r opens, the project saved last.
            ApriSenzaAvvisi(vrnR);
            EXPECT_EQ(diB ? datiB : datiA, StatoCorrente());
        }
    }
    // A's mark stood through most steps, and went before the last.
    EXPECT_GT(rifiutati, 2 * static_cast<int>(comandi.size()));
    EXPECT_GT(fatti, 0);
}

INSTANTIATE_TEST_SUITE_P(SalvataggiDiA, OgniPassoDiA, ::testing::ValuesIn(Casi),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

// B opens r (Chen and Shao's slope with its results) and, once past its look
// at the marks beside r, stands still at its first or second opening of r's
// data file while A saves its own project with new results into r with
// "Salva", up to A's step in turn; B's open then ends (what it reads is its
// own business) while A stands still, and A goes on. A's save ends whole,
// saying nothing: r holds A's data and results, with nothing left beside or
// inside it, and opens so.
TEST_F(DueProgrammi, AnOpenThatStartedBeforeASaveAndEndsDuringItLeavesThatSaveWhole) {
    PoniR();
    iniziale = LeggiCartella(base);
    // A alone.
    DaCapo(true);
    EsitoA a;
    int esitoB = 0;
    EXPECT_FALSE(AperturaDuranteSalva(0, 0, a, esitoB));
    ASSERT_EQ(1, a.esito);
    const fs::path risultati = r / CARTELLA_RISULTATI / NOME_FILE_RISULTATI;
    const Byte datiA = LeggiByte(r / NOME_FILE_DATI), risultatiA = LeggiByte(risultati);
    ASSERT_FALSE(risultatiA.empty());
    ASSERT_NE(ByteProgetto("legacy-kill-window-result.res.bak"), risultatiA);
    int passi = 0;
    for (int apertura : {1, 2}) {
        SCOPED_TRACE("B stands still at its opening " + std::to_string(apertura) + " of r's data file");
        for (int passo = 1;; ++passo) {
            SCOPED_TRACE("A stands still after its step " + std::to_string(passo));
            DaCapo(true);
            if (!AperturaDuranteSalva(apertura, passo, a, esitoB)) break;
            ++passi;
            EXPECT_EQ(1, a.esito);
            EXPECT_TRUE(a.detti.empty()) << a.detti.front();
            EXPECT_EQ(datiA, LeggiByte(r / NOME_FILE_DATI));
            EXPECT_EQ(risultatiA, LeggiByte(risultati));
            NienteAccanto();
            for (const auto& e : fs::recursive_directory_iterator(r)) {
                const std::string nome = e.path().filename().string();
                EXPECT_FALSE(nome.starts_with(".~") || nome.ends_with(".bak")) << e.path();
            }
            ApriSenzaAvvisi(vrnR);
            EXPECT_EQ(datiA, StatoCorrente());
            EXPECT_EQ(1, ContatoriLavoro.RisultatiPresenti);
        }
    }
    // The save's mark, its files put in place and the one set aside removed.
    EXPECT_GT(passi, 8);
}

// While A saves (a "Salva con nome" onto r, a "Salva" of r) and stands
// still after a step, a program of the user's (a tool that keeps folders
// in step) writes the bytes of A's mark into a file of its own and renames
// it over the mark; then B opens r. The copy takes the mark's name, not its
// lock: B leaves it and all it names as they are (A's folder beside r
// among them), and r opens. A, going on, stops before its next step that
// acts on what its mark names, saying why, and leaves them too; what it
// says it saved and left is what r holds.
TEST_F(DueProgrammi, AMarkReplacedByACopyIsLeftWithAllItNamesAndStopsTheSaveThatLostIt) {
    PoniR();
    iniziale = LeggiCartella(base);
    const Byte datiR = ByteProgetto("legacy-kill-window-dati.dat");
    const fs::path marca = base / "r~salvataggio.tmp", nuova = base / "r~nuova.tmp";
    const fs::path riserva = r / CARTELLA_RISULTATI / (std::string(NOME_FILE_RISULTATI) + ".bak");
    const char* perche[] = {"non è più il file che il salvataggio tiene", "is no longer the file the save holds"};
    for (const SalvataggioA salvataggio : {SalvataggioA::SuUnProgetto, SalvataggioA::Salva}) {
        SCOPED_TRACE(salvataggio == SalvataggioA::Salva ? "Salva" : "Salva con nome");
        const Byte datiA = DatiDiA(salvataggio, true);
        int sostituite = 0, fermati = 0;
        for (int passo = 1;; ++passo) {
            SCOPED_TRACE("A stands still after its step " + std::to_string(passo));
            Lingua = passo % 2;
            DaCapo(true);
            bool sostituita = false, nuovaPrima = false;
            const auto comandoB = [&] {
                if (!fs::exists(marca)) return;
                const Byte b = ByteGrezzi(marca);
                ScriviByte(base / "copia.tmp", b);
                fs::rename(base / "copia.tmp", marca);
                sostituita = true;
                nuovaPrima = fs::exists(nuova);
                const FileCartella accanto = VociCartella(base);
                RegistroMessaggi registro;
                finestra.scelto = vrnR.string();
                LavoroModificato = 0;
                ApriLavoroComando();
                // What the copy names is left as it was.
                const FileCartella dopo = VociCartella(base);
                for (const auto& [nome, byte] : accanto) {
                    if (!nome.starts_with("r~")) continue;
                    EXPECT_TRUE(dopo.contains(nome) && dopo.at(nome) == byte) << nome;
                }
            };
            EsitoA a;
            if (!AFermoDuranteB(salvataggio, passo, comandoB, a)) break;
            if (!sostituita) continue;
            ++sostituite;
            // Stopped, saying why; or done, before its mark was gone or
            // with nothing left to act on.
            EXPECT_LE(a.detti.size(), 1u);
            if (a.esito != 1) {
                EXPECT_EQ(0, a.esito);
                ASSERT_EQ(1u, a.detti.size());
            }
            if (!a.detti.empty()) {
                ++fermati;
                EXPECT_NE(std::string::npos, a.detti[0].find(marca.string())) << a.detti[0];
                EXPECT_NE(std::string::npos, a.detti[0].find(perche[Lingua])) << a.detti[0];
            }
            // What A said is what r holds: not saved, the data of before
            // and no copy of results set aside; saved, A's data, and a copy
            // set aside only where it is said to stay.
            const bool nonSalvato = !a.detti.empty() && (a.detti[0].find("non è stato salvato") != std::string::npos ||
                                                         a.detti[0].find("has not been saved") != std::string::npos);
            EXPECT_EQ(nonSalvato ? datiR : datiA, LeggiByte(r / NOME_FILE_DATI)) << (nonSalvato ? "not saved" : "saved");
            if (fs::exists(riserva)) {
                EXPECT_FALSE(nonSalvato);
                EXPECT_TRUE(!a.detti.empty() && a.detti[0].find(riserva.string()) != std::string::npos)
                    << (a.detti.empty() ? "nothing said" : a.detti[0]);
            }
            EXPECT_TRUE(fs::exists(marca));
            if (nuovaPrima) {
                EXPECT_TRUE(fs::is_directory(nuova));
            }
            // r whole: A's project or the one of before.
            Lingua = 0;
            ApriSenzaAvvisi(vrnR);
            const Byte stato = StatoCorrente();
            EXPECT_TRUE(stato == datiA || stato == LeggiByte(r / NOME_FILE_DATI)) << "neither";
            EXPECT_TRUE(LeggiByte(r / NOME_FILE_DATI) == datiA || LeggiByte(r / NOME_FILE_DATI) == datiR);
        }
        EXPECT_GT(sostituite, 2);
        EXPECT_GT(fermati, 1);
    }
}

// A opens r, beside which a "Salva con nome" onto r killed while it made
// its folder left that folder and its mark, and stands still after each
// step of its open in turn; while it sees to what that save left (the
// file of its cleanup beside r), B's "Salva con nome" onto r is refused,
// saying that another copy is seeing to r, and changes nothing. A's open
// ends as alone, and so does B's save once A's open is done.
TEST_F(DueProgrammi, ASaveAsWhileAnotherCopyClearsWhatASaveCutShortLeftSaysSo) {
    PoniR();
    iniziale = LeggiCartella(base);
    // The save as killed, made anew each time: a copy of its folder and
    // mark would be other files than those it made.
    const auto uccisa = [this] {
        SalvaConNomeUcciso(q, vrnR);
        ASSERT_TRUE(fs::exists(base / "r~salvataggio.tmp"));
    };
    int rifiutati = 0;
    for (int passo = 1;; ++passo) {
        SCOPED_TRACE("A stands still after its step " + std::to_string(passo));
        const int lingua = passo % 2;
        Lingua = lingua;
        DaCapo(false);
        uccisa();
        const auto comandoB = [&] {
            if (!fs::exists(base / "r~pulizia.tmp")) return;
            ++rifiutati;
            const FileCartella prima = VociCartella(base);
            RegistroMessaggi registro;
            registro.Rispondi(IDYES);
            finestra.scelto = vrnR.string();
            LavoroModificato = 1;
            EXPECT_EQ(0, SalvaLavoroConNome());
            ASSERT_EQ(1u, registro.Numero());
            EXPECT_EQ(std::string(lingua ? "The folder " : "La cartella ") + r.generic_string() +
                          (lingua ? " is being seen to by another running copy of the program, which removes what "
                                    "an interrupted save left beside it: the project has not been saved. Try again "
                                    "in a moment."
                                  : " è in corso di sistemazione da parte di un'altra copia del programma in "
                                    "esecuzione, che rimuove quanto un salvataggio interrotto ha lasciato accanto ad "
                                    "essa: il lavoro non è stato salvato. Riprovare tra poco."),
                      registro.Testi().front());
            EXPECT_TRUE(prima == VociCartella(base)) << DifferenzeCartella(prima, VociCartella(base));
        };
        EsitoA a;
        const bool fermo = AFermoDuranteB(SalvataggioA::Apertura, passo, comandoB, a);
        EXPECT_EQ(1, a.esito);
        EXPECT_TRUE(a.detti.empty()) << a.detti.front();
        NienteAccanto();
        if (!fermo) break;
    }
    EXPECT_GT(rifiutati, 0);
    Lingua = 0;
    RegistroMessaggi registro;
    registro.Rispondi(IDYES);
    finestra.scelto = vrnR.string();
    LavoroModificato = 1;
    EXPECT_EQ(1, SalvaLavoroConNome());
    NienteAccanto();
}

// A "Salva" of r, a "Salva con nome" onto r and one into a new folder r
// stand still just before they take their mark from its name, their
// project in place; a program of the user's then renames a copy of the
// mark over it. The save ends saved and says that the mark's file was
// replaced and stays, for the user to remove: the copy is there as it was
// put.
TEST_F(DueProgrammi, AMarkReplacedJustAsItsSaveTakesItAwayStaysAndIsSaid) {
    PoniR();
    iniziale = LeggiCartella(base);
    const fs::path marca = base / "r~salvataggio.tmp";
    for (const SalvataggioA salvataggio :
         {SalvataggioA::Salva, SalvataggioA::SuUnProgetto, SalvataggioA::NuovaCartella}) {
        SCOPED_TRACE(salvataggio == SalvataggioA::Salva           ? "Salva"
                     : salvataggio == SalvataggioA::NuovaCartella ? "Salva con nome into a new folder"
                                                                  : "Salva con nome");
        Lingua = 0;
        // B's project open; no r for the save into a new folder.
        const bool conR = salvataggio != SalvataggioA::NuovaCartella;
        const auto daCapo = [&] {
            DaCapo(conR);
            if (!conR) {
                fs::remove_all(r);
                fs::remove(vrnR);
            }
        };
        daCapo();
        EsitoA solo;
        ASSERT_FALSE(AFermoDuranteB(salvataggio, 0, [] {}, solo));
        ASSERT_EQ(1, solo.esito);
        const Byte datiA = LeggiByte(r / NOME_FILE_DATI);
        daCapo();
        Byte copia;
        const auto comandoB = [&] {
            copia = ByteGrezzi(marca);
            ScriviByte(base / "copia.tmp", copia);
            fs::rename(base / "copia.tmp", marca);
        };
        EsitoA a;
        ASSERT_TRUE(AFermoDuranteB(salvataggio, 0, comandoB, a, marca));
        ASSERT_FALSE(copia.empty());
        EXPECT_EQ(1, a.esito);
        ASSERT_EQ(1u, a.detti.size());
        EXPECT_EQ("Il file " + marca.string() +
                      ", che segnava il salvataggio in corso, non è più il file che il salvataggio tiene: un altro "
                      "programma lo ha sostituito o rimosso. Il lavoro è stato salvato. Resta su disco, e si può "
                      "rimuovere: il file " +
                      marca.string() + ".",
                  a.detti[0]);
        EXPECT_EQ(copia, LeggiByte(marca));
        EXPECT_EQ(datiA, LeggiByte(r / NOME_FILE_DATI));
    }
}

// A file that B makes new for its command (the file of its cleanup beside
// r, the temporary of its mark, that of r's data file) is taken by another
// copy of the program between its making and B's lock, for one a copy cut
// short left, and that copy is then held up (stopped). B never waits for
// it: its command ends, saying why, or goes on under another name, while
// that copy holds the file still. Once that copy is gone, the same command
// does its work, and nothing is left beside r.
TEST_F(DueProgrammi, AFileAnotherCopyTakesBeforeItsLockIsNeverWaitedFor) {
    PoniR();
    iniziale = LeggiCartella(base);
    const std::string sistemazione[] = {
        " è in corso di sistemazione da parte di un'altra copia del programma in esecuzione, che rimuove quanto un "
        "salvataggio interrotto ha lasciato accanto ad essa: ",
        " is being seen to by another running copy of the program, which removes what an interrupted save left "
        "beside it: "};
    const std::string cartella[] = {"La cartella " + r.generic_string(), "The folder " + r.generic_string()};
    const std::string dati = (r / NOME_FILE_DATI).generic_string();
    const std::string sig = (r / CARTELLA_RISULTATI / NOME_FILE_ABBINAMENTI).generic_string();
    const fs::path datiNuova = base / "r~nuova.tmp" / ".~dati.dat.vorn.tmp";
    const std::string inUso[] = {
        " è tenuto da un'altra copia del programma in esecuzione, che lo sta usando. Il lavoro non è stato salvato.",
        " is held by another running copy of the program, which is using it. The project has not been saved."};
    const struct {
        const char* nome;
        ComandoB comando;
        fs::path file;
        int esito;
        std::string detto[2];  // empty: nothing
        // The file stays held by the other copy (else it went with the
        // folder being made, removed).
        bool resta = true;
    } casi[] = {
        {"open",
         ComandoB::Apri,
         base / "r~pulizia.tmp",
         0,
         {cartella[0] + sistemazione[0] + "il lavoro non è stato aperto. Riprovare tra poco.",
          cartella[1] + sistemazione[1] + "the project has not been opened. Try again in a moment."}},
        {"save as",
         ComandoB::SalvaConNome,
         base / "r~pulizia.tmp",
         0,
         {cartella[0] + sistemazione[0] + "il lavoro non è stato salvato. Riprovare tra poco.",
          cartella[1] + sistemazione[1] + "the project has not been saved. Try again in a moment."}},
        {"save, its mark", ComandoB::Salva, base / ".~r~salvataggio.tmp.vorn.tmp", 1, {"", ""}},
        {"save, the data file",
         ComandoB::Salva,
         r / ".~dati.dat.vorn.tmp",
         0,
         {"Impossibile scrivere il file " + dati +
              ": il suo file temporaneo è tenuto da un'altra copia del programma in esecuzione, che lo sta usando. "
              "Il lavoro non è stato salvato.",
          "Cannot write the file " + dati +
              ": its temporary file is held by another running copy of the program, which is using it. The "
              "project has not been saved."}},
        // The message names the file the temporary stands for, the record
        // of the results' pairs (not the results);
        {"save, the record of the results",
         ComandoB::Salva,
         r / CARTELLA_RISULTATI / ".~result.sig.vorn.tmp",
         0,
         {"Impossibile scrivere il file " + sig + ": il suo file temporaneo" + inUso[0],
          "Cannot write the file " + sig + ": its temporary file" + inUso[1]}},
        // in a "Salva con nome" the file by where it goes, and its
        // temporary by where it is, in the folder made beside r.
        {"save as, the data file in the folder beside",
         ComandoB::SalvaConNome,
         datiNuova,
         0,
         {"Impossibile scrivere il file " + dati + ": il suo file temporaneo " + datiNuova.string() + inUso[0],
          "Cannot write the file " + dati + ": its temporary file " + datiNuova.string() + inUso[1]},
         false},
    };
    const auto esegui = [this](ComandoB comando, RegistroMessaggi& registro) {
        registro.Rispondi(IDYES);  // r's projects overwritten
        finestra.scelto = vrnR.string();
        LavoroModificato = comando == ComandoB::Apri ? 0 : 1;
        const int esito = comando == ComandoB::Apri   ? ApriLavoroComando()
                          : comando == ComandoB::Salva ? SalvaLavoro()
                                                       : SalvaLavoroConNome();
        std::vector<std::string> detti;
        for (const MessaggioPiattaforma& m : registro.Messaggi())
            if ((m.flags & 0xF) != MB_YESNO) detti.push_back(m.testo);
        return std::make_pair(esito, detti);
    };
    int lingua = 0;
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Lingua = lingua = 1 - lingua;
        DaCapo(caso.comando == ComandoB::Salva);
        DetentoreFile altro;
        LockAttesi() = 0;
        ContendiPresa(caso.file, &altro, DetentoreFile::Poi::Fermo);
        RegistroMessaggi registro;
        const auto [esito, detti] = esegui(caso.comando, registro);
        FineContesa();
        EXPECT_TRUE(PresaConteso());
        EXPECT_EQ(0, LockAttesi()) << "a lock waited for";
        EXPECT_EQ(caso.esito, esito);
        if (caso.detto[lingua].empty()) {
            EXPECT_TRUE(detti.empty()) << detti.front();
        } else {
            ASSERT_EQ(1u, detti.size());
            EXPECT_EQ(caso.detto[lingua], detti[0]);
        }
        // The other copy holds the file still.
        PresaFile vista;
        std::error_code ec;
        EXPECT_TRUE(altro.Tiene());
        EXPECT_EQ(caso.resta ? EsitoPresa::Tenuta : EsitoPresa::Assente, PrendiFile(caso.file, vista, ec));
        altro.Termina();
        RegistroMessaggi poi;
        const auto [dopo, dettiDopo] = esegui(caso.comando, poi);
        EXPECT_EQ(1, dopo);
        EXPECT_TRUE(dettiDopo.empty()) << dettiDopo.front();
        EXPECT_FALSE(fs::exists(caso.file));
        NienteAccanto();
    }
}

namespace {

// The group the two users share a folder with.
gid_t GruppoComune() {
    const group* g = getgrnam("users");
    return g ? g->gr_gid : 100;
}

}  // namespace

// r saved by the copy of the program of one user (this program, root) into
// a folder the users of a group share; then, by a copy of that user, a
// "Salva con nome" onto r killed while it made its folder, and an open of r
// killed while it saw to what that save left: the save's mark, the file of
// the cleanup and part of the folder being made stay beside r, let go.
// The copy of a colleague of the group (nobody), which meets the locks of
// an NFS client (taken only on a file open for writing) and had r open
// already, opens r, saves it as, or saves it: each does its work, saying
// nothing, and nothing stays beside r after the first two (a "Salva" leaves
// it to the next open). A mark the colleague may not write
// (as a release before this one made it) refuses his open, saying which
// file to remove and whose it is; removed, r opens.
TEST_F(DueProgrammi, WhatAKilledCopyOfOneUserLeftIsTakenOverByAColleague) {
    if (geteuid() != 0) GTEST_SKIP() << "a second user is made only by root";
    const passwd* nessuno = getpwnam("nobody");
    ASSERT_NE(nullptr, nessuno);
    const uid_t collega = nessuno->pw_uid;
    const gid_t gruppo = GruppoComune();
    ASSERT_EQ(0, chown(base.c_str(), static_cast<uid_t>(-1), gruppo));
    ASSERT_EQ(0, chmod(base.c_str(), 02775));
    const fs::path marca = base / "r~salvataggio.tmp", pulizia = base / "r~pulizia.tmp";

    // r as the first user saves it, then what his killed copies leave.
    const auto lasciati = [&] {
        for (const auto& e : fs::directory_iterator(base))
            if (e.path().filename() != "configurazione" && e.path().filename() != "q" &&
                e.path().filename() != "q.vrn")
                fs::remove_all(e.path());
        ApriSenzaAvvisi(vrnQ);
        RegistroMessaggi registro;
        finestra.scelto = vrnR.string();
        LavoroModificato = 1;
        ASSERT_EQ(1, SalvaLavoroConNome());
        for (int passo = 1; passo < 100; ++passo) {
            SalvaConNomeUcciso(q, vrnR);
            const auto a = AvviaA([] { return 0; }, [&] { return EseguiA(SalvataggioA::Apertura, passo); });
            ASSERT_TRUE(a->Pronta());
            const int risposta = a->Passo();
            const bool fermo = risposta == AltraCopia::FERMA;
            if (fermo && fs::exists(pulizia) && fs::exists(marca)) {
                a->Uccidi();
                return;
            }
            AllaFine(*a, risposta);
            ASSERT_TRUE(fermo) << "no step of the open stood with the cleanup's file and the mark";
        }
    };
    // The colleague's command in a process of his own: its answer and what
    // it said.
    const auto delCollega = [&](ComandoB comando, EsitoA& esito) {
        const auto a = AvviaA(
            [&] {
                if (setgroups(1, &gruppo) != 0 || setgid(gruppo) != 0 || setuid(collega) != 0) return 9;
                RegolaNfs() = true;
                ImpostaCartellaConfigurazione((base / "configurazione-collega").string());
                return 0;
            },
            [&] {
                RegistroMessaggi registro;
                registro.Rispondi(IDYES);
                return Resoconto(ComandoSuR(comando), registro);
            });
        ASSERT_TRUE(a->Pronta());
        esito = AllaFine(*a, a->Passo());
    };
    Lingua = 0;
    for (const ComandoB comando : {ComandoB::Apri, ComandoB::SalvaConNome, ComandoB::Salva}) {
        SCOPED_TRACE(comando == ComandoB::Apri ? "open" : comando == ComandoB::Salva ? "save" : "save as");
        lasciati();
        ASSERT_TRUE(fs::exists(pulizia) && fs::exists(marca));
        EsitoA esito;
        delCollega(comando, esito);
        EXPECT_EQ(1, esito.esito);
        EXPECT_TRUE(esito.detti.empty()) << esito.detti.front();
        // A "Salva" leaves them to the next open.
        if (comando != ComandoB::Salva) NienteAccanto();
    }

    // A mark of the first user that the colleague may not write.
    lasciati();
    ASSERT_EQ(0, chmod(marca.c_str(), 0644));
    EsitoA esito;
    delCollega(ComandoB::Apri, esito);
    EXPECT_EQ(0, esito.esito);
    ASSERT_EQ(1u, esito.detti.size());
    EXPECT_EQ("Impossibile bloccare il file " + marca.string() +
                  ": permesso negato. Non si può sapere se un'altra copia del programma stia salvando la cartella " +
                  r.string() +
                  ": il lavoro non è stato aperto. Se nessun'altra copia del programma sta usando questo lavoro, il "
                  "file " +
                  marca.string() +
                  " è rimasto da una copia del programma interrotta (dell'utente root): va rimosso (o reso "
                  "scrivibile da chi usa la cartella), poi si può riprovare.",
              esito.detti[0]);
    // Removed, as the folder lets the colleague.
    ASSERT_EQ(0, std::remove(marca.c_str()));
    delCollega(ComandoB::Apri, esito);
    EXPECT_EQ(1, esito.esito);
    EXPECT_TRUE(esito.detti.empty()) << esito.detti.front();
}

// A "Salva" of r that fails (the name of its data file's temporary is
// taken by a folder) stands still as it takes its mark away; a program of
// the user's renames a copy of the mark over it. The save says why it did
// not save, then that its mark was replaced and stays: nothing replacing a
// mark goes unsaid, in a save that fails too.
TEST_F(DueProgrammi, AMarkReplacedAsAFailedSaveTakesItAwayIsSaidToo) {
    PoniR();
    iniziale = LeggiCartella(base);
    const fs::path marca = base / "r~salvataggio.tmp";
    DaCapo(true);
    fs::create_directory(r / ".~dati.dat.vorn.tmp");
    Lingua = 0;
    const auto comandoB = [&] {
        ScriviByte(base / "copia.tmp", ByteGrezzi(marca));
        fs::rename(base / "copia.tmp", marca);
    };
    EsitoA a;
    ASSERT_TRUE(AFermoDuranteB(SalvataggioA::Salva, 0, comandoB, a, marca));
    EXPECT_EQ(0, a.esito);
    ASSERT_EQ(2u, a.detti.size());
    EXPECT_EQ("Impossibile scrivere il file " + (r / NOME_FILE_DATI).string() +
                  ": accanto, il nome del suo file temporaneo (.~dati.dat.vorn.tmp) è preso da una cartella, che il "
                  "programma non tocca: va rimosso o rinominato. Il lavoro non è stato salvato.",
              a.detti[0]);
    EXPECT_EQ("Il file " + marca.string() +
                  ", che segnava il salvataggio in corso, non è più il file che il salvataggio tiene: un altro "
                  "programma lo ha sostituito o rimosso. Resta su disco, e si può rimuovere: il file " +
                  marca.string() + ".",
              a.detti[1]);
    EXPECT_TRUE(fs::is_regular_file(marca));
    EXPECT_EQ(ByteProgetto("legacy-kill-window-dati.dat"), LeggiByte(r / NOME_FILE_DATI));
}

namespace {

// Two users of one group (nobody, who saves first, and daemon, his
// colleague), where this program may take them.
struct DueUtenti {
    std::optional<altro_utente::Utente> autore = altro_utente::Di("nobody");
    std::optional<altro_utente::Utente> collega = altro_utente::Di("daemon");
    bool Presenti() const { return autore && collega; }
};

}  // namespace

// In a folder that every user may write (0777, root's), or that a group
// may write (2775, 0770, of the group "users"), one user of the group
// (nobody: his own group is "users", not the folder's where it is root's)
// saves r as from q, then his "Salva con nome" of q onto r is killed while
// it made its folder beside r: that folder and the mark stay. His
// colleague of the group (daemon), under the locks of an NFS client, then
// opens r, saves it as, or saves it: each does its work, saying nothing,
// and nothing stays beside r after the first two. Whatever the first
// user's mask, his files are his colleague's to lock and replace; so they
// are where he is not of the group that shares the folder (his own group
// "nogroup"), the folder his own and its group "users" (2775): the folders
// he makes keep its group and the bit that hands it down.
TEST_F(DueProgrammi, AColleagueOfTheGroupSavesWhatAUserMadeInAWorldOrGroupWritableFolder) {
    const DueUtenti utenti;
    if (!utenti.Presenti()) GTEST_SKIP() << "other users are taken only by root";
    const gid_t gruppo = altro_utente::GruppoComune();
    const group* nessuno = getgrnam("nogroup");
    const gid_t proprio = nessuno ? nessuno->gr_gid : gruppo;
    if (proprio == gruppo) GTEST_SKIP() << "no group apart from the shared one";
    const struct {
        mode_t cartella;
        gid_t gruppo;
        mode_t maschera;  // the first user's
        bool fuori;       // he is not of the folder's group, and owns it
    } casi[] = {{0777, 0, 022, false},     {0777, 0, 077, false},     {02775, gruppo, 077, false},
                {0770, gruppo, 077, false}, {02775, gruppo, 022, true}, {02775, gruppo, 077, true}};
    // q, readable by both.
    ASSERT_EQ(0, chmod(q.c_str(), 0755));
    for (const auto& caso : casi) {
        char nome[64];
        std::snprintf(nome, sizeof nome, "folder %04o, umask %03o%s", static_cast<unsigned>(caso.cartella),
                      static_cast<unsigned>(caso.maschera), caso.fuori ? ", maker outside its group" : "");
        SCOPED_TRACE(nome);
        altro_utente::Utente autore = *utenti.autore;
        if (caso.fuori) autore.gruppo = proprio;
        ASSERT_EQ(0, chown(base.c_str(), caso.fuori ? autore.numero : 0, caso.gruppo));
        ASSERT_EQ(0, chmod(base.c_str(), caso.cartella));
        for (const ComandoB comando : {ComandoB::Apri, ComandoB::SalvaConNome, ComandoB::Salva}) {
            SCOPED_TRACE(comando == ComandoB::Apri ? "open" : comando == ComandoB::Salva ? "save" : "save as");
            for (const auto& e : fs::directory_iterator(base))
                if (e.path() != q && e.path() != vrnQ && e.path().filename() != "configurazione")
                    fs::remove_all(e.path());
            // The first user's save of r, then his save as killed.
            const EsitoA primo = DiUtente(autore, caso.maschera, false, base / "configurazione-autore", [&] {
                RegistroMessaggi registro;
                registro.Rispondi(IDYES);
                if (Apri(vrnQ) != 1) return 3;
                finestra.scelto = vrnR.string();
                LavoroModificato = 1;
                if (SalvaLavoroConNome() != 1) return Resoconto(0, registro);
                SalvaConNomeUcciso(q, vrnR);
                return Resoconto(1, registro);
            });
            EXPECT_EQ(1, primo.esito);
            EXPECT_TRUE(primo.detti.empty()) << primo.detti.front();
            ASSERT_TRUE(fs::exists(base / "r~salvataggio.tmp") && fs::exists(base / "r~nuova.tmp"));
            // The colleague's command.
            const EsitoA esito = DiUtente(*utenti.collega, 022, true, base / "configurazione-collega", [&] {
                RegistroMessaggi registro;
                registro.Rispondi(IDYES);
                if (comando == ComandoB::Salva && !ApriQComeR()) return 3;
                return Resoconto(ComandoSuR(comando), registro);
            });
            EXPECT_EQ(1, esito.esito);
            EXPECT_TRUE(esito.detti.empty()) << esito.detti.front();
            // A "Salva" leaves them to the next open.
            if (comando != ComandoB::Salva) NienteAccanto();
        }
    }
}

// In a folder every user may write but where only the owner of an entry,
// or the folder's, may remove it (1777, root's, as /tmp), a "Salva" of r by
// one user (nobody) is killed, its mark left. His colleague (daemon), under
// the locks of an NFS client, cannot lock it: his open is refused, saying
// the file, whose it is, and who may remove it, neither of them him. Made
// writable, the mark is his to lock, not to remove: r opens, saying so.
TEST_F(DueProgrammi, WhereOnlyItsOwnerMayRemoveAMarkTheRefusalSaysWhoseItIsAndWhoMayRemoveIt) {
    const DueUtenti utenti;
    if (!utenti.Presenti()) GTEST_SKIP() << "other users are taken only by root";
    ASSERT_EQ(0, chmod(q.c_str(), 0755));
    ASSERT_EQ(0, chown(base.c_str(), 0, 0));
    ASSERT_EQ(0, chmod(base.c_str(), 01777));
    const fs::path marca = base / "r~salvataggio.tmp";
    const EsitoA primo = DiUtente(*utenti.autore, 022, false, base / "configurazione-autore", [&] {
        RegistroMessaggi registro;
        if (Apri(vrnQ) != 1) return 3;
        finestra.scelto = vrnR.string();
        LavoroModificato = 1;
        if (SalvaLavoroConNome() != 1) return Resoconto(0, registro);
        // The mark of a "Salva", let go as a kill lets it go.
        CartellaNuova salva;
        if (!FileStato.MarcaSalvataggio(salva)) return 5;
        salva.tenuta.Lascia();
        return Resoconto(1, registro);
    });
    EXPECT_EQ(1, primo.esito);
    EXPECT_TRUE(primo.detti.empty()) << primo.detti.front();
    ASSERT_TRUE(fs::is_regular_file(marca));
    const auto delCollega = [&](EsitoA& esito) {
        esito = DiUtente(*utenti.collega, 022, true, base / "configurazione-collega", [&] {
            RegistroMessaggi registro;
            finestra.scelto = vrnR.string();
            LavoroModificato = 0;
            return Resoconto(ApriLavoroComando(), registro);
        });
    };
    const std::string m = marca.string();
    const std::string chi[] = {"possono rimuoverlo solo il suo proprietario (nobody) o il proprietario della "
                               "cartella (root); poi si può riprovare.",
                               "only its owner (nobody) or the owner of the folder (root) may remove it; then try "
                               "again."};
    // Not his to write: not locked; writable: locked, seen to be left by a
    // copy cut short, and not removed.
    const struct {
        mode_t modo;
        int esito;
        std::string detto[2];
    } casi[] = {
        {0644,
         0,
         {"Impossibile bloccare il file " + m +
              ": permesso negato. Non si può sapere se un'altra copia del programma stia salvando la cartella " +
              r.string() +
              ": il lavoro non è stato aperto. Se nessun'altra copia del programma sta usando questo lavoro, il "
              "file " +
              m + " è rimasto da una copia del programma interrotta (dell'utente nobody): " + chi[0],
          "Cannot lock the file " + m +
              ": permission denied. Whether another copy of the program is saving the folder " + r.string() +
              " cannot be told: the project has not been opened. If no other copy of the program is using this "
              "project, the file " +
              m + " was left by a copy of the program of the user nobody that was cut short: " + chi[1]}},
        {0666,
         1,
         {"Impossibile rimuovere " + m +
              ": operazione non permessa. Il lavoro è stato aperto; quanto un salvataggio interrotto ha lasciato "
              "accanto alla sua cartella resta su disco. Il file " +
              m + " è rimasto da una copia del programma interrotta (dell'utente nobody): " + chi[0],
          "Cannot remove " + m +
              ": operation not permitted. The project has been opened; what an interrupted save left beside its "
              "folder stays on disk. The file " +
              m + " was left by a copy of the program of the user nobody that was cut short: " + chi[1]}},
    };
    for (const auto& caso : casi) {
        ASSERT_EQ(0, chmod(marca.c_str(), caso.modo));
        for (int lingua : {0, 1}) {
            Lingua = lingua;
            EsitoA esito;
            delCollega(esito);
            EXPECT_EQ(caso.esito, esito.esito);
            ASSERT_EQ(1u, esito.detti.size());
            EXPECT_EQ(caso.detto[lingua], esito.detti[0]);
            EXPECT_TRUE(fs::is_regular_file(marca));
        }
    }
}

// In a folder the users of a group share, a temporary of r's data file
// that a copy of one user (nobody) cut short left, before the program gave
// the group the right to write it, is no file his colleague (daemon) may
// lock under the locks of an NFS client: his "Salva" of r is refused,
// naming the temporary, whose it is, and that it is to be removed if no
// copy of the program uses it; removed, the save does its work.
TEST_F(DueProgrammi, ATemporaryAnotherUserLeftThatCannotBeTakenIsNamedWithItsOwner) {
    const DueUtenti utenti;
    if (!utenti.Presenti()) GTEST_SKIP() << "other users are taken only by root";
    PoniR();
    const gid_t gruppo = altro_utente::GruppoComune();
    ASSERT_EQ(0, chmod(q.c_str(), 0755));
    for (const fs::path& c : {base, r, r / CARTELLA_RISULTATI, r / "_relazione"}) {
        ASSERT_EQ(0, chown(c.c_str(), 0, gruppo));
        ASSERT_EQ(0, chmod(c.c_str(), 02775));
    }
    for (const auto& e : fs::recursive_directory_iterator(r)) {
        if (e.is_regular_file()) {
            ASSERT_EQ(0, chmod(e.path().c_str(), 0664));
        }
    }
    const fs::path temporaneo = r / ".~dati.dat.vorn.tmp";
    ScriviByte(temporaneo, Byte(10, 'x'));
    ASSERT_EQ(0, chown(temporaneo.c_str(), utenti.autore->numero, gruppo));
    ASSERT_EQ(0, chmod(temporaneo.c_str(), 0644));
    const auto salva = [&](EsitoA& esito) {
        esito = DiUtente(*utenti.collega, 022, true, base / "configurazione-collega", [&] {
            RegistroMessaggi registro;
            if (!ApriQComeR()) return 3;
            return Resoconto(SalvaLavoro(), registro);
        });
    };
    const std::string dati = (r / NOME_FILE_DATI).string();
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        EsitoA esito;
        salva(esito);
        EXPECT_EQ(0, esito.esito);
        ASSERT_EQ(1u, esito.detti.size());
        EXPECT_EQ(lingua ? "Cannot write the file " + dati + ": its temporary file " + temporaneo.string() +
                               ", left by a copy of the program of the user nobody that was cut short, cannot be "
                               "taken: if no other copy of the program is using it, remove it. The project has not "
                               "been saved."
                         : "Impossibile scrivere il file " + dati + ": il suo file temporaneo " + temporaneo.string() +
                               ", rimasto da una copia del programma interrotta (dell'utente nobody), non si può "
                               "prendere: se nessun'altra copia del programma lo sta usando, va rimosso. Il lavoro "
                               "non è stato salvato.",
                  esito.detti[0]);
        NienteAccanto();
    }
    ASSERT_EQ(0, std::remove(temporaneo.c_str()));
    EsitoA esito;
    salva(esito);
    EXPECT_EQ(1, esito.esito);
    EXPECT_TRUE(esito.detti.empty()) << esito.detti.front();
    NienteAccanto();
}

// In a folder the users of a group share (2775, of "users"), r as a copy
// of the program of one user (nobody) left it before the folders it made
// kept the folder's group: r itself the group's, the folders below his own
// group's (nogroup) and his alone to write. His colleague of the group
// (daemon) cannot save r into its folder: the refusal names the folder he
// may not write, whose it is, and who may make it writable. His "Salva con
// nome" onto r saves it; what he cannot remove of the folder it replaced
// stays, named with whose folder holds it, and no open of his is promised
// to remove it.
TEST_F(DueProgrammi, WhatAnotherUserMadeThatAColleagueCannotWriteOrRemoveIsNamedWithItsOwner) {
    const DueUtenti utenti;
    if (!utenti.Presenti()) GTEST_SKIP() << "other users are taken only by root";
    const group* nessuno = getgrnam("nogroup");
    const gid_t proprio = nessuno ? nessuno->gr_gid : 0;
    const gid_t gruppo = altro_utente::GruppoComune();
    if (!nessuno || proprio == gruppo) GTEST_SKIP() << "no group apart from the shared one";
    PoniR();
    ASSERT_EQ(0, chmod(q.c_str(), 0755));
    ASSERT_EQ(0, chown(base.c_str(), 0, gruppo));
    ASSERT_EQ(0, chmod(base.c_str(), 02775));
    ASSERT_EQ(0, chown(vrnR.c_str(), utenti.autore->numero, gruppo));
    ASSERT_EQ(0, chmod(vrnR.c_str(), 0664));
    ASSERT_EQ(0, chown(r.c_str(), utenti.autore->numero, gruppo));
    ASSERT_EQ(0, chmod(r.c_str(), 0775));
    for (const auto& e : fs::recursive_directory_iterator(r)) {
        ASSERT_EQ(0, chown(e.path().c_str(), utenti.autore->numero, proprio));
        ASSERT_EQ(0, chmod(e.path().c_str(), e.is_directory() ? 0755 : 0644));
    }
    const auto delCollega = [&](ComandoB comando) {
        return DiUtente(*utenti.collega, 022, true, base / "configurazione-collega", [&] {
            RegistroMessaggi registro;
            registro.Rispondi(IDYES);
            if (comando == ComandoB::Salva && !ApriQComeR()) return 3;
            if (comando == ComandoB::SalvaConNome && Apri(vrnQ) != 1) return 3;
            return Resoconto(ComandoSuR(comando), registro);
        });
    };
    const std::string analisi = (r / CARTELLA_RISULTATI).string();
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        const EsitoA esito = delCollega(ComandoB::Salva);
        EXPECT_EQ(0, esito.esito);
        ASSERT_EQ(1u, esito.detti.size());
        EXPECT_EQ(lingua ? "Cannot write the file " + analisi + "/result.res: permission denied; the folder " +
                               analisi +
                               ", of the user nobody, is not writable by this user: nobody or the system's "
                               "administrator may make it writable. The project has not been saved."
                         : "Impossibile scrivere il file " + analisi + "/result.res: permesso negato; la cartella " +
                               analisi +
                               ", dell'utente nobody, non è scrivibile da questo utente: possono renderla scrivibile "
                               "nobody o l'amministratore del sistema. Il lavoro non è stato salvato.",
                  esito.detti[0]);
    }
    const EsitoA esito = delCollega(ComandoB::SalvaConNome);
    EXPECT_EQ(1, esito.esito);
    ASSERT_EQ(1u, esito.detti.size());
    const std::string& detto = esito.detti[0];
    EXPECT_EQ(0u, detto.find("Cannot remove " + (base / "r~nuova.tmp/").string())) << detto;
    EXPECT_NE(std::string::npos, detto.find(": permission denied. The project has been saved; what the program cannot "
                                            "remove stays on disk beside its folder: only those who may write the "
                                            "folder " +
                                            (base / "r~nuova.tmp/").string()))
        << detto;
    EXPECT_NE(std::string::npos, detto.find(" (its owner is nobody) may remove it.")) << detto;
    EXPECT_EQ(std::string::npos, detto.find("next opened")) << detto;
    EXPECT_EQ(ByteProgetto("results-acads1a-dati.dat"), LeggiByte(r / NOME_FILE_DATI));
}
