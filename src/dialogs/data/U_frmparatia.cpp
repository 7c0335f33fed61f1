#include "U_frmparatia.h"

#include <QEvent>
#include <QGridLayout>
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
#include "U_paratia.h"
#include "U_pendio.h"
#include "U_schedatiranti.h"
#include "Ze_lingua.h"
#include "Zecheck.h"
#include "Zecombo.h"
#include "Zeedit.h"
#include "Zelingua.h"

TfrmParatia* frmParatia = nullptr;

TfrmParatia::TfrmParatia(QWidget* genitore, int indice, cParatia* paratia)
    : EditorIntervento(genitore, indice, paratia), Paratia(paratia) {
    setObjectName(QStringLiteral("TfrmParatia"));
    setWindowTitle(Lingua == 1 ? QStringLiteral("Bulkhead")
                               : (indice == -1 ? QStringLiteral("Inserimento intervento")
                                               : QStringLiteral("Modifica intervento")));
    PosizioneIniziale = PosizioneModificata = paratia->Posizione;

    auto* sinistra = new QWidget(this);
    auto* ls = new QVBoxLayout(sinistra);
    auto* testa = new QGridLayout;
    EditNome = CampoNome(sinistra, &Label12);
    testa->addWidget(Label12, 0, 0);
    testa->addWidget(EditNome, 0, 1, 1, 3);
    ls->addLayout(testa);

    Pagine = new QTabWidget(sinistra);
    Tiranti = new SchedaTiranti(Pagine, paratia, paratia->Tiranti, paratia->NumeroTiranti,
                                [paratia] { return paratia->Lunghezza; }, true);
    Tiranti->Ridisegna = [this] { AnteprimaFigli(); };
    Pagine->addTab(Tiranti, T("Tiranti", "Anchors"));

    auto* pannello = new QWidget(Pagine);
    pannello->setObjectName(QStringLiteral("PanelParatia"));
    auto* g = new QGridLayout(pannello);
    EditAltezza = Campo(pannello, g, 0, "Altezza paratia", "Height", &paratia->Lunghezza, CAMPO_PARATIA_ALTEZZA);
    EditDiametro =
        Campo(pannello, g, 1, "Diametro pali", "Piles diameter ", &paratia->DiametroPali, CAMPO_PALI_DIAMETRO);
    EditInterasse =
        Campo(pannello, g, 2, "Interasse pali", "Wheelbase piles ", &paratia->InterassePali, CAMPO_PALI_INTERASSE);
    EditAltCordolo = Campo(pannello, g, 3, "Altezza cordolo", "Height curb", &paratia->AltezzaCordolo,
                           CAMPO_PARATIA_ALTEZZA_CORDOLO);
    EditLarCordolo = Campo(pannello, g, 4, "Larghezza cordolo", "Width curb", &paratia->LarghezzaCordolo,
                           CAMPO_PARATIA_LARGHEZZA_CORDOLO);
    g->addWidget(new QLabel(T("Tipo paratia", "Type"), pannello), 5, 0);
    ZeCombo2 = new TZeCombo(pannello);
    ZeCombo2->setObjectName(QStringLiteral("ZeCombo2"));
    // Both languages list the same three kinds: a wall of generic material
    // shows its kind in English too.
    ZeCombo2->addItems({T("Pali", "Piles"), T("Micropali", "MicroPiles"), T("Mat. generico", "Generic material")});
    ZeCombo2->SetVar(&paratia->TipoPali, 0);
    g->addWidget(ZeCombo2, 5, 1);
    EditTubolare = Campo(pannello, g, 6, "Diametro tubolare", "Diameter tubular", &paratia->DiametroTubolare,
                         CAMPO_PALI_DIAMETRO_TUBOLARE);
    EditSpessore = Campo(pannello, g, 7, "Spessore tubolare", "Thickness tubular", &paratia->SpessoreTubolare,
                         CAMPO_PALI_SPESSORE_TUBOLARE);
    EditInefficace = Campo(pannello, g, 8, "Altezza inefficace", "Ineffective Height", &paratia->AltezzaInefficace,
                           CAMPO_PARATIA_ALTEZZA_INEFFICACE);
    QLabel* lr = nullptr;
    EditResistenza =
        Campo(pannello, g, 9, "Resistenza", "Strength", &paratia->ResistenzaUtente, CAMPO_OPERA_RESISTENZA, &lr);
    // Per unit width of the wall, in the project's length unit.
    EditResistenza->setToolTip(T("Valore ", "Value ") + QString::fromStdString(TestoLarghezzaUnitaria(Lingua == 1 ? 1 : 0)));
    EditResistenza->VLabelAss = nullptr;
    lr->setText(T("Resistenza", "Strength") + QStringLiteral(" [") + QString::fromStdString(NomeUnita(FORZA1)) +
                QStringLiteral(" / ") + QString::fromStdString(NomeUnita(LUNG1)) + QStringLiteral("]"));
    auto* Button3 = new QPushButton(T("Materiale / armatura  >>", "Material/steel >>"), pannello);
    g->addWidget(Button3, 10, 1);
    connect(Button3, &QPushButton::clicked, this, [this] {
        TfrmMaterialeIntervento m(this, 1, Paratia);
        m.ShowModal();
    });
    g->setRowStretch(11, 1);
    Pagine->addTab(pannello, T("Paratia", "Bulkhead"));
    ls->addWidget(Pagine);

    ls->addWidget(CampiComuni(sinistra, &PosizioneModificata.x, &EditX, &EditScavo, &EditSicurezza, &CheckAttivo));

    auto* pulsanti = CreaPulsanti(sinistra, 35, &btOk, &btAnnulla);
    ls->addLayout(pulsanti);

    for (TZeEdit* e : {EditAltezza, EditDiametro, EditInterasse, EditAltCordolo, EditLarCordolo, EditTubolare, EditSpessore})
        connect(e, &QLineEdit::editingFinished, this, &TfrmParatia::ZeEdit12Exit);
    ZeCombo2->OnChange = [this] { ZeCombo2Change(); };

    CreaAnteprima(true, false);
    auto* l = new QHBoxLayout(this);
    l->addWidget(sinistra);
    l->addWidget(Panelgrph, 1);
    ZeCombo2Change();
    AggiornaSagomaAnteprima();
    resize(1100, 720);
}

