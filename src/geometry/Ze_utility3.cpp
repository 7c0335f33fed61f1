#include "Ze_utility3.h"

#include <filesystem>
#include <system_error>

#include "Pl_shell.h"

namespace fs = std::filesystem;

void ApriFileAssociato(const std::string& destinazione) { ApriDocumentoPiattaforma(destinazione); }

std::vector<std::string> DividiStringa(const std::string& testo, const std::string& separatore, int ordine) {
    std::vector<std::string> pezzi;
    auto aggiungi = [&](std::string pezzo) {
        if (ordine != 0)
            pezzi.push_back(std::move(pezzo));
        else
            pezzi.insert(pezzi.begin(), std::move(pezzo));
    };
    std::string t = testo;
    for (;;) {
        const size_t pos = separatore.empty() ? std::string::npos : t.find(separatore);
        if (pos == std::string::npos) {
            if (!t.empty()) aggiungi(t);
            break;
        }
        aggiungi(t.substr(0, pos));
        // Found at the last character of the text: nothing follows it.
        if (pos + 1 >= t.size()) break;
        t = t.substr(pos + separatore.size());
    }
    return pezzi;
}

std::string CartellaDiProgramma(const std::string& programma, int superiore) {
    const char sep = static_cast<char>(fs::path::preferred_separator);
    // The folder with its closing separator, then the separator removed.
    const size_t ultimo = programma.find_last_of(sep);
    std::string cartella = ultimo == std::string::npos ? std::string() : programma.substr(0, ultimo);
    if (!superiore) return cartella;
    // The text before the last separator of the folder (searched from its
    // second-to-last character), or nothing.
    if (cartella.size() < 2) return std::string();
    const size_t p = cartella.find_last_of(sep, cartella.size() - 2);
    return p == std::string::npos ? std::string() : cartella.substr(0, p);
}

std::string CartellaProgramma(int superiore) {
    std::error_code ec;
    fs::path programma = fs::read_symlink("/proc/self/exe", ec);
    if (ec || programma.empty()) {
        // No link to the running program: take the current folder as its folder.
        programma = fs::current_path(ec) / "vorn";
        if (ec) return std::string();
    }
    return CartellaDiProgramma(programma.string(), superiore);
}

std::string PercorsoProgrammaSismicoDa(const std::string& cartellaSuperiore) {
    // An empty folder (the program in the root folder) gives the path from the root.
    fs::path base = cartellaSuperiore.empty() ? fs::path("/") : fs::path(cartellaSuperiore);
    return (base / "Kavro" / "Gelvo.exe").string();
}

std::string PercorsoProgrammaSismico() { return PercorsoProgrammaSismicoDa(CartellaProgramma(1)); }

void DividiNomeFile(const std::string& percorso, std::string* unita, std::string* cartella,
                    std::string* nome, std::string* estensione) {
    const fs::path p(percorso);
    if (unita) *unita = p.root_name().string();
    if (cartella) {
        // Everything up to and including the last separator, without the drive.
        const std::string senzaUnita = percorso.substr(p.root_name().string().size());
        const size_t ultimo = senzaUnita.find_last_of(static_cast<char>(fs::path::preferred_separator));
        *cartella = ultimo == std::string::npos ? std::string() : senzaUnita.substr(0, ultimo + 1);
    }
    if (nome) *nome = p.filename().stem().string();
    if (estensione) *estensione = p.filename().extension().string();
}

std::string ParametroProgrammaSismico(const std::string& cartellaProgetto) {
    std::string p;
    for (char c : cartellaProgetto + "/") {
        if (c == ' ')
            p += "\u00d4";
        else
            p += c;
    }
    return p;
}
