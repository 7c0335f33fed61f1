// Long work keeps the table whole. On the real main window, with the
// sample's project searched on a grid of centres (some sixty thousand
// analysed surfaces), each kind of long work is started as the user
// starts it: the analysis ("Avvia analisi": as it evaluates the surfaces and
// as it sorts them at its end), a recalculation ("Ricalcolo",
// Janbu), a re-sort ("Riordino", by volume), the first drawing of view 7
// (the results window's "Visualizzazione per condizioni"), the report
// with its figures ("Genera relazione", the results window showing view 7),
// the DXF export of view 7 ("Esporta"), and the save ("Salva") and the open ("Apri") of the project, its results
// file written and read in steps.
// While it runs (its interruption window up) every window open is worked
// as a user would: each menu of its menu bar clicked open and each item
// clicked, the context menu asked over its drawing and tables and each
// item clicked, every button clicked, every shortcut pressed; a modal
// dialog is answered as a user answers it (accepted with what it shows,
// the sort by volume, no file chosen in a file dialog, a message box with
// its prudent answer). The commands tried are written on the output.
// Nothing that reads or changes the project or its results starts: the
// only dialogs asked are those of the commands that stay free (the about
// box, the conversions, the question of the exit, help and the manual), and
// afterwards the table is whole: every surface computed for the method, the
// per-method summaries and the header's extremes those the table gives,
// the conditions filter's answer that of the finished table. The analysis
// is made once, by the first test that needs it; the others read its
// results back.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../dialogs/settings/AiutiImpostazioni.h"
#include "../report/ControlloRtf.h"
#include "Analisi.h"
#include "ApplicazioneProva.h"
#include "AvanzamentoRegistrato.h"
#include "Dati.h"
#include "EventiUtente.h"
#include "ImmaginiProva.h"
#include "Main.h"
#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "Pl_shell.h"
#include "ProgettoEsempio.h"
#include "QtMessaggi.h"
#include "QtRisponditore.h"
#include "Radiog.h"
#include "SchermoProva.h"
#include "TastiProva.h"
#include "U_comandirisultati.h"
#include "U_frel.h"
#include "U_frmcerchi.h"
#include "U_frmfiltro.h"
#include "U_frmgenrel.h"
#include "U_frmgrafica.h"
#include "U_frminterrompi.h"
#include "U_frmopzvis.h"
#include "U_generarelazione.h"
#include "U_lavoro.h"
#include "U_progetto.h"
#include "U_ricalcolo.h"
#include "U_statusfile.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"
#include "Ze_parallelo.h"
#include "Ze_stream.h"
#include "Zeedit.h"
#include "Zegrid.h"

namespace fs = std::filesystem;

namespace {

const bool SchermoImpostato = ImpostaSchermoProva(1280, 720);

// The results of the one analysis of the test program.
std::vector<uint8_t>& Analizzati() {
    static std::vector<uint8_t> b;
    return b;
}

// The commands tried during one work, as the output lists them.
struct Tentativo {
    std::string finestra, comando;
    bool abilitato = false;
};

// A user who tries every command of every open window, and answers what
// is asked. The dialog of the command that starts a work is answered by
// `lavoro`; the tries, armed by ProvaDurante, run at the first pass of the
// work through the events (its interruption window up).
class Utente {
public:
    Utente() {
        passi_.registra = false;
        passi_.alPassaggio = [this] { Passa(); };
        risponditore_ = ImpostaRisponditore([this](RichiestaModale& r) { return Risponde(r); });
        messaggi_ = ImpostaGestoreMessaggi(GestoreMessaggiQt);
        apertura_ = ImpostaGestoreApertura([this](const std::string& d) {
            aperti.push_back(d);
            return true;
        });
        avvio_ = ImpostaGestoreAvvio([](const std::string&, const std::string&) { return true; });
    }
    ~Utente() {
        ImpostaIntervalloInterruzione(30);
        ImpostaGestoreAvvio(std::move(avvio_));
        ImpostaGestoreApertura(std::move(apertura_));
        ImpostaGestoreMessaggi(std::move(messaggi_));
        ImpostaRisponditore(std::move(risponditore_));
    }

    std::function<int(RichiestaModale&)> lavoro;
    std::vector<Tentativo> provati;
    std::vector<std::string> chiesti;  // what the tries asked
    std::vector<std::string> aperti;
    bool fatti = false;
    std::vector<std::string> eseguiti;  // the commands added during the work that ran
    std::vector<std::string> cambiati;  // the inputs that changed the tables or the windows

    // The tries at the first pass inside the work, and once more at the
    // first pass after the interruption window's caption became `poi`
    // (when given): from there on the work lets the events through at
    // every step, so that a short stretch of it is not missed.
    void ProvaDurante(const std::string& poi = std::string()) {
        fatti = false;
        provati.clear();
        chiesti.clear();
        giri_ = {std::string()};
        if (!poi.empty()) giri_.push_back(poi);
    }

