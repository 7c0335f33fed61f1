// The surfaces table: browsing the surfaces, retyping a committed point,
// building a new surface with its checks ("Fine" refused with a message,
// never silently), and the refusals of deleting the ground profile's ends
// and the ground profile under strata.
#include "AiutiTabelle.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "U_frmcoordinatepunti.h"
#include "U_frmcoordinatesuperf.h"
#include "RegistroMessaggi.h"
#include "U_pendio.h"
#include "U_polilinea.h"
#include "U_tabellapunti.h"
#include "Ze_lingua.h"

#include <QLabel>
#include <QLocale>

namespace {

class TabellaSuperfici : public ConApplicazione, public ::testing::Test {
protected:
    void TearDown() override {
        if (frmCoordinateSuperf) frmCoordinateSuperf->close();
        if (frmCoordinatePunti) frmCoordinatePunti->close();
        QCoreApplication::processEvents();
    }
    TfrmCoordinateSuperf* Apri() {
        MostraCoordinateSuperf(nullptr);
        return frmCoordinateSuperf;
    }
    QVariant Cella(int c, int r) {
        QVariant v;
        frmCoordinateSuperf->ZeGrid1->OnCellLoaded(frmCoordinateSuperf->ZeGrid1, c, r, v);
        return v;
    }
    // "Nuova", then the points typed row by row.
    void Nuova(std::initializer_list<PuntoR> punti) {
        TfrmCoordinateSuperf* f = frmCoordinateSuperf;
        f->btNuova->click();
        int r = 0;
        for (PuntoR p : punti) {
            f->ZeGrid1->SetCurrentDataRow(f->ZeGrid1->DataRowCount);
            f->btAggiungiP->click();
            ++r;
            DigitaCella(f->ZeGrid1, 2, r, QString::number(p.x));
            DigitaCella(f->ZeGrid1, 3, r, QString::number(p.y));
        }
    }
};

TEST_F(TabellaSuperfici, BrowsesTheSurfacesWithTheirModelPoints) {
    ProgettoEsempio esempio;
    TfrmCoordinateSuperf* f = Apri();
    SalvaSchermataDialogo(f, QStringLiteral("TfrmCoordinateSuperf"));
    EXPECT_EQ(f->Etichetta->text(), QStringLiteral("Superficie n° 1 (Piano campagna)"));
    EXPECT_EQ(f->ZeGrid1->DataRowCount, Pendio.Superfici[0].NumeroPunti);
    EXPECT_EQ(Cella(2, 3).toDouble(), 60.0);
    EXPECT_EQ(Cella(5, 3).toString(), QStringLiteral("7"));  // model point 7 (index 6)
    EXPECT_EQ(Cella(4, f->ZeGrid1->DataRowCount).toString(), QStringLiteral("---"));
    f->btsucc->click();
    EXPECT_EQ(f->Etichetta->text(), QStringLiteral("Superficie n° 2"));
    EXPECT_EQ(f->ZeGrid1->DataRowCount, 3);
    f->btsucc->click();  // no third surface
    EXPECT_EQ(f->SuperficieCorrente, 1);
}

// The inclination of a side is written with the decimal sign of the
// interface, as the coordinates beside it: a comma in Italian.
TEST_F(TabellaSuperfici, TheInclinationTakesTheDecimalSignOfTheCoordinates) {
    const QLocale localePrima;
    cPolilinea l;
    for (PuntoR p : {PuntoR(0, 0), PuntoR(2, 1), PuntoR(3, 1), PuntoR(4, 0)}) l.AggiungiControllato(p, 0);
    struct Caso {
        int lingua;
        QLocale::Language locale;
        const char* lati[4];
    };
    const Caso casi[] = {{0, QLocale::Italian, {"26,565", "0,000", "-45,000", "---"}},
                         {1, QLocale::English, {"26.565", "0.000", "-45.000", "---"}}};
    ProgettoEsempio esempio;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.lingua);
        Lingua = c.lingua;
        QLocale::setDefault(QLocale(c.locale));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(TestoInclinazione(l, i), QString::fromLatin1(c.lati[i])) << i;
        // In the table: the side's inclination and the point's abscissa
        // with one decimal sign.
        TfrmCoordinateSuperf* f = Apri();
        ZeGrid* g = f->ZeGrid1;
        const QString x = g->ConvertDataToGrid(2, Cella(2, 3)), a = g->ConvertDataToGrid(4, Cella(4, 2));
        const QChar segno = c.lingua == 0 ? QLatin1Char(',') : QLatin1Char('.');
        EXPECT_TRUE(x.contains(segno) && a.contains(segno)) << x.toStdString() << " " << a.toStdString();
        SalvaSchermataDialogo(f, c.lingua == 0 ? QStringLiteral("inclinazioni_it") : QStringLiteral("inclinazioni_en"));
        f->close();
        QCoreApplication::processEvents();
    }
    QLocale::setDefault(localePrima);
    Lingua = 0;
}

TEST_F(TabellaSuperfici, RetypedPointMovesTheModelAndARefusedOneLeavesItAlone) {
    ProgettoEsempio esempio;
    const auto prima = DatiProgetto();
    RegistroNotifiche notifiche;
    TfrmCoordinateSuperf* f = Apri();
    f->btsucc->click();
    DigitaCella(f->ZeGrid1, 2, 2, QStringLiteral("150"));  // outside the extent
    EXPECT_EQ(DatiProgetto(), prima);
    EXPECT_FALSE(Modificato(notifiche));
    DigitaCella(f->ZeGrid1, 3, 2, QStringLiteral("16"));
    EXPECT_EQ(Pendio.Superfici[1].Punto(1), PuntoR(50, 16));
    EXPECT_TRUE(Modificato(notifiche));
    EXPECT_NE(DatiProgetto(), prima);
}

