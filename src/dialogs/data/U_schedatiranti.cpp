/*
 * Lists the anchors of one host and edits the selected one through TiranteCorrente, to which the
 * fields are bound. Selecting a row copies its anchor into the working copy and the fields;
 * finishing an edit reads the fields, writes the copy back, rebuilds the outline, and refreshes
 * the grid and the host's preview. The array and its count are references to the host's own, so
 * adding and deleting act on the host at once. Depths are shown downwards from the host's head,
 * while the anchors store absolute heights, and each load and commit converts between the two.
 */
#include "U_schedatiranti.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Radiog.h"
#include "U_anteprimaintervento.h"
#include "U_limitimodello.h"
#include "U_listedati.h"
#include "U_intervento.h"
#include "Ze_utility.h"
#include "Ze_lingua.h"
#include "Zeedit.h"
#include "Zegrid.h"
#include "Zelingua.h"

ZeGrid* CreaGrigliaFigli(QWidget* genitore, TipoUnita unitaDiametro) {
    auto* g = new ZeGrid(genitore);
    g->SetReadOnly(true);
    struct Colonna {
        const char* titolo;
        int tipo;
        TipoUnita unita;
        double minimo;
        double massimo;
        eTextAlign allineamento;
        int larghezza;
    };
    const Colonna colonne[3] = {{Testo("N°", "No."), GD_INT, UDIM, 0, 100, taCentro, 37},
                                {"X ", GD_DOUBLE, LUNG1, -2147483647.0, 2147483647.0, taDestra, 70},
                                {"D ", GD_DOUBLE, unitaDiametro, 0.01, 9999.9, taDestra, 70}};
    // Data columns count from 1, the array from 0.
    for (int c = 1; c <= 3; ++c) {
        const Colonna& k = colonne[c - 1];
        g->SetVarCol(c, k.titolo, ctTesto, k.unita, false, k.larghezza, clBlack, clWhite);
        g->SetVarCol(c, k.tipo, k.unita, 2, k.minimo, k.massimo);
        g->SetColHeader(c, k.titolo, taCentro);
        g->SetColTextAlign(c, k.allineamento);
        g->SetWidthCol(c, k.larghezza);
    }
    g->SetFont("Arial", 8, 8, clBlack, clBlack);
    g->DrawHeaders();
    return g;
}

