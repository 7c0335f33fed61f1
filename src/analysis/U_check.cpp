#include "U_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "Analisi.h"
#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "U_carico.h"
#include "U_coefficienti.h"
#include "U_controllolimiti.h"
#include "U_generazione.h"
#include "U_intervento.h"
#include "U_limitimodello.h"
#include "U_muro.h"
#include "U_paratia.h"
#include "U_pendio.h"
#include "U_strisce.h"
#include "U_superficirottura.h"
#include "U_tirante.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"
#include "Ze_msg.h"

std::vector<std::string>* ControlliDati = nullptr;
int NumeroControlliDati = 0;

void (*ApriOpzioniAnalisiControllo)() = nullptr;
void (*ApriOpzioniInterventiControllo)() = nullptr;

void AggiungiMessaggioControllo(const std::string& testo, int* numero) {
    if (!ControlliDati) ControlliDati = new std::vector<std::string>();
    ControlliDati->push_back(testo);
    NumeroControlliDati = static_cast<int>(ControlliDati->size());
    if (numero) *numero = NumeroControlliDati;
}

void LiberaMessaggiControllo() {
    delete ControlliDati;
    ControlliDati = nullptr;
    NumeroControlliDati = 0;
}

std::vector<ProblemaControllo> ProblemiBloccanti;
void (*MostraProblemiControllo)() = nullptr;

