#include "U_frmmaterialeintervento.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Pl_messaggi.h"
#include "U_anteprimaintervento.h"
#include "U_impostazioni.h"
#include "U_limitimodello.h"
#include "U_muro.h"
#include "U_paratia.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Zeedit.h"
#include "Zelingua.h"

TfrmMaterialeIntervento* frmMaterialeIntervento = nullptr;

namespace {

TZeEdit* Valore(QWidget* p, QGridLayout* g, int riga, const QString& testo, double* var, const LimiteCampo& limite,
                bool abilitato = true) {
    TZeEdit* e = CampoNumerico(p, g, riga, testo, var, limite);
    e->setMaximumWidth(QWIDGETSIZE_MAX);
    e->SetEnabled(abilitato);
    return e;
}

QString U(const char* t) { return QString::fromUtf8(t); }

}  // namespace

TfrmMaterialeIntervento::TfrmMaterialeIntervento(QWidget* genitore, int modo, cIntervento* intervento)
    : DialogoModale(genitore), intervento_(intervento), copia_(CopiaIntervento(intervento)) {
    setObjectName(QStringLiteral("TfrmMaterialeIntervento"));
    setWindowTitle(T("Materiale Intervento", "Material retaining structure"));
    auto* l = new QVBoxLayout(this);
    Panel1 = new QWidget(this);
    Panel2 = new QWidget(this);
    Label14 = new QLabel(Panel2);
    Label14->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    if (intervento->TipoMuro()) {
        auto* m = static_cast<cMuro*>(intervento);
        auto* g = new QGridLayout(Panel1);
        Valore(Panel1, g, 0, T("Rbk calcestruzzo", "Rbk concrete"), &m->Rck, CAMPO_MATERIALE_RCK);
        Valore(Panel1, g, 1, T("Percentuale armatura zona tesa [%]", "Percentage steel tense area [%]"),
               &m->PercentualeTesa, CAMPO_MATERIALE_ARMATURA_TESA);
        Valore(Panel1, g, 2, T("Percentuale armatura zona compressa [%]", "Percentage steel compression zone [%]"),
               &m->PercentualeCompressa, CAMPO_MATERIALE_ARMATURA_COMPRESSA);
        Valore(Panel1, g, 3, T("Copriferro", "Concrete cover"), &m->Copriferro, CAMPO_MATERIALE_COPRIFERRO);
        Valore(Panel1, g, 4, T("Diametro tondini", "Steel diameter"), &m->DiametroFerri,
               CAMPO_MATERIALE_DIAMETRO_TONDINI);
        Valore(Panel1, g, 5, T("Tensione snervamento acciaio [fyk]", "Characteristic yield tensile strength [fyk]"),
               &m->Fyk, CAMPO_MATERIALE_FYK);
        auto* nota = new QLabel(T("La % di armatura viene valutata sulla base inferiore del paramento", "---"), Panel1);
        nota->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
        g->addWidget(nota, 6, 0, 1, 2);
        Panel2->hide();
        l->addWidget(Panel1);
    } else {
        auto* p = static_cast<cParatia*>(intervento);
        const int k = p->TipoPali;
        auto* g = new QGridLayout(Panel2);
        Valore(Panel2, g, 0, U("Rbk calcestruzzo"), &p->Rck, CAMPO_MATERIALE_RCK, k < 2);
        Valore(Panel2, g, 1, U("Percentuale armatura [%]"), &p->PercentualeArmatura, CAMPO_MATERIALE_ARMATURA, k == 0);
        Valore(Panel2, g, 2, U("Copriferro"), &p->Copriferro, CAMPO_MATERIALE_COPRIFERRO, k == 0);
        Valore(Panel2, g, 3, U("Diametro tondini"), &p->DiametroFerri, CAMPO_MATERIALE_DIAMETRO_TONDINI, k == 0);
        Valore(Panel2, g, 4, U("Tensione snervamento acciaio [fyk]"), &p->Fyk, CAMPO_MATERIALE_FYK, k < 2);
        Valore(Panel2, g, 5, U("Area"), &p->AreaSezione, CAMPO_MATERIALE_AREA, k == 2 && modo == 0);
        Valore(Panel2, g, 6, U("Inerzia"), &p->InerziaSezione, CAMPO_MATERIALE_INERZIA, k == 2 && modo == 0);
        Valore(Panel2, g, 7, U("Modulo elastico"), &p->ModuloElastico, CAMPO_MATERIALE_MODULO_ELASTICO,
               k == 2 && modo == 0);
        Valore(Panel2, g, 8, U("Momento ultimo sezione"), &p->MomentoSezione, CAMPO_MATERIALE_MOMENTO, k == 2)
            ->setToolTip(U("Per paratia in materiale generico"));
        Valore(Panel2, g, 9, U("Resistenza a taglio sezione"), &p->TaglioSezione, CAMPO_MATERIALE_TAGLIO,
               k == 2 && modo == 1);
        Label14->setText(k == 0 ? U("La % di armatura viene massimizzata con 6 tondini") : QString());
        g->addWidget(Label14, 10, 0, 1, 2);
        Panel1->hide();
        l->addWidget(Panel2);
    }
    const PulsantiConferma p =
        CreaPulsantiConferma(this, "btOk", "btAnnulla", "btHelp", 40, T("&Accetta", "Accept"), T("A&nnulla", "Cancel"));
    btOk = p.Accetta;
    btAnnulla = p.Annulla;
    l->addLayout(p.Riga);
    setFixedSize(sizeHint());
}

TfrmMaterialeIntervento::~TfrmMaterialeIntervento() = default;

bool TfrmMaterialeIntervento::ChiusuraConsentita(int risultato) {
    if (risultato == 2) {
        // A cancel gives back the values the dialog opened with.
        if (copia_) AssegnaIntervento(intervento_, copia_.get());
        return true;
    }
    for (TZeEdit* e : findChildren<TZeEdit*>()) e->GetValue();
    if (intervento_->TipoMuro()) {
        auto* m = static_cast<cMuro*>(intervento_);
        if (m->PercentualeTesa < m->PercentualeCompressa) {
            MostraMessaggioPiattaforma(
                Testo("Attenzione\nPercentuale armatura zona compressa maggiore della percentuale armatura zona tesa.",
                      "Attention\nReinforcement percentage of the compressed zone greater than the reinforcement "
                      "percentage of the tensioned zone."),
                "", MB_OK);
            return false;
        }
    }
    return true;
}
