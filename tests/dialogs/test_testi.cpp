// No text cut off in any dialog or form: each one is opened on the sample
// project, shown on a 1280 x 720 screen (1600 x 1000 in a second run, see
// tests/CMakeLists.txt) in Italian and in English, and every
// caption of its labels, check boxes, radio buttons, push buttons and group
// boxes must fit the room it has (every page of its tabs too). A picture of
// each is saved beside the test program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ApplicazioneProva.h"
#include "ElencoFinestre.h"
#include "SchermoProva.h"
#include "U_comandirisultati.h"
#include "TestiTagliati.h"

namespace {

// The offscreen platform of this program has one screen of 1280 x 720.
const bool SchermoImpostato = ImpostaSchermoProva(1280, 720);

using namespace elenco_finestre;

// Cuts known and left to the window's owner: the graphical input's bottom
// bar is wider than a 1280-pixel screen with an 11-point font in Italian,
// and its "Sposta sfondo" button is squeezed (the bar's coordinate panel
// keeps a fixed width).
bool Noto(const std::string& finestra, const TestoTagliato& t) {
    return finestra == "inputgrafico_it_font11" && t.Widget == "QToolButton 'btSpostaMF'";
}

class Testi : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        InstallaAdattamentoSchermo();
        fontIniziale = QApplication::font();
        progetto = std::make_unique<ProgettoEsempio>();
    }
    void TearDown() override {
        QApplication::setFont(fontIniziale);
        Lingua = 0;
        Cancella();
        progetto.reset();
    }

    // Checks a window as shown and saves its picture; the cut texts are
    // gathered by window.
    void Controlla(QWidget* w, const std::string& nome) {
        if (!w->isVisible()) w->show();
        QCoreApplication::processEvents();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QSize schermo = QGuiApplication::primaryScreen()->geometry().size();
        const std::string n = nome + (Lingua == 1 ? "_en" : "_it") + (grande ? "_font11" : "") +
                              (schermo == QSize(1280, 720) ? std::string()
                                                           : "_" + std::to_string(schermo.width()) + "x" +
                                                                 std::to_string(schermo.height()));
        EXPECT_LE(w->frameGeometry().width(), area.width()) << n;
        EXPECT_LE(w->frameGeometry().height(), area.height()) << n;
        std::vector<TestoTagliato> t = TestiTagliati(w);
        std::erase_if(t, [&](const TestoTagliato& x) { return Noto(n, x); });
        if (!t.empty()) tagli[n] = DescriviTagli(t);
        const QImage im = w->grab().toImage();
        EXPECT_GT(im.width(), 50) << n;
        EXPECT_TRUE(im.save(QCoreApplication::applicationDirPath() + QStringLiteral("/testi_") +
                            QString::fromStdString(n) + QStringLiteral(".png")))
            << n;
        ++controllate;
    }

    // Each window in both languages, with the platform's font and with the
    // larger font of a desktop at 11 points.
    void Esegui(const std::vector<Finestra>& finestre) {
        for (int passo = 0; passo < 4; ++passo) {
            Lingua = passo % 2;
            grande = passo >= 2;
            QFont carattere = fontIniziale;
            if (grande) carattere.setPointSizeF(11.0);
            QApplication::setFont(carattere);
            for (const Finestra& f : finestre) {
                SCOPED_TRACE(f.nome);
                std::vector<QString> visti;
                // Every modal dialog met on the way is checked and cancelled.
                ApriEChiudi(
                    f,
                    [&](QDialog* d) {
                        visti.push_back(QString::fromLatin1(d->metaObject()->className()));
                        Controlla(d, std::string(f.nome) + "_" + d->metaObject()->className());
                    },
                    [&](QWidget* w) { Controlla(w, f.nome); });
                for (const QString& a : f.attesi)
                    EXPECT_NE(std::find(visti.begin(), visti.end(), a), visti.end())
                        << f.nome << ": " << a.toStdString() << " was not shown";
                QCoreApplication::processEvents();
                Cancella();
            }
        }
        std::string s;
        for (const auto& [n, t] : tagli) s += n + ":\n" + t;
        EXPECT_TRUE(tagli.empty()) << "Texts cut off:\n" << s;
    }

    std::unique_ptr<ProgettoEsempio> progetto;
    std::map<std::string, std::string> tagli;
    int controllate = 0;
    bool grande = false;
    QFont fontIniziale;
};

TEST_F(Testi, DataDialogsShowEveryTextWhole) {
    const std::vector<Finestra> finestre = FinestreDati();
    Esegui(finestre);
    EXPECT_GE(controllate, 4 * static_cast<int>(finestre.size()));
}

TEST_F(Testi, SettingsDialogsShowEveryTextWhole) {
    const std::vector<Finestra> finestre = FinestreImpostazioni();
    Esegui(finestre);
}

