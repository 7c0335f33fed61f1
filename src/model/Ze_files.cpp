// The records of the project files, section by section.
#include "Ze_files.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>

#include "Ze_lingua.h"
#include "Ze_stream.h"
#include "Ze_utility2.h"

// Moves the records of the project and results files between memory and disk and decides whether
// their values can be used. Each record's layout is one generic field list, run with a BinWriter
// to save and with a BinReader to load, so both directions share one field order. Lists whose
// layout changed over time also take the file's release and branch on it; on reading, fields
// missing from an older file are derived or given defaults. Some readers pass a validity test
// along with the list, while other tests are separate functions for the caller to run once the
// data they need is loaded. Several functions work on global records, which must be filled first.
RecordIntestazioneDati IntestazioneDati;
RecordRisultatiRimasti RisultatiRimasti;

// These four hooks start out null. Calling one before it has been assigned is undefined behaviour,
// so a caller tests the pointer or makes sure the assignment came first.
void (*AnalisiAbilitaMetodi)() = nullptr;
bool (*AnalisiAggiornaEstremiFS)(int metodo, LavoroLungo* lavoro) = nullptr;
bool (*AnalisiRicalcolaSuperficie)(int superficie, int metodo) = nullptr;
void (*AnalisiScambiaStrisce)(StatoStrisceCorrenti& stato) = nullptr;

int32_t ReleaseFileDati() { return IntestazioneDati.Release; }

// Keeps just the last component of nomeFile and appends ".rtf" without removing the extension
// already there: folder "/p/" and name "x\y.dat" give "/p/_relazione/y.dat.rtf". An empty folder,
// or a name that is empty or ends in a separator, gives an empty string, which callers must take
// as "no path".
std::string PercorsoRelazione(const std::string& cartellaProgetto, const std::string& nomeFile) {
    if (cartellaProgetto.empty()) return std::string();
    // Both separators are searched, so a path written on Windows is also cut correctly where '/'
    // is the native one.
    const size_t k = nomeFile.find_last_of("/\\");
    const std::string nome = k == std::string::npos ? nomeFile : nomeFile.substr(k + 1);
    if (nome.empty()) return std::string();
    // Trailing '/' characters are dropped so that the join below does not double them; the loop
    // stops at one character, so the folder never becomes empty.
    std::string cartella = cartellaProgetto;
    while (cartella.size() > 1 && cartella.back() == '/') cartella.pop_back();
    return cartella + "/_relazione/" + nome + ".rtf";
}

namespace {

// Release boundaries of the format.
constexpr int32_t R_20131217 = 20131217;
// The dates compare as plain integers, since year, month and day run from the most to the least
// significant digits. Whether a boundary belongs to the old or the new layout depends on its
// comparison: 20140327 and 20140408 are the first releases with their fields (>=), whereas
// 20131217 is the last one without (<= and >).
constexpr int32_t R_20140327 = 20140327;
constexpr int32_t R_20140401 = 20140401;
constexpr int32_t R_20140408 = 20140408;
constexpr int32_t R_20140701 = 20140701;
constexpr int32_t R_20180225 = 20180225;
constexpr int32_t R_20180226 = 20180226;
constexpr int32_t R_20190617 = 20190617;
constexpr int32_t R_20191111 = 20191111;
constexpr int32_t R_20230126 = 20230126;

// Q is deduced as const when a record is being written and as non-const when it is read, so one
// body serves both directions.
template <class S, class Q>
void Rettangolo(S& s, Q& q) {
    s.I32(q.Left);
    s.I32(q.Top);
    s.I32(q.Right);
    s.I32(q.Bottom);
}

// The two overloads take the stream first and differ in its type, which lets a shared field list
// call Punto without knowing whether it is saving or loading.
void Punto(BinWriter& w, const PuntoR& p) { ScriviPunto(w, p); }
void Punto(BinReader& r, PuntoR& p) { LeggiPunto(r, p); }

// Both ends are included.
bool InIntervallo(int32_t v, int32_t minimo, int32_t massimo) { return v >= minimo && v <= massimo; }

}  // namespace

// ---------------------------------------------------------------------------
// Validity of the records.

bool ContatoriLavoroValidi(const RecordContatoriLavoro& c) {
    // Counts drive allocations and the design code indexes tables.
    return c.NumeroTerreni >= 0 && c.NumeroAccelerogrammi >= 0 && c.NumeroErrori >= 0 &&
           InIntervallo(c.Normativa, 0, 2);
}

bool EstensioneValida(const RecordEstensione& e) {
    // Each magnitude is compared with a negated <=, so a NaN, for which every comparison is false,
    // is refused along with infinities and values that are too large.
    const double v[6] = {e.Origine.x, e.Origine.y, e.Estremo.x, e.Estremo.y, e.Larghezza, e.Altezza};
    for (double x : v)
        if (!(std::fabs(x) <= ESTENSIONE_MASSIMA)) return false;
    return true;
}

// The condition for loading a file: LeggiOpzioniAnalisi passes this test to the record reader. The
// limits on the size of the search are left out on purpose of OpzioniAnalisiValide, so options
// that ask for too large a search can still be read and then corrected.
bool OpzioniAnalisiLeggibili(const RecordOpzioniAnalisi& o) {
    // Indices of the method table, of the option lists and of the sort keys;
    // the slice setting, which sizes the slicing.
    return InIntervallo(o.MetodoCorrente, 0, NUMERO_METODI - 1) && InIntervallo(o.TipoAnalisiTerreni, 0, 1) &&
           InIntervallo(o.CriterioRocce, 0, 2) && InIntervallo(o.CriterioRiordino, 0, 8) &&
           StrisceNonValide(o).empty();
}

// Stricter than the loading test: it also requires the search limits of RicercaNonValida, so a
// record can load and still fail here.
bool OpzioniAnalisiValide(const RecordOpzioniAnalisi& o) {
    return OpzioniAnalisiLeggibili(o) && RicercaNonValida(o).empty();
}

// Returns the text for the first limit exceeded, or an empty string if there is none; callers test
// with empty(). The figures in the messages are written out by hand and have to change together
// with the constants.
std::string RicercaNonValida(const RecordOpzioniAnalisi& o) {
    if (o.PuntiMagliaX > PUNTI_MAGLIA_MASSIMI || o.PuntiMagliaY > PUNTI_MAGLIA_MASSIMI)
        return Testo("Numero di punti della maglia dei centri non ammesso: al massimo 500 per lato.",
                     "Number of points of the grid of centres not allowed: at most 500 a side.");
    if (o.NumeroIncrementi > INCREMENTI_RAGGIO_MASSIMI)
        return Testo("Numero di incrementi del raggio non ammesso: al massimo 500.",
                     "Number of radius increments not allowed: at most 500.");
    if (o.SuddivisioniValle > SUDDIVISIONI_MASSIME || o.SuddivisioniMonte > SUDDIVISIONI_MASSIME)
        return Testo("Numero di suddivisioni degli intervalli di valle e di monte non ammesso: al massimo 100.",
                     "Number of subdivisions of the downstream and upstream ranges not allowed: at most 100.");
    return {};
}

