#include "U_frmopzava.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Dati.h"
#include "Radiog.h"
#include "U_coefficienti.h"
#include "U_frmopzana.h"
#include "U_impostazioni.h"
#include "U_limitimodello.h"
#include "Ze_lingua.h"
#include "Ze_utility.h"
#include "Zecheck.h"
#include "Zeedit.h"
#include "Zelegame.h"
#include "Zelingua.h"

namespace {


// A command on OpzioniAnalisi: copy, dialog, copy back on Cancel, every bit
// when ConfrontaOpzioniAnalisi finds a difference.
template <class Dialogo>
int ComandoOpzioni(QWidget* principale) {
    const RecordOpzioniAnalisi copia = OpzioniAnalisi;
    return EseguiImpostazioni<Dialogo>(
        principale, [&] { OpzioniAnalisi = copia; }, [&] { return !ConfrontaOpzioniAnalisi(copia, OpzioniAnalisi); });
}

// The preview of f(x): axes, the level f = 1, and the curve.
class AnteprimaFunzione : public QWidget {
public:
    explicit AnteprimaFunzione(QWidget* genitore) : QWidget(genitore) {
        setObjectName(QStringLiteral("PanelD"));
        setMinimumSize(160, 110);
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const RecordOpzioniAnalisi& o = OpzioniAnalisi;
        QPainter p(this);
        const int w = width(), h = height();
        const QPoint origine(w / 10, h - h / 10);
        const int a = h / 2;
        const int l = static_cast<int>(std::lround(1.5 * a));
        p.setPen(Qt::black);
        p.drawLine(QPoint(w - w / 10, origine.y()), origine);
        p.drawLine(origine, QPoint(w / 10, h / 10));
        p.setPen(QColor(192, 192, 192));
        const int th = p.fontMetrics().height();
        p.drawText(QRect(0, origine.y() - a - th / 2, origine.x() - 2, th), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("1"));
        p.drawLine(origine.x(), origine.y() - a, origine.x() + l, origine.y() - a);
        p.setPen(Qt::black);
        QPointF punti[15];
        for (int i = 0; i <= 14; ++i) {
            const double x = i / 14.0;
            punti[i] = QPointF(origine.x() + x * l,
                               origine.y() - a * FunzioneInterstriscia(o.FormaFunzione, o.ParametroFunzione1,
                                                                       o.ParametroFunzione2, x));
        }
        if (o.FormaFunzione == 1) {
            // The trapezoid by its four corners, as stored (p2 may precede p1).
            const QPointF t[4] = {QPointF(origine.x(), origine.y()),
                                  QPointF(origine.x() + l * o.ParametroFunzione1, origine.y() - a),
                                  QPointF(origine.x() + l * o.ParametroFunzione2, origine.y() - a),
                                  QPointF(origine.x() + l, origine.y())};
            p.drawPolyline(t, 4);
        } else {
            p.drawPolyline(punti, 15);
        }
    }
};

}  // namespace

double FunzioneInterstriscia(int forma, double p1, double p2, double x) {
    constexpr double pi = std::numbers::pi;
    switch (forma) {
        case 1:
            if (x < p1) return p1 > 0 ? x / p1 : 1.0;
            if (x <= p2) return 1.0;
            return p2 < 1 ? (1 - x) / (1 - p2) : 1.0;
        case 2:
            return std::sin(pi * x);
        case 3: {
            const double t1 = std::asin(std::clamp(p1, -1.0, 1.0));
            const double t2 = pi - std::asin(std::clamp(p2, -1.0, 1.0));
            return std::sin(t1 + x * (t2 - t1));
        }
        default:
            return 1.0;
    }
}

// ---------------------------------------------------------------------------

