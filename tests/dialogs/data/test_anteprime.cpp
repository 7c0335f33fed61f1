// The previews of the intervention editors: what the wall, sheet-pile,
// anchor and gabion pictures draw (recorded on a canvas in logical units,
// one unit a centimetre), their extents, and the pane's zoom, pan, keys,
// font, copy and screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFontDialog>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "AiutiSchermate.h"
#include "ApplicazioneProva.h"
#include "Pl_canvasregistro.h"
#include "ProgettoEsempio.h"
#include "QtRisponditore.h"
#include "U_anteprimamuro.h"
#include "U_frmgradoni.h"
#include "U_frmmuro.h"
#include "U_frmparatia.h"
#include "U_frmtirante.h"
#include "U_gradone.h"
#include "U_muro.h"
#include "U_paratia.h"
#include "U_schedatiranti.h"
#include "U_tirante.h"
#include "Ze_lingua.h"
#include "Ze_utility2.h"
#include "Zeedit.h"

namespace {

constexpr TColor Rosso = RGB(255, 0, 0);

class Anteprime : public ConApplicazione, public ::testing::Test {
protected:
    void TearDown() override { Lingua = 0; }
};

// The recorded calls of one operation drawn with a pen of that colour.
std::vector<ChiamataCanvas> ConPenna(const CanvasRegistro& c, const std::string& op, TColor colore) {
    std::vector<ChiamataCanvas> v;
    for (const ChiamataCanvas& k : c.Di(op))
        if (k.Penna.Color == colore) v.push_back(k);
    return v;
}

double Lunghezza(const ChiamataCanvas& linea) {
    return std::hypot(linea.Punti[1].x - linea.Punti[0].x, linea.Punti[1].y - linea.Punti[0].y);
}

// The lowest and highest ordinates of a recorded polygon.
std::pair<int, int> QuoteY(const ChiamataCanvas& p) {
    int a = p.Punti[0].y, b = a;
    for (const TPoint& q : p.Punti) {
        a = std::min(a, q.y);
        b = std::max(b, q.y);
    }
    return {a, b};
}

bool HaTesto(const CanvasRegistro& c, const std::string& t) {
    for (const ChiamataCanvas& k : c.Di("TextOut"))
        if (k.Testo == t) return true;
    return false;
}

// A horizontal black line at ordinate y (a dimension line).
bool LineaOrizzontaleA(const CanvasRegistro& c, int y, TColor colore = clBlack) {
    for (const ChiamataCanvas& k : ConPenna(c, "LineTo", colore))
        if (k.Punti[0].y == y && k.Punti[1].y == y && k.Punti[0].x != k.Punti[1].x) return true;
    return false;
}

bool LineaVerticaleA(const CanvasRegistro& c, int x, TColor colore = clBlack) {
    for (const ChiamataCanvas& k : ConPenna(c, "LineTo", colore))
        if (k.Punti[0].x == x && k.Punti[1].x == x && k.Punti[0].y != k.Punti[1].y) return true;
    return false;
}

// The picture of a structure on a recording canvas with the pane font.
void Registra(const StrutturaAnteprima& s, const StatoAnteprima& a, CanvasRegistro& c) {
    c.Font->Assign(a.Font);
    Ze_Dxf dxf(&c);
    DisegnaAnteprimaStruttura(s, a, dxf);
}

// A wall with the children the editor gives it: one anchor 0.4 m under
// the head, one pile row under the stem.
void AggiungiFigli(TfrmMuro& d, bool tirante, bool palo) {
    if (tirante) d.Tiranti->btadd2Click();
    if (palo) d.btAddClick();
}

TEST_F(Anteprime, WallExtentsAndReferenceArrows) {
    // The default wall: 0.3 m arrows (the 0.25 m margin above the wall is
    // the smallest distance); the first anchor widens the picture by 0.75 m
    // left and 2.25 m right, the first pile row lowers it by 1 m and raises
    // its top by 0.5 m.
    struct Caso {
        bool tirante, palo;
        int dx0, dy0, dx1, dy1;  // change of the extents from the bare wall's
    };
    const Caso casi[] = {{false, false, 0, 0, 0, 0}, {true, false, -75, 0, 225, 0}, {false, true, 0, -100, 0, 50},
                         {true, true, -75, -100, 225, 50}};
    cMuro nudo(PuntoR(80.0, 42.0));
    StatoAnteprima base;
    CanvasRegistro metrica;
    CalcolaEstensioniStruttura(StrutturaAnteprima::Di(nudo), base, &metrica, true);
    EXPECT_NEAR(base.EstensioniAnteprima[0], 7850, 1);
    EXPECT_NEAR(base.EstensioniAnteprima[1], 3825, 1);
    EXPECT_NEAR(base.EstensioniAnteprima[2], 8100, 1);
    EXPECT_NEAR(base.EstensioniAnteprima[3], 4225, 1);
    EXPECT_EQ(base.Font.Height, 400 / 20);
    for (const Caso& k : casi) {
        SCOPED_TRACE(testing::Message() << k.tirante << k.palo);
        cMuro m(PuntoR(80.0, 42.0));
        TfrmMuro d(nullptr, -1, &m);
        AggiungiFigli(d, k.tirante, k.palo);
        const int* e = d.Anteprima.EstensioniAnteprima;
        EXPECT_NEAR(e[0] - base.EstensioniAnteprima[0], k.dx0, 1);
        EXPECT_NEAR(e[1] - base.EstensioniAnteprima[1], k.dy0, 1);
        EXPECT_NEAR(e[2] - base.EstensioniAnteprima[2], k.dx1, 1);
        EXPECT_NEAR(e[3] - base.EstensioniAnteprima[3], k.dy1, 1);
        // The zoom window is the whole picture.
        EXPECT_EQ(d.Anteprima.FinestraAnteprima[0], e[2] - e[0]);
        EXPECT_EQ(d.Anteprima.FinestraAnteprima[1], e[3] - e[1]);

        CanvasRegistro c;
        Ze_Dxf dxf(&c);
        d.DisegnaAnteprima(dxf);
        const std::vector<ChiamataCanvas> frecce = ConPenna(c, "LineTo", Rosso);
        ASSERT_EQ(frecce.size(), 2u);
        const double L = LunghezzaFrecceRiferimento(StrutturaAnteprima::Di(m), d.Anteprima);
        EXPECT_GE(L, 0.3);
        if (!k.tirante && !k.palo) {
            EXPECT_DOUBLE_EQ(L, 0.3);
        }
        // From the head, one to the right and one down, with filled heads.
        for (const ChiamataCanvas& f : frecce) {
            EXPECT_NEAR(f.Punti[0].x, 8000, 1);
            EXPECT_NEAR(f.Punti[0].y, 4200, 1);
            EXPECT_NEAR(Lunghezza(f), 100.0 * L, 1.5);
        }
        EXPECT_GT(frecce[0].Punti[1].x, frecce[0].Punti[0].x);
        EXPECT_LT(frecce[1].Punti[1].y, frecce[1].Punti[0].y);
        EXPECT_EQ(ConPenna(c, "Polygon", Rosso).size(), 2u);
    }
}

TEST_F(Anteprime, WallChildrenStubsLabelsAndColours) {
    // A shear key and no child: the wall draws itself, grey when inactive.
    cMuro dente(PuntoR(80.0, 42.0));
    dente.PosizioneDente = 2;
    dente.AltezzaDente = 0.5;
    dente.LarghezzaDente = 0.4;
    dente.CostruisciSagoma();
    dente.Attivo = 0;
    StatoAnteprima a;
    CanvasRegistro metrica;
    CalcolaEstensioniStruttura(StrutturaAnteprima::Di(dente), a, &metrica, true);
    {
        CanvasRegistro c;
        Registra(StrutturaAnteprima::Di(dente), a, c);
        ASSERT_GE(c.Conta("Polygon"), 1);
        EXPECT_EQ(c.Di("Polygon")[0].Pennello.Color, static_cast<TColor>(0x808080));
        EXPECT_EQ(c.Di("Polygon")[0].Punti.size(), 12u);
    }

    // Children: the inactive wall is filled with its own colour, the pile
    // row shows its top metre with its width, the anchor its first metre
    // with its lengths.
    cMuro m(PuntoR(80.0, 42.0));
    TfrmMuro d(nullptr, -1, &m);
    AggiungiFigli(d, true, true);
    m.Pali[0]->DiametroPali = 0.45;
    m.Pali[0]->CostruisciSagoma();
    m.Attivo = 0;
    CanvasRegistro c;
    Ze_Dxf dxf(&c);
    d.DisegnaAnteprima(dxf);
    const std::vector<ChiamataCanvas> poligoni = c.Di("Polygon");
    ASSERT_GE(poligoni.size(), 3u);
    EXPECT_EQ(poligoni[0].Pennello.Color, m.Colore);
    EXPECT_EQ(poligoni[0].Penna.Color, clBlack);
    const double s = d.Anteprima.ScalaDisegno;
    const double yc = m.Sagoma.Vertice(4)->y - 1.0;
    // The stub: from one metre below the foundation up to it, with its width.
    const auto [ybasso, yalto] = QuoteY(poligoni[1]);
    EXPECT_NEAR(ybasso, yc * s, 1);
    EXPECT_NEAR(yalto, m.Sagoma.PuntoMinimo().y * s, 1);
    EXPECT_TRUE(HaTesto(c, "0.45"));
    const int h = std::abs(d.Anteprima.Font.Height);
    const int yQuotaPalo = static_cast<int>(std::trunc(yc * s - 1.2 * h));
    EXPECT_TRUE(LineaOrizzontaleA(c, yQuotaPalo));
    // The anchor: cut one metre uphill of the head, its label beyond.
    for (const TPoint& p : poligoni[2].Punti) EXPECT_LE(p.x, 8100);
    const std::vector<ChiamataCanvas> testi = c.Di("TextOut");
    const auto etichetta = std::find_if(testi.begin(), testi.end(),
                                        [](const ChiamataCanvas& k) { return k.Testo == "L=20.00; Lf=5.00 [m]"; });
    ASSERT_NE(etichetta, testi.end());
    EXPECT_EQ(etichetta->AllineamentoTesto, TA_RIGHT | TA_BOTTOM);
    const int w = c.TextWidth(etichetta->Testo);
    EXPECT_NEAR(etichetta->Punti[0].x, std::trunc(8100 + 1.1 * w), 1);
    EXPECT_NEAR(etichetta->Punti[0].y, QuoteY(poligoni[2]).first, 1);
    // With pile rows the horizontal chain runs above the wall.
    const TSize mmm = c.TextExtent("MMM");
    const double scarto = 1.1 * std::max(mmm.cx, mmm.cy);
    EXPECT_TRUE(LineaOrizzontaleA(c, static_cast<int>(std::trunc(m.Sagoma.PuntoMassimo().y * s + scarto))));
    EXPECT_TRUE(LineaVerticaleA(c, static_cast<int>(std::trunc(m.Sagoma.PuntoMinimo().x * s - 15))));

    // A pile row wholly below the clipping line, or with no outline, shows
    // neither a stub nor its width.
    for (int caso = 0; caso < 2; ++caso) {
        if (caso == 0) {
            m.Pali[0]->Posizione.y = 20.0;
            m.Pali[0]->CostruisciSagoma();
        } else {
            m.Pali[0]->Sagoma.Svuota();
        }
        CanvasRegistro v;
        Ze_Dxf dv(&v);
        d.DisegnaAnteprima(dv);
        EXPECT_EQ(v.Conta("Polygon"), static_cast<int>(poligoni.size()) - 1) << caso;
        EXPECT_FALSE(HaTesto(v, "0.45")) << caso;
        EXPECT_FALSE(LineaOrizzontaleA(v, yQuotaPalo)) << caso;
    }
}

TEST_F(Anteprime, ExtentsTakeInEveryChild) {
    // A pile row 6 m uphill of the wall and a large pane font: the stub and
    // the anchor's label still lie inside the picture.
    cMuro m(PuntoR(80.0, 42.0));
    TfrmMuro d(nullptr, -1, &m);
    AggiungiFigli(d, true, true);
    d.XPaloRelativa = 6.0;
    d.EditXPalo->Aggiorna();
    d.ConfermaPalo();
    d.Anteprima.Font.Height = 60;
    StatoAnteprima& a = d.Anteprima;
    CanvasRegistro metrica;
    CalcolaEstensioniStruttura(StrutturaAnteprima::Di(m), a, &metrica, false);
    CanvasRegistro c;
    Registra(StrutturaAnteprima::Di(m), a, c);
    const std::vector<ChiamataCanvas> poligoni = c.Di("Polygon");
    ASSERT_GE(poligoni.size(), 3u);
    for (const ChiamataCanvas& p : poligoni)
        for (const TPoint& q : p.Punti) {
            EXPECT_GE(q.x, a.EstensioniAnteprima[0]);
            EXPECT_LE(q.x, a.EstensioniAnteprima[2]);
            EXPECT_GE(q.y, a.EstensioniAnteprima[1]);
            EXPECT_LE(q.y, a.EstensioniAnteprima[3]);
        }
    for (const ChiamataCanvas& t : c.Di("TextOut")) {
        if (t.Testo.rfind("L=", 0) == 0) {
            EXPECT_LE(t.Punti[0].x, a.EstensioniAnteprima[2]);
        }
    }
    EXPECT_GE(a.EstensioniAnteprima[2], 8625);
    EXPECT_EQ(a.FinestraAnteprima[0], a.EstensioniAnteprima[2] - a.EstensioniAnteprima[0]);

    // A commit that moves nothing keeps the zoom; moving the row out of the
    // picture brings the whole picture back.
    d.CalcolaEstensioniAnteprima();
    d.Anteprima.Zoom(-1);
    const int zoom = d.Anteprima.FinestraAnteprima[0];
    d.ConfermaPalo();
    EXPECT_EQ(d.Anteprima.FinestraAnteprima[0], zoom);
    d.XPaloRelativa = 12.0;
    d.EditXPalo->Aggiorna();
    d.ConfermaPalo();
    EXPECT_GE(d.Anteprima.EstensioniAnteprima[2], 9225);
    EXPECT_EQ(d.Anteprima.FinestraAnteprima[0],
              d.Anteprima.EstensioniAnteprima[2] - d.Anteprima.EstensioniAnteprima[0]);
}

TEST_F(Anteprime, SheetPileDimensionsArrowsAndExtents) {
    cParatia p(PuntoR(80.0, 42.0));
    TfrmParatia d(nullptr, -1, &p);
    const int e0[4] = {d.Anteprima.EstensioniAnteprima[0], d.Anteprima.EstensioniAnteprima[1],
                       d.Anteprima.EstensioniAnteprima[2], d.Anteprima.EstensioniAnteprima[3]};
    // No margin: the outline's box.
    EXPECT_NEAR(e0[0], p.Sagoma.PuntoMinimo().x * 100, 1);
    EXPECT_NEAR(e0[3], 4200, 1);
    // The pane font follows every computation of the extents.
    EXPECT_EQ(d.Anteprima.Font.Height, std::max(e0[2] - e0[0], e0[3] - e0[1]) / 20);

    CanvasRegistro c;
    Ze_Dxf dxf(&c);
    d.DisegnaAnteprima(dxf);
    // Arrows of twice the curb width (1.2 m), the depth of the picture
    // allowing.
    const std::vector<ChiamataCanvas> frecce = ConPenna(c, "LineTo", Rosso);
    ASSERT_EQ(frecce.size(), 2u);
    for (const ChiamataCanvas& f : frecce) EXPECT_NEAR(Lunghezza(f), 120.0, 1.5);
    // A vertical chain left of the outline; across, only the pile diameter
    // below it.
    EXPECT_TRUE(LineaVerticaleA(c, static_cast<int>(std::trunc(p.Sagoma.PuntoMinimo().x * 100 - 15))));
    EXPECT_TRUE(HaTesto(c, "0.50"));
    int orizzontali = 0;
    for (const ChiamataCanvas& k : ConPenna(c, "LineTo", clBlack))
        orizzontali += k.Punti[0].y == k.Punti[1].y && std::abs(k.Punti[1].x - k.Punti[0].x) > 10;
    EXPECT_EQ(orizzontali, 1);
    const TSize t = c.TextExtent("0.50");
    EXPECT_TRUE(LineaOrizzontaleA(c, static_cast<int>(std::trunc(p.Sagoma.PuntoMinimo().y * 100 - 1.2 * std::max(t.cx, t.cy)))));

    // The first anchor widens the picture by 3.75 m on the right, and more
    // when its label (lettered a twentieth of this tall picture) needs it.
    d.Tiranti->btadd2Click();
    StatoAnteprima margini = d.Anteprima;
    CalcolaEstensioniStruttura(StrutturaAnteprima::Di(p), margini, nullptr, true);
    EXPECT_NEAR(margini.EstensioniAnteprima[2] - e0[2], 375, 1);
    EXPECT_GE(d.Anteprima.EstensioniAnteprima[2], margini.EstensioniAnteprima[2]);
    EXPECT_EQ(d.Anteprima.EstensioniAnteprima[0], e0[0]);

    // A narrow curb or a short wall: the arrows keep their 0.3 m.
    cParatia corta(PuntoR(80.0, 42.0));
    corta.LarghezzaCordolo = 0.1;
    corta.DiametroPali = 0.1;
    corta.CostruisciSagoma();
    StatoAnteprima a;
    CalcolaEstensioniStruttura(StrutturaAnteprima::Di(corta), a, nullptr, true);
    EXPECT_DOUBLE_EQ(LunghezzaFrecceRiferimento(StrutturaAnteprima::Di(corta), a), 0.3);
}

TEST_F(Anteprime, AnchorLengthDimensions) {
    struct Caso {
        double lunghezza, fondazione;
        std::vector<std::string> testi;
    };
    const Caso casi[] = {{20.0, 5.0, {"15.00", "5.00"}}, {10.0, 10.0, {"10.00"}}};
    for (const Caso& k : casi) {
        cTirante t(PuntoR(50.0, 30.0));
        t.Lunghezza = k.lunghezza;
        t.LunghezzaFondazione = k.fondazione;
        TfrmTirante d(nullptr, -1, &t);
        d.AggiornaSagomaAnteprima();
        CanvasRegistro c;
        Ze_Dxf dxf(&c);
        d.QuoteAnteprima(dxf);
        ASSERT_EQ(c.Conta("TextOut"), static_cast<int>(k.testi.size()));
        EXPECT_EQ(c.Conta("LineTo"), static_cast<int>(k.testi.size()));
        for (size_t i = 0; i < k.testi.size(); ++i) {
            const ChiamataCanvas x = c.Di("TextOut")[i];
            EXPECT_EQ(x.Testo, k.testi[i]);
            EXPECT_EQ(x.Font.Orientation, 150);  // along the 15 degrees bar
            EXPECT_EQ(x.AllineamentoTesto, TA_RIGHT | TA_TOP);
        }
        // The window one metre larger than the picture; Restore without it.
        const int* e = d.Anteprima.EstensioniAnteprima;
        EXPECT_EQ(d.Anteprima.FinestraAnteprima[0], e[2] - e[0] + 100);
        d.Rirpistina1Click();
        EXPECT_EQ(d.Anteprima.FinestraAnteprima[0], e[2] - e[0]);
    }
}

// Counts the paints a widget gets.
class ContaDisegni : public QObject {
public:
    int disegni = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++disegni;
        return false;
    }
};

