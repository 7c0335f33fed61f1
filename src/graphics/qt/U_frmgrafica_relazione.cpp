// What the results window does for the report and the drawing pages: its
// views as figures of the report, its captions (painted, picked, dragged,
// edited, listed), the page layouter's options and the print preview with
// the printing of the pages.
#include <QLabel>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "Dati.h"
#include "Pl_canvas.h"
#include "Pl_messaggi.h"
#include "Pl_notifica.h"
#include "QtCanvas.h"
#include "SorgenteFigure.h"
#include "U_disegnodiagrammi.h"
#include "U_frmcarstrisce.h"
#include "U_frmgrafica.h"
#include "U_gestionedidascalie.h"
#include "U_gestionedisegno.h"
#include "U_ingombrodisegno.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_utility.h"
#include "U_frmdidascalia.h"
#include "U_frmimpaginatore.h"
#include "U_frmpreview.h"

// The window's views for the report, each drawn for the page: the whole
// view fitted to a picture as wide as the printed figure at the print
// resolution (its texts then get the device's floor on paper), whatever the
// window's size and zoom; the window's own view, surface and zoom back
// afterwards.
class FigureGrafica : public SorgenteFigure {
public:
    explicit FigureGrafica(TfrmGrafica* w) : w_(w) {}
    bool ImmagineVista(int vista, int superficie, std::vector<uint8_t>& jpeg, int& larghezza,
                       int& altezza) override {
        if (superficie == FIGURA_SOLO_MAGLIA && !GrigliaSola(vista)) return false;
        tornataSuperficie_ = tornataSuperficie_ || superficie >= 0;
        VistaFigura v(w_, vista, superficie);
        larghezza = LarghezzaFiguraPixel();
        altezza = Impagina(v, larghezza);
        CanvasImmagine im(larghezza, altezza, w_->Stato.ColoreSfondo, DPI_FIGURA);
        v.Disegna(im.Canvas(), larghezza, altezza);
        return im.SalvaMemoria(jpeg, "JPEG", 90, DPI_FILE_FIGURA);
    }
    // On a canvas of the figure's size (as ImmagineVista gave it), the
    // figure as it paints it; on another, the view fitted to the canvas.
    bool DisegnaVista(int vista, int superficie, TCanvas& canvas, int larghezza, int altezza) override {
        if (superficie == FIGURA_SOLO_MAGLIA && !GrigliaSola(vista)) return false;
        VistaFigura v(w_, vista, superficie);
        if (larghezza != LarghezzaFiguraPixel() || Impagina(v, larghezza) != altezza) v.Adatta(larghezza, altezza);
        v.Disegna(&canvas, larghezza, altezza);
        return true;
    }
    // The counter is written in the figure's language by the window going
    // back to its surface after a figure of another (with the surface's
    // details) and by the drawing of the surfaces by conditions, which
    // leaves it for the screen's next render: both again in the program's.
    // (The slice window is left as it was by the figures.)
    void LinguaRipristinata() override {
        w_->ScriviContatore();
        if (!tornataSuperficie_) return;
        tornataSuperficie_ = false;
        if (frmCarStrisce) frmCarStrisce->MostraDettagliSuperficie();
    }

private:
    TfrmGrafica* w_;
    bool tornataSuperficie_ = false;

    // The figure of the grid alone: of the map or of the contours, when the
    // grid is small against its section.
    static bool GrigliaSola(int vista) {
        return (vista == VISTA_MAPPA || vista == VISTA_CURVE) && MagliaPiccola();
    }

