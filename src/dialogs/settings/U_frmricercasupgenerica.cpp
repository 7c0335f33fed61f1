#include "U_frmricercasupgenerica.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Dati.h"
#include "Pl_messaggi.h"
#include "U_coefficienti.h"
#include "U_frmsuprottura.h"
#include "U_impostazioni.h"
#include "U_limitimodello.h"
#include "U_pendio.h"
#include "Ze_lingua.h"
#include "Zecheck.h"
#include "Zeedit.h"
#include "Zelingua.h"

TfrmRicercaSupGenerica::TfrmRicercaSupGenerica(QWidget* genitore) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmRicercaSupGenerica"));
    setWindowTitle(T("Opzioni ricerca superficie di rottura", "Options for critical surface research"));
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    RecordCondizioniEsclusione& c = CondizioniEsclusione;
    auto* condizioni = new QGroupBox(T(" Condizioni ", "Conditions"), this);
    QWidget* g = condizioni;
    CkP = CasellaLegata(g, "CkP", T("Superfici passanti per il punto P(X,Y)", "Surfaces through the point P(X,Y)"), &o.GenericaPassantiP);
    EditPunto(g, "EdPX", "EdPY", o.GenericaPuntoP, CAMPO_PUNTO_P_GENERICA, EdPX, EdPY, "P");
    CkP1P2 = CasellaLegata(g, "CkP1P2", T("Superfici passanti per i punti P1(X1, Y1) e P2 (X2, Y2) ", "Surfaces through the points P1(X1, Y1) and P2 (X2, Y2) "),
                           &o.GenericaPassantiP1P2);
    EditPunto(g, "EdP1X", "EdP1Y", o.GenericaPuntoP1, CAMPO_COORDINATA, EdP1X, EdP1Y, "P1");
    EditPunto(g, "EdP2X", "EdP2Y", o.GenericaPuntoP2, CAMPO_COORDINATA, EdP2X, EdP2Y, "P2");
    QuotaProfiloConDoppioClic(EdPY, &o.GenericaPuntoP);
    QuotaProfiloConDoppioClic(EdP1Y, &o.GenericaPuntoP1);
    QuotaProfiloConDoppioClic(EdP2Y, &o.GenericaPuntoP2);
    auto* limiti = new QGroupBox(T(" Imposta limiti ", "Limits"), this);
    CkXValle = CasellaLegata(limiti, "CkXValle", T("Xvalle minore di", "Xdownhill less than"), &c.EscludiXValleMinore);
    EdXValle = EditLegato(limiti, "EdXValle", &c.LimiteXValleMinore, TDOUBLE, CAMPO_COORDINATA);
    CkXMonte =
        CasellaLegata(limiti, "CkXMonte", T("Xmonte maggiore di", "Xuphill greater than"), &c.EscludiXMonteMaggiore);
    EdXMonte = EditLegato(limiti, "EdXMonte", &c.LimiteXMonteMaggiore, TDOUBLE, CAMPO_COORDINATA);
    for (TZeCheck* k : {CkP, CkP1P2, CkXValle, CkXMonte}) k->OnClick = [this] { ModificaStato(); };
    const PulsantiConferma p = CreaPulsantiConferma(this, "Button1", "Button2", "btHelp", 46);
    Button1 = p.Accetta, Button2 = p.Annulla, btHelp = p.Help;

    auto etichetta = [](const char* t, QWidget* w) { return new QLabel(QString::fromLatin1(t), w); };
    auto* lc = new QGridLayout(condizioni);
    lc->addWidget(CkP, 0, 0, 1, 8);
    lc->addWidget(etichetta("X=", g), 1, 0);
    lc->addWidget(EdPX, 1, 1);
    lc->addWidget(etichetta("Y=", g), 1, 2);
    lc->addWidget(EdPY, 1, 3);
    lc->addWidget(CkP1P2, 2, 0, 1, 8);
    TZeEdit* due[4] = {EdP1X, EdP1Y, EdP2X, EdP2Y};
    const char* nomi[4] = {"X1=", "Y1=", "X2=", "Y2="};
    for (int i = 0; i < 4; ++i) {
        lc->addWidget(etichetta(nomi[i], g), 3, 2 * i);
        lc->addWidget(due[i], 3, 2 * i + 1);
    }
    auto* ll = new QGridLayout(limiti);
    ll->addWidget(CkXValle, 0, 0);
    ll->addWidget(EdXValle, 0, 1);
    ll->addWidget(CkXMonte, 1, 0);
    ll->addWidget(EdXMonte, 1, 1);
    ll->setColumnStretch(2, 1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(condizioni);
    l->addWidget(limiti);
    l->addLayout(p.Riga);
    ModificaStato();
}

void TfrmRicercaSupGenerica::ModificaStato() {
    const RecordOpzioniAnalisi& o = OpzioniAnalisi;
    const bool a = o.RicercaAutomatica != 0;
    const bool ep = a && o.GenericaPassantiP && CkP->isEnabled();
    CkP->setEnabled(a && !o.GenericaPassantiP1P2);
    EdPX->SetEnabled(ep);
    EdPY->SetEnabled(ep);
    CkP1P2->setEnabled(a && !o.GenericaPassantiP);
    const bool e12 = a && o.GenericaPassantiP1P2 && CkP1P2->isEnabled();
    for (TZeEdit* e : {EdP1X, EdP1Y, EdP2X, EdP2Y}) e->SetEnabled(e12);
    CkXValle->setEnabled(a);
    CkXMonte->setEnabled(a);
    EdXValle->SetEnabled(a && CondizioniEsclusione.EscludiXValleMinore);
    EdXMonte->SetEnabled(a && CondizioniEsclusione.EscludiXMonteMaggiore);
}

int ComandoRicercaSupGenerica(QWidget* principale) {
    if (Pendio.NumeroStrati <= 0) {
        MostraMessaggioPiattaforma(Testo("Per definire la superficie di rottura è necessario prima definire la stratigrafia",
                                         "It is necessary to define the stratigraphy before inserting failure surface"),
                                   Testo("Attenzione", "Attention"), MB_OK);
        return IDCANCEL;
    }
    const RecordOpzioniAnalisi opzioni = OpzioniAnalisi;
    const CopiaRecord<RecordCondizioniEsclusione> esclusione(CondizioniEsclusione);
    return EseguiImpostazioni<TfrmRicercaSupGenerica>(
        principale,
        [&] {
            OpzioniAnalisi = opzioni;
            esclusione.Ripristina();
        },
        [&] { return esclusione.Cambiato() || !ConfrontaOpzioniAnalisi(opzioni, OpzioniAnalisi); });
}