// Leaving an edit of what the anchor's picture shows draws the picture
// again at once, the bond length as the others: the lengths lettered along
// the bar are the ones typed.
TEST_F(Anteprime, AnchorPreviewFollowsEveryEditItShows) {
    struct Caso {
        int lingua;
        TZeEdit* TfrmTirante::*campo;
        const char* testo;
        std::vector<std::string> quote;
        const char* schermata;
    };
    const Caso casi[] = {
        {0, &TfrmTirante::EditFondazione, "8", {"12.00", "8.00"}, "anteprima_tirante_fondazione_it.png"},
        {1, &TfrmTirante::EditFondazione, "3", {"17.00", "3.00"}, "anteprima_tirante_fondazione_en.png"},
        {0, &TfrmTirante::EditLunghezza, "25", {"20.00", "5.00"}, nullptr},
        {0, &TfrmTirante::EditInclinazione, "30", {"15.00", "5.00"}, nullptr}};
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.testo);
        Lingua = k.lingua;
        cTirante t(PuntoR(50.0, 30.0));
        t.Lunghezza = 20.0;
        t.LunghezzaFondazione = 5.0;
        TfrmTirante d(nullptr, -1, &t);
        d.show();
        QCoreApplication::processEvents();
        ContaDisegni conta;
        d.Panelgrph->installEventFilter(&conta);
        TZeEdit* e = d.*k.campo;
        e->setText(QString::fromLatin1(k.testo));
        e->GetValue();
        emit e->editingFinished();
        QCoreApplication::processEvents();
        EXPECT_GT(conta.disegni, 0);
        CanvasRegistro c;
        d.Panelgrph->DisegnaSu(&c, 600, 400);
        std::vector<std::string> testi;
        for (const ChiamataCanvas& x : c.Di("TextOut")) testi.push_back(x.Testo);
        EXPECT_EQ(testi, k.quote);
        if (k.schermata) SalvaSchermata(&d, k.schermata);
        d.Panelgrph->removeEventFilter(&conta);
    }
}