void TfrmParatia::ZeCombo2Change() {
    const bool micropali = Paratia->TipoPali == PALI_MICROPALI;
    EditTubolare->SetEnabled(micropali);
    EditSpessore->SetEnabled(micropali);
}

void TfrmParatia::ZeEdit12Exit() {
    AggiornaSagomaAnteprima();
    RidisegnaAnteprima();
}

void TfrmParatia::AggiornaSagomaAnteprima() {
    Paratia->CostruisciSagoma();
    CalcolaEstensioniAnteprima();
}

void TfrmParatia::CalcolaEstensioniAnteprima() {
    CalcolaEstensioniStruttura(StrutturaAnteprima::Di(*Paratia), Anteprima, CanvasMisura(), true);
    FigliEstensioni = Paratia->NumeroTiranti;
}

void TfrmParatia::AnteprimaFigli() {
    FigliAnteprimaCambiati(Paratia->NumeroTiranti, [this] { CalcolaEstensioniAnteprima(); });
}

void TfrmParatia::Label12DblClick() {
    char testo[160];
    std::snprintf(testo, sizeof testo, Testo("Paratia (H=%s  D=%s  i=%s)", "Pile wall (H=%s  D=%s  i=%s)"), TestoValoreUnita(Paratia->Lunghezza, LUNG1, 2).c_str(),
                  TestoValoreUnita(Paratia->DiametroPali, LUNG1, 2).c_str(),
                  TestoValoreUnita(Paratia->InterassePali, LUNG1, 2).c_str());
    Paratia->ImpostaNome(testo);
    EditNome->Aggiorna();
}


void TfrmParatia::DisegnaAnteprima(Ze_Dxf& dxf, TCanvas*, bool) { DisegnaAnteprima(dxf); }

void TfrmParatia::DisegnaAnteprima(Ze_Dxf& dxf) {
    DisegnaAnteprimaStruttura(StrutturaAnteprima::Di(*Paratia), Anteprima, dxf);
}

void TfrmParatia::QuoteAnteprima(Ze_Dxf& dxf) {
    QuoteAnteprimaStruttura(StrutturaAnteprima::Di(*Paratia), Anteprima, dxf);
}

bool TfrmParatia::ChiusuraConsentita(int risultato) {
    if (risultato == 2) return true;
    Tiranti->ConfermaTirante();
    AcquisisciCampi();
    if (Paratia->TipoPali == PALI_MICROPALI && Paratia->DiametroPali * 1000.0 < Paratia->DiametroTubolare) {
        Avviso("Attenzione: diametro tubolare maggiore del diametro di perforazione della paratia!",
               "Attention: tubular diameter greater than diameter drilling!", 0);
        return false;
    }
    if (Paratia->AltezzaScavo > Paratia->Lunghezza) {
        Avviso("Attenzione: altezza di scavo maggiore dell'altezza della paratia!",
               "Attention: excavation height greater than total height!", 0);
        return false;
    }
    if (!ApplicaPosizione(PosizioneModificata, PosizioneIniziale)) return false;
    Tiranti->EliminaTirantiEsterni([] {
        MostraMessaggioPiattaforma(Testo("Attenzione:\nI tiranti esterni al muro saranno cancellati",
                                         "Attention:\nThe anchors outside the wall will be deleted"),
                                   "", MB_OK | MB_ICONWARNING);
    });
    Tiranti->AllineaTiranti();
    return true;
}
