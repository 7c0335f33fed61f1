// The surface numbers of the error list are those of the surfaces table, as
// the user meets them: a project whose slicing leaves many surfaces without
// a factor (status 101, slice areas that do not add up), opened from the
// File menu, analysed by Bishop with the surfaces sorted, then sorted
// again, recalculated by another method, saved and opened again. After
// each step every entry of the list names a row of the table that has no
// factor for the entry's method, and the error-list window shows those
// numbers, in both languages.
#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <filesystem>
#include <cstring>
#include <set>
#include <string>

#include "AiutiTest.h"
#include "Analisi.h"
#include "ApplicazioneProva.h"
#include "DialoghiFile.h"
#include "Dati.h"
#include "ImmaginiProva.h"
#include "Main.h"
#include "QtRisponditore.h"
#include "RegistroMessaggi.h"
#include "SchermoProva.h"
#include "TastiProva.h"
#include "U_configurazione.h"
#include "U_errori.h"
#include "U_progetto.h"
#include "U_frmcerchi.h"
#include "U_frmcheckdati.h"
#include "U_frmerrori.h"
#include "U_frmfiltro.h"
#include "U_frmgrafica.h"
#include "U_statusfile.h"
#include "U_tabellerisultati.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"
#include "Radiog.h"
#include "Zegrid.h"

namespace fs = std::filesystem;

namespace {

const bool SchermoImpostato = ImpostaSchermoProva(1280, 720);

class NumerazioneErrori : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        cartella = std::make_unique<CartellaProva>("numerazione_errori");
        ImpostaCartellaConfigurazione(cartella->Percorso().string());
        PrimoDisegnoFatto = 1;
        Lingua = 0;
        CaricaMessaggiErrore();
        const fs::path p = cartella->Percorso() / "p";
        fs::create_directories(p);
        fs::copy_file(PercorsoSorgente("tests/data/progetti/status101-no-error-dati.dat"), p / "dati.dat");
        FileStato.CartellaProgetto = p.string();
        vrn = cartella->Percorso() / "p.vrn";
        ASSERT_EQ(1, FileStato.ScriviFileStato(vrn.generic_string()));
        FileStato.CartellaProgetto.clear();
    }
    void TearDown() override {
        DistruggiFrmErrori();
        FileStato.CartellaProgetto.clear();
        ImpostaCartellaConfigurazione(std::string());
        cartella.reset();
        Lingua = 0;
        CaricaMessaggiErrore();
    }

    // "Apri" of the File menu, choosing p.vrn in the open dialog.
    void Apri(TfrmMAIN& m) {
        const std::vector<QString> richieste = ApriProgetto(m, vrn);
        ASSERT_FALSE(richieste.empty());
        ASSERT_EQ(richieste.front(), QStringLiteral("OpenDialog"));
    }

    // The text of data row r of the error-list window, as its grid paints it.
    static QString RigaErrori(int r) {
        QVariant v;
        frmErrori->Griglia->OnCellLoaded(frmErrori->Griglia, 1, r, v);
        return v.toString();
    }
    // The text of column c of the surfaces table's row for surface number n.
    static QString CellaTabella(int n, int c) {
        for (int r = 1; r <= frmCerchi->ZeGrid1->DataRowCount; ++r) {
            QVariant v;
            frmCerchi->ZeGrid1->OnCellLoaded(frmCerchi->ZeGrid1, 1, r, v);
            if (v.toInt() != n) continue;
            frmCerchi->ZeGrid1->OnCellLoaded(frmCerchi->ZeGrid1, c, r, v);
            return v.toString();
        }
        return QString();
    }

    // Every entry names a surface of the table without a factor for the
    // entry's method (its status text in the table's status column when that
    // method is the current one), and every such surface has its entry. The
    // window's rows show the numbers of the first entries of each kind.
    void Controlla(TfrmMAIN& m, const char* passo) {
        SCOPED_TRACE(passo);
        const int metodo = OpzioniAnalisi.MetodoCorrente;
        std::set<int> conVoce, senzaFattore;
        for (int i = 0; i < NumeroErrori; ++i) {
            const RecordErrore& e = ListaErrori[i];
            if (e.argomenti[0] == -1) continue;
            ASSERT_GE(e.argomenti[0], 1) << i;
            ASSERT_LE(e.argomenti[0], IntestazioneRisultati.NumeroSuperfici) << i;
            EXPECT_GT(SuperficiAnalizzate[e.argomenti[0] - 1].stato[e.valore], 100) << "entry " << i;
            if (e.valore == metodo) conVoce.insert(e.argomenti[0]);
        }
        for (int i = 0; i < IntestazioneRisultati.NumeroSuperfici; ++i)
            if (SuperficiAnalizzate[i].stato[metodo] > 100) senzaFattore.insert(i + 1);
        EXPECT_FALSE(senzaFattore.empty());
        EXPECT_EQ(conVoce, senzaFattore);

        // What the user reads: the error window's numbers and the table's
        // status column on those rows.
        m.Comando("Visualizzaerrori1")->trigger();
        m.Comando("Superficicalcolate1")->trigger();
        ASSERT_NE(frmErrori, nullptr);
        ASSERT_NE(frmCerchi, nullptr);
        int letti = 0;
        const QRegularExpression elenco(Lingua == 1 ? QStringLiteral("surfaces: ([0-9, ]+)")
                                                    : QStringLiteral("superfici: ([0-9, ]+)"));
        for (int r = 1; r <= frmErrori->Griglia->DataRowCount; ++r) {
            const QString riga = RigaErrori(r);
            const QRegularExpressionMatch t = elenco.match(riga);
            if (!t.hasMatch()) continue;
            for (const QString& n : t.captured(1).split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
                const QString stato = CellaTabella(n.toInt(), 5);
                EXPECT_FALSE(stato.isEmpty()) << riga.toStdString() << ": no row " << n.toStdString();
                EXPECT_EQ(stato.contains(QLatin1Char('[')), false)
                    << riga.toStdString() << ": row " << n.toStdString() << " shows " << stato.toStdString();
                ++letti;
            }
        }
        EXPECT_GT(letti, 0);
    }

    // The command of the menu whose dialog (of type D) the user answers by
    // choosing item `voce` of its options and accepting.
    template <class D>
    static void Scegli(TfrmMAIN& m, const char* comando, int voce) {
        RisponditoreScritto r;
        r.Rispondi([voce](RichiestaModale& q) {
            auto* d = qobject_cast<D*>(q.dialogo);
            EXPECT_NE(d, nullptr) << q.nome.toStdString();
            if (!d) return 2;
            d->RadioG1->ClickVoce(voce);
            CliccaMouse(d->Button1);
            return 0;
        });
        m.Comando(comando)->trigger();
        EXPECT_EQ(r.Richieste().size(), 1u) << comando;
    }

    // The main window at 1280 x 720, the error list and the surfaces table.
    static void Schermate(TfrmMAIN& m, const std::string& nome) {
        QCoreApplication::processEvents();
        SalvaSchermata(m, nome + ".png");
        SalvaSchermata(*frmErrori, nome + "_elenco.png");
        SalvaSchermata(*frmCerchi, nome + "_tabella.png");
    }

    std::unique_ptr<CartellaProva> cartella;
    fs::path vrn;
};

