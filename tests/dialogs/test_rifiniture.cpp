// Smaller points the user meets around the results and the data windows:
// a report written where no program opens it, the status bar after a
// sensitivity value is applied, the time of results read from a file, the
// close of the profile coordinates window, and a style in a face that is
// not installed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHeaderView>
#include <QTreeView>
#include <fstream>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../graphics/EsempioAnalizzato.h"
#include "ApplicazioneProva.h"
#include "ImmaginiProva.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "Main.h"
#include "Pl_shell.h"
#include "ProgettoEsempio.h"
#include "QtMessaggi.h"
#include "QtRisponditore.h"
#include "TastiProva.h"
#include "U_anteprimaintervento.h"
#include "U_diagrammafs.h"
#include "U_disegnorisultati.h"
#include "U_frmcoordinatesuperf.h"
#include "U_frmdettaglisensitivita.h"
#include "U_frel.h"
#include "U_frmgenrel.h"
#include "U_comandirisultati.h"
#include "U_frmrisultatisintesi.h"
#include "U_parametri.h"
#include "U_progetto.h"
#include "U_statusfile.h"
#include "U_strisce.h"
#include "Ze_files.h"
#include "Zecheck.h"
#include "Zegrid.h"

namespace fs = std::filesystem;

namespace {

class Rifiniture : public EsempioAnalizzato {
protected:
    void TearDown() override {
        if (frmCoordinateSuperf) delete frmCoordinateSuperf;
        FileStato.CartellaProgetto.clear();
        EsempioAnalizzato::TearDown();
    }
    static void Rimuovi() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

}  // namespace

// "Genera" with no program for RTF files: the report is written and the
// user is told where it is, in both languages.
TEST_F(Rifiniture, AReportNoProgramOpensSaysWhereItIs) {
    CartellaTemporanea t("rifiniture_relazione");
    FileStato.CartellaProgetto = (t.Percorso() / "lavoro").string();
    Relazione.NomeFile = "relvorn";
    const std::string percorso = (t.Percorso() / "lavoro" / "_relazione" / "relvorn.rtf").string();
    GestoreApertura prima = ImpostaGestoreApertura([](const std::string&) { return false; });
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        fs::remove(percorso);
        RisponditoreScritto r;
        r.Rispondi([](RichiestaModale& q) {
            auto* d = qobject_cast<TfrmGenRel*>(q.dialogo);
            if (!d) return 2;
            CliccaMouse(d->btGenera);
            return 0;
        });
        ComandoGeneraRelazione(nullptr);
        EXPECT_TRUE(fs::exists(percorso)) << lingua;
        const std::string attesa =
            lingua ? "No program was found to open the file." : "Non è stato trovato un programma per aprire il file.";
        EXPECT_TRUE(r.Contiene(attesa)) << lingua;
        EXPECT_TRUE(r.Contiene(percorso)) << lingua;
    }
    ImpostaGestoreApertura(std::move(prima));
}

// A sensitivity value applied clears the results: the status bar no longer
// tells the outcome of the run that made them.
TEST_F(Rifiniture, AnAppliedSensitivityValueClearsTheRunsOutcome) {
    TfrmMAIN m;
    // The main window starts a new project: the sample goes in after it.
    progetto.reset();
    progetto = std::make_unique<ProgettoEsempio>();
    Analizza();
    const QString bordo = QStringLiteral("La superficie critica si trova sul bordo della ricerca");
    m.Panel2->setText(bordo);
    TipoDiagrammaFS = 1;
    const PuntoR punti[3] = {PuntoR(0, 1.2), PuntoR(5000, 1.5), PuntoR(10000, 1.9)};
    DiagrammaFS.curva = LPointR(punti, 3);
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        auto* d = qobject_cast<TfrmDettagliASen*>(q.dialogo);
        if (!d) return 2;
        CliccaMouse(d->ZeCheck1);
        d->ZeGrid1->SetCurrentDataRow(2);
        return 1;
    });
    r.Rispondi(IDYES);
    ASSERT_EQ(DettagliAnalisiSensitivita(&m, VISTA_SENSITIVITA), 1);
    EXPECT_EQ(RisultatiPresenti(), 0);
    EXPECT_FALSE(m.Panel2->text().contains(QStringLiteral("bordo"))) << m.Panel2->text().toStdString();
}

