// The stratigraphy and water-line commands of the graphical input, driven
// with real mouse and key events where the window passes them on (presses,
// keys) and through the commands' own entry points for the drags and the
// releases. Every committed edit takes exactly one undo level and is undone
// to the byte; every refused edit leaves the model byte for byte as it was.
#include <gtest/gtest.h>

#include <QPixmap>
#include <QPointer>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <vector>

#include "AiutiInputGrafico.h"
#include "ApplicazioneProva.h"
#include "Dati.h"
#include "Pl_messaggi.h"
#include "QtCanvas.h"
#include "QtRisponditore.h"
#include "RegistroMessaggi.h"
#include "TastiProva.h"
#include "U_frmassegnaterreno.h"
#include "U_frmcoordinatefalda.h"
#include "U_frmdistanza.h"
#include "U_frminputgrafico.h"
#include "U_frmmodificapunto.h"
#include "U_frmopzioniambiente.h"
#include "U_frmpunto.h"
#include "U_inputgrafico.h"
#include "U_listeventi.h"
#include "U_pendio.h"
#include "U_terraarmata.h"
#include "Ze_files.h"
#include "Ze_stream.h"

namespace {

// A new project on the extent (0, 0)-(100, 50), scale 100, a 2 m grid with
// both snaps on, in a window of 0.1 pixel per logical unit (10 px per metre).
class Strati : public ConApplicazione, public ::testing::Test {
protected:
    TfrmInputGrafico w;
    RegistroMessaggi messaggi;
    // The modal dialogs: answered by name (the soil dialog accepts the soil
    // it shows unless a test says otherwise).
    std::function<int(RichiestaModale&)> dialoghi;
    std::vector<QString> aperti;
    Risponditore precedente;
    const int livelliUndo = LivelliUndo;

    Strati() {
        LivelliUndo = LivelliUndoMassimi;  // room for every edit of a test
        LiberaEventi();
        EstensioneProva(PuntoR(0, 0), PuntoR(100, 50));
        Pendio.ImpostaEstensione(Estensione.Origine, Estensione.Estremo);
        VistaProva(2.0);
        OpzioniGriglia.TolleranzaPunto = 0.5;
        LivelloMessaggi = 1;
        FaseGrafica = 0;
        StratoEvidenziato = -1;
        AggiornaPuntiAggancio();
        w.resize(1050 + (1280 - w.AreaLibera().width()), 800);  // a drawing area 1050 px wide
        w.ZoomtClick();
        precedente = ImpostaRisponditore([this](RichiestaModale& r) {
            aperti.push_back(r.nome);
            if (dialoghi) return dialoghi(r);
            return r.nome == QStringLiteral("frmAssegnaTerreno") ? int(IDOK) : int(IDCANCEL);
        });
    }
    ~Strati() override {
        ImpostaRisponditore(std::move(precedente));
        LiberaEventi();
        LivelliUndo = livelliUndo;
    }

