#include "U_frmtirante.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

#include "Radiog.h"
#include "U_limitimodello.h"
#include "U_pendio.h"
#include "U_tirante.h"
#include "Ze_lingua.h"
#include "Ze_utility2.h"
#include "Zecheck.h"
#include "Zeedit.h"
#include "Zelingua.h"

TfrmTirante* frmTirante = nullptr;

TfrmTirante::TfrmTirante(QWidget* genitore, int indice, cTirante* tirante)
    : EditorIntervento(genitore, indice, tirante), Tirante(tirante) {
    setObjectName(QStringLiteral("TfrmTirante"));
    PuntoLavoro = PosizioneIniziale = tirante->Posizione;
    setWindowTitle(indice == -1 ? T("Inserimento intervento", "Input anchor") : T("Modifica intervento", "Edit anchor"));

    auto* dati = new QWidget(this);
    auto* g = new QGridLayout(dati);
    EditNome = CampoNome(dati, &Label12);
    g->addWidget(Label12, 0, 0);
    g->addWidget(EditNome, 0, 1, 1, 2);
    EditLunghezza = Campo(dati, g, 1, "Lunghezza tirante", "Length", &tirante->Lunghezza, CAMPO_TIRANTE_LUNGHEZZA);
    EditInclinazione = Campo(dati, g, 2, "Inclinazione tirante [°]", "Inclination", &tirante->Inclinazione,
                             CAMPO_TIRANTE_INCLINAZIONE);
    EditInterasse = Campo(dati, g, 3, "Interasse tiranti", "Wheelbase", &tirante->Interasse, CAMPO_TIRANTE_INTERASSE);
    EditDiametro = Campo(dati, g, 4, "Diametro tiranti", "Rods diameter", &tirante->Diametro, CAMPO_TIRANTE_DIAMETRO);
    EditAltezzaCordolo =
        Campo(dati, g, 5, "Altezza cordolo", "Height curb", &tirante->AltezzaCordolo, CAMPO_TIRANTE_ALTEZZA_CORDOLO);
    EditLarghezzaCordolo = Campo(dati, g, 6, "Larghezza cordolo", "Width curb", &tirante->LarghezzaCordolo,
                                 CAMPO_TIRANTE_LARGHEZZA_CORDOLO);
    // The bar's place on the curb follows the curb: every rebuild of the
    // outline puts it back.
    constexpr LimiteCampo posizioneCordolo{"posizione tirante", "anchor position", LUNG1, 0.0, 100.0, 2};
    EditPosizioneCordolo =
        Campo(dati, g, 7, "Posizione tirante", "Position", &tirante->PosizioneCordolo, posizioneCordolo);
    EditPosizioneCordolo->setToolTip(T("Ordinata tirante sul cordolo", "Anchor ordinate on the curb"));
    EditFondazione = Campo(dati, g, 8, "Lunghezza fondazione", "Length foundation", &tirante->LunghezzaFondazione,
                           CAMPO_TIRANTE_LUNGHEZZA_FONDAZIONE);
    RadioG1 = new TRadioG(dati);
    RadioG1->setObjectName(QStringLiteral("RadioG1"));
    RadioG1->setTitle(T(" Tipo tirante ", " Type "));
    RadioG1->ImpostaVoci({T("Attivo", "Active"), T("Passivo", "Passive")});
    g->addWidget(RadioG1, 9, 0, 1, 2);
    EditTiro = Campo(dati, g, 10, "Tiro applicato", "Tension applied", &tirante->Tiro, CAMPO_TIRANTE_TIRO, &LabelTiro);
    EditTaglio =
        Campo(dati, g, 11, "Resistenza taglio", "Shear strength", &tirante->ResistenzaUtente, CAMPO_TIRANTE_TAGLIO);
    CheckAttivo = new TZeCheck(dati);
    CheckAttivo->setText(T("Intervento Attivo", "Active"));
    CheckAttivo->setToolTip(T("Se l'intervento è attivo viene considerato nel calcolo", "An active retaining structure is taken into account in the analysis"));
    g->addWidget(CheckAttivo, 12, 0, 1, 2);

    auto* pos = new QGroupBox(T(" Posizione ", " Position ") + QString::fromStdString(EtichettaUnita(LUNG1)), dati);
    auto* gp = new QGridLayout(pos);
    RadioG2 = new TRadioG(pos);
    RadioG2->setObjectName(QStringLiteral("RadioG2"));
    RadioG2->ImpostaVoci({T("Assegna X", "Assign X"), T("Assegna Y", "Assign Y")});
    gp->addWidget(RadioG2, 0, 0, 2, 1);
    // The anchor's head, by its abscissa or by its elevation on the profile:
    // coordinates.
    auto edit = [pos](double* v) {
        auto* e = new TZeEdit(pos);
        e->Vtype = TDOUBLE;
        e->VUnita = CAMPO_COORDINATA.Unita;
        e->VMinimo = CAMPO_COORDINATA.Minimo;
        e->VMassimo = CAMPO_COORDINATA.Massimo;
        e->VNumDec = CAMPO_COORDINATA.Decimali;
        e->SetVar(v, nullptr, nullptr, 0);
        return e;
    };
    EditX = edit(&PuntoLavoro.x);
    EditY = edit(&PuntoLavoro.y);
    gp->addWidget(EditX, 0, 1);
    gp->addWidget(EditY, 1, 1);
    g->addWidget(pos, 13, 0, 1, 3);

    auto* pulsanti = CreaPulsanti(dati, 38, &btOk, &btAnnulla);
    g->addLayout(pulsanti, 14, 0, 1, 3);

    CreaAnteprima(true, false);
    auto* l = new QHBoxLayout(this);
    l->addWidget(dati);
    l->addWidget(Panelgrph, 1);

    // Binding the groups runs their handlers, so the labels match the data.
    RadioG1->OnClick = [this] { RadioG1Click(); };
    RadioG2->OnClick = [this] { RadioG2Click(); };
    RadioG1->SetVar(&tirante->TipoTirante, 0);
    RadioG2->SetVar(&ModoPosizione, 0);
    CheckAttivo->SetVar(&tirante->Attivo, 0);
    RadioG1Click();
    RadioG2Click();
    // Every edit the picture shows: the bar and its curb, and the bond
    // length that splits the bar into its two lettered lengths.
    for (TZeEdit* e : {EditLunghezza, EditInclinazione, EditInterasse, EditDiametro, EditAltezzaCordolo,
                       EditLarghezzaCordolo, EditPosizioneCordolo, EditFondazione})
        connect(e, &QLineEdit::editingFinished, this, &TfrmTirante::ZeEdit29Exit);
    AggiornaSagomaAnteprima();
    resize(1000, 640);
}

