/*
 * Turns the stored results into the texts and figures the user sees: the summary with its
 * verification, the tables of surfaces, methods and slices, the detail of one surface, and the
 * slice exports. FattoreSuperficie decides whether a record has a factor by a method, and the
 * Governante functions use it to pick the surface that governs. Their FattoreGovernante then feeds
 * the verification, the static or seismic wording and the warning on the search edge, which
 * ComponiRiepilogoRisultati joins. The code reads the global results and options. The last
 * functions also write: slicing for the table replaces the current slices, and turning a result
 * into a user surface changes the options.
 */
#include "U_tabellerisultati.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <utility>

#include "Analisi.h"
#include "Dati.h"
#include "Pl_cartelle.h"
#include "U_cerchiorott.h"
#include "U_coefficienti.h"
#include "U_esporta.h"
#include "U_filtro.h"
#include "U_generazione.h"
#include "U_pendio.h"
#include "U_superficirottura.h"
#include "U_ricalcolo.h"
#include "U_striscia.h"
#include "U_strisce.h"
#include "Ze_angoli.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"
#include "Ze_msg.h"

namespace {

bool Inglese() { return Lingua == 1; }
const char* T(const char* it, const char* en) { return Inglese() ? en : it; }

// An index of -1, which stands for no surface in this code, fails here too, so callers can pass on
// an index without testing it first.
bool Valida(int i) { return SuperficiAnalizzate && i >= 0 && i < IntestazioneRisultati.NumeroSuperfici; }

double Richiesto(const CerchioCritico& c) { return FattoreResistenzaSuperficie(OpzioniAnalisi, c.sisma, c.caso); }

// Fixed notation with d decimals; a value beyond what a column holds (as a
// damaged file may bring) with the power of ten, never cut short.
std::string Fisso(double v, int d) {
    // Below 1e15 a number has some fifteen digits before the point, so it fits in b with its sign
    // and a few decimals; the largest doubles would need over three hundred digits in fixed
    // notation.
    char b[64];
    std::snprintf(b, sizeof b, std::fabs(v) >= 1e15 ? "%.*e" : "%.*f", d, v);
    return b;
}

// The case and action of a surface beside its line in the summary, as the
// surfaces table writes them.
std::string Caso(const CerchioCritico& c) {
    const std::string t = TestoCasoSuperficie(c, Inglese());
    return t == "---" ? std::string() : "   " + t;
}

// A percentage with the decimals it has, at most two: "10", "7.5", "6.84".
std::string Percento(double v) {
    std::string t = Fisso(v, 2);
    // The test for a point matters for text such as "nan", which must not lose characters. For 10
    // the text goes from "10.00" to "10." and then to "10".
    if (t.find('.') != std::string::npos) {
        while (t.back() == '0') t.pop_back();
        if (t.back() == '.') t.pop_back();
    }
    // A tiny negative value, such as -0.001, is written "-0.00" and cut to "-0", so its sign is
    // dropped here.
    return t == "-0" ? "0" : t;
}

std::string LineaSuperficie(const CerchioCritico& c) {
    return std::string(T("Superficie :  C(x,y)= (", "Surface :  C(x,y)= (")) + TestoValoreUnita(c.centro.x, LUNG1, 3) +
           " , " + TestoValoreUnita(c.centro.y, LUNG1, 3) + ")   R" + EtichettaUnita(LUNG1) + " =" +
           TestoValoreUnita(c.raggio, LUNG1, 3);
}

// The factor of the record by the method, without the offset of a flagged one.
double FattorePulito(const CerchioCritico& c, int m) {
    // The 0.0 for a missing factor looks like a very low one, so a caller that compares values has
    // to test the status first.
    double f = 0.0;
    return FattoreSuperficie(c, m, &f) ? f : 0.0;
}

// The status every surface left by method m shares, 0 when they differ or
// there is none.
int StatoComune(int m) {
    int stato = 0;
    const int n = SuperficiAnalizzate ? IntestazioneRisultati.NumeroSuperfici : 0;
    // The first surface only sets the status and later ones must match it: 103, 103 gives 103,
    // while 103, 102 gives 0.
    for (int i = 0; i < n; ++i) {
        const int s = SuperficiAnalizzate[i].stato[m];
        if (i > 0 && s != stato) return 0;
        stato = s;
    }
    return stato;
}

// The governing figure of method m at surface s, when s has a factor by it.
bool GovernanteIn(int m, int s, FattoreGovernante& g) {
    double f = 0.0;
    // On failure g is left as the caller filled it, so GovernanteMetodo and GovernanteRiepilogo
    // can go on to their next source. Metodo and Fermata are the caller's to set.
    if (!Valida(s) || !FattoreSuperficie(SuperficiAnalizzate[s], m, &f)) return false;
    g.Superficie = s;
    g.FS = f;
    g.Richiesto = Richiesto(SuperficiAnalizzate[s]);
    g.Stato = SuperficiAnalizzate[s].stato[m];
    return true;
}

FattoreGovernante SenzaFattore(int m) {
    FattoreGovernante g;
    g.Metodo = m;
    if (m < 0 || m >= NUMERO_METODI) return g;
    g.Stato = StatoComune(m);
    // Surfaces of other statuses beside hyper-stable ones got no factor at
    // all: the method's surfaces are hyper-stable where it gave any a factor.
    const int n = SuperficiAnalizzate ? IntestazioneRisultati.NumeroSuperfici : 0;
    // Runs only when the statuses differ or none was found: 102 beside a hyper-stable surface
    // becomes hyper-stable, while 102 beside 103 stays 0.
    for (int i = 0; i < n && g.Stato == 0; ++i)
        if (SuperficiAnalizzate[i].stato[m] == STATO_FS_IPERSTABILE) g.Stato = STATO_FS_IPERSTABILE;
    return g;
}

// Without a positive required factor the plain factor takes the place of the ratio, which also
// avoids a division by zero.
double RapportoGovernante(const FattoreGovernante& g) { return g.Richiesto > 0.0 ? g.FS / g.Richiesto : g.FS; }

}  // namespace

// The common test for "this surface has a factor by method m". Computed, flagged and hyper-stable
// statuses pass, and a flagged value is returned without the offset it is stored with. A value
// that is not finite counts as no factor. `fs` may be null when only the answer matters, and it is
// not written when the answer is false.
bool FattoreSuperficie(const CerchioCritico& rec, int m, double* fs) {
    if (m < 0 || m >= NUMERO_METODI || !rec.fs || rec.colonneFS < 1 || !rec.fs[m]) return false;
    const int st = rec.stato[m];
    if (st != STATO_FS_CALCOLATO && st != STATO_FS_SEGNALATO && st != STATO_FS_IPERSTABILE) return false;
    const double v = st == STATO_FS_SEGNALATO ? rec.fs[m][0] - OFFSET_FS_SEGNALATO : rec.fs[m][0];
    if (!std::isfinite(v)) return false;
    if (fs) *fs = v;
    return true;
}

FattoreGovernante GovernanteRiepilogo(int m) {
    FattoreGovernante g;
    g.Metodo = m;
    if (m < 0 || m >= NUMERO_METODI) return g;
    // The stored summary is used only if the method was analysed and the surface it names still
    // yields a factor; otherwise the result says why the method has none.
    if (MetodiAnalizzati[m] && RiepilogoMetodoValido(RiepilogoMetodo[m]) &&
        GovernanteIn(m, RiepilogoMetodo[m].SuperficieMinimo, g)) {
        g.Fermata = FermataVerifica(m);
        return g;
    }
    return SenzaFattore(m);
}

FattoreGovernante GovernanteMetodo(int m) {
    FattoreGovernante g;
    g.Metodo = m;
    // For the current method the minimum comes from the results header, for the others from their
    // summaries. If the header's surface has no usable factor, the summary of the same method is
    // tried next.
    if (m == OpzioniAnalisi.MetodoCorrente && GovernanteIn(m, IntestazioneRisultati.SuperficieMinimo, g)) {
        g.Fermata = FermataVerifica(m);
        return g;
    }
    return GovernanteRiepilogo(m);
}

FattoreGovernante GovernanteMinimo() {
    const int corrente = OpzioniAnalisi.MetodoCorrente;
    FattoreGovernante migliore = GovernanteMetodo(corrente);
    FermataMetodo fermata = FermataVerifica(corrente);
    for (int m = 0; m < NUMERO_METODI; ++m) {
        if (m == corrente || !MetodiAnalizzati[m]) continue;
        const FattoreGovernante g = GovernanteMetodo(m);
        if (!fermata.Presente()) fermata = FermataVerifica(m);
        if (g.Presente() && (!migliore.Presente() || RapportoGovernante(g) < RapportoGovernante(migliore))) migliore = g;
    }
    // The first stop met, in whatever method, is passed on to a winner whose own work was
    // complete: the method that was stopped might have given a lower ratio, so the minimum is
    // still open.
    if (migliore.Presente() && !migliore.Fermata.Presente()) migliore.Fermata = fermata;
    return migliore;
}

