// The slope model in the project data file and in the text form of older
// projects: the byte layout, the round trip, the file-reading switch of the
// interventions, the older load records, and damaged sections (truncated at
// every length, counts and bytes altered) that must fail cleanly.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "AiutiTest.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "U_muro.h"
#include "U_pendio.h"
#include "U_terraarmata.h"
#include "U_tirante.h"
#include "Ze_stream.h"

namespace {

constexpr int RELEASE = 20231027;
constexpr int RELEASE_VECCHIA = 20180225;

std::vector<uint8_t> Scrivi(const cPendio& p) {
    BinWriter w;
    EXPECT_EQ(1, ScriviPendio(p, w));
    return w.Buffer();
}

int Leggi(const std::vector<uint8_t>& dati, int leggiInterventi = 1, int release = RELEASE) {
    BinReader r(dati.data(), dati.size());
    return LeggiPendio(Pendio, r, leggiInterventi, release);
}

// The shared project with every part of the section in use: strata
// switches, all three water lines, both kinds of load, three kinds of
// intervention.
void Arricchisci() {
    Pendio.Strati[0].Caratteristiche = STRATO_RIGIDO;
    Pendio.Strati[1].Caratteristiche = STRATO_IMPERMEABILE;
    Pendio.Strati[1].PosizioneFalda = 2;
    Pendio.Falde[FALDA_RISERVATA] = Polilinea({{0, 1}, {100, 2}});
    Pendio.Falde[FALDA_PIEZOMETRICA] = Polilinea({{0, 16}, {40, 17}, {100, 33}});
    RecordCarico c;
    InizializzaCarico(&c);
    c.Tipo = CARICO_CONCENTRATO;
    c.XInizio = 10;
    c.QxInizio = 500;
    c.QyInizio = 7000;
    c.Durata = CARICO_VARIABILE;
    c.CoeffCombinazioneSismica = 0.3;
    std::snprintf(c.Descrizione, sizeof c.Descrizione, "%s", "Mezzo d'opera");
    AggiornaQuotaCarico(&c);
    Pendio.AggiungiCarico(c);
    Pendio.AggiungiIntervento(0, new cMuro(PuntoR(20, 20)));
    Pendio.AggiungiIntervento(0, new cTerraArmata(PuntoR(60, 40)));
}

// The global model is whole: counts equal the arrays, every index addresses
// a point.
void AttendiCoerente() {
    EXPECT_EQ(Pendio.NumeroSuperfici > 0, Pendio.Superfici != nullptr);
    EXPECT_EQ(Pendio.NumeroStrati > 0, Pendio.Strati != nullptr);
    EXPECT_EQ(Pendio.NumeroCarichi > 0, Pendio.Carichi != nullptr);
    EXPECT_EQ(Pendio.NumeroInterventi > 0, Pendio.Interventi != nullptr);
    for (int k = 0; k < Pendio.NumeroSuperfici; ++k)
        for (int i = 0; i < Pendio.Superfici[k].NumeroPunti; ++i)
            ASSERT_LT(Pendio.Superfici[k].Indici[i], Pendio.Punti.count);
    for (int k = 0; k < Pendio.NumeroStrati; ++k)
        for (int i = 0; i < Pendio.Strati[k].NumeroPunti; ++i)
            ASSERT_LT(Pendio.Strati[k].Indici[i], Pendio.Punti.count);
    for (int k = 0; k < Pendio.NumeroInterventi; ++k) ASSERT_NE(nullptr, Pendio.Interventi[k]);
}

void AttendiVuoto() {
    EXPECT_EQ(0, Pendio.NumeroSuperfici);
    EXPECT_EQ(0, Pendio.NumeroStrati);
    EXPECT_EQ(0, Pendio.NumeroCarichi);
    EXPECT_EQ(0, Pendio.NumeroInterventi);
    EXPECT_EQ(0, Pendio.Punti.count);
    EXPECT_EQ(nullptr, Pendio.Superfici);
    EXPECT_EQ(nullptr, Pendio.Interventi);
}

// Byte size of the three water lines of the model.
size_t DimensioneFalde(const cPendio& p) {
    size_t n = 0;
    for (const cPolilinea& l : p.Falde) n += 4 + 16 * static_cast<size_t>(l.NumeroVertici());
    return n;
}

}  // namespace

