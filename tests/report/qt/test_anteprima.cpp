// The drawing pages driven as the user does: the layouter's dialogs, the
// caption editor and list, the print preview with its mouse and buttons, and
// the pages printed to a PDF printer whose metrics the preview uses.
#include <QComboBox>
#include <QFontDialog>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinter>
#include <QToolButton>
#include <sys/stat.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "../../dialogs/data/AiutiSchermate.h"
#include "../../dialogs/data/AiutiTabelle.h"
#include "AltroUtente.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "LettoriEsterni.h"
#include "Pl_canvasregistro.h"
#include "QtCanvas.h"
#include "Radiog.h"
#include "U_defgrph.h"
#include "U_gestionedisegno.h"
#include "Ze_lingua.h"
#include "Ze_utility2.h"
#include "Zecheck.h"
#include "U_frmdidascalia.h"
#include "U_frmimpaginatore.h"
#include "U_frmpreview.h"
#include "ProgettoEsempio.h"
#include "QtRisponditore.h"
#include "U_frmgrafica.h"
#include "U_statusfile.h"

namespace fs = std::filesystem;

namespace {

// Extents of the stand-in's views (left, top, right, bottom), logical units.
const double Estensioni[3][4] = {
    {0, 800, 1200, 0},
    {1000, 10600, 1800, 10000},
    {-500, 300, 700, -400},
};

// Builds a drawing that covers the whole extent of one of the three views, so `vista` must be 0, 1
// or 2. Top is greater than bottom, as y grows upwards: view 0 is 1200 units wide and 800 tall.
// Page and position keep their defaults; a test that needs a certain place sets both itself.
DisegnoImpaginato Disegno(int vista) {
    DisegnoImpaginato d;
    d.Vista = vista;
    const double* e = Estensioni[vista];
    d.Ingombro = RettangoloR(PuntoR(e[0], e[1]), PuntoR(e[2], e[3]));
    return d;
}

// The results window's stand-in: each view a black box over its extent.
class PittoreProva : public PittoreViste {
public:
    // Counts the paintings, so that a test can tell whether the preview asked for the views.
    int Chiamate = 0;
    // Fills the box with solid black, so that its centre reads as ink both in the preview's image
    // and in a page picture made from the PDF. The extents are whole numbers, so the casts lose
    // nothing.
    void DisegnaVista(Ze_Dxf* d, int vista) override {
        ++Chiamate;
        const double* e = Estensioni[vista];
        ScegliPennello(d, clBlack, bsSolid, 0);
        ScegliPenna(d, clBlack, psSolid, 1, 0);
        d->Rettangolo(static_cast<int>(e[0]), static_cast<int>(e[1]), static_cast<int>(e[2]),
                      static_cast<int>(e[3]));
    }
};

// The folder of the test program, where PDFs and pictures are left. Qt needs a live application
// object to tell it, so call it from inside a test of the fixture.
std::string Cartella() { return QCoreApplication::applicationDirPath().toStdString(); }


// Delivers one mouse event straight to the widget. sendEvent returns after the handler has run, so
// the next line can already check the effect, and the event can live on the stack. A release
// reports no button held, while a press or a move reports `b` as held.
void Mouse(QWidget* w, QEvent::Type t, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    QMouseEvent e(t, QPointF(p), w->mapToGlobal(QPointF(p)), b, t == QEvent::MouseButtonRelease ? Qt::NoButton : b,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// The tests work on the program's global layouter, so each one starts from a known scale and
// leaves a newly built layouter behind. With 100 units a metre and scale 1:100, one millimetre of
// paper is 10 units; the sizes and positions expected in the tests rest on that.
class Anteprima : public ConApplicazione, public ::testing::Test {
protected:
    PittoreProva pittore;
    void SetUp() override {
        Impaginatore.Azzera();
        Impaginatore.Scala = 100;
        // The tops that the tests expect at fixed distances from the page edge, such as -10, hold
        // with this at 0; the sample project's test turns it on for itself.
        Impaginatore.CentraVerticale = 0;
        // Set here for each test because the test of the scale buttons changes it to 10 and does
        // not put it back.
        ScalaDisegno = 100;
    }
    void TearDown() override {
        Impaginatore.Azzera();
        // Destroys the global layouter and builds it again at the same address, so members that
        // Azzera may leave alone return to their initial values too, and pointers to it remain
        // usable. The two lines belong together: between them no live object exists there.
        Impaginatore.~IMPAGINATORE();
        new (&Impaginatore) IMPAGINATORE();
        // The test of the scale dialog switches to English; the others compare Italian texts.
        Lingua = 0;
    }
    // A PDF printer on upright A4 with 10 mm margins, which leaves 210 - 20 = 190 mm by 297 - 20 =
    // 277 mm to print on. The caller owns it, and the preview gets only a raw pointer, so declare
    // the printer before the preview to have it outlive the window.
    std::unique_ptr<QPrinter> StampantePdf(const std::string& nome) {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setPageSize(QPageSize(QPageSize::A4));
        p->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        p->setOutputFileName(QString::fromStdString(Cartella() + "/" + nome));
        return p;
    }
};

}  // namespace

TEST_F(Anteprima, PrintedPdfHasOnePagePerLayoutPageWithInkInEveryBox) {
    // Views as tall as 800, 600, 700 and 800 units need 2900 units in one column, more than the
    // 2770 of a page. Even the narrowest pair, 1200 + 800, is wider than the 1900 units across, so
    // a second page is needed.
    for (int v : {0, 1, 2, 0}) {
        auto d = Disegno(v);
        Impaginatore.AggiungiDisegno(d);
    }
    auto stampante = StampantePdf("anteprima_stampa.pdf");
    int richiesta = 0;
    {
        // The preview does not print here: its print button ends it with IDOK and the request
        // reaches the caller through `richiesta`. The block closes the window before the pages are
        // printed below.
        TfrmPreview f(nullptr, &richiesta, Impaginatore, &pittore, stampante.get());
        f.resize(700, 800);
        f.show();
        // The PDF printer's printable area: A4 less 10 mm each side.
        EXPECT_NEAR(f.Hmm, 190, 0.5);
        EXPECT_NEAR(f.Vmm, 277, 0.5);
        // 277 mm of printable height at 10 units a millimetre.
        EXPECT_EQ(f.PH(), 2770);
        // Placed when the preview opened: the first drawing's top 10 units
        // below the page top.
        EXPECT_DOUBLE_EQ(RiquadroPagina(Impaginatore.Disegni[0]).Top, -10.0);
        SalvaSchermata(&f, "anteprima.png");
        EXPECT_GT(pittore.Chiamate, 0);
        // The preview paints the drawings: the first one's box holds ink.
        const QImage& img = f.Immagine;
        const RettangoloR r = RiquadroPagina(Impaginatore.Disegni[0]);
        // Turns the centre of the box from page units into image pixels. Page y runs from 0 at the
        // top down to -PH, hence the minus sign: a box from -10 to -810 has its centre at 410/2770
        // of the image height.
        const int cx = static_cast<int>((r.Left + r.Right) / 2 / f.PW() * img.width());
        const int cy = static_cast<int>(-(r.Top + r.Bottom) / 2 / f.PH() * img.height());
        EXPECT_EQ(img.pixelColor(cx, cy), QColor(Qt::black));
        f.btStampa->click();
        EXPECT_EQ(f.result(), IDOK);
    }
    EXPECT_EQ(richiesta, 1);
    // With a single page the loop below would say nothing about drawings that move on to the next
    // page.
    ASSERT_GE(Impaginatore.NumeroPagine, 2);
    ASSERT_TRUE(StampaPagine(stampante.get(), Impaginatore, &pittore));

    // From here on the PDF is read back through Poppler; the checks above do without it.
    RICHIEDI_LETTORE(ProvaPoppler(), DescrizionePoppler());
    const std::string pdf = Cartella() + "/anteprima_stampa.pdf";
    EXPECT_EQ(PaginePdf(pdf), Impaginatore.NumeroPagine);
    const std::string prefisso = Cartella() + "/anteprima_stampa";
    ASSERT_TRUE(PaginePng(pdf, prefisso, 60));
    // The page size in units is worked out again from the printer, at the scale and units a metre
    // of the fixture, so that the layout's coordinates can be found in the printed pages without
    // the preview.
    double hmm = 0, vmm = 0;
    AreaStampabileMm(stampante.get(), hmm, vmm);
    const double pw = IMPAGINATORE::DimensionePagina(hmm, 100, 100), ph = IMPAGINATORE::DimensionePagina(vmm, 100, 100);
    for (int k = 0; k < Impaginatore.NumeroPagine; ++k) {
        const QString nome = QString::fromStdString(prefisso) + QStringLiteral("-%1.png").arg(k + 1);
        QImage pagina(nome);
        ASSERT_FALSE(pagina.isNull()) << nome.toStdString();
        // 60 pixels an inch; the printable area 10 mm from the paper's corner.
        auto pixel = [&](double x, double y) {
            // At 60 pixels an inch the 10 mm margin shifts the picture by about 24 pixels, which
            // must be added because page units start at the printable area and the picture at the
            // paper's edge.
            const PixelPagina q = PixelSullaPagina(x, y, pw, ph, hmm, vmm, 10, 60);
            return QPoint(q.x, q.y);
        };
        int disegni = 0;
        for (int i = 0; i < Impaginatore.NumeroDisegni; ++i) {
            const DisegnoImpaginato& d = Impaginatore.Disegni[i];
            // Pages count from 0 in the layouter, while the picture files count from 1.
            if (d.Pagina != k) continue;
            ++disegni;
            const RettangoloR r = RiquadroPagina(d);
            const QPoint centro = pixel((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
            // The limits 64 and 200 stand well away from pure black and white, so smoothing or a
            // slight shift in the rendered picture does not decide the result.
            EXPECT_LT(qGray(pagina.pixel(centro)), 64) << "page " << k << " drawing " << i;
            // Just outside the box, beside it, the paper is white.
            const QPoint fuori = pixel(r.Right + 100, (r.Top + r.Bottom) / 2);
            EXPECT_GT(qGray(pagina.pixel(fuori)), 200) << "page " << k << " drawing " << i;
        }
        EXPECT_GT(disegni, 0) << "page " << k;
    }
}

// The drawing is 2765 units tall on a page of 2770. With the usual 10 units above it, it would end
// at 2775, just past the page, yet it must not be sent to page two and leave the first one blank.
TEST_F(Anteprima, TallFirstDrawingStaysOnPageOne) {
    auto d = Disegno(0);
    d.Ingombro = RettangoloR(PuntoR(0, 2765), PuntoR(1000, 0));
    Impaginatore.AggiungiDisegno(d);
    auto stampante = StampantePdf("anteprima_alta.pdf");
    int richiesta = 0;
    TfrmPreview f(nullptr, &richiesta, Impaginatore, &pittore, stampante.get());
    EXPECT_EQ(f.PH(), 2770);
    EXPECT_EQ(Impaginatore.Disegni[0].Pagina, 0);
    EXPECT_EQ(Impaginatore.NumeroPagine, 1);
    EXPECT_EQ(f.Panel3->text(), QStringLiteral("N° disegni 1 * N° pagine 1"));
}

TEST_F(Anteprima, PagesLeftEmptyAreNotPrinted) {
    // Drawings on pages 1 and 3: the second page, emptied by the user, is
    // shown in the preview but not printed; a range of it alone says so.
    for (int k : {0, 2}) {
        auto d = Disegno(0);
        d.Pagina = k;
        // The top edge on the page is Posizione.y plus the extent's top. For view 0 that is y =
        // -200 - 800 = -1000, and -1000 + 800 = -200, so the drawing starts 2 cm below the page's
        // top.
        d.Posizione = PuntoR(100, -200 - d.Ingombro.Top);
        Impaginatore.AggiungiDisegno(d);
    }
    // The pages were assigned by hand and no preview has laid them out, so the count is asked for
    // here. It reaches up to the last page in use and includes the empty one: 3, not 2.
    Impaginatore.ContaPagine();
    ASSERT_EQ(Impaginatore.NumeroPagine, 3);
    auto stampante = StampantePdf("anteprima_vuota.pdf");
    // Takes the place of the print dialog; true means that the user accepted. The hook is global,
    // so it is cleared once the test has finished printing.
    DialogoStampa = [](QPrinter&) { return true; };
    EXPECT_TRUE(StampaImpaginazione(nullptr, stampante.get(), Impaginatore, &pittore));
    RisponditoreScritto r;
    // One answer for the message that the second print shows when the chosen range holds nothing
    // to print.
    r.Rispondi(IDOK);
    DialogoStampa = [](QPrinter& p) {
        p.setPrintRange(QPrinter::PageRange);
        // The range counts from 1, so this picks only the page with index 1, the empty one.
        p.setFromTo(2, 2);
        return true;
    };
    EXPECT_FALSE(StampaImpaginazione(nullptr, stampante.get(), Impaginatore, &pittore));
    DialogoStampa = nullptr;
    EXPECT_TRUE(r.Contiene("Le pagine scelte non contengono disegni"));
    RICHIEDI_LETTORE(ProvaPoppler(), DescrizionePoppler());
    // Two pages, from the first print. The refused second one, sent to the same file, left it as
    // it was.
    EXPECT_EQ(PaginePdf(Cartella() + "/anteprima_vuota.pdf"), 2);
}

// Print to PDF writes its file into the project's pictures' folder as the
// program writes its own files there: in a folder the users of a group
// share (2775), the file takes the folder's group and the group's right to
// read and write it, whatever the user's mask (077 here).
TEST_F(Anteprima, ThePrintedPdfTakesTheFolderGroupAndTheRightsOfTheProjectsFiles) {
    auto d = Disegno(0);
    // Placed by hand because this test opens no preview to lay the drawing out.
    d.Pagina = 0;
    d.Posizione = PuntoR(100, -200 - d.Ingombro.Top);
    Impaginatore.AggiungiDisegno(d);
    Impaginatore.ContaPagine();
    CartellaTemporanea progetto("anteprima_diritti");
    const fs::path immagini = progetto.Percorso() / "p" / "_immagini";
    fs::create_directories(immagini);
    const gid_t gruppo = altro_utente::GruppoComune();
    // An owner of -1 leaves the owner unchanged and sets only the group.
    ASSERT_EQ(0, chown(immagini.c_str(), static_cast<uid_t>(-1), gruppo));
    // The mode is given explicitly because creating a folder filters its rights through the user's
    // mask and does not ask for the set-group-ID bit, which on Linux hands the folder's group to
    // files made inside.
    ASSERT_EQ(0, chmod(immagini.c_str(), 02775));
    FileStato.CartellaProgetto = (progetto.Percorso() / "p").string();
    // Made here and not by StampantePdf, which would name an output file. Without a name, the
    // print has to choose the project's picture folder itself, as checked below.
    auto stampante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    stampante->setOutputFormat(QPrinter::PdfFormat);
    stampante->setPageSize(QPageSize(QPageSize::A4));
    DialogoStampa = [](QPrinter&) { return true; };
    // The mask belongs to the whole process, so it is put back right after the print, before any
    // check can end the test. Under 077 a file asked for with 0666 would come out as 0600, without
    // the group rights expected below.
    const mode_t maschera = umask(077);
    const bool stampato = StampaImpaginazione(nullptr, stampante.get(), Impaginatore, &pittore);
    umask(maschera);
    DialogoStampa = nullptr;
    // Cleared before the checks too, because a failed ASSERT leaves the test at once and would
    // pass the folder on to the next one.
    FileStato.CartellaProgetto.clear();
    EXPECT_TRUE(stampato);
    const fs::path pdf = immagini / "stampa.pdf";
    EXPECT_EQ(stampante->outputFileName().toStdString(), pdf.string());
    struct stat st {};
    ASSERT_EQ(0, stat(pdf.c_str(), &st));
    EXPECT_GT(st.st_size, 0);
    // 07777 drops the file type bits, leaving the rights alone: read and write for owner and
    // group, nothing for others, and no special bits.
    EXPECT_EQ(0660u, st.st_mode & 07777);
    EXPECT_EQ(gruppo, st.st_gid);
}

TEST_F(Anteprima, ScaleButtonsStepFromTheCurrentScale) {
    auto d = Disegno(0);
    Impaginatore.AggiungiDisegno(d);
    auto stampante = StampantePdf("anteprima_scala.pdf");
    TfrmPreview f(nullptr, nullptr, Impaginatore, &pittore, stampante.get());
    f.show();
    // Set directly while the preview is open: the buttons start from the layouter's scale at the
    // time of the click. btP goes to the next smaller denominator, btM to the next larger one.
    Impaginatore.Scala = 1000;
    f.btP->click();
    EXPECT_EQ(Impaginatore.Scala, 800);
    EXPECT_EQ(f.PanelScala->text(), QStringLiteral("Scala 1:800"));
    f.btM->click();
    EXPECT_EQ(Impaginatore.Scala, 1000);
    // 277 mm at 1:2000 would be 55400 units, beyond 32500: refused.
    f.btM->click();
    EXPECT_EQ(Impaginatore.Scala, 1000);
    // At 10 units a metre 1:2000 fits; the end of the table stops there.
    ScalaDisegno = 10;
    f.btM->click();
    EXPECT_EQ(Impaginatore.Scala, 2000);
    f.btM->click();
    EXPECT_EQ(Impaginatore.Scala, 2000);
    Impaginatore.Scala = 300;  // typed in the scale dialog
    // From a value between two steps the button goes to the nearest step below, 250, without first
    // rounding 300 to a step.
    f.btP->click();
    EXPECT_EQ(Impaginatore.Scala, 250);
}

// One continuous session: the selection, the cut drawing and the page shown carry over from each
// step to the next, so a step cannot be moved or removed alone.
TEST_F(Anteprima, MouseMovesSelectsCutsAndPastesDrawings) {
    for (int v : {0, 2}) {
        auto d = Disegno(v);
        Impaginatore.AggiungiDisegno(d);
    }
    auto stampante = StampantePdf("anteprima_mouse.pdf");
    TfrmPreview f(nullptr, nullptr, Impaginatore, &pittore, stampante.get());
    f.resize(700, 800);
    f.show();
    QWidget* s = f.Superficie;
    // Converts page units into pixels of the preview's surface, to aim the mouse. The negative
    // viewport height turns the page's downward negative y into positive pixel rows. It keeps the
    // surface's present size, so the window must not be resized after this.
    const Mappatura m = [&] {
        Mappatura q;
        q.ImpostaEstensioneFinestra(f.PW(), f.PH());
        q.ImpostaEstensioneVista(s->width(), -s->height());
        return q;
    }();
    auto dispositivo = [&](double x, double y) {
        const TPoint p = m.LogicoADispositivo(TPoint(static_cast<int>(x), static_cast<int>(y)));
        return QPoint(p.x, p.y);
    };
    // A copy, so it still tells the place before the drag; `d0` below is a reference and follows
    // the drawing.
    const RettangoloR r0 = RiquadroPagina(Impaginatore.Disegni[0]);
    const QPoint dentro = dispositivo((r0.Left + r0.Right) / 2, (r0.Top + r0.Bottom) / 2);

    // Move mode: a drag moves the drawing, snapped to 0.5 cm of paper.
    f.btPan->click();
    Mouse(s, QEvent::MouseButtonPress, dentro);
    EXPECT_EQ(f.Selezionato, 0);
    Mouse(s, QEvent::MouseMove, dentro + QPoint(0, 40));
    Mouse(s, QEvent::MouseButtonRelease, dentro + QPoint(0, 40));
    const DisegnoImpaginato& d0 = Impaginatore.Disegni[0];
    EXPECT_LT(RiquadroPagina(d0).Top, r0.Top - 100);
    // The snap applies to the drawing's top edge on the page, not to the bare position: 0.5 cm is
    // 5 mm at 10 units each, so the edge must fall on a multiple of 50.
    EXPECT_DOUBLE_EQ(std::fmod(d0.Posizione.y + d0.Ingombro.Top, 50.0), 0.0);
    EXPECT_TRUE(f.Panel1->text().startsWith(QStringLiteral("X= ")));

    // Select mode: a second click on the selected drawing deselects it.
    f.btSelez->click();
    EXPECT_FALSE(f.btPan->isChecked());
    // Measured again because the drag has moved the box and the old point may miss it.
    const RettangoloR r1 = RiquadroPagina(d0);
    const QPoint su1 = dispositivo((r1.Left + r1.Right) / 2, (r1.Top + r1.Bottom) / 2);
    Mouse(s, QEvent::MouseButtonPress, su1);
    Mouse(s, QEvent::MouseButtonRelease, su1);
    EXPECT_EQ(f.Selezionato, 0);
    Mouse(s, QEvent::MouseButtonPress, su1);
    Mouse(s, QEvent::MouseButtonRelease, su1);
    EXPECT_EQ(f.Selezionato, -1);

    // Cut, next page (an empty one), paste at the right-button point.
    Mouse(s, QEvent::MouseButtonPress, su1);
    f.Taglia1->trigger();
    // Cutting only notes the drawing's index. It stays in the list until it is pasted, so the page
    // count does not change yet.
    EXPECT_EQ(Impaginatore.Tagliato, 0);
    EXPECT_EQ(Impaginatore.NumeroPagine, 1);
    f.pagesucc->click();
    EXPECT_EQ(f.PaginaCorrente, 1);
    EXPECT_EQ(f.PanelPage->text(), QStringLiteral("2"));
    f.pagesucc->click();  // no further than one empty page
    EXPECT_EQ(f.PaginaCorrente, 1);
    const QPoint destro = dispositivo(200, -300);
    Mouse(s, QEvent::MouseButtonPress, destro, Qt::RightButton);
    f.Incolla1->trigger();
    // Pasting moves the same entry to the page shown, keeping index 0, and sets the mark back to
    // -1, for nothing cut.
    EXPECT_EQ(Impaginatore.Disegni[0].Pagina, 1);
    EXPECT_EQ(Impaginatore.NumeroPagine, 2);
    EXPECT_EQ(Impaginatore.Tagliato, -1);
    // The top lands on the clicked point, give or take the rounding between whole pixels and page
    // units.
    EXPECT_NEAR(RiquadroPagina(Impaginatore.Disegni[0]).Top, -300, 10);
    SalvaSchermata(&f, "anteprima_pagina2.png");

    // Delete the selected drawing after Yes; "Cancella tutti" after Yes.
    RisponditoreScritto risposte;
    // Answers are used in the order they are queued, one for each question: this one serves the
    // deletion of the selected drawing, the next two serve "Cancella tutti".
    risposte.Rispondi(IDYES);
    const RettangoloR r2 = RiquadroPagina(Impaginatore.Disegni[0]);
    Mouse(s, QEvent::MouseButtonPress, dispositivo((r2.Left + r2.Right) / 2, (r2.Top + r2.Bottom) / 2));
    EXPECT_EQ(f.Selezionato, 0);
    f.btDelS->click();
    EXPECT_EQ(Impaginatore.NumeroDisegni, 1);
    // The list closes up after a deletion, so the drawing of view 2 is now at index 0.
    EXPECT_EQ(Impaginatore.Disegni[0].Vista, 2);
    risposte.Rispondi(IDNO);
    f.btDel->click();
    EXPECT_EQ(Impaginatore.NumeroDisegni, 1);
    risposte.Rispondi(IDYES);
    f.btDel->click();
    EXPECT_EQ(Impaginatore.NumeroDisegni, 0);
    EXPECT_TRUE(risposte.Contiene("Cancellare i disegni impaginati? "));
}

TEST_F(Anteprima, PageCaptionsArePaintedAndDragged) {
    auto d = Disegno(0);
    Impaginatore.AggiungiDisegno(d);
    DIDASCALIA c;
    ImpostaTestoDidascalia(c, "Tavola _SCALA");
    c.Font.lfHeight = -60;
    std::strcpy(c.Font.lfFaceName, "Arial");
    // An empty rectangle that gives only the starting point. Painting measures the text and writes
    // the real size back, so the box must be read after the window has been shown.
    c.Riquadro = RettangoloR(PuntoR(200, -2000), PuntoR(200, -2000));
    c.Vista = 0;
    c.Fase = 0;
    Impaginatore.Didascalie.Aggiungi(c);
    auto stampante = StampantePdf("anteprima_didascalie.pdf");
    TfrmPreview f(nullptr, nullptr, Impaginatore, &pittore, stampante.get());
    f.resize(700, 800);
    f.show();
    SalvaSchermata(&f, "anteprima_didascalia.png");
    const RettangoloR r = Impaginatore.Didascalie.Elemento(0)->Riquadro;
    ASSERT_GT(r.Right, r.Left);  // measured when painted
    QWidget* s = f.Superficie;
    Mappatura m;
    m.ImpostaEstensioneFinestra(f.PW(), f.PH());
    m.ImpostaEstensioneVista(s->width(), -s->height());
    // Aims 5 units inside the top left corner; y grows upwards, so inside means subtracting.
    const TPoint p = m.LogicoADispositivo(TPoint(static_cast<int>(r.Left + 5), static_cast<int>(r.Top - 5)));
    // Neither mode button has been pressed: a caption can be dragged just after the preview opens.
    Mouse(s, QEvent::MouseButtonPress, QPoint(p.x, p.y));
    Mouse(s, QEvent::MouseMove, QPoint(p.x + 30, p.y));
    Mouse(s, QEvent::MouseButtonRelease, QPoint(p.x + 30, p.y));
    // On a page shown 700 pixels wide, 1900 units make about 2.7 a pixel and 30 pixels about 81
    // units, so more than 50 shows that the caption followed the mouse.
    EXPECT_GT(Impaginatore.Didascalie.Elemento(0)->Riquadro.Left, r.Left + 50);
}

TEST_F(Anteprima, LayouterOptionsKeepWhatWasTyped) {
    for (int v : {0, 1}) {
        auto d = Disegno(v);
        Impaginatore.AggiungiDisegno(d);
    }
    RisponditoreScritto r;
    // The edits reach the layouter while the dialog is open, and Cancel does not take them back:
    // both the typed scale and the emptied list remain.
    r.Rispondi([](RichiestaModale& q) {
        auto* d = static_cast<TfrmOpzImpaginatore*>(q.dialogo);
        SalvaSchermataDialogo(d, QStringLiteral("anteprima_opzioni_impaginatore"));
        EXPECT_EQ(d->Label1->text(), QStringLiteral("N° disegni 2"));
        Digita(d->ZeEdit1, QStringLiteral("250"));
        d->Button4->click();
        EXPECT_EQ(d->Label1->text(), QStringLiteral("N° disegni 0"));
        EXPECT_FALSE(d->Button4->isEnabled());
        PremiPulsante(q.dialogo, "btAnnulla");
        return 0;
    });
    TfrmOpzImpaginatore d(nullptr, Impaginatore);
    EXPECT_EQ(d.ShowModal(), IDCANCEL);
    // Cancelled after editing: the scale stays as typed.
    EXPECT_EQ(Impaginatore.Scala, 250);
    EXPECT_EQ(Impaginatore.NumeroDisegni, 0);
}

TEST_F(Anteprima, ScaleDialogCancelRestoresScaleGapAndRepositioning) {
    Lingua = 1;
    RisponditoreScritto r;
    // Makes a handler that types the same values each time and closes with the given button, so
    // that only the button differs between the two runs. It expects ZeEdit2 disabled at the start,
    // which on the second run also shows that Cancel put the repositioning back to off.
    auto passo = [](const char* scala, const char* nome, const char* pulsante) {
        return [=](RichiestaModale& q) {
            auto* d = static_cast<TfrmScala*>(q.dialogo);
            SalvaSchermataDialogo(d, QString::fromLatin1(nome));
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Drawing scale"));
            EXPECT_FALSE(d->ZeEdit2->isEnabled());
            d->ZeCheck1->click();
            EXPECT_TRUE(d->ZeEdit2->isEnabled());
            Digita(d->ZeEdit1, QString::fromLatin1(scala));
            Digita(d->ZeEdit2, QStringLiteral("3"));
            Digita(d->ZeEdit3, QStringLiteral("1"));
            PremiPulsante(q.dialogo, pulsante);
            return 0;
        };
    };
    r.Rispondi(passo("500", "anteprima_scala_disegno", "Button2"));
    // Starts as the opposite of what is expected, so the false after Cancel must have been written
    // by the call; the second run then goes from false to true.
    bool distanza = true;
    EXPECT_EQ(EseguiScalaDisegno(nullptr, Impaginatore, distanza), IDCANCEL);
    EXPECT_EQ(Impaginatore.Scala, 100);
    // The 3 typed into the dialog is dropped.
    EXPECT_EQ(Impaginatore.Distanza, 1.0);
    EXPECT_EQ(Impaginatore.Riposiziona, 0);
    EXPECT_FALSE(distanza);
    EXPECT_EQ(Impaginatore.PassoSnap, 1.0);  // the snap step keeps its edit

    r.Rispondi(passo("500", "anteprima_scala_disegno", "Button1"));
    EXPECT_EQ(EseguiScalaDisegno(nullptr, Impaginatore, distanza), IDOK);
    EXPECT_EQ(Impaginatore.Scala, 500);
    EXPECT_EQ(Impaginatore.Riposiziona, 1);
    EXPECT_TRUE(distanza);
}

TEST_F(Anteprima, DrawingListEditsPagesAndDeletes) {
    for (int v : {0, 1}) {
        auto d = Disegno(v);
        d.Pagina = 0;
        d.Posizione = PuntoR(100, -200 - d.Ingombro.Top);
        Impaginatore.AggiungiDisegno(d);
    }
    Impaginatore.ContaPagine();
    // Marks the second drawing as cut, to see that the mark follows it when the one before it is
    // deleted.
    Impaginatore.Tagliato = 1;
    int modifiche = 0;
    // Created with new and never deleted here: closing the window schedules its deletion, which
    // the posted events at the end carry out, and the global pointer is then null.
    auto* f = new TfrmElencoDisegni(nullptr, Impaginatore, 203);
    frmElencoDisegni = f;
    f->DopoModifica = [&] { ++modifiche; };
    f->show();
    EXPECT_EQ(f->Griglia->DataRowCount, 2);
    // Column 4 holds the distance of the drawing's top from the page's top in centimetres: -(-1000
    // + 800) / 100 = 2.0.
    EXPECT_EQ(f->Griglia->ConvertDataToGrid(4, -(Impaginatore.Disegni[0].Posizione.y + Impaginatore.Disegni[0].Ingombro.Top) / 100), QStringLiteral("2.0"));
    SalvaSchermata(f, "anteprima_elenco_disegni.png");
    // A page one beyond the last is allowed: the drawing opens page 2.
    DigitaCella(f->Griglia, 5, 2, QStringLiteral("2"));
    EXPECT_EQ(Impaginatore.Disegni[1].Pagina, 1);
    EXPECT_EQ(Impaginatore.NumeroPagine, 2);
    // The way back from centimetres: 5 typed gives a top at -500 units.
    DigitaCella(f->Griglia, 4, 1, QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(RiquadroPagina(Impaginatore.Disegni[0]).Top, -500.0);
    EXPECT_GE(modifiche, 2);
    f->Griglia->SetCurrentDataRow(1);
    f->btElimina->click();
    EXPECT_EQ(Impaginatore.NumeroDisegni, 1);
    EXPECT_EQ(Impaginatore.Tagliato, 0);  // the cut drawing is still the same one
    EXPECT_EQ(Impaginatore.Disegni[0].Vista, 1);
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmElencoDisegni, nullptr);
}

TEST_F(Anteprima, CaptionEditorCancelChangesNothingAcceptWrapsTheAngle) {
    Lista<DIDASCALIA> l;
    DIDASCALIA c;
    ImpostaTestoDidascalia(c, "Profilo");
    c.Angolo = 360;
    c.Fase = 3;
    l.Aggiungi(c);
    RegistroNotifiche notifiche;
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        auto* d = static_cast<TfrmDidascalia*>(q.dialogo);
        EXPECT_TRUE(d->ZeCheck1->isChecked());
        d->edDidascalia->setText(QStringLiteral("Cambiata"));
        d->UpDown1Su->click();
        d->ZeCheck1->click();
        PremiPulsante(q.dialogo, "btnAnnulla");
        return 0;
    });
    int i = 0;
    // Returns 0 on Cancel and 1 on acceptance. `i` is the caption to edit on entry and becomes -1
    // after an accepted edit, so it is set again before the second call. The phase passed, 7, goes
    // into the caption only when the edit is accepted.
    EXPECT_EQ(ModificaDidascalia(l, i, 185, 7, 0), 0);
    EXPECT_STREQ(l.Elemento(0)->Testo, "Profilo");
    EXPECT_EQ(l.Elemento(0)->Angolo, 360);
    EXPECT_EQ(l.Elemento(0)->Fase, 3);
    EXPECT_TRUE(notifiche.Bits().empty());

    r.Rispondi([](RichiestaModale& q) {
        auto* d = static_cast<TfrmDidascalia*>(q.dialogo);
        SalvaSchermataDialogo(d, QStringLiteral("anteprima_didascalia_editor"));
        EXPECT_EQ(Mostrato(d->ZeEdit1), QStringLiteral("360"));
        // One click adds 5 degrees; 360 + 5 wraps round to 5.
        d->UpDown1Su->click();
        EXPECT_EQ(Mostrato(d->ZeEdit1), QStringLiteral("5"));
        d->edDidascalia->setText(QStringLiteral("Sezione _SCALA"));
        // Opens the font dialog while this handler is still running. The next queued answer serves
        // it, so both answers must be queued before the editor opens.
        d->btnCharDida->click();
        PremiPulsante(q.dialogo, "btnAccetta");
        return 0;
    });
    r.Rispondi([](RichiestaModale& q) {
        EXPECT_EQ(q.nome, QStringLiteral("FontDialog1"));
        auto* scelta = q.dialogo->findChild<QFontDialog*>(QStringLiteral("SceltaFont"));
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPointSize(20);
        f.setBold(true);
        scelta->setCurrentFont(f);
        return 1;
    });
    i = 0;
    EXPECT_EQ(ModificaDidascalia(l, i, 185, 7, 0), 1);
    EXPECT_EQ(i, -1);
    EXPECT_STREQ(l.Elemento(0)->Testo, "Sezione _SCALA");
    EXPECT_EQ(l.Elemento(0)->Angolo, 5);
    EXPECT_EQ(l.Elemento(0)->Riquadro.Rotazione, 5);
    EXPECT_EQ(l.Elemento(0)->Fase, 7);
    EXPECT_STREQ(l.Elemento(0)->Font.lfFaceName, "DejaVu Serif");
    EXPECT_EQ(l.Elemento(0)->Font.lfWeight, FW_BOLD);
    // The angle is kept in Angolo and in the rectangle's rotation; the font itself stays
    // unrotated.
    EXPECT_EQ(l.Elemento(0)->Font.lfEscapement, 0);
    EXPECT_TRUE(Modificato(notifiche));
}

TEST_F(Anteprima, CaptionListAddsEditsAndDeletesMarkingTheProject) {
    Lista<DIDASCALIA> l;
    int32_t attive = 1;
    int ridisegni = 0;
    RegistroNotifiche notifiche;
    // The window works directly on `l` and `attive`, so every edit can be checked there at once,
    // and it calls the lambda when the drawing has to be painted again.
    auto* f = new TfrmElencoDida(nullptr, [&] { ++ridisegni; }, 0, 184, &attive,
                                 {QStringLiteral("Profilo"), QStringLiteral("Maglia centri"), QStringLiteral("Curve")},
                                 l);
    frmElencoDida = f;
    f->show();
    EXPECT_FALSE(f->btElimina->isEnabled());
    f->btAggiungi->click();
    ASSERT_EQ(l.count, 1);
    // New captions get a numbered text, 1 for the first and 2 for the next.
    EXPECT_STREQ(l.Elemento(0)->Testo, "Disegno 1");
    EXPECT_EQ(l.Elemento(0)->Fase, -1);  // pickable in the results window
    EXPECT_STREQ(l.Elemento(0)->Font.lfFaceName, "Arial");
    EXPECT_EQ(l.Elemento(0)->Font.lfHeight, -37);
    EXPECT_TRUE(Modificato(notifiche));
    EXPECT_EQ(TrovaDidascalia(0, 0, 0, l, -1, false), 0);
    f->btAggiungi->click();
    ASSERT_EQ(l.count, 2);
    EXPECT_STREQ(l.Elemento(1)->Testo, "Disegno 2");
    SalvaSchermata(f, "anteprima_elenco_didascalie.png");

    // Adding has already sent notifications, so the edits are judged by the increase: three cells
    // changed, at least three more.
    const size_t prima = notifiche.Bits().size();
    DigitaCella(f->Griglia, 2, 1, QStringLiteral("Tavola"));
    EXPECT_STREQ(l.Elemento(0)->Testo, "Tavola");
    DigitaCella(f->Griglia, 3, 1, QStringLiteral("120"));
    EXPECT_EQ(l.Elemento(0)->Riquadro.Left, 120);
    // An angle typed in the grid must reach the rectangle's rotation as well as the caption.
    DigitaCella(f->Griglia, 5, 1, QStringLiteral("30"));
    EXPECT_EQ(l.Elemento(0)->Angolo, 30);
    EXPECT_EQ(l.Elemento(0)->Riquadro.Rotazione, 30);
    EXPECT_GE(notifiche.Bits().size(), prima + 3);
    EXPECT_GT(ridisegni, 3);

    f->ZeCheck1->click();
    EXPECT_EQ(attive, 0);

    f->Griglia->SetCurrentDataRow(2);
    // Counted afresh, so that the notifications of the earlier edits cannot hide a deletion that
    // sends none.
    const size_t primaElimina = notifiche.Bits().size();
    f->btElimina->click();
    EXPECT_EQ(l.count, 1);
    EXPECT_GT(notifiche.Bits().size(), primaElimina);
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmElencoDida, nullptr);
}

TEST_F(Anteprima, PrinterSetupReadsThePaperAgain) {
    auto stampante = StampantePdf("anteprima_setup.pdf");
    TfrmPreview f(nullptr, nullptr, Impaginatore, &pittore, stampante.get());
    f.resize(900, 600);
    f.show();
    // The upright height, taken before the paper is turned, to compare with the landscape one.
    const int altezzaVerticale = f.Carta->height();
    RisponditoreScritto r;
    r.Rispondi([&](RichiestaModale& q) {
        EXPECT_EQ(q.nome, QStringLiteral("PrinterSetupDialog1"));
        // Turns the very printer that the preview points to, as the setup dialog would; after the
        // 1 that accepts, the preview must read its sizes again and find them swapped.
        stampante->setPageOrientation(QPageLayout::Landscape);
        return 1;
    });
    f.btSetup->click();
    EXPECT_NEAR(f.Hmm, 277, 0.5);
    EXPECT_NEAR(f.Vmm, 190, 0.5);
    // Landscape paper: wider than tall, within the window.
    EXPECT_GT(f.Carta->width(), f.Carta->height());
    EXPECT_LE(f.Carta->width(), f.width());
    EXPECT_LT(f.Carta->height(), altezzaVerticale + 1);
    SalvaSchermata(&f, "anteprima_orizzontale.png");
}

TEST_F(Anteprima, OptionsWithRepositioningPlaceTheDrawingsAgain) {
    // In one column these need 800 + 700 + 800 + 700 = 3000 units, more than the 2770 of a page at
    // 1:100 but well within the 5540 at 1:200.
    for (int v : {0, 2, 0, 2}) {
        auto d = Disegno(v);
        Impaginatore.AggiungiDisegno(d);
    }
    auto stampante = StampantePdf("anteprima_opzioni.pdf");
    TfrmPreview f(nullptr, nullptr, Impaginatore, &pittore, stampante.get());
    f.show();
    ASSERT_EQ(Impaginatore.NumeroPagine, 2);
    // Repositioning must overrule this shift, which is why the first top is checked again at the
    // end.
    Impaginatore.Disegni[0].Posizione.y -= 300;  // moved by hand
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        auto* d = static_cast<TfrmScala*>(q.dialogo);
        Digita(d->ZeEdit1, QStringLiteral("200"));
        d->ZeCheck1->click();
        PremiPulsante(q.dialogo, "Button1");
        return 0;
    });
    f.btscala->click();
    EXPECT_EQ(f.PanelScala->text(), QStringLiteral("Scala 1:200"));
    // At 1:200 the page is twice as large in units: all four fit on one page,
    // the first again 10 units below the top.
    EXPECT_EQ(Impaginatore.NumeroPagine, 1);
    EXPECT_DOUBLE_EQ(RiquadroPagina(Impaginatore.Disegni[0]).Top, -10.0);
    EXPECT_EQ(f.Panel3->text(), QStringLiteral("N° disegni 4 * N° pagine 1"));
}

