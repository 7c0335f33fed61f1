#include "U_frmnewest.h"

#include <cmath>
#include <cstring>

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Dati.h"
#include "Pl_messaggi.h"
#include "Pl_notifica.h"
#include "Radiog.h"
#include "U_coefficienti.h"
#include "U_estensione.h"
#include "U_impostazioni.h"
#include "U_limitimodello.h"
#include "U_pendio.h"
#include "U_superficirottura.h"
#include "U_tabellapunti.h"
#include "U_trasformasuperfici.h"
#include "Ze_lingua.h"
#include "Zecheck.h"
#include "Zeedit.h"
#include "Zelingua.h"

namespace {


// The items of the change-mode group: the short texts of the form, or the
// long ones once the direction of the change is known.
QStringList VociModo(int forma) {
    static const char* const brevi[2][4] = {
        {"Estendi a destra", "Estendi a sinistra", "Estendi centrato", "Estendi uniforme"},
        {"Extend at the right", "Extend at the left", "Extend in centered way", "Extend uniformly (in isotropic way)"}};
    static const char* const estendi[2][4] = {
        {"Estendi a destra", "Estendi a sinistra", "Estendi centrato", "Estendi uniforme"},
        {"Extend the slope at the right", "Extend the slope at the left", "Extend the slope in centered way",
         "Extend the slope uniformly (in isotropic way)"}};
    static const char* const taglia[2][4] = {
        {"Taglia a destra", "Taglia a sinistra", "Riduci centrato", "Riduci uniforme"},
        {"Cut the slope at the right", "Cut the slope at the left", "Cut the slope in centered way",
         "Cut the slope uniformly (in isotropic way)"}};
    const int l = Lingua == 1 ? 1 : 0;
    const char* const* v = forma == 0 ? brevi[l] : forma == 1 ? estendi[l] : taglia[l];
    QStringList voci;
    for (int i = 0; i < 4; ++i) voci << QString::fromUtf8(v[i]);
    return voci;
}

}  // namespace

TfrmNewEst::TfrmNewEst(QWidget* genitore, int* adatta, int* modo)
    : DialogoModale(genitore), larghezzaIniziale_(Estensione.Larghezza), modo_(modo) {
    setObjectName(QStringLiteral("TfrmNewEst"));
    setWindowTitle(T("Estensioni", "Extensions"));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    struct Campo {
        TZeEdit** edit;
        const char* nome;
        double* var;
        const LimiteCampo& limite;
        const char *it, *en;
    };
    const Campo campi[4] = {
        {&ZeEdit1, "ZeEdit1", &Estensione.Larghezza, CAMPO_LATO_ESTENSIONE, "Estensione X", "Extensions X"},
        {&ZeEdit2, "ZeEdit2", &Estensione.Altezza, CAMPO_LATO_ESTENSIONE, "Estensione Y", "Extensions Y"},
        {&ZeEdit3, "ZeEdit3", &Estensione.Origine.x, CAMPO_COORDINATA, "Origine X", "Origin X"},
        {&ZeEdit4, "ZeEdit4", &Estensione.Origine.y, CAMPO_COORDINATA, "Origine Y", "Origin Y"},
    };
    for (int i = 0; i < 4; ++i) {
        const Campo& c = campi[i];
        *c.edit = EditLunghezza(this, g, i, T(c.it, c.en), c.nome, c.var, c.limite);
    }
    l->addLayout(g);
    RadioGroup1 = GruppoLegato(this, "RadioGroup1", T(" Modifica estensione X ", " Change extensions X "), VociModo(0),
                               modo);
    RadioGroup1->setEnabled(false);
    l->addWidget(RadioGroup1);
    CheckBox1 = CasellaLegata(this, "CheckBox1", T("Adatta impostazioni disegno", "Adapt drawing settings"), adatta);
    l->addWidget(CheckBox1);
    const PulsantiConferma p = CreaPulsantiConferma(this, "btAccetta", "btAnnulla", "btHelp", 23);
    btAccetta = p.Accetta;
    btAnnulla = p.Annulla;
    btHelp = p.Help;
    l->addLayout(p.Riga);
    connect(ZeEdit1, &QLineEdit::editingFinished, this, [this] { ZeEdit1Exit(); });
    setFixedSize(sizeHint());
}

