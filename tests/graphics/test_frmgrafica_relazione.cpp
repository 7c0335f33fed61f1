// The results window's part in the report and the drawing pages, driven with
// real events on the shared sample project: its views as report figures,
// its captions (new, listed, painted, picked, dragged, edited), the layout
// options and the print preview with the printing of the pages.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPrinter>
#include <QToolButton>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "../dialogs/settings/AiutiImpostazioni.h"
#include "ApplicazioneProva.h"
#include "Dati.h"
#include "LettoriEsterni.h"
#include "Pl_canvasregistro.h"
#include "Pl_notifica.h"
#include "ProgettoEsempio.h"
#include "QtRisponditore.h"
#include "SorgenteFigure.h"
#include "U_defgrph.h"
#include "Ze_region.h"
#include "U_frmgrafica.h"
#include "U_gestionedidascalie.h"
#include "U_gestionedisegno.h"
#include "Ze_lingua.h"
#include "Zecheck.h"
#include "Zegrid.h"
#include "U_frmdidascalia.h"
#include "U_frmimpaginatore.h"
#include "U_frmpreview.h"

namespace {

// Each test gets a sample project, empty caption and layout stores and a shown results window.
// Captions, layout and grid options are globals shared by all tests in the program, so SetUp puts
// them in a known state before the window is created.
class GraficaRelazione : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        progetto = std::make_unique<ProgettoEsempio>();
        ScalaDisegno = 100;
        Didascalie.Svuota();
        Impaginatore.Azzera();
        // Captions that hold _SCALA are expected to read 1:100 because of this value.
        Impaginatore.Scala = 100;
        // Set for every test, since the caption test ends with the option at 0 and TearDown does
        // not put it back.
        OpzioniGriglia.MostraDidascalie = 1;
        w = new TfrmGrafica();
        w->resize(1000, 640);
        w->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // The window goes first, while the project and the captions it draws still exist.
        delete w;
        Didascalie.Svuota();
        Impaginatore.Azzera();
        progetto.reset();
    }
    // Asks the window for its mapping at each call, so the pixel fits the view as it stands now
    // and not as it was at an earlier call.
    QPoint Dispositivo(TPoint l) const {
        Mappatura m;
        w->ImpostaMappatura(m);
        const TPoint d = m.LogicoADispositivo(l);
        return QPoint(d.x, d.y);
    }
    void Mouse(QEvent::Type t, QPoint p) {
        QMouseEvent e(t, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease || t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        // sendEvent delivers before it returns, so a test can check the effect on its next line.
        QCoreApplication::sendEvent(w, &e);
    }
    std::unique_ptr<ProgettoEsempio> progetto;
    TfrmGrafica* w = nullptr;
};


}  // namespace

TEST_F(GraficaRelazione, TheOpenWindowGivesTheReportItsFigures) {
    ASSERT_NE(FigureFinestraRisultati, nullptr);
    std::vector<uint8_t> jpeg;
    int larghezza = 0, altezza = 0;
    ASSERT_TRUE(FigureFinestraRisultati->ImmagineVista(0, -1, jpeg, larghezza, altezza));
    ASSERT_GT(jpeg.size(), 100u);
    // FF D8 are the two bytes that open every JPEG stream.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    // Drawn for the page whatever the window's size: as wide as the
    // printed figure at the print resolution.
    EXPECT_EQ(larghezza, LarghezzaFiguraPixel());
    // The height may run from 0.4 to 1.1 times the width: a figure 1000 pixels wide must be 400 to
    // 1100 high.
    EXPECT_GE(altezza, larghezza * 4 / 10);
    EXPECT_LE(altezza, larghezza * 11 / 10);
    // Decoding the bytes checks the returned width and height against the picture itself.
    const QImage im = QImage::fromData(jpeg.data(), static_cast<int>(jpeg.size()), "JPEG");
    EXPECT_EQ(im.size(), QSize(larghezza, altezza));
    EXPECT_EQ(w->Stato.Vista, 0);
    // Closing withdraws the figure source but must not destroy the window, which TearDown still
    // deletes.
    w->close();
    EXPECT_EQ(FigureFinestraRisultati, nullptr);
}