// The user's round on the sample project: "Impagina disegno" four times in
// the results window at the layouter's 1:500, the preview, "Stampa" to a
// PDF. The preview lays out no page without a drawing, and every printed
// page shows one.
TEST_F(Anteprima, SampleProjectPrintsOnlyPagesWithDrawings) {
    // Must stay alive for the whole test, as the results window draws from the sample project it
    // loads.
    ProgettoEsempio esempio;
    Impaginatore.Scala = 500;
    Impaginatore.CentraVerticale = 1;
    auto* w = new TfrmGrafica();
    w->resize(1000, 640);
    w->show();
    QCoreApplication::processEvents();
    for (int i = 0; i < 4; ++i) w->Impaginadisegno1->trigger();
    ASSERT_EQ(Impaginatore.NumeroDisegni, 4);
    QPrinter* stampante = StampanteCorrente();
    stampante->setOutputFormat(QPrinter::PdfFormat);
    stampante->setPageSize(QPageSize(QPageSize::A4));
    const std::string pdf = Cartella() + "/anteprima_esempio_1_500.pdf";
    // Removes the PDF of an earlier run, which could otherwise pass the page count when nothing
    // was printed.
    std::remove(pdf.c_str());
    stampante->setOutputFileName(QString::fromStdString(pdf));
    RisponditoreScritto r;
    int pagine = 0;
    // Runs inside the preview's own modal loop. The page count is copied out because it is
    // compared with the PDF after the windows are gone.
    r.Rispondi([&](RichiestaModale& q) {
        auto* f = static_cast<TfrmPreview*>(q.dialogo);
        f->resize(700, 800);
        f->show();
        pagine = Impaginatore.NumeroPagine;
        for (int k = 0; k < pagine; ++k) {
            SalvaSchermata(f, ("anteprima_esempio_1_500_pagina" + std::to_string(k + 1) + ".png").c_str());
            int disegni = 0;
            for (int i = 0; i < Impaginatore.NumeroDisegni; ++i) disegni += Impaginatore.Disegni[i].Pagina == k;
            EXPECT_GT(disegni, 0) << "page " << k + 1 << " of " << pagine;
            f->pagesucc->click();
        }
        f->btStampa->click();
        return 0;
    });
    r.Rispondi(IDOK);
    // The click returns after the preview has closed and the printing is over, so the window can
    // be deleted and the PDF read.
    w->btPreview->click();
    delete w;
    ASSERT_GT(pagine, 0);
    RICHIEDI_LETTORE(ProvaPoppler(), DescrizionePoppler());
    ASSERT_EQ(PaginePdf(pdf), pagine);
    const std::string prefisso = Cartella() + "/anteprima_esempio_1_500";
    // Clears page pictures left by an earlier run, so that an old one cannot stand in for a page
    // missing now.
    for (int k = 1; k <= 9; ++k) std::remove((prefisso + "-" + std::to_string(k) + ".png").c_str());
    ASSERT_TRUE(PaginePng(pdf, prefisso, 30));
    for (int k = 0; k < pagine; ++k) {
        QImage pagina(QString::fromStdString(prefisso) + QStringLiteral("-%1.png").arg(k + 1));
        ASSERT_FALSE(pagina.isNull());
        // At 30 pixels an inch an A4 page is about 248 by 351, some 87,000 pixels, so 200 dark
        // ones are roughly 0.2 percent: little enough for a line drawing, too much for a blank
        // page. The limit of 160 also counts thin lines that turn grey at this size.
        int inchiostro = 0;
        for (int y = 0; y < pagina.height(); ++y)
            for (int x = 0; x < pagina.width(); ++x) inchiostro += qGray(pagina.pixel(x, y)) < 160;
        EXPECT_GT(inchiostro, 200) << "printed page " << k + 1 << " of " << pagine << " carries no drawing";
    }
}
