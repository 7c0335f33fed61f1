#include "U_frmterraarmata.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "Pl_messaggi.h"
#include "U_limitimodello.h"
#include "U_pendio.h"
#include "U_terraarmata.h"
#include "Zecheck.h"
#include "Zeedit.h"
#include "Zelingua.h"

TfrmTerraArmata* frmTerraArmata = nullptr;

TfrmTerraArmata::TfrmTerraArmata(QWidget* genitore, int indice, cTerraArmata* terra)
    : EditorIntervento(genitore, indice, terra), Terra(terra) {
    setObjectName(QStringLiteral("TfrmTerraArmata"));
    setWindowTitle(T("Terra Armata", "Reinforced earth"));
    PuntoLavoro = PosizioneIniziale = terra->Posizione;

    auto* dati = new QWidget(this);
    auto* g = new QGridLayout(dati);
    QLabel* didascalia = nullptr;
    EditNome = CampoNome(dati, &didascalia);
    g->addWidget(didascalia, 0, 0);
    g->addWidget(EditNome, 0, 1);
    // The height is that of the side of the profile the block stands on:
    // shown, never typed.
    constexpr LimiteCampo altezza{"altezza", "height", LUNG1, 1.0, 99.0, 2};
    EditAltezza = Campo(dati, g, 1, "Altezza", "Height", &terra->AltezzaBlocco, altezza);
    EditAltezza->SetEnabled(false);
    EditInterasse = Campo(dati, g, 2, "Interasse elementi", "Wheel base elements", &terra->InterasseElementi,
                          CAMPO_TERRA_ARMATA_INTERASSE);
    EditTrazione = Campo(dati, g, 3, "Resistenza a trazione", "Tensile strength", &terra->ResistenzaTrazione,
                         CAMPO_TERRA_ARMATA_TRAZIONE);
    EditTaglio =
        Campo(dati, g, 4, "Resistenza a taglio", "Shear strength", &terra->ResistenzaTaglio, CAMPO_TERRA_ARMATA_TAGLIO);
    EditSommita = Campo(dati, g, 5, "Larghezza in sommità", "Length element (top)", &terra->LarghezzaSommita,
                        CAMPO_TERRA_ARMATA_SOMMITA);
    EditBase = Campo(dati, g, 6, "Larghezza alla base", "Length element (base)", &terra->LarghezzaBase,
                     CAMPO_TERRA_ARMATA_BASE);
    EditRapporto =
        Campo(dati, g, 7, "Lader/Ltot", "Ladherence / Ltotal", &terra->RapportoAderenza, CAMPO_TERRA_ARMATA_ADERENZA);
    CheckAttivo = new TZeCheck(dati);
    CheckAttivo->setText(T("Intervento Attivo", "Active"));
    CheckAttivo->setToolTip(T("Se l'intervento è attivo viene considerato nel calcolo", "An active retaining structure is taken into account in the analysis"));
    CheckAttivo->SetVar(&terra->Attivo, 0);
    g->addWidget(CheckAttivo, 8, 0, 1, 2);
    EditX = Campo(dati, g, 9, "Posizione X", "Position X", &PuntoLavoro.x, CAMPO_COORDINATA);
    auto* pulsanti = CreaPulsanti(dati, 37, &btOk, &btAnnulla);
    g->addLayout(pulsanti, 10, 0, 1, 2);
    g->setRowStretch(11, 1);
    for (TZeEdit* e : {EditAltezza, EditInterasse, EditSommita, EditBase})
        connect(e, &QLineEdit::editingFinished, this, &TfrmTerraArmata::ZeEdit22Exit);

    CreaAnteprima(false, true);
    auto* l = new QHBoxLayout(this);
    l->addWidget(dati);
    l->addWidget(Panelgrph, 1);
    AggiornaSagomaAnteprima();
    resize(980, 560);
}

void TfrmTerraArmata::AggiornaSagomaAnteprima() {
    Terra->VerificaSagoma(Pendio.PoligonoPendio());
    EstensioniDaSagoma(0);
}

void TfrmTerraArmata::ZeEdit22Exit() {
    AggiornaSagomaAnteprima();
    RidisegnaAnteprima();
}

void TfrmTerraArmata::DisegnaAnteprima(Ze_Dxf& dxf, TCanvas* canvas, bool schermo) {
    const TColor colore = Terra->Colore;
    if (schermo) canvas->Brush->Color = RGB(164, 200, 240);
    Terra->Disegna(dxf, Anteprima.ScalaDisegno, 10);
    Terra->Colore = colore;
    if (schermo && Anteprima.NumeraVertici) Terra->NumeraVertici(canvas, Anteprima.ScalaDisegno);
}

bool TfrmTerraArmata::ChiusuraConsentita(int risultato) {
    if (risultato == 2) return true;
    AcquisisciCampi();
    if (PuntoLavoro.x != PosizioneIniziale.x) {
        PuntoLavoro.y = Pendio.QuotaProfiloIntervento(PuntoLavoro);
        Terra->AssegnaPosizione(PuntoLavoro);
    }
    int lato = -1;
    if (!Pendio.VerificaPendenzaTerraArmata(Terra, &lato)) {
        Avviso("Pendenza tratto profilo non congruente con la posizione della terra armata",
               "Profile's slope not consistent with position renforced earth", MB_ICONERROR);
        return false;
    }
    // An inactive block has no measured side: its height stays as it was.
    if (lato >= 0) {
        const cPolilinea& profilo = Pendio.Superfici[0].Polilinea;
        Terra->AltezzaBlocco = profilo.Vertice(lato + 1).y - profilo.Vertice(lato).y;
    }
    Terra->CostruisciSagoma();
    Terra->VerificaSagoma(Pendio.PoligonoPendio());
    PuntoLavoro = Terra->Posizione;
    EditX->Aggiorna();
    EditAltezza->Aggiorna();
    if (!PosizioneLibera(Terra->Posizione)) {
        Avviso("Attenzione: posizione intervento coincidente con intervento già presente!",
               "Attention: retaining structures with overlapping positions.!", 0);
        return false;
    }
    return true;
}
