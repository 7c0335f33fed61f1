// The slice window driven with real events on a slice picked in the results
// window of the analysed sample project: the rock pages of the base (Hoek-
// Brown, Barton-Bandis), the font button, the background colour, the help,
// the copy of the picture and the diagram colours; and the placing of the
// object by the window's mapping.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QFontDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../analysis/test_analisi_esempio.h"
#include "ApplicazioneProva.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "Pl_notifica.h"
#include "Pl_shell.h"
#include "ProgettoEsempio.h"
#include "QtRisponditore.h"
#include "U_disegnostriscia.h"
#include "U_progetto.h"
#include "U_ricalcolo.h"
#include "U_frmgrafica.h"
#include "U_frmgrphstriscia2.h"
#include "U_frmrisstrisce.h"
#include "U_paratia.h"
#include "U_pendio.h"
#include "U_striscia.h"
#include "U_strisce.h"
#include "U_tabellerisultati.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"
#include "Ze_msg.h"

namespace {

// Saved beside the test program for review; the picture must hold a drawing.
QImage Schermata(QWidget& w, const char* nome) {
    const QImage im = w.grab().toImage();
    im.save(QCoreApplication::applicationDirPath() + QStringLiteral("/") + QString::fromLatin1(nome));
    return im;
}

// Pixels of the free drawing area that differ from the background.
int PixelDisegnati(const QImage& im, QRect area, QRgb fondo) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2)
            if (im.pixel(x, y) != fondo) ++n;
    return n;
}

void Mouse(QWidget* w, QEvent::Type t, QPoint p, Qt::MouseButton b) {
    QMouseEvent e(t, QPointF(p), w->mapToGlobal(QPointF(p)), b,
                  t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b), Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void Clic(QWidget* w, QPoint p) {
    Mouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton);
    Mouse(w, QEvent::MouseButtonRelease, p, Qt::LeftButton);
}
void Clic(QWidget* w) { Clic(w, w->rect().center()); }

class FinestraStriscia : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        progetto = std::make_unique<ProgettoEsempio>();
        ScalaDisegno = 100;
        OpzioniCalcolo.CalcoloSismico = 0;
        OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
        OpzioniAnalisi.CriterioRocce = 0;
        esempio::RicercaEsempio();
        esempio::Analizza(1);
        ASSERT_EQ(RisultatiPresenti(), 1);
        SuperficieCorrente = 0;
        w = new TfrmGrafica();
        w->resize(1280, 800);
        w->show();
        QCoreApplication::processEvents();
        w->btStrisceClick();
        w->repaint();
        ASSERT_EQ(SuperficieStrisce, SuperficieCorrente);
        ASSERT_GT(NumeroStrisceCorrenti, 3);
        precedente = ImpostaGestoreNotifica([this](int bits, int) { notifiche.push_back(bits); });
    }
    void TearDown() override {
        ImpostaGestoreNotifica(std::move(precedente));
        if (frmGrphStriscia2) delete frmGrphStriscia2;
        delete w;
        StrisciaCorrente = InterventoCorrente = -1;
        OpzioniAnalisi.CriterioRocce = 0;
        LiberaStrisce();
        LiberaSuperficiRisultato();
        ContatoriLavoro.RisultatiPresenti = 0;
        progetto.reset();
    }
    // A left click of the results window on slice i: the slice window opens
    // on it.
    TfrmGrphStriscia2* Scegli(int i) {
        const cStriscia& s = StrisceCorrenti[i];
        const PuntoR p = (s.SpigoloInferioreSinistro() + s.SpigoloSuperioreDestro()) * 0.5;
        Mappatura m;
        EXPECT_TRUE(w->ImpostaMappatura(m));
        const TPoint d = m.LogicoADispositivo(p.ConvertiTPoint(ScalaDisegno));
        Clic(w, QPoint(d.x, d.y));
        TfrmGrphStriscia2* f = frmGrphStriscia2;
        if (f) {
            f->resize(900, 600);
            f->show();
            QCoreApplication::processEvents();
        }
        return f;
    }
    std::string Testo(TfrmGrphStriscia2* f, const char* nome) const {
        QLabel* l = f->Etichetta(nome);
        return l ? l->text().toStdString() : "<none>";
    }
    // A slice whose base lies in rock, with its strength at the base.
    static void Roccia(cStriscia& s) {
        s.BaseInRoccia = 1;
        s.Roccia.mb = 1.234;
        s.Roccia.s = 0.0012345;
        s.Roccia.a = 0.511;
        s.Roccia.SigmaCi = 500.0;
        s.Roccia.SigmaCm = 42.5;
        s.Roccia.Sigma3Max = 3.25;
        s.Roccia.JRC = 8.0;
        s.Roccia.JCS = 120.0;
        s.Roccia.AttritoResiduo = 27.5;
    }

    std::unique_ptr<ProgettoEsempio> progetto;
    TfrmGrafica* w = nullptr;
    std::vector<int> notifiche;
    GestoreNotifica precedente;
};