TEST_F(Testi, ResultDialogsShowEveryTextWhole) {
    esempio::RicercaEsempio();
    esempio::Analizza(1);
    ASSERT_EQ(RisultatiPresenti(), 1);
    const std::vector<Finestra> finestre = FinestreRisultati(*progetto);
    Esegui(finestre);
    ChiudiFinestreRisultati();
}

}  // namespace

namespace {

QLabel* EtichettaCon(QWidget* w, const QString& testo) {
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->text() == testo) return l;
    return nullptr;
}

// Captions that were run together or misspelt on screen.
TEST_F(Testi, CaptionsAreSpacedAndSpeltAsShown) {
    {
        TfrmOpzSisma d;
        EXPECT_NE(EtichettaCon(&d, QStringLiteral("Periodo inizio tratto spettro a velocità costante Tc*")), nullptr);
    }
    Lingua = 1;
    {
        TfrmAssegnaTerreno d(nullptr, 0.0, 1);
        EXPECT_NE(EtichettaCon(&d, QStringLiteral("Description:")), nullptr);
        EXPECT_EQ(d.CheckImpermeabile->text(), QStringLiteral("Layer impermeable"));
    }
    {
        TfrmGeneraSupRot d;
        EXPECT_EQ(d.CkY->text(), QStringLiteral("Translation in Y direction"));
        EXPECT_EQ(d.CkX->text(), QStringLiteral("Translation in X direction"));
    }
}

}  // namespace

namespace {

// The check itself: each kind of cut it is meant to see, in a window made
// for it, and the texts that fit (or scroll) left alone.
TEST(TestiTagliatiVerifica, SeesEveryKindOfCutAndOnlyThose) {
    AssicuraApplicazione();
    const QString lungo = QStringLiteral("Normali affollamenti e industrie non pericolose");
    struct Caso {
        const char* nome;
        std::function<void(QWidget*)> costruisci;
        bool tagliato;
    };
    const Caso casi[] = {
        {"label narrower than its text",
         [&](QWidget* w) { (new QLabel(lungo, w))->setGeometry(10, 10, 60, 20); }, true},
        {"label that fits", [&](QWidget* w) { (new QLabel(lungo, w))->setGeometry(10, 10, 380, 20); }, false},
        {"label of two lines one line high",
         [&](QWidget* w) { (new QLabel(lungo + QStringLiteral("\nseconda riga"), w))->setGeometry(10, 10, 380, 18); },
         true},
        {"wrapped label too short for its lines",
         [&](QWidget* w) {
             auto* l = new QLabel(lungo + QLatin1Char(' ') + lungo, w);
             l->setWordWrap(true);
             l->setGeometry(10, 10, 120, 20);
         },
         true},
        {"label past its group box's border",
         [&](QWidget* w) {
             auto* g = new QGroupBox(QStringLiteral("Dettagli"), w);
             g->setGeometry(10, 10, 150, 80);
             (new QLabel(QStringLiteral("Vita di Riferimento"), g))->setGeometry(100, 30, 200, 20);
         },
         true},
        {"group box title wider than the box",
         [&](QWidget* w) { (new QGroupBox(lungo, w))->setGeometry(10, 10, 80, 60); }, true},
        {"check box narrower than its caption",
         [&](QWidget* w) { (new QCheckBox(lungo, w))->setGeometry(10, 10, 90, 20); }, true},
        {"radio button narrower than its caption",
         [&](QWidget* w) { (new QRadioButton(lungo, w))->setGeometry(10, 10, 90, 20); }, true},
        {"push button narrower than its caption",
         [&](QWidget* w) { (new QPushButton(QStringLiteral("Importa file dati sismici"), w))->setGeometry(10, 10, 50, 24); },
         true},
        {"push button with a mnemonic that fits",
         [&](QWidget* w) { (new QPushButton(QStringLiteral("&Accetta"), w))->setGeometry(10, 10, 120, 26); }, false},
        {"label in a scrolled area beyond its view",
         [&](QWidget* w) {
             auto* a = new QScrollArea(w);
             a->setGeometry(10, 10, 100, 60);
             auto* dentro = new QWidget;
             dentro->resize(500, 200);
             (new QLabel(lungo, dentro))->setGeometry(10, 10, 400, 20);
             a->setWidget(dentro);
         },
         false},
        {"hidden label", [&](QWidget* w) {
             auto* l = new QLabel(lungo, w);
             l->setGeometry(10, 10, 20, 20);
             l->hide();
         }, false},
    };
    for (const Caso& c : casi) {
        QWidget w;
        w.resize(400, 200);
        c.costruisci(&w);
        w.show();
        const std::vector<TestoTagliato> t = TestiTagliati(&w);
        EXPECT_EQ(!t.empty(), c.tagliato) << c.nome << "\n" << DescriviTagli(t);
    }
}

}  // namespace
