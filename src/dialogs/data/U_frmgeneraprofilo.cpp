#include "U_frmgeneraprofilo.h"

#include <cmath>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Dati.h"
#include "Pl_messaggi.h"
#include "Pl_notifica.h"
#include "Radiog.h"
#include "U_impostazioni.h"
#include "U_listedati.h"
#include "U_pendio.h"
#include "U_superficirottura.h"
#include "U_limitimodello.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Zeedit.h"
#include "Zelingua.h"

int NumeroPuntiProfilo = 10;
int FormaProfilo = 0;

int InvertiMatrice(std::vector<double>& a, int n) {
    int saltati = 0;
    for (int i = 0; i < n; ++i) {
        double* ri = &a[static_cast<size_t>(i * n)];
        const double p = ri[i];
        if (std::fabs(p) < 1e-10) {
            ++saltati;
            continue;
        }
        ri[i] = 1.0;
        for (int j = 0; j < n; ++j) ri[j] /= p;
        for (int r = 0; r < n; ++r) {
            if (r == i) continue;
            double* rr = &a[static_cast<size_t>(r * n)];
            const double f = rr[i];
            rr[i] = 0.0;
            for (int j = 0; j < n; ++j) rr[j] -= ri[j] * f;
        }
    }
    return saltati;
}

int CalcolaProfilo(const ParametriProfilo& p, double x0, double w, cPolilinea& l) {
    const int n = p.n;
    const double dx = w / (n - 1);
    // Coefficients of the polynomial, highest power first.
    double c[4] = {0, 0, 0, 0};
    if (p.forma == 2 || p.forma == 3) {
        const int m = p.forma == 2 ? 3 : 4;
        std::vector<double> a(static_cast<size_t>(m * m));
        std::vector<double> b;
        auto riga = [&](int r, double x) {
            for (int j = 0; j < m; ++j) a[static_cast<size_t>(r * m + j)] = std::pow(x, m - 1 - j);
        };
        if (m == 3) {
            riga(0, p.xa);
            riga(1, w);
            b = {p.ya, p.y1, p.y0};
        } else {
            riga(0, p.xa);
            riga(1, p.xb);
            riga(2, w);
            b = {p.ya, p.yb, p.y1, p.y0};
        }
        for (int j = 0; j < m; ++j) a[static_cast<size_t>((m - 1) * m + j)] = j == m - 1 ? 1.0 : 0.0;
        if (InvertiMatrice(a, m) != 0) return 1;
        for (int r = 0; r < m; ++r)
            for (int j = 0; j < m; ++j) c[4 - m + r] += a[static_cast<size_t>(r * m + j)] * b[static_cast<size_t>(j)];
    }
    l.Svuota();
    for (int k = 0; k < n; ++k) {
        const double x = k * dx;
        double y;
        switch (p.forma) {
            case 1: y = p.y0 + (p.y1 - p.y0) * std::sin(k * 1.5707963267948966 * dx / w); break;
            case 2:
            case 3: y = ((c[0] * x + c[1]) * x + c[2]) * x + c[3]; break;
            default: y = p.y0 + (p.y1 - p.y0) * k / (n - 1); break;
        }
        l.AggiungiControllato(PuntoR(x0 + x, y), 0);
    }
    return 0;
}

