// The real readers that check the files the program writes: LibreOffice's
// drawing program for metafiles (run headless with a private HOME) and
// ezdxf for DXF. Where a reader is missing the check cannot be made, and
// the test fails (scripts/setup.sh installs them); only with the variable
// VORN_LETTORI_FACOLTATIVI set, on a machine that cannot have them, is the
// test skipped instead.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Answers whether the reader is there; otherwise records the failure
// (unless the readers are declared optional). Use with RICHIEDI_LETTORE,
// which then ends the test.
inline bool LettoreDisponibile(const std::string& prova, const std::string& descrizione, std::string& motivo) {
    if (std::system(("{ " + prova + "; } >/dev/null 2>&1").c_str()) == 0) return true;
    motivo = descrizione + " is not installed: the file is not checked by a real reader";
    if (!std::getenv("VORN_LETTORI_FACOLTATIVI")) ADD_FAILURE() << motivo;
    return false;
}

#define RICHIEDI_LETTORE(prova, descrizione)                                 \
    do {                                                                     \
        std::string motivo_lettore_;                                         \
        if (!LettoreDisponibile(prova, descrizione, motivo_lettore_)) {      \
            GTEST_SKIP() << motivo_lettore_;                                 \
        }                                                                    \
    } while (0)

// LibreOffice with its drawing program, which a metafile needs (the word
// processor alone cannot open one).
inline const char* ProvaLibreOfficeDraw() {
    return "command -v soffice && test -f /usr/lib/libreoffice/share/registry/draw.xcd";
}
inline const char* DescrizioneLibreOfficeDraw() {
    return "LibreOffice's drawing program (soffice with libreoffice-draw-nogui)";
}

// Converts the files of a folder to PNG with one soffice start, with a
// private HOME in that folder; true when soffice ran without error.
inline bool ConvertiInPng(const std::filesystem::path& cartella, const std::string& file) {
    const std::string comando = "cd '" + cartella.string() + "' && HOME='" + cartella.string() +
                                "' soffice --headless --convert-to png " + file + " >/dev/null 2>&1";
    return std::system(comando.c_str()) == 0;
}

// ezdxf, the DXF reader, for Debian's interpreter (the python3 first on
// PATH may lack Debian's modules).
inline const char* ProvaEzdxf() { return "/usr/bin/python3 -c 'import ezdxf'"; }
inline const char* DescrizioneEzdxf() { return "python3-ezdxf (for /usr/bin/python3)"; }

// ezdxf's audit of a DXF file: true when it reads the file and finds no
// error.
inline bool AuditEzdxf(const std::filesystem::path& dxf) {
    const std::string comando =
        "/usr/bin/python3 -c \"import sys, ezdxf\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "a = doc.audit()\n"
        "sys.exit(1 if a.has_errors else 0)\" '" +
        dxf.string() + "' >/dev/null 2>&1";
    return std::system(comando.c_str()) == 0;
}

// The PDF tools of poppler: the page count and the page pictures.
inline const char* ProvaPoppler() { return "command -v pdfinfo && command -v pdftoppm"; }
inline const char* DescrizionePoppler() { return "poppler-utils (pdfinfo and pdftoppm)"; }

// The number of pages pdfinfo reads in a PDF file; -1 when it cannot.
inline int PaginePdf(const std::filesystem::path& pdf) {
    std::string uscita;
    if (FILE* f = popen(("pdfinfo '" + pdf.string() + "' 2>/dev/null").c_str(), "r")) {
        char b[512];
        while (size_t n = fread(b, 1, sizeof b, f)) uscita.append(b, n);
        pclose(f);
    }
    const size_t i = uscita.find("Pages:");
    return i == std::string::npos ? -1 : std::atoi(uscita.c_str() + i + 6);
}

// The pages of a PDF file as PNG pictures "<prefisso>-<n>.png" at the
// resolution; true when pdftoppm ran without error.
inline bool PaginePng(const std::filesystem::path& pdf, const std::filesystem::path& prefisso, int dpi) {
    const std::string comando = "pdftoppm -r " + std::to_string(dpi) + " -png '" + pdf.string() + "' '" +
                                prefisso.string() + "' >/dev/null 2>&1";
    return std::system(comando.c_str()) == 0;
}

// Where a point of a laid-out page (logical units of a page of pw x ph,
// y upward from the page's top edge) falls on the picture of the printed
// page at dpi pixels an inch, the printable area of hmm x vmm millimetres
// lying `margine` millimetres from the paper's top left corner.
struct PixelPagina {
    int x = 0, y = 0;
};
inline PixelPagina PixelSullaPagina(double x, double y, double pw, double ph, double hmm, double vmm, double margine,
                                    int dpi) {
    return {static_cast<int>((margine + x / pw * hmm) / 25.4 * dpi),
            static_cast<int>((margine - y / ph * vmm) / 25.4 * dpi)};
}