    QPointF Pixel(PuntoR p) {
        Mappatura m;
        EXPECT_TRUE(w.ImpostaMappatura(m));
        const TPoint d = m.LogicoADispositivo(p.ConvertiTPoint(ScalaDisegno));
        return QPointF(d.x, d.y);
    }
    void Premi(PuntoR p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers k = Qt::NoModifier) {
        const QPointF d = Pixel(p);
        QMouseEvent e(QEvent::MouseButtonPress, d, d, b, b, k);
        QCoreApplication::sendEvent(&w, &e);
    }
    void Rilascia(PuntoR p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers k = Qt::NoModifier) {
        const QPointF d = Pixel(p);
        QMouseEvent e(QEvent::MouseButtonRelease, d, d, b, Qt::NoButton, k);
        QCoreApplication::sendEvent(&w, &e);
    }
    void Clic(PuntoR p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers k = Qt::NoModifier) {
        Premi(p, b, k);
        Rilascia(p, b, k);
    }
    // A drag from a to b through the layer's commands, with the points the
    // window would give them (the release snapped as the window snaps it):
    // exact to the millimetre and also where the window shows no pixel (off
    // the extent). Real mouse drags are driven by the window's own tests.
    void Trascina(PuntoR a, PuntoR b, Qt::KeyboardModifiers k = Qt::NoModifier) {
        const TPoint pa = a.ConvertiTPoint(ScalaDisegno);
        if (w.Livello == LIVELLO_STRATI)
            w.ComandoStrati(Qt::LeftButton, k, pa);
        else
            w.ComandoFalde(Qt::LeftButton, k, AgganciaPuntoSchermo(pa.x, pa.y, w.AgganciaGriglia, 1));
        const TPoint m = b.ConvertiTPoint(ScalaDisegno);
        const int griglia = (k & Qt::ShiftModifier) ? 0 : 1;
        const TPoint r = AgganciaPuntoSchermo(m.x, m.y, griglia, 1).ConvertiTPoint(ScalaDisegno);
        if (w.Livello == LIVELLO_STRATI) {
            w.TrascinaPuntoStrati(m);
            w.RilascioPuntoStrati(k, r);
        } else {
            w.TrascinaPuntoFalda(m);
            w.RilascioPuntoFalda(k, r);
        }
    }
    void Linea(std::initializer_list<PuntoR> punti) {
        for (PuntoR p : punti) Clic(p);
    }
    void Inserisci() { w.findChild<QToolButton*>(QStringLiteral("btIns"))->click(); }
    void Annulla() {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Backspace, Qt::AltModifier);
        QCoreApplication::sendEvent(&w, &e);
    }
    // The two strata used by most tests: a five-point profile and one
    // boundary below it, both drawn with the mouse.
    void DueStrati() {
        w.ImpostaLivello(LIVELLO_STRATI);
        Inserisci();
        Linea({{0, 20}, {30, 20}, {60, 40}, {80, 40}, {100, 40}});
        Inserisci();
        Linea({{0, 10}, {50, 16}, {100, 26}});
        ASSERT_EQ(Pendio.NumeroSuperfici, 2);
        ASSERT_EQ(Pendio.NumeroStrati, 2);
    }
    // The point dialog answers with one coordinate typed (0 X, 1 Y).
    void PuntoDigitato(int coordinata, const char* testo) {
        dialoghi = [=](RichiestaModale& r) {
            auto* d = qobject_cast<TfrmModificaPunto*>(r.dialogo);
            if (!d) return IDCANCEL;
            DigitaNelCampo(*(coordinata == 0 ? d->ZeEdit1 : d->ZeEdit2), QString::fromLatin1(testo));
            return IDOK;
        };
    }
    // The picture of the window as it paints itself, with what the
    // commands show on top of the model.
    void Foto(const char* nome) { EXPECT_TRUE(w.grab().save(QString::fromLatin1(nome))); }
};

