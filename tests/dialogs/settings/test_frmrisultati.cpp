// The result windows on the sample project's analysis, driven with real
// events and the scripted responder: the summary, the analysed-surfaces
// table with its slices and their export, the per-method summary and the
// surfaces-by-method table, the partial factors, the surface and method
// chooser, the filter, sort and recalculation commands, "Avvia analisi" and
// "Tutti i risultati" of the main window; and a picture of every window in
// both languages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../../analysis/test_analisi_esempio.h"
#include "../../analysis/test_metodi_problemi.h"
#include "../../graphics/EsempioAnalizzato.h"
#include "AiutiImpostazioni.h"
#include "ApplicazioneProva.h"
#include "Dati.h"
#include "Main.h"
#include "ProgettoEsempio.h"
#include "ProgettoRelazione.h"
#include "QtRisponditore.h"
#include "RegistroMessaggi.h"
#include "Radiog.h"
#include "U_cerchiorott.h"
#include "U_coefficienti.h"
#include "U_configurazione.h"
#include "U_frmcarstrisce.h"
#include "U_frmfiltro.h"
#include "U_frmtrasforma.h"
#include "U_superficirottura.h"
#include "U_frmgrafica.h"
#include "U_comandirisultati.h"
#include "U_frmcerchi.h"
#include "U_frmdettaglicerchio.h"
#include "U_frmriassunto.h"
#include "U_frmrisstrisce.h"
#include "U_frmrisultatisintesi.h"
#include "U_frmselcerchio.h"
#include "U_progetto.h"
#include "U_ricalcolo.h"
#include "U_statusfile.h"
#include "U_strisce.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"
#include "Zecheck.h"
#include "Zegrid.h"
#include "Zenumero.h"

namespace fs = std::filesystem;

