// Filter of the analysed surfaces: ranges, crossing of an intervention and
// the surface that makes the most of an intervention, always with the values
// of the current method only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Dati.h"
#include "ProgettoEsempio.h"
#include "U_cerchiorott.h"
#include "U_filtro.h"
#include "U_intervento.h"
#include "U_pendio.h"

namespace {

struct DatiSuperficie {
    double fs = 1.0;
    int stato = 1;  // status for the current method
    double volume = 50.0;
    double xValle = 10.0;
    double xMonte = 80.0;
};

// The results array of the project state with one record per entry, computed
// with the current method (MetodoCorrente) when their status says so.
class Risultati {
public:
    explicit Risultati(const std::vector<DatiSuperficie>& dati, int elementi = 0) {
        const int n = static_cast<int>(dati.size());
        SuperficiAnalizzate.Ridimensiona(n);
        const int m = OpzioniAnalisi.MetodoCorrente;
        for (int i = 0; i < n; ++i) {
            CerchioCritico& c = SuperficiAnalizzate[i];
            c.colonneFS = 1;
            c.numeroElementi = elementi;
            c.AllocaRisultati();
            c.stato[m] = dati[i].stato;
            c.fs[m][0] = dati[i].fs;
            c.area = dati[i].volume;
            c.estremoIniziale = PuntoR(dati[i].xValle, 20);
            c.estremoFinale = PuntoR(dati[i].xMonte, 42);
        }
    }
    ~Risultati() {
        LiberaSuperficiAnalizzate();
    }
    CerchioCritico& operator[](int i) { return SuperficiAnalizzate[i]; }

    std::vector<int> Visibili() const {
        std::vector<int> v;
        for (int i = 0; i < IntestazioneRisultati.NumeroSuperfici; ++i)
            if (SuperficiAnalizzate[i].fuoriSelezione == 0) v.push_back(i);
        return v;
    }
};

OPZ_VIS Condizione(int c) {
    OPZ_VIS o;
    o.Condizione = c;
    return o;
}

}  // namespace

TEST(FiltroSuperfici, IntervalliDiValori) {
    OpzioniAnalisi.MetodoCorrente = 1;
    Risultati r({{0.9, 1, 5, 2, 60}, {1.2, 1, 50, 12, 70}, {1.4, 1, 100, 30, 90}, {1.3, 0, 60, 15, 75}});

    struct Caso {
        int condizione;
        double da, a;
        int numero;
        int indice;
        std::vector<int> visibili;
    };
    const Caso casi[] = {
        // Safety factor: the record not computed with the method stays hidden.
        {FILTRO_COEFFICIENTE, 1.0, 1.5, 2, 0, {1, 2}},
        // Volume, ends included; the lowest factor among the shown is the first.
        {FILTRO_VOLUME, 5, 50, 2, 0, {0, 1}},
        {FILTRO_XVALLE, 10, 40, 2, 0, {1, 2}},
        {FILTRO_XMONTE, 65, 95, 2, 0, {1, 2}},
        {FILTRO_XMONTE, 91, 95, 0, -1, {}},
    };
    for (const Caso& c : casi) {
        OPZ_VIS o = Condizione(c.condizione);
        o.FsMin = o.VolumeMin = o.XValleMin = o.XMonteMin = c.da;
        o.FsMax = o.VolumeMax = o.XValleMax = o.XMonteMax = c.a;
        int indice = 99;
        EXPECT_EQ(c.numero, FiltraSuperfici(&indice, o)) << "condizione " << c.condizione;
        EXPECT_EQ(c.indice, indice) << "condizione " << c.condizione;
        EXPECT_EQ(c.visibili, r.Visibili()) << "condizione " << c.condizione;
    }

    // The position counts among the shown surfaces, the earlier on a tie.
    r[0].fs[1][0] = 1.4;
    OPZ_VIS o = Condizione(FILTRO_COEFFICIENTE);
    o.FsMin = 1.0;
    o.FsMax = 1.5;
    r[1].fs[1][0] = 1.45;
    int indice = -5;
    EXPECT_EQ(3, FiltraSuperfici(&indice, o));
    EXPECT_EQ(0, indice);
}