namespace {
// What the last check found was of the project before.
void AzzeraControlli(ContornoProgetto parte) {
    if (parte != ContornoProgetto::Tutto) return;
    LiberaMessaggiControllo();
    ProblemiBloccanti.clear();
}
const ParteContornoProgetto ParteControlli(AzzeraControlli);

// Surface kinds of the analysis options.
constexpr int SUPERFICI_CIRCOLARI = 1;
constexpr int SUPERFICI_SPIRALE = 2;
constexpr int SUPERFICI_GENERICHE = 4;

// A problem that stops the analysis, kept in the order found.
void Blocca(const std::string& testo, int flags = MB_OK, const std::string& titolo = std::string(),
            int dialogo = DIALOGO_CONTROLLO_NESSUNO, const std::string& riga = std::string()) {
    ProblemaControllo p;
    p.messaggio.testo = testo;
    p.messaggio.titolo = titolo;
    p.messaggio.flags = flags;
    p.riga = riga.empty() ? testo : riga;
    p.dialogo = dialogo;
    ProblemiBloccanti.push_back(std::move(p));
}

void Errore(const char* italiano, const char* inglese) { Blocca(Testo(italiano, inglese), MB_OK | MB_ICONERROR); }

void Avviso(const char* italiano, const char* inglese) { Blocca(Testo(italiano, inglese)); }

void ErroreTesto(const std::string& testo) {
    Blocca(testo + Testo("\nImpossibile avviare l'analisi", "\nThe analysis cannot start."), MB_OK | MB_ICONERROR,
           std::string(), DIALOGO_CONTROLLO_NESSUNO, testo);
}

// Tells what the checks found: nothing (1), or the first blocking problem as
// its message box, then the list of everything found when there is more,
// then the dialog where the first is mended (0).
int Esito() {
    if (ProblemiBloccanti.empty()) return 1;
    const ProblemaControllo primo = ProblemiBloccanti.front();
    MostraMessaggioPiattaforma(primo.messaggio.testo, primo.messaggio.titolo, primo.messaggio.flags);
    if (MostraProblemiControllo && (ProblemiBloccanti.size() > 1 || NumeroControlliDati > 0)) MostraProblemiControllo();
    if (primo.dialogo == DIALOGO_CONTROLLO_OPZIONI && ApriOpzioniAnalisiControllo) ApriOpzioniAnalisiControllo();
    if (primo.dialogo == DIALOGO_CONTROLLO_INTERVENTI && ApriOpzioniInterventiControllo)
        ApriOpzioniInterventiControllo();
    return 0;
}

// The number of an item as the texts write it: "n° 2", in English "No. 2".
std::string Numero(int i) { return Testo("n\xC2\xB0 ", "No. ") + std::to_string(i + 1); }

// "intervento n° 2 (Muro di sostegno)": the 1-based number and the kind.
std::string NumeroETipo(int i) {
    return Numero(i) + " (" + NomeTipoIntervento(Pendio.Interventi[i]->Tipo) + ")";
}

// The interventions that answer yes, as "n° 1 (Tirante), n° 3 (Muro di
// sostegno)": the first ten, then an ellipsis.
template <typename Condizione>
std::string ElencoInterventi(Condizione condizione) {
    std::string elenco;
    int n = 0;
    for (int i = 0; i < Pendio.NumeroInterventi; ++i) {
        if (!condizione(Pendio.Interventi[i])) continue;
        if (n == 10) return elenco + ", ...";
        elenco += (n++ ? ", " : "") + NumeroETipo(i);
    }
    return elenco;
}

// Walls, sheet-pile walls and gabion benches: the kinds with a strength of
// their own and an excavation in front.
bool InterventoConResistenza(const cIntervento* r) {
    return r->Tipo == TIPO_MURO || r->Tipo == TIPO_PARATIA || r->Tipo == TIPO_GRADONE;
}

double QuotaMinimaProfilo() {
    if (Pendio.NumeroSuperfici < 1 || !Pendio.Superfici) return 0.0;
    const cPolilinea& profilo = Pendio.Superfici[0].Polilinea;
    double minimo = 1e300;
    for (int i = 0; i < profilo.nVertici; ++i) minimo = std::fmin(minimo, profilo.vertici[i].y);
    return profilo.nVertici > 0 ? minimo : 0.0;
}

// Every active intervention whose strengths are not set, in model order.
void ResistenzeNonDefinite() {
    for (int i = 0; i < Pendio.NumeroInterventi; ++i) {
        const cIntervento* r = Pendio.Interventi[i];
        if (!r || !r->Attivo) continue;
        const std::string nome = NumeroETipo(i);
        bool tiranti = false, mancano = false;
        if (r->Tipo == TIPO_TIRANTE) {
            const auto* t = dynamic_cast<const cTirante*>(r);
            mancano = t && t->ResistenzaUtente == 0.0 && t->Tiro == 0.0;
        } else if (r->Tipo == TIPO_PARATIA) {
            const auto* p = dynamic_cast<const cParatia*>(r);
            mancano = tiranti = p && !p->ResistenzeTirantiDefinite();
        } else if (r->Tipo == TIPO_MURO) {
            const auto* m = dynamic_cast<const cMuro*>(r);
            mancano = tiranti = m && !m->ResistenzeTirantiDefinite();
        }
        if (!mancano) continue;
        if (tiranti)
            Blocca(Testo("Resistenze tiranti intervento ", "Anchor strengths of retaining structure ") + nome +
                   Testo(" non definite.", " not set."));
        else
            Blocca(Testo("Resistenze intervento ", "Strengths of retaining structure ") + nome +
                   Testo(" non definite.", " not set."));
    }
}

// The interventions' problems, added to the blocking ones in the order of
// the checks.
void ProblemiInterventi() {
    cPendio& p = Pendio;
    if (p.NumeroInterventi <= 0 || !p.Interventi) return;
    const int tipi = OpzioniAnalisi.TipiSuperficie;
    const bool soloGenericheAutomatiche = OpzioniAnalisi.RicercaAutomatica && (tipi & SUPERFICI_GENERICHE) &&
                                          !(tipi & (SUPERFICI_CIRCOLARI | SUPERFICI_SPIRALE));
    if (soloGenericheAutomatiche) {
        const char* avviso = Testo(
            "Attenzione!\nNel calcolo con superfici generiche e ricerca automatica, gli interventi non vengono presi "
            "in considerazione.",
            "Attention!\nInto the calculus with generic surfaces and automatic researches, the retaining structures "
            "are not calculated.");
        // Told at once while nothing blocks the run; otherwise listed with
        // the problems, so that the first problem is the first message.
        if (ProblemiBloccanti.empty())
            MostraMessaggio(avviso, "");
        else
            AggiungiMessaggioControllo(avviso, &NumeroControlliDati);
        p.AttivaInterventi(0);
    }
    const bool attivi = p.NumeroInterventiAttivi() > 0;
    const int influenza = OpzioniAnalisi.InfluenzaInterventi;
    const int metodo = OpzioniAnalisi.MetodoCorrente;
    if (attivi && influenza == 0 && (metodo == METODO_FELLENIUS || metodo == METODO_BISHOP))
        Blocca(Testo("Attenzione! La stabilità del pendio in presenza di interventi non può essere analizzata con "
                     "Fellenius o Bishop. Interventi attivi: ",
                     "Attention! If there are retaining structures, slope's stability cannot be analysed with "
                     "Fellenius or Bishop. Active retaining structures: ") +
                   ElencoInterventi([](const cIntervento* r) { return r->Attivo != 0; }) + ".",
               MB_OK, std::string(), DIALOGO_CONTROLLO_OPZIONI);
    for (int i = 0; i < p.NumeroInterventi; ++i)
        for (int j = i + 1; j < p.NumeroInterventi; ++j)
            if (p.Interventi[i]->Posizione.x == p.Interventi[j]->Posizione.x &&
                p.Interventi[i]->Posizione.y == p.Interventi[j]->Posizione.y)
                Blocca(Testo("Attenzione! Vi sono interventi aventi posizione coincidente: ",
                             "Attention! Retaining structures with overlapping positions: ") +
                       NumeroETipo(i) + Testo(" e ", " and ") + NumeroETipo(j) + ".");
    if (attivi && influenza == -1) {
        auto senzaInfluenza = [](const cIntervento* r) {
            return r->Tipo != TIPO_TIRANTE && r->Tipo != TIPO_TERRA_ARMATA;
        };
        const std::string elenco = ElencoInterventi(senzaInfluenza);
        if (!elenco.empty())
            Blocca(Testo("Attenzione!\nOccorre impostare l'influenza esercitata dagli interventi: ",
                         "Attention! It is necessary to set the influence of the retaining structures: ") +
                       elenco + ".",
                   MB_OK, std::string(), DIALOGO_CONTROLLO_INTERVENTI);
    }
    if (attivi && OpzioniAnalisi.ResistenzaInterventiUtente == 1 && !p.ResistenzeInterventiDefinite())
        Blocca(Testo("Per alcuni interventi inseriti non è stata impostata la resistenza: ",
                     "Strength not set for some retaining structures: ") +
                   ElencoInterventi([](const cIntervento* r) {
                       return InterventoConResistenza(r) && r->ResistenzaUtente == 0.0;
                   }) +
                   Testo(".\nImpossibile eseguire il calcolo avendo attivato l'opzione <Considera resistenza "
                         "definita>",
                         ". It is impossible to execute the calculus, having enabled the option <Consider "
                         "defined resistence>."),
               MB_OK, Testo("Attenzione", "Attention"));
    if (attivi) {
        const double minimo = QuotaMinimaProfilo();
        for (int i = 0; i < p.NumeroInterventi; ++i) {
            const cIntervento* r = p.Interventi[i];
            if (!InterventoConResistenza(r)) continue;
            const double scavo = std::round(r->AltezzaScavo * 100.0) / 100.0;
            if (scavo != 0.0 && scavo < minimo)
                Blocca(Testo("Attenzione!\nLa quota di scavo, associata all'intervento ",
                             "Attention! The excavation line of retaining structure ") +
                       NumeroETipo(i) +
                       Testo(", deve essere maggiore della quota del punto più basso del profilo topografico.",
                             " must be greater than the lower topographical profile line."));
        }
    }
    // Every reinforced earth is checked, and so seated on its side; seating
    // may move it past another intervention: the model keeps them by
    // abscissa, as a saved project is read back, and the messages give the
    // numbers of that order.
    std::vector<const cIntervento*> incongruenti;
    for (int i = 0; i < p.NumeroInterventi; ++i) {
        int lato = -1;
        if (!p.VerificaTerraArmata(p.Interventi[i], &lato)) incongruenti.push_back(p.Interventi[i]);
    }
    std::stable_sort(p.Interventi, p.Interventi + p.NumeroInterventi,
                     [](const cIntervento* a, const cIntervento* b) { return a->Posizione.x < b->Posizione.x; });
    for (int i = 0; i < p.NumeroInterventi; ++i)
        if (std::find(incongruenti.begin(), incongruenti.end(), p.Interventi[i]) != incongruenti.end())
            Blocca(Testo("Posizione dell'intervento ", "Position of retaining structure ") + NumeroETipo(i) +
                   Testo(" non congruente con pendenza profilo topografico.",
                         " not congruent with topographical profile's slope."));
    if (attivi) ResistenzeNonDefinite();
}

// The most circles and spirals the search settings may try.
constexpr int64_t MASSIMO_CANDIDATI_RICERCA = 10000000;

// The counts of the search out of their fields' ranges, every one, each
// named with its value and its range ("Opzioni di analisi: numero di
// incrementi del raggio 0 fuori dai limiti: da 1 a 500."): a count above
// its most whatever the search (the circles tried would be past counting),
// one below its least where the search in force takes it (it would make
// no surface).
std::vector<std::string> ConteggiNonValidi(const RecordOpzioniAnalisi& o) {
    const bool cerchi = SuperficiCircolariAttive(o) != 0;
    const bool maglia =
        (cerchi && (o.CerchiMagliaRaggio || o.CerchiPassantiP || o.CerchiTangentiRetta)) || SuperficiSpiraliAttive(o);
    const bool raggi = cerchi && o.RaggioVariabile && (o.CerchiMagliaRaggio || o.CerchiPassantiP1P2 || o.CerchiValleMonte);
    const bool valleMonte = cerchi && o.CerchiValleMonte;
    // In the order of ValoriConteggiRicerca.
    const bool usato[] = {maglia, maglia, raggi, valleMonte, valleMonte};
    const std::vector<ValoreCampo> v = ValoriConteggiRicerca(o);
    std::vector<std::string> messaggi;
    for (size_t k = 0; k < v.size() && k < std::size(usato); ++k)
        if (v[k].Valore > v[k].Limite->Massimo || (usato[k] && v[k].Valore < v[k].Limite->Minimo))
            messaggi.push_back(Testo("Opzioni di analisi: ", "Analysis options: ") + ValoreFuoriLimiti(v[k]) + ".");
    return messaggi;
}

// Whether the record gives the analysis any strength: cohesion or friction
// of the stress analysis chosen for a soil, the criterion's strength for a
// rock.
bool TerrenoConResistenza(const RecordTerreno& t) {
    if (t.TipoMateriale == MATERIALE_ROCCIA) {
        if (OpzioniAnalisi.CriterioRocce == 2) return t.AngoloResiduo > 0.0 || (t.JRC > 0.0 && t.JCS > 0.0);
        return t.SigmaCi > 0.0;
    }
    if (OpzioniAnalisi.TipoAnalisiTerreni == 1) return t.CoesioneTotale > 0.0 || t.AngoloAttritoTotale > 0.0;
    return t.Coesione > 0.0 || t.AngoloAttrito > 0.0;
}

// The soils, the strata's soils and the slice setting: what the analysis
// cannot take is a problem naming the soil, stratum or field; a soil of the
// model without any strength is listed once among the check messages.
void ControllaTerreniStrisce() {
    const std::string strisce = StrisceNonValide(OpzioniAnalisi);
    if (!strisce.empty()) {
        ErroreTesto(strisce);
    } else if (OpzioniAnalisi.StrisceANumero == 0 &&
               Estensione.Larghezza / OpzioniAnalisi.LarghezzaStrisce > MASSIMO_STRISCE) {
        // Slices by width across the whole model: the slicing takes at most
        // MASSIMO_STRISCE slices on a surface.
        ErroreTesto(Testo("Con questa larghezza delle strisce una superficie ne avrebbe più di 10000: aumentare la "
                          "larghezza delle strisce o impostarne il numero.",
                          "With this slice width a surface would have more than 10000 slices: widen the slices or "
                          "set their number."));
    }
    // The search settings: the circles and spirals tried are counted one by
    // one, and far too many would keep the count going for minutes.
    // Counts above those the settings take are refused as the data file's
    // reader refuses them; the count of the candidates never wraps.
    const RecordOpzioniAnalisi& o = OpzioniAnalisi;
    const int64_t nodi = static_cast<int64_t>(std::max(o.PuntiMagliaX, 0)) * std::max(o.PuntiMagliaY, 0);
    const int64_t cerchi = SuperficiCircolariAttive(o) ? ContaSuperficiDaGenerare() : 0;
    const int64_t spirali = SuperficiSpiraliAttive(o) ? nodi : 0;
    const std::vector<std::string> conteggi = ConteggiNonValidi(o);
    for (const std::string& c : conteggi) ErroreTesto(c);
    if (conteggi.empty() && cerchi > MASSIMO_CANDIDATI_RICERCA - spirali)
        ErroreTesto(Testo("Le impostazioni di ricerca provano più di 10000000 di superfici: ridurre la maglia dei "
                          "centri, il numero dei raggi o le suddivisioni degli intervalli.",
                          "The search settings try more than 10000000 surfaces: reduce the grid of centres, the "
                          "number of radii or the subdivisions of the ranges."));
    const int nt = Terreni ? ContatoriLavoro.NumeroTerreni : 0;
    std::vector<uint8_t> valido(static_cast<size_t>(nt), 1);
    for (int i = 0; i < nt; ++i) {
        const std::string m = MessaggioTerrenoNonValido(i, Terreni[i]);
        if (m.empty()) continue;
        valido[static_cast<size_t>(i)] = 0;
        ErroreTesto(m);
    }
    std::vector<uint8_t> usato(static_cast<size_t>(nt), 0);
    for (int k = 0; k < Pendio.NumeroStrati; ++k) {
        const int t = Pendio.Strati[k].IndiceTerreno;
        if (t < 0 || t >= nt)
            ErroreTesto(Testo("Lo strato ", "Stratum ") + std::to_string(k + 1) +
                        Testo(" non ha un terreno assegnato.", " has no soil assigned."));
        else
            usato[static_cast<size_t>(t)] = 1;
    }
    for (int i = 0; i < nt; ++i)
        if (usato[static_cast<size_t>(i)] && valido[static_cast<size_t>(i)] && !TerrenoConResistenza(Terreni[i]))
            AggiungiMessaggioControllo(Testo("Il terreno ", "Soil ") + std::to_string(i + 1) + " \"" +
                                           Terreni[i].Nome + "\"" +
                                           Testo(" non ha resistenza (coesione e angolo di attrito nulli): le "
                                                 "superfici che vi scorrono per intero non avranno coefficiente "
                                                 "di sicurezza.",
                                                 " has no strength (no cohesion and no friction): the surfaces "
                                                 "lying wholly in it get no safety factor."),
                                       &NumeroControlliDati);
}

// Each of the user's failure surfaces passes its check; the check's own
// message, when it gives one, is the problem's, with the surface's number
// when the message does not give it.
void ControllaSuperficiUtente() {
    for (int i = 0; i < SuperficiRottura.NumeroPolilinee; ++i) {
        MessaggioPiattaforma detto;
        GestoreMessaggi prima = ImpostaGestoreMessaggi([&detto](const MessaggioPiattaforma& m) {
            if (detto.testo.empty()) detto = m;
            return IDOK;
        });
        const int valida = SuperficiRottura.Verifica(1, i);
        ImpostaGestoreMessaggi(std::move(prima));
        if (valida) continue;
        if (detto.testo.empty()) {
            // Not a fault of one surface (the ground profile itself): told once.
            Blocca(Testo("Superfici di rottura non corrette.", "Failure surfaces not correct."));
            return;
        }
        const std::string numero = Numero(i);
        if (detto.testo.find(numero) == std::string::npos)
            detto.testo = Testo("Superficie ", "Surface ") + numero + ": " + detto.testo;
        Blocca(detto.testo, detto.flags, detto.titolo);
    }
}

// The strata's polygons and the model points they are built on; each fault
// names its stratum or its points. A stratum of an older model whose
// outline runs along a stretch and back (a surface inserted along a
// boundary) is mended first, the stretch taken as one boundary, and told.
void ControllaStratigrafia() {
    for (const std::string& t : Pendio.UnisciTrattiComuni()) AggiungiMessaggioControllo(t, &NumeroControlliDati);
    const std::string errata =
        Testo("Stratigrafia non definita correttamente", "The stratigraphy has not been correctly defined");
    bool poligoni = true;
    for (int k = 0; Pendio.Strati && k < Pendio.NumeroStrati; ++k) {
        const std::string motivo = Pendio.MotivoStratoNonValido(k);
        if (motivo.empty()) continue;
        poligoni = false;
        ErroreTesto(errata + ": " + motivo + ".");
    }
    int i = 0, j = 0;
    if (poligoni && Pendio.Punti.TrovaPuntiCoincidenti(&i, &j, 4) == 0)
        ErroreTesto(errata + Testo(": i punti ", ": points ") + std::to_string(i) + Testo(" e ", " and ") +
                    std::to_string(j) + Testo(" coincidono.", " coincide."));
}

// The tallest rise and the tallest fall of the ground towards larger x: the
// largest height a point of the profile stands above a point on its left
// (a rise) or below it (a fall), whatever lies between (terraces, benches,
// steps), with the abscissas of the two points: the toe and the crest of a
// rise, the crest and the toe of a fall.
struct Dislivello {
    double altezza = 0.0;
    double da = 0.0, a = 0.0;
};

struct DislivelliProfilo {
    Dislivello salita, discesa;
};

// The dislivelli of the profile between the abscissas xa and xb (the
// profile's ordinates there taken on its sides).
DislivelliProfilo Dislivelli(const cPolilinea& profilo, double xa, double xb) {
    std::vector<PuntoR> p;
    const int n = profilo.NumeroVertici();
    for (int i = 0; i < n; ++i) {
        const PuntoR v = profilo.Vertice(i);
        if (i > 0) {
            // Where the side from the vertex before crosses xa or xb.
            const PuntoR u = profilo.Vertice(i - 1);
            for (const double x : {xa, xb})
                if (u.x < x && x < v.x) p.push_back(PuntoR(x, u.y + (v.y - u.y) * (x - u.x) / (v.x - u.x)));
        }
        if (v.x >= xa && v.x <= xb) p.push_back(v);
    }
    DislivelliProfilo d;
    if (p.empty()) return d;
    // The lowest and the highest point so far (the last of equal ones: the
    // toe and the crest nearest to what follows).
    size_t basso = 0, alto = 0;
    for (size_t j = 1; j < p.size(); ++j) {
        if (p[j].y - p[basso].y > d.salita.altezza) d.salita = {p[j].y - p[basso].y, p[basso].x, p[j].x};
        if (p[alto].y - p[j].y > d.discesa.altezza) d.discesa = {p[alto].y - p[j].y, p[alto].x, p[j].x};
        if (p[j].y <= p[basso].y) basso = j;
        if (p[j].y >= p[alto].y) alto = j;
    }
    return d;
}

// The abscissas where the search in force puts the surfaces' ends: the
// ground profile's, narrowed by the exclusion conditions on the ends, and
// to the two ranges of ends when circles by those ranges are the only
// surfaces searched, or to the user's surfaces when they are the only ones
// analysed. Elsewhere (a grid of centres, points of passage, a spiral, an
// automatic search) the whole profile.
void ZonaRicerca(const cPolilinea& profilo, double* xa, double* xb) {
    *xa = profilo.Vertice(0).x;
    *xb = profilo.Vertice(profilo.NumeroVertici() - 1).x;
    const RecordOpzioniAnalisi& o = OpzioniAnalisi;
    const bool cerchi = SuperficiCircolariAttive(o) != 0, spirali = SuperficiSpiraliAttive(o) != 0;
    const bool generiche = SuperficiGenericheAttive(o) != 0;
    const bool soloValleMonte = cerchi && o.CerchiValleMonte && !o.CerchiMagliaRaggio && !o.CerchiPassantiP &&
                                !o.CerchiPassantiP1P2 && !o.CerchiTangentiRetta;
    const bool soloUtente = generiche && !o.RicercaAutomatica && !cerchi && !spirali && !SuperficiRottura.Vuota();
    if (soloValleMonte && !spirali && !generiche) {
        *xa = std::fmax(*xa, std::fmin(o.XValle1, o.XValle2));
        *xb = std::fmin(*xb, std::fmax(o.XMonte1, o.XMonte2));
    } else if (soloUtente) {
        double da = 1e300, a = -1e300;
        for (int i = 0; i < SuperficiRottura.NumeroPolilinee; ++i) {
            const cPolilinea& l = SuperficiRottura.Superficie(i);
            if (l.NumeroVertici() < 2) continue;
            da = std::fmin(da, std::fmin(l.Vertice(0).x, l.Vertice(l.NumeroVertici() - 1).x));
            a = std::fmax(a, std::fmax(l.Vertice(0).x, l.Vertice(l.NumeroVertici() - 1).x));
        }
        if (da < a) {
            *xa = std::fmax(*xa, da);
            *xb = std::fmin(*xb, a);
        }
    }
    const RecordCondizioniEsclusione& e = CondizioniEsclusione;
    if (e.EscludiXValleMinore) *xa = std::fmax(*xa, e.LimiteXValleMinore);
    if (e.EscludiXMonteMaggiore) *xb = std::fmin(*xb, e.LimiteXMonteMaggiore);
}

// Heights below a centimetre are no rise and no fall of the ground.
constexpr double DISLIVELLO_MINIMO = 0.01;
// A rise below a tenth of the fall is no slope the search would be meant
// for; a fall more than a quarter taller than every rise is the section's
// main slope.
constexpr double FRAZIONE_SALITA = 0.1;
constexpr double PREVALENZA_DISCESA = 1.25;

// "da x = 20 a x = 40 m".
std::string Tratto(const Dislivello& d) {
    return Testo("da x = ", "from x = ") + TestoCoordinata(d.da) + Testo(" a x = ", " to x = ") + TestoLunghezza(d.a);
}

// The ground profile against the side the analysis takes: the mass slides
// towards smaller x, so that it analyses the parts of the profile that rise
// towards larger x (valley on the left). Where the search places the
// surfaces, a profile that only falls that way, or whose falls are no
// rise at all, is told that its fall is not analysed and how the section
// is turned; one whose tallest fall stands well above its rises is told
// that the factors found are of the rises, and how to check the fall. A
// valley or a ridge between slopes of like height, and a profile whose
// tallest part rises, say nothing: the search finds their factors.
void ControllaVersoProfilo() {
    const cPendio& p = Pendio;
    if (p.NumeroSuperfici < 1 || !p.Superfici) return;
    const cPolilinea& profilo = p.Superfici[0].Polilinea;
    if (profilo.NumeroVertici() < 2) return;
    double xa = 0.0, xb = 0.0;
    ZonaRicerca(profilo, &xa, &xb);
    if (!(xa < xb)) return;
    const DislivelliProfilo d = Dislivelli(profilo, xa, xb);
    const double discesa = d.discesa.altezza, salita = d.salita.altezza;
    if (discesa < DISLIVELLO_MINIMO) return;
    const bool senzaSalita = salita < std::fmax(DISLIVELLO_MINIMO, FRAZIONE_SALITA * discesa);
    if (!senzaSalita && discesa <= PREVALENZA_DISCESA * salita) return;
    const bool zona = xa > profilo.Vertice(0).x || xb < profilo.Vertice(profilo.NumeroVertici() - 1).x;
    std::string t;
    if (zona)
        t = Testo("Tra x = ", "Between x = ") + TestoCoordinata(xa) + Testo(" e x = ", " and x = ") +
            TestoLunghezza(xb) + Testo(", dove la ricerca pone le superfici, il", ", where the search places the "
                                                                               "surfaces, the");
    else
        t = Testo("Il", "The");
    t += Testo(" profilo del terreno scende verso le x crescenti di ", " ground profile falls towards larger x by ") +
         TestoLunghezza(discesa) + " (" + Tratto(d.discesa) + ")";
    if (salita < DISLIVELLO_MINIMO)
        t += Testo(" e non ha tratti in salita", " and has no rising part");
    else
        t += Testo(" e sale al più di ", " and rises by ") + TestoLunghezza(salita) +
             Testo("", " at most") + " (" + Tratto(d.salita) + ")";
    t += Testo(": il programma analizza le parti del profilo che salgono verso le x crescenti (pendii con la valle a "
               "sinistra, dove la massa scivola verso le x decrescenti)",
               ": the program analyses the parts of the profile that rise towards larger x (slopes whose valley is "
               "on the left, where the mass slides towards smaller x)");
    const char* comando = Testo(" con il comando \"Specchia\" del menu a comparsa dell'Input grafico (clic destro sul "
                                "disegno, livello Strati).",
                                " with the \"Mirror\" command of the Graphical input's pop-up menu (right click on the "
                                "drawing, Layers level).");
    if (senzaSalita)
        t += Testo(" e non analizza il pendio che scende. Per verificarlo girare la sezione",
                   " and does not analyse the falling slope. To check it, turn the section") +
             std::string(comando);
    else
        t += Testo(", e i coefficienti di sicurezza che trova sono dei tratti in salita, non del pendio che scende. Se "
                   "il pendio da verificare è quello che scende, girare la sezione",
                   ", and the safety factors it finds are those of the rising parts, not of the falling slope. If "
                   "the slope to check is the falling one, turn the section") +
             std::string(comando);
    AggiungiMessaggioControllo(t, &NumeroControlliDati);
}

// The seismic action of the design code in force, as its dialog sets it,
// with the coefficient kh (percent) the run takes from it.
std::string AzioneSismica(double kh) {
    const std::string percento = TestoFisso(kh, 15, 2);
    if (ContatoriLavoro.Normativa == 0)
        return Testo("D.M. 1988 + D.M. 1996, coefficiente di intensità sismica [%] ",
                     "D.M. 1988 + D.M. 1996, seismic intensity coefficient [%] ") +
               percento;
    return std::string(ContatoriLavoro.Normativa == 1 ? "N.T.C. 2008" : "N.T.C. 2018") + ", ag/g (SLV) " +
           TestoFisso(CoefficientiSismici.AgSuGSLV / 100.0, 15, 3) + ", kh [%] " + percento;
}

// The seismic switch against the seismic action the run would take (that
// of the design code in force): where they disagree the run analyses the
// static conditions alone, and the warning says so with the action read.
void ControllaSisma() {
    double kh = 0.0;
    CoefficientiSismiciProgetto(&kh, nullptr);
    const std::string azione = AzioneSismica(kh);
    if (OpzioniCalcolo.CalcoloSismico && kh == 0.0)
        AggiungiMessaggioControllo(
            Testo("E' stato attivato il calcolo in condizioni sismiche ma l'azione sismica della normativa è nulla (",
                  "The calculation in seismic conditions has been activated but the seismic action of the design "
                  "code is zero (") +
                azione +
                Testo("): l'analisi considera solo le condizioni statiche.",
                      "): the analysis considers the static conditions only."),
            &NumeroControlliDati);
    else if (!OpzioniCalcolo.CalcoloSismico && kh != 0.0)
        AggiungiMessaggioControllo(
            Testo("E' stata definita l'azione sismica (", "The seismic action has been defined (") + azione +
                Testo(") ma non è stato attivato il calcolo in condizioni sismiche: l'analisi considera solo le "
                      "condizioni statiche.",
                      ") but the calculation in seismic conditions has not been activated: the analysis considers "
                      "the static conditions only."),
            &NumeroControlliDati);
}

// The loads that act, wholly or in part, outside the model: the analysis
// gives each slice the part of a load between its sides, so that the part
// beyond the model's edges acts on no slice. A distributed load keeps the
// values it has along its own span (the part taken is not stretched).
void ControllaCarichiFuoriModello() {
    const cPendio& p = Pendio;
    if (!p.Carichi || p.NumeroCarichi <= 0) return;
    const double x0 = p.Vertice1.x, x1 = p.Vertice2.x;
    const std::string modello = Testo("fuori dal modello (da x = ", "outside the model (from x = ") +
                                TestoCoordinata(x0) + Testo(" a x = ", " to x = ") + TestoLunghezza(x1) + ")";
    for (int i = 0; i < p.NumeroCarichi; ++i) {
        const RecordCarico& c = p.Carichi[i];
        std::string t = Testo("Carico ", "Load ") + Numero(i);
        if (c.Descrizione[0]) t += std::string(" \"") + c.Descrizione + "\"";
        const std::string nulla = Testo(": non agisce su nessuna striscia e l'analisi non ne tiene conto.",
                                        ": it acts on no slice and the analysis leaves it out.");
        if (c.Tipo == CARICO_CONCENTRATO) {
            if (!OpzioniAnalisi.CarichiConcentratiAttivi || (c.XInizio >= x0 && c.XInizio <= x1)) continue;
            AggiungiMessaggioControllo(t + Testo(", concentrato in x = ", ", concentrated at x = ") +
                                           TestoLunghezza(c.XInizio) + ", " + modello + nulla,
                                       &NumeroControlliDati);
            continue;
        }
        const double da = std::fmin(c.XInizio, c.XFine), a = std::fmax(c.XInizio, c.XFine);
        if (!OpzioniAnalisi.CarichiDistribuitiAttivi || (da >= x0 && a <= x1)) continue;
        t += Testo(", distribuito da x = ", ", distributed from x = ") + TestoCoordinata(da) +
             Testo(" a x = ", " to x = ") + TestoLunghezza(a);
        const double dentroDa = std::fmax(da, x0), dentroA = std::fmin(a, x1);
        if (!(dentroDa < dentroA))
            t += ", " + modello + nulla;
        else
            t += Testo(", in parte ", ", partly ") + modello +
                 Testo(": l'analisi ne considera solo il tratto da x = ",
                       ": the analysis takes only its part from x = ") +
                 TestoCoordinata(dentroDa) + Testo(" a x = ", " to x = ") + TestoLunghezza(dentroA) +
                 Testo(", con i valori che il carico ha lì; il resto non agisce su nessuna striscia.",
                       ", with the values the load has there; the rest acts on no slice.");
        AggiungiMessaggioControllo(t, &NumeroControlliDati);
    }
}

// The vertices of the water lines in use that lie outside the model, with
// what the analysis reads from the line: the water level at each slice's
// abscissa along the line's sides, so that the part beyond the model's
// edges touches no slice and the level at an edge is that of the side
// crossing it; a vertex above the model raises the water inside it to that
// height (over the ground, free water weighing on the slices), one below
// leaves the slices there without water.
void ControllaFaldeFuoriModello() {
    if (!PresenzaFalda) return;
    const cPendio& p = Pendio;
    const PuntoR a = p.Vertice1, b = p.Vertice2;
    for (const int k : {FALDA_FREATICA, FALDA_PIEZOMETRICA}) {
        const cPolilinea& l = p.Falde[k];
        std::vector<int> fuori;
        for (int i = 0; i < l.NumeroVertici(); ++i)
            if (!DentroEstensione(l.Vertice(i), a, b)) fuori.push_back(i);
        if (fuori.empty()) continue;
        std::string t = k == FALDA_FREATICA ? Testo("La linea di falda ha ", "The water table has ")
                                            : Testo("La linea piezometrica ha ", "The piezometric line has ");
        t += fuori.size() == 1 ? Testo("il vertice ", "vertex ") : Testo("i vertici ", "vertices ");
        for (size_t j = 0; j < fuori.size(); ++j) {
            if (j == 5) {
                t += ", ...";
                break;
            }
            const int i = fuori[j];
            t += (j ? ", " : "") + Numero(i) + " " + TestoPunto(l.Vertice(i));
        }
        t += Testo(" fuori dal modello (X da ", " outside the model (X from ") + TestoCoordinata(a.x) +
             Testo(" a ", " to ") + TestoCoordinata(b.x) + Testo(", Y da ", ", Y from ") + TestoCoordinata(a.y) +
             Testo(" a ", " to ") + TestoLunghezza(b.y) +
             Testo("): l'analisi legge il livello dell'acqua lungo i lati della linea all'ascissa di ogni striscia",
                   "): the analysis reads the water level along the line's sides at each slice's abscissa");
        const std::string livello = Testo(" il livello è a y = ", " the level is at y = ");
        bool oltre[2] = {false, false};  // beyond the left edge, beyond the right one
        for (const int i : fuori) {
            const PuntoR v = l.Vertice(i);
            if (v.x < a.x || v.x > b.x) {
                oltre[v.x > b.x ? 1 : 0] = true;
                continue;
            }
            t += Testo("; a x = ", "; at x = ") + TestoCoordinata(v.x) + livello + TestoLunghezza(v.y);
            if (v.y > b.y)
                t += Testo(", sopra il modello, e l'acqua sopra il terreno grava sulle strisce",
                           ", above the model, and the water above the ground weighs on the slices");
            else
                t += Testo(", sotto il modello, e lì le strisce non hanno acqua",
                           ", below the model, and the slices there have no water");
        }
        if (oltre[0] || oltre[1]) {
            t += Testo("; la parte oltre i bordi del modello non tocca nessuna striscia",
                       "; the part beyond the model's edges touches no slice");
            for (const int lato : {0, 1}) {
                if (!oltre[lato]) continue;
                const double x = lato ? b.x : a.x;
                t += lato ? Testo(", al bordo destro (x = ", ", at the right edge (x = ")
                          : Testo(", al bordo sinistro (x = ", ", at the left edge (x = ");
                double y = 0.0;
                if (p.QuotaFalda(k, x, &y))
                    t += TestoLunghezza(x) + ")" + livello + TestoLunghezza(y);
                else
                    t += TestoLunghezza(x) + Testo(") la linea non dà livello", ") the line gives no level");
            }
        }
        AggiungiMessaggioControllo(t + ".", &NumeroControlliDati);
    }
}

}  // namespace

