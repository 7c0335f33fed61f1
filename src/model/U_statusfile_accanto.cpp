// What a save makes beside its destination, and its mark.
//
// A save of a project folder (a "Salva con nome" that makes the new folder
// beside its destination, or a save into the folder itself) first writes
// its mark beside the destination: a small file that names, for that
// destination alone, the folder the save is about to make, the place where
// the folder it replaces steps aside and the status file it writes beside
// its own, with what tells each folder from any other of its name later
// (its device and its file number). The save holds the mark's file (its
// lock) while it lives: a mark held is a save under way, in this program or
// in another running one, and nothing it names is ever touched. A mark
// nobody holds is a save cut short (the program killed): the next open of
// the destination, a save onto it, or the open that finds the save noted
// among those under way, put back or remove what it names that is what the
// save made (known by its identity), and only that; whatever else of its
// names is left beside the destination (a copy of its folders restored
// from a backup, a folder made since) keeps the mark, and the status file
// it names, with it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "Pl_messaggi.h"
#include "U_statusfile.h"
#include "U_statusfile_interno.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"

namespace cartella_lavoro {

fs::path NomeAccanto(const fs::path& cartella, Accanto tipo, int k) {
    const std::string nome = Testo8(cartella.filename());
    const char* parte = tipo == Accanto::Nuova ? "~nuova" : tipo == Accanto::Vecchia ? "~vecchia" : "~salvataggio";
    const std::string finale = parte + (k > 1 ? "-" + std::to_string(k) : std::string()) + ".tmp";
    if (nome.size() + finale.size() <= NOME_FILE_MASSIMO) return cartella.parent_path() / Percorso(nome + finale);
    const size_t tenuti = LunghezzaTaglioUtf8(nome.data(), nome.size(), NOME_FILE_MASSIMO - finale.size() - 9);
    return cartella.parent_path() / Percorso(nome.substr(0, tenuti) + "~" + Digest8(nome) + finale);
}

bool Posto(const fs::path& cartella, fs::path& posto, std::error_code& errore) {
    posto = cartella;
    for (int i = 0; i < 40; ++i) {
        const IdentitaVoce li = IdentitaDi(posto, errore);
        if (errore) return false;
        if (li.tipo != TipoVoce::Collegamento) return true;
        const fs::path bersaglio = fs::read_symlink(posto, errore);
        if (errore) return false;
        posto = (bersaglio.is_absolute() ? bersaglio : posto.parent_path() / bersaglio).lexically_normal();
    }
    errore = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return false;
}

namespace {

// The identity of a folder as a mark keeps it; none (0): not a folder, or
// one about to be made.
struct IdentitaMarca {
    uint64_t dispositivo = 0, nodo = 0;
    bool Nota() const { return nodo != 0; }
};

// The entry is the folder the mark knows.
bool Corrisponde(const IdentitaVoce& v, const IdentitaMarca& m) {
    return m.Nota() && v.tipo == TipoVoce::Cartella && v.dispositivo == m.dispositivo && v.nodo == m.nodo;
}

IdentitaMarca DiVoce(const IdentitaVoce& v) {
    if (v.tipo != TipoVoce::Cartella) return {};
    return {v.dispositivo, v.nodo};
}

// The mark (little-endian): the text "VRNSALVA", int32 2, the names (last
// parts, each int32 n and its n bytes) of the destination, of the folder
// being made and of the place aside (none, both empty, for a save into the
// folder itself) and of the status file saved with them (none: empty), then
// the identity of the folder being made and of the
// destination as it was (each two uint64 as four uint32, low half first;
// 0 0: none). The first release wrote 1 and the status file's whole path.
constexpr char FIRMA_MARCA[8] = {'V', 'R', 'N', 'S', 'A', 'L', 'V', 'A'};
constexpr int32_t VERSIONE_MARCA = 2;
constexpr size_t PERCORSO_MASSIMO = 4096;
constexpr size_t MARCA_MASSIMA = 3 * (NOME_FILE_MASSIMO + 4) + PERCORSO_MASSIMO + 4 + 64;
// The bytes of the identities, at the mark's end.
constexpr long BYTE_IDENTITA = 32;
struct Marca {
    int32_t versione = VERSIONE_MARCA;
    std::string destinazione, nuova, aParte, stato;
    IdentitaMarca cartellaNuova, cartellaVecchia;
};

void ScriviIdentita(BinWriter& w, const IdentitaMarca& i) {
    for (uint64_t v : {i.dispositivo, i.nodo}) {
        w.U32(static_cast<uint32_t>(v));
        w.U32(static_cast<uint32_t>(v >> 32));
    }
}

IdentitaMarca LeggiIdentita(BinReader& r) {
    uint32_t v[4] = {};
    for (uint32_t& x : v) r.U32(x);
    return {(static_cast<uint64_t>(v[1]) << 32) | v[0], (static_cast<uint64_t>(v[3]) << 32) | v[2]};
}

std::vector<uint8_t> ByteMarca(const Marca& m) {
    BinWriter w;
    w.Bytes(FIRMA_MARCA, sizeof FIRMA_MARCA);
    w.I32(VERSIONE_MARCA);
    for (const std::string* t : {&m.destinazione, &m.nuova, &m.aParte, &m.stato}) {
        w.I32(static_cast<int32_t>(t->size()));
        w.Bytes(t->data(), t->size());
    }
    ScriviIdentita(w, m.cartellaNuova);
    ScriviIdentita(w, m.cartellaVecchia);
    return w.Buffer();
}

// The mark at the path: false when what is there is no mark of this
// program (a file of the user, anything else).
bool LeggiMarca(const fs::path& p, Marca& m) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(p.c_str(), "rb"), std::fclose);
    if (!f) return false;
    std::vector<uint8_t> b(MARCA_MASSIMA + 1);
    b.resize(std::fread(b.data(), 1, b.size(), f.get()));
    if (b.size() > MARCA_MASSIMA) return false;
    BinReader r(b.data(), b.size());
    char firma[sizeof FIRMA_MARCA] = {};
    r.Bytes(firma, sizeof firma);
    r.I32(m.versione);
    if (!r.Ok() || std::memcmp(firma, FIRMA_MARCA, sizeof firma) != 0 || m.versione < 1 || m.versione > 2)
        return false;
    for (std::string* t : {&m.destinazione, &m.nuova, &m.aParte, &m.stato}) {
        const size_t massimo = t == &m.stato && m.versione == 1 ? PERCORSO_MASSIMO : NOME_FILE_MASSIMO;
        int32_t n = 0;
        if (!r.I32(n) || n < 0 || static_cast<size_t>(n) > massimo || !r.Contiene(n, 1)) return false;
        t->assign(reinterpret_cast<const char*>(b.data() + r.Letti()), static_cast<size_t>(n));
        r.Salta(static_cast<size_t>(n));
    }
    m.cartellaNuova = LeggiIdentita(r);
    m.cartellaVecchia = LeggiIdentita(r);
    return r.Ok() && r.Rimasti() == 0;
}