    // The names of what was tried, one a line, for the output.
    std::string Elenco(const std::string& nome) const {
        std::string t = "Commands tried during " + nome + " (" + std::to_string(provati.size()) + "):\n";
        for (const Tentativo& p : provati)
            t += "  " + p.finestra + " > " + p.comando + (p.abilitato ? "" : " [greyed]") + "\n";
        t += "Asked meanwhile:";
        for (const std::string& c : chiesti) t += " [" + c + "]";
        return t + "\n";
    }

private:
    bool provando_ = false;
    Risponditore risponditore_;
    GestoreMessaggi messaggi_;
    GestoreApertura apertura_;
    GestoreAvvio avvio_;

    std::vector<std::string> giri_;  // the captions awaited, "" for any
    AvanzamentoRegistrato passi_;    // the work's passes through the events

    void Passa() {
        if (fatti || giri_.empty()) return;
        if (!frmInterrompi || !frmInterrompi->isVisible() ||
            !frmInterrompi->windowTitle().startsWith(QString::fromStdString(giri_.front())))
            return;
        ProvaTutto();
        giri_.erase(giri_.begin());
        fatti = giri_.empty();
        if (!fatti) ImpostaIntervalloInterruzione(0);
    }

    int Risponde(RichiestaModale& r) {
        if (provando_) {
            chiesti.push_back(r.nome.toStdString() + (r.messaggio ? ": " + r.messaggio->testo.substr(0, 60) : ""));
            return ComeUtente(r);
        }
        if (lavoro) return lavoro(r);
        return r.messaggio ? RispostaPrudente(r.messaggio->flags) : IDCANCEL;
    }

    static int ComeUtente(RichiestaModale& r) {
        if (r.messaggio) return RispostaPrudente(r.messaggio->flags);
        if (qobject_cast<QFileDialog*>(r.dialogo)) return IDCANCEL;
        if (auto* d = qobject_cast<TfrmRiordino*>(r.dialogo)) d->RadioG1->ClickVoce(2);  // by volume
        return IDOK;
    }

    static std::string Nome(const QWidget* w) {
        QString n = w->windowTitle();
        if (n.isEmpty()) n = w->objectName();
        if (n.isEmpty()) n = QString::fromLatin1(w->metaObject()->className());
        return n.toStdString();
    }
    static std::string Nome(const QAction* a) {
        QString n = a->text();
        if (n.isEmpty()) n = a->toolTip();
        if (n.isEmpty()) n = a->objectName();
        return n.remove(QLatin1Char('&')).toStdString();
    }
    static std::string Nome(const QAbstractButton* b) {
        if (auto* t = qobject_cast<const QToolButton*>(b); t && t->defaultAction()) return Nome(t->defaultAction());
        QString n = b->text();
        if (n.isEmpty()) n = b->toolTip();
        if (n.isEmpty()) n = b->objectName();
        return n.remove(QLatin1Char('&')).toStdString();
    }

    // A click as the user gives it. A menu or a dialog the click opens with
    // a loop of its own (a tool button's menu, a font dialog) is closed from
    // that loop, as the user would close it.
    static void Clicca(QWidget* w, QPoint p, Qt::MouseButton tasto = Qt::LeftButton) {
        QTimer chiudi;
        chiudi.setInterval(0);
        QObject::connect(&chiudi, &QTimer::timeout, [] {
            if (QWidget* m = QApplication::activePopupWidget()) m->close();
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
        });
        chiudi.start();
        QTest::mouseClick(w, tasto, Qt::NoModifier, p);
    }
    static void ChiudiMenu() {
        for (int i = 0; i < 10 && QApplication::activePopupWidget(); ++i) QApplication::activePopupWidget()->close();
    }

    // Each item of the menu that apri() opens, clicked as it shows.
    void ProvaMenu(const std::string& finestra, const std::string& percorso, const std::function<QMenu*()>& apri) {
        QMenu* m = apri();
        if (!m) {
            provati.push_back({finestra, percorso + "(no menu opened)", false});
            return;
        }
        std::vector<QPointer<QAction>> voci;
        for (QAction* a : m->actions())
            if (!a->isSeparator() && a->isVisible() && !a->menu()) voci.emplace_back(a);
        ChiudiMenu();
        for (const QPointer<QAction>& a : voci) {
            if (!a) continue;
            QMenu* aperto = apri();
            if (!aperto || !a) {
                ChiudiMenu();
                continue;
            }
            provati.push_back({finestra, percorso + Nome(a), a->isEnabled()});
            const QRect r = aperto->actionGeometry(a);
            if (!r.isEmpty()) Clicca(aperto, r.center());
            ChiudiMenu();
        }
    }

