// Pens and brushes with their save slot, logical fonts, formatted texts,
// dimension lines, and the walks over a window's bound edits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Pl_canvasregistro.h"
#include "RegistroMessaggi.h"
#include "Ze_msg.h"
#include "Ze_utility2.h"

// ScegliPenna and ScegliPennello change the canvas and record the choice on the device; a last
// argument of 1 first puts the current pen or brush into the save slot, from which
// RipristinaPennaPennello takes it back. The slot holds one pen, not a stack: green is saved
// first, then red over it, so green can no longer be recovered.
TEST(PennaPennello, SaveSlotAndDeviceRecord) {
    CanvasRegistro cv;
    Ze_Dxf d(&cv);
    cv.Pen->Color = clGreen;
    cv.Pen->Width = 2;
    cv.Pen->Style = psDot;

    // A thickness of 0.0 reaches the canvas as width 0 but is recorded on the device as 0.1, so
    // the two are checked apart.
    ScegliPenna(&d, clRed, psDash, 0.0, 1);
    EXPECT_EQ(cv.Pen->Width, 0);
    EXPECT_EQ(cv.Pen->Color, clRed);
    EXPECT_EQ(cv.Pen->Style, psDash);
    EXPECT_DOUBLE_EQ(d.SpessorePenna, 0.1);
    EXPECT_EQ(d.ColorePenna, clRed);

    ScegliPenna(&d, clBlue, psSolid, 3.0, 1);  // the second save overwrites the slot
    EXPECT_DOUBLE_EQ(d.SpessorePenna, 3.0);
    // With 0 nothing is saved, so the slot still holds the pen that blue replaced: red, width 0,
    // dashed. The restore below brings that one back, both on the canvas and in the device's
    // record.
    ScegliPenna(&d, clYellow, psClear, 5.0, 0);
    RipristinaPennaPennello(&d, 0, 1);
    EXPECT_EQ(cv.Pen->Color, clRed);
    EXPECT_EQ(cv.Pen->Width, 0);
    EXPECT_EQ(cv.Pen->Style, psDash);
    EXPECT_EQ(d.ColorePenna, clRed);

    cv.Brush->Color = clSilver;
    cv.Brush->Style = bsCross;
    ScegliPennello(&d, clNavy, bsSolid, 1);
    EXPECT_EQ(d.ColorePennello, clNavy);
    ScegliPennello(&d, clMaroon, bsClear, 0);
    // The first flag asks for the brush, the second for the pen. Maroon was chosen without saving,
    // so the slot still holds the silver cross that navy replaced.
    RipristinaPennaPennello(&d, 1, 0);
    EXPECT_EQ(cv.Brush->Color, clSilver);
    EXPECT_EQ(cv.Brush->Style, bsCross);
    EXPECT_EQ(d.ColorePennello, clSilver);
    EXPECT_EQ(cv.Pen->Color, clRed);  // pen untouched

    // A null device is allowed; a device without canvas records only.
    ScegliPenna(nullptr, clRed, psSolid, 1, 1);
    ScegliPennello(nullptr, clRed, bsSolid, 1);
    RipristinaPennaPennello(nullptr, 1, 1);
    // With no canvas behind it, the device's own fields are the place where the choice can be
    // seen.
    Ze_Dxf solo(nullptr);
    ScegliPenna(&solo, clLime, psSolid, 2.5, 1);
    EXPECT_EQ(solo.ColorePenna, clLime);
    EXPECT_DOUBLE_EQ(solo.SpessorePenna, 2.5);
}