TEST_F(Strati, SurfacesDrawnWithTheMouseTakeOneUndoLevelEach) {
    w.ImpostaLivello(LIVELLO_STRATI);
    const std::vector<uint8_t> vuoto = ByteModello();
    Inserisci();
    EXPECT_EQ(w.Strumento, STRUMENTO_INSERISCI);
    Clic({0, 20});
    EXPECT_EQ(FaseGrafica, 8);
    Clic({0, 30});  // a second point on the left side is ignored
    EXPECT_EQ(w.PolilineaInCorso.NumeroVertici(), 1);
    Clic({30, 20});
    Clic({20, 24});  // going back is refused without a word
    EXPECT_EQ(w.PolilineaInCorso.NumeroVertici(), 2);
    EXPECT_EQ(messaggi.Numero(), 0u);
    ASSERT_NE(frmPunto, nullptr);  // the keypad shows the last vertex
    EXPECT_EQ(frmPunto->Punto, PuntoR(30, 20));
    // The rubber band follows the mouse from the snapped point.
    w.ElasticoNuovaSuperficie(PuntoR(33, 21.5).ConvertiTPoint(ScalaDisegno));
    EXPECT_EQ(w.PuntoTraccia, PuntoR(3300, 2150));
    bool senzaAnnulla = false;
    dialoghi = [&](RichiestaModale& r) {
        auto* d = qobject_cast<TfrmAssegnaTerreno*>(r.dialogo);
        if (!d) return IDCANCEL;
        senzaAnnulla = d->Button2->isHidden();
        return IDOK;
    };
    Linea({{60, 40}, {80, 40}, {100, 40}});
    // The profile is complete when it reaches the right side.
    ASSERT_EQ(Pendio.NumeroSuperfici, 1);
    EXPECT_EQ(Pendio.Superfici[0].NumeroPunti, 5);
    EXPECT_EQ(Pendio.NumeroStrati, 1);
    EXPECT_TRUE(senzaAnnulla);
    EXPECT_EQ(StratoEvidenziato, 0);
    EXPECT_EQ(w.Strumento, STRUMENTO_NESSUNO);
    EXPECT_EQ(FaseGrafica, 0);
    EXPECT_EQ(LavoroModificato, 1);
    EXPECT_EQ(LivelliOccupati(), 1);
    const std::vector<uint8_t> profilo = ByteModello();

    // A boundary drawn inside the extent and closed with the right button:
    // both ends reach the sides.
    Inserisci();
    Clic({10, 12});
    Clic({10, 12}, Qt::RightButton);
    EXPECT_TRUE(messaggi.Contiene("Occorre inserire almeno due punti!"));
    EXPECT_EQ(w.PolilineaInCorso.NumeroVertici(), 1);  // the drawing goes on
    dialoghi = [](RichiestaModale& r) {
        auto* d = qobject_cast<TfrmAssegnaTerreno*>(r.dialogo);
        if (!d) return IDCANCEL;
        d->UpDownSu->click();
        return IDOK;
    };
    Clic({50, 16});
    Clic({90, 24});
    Clic({90, 24}, Qt::RightButton);
    ASSERT_EQ(Pendio.NumeroSuperfici, 2);
    ASSERT_EQ(Pendio.NumeroStrati, 2);
    const cPolilinea& confine = Pendio.Superfici[1].Polilinea;
    EXPECT_DOUBLE_EQ(confine.Vertice(0).x, 0);
    EXPECT_DOUBLE_EQ(confine.UltimoVertice().x, 100);
    EXPECT_EQ(StratoEvidenziato, 1);
    EXPECT_EQ(Pendio.Strati[1].IndiceTerreno, 2);  // offered the second soil, stepped to the third
    EXPECT_EQ(LivelliOccupati(), 2);
    EXPECT_EQ(frmPunto, nullptr);

    // Saved and read again, the model is the same; each drawing undone
    // gives back the model before it.
    const std::vector<uint8_t> due = ByteModello();
    BinWriter f;
    ASSERT_EQ(1, ScriviDatiProgetto(f));
    LiberaDati();
    NuovoLavoro();
    ASSERT_EQ(1, LeggiDatiProgetto(f.Buffer()));
    EXPECT_EQ(ByteModello(), due);
    Annulla();
    EXPECT_EQ(ByteModello(), profilo);
    Annulla();
    EXPECT_EQ(ByteModello(), vuoto);
    EXPECT_EQ(AnnullaDisponibile, 0);
}

TEST_F(Strati, ASurfaceAboveTheProfileIsDiscardedAndTheModelUntouched) {
    DueStrati();
    const std::vector<uint8_t> prima = ByteModello();
    Inserisci();
    Linea({{0, 46}, {50, 48}});
    EXPECT_TRUE(messaggi.Contiene("Punto non ammissibile: superficie al di sopra del piano campagna!"));
    EXPECT_EQ(ByteModello(), prima);
    EXPECT_EQ(w.Strumento, STRUMENTO_NESSUNO);
    EXPECT_EQ(FaseGrafica, 0);
    EXPECT_TRUE(w.PolilineaInCorso.Vuota());
}

// The close box of the window while a line is drawn: the coordinate
// keypad, which shows the line's last point, closes with it and reads
// nothing of the line afterwards.
TEST_F(Strati, TheCoordinateKeypadClosesWithTheWindow) {
    w.show();
    w.ImpostaLivello(LIVELLO_STRATI);
    Inserisci();
    Clic({0, 20});
    Clic({30, 20});
    ASSERT_NE(frmPunto, nullptr);
    QPointer<TfrmPunto> tastierino = frmPunto;
    tastierino->activateWindow();
    tastierino->ZeEdit1->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.close());
    EXPECT_EQ(frmPunto, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tastierino.isNull());
}

