// The main window's background colours: the Shift-click that opens the
// dialog, "Annulla" putting the record back exactly, "Accetta" repainting
// the background and the tool bar and keeping the colours for the next
// start, the band count's limits, and the colour box with its own colours.
#include <QColorDialog>
#include <QMouseEvent>

#include "AiutiImpostazioni.h"
#include "CartellaTemporanea.h"
#include "Main.h"
#include "Radiog.h"
#include "U_configurazione.h"
#include "U_frmcolorform.h"
#include "U_lavoro.h"
#include "Ze_lingua.h"
#include "Zecheck.h"

namespace {

class SfondoProva : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        ImpostaCartellaConfigurazione(cartella.Percorso().string());
        GradienteSfondo = RecordGradiente();
        PrimoDisegnoFatto = 1;  // no about box or start dialog on the first paint
    }
    void TearDown() override {
        finestra.reset();
        GradienteSfondo = RecordGradiente();
        ImpostaCartellaConfigurazione(std::string());
    }
    TfrmMAIN& Mostra() {
        finestra = std::make_unique<TfrmMAIN>();
        finestra->resize(900, 600);
        finestra->show();
        QCoreApplication::processEvents();
        return *finestra;
    }
    static void Clic(TfrmMAIN& m, Qt::MouseButton pulsante, Qt::KeyboardModifiers tasti) {
        QWidget* v = m.Area->viewport();
        const QPointF p(v->width() / 2.0, v->height() / 2.0);
        QMouseEvent e(QEvent::MouseButtonPress, p, v->mapToGlobal(p), pulsante, pulsante, tasti);
        QCoreApplication::sendEvent(v, &e);
    }
    static QImage Sfondo(TfrmMAIN& m) { return m.Area->viewport()->grab().toImage(); }
    CartellaTemporanea cartella{"sfondo"};
    std::unique_ptr<TfrmMAIN> finestra;
};

bool Vicino(QRgb a, QColor b) {
    return std::abs(qRed(a) - b.red()) < 24 && std::abs(qGreen(a) - b.green()) < 24 &&
           std::abs(qBlue(a) - b.blue()) < 24;
}

// Changes every field of the dialog: two colours from the list, vertical,
// 2 bands typed, the tool bar switch on.
void CambiaTutto(TfrmColorForm* d) {
    auto scegli = [](ScatolaColore* b, const char* nome) {
        const int i = b->findText(QString::fromLatin1(nome));
        ASSERT_GE(i, 0) << nome;
        b->setCurrentIndex(i);
        emit b->activated(i);
    };
    scegli(d->ColorBox1, "Red");
    scegli(d->ColorBox2, "Navy");
    d->RadioGroup1->ClickVoce(1);
    Digita(d->ZeEdit1, QStringLiteral("2"));
    d->ZeCheck1->click();
}

TEST_F(SfondoProva, OnlyAShiftLeftClickOpensTheDialog) {
    TfrmMAIN& m = Mostra();
    RisponditoreScritto r;
    Clic(m, Qt::LeftButton, Qt::NoModifier);
    Clic(m, Qt::RightButton, Qt::ShiftModifier);
    Clic(m, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(r.Richieste().empty());
    Clic(m, Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_EQ(r.Richieste().size(), 1u);
    EXPECT_EQ(r.Richieste()[0], QStringLiteral("TfrmColorForm"));
}

TEST_F(SfondoProva, CancelPutsTheRecordBackExactly) {
    TfrmMAIN& m = Mostra();
    GradienteSfondo = {0x123456, 0x654321, 0, 3, 0};
    const RecordGradiente prima = GradienteSfondo;
    const QImage sfondo = Sfondo(m);
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        auto* d = static_cast<TfrmColorForm*>(q.dialogo);
        CambiaTutto(d);
        EXPECT_EQ(GradienteSfondo.ColoreIniziale, clRed);  // the controls write the record at once
        EXPECT_EQ(GradienteSfondo.Bande, 2);
        PremiPulsante(q.dialogo, "Button2");
        return 0;
    });
    Clic(m, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(std::memcmp(&GradienteSfondo, &prima, sizeof prima), 0);
    EXPECT_FALSE(m.ToolBarMenu->Gradiente);
    QCoreApplication::processEvents();
    // The same bands (the area's height may still settle by a few pixels).
    const QRect parte(0, 0, sfondo.width(), 300);
    EXPECT_EQ(Sfondo(m).copy(parte), sfondo.copy(parte));
    EXPECT_FALSE(std::filesystem::exists(cartella / NOME_FILE_IMPOSTAZIONI));
}

TEST_F(SfondoProva, AcceptPaintsTheBandsTheToolBarAndKeepsThemForTheNextStart) {
    TfrmMAIN& m = Mostra();
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        CambiaTutto(static_cast<TfrmColorForm*>(q.dialogo));
        PremiPulsante(q.dialogo, "Button1");
        return 0;
    });
    Clic(m, Qt::LeftButton, Qt::ShiftModifier);
    const RecordGradiente atteso{clRed, clNavy, 1, 2, 1};
    EXPECT_EQ(std::memcmp(&GradienteSfondo, &atteso, sizeof atteso), 0);
    QCoreApplication::processEvents();
    // Two vertical bands: red at the top and the bottom, navy in the middle.
    const QImage s = Sfondo(m);
    s.save(QCoreApplication::applicationDirPath() + QStringLiteral("/sfondo_due_bande.png"));
    const int x = s.width() / 2, h = s.height() - s.height() % 2;
    EXPECT_TRUE(Vicino(s.pixel(x, 1), Qt::red));
    EXPECT_TRUE(Vicino(s.pixel(x, h / 2 - 2), QColor(0, 0, 128)));
    EXPECT_TRUE(Vicino(s.pixel(x, h / 2 + 1), QColor(0, 0, 128)));
    EXPECT_TRUE(Vicino(s.pixel(x, h - 2), Qt::red));
    // The tool bar takes the same colours and direction.
    EXPECT_TRUE(m.ToolBarMenu->Gradiente);
    EXPECT_EQ(m.ToolBarMenu->Iniziale, clRed);
    EXPECT_EQ(m.ToolBarMenu->Direzione, 1);
    m.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/finestra_sfondo_barra.png"));
    // Stored: the next window starts with them.
    finestra.reset();
    GradienteSfondo = RecordGradiente();
    TfrmMAIN& n = Mostra();
    EXPECT_EQ(std::memcmp(&GradienteSfondo, &atteso, sizeof atteso), 0);
    EXPECT_TRUE(n.ToolBarMenu->Gradiente);
    // Switching the tool bar off gives the bar its own look back.
    r.Rispondi([](RichiestaModale& q) {
        static_cast<TfrmColorForm*>(q.dialogo)->ZeCheck1->click();
        PremiPulsante(q.dialogo, "Button1");
        return 0;
    });
    Clic(n, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(GradienteSfondo.ApplicaBarra, 0);
    EXPECT_FALSE(n.ToolBarMenu->Gradiente);
}