FattoreGovernante GovernanteVerifica() {
    const FattoreGovernante corrente = GovernanteMetodo(OpzioniAnalisi.MetodoCorrente);
    // The other methods are consulted only when the current one has no factor. A lower ratio by
    // another method does not replace the current method's result.
    return corrente.Presente() ? corrente : GovernanteMinimo();
}

std::string NomeMetodoRiepilogo(int m, bool inglese) {
    // The list is indexed by the method number, so its order is fixed and a new method needs its
    // entry here. Only the two Janbu names change with the language.
    static const char* const it[] = {"Fellenius", "Bishop", "Janbu semplificato", "Janbu completo", "Bell",
                                     "Morgenstern-Price", "Spencer", "Sarma", "Maksimovic", "GLE"};
    if (m < 0 || m >= NUMERO_METODI) return std::string();
    if (inglese && m == 2) return "Janbu simplified";
    if (inglese && m == 3) return "Janbu generalized";
    return it[m];
}

std::string NomeMetodoRiepilogo(int m) { return NomeMetodoRiepilogo(m, Inglese()); }

std::string TestoInterruzione(const CompletezzaMetodo& c, bool inglese) {
    // Empty when the work was not interrupted, so the text can be appended to a method's name
    // without a test.
    if (!c.Interrotto()) return std::string();
    return std::string(inglese ? " (stopped: " : " (interrotto: ") + std::to_string(c.Calcolate) +
           (inglese ? " of " : " di ") + std::to_string(c.Superfici) + ")";
}

std::string TestoInterruzioneMetodo(int m, bool inglese) { return TestoInterruzione(CompletezzaCalcolo(m), inglese); }

std::string TestoSenzaFattore(const FattoreGovernante& g, bool inglese) {
    std::string t = inglese ? "no safety factor" : "nessun coefficiente di sicurezza";
    if (g.Stato == STATO_FS_IPERSTABILE)
        return t + (inglese ? " (hyper-stable surfaces, FS " : " (superfici iperstabili, FS ") + MARCA_IPERSTABILE + ")";
    std::string motivo = TestoStatoSuperficie(g.Stato, inglese, false);
    // Status 0, which StatoComune gives for surfaces of different statuses, has no text of its own
    // and ends here as well.
    if (motivo.empty()) motivo = inglese ? "no surface computed" : "nessuna superficie calcolata";
    return t + " (" + motivo + ")";
}

std::string TestoRegolaGovernante(int m, bool inglese) {
    return NomeMetodoRiepilogo(m, inglese) +
           (inglese ? ", governing surface: lowest FS/\u03b3R" : ", superficie governante: minimo FS/\u03b3R");
}

std::string TestoFermata(const FermataMetodo& f, int metodo, bool inglese) {
    if (!f.Presente()) return std::string();
    const std::string conteggio = " (" + std::to_string(f.Completezza.Calcolate) + (inglese ? " of " : " di ") +
                                  std::to_string(f.Completezza.Superfici) + (inglese ? " surfaces)" : " superfici)");
    if (!f.Ricalcolo) return (inglese ? "analysis stopped" : "analisi interrotta") + conteggio;
    // The method is named only when the recalculation that stopped was of another method than the
    // one shown, as GovernanteMinimo can bring about by passing a stop on.
    const std::string di = f.Metodo != metodo ? (inglese ? " of " : " di ") + NomeMetodoRiepilogo(f.Metodo, inglese) : "";
    return (inglese ? "recalculation" + di + " stopped" : "ricalcolo" + di + " interrotto") + conteggio;
}

std::string TestoVerifica(const FattoreGovernante& g, bool inglese) {
    // A seismic surface's factor is checked against the seismic required
    // factor: the action is named beside it.
    std::string azione;
    if (Valida(g.Superficie) && SuperficiAnalizzate[g.Superficie].sisma != 0)
        azione = " (" + AzioneDellaSuperficie(SuperficiAnalizzate[g.Superficie], inglese).Testo() + ")";
    const std::string valore = TestoFattore(g.FS, 3) + azione;
    const std::string fs = "FS " + valore, q = Fisso(g.Richiesto, 2);
    const std::string richiesto = inglese ? " required" : " richiesto";
    // A stopped search that found an adequate factor gets a wording of its own, since a lower one
    // may lie among the surfaces left out. NonSoddisfatta leaves the switch and is written by the
    // last return.
    switch (g.Esito()) {
        case EsitoVerifica::NonEseguita:
            return inglese ? "Verification not made: no method gave a safety factor"
                           : "Verifica non eseguita: nessun metodo ha dato un coefficiente di sicurezza";
        case EsitoVerifica::Soddisfatta:
            return (inglese ? "Verification satisfied: " : "Verifica soddisfatta: ") + fs + " \u2265 " + q + richiesto;
        case EsitoVerifica::NonConclusa:
            return (inglese ? "Verification not concluded: " : "Verifica non conclusa: ") + TestoFermata(g.Fermata, g.Metodo, inglese) +
                   (inglese ? ", lowest FS found " : ", FS minimo trovato ") + valore + " \u2265 " + q + richiesto;
        case EsitoVerifica::NonSoddisfatta: break;
    }
    return (inglese ? "Verification not satisfied: " : "Verifica non soddisfatta: ") + fs + " < " + q + richiesto;
}

std::string TestoFattore(double fs, int decimali) {
    // A hyper-stable factor is replaced by its mark, because the number stored for it is not a
    // result to be read as a value.
    return FattoreIperstabile(fs) ? MARCA_IPERSTABILE : TestoValoreUnita(fs, UDIM, decimali);
}

int NumeroIperstabili(int metodo) {
    if (metodo < 0 || metodo >= NUMERO_METODI || !SuperficiAnalizzate) return 0;
    int n = 0;
    for (int i = 0; i < IntestazioneRisultati.NumeroSuperfici; ++i)
        n += SuperficiAnalizzate[i].stato[metodo] == STATO_FS_IPERSTABILE;
    return n;
}

std::string LegendaIperstabile(bool inglese, const std::string& separatore) {
    return std::string(MARCA_IPERSTABILE) + separatore +
           (inglese ? "hyper-stable surface (or partial surface): a factor of safety above 100, or the mass still "
                      "resisting at a factor of 1000, the largest the method tries; its value is not given, and a "
                      "hyper-stable surface takes no part in the minimum"
                    : "superficie (o superficie parziale) iperstabile: coefficiente di sicurezza maggiore di 100, o "
                      "massa ancora resistente con un coefficiente di 1000, il massimo che il metodo prova; il "
                      "valore non è riportato, e una superficie iperstabile non concorre al minimo");
}

AzioneSuperficie AzioneDellaSuperficie(const CerchioCritico& c, bool inglese) {
    AzioneSuperficie a;
    a.Sismica = c.sisma != 0;
    a.Tipo = a.Sismica ? (inglese ? "seismic" : "sismico") : (inglese ? "static" : "statico");
    // A static surface returns here with Azione empty, so code that joins Azione to a text tests
    // `sisma` or Sismica first.
    if (!a.Sismica) return a;
    // With Normativa 0 the action is the horizontal coefficient as a percentage, so 0.07 gives "7
    // %". Otherwise it is the limit state, where 2 means SLD and the other non-zero values SLV.
    if (ContatoriLavoro.Normativa == 0)
        a.Azione = Percento(CoefficientiSismiciSuperficie(c).x * 100.0) + " %";
    else
        a.Azione = c.sisma == 2 ? "SLD" : "SLV";
    return a;
}

std::string TestoCasoSuperficie(const CerchioCritico& c, bool inglese) {
    if (ContatoriLavoro.Normativa == 0) return AzioneDellaSuperficie(c, inglese).Testo();
    std::string t = c.caso == 0 ? "PC" : c.caso == 1 ? "A2M2" : "";
    // A case other than 0 and 1 gives "---" even for a seismic surface. Case 1 with `sisma` 2
    // gives "A2M2 [SLD]".
    if (t.empty()) return "---";
    if (c.sisma != 0) t += " [" + AzioneDellaSuperficie(c, inglese).Azione + "]";
    return t;
}

std::string DescrizioneCasoFigura(const CerchioCritico& c, bool inglese) {
    std::string caso;
    if (ContatoriLavoro.Normativa != 0 && (c.caso == 0 || c.caso == 1))
        caso = std::string(inglese ? "case " : "caso ") + (c.caso == 0 ? "PC" : "A2M2");
    // The brackets are never left empty: a static surface without a case gets "---". A seismic one
    // joins the case and the action, as in " [case PC * seismic SLV H + V]", where the sign before
    // V follows that of the vertical coefficient.
    if (c.sisma == 0) return " [" + (caso.empty() ? std::string("---") : caso) + "]";
    const double kv = CoefficientiSismiciSuperficie(c).y;
    std::string sisma = std::string(inglese ? "seismic " : "sisma ") + AzioneDellaSuperficie(c, inglese).Azione + " H";
    if (kv > 0.0) sisma += " + V";
    if (kv < 0.0) sisma += " - V";
    return " [" + (caso.empty() ? sisma : caso + " * " + sisma) + "]";
}

