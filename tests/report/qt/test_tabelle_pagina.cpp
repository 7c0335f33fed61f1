// The tables of the analysed report project as LibreOffice lays them out on
// the pages: a long table (the list of several hundred surfaces, each row
// with the factors of two methods) and the short ones of the data. On every
// page, the lines are told apart by the PDF text: a header line holds only
// words of a table's header or units row, a body line only words of one
// body row. No page starts inside a table (a row split over two pages, a
// row alone at the top, a continued table without its header), no page
// ends with a header, and a table that starts at the top of a page has not
// left its introduction on the page before. All the documents go through
// one start of LibreOffice; they stay in the build folder ("tabelle_pagina")
// with their PDFs and page pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../ControlloRtf.h"
#include "PagineLibreOffice.h"
#include "FigureQt.h"
#include "RegistroMessaggi.h"
#include "RelazioneAnalizzata.h"
#include "Relazionevorn.h"

namespace fs = std::filesystem;
using namespace controllo_rtf;
using namespace pagine_pdf;

namespace {

using TabellePagina = ConRelazioneAnalizzata;

}  // namespace

TEST_F(TabellePagina, TablesHoldTogetherOnThePagesLibreOfficeLaysOut) {
    if (!LibreOfficePresente()) GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
    ProgettoEsempio esempio;
    RegistroMessaggi messaggi;
    ASSERT_TRUE(AnalizzaProgettoRelazione()) << PercorsoProgettoRelazione();

    // Two methods give rows of two lines; one method and table styles of 9
    // points give rows of one line, in pieces of fewer of them.
    struct Documento {
        const char* nome;
        bool inglese;
        bool dueMetodi;
        int punti;  // of the table styles; 0 the defaults
    };
    const Documento documenti[] = {
        {"tabelle_it", false, true, 0},
        {"tabelle_en", true, true, 0},
        {"tabelle_it_9punti", false, false, 9},
    };
    const fs::path uscita = CartellaDocumenti("tabelle_pagina");
    FigureCanvas figure;
    std::vector<fs::path> percorsi;
    std::vector<std::string> rtf;
    for (const Documento& d : documenti) {
        Relazione = cRelazione();
        for (int m = 0; m < 10; ++m) MetodiStampa[m] = MetodiDettaglio[m] = 0;
        MetodiStampa[METODO_BISHOP] = MetodiDettaglio[METODO_BISHOP] = 1;
        if (d.dueMetodi) MetodiStampa[METODO_SPENCER] = 1;
        OpzFormato = cOpzFormato();
        OpzFormato.CaricaPredefiniti();
        if (d.punti) {
            for (int s : {STILE_TESTATA_TABELLA, STILE_UNITA_TABELLA, STILE_CORPO_TABELLA, STILE_VERIFICHE})
                OpzFormato.Stili[s].Font.lfHeight = -d.punti * 96 / 72;
        }
        percorsi.push_back(uscita / (std::string(d.nome) + ".rtf"));
        rtf.push_back(ScriviRelazione(percorsi.back(), d.inglese, figure));
        ASSERT_FALSE(rtf.back().empty()) << d.nome;
    }
    ASSERT_TRUE(ConvertiInPdf(percorsi, uscita)) << LeggiFile(uscita / "soffice.log");

    for (size_t n = 0; n < std::size(documenti); ++n) {
        SCOPED_TRACE(documenti[n].nome);
        const RigheDocumento righe = Righe(rtf[n]);
        ASSERT_FALSE(righe.testate.empty());
        const auto pagine = RighePagine(uscita / (std::string(documenti[n].nome) + ".pdf"));
        ASSERT_GT(pagine.size(), 5u);
        int continuate = 0, riconosciute = 0;
        for (size_t k = 1; k < pagine.size(); ++k) {
            if (pagine[k].empty() || pagine[k - 1].empty()) continue;
            const std::string& prima = pagine[k].front();
            const std::string& ultima = pagine[k - 1].back();
            for (const std::string& riga : pagine[k]) riconosciute += RigaDiCorpo(riga, righe);
            EXPECT_FALSE(RigaDiCorpo(prima, righe) && !RigaDiTestata(prima, righe))
                << "page " << k + 1 << " starts inside a table: " << Compatta(prima);
            EXPECT_FALSE(RigaDiTestata(ultima, righe)) << "page " << k << " ends with a header: " << Compatta(ultima);
            if (!RigaDiTestata(prima, righe)) continue;
            // A header at the top of a page: the table goes on from the page
            // before, or starts here with its introduction.
            if (RigaDiCorpo(ultima, righe, 1)) {
                ++continuate;
            } else {
                ADD_FAILURE() << "page " << k + 1 << " starts a table whose introduction stayed on page " << k << ": "
                              << Compatta(ultima);
            }
        }
        // The check knows the rows when it meets them, and the long list
        // goes on over several pages, each under its header.
        EXPECT_GT(riconosciute, 100);
        EXPECT_GE(continuate, 3);
    }
}
