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
#include "U_frmgrphstriscia2.h"
#include "U_gestionedidascalie.h"
#include "U_gestionedisegno.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_utility.h"
#include "U_frmdidascalia.h"
#include "U_frmimpaginatore.h"
#include "U_frmpreview.h"

namespace {

// A device that draws nothing and keeps the box of what is drawn on a
// picture of its size: every line, outline and text, a text measured as the
// image canvas of the figure's resolution measures it (with its text floor).
// The picture's background (a rectangle over the whole of it) is no part of
// the drawing.
class IngombroFigura : public TCanvas {
public:
    IngombroFigura(int larghezza, int altezza, int dpi, bool oltre = false)
        : larghezza_(larghezza), altezza_(altezza), oltre_(oltre), misura_(1, 1, clWhite, dpi),
          box_{1e300, 1e300, -1e300, -1e300} {}
    // The box of everything drawn (device units: left, top, right, bottom);
    // left beyond right when nothing was.
    const double* Box() const { return box_; }
    // Asked (oltre), the labels are placed as if the picture reached as far
    // again beyond each edge: one that finds no room on the picture stands
    // beyond it, where the measure sees it and the view widens for it once,
    // instead of being left out of a figure that can hold it.
    bool AreaDisegno(TRect& area) const override {
        if (!oltre_) return TCanvas::AreaDisegno(area);
        area = TRect(-larghezza_, -altezza_, 2 * larghezza_, 2 * altezza_);
        return true;
    }

    void Polyline(const TPoint* punti, int n) override { Includi(punti, n); }
    void Polygon(const TPoint* punti, int n) override { Includi(punti, n); }
    void Ellipse(int x1, int y1, int x2, int y2) override { Includi(x1, y1, x2, y2); }
    void Rectangle(int x1, int y1, int x2, int y2) override {
        if (std::min(x1, x2) <= 0 && std::min(y1, y2) <= 0 && std::max(x1, x2) >= larghezza_ &&
            std::max(y1, y2) >= altezza_)
            return;
        Includi(x1, y1, x2, y2);
    }
    void TextOut(int x, int y, const std::string& testo) override {
        const TSize e = TextExtent(testo);
        const int a = GetTextAlign();
        const double dx = (a & TA_CENTER) == TA_CENTER ? -e.cx / 2.0 : (a & TA_RIGHT) ? -e.cx : 0.0;
        const double dy = (a & TA_BASELINE) == TA_BASELINE ? -0.8 * e.cy : (a & TA_BOTTOM) ? -e.cy : 0.0;
        // The corners turned counter-clockwise on the device (y down) about
        // the reference point.
        const double r = Font->Orientation / 10.0 * 3.14159265358979323846 / 180.0;
        const double c = std::cos(r), s = std::sin(r);
        for (const double u : {dx, dx + e.cx})
            for (const double v : {dy, dy + e.cy}) Includi(x + u * c + v * s, y - u * s + v * c);
    }
    TSize TextExtent(const std::string& testo) override {
        TCanvas* m = misura_.Canvas();
        m->Font->Assign(*Font);
        return m->TextExtent(testo);
    }
    int GetDeviceCaps(int indice) const override {
        if (indice == HORZRES) return larghezza_;
        if (indice == VERTRES) return altezza_;
        return misura_.Canvas()->GetDeviceCaps(indice);
    }
    int AltezzaMinimaTesto() const override {
        return misura_.Canvas()->AltezzaMinimaTesto();
    }

protected:
    void DisegnaLinea(int x1, int y1, int x2, int y2) override { Includi(x1, y1, x2, y2); }

private:
    int larghezza_, altezza_;
    bool oltre_;
    mutable CanvasImmagine misura_;  // measures; never painted on
    double box_[4];

