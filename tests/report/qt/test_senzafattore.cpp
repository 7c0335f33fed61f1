// After a recalculation that gives no factor, beyond the summary windows
// (test_fattorimancanti): the tie-back project analysed with Fellenius (0.916
// against 1.00 required) and recalculated with Spencer, which does not
// converge, leaves the results header with its markers (1e20, -1e20, no
// critical surface). The check the program makes is not met; the results
// window's views (grid, contours, the map with its legend, the surface with
// its FS box), their DXF export as ezdxf reads it, the report options and
// the status bar show no marker, in both languages, and the map says that
// Spencer has no factor; the same once the results are saved and opened
// again. Then an English report written by the Italian program leaves the
// results window's surface counter in Italian at once.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <cstdio>
#include <filesystem>
#include <string>

#include "../ControlloRtf.h"
#include "../../dialogs/settings/AiutiImpostazioni.h"
#include "ApplicazioneProva.h"
#include "DialoghiFile.h"
#include "Dati.h"
#include "LettoriEsterni.h"
#include "Main.h"
#include "Pl_canvasregistro.h"
#include "Pl_shell.h"
#include "QtRisponditore.h"
#include "RegistroMessaggi.h"
#include "SenzaFattore.h"
#include "U_comandirisultati.h"
#include "U_configurazione.h"
#include "U_errori.h"
#include "U_frmgenrel.h"
#include "U_frmgrafica.h"
#include "U_frmopzrel.h"
#include "U_frmrisultatisintesi.h"
#include "U_normativa.h"
#include "U_progetto.h"
#include "U_ricalcolo.h"
#include "U_statusfile.h"
#include "U_tabellerisultati.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"

namespace fs = std::filesystem;
using namespace senza_fattore;

namespace {

// The texts the results window draws in its current view, one a line.
std::string TestiVista(TfrmGrafica* g) {
    CanvasRegistro c;
    c.Larghezza = 1280;
    c.Altezza = 720;
    g->DisegnaSuCanvas(&c, c.Larghezza, c.Altezza);
    std::string t;
    for (const ChiamataCanvas& k : c.Di("TextOut")) t += k.Testo + "\n";
    return t;
}

// The TEXT and MTEXT entities of a DXF file as ezdxf reads them, one a line.
std::string TestiDxf(const fs::path& dxf) {
    const std::string comando =
        "/usr/bin/python3 -c \"import sys, ezdxf\n"
        "for e in ezdxf.readfile(sys.argv[1]).modelspace().query('TEXT MTEXT'):\n"
        "    print(e.dxf.text if e.dxftype() == 'TEXT' else e.text)\" '" +
        dxf.string() + "' 2>&1";
    std::string uscita;
    if (FILE* f = popen(comando.c_str(), "r")) {
        char b[4096];
        while (size_t n = fread(b, 1, sizeof b, f)) uscita.append(b, n);
        pclose(f);
    }
    return uscita;
}

bool Contiene(const std::string& t, const std::string& s) { return t.find(s) != std::string::npos; }

void Apri(TfrmMAIN& m, const fs::path& vrn) { ApriProgetto(m, vrn); }

}  // namespace

