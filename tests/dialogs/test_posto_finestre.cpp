// Every window and dialog of the program opens below the main window's menu
// and tool bars: with the main window maximised on a 1280 x 720 screen, in
// Italian and in English, each window of the program's list (the data,
// settings, report and result dialogs and windows, on the sample project
// analysed) is opened as its command opens it, and its frame keeps clear of
// the bars and inside the screen. The slice window opened from the results
// window by a click on a slice, and "Inserimento intervento" ("Input
// anchor") opened by the graphical input's command, are checked as the user
// meets them. The screen as the user sees it is saved in the build folder
// for those two, and for any window out of its place
// ("posto_<window>_<language>.png").
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ApplicazioneProva.h"
#include "ElencoFinestre.h"
#include "Main.h"
#include "Pl_notifica.h"
#include "SchermoProva.h"
#include "StrisciaCliccata.h"
#include "TastiProva.h"
#include "U_comandirisultati.h"
#include "Radiog.h"
#include "U_configurazione.h"
#include "U_frminterventiinseriti.h"
#include "U_statusfile.h"

namespace {

const bool SchermoImpostato = ImpostaSchermoProva(1280, 720);

using namespace elenco_finestre;

class PostoFinestre : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        InstallaAdattamentoSchermo();
        ImpostaCartellaConfigurazione(cartella.Percorso().string());
        PrimoDisegnoFatto = 1;
        ImpostaGestoreNotifica(nullptr);
    }
    void TearDown() override {
        Lingua = 0;
        Cancella();
        progetto.reset();
        FileStato.CartellaProgetto.clear();
        ImpostaCartellaConfigurazione(std::string());
    }

    // The main window maximised in the language, as the user has it, with
    // the sample project made afresh (a new main window starts a new one).
    std::unique_ptr<TfrmMAIN> Principale(int lingua) {
        progetto.reset();
        auto p = std::make_unique<TfrmMAIN>();
        Lingua = lingua;
        p->ApplicaLingua();
        p->showMaximized();
        QCoreApplication::processEvents();
        progetto = std::make_unique<ProgettoEsempio>();
        return p;
    }

    // A window as shown: clear of the bars (the top of the main window's
    // area) and on the screen; the screen with it saved when asked, or when
    // the window is out of its place.
    void Controlla(TfrmMAIN& principale, QWidget* w, const std::string& nome, bool salva = false) {
        if (!w->isVisible()) w->show();
        QCoreApplication::processEvents();
        if (!w->isWindow()) return;  // a child of the main window's area
        QWidget* area = principale.centralWidget();
        const int barre = area->mapToGlobal(QPoint(0, 0)).y();
        const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect r = w->frameGeometry();
        const std::string n = nome + (Lingua == 1 ? "_en" : "_it");
        EXPECT_GE(r.top(), barre) << n << " at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        EXPECT_TRUE(schermo.contains(r)) << n << " at " << r.x() << "," << r.y() << " " << r.width() << "x"
                                         << r.height();
        if (salva || r.top() < barre || !schermo.contains(r)) SalvaSchermo(principale, w, n);
        ++controllate;
    }

    // What the screen shows: the main window and the window over it.
    static void SalvaSchermo(QWidget& principale, QWidget* w, const std::string& nome) {
        QImage schermo(QGuiApplication::primaryScreen()->geometry().size(), QImage::Format_RGB32);
        schermo.fill(Qt::darkCyan);
        QPainter p(&schermo);
        for (QWidget* x : {&principale, w}) {
            const QRect cornice = x->frameGeometry();
            p.fillRect(cornice, QColor(40, 60, 120));
            p.setPen(Qt::white);
            p.drawText(cornice.adjusted(4, 0, 0, 0).topLeft() + QPoint(0, 14), x->windowTitle());
            p.drawImage(x->geometry().topLeft(), x->grab().toImage());
        }
        p.end();
        schermo.save(QCoreApplication::applicationDirPath() + QStringLiteral("/posto_") + QString::fromStdString(nome) +
                     QStringLiteral(".png"));
    }

    // Each window of the list in both languages, over the main window, the
    // project prepared first.
    void Esegui(const std::function<std::vector<Finestra>()>& elenco, const std::function<void()>& prepara = {}) {
        for (int lingua : {0, 1}) {
            std::unique_ptr<TfrmMAIN> principale = Principale(lingua);
            if (prepara) prepara();
            for (const Finestra& f : elenco()) {
                SCOPED_TRACE(f.nome);
                ApriEChiudi(
                    f,
                    [&](QDialog* d) { Controlla(*principale, d, std::string(f.nome) + "_" + d->metaObject()->className()); },
                    [&](QWidget* w) { Controlla(*principale, w, f.nome); });
                QCoreApplication::processEvents();
                Cancella();
            }
            principale->ChiudiTutteLeFinestre();
            Cancella();
        }
    }

    CartellaProva cartella{"posto_finestre"};
    std::unique_ptr<ProgettoEsempio> progetto;
    int controllate = 0;
};

