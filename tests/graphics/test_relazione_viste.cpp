// A report leaves the results window as it was: on the sample project
// analysed in the main window, the results window shows a view (the
// safety-factor diagram of the current surface, a surface that is not the
// critical one, its slices with one picked, its slice forces, the map),
// then "Relazione > Genera relazione" writes the report with its figures
// (in Italian, then in English), which the window draws; afterwards the
// window paints exactly the picture it painted before, with the same
// counter, method, current surface and slice. The pictures before and after
// are saved in the build folder ("relazione_viste_<case>_prima.png",
// "..._dopo.png").
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "Dati.h"
#include "ImmaginiProva.h"
#include "PrincipaleAnalizzato.h"
#include "Radiog.h"
#include "StrisciaCliccata.h"
#include "TastiProva.h"
#include "U_frel.h"
#include "U_frmdiagrammafs.h"
#include "U_frmgrphstriscia2.h"
#include "Ze_files.h"

namespace fs = std::filesystem;

namespace {

// What the window shows of its state besides its picture.
struct Finestra {
    QImage immagine;
    QString contatore, metodo, finestraStriscia;
    int vista = -1, superficie = -1, striscia = -1, metodoDettaglio = -1;
    bool operator==(const Finestra&) const = default;
};

Finestra Guarda(TfrmGrafica* w) {
    w->repaint();
    Finestra f;
    f.immagine = w->ImmagineSchermo().copy();
    f.contatore = w->PC->text();
    f.metodo = w->PM->text();
    if (frmGrphStriscia2) f.finestraStriscia = frmGrphStriscia2->windowTitle();
    f.vista = w->Vista();
    f.superficie = SuperficieCorrente;
    f.striscia = StrisciaCorrente;
    f.metodoDettaglio = MetodoDettaglio;
    return f;
}

// The pixels where two pictures of one size differ.
int PixelDiversi(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height() + 1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

class RelazioneViste : public PrincipaleAnalizzato {
protected:
    RelazioneViste() : PrincipaleAnalizzato("relazione_viste") {}
    void SetUp() override {
        PrincipaleAnalizzato::SetUp();
        // Every figure the report can draw.
        Relazione = cRelazione();
    }
    // "Genera relazione" of the main window in the language, its dialog
    // answered with "Genera" and the message of the file written taken.
    void GeneraRelazione(bool inglese) {
        RisponditoreScritto r;
        r.Rispondi([inglese](RichiestaModale& q) {
            EXPECT_EQ(q.dialogo->objectName(), QStringLiteral("TfrmGenRel"));
            if (inglese) q.dialogo->findChild<QAbstractButton*>(QStringLiteral("rbInglese"))->click();
            q.dialogo->findChild<QAbstractButton*>(QStringLiteral("btGenera"))->click();
            return 0;
        });
        r.Rispondi(IDOK);
        principale->Comando("Generarelaizone1")->trigger();
        // With the window's figures.
        std::ifstream f(PercorsoRelazione(FileStato.CartellaProgetto, Relazione.NomeFile), std::ios::binary);
        const std::string rtf((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        EXPECT_NE(rtf.find("\\pict"), std::string::npos);
        QCoreApplication::processEvents();
    }
};

}  // namespace

TEST_F(RelazioneViste, AReportLeavesEveryViewOfTheResultsWindowAsItWas) {
    TfrmGrafica* w = frmGrafica;
    struct Caso {
        const char* nome;
        std::function<void()> mostra;
    };
    const Caso casi[] = {
        {"diagramma_fs",
         [w] {
             CliccaMouse(w->btEAFS);
             ASSERT_NE(frmDiagrammaFS, nullptr);
             CliccaMouse(frmDiagrammaFS->RadioG1->findChildren<QRadioButton*>().at(2), QPoint(8, 8));
             frmDiagrammaFS->AttendiCalcolo();
             ASSERT_GT(DiagrammaFS.curva.count, 1);
             ASSERT_EQ(w->Vista(), VISTA_SENSITIVITA);
         }},
        {"superficie_non_critica",
         [w] {
             CliccaMouse(w->btCerchi);
             CliccaMouse(w->btsucc);
             CliccaMouse(w->btsucc);
             ASSERT_NE(SuperficieCorrente, SuperficieCritica());
         }},
        {"striscia_scelta",
         [w] {
             // A click on the fourth slice picks it and opens its window.
             ASSERT_TRUE(CliccaStriscia(w, 3));
             ASSERT_EQ(StrisciaCorrente, 3);
             ASSERT_NE(frmGrphStriscia2, nullptr);
         }},
        {"forze_striscia",
         [w] {
             CliccaMouse(w->btCarStriscia);
             ASSERT_EQ(w->Vista(), VISTA_FORZE);
             CliccaMouse(w->btsucc);
         }},
        {"mappa", [w] { CliccaMouse(w->btMappaC); }},
    };
    bool inglese = false;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        c.mostra();
        if (HasFatalFailure()) return;
        const Finestra prima = Guarda(w);
        SalvaSchermata(*w, std::string("relazione_viste_") + c.nome + "_prima.png");
        GeneraRelazione(inglese);
        inglese = !inglese;
        const Finestra dopo = Guarda(w);
        SalvaSchermata(*w, std::string("relazione_viste_") + c.nome + "_dopo.png");
        EXPECT_EQ(PixelDiversi(prima.immagine, dopo.immagine), 0);
        EXPECT_EQ(dopo.contatore, prima.contatore);
        EXPECT_EQ(dopo.metodo, prima.metodo);
        EXPECT_EQ(dopo.vista, prima.vista);
        EXPECT_EQ(dopo.superficie, prima.superficie);
        EXPECT_EQ(dopo.striscia, prima.striscia);
        EXPECT_EQ(dopo.metodoDettaglio, prima.metodoDettaglio);
        EXPECT_EQ(dopo.finestraStriscia, prima.finestraStriscia);
    }
}