// The rock pages follow the criterion of the analysis options and show only
// for a slice whose base lies in rock; the slice buttons carry them along.
TEST_F(FinestraStriscia, PagineRocciaPerCriterio) {
    Roccia(StrisceCorrenti[3]);
    TfrmGrphStriscia2* f = Scegli(2);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(StrisciaCorrente, 2);
    EXPECT_FALSE(f->PageControl2->isVisible()) << "a base in soil has no rock page";
    // The slice stands across the middle of the free area, and halfway down
    // the whole client (within the rounding of the window's margins).
    {
        Mappatura m;
        ASSERT_TRUE(f->ImpostaMappatura(m));
        const VistaStriscia& v = f->Vista;
        const TPoint a = m.LogicoADispositivo(TPoint(v.Sinistra, v.Basso));
        const TPoint b = m.LogicoADispositivo(TPoint(v.Destra, v.Alto));
        EXPECT_NEAR((a.x + b.x) / 2.0, f->AreaLibera().center().x(), 0.01 * f->width());
        EXPECT_NEAR((a.y + b.y) / 2.0, f->height() / 2.0, 0.01 * f->height());
        EXPECT_LT(b.y, a.y) << "y grows upward";
    }
    const QImage terreno = Schermata(*f, "striscia_terreno.png");
    EXPECT_GT(PixelDisegnati(terreno, f->AreaLibera(), qRgb(255, 255, 255)), 1000);

    Clic(f->btStrSucc);
    ASSERT_EQ(StrisciaCorrente, 3);
    ASSERT_TRUE(f->PageControl2->isVisible());
    EXPECT_FALSE(f->PageControl2->isTabVisible(1));
    ASSERT_TRUE(f->PageControl2->isTabVisible(0));
    EXPECT_EQ(f->PageControl2->tabText(0), QStringLiteral("Hoek-Brown"));
    EXPECT_EQ(Testo(f, "Label_mb"), "mb = 1.234");
    EXPECT_EQ(Testo(f, "Label_s"), "s = 0.0012345");
    EXPECT_EQ(Testo(f, "Label_a"), "a = 0.511");
    EXPECT_EQ(Testo(f, "Label_sci"), "sci = 500 [kg/cmq]");
    EXPECT_EQ(Testo(f, "Label_scm"), "scm = 42.500 [kg/cmq]");
    EXPECT_EQ(Testo(f, "Label_s3max"), "s3max = 3.250 [kg/cmq]");
    EXPECT_EQ(Testo(f, "Label_h").rfind("H = ", 0), 0u);
    EXPECT_EQ(Testo(f, "Label56"), "σcm");
    EXPECT_TRUE(f->Etichetta("Label_mb")->isVisible());
    const QImage hb = Schermata(*f, "striscia_roccia_hoek_brown.png");
    EXPECT_GT(PixelDisegnati(hb, f->AreaLibera(), qRgb(255, 255, 255)), 1000);

    // The non-linear criterion: no rock mass strength, height or confinement.
    OpzioniAnalisi.CriterioRocce = 1;
    f->Aggiorna();
    EXPECT_TRUE(f->PageControl2->isTabVisible(0));
    EXPECT_EQ(Testo(f, "Label_mb"), "mb = 1.234");
    EXPECT_EQ(Testo(f, "Label_scm"), "");
    EXPECT_EQ(Testo(f, "Label_h"), "");
    EXPECT_EQ(Testo(f, "Label56"), "");

    // Barton-Bandis.
    OpzioniAnalisi.CriterioRocce = 2;
    f->Aggiorna();
    EXPECT_FALSE(f->PageControl2->isTabVisible(0));
    ASSERT_TRUE(f->PageControl2->isTabVisible(1));
    EXPECT_EQ(f->PageControl2->currentIndex(), 1);
    EXPECT_EQ(f->PageControl2->tabText(1), QStringLiteral("Barton-Bandis"));
    EXPECT_EQ(Testo(f, "Label_JRC"), "JRC = 8.0 °");
    EXPECT_EQ(Testo(f, "Label_JCS"), "JCS = 120.00[kg/cmq]");
    EXPECT_EQ(Testo(f, "Label_phib"), "r = 27.5 °");
    EXPECT_EQ(Testo(f, "Label_mb"), "");
    EXPECT_TRUE(f->Etichetta("Label_JRC")->isVisible());
    const QImage bb = Schermata(*f, "striscia_roccia_barton.png");
    EXPECT_GT(PixelDisegnati(bb, f->AreaLibera(), qRgb(255, 255, 255)), 1000);

    // Back in soil, and on the forces page the rock pages are out of sight.
    Clic(f->btStrPrec);
    EXPECT_FALSE(f->PageControl2->isVisible());
    Clic(f->btStrSucc);
    Clic(f->btForze);
    EXPECT_FALSE(f->PageControl2->isVisible());
    const QImage forze = Schermata(*f, "striscia_forze.png");
    EXPECT_GT(PixelDisegnati(forze, f->AreaLibera(), qRgb(255, 255, 255)), 1000);
}

