// The texts of the results window as an engineer reads them, on the sample
// project, the report's project and a slope of 100 m x 20 m built by hand,
// at 1280 x 720 and 1600 x 1000, in both languages and with the largest
// font the font button gives: the capital letters drawn are never smaller
// than those of the window's menus, and no two texts cover each other
// (the legend has its own band, the dimension values their strip). On
// paper the report's figures have capitals of at least 1.8 mm, as
// LibreOffice prints them, and the Profile figure shows its section across
// most of the figure's width. Each text is measured as the canvas draws it:
// its box by the canvas's own extent, its capitals as the rows of ink of an
// "H" in its very font, so that the checks hold whatever fonts the machine
// has. The screenshots and the report's pages stay in the build folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDialog>
#include <QImage>
#include <QLabel>
#include <QFontMetricsF>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "../analysis/test_analisi_esempio.h"
#include "../report/ControlloRtf.h"
#include "FredlundKrahnAnalizzato.h"
#include "../report/qt/SenzaFattore.h"
#include "AiutiTest.h"
#include "ApplicazioneProva.h"
#include "Dati.h"
#include "ImmaginiProva.h"
#include "Main.h"
#include "Pl_notifica.h"
#include "SchermoProva.h"
#include "U_configurazione.h"
#include "Pl_shell.h"
#include "ProgettoEsempio.h"
#include "ProgettoRelazione.h"
#include "QtCanvas.h"
#include "QtRisponditore.h"
#include "RegistroMessaggi.h"
#include "SorgenteFigure.h"
#include "TastiProva.h"
#include "Radiog.h"
#include "U_carico.h"
#include "U_diagrammafs.h"
#include "U_disegnorisultati.h"
#include "U_frel.h"
#include "U_frmcerchi.h"
#include "U_frmdiagrammafs.h"
#include "U_frmopzvis.h"
#include "U_frmgrafica.h"
#include "U_generarelazione.h"
#include "U_parametri.h"
#include "U_pendio.h"
#include "U_ricalcolo.h"
#include "U_statusfile.h"
#include "U_superficirottura.h"
#include "U_tirante.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"
#include "Ze_msg.h"
#include "Ze_stream.h"

namespace fs = std::filesystem;

namespace {

// A screen larger than the two the tests give the program.
const bool SchermoImpostato = ImpostaSchermoProva(1600, 1000);

// The capitals of the menus' font, as the window measures them: within a
// pixel of what the font's own metric says.
int MaiuscoleMenu() {
    const int menu = static_cast<int>(AltezzaMaiuscoleInterfaccia());
    EXPECT_NEAR(menu, QFontMetricsF(QApplication::font("QMenu")).capHeight(), 1.5);
    return menu;
}

// The capitals a device font draws: an "H" in it, on a canvas of the same
// kind.
int MaiuscoleFont(const TFont& f) {
    static std::map<std::tuple<std::string, int, int>, int> misurate;
    const auto k = std::make_tuple(f.Name, f.Height, static_cast<int>(f.Style.bits));
    if (const auto i = misurate.find(k); i != misurate.end()) return i->second;
    const int lato = 3 * std::max(11, std::abs(f.Height)) + 8;
    CanvasImmagine im(lato, lato);
    TCanvas* c = im.Canvas();
    c->Font->Assign(f);
    c->Font->Orientation = 0;
    c->Font->Color = clBlack;
    c->SetTextAlign(TA_LEFT | TA_TOP);
    c->SetBkMode(TRANSPARENT);
    c->TextOut(4, 4, "H");
    return misurate[k] = RigheInchiostro(im.Immagine());
}

struct TestoMisurato {
    std::string Testo;
    double Box[4];  // left, top, right, bottom (device units)
    int Maiuscole;
    bool Visibile;
};

// A line drawn (device units) and what drew it.
struct LineaMisurata {
    double x1, y1, x2, y2;
    const char* Primitiva;
    TColor Colore;
    TPenStyle Stile;
};

// A canvas that passes everything on to a device canvas and keeps each text
// drawn, measured by that canvas, and each line drawn with a visible pen:
// the segments of lines, polylines, polygons and rectangles (the picture's
// background excepted).
class CanvasMisura : public TCanvas {
public:
    CanvasMisura(TCanvas* d, int w, int h) : d_(d), w_(w), h_(h) { Font->PixelsPerInch = d->Font->PixelsPerInch; }
    std::vector<TestoMisurato> Testi;
    std::vector<LineaMisurata> Linee;