    void Includi(double x, double y) {
        box_[0] = std::min(box_[0], x);
        box_[1] = std::min(box_[1], y);
        box_[2] = std::max(box_[2], x);
        box_[3] = std::max(box_[3], y);
    }
    void Includi(int x1, int y1, int x2, int y2) {
        Includi(x1, y1);
        Includi(x2, y2);
    }
    void Includi(const TPoint* punti, int n) {
        for (int k = 0; punti && n >= 2 && k < n; ++k) Includi(punti[k].x, punti[k].y);
    }
};

}  // namespace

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
        tornataSuperficie_ = tornataSuperficie_ || superficie != -1;
        VistaFigura v(w_, vista, superficie);
        larghezza = LarghezzaFiguraPixel();
        v.Adatta(larghezza, static_cast<int>(std::lround(larghezza * 0.63)));
        altezza = AltezzaFigura(larghezza);
        v.Adatta(larghezza, altezza);
        altezza = v.Ritaglia(larghezza, altezza);
        CanvasImmagine im(larghezza, altezza, w_->Stato.ColoreSfondo, DPI_FIGURA);
        v.Disegna(im.Canvas(), larghezza, altezza);
        return im.SalvaMemoria(jpeg, "JPEG", 90, DPI_FILE_FIGURA);
    }
    bool DisegnaVista(int vista, int superficie, TCanvas& canvas, int larghezza, int altezza) override {
        VistaFigura v(w_, vista, superficie);
        v.Adatta(larghezza, altezza);
        v.Disegna(&canvas, larghezza, altezza);
        return true;
    }
    // The counter is written in the figure's language by the window going
    // back to its surface after a figure of another (with the slice
    // windows) and by the drawing of the surfaces by conditions, which
    // leaves it for the screen's next render: both again in the program's.
    void LinguaRipristinata() override {
        w_->ScriviContatore();
        if (!tornataSuperficie_) return;
        tornataSuperficie_ = false;
        if (frmGrphStriscia2) frmGrphStriscia2->Aggiorna();
        if (frmCarStrisce) frmCarStrisce->MostraDettagliSuperficie();
    }

