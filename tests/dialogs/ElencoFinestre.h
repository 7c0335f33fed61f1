// Every dialog and window of the program that a test opens one by one:
// made on the sample project with the values it edits, and how each one
// goes. The text-fitting, the cancelling and the language checks share it.
#pragma once
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../analysis/test_analisi_esempio.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "QtRisponditore.h"
#include "QtSchermo.h"
#include "U_calcolaaccelerogramma.h"
#include "U_cerchiorott.h"
#include "U_dxfreader.h"
#include "U_frmassegnaterreno.h"
#include "U_frmcaricodistribuito.h"
#include "U_frmchangetheme.h"
#include "U_frmcolorform.h"
#include "U_frmcoordinatefalda.h"
#include "U_frmcoordinatepunti.h"
#include "U_frmcoordinatesuperf.h"
#include "U_frmdatigen.h"
#include "U_frmdefaccelerogramma.h"
#include "U_frmdefterrenoroccia.h"
#include "U_frmdidascalia.h"
#include "U_frmelencoacc.h"
#include "U_frmelencocarichi.h"
#include "U_frmfiltro.h"
#include "U_frmgenerafalda.h"
#include "U_frmgeneraprofilo.h"
#include "U_frmgenerasuprot.h"
#include "U_frmgenrel.h"
#include "U_frmgradoni.h"
#include "U_frmgriglia.h"
#include "U_frmimpaginatore.h"
#include "U_frminterventiinseriti.h"
#include "U_frmlocalitasisma.h"
#include "U_frmmaterialeintervento.h"
#include "U_frmmodificapunto.h"
#include "U_frmmuro.h"
#include "U_frmnewelencoterrenirocce.h"
#include "U_frmnewest.h"
#include "U_frmnuovo.h"
#include "U_frmopzana.h"
#include "U_frmopzava.h"
#include "U_frmopzcalcolo.h"
#include "U_frmopzdiagrammi.h"
#include "U_frmopzgrafica.h"
#include "U_frmopzioniambiente.h"
#include "U_frmopzrel.h"
#include "U_frmopzvis.h"
#include "U_frmparatia.h"
#include "U_frmpunto.h"
#include "U_frmpuntisupgen.h"
#include "U_frmricercasupgenerica.h"
#include "U_frmcerchi.h"
#include "U_frmdettaglicerchio.h"
#include "U_frmriassunto.h"
#include "U_frmrisstrisce.h"
#include "U_frmrisultatisintesi.h"
#include "U_frmselcerchio.h"
#include "U_frmsuprottura.h"
#include "U_frmterraarmata.h"
#include "U_frmtipodxf.h"
#include "U_frmtipointervento.h"
#include "U_frmtirante.h"
#include "U_gelvoa.h"
#include "U_accelerogrammavorn.h"
#include "U_carico.h"
#include "U_diagramma.h"
#include "U_filtro.h"
#include "U_gradone.h"
#include "U_muro.h"
#include "U_paratia.h"
#include "U_pendio.h"
#include "U_progetto.h"
#include "U_terraarmata.h"
#include "U_tirante.h"
#include "U_normativa.h"
#include "U_opzsisma.h"
#include "U_frmabout.h"
#include "U_frmconversione.h"
#include "U_frmfilerecenti.h"
#include "U_frmerrori.h"
#include "U_frmumisura.h"
#include "U_frmcheckdati.h"
#include "U_frmoggetto.h"
#include "U_frmdistanza.h"
#include "U_frmcarstrisce.h"
#include "U_frmvaluedia.h"
#include "U_frminterrompi.h"
#include "U_frmfrel.h"
#include "U_frminputgrafico.h"
#include "U_gestionedidascalie.h"
#include "U_strisce.h"
#include "U_frmgrafica.h"
#include "U_frmtrasforma.h"
#include "U_frmdiagrammafs.h"
#include "U_frmdettaglisensitivita.h"
#include "U_frmgrphstriscia2.h"
#include "U_listeventi.h"
#include "U_frmgraficaacc.h"
#include "Ze_lingua.h"
#include "Zecheck.h"