// The list and the count are kept by reference and must outlive the tab. The height is a function,
// asked again at each use, so a change of the host's height needs no notice here.
SchedaTiranti::SchedaTiranti(QWidget* genitore, cIntervento* ospite, cTirante**& tiranti, int& numero,
                             std::function<double()> altezza, bool ingleseSenzaSpazio)
    : QWidget(genitore), ospite_(ospite), tiranti_(tiranti), numero_(numero), altezza_(std::move(altezza)),
      ingleseSenzaSpazio_(ingleseSenzaSpazio) {
    setObjectName(QStringLiteral("SchedaTiranti"));
    auto* elenco = new QGroupBox(T("Elenco tiranti  ", "List"), this);
    auto* le = new QVBoxLayout(elenco);
    Griglia = CreaGrigliaFigli(elenco, LUNG2);
    // Values are read from the host's array whenever a cell loads, so the grid holds no copy to
    // keep in step. Row r shows anchor r - 1; with the head at 10.0 and an anchor at 9.6, column 2
    // shows 0.4.
    Griglia->OnCellLoaded = [this](ZeGrid*, int c, int r, QVariant& v) {
        if (r < 1 || r > numero_ || !tiranti_) return;
        const cTirante* t = tiranti_[r - 1];
        if (c == 1) v = r;
        if (c == 2) v = ospite_->Posizione.y - t->Posizione.y;
        if (c == 3) v = t->Diametro;
    };
    // Loading must come first: until then the working copy holds the former anchor, and committing
    // it would overwrite the newly selected one.
    Griglia->OnRowChanged = [this](ZeGrid*, int, int) {
        CaricaCorrente();
        ConfermaTirante();
    };
    Griglia->setMinimumHeight(110);
    le->addWidget(Griglia);
    const PulsantiGriglia pg = CreaPulsantiGriglia(elenco, [this] { btadd2Click(); }, [this] { btDel2Click(); });
    btadd2 = pg.Aggiungi;
    btDel2 = pg.Elimina;
    le->addLayout(pg.Riga);

    auto* campi = new QWidget(this);
    auto* g = new QGridLayout(campi);
    // Fields are bound to members of this tab and not to the host's anchors, because the bound
    // address has to stay valid while rows change and anchors are deleted.
    auto campo = [this, campi, g](int riga, const char* it, const char* en, double* var, const LimiteCampo& limite,
                                  QLabel** etichetta = nullptr) {
        TZeEdit* e = CampoNumerico(campi, g, riga, T(it, en), var, limite, etichetta);
        connect(e, &QLineEdit::editingFinished, this, &SchedaTiranti::ConfermaTirante);
        return e;
    };
    EditProfondita = campo(0, "Posizione Y", "Position Y", &ProfonditaTirante, CAMPO_SCOSTAMENTO);
    EditLunghezza = campo(1, "Lunghezza tirante", "Length", &TiranteCorrente.Lunghezza, CAMPO_TIRANTE_LUNGHEZZA);
    EditInclinazione = campo(2, "Inclinazione tirante [°]", "Inclination [°]", &TiranteCorrente.Inclinazione,
                             CAMPO_TIRANTE_INCLINAZIONE);
    EditInterasse = campo(3, "Interasse tiranti", "Wheelbase", &TiranteCorrente.Interasse, CAMPO_TIRANTE_INTERASSE);
    EditDiametro = campo(4, "Diametro tiranti", "Diameter", &TiranteCorrente.Diametro, CAMPO_TIRANTI_DIAMETRO);
    EditFondazione = campo(5, "Lunghezza fondazione", "Length foundation", &TiranteCorrente.LunghezzaFondazione,
                           CAMPO_TIRANTE_LUNGHEZZA_FONDAZIONE);
    RadioG1 = new TRadioG(campi);
    RadioG1->setTitle(T("Tipo tirante", " Type "));
    // The order matters: the item index is the value of TipoTirante, 0 active and 1 passive.
    RadioG1->ImpostaVoci({T("Attivo", "Active"), T("Passivo", "Passive")});
    g->addWidget(RadioG1, 6, 0, 1, 2);
    EditTiro = campo(7, "Tiro applicato ", "Tension applied ", &TiranteCorrente.Tiro, CAMPO_TIRANTE_TIRO, &LabelTiro);
    EditTiro->setToolTip(T("Valore per singolo tirante", "Value for a single anchor"));
    EditTaglio =
        campo(8, "Resistenza taglio", "Shear strength", &TiranteCorrente.ResistenzaUtente, CAMPO_TIRANTE_TAGLIO);
    EditTaglio->setToolTip(T("Valore per singolo tirante", "Value for a single anchor"));
    g->setRowStretch(9, 1);
    RadioG1->OnClick = [this] {
        RadioG1Click();
        ConfermaTirante();
    };
    RadioG1->SetVar(&TiranteCorrente.TipoTirante, 0);

    auto* l = new QHBoxLayout(this);
    l->addWidget(elenco);
    l->addWidget(campi);
    // The grid needs its row count before CaricaCorrente, which asks it for the current row.
    Griglia->SetDataRowCount(numero_);
    CaricaCorrente();
}

// Turns the grid's row, counted from 1, into an array index, or -1 when there is no such anchor:
// with three anchors, row 3 gives 2, while rows 0 and 4 give -1.
int SchedaTiranti::Corrente() const {
    const int r = Griglia->CurrentDataRow - 1;
    return tiranti_ && r >= 0 && r < numero_ ? r : -1;
}

// Without a current anchor the working copy is left as it is and the fields still refresh from it;
// btDel2Click relies on this to show the default anchor.
void SchedaTiranti::CaricaCorrente() {
    const int r = Corrente();
    if (r >= 0) {
        TiranteCorrente = *tiranti_[r];
        ProfonditaTirante = ospite_->Posizione.y - TiranteCorrente.Posizione.y;
    }
    for (TZeEdit* e : findChildren<TZeEdit*>()) e->Aggiorna();
    RadioG1->SetItemIndex(TiranteCorrente.TipoTirante);
    RadioG1Click();
}

// The same force field serves both types, as the applied pull of an active anchor or the
// resistance of a passive one, so its caption changes with the type. Shear resistance can be
// edited only for a passive anchor.
void SchedaTiranti::RadioG1Click() {
    const bool passivo = TiranteCorrente.TipoTirante == 1;
    EditTaglio->SetEnabled(passivo);
    QString testo;
    if (Lingua == 1)
        testo = QString::fromUtf8(passivo ? "Tensile strength " : "Tension applied ");
    else
        testo = QString::fromUtf8(passivo ? "Resistenza (minimo tra trazione e sfilamento) " : "Tiro applicato ");
    if (Lingua == 1 && ingleseSenzaSpazio_) testo = testo.trimmed();
    // Setting the text replaces the whole caption, so the unit has to be appended again each time.
    LabelTiro->setText(testo + QString::fromStdString(EtichettaUnita(FORZA_ELEMENTO)));
}

