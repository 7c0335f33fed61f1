// The retaining interventions inside the safety-factor methods, checked on
// a plane through a cohesionless wedge, where the factor of every method
// that closes the forces is known by hand: all bases lie on one plane, so
// the two force balances of the whole wedge fix sum N and sum S whatever
// the inter-slice forces, and F = tan(phi) sum N' / (driving force).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "Dati.h"
#include "U_paratia.h"
#include "U_pendio.h"
#include "U_tirante.h"
#include "Ze_metodi.h"
#include "test_metodi_problemi.h"

using namespace problemi;

namespace {

constexpr double Grado = std::numbers::pi / 180.0;
constexpr double Gamma = 1800.0, Phi = 35.0;

// A 45-degree face from the toe (20, 10) to the crest (40, 30); the plane
// runs from the toe to (60, 30) on the crest, at alpha = atan(1/2).
const PuntoR Piede{20, 10}, Cresta{60, 30};

void Pendio45() {
    DefinisciTerreni({{Gamma, Phi, 0}});
    Modello({{0, 10}, {20, 10}, {40, 30}, {100, 30}},
            {{{{0, 0}, {100, 0}, {100, 30}, {40, 30}, {20, 10}, {0, 10}}, 0}});
}

// The hand values of the wedge: its weight from the triangle toe, face top,
// plane end, and the plane's inclination.
struct Cuneo {
    // Twice the triangle's area: (face top - toe) x (plane end - toe).
    double W = 0.5 * std::fabs((40 - 20) * (Cresta.y - Piede.y) - (30 - 10) * (Cresta.x - Piede.x)) * Gamma;
    double alfa = std::atan2(Cresta.y - Piede.y, Cresta.x - Piede.x);
    double tanPhi = std::tan(Phi * Grado);
    double Fs0() const { return tanPhi / std::tan(alfa); }
    double Motore() const { return W * std::sin(alfa); }
};

// An anchor from the face at (30, 20), 15 degrees below the horizontal,
// 30 m long with 5 m bonded: it crosses the plane near x 36.5 with 23 m of
// it beyond, so its whole force per metre acts.
cTirante* Tirante(double tiro, double interasse, int passivo = 0) {
    auto* t = new cTirante(PuntoR(30, 20));
    t->Inclinazione = 15.0;
    t->Lunghezza = 30.0;
    t->LunghezzaFondazione = 5.0;
    t->Tiro = tiro;
    t->Interasse = interasse;
    t->TipoTirante = passivo;
    t->CostruisciSagoma();
    return t;
}

// A row of piles at x with a resistance R per metre over its whole length
// (the user's constant value).
cParatia* Pali(double x, double R) {
    const double y = x <= 40 ? x - 10 : 30;
    auto* p = new cParatia(PuntoR(x, y));
    p->Lunghezza = 20.0;
    p->ModoResistenza = RES_COSTANTE;
    p->ResistenzaUtente = R;
    return p;
}

// The plane sliced as the loop does, with room for the intervention columns.
struct Calcolo {
    CerchioCritico rec;
    std::vector<cStriscia> strisce;
    LavoroMetodi lavoro;
    EsitoMetodo esito;

    explicit Calcolo(int interventi, const std::vector<PuntoR>& superficie = {Piede, Cresta}) {
        rec.numeroInterventi = interventi;  // the slicing then cuts at the piles
        strisce = AffettaPolilinea(rec, superficie, 30);
        rec.colonneFS = interventi > 0 ? interventi + 3 : 1;
        rec.numeroPuntiInterventi = 1;
        rec.AllocaRisultati();
    }
    double Fs(int metodo, int dettaglio = 1) {
        CalcolaFSStrisce(rec, strisce.data(), static_cast<int>(strisce.size()), SpinteAcquaEstremi{}, metodo,
                         dettaglio, 0.0, lavoro, &esito);
        EXPECT_EQ(esito.stato, STATO_FS_CALCOLATO) << "method " << metodo << " error " << esito.errore;
        return esito.fs;
    }
};

// The methods that close both force balances of the wedge.
const int Rigorosi[] = {METODO_JANBU_COMPLETO, METODO_BELL, METODO_MORGENSTERN, METODO_SPENCER, METODO_SARMA, METODO_MAKSIMOVIC, METODO_GLE};

}  // namespace

