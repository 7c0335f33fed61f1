// Forces per unit width in a project whose lengths are in feet: the
// program keeps the forces of the section per metre of slope width, and
// shows them per foot of width, so that an engineer who checks a slice by
// hand in the project's units gets the printed numbers. Fredlund & Krahn's
// (1977) slope with its thin weak layer, in ft, lb and lb/ft², its
// composite surface analysed by Spencer's method: from the report as
// LibreOffice prints it, the shear force T of three slices is recomputed
// from the printed c, L, N, phi and F (and of each slice near the crest,
// whose base is in tension, marked and explained under the table, from c, L
// and F alone), their weight W from the printed
// geometry and unit weight, and the volume of the surface from its slices'
// geometry; the slice window, the slices' table and the dialog of a
// concentrated load give and take the same numbers. The documents and
// screenshots stay in the build folder ("forze_larghezza").
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../analysis/test_analisi_esempio.h"
#include "../../analysis/test_metodi_problemi.h"
#include "../ControlloRtf.h"
#include "AiutiTest.h"
#include "ApplicazioneProva.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "QtRisponditore.h"
#include "Radiog.h"
#include "RegistroMessaggi.h"
#include "RelazioneAnalizzata.h"
#include "TastiProva.h"
#include "U_frel.h"
#include "U_frmcaricodistribuito.h"
#include "U_frmelencocarichi.h"
#include "U_frmgrafica.h"
#include "U_frmgrphstriscia2.h"
#include "U_frmrisstrisce.h"
#include "U_pendio.h"
#include "U_superficirottura.h"
#include "U_tabellerisultati.h"
#include "Ze_metodi.h"
#include "Ze_msg.h"

namespace fs = std::filesystem;
using namespace controllo_rtf;

namespace {

// The lines of a converted document as pdftotext lays them out, each split
// into its words.
std::vector<std::vector<std::string>> Righe(const fs::path& layout) {
    std::vector<std::vector<std::string>> righe;
    std::istringstream in(LeggiFile(layout));
    std::string riga;
    while (std::getline(in, riga)) {
        std::istringstream parole(riga);
        std::vector<std::string> r;
        for (std::string p; parole >> p;) r.push_back(p);
        righe.push_back(r);
    }
    return righe;
}

// The numbers of a line of n words, all of them numbers; empty otherwise.
std::vector<double> Numeri(const std::vector<std::string>& r, size_t n) {
    if (r.size() != n) return {};
    std::vector<double> v;
    for (const std::string& p : r) {
        char* fine = nullptr;
        const double x = std::strtod(p.c_str(), &fine);
        if (fine != p.c_str() + p.size()) return {};
        v.push_back(x);
    }
    return v;
}

// A row of the slices' geometry: N, Xs, Yss, Ysi, Xd, Yds, Ydi, Xg, Yg, L,
// alpha, phi, c.
struct Geometria {
    double xs, yss, ysi, xd, yds, ydi, L, phi, c;
    explicit Geometria(const std::vector<double>& v)
        : xs(v[1]), yss(v[2]), ysi(v[3]), xd(v[4]), yds(v[5]), ydi(v[6]), L(v[9]), phi(v[11]), c(v[12]) {}
    double Larghezza() const { return xd - xs; }
    double Altezza() const { return (yss - ysi + yds - ydi) / 2.0; }
};

// A row of the forces on the slices: N, W, Q, N, T, U, Es, Ed, Xs, Xd; the
// normal force marked "*" where the base is in tension.
struct Forze {
    double W, N, T, U;
    bool Tesa;
    Forze(const std::vector<double>& v, bool tesa) : W(v[1]), N(v[3]), T(v[4]), U(v[5]), Tesa(tesa) {}
};

class ForzeLarghezza : public ConApplicazione, public esempio::Risultati {
protected:
    void SetUp() override {
        prima_ = ImpostazioniUnita;
        problemi::CompositaFredlundKrahnDaAnalizzare();
        OpzioniAnalisi.MetodoCorrente = METODO_SPENCER;
        ContatoriLavoro.Normativa = 0;
        OpzioniCalcolo.CalcoloSismico = 0;
        // Feet, pounds, pounds per square foot.
        ImpostazioniUnita.Lunghezza1 = 4;
        ImpostazioniUnita.Forza1 = 5;
        ImpostazioniUnita.Pressione1 = 9;
        ImpostazioniUnita.Pressione2 = 9;
    }
    void TearDown() override {
        ImpostazioniUnita = prima_;
        SuperficiRottura.Azzera();
        OpzFormato = cOpzFormato();
        Relazione = cRelazione();
        esempio::Risultati::TearDown();
    }
    problemi::Problema problema_;
    RecordUnita prima_;
    RegistroMessaggi messaggi_;
};

// The number after "= " in a label's text ("N = 1234 lb").
double Numero(const std::string& t) {
    const size_t p = t.find("= ");
    return p == std::string::npos ? std::nan("") : std::strtod(t.c_str() + p + 2, nullptr);
}

// A left click of the results window, in its slices view, on the middle of
// the slice: the slice window opens on it.
void ClicStriscia(TfrmGrafica* w, const cStriscia& s) {
    const PuntoR p = (s.SpigoloInferioreSinistro() + s.SpigoloSuperioreDestro()) * 0.5;
    Mappatura m;
    ASSERT_TRUE(w->ImpostaMappatura(m));
    const TPoint d = m.LogicoADispositivo(p.ConvertiTPoint(ScalaDisegno));
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, QPointF(d.x, d.y), w->mapToGlobal(QPointF(d.x, d.y)), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton), Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
}

}  // namespace

