// The chosen language everywhere: every dialog and window of the program is
// opened in English on the sample project, and no visible text of it (the
// title, the captions, the tool tips, the headers and items of its lists,
// tabs, combo boxes and grids, and the message boxes met on the way) holds
// a common word of the Italian interface. The project's stored names (soil
// names, load descriptions, general data, names of the retaining
// structures) are the user's own and are left out.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QTreeWidget>
#include <map>
#include <set>

#include "ApplicazioneProva.h"
#include "ElencoFinestre.h"
#include "SchermoProva.h"
#include "U_comandirisultati.h"
#include "Pl_avanzamento.h"
#include "U_errori.h"
#include "U_frmdettaglisensitivita.h"
#include "U_frmpreview.h"
#include "U_gestionedisegno.h"
#include "Zegrid.h"

namespace {

using namespace elenco_finestre;

const bool SchermoImpostato = ImpostaSchermoProva(1280, 720);

// Words of the program's Italian interface that no English text holds.
const char* const ParoleItaliane[] = {
    "Annulla",   "Accetta",  "Chiudi",     "Errore",     "Errori",      "Superficie", "Superfici", "Dettagli",
    "Stampa",    "Lingua",   "Cartella",   "Scala",      "disegni",     "disegno",    "della",     "delle",
    "dello",     "degli",    "nella",      "sulla",      "Opzioni",     "Salva",      "Apri",      "Terreno",
    "Terreni",   "Carico",   "Carichi",    "Analisi",    "Risultati",   "Verifica",   "Verica",    "Attenzione",
    "Elimina",   "Inserisci", "Modifica",  "Calcolo",    "Falda",       "Pendio",     "Relazione", "pagine",
    "Pagina",    "Larghezza", "Altezza",   "Lunghezza",  "Interventi",  "Intervento", "sicurezza", "coefficienti",
    "Individuazione", "rottura", "lettura", "Aggiungi",  "Cancella",    "Impostazioni", "Riassunto", "Quadro",
    "Descrizione", "Conferma", "maggiormante", "Azzerare", "parametri", "selezionati", "Informazioni",
    "Metodi",    "Tutte",    "Seleziona",  "Definisci",  "Critica",     "Minimo",     "Polilinea", "Linee",
    "metri",     "Leggi",    "Colore",     "Sfondo",     "Generazione", "Posizione",  "Scavo",     "Importa",
    "Numero",    "Conversione", "Lunghezze", "Pressioni", "Forze",      "utilizzati", "Centra",    "Anteprima",
    "Italiano",  "Inglese",  "Committente", "Progettista", "Impresa",
    "Esci", "Metodo", "Strisce", "striscia", "Coefficiente", "Elenco", "Diagramma", "Diagrammi", "Griglia",
    "Generica", "Punto", "Punti", "Profilo", "Stratigrafia", "Tirante", "Muro", "Paratia", "Gradoni", "Sisma",
    "sismica", "Accelerogramma", "Filtro", "Riordino", "Ricalcolo", "Valore", "Valori", "Tipo", "Nome", "Angolo",
    "Coesione", "Peso", "Attrito", "Verticale", "Orizzontale", "Sinistra", "Destra", "Inizio", "Passo", "Genera",
    "Distanza", "Recenti", "Risultato", "Rotazione", "Didascalia", "Caratteri", "minuti", "Grassetto", "Corsivo",
    "Barrato", "Sottolineato", "Tabulazioni", "Tabelle", "Aiuto", "Naturale", "Fronte", "Scrivi", "maggiore", "minore",
    "livello", "Muovi",
};

// The stored names of the sample project, which the windows show as they are.
std::vector<QString> NomiMemorizzati() {
    std::vector<QString> n;
    for (int i = 0; i < ContatoriLavoro.NumeroTerreni; ++i) n.push_back(QString::fromUtf8(Terreni[i].Nome));
    for (int i = 0; i < Pendio.NumeroCarichi; ++i) n.push_back(QString::fromUtf8(Pendio.Carichi[i].Descrizione));
    for (int i = 0; i < 6; ++i) n.push_back(QString::fromUtf8(DatoGenerale(i)));
    for (int i = 0; i < Pendio.NumeroInterventi; ++i) n.push_back(QString::fromUtf8(Pendio.Interventi[i]->Nome));
    // The layers of the drawing the DXF import reads, and the description of
    // a point that the list writes in the object window in place of the
    // program's own.
    for (const char* s : {"PROFILO", "FALDA", "Punto superficie", "Posizione  : x =1060.00;  y=-140.00  m   (superficie n° 12)"})
        n.push_back(QString::fromUtf8(s));
    std::erase_if(n, [](const QString& s) { return s.trimmed().isEmpty(); });
    return n;
}

class Lingua : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        InstallaAdattamentoSchermo();
        progetto = std::make_unique<ProgettoEsempio>();
        ::Lingua = 1;
    }
    void TearDown() override {
        ::Lingua = 0;
        Cancella();
        progetto.reset();
    }

    // One text seen on a window: the Italian words it holds are noted.
    void Testo(const std::string& finestra, const QString& dove, QString t) {
        if (t.trimmed().isEmpty()) return;
        if (Qt::mightBeRichText(t)) {
            QTextDocument d;
            d.setHtml(t);
            t = d.toPlainText();
        }
        for (const QString& n : nomi) t.replace(n, QStringLiteral(" "));
        // A file's path is the user's.
        if (t.trimmed().startsWith(QLatin1Char('/'))) return;
        for (const char* p : ParoleItaliane) {
            const QRegularExpression r(QStringLiteral("(^|[^\\p{L}])") + QString::fromUtf8(p) + QStringLiteral("($|[^\\p{L}])"),
                                       QRegularExpression::CaseInsensitiveOption);
            if (r.match(t).hasMatch()) {
                trovati[finestra].insert(dove.toStdString() + " \"" + t.simplified().toStdString() + "\"");
                return;
            }
        }
    }

    // Every visible text of the window.
    void Controlla(QWidget* w, const std::string& nome) {
        if (!w->isVisible()) w->show();
        QCoreApplication::processEvents();
        Testo(nome, QStringLiteral("title"), w->windowTitle());
        Testo(nome, QStringLiteral("tool tip"), w->toolTip());
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (c->isWindow() || !c->isVisibleTo(w)) continue;
            const QString chi = QString::fromLatin1(c->metaObject()->className()) + QLatin1Char(' ') + c->objectName();
            Testo(nome, chi + QStringLiteral(" tool tip"), c->toolTip());
            if (auto* l = qobject_cast<QLabel*>(c)) Testo(nome, chi, l->text());
            if (auto* b = qobject_cast<QAbstractButton*>(c)) Testo(nome, chi, b->text());
            if (auto* g = qobject_cast<QGroupBox*>(c)) Testo(nome, chi, g->title());
            if (auto* t = qobject_cast<QTabWidget*>(c))
                for (int i = 0; i < t->count(); ++i) {
                    Testo(nome, chi + QStringLiteral(" tab"), t->tabText(i));
                    Testo(nome, chi + QStringLiteral(" tab tool tip"), t->tabToolTip(i));
                }
            if (auto* k = qobject_cast<QComboBox*>(c))
                for (int i = 0; i < k->count(); ++i) Testo(nome, chi + QStringLiteral(" item"), k->itemText(i));
            if (auto* l = qobject_cast<QListWidget*>(c))
                for (int i = 0; i < l->count(); ++i) Testo(nome, chi + QStringLiteral(" item"), l->item(i)->text());
            if (auto* h = qobject_cast<QHeaderView*>(c); h && h->model())
                for (int i = 0; i < h->count(); ++i)
                    Testo(nome, chi + QStringLiteral(" header"), h->model()->headerData(i, h->orientation()).toString());
            if (auto* g = qobject_cast<ZeGrid*>(c))
                for (int i = 0; i < g->ColCount(); ++i) Testo(nome, chi + QStringLiteral(" header"), g->Cells(i, 0));
        }
        ++controllate;
    }

    // No Italian text was seen; otherwise they are listed by window.
    void NessunoTrovato() {
        std::string s;
        for (const auto& [n, t] : trovati) {
            s += n + ":\n";
            for (const std::string& x : t) s += "  " + x + "\n";
        }
        EXPECT_TRUE(trovati.empty()) << "Italian texts in English:\n" << s;
    }

    void Esegui(const std::vector<Finestra>& finestre) {
        nomi = NomiMemorizzati();
        for (const Finestra& f : finestre) {
            SCOPED_TRACE(f.nome);
            ApriEChiudi(
                f, [&](QDialog* d) { Controlla(d, std::string(f.nome) + " " + d->metaObject()->className()); },
                [&](QWidget* w) { Controlla(w, f.nome); },
                [&](const MessaggioPiattaforma& m) {
                    Testo(f.nome, QStringLiteral("message"), QString::fromStdString(m.testo));
                    Testo(f.nome, QStringLiteral("message title"), QString::fromStdString(m.titolo));
                });
            QCoreApplication::processEvents();
            Cancella();
        }
        NessunoTrovato();
        EXPECT_GE(controllate, static_cast<int>(finestre.size()));
    }

    std::unique_ptr<ProgettoEsempio> progetto;
    std::vector<QString> nomi;
    std::map<std::string, std::set<std::string>> trovati;
    int controllate = 0;
};

