#include "U_opzsisma.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "U_coefficienti.h"
#include "U_costanti.h"
#include "U_frmlocalitasisma.h"
#include "U_gelvoa.h"
#include "U_impostazioni.h"
#include "U_limitimodello.h"
#include "U_statusfile.h"
#include "Ze_lingua.h"
#include "Zecombo.h"
#include "Zeedit.h"
#include "Zelingua.h"

namespace {


int Codice() { return ContatoriLavoro.Normativa; }

QString Fisso(double v, int decimali) {
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", decimali, v);
    return QString::fromLatin1(b);
}

// St of a topographic category T1..T4.
double AmplificazioneTopografica(int categoria) {
    static const double st[4] = {1.0, 1.2, 1.2, 1.4};
    return categoria >= 0 && categoria < 4 ? st[categoria] : 1.0;
}

}  // namespace

double CalcolaBetaS(const RecordCoefficientiSismici& c) {
    const double a = c.AgSLV / GRAVITA;
    const bool roccia = c.CategoriaSottosuolo == 0;
    if (a <= 0.1) return 0.20;
    if (a <= 0.2) return roccia ? 0.27 : 0.24;
    if (a <= 0.4) return roccia ? 0.30 : 0.28;
    return 1.0;
}

TfrmOpzSisma::TfrmOpzSisma(QWidget* genitore) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmOpzSisma"));
    setWindowTitle(T("Opzioni sisma", "Seismic options"));
    RecordCoefficientiSismici& c = CoefficientiSismici;
    const int codice = Codice();

    // The D.M. 1996 pair.
    GroupDM = new QGroupBox(QStringLiteral(" D.M. 1996 "), this);
    GroupDM->setObjectName(QStringLiteral("GroupDM"));
    ZeEdit1 = EditLegato(GroupDM, "ZeEdit1", &OpzioniAnalisi.IntensitaSismicaDM96, TDOUBLE, CAMPO_SISMA_INTENSITA_DM96);
    ZeEdit5 = EditLegato(GroupDM, "ZeEdit5", &c.RapportoVerticaleOrizzontale, TDOUBLE, CAMPO_SISMA_RAPPORTO_VERTICALE);
    auto* ld = new QGridLayout(GroupDM);
    ld->addWidget(new QLabel(T("Coefficiente di intensità sismica %", "Seismic intensity coefficient [%]"), GroupDM), 0, 0);
    ld->addWidget(ZeEdit1, 0, 1);
    ld->addWidget(new QLabel(T("Intensità sismica  verticale/Orizzontale", "Vertical/horizontal seismic intensity ratio"),
                             GroupDM),
                  1, 0);
    ld->addWidget(ZeEdit5, 1, 1);
    ld->setColumnStretch(0, 1);

    // ag is kept in percent of g by the analysis: an ag that does not agree
    // with it (a project of an older release) is rebuilt from it; one that
    // agrees is left exactly as stored.
    if (!QuasiUguali(c.AgSLV / GRAVITA * 100.0, c.AgSuGSLV)) c.AgSLV = c.AgSuGSLV * GRAVITA * 0.01;
    agSLV_ = c.AgSLV, agSuGSLV_ = c.AgSuGSLV, agSLD_ = c.AgSLD, agSuGSLD_ = c.AgSuGSLD;

    // The N.T.C. table, SLV and SLD side by side.
    GroupNTC = new QGroupBox(QStringLiteral(" N.T.C. 2008/2018 "), this);
    GroupNTC->setObjectName(QStringLiteral("GroupNTC"));
    QWidget* n = GroupNTC;
    ZeEdit26 = EditLegato(n, "ZeEdit26", &c.AgSLV, TDOUBLE, CAMPO_SISMA_AG);
    ZeEdit7 = EditLegato(n, "ZeEdit7", &c.AgSLD, TDOUBLE, CAMPO_SISMA_AG);
    ZeEdit31 = EditLegato(n, "ZeEdit31", &c.F0SLV, TDOUBLE, CAMPO_SISMA_F0);
    ZeEdit8 = EditLegato(n, "ZeEdit8", &c.F0SLD, TDOUBLE, CAMPO_SISMA_F0);
    ZeEdit4 = EditLegato(n, "ZeEdit4", &c.TcSLV, TDOUBLE, CAMPO_SISMA_TC);
    ZeEdit9 = EditLegato(n, "ZeEdit9", &c.TcSLD, TDOUBLE, CAMPO_SISMA_TC);
    ZeCombo2 = ComboLegata(n, "ZeCombo2",
                           {T("Tipo A", "Type A"), T("Tipo B", "Type B"), T("Tipo C", "Type C"),
                            T("Tipo D", "Type D"), T("Tipo E", "Type E")},
                           &c.CategoriaSottosuolo);
    ZeEdit3 = EditLegato(n, "ZeEdit3", &c.AmplificazioneStratigraficaSLV, TDOUBLE, CAMPO_SISMA_SS);
    ZeEdit10 = EditLegato(n, "ZeEdit10", &c.AmplificazioneStratigraficaSLD, TDOUBLE, CAMPO_SISMA_SS);
    ZeCombo1 = ComboLegata(n, "ZeCombo1",
                           {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("T4")},
                           &c.CategoriaTopografica);
    ZeEdit30 = EditLegato(n, "ZeEdit30", &c.AmplificazioneTopografica, TDOUBLE, CAMPO_SISMA_ST);
    ZeEdit2 = EditLegato(n, "ZeEdit2", &c.BetaPendioSLV, TDOUBLE, CAMPO_SISMA_BETA);
    ZeEdit11 = EditLegato(n, "ZeEdit11", &c.BetaPendioSLD, TDOUBLE, CAMPO_SISMA_BETA);
    ZeEdit6 = EditLegato(n, "ZeEdit6", &c.BetaScavoSLV, TDOUBLE, CAMPO_SISMA_BETA);
    ZeEdit12 = EditLegato(n, "ZeEdit12", &c.BetaScavoSLD, TDOUBLE, CAMPO_SISMA_BETA);
    ZeEdit29 = EditLegato(n, "ZeEdit29", &c.RapportoVerticaleOrizzontale, TDOUBLE, CAMPO_SISMA_RAPPORTO_VERTICALE);
    for (TZeEdit* e : {ZeEdit2, ZeEdit11, ZeEdit6, ZeEdit12})
        e->setToolTip(e == ZeEdit2 || e == ZeEdit11 ? T("Coeff. beta \"pendio naturale\"", "Coeff. beta \"natural slope\"")
                                                    : T("Coeff. beta \"fronte di scavo\"", "Coeff. beta \"excavation face\""));
    Button1 = new QPushButton(QStringLiteral("&C"), n);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setFixedWidth(32);
    LabelAgG = new QLabel(n);
    LabelAgG->setObjectName(QStringLiteral("LabelAgG"));
    LabelBetaS2 = new QLabel(T("Coefficiente di riduzione (βs2)", "Reduction coefficient (βs2)"), n);
    LabelBetaS2->setObjectName(QStringLiteral("LabelBetaS2"));
    LabelKhPC = new QLabel(n);
    LabelKhPC->setObjectName(QStringLiteral("LabelKhPC"));
    LabelKhA2M2 = new QLabel(n);
    LabelKhA2M2->setObjectName(QStringLiteral("LabelKhA2M2"));
    Button2 = new QPushButton(T("Importa file dati sismici", "Import seismic data file"), n);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(QStringLiteral("Dettagli -->"), n);
    Button3->setObjectName(QStringLiteral("Button3"));

    auto* g = new QGridLayout(n);
    auto intestazione = [n](const char* t) {
        auto* l = new QLabel(QString::fromLatin1(t), n);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    g->addWidget(intestazione("SLV"), 0, 2);
    g->addWidget(intestazione("SLD"), 0, 3);
    int riga = 1;
    auto aggiungi = [&](const QString& testo, QWidget* extra, QWidget* slv, QWidget* sld, QWidget* dopo) {
        g->addWidget(new QLabel(testo, n), riga, 0);
        if (extra) g->addWidget(extra, riga, 1);
        if (slv) g->addWidget(slv, riga, 2);
        if (sld) g->addWidget(sld, riga, 3);
        if (dopo) g->addWidget(dopo, riga, 4);
        ++riga;
    };
    aggiungi(T("Accelerazione al suolo  ag [m/s^2]", "Peak Ground Acceleration ag [m/s^2]"), nullptr, ZeEdit26, ZeEdit7,
             LabelAgG);
    aggiungi(T("Massimo fattore amplificazione spettro orizz. F0", "Maximum amplification factor horizontal spectrum F0"),
             nullptr, ZeEdit31, ZeEdit8, nullptr);
    aggiungi(T("Periodo inizio tratto spettro a velocità costante Tc*", "Constant velocity starting point Tc*"), nullptr,
             ZeEdit4, ZeEdit9, nullptr);
    aggiungi(T("Tipo di sottosuolo - Coefficiente stratigrafico Ss", "Subsoil type - Amplification coefficient Ss"),
             ZeCombo2, ZeEdit3, ZeEdit10, nullptr);
    aggiungi(T("Coeff. amplificazione topografica  S<sub>T</sub>", "Topographical amplification coefficient S<sub>T</sub>"),
             ZeCombo1, ZeEdit30, nullptr, nullptr);
    aggiungi(T("Coefficiente di riduzione (βs)", "Reduction coefficient (βs)"), nullptr, ZeEdit2, ZeEdit11, Button1);
    g->addWidget(LabelBetaS2, riga, 0);
    g->addWidget(ZeEdit6, riga, 2);
    g->addWidget(ZeEdit12, riga, 3);
    ++riga;
    g->addWidget(LabelKhPC, riga++, 0, 1, 5);
    g->addWidget(LabelKhA2M2, riga++, 0, 1, 5);
    aggiungi(T("Intensità sismica     Verticale/Orizzontale", "Vertical/horizontal seismic intensity ratio"), nullptr,
             ZeEdit29, nullptr, nullptr);
    auto* importa = new QHBoxLayout;
    importa->addWidget(Button2);
    importa->addWidget(Button3);
    importa->addStretch(1);
    g->addLayout(importa, riga, 0, 1, 5);
    g->setColumnStretch(0, 1);

    const PulsantiConferma p = CreaPulsantiConferma(this, "btAccetta", "btAnnulla", "btHelp", 52);
    btAccetta = p.Accetta, btAnnulla = p.Annulla, btHelp = p.Help;
    auto* l = new QVBoxLayout(this);
    l->addWidget(GroupDM);
    l->addWidget(GroupNTC);
    l->addLayout(p.Riga);

    // Handlers.
    for (TZeEdit* e : {ZeEdit26, ZeEdit7})
        connect(e, &QLineEdit::editingFinished, this, [this] { ZeEdit26Exit(); });
    for (TZeEdit* e : {ZeEdit30, ZeEdit3, ZeEdit10, ZeEdit2, ZeEdit11, ZeEdit6, ZeEdit12})
        connect(e, &QLineEdit::editingFinished, this, [this] { ZeEdit3Exit(); });
    // The two edits of the vertical ratio show one value.
    connect(ZeEdit5, &QLineEdit::editingFinished, this, [this] { ZeEdit29->Aggiorna(); });
    connect(ZeEdit29, &QLineEdit::editingFinished, this, [this] {
        ZeEdit5->Aggiorna();
        AggiornaCoefficientiOrizzontali();
    });
    ZeCombo2->OnChange = [this] { ZeCombo2Change(); };
    ZeCombo1->OnChange = [this] { ZeCombo1Change(); };
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });

    AggiornaCoefficientiOrizzontali();

    // Enabling by the code: the D.M. pair under code 0; SLV under the
    // N.T.C. codes; SLD and the excavation front under N.T.C. 2018 only.
    const bool dm = codice == 0, ntc = codice > 0, sld = codice == 2;
    GroupDM->setEnabled(dm);
    GroupNTC->setEnabled(ntc);
    for (TZeEdit* e : {ZeEdit1, ZeEdit5}) e->SetEnabled(dm);
    for (TZeEdit* e : {ZeEdit26, ZeEdit31, ZeEdit4, ZeEdit3, ZeEdit30, ZeEdit2, ZeEdit29}) e->SetEnabled(ntc);
    for (TZeEdit* e : {ZeEdit7, ZeEdit8, ZeEdit9, ZeEdit10, ZeEdit11, ZeEdit6, ZeEdit12}) e->SetEnabled(sld);
    LabelBetaS2->setEnabled(sld);
    LabelKhA2M2->setEnabled(sld);
    if (Lingua == 1) Button3->hide();
}