// The cells take the model's extent, in the user's units: what their range
// message gives is what a move of the point takes (the crest goes up to
// the top it names); a new surface's points too.
TEST_F(TabellaSuperfici, TheCellsTakeTheModelsExtentInTheUsersUnits) {
    const RecordUnita unitaPrima = ImpostazioniUnita;
    ImpostazioniUnita.Lunghezza1 = 1;  // cm
    for (const int lingua : {0, 1}) {
        Lingua = lingua;
        ProgettoEsempio esempio;
        const auto prima = DatiProgetto();
        RegistroMessaggi reg;
        TfrmCoordinateSuperf* f = Apri();
        DigitaCella(f->ZeGrid1, 2, 3, QStringLiteral("15000"));
        DigitaCella(f->ZeGrid1, 3, 3, QStringLiteral("5001"));
        EXPECT_EQ(DatiProgetto(), prima);
        EXPECT_EQ(reg.Testi(), (std::vector<std::string>{
                                   lingua ? "X (row 3): value outside the allowed range [0..10000]"
                                          : "X (riga 3): valore fuori dai limiti ammessi [0..10000]",
                                   lingua ? "Y (row 3): value outside the allowed range [0..5000]"
                                          : "Y (riga 3): valore fuori dai limiti ammessi [0..5000]"}));
        DigitaCella(f->ZeGrid1, 3, 3, QStringLiteral("5000"));
        EXPECT_EQ(reg.Numero(), 2u) << reg.Testi().back();
        EXPECT_EQ(Pendio.Superfici[0].Punto(2), PuntoR(60, 50));
        // A new surface's point beyond the extent.
        Nuova({{0, 1500}});
        DigitaCella(f->ZeGrid1, 2, 1, QStringLiteral("-1"));
        ASSERT_EQ(reg.Numero(), 3u);
        EXPECT_EQ(reg.Testi()[2], lingua ? "X (row 1): value outside the allowed range [0..10000]"
                                         : "X (riga 1): valore fuori dai limiti ammessi [0..10000]");
        f->close();
        QCoreApplication::processEvents();
    }
    Lingua = 0;
    ImpostazioniUnita = unitaPrima;
}

TEST_F(TabellaSuperfici, NewSurfaceChecksThenGoesIntoTheModel) {
    ProgettoEsempio esempio;
    TfrmCoordinateSuperf* f = Apri();
    RisponditoreScritto r;
    Nuova({{0, 17}, {60, 27}, {50, 26}});
    f->btFine->click();  // abscissae going back
    EXPECT_EQ(f->Stato, 8);
    EXPECT_EQ(f->NuovaSuperficie.NumeroVertici(), 3);
    f->ZeGrid1->SetCurrentDataRow(3);
    f->btCancellaP->click();
    f->btFine->click();  // (0, 17)-(60, 27) ends inside the upper stratum: refused, with a message
    EXPECT_EQ(f->Stato, 8);
    EXPECT_EQ(f->NuovaSuperficie.NumeroVertici(), 2);  // as typed, not lengthened
    ASSERT_EQ(r.Testi().size(), 2u);
    EXPECT_EQ(r.Testi()[0], "Superficie non valida. Le ascisse dei punti devono essere crescenti.");
    EXPECT_NE(r.Testi()[1].find("non è stata inserita"), std::string::npos);

    RegistroNotifiche notifiche;
    DigitaCella(f->ZeGrid1, 2, 2, QStringLiteral("100"));
    DigitaCella(f->ZeGrid1, 3, 2, QStringLiteral("32"));
    f->btFine->click();
    EXPECT_EQ(f->Stato, 0);
    EXPECT_EQ(Pendio.NumeroSuperfici, 3);
    EXPECT_EQ(Pendio.NumeroStrati, 3);
    EXPECT_EQ(f->SuperficieCorrente, 2);
    EXPECT_TRUE(Modificato(notifiche));
}

TEST_F(TabellaSuperfici, CoincidentPointsAreMergedOrRefused) {
    ProgettoEsempio esempio;
    TfrmCoordinateSuperf* f = Apri();
    RisponditoreScritto r;
    Nuova({{5, 5}, {5, 5}});
    f->btFine->click();
    EXPECT_EQ(f->Stato, 8);
    ASSERT_EQ(r.Testi().size(), 1u);
    EXPECT_EQ(r.Testi()[0], "Superficie non valida. I punti coincidenti saranno eliminati.");
    EXPECT_EQ(f->ZeGrid1->DataRowCount, 1);
}

TEST_F(TabellaSuperfici, GroundProfileEndsAndTheProfileUnderStrataStay) {
    ProgettoEsempio esempio;
    const auto prima = DatiProgetto();
    TfrmCoordinateSuperf* f = Apri();
    RisponditoreScritto r;
    f->ZeGrid1->SetCurrentDataRow(1);
    f->btCancellaP->click();
    f->btCancella->click();
    ASSERT_EQ(r.Testi().size(), 2u);
    EXPECT_EQ(r.Testi()[0], "Impossibile cancellare il punto selezionato");
    EXPECT_EQ(r.Testi()[1], "Impossibile cancellare la superficie corrente");
    EXPECT_EQ(DatiProgetto(), prima);

    // The boundary can go, after the question.
    f->btsucc->click();
    r.Rispondi(IDYES);
    RegistroNotifiche notifiche;
    f->btCancella->click();
    EXPECT_EQ(Pendio.NumeroSuperfici, 1);
    EXPECT_EQ(Pendio.NumeroStrati, 1);
    EXPECT_TRUE(Modificato(notifiche));
    EXPECT_EQ(f->SuperficieCorrente, 0);
}

}  // namespace
