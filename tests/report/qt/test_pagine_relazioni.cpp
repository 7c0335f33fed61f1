// The pages of the reports as LibreOffice lays them out, read as the
// engineer who signs them: no line of a block alone at the top or at the
// bottom of a page, no page with fewer than three lines of body (a figure
// counts as body), no blank page, no piece of a table of a single row
// under a repeated header, no title, heading or introduction (a line that
// ends with a colon) at the bottom of a page, the heading of the linear
// Hoek-Brown criterion on the page of its formulas, no caption away from
// its figure, and no figure at the top of a page that would have fitted in
// the room left at the bottom of the page before. The reports: the report
// fixture in both languages with both its methods, the tie-back
// text project (Italian), Fredlund and Krahn's
// slope with its weak layer in feet and pounds, and ACADS 1(a) as saved
// with its 41 surfaces, a dozen of them detailed; each with the figures of
// the open results window. One start of LibreOffice converts them all; the
// documents, their PDFs and page pictures stay in the build folder
// ("pagine_relazioni").
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../../analysis/test_analisi_esempio.h"
#include "../../analysis/test_metodi_problemi.h"
#include "../../graphics/FredlundKrahnAnalizzato.h"
#include "../ControlloRtf.h"
#include "PagineLibreOffice.h"
#include "ApplicazioneProva.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "Main.h"
#include "ProgettoAcads1a.h"
#include "ProgettoRelazione.h"
#include "RegistroMessaggi.h"
#include "RelazioneAnalizzata.h"
#include "Relazionevorn.h"
#include "SenzaFattore.h"
#include "U_frel.h"
#include "U_frmgrafica.h"
#include "U_ricalcolo.h"
#include "U_statusfile.h"
#include "U_tabellerisultati.h"
#include "Ze_files.h"
#include "Ze_metodi.h"

namespace fs = std::filesystem;
using namespace controllo_rtf;
using namespace pagine_pdf;