TEST(PendioFile, DimensioniDellaSezione) {
    // No surfaces, strata, loads or interventions: 48 bytes, the point list
    // and the three water lines.
    EXPECT_EQ(48u + 4 + 12, Scrivi(cPendio()).size());
    cPendio p(PuntoR(0, 0), PuntoR(100, 50));
    const std::vector<uint8_t> b = Scrivi(p);
    ASSERT_EQ(48u + 4 + 64 + 12, b.size());
    double x = 0;
    std::memcpy(&x, &b[32], 8);
    EXPECT_EQ(100.0, x);
    // A stratum without indices takes 4 bytes.
    p.AggiungiStrato(cStrato());
    EXPECT_EQ(b.size() + 4, Scrivi(p).size());
}

TEST(PendioFile, AndataERitorno) {
    ProgettoEsempio progetto;
    Arricchisci();
    const cPendio originale(Pendio);
    const std::vector<uint8_t> dati = Scrivi(Pendio);

    Pendio.Azzera();
    BinReader r(dati.data(), dati.size());
    ASSERT_EQ(1, LeggiPendio(Pendio, r, 1, RELEASE));
    EXPECT_EQ(0u, r.Rimasti());
    AttendiCoerente();
    ASSERT_EQ(originale.NumeroSuperfici, Pendio.NumeroSuperfici);
    ASSERT_EQ(originale.NumeroStrati, Pendio.NumeroStrati);
    ASSERT_EQ(originale.NumeroCarichi, Pendio.NumeroCarichi);
    ASSERT_EQ(originale.NumeroInterventi, Pendio.NumeroInterventi);
    EXPECT_EQ(originale.Vertice2, Pendio.Vertice2);
    ASSERT_EQ(originale.Punti.count, Pendio.Punti.count);
    // The polylines and polygons are rebuilt from the points.
    for (int k = 0; k < Pendio.NumeroSuperfici; ++k) {
        const cPolilinea& a = originale.Superfici[k].Polilinea;
        const cPolilinea& b = Pendio.Superfici[k].Polilinea;
        ASSERT_EQ(a.NumeroVertici(), b.NumeroVertici());
        for (int i = 0; i < a.NumeroVertici(); ++i) EXPECT_EQ(a.Vertice(i), b.Vertice(i));
    }
    for (int k = 0; k < Pendio.NumeroStrati; ++k) {
        const cStrato& a = originale.Strati[k];
        const cStrato& b = Pendio.Strati[k];
        EXPECT_EQ(a.IndiceTerreno, b.IndiceTerreno);
        EXPECT_EQ(a.Caratteristiche, b.Caratteristiche);
        EXPECT_EQ(a.PosizioneFalda, b.PosizioneFalda);
        EXPECT_EQ(a.EstremoMassimo, b.EstremoMassimo);
        EXPECT_NEAR(a.Poligono.Area(), b.Poligono.Area(), 1e-9);
        EXPECT_EQ(nullptr, b.Terreno);  // bound by the caller
    }
    for (int k = 0; k < Pendio.NumeroCarichi; ++k)
        EXPECT_EQ(0, std::memcmp(&originale.Carichi[k], &Pendio.Carichi[k], sizeof(RecordCarico)));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(originale.Falde[k].NumeroVertici(), Pendio.Falde[k].NumeroVertici());
    for (int k = 0; k < Pendio.NumeroInterventi; ++k) {
        EXPECT_EQ(originale.Interventi[k]->Tipo, Pendio.Interventi[k]->Tipo);
        EXPECT_EQ(originale.Interventi[k]->Posizione, Pendio.Interventi[k]->Posizione);
    }
    // Written again, byte for byte.
    EXPECT_EQ(dati, Scrivi(Pendio));
}

TEST(PendioFile, InterventiNonLetti) {
    ProgettoEsempio progetto;
    Arricchisci();
    const std::vector<uint8_t> dati = Scrivi(Pendio);
    const int punti = Pendio.Punti.count;
    BinReader r(dati.data(), dati.size());
    ASSERT_EQ(1, LeggiPendio(Pendio, r, 0, RELEASE));
    EXPECT_EQ(0, Pendio.NumeroInterventi);
    EXPECT_EQ(nullptr, Pendio.Interventi);
    EXPECT_EQ(2, Pendio.NumeroStrati);
    EXPECT_EQ(2, Pendio.NumeroCarichi);
    EXPECT_EQ(punti, Pendio.Punti.count);
    EXPECT_GT(r.Rimasti(), 0u);
}