TEST_F(Lingua, DataDialogsSpeakEnglish) { Esegui(FinestreDati()); }

TEST_F(Lingua, SettingsDialogsSpeakEnglish) { Esegui(FinestreImpostazioni()); }

TEST_F(Lingua, ResultDialogsSpeakEnglish) {
    esempio::RicercaEsempio();
    esempio::Analizza(1);
    ASSERT_EQ(RisultatiPresenti(), 1);
    Esegui(FinestreRisultati(*progetto));
    ChiudiFinestreRisultati();
}

// What the program says outside the listed windows in English: the
// progress window's titles of an analysis, the texts of the error list, the
// question of the sensitivity details and the print preview.
TEST_F(Lingua, ProgressTitlesErrorTextsAndQuestionsSpeakEnglish) {
    nomi = NomiMemorizzati();
    std::vector<std::string> titoli;
    GestoreInterruzione g;
    g.apri = [&](const std::string& d) { titoli.push_back(d); };
    g.chiudi = [] {};
    g.elaboraMessaggi = [] {};
    GestoreInterruzione prima = ImpostaGestoreInterruzione(std::move(g));
    esempio::RicercaEsempio();
    esempio::Analizza(1);
    ImpostaGestoreInterruzione(std::move(prima));
    ASSERT_FALSE(titoli.empty());
    for (const std::string& t : titoli) Testo("progress window", QStringLiteral("title"), QString::fromStdString(t));

    CaricaMessaggiErrore();
    for (int codice = PRIMO_CODICE_ERRORE; codice < PRIMO_CODICE_ERRORE + NUMERO_TESTI_ERRORE; ++codice) {
        RecordErrore e;
        e.codice = codice;
        Testo("error list", QStringLiteral("entry %1").arg(codice), QString::fromStdString(TestoVoceErrore(e, nullptr)));
    }

    int applica = 1, riga = 0;
    static LPointR punti;
    RisponditoreScritto r;
    r.Rispondi([&](RichiestaModale& q) {
        EXPECT_NE(q.messaggio, nullptr);
        if (!q.messaggio) return 0;
        Testo("sensitivity details", QStringLiteral("question"), QString::fromStdString(q.messaggio->testo));
        Testo("sensitivity details", QStringLiteral("question title"), QString::fromStdString(q.messaggio->titolo));
        return static_cast<int>(IDNO);
    });
    {
        TfrmDettagliASen d(nullptr, &applica, &riga, &punti);
        d.show();
        d.done(IDOK);
    }
    ASSERT_EQ(r.Richieste().size(), 1u);

    // The print preview's status bar.
    struct NessunaVista : PittoreViste {
        void DisegnaVista(Ze_Dxf*, int) override {}
    } pittore;
    QPrinter stampante(QPrinter::HighResolution);
    stampante.setOutputFormat(QPrinter::PdfFormat);
    stampante.setOutputFileName(QCoreApplication::applicationDirPath() + QStringLiteral("/lingua_anteprima.pdf"));
    {
        TfrmPreview p(nullptr, nullptr, Impaginatore, &pittore, &stampante);
        Controlla(&p, "print preview");
        EXPECT_TRUE(p.PanelScala->text().startsWith(QStringLiteral("Scale 1:"))) << p.PanelScala->text().toStdString();
        EXPECT_TRUE(p.Panel3->text().startsWith(QStringLiteral("No. of drawings"))) << p.Panel3->text().toStdString();
    }
    NessunoTrovato();
}

}  // namespace