// The name is that of a status file of the destination: beside it, with
// its name and an extension.
bool StatoProprio(const std::string& nome, const std::string& destinazione) {
    if (nome.empty() || nome.find('/') != std::string::npos || nome == "." || nome == "..") return false;
    const fs::path p = Percorso(nome);
    return Testo8(p.stem()) == destinazione && !p.extension().empty();
}

// The mark of set k for the destination `d` (its place), naming the
// folders of the same set and no status file but d's own: false when
// there is none, or it names anything else (then it is left as it is).
bool MarcaDi(const fs::path& d, int k, Marca& m) {
    if (!LeggiMarca(NomeAccanto(d, Accanto::Marca, k), m) || m.destinazione != Testo8(d.filename())) return false;
    // A save into the folder itself names no folder beside it.
    const bool accanto = !m.nuova.empty() || !m.aParte.empty();
    if (accanto && (m.nuova != Testo8(NomeAccanto(d, Accanto::Nuova, k).filename()) ||
                    m.aParte != Testo8(NomeAccanto(d, Accanto::Vecchia, k).filename())))
        return false;
    if (m.stato.empty()) return true;
    if (m.versione == 1) {
        // The whole path: d's own only beside d.
        std::error_code ec;
        const fs::path stato = Percorso(m.stato), cartella = fs::absolute(d, ec).parent_path();
        if (ec || !stato.is_absolute() || stato.parent_path().lexically_normal() != cartella.lexically_normal())
            return false;
        m.stato = Testo8(stato.filename());
    }
    return StatoProprio(m.stato, m.destinazione);
}