// Returns an empty string when the slice setting is acceptable. StrisceANumero chooses which value
// counts: 0 uses the width, 1 the number of slices.
std::string StrisceNonValide(const RecordOpzioniAnalisi& o) {
    const double w = o.LarghezzaStrisce;
    // The width has to be finite in both modes, but its range matters only when slicing by width.
    // With StrisceANumero 1, a finite width outside the range passes, because the number of slices
    // decides.
    const bool larghezza = std::isfinite(w) && (o.StrisceANumero != 0 || (w >= LARGHEZZA_STRISCE_MINIMA &&
                                                                           w <= LARGHEZZA_STRISCE_MASSIMA));
    // A StrisceANumero other than 0 or 1 is reported with the width message too.
    if (!InIntervallo(o.StrisceANumero, 0, 1) || !larghezza)
        return Testo("Larghezza delle strisce non ammessa: deve essere compresa tra 0.1 e 20 m.",
                     "Slice width not allowed: it must lie between 0.1 and 20 m.");
    // The number of slices is checked only when it is the one in use, so a stale number does not
    // block slicing by width.
    if (o.StrisceANumero == 1 && !InIntervallo(o.NumeroStrisce, NUMERO_STRISCE_MINIMO, NUMERO_STRISCE_MASSIMO))
        return Testo("Numero di strisce non ammesso: deve essere compreso tra 5 e 999.",
                     "Number of slices not allowed: it must lie between 5 and 999.");
    return {};
}

// Returns the name of the first field that fails, or null when the soil is acceptable. The tests
// run in sequence, so with several bad fields only the earliest in this order is named.
const char* CampoTerrenoNonValido(const RecordTerreno& t) {
    // Zero is allowed but 90 degrees is not, since the tangent grows without bound there.
    auto angolo = [](double a) { return std::isfinite(a) && a >= 0.0 && a < 90.0; };
    auto positivo = [](double v) { return std::isfinite(v) && v > 0.0; };
    auto nonNegativo = [](double v) { return std::isfinite(v) && v >= 0.0; };
    if (!positivo(t.PesoVolume)) return Testo("peso di volume", "unit weight");
    if (!positivo(t.PesoVolumeSaturo)) return Testo("peso di volume saturo", "saturated unit weight");
    if (!angolo(t.AngoloAttrito)) return Testo("angolo di attrito", "friction angle");
    if (!nonNegativo(t.Coesione)) return Testo("coesione", "cohesion");
    if (!angolo(t.AngoloAttritoTotale)) return Testo("angolo di attrito in tensioni totali", "total-stress friction angle");
    if (!nonNegativo(t.CoesioneTotale)) return Testo("coesione non drenata", "undrained cohesion");
    // GSI, D and JRC need only be finite; zero and negative values pass, unlike the strengths
    // tested with nonNegativo.
    if (!std::isfinite(t.GSI)) return "GSI";
    if (!nonNegativo(t.mi)) return "mi";
    if (!nonNegativo(t.SigmaCi)) return Testo("resistenza a compressione (sigma ci)", "compressive strength (sigma ci)");
    if (!std::isfinite(t.D)) return "D";
    if (!std::isfinite(t.JRC)) return "JRC";
    if (!nonNegativo(t.JCS)) return "JCS";
    if (!angolo(t.AngoloResiduo)) return Testo("angolo di attrito residuo", "residual friction angle");
    // The three parameters are reported under one name, so the message does not tell which of them
    // is not finite.
    if (!std::isfinite(t.a) || !std::isfinite(t.s) || !std::isfinite(t.mb)) return "mb, s, a";
    return nullptr;
}

// Gives an empty string for a valid soil. The index is zero-based while the text counts from one:
// i = 0 is shown as "Terreno 1".
std::string MessaggioTerrenoNonValido(int i, const RecordTerreno& t) {
    const char* campo = CampoTerrenoNonValido(t);
    if (!campo) return {};
    return std::string(Testo("Terreno ", "Soil ")) + std::to_string(i + 1) + " \"" + t.Nome + "\": " +
           Testo("valore non ammesso di ", "value not allowed for ") + campo + ".";
}

bool CoefficientiSismiciValidi(const RecordCoefficientiSismici& c) {
    // Subsoil classes A to E, topographic classes T1 to T4.
    return InIntervallo(c.CategoriaSottosuolo, 0, 4) && InIntervallo(c.CategoriaTopografica, 0, 3);
}

// Examines the global records rather than arguments and returns the name of the first one that
// fails, or null. The analysis options get the loading test, so a search that is too large does
// not make the project invalid here.
const char* RecordProgettoNonValido() {
    // A positive count with no table behind it is as bad as a wrong count, because loops bounded
    // by the count would go through a null table.
    if (!ContatoriLavoroValidi(ContatoriLavoro) ||
        (ContatoriLavoro.NumeroTerreni > 0 && !Terreni) ||
        (ContatoriLavoro.NumeroAccelerogrammi > 0 && !Accelerogrammi))
        return Testo("contatori del lavoro", "project counts");
    if (!EstensioneValida(Estensione)) return Testo("estensione", "extent");
    if (!OpzioniAnalisiLeggibili(OpzioniAnalisi)) return Testo("opzioni di analisi", "analysis options");
    if (!CoefficientiSismiciValidi(CoefficientiSismici)) return Testo("coefficienti sismici", "seismic coefficients");
    return nullptr;
}

// ---------------------------------------------------------------------------
// Validity of the results.

