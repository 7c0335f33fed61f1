// The print preview keeps what the results window draws inside the page:
// the report project's profile with its soil legend (the Italian "γsat",
// the English names of the soils), its map with the legend of the factors
// and its slip surface, each laid out by "Impagina disegno" at 1:750, in
// both languages, centred on an upright A4 page or placed from the top left
// corner of an upright and of a sideways one. Each page is painted, as the
// preview and as the printer paint it, on a picture with a wide margin
// about the page: no ink falls in that margin. The preview windows and the
// pages with their margin are saved in the build folder
// ("anteprima_pagina_<view>_<placing>_<language>.png", "..._margine.png",
// "..._carta.png").
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QToolButton>
#include <QPrinter>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../../analysis/test_analisi_esempio.h"
#include "ApplicazioneProva.h"
#include "Dati.h"
#include "ImmaginiProva.h"
#include "ProgettoEsempio.h"
#include "ProgettoRelazione.h"
#include "QtCanvas.h"
#include "QtRisponditore.h"
#include "U_frmgrafica.h"
#include "U_frmpreview.h"
#include "U_gestionedisegno.h"
#include "U_progetto.h"
#include "U_strisce.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"

namespace {

// The rows and columns of the margin about the page that hold ink (a pixel
// darker than light grey), and where the first one is.
struct Fuori {
    int pixel = 0;
    QPoint primo;
};

// A device of the page's size (the drawing places its labels on it) whose
// ink beyond the page still shows.
class CanvasPagina : public QtCanvas {
public:
    CanvasPagina(QPainter* p, int larghezza, int altezza) : QtCanvas(p), larghezza_(larghezza), altezza_(altezza) {}
    int GetDeviceCaps(int indice) const override {
        if (indice == HORZRES) return larghezza_;
        if (indice == VERTRES) return altezza_;
        return QtCanvas::GetDeviceCaps(indice);
    }

private:
    int larghezza_, altezza_;
};

// Page k of the layouter painted as the preview paints it, on a picture of
// w x h at the resolution for the page (dots per inch of paper) with a
// margin of m on every side.
Fuori InchiostroFuoriPagina(IMPAGINATORE& imp, int k, PittoreViste* pittore, double hmm, double vmm, int w, int h,
                            int m, int dpi, const QString& file) {
    QImage im(w + 2 * m, h + 2 * m, QImage::Format_RGB32);
    im.setDotsPerMeterX(static_cast<int>(dpi / 0.0254));
    im.setDotsPerMeterY(static_cast<int>(dpi / 0.0254));
    im.fill(Qt::white);
    {
        QPainter p(&im);
        p.translate(m, m);
        CanvasPagina c(&p, w, h);
        DisegnaPaginaImpaginata(&c, w, h, hmm, vmm, imp, k, pittore, false);
        p.resetTransform();
        p.setPen(QColor(0, 160, 255));
        p.drawRect(m - 1, m - 1, w + 1, h + 1);
    }
    im.save(file);
    Fuori f;
    const QRect pagina(m - 1, m - 1, w + 2, h + 2);
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
            if (pagina.contains(x, y)) continue;
            if (qGray(im.pixel(x, y)) >= 200) continue;
            if (f.pixel++ == 0) f.primo = QPoint(x - m, y - m);
        }
    return f;
}

class AnteprimaPagina : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        progetto = std::make_unique<ProgettoEsempio>();
        ASSERT_TRUE(CaricaProgettoRelazione()) << PercorsoProgettoRelazione();
        OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
        esempio::Analizza();
        ASSERT_EQ(RisultatiPresenti(), 1);
        Impaginatore.Azzera();
        Impaginatore.Scala = 750;
    }
    void TearDown() override {
        Impaginatore.Azzera();
        Lingua = 0;
        LiberaStrisce();
        LiberaSuperficiRisultato();
        ContatoriLavoro.RisultatiPresenti = 0;
        progetto.reset();
    }
    std::unique_ptr<ProgettoEsempio> progetto;
};

}  // namespace