// The forces page of a slice whose thrust acts above the ground (as near
// the ends of a surface by Spencer's method): the arrow stands at the top of
// the side, marked, and the picture is the one with the point at that top
// but for the star of the arrow's name; the height keeps its value, with the
// note.
TEST_F(FinestraStriscia, SpintaFuoriDallaStrisciaAllaCimaDelLato) {
    TfrmGrphStriscia2* f = Scegli(2);
    ASSERT_NE(f, nullptr);
    Clic(f->btForze);
    cStriscia& s = StrisceCorrenti[2];
    s.SpintaSinistra = 5000;
    auto schermata = [&](double yl, const char* nome) {
        s.QuotaSpintaSinistra = yl;
        f->Aggiorna();
        // The panel laid out anew for its texts, as the event loop does.
        QCoreApplication::processEvents();
        return Schermata(*f, nome);
    };
    const QImage cima = schermata(s.AltezzaSinistra(), "striscia_forze_spinta_cima.png");
    EXPECT_EQ(Testo(f, "Label54").find('*'), std::string::npos);
    // A metre above the ground: in sight, were it drawn there.
    const double yl = s.AltezzaSinistra() + 1.0;
    const QImage fuori = schermata(yl, "striscia_forze_spinta_fuori.png");
    const std::string testo = Testo(f, "Label54");
    EXPECT_EQ(testo.rfind("yl = " + TestoValoreUnita(yl, LUNG1, 3), 0), 0u) << testo;
    EXPECT_NE(testo.find("* fuori dalla striscia"), std::string::npos) << testo;
    // The pixels that differ lie within a box the size of the name's text.
    Mappatura m;
    ASSERT_TRUE(f->ImpostaMappatura(m));
    const int em =
        std::abs(m.LogicoADispositivo(TPoint(f->Vista.Font.Height, 0)).x - m.LogicoADispositivo(TPoint(0, 0)).x);
    ASSERT_GT(em, 4);
    QRect diversi;
    const QRect a = f->AreaLibera();
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x)
            if (cima.pixel(x, y) != fuori.pixel(x, y)) diversi |= QRect(x, y, 1, 1);
    EXPECT_FALSE(diversi.isEmpty()) << "no star";
    std::printf("[ misura ] em %d, differing box %d x %d\n", em, diversi.width(), diversi.height());
    EXPECT_LE(diversi.width(), 3 * em);
    EXPECT_LE(diversi.height(), 2 * em);
}