std::string TestoValoriAzioneSismica(const CerchioCritico& c, bool inglese) {
    if (c.sisma == 0) return std::string();
    const PuntoR k = CoefficientiSismiciSuperficie(c);
    // The vertical share is written without its sign because the word for the direction already
    // tells it. `verso` also has a value for a zero share, but it is used only where k.y is not
    // zero.
    const std::string kh = Percento(k.x * 100.0) + " %", kv = Percento(std::fabs(k.y) * 100.0) + " %";
    const std::string verso = k.y > 0.0 ? (inglese ? " upward" : " verso l'alto") : (inglese ? " downward" : " verso il basso");
    if (ContatoriLavoro.Normativa == 0) {
        std::string t = (inglese ? "horizontal seismic coefficient " : "coefficiente sismico orizzontale ") + kh;
        if (k.y != 0.0) t += (inglese ? ", vertical " : ", verticale ") + kv + verso;
        return t;
    }
    std::string t = AzioneDellaSuperficie(c, inglese).Azione + ", kh = " + kh;
    if (k.y != 0.0) t += ", kv = " + kv + verso;
    return t;
}

FattoreGovernante GovernanteTipo(int m, bool sismica) {
    FattoreGovernante g;
    g.Metodo = m;
    if (m < 0 || m >= NUMERO_METODI || !MetodiAnalizzati[m]) return g;
    const int n = SuperficiAnalizzate ? IntestazioneRisultati.NumeroSuperfici : 0;
    const bool filtro = FiltroSuperficiAnalizzate.FiltroAttivo != 0;
    // As the summaries rank: the lowest ratio, the later surface on equal ones.
    double minimo = 0.0;
    int s = -1;
    for (int i = 0; i < n; ++i) {
        const CerchioCritico& c = SuperficiAnalizzate[i];
        // Left out are the surfaces of the other kind, those hidden while the filter is on, and
        // those without a computed factor. The marks are ignored when the filter is off, as old
        // ones may still be there.
        if ((c.sisma != 0) != sismica || (filtro && c.nascostoFiltro != 0) || !StatoCalcolato(c.stato[m])) continue;
        const double r = RapportoFSSuperficie(c, m);
        if (s < 0 || r <= minimo) minimo = r, s = i;
    }
    // If no surface passed, s is still -1 and GovernanteIn refuses it: the caller gets a result
    // that holds only the method.
    if (GovernanteIn(m, s, g)) g.Fermata = FermataVerifica(m);
    return g;
}

// Sets the governing surface beside the best one of the opposite kind by the same method: for a
// seismic one the static is looked up, and the other way round. An index that is not valid gives
// back an untouched result, and no search over the surfaces is made.
TipoGovernante ComponiTipoGovernante(const FattoreGovernante& g, bool inglese) {
    TipoGovernante t;
    if (!Valida(g.Superficie)) return t;
    t.Azione = AzioneDellaSuperficie(SuperficiAnalizzate[g.Superficie], inglese);
    t.Altro = GovernanteTipo(g.Metodo, !t.Azione.Sismica);
    t.Entrambi = t.Altro.Presente();
    if (t.Entrambi) t.AzioneAltro = AzioneDellaSuperficie(SuperficiAnalizzate[t.Altro.Superficie], inglese);
    // The seismic one of the pair, whichever of the two governs; -1 when the governing surface is
    // static and no seismic one has a factor.
    t.SuperficieSismica = t.Azione.Sismica ? g.Superficie : t.Entrambi ? t.Altro.Superficie : -1;
    return t;
}

std::string TestoTipoGovernante(const TipoGovernante& t) {
    // When all is static there is nothing to tell apart, and the kind is left out.
    return t.Azione.Sismica || t.Entrambi ? " (" + t.Azione.Testo() + ")" : std::string();
}

std::string TestoRichiestoGovernante(const FattoreGovernante& f, bool inglese,
                                     const std::function<std::string(double)>& numero) {
    // Written as a negated comparison so that a NaN is refused along with zero and negative values
    // before the division below.
    if (!(f.Richiesto > 0.0)) return std::string();
    return std::string(inglese ? "  [required " : "  [richiesto ") + numero(f.Richiesto) +
           (inglese ? "; ratio " : "; rapporto ") + numero(f.FS / f.Richiesto) + "]";
}

// The governing surface has the lowest ratio, which need not be the lowest factor: 1.35 against
// 1.30 (ratio 1.04) governs over 1.20 against 1.10 (ratio 1.09), yet 1.20 is lower. The answer is
// then false and the texts say "governing" instead of "minimum". A `tipo` of -1 looks at all
// kinds, 0 at static and 1 at seismic surfaces; `tutti` looks at all the analysed methods, not
// just that of g.
bool GovernanteEMinimo(const FattoreGovernante& g, int tipo, bool tutti) {
    if (!Valida(g.Superficie)) return false;
    const int n = IntestazioneRisultati.NumeroSuperfici;
    const bool filtro = FiltroSuperficiAnalizzate.FiltroAttivo != 0;
    for (int i = 0; i < n; ++i) {
        const CerchioCritico& c = SuperficiAnalizzate[i];
        if ((filtro && c.nascostoFiltro != 0) || (tipo >= 0 && (c.sisma != 0) != (tipo == 1))) continue;
        for (int m = 0; m < NUMERO_METODI; ++m) {
            if (tutti ? !MetodiAnalizzati[m] : m != g.Metodo) continue;
            if (StatoCalcolato(c.stato[m]) && FattorePulito(c, m) < g.FS) return false;
        }
    }
    return true;
}

// The pressure is per unit of base length, so it is multiplied by the length before it is taken
// from the normal force: 50 - 20 * 3 = -10, a base in tension.
bool BaseInTrazione(const cStriscia& s) { return s.ForzaNormale - s.PressioneNeutra * s.LunghezzaBase < 0.0; }

// Computes the surface again to get the slice forces and counts the bases in tension. The 0
// returned covers both no such slice and a surface that could not be computed, so it is not proof
// that the bases are compressed.
int StrisceBaseInTrazione(int superficie, int metodo) {
    if (!Valida(superficie) || metodo < 0 || metodo >= NUMERO_METODI ||
        !FattoreSuperficie(SuperficiAnalizzate[superficie], metodo, nullptr))
        return 0;
    // A copy of the record, sliced and computed with its slices' forces in
    // a workspace of its own, with the run's description of the slope
    // when one is in progress.
    CerchioCritico rec = SuperficiAnalizzate[superficie];
    std::unique_ptr<DatiStrisce> propri;
    // The description in use is borrowed when there is one; otherwise `propri` owns a new one,
    // which has to live until the calculation below is over.
    const DatiStrisce* dati = DatiStrisceCorrenti();
    if (!dati) {
        propri = std::make_unique<DatiStrisce>();
        propri->Prepara();
        dati = propri.get();
    }
    SpazioStrisce ws;
    if (!CreaStrisce(rec, ws, *dati)) return 0;
    LavoroMetodi lavoro;
    CalcolaFSStrisce(rec, ws.Strisce, ws.NumeroStrisce, ws.Spinte, metodo, 1, 0.0, lavoro);
    // The calculation wrote its outcome into the copy, so the factor is checked again: without
    // one, the forces in the slices mean nothing.
    if (!FattoreSuperficie(rec, metodo, nullptr)) return 0;
    return static_cast<int>(std::count_if(ws.Strisce, ws.Strisce + ws.NumeroStrisce, BaseInTrazione));
}

std::string TestoBaseInTrazione(int strisce, bool inglese) {
    if (strisce <= 0) return std::string();
    const std::string n = std::to_string(strisce);
    if (inglese)
        return "Governing surface: " + n + (strisce == 1 ? " slice" : " slices") +
               " with the base in tension (N < U): the friction along " + (strisce == 1 ? "its base" : "their bases") +
               " is dropped";
    return "Superficie governante: " + n + (strisce == 1 ? " striscia" : " strisce") +
           " con la base in trazione (N < U): l'attrito lungo " + (strisce == 1 ? "la sua base" : "le loro basi") +
           " è trascurato";
}

int NumeroFSParziali(const CerchioCritico& rec) {
    if (rec.colonneFS <= 2 || rec.numeroElementi <= 0) return 0;
    // Column 0 holds the surface's factor and column 1 the one without works, so the partial ones
    // start at 2. Six columns leave room for four; with three elements the answer is 3.
    return std::min(rec.colonneFS - 2, rec.numeroElementi);
}

// Picks the factors to write beside the main one. Partial factors come first; only a surface
// without them shows column 1, the factor without works. With `tutti` false, or when the method
// has no factor, the list stays empty.
FattoriMostrati FattoriDaMostrare(const CerchioCritico& rec, int metodo, bool tutti) {
    FattoriMostrati f;
    f.Presente = FattoreSuperficie(rec, metodo, &f.FS);
    if (!f.Presente || !tutti) return f;
    // Only the surface's factor carries the flag's offset: the others are
    // stored as they were found.
    const double* riga = rec.fs[metodo];
    // NaN keeps the place of a column without a factor, so that the values stay in the order of
    // the partial surfaces; TestoFattoriAggiunti writes it as "--".
    auto valore = [&](int k) { return FSParzialeCalcolato(riga[k]) ? riga[k] : std::nan(""); };
    if (const int parziali = NumeroFSParziali(rec); parziali > 0) {
        f.Aggiunti = FattoriMostrati::PARZIALI;
        for (int k = 2; k < 2 + parziali; ++k) f.Valori.push_back(valore(k));
    } else if (rec.colonneFS == 2 || (rec.colonneFS > 2 && rec.numeroPuntiInterventi == 2)) {
        f.Aggiunti = FattoriMostrati::SENZA_INTERVENTI;
        f.Valori.push_back(valore(1));
    }
    return f;
}

