// The results window's commands as the user meets them: every tool button
// has its picture and its hint in the language of the moment, the zoom and
// move buttons show the mode they repeat, the font button of the diagram
// views edits that view's fonts, and "Stampa" of the print preview prints
// the laid-out pages through the print dialog, to a PDF file on a desktop
// without a printer.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontDialog>
#include <QAbstractButton>
#include <QImage>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <memory>
#include <string>

#include "ApplicazioneProva.h"
#include "Dati.h"
#include "ImmaginiProva.h"
#include "LettoriEsterni.h"
#include "ProgettoEsempio.h"
#include "QtRisponditore.h"
#include "TastiProva.h"
#include "RisultatiGrafica.h"
#include "U_frmgrafica.h"
#include "U_frmopzvis.h"
#include "Radiog.h"
#include "U_pendio.h"
#include "U_frmopzgrafica.h"
#include "U_frmpreview.h"
#include "U_gestionedisegno.h"
#include "Ze_lingua.h"

namespace fs = std::filesystem;

namespace {

class ComandiGrafica : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        progetto = std::make_unique<ProgettoEsempio>();
        ScalaDisegno = 100;
        w = std::make_unique<TfrmGrafica>();
        w->resize(1280, 800);
        w->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        w.reset();
        LiberaSuperficiRisultato();
        ContatoriLavoro.RisultatiPresenti = 0;
        DialogoStampa = nullptr;
        Impaginatore.Azzera();
        progetto.reset();
        Lingua = 0;
    }
    std::vector<QToolButton*> Pulsanti() const {
        std::vector<QToolButton*> v;
        for (QWidget* barra : {w->ToolBarR, w->ToolBarDown})
            for (QToolButton* b : barra->findChildren<QToolButton*>()) v.push_back(b);
        return v;
    }
    std::unique_ptr<ProgettoEsempio> progetto;
    std::unique_ptr<TfrmGrafica> w;
};

// Pixels of a picture that are not transparent.
int Inchiostro(const QIcon& i, int lato) {
    const QImage im = i.pixmap(QSize(lato, lato)).toImage();
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (qAlpha(im.pixel(x, y)) > 0) ++n;
    return n;
}

TEST_F(ComandiGrafica, EveryToolButtonHasAPictureAndAHintInTheCurrentLanguage) {
    const std::vector<QToolButton*> pulsanti = Pulsanti();
    ASSERT_EQ(pulsanti.size(), 26u);
    struct Suggerimento {
        const char* nome;
        const char* it;
        const char* en;
    };
    const Suggerimento attesi[] = {
        {"btProfilo", "Profilo", "Profile"},       {"btCerchi", "Centro/raggio", "Surfaces"},
        {"btChar", "Caratteri", "Font"},           {"btColor", "Colore", "Color"},
        {"btDxf", "Esporta", "DXF"},               {"btPan", "Trascina il disegno", "Pan"},
        {"btsucc", "Scorri superficie", "Next surface"},
    };
    std::map<QString, QString> italiani;
    for (int lingua : {0, 1}) {
        SCOPED_TRACE(lingua);
        Lingua = lingua;
        w->TraduciTesti();
        for (QToolButton* b : pulsanti) {
            const std::string nome = b->objectName().toStdString();
            EXPECT_FALSE(b->icon().isNull()) << nome;
            EXPECT_GT(Inchiostro(b->icon(), b->iconSize().width()), 20) << nome;
            EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonIconOnly) << nome;
            EXPECT_FALSE(b->toolTip().isEmpty()) << nome;
            if (lingua == 0) italiani[b->objectName()] = b->toolTip();
        }
        for (const Suggerimento& s : attesi) {
            auto* b = w->findChild<QToolButton*>(QString::fromLatin1(s.nome));
            ASSERT_NE(b, nullptr) << s.nome;
            EXPECT_EQ(b->toolTip(), QString::fromUtf8(lingua ? s.en : s.it)) << s.nome;
        }
    }
    // The pictures differ from button to button.
    std::set<QByteArray> immagini;
    for (QToolButton* b : pulsanti) {
        const QImage im = b->icon().pixmap(b->iconSize()).toImage();
        immagini.insert(QByteArray(reinterpret_cast<const char*>(im.constBits()), static_cast<int>(im.sizeInBytes())));
    }
    EXPECT_EQ(immagini.size(), pulsanti.size());
    SalvaSchermata(*w, "grafica_pulsanti.png");
}

TEST_F(ComandiGrafica, ZoomAndMoveButtonsShowTheModeTheyRepeat) {
    QToolButton* zoom = w->btZoom;
    const qint64 piu = zoom->icon().cacheKey();
    EXPECT_EQ(piu, w->Zoomp->icon().cacheKey());
    struct Caso {
        QAction* voce;
    } casi[] = {{w->Zoomm}, {w->Zoomt}, {w->Zoomp}};
    for (const Caso& c : casi) {
        c.voce->trigger();
        EXPECT_EQ(zoom->icon().cacheKey(), c.voce->icon().cacheKey()) << c.voce->text().toStdString();
    }
    for (QAction* a : {w->Up, w->Right, w->Left}) {
        a->trigger();
        EXPECT_EQ(w->btMuovi->icon().cacheKey(), a->icon().cacheKey()) << a->text().toStdString();
    }
    EXPECT_NE(w->Up->icon().cacheKey(), w->Left->icon().cacheKey());
}

