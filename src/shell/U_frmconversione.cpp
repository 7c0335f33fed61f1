#include "U_frmconversione.h"
#include "Zelingua.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "Pl_messaggi.h"
#include "Radiog.h"
#include "Zeedit.h"
#include "Zelegame.h"

double ValoriConversione[NUMERO_PAGINE_CONVERSIONE] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
TfrmConversione* frmConversione = nullptr;

namespace {

// Factor tables: row = from, column = to; result = value x F[from][to].
const double FForze[9][9] = {
    {1, 0.001, 1e-06, 0.00980665, 9.80665e-06, 9.80665e-09, 0.0022046223, 980.665, 2.2046223e-06},
    {1000, 1, 0.001, 9.80665, 0.00980665, 9.80665e-06, 2.2046223, 980665, 0.0022046223},
    {1000000, 1000, 1, 9806.65, 9.80665, 0.00980665, 2204.6223, 980665000, 2.2046223},
    {101.97, 0.10197, 0.00010197, 1, 0.001, 1e-06, 0.22481, 100000, 0.00022481},
    {101970, 101.97, 0.10197, 1000, 1, 0.001, 224.81, 100000000, 0.22481},
    {101970000, 101970, 101.97, 1000000, 1000, 1, 224810, 100000000000, 224.81},
    {453.59243, 0.45359243, 0.00045359243, 4.44822, 0.00444822, 4.44822e-06, 1, 444822, 0.001},
    {0.0010197, 1.0197e-06, 1.0197e-09, 1e-05, 1e-08, 1e-11, 2.2481e-06, 1, 2.2481e-09},
    {453592.43, 453.59243, 0.45359243, 4448.22, 4.44822, 0.00444822, 1000, 444822000, 1},
};
const double FPesi[14][14] = {
    {1, 1000000, 0.001, 1000, 1e-06, 1, 0.00980665, 9806.65, 9.80665e-06, 9.80665, 9.80665e-09, 0.00980665, 0.036127292, 62.427961},
    {1e-06, 1, 1e-09, 0.001, 1e-12, 1e-06, 9.80665e-09, 0.00980665, 9.80665e-12, 9.80665e-06, 9.80665e-15, 9.80665e-09, 3.6127292e-08, 6.2427961e-05},
    {1000, 1000000000, 1, 1000000, 0.001, 1000, 9.80665, 9806650, 0.00980665, 9806.65, 9.80665e-06, 9.80665, 36.127292, 62427.961},
    {0.001, 1000, 1e-06, 1, 1e-09, 0.001, 9.80665e-06, 9.80665, 9.80665e-09, 0.00980665, 9.80665e-12, 9.80665e-06, 3.6127292e-05, 0.062427961},
    {1000000, 1000000000000, 1000, 1000000000, 1, 1000000, 9806.65, 9806650000, 9.80665, 9806650, 0.00980665, 9806.65, 36127.292, 62427961},
    {1, 1000000, 0.001, 1000, 1e-06, 1, 0.00980665, 9806.65, 9.80665e-06, 9.80665, 9.80665e-09, 0.00980665, 0.036127292, 62.427961},
    {101.97, 101970000, 0.10197, 101970, 0.00010197, 101.97, 1, 1000000, 0.001, 1000, 1e-06, 1, 3.685, 6365.4},
    {0.00010197, 101.97, 1.0197e-07, 0.10197, 1.0197e-10, 0.00010197, 1e-06, 1, 1e-09, 0.001, 1e-12, 1e-06, 3.685e-06, 0.0063654},
    {101970, 101970000000, 101.97, 101970000, 0.10197, 101970, 1000, 1000000000, 1, 1000000, 0.001, 1000, 3685, 6365400},
    {0.10197, 101970, 0.00010197, 101.97, 1.0197e-07, 0.10197, 0.001, 1000, 1e-06, 1, 1e-09, 0.001, 0.003685, 6.3654},
    {101970000, 101970000000000, 101970, 101970000000, 101.97, 101970000, 1000000, 1000000000000, 1000, 1000000000, 1, 1000000, 3685000, 6365400000},
    {101.97, 101970000, 0.10197, 101970, 0.00010197, 101.97, 1, 1000000, 0.001, 1000, 1e-06, 1, 3.685, 6365.4},
    {27.679905, 27679905, 0.027679905, 27679.905, 2.7679905e-05, 27.679905, 0.271447, 271447, 0.000271447, 271.447, 2.71447e-07, 0.271447, 1, 1728},
    {0.016018463, 16018.463, 1.6018463e-05, 16.018463, 1.6018463e-08, 0.016018463, 0.000157087, 157.087, 1.57087e-07, 0.157087, 1.57087e-10, 0.000157087, 0.000578703704, 1},
};
const double FPressioni[18][18] = {
    {1, 10000, 0.001, 10, 9.80665, 98066.5, 0.00980665, 98.0665, 9.80665e-06, 0.0980665, 98066.5, 98.0665, 0.0980665, 0.96784, 2048.1614, 14.223, 2.0481614, 9806650000},
    {0.0001, 1, 1e-07, 0.001, 0.000980665, 9.80665, 9.80665e-07, 0.00980665, 9.80665e-10, 9.80665e-06, 9.80665, 0.00980665, 9.80665e-06, 9.6784e-05, 0.20481614, 0.0014223, 0.00020481614, 980665},
    {1000, 10000000, 1, 10000, 9806.65, 98066500, 9.80665, 98066.5, 0.00980665, 98.0665, 98066500, 98066.5, 98.0665, 967.84, 2048161.4, 14223, 2048.1614, 9806650000000},
    {0.1, 1000, 0.0001, 1, 0.980665, 9806.65, 0.000980665, 9.80665, 9.80665e-07, 0.00980665, 9806.65, 9.80665, 0.00980665, 0.096784, 204.81614, 1.4223, 0.20481614, 980665000},
    {0.10197, 1019.7, 0.00010197, 1.0197, 1, 10000, 0.001, 10, 1e-06, 0.01, 10000, 10, 0.01, 0.0987, 208.86, 1.45, 0.20886, 1000000000},
    {1.0197e-05, 0.10197, 1.0197e-08, 0.00010197, 0.0001, 1, 1e-07, 0.001, 1e-10, 1e-06, 1, 0.001, 1e-06, 9.87e-06, 0.020886, 0.000145, 2.0886e-05, 100000},
    {101.97, 1019700, 0.10197, 1019.7, 1000, 10000000, 1, 10000, 0.001, 10, 10000000, 10000, 10, 98.7, 208860, 1450, 208.86, 1000000000000},
    {0.010197, 101.97, 1.0197e-05, 0.10197, 0.1, 1000, 0.0001, 1, 1e-07, 0.001, 1000, 1, 0.001, 0.00987, 20.886, 0.145, 0.020886, 100000000},
    {101970, 1019700000, 101.97, 1019700, 1000000, 10000000000, 1000, 10000000, 1, 10000, 10000000000, 10000000, 10000, 98700, 208860000, 1450000, 208860, 1000000000000000},
    {10.197, 101970, 0.010197, 101.97, 100, 1000000, 0.1, 1000, 0.0001, 1, 1000000, 1000, 1, 9.87, 20886, 145, 20.886, 100000000000},
    {1.0197e-05, 0.10197, 1.0197e-08, 0.00010197, 0.0001, 1, 1e-07, 0.001, 1e-10, 1e-06, 1, 0.001, 1e-06, 9.87e-06, 0.020886, 0.000145, 2.0886e-05, 100000},
    {0.010197, 101.97, 1.0197e-05, 0.10197, 0.1, 1000, 0.0001, 1, 1e-07, 0.001, 1000, 1, 0.001, 0.00987, 20.886, 0.145, 0.020886, 100000000},
    {10.197, 101970, 0.010197, 101.97, 100, 1000000, 0.1, 1000, 0.0001, 1, 1000000, 1000, 1, 9.87, 20886, 145, 20.886, 100000000000},
    {1.03323, 10332.3, 0.00103323, 10.3323, 10.1325, 101325, 0.0101325, 101.325, 1.01325e-05, 0.101325, 101325, 101.325, 0.101325, 1, 2116.22, 14.696, 2.11622, 10132500000},
    {0.000488243, 4.88243, 4.88243e-07, 0.00488243, 0.004788, 47.88, 4.788e-06, 0.04788, 4.788e-09, 4.788e-05, 47.88, 0.04788, 4.788e-05, 0.000472541, 1, 0.0069445, 0.001, 4788000},
    {0.070307, 703.07, 7.0307e-05, 0.70307, 0.6895, 6895, 0.0006895, 6.895, 6.895e-07, 0.006895, 6895, 6.895, 0.006895, 0.068046, 144, 1, 0.144, 689500000},
    {0.488244, 4882.44, 0.000488244, 4.88244, 4.788, 47880, 0.004788, 47.88, 4.788e-06, 0.04788, 47880, 47.88, 0.04788, 0.472541, 1000, 6.94445, 1, 4788000000},
    {1.0197e-10, 1.0197e-06, 1.0197e-13, 1.0197e-09, 1e-09, 1e-05, 1e-12, 1e-08, 1e-15, 1e-11, 1e-05, 1e-08, 1e-11, 9.87e-11, 2.0886e-07, 1.45e-09, 2.0886e-10, 1},
};
const double FLunghezze[5][5] = {
    {1, 0.1, 0.001, 0.039370079, 0.0032808399},
    {10, 1, 0.01, 0.39370079, 0.032808399},
    {1000, 100, 1, 39.370079, 3.2808399},
    {25.4, 2.54, 0.0254, 1, 0.083333},
    {304.8, 30.48, 0.3048, 12, 1},
};
const double FSuperfici[5][5] = {
    {1, 0.01, 1e-06, 0.0015500031, 1.076387e-05},
    {100, 1, 0.0001, 0.15500031, 0.001076387},
    {1000000, 10000, 1, 1550.0031, 10.76387},
    {645.16, 6.4516, 0.00064516, 1, 0.0069444},
    {92903.04, 929.0304, 0.09290304, 144, 1},
};
const double FVolumi[5][5] = {
    {1, 0.001, 1e-09, 6.1023744e-05, 3.5314667e-08},
    {1000, 1, 1e-06, 0.061023744, 3.5314667e-05},
    {1000000000, 1000000, 1, 61023.74, 35.314667},
    {16387.064, 16.387064, 1.6387064e-05, 1, 0.0005787037},
    {28316847, 28316.847, 0.028316847, 1728, 1},
};
const double FAngoli[3][3] = {
    {1, 1.111111111, 0.017453292},
    {0.9, 1, 0.015707963},
    {57.29577951, 63.66197724, 1},
};
const double VPortate[10] = {1, 24, 0.2777777777777778, 1000, 24000, 277.77777777777777, 24000, 8760000, 35.3146667214889, 16.951040026314523};
const double VVelocita[12] = {1, 3600, 86400, 100, 360000, 8640000, 39.37007874015748, 141732.28346456692, 3.2808399, 11811.023640000001, 283464.56736000004, 3.6};

// Flow rates and velocities: the amount of each unit in one cubic metre per
// hour (one metre per second); result = value / v[from] x v[to].

struct Tabella {
    const double* f;  // n x n factors, or null for a vector page
    const double* v;  // the vector of a vector page
    int n;
};

const Tabella Tabelle[NUMERO_PAGINE_CONVERSIONE] = {
    {&FForze[0][0], nullptr, 9},        {&FPressioni[0][0], nullptr, 18}, {&FPesi[0][0], nullptr, 14},
    {&FLunghezze[0][0], nullptr, 5},    {&FSuperfici[0][0], nullptr, 5},  {&FVolumi[0][0], nullptr, 5},
    {&FAngoli[0][0], nullptr, 3},       {nullptr, VPortate, 10},          {nullptr, VVelocita, 12},
};

const char* const Titoli[NUMERO_PAGINE_CONVERSIONE] = {
    "Forze", "Pressioni", "Pesi", "Lunghezze", "Superfici", "Volumi", "Angoli", "Portate", "Velocità/Permeabilità"};
const char* const TitoliInglesi[NUMERO_PAGINE_CONVERSIONE] = {
    "Forces", "Pressures", "Unit weights", "Lengths", "Areas", "Volumes", "Angles", "Flow rates", "Velocity/Permeability"};

// The items of the "from" groups; the "to" groups of lengths and angles spell
// a few items with other blanks (and one typo) of their own.
const QStringList VociInglesi(int pagina) {
    switch (pagina) {
        case pcForze:
            return {"grams           (g)", "kilograms      (kg)", "tonnes          (t)", "Newton         (N)",
                    "kNewton       (kN)",  "MNewton      (MN)",  "pounds          (lb)", "dyne             (dyn)",
                    "Kips               (klb)"};
        case pcLunghezze:
            return {"millimetres   (mm)", "centimetres (cm)", "metres        (m)", "inches       (in)", "feet           (ft)"};
        case pcSuperfici:
            return {"square millimetres   (mm \u00b2)", "square centimetres (cm \u00b2)", "square metres        (m \u00b2)",
                    "square inches       (in \u00b2)", "square feet           (ft \u00b2)"};
        case pcVolumi:
            return {"cubic millimetres   (mm \u00b3)", "cubic centimetres (cm \u00b3)", "cubic metres         (m \u00b3)",
                    "cubic inches        (in \u00b3)", "cubic feet           (ft \u00b3)"};
        case pcAngoli:
            return {"Sexagesimal  (\u00b0)", "Centesimal      (gon)", "Radians          (rad)"};
        case pcPortate:
            return {"cubic metres/hour", "cubic metres/day", "litres/sec", "litres/hour", "litres/day", "cm\u00b3/sec",
                    "height millimetres/day", "height millimetres/year", "cubic feet/hour", "cubic inches/sec"};
        case pcVelocita:
            return {"metres/sec", "metres/hour", "metres/day", "cm/sec",   "cm/hour",   "cm/day",
                    "inches/sec", "inches/hour", "feet/sec",   "feet/hour", "feet/day", "km/hour"};
        default: return {};
    }
}

const QStringList Voci(int pagina, bool destinazione) {
    if (Lingua == 1) {
        const QStringList inglesi = VociInglesi(pagina);
        if (!inglesi.isEmpty()) return inglesi;
    }
    switch (pagina) {
        case pcForze:
            return {"grammi           (g)", "chilogrammi   (Kg)", "tonnellate      (t)", "Newton         (N)",
                    "kNewton       (kN)",  "MNewton      (MN)",  "libbre             (lb)", "dina               (dyn)",
                    "Kips               (klb)"};
        case pcPressioni:
            return {"Kg/cm  ²", "Kg/m  ²", "t/cm ²",   "t/m ²", "N/cm  ²", "N/m  ²", "kN/cm  ²", "kN/m  ²", "MN/cm  ²",
                    "MN/m  ²",  "Pa",      "kPa",      "MPa",   "atm",     "lb/ft  ²", "lb/in  ²", "Klb/ft  ²", "dyn/m ²"};
        case pcPesi:
            return {"g/cm ³",  "g/m ³",   "Kg/cm ³", "Kg/m ³",  "t/cm ³", "t/m ³",   "N/cm ³",
                    "N/m ³",   "kN/cm ³", "kN/m ³",  "MN/cm ³", "MN/m ³", "lb/in ³", "lb/ft ³"};
        case pcLunghezze:
            if (destinazione)
                return {"millimetri    (mm)", "centimetri (cm)", "metri         (m)", "pollici        (in)",
                        "piedi         (ft)"};
            return {"millimetri   (mm)", "centimetri (cm)", "metri        (m)", "pollici       (in)", "piedi        (ft)"};
        case pcSuperfici:
            return {"millimetri quadri   (mm ²)", "centimetri quadri (cm ²)", "metri quadri        (m ²)",
                    "pollici quadri       (in ²)", "piedi quadri        (ft ²)"};
        case pcVolumi:
            return {"millimetri cubi   (mm ³)", "centimetri cubi (cm ³)", "metri cubi         (m ³)",
                    "pollici cubi        (in ³)", "piedi cubi         (ft ³)"};
        case pcAngoli:
            if (destinazione) return {"Sessagesimali  (°)", "Centesiamli      (gon)", "Radianti          (rad)"};
            return {"Sessagesimali  (°)", "Centesimali      (gon)", "Radianti           (rad)"};
        case pcPortate:
            return {"metri cubi/ora", "metri cubi/giorno", "litri/sec", "litri/ora", "litri/giorno", "cmc/sec",
                    "altezza millimetri/giorno", "altezza millimetri/anno", "piedi cubici/ora", "pollici cubi/sec"};
        default:
            return {"metri/sec", "metri/ora",   "metri/giorno", "cm/sec",   "cm/ora",    "cm/giorno",
                    "pollici/sec", "pollici/ora", "piedi/sec",   "piedi/ora", "piedi/giorno", "Km/ora"};
    }
}

// Initial from and to items of each page.
const int Iniziali[NUMERO_PAGINE_CONVERSIONE][2] = {{1, 3}, {1, 5}, {3, 7}, {2, 1}, {2, 1}, {2, 1}, {0, 2}, {0, 0}, {0, 0}};

}  // namespace