// The font button takes the chosen face and size for the drawing's texts;
// the help opens the slice topic; a double click on the drawing picks the
// background colour; "Copia immagine" puts that picture on the clipboard.
// Janbu's factor is his correction f0 times the factor at which the slices
// are in equilibrium: the slice window and the slices' table give the
// forces of that factor, F0, and write it beside them, so that T checks by
// hand in both; in both languages.
TEST_F(FinestraStriscia, JanbusForcesGoWithTheUncorrectedFactorWrittenBesideThem) {
    // Janbu the current method, the slices shown cut again by it.
    RicalcolaSuperfici(METODO_JANBU);
    OpzioniAnalisi.MetodoCorrente = METODO_JANBU;
    ASSERT_TRUE(CreaStrisce(SuperficieCorrente));
    CalcolaFS(SuperficieCorrente, METODO_JANBU, 1, 0);
    w->repaint();
    const CerchioCritico& c = SuperficiAnalizzate[SuperficieCorrente];
    double fs = 0.0;
    ASSERT_TRUE(FattoreSuperficie(c, METODO_JANBU, &fs));
    const double f0 = c.valoriMetodo2[METODO_JANBU], correzione = c.valoriMetodo1[METODO_JANBU];
    ASSERT_GT(f0, 0.0);
    EXPECT_NEAR(fs, correzione * f0, 1e-9 * fs);
    EXPECT_GT(correzione, 1.0);
    auto tre = [](double v) { return TestoValoreUnita(v, UDIM, 3); };
    // T of a slice by hand with a factor: the base's cohesion and friction,
    // its friction dropped where N is below U.
    auto taglio = [](const cStriscia& s, double F) {
        const double U = s.PressioneNeutra * s.LunghezzaBase, N = s.ForzaNormale;
        const double attrito = N - U < 0.0 ? 0.0 : (N - U) * std::tan(s.Attrito);
        return (s.Coesione * s.LunghezzaBase + attrito) / F;
    };
    for (const int lingua : {0, 1}) {
        Lingua = lingua;
        // The slice window on a slice of the middle: its T is that of F0,
        // written on its forces page, not that of the factor FS.
        const int k = NumeroStrisceCorrenti / 2;
        TfrmGrphStriscia2* f = Scegli(k);
        ASSERT_NE(f, nullptr);
        f->btForze->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(Testo(f, "Label60"), (lingua ? "Forces at F0 = " : "Forze a F0 = ") + tre(f0));
        const cStriscia& s = StrisceCorrenti[k];
        EXPECT_NEAR(s.ForzaTangenziale, taglio(s, f0), 1e-6 * s.ForzaTangenziale);
        EXPECT_GT(std::fabs(s.ForzaTangenziale - taglio(s, fs)), 0.01 * s.ForzaTangenziale);
        Schermata(*f, lingua ? "striscia_janbu_en.png" : "striscia_janbu_it.png");
        delete f;
        // The slices' table: the method and the factor of its forces above
        // them; every row checks by hand with F0.
        auto* t = new TfrmRisStrisce(nullptr, SuperficieCorrente);
        EXPECT_EQ(t->LabelFattore->text().toStdString(),
                  (lingua ? "Method JANBU: forces at the uncorrected factor F0 = "
                          : "Metodo JANBU: forze al coefficiente non corretto F0 = ") +
                      tre(f0) + " (FS = f0\xC2\xB7" "F0 = " + tre(fs) + ", f0 = " + tre(correzione) + ")");
        ASSERT_EQ(t->Strisce.Strisce.size(), static_cast<size_t>(NumeroStrisceCorrenti));
        for (size_t j = 0; j < t->Strisce.Strisce.size(); ++j) {
            double n = 0.0, tt = 0.0;
            TestoCellaStriscia(t->Strisce, 2 * static_cast<int>(j) + 1, 8, &n);
            TestoCellaStriscia(t->Strisce, 2 * static_cast<int>(j) + 2, 8, &tt);
            const cStriscia& z = t->Strisce.Strisce[j];
            EXPECT_EQ(n, z.ForzaNormale);
            EXPECT_NEAR(tt, taglio(z, f0), 1e-6 * std::fabs(tt) + 1e-9) << "slice " << j + 1;
        }
        t->resize(900, 420);
        t->show();
        QCoreApplication::processEvents();
        Schermata(*t, lingua ? "strisce_janbu_en.png" : "strisce_janbu_it.png");
        delete t;
    }
    Lingua = 0;
    // Another method's forces are those of its own factor.
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    ASSERT_TRUE(FattoreSuperficie(SuperficiAnalizzate[SuperficieCorrente], METODO_BISHOP, &fs));
    auto* t = new TfrmRisStrisce(nullptr, SuperficieCorrente);
    EXPECT_EQ(t->LabelFattore->text().toStdString(), "Metodo BISHOP: FS = " + tre(fs));
    delete t;
}

