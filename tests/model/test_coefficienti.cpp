// Seismic coefficients of the design codes, required safety factors, the
// option utilities of the graphic windows and the adaptation of the options
// to a new extent.
#include <gtest/gtest.h>

#include "Dati.h"
#include "U_coefficienti.h"
#include "U_striscia.h"

namespace {

// The globals these utilities read and write, restored after each test.
struct StatoGlobale {
    int normativa = ContatoriLavoro.Normativa;
    RecordCoefficientiParziali statici = CoefficientiParzialiStatici;
    RecordCoefficientiParziali sismici = CoefficientiParzialiSismici;
    RecordOpzioniAnalisi analisi = OpzioniAnalisi;
    RecordEstensione estensione = Estensione;
    RecordOpzioniGriglia griglia = OpzioniGriglia;
    double distanza = OpzioniDisegno.DistanzaQuote;
    double rettangolo = OpzioniDisegno.AltezzaRettangolo;
    double scala = ScalaDisegno;
    ~StatoGlobale() {
        ContatoriLavoro.Normativa = normativa;
        CoefficientiParzialiStatici = statici;
        CoefficientiParzialiSismici = sismici;
        OpzioniAnalisi = analisi;
        Estensione = estensione;
        OpzioniGriglia = griglia;
        OpzioniDisegno.DistanzaQuote = distanza;
        OpzioniDisegno.AltezzaRettangolo = rettangolo;
        ScalaDisegno = scala;
    }
};

}  // namespace

TEST(Coefficienti, AmplificazioneStratigrafica) {
    struct Caso {
        int classe;
        double ag, f0, ss;
    } casi[] = {
        {2, 2.4525, 2.5, 1.325},  // C: 1.70 - 0.60 x 2.5 x 0.25
        {2, 2.4525, 0.1, 1.5},    // C: 1.685 limited to 1.5
        {2, 9.81, 2.5, 1.0},      // C: 0.2 raised to 1.0
        {1, 2.4525, 2.0, 1.2},    // B: 1.2 exactly
        {1, 4.905, 2.5, 1.0},     // B: 0.9 raised to 1.0
        {3, 4.905, 2.0, 0.9},     // D: 0.9 exactly
        {3, 0.981, 1.0, 1.8},     // D: 2.25 limited to 1.8
        {4, 0.981, 2.0, 1.6},     // E: 1.78 limited to 1.6
        {4, 4.905, 2.0, 1.0},     // E: 0.9 raised to 1.0
        {0, 2.4525, 2.5, 1.0},    // A
        {7, 2.4525, 2.5, 1.0},    // an unknown class counts as A
    };
    for (const Caso& c : casi) {
        RecordCoefficientiSismici r;
        r.CategoriaSottosuolo = c.classe;
        r.AgSLV = r.AgSLD = c.ag;
        r.F0SLV = r.F0SLD = c.f0;
        double ss = 0;
        EXPECT_NEAR(c.ss, CalcolaAmplificazioneStratigrafica(r, STATO_LIMITE_SLV, &ss), 1e-12) << c.classe;
        EXPECT_NEAR(c.ss, ss, 1e-12);
        // With the out value the record is not touched.
        EXPECT_EQ(1.0, r.AmplificazioneStratigraficaSLV);
    }

    // Without it the value of the limit state goes into the record, from
    // the ag and F0 of that state.
    RecordCoefficientiSismici r;
    r.CategoriaSottosuolo = 2;
    r.AgSLV = 2.4525;
    r.F0SLV = 2.5;
    r.AgSLD = 2.4525;
    r.F0SLD = 2.0;
    CalcolaAmplificazioneStratigrafica(r, STATO_LIMITE_SLV);
    CalcolaAmplificazioneStratigrafica(r, STATO_LIMITE_SLD);
    EXPECT_NEAR(1.325, r.AmplificazioneStratigraficaSLV, 1e-12);
    EXPECT_NEAR(1.4, r.AmplificazioneStratigraficaSLD, 1e-12);
}

TEST(Coefficienti, CoefficienteSismicoOrizzontale) {
    StatoGlobale stato;
    RecordCoefficientiSismici r;
    r.AmplificazioneTopografica = 1.2;
    r.AgSuGSLV = 25;
    r.AgSuGSLD = 10;
    r.AmplificazioneStratigraficaSLV = 1.325;
    r.AmplificazioneStratigraficaSLD = 1.4;
    r.BetaPendioSLV = 0.28;
    r.BetaPendioSLD = 0.24;
    r.BetaScavoSLV = 0.38;
    r.BetaScavoSLD = 0.47;
    OpzioniAnalisi.IntensitaSismicaDM96 = 7;

    struct Caso {
        int normativa, stato, caso;
        double kh;
    } casi[] = {
        {0, 1, 1, 7},
        {1, 2, 1, 1.325 * 1.2 * 25 * 0.28},  // NTC 2008: SLV and the natural slope always
        {2, 1, 0, 1.325 * 1.2 * 25 * 0.28},
        {2, 2, 0, 1.4 * 1.2 * 10 * 0.24},
        {2, 1, 1, 1.325 * 1.2 * 25 * 0.38},
        {2, 2, 1, 1.4 * 1.2 * 10 * 0.47},
        {2, 1, 3, 0},
    };
    for (const Caso& c : casi) {
        ContatoriLavoro.Normativa = c.normativa;
        EXPECT_NEAR(c.kh, CoefficienteSismicoOrizzontale(r, c.stato, c.caso), 1e-12)
            << c.normativa << " " << c.stato << " " << c.caso;
    }
}