TEST_F(ForzeLarghezza, TheReportsSlicesCheckByHandInFeetAndPounds) {
    esempio::Analizza();
    ASSERT_EQ(IntestazioneRisultati.NumeroSuperfici, 1);
    AggiornaRiepiloghiMetodi();
    cRelazione& opz = Relazione;
    opz.ModDatiGenerali = opz.ModNormative = opz.ModRichiamiTeorici = 0;
    opz.ModFalda = opz.ModCarichi = opz.ModInterventi = opz.ModSpostamenti = 0;
    opz.ModStratigrafia = opz.ModSuperfici = opz.ModForze = 1;
    opz.QuadroRiassuntivo = 0;
    opz.StampaDisegni = 0;
    MetodiStampa[METODO_SPENCER] = MetodiDettaglio[METODO_SPENCER] = 1;
    OpzFormato = cOpzFormato();
    OpzFormato.CaricaPredefiniti();
    const fs::path uscita = CartellaDocumenti("forze_larghezza");
    std::vector<fs::path> documenti;
    for (const bool inglese : {false, true}) {
        const fs::path p = uscita / (inglese ? "fk_en.rtf" : "fk_it.rtf");
        bool ok = false;
        RelazioneVorn rel(&ok, p.string(), "Vorn", inglese, 0);
        ASSERT_TRUE(ok);
        ASSERT_TRUE(rel.Scrivi());
        documenti.push_back(p);
    }
    if (!LibreOfficePresente()) GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
    ASSERT_TRUE(ConvertiInPdf(documenti, uscita)) << LeggiFile(uscita / "soffice.log");
    for (const bool inglese : {false, true}) {
        SCOPED_TRACE(inglese ? "English" : "Italian");
        const std::string nome = inglese ? "fk_en" : "fk_it";
        ASSERT_FALSE(TestoImpaginato(uscita / (nome + ".pdf")).empty());
        // The printed lines: the soils' table, the surfaces' list, the
        // slices' geometry and forces, the factor.
        std::vector<Geometria> geometria;
        std::vector<Forze> forze;
        double gamma[2] = {0.0, 0.0}, volume = 0.0, F = 0.0;
        for (const auto& r : Righe(uscita / (nome + "-layout.txt"))) {
            if (r.size() >= 7 && (r[1] == "Terreno" || r[1] == "Soil") && (r[2] == "1" || r[2] == "2"))
                gamma[r[2] == "2"] = std::stod(r[3]);
            if (r.size() == 12 && r[0] == "1" && r[1] == "G") volume = std::stod(r[7]);
            if (r.size() == 4 && r[2] == "FS=") F = std::stod(r[3]);
            if (r.size() == 5 && r[3] == "FS=") F = std::stod(r[4]);
            if (!Numeri(r, 13).empty()) geometria.push_back(Geometria(Numeri(r, 13)));
            if (r.size() == 11 && r[10] == "--") {
                std::vector<std::string> valori(r.begin(), r.end() - 1);
                const bool tesa = valori[3].size() > 1 && valori[3].back() == '*';
                if (tesa) valori[3].pop_back();
                if (!Numeri(valori, 10).empty()) forze.push_back(Forze(Numeri(valori, 10), tesa));
            }
        }
        // Both soils above the rock weigh 120 lb/ft³, one surface of 74 slices,
        // Spencer's factor as the table gives it.
        EXPECT_EQ(gamma[0], 120.0);
        EXPECT_EQ(gamma[1], 120.0);
        ASSERT_EQ(geometria.size(), static_cast<size_t>(NumeroStrisceCorrenti));
        ASSERT_EQ(forze.size(), geometria.size());
        double fs = 0.0;
        ASSERT_TRUE(FattoreSuperficie(SuperficiAnalizzate[0], METODO_SPENCER, &fs));
        EXPECT_NEAR(F, fs, 0.0005);
        // The volume of the surface, per foot of width: its slices' areas.
        double area = 0.0, tolleranza = 0.0;
        for (const Geometria& g : geometria) {
            area += g.Larghezza() * g.Altezza();
            tolleranza += g.Larghezza() * 0.1 + 0.1 * g.Altezza();
        }
        EXPECT_NEAR(volume, area, tolleranza) << "V " << volume;
        // The three slices of cohesive soil with the longest base pressed
        // onto it (near the crest the inter-slice forces pull the top slices
        // off their base: no friction there): T from c, L, N, phi and F; and
        // the three widest slices: W from their geometry, each within the
        // rounding of what it is made of.
        std::vector<size_t> coesive, larghe;
        for (size_t k = 0; k < geometria.size(); ++k) {
            if (geometria[k].c > 0 && !forze[k].Tesa) coesive.push_back(k);
            larghe.push_back(k);
        }
        std::sort(coesive.begin(), coesive.end(), [&](size_t a, size_t b) { return geometria[a].L > geometria[b].L; });
        std::sort(larghe.begin(), larghe.end(),
                  [&](size_t a, size_t b) { return geometria[a].Larghezza() > geometria[b].Larghezza(); });
        ASSERT_GE(coesive.size(), 3u);
        for (size_t q = 0; q < 3; ++q) {
            const Geometria& g = geometria[coesive[q]];
            const Forze& f = forze[coesive[q]];
            const double tg = std::tan(g.phi * 3.14159265358979323846 / 180.0);
            const double atteso = (g.c * g.L + f.N * tg) / F;
            const double margine = (g.c * 0.05 + 0.5 * g.L + 0.5 * tg + atteso * 0.0005) / F + 0.5;
            EXPECT_NEAR(f.T, atteso, margine) << "T of slice " << coesive[q] + 1;
            const Geometria& h = geometria[larghe[q]];
            const double peso = gamma[0] * h.Larghezza() * h.Altezza();
            EXPECT_NEAR(forze[larghe[q]].W, peso, gamma[0] * (0.1 * h.Altezza() + 0.1 * h.Larghezza()) + 0.5)
                << "W of slice " << larghe[q] + 1;
        }
        // Near the crest the inter-slice forces pull the top slices off
        // their base: the normal force of each such slice, and of no other,
        // is marked, and its T is that of its cohesion alone, c L / F, as
        // the note under the table says.
        int tese = 0;
        for (size_t k = 0; k < forze.size(); ++k) {
            const Geometria& g = geometria[k];
            const Forze& f = forze[k];
            if (!f.Tesa) {
                EXPECT_GE(f.N - f.U, -1.0) << "slice " << k + 1 << " in tension, not marked";
                continue;
            }
            ++tese;
            EXPECT_LE(f.N - f.U, 1.0) << "slice " << k + 1 << " marked, not in tension";
            EXPECT_NEAR(f.T, g.c * g.L / F, (g.c * 0.05 + 0.5 * g.L) / F + 0.5) << "T of slice " << k + 1;
        }
        EXPECT_GE(tese, 1);
        const std::string testo = TestoContinuo(uscita / (nome + ".pdf"));
        EXPECT_NE(testo.find(inglese ? "* Base in tension (N < U): the friction along the base is dropped and T = "
                                       "c\xC2\xB7L/F S"
                                     : "* Base in trazione (N < U): l'attrito lungo la base \xC3\xA8 trascurato e "
                                       "T = c\xC2\xB7L/F S"),
                  std::string::npos)
            << testo;
    }
}