    // The windows to work: every top-level window shown and every child of
    // a main window's area, each on its own; the interruption window is the
    // work's.
    void ProvaTutto() {
        provando_ = true;
        AggiungiComandi();
        ComandiSpenti();
        std::vector<QPointer<QWidget>> finestre;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w == frmInterrompi || qobject_cast<QMenu*>(w)) continue;
            finestre.emplace_back(w);
            for (QMdiArea* area : w->findChildren<QMdiArea*>())
                for (QMdiSubWindow* s : area->subWindowList())
                    if (s->widget() && s->isVisible()) finestre.emplace_back(s->widget());
        }
        for (const QPointer<QWidget>& f : finestre)
            if (f && f->isVisible()) ProvaFinestra(f);
        ChiudiMenu();
        for (const QPointer<QWidget>& f : finestre)
            if (f && f->isVisible()) ProvaIngressi(f);
        ChiudiMenu();
        provando_ = false;
    }

    // Commands the program adds to a menu of the main window while the
    // work runs: one of its own, one in a group of its own; and one in a
    // group there before the work (added by the test's set-up).
    void AggiungiComandi() {
        QMenu* m = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmMAIN*>(w))
                for (QMenuBar* b : w->findChildren<QMenuBar*>())
                    for (QAction* v : b->actions())
                        if (!m && b->isVisible() && v->menu() && v->isVisible()) m = v->menu();
        if (!m) return;
        auto* gruppo = new QActionGroup(m);
        for (const char* nome : {"Aggiunta durante il lavoro", "Aggiunta in un gruppo"}) {
            QAction* a = m->addAction(QString::fromLatin1(nome));
            if (std::string(nome) == "Aggiunta in un gruppo") gruppo->addAction(a);
            QObject::connect(a, &QAction::triggered, [this, nome] { eseguiti.push_back(nome); });
        }
    }

    // No command of a window but the free ones is enabled.
    static void ComandiSpenti() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->property("vornLibero").toBool()) continue;
            QList<QAction*> azioni = w->findChildren<QAction*>();
            azioni += w->actions();
            for (QAction* a : azioni) {
                if (a->menu() || a->isSeparator() || a->property("vornLibero").toBool()) continue;
                EXPECT_FALSE(a->isEnabled()) << Nome(w) << " > " << Nome(a) << " enabled during the work";
            }
        }
    }

    // What the inputs may not change: the current surface, the current
    // cell and the selection of every table and list, the windows open.
    static std::vector<std::string> Stato() {
        std::vector<std::string> s{"surface " + std::to_string(SuperficieCorrente)};
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || qobject_cast<QMenu*>(w)) continue;
            s.push_back("window " + Nome(w));
            for (QMdiSubWindow* f : w->findChildren<QMdiSubWindow*>())
                if (f->isVisible() && f->widget()) s.push_back("window " + Nome(f->widget()));
            for (ZeGrid* g : w->findChildren<ZeGrid*>())
                s.push_back(Nome(w) + " " + g->objectName().toStdString() + " cell " +
                            std::to_string(g->CurrentDataRow) + "," + std::to_string(g->CurrentDataCol));
            for (QAbstractItemView* v : w->findChildren<QAbstractItemView*>())
                s.push_back(Nome(w) + " " + v->objectName().toStdString() + " current " +
                            std::to_string(v->currentIndex().row()) + " selected " +
                            std::to_string(v->selectionModel() ? v->selectionModel()->selectedIndexes().size() : 0));
        }
        return s;
    }

    // The inputs that reach a command by another road than the commands:
    // over every table and list of window f the wheel, the middle button,
    // a double click and typing; typing in its fields; its close box.
    void ProvaIngressi(QWidget* f) {
        const std::string nome = Nome(f);
        const QPointer<QWidget> finestra(f);
        auto prova = [&](const std::string& ingresso, const std::function<void()>& fai) {
            const std::vector<std::string> prima = Stato();
            fai();
            ChiudiMenu();
            if (Stato() != prima) cambiati.push_back(nome + " > " + ingresso);
        };
        std::vector<QPointer<QWidget>> tabelle;
        for (QAbstractScrollArea* a : f->findChildren<QAbstractScrollArea*>())
            if (a->isVisible() && !AltraFinestra(a, f) && !qobject_cast<QMdiArea*>(a)) tabelle.emplace_back(a->viewport());
        for (const QPointer<QWidget>& t : tabelle) {
            if (!t || !t->isVisible()) continue;
            const std::string n = t->parentWidget()->objectName().toStdString();
            const QPoint p(t->width() / 3, t->height() / 3);
            prova("(wheel) " + n, [&] {
                for (const int tacche : {-1, -1, -1, 1}) RotellaUtente(t, p, tacche);
            });
            if (t) prova("(middle button) " + n, [&] { QTest::mouseClick(t, Qt::MiddleButton, Qt::NoModifier, p); });
            if (t) prova("(double click) " + n, [&] { QTest::mouseDClick(t, Qt::LeftButton, Qt::NoModifier, p); });
            if (t)
                prova("(typing) " + n, [&] {
                    for (const Qt::Key k : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_7, Qt::Key_Return})
                        QTest::keyClick(t, k);
                });
        }
        if (!finestra) return;
        for (QLineEdit* c : f->findChildren<QLineEdit*>()) {
            if (!c->isVisible() || AltraFinestra(c, f)) continue;
            const QPointer<QLineEdit> campo(c);
            prova("(typing) " + c->objectName().toStdString(), [&] {
                QTest::mouseDClick(campo, Qt::LeftButton, Qt::NoModifier, QPoint(4, campo->height() / 2));
                if (campo) QTest::keyClicks(campo, QStringLiteral("7"));
                if (campo) QTest::keyClick(campo, Qt::Key_Return);
            });
        }
        // The close box: the main window's asks what to do.
        if (finestra && finestra->isWindow()) prova("(close box)", [&] { ChiusuraUtente(finestra); });
    }

    // Whether w lies in another window than f: a window of its own (the
    // interruption window is a child of the main window) or a child window
    // of the main window's area other than f (each worked on its own).
    static bool AltraFinestra(const QWidget* w, const QWidget* f) {
        if (!w || w->window() != f->window()) return true;
        for (const QWidget* p = w; p && p != f; p = p->parentWidget())
            if (qobject_cast<const QMdiSubWindow*>(p)) return true;
        return false;
    }

    void ProvaFinestra(QWidget* f) {
        const std::string nome = Nome(f);
        const QPointer<QWidget> finestra(f);
        // The menus of its menu bars.
        for (QMenuBar* b : f->findChildren<QMenuBar*>()) {
            if (!b->isVisible() || AltraFinestra(b, f)) continue;
            const QPointer<QMenuBar> barra(b);
            for (QAction* voce : b->actions()) {
                if (!voce->menu() || !voce->isVisible()) continue;
                const QPointer<QAction> v(voce);
                ProvaMenu(nome, Nome(voce) + " > ", [barra, v]() -> QMenu* {
                    if (!barra || !v || !barra->isVisible()) return nullptr;
                    Clicca(barra, barra->actionGeometry(v).center());
                    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
                });
            }
        }
        if (!finestra) return;
        // The context menus over the window's drawing and its tables.
        std::vector<QPointer<QWidget>> contesti{f};
        for (QAbstractScrollArea* a : f->findChildren<QAbstractScrollArea*>())
            if (a->isVisible() && !AltraFinestra(a, f) && !qobject_cast<QMdiArea*>(a)) contesti.emplace_back(a->viewport());
        for (const QPointer<QWidget>& c : contesti) {
            if (!c) continue;
            ProvaMenu(nome, "(context menu) > ", [c]() -> QMenu* {
                if (!c || !c->isVisible()) return nullptr;
                MenuContestoUtente(c, QPoint(c->width() / 3, c->height() / 3));
                return qobject_cast<QMenu*>(QApplication::activePopupWidget());
            });
        }
        if (!finestra) return;
        // Every button.
        std::vector<QPointer<QAbstractButton>> pulsanti;
        for (QAbstractButton* b : f->findChildren<QAbstractButton*>())
            if (b->isVisible() && !AltraFinestra(b, f) && !qobject_cast<QMenuBar*>(b->parentWidget()))
                pulsanti.emplace_back(b);
        for (const QPointer<QAbstractButton>& b : pulsanti) {
            if (!b || !b->isVisible()) continue;
            provati.push_back({nome, "(button) " + Nome(b), b->isEnabled()});
            Clicca(b, QPoint(std::min(8, b->width() / 2), b->height() / 2));
            ChiudiMenu();
        }
        if (!finestra || !finestra->isVisible()) return;
        // Every shortcut, the window active.
        std::vector<QPointer<QAction>> scorciatoie;
        for (QAction* a : f->findChildren<QAction*>()) {
            bool altra = false;
            for (const QObject* p = a->parent(); p && p != f && !altra; p = p->parent())
                altra = qobject_cast<const QMdiSubWindow*>(p) != nullptr;
            if (!a->shortcut().isEmpty() && !altra) scorciatoie.emplace_back(a);
        }
        for (const QPointer<QAction>& a : scorciatoie) {
            if (!a || !finestra || !finestra->isVisible()) continue;
            QApplication::setActiveWindow(finestra->window());
            const QKeyCombination k = a->shortcut()[0];
            provati.push_back({nome, "(shortcut " + a->shortcut().toString().toStdString() + ") " + Nome(a),
                               a->isEnabled()});
            QTest::keyClick(finestra, k.key(), k.keyboardModifiers());
            ChiudiMenu();
        }
    }
};

