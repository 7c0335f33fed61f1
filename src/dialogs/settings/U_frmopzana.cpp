#include "U_frmopzana.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "Dati.h"
#include "Radiog.h"
#include "U_coefficienti.h"
#include "U_impostazioni.h"
#include "U_limitimodello.h"
#include "U_progetto.h"
#include "Ze_lingua.h"
#include "Zecheck.h"
#include "Zeedit.h"
#include "Zelingua.h"

SottoDialoghiOpzioniAnalisi SottoDialoghiOpzAna;

namespace {


// A sub-dialog on a record: copied first, put back on Cancel, and the main
// window told when it changed.
template <class R>
void SottoDialogo(QWidget* genitore, const std::function<int(QWidget*)>& dialogo, R& record, const char* it,
                  const char* en) {
    if (!dialogo) {
        FunzioneNonDisponibile(it, en);
        return;
    }
    const CopiaRecord<R> copia(record);
    ConcludiImpostazioni(dialogo(genitore), [&] { copia.Ripristina(); }, [&] { return copia.Cambiato(); });
}

}  // namespace

TfrmOpzAna::TfrmOpzAna(QWidget* genitore)
    : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmOpzAna"));
    setWindowTitle(T("Opzioni analisi", "Analysis options"));
    // No close box: the dialog ends by its buttons (Esc still cancels).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    auto clic = [this] { RadioG1Click(); };

    // 1. The method and the surface kinds on the dialog's copies.
    metodo_ = o.MetodoCorrente;
    LeggiTipiSuperficie(o, tipi_);
    RadioG5 = GruppoLegato(this, "RadioG5", T(" Metodo ", " Method "),
                           {QStringLiteral("Fellenius"), QStringLiteral("Bishop"), QStringLiteral("Janbu"),
                            T("Janbu completo", "Janbu generalized"), QStringLiteral("Bell"), QStringLiteral("Morgenstern-Price"),
                            QStringLiteral("Spencer"), QStringLiteral("Sarma"), QStringLiteral("Maksimovic"),
                            QStringLiteral("GLE")},
                           &metodo_);
    auto* superfici = new QGroupBox(T(" Superficie di rottura ", "Failure surface"), this);
    superfici->setObjectName(QStringLiteral("GroupBox1"));
    ZeCheck1 = CasellaLegata(superfici, "ZeCheck1", T("Circolare", "Circular"), &tipi_[0]);
    ZeCheck3 = CasellaLegata(superfici, "ZeCheck3", T("Spirale logaritmica", "Logarithmic spiral"), &tipi_[1]);
    ZeCheck4 = CasellaLegata(superfici, "ZeCheck4", T("Generica", "Generic"), &tipi_[2]);
    // 2. The automatic search, on the record.
    ZeCheck2 = CasellaLegata(superfici, "ZeCheck2", T("Ricerca automatica superficie", "Automatic search of surface"),
                             &o.RicercaAutomatica);
    RadioG1 = GruppoLegato(superfici, "RadioG1", T("Criterio ricerca superficie ... ", " Criterion of surface search "),
                           {T("coefficiente minimo", "Minimum coefficient"), T("squilibrio massimo", "Maximum imbalance")},
                           &o.CriterioRicercaAutomatica);
    // 3. Soils and rocks, on copies.
    tipoAnalisi_ = o.TipoAnalisiTerreni;
    criterioRocce_ = o.CriterioRocce;
    RadioG3 = GruppoLegato(this, "RadioG3", T("Tipo di analisi (TERRENI) ", " Analysis Type (Soil) "),
                           {T("Tensioni efficaci", "Effective tensions"), T("Tensioni totali", "Total tensions")},
                           &tipoAnalisi_);
    RadioG4 = GruppoLegato(this, "RadioG4", T(" Criterio di rottura (ROCCE) ", " Failure criterion (Rocks) "),
                           {T("Hoek-Brown  (lineare)", "Hoek-Brown  (linear)"),
                            T("Hoek-Brown  (non lineare)", "Hoek-Brown  (not linear)"), QStringLiteral("Barton-Bandis")},
                           &criterioRocce_);
    // 5. The slices, on the record.
    RadioG6 = GruppoLegato(this, "RadioG6", T(" Strisce ", " Slices "),
                           {T("Larghezza desiderata", "Width"), T("Numero strisce desiderato", "Number")},
                           &o.StrisceANumero);
    ZeEdit5 = EditLegato(RadioG6, "ZeEdit5", &o.LarghezzaStrisce, TDOUBLE, CAMPO_LARGHEZZA_STRISCE);
    ZeEdit6 = EditLegato(RadioG6, "ZeEdit6", &o.NumeroStrisce, TINT, CAMPO_NUMERO_STRISCE);

    for (TRadioG* g : {RadioG5, RadioG1, RadioG3, RadioG4, RadioG6}) g->OnClick = clic;
    for (TZeCheck* c : {ZeCheck1, ZeCheck3, ZeCheck4, ZeCheck2}) c->OnClick = clic;

    BtParMetodo = new QPushButton(T("Condizioni al contorno        >>", "Boundary conditions  >>"), this);
    BtParMetodo->setObjectName(QStringLiteral("BtParMetodo"));
    connect(BtParMetodo, &QPushButton::clicked, this, [this] { BtParMetodoClick(); });
    BtEsclusione = new QPushButton(T("Condizioni di esclusione      >>", "Exclusion conditions  >>"), this);
    BtEsclusione->setObjectName(QStringLiteral("BtEsclusione"));
    connect(BtEsclusione, &QPushButton::clicked, this, [this] { BtEsclusioneClick(); });
    Button3 = new QPushButton(T("Opzioni Avanzate            >>", "Advanced options  >>"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    const PulsantiConferma p = CreaPulsantiConferma(this, "Button1", "Button2", "Button4", 44);
    Button1 = p.Accetta, Button2 = p.Annulla, Button4 = p.Help;

    // Layout: method on the left; surfaces, soils, rocks and slices on the right.
    auto* ls = new QVBoxLayout(superfici);
    ls->addWidget(ZeCheck1);
    ls->addWidget(ZeCheck3);
    ls->addWidget(ZeCheck4);
    ls->addWidget(ZeCheck2);
    ls->addWidget(RadioG1);
    // The two edits beside their items.
    if (auto* lg = qobject_cast<QVBoxLayout*>(RadioG6->layout())) {
        for (int i = 0; i < 2; ++i) {
            QLayoutItem* it = lg->takeAt(0);
            auto* riga = new QHBoxLayout;
            riga->addWidget(it->widget());
            delete it;
            riga->addStretch(1);
            riga->addWidget(i == 0 ? ZeEdit5 : ZeEdit6);
            lg->addLayout(riga);
        }
    }
    auto* destra = new QVBoxLayout;
    destra->addWidget(superfici);
    destra->addWidget(RadioG3);
    destra->addWidget(RadioG4);
    destra->addWidget(RadioG6);
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(RadioG5);
    sinistra->addStretch(1);
    sinistra->addWidget(BtParMetodo);
    sinistra->addWidget(BtEsclusione);
    sinistra->addWidget(Button3);
    auto* centro = new QHBoxLayout;
    centro->addLayout(sinistra);
    centro->addLayout(destra, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(centro, 1);
    l->addLayout(p.Riga);

    // 4. The whole enabling rule from the start, so that what is shown
    // agrees with the ticks.
    inizializzazione_ = false;
    RadioG1Click();
}

void TfrmOpzAna::RadioG1Click() {
    const RecordOpzioniAnalisi& o = OpzioniAnalisi;
    ZeEdit5->SetEnabled(o.StrisceANumero == 0);
    ZeEdit6->SetEnabled(o.StrisceANumero != 0);
    RadioG1->setEnabled(o.RicercaAutomatica != 0);
    if (inizializzazione_) return;
    // Fellenius and Bishop work on circles only: the other kinds keep their
    // ticks but cannot be changed under them.
    ZeCheck3->setEnabled(metodo_ > 1);
    ZeCheck4->setEnabled(metodo_ > 1);
    // The two methods follow the circular switch as stored, which changes
    // when the dialog closes.
    const bool circolari = SuperficiCircolariAttive(o) != 0;
    for (int i = 0; i < 2; ++i)
        if (QAbstractButton* b = RadioG5->findChild<QAbstractButton*>(QStringLiteral("voce%1").arg(i)))
            b->setEnabled(circolari);
    ZeCheck2->setEnabled(ZeCheck4->isChecked());
    RadioG1->setEnabled(o.RicercaAutomatica != 0 && ZeCheck2->isEnabled());
}

void TfrmOpzAna::BtParMetodoClick() {
    SottoDialogo(this, SottoDialoghiOpzAna.Contorno, OpzioniAnalisi, "Condizioni al contorno", "Boundary conditions");
}

void TfrmOpzAna::BtEsclusioneClick() {
    SottoDialogo(this, SottoDialoghiOpzAna.Esclusione, CondizioniEsclusione, "Condizioni di esclusione",
                 "Exclusion conditions");
}

void TfrmOpzAna::Button3Click() {
    // Undone only by a Cancel of this dialog, through the command's copy.
    if (!SottoDialoghiOpzAna.Avanzate)
        FunzioneNonDisponibile("Opzioni avanzate", "Advanced Options");
    else
        SottoDialoghiOpzAna.Avanzate(this);
}

void TfrmOpzAna::Chiuso(int risultato) {
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    o.MetodoCorrente = metodo_;
    o.TipoAnalisiTerreni = tipoAnalisi_;
    o.CriterioRocce = criterioRocce_;
    ImpostaTipiSuperficie(o, tipi_);
    DialogoModale::Chiuso(risultato);
}

int ComandoOpzioniAnalisi(QWidget* principale) {
    const RecordOpzioniAnalisi copia = OpzioniAnalisi;
    return EseguiImpostazioni<TfrmOpzAna>(
        principale, [&] { OpzioniAnalisi = copia; }, [&] { return !ConfrontaOpzioniAnalisi(copia, OpzioniAnalisi); });
}