TEST_F(AnteprimaPagina, EveryLegendAndLabelOfThePlacedViewsStaysInsideThePage) {
    struct Vista {
        const char* nome;
        QToolButton* TfrmGrafica::*pulsante;
    };
    const Vista viste[] = {{"profilo", &TfrmGrafica::btProfilo},
                           {"mappa", &TfrmGrafica::btMappaC},
                           {"superficie", &TfrmGrafica::btCerchi}};
    // The layouter's placing: centred on the page, or from its top left
    // corner; upright and across.
    struct Carta {
        const char* nome;
        bool centrata, orizzontale;
    };
    const Carta carte[] = {{"centrata", true, false}, {"angolo", false, false}, {"angolo_orizzontale", false, true}};
    for (const int lingua : {0, 1}) {
        for (const Carta& c : carte) {
            for (const Vista& v : viste) {
                const std::string caso = std::string(v.nome) + "_" + c.nome + (lingua ? "_en" : "_it");
                SCOPED_TRACE(caso);
                Lingua = lingua;
                Impaginatore.Azzera();
                Impaginatore.Scala = 750;
                Impaginatore.CentraOrizzontale = Impaginatore.CentraVerticale = c.centrata ? 1 : 0;
                auto* w = new TfrmGrafica();
                w->resize(1000, 640);
                w->show();
                QCoreApplication::processEvents();
                (w->*v.pulsante)->click();
                w->Impaginadisegno1->trigger();
                ASSERT_EQ(Impaginatore.NumeroDisegni, 1);
                QPrinter* stampante = StampanteCorrente();
                stampante->setOutputFormat(QPrinter::PdfFormat);
                stampante->setPageSize(QPageSize(QPageSize::A4));
                stampante->setPageOrientation(c.orizzontale ? QPageLayout::Landscape : QPageLayout::Portrait);
                RisponditoreScritto r;
                r.Rispondi([&](RichiestaModale& q) {
                    auto* f = static_cast<TfrmPreview*>(q.dialogo);
                    f->resize(900, 700);
                    f->show();
                    QCoreApplication::processEvents();
                    SalvaSchermata(*f, "anteprima_pagina_" + caso + ".png");
                    const std::string cartella = QCoreApplication::applicationDirPath().toStdString() + "/";
                    // The page as the preview paints it, at its resolution.
                    const int pw = f->Superficie->width(), ph = f->Superficie->height();
                    const Fuori schermo = InchiostroFuoriPagina(
                        Impaginatore, 0, f->Pittore, f->Hmm, f->Vmm, pw, ph, pw / 2,
                        static_cast<int>(std::lround(f->Immagine.dotsPerMeterX() * 0.0254)),
                        QString::fromStdString(cartella + "anteprima_pagina_" + caso + "_margine.png"));
                    EXPECT_EQ(schermo.pixel, 0) << "first at " << schermo.primo.x() << "," << schermo.primo.y()
                                                << " of a page of " << pw << " x " << ph;
                    // And as the printer does, at 150 dots per inch of paper.
                    const int cw = static_cast<int>(f->Hmm / 25.4 * 150), ch = static_cast<int>(f->Vmm / 25.4 * 150);
                    const Fuori carta = InchiostroFuoriPagina(
                        Impaginatore, 0, f->Pittore, f->Hmm, f->Vmm, cw, ch, cw / 2, 150,
                        QString::fromStdString(cartella + "anteprima_pagina_" + caso + "_carta.png"));
                    EXPECT_EQ(carta.pixel, 0) << "first at " << carta.primo.x() << "," << carta.primo.y()
                                              << " of a page of " << cw << " x " << ch;
                    return 2;
                });
                w->btPreview->click();
                EXPECT_EQ(r.Richieste(), std::vector<QString>{QStringLiteral("TfrmPreview")});
                delete w;
            }
        }
    }
}
