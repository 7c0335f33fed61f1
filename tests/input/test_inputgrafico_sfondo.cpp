// The background picture of the graphical input (load, drag, hide, delete,
// a failed load, its button), the import of geometry and its undo, and the export of the
// window's picture as DXF, BMP, JPEG and WMF and to the clipboard.
//
// The window's press, move and release handlers do not yet pass the drag of
// the picture on: the drag is driven through its entry points here.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "AiutiInputGrafico.h"
#include "ApplicazioneProva.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "DisegnoDxf.h"
#include "ImmaginiProva.h"
#include "ProgettoEsempio.h"
#include "QtCanvas.h"
#include "RegistroMessaggi.h"
#include "TastiProva.h"
#include "U_frminputgrafico.h"
#include "U_listeventi.h"
#include "U_pendio.h"
#include "U_sfondo.h"
#include "U_superficirottura.h"
#include "Ze_help.h"
#include "Ze_stream.h"
#include "LettoriEsterni.h"

namespace {

constexpr QRgb Verde = qRgb(1, 254, 3);  // a colour no drawing of the model uses

void LiberaSfondo() {
    SfondoMetafile.reset();
    SfondoBitmap.reset();
    SfondoCaricato = SfondoVisibile = SpostaSfondo = 0;
    SpostamentoSfondo = PuntoR(0, 0);
}

struct Fixture : ::testing::Test {
    ProgettoEsempio esempio;
    CartellaTemporanea cartella{"sfondo"};
    std::unique_ptr<TfrmInputGrafico> w;
    void SetUp() override {
        AssicuraApplicazione();
        LiberaEventi();
        LiberaSfondo();
        w = std::make_unique<TfrmInputGrafico>();
        // A free area of 800 x 500 whatever room the tool bars take.
        w->resize(800 + w->width() - w->AreaLibera().width(), 500 + w->height() - w->AreaLibera().height());
        w->ZoomtClick();
    }
    void TearDown() override {
        w.reset();
        LiberaSfondo();
        TfrmInputGrafico::DialogoFile = nullptr;
    }
    std::string Percorso(const std::string& nome) const { return (cartella.Percorso() / nome).string(); }
    std::string Bitmap(const std::string& nome, QRgb colore) {
        QImage im(40, 30, QImage::Format_RGB32);
        im.fill(colore);
        EXPECT_TRUE(im.save(QString::fromStdString(Percorso(nome)), "BMP"));
        return Percorso(nome);
    }
    // The background alone as the window paints it.
    QImage Sfondo() {
        const QSize a = w->AreaLibera().size();
        QImage im(a, QImage::Format_RGB32);
        im.fill(Qt::white);
        QPainter p(&im);
        QtCanvas c(&p);
        w->DisegnaSfondo(&c);
        p.end();
        return im;
    }
    TRect RettangoloEstensione() {
        Mappatura m;
        EXPECT_TRUE(w->ImpostaMappatura(m));
        const TPoint a = m.LogicoADispositivo(PuntoR(::Estensione.Origine.x, ::Estensione.Estremo.y).ConvertiTPoint(ScalaDisegno));
        const TPoint b = m.LogicoADispositivo(PuntoR(::Estensione.Estremo.x, ::Estensione.Origine.y).ConvertiTPoint(ScalaDisegno));
        return TRect(a.x, a.y, b.x, b.y);
    }
};

int Conta(const QImage& im, QRgb colore) {
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if ((im.pixel(x, y) & 0xFFFFFF) == (colore & 0xFFFFFF)) ++n;
    return n;
}

}  // namespace

using InputGraficoSfondo = Fixture;