namespace {

// Finite: a NaN fails the comparison as an infinity does. Without a branch,
// so that a loop over a record's rows runs in vector registers.
bool Finito(double v) { return std::fabs(v) <= std::numeric_limits<double>::max(); }
// Goes through the whole array even after a failure, which keeps the loop free of early exits.
// With n = 0 the result is true.
bool Finiti(const double* v, size_t n) {
    bool ok = true;
    for (size_t k = 0; k < n; ++k) ok &= Finito(v[k]);
    return ok;
}
bool PuntoFinito(const PuntoR& p) { return Finito(p.x) & Finito(p.y); }

// -1 (none) or one of the n records.
bool IndiceSuperficie(int32_t i, int n) { return i >= -1 && i < n; }

// The box a surface's points lie in, and the longest radius (see
// LimitiRisultati).
struct Riquadro {
    double xMin, xMax, yMin, yMax, raggio;
    explicit Riquadro(const RecordEstensione& e) {
        // The two corners may be stored in either order, so they are sorted before the box is
        // built.
        const double x0 = std::min(e.Origine.x, e.Estremo.x), x1 = std::max(e.Origine.x, e.Estremo.x);
        const double y0 = std::min(e.Origine.y, e.Estremo.y), y1 = std::max(e.Origine.y, e.Estremo.y);
        // The longest of the corner distances and the stored sizes sets the scale; the absolute
        // values are needed because the sizes may be negative.
        const double lato = std::max({x1 - x0, y1 - y0, std::fabs(e.Larghezza), std::fabs(e.Altezza)});
        // The margin grows with the extent but has a floor, so a very small or degenerate extent
        // still gets a usable box. Corners (0,0) and (100,40) with matching sizes give lato 100,
        // and the same margin is then applied on all four sides, not one per axis.
        const double margine = std::max(MARGINE_ESTENSIONE_RISULTATI * lato, MARGINE_MINIMO_RISULTATI);
        xMin = x0 - margine;
        xMax = x1 + margine;
        yMin = y0 - margine;
        yMax = y1 + margine;
        // The longest radius accepted is the longer side of the box with its margins included.
        raggio = std::max(xMax - xMin, yMax - yMin);
    }
    // Also false for a NaN.
    bool Contiene(const PuntoR& p) const { return (p.x >= xMin) & (p.x <= xMax) & (p.y >= yMin) & (p.y <= yMax); }
};

// A cell of the grid of `n` nodes a side (-1: none).
bool CellaGriglia(int32_t i, int n) { return i >= -1 && i < n; }

// The codes of the fields of a record (see CerchioCritico): the kind of
// surface, the way it was generated (-2 a run's variant with a tension
// crack, -1 the user's polyline, up to 3 tangent to a line), the case (PC,
// A2M2), the seismic condition (static, SLV, SLD) and the sign of the
// vertical component; the status of each method, one the program gives
// (U_statisuperficie.h); its flags, 0 or 1; its number among the surfaces
// the run generated, and its group (-1: none), the number of one of them:
// fewer than RECORD_PER_GRUPPO_MASSIMI times the `superfici` records of the
// table (the records kept after the group filter keep the numbers of
// before).
bool CodiciValidi(const CerchioCritico& c, int superfici) {
    // Widened to 64 bits before multiplying, since the product could overflow 32 bits with a large
    // table. With superfici 0 the bound is 0 and no indice passes, so a surface is never valid
    // against an empty table.
    const int64_t numeri = int64_t{RECORD_PER_GRUPPO_MASSIMI} * superfici;
    // The accepted kinds are not contiguous: 2 is refused, which is why this is not a range test.
    bool ok = (c.tipo == 0) | (c.tipo == 1) | (c.tipo == 3);
    ok &= InIntervallo(c.modoGenerazione, -2, 3) & InIntervallo(c.caso, 0, 1) & InIntervallo(c.sisma, 0, 2) &
          InIntervallo(c.versoSismaVerticale, -1, 1) & (c.inFalda <= 1);
    ok &= InIntervallo(c.fuoriSelezione, 0, 1) & InIntervallo(c.nascostoFiltro, 0, 1) &
          InIntervallo(c.attraversaStratoRigido, 0, 1);
    ok &= (c.indice >= 0) & (c.indice < numeri) & (c.gruppo >= -1) & (c.gruppo < numeri);
    for (int32_t v : c.stato) ok &= StatoSuperficieNoto(v);
    return ok;
}

}  // namespace

// Takes its bounds from the global results header and extent, so those must be loaded before this
// is called. A negative surface count becomes 0. Without a grid both grid sizes are 0, which
// SuperficieAnalizzataValida reads as "grid size unknown".
LimitiRisultati LimitiRisultatiProgetto(bool maglia) {
    LimitiRisultati l;
    l.superfici = std::max(IntestazioneRisultati.NumeroSuperfici, 0);
    l.righeMaglia = maglia ? RigheMagliaCentri : 0;
    l.colonneMaglia = maglia ? ColonneMagliaCentri : 0;
    l.estensione = Estensione;
    return l;
}

// Checks go from cheap to contextual: finite values and counts first, then the codes, then the
// grid cell, and last the position. The geometric comparisons therefore run only on finite
// numbers.
bool SuperficieAnalizzataValida(const CerchioCritico& c, const LimitiRisultati& limiti) {
    // Every value of every record of a file (a search keeps a hundred
    // thousand): folded without a branch per value.
    bool ok = PuntoFinito(c.centro) & Finito(c.raggio) & PuntoFinito(c.estremoIniziale) &
              PuntoFinito(c.estremoFinale) & PuntoFinito(c.puntoRisultato);
    for (int k = 0; k < c.polilinea.NumeroVertici(); ++k) ok &= PuntoFinito(c.polilinea.vertici[k]);
    for (double v : {c.area, c.fsNormalizzato, c.peso, c.angoloRisultato}) ok &= Finito(v);
    ok &= Finiti(c.valoriRisultato, std::size(c.valoriRisultato)) &
          Finiti(c.valoriMetodo1, std::size(c.valoriMetodo1)) & Finiti(c.valoriMetodo2, std::size(c.valoriMetodo2));
    // One sign test covers the five counts: the OR of two's complement integers is negative as
    // soon as one of them is. For instance 12 | 3 is 15, but 12 | -1 is -1.
    ok &= (c.numeroStrisce | c.numeroPuntiInterventi | c.numeroInterventi | c.colonneFS | c.numeroElementi) >= 0;
    constexpr size_t righe = CerchioCritico::NumeroMetodi;
    // The rows of the matrix are walked as one run starting at row 0, which relies on its storage
    // being contiguous. A surface without factors skips this test.
    if (c.fs) ok &= Finiti(c.fs[0], righe * static_cast<size_t>(c.fs.Colonne()));
    // Each method's factor is one its status holds.
    if (c.fs)
        for (int m = 0; m < CerchioCritico::NumeroMetodi; ++m) ok &= FattoreDelloStato(c.stato[m], c.fs[m][0], m);
    if (c.elementi) {
        const ImpegnoIntervento* e = c.elementi[0];
        // As with the factors, the number of elements is rows times columns and the matrix is read
        // as a single block.
        const size_t n = righe * static_cast<size_t>(c.elementi.Colonne());
        for (size_t k = 0; k < n; ++k) ok &= Finito(e[k].ascissa) & Finito(e[k].forza) & Finito(e[k].utilizzo);
    }
    // The first exit of the function: up to here failures are only accumulated in ok.
    if (!ok || !CodiciValidi(c, limiti.superfici)) return false;
    // The cell of the grid it came from, and where it lies.
    const bool maglia = limiti.righeMaglia > 0 && limiti.colonneMaglia > 0;
    // With a known grid the cell must lie inside it; otherwise the largest grid allowed is the
    // bound. Row 12 is refused for a grid of 10 rows but accepted when the limits carry no grid,
    // as long as it is below PUNTI_MAGLIA_MASSIMI. -1 passes in both cases.
    if (!CellaGriglia(c.rigaGriglia, maglia ? limiti.righeMaglia : PUNTI_MAGLIA_MASSIMI) ||
        !CellaGriglia(c.colonnaGriglia, maglia ? limiti.colonneMaglia : PUNTI_MAGLIA_MASSIMI))
        return false;
    const Riquadro r(limiti.estensione);
    // Overwriting ok loses nothing, because a false value has already returned above.
    ok = r.Contiene(c.estremoIniziale) & r.Contiene(c.estremoFinale);
    // For a generic surface the vertices must lie in the box, and its centre, already known to be
    // finite, is not located. The other kinds are the reverse: their centre is what has to lie in
    // the box.
    if (c.TipoGenerica()) {
        for (int k = 0; k < c.polilinea.NumeroVertici(); ++k) ok &= r.Contiene(c.polilinea.vertici[k]);
    } else {
        ok &= r.Contiene(c.centro);
        // A spiral's base is no length.
        if (c.TipoCerchio()) ok &= (c.raggio >= 0.0) & (c.raggio <= r.raggio);
    }
    return ok;
}