TEST_F(GraficaRelazione, NewCaptionIsPaintedPickedDraggedAndEdited) {
    std::vector<int> bits;
    auto precedente = ImpostaGestoreNotifica([&](int b, int) { bits.push_back(b); });
    RisponditoreScritto r;
    // The answer is queued before the click, because the modal dialog opens and ends inside
    // click().
    r.Rispondi([](RichiestaModale& q) {
        auto* d = static_cast<TfrmDidascalia*>(q.dialogo);
        EXPECT_TRUE(d->ZeCheck1->isHidden());
        d->edDidascalia->setText(QStringLiteral("Sezione _SCALA"));
        PremiPulsante(q.dialogo, "btnAccetta");
        return 0;
    });
    w->btDida->click();
    ASSERT_EQ(Didascalie.count, 1);
    // The reference is used up to the double click, so no step before that may add or remove
    // captions.
    DIDASCALIA& c = *Didascalie.Elemento(0);
    EXPECT_EQ(c.Vista, 0);
    EXPECT_EQ(c.Fase, -1);
    ASSERT_FALSE(bits.empty());
    EXPECT_EQ(bits.back(), NOTIFICA_MODIFICA);

    // Painted with the view, the scale marker replaced by the layout's scale.
    CanvasRegistro registro;
    Ze_Dxf d(&registro);
    w->Disegna(&d);
    bool trovato = false;
    for (const auto& t : registro.Di("TextOut")) trovato = trovato || t.Testo == "Sezione 1:100";
    EXPECT_TRUE(trovato);
    EXPECT_GT(c.Riquadro.Right, c.Riquadro.Left);

    // Dragged with the mouse: moved, the project marked modified.
    bits.clear();
    QCoreApplication::processEvents();
    w->repaint();
    const RettangoloR prima = c.Riquadro;
    // Two units inside the upper left corner of the box. Top - 2 lies inside because logical y
    // grows upward.
    const QPoint p = Dispositivo(TPoint(static_cast<int>(prima.Left + 2), static_cast<int>(prima.Top - 2)));
    Mouse(QEvent::MouseButtonPress, p);
    Mouse(QEvent::MouseMove, p + QPoint(40, 0));
    Mouse(QEvent::MouseButtonRelease, p + QPoint(40, 0));
    EXPECT_GT(c.Riquadro.Left, prima.Left);
    ASSERT_FALSE(bits.empty());
    // Only the modified bit is tested, so other bits may come with it.
    EXPECT_NE(bits.back() & NOTIFICA_MODIFICA, 0);

    // A double click opens the editor; "Annulla" changes nothing.
    const DIDASCALIA copia = c;
    r.Rispondi(IDCANCEL);
    // Worked out again, since the drag has moved the caption away from p.
    const QPoint q = Dispositivo(TPoint(static_cast<int>(c.Riquadro.Left + 2), static_cast<int>(c.Riquadro.Top - 2)));
    QMouseEvent doppio(QEvent::MouseButtonDblClick, QPointF(q), w->mapToGlobal(QPointF(q)), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &doppio);
    // The first request was the dialog of the new caption, so the editor is the second, at index
    // 1.
    ASSERT_EQ(r.Richieste().size(), 2u);
    EXPECT_EQ(r.Richieste()[1], QStringLiteral("TfrmDidascalia"));
    // Comparing the bytes catches a change in any field.
    EXPECT_EQ(std::memcmp(&copia, Didascalie.Elemento(0), sizeof copia), 0);

    // The caption list, opened once from the menu, off switches the painting.
    w->Didascalie1->trigger();
    ASSERT_NE(frmElencoDida, nullptr);
    TfrmElencoDida* lista = frmElencoDida;
    w->Didascalie1->trigger();
    EXPECT_EQ(frmElencoDida, lista);
    EXPECT_EQ(lista->Griglia->DataRowCount, 1);
    lista->ZeCheck1->click();
    EXPECT_EQ(OpzioniGriglia.MostraDidascalie, 0);
    // Without this the text recorded by the first painting would still be found.
    registro.Svuota();
    w->Disegna(&d);
    for (const auto& t : registro.Di("TextOut")) EXPECT_NE(t.Testo, "Sezione 1:100");
    w->close();
    // No event loop runs in the test, so the pending deletions are delivered by hand before the
    // pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmElencoDida, nullptr);
    // The test's handler holds a reference to the local bits, so the former one must be back
    // before bits is gone.
    ImpostaGestoreNotifica(precedente);
}