int ControllaInterventi() {
    ProblemiBloccanti.clear();
    ProblemiInterventi();
    return Esito();
}

int ControllaPuntiCoincidenti(int mostra) {
    if (!Pendio.StratiValidi()) return 0;
    int i = 0, j = 0;
    if (Pendio.Punti.TrovaPuntiCoincidenti(&i, &j, 4) != 0) return 1;
    if (mostra)
        MostraMessaggio(Testo("Errore. Punti coincidenti ", "Error. Coincident points ") + std::to_string(i) + "  " +
                            std::to_string(j),
                        "");
    return 0;
}

int ControllaDati() {
    LiberaMessaggiControllo();
    ProblemiBloccanti.clear();
    cPendio& p = Pendio;
    if (p.Punti.count == 0 || p.NumeroSuperfici == 0 || p.NumeroStrati == 0) {
        // Nothing else can be looked at.
        Errore("Non è stato definito nessun pendio.\nImpossibile avviare l'analisi",
               "No slope defined. It is not possible to start the analysis.");
        return Esito();
    }
    ControllaVersoProfilo();
    ControllaStratigrafia();
    ControllaTerreniStrisce();
    if (ProblemiBloccanti.empty()) {
        for (int m = 0; m < NUMERO_METODI; ++m) MetodiEseguiti[m] = MetodiAnalizzati[m] = 0;
        if (AnalisiAbilitaMetodi) AnalisiAbilitaMetodi();
    }

    const RecordOpzioniAnalisi& o = OpzioniAnalisi;
    if ((o.TipiSuperficie & SUPERFICI_CIRCOLARI) && !o.CerchiMagliaRaggio && !o.CerchiPassantiP &&
        !o.CerchiPassantiP1P2 && !o.CerchiTangentiRetta && !o.CerchiValleMonte)
        Avviso("Attenzione! E' stata impostata la ricerca per superfici circolari ma nessun criterio di ricerca è "
               "stato definito.",
               "Attention! Research for circular surfaces has been set, but no research criterium has been defined.");
    if ((o.TipiSuperficie & SUPERFICI_SPIRALE) && !o.CerchiPassantiP)
        Avviso("Attenzione! Per le superfici a spirale logaritmica è necessario definire un punto di passaggio.",
               "Attention! Point of passage needed for the logarithmic spiral surfaces.");
    if (o.TipiSuperficie & SUPERFICI_GENERICHE) {
        const bool superfici = SuperficiRottura.NumeroPolilinee > 0;
        if (!o.RicercaAutomatica) {
            if (!superfici)
                Avviso("Attenzione! E' stata impostata l'analisi per superfici generiche, ma nessuna superficie è "
                       "stata definita.",
                       "Attention! Generic surfaces analysis has been set, but no surface has been defined.");
            else
                ControllaSuperficiUtente();
        } else if (!superfici && !o.GenericaPassantiP1P2) {
            Avviso("Attenzione! E' stata impostata l'analisi per superfici generiche con ricerca automatica.\nOccorre "
                   "definire la superficie di partenza o i punti di passaggio.",
                   "Attention! Generic surfaces analysis with automatic research has been set. It is necessary to "
                   "define the starting surface or the points of passage.");
        }
    }
    ProblemiInterventi();

    const bool linee = p.Falde[FALDA_FREATICA].nVertici > 0 || p.Falde[FALDA_PIEZOMETRICA].nVertici > 0;
    PresenzaFalda = (linee && o.FaldaAttiva) ? 1 : 0;
    p.ClassificaStratiFalda(PresenzaFalda);
    if (PresenzaFalda && p.Falde[FALDA_FREATICA].nVertici == 0)
        Avviso("E' stata definita la linea piezometrica ma non la linea di falda\n Impossibile avviare l'analisi",
               "The piezometric line has been defined but the water level has not. It is not possible to start the "
               "analysis.");
    ControllaCarichiFuoriModello();
    ControllaFaldeFuoriModello();
    ControllaSisma();
    return Esito();
}