// Not called by LeggiIntestazioneRisultati, so whoever reads the header has to apply it before
// using the counts or the indices.
bool IntestazioneRisultatiValida(const RecordIntestazioneRisultati& h) {
    const int n = h.NumeroSuperfici;
    const double fattori[] = {h.FSMinimo,        h.FSMassimo,        h.FSMassimoNonSegnalato, h.FSMinimoStatico,
                              h.FSMassimoStatico, h.FSMinimoSismico, h.FSMassimoSismico};
    bool ok = n >= 0 && h.NumeroCalcolate >= 0 && h.NumeroGeometrie >= 0 && Finiti(fattori, std::size(fattori));
    // Each index may be -1 or a record of the table. With 5 surfaces the range is -1 to 4; with
    // none, only -1 is left.
    for (int32_t i : {h.SuperficieMinimo, h.SuperficieMassimo, h.SuperficieMinimoStatico, h.SuperficieMassimoStatico,
                      h.SuperficieMinimoSismico, h.SuperficieMassimoSismico})
        ok &= IndiceSuperficie(i, n);
    return ok;
}

// The count and the two factors are checked even for a method that was not analysed; analizzato
// only decides whether the indices are looked at.
bool RiepilogoRisultatiValido(const RecordRiepilogoMetodo& m, int superfici, bool analizzato) {
    if (m.NumeroCalcolate < 0 || !Finito(m.FSMinimo) || !Finito(m.FSMassimo)) return false;
    // The summary of a method not analysed is not shown, and may be one of
    // an earlier run of the session, of more surfaces: its indices are not
    // looked at. With surfaces computed both ends are two of them; without,
    // the indices name none (the summary keeps its 0).
    if (!analizzato) return true;
    // Once surfaces have been computed, -1 is no longer accepted. With none computed, 0 needs its
    // own test: if superfici is 0 too, IndiceSuperficie would refuse it, although it is the value
    // an untouched summary holds.
    auto indice = [&](int32_t i) {
        if (m.NumeroCalcolate > 0) return i >= 0 && i < superfici;
        return i == 0 || IndiceSuperficie(i, superfici);
    };
    return indice(m.SuperficieMinimo) && indice(m.SuperficieMassimo);
}

// Each pointer must refer to at least NUMERO_METODI values; they are read without a null test.
bool FlagMetodiValidi(const int32_t* abilitati, const int32_t* eseguiti, const int32_t* analizzati) {
    for (const int32_t* riga : {abilitati, eseguiti, analizzati})
        for (int m = 0; m < NUMERO_METODI; ++m)
            if (!InIntervallo(riga[m], 0, 1)) return false;
    return true;
}

bool EstremiAnalisiValidi(const RecordEstremiAnalisi& e) {
    const double v[] = {e.FSMinimo,     e.FSMassimo,     e.XValleMinimo, e.XValleMassimo,
                        e.XMonteMinimo, e.XMonteMassimo, e.VolumeMinimo, e.VolumeMassimo};
    return e.NumeroSegnalate >= 0 && Finiti(v, std::size(v)) && CodiceInterruzioneValido(e.AnalisiInterrotta);
}

bool CellaMagliaValida(const CellaMaglia& c) { return PuntoFinito(c.Centro) & Finito(c.FSMinimo); }

// ---------------------------------------------------------------------------
// Small records.

void ScriviLogFont(const LOGFONT& f, BinWriter& w) {
    // The numeric fields go first and the face name follows as a fixed-size block, so the size on
    // disk does not depend on the length of the name. LeggiLogFont has to keep the same order.
    ScriviCampiLogFont(w, f);
    // The face name as the bytes of its field.
    w.Bytes(f.lfFaceName, sizeof f.lfFaceName);
}

bool LeggiLogFont(LOGFONT& f, BinReader& r) {
    // Read into a temporary and copied only at the end, so f keeps its previous value when the
    // face name cannot be read.
    LOGFONT t;
    LeggiCampiLogFont(r, t);
    if (!r.Bytes(t.lfFaceName, sizeof t.lfFaceName)) return false;
    // A name that fills its field has no terminator in the file. The last byte is forced to zero,
    // at the cost of one character, so that later string operations stop inside the array.
    t.lfFaceName[sizeof t.lfFaceName - 1] = '\0';
    f = t;
    return true;
}

namespace {

// Adapters with the stream as first argument, so that the shared field lists can use one call for
// saving and loading a font.
void LogFont(BinWriter& w, const LOGFONT& f) { ScriviLogFont(f, w); }
void LogFont(BinReader& r, LOGFONT& f) { LeggiLogFont(f, r); }

}  // namespace

