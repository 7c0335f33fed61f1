// Loads: defaults and copy, the height on the ground profile, the stored
// forms of every release, and the arrows, diagrams and labels drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "Pl_canvasregistro.h"
#include "ProgettoEsempio.h"
#include "U_carico.h"
#include "U_pendio.h"
#include "Ze_help.h"
#include "Ze_stream.h"

namespace {

RecordCarico Distribuito(double x1, double x2, double q1, double q2) {
    RecordCarico c;
    InizializzaCarico(&c);
    c.XInizio = x1;
    c.XFine = x2;
    c.QyInizio = q1;
    c.QyFine = q2;
    return c;
}

RecordCarico Concentrato(double x, double qx, double qy) {
    RecordCarico c;
    InizializzaCarico(&c);
    c.Tipo = CARICO_CONCENTRATO;
    c.XInizio = x;
    c.QxInizio = qx;
    c.QyInizio = qy;
    return c;
}

}  // namespace

TEST(Carico, PredefinitiECopia) {
    RecordCarico c;
    std::memset(static_cast<void*>(&c), 0x5a, sizeof c);
    InizializzaCarico(&c);
    EXPECT_EQ(CARICO_DISTRIBUITO, c.Tipo);
    EXPECT_EQ(0.0, c.QxInizio);
    EXPECT_EQ(1000.0, c.QyInizio);
    EXPECT_EQ(1000.0, c.QyFine);
    EXPECT_EQ(CARICO_PERMANENTE, c.Durata);
    EXPECT_STREQ("Carico distribuito", c.Descrizione);
    EXPECT_EQ(1.0, c.CoeffCombinazioneSismica);
    EXPECT_EQ(0, CaricoConcentrato(&c));
    EXPECT_EQ(1, CaricoNonDefinito(Concentrato(1, 0, 1)));

    RecordCarico d;
    c.Quota = 3;
    c.Durata = CARICO_VARIABILE;
    CopiaCarico(&d, &c);
    EXPECT_EQ(0, std::memcmp(&c.QxInizio, &d.QxInizio, 7 * sizeof(double)));
    EXPECT_EQ(CARICO_VARIABILE, d.Durata);
    EXPECT_STREQ(c.Descrizione, d.Descrizione);
}

TEST(Carico, QuotaPuntoEIntensita) {
    ProgettoEsempio progetto;
    RecordCarico c = Concentrato(45, 300, 400);
    AggiornaQuotaCarico(&c);
    EXPECT_NEAR(30.0, c.Quota, 1e-9);
    EXPECT_EQ(PuntoR(45, c.Quota), PuntoApplicazioneCarico(&c));
    EXPECT_DOUBLE_EQ(500.0, IntensitaCarico(&c, 0));

    // A distributed load takes the higher of the ordinates at its ends.
    RecordCarico d = Distribuito(50, 65, 100, 200);
    d.QxFine = 150;
    AggiornaQuotaCarico(&d);
    EXPECT_NEAR(40.0, d.Quota, 1e-9);
    EXPECT_DOUBLE_EQ(57.5, PuntoApplicazioneCarico(&d).x);
    EXPECT_DOUBLE_EQ(250.0, IntensitaCarico(&d, 1));
    TraslaCarico(&d, -20);
    EXPECT_EQ(30, d.XInizio);
    EXPECT_EQ(45, d.XFine);
    EXPECT_NEAR(30.0, d.Quota, 1e-9);

    // Without a ground profile the height stays.
    Pendio.Azzera();
    TraslaCarico(&d, 1);
    EXPECT_NEAR(30.0, d.Quota, 1e-9);
}

