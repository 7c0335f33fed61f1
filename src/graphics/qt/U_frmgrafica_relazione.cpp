// What the results window does for the report and the drawing pages: its
// views as figures of the report, its captions (painted, picked, dragged,
// edited, listed), the page layouter's options and the print preview with
// the printing of the pages.
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Dati.h"
#include "Pl_canvas.h"
#include "Pl_messaggi.h"
#include "Pl_notifica.h"
#include "QtCanvas.h"
#include "SorgenteFigure.h"
#include "U_disegnodiagrammi.h"
#include "U_frmgrafica.h"
#include "U_gestionedidascalie.h"
#include "U_gestionedisegno.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_utility.h"
#include "U_frmdidascalia.h"
#include "U_frmimpaginatore.h"
#include "U_frmpreview.h"

namespace {

// A device that draws nothing and keeps the box of the texts placed on a
// picture of its size (their reference point on it), measured as the image canvas of the
// figure's resolution measures them (with its text floor).
class IngombroTesti : public TCanvas {
public:
    IngombroTesti(int larghezza, int altezza, int dpi)
        : larghezza_(larghezza), altezza_(altezza), misura_(1, 1, clWhite, dpi),
          box_{0.0, 0.0, static_cast<double>(larghezza), static_cast<double>(altezza)} {}
    // The box of the picture grown to the texts placed on it (device
    // units: left, top, right, bottom).
    const double* Box() const { return box_; }

    void Polyline(const TPoint*, int) override {}
    void Polygon(const TPoint*, int) override {}
    void Ellipse(int, int, int, int) override {}
    void Rectangle(int, int, int, int) override {}
    void TextOut(int x, int y, const std::string& testo) override {
        const TSize e = TextExtent(testo);
        const int a = GetTextAlign();
        const double dx = (a & TA_CENTER) == TA_CENTER ? -e.cx / 2.0 : (a & TA_RIGHT) ? -e.cx : 0.0;
        const double dy = (a & TA_BASELINE) == TA_BASELINE ? -0.8 * e.cy : (a & TA_BOTTOM) ? -e.cy : 0.0;
        // The corners turned counter-clockwise on the device (y down) about
        // the reference point.
        const double r = Font->Orientation / 10.0 * 3.14159265358979323846 / 180.0;
        const double c = std::cos(r), s = std::sin(r);
        double b[4] = {1e300, 1e300, -1e300, -1e300};
        for (const double u : {dx, dx + e.cx})
            for (const double v : {dy, dy + e.cy}) {
                const double px = x + u * c + v * s, py = y - u * s + v * c;
                b[0] = std::min(b[0], px);
                b[1] = std::min(b[1], py);
                b[2] = std::max(b[2], px);
                b[3] = std::max(b[3], py);
            }
        // A text placed off the picture goes with what it labels there.
        if (x < 0 || x > larghezza_ || y < 0 || y > altezza_) return;
        box_[0] = std::min(box_[0], b[0]);
        box_[1] = std::min(box_[1], b[1]);
        box_[2] = std::max(box_[2], b[2]);
        box_[3] = std::max(box_[3], b[3]);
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
    void DisegnaLinea(int, int, int, int) override {}

private:
    int larghezza_, altezza_;
    mutable CanvasImmagine misura_;  // measures; never painted on
    double box_[4];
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
        VistaFigura v(w_, vista, superficie);
        larghezza = LarghezzaFiguraPixel();
        v.Adatta(larghezza, static_cast<int>(std::lround(larghezza * 0.63)));
        altezza = AltezzaFigura(larghezza);
        v.Adatta(larghezza, altezza);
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

private:
    TfrmGrafica* w_;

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
            w_->ImpostaVista(vista_, superficie_ != -1 ? superficie0_ : -1);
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
            // A label cut by the edge of the paper cannot be read: the view
            // is widened until every text placed on the picture lies on it
            // whole (a few rounds: the texts' floor makes them larger in the
            // drawing's units as the view grows, and the wider view may place
            // more texts on it).
            FinestraZoom& z = w_->Zoom;
            for (int giro = 0; giro < 5; ++giro) {
                Mappatura ora;
                if (!::ImpostaMappatura(z, larghezza, altezza, ora)) break;
                IngombroTesti misura(larghezza, altezza, DPI_FIGURA);
                Disegna(&misura, larghezza, altezza);
                const double* b = misura.Box();
                if (b[0] >= 0.0 && b[1] >= 0.0 && b[2] <= larghezza && b[3] <= altezza) break;
                const Mappatura& m = ora;
                // A little beyond the texts, so that none touches the edge.
                const double bordo = 0.01 * larghezza;
                const TPoint a = m.DispositivoALogico(
                    TPoint(TroncaInt(std::floor(b[0] - bordo)), TroncaInt(std::floor(b[3] + bordo))));
                const TPoint c = m.DispositivoALogico(
                    TPoint(TroncaInt(std::ceil(b[2] + bordo)), TroncaInt(std::ceil(b[1] - bordo))));
                z.BoxMinX = std::min(a.x, c.x);
                z.BoxMaxX = std::max(a.x, c.x);
                z.BoxMinY = std::min(a.y, c.y);
                z.BoxMaxY = std::max(a.y, c.y);
                // A text far off (a value read from a file) may reach the
                // edge of the int range: the extent is clamped as the view's.
                z.EstensioneX = TroncaInt(std::clamp(static_cast<double>(z.BoxMaxX) - z.BoxMinX, 1.0, 2.0e9));
                z.EstensioneY = TroncaInt(std::clamp(static_cast<double>(z.BoxMaxY) - z.BoxMinY, 1.0, 2.0e9));
                z.PanX = z.PanY = 0;
            }
        }
        void Disegna(TCanvas* canvas, int larghezza, int altezza) {
            ModoDisegno = MODO_IMMAGINE;
            w_->DisegnaSuCanvas(canvas, larghezza, altezza);
        }

    private:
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