// One anchor across the plane: with "Resistenti a taglio" the factor rises
// by the anchor's resisting force over the driving force; as a force it
// enters both balances. Column 1 keeps the factor without it, column 2 its
// point, the crossed slice its Ts and Tn (and Ri as strength).
TEST(MetodiInterventi, AnchorAcrossAPlaneMatchesTheHandValue) {
    struct Caso {
        const char* nome;
        int influenza;
        int passivo;
        double coefficiente;
    } casi[] = {{"as strength", 1, 0, 1.0},
                {"as a force", 0, 0, 1.0},
                {"passive, strength over 2", 1, 1, 2.0}};
    const Cuneo c;
    for (const Caso& caso : casi) {
        for (int metodo : Rigorosi) {
            SCOPED_TRACE(std::string(caso.nome) + ", method " + std::to_string(metodo));
            Problema problema;
            Pendio45();
            OpzioniAnalisi.InfluenzaInterventi = caso.influenza;
            cTirante* t = Tirante(20000.0, 2.0, caso.passivo);
            t->CoeffResistenza = caso.coefficiente;
            Pendio.AggiungiIntervento(0, t);
            Calcolo k(1);
            const double fs = k.Fs(metodo);

            // The pull per metre and its parts along and into the plane.
            const double f = 20000.0 / 2.0 / caso.coefficiente;
            const double Ts = f * std::cos(15 * Grado + c.alfa), Tn = f * std::sin(15 * Grado + c.alfa);
            const double atteso = caso.influenza == 1 ? c.Fs0() + (Ts + Tn * c.tanPhi) / c.Motore()
                                                      : c.tanPhi * (c.W * std::cos(c.alfa) + Tn) / (c.Motore() - Ts);
            EXPECT_NEAR(fs, atteso, 0.01 * (atteso - c.Fs0()));
            EXPECT_NEAR(k.rec.fs[metodo][1], c.Fs0(), 1e-3 * c.Fs0());
            EXPECT_EQ(k.rec.numeroPuntiInterventi, 3);
            // Column 2 is the stretch from the toe to the anchor's head,
            // which the anchor, crossing beyond it, does not reach.
            EXPECT_NE(k.rec.fs[metodo][2], k.rec.fs[metodo][0]);
            ASSERT_NE(k.rec.elementi, nullptr);
            const ImpegnoIntervento& i = k.rec.elementi[metodo][0];
            EXPECT_DOUBLE_EQ(i.ascissa, 30.0);
            if (caso.influenza == 1) {
                EXPECT_NEAR(i.forza, (Ts + Tn * c.tanPhi) / fs, 1e-6 * f);
                EXPECT_NEAR(i.utilizzo, 1.0 / fs, 1e-9);
            } else {
                EXPECT_NEAR(i.forza, f, 1e-6 * f);
                EXPECT_DOUBLE_EQ(i.utilizzo, 1.0);
            }
            EXPECT_NEAR(k.rec.puntoRisultato.x, f, 1e-6 * f);
            EXPECT_NEAR(k.rec.puntoRisultato.y, i.forza, 1e-6 * f);

            // One slice carries the anchor: the one whose base it crosses.
            int con = 0;
            for (const cStriscia& z : k.strisce) {
                if (z.ForzaTangenteInterventi == 0.0) continue;
                ++con;
                EXPECT_LE(z.SpigoloInferioreSinistro().x, 36.6);
                EXPECT_GE(z.SpigoloInferioreDestro().x, 36.4);
                EXPECT_NEAR(z.ForzaTangenteInterventi, Ts, 1e-6 * f);
                EXPECT_NEAR(z.ForzaNormaleInterventi, Tn, 1e-6 * f);
                EXPECT_NEAR(z.ResistenzaInterventi, caso.influenza == 1 ? Ts + Tn * c.tanPhi : 0.0, 1e-6 * f);
            }
            EXPECT_EQ(con, 1);
        }
    }
}