namespace {

void Cancella() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A picture of a window at its own size, beside the test program; it must
// fit a 1280 x 800 screen and show something.
void Schermata(QWidget* w, const std::string& nome) {
    w->show();
    QCoreApplication::processEvents();
    const QImage im = w->grab().toImage();
    EXPECT_LE(w->width(), 1280) << nome;
    EXPECT_LE(w->height(), 800) << nome;
    EXPECT_GT(im.width(), 100) << nome;
    const QString n = QString::fromStdString(nome) + (Lingua == 1 ? QStringLiteral("_en.png") : QStringLiteral("_it.png"));
    EXPECT_TRUE(im.save(QCoreApplication::applicationDirPath() + QStringLiteral("/") + n)) << nome;
}

void Clic(QWidget* o, QPoint d, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers k = Qt::NoModifier) {
    QMouseEvent giu(QEvent::MouseButtonPress, d, o->mapToGlobal(d), b, b, k);
    QCoreApplication::sendEvent(o, &giu);
    QMouseEvent su(QEvent::MouseButtonRelease, d, o->mapToGlobal(d), b, Qt::NoButton, k);
    QCoreApplication::sendEvent(o, &su);
}

// The text a grid paints in cell (c, r), as its cell asks it.
QString TestoDipinto(ZeGrid* g, int c, int r) {
    QVariant v;
    g->OnCellLoaded(g, c, r, v);
    return g->ConvertDataToGrid(c, v);
}

// A click on data row r of a grid.
void ClicRiga(ZeGrid* g, int r) {
    const QRect c = g->CellRect(1, r);
    ASSERT_FALSE(c.isEmpty()) << r;
    Clic(g->viewport(), c.center());
}

class FinestreRisultati : public EsempioAnalizzato {
protected:
    void SetUp() override {
        EsempioAnalizzato::SetUp();
        precedente = ImpostaGestoreNotifica([this](int bits, int) { notifiche.push_back(bits); });
    }
    void TearDown() override {
        ChiudiFinestreRisultati();
        if (frmGrafica) delete frmGrafica;
        Cancella();
        DialogoEsportaStrisce = salva;
        ImpostaGestoreNotifica(std::move(precedente));
        EsempioAnalizzato::TearDown();
    }
    std::vector<int> notifiche;
    GestoreNotifica precedente;
    std::string (*salva)(QWidget*, const std::string&) = DialogoEsportaStrisce;
};

TEST_F(FinestreRisultati, SummaryShowsTheRunAndFollowsTheResults) {
    Analizza();
    ContatoriLavoro.Normativa = 2;
    ComandoRisultati(nullptr);
    ASSERT_NE(frmRisultatiSintesi, nullptr);
    TfrmRisultatiSintesi* s = frmRisultatiSintesi;
    EXPECT_EQ(s->Intestazione->text(), QStringLiteral("N.T.C. 2018"));
    EXPECT_TRUE(s->Metodo->text().startsWith(QStringLiteral("Metodo di ")));
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Risultati analisi"));
    // The sample's critical circle: one entry without interventions.
    const CerchioCritico& c = SuperficiAnalizzate[IntestazioneRisultati.SuperficieMinimo];
    EXPECT_EQ(s->sbdett->isEnabled(), c.colonneFS > 1);
    Schermata(s, "risultati_sintesi");
    // A recalculation, sort or filter composes it again.
    const QString prima = s->Minimo->text();
    SuperficiAnalizzate[IntestazioneRisultati.SuperficieMinimo].fs[OpzioniAnalisi.MetodoCorrente][0] += 1.0;
    AggiornaFinestreRisultati();
    EXPECT_NE(s->Minimo->text(), prima);
    // "Superfici >>" opens the table; "Chiudi" closes the summary.
    s->BtCerchi->click();
    EXPECT_NE(frmCerchi, nullptr);
    s->Chiudi->click();
    Cancella();
    EXPECT_EQ(frmRisultatiSintesi, nullptr);
    // English: the panel in English, the heading kept.
    Lingua = 1;
    ContatoriLavoro.Normativa = 0;
    ComandoRisultati(nullptr);
    ASSERT_NE(frmRisultatiSintesi, nullptr);
    EXPECT_EQ(frmRisultatiSintesi->windowTitle(), QStringLiteral("Analysis results"));
    EXPECT_EQ(frmRisultatiSintesi->Intestazione->text(), QStringLiteral("Norme 1988/1996"));
    EXPECT_TRUE(frmRisultatiSintesi->Generate->text().startsWith(QStringLiteral("Number of generated surfaces")));
    EXPECT_EQ(frmRisultatiSintesi->Chiudi->text(), QStringLiteral("Close"));
    Schermata(frmRisultatiSintesi, "risultati_sintesi");
    // Esc closes it.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(frmRisultatiSintesi, &esc);
    Cancella();
    EXPECT_EQ(frmRisultatiSintesi, nullptr);
}

// The details of the critical surface: each partial surface's factor as
// the report writes it, a number (red below the required factor), the
// mark of a hyper-stable one, "--" for a stretch without a factor (the
// grid painted "0.000" for both).
TEST_F(FinestreRisultati, SummaryDetailsOfTheCriticalSurfaceWithPartialFactors) {
    Analizza();
    // The critical surface gets four partial surfaces between interventions.
    CerchioCritico& c = SuperficiAnalizzate[IntestazioneRisultati.SuperficieMinimo];
    const int m = OpzioniAnalisi.MetodoCorrente;
    const double f0 = c.fs[m][0];
    c.colonneFS = 6;
    c.numeroElementi = 4;
    c.AllocaRisultati();
    c.stato[m] = 1;
    c.fs[m][0] = f0;
    c.fs[m][1] = 1.4;
    const double q = FattoreResistenzaSuperficie(OpzioniAnalisi, c.sisma, c.caso);
    c.fs[m][2] = q - 0.2;
    c.fs[m][3] = q + 0.2;
    c.fs[m][4] = FS_NON_CALCOLATA;
    c.fs[m][5] = 250.0;
    c.elementi[m][0].forza = 1000, c.elementi[m][0].utilizzo = 0.5;
    MetodoDettaglio = m;
    ComandoRisultati(nullptr);
    ASSERT_TRUE(frmRisultatiSintesi->sbdett->isEnabled());
    frmRisultatiSintesi->sbdett->click();
    ASSERT_NE(frmDettagliCerchio, nullptr);
    EXPECT_EQ(frmDettagliCerchio->ZeGrid1->DataRowCount, 4);
    // The surface's factor first; the rows named as the partial surfaces.
    char fs[64];
    std::snprintf(fs, sizeof fs, " FS = %.3f   FS senza interventi = 1.400", f0);
    EXPECT_EQ(frmDettagliCerchio->PanelAlto->text().toStdString(), fs);
    EXPECT_NE(frmDettagliCerchio->findChild<QGroupBox*>()->title().indexOf(QStringLiteral("Superfici parziali")), -1);
    // Row 1's factor is below the required one: red; row 2 black; row 3
    // has no factor, row 4 a hyper-stable one.
    ZeGrid* g = frmDettagliCerchio->ZeGrid1;
    const QString attesi[] = {ConSeparatoreLocale(TestoFattore(q - 0.2, 3)), ConSeparatoreLocale(TestoFattore(q + 0.2, 3)),
                              QStringLiteral("--"), QStringLiteral("> 100")};
    const TColor colori[] = {clRed, clBlack, clBlack, clBlack};
    for (int r = 1; r <= 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(TestoDipinto(g, 2, r), attesi[r - 1]);
        EXPECT_EQ(g->Colonna(2)->FontColor, colori[r - 1]);
    }
    QVariant v;
    frmDettagliCerchio->ZeGrid1->OnCellLoaded(frmDettagliCerchio->ZeGrid1, 4, 1, v);
    EXPECT_DOUBLE_EQ(v.toDouble(), 50.0);
    Schermata(frmDettagliCerchio, "dettagli_cerchio");
    delete frmDettagliCerchio;
    Lingua = 1;
    frmRisultatiSintesi->sbdett->click();
    ASSERT_NE(frmDettagliCerchio, nullptr);
    EXPECT_EQ(frmDettagliCerchio->windowTitle(), QStringLiteral("Details surface"));
    Schermata(frmDettagliCerchio, "dettagli_cerchio");
    Lingua = 0;
    // Closing the summary closes the details it owns.
    frmRisultatiSintesi->close();
    Cancella();
    EXPECT_EQ(frmDettagliCerchio, nullptr);
}

// The report project analysed with the interventions acting on the shear
// strength: each surface holds one partial factor per intervention item in
// columns one wider. The details list the computed partial surfaces only
// (Fellenius: the critical surface has one), and F_m is a mean of them
// (Morgenstern-Price: a surface with two made the critical one).
TEST_F(FinestreRisultati, CriticalSurfaceDetailsListOnlyTheComputedPartialSurfaces) {
    RegistroMessaggi messaggi;
    ASSERT_TRUE(CaricaProgettoRelazione()) << PercorsoProgettoRelazione();
    OpzioniAnalisi.InfluenzaInterventi = 1;
    for (int metodo : {METODO_FELLENIUS, METODO_MORGENSTERN}) {
        SCOPED_TRACE(metodo);
        OpzioniAnalisi.MetodoCorrente = MetodoDettaglio = metodo;
        esempio::Analizza();
        ASSERT_EQ(RisultatiPresenti(), 1);
        if (metodo == METODO_MORGENSTERN) {
            for (int i = 0; i < IntestazioneRisultati.NumeroSuperfici; ++i)
                if (SuperficiAnalizzate[i].stato[metodo] == 1 && NumeroFSParziali(SuperficiAnalizzate[i]) >= 2) {
                    IntestazioneRisultati.SuperficieMinimo = i;
                    break;
                }
        }
        CerchioCritico& c = SuperficiAnalizzate[IntestazioneRisultati.SuperficieMinimo];
        const int parziali = NumeroFSParziali(c);
        ASSERT_GE(parziali, metodo == METODO_FELLENIUS ? 1 : 2);
        // The stored columns hold one partial surface more, never filled.
        ASSERT_EQ(c.colonneFS, parziali + 3);
        EXPECT_EQ(c.fs[metodo][parziali + 2], 0.0);
        ComandoRisultati(nullptr);
        ASSERT_NE(frmRisultatiSintesi, nullptr);
        // F_m only over two partial surfaces or more, and then among them.
        const QString fm = frmRisultatiSintesi->MediaParziali->text();
        EXPECT_EQ(fm.isEmpty(), parziali < 2) << fm.toStdString();
        if (parziali >= 2) {
            // Where the current method has no factor, the mean stands in the
            // line of the governing factor of the methods, its own.
            const int corrente = OpzioniAnalisi.MetodoCorrente;
            RiepilogoMetodo[metodo].SuperficieMinimo = IntestazioneRisultati.SuperficieMinimo;
            OpzioniAnalisi.MetodoCorrente = METODO_SPENCER;
            const RiepilogoRisultati r = ComponiRiepilogoRisultati(0);
            OpzioniAnalisi.MetodoCorrente = corrente;
            EXPECT_EQ(r.MediaParziali, "");
            EXPECT_TRUE(QString::fromStdString(r.Governante).endsWith(fm)) << r.Governante;
        }
        if (parziali >= 2) {
            const double v = fm.mid(fm.indexOf(QLatin1Char('=')) + 1).remove(QLatin1Char(']')).trimmed().toDouble();
            EXPECT_GE(v, std::min(c.fs[metodo][2], c.fs[metodo][3]) - 0.0005) << fm.toStdString();
            EXPECT_LE(v, std::max(c.fs[metodo][2], c.fs[metodo][3]) + 0.0005) << fm.toStdString();
        }
        frmRisultatiSintesi->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(frmRisultatiSintesi->sbdett->isEnabled());
        Clic(frmRisultatiSintesi->sbdett, frmRisultatiSintesi->sbdett->rect().center());
        ASSERT_NE(frmDettagliCerchio, nullptr);
        ZeGrid* g = frmDettagliCerchio->ZeGrid1;
        EXPECT_EQ(g->DataRowCount, parziali);
        const double q = FattoreResistenzaSuperficie(OpzioniAnalisi, c.sisma, c.caso);
        for (int r = 1; r <= g->DataRowCount; ++r) {
            const double f = c.fs[metodo][r + 1];
            EXPECT_GT(f, 0.0) << r;
            EXPECT_EQ(TestoDipinto(g, 2, r), ConSeparatoreLocale(TestoFattore(f, 3))) << r;
            EXPECT_EQ(g->Colonna(2)->FontColor, f < q ? clRed : clBlack) << r;
        }
        Schermata(frmDettagliCerchio, metodo == METODO_FELLENIUS ? "dettagli_cerchio_fellenius" : "dettagli_cerchio_mp");
        frmRisultatiSintesi->close();
        Cancella();
        EXPECT_EQ(frmDettagliCerchio, nullptr);
    }
}

TEST_F(FinestreRisultati, AllResultsWithoutResultsOpensTheEmptyTables) {
    ComandoTuttiRisultati(nullptr);
    ASSERT_NE(frmCerchi, nullptr);
    ASSERT_NE(frmRiassunto, nullptr);
    EXPECT_EQ(frmRisultatiSintesi, nullptr);
    EXPECT_EQ(frmCerchi->LabelNs->text(), QStringLiteral("ns = 0"));
    EXPECT_EQ(frmCerchi->ZeGrid1->DataRowCount, 0);
    // "Strisce >>" does nothing on an empty list.
    frmCerchi->BtStriscie->click();
    EXPECT_EQ(frmRisStrisce, nullptr);
    for (int m = 0; m < NUMERO_METODI; ++m) EXPECT_TRUE(frmRiassunto->Min[m]->text().isEmpty());
}

TEST_F(FinestreRisultati, SurfacesTableRowsFiltersSlicesAndExport) {
    Analizza();
    const int n = IntestazioneRisultati.NumeroSuperfici;
    auto* t = new TfrmCerchi(nullptr, 0, 5);
    frmCerchi = t;
    t->resize(900, 500);
    t->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(t->ZeGrid1->CurrentDataRow, 6);
    EXPECT_EQ(t->LabelNs->text(), QStringLiteral("ns = %1").arg(n));
    EXPECT_TRUE(t->windowTitle().startsWith(QStringLiteral("Superfici analizzate  [")));
    // Column 5 of a status-10 surface, through the grid's own event.
    const int s = t->SuperficieRiga(1);
    const int m = OpzioniAnalisi.MetodoCorrente;
    SuperficiAnalizzate[s].stato[m] = 10;
    SuperficiAnalizzate[s].fs[m][0] = 1.25 + OFFSET_FS_SEGNALATO;
    QVariant v;
    t->ZeGrid1->OnCellLoaded(t->ZeGrid1, 5, 1, v);
    EXPECT_EQ(v.toString(), QStringLiteral("1.250"));
    SuperficiAnalizzate[s].stato[m] = 1;
    SuperficiAnalizzate[s].fs[m][0] = 1.5;
    // The sample has circles only: "Generica" keeps nothing.
    t->RadioGroup1->ClickVoce(3);
    EXPECT_EQ(t->LabelNs->text(), QStringLiteral("ns = 0"));
    EXPECT_EQ(t->ZeGrid1->DataRowCount, 0);
    t->RadioGroup1->ClickVoce(0);
    EXPECT_EQ(t->ZeGrid1->DataRowCount, n);
    // "Strisce >>" on row 1 opens the slices, two rows per slice.
    ClicRiga(t->ZeGrid1, 1);
    t->BtStriscie->click();
    ASSERT_NE(frmRisStrisce, nullptr);
    TfrmRisStrisce* r = frmRisStrisce;
    const int s1 = t->SuperficieRiga(1);
    EXPECT_EQ(r->SuperficieMostrata, s1);
    EXPECT_EQ(r->ZeGrid1->DataRowCount, 2 * SuperficiAnalizzate[s1].numeroStrisce);
    EXPECT_EQ(r->windowTitle(), QStringLiteral("Caratteristiche strisce della superficie nr. %1").arg(s1 + 1));
    // Another row follows; the same row again cuts nothing.
    ClicRiga(t->ZeGrid1, 2);
    EXPECT_EQ(r->SuperficieMostrata, t->SuperficieRiga(2));
    const int tagli = r->Ricalcoli;
    r->AggiornaSuperficie(t->SuperficieRiga(2));
    EXPECT_EQ(r->Ricalcoli, tagli);
    // Shift and the right button export; a cancelled dialog writes nothing,
    // the right button alone does not ask.
    CartellaProva cartella("strisce_esporta");
    int chiesto = 0;
    static std::string nome;
    nome.clear();
    DialogoEsportaStrisce = [](QWidget*, const std::string&) { return nome; };
    Clic(r->ZeGrid1->viewport(), QPoint(20, 30), Qt::RightButton);
    (void)chiesto;
    Clic(r->ZeGrid1->viewport(), QPoint(20, 30), Qt::RightButton, Qt::ShiftModifier);
    EXPECT_TRUE(fs::is_empty(cartella.Percorso()));
    nome = cartella.File("strisce.txt");
    Clic(r->ZeGrid1->viewport(), QPoint(20, 30), Qt::RightButton, Qt::ShiftModifier);
    std::ifstream f(nome);
    std::string l;
    int righe = 0;
    std::getline(f, l);
    EXPECT_EQ(l.rfind("Caratteristiche strisce della superficie " + std::to_string(r->SuperficieMostrata + 1) + " di centro C(", 0), 0u) << l;
    while (std::getline(f, l)) ++righe;
    EXPECT_EQ(righe, 1 + SuperficiAnalizzate[r->SuperficieMostrata].numeroStrisce);
    // An unopenable file is said so.
    RisponditoreScritto risposte;
    nome = cartella.File("manca/strisce.txt");
    Clic(r->ZeGrid1->viewport(), QPoint(20, 30), Qt::RightButton, Qt::ShiftModifier);
    ASSERT_EQ(risposte.Testi().size(), 1u);
    EXPECT_NE(risposte.Testi()[0].find("manca"), std::string::npos);
    Schermata(r, "ris_strisce");
    delete r;
    Lingua = 1;
    t->BtStriscie->click();
    ASSERT_NE(frmRisStrisce, nullptr);
    EXPECT_TRUE(frmRisStrisce->windowTitle().startsWith(QStringLiteral("Slices of surface No. ")));
    Schermata(frmRisStrisce, "ris_strisce");
    Lingua = 0;
    // Closing the table closes the slices.
    t->close();
    Cancella();
    EXPECT_EQ(frmCerchi, nullptr);
    EXPECT_EQ(frmRisStrisce, nullptr);
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        auto* w = new TfrmCerchi(nullptr, 0, -1);
        frmCerchi = w;
        w->resize(900, 500);
        Schermata(w, "cerchi");
        if (lingua == 1) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Analyzed surfaces"));
            EXPECT_EQ(w->BtStriscie->text(), QStringLiteral("Slices >>"));
        }
        delete w;
    }
    // Mode 1 hides the filter panel and the surfaces hidden by the conditions.
    SuperficiAnalizzate[0].fuoriSelezione = 1;
    auto* w = new TfrmCerchi(nullptr, 1, -1);
    frmCerchi = w;
    EXPECT_TRUE(w->PanelFiltri->isHidden());
    EXPECT_EQ(static_cast<int>(w->ElencoSuperfici.size()), n - 1);
}