void TfrmOpzSisma::AllineaAg() {
    RecordCoefficientiSismici& c = CoefficientiSismici;
    c.AgSuGSLV = c.AgSLV == agSLV_ ? agSuGSLV_ : c.AgSLV / GRAVITA * 100.0;
    c.AgSuGSLD = c.AgSLD == agSLD_ ? agSuGSLD_ : c.AgSLD / GRAVITA * 100.0;
}

void TfrmOpzSisma::AggiornaCoefficientiOrizzontali() {
    const RecordCoefficientiSismici& c = CoefficientiSismici;
    auto riga = [&](const char* it, const char* en, int caso) {
        QString t = T(it, en) + Fisso(CoefficienteSismicoOrizzontale(c, STATO_LIMITE_SLV, caso), 2);
        if (Lingua != 1 && c.AgSLD != 0.0)
            t += QString(9, QLatin1Char(' ')) + Fisso(CoefficienteSismicoOrizzontale(c, STATO_LIMITE_SLD, caso), 2);
        return t;
    };
    LabelKhPC->setText(riga("Coeff. di intensità sismica orizzontale (PC)      - Kh [%] = ",
                            "Horizontal seismic intensity coefficient (PC)      - Kh [%] = ", 0));
    LabelKhA2M2->setText(riga("Coeff. di intensità sismica orizzontale (A2-M2) - Kh [%] = ",
                              "Horizontal seismic intensity coefficient (A2-M2) - Kh [%] = ", 1));
    LabelAgG->setText(QStringLiteral("ag/g = ") + Fisso(c.AgSLV / GRAVITA, 3));
}

