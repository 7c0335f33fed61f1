// The results views of an analysis of the example project, composed from
// the drawing routines in the order of the results window and painted on an
// image of 1280 x 800 through the window's mapping, the dimension strip
// whole under the model. Each picture is saved in the build folder
// (disegno_vista_<view>.png) for review.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Analisi.h"
#include "ApplicazioneProva.h"
#include "CartellaTemporanea.h"
#include "Pl_canvasregistro.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "QtCanvas.h"
#include "U_cerchiorott.h"
#include "U_defgrph.h"
#include "U_disegnorisultati.h"
#include "U_pendio.h"
#include "U_strisce.h"
#include "LettoriEsterni.h"

namespace {

constexpr int W = 1280, H = 800;

void Componi(StatoGrafica& s, Ze_Dxf* d) {
    if (OpzioniGriglia.VisualizzaStrati)
        DisegnaStratigrafia(s, d);
    else
        DisegnaSuperficieModello(s, d, 0, -1);
    DisegnaFaldeRisultati(s, d);
    if (s.Vista == VISTA_CERCHI) {
        DisegnaStrisceSuperficie(s, d, SuperficieCorrente);
        DisegnaCentroSuperficie(SuperficiAnalizzate[SuperficieCorrente], d, &s.FontSuperfici);
        DisegnaFSSuperficie(SuperficiAnalizzate[SuperficieCorrente], d, &s.FontSuperfici);
    }
    if (s.Vista == VISTA_MAGLIA) DisegnaGrigliaCentri(s, d);
    if (s.Vista == VISTA_CURVE) DisegnaCurveLivello(s, d);
    if (s.Vista == VISTA_MAPPA) DisegnaMappaFS(s, d);
    if (s.Vista == VISTA_CONDIZIONI) DisegnaSuperficiFiltrate(s, d);
    if (s.Vista == VISTA_STRISCE) DisegnaStrisceSuperficie(s, d, SuperficieCorrente);
    if ((s.Vista == VISTA_CERCHI || s.Vista == VISTA_STRISCE) && OpzioniGriglia.CondizioniSuperficie)
        DisegnaLimitiEsclusione(d);
    if (OpzioniGriglia.VisualizzaInterventi) DisegnaInterventiRisultati(s, d);
    if (OpzioniGriglia.VisualizzaCarichi) Pendio.DisegnaCarichi(*d, 0);
    DisegnaQuotature(s, d);
}

void AnalizzaEsempio() {
    ImpostaRicercaMaglia(PuntoR(36, 46), 3.0, 6, 22, 3, 4);
    AnalisiPendio analisi(1);
    analisi.AnalizzaSuperfici();
}

// Pixels that are neither white nor grey (a colour of the map or the marks).
int PixelColorati(const QImage& im) {
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
            const QColor c = im.pixelColor(x, y);
            if (std::abs(c.red() - c.green()) > 40 || std::abs(c.green() - c.blue()) > 40) ++n;
        }
    return n;
}

// Rows of the picture from the bottom up with nothing but the background.
int RigheBiancheInFondo(const QImage& im) {
    int righe = 0;
    for (int y = im.height() - 1; y >= 0; --y, ++righe)
        for (int x = 0; x < im.width(); ++x)
            if (im.pixel(x, y) != qRgb(255, 255, 255)) return righe;
    return righe;
}

// The view of the state fitted and painted on an image of W x H.
QImage DisegnaVista(StatoGrafica& s) {
    FinestraZoom z;
    EXPECT_TRUE(CalcolaEstensioneVista(s, z));
    Mappatura m;
    EXPECT_TRUE(ImpostaMappatura(z, W, H, m));
    CanvasImmagine img(W, H);
    {
        CanvasMappato c(img.Canvas(), m);
        Ze_Dxf d(&c);
        Componi(s, &d);
    }
    return img.Immagine();
}

}  // namespace

