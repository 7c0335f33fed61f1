/*
 * Checks two things with GoogleTest: the exact bytes a list of captions is stored as, and how a
 * page layout owns its drawings. The caption tests build records with one helper, write them
 * through a BinWriter with another, then inspect the buffer by offset or read it back through a
 * BinReader. The layout test hands counting pictures to the layout and follows a shared deletion
 * counter as drawings are removed, cleared or destroyed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "AiutiTest.h"
#include "U_gestionedidascalie.h"
#include "U_gestionedisegno.h"
#include "Ze_stream.h"

namespace {

// Fills the fields with mostly distinct, non-default values, so that a field written at the wrong
// offset shows up in the layout test. The view is left to the caller, to tell records apart.
DIDASCALIA Didascalia(const char* testo, int vista) {
    DIDASCALIA d;
    ImpostaTestoDidascalia(d, testo);
    d.Font.lfHeight = -37;
    d.Font.lfWeight = 700;
    d.Font.lfItalic = 1;
    d.Font.lfPitchAndFamily = 2;
    std::strcpy(d.Font.lfFaceName, "Arial");
    d.Colore = RGB(255, 0, 0);
    d.Riquadro = RettangoloR(PuntoR(100, 200), PuntoR(300, 150));
    d.Riquadro.Rotazione = 30;
    d.Vista = vista;
    d.Angolo = 30;
    d.Fase = -1;
    return d;
}

std::vector<uint8_t> Scrivi(const Lista<DIDASCALIA>& l) {
    BinWriter w;
    l.Scrivi(w);
    return w.Buffer();
}

// A picture that counts its deletions.
int immaginiEliminate = 0;
class ImmagineProva : public ImmagineImpaginata {
public:
    // Counts also when the deletion goes through a base pointer, as the destructor overrides a
    // virtual one. The counter is global and only grows, so a test must zero it before relying on
    // totals.
    ~ImmagineProva() override { ++immaginiEliminate; }
};

}  // namespace

TEST(Didascalia, DefaultRecordAndStoredLayout) {
    DIDASCALIA d;
    EXPECT_STREQ(d.Testo, "");
    EXPECT_EQ(d.Vista, -1);
    EXPECT_EQ(d.Visibile, 1);
    EXPECT_EQ(d.Angolo, 0);
    EXPECT_EQ(d.Fase, 0);
    EXPECT_EQ(d.Riquadro.Left, 0.0);

    Lista<DIDASCALIA> l;
    l.Aggiungi(Didascalia("Sezione _SCALA", 3));
    auto b = Scrivi(l);
    // A 4-byte record count comes first, then 280 bytes per caption: 128 of text, 60 of font, 4 of
    // colour, 72 of rectangle and 16 for four integers.
    ASSERT_EQ(b.size(), 4u + 280);
    EXPECT_EQ(I32At(b, 0), 1);
    const size_t o = 4;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + o)), "Sezione _SCALA");
    EXPECT_EQ(I32At(b, o + 128), -37);          // font height
    EXPECT_EQ(I32At(b, o + 144), 700);          // weight
    EXPECT_EQ(b[o + 148], 1);                   // italic
    EXPECT_EQ(b[o + 155], 2);                   // pitch and family
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + o + 156)), "Arial");
    // RGB keeps red in the lowest byte, so pure red reads back as 255.
    EXPECT_EQ(I32At(b, o + 188), 255);          // colour
    EXPECT_EQ(F64At(b, o + 192), 100.0);        // left
    EXPECT_EQ(F64At(b, o + 200), 200.0);        // top
    EXPECT_EQ(F64At(b, o + 216), 150.0);        // bottom
    EXPECT_EQ(I32At(b, o + 224), 30);           // rotation
    // The corners are stored again after the sides and the rotation, and they hold the unrotated
    // coordinates even with a rotation of 30.
    EXPECT_EQ(F64At(b, o + 232), 100.0);        // top-left x
    EXPECT_EQ(F64At(b, o + 256), 150.0);        // bottom-right y
    EXPECT_EQ(I32At(b, o + 264), 3);            // view
    EXPECT_EQ(I32At(b, o + 268), 1);            // visible
    EXPECT_EQ(I32At(b, o + 272), 30);           // angle
    EXPECT_EQ(I32At(b, o + 276), -1);           // phase
}

TEST(Didascalia, ListRoundTripAndTruncation) {
    Lista<DIDASCALIA> l;
    l.Aggiungi(Didascalia("Disegno 1 – perché", 0));
    l.Aggiungi(Didascalia("Mappa FS _COMB", 4));
    auto b = Scrivi(l);
    ASSERT_EQ(b.size(), 4u + 2 * 280);

    Lista<DIDASCALIA> letta;
    letta.Aggiungi(DIDASCALIA());  // emptied first
    BinReader r(b.data(), b.size());
    ASSERT_EQ(letta.Leggi(r), 1);
    ASSERT_EQ(letta.count, 2);
    EXPECT_STREQ(letta.Elemento(0)->Testo, "Disegno 1 – perché");
    EXPECT_STREQ(letta.Elemento(1)->Font.lfFaceName, "Arial");
    EXPECT_EQ(letta.Elemento(1)->Vista, 4);
    // Writing the list again must give identical bytes, which covers the fields not compared one
    // by one.
    EXPECT_EQ(Scrivi(letta), b);

    // Every proper prefix must fail and leave the list empty. At k = 284 the first record is
    // complete, yet it is not kept, because the count promises two.
    for (size_t k = 0; k < b.size(); ++k) {
        Lista<DIDASCALIA> t;
        BinReader rk(b.data(), k);
        ASSERT_EQ(t.Leggi(rk), 0) << k;
        EXPECT_EQ(t.count, 0);
        EXPECT_EQ(t.items, nullptr);
    }
    auto guasto = b;
    // The count claims 2147483647 records while the buffer holds two, so the read must fail.
    int32_t enorme = 0x7fffffff;
    std::memcpy(guasto.data(), &enorme, 4);
    Lista<DIDASCALIA> t;
    BinReader rg(guasto.data(), guasto.size());
    EXPECT_EQ(t.Leggi(rg), 0);
}

TEST(Didascalia, LongTextIsCutToTheStoredField) {
    std::string lungo(300, 'x');
    DIDASCALIA d = Didascalia(lungo.c_str(), 0);
    Lista<DIDASCALIA> l;
    l.Aggiungi(d);
    auto b = Scrivi(l);
    ASSERT_EQ(b.size(), 284u);
    // Of the 300 characters 127 remain, since the 128-byte field keeps one byte for the
    // terminator.
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(b.data() + 4)), 127u);
}

TEST(Impaginatore, DefaultsDrawingsAndClearing) {
    IMPAGINATORE imp;
    EXPECT_EQ(imp.Scala, 100.0);
    EXPECT_EQ(imp.ModoInserimento, 0);
    EXPECT_EQ(imp.CentraOrizzontale, 1);
    EXPECT_EQ(imp.CentraVerticale, 1);
    EXPECT_EQ(imp.Distanza, 1.0);
    EXPECT_EQ(imp.PassoSnap, 0.5);
    EXPECT_EQ(imp.SnapAttivo, 1);
    EXPECT_EQ(imp.Riposiziona, 0);
    EXPECT_EQ(imp.NumeroDisegni, 0);
    EXPECT_EQ(imp.ContaPagine(), 0);
    EXPECT_EQ(imp.NumeroPagine, 0);

    immaginiEliminate = 0;
    for (int k = 0; k < 3; ++k) {
        DisegnoImpaginato d;
        d.Inizializza();
        EXPECT_EQ(d.Pagina, -1);
        EXPECT_EQ(d.FattoreScala, 1.0);
        d.Vista = k;
        // The pages become 0, 0 and 3, leaving 1 and 2 without drawings.
        d.Pagina = k == 2 ? 3 : 0;
        d.Immagine = new ImmagineProva;
        EXPECT_EQ(imp.AggiungiDisegno(d), k + 1);
        EXPECT_EQ(d.Immagine, nullptr);  // handed over
    }
    // The result is the highest page index, 3, while NumeroPagine is 4 because indices start at
    // zero and empty pages count.
    EXPECT_EQ(imp.ContaPagine(), 3);
    EXPECT_EQ(imp.NumeroPagine, 4);

    imp.EliminaDisegno(0);
    EXPECT_EQ(immaginiEliminate, 1);
    ASSERT_EQ(imp.NumeroDisegni, 2);
    EXPECT_EQ(imp.Disegni[0].Vista, 1);
    imp.EliminaDisegno(5);  // outside: nothing
    EXPECT_EQ(imp.NumeroDisegni, 2);

    imp.Didascalie.Aggiungi(Didascalia("Pagina 1", 0));
    imp.Scala = 500;  // a new project's page scale
    imp.Azzera();
    // One picture went with the removed drawing and two more with the clearing. The scale set just
    // before must survive it.
    EXPECT_EQ(immaginiEliminate, 3);
    EXPECT_EQ(imp.NumeroDisegni, 0);
    EXPECT_EQ(imp.Disegni, nullptr);
    EXPECT_EQ(imp.NumeroPagine, 0);
    EXPECT_EQ(imp.Didascalie.count, 0);
    EXPECT_EQ(imp.Scala, 500.0);

    // The last drawing frees the array; the destructor deletes what is left.
    DisegnoImpaginato d;
    d.Immagine = new ImmagineProva;
    imp.AggiungiDisegno(d);
    imp.EliminaDisegno(0);
    EXPECT_EQ(imp.Disegni, nullptr);
    EXPECT_EQ(immaginiEliminate, 4);
    {
        IMPAGINATORE altro;
        DisegnoImpaginato e;
        e.Immagine = new ImmagineProva;
        altro.AggiungiDisegno(e);
    }
    EXPECT_EQ(immaginiEliminate, 5);
}