std::string TestoFattoriAggiunti(const FattoriMostrati& f, bool inglese, const std::function<std::string(double)>& scrivi) {
    if (f.Aggiunti == FattoriMostrati::NESSUNA || f.Valori.empty()) return std::string();
    std::string t = f.Aggiunti == FattoriMostrati::PARZIALI ? (inglese ? "(partial FS: " : "(FS parziali: ")
                                                           : (inglese ? "(FS without works: " : "(FS senza interventi: ");
    for (size_t k = 0; k < f.Valori.size(); ++k) {
        if (k > 0) t += "; ";
        const double v = f.Valori[k];
        // `scrivi` may be an empty function, and TestoFattore with three decimals then takes its
        // place.
        t += std::isnan(v) ? "--" : scrivi ? scrivi(v) : TestoFattore(v, 3);
    }
    return t + ")";
}

// Averages the partial factors, each weighted by the horizontal width of its stretch: 1.2 over 4
// and 1.5 over 2 give (4.8 + 3.0) / 6 = 1.3. At least two partial surfaces are needed. `fm` is
// written only when the answer is true.
bool MediaFSParziali(CerchioCritico& rec, int metodo, double& fm) {
    const int parziali = NumeroFSParziali(rec);
    if (metodo < 0 || metodo >= NUMERO_METODI || parziali < 2 || !rec.fs || !rec.fs[metodo]) return false;
    const LPointR p = PuntiInterventiSuperficie(rec, 1);
    // Partial surface i spans points i - 2 and i - 1: the last needs
    // parziali + 1 points. The mean is over the stretches that have a factor.
    if (p.count < parziali + 1) return false;
    double somma = 0.0, larghezza = 0.0;
    for (int i = 2; i < parziali + 2; ++i) {
        // A stretch that has no factor of its own (one that nothing drives,
        // or whose solve failed) holds the "not computed" sentinel.
        const double fs = rec.fs[metodo][i];
        // A hyper-stable stretch is left out as well: its very large number would swamp the mean.
        // Its width is left out with it, so the others keep their proper weights.
        if (!FSParzialeCalcolato(fs) || FattoreIperstabile(fs)) continue;
        const double tratto = std::fabs(p.points[i - 1].x - p.points[i - 2].x);
        somma += fs * tratto;
        larghezza += tratto;
    }
    // Reached with no width when every stretch was skipped or has no horizontal extent; the test
    // also prevents a division by zero.
    if (larghezza <= 0.0) return false;
    fm = somma / larghezza;
    return true;
}

std::string AvvisoBordoRicerca() {
    return AvvisoBordoRicerca(GovernanteMetodo(OpzioniAnalisi.MetodoCorrente), Inglese());
}

// Warns when the governing surface lies at the limit of what the search tried, since a lower
// factor may then be just beyond. It applies only to surfaces generated on the grid of centres,
// for which it checks the place in the grid and, in the mode with a given radius, the place in the
// series of radii. The warning is empty when there is nothing to say.
std::string AvvisoBordoRicerca(const FattoreGovernante& g, bool inglese) {
    const int i = g.Superficie;
    if (!Valida(i)) return std::string();
    const CerchioCritico& c = SuperficiAnalizzate[i];
    if (c.TipoGenerica()) return std::string();
    const RecordOpzioniAnalisi& o = OpzioniAnalisi;
    const bool suMaglia = c.modoGenerazione == MODO_MAGLIA_RAGGIO || c.modoGenerazione == MODO_MAGLIA_PUNTO ||
                          c.modoGenerazione == MODO_TANGENTE_RETTA;
    if (!suMaglia) return std::string();
    const int nx = o.PuntiMagliaX, ny = o.PuntiMagliaY;
    // Counted apart: a count read from a file may be far past its range.
    const bool piuCentri = nx >= 1 && ny >= 1 && (nx > 1 || ny > 1);
    bool bordo = false;
    if (piuCentri && c.rigaGriglia >= 0 && c.colonnaGriglia >= 0) {
        // Rows and columns count from 0, so with 8 rows the edges are 0 and 7. A direction with a
        // single row or column is not judged: its only place is first and last at once.
        if (ny > 1 && (c.rigaGriglia == 0 || c.rigaGriglia == ny - 1)) bordo = true;
        if (nx > 1 && (c.colonnaGriglia == 0 || c.colonnaGriglia == nx - 1)) bordo = true;
    }
    if (c.modoGenerazione == MODO_MAGLIA_RAGGIO) {
        const int raggi = o.RaggioVariabile ? o.NumeroIncrementi : 1;
        if (raggi > 1 && o.IncrementoRaggio != 0.0) {
            // Finds the step of the radius by rounding, as the difference may not be an exact
            // multiple. With a first radius of 10, an increment of 2 and 5 radii the steps are 0
            // to 4: a radius of 18 gives 4, the edge, while 14 gives 2. A radius outside the
            // series counts as edge too.
            const long k = std::lround((c.raggio - o.Raggio) / o.IncrementoRaggio);
            // Only this mode looks at the radii. One centre with one radius is a check of a single
            // surface and gets no warning.
            if (k <= 0 || k >= raggi - 1) bordo = true;
        } else if (piuCentri) {
            // One radius for every centre: the search never looked at others.
            bordo = true;
        }
    }
    if (!bordo) return std::string();
    // A work stopped before its last surface searched only part of the
    // grid: the edge is that of the surfaces it reached, and no wider
    // search is called for by it.
    if (g.Fermata.Presente())
        return inglese ? "The critical surface of those analysed before the stop lies on the edge of the search: the "
                         "minimum may lie among the surfaces not analysed or outside the search."
                       : "La superficie critica tra quelle analizzate prima dell'interruzione si trova sul bordo della "
                         "ricerca: il minimo potrebbe trovarsi tra le superfici non analizzate o al di fuori della "
                         "ricerca.";
    return inglese ? "The critical surface lies on the edge of the search: the minimum may lie outside it, widen the "
                     "search."
                   : "La superficie critica si trova sul bordo della ricerca: il minimo potrebbe trovarsi al di "
                     "fuori, ampliare la ricerca.";
}