double ConvertiUnita(int pagina, int da, int a, double valore) {
    if (pagina < 0 || pagina >= NUMERO_PAGINE_CONVERSIONE) return 0.0;
    const Tabella& t = Tabelle[pagina];
    if (da < 0 || da >= t.n || a < 0 || a >= t.n) return 0.0;
    if (t.f) return valore * t.f[da * t.n + a];
    return valore / t.v[da] * t.v[a];
}

QString TestoPendenza(int da, double valore) {
    if (da < 0 || da > 2) return QString();
    // The test is made on the angle, not on the number typed: 95 gon is
    // below a right angle, 1.6 rad beyond it.
    const double gradi = valore * FAngoli[da][0];
    if (std::fabs(gradi - 90.0) <= 1e-9 * 90.0) return T("Verticale", "Vertical");
    if (gradi > 90.0) return T("Impossibile", "Impossible");
    return TestoGenerale(std::tan(valore * FAngoli[da][2]) * 100.0, 12);
}

TfrmConversione::TfrmConversione(QWidget* genitore) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmConversione"));
    setWindowTitle(T("Conversione unità di misura", "Units conversion"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // All nine tabs in sight: the dialog is as wide as they need.
    PageControl1->tabBar()->setUsesScrollButtons(false);
    PageControl1->tabBar()->setElideMode(Qt::ElideNone);
    for (int i = 0; i < NUMERO_PAGINE_CONVERSIONE; ++i) {
        auto* pagina = new QWidget;
        Pagina& p = Pagine[i];
        p.da = new TRadioG(pagina);
        p.da->setTitle(T("Da", "From"));
        p.da->ImpostaVoci(Voci(i, false));
        p.da->SetItemIndex(Iniziali[i][0]);
        p.a = new TRadioG(pagina);
        p.a->setTitle(T("A", "To"));
        p.a->ImpostaVoci(Voci(i, true));
        p.a->SetItemIndex(Iniziali[i][1]);
        p.valore = new TZeEdit(pagina);
        p.valore->VUnita = UDIM;
        p.valore->VMinimo = 0.0;
        p.valore->VMassimo = i == pcAngoli ? 400.0 : 1e20;
        p.valore->VNumDec = (i == pcForze || i == pcPortate || i == pcVelocita) ? 7 : 2;
        p.valore->SetVar(&ValoriConversione[i], nullptr, nullptr, 0);
        p.risultato = new QLineEdit(pagina);
        p.risultato->setReadOnly(true);
        auto* campi = new QVBoxLayout;
        campi->addWidget(new QLabel(T("Valore", "Value"), pagina));
        campi->addWidget(p.valore);
        campi->addSpacing(8);
        campi->addWidget(new QLabel(T("Risultato", "Result"), pagina));
        campi->addWidget(p.risultato);
        if (i == pcAngoli) {
            edPendenza = new QLineEdit(pagina);
            edPendenza->setReadOnly(true);
            campi->addSpacing(8);
            campi->addWidget(new QLabel(T("Pendenza    (%)", "Slope    (%)"), pagina));
            campi->addWidget(edPendenza);
        }
        campi->addStretch(1);
        auto* l = new QHBoxLayout(pagina);
        l->addWidget(p.da, 0, Qt::AlignTop);
        l->addWidget(p.a, 0, Qt::AlignTop);
        l->addLayout(campi, 1);
        PageControl1->addTab(pagina, T(Titoli[i], TitoliInglesi[i]));
        p.da->OnClick = [this, i] { Calcola(i); };
        p.a->OnClick = [this, i] { Calcola(i); };
        connect(p.valore, &QLineEdit::textChanged, this, [this, i] { Calcola(i); });
        Calcola(i);
    }
    PageControl1->setCurrentIndex(pcForze);
    btChiudi = new QPushButton(T("Chiudi", "Close"), this);
    btChiudi->setObjectName(QStringLiteral("btChiudi"));
    CollegaPulsante(btChiudi, IDCANCEL);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(btChiudi);
    auto* l = new QVBoxLayout(this);
    l->addWidget(PageControl1, 1);
    l->addLayout(pulsanti);
}

bool TfrmConversione::ChiusuraConsentita(int) {
    AcquisisciValoriFinestra(this);
    return true;
}

TfrmConversione::~TfrmConversione() {
    if (frmConversione == this) frmConversione = nullptr;
}

void TfrmConversione::Calcola(int i) {
    if (i < 0 || i >= NUMERO_PAGINE_CONVERSIONE) return;
    Pagina& p = Pagine[i];
    // The number as it stands in the field, typed or not yet committed,
    // when the field would take it.
    const double v = p.valore->ValoreAmmesso();
    p.risultato->setText(TestoGenerale(ConvertiUnita(i, p.da->ItemIndex(), p.a->ItemIndex(), v), 12));
    if (i == pcAngoli) edPendenza->setText(TestoPendenza(p.da->ItemIndex(), v));
}

void TfrmConversione::AggiornaMisure() {
    // The smallest size follows the new texts at once, not at the next event.
    layout()->invalidate();
    layout()->activate();
}

void TfrmConversione::mouseDoubleClickEvent(QMouseEvent* e) {
    // A double click on the background doubles the dialog with its texts,
    // the next one brings it back to the size it had.
    QFont f = font();
    if (!ingrandito_) {
        dimensioneNormale_ = size();
        f.setPointSizeF(f.pointSizeF() * 2.0);
        setFont(f);
        AggiornaMisure();
        resize(dimensioneNormale_ * 2);
    } else {
        f.setPointSizeF(f.pointSizeF() / 2.0);
        setFont(f);
        AggiornaMisure();
        resize(dimensioneNormale_);
    }
    ingrandito_ = !ingrandito_;
    e->accept();
}

void ApriConversione(QWidget* genitore) {
    frmConversione = new TfrmConversione(genitore);
    frmConversione->ShowModal();
    delete frmConversione;  // clears the pointer
}