TfrmOpzAnaInter::TfrmOpzAnaInter(QWidget* genitore) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmOpzAnaInter"));
    setWindowTitle(T("Opzioni Analisi Interventi", "Options analysis retaining structures"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    RadioG1 = GruppoLegato(this, "RadioG1", T(" Influenza Interventi ", " Influence "),
                           {T("Forze di interstriscia", "Force between slices"),
                            T("Resistenti a taglio", "Shear strength")},
                           &o.InfluenzaInterventi);
    RadioG3 = GruppoLegato(this, "RadioG3", T(" Resistenza interventi ", " Strength calculation "),
                           {T("resistenza calcolata dal programma", "Strength  calculated by the program"),
                            T("resistenza definita dall'utente", "User-defined strength")},
                           &o.ResistenzaInterventiUtente);
    RadioG3->setToolTip(T("Calcolata per muri, paratie, gradonature", "Calculated for walls, bulkheads, steps"));
    RadioG2 = GruppoLegato(this, "RadioG2", T(" Forma diagramma resistenza ", " Shape diagram of strength "),
                           {T("Costante", "Constant"), T("Normalizzato al valore massimo", "Normalized to the maximum value"),
                            T("Lineare", "Linear")},
                           &o.FormaDiagrammaResistenza);
    ZeEdit1 = EditLegato(this, "ZeEdit1", &o.SicurezzaResistenzaInterventi, TDOUBLE, CAMPO_SICUREZZA_INTERVENTI);
    ZeEdit1->setToolTip(T("Si applica alla resistenza dell'intervento calcolata dal programma",
                          "Applies to the strength of the work computed by the program"));
    RadioG3->OnClick = [this] { RadioG3Click(); };
    const PulsantiConferma p = CreaPulsantiConferma(this, "Button1", "Button2", "btHelp", 49);
    Button1 = p.Accetta, Button2 = p.Annulla, btHelp = p.Help;
    auto* l = new QVBoxLayout(this);
    l->addWidget(RadioG1);
    l->addWidget(RadioG3);
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(T("Coefficiente sicurezza resistenza interventi", "Coefficient safety strength"), this));
    riga->addWidget(ZeEdit1);
    l->addLayout(riga);
    l->addWidget(RadioG2);
    l->addLayout(p.Riga);
    RadioG3Click();
}

void TfrmOpzAnaInter::RadioG3Click() {
    const bool utente = OpzioniAnalisi.ResistenzaInterventiUtente != 0;
    RadioG2->setEnabled(utente);
    ZeEdit1->SetEnabled(!utente);
}

// ---------------------------------------------------------------------------

TfrmOpzAva::TfrmOpzAva(QWidget* genitore) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmOpzAva"));
    setWindowTitle(T("Opzioni Avanzate", "Advanced Options"));
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    auto* attiva = new QGroupBox(T(" Attiva elementi ", " Activate elements "), this);
    ZeCheck1 = CasellaLegata(attiva, "ZeCheck1", T("Carichi distribuiti", "Loads distributed"),
                             &o.CarichiDistribuitiAttivi);
    ZeCheck2 = CasellaLegata(attiva, "ZeCheck2", T("Carichi concentrati", "Loads concentrated"),
                             &o.CarichiConcentratiAttivi);
    ZeCheck3 = CasellaLegata(attiva, "ZeCheck3", T("Falda", "Groundwater"), &o.FaldaAttiva);
    ZeCheck3->OnClick = [this] { ZeCheck3Click(); };
    RadioG2 = GruppoLegato(this, "RadioG2", T(" Falda ", " Groundwater "),
                           {T("Regime idrostatico", "Hydrostatic regime"), T("Flusso stazionario", "Stationary regime")},
                           &o.RegimeFalda);
    const PulsantiConferma p = CreaPulsantiConferma(this, "Button1", "Button2", "btHelp", 50);
    Button1 = p.Accetta, Button2 = p.Annulla, btHelp = p.Help;
    auto* la = new QVBoxLayout(attiva);
    for (TZeCheck* c : {ZeCheck1, ZeCheck2, ZeCheck3}) la->addWidget(c);
    auto* l = new QVBoxLayout(this);
    l->addWidget(attiva);
    l->addWidget(RadioG2);
    l->addLayout(p.Riga);
    ZeCheck3Click();
}

void TfrmOpzAva::ZeCheck3Click() { RadioG2->setEnabled(OpzioniAnalisi.FaldaAttiva != 0); }

// ---------------------------------------------------------------------------