    void Polyline(const TPoint* p, int n) override {
        Applica();
        d_->Polyline(p, n);
        for (int k = 0; k + 1 < n; ++k) Linea(p[k], p[k + 1], "polyline");
    }
    void Polygon(const TPoint* p, int n) override {
        Applica();
        d_->Polygon(p, n);
        for (int k = 0; n >= 2 && k < n; ++k) Linea(p[k], p[(k + 1) % n], "polygon");
    }
    void Ellipse(int a, int b, int c, int e) override {
        Applica();
        d_->Ellipse(a, b, c, e);
    }
    void Rectangle(int a, int b, int c, int e) override {
        Applica();
        d_->Rectangle(a, b, c, e);
        if (std::min(a, c) <= 0 && std::min(b, e) <= 0 && std::max(a, c) >= w_ && std::max(b, e) >= h_) return;
        const TPoint q[4] = {TPoint(a, b), TPoint(c, b), TPoint(c, e), TPoint(a, e)};
        for (int k = 0; k < 4; ++k) Linea(q[k], q[(k + 1) % 4], "rectangle");
    }
    void TextOut(int x, int y, const std::string& t) override {
        Applica();
        d_->TextOut(x, y, t);
        if (t.find_first_not_of(' ') == std::string::npos) return;
        const TSize e = d_->TextExtent(t);
        const int a = GetTextAlign();
        const double dx = (a & TA_CENTER) == TA_CENTER ? -e.cx / 2.0 : (a & TA_RIGHT) ? -e.cx : 0.0;
        const double dy = (a & TA_BASELINE) == TA_BASELINE ? -0.8 * e.cy : (a & TA_BOTTOM) ? -e.cy : 0.0;
        const double r = Font->Orientation / 10.0 * 3.14159265358979323846 / 180.0;
        const double c = std::cos(r), s = std::sin(r);
        TestoMisurato m{t, {1e300, 1e300, -1e300, -1e300}, MaiuscoleFont(*Font), false};
        for (const double u : {dx, dx + e.cx})
            for (const double v : {dy, dy + e.cy}) {
                const double px = x + u * c + v * s, py = y - u * s + v * c;
                m.Box[0] = std::min(m.Box[0], px);
                m.Box[1] = std::min(m.Box[1], py);
                m.Box[2] = std::max(m.Box[2], px);
                m.Box[3] = std::max(m.Box[3], py);
            }
        m.Visibile = m.Box[2] > 0 && m.Box[0] < w_ && m.Box[3] > 0 && m.Box[1] < h_;
        Testi.push_back(m);
    }
    TSize TextExtent(const std::string& t) override {
        Applica();
        return d_->TextExtent(t);
    }
    int GetDeviceCaps(int i) const override { return d_->GetDeviceCaps(i); }
    int AltezzaMinimaTesto() const override { return d_->AltezzaMinimaTesto(); }
    bool AreaDisegno(TRect& a) const override { return d_->AreaDisegno(a); }

protected:
    void DisegnaLinea(int x1, int y1, int x2, int y2) override {
        Applica();
        d_->MoveTo(x1, y1);
        d_->LineTo(x2, y2);
        Linea(TPoint(x1, y1), TPoint(x2, y2), "line");
    }

private:
    TCanvas* d_;
    int w_, h_;
    void Linea(TPoint a, TPoint b, const char* primitiva) {
        if (Pen->Style == psClear || (Pen->Color & 0xFFFFFF) == 0xFFFFFF) return;
        Linee.push_back({static_cast<double>(a.x), static_cast<double>(a.y), static_cast<double>(b.x),
                         static_cast<double>(b.y), primitiva, Pen->Color & 0xFFFFFF, Pen->Style});
    }
    void Applica() {
        d_->Pen->Assign(*Pen);
        d_->Brush->Assign(*Brush);
        d_->Font->Assign(*Font);
        d_->SetTextAlign(GetTextAlign());
        d_->SetBkMode(GetBkMode());
    }
};

// The pairs of visible texts whose boxes overlap by more than a pixel each
// way (the rounding of a mapped coordinate).
std::vector<std::string> Sovrapposti(const std::vector<TestoMisurato>& t) {
    std::vector<std::string> coppie;
    for (size_t i = 0; i < t.size(); ++i)
        for (size_t j = i + 1; j < t.size(); ++j) {
            if (!t[i].Visibile || !t[j].Visibile) continue;
            const double w = std::min(t[i].Box[2], t[j].Box[2]) - std::max(t[i].Box[0], t[j].Box[0]);
            const double h = std::min(t[i].Box[3], t[j].Box[3]) - std::max(t[i].Box[1], t[j].Box[1]);
            if (w > 1.0 && h > 1.0) coppie.push_back("\"" + t[i].Testo + "\" / \"" + t[j].Testo + "\"");
        }
    return coppie;
}

// The first few cases, one a line.
std::string Elenco(const std::vector<std::string>& casi) {
    std::string t;
    for (size_t k = 0; k < casi.size() && k < 8; ++k) t += "\n  " + casi[k];
    return t;
}

// The visible texts that a line drawn crosses: a line may run along the
// edge of a text (the line a name stands on, the tick a value ends at, a
// leader starting at its label), never through it, a pixel each way left
// for the rounding of a mapped coordinate.
// The first line drawn through the text's box widened by the margin (a
// negative one narrows it), said as a case; empty when none.
std::string LineaNelTesto(const TestoMisurato& m, const std::vector<LineaMisurata>& linee, double margine) {
    const double b[4] = {m.Box[0] - margine, m.Box[1] - margine, m.Box[2] + margine, m.Box[3] + margine};
    if (b[0] >= b[2] || b[1] >= b[3]) return std::string();
    for (const LineaMisurata& l : linee)
        if (SegmentoNelRiquadro(l.x1, l.y1, l.x2, l.y2, b[0], b[1], b[2], b[3], false)) {
            char riga[160];
            std::snprintf(riga, sizeof riga, "\"%s\" by a %s (%.0f,%.0f)-(%.0f,%.0f)", m.Testo.c_str(), l.Primitiva,
                          l.x1, l.y1, l.x2, l.y2);
            return riga;
        }
    return std::string();
}

std::vector<std::string> Attraversati(const std::vector<TestoMisurato>& t, const std::vector<LineaMisurata>& linee) {
    std::vector<std::string> casi;
    for (const TestoMisurato& m : t)
        if (m.Visibile)
            if (std::string caso = LineaNelTesto(m, linee, -1.0); !caso.empty()) casi.push_back(std::move(caso));
    return casi;
}

// The pixels of a picture near one of the colours (the blur of a JPEG
// allowed), in patches of 4-connected pixels: each patch's box (inclusive)
// and its count of pixels.
struct Macchia {
    int x0, y0, x1, y1;
    int64_t n;
};
std::vector<Macchia> Macchie(const QImage& im, const std::vector<TColor>& colori) {
    const int w = im.width(), h = im.height();
    auto vicino = [&](QRgb p) {
        for (TColor c : colori)
            if (std::abs(qRed(p) - GetRValue(c)) + std::abs(qGreen(p) - GetGValue(c)) +
                    std::abs(qBlue(p) - GetBValue(c)) <= 60)
                return true;
        return false;
    };
    std::vector<char> visto(static_cast<size_t>(w) * h, 0);
    std::vector<Macchia> macchie;
    std::vector<std::pair<int, int>> pila;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (visto[static_cast<size_t>(y) * w + x] || !vicino(im.pixel(x, y))) continue;
            Macchia m{x, y, x, y, 0};
            visto[static_cast<size_t>(y) * w + x] = 1;
            pila.assign(1, {x, y});
            while (!pila.empty()) {
                const auto [px, py] = pila.back();
                pila.pop_back();
                ++m.n;
                m.x0 = std::min(m.x0, px);
                m.x1 = std::max(m.x1, px);
                m.y0 = std::min(m.y0, py);
                m.y1 = std::max(m.y1, py);
                for (const auto& [qx, qy] : {std::pair{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}}) {
                    if (qx < 0 || qy < 0 || qx >= w || qy >= h) continue;
                    char& v = visto[static_cast<size_t>(qy) * w + qx];
                    if (v || !vicino(im.pixel(qx, qy))) continue;
                    v = 1;
                    pila.emplace_back(qx, qy);
                }
            }
            macchie.push_back(m);
        }
    return macchie;
}

// The slope of 100 m x 20 m as the user builds it in a new project: the
// extent, the ground profile, one stratum boundary, the water table, the
// two soils of the sample renamed, a distributed load on the crest, an
// anchor on the face, the design code N.T.C. 2018 and a circular search.
void PendioCentoPerVenti() {
    std::snprintf(Terreni[0].Nome, sizeof Terreni[0].Nome, "%s", "Dense sand");
    std::snprintf(Terreni[1].Nome, sizeof Terreni[1].Nome, "%s", "Soft clay");
    Estensione.Origine = PuntoR(0, 0);
    Estensione.Estremo = PuntoR(100, 20);
    Estensione.Larghezza = 100;
    Estensione.Altezza = 20;
    AssegnaPendio(Pendio, cPendio(Estensione.Origine, Estensione.Estremo));
    cPolilinea profilo = Polilinea({{0, 6}, {35, 6}, {65, 16}, {100, 16}});
    cPolilinea confine = Polilinea({{0, 3}, {100, 9}});
    cPolilinea falda = Polilinea({{0, 4}, {100, 11}});
    Pendio.InserisciSuperficie(profilo, Terreni, 0);
    Pendio.InserisciSuperficie(confine, Terreni, 1);
    Pendio.AssegnaTerreni(Terreni, ContatoriLavoro.NumeroTerreni);
    Pendio.ImpostaFalda(FALDA_FREATICA, falda);
    RecordCarico carico;
    InizializzaCarico(&carico);
    carico.XInizio = 72;
    carico.XFine = 90;
    carico.QyInizio = carico.QyFine = 2000;
    std::snprintf(carico.Descrizione, sizeof carico.Descrizione, "%s", "Road");
    AggiornaQuotaCarico(&carico);
    Pendio.AggiungiCarico(carico);
    cTirante* tirante = new cTirante(PuntoR(50, 11));
    tirante->ImpostaNome("Anchor");
    Pendio.AggiungiIntervento(0, tirante);
    ContatoriLavoro.Normativa = 2;
    ScalaDisegno = ScalaPerEstensione(Estensione);
    ImpostaRiquadriLegenda();
    SuperficiRottura.Azzera();
    ImpostaRicercaMaglia(PuntoR(44, 20), 2.0, 5, 14, 2, 3);
}

// The 100 m slope with a grid of 20 x 20 centres 1.2 m apart, three radii
// each.
enum class Progetto { Esempio, Relazione, CentoPerVenti, Maglia20 };

const char* Nome(Progetto p) {
    return p == Progetto::Esempio     ? "esempio"
           : p == Progetto::Relazione ? "relazione"
           : p == Progetto::Maglia20  ? "maglia20x20"
                                      : "pendio100x20";
}

// The screen sizes of the window.
const std::pair<int, int> Dimensioni[] = {{1280, 720}, {1600, 1000}};

// The levels of the contours as view 2 writes them, with their colours.
std::map<std::string, TColor> LivelliCurve() {
    std::map<std::string, TColor> livelli;
    const std::vector<double> l = ::LivelliCurve();
    for (size_t k = 0; k < l.size(); ++k) livelli[TestoLivello(l[k])] = ColoreScala(static_cast<int>(k), 0);
    return livelli;
}

// The views that show the whole section with its works, loads and strata.
bool VistaDellaSezione(int vista) {
    return vista <= VISTA_STRISCE || vista == VISTA_CONDIZIONI || vista == VISTA_RESISTENZA_INTERVENTI;
}

