#include "U_frmriassunto.h"
#include "Zelingua.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <cstdio>

#include "Dati.h"
#include "QtAvanzamento.h"
#include "U_comandirisultati.h"
#include "U_frmcarstrisce.h"
#include "U_frmgrafica.h"
#include "QtPosti.h"
#include "QtSchermo.h"
#include "U_frmrisultati_comuni.h"
#include "U_ricalcolo.h"
#include "U_strisce.h"
#include "U_tabellerisultati.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"
#include "Zegrid.h"

TfrmRiassunto* frmRiassunto = nullptr;
TfrmDettagliSuperfici* frmDettagliSuperfici = nullptr;

using namespace finestre_risultati;

// ---------------------------------------------------------------------------
// Per-method summary

TfrmRiassunto::TfrmRiassunto(QWidget* genitore) : QWidget(genitore, FINESTRA) {
    setObjectName(QStringLiteral("TfrmRiassunto"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(T("Quadro riassuntivo coefficienti di sicurezza", "Summary of safety factors"));
    auto* g = new QGridLayout;
    g->addWidget(Etichetta(this, "LabelMin", MARRONE), 0, 1);
    g->addWidget(Etichetta(this, "LabelMax", MARRONE), 0, 2);
    auto* ns = Etichetta(this, "LabelNs", MARRONE);
    ns->setToolTip(T("Numero superfici calcolate", "Number of analysed surfaces"));
    g->addWidget(ns, 0, 3);
    findChild<QLabel*>(QStringLiteral("LabelMin"))->setText(QStringLiteral("Min"));
    findChild<QLabel*>(QStringLiteral("LabelMax"))->setText(QStringLiteral("Max"));
    ns->setText(T("Ns_calcolate", "Ns computed"));
    for (int m = 0; m < NUMERO_METODI; ++m) {
        Nome[m] = new QLabel(NomeRiga(m), this);
        Nome[m]->setObjectName(QStringLiteral("Nome%1").arg(m));
        g->addWidget(Nome[m], m + 1, 0);
        Min[m] = Etichetta(this, "Min", MARRONE);
        Min[m]->setObjectName(QStringLiteral("Min%1").arg(m));
        Max[m] = Etichetta(this, "Max", VERDE);
        Max[m]->setObjectName(QStringLiteral("Max%1").arg(m));
        Ns[m] = Etichetta(this, "Ns");
        Ns[m]->setObjectName(QStringLiteral("Ns%1").arg(m));
        g->addWidget(Min[m], m + 1, 1);
        g->addWidget(Max[m], m + 1, 2);
        g->addWidget(Ns[m], m + 1, 3);
    }
    // The figures are those of the governing surfaces, not the extreme
    // factors.
    Regola = Etichetta(this, "Regola");
    Regola->setText(T("Min, Max: superfici governanti, minimo e massimo FS/\u03b3R [superficie]",
                      "Min, Max: governing surfaces, lowest and highest FS/\u03b3R [surface]"));
    g->addWidget(Regola, NUMERO_METODI + 1, 0, 1, 4);
    Totale = Etichetta(this, "Totale");
    Button1 = Pulsante(this, "Button1", T("Dettagli >>", "Details >>"));
    Grassetto(Button1);
    Button1->setDefault(true);
    Button2 = Pulsante(this, "Button2", QStringLiteral("Help"));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [] { MostraHelp(59); });
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    auto* b = new QHBoxLayout;
    b->addWidget(Totale);
    b->addStretch(1);
    b->addWidget(Button1);
    b->addWidget(Button2);
    l->addLayout(b);
    Aggiorna();
    ApriSottoLeBarre(this);
    // Clear of the error list, which stays in sight.
    PosizionaFuoriDaInVista(this);
}

TfrmRiassunto::~TfrmRiassunto() {
    if (frmDettagliSuperfici) frmDettagliSuperfici->close();
    if (frmRiassunto == this) frmRiassunto = nullptr;
}

QString TfrmRiassunto::NomeRiga(int m) {
    static const char* const nomi[] = {"FELLENIUS ....................", "BISHOP ..........................",
                                       "JANBU ............................", "JANBU COMPLETO .......",
                                       "BELL ...............................", "MORGENSTERN-PRICE ",
                                       "SPENCER ......................", "SARMA ...........................",
                                       "MAKSIMOVIC .................", "GLE ................................"};
    // Janbu's generalized procedure under its English name in English.
    return m == 3 ? T(nomi[m], "JANBU GENERALIZED ..") : QString::fromLatin1(nomi[m]);
}

void TfrmRiassunto::Aggiorna() {
    const bool en = Lingua == 1;
    // A method stopped before every surface says so beside its name, with
    // the surfaces it computed out of those it had to.
    const std::array<CompletezzaMetodo, 10> completezza = CompletezzaMetodi();
    for (int m = 0; m < NUMERO_METODI; ++m) {
        const std::string interruzione = TestoInterruzione(completezza[static_cast<size_t>(m)], en);
        Nome[m]->setText(NomeRiga(m) + Q(interruzione));
        if (MetodiAnalizzati[m] == 1 && SuperficiAnalizzate && IntestazioneRisultati.NumeroSuperfici > 0) {
            const RecordRiepilogoMetodo& r = RiepilogoMetodo[m];
            // The governing surfaces of the method, or why it has none.
            const FattoreGovernante g = GovernanteRiepilogo(m);
            double massimo = 0.0;
            if (g.Presente()) {
                Min[m]->setText(Q(TestoFattore(g.FS, 3) + " [" + std::to_string(g.Superficie + 1) + "]"));
                Min[m]->setToolTip(Q(TestoVerifica(g, en)));
            } else {
                Min[m]->setText(Q(TestoSenzaFattore(g, en)));
                Min[m]->setToolTip(QString());
            }
            if (g.Presente() && IndiceValido(r.SuperficieMassimo) &&
                FattoreSuperficie(SuperficiAnalizzate[r.SuperficieMassimo], m, &massimo)) {
                Max[m]->setText(Q(TestoFattore(massimo, 3) + " [" + std::to_string(r.SuperficieMassimo + 1) + "]"));
            } else {
                Max[m]->setText(QStringLiteral("---"));
            }
            Ns[m]->setText(QString::number(r.NumeroCalcolate));
        } else {
            Min[m]->clear();
            Max[m]->clear();
            Ns[m]->clear();
        }
    }
    Totale->setText(QStringLiteral("Ns_tot: %1").arg(IntestazioneRisultati.NumeroSuperfici));
    if (frmDettagliSuperfici) frmDettagliSuperfici->Aggiorna();
}

void TfrmRiassunto::Button1Click() {
    if (frmDettagliSuperfici)
        frmDettagliSuperfici->Aggiorna();
    else
        frmDettagliSuperfici = new TfrmDettagliSuperfici(nullptr);
    frmDettagliSuperfici->show();
    frmDettagliSuperfici->raise();
}

// ---------------------------------------------------------------------------
// Surfaces-by-method table

TfrmDettagliSuperfici::TfrmDettagliSuperfici(QWidget* genitore) : QWidget(genitore, FINESTRA) {
    setObjectName(QStringLiteral("TfrmDettagliSuperfici"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(T("Coefficienti di sicurezza per tutte le superfici e per tutti i metodi", "Safety factors of every surface by every method"));
    resize(760, 420);
    ZeGrid1 = new ZeGrid(this);
    ZeGrid1->setObjectName(QStringLiteral("ZeGrid1"));
    ZeGrid1->SetReadOnly(true);
    ZeGrid1->SetDefaultRowHeight(16);
    ZeGrid1->viewport()->installEventFilter(this);
    ZeGrid1->OnCellLoaded = [this](ZeGrid* g, int c, int r, QVariant& v) {
        const int s = SuperficieRiga(r);
        if (c == 1) {
            g->SetTxtFont(cCarFont("Arial", 8, clBlack, TFontStyles()), c);
            v = r;
            return;
        }
        bool evidenziato = false;
        const std::string t = TestoCellaMetodo(s, Metodi, c - 2, &evidenziato);
        g->SetTxtFont(evidenziato ? cCarFont("Arial", 8, clRed, TFontStyles(fsItalic))
                                  : cCarFont("Arial", 8, clBlack, TFontStyles()),
                      c);
        v = Q(t);
    };
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(ZeGrid1);
    Colonne(true);
    ApriSottoLeBarre(this);
    // Clear of the error list, which stays in sight.
    PosizionaFuoriDaInVista(this);
}

TfrmDettagliSuperfici::~TfrmDettagliSuperfici() {
    if (frmDettagliSuperfici == this) frmDettagliSuperfici = nullptr;
}

void TfrmDettagliSuperfici::Colonne(bool costruttore) {
    Metodi = MetodiConRisultati();
    const int n = static_cast<int>(Metodi.size());
    const std::array<CompletezzaMetodo, 10> completezza = CompletezzaMetodi();
    ZeGrid1->SetColCount(n + 2);
    ZeGrid1->SetVarCol(1, GD_INT, UDIM, 0, 0, 1e9);
    ZeGrid1->SetColHeader(1, Testo("N\u00b0", "No."), Testo("Indice superficie", "Index of the surface"), taCentro);
    ZeGrid1->SetColTextAlign(1, taCentro);
    for (int k = 0; k < n; ++k) {
        const int c = k + 2, m = Metodi[static_cast<size_t>(k)];
        ZeGrid1->SetVarCol(c, GD_STRINGA, UDIM, 3, 0, 100);
        // A method stopped before every surface says so beside its name.
        const std::string interruzione = TestoInterruzione(completezza[static_cast<size_t>(m)], Lingua == 1);
        const std::string h = (costruttore && m == 3 ? std::string(Testo("JANBU C", "JANBU G")) : NomeMetodoTabella(m)) +
                              interruzione;
        ZeGrid1->SetColHeader(c, h, taCentro);
        ZeGrid1->SetColTextAlign(c, taCentro);
        ZeGrid1->SetWidthCol(c, interruzione.empty() ? 90 : 90 + ZeGrid1->fontMetrics().horizontalAdvance(Q(interruzione)));
    }
    ZeGrid1->SetHeaderFont(cCarFont("Arial", 8, clBlack, TFontStyles(fsBold)), -1);
    ElencoRigheMetodi(Righe);
    ZeGrid1->SetDataRowCount(static_cast<int>(Righe.size()));
    ZeGrid1->RefreshData();
}

int TfrmDettagliSuperfici::SuperficieRiga(int r) const {
    return r >= 1 && r <= static_cast<int>(Righe.size()) ? Righe[static_cast<size_t>(r - 1)] : -1;
}

void TfrmDettagliSuperfici::Aggiorna() { Colonne(false); }

bool TfrmDettagliSuperfici::eventFilter(QObject* o, QEvent* e) {
    if (o == ZeGrid1->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        AccodaAllaFinestra(this, [this] { ZeGrid1DblClick(); });
    }
    return QWidget::eventFilter(o, e);
}

void TfrmDettagliSuperfici::ZeGrid1DblClick() {
    const int s = SuperficieRiga(ZeGrid1->CurrentDataRow);
    if (!IndiceValido(s)) return;
    SuperficieCorrente = s;
    if (frmGrafica) {
        if (frmGrafica->CodiceVista() < 4) frmGrafica->btCerchiClick();
        // Its surface details follow the surface it selects.
        frmGrafica->SelezionaSuperficie(s);
        return;
    }
    if (!frmCarStrisce) frmCarStrisce = new TfrmCarStrisce(this);
    frmCarStrisce->show();
    DettaglioSuperficieCorrente();
    frmCarStrisce->MostraDettagliSuperficie();
    SeguiSuperficieCorrente();
}