// Reads the fields in any case, but with no current row the values stay in the working copy and no
// anchor is touched.
void SchedaTiranti::ConfermaTirante() {
    for (TZeEdit* e : findChildren<TZeEdit*>()) e->GetValue();
    const int r = Corrente();
    if (r < 0) return;
    // From depth back to absolute height: head at 10.0 and depth 1.5 give 8.5.
    TiranteCorrente.Posizione.y = ospite_->Posizione.y - ProfonditaTirante;
    *tiranti_[r] = TiranteCorrente;
    tiranti_[r]->Posizione.y = ospite_->Posizione.y - ProfonditaTirante;
    tiranti_[r]->CostruisciSagoma();
    // Takes back the rebuilt outline, so that the next commit does not start from the old one.
    TiranteCorrente = *tiranti_[r];
    Griglia->RefreshData();
    // The host's editor may not have set its preview yet.
    if (Ridisegna) Ridisegna();
}

void SchedaTiranti::btadd2Click() {
    const double base = ospite_->Posizione.y - altezza_();
    // The first anchor goes 0.4 m below the head.
    PuntoR testa = ospite_->Posizione - PuntoR(0.0, 0.4);
    if (numero_ > 0) {
        // With the base at 5.0 and a diameter of 20, a last anchor at 9.6 puts the new one at 9.2;
        // one at 5.3 would give 4.9, raised to 5.0; one at 5.1 ends the command, since 5.1 - 0.2
        // is already below the base.
        const cTirante* ultimo = tiranti_[numero_ - 1];
        // No room left: the last anchor already reaches the base.
        if (ultimo->Posizione.y - 0.01 * ultimo->Diametro <= base) return;
        // Two drilling diameters (centimetres) below the last one, at most down to the base.
        testa = PuntoR(ospite_->Posizione.x, std::max(base, ultimo->Posizione.y - 0.02 * ultimo->Diametro));
    }
    auto* t = new cTirante(testa);
    t->LarghezzaCordolo = 0.0;
    t->AltezzaCordolo = 0.0;
    t->Posizione = testa;
    t->Attivo = ospite_->Attivo;
    // Built only after curb, position and active flag have their final values.
    t->CostruisciSagoma();
    // From here the host's list owns the anchor, and numero_, already increased, is also the grid
    // row of the new one.
    AccodaPosseduto(tiranti_, numero_, t);
    Griglia->SetDataRowCount(numero_);
    Griglia->SetCurrentDataRow(numero_);
    Griglia->RefreshData();
    CaricaCorrente();
    if (Ridisegna) Ridisegna();
}

void SchedaTiranti::btDel2Click() {
    const int r = Corrente();
    if (r < 0) return;
    EliminaPosseduto(tiranti_, numero_, r);
    Griglia->SetDataRowCount(numero_);
    // The selection moves to the last remaining anchor, wherever the deleted one stood.
    if (numero_ > 0) Griglia->SetCurrentDataRow(numero_);
    Griglia->RefreshData();
    if (numero_ == 0) {
        // The fields show a default anchor that belongs to no host.
        TiranteCorrente = cTirante();
        ProfonditaTirante = 0.0;
    }
    CaricaCorrente();
    if (Ridisegna) Ridisegna();
}

// An anchor goes when its axis less one diameter, converted from centimetres, is at or below the
// base. With the base at 5.0 and diameters of 20, an anchor at 8.0 stays and one at 5.1 is
// removed.
int SchedaTiranti::EliminaTirantiEsterni(const std::function<void()>& perOgniEliminato) {
    const double base = ospite_->Posizione.y - altezza_();
    int eliminati = 0;
    for (int i = 0; i < numero_;) {
        const cTirante* t = tiranti_[i];
        if (base >= t->Posizione.y - 0.01 * t->Diametro) {
            // The next anchor moves into place i, so the index advances only when nothing was
            // removed; the callback then sees the reduced count.
            EliminaPosseduto(tiranti_, numero_, i);
            ++eliminati;
            if (perOgniEliminato) perOgniEliminato();
        } else {
            ++i;
        }
    }
    Griglia->SetDataRowCount(numero_);
    return eliminati;
}

// Writes straight into the host's anchors, bypassing the working copy; an empty list is left
// alone.
void SchedaTiranti::AllineaTiranti() {
    for (int i = 0; i < numero_; ++i) {
        tiranti_[i]->Attivo = ospite_->Attivo;
        tiranti_[i]->Colore = ospite_->Colore;
    }
}