TEST(Carico, FormaBinaria) {
    RecordCarico c = Distribuito(1, 2, 3, 4);
    c.QxInizio = 5;
    c.QxFine = 6;
    c.Quota = 7;
    c.Durata = CARICO_VARIABILE;
    c.CoeffCombinazioneSismica = 0.3;
    std::snprintf(c.Descrizione, sizeof c.Descrizione, "%s", "Carico città");
    BinWriter w;
    EXPECT_EQ(1, ScriviCarico(&c, w));
    ASSERT_EQ(DIMENSIONE_CARICO_FILE, w.Buffer().size());
    const uint8_t* b = w.Buffer().data();
    double v = 0;
    std::memcpy(&v, b + 44, 8);
    EXPECT_EQ(2.0, v);  // x end
    EXPECT_EQ(0xE0, b[64 + 11]);  // the description in Windows-1252
    std::memcpy(&v, b + 128, 8);
    EXPECT_EQ(0.3, v);

    RecordCarico l;
    InizializzaCarico(&l);
    BinReader r(b, w.Buffer().size());
    EXPECT_EQ(1, LeggiCarico(&l, r, 20231027));
    EXPECT_EQ(0, std::memcmp(&c.QxInizio, &l.QxInizio, 7 * sizeof(double)));
    EXPECT_EQ(CARICO_VARIABILE, l.Durata);
    EXPECT_STREQ("Carico città", l.Descrizione);
    EXPECT_EQ(0.3, l.CoeffCombinazioneSismica);

    // Release 20180225 and older: 128 bytes, the coefficient becomes 1.
    BinReader vecchio(b, DIMENSIONE_CARICO_FILE_VECCHIO);
    EXPECT_EQ(1, LeggiCarico(&l, vecchio, 20180225));
    EXPECT_EQ(0u, vecchio.Rimasti());
    EXPECT_EQ(1.0, l.CoeffCombinazioneSismica);

    // A short stream leaves the record unchanged.
    RecordCarico intatto = Concentrato(9, 9, 9);
    BinReader corto(b, 100);
    EXPECT_EQ(0, LeggiCarico(&intatto, corto, 20231027));
    EXPECT_EQ(9, intatto.XInizio);
    BinReader senzaCoefficiente(b, DIMENSIONE_CARICO_FILE_VECCHIO);
    EXPECT_EQ(0, LeggiCarico(&intatto, senzaCoefficiente, 20231027));
    EXPECT_EQ(CARICO_CONCENTRATO, intatto.Tipo);
}

TEST(Carico, FormaTesto) {
    std::FILE* f = std::tmpfile();
    std::fputs("0\n10\n0\n2000\n0\n12.5\n0\n3\n1\n0.6\nCarico&in&testa\n", f);
    std::rewind(f);
    RecordCarico c;
    InizializzaCarico(&c);
    EXPECT_EQ(1, LeggiCaricoTesto(&c, f));
    std::fclose(f);
    EXPECT_EQ(CARICO_CONCENTRATO, c.Tipo);
    EXPECT_EQ(2000, c.QyInizio);
    EXPECT_EQ(12.5, c.XInizio);
    EXPECT_EQ(CARICO_VARIABILE, c.Durata);
    EXPECT_EQ(0.6, c.CoeffCombinazioneSismica);
    EXPECT_STREQ("Carico in testa", c.Descrizione);

    // A word longer than the field keeps its first 63 characters.
    f = std::tmpfile();
    std::fprintf(f, "1 0 0 1 1 0 1 0 0 1 %s\n", std::string(100, 'a').c_str());
    std::rewind(f);
    EXPECT_EQ(1, LeggiCaricoTesto(&c, f));
    std::fclose(f);
    EXPECT_EQ(63u, std::strlen(c.Descrizione));

    f = std::tmpfile();
    std::fputs("1\n0\n0\n", f);
    std::rewind(f);
    EXPECT_EQ(0, LeggiCaricoTesto(&c, f));
    std::fclose(f);
    EXPECT_EQ(63u, std::strlen(c.Descrizione));
}

TEST(Carico, FrecciaConcentrata) {
    CanvasRegistro canvas;
    Ze_Dxf dxf(&canvas);
    RecordCarico c = Concentrato(10, 0, 1000);
    c.Quota = 5;
    // Scale 100 drawing units per metre, 500 kg per metre of arrow: 2 m long.
    DisegnaCarico(&c, dxf, 100, 500, 500);
    auto poligoni = canvas.Di("Polygon");
    ASSERT_EQ(1u, poligoni.size());
    const std::vector<TPoint>& p = poligoni[0].Punti;
    ASSERT_EQ(5u, p.size());
    EXPECT_EQ(1000, p[0].x);
    EXPECT_EQ(700, p[0].y);  // the base 2 m above the ground
    EXPECT_EQ(1000, p[1].x);
    EXPECT_EQ(500, p[1].y);  // the tip on the ground at the load
    EXPECT_EQ(0, canvas.Conta("TextOut"));

    // An inclined force: the tip still on the ground.
    canvas.Svuota();
    c.QxInizio = 1000;
    DisegnaCarico(&c, dxf, 100, 500, 500);
    const std::vector<TPoint> q = canvas.Di("Polygon")[0].Punti;
    EXPECT_EQ(800, q[0].x);
    EXPECT_EQ(700, q[0].y);
    EXPECT_EQ(1000, q[1].x);
    EXPECT_EQ(500, q[1].y);

    // Labels: the description and the value, turned by -90 degrees.
    canvas.Svuota();
    std::snprintf(c.Descrizione, sizeof c.Descrizione, "%s", "P1");
    DisegnaCarico(&c, dxf, 100, 500, 500, nullptr, nullptr, 1, 1, 1);
    auto testi = canvas.Di("TextOut");
    ASSERT_EQ(1u, testi.size());
    EXPECT_EQ("P1 (1414)", testi[0].Testo);
    EXPECT_EQ(-900, testi[0].Font.Orientation);
    EXPECT_EQ(0, dxf.Font->Orientation);
}