namespace {

// The lines before the last ones of a chapter and before a table that ends
// the document, in the first of the documents that sweep the page's end
// across them.
constexpr int RIEMPIMENTO_CAPITOLO = 66;
constexpr int RIEMPIMENTO_TABELLA = 54;
// The lines before a legend whose headings the page end sweeps across, in
// the first of its documents, and before a short section that ends a
// chapter.
constexpr int RIEMPIMENTO_LEGENDA = 62;
constexpr int RIEMPIMENTO_SEZIONE = 64;
// A page that begins with a title holds more lines than a short section
// alone.
constexpr size_t RIGHE_SEZIONE_SOLA = 8;
// The lines before a figure and the short section that ends its chapter
// after it, in the first of the documents that sweep the page's end across
// them: the figure fits on the page and the section after it does not.
constexpr int RIEMPIMENTO_FIGURA = 28;

// The lines before a heading, its introduction and the formula lines they
// introduce, in the first of the documents that sweep the page's end
// across them.
constexpr int RIEMPIMENTO_INTRODUZIONE = 63;
// The headings of the legends, over the items they head.
const char* const INTESTAZIONI_LEGENDE[] = {"Carichi distribuiti", "Carichi concentrati", "Distributed load",
                                            "Concentrated load"};

// A report written for the pages test: its file and its bytes.
struct Documento {
    std::string nome;
    fs::path percorso;
    std::string rtf;
    std::vector<std::string> titoli;
};

// The report of the state as "Genera" writes it, with the figures of the
// results window open over the state.
void Scrivi(std::vector<Documento>& documenti, const fs::path& cartella, const std::string& nome, bool inglese) {
    auto* g = new TfrmGrafica();
    g->resize(1280, 720);
    g->show();
    QCoreApplication::processEvents();
    ASSERT_NE(FigureFinestraRisultati, nullptr);
    Documento d{nome, cartella / (nome + ".rtf"), {}, {}};
    d.rtf = ScriviRelazione(d.percorso, inglese, *FigureFinestraRisultati, &d.titoli);
    delete g;
    ASSERT_FALSE(d.rtf.empty()) << nome;
    documenti.push_back(std::move(d));
}

// Documents of the writer whose page end falls, one line further each
// time, across the last lines of a chapter before the next one's new page
// (the calculation options of the tie-back project: a one-line page), and
// after the last row of a table that ends the document (a blank last
// page): the lines before them as many as the sweep says.
void ScriviFiniPagina(std::vector<Documento>& documenti, const fs::path& cartella) {
    auto documento = [&](const std::string& nome, const std::function<void(GeneratoreRelazione&)>& scrivi) {
        bool ok = false;
        Documento d{nome, cartella / (nome + ".rtf"), {}, {}};
        {
            GeneratoreRelazione g(&ok, d.percorso.string(), "Vorn", false, 0);
            ASSERT_TRUE(ok);
            scrivi(g);
            g.FineDocumento();
            ASSERT_TRUE(g.Chiudi());
            d.titoli = g.Titoli;
        }
        d.rtf = LeggiFile(d.percorso);
        EsigiRtfValido(d.rtf);
        documenti.push_back(std::move(d));
    };
    for (int n = RIEMPIMENTO_CAPITOLO; n < RIEMPIMENTO_CAPITOLO + 6; ++n) {
        ASSERT_NO_FATAL_FAILURE(documento("fine_capitolo_" + std::to_string(n), [n](GeneratoreRelazione& g) {
            g.Titolo("Opzioni di calcolo", 1, false);
            for (int i = 0; i < n; ++i) g.Accoda("\\par Riga " + std::to_string(i + 1) + " di un elenco lungo");
            g.Accoda("\\par \\par Per l'analisi sono stati utilizzati i seguenti metodi di calcolo:\\par - FELLENIUS"
                     "\\par - SPENCER\\par Le superfici sono state analizzate in condizioni {\\b statiche}."
                     "\\par Analisi condotta in termini di {\\b tensioni efficaci}\\par ");
            g.Titolo("Risultati analisi", 0, true);
            for (int i = 0; i < 4; ++i) g.Accoda("\\par Il capitolo seguente comincia la sua pagina con le sue righe.");
        }));
    }
    // The loads' legend as the report writes it: each heading over its
    // items.
    for (int n = RIEMPIMENTO_LEGENDA; n < RIEMPIMENTO_LEGENDA + 12; ++n) {
        ASSERT_NO_FATAL_FAILURE(documento("legenda_" + std::to_string(n), [n](GeneratoreRelazione& g) {
            g.Titolo("Carichi", 1, false);
            for (int i = 0; i < n; ++i) g.Accoda("\\par Riga " + std::to_string(i + 1) + " di un elenco lungo");
            g.Tabulazioni(0, {20});
            g.Accoda("\\par {\\i Simbologia adottata}{" + g.FormatoRtf(STILE_SIMBOLOGIA));
            g.Accoda("\\par L'ascissa \xc3\xa8 intesa positiva da sinistra verso destra.");
            g.Accoda("\\par {\\i N\xc2\xb0}\\tab Identificativo del sovraccarico agente");
            g.Accoda("\\par {\\i Tipo}\\tab Tipo carico");
            g.Accoda("\\par Carichi distribuiti");
            g.Accoda("\\par {\\i P{\\sub i}, P{\\sub f}}\\tab Posizione iniziale e finale del carico espressa in [m]");
            g.Accoda("\\par {\\i Vx{\\sub i}, Vy{\\sub i}}\\tab Intensit\xc3\xa0 del carico espresse in [kg/m]");
            g.Accoda("\\par Carichi concentrati");
            g.Accoda("\\par {\\i X}\\tab Ascissa del punto di applicazione espressa in [m]");
            g.Accoda("\\par {\\i Vx, Vy}\\tab Intensit\xc3\xa0 del carico in direzione X e Y espresse in [kg]");
            g.Accoda("}\\par");
            g.ChiudiTabulazioni();
            for (int i = 0; i < 30; ++i) g.Accoda("\\par Riga " + std::to_string(i + 1) + " dopo la legenda");
        }));
    }
    // A section of a title and four lines ends a chapter, the next one on
    // a page of its own: the page end swept across the section.
    auto sezioneFinale = [](GeneratoreRelazione& g) {
        g.Titolo("Opzioni di calcolo", 1, false);
        g.Accoda("Per l'analisi sono stati utilizzati i seguenti metodi di calcolo:\\par - FELLENIUS"
                 "\\par Le superfici sono state analizzate in condizioni statiche."
                 "\\par Analisi condotta in termini di tensioni efficaci\\par ");
        g.Titolo("Risultati analisi", 0, true);
        for (int i = 0; i < 4; ++i) g.Accoda("\\par Il capitolo seguente comincia la sua pagina con le sue righe.");
    };
    for (int n = RIEMPIMENTO_SEZIONE; n < RIEMPIMENTO_SEZIONE + 8; ++n) {
        ASSERT_NO_FATAL_FAILURE(documento("sezione_" + std::to_string(n), [&](GeneratoreRelazione& g) {
            g.Titolo("Impostazioni delle superfici di rottura", 1, false);
            for (int i = 0; i < n; ++i) g.Accoda("\\par Riga " + std::to_string(i + 1) + " di un elenco lungo");
            g.Accoda("\\par \\par ");
            sezioneFinale(g);
        }));
    }
    // A figure (as the report's profile), then a short section that ends
    // its chapter.
    QImage immagine(LarghezzaFiguraPixel(), LarghezzaFiguraPixel() * 3 / 5, QImage::Format_RGB32);
    immagine.fill(Qt::green);
    QByteArray byte;
    QBuffer memoria(&byte);
    memoria.open(QIODevice::WriteOnly);
    ASSERT_TRUE(immagine.save(&memoria, "JPEG"));
    const std::vector<uint8_t> jpeg(byte.begin(), byte.end());
    for (int n = RIEMPIMENTO_FIGURA; n <= RIEMPIMENTO_FIGURA + 20; n += 2) {
        ASSERT_NO_FATAL_FAILURE(documento("figura_" + std::to_string(n), [&](GeneratoreRelazione& g) {
            g.Titolo("Impostazioni delle superfici di rottura", 1, false);
            for (int i = 0; i < n; ++i) g.Accoda("\\par Riga " + std::to_string(i + 1) + " di un elenco lungo");
            g.ApriParagrafo(2);
            g.Accoda(GeneratoreRelazione::Immagine(jpeg, LARGHEZZA_FIGURA_MM, immagine.width(), immagine.height()) +
                     "\\par ");
            g.Accoda("Fig. 1 - Profilo\\par ");
            g.ChiudiParagrafo();
            sezioneFinale(g);
        }));
    }
    // A heading, its introduction, an empty line and the formula lines it
    // introduces, as the theory chapter writes them, and the text after
    // them: the page end swept across the heading and the introduction.
    for (int n = RIEMPIMENTO_INTRODUZIONE; n < RIEMPIMENTO_INTRODUZIONE + 6; ++n) {
        ASSERT_NO_FATAL_FAILURE(documento("introduzione_" + std::to_string(n), [n](GeneratoreRelazione& g) {
            g.Titolo("Criterio di rottura", 1, false);
            for (int i = 0; i < n; ++i) g.Accoda("\\par Riga " + std::to_string(i + 1) + " di un elenco lungo");
            g.Accoda("\\par \\par ");
            g.Titolo("Criterio lineare", 2, true);
            g.Accoda("L'angolo di attrito e la coesione valgono:\\par \\par ");
            for (int i = 0; i < 5; ++i) g.Accoda("\\par formula " + std::to_string(i + 1) + " = a + b");
            g.Accoda("\\par \\par ");
            for (int i = 0; i < 30; ++i) g.Accoda("\\par Riga " + std::to_string(i + 1) + " dopo le formule");
        }));
    }
    for (int n = RIEMPIMENTO_TABELLA; n < RIEMPIMENTO_TABELLA + 6; ++n) {
        ASSERT_NO_FATAL_FAILURE(documento("fine_tabella_" + std::to_string(n), [n](GeneratoreRelazione& g) {
            g.Titolo("Spostamenti", 1, false);
            for (int i = 0; i < n; ++i) g.Accoda("\\par Riga " + std::to_string(i + 1) + " di un elenco lungo");
            g.Accoda("\\par \\par Spostamenti della superficie:\\par ");
            TABLE t(0);
            t.Colonne(2, "CC", "RR", nullptr);
            t.Larghezze({20, 30});
            t.RigaTestata(g, "N.#u");
            t.RigaUnita(g, " #[m]");
            for (int i = 0; i < 12; ++i) t.Riga(g, std::to_string(i + 1) + "#0.00" + std::to_string(i));
            t.Chiudi(g);
        }));
    }
}

// Fredlund and Krahn's slope with its weak layer, in feet and pounds:
// circles about their centre on a grid of 5 x 5 points 1 m apart, radii of
// 22 to 26 m, analysed by Spencer.
void AnalizzaFredlundKrahn() {
    PreparaFredlundKrahnSpencer(1.0, 5, 1, 4);
    ImpostazioniUnita = RecordUnita{4, 5, 5, 5, 6, 9, 8, 0};
    esempio::Analizza();
    ASSERT_GT(IntestazioneRisultati.NumeroSuperfici, 0);
}

// What the check of the pages met, so that a test can tell that it knows
// what it looks for: blocks broken across pages, and repeated headers.
struct Incontri {
    int blocchiSpezzati = 0;
    int testateRipetute = 0;
    int figureInCima = 0;  // figures at the top of a page after another page
    int introduzioni = 0;  // paragraphs that end with a colon
};

// The faults of a report's pages: each a line of text naming the page.
std::vector<std::string> DifettiPagine(const Documento& d, const fs::path& pdf, Incontri& incontri) {
    std::vector<std::string> difetti;
    const auto pagine = RighePagine(pdf);
    const std::vector<int> immagini = ImmaginiPagine(pdf);
    auto pagina = [](size_t k) { return "page " + std::to_string(k + 1) + ": "; };
    // No page with fewer than three lines of body, a figure counting as body.
    for (size_t k = 0; k < pagine.size(); ++k)
        if (pagine[k].size() < 3 && (k >= immagini.size() || immagini[k] == 0))
            difetti.push_back(pagina(k) + (pagine[k].empty() ? "blank" : "holds only " + std::to_string(pagine[k].size()) +
                                                                      " line(s): " + Compatta(pagine[k].back())));

    std::set<std::string> titoli;
    for (const std::string& t : d.titoli) titoli.insert(Compatta(t));
    // No page holds a short section alone: one that begins with a title
    // holds more lines, or a figure, or ends the document; or it follows a
    // page that a figure ends, which stays where it fits.
    auto conFigura = [&](size_t k) { return k < immagini.size() && immagini[k] > 0; };
    auto finisceConFigura = [&](size_t k) {
        return conFigura(k) && !pagine[k].empty() && Compatta(pagine[k].back()).rfind("Fig. ", 0) == 0;
    };
    for (size_t k = 0; k + 1 < pagine.size(); ++k)
        if (!pagine[k].empty() && pagine[k].size() < RIGHE_SEZIONE_SOLA && !conFigura(k) &&
            titoli.count(Compatta(pagine[k].front())) && !(k > 0 && finisceConFigura(k - 1)))
            difetti.push_back(pagina(k) + "holds only the section " + Compatta(pagine[k].front()) + " (" +
                              std::to_string(pagine[k].size()) + " lines)");

    // No figure at the top of a page would have fitted in the room the page
    // before leaves at its bottom (down to the document's bottom margin):
    // the keeping never moves a figure that fits. The figure's room: from
    // the top of the page's body to the bottom of its caption, its first
    // text.
    const std::vector<CorpoPagina> corpi = CorpiPagine(pdf);
    const std::vector<std::vector<ParolaPagina>> scritte = ParolePagine(pdf);
    const size_t margine = d.rtf.find("\\margb");
    const double margineBasso = margine == std::string::npos ? 1134.0 : std::stod(d.rtf.substr(margine + 6));
    for (size_t k = 0; k + 1 < pagine.size() && k + 1 < corpi.size() && k + 1 < scritte.size(); ++k) {
        const CorpoPagina &prima = corpi[k], &dopo = corpi[k + 1];
        if (!conFigura(k + 1) || pagine[k + 1].empty() || Compatta(pagine[k + 1].front()).rfind("Fig. ", 0) != 0 ||
            prima.Basso < 0 || dopo.Alto < 0)
            continue;
        // The caption: the first word below the top of the body.
        double didascalia = -1.0;
        for (const ParolaPagina& w : scritte[k + 1])
            if (w.Y0 * DPI_PAGINE / 72.0 >= dopo.Alto && w.Testo == "Fig.") {
                didascalia = w.Y1 * DPI_PAGINE / 72.0;
                break;
            }
        if (didascalia < 0) continue;
        ++incontri.figureInCima;
        const double fondo = prima.Altezza - margineBasso / 1440.0 * DPI_PAGINE;
        const double figura = didascalia - dopo.Alto, libero = fondo - prima.Basso;
        // A line of room to spare (about 5 mm) for the spacing about it.
        if (figura + 12.0 < libero)
            difetti.push_back(pagina(k) + "leaves " + std::to_string(static_cast<int>(libero)) +
                              " px at its bottom, where the figure of the next page (" +
                              std::to_string(static_cast<int>(figura)) + " px) fits: " + Compatta(pagine[k + 1].front()));
    }

    // The introductions of the document: paragraphs of text without a tab
    // that end with a colon, each as the words of its end.
    std::vector<std::vector<std::string>> introduzioni;
    for (const lettura_rtf::Paragrafo& p : lettura_rtf::Leggi(d.rtf)) {
        std::vector<std::string> parole = ParoleAscii(p.testo);
        if (!p.riga && !p.immagine && !p.tabulato && !parole.empty() && parole.back().back() == ':')
            introduzioni.push_back(std::move(parole));
    }
    incontri.introduzioni += static_cast<int>(introduzioni.size());
    auto introduzione = [&](const std::vector<std::string>& riga) {
        return !riga.empty() && std::any_of(introduzioni.begin(), introduzioni.end(), [&](const auto& p) {
                   return riga.size() <= p.size() && std::equal(riga.rbegin(), riga.rend(), p.rbegin());
               });
    };

    // No page ends with a title, the heading of a detailed surface or
    // method, or an introduction (its text goes on on the next page), and
    // none starts with the caption of a figure left on the page before.
    for (size_t k = 0; k + 1 < pagine.size(); ++k) {
        if (pagine[k].empty() || pagine[k + 1].empty()) continue;
        const std::string ultima = Compatta(pagine[k].back()), prima = Compatta(pagine[k + 1].front());
        if (titoli.count(ultima)) difetti.push_back(pagina(k) + "ends with the title " + ultima);
        if (introduzione(ParoleAscii(pagine[k].back())))
            difetti.push_back(pagina(k) + "ends with the introduction " + ultima);
        for (const char* intestazione : {"Superficie n", "Surface No.", "Metodo di ", "Method "})
            if (ultima.rfind(intestazione, 0) == 0) difetti.push_back(pagina(k) + "ends with the heading " + ultima);
        for (const char* intestazione : INTESTAZIONI_LEGENDE)
            if (ultima == intestazione) difetti.push_back(pagina(k) + "ends with the legend's heading " + ultima);
        const bool senzaFigura = k + 1 >= immagini.size() || immagini[k + 1] == 0;
        if (prima.rfind("Fig. ", 0) == 0 && prima.find(" - ") != std::string::npos && senzaFigura)
            difetti.push_back(pagina(k + 1) + "starts with the caption of a figure left before: " + prima);
    }

    // The blocks of the document: its paragraphs of text one after the
    // other, without an empty one, a table or a picture between; a page
    // break begins another (LetturaRtf.h).
    struct ParagrafoTesto {
        std::vector<std::string> parole;
    };
    std::vector<std::vector<ParagrafoTesto>> blocchi;
    bool testoPrima = false;
    for (const lettura_rtf::Paragrafo& p : lettura_rtf::Leggi(d.rtf)) {
        std::vector<std::string> parole = ParoleAscii(p.testo);
        const bool testo = !p.riga && !p.immagine && !parole.empty();
        if (testo) {
            if (!testoPrima || p.dopoPagina) blocchi.emplace_back();
            blocchi.back().push_back({std::move(parole)});
        }
        testoPrima = testo;
    }
    // The words of a page's line k from its end (-1 the last), none past it.
    auto parole = [&](size_t pag, long k) {
        const auto& righe = pagine[pag];
        const long n = static_cast<long>(righe.size());
        const long j = k < 0 ? n + k : k;
        return j >= 0 && j < n ? ParoleAscii(righe[static_cast<size_t>(j)]) : std::vector<std::string>();
    };
    for (size_t k = 0; k + 1 < pagine.size(); ++k) {
        if (pagine[k].empty() || pagine[k + 1].empty()) continue;
        const auto ultima = parole(k, -1), sopra = parole(k, -2), prima = parole(k + 1, 0), sotto = parole(k + 1, 1);
        for (const auto& b : blocchi) {
            for (size_t i = 0; i + 1 < b.size(); ++i) {
                if (!RigaNelParagrafo(ultima, b[i].parole) || !RigaNelParagrafo(prima, b[i + 1].parole)) continue;
                ++incontri.blocchiSpezzati;
                if (i == 0 && !RigaNelParagrafo(sopra, b[0].parole))
                    difetti.push_back(pagina(k) + "the first line of a block alone at the bottom: " + Compatta(pagine[k].back()));
                if (i + 2 == b.size() && !RigaNelParagrafo(sotto, b.back().parole))
                    difetti.push_back(pagina(k + 1) + "the last line of a block alone at the top: " +
                                      Compatta(pagine[k + 1].front()));
            }
            // A paragraph of several lines broken with one line on a side.
            for (const ParagrafoTesto& p : b) {
                if (ultima == prima || !RigaNelParagrafo(ultima, p.parole) || !RigaNelParagrafo(prima, p.parole)) continue;
                ++incontri.blocchiSpezzati;
                if (!RigaNelParagrafo(sopra, p.parole))
                    difetti.push_back(pagina(k) + "a paragraph's first line alone at the bottom: " + Compatta(pagine[k].back()));
                if (!RigaNelParagrafo(sotto, p.parole))
                    difetti.push_back(pagina(k + 1) + "a paragraph's last line alone at the top: " +
                                      Compatta(pagine[k + 1].front()));
            }
        }
    }

    // No piece of a table of a single row under a repeated header: after
    // the header lines that follow a row of the table (on the page, or at
    // the top of a page after a page ending in a row), more than one row.
    const RigheDocumento righe = Righe(d.rtf);
    auto candidate = [&](const std::string& riga) {
        std::set<size_t> r;
        const std::vector<std::string> w = ParoleAscii(riga);
        if (w.size() < 2 || righe.paragrafi.count(Compatta(riga))) return r;
        const auto k = righe.indice.find(w[0]);
        if (k == righe.indice.end()) return r;
        for (size_t n : k->second)
            if (std::all_of(w.begin(), w.end(), [&](const std::string& x) { return righe.corpo[n].count(x) > 0; }))
                r.insert(n);
        return r;
    };
    bool rigaPrima = false;  // the line before was a table's body row
    for (size_t k = 0; k < pagine.size(); ++k) {
        const auto& l = pagine[k];
        for (size_t j = 0; j < l.size();) {
            if (!RigaDiTestata(l[j], righe)) {
                rigaPrima = !candidate(l[j]).empty();
                ++j;
                continue;
            }
            const bool ripetuta = rigaPrima;
            while (j < l.size() && RigaDiTestata(l[j], righe)) ++j;
            int righeCorpo = 0;
            std::set<size_t> precedente;
            for (; j < l.size(); ++j) {
                // A cell's text wrapped on a line of its own goes on the row.
                const std::vector<std::string> w = ParoleAscii(l[j]);
                if (w.size() == 1 && std::any_of(precedente.begin(), precedente.end(),
                                                 [&](size_t n) { return righe.corpo[n].count(w[0]) > 0; }))
                    continue;
                const std::set<size_t> c = candidate(l[j]);
                if (c.empty()) break;
                std::vector<size_t> comuni;
                std::set_intersection(c.begin(), c.end(), precedente.begin(), precedente.end(), std::back_inserter(comuni));
                if (comuni.empty()) ++righeCorpo;
                precedente = c;
            }
            rigaPrima = righeCorpo > 0;
            if (!ripetuta) continue;
            ++incontri.testateRipetute;
            if (righeCorpo == 1)
                difetti.push_back(pagina(k) + "a piece of one row under a repeated header: " + Compatta(l[j - 1]));
        }
    }
    return difetti;
}

// The page (from 0) of the first line that starts with the words; -1 when
// none does.
int PaginaDi(const std::vector<std::vector<std::string>>& pagine, const std::string& inizio) {
    for (size_t k = 0; k < pagine.size(); ++k)
        for (const std::string& riga : pagine[k])
            if (Compatta(riga).rfind(inizio, 0) == 0) return static_cast<int>(k);
    return -1;
}

using PagineRelazioni = ConRelazioneAnalizzata;

}  // namespace