TEST_F(FinestreRisultati, PerMethodSummaryAndTableFollowARecalculation) {
    Analizza();
    const int m0 = OpzioniAnalisi.MetodoCorrente;
    ComandoRiassunto(nullptr);
    ASSERT_NE(frmRiassunto, nullptr);
    frmRiassunto->Button1->click();
    ASSERT_NE(frmDettagliSuperfici, nullptr);
    EXPECT_EQ(frmDettagliSuperfici->ZeGrid1->ColCount(), 1 + 2);
    for (int m = 0; m < NUMERO_METODI; ++m)
        EXPECT_EQ(frmRiassunto->Min[m]->text().isEmpty(), m != m0) << m;
    EXPECT_EQ(frmRiassunto->Totale->text(), QStringLiteral("Ns_tot: %1").arg(IntestazioneRisultati.NumeroSuperfici));
    Schermata(frmRiassunto, "riassunto");
    Schermata(frmDettagliSuperfici, "dettagli_superfici");
    Lingua = 1;
    Schermata(frmRiassunto, "riassunto");
    Schermata(frmDettagliSuperfici, "dettagli_superfici");
    Lingua = 0;
    // Recalculation Cancel: the method stays.
    AbilitaMetodi();
    const int altro = m0 == METODO_JANBU ? METODO_BISHOP : METODO_JANBU;
    {
        RisponditoreScritto r;
        r.Rispondi([&](RichiestaModale& q) {
            auto* d = qobject_cast<TfrmRicalcolo*>(q.dialogo);
            EXPECT_NE(d, nullptr);
            if (!d) return 2;
            EXPECT_FALSE(d->RadioG1->findChildren<QRadioButton*>()[m0]->isEnabled());
            d->RadioG1->ClickVoce(altro);
            Schermata(d, "ricalcolo");
            return 2;
        });
        notifiche.clear();
        ComandoRicalcolo(nullptr);
    }
    EXPECT_EQ(OpzioniAnalisi.MetodoCorrente, m0);
    EXPECT_EQ(MetodiAnalizzati[altro], 0);
    EXPECT_TRUE(notifiche.empty());
    // Accept: every surface computed with the other method, the project
    // modified, a row and a column more.
    {
        RisponditoreScritto r;
        r.Rispondi([&](RichiestaModale& q) {
            auto* d = qobject_cast<TfrmRicalcolo*>(q.dialogo);
            if (!d) return 2;
            d->RadioG1->ClickVoce(altro);
            Schermata(d, "ricalcolo");
            Lingua = 0;
            return 1;
        });
        Lingua = 1;
        ComandoRicalcolo(nullptr);
        Lingua = 0;
    }
    EXPECT_EQ(OpzioniAnalisi.MetodoCorrente, altro);
    EXPECT_EQ(MetodiAnalizzati[altro], 1);
    ASSERT_FALSE(notifiche.empty());
    EXPECT_TRUE(notifiche.back() & NOTIFICA_MODIFICA);
    EXPECT_FALSE(frmRiassunto->Min[altro]->text().isEmpty());
    EXPECT_EQ(frmDettagliSuperfici->ZeGrid1->ColCount(), 2 + 2);
    EXPECT_EQ(frmDettagliSuperfici->Metodi.size(), 2u);
    // A double click on a row without the results window: the surface
    // details of that surface.
    ZeGrid* griglia = frmDettagliSuperfici->ZeGrid1;
    frmDettagliSuperfici->resize(760, 420);
    frmDettagliSuperfici->show();
    QCoreApplication::processEvents();
    auto doppio = [&](int riga) {
        const QPoint c = griglia->CellRect(1, riga).center();
        Clic(griglia->viewport(), c);
        QMouseEvent e(QEvent::MouseButtonDblClick, c, griglia->viewport()->mapToGlobal(c), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(griglia->viewport(), &e);
        QCoreApplication::processEvents();
    };
    doppio(3);
    EXPECT_EQ(SuperficieCorrente, 2);
    ASSERT_NE(frmCarStrisce, nullptr);
    EXPECT_EQ(frmCarStrisce->windowTitle(), QStringLiteral("Superficie nr. 3"));
    // With the results window in view 1: it goes to view 4 on that surface.
    delete frmCarStrisce;
    auto* g = ApriFinestraGrafica(nullptr);
    g->resize(1280, 800);
    g->show();
    g->btMagliaCClick();
    ASSERT_EQ(g->CodiceVista(), 1);
    doppio(5);
    EXPECT_EQ(g->CodiceVista(), 4);
    EXPECT_EQ(SuperficieCorrente, 4);
    EXPECT_TRUE(g->PC->text().startsWith(QStringLiteral("5 / ")));
}

TEST_F(FinestreRisultati, FilterReportsWhatPassesAndAcceptsNegativeAbscissae) {
    Analizza();
    const int n = IntestazioneRisultati.NumeroSuperfici;
    auto filtra = [](double fsMin, double fsMax) {
        RisponditoreScritto r;
        r.Rispondi([&](RichiestaModale& q) {
            auto* d = qobject_cast<TfrmFiltro*>(q.dialogo);
            if (!d) return 2;
            if (!d->ZeCheck1->isChecked()) d->ZeCheck1->click();
            EXPECT_TRUE(d->ZeEdit1->isEnabled());
            Digita(d->ZeEdit1, QString::number(fsMin));
            Digita(d->ZeEdit2, QString::number(fsMax));
            // Abscissae may be negative (the extent may start below zero).
            d->ZeCheck2->click();
            Digita(d->ZeEdit3, QStringLiteral("-50"));
            Digita(d->ZeEdit4, QStringLiteral("500"));
            EXPECT_DOUBLE_EQ(FiltroSuperficiAnalizzate.XValleMin, -50.0);
            Schermata(d, "filtro");
            d->BtApplica->click();
            return 0;
        });
        ComandoFiltro(nullptr);
        return r.Testi().empty() ? std::string() : r.Testi().back();
    };
    // Everything passes.
    std::string t = filtra(0, 100);
    EXPECT_EQ(t, "Sono state filtrate " + std::to_string(n) + " superfici (" + std::to_string(n) + ")");
    EXPECT_EQ(FiltroSuperficiAnalizzate.FiltroAttivo, 1);
    // Nothing passes: 0, and the filter is out of force.
    FiltroSuperficiAnalizzate.FiltraXValle = 0;
    t = filtra(50, 60);
    EXPECT_EQ(t, "Sono state filtrate 0 superfici (" + std::to_string(n) + ")");
    EXPECT_EQ(FiltroSuperficiAnalizzate.FiltroAttivo, 0);
    // "Esci" changes no mark.
    {
        RisponditoreScritto r;
        r.Rispondi(2);
        ComandoFiltro(nullptr);
        EXPECT_TRUE(r.Testi().empty());
    }
    Lingua = 1;
    FiltroSuperficiAnalizzate.FiltraXValle = 0;
    t = filtra(0, 100);
    EXPECT_EQ(t, "Have been filtered " + std::to_string(n) + " surfaces (" + std::to_string(n) + ")");
}

TEST_F(FinestreRisultati, SortDialogFollowsTheCodeAndCancelRestores) {
    Analizza();
    for (int codice : {0, 2}) {
        ContatoriLavoro.Normativa = codice;
        RisponditoreScritto r;
        r.Rispondi([&](RichiestaModale& q) {
            auto* d = qobject_cast<TfrmRiordino*>(q.dialogo);
            if (!d) return 2;
            const auto voci = d->RadioG1->findChildren<QRadioButton*>();
            EXPECT_EQ(voci[6]->isEnabled(), codice != 0);
            EXPECT_EQ(voci[7]->isEnabled(), codice != 0);
            d->RadioG1->ClickVoce(2);
            // Unticking the switch is kept even on Cancel.
            d->ZeCheck1->click();
            EXPECT_FALSE(d->RadioG1->isEnabled());
            Schermata(d, "riordino");
            return 2;
        });
        OpzioniAnalisi.RiordinoSuperfici = 1;
        OpzioniAnalisi.CriterioRiordino = 1;
        Lingua = codice == 0 ? 0 : 1;
        ComandoRiordino(nullptr);
        Lingua = 0;
        EXPECT_EQ(OpzioniAnalisi.CriterioRiordino, 1);
        EXPECT_EQ(OpzioniAnalisi.RiordinoSuperfici, 0);
    }
    // Accept sorts by volume and the table selects the current surface.
    OpzioniAnalisi.RiordinoSuperfici = 1;
    auto* t = new TfrmCerchi(nullptr, 0, -1);
    frmCerchi = t;
    SuperficieCorrente = 3;
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        auto* d = qobject_cast<TfrmRiordino*>(q.dialogo);
        if (!d) return 2;
        d->RadioG1->ClickVoce(2);
        return 1;
    });
    ASSERT_EQ(ComandoRiordino(nullptr), 1);
    for (int i = 1; i < IntestazioneRisultati.NumeroSuperfici; ++i)
        ASSERT_LE(SuperficiAnalizzate[i - 1].area, SuperficiAnalizzate[i].area) << i;
    EXPECT_EQ(t->ZeGrid1->CurrentDataRow, SuperficieCorrente + 1);
}

