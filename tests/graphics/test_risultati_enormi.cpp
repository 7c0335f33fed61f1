// A results file with huge finite values (ACADS 1(a) as the program wrote
// it, one class of values set to 1e308, -1e308, 1e300, 1e30 or 3e9) opened
// as the File menu opens it: the file is either refused with the reader's
// message and the project's data kept, or every window that shows results
// (the summary, the surfaces tables, every view of the results window, the
// filter and the report) shows it. A value beyond the int range that reached
// a drawing coordinate, a grid index or a table width unchecked would be
// undefined behaviour: the sanitizers' build runs this test too.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "ApplicazioneProva.h"
#include "ImmaginiProva.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "Pl_canvasregistro.h"
#include "Pl_shell.h"
#include "QtRisponditore.h"
#include "RegistroMessaggi.h"
#include "SorgenteFigure.h"
#include "U_diagrammafs.h"
#include "U_filtro.h"
#include "U_frmfiltro.h"
#include "U_frmgrafica.h"
#include "U_comandirisultati.h"
#include "U_frmcerchi.h"
#include "U_frmdettaglicerchio.h"
#include "U_frmriassunto.h"
#include "U_frmrisstrisce.h"
#include "U_frmrisultatisintesi.h"
#include "U_generarelazione.h"
#include "U_parametri.h"
#include "U_pendio.h"
#include "U_statusfile.h"
#include "U_viste.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"
#include "Zecheck.h"
#include "../model/test_files_supporto.h"

namespace fs = std::filesystem;

namespace {

using Byte = std::vector<uint8_t>;

// The class of values a case sets, on the critical surface where it is a
// surface's: the state of the project as read, changed before it is written
// back as a results file.
struct Classe {
    const char* nome;
    std::function<void(double)> imposta;
};

CerchioCritico& Critica() { return SuperficiAnalizzate[IntestazioneRisultati.SuperficieMinimo]; }

const Classe Classi[] = {
    {"factor of the per-method table",
     [](double v) {
         CerchioCritico& c = Critica();
         for (int m = 0; m < CerchioCritico::NumeroMetodi; ++m)
             if (c.colonneFS > 0) c.fs[m][0] = v;
     }},
    {"factor of another surface", [](double v) { SuperficiAnalizzate[0].fs[OpzioniAnalisi.MetodoCorrente][0] = v; }},
    {"centre",
     [](double v) {
         Critica().centro = PuntoR(v, v);
         SuperficiAnalizzate[0].centro = PuntoR(-v, v);
     }},
    {"centre abscissa", [](double v) { Critica().centro.x = v; }},
    {"radius",
     [](double v) {
         Critica().raggio = v;
         SuperficiAnalizzate[0].raggio = v;
     }},
    {"other values of the surface",
     [](double v) {
         CerchioCritico& c = Critica();
         c.area = c.peso = c.fsNormalizzato = c.angoloRisultato = v;
         c.puntoRisultato = PuntoR(v, -v);
         for (double& x : c.valoriRisultato) x = v;
         for (double& x : c.valoriMetodo1) x = v;
         for (double& x : c.valoriMetodo2) x = -v;
     }},
    {"ends of the surface",
     [](double v) {
         Critica().estremoIniziale = PuntoR(-v, v);
         Critica().estremoFinale = PuntoR(v, -v);
     }},
    {"polyline vertex",
     [](double v) {
         // Every surface that has a polyline; the critical one gets one.
         for (int i = 0; i < SuperficiAnalizzate.Numero(); ++i) {
             cPolilinea& p = SuperficiAnalizzate[i].polilinea;
             if (p.NumeroVertici() > 1) p.vertici[1] = PuntoR(v, v);
         }
         cPolilinea& p = Critica().polilinea;
         if (p.NumeroVertici() == 0) {
             p.Aggiungi(Critica().estremoIniziale);
             p.Aggiungi(PuntoR(v, -v));
             p.Aggiungi(Critica().estremoFinale);
         }
     }},
    {"header factors",
     [](double v) {
         RecordIntestazioneRisultati& h = IntestazioneRisultati;
         h.FSMinimo = h.FSMassimo = h.FSMassimoNonSegnalato = v;
         h.FSMinimoStatico = h.FSMassimoStatico = h.FSMinimoSismico = h.FSMassimoSismico = v;
     }},
    {"per-method summary",
     [](double v) {
         for (RecordRiepilogoMetodo& m : RiepilogoMetodo) m.FSMinimo = m.FSMassimo = v;
     }},
    {"extremes of the analysis",
     [](double v) {
         RecordEstremiAnalisi& e = EstremiAnalisi;
         e.FSMinimo = e.FSMassimo = e.XValleMinimo = e.XValleMassimo = v;
         e.XMonteMinimo = e.XMonteMassimo = e.VolumeMinimo = e.VolumeMassimo = v;
     }},
    {"grid cell centre",
     [](double v) {
         // Column 1 (no computed cell there) and the computed cells of the
         // first row that has some: the map draws those.
         for (int i = 0; i < RigheMagliaCentri; ++i)
             if (ColonneMagliaCentri > 1) MagliaCentri[i][1].Centro = PuntoR(v, -v);
         int calcolate = 0;
         for (int i = 0; i < RigheMagliaCentri && calcolate == 0; ++i)
             for (int j = 0; j < ColonneMagliaCentri; ++j)
                 if (MagliaCentri[i][j].Stato == 1) {
                     MagliaCentri[i][j].Centro = PuntoR(j % 2 ? v : -v, j % 2 ? -v : v);
                     ++calcolate;
                 }
         EXPECT_GT(calcolate, 0);
     }},
    {"grid cell factor",
     [](double v) {
         for (int i = 0; i < RigheMagliaCentri; ++i)
             for (int j = 0; j < ColonneMagliaCentri; ++j)
                 if ((i + j) % 3 == 0) MagliaCentri[i][j].FSMinimo = v;
     }},
};

const double Valori[] = {1e308, -1e308, 1e300, 1e30, 3e9};

class RisultatiEnormi : public ConApplicazione, public ::testing::Test {
protected:
    CartellaTemporanea temporanea{"enormi"};
    fs::path cartella, vrn;
    GestoreApertura apertura;