// The status file written beside its own: in its place when the new folder
// is in its own (the save had only that left to do), else it goes.
bool SistemaStato(const fs::path& d, const Marca& m, bool posta, CartellaMancata& mancata) {
    if (m.stato.empty()) return true;
    const fs::path stato = d.parent_path() / Percorso(m.stato);
    const fs::path nuovo = Percorso(NomeFileTemporaneo(Testo8(stato)));
    PresaFile presa;
    std::error_code ec;
    const EsitoPresa esito = PrendiFile(nuovo, presa, ec);
    if (esito == EsitoPresa::Errore) {
        mancata = {Testo8(nuovo), ec, true, true};
        return false;
    }
    if (esito != EsitoPresa::Presa) return true;
    if (posta && FileDiStato(Testo8(nuovo)))
        fs::rename(nuovo, stato, ec);
    else
        fs::remove(nuovo, ec);
    if (ec) mancata = {Testo8(nuovo), ec, false, true};
    return !ec;
}

// Acts on the mark of set k of `d`, held: on what it names that is what the
// save made, and nothing else (a copy of its folders, a folder made since
// of such a name). The mark goes once nothing it names is left beside d;
// else it stays with all that is. false after a failure said in `mancata`
// (the mark then stays too).
bool SistemaMarca(const fs::path& d, int k, const Marca& m, bool rimuovi, CartellaMancata& mancata) {
    const fs::path n = NomeAccanto(d, Accanto::Nuova, k), v = NomeAccanto(d, Accanto::Vecchia, k);
    const fs::path marca = NomeAccanto(d, Accanto::Marca, k);
    const bool accanto = !m.nuova.empty();
    IdentitaVoce inD, inN, inV;
    const auto guarda = [&](const fs::path& p, IdentitaVoce& i) {
        std::error_code ec;
        i = IdentitaDi(p, ec);
        // What cannot be looked at cannot be told for the save's.
        if (ec) mancata = {Testo8(p), ec, true};
        return !ec;
    };
    if (!guarda(d, inD) || (accanto && (!guarda(n, inN) || !guarda(v, inV)))) return false;
    std::error_code ec;
    // The folder set aside, back in its empty place.
    if (!inD.Esiste() && Corrisponde(inV, m.cartellaVecchia)) {
        if (!RinominaSenzaSostituire(v, d, ec)) {
            mancata = {Testo8(v), ec, false};
            return false;
        }
        std::swap(inD, inV);
    }
    if (!rimuovi) return true;
    // The folder being made that never took its place; the folder replaced
    // only once the new one stands in its place.
    const bool posta = Corrisponde(inD, m.cartellaNuova);
    std::vector<fs::path> via;
    if (Corrisponde(inN, m.cartellaNuova) || (posta && Corrisponde(inN, m.cartellaVecchia))) via.push_back(n);
    if (posta && Corrisponde(inV, m.cartellaVecchia)) via.push_back(v);
    if (!RimuoviAlberi(via, &mancata)) return false;
    // A folder made before the mark could say which: the save's only while
    // it is empty.
    if (!m.cartellaNuova.Nota() && inN.tipo == TipoVoce::Cartella && !fs::remove(n, ec) && ec &&
        ec != std::errc::directory_not_empty && ec != std::errc::file_exists) {
        mancata = {Testo8(n), ec, false};
        return false;
    }
    // What is left beside d is not the save's to touch: the mark stays with
    // it, and so does the status file it names.
    if (accanto && (!guarda(n, inN) || !guarda(v, inV))) return false;
    if (inN.Esiste() || inV.Esiste()) return true;
    if (!SistemaStato(d, m, posta, mancata)) return false;
    if (!fs::remove(marca, ec) && ec) {
        mancata = {Testo8(marca), ec, false, true};
        return false;
    }
    return true;
}

}  // namespace