void TfrmOpzSisma::Ridisegna() {
    AggiornaValoriFinestra(this);
    AggiornaCoefficientiOrizzontali();
}

void TfrmOpzSisma::ZeEdit26Exit() {
    AllineaAg();
    AggiornaCoefficientiOrizzontali();
}

void TfrmOpzSisma::ZeEdit3Exit() {
    RecordCoefficientiSismici& c = CoefficientiSismici;
    AggiornaCoefficientiOrizzontali();
    // At SLD the reduction is never smaller than at SLV.
    c.BetaPendioSLD = std::max(c.BetaPendioSLD, c.BetaPendioSLV);
    c.BetaScavoSLD = std::max(c.BetaScavoSLD, c.BetaScavoSLV);
    ZeEdit11->Aggiorna();
    ZeEdit12->Aggiorna();
}

void TfrmOpzSisma::ZeCombo2Change() {
    AcquisisciValoriFinestra(this);
    CalcolaAmplificazioneStratigrafica(CoefficientiSismici, STATO_LIMITE_SLV);
    CalcolaAmplificazioneStratigrafica(CoefficientiSismici, STATO_LIMITE_SLD);
    ZeEdit3->Aggiorna();
    ZeEdit10->Aggiorna();
    AggiornaCoefficientiOrizzontali();
}