void TfrmTirante::RadioG1Click() {
    const bool passivo = Tirante->TipoTirante == 1;
    EditTaglio->SetEnabled(passivo);
    const QString u = QString::fromStdString(EtichettaUnita(FORZA_ELEMENTO));
    if (Lingua == 1)
        LabelTiro->setText((passivo ? QStringLiteral("Tensile strength") : QStringLiteral("Tension applied")) + u);
    else
        LabelTiro->setText((passivo ? QStringLiteral("Resistenza (minimo tra trazione e sfilamento) ")
                                    : QStringLiteral("Tiro applicato ")) + u);
}

void TfrmTirante::RadioG2Click() {
    EditX->SetEnabled(ModoPosizione == 0);
    EditY->SetEnabled(ModoPosizione == 1);
}

void TfrmTirante::ZeEdit29Exit() {
    AggiornaSagomaAnteprima();
    RidisegnaAnteprima();
}

void TfrmTirante::AggiornaSagomaAnteprima() {
    Tirante->CostruisciSagoma();
    CalcolaEstensioniAnteprima();
}

void TfrmTirante::CalcolaEstensioniAnteprima() { EstensioniDaSagoma(100); }

void TfrmTirante::Label12DblClick() {
    char testo[160];
    std::snprintf(testo, sizeof testo, Testo("Tirante %s (L=%s D=%s a=%.0f N=%s)", "Anchor %s (L=%s D=%s a=%.0f N=%s)"),
                  Tirante->TipoTirante == 1 ? Testo("passivo", "passive") : Testo("attivo", "active"),
                  TestoValoreUnita(Tirante->Lunghezza, LUNG1, 2).c_str(),
                  TestoValoreUnita(Tirante->Diametro, LUNG2, 2).c_str(), Tirante->Inclinazione,
                  TestoValoreUnita(Tirante->Tiro, FORZA_ELEMENTO, 2).c_str());
    Tirante->ImpostaNome(testo);
    EditNome->Aggiorna();
}