TEST(PendioFile, CarichiDelleVecchieRelease) {
    ProgettoEsempio progetto;
    Arricchisci();
    Pendio.EliminaInterventi();
    const std::vector<uint8_t> dati = Scrivi(Pendio);
    // The older form: each load record without its last 8 bytes.
    const int nc = Pendio.NumeroCarichi;
    const size_t fine = dati.size() - DimensioneFalde(Pendio);
    const size_t inizio = fine - 136 * static_cast<size_t>(nc);
    std::vector<uint8_t> vecchi(dati.begin(), dati.begin() + static_cast<long>(inizio));
    for (int i = 0; i < nc; ++i) {
        const auto a = dati.begin() + static_cast<long>(inizio + 136 * static_cast<size_t>(i));
        vecchi.insert(vecchi.end(), a, a + 128);
    }
    vecchi.insert(vecchi.end(), dati.begin() + static_cast<long>(fine), dati.end());

    const cPendio originale(Pendio);
    ASSERT_EQ(1, Leggi(vecchi, 1, RELEASE_VECCHIA));
    ASSERT_EQ(nc, Pendio.NumeroCarichi);
    for (int i = 0; i < nc; ++i) {
        EXPECT_EQ(1.0, Pendio.Carichi[i].CoeffCombinazioneSismica);
        EXPECT_EQ(originale.Carichi[i].XInizio, Pendio.Carichi[i].XInizio);
        EXPECT_STREQ(originale.Carichi[i].Descrizione, Pendio.Carichi[i].Descrizione);
    }
    EXPECT_EQ(3, Pendio.Falde[FALDA_PIEZOMETRICA].NumeroVertici());
    // Any later release reads 136-byte records.
    ASSERT_EQ(1, Leggi(dati, 1, RELEASE_VECCHIA + 1));
    EXPECT_EQ(0.3, Pendio.Carichi[1].CoeffCombinazioneSismica);
}

TEST(PendioFile, SezioneTroncataAOgniLunghezza) {
    ProgettoEsempio progetto;
    Arricchisci();
    const std::vector<uint8_t> dati = Scrivi(Pendio);
    for (size_t n = 0; n < dati.size(); ++n) {
        const std::vector<uint8_t> parte(dati.begin(), dati.begin() + static_cast<long>(n));
        ASSERT_EQ(0, Leggi(parte)) << n;
        ASSERT_EQ(0, Pendio.NumeroSuperfici) << n;
        ASSERT_EQ(0, Pendio.Punti.count) << n;
        ASSERT_EQ(nullptr, Pendio.Interventi) << n;
    }
    EXPECT_EQ(1, Leggi(dati));
}

TEST(PendioFile, ConteggiEIndiciAlterati) {
    ProgettoEsempio progetto;
    Arricchisci();
    const std::vector<uint8_t> dati = Scrivi(Pendio);
    const size_t punti = 48;
    const int32_t numeroPunti = Pendio.Punti.count;
    const size_t superficie0 = punti + 4 + 16 * static_cast<size_t>(numeroPunti);
    // The four counts, the point count and the first surface's count.
    const size_t campi[] = {0, 4, 8, 12, punti, superficie0};
    const int32_t valori[] = {-1, 0x7fffffff, 0x40000000, 1000, 123456};
    for (size_t campo : campi) {
        for (int32_t v : valori) {
            std::vector<uint8_t> d = dati;
            std::memcpy(&d[campo], &v, 4);
            const int esito = Leggi(d);
            if (esito) {
                AttendiCoerente();
            } else {
                AttendiVuoto();
            }
        }
    }
    // A point index past the list, and an unknown intervention type.
    std::vector<uint8_t> d = dati;
    std::memcpy(&d[superficie0 + 4], &numeroPunti, 4);
    EXPECT_EQ(0, Leggi(d));
    AttendiVuoto();

    ASSERT_EQ(1, Leggi(dati));
    Pendio.EliminaInterventi();
    const size_t senza = Scrivi(Pendio).size();
    d = dati;
    const int32_t tipo = 9;
    std::memcpy(&d[senza], &tipo, 4);
    EXPECT_EQ(0, Leggi(d));
    AttendiVuoto();
}