TEST_F(FinestraStriscia, FontSfondoHelpECopia) {
    TfrmGrphStriscia2* f = Scegli(2);
    ASSERT_NE(f, nullptr);
    const int altezza = f->Vista.Font.Height;
    ASSERT_GT(altezza, 0);
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        auto* d = qobject_cast<QFontDialog*>(q.dialogo);
        if (!d) return IDCANCEL;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(20);
        font.setBold(true);
        d->setCurrentFont(font);
        return IDOK;
    });
    Clic(f->ToolButton10);
    ASSERT_EQ(r.Richieste().size(), 1u);
    EXPECT_EQ(f->Vista.Font.Name, "DejaVu Sans");
    EXPECT_EQ(f->Vista.Font.Height, 2 * altezza) << "20 points on the dialog's 10 doubles the height";
    EXPECT_TRUE(f->Vista.Font.Style.Contains(fsBold));
    // Cancelled: the font stays.
    Clic(f->ToolButton10);
    EXPECT_EQ(f->Vista.Font.Height, 2 * altezza);
    EXPECT_TRUE(notifiche.empty()) << "the window's font is not part of the project";

    // Help: the topic of slice mode.
    CartellaTemporanea cartella("help_striscia");
    const std::string manuale = (cartella / "Vorn.chm").string();
    std::FILE* h = std::fopen((cartella / "Vorn.html").string().c_str(), "w");
    ASSERT_NE(h, nullptr);
    std::fclose(h);
    std::vector<std::string> aperti;
    auto apertura = ImpostaGestoreApertura([&](const std::string& d) {
        aperti.push_back(d);
        return true;
    });
    const std::string fileHelp = FileHelp;
    ImpostaFileHelp(manuale);
    Clic(f->btHelp);
    ImpostaGestoreApertura(apertura);
    ImpostaFileHelp(fileHelp);
    ASSERT_EQ(aperti.size(), 1u);
    EXPECT_NE(aperti[0].find("Vorn.html#ctx175"), std::string::npos) << aperti[0];

    // A double click on the drawing: the colour dialog, then the new background.
    const QColor giallo(255, 250, 205);
    r.Rispondi([&](RichiestaModale& q) {
        auto* d = qobject_cast<QColorDialog*>(q.dialogo);
        if (!d) return IDCANCEL;
        d->setCurrentColor(giallo);
        return IDOK;
    });
    const QRect area = f->AreaLibera();
    const QPoint angolo = area.topLeft() + QPoint(5, 5);
    Mouse(f, QEvent::MouseButtonPress, angolo, Qt::LeftButton);
    Mouse(f, QEvent::MouseButtonRelease, angolo, Qt::LeftButton);
    Mouse(f, QEvent::MouseButtonDblClick, angolo, Qt::LeftButton);
    Mouse(f, QEvent::MouseButtonRelease, angolo, Qt::LeftButton);
    ASSERT_EQ(r.Richieste().size(), 3u);
    EXPECT_EQ(r.Richieste().back(), QStringLiteral("ColorDialog1"));
    const QImage schermo = Schermata(*f, "striscia_sfondo.png");
    EXPECT_EQ(schermo.pixel(angolo), giallo.rgb());
    EXPECT_GT(PixelDisegnati(schermo, area, giallo.rgb()), 1000);
    // Cancelled: the colour stays.
    Mouse(f, QEvent::MouseButtonDblClick, angolo, Qt::LeftButton);
    EXPECT_EQ(f->grab().toImage().pixel(angolo), giallo.rgb());

    // Shift with the right button brings no menu; the right button does.
    {
        QContextMenuEvent e(QContextMenuEvent::Mouse, angolo, f->mapToGlobal(angolo), Qt::ShiftModifier);
        QCoreApplication::sendEvent(f, &e);
        EXPECT_FALSE(f->PopupMenu1->isVisible());
    }
    QGuiApplication::clipboard()->clear();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, angolo, f->mapToGlobal(angolo), Qt::NoModifier);
    QCoreApplication::sendEvent(f, &menu);
    ASSERT_TRUE(f->PopupMenu1->isVisible());
    EXPECT_EQ(f->Copiaimmagine1->text(), QStringLiteral("Copia immagine"));
    Clic(f->PopupMenu1, f->PopupMenu1->actionGeometry(f->Copiaimmagine1).center());
    const QImage copia = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copia.isNull());
    EXPECT_EQ(copia.size(), f->size());
    EXPECT_EQ(copia.pixel(angolo), giallo.rgb()) << "the copy is painted on the window's background";
    // The slice stands where the window shows it.
    const QImage c = copia.convertToFormat(QImage::Format_RGB32), s = schermo.convertToFormat(QImage::Format_RGB32);
    int uguali = 0, disegnati = 0;
    for (int y = area.top(); y <= area.bottom(); y += 3)
        for (int x = area.left(); x <= area.right(); x += 3)
            if (s.pixel(x, y) != giallo.rgb()) {
                ++disegnati;
                if (c.pixel(x, y) == s.pixel(x, y)) ++uguali;
            }
    ASSERT_GT(disegnati, 100);
    EXPECT_GT(uguali, disegnati * 9 / 10);
    EXPECT_EQ(ModoDisegno, 0);
    copia.save(QCoreApplication::applicationDirPath() + QStringLiteral("/striscia_copia.png"));
}