// The names the picture leaves out: each stratum's soil (as many times
// as strata of that soil, once where the soil legend names them), each
// work's and each load's (the value may follow a concentrated load's
// name in brackets).
std::vector<std::string> NomiMancanti(const std::vector<TestoMisurato>& testi, bool legenda) {
    std::vector<std::string> casi;
    auto volte = [&](const std::string& nome, bool valore) {
        int n = 0;
        for (const TestoMisurato& t : testi)
            n += t.Visibile && (t.Testo == nome || (valore && t.Testo.rfind(nome + " (", 0) == 0));
        return n;
    };
    std::map<std::string, int> strati;
    for (int k = 0; Pendio.Strati && k < Pendio.NumeroStrati; ++k) {
        const int t = Pendio.Strati[k].IndiceTerreno;
        if (t >= 0 && t < ContatoriLavoro.NumeroTerreni) {
            int& n = strati[TestoDaCampo(Terreni[t].Nome, sizeof Terreni[t].Nome)];
            n = legenda ? 1 : n + 1;
        }
    }
    for (const auto& [nome, n] : strati)
        if (!nome.empty() && volte(nome, false) < n)
            casi.push_back("the soil \"" + nome + "\" named " + std::to_string(volte(nome, false)) + " of " +
                           std::to_string(n) + " times");
    for (int i = 0; Pendio.Interventi && i < Pendio.NumeroInterventi; ++i)
        if (Pendio.Interventi[i] && Pendio.Interventi[i]->Nome[0] && volte(Pendio.Interventi[i]->Nome, false) == 0)
            casi.push_back(std::string("the work \"") + Pendio.Interventi[i]->Nome + "\"");
    for (int i = 0; Pendio.Carichi && i < Pendio.NumeroCarichi; ++i) {
        const std::string nome = TestoDaCampo(Pendio.Carichi[i].Descrizione, sizeof Pendio.Carichi[i].Descrizione);
        if (!nome.empty() && volte(nome, true) == 0) casi.push_back("the load \"" + nome + "\"");
    }
    return casi;
}