class LavoroLungoProva : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        cartella = std::make_unique<CartellaProva>("lavorolungo");
        ImpostaCartellaConfigurazione(cartella->Percorso().string());
        UscitaSenzaConferma = 0;
        PrimoDisegnoFatto = 1;  // no about box nor start dialog
        Lingua = 0;
        thread = ThreadAnalisi;
        interruzione = ImpostaGestoreInterruzione({});
        InstallaFinestraInterruzione();
        utente = std::make_unique<Utente>();
        finestra = std::make_unique<TfrmMAIN>();
        progetto = std::make_unique<ProgettoEsempio>();
        // Half the radii of the 100,000-candidate search of the sample:
        // some sixty thousand surfaces, enough for the sort in steps.
        ImpostaRicercaCentomila();
        OpzioniAnalisi.NumeroIncrementi = 24;
        FileStato.CartellaProgetto = (cartella->Percorso() / "lavoro").string();
        fs::create_directories(FileStato.CartellaProgetto);
        OpzioniCalcolo.CalcoloSismico = 0;
        ImpostaProgettoModificato(0);
        // A command of the program's own group, there before any work.
        for (QAction* v : finestra->findChildren<QMenuBar*>().front()->actions()) {
            if (!v->menu() || !v->isVisible()) continue;
            auto* gruppo = new QActionGroup(v->menu());
            QAction* a = v->menu()->addAction(QStringLiteral("In un gruppo"));
            gruppo->addAction(a);
            QObject::connect(a, &QAction::triggered, [this] {
                if (LavoroInCorso()) utente->eseguiti.push_back("In un gruppo");
            });
            break;
        }
        finestra->resize(1280, 720);
        finestra->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        ChiudiFinestreRisultati();
        finestra->ChiudiTutteLeFinestre();
        finestra.reset();
        QCoreApplication::processEvents();
        utente.reset();
        LiberaSuperficiRisultato();
        ContatoriLavoro.RisultatiPresenti = 0;
        progetto.reset();
        ImpostaGestoreInterruzione(std::move(interruzione));
        RichiestaInterruzione = 0;
        ThreadAnalisi = thread;
        ImpostaCartellaConfigurazione(std::string());
        FileStato.CartellaProgetto.clear();
        cartella.reset();
    }

    // The project analysed. The first test of the program analyses it
    // through "Avvia analisi" with the graphical input open, the commands
    // tried meanwhile, and checks the table; the others read its results
    // back.
    void Analizzato() {
        if (!Analizzati().empty()) {
            BinReader r(Analizzati().data(), Analizzati().size());
            ASSERT_EQ(LeggiRisultati(r), 1);
            ContatoriLavoro.RisultatiPresenti = 1;
            return;
        }
        SCOPED_TRACE("the analysis");
        // The user keeps every surface the search finds.
        utente->lavoro = [](RichiestaModale& r) -> int { return r.messaggio ? IDYES : IDOK; };
        ThreadAnalisi = 0;
        finestra->ApriInputGrafico();
        // Once as the surfaces are evaluated, once as the run is closed.
        utente->ProvaDurante(Testo("Riordino delle superfici in corso", "Sorting the surfaces"));
        finestra->Comando("Analisi2")->trigger();
        utente->lavoro = nullptr;
        Provati("the analysis");
        // Enough for the re-sort in steps.
        ASSERT_GE(IntestazioneRisultati.NumeroSuperfici, 50000);
        BinWriter w;
        ASSERT_EQ(ScriviRisultati(w), 1);
        Analizzati() = w.Buffer();
        TabellaIntera(OpzioniAnalisi.MetodoCorrente);
        FiltroIntero();
        SalvaSchermata(*finestra, "lavorolungo_analisi.png");
        // The other tests start from the results as the analysis gave them.
        BinReader r(Analizzati().data(), Analizzati().size());
        ASSERT_EQ(LeggiRisultati(r), 1);
        ChiudiFinestreRisultati();
        finestra->ChiudiTutteLeFinestre();
        QCoreApplication::processEvents();
    }

    // The result windows a user keeps open: the drawing, the table of the
    // surfaces, the summary and the per-method summary.
    void FinestreRisultati() {
        finestra->Graficarisultati1Click();
        ComandoTuttiRisultati(finestra.get());
        ASSERT_NE(frmGrafica, nullptr);
        AttendiDisegno();
    }
    void AttendiDisegno() {
        for (int i = 0; i < 2000 && frmGrafica && !frmGrafica->RenderAggiornato(); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    // After the work: the tries were made inside it, and nothing they asked
    // was a command's but the free ones'.
    void Provati(const std::string& nome) {
        std::cout << utente->Elenco(nome);
        EXPECT_TRUE(utente->fatti) << "the work ended before the commands were tried";
        for (const std::string& c : utente->eseguiti) ADD_FAILURE() << "ran during " << nome << ": " << c;
        for (const std::string& c : utente->cambiati) ADD_FAILURE() << "changed during " << nome << ": " << c;
        EXPECT_GT(utente->provati.size(), 20u);
        static const std::set<std::string> liberi = {"TfrmAbout", "TfrmConversione"};
        for (const std::string& c : utente->chiesti) {
            const bool libero = liberi.count(c) || c.rfind("QMessageBox: Elaborazione in corso", 0) == 0 ||
                                c.rfind("QMessageBox: Analisi in corso", 0) == 0 ||
                                c.rfind("QMessageBox: File di aiuto", 0) == 0 ||
                                c.rfind("QMessageBox: Programma di conversione", 0) == 0;
            EXPECT_TRUE(libero) << "asked during " << nome << ": " << c;
        }
        AttendiDisegno();
    }

    // The table whole for method m.
    void TabellaIntera(int m) {
        const int n = SuperficiAnalizzate.Numero();
        ASSERT_GT(n, 0);
        int senza = 0;
        for (int i = 0; i < n; ++i) senza += SuperficiAnalizzate[i].stato[m] == 0 ? 1 : 0;
        EXPECT_EQ(senza, 0) << "surfaces never computed with method " << m << " of " << n;
        EXPECT_EQ(MetodiAnalizzati[m], 1);
        // The summaries and the header's extremes as the table gives them.
        RecordRiepilogoMetodo riepiloghi[NUMERO_METODI];
        std::copy(RiepilogoMetodo, RiepilogoMetodo + NUMERO_METODI, riepiloghi);
        const RecordIntestazioneRisultati intestazione = IntestazioneRisultati;
        AggiornaRiepiloghiMetodi();
        EstremiRisultati(OpzioniAnalisi.MetodoCorrente);
        for (int k = 0; k < NUMERO_METODI; ++k) {
            if (!MetodiAnalizzati[k]) continue;
            SCOPED_TRACE(k);
            EXPECT_EQ(riepiloghi[k].NumeroCalcolate, RiepilogoMetodo[k].NumeroCalcolate);
            EXPECT_EQ(riepiloghi[k].FSMinimo, RiepilogoMetodo[k].FSMinimo);
            EXPECT_EQ(riepiloghi[k].FSMassimo, RiepilogoMetodo[k].FSMassimo);
        }
        EXPECT_EQ(intestazione.FSMinimo, IntestazioneRisultati.FSMinimo);
        EXPECT_EQ(intestazione.FSMassimo, IntestazioneRisultati.FSMassimo);
        EXPECT_EQ(intestazione.SuperficieMinimo, IntestazioneRisultati.SuperficieMinimo);
        EXPECT_EQ(intestazione.NumeroSuperfici, n);
    }

    // The conditions filter of the results window asked as the user asks
    // it (the factors of the current method from the lowest to a quarter of
    // the way to the highest), answered as the table gives it: the surfaces
    // view 7 then shows.
    void FiltroIntero() {
        ASSERT_NE(frmGrafica, nullptr);
        const int m = OpzioniAnalisi.MetodoCorrente;
        // The bounds as the user types them, to the sixth decimal.
        const double minimo = RiepilogoMetodo[m].FSMinimo;
        const double da = std::floor(minimo * 1e6) / 1e6;
        const double a = std::round((minimo + 0.25 * (RiepilogoMetodo[m].FSMassimo - minimo)) * 1e6) / 1e6;
        int attese = 0;
        for (const CerchioCritico& c : SuperficiAnalizzate)
            if (c.stato[m] == STATO_FS_CALCOLATO && c.nascostoFiltro == 0 && c.fs[m][0] >= da && c.fs[m][0] <= a)
                ++attese;
        ASSERT_LT(attese, SuperficiAnalizzate.Numero());
        ASSERT_GT(attese, 0);
        utente->lavoro = [&](RichiestaModale& r) -> int {
            auto* d = qobject_cast<TfrmOpzVis*>(r.dialogo);
            if (!d) return r.messaggio ? RispostaPrudente(r.messaggio->flags) : IDCANCEL;
            d->RadioCondizione->ClickVoce(0);
            DigitaNelCampo(*d->ZeEditFsMin, QString::number(da, 'f', 6));
            DigitaNelCampo(*d->ZeEditFsMax, QString::number(a, 'f', 6));
            d->ZeEditFsMin->GetValue();
            d->ZeEditFsMax->GetValue();
            return IDOK;
        };
        QTest::mouseClick(frmGrafica->btSuperCond, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
        utente->lavoro = nullptr;
        // The surfaces view 7 shows.
        int mostrate = 0;
        for (const CerchioCritico& c : SuperficiAnalizzate) mostrate += c.fuoriSelezione == 0 ? 1 : 0;
        EXPECT_EQ(mostrate, attese);
        AttendiDisegno();
    }

    std::unique_ptr<CartellaProva> cartella;
    std::unique_ptr<Utente> utente;
    std::unique_ptr<TfrmMAIN> finestra;
    std::unique_ptr<ProgettoEsempio> progetto;
    GestoreInterruzione interruzione;
    int thread = 0;
};

}  // namespace

// The analysis is made, its commands tried and its table checked by the
// first test of the program, whichever it is.
TEST_F(LavoroLungoProva, TheAnalysisKeepsTheTableWhole) { Analizzato(); }

TEST_F(LavoroLungoProva, ARecalculationComputesEverySurface) {
    Analizzato();
    ASSERT_GE(SuperficiAnalizzate.Numero(), 50000);
    FinestreRisultati();
    AbilitaMetodi();
    ASSERT_TRUE(MetodiAbilitati[METODO_JANBU]);
    ASSERT_FALSE(MetodiAnalizzati[METODO_JANBU]);
    utente->lavoro = [](RichiestaModale& r) -> int {
        auto* d = qobject_cast<TfrmRicalcolo*>(r.dialogo);
        if (!d) return r.messaggio ? RispostaPrudente(r.messaggio->flags) : IDCANCEL;
        d->RadioG1->ClickVoce(METODO_JANBU);
        return IDOK;
    };
    utente->ProvaDurante();
    finestra->Comando("Ricalcolo1")->trigger();
    utente->lavoro = nullptr;
    Provati("a recalculation");
    EXPECT_EQ(OpzioniAnalisi.MetodoCorrente, METODO_JANBU);
    TabellaIntera(METODO_JANBU);
    FiltroIntero();
}

TEST_F(LavoroLungoProva, AReSortKeepsTheTableWhole) {
    Analizzato();
    ASSERT_GE(SuperficiAnalizzate.Numero(), 50000);
    FinestreRisultati();
    const int m = OpzioniAnalisi.MetodoCorrente;
    utente->lavoro = [](RichiestaModale& r) -> int {
        auto* d = qobject_cast<TfrmRiordino*>(r.dialogo);
        if (!d) return r.messaggio ? RispostaPrudente(r.messaggio->flags) : IDCANCEL;
        d->RadioG1->ClickVoce(2);  // by volume
        return IDOK;
    };
    utente->ProvaDurante();
    ASSERT_NE(frmCerchi, nullptr);
    QTest::mouseClick(frmCerchi->findChild<QPushButton*>(QStringLiteral("Button3")), Qt::LeftButton, Qt::NoModifier,
                      QPoint(8, 8));
    utente->lavoro = nullptr;
    Provati("a re-sort");
    EXPECT_EQ(OpzioniAnalisi.CriterioRiordino, 2);
    for (int i = 1; i < SuperficiAnalizzate.Numero(); ++i)
        ASSERT_LE(SuperficiAnalizzate[i - 1].area, SuperficiAnalizzate[i].area) << i;
    TabellaIntera(m);
    FiltroIntero();
}

TEST_F(LavoroLungoProva, TheFirstDrawingOfView7KeepsTheTableWhole) {
    Analizzato();
    FinestreRisultati();
    const int m = OpzioniAnalisi.MetodoCorrente;
    utente->ProvaDurante();
    FiltroIntero();
    Provati("the first drawing of view 7");
    EXPECT_EQ(frmGrafica->CodiceVista(), VISTA_CONDIZIONI);
    EXPECT_FALSE(frmGrafica->RenderInterrotto());
    TabellaIntera(m);
    SalvaSchermata(*finestra, "lavorolungo_vista7.png");
}

TEST_F(LavoroLungoProva, TheReportWithItsFiguresKeepsTheTableWhole) {
    Analizzato();
    FinestreRisultati();
    // The results window shows view 7, drawn whole, while the report is
    // written with its figures.
    FiltroIntero();
    ASSERT_EQ(frmGrafica->CodiceVista(), VISTA_CONDIZIONI);
    const int render = frmGrafica->RenderEseguiti();
    const int m = OpzioniAnalisi.MetodoCorrente;
    Relazione.StampaDisegni = 1;
    Relazione.DisegnoMappaFS = 1;
    Relazione.NomeFile = "lavorolungo";
    BinWriter prima;
    ASSERT_EQ(ScriviRisultati(prima), 1);
    utente->lavoro = [](RichiestaModale& r) -> int {
        if (r.messaggio) return r.messaggio->testo.rfind("La relazione elenca", 0) == 0 ? IDYES : IDOK;
        if (qobject_cast<TfrmGenRel*>(r.dialogo)) PremiPulsante(r.dialogo, "btGenera");
        return 0;
    };
    utente->ProvaDurante();
    finestra->Comando("Generarelaizone1")->trigger();
    utente->lavoro = nullptr;
    Provati("the report");
    const std::string percorso = PercorsoRelazione(FileStato.CartellaProgetto, Relazione.NomeFile);
    ASSERT_TRUE(fs::exists(percorso));
    EXPECT_NE(controllo_rtf::LeggiFile(percorso).find("\\pict"), std::string::npos);  // its figures
    EXPECT_EQ(std::count(utente->aperti.begin(), utente->aperti.end(), percorso), 1);
    // The window's own view 7 was not drawn again inside the report.
    EXPECT_LE(frmGrafica->RenderEseguiti(), render + 1);
    BinWriter dopo;
    ASSERT_EQ(ScriviRisultati(dopo), 1);
    EXPECT_TRUE(dopo.Buffer() == prima.Buffer());
    TabellaIntera(m);
}

// "Esporta" of the results window showing view 7, a DXF file chosen: the
// lines of every surface written as a long work, the commands tried
// meanwhile; the file whole, nothing left beside it, the table whole.
// Stopped by the user, the export leaves the file chosen as it was, with
// nothing said.
TEST_F(LavoroLungoProva, TheDxfExportOfView7KeepsTheTableAndTheFileWhole) {
    Analizzato();
    FinestreRisultati();
    FiltroIntero();
    ASSERT_EQ(frmGrafica->CodiceVista(), VISTA_CONDIZIONI);
    const int m = OpzioniAnalisi.MetodoCorrente;
    const fs::path dxf = cartella->Percorso() / "vista7.dxf";
    std::vector<std::string> detti;
    utente->lavoro = [&](RichiestaModale& r) -> int {
        auto* d = qobject_cast<QFileDialog*>(r.dialogo);
        if (!d) {
            if (r.messaggio) detti.push_back(r.messaggio->testo);
            return r.messaggio ? RispostaPrudente(r.messaggio->flags) : IDCANCEL;
        }
        d->selectFile(QString::fromStdString(dxf.string()));
        return QDialog::Accepted;
    };
    auto esporta = [&] { QTest::mouseClick(frmGrafica->btDxf, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8)); };
    auto accanto = [&] {
        int n = 0;
        for (const auto& f : fs::directory_iterator(cartella->Percorso()))
            n += f.path().filename().string().rfind("vista7.dxf", 0) == 0 && f.path() != dxf ? 1 : 0;
        return n;
    };

    // Stopped at the first pass of the export through the events: the
    // file as it was.
    {
        std::ofstream(dxf, std::ios::binary) << "prima\n";
        bool premuto = false;
        AvanzamentoRegistrato esportazione;
        esportazione.alPassaggio = [&] {
            if (premuto || !frmInterrompi || !frmInterrompi->isVisible()) return;
            premuto = true;
            EXPECT_EQ(frmInterrompi->windowTitle(), QStringLiteral("Esportazione DXF in corso"));
            SalvaSchermata(*frmInterrompi, "lavorolungo_dxf_interruzione.png");
            CliccaMouse(frmInterrompi->btInterrompi);
        };
        esporta();
        EXPECT_TRUE(premuto) << "the export was no long work";
        EXPECT_EQ(frmInterrompi, nullptr);
        EXPECT_TRUE(controllo_rtf::LeggiFile(dxf.string()) == "prima\n") << "the file chosen was written over";
        EXPECT_EQ(accanto(), 0);
        EXPECT_TRUE(detti.empty()) << detti.front();
        AttendiDisegno();
    }

    utente->ProvaDurante();
    esporta();
    utente->lavoro = nullptr;
    Provati("the DXF export of view 7");
    const std::string scritto = controllo_rtf::LeggiFile(dxf.string());
    ASSERT_GT(scritto.size(), 1000000u);
    EXPECT_EQ(scritto.substr(scritto.size() - 4), "EOF\n");
    EXPECT_EQ(std::count(scritto.begin(), scritto.end(), '\n') % 2, 0) << "code and value lines in pairs";
    EXPECT_EQ(accanto(), 0);
    EXPECT_TRUE(detti.empty()) << detti.front();
    EXPECT_FALSE(frmGrafica->RenderInterrotto());
    TabellaIntera(m);
    SalvaSchermata(*finestra, "lavorolungo_dxf.png");
}