TEST(SenzaFattore, NoMarkerOnTheViewsTheirDxfTheCheckAndTheResultsOpenedAgain) {
    RICHIEDI_LETTORE(ProvaEzdxf(), DescrizioneEzdxf());
    ProgrammaProva cartella("senza_fattore");
    TfrmMAIN m;
    m.resize(1280, 720);
    ASSERT_NO_FATAL_FAILURE(ImportaTieback(m, cartella.Percorso()));
    ASSERT_NO_FATAL_FAILURE(Analizza(m));
    // Fellenius' 0.916 below the 1.00 required: the run's check is not met,
    // and the error list says so.
    EXPECT_EQ(VerificaSoddisfatta(), 0);
    bool verifica = false;
    for (int i = 0; i < NumeroErrori; ++i) verifica = verifica || ListaErrori[i].codice == 1101;
    EXPECT_TRUE(verifica);
    ASSERT_NO_FATAL_FAILURE(Ricalcola(m, METODO_SPENCER));
    ASSERT_GT(SuperficiAnalizzate[0].stato[METODO_SPENCER], 100);
    ASSERT_EQ(IntestazioneRisultati.SuperficieMinimo, -1);  // no critical surface by Spencer

    struct Lingue {
        int lingua;
        const char* mappa;
        const char* verifica;
    };
    const Lingue lingue[] = {
        {0, "Spencer: nessun coefficiente di sicurezza (Non convergente)", "Verifica non soddisfatta: FS 0.916 < 1.00"},
        {1, "Spencer: no safety factor (Not convergent)", "Verification not satisfied: FS 0.916 < 1.00"},
    };
    // What the user sees of the results as they are: the check, the views
    // and their DXF, the report options, the status bar.
    auto controlla = [&](const std::string& quando) {
        SCOPED_TRACE(quando);
        // No factor is no check met: the check is made on Fellenius' factor,
        // as the summary states it.
        EXPECT_EQ(VerificaSoddisfatta(), 0);
        for (const Lingue& l : lingue) {
            SCOPED_TRACE(l.lingua);
            senza_fattore::RisultatiInLingua(l.lingua);
            ASSERT_NE(frmRisultatiSintesi, nullptr);
            EXPECT_TRUE(frmRisultatiSintesi->Verifica->text().startsWith(QString::fromUtf8(l.verifica)))
                << frmRisultatiSintesi->Verifica->text().toStdString();
            m.Comando("Graficarisultati1")->trigger();
            TfrmGrafica* g = frmGrafica;
            ASSERT_NE(g, nullptr);
            for (QToolButton* b : {g->btMagliaC, g->btCurveL, g->btCerchi, g->btMappaC}) {
                b->click();
                const std::string t = TestiVista(g);
                SenzaMarcatori(t, b->objectName().toStdString());
                if (b == g->btCerchi) {
                    EXPECT_TRUE(Contiene(t, "FELLENIUS") && Contiene(t, "0.916")) << t;
                }
            }
            // The map, last shown: its legend says why there is none.
            EXPECT_TRUE(Contiene(TestiVista(g), l.mappa)) << TestiVista(g);
            Schermata(&m, "senza_fattore_mappa_" + quando);
            const fs::path dxf = cartella.Percorso() / ("mappa_" + quando + (l.lingua ? "_en.dxf" : "_it.dxf"));
            ASSERT_EQ(g->EsportaFile(dxf.string()), 1);
            EXPECT_TRUE(AuditEzdxf(dxf));
            const std::string testi = TestiDxf(dxf);
            EXPECT_TRUE(Contiene(testi, l.mappa)) << testi;
            SenzaMarcatori(testi, dxf.string());
            // "Genera relazione", "Opzioni": the surfaces to list with their
            // lowest factor.
            {
                RisponditoreScritto r;
                std::string voci;
                r.Rispondi([&](RichiestaModale& d) {
                    static_cast<TfrmGenRel*>(d.dialogo)->Button1->click();
                    return 0;
                });
                r.Rispondi([&](RichiestaModale& d) {
                    auto* o = qobject_cast<TfrmOpzRel*>(d.dialogo);
                    EXPECT_NE(o, nullptr) << d.nome.toStdString();
                    for (int i = 0; o && i < o->Lista1->count(); ++i) voci += o->Lista1->item(i)->text().toStdString() + "\n";
                    return 0;
                });
                m.Comando("Generarelaizone1")->trigger();
                EXPECT_TRUE(Contiene(voci, "0.916")) << voci;
                SenzaMarcatori(voci, "report options");
            }
            SenzaMarcatori(m.Panel2->text().toStdString(), "status bar");
        }
        Lingua = 0;
    };
    controlla("ricalcolo");

    // Saved, closed and opened again: the header as the file keeps it.
    {
        RisponditoreScritto r;
        m.Comando("Salva1")->trigger();
    }
    fs::path vrn;
    for (const fs::directory_entry& e : fs::directory_iterator(cartella.Percorso()))
        if (e.path().extension() == ".vrn") vrn = e.path();
    ASSERT_FALSE(vrn.empty());
    m.ChiudiTutteLeFinestre();
    ASSERT_NO_FATAL_FAILURE(Apri(m, vrn));
    ASSERT_EQ(RisultatiPresenti(), 1);
    ASSERT_EQ(OpzioniAnalisi.MetodoCorrente, METODO_SPENCER);
    EXPECT_EQ(IntestazioneRisultati.SuperficieMinimo, -1);
    controlla("riaperto");

    m.ChiudiTutteLeFinestre();
}

// The Italian program writes an English report: its figures are drawn in
// English, and the results window goes back to its own surface and language
// at once. The 2018 code names the case of the surface in the counter.
TEST(SenzaFattore, AnEnglishReportLeavesTheResultsWindowInItalian) {
    ProgrammaProva cartella("relazione_inglese");
    TfrmMAIN m;
    m.resize(1280, 720);
    ASSERT_NO_FATAL_FAILURE(ImportaTieback(m, cartella.Percorso()));
    {
        // The design code: N.T.C. 2018, with its coefficients.
        RisponditoreScritto r;
        r.Rispondi([](RichiestaModale& q) {
            static_cast<TfrmNormativa*>(q.dialogo)->RadioG1->ClickVoce(2);
            PremiPulsante(q.dialogo, "SpeedButton1");
            PremiPulsante(q.dialogo, "btAccetta");
            return 0;
        });
        m.Comando("tbNorm")->trigger();
    }
    ASSERT_EQ(ContatoriLavoro.Normativa, 2);
    ASSERT_NO_FATAL_FAILURE(Analizza(m));
    TfrmGrafica* g = frmGrafica;
    ASSERT_NE(g, nullptr);
    g->btCerchi->click();
    QCoreApplication::processEvents();
    const QString contatore = g->PC->text();
    ASSERT_TRUE(contatore.contains(QStringLiteral("[caso PC"))) << contatore.toStdString();

    const fs::path rtf = GeneraRelazione(m, true, QStringLiteral("relazione_en"));
    ASSERT_TRUE(fs::exists(rtf)) << rtf;
    const std::string d = controllo_rtf::LeggiFile(rtf);
    EXPECT_TRUE(Contiene(d, "Analysis results"));
    EXPECT_TRUE(Contiene(d, "\\pict"));  // with its figures
    EXPECT_EQ(Lingua, 0);
    // At once, and after the window has painted again.
    EXPECT_EQ(g->PC->text().toStdString(), contatore.toStdString());
    g->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(g->PC->text().toStdString(), contatore.toStdString());
    Schermata(&m, "relazione_inglese_grafica");

    m.ChiudiTutteLeFinestre();
}