// The summary of a run gives its time; results read from the project's
// files have none, and the summary gives none rather than "0.00 sec".
TEST_F(Rifiniture, ResultsReadFromFilesShowNoTime) {
    CartellaTemporanea t("rifiniture_tempo");
    std::vector<std::string> sottocartelle{"_analysis", "_relazione", "_immagini"};
    const fs::path cartella = t.Percorso() / "lavoro";
    fs::create_directories(cartella);
    FileStato.ImpostaCartelle(3, &sottocartelle, 1);
    FileStato.CartellaProgetto = cartella.generic_string();
    Analizza();
    ComandoRisultati(nullptr);
    ASSERT_NE(frmRisultatiSintesi, nullptr);
    EXPECT_TRUE(frmRisultatiSintesi->Metodo->text().endsWith(QStringLiteral(" sec)")))
        << frmRisultatiSintesi->Metodo->text().toStdString();
    ChiudiFinestreRisultati();
    ASSERT_EQ(SalvaDati(0), 1);
    int legacy = 0;
    ASSERT_EQ(LeggiDatiLavoro((cartella / NOME_FILE_DATI).string(), legacy), 1);
    ASSERT_EQ(RisultatiPresenti(), 1);
    ComandoRisultati(nullptr);
    ASSERT_NE(frmRisultatiSintesi, nullptr);
    const QString metodo = frmRisultatiSintesi->Metodo->text();
    EXPECT_FALSE(metodo.contains(QStringLiteral("sec"))) << metodo.toStdString();
    EXPECT_TRUE(metodo.startsWith(QStringLiteral("Metodo di "))) << metodo.toStdString();
}

// "Coordinate profilo e stratigrafia" closes with its own button and with
// Esc from the table.
TEST_F(Rifiniture, ProfileCoordinatesCloseWithTheirButtonAndEsc) {
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        MostraCoordinateSuperf(nullptr);
        ASSERT_NE(frmCoordinateSuperf, nullptr);
        TfrmCoordinateSuperf* f = frmCoordinateSuperf;
        QCoreApplication::processEvents();
        EXPECT_EQ(f->btChiudi->text(), lingua ? QStringLiteral("Close") : QStringLiteral("Chiudi"));
        EXPECT_TRUE(f->btChiudi->isVisible());
        CliccaMouse(f->btChiudi);
        Rimuovi();
        EXPECT_EQ(frmCoordinateSuperf, nullptr) << lingua;
    }
    MostraCoordinateSuperf(nullptr);
    ASSERT_NE(frmCoordinateSuperf, nullptr);
    QCoreApplication::processEvents();
    frmCoordinateSuperf->ZeGrid1->setFocus();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(frmCoordinateSuperf->ZeGrid1, &esc);
    Rimuovi();
    EXPECT_EQ(frmCoordinateSuperf, nullptr);
}

// The report styles name Tahoma, which is not installed: the chooser shows
// an installed face of its kind, and a change of the size keeps the bold.
TEST_F(Rifiniture, AFaceNotInstalledKeepsItsStyleWhenTheSizeChanges) {
    ASSERT_FALSE(QFontDatabase::hasFamily(QStringLiteral("Tahoma")));
    TFont f;
    f.Name = "Tahoma";
    f.SetSize(14);
    f.Style << fsBold;
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        auto* scelta = q.dialogo->findChild<QFontDialog*>(QStringLiteral("SceltaFont"));
        if (!scelta) return 2;
        // The size field, typed as the user does.
        for (QLineEdit* e : scelta->findChildren<QLineEdit*>()) {
            if (e->text() != QStringLiteral("14")) continue;
            e->setFocus();
            e->selectAll();
            for (QChar c : QStringLiteral("12")) {
                QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(e, &k);
            }
        }
        return 1;
    });
    ASSERT_TRUE(ScegliFontAnteprima(nullptr, f));
    EXPECT_TRUE(QFontDatabase::hasFamily(QString::fromStdString(f.Name))) << f.Name;
    EXPECT_EQ(f.Size(), 12);
    EXPECT_TRUE(f.Style.Contains(fsBold));
}

// The file dialogs show a file's size and date whole.
TEST_F(Rifiniture, FileDialogColumnsHoldTheirTexts) {
    InstallaPiattaformaQt();
    ImpostaGestoreApertura(nullptr);
    CartellaTemporanea t("rifiniture_dialogo");
    std::ofstream(t.Percorso() / "dati.dat", std::ios::binary) << std::string(965, 'x');
    QFileDialog d(nullptr, QStringLiteral("Apri"), QString::fromStdString(t.Percorso().string()));
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setViewMode(QFileDialog::Detail);
    d.show();
    QTreeView* v = d.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(v, nullptr);
    // The listing is read on a thread of the dialog's own.
    AttendiEventi([v] { return v->model()->rowCount(v->rootIndex()) > 0; });
    ASSERT_EQ(v->model()->rowCount(v->rootIndex()), 1);
    QCoreApplication::processEvents();
    const QModelIndex nome = v->model()->index(0, 0, v->rootIndex());
    for (int c = 1; c < v->header()->count(); ++c) {
        if (v->header()->isSectionHidden(c)) continue;
        const QString testo = nome.siblingAtColumn(c).data().toString();
        EXPECT_GE(v->header()->sectionSize(c), v->fontMetrics().horizontalAdvance(testo)) << testo.toStdString();
    }
    SalvaSchermata(d, "dialogo_file.png");
    d.close();
}
