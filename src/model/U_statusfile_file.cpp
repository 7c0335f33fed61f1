// Files written whole: each goes to a temporary of the program's own,
// created new, and is renamed over its name once every byte is on the disk.
#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <system_error>
#include <utility>

#include "U_statusfile.h"
#include "U_statusfile_interno.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"

using namespace cartella_lavoro;

namespace {

// The error is the want of a right (to open a file to write, to remove it).
bool SenzaDiritto(const std::error_code& e) {
    return e == std::errc::permission_denied || e == std::errc::operation_not_permitted;
}

// The parts of a temporary's name around the target's.
constexpr const char* INIZIO_TEMPORANEO = ".~";
constexpr const char* FINE_TEMPORANEO = ".vorn.tmp";

}  // namespace

namespace cartella_lavoro {

std::string Digest8(const std::string& b) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : b) h = (h ^ c) * 0x100000001B3ull;
    char t[9];
    std::snprintf(t, sizeof t, "%08x", static_cast<unsigned>(h ^ (h >> 32)));
    return t;
}

bool RimuoviAbbandonato(const fs::path& temporaneo) {
    PresaFile presa;
    std::error_code ec;
    if (PrendiFile(temporaneo, presa, ec) != EsitoPresa::Presa) return false;
    // Removed while held: no other program takes it meanwhile.
    return std::remove(temporaneo.c_str()) == 0;
}

bool FormaFileStato(const std::vector<uint8_t>& b) {
    if (b.size() < 4) return false;
    BinReader r(b.data(), 4);
    const int32_t n = r.I32();
    return n >= 0 && b.size() == static_cast<size_t>(n) + 8;
}

}  // namespace cartella_lavoro

std::string NomeFileTemporaneo(const std::string& destinazione) {
    const size_t barra = destinazione.find_last_of('/');
    const size_t inizio = barra == std::string::npos ? 0 : barra + 1;
    const std::string nome = destinazione.substr(inizio);
    const size_t attorno = std::char_traits<char>::length(INIZIO_TEMPORANEO) +
                           std::char_traits<char>::length(FINE_TEMPORANEO);
    if (nome.size() + attorno <= NOME_FILE_MASSIMO)
        return destinazione.substr(0, inizio) + INIZIO_TEMPORANEO + nome + FINE_TEMPORANEO;
    // A name near the limit loses its last bytes, whole characters; the
    // digest of the whole keeps two long names alike in their first bytes
    // apart.
    const size_t tenuti = LunghezzaTaglioUtf8(nome.data(), nome.size(), NOME_FILE_MASSIMO - attorno - 9);
    return destinazione.substr(0, inizio) + INIZIO_TEMPORANEO + nome.substr(0, tenuti) + "~" + Digest8(nome) +
           FINE_TEMPORANEO;
}

bool NomeTemporaneo(const std::string& nome) {
    return nome.size() > 11 && nome.starts_with(INIZIO_TEMPORANEO) && nome.ends_with(FINE_TEMPORANEO);
}

PresaFile CreaFileTemporaneo(const std::string& destinazione, std::error_code* errore) {
    const fs::path t = Percorso(NomeFileTemporaneo(destinazione));
    std::error_code ec;
    PresaFile presa = CreaFileNuovo(t, ec);
    // One a write cut short left (nobody holds it) goes; anything else at
    // the name stays, and the write is refused, saying what is there.
    for (int prova = 0; !presa.Tenuta() && ec == std::errc::file_exists && prova < 3; ++prova) {
        PresaFile vecchio;
        switch (PrendiFile(t, vecchio, ec)) {
            case EsitoPresa::Presa:
                // Removed while held: no other program takes it meanwhile.
                if (std::remove(t.c_str()) != 0) {
                    ec = std::error_code(errno, std::generic_category());
                    if (SenzaDiritto(ec)) ec = ErroreFile(CausaFile::TemporaneoRimasto);
                    break;
                }
                vecchio.Lascia();
                presa = CreaFileNuovo(t, ec);
                break;
            case EsitoPresa::Assente: presa = CreaFileNuovo(t, ec); break;
            case EsitoPresa::Tenuta: ec = ErroreFile(CausaFile::TemporaneoInUso); break;
            case EsitoPresa::Altra: {
                std::error_code visto;
                const IdentitaVoce li = IdentitaDi(t, visto);
                ec = visto ? visto : ErroreVoceAlPosto(li.tipo, true);
                break;
            }
            case EsitoPresa::Errore:
                // One this user may not lock (another user's, cut short):
                // whose it is and who may remove it are said.
                if (SenzaDiritto(ec)) ec = ErroreFile(CausaFile::TemporaneoRimasto);
                break;
        }
    }
    // Made, and taken meanwhile by another program that holds it on.
    if (!presa.Tenuta() && ec == std::errc::resource_unavailable_try_again) ec = ErroreFile(CausaFile::TemporaneoInUso);
    if (!presa.Tenuta() && errore && !*errore) *errore = ec;
    return presa;
}

