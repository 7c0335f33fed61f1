// The model points table: one row per point in order, the extent's corners
// fixed, a valid move reaching every surface and the stored file, a refused
// move leaving the model exactly as it was.
#include "AiutiTabelle.h"

#include <QMessageBox>

#include "Dati.h"
#include "ProgettoEsempio.h"
#include "QtMessaggi.h"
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

// A refused move says which point, where to and why, in the current
// language, the point in the user's units with the language's decimal
// sign; a cell's range is the model's extent, so that what its message
// promises the move takes.
TEST_F(TabellaPunti, ARefusedMoveSaysWhyInTheUsersUnits) {
    const int linguaPrima = Lingua;
    const RecordUnita unitaPrima = ImpostazioniUnita;
    struct Caso {
        int lingua, lunghezza;  // 0 m, 1 cm
        const char* fuori;      // the cell's refusal of a Y below the extent
        const char* estensione; // the move's refusal of a point above it
        const char* incrocio;   // and of one past its neighbour
    };
    const Caso casi[] = {
        {0, 0, "Y (riga 7): valore fuori dai limiti ammessi [0..50]",
         "Punto 7: lo spostamento in (60; 60,5) m è rifiutato: il punto sarebbe fuori dall'estensione del modello (X "
         "da 0 a 100, Y da 0 a 50 m)",
         "Punto 7: lo spostamento in (1; 40) m è rifiutato: il profilo o gli strati si incrocerebbero"},
        {1, 0, "Y (row 7): value outside the allowed range [0..50]",
         "Point 7: the move to (60; 60.5) m is refused: the point would be outside the extent of the model (X from 0 "
         "to 100, Y from 0 to 50 m)",
         "Point 7: the move to (1; 40) m is refused: the profile or the strata would cross"},
        {0, 1, "Y (riga 7): valore fuori dai limiti ammessi [0..5000]",
         "Punto 7: lo spostamento in (6000; 6050) cm è rifiutato: il punto sarebbe fuori dall'estensione del modello "
         "(X da 0 a 10000, Y da 0 a 5000 cm)",
         "Punto 7: lo spostamento in (100; 4000) cm è rifiutato: il profilo o gli strati si incrocerebbero"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.estensione);
        Lingua = c.lingua;
        ImpostazioniUnita.Lunghezza1 = c.lunghezza;
        ProgettoEsempio esempio;
        const auto prima = DatiProgetto();
        RegistroMessaggi reg;
        MostraCoordinatePunti(nullptr);
        ZeGrid* g = frmCoordinatePunti->ZeGrid1;
        DigitaCella(g, 3, 7, c.lunghezza ? QStringLiteral("-500") : QStringLiteral("-5"));  // below the extent
        DigitaCella(g, 2, 7, c.lunghezza ? QStringLiteral("100") : QStringLiteral("1"));    // back past its neighbour
        EXPECT_EQ(SpostaPuntoModello(6, PuntoR(60, 60.5)), 0);                              // above the extent
        EXPECT_EQ(DatiProgetto(), prima);
        ASSERT_EQ(reg.Numero(), 3u);
        EXPECT_EQ(reg.Testi()[0], c.fuori);
        EXPECT_EQ(reg.Testi()[1].rfind(c.incrocio, 0), 0u) << reg.Testi()[1];
        EXPECT_EQ(reg.Testi()[2], c.estensione);
        // The top of the extent the cell's message gives is taken: the crest
        // goes up to it.
        DigitaCella(g, 3, 7, c.lunghezza ? QStringLiteral("5000") : QStringLiteral("50"));
        EXPECT_EQ(reg.Numero(), 3u) << reg.Testi().back();
        EXPECT_EQ(*Pendio.Punti.Punto(6), PuntoR(60, 50));
        // The boxes as the platform shows them, for review.
        for (size_t k = 0; k < 3; ++k) {
            const MessaggioPiattaforma& m = reg.Messaggi()[k];
            QMessageBox box(IconaDaFlag(m.flags), QString::fromStdString(TitoloApplicazione()),
                            QString::fromStdString(m.testo), PulsantiDaFlag(m.flags));
            box.show();
            QCoreApplication::processEvents();
            SalvaSchermataDialogo(&box, QStringLiteral("punto_rifiutato_%1_%2_%3")
                                            .arg(c.lunghezza ? QStringLiteral("cm") : QStringLiteral("m"))
                                            .arg(c.lingua ? QStringLiteral("en") : QStringLiteral("it"))
                                            .arg(k));
        }
        frmCoordinatePunti->close();
        QCoreApplication::processEvents();
    }
    Lingua = linguaPrima;
    ImpostazioniUnita = unitaPrima;
}

}  // namespace