namespace elenco_finestre {

// A widget closed with WA_DeleteOnClose, or released with deleteLater, is only queued for
// deletion. Those events wait for an event loop, and processEvents alone may leave them pending
// when a test runs outside one. Passing a null receiver delivers the queued deletions of all
// objects at once.
inline void Cancella() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// One window of the table: made by `apri` (null when it opens through a
// modal command, whose dialogs the responder checks as they come), closed
// by `chiudi` when given, else deleted.
struct Finestra {
    // A bare pointer is enough because the lists fill it with string literals. VisitaFinestre
    // passes it on as the label of the window.
    const char* nome;
    // Runs at each opening, so building a list creates no window, and the same entry can be opened
    // again to get a fresh one.
    std::function<QWidget*()> apri;
    // When set, it takes over the whole closing, freeing included: ApriEChiudi does nothing more
    // with the window afterwards.
    std::function<void(QWidget*)> chiudi = {};
    // Class names as metaObject()->className() gives them. ApriEChiudi does not compare them with
    // what was shown; a test that wants the check collects the names through its `dialogo`
    // callback.
    std::vector<QString> attesi = {};  // the dialogs a command must have shown
};

// Opens a window of the list: each modal dialog met on the way goes to
// `dialogo` and is cancelled, each message box to `messaggio` and gets the
// prudent answer, the window made goes to `finestra`; then it is closed as
// the list says.
inline void ApriEChiudi(const Finestra& f, const std::function<void(QDialog*)>& dialogo,
                        const std::function<void(QWidget*)>& finestra,
                        const std::function<void(const MessaggioPiattaforma&)>& messaggio = {}) {
    // Must exist before `apri` is called, because a modal command does not return until its
    // dialogs have been answered.
    RisponditoreScritto r;
    // The same answer is registered eight times, as one entry can raise several modal requests in
    // a row. An entry that raises more than eight needs a higher count. The lambda captures the
    // callbacks by reference, which holds because they outlive this call.
    for (int i = 0; i < 8; ++i)
        r.Rispondi([&](RichiestaModale& q) {
            // Without a dialog the request is treated as a message box. `messaggio` is optional,
            // and calling an empty std::function would throw, so it is tested first; the answer is
            // 0 whether or not the caller listens.
            if (!q.dialogo) {
                if (messaggio && q.messaggio) messaggio(*q.messaggio);
                return 0;
            }
            dialogo(q.dialogo);
            // The cast keeps both returns of the lambda int: its return type is deduced, and two
            // different types would not compile.
            return static_cast<int>(IDCANCEL);
        });
    // QPointer turns null by itself when the widget is destroyed, so the steps below can tell
    // whether the window survived the callback.
    QPointer<QWidget> w = f.apri();
    // Null for the entries that run a modal command: their dialogs were already handed over and
    // cancelled inside `apri`, so there is no window left to visit or close.
    if (!w) return;
    finestra(w);
    // The closing comes after the visit, and the second test of `w` is needed because `finestra`
    // may itself have destroyed the window.
    if (f.chiudi) {
        f.chiudi(w);
    } else if (w) {
        // Closed first, as the program closes a dialog before destroying it.
        w->close();
        // If close() has queued a deferred deletion, destroying the object here also drops that
        // event, so it is not freed twice. If close() has already destroyed it, data() is null and
        // the delete does nothing.
        delete w.data();
    }
}

// Opens each window of the list in turn, as ApriEChiudi, handing each
// window made and each dialog met on the way to `visita` with the window's
// name in the list (a dialog's class after it).
inline void VisitaFinestre(const std::vector<Finestra>& finestre,
                           const std::function<void(QWidget*, const std::string&)>& visita) {
    // The windows go strictly one after the other: each is closed and its pending events are
    // delivered before the next opens, since several entries share globals and the values in
    // Appoggio.
    for (const Finestra& f : finestre) {
        // A dialog met on the way is labelled with the entry and its class: the "falda" entry with
        // its expected dialog gives "falda TfrmCoordinateFalda", while a window made by the entry
        // gets the bare name. No message callback is passed, so message boxes are answered without
        // being reported.
        ApriEChiudi(
            f, [&](QDialog* d) { visita(d, std::string(f.nome) + " " + d->metaObject()->className()); },
            [&](QWidget* w) { visita(w, f.nome); });
        // Events first, deletions second: handling the queued events can release more objects, and
        // Cancella then frees those too before the next window is made.
        QCoreApplication::processEvents();
        Cancella();
    }
}

// A modeless window kept in a global: closed, and freed by the close
// (nothing when it has gone already).
inline void Chiudi(QWidget* w) {
    // Null is accepted because the QPointer held by ApriEChiudi may have emptied during the visit.
    // The pointer must not be used after this function, as the window may be gone.
    if (w) w->close();
    // Same order as in VisitaFinestre: whatever the close has queued runs before the deferred
    // deletions are carried out. It is done here too so that the window is already freed for a
    // caller that uses ApriEChiudi alone.
    QCoreApplication::processEvents();
    Cancella();
}

// Builds the `apri` of a window whose constructor takes a parent and then plain values.
// Nuovo<TfrmModificaPunto>(4, &a.punto) gives a function that runs new TfrmModificaPunto(nullptr,
// 4, &a.punto). D is written by the caller, the other types are deduced from the arguments.
template <class D, class... A>
std::function<QWidget*()> Nuovo(A... a) {
    // The arguments are copied into the closure, but a pointer is copied as a pointer: what it
    // points to must outlive the list, which is why the entries pass addresses inside Appoggio.
    // The copies are const in the lambda, so a constructor that wants a modifiable reference needs
    // a handwritten lambda instead.
    return [=]() -> QWidget* { return new D(nullptr, a...); };
}

// The values the dialogs edit outside the project (kept for the life of the
// test program: a dialog binds to them).
struct Appoggio {
    // `colore` is bound by several entries, and "opzfont" passes it for two of its parameters, so
    // a value written by one dialog is what the next one starts from.
    int32_t zoom = 1, fillatura = 0, colore = 0;
    uint8_t fill = 0;
    // Shared by many unrelated entries as a place to write a result or read a choice. A test
    // should not count on them still being 0 after other windows have been opened.
    int intero = 0, intero2 = 0, intero3 = 0;
    // "posintervento" receives this same address twice, so its two values cannot differ once
    // written back.
    double reale = 1.0;
    PuntoR punto{10.0, 20.0};
    // The braces matter for this and the following records: without them, plain fields would start
    // with undefined values that the dialogs would then read.
    OPZ_VIS vis{};
    StileDiagramma stile{};
    RecordOpzioniGraficoAccelerogramma acc{};
    RecordGradiente gradiente{};
    // Stays empty until FinestreDati copies a load from the project into it; the two ground
    // records below are filled in the same way.
    RecordCarico carico{};
    RecordTerreno terreno{}, roccia{};
    ImpostazioniDxf dxf{};
    LOGFONT testo{}, quote{};
    std::string nome = "strisce.txt";
    int posizione[2] = {0, 1};
};
// The single instance is created at the first call and lasts until the program ends. Being a
// static of an inline function, it is the same object in each source file that includes this
// header, so the addresses stored in the lists stay valid.
inline Appoggio& A() {
    static Appoggio a;
    return a;
}

// An intervention for an editor, kept by the test program (the editor does
// not own it).
template <class I>
inline I* Intervento(PuntoR p) {
    // There is one such vector for each intervention type. It holds pointers rather than the
    // objects, so an address already given to an editor stays good when the vector grows.
    static std::vector<std::unique_ptr<I>> tenuti;
    // Each opening adds a new object and none is removed: "muro" and "materiale" both ask for a
    // cMuro at (80, 42) but get two separate ones, so edits in one do not reach the other.
    tenuti.push_back(std::make_unique<I>(p));
    return tenuti.back().get();
}

// The data dialogs and windows.
inline std::vector<Finestra> FinestreDati() {
    // The sample project must be loaded before this call: the records below are copied while the
    // list is being built, not when a window opens, and Terreni must have at least one element.
    Appoggio& a = A();
    // Runs at each call, so building the list again discards what a DXF dialog may have left in
    // the settings.
    ImpostazioniDxfDefault(a.dxf);
    // Copies the first load, so the dialog edits the copy and not the project. With NumeroCarichi
    // at 0 an empty record is used and Carichi[0] is not read.
    a.carico = Pendio.NumeroCarichi > 0 ? Pendio.Carichi[0] : RecordCarico{};
    a.terreno = Terreni[0];
    a.roccia = Terreni[0];
    // Both records start from the same ground; changing TipoMateriale on the second copy lets
    // "terreno" and "roccia" open the same dialog class on two different records.
    a.roccia.TipoMateriale = 1;
    // Static because the lambdas below use these lists without capturing them, long after this
    // function has returned. The captured `a` is fine for a similar reason: it refers to the
    // static object of A().
    static const std::vector<std::string> layer = {"0", "PROFILO", "FALDA"};
    static const std::vector<std::string> recenti = {"/lavori/pendio uno.vrn", "/lavori/pendio due.vrn"};
    // Three kinds of entry are mixed here. Those ending with Chiudi show modeless windows, most of
    // them reached through a global after the command; "falda" runs a modal command and returns
    // null, naming the dialog it expects; the others make a new object that ApriEChiudi closes and
    // deletes.
    return {
        {"nuovo", Nuovo<TfrmNuovo>(std::string("/lavori/pendio.vrn"), &a.intero)},
        {"estensione", Nuovo<TfrmNewEst>(&a.intero, &a.intero2)},
        {"datigenerali", [] { MostraDatiGenerali(nullptr); return static_cast<QWidget*>(frmDatiGen); }, Chiudi},
        {"profilo", [] { MostraCoordinateSuperf(nullptr); return static_cast<QWidget*>(frmCoordinateSuperf); }, Chiudi},
        {"punti", [] { MostraCoordinatePunti(nullptr); return static_cast<QWidget*>(frmCoordinatePunti); }, Chiudi},
        {"generaprofilo", Nuovo<TfrmGeneraProfilo>()},
        {"falda", [] { ComandoFalda(nullptr, 0); return nullptr; }, {}, {QStringLiteral("TfrmCoordinateFalda")}},
        {"generafalda", Nuovo<TfrmGeneraFalda>(static_cast<const int*>(a.posizione), 0, &a.reale)},
        {"modificapunto", Nuovo<TfrmModificaPunto>(4, &a.punto)},
        {"spostapunti", Nuovo<TfrmModificaPunto>(&a.reale)},
        {"punto", Nuovo<TfrmPunto>(&a.punto)},
        {"terreni", [] { MostraElencoTerreni(nullptr); return static_cast<QWidget*>(frmNewElencoTerreniRocce); }, Chiudi},
        {"terreno", Nuovo<TfrmDefTerrenoRoccia>(0, &a.terreno)},
        {"roccia", Nuovo<TfrmDefTerrenoRoccia>(0, &a.roccia)},
        {"assegnaterreno", Nuovo<TfrmAssegnaTerreno>(0.0, 1)},
        {"carichi", [] { MostraElencoCarichi(nullptr); return static_cast<QWidget*>(frmElencoCarichi); }, Chiudi},
        {"carico", Nuovo<TfrmCaricoDistribuito>(&a.carico)},
        {"interventi", [] { MostraInterventiInseriti(nullptr); return static_cast<QWidget*>(frmInterventiInseriti); },
         Chiudi},
        {"tipointervento", Nuovo<TfrmTipoIntervento>(&a.intero)},
        {"posintervento", Nuovo<TfrmPosIntervento>(&a.reale, &a.reale)},
        {"tirante", [] { return static_cast<QWidget*>(new TfrmTirante(nullptr, -1, Intervento<cTirante>(PuntoR(45, 30)))); }},
        {"muro", [] { return static_cast<QWidget*>(new TfrmMuro(nullptr, -1, Intervento<cMuro>(PuntoR(80, 42)))); }},
        {"paratia", [] { return static_cast<QWidget*>(new TfrmParatia(nullptr, -1, Intervento<cParatia>(PuntoR(80, 42)))); }},
        {"terraarmata",
         [] { return static_cast<QWidget*>(new TfrmTerraArmata(nullptr, -1, Intervento<cTerraArmata>(PuntoR(60, 40)))); }},
        {"gradoni", [] { return static_cast<QWidget*>(new TfrmGradoni(nullptr, -1, Intervento<cGradone>(PuntoR(75, 40)))); }},
        {"elencogradoni", [] { return static_cast<QWidget*>(new TfrmElencoGradoni(nullptr, Intervento<cGradone>(PuntoR(75, 40)))); }},
        {"materiale", [] { return static_cast<QWidget*>(new TfrmMaterialeIntervento(nullptr, -1, Intervento<cMuro>(PuntoR(80, 42)))); }},
        {"accelerogrammi", [] { MostraElencoAccelerogrammi(nullptr); return static_cast<QWidget*>(frmElencoAcc); }, Chiudi},
        {"defaccelerogramma", Nuovo<TfrmDefAccelerogramma>(&a.intero)},
        {"calcolaaccelerogramma",
         [] { return static_cast<QWidget*>(new TfrmCalcolaAccelerogramma(nullptr, &ContatoriLavoro.NumeroAccelerogrammi, &Accelerogrammi)); }},
        {"tipodxf", [&a] { return static_cast<QWidget*>(new TfrmTipoDXF(nullptr, 0, a.dxf, layer, "/disegni/pendio.dxf")); }},
        {"tipodxfsuperficie",
         [&a] { return static_cast<QWidget*>(new TfrmTipoDXF(nullptr, 1, a.dxf, layer, "/disegni/pendio.dxf")); }},
        {"localitasisma", [] {
             // Static because the window receives its address and stays open after this lambda has
             // returned. The fields are assigned again at each opening, so earlier edits to them
             // do not carry over.
             static cGelvoa sito;
             sito.TipoCostruzione = 1;
             sito.ClasseUso = 1;
             sito.VitaNominale = 50;
             sito.VitaRiferimento = 50;
             // The size limit cuts a name that is too long and still ends it with a zero; sizeof
             // gives the capacity because the fields are arrays, not pointers. At 25 characters
             // this name also puts a fairly long text in the window.
             std::snprintf(sito.Comune, sizeof sito.Comune, "%s", "San Giovanni in Persiceto");
             std::snprintf(sito.Provincia, sizeof sito.Provincia, "%s", "Bologna");
             std::snprintf(sito.Regione, sizeof sito.Regione, "%s", "Emilia-Romagna");
             return static_cast<QWidget*>(MostraLocalitaSisma(nullptr, &sito));
         }, Chiudi},
        {"griglia", Nuovo<TfrmGriglia>(&a.intero, &a.intero2, &a.intero3)},
        {"oggetto", [] {
             // Every line of the description as long as the program writes them.
             auto* o = new TfrmOggetto(nullptr, 0.0);
             o->GroupBox1->setTitle(QStringLiteral(" Punto superficie "));
             // Done after construction, so that it replaces whatever text the constructor gave the
             // labels. All of them get the same long line, which makes each label meet the same
             // width.
             for (QLabel* l : o->Label)
                 l->setText(QStringLiteral("Posizione  : x =1060.00;  y=-140.00  m   (superficie n° 12)"));
             return static_cast<QWidget*>(o);
         }},
        {"distanza", [] { return static_cast<QWidget*>(new TfrmDistanza(nullptr, PuntoR(0, 0), PuntoR(-3, 4))); }},
        {"inputgrafico", [] { return static_cast<QWidget*>(ApriFinestraInputGrafico(nullptr)); }, Chiudi},
        {"interrompi", Nuovo<TfrmInterrompi>()},
        {"listaeventi", [] { return static_cast<QWidget*>(new TfrmListEventi(nullptr)); }},
        {"filerecenti", [&a] { return static_cast<QWidget*>(new TfrmFileRecenti(nullptr, &a.intero, recenti)); }},
    };
}

// The settings, report and program dialogs.
inline std::vector<Finestra> FinestreImpostazioni() {
    // The same object that FinestreDati uses, so values changed through the windows of one list
    // are seen by the other.
    Appoggio& a = A();
    // Many settings dialogs can be reached only through their command here, so their entries
    // return null and name the expected class. When adding one, fill that name too: with no window
    // returned, it is the entry's only record of what should have appeared.
    return {
        {"normativa", [] { ComandoNormativa(nullptr); return nullptr; }, {}, {QStringLiteral("TfrmNormativa")}},
        {"opzsisma", [] { ComandoOpzioniSisma(nullptr); return nullptr; }, {}, {QStringLiteral("TfrmOpzSisma")}},
        {"opzana", [] { ComandoOpzioniAnalisi(nullptr); return nullptr; }, {}, {QStringLiteral("TfrmOpzAna")}},
        {"opzcalcolo", [] { ComandoOpzioniCalcolo(nullptr); return nullptr; }, {}, {QStringLiteral("TfrmOpzCalcolo")}},
        {"opzinterventi", [] { ComandoOpzioniInterventi(nullptr); return nullptr; }, {}, {QStringLiteral("TfrmOpzAnaInter")}},
        {"opzavanzate", [] { ComandoOpzioniAvanzate(nullptr); return nullptr; }, {}, {QStringLiteral("TfrmOpzAva")}},
        {"contorno", [] { ComandoContorno(nullptr); return nullptr; }, {}, {QStringLiteral("TfrmContorno")}},
        {"esclusione", [] { ComandoCondizioniEsclusione(nullptr); return nullptr; }, {}, {QStringLiteral("TfrmCondizioniEscl")}},
        {"suprottura", [] { ComandoSupRottura(nullptr); return nullptr; }, {}, {QStringLiteral("TfrmSupRottura")}},
        {"passomaglia", [] { ComandoPassoMaglia(nullptr); return nullptr; }, {}, {QStringLiteral("TfrmPassoMaglia")}},
        {"ricercagenerica", [] { ComandoRicercaSupGenerica(nullptr); return nullptr; }, {}, {QStringLiteral("TfrmRicercaSupGenerica")}},
        {"generasuprot", Nuovo<TfrmGeneraSupRot>()},
        {"puntisupgen", Nuovo<TfrmPuntiSupGen>(-1)},
        {"superfici", [] { return static_cast<QWidget*>(new TfrmCoordinatePuntiSupR(nullptr)); }},
        {"opzioniambiente", [] { ComandoOpzioniAmbiente(nullptr); return nullptr; }, {}, {QStringLiteral("TfrmOpzioniAmbiente")}},
        {"opzlettura", [] { ComandoOpzioniLettura(nullptr); return nullptr; }, {}, {QStringLiteral("TfrmOpzLettura")}},
        {"lingua", Nuovo<TfrmLingua>(&a.intero)},
        {"temi", Nuovo<TfrmChangeTheme>()},
        {"colorform", Nuovo<TfrmColorForm>(&a.gradiente)},
        {"opzgrafica", Nuovo<TfrmOpzGrafica>(&a.zoom, &a.fillatura)},
        {"opzquote", Nuovo<TfrmOpzQuote>()},
        {"font", Nuovo<TfrmFont>()},
        {"opzfont", Nuovo<TfrmOpzFont>(&a.testo, &a.colore, &a.quote, &a.colore)},
        {"opzvis", Nuovo<TfrmOpzVis>(&a.vis)},
        {"opzdiagrammi", Nuovo<TfrmOpzDiagrammi>(&a.stile)},
        {"opzgrphacc", Nuovo<TfrmOpzGrphAcc>(&a.acc)},
        {"colorediagrammi", Nuovo<TfrmColoreDiagrammi>(&a.fill, &a.colore)},
        {"opzgrphdia", Nuovo<TfrmOpzGrphDia>()},
        {"umisura", Nuovo<TfrmUmisura>()},
        {"conversione", Nuovo<TfrmConversione>()},
        {"about", Nuovo<TfrmAbout>()},
        {"checkdati", Nuovo<TfrmCheckDati>()},
        {"errori", [] { return static_cast<QWidget*>(new TfrmErrori(nullptr, 77, 0)); }},
        {"opzrel", Nuovo<TfrmOpzRel>()},
        {"frel", Nuovo<TfrmFRel>()},
        {"didascalia", [&a] {
             // Static so that it outlives the lambda while the dialog is open. It is emptied only
             // once, so any change a dialog makes to it remains at the next opening.
             static DIDASCALIA d{};
             return static_cast<QWidget*>(new TfrmDidascalia(nullptr, d, 184, &a.intero));
         }},
        {"genrel", Nuovo<TfrmGenRel>()},
        {"disegnirelazione", Nuovo<TfrmDisegniRelazione>()},
        {"impaginatore", [] { return static_cast<QWidget*>(new TfrmOpzImpaginatore(nullptr, Impaginatore)); }},
        {"scala", [] { return static_cast<QWidget*>(new TfrmScala(nullptr, Impaginatore, 203)); }},
        {"elencodidascalie", [&a] {
             // Kept static for the window, which lives on after the lambda ends. The list starts
             // empty, and the callback passed below does nothing, so the window works without a
             // drawing behind it.
             static Lista<DIDASCALIA> lista;
             return static_cast<QWidget*>(new TfrmElencoDida(
                 nullptr, [] {}, Lingua, 184, &a.colore,
                 {QStringLiteral("Profilo"), QStringLiteral("Maglia centri"), QStringLiteral("Curve")}, lista));
         }, Chiudi},
        {"elencodisegni", [] { return static_cast<QWidget*>(new TfrmElencoDisegni(nullptr, Impaginatore, 203)); }, Chiudi},
    };
}

// The result windows, on a project with results.
inline std::vector<Finestra> FinestreRisultati(ProgettoEsempio& progetto) {
    // Call it with results already computed. The lambdas read globals such as SuperficieCorrente
    // when a window opens, so the results must still be there then, not just while the list is
    // built.
    Appoggio& a = A();
    return {
        {"sintesi", [] { return static_cast<QWidget*>(new TfrmRisultatiSintesi(nullptr, 12.5)); }},
        {"cerchi", [] { return static_cast<QWidget*>(new TfrmCerchi(nullptr, 0, -1)); }},
        {"riassunto", [] { return static_cast<QWidget*>(new TfrmRiassunto(nullptr)); }},
        {"dettaglisuperfici", [] { return static_cast<QWidget*>(new TfrmDettagliSuperfici(nullptr)); }},
        {"risstrisce", [] { return static_cast<QWidget*>(new TfrmRisStrisce(nullptr, 0)); }},
        {"dettaglicerchio", [] { return static_cast<QWidget*>(new TfrmDettagliCerchio(nullptr)); }},
        {"esportastrisce", Nuovo<TfrmEsportaStrisce>(&a.nome, &a.intero)},
        {"carstrisce", [] {
             // The global is set by hand before anything else, since the closing steps and the
             // calls below go through it.
             frmCarStrisce = new TfrmCarStrisce(nullptr);
             frmCarStrisce->show();
             // The detail method follows the current analysis method only if the slices could be
             // made; otherwise it keeps its earlier value. The details are shown in both cases,
             // and after this step, so that they can use the new slices.
             if (CreaStrisce(SuperficieCorrente)) MetodoDettaglio = OpzioniAnalisi.MetodoCorrente;
             frmCarStrisce->MostraDettagliSuperficie();
             return static_cast<QWidget*>(frmCarStrisce);
         }, [](QWidget* w) { delete w; }},
        {"superfv", [] {
             // This window needs a parent of its own, which no global keeps: the closing function
             // finds it again through parentWidget().
             auto* c = new TfrmCarStrisce(nullptr);
             auto* v = new TfrmSuperfV(c, 0);
             // With deletion on close turned off, a close during the visit leaves the object alive
             // for the closing function, which needs it to reach the parent.
             v->setAttribute(Qt::WA_DeleteOnClose, false);
             return static_cast<QWidget*>(v);
         }, [](QWidget* w) {
             // Read before the delete, because `w` cannot be asked for its parent afterwards. The
             // child goes first and detaches itself from the parent; deleting the parent first
             // would destroy the child too, and the second delete would hit freed memory.
             QWidget* c = w->parentWidget();
             delete w;
             delete c;
         }},
        {"grafica", [] { return static_cast<QWidget*>(ApriFinestraGrafica(nullptr)); }, [](QWidget* w) { delete w; }},
        {"trasforma", [] {
             // The graphics window is opened first to serve as parent. The closing lambda has no
             // captures, so it gets at that window through the global frmGrafica.
             auto* g = ApriFinestraGrafica(nullptr);
             auto* t = new TfrmTrasforma(g);
             t->setAttribute(Qt::WA_DeleteOnClose, false);
             return static_cast<QWidget*>(t);
         }, [](QWidget* w) {
             // Child before parent, as for "superfv": the graphics window would otherwise delete
             // this one along with itself.
             delete w;
             delete frmGrafica;
         }},
        {"selcerchio", [] {
             auto* g = ApriFinestraGrafica(nullptr);
             // Resized before the child is made, so that the point (100, 500) passed to it falls
             // inside an area 1280 wide and 700 high. A height of 500 or less would put the point
             // outside.
             g->resize(1280, 700);
             auto* c = new TfrmSelCerchio(g, QPoint(100, 500));
             c->setAttribute(Qt::WA_DeleteOnClose, false);
             return static_cast<QWidget*>(c);
         }, [](QWidget* w) {
             delete w;
             delete frmGrafica;
         }},
        {"diagrammafs", [] {
             // Follows the same pattern as "trasforma": graphics window as parent, no deletion on
             // close, and child freed before frmGrafica.
             auto* g = ApriFinestraGrafica(nullptr);
             auto* f = new TfrmDiagrammaFS(g, 0);
             f->setAttribute(Qt::WA_DeleteOnClose, false);
             return static_cast<QWidget*>(f);
         }, [](QWidget* w) {
             delete w;
             delete frmGrafica;
         }},
        {"dettaglisensitivita", [&a] {
             // The window gets a pointer to this list, so it must outlive the lambda; it is empty
             // at the first opening.
             static LPointR punti;
             return static_cast<QWidget*>(new TfrmDettagliASen(nullptr, &a.intero, &a.intero2, &punti));
         }},
        {"graficaacc", [] {
             auto* g = new TfrmGraficaAcc(nullptr, 0, nullptr);
             // This entry has no closing function, so ApriEChiudi closes the window and deletes it
             // itself. With the attribute off, the close queues no deletion of its own and that
             // delete is the only one.
             g->setAttribute(Qt::WA_DeleteOnClose, false);
             return static_cast<QWidget*>(g);
         }},
        {"strisciagrafica", [] { return static_cast<QWidget*>(new TfrmGrphStriscia2(nullptr)); }},
        {"dettagliposint", [] { return static_cast<QWidget*>(new TfrmDettagliPosInt(nullptr)); }},
        {"valuedia", [&progetto] {
             // Declared and assigned in two steps on purpose: the static keeps the slice alive for
             // the window, while the assignment runs at each opening. An initializer would run
             // once and keep the slice of the first project. `progetto` is captured by reference,
             // so it must outlive the list.
             static cStriscia st;
             st = CreaStrisciaEsempio(progetto.SuperficieStrati, 30.0, 32.0);
             return static_cast<QWidget*>(new TfrmValueDia(nullptr, &st));
         }, Chiudi},
        {"filtro", Nuovo<TfrmFiltro>()},
        {"riordino", Nuovo<TfrmRiordino>()},
        {"ricalcolo", Nuovo<TfrmRicalcolo>(&a.intero)},
    };
}

}  // namespace elenco_finestre