TEST(FiltroSuperfici, SuperficieCheSfruttaDiPiuLIntervento) {
    ProgettoEsempio progetto;
    OpzioniAnalisi.MetodoCorrente = 2;
    const double x = Pendio.Interventi[0]->Posizione.x;  // the anchor at 45
    Risultati r({{1.5}, {1.2}, {1.3}, {1.1}}, 2);
    // Items of the current method: (abscissa, resistance, percentage).
    auto imposta = [&](int i, double ascissa, double forza, double utilizzo) {
        r[i].elementi[2][1] = ImpegnoIntervento{ascissa, forza, utilizzo};
    };
    imposta(0, x + 0.004, 100, 0.5);  // the same abscissa to the centimetre
    imposta(1, x, 300, 0.2);
    imposta(2, x, 150, 0.5);          // ties the percentage of surface 0: the later wins
    imposta(3, x + 0.5, 900, 0.9);    // another intervention
    // A method that is not the current one carries a far better item: it
    // takes no part.
    r[3].elementi[5][0] = ImpegnoIntervento{x, 10000, 1.0};
    MetodoDettaglio = 5;

    struct Caso {
        int criterio;
        int soloFsMinimo;
        std::vector<int> visibili;
    };
    const Caso casi[] = {
        {0, 0, {2}},  // percentage
        {1, 0, {1}},  // resistance
        {2, 0, {2}},  // product: 50, 60, 75
        {0, 1, {2}},  // surface 2 (1.3) wins over 0 (1.5) also by its factor
        {1, 1, {1}},
    };
    for (const Caso& c : casi) {
        OPZ_VIS o = Condizione(FILTRO_SFRUTTA_INTERVENTO);
        o.IndiceIntervento = 0;
        o.CriterioIntervento = c.criterio;
        o.SoloFsMinimo = c.soloFsMinimo;
        int indice = 7;
        EXPECT_EQ(1, FiltraSuperfici(&indice, o));
        EXPECT_EQ(-1, indice);
        EXPECT_EQ(c.visibili, r.Visibili()) << c.criterio << " " << c.soloFsMinimo;
    }

    // With the minimum-factor switch a better percentage at a higher factor
    // does not win.
    imposta(2, x, 150, 0.6);
    r[2].fs[2][0] = 1.6;
    OPZ_VIS o = Condizione(FILTRO_SFRUTTA_INTERVENTO);
    o.IndiceIntervento = 0;
    o.CriterioIntervento = 0;
    o.SoloFsMinimo = 1;
    EXPECT_EQ(1, FiltraSuperfici(nullptr, o));
    EXPECT_EQ(std::vector<int>{0}, r.Visibili());

    // No surface carries the intervention: all hidden, answer 0.
    for (int i = 0; i < 3; ++i) r[i].elementi[2][1].ascissa = x + 3;
    EXPECT_EQ(0, FiltraSuperfici(nullptr, o));
    EXPECT_TRUE(r.Visibili().empty());
}