class Etichette : public ConApplicazione, public esempio::Risultati {
protected:
    void Prepara(Progetto p) {
        if (p == Progetto::Relazione) {
            ASSERT_TRUE(CaricaProgettoRelazione()) << PercorsoProgettoRelazione();
        } else if (p == Progetto::CentoPerVenti || p == Progetto::Maglia20) {
            PendioCentoPerVenti();
            if (p == Progetto::Maglia20) ImpostaRicercaMaglia(PuntoR(36, 22), 1.2, 20, 20, 10, 3);
        } else {
            esempio::RicercaEsempio();
        }
        OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
        esempio::Analizza();
        ASSERT_GT(IntestazioneRisultati.NumeroSuperfici, 0);
        AggiornaRiepiloghiMetodi();
        // Every label the drawing has.
        OpzioniGriglia.VisualizzaStrati = 1;
        OpzioniGriglia.LegendaTerreno = 1;
        OpzioniGriglia.DescrizioneTerreno = 1;
        OpzioniGriglia.VisualizzaCarichi = 1;
        OpzioniGriglia.VisualizzaInterventi = 1;
        OpzioniDisegno.AttivaQuotature = 1;
        OpzioniDisegno.QuoteParziali = OpzioniDisegno.QuoteProgressive = OpzioniDisegno.QuoteAltimetriche = 1;
        OpzioniDisegno.QuotaInterventi = 1;
        OpzioniDisegno.QuotaCarichi = OpzioniDisegno.ValoriCarichi = OpzioniDisegno.DescrizioneCarichi = 1;
        // The window as the program shows it: a maximised child of the
        // main window, under its menus and tool bars.
        principale->move(0, 0);
        principale->show();
        w = ApriFinestraGrafica(principale.get());
    }
    void TearDown() override {
        if (frmDiagrammaFS) delete frmDiagrammaFS;
        if (principale) principale->ChiudiTutteLeFinestre();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete frmGrafica;
        principale.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = nullptr;
        ImpostaCartellaConfigurazione(std::string());
        Lingua = 0;
        TipoDiagrammaFS = 0;
        DiagrammaFS.Azzera();
        esempio::Risultati::TearDown();
    }
    // The report's project in the results window shown, its views the
    // report's figures.
    void PreparaFigure() {
        Prepara(Progetto::Relazione);
        if (HasFatalFailure()) return;
        Finestra(1280, 800, 0);
        ASSERT_NE(FigureFinestraRisultati, nullptr);
    }
    // The font button of the window: each font of the drawing at 16 points
    // in the font dialog (10 is the drawing's own size).
    void FontPiuGrande() {
        CliccaMouse(w->btProfilo);
        RisponditoreScritto r;
        r.Rispondi([&](RichiestaModale& q) -> int {
            EXPECT_EQ(q.nome, QStringLiteral("TfrmFont"));
            for (const char* b : {"btDescrizione", "btNumerazione", "btMaglia"})
                if (auto* p = q.dialogo->findChild<QPushButton*>(QString::fromLatin1(b))) CliccaMouse(p);
            return IDOK;
        });
        for (int k = 0; k < 3; ++k)
            r.Rispondi([](RichiestaModale& q) -> int {
                auto* d = qobject_cast<QFontDialog*>(q.dialogo);
                if (!d) return IDCANCEL;
                QFont f = d->currentFont();
                f.setPointSize(16);
                d->setCurrentFont(f);
                return IDOK;
            });
        CliccaMouse(w->btChar);
        EXPECT_EQ(r.Rimasti(), 0u);
    }
    // Opens the view as the user does: its button, the conditions' dialog
    // taken as it comes, a curve of the sensitivity computed in the window
    // of the FS diagram (the back analysis for view 8, the water table for
    // view 10, the position of the works for view 11). False where the
    // view does not apply: its button is off, or no curve is computed.
    bool Apri(int vista) {
        QToolButton* pulsanti[] = {w->btProfilo, w->btMagliaC, w->btCurveL, w->btMappaC, w->btCerchi,
                                   w->btStrisce, w->btCarStriscia, w->btSuperCond, w->btEAFS, w->btAcc,
                                   w->btEAFS, w->btEAFS, w->btResInterv};
        QToolButton* b = pulsanti[vista];
        if (!b->isEnabled()) return false;
        if (vista == VISTA_CONDIZIONI) {
            // The surfaces of a factor up to 1.8.
            RisponditoreScritto r;
            r.Rispondi([](RichiestaModale& q) -> int {
                auto* d = qobject_cast<TfrmOpzVis*>(q.dialogo);
                if (!d) return IDCANCEL;
                d->RadioCondizione->ClickVoce(FILTRO_COEFFICIENTE);
                DigitaNelCampo(*d->ZeEditFsMin, QStringLiteral("0"));
                DigitaNelCampo(*d->ZeEditFsMax, QStringLiteral("1.8"));
                CliccaMouse(d->Button1);
                return IDOK;
            });
            CliccaMouse(b);
            if (frmCerchi) delete frmCerchi;
            return w->CodiceVista() == vista;
        }
        if (vista != VISTA_SENSITIVITA && vista != VISTA_LIVELLI_FALDA && vista != VISTA_POSIZIONI_INTERVENTI) {
            CliccaMouse(b);
            return w->CodiceVista() == vista;
        }
        CliccaMouse(b);
        TfrmDiagrammaFS* f = frmDiagrammaFS;
        if (!f) return false;
        const int voce = vista == VISTA_SENSITIVITA ? 2 : vista == VISTA_LIVELLI_FALDA ? 1 : 3;
        const QList<QRadioButton*> voci = f->RadioG1->findChildren<QRadioButton*>();
        if (voce >= voci.size() || !voci[voce]->isEnabled()) return false;
        f->RadioG1->ClickVoce(voce);
        f->AttendiCalcolo();
        delete f;
        return w->CodiceVista() == vista && DiagrammaFS.curva.count >= 2;
    }
    // The view shown, every text and line measured as the window draws it;
    // its screenshot saved.
    struct Misure {
        std::vector<TestoMisurato> Testi;
        std::vector<LineaMisurata> Linee;
        int Larghezza = 0, Altezza = 0;
    };
    Misure Misura(const std::string& nome) {
        QCoreApplication::processEvents();
        SalvaSchermata(*w, nome);
        const QRect a = w->AreaLibera();
        CanvasImmagine im(a.width(), a.height());
        CanvasMisura c(im.Canvas(), a.width(), a.height());
        w->DisegnaSuCanvas(&c, a.width(), a.height());
        return {c.Testi, c.Linee, a.width(), a.height()};
    }
    // The report's figure of the view (of the first surface), every text
    // and line measured as the figure draws it; its picture saved in the
    // build folder.
    Misure MisuraFigura(int vista, const std::string& nome) {
        std::vector<uint8_t> jpeg;
        int larghezza = 0, altezza = 0;
        EXPECT_TRUE(FigureFinestraRisultati->ImmagineVista(vista, 0, jpeg, larghezza, altezza));
        CanvasImmagine im(std::max(1, larghezza), std::max(1, altezza), clWhite, DPI_FIGURA);
        CanvasMisura c(im.Canvas(), larghezza, altezza);
        EXPECT_TRUE(FigureFinestraRisultati->DisegnaVista(vista, 0, c, larghezza, altezza));
        im.Salva((controllo_rtf::CartellaBuild() / nome).string());
        return {c.Testi, c.Linee, larghezza, altezza};
    }
    // The window at the size, in the language.
    // The program on a screen of the size, in the language: the main window
    // over the whole screen, the results window its maximised child.
    void Finestra(int larghezza, int altezza, int lingua) {
        principale->resize(larghezza, altezza);
        Lingua = lingua;
        principale->ApplicaLingua();
        QCoreApplication::processEvents();
        w->TraduciTesti();
        // The counter in the language too, as the window built again at
        // a switch of language writes it.
        w->ScriviContatore();
        QCoreApplication::processEvents();
    }
    // Every view of the window at both sizes and in both languages, each
    // opened by the user: the capitals reach the menus', no texts overlap,
    // no line crosses a text and the whole drawing, labels and all, is on
    // the window.
    void Verifica(Progetto p, const std::string& variante) {
        const int menu = MaiuscoleMenu();
        ASSERT_GT(menu, 4);
        int minima = 1 << 30;
        for (const auto& [larghezza, altezza] : Dimensioni)
            for (int lingua : {0, 1}) {
                Finestra(larghezza, altezza, lingua);
                for (int vista = 0; vista < 13; ++vista) {
                    const std::string nome = std::string("etichette_") + Nome(p) + variante + "_" +
                                             std::to_string(vista) + "_" + (lingua ? "en" : "it") + "_" +
                                             std::to_string(larghezza) + "x" + std::to_string(altezza) + ".png";
                    SCOPED_TRACE(nome);
                    if (!Apri(vista)) continue;
                    const Misure misure = Misura(nome);
                    int visibili = 0;
                    for (const TestoMisurato& t : misure.Testi) {
                        if (!t.Visibile) continue;
                        ++visibili;
                        minima = std::min(minima, t.Maiuscole);
                        EXPECT_GE(t.Maiuscole, menu) << t.Testo;
                    }
                    EXPECT_GT(visibili, 0);
                    Controlla(misure, vista);
                    // Every name, whatever the fonts: one that finds no
                    // room near what it names stands elsewhere with its
                    // leader line.
                    if (VistaDellaSezione(vista)) {
                        const std::vector<std::string> senza = NomiMancanti(misure.Testi, vista == VISTA_PROFILO);
                        EXPECT_TRUE(senza.empty()) << senza.size() << " names left out: " << Elenco(senza);
                    }
                    if (vista == VISTA_PROFILO) {
                        // The section (its strata, the loads and works on it)
                        // across the window (the 100 m slope across most of
                        // it), the legend not taking half of its height.
                        double x0 = 1e300, x1 = -1e300, y0 = 1e300;
                        for (const LineaMisurata& l : misure.Linee)
                            if (std::string(l.Primitiva) == "polygon") {
                                x0 = std::min({x0, l.x1, l.x2});
                                x1 = std::max({x1, l.x1, l.x2});
                                y0 = std::min({y0, l.y1, l.y2});
                            }
                        std::printf("[ misura ] %s: the section %.0f%% of the width, its top at %.0f%% of the height\n",
                                    nome.c_str(), 100.0 * (x1 - x0) / misure.Larghezza, 100.0 * y0 / misure.Altezza);
                        EXPECT_GE(x1 - x0, (p == Progetto::CentoPerVenti ? 0.6 : 0.3) * misure.Larghezza);
                        EXPECT_LT(y0, 0.5 * misure.Altezza);
                    }
                }
            }
        std::printf("[ misura ] %s%s: smallest capitals %d px, the menus' %d px\n", Nome(p), variante.c_str(),
                    minima, menu);
    }
    // The checks of one picture: no texts over each other, no line through
    // a text, every text and line on the picture; in view 2 each label of
    // a contour on a break of its own line.
    void Controlla(const Misure& misure, int vista, bool finestra = true) {
        const std::vector<std::string> coppie = Sovrapposti(misure.Testi);
        EXPECT_TRUE(coppie.empty()) << coppie.size() << " overlaps: " << Elenco(coppie);
        const std::vector<std::string> attraversati = Attraversati(misure.Testi, misure.Linee);
        EXPECT_TRUE(attraversati.empty()) << attraversati.size() << " texts crossed: " << Elenco(attraversati);
        const std::vector<std::string> fuori = FuoriDalQuadro(misure, finestra && DettaglioSuperficie(vista));
        EXPECT_TRUE(fuori.empty()) << fuori.size() << " cut by the edge: " << Elenco(fuori);
        const std::vector<std::string> addosso = NumeriDellaStriscia(misure);
        EXPECT_TRUE(addosso.empty()) << addosso.size() << " numbers of the dimension strip against its lines: "
                                     << Elenco(addosso);
        if (vista == VISTA_FORZE) {
            const std::vector<std::string> vicini = ValoriDelleBande(misure);
            EXPECT_TRUE(vicini.empty()) << "the values of two bands read as one column: " << Elenco(vicini);
            const std::vector<std::string> sotto = QuotaNeiContorni(misure);
            EXPECT_TRUE(sotto.empty()) << "the dimension line runs into a load or a work: " << Elenco(sotto);
        }
        if (vista == VISTA_CURVE) {
            const std::vector<std::string> staccate = EtichetteStaccate(misure);
            EXPECT_TRUE(staccate.empty()) << staccate.size() << " labels off a break of their line: "
                                          << Elenco(staccate);
        }
    }
    // The views of a surface's detail, zoomed on it: the section runs on
    // beyond their sides.
    static bool DettaglioSuperficie(int vista) {
        return vista == VISTA_FORZE || vista == VISTA_LIVELLI_FALDA || vista == VISTA_POSIZIONI_INTERVENTI;
    }
    // The texts and lines not whole on the picture (a pixel each way for
    // the rounding); with lati, a line may leave it through its sides.
    static std::vector<std::string> FuoriDalQuadro(const Misure& m, bool lati) {
        std::vector<std::string> casi;
        auto fuori = [&](double x0, double y0, double x1, double y1, bool linea) {
            return ((!linea || !lati) && (x0 < -1.0 || x1 > m.Larghezza + 1.0)) || y0 < -1.0 ||
                   y1 > m.Altezza + 1.0;
        };
        char riga[200];
        for (const TestoMisurato& t : m.Testi)
            if (fuori(t.Box[0], t.Box[1], t.Box[2], t.Box[3], false)) {
                std::snprintf(riga, sizeof riga, "\"%s\" at (%.0f,%.0f)-(%.0f,%.0f)", t.Testo.c_str(), t.Box[0],
                              t.Box[1], t.Box[2], t.Box[3]);
                casi.emplace_back(riga);
            }
        for (const LineaMisurata& l : m.Linee) {
            // Of a line leaving through the sides, the stretch over the
            // picture's width.
            double x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2;
            if (lati) {
                double t0 = 0.0, t1 = 1.0;
                const double dx = x2 - x1;
                for (const double bordo : {0.0, static_cast<double>(m.Larghezza)}) {
                    if (dx == 0.0) continue;
                    const double t = (bordo - x1) / dx;
                    if ((dx > 0.0) == (bordo == 0.0))
                        t0 = std::max(t0, t);
                    else
                        t1 = std::min(t1, t);
                }
                if (dx == 0.0 && (x1 < 0.0 || x1 > m.Larghezza)) continue;
                if (t0 > t1) continue;
                const double ax = l.x1 + t0 * dx, ay = l.y1 + t0 * (l.y2 - l.y1);
                x2 = l.x1 + t1 * dx;
                y2 = l.y1 + t1 * (l.y2 - l.y1);
                x1 = ax;
                y1 = ay;
            }
            if (fuori(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), true)) {
                std::snprintf(riga, sizeof riga, "a %s (%.0f,%.0f)-(%.0f,%.0f)", l.Primitiva, l.x1, l.y1, l.x2,
                              l.y2);
                casi.emplace_back(riga);
            }
        }
        return casi;
    }
    // The numbers in the rows of the dimension strip (the rectangles as wide
    // as a good part of the picture and a few lines high) that come within
    // two pixels of a line: the strip's borders and dividers included.
    static std::vector<std::string> NumeriDellaStriscia(const Misure& m) {
        std::vector<std::array<double, 4>> righe;
        for (size_t k = 0; k + 3 < m.Linee.size(); ++k) {
            if (std::string(m.Linee[k].Primitiva) != "rectangle") continue;
            const double x0 = std::min(m.Linee[k].x1, m.Linee[k].x2), x1 = std::max(m.Linee[k].x1, m.Linee[k].x2);
            const double y0 = std::min(m.Linee[k + 1].y1, m.Linee[k + 1].y2);
            const double y1 = std::max(m.Linee[k + 1].y1, m.Linee[k + 1].y2);
            if (x1 - x0 >= 0.4 * m.Larghezza && y1 - y0 > 0 && y1 - y0 <= 80) righe.push_back({x0, y0, x1, y1});
            k += 3;
        }
        std::vector<std::string> casi;
        for (const TestoMisurato& t : m.Testi) {
            if (!t.Visibile || t.Testo.find_first_not_of("0123456789.-") != std::string::npos) continue;
            const double cx = (t.Box[0] + t.Box[2]) / 2.0, cy = (t.Box[1] + t.Box[3]) / 2.0;
            bool nellaStriscia = false;
            for (const auto& r : righe) nellaStriscia = nellaStriscia || (cx >= r[0] && cx <= r[2] && cy >= r[1] && cy <= r[3]);
            if (!nellaStriscia) continue;
            if (std::string caso = LineaNelTesto(t, m.Linee, 2.0); !caso.empty()) casi.push_back(std::move(caso));
        }
        return casi;
    }
    // The values beside the bands of the forces view whose band is not the
    // one before's: closer to the last value of that band than a text's
    // height. Each band begins at its name (sigma, tau, E, X) at its left.
    static std::vector<std::string> ValoriDelleBande(const Misure& m) {
        std::vector<double> inizi;
        for (const TestoMisurato& t : m.Testi)
            if (t.Visibile && (t.Testo == "\xCF\x83 " || t.Testo == "\xCF\x84 " || t.Testo == "E " || t.Testo == "X "))
                inizi.push_back(t.Box[1]);
        std::sort(inizi.begin(), inizi.end());
        std::vector<const TestoMisurato*> valori;
        for (const TestoMisurato& t : m.Testi)
            if (t.Visibile && t.Testo.find(' ') != std::string::npos && t.Testo.find_first_of("0123456789") == 0 &&
                t.Testo.find(';') == std::string::npos)
                valori.push_back(&t);
        std::sort(valori.begin(), valori.end(), [](auto a, auto b) { return a->Box[1] < b->Box[1]; });
        auto banda = [&](const TestoMisurato* t) {
            return static_cast<int>(std::upper_bound(inizi.begin(), inizi.end(), t->Box[1] + 1.0) - inizi.begin());
        };
        std::vector<std::string> casi;
        for (size_t k = 1; k < valori.size(); ++k) {
            const TestoMisurato &a = *valori[k - 1], &b = *valori[k];
            const double h = std::min(a.Box[3] - a.Box[1], b.Box[3] - b.Box[1]);
            if (banda(&a) != banda(&b) && b.Box[1] - a.Box[3] < h)
                casi.push_back("\"" + a.Testo + "\" / \"" + b.Testo + "\" " + std::to_string(b.Box[1] - a.Box[3]) + " px apart");
        }
        return casi;
    }
    // The outlines of the loads and works (the polygons drawn) that cross
    // the horizontal dimension line of the surface's width: the line a
    // number stands on, longer than the number and under it.
    static std::vector<std::string> QuotaNeiContorni(const Misure& m) {
        std::vector<std::string> casi;
        for (const TestoMisurato& t : m.Testi) {
            const double w = t.Box[2] - t.Box[0], h = t.Box[3] - t.Box[1];
            if (!t.Visibile || w <= h || t.Testo.find_first_not_of("0123456789.") != std::string::npos) continue;
            const double cx = (t.Box[0] + t.Box[2]) / 2.0;
            for (const LineaMisurata& q : m.Linee) {
                const double x0 = std::min(q.x1, q.x2), x1 = std::max(q.x1, q.x2);
                if (std::string(q.Primitiva) != "line" || q.y1 != q.y2 || x1 - x0 <= w || cx < x0 || cx > x1 ||
                    q.y1 < t.Box[3] - 1.0 || q.y1 > t.Box[3] + h)
                    continue;
                for (const LineaMisurata& l : m.Linee)
                    if (std::string(l.Primitiva) == "polygon" &&
                        SegmentoNelRiquadro(l.x1, l.y1, l.x2, l.y2, x0 + 1.0, q.y1 - 0.5, x1 - 1.0, q.y1 + 0.5)) {
                        char riga[160];
                        std::snprintf(riga, sizeof riga, "\"%s\" on (%.0f-%.0f, %.0f) by (%.0f,%.0f)-(%.0f,%.0f)",
                                      t.Testo.c_str(), x0, x1, q.y1, l.x1, l.y1, l.x2, l.y2);
                        casi.emplace_back(riga);
                        break;
                    }
            }
        }
        return casi;
    }
    // The labels of the contours not on a break of their own line: the
    // line of the level, in its colour, ends at the label's box on two
    // sides (within a few pixels) and never enters it.
    static std::vector<std::string> EtichetteStaccate(const Misure& m) {
        const std::map<std::string, TColor> livelli = LivelliCurve();
        std::vector<std::string> casi;
        for (const TestoMisurato& t : m.Testi) {
            const auto l = livelli.find(t.Testo);
            if (!t.Visibile || l == livelli.end()) continue;
            // A level named in the legend of the levels, on its block.
            const bool blocco = std::any_of(m.Linee.begin(), m.Linee.end(), [&](const LineaMisurata& s) {
                return std::string(s.Primitiva) == "rectangle" && s.Colore == l->second &&
                       std::min(s.x1, s.x2) <= t.Box[0] && std::max(s.x1, s.x2) >= t.Box[2];
            });
            if (blocco) continue;
            int estremi = 0;
            for (const LineaMisurata& s : m.Linee) {
                if (s.Colore != l->second) continue;
                for (const auto& [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}})
                    estremi += x >= t.Box[0] - 4 && x <= t.Box[2] + 4 && y >= t.Box[1] - 4 && y <= t.Box[3] + 4;
            }
            if (estremi < 2) casi.push_back("\"" + t.Testo + "\": " + std::to_string(estremi) + " ends at its box");
        }
        return casi;
    }
    // The main window first (it starts from a new project), in a folder of
    // settings of its own; the project built into it.
    CartellaProva cartella_{"etichette"};
    std::unique_ptr<TfrmMAIN> principale = [this] {
        ImpostaCartellaConfigurazione(cartella_.Percorso().string());
        PrimoDisegnoFatto = 1;
        ImpostaGestoreNotifica(nullptr);
        return std::make_unique<TfrmMAIN>();
    }();
    ProgettoEsempio esempio_;
    TfrmGrafica* w = nullptr;
};

}  // namespace