Avanzi SistemaAvanzi(const fs::path& d, bool rimuovi, CartellaMancata& mancata) {
    // Every mark of d taken first: one held tells a save under way, and
    // nothing is touched. The others stay held while they are acted on, so
    // that a save that starts meanwhile finds them held and gives way.
    PresaFile prese[SERIE_ACCANTO];
    for (int k = 1; k <= SERIE_ACCANTO; ++k) {
        const fs::path marca = NomeAccanto(d, Accanto::Marca, k);
        std::error_code ec;
        const EsitoPresa esito = PrendiFile(marca, prese[k - 1], ec);
        if (esito == EsitoPresa::Tenuta) return Avanzi::InCorso;
        if (esito == EsitoPresa::Errore) {
            mancata = {Testo8(marca), ec, true, true};
            return Avanzi::Mancati;
        }
    }
    for (int k = 1; k <= SERIE_ACCANTO; ++k) {
        // A mark whose save was cut short before it had its name.
        if (rimuovi) RimuoviAbbandonato(Percorso(NomeFileTemporaneo(Testo8(NomeAccanto(d, Accanto::Marca, k)))));
        Marca m;
        if (!prese[k - 1].Tenuta() || !MarcaDi(d, k, m)) continue;
        if (!SistemaMarca(d, k, m, rimuovi, mancata)) return Avanzi::Mancati;
    }
    return Avanzi::Sistemati;
}

bool SalvataggioAltrui(const fs::path& d, std::error_code& errore, const fs::path& tranne) {
    errore.clear();
    for (int k = 1; k <= SERIE_ACCANTO; ++k) {
        const fs::path marca = NomeAccanto(d, Accanto::Marca, k);
        if (marca == tranne) continue;
        PresaFile presa;
        const EsitoPresa esito = PrendiFile(marca, presa, errore);
        if (esito == EsitoPresa::Tenuta || esito == EsitoPresa::Errore) return true;
    }
    return false;
}

namespace {

// Writes the mark whole to its temporary, then gives it its name, which
// must be free: the mark appears whole, its lock held (in `presa`). false
// with the error (std::errc::file_exists: the name was taken meanwhile).
bool ScriviMarca(const fs::path& marca, const std::vector<uint8_t>& b, PresaFile& presa, std::error_code& errore) {
    // Everything that may need memory made first: nothing thrown leaves the
    // temporary behind.
    const std::string nome = Testo8(marca);
    const fs::path temporaneo = Percorso(NomeFileTemporaneo(nome));
    PresaFile scritta(ApriFileTemporaneo(nome, &errore));
    if (!scritta.Tenuta()) return false;
    std::FILE* f = scritta.File();
    const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size() && SincronizzaFile(f);
    if (!ok) errore = std::error_code(errno, std::generic_category());
    if (ok && RinominaSenzaSostituire(temporaneo, marca, errore)) {
        presa = std::move(scritta);
        return true;
    }
    std::remove(temporaneo.c_str());
    return false;
}

}  // namespace

