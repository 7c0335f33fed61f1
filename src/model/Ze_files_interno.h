// What the two halves of the project files share: the writing half
// (Ze_files_progetto.cpp) and the reading half (Ze_files_apertura.cpp).
// Not for other units: Ze_files.h is the interface.
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "Pl_avanzamento.h"

class BinWriter;
struct StatoProgetto;

namespace file_lavoro {

// The path names a regular file.
bool Esiste(const std::string& percorso);
// The whole file, or false when it cannot be opened or read; its room is
// taken at once, at the file's size. `avanti`, when given, is asked after
// every few megabytes with the share read: false gives the reading up.
// Without memory (the system's to open the file among it) it throws
// std::bad_alloc. `errore`, when given, takes the error of an open or a
// read that failed (clear when given up).
bool LeggiFileIntero(const std::string& percorso, std::vector<uint8_t>& dati,
                     const std::function<bool(double)>& avanti = {}, std::error_code* errore = nullptr);
// What a task beside a work (EseguiAccanto) asks between its blocks: the
// share done shown, and whether to go on.
std::function<bool(double)> AvantiAccanto(CompitoAccanto& c);
// Shows the text of the current language; a message the memory leaves no
// room for is not shown, and throws nothing (said when the memory ran
// short).
void MessaggioSenzaEccezioni(const char* italiano, const char* inglese);
// Removes the file, if any; nothing said.
void Rimuovi(const std::string& percorso);
// `errore`, when given and clear, takes the error of a rename that failed.
bool Rinomina(const std::string& da, const std::string& a, std::error_code* errore = nullptr);

// Sections 1 to 22 from the bytes; 1 when all were read. Throws
// std::bad_alloc without memory (a file is never refused for want of it).
int LeggiSezioni(const std::vector<uint8_t>& dati, StatoProgetto& s);
// Throws std::bad_alloc when a C allocation was refused since the count
// `prima` (AllocazioniCRifiutate): what failed then failed for want of
// memory, whatever it took it for.
void ControllaAllocazioniC(uint64_t prima);

// Gives the pages of a large block of bytes back to the system a piece at a
// time, the block itself staying (its bytes then read as zeros): the
// release of hundreds of megabytes in one go holds the process's memory map
// for a good part of a second, and every page the window's thread touches
// meanwhile for the first time waits for it; a piece holds it briefly.
void RestituisciPagine(const std::vector<uint8_t>& v);
void RestituisciPagine(const std::unique_ptr<BinWriter>& w);
template <class C>
void RestituisciPagine(const std::vector<C>& v) {
    for (const C& c : v) RestituisciPagine(c.byte);
}

// Releases a large block when it goes, beside the work (the pages of
// hundreds of megabytes take a while to go back to the system, a piece at
// a time): at once without a work, or while an exception goes through.
template <class T>
class RilascioAccanto {
public:
    RilascioAccanto(LavoroLungo* lavoro, T& v) : lavoro_(lavoro), v_(v), eccezioni_(std::uncaught_exceptions()) {}
    ~RilascioAccanto() {
        if (!lavoro_ || std::uncaught_exceptions() != eccezioni_) return;
        try {
            EseguiAccanto(lavoro_, [this](CompitoAccanto&) {
                RestituisciPagine(v_);
                T().swap(v_);
            });
        } catch (...) {
            // Released here, then, as it goes.
        }
    }
    RilascioAccanto(const RilascioAccanto&) = delete;
    RilascioAccanto& operator=(const RilascioAccanto&) = delete;

private:
    LavoroLungo* lavoro_;
    T& v_;
    int eccezioni_;
};

// The record of the pairs of files (NOME_FILE_ABBINAMENTI): see
// Ze_files_progetto.cpp.
struct Abbinamento {
    uint64_t dati = 0;
    uint64_t risultati = 0;
    bool operator==(const Abbinamento&) const = default;
};
// A digest of the bytes, to tell files apart (not against tampering).
uint64_t Impronta(const std::vector<uint8_t>& b);
// The record's bytes for the pairs.
std::vector<uint8_t> ByteAbbinamenti(const std::vector<Abbinamento>& elenco);
// The pairs of the record at the path; none when it cannot be read or is
// damaged.
std::vector<Abbinamento> LeggiAbbinamenti(const std::string& percorso);
bool Contiene(const std::vector<Abbinamento>& elenco, const Abbinamento& a);
// The pair of files last known to belong together: the data file and the
// results file that the last reading showed together (checked by the record,
// or by the critical surface computed again), or the last save wrote.
extern std::optional<Abbinamento> AbbinamentoNoto;

}  // namespace file_lavoro
