// The chosen language everywhere: every dialog and window of the program is
// opened in English on the sample project, and no visible text of it (the
// title, the captions, the tool tips, the headers and items of its lists,
// tabs, combo boxes and grids, and the message boxes met on the way) holds
// a common word of the Italian interface. The project's stored names (soil
// names, load descriptions, general data, names of the retaining
// structures) are the user's own and are left out. Every page of a window's
// tabs and every item of its menus is read, the graphical input's
// right-click menu as a right press opens it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QRadioButton>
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
#include "Pl_canvasregistro.h"
#include "Relazionevorn.h"
#include "SorgenteFigure.h"
#include "U_frel.h"
#include "U_frmgrafica.h"
#include "U_frminputgrafico.h"
#include "U_ricalcolo.h"
#include "Ze_metodi.h"
#include "Ze_msg.h"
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
    // Units as the Italian program writes them, the case box, the tables'
    // and the options' words, the graphical input's menu.
    "mq", "mc", "cmq", "mmq", "ftq", "ftc", "inchq", "caso", "sisma", "usata", "calcolate", "completo",
    "Percentuale", "Resistenza", "Entrambe", "Totale", "Ripristina", "Esporta", "Specchia", "Visualizza", "Trasla",
    "stato", "Dati", "Durata", "Periodo", "stampa", "Titolo", "Paragrafo", "Contenuti", "Altro", "Tabella", "Positiva",
    "verso", "metro",
    // The Italian numbering: English writes "No.".
    "n°",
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

    // The texts of the window's visible children.
    void Figli(QWidget* w, const std::string& nome) {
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
    }

    // Every text of the window: its title, its children on every page of
    // its tabs, and the items of its menus.
    void Controlla(QWidget* w, const std::string& nome) {
        if (!w->isVisible()) w->show();
        QCoreApplication::processEvents();
        Testo(nome, QStringLiteral("title"), w->windowTitle());
        Testo(nome, QStringLiteral("tool tip"), w->toolTip());
        Figli(w, nome);
        for (QTabWidget* t : w->findChildren<QTabWidget*>()) {
            const int prima = t->currentIndex();
            for (int i = 0; i < t->count(); ++i) {
                t->setCurrentIndex(i);
                Figli(w, nome);
            }
            t->setCurrentIndex(prima);
        }
        for (QMenu* m : w->findChildren<QMenu*>()) Menu(m, nome);
        ++controllate;
    }

    void Menu(QMenu* m, const std::string& nome) {
        const QString chi = QStringLiteral("menu ") + m->objectName();
        Testo(nome, chi, m->title());
        for (QAction* a : m->actions()) {
            Testo(nome, chi + QStringLiteral(" item"), a->text());
            if (a->toolTip() != a->text()) Testo(nome, chi + QStringLiteral(" item tool tip"), a->toolTip());
        }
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

// The graphical input's right-click menu, opened by a right press on the
// drawing, and the history its last item shows.
TEST_F(Lingua, GraphicalInputMenuSpeaksEnglish) {
    nomi = NomiMemorizzati();
    TfrmInputGrafico* g = ApriFinestraInputGrafico(nullptr);
    ASSERT_NE(g, nullptr);
    g->resize(1200, 700);
    QCoreApplication::processEvents();
    const QPointF p = QRectF(g->AreaLibera()).center();
    QMouseEvent giu(QEvent::MouseButtonPress, p, g->mapToGlobal(p), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(g, &giu);
    QMouseEvent su(QEvent::MouseButtonRelease, p, g->mapToGlobal(p), Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(g, &su);
    ASSERT_TRUE(g->PopupMenu1->isVisible());
    g->PopupMenu1->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/lingua_menu_inputgrafico.png"));
    Menu(g->PopupMenu1, "graphical input's menu");
    EXPECT_EQ(g->Annulla1->text().section(QLatin1Char('\t'), 0, 0), QStringLiteral("Undo"));
    g->PopupMenu1->close();
    Controlla(g, "graphical input");
    g->Visualizzastato1->trigger();
    QCoreApplication::processEvents();
    ASSERT_NE(frmListEventi, nullptr);
    Controlla(frmListEventi, "history");
    frmListEventi->close();
    Chiudi(g);
    Cancella();
    NessunoTrovato();
}

// Units of the imperial and the metric system: the windows write squares
// and cubes as superscripts in English, never the Italian "q" and "c".
TEST_F(Lingua, UnitsOfEveryKindSpeakEnglish) {
    nomi = NomiMemorizzati();
    esempio::RicercaEsempio();
    esempio::Analizza(1);
    ASSERT_EQ(RisultatiPresenti(), 1);
    const RecordUnita prima = ImpostazioniUnita;
    struct Sistema {
        const char* nome;
        RecordUnita unita;
        const char* area;
        const char* peso;
    };
    const Sistema sistemi[] = {
        {"metric", RecordUnita{0, 1, 2, 2, 1, 0, 1, 0}, "cm\u00b2", "kN/m\u00b3"},
        {"imperial", RecordUnita{4, 5, 5, 5, 6, 9, 8, 0}, "inch\u00b2", "lb/ft\u00b3"},
    };
    for (const Sistema& k : sistemi) {
        SCOPED_TRACE(k.nome);
        ImpostazioniUnita = k.unita;
        EXPECT_EQ(NomeUnita(AREA), k.area);
        EXPECT_EQ(NomeUnita(PESO), k.peso);
        EXPECT_EQ(EtichettaUnita(VOLUME), k.unita.Lunghezza1 == 4 ? "[ft\u00b3]" : "[m\u00b3]");
        const std::string n = std::string("units ") + k.nome;
        MostraElencoTerreni(nullptr);
        Controlla(frmNewElencoTerreniRocce, n + " soils");
        frmNewElencoTerreniRocce->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/lingua_terreni_") +
                                             QString::fromLatin1(k.nome) + QStringLiteral(".png"));
        Chiudi(frmNewElencoTerreniRocce);
        {
            TfrmUmisura u(nullptr);
            Controlla(&u, n + " dialog");
            u.PageControl1->setCurrentIndex(2);
            u.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/lingua_unita_pressioni.png"));
        }
        ComandoSuperficiCalcolate(nullptr);
        ASSERT_NE(frmCerchi, nullptr);
        Controlla(frmCerchi, n + " surfaces table");
        ChiudiFinestreRisultati();
        Cancella();
    }
    ImpostazioniUnita = prima;
    // The Italian program keeps its own names.
    ::Lingua = 0;
    EXPECT_EQ(NomeUnita(VOLUME), "mc");
    EXPECT_EQ(NomeUnita(PRESS2), "kg/mq");
    ::Lingua = 1;
    NessunoTrovato();
}

namespace {

// The figures of the results window for a report, with the texts each one
// drew at the moment the report asked for it.
struct FigureConTesti : SorgenteFigure {
    SorgenteFigure* vera = nullptr;
    std::vector<std::string> testi;
    std::vector<int> lingue;
    bool ImmagineVista(int vista, int superficie, std::vector<uint8_t>& jpeg, int& larghezza, int& altezza) override {
        CanvasRegistro c;
        c.Larghezza = 1600;
        c.Altezza = 1000;
        lingue.push_back(::Lingua);
        if (vera->DisegnaVista(vista, superficie, c, c.Larghezza, c.Altezza))
            for (const ChiamataCanvas& k : c.Di("TextOut")) testi.push_back(k.Testo);
        return vera->ImmagineVista(vista, superficie, jpeg, larghezza, altezza);
    }
};

}  // namespace

// A seismic analysis under the 2018 code: the case box of the factors, the
// surface counter and the method names speak English in the English
// program, and an English report made by the Italian program draws its
// figures in English too.
TEST_F(Lingua, CaseBoxCounterMethodAndReportFiguresSpeakEnglish) {
    nomi = NomiMemorizzati();
    ContatoriLavoro.Normativa = 2;
    OpzioniCalcolo.CasoPC = OpzioniCalcolo.CasoA2M2 = 1;
    OpzioniCalcolo.CalcoloStatico = OpzioniCalcolo.CalcoloSismico = 1;
    CoefficientiSismici.AgSuGSLV = 10.0;
    esempio::RicercaEsempio();
    OpzioniAnalisi.MetodoCorrente = METODO_JANBU_COMPLETO;
    esempio::Analizza(1);
    ASSERT_EQ(RisultatiPresenti(), 1);
    int sismica = -1;
    for (int i = 0; i < IntestazioneRisultati.NumeroSuperfici && sismica < 0; ++i)
        if (SuperficiAnalizzate[i].sisma != 0 && SuperficiAnalizzate[i].caso == 1) sismica = i;
    ASSERT_GE(sismica, 0);
    EXPECT_EQ(DescrizioneCasoFigura(SuperficiAnalizzate[sismica], true).substr(0, 26), " [case A2M2 * seismic SLV ");

    TfrmGrafica* g = ApriFinestraGrafica(nullptr);
    ASSERT_NE(g, nullptr);
    g->resize(1200, 700);
    g->show();
    QCoreApplication::processEvents();
    if (g->CodiceVista() < 4) g->btCerchiClick();
    g->SelezionaSuperficie(sismica);
    QCoreApplication::processEvents();
    Controlla(g, "results window");
    EXPECT_TRUE(g->PC->text().contains(QStringLiteral("[case A2M2 * seismic SLV H"))) << g->PC->text().toStdString();
    EXPECT_EQ(g->PM->text(), QStringLiteral("JANBU GENERALIZED"));
    // Both panels show their whole text.
    for (QLabel* l : {g->PC, g->PM})
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width()) << l->text().toStdString();
    g->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/lingua_grafica_caso.png"));
    ASSERT_NE(FigureFinestraRisultati, nullptr);
    {
        CanvasRegistro c;
        ASSERT_TRUE(FigureFinestraRisultati->DisegnaVista(VISTA_SUPERFICIE, sismica, c, 1600, 1000));
        bool caso = false, metodo = false;
        for (const ChiamataCanvas& k : c.Di("TextOut")) {
            Testo("FS box", QStringLiteral("drawn"), QString::fromStdString(k.Testo));
            caso = caso || k.Testo.find("[case A2M2 * seismic SLV H") != std::string::npos;
            metodo = metodo || k.Testo == "JANBU GENERALIZED";
        }
        EXPECT_TRUE(caso);
        EXPECT_TRUE(metodo);
    }

    // The Italian program makes an English report with figures.
    ::Lingua = 0;
    Relazione = cRelazione();
    Relazione.StampaDisegni = 1;
    Relazione.DisegnoSuperficie = 1;
    MetodiStampa[METODO_JANBU_COMPLETO] = MetodiDettaglio[METODO_JANBU_COMPLETO] = 1;
    FigureConTesti figure;
    figure.vera = FigureFinestraRisultati;
    const std::string percorso = (QCoreApplication::applicationDirPath() + QStringLiteral("/lingua_figure_en.rtf")).toStdString();
    bool ok = false;
    {
        RelazioneVorn r(&ok, percorso, "Vorn", true, 0);
        ASSERT_TRUE(ok);
        r.Figure = &figure;
        ASSERT_TRUE(r.Scrivi());
        EXPECT_NE(r.Contenuto().find("JANBU GENERALIZED"), std::string::npos);
        EXPECT_EQ(r.Contenuto().find("COMPLETO"), std::string::npos);
    }
    EXPECT_EQ(::Lingua, 0);
    ::Lingua = 1;
    ASSERT_FALSE(figure.testi.empty());
    for (int l : figure.lingue) EXPECT_EQ(l, 1);
    bool caso = false;
    for (const std::string& t : figure.testi) {
        Testo("English report's figures", QStringLiteral("drawn"), QString::fromStdString(t));
        caso = caso || t.find("[case ") != std::string::npos;
    }
    EXPECT_TRUE(caso);
    Relazione = cRelazione();
    ChiudiFinestra(g);
    Cancella();
    NessunoTrovato();
}

// The report dialog starts on the program's language.
TEST_F(Lingua, ReportDialogStartsOnTheProgramsLanguage) {
    for (int lingua : {0, 1}) {
        ::Lingua = lingua;
        TfrmGenRel d(nullptr);
        EXPECT_EQ(d.rbInglese->isChecked(), lingua == 1);
        EXPECT_EQ(d.rbItaliano->isChecked(), lingua == 0);
    }
}

}  // namespace