// A pile row: as strength its R goes to the base of the one slice right of
// its abscissa and raises the factor by R over the driving force; as an
// inter-slice force the normal force jumps by R across its boundary.
TEST(MetodiInterventi, PileRowActsAtItsAbscissa) {
    const Cuneo c;
    const double R = 15000.0;
    for (int influenza : {1, 0}) {
        for (int metodo : Rigorosi) {
            SCOPED_TRACE("influence " + std::to_string(influenza) + ", method " + std::to_string(metodo));
            Problema problema;
            Pendio45();
            OpzioniAnalisi.InfluenzaInterventi = influenza;
            Pendio.AggiungiIntervento(0, Pali(45.0, R));
            Calcolo k(1);
            const double fs = k.Fs(metodo);
            const double atteso =
                influenza == 1 ? c.Fs0() + R / c.Motore()
                               : c.tanPhi * (c.W * std::cos(c.alfa) + R * std::sin(c.alfa)) /
                                     (c.Motore() - R * std::cos(c.alfa));
            EXPECT_NEAR(fs, atteso, 0.01 * (atteso - c.Fs0()));
            for (size_t i = 0; i < k.strisce.size(); ++i) {
                const cStriscia& z = k.strisce[i];
                const bool qui = std::fabs(z.SpigoloInferioreSinistro().x - 45.0) < 1e-6;
                EXPECT_EQ(z.ResistenzaInterventi, influenza == 1 && qui ? R : 0.0) << "slice " << i;
                if (influenza == 0 && qui) {
                    EXPECT_NEAR(z.SpintaSinistra - k.strisce[i - 1].SpintaDestra, R, 1e-6 * R);
                }
            }
        }
    }
}

namespace {

// The wedge with a cohesion: every mass on the plane then has its own factor.
constexpr double Coesione = 500.0;

// The wedge's height over the plane at x: the face to (40, 30), then the
// crest, over the plane from the toe.
double AltezzaCuneo(double x) { return (x <= 40 ? x - 10 : 30.0) - (10 + (x - 20) / 2); }

// The hand factor of the mass over the plane between the abscissae a and b
// (all bases on one plane: the two force balances fix sum N and sum S
// whatever the forces between its slices): R, Ts and Tn are what the
// interventions acting on it give: strength added to c l + N' tan(phi) (R),
// a force along the plane toward the crest (Ts) and one into it (Tn).
double FattoreMassa(double a, double b, double R, double Ts, double Tn) {
    const Cuneo c;
    // The height is linear on either side of the face's top: trapezia.
    double area = 0.0, x0 = a;
    for (const double x1 : {std::min(b, 40.0), b}) {
        if (x1 <= x0) continue;
        area += 0.5 * (AltezzaCuneo(x0) + AltezzaCuneo(x1)) * (x1 - x0);
        x0 = x1;
    }
    const double W = area * Gamma;
    const double L = (b - a) / std::cos(c.alfa);
    return (Coesione * L + c.tanPhi * (W * std::cos(c.alfa) + Tn) + R) / (W * std::sin(c.alfa) - Ts);
}

}  // namespace