TEST(FiltroSuperfici, SuperficiCheIntersecanoLIntervento) {
    ProgettoEsempio progetto;
    OpzioniAnalisi.MetodoCorrente = 0;
    Risultati r({{1.1}, {1.2}, {1.3}, {1.4}});
    auto generica = [&](int i, const cPolilinea& l) {
        r[i].tipo = 1;
        r[i].polilinea = l;
        r[i].estremoIniziale = l.Vertice(0);
        r[i].estremoFinale = l.UltimoVertice();
    };
    generica(0, progetto.SuperficieTirante);  // crosses the anchor
    generica(1, progetto.SuperficieStrati);   // not asserted: depends on the bond zone
    cPolilinea lontana;
    for (PuntoR p : {PuntoR(62, 40), PuntoR(75, 36), PuntoR(90, 42)}) lontana.Aggiungi(p);
    generica(2, lontana);                     // wholly right of the anchor
    // A circle through the slope face under the anchor's head.
    r[3].tipo = 0;
    r[3].centro = PuntoR(45, 60);
    r[3].raggio = 40;
    r[3].estremoIniziale = PuntoR(45 - std::sqrt(40.0 * 40 - 37.0 * 37), 23);
    r[3].estremoFinale = PuntoR(45 + std::sqrt(40.0 * 40 - 20.0 * 20), 40);
    r[3].stato[0] = 0;  // not computed with the method: hidden whatever it crosses

    OPZ_VIS o = Condizione(FILTRO_INTERSECA_INTERVENTO);
    o.IndiceIntervento = 0;
    int indice = 3;
    const int n = FiltraSuperfici(&indice, o);
    EXPECT_EQ(-1, indice);
    const std::vector<int> v = r.Visibili();
    EXPECT_EQ(static_cast<int>(v.size()), n);
    EXPECT_NE(v.end(), std::find(v.begin(), v.end(), 0));
    EXPECT_EQ(v.end(), std::find(v.begin(), v.end(), 2));
    EXPECT_EQ(v.end(), std::find(v.begin(), v.end(), 3));

    // The analysis may give the polyline of the slice bases.
    static int chiamate = 0;
    chiamate = 0;
    AnalisiPolilineaBasiStrisce = [](cPolilinea& basi, CerchioCritico& c) {
        ++chiamate;
        basi = c.polilinea;
        return 1;
    };
    EXPECT_EQ(n, FiltraSuperfici(nullptr, o));
    EXPECT_EQ(3, chiamate);
    AnalisiPolilineaBasiStrisce = nullptr;
}

TEST(FiltroSuperfici, InterventoNonValidoNonMostraNulla) {
    ProgettoEsempio progetto;
    OpzioniAnalisi.MetodoCorrente = 0;
    Risultati r({{1.1}, {1.2}}, 1);
    r[0].elementi[0][0] = ImpegnoIntervento{45, 10, 0.1};
    for (int condizione : {FILTRO_INTERSECA_INTERVENTO, FILTRO_SFRUTTA_INTERVENTO})
        for (int i : {-1, 1, 1000}) {
            OPZ_VIS o = Condizione(condizione);
            o.IndiceIntervento = i;
            int indice = 4;
            EXPECT_EQ(0, FiltraSuperfici(&indice, o)) << condizione << " " << i;
            EXPECT_EQ(-1, indice);
            EXPECT_TRUE(r.Visibili().empty());
        }
    // No condition chosen.
    EXPECT_EQ(0, FiltraSuperfici(nullptr, Condizione(FILTRO_NESSUNO)));
    EXPECT_TRUE(r.Visibili().empty());
}

TEST(FiltroSuperfici, LineaDiUnaSuperficieCircolare) {
    CerchioCritico c;
    c.tipo = 0;
    c.centro = PuntoR(50, 50);
    c.raggio = 30;
    c.estremoIniziale = PuntoR(20, 50);
    c.estremoFinale = PuntoR(80, 50);
    cPolilinea l;
    ASSERT_EQ(1, PolilineaSuperficie(l, c));
    EXPECT_EQ(PuntoR(20, 50), l.Vertice(0));
    EXPECT_EQ(PuntoR(80, 50), l.UltimoVertice());
    // It passes under the centre, every vertex on the circle.
    EXPECT_NEAR(20.0, l.QuotaIn(50), 0.05);
    for (int i = 0; i < l.NumeroVertici(); ++i) EXPECT_NEAR(30.0, l.Vertice(i).Distanza(c.centro), 1e-9);
}