// Builds the whole summary in the order it is read. `corrente`, the result of the current method,
// decides the wording, while `g`, which falls back on the other methods, supplies the surface and
// its figures; the two agree whenever the current method has a factor. Parts that do not apply
// stay empty.
RiepilogoRisultati ComponiRiepilogoRisultati(double secondi) {
    RiepilogoRisultati r;
    const int code = ContatoriLavoro.Normativa;
    r.Intestazione = code == 1 ? "N.T.C. 2008" : code == 2 ? "N.T.C. 2018" : "Norme 1988/1996";
    r.Metodo = std::string(T("Metodo di ", "Method of ")) + NomeMetodoRiepilogo(OpzioniAnalisi.MetodoCorrente) +
               TestoInterruzioneMetodo(OpzioniAnalisi.MetodoCorrente, Inglese());
    // The time of the method's own work in this session: the run's beside
    // the method it ran, a recalculation's beside the method it computed.
    // Results opened from a file have none to show.
    if (const double tempo = TempoMetodo(OpzioniAnalisi.MetodoCorrente, secondi); tempo > 0.0) {
        char b[64];
        std::snprintf(b, sizeof b, "%.2f", tempo);
        r.Metodo += std::string(" (") + b + " sec)";
    }
    // Falls back on the number of surfaces when the header holds no count of geometries.
    const int generate =
        IntestazioneRisultati.NumeroGeometrie > 0 ? IntestazioneRisultati.NumeroGeometrie : IntestazioneRisultati.NumeroSuperfici;
    r.Generate = std::string(T("Numero superfici generate   ", "Number of generated surfaces ")) + std::to_string(generate);
    // The current method's critical surface, or, where the method has no
    // factor, the governing surface of the methods that have one.
    const bool en = Inglese();
    const FattoreGovernante corrente = GovernanteMetodo(OpzioniAnalisi.MetodoCorrente);
    const FattoreGovernante g = GovernanteVerifica();
    // What the governing factor is of (seismic, with its action, or
    // static), with its required factor; the other kind's governing factor
    // on a line of its own where both were computed, with its own. Each is
    // the minimum only where no surface of its kind has a lower factor.
    const TipoGovernante tipo = ComponiTipoGovernante(g, en);
    auto numero = [](double v) { return Fisso(v, 2); };
    const std::string valore = TestoFattore(g.FS, 3) + TestoTipoGovernante(tipo) + TestoRichiestoGovernante(g, en, numero);
    // When the figure comes from other methods, "minimum" has to hold across all the analysed
    // methods; otherwise across the current one only.
    const bool minimo = GovernanteEMinimo(g, -1, !corrente.Presente());
    if (corrente.Presente()) {
        r.Minimo = std::string(minimo ? T("Coefficiente sicurezza minimo  ", "Minimum safety coefficient ")
                                      : T("Coefficiente sicurezza governante  ", "Governing safety coefficient ")) +
                   valore;
        r.Governante = TestoRegolaGovernante(g.Metodo, en);
    } else {
        // The current method's line gives its reason for having no factor, and the figure found by
        // another method goes into Governante. If no method has one, Governante stays empty.
        r.Minimo = NomeMetodoRiepilogo(corrente.Metodo, en) + ": " + TestoSenzaFattore(corrente, en);
        if (g.Presente())
            r.Governante = std::string(minimo ? T("Minimo dei metodi con coefficiente  ", "Minimum of the methods with a factor  ")
                                              : T("Governante tra i metodi con coefficiente  ",
                                                  "Governing among the methods with a factor  ")) +
                           valore + "  (" + TestoRegolaGovernante(g.Metodo, en) + ")";
    }
    if (tipo.Entrambi) {
        // [seismic][minimum]
        static const char* const nomi[2][2][2] = {
            {{"Coefficiente sicurezza governante statico  ", "Governing static safety coefficient "},
             {"Coefficiente sicurezza minimo statico  ", "Minimum static safety coefficient "}},
            {{"Coefficiente sicurezza governante sismico  ", "Governing seismic safety coefficient "},
             {"Coefficiente sicurezza minimo sismico  ", "Minimum seismic safety coefficient "}}};
        const bool sismico = tipo.AzioneAltro.Sismica;
        // The indexes are seismic, minimum and English, each a bool used as 0 or 1.
        // GovernanteEMinimo is asked about this kind alone, so a lower factor of the opposite kind
        // does not change the label.
        r.Altro = std::string(nomi[sismico][GovernanteEMinimo(tipo.Altro, sismico ? 1 : 0, false)][en]) +
                  TestoFattore(tipo.Altro.FS, 3) + (sismico ? " (" + tipo.AzioneAltro.Azione + ")" : std::string()) +
                  TestoRichiestoGovernante(tipo.Altro, en, numero);
    }
    if (Valida(tipo.SuperficieSismica))
        r.AzioneSismica = std::string(T("Azione sismica: ", "Seismic action: ")) +
                          TestoValoriAzioneSismica(SuperficiAnalizzate[tipo.SuperficieSismica], en);
    // The hyper-stable surfaces, neither computed nor ranked, said apart.
    const int iperstabili = NumeroIperstabili(OpzioniAnalisi.MetodoCorrente);
    // The total comes first and the computed ones in brackets, for example 500 (480; 12
    // hyper-stable). The last part is written only when there are such surfaces.
    r.Calcoli = std::string(T("Numero calcoli eseguiti   ", "Number calculations   ")) +
                std::to_string(IntestazioneRisultati.NumeroSuperfici) + " (" +
                std::to_string(IntestazioneRisultati.NumeroCalcolate) +
                (iperstabili > 0 ? "; " + std::to_string(iperstabili) + T(" iperstabili", " hyper-stable") : std::string()) +
                ")";
    r.Verifica = TestoVerifica(g, en);
    r.Esito = g.Esito();
    // A verification that was not made is red like one that failed; one not concluded because of a
    // stop is not.
    r.MinimoRosso = r.Esito == EsitoVerifica::NonSoddisfatta || r.Esito == EsitoVerifica::NonEseguita;
    r.AvvisoBordo = AvvisoBordoRicerca(g, en);
    const int i = g.Superficie;
    // What follows describes one surface. Without a governing one, ConSuperficie is not set here
    // and the lines already written are returned alone.
    if (!Valida(i)) return r;
    CerchioCritico& c = SuperficiAnalizzate[i];
    r.ConSuperficie = true;
    r.Superficie = i;
    r.Dettagli = c.colonneFS > 1;
    // F_m beside the governing factor: in the governing line where the
    // current method has none.
    double fm = 0.0;
    if (MediaFSParziali(c, g.Metodo, fm)) {
        r.MediaParziali = " [F_m = " + TestoFattore(fm, 3) + "]";
        // The exchange moves the text to the governing line and empties MediaParziali in one step,
        // so the mean is not shown twice.
        if (!corrente.Presente()) r.Governante += std::exchange(r.MediaParziali, std::string());
    }
    r.BaseTesa = TestoBaseInTrazione(StrisceBaseInTrazione(i, g.Metodo), en);
    r.SuperficieMinimo = LineaSuperficie(c);
    r.CasoMinimo = Caso(c);
    // The highest factor only of the current method, when it has one.
    const int j = IntestazioneRisultati.SuperficieMassimo;
    double massimo = 0.0;
    // The maximum in the header goes with the current method, so it is not shown beside a
    // governing factor that another method supplied.
    if (corrente.Presente() && Valida(j) &&
        FattoreSuperficie(SuperficiAnalizzate[j], OpzioniAnalisi.MetodoCorrente, &massimo)) {
        r.Massimo = std::string(T("Coefficiente sicurezza massimo  ", "Maximum safety coefficient  ")) +
                    TestoFattore(massimo, 3);
        r.SuperficieMassimo = LineaSuperficie(SuperficiAnalizzate[j]);
        r.CasoMassimo = Caso(SuperficiAnalizzate[j]);
    }
    return r;
}

// ---------------------------------------------------------------------------
// Analysed-surfaces table.

void FiltraElencoSuperfici(std::vector<int>& elenco, int forma, int sisma, int tensionCrack, int modo) {
    elenco.clear();
    const int n = SuperficiAnalizzate ? IntestazioneRisultati.NumeroSuperfici : 0;
    elenco.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const CerchioCritico& c = SuperficiAnalizzate[i];
        // Each condition can be switched off: -1 lets any shape through, a `sisma` other than 0
        // and 1 keeps both kinds, `tensionCrack` 0 ignores how the surface was generated, and only
        // `modo` 1 drops the surfaces for which FuoriCondizioni is true. The list holds indexes
        // into the table, in its order.
        if (forma != -1 && c.tipo != forma) continue;
        if (sisma == 1 && c.sisma == 0) continue;
        if (sisma == 0 && c.sisma != 0) continue;
        if (tensionCrack && c.modoGenerazione != MODO_TENSION_CRACK) continue;
        if (modo == 1 && FuoriCondizioni(c)) continue;
        elenco.push_back(i);
    }
}

std::string TestoStatoSuperficie(int stato, bool inglese, bool tabellaMetodi) {
    // `tabellaMetodi` changes only the wording of 103. A status outside 101 to 107 gives an empty
    // text, which TestoSenzaFattore replaces with a reason of its own.
    switch (stato) {
        case 101: return inglese ? "ERROR(S)" : "ERRORE(S)";
        case 102: return inglese ? "Excluded(V)" : "Escluso(V)";
        case 103: return tabellaMetodi ? "Non convergenza" : (inglese ? "Not convergent" : "Non convergente");
        case 104:
        case 106:
        case 107: return inglese ? "Incalculable" : "Non calcolabile";
        case 105: return inglese ? "ERROR(B)" : "ERRORE(B)";
        default: return std::string();
    }
}

// Gives a cell in one of two ways: as finished text, or, for columns 6 to 8, as a bare number in
// `valore` with an empty text, leaving the format to the caller. `valore` is not touched for other
// columns, and both pointers may be null. `rosso` is cleared first, so that a cell does not
// inherit the colour of the one before. Column numbers not listed give the surface number, counted
// from 1.
std::string TestoCellaSuperficie(int i, int c, bool* rosso, double* valore) {
    if (rosso) *rosso = false;
    if (!Valida(i)) return std::string();
    const CerchioCritico& s = SuperficiAnalizzate[i];
    const bool generica = s.TipoGenerica();
    switch (c) {
        case 2: return generica ? "---" : TestoValoreUnita(s.centro.x, LUNG1, 2);
        case 3: return generica ? "---" : TestoValoreUnita(s.centro.y, LUNG1, 2);
        case 4: return generica ? "---" : TestoValoreUnita(s.raggio, LUNG1, 2);
        case 5: {
            const int m = OpzioniAnalisi.MetodoCorrente;
            if (m < 0 || m >= NUMERO_METODI) return std::string();
            const int st = s.stato[m];
            // The status alone does not prove that there is a row to read, so the pointers are
            // tested and 0.0 stands in for a missing one.
            const double f = s.fs && s.colonneFS > 0 && s.fs[m] ? s.fs[m][0] : 0.0;
            if (st == STATO_FS_CALCOLATO || st == STATO_FS_IPERSTABILE) {
                const double q = Richiesto(s);
                // A factor of zero or less is not coloured. The comparison is with the factor
                // required of this surface, which changes with its seismic state and case, so two
                // rows with the same factor may differ in colour.
                if (rosso) *rosso = f > 0.0 && f < q;
                return TestoFattore(f, 3) + "   [" + TestoValoreUnita(q, UDIM, 2) + "]";
            }
            if (st == STATO_FS_SEGNALATO) return TestoFattore(f - OFFSET_FS_SEGNALATO, 3);
            return TestoStatoSuperficie(st, Inglese(), false);
        }
        case 6: if (valore) *valore = s.estremoIniziale.x; return std::string();
        case 7: if (valore) *valore = s.estremoFinale.x; return std::string();
        case 8: if (valore) *valore = s.area; return std::string();
        // Groups are stored from 0 and shown from 1; a negative one means no group.
        case 9: return s.gruppo < 0 ? "---" : std::to_string(s.gruppo + 1);
        case 10: return TestoCasoSuperficie(s, Inglese());
        case 11: {
            // The direction of the vertical action applied: none where the
            // ratio (or the direction) gave the action no vertical part.
            const double kv = CoefficientiSismiciSuperficie(s).y;
            if (kv < 0.0) return T("Verso il basso", "Downward");
            if (kv > 0.0) return T("Verso l'alto", "Upward");
            return "---";
        }
        default: return std::to_string(i + 1);
    }
}