TEST_F(Etichette, TheSampleIsReadable) {
    Prepara(Progetto::Esempio);
    if (HasFatalFailure()) return;
    Verifica(Progetto::Esempio, "");
    FontPiuGrande();
    Verifica(Progetto::Esempio, "_font16");
}

TEST_F(Etichette, TheReportProjectIsReadable) {
    Prepara(Progetto::Relazione);
    if (HasFatalFailure()) return;
    Verifica(Progetto::Relazione, "");
    FontPiuGrande();
    Verifica(Progetto::Relazione, "_font16");
}

TEST_F(Etichette, ASlopeOfAHundredByTwentyMetresIsReadable) {
    Prepara(Progetto::CentoPerVenti);
    if (HasFatalFailure()) return;
    Verifica(Progetto::CentoPerVenti, "");
    FontPiuGrande();
    Verifica(Progetto::CentoPerVenti, "_font16");
}

TEST_F(Etichette, TheFontButtonOnlyMakesTheTextsLarger) {
    // A small section: its texts are larger than the floor by themselves.
    // The font button at 16 points makes every text larger, at 6 none
    // smaller than before (nor than the floor).
    Prepara(Progetto::CentoPerVenti);
    if (HasFatalFailure()) return;
    Finestra(1280, 720, 0);
    auto minime = [&] {
        std::map<std::string, int> m;
        CliccaMouse(w->btProfilo);
        for (const TestoMisurato& t : Misura("etichette_pulsante.png").Testi)
            if (t.Visibile && t.Testo.find("sand") != std::string::npos) m[t.Testo] = t.Maiuscole;
        return m;
    };
    const std::map<std::string, int> prima = minime();
    ASSERT_FALSE(prima.empty());
    FontPiuGrande();
    const std::map<std::string, int> dopo = minime();
    ASSERT_EQ(dopo.size(), prima.size());
    for (const auto& [testo, h] : prima) EXPECT_GT(dopo.at(testo), h) << testo;
}