TEST_F(Anteprime, TurnedTextsReadAsOnThePaper) {
    // Under the y-up mapping a logical quarter turn of -900 reads upward on
    // the panel (the vertical chain's values stand left of their line), and
    // the anchor's lengths follow the bar down at 15 degrees.
    cParatia p(PuntoR(80.0, 42.0));
    TfrmParatia dp(nullptr, -1, &p);
    CanvasRegistro schermo;
    dp.Panelgrph->DisegnaSu(&schermo, 400, 600);
    const std::vector<ChiamataCanvas> testi = schermo.Di("TextOut");
    const auto altezza = std::find_if(testi.begin(), testi.end(),
                                      [](const ChiamataCanvas& k) { return k.Testo == "9.40"; });
    ASSERT_NE(altezza, testi.end());
    EXPECT_EQ(altezza->Font.Orientation, 900);
    cTirante t(PuntoR(50.0, 30.0));
    TfrmTirante dt(nullptr, -1, &t);
    CanvasRegistro barra;
    dt.Panelgrph->DisegnaSu(&barra, 600, 400);
    ASSERT_EQ(barra.Conta("TextOut"), 2);
    for (const ChiamataCanvas& k : barra.Di("TextOut")) EXPECT_EQ(k.Font.Orientation, -150);
}