void TfrmNewEst::ZeEdit1Exit() {
    const bool cambia = Estensione.Larghezza != larghezzaIniziale_ && Pendio.NumeroSuperfici > 0;
    RadioGroup1->setEnabled(cambia);
    if (!cambia) return;
    // The items are renamed in place: the group is on screen already.
    const QStringList voci = VociModo(Estensione.Larghezza >= larghezzaIniziale_ ? 1 : 2);
    for (int i = 0; i < voci.size(); ++i)
        if (auto* b = RadioGroup1->findChild<QRadioButton*>(QStringLiteral("voce%1").arg(i))) b->setText(voci[i]);
}

bool TfrmNewEst::ChiusuraConsentita(int risultato) {
    if (risultato == IDCANCEL) return true;
    // Everything downstream divides by the width and the height (grid steps,
    // drawing scale, stretching): an empty rectangle is refused here.
    if (!(Estensione.Larghezza > 0.0) || !(Estensione.Altezza > 0.0)) {
        ShowMessage(Testo("L'estensione deve avere larghezza e altezza maggiori di zero.",
                          "The extensions must have a width and a height greater than zero."));
        return false;
    }
    return true;
}

int ComandoEstensione(QWidget* principale) {
    const RecordEstensione vecchia = Estensione;
    int modo = 0, adatta = 1;
    int r;
    {
        TfrmNewEst d(principale, &adatta, &modo);
        r = d.ShowModal();
    }
    if (r == IDCANCEL) {
        Estensione = vecchia;
        return r;
    }
    if (std::memcmp(&vecchia, &Estensione, sizeof vecchia) == 0) return r;

    const bool superfici = Pendio.NumeroSuperfici > 0;
    if (superfici && Pendio.Superfici[0].NumeroVertici() > 0 &&
        Estensione.Altezza < Pendio.Superfici[0].Polilinea.PuntoMassimo().y - Estensione.Origine.y)
        Estensione.Altezza = vecchia.Altezza;
    const bool larghezzaCambiata = Estensione.Larghezza != vecchia.Larghezza;
    if (larghezzaCambiata) {
        if (modo == ESTENDI_SINISTRA) Estensione.Origine.x += vecchia.Larghezza - Estensione.Larghezza;
        if (modo == ESTENDI_CENTRATO) Estensione.Origine.x += (vecchia.Larghezza - Estensione.Larghezza) / 2.0;
    }
    Estensione.Estremo = PuntoR(Estensione.Origine.x + Estensione.Larghezza, Estensione.Origine.y + Estensione.Altezza);

    if (superfici) {
        const PuntoR d(Estensione.Origine.x - vecchia.Origine.x, Estensione.Origine.y - vecchia.Origine.y);
        const bool origineMossa = d.x != 0.0 || d.y != 0.0;
        if (origineMossa && !larghezzaCambiata) {
            Pendio.ImpostaEstensione(Estensione.Origine, Estensione.Estremo);
            Pendio.Trasla(d);
            SuperficiRottura.Trasla(d);
            TraslaParametriRicerca(d);
        } else if (!ModificaEstensione(modo, vecchia.Origine, vecchia.Estremo, vecchia.Larghezza)) {
            // The model could not follow: it and the extent are as they were.
            return r;
        }
    } else {
        RicreaPendio();
    }
    if (adatta) AdattaOpzioniEstensione();
    ScalaDisegno = ScalaPerEstensione(Estensione);
    NotificaFinestraPrincipale(NOTIFICA_TUTTO);
    return r;
}