namespace {

// The size of a text in memory and its size on file are passed separately: they are two distinct
// constants, and changing the one for the file changes the format.
constexpr auto CampiDatiGenerali = [](auto& s, auto& d) {
    for (int i = 0; i < NUMERO_DATI_GENERALI; ++i)
        TestoCampo(s, d.Campo(i), DIMENSIONE_DATO_GENERALE, DIMENSIONE_DATO_GENERALE_FILE);
};

}  // namespace

int ScriviDatiGenerali(const RecordDatiGenerali& d, BinWriter& w) { return ScriviRecord(w, d, CampiDatiGenerali); }

int LeggiDatiGenerali(RecordDatiGenerali& d, BinReader& r) { return LeggiRecord(r, d, CampiDatiGenerali); }

namespace {

// The order of these lines is the file format. The reserved and import values are carried along as
// well: dropping one would shift every field after it.
constexpr auto CampiContatoriLavoro = [](auto& s, auto& c) {
    s.I32(c.NumeroTerreni);
    s.I32(c.ValoreImportazioneA);
    s.I32(c.RisultatiPresenti);
    s.I32(c.Normativa);
    s.I32(c.Riservato1);
    s.I32(c.NumeroAccelerogrammi);
    s.I32(c.Riservato2);
    s.I32(c.Riservato3);
    s.I32(c.ValoreImportazioneB);
    s.I32(c.NumeroErrori);
};

}  // namespace

int ScriviUnita(const RecordUnita& u, BinWriter& w) { return ScriviRecord(w, u, CampiUnita); }

int LeggiUnita(RecordUnita& u, BinReader& r) { return LeggiRecord(r, u, CampiUnita); }

int ScriviContatoriLavoro(const RecordContatoriLavoro& c, BinWriter& w) {
    return ScriviRecord(w, c, CampiContatoriLavoro);
}

// The validity test is passed to the reader with the field list, so counts that could not be used
// for allocating are examined as part of the read.
int LeggiContatoriLavoro(RecordContatoriLavoro& c, BinReader& r) {
    return LeggiRecord(r, c, CampiContatoriLavoro, ContatoriLavoroValidi);
}

int ScriviEstensione(const RecordEstensione& e, BinWriter& w) { return ScriviRecord(w, e, CampiEstensione); }

int LeggiEstensione(RecordEstensione& e, BinReader& r) { return LeggiRecord(r, e, CampiEstensione, EstensioneValida); }