// ---------------------------------------------------------------------------
// Surfaces-by-method table.

std::vector<int> MetodiConRisultati() {
    std::vector<int> m;
    for (int k = 0; k < NUMERO_METODI; ++k)
        if (MetodiAnalizzati[k] == 1) m.push_back(k);
    return m;
}

void ElencoRigheMetodi(std::vector<int>& righe) {
    righe.clear();
    const int n = SuperficiAnalizzate ? IntestazioneRisultati.NumeroSuperfici : 0;
    const bool filtro = FiltroSuperficiAnalizzate.FiltroAttivo != 0;
    // The count only sizes the list, and the marks decide what goes in. A negative count is raised
    // to 0, because as a size_t it would ask for an enormous block.
    righe.reserve(static_cast<size_t>(filtro ? std::max(0, FiltroSuperficiAnalizzate.SuperficiFiltrate) : n));
    for (int i = 0; i < n; ++i)
        if (!filtro || SuperficiAnalizzate[i].nascostoFiltro == 0) righe.push_back(i);
}

// k is a position in `metodi`, the list of the columns shown, and not a method number: the method
// is metodi[k]. The highlight depends on the columns up to k, so the order of the list matters to
// it.
std::string TestoCellaMetodo(int s, const std::vector<int>& metodi, int k, bool* evidenziato) {
    if (evidenziato) *evidenziato = false;
    if (!Valida(s) || k < 0 || k >= static_cast<int>(metodi.size())) return std::string();
    const CerchioCritico& c = SuperficiAnalizzate[s];
    const int m = metodi[static_cast<size_t>(k)];
    const int st = c.stato[m];
    const bool calcolata = st == STATO_FS_CALCOLATO || st == STATO_FS_SEGNALATO || st == STATO_FS_IPERSTABILE;
    if (!calcolata) return TestoStatoSuperficie(st, false, true);
    if (evidenziato && c.fs) {
        // The lowest factor along the row so far (computed or flagged methods).
        int d = -1;
        double minimo = 0.0;
        // Only the columns up to this one are compared, and this one must be the lowest and below
        // the required factor. With 1.40, 1.20, 1.25 and 1.30 required, the first is low enough
        // for no highlight to be due, the second is highlighted, and the third is not because 1.20
        // came before it. Hyper-stable values take no part.
        for (int j = 0; j <= k; ++j) {
            const int mj = metodi[static_cast<size_t>(j)];
            if ((c.stato[mj] != STATO_FS_CALCOLATO && c.stato[mj] != STATO_FS_SEGNALATO) || !c.fs[mj]) continue;
            if (d < 0 || c.fs[mj][0] < minimo) d = mj, minimo = c.fs[mj][0];
        }
        *evidenziato = d == m && Richiesto(c) > c.fs[m][0];
    }
    // A hyper-stable value has its mark and no parameter of the method.
    if (FattoreIperstabile(FattorePulito(c, m))) return MARCA_IPERSTABILE;
    std::string t = TestoFattore(FattorePulito(c, m), 3);
    // Four methods add a figure of their own in brackets. Spencer's angle is converted from
    // radians to degrees and Sarma's value to a percentage, so 0.125 is written as 12.5.
    switch (m) {
        case METODO_MORGENSTERN: t += " (" + TestoValoreUnita(c.valoriMetodo1[m], UDIM, 3) + ")"; break;
        case METODO_SPENCER:
            t += " (" + TestoValoreUnita(c.angoloRisultato * RADIANTI_GRADI, UDIM, 3) + "\u00b0)";
            break;
        case METODO_SARMA: t += " (" + TestoValoreUnita(c.valoriMetodo1[m] * 100.0, UDIM, 2) + " %)"; break;
        case METODO_MAKSIMOVIC: t += " (" + TestoValoreUnita(c.valoriMetodo1[m], UDIM, 3) + ")"; break;
        default: break;
    }
    return t;
}

// ---------------------------------------------------------------------------
// Surface detail window.

namespace {

std::string Fisso2(double v, int cifre, int decimali) {
    // Fixed notation with the decimals, switching to exponent notation past
    // the significant digits as the class library's fixed format does.
    char b[64];
    // With 8 digits the change comes at 1e8: 123456789 is written 1.2345679E+08, which still shows
    // eight significant digits.
    if (std::fabs(v) >= std::pow(10.0, cifre))
        std::snprintf(b, sizeof b, "%.*E", cifre - 1, v);
    else
        std::snprintf(b, sizeof b, "%.*f", decimali, v);
    return b;
}

std::string L2(double v) { return TestoValoreUnita(v, LUNG1, 2); }

}  // namespace