TfrmGeneraProfilo::TfrmGeneraProfilo(QWidget* genitore) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmGeneraProfilo"));
    setWindowTitle(T("Generazione superficie", "Surface generation"));
    const RecordEstensione& e = Estensione;
    Dati.y0 = e.Origine.y + 1;
    Dati.y1 = e.Estremo.y - 1;
    Dati.xa = 0.5 * e.Larghezza;
    Dati.xb = 0.75 * e.Larghezza;
    // A model that already holds a profile offers its first points.
    const LPointR& punti = Pendio.Punti;
    auto punto = [&](int i, double& x, double& y) {
        if (i >= punti.count) return;
        x = punti.Punto(i)->x - e.Origine.x;
        y = punti.Punto(i)->y;
    };
    if (punti.count > 4) {
        double nessuno = 0;
        punto(4, nessuno, Dati.y0);
        punto(punti.count - 1, nessuno, Dati.y1);
        punto(5, Dati.xa, Dati.ya);
        punto(6, Dati.xb, Dati.yb);
    }
    Dati.n = NumeroPuntiProfilo;
    Dati.forma = FormaProfilo;

    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    // The ordinates are coordinates, the abscissas measured from the extent's
    // left edge lie within its width (the check on closing keeps the profile
    // inside the extent).
    ZeEdit1 = EditLegato(this, "ZeEdit1", &Dati.y0, TDOUBLE, CAMPO_COORDINATA);
    ZeEdit2 = EditLegato(this, "ZeEdit2", &Dati.y1, TDOUBLE, CAMPO_COORDINATA);
    ZeEdit3 = EditLegato(this, "ZeEdit3", &Dati.n, TINT, CAMPO_PUNTI_PROFILO);
    const char* const etichette[3][2] = {
        {"Ordinata iniziale", "Initial ordinate"}, {"Ordinata finale", "Final ordinate"}, {"Numero punti", "Number of points"}};
    TZeEdit* edits[3] = {ZeEdit1, ZeEdit2, ZeEdit3};
    for (int i = 0; i < 3; ++i) RigaEdit(g, i, this, T(etichette[i][0], etichette[i][1]), edits[i]);
    l->addLayout(g);
    RadioG1 = GruppoLegato(this, "RadioG1", QString(),
                           {T("Retta", "Straight"), T("Sinusoide", "Sinusoid"), QStringLiteral("Parabola"),
                            T("Cubica", "Cubic")},
                           &Dati.forma);
    RadioG1->OnClick = [this] { RadioG1Click(); };
    l->addWidget(RadioG1);
    auto* gp = new QGridLayout;
    ZeEdit4 = EditLegato(this, "ZeEdit4", &Dati.xa, TDOUBLE, CAMPO_LATO_ESTENSIONE);
    ZeEdit5 = EditLegato(this, "ZeEdit5", &Dati.ya, TDOUBLE, CAMPO_COORDINATA);
    ZeEdit6 = EditLegato(this, "ZeEdit6", &Dati.xb, TDOUBLE, CAMPO_LATO_ESTENSIONE);
    ZeEdit7 = EditLegato(this, "ZeEdit7", &Dati.yb, TDOUBLE, CAMPO_COORDINATA);
    for (int r = 0; r < 2; ++r) {
        gp->addWidget(new QLabel(T("Coordinate", "Coordinates"), this), r, 0);
        gp->addWidget(r == 0 ? ZeEdit4 : ZeEdit6, r, 1);
        gp->addWidget(r == 0 ? ZeEdit5 : ZeEdit7, r, 2);
    }
    l->addLayout(gp);
    const PulsantiConferma p = CreaPulsantiConferma(this, "Button1", "Button2", "Button3", 95, T("Genera", "Generate"));
    Button1 = p.Accetta;
    Button2 = p.Annulla;
    Button3 = p.Help;
    l->addLayout(p.Riga);
    RadioG1Click();
    setFixedSize(sizeHint());
}

void TfrmGeneraProfilo::RadioG1Click() {
    ZeEdit4->setEnabled(Dati.forma >= 2);
    ZeEdit5->setEnabled(Dati.forma >= 2);
    ZeEdit6->setEnabled(Dati.forma == 3);
    ZeEdit7->setEnabled(Dati.forma == 3);
}

bool TfrmGeneraProfilo::ChiusuraConsentita(int risultato) {
    if (risultato != IDOK) return true;
    for (TZeEdit* e : findChildren<TZeEdit*>()) e->GetValue();
    NumeroPuntiProfilo = Dati.n;
    FormaProfilo = Dati.forma;
    cPolilinea l;
    if (CalcolaProfilo(Dati, Estensione.Origine.x, Estensione.Larghezza, l) != 0) {
        ShowMessage(Testo("I punti di passaggio non individuano la curva: cambiarne le ascisse.",
                          "The passage points do not determine the curve: change their abscissas."));
        return false;
    }
    // Every point inside the extent, or the model cannot take the profile.
    const PuntoR minimo = l.PuntoMinimo(), massimo = l.PuntoMassimo();
    if (minimo.y < Estensione.Origine.y || massimo.y > Estensione.Estremo.y) {
        ShowMessage(Testo("Il profilo generato esce dall'estensione del modello.",
                          "The generated profile leaves the extensions of the model."));
        return false;
    }
    if (!Pendio.InserisciSuperficie(l, Terreni, 0)) {
        ShowMessage(Testo("Il profilo generato non può essere inserito nel modello.",
                          "The generated profile cannot be inserted into the model."));
        return false;
    }
    Pendio.EliminaVerticiDoppiStrati();
    Pendio.EliminaPuntiDoppiSuperfici();
    Pendio.AggiornaStrati(-1);
    return true;
}

int ComandoGeneraProfilo(QWidget* genitore) {
    if (Pendio.NumeroSuperfici > 1) return IDCANCEL;
    if (Pendio.NumeroSuperfici == 1 &&
        MostraMessaggioPiattaforma(Testo("La stratigrafia inserita sarà cancellata.\nVuoi continuare ?",
                                         "The stratigraphy will be deleted.\nDo you want to continue ?"),
                                   "", MB_OKCANCEL) != IDOK)
        return IDCANCEL;
    const cPendio modello(Pendio);
    const cSuperficiRottura superfici(SuperficiRottura);
    const cPolilinea profilo(ProfiloLavoro);
    RicreaPendio();
    SuperficiRottura.Azzera();
    ProfiloLavoro.Svuota();
    int r;
    {
        TfrmGeneraProfilo d(genitore);
        r = d.ShowModal();
    }
    if (r != IDOK) {
        AssegnaPendio(Pendio, modello);
        SuperficiRottura = superfici;
        ProfiloLavoro = profilo;
        return r;
    }
    NotificaFinestraPrincipale(NOTIFICA_MODIFICA | NOTIFICA_RISULTATI);
    return r;
}