void TfrmOpzSisma::ZeCombo1Change() {
    CoefficientiSismici.AmplificazioneTopografica = AmplificazioneTopografica(CoefficientiSismici.CategoriaTopografica);
    ZeEdit30->Aggiorna();
    AggiornaCoefficientiOrizzontali();
}

void TfrmOpzSisma::Button1Click() {
    AcquisisciValoriFinestra(this);
    const double b = CalcolaBetaS(CoefficientiSismici);
    CoefficientiSismici.BetaPendioSLV = b;
    CoefficientiSismici.BetaPendioSLD = b;
    ZeEdit2->Aggiorna();
    ZeEdit11->Aggiorna();
    AggiornaCoefficientiOrizzontali();
}

void TfrmOpzSisma::Button2Click() {
    AcquisisciValoriFinestra(this);
    const std::string cartella = FileStato.CartellaProgetto;
    // A file that names no site replaces the site record and no coefficient:
    // the user is told exactly that.
    cGelvoa letto;
    if (letto.LeggiFile(cartella) && letto.NonDefinito()) {
        Gelvoa = letto;
        MostraMessaggio(Testo("Il file dei dati sismici non indica la località: i parametri sismici non sono cambiati.",
                              "The seismic data file names no site: the seismic parameters are unchanged."),
                        std::string());
    } else {
        ImportaGelvo(cartella, Gelvoa, CoefficientiSismici);
    }
    Ridisegna();
}

void TfrmOpzSisma::Button3Click() { MostraLocalitaSisma(this, &Gelvoa); }