TEST(Carico, DiagrammaDistribuito) {
    CanvasRegistro canvas;
    Ze_Dxf dxf(&canvas);
    struct Caso {
        double lunghezza;
        int frecce;
    } casi[] = {{1.0, 1}, {0.2, 0}, {12.0, 19}, {9.0, 17}};
    for (const Caso& k : casi) {
        canvas.Svuota();
        RecordCarico c = Distribuito(10, 10 + k.lunghezza, 1000, 1000);
        DisegnaCarico(&c, dxf, 100, 500, 500);
        EXPECT_EQ(k.frecce, canvas.Conta("LineTo")) << k.lunghezza;
        ASSERT_EQ(1, canvas.Conta("Polygon"));
    }
    // The 1 m load: one inner arrow at its middle, from the top to the base.
    canvas.Svuota();
    RecordCarico c = Distribuito(10, 11, 1000, 1000);
    DisegnaCarico(&c, dxf, 100, 500, 500);
    const std::vector<TPoint> linea = canvas.Di("LineTo")[0].Punti;
    EXPECT_EQ(1050, linea[0].x);
    EXPECT_EQ(200, linea[0].y);
    EXPECT_EQ(1050, linea[1].x);
    EXPECT_EQ(0, linea[1].y);
    const std::vector<TPoint> d = canvas.Di("Polygon")[0].Punti;
    ASSERT_EQ(4u, d.size());
    EXPECT_EQ(1100, d[2].x);
    EXPECT_EQ(200, d[2].y);
}

TEST(Carico, EtichetteDistribuito) {
    CanvasRegistro canvas;
    Ze_Dxf dxf(&canvas);
    RecordCarico c = Distribuito(0, 10, 1000, 1000.5);
    DisegnaCarico(&c, dxf, 10, 500, 500, nullptr, nullptr, 1, 1, 1);
    auto testi = canvas.Di("TextOut");
    ASSERT_EQ(2u, testi.size());  // equal ends: one value
    EXPECT_EQ("Carico distribuito", testi[0].Testo);
    EXPECT_EQ(TA_BOTTOM | TA_CENTER, testi[0].AllineamentoTesto);
    EXPECT_EQ(50, testi[0].Punti[0].x);
    EXPECT_EQ(20, testi[0].Punti[0].y);
    EXPECT_EQ("1000", testi[1].Testo);
    EXPECT_EQ(-900, testi[1].Font.Orientation);

    canvas.Svuota();
    c.QyFine = 3000;
    DisegnaCarico(&c, dxf, 10, 500, 500, nullptr, nullptr, 1, 0, 1);
    testi = canvas.Di("TextOut");
    ASSERT_EQ(2u, testi.size());
    EXPECT_EQ("1000", testi[0].Testo);
    EXPECT_EQ("3000", testi[1].Testo);
    EXPECT_EQ(TA_TOP | TA_CENTER, testi[1].AllineamentoTesto);
    EXPECT_EQ(100, testi[1].Punti[0].x);
    EXPECT_EQ(30, testi[1].Punti[0].y);

    // A scale of zero cannot size the drawing: one unit stands for one kg/m.
    canvas.Svuota();
    DisegnaCarico(&c, dxf, 10, 0, 0);
    const std::vector<TPoint> diagramma = canvas.Di("Polygon")[0].Punti;
    EXPECT_EQ(30000, diagramma[2].y);
    EXPECT_EQ(10000, diagramma[3].y);
}