TEST_F(PostoFinestre, DataDialogsOpenBelowTheBars) {
    Esegui(FinestreDati);
    EXPECT_GE(controllate, 2 * static_cast<int>(FinestreDati().size()));
}

TEST_F(PostoFinestre, SettingsAndReportDialogsOpenBelowTheBars) { Esegui(FinestreImpostazioni); }

TEST_F(PostoFinestre, ResultWindowsOpenBelowTheBars) {
    Esegui([this] { return FinestreRisultati(*progetto); },
           [] {
               esempio::RicercaEsempio();
               esempio::Analizza(1);
               ASSERT_EQ(RisultatiPresenti(), 1);
           });
    ChiudiFinestreRisultati();
}

// The slice window opened by a click on a slice of the results window, and
// "Inserimento intervento" as the graphical input's insertion opens it
// after the choice of an anchor.
TEST_F(PostoFinestre, TheSliceWindowAndTheAnchorDialogOpenBelowTheBarsAsTheUserOpensThem) {
    for (int lingua : {0, 1}) {
        std::unique_ptr<TfrmMAIN> principale = Principale(lingua);
        esempio::RicercaNellaCartella(cartella.Percorso());
        {
            RisponditoreScritto r;
            principale->Comando("Analisi2")->trigger();
        }
        ASSERT_EQ(RisultatiPresenti(), 1);
        ASSERT_NE(frmGrafica, nullptr);
        ASSERT_TRUE(CliccaStriscia(frmGrafica, 3));
        ASSERT_NE(frmGrphStriscia2, nullptr);
        Controlla(*principale, frmGrphStriscia2, "finestra_striscia", true);

        RisponditoreScritto r;
        r.Rispondi([](RichiestaModale& q) {
            auto* tipo = qobject_cast<TfrmTipoIntervento*>(q.dialogo);
            EXPECT_NE(tipo, nullptr);
            if (!tipo) return static_cast<int>(IDCANCEL);
            tipo->RadioG1->ClickVoce(TIPO_TIRANTE);
            return static_cast<int>(IDOK);
        });
        bool visto = false;
        r.Rispondi([&](RichiestaModale& q) {
            EXPECT_NE(qobject_cast<TfrmTirante*>(q.dialogo), nullptr);
            visto = true;
            Controlla(*principale, q.dialogo, "inserimento_tirante", true);
            return static_cast<int>(IDCANCEL);
        });
        EXPECT_EQ(InserisciIntervento(PuntoR(45, 30), 0), 0);
        EXPECT_TRUE(visto);
        principale->ChiudiTutteLeFinestre();
        Cancella();
        ChiudiFinestreRisultati();
        LiberaStrisce();
        LiberaSuperficiRisultato();
    }
}

}  // namespace