    // The view of a figure shown while it lives; the window's view,
    // surface, zoom and fitting device given back at its end, and the box
    // of the safety factors where the window keeps it (a figure's drawing
    // writes back where it placed it): every drawing of a figure starts
    // from the window's anchor, whatever was drawn before it. What the
    // figure's fitting and drawing write beside the window's record and
    // the window's next paint does not make again comes back too: the
    // limits of the picture (the diagrams of views 8, 10 and 11 are drawn
    // within them), the chosen slice and work, and the places of the
    // legends the window picks; so the window paints, after a report, what
    // it painted before.
    class VistaFigura {
    public:
        VistaFigura(TfrmGrafica* w, int vista, int superficie)
            : w_(w), zoom_(w->Zoom), modo_(ModoDisegno), superficie_(superficie < 0 ? -1 : superficie),
              dispositivo_{w->Stato.LarghezzaDispositivo, w->Stato.AltezzaDispositivo,
                           w->Stato.TestoMinimoDispositivo},
              maiuscole_(w->Stato.MaiuscoleMinime), riquadroFS_(OpzioniGriglia.RiquadroFS), limiti_(LimitiDisegno),
              striscia_(StrisciaCorrente), intervento_(InterventoCorrente),
              legenda_(w->Stato.RiquadroLegendaDisegnato), mappa_(w->Stato.RiquadroMappaDisegnato) {
            w_->LeggiVista(vista_, superficie0_);
            w_->FiguraInCorso = true;
            w_->ImpostaVista(vista, superficie_);
            // The grid alone: the drawing shows it and its legend only, and
            // the figure is framed on them.
            w_->Stato.SoloMaglia = superficie == FIGURA_SOLO_MAGLIA;
        }
        ~VistaFigura() {
            w_->Stato.SoloMaglia = false;
            ModoDisegno = modo_;
            StrisciaCorrente = striscia_;
            InterventoCorrente = intervento_;
            {
                // The window's zoom comes back below: its view is not fitted
                // again on the way (for view 7 a pass over every surface, at
                // every figure).
                const int ottimale = std::exchange(w_->ZoomOttimale, 0);
                w_->ImpostaVista(vista_, superficie_ != -1 ? superficie0_ : -1);
                w_->ZoomOttimale = ottimale;
                w_->FiguraInCorso = false;
            }
            w_->Zoom = zoom_;
            w_->Stato.LarghezzaDispositivo = dispositivo_[0];
            w_->Stato.AltezzaDispositivo = dispositivo_[1];
            w_->Stato.TestoMinimoDispositivo = dispositivo_[2];
            w_->Stato.MaiuscoleMinime = maiuscole_;
            OpzioniGriglia.RiquadroFS = riquadroFS_;
            LimitiDisegno = limiti_;
            w_->Stato.RiquadroLegendaDisegnato = legenda_;
            w_->Stato.RiquadroMappaDisegnato = mappa_;
            w_->Ridisegna();
        }
        VistaFigura(const VistaFigura&) = delete;
        VistaFigura& operator=(const VistaFigura&) = delete;
        // The whole view fitted to a picture of w x h at the print
        // resolution, whatever the window's zoom.
        void Adatta(int larghezza, int altezza, bool stretto = false) {
            if (w_->Stato.Vista == VISTA_FORZE) AggiornaFasciaDiagrammi(w_->Stato, SuperficieCorrente);
            ImpostaDispositivoGrafica(w_->Stato, larghezza, altezza, DPI_FIGURA);
            // The capitals of the paper's size.
            w_->Stato.MaiuscoleMinime = MaiuscoleCarta(DPI_FIGURA);
            ImpostaTestoMinimo(w_->Stato);
            ::CalcolaEstensioneVista(w_->Stato, w_->Zoom);
            // A figure shows the whole of what the view draws: no part of the
            // model (an anchor's end, a work beyond the surface's ends, a
            // load's arrow) and no label is cut by the edge of the paper. In
            // the forces figure, whose names of the works and loads crowd
            // over the crest, the labels first find room beyond the edge.
            ModoDisegno = MODO_IMMAGINE;
            w_->AllargaAlDisegno(larghezza, altezza, DPI_FIGURA, w_->Stato.Vista == VISTA_FORZE, false, 0.01, stretto);
        }
        // The height of the picture of w x h fitted by Adatta that holds what
        // it draws with its border, no lower than the lowest figure: the
        // rows of the picture left empty above and below go (the view then
        // shows the same drawing at the same scale on a lower picture).
        int Ritaglia(int larghezza, int altezza) {
            Mappatura m;
            if (!::ImpostaMappatura(w_->Zoom, larghezza, altezza, m)) return altezza;
            IngombroDisegno misura(larghezza, altezza, DPI_FIGURA);
            Disegna(&misura, larghezza, altezza);
            const double* b = misura.Box();
            const double bordo = 0.01 * larghezza;
            double cima = std::max(0.0, std::floor(b[1] - bordo));
            double fondo = std::min<double>(altezza, std::ceil(b[3] + bordo));
            const double minima = std::ceil(0.4 * larghezza);
            if (b[1] > b[3] || fondo - cima >= altezza - 1.0 || minima >= altezza) return altezza;
            if (fondo - cima < minima) {
                // Centred on what is drawn, within the picture.
                cima = std::clamp(std::floor((cima + fondo - minima) / 2.0), 0.0, altezza - minima);
                fondo = cima + minima;
            }
            w_->Inquadra(m, 0.0, cima, larghezza, fondo);
            return static_cast<int>(fondo - cima);
        }
        void Disegna(TCanvas* canvas, int larghezza, int altezza) {
            ModoDisegno = MODO_IMMAGINE;
            OpzioniGriglia.RiquadroFS = riquadroFS_;
            w_->DisegnaSuCanvas(canvas, larghezza, altezza);
        }

