#include "U_frmmuro.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstdio>

#include "Pl_messaggi.h"
#include "U_anteprimamuro.h"
#include "U_frmmaterialeintervento.h"
#include "U_limitimodello.h"
#include "U_listedati.h"
#include "U_muro.h"
#include "U_pendio.h"
#include "U_schedatiranti.h"
#include "Ze_lingua.h"
#include "Ze_utility.h"
#include "Zecheck.h"
#include "Zecombo.h"
#include "Zeedit.h"
#include "Zegrid.h"
#include "Zelingua.h"

TfrmMuro* frmMuro = nullptr;

namespace {

// A new pile row under a wall: every field has its value.
void ImpostaPaloMuro(cParatia& p) {
    p = cParatia();
    p.LarghezzaCordolo = 0.0;
    p.AltezzaCordolo = 0.0;
    p.InterassePali = 1.0;
}

}  // namespace

TfrmMuro::TfrmMuro(QWidget* genitore, int indice, cMuro* muro) : EditorIntervento(genitore, indice, muro), Muro(muro) {
    setObjectName(QStringLiteral("TfrmMuro"));
    setWindowTitle(Lingua == 1 ? QStringLiteral("Retaining wall")
                               : (indice == -1 ? QStringLiteral("Inserimento intervento")
                                               : QStringLiteral("Modifica intervento")));
    PosizioneIniziale = PosizioneModificata = muro->Posizione;
    ImpostaPaloMuro(PaloCorrente);

    auto* sinistra = new QWidget(this);
    auto* ls = new QVBoxLayout(sinistra);
    auto* testa = new QHBoxLayout;
    EditNome = CampoNome(sinistra, &Label12);
    testa->addWidget(Label12);
    testa->addWidget(EditNome, 1);
    ls->addLayout(testa);

    Pagine = new QTabWidget(sinistra);
    Tiranti = new SchedaTiranti(Pagine, muro, muro->Tiranti, muro->NumeroTiranti,
                                [muro] { return muro->AltezzaParamento; }, false);
    Tiranti->Ridisegna = [this] { AnteprimaFigli(); };
    Pagine->addTab(Tiranti, T("Tiranti", "Anchors"));

    auto* pm = new QWidget(Pagine);
    pm->setObjectName(QStringLiteral("PanelMuro"));
    auto* g = new QGridLayout(pm);
    EditParamento =
        Campo(pm, g, 0, "Altezza paramento", "Height facing ", &muro->AltezzaParamento, CAMPO_MURO_ALTEZZA_PARAMENTO);
    EditTesta =
        Campo(pm, g, 1, "Spessore in  testa", "Thickness in head", &muro->SpessoreTesta, CAMPO_MURO_SPESSORE_TESTA);
    EditIncEsterna = Campo(pm, g, 2, "Inclinazione esterna [°]", "External inclination", &muro->InclinazioneEsterna,
                           CAMPO_MURO_INCLINAZIONE_ESTERNA);
    EditIncInterna = Campo(pm, g, 3, "Inclinazione interna [°]", "Internal inclination", &muro->InclinazioneInterna,
                           CAMPO_MURO_INCLINAZIONE_INTERNA);
    EditValle =
        Campo(pm, g, 4, "Mensola di valle", "Downstream foundation", &muro->MensolaValle, CAMPO_MURO_MENSOLA_VALLE);
    EditMonte =
        Campo(pm, g, 5, "Mensola di monte", "Upstream foundation", &muro->MensolaMonte, CAMPO_MURO_MENSOLA_MONTE);
    g->addWidget(new QLabel(T("Lunghezza fondazione ", "Total foundation length ") +
                                QString::fromStdString(EtichettaUnita(LUNG1)), pm), 6, 0);
    Label5 = new QLabel(pm);
    Label5->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    g->addWidget(Label5, 6, 1);
    EditSpessoreFond = Campo(pm, g, 7, "Spessore fondazione", "Thickness foundation", &muro->SpessoreFondazione,
                             CAMPO_MURO_SPESSORE_FONDAZIONE);
    g->addWidget(new QLabel(T("Posizione dente", "Shear key position"), pm), 8, 0);
    ZeCombo1 = new TZeCombo(pm);
    ZeCombo1->setObjectName(QStringLiteral("ZeCombo1"));
    ZeCombo1->addItems({T("Assente ", "Absent"), T("Monte", "Upstream"), T("Centrale", "Middle"), T("Valle", "Downstream")});
    ZeCombo1->SetVar(&muro->PosizioneDente, 0);
    g->addWidget(ZeCombo1, 8, 1);
    EditAltDente = Campo(pm, g, 9, "Altezza dente", "Shear key height", &muro->AltezzaDente, CAMPO_MURO_ALTEZZA_DENTE);
    EditLarDente =
        Campo(pm, g, 10, "Larghezza dente", "Shear key thickness", &muro->LarghezzaDente, CAMPO_MURO_LARGHEZZA_DENTE);
    EditResistenza = Campo(pm, g, 11, "Resistenza", "Strength", &muro->ResistenzaUtente, CAMPO_OPERA_RESISTENZA);
    EditResistenza->setToolTip(T("Valore ", "Value ") + QString::fromStdString(TestoLarghezzaUnitaria(Lingua == 1 ? 1 : 0)));
    auto* Button3 = new QPushButton(T("Materiale / armatura  >>", "Material/steel >>"), pm);
    g->addWidget(Button3, 12, 1);
    connect(Button3, &QPushButton::clicked, this, [this] {
        TfrmMaterialeIntervento m(this, -1, Muro);
        m.ShowModal();
    });
    g->setRowStretch(13, 1);
    Pagine->addTab(pm, T("Muro", "Wall"));

    auto* pp = new QWidget(Pagine);
    auto* lp = new QHBoxLayout(pp);
    auto* elenco = new QGroupBox(T("Elenco pali ", "List"), pp);
    auto* le = new QVBoxLayout(elenco);
    ZeGrid1 = CreaGrigliaFigli(elenco, LUNG1);
    ZeGrid1->OnCellLoaded = [this](ZeGrid*, int c, int r, QVariant& v) {
        if (r < 1 || r > Muro->NumeroPali || !Muro->Pali) return;
        const cParatia* p = Muro->Pali[r - 1];
        if (c == 1) v = r;
        if (c == 2) v = p->Posizione.x - Muro->Posizione.x;
        if (c == 3) v = p->DiametroPali;
    };
    ZeGrid1->OnRowChanged = [this](ZeGrid*, int, int) {
        AggiornaCampiPalo();
        ConfermaPalo();
    };
    le->addWidget(ZeGrid1);
    const PulsantiGriglia pg = CreaPulsantiGriglia(elenco, [this] { btAddClick(); }, [this] { btDelClick(); });
    btAdd = pg.Aggiungi;
    btDel = pg.Elimina;
    le->addLayout(pg.Riga);
    lp->addWidget(elenco);
    auto* cp = new QWidget(pp);
    auto* gp = new QGridLayout(cp);
    EditXPalo = Campo(cp, gp, 0, "Posizione X", "Position X", &XPaloRelativa, CAMPO_SCOSTAMENTO);
    EditLunghezzaPalo = Campo(cp, gp, 1, "Lunghezza", "Length", &PaloCorrente.Lunghezza, CAMPO_PALI_LUNGHEZZA);
    EditDiametroPalo = Campo(cp, gp, 2, "Diametro pali", "Diameter ", &PaloCorrente.DiametroPali, CAMPO_PALI_DIAMETRO);
    EditInterassePalo =
        Campo(cp, gp, 3, "Interasse pali", "Wheelbase", &PaloCorrente.InterassePali, CAMPO_PALI_INTERASSE);
    gp->addWidget(new QLabel(T("Tipo pali", "Type"), cp), 4, 0);
    ZeCombo2 = new TZeCombo(cp);
    ZeCombo2->setObjectName(QStringLiteral("ZeCombo2"));
    // Both languages list the same three kinds: a row of generic material
    // shows its kind in English too.
    ZeCombo2->addItems({T("Pali", "Piles"), T("Micropali", "Micro-piles"), T("Mat. generico", "Generic material")});
    gp->addWidget(ZeCombo2, 4, 1);
    EditTubolare = Campo(cp, gp, 5, "Diametro tubolare", "Tubular diameter ", &PaloCorrente.DiametroTubolare,
                         CAMPO_PALI_DIAMETRO_TUBOLARE);
    EditSpessoreTub = Campo(cp, gp, 6, "Spessore tubolare", "Tubular thickness", &PaloCorrente.SpessoreTubolare,
                            CAMPO_PALI_SPESSORE_TUBOLARE);
    auto* Button4 = new QPushButton(T("Materiale / armatura  >>", "Material/steel >>"), cp);
    gp->addWidget(Button4, 7, 1);
    connect(Button4, &QPushButton::clicked, this, [this] {
        TfrmMaterialeIntervento m(this, 0, &PaloCorrente);
        if (m.ShowModal() == 1) ConfermaPalo();
    });
    gp->setRowStretch(8, 1);
    lp->addWidget(cp);
    Pagine->addTab(pp, T("Pali", "Piles"));
    ls->addWidget(Pagine);

    ls->addWidget(CampiComuni(sinistra, &PosizioneModificata.x, &EditX, &EditScavo, &EditSicurezza, &CheckAttivo));

    auto* pulsanti = CreaPulsanti(sinistra, 33, &BtOk, &Button2);
    ls->addLayout(pulsanti);

    for (TZeEdit* e : {EditParamento, EditTesta, EditIncEsterna, EditIncInterna, EditValle, EditMonte, EditSpessoreFond,
                       EditAltDente, EditLarDente, EditResistenza})
        connect(e, &QLineEdit::editingFinished, this, &TfrmMuro::ZeEdit1Exit);
    for (TZeEdit* e : {EditXPalo, EditLunghezzaPalo, EditDiametroPalo, EditInterassePalo, EditTubolare, EditSpessoreTub})
        connect(e, &QLineEdit::editingFinished, this, &TfrmMuro::ConfermaPalo);
    ZeCombo1->OnChange = [this] {
        AggiornaSagomaAnteprima();
        AggiornaStatoMuro();
    };
    ZeCombo2->OnChange = [this] {
        AbilitaTubolare();
        ConfermaPalo();
    };

    CreaAnteprima(true, false);
    auto* l = new QHBoxLayout(this);
    l->addWidget(sinistra);
    l->addWidget(Panelgrph, 1);
    ZeGrid1->SetDataRowCount(Muro->NumeroPali);
    AggiornaSagomaAnteprima();
    AggiornaCampiPalo();
    AggiornaStatoMuro();
    resize(1150, 760);
}