// The report's Profile figure as the report embeds it (the JPEG picture at
// the print resolution, of the size the report asks), in both languages:
// the section spans at least half of the picture's width, and the legend's
// entries stand side by side where two fit in a row. Measured on the
// picture's pixels: the section is the widest patch of a soil's colour (its
// lowest stratum runs from end to end), the legend's swatches the solid
// rectangles of those colours above the section, each entry reaching to the
// last dark pixel on its swatch's rows before the next swatch.
TEST_F(Etichette, TheReportProfileShowsTheSectionAcrossHalfTheFigureAtLeast) {
    using controllo_rtf::CartellaBuild;
    PreparaFigure();
    if (HasFatalFailure()) return;
    std::vector<TColor> colori;
    for (int k = 0; k < Pendio.NumeroStrati; ++k)
        if (const TColor c = Terreni[Pendio.Strati[k].IndiceTerreno].Colore;
            std::find(colori.begin(), colori.end(), c) == colori.end())
            colori.push_back(c);
    size_t terreni = 0;
    for (int k = 0; k < Pendio.NumeroStrati; ++k) {
        bool primo = true;
        for (int j = 0; j < k; ++j) primo = primo && Pendio.Strati[j].IndiceTerreno != Pendio.Strati[k].IndiceTerreno;
        terreni += primo ? 1 : 0;
    }
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        w->TraduciTesti();
        const std::string nome = std::string("etichette_relazione_profilo_") + (lingua ? "en" : "it") + ".png";
        SCOPED_TRACE(nome);
        std::vector<uint8_t> jpeg;
        int larghezza = 0, altezza = 0;
        ASSERT_TRUE(FigureFinestraRisultati->ImmagineVista(VISTA_PROFILO, -1, jpeg, larghezza, altezza));
        ASSERT_EQ(larghezza, LarghezzaFiguraPixel());
        QImage im;
        ASSERT_TRUE(im.loadFromData(jpeg.data(), static_cast<int>(jpeg.size()), "JPEG"));
        ASSERT_EQ(im.size(), QSize(larghezza, altezza));
        im = im.convertToFormat(QImage::Format_RGB32);
        im.save(QString::fromStdString((CartellaBuild() / nome).string()));
        // The whole drawing on the picture: its edges are background.
        int bordo = 0;
        for (int x = 0; x < larghezza; ++x)
            for (int y : {0, altezza - 1}) bordo += qGray(im.pixel(x, y)) < 200;
        for (int y = 0; y < altezza; ++y)
            for (int x : {0, larghezza - 1}) bordo += qGray(im.pixel(x, y)) < 200;
        EXPECT_EQ(bordo, 0);
        const std::vector<Macchia> macchie = Macchie(im, colori);
        ASSERT_FALSE(macchie.empty());
        auto piuLarga = [](const Macchia& a, const Macchia& b) { return a.x1 - a.x0 < b.x1 - b.x0; };
        const Macchia sezione = *std::max_element(macchie.begin(), macchie.end(), piuLarga);
        const int larga = sezione.x1 - sezione.x0 + 1;
        std::printf("[ misura ] %s: %d x %d px, the section %d px wide (%.0f%%)\n", nome.c_str(), larghezza, altezza,
                    larga, 100.0 * larga / larghezza);
        EXPECT_GE(larga, larghezza / 2);
        int cima = sezione.y0;
        for (const Macchia& m : macchie)
            if (2 * (m.x1 - m.x0 + 1) >= larga) cima = std::min(cima, m.y0);
        std::vector<Macchia> campioni;
        for (const Macchia& m : macchie)
            if (m.y1 < cima && m.x1 - m.x0 >= 8 && m.n * 10 >= (m.x1 - m.x0 + 1) * (m.y1 - m.y0 + 1) * 9L)
                campioni.push_back(m);
        ASSERT_EQ(campioni.size(), terreni);
        std::sort(campioni.begin(), campioni.end(),
                  [](const Macchia& a, const Macchia& b) { return std::tie(a.y0, a.x0) < std::tie(b.y0, b.x0); });
        int righe = 0;
        std::vector<int> voci;
        for (size_t i = 0; i < campioni.size(); ++i) {
            const Macchia& q = campioni[i];
            if (i == 0 || std::abs(campioni[i - 1].y0 - q.y0) > 2) ++righe;
            const bool seguita = i + 1 < campioni.size() && std::abs(campioni[i + 1].y0 - q.y0) <= 2;
            const int limite = seguita ? campioni[i + 1].x0 : larghezza;
            int fine = q.x1;
            for (int y = q.y0; y <= q.y1 + (q.y1 - q.y0) / 2 && y < altezza; ++y)
                for (int x = q.x1 + 1; x < limite; ++x)
                    if (qGray(im.pixel(x, y)) < 100) fine = std::max(fine, x);
            voci.push_back(fine - q.x0 + 1);
        }
        std::sort(voci.begin(), voci.end());
        // Two fit in a row: the two narrowest with a swatch's height apart.
        ASSERT_GE(voci.size(), 2u);
        ASSERT_LT(voci[0] + voci[1] + (campioni[0].y1 - campioni[0].y0), larghezza * 95 / 100);
        EXPECT_LT(righe, static_cast<int>(campioni.size()));
    }
}

