// Drawings placed on pages and the captions laid over them: the automatic
// placement, the vertical and horizontal distribution of a page, the scale
// steps, the cut drawing across deletions, and the captions' markers,
// painting, picking and editing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Pl_canvasregistro.h"
#include "Pl_notifica.h"
#include "U_gestionedidascalie.h"
#include "U_gestionedisegno.h"
#include "Ze_help.h"
#include "Ze_stream.h"

namespace {

// A drawing whose extent spans x 0..w and y from b to b + h.
DisegnoImpaginato Disegno(double w, double h, double b = 0.0, double l = 0.0) {
    DisegnoImpaginato d;
    d.Ingombro = RettangoloR(PuntoR(l, b + h), PuntoR(l + w, b));
    return d;
}

DIDASCALIA Didascalia(const char* testo, int vista, int fase) {
    DIDASCALIA d;
    ImpostaTestoDidascalia(d, testo);
    d.Font.lfHeight = -20;
    std::strcpy(d.Font.lfFaceName, "Arial");
    d.Riquadro = RettangoloR(PuntoR(100, 200), PuntoR(100, 200));
    d.Vista = vista;
    d.Fase = fase;
    return d;
}

}  // namespace

TEST(Impaginazione, FirstDrawingStartsTenUnitsBelowThePageTop) {
    IMPAGINATORE im;
    im.CentraOrizzontale = 0;
    auto a = Disegno(1000, 500, 300, 200);
    auto b = Disegno(1000, 400);
    im.AggiungiDisegno(a);
    im.AggiungiDisegno(b);
    im.PosizionaDisegni(2000, 3000);
    EXPECT_EQ(im.NumeroPagine, 1);
    const RettangoloR r0 = RiquadroPagina(im.Disegni[0]);
    EXPECT_DOUBLE_EQ(r0.Top, -10.0);
    EXPECT_DOUBLE_EQ(r0.Left, 0.0);  // the left edge at the page's left edge
    // The second one below it with the gap of 1 cm of paper at 1:100.
    const RettangoloR r1 = RiquadroPagina(im.Disegni[1]);
    EXPECT_DOUBLE_EQ(r1.Top, -10.0 - 500 - 100);
    EXPECT_EQ(im.Disegni[1].Pagina, 0);

    // Placing again moves nothing already placed; a new drawing goes below.
    auto c = Disegno(100, 100);
    im.AggiungiDisegno(c);
    im.PosizionaDisegni(2000, 3000);
    EXPECT_DOUBLE_EQ(RiquadroPagina(im.Disegni[0]).Top, -10.0);
    EXPECT_DOUBLE_EQ(RiquadroPagina(im.Disegni[2]).Top, r1.Bottom);
}

TEST(Impaginazione, TallDrawingsOpenNewPagesButLeaveNoneEmpty) {
    // Drawings taller than the page: each on a page of its own, the first
    // on the first page, none left empty before it; one that fits below the
    // last opens no page, one that does not opens the next at its top.
    IMPAGINATORE im;
    auto a = Disegno(500, 2995);
    auto b = Disegno(500, 3500, -1000);
    auto c = Disegno(500, 2000);
    auto d = Disegno(500, 400);
    for (auto* x : {&a, &b, &c, &d}) im.AggiungiDisegno(*x);
    im.PosizionaDisegni(2000, 3000);
    EXPECT_EQ(im.Disegni[0].Pagina, 0);
    EXPECT_DOUBLE_EQ(RiquadroPagina(im.Disegni[0]).Top, -10.0);
    EXPECT_EQ(im.Disegni[1].Pagina, 1);
    EXPECT_DOUBLE_EQ(RiquadroPagina(im.Disegni[1]).Top, 0.0);
    EXPECT_EQ(im.Disegni[2].Pagina, 2);
    EXPECT_DOUBLE_EQ(RiquadroPagina(im.Disegni[2]).Top, 0.0);
    EXPECT_EQ(im.Disegni[3].Pagina, 2);
    EXPECT_EQ(im.NumeroPagine, 3);
    // Centred on the page width, whatever the extent's left edge.
    const RettangoloR r = RiquadroPagina(im.Disegni[1]);
    EXPECT_DOUBLE_EQ(r.Left, 750.0);
    EXPECT_DOUBLE_EQ(r.Right, 1250.0);
    // Placed again later, a tall drawing goes below the last page's.
    auto e = Disegno(500, 2995);
    im.AggiungiDisegno(e);
    im.PosizionaDisegni(2000, 3000);
    EXPECT_EQ(im.Disegni[4].Pagina, 3);
    EXPECT_EQ(im.NumeroPagine, 4);
}