// Each committed edit: one undo level, the project modified, and undone to
// the byte.
TEST_F(Strati, EachEditTakesOneUndoLevelAndIsUndoneToTheByte) {
    DueStrati();
    struct Caso {
        const char* nome;
        std::function<void()> modifica;
        std::function<void()> verifica;
    };
    const std::vector<Caso> casi = {
        {"drag of a profile vertex",
         [&] {
             w.ImpostaStrumento(STRUMENTO_SPOSTA);
             Trascina({60, 40}, {62, 42});
         },
         [&] {
             EXPECT_GE(Pendio.Punti.Trova(PuntoR(62, 42), 1e-9, 0), 4);
             // The pickable objects follow the edit.
             const int k = OggettoVicino(PuntoR(62, 42), 0);
             ASSERT_GE(k, 0);
             EXPECT_EQ(ElencoOggetti[static_cast<size_t>(k)].Punto, PuntoR(62, 42));
         }},
        {"drag released with Shift: off the grid",
         [&] {
             w.ImpostaStrumento(STRUMENTO_SPOSTA);
             Trascina({60, 40}, {61.3, 41.7}, Qt::ShiftModifier);
         },
         [&] { EXPECT_GE(Pendio.Punti.Trova(PuntoR(61.3, 41.7), 1e-9, 0), 4); }},
        {"split of a side",
         [&] {
             w.ImpostaStrumento(STRUMENTO_SPEZZA);
             Clic({45, 29});
         },
         [&] { EXPECT_EQ(Pendio.Superfici[0].NumeroPunti, 6); }},
        {"split of a surface at a vertex",
         [&] {
             w.ImpostaStrumento(STRUMENTO_SPEZZA);
             Clic({50, 16}, Qt::LeftButton, Qt::ShiftModifier);
         },
         [&] {
             ASSERT_EQ(Pendio.NumeroSuperfici, 3);
             EXPECT_EQ(Pendio.Superfici[1].NumeroPunti, 2);
             EXPECT_EQ(Pendio.Superfici[2].NumeroPunti, 2);
             EXPECT_EQ(Pendio.Superfici[2].Polilinea.Vertice(0), PuntoR(50, 16));
         }},
        {"deletion of a vertex",
         [&] {
             w.ImpostaStrumento(STRUMENTO_CANCELLA_PUNTO);
             Clic({80, 40});
         },
         [&] { EXPECT_EQ(Pendio.Superfici[0].NumeroPunti, 4); }},
        {"deletion of a surface",
         [&] {
             w.ImpostaStrumento(STRUMENTO_CANCELLA);
             messaggi.Rispondi(IDYES);
             Clic({50, 16});
         },
         [&] {
             EXPECT_TRUE(messaggi.Contiene("cancellazione della superficie corrente.\n Vuoi continuare ?"));
             EXPECT_EQ(Pendio.NumeroSuperfici, 1);
             EXPECT_EQ(Pendio.NumeroStrati, 1);
         }},
        {"soil of a stratum",
         [&] {
             w.ImpostaStrumento(STRUMENTO_ASSEGNA);
             dialoghi = [](RichiestaModale& r) {
                 auto* d = qobject_cast<TfrmAssegnaTerreno*>(r.dialogo);
                 if (!d) return IDCANCEL;
                 EXPECT_FALSE(d->Button2->isHidden());
                 DigitaNelCampo(*d->ZeEdit1, QStringLiteral("3"));
                 return IDOK;
             };
             Clic({50, 5});
         },
         [&] {
             EXPECT_EQ(Pendio.Strati[0].IndiceTerreno, 2);
             EXPECT_EQ(StratoEvidenziato, 0);
         }},
        {"coordinates typed in the point dialog",
         [&] {
             w.ImpostaStrumento(STRUMENTO_MODIFICA);
             PuntoDigitato(1, "22.5");
             Clic({30, 20});
         },
         [&] { EXPECT_GE(Pendio.Punti.Trova(PuntoR(30, 22.5), 1e-9, 0), 4); }},
        {"vertical shift with Ctrl",
         [&] {
             w.ImpostaStrumento(STRUMENTO_SPOSTA);
             Trascina({30, 20}, {30, 23}, Qt::ControlModifier);
         },
         [&] {
             EXPECT_GE(Pendio.Punti.Trova(PuntoR(30, 23), 1e-9, 0), 4);
             EXPECT_GE(Pendio.Punti.Trova(PuntoR(100, 43), 1e-9, 0), 4);
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::vector<uint8_t> prima = ByteModello();
        const int livelli = LivelliOccupati();
        LavoroModificato = 0;
        dialoghi = nullptr;
        c.modifica();
        ASSERT_NE(ByteModello(), prima);
        c.verifica();
        EXPECT_EQ(LivelliOccupati(), livelli + 1);
        EXPECT_EQ(LavoroModificato, 1);
        EXPECT_EQ(w.PendioSalvato, nullptr);
        w.ImpostaStrumento(STRUMENTO_NESSUNO);
        Annulla();
        EXPECT_EQ(ByteModello(), prima);
    }
}

// Refused edits: the model byte for byte as it was.
TEST_F(Strati, RefusedEditsLeaveTheModelAsItWas) {
    DueStrati();
    Pendio.AggiungiIntervento(0, new cTerraArmata(PuntoR(45, 30)));
    LivelloMessaggi = 2;
    struct Caso {
        const char* nome;
        std::function<void()> modifica;
        const char* messaggio;
    };
    const std::vector<Caso> casi = {
        {"vertex dragged across the boundary below",
         [&] {
             w.ImpostaStrumento(STRUMENTO_SPOSTA);
             Trascina({30, 20}, {30, 6});
         },
         "Posizione punto non valida"},
        {"vertex dragged out of the extent",
         [&] {
             w.ImpostaStrumento(STRUMENTO_SPOSTA);
             Trascina({60, 40}, {60, 56});
         },
         "Posizione punto non valida"},
        {"vertex dropped onto another model point",
         [&] {
             w.ImpostaStrumento(STRUMENTO_SPOSTA);
             Trascina({60, 40}, {80, 40});
         },
         "Posizione punto non valida"},
        {"typed coordinates outside the extent",
         [&] {
             w.ImpostaStrumento(STRUMENTO_MODIFICA);
             PuntoDigitato(0, "120");
             Clic({80, 40});
         },
         "Posizione punto non valida"},
        {"face too flat for the reinforced earth on it",
         [&] {
             w.ImpostaStrumento(STRUMENTO_SPOSTA);
             Trascina({60, 40}, {60, 24});
         },
         "Modifica non congruente con gli interventi inseriti"},
        {"deletion of a profile end",
         [&] {
             w.ImpostaStrumento(STRUMENTO_CANCELLA_PUNTO);
             Clic({100, 40});
         },
         "non può essere cancellato: è un estremo del piano campagna."},
        {"deletion of an extent corner",
         [&] {
             // The corner lies on the edge of the drawing: no pixel of the
             // window reaches it, the command is called as a press would.
             w.ImpostaStrumento(STRUMENTO_CANCELLA_PUNTO);
             w.ComandoStrati(Qt::LeftButton, Qt::NoModifier, TPoint(0, 0));
         },
         "Il punto 1 (0; 0) m non può essere cancellato: è un angolo dell'estensione del modello."},
        {"deletion of a surface answered No",
         [&] {
             w.ImpostaStrumento(STRUMENTO_CANCELLA);
             messaggi.Rispondi(IDNO);
             Clic({50, 16});
         },
         "Vuoi continuare ?"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::vector<uint8_t> prima = ByteModello();
        messaggi.Svuota();
        dialoghi = nullptr;
        c.modifica();
        EXPECT_EQ(ByteModello(), prima);
        EXPECT_TRUE(messaggi.Contiene(c.messaggio));
        EXPECT_EQ(w.PendioSalvato, nullptr);
        EXPECT_EQ(w.StatoTrascinamento, 0);
        w.ImpostaStrumento(STRUMENTO_NESSUNO);
    }
    // A split at an end vertex would leave a one-point surface: nothing
    // happens, not even an undo level.
    const std::vector<uint8_t> prima = ByteModello();
    const int livelli = LivelliOccupati();
    w.ImpostaStrumento(STRUMENTO_SPEZZA);
    Clic({100, 26}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(ByteModello(), prima);
    EXPECT_EQ(LivelliOccupati(), livelli);
    // The vertical shift never takes a point above the extent.
    w.ImpostaStrumento(STRUMENTO_SPOSTA);
    Trascina({30, 20}, {30, 32}, Qt::ControlModifier);
    EXPECT_EQ(ByteModello(), prima);
}

TEST_F(Strati, SelectedSurfaceAndHighlightedStratum) {
    DueStrati();
    const std::vector<uint8_t> prima = ByteModello();
    const int livelli = LivelliOccupati();
    w.ImpostaStrumento(STRUMENTO_SELEZIONA);
    Clic({50, 17});
    EXPECT_EQ(w.SuperficieSelezionata, 1);
    EXPECT_EQ(Pendio.Superfici[1].Polilinea.evidenziata, 0);  // selecting is no edit
    Clic({50, 5}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(StratoEvidenziato, 0);
    // A point outside every stratum: the check says so.
    Clic({50, 48}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(StratoEvidenziato, -1);
    EXPECT_TRUE(messaggi.Contiene("Poligono errato (1)"));
    Clic({50, 30}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(StratoEvidenziato, 1);
    // The picture: the ground profile selected (red), the lower stratum
    // highlighted (blue).
    Clic({45, 31});
    EXPECT_EQ(w.SuperficieSelezionata, 0);
    Clic({50, 5}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(ByteModello(), prima);
    EXPECT_EQ(LivelliOccupati(), livelli);
    Foto("inputgrafico_strati_selezione.png");
}

TEST_F(Strati, WaterLinesDrawnEditedAndUndone) {
    DueStrati();
    std::vector<std::vector<uint8_t>> stati{ByteModello()};
    const int livelli = LivelliOccupati();

    w.ImpostaLivello(LIVELLO_FALDA);
    Inserisci();
    Clic({0, 14});
    EXPECT_EQ(FaseGrafica, 9);
    Clic({0, 18});  // the same abscissa: refused
    EXPECT_TRUE(messaggi.Contiene("Posizione punto non valida(i punti vanno inseriti con ascisse crescenti)"));
    Clic({50, 18});
    Clic({100, 30});  // the right side: the line is complete
    ASSERT_EQ(Pendio.Falde[FALDA_FREATICA].NumeroVertici(), 3);
    EXPECT_EQ(w.Strumento, STRUMENTO_NESSUNO);
    EXPECT_EQ(FaseGrafica, 0);
    stati.push_back(ByteModello());

    // The piezometric line, closed with the right button: stretched over
    // the extent.
    w.ImpostaLivello(LIVELLO_PIEZOMETRICA);
    Inserisci();
    Clic({10, 30});
    Clic({60, 34});
    Clic({60, 34}, Qt::RightButton);
    const cPolilinea& piezo = Pendio.Falde[FALDA_PIEZOMETRICA];
    ASSERT_EQ(piezo.NumeroVertici(), 2);
    EXPECT_DOUBLE_EQ(piezo.Vertice(0).x, 0);
    EXPECT_DOUBLE_EQ(piezo.Vertice(1).x, 100);
    stati.push_back(ByteModello());
    // Its side split and the new vertex moved.
    w.ImpostaStrumento(STRUMENTO_SPEZZA);
    Clic({50, 32});
    ASSERT_EQ(piezo.NumeroVertici(), 3);
    EXPECT_EQ(piezo.Vertice(1), PuntoR(50, 32));
    stati.push_back(ByteModello());
    w.ImpostaStrumento(STRUMENTO_SPOSTA);
    Trascina({50, 32}, {50, 36});
    EXPECT_EQ(piezo.Vertice(1), PuntoR(50, 36));
    stati.push_back(ByteModello());

    // The water table again: its vertices moved, split, deleted.
    w.ImpostaLivello(LIVELLO_FALDA);
    w.ImpostaStrumento(STRUMENTO_SPOSTA);
    Trascina({50, 18}, {52, 20});
    EXPECT_EQ(Pendio.Falde[FALDA_FREATICA].Vertice(1), PuntoR(52, 20));
    stati.push_back(ByteModello());
    LivelloMessaggi = 2;
    Trascina({0, 14}, {20, 14});  // the first vertex off the left side: back where it was
    EXPECT_EQ(ByteModello(), stati.back());
    EXPECT_TRUE(messaggi.Contiene("Posizione punto non valida"));
    stati.push_back(ByteModello());  // the refused move keeps its snapshot
    w.ImpostaStrumento(STRUMENTO_SPEZZA);
    Clic({26, 16});
    EXPECT_EQ(Pendio.Falde[FALDA_FREATICA].NumeroVertici(), 4);
    stati.push_back(ByteModello());
    w.ImpostaStrumento(STRUMENTO_CANCELLA_PUNTO);
    Clic({52, 20});
    EXPECT_EQ(Pendio.Falde[FALDA_FREATICA].NumeroVertici(), 3);
    stati.push_back(ByteModello());
    Foto("inputgrafico_falde.png");
    w.ImpostaStrumento(STRUMENTO_CANCELLA);
    messaggi.Rispondi(IDYES);
    Clic({50, 20});
    EXPECT_TRUE(Pendio.Falde[FALDA_FREATICA].Vuota());
    EXPECT_EQ(w.FaldaSelezionata, -1);
    stati.push_back(ByteModello());
    EXPECT_EQ(LivelliOccupati(), livelli + static_cast<int>(stati.size()) - 1);

    // Saved and read again, then every step undone to the byte.
    BinWriter f;
    ASSERT_EQ(1, ScriviDatiProgetto(f));
    LiberaDati();
    NuovoLavoro();
    ASSERT_EQ(1, LeggiDatiProgetto(f.Buffer()));
    EXPECT_EQ(ByteModello(), stati.back());
    w.ImpostaStrumento(STRUMENTO_NESSUNO);
    for (size_t k = stati.size() - 1; k-- > 0;) {
        Annulla();
        EXPECT_EQ(ByteModello(), stati[k]) << k;
    }
}

TEST_F(Strati, WaterLineRedrawnOverAnOldOneAndRightPressWithoutPoints) {
    DueStrati();
    w.ImpostaLivello(LIVELLO_FALDA);
    Inserisci();
    Linea({{0, 14}, {100, 30}});
    const std::vector<uint8_t> prima = ByteModello();
    // A right press before any point: the line stays, the tool is released.
    Inserisci();
    w.ComandoFalde(Qt::RightButton, Qt::NoModifier, PuntoR(40, 20));
    EXPECT_EQ(ByteModello(), prima);
    EXPECT_EQ(w.Strumento, STRUMENTO_NESSUNO);
    // A new line replaces the old one point by point from the left.
    Inserisci();
    Linea({{0, 12}, {40, 16}, {100, 20}});
    ASSERT_EQ(Pendio.Falde[FALDA_FREATICA].NumeroVertici(), 3);
    EXPECT_EQ(Pendio.Falde[FALDA_FREATICA].Vertice(1), PuntoR(40, 16));
}

TEST_F(Strati, QueryJumpOpensThePointDialogAndDistanceSnapsOnPoints) {
    DueStrati();
    w.btInterrogaClick(true);
    const QPointF d = Pixel({60.2, 40.1});
    QMouseEvent sopra(QEvent::MouseMove, d, d, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &sopra);
    ASSERT_EQ(w.OggettoCorrente.Tipo, OGGETTO_VERTICE);
    PuntoDigitato(1, "38");
    w.ModificaOggettoInterrogato();
    EXPECT_EQ(w.Strumento, STRUMENTO_MODIFICA);
    EXPECT_GE(Pendio.Punti.Trova(PuntoR(60, 38), 1e-9, 0), 4);
    w.btInterrogaClick(false);

    // Two presses near model points measure between the model points; a
    // second measurement updates the same window.
    const TPoint a = PuntoR(30.2, 20.1).ConvertiTPoint(ScalaDisegno);
    const TPoint b = PuntoR(60.1, 37.8).ConvertiTPoint(ScalaDisegno);
    w.PuntoDistanza(a.x, a.y);
    w.PuntoDistanza(b.x, b.y);
    ASSERT_NE(frmDistanza, nullptr);
    EXPECT_EQ(frmDistanza->Label1->text(), QStringLiteral("Dx = 30.00"));
    EXPECT_EQ(frmDistanza->Label2->text(), QStringLiteral("Dy = 18.00"));
    TfrmDistanza* finestra = frmDistanza;
    w.PuntoDistanza(a.x, a.y);
    w.PuntoDistanza(a.x, a.y);
    EXPECT_EQ(frmDistanza, finestra);
    EXPECT_EQ(frmDistanza->Label3->text(), QStringLiteral("D = 0.00"));
}

TEST_F(Strati, WaterTableEditedInItsTableIsOneUndoLevel) {
    DueStrati();
    w.ImpostaLivello(LIVELLO_FALDA);
    Inserisci();
    Linea({{0, 14}, {50, 18}, {100, 30}});
    const std::vector<uint8_t> prima = ByteModello();
    const int livelli = LivelliOccupati();
    w.ImpostaStrumento(STRUMENTO_MODIFICA);
    // Cancelled after adding a vertex: all as before, no undo level.
    dialoghi = [](RichiestaModale& r) {
        auto* d = qobject_cast<TfrmCoordinateFalda*>(r.dialogo);
        if (!d) return IDOK;
        EXPECT_EQ(d->TipoFalda, 1);
        d->btAggiungifClick();
        return IDCANCEL;
    };
    Clic({50, 20});
    EXPECT_EQ(ByteModello(), prima);
    EXPECT_EQ(LivelliOccupati(), livelli);
    // Accepted with a vertex added: one undo level, undone to the byte.
    dialoghi = [](RichiestaModale& r) {
        auto* d = qobject_cast<TfrmCoordinateFalda*>(r.dialogo);
        if (!d) return IDCANCEL;
        d->btAggiungifClick();
        return IDOK;
    };
    LavoroModificato = 0;
    Clic({50, 20});
    EXPECT_EQ(Pendio.Falde[FALDA_FREATICA].NumeroVertici(), 4);
    EXPECT_EQ(LivelliOccupati(), livelli + 1);
    EXPECT_EQ(LavoroModificato, 1);
    w.ImpostaStrumento(STRUMENTO_NESSUNO);
    Annulla();
    EXPECT_EQ(ByteModello(), prima);
}

TEST_F(Strati, DeletingTheOnlySurfaceClearsAllInOneUndoLevel) {
    w.ImpostaLivello(LIVELLO_STRATI);
    Inserisci();
    Linea({{0, 20}, {50, 30}, {100, 30}});
    ASSERT_EQ(Pendio.NumeroSuperfici, 1);
    const std::vector<uint8_t> prima = ByteModello();
    const int livelli = LivelliOccupati();
    w.ImpostaStrumento(STRUMENTO_CANCELLA);
    messaggi.Rispondi(IDYES);
    Clic({50, 30});
    EXPECT_TRUE(messaggi.Contiene("cancellazione di tutta la stratigrafia"));
    EXPECT_EQ(Pendio.NumeroSuperfici, 0);
    EXPECT_EQ(LivelliOccupati(), livelli + 1);
    w.ImpostaStrumento(STRUMENTO_NESSUNO);
    Annulla();
    EXPECT_EQ(ByteModello(), prima);
}

TEST_F(Strati, APhaseLeftByAnotherWindowStillGivesTheDrawingItsUndoLevel) {
    FaseGrafica = 8;  // a drawing of a window closed half-way
    w.ImpostaLivello(LIVELLO_STRATI);
    w.ImpostaStrumento(STRUMENTO_INSERISCI);
    Linea({{0, 20}, {50, 30}, {100, 30}});
    ASSERT_EQ(Pendio.NumeroSuperfici, 1);
    EXPECT_EQ(LivelliOccupati(), 1);
}

}  // namespace