TEST(Coefficienti, FattoreResistenzaSuperficie) {
    StatoGlobale stato;
    for (int i = 8; i <= 10; ++i) {
        CoefficientiParzialiStatici[i] = i;        // 8, 9, 10
        CoefficientiParzialiSismici[i] = i + 0.5;  // 8.5, 9.5, 10.5
    }
    struct Caso {
        int normativa, sisma, fronte;
        double fattore;
    } casi[] = {
        {0, 0, 0, 10}, {0, 0, 1, 10}, {0, 2, 1, 10.5},  // index 10 whatever the front
        {1, 0, 1, 8},  {1, 1, 1, 8.5}, {2, 0, 0, 9},  {2, 2, 0, 9.5},
    };
    for (const Caso& c : casi) {
        ContatoriLavoro.Normativa = c.normativa;
        EXPECT_EQ(c.fattore, FattoreResistenzaSuperficie(OpzioniAnalisi, c.sisma, c.fronte))
            << c.normativa << " " << c.sisma << " " << c.fronte;
    }
}

TEST(Coefficienti, TipiSuperficieEConfronti) {
    RecordOpzioniAnalisi o;
    o.TipiSuperficie = 0b101;
    EXPECT_EQ(1, SuperficiCircolariAttive(o));
    EXPECT_EQ(0, SuperficiSpiraliAttive(o));
    EXPECT_EQ(1, SuperficiGenericheAttive(o));
    ImpostaSuperficiGeneriche(o, 0);
    EXPECT_EQ(0b001, o.TipiSuperficie);
    ImpostaSuperficiGeneriche(o, 1);
    EXPECT_EQ(0b101, o.TipiSuperficie);
    int32_t tipi[3] = {};
    LeggiTipiSuperficie(o, tipi);
    EXPECT_EQ(1, tipi[0]);
    EXPECT_EQ(0, tipi[1]);
    EXPECT_EQ(1, tipi[2]);
    const int32_t nuovi[3] = {0, 1, 0};
    ImpostaTipiSuperficie(o, nuovi);
    EXPECT_EQ(0b010, o.TipiSuperficie);

    RecordCoefficientiParziali a, b;
    EXPECT_EQ(1, ConfrontaCoefficientiParziali(a, b));
    b[11] = 1e-300;
    EXPECT_EQ(0, ConfrontaCoefficientiParziali(a, b));

    RecordOpzioniAnalisi x, y;
    EXPECT_EQ(1, ConfrontaOpzioniAnalisi(x, y));
    y.RiservatoD[7] = 1;  // the final reserved bytes take no part
    EXPECT_EQ(1, ConfrontaOpzioniAnalisi(x, y));
    y.PuntoQ2.y = 10.5;
    EXPECT_EQ(0, ConfrontaOpzioniAnalisi(x, y));
    y = x;
    y.TolleranzaEquilibrio = 1e-5;
    EXPECT_EQ(0, ConfrontaOpzioniAnalisi(x, y));
    y = x;
    y.RegimeFalda = 1;
    EXPECT_EQ(0, ConfrontaOpzioniAnalisi(x, y));

    RecordRiepilogoMetodo r;
    EXPECT_EQ(0, RiepilogoMetodoValido(r));
    r.FSMinimo = 1.2;
    EXPECT_EQ(0, RiepilogoMetodoValido(r));
    r.FSMassimo = 1.5;
    EXPECT_EQ(1, RiepilogoMetodoValido(r));
}