TEST_F(FinestreRisultati, ChooserListsTheComputedMethodsAndClampsTheNumber) {
    Analizza();
    auto* g = ApriFinestraGrafica(nullptr);
    g->resize(1280, 800);
    g->show();
    QCoreApplication::processEvents();
    // A click on the method panel (of a view with surfaces) opens the
    // chooser above it.
    g->btCerchiClick();
    Clic(g->PM, QPoint(3, 3));
    ASSERT_NE(frmSelCerchio, nullptr);
    TfrmSelCerchio* s = frmSelCerchio;
    ASSERT_EQ(s->ZeCombo1->count(), 1);
    EXPECT_EQ(s->ZeCombo1->currentIndex(), 0);
    EXPECT_EQ(s->ZeCombo1->currentText(), QString::fromUtf8(NomiMetodi[OpzioniAnalisi.MetodoCorrente]));
    // A number beyond the surfaces gives the last one.
    Digita(s->ZeEdit1, QStringLiteral("999999"));
    emit s->ZeEdit1->editingFinished();
    EXPECT_EQ(SuperficieCorrente, IntestazioneRisultati.NumeroSuperfici - 1);
    Digita(s->ZeEdit1, QStringLiteral("0"));
    emit s->ZeEdit1->editingFinished();
    EXPECT_EQ(SuperficieCorrente, 0);
    Schermata(s, "sel_cerchio");
    Lingua = 1;
    delete s;
    s = new TfrmSelCerchio(g, QPoint(100, 600));
    frmSelCerchio = s;
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Select"));
    Schermata(s, "sel_cerchio");
}