TfrmContorno::TfrmContorno(QWidget* genitore) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmContorno"));
    setWindowTitle(T("Condizioni al contorno e forze interstrisce", "Boundary conditions"));
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    esponente_ = o.TolleranzaEquilibrio > 0 ? ArrotondaInt(std::log10(o.TolleranzaEquilibrio)) : -4;
    ha_ = o.AltezzaForzaValle / 10000.0;
    hb_ = o.AltezzaForzaMonte / 10000.0;

    ZeEdit1 = EditLegato(this, "ZeEdit1", &o.ParametroKJanbu, TDOUBLE, CAMPO_K_JANBU);
    auto* funzione = new QGroupBox(T("Funzione f(x)  (Morgenstern-Price / GLE) ", "Function f(x) (Morgenstern-Price / GLE) "),
                                   this);
    RadioG1 = GruppoLegato(funzione, "RadioG1", T("Forma funzione", " Function shape "),
                           {T("Costante", "Constant"), T("Trapezia", "Trapezoidal"), T("Sinusoidale", "Sinusoidal"),
                            T("Sinusoidale troncata", "Sinusoidal truncated")},
                           &o.FormaFunzione);
    RadioG1->OnClick = [this] { RadioG1Click(); };
    ZeEdit2 = EditLegato(funzione, "ZeEdit2", &o.ParametroFunzione1, TDOUBLE, CAMPO_PARAMETRO_FUNZIONE);
    ZeEdit3 = EditLegato(funzione, "ZeEdit3", &o.ParametroFunzione2, TDOUBLE, CAMPO_PARAMETRO_FUNZIONE);
    for (TZeEdit* e : {ZeEdit2, ZeEdit3}) {
        e->tipomsg = InsiemeTpm::DaBit(NOTIFICA_GRAFICA);
        connect(e, &TZeEdit::editingFinished, this, [this] { PanelD->update(); });
    }
    Label2 = new QLabel(T("Prima Ascissa", "First X"), funzione);
    Label3 = new QLabel(T("Seconda Ascissa", "Second X"), funzione);
    PanelD = new AnteprimaFunzione(funzione);
    auto* spencer = new QGroupBox(QStringLiteral(" Spencer / GLE "), this);
    ZeEdit10 = EditLegato(spencer, "ZeEdit10", &esponente_, TINT, CAMPO_ESPONENTE_TOLLERANZA);
    auto* forze = new QGroupBox(T(" Forze al contorno ", "Boundary forces"), this);
    ZeEdit4 = EditLegato(forze, "ZeEdit4", &o.ForzaValle, TDOUBLE, CAMPO_FORZA_CONTORNO);
    ZeEdit6 = EditLegato(forze, "ZeEdit6", &ha_, TDOUBLE, CAMPO_ALTEZZA_FORZA_CONTORNO);
    ZeEdit8 = EditLegato(forze, "ZeEdit8", &o.TaglioValle, TDOUBLE, CAMPO_FORZA_CONTORNO);
    ZeEdit5 = EditLegato(forze, "ZeEdit5", &o.ForzaMonte, TDOUBLE, CAMPO_FORZA_CONTORNO);
    ZeEdit7 = EditLegato(forze, "ZeEdit7", &hb_, TDOUBLE, CAMPO_ALTEZZA_FORZA_CONTORNO);
    ZeEdit9 = EditLegato(forze, "ZeEdit9", &o.TaglioMonte, TDOUBLE, CAMPO_FORZA_CONTORNO);
    const PulsantiConferma p = CreaPulsantiConferma(this, "Button1", "Button2", "btHelp", 47);
    Button1 = p.Accetta, Button2 = p.Annulla, btHelp = p.Help;

    auto* lf = new QGridLayout(funzione);
    lf->addWidget(RadioG1, 0, 0, 3, 1);
    lf->addWidget(Label2, 0, 1);
    lf->addWidget(ZeEdit2, 0, 2);
    lf->addWidget(Label3, 1, 1);
    lf->addWidget(ZeEdit3, 1, 2);
    lf->addWidget(PanelD, 2, 1, 1, 2);
    auto* ls = new QHBoxLayout(spencer);
    ls->addWidget(new QLabel(T("Tolleranza equilibrio                   1.0E", "Equilibrium tolerance                   1.0E"),
                             spencer));
    ls->addWidget(ZeEdit10);
    ls->addStretch(1);
    auto* lg = new QGridLayout(forze);
    lg->addWidget(new QLabel(QStringLiteral("E"), forze), 0, 1);
    lg->addWidget(new QLabel(QStringLiteral("h"), forze), 0, 2);
    lg->addWidget(new QLabel(QStringLiteral("X"), forze), 0, 3);
    lg->addWidget(new QLabel(T("Valle", "Downstream"), forze), 1, 0);
    lg->addWidget(ZeEdit4, 1, 1);
    lg->addWidget(ZeEdit6, 1, 2);
    lg->addWidget(ZeEdit8, 1, 3);
    lg->addWidget(new QLabel(T("Monte", "Upstream"), forze), 2, 0);
    lg->addWidget(ZeEdit5, 2, 1);
    lg->addWidget(ZeEdit7, 2, 2);
    lg->addWidget(ZeEdit9, 2, 3);
    auto* k = new QHBoxLayout;
    k->addWidget(new QLabel(T("Parametro K di Janbu", "K Parameter of Janbu"), this));
    k->addWidget(ZeEdit1);
    k->addStretch(1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(k);
    l->addWidget(funzione);
    l->addWidget(spencer);
    l->addWidget(forze);
    l->addLayout(p.Riga);
    RadioG1Click();
}