TEST(Impaginazione, DrawingFarFromTheOriginLandsOnThePage) {
    // Model coordinates far from 0 (a slope at x 1000 m, y 300 m).
    IMPAGINATORE im;
    im.CentraOrizzontale = 0;
    auto a = Disegno(3000, 1500, 30000, 100000);
    im.AggiungiDisegno(a);
    im.PosizionaDisegni(4000, 6000);
    const RettangoloR r = RiquadroPagina(im.Disegni[0]);
    EXPECT_DOUBLE_EQ(r.Left, 0.0);
    EXPECT_DOUBLE_EQ(r.Top, -10.0);
    im.CentraOrizzontalePagina(4000, 0);
    EXPECT_DOUBLE_EQ(RiquadroPagina(im.Disegni[0]).Left, 500.0);
    // Vertical distribution of one drawing centres its own span.
    im.Impagina(6000, 0);
    EXPECT_DOUBLE_EQ(RiquadroPagina(im.Disegni[0]).Top, -2250.0);
    EXPECT_DOUBLE_EQ(RiquadroPagina(im.Disegni[0]).Bottom, -3750.0);
}

TEST(Impaginazione, VerticalDistributionEvensTheGaps) {
    IMPAGINATORE im;
    auto a = Disegno(100, 100, 5000);
    auto b = Disegno(100, 200);
    auto c = Disegno(100, 100);
    for (auto* d : {&a, &b, &c}) d->Pagina = 0;
    a.Posizione.y = -5200;   // top -100, bottom -200
    b.Posizione.y = -1200;   // top -1000, bottom -1200
    c.Posizione.y = -300;    // top -200, bottom -300
    im.AggiungiDisegno(a);
    im.AggiungiDisegno(b);
    im.AggiungiDisegno(c);
    im.Impagina(3000, 0);
    // Span 1100 centred (margin 950); heights 400, gaps 350; highest first.
    EXPECT_DOUBLE_EQ(RiquadroPagina(im.Disegni[0]).Top, -950.0);
    EXPECT_DOUBLE_EQ(RiquadroPagina(im.Disegni[2]).Top, -950.0 - 100 - 350);
    EXPECT_DOUBLE_EQ(RiquadroPagina(im.Disegni[1]).Top, -950.0 - 100 - 350 - 100 - 350);
    EXPECT_DOUBLE_EQ(RiquadroPagina(im.Disegni[1]).Bottom, -2050.0);
    // Nothing on another page: nothing moves.
    im.Impagina(3000, 5);
    EXPECT_DOUBLE_EQ(RiquadroPagina(im.Disegni[0]).Top, -950.0);
}

TEST(Impaginazione, PageSizeSnapAndScaleSteps) {
    EXPECT_EQ(IMPAGINATORE::DimensionePagina(200.0, 100.0, 100.0), 2000);
    EXPECT_EQ(IMPAGINATORE::DimensionePagina(287.0, 100.0, 50.0), 1435);
    // Scale steps start from the current scale, wherever it came from.
    EXPECT_EQ(ScalaSuccessiva(1000, -1), 800);
    EXPECT_EQ(ScalaSuccessiva(1000, 1), 2000);
    EXPECT_EQ(ScalaSuccessiva(300, 1), 400);
    EXPECT_EQ(ScalaSuccessiva(300, -1), 250);
    EXPECT_EQ(ScalaSuccessiva(2000, 1), 0);
    EXPECT_EQ(ScalaSuccessiva(50, -1), 0);

    IMPAGINATORE im;
    auto a = Disegno(100, 100, 0, 0);
    im.AggiungiDisegno(a);
    im.Disegni[0].Posizione = PuntoR(74, -130);
    im.AgganciaDisegno(0, 50);
    EXPECT_DOUBLE_EQ(im.Disegni[0].Posizione.x, 50.0);
    EXPECT_DOUBLE_EQ(RiquadroPagina(im.Disegni[0]).Top, -50.0);
}