void TfrmTirante::DisegnaAnteprima(Ze_Dxf& dxf, TCanvas* canvas, bool schermo) {
    const TColor colore = Tirante->Colore;
    if (schermo && canvas) canvas->Brush->Color = RGB(164, 200, 240);
    Tirante->Disegna(dxf, Anteprima.ScalaDisegno, 0);
    Tirante->Colore = colore;
    QuoteAnteprima(dxf);
}

void TfrmTirante::QuoteAnteprima(Ze_Dxf& dxf) {
    if (Tirante->Sagoma.NumeroVertici() < 5) return;
    TCanvas* canvas = dxf.Canvas;
    const double s = Anteprima.ScalaDisegno;
    // From the head on the curb along the bar, shifted to its upper side.
    const PuntoR h = *Tirante->Sagoma.Vertice(4) * s;
    const PuntoR u = Tirante->Direzione();
    const PuntoR n = u.Normale();
    const double d = std::max(50.0, 3.0 * Tirante->Diametro);
    const double libera = Tirante->Lunghezza - Tirante->LunghezzaFondazione;
    const PuntoR p0 = h - n * d;
    const PuntoR p1 = h + u * (libera * s) - n * d;
    const PuntoR p2 = h + u * (Tirante->Lunghezza * s) - n * d;
    if (libera > 0.01) dxf.LineaR(p0, p1, 1.0);
    if (Tirante->LunghezzaFondazione > 0.01) dxf.LineaR(p1, p2, 1.0);
    if (!canvas) return;
    canvas->SetBkMode(TRANSPARENT);
    canvas->SetTextAlign(TA_RIGHT | TA_TOP);
    ImpostaFontCanvas(canvas, static_cast<int>(Tirante->Inclinazione * 10.0), &Anteprima.Font);
    if (libera > 0.01) dxf.TestoR((p0 + p1) * 0.5 - n * (1.2 * d), TestoValoreUnita(libera, LUNG1, 2));
    if (Tirante->LunghezzaFondazione > 0.01)
        dxf.TestoR((p1 + p2) * 0.5 - n * (1.2 * d), TestoValoreUnita(Tirante->LunghezzaFondazione, LUNG1, 2));
}

bool TfrmTirante::ChiusuraConsentita(int risultato) {
    if (risultato == 2) return true;
    AcquisisciCampi();
    if (ModoPosizione == 0 && PuntoLavoro.x != PosizioneIniziale.x) {
        PuntoLavoro.y = Pendio.QuotaProfiloIntervento(PuntoLavoro);
        Tirante->AssegnaPosizione(PuntoLavoro);
    }
    if (ModoPosizione == 1 && PuntoLavoro.y != PosizioneIniziale.y && Pendio.NumeroSuperfici > 0) {
        // The profile with the axes exchanged: its "ordinate" at y is the
        // abscissa where the ground reaches y.
        cPolilinea scambiata;
        const cPolilinea& profilo = Pendio.Superfici[0].Polilinea;
        for (int i = 0; i < profilo.NumeroVertici(); ++i) {
            const PuntoR v = profilo.Vertice(i);
            scambiata.AggiungiControllato(PuntoR(v.y, v.x), 0);
        }
        PuntoLavoro.x = scambiata.QuotaIn(PuntoLavoro.y);
        Tirante->AssegnaPosizione(PuntoLavoro);
    }
    Tirante->CostruisciSagoma();
    if (Tirante->Lunghezza < Tirante->LunghezzaFondazione) {
        Avviso("Attenzione: lunghezze tirante incompatibili!", "Attention: anchor Length incompatible!", 0);
        return false;
    }
    if (!PosizioneLibera(Tirante->Posizione)) {
        Avviso("Attenzione: posizione intervento coincidente con intervento già presente!",
               "Attention: retaining structures with overlapping positions.!", 0);
        return false;
    }
    return true;
}