TEST(PendioFile, OgniByteAlterato) {
    ProgettoEsempio progetto;
    Arricchisci();
    const std::vector<uint8_t> dati = Scrivi(Pendio);
    for (size_t i = 0; i < dati.size(); ++i) {
        for (uint8_t maschera : {uint8_t{0xFF}, uint8_t{0x80}}) {
            std::vector<uint8_t> d = dati;
            d[i] ^= maschera;
            if (Leggi(d)) {
                AttendiCoerente();
            } else {
                AttendiVuoto();
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Text form

namespace {

// A small model in the text form: the extent (0, 0)-(10, 10), a profile
// (0, 5)-(10, 6), one stratum below it, one load, the water table and an
// anchor stored at (4, 99).
const char* const TESTO_MODELLO =
    "1 1 1 1\n"
    "0 0\n"
    "10 10\n"
    "6\n0  0\n10  0\n10  10\n0  10\n0  5\n10  6\n"
    "2\n4\n5\n"
    "4\n0 0 0\n0 0\n10 6\n0\n1\n5\n4\n"
    "1\n0\n0\n1500\n1500\n2\n8\n5.6\n0\n1\nSul&profilo\n"
    "0\n"
    "2\n0  3  10  4  \n"
    "0\n"
    "2\n"
    "0\n0 128 128\nTirante&1\n4 99\n0\n0\n0 0\n0\n0\n1\n2500\n0\n1.3\n1\n0\n0\n"
    "12\n20\n0.1\n2\n0.5\n0.5\n30000\n0.5\n5\n0\n0\n0\n";

}  // namespace

TEST(PendioFile, FormaTesto) {
    ProgettoEsempio progetto;
    std::FILE* f = FileTesto(TESTO_MODELLO);
    ASSERT_NE(nullptr, f);
    ASSERT_EQ(1, LeggiPendioTesto(Pendio, f));
    std::fclose(f);
    AttendiCoerente();
    EXPECT_EQ(6, Pendio.Punti.count);
    ASSERT_EQ(1, Pendio.NumeroSuperfici);
    EXPECT_EQ(2, Pendio.Superfici[0].Polilinea.NumeroVertici());
    ASSERT_EQ(1, Pendio.NumeroStrati);
    EXPECT_NEAR(55.0, Pendio.Strati[0].Poligono.Area(), 1e-9);
    ASSERT_EQ(1, Pendio.NumeroCarichi);
    EXPECT_STREQ("Sul profilo", Pendio.Carichi[0].Descrizione);
    EXPECT_EQ(2, Pendio.Falde[FALDA_FREATICA].NumeroVertici());
    // The anchor sits on the profile, whatever its stored ordinate.
    ASSERT_EQ(1, Pendio.NumeroInterventi);
    EXPECT_EQ(TIPO_TIRANTE, Pendio.Interventi[0]->Tipo);
    EXPECT_NEAR(4.0, Pendio.Interventi[0]->Posizione.x, 1e-12);
    EXPECT_NEAR(5.4, Pendio.Interventi[0]->Posizione.y, 1e-12);
}

TEST(PendioFile, FormaTestoDanneggiata) {
    ProgettoEsempio progetto;
    const std::string testo = TESTO_MODELLO;
    // Cut at every line end: a short text never loads (the anchor's own
    // reader lets its last line, the point list of its diagram, be missing).
    for (size_t i = 0; i + 3 < testo.size(); ++i) {
        if (testo[i] != '\n') continue;
        std::FILE* f = FileTesto(testo.substr(0, i + 1));
        ASSERT_EQ(0, LeggiPendioTesto(Pendio, f)) << i;
        std::fclose(f);
        AttendiVuoto();
    }
    // A surface index past the points, an unknown intervention type.
    for (const auto& [da, a] : {std::pair{"2\n4\n5\n", "2\n4\n6\n"}, {"0\n2\n0\n0 128", "0\n7\n0\n0 128"}}) {
        std::string d = testo;
        d.replace(d.find(da), std::strlen(da), a);
        std::FILE* f = FileTesto(d);
        EXPECT_EQ(0, LeggiPendioTesto(Pendio, f)) << a;
        std::fclose(f);
        AttendiVuoto();
    }
}
