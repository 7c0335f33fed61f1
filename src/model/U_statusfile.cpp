#include <cerrno>
#include "U_statusfile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"

namespace fs = std::filesystem;

StatusFile FileStato;

namespace {

fs::path Percorso(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string Testo8(const fs::path& p) {
    std::u8string s = p.generic_u8string();
    return std::string(s.begin(), s.end());
}

bool EsisteCartella(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool EsisteFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Every entry directly inside the folder that is not a directory (regular
// files and links), in no particular order.
std::vector<fs::path> FileDiCartella(const fs::path& cartella) {
    std::vector<fs::path> file;
    std::error_code ec;
    fs::directory_iterator it(cartella, ec);
    if (ec) return file;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::error_code ec2;
        fs::file_status s = it->symlink_status(ec2);
        if (ec2 || fs::is_directory(s)) continue;
        file.push_back(it->path());
    }
    return file;
}

}  // namespace

StatusFile::StatusFile() {
    Sottocartelle = new std::vector<std::string>{"_undofile", "_modelli",   "_analysis", "_dynamics",
                                                 "_relazione", "_immagini", "_steeld",   "_backup"};
    ListaPropria = 1;
    NumeroSottocartelle = 8;
}

StatusFile::~StatusFile() { Libera(); }

void StatusFile::ImpostaCartelle(int numero, std::vector<std::string>* nomi, int copia) {
    int disponibili = nomi ? static_cast<int>(nomi->size()) : 0;
    if (numero > disponibili) numero = disponibili;
    if (numero < 0) numero = 0;
    if (copia) {
        std::vector<std::string>* nuova = new std::vector<std::string>();
        if (nomi) nuova->assign(nomi->begin(), nomi->begin() + numero);
        Libera();
        Sottocartelle = nuova;
        ListaPropria = 1;
    } else if (nomi != Sottocartelle) {
        Libera();
        Sottocartelle = nomi;
        ListaPropria = 0;
    }
    NumeroSottocartelle = numero;
}

void StatusFile::Libera() {
    if (ListaPropria && Sottocartelle) delete Sottocartelle;
    if (ListaPropria) Sottocartelle = nullptr;
}

std::string NomeFileTemporaneo(const std::string& destinazione) {
    const size_t barra = destinazione.find_last_of('/');
    const size_t inizio = barra == std::string::npos ? 0 : barra + 1;
    const size_t nome = destinazione.size() - inizio;
    if (nome + 4 <= NOME_FILE_MASSIMO) return destinazione + ".tmp";
    // A name near the limit loses its last bytes, whole characters, to make
    // room; the "~" keeps it apart from the temporary of a target named as
    // the part kept.
    const size_t tenuti = LunghezzaTaglioUtf8(destinazione.data() + inizio, nome, NOME_FILE_MASSIMO - 5);
    return destinazione.substr(0, inizio + tenuti) + "~.tmp";
}

std::string ScriviFileTemporaneo(const std::string& destinazione, const void* dati, size_t n,
                                 const std::function<bool(double)>& avanti, std::error_code* errore) {
    // The error of the first call that failed, taken at once.
    auto riuscito = [errore](bool esito) {
        if (!esito && errore && !*errore) *errore = std::error_code(errno, std::generic_category());
        return esito;
    };
    // Not const: it is moved out at the end (a copy could find no memory
    // with the file written).
    std::string temporaneo = NomeFileTemporaneo(destinazione);
    std::FILE* f = std::fopen(temporaneo.c_str(), "wb");
    if (!riuscito(f != nullptr)) return std::string();
    constexpr size_t BLOCCO = size_t{4} << 20;
    const auto* b = static_cast<const unsigned char*>(dati);
    bool ok = true;
    try {
        for (size_t scritti = 0; ok && scritti < n;) {
            const size_t k = avanti ? std::min(BLOCCO, n - scritti) : n;
            ok = riuscito(std::fwrite(b + scritti, 1, k, f) == k);
            scritti += k;
            if (ok && avanti && !avanti(static_cast<double>(scritti) / static_cast<double>(n))) ok = false;
        }
        ok = riuscito(std::fflush(f) == 0) && ok;
#if defined(__unix__) || defined(__APPLE__)
        if (ok) {
            std::error_code ec;
            // Only a regular file has to reach the disk.
            if (fs::is_regular_file(fs::path(temporaneo), ec) && !riuscito(fsync(fileno(f)) == 0)) ok = false;
        }
#endif
    } catch (...) {
        // Memory that ran short on the way (a path, the share shown) leaves
        // nothing behind either.
        std::fclose(f);
        std::remove(temporaneo.c_str());
        throw;
    }
    ok = riuscito(std::fclose(f) == 0) && ok;
    if (!ok) {
        std::error_code ec;
        fs::remove(fs::path(temporaneo), ec);
        return std::string();
    }
    return temporaneo;
}

int ScriviFileSicuro(const std::string& percorso, const void* dati, size_t n) {
    const std::string temporaneo = ScriviFileTemporaneo(percorso, dati, n);
    if (temporaneo.empty()) return 0;
    std::error_code ec;
    fs::rename(fs::path(temporaneo), fs::path(percorso), ec);
    if (ec) {
        fs::remove(fs::path(temporaneo), ec);
        return 0;
    }
    return 1;
}

int StatusFile::ScriviFileStato(const std::string& percorso) {
    BinWriter w;
    w.I32(static_cast<int32_t>(CartellaProgetto.size()));
    w.Bytes(CartellaProgetto.data(), CartellaProgetto.size());
    w.I32(ValoreMemorizzato);
    if (!w.Ok()) return 0;
    return ScriviFileSicuro(percorso, w.Buffer().data(), w.Buffer().size());
}

int StatusFile::LeggiFileStato(const std::string& percorso) {
    std::FILE* f = std::fopen(percorso.c_str(), "rb");
    if (!f) return 0;
    BinReader r(f);
    int32_t lunghezza = 0;
    bool ok = r.I32(lunghezza);
    // The stored value is the field after the folder's text: reading it back
    // from there (not from the length in front) keeps the file unchanged
    // across an open and a save.
    int32_t valore = 0;
    if (ok && lunghezza >= 0 && r.Contiene(lunghezza, 1) && r.Salta(static_cast<size_t>(lunghezza)))
        r.I32(valore);
    std::fclose(f);
    if (!ok) return 0;
    ImpostaCartellaProgetto(percorso);
    ValoreMemorizzato = valore;
    return 1;
}

void StatusFile::ImpostaCartellaProgetto(const std::string& percorso) {
    fs::path p = Percorso(percorso);
    p.replace_extension();
    CartellaProgetto = Testo8(p);
}

std::string StatusFile::NomeCartellaProgetto() const {
    size_t k = CartellaProgetto.find_last_of('/');
    std::string nome = k == std::string::npos ? CartellaProgetto : CartellaProgetto.substr(k + 1);
    return nome.substr(0, LunghezzaTaglioUtf8(nome.data(), nome.size(), 100));
}

void StatusFile::AggiungiSuffissoNome(std::string& percorso, const std::string& testo, int dopo) {
    fs::path p = Percorso(percorso);
    std::string nome = Testo8(p.stem());
    std::string estensione = Testo8(p.extension());
    std::string nuovo = dopo ? nome + testo + estensione : testo + nome + estensione;
    p.replace_filename(Percorso(nuovo));
    percorso = Testo8(p);
}

std::string StatusFile::NomeSottocartella(int i) const {
    if (!Sottocartelle || i < 0 || i >= NumeroSottocartelle || i >= static_cast<int>(Sottocartelle->size()))
        return std::string();
    return (*Sottocartelle)[static_cast<size_t>(i)];
}

std::string StatusFile::PercorsoSottocartella(int i) const { return PercorsoCartella(NomeSottocartella(i)); }

std::string StatusFile::PercorsoCartella(const std::string& nome) const {
    if (nome.empty()) return CartellaProgetto + "/";
    return CartellaProgetto + "/" + nome + "/";
}

int StatusFile::CreaCartelle(int i) {
    int n = NumeroSottocartelle;
    int da = i < 0 ? 0 : i;
    int a = i < 0 ? n : i + 1;
    int tutte = 1;
    for (int k = da; k < a; ++k) {
        std::string nome = NomeSottocartella(k);
        if (nome.empty()) continue;
        fs::path p = Percorso(PercorsoCartella(nome));
        std::error_code ec;
        fs::create_directory(p, ec);
        if (!EsisteCartella(p)) tutte = 0;
    }
    return tutte;
}

int StatusFile::EsisteSottocartella(int i) const {
    std::string nome = NomeSottocartella(i);
    if (nome.empty()) return 0;
    return EsisteCartella(Percorso(PercorsoCartella(nome))) ? 1 : 0;
}

int StatusFile::VerificaCartelle(int crea) {
    int tutte = 1;
    for (int i = 0; i < NumeroSottocartelle; ++i) {
        if (EsisteSottocartella(i)) continue;
        tutte = 0;
        if (crea) CreaCartelle(i);
    }
    return tutte;
}

void StatusFile::SvuotaSottocartella(int i) {
    std::string nome = NomeSottocartella(i);
    if (nome.empty()) return;
    for (const fs::path& f : FileDiCartella(Percorso(PercorsoCartella(nome)))) {
        std::error_code ec;
        fs::remove(f, ec);
    }
}

int StatusFile::CartellaConservata(const std::string& nome) {
    return nome == "_relazione" || nome == "_immagini" ? 1 : 0;
}

int StatusFile::SvuotaCartelle() {
    for (int i = 0; i < NumeroSottocartelle; ++i)
        if (!CartellaConservata(NomeSottocartella(i))) SvuotaSottocartella(i);
    return 1;
}

int StatusFile::StessaCartella(const std::string& a, const std::string& b) {
    fs::path pa = Percorso(a), pb = Percorso(b);
    if (pa.lexically_normal() == pb.lexically_normal()) return 1;
    std::error_code ec;
    bool uguali = fs::equivalent(pa, pb, ec);
    return !ec && uguali ? 1 : 0;
}

namespace {

// The copies to make: each file and its target.
using Copie = std::vector<std::pair<fs::path, fs::path>>;

void FileDaCopiare(const fs::path& da, const fs::path& a, Copie& copie) {
    for (const fs::path& f : FileDiCartella(da)) copie.emplace_back(f, a / f.filename());
}

// Copies one file in blocks into a temporary beside its target ("copia~"
// before its name), put in place whole (overwriting) once written; before each block the task (when
// given) may say to give up, which leaves the target as it was. `fatti`
// counts the bytes copied of `totale`, the task's share.
bool CopiaFile(const fs::path& da, const fs::path& a, CompitoAccanto* compito, uintmax_t& fatti, uintmax_t totale) {
    std::ifstream in(da, std::ios::binary);
    if (!in) return false;
    // A name of its own, apart from the temporary of the file's own save.
    const fs::path temporaneo =
        Percorso(NomeFileTemporaneo(Testo8(a.parent_path() / Percorso("copia~" + Testo8(a.filename())))));
    bool ok;
    {
        std::ofstream out(temporaneo, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        constexpr std::streamsize BLOCCO = std::streamsize{1} << 20;
        std::vector<char> b(static_cast<size_t>(BLOCCO));
        ok = true;
        while (ok) {
            if (compito && compito->fermo.load()) {
                ok = false;
                break;
            }
            in.read(b.data(), BLOCCO);
            const std::streamsize n = in.gcount();
            if (n > 0 && !out.write(b.data(), n)) ok = false;
            fatti += static_cast<uintmax_t>(n);
            if (compito && totale > 0) compito->parte = static_cast<double>(fatti) / static_cast<double>(totale);
            if (!in) {
                ok = ok && in.eof();
                break;
            }
        }
        out.close();
        ok = ok && !out.fail();
    }
    std::error_code ec;
    if (ok) fs::rename(temporaneo, a, ec);
    if (!ok || ec) {
        fs::remove(temporaneo, ec);
        return false;
    }
    return true;
}

// Makes the copies, in blocks as CopiaFile does; a task told to give up
// stops at the next block. 1 when every copy succeeded.
int Copia(const Copie& copie, CompitoAccanto* compito) {
    uintmax_t totale = 0, fatti = 0;
    for (const auto& c : copie) {
        std::error_code ec;
        const uintmax_t n = fs::file_size(c.first, ec);
        if (!ec) totale += n;
    }
    int ok = 1;
    for (const auto& c : copie) {
        if (compito && compito->fermo.load()) return 0;
        if (!CopiaFile(c.first, c.second, compito, fatti, totale)) ok = 0;
    }
    return ok;
}

// The sub-folders of the target made, and the copies of their files listed.
int CopieSottocartelle(const StatusFile& sf, const std::string& sorgente, const std::string& destinazione, Copie& copie) {
    int ok = 1;
    for (int i = 0; i < sf.NumeroSottocartelle; ++i) {
        std::string nome = sf.NomeSottocartella(i);
        if (nome.empty()) continue;
        fs::path da = Percorso(sorgente) / Percorso(nome);
        if (!EsisteCartella(da)) continue;
        fs::path a = Percorso(destinazione) / Percorso(nome);
        std::error_code ec;
        fs::create_directory(a, ec);
        if (!EsisteCartella(a)) ok = 0;
        // A folder onto itself: nothing to copy.
        if (!StatusFile::StessaCartella(Testo8(da), Testo8(a))) FileDaCopiare(da, a, copie);
    }
    return ok;
}

}  // namespace

int StatusFile::CopiaFileCartella(const std::string& sorgente, const std::string& destinazione) {
    // Copying a folder onto itself would only risk the files it holds.
    if (StessaCartella(sorgente, destinazione)) return 1;
    Copie copie;
    FileDaCopiare(Percorso(sorgente), Percorso(destinazione), copie);
    return Copia(copie, nullptr);
}

int StatusFile::CopiaSottocartelle(const std::string& sorgente, const std::string& destinazione) const {
    Copie copie;
    const int fatte = CopieSottocartelle(*this, sorgente, destinazione, copie);
    return Copia(copie, nullptr) && fatte ? 1 : 0;
}

int StatusFile::CopiaLavoro(const std::string& sorgente, const std::string& destinazione,
                            CompitoAccanto* compito) const {
    Copie copie;
    if (!StessaCartella(sorgente, destinazione)) FileDaCopiare(Percorso(sorgente), Percorso(destinazione), copie);
    const int fatte = CopieSottocartelle(*this, sorgente, destinazione, copie);
    return Copia(copie, compito) && fatte ? 1 : 0;
}

int StatusFile::PreparaCartellaLavoro(const std::string& fileStato, int copia, LavoroLungo* lavoro) {
    std::string vecchia = CartellaProgetto;
    fs::path p = Percorso(fileStato);
    p.replace_extension();
    std::string cartella = Testo8(p);
    int creata = 1;

    if (EsisteCartella(p)) {
        int r = MostraMessaggioPiattaforma(
            std::string(Testo("La cartella selezionata già esiste:\n", "The selected folder already exists:\n")) +
                cartella + Testo("\nSovrascrivere i lavori contenuti ?", "\nOverwrite the projects it holds ?"),
            "", MB_YESNO);
        if (r != IDYES) return 0;
        CartellaProgetto = cartella;
        CreaCartelle(-1);
    } else {
        std::error_code ec;
        fs::create_directory(p, ec);
        if (!EsisteCartella(p)) {
            MostraMessaggioPiattaforma(Testo("Non riesco a creare la cartella ", "Cannot create the folder ") + cartella, "", MB_OK);
            return 0;
        }
        CartellaProgetto = cartella;
        CreaCartelle(-1);
        creata = 2;
    }
    if (copia && !vecchia.empty() && !StessaCartella(vecchia, cartella) && EsisteCartella(Percorso(vecchia)))
        // The bar stays where the work put it: the copy comes before the
        // stretches of the save, which it does not share.
        EseguiAccanto(lavoro, [&](CompitoAccanto& c) { CopiaLavoro(vecchia, cartella, &c); }, false);
    return creata;
}

void StatusFile::RimuoviFileRigenerati(const std::string& daTenere) {
    RimuoviFileRigenerati(daTenere.empty() ? std::vector<std::string>{} : std::vector<std::string>{daTenere});
}

void StatusFile::RimuoviFileRigenerati(const std::vector<std::string>& daTenere) {
    std::vector<fs::path> tenuti;
    for (const std::string& t : daTenere)
        if (!t.empty()) tenuti.push_back(Percorso(t).lexically_normal());
    for (int i = 0; i < NumeroSottocartelle; ++i) {
        const std::string nome = NomeSottocartella(i);
        if (nome.empty() || CartellaConservata(nome)) continue;
        for (const fs::path& f : FileDiCartella(Percorso(PercorsoCartella(nome)))) {
            if (std::find(tenuti.begin(), tenuti.end(), f.lexically_normal()) != tenuti.end()) continue;
            std::error_code ec;
            fs::remove(f, ec);
        }
    }
}

int StatusFile::CercaCartellaAlternativa(const std::string& nomeFileDati) {
    fs::path cartella = Percorso(CartellaProgetto);
    if (EsisteFile(cartella / Percorso(nomeFileDati))) return 1;

    std::error_code ec;
    fs::path corrente = fs::current_path(ec);
    std::string nome = Testo8(cartella.filename());
    if (ec || nome.empty()) return 0;
    fs::path alternativa = corrente / Percorso(nome);
    if (!EsisteFile(alternativa / Percorso(nomeFileDati))) return 0;
    if (StessaCartella(Testo8(alternativa), CartellaProgetto)) return 0;

    std::string testo =
        std::string(Testo("La cartella del progetto non contiene il file dati:\n",
                          "The project folder does not hold the data file:\n")) +
        CartellaProgetto + "\n" +
        Testo("Un progetto con lo stesso nome si trova in:\n", "A project with the same name is in:\n") +
        Testo8(alternativa) + "\n" + Testo("Aprire questo progetto?", "Open this project?");
    int r = MostraMessaggioPiattaforma(testo, "", MB_YESNO | MB_ICONQUESTION);
    if (r != IDYES) return -1;
    CartellaProgetto = Testo8(alternativa);
    return 2;
}