    void SetUp() override {
        cartella = temporanea.Percorso() / "p";
        vrn = temporanea.Percorso() / "p.vrn";
        fs::create_directories(cartella / CARTELLA_RISULTATI);
        fs::copy_file(PercorsoSorgente("tests/data/progetti/results-acads1a-dati.dat"), cartella / NOME_FILE_DATI);
        FileStato.CartellaProgetto = cartella.generic_string();
        ASSERT_EQ(1, FileStato.ScriviFileStato(vrn.generic_string()));
        apertura = ImpostaGestoreApertura([](const std::string&) { return true; });
    }
    void TearDown() override {
        ChiudiFinestreRisultati();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ImpostaGestoreApertura(apertura);
        FiltroSuperficiAnalizzate = RecordFiltroSuperfici();
        DiagrammaFS.Azzera();
        TipoDiagrammaFS = 0;
        AzzeraRisultati();
        Lingua = 0;
        FileStato.CartellaProgetto.clear();
    }
    fs::path Risultati() const { return cartella / CARTELLA_RISULTATI / NOME_FILE_RISULTATI; }

    // Opens the project as the File menu does.
    int Apri() {
        ChiudiFinestreRisultati();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ApriComeIlMenu(vrn);
    }

    // The results as the program wrote them, with one class of values set,
    // saved with their record (result.sig): opened, they are taken by it as
    // the data's, not by the critical surface computed again. Nothing when
    // the save refuses them, as it refuses what its reader would (a surface
    // far outside the section): the files then stay as they were.
    Byte Danneggiato(const Classe& c, double v) {
        fs::copy_file(PercorsoSorgente("tests/data/progetti/results-acads1a-original.res"), Risultati(),
                      fs::copy_options::overwrite_existing);
        fs::remove(cartella / CARTELLA_RISULTATI / NOME_FILE_ABBINAMENTI);
        RisponditoreScritto r;
        EXPECT_EQ(1, Apri());
        EXPECT_EQ(1, ContatoriLavoro.RisultatiPresenti);
        c.imposta(v);
        const Byte prima = LeggiByte(Risultati());
        if (SalvaDati(0) == 0) {
            EXPECT_EQ(1u, r.Testi().size());
            EXPECT_EQ(prima, LeggiByte(Risultati()));
            return {};
        }
        return LeggiByte(Risultati());
    }