TEST_F(GraficaRelazione, LayoutOptionsAndPreviewPrintThePages) {
    RisponditoreScritto r;
    r.Rispondi(IDCANCEL);
    w->ToolButton1->click();
    ASSERT_EQ(r.Richieste().size(), 1u);
    EXPECT_EQ(r.Richieste()[0], QStringLiteral("TfrmOpzImpaginatore"));

    Impaginatore.Scala = 1000;  // the sample's profile on one page
    QPrinter* stampante = StampanteCorrente();
    stampante->setOutputFormat(QPrinter::PdfFormat);
    stampante->setPageSize(QPageSize(QPageSize::A4));
    const std::string pdf = QCoreApplication::applicationDirPath().toStdString() + "/grafica_preview.pdf";
    // A file left by an earlier run must not supply the page count.
    std::remove(pdf.c_str());
    stampante->setOutputFileName(QString::fromStdString(pdf));
    // This body runs only when btPreview is clicked below, after the answer for the print dialog
    // has been queued too.
    r.Rispondi([](RichiestaModale& q) {
        auto* f = static_cast<TfrmPreview*>(q.dialogo);
        f->resize(700, 800);
        f->show();
        f->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/grafica_preview.png"));
        // The window's profile, inserted as the layout held nothing.
        EXPECT_EQ(Impaginatore.NumeroDisegni, 1);
        EXPECT_EQ(Impaginatore.Disegni[0].Vista, 0);
        EXPECT_EQ(Impaginatore.Disegni[0].Pagina, 0);
        // Painted by the window inside the drawing's box on the page.
        const RettangoloR riquadro = RiquadroPagina(Impaginatore.Disegni[0]);
        const QImage& im = f->Immagine;
        auto x = [&](double l) { return static_cast<int>(l / f->PW() * im.width()); };
        // Page y is 0 at the top and negative downward, hence the sign: l = -PH/2 gives half the
        // image height.
        auto y = [&](double l) { return static_cast<int>(-l / f->PH() * im.height()); };
        int inchiostro = 0;
        // The two pixels left out on each side keep the edge of the box from counting as ink.
        for (int j = y(riquadro.Top) + 2; j < y(riquadro.Bottom) - 2; ++j)
            for (int i = x(riquadro.Left) + 2; i < x(riquadro.Right) - 2; ++i)
                if (qGray(im.pixel(i, j)) < 200) ++inchiostro;
        EXPECT_GT(inchiostro, 100);
        // Opens the print dialog while the preview is still up; it takes the next queued answer.
        f->btStampa->click();
        return 0;
    });
    // The print dialog over the printer, accepted as it stands.
    r.Rispondi(IDOK);
    w->btPreview->click();
    EXPECT_EQ(r.Richieste().back(), QStringLiteral("PrintDialog1"));
    EXPECT_EQ(w->Stato.Vista, 0);
    RICHIEDI_LETTORE(ProvaPoppler(), DescrizionePoppler());
    // The pages are counted in the PDF itself and must agree with the layout's own count.
    EXPECT_EQ(PaginePdf(pdf), Impaginatore.NumeroPagine);
    EXPECT_EQ(Impaginatore.NumeroPagine, 1);
}