TEST_F(Anteprime, ZoomTableAndWheel) {
    // Wheel toward the user (negative) zooms in, away zooms out, no turn
    // does nothing; zooming in stops at 10 units, a smaller window does not
    // grow (trunc(9 x 1.1) = 9), and zooming out stops short of the cap.
    struct Caso {
        int finestra, delta, passi, atteso;
    };
    const Caso casi[] = {{1000, -1, 1, 909}, {1000, 1, 1, 1100}, {1000, 0, 5, 1000}, {1000, -1, 200, 10},
                         {10, 1, 1, 11},     {9, 1, 3, 9},       {9, -1, 3, 9},      {0, -1, 2, 0}};
    for (const Caso& k : casi) {
        StatoAnteprima s;
        s.FinestraAnteprima[0] = s.FinestraAnteprima[1] = k.finestra;
        for (int i = 0; i < k.passi; ++i) s.Zoom(k.delta);
        EXPECT_EQ(s.FinestraAnteprima[0], k.atteso) << k.finestra << " " << k.delta << " " << k.passi;
    }
    StatoAnteprima s;
    s.FinestraAnteprima[0] = s.FinestraAnteprima[1] = 1000;
    for (int i = 0; i < 500; ++i) s.Zoom(1);
    EXPECT_LE(s.FinestraAnteprima[0], StatoAnteprima::ZoomMassimo);
    EXPECT_GT(s.FinestraAnteprima[0], StatoAnteprima::ZoomMassimo / 2);

    // Through the dialog: the wheel over any part of it.
    cMuro m(PuntoR(80.0, 42.0));
    TfrmMuro d(nullptr, -1, &m);
    const int w = d.Anteprima.FinestraAnteprima[0];
    auto ruota = [&d](int delta) {
        QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&d, &e);
    };
    ruota(-120);
    EXPECT_EQ(d.Anteprima.FinestraAnteprima[0], static_cast<int>(std::trunc(w / 1.1)));
    ruota(0);
    EXPECT_EQ(d.Anteprima.FinestraAnteprima[0], static_cast<int>(std::trunc(w / 1.1)));
    d.Rirpistina1Click();
    ruota(120);
    EXPECT_EQ(d.Anteprima.FinestraAnteprima[0], static_cast<int>(std::trunc(w * 1.1)));

    // An empty outline maps without dividing by zero.
    MappaturaAnteprima mp;
    const int zero[4] = {0, 0, 0, 0};
    mp.Imposta(0, 0, zero, zero, zero);
    EXPECT_TRUE(std::isfinite(mp.k));
    EXPECT_GT(mp.k, 0.0);
}

