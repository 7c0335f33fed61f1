// The user's failure surfaces: the list and its copies, the fitting of a
// drawn polyline to the ground profile, the shape and end checks with their
// warnings, the searches, the variants, and the stored forms (damaged ones
// must fail cleanly).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "AiutiTest.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "RegistroMessaggi.h"
#include "U_pendio.h"
#include "U_superficirottura.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"

namespace {

std::vector<uint8_t> Scrivi(const cSuperficiRottura& l) {
    BinWriter w;
    EXPECT_EQ(1, ScriviSuperficiRottura(l, w));
    return w.Buffer();
}

int Leggi(cSuperficiRottura& l, const std::vector<uint8_t>& dati) {
    BinReader r(dati.data(), dati.size());
    return LeggiSuperficiRottura(l, r);
}

}  // namespace

TEST(SuperficiRottura, ListaECopie) {
    ProgettoEsempio progetto;
    cSuperficiRottura& lista = SuperficiRottura;
    ASSERT_EQ(2, lista.NumeroPolilinee);
    lista.Polilinee[1].ImpostaEvidenziata(1);
    const cSuperficiRottura copia(lista);
    EXPECT_NE(copia.Polilinee, lista.Polilinee);
    EXPECT_EQ(1, copia.Polilinee[1].evidenziata);
    // Appending one of its own surfaces.
    lista.Aggiungi(lista.Superficie(0));
    ASSERT_EQ(3, lista.NumeroPolilinee);
    EXPECT_EQ(lista.Ultima().Vertice(1), PuntoR(25, 9));

    lista.Elimina(3);  // equal to the count: nothing
    lista.Elimina(-1);
    EXPECT_EQ(3, lista.NumeroPolilinee);
    lista.Elimina(0);
    EXPECT_EQ(2, lista.NumeroPolilinee);
    EXPECT_EQ(lista.Superficie(0).Vertice(0), PuntoR(36, 24));
    EXPECT_EQ(2, lista.Trasla(PuntoR(1, 0)));
    EXPECT_EQ(lista.Superficie(0).Vertice(0), PuntoR(37, 24));

    AssegnaSuperficiRottura(lista, copia);
    EXPECT_EQ(2, lista.NumeroPolilinee);
    EXPECT_EQ(lista.Superficie(0).Vertice(0), PuntoR(12, 20));
    lista.Elimina(1);
    lista.Elimina(0);
    EXPECT_TRUE(lista.Vuota());
    EXPECT_EQ(nullptr, lista.Polilinee);
}

TEST(SuperficiRottura, AdattamentoAlProfilo) {
    ProgettoEsempio progetto;
    cSuperficiRottura& lista = SuperficiRottura;
    // Drawn beyond the ground at both ends: each end goes to where its
    // side's line meets the profile.
    cPolilinea l = Polilinea({{10, 28}, {25, 9}, {45, 10}, {65, 22}, {75, 50}});
    ASSERT_EQ(1, lista.AdattaAlProfilo(l, 0, -1));
    const double x0 = 25 - 15 * 11.0 / 19.0;  // (25, 9) up to y = 20
    AttendiPunto(l.Vertice(0), x0, 20);
    AttendiPunto(l.Vertice(4), 65 + 10 * 20 / 28.0, 42);
    EXPECT_EQ(2, lista.NumeroPolilinee);

    // Within 1e-5 of a profile vertex: onto it exactly.
    cPolilinea v = Polilinea({{30.000004, 20.000003}, {40, 15}, {80, 44}});
    ASSERT_EQ(1, lista.AdattaAlProfilo(v, 1, -1));
    ASSERT_EQ(3, lista.NumeroPolilinee);
    EXPECT_EQ(PuntoR(30, 20), lista.Ultima().Vertice(0));
    EXPECT_EQ(PuntoR(30.000004, 20.000003), v.Vertice(0));  // given polyline untouched in mode 1
    ASSERT_EQ(1, lista.AdattaAlProfilo(l, 1, 0));
    AttendiPunto(lista.Superficie(0).Vertice(0), x0, 20);
    EXPECT_EQ(5, lista.Superficie(0).NumeroVertici());

    // A straight line: its stretch inside the soil body around the midpoint.
    cPolilinea retta = Polilinea({{10, 15}, {90, 30}});
    ASSERT_EQ(1, lista.AdattaAlProfilo(retta, 0, -1));
    AttendiPunto(retta.Vertice(0), 0, 13.125);
    AttendiPunto(retta.Vertice(1), 100, 31.875);
    // One whose midpoint lies above the ground cannot be fitted.
    cPolilinea fuori = Polilinea({{10, 45}, {90, 48}});
    EXPECT_EQ(0, lista.AdattaAlProfilo(fuori, 0, -1));
    AttendiPunto(fuori.Vertice(0), 10, 45);
    EXPECT_EQ(0, lista.AdattaAlProfilo(l, 1, 7));
}

