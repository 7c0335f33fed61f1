// The choice of a stratum's soil: the summary beside the number (name,
// colour, values, the soil's or the rock's page) follows the number as it
// is typed, as it follows the arrows; a number the field refuses leaves the
// summary of the soil held; the arrows step from the number shown; Accept
// gives the stratum the soil typed. Pictures in both languages.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <string>

#include "../settings/AiutiImpostazioni.h"
#include "ApplicazioneProva.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "QtRisponditore.h"
#include "TastiProva.h"
#include "U_frmassegnaterreno.h"
#include "U_pendio.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"
#include "Zeedit.h"

namespace {

// Two soils and a rock, one stratum of the first.
class TreMateriali : public ProgettoProva {
public:
    TreMateriali() : ProgettoProva(3, PuntoR(0, 0), PuntoR(100, 50)) {
        ImpostaTerreno(Terreni[0], "Argilla limosa", 1900, 2000, 22, 0.15, RGB(200, 40, 40));
        ImpostaTerreno(Terreni[1], "Sabbia", 1800, 1950, 34, 0.0, RGB(230, 200, 60));
        ImpostaTerreno(Terreni[2], "Calcare", 2500, 2550, 0, 0.0, RGB(40, 90, 200));
        Terreni[2].TipoMateriale = MATERIALE_ROCCIA;
        Terreni[2].GSI = 55;
        Terreni[2].mi = 10;
        Modello({{0, 20}, {40, 20}, {80, 40}, {100, 40}},
                {{{{0, 0}, {100, 0}, {100, 40}, {80, 40}, {40, 20}, {0, 20}}, 0}});
    }
};

class AssegnaTerreno : public ConApplicazione, public ::testing::Test {
protected:
    void TearDown() override { Lingua = 0; }
    // What the summary shows: the name, the colour, the unit weight, the
    // page shown.
    struct Riepilogo {
        std::string nome;
        TColor colore;
        std::string gamma;
        bool roccia;
        bool operator==(const Riepilogo&) const = default;
    };
    static Riepilogo Mostrato(TfrmAssegnaTerreno& d) {
        const QColor c = d.Shape1->palette().color(QPalette::Window);
        return {d.LabelNome->text().toStdString(), RGB(c.red(), c.green(), c.blue()),
                d.LabelGamma->text().toStdString(), d.PageControl1->currentIndex() == 1};
    }
    // The summary of soil i as the arrows bring it up.
    static Riepilogo Di(int i) {
        TfrmAssegnaTerreno d(nullptr, 0.0, 0);
        for (int k = 0; k < i; ++k) d.UpDownSu->click();
        return Mostrato(d);
    }
};

TEST_F(AssegnaTerreno, TheSummaryFollowsTheNumberTyped) {
    TreMateriali progetto;
    for (const int lingua : {0, 1}) {
        SCOPED_TRACE(lingua);
        Lingua = lingua;
        const Riepilogo primo = Di(0), secondo = Di(1), roccia = Di(2);
        EXPECT_EQ(secondo.nome, "Sabbia");
        EXPECT_EQ(secondo.colore, RGB(230, 200, 60));
        EXPECT_TRUE(roccia.roccia);
        TfrmAssegnaTerreno d(nullptr, 0.0, 0);
        d.show();
        EXPECT_EQ(Mostrato(d), primo);
        // Typed: each number its soil, the rock its page.
        DigitaNelCampo(*d.ZeEdit1, QStringLiteral("2"));
        EXPECT_EQ(Mostrato(d), secondo);
        DigitaNelCampo(*d.ZeEdit1, QStringLiteral("3"));
        EXPECT_EQ(Mostrato(d), roccia);
        SalvaSchermataDialogo(&d, lingua ? QStringLiteral("assegna_terreno_digitato_en")
                                         : QStringLiteral("assegna_terreno_digitato_it"));
        // A number no soil has, or none: the soil held, not the last one
        // typed.
        DigitaNelCampo(*d.ZeEdit1, QStringLiteral("7"));
        EXPECT_EQ(Mostrato(d), primo);
        DigitaNelCampo(*d.ZeEdit1, QString());
        EXPECT_EQ(Mostrato(d), primo);
        // The arrows step from the number shown.
        DigitaNelCampo(*d.ZeEdit1, QStringLiteral("2"));
        d.UpDownSu->click();
        EXPECT_EQ(d.NumeroTerreno, 3);
        EXPECT_EQ(d.ZeEdit1->text(), QStringLiteral("3"));
        EXPECT_EQ(Mostrato(d), roccia);
        d.UpDownGiu->click();
        EXPECT_EQ(Mostrato(d), secondo);
        SalvaSchermataDialogo(&d, lingua ? QStringLiteral("assegna_terreno_frecce_en")
                                         : QStringLiteral("assegna_terreno_frecce_it"));
    }
}

// The summary writes its numbers as the fields of the program do: with the
// decimal sign of the interface (a comma in Italian), in the user's units.
TEST_F(AssegnaTerreno, NumbersWithTheDecimalSignOfTheInterface) {
    TreMateriali progetto;
    Terreni[2].D = 0.7;
    Terreni[2].SigmaCi = 250.5;
    const QLocale localePrima;
    const RecordUnita unitaPrima = ImpostazioniUnita;
    struct Caso {
        int lingua;
        QLocale::Language locale;
        int pressione;  // pressure 1: 0 kg/cmq, 6 kPa
        const char* c;
        const char* d;
        const char* sigma;
        const char* schermata;
    };
    const Caso casi[] = {
        {0, QLocale::Italian, 0, "c = 0,150 kg/cmq", "D =0,7", "\u03c3ci =250,50 kg/cmq", "assegna_terreno_decimali_it"},
        {1, QLocale::English, 0, "c = 0.150 kg/cm\u00b2", "D =0.7", "\u03c3ci =250.50 kg/cm\u00b2",
         "assegna_terreno_decimali_en"},
        {0, QLocale::Italian, 6, "c = 14,7 kPa", "D =0,7", "\u03c3ci =24566 kPa", "assegna_terreno_kpa_it"},
        {1, QLocale::English, 6, "c = 14.7 kPa", "D =0.7", "\u03c3ci =24566 kPa", "assegna_terreno_kpa_en"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.schermata);
        Lingua = c.lingua;
        QLocale::setDefault(QLocale(c.locale));
        ImpostazioniUnita.Pressione1 = c.pressione;
        TfrmAssegnaTerreno d(nullptr, 0.0, 0);
        d.show();
        EXPECT_EQ(d.LabelC->text(), QString::fromUtf8(c.c));
        SalvaSchermataDialogo(&d, QString::fromLatin1(c.schermata));
        d.UpDownSu->click();
        d.UpDownSu->click();
        ASSERT_EQ(d.PageControl1->currentIndex(), 1);
        EXPECT_EQ(d.LabelD->text(), QString::fromUtf8(c.d));
        EXPECT_EQ(d.LabelSigmaCi->text(), QString::fromUtf8(c.sigma));
        SalvaSchermataDialogo(&d, QString::fromLatin1(c.schermata) + QStringLiteral("_roccia"));
    }
    QLocale::setDefault(localePrima);
    ImpostazioniUnita = unitaPrima;
}

TEST_F(AssegnaTerreno, AcceptGivesTheStratumTheSoilTyped) {
    TreMateriali progetto;
    RisponditoreScritto r;
    std::string nome;
    r.Rispondi([&](RichiestaModale& q) {
        auto* d = qobject_cast<TfrmAssegnaTerreno*>(q.dialogo);
        if (!d) return static_cast<int>(IDCANCEL);
        DigitaNelCampo(*d->ZeEdit1, QStringLiteral("2"));
        nome = d->LabelNome->text().toStdString();
        d->Button1->click();
        return 0;
    });
    EXPECT_EQ(AssegnaTerrenoStrato(nullptr, 0, 0.0), IDOK);
    EXPECT_EQ(nome, "Sabbia");
    EXPECT_EQ(Pendio.Strati[0].IndiceTerreno, 1);
    EXPECT_EQ(Pendio.Strati[0].Terreno, &Terreni[1]);
}

}  // namespace