private:
    TfrmGrafica* w_;
    bool tornataSuperficie_ = false;

    // The view of a figure shown while it lives; the window's view,
    // surface, zoom and fitting device given back at its end.
    class VistaFigura {
    public:
        VistaFigura(TfrmGrafica* w, int vista, int superficie)
            : w_(w), zoom_(w->Zoom), modo_(ModoDisegno), superficie_(superficie),
              dispositivo_{w->Stato.LarghezzaDispositivo, w->Stato.AltezzaDispositivo,
                           w->Stato.TestoMinimoDispositivo},
              maiuscole_(w->Stato.MaiuscoleMinime) {
            w_->LeggiVista(vista_, superficie0_);
            w_->ImpostaVista(vista, superficie);
        }
        ~VistaFigura() {
            ModoDisegno = modo_;
            {
                // The window's zoom comes back below: its view is not fitted
                // again on the way (for view 7 a pass over every surface, at
                // every figure).
                const int ottimale = std::exchange(w_->ZoomOttimale, 0);
                w_->ImpostaVista(vista_, superficie_ != -1 ? superficie0_ : -1);
                w_->ZoomOttimale = ottimale;
            }
            w_->Zoom = zoom_;
            w_->Stato.LarghezzaDispositivo = dispositivo_[0];
            w_->Stato.AltezzaDispositivo = dispositivo_[1];
            w_->Stato.TestoMinimoDispositivo = dispositivo_[2];
            w_->Stato.MaiuscoleMinime = maiuscole_;
            w_->Ridisegna();
        }
        VistaFigura(const VistaFigura&) = delete;
        VistaFigura& operator=(const VistaFigura&) = delete;
        // The whole view fitted to a picture of w x h at the print
        // resolution, whatever the window's zoom.
        void Adatta(int larghezza, int altezza) {
            if (w_->Stato.Vista == VISTA_FORZE) AggiornaFasciaDiagrammi(w_->Stato, SuperficieCorrente);
            ImpostaDispositivoGrafica(w_->Stato, larghezza, altezza, DPI_FIGURA);
            // The capitals of the paper's size.
            w_->Stato.MaiuscoleMinime = MaiuscoleCarta(DPI_FIGURA);
            ImpostaTestoMinimo(w_->Stato);
            ::CalcolaEstensioneVista(w_->Stato, w_->Zoom);
            // A figure shows the whole of what the view draws: the view is
            // widened until every line, outline and text lies on the picture
            // whole, so that no part of the model (an anchor's end, a work
            // beyond the surface's ends, a load's arrow) and no label is cut by
            // the edge of the paper (a few rounds: the texts' floor makes them
            // larger in the drawing's units as the view grows).
            FinestraZoom& z = w_->Zoom;
            for (int giro = 0; giro < 5; ++giro) {
                Mappatura ora;
                if (!::ImpostaMappatura(z, larghezza, altezza, ora)) break;
                // In the forces figure, whose names of the works and loads
                // crowd over the crest, the first round finds room for the
                // labels beyond the edge; the later ones place them on the
                // picture as drawn, so that the view widens for them once
                // and never runs away.
                IngombroFigura misura(larghezza, altezza, DPI_FIGURA, giro == 0 && w_->Stato.Vista == VISTA_FORZE);
                Disegna(&misura, larghezza, altezza);
                const double* b = misura.Box();
                // Nothing is to touch the edge: what comes nearer than half
                // the border widens the view to a border beyond it.
                const double bordo = 0.01 * larghezza, vicino = bordo / 2.0;
                if (b[0] > b[2] || (b[0] >= vicino && b[1] >= vicino && b[2] <= larghezza - vicino &&
                                    b[3] <= altezza - vicino))
                    break;
                const double sinistra = std::min(0.0, b[0] - bordo), destra = std::max<double>(larghezza, b[2] + bordo);
                const double cima = std::min(0.0, b[1] - bordo), fondo = std::max<double>(altezza, b[3] + bordo);
                Inquadra(ora, sinistra, cima, destra, fondo);
            }
        }
        // The height of the picture of w x h fitted by Adatta that holds what
        // it draws with its border, no lower than the lowest figure: the
        // rows of the picture left empty above and below go (the view then
        // shows the same drawing at the same scale on a lower picture).
        int Ritaglia(int larghezza, int altezza) {
            Mappatura m;
            if (!::ImpostaMappatura(w_->Zoom, larghezza, altezza, m)) return altezza;
            IngombroFigura misura(larghezza, altezza, DPI_FIGURA);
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
            Inquadra(m, 0.0, cima, larghezza, fondo);
            return static_cast<int>(fondo - cima);
        }
        void Disegna(TCanvas* canvas, int larghezza, int altezza) {
            ModoDisegno = MODO_IMMAGINE;
            w_->DisegnaSuCanvas(canvas, larghezza, altezza);
        }

    private:
        // The view's box made the device rectangle given (device units of
        // the mapping m): the next mapping shows it on a picture of its
        // size at the same scale.
        void Inquadra(const Mappatura& m, double sinistra, double cima, double destra, double fondo) {
            FinestraZoom& z = w_->Zoom;
            const TPoint a = m.DispositivoALogico(TPoint(TroncaInt(std::floor(sinistra)), TroncaInt(std::ceil(fondo))));
            const TPoint c = m.DispositivoALogico(TPoint(TroncaInt(std::ceil(destra)), TroncaInt(std::floor(cima))));
            z.BoxMinX = std::min(a.x, c.x);
            z.BoxMaxX = std::max(a.x, c.x);
            z.BoxMinY = std::min(a.y, c.y);
            z.BoxMaxY = std::max(a.y, c.y);
            // A thing far off (a value read from a file) may reach the edge
            // of the int range: the extent is clamped as the view's.
            z.EstensioneX = TroncaInt(std::clamp(static_cast<double>(z.BoxMaxX) - z.BoxMinX, 1.0, 2.0e9));
            z.EstensioneY = TroncaInt(std::clamp(static_cast<double>(z.BoxMaxY) - z.BoxMinY, 1.0, 2.0e9));
            z.PanX = z.PanY = 0;
        }

        TfrmGrafica* w_;
        FinestraZoom zoom_;
        int modo_;
        int superficie_;
        int dispositivo_[3];
        double maiuscole_;
        int vista_ = 0, superficie0_ = -1;
    };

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