void TfrmContorno::RadioG1Click() {
    const int forma = OpzioniAnalisi.FormaFunzione;
    ZeEdit2->SetEnabled(forma == 1 || forma == 3);
    ZeEdit3->SetEnabled(forma == 1 || forma == 3);
    if (forma == 1) {
        Label2->setText(T("Prima Ascissa", "First X"));
        Label3->setText(T("Seconda Ascissa", "Second X"));
    } else if (forma == 3) {
        Label2->setText(T("Ordinata iniziale", "Initial ordinate"));
        Label3->setText(T("Ordinata finale", "Final ordinate"));
    }
    PanelD->update();
}

bool TfrmContorno::ChiusuraConsentita(int risultato) {
    if (risultato != IDCANCEL) {
        for (TZeEdit* e : findChildren<TZeEdit*>())
            if (e->Digitato()) e->GetValue();
        OpzioniAnalisi.AltezzaForzaValle = ArrotondaInt(ha_ * 10000);
        OpzioniAnalisi.AltezzaForzaMonte = ArrotondaInt(hb_ * 10000);
    }
    return true;
}

void TfrmContorno::Chiuso(int risultato) {
    OpzioniAnalisi.TolleranzaEquilibrio = std::pow(10.0, esponente_);
    DialogoModale::Chiuso(risultato);
}

// ---------------------------------------------------------------------------