// The surface detail window from the results window's button: the details
// and the chart, the partial factors, the vertices of a generic surface, and
// Shift with the right button making the surface the only circle searched.
TEST_F(FinestreRisultati, SurfaceDetailWindowFollowsTheCurrentSurface) {
    Analizza();
    auto* g = ApriFinestraGrafica(nullptr);
    g->resize(1280, 800);
    g->show();
    QCoreApplication::processEvents();
    g->btCerchiClick();
    g->SelezionaSuperficie(2);
    ASSERT_TRUE(g->btCaratter->isEnabled());
    g->btCaratter->click();
    ASSERT_NE(frmCarStrisce, nullptr);
    TfrmCarStrisce* d = frmCarStrisce;
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Superficie nr. 3"));
    EXPECT_TRUE(d->Label1->text().startsWith(QStringLiteral("R= ")));
    EXPECT_FALSE(d->Valori[OpzioniAnalisi.MetodoCorrente]->text().isEmpty());
    // Another current surface refreshes it.
    g->SelezionaSuperficie(4);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Superficie nr. 5"));
    Schermata(d, "car_strisce");
    d->PageControl1->setCurrentIndex(1);
    Schermata(d, "car_strisce_coefficienti");
    d->PageControl1->setCurrentIndex(0);
    // Shift and the right button: one centre, one radius, project modified.
    notifiche.clear();
    Clic(d->Panel1, QPoint(10, 10), Qt::RightButton);
    EXPECT_TRUE(notifiche.empty());
    Clic(d->Panel1, QPoint(10, 10), Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(OpzioniAnalisi.PuntiMagliaX, 1);
    EXPECT_EQ(OpzioniAnalisi.PuntiMagliaY, 1);
    EXPECT_DOUBLE_EQ(OpzioniAnalisi.Raggio, SuperficiAnalizzate[4].raggio);
    ASSERT_FALSE(notifiche.empty());
    EXPECT_TRUE(notifiche.back() & NOTIFICA_MODIFICA);
    // A generic surface of 7 vertices: the vertices window has 7 rows.
    CerchioCritico& c = SuperficiAnalizzate[4];
    c.tipo = 1;
    for (int k = 0; k < 7; ++k) c.polilinea.Aggiungi(PuntoR(20 + 5 * k, 30 - k));
    d->sbvert->setVisible(true);
    d->sbvert->setChecked(true);
    ASSERT_NE(frmSuperfV, nullptr);
    EXPECT_EQ(frmSuperfV->ZeGrid1->DataRowCount, 7);
    Schermata(frmSuperfV, "superf_v");
    delete frmSuperfV;
    Lingua = 1;
    frmSuperfV = new TfrmSuperfV(d, 4);
    EXPECT_EQ(frmSuperfV->windowTitle(), QStringLiteral("Points surface"));
    Schermata(frmSuperfV, "superf_v");
    Lingua = 0;
    d->sbvert->setChecked(false);
    EXPECT_EQ(frmSuperfV, nullptr);
    // The partial factors (two items in columns one wider, as the run leaves
    // them) open with two rows, and close when the current surface has none.
    const int m = OpzioniAnalisi.MetodoCorrente;
    CerchioCritico& p = SuperficiAnalizzate[3];
    const double f0 = p.fs[m][0];
    p.colonneFS = 5;
    p.numeroElementi = 2;
    p.AllocaRisultati();
    p.stato[m] = 1;
    p.fs[m][0] = f0;
    g->SelezionaSuperficie(3);
    ASSERT_TRUE(d->sbdett->isEnabled());
    d->sbdett->click();
    ASSERT_NE(frmDettagliCerchio, nullptr);
    EXPECT_EQ(frmDettagliCerchio->ZeGrid1->DataRowCount, 2);
    CerchioCritico& senza = SuperficiAnalizzate[0];
    const double fs0 = senza.fs[m][0];
    senza.colonneFS = 1;
    senza.AllocaRisultati();
    senza.stato[m] = 1;
    senza.fs[m][0] = fs0;
    g->SelezionaSuperficie(0);
    EXPECT_EQ(frmDettagliCerchio, nullptr);
    Lingua = 1;
    delete d;
    g->btCaratter->click();
    ASSERT_NE(frmCarStrisce, nullptr);
    EXPECT_EQ(frmCarStrisce->PageControl1->tabText(1), QStringLiteral("Safety coefficients"));
    Schermata(frmCarStrisce, "car_strisce");
    frmCarStrisce->PageControl1->setCurrentIndex(1);
    Schermata(frmCarStrisce, "car_strisce_coefficienti");
    // A change of view closes it.
    g->btStrisceClick();
    EXPECT_EQ(frmCarStrisce, nullptr);
}

// Ctrl+E on the results window: the choice dialog, then the file; a
// cancelled save writes nothing and says nothing.
TEST_F(FinestreRisultati, CtrlEExportsTheSlicesOnlyToAConfirmedFile) {
    Analizza();
    auto* g = ApriFinestraGrafica(nullptr);
    g->resize(1280, 800);
    g->show();
    QCoreApplication::processEvents();
    g->SelezionaSuperficie(1);
    CartellaProva cartella("strisce_ctrl_e");
    static std::string nome;
    DialogoEsportaStrisce = [](QWidget*, const std::string& proposto) {
        EXPECT_EQ(proposto, "report.txt");
        return nome;
    };
    auto esporta = [&](int tipo) {
        RisponditoreScritto r;
        r.Rispondi([&](RichiestaModale& q) {
            auto* d = qobject_cast<TfrmEsportaStrisce*>(q.dialogo);
            if (!d) return 2;
            EXPECT_EQ(d->RadioGroup1->ItemIndex(), 1);
            d->RadioGroup1->ClickVoce(tipo);
            const int lingua = Lingua;
            for (int l : {0, 1}) {
                Lingua = l;
                Schermata(d, "esporta_strisce");
            }
            Lingua = lingua;
            d->Chiudi->click();
            return 0;
        });
        QKeyEvent e(QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier);
        QCoreApplication::sendEvent(g, &e);
        return r.Testi();
    };
    nome.clear();
    EXPECT_TRUE(esporta(0).empty());
    EXPECT_TRUE(fs::is_empty(cartella.Percorso()));
    nome = cartella.File("s.txt");
    std::vector<std::string> t = esporta(1);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0], "Strisce esportate nel file " + nome);
    std::ifstream f(nome);
    std::string l, ultima;
    while (std::getline(f, l)) ultima = l;
    EXPECT_EQ(ultima, "-1");
    // In English the same message in English.
    Lingua = 1;
    t = esporta(1);
    Lingua = 0;
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0], "Slices exported to the file " + nome);
    nome = cartella.File("manca/s.txt");
    t = esporta(0);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].find("Strisce esportate"), std::string::npos);
}