TEST_F(InputGraficoSfondo, PictureLoadsOverTheExtentMovesHidesAndIsDeleted) {
    RegistroMessaggi registro;
    const std::vector<uint8_t> modello = ByteModello();
    ASSERT_EQ(w->ImportaFile(Bitmap("fondo.bmp", Verde)), 1);
    EXPECT_TRUE(SfondoBitmap && !SfondoMetafile);
    EXPECT_EQ(SfondoCaricato, 1);
    EXPECT_EQ(SfondoVisibile, 1);
    EXPECT_EQ(SpostamentoSfondo, PuntoR(0, 0));
    EXPECT_EQ(w->RettangoloSfondo, RettangoloEstensione());
    const TRect r0 = w->RettangoloSfondo;
    EXPECT_GT(Conta(Sfondo(), Verde), r0.Width() * r0.Height() * 9 / 10);
    EXPECT_EQ(ByteModello(), modello);  // a picture is no edit of the model
    EXPECT_EQ(IndiceEvento, -1);

    // Dragging: nothing without the move switch; with it the rectangle
    // follows the mouse and the release keeps the offset in logical units.
    EXPECT_FALSE(w->PremiSfondo(QPoint(100, 100)));
    w->btSpostaMFClick(true);
    ASSERT_TRUE(w->PremiSfondo(QPoint(100, 100)));
    EXPECT_TRUE(w->TrascinaSfondo(QPoint(120, 110)));
    EXPECT_TRUE(w->TrascinaSfondo(QPoint(140, 130)));
    EXPECT_EQ(w->RettangoloSfondo, TRect(r0.Left + 40, r0.Top + 30, r0.Right + 40, r0.Bottom + 30));
    EXPECT_TRUE(w->RilasciaSfondo(QPoint(140, 130)));
    EXPECT_FALSE(w->TrascinaSfondo(QPoint(300, 300)));
    EXPECT_GT(SpostamentoSfondo.x, 0);
    EXPECT_LT(SpostamentoSfondo.y, 0);  // down on the screen, down in the model
    // Switched off and on (after a zoom) the picture is placed again from
    // the offset: where it was dragged, at the new zoom.
    w->btMetaFClick(false);
    EXPECT_EQ(SfondoVisibile, 0);
    EXPECT_EQ(Conta(Sfondo(), Verde), 0);
    w->btMetaFClick(true);
    EXPECT_NEAR(w->RettangoloSfondo.Left, r0.Left + 40, 1);
    EXPECT_NEAR(w->RettangoloSfondo.Top, r0.Top + 30, 1);
    w->ZoompClick();
    w->btMetaFClick(false);
    w->btMetaFClick(true);
    EXPECT_GT(w->RettangoloSfondo.Width(), r0.Width());

    // The picture and the model together, as a user sees them.
    {
        const QSize a = w->AreaLibera().size();
        w->ZoomtClick();
        w->btMetaFClick(true);
        QImage im(a, QImage::Format_RGB32);
        im.fill(Qt::white);
        QPainter p(&im);
        QtCanvas c(&p);
        w->DisegnaSfondo(&c);
        Mappatura m;
        ASSERT_TRUE(w->ImpostaMappatura(m));
        CanvasMappato cm(&c, m);
        w->DisegnaModello(Ze_Dxf(&cm));
        p.end();
        im.save(QStringLiteral("inputgrafico_sfondo.png"));
    }

    // The picture outlives the window: a new window shows it at once.
    w = std::make_unique<TfrmInputGrafico>();
    w->resize(836, 528);
    w->ZoomtClick();
    EXPECT_GT(Conta(Sfondo(), Verde), r0.Width() * r0.Height() / 2);

    // Deletion asks first: Cancel keeps the picture, OK removes it.
    registro.Rispondi(IDCANCEL);
    w->EliminaSfondo();
    EXPECT_EQ(SfondoCaricato, 1);
    EXPECT_TRUE(SfondoBitmap);
    registro.Rispondi(IDOK);
    w->EliminaSfondo();
    EXPECT_TRUE(registro.Contiene("Vuoi cancellare lo sfondo attivo ?"));
    EXPECT_EQ(SfondoCaricato, 0);
    EXPECT_EQ(SfondoVisibile, 0);
    EXPECT_FALSE(SfondoBitmap || SfondoMetafile);
    w->btMetaFClick(true);  // nothing to show
    EXPECT_EQ(SfondoVisibile, 0);
}