int TfrmMuro::PaloIndice() const {
    const int r = ZeGrid1->CurrentDataRow - 1;
    return Muro->Pali && r >= 0 && r < Muro->NumeroPali ? r : -1;
}

void TfrmMuro::AggiornaStatoMuro() {
    const bool pali = Muro->NumeroPali > 0;
    ZeCombo1->setEnabled(!pali);
    EditAltDente->SetEnabled(Muro->PosizioneDente > 0 && !pali);
    EditLarDente->SetEnabled(Muro->PosizioneDente > 0 && !pali);
    btAdd->setEnabled(Muro->PosizioneDente == 0);
    btDel->setEnabled(Muro->PosizioneDente == 0);
    RidisegnaAnteprima();
}

void TfrmMuro::AbilitaTubolare() {
    EditTubolare->SetEnabled(PaloCorrente.TipoPali == PALI_MICROPALI);
    EditSpessoreTub->SetEnabled(PaloCorrente.TipoPali == PALI_MICROPALI);
}

void TfrmMuro::AggiornaSagomaAnteprima() {
    Muro->CostruisciSagoma();
    CalcolaEstensioniAnteprima();
    Label5->setText(QString::fromStdString(TestoValoreUnita(Muro->LunghezzaFondazione, LUNG1, 2)));
}