// "Trasforma / Imposta": a cut picked in the window, the new surface, the
// project modified; with the generic calculation Fellenius becomes Janbu; a
// cut outside the surface builds nothing and says so.
TEST_F(FinestreRisultati, TransformDialogAppendsTheCutSurface) {
    Analizza();
    auto* g = ApriFinestraGrafica(nullptr);
    g->resize(1280, 800);
    g->show();
    QCoreApplication::processEvents();
    g->btCerchiClick();
    g->SelezionaSuperficie(0);
    SuperficiRottura.Azzera();
    ASSERT_TRUE(g->TrasformaImposta1->isEnabled());
    g->TrasformaImposta1->trigger();
    ASSERT_NE(frmTrasforma, nullptr);
    Schermata(frmTrasforma, "trasforma");
    delete frmTrasforma;
    Lingua = 1;
    g->TrasformaImposta1->trigger();
    EXPECT_EQ(frmTrasforma->windowTitle(), QStringLiteral("Transform surface displayed"));
    Schermata(frmTrasforma, "trasforma");
    delete frmTrasforma;
    Lingua = 0;
    g->TrasformaImposta1->trigger();
    TfrmTrasforma* d = frmTrasforma;
    EXPECT_FALSE(d->Rgroup->isEnabled());
    d->ZeCheck1->click();
    d->Rgroup->ClickVoce(2);
    EXPECT_TRUE(d->BtSel->isEnabled());
    // The cut picked with a click in the window, at the middle of the surface.
    const CerchioCritico& c = SuperficiAnalizzate[0];
    const double meta = 0.5 * (c.estremoIniziale.x + c.estremoFinale.x);
    d->BtSel->click();
    Mappatura m;
    g->ImpostaMappatura(m);
    const TPoint p = m.LogicoADispositivo(PuntoR(meta, c.estremoIniziale.y).ConvertiTPoint(ScalaDisegno));
    Clic(g, QPoint(p.x, p.y));
    EXPECT_NEAR(AscissaTaglio, meta, 0.1);
    notifiche.clear();
    {
        RisponditoreScritto r;
        d->BtAccetta->click();
        ASSERT_EQ(r.Testi().size(), 1u);
        EXPECT_EQ(r.Testi()[0].rfind("E' stata generata una superficie generica con ", 0), 0u) << r.Testi()[0];
    }
    Cancella();
    EXPECT_EQ(frmTrasforma, nullptr);
    EXPECT_EQ(SuperficiRottura.NumeroPolilinee, 1);
    ASSERT_FALSE(notifiche.empty());
    EXPECT_EQ(notifiche.back(), NOTIFICA_MODIFICA);
    // A cut outside the surface: nothing built, the last surface not named.
    g->TrasformaImposta1->trigger();
    d = frmTrasforma;
    d->ZeCheck1->click();
    d->Rgroup->ClickVoce(1);
    AscissaTaglio = c.estremoFinale.x + 5;
    d->ZeEdit1->Aggiorna();
    {
        RisponditoreScritto r;
        d->BtAccetta->click();
        ASSERT_EQ(r.Testi().size(), 1u);
        EXPECT_EQ(r.Testi()[0].find("E' stata generata"), std::string::npos);
    }
    EXPECT_EQ(SuperficiRottura.NumeroPolilinee, 1);
    // The whole surface with the generic calculation: Fellenius becomes Janbu.
    OpzioniAnalisi.MetodoCorrente = METODO_FELLENIUS;
    d->Rgroup->ClickVoce(0);
    d->ChCalcolo->click();
    notifiche.clear();
    {
        RisponditoreScritto r;
        d->BtAccetta->click();
    }
    EXPECT_EQ(OpzioniAnalisi.MetodoCorrente, METODO_JANBU);
    EXPECT_TRUE(OpzioniAnalisi.TipiSuperficie & 4);
    EXPECT_EQ(SuperficiRottura.NumeroPolilinee, 2);
    ASSERT_FALSE(notifiche.empty());
    EXPECT_EQ(notifiche.back(), NOTIFICA_TUTTO);
    SuperficiRottura.Azzera();
}