std::FILE* ApriFileTemporaneo(const std::string& destinazione, std::error_code* errore) {
    std::error_code ec;
    PresaFile presa = CreaFileTemporaneo(destinazione, &ec);
    if (!presa.Tenuta()) {
        if (errore && !*errore) *errore = ec;
        errno = ec.category() == std::generic_category() ? ec.value() : EEXIST;
        return nullptr;
    }
    return presa.Rilascia();
}

FileTemporaneo::FileTemporaneo(FileTemporaneo&& altro) noexcept : presa_(std::move(altro.presa_)) {
    percorso_.swap(altro.percorso_);
}

FileTemporaneo& FileTemporaneo::operator=(FileTemporaneo&& altro) noexcept {
    if (this != &altro) {
        Rimuovi();
        percorso_.swap(altro.percorso_);
        presa_ = std::move(altro.presa_);
    }
    return *this;
}

bool FileTemporaneo::Posa(const std::string& destinazione, std::error_code* errore) noexcept {
    if (percorso_.empty()) {
        if (errore && !*errore) *errore = std::make_error_code(std::errc::no_such_file_or_directory);
        return false;
    }
    // Renamed while held: the lock goes once it is in place.
    if (std::rename(percorso_.c_str(), destinazione.c_str()) != 0) {
        if (errore && !*errore) *errore = std::error_code(errno, std::generic_category());
        return false;
    }
    percorso_.clear();
    presa_.Lascia();
    return true;
}

void FileTemporaneo::Rimuovi() noexcept {
    if (!percorso_.empty()) std::remove(percorso_.c_str());
    percorso_.clear();
    presa_.Lascia();
}

bool RimuoviTemporaneoAbbandonato(const std::string& destinazione) {
    return RimuoviAbbandonato(Percorso(NomeFileTemporaneo(destinazione)));
}

FileTemporaneo ScriviBlocchi(const std::string& destinazione,
                             const std::function<bool(const void*&, size_t&)>& blocco, std::error_code* errore) {
    // The error of the first call that failed, taken at once.
    auto riuscito = [errore](bool esito) {
        if (!esito && errore && !*errore) *errore = std::error_code(errno, std::generic_category());
        return esito;
    };
    // Removed while held whatever goes wrong, memory that runs short on the
    // way (a path, the share shown) too: nothing is left behind.
    std::string nome = NomeFileTemporaneo(destinazione);
    PresaFile presa = CreaFileTemporaneo(destinazione, errore);
    if (!presa.Tenuta()) return {};
    FileTemporaneo temporaneo(std::move(nome), std::move(presa));
    PresaFile& scritto = temporaneo.Presa();
    std::FILE* f = scritto.File();
    for (;;) {
        const void* dati = nullptr;
        size_t n = 0;
        if (!blocco(dati, n)) return {};
        if (n == 0) break;
        if (!riuscito(std::fwrite(dati, 1, n, f) == n)) return {};
    }
    // Closed once on the disk (the close checked), still held.
    if (!riuscito(SincronizzaFile(f))) return {};
    std::error_code chiuso;
    if (!scritto.ChiudiFile(&chiuso)) {
        if (errore && !*errore) *errore = chiuso;
        return {};
    }
    return temporaneo;
}

FileTemporaneo ScriviFileTemporaneo(const std::string& destinazione, const void* dati, size_t n,
                                 const std::function<bool(double)>& avanti, std::error_code* errore) {
    constexpr size_t BLOCCO = size_t{4} << 20;
    const auto* b = static_cast<const unsigned char*>(dati);
    size_t scritti = 0;
    bool fine = false;
    return ScriviBlocchi(
        destinazione,
        [&](const void*& p, size_t& k) {
            if (scritti > 0 && avanti && !avanti(static_cast<double>(scritti) / static_cast<double>(n))) return false;
            // One block of all the bytes (none for an empty file), or blocks
            // of a few megabytes between which `avanti` is asked.
            k = fine ? 0 : (avanti ? std::min(BLOCCO, n - scritti) : n);
            p = b + scritti;
            scritti += k;
            fine = scritti >= n;
            return true;
        },
        errore);
}

int ScriviFileSicuro(const std::string& percorso, const void* dati, size_t n, std::error_code* errore) {
    FileTemporaneo temporaneo = ScriviFileTemporaneo(percorso, dati, n, {}, errore);
    return temporaneo.Scritto() && temporaneo.Posa(percorso, errore) ? 1 : 0;
}

bool FileDiStato(const std::string& percorso) {
    const fs::path p = Percorso(percorso);
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(p, ec))) return false;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(p.c_str(), "rb"), std::fclose);
    uint8_t b[4] = {};
    if (!f || std::fread(b, 1, sizeof b, f.get()) != sizeof b) return false;
    BinReader r(b, sizeof b);
    const int32_t n = r.I32();
    const uintmax_t dimensione = fs::file_size(p, ec);
    return !ec && n >= 0 && dimensione == static_cast<uintmax_t>(n) + 8;
}