namespace {

// The branches for old releases assign values only when reading. ScriviOpzioniAnalisi accordingly
// takes no release from its caller, and only loading goes through the older layouts.
constexpr auto CampiOpzioniAnalisi = [](auto& s, auto& o, int32_t release) {
    using S = decltype(s);
    // The oldest files hold two integers where later ones hold three values: the first combines
    // the type of soil analysis with the rock criterion.
    if (release <= R_20131217) {
        if constexpr (InLettura<S>) {
            int32_t v = 0, m = 0;
            s.I32(v);
            s.I32(m);
            // Values 0 and 1 are the type of analysis; from 2 on, the value selects a rock
            // criterion. So 3 becomes type 0 with criterion 1. Bad values are not caught here: -1
            // ends up as the type and 5 as criterion 3, both outside the ranges of
            // OpzioniAnalisiLeggibili.
            if (v < 2) {
                o.TipoAnalisiTerreni = v;
                o.CriterioRocce = 0;
            } else {
                o.TipoAnalisiTerreni = 0;
                o.CriterioRocce = v - 2;
            }
            o.MetodoCorrente = m;
        }
    } else if (release <= R_20140701) {
        // In these releases the three values took one byte each. They are read into bytes and then
        // widened, since reading them as integers would consume 12 bytes instead of 3.
        if constexpr (InLettura<S>) {
            uint8_t a = 0, b = 0, c = 0;
            s.U8(a);
            s.U8(b);
            s.U8(c);
            o.TipoAnalisiTerreni = a;
            o.CriterioRocce = b;
            o.MetodoCorrente = c;
        }
    } else {
        s.I32(o.TipoAnalisiTerreni);
        s.I32(o.CriterioRocce);
        s.I32(o.MetodoCorrente);
    }
    s.I32(o.TipiSuperficie);
    if constexpr (InLettura<S>) {
        if (release <= R_20131217) {
            // A kind index in the files of that time.
            if (!InIntervallo(o.TipiSuperficie, 0, 2)) {
                // The range has to be tested before the shift below, which is undefined for a
                // negative or too large amount. The stream is marked as failed and the remaining
                // fields stay unread.
                s.Fallisci();
                return;
            }
            // The single index becomes a set of bits, one for each kind: 0 gives 1, 1 gives 2 and
            // 2 gives 4.
            o.TipiSuperficie = 1 << o.TipiSuperficie;
        }
    }
    s.I32(o.CerchiMagliaRaggio);
    s.I32(o.RaggioVariabile);
    s.I32(o.CerchiPassantiP);
    s.I32(o.CerchiPassantiP1P2);
    s.I32(o.CerchiTangentiRetta);
    s.I32(o.RiordinoSuperfici);
    s.F64(o.Raggio);
    Punto(s, o.PuntoP);
    Punto(s, o.PuntoP1);
    Punto(s, o.PuntoP2);
    Punto(s, o.PuntoQ1);
    Punto(s, o.PuntoQ2);
    Punto(s, o.OrigineMaglia);
    s.F64(o.PassoMagliaX);
    s.F64(o.PassoMagliaY);
    // The grid sizes are taken as they come. Their upper limit belongs to RicercaNonValida, which
    // the reader does not run, so it must be checked before the sizes are used for a search.
    s.I32(o.PuntiMagliaX);
    s.I32(o.PuntiMagliaY);
    s.F64(o.IncrementoRaggio);
    s.I32(o.NumeroIncrementi);
    s.F64(o.IntensitaSismicaDM96);
    s.F64(o.IntensitaSismicaVerticaleDM96);
    s.F64(o.RiservatoA);
    s.F64(o.RiservatoB);
    // These three values are judged together by StrisceNonValide when the record is read; which of
    // the other two matters depends on this one.
    s.I32(o.StrisceANumero);
    s.F64(o.LarghezzaStrisce);
    s.I32(o.NumeroStrisce);
    s.F64(o.ForzaValle);
    s.F64(o.ForzaMonte);
    s.F64(o.ParametroKJanbu);
    s.I32(o.CriterioRiordino);
    s.I32(o.RiordinoCrescente);
    s.I32(o.CarichiConcentratiAttivi);
    s.I32(o.CarichiDistribuitiAttivi);
    s.I32(o.FaldaAttiva);
    s.I32(o.RiservatoC);
    s.I32(o.FormaFunzione);
    s.I32(o.InfluenzaInterventi);
    s.F64(o.ParametroFunzione1);
    s.F64(o.ParametroFunzione2);
    s.I32(o.RegimeFalda);
    s.I32(o.AltezzaForzaValle);
    s.I32(o.AltezzaForzaMonte);
    s.F64(o.TaglioValle);
    s.F64(o.TaglioMonte);
    s.I32(o.CerchiValleMonte);
    s.I32(o.SuddivisioniValle);
    s.I32(o.SuddivisioniMonte);
    s.F64(o.XValle1);
    s.F64(o.XValle2);
    s.F64(o.XMonte1);
    s.F64(o.XMonte2);
    s.I32(o.RicercaAutomatica);
    s.I32(o.ResistenzaInterventiUtente);
    s.F64(o.SicurezzaResistenzaInterventi);
    s.I32(o.FormaDiagrammaResistenza);
    // Here the boundary release itself lacks the field, so a file of 20131217 gets criterion 0.
    if (release > R_20131217) {
        s.I32(o.CriterioRicercaAutomatica);
    } else if constexpr (InLettura<S>) {
        o.CriterioRicercaAutomatica = 0;
    }
    // Unlike the test above, this boundary is inclusive: 20140327 already stores the points of the
    // generic search.
    if (release >= R_20140327) {
        s.I32(o.GenericaPassantiP);
        s.I32(o.GenericaPassantiP1P2);
        Punto(s, o.GenericaPuntoP);
        Punto(s, o.GenericaPuntoP1);
        Punto(s, o.GenericaPuntoP2);
        Punto(s, o.GenericaPuntoQ1);
        Punto(s, o.GenericaPuntoQ2);
    } else if constexpr (InLettura<S>) {
        // Before the generic search had its own points it used those of the
        // circles.
        o.GenericaPassantiP = o.CerchiPassantiP;
        // These copies use the circle fields read earlier in this same list, so this block has to
        // stay after them.
        o.GenericaPassantiP1P2 = o.CerchiPassantiP1P2;
        o.GenericaPuntoP = o.PuntoP;
        o.GenericaPuntoP1 = o.PuntoP1;
        o.GenericaPuntoP2 = o.PuntoP2;
        o.GenericaPuntoQ1 = o.PuntoQ1;
        o.GenericaPuntoQ2 = o.PuntoQ2;
    }
    if (release >= R_20140408) {
        s.F64(o.TolleranzaEquilibrio);
        s.Bytes(o.RiservatoD, sizeof o.RiservatoD);
    } else if constexpr (InLettura<S>) {
        // The tolerance given to files that did not store one.
        o.TolleranzaEquilibrio = 0.00001;
    }
};

// Two blocks were appended over time, each with its own boundary. A file of release 20190101, for
// example, has the excavation coefficient for SLV but none of the SLD values, so it reads the
// first block and gets zeros for the second.
constexpr auto CampiCoefficientiSismici = [](auto& s, auto& c, int32_t release) {
    using S = decltype(s);
    s.I32(c.Riservato);
    s.F64(c.AgSuGSLV);
    s.F64(c.RiservatoA);
    s.F64(c.AmplificazioneTopografica);
    s.F64(c.RapportoVerticaleOrizzontale);
    s.I32(c.CategoriaSottosuolo);
    s.F64(c.AmplificazioneStratigraficaSLV);
    s.F64(c.BetaPendioSLV);
    s.F64(c.AgSLV);
    s.F64(c.F0SLV);
    s.F64(c.TcSLV);
    s.F64(c.RiservatoB);
    s.F64(c.RiservatoC);
    s.F64(c.RiservatoD);
    s.F64(c.RiservatoE);
    s.I32(c.CategoriaTopografica);
    s.I32(c.RiservatoF);
    s.I32(c.RiservatoG);
    s.I32(c.RiservatoH);
    if (release > R_20180225) {
        s.F64(c.BetaScavoSLV);
        s.F64(c.RiservatoI);
    } else if constexpr (InLettura<S>) {
        // Default for the files written before the excavation coefficient was stored.
        c.BetaScavoSLV = 0.38;
    }
    if (release > R_20190617) {
        s.F64(c.AgSuGSLD);
        s.F64(c.AgSLD);
        s.F64(c.F0SLD);
        s.F64(c.TcSLD);
        s.F64(c.RiservatoJ);
        s.F64(c.RiservatoK);
        s.F64(c.AmplificazioneStratigraficaSLD);
        s.F64(c.BetaPendioSLD);
        s.F64(c.BetaScavoSLD);
        s.F64(c.RiservatoL);
    } else if constexpr (InLettura<S>) {
        // No damage limit state before then.
        c.AgSuGSLD = c.AgSLD = c.F0SLD = c.TcSLD = 0.0;
        c.RiservatoJ = c.RiservatoK = 0.0;
        c.AmplificazioneStratigraficaSLD = c.BetaPendioSLD = c.BetaScavoSLD = 0.0;
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// Section 7: analysis options.

int ScriviOpzioniAnalisi(const RecordOpzioniAnalisi& o, BinWriter& w) {
    return ScriviRecordRelease(w, o, CampiOpzioniAnalisi);
}

// The release is that of the file being read, not of the running program. A wrong one selects
// another layout and shifts the fields that follow.
int LeggiOpzioniAnalisi(RecordOpzioniAnalisi& o, BinReader& r, int release) {
    return LeggiRecordRelease(r, o, CampiOpzioniAnalisi, release, OpzioniAnalisiLeggibili);
}

// ---------------------------------------------------------------------------
// Section 8: seismic coefficients.

int ScriviCoefficientiSismici(const RecordCoefficientiSismici& c, BinWriter& w) {
    return ScriviRecordRelease(w, c, CampiCoefficientiSismici);
}

int LeggiCoefficientiSismici(RecordCoefficientiSismici& c, BinReader& r, int release) {
    return LeggiRecordRelease(r, c, CampiCoefficientiSismici, release, CoefficientiSismiciValidi);
}

// ---------------------------------------------------------------------------
// Sections 10 to 13.

namespace {

// The number of values on file is the size of the array in the record, so resizing it changes the
// format.
constexpr auto CampiCoefficientiParziali = [](auto& s, auto& c) {
    for (auto& v : c.Valori) s.F64(v);
};

}  // namespace

int ScriviCoefficientiParziali(const RecordCoefficientiParziali& c, BinWriter& w) {
    return ScriviRecord(w, c, CampiCoefficientiParziali);
}

int LeggiCoefficientiParziali(RecordCoefficientiParziali& c, BinReader& r) {
    return LeggiRecord(r, c, CampiCoefficientiParziali);
}

namespace {

// The fields are reached through a table of pointers, and an older file simply holds a shorter run
// from its start. New switches may therefore only be added at the end of that table.
constexpr auto CampiOpzioniCalcolo = [](auto& s, auto& o, int32_t release) {
    const auto campi = CampiCalcolo(o);
    // A file of 20131217 has 6 switches and one of 20140327 has 8; after 20140401 the whole table
    // is stored.
    const int n = release <= R_20131217 ? 6 : release <= R_20140401 ? 8 : static_cast<int>(campi.size());
    for (int i = 0; i < n; ++i) s.I32(*campi[static_cast<size_t>(i)]);
    if constexpr (InLettura<decltype(s)>) {
        // The defaults are set after the loop so that they win over whatever it read. The
        // conditions overlap: a file of 20131217 gets all three, one of 20150101 only
        // CalcoloSismico = 1.
        if (release <= R_20131217) o.CalcoloStatico = 0;
        if (release <= R_20140401) o.M2SuRocce = 0;
        if (release < R_20180226) o.CalcoloSismico = 1;
    }
};

constexpr auto CampiCondizioniEsclusione = [](auto& s, auto& c, int32_t release) {
    s.I32(c.EscludiCorda);
    s.I32(c.EscludiFreccia);
    s.I32(c.EscludiVolume);
    s.I32(c.EscludiXValleMinore);
    s.I32(c.EscludiXValleMaggiore);
    s.I32(c.EscludiXMonteMinore);
    s.I32(c.EscludiXMonteMaggiore);
    s.I32(c.EscludiFrecciaCorda);
    s.I32(c.EscludiYInferiore);
    s.I32(c.EscludiPendenza);
    s.F64(c.LimiteCorda);
    s.F64(c.LimiteFreccia);
    s.F64(c.LimiteVolume);
    s.F64(c.LimiteXValleMinore);
    // The limits do not follow the order of the flags above: here the upstream maximum comes
    // second, before the downstream maximum and the upstream minimum. Putting them in the same
    // order as the flags would exchange values in existing files.
    s.F64(c.LimiteXMonteMaggiore);
    s.F64(c.LimiteXValleMaggiore);
    s.F64(c.LimiteXMonteMinore);
    s.F64(c.LimiteFrecciaCorda);
    s.F64(c.LimiteYInferiore);
    s.F64(c.LimitePendenza);
    s.I32(c.EscludiCoefficienteSicurezza);
    s.I32(c.RiservatoA);
    s.F64(c.RiservatoB);
    s.F64(c.LimiteCoefficienteSicurezza);
    // The safety-factor limit was stored unused before then.
    if constexpr (InLettura<decltype(s)>) {
        // The stored value is still read, to keep the position in the stream, and is then
        // replaced.
        if (release < R_20230126) c.LimiteCoefficienteSicurezza = 10.0;
    }
};

constexpr auto CampiOpzioniGriglia = [](auto& s, auto& o, int32_t release) {
    // The oldest form is the padded memory image of the record.
    const bool vecchia = release <= R_20131217;
    s.F64(o.PassoGrigliaX);
    s.F64(o.PassoGrigliaY);
    s.I32(o.GRID);
    s.I32(o.SNAP);
    s.I32(o.SNAPO);
    // Two doubles and three integers end at byte 28, while the next double of the memory image
    // starts at 32: hence the 4 bytes of padding. Later releases store the fields packed.
    if (vecchia) s.Salta(4);
    s.F64(o.TolleranzaPunto);
    s.I32(o.NUM);
    s.I32(o.MostraDidascalie);
    s.F64(o.ScalaCarichiDistribuiti);
    s.F64(o.ScalaCarichiConcentrati);
    s.I32(o.LegendaTerreno);
    s.I32(o.FillatureTerreni);
    s.I32(o.FaldaFillata);
    s.I32(o.DescrizioneTerreno);
    s.I32(o.VisualizzaStrati);
    s.I32(o.NumerazioneNodi);
    s.I32(o.VisualizzaCarichi);
    s.I32(o.VisualizzaInterventi);
    Rettangolo(s, o.RiquadroLegenda);
    Rettangolo(s, o.RiquadroRiservato);
    Rettangolo(s, o.RiquadroMappa);
    Rettangolo(s, o.RiquadroFS);
    s.I32(o.RiservatoA);
    s.I32(o.CondizioniSuperficie);
    s.I32(o.ColoreFillDiagrammi);
    s.I32(o.SfondoDiagrammi);
    s.U8(o.FillaturaDiagrammi);
    // Releases after 20131217 and up to 20191111 end right after the single byte above, with no
    // padding to skip.
    if (release > R_20191111) {
        s.I32(o.FsInterventi);
        s.I32(o.NoRossoFsMaggiore1);
    } else {
        // Padding, the two switches of later releases (not in use then)
        // and the padding at the end.
        if (vecchia) s.Salta(3 + 8 + 4);
        if constexpr (InLettura<decltype(s)>) o.FsInterventi = 0;
    }
};

constexpr auto CampiOpzioniDisegno = [](auto& s, auto& o, int32_t release) {
    s.I32(o.AttivaQuotature);
    s.I32(o.QuoteProgressive);
    s.I32(o.QuoteParziali);
    s.I32(o.QuoteAltimetriche);
    s.I32(o.PosizioneQuote);
    s.I32(o.PuntiQuotature);
    s.I32(o.QuotaInterventi);
    s.I32(o.QuotaFalda);
    s.I32(o.QuotaCarichi);
    s.I32(o.ValoriCarichi);
    s.I32(o.DescrizioneCarichi);
    // Eleven integers take 44 bytes, and in the old memory image the double that follows is
    // aligned to 48.
    if (release <= R_20131217) s.Salta(4);
    s.F64(o.DistanzaQuote);
    s.F64(o.AltezzaRettangolo);
    // The five fonts come first and their five colours afterwards, in the same order.
    LogFont(s, o.FontQuoteParziali);
    LogFont(s, o.FontQuoteProgressive);
    LogFont(s, o.FontQuoteAltimetriche);
    LogFont(s, o.FontQuoteInterventi);
    LogFont(s, o.FontCarichi);
    s.I32(o.ColoreQuoteParziali);
    s.I32(o.ColoreQuoteProgressive);
    s.I32(o.ColoreQuoteAltimetriche);
    s.I32(o.ColoreQuoteInterventi);
    s.I32(o.ColoreCarichi);
};

}  // namespace

int ScriviOpzioniCalcolo(const RecordOpzioniCalcolo& o, BinWriter& w) {
    return ScriviRecordRelease(w, o, CampiOpzioniCalcolo);
}

int LeggiOpzioniCalcolo(RecordOpzioniCalcolo& o, BinReader& r, int release) {
    return LeggiRecordRelease(r, o, CampiOpzioniCalcolo, release);
}

int ScriviCondizioniEsclusione(const RecordCondizioniEsclusione& c, BinWriter& w) {
    return ScriviRecordRelease(w, c, CampiCondizioniEsclusione);
}

int LeggiCondizioniEsclusione(RecordCondizioniEsclusione& c, BinReader& r, int release) {
    return LeggiRecordRelease(r, c, CampiCondizioniEsclusione, release);
}

// ---------------------------------------------------------------------------
// Section 14: grid and view options.

int ScriviOpzioniGriglia(const RecordOpzioniGriglia& o, BinWriter& w) {
    return ScriviRecordRelease(w, o, CampiOpzioniGriglia);
}

int LeggiOpzioniGriglia(RecordOpzioniGriglia& o, BinReader& r, int release) {
    return LeggiRecordRelease(r, o, CampiOpzioniGriglia, release);
}

// ---------------------------------------------------------------------------
// Sections 18 and 19: drawing options and fonts.

int ScriviOpzioniDisegno(const RecordOpzioniDisegno& o, BinWriter& w) {
    return ScriviRecordRelease(w, o, CampiOpzioniDisegno);
}

int LeggiOpzioniDisegno(RecordOpzioniDisegno& o, BinReader& r, int release) {
    return LeggiRecordRelease(r, o, CampiOpzioniDisegno, release);
}

namespace {

// The older releases store the same 384 bytes as one block, with the same
// layout.
constexpr auto CampiFontDisegno = [](auto& s, auto& f) {
    // The fonts are stored one after the other, followed by the colours as a separate run, not as
    // pairs of font and colour.
    for (auto& lf : f.Font) LogFont(s, lf);
    for (auto& c : f.Colore) s.I32(c);
};

// Stored packed, unlike the summary of a method: the second factor starts at byte 20, directly
// after an integer, with no filler.
constexpr auto CampiIntestazioneRisultati = [](auto& s, auto& h) {
    s.I32(h.NumeroSuperfici);
    s.I32(h.NumeroCalcolate);
    s.F64(h.FSMinimo);
    s.I32(h.SuperficieMinimo);
    s.F64(h.FSMassimo);
    s.I32(h.SuperficieMassimo);
    s.I32(h.MagliaPresente);
    s.I32(h.NumeroGeometrie);
    s.F64(h.FSMassimoNonSegnalato);
    s.I32(h.SuperficieMinimoStatico);
    s.I32(h.SuperficieMassimoStatico);
    s.F64(h.FSMinimoStatico);
    s.F64(h.FSMassimoStatico);
    s.I32(h.SuperficieMinimoSismico);
    s.I32(h.SuperficieMassimoSismico);
    s.F64(h.FSMinimoSismico);
    s.F64(h.FSMassimoSismico);
};

constexpr auto CampiRiepilogoMetodo = [](auto& s, auto& m) {
    s.F64(m.FSMinimo);
    s.I32(m.SuperficieMinimo);
    // Filler that brings the second factor from byte 12 to byte 16, so that the record takes 32
    // bytes. Without it the fields after it would be read 4 bytes early.
    s.Salta(4);
    s.F64(m.FSMassimo);
    s.I32(m.SuperficieMassimo);
    s.I32(m.NumeroCalcolate);
};

constexpr auto CampiEstremiAnalisi = [](auto& s, auto& e) {
    s.F64(e.FSMinimo);
    s.F64(e.FSMassimo);
    s.F64(e.XValleMinimo);
    s.F64(e.XValleMassimo);
    s.F64(e.XMonteMinimo);
    s.F64(e.XMonteMassimo);
    s.F64(e.VolumeMinimo);
    s.F64(e.VolumeMassimo);
    s.I32(e.NumeroSegnalate);
    s.I32(e.AnalisiInterrotta);
};

constexpr auto CampiCellaMaglia = [](auto& s, auto& c) {
    Punto(s, c.Centro);
    s.F64(c.FSMinimo);
    s.I32(c.Stato);
    s.I32(c.Segni);
};

}  // namespace

int ScriviFontDisegno(const RecordFontDisegno& f, BinWriter& w) { return ScriviRecord(w, f, CampiFontDisegno); }

// The release is accepted but not used, since the layout is the same for every release.
int LeggiFontDisegno(RecordFontDisegno& f, BinReader& r, int /*release*/) {
    return LeggiRecord(r, f, CampiFontDisegno);
}

// ---------------------------------------------------------------------------
// Results-file records.

int ScriviIntestazioneRisultati(const RecordIntestazioneRisultati& h, BinWriter& w) {
    return ScriviRecord(w, h, CampiIntestazioneRisultati);
}

// Reads the fields without judging them; IntestazioneRisultatiValida is a separate step.
int LeggiIntestazioneRisultati(RecordIntestazioneRisultati& h, BinReader& r) {
    return LeggiRecord(r, h, CampiIntestazioneRisultati);
}

int ScriviRiepilogoMetodo(const RecordRiepilogoMetodo& m, BinWriter& w) {
    return ScriviRecord(w, m, CampiRiepilogoMetodo);
}

// No test is attached because RiepilogoRisultatiValido needs two facts that the record does not
// hold: the number of surfaces and whether the method was analysed.
int LeggiRiepilogoMetodo(RecordRiepilogoMetodo& m, BinReader& r) { return LeggiRecord(r, m, CampiRiepilogoMetodo); }

int ScriviEstremiAnalisi(const RecordEstremiAnalisi& e, BinWriter& w) {
    return ScriviRecord(w, e, CampiEstremiAnalisi);
}

// The values come back unchecked; EstremiAnalisiValidi tests the counts, the factors and the
// interruption code.
int LeggiEstremiAnalisi(RecordEstremiAnalisi& e, BinReader& r) { return LeggiRecord(r, e, CampiEstremiAnalisi); }

int ScriviCellaMaglia(const CellaMaglia& c, BinWriter& w) { return ScriviRecord(w, c, CampiCellaMaglia); }

// The cell is returned as stored; CellaMagliaValida tests its centre and its factor.
int LeggiCellaMaglia(CellaMaglia& c, BinReader& r) { return LeggiRecord(r, c, CampiCellaMaglia); }