// "Avvia analisi" ends on the summary and the results window on the critical
// surface; "Chiudi risultati" closes the result windows.
TEST_F(FinestreRisultati, AvviaAnalisiShowsTheSummary) {
    CartellaProva cartella("risultati_avvio");
    ImpostaCartellaConfigurazione(cartella.Percorso().string());
    PrimoDisegnoFatto = 1;
    ImpostaGestoreNotifica(nullptr);
    {
        TfrmMAIN principale;
        progetto.reset();
        progetto = std::make_unique<ProgettoEsempio>();
        esempio::RicercaNellaCartella(cartella.Percorso());
        RisponditoreScritto r;
        principale.Comando("Analisi2")->trigger();
        ASSERT_EQ(RisultatiPresenti(), 1);
        ASSERT_NE(frmGrafica, nullptr);
        ASSERT_NE(frmRisultatiSintesi, nullptr);
        EXPECT_EQ(SuperficieCorrente, SuperficieCritica());
        // The sample's grid search finds its minimum on the grid's edge: the
        // status line and the summary say so.
        const std::string avviso = AvvisoBordoRicerca();
        EXPECT_FALSE(avviso.empty());
        EXPECT_EQ(principale.Panel2->text().toStdString(), avviso);
        EXPECT_EQ(frmRisultatiSintesi->AvvisoBordo->text().toStdString(), avviso);
        principale.Comando("Superficicalcolate1")->trigger();
        principale.Comando("Riassuntocoefficienti1")->trigger();
        EXPECT_NE(frmCerchi, nullptr);
        EXPECT_NE(frmRiassunto, nullptr);
        principale.Chiudirisultati1Click();
        EXPECT_EQ(frmRisultatiSintesi, nullptr);
        EXPECT_EQ(frmCerchi, nullptr);
        EXPECT_EQ(frmRiassunto, nullptr);
        principale.ChiudiTutteLeFinestre();
        Cancella();
    }
    FileStato.CartellaProgetto.clear();
    ImpostaCartellaConfigurazione(std::string());
}

}  // namespace

