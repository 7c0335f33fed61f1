#include "AmbienteProva.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The faces the set-up script installs, where Debian puts them: DejaVu's
// (fonts-dejavu-core and fonts-dejavu-extra, with the italic faces) and
// LibreOffice's OpenSymbol.
const char* const CartelleFontProva[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/libreoffice"};
const char* const FontProva[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVu*.ttf",
    "/usr/share/fonts/truetype/libreoffice/opens___.ttf",
};

// The process that made the scratch folder: a child forked from it shares
// the name but never removes it.
pid_t Proprietario = 0;

std::string TestoXml(const std::string& t) {
    std::string r;
    for (char c : t) {
        switch (c) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            default: r += c;
        }
    }
    return r;
}

// The configuration the machine gives a process that sets nothing.
std::string ConfigurazioneMacchina() {
    const char* file = std::getenv("FONTCONFIG_FILE");
    const char* cartella = std::getenv("FONTCONFIG_PATH");
    const fs::path base = cartella && *cartella ? fs::path(cartella) : fs::path("/etc/fonts");
    if (!file || !*file) return (base / "fonts.conf").string();
    return fs::path(file).is_absolute() ? std::string(file) : (base / file).string();
}

}  // namespace

namespace {

const fs::path& PercorsoProcesso() {
    static const fs::path percorso = [] {
        std::error_code ec;
        Proprietario = ::getpid();
        return fs::temp_directory_path(ec) / ("vorn_prova_" + std::to_string(Proprietario));
    }();
    // Registered once the path is made, so that it runs before the path
    // itself goes at exit.
    static const bool rimozione = std::atexit(RimuoviCartellaProcessoProva) == 0;
    (void)rimozione;
    return percorso;
}

}  // namespace

const fs::path& CartellaProcessoProva() {
    const fs::path& percorso = PercorsoProcesso();
    std::error_code ec;
    fs::create_directories(percorso, ec);
    return percorso;
}

void RimuoviCartellaProcessoProva() {
    if (Proprietario == 0 || Proprietario != ::getpid()) return;
    std::error_code ec;
    fs::remove_all(PercorsoProcesso(), ec);
}

void ImpostaAmbienteProva() {
    static bool impostato = false;
    if (impostato) return;
    impostato = true;
    if (const char* e = std::getenv("XDG_RUNTIME_DIR"); !e || !*e) {
        // Qt (here or in the program a test starts) would otherwise make a
        // folder of its own in the temporary folder, and leave it there.
        const fs::path esecuzione = CartellaProcessoProva() / "runtime";
        std::error_code ec;
        fs::create_directories(esecuzione, ec);
        fs::permissions(esecuzione, fs::perms::owner_all, ec);
        ::setenv("XDG_RUNTIME_DIR", esecuzione.string().c_str(), 1);
    }
    std::string c =
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
        "<fontconfig>\n"
        "  <include ignore_missing=\"yes\">" +
        TestoXml(ConfigurazioneMacchina()) + "</include>\n";
    for (const char* d : CartelleFontProva) c += "  <dir>" + std::string(d) + "</dir>\n";
    c += "  <selectfont>\n    <rejectfont><glob>*</glob></rejectfont>\n    <acceptfont>\n";
    for (const char* f : FontProva) c += "      <glob>" + std::string(f) + "</glob>\n";
    c += "    </acceptfont>\n  </selectfont>\n</fontconfig>\n";
    const fs::path file = CartellaProcessoProva() / "fonts.conf";
    std::ofstream(file, std::ios::trunc) << c;
    ::setenv("FONTCONFIG_FILE", file.string().c_str(), 1);
}
