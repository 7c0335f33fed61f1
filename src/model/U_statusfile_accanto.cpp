// What a save makes beside its destination, and its mark.
//
// A save of a project folder (a "Salva con nome" that makes the new folder
// beside its destination, or a save into the folder itself) first writes
// its mark beside the destination: a small file that names, for that
// destination alone, the folder the save is about to make, the place where
// the folder it replaces steps aside and the status file it writes beside
// its own, with what tells each folder from any other of its name later
// (its file number: beside one another in one folder, entries are told by
// it alone, as the device number a network share gets differs from machine
// to machine and from one mount to the next), and the mark's own file
// number. The save holds the mark's file (its lock) while it lives: a mark
// held is a save under way, in this program or in another running one, and
// nothing it names is ever touched. A mark nobody holds is a save cut short
// (the program killed): the next open of the destination, a save onto it,
// or the open that finds the save noted among those under way, put back or
// remove what it names that is what the save made (known by its identity),
// and only that; whatever else of its names is left beside the destination
// (a copy of its folders restored from a backup, a folder made since)
// keeps the mark, and the status file it names, with it. A mark whose file
// is not the one its save wrote (a copy put under its name, by a backup
// restored or by a program that renamed a file of its own over it while
// the save went on) is left with all it names: its save may be under way,
// holding the file the copy took the name of.
//
// Whoever acts on what the marks name holds the file of the destination's
// cleanup ("~pulizia") first, then every mark: a save that starts meanwhile
// finds it held once its own mark is written, and gives way.
//
// The whole protocol (the steps of a save, the files beside a project, what
// each failure leaves and who removes it, the mounts it needs) is told in
// docs/salvataggio.md.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>

#include "Pl_messaggi.h"
#include "U_statusfile.h"
#include "U_statusfile_interno.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"