TEST_F(ForzeLarghezza, TheLoadTypedPerFootIsTheSlicesAndTheSliceWindowChecksByHand) {
    // A surcharge on the crest typed in the load dialog: 500 lb/ft per foot
    // of width from x = 121 ft to x = 134 ft, and a concentrated 1000 lb per
    // foot of width at x = 128 ft.
    struct Carico {
        bool concentrato;
        const char* x1;
        const char* x2;
        const char* valore;
    };
    for (const Carico& c : {Carico{false, "121", "134", "500"}, Carico{true, "128", nullptr, "1000"}}) {
        auto* lista = new TfrmElencoCarichi(nullptr);
        RisponditoreScritto r;
        r.Rispondi([&](RichiestaModale& q) {
            auto* d = qobject_cast<TfrmCaricoDistribuito*>(q.dialogo);
            if (!d) return 2;
            d->RadioG2->ClickVoce(c.concentrato ? 0 : 1);
            if (c.concentrato) {
                DigitaNelCampo(*d->EditPosizione, QString::fromUtf8(c.x1));
                DigitaNelCampo(*d->EditFy, QString::fromUtf8(c.valore));
            } else {
                DigitaNelCampo(*d->EditXi, QString::fromUtf8(c.x1));
                DigitaNelCampo(*d->EditXf, QString::fromUtf8(c.x2));
                DigitaNelCampo(*d->EditQyi, QString::fromUtf8(c.valore));
                DigitaNelCampo(*d->EditQyf, QString::fromUtf8(c.valore));
            }
            d->grab().save(QString::fromStdString(
                (CartellaBuild() / (c.concentrato ? "forze_larghezza_concentrato.png" : "forze_larghezza_distribuito.png"))
                    .string()));
            d->btAccetta->click();
            return 0;
        });
        lista->btadd->click();
        delete lista;
    }
    ASSERT_EQ(Pendio.NumeroCarichi, 2);
    // Inside, per metre of width: 500 lb/ft per foot is 500 lb/ft², 2441
    // kg/m per metre; 1000 lb per foot is 1488 kg per metre.
    EXPECT_NEAR(Pendio.Carichi[0].QyInizio, 500 * 0.45359243 / (0.3048 * 0.3048), 0.01);
    EXPECT_NEAR(Pendio.Carichi[1].QyInizio, 1000 * 0.45359243 / 0.3048, 0.01);

    esempio::Analizza();
    ASSERT_EQ(IntestazioneRisultati.NumeroSuperfici, 1);
    AggiornaRiepiloghiMetodi();
    SuperficieCorrente = 0;
    auto* w = new TfrmGrafica();
    w->resize(1280, 800);
    w->show();
    QCoreApplication::processEvents();
    w->btStrisceClick();
    w->repaint();
    ASSERT_GT(NumeroStrisceCorrenti, 3);
    // The slice under the concentrated load.
    int k = -1;
    for (int i = 0; i < NumeroStrisceCorrenti; ++i)
        if (StrisceCorrenti[i].SpigoloInferioreSinistro().x <= 128 * 0.3048 &&
            StrisceCorrenti[i].SpigoloInferioreDestro().x > 128 * 0.3048)
            k = i;
    ASSERT_GE(k, 0);
    ClicStriscia(w, StrisceCorrenti[k]);
    TfrmGrphStriscia2* f = frmGrphStriscia2;
    ASSERT_NE(f, nullptr);
    f->resize(900, 600);
    f->show();
    QCoreApplication::processEvents();
    auto testo = [&](const char* nome) {
        QLabel* l = f->Etichetta(nome);
        return l ? l->text().toStdString() : std::string();
    };
    // What the window shows of the slice, in ft, lb and lb/ft².
    const double x1 = Numero(testo("Label21")), b = Numero(testo("Label27"));
    const double h1 = Numero(testo("Label28")), h2 = Numero(testo("Label29"));
    const double L = Numero(testo("Label33")), phi = Numero(testo("Label34")), c = Numero(testo("Label18"));
    f->grab().save(QString::fromStdString((CartellaBuild() / "forze_larghezza_striscia_geometria.png").string()));
    f->btForze->click();
    QCoreApplication::processEvents();
    const double W = Numero(testo("Label38")), Q = Numero(testo("Label39")), N = Numero(testo("Label43")),
                 T = Numero(testo("Label42"));
    for (const char* nome : {"Label38", "Label39", "Label43", "Label42"})
        EXPECT_NE(testo(nome).find(" lb"), std::string::npos) << testo(nome);
    const double F = std::strtod(TestoCellaSuperficie(0, 5, nullptr, nullptr).c_str(), nullptr);
    ASSERT_GT(F, 1.0);
    // By hand, each within the rounding of the values it is made of: the
    // weight of the slice of one foot at 120 lb/ft³, the loads on its width,
    // the shear force at the base.
    // The width is written to a hundredth of a foot, the heights to a
    // tenth.
    const double h = (h1 + h2) / 2.0;
    EXPECT_NEAR(W, 120.0 * b * h, 120.0 * (0.005 * h + b * 0.05) + 1.0) << testo("Label38");
    EXPECT_NEAR(Q, 1000.0 + 500.0 * b, 500.0 * 0.005 + 1.0) << testo("Label39");
    const double tg = std::tan(phi * 3.14159265358979323846 / 180.0);
    EXPECT_NEAR(T, (c * L + N * tg) / F, (c * 0.005 + 0.5 * tg + T * 0.0005) / F + 0.5 * L + 1.0) << testo("Label42");
    f->grab().save(QString::fromStdString((CartellaBuild() / "forze_larghezza_striscia_forze.png").string()));

    // The slices' table of the surface gives the same weight and forces.
    auto* tabella = new TfrmRisStrisce(nullptr, 0);
    const int riga = 2 * k + 1;
    EXPECT_EQ(Numero("= " + TestoCellaStriscia(tabella->Strisce, riga, 6, nullptr)), W);
    double n = 0.0, t = 0.0;
    TestoCellaStriscia(tabella->Strisce, riga, 8, &n);
    TestoCellaStriscia(tabella->Strisce, riga + 1, 8, &t);
    EXPECT_NEAR(n / FattoreConversione(FORZA1), N, 0.5);
    EXPECT_NEAR(t / FattoreConversione(FORZA1), T, 0.5);
    EXPECT_NEAR(std::strtod(TestoCellaStriscia(tabella->Strisce, riga, 2, nullptr).c_str(), nullptr), x1, 0.051);
    tabella->show();
    QCoreApplication::processEvents();
    tabella->grab().save(QString::fromStdString((CartellaBuild() / "forze_larghezza_tabella.png").string()));
    delete tabella;
    delete f;
    delete w;
}
