// The message boxes a user meets, in the program's two languages: the
// imports of files the program cannot take, a missing data file, a failed
// clipboard copy, and the questions and refusals of the graphical input met
// with the mouse. In English no Italian text is left, in Italian the texts
// stand as they always have.
#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QToolButton>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../dialogs/data/AiutiTabelle.h"
#include "AiutiInputGrafico.h"
#include "ApplicazioneProva.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "Pl_canvas.h"
#include "Pl_messaggi.h"
#include "ProgettoEsempio.h"
#include "QtCanvas.h"
#include "RegistroMessaggi.h"
#include "U_dxfreader.h"
#include "U_frmcoordinatesuperf.h"
#include "U_frminputgrafico.h"
#include "U_importa.h"
#include "U_inputgrafico.h"
#include "U_listeventi.h"
#include "U_pendio.h"
#include "U_superficirottura.h"
#include "Ze_files.h"
#include "Ze_lingua.h"

namespace {

// The language of the program for one test, put back after it.
class LinguaProva {
public:
    // The old value of the global is saved in the initialiser, before the body overwrites it. The
    // destructor puts it back when the scope ends, also when a failed ASSERT returns early.
    explicit LinguaProva(int lingua) : prima_(Lingua) { Lingua = lingua; }
    ~LinguaProva() { Lingua = prima_; }

private:
    int prima_;
};

// Binary mode writes each "\n" as one byte on every platform, so the file holds exactly the given
// string. The stream closes on return, so the content is complete before a case's action opens the
// file.
void ScriviFile(const std::filesystem::path& p, const std::string& testo) {
    std::ofstream f(p, std::ios::binary);
    f << testo;
}

// One thing the user does, and the texts of the boxes it shows in Italian
// and in English (a text with "%s" gets the case's file path there).
struct Caso {
    const char* nome;
    // Receives the path of the file written for the case; the cases about a missing file or the
    // clipboard ignore it.
    std::function<void(const std::string& file)> azione;
    // One entry for each box, in the order shown. The whole list is compared, so a missing, extra
    // or swapped box fails the case.
    std::vector<std::string> italiano;
    std::vector<std::string> inglese;
};

// Only the first "%s" is replaced, and a text without one comes back unchanged. The text is taken
// by value, so the table's own copy keeps its placeholder.
std::string ConPercorso(std::string t, const std::string& file) {
    const size_t i = t.find("%s");
    if (i != std::string::npos) t.replace(i, 2, file);
    return t;
}

class MessaggiDueLingue : public ConApplicazione, public ::testing::TestWithParam<int> {};

TEST_P(MessaggiDueLingue, FilesTheProgramRefusesAreToldInTheProgramsLanguage) {
    const int lingua = GetParam();
    ProgettoEsempio esempio;
    CartellaTemporanea cartella("messaggi_lingua");
    // Nothing creates this file: the loop below writes only names beginning with "caso". The
    // lambdas hold the string by reference, so it must outlive the table.
    const std::string mancante = (cartella / "mancante.txt").string();
    ImpostazioniDxf dxf;
    ImpostazioniDxfDefault(dxf);
    // The import looks for the failure surface on layer SUPERFICIE, while the only LINE of the
    // fifth file lies on layer ALTRO (group code 8). That file is well formed, so only the
    // import's own box is expected, without a reader error before it.
    dxf.SuperficieRottura = 1;
    dxf.LayerSuperficieRottura = "SUPERFICIE";
    const std::vector<Caso> casi = {
        {"a text that is no Vorn project",
         [](const std::string& f) { ImportaDatiTesto(f); },
         {"Il file selezionato non è un file dati di Vorn"},
         {"The selected file is not a Vorn data file"}},
        {"a text project that is not there",
         [&](const std::string&) { ImportaDatiTesto(mancante); },
         {"Impossibile aprire il file " + mancante},
         {"Cannot open the file " + mancante}},
        {"a point file with a line that is no point",
         [&](const std::string& f) { ImportaGeometriaFile(f, dxf); },
         {"Importazione fallita * Riga 1 del file %s non valida: uno due tre quattro"},
         {"Import failed * Line 1 of the file %s not valid: uno due tre quattro"}},
        {"a broken DXF for the failure surface",
         [&](const std::string& f) { ImportaSuperficieRotturaFile(f, dxf); },
         {"File DXF non valido alla riga 1: codice di gruppo non valido.",
          "Importazione Superficie rottura da file DXF fallita."},
         {"DXF file not valid at line 1: group code not valid.",
          "Import of the failure surface from DXF file failed."}},
        {"a DXF without the failure surface's layer",
         [&](const std::string& f) { ImportaSuperficieRotturaFile(f, dxf); },
         {"Importazione Superficie rottura da file DXF fallita."},
         {"Import of the failure surface from DXF file failed."}},
        {"a data file that is not there",
         [&](const std::string&) { VerificaFileDati(mancante); },
         {"File inesistente"},
         {"File not found"}},
        {"a data file of another program",
         [](const std::string& f) { VerificaFileDati(f); },
         {"File dati non valido"},
         {"Data file not valid"}},
        {"a picture that cannot reach the clipboard",
         [](const std::string&) { CopiaImmagineNegliAppunti(QImage(), Lingua); },
         {"Copiatura negli Appunti fallita!"},
         {"Copy to the clipboard failed!"}},
    };
    // The file each case reads, by its position in the table.
    const std::string contenuti[] = {
        "PROGETTO 1\n",
        "",
        "uno due tre quattro\n",
        "abc\nxyz\n",
        "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\nALTRO\n 10\n0\n 20\n0\n 11\n5\n 21\n5\n  0\nENDSEC\n  0\nEOF\n",
        "",
        "NON UN FILE DI VORN, MA UN TESTO QUALSIASI ABBASTANZA LUNGO\n",
        "",
    };
    // Matched to the cases by position, as the contents are. A case added or moved in the table
    // needs the same change in both arrays, and the check below compares only the contents with
    // the table.
    const char* const estensioni[] = {".txt", ".txt", ".txt", ".dxf", ".dxf", ".dat", ".dat", ".txt"};
    ASSERT_EQ(std::size(contenuti), casi.size());
    for (size_t i = 0; i < casi.size(); ++i) {
        SCOPED_TRACE(casi[i].nome);
        // The index gives every case its own file, for example caso3.dxf for the broken DXF.
        const std::string file = (cartella / ("caso" + std::to_string(i) + estensioni[i])).string();
        ScriviFile(file, contenuti[i]);
        // Set before the action, because the clipboard case reads Lingua only when its lambda
        // runs. It is restored at the end of each pass.
        const LinguaProva l(lingua);
        // A new recorder for each case, in place before the action runs, keeps the boxes of
        // earlier cases out of the comparison.
        RegistroMessaggi messaggi;
        casi[i].azione(file);
        // A copy, since the table is const and the placeholders are filled in for this case's
        // path.
        std::vector<std::string> attesi = lingua == 1 ? casi[i].inglese : casi[i].italiano;
        for (std::string& t : attesi) t = ConPercorso(t, file);
        EXPECT_EQ(messaggi.Testi(), attesi);
    }
}

// The sample project in the graphical input, 10 pixels a metre.
class InputDueLingue : public ConApplicazione, public ::testing::TestWithParam<int> {
protected:
    // Members are built in this order and destroyed in reverse: the project exists before the
    // window and outlives it. The test language is set last, after the window is built but before
    // the constructor body runs.
    ProgettoEsempio esempio;
    TfrmInputGrafico w;
    RegistroMessaggi messaggi;
    LinguaProva lingua{GetParam()};