    // Every window that shows the results, as the user opens them.
    void Percorri(const std::string& schermata) {
        ComandoTuttiRisultati(nullptr);
        ComandoRisultati(nullptr);
        QCoreApplication::processEvents();
        // The summary's details, the slices of the table's surface and the
        // surfaces by method.
        if (frmRisultatiSintesi && frmRisultatiSintesi->sbdett->isEnabled()) frmRisultatiSintesi->sbdett->click();
        if (frmCerchi && frmCerchi->BtStriscie->isEnabled()) frmCerchi->BtStriscie->click();
        if (frmRiassunto) frmRiassunto->Button1->click();
        QCoreApplication::processEvents();
        for (QWidget* f : std::initializer_list<QWidget*>{frmRisultatiSintesi, frmCerchi, frmRiassunto,
                                                          frmDettagliSuperfici, frmRisStrisce, frmDettagliCerchio})
            if (f) f->grab();

        TfrmGrafica* g = ApriFinestraGrafica(nullptr);
        ASSERT_NE(g, nullptr);
        g->resize(1280, 720);
        g->show();
        std::string errore;
        TipoDiagrammaFS = 3;
        CurvaSensitivita(SuperficieCorrente, 3, &errore);
        for (int vista = VISTA_PROFILO; vista <= VISTA_RESISTENZA_INTERVENTI; ++vista) {
            SCOPED_TRACE(vista);
            g->ImpostaVista(vista, -1);
            g->CalcolaEstensioneVista();
            g->Ridisegna();
            QCoreApplication::processEvents();
            if (vista == VISTA_CERCHI && !schermata.empty()) SalvaSchermata(*g, schermata);
            g->grab();
            CanvasRegistro registro;
            registro.Larghezza = 800;
            registro.Altezza = 500;
            g->DisegnaSuCanvas(&registro, 800, 500);
        }

        // The filter on the factor and on the abscissae, as the dialog sets it.
        {
            RisponditoreScritto r;
            r.Rispondi([](RichiestaModale& q) {
                auto* d = qobject_cast<TfrmFiltro*>(q.dialogo);
                if (!d) return 2;
                if (!d->ZeCheck1->isChecked()) d->ZeCheck1->click();
                if (!d->ZeCheck2->isChecked()) d->ZeCheck2->click();
                d->grab();
                d->BtApplica->click();
                return 0;
            });
            ComandoFiltro(nullptr);
        }
        QCoreApplication::processEvents();
        if (frmCerchi) frmCerchi->grab();

        // The report, with the figures of the open results window.
        {
            RisponditoreScritto r;
            r.Rispondi(IDYES);
            r.Rispondi(IDYES);
            EXPECT_EQ(RELAZIONE_GENERATA, GeneraRelazione(Lingua == 1, FigureFinestraRisultati));
        }
        delete g;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace

TEST_F(RisultatiEnormi, AFileOfHugeValuesIsRefusedOrShownWhole) {
    const char* messaggi[] = {"Il file dei risultati è danneggiato", "The results file is damaged"};
    int lingua = 0, rifiutati = 0, mostrati = 0;
    for (const Classe& c : Classi) {
        for (double v : Valori) {
            SCOPED_TRACE(std::string(c.nome) + " = " + std::to_string(v));
            const Byte danneggiato = Danneggiato(c, v);
            if (HasFatalFailure()) return;
            if (danneggiato.empty()) {
                ++rifiutati;
                continue;
            }
            ScriviByte(Risultati(), danneggiato);
            Lingua = lingua;
            lingua = 1 - lingua;
            RisponditoreScritto registro;
            ASSERT_EQ(1, Apri());
            if (ContatoriLavoro.RisultatiPresenti == 0) {
                // Refused as a damaged file, the data open.
                EXPECT_EQ(1u, registro.Testi().size());
                EXPECT_TRUE(registro.Contiene(messaggi[Lingua]));
                EXPECT_TRUE(SuperficiAnalizzate.Vuota());
                EXPECT_GT(ContatoriLavoro.NumeroTerreni, 0);
                EXPECT_GT(Pendio.NumeroSuperfici, 0);
                continue;
            }
            EXPECT_TRUE(registro.Testi().empty()) << registro.Testi().front();
            // The circles' view of the first value of each class, to look at.
            Percorri(v == Valori[0] ? "risultati_enormi_" + std::to_string(&c - Classi) + ".png" : std::string());
            if (HasFatalFailure()) return;
            ++mostrati;
        }
    }
    // Some of the values the save refuses, others reach every window.
    EXPECT_GT(rifiutati, 0);
    EXPECT_GT(mostrati, 0);
}

// A results file of the program's previous release (no result.sig) whose
// computed grid cell 311 (row 15, column 11) has its centre's ordinate at
// 3e9 or 1e308: opened, its FS map ("Mappa") is drawn on the window and on
// a canvas with every coordinate within the int range.
TEST_F(RisultatiEnormi, AGridCellCentreAtTheEdgeOfTheRangeIsDrawnOnTheMap) {
    for (const char* file : {"results-acads1a-grid-cell-centre-3e9.res", "results-acads1a-grid-cell-centre-1e308.res"}) {
        SCOPED_TRACE(file);
        fs::copy_file(PercorsoSorgente(std::string("tests/data/progetti/") + file), Risultati(),
                      fs::copy_options::overwrite_existing);
        RisponditoreScritto r;
        ASSERT_EQ(1, Apri());
        ASSERT_EQ(1, ContatoriLavoro.RisultatiPresenti);
        EXPECT_TRUE(r.Testi().empty()) << r.Testi().front();
        ASSERT_GT(RigheMagliaCentri, 15);
        ASSERT_GT(ColonneMagliaCentri, 11);
        ASSERT_EQ(1, MagliaCentri[15][11].Stato);
        EXPECT_GE(MagliaCentri[15][11].Centro.y, 3e9);
        TfrmGrafica* g = ApriFinestraGrafica(nullptr);
        ASSERT_NE(g, nullptr);
        g->resize(1280, 720);
        g->show();
        g->ImpostaVista(VISTA_MAPPA, -1);
        g->CalcolaEstensioneVista();
        g->Ridisegna();
        QCoreApplication::processEvents();
        SalvaSchermata(*g, std::string("risultati_enormi_mappa_") + (MagliaCentri[15][11].Centro.y > 1e10 ? "1e308" : "3e9") +
                               ".png");
        CanvasRegistro registro;
        registro.Larghezza = 800;
        registro.Altezza = 500;
        g->DisegnaSuCanvas(&registro, 800, 500);
        delete g;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