TEST(VisteRisultati, EsempioAnalizzato) {
    AssicuraApplicazione();
    ProgettoEsempio progetto;
    AnalizzaEsempio();
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
    ImpostaRiquadriLegenda();
    CondizioniEsclusione.EscludiXValleMinore = 1;
    CondizioniEsclusione.LimiteXValleMinore = 20;
    OpzioniGriglia.CondizioniSuperficie = 1;
    for (int vista : {0, 1, 2, 3, 4, 5, 7}) {
        SCOPED_TRACE(vista);
        StatoGrafica s;
        s.Vista = vista;
        CreaFontGrafica(s);
        const QImage im = DisegnaVista(s);
        im.save(QStringLiteral("disegno_vista_%1.png").arg(vista));
        // The dimension strip whole: its turned values (the lowest ink)
        // end above the bottom of the picture.
        EXPECT_GE(RigheBiancheInFondo(im), 2);
        EXPECT_LT(RigheBiancheInFondo(im), H / 5) << "the strip is drawn";
        const int colorati = PixelColorati(im);
        EXPECT_GT(colorati, 500) << "strata fills, water and marks";
        if (vista == VISTA_MAPPA) {
            EXPECT_GT(colorati, 20000) << "the cells of the map";
        }
    }
    LiberaStrisce();
    LiberaSuperficiRisultato();
}

// The strip over the model: its turned values end under the top of the
// picture.
TEST(VisteRisultati, StrisciaQuoteSopraIntera) {
    AssicuraApplicazione();
    ProgettoEsempio progetto;
    const RecordOpzioniDisegno prima = OpzioniDisegno;
    OpzioniDisegno.PosizioneQuote = 1;
    StatoGrafica s;
    CreaFontGrafica(s);
    const QImage im = DisegnaVista(s);
    im.save(QStringLiteral("disegno_quote_sopra.png"));
    EXPECT_GE(RigheBiancheInFondo(im.mirrored(false, true)), 2);
    OpzioniDisegno = prima;
}

// The same views written to DXF files while they are drawn, read back by a
// real reader: no error, the texts of the strip on their layer.
TEST(VisteRisultati, DxfLettoDaUnLettoreReale) {
    RICHIEDI_LETTORE(ProvaEzdxf(), DescrizioneEzdxf());
    ProgettoEsempio progetto;
    AnalizzaEsempio();
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
    ImpostaLayerDxf();
    ImpostaRiquadriLegenda();
    CartellaTemporanea cartella("viste");
    const std::string script = (cartella / "leggi.py").string();
    std::ofstream(script) << "import sys, ezdxf\n"
                             "doc = ezdxf.readfile(sys.argv[1])\n"
                             "n = {}\n"
                             "for e in doc.modelspace():\n"
                             "    k = e.dxftype() + ' ' + e.dxf.layer\n"
                             "    n[k] = n.get(k, 0) + 1\n"
                             "for k in sorted(n): print(k, n[k])\n"
                             "print('ERRORS', len(doc.audit().errors))\n";
    for (int vista : {0, 3, 4, 7}) {
        SCOPED_TRACE(vista);
        StatoGrafica s;
        s.Vista = vista;
        CreaFontGrafica(s);
        FinestraZoom z;
        CalcolaEstensioneVista(s, z);
        LimitiDxf = {LimitiDisegno.Sinistra, LimitiDisegno.Destra, LimitiDisegno.Basso, LimitiDisegno.Alto};
        const std::string file = (cartella / ("vista" + std::to_string(vista) + ".dxf")).string();
        CanvasRegistro canvas;
        ModoDisegno = MODO_DXF;
        {
            Ze_Dxf d(&canvas);
            ASSERT_EQ(ApriDxf(d, file), 1);
            Componi(s, &d);
            EXPECT_EQ(ChiudiDxf(d), 1);
        }
        ModoDisegno = MODO_SCHERMO;
        const std::string uscita = (cartella / "uscita.txt").string();
        ASSERT_EQ(0, std::system(("/usr/bin/python3 '" + script + "' '" + file + "' > '" + uscita + "' 2>&1").c_str()));
        std::stringstream letto;
        letto << std::ifstream(uscita).rdbuf();
        EXPECT_NE(letto.str().find("ERRORS 0\n"), std::string::npos) << letto.str();
        EXPECT_NE(letto.str().find("TEXT TESTO"), std::string::npos) << letto.str();
        EXPECT_NE(letto.str().find("LINE"), std::string::npos) << letto.str();
    }
    LiberaStrisce();
    LiberaSuperficiRisultato();
}
