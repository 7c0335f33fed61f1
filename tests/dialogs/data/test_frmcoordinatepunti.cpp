// The model points table: one row per point in order, the extent's corners
// fixed, a valid move reaching every surface and the stored file, a refused
// move leaving the model exactly as it was.
#include "AiutiTabelle.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "U_frmcoordinatepunti.h"
#include "U_pendio.h"
#include "RegistroMessaggi.h"
#include "Ze_lingua.h"

namespace {

class TabellaPunti : public ConApplicazione, public ::testing::Test {
protected:
    void TearDown() override {
        if (frmCoordinatePunti) frmCoordinatePunti->close();
        QCoreApplication::processEvents();
    }
    QVariant Cella(int c, int r) {
        QVariant v;
        frmCoordinatePunti->ZeGrid1->OnCellLoaded(frmCoordinatePunti->ZeGrid1, c, r, v);
        return v;
    }
};

TEST_F(TabellaPunti, RowsShowThePointsInOrder) {
    ProgettoEsempio esempio;
    MostraCoordinatePunti(nullptr);
    SalvaSchermataDialogo(frmCoordinatePunti, QStringLiteral("TfrmCoordinatePunti"));
    EXPECT_EQ(frmCoordinatePunti->ZeGrid1->DataRowCount, Pendio.Punti.count);
    EXPECT_EQ(Cella(1, 1).toInt(), 1);
    EXPECT_EQ(Cella(2, 5).toDouble(), 0.0);   // point 5: (0, 20), the profile's start
    EXPECT_EQ(Cella(3, 5).toDouble(), 20.0);
    EXPECT_EQ(Cella(2, 7).toDouble(), 60.0);  // point 7: (60, 40)
    const int n = Pendio.Punti.count;
    EXPECT_EQ(Cella(3, n).toDouble(), Pendio.Punti.Punto(n - 1)->y);
}

TEST_F(TabellaPunti, CornersAndRefusedMovesLeaveTheProjectUnchanged) {
    ProgettoEsempio esempio;
    const auto prima = DatiProgetto();
    RegistroNotifiche notifiche;
    MostraCoordinatePunti(nullptr);
    ZeGrid* g = frmCoordinatePunti->ZeGrid1;
    DigitaCella(g, 3, 3, QStringLiteral("80"));   // a corner of the extent
    DigitaCella(g, 2, 7, QStringLiteral("60"));   // the value already there
    DigitaCella(g, 2, 10, QStringLiteral("120")); // the profile's end beyond the right edge
    EXPECT_EQ(DatiProgetto(), prima);
    EXPECT_TRUE(notifiche.Bits().empty());
    EXPECT_EQ(Pendio.Punti.Punto(9)->x, 100.0);
}

TEST_F(TabellaPunti, AMoveReachesTheSurfacesAndMarksTheProject) {
    ProgettoEsempio esempio;
    const auto prima = DatiProgetto();
    RegistroNotifiche notifiche;
    MostraCoordinatePunti(nullptr);
    ZeGrid* g = frmCoordinatePunti->ZeGrid1;
    DigitaCella(g, 3, 7, QStringLiteral("38"));  // the crest (60, 40) down to 38
    DigitaCella(g, 3, 5, QStringLiteral("21"));  // the profile's first point is editable
    EXPECT_EQ(*Pendio.Punti.Punto(6), PuntoR(60, 38));
    EXPECT_EQ(Pendio.Superfici[0].Polilinea.Vertice(2), PuntoR(60, 38));
    EXPECT_EQ(Pendio.Superfici[0].Polilinea.Vertice(0), PuntoR(0, 21));
    EXPECT_TRUE(Modificato(notifiche));
    EXPECT_NE(DatiProgetto(), prima);
}

// A refused move says which point, where to and why, in the current language.
TEST_F(TabellaPunti, ARefusedMoveSaysWhy) {
    const int linguaPrima = Lingua;
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        ProgettoEsempio esempio;
        const auto prima = DatiProgetto();
        RegistroMessaggi reg;
        MostraCoordinatePunti(nullptr);
        ZeGrid* g = frmCoordinatePunti->ZeGrid1;
        DigitaCella(g, 3, 7, QStringLiteral("-5"));  // the crest below the extent
        DigitaCella(g, 2, 7, QStringLiteral("1"));   // the crest back past its neighbour
        EXPECT_EQ(DatiProgetto(), prima);
        ASSERT_EQ(reg.Numero(), 2u) << lingua;
        EXPECT_EQ(reg.Testi()[0], lingua ? "Point 7: the move to (60.00; -5.00) is refused: the point would be outside the extent of the model"
                                         : "Punto 7: lo spostamento in (60.00; -5.00) è rifiutato: il punto sarebbe fuori dall'estensione del modello");
        EXPECT_NE(reg.Testi()[1].find(lingua ? "Point 7: the move to (1.00; 40.00) is refused: the profile"
                                             : "Punto 7: lo spostamento in (1.00; 40.00) è rifiutato: il profilo"),
                  std::string::npos)
            << reg.Testi()[1];
        frmCoordinatePunti->close();
        QCoreApplication::processEvents();
    }
    Lingua = linguaPrima;
}

}  // namespace