// "Salva" of the project, its results file written in steps, then "Apri"
// of it again, read in steps: the commands tried during each, and the table
// whole afterwards, as the analysis left it.
TEST_F(LavoroLungoProva, TheSaveAndTheOpenKeepTheTableWhole) {
    Analizzato();
    FinestreRisultati();
    const int m = OpzioniAnalisi.MetodoCorrente;
    const fs::path vrn = cartella->Percorso() / "lavoro.vrn";
    ASSERT_EQ(FileStato.ScriviFileStato(vrn.string()), 1);
    NomeFileCorrente = vrn.string();
    ImpostaProgettoModificato(1);
    const fs::path risultati = fs::path(FileStato.PercorsoCartella(CARTELLA_RISULTATI)) / NOME_FILE_RISULTATI;

    utente->ProvaDurante();
    finestra->Comando("Salva1")->trigger();
    Provati("the save");
    EXPECT_EQ(ProgettoModificato(), 0);
    ASSERT_EQ(fs::file_size(risultati), Analizzati().size());
    TabellaIntera(m);

    utente->lavoro = [&](RichiestaModale& r) -> int {
        auto* d = qobject_cast<QFileDialog*>(r.dialogo);
        if (!d) return r.messaggio ? RispostaPrudente(r.messaggio->flags) : IDCANCEL;
        d->selectFile(QString::fromStdString(vrn.string()));
        return QDialog::Accepted;
    };
    utente->ProvaDurante();
    finestra->Comando("Apri1")->trigger();
    utente->lavoro = nullptr;
    Provati("the open");
    EXPECT_EQ(NomeFileCorrente, vrn.string());
    ASSERT_EQ(ContatoriLavoro.RisultatiPresenti, 1);
    BinWriter letti;
    ASSERT_EQ(ScriviRisultati(letti), 1);
    EXPECT_TRUE(letti.Buffer() == Analizzati());
    TabellaIntera(m);
    if (!frmGrafica) FinestreRisultati();
    FiltroIntero();
}