void TfrmMuro::CalcolaEstensioniAnteprima() {
    // The pane font height is set when the dialog opens: a font chosen later
    // keeps its height through the edits.
    CalcolaEstensioniStruttura(StrutturaAnteprima::Di(*Muro), Anteprima, CanvasMisura(), !fontAnteprimaFissato_);
    fontAnteprimaFissato_ = true;
    FigliEstensioni = Muro->NumeroPali + Muro->NumeroTiranti;
}

void TfrmMuro::AnteprimaFigli() {
    EditorIntervento::FigliAnteprimaCambiati(Muro->NumeroPali + Muro->NumeroTiranti,
                                             [this] { CalcolaEstensioniAnteprima(); });
}

void TfrmMuro::ZeEdit1Exit() {
    AggiornaSagomaAnteprima();
    RidisegnaAnteprima();
}

void TfrmMuro::AggiornaCampiPalo() {
    const int i = PaloIndice();
    if (i >= 0) {
        PaloCorrente = *Muro->Pali[i];
        XPaloRelativa = PaloCorrente.Posizione.x - Muro->Posizione.x;
    }
    for (TZeEdit* e : {EditXPalo, EditLunghezzaPalo, EditDiametroPalo, EditInterassePalo, EditTubolare, EditSpessoreTub})
        e->Aggiorna();
    ZeCombo2->SetVar(&PaloCorrente.TipoPali, 0);
    AbilitaTubolare();
}