TEST_F(Anteprime, PanStartsAfterTheFirstMiddlePress) {
    cMuro m(PuntoR(80.0, 42.0));
    TfrmMuro d(nullptr, -1, &m);
    d.show();
    auto mouse = [&d](QEvent::Type t, Qt::MouseButton b, QPoint p) {
        QMouseEvent e(t, QPointF(p), d.Panelgrph->mapToGlobal(QPointF(p)), b, t == QEvent::MouseMove ? Qt::NoButton : b,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(d.Panelgrph, &e);
    };
    auto trascina = [&](Qt::MouseButton b) {
        mouse(QEvent::MouseButtonPress, b, QPoint(100, 100));
        mouse(QEvent::MouseMove, b, QPoint(110, 105));
        mouse(QEvent::MouseButtonRelease, b, QPoint(130, 90));
    };
    trascina(Qt::LeftButton);
    EXPECT_EQ(d.Anteprima.SpostamentoAnteprima[0], 0);
    EXPECT_EQ(d.Anteprima.SpostamentoAnteprima[1], 0);
    trascina(Qt::MiddleButton);
    EXPECT_EQ(d.Anteprima.SpostamentoAnteprima[0], 30);
    EXPECT_EQ(d.Anteprima.SpostamentoAnteprima[1], -10);
    trascina(Qt::LeftButton);
    EXPECT_EQ(d.Anteprima.SpostamentoAnteprima[0], 60);
    EXPECT_FALSE(d.Anteprima.TrascinamentoInCorso);
    // The picture follows the pan.
    const MappaturaAnteprima a = d.ImpostaVistaAnteprima();
    d.Rirpistina1Click();
    const MappaturaAnteprima b = d.ImpostaVistaAnteprima();
    EXPECT_NEAR(a.ox - b.ox, 60.0, 1e-6);
    EXPECT_EQ(d.Anteprima.SpostamentoAnteprima[0], 0);
}

TEST_F(Anteprime, FontChoiceKeepsTheWholeFont) {
    cMuro m(PuntoR(80.0, 42.0));
    TfrmMuro d(nullptr, -1, &m);
    const TFont prima = d.Anteprima.Font;
    EXPECT_EQ(prima.Name, "Times New Roman");
    RisponditoreScritto r;
    // Esc inside the chooser cancels the whole dialog: nothing changes.
    r.Rispondi([](RichiestaModale& q) {
        auto* f = q.dialogo->findChild<QFontDialog*>(QStringLiteral("SceltaFont"));
        f->setCurrentFont(QFont(QStringLiteral("DejaVu Sans"), 30));
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(f, &esc);
        EXPECT_FALSE(q.dialogo->isVisible());
        return 0;
    });
    d.Caratteri1Click();
    EXPECT_EQ(d.Anteprima.Font.Name, prima.Name);
    EXPECT_EQ(d.Anteprima.Font.Height, prima.Height);
    // Face, size, style and colour, from a double click on the panel.
    r.Rispondi([](RichiestaModale& q) {
        EXPECT_EQ(q.nome, QStringLiteral("FontDialog1"));
        auto* f = q.dialogo->findChild<QFontDialog*>(QStringLiteral("SceltaFont"));
        QFont scelto(QStringLiteral("DejaVu Sans"), 14);
        scelto.setBold(true);
        scelto.setItalic(true);
        f->setCurrentFont(scelto);
        q.dialogo->findChild<QPushButton*>(QStringLiteral("ColoreFont"))->click();
        return 1;
    });
    r.Rispondi([](RichiestaModale& q) {
        static_cast<QColorDialog*>(q.dialogo)->setCurrentColor(QColor(0, 0, 255));
        return 1;
    });
    QMouseEvent doppio(QEvent::MouseButtonDblClick, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QCoreApplication::sendEvent(d.Panelgrph, &doppio);
    const TFont& f = d.Anteprima.Font;
    EXPECT_EQ(f.Size(), 14);
    EXPECT_TRUE(f.Style.Contains(fsBold));
    EXPECT_TRUE(f.Style.Contains(fsItalic));
    EXPECT_EQ(f.Color, RGB(0, 0, 255));
    // The wall keeps the chosen height through its edits.
    const int altezza = f.Height;
    d.ZeEdit1Exit();
    EXPECT_EQ(d.Anteprima.Font.Height, altezza);
    EXPECT_EQ(r.Rimasti(), 0u);

    // The sheet-pile wall gives it the height of its picture again.
    cParatia p(PuntoR(80.0, 42.0));
    TfrmParatia dp(nullptr, -1, &p);
    dp.Anteprima.Font.Height = 7;
    dp.ZeEdit12Exit();
    EXPECT_NE(dp.Anteprima.Font.Height, 7);

    // The anchor's panel ignores a double click.
    cTirante t(PuntoR(50.0, 30.0));
    TfrmTirante dt(nullptr, -1, &t);
    QCoreApplication::sendEvent(dt.Panelgrph, &doppio);
    EXPECT_EQ(r.Richieste().size(), 3u);
}

TEST_F(Anteprime, CopyIsAsLargeAsTheDialog) {
    cParatia p(PuntoR(80.0, 42.0));
    TfrmParatia d(nullptr, -1, &p);
    d.resize(1000, 700);
    d.show();
    QApplication::clipboard()->clear();
    RisponditoreScritto r;
    d.CopiaImmagineAnteprima();
    EXPECT_TRUE(r.Testi().empty());
    const QImage img = QApplication::clipboard()->image();
    EXPECT_EQ(img.size(), d.size());
    int disegnati = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) disegnati += (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(disegnati, 100);
}

TEST_F(Anteprime, GabionPreviewDimensionsNumbersKeysAndMenu) {
    ProgettoEsempio progetto;
    cGradone g(PuntoR(75.0, 40.0));
    TfrmGradoni d(nullptr, -1, &g);
    EXPECT_EQ(d.PanelG->objectName(), QStringLiteral("PanelG"));
    EXPECT_EQ(d.Copiaimmagina1->text(), QStringLiteral("Copia immagina"));
    EXPECT_EQ(d.Rirpistina1->text(), QStringLiteral("Rirpistina"));
    ASSERT_NE(d.Numeravertici1, nullptr);
    const int* e = d.Anteprima.EstensioniAnteprima;
    EXPECT_NEAR(e[3], 4000, 1);
    EXPECT_EQ(d.Anteprima.Font.Height, std::max(e[2] - e[0], e[3] - e[1]) / 20);

    // Red chains below and left of the outline, in the dialog's font.
    const double s = d.Anteprima.ScalaDisegno;
    auto disegna = [&d](CanvasRegistro& c, bool schermo) {
        Ze_Dxf dxf(&c);
        d.DisegnaAnteprima(dxf, &c, schermo);
    };
    CanvasRegistro c;
    disegna(c, false);
    EXPECT_TRUE(LineaOrizzontaleA(c, static_cast<int>(std::trunc(g.Sagoma.PuntoMinimo().y * s - 1.2 * d.MisuraMMM())), Rosso));
    EXPECT_TRUE(LineaVerticaleA(c, static_cast<int>(std::trunc(g.Sagoma.PuntoMinimo().x * s - 15)), Rosso));
    ASSERT_GT(c.Conta("TextOut"), 0);
    EXPECT_EQ(c.Di("TextOut")[0].Font.Name, d.FontDialogo().Name);
    EXPECT_EQ(c.Di("Polygon")[0].Pennello.Color, g.Colore);
    // The vertex numbers only on the screen, and only when asked.
    d.Numeravertici1Click();
    CanvasRegistro schermo, copia;
    disegna(schermo, true);
    disegna(copia, false);
    EXPECT_EQ(schermo.Conta("TextOut") - copia.Conta("TextOut"), g.Sagoma.NumeroVertici());
    EXPECT_EQ(copia.Conta("TextOut"), c.Conta("TextOut"));

    // Keys act while no field has the focus.
    d.resize(900, 600);
    d.show();
    auto tasto = [&d](int k, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QKeyEvent tastoPremuto(QEvent::KeyPress, k, mod);
        QCoreApplication::sendEvent(&d, &tastoPremuto);
    };
    d.PanelG->setFocus();
    const int h = d.height();
    const int w = d.Anteprima.FinestraAnteprima[0];
    tasto(Qt::Key_Left);
    EXPECT_EQ(d.Anteprima.SpostamentoAnteprima[0], static_cast<int>(std::trunc(-0.1 * h)));
    tasto(Qt::Key_Down);
    EXPECT_EQ(d.Anteprima.SpostamentoAnteprima[1], static_cast<int>(std::trunc(0.1 * h)));
    tasto(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(d.Anteprima.FinestraAnteprima[0], static_cast<int>(std::trunc(w / 1.1)));
    tasto(Qt::Key_Home);
    EXPECT_EQ(d.Anteprima.SpostamentoAnteprima[0], 0);
    EXPECT_EQ(d.Anteprima.FinestraAnteprima[0], w);
    d.EditNome->setFocus();
    tasto(Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(d.Anteprima.FinestraAnteprima[0], w);

    // An edit of the steps rebuilds the extents and the picture.
    d.ZeEditNumero->setText(QStringLiteral("5"));
    d.ZeEdit39Exit();
    EXPECT_NEAR(d.Anteprima.EstensioniAnteprima[3], 4000, 1);
    EXPECT_NEAR(d.Anteprima.EstensioniAnteprima[1], std::trunc((40.0 - 5.5) * 100), 1);
    SalvaSchermata(&d, "anteprima_gradoni.png");
}

// A screenshot of an editor, saved beside the test program, with its pixels
// counted by colour inside the preview pane and outside it.
struct Schermata {
    QSize dimensione;
    std::map<QRgb, int> pannello, fuori;
};

Schermata Scatta(EditorIntervento& d, const char* nome) {
    SalvaSchermata(&d, nome);
    const QImage im = d.grab().toImage();
    const QRect r(d.Panelgrph->mapTo(&d, QPoint(0, 0)), d.Panelgrph->size());
    Schermata s{im.size(), {}, {}};
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) (r.contains(x, y) ? s.pannello : s.fuori)[im.pixel(x, y) & 0xFFFFFF]++;
    return s;
}

TEST_F(Anteprime, ScreenshotsOfTheWallSheetPileAndAnchorPreviews) {
    constexpr QRgb bianco = 0xFFFFFF, nero = 0x000000, verdeAcqua = 0x008080, rosso = 0xFF0000;
    constexpr QRgb tratteggio = 0xA4C8F0;
    cMuro m(PuntoR(80.0, 42.0));
    TfrmMuro dm(nullptr, -1, &m);
    AggiungiFigli(dm, true, true);
    dm.Tiranti->btadd2Click();
    cParatia p(PuntoR(80.0, 42.0));
    TfrmParatia dp(nullptr, -1, &p);
    dp.Tiranti->btadd2Click();
    cTirante t(PuntoR(50.0, 30.0));
    TfrmTirante dt(nullptr, -1, &t);
    const std::pair<EditorIntervento*, const char*> casi[] = {
        {&dm, "anteprima_muro.png"}, {&dp, "anteprima_paratia.png"}, {&dt, "anteprima_tirante.png"}};
    for (const auto& [d, nome] : casi) {
        SCOPED_TRACE(nome);
        const Schermata s = Scatta(*d, nome);
        // The whole dialog, its preview a white pane with the section filled
        // in teal and outlined and dimensioned in black, drawn in the pane only.
        EXPECT_EQ(s.dimensione, d->size());
        int pannello = 0;
        for (const auto& [c, n] : s.pannello) pannello += n;
        EXPECT_GT(s.pannello.at(bianco), pannello / 2);
        EXPECT_GT(s.pannello.at(verdeAcqua), 2000);
        EXPECT_GT(s.pannello.at(nero), 1000);
        EXPECT_EQ(s.fuori.count(verdeAcqua), 0u);
        if (d == &dt) {
            // The anchor alone: its bonded length hatched, no pull arrow.
            EXPECT_GT(s.pannello.at(tratteggio), 500);
            EXPECT_EQ(s.pannello.count(rosso), 0u);
        } else {
            // The wall and the sheet pile with their active anchors: the red
            // arrows of the applied pull.
            EXPECT_GT(s.pannello.at(rosso), 50);
        }
    }
}

TEST_F(Anteprime, EnglishMenuCaptions) {
    // Every editor's menu speaks English, "Colore" included.
    Lingua = 1;
    cMuro m(PuntoR(80.0, 42.0));
    cParatia p(PuntoR(80.0, 42.0));
    cTirante t(PuntoR(50.0, 30.0));
    cGradone g(PuntoR(75.0, 40.0));
    TfrmMuro dm(nullptr, -1, &m);
    TfrmParatia dp(nullptr, -1, &p);
    TfrmTirante dt(nullptr, -1, &t);
    TfrmGradoni dg(nullptr, -1, &g);
    const std::pair<EditorIntervento*, const char*> casi[] = {
        {&dm, "Colour"}, {&dp, "Colour"}, {&dt, "Colour"}, {&dg, "Colour"}};
    for (const auto& [e, colore] : casi) {
        SCOPED_TRACE(e->objectName().toStdString());
        EXPECT_EQ(e->Caratteri1->text(), QStringLiteral("Char"));
        EXPECT_EQ(e->Copiaimmagina1->text(), QStringLiteral("Copy image"));
        EXPECT_EQ(e->Rirpistina1->text(), QStringLiteral("Home"));
        EXPECT_EQ(e->Colore1->text(), QString::fromLatin1(colore));
        EXPECT_EQ(e->Numeravertici1 != nullptr, e == &dg);
    }
    EXPECT_EQ(dg.Numeravertici1->text(), QStringLiteral("Numbers points"));
}

}  // namespace