TEST(Impaginazione, CutDrawingFollowsDeletions) {
    IMPAGINATORE im;
    for (int i = 0; i < 4; ++i) {
        auto d = Disegno(10, 10);
        d.Vista = i;
        im.AggiungiDisegno(d);
    }
    im.Tagliato = 2;
    im.EliminaDisegno(0);
    EXPECT_EQ(im.Tagliato, 1);
    EXPECT_EQ(im.Disegni[im.Tagliato].Vista, 2);
    im.EliminaDisegno(2);
    EXPECT_EQ(im.Tagliato, 1);
    im.EliminaDisegno(1);
    EXPECT_EQ(im.Tagliato, -1);
    im.Tagliato = 0;
    im.EliminaDisegni();
    EXPECT_EQ(im.Tagliato, -1);
}

TEST(Didascalie, MarkersAreReplaced) {
    struct Caso {
        const char* testo;
        int comb;
        double scala;
        int palo, plinto;
        const char* atteso;
    };
    const Caso casi[] = {
        {"Sezione _scala", 0, 100, -1, -2, "Sezione 1:100"},
        {"Sezione _SCALA", 0, 12.5, -1, -2, "Sezione 1:12.5"},
        {"Sezione _Scala", 0, 100.05, -1, -2, "Sezione 1:100"},
        {"_scala e _SCALA", 0, 200, -1, -2, "1:200 e 1:200"},
        {"Fase _comb, _COMB", 3, 100, -1, -2, "Fase 3, _COMB"},
        {"Fase _fase", 2, 100, -1, -2, "Fase 2"},
        {"Palo _PALO _palo plinto _PLINTO", 0, 100, 4, -2, "Palo 4 _palo plinto _PLINTO"},
        {"Plinto _PLINTO", 0, 100, -1, 7, "Plinto 7"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(NomeDisegno(c.testo, c.comb, c.scala, c.palo, c.plinto), c.atteso) << c.testo;
}

TEST(Didascalie, PaintingSetsTheHitBoxAndPickingFollowsThePhase) {
    Lista<DIDASCALIA> l;
    l.Aggiungi(Didascalia("Scala _SCALA", 3, -1));
    l.Aggiungi(Didascalia("Altra vista", 4, -1));
    auto nascosta = Didascalia("Nascosta", 3, -1);
    nascosta.Visibile = 0;
    l.Aggiungi(nascosta);
    auto fase0 = Didascalia("Fase zero", 3, 0);
    fase0.Riquadro = RettangoloR(PuntoR(500, 500), PuntoR(500, 500));
    fase0.Angolo = 30;
    l.Aggiungi(fase0);

    CanvasRegistro c;
    Ze_Dxf d(&c);
    const double scala = 250;
    DisegnaDidascalie(&d, l, 3, 0, &scala, -1, -1, -2, false);
    const auto testi = c.Di("TextOut");
    ASSERT_EQ(testi.size(), 2u);
    EXPECT_EQ(testi[0].Testo, "Scala 1:250");
    EXPECT_EQ(testi[0].Punti[0], TPoint(100, 200));
    EXPECT_EQ(testi[0].Pennello.Style, bsClear);
    EXPECT_EQ(testi[1].Font.Orientation, -300);
    // The box is the text's extent from the anchor (recording canvas: 20
    // high, 10 a character).
    const RettangoloR& r = l.Elemento(0)->Riquadro;
    EXPECT_DOUBLE_EQ(r.Right, 100 + 11 * 10);
    EXPECT_DOUBLE_EQ(r.Bottom, 180);

    // The results window picks with phase -1: the caption of phase 0 is
    // painted there but not picked.
    EXPECT_EQ(TrovaDidascalia(150, 190, 3, l, -1, false), 0);
    EXPECT_EQ(TrovaDidascalia(150, 170, 3, l, -1, false), -1);
    EXPECT_EQ(TrovaDidascalia(510, 495, 3, l, -1, false), -1);
    EXPECT_EQ(TrovaDidascalia(150, 190, 4, l, -1, false), -1);
    // The phase rule takes the captions of every phase too.
    EXPECT_EQ(TrovaDidascalia(150, 190, 3, l, 0, true), 0);
    // Phase 0 asked without the rule: only the caption of phase 0.
    EXPECT_EQ(TrovaDidascalia(150, 190, 3, l, 0, false), -1);
    c.Svuota();
    DisegnaDidascalie(&d, l, 3, 0, &scala, 0, -1, -2, false);
    EXPECT_EQ(c.Conta("TextOut"), 1);
    // Nothing with an empty list.
    Lista<DIDASCALIA> vuota;
    c.Svuota();
    DisegnaDidascalie(&d, vuota, 3, 0, nullptr, -1, -1, -2, false);
    EXPECT_EQ(c.Conta("TextOut"), 0);
}

namespace {

struct Modifica {
    int risultato;
    const char* testo;
    int angolo;
    int soloFase;
};

int EditorProva(DIDASCALIA& d, int* soloFase, void* contesto) {
    const auto* m = static_cast<const Modifica*>(contesto);
    ImpostaTestoDidascalia(d, m->testo);
    d.Angolo = m->angolo;
    d.Font.lfHeight = -99;
    if (soloFase) *soloFase = m->soloFase;
    return m->risultato;
}

}  // namespace

TEST(Didascalie, EditingCancelledChangesNothingAcceptedMarksTheProject) {
    std::vector<int> bits;
    auto precedente = ImpostaGestoreNotifica([&](int b, int) { bits.push_back(b); });
    Lista<DIDASCALIA> l;
    l.Aggiungi(Didascalia("Prima", 0, 0));
    l.Aggiungi(Didascalia("Seconda", 0, -1));

    int i = 0;
    Modifica annulla{2, "Cambiata", 45, 0};
    EXPECT_EQ(ModificaDidascalia(l, i, 5, EditorProva, &annulla), 0);
    EXPECT_EQ(i, -1);
    EXPECT_STREQ(l.Elemento(0)->Testo, "Prima");
    EXPECT_EQ(l.Elemento(0)->Fase, 0);
    EXPECT_EQ(l.Elemento(0)->Angolo, 0);
    EXPECT_EQ(l.Elemento(0)->Font.lfHeight, -20);
    EXPECT_TRUE(bits.empty());

    i = 1;
    Modifica accetta{1, "Nuova", 45, 1};
    EXPECT_EQ(ModificaDidascalia(l, i, 5, EditorProva, &accetta), 1);
    EXPECT_STREQ(l.Elemento(1)->Testo, "Nuova");
    EXPECT_EQ(l.Elemento(1)->Fase, 5);
    EXPECT_EQ(l.Elemento(1)->Riquadro.Rotazione, 45);
    ASSERT_EQ(bits.size(), 1u);
    EXPECT_EQ(bits[0], NOTIFICA_MODIFICA);

    // Emptied and accepted: deleted.
    i = 0;
    Modifica svuota{1, "", 0, 0};
    EXPECT_EQ(ModificaDidascalia(l, i, 5, EditorProva, &svuota), 1);
    ASSERT_EQ(l.count, 1);
    EXPECT_STREQ(l.Elemento(0)->Testo, "Nuova");
    ImpostaGestoreNotifica(precedente);

    EXPECT_EQ(PassoAngoloDidascalia(360, 5), 5);
    EXPECT_EQ(PassoAngoloDidascalia(-360, -5), -5);
    EXPECT_EQ(PassoAngoloDidascalia(355, 5), 360);
}

TEST(Didascalie, PhaseSurvivesTheProjectFile) {
    Lista<DIDASCALIA> l;
    for (int fase : {0, -1, 4}) l.Aggiungi(Didascalia("Testo", 1, fase));
    BinWriter w;
    l.Scrivi(w);
    const auto b = w.Buffer();
    BinReader r(b.data(), b.size());
    Lista<DIDASCALIA> letta;
    ASSERT_TRUE(letta.Leggi(r));
    ASSERT_EQ(letta.count, 3);
    EXPECT_EQ(letta.Elemento(0)->Fase, 0);
    EXPECT_EQ(letta.Elemento(1)->Fase, -1);
    EXPECT_EQ(letta.Elemento(2)->Fase, 4);
}