    InputDueLingue() {
        LiberaEventi();
        LiberaEventiSuperfici();
        VistaProva(2.0);
        OpzioniGriglia.TolleranzaPunto = 1.0;
        FaseGrafica = 0;
        // The second term is 1280 less the width of the free area: with a free area of 1030 the
        // window becomes 1050 + 250 = 1300 wide.
        w.resize(1050 + (1280 - w.AreaLibera().width()), 800);
        w.ZoomtClick();
    }
    ~InputDueLingue() override {
        LiberaEventi();
        LiberaEventiSuperfici();
    }

    // Sends a press and a release at a point given in model coordinates. The mapping is asked for
    // at each click, so it follows the current view. If that fails, the ASSERT leaves only this
    // function: no event is sent and the caller goes on to its own checks.
    void Clic(PuntoR p, Qt::MouseButton b = Qt::LeftButton) {
        Mappatura m;
        ASSERT_TRUE(w.ImpostaMappatura(m));
        // Two steps: the drawing scale turns the model point into logical units, then the mapping
        // turns those into window pixels.
        const TPoint t = m.LogicoADispositivo(p.ConvertiTPoint(ScalaDisegno));
        const QPointF d(t.x, t.y);
        QMouseEvent premuto(QEvent::MouseButtonPress, d, d, b, b, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &premuto);
        // On release the button is named as the cause but is no longer among those held, hence
        // NoButton in the second place. sendEvent returns only after the window has handled the
        // event.
        QMouseEvent rilasciato(QEvent::MouseButtonRelease, d, d, b, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &rilasciato);
    }
    const char* Atteso(const char* italiano, const char* inglese) const { return GetParam() == 1 ? inglese : italiano; }
};

TEST_P(InputDueLingue, QuestionsAndRefusalsOfTheMouseCommands) {
    struct CasoInput {
        const char* nome;
        // The cases share one window and run in order, so each chooses its own level and tool
        // instead of relying on what the previous one left.
        std::function<void()> azione;
        const char* italiano;
        const char* inglese;
    };
    const CasoInput casi[] = {
        {"a failure surface picked for deletion",
         [&] {
             w.ImpostaLivello(LIVELLO_SUPERFICI);
             w.ImpostaStrumento(STRUMENTO_CANCELLA);
             Clic(PuntoR(35, 10));
         },
         "Eliminare la superficie selezionata ?", "Delete the selected surface ?"},
        {"a stratum boundary picked for deletion",
         [&] {
             w.ImpostaLivello(LIVELLO_STRATI);
             w.ImpostaStrumento(STRUMENTO_CANCELLA);
             Clic(PuntoR(25, 12.5));
         },
         "E' stata richiesta la cancellazione della superficie corrente.\n Vuoi continuare ?",
         "Do you want to delete this surface?"},
        {"a new stratum boundary ended before its second point",
         [&] {
             w.ImpostaLivello(LIVELLO_STRATI);
             w.findChild<QToolButton*>(QStringLiteral("btIns"))->click();
             Clic(PuntoR(10, 12));
             // The right click ends the boundary while it has only the point of the left click,
             // one short of the two required.
             Clic(PuntoR(10, 12), Qt::RightButton);
         },
         "Occorre inserire almeno due punti!", "At least two points must be entered!"},
    };
    // Taken once, before the first case, so a change made by any case shows up in its own
    // comparison.
    const std::vector<uint8_t> modello = ByteModello();
    const int superfici = SuperficiRottura.NumeroPolilinee;
    for (const CasoInput& c : casi) {
        SCOPED_TRACE(c.nome);
        // The recorder belongs to the fixture and lives through all the cases, so it is emptied
        // for entry 0 to be this case's box.
        messaggi.Svuota();
        // The answer must be ready before the action, because the box opens while the click is
        // still being handled.
        messaggi.Rispondi(IDNO);
        c.azione();
        // Fatal on purpose: with no box recorded, reading entry 0 below would be out of range.
        ASSERT_EQ(messaggi.Numero(), 1u);
        EXPECT_EQ(messaggi.Testi()[0], Atteso(c.italiano, c.inglese));
        // Nothing was deleted: the answer was No.
        EXPECT_EQ(ByteModello(), modello);
        EXPECT_EQ(SuperficiRottura.NumeroPolilinee, superfici);
    }
}

// The surfaces table tells a refused new surface once, in the program's
// language (it used to add the English box after the Italian one).
class TabellaDueLingue : public ConApplicazione, public ::testing::TestWithParam<int> {
protected:
    // Runs after the test body even when an ASSERT has ended it early, so the form does not stay
    // open for the next test.
    void TearDown() override {
        if (frmCoordinateSuperf) frmCoordinateSuperf->close();
        QCoreApplication::processEvents();
    }
};

TEST_P(TabellaDueLingue, ANewSurfaceGoingBackIsRefusedWithOneBox) {
    ProgettoEsempio esempio;
    const LinguaProva l(GetParam());
    MostraCoordinateSuperf(nullptr);
    TfrmCoordinateSuperf* f = frmCoordinateSuperf;
    ASSERT_NE(f, nullptr);
    f->btNuova->click();
    int r = 0;
    // The abscissae run 0, 60, 50: the third point goes back by 10, which is what the form must
    // refuse.
    for (PuntoR p : {PuntoR(0, 17), PuntoR(60, 27), PuntoR(50, 26)}) {
        // The current row is moved to the last data row before the button is pressed; r counts the
        // added rows from 1, and columns 2 and 3 take x and y.
        f->ZeGrid1->SetCurrentDataRow(f->ZeGrid1->DataRowCount);
        f->btAggiungiP->click();
        ++r;
        DigitaCella(f->ZeGrid1, 2, r, QString::number(p.x));
        DigitaCella(f->ZeGrid1, 3, r, QString::number(p.y));
    }
    // Created only after the points are typed, so the list holds just what the closing button
    // shows.
    RegistroMessaggi messaggi;
    f->btFine->click();
    EXPECT_EQ(messaggi.Testi(), std::vector<std::string>{GetParam() == 1
                                                             ? "Surface not valid. Abscissae must be increasing."
                                                             : "Superficie non valida. Le ascisse dei punti devono "
                                                               "essere crescenti."});
    EXPECT_EQ(f->Stato, 8);
}

// Each test runs twice, with 0 for Italian and 1 for English. The lambda supplies the suffix of
// the test name, which must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Lingue, TabellaDueLingue, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param == 1 ? "Inglese" : "Italiano"; });
INSTANTIATE_TEST_SUITE_P(Lingue, MessaggiDueLingue, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param == 1 ? "Inglese" : "Italiano"; });
INSTANTIATE_TEST_SUITE_P(Lingue, InputDueLingue, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param == 1 ? "Inglese" : "Italiano"; });

}  // namespace