    private:
        TfrmGrafica* w_;
        FinestraZoom zoom_;
        int modo_;
        int superficie_;
        int dispositivo_[3];
        double maiuscole_;
        TRect riquadroFS_;
        LimitiDisegnoRisultati limiti_;
        int striscia_, intervento_;
        TRect legenda_, mappa_;
        int vista_ = 0, superficie0_ = -1;
    };

    // The figure's layout for the width: its height, the view fitted to it.
    // The proportion of what the view draws across the whole width (on a
    // picture a little higher than a square, the drawing made its box),
    // then the view fitted to a picture of it and its empty rows cut.
    int Impagina(VistaFigura& v, int larghezza) {
        v.Adatta(larghezza, larghezza * 11 / 10, true);
        const int altezza = AltezzaFigura(larghezza);
        v.Adatta(larghezza, altezza, true);
        return v.Ritaglia(larghezza, altezza);
    }
    // The height of a figure of the width: the fitted view's proportion,
    // kept between a low strip and a little more than a square.
    int AltezzaFigura(int larghezza) const {
        const FinestraZoom& z = w_->Zoom;
        const double proporzione =
            z.EstensioneX > 0 && z.EstensioneY > 0 ? static_cast<double>(z.EstensioneY) / z.EstensioneX : 0.63;
        return static_cast<int>(std::min<long>(std::lround(larghezza * std::clamp(proporzione, 0.4, 1.1)),
                                               larghezza * 11L / 10L));
    }
};

// The window's views painted on the pages of the print preview.
class VisteGrafica : public PittoreViste {
public:
    explicit VisteGrafica(TfrmGrafica* w) : w_(w) {}
    void DisegnaVista(Ze_Dxf* d, int vista) override {
        const int prima = w_->Stato.Vista;
        w_->Stato.Vista = vista;
        // Each drawing with the fonts of its own view, their capitals of the
        // paper's size, its labels placed apart.
        w_->CreaFontVista();
        const auto* mappato = dynamic_cast<const CanvasMappato*>(d->Canvas);
        const int dpi = mappato ? mappato->GetDeviceCaps(LOGPIXELSY) : 0;
        if (mappato && dpi > 0) {
            const double maiuscole = w_->Stato.MaiuscoleMinime;
            w_->Stato.MaiuscoleMinime = MaiuscoleCarta(dpi);
            const Mappatura& m = mappato->Mappa();
            {
                const FontLeggibili leggibili(
                    w_->Stato, std::fabs(static_cast<double>(m.EstensioneVista.x) / m.EstensioneFinestra.x));
                DisegnaConTestiPosti(*w_, *d);
            }
            w_->Stato.MaiuscoleMinime = maiuscole;
        } else {
            w_->Disegna(d);
        }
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