// The report's figures as LibreOffice prints them: each text's capitals, as
// the figure draws them, at the scale of the page the PDF places the figure
// on.
TEST_F(Etichette, TheReportFiguresHaveCapitalsOfAtLeastOnePointEightMillimetres) {
    using namespace controllo_rtf;
    PreparaFigure();
    if (HasFatalFailure()) return;
    // Each figure of the report (and the slices' view) as the report lays
    // it out, measured: the checks of the window's views, the drawing whole
    // on the figure.
    double minima = 1e300;
    for (int vista : {VISTA_PROFILO, VISTA_CURVE, VISTA_MAPPA, VISTA_CERCHI, VISTA_STRISCE, VISTA_FORZE}) {
        SCOPED_TRACE(vista);
        Misure c;
        ASSERT_NO_FATAL_FAILURE(c = MisuraFigura(vista, "etichette_figura_" + std::to_string(vista) + ".png"));
        for (const TestoMisurato& t : c.Testi)
            if (t.Visibile) minima = std::min<double>(minima, t.Maiuscole);
        Controlla(c, vista, false);
        // Each figure names the works and loads as the others do: the
        // Profile left out the tank's and the crown wall's names.
        for (const char* nome : {"Serbatoio (5025)", "Muro coronamento", "Carico sul coronamento", "Paratia",
                                 "Gradoni", "Tirante attivo", "Tirante passivo", "Terra rinforzata"})
            EXPECT_TRUE(std::any_of(c.Testi.begin(), c.Testi.end(),
                                    [&](const TestoMisurato& t) { return t.Visibile && t.Testo == nome; }))
                << nome;
    }
    ASSERT_LT(minima, 1e300);
    if (!LibreOfficePresente()) GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
    const fs::path uscita = CartellaBuild() / "etichette_relazione";
    std::error_code ec;
    fs::remove_all(uscita, ec);
    fs::create_directories(uscita);
    FileStato.CartellaProgetto = (uscita / "lavoro").string();
    Relazione = cRelazione();
    MetodiStampa[METODO_BISHOP] = 1;
    MetodiDettaglio[METODO_BISHOP] = 1;
    Relazione.NomeFile = "relazione_etichette";
    std::vector<std::string> aperti;
    GestoreApertura prima = ImpostaGestoreApertura([&](const std::string& p) {
        aperti.push_back(p);
        return true;
    });
    RegistroMessaggi messaggi;
    const EsitoRelazione esito = GeneraRelazione(false, FigureFinestraRisultati);
    ImpostaGestoreApertura(prima);
    FileStato.CartellaProgetto.clear();
    ASSERT_EQ(esito, RELAZIONE_GENERATA);
    ASSERT_EQ(aperti.size(), 1u);
    const fs::path rtf = aperti[0];
    ASSERT_TRUE(ConvertiInPdf({rtf}, uscita)) << LeggiFile(uscita / "soffice.log");
    const fs::path pdf = uscita / (rtf.stem().string() + ".pdf");
    std::system(("pdftoppm -r 150 -png '" + pdf.string() + "' '" + (uscita / "pagina").string() + "'").c_str());
    // The scale of each figure on the page: pdfimages' "x-ppi".
    std::istringstream righe(Uscita("pdfimages -list '" + pdf.string() + "'"));
    std::string riga;
    std::getline(righe, riga);
    std::getline(righe, riga);
    int figure = 0;
    while (std::getline(righe, riga)) {
        std::istringstream campi(riga);
        std::vector<std::string> c;
        for (std::string x; campi >> x;) c.push_back(x);
        if (c.size() < 14 || c[2] != "image" || std::stoi(c[3]) != LarghezzaFiguraPixel()) continue;
        ++figure;
        const double mm = minima * 25.4 / std::stod(c[12]);
        EXPECT_GE(mm, 1.8) << riga;
        if (figure == 1) std::printf("[ misura ] report figures: smallest capitals %.0f px = %.2f mm on the page\n",
                                     minima, mm);
    }
    EXPECT_GE(figure, 3);
}

// The tieback's text project brought in and analysed: its Profile figure as
// the report embeds it shows the section across the figure's width, with no
// empty band above it.
TEST_F(Etichette, TheTiebackProfileFigureSpansTheTextWidth) {
    using controllo_rtf::CartellaBuild;
    ASSERT_NO_FATAL_FAILURE(senza_fattore::ImportaTieback(*principale, cartella_.Percorso()));
    ASSERT_NO_FATAL_FAILURE(senza_fattore::Analizza(*principale));
    w = frmGrafica;
    ASSERT_NE(w, nullptr);
    Finestra(1280, 800, 0);
    ASSERT_NE(FigureFinestraRisultati, nullptr);
    std::vector<uint8_t> jpeg;
    int larghezza = 0, altezza = 0;
    ASSERT_TRUE(FigureFinestraRisultati->ImmagineVista(VISTA_PROFILO, -1, jpeg, larghezza, altezza));
    QImage im;
    ASSERT_TRUE(im.loadFromData(jpeg.data(), static_cast<int>(jpeg.size()), "JPEG"));
    im = im.convertToFormat(QImage::Format_RGB32);
    im.save(QString::fromStdString((CartellaBuild() / "etichette_tieback_profilo.png").string()));
    int x0 = larghezza, x1 = -1, y0 = altezza, y1 = -1;
    for (int y = 0; y < altezza; ++y)
        for (int x = 0; x < larghezza; ++x)
            if (qGray(im.pixel(x, y)) < 200) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    std::printf("[ misura ] the tieback's profile: %d x %d px, drawn %d-%d x %d-%d\n", larghezza, altezza, x0, x1, y0,
                y1);
    EXPECT_GE(x1 - x0, larghezza * 9 / 10);
    EXPECT_LE(y0, altezza / 20);
    EXPECT_GE(y1, altezza - altezza / 20);
}

// The forces view opened on the 100 m slope, then "Ricalcolo" with
// Spencer's method: the new E and X diagrams are whole on the window, and
// so is the drawing after the window is made larger; the view the user
// zoomed stays as it is.
TEST_F(Etichette, TheForcesViewStaysWholeThroughARecalculationAndAResize) {
    Prepara(Progetto::CentoPerVenti);
    if (HasFatalFailure()) return;
    Finestra(1280, 720, 1);
    ASSERT_TRUE(Apri(VISTA_FORZE));
    Controlla(Misura("etichette_pendio100x20_forze_bishop_1280x720.png"), VISTA_FORZE);
    ASSERT_NO_FATAL_FAILURE(senza_fattore::Ricalcola(*principale, METODO_SPENCER));
    ASSERT_EQ(w->CodiceVista(), VISTA_FORZE);
    const Misure spencer = Misura("etichette_pendio100x20_forze_spencer_1280x720.png");
    Controlla(spencer, VISTA_FORZE);
    int bande = 0;
    for (const TestoMisurato& t : spencer.Testi) bande += t.Visibile && (t.Testo == "E " || t.Testo == "X ");
    EXPECT_EQ(bande, 2) << "the thrust and the shear between the slices";
    Finestra(1600, 1000, 0);
    Controlla(Misura("etichette_pendio100x20_forze_spencer_1600x1000.png"), VISTA_FORZE);
    // Zoomed in by the user: the larger window keeps the zoom.
    w->ZoompClick();
    QCoreApplication::processEvents();
    const FinestraZoom zoom = w->Zoom;
    Finestra(1280, 720, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Zoom.EstensioneX, zoom.EstensioneX);
    EXPECT_EQ(w->Zoom.EstensioneY, zoom.EstensioneY);
}

// Fredlund and Krahn's slope with its weak layer analysed by Spencer: near
// the ends of a surface the thrust tends to nothing and the height of its
// point of application grows without bound. The forces view at 1280 x 720
// and its figure in the report: the drawing's box (lines and texts) is the
// same with the dashed line of thrust as without it, so that the line
// neither widens the drawing nor makes the section smaller.
TEST_F(Etichette, TheLineOfThrustLeavesTheForcesViewAsItIs) {
    ASSERT_NO_FATAL_FAILURE(AnalizzaFredlundKrahnSpencer());
    principale->move(0, 0);
    principale->show();
    w = ApriFinestraGrafica(principale.get());
    Finestra(1280, 720, 1);
    ASSERT_TRUE(Apri(VISTA_FORZE));
    auto verifica = [](const Misure& m, const std::string& nome) {
        SCOPED_TRACE(nome);
        double senza[4] = {1e300, 1e300, -1e300, -1e300}, con[4] = {1e300, 1e300, -1e300, -1e300};
        auto unisci = [](double* b, double x0, double y0, double x1, double y1) {
            b[0] = std::min({b[0], x0, x1});
            b[1] = std::min({b[1], y0, y1});
            b[2] = std::max({b[2], x0, x1});
            b[3] = std::max({b[3], y0, y1});
        };
        int spinta = 0;
        for (const LineaMisurata& l : m.Linee) {
            const bool tratteggiata = l.Stile == psDash && l.Colore == clBlack;
            spinta += tratteggiata;
            unisci(con, l.x1, l.y1, l.x2, l.y2);
            if (!tratteggiata) unisci(senza, l.x1, l.y1, l.x2, l.y2);
        }
        for (const TestoMisurato& t : m.Testi) {
            unisci(con, t.Box[0], t.Box[1], t.Box[2], t.Box[3]);
            unisci(senza, t.Box[0], t.Box[1], t.Box[2], t.Box[3]);
        }
        EXPECT_GT(spinta, 0) << "no line of thrust drawn";
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(con[k], senza[k], 1.0) << "side " << k << " of the drawing's box";
    };
    const Misure vista = Misura("etichette_fk1977_forze_1280x720.png");
    verifica(vista, "the forces view");
    Controlla(vista, VISTA_FORZE);
    ASSERT_NE(FigureFinestraRisultati, nullptr);
    Misure figura;
    ASSERT_NO_FATAL_FAILURE(figura = MisuraFigura(VISTA_FORZE, "etichette_fk1977_figura_forze.png"));
    verifica(figura, "the report's figure");
}