TEST(SuperficiRottura, AdattamentoSuUnEstensioneNonInOrigine) {
    // The extent starts at (-50, -20): closing the profile down to its own
    // bottom corners, no side is made up through the middle of the soil.
    RecordEstensione estensione = Estensione;
    Estensione.Origine = PuntoR(-50, -20);
    Estensione.Estremo = PuntoR(50, 30);
    AssegnaPendio(Pendio, cPendio(Estensione.Origine, Estensione.Estremo));
    cPolilinea profilo = Polilinea({{-50, 5}, {-10, 5}, {10, 15}, {50, 15}});
    ASSERT_EQ(1, Pendio.InserisciSuperficie(profilo, nullptr, 0));
    cSuperficiRottura lista;
    cPolilinea l = Polilinea({{-40, 2}, {-20, -5}, {20, -5}, {40, 16}});
    ASSERT_EQ(1, lista.AdattaAlProfilo(l, 0, -1));
    AttendiPunto(l.Vertice(0), -20 - 10 / 0.35, 5, 1e-9);
    AttendiPunto(l.UltimoVertice(), 20 + 20 / 21.0 * 20, 15, 1e-9);
    Pendio.Azzera();
    Estensione = estensione;
}

TEST(SuperficiRottura, ControlloDellaForma) {
    ProgettoEsempio progetto;
    cSuperficiRottura& lista = SuperficiRottura;
    EXPECT_EQ(1, lista.Verifica(1, -1));
    struct Caso {
        cPolilinea superficie;
        const char* messaggio;
    } casi[] = {
        {Polilinea({{12, 20}, {30, 10}, {25, 8}, {80, 42}}),
         "Superficie di rottura non corretta. I punti devono avere ascisse crescenti."},
        // An inner vertex exactly on the profile.
        {Polilinea({{12, 20}, {30, 10}, {60, 40}, {80, 42}}),
         "Superficie di rottura non corretta. Il punto 3 ha ordinata superiore al profilo."},
        // Every inner vertex below the profile, but a side passes over the
        // slope's foot: more than two crossings.
        {Polilinea({{12, 20}, {25, 19.9}, {35, 23.2}, {60, 30}, {80, 42}}),
         "Superficie n\xC2\xB0 3 di rottura non corretta. I punti estremi devono appartenere al profilo."},
    };
    for (Caso& c : casi) {
        lista.Aggiungi(c.superficie);
        RegistroMessaggi registro;
        EXPECT_EQ(1, lista.VerificaForma(1, 0));
        EXPECT_EQ(0, lista.VerificaForma(1, 2));
        ASSERT_EQ(1u, registro.Numero()) << c.messaggio;
        EXPECT_EQ(c.messaggio, registro.Testi()[0]);
        EXPECT_EQ(0, lista.Verifica(0, -1));
        EXPECT_EQ(1u, registro.Numero());  // no message asked
        lista.Elimina(2);
    }
    // A profile that turns back: 0 without a message.
    Pendio.Superfici[0].Polilinea.Vertice(2).x = 25;
    RegistroMessaggi registro;
    EXPECT_EQ(0, lista.VerificaForma(1, -1));
    EXPECT_EQ(0u, registro.Numero());
}