bool TfrmOpzSisma::ChiusuraConsentita(int risultato) {
    if (risultato == IDCANCEL) return true;
    AcquisisciValoriFinestra(this);
    AllineaAg();
    if (Codice() == 0) return true;
    RecordCoefficientiSismici& c = CoefficientiSismici;
    const std::string titolo;
    if (c.AgSLD > c.AgSLV) {
        MostraMessaggio(Testo("Accelerazione al suolo allo SLD maggiore di quella allo SLV.",
                              "Ground acceleration at SLD greater than at SLV."),
                        titolo);
        return false;
    }
    if (c.AgSLV == 0.0) return true;
    const double beta = CalcolaBetaS(c);
    const bool scavo = Codice() == 2;
    if (!QuasiUguali(c.BetaPendioSLV, beta) || c.BetaPendioSLD < c.BetaPendioSLV ||
        (scavo && (!QuasiUguali(c.BetaScavoSLV, BETA_SCAVO_SLV) || !QuasiUguali(c.BetaScavoSLD, BETA_SCAVO_SLD)))) {
        if (ChiediMessaggio(Testo("Il valore di betas è diverso dalle indicazioni presenti in normativa.\nRicalcolarlo?",
                                  "The value of betas differs from the design code.\nRecompute it?"),
                            MB_YESNO, titolo) == IDYES) {
            Button1Click();
            c.BetaScavoSLV = BETA_SCAVO_SLV;
            c.BetaScavoSLD = BETA_SCAVO_SLD;
            ZeEdit6->Aggiorna();
            ZeEdit12->Aggiorna();
            return false;
        }
    }
    // Ss of the code; at SLD only under the code that uses SLD.
    double ssSLV = 0.0, ssSLD = 0.0;
    CalcolaAmplificazioneStratigrafica(c, STATO_LIMITE_SLV, &ssSLV);
    CalcolaAmplificazioneStratigrafica(c, STATO_LIMITE_SLD, &ssSLD);
    if (!QuasiUguali(ssSLV, c.AmplificazioneStratigraficaSLV) ||
        (scavo && !QuasiUguali(ssSLD, c.AmplificazioneStratigraficaSLD))) {
        if (ChiediMessaggio(Testo("Il valore di Ss è diverso dalle indicazioni presenti in normativa.\nRicalcolarlo?",
                                  "The value of Ss differs from the design code.\nRecompute it?"),
                            MB_YESNO, titolo) == IDYES) {
            c.AmplificazioneStratigraficaSLV = ssSLV;
            c.AmplificazioneStratigraficaSLD = ssSLD;
            ZeEdit3->Aggiorna();
            ZeEdit10->Aggiorna();
            AggiornaCoefficientiOrizzontali();
            return false;
        }
    }
    if (c.BetaPendioSLV > c.BetaPendioSLD || c.BetaScavoSLV > c.BetaScavoSLD) {
        MostraMessaggio(Testo("Il coefficiente betas allo SLD non può essere minore di quello allo SLV.",
                              "The betas coefficient at SLD cannot be smaller than at SLV."),
                        titolo);
        return false;
    }
    return true;
}

void TfrmOpzSisma::Chiuso(int risultato) {
    AllineaAg();
    OpzioniAnalisi.IntensitaSismicaVerticaleDM96 =
        OpzioniAnalisi.IntensitaSismicaDM96 * CoefficientiSismici.RapportoVerticaleOrizzontale;
    if (frmLocalitaSisma) frmLocalitaSisma->close();
    DialogoModale::Chiuso(risultato);
}

int ComandoOpzioniSisma(QWidget* principale) {
    const double dm96 = OpzioniAnalisi.IntensitaSismicaDM96;
    const double verticale = OpzioniAnalisi.IntensitaSismicaVerticaleDM96;
    const CopiaRecord<RecordCoefficientiSismici> coefficienti(CoefficientiSismici);
    const CopiaRecord<cGelvoa> sito(Gelvoa);
    return EseguiImpostazioni<TfrmOpzSisma>(
        principale,
        [&] {
            OpzioniAnalisi.IntensitaSismicaDM96 = dm96;
            OpzioniAnalisi.IntensitaSismicaVerticaleDM96 = verticale;
            coefficienti.Ripristina();
            sito.Ripristina();
        },
        [&] {
            return coefficienti.Cambiato() || sito.Cambiato() || OpzioniAnalisi.IntensitaSismicaDM96 != dm96 ||
                   OpzioniAnalisi.IntensitaSismicaVerticaleDM96 != verticale;
        });
}
