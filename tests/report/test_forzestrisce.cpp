// The forces on the slices as the report prints them, checked by hand row by
// row against the factor printed for them: for every method, on published
// problems (ACADS 1(a) by its circle, Fredlund & Krahn's composite surface
// on a thin weak layer, ACADS 3(b) by its polyline on a weak layer) and on
// the sample project's search with its water table and its load. The shear
// force T of each slice is (c L + (N - U) tan(phi)) / F from the printed
// cohesion, base length, normal and pore forces and friction angle, or c L /
// F where the base is in tension (its N marked), within the rounding of the
// printed numbers. Janbu's factor is his correction f0 times the factor at
// which the slices are in equilibrium, F0: the forces are those of F0, which
// the report prints beside them and names in the note under their table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../analysis/test_analisi_esempio.h"
#include "../analysis/test_metodi_problemi.h"
#include "CartellaTemporanea.h"
#include "ControlloRtf.h"
#include "Dati.h"
#include "Gestionerelazione.h"
#include "Relazionevorn.h"
#include "U_frel.h"
#include "U_superficirottura.h"
#include "U_tabellerisultati.h"
#include "Ze_metodi.h"
#include "Ze_msg.h"

namespace {

constexpr double PI = 3.14159265358979323846;

// The report's results chapters and the detail of the critical surface by
// every method, in the language; the document's text. Kept in the build
// folder ("forze_strisce") under the name given, for review.
std::string Relazione10Metodi(bool inglese, const std::string& nome) {
    AggiornaRiepiloghiMetodi();
    cRelazione& r = Relazione;
    r.ModDatiGenerali = r.ModNormative = r.ModRichiamiTeorici = r.ModStratigrafia = 0;
    r.ModFalda = r.ModCarichi = r.ModInterventi = r.ModSpostamenti = 0;
    r.ModSuperfici = r.ModForze = 1;
    r.QuadroRiassuntivo = 0;
    r.StampaDisegni = 0;
    for (int m = 0; m < NUMERO_METODI; ++m) MetodiDettaglio[m] = 1;
    OpzFormato = cOpzFormato();
    OpzFormato.CaricaPredefiniti();
    CartellaTemporanea cartella;
    bool ok = false;
    RelazioneVorn rel(&ok, (cartella.Percorso() / "r.rtf").string(), "Vorn", inglese, 0);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(rel.Scrivi());
    controllo_rtf::EsigiRtfValido(rel.Contenuto());
    const std::filesystem::path uscita = controllo_rtf::CartellaBuild() / "forze_strisce";
    std::filesystem::create_directories(uscita);
    std::ofstream(uscita / (nome + (inglese ? "_en.rtf" : "_it.rtf")), std::ios::binary) << rel.Contenuto();
    return controllo_rtf::SenzaTenute(rel.Contenuto());
}

// The number a text begins with after the groups and control words that
// open it ("{\cf2 1.234}"); NaN when there is none.
double NumeroDopo(const std::string& t, size_t p) {
    while (p < t.size() && (t[p] == '{' || t[p] == ' ' || t[p] == '\\')) {
        if (t[p] == '\\')
            while (p < t.size() && t[p] != ' ') ++p;
        else
            ++p;
    }
    const char* inizio = t.c_str() + p;
    char* fine = nullptr;
    const double v = std::strtod(inizio, &fine);
    return fine == inizio ? std::nan("") : v;
}

// The numbers of a table row, all of them; the mark of a base in tension
// after N taken off. Empty when a cell is not a number (a header).
std::vector<double> Numeri(std::vector<std::string> celle, bool* tesa = nullptr) {
    std::vector<double> v;
    for (size_t k = 0; k < celle.size(); ++k) {
        std::string& c = celle[k];
        if (k == 3 && !c.empty() && c.back() == '*') {
            c.pop_back();
            if (tesa) *tesa = true;
        }
        if (c == "--") continue;
        char* fine = nullptr;
        const double x = std::strtod(c.c_str(), &fine);
        if (c.empty() || fine != c.c_str() + c.size()) return {};
        v.push_back(x);
    }
    return v;
}

// What was checked of one document.
struct Esito {
    int metodi = 0, righe = 0, tese = 0;
    bool janbu = false;
};

// Every slice row of every method's forces table against its factor: the
// slices' geometry table of each detailed surface (c, L, phi), then each
// method's block (its factor, F0 for Janbu, and its forces table).
Esito ControllaRighe(const std::string& d, bool inglese) {
    Esito esito;
    const std::string superficie = inglese ? "Analysis of the surface " : "Analisi della superficie ";
    const std::string metodo = inglese ? "\\par {\\keepn Method {\\b " : "\\par {\\keepn Metodo di {\\b ";
    // Internal units of what the tables print: forces, lengths, the
    // cohesion (kg/cm2 inside, kg/m2 in a force per length).
    const double forza = FattoreConversione(FORZA1), lunghezza = FattoreConversione(LUNG1),
                 coesione = FattoreConversione(PRESS1) * 10000.0;
    for (size_t s = d.find(superficie); s != std::string::npos;) {
        const size_t fine = d.find(superficie, s + 1);
        const std::string blocco = d.substr(s, fine == std::string::npos ? std::string::npos : fine - s);
        s = fine;
        // N, Xs, Yss, Ysi, Xd, Yds, Ydi, Xg, Yg, L, alpha, phi, c.
        std::vector<std::vector<double>> geometria;
        const size_t primo = blocco.find(metodo);
        for (const auto& r : controllo_rtf::RigheTabelle(blocco.substr(0, primo)))
            if (r.size() == 13 && !Numeri(r).empty()) geometria.push_back(Numeri(r));
        for (size_t m = primo; m != std::string::npos;) {
            const size_t dopo = blocco.find(metodo, m + 1);
            const std::string sezione = blocco.substr(m, dopo == std::string::npos ? std::string::npos : dopo - m);
            m = dopo;
            const std::string nome = sezione.substr(metodo.size(), sezione.find('}', metodo.size()) - metodo.size());
            SCOPED_TRACE(nome);
            const bool janbu = nome == "JANBU";
            const size_t fs = sezione.find("F{\\sub S}= "), f0 = sezione.find("F{\\sub 0}= ");
            if (fs == std::string::npos) continue;  // no factor: no forces
            EXPECT_EQ(janbu, f0 != std::string::npos) << "F0 printed by " << nome;
            const double F = NumeroDopo(sezione, (f0 != std::string::npos ? f0 : fs) + 11);
            if (!std::isfinite(F)) continue;  // hyper-stable: no number to check against
            if (f0 != std::string::npos) {
                // F_S = f0 F0, as printed.
                esito.janbu = true;
                const size_t p = sezione.find("f{\\sub 0} = ");
                EXPECT_NE(p, std::string::npos);
                if (p == std::string::npos) continue;
                const double correzione = NumeroDopo(sezione, p + 12);
                EXPECT_NEAR(NumeroDopo(sezione, fs + 11), correzione * F, 0.0005 * (1 + correzione + F));
                EXPECT_NE(sezione.find(inglese ? "the forces on the slices are those of the uncorrected factor "
                                                 "F{\\sub 0}"
                                               : "le forze sulle strisce sono quelle del coefficiente non "
                                                 "corretto F{\\sub 0}"),
                          std::string::npos);
            }
            ++esito.metodi;
            size_t k = 0;
            bool tensione = false;
            for (const auto& r : controllo_rtf::RigheTabelle(sezione)) {
                if (r.size() != 11) continue;
                bool tesa = false;
                const std::vector<double> v = Numeri(r, &tesa);
                if (v.empty()) continue;
                EXPECT_LT(k, geometria.size());
                if (k >= geometria.size()) break;
                const std::vector<double>& g = geometria[k++];
                // W, Q, N, T, U, Es, Ed, Xs, Xd in the force unit.
                const double N = v[3] * forza, T = v[4] * forza, U = v[5] * forza;
                const double L = g[9] * lunghezza, phi = g[11], c = g[12] * coesione;
                const double tg = std::tan(phi * PI / 180.0);
                const double atteso = tesa ? c * L / F : (c * L + (N - U) * tg) / F;
                // The rounding of every number it is made of: half a unit
                // of its last printed digit.
                const double dN = 0.5 * forza, dL = 0.005 * lunghezza, dc = 0.0005 * coesione;
                const double dtg = 0.005 * PI / 180.0 / (std::cos(phi * PI / 180.0) * std::cos(phi * PI / 180.0));
                const double margine = (c * dL + L * dc + (tesa ? 0.0 : 2 * dN * tg + std::fabs(N - U) * dtg)) / F +
                                       std::fabs(atteso) * 0.0005 / F + 0.5 * forza;
                EXPECT_NEAR(T, atteso, margine) << "slice " << k << (tesa ? " (in tension)" : "");
                ++esito.righe;
                if (tesa) {
                    ++esito.tese;
                    tensione = true;
                    EXPECT_LE(N - U, dN * 2);
                } else {
                    EXPECT_GE(N - U, -dN * 2) << "slice " << k << " in tension, not marked";
                }
            }
            EXPECT_EQ(k, geometria.size()) << "rows of " << nome;
            if (tensione) {
                EXPECT_NE(sezione.find(inglese ? "the friction along the base is dropped and T = c"
                                               : "trascurato e T = c"),
                          std::string::npos);
            }
        }
    }
    return esito;
}

class ForzeStrisce : public esempio::Risultati {
protected:
    void SetUp() override {
        ContatoriLavoro.Normativa = 0;
        OpzioniCalcolo.CalcoloSismico = 0;
    }
    void TearDown() override {
        SuperficiRottura.Azzera();
        OpzFormato = cOpzFormato();
        Relazione = cRelazione();
        esempio::Risultati::TearDown();
    }
    // The analysis of the state, then each language's report checked; the
    // methods with forces, the rows checked and the bases in tension.
    Esito Controlla(const std::string& nome) {
        esempio::Analizza();
        EXPECT_GT(IntestazioneRisultati.NumeroSuperfici, 0);
        Esito esito;
        for (const bool inglese : {false, true}) {
            SCOPED_TRACE(inglese ? "English" : "Italian");
            esito = ControllaRighe(Relazione10Metodi(inglese, nome), inglese);
            EXPECT_TRUE(esito.janbu);
        }
        return esito;
    }
    // One user surface, analysed alone.
    void SuperficieUtente(const std::vector<PuntoR>& punti) {
        SuperficiRottura.Azzera();
        cPolilinea l;
        for (PuntoR p : punti) l.Aggiungi(p);
        SuperficiRottura.Aggiungi(l);
        OpzioniAnalisi.TipiSuperficie = 4;
    }
};

TEST_F(ForzeStrisce, AcadsOneACircleEveryMethodsRowsCheckByHand) {
    problemi::Problema p;
    problemi::ACADS1a();
    ImpostaRicercaMaglia(problemi::CENTRO_ACADS1A, 1.0, 1, problemi::RAGGIO_ACADS1A, 1.0, 1);
    const Esito e = Controlla("acads1a");
    EXPECT_EQ(e.metodi, NUMERO_METODI);
    EXPECT_GT(e.righe, 20 * NUMERO_METODI);
}

TEST_F(ForzeStrisce, FredlundKrahnWeakLayerEveryMethodsRowsCheckByHandTensionToo) {
    problemi::Problema p;
    problemi::FredlundKrahnStratoDebole();
    SuperficieUtente(problemi::SuperficieCompositaFK());
    const Esito e = Controlla("fredlund_krahn");
    EXPECT_GE(e.metodi, NUMERO_METODI - 1);
    EXPECT_GT(e.tese, 0);
}

TEST_F(ForzeStrisce, AcadsThreeBPolylineEveryMethodsRowsCheckByHand) {
    problemi::Problema p;
    problemi::ACADS3b();
    SuperficieUtente(problemi::SUPERFICIE_ACADS3B);
    const Esito e = Controlla("acads3b");
    EXPECT_GE(e.metodi, NUMERO_METODI - 1);
}

TEST_F(ForzeStrisce, TheSampleWithWaterAndALoadEveryMethodsRowsCheckByHand) {
    ProgettoEsempio esempio;
    esempio::RicercaEsempio();
    const Esito e = Controlla("esempio");
    EXPECT_GE(e.metodi, NUMERO_METODI - 1);
}

}  // namespace