TEST_F(NumerazioneErrori, EveryNumberTheUserReadsIsTheSurfacesTablesAfterSortAndRecalculation) {
    TfrmMAIN m;
    m.resize(1280, 720);
    m.show();
    Apri(m);
    ASSERT_GT(ContatoriLavoro.NumeroTerreni, 0);
    OpzioniAnalisi.MetodoCorrente = METODO_BISHOP;
    OpzioniAnalisi.RiordinoSuperfici = 1;
    {
        // The data check's warnings: "Avvia analisi" goes on.
        RisponditoreScritto r;
        r.Rispondi([](RichiestaModale& q) {
            auto* d = qobject_cast<TfrmCheckDati*>(q.dialogo);
            EXPECT_NE(d, nullptr) << q.nome.toStdString();
            if (d) CliccaMouse(d->btAvvia);
            return 0;
        });
        m.Comando("Analisi2")->trigger();
    }
    ASSERT_EQ(RisultatiPresenti(), 1);
    Controlla(m, "the run");
    Schermate(m, "numerazione_errori_analisi");

    // "Riordino" by the downstream abscissa, the dialog worked as the user
    // does.
    Scegli<TfrmRiordino>(m, "Riordino1", 4);
    ASSERT_EQ(OpzioniAnalisi.CriterioRiordino, 4);
    Controlla(m, "the sort");

    // "Ricalcolo" by Janbu: its entries join Bishop's, and the results are
    // sorted again.
    Scegli<TfrmRicalcolo>(m, "Ricalcolo1", METODO_JANBU);
    ASSERT_EQ(OpzioniAnalisi.MetodoCorrente, METODO_JANBU);
    std::set<int> metodi;
    for (int i = 0; i < NumeroErrori; ++i) metodi.insert(ListaErrori[i].valore);
    EXPECT_EQ(metodi, (std::set<int>{METODO_BISHOP, METODO_JANBU}));
    Controlla(m, "the recalculation");

    // Saved and opened again, in English: the entries as they were, and the
    // window's numbers still the table's.
    {
        RisponditoreScritto r;
        m.Comando("Salva1")->trigger();
    }
    std::vector<RecordErrore> salvate(ListaErrori, ListaErrori + NumeroErrori);
    DistruggiFrmErrori();
    delete frmCerchi;
    Lingua = 1;
    Apri(m);
    ASSERT_EQ(RisultatiPresenti(), 1);
    ASSERT_EQ(NumeroErrori, static_cast<int>(salvate.size()));
    for (int i = 0; i < NumeroErrori; ++i)
        EXPECT_EQ(0, std::memcmp(&ListaErrori[i], &salvate[static_cast<size_t>(i)], sizeof(RecordErrore))) << i;
    Controlla(m, "opened again");
    Schermate(m, "numerazione_errori_riaperto_en");
    delete frmCerchi;
}

}  // namespace
