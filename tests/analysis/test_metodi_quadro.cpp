// The framework of the methods with inter-slice forces: one march and one
// root finder for all of them, and the methods that meet the same
// equations giving the same factor.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Ze_metodi.h"
#include "test_metodi_problemi.h"

using namespace problemi;

namespace {

EsitoMetodo Calcola(CerchioCritico& rec, std::vector<cStriscia>& s, int metodo) {
    static LavoroMetodi lavoro;
    EsitoMetodo e;
    CalcolaFSStrisce(rec, s.data(), static_cast<int>(s.size()), SpinteAcquaEstremi{}, metodo, 1, 0.0, lavoro, &e);
    return e;
}

}  // namespace

// Maksimovic's inter-slice shear is Morgenstern-Price's with the half sine:
// the two agree to the solver's precision, whatever function the options
// set for Morgenstern-Price itself.
TEST(MetodiQuadro, MaksimovicEMorgensternPriceColSeno) {
    struct Caso {
        const char* nome;
        void (*costruisci)();
        std::vector<cStriscia> (*affetta)(CerchioCritico&);
    } casi[] = {
        {"ACADS 1(a)", ACADS1a,
         [](CerchioCritico& r) { return AffettaCerchio(r, CENTRO_ACADS1A, RAGGIO_ACADS1A, 40); }},
        {"Fredlund & Krahn, ru 0.25", FredlundKrahn,
         [](CerchioCritico& r) { return AffettaCerchio(r, CENTRO_FK, RAGGIO_FK, 40, 0.25, 120 * PCF); }},
        {"ACADS 3(b)", ACADS3b, [](CerchioCritico& r) { return AffettaPolilinea(r, SUPERFICIE_ACADS3B, 40); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Problema p;
        c.costruisci();
        OpzioniAnalisi.TolleranzaEquilibrio = 1e-9;
        CerchioCritico rec;
        std::vector<cStriscia> s = c.affetta(rec);
        OpzioniAnalisi.FormaFunzione = 0;
        const EsitoMetodo maks = Calcola(rec, s, METODO_MAKSIMOVIC);
        OpzioniAnalisi.FormaFunzione = 2;
        const EsitoMetodo mp = Calcola(rec, s, METODO_MORGENSTERN);
        ASSERT_EQ(maks.stato, STATO_FS_CALCOLATO);
        ASSERT_EQ(mp.stato, STATO_FS_CALCOLATO);
        EXPECT_NEAR(maks.fs, mp.fs, 1e-6);
        EXPECT_NEAR(maks.lambda, mp.lambda, 1e-6);
        EXPECT_NEAR(rec.valoriRisultato[2], maks.lambda, 1e-12);
    }
}