TEST(Coefficienti, MagliaEPuntiDiRicerca) {
    StatoGlobale stato;
    ScalaDisegno = 100;
    RecordOpzioniAnalisi o;  // grid at (20, 20), steps 2, 20 x 20 nodes
    TRect r;
    RettangoloMagliaCentri(o, &r);
    EXPECT_EQ(TRect(2000, 2000, 5800, 5800), r);
    o.PuntiMagliaX = o.PuntiMagliaY = 1;
    RettangoloMagliaCentri(o, &r);
    EXPECT_EQ(TRect(1800, 1800, 2200, 2200), r);

    o.CerchiPassantiP = 1;
    o.PuntoP = PuntoR(10, 0);
    EXPECT_EQ(nullptr, PuntoRicercaPiuVicino(o, PuntoR(0, 0), 0));  // exactly 10 away
    o.PuntoP = PuntoR(9.99, 0);
    EXPECT_EQ(&o.PuntoP, PuntoRicercaPiuVicino(o, PuntoR(0, 0), 0));
    // Equal distances keep the earlier candidate; a nearer one wins.
    o.CerchiTangentiRetta = 1;
    o.PuntoQ1 = PuntoR(-9.99, 0);
    EXPECT_EQ(&o.PuntoP, PuntoRicercaPiuVicino(o, PuntoR(0, 0), 0));
    o.PuntoQ2 = PuntoR(0, 1);
    EXPECT_EQ(&o.PuntoQ2, PuntoRicercaPiuVicino(o, PuntoR(0, 0), 0));
    // No circle condition: none.
    o.CerchiPassantiP = o.CerchiTangentiRetta = 0;
    EXPECT_EQ(nullptr, PuntoRicercaPiuVicino(o, PuntoR(0, 0), 0));
    // The generic search points, when asked for and active.
    o.GenericaPassantiP1P2 = 1;
    o.GenericaPuntoP1 = PuntoR(50, 50);
    o.GenericaPuntoP2 = PuntoR(1, 1);
    EXPECT_EQ(&o.GenericaPuntoP2, PuntoRicercaPiuVicino(o, PuntoR(0, 0), 1));
    EXPECT_EQ(nullptr, PuntoRicercaPiuVicino(o, PuntoR(0, 0), 0));

    RecordOpzioniAnalisi v;
    EXPECT_EQ(1, VincoliRicercaAttivi(v));
    v.CerchiPassantiP = v.CerchiTangentiRetta = v.CerchiPassantiP1P2 = 1;
    EXPECT_EQ(3, VincoliRicercaAttivi(v));
}

TEST(Coefficienti, AdattaOpzioniEstensione) {
    StatoGlobale stato;
    ScalaDisegno = 100;
    InizializzaOpzioniAnalisi(OpzioniAnalisi);
    Estensione = {PuntoR(0, 0), PuntoR(100, 50), 100, 50};
    AdattaOpzioniEstensione();
    EXPECT_DOUBLE_EQ(2.0, OpzioniGriglia.PassoGrigliaX);
    EXPECT_DOUBLE_EQ(1.0, OpzioniGriglia.PassoGrigliaY);
    EXPECT_DOUBLE_EQ(0.5, OpzioniGriglia.TolleranzaPunto);
    EXPECT_DOUBLE_EQ(50.0 / 30, OpzioniDisegno.AltezzaRettangolo);
    EXPECT_DOUBLE_EQ(50.0 / 15, OpzioniDisegno.DistanzaQuote);
    EXPECT_EQ(TRect(8000, 200, 9500, 500), OpzioniGriglia.RiquadroMappa);
    EXPECT_EQ(TRect(0, 5000, 0, 5000), OpzioniGriglia.RiquadroLegenda);
    // The grid origin (20, 20) lies within 0.75 of the width: it stays.
    EXPECT_EQ(PuntoR(20, 20), OpzioniAnalisi.OrigineMaglia);

    // A narrow extent: the steps keep their least value, the grid moves in.
    Estensione = {PuntoR(0, 0), PuntoR(10, 8), 10, 8};
    AdattaOpzioniEstensione();
    EXPECT_DOUBLE_EQ(0.25, OpzioniGriglia.PassoGrigliaX);
    EXPECT_DOUBLE_EQ(0.25, OpzioniGriglia.PassoGrigliaY);
    EXPECT_DOUBLE_EQ(0.1, OpzioniGriglia.TolleranzaPunto);
    EXPECT_DOUBLE_EQ(1.5, OpzioniAnalisi.OrigineMaglia.x);
    EXPECT_DOUBLE_EQ(8.0, OpzioniAnalisi.OrigineMaglia.y);
    EXPECT_DOUBLE_EQ((8.5 - 1.5) / 20, OpzioniAnalisi.PassoMagliaX);
    EXPECT_DOUBLE_EQ((8.5 - 1.5) / 20, OpzioniAnalisi.PassoMagliaY);
    // The grid now reaches 20 x 0.35 + 8 = 15, below the radius of 30: the
    // radius becomes the extent's height.
    EXPECT_DOUBLE_EQ(8.0, OpzioniAnalisi.Raggio);
}

TEST(Coefficienti, TrovaStriscia) {
    EXPECT_EQ(-1, TrovaStriscia(0, 0));
    cStriscia* precedenti = StrisceCorrenti;
    const int numero = NumeroStrisceCorrenti;
    cStriscia strisce[3];
    for (int i = 0; i < 3; ++i)
        for (PuntoR p : {PuntoR(i, 5), PuntoR(i, 0), PuntoR(i + 1, 0), PuntoR(i + 1, 5)}) strisce[i].AccodaVertice(p);
    StrisceCorrenti = strisce;
    NumeroStrisceCorrenti = 3;
    EXPECT_EQ(1, TrovaStriscia(1.005, 3));
    EXPECT_EQ(2, TrovaStriscia(2, 3));
    EXPECT_EQ(-1, TrovaStriscia(2, 2));     // beyond the slices asked for
    EXPECT_EQ(-1, TrovaStriscia(1.02, 3));
    // A count beyond the slices there are reads no further than them.
    EXPECT_EQ(-1, TrovaStriscia(5, 10));
    EXPECT_EQ(0, TrovaStriscia(0.001, 10));
    StrisceCorrenti = precedenti;
    NumeroStrisceCorrenti = numero;
}
