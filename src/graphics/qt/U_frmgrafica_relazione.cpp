// What the results window does for the report and the drawing pages: its
// views as figures of the report, its captions (painted, picked, dragged,
// edited, listed), the page layouter's options and the print preview with
// the printing of the pages.
#include <QStringList>
#include <cstring>

#include "Dati.h"
#include "Pl_messaggi.h"
#include "Pl_notifica.h"
#include "SorgenteFigure.h"
#include "U_frmgrafica.h"
#include "U_gestionedidascalie.h"
#include "U_gestionedisegno.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "U_frmdidascalia.h"
#include "U_frmimpaginatore.h"
#include "U_frmpreview.h"

// The window's views for the report: each rendered as a JPEG, the window's
// own view and surface back afterwards.
class FigureGrafica : public SorgenteFigure {
public:
    explicit FigureGrafica(TfrmGrafica* w) : w_(w) {}
    bool ImmagineVista(int vista, int superficie, std::vector<uint8_t>& jpeg, int& larghezza,
                       int& altezza) override {
        int vista0 = 0, superficie0 = -1;
        w_->LeggiVista(vista0, superficie0);
        w_->ImpostaVista(vista, superficie);
        const bool ok = w_->SalvaImmagineStream(jpeg, larghezza, altezza);
        w_->ImpostaVista(vista0, superficie != -1 ? superficie0 : -1);
        return ok;
    }

private:
    TfrmGrafica* w_;
};

// The window's views painted on the pages of the print preview.
class VisteGrafica : public PittoreViste {
public:
    explicit VisteGrafica(TfrmGrafica* w) : w_(w) {}
    void DisegnaVista(Ze_Dxf* d, int vista) override {
        const int prima = w_->Stato.Vista;
        w_->Stato.Vista = vista;
        // Each drawing with the fonts of its own view.
        w_->CreaFontVista();
        w_->Disegna(d);
        w_->Stato.Vista = prima;
        w_->CreaFontVista();
    }

private:
    TfrmGrafica* w_;
};

void TfrmGrafica::CollegaRelazione() {
    figure_ = new FigureGrafica(this);
    viste_ = new VisteGrafica(this);
    FigureFinestraRisultati = figure_;
}

void TfrmGrafica::ScollegaRelazione() {
    if (FigureFinestraRisultati == figure_) FigureFinestraRisultati = nullptr;
    if (frmElencoDida) frmElencoDida->close();
}

void TfrmGrafica::LiberaRelazione() {
    ScollegaRelazione();
    delete figure_;
    delete viste_;
    figure_ = nullptr;
    viste_ = nullptr;
}

QStringList TfrmGrafica::NomiViste() {
    const char* nomi[][2] = {
        {"Profilo", "Profile"},
        {"Maglia centri", "Centre grid"},
        {"Curve di livello", "Contours"},
        {"Mappa Fs", "Fs map"},
        {"Centro/raggio", "Centre/radius"},
        {"Superficie", "Slices"},
        {"Forze strisce", "Slice forces"},
        {"Superfici per condizioni", "Surfaces for conditions"},
        {"Analisi sensitività", "Sensitivity analysis"},
        {"Accelerogramma", "Accelerogram"},
        {"Livelli di falda", "Water levels"},
        {"Posizione interventi", "Intervention positions"},
        {"Resistenza interventi", "Intervention resistance"},
    };
    QStringList l;
    for (const auto& n : nomi) l << QString::fromUtf8(Testo(n[0], n[1]));
    return l;
}

void TfrmGrafica::DisegnaDidascalieVista(Ze_Dxf* d) {
    if (!OpzioniGriglia.MostraDidascalie) return;
    DisegnaDidascalie(d, Didascalie, Stato.Vista, 0, &Impaginatore.Scala, -1, -1, -2, false);
}