TEST(FontLogico, LogicalFontRoundTrip) {
    TFont f;
    f.Name = "Arial";
    f.Height = -16;
    f.Style << fsBold << fsItalic;
    f.Charset = 0;
    f.Color = clRed;
    LOGFONT lf;
    // LOGFONT angles are in tenths of a degree, so -900 is a quarter turn; it goes to both
    // escapement and orientation.
    LogFontDaFont(lf, &f, -900);
    EXPECT_EQ(lf.lfHeight, -16);
    EXPECT_EQ(lf.lfWidth, 0);
    EXPECT_EQ(lf.lfEscapement, -900);
    EXPECT_EQ(lf.lfOrientation, -900);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 0);
    EXPECT_EQ(lf.lfOutPrecision, 7);
    EXPECT_EQ(lf.lfPitchAndFamily, 2);
    EXPECT_STREQ(lf.lfFaceName, "Arial");

    // The caller owns the returned font, hence the unique_ptr. A LOGFONT has no colour field, so
    // the colour is passed beside it and the red of f is lost on the way.
    std::unique_ptr<TFont> g(CreaFontDaLogFont(lf, clBlue));
    EXPECT_EQ(g->Name, "Arial");
    EXPECT_EQ(g->Orientation, -900);
    EXPECT_EQ(g->Color, clBlue);
    EXPECT_TRUE(g->Style.Contains(fsBold) && g->Style.Contains(fsItalic));

    CanvasRegistro cv;
    ImpostaFontCanvas(&cv, 450, &f);
    EXPECT_EQ(cv.Font->Orientation, 450);
    EXPECT_EQ(cv.Font->Color, clRed);
    EXPECT_EQ(cv.Font->Height, -16);
    ImpostaFontCanvas(&cv, 0, nullptr);  // nothing
    EXPECT_EQ(cv.Font->Orientation, 450);

    // A face name longer than the field is cut and stays terminated.
    f.Name = std::string(40, 'N');
    LogFontDaFont(lf, &f, 0);
    // LF_FACESIZE counts the terminator too, so one letter less than that survives of the 40.
    EXPECT_EQ(std::string(lf.lfFaceName), std::string(LF_FACESIZE - 1, 'N'));
}

TEST(TestoFormattato, FirstMarker) {
    EXPECT_EQ(PrimoMarcatore("abc"), "");
    // The marker nearest the start wins, whatever its letter: __B at index 1 comes before __S at
    // index 5. A text without markers gives an empty string.
    EXPECT_EQ(PrimoMarcatore("a__Bb__Sc"), "__B");
    EXPECT_EQ(PrimoMarcatore("__C__P"), "__C");
    EXPECT_EQ(PrimoMarcatore("x__A"), "__A");
}

namespace {
struct Uscita {
    int x, y;
    std::string testo;
    int altezza;
};

// Takes the height from the font stored with each recorded call, not from the canvas, whose font
// is back at its starting height by the time the checks run.
std::vector<Uscita> Testi(const CanvasRegistro& cv) {
    std::vector<Uscita> r;
    for (const auto& c : cv.Di("TextOut")) r.push_back({c.Punti[0].x, c.Punti[0].y, c.Testo, c.Font.Height});
    return r;
}
}  // namespace