DettagliSuperficie ComponiDettagliSuperficie(int i, const cStriscia* strisce, int n) {
    DettagliSuperficie d;
    // A bar of -1 means no bar. The values are set before the index is tested, so that the result
    // for an invalid surface can be drawn too.
    for (int k = 0; k < NUMERO_METODI; ++k) d.Barra[k] = -1, d.Verde[k] = false;
    if (!Valida(i)) return d;
    const CerchioCritico& c = SuperficiAnalizzate[i];
    const int m = OpzioniAnalisi.MetodoCorrente;
    d.Titolo = std::string(T("Superficie nr. ", "Surface nr. ")) + std::to_string(i + 1);
    d.Dettagli = c.colonneFS > 1;
    const int code = ContatoriLavoro.Normativa;
    if (code == 1 || code == 2) {
        d.Caso = c.caso == 0 ? "[PC]" : c.caso == 1 ? "[A2M2]" : "";
        d.Sisma = c.sisma == 1 ? "SLV" : c.sisma == 2 ? "SLD" : "";
        if (c.versoSismaVerticale == -1) d.Sisma += T("  -  Sisma verso il basso", "  -  Earthquake downward");
        if (c.versoSismaVerticale == 1) d.Sisma += T("  -  Sisma verso l'alto", "  -  Earthquake upward");
    } else if (c.sisma != 0) {
        // The older code has no limit states: its action.
        d.Sisma = AzioneDellaSuperficie(c, Inglese()).Testo();
    }
    // A circle has one radius. A spiral has none to quote, so the distances from the centre to its
    // two ends are given. Other shapes leave the text empty, apart from what the next test may
    // add.
    if (c.TipoCerchio())
        d.Geometria = "R= " + L2(c.raggio) + "   C= " + L2(c.centro.x) + ", " + L2(c.centro.y);
    else if (c.TipoSpirale())
        d.Geometria = "R1= " + L2(c.centro.Distanza(c.estremoIniziale)) + "  R2= " + L2(c.centro.Distanza(c.estremoFinale)) +
                      "    C= " + L2(c.centro.x) + ", " + L2(c.centro.y);
    if (c.puntoRisultato.x > 0.1) d.Geometria += "    RI = " + TestoValoreUnita(c.puntoRisultato.x, FORZA1, 0);
    const RecordOpzioniAnalisi& o = OpzioniAnalisi;
    if (c.TipoGenerica())
        d.Generazione = T("Superficie generica", "Surface generic");
    else if (c.modoGenerazione == 0)
        d.Generazione = T("Maglia centri + raggio", "Center coordinates + radius");
    else if (c.modoGenerazione == 1)
        d.Generazione = std::string(T("Superficie passante per un punto P(", "Surface passing through the point P(")) +
                        L2(o.PuntoP.x) + ";" + L2(o.PuntoP.y) + ")";
    else if (c.modoGenerazione == 2)
        d.Generazione = std::string(T("Superf. passante per i punti (", "Surface passing through the points P(")) +
                        L2(o.PuntoP1.x) + ";" + L2(o.PuntoP1.y) + ") e (" + L2(o.PuntoP2.x) + ";" + L2(o.PuntoP2.y) + ")";
    else if (c.modoGenerazione == 3)
        d.Generazione = T("Superficie tangente alla retta", "Surface tangent to the line");

    const double q = Richiesto(c);
    if (m >= 0 && m < NUMERO_METODI) {
        const int st = c.stato[m];
        const bool calcolata = st == STATO_FS_CALCOLATO || st == STATO_FS_IPERSTABILE || st == STATO_FS_SEGNALATO;
        const double f = FattorePulito(c, m);
        if (calcolata) {
            d.Coefficiente = std::string(T("Coefficiente di sicurezza  ", "Safety coefficient ")) + TestoFattore(f, 3);
            if (st != STATO_FS_SEGNALATO)
                d.Richiesto = std::string(T("[ richiesto ", " [ required ")) + TestoValoreUnita(q, UDIM, 2) + " ]";
            // Compared without the offset of a flagged surface.
            d.Colore = f >= q ? 1 : 2;
        } else {
            switch (st) {
                case 101: d.Coefficiente = T("Errore area strisce", "Error area slice"); break;
                case 102: d.Coefficiente = T("Escluso per Volume", "Excluded for volume"); break;
                case 103: d.Coefficiente = T("Non converge", "Not convergent"); break;
                case 104:
                case 106:
                case 107: d.Coefficiente = T("Non calcolabile", "Incalculable"); break;
                case 105: d.Coefficiente = T("Errore base strisce", "Error base slice"); break;
                default: break;
            }
        }
        d.Metodo = std::string(T("Metodo: ", "Method: ")) + NomeMetodoTabella(m);
        if (m == METODO_MORGENSTERN) d.Metodo += "    L=" + TestoValoreUnita(c.valoriRisultato[1], UDIM, 3);
        if (m == METODO_SPENCER) d.Metodo += "    t=" + TestoValoreUnita(c.angoloRisultato * 180.0 / 3.14159265358979, UDIM, 3);
        if (m == METODO_SARMA) d.Metodo += "    Kc=" + TestoValoreUnita(c.valoriRisultato[0] * 100.0, UDIM, 3);
        if (m == METODO_MAKSIMOVIC) d.Metodo += "    L=" + TestoValoreUnita(c.valoriRisultato[2], UDIM, 3);
        // Statuses from 100 up, which include the errors from 101 to 107, get no normalised
        // factor.
        if (st < 100) d.Normalizzato = std::string(T("Coeff.sicurezza normalizzato al volume ",
                                                     "Safety coefficient normalized to the volume ")) +
                                       Fisso2(c.fsNormalizzato, 10, 2);
    }
    d.Volume = std::string(T("Volume della superficie (", "The volume of the surface(")) + NomeUnita(VOLUME) + ")  " +
               TestoValoreUnita(c.area, VOLUME, 2);
    d.Peso = std::string(T("Peso totale della superficie (", "The total weight of the surface (")) + NomeUnita(FORZA2) +
             ") " + TestoValoreUnita(c.peso / 1000.0, FORZA2, 2);
    d.Estremi = "Pv (" + L2(c.estremoIniziale.x) + " ," + L2(c.estremoIniziale.y) + ")   Pm(" + L2(c.estremoFinale.x) +
                " ," + L2(c.estremoFinale.y) + ")";
    const double L = c.estremoIniziale.Distanza(c.estremoFinale);
    const PuntoR medio((c.estremoIniziale.x + c.estremoFinale.x) / 2, (c.estremoIniziale.y + c.estremoFinale.y) / 2);
    // The rise of the arc over its chord: the radius less the distance from the centre to the
    // middle of the chord. With a radius of 10 and a chord of 12 that distance is 8, so f is 2 and
    // f/L is written 0.17.
    const double f = c.raggio - medio.Distanza(c.centro);
    double somma = 0.0;
    // Without slices, or with a null pointer, the length of the base stays 0 and the other figures
    // are still given.
    for (int k = 0; k < n && strisce; ++k) somma += strisce[k].LunghezzaBase;
    const std::string u = NomeUnita(LUNG1);
    // A chord of no length has no ratio.
    d.Corda = "L(" + u + ")= " + L2(L) + "    f(" + u + ")= " + L2(f) + "   f/L= " + (L > 0 ? Fisso2(f / L, 8, 2) : "---") +
              "  S(" + u + ")= " + L2(somma);

    // The ten methods and their bars.
    static const char* const codici[] = {"EA", "EV", "NC", "NA", "EB", "NA", "NA"};
    double massimo = 0.0, minimo = 1e20;
    for (int k = 0; k < NUMERO_METODI; ++k) {
        // A status from 101 to 107 picks its code from the list above, counted from 0: 103 takes
        // the third, "NC". -1 gives "NI", and other statuses without a factor leave the text
        // untouched.
        const int st = c.stato[k];
        if (st == STATO_FS_CALCOLATO || st == STATO_FS_IPERSTABILE || st == STATO_FS_SEGNALATO)
            d.Valori[k] = TestoFattore(FattorePulito(c, k), 3);
        else if (st >= 101 && st <= 107)
            d.Valori[k] = codici[st - 101];
        else if (st == -1)
            d.Valori[k] = "NI";
        // Flagged factors show their value but stay out of the scale, so that they do not stretch
        // or squeeze the bars of the others.
        if (st == STATO_FS_CALCOLATO || st == STATO_FS_IPERSTABILE) {
            massimo = std::max(massimo, FattorePulito(c, k));
            minimo = std::min(minimo, FattorePulito(c, k));
        }
    }
    // The scale starts at the whole number below the lowest factor, so that this one keeps a
    // visible bar unless it is itself whole. With 1.25 and 1.75 it starts at 1 and spans 0.75: the
    // bars are 0.33 and 1. With no factor to scale it starts at 0.
    const double b = minimo < 1e20 ? std::floor(minimo) : 0.0;
    const double scala = massimo - b;
    for (int k = 0; k < NUMERO_METODI; ++k) {
        const int st = c.stato[k];
        if (st != STATO_FS_CALCOLATO && st != STATO_FS_IPERSTABILE && st != STATO_FS_SEGNALATO) continue;
        const double v = FattorePulito(c, k);
        d.Verde[k] = v >= q;
        // A flagged surface fills the width; a scale of no extent too.
        d.Barra[k] = st == STATO_FS_SEGNALATO || scala <= 0.0 ? 1.0 : std::clamp((v - b) / scala, 0.0, 1.0);
    }
    // The mark of the required factor is placed on the same scale, 1.30 falling at 0.3 / 0.75 =
    // 0.4, and only when it lies strictly between the lowest and the highest factor.
    if (minimo < q && q < massimo && scala > 0.0) d.Richiesta = (q - b) / scala;
    return d;
}

// ---------------------------------------------------------------------------
// Surface choice and slices.

int IndiceSuperficieDigitata(int numero) {
    const int n = IntestazioneRisultati.NumeroSuperfici;
    // Turns a number typed by the user, counted from 1, into an index and brings it into range:
    // with 10 surfaces, 0 gives the first and 12 the last. Without surfaces the 0 returned is not
    // a usable index, and Valida refuses it.
    if (n <= 0) return 0;
    if (numero < 1) return 0;
    if (numero > n) return n - 1;
    return numero - 1;
}

// Slices the surface, computes it by the current method so that the slices carry their forces,
// then copies them. That order is needed: the slices have no forces of this method before
// CalcolaFS. The work goes through the shared current slices and replaces what they held, while
// the copy stays good when another surface is sliced. On failure `copia` holds the index and no
// slices.
bool CopiaStrisceSuperficie(int i, StrisceSuperficie& copia) {
    copia.Superficie = i;
    copia.Strisce.clear();
    if (!Valida(i)) return false;
    if (!CreaStrisce(i)) return false;
    CalcolaFS(i, OpzioniAnalisi.MetodoCorrente, 1, 0);
    MetodoDettaglio = OpzioniAnalisi.MetodoCorrente;
    copia.Strisce.assign(StrisceCorrenti, StrisceCorrenti + NumeroStrisceCorrenti);
    return true;
}

std::string TestoCellaStriscia(const StrisceSuperficie& s, int r, int c, double* valore) {
    // Each slice fills two rows: 1 and 2 belong to slice 0, 3 and 4 to slice 1, and `prima` tells
    // the upper one. Row 0 needs its own test, because -1 / 2 is 0 in C++ and would pass for the
    // first slice.
    const int k = (r - 1) / 2;
    if (r < 1 || k >= static_cast<int>(s.Strisce.size())) return std::string();
    const cStriscia& t = s.Strisce[static_cast<size_t>(k)];
    const bool prima = (r - 1) % 2 == 0;
    double v = 0.0;
    switch (c) {
        case 1: return prima ? std::to_string(k + 1) : std::string();
        // The abscissae in the length unit, as the ordinates beside them.
        case 2: return prima ? TestoValoreUnita(t.SpigoloSuperioreSinistro().x, LUNG1, 2) : "---";
        // Columns that set v and break hand a number out through `valore`, with an empty text; the
        // others return their text at once. Here the upper row is the top corner and the lower row
        // the bottom one, which is why the abscissa beside them is written once.
        case 3: v = prima ? t.SpigoloSuperioreSinistro().y : t.SpigoloInferioreSinistro().y; break;
        case 4: return prima ? TestoValoreUnita(t.SpigoloSuperioreDestro().x, LUNG1, 2) : "---";
        case 5: v = prima ? t.SpigoloSuperioreDestro().y : t.SpigoloInferioreDestro().y; break;
        case 6: return prima ? TestoValoreUnita(t.Peso, FORZA1, 0) : "---";
        case 7: v = prima ? t.Baricentro.x : t.Baricentro.y; break;
        case 8: v = prima ? t.ForzaNormale : t.ForzaTangenziale; break;
        case 9: return prima ? TestoValoreUnita(t.PressioneNeutra * t.LunghezzaBase, FORZA1, 0) : "---";
        case 10: v = prima ? t.SpintaSinistra : t.TaglioSinistro; break;
        case 11: v = prima ? t.SpintaDestra : t.TaglioDestro; break;
        default: return std::string();
    }
    if (valore) *valore = v;
    return std::string();
}