void TfrmGrafica::btDidaClick() {
    // The view's caption, when it has one, is the model of the new one.
    DIDASCALIA d;
    int esistente = -1;
    for (int i = 0; i < Didascalie.count && esistente < 0; ++i)
        if (Didascalie.Elemento(i)->Vista == Stato.Vista) esistente = i;
    if (esistente >= 0) {
        d = *Didascalie.Elemento(esistente);
    } else {
        const QStringList nomi = NomiViste();
        const std::string testo =
            Stato.Vista >= 0 && Stato.Vista < nomi.size()
                ? nomi[Stato.Vista].toStdString()
                : std::string(Testo("Disegno ", "Drawing ")) + std::to_string(Didascalie.count + 1);
        ImpostaTestoDidascalia(d, testo.c_str());
        d.Font.lfHeight = -37;
        d.Font.lfWeight = FW_NORMAL;
        std::strcpy(d.Font.lfFaceName, "Arial");
        d.Colore = clBlack;
        d.Vista = Stato.Vista;
    }
    d.Riquadro = RettangoloR();
    d.Fase = -1;
    if (ApriEditorDidascalia(d, 185, nullptr, Lingua) != 1 || d.Testo[0] == '\0') return;
    d.Riquadro.Rotazione = d.Angolo;
    if (!Didascalie.Aggiungi(d)) return;
    NotificaFinestraPrincipale(NOTIFICA_MODIFICA);
    if (frmElencoDida) frmElencoDida->Aggiorna();
    Ridisegna();
}

void TfrmGrafica::Didascalie1Click() {
    if (!frmElencoDida)
        frmElencoDida = new TfrmElencoDida(this, [this] { Ridisegna(); }, Lingua, 184,
                                           &OpzioniGriglia.MostraDidascalie, NomiViste(), Didascalie);
    frmElencoDida->show();
    frmElencoDida->raise();
}

bool TfrmGrafica::PremiDidascalia(TPoint l, bool doppio) {
    didascaliaTrascinata_ = -1;
    if (!OpzioniGriglia.MostraDidascalie || Didascalie.Vuota()) return false;
    int i = TrovaDidascalia(l.x, l.y, Stato.Vista, Didascalie, -1, false);
    if (i < 0) return false;
    if (doppio) {
        trascinaRettangolo_ = false;
        ModificaDidascalia(Didascalie, i, 185, -1, Lingua);
        Ridisegna();
        return true;
    }
    didascaliaTrascinata_ = i;
    const RettangoloR& r = Didascalie.Elemento(i)->Riquadro;
    rettangoloTrascinato_ = TRect(static_cast<int>(r.Left), static_cast<int>(r.Top), static_cast<int>(r.Right),
                                  static_cast<int>(r.Bottom));
    didascaliaIniziale_ = rettangoloTrascinato_;
    trascinaRettangolo_ = true;
    update();
    return true;
}

bool TfrmGrafica::RilasciaDidascalia() {
    const int i = didascaliaTrascinata_;
    didascaliaTrascinata_ = -1;
    if (i < 0 || i >= Didascalie.count) return false;
    const int dx = rettangoloTrascinato_.Left - didascaliaIniziale_.Left;
    const int dy = rettangoloTrascinato_.Top - didascaliaIniziale_.Top;
    if (dx != 0 || dy != 0) {
        SpostaDidascalia(*Didascalie.Elemento(i), dx, dy);
        NotificaFinestraPrincipale(NOTIFICA_MODIFICA);
        if (frmElencoDida) frmElencoDida->Aggiorna();
    }
    return true;
}

void TfrmGrafica::ToolButton1Click() {
    TfrmOpzImpaginatore d(this, Impaginatore);
    d.ShowModal();
}

void TfrmGrafica::btPreviewClick() {
    if (Impaginatore.NumeroDisegni == 0) Impaginadisegno1Click();
    int stampa = 0;
    {
        TfrmPreview f(this, &stampa, Impaginatore, viste_, StampanteCorrente());
        f.ShowModal();
    }
    Ridisegna();
    if (stampa == 1) StampaImpaginazione(this, StampanteCorrente(), Impaginatore, viste_);
}