// Intervention mode: its help topic, and the diagram colours, kept in the
// project, mark it modified when changed (and only then).
TEST_F(FinestraStriscia, InterventoHelpEColori) {
    auto* paratia = new cParatia(PuntoR(40, Pendio.QuotaProfiloIntervento(PuntoR(40, 0))));
    paratia->ModoResistenza = RES_LINEARE;
    paratia->ResistenzaUtente = 9000;
    Pendio.AggiungiIntervento(0, paratia);
    int k = -1;
    for (int j = 0; j < Pendio.NumeroInterventi; ++j)
        if (Pendio.Interventi[j] == paratia) k = j;
    ASSERT_GE(k, 0);
    StrisciaCorrente = -1;
    InterventoCorrente = k;
    ApriFinestraStriscia(w);
    TfrmGrphStriscia2* f = frmGrphStriscia2;
    ASSERT_NE(f, nullptr);
    f->resize(900, 600);
    f->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(f->Modo, 1);
    EXPECT_FALSE(f->PageControl2->isVisible());
    const QImage im = Schermata(*f, "striscia_intervento.png");
    EXPECT_GT(PixelDisegnati(im, f->AreaLibera(), qRgb(255, 255, 255)), 1000);
    // The pointer over the diagram reads its values in "Valori diagramma";
    // far from it the read-out goes back to "-".
    ASSERT_GT(f->StatoInt.PoligonoDiagramma.NumeroVertici(), 2);
    const PuntoR lo = f->StatoInt.PoligonoDiagramma.PuntoMinimo(), hi = f->StatoInt.PoligonoDiagramma.PuntoMassimo();
    Mappatura m;
    ASSERT_TRUE(f->ImpostaMappatura(m));
    auto muovi = [&](PuntoR logico) {
        const TPoint d = m.LogicoADispositivo(logico.ConvertiTPoint(1.0));
        Mouse(f, QEvent::MouseMove, QPoint(d.x, d.y), Qt::NoButton);
    };
    muovi(PuntoR(hi.x - 30, (lo.y + hi.y) / 2));
    EXPECT_TRUE(f->GroupBox1->isAncestorOf(f->Etichetta("Label10")));
    EXPECT_NE(Testo(f, "Label8"), "-");
    EXPECT_NE(Testo(f, "Label10").find("[kg]"), std::string::npos) << Testo(f, "Label10");
    muovi(PuntoR(lo.x - 500, hi.y + 500));
    EXPECT_EQ(Testo(f, "Label8"), "-");
    EXPECT_EQ(Testo(f, "Label10"), "-");

    std::vector<std::string> aperti;
    auto apertura = ImpostaGestoreApertura([&](const std::string& d) {
        aperti.push_back(d);
        return true;
    });
    CartellaTemporanea cartella("help_intervento");
    std::FILE* h = std::fopen((cartella / "Vorn.html").string().c_str(), "w");
    ASSERT_NE(h, nullptr);
    std::fclose(h);
    const std::string fileHelp = FileHelp;
    ImpostaFileHelp((cartella / "Vorn.chm").string());
    Clic(f->btHelp);
    ImpostaGestoreApertura(apertura);
    ImpostaFileHelp(fileHelp);
    ASSERT_EQ(aperti.size(), 1u);
    EXPECT_NE(aperti[0].find("#ctx176"), std::string::npos) << aperti[0];

    // "Sfondo diagramma" with a new colour: the project is modified.
    RisponditoreScritto r;
    const int32_t prima = OpzioniGriglia.SfondoDiagrammi;
    r.Rispondi([](RichiestaModale& q) -> int {
        if (q.nome != QStringLiteral("TfrmOpzGrphDia")) return IDCANCEL;
        for (QPushButton* b : q.dialogo->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Sfondo diagramma")) b->click();
        return 1;
    });
    r.Rispondi([](RichiestaModale& q) {
        auto* d = qobject_cast<QColorDialog*>(q.dialogo);
        if (!d) return IDCANCEL;
        d->setCurrentColor(QColor(10, 200, 30));
        return IDOK;
    });
    Clic(f->ToolButton2);
    EXPECT_NE(OpzioniGriglia.SfondoDiagrammi, prima);
    ASSERT_FALSE(notifiche.empty());
    EXPECT_NE(notifiche.back() & NOTIFICA_MODIFICA, 0);
    // Closed with nothing changed: no change of the project.
    notifiche.clear();
    r.Rispondi(1);
    Clic(f->ToolButton2);
    EXPECT_TRUE(notifiche.empty());
    OpzioniGriglia.SfondoDiagrammi = prima;
}

// The mapping, worked by hand. A 1000 x 500 view on a client of 1460 x 700
// with a 260 panel and two 50 tool bars maps one unit on one pixel; the
// client widened by the panel is 1720 x 700 units, so the box's lower-left
// corner lands at (0.1 x 1000 + 1720 - 1000) / 2 = 410 across and, with
// (700 - 500) / 2 - 0.1 x 500 / 2 = 75, at 500 + 75 = 575 down.
TEST(MappaturaStriscia, OrigineDaiMarginiDellaFinestra) {
    struct Caso {
        ClientStriscia client;
        int32_t panX, panY;
        TPoint atteso;  // device point of the box's lower-left corner
        double larghezza, altezza;
    };
    const Caso casi[] = {
        {{1460, 700, 260, 50, 50}, 0, 0, TPoint(410, 575), 1720, 700},
        {{1460, 700, 260, 50, 50}, 7, -3, TPoint(417, 572), 1720, 700},
        // Half a pixel per unit: widened client 2240 x 800; ox = 670, oy = 125.
        {{860, 400, 260, 50, 50}, 0, 0, TPoint(335, 313), 2240, 800},
    };
    for (const Caso& c : casi) {
        VistaStriscia v;
        v.Sinistra = 1000;
        v.Destra = 1909;
        v.Basso = 2000;
        v.Alto = 2454;
        v.LarghezzaVista = 1000;
        v.AltezzaVista = 500;
        v.PanX = c.panX;
        v.PanY = c.panY;
        Mappatura m;
        ASSERT_TRUE(MappaturaStriscia(v, c.client, true, m));
        const TPoint p = m.LogicoADispositivo(TPoint(v.Sinistra, v.Basso));
        EXPECT_EQ(p.x, c.atteso.x);
        EXPECT_EQ(p.y, c.atteso.y);
        EXPECT_EQ(v.LarghezzaLogica, c.larghezza);
        EXPECT_EQ(v.AltezzaLogica, c.altezza);
        // The measure is taken only when asked.
        v.LarghezzaLogica = v.AltezzaLogica = 0;
        ASSERT_TRUE(MappaturaStriscia(v, c.client, false, m));
        EXPECT_EQ(v.LarghezzaLogica, 0);
    }
    // No free area: no mapping.
    VistaStriscia v;
    Mappatura m;
    EXPECT_FALSE(MappaturaStriscia(v, ClientStriscia{260, 700, 260, 50, 50}, true, m));
    EXPECT_FALSE(MappaturaStriscia(v, ClientStriscia{900, 100, 260, 50, 50}, true, m));
}

}  // namespace