TEST_F(PagineRelazioni, NoLoneLineNoShortPageNoBlankPageNoSingleRowPiece) {
    if (!LibreOfficePresente()) GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
    const fs::path uscita = CartellaDocumenti("pagine_relazioni");
    std::vector<Documento> documenti;
    RegistroMessaggi messaggi;
    {
        ProgettoEsempio esempio;
        ASSERT_TRUE(AnalizzaProgettoRelazione()) << PercorsoProgettoRelazione();
        Relazione = cRelazione();
        OpzFormato = cOpzFormato();
        OpzFormato.CaricaPredefiniti();
        // Both methods the fixture analyses printed and detailed: their
        // theory comes before the rock criteria's.
        for (const int metodo : {METODO_BISHOP, METODO_SPENCER}) MetodiStampa[metodo] = MetodiDettaglio[metodo] = 1;
        ASSERT_NO_FATAL_FAILURE(Scrivi(documenti, uscita, "fixture_it", false));
        ASSERT_NO_FATAL_FAILURE(Scrivi(documenti, uscita, "fixture_en", true));
        AzzeraMetodiRelazione();
        LiberaStrisce();
        LiberaSuperficiRisultato();
    }
    {
        senza_fattore::ProgrammaProva programma("pagine_tieback");
        TfrmMAIN m;
        m.resize(1280, 720);
        ASSERT_NO_FATAL_FAILURE(senza_fattore::ImportaTieback(m, programma.Percorso()));
        ASSERT_NO_FATAL_FAILURE(senza_fattore::Analizza(m));
        ASSERT_NO_FATAL_FAILURE(senza_fattore::Ricalcola(m, METODO_SPENCER));
        Relazione = cRelazione();
        // The methods "Genera relazione" prints and details: the current
        // one and the one the check rests on, with its map and contours of
        // one circle.
        for (const int metodo : {OpzioniAnalisi.MetodoCorrente, GovernanteVerifica().Metodo})
            MetodiStampa[metodo] = MetodiDettaglio[metodo] = 1;
        ASSERT_NO_FATAL_FAILURE(Scrivi(documenti, uscita, "tieback_it", false));
        AzzeraMetodiRelazione();
        m.ChiudiTutteLeFinestre();
    }
    {
        ProgettoEsempio esempio;
        problemi::Problema problema;
        ASSERT_NO_FATAL_FAILURE(AnalizzaFredlundKrahn());
        Relazione = cRelazione();
        ASSERT_NO_FATAL_FAILURE(Scrivi(documenti, uscita, "fk1977_it", false));
        ImpostazioniUnita = RecordUnita{};
        LiberaStrisce();
        LiberaSuperficiRisultato();
    }
    {
        ProgettoEsempio esempio;
        CartellaTemporanea cartella("pagine_acads");
        ASSERT_NO_FATAL_FAILURE(CaricaAcads1a(cartella.Percorso()));
        // A dozen surfaces detailed: their figures, data and tables meet
        // the page ends at a dozen places.
        Relazione = cRelazione();
        Relazione.ModoDettagli = 2;
        AggiornaSelezioniRelazione();
        for (int i = 0; i < Relazione.SuperficiDettaglio.count; ++i) *Relazione.SuperficiDettaglio.Elemento(i) = i < 12;
        SelezioniRelazioneFatte();
        ASSERT_NO_FATAL_FAILURE(Scrivi(documenti, uscita, "acads1a_it", false));
        LiberaStrisce();
        LiberaSuperficiRisultato();
    }
    Relazione = cRelazione();
    OpzFormato = cOpzFormato();
    OpzFormato.CaricaPredefiniti();
    ASSERT_NO_FATAL_FAILURE(ScriviFiniPagina(documenti, uscita));
    OpzFormato = cOpzFormato();
    std::vector<fs::path> percorsi;
    for (const Documento& d : documenti) percorsi.push_back(d.percorso);
    ASSERT_TRUE(ConvertiInPdf(percorsi, uscita)) << LeggiFile(uscita / "soffice.log");

    // The tie-back's one circle gives its method no map and no contours to
    // show: lines say so in place of the figures.
    {
        const std::string t = TestoImpaginato(uscita / "tieback_it.pdf");
        EXPECT_NE(t.find("Mappa fattori di sicurezza - FELLENIUS: figura non riportata, la maglia dei centri ha un solo "
                         "centro con un coefficiente di sicurezza."),
                  std::string::npos);
        EXPECT_NE(t.find("Curve di livello - FELLENIUS: figura non riportata,"), std::string::npos);
        EXPECT_EQ(t.find("- Mappa fattori di sicurezza"), std::string::npos);
        EXPECT_EQ(t.find("- Curve di livello"), std::string::npos);
    }
    // The linear Hoek-Brown criterion's heading stands on the page of its
    // first formula, in both languages.
    for (const auto& [nome, titolo] : {std::pair<const char*, const char*>{"fixture_it", "Criterio di Hoek-Brown lineare"},
                                       {"fixture_en", "Linear Hoek-Brown"}}) {
        SCOPED_TRACE(nome);
        const auto pagine = RighePagine(uscita / (std::string(nome) + ".pdf"));
        const int intestazione = PaginaDi(pagine, titolo), formula = PaginaDi(pagine, "= arcsin[6 a m");
        ASSERT_GE(intestazione, 0);
        EXPECT_EQ(intestazione, formula) << "the heading on page " << intestazione + 1 << ", its first formula on page "
                                         << formula + 1;
    }
    Incontri incontri;
    for (const Documento& d : documenti) {
        SCOPED_TRACE(d.nome);
        const fs::path pdf = uscita / (d.nome + ".pdf");
        ASSERT_GE(PaginePdf(pdf), 1);
        for (const std::string& difetto : DifettiPagine(d, pdf, incontri)) ADD_FAILURE() << difetto;
    }
    // The check knows a block broken across pages, a repeated header and a
    // figure at the top of a page when it meets them.
    EXPECT_GE(incontri.blocchiSpezzati, 2);
    EXPECT_GT(incontri.testateRipetute, 5);
    EXPECT_GE(incontri.figureInCima, 2);
    EXPECT_GT(incontri.introduzioni, 10);
}