// The picture's button, clicked as the user does, is down exactly while a
// picture is loaded and shown: a click with none leaves it up, before any
// picture and after one was deleted (the move switch on, Delete, OK).
TEST_F(InputGraficoSfondo, ThePictureButtonIsDownOnlyWhileAPictureIsShown) {
    RegistroMessaggi registro;
    w->show();
    auto giu = [this] { return w->btMetaF->isChecked(); };
    CliccaMouse(w->btMetaF);
    EXPECT_FALSE(giu());
    EXPECT_EQ(SfondoVisibile, 0);
    SalvaSchermata(*w, "sfondo_pulsante_senza_immagine.png");

    const std::string fondo = Bitmap("fondo.bmp", Verde);
    TfrmInputGrafico::DialogoFile = [&fondo](int) { return fondo; };
    CliccaMouse(w->btimporta);
    ASSERT_EQ(SfondoCaricato, 1);
    EXPECT_TRUE(giu());
    CliccaMouse(w->btMetaF);
    EXPECT_EQ(SfondoVisibile, 0);
    EXPECT_FALSE(giu());
    CliccaMouse(w->btMetaF);
    EXPECT_EQ(SfondoVisibile, 1);
    EXPECT_TRUE(giu());
    SalvaSchermata(*w, "sfondo_pulsante_immagine.png");

    CliccaMouse(w->btSpostaMF);
    ASSERT_EQ(SpostaSfondo, 1);
    registro.Rispondi(IDOK);
    QKeyEvent canc(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(w.get(), &canc);
    ASSERT_TRUE(registro.Contiene("Vuoi cancellare lo sfondo attivo ?"));
    ASSERT_EQ(SfondoCaricato, 0);
    EXPECT_FALSE(giu());
    CliccaMouse(w->btMetaF);
    EXPECT_FALSE(giu());
    EXPECT_EQ(SfondoVisibile, 0);
    EXPECT_EQ(Conta(Sfondo(), Verde), 0);
    SalvaSchermata(*w, "sfondo_pulsante_tolta.png");
}

TEST_F(InputGraficoSfondo, AFailedLoadKeepsThePictureShownBefore) {
    RegistroMessaggi registro;
    ASSERT_EQ(w->ImportaFile(Bitmap("fondo.bmp", Verde)), 1);
    const QImage* prima = SfondoBitmap.get();
    w->btSpostaMFClick(true);
    w->PremiSfondo(QPoint(10, 10));
    w->RilasciaSfondo(QPoint(30, 10));
    const PuntoR spostamento = SpostamentoSfondo;
    std::ofstream(Percorso("rotto.bmp"), std::ios::binary) << "BM not a bitmap";
    std::ofstream(Percorso("rotto.wmf"), std::ios::binary) << std::string(60, '\x01');
    for (const std::string nome : {"rotto.bmp", "rotto.wmf", "manca.bmp"}) {
        SCOPED_TRACE(nome);
        registro.Svuota();
        EXPECT_EQ(w->ImportaFile(Percorso(nome)), 0);
        EXPECT_TRUE(registro.Contiene("Impossibile leggere l'immagine"));
        EXPECT_EQ(SfondoBitmap.get(), prima);
        EXPECT_FALSE(SfondoMetafile);
        EXPECT_EQ(SfondoCaricato, 1);
        EXPECT_EQ(SpostamentoSfondo, spostamento);
    }
}

// The window exported as a metafile comes back as a background: a metafile
// after a bitmap leaves only the metafile, the offset starts again at zero,
// and the played picture shows the model's lines.
TEST_F(InputGraficoSfondo, AMetafileAfterABitmapReplacesIt) {
    ASSERT_EQ(w->ImportaFile(Bitmap("fondo.bmp", Verde)), 1);
    SpostamentoSfondo = PuntoR(500, 500);
    ASSERT_EQ(w->EsportaFile(Percorso("sezione.wmf")), 1);
    ASSERT_EQ(w->ImportaFile(Percorso("sezione.wmf")), 1);
    EXPECT_TRUE(SfondoMetafile && !SfondoBitmap);
    EXPECT_EQ(SpostamentoSfondo, PuntoR(0, 0));
    EXPECT_EQ(SfondoRiquadro, QRectF(0, 0, 800, 500));
    const QImage im = Sfondo();
    EXPECT_EQ(Conta(im, Verde), 0);
    EXPECT_GT(im.width() * im.height() - Conta(im, qRgb(255, 255, 255)), 2000);
}

TEST_F(InputGraficoSfondo, ExportsByExtensionWithoutTheBackground) {
    RegistroMessaggi registro;
    ASSERT_EQ(w->ImportaFile(Bitmap("fondo.bmp", Verde)), 1);
    const QSize a = w->AreaLibera().size();
    for (const char* nome : {"s.bmp", "s.jpg", "s.png"}) {
        SCOPED_TRACE(nome);
        ASSERT_EQ(w->EsportaFile(Percorso(nome)), 1);
        EXPECT_EQ(ModoDisegno, MODO_SCHERMO);
        const QImage im(QString::fromStdString(Percorso(nome)));
        ASSERT_FALSE(im.isNull());
        EXPECT_EQ(im.size(), a);
        if (std::string(nome) != "s.jpg") {
            EXPECT_EQ(Conta(im, Verde), 0);
        }
    }
    // Each file is the format its extension names, whatever Qt would guess.
    auto inizio = [&](const char* nome, size_t n) {
        std::ifstream f(Percorso(nome), std::ios::binary);
        std::string s(n, '\0');
        f.read(s.data(), static_cast<std::streamsize>(n));
        return s;
    };
    EXPECT_EQ(inizio("s.bmp", 2), "BM");
    EXPECT_EQ(inizio("s.jpg", 3), "\xFF\xD8\xFF");
    ASSERT_EQ(w->EsportaFile(Percorso("s.wmf")), 1);
    EXPECT_EQ(inizio("s.wmf", 4), "\xD7\xCD\xC6\x9A");
    ASSERT_EQ(w->EsportaFile(Percorso("s.dxf")), 1);
    EXPECT_EQ(ModoDisegno, MODO_SCHERMO);
    EXPECT_GT(std::filesystem::file_size(Percorso("s.dxf")), 1000u);
    EXPECT_EQ(registro.Numero(), 0u);

    // A folder that does not exist: a message and 0, for every kind.
    for (const char* nome : {"x.bmp", "x.jpg", "x.wmf"}) {
        registro.Svuota();
        EXPECT_EQ(w->EsportaFile(Percorso("manca/") + nome), 0) << nome;
        EXPECT_TRUE(registro.Contiene("Impossibile scrivere il file")) << nome;
    }

    // Each reader that is missing fails the test (see LettoriEsterni.h); the
    // other reader's check is still made.
    std::string motivo;
    if (LettoreDisponibile(ProvaEzdxf(), DescrizioneEzdxf(), motivo)) {
        EXPECT_TRUE(AuditEzdxf(Percorso("s.dxf")));
    }
    if (LettoreDisponibile(ProvaLibreOfficeDraw(), DescrizioneLibreOfficeDraw(), motivo)) {
        ASSERT_TRUE(ConvertiInPng(cartella.Percorso(), "s.wmf"));
        const QImage lo(QString::fromStdString(Percorso("s.png")));
        ASSERT_FALSE(lo.isNull());
        lo.save(QStringLiteral("inputgrafico_wmf_libreoffice.png"));
        EXPECT_GT(lo.width() * lo.height() - Conta(lo, qRgb(255, 255, 255)), 2000);
    }
}

TEST_F(InputGraficoSfondo, CopyPutsTheWindowPictureOnTheClipboard) {
    RegistroMessaggi registro;
    QGuiApplication::clipboard()->clear();
    w->CopiaImmagine();
    const QImage im = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(im.isNull());
    EXPECT_EQ(im.size(), w->AreaLibera().size());
    EXPECT_EQ(ModoDisegno, MODO_SCHERMO);
    EXPECT_EQ(registro.Numero(), 0u);
}

// The commands through their dialogs: a cancelled dialog does nothing; an
// imported point file replaces the model as one undoable, redoable edit.
TEST_F(InputGraficoSfondo, ImportAndExportThroughTheirDialogs) {
    RegistroMessaggi registro;
    std::string risposta;
    TfrmInputGrafico::DialogoFile = [&](int) { return risposta; };
    const std::vector<uint8_t> prima = ByteModello();
    w->Importa1Click();
    w->btDxfClick();
    EXPECT_EQ(ByteModello(), prima);
    EXPECT_EQ(IndiceEvento, -1);

    risposta = Percorso("vista.jpg");
    w->btDxfClick();
    EXPECT_TRUE(std::filesystem::exists(risposta));

    risposta = Percorso("punti.txt");
    std::ofstream(risposta) << "0 20\n10 20\n30 25\n60 35\n100 35\n\n0 10\n50 12\n100 15\n";
    registro.Rispondi(IDOK);  // the model has surfaces: replace them
    w->Importa1Click();
    const std::vector<uint8_t> importato = ByteModello();
    ASSERT_NE(importato, prima);
    EXPECT_EQ(Pendio.NumeroStrati, 2);
    EXPECT_EQ(LavoroModificato, 1);
    EXPECT_EQ(IndiceEvento, 0);  // exactly one level
    EXPECT_STREQ(NomeEvento(ListaEventi[static_cast<size_t>(IndiceEvento)].Codice), "Importazione geometria");
    ASSERT_TRUE(AnnullaEvento());
    EXPECT_EQ(ByteModello(), prima);
    ASSERT_TRUE(RipristinaEvento());
    EXPECT_EQ(ByteModello(), importato);

    // A file with nothing usable: a message, the model as it was, no level.
    risposta = Percorso("vuoto.txt");
    std::ofstream(risposta) << "0 20\n10 x\n";
    registro.Svuota();
    registro.Rispondi(IDOK);
    const int livello = IndiceEvento;
    w->Importa1Click();
    EXPECT_GE(registro.Numero(), 2u);
    EXPECT_EQ(ByteModello(), importato);
    EXPECT_EQ(IndiceEvento, livello);
}

// A drawing of another size changes the drawing scale with the extent:
// undoing the import (and redoing it) brings back the scale of the model it
// restores and the failure surfaces the import replaced, so that the points,
// their numbers and the rest are drawn as they were.
TEST_F(InputGraficoSfondo, UndoingAnImportDrawsTheModelAtItsOwnScaleAgain) {
    // A section 600 m wide at real elevations (drawing scale 10, the sample
    // project's is 100), as a CAD program would write it.
    DisegnoDxf d("AC1009");
    d.Layer({"0"});
    d.Polilinea("0", {{0, 1230}, {250, 1230}, {350, 1280}, {599, 1280}});
    d.Polilinea("0", {{0, 1200}, {599, 1210}});
    const std::string file = Percorso("versante.dxf");
    std::ofstream(file, std::ios::binary) << d.Testo();
    {
        RICHIEDI_LETTORE(ProvaEzdxf(), DescrizioneEzdxf());
        EXPECT_TRUE(AuditEzdxf(file));
    }

    VistaProva(1.0);
    w->ZoomtClick();
    const double scala = ScalaDisegno;
    ASSERT_EQ(scala, 100);
    const std::vector<uint8_t> modello = ByteModello();
    ASSERT_EQ(SuperficiRottura.NumeroPolilinee, 2);
    const QImage prima = w->Immagine();
    prima.save(QStringLiteral("inputgrafico_importa_prima.png"));

    TfrmInputGrafico::DialogoFile = [&](int) { return file; };
    RegistroMessaggi registro;
    registro.Rispondi(IDOK);  // the model has surfaces: replace them
    w->Importa1Click();
    ASSERT_EQ(Pendio.NumeroStrati, 2);
    EXPECT_TRUE(registro.Contiene("Il disegno è stato spostato di 0 m in orizzontale e di -1120 m in verticale"))
        << registro.Testi().back();
    EXPECT_EQ(ScalaDisegno, 10);
    EXPECT_EQ(SuperficiRottura.NumeroPolilinee, 0);
    const std::vector<uint8_t> nuovo = ByteModello();
    const QImage importato = w->Immagine();
    importato.save(QStringLiteral("inputgrafico_importa_importato.png"));
    EXPECT_NE(importato, prima);

    ASSERT_TRUE(w->Annulla());
    EXPECT_EQ(ByteModello(), modello);
    EXPECT_EQ(ScalaDisegno, scala);
    EXPECT_EQ(SuperficiRottura.NumeroPolilinee, 2);
    const QImage annullato = w->Immagine();
    annullato.save(QStringLiteral("inputgrafico_importa_annullato.png"));
    EXPECT_EQ(annullato, prima);

    ASSERT_TRUE(RipristinaEvento());
    EXPECT_EQ(ByteModello(), nuovo);
    EXPECT_EQ(ScalaDisegno, 10);
    EXPECT_EQ(SuperficiRottura.NumeroPolilinee, 0);
    w->ZoomtClick();
    EXPECT_EQ(w->Immagine(), importato);
}
