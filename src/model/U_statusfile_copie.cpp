// The trees of a project folder: their files listed, copied whole or
// linked into a folder being made, and removed.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "Pl_avanzamento.h"
#include "U_statusfile.h"
#include "U_statusfile_interno.h"

namespace cartella_lavoro {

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

bool FileDiCartella(const fs::path& cartella, std::vector<fs::path>& file, CartellaMancata& mancata) {
    std::error_code e;
    std::vector<VoceCartella> voci = ElencaCartella(cartella, e);
    if (e) {
        mancata = {Testo8(cartella), e, true};
        return false;
    }
    for (VoceCartella& v : voci)
        if (!v.cartella) file.push_back(std::move(v.percorso));
    return true;
}

namespace {

// What RimuoviAlberi removes: every entry of the trees, each folder after
// what it holds.
bool ElencaAlbero(const fs::path& p, std::vector<fs::path>& voci, CartellaMancata& mancata) {
    std::error_code e;
    const std::vector<VoceCartella> dentro = ElencaCartella(p, e);
    if (e) {
        mancata = {Testo8(p), e, true};
        return false;
    }
    for (const VoceCartella& v : dentro) {
        if (v.cartella && !ElencaAlbero(v.percorso, voci, mancata)) return false;
        if (!v.cartella) voci.push_back(v.percorso);
    }
    voci.push_back(p);
    return true;
}

}  // namespace

bool RimuoviAlberi(const std::vector<fs::path>& alberi, CartellaMancata* mancata,
                   const std::function<bool()>& ancora) noexcept {
    CartellaMancata m;
    bool ok = true;
    try {
        std::vector<fs::path> voci;
        for (const fs::path& p : alberi) {
            std::error_code ec;
            const IdentitaVoce i = IdentitaDi(p, ec);
            if (ec) {
                m = {Testo8(p.parent_path()), ec, true};
                ok = false;
                break;
            }
            if (!i.Esiste()) continue;
            if (i.tipo != TipoVoce::Cartella) {
                voci.push_back(p);
                continue;
            }
            if (!ElencaAlbero(p, voci, m)) {
                ok = false;
                break;
            }
        }
        if (ok) {
            for (const fs::path& v : voci) {
                if (ancora && !ancora()) return false;
                std::error_code ec;
                fs::remove(v, ec);
                if (ec && ec != std::errc::no_such_file_or_directory && ok) {
                    // A folder is named by what could not go from it.
                    m = {Testo8(v), ec, false};
                    ok = false;
                }
            }
        }
    } catch (...) {
        m = {std::string(), std::make_error_code(std::errc::not_enough_memory), false};
        ok = false;
    }
    if (!ok && mancata) *mancata = std::move(m);
    return ok;
}

bool FileDaCopiare(const fs::path& da, const fs::path& a, Copie& copie, CopiaMancata* mancata) {
    std::vector<fs::path> file;
    CartellaMancata m;
    if (!FileDiCartella(da, file, m)) {
        if (mancata) *mancata = {da, m.errore, true};
        return false;
    }
    for (const fs::path& f : file)
        if (!NomeTemporaneo(Testo8(f.filename()))) copie.emplace_back(f, a / f.filename());
    return true;
}

namespace {

// The error of the call that failed, as it is now.
std::error_code ErroreSistema() { return std::error_code(errno, std::generic_category()); }

// Copies one file in blocks into its temporary beside its target (made
// new: a file of that name is never written into), synchronised and put in
// place whole (overwriting) once written; before each block the task (when
// given) may say to give up, which leaves the target as it was. `fatti`
// counts the bytes copied of `totale`, the task's share. false when not
// copied, with the error of the call that failed in `errore` (clear: given
// up).
bool CopiaFile(const fs::path& da, const fs::path& a, CompitoAccanto* compito, uintmax_t& fatti, uintmax_t totale,
               std::error_code& errore) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(da.c_str(), "rb"), std::fclose);
    if (!in) {
        errore = ErroreSistema();
        return false;
    }
    constexpr size_t BLOCCO = size_t{1} << 20;
    std::vector<unsigned char> b(BLOCCO);
    const auto blocco = [&](const void*& p, size_t& n) {
        if (compito && compito->fermo.load()) return false;
        n = std::fread(b.data(), 1, b.size(), in.get());
        if (n < b.size() && std::ferror(in.get())) {
            if (!errore) errore = ErroreSistema();
            return false;
        }
        p = b.data();
        fatti += n;
        if (compito && totale > 0) compito->parte = static_cast<double>(fatti) / static_cast<double>(totale);
        return true;
    };
    FileTemporaneo temporaneo = ScriviBlocchi(Testo8(a), blocco, &errore);
    return temporaneo.Scritto() && temporaneo.Posa(Testo8(a), &errore);
}

}  // namespace