TEST(SuperficiRottura, ControlloDegliEstremi) {
    ProgettoEsempio progetto;
    cSuperficiRottura& lista = SuperficiRottura;
    ProfiloLavoro = Pendio.Superfici[0].Polilinea;
    // An end 1.4 cm off the profile passes, 1.6 cm off fails.
    lista.Superficie(0).Vertice(0).y = 20.014;
    EXPECT_EQ(1, lista.VerificaEstremi(1, 0));
    lista.Superficie(1).Vertice(3).y = 42 - 0.016;
    RegistroMessaggi registro;
    EXPECT_EQ(0, lista.VerificaEstremi(1, -1));
    ASSERT_EQ(1u, registro.Numero());
    EXPECT_EQ("Superficie n\xC2\xB0 2 di rottura non corretta. I punti estremi devono appartenere al profilo.",
              registro.Testi()[0]);
    EXPECT_TRUE(ProfiloLavoro.Vuota());
    {
        // In English the surface is "No. 2".
        ProfiloLavoro = Pendio.Superfici[0].Polilinea;
        Lingua = 1;
        RegistroMessaggi inglese;
        EXPECT_EQ(0, lista.VerificaEstremi(1, -1));
        Lingua = 0;
        ASSERT_EQ(1u, inglese.Numero());
        EXPECT_EQ("Failure surface No. 2 not correct. The end points must lie on the profile.", inglese.Testi()[0]);
    }
    // An end on the vertical step of the profile is accepted.
    lista.Superficie(1).Vertice(3) = PuntoR(70, 41);
    lista.Superficie(1).Vertice(2) = PuntoR(60, 30);
    EXPECT_EQ(1, lista.VerificaEstremi(1, 1));
}

TEST(SuperficiRottura, RicercheVicino) {
    ProgettoEsempio progetto;
    const cSuperficiRottura& lista = SuperficiRottura;
    int s = -2, l = -2;
    EXPECT_EQ(1, lista.LatoVicino(PuntoR(60, 25), &s, &l));
    EXPECT_EQ(1, s);
    EXPECT_EQ(1, l);
    int v = -2;
    EXPECT_EQ(0, lista.PuntoVicino(PuntoR(26, 8), &s, &v));
    EXPECT_EQ(1, v);
    EXPECT_EQ(-1, lista.PuntoVicino(PuntoR(26, 8), &s, &v, 1.0));
    EXPECT_EQ(-1, s);
    EXPECT_EQ(-1, v);
    cSuperficiRottura vuota;
    EXPECT_EQ(-1, vuota.LatoVicino(PuntoR(), &s, &l));
    EXPECT_EQ(-1, l);
}

TEST(SuperficiRottura, Varianti) {
    ProgettoEsempio progetto;
    cSuperficiRottura& lista = SuperficiRottura;
    const RecordOpzioniGeneraSuperfici opzioni = OpzioniGeneraSuperfici;
    InizializzaOpzioniGeneraSuperfici(OpzioniGeneraSuperfici);
    lista.GeneraVarianti(0);
    EXPECT_EQ(2, lista.NumeroPolilinee);

    // Ten shifts downwards, 0.5 to 5 m: each is re-cut on the profile.
    OpzioniGeneraSuperfici.TraslazioneY = 1;
    OpzioniGeneraSuperfici.PassiYDa = -10;
    OpzioniGeneraSuperfici.PassiYA = -1;
    lista.GeneraVarianti(0);
    ASSERT_EQ(12, lista.NumeroPolilinee);
    EXPECT_EQ(PuntoR(25, 8.5), lista.Superficie(11).Vertice(1));
    for (int i = 2; i < 12; ++i) EXPECT_EQ(1, lista.Verifica(0, i)) << i;
    EXPECT_EQ(PuntoR(12, 20), lista.Superficie(0).Vertice(0));

    // Rotations beyond 90 degrees change nothing and are not appended twice.
    InizializzaOpzioniGeneraSuperfici(OpzioniGeneraSuperfici);
    OpzioniGeneraSuperfici.Rotazione = 1;
    OpzioniGeneraSuperfici.PassoRotazione = 2;
    OpzioniGeneraSuperfici.PassiRotazioneDa = -2;
    OpzioniGeneraSuperfici.PassiRotazioneA = 2;
    lista.GeneraVarianti(1);
    EXPECT_GT(lista.NumeroPolilinee, 12);
    for (int i = 12; i < lista.NumeroPolilinee; ++i) EXPECT_EQ(1, lista.Verifica(0, i)) << i;
    OpzioniGeneraSuperfici = opzioni;
}