// Here y grows upward and a character is half the text height wide. Each shift starts from the
// position already cut to an integer, so the baseline may not come back exactly: at height 14 a
// superscript goes from 100 + 3.5 to 103, then from 103 - 3.5 to 99, not 100.
TEST(TestoFormattato, SubscriptAndSuperscriptPositions) {
    struct Caso {
        int altezza;
        const char* testo;
        std::vector<Uscita> attese;
    } casi[] = {
        // h 14: c at 100 - 7 with half height, the rest back at 100.
        {-14, "f__Pc__P= 10", {{0, 100, "f", -14}, {7, 93, "c", -7}, {10, 100, "= 10", -14}}},
        // h 13: 93.5 and 99.5 are cut toward zero.
        {-13, "f__Pc__P= 10", {{0, 100, "f", -13}, {6, 93, "c", -6}, {9, 99, "= 10", -13}}},
        // superscript: raised by a quarter, back down by a quarter.
        {-14, "m__A2__Ax", {{0, 100, "m", -14}, {7, 103, "2", -7}, {10, 99, "x", -14}}},
        // a new line: back to x0, one text height lower; C follows B.
        {-14, "A__RB__RC", {{0, 100, "A", -14}, {0, 86, "B", -14}, {7, 86, "C", -14}}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        CanvasRegistro cv;
        cv.Font->Height = c.altezza;
        DisegnaTestoFormattato(Ze_Dxf(&cv), 0, 100, c.testo, 0);
        auto t = Testi(cv);
        // A wrong count must end the test here, since the loop indexes both lists with the same i.
        ASSERT_EQ(t.size(), c.attese.size());
        for (size_t i = 0; i < t.size(); ++i) {
            EXPECT_EQ(t[i].x, c.attese[i].x) << i;
            EXPECT_EQ(t[i].y, c.attese[i].y) << i;
            EXPECT_EQ(t[i].testo, c.attese[i].testo) << i;
            EXPECT_EQ(t[i].altezza, c.attese[i].altezza) << i;
        }
        EXPECT_EQ(cv.Font->Height, c.altezza);
    }
}

TEST(TestoFormattato, StylesFontsAndColours) {
    CanvasRegistro cv;
    cv.Font->Height = -10;
    cv.Font->Name = "Arial";
    // Starting from italic shows that a style marker replaces the style instead of adding to it,
    // and that closing it leaves no style at all rather than the italic of the start.
    cv.Font->Style = TFontStyles(fsItalic);
    DisegnaTestoFormattato(Ze_Dxf(&cv), 0, 0, "a__Bb__Bc__Sf__S__Cr", 0);
    auto k = cv.Di("TextOut");
    ASSERT_EQ(k.size(), 5u);
    EXPECT_EQ(k[0].Font.Style, TFontStyles(fsItalic));
    EXPECT_EQ(k[1].Font.Style, TFontStyles(fsBold));  // bold alone, not italic
    EXPECT_EQ(k[2].Testo, "c");
    EXPECT_TRUE(k[2].Font.Style.Vuoto());             // upright after the part
    EXPECT_EQ(k[3].Testo, "f");
    EXPECT_EQ(k[3].Font.Name, "Symbol");
    EXPECT_EQ(k[4].Testo, "r");                       // an unclosed marker styles the rest
    EXPECT_EQ(k[4].Font.Color, clRed);
    EXPECT_EQ(k[4].Font.Name, "Arial");
    // The canvas font is put back at the end of the drawing even though the __C marker was never
    // closed.
    EXPECT_EQ(cv.Font->Color, clBlack);
    EXPECT_EQ(cv.Font->Name, "Arial");
    // x advances by each part's width (5 per character).
    EXPECT_EQ(k[4].Punti[0].x, 20);
}

namespace {
// The display units and ModoDisegno are globals, so they are set before each test; the units are
// reset afterwards too, because a test may change them and later tests in the program would
// inherit that.
class Quote : public ::testing::Test {
protected:
    CanvasRegistro cv;
    TFont font;
    void SetUp() override {
        UnitaPredefinite(ImpostazioniUnita);
        font.Height = -14;  // text height 14, characters 7 wide
        ModoDisegno = 0;
    }
    void TearDown() override { UnitaPredefinite(ImpostazioniUnita); }
};
}  // namespace

TEST_F(Quote, HorizontalChainWritesTheValueAboveTheMiddle) {
    const PuntoR p[2] = {PuntoR(250, 0), PuntoR(0, 7)};  // unsorted; y replaced by c
    // The points are sorted along x and both take y = 100, so the chain runs from 0 to 250 and is
    // drawn in the order tick, line, text, tick. The value 2.50 comes from the distance of 250.
    int n = DisegnaQuota(Ze_Dxf(&cv), p, 2, 1, 100.0, LUNG1, 2, &font, PuntoR(0, 0), 1, 1.0, 0);
    EXPECT_EQ(n, 1);
    ASSERT_EQ(cv.Chiamate.size(), 4u);
    EXPECT_EQ(cv.Chiamate[0].Punti, (std::vector<TPoint>{TPoint(0, 95), TPoint(0, 105)}));
    EXPECT_EQ(cv.Chiamate[1].Punti, (std::vector<TPoint>{TPoint(0, 100), TPoint(250, 100)}));
    EXPECT_EQ(cv.Chiamate[2].Testo, "2.50");
    // x is the middle of 0 and 250; y is the line's 100 plus a tenth of the text height, 1.4 cut
    // to 1.
    EXPECT_EQ(cv.Chiamate[2].Punti[0], TPoint(125, 101));
    EXPECT_EQ(cv.Chiamate[2].AllineamentoTesto, TA_BOTTOM | TA_CENTER);
    EXPECT_EQ(cv.Chiamate[2].Font.Orientation, 0);
    EXPECT_EQ(cv.Chiamate[3].Punti, (std::vector<TPoint>{TPoint(250, 95), TPoint(250, 105)}));
    EXPECT_EQ(LayerCorrenteDxf, 0);

    // In another display unit the value and its decimals follow it.
    cv.Svuota();
    ImpostazioniUnita.Lunghezza1 = 1;  // cm: factor 0.01, decimals 2 - 2 = 0
    DisegnaQuota(Ze_Dxf(&cv), p, 2, 1, 100.0, LUNG1, 2, &font, PuntoR(0, 0), 1, 1.0, 0);
    EXPECT_EQ(cv.Di("TextOut")[0].Testo, "250");
}

TEST_F(Quote, CoincidentPointsDrawNoText) {
    const PuntoR p[2] = {PuntoR(40, 0), PuntoR(40, 50)};
    EXPECT_EQ(DisegnaQuota(Ze_Dxf(&cv), p, 2, 1, 0.0, LUNG1, 2, &font, PuntoR(0, 0), 1, 1.0, 0), 0);
    // The two ticks and the line of zero length are still drawn; the text and its count in the
    // return value are what drop out.
    EXPECT_EQ(cv.Conta("LineTo"), 3);
    EXPECT_EQ(cv.Conta("TextOut"), 0);
}

TEST_F(Quote, ShortSegmentTurnsItsText) {
    const PuntoR p[3] = {PuntoR(0, 0), PuntoR(20, 0), PuntoR(400, 0)};
    // The return value counts the texts written, one per segment here. Both values are 4
    // characters of 7, so 28 wide: too much for the first segment of 20, but well within the
    // second of 380.
    EXPECT_EQ(DisegnaQuota(Ze_Dxf(&cv), p, 3, 1, 0.0, LUNG1, 2, &font, PuntoR(0, 0), 1, 1.0, 0), 2);
    auto t = cv.Di("TextOut");
    ASSERT_EQ(t.size(), 2u);
    // "0.20" is wider (28) than the segment (20): turned, moved right by half
    // the height, aligned bottom-left, raised by a tenth.
    EXPECT_EQ(t[0].Testo, "0.20");
    EXPECT_EQ(t[0].Font.Orientation, -900);
    EXPECT_EQ(t[0].AllineamentoTesto, TA_BOTTOM | TA_LEFT);
    EXPECT_EQ(t[0].Punti[0], TPoint(10 + 7, 1));
    // The next one is upright and centred again.
    EXPECT_EQ(t[1].Testo, "3.80");
    EXPECT_EQ(t[1].Font.Orientation, 0);
    EXPECT_EQ(t[1].AllineamentoTesto, TA_BOTTOM | TA_CENTER);
}

// Along y the x of the points is replaced by 50, and the offset lifts the line from 0-300 to
// 10-310, with its middle at 160. The value does not come from that line but from the measure
// points m, which are 500 apart.
TEST_F(Quote, VerticalChainWithOffsetMeasurePointsAndSmallUnit) {
    const PuntoR p[2] = {PuntoR(3, 300), PuntoR(8, 0)};
    const PuntoR m[2] = {PuntoR(0, 0), PuntoR(0, 500)};
    EXPECT_EQ(DisegnaQuota(Ze_Dxf(&cv), p, 2, 2, 50.0, LUNG2, 1, &font, PuntoR(0, 10), 1, 2.0, 1, m), 1);
    ASSERT_EQ(cv.Chiamate.size(), 4u);
    EXPECT_EQ(cv.Chiamate[0].Punti, (std::vector<TPoint>{TPoint(45, 10), TPoint(55, 10)}));
    EXPECT_EQ(cv.Chiamate[1].Punti, (std::vector<TPoint>{TPoint(50, 10), TPoint(50, 310)}));
    // 0.1 x 500 / 1 / 2 = 25.0, moved left by a tenth of the height.
    EXPECT_EQ(cv.Chiamate[2].Testo, "25.0");
    EXPECT_EQ(cv.Chiamate[2].Punti[0], TPoint(49, 160));
    EXPECT_EQ(cv.Chiamate[2].Font.Orientation, -900);
    EXPECT_EQ(cv.Font->Orientation, -900);  // the canvas keeps the turned font
}

TEST_F(Quote, WrongSignIsReportedAndDrawn) {
    // Must exist before the drawing call, so that it is there to collect the message.
    RegistroMessaggi reg;
    const PuntoR p[2] = {PuntoR(0, 0), PuntoR(0, 300)};
    // The 0 after the offset is the wrong sign. The chain is still drawn and counted, but its text
    // stays upright, where the vertical chain with sign 1 turns it by -900.
    EXPECT_EQ(DisegnaQuota(Ze_Dxf(&cv), p, 2, 2, 0.0, LUNG1, 2, &font, PuntoR(0, 0), 0, 1.0, 0), 1);
    EXPECT_TRUE(reg.Contiene("Errore : Quota linea"));
    EXPECT_EQ(cv.Di("TextOut")[0].Font.Orientation, 0);
}

TEST_F(Quote, DxfEntitiesGoToTheDimensionLayer) {
    ImpostaLayerDxf();
    std::string nome = ::testing::TempDir() + "vorn_quota.dxf";
    ModoDisegno = 2;
    {
        // The inner scope ends the device's life before the file is read back; ChiudiDxf has to
        // come first so that the file is complete.
        Ze_Dxf d(&cv);
        ASSERT_EQ(ApriDxf(d, nome), 1);
        const PuntoR p[2] = {PuntoR(0, 0), PuntoR(250, 0)};
        DisegnaQuota(d, p, 2, 1, 0.0, LUNG1, 2, &font, PuntoR(0, 0), 1, 1.0, 0);
        d.Linea(0, 0, 1, 1);
        ChiudiDxf(d);
    }
    ModoDisegno = 0;
    std::FILE* f = std::fopen(nome.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::string t;
    char buf[4096];
    size_t k;
    while ((k = std::fread(buf, 1, sizeof buf, f)) > 0) t.append(buf, k);
    std::fclose(f);
    std::remove(nome.c_str());
    size_t entita = t.find("ENTITIES\n");
    ASSERT_NE(entita, std::string::npos);
    // Searching from ENTITIES onward keeps any mention of the layer name in the earlier sections
    // out of the count.
    std::string e = t.substr(entita);
    // Three lines and the text on LINEE_QUOTA, then the next line on PRINCIPALE.
    size_t n = 0;
    for (size_t p = e.find("8\nLINEE_QUOTA\n"); p != std::string::npos; p = e.find("8\nLINEE_QUOTA\n", p + 1)) ++n;
    EXPECT_EQ(n, 4u);
    EXPECT_NE(e.find("1\n2.50\n"), std::string::npos);
    // In DXF, group code 8 is the layer, 10 and 20 the start, 11 and 21 the end. This line, drawn
    // after the dimension, shows that the dimension layer does not stay in force.
    EXPECT_NE(e.find("0\nLINE\n8\nPRINCIPALE\n10\n0\n20\n0\n11\n1\n21\n1\n"), std::string::npos);
    LiberaLayerDxf();
}

// A small window of controls: every bound edit records what was asked of it.
namespace {
// Each node is both the control and its own bound field, so a walk that reaches it leaves its name
// in the log shared by the whole tree.
struct Nodo : ControlloForm, CampoLegato {
    TipoControllo tipo;
    std::string nome;
    bool tab = true;
    bool legato = true;
    std::vector<std::unique_ptr<Nodo>> figli;
    std::vector<std::string>* registro = nullptr;

    Nodo(TipoControllo t, std::string n) : tipo(t), nome(std::move(n)) {}
    // The parent owns the new node and the returned pointer is only for building further. The log
    // pointer is copied at this moment, so the root's registro must be set before the first child
    // is added.
    Nodo* Aggiungi(TipoControllo t, const std::string& n) {
        figli.push_back(std::make_unique<Nodo>(t, n));
        figli.back()->registro = registro;
        return figli.back().get();
    }
    TipoControllo Tipo() const override { return tipo; }
    bool TabVisibile() const override { return tab; }
    // Null stands for an edit bound to nothing, which the walks have to pass over.
    CampoLegato* Campo() override { return legato ? this : nullptr; }
    void PerOgniFiglio(const std::function<void(ControlloForm&)>& f) override {
        for (auto& c : figli) f(*c);
    }
    void GetValue() override { registro->push_back("get " + nome); }
    void Aggiorna() override { registro->push_back("agg " + nome); }
};
}  // namespace

// Neither walk descends without limit: profondo1, in a panel within a panel of a tab, and
// profondo2, in a panel within a group box, are in neither expected list. Raising a depth in one
// walk changes its list here.
TEST(CampiForm, WalksReachTheirFixedDepths) {
    std::vector<std::string> reg;
    Nodo w(tcAltro, "finestra");
    w.registro = &reg;
    w.Aggiungi(tcEdit, "e1");
    w.Aggiungi(tcEdit, "libero")->legato = false;
    Nodo* pc = w.Aggiungi(tcPageControl, "pc");
    Nodo* t1 = pc->Aggiungi(tcTabSheet, "t1");
    t1->Aggiungi(tcEdit, "t1e");
    Nodo* t1p = t1->Aggiungi(tcPanel, "t1p");
    t1p->Aggiungi(tcEdit, "t1pe");
    t1p->Aggiungi(tcPanel, "t1pp")->Aggiungi(tcEdit, "profondo1");
    Nodo* t2 = pc->Aggiungi(tcTabSheet, "t2");
    // Sets the two walks apart: reading skips the edits of a hidden tab, refreshing includes them.
    t2->tab = false;
    t2->Aggiungi(tcEdit, "nascosto");
    Nodo* p = w.Aggiungi(tcPanel, "p");
    p->Aggiungi(tcEdit, "pe");
    p->Aggiungi(tcPanel, "pp")->Aggiungi(tcEdit, "ppe");
    Nodo* g = w.Aggiungi(tcGroupBox, "g");
    g->Aggiungi(tcEdit, "ge");
    g->Aggiungi(tcGroupBox, "gg")->Aggiungi(tcEdit, "gge");
    g->Aggiungi(tcPanel, "gp")->Aggiungi(tcEdit, "profondo2");

    AcquisisciValoriForm(&w);
    // The order follows the order in which the controls were added, container by container, so
    // moving an Aggiungi call above also changes this list.
    EXPECT_EQ(reg, (std::vector<std::string>{"get e1", "get t1e", "get t1pe", "get pe", "get ppe", "get ge"}));
    reg.clear();
    AggiornaValoriForm(&w);
    // Hidden tabs too, and group boxes inside group boxes.
    EXPECT_EQ(reg, (std::vector<std::string>{"agg e1", "agg t1e", "agg t1pe", "agg nascosto", "agg pe", "agg ppe",
                                             "agg ge", "agg gge"}));
    AcquisisciValoriForm(nullptr);
}