namespace cartella_lavoro {

fs::path NomeAccanto(const fs::path& cartella, Accanto tipo, int k) {
    const std::string nome = Testo8(cartella.filename());
    const char* parte = tipo == Accanto::Nuova     ? "~nuova"
                        : tipo == Accanto::Vecchia ? "~vecchia"
                        : tipo == Accanto::Pulizia ? "~pulizia"
                                                   : "~salvataggio";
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

// The entry is the folder the mark knows (beside the destination, as the
// mark names it: its file number tells it).
bool Corrisponde(const IdentitaVoce& v, const IdentitaMarca& m) {
    return m.Nota() && v.tipo == TipoVoce::Cartella && v.nodo == m.nodo;
}

IdentitaMarca DiVoce(const IdentitaVoce& v) {
    if (v.tipo != TipoVoce::Cartella) return {};
    return {v.dispositivo, v.nodo};
}

// The mark (little-endian): the text "VRNSALVA", int32 3, the names (last
// parts, each int32 n and its n bytes) of the destination, of the folder
// being made and of the place aside (none, both empty, for a save into the
// folder itself) and of the status file saved with them (none: empty), then
// the identity of the mark's own file, of the folder being made and of the
// destination as it was (each two uint64 as four uint32, low half first;
// 0 0: none). The first release wrote 1 and the status file's whole path,
// the second 2 and no identity of its own.
constexpr char FIRMA_MARCA[8] = {'V', 'R', 'N', 'S', 'A', 'L', 'V', 'A'};
constexpr int32_t VERSIONE_MARCA = 3;
constexpr size_t PERCORSO_MASSIMO = 4096;
constexpr size_t MARCA_MASSIMA = 3 * (NOME_FILE_MASSIMO + 4) + PERCORSO_MASSIMO + 4 + 80;
// The bytes of the folders' identities, at the mark's end.
constexpr long BYTE_IDENTITA = 32;
struct Marca {
    int32_t versione = VERSIONE_MARCA;
    std::string destinazione, nuova, aParte, stato;
    IdentitaMarca propria, cartellaNuova, cartellaVecchia;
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
    ScriviIdentita(w, m.propria);
    ScriviIdentita(w, m.cartellaNuova);
    ScriviIdentita(w, m.cartellaVecchia);
    return w.Buffer();
}

// The mark held in `presa` (read through it: a share whose locks bind
// reads lets no other descriptor read it): false when what is there is no
// mark of this program (a file of the user, anything else), or it cannot
// be read (the error in `errore`).
bool LeggiMarca(const PresaFile& presa, Marca& m, std::error_code& errore) {
    std::vector<uint8_t> b;
    if (!presa.Leggi(b, MARCA_MASSIMA + 1, errore) || b.size() > MARCA_MASSIMA) return false;
    BinReader r(b.data(), b.size());
    char firma[sizeof FIRMA_MARCA] = {};
    r.Bytes(firma, sizeof firma);
    r.I32(m.versione);
    if (!r.Ok() || std::memcmp(firma, FIRMA_MARCA, sizeof firma) != 0 || m.versione < 1 ||
        m.versione > VERSIONE_MARCA)
        return false;
    for (std::string* t : {&m.destinazione, &m.nuova, &m.aParte, &m.stato}) {
        const size_t massimo = t == &m.stato && m.versione == 1 ? PERCORSO_MASSIMO : NOME_FILE_MASSIMO;
        int32_t n = 0;
        if (!r.I32(n) || n < 0 || static_cast<size_t>(n) > massimo || !r.Contiene(n, 1)) return false;
        t->assign(reinterpret_cast<const char*>(b.data() + r.Letti()), static_cast<size_t>(n));
        r.Salta(static_cast<size_t>(n));
    }
    if (m.versione >= 3) m.propria = LeggiIdentita(r);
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

// The mark's names are those of set k for d, and no status file but d's
// own: false when it names anything else (then it is left as it is).
bool MarcaValida(const fs::path& d, int k, Marca& m) {
    if (m.destinazione != Testo8(d.filename())) return false;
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

// What the file of a mark's name holds.
enum class StatoMarca {
    Nessuna,     // no mark of d's: left as it is
    Propria,     // the mark its save wrote
    Copia,       // a copy of one: its save may hold the file it copies
    Illeggibile  // it cannot be read (the error given)
};

// The mark of set k for the destination `d` (its place), held in `presa`.
StatoMarca MarcaDi(const fs::path& d, int k, const PresaFile& presa, Marca& m, std::error_code& errore) {
    if (!LeggiMarca(presa, m, errore)) return errore ? StatoMarca::Illeggibile : StatoMarca::Nessuna;
    if (!MarcaValida(d, k, m)) return StatoMarca::Nessuna;
    // Written by this release: its own file, or a copy under its name.
    if (m.versione >= 3 && (!m.propria.Nota() || presa.Identita().nodo != m.propria.nodo)) return StatoMarca::Copia;
    return StatoMarca::Propria;
}

// Whether what the marks name may be acted on here: null when this program
// holds the file of the cleanup; else why it could not take it.
using SenzaPulizia = const CartellaMancata*;

// The status file written beside its own: in its place when the new folder
// is in its own (the save had only that left to do), else it goes.
bool SistemaStato(const fs::path& d, const Marca& m, bool posta, SenzaPulizia senza, CartellaMancata& mancata) {
    if (m.stato.empty()) return true;
    const fs::path stato = d.parent_path() / Percorso(m.stato);
    const fs::path nuovo = Percorso(NomeFileTemporaneo(Testo8(stato)));
    PresaFile presa;
    std::error_code ec;
    const EsitoPresa esito = PrendiFile(nuovo, presa, ec);
    if (esito == EsitoPresa::Errore) {
        mancata = {Testo8(nuovo), ec, true, true, true};
        return false;
    }
    if (esito != EsitoPresa::Presa) return true;
    if (senza) {
        mancata = *senza;
        return false;
    }
    // Read through the descriptor that holds it.
    std::vector<uint8_t> b;
    const bool letto = presa.Leggi(b, NOME_FILE_MASSIMO + PERCORSO_MASSIMO + 8, ec);
    if (!letto) {
        mancata = {Testo8(nuovo), ec, true, true};
        return false;
    }
    if (posta && FormaFileStato(b))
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
// (the mark then stays too), or where there was something to do and this
// program may not act (`senza`: why, which `mancata` takes).
bool SistemaMarca(const fs::path& d, int k, const Marca& m, bool rimuovi, SenzaPulizia senza,
                  CartellaMancata& mancata) {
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
    const auto agisci = [&] {
        if (senza) mancata = *senza;
        return !senza;
    };
    if (!guarda(d, inD) || (accanto && (!guarda(n, inN) || !guarda(v, inV)))) return false;
    std::error_code ec;
    // The folder set aside, back in its empty place.
    if (!inD.Esiste() && Corrisponde(inV, m.cartellaVecchia)) {
        if (!agisci()) return false;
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
    // A folder made before the mark could say which: the save's only while
    // it is empty.
    const bool vuota = !m.cartellaNuova.Nota() && inN.tipo == TipoVoce::Cartella;
    if ((!via.empty() || vuota) && !agisci()) return false;
    if (!RimuoviAlberi(via, &mancata)) return false;
    if (vuota && !fs::remove(n, ec) && ec && ec != std::errc::directory_not_empty && ec != std::errc::file_exists) {
        mancata = {Testo8(n), ec, false};
        return false;
    }
    // What is left beside d is not the save's to touch: the mark stays with
    // it, and so does the status file it names.
    if (accanto && (!guarda(n, inN) || !guarda(v, inV))) return false;
    if (inN.Esiste() || inV.Esiste()) return true;
    if (!SistemaStato(d, m, posta, senza, mancata) || !agisci()) return false;
    if (!fs::remove(marca, ec) && ec) {
        mancata = {Testo8(marca), ec, false, true};
        return false;
    }
    return true;
}

// The file held while what saves cut short left beside a destination is
// seen to: made new, or taken where a program cut short left it. Removed
// when it goes, while held, when it is the program's (one of the user's
// of that name is only held).
constexpr char FIRMA_PULIZIA[] = "VRNPULIZIA";
struct Pulizia {
    fs::path percorso;
    PresaFile presa;
    bool propria = false;
    Pulizia() = default;
    Pulizia(const Pulizia&) = delete;
    Pulizia& operator=(const Pulizia&) = delete;
    ~Pulizia() {
        if (propria && presa.Tenuta()) std::remove(percorso.c_str());
    }
};

// Takes the file of d's cleanup into `p`: Presa, Tenuta (another program
// holds it), or Errore with the cause in `errore` (something that is no
// regular file at its name among them).
EsitoPresa PrendiPulizia(const fs::path& d, Pulizia& p, std::error_code& errore) {
    p.percorso = NomeAccanto(d, Accanto::Pulizia, 1);
    for (int prova = 0; prova < 3; ++prova) {
        p.presa = CreaFileNuovo(p.percorso, errore);
        if (p.presa.Tenuta()) {
            p.propria = true;
            // Said whose it is, should this program be cut short.
            std::fwrite(FIRMA_PULIZIA, 1, sizeof FIRMA_PULIZIA - 1, p.presa.File());
            std::fflush(p.presa.File());
            return EsitoPresa::Presa;
        }
        // Made, and taken meanwhile by another program, which holds it on.
        if (errore == std::errc::resource_unavailable_try_again) return EsitoPresa::Tenuta;
        if (errore != std::errc::file_exists) return EsitoPresa::Errore;
        switch (PrendiFile(p.percorso, p.presa, errore)) {
            case EsitoPresa::Presa: {
                std::vector<uint8_t> b;
                if (!p.presa.Leggi(b, sizeof FIRMA_PULIZIA, errore)) return EsitoPresa::Errore;
                // Empty: made by a program cut short before it said whose.
                p.propria = b.empty() || (b.size() == sizeof FIRMA_PULIZIA - 1 &&
                                          std::memcmp(b.data(), FIRMA_PULIZIA, b.size()) == 0);
                return EsitoPresa::Presa;
            }
            case EsitoPresa::Tenuta: return EsitoPresa::Tenuta;
            case EsitoPresa::Assente: continue;
            case EsitoPresa::Altra: {
                const IdentitaVoce li = IdentitaDi(p.percorso, errore);
                if (!errore) errore = ErroreVoceAlPosto(li.tipo, false);
                return EsitoPresa::Errore;
            }
            case EsitoPresa::Errore: return EsitoPresa::Errore;
        }
    }
    errore = std::make_error_code(std::errc::device_or_resource_busy);
    return EsitoPresa::Errore;
}

}  // namespace

Avanzi SistemaAvanzi(const fs::path& d, bool rimuovi, CartellaMancata& mancata, const std::function<void()>& poi) {
    // The cleanup's file first: held by another program, that program sees
    // to d now. Not to be had here (no right to write beside d, no locks on
    // its disk ...), nothing is acted on: said only where something would
    // have been.
    Pulizia pulizia;
    std::error_code ec;
    const EsitoPresa presa = PrendiPulizia(d, pulizia, ec);
    if (presa == EsitoPresa::Tenuta) return Avanzi::InPulizia;
    std::optional<CartellaMancata> senza;
    if (presa != EsitoPresa::Presa) {
        MemoriaSeManca(ec);
        senza = CartellaMancata{Testo8(pulizia.percorso), ec, true, true, true};
    }
    // Then every mark of d: one held tells a save under way, and nothing is
    // touched. The others stay held while they are acted on, so that a save
    // that starts meanwhile finds them held and gives way.
    PresaFile prese[SERIE_ACCANTO];
    for (int k = 1; k <= SERIE_ACCANTO; ++k) {
        const fs::path marca = NomeAccanto(d, Accanto::Marca, k);
        const EsitoPresa esito = PrendiFile(marca, prese[k - 1], ec);
        if (esito == EsitoPresa::Tenuta) return Avanzi::InCorso;
        if (esito == EsitoPresa::Errore) {
            mancata = {Testo8(marca), ec, true, true, true};
            return Avanzi::Ignoti;
        }
    }
    bool incerti = senza.has_value();
    for (int k = 1; k <= SERIE_ACCANTO; ++k) {
        // A mark whose save was cut short before it had its name.
        if (rimuovi && !senza)
            RimuoviAbbandonato(Percorso(NomeFileTemporaneo(Testo8(NomeAccanto(d, Accanto::Marca, k)))));
        if (!prese[k - 1].Tenuta()) continue;
        Marca m;
        switch (MarcaDi(d, k, prese[k - 1], m, ec)) {
            case StatoMarca::Nessuna: continue;
            case StatoMarca::Copia: incerti = true; continue;
            case StatoMarca::Illeggibile:
                mancata = {Testo8(NomeAccanto(d, Accanto::Marca, k)), ec, true, true};
                return Avanzi::Mancati;
            case StatoMarca::Propria: break;
        }
        if (!SistemaMarca(d, k, m, rimuovi, senza ? &*senza : nullptr, mancata)) return Avanzi::Mancati;
    }
    if (incerti) return Avanzi::Incerti;
    if (poi) poi();
    return Avanzi::Sistemati;
}

Altrui SalvataggioAltrui(const fs::path& d, CartellaMancata& mancata, const fs::path& tranne) {
    PresaFile presa;
    std::error_code ec;
    // Another program that sees to d holds the cleanup's file.
    const fs::path pulizia = NomeAccanto(d, Accanto::Pulizia, 1);
    const EsitoPresa esito = PrendiFile(pulizia, presa, ec);
    if (esito == EsitoPresa::Tenuta) return Altrui::Pulizia;
    if (esito == EsitoPresa::Errore) {
        mancata = {Testo8(pulizia), ec, true, true, true};
        return Altrui::Errore;
    }
    presa.Lascia();
    for (int k = 1; k <= SERIE_ACCANTO; ++k) {
        const fs::path marca = NomeAccanto(d, Accanto::Marca, k);
        if (marca == tranne) continue;
        switch (PrendiFile(marca, presa, ec)) {
            case EsitoPresa::Tenuta: return Altrui::Salvataggio;
            case EsitoPresa::Errore: mancata = {Testo8(marca), ec, true, true, true}; return Altrui::Errore;
            default: break;
        }
        presa.Lascia();
    }
    return Altrui::Nessuno;
}

namespace {

// Writes the mark whole to its temporary, with the identity of its own
// file, then gives it its name, which must be free: the mark appears whole,
// its lock held (in `presa`). false with the error (std::errc::file_exists:
// the name was taken meanwhile).
bool ScriviMarca(const fs::path& marca, Marca& m, PresaFile& presa, std::error_code& errore) {
    const std::string nome = Testo8(marca);
    const fs::path temporaneo = Percorso(NomeFileTemporaneo(nome));
    PresaFile scritta = CreaFileTemporaneo(nome, &errore);
    if (!scritta.Tenuta()) return false;
    const IdentitaVoce propria = scritta.Identita();
    m.propria = {propria.dispositivo, propria.nodo};
    std::vector<uint8_t> b;
    try {
        b = ByteMarca(m);
    } catch (...) {
        // Memory that runs short leaves nothing behind.
        std::remove(temporaneo.c_str());
        throw;
    }
    std::FILE* f = scritta.File();
    const bool ok = m.propria.Nota() && std::fwrite(b.data(), 1, b.size(), f) == b.size() && SincronizzaFile(f);
    if (!ok) errore = std::error_code(errno ? errno : EIO, std::generic_category());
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
        if (!ScriviMarca(marca, m, presa, ec)) {
            // The name taken meanwhile, or its temporary held by another
            // program (or left by another user's, which this one may not
            // remove): the next set.
            if (ec == std::errc::file_exists || ec == ErroreFile(CausaFile::TemporaneoInUso) ||
                ec == ErroreFile(CausaFile::TemporaneoRimasto))
                continue;
            // Into its own folder a save goes on without one.
            if (!accanto) return true;
            MessaggioCartellaNonCreata(ec ? ec : std::make_error_code(std::errc::io_error), nuova.destinazione);
            return false;
        }
        nuova.marca.swap(percorsoMarca);
        nuova.tenuta = std::move(presa);
        nuova.aParte.swap(percorsoAParte);
        daFare.swap(cartellaNuova);
        RegistraSalvataggio(nuova);
        // Another save of d that took its mark meanwhile, or another program
        // that sees to what saves left beside d: this one gives way.
        CartellaMancata mancata;
        const Altrui altrui = SalvataggioAltrui(d, mancata, marca);
        if (altrui != Altrui::Nessuno) {
            CartellaMancata rimasta;
            StatusFile::RimuoviCartellaAccanto(nuova, &rimasta);
            MessaggioAltrui(altrui, mancata, nuova.destinazione, false);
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