int Copia(const Copie& copie, CompitoAccanto* compito, CopiaMancata* mancata) {
    uintmax_t totale = 0, fatti = 0;
    for (const auto& c : copie) {
        std::error_code ec;
        const uintmax_t n = fs::file_size(c.first, ec);
        if (!ec) totale += n;
    }
    for (const auto& c : copie) {
        if (compito && compito->fermo.load()) return 0;
        std::error_code errore;
        if (!CopiaFile(c.first, c.second, compito, fatti, totale, errore)) {
            if (mancata) *mancata = {c.first, errore};
            return 0;
        }
    }
    return 1;
}

int CopieSottocartelle(const StatusFile& sf, const std::string& sorgente, const std::string& destinazione,
                       Copie& copie, bool tutte, CopiaMancata* mancata) {
    int ok = 1;
    for (int i = 0; i < sf.NumeroSottocartelle; ++i) {
        std::string nome = sf.NomeSottocartella(i);
        if (nome.empty()) continue;
        fs::path a = Percorso(destinazione) / Percorso(nome);
        std::error_code ec;
        CreaCartella(a, ec);
        if (!EsisteCartella(a)) {
            if (ok && mancata) *mancata = {a, ec ? ec : std::make_error_code(std::errc::io_error)};
            ok = 0;
        }
        fs::path da = Percorso(sorgente) / Percorso(nome);
        if (!EsisteCartella(da) || (!tutte && !StatusFile::CartellaConservata(nome))) continue;
        // A folder onto itself: nothing to copy.
        if (StatusFile::StessaCartella(Testo8(da), Testo8(a))) continue;
        CopiaMancata m;
        if (!FileDaCopiare(da, a, copie, &m)) {
            if (ok && mancata) *mancata = m;
            ok = 0;
        }
    }
    return ok;
}

bool Rispecchia(const fs::path& da, const fs::path& a, const std::vector<std::string>& saltate, bool soloCartelle,
                CompitoAccanto& compito, CopiaMancata& mancata) {
    std::error_code letta;
    const std::vector<VoceCartella> voci = ElencaCartella(da, letta);
    if (letta) {
        mancata = {da, letta, true};
        return false;
    }
    for (const VoceCartella& v : voci) {
        if (compito.fermo.load()) return false;
        const fs::path verso = a / v.percorso.filename();
        const std::string nome = Testo8(v.percorso.filename());
        std::error_code ec;
        if (v.cartella) {
            if (!CreaCartella(verso, ec) && !EsisteCartella(verso)) {
                mancata = {verso, ec ? ec : std::make_error_code(std::errc::io_error)};
                return false;
            }
            const bool saltata = !soloCartelle && std::find(saltate.begin(), saltate.end(), nome) != saltate.end();
            // Below a sub-folder the names mean nothing to the program.
            if (!Rispecchia(v.percorso, verso, {}, saltata, compito, mancata)) return false;
            continue;
        }
        // A temporary of the program's is no file of the project.
        if (soloCartelle || NomeTemporaneo(nome)) continue;
        if (v.collegamento) {
            const fs::path bersaglio = fs::read_symlink(v.percorso, ec);
            if (!ec) fs::create_symlink(bersaglio, verso, ec);
        } else {
            // The same file under two names: nothing is written, and a
            // save never writes into a file, it replaces it. Where the file
            // system cannot, a copy.
            fs::create_hard_link(v.percorso, verso, ec);
            if (!ec) continue;
            ec.clear();
            uintmax_t fatti = 0;
            if (!CopiaFile(v.percorso, verso, &compito, fatti, 0, ec) && !ec) return false;
        }
        if (ec) {
            mancata = {v.percorso, ec};
            return false;
        }
    }
    return true;
}

}  // namespace cartella_lavoro