// ---------------------------------------------------------------------------
// Stored forms

TEST(SuperficiRottura, FormaBinaria) {
    ProgettoEsempio progetto;
    cSuperficiRottura vuota;
    const std::vector<uint8_t> zero = Scrivi(vuota);
    ASSERT_EQ(4u, zero.size());
    EXPECT_EQ(0, zero[0] | zero[1] | zero[2] | zero[3]);

    const std::vector<uint8_t> dati = Scrivi(SuperficiRottura);
    EXPECT_EQ(4u + (4 + 5 * 16) + (4 + 4 * 16), dati.size());
    cSuperficiRottura letta;
    ASSERT_EQ(2, Leggi(letta, dati));
    ASSERT_EQ(2, letta.NumeroPolilinee);
    EXPECT_EQ(PuntoR(65, 22), letta.Superficie(0).Vertice(3));
    EXPECT_EQ(dati, Scrivi(letta));
    EXPECT_EQ(0, Leggi(letta, zero));
    EXPECT_TRUE(letta.Vuota());
}

TEST(SuperficiRottura, FormaBinariaDanneggiata) {
    ProgettoEsempio progetto;
    const std::vector<uint8_t> dati = Scrivi(SuperficiRottura);
    cSuperficiRottura letta;
    for (size_t n = 0; n < dati.size(); ++n) {
        const std::vector<uint8_t> parte(dati.begin(), dati.begin() + static_cast<long>(n));
        ASSERT_EQ(-1, Leggi(letta, parte)) << n;
        ASSERT_TRUE(letta.Vuota()) << n;
        ASSERT_EQ(nullptr, letta.Polilinee);
    }
    // The list's count and the first polyline's.
    for (size_t campo : {size_t{0}, size_t{4}}) {
        for (int32_t v : {-1, 3, 0x7fffffff, 0x10000000}) {
            std::vector<uint8_t> d = dati;
            std::memcpy(&d[campo], &v, 4);
            const int n = Leggi(letta, d);
            if (n < 0) {
                EXPECT_TRUE(letta.Vuota());
            } else {
                EXPECT_EQ(n, letta.NumeroPolilinee);
            }
        }
    }
    for (size_t i = 0; i < dati.size(); ++i) {
        std::vector<uint8_t> d = dati;
        d[i] ^= 0xFF;
        const int n = Leggi(letta, d);
        EXPECT_EQ(n < 0 ? 0 : n, letta.NumeroPolilinee);
    }
}

TEST(SuperficiRottura, FormaTesto) {
    const char* testo = "2\n3\n0  20  10  5  20  20  \n2\n1  2  3  4  \n";
    std::FILE* f = std::tmpfile();
    std::fputs(testo, f);
    std::rewind(f);
    cSuperficiRottura lista;
    ASSERT_EQ(2, LeggiSuperficiRotturaTesto(lista, f));
    std::fclose(f);
    ASSERT_EQ(2, lista.NumeroPolilinee);
    EXPECT_EQ(PuntoR(10, 5), lista.Superficie(0).Vertice(1));
    EXPECT_EQ(PuntoR(3, 4), lista.Superficie(1).Vertice(1));

    // Short data: nothing is kept.
    f = std::tmpfile();
    std::fputs("3\n2\n1  2  3  4  \n", f);
    std::rewind(f);
    EXPECT_EQ(-1, LeggiSuperficiRotturaTesto(lista, f));
    std::fclose(f);
    EXPECT_TRUE(lista.Vuota());
}