// The partial factors (columns 2 ...) belong to the stretches between the
// points of the row: the downstream end, then each intervention by abscissa.
// Partial k is the mass over the plane from the point before the k-th
// intervention to it, alone: it leans on the structure at its downstream
// side, takes nothing from beyond its upstream side and carries what acts on
// its own slices. Here an anchor from the face at x 25 that crosses the
// plane near x 28.3, a pile row at x 30 and one at x 45: the first stretch
// has nothing, the second the anchor's pull, the third leans on the piles
// at 30; the piles at 45 hold the rest, which no column shows. Each column
// is the hand factor of its mass, as strength and as forces, in every
// method that closes both force balances; column 0 is the whole wedge with
// everything, the items carry the forces at its factor. A record of one
// column gets no further columns, and an intervention beyond the ends
// changes nothing.
TEST(MetodiInterventi, EachPartialFactorIsThatOfItsOwnStretch) {
    const Cuneo c;
    const double R1 = 15000.0, R2 = 10000.0, tiro = 16000.0, f = tiro / 2.0;
    // The anchor's pull along the plane and into it.
    const double Ts = f * std::cos(15 * Grado + c.alfa), Tn = f * std::sin(15 * Grado + c.alfa);
    for (int influenza : {1, 0}) {
        const bool taglio = influenza == 1;
        for (int metodo : Rigorosi) {
            SCOPED_TRACE("influence " + std::to_string(influenza) + ", method " + std::to_string(metodo));
            Problema problema;
            Pendio45();
            DefinisciTerreni({{Gamma, Phi, Coesione}});
            OpzioniAnalisi.InfluenzaInterventi = influenza;
            cTirante* t = Tirante(tiro, 2.0);
            t->Posizione = PuntoR(35, 25);
            t->CostruisciSagoma();
            Pendio.AggiungiIntervento(0, t);
            Pendio.AggiungiIntervento(0, Pali(30.0, R1));
            Pendio.AggiungiIntervento(0, Pali(45.0, R2));
            Pendio.AggiungiIntervento(0, Pali(70.0, 50000.0));  // upstream of the plane's end
            Calcolo k(3);
            const double fs = k.Fs(metodo);
            const double* riga = k.rec.fs[metodo];
            ASSERT_EQ(k.rec.numeroPuntiInterventi, 5);
            // The pile rows as strength or as a horizontal push on the mass
            // upstream of them; the anchor as strength or as its pull.
            const double ancoraR = taglio ? Ts + Tn * c.tanPhi : 0.0, ancoraTs = taglio ? 0.0 : Ts,
                         ancoraTn = taglio ? 0.0 : Tn;
            auto pali = [&](double R, double& r, double& ts, double& tn) {
                if (taglio) {
                    r += R;
                } else {
                    ts += R * std::cos(c.alfa);
                    tn += R * std::sin(c.alfa);
                }
            };
            double r1 = 0, ts1 = 0, tn1 = 0;
            pali(R1, r1, ts1, tn1);
            const double attesi[] = {FattoreMassa(20, 30, 0, 0, 0), FattoreMassa(30, 35, r1, ts1, tn1),
                                     FattoreMassa(35, 45, ancoraR, ancoraTs, ancoraTn)};
            for (int j = 0; j < 3; ++j) EXPECT_NEAR(riga[2 + j], attesi[j], 2e-3 * attesi[j]) << "partial " << j + 1;
            double r = ancoraR, ts = ancoraTs, tn = ancoraTn;
            pali(R1, r, ts, tn);
            pali(R2, r, ts, tn);
            EXPECT_NEAR(fs, FattoreMassa(20, 60, r, ts, tn), 2e-3 * fs);
            EXPECT_NEAR(riga[1], FattoreMassa(20, 60, 0, 0, 0), 2e-3 * riga[1]);
            EXPECT_EQ(riga[5], 0.0);  // the spare column
            // The items: the points by abscissa, each with its force at the
            // whole factor.
            const ImpegnoIntervento* el = k.rec.elementi[metodo];
            EXPECT_DOUBLE_EQ(el[0].ascissa, 30.0);
            EXPECT_DOUBLE_EQ(el[1].ascissa, 35.0);
            EXPECT_DOUBLE_EQ(el[2].ascissa, 45.0);
            EXPECT_NEAR(el[0].forza, taglio ? R1 / fs : R1, 1e-9 * R1);
            EXPECT_NEAR(el[2].forza, taglio ? R2 / fs : R2, 1e-9 * R2);
        }
    }

    // A record with one column gets the whole factor alone.
    Problema problema;
    Pendio45();
    OpzioniAnalisi.InfluenzaInterventi = 1;
    Pendio.AggiungiIntervento(0, Pali(45.0, 15000.0));
    Calcolo tutte(1);
    const double fs = tutte.Fs(METODO_SPENCER);
    Calcolo una(0);
    una.Fs(METODO_SPENCER);
    EXPECT_NEAR(una.rec.fs[METODO_SPENCER][0], fs, 1e-6);
    EXPECT_EQ(una.rec.numeroPuntiInterventi, 1);
}

// On a bent surface every method has its own factor: the interventions
// raise it, and a partial surface through the bend has a factor of its own.
TEST(MetodiInterventi, ABentSurfaceHasItsOwnFactorsInEveryMethod) {
    Problema problema;
    Pendio45();
    OpzioniAnalisi.InfluenzaInterventi = 1;
    Pendio.AggiungiIntervento(0, Pali(45.0, 15000.0));
    Pendio.AggiungiIntervento(0, Tirante(20000.0, 2.0));
    Calcolo piegata(2, {Piede, {45, 19}, Cresta});
    for (int metodo = 0; metodo < CerchioCritico::NumeroMetodi; ++metodo) {
        SCOPED_TRACE("method " + std::to_string(metodo));
        piegata.Fs(metodo, 0);
        const double* riga = piegata.rec.fs[metodo];
        EXPECT_GT(riga[0], riga[1] + 0.05);
        EXPECT_LT(riga[1], 10.0);
        for (int j = 2; j < 4; ++j) {
            EXPECT_GT(riga[j], 0.0);
            EXPECT_NE(riga[j], riga[0]);
        }
    }
}