int StratoContenentePunto(PuntoR punto) {
    if (Pendio.NumeroStrati == 0) return -1;
    const int s = Pendio.TrovaStrato(punto);
    if (s >= 0) return s;
    ChiediMessaggio(Testo("Poligono errato (1)", "Wrong polygon (1)"), MB_OKCANCEL, "");
    return -1;
}

int ControllaPuntoFalda(int linea, PuntoR punto, int posizione) {
    if (linea != FALDA_FREATICA && linea != FALDA_PIEZOMETRICA) return 0;
    const cPolilinea& l = Pendio.Falde[linea];
    const int n = l.nVertici;
    const double x0 = Estensione.Origine.x, y0 = Estensione.Origine.y, x1 = Estensione.Estremo.x;
    if (posizione < -1 || posizione >= n) return 0;
    if (posizione == -1) {
        if (n == 1 && punto.x < x0) return 0;
        // An appended point follows the last one: it may not go back.
        if (n > 0) {
            const PuntoR ultimo = l.vertici[n - 1];
            if (ultimo.x > punto.x || (ultimo.x == punto.x && ultimo.y == punto.y)) return 0;
        }
        return 1;
    }
    auto uguali = [](PuntoR a, PuntoR b) { return a.x == b.x && a.y == b.y; };
    if (posizione > 0) {
        const PuntoR prima = l.vertici[posizione - 1];
        if (prima.x > punto.x || uguali(prima, punto)) return 0;
    }
    if (posizione + 1 < n) {
        const PuntoR dopo = l.vertici[posizione + 1];
        if (dopo.x < punto.x || uguali(dopo, punto)) return 0;
    }
    if (posizione == 0 && punto.x > x0 && punto.y > y0) return 0;
    if (n >= 2 && posizione == n - 1 && FaseCorrente != 9 && FaseCorrente != 10 && punto.x < x1 && punto.y > y0)
        return 0;
    return 1;
}