TfrmCondizioniEscl::TfrmCondizioniEscl(QWidget* genitore) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmCondizioniEscl"));
    setWindowTitle(T("Condizioni sulle superfici", "Exclusion conditions"));
    RecordCondizioniEsclusione& c = CondizioniEsclusione;
    struct Voce {
        const char *it, *en;
        int32_t* sw;
        double* limite;
        const LimiteCampo& campo;
    };
    // In the numbering of the controls (1..11), shown in this order.
    const Voce voci[11] = {
        {"Corda minore di", "Chord lower than", &c.EscludiCorda, &c.LimiteCorda, CAMPO_ESCLUSIONE_CORDA},
        {"Freccia minore di", "Height lower than", &c.EscludiFreccia, &c.LimiteFreccia, CAMPO_ESCLUSIONE_FRECCIA},
        {"Freccia/corda maggiore di ", "Height / Chord higher than", &c.EscludiFrecciaCorda, &c.LimiteFrecciaCorda,
         CAMPO_ESCLUSIONE_FRECCIA_CORDA},
        {"Volume minore di", "Volume lower than", &c.EscludiVolume, &c.LimiteVolume, CAMPO_ESCLUSIONE_VOLUME},
        {"Xvalle minore di", "Xdownstream lower than", &c.EscludiXValleMinore, &c.LimiteXValleMinore, CAMPO_COORDINATA},
        {"Xmonte maggiore di", "Xupstream higher than", &c.EscludiXMonteMaggiore, &c.LimiteXMonteMaggiore,
         CAMPO_COORDINATA},
        {"Y inferiore minore di", "Inferior Y lower than", &c.EscludiYInferiore, &c.LimiteYInferiore, CAMPO_COORDINATA},
        {"Pendenza inferiore a (%) ", "Slope lower than [%]", &c.EscludiPendenza, &c.LimitePendenza,
         CAMPO_ESCLUSIONE_PENDENZA},
        {"Xvalle maggiore di", "Xdownstream  higher than ", &c.EscludiXValleMaggiore, &c.LimiteXValleMaggiore,
         CAMPO_COORDINATA},
        {"Xmonte minore di", "Xupstream lower than", &c.EscludiXMonteMinore, &c.LimiteXMonteMinore, CAMPO_COORDINATA},
        {"Coeff. sicurezza maggiore di", "Safety factor greater than", &c.EscludiCoefficienteSicurezza,
         &c.LimiteCoefficienteSicurezza, CAMPO_ESCLUSIONE_COEFFICIENTE},
    };
    const int ordine[11] = {0, 1, 2, 3, 4, 8, 5, 9, 6, 7, 10};
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(T("Escludi dall'analisi le superfici per le quali risultano verificate le seguenti condizioni",
                              "Exclusion criteria of the surfaces analyzed"),
                            this));
    auto* g = new QGridLayout;
    for (int r = 0; r < 11; ++r) {
        const int i = ordine[r];
        const Voce& v = voci[i];
        const QByteArray nc = QByteArray("ZeCheck") + QByteArray::number(i + 1);
        const QByteArray ne = QByteArray("ZeEdit") + QByteArray::number(i + 1);
        ZeCheck[i] = CasellaLegata(this, nc.constData(), T(v.it, v.en), v.sw);
        ZeCheck[i]->OnClick = [this] { ZeCheck1Click(); };
        ZeEdit[i] = EditLegato(this, ne.constData(), v.limite, TDOUBLE, v.campo);
        g->addWidget(ZeCheck[i], r + (i == 10), 0);
        g->addWidget(ZeEdit[i], r + (i == 10), 1);
        if (v.campo.Unita != UDIM) {
            auto* u = new QLabel(this);
            ZeEdit[i]->VLabelAss = u;
            ZeEdit[i]->SetLabel();
            g->addWidget(u, r + (i == 10), 2);
        }
    }
    g->setRowMinimumHeight(10, 8);  // the safety coefficient apart
    l->addLayout(g);
    const PulsantiConferma p = CreaPulsantiConferma(this, "Button1", "Button2", "btHelp", 48);
    Button1 = p.Accetta, Button2 = p.Annulla, btHelp = p.Help;
    l->addLayout(p.Riga);
    ZeCheck1Click();
}

void TfrmCondizioniEscl::ZeCheck1Click() {
    for (int i = 0; i < 10; ++i) ZeEdit[i]->SetEnabled(ZeCheck[i]->isChecked());
}

// ---------------------------------------------------------------------------

void InstallaSottoDialoghiOpzioniAnalisi() {
    auto mostra = []<class D>(QWidget* genitore, D*) {
        D d(genitore);
        return d.ShowModal();
    };
    SottoDialoghiOpzAna.Contorno = [mostra](QWidget* g) { return mostra(g, static_cast<TfrmContorno*>(nullptr)); };
    SottoDialoghiOpzAna.Esclusione = [mostra](QWidget* g) {
        return mostra(g, static_cast<TfrmCondizioniEscl*>(nullptr));
    };
    SottoDialoghiOpzAna.Avanzate = [mostra](QWidget* g) { return mostra(g, static_cast<TfrmOpzAva*>(nullptr)); };
}

int ComandoOpzioniInterventi(QWidget* principale) { return ComandoOpzioni<TfrmOpzAnaInter>(principale); }
int ComandoOpzioniAvanzate(QWidget* principale) { return ComandoOpzioni<TfrmOpzAva>(principale); }
int ComandoContorno(QWidget* principale) { return ComandoOpzioni<TfrmContorno>(principale); }

int ComandoCondizioniEsclusione(QWidget* principale) {
    const CopiaRecord<RecordCondizioniEsclusione> copia(CondizioniEsclusione);
    return EseguiImpostazioni<TfrmCondizioniEscl>(
        principale, [&] { copia.Ripristina(); }, [&] { return copia.Cambiato(); });
}
