// Where the windows beside the error list open, on rectangles: a table of
// the desktops the program meets (screens from 1280 x 720 to 1920 x 1080,
// a panel on each side or none, the window sizes of both languages, a run
// that ended and one that was stopped) on which the error list, "Risultati
// analisi", the summary of the safety factors and the surfaces table open
// in the program's order and none lies on the list; and the steps of the
// rule one by one.
#include <gtest/gtest.h>

#include <QRect>
#include <algorithm>
#include <tuple>
#include <string>
#include <vector>

#include "QtPosti.h"

namespace {

// A frame as a window manager draws it round a client: a title bar and a
// border (openbox's and fvwm's are about so).
QSize Cornice(int larghezza, int altezza) { return QSize(larghezza + 10, altezza + 35); }

std::string Testo(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

bool Almeno(const QRect& r, QSize minima) { return r.width() >= minima.width() && r.height() >= minima.height(); }

TEST(Posti, TheWindowsBesideTheErrorListNeverLieOnItOnAnyDesktop) {
    struct Schermo {
        int larghezza, altezza;
    };
    const Schermo schermi[] = {{1280, 720}, {1366, 768}, {1600, 1000}, {1920, 1080}};
    // The panels: what each takes off the screen's left, top, right and
    // bottom (fvwm's pager leaves 1160 of 1280; a desktop with a panel at
    // the top and a dock at the bottom).
    struct Pannello {
        const char* nome;
        int sinistra, sopra, destra, sotto;
    };
    const Pannello pannelli[] = {{"none", 0, 0, 0, 0},     {"top", 0, 30, 0, 0},  {"bottom", 0, 0, 0, 40},
                                 {"left", 60, 0, 0, 0},    {"right", 0, 0, 120, 0}, {"top and bottom", 0, 30, 0, 40}};
    // The clients' sizes as the windows ask for them: "Risultati analisi"
    // (its least width that of its longest line: the check's line of a
    // stopped run is the longest), the summary, the surfaces table.
    struct Finestre {
        const char* nome;
        QSize risultatiMinima, riassunto;
    };
    const Finestre lingue[] = {{"Italian", QSize(403, 355), QSize(434, 284)},
                               {"Italian, stopped run", QSize(730, 355), QSize(434, 284)},
                               {"English", QSize(388, 355), QSize(415, 284)},
                               {"English, stopped run", QSize(700, 355), QSize(415, 284)}};
    const QSize risultati = Cornice(640, 480), tabella = Cornice(860, 480), minimaTabella = Cornice(413, 291);
    const QSize elenco = Cornice(574, 184), minimaElenco = Cornice(360, 130);
    for (const Schermo& s : schermi)
        for (const Pannello& p : pannelli)
            for (const Finestre& f : lingue) {
                SCOPED_TRACE(std::to_string(s.larghezza) + "x" + std::to_string(s.altezza) + ", panel " + p.nome +
                             ", " + f.nome);
                const QRect lavoro(p.sinistra, p.sopra, s.larghezza - p.sinistra - p.destra,
                                   s.altezza - p.sopra - p.sotto);
                // The main window maximised: its title, menu and tool bar
                // above the area, its status bar below; the results
                // window's drawing less its view buttons and bottom bar.
                const QRect area = lavoro.adjusted(0, 110, 0, -30);
                const QRect disegno = area.adjusted(0, 0, -40, -45);
                // The error list first, at its place in the area.
                const QRect errori(area.topLeft() + QPoint(8, 8), elenco);
                // "Risultati analisi" over the drawing's corner.
                const QSize minimaRisultati = Cornice(f.risultatiMinima.width(), f.risultatiMinima.height());
                const Posti a = PostiAccanto(disegno, QRect(disegno.topLeft(), risultati.expandedTo(minimaRisultati)),
                                             minimaRisultati, errori, minimaElenco);
                // The summary and the table, from the menu, one title bar
                // lower each.
                const QSize riassunto = Cornice(f.riassunto.width(), f.riassunto.height());
                const Posti b = PostiAccanto(area, QRect(area.topLeft() + QPoint(34, 34), riassunto), riassunto,
                                             a.tenuta, minimaElenco, {a.nuova});
                const Posti c = PostiAccanto(area, QRect(area.topLeft() + QPoint(68, 68), tabella), minimaTabella,
                                             b.tenuta, minimaElenco, {a.nuova, b.nuova});
                const QRect lista = c.tenuta;
                EXPECT_TRUE(area.contains(lista)) << Testo(lista);
                EXPECT_TRUE(Almeno(lista, minimaElenco)) << Testo(lista);
                EXPECT_TRUE(disegno.contains(a.nuova)) << Testo(a.nuova);
                EXPECT_TRUE(Almeno(a.nuova, minimaRisultati)) << Testo(a.nuova);
                EXPECT_TRUE(area.contains(b.nuova)) << Testo(b.nuova);
                EXPECT_TRUE(Almeno(b.nuova, riassunto)) << Testo(b.nuova);
                EXPECT_TRUE(area.contains(c.nuova)) << Testo(c.nuova);
                EXPECT_TRUE(Almeno(c.nuova, minimaTabella)) << Testo(c.nuova);
                // Clear of the list, with a little room between them.
                const QRect intorno =
                    lista.adjusted(-DISTACCO_IN_VISTA, -DISTACCO_IN_VISTA, DISTACCO_IN_VISTA, DISTACCO_IN_VISTA);
                for (const QRect& r : {a.nuova, b.nuova, c.nuova})
                    EXPECT_FALSE(r.intersects(intorno)) << Testo(r) << " on the list at " << Testo(lista);
                // The list keeps its place and size where there is room
                // beside it.
                if (s.larghezza >= 1600) {
                    EXPECT_EQ(lista, errori);
                }
            }
}

TEST(Posti, TheStepsOfTheRule) {
    const QRect area(0, 100, 1000, 500);
    const QRect elenco(8, 108, 400, 200);
    const QSize minimaElenco(300, 120);
    struct Caso {
        const char* nome;
        QRect nuova;
        QSize minima;
        std::vector<QRect> altre;
        QRect atteso, elencoAtteso;
    } casi[] = {
        // Clear where asked (the room between them left): it stays there,
        // the list too.
        {"clear", QRect(500, 100, 300, 300), QSize(200, 200), {}, QRect(500, 100, 300, 300), elenco},
        // On the list, room beside it: the nearest place at full size, the
        // room between them left.
        {"beside", QRect(0, 100, 500, 300), QSize(200, 200), {}, QRect(412, 100, 500, 300), elenco},
        // Too large for the room beside it and below it: narrower, in the
        // part that keeps it largest, never below its least size.
        {"narrower", QRect(0, 100, 700, 450), QSize(550, 300), {}, QRect(412, 100, 588, 450), elenco},
        // No part holds it even at its least size: it takes the corner and
        // the size that let the list stay where it is, narrower, as large as
        // it can be.
        {"the list makes room", QRect(0, 100, 690, 450), QSize(650, 400), {}, QRect(350, 100, 650, 400),
         QRect(8, 108, 338, 200)},
        // Shorter rather than moved.
        {"the list stays where it is", QRect(0, 100, 800, 290), QSize(750, 290), {}, QRect(0, 310, 800, 290),
         QRect(8, 108, 400, 198)},
        // Another window open where the list would go: the list goes
        // where it meets neither.
        {"the list leaves the others in sight", QRect(0, 100, 800, 290), QSize(750, 290), {QRect(0, 100, 500, 150)},
         QRect(0, 100, 800, 290), QRect(8, 394, 400, 200)},
        // No room for both: the new one inside the area where it was asked.
        {"no room", QRect(-50, 100, 1100, 480), QSize(990, 450), {}, QRect(0, 100, 1000, 480), elenco},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const Posti p = PostiAccanto(area, c.nuova, c.minima, elenco, minimaElenco, c.altre);
        EXPECT_EQ(p.nuova, c.atteso) << Testo(p.nuova);
        EXPECT_EQ(p.tenuta, c.elencoAtteso) << Testo(p.tenuta);
    }
}

TEST(Posti, TheFreePartsOfAnArea) {
    const QRect area(0, 0, 100, 100);
    struct Caso {
        const char* nome;
        std::vector<QRect> occupati;
        std::vector<QRect> attese;
    } casi[] = {
        {"none", {}, {area}},
        {"outside", {QRect(200, 0, 10, 10)}, {area}},
        {"in the middle",
         {QRect(40, 40, 20, 20)},
         {QRect(0, 0, 40, 100), QRect(60, 0, 40, 100), QRect(0, 0, 100, 40), QRect(0, 60, 100, 40)}},
        {"at a corner", {QRect(-10, -10, 30, 30)}, {QRect(20, 0, 80, 100), QRect(0, 20, 100, 80)}},
        {"two", {QRect(0, 0, 50, 50), QRect(50, 50, 50, 50)}, {QRect(50, 0, 50, 50), QRect(0, 50, 50, 50)}},
        {"all of it", {QRect(-1, -1, 200, 200)}, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<QRect> parti = PartiLibere(area, c.occupati);
        std::vector<QRect> attese = c.attese;
        const auto ordine = [](const QRect& a, const QRect& b) {
            return std::make_tuple(a.x(), a.y(), a.width(), a.height()) <
                   std::make_tuple(b.x(), b.y(), b.width(), b.height());
        };
        std::sort(parti.begin(), parti.end(), ordine);
        std::sort(attese.begin(), attese.end(), ordine);
        EXPECT_EQ(parti, attese);
    }
    // Nowhere at its least size: no place.
    EXPECT_TRUE(PostoLibero(area, QRect(0, 0, 50, 50), QSize(50, 50), {QRect(30, 30, 40, 40)}).isNull());
}

}  // namespace