bool TieniMarca(const fs::path& d, const std::string& fileStato, bool accanto, const IdentitaVoce& vecchia,
                CartellaNuova& nuova, fs::path& daFare) {
    Marca m;
    m.destinazione = Testo8(d.filename());
    // The status file is named only when it is d's own (beside it, of its
    // name): where d is reached through a link it is elsewhere.
    if (!fileStato.empty()) {
        std::error_code ec;
        const fs::path stato = fs::absolute(Percorso(fileStato), ec), cartella = fs::absolute(d, ec).parent_path();
        if (!ec && stato.parent_path().lexically_normal() == cartella.lexically_normal() &&
            StatoProprio(Testo8(stato.filename()), m.destinazione))
            m.stato = Testo8(stato.filename());
    }
    m.cartellaVecchia = DiVoce(vecchia);
    // The first set none of whose names is in use (a folder or file of the
    // user's of such a name stays as it is).
    for (int k = 1; k <= SERIE_ACCANTO; ++k) {
        const fs::path n = NomeAccanto(d, Accanto::Nuova, k), v = NomeAccanto(d, Accanto::Vecchia, k);
        const fs::path marca = NomeAccanto(d, Accanto::Marca, k);
        bool libera = true;
        for (const fs::path& p : {marca, n, v}) {
            std::error_code ec;
            const IdentitaVoce i = IdentitaDi(p, ec);
            if (ec) {
                if (!accanto) return true;
                MessaggioCartellaNonSalvato({Testo8(d.parent_path()), ec, true});
                return false;
            }
            libera = libera && !i.Esiste();
            if (!accanto) break;
        }
        if (!libera) continue;
        if (accanto) {
            m.nuova = Testo8(n.filename());
            m.aParte = Testo8(v.filename());
        }
        // What the save keeps of it, made before it is written (memory that
        // runs short leaves nothing behind).
        std::string percorsoMarca = Testo8(marca), percorsoAParte = accanto ? Testo8(v) : std::string();
        fs::path cartellaNuova = n;
        PresaFile presa;
        std::error_code ec;
        if (!ScriviMarca(marca, ByteMarca(m), presa, ec)) {
            if (ec == std::errc::file_exists) continue;
            // Into its own folder a save goes on without one.
            if (!accanto) return true;
            MessaggioCartellaNonCreata(ec ? ec : std::make_error_code(std::errc::io_error), nuova.destinazione);
            return false;
        }
        nuova.marca.swap(percorsoMarca);
        nuova.tenuta = std::move(presa);
        nuova.aParte.swap(percorsoAParte);
        daFare.swap(cartellaNuova);
        // Another save of d that took its mark meanwhile: this one gives way.
        std::error_code altro;
        if (SalvataggioAltrui(d, altro, marca)) {
            CartellaMancata mancata;
            StatusFile::RimuoviCartellaAccanto(nuova, &mancata);
            if (altro)
                MessaggioCartellaNonSalvato({Testo8(d.parent_path()), altro, true});
            else
                MessaggioSalvataggioInCorso(nuova.destinazione, false);
            return false;
        }
        return true;
    }
    if (!accanto) return true;
    MessaggioCartellaNonCreata({}, Testo8(NomeAccanto(d, Accanto::Nuova, 1)),
                               Testo(": il nome è in uso, come gli altri che il programma prova; il lavoro non è "
                                     "stato salvato.",
                                     ": the name is taken, as are the others the program tries; the project has "
                                     "not been saved."));
    return false;
}

bool SegnaCartellaNuova(CartellaNuova& nuova, std::error_code& errore) {
    const IdentitaVoce i = IdentitaDi(Percorso(nuova.temporanea), errore);
    if (errore) return false;
    if (i.tipo != TipoVoce::Cartella || !nuova.tenuta.File()) {
        errore = std::make_error_code(std::errc::io_error);
        return false;
    }
    BinWriter w;
    ScriviIdentita(w, DiVoce(i));
    std::FILE* f = nuova.tenuta.File();
    const std::vector<uint8_t>& b = w.Buffer();
    const bool ok = std::fseek(f, -BYTE_IDENTITA, SEEK_END) == 0 &&
                    std::fwrite(b.data(), 1, b.size(), f) == b.size() && SincronizzaFile(f);
    if (!ok) errore = std::error_code(errno ? errno : EIO, std::generic_category());
    return ok;
}

}  // namespace cartella_lavoro