// An anchor too short to reach the plane does nothing to it: the whole
// factor is that of the piles alone, with the same forces on every slice,
// in every method; its stretch, with nothing acting, is not the whole.
TEST(MetodiInterventi, AnInterventionThatDoesNotReachLeavesTheFactor) {
    Problema problema;
    Pendio45();
    OpzioniAnalisi.InfluenzaInterventi = 0;
    cTirante* corto = Tirante(20000.0, 2.0);
    corto->Lunghezza = 2.0;
    corto->LunghezzaFondazione = 1.0;
    corto->CostruisciSagoma();
    Pendio.AggiungiIntervento(0, corto);
    Pendio.AggiungiIntervento(0, Pali(45.0, 15000.0));
    Calcolo entrambi(2);
    for (int metodo = 0; metodo < CerchioCritico::NumeroMetodi; ++metodo) {
        SCOPED_TRACE("method " + std::to_string(metodo));
        const double fs = entrambi.Fs(metodo);
        const double* riga = entrambi.rec.fs[metodo];
        EXPECT_GT(fs, riga[1] + 0.01);
        EXPECT_EQ(entrambi.rec.elementi[metodo][0].forza, 0.0);
        EXPECT_NE(riga[2], fs);
        std::vector<double> normali;
        for (const cStriscia& z : entrambi.strisce) normali.push_back(z.ForzaNormale);

        // The piles alone: the anchor out of the model.
        Pendio.Interventi[0]->Attivo = 0;
        Calcolo pali(1);
        const double soli = pali.Fs(metodo);
        EXPECT_NEAR(fs, soli, 1e-9 * soli);
        ASSERT_EQ(pali.strisce.size(), normali.size());
        for (size_t i = 0; i < normali.size(); ++i)
            EXPECT_NEAR(pali.strisce[i].ForzaNormale, normali[i], 1e-9 * std::fabs(normali[i]) + 1e-9) << "slice " << i;
        Pendio.Interventi[0]->Attivo = 1;
    }
}

// Bishop's solve with the interventions, after the one without them,
// prepares again only the slices those act on when no partial surface was
// solved between: the factor is, to the bit, that of a solve prepared from
// scratch on the slices with every intervention, from the same start. A
// strength on the base (a pile row's Ri), a pull and a jump at a boundary (a
// pile row as an inter-slice force) each change the preparation. With the
// partial surfaces solved between, the whole solve prepares anew and gives
// the same bits. One work area then goes on to a second surface, which it
// must prepare anew.
TEST(MetodiInterventi, BishopWithInterventionsMatchesAFreshSolve) {
    for (int influenza : {1, 0}) {
        SCOPED_TRACE("influence " + std::to_string(influenza));
        Problema problema;
        Pendio45();
        OpzioniAnalisi.InfluenzaInterventi = influenza;
        Pendio.AggiungiIntervento(0, Pali(45.0, 15000.0));
        Pendio.AggiungiIntervento(0, Tirante(20000.0, 2.0));
        LavoroMetodi condiviso;
        for (const std::vector<PuntoR>& superficie :
             {std::vector<PuntoR>{Piede, {45, 19}, Cresta}, std::vector<PuntoR>{Piede, {38, 15}, Cresta}}) {
            for (const int colonne : {1, 5}) {
                SCOPED_TRACE(std::to_string(colonne) + " columns");
                Calcolo k(2, superficie);
                k.rec.colonneFS = colonne;
                k.rec.AllocaRisultati();
                const int n = static_cast<int>(k.strisce.size());
                CalcolaFSStrisce(k.rec, k.strisce.data(), n, SpinteAcquaEstremi{}, METODO_BISHOP, 0, 0.0, condiviso,
                                 &k.esito);
                ASSERT_EQ(k.esito.stato, STATO_FS_CALCOLATO);
                const double fs = k.rec.fs[METODO_BISHOP][0];
                // The same slices without the interventions give the start.
                LavoroMetodi senza;
                SuperficieCalcolo sup;
                int errore = 0, striscia = -1;
                ASSERT_TRUE(PreparaSuperficie(k.rec, k.strisce.data(), n, SpinteAcquaEstremi{}, senza, sup, &errore,
                                              &striscia));
                EsitoMetodo inizio;
                FSBishop(sup, senza, inizio);
                ASSERT_EQ(inizio.stato, STATO_FS_CALCOLATO);
                EXPECT_GT(fs, inizio.fs + 0.01);

                LavoroMetodi nuovo;
                ASSERT_TRUE(PreparaSuperficie(k.rec, k.strisce.data(), n, SpinteAcquaEstremi{}, nuovo, sup, &errore,
                                              &striscia));
                ASSERT_EQ(ContributiInterventi(k.rec, nuovo, sup), 2);
                ApplicaInterventi(nuovo, sup, 2);
                nuovo.fsVicino = inizio.fs;
                EsitoMetodo e;
                FSBishop(sup, nuovo, e);
                ASSERT_EQ(e.stato, STATO_FS_CALCOLATO);
                EXPECT_EQ(e.fs, fs);
            }
        }
    }
}
