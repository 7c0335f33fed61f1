#include "U_frmgenerasuprot.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Dati.h"
#include "U_frmsuprottura.h"
#include "U_impostazioni.h"
#include "U_limitimodello.h"
#include "U_superficirottura.h"
#include "Ze_lingua.h"
#include "Zecheck.h"
#include "Zeedit.h"
#include "Zelingua.h"

TfrmGeneraSupRot::TfrmGeneraSupRot(QWidget* genitore) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmGeneraSupRot"));
    setWindowTitle(T("Opzioni generazione superfici di rottura", "Options for generation of failure surfaces"));
    RecordOpzioniGeneraSuperfici& o = OpzioniGeneraSuperfici;
    CkY = CasellaLegata(this, "CkY", T("Traslazione direzione Y", "Translation in Y direction"), &o.TraslazioneY);
    EdPassoY = EditLegato(this, "EdPassoY", &o.PassoY, TDOUBLE, CAMPO_GENERA_PASSO);
    EdYDa = EditLegato(this, "EdYDa", &o.PassiYDa, TINT, CAMPO_GENERA_PASSI_DA);
    EdYA = EditLegato(this, "EdYA", &o.PassiYA, TINT, CAMPO_GENERA_PASSI_A);
    CkX = CasellaLegata(this, "CkX", T("Traslazione direzione X", "Translation in X direction"), &o.TraslazioneX);
    EdPassoX = EditLegato(this, "EdPassoX", &o.PassoX, TDOUBLE, CAMPO_GENERA_PASSO);
    EdXDa = EditLegato(this, "EdXDa", &o.PassiXDa, TINT, CAMPO_GENERA_PASSI_DA);
    EdXA = EditLegato(this, "EdXA", &o.PassiXA, TINT, CAMPO_GENERA_PASSI_A);
    CkRotazione = CasellaLegata(this, "CkRotazione", T("Rotazione", "Rotation"), &o.Rotazione);
    EdPassoRotazione = EditLegato(this, "EdPassoRotazione", &o.PassoRotazione, TDOUBLE, CAMPO_GENERA_PASSO_ROTAZIONE);
    EdRotazioneDa = EditLegato(this, "EdRotazioneDa", &o.PassiRotazioneDa, TINT, CAMPO_GENERA_PASSI_DA);
    EdRotazioneA = EditLegato(this, "EdRotazioneA", &o.PassiRotazioneA, TINT, CAMPO_GENERA_PASSI_A);
    for (TZeCheck* c : {CkY, CkX, CkRotazione}) c->OnClick = [this] { ModificaStato(); };
    const PulsantiConferma p = CreaPulsantiConferma(this, "Button1", "Button2", "btHelp", 112);
    Button1 = p.Accetta, Button2 = p.Annulla, btHelp = p.Help;

    auto* l = new QVBoxLayout(this);
    auto* titolo = new QLabel(T("   Dalla superficie generica selezionata genera altre superfici mediante      le seguenti "
                                "operazioni",
                                " Starting from the selected surface it generates a family of new surfaces through "
                                "translations and rotations"),
                              this);
    titolo->setWordWrap(true);
    l->addWidget(titolo);
    auto* g = new QGridLayout;
    struct Riga {
        TZeCheck* c;
        const char* passo;
        TZeEdit *e, *da, *a;
    };
    const Riga righe[3] = {{CkY, "DY", EdPassoY, EdYDa, EdYA},
                           {CkX, "DX", EdPassoX, EdXDa, EdXA},
                           {CkRotazione, "A [°]", EdPassoRotazione, EdRotazioneDa, EdRotazioneA}};
    for (int r = 0; r < 3; ++r) {
        g->addWidget(righe[r].c, r, 0);
        g->addWidget(new QLabel(QString::fromUtf8(righe[r].passo), this), r, 1);
        g->addWidget(righe[r].e, r, 2);
        g->addWidget(new QLabel(T("da", "from"), this), r, 3);
        g->addWidget(righe[r].da, r, 4);
        g->addWidget(new QLabel(T("a", "to"), this), r, 5);
        g->addWidget(righe[r].a, r, 6);
        // The ends of the range go by the move's caption in messages.
        righe[r].da->setAccessibleName(righe[r].c->text() + QLatin1Char(' ') + T("da", "from"));
        righe[r].a->setAccessibleName(righe[r].c->text() + QLatin1Char(' ') + T("a", "to"));
    }
    l->addLayout(g);
    l->addLayout(p.Riga);
    ModificaStato();
}

void TfrmGeneraSupRot::ModificaStato() {
    const RecordOpzioniGeneraSuperfici& o = OpzioniGeneraSuperfici;
    for (TZeEdit* e : {EdPassoY, EdYDa, EdYA}) e->SetEnabled(o.TraslazioneY != 0);
    for (TZeEdit* e : {EdPassoX, EdXDa, EdXA}) e->SetEnabled(o.TraslazioneX != 0);
    for (TZeEdit* e : {EdPassoRotazione, EdRotazioneDa, EdRotazioneA}) e->SetEnabled(o.Rotazione != 0);
}

int ComandoGeneraSuperfici(QWidget* principale, int i, const std::function<void()>& salvaUndo) {
    if (i < 0 || i >= SuperficiRottura.NumeroPolilinee) return IDCANCEL;
    InizializzaOpzioniGeneraSuperfici(OpzioniGeneraSuperfici);
    const int32_t ricerca = OpzioniAnalisi.RicercaAutomatica;
    OpzioniAnalisi.RicercaAutomatica = 0;
    int r;
    {
        TfrmGeneraSupRot d(principale);
        r = d.ShowModal();
    }
    ConcludiImpostazioni(
        r, [&] { OpzioniAnalisi.RicercaAutomatica = ricerca; },
        [&] {
            if (salvaUndo) salvaUndo();
            SuperficiRottura.GeneraVarianti(i);
            return true;
        });
    return r;
}