bool EsportaStrisceTesto(const std::string& file, const CerchioCritico& rec, int indice,
                         const std::vector<cStriscia>& strisce) {
    std::error_code ec;
    std::FILE* f = ApriFileDaScrivere(file, ec);
    // The file is written line by line until a write fails. The result of fclose counts as well,
    // because buffered text may reach the disk only then.
    if (!f) return false;
    bool ok = std::fprintf(f, "Caratteristiche strisce della superficie %d di centro C(%.2f,%.2f) e raggio R=%.2f\n\n",
                           indice + 1, rec.centro.x, rec.centro.y, rec.raggio) > 0;
    for (size_t i = 0; i < strisce.size() && ok; ++i) {
        const cStriscia& s = strisce[i];
        const double xm = 0.5 * (s.SpigoloInferioreSinistro().x + s.SpigoloInferioreDestro().x);
        ok = std::fprintf(f, "%d  %7.2f  %9.2f  %9.2f  %9.2f\n", static_cast<int>(i) + 1, xm, s.Peso,
                          s.PressioneNeutra, s.Attrito * RADIANTI_GRADI) > 0;
    }
    if (std::fclose(f) != 0) ok = false;
    return ok;
}

bool EsportaStrisceStrati(const std::string& file, const cStriscia* strisce, int n, int sottopoligoni) {
    // The soils of the strata, each once.
    std::vector<int> terreni;
    const Lista<int> strati = TerreniStrati(Pendio, -1);
    for (int i = 0; i < strati.count; ++i) {
        const int t = *strati.Elemento(i);
        // An index that does not point to an existing soil is skipped, since the soils are read by
        // it further down.
        if (t < 0 || t >= ContatoriLavoro.NumeroTerreni || !Terreni) continue;
        if (std::find(terreni.begin(), terreni.end(), t) == terreni.end()) terreni.push_back(t);
    }
    std::error_code ec;
    std::FILE* f = ApriFileDaScrivere(file, ec);
    if (!f) return false;
    std::fprintf(f, "%d\n", static_cast<int>(terreni.size()));
    for (int t : terreni)
        std::fprintf(f, "%.6f %.6f %.6f\n", Terreni[t].PesoVolume, Terreni[t].Coesione * 10000.0, Terreni[t].AngoloAttrito);
    // With sub-polygons their number is not known beforehand, so -1 stands in place of the count
    // and another -1 closes the list at the end.
    std::fprintf(f, "%d\n", sottopoligoni ? -1 : n);
    for (int i = 0; i < n && strisce; ++i) {
        const cStriscia& s = strisce[i];
        if (sottopoligoni) {
            s.EsportaSottopoligoni(f);
            continue;
        }
        std::fprintf(f, "%d\n", 4);
        // The corners go from the upper left down, along the base and up the right side, so the
        // outline is traced in one direction without crossing itself.
        for (const PuntoR p : {s.SpigoloSuperioreSinistro(), s.SpigoloInferioreSinistro(), s.SpigoloInferioreDestro(),
                               s.SpigoloSuperioreDestro()})
            std::fprintf(f, "%.6f %.6f\n", p.x, p.y);
        std::fprintf(f, "%.6f\n", s.Coesione);
        std::fprintf(f, "%.6f\n", s.Attrito);
    }
    if (sottopoligoni) std::fprintf(f, "%d\n", -1);
    // The single writes are not tested: the stream remembers an error, so one look here covers
    // them all. It has to come before fclose, after which the stream can no longer be asked, and
    // the file is closed whatever the answer.
    const bool ok = !std::ferror(f);
    return std::fclose(f) == 0 && ok;
}

// ---------------------------------------------------------------------------
// The shown surface made a user surface.

namespace {

// The boundary conditions of one end from the right side of slice k.
void ContornoDaStriscia(const cStriscia& s, double& forza, double& taglio, int32_t& altezza) {
    forza = s.SpintaDestra;
    taglio = s.TaglioDestro;
    const double h = s.SpigoloSuperioreDestro().y - s.SpigoloInferioreDestro().y;
    // The height of the thrust is kept in ten-thousandths of the side of the slice: 1.5 on a side
    // of 5 gives 3000. A side of almost no height cannot be divided by, and takes 3333, about a
    // third.
    altezza = std::fabs(h) > 0.0001 ? static_cast<int32_t>(std::lround(10000.0 * s.QuotaSpintaDestra / h)) : 3333;
}

}  // namespace

// Makes a user surface out of a sliced one: the whole of it, the part downhill of x or the part
// uphill. It returns the number of vertices, or 0 when nothing was added. The new line joins the
// user surfaces already there. `x` counts only for the two parts, and so does `contorno`, which
// copies the forces at the cut into the analysis options.
int TrasformaSuperficie(const CerchioCritico& rec, const cStriscia* s, int n, int fase, double x, bool contorno) {
    if (!s || n <= 0) return 0;
    const PuntoR xv = rec.estremoIniziale, xm = rec.estremoFinale;
    // A cut outside the two ends would leave nothing on one side, so it is refused before anything
    // is changed.
    if ((fase == TRASFORMA_MONTE || fase == TRASFORMA_VALLE) && (x < xv.x || x > xm.x)) return 0;
    cPolilinea l;
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    if (fase == TRASFORMA_INTERA) {
        l.AggiungiSeNuovo(xv);
        l.AggiungiSeNuovo(s[0].SpigoloInferioreSinistro());
        for (int i = 0; i < n; ++i) l.AggiungiSeNuovo(s[i].SpigoloInferioreDestro());
        l.AggiungiSeNuovo(xm);
        o.RicercaAutomatica = 0;
    } else if (fase == TRASFORMA_VALLE) {
        int k = n - 1;
        // The part ends at the side of a slice, not at x itself. With right sides at 2, 4, 6 and 8
        // and x = 5, the first slice whose next one passes x is the second, so the cut is at 4. At
        // least the first slice is kept, even for an x inside it.
        for (int i = 0; i + 1 < n; ++i)
            if (s[i + 1].SpigoloInferioreDestro().x > x) {
                k = i;
                break;
            }
        l.AggiungiSeNuovo(xv);
        l.AggiungiSeNuovo(s[0].SpigoloInferioreSinistro());
        for (int i = 0; i <= k; ++i) l.AggiungiSeNuovo(s[i].SpigoloInferioreDestro());
        // The line goes up the side of the last slice to its top, which closes the part at the
        // cut.
        l.AggiungiSeNuovo(s[k].SpigoloSuperioreDestro());
        // What the slice carries on its right side becomes the action at the uphill end, in place
        // of the mass cut away.
        if (contorno) ContornoDaStriscia(s[k], o.ForzaMonte, o.TaglioMonte, o.AltezzaForzaMonte);
    } else if (fase == TRASFORMA_MONTE) {
        int i0 = n - 1;
        // Here the cut is the first right side at or beyond x: with sides at 2, 4, 6 and 8 and x =
        // 5 it is at 6, while the downhill part ends at 4. Slice i0 gives only its right side and
        // is not itself part of the new surface.
        for (int i = 0; i < n; ++i)
            if (s[i].SpigoloInferioreDestro().x >= x) {
                i0 = i;
                break;
            }
        // This time the line starts at the top of the cut and goes down its side before it follows
        // the bases to the uphill end.
        l.AggiungiSeNuovo(s[i0].SpigoloSuperioreDestro());
        for (int i = i0; i < n; ++i) l.AggiungiSeNuovo(s[i].SpigoloInferioreDestro());
        l.AggiungiSeNuovo(xm);
        if (contorno) ContornoDaStriscia(s[i0], o.ForzaValle, o.TaglioValle, o.AltezzaForzaValle);
    } else {
        return 0;
    }
    SuperficiRottura.Aggiungi(l);
    return l.NumeroVertici();
}

// Sets the input up so that only this surface is searched. A generic one replaces all the user
// surfaces; a circle or a spiral reduces the grid to one centre with one fixed radius. Both
// overwrite what the user had entered, so a caller that needs the earlier input has to save it
// first. 0 means that the type is none of these and nothing was changed.
int ImpostaUnicaSuperficie(const CerchioCritico& rec) {
    if (rec.TipoGenerica()) {
        SuperficiRottura.Azzera();
        SuperficiRottura.Aggiungi(rec.polilinea);
        return 1;
    }
    if (rec.TipoCerchio() || rec.TipoSpirale()) {
        RecordOpzioniAnalisi& o = OpzioniAnalisi;
        o.OrigineMaglia = rec.centro;
        o.PuntiMagliaX = o.PuntiMagliaY = 1;
        o.Raggio = rec.raggio;
        o.RaggioVariabile = 0;
        return 1;
    }
    return 0;
}