TEST_F(ComandiGrafica, FontButtonOfTheDiagramViewsEditsThatViewsFonts) {
    for (int vista : {VISTA_SENSITIVITA, VISTA_LIVELLI_FALDA, VISTA_POSIZIONI_INTERVENTI}) {
        SCOPED_TRACE(vista);
        w->ImpostaVista(vista, -1);
        ASSERT_EQ(w->Vista(), vista);
        const int render = w->RenderEseguiti();
        QString famiglia;
        RisponditoreScritto r;
        r.Rispondi([&](RichiestaModale& q) -> int {
            EXPECT_EQ(q.nome, QStringLiteral("TfrmOpzFont"));
            auto* testo = q.dialogo->findChild<QPushButton*>(QStringLiteral("btTesto"));
            EXPECT_NE(testo, nullptr);
            if (testo) CliccaMouse(testo);
            return IDOK;
        });
        r.Rispondi([&](RichiestaModale& q) -> int {
            auto* d = qobject_cast<QFontDialog*>(q.dialogo);
            EXPECT_NE(d, nullptr);
            if (!d) return IDCANCEL;
            QFont f(QStringLiteral("DejaVu Serif"));
            f.setPointSize(20);
            f.setBold(true);
            d->setCurrentFont(f);
            famiglia = d->currentFont().family();
            return IDOK;
        });
        CliccaMouse(w->btChar);
        // No "not available" message: the two dialogs only.
        EXPECT_TRUE(r.Testi().empty()) << (r.Testi().empty() ? "" : r.Testi()[0]);
        ASSERT_EQ(r.Richieste().size(), 2u);
        EXPECT_EQ(QString::fromUtf8(w->FontDiagramma[vista].Testo.lfFaceName), famiglia);
        EXPECT_EQ(QString::fromStdString(w->Stato.FontVista[1].Name), famiglia);
        EXPECT_TRUE(w->Stato.FontVista[1].Style.Contains(fsBold));
        // The dimension font keeps the window's own.
        EXPECT_EQ(w->FontDiagramma[vista].Quote.lfHeight, 0);
        QCoreApplication::processEvents();
        w->repaint();
        EXPECT_GT(w->RenderEseguiti(), render);
    }
    // Another view draws with the window's diagram font again; back on the
    // edited view, its pair comes back.
    w->ImpostaVista(VISTA_PROFILO, -1);
    EXPECT_NE(w->Stato.FontVista[1].Name, std::string(w->FontDiagramma[VISTA_SENSITIVITA].Testo.lfFaceName));
    w->ImpostaVista(VISTA_SENSITIVITA, -1);
    EXPECT_EQ(w->Stato.FontVista[1].Name, std::string(w->FontDiagramma[VISTA_SENSITIVITA].Testo.lfFaceName));
}