TEST_F(SfondoProva, BandCountsOutsideOneToAHundredAreRefused) {
    GradienteSfondo.Bande = 4;
    struct Caso {
        const char* digitato;
        bool accettato;
        int bande;
    };
    for (const Caso& c : {Caso{"0", false, 4}, Caso{"101", false, 4}, Caso{"100", true, 100}, Caso{"1", true, 1}}) {
        GradienteSfondo.Bande = 4;
        RisponditoreScritto r;
        bool aperto = false;
        r.Rispondi([&](RichiestaModale& q) {
            auto* d = static_cast<TfrmColorForm*>(q.dialogo);
            // Typed and confirmed with Enter: the field never loses the focus.
            QFocusEvent entra(QEvent::FocusIn);
            QCoreApplication::sendEvent(d->ZeEdit1, &entra);
            d->ZeEdit1->selectAll();
            for (QChar ch : QString::fromLatin1(c.digitato)) {
                QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QCoreApplication::sendEvent(d->ZeEdit1, &k);
            }
            d->Button1->click();
            aperto = d->isVisible();
            return 0;
        });
        TfrmColorForm d(nullptr, &GradienteSfondo);
        const int esito = d.ShowModal();
        EXPECT_EQ(aperto, !c.accettato) << c.digitato;
        EXPECT_EQ(esito, c.accettato ? IDOK : IDCANCEL) << c.digitato;
        EXPECT_EQ(GradienteSfondo.Bande, c.bande) << c.digitato;
        EXPECT_EQ(r.Testi().size(), c.accettato ? 0u : 1u) << c.digitato;
    }
}

TEST_F(SfondoProva, TheColourBoxShowsAndKeepsColoursOfItsOwn) {
    RecordGradiente g;  // the start colour 0xA07800 is in no list
    TfrmColorForm d(nullptr, &g);
    EXPECT_EQ(d.ColorBox1->currentText(), QStringLiteral("#0078A0"));
    EXPECT_EQ(d.ColorBox2->currentText(), QStringLiteral("White"));
    // "Custom..." takes the colour dialog's choice; cancelling it changes nothing.
    const int personalizzato = d.ColorBox2->findText(QStringLiteral("Custom..."));
    ASSERT_GE(personalizzato, 0);
    RisponditoreScritto r;
    r.Rispondi(IDCANCEL);
    r.Rispondi([](RichiestaModale& q) {
        static_cast<QColorDialog*>(q.dialogo)->setCurrentColor(QColor(10, 20, 30));
        return static_cast<int>(QDialog::Accepted);
    });
    for (int volta = 0; volta < 2; ++volta) {
        d.ColorBox2->setCurrentIndex(personalizzato);
        emit d.ColorBox2->activated(personalizzato);
    }
    ASSERT_EQ(r.Richieste().size(), 2u);
    EXPECT_EQ(r.Richieste()[0], QStringLiteral("ColorDialog1"));
    EXPECT_EQ(g.ColoreFinale, RGB(10, 20, 30));
    EXPECT_EQ(d.ColorBox2->currentText(), QStringLiteral("#0A141E"));
    EXPECT_EQ(d.ColorBox1->Colore(), 0xA07800);
    SalvaSchermataDialogo(&d, QStringLiteral("colorform"));
}

}  // namespace