// The grid of centres of 20 x 20 nodes on the 100 m slope at 1280 x 720 and
// 1600 x 1000, in both languages: the values are thinned, never all left
// out: the lowest factor is written at least, and a note says that values
// were left out for room.
TEST_F(Etichette, TheGridOfCentresShowsItsLowestFactorAndSaysWhenValuesAreLeftOut) {
    Prepara(Progetto::Maglia20);
    if (HasFatalFailure()) return;
    ASSERT_EQ(RigheMagliaCentri, 20);
    ASSERT_EQ(ColonneMagliaCentri, 20);
    double minimo = 1e300;
    int calcolati = 0;
    for (int i = 0; i < RigheMagliaCentri; ++i)
        for (int j = 0; j < ColonneMagliaCentri; ++j)
            if (MagliaCentri[i][j].Stato == 1) {
                ++calcolati;
                const double f = MagliaCentri[i][j].FSMinimo;
                minimo = std::min(minimo, f >= OFFSET_FS_SEGNALATO ? f - OFFSET_FS_SEGNALATO : f);
            }
    ASSERT_GT(calcolati, 100);
    const std::string piuBasso = TestoFisso(minimo, 5, 3);
    for (const auto& [larghezza, altezza] : Dimensioni)
        for (int lingua : {0, 1}) {
            Finestra(larghezza, altezza, lingua);
            ASSERT_TRUE(Apri(VISTA_MAGLIA));
            const std::string nome = std::string("etichette_maglia20x20_") + (lingua ? "en" : "it") + "_" +
                                     std::to_string(larghezza) + "x" + std::to_string(altezza) + ".png";
            SCOPED_TRACE(nome);
            const Misure m = Misura(nome);
            Controlla(m, VISTA_MAGLIA);
            int valori = 0;
            bool basso = false, nota = false;
            const std::string testoNota = lingua ? "Some values left out for room" : "Alcuni valori omessi per lo spazio";
            for (const TestoMisurato& t : m.Testi) {
                if (!t.Visibile) continue;
                basso = basso || t.Testo == piuBasso;
                nota = nota || t.Testo == testoNota;
                valori += t.Testo.size() >= 4 && t.Testo.find_first_not_of(" 0123456789.") == std::string::npos;
            }
            std::printf("[ misura ] %s: %d values of %d nodes\n", nome.c_str(), valori, calcolati);
            EXPECT_TRUE(basso) << "the lowest factor " << piuBasso;
            EXPECT_EQ(nota, valori < calcolati) << "the note of the values left out";
            EXPECT_GT(valori, 1) << "a lattice of values";
        }
}

namespace {

// A source of the report's figures that passes on the window's and
// measures each figure as it draws it: the names it lacks (in a view of a
// surface's detail, of the works standing over the surface's span), one
// case a figure, and the texts over each other or crossed by a line.
class FigureMisurate : public SorgenteFigure {
public:
    explicit FigureMisurate(SorgenteFigure* s) : s_(s) {}
    std::vector<std::string> Casi;
    int Figure = 0;
    bool ImmagineVista(int vista, int superficie, std::vector<uint8_t>& jpeg, int& larghezza,
                       int& altezza) override {
        if (!s_->ImmagineVista(vista, superficie, jpeg, larghezza, altezza)) return false;
        ++Figure;
        CanvasImmagine im(larghezza, altezza, clWhite, DPI_FIGURA);
        CanvasMisura c(im.Canvas(), larghezza, altezza);
        if (!s_->DisegnaVista(vista, superficie, c, larghezza, altezza)) return true;
        const std::string figura = "figure " + std::to_string(Figure) + " (view " + std::to_string(vista) +
                                   ", surface " + std::to_string(superficie + 1) + ")";
        im.Salva((controllo_rtf::CartellaBuild() / ("etichette_relazione_figura_" + std::to_string(Figure) + ".png"))
                     .string());
        const bool dettaglio = vista == VISTA_FORZE || vista == VISTA_LIVELLI_FALDA ||
                               vista == VISTA_POSIZIONI_INTERVENTI;
        double x0 = -1e300, x1 = 1e300;
        if (dettaglio && superficie >= 0 && superficie < IntestazioneRisultati.NumeroSuperfici) {
            x0 = SuperficiAnalizzate[superficie].estremoIniziale.x;
            x1 = SuperficiAnalizzate[superficie].estremoFinale.x;
        }
        // The figure of a small grid alone shows no section, so no name.
        if (VistaDellaSezione(vista) && superficie != FIGURA_SOLO_MAGLIA)
            for (const std::string& caso : NomiMancanti(c.Testi, vista == VISTA_PROFILO)) Casi.push_back(figura + ": " + caso);
        for (int i = 0; dettaglio && Pendio.Interventi && i < Pendio.NumeroInterventi; ++i) {
            const cIntervento* v = Pendio.Interventi[i];
            if (!v || v->Posizione.x < x0 || v->Posizione.x > x1) continue;
            const std::string nome(v->Nome);
            if (nome.empty()) continue;
            if (!std::any_of(c.Testi.begin(), c.Testi.end(),
                             [&](const TestoMisurato& t) { return t.Visibile && t.Testo == nome; }))
                Casi.push_back(figura + ": no \"" + nome + "\"");
        }
        for (const std::string& coppia : Sovrapposti(c.Testi)) Casi.push_back(figura + ": " + coppia);
        for (const std::string& caso : Attraversati(c.Testi, c.Linee)) Casi.push_back(figura + ": " + caso);
        return true;
    }
    bool DisegnaVista(int vista, int superficie, TCanvas& c, int larghezza, int altezza) override {
        return s_->DisegnaVista(vista, superficie, c, larghezza, altezza);
    }
    void LinguaRipristinata() override { s_->LinguaRipristinata(); }

private:
    SorgenteFigure* s_;
};

}  // namespace

// The report of the report's project as "Genera" writes it, analysed by
// Bishop with Spencer's factors recalculated beside, every method printed
// and detailed, in both languages: every figure names each soil, work and
// load it shows (the names of strata were left out for room).
TEST_F(Etichette, EveryFigureOfTheReportNamesItsSoilsWorksAndLoads) {
    PreparaFigure();
    if (HasFatalFailure()) return;
    RicalcolaSuperfici(METODO_SPENCER);
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    AggiornaRiepiloghiMetodi();
    Finestra(1280, 720, 0);
    const fs::path uscita = controllo_rtf::CartellaBuild() / "etichette_relazione_nomi";
    std::error_code ec;
    fs::remove_all(uscita, ec);
    fs::create_directories(uscita);
    FileStato.CartellaProgetto = (uscita / "lavoro").string();
    GestoreApertura prima = ImpostaGestoreApertura([](const std::string&) { return true; });
    for (int lingua : {0, 1}) {
        SCOPED_TRACE(lingua ? "English" : "Italian");
        Relazione = cRelazione();
        for (int m = 0; m < NUMERO_METODI; ++m) MetodiStampa[m] = MetodiDettaglio[m] = MetodiAnalizzati[m] ? 1 : 0;
        Relazione.NomeFile = std::string("relazione_nomi_") + (lingua ? "en" : "it");
        FigureMisurate figure(FigureFinestraRisultati);
        RegistroMessaggi messaggi;
        ASSERT_EQ(GeneraRelazione(lingua == 1, &figure), RELAZIONE_GENERATA);
        std::printf("[ misura ] %d figures of the report\n", figure.Figure);
        EXPECT_GE(figure.Figure, 5);
        EXPECT_TRUE(figure.Casi.empty()) << figure.Casi.size() << " faults: " << Elenco(figure.Casi);
    }
    ImpostaGestoreApertura(prima);
    FileStato.CartellaProgetto.clear();
}