TEST_F(ComandiGrafica, PrintFromThePreviewGoesThroughThePrintDialogToAPdfOfEveryPage) {
    // Two drawings of the profile (100 x 67 m), one a landscape A4 page at 1:600.
    Impaginatore.Azzera();
    Impaginatore.Scala = 600;
    Impaginatore.ModoInserimento = 1;
    w->Impaginadisegno1->trigger();
    w->Impaginadisegno1->trigger();
    ASSERT_EQ(Impaginatore.NumeroDisegni, 2);
    QPrinter* stampante = StampanteCorrente();
    stampante->setPageSize(QPageSize(QPageSize::A4));
    stampante->setPageOrientation(QPageLayout::Landscape);
    stampante->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    const std::string pdf = QCoreApplication::applicationDirPath().toStdString() + "/grafica_stampa.pdf";
    fs::remove(pdf);
    bool dialogo = false;
    DialogoStampa = [&](QPrinter& p) {
        dialogo = true;
        // A desktop without a printer is offered a PDF file.
        EXPECT_EQ(p.outputFormat(), QPrinter::PdfFormat);
        EXPECT_FALSE(p.outputFileName().isEmpty());
        EXPECT_EQ(p.fromPage(), 1);
        EXPECT_EQ(p.toPage(), Impaginatore.NumeroPagine);
        p.setOutputFileName(QString::fromStdString(pdf));
        return true;
    };
    {
        RisponditoreScritto r;
        r.Rispondi([&](RichiestaModale& q) -> int {
            auto* anteprima = qobject_cast<TfrmPreview*>(q.dialogo);
            EXPECT_NE(anteprima, nullptr);
            if (!anteprima) return IDCANCEL;
            // A page or more a drawing (each with its soil legend's band).
            EXPECT_GE(Impaginatore.NumeroPagine, 2);
            CliccaMouse(anteprima->btStampa);
            return 0;
        });
        CliccaMouse(w->btPreview);
        // Printed: no message of failure.
        EXPECT_TRUE(r.Testi().empty()) << (r.Testi().empty() ? "" : r.Testi()[0]);
    }
    ASSERT_TRUE(dialogo);
    ASSERT_GE(Impaginatore.NumeroPagine, 2);

    RICHIEDI_LETTORE(ProvaPoppler(), DescrizionePoppler());
    EXPECT_EQ(PaginePdf(pdf), Impaginatore.NumeroPagine);
    const std::string prefisso = QCoreApplication::applicationDirPath().toStdString() + "/grafica_stampa";
    ASSERT_TRUE(PaginePng(pdf, prefisso, 60));
    double hmm = 0, vmm = 0;
    AreaStampabileMm(stampante, hmm, vmm);
    const double pw = IMPAGINATORE::DimensionePagina(hmm, Impaginatore.Scala, ScalaDisegno);
    const double ph = IMPAGINATORE::DimensionePagina(vmm, Impaginatore.Scala, ScalaDisegno);
    for (int i = 0; i < Impaginatore.NumeroDisegni; ++i) {
        // Each drawing on a page of its own.
        const int k = Impaginatore.Disegni[i].Pagina;
        const QString nome = QString::fromStdString(prefisso) + QStringLiteral("-%1.png").arg(k + 1);
        const QImage pagina(nome);
        ASSERT_FALSE(pagina.isNull()) << nome.toStdString();
        const DisegnoImpaginato* primo = Impaginatore.Disegni;
        const DisegnoImpaginato* ultimo = Impaginatore.Disegni + Impaginatore.NumeroDisegni;
        auto suPagina = [k](const DisegnoImpaginato& d) { return d.Pagina == k; };
        ASSERT_EQ(std::count_if(primo, ultimo, suPagina), 1) << "page " << k;
        const RettangoloR r = RiquadroPagina(Impaginatore.Disegni[i]);
        // 60 pixels an inch; the printable area 10 mm from the paper's corner.
        const PixelPagina a = PixelSullaPagina(r.Left, r.Top, pw, ph, hmm, vmm, 10, 60);
        const PixelPagina b = PixelSullaPagina(r.Right, r.Bottom, pw, ph, hmm, vmm, 10, 60);
        // Texts are never printed below the paper's readable floor
        // (capitals of 1.8 mm), so a value at the box's edge (the dimension
        // strip's first abscissa, ending at its tick) may reach its width
        // past it: 8 mm at most.
        const int margine = static_cast<int>(8.0 / 25.4 * 60 + 0.5);
        int scuri = 0, fuori = 0;
        for (int y = 0; y < pagina.height(); ++y)
            for (int x = 0; x < pagina.width(); ++x) {
                if (qGray(pagina.pixel(x, y)) > 160) continue;
                if (x >= a.x - 2 && x <= b.x + 2 && y >= a.y - 2 && y <= b.y + 2)
                    ++scuri;
                else if (x < a.x - margine || x > b.x + margine || y < a.y - margine || y > b.y + margine)
                    ++fuori;
            }
        // Ink inside the drawing's box, none elsewhere on the page (beyond
        // the reach of the texts on its edge).
        EXPECT_GT(scuri, 100) << "page " << k;
        EXPECT_EQ(fuori, 0) << "page " << k;
    }
}

TEST_F(ComandiGrafica, TheConditionsOnAnInterventionNeedOneInTheModel) {
    SuperficiEsempio(3);
    w->AggiornaAbilitazione();
    ASSERT_TRUE(w->btSuperCond->isEnabled());
    ASSERT_GT(Pendio.NumeroInterventi, 0);
    for (bool interventi : {true, false}) {
        SCOPED_TRACE(interventi);
        if (!interventi)
            while (Pendio.NumeroInterventi > 0) Pendio.EliminaIntervento(0);
        RisponditoreScritto r;
        r.Rispondi([&](RichiestaModale& q) -> int {
            auto* d = qobject_cast<TfrmOpzVis*>(q.dialogo);
            EXPECT_NE(d, nullptr);
            if (!d) return IDCANCEL;
            const QList<QAbstractButton*> voci = d->RadioCondizione->findChildren<QAbstractButton*>();
            EXPECT_EQ(voci.size(), 6);
            if (voci.size() < 6) return IDCANCEL;
            // "Superfici che intersecano l'intervento" and "Superficie che
            // sfrutta maggiormante l'intervento".
            for (int i : {4, 5}) EXPECT_EQ(voci[i]->isEnabled(), interventi) << i;
            const bool prima = voci[5]->isChecked();
            CliccaMouse(voci[5], QPoint(8, voci[5]->height() / 2));
            EXPECT_EQ(voci[5]->isChecked(), interventi ? true : prima);
            return IDCANCEL;
        });
        CliccaMouse(w->btSuperCond);
        EXPECT_EQ(r.Richieste().size(), 1u);
    }
}

}  // namespace