void TfrmMuro::ConfermaPalo() {
    for (TZeEdit* e : {EditXPalo, EditLunghezzaPalo, EditDiametroPalo, EditInterassePalo, EditTubolare, EditSpessoreTub})
        e->GetValue();
    const int i = PaloIndice();
    if (i < 0) return;
    PaloCorrente.Posizione.x = Muro->Posizione.x + XPaloRelativa;
    *Muro->Pali[i] = PaloCorrente;
    Muro->Pali[i]->Posizione.y = Muro->Sagoma.PuntoMinimo().y;
    Muro->Pali[i]->CostruisciSagoma();
    PaloCorrente = *Muro->Pali[i];
    ZeGrid1->RefreshData();
    AnteprimaFigli();
}

void TfrmMuro::btAddClick() {
    auto* p = new cParatia();
    ImpostaPaloMuro(*p);
    if (Muro->NumeroPali > 0) {
        const cParatia* ultimo = Muro->Pali[Muro->NumeroPali - 1];
        p->Posizione.x = ultimo->Posizione.x + 2.0 * ultimo->DiametroPali;
    } else {
        p->Posizione = Muro->Posizione;
    }
    p->Posizione.y = Muro->Sagoma.PuntoMinimo().y;
    p->Attivo = Muro->Attivo;
    p->CostruisciSagoma();
    AccodaPosseduto(Muro->Pali, Muro->NumeroPali, p);
    ZeGrid1->SetDataRowCount(Muro->NumeroPali);
    ZeGrid1->SetCurrentDataRow(Muro->NumeroPali);
    ZeGrid1->RefreshData();
    AggiornaCampiPalo();
    AggiornaSagomaAnteprima();
    AggiornaStatoMuro();
}

void TfrmMuro::EliminaPalo(int i) {
    EliminaPosseduto(Muro->Pali, Muro->NumeroPali, i);
    ZeGrid1->SetDataRowCount(Muro->NumeroPali);
}

void TfrmMuro::btDelClick() {
    const int i = PaloIndice();
    if (i < 0) return;
    EliminaPalo(i);
    if (Muro->NumeroPali > 0) {
        ZeGrid1->SetCurrentDataRow(Muro->NumeroPali);
    } else {
        ImpostaPaloMuro(PaloCorrente);
        XPaloRelativa = 0.0;
    }
    ZeGrid1->RefreshData();
    AggiornaCampiPalo();
    AggiornaSagomaAnteprima();
    AggiornaStatoMuro();
}