// Under the older code a new project runs the seismic action of 10 %
// beside the static case. The summary that the end of the run opens says
// that the seismic case governs, with its coefficient, keeps the static
// minimum beside it and gives the action in numbers; the per-method
// summary's tooltip tells the same check. Fredlund and Krahn's circle, in
// both languages.
TEST_F(FinestreRisultati, TheSummaryTellsTheSeismicActionThatGoverns) {
    problemi::Problema problema;
    problemi::CerchioFredlundKrahnDM88();
    OpzioniCalcolo.CalcoloSismico = 1;
    esempio::Analizza(1);
    ASSERT_EQ(RisultatiPresenti(), 1);
    const FattoreGovernante g = GovernanteVerifica(), s = GovernanteTipo(METODO_BISHOP, false);
    ASSERT_TRUE(g.Presente() && s.Presente());
    ASSERT_EQ(SuperficiAnalizzate[g.Superficie].sisma, 1);
    const QString fs = QString::fromStdString(TestoFattore(g.FS, 3)), statico = QString::fromStdString(TestoFattore(s.FS, 3));
    for (const int lingua : {0, 1}) {
        SCOPED_TRACE(lingua);
        Lingua = lingua;
        const bool en = lingua == 1;
        ComandoRisultati(nullptr);
        ASSERT_NE(frmRisultatiSintesi, nullptr);
        TfrmRisultatiSintesi* w = frmRisultatiSintesi;
        // The static minimum on a line of its own, each with its required
        // factor and ratio.
        EXPECT_TRUE(w->Minimo->text().startsWith(en ? "Minimum safety coefficient " + fs + " (seismic, 10 %)  [required 1.30; "
                                                    : "Coefficiente sicurezza minimo  " + fs + " (sismico, 10 %)  [richiesto 1.30; "))
            << w->Minimo->text().toStdString();
        EXPECT_TRUE(w->Altro->text().startsWith(en ? "Minimum static safety coefficient " + statico + "  [required 1.30; "
                                                   : "Coefficiente sicurezza minimo statico  " + statico + "  [richiesto 1.30; "))
            << w->Altro->text().toStdString();
        EXPECT_TRUE(w->AzioneSismica->isVisibleTo(w));
        EXPECT_EQ(w->AzioneSismica->text(),
                  en ? QStringLiteral("Seismic action: horizontal seismic coefficient 10 %, vertical 5 % upward")
                     : QStringLiteral("Azione sismica: coefficiente sismico orizzontale 10 %, verticale 5 % verso l'alto"));
        EXPECT_TRUE(w->Verifica->text().startsWith((en ? "Verification satisfied: FS " : "Verifica soddisfatta: FS ") + fs +
                                                   (en ? " (seismic, 10 %) " : " (sismico, 10 %) ")))
            << w->Verifica->text().toStdString();
        EXPECT_EQ(w->CasoMinimo->text(), en ? QStringLiteral("   seismic, 10 %") : QStringLiteral("   sismico, 10 %"));
        Schermata(w, "risultati_sintesi_sisma");
        ComandoRiassunto(nullptr);
        ASSERT_NE(frmRiassunto, nullptr);
        EXPECT_EQ(frmRiassunto->Min[METODO_BISHOP]->toolTip(), w->Verifica->text());
        // The method's name as the other places write it.
        EXPECT_EQ(frmRiassunto->Nome[METODO_MORGENSTERN]->text(), QStringLiteral("MORGENSTERN-PRICE "));
        Schermata(frmRiassunto, "riassunto_sisma");
        ChiudiFinestreRisultati();
        Cancella();
    }
}

// A grid of Fredlund and Krahn's slope whose shallow circles give factors
// of hundreds and thousands: the surfaces table, the surfaces-by-method
// table and the details of such a surface write the mark "> 100", never
// the number; the tables keep the order of the factors.
TEST_F(FinestreRisultati, FactorsAboveTheHyperStableValueAreTheMarkInEveryWindow) {
    problemi::Problema problema;
    problemi::MagliaFredlundKrahnIperstabile();
    esempio::Analizza(1);
    ASSERT_EQ(RisultatiPresenti(), 1);
    auto* t = new TfrmCerchi(nullptr, 0, -1);
    frmCerchi = t;
    t->resize(900, 500);
    t->show();
    QCoreApplication::processEvents();
    ComandoRiassunto(nullptr);
    ASSERT_NE(frmRiassunto, nullptr);
    frmRiassunto->Button1->click();
    ASSERT_NE(frmDettagliSuperfici, nullptr);
    ZeGrid* metodi = frmDettagliSuperfici->ZeGrid1;
    int marcate = 0, ultima = 0;
    double prima = -1.0;
    for (int r = 1; r <= t->ZeGrid1->DataRowCount; ++r) {
        const int s = t->SuperficieRiga(r);
        double f = 0.0;
        if (!FattoreSuperficie(SuperficiAnalizzate[s], METODO_BISHOP, &f)) continue;
        SCOPED_TRACE(f);
        // The rows in the order of their factors, the marked ones too.
        EXPECT_GE(f, prima);
        prima = f;
        // Through the grids' own events.
        QVariant v;
        t->ZeGrid1->OnCellLoaded(t->ZeGrid1, 5, r, v);
        const QString cella = v.toString();
        ASSERT_EQ(frmDettagliSuperfici->SuperficieRiga(r), s);
        metodi->OnCellLoaded(metodi, 2, r, v);
        const QString metodo = v.toString();
        if (f > 100.0) {
            ++marcate;
            ultima = r;
            EXPECT_TRUE(cella.startsWith(QStringLiteral("> 100   ["))) << cella.toStdString();
            EXPECT_EQ(metodo, QStringLiteral("> 100"));
        } else {
            EXPECT_FALSE(cella.contains(QStringLiteral("> 100"))) << cella.toStdString();
            EXPECT_EQ(metodo.toDouble(), std::stod(TestoFattore(f, 3)));
        }
    }
    ASSERT_GE(marcate, 1) << "no factor above 100 in the grid";
    // The details of the last such surface: its factor is the mark.
    t->ZeGrid1->SetCurrentDataRow(ultima);
    SuperficieCorrente = t->SuperficieRiga(ultima);
    MetodoDettaglio = METODO_BISHOP;
    auto* d = new TfrmDettagliCerchio(nullptr);
    EXPECT_TRUE(d->PanelAlto->text().startsWith(QStringLiteral(" FS = > 100  "))) << d->PanelAlto->text().toStdString();
    delete d;
    Schermata(t, "superfici_iperstabili");
    metodi->SetCurrentDataRow(ultima);
    Schermata(frmDettagliSuperfici, "metodi_iperstabili");
}