void TfrmMuro::Label12DblClick() {
    char testo[160];
    std::snprintf(testo, sizeof testo, Testo("Muro in c.a. (Hp=%s  Sp=%s)", "R.c. wall (Hp=%s  Sp=%s)"), TestoValoreUnita(Muro->AltezzaParamento, LUNG1, 2).c_str(),
                  TestoValoreUnita(Muro->SpessoreTesta, LUNG2, 2).c_str());
    Muro->ImpostaNome(testo);
    EditNome->Aggiorna();
}


void TfrmMuro::DisegnaAnteprima(Ze_Dxf& dxf, TCanvas*, bool) { DisegnaAnteprima(dxf); }

void TfrmMuro::DisegnaAnteprima(Ze_Dxf& dxf) { DisegnaAnteprimaStruttura(StrutturaAnteprima::Di(*Muro), Anteprima, dxf); }

void TfrmMuro::QuoteAnteprima(Ze_Dxf& dxf) { QuoteAnteprimaStruttura(StrutturaAnteprima::Di(*Muro), Anteprima, dxf); }

bool TfrmMuro::ChiusuraConsentita(int risultato) {
    if (risultato == 2) return true;
    Tiranti->ConfermaTirante();
    ConfermaPalo();
    AcquisisciCampi();
    if (0.5 * Muro->AltezzaParamento > Muro->AltezzaScavo || Muro->AltezzaScavo > Muro->AltezzaParamento) {
        MostraMessaggioPiattaforma(Testo("Attenzione!\nL'altezza di scavo deve essere maggiore del 50% dell'altezza "
                                         "del paramento e minore o uguale dell'altezza del paramento.",
                                         "Attention!\nThe excavation height must be greater than 50% of the facing "
                                         "height and less than or equal to the facing height."),
                                   "", MB_OK);
        return false;
    }
    if (!ApplicaPosizione(PosizioneModificata, PosizioneIniziale)) return false;
    bool avvisato = false;
    Tiranti->EliminaTirantiEsterni([&avvisato] {
        if (!avvisato)
            MostraMessaggioPiattaforma(Testo("Attenzione:\nI tiranti esterni al muro saranno cancellati",
                                             "Attention:\nThe anchors outside the wall will be deleted"),
                                       "", MB_OK | MB_ICONWARNING);
        avvisato = true;
    });
    if (Muro->Sagoma.NumeroVertici() > 4) {
        const double xf = Muro->Sagoma.Vertice(4)->x;
        const double b = Muro->LunghezzaFondazione;
        bool avvisatoPali = false;
        for (int i = Muro->NumeroPali - 1; i >= 0; --i) {
            const cParatia* p = Muro->Pali[i];
            if (p->Posizione.x - p->DiametroPali / 2 < xf || p->Posizione.x + p->DiametroPali / 2 > xf + b) {
                if (!avvisatoPali)
                    MostraMessaggioPiattaforma(Testo("Attenzione:\nI pali esterni al muro saranno cancellati",
                                                     "Attention:\nThe piles outside the wall will be deleted"),
                                               "", MB_OK | MB_ICONWARNING);
                avvisatoPali = true;
                EliminaPalo(i);
            }
        }
    }
    for (int i = 0; i < Muro->NumeroPali; ++i) {
        const cParatia* p = Muro->Pali[i];
        if (p->TipoPali == PALI_MICROPALI && p->DiametroPali * 1000.0 < p->DiametroTubolare) {
            Avviso("Attenzione: diametro tubolare maggiore del diametro di perforazione del palo!",
                   "Attention: tubular diameter greater than diameter drilling!", 0);
            return false;
        }
    }
    Tiranti->AllineaTiranti();
    for (int i = 0; i < Muro->NumeroPali; ++i) {
        Muro->Pali[i]->Attivo = Muro->Attivo;
        Muro->Pali[i]->Colore = Muro->Colore;
    }
    return true;
}
