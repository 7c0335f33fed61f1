// Boundaries drawn twice: a new surface that runs for a stretch along the
// outline of the stratum it cuts (along another surface, or along the
// extent's edge) shares that stretch with it. At its ends the stretch is
// one boundary, the one already drawn, and the surface begins where it
// leaves it; between its ends it would split the stratum into more than two
// parts, and the surface is refused naming both boundaries and the stretch.
// A stratum of an older model whose outline runs along a stretch and back
// (so built before the stretch was taken as one boundary) is mended the
// same way; the reasons why a stratum is still not valid, or why a point
// cannot be deleted, name what stands in the way.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "U_controllolimiti.h"
#include "U_pendio.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"

namespace {

// Points closer than this are one, and a point this close to a side lies
// on it (crossings computed from typed coordinates carry rounding well
// below it).
constexpr double TOLLERANZA_TRATTO = 1e-6;
// The stub by which a surface that leaves a boundary is taken back across
// it, so that the crossing there is found.
constexpr double MONCONE_TRATTO = 0.01;

// p lies on the segment a-b.
bool SuSegmento(PuntoR p, PuntoR a, PuntoR b) {
    const double l = a.Distanza(b);
    if (l < TOLLERANZA_TRATTO) return p.Distanza(a) < TOLLERANZA_TRATTO;
    const double ux = (b.x - a.x) / l, uy = (b.y - a.y) / l;
    const double dx = p.x - a.x, dy = p.y - a.y;
    const double lungo = dx * ux + dy * uy;
    return std::fabs(dx * uy - dy * ux) < TOLLERANZA_TRATTO && lungo > -TOLLERANZA_TRATTO &&
           lungo < l + TOLLERANZA_TRATTO;
}

// p lies on the segment a-b away from its ends.
bool DentroSegmento(PuntoR p, PuntoR a, PuntoR b) {
    return SuSegmento(p, a, b) && p.Distanza(a) >= TOLLERANZA_TRATTO && p.Distanza(b) >= TOLLERANZA_TRATTO;
}

// The segment a-b (not a point) lies along one side of the outline.
bool LungoContorno(const cPoligono& q, PuntoR a, PuntoR b) {
    if (a.Distanza(b) < TOLLERANZA_TRATTO) return false;
    const int n = q.NumeroVertici();
    for (int j = 0; j < n; ++j) {
        const PuntoR u = *q.Vertice(j), v = *q.Vertice(j + 1 < n ? j + 1 : 0);
        if (SuSegmento(a, u, v) && SuSegmento(b, u, v)) return true;
    }
    return false;
}

// The segment a-b lies along one side of the polyline.
bool LungoPolilinea(const cPolilinea& l, PuntoR a, PuntoR b) {
    for (int j = 0; j + 1 < l.NumeroVertici(); ++j)
        if (SuSegmento(a, l.Vertice(j), l.Vertice(j + 1)) && SuSegmento(b, l.Vertice(j), l.Vertice(j + 1)))
            return true;
    return false;
}

// The segment a-b passes through the inside of the extent from corner v1
// to corner v2 for a length (clipped to it as Liang and Barsky clip).
bool NellEstensione(PuntoR a, PuntoR b, PuntoR v1, PuntoR v2) {
    double t0 = 0.0, t1 = 1.0;
    const double d[2] = {b.x - a.x, b.y - a.y};
    const double da[2] = {a.x, a.y}, minimo[2] = {v1.x, v1.y}, massimo[2] = {v2.x, v2.y};
    for (int k = 0; k < 2; ++k) {
        for (const auto& [p, q] : {std::pair{-d[k], da[k] - minimo[k]}, std::pair{d[k], massimo[k] - da[k]}}) {
            if (p == 0.0) {
                if (q < 0.0) return false;
                continue;
            }
            const double r = q / p;
            if (p < 0.0)
                t0 = std::max(t0, r);
            else
                t1 = std::min(t1, r);
        }
    }
    return t1 > t0 && (t1 - t0) * a.Distanza(b) > TOLLERANZA_TRATTO;
}

// "da (0; 25) a (30; 25) m" in the user's units.
std::string TestoTratto(PuntoR a, PuntoR b) {
    return Testo("da ", "from ") + TestoPunto(a) + Testo(" a ", " to ") + TestoPunto(b) + " " + NomeUnita(LUNG1);
}

// "la superficie n° 2", "la superficie n° 1 (piano campagna)".
std::string NomeSuperficie(int k) {
    std::string t = Testo("la superficie n° ", "surface No. ") + std::to_string(k + 1);
    if (k == 0) t += Testo(" (piano campagna)", " (ground level)");
    return t;
}

// "a, b e c".
std::string Elenco(const std::vector<std::string>& nomi) {
    std::string t;
    for (size_t i = 0; i < nomi.size(); ++i)
        t += (i == 0 ? "" : i + 1 == nomi.size() ? Testo(" e ", " and ") : ", ") + nomi[i];
    return t;
}

// The boundaries the segment a-b lies along, as a message names them: the
// new surface (its number when given), the model's surfaces, the extent's
// edge.
std::vector<std::string> ConfiniDelTratto(const cPendio& m, PuntoR a, PuntoR b, int nuova = -1) {
    std::vector<std::string> nomi;
    if (nuova >= 0)
        nomi.push_back(Testo("la nuova superficie (n° ", "the new surface (No. ") + std::to_string(nuova + 1) + ")");
    for (int k = 0; m.Superfici && k < m.NumeroSuperfici; ++k)
        if (LungoPolilinea(m.Superfici[k].Polilinea, a, b)) nomi.push_back(NomeSuperficie(k));
    if (LungoContorno(cPoligono(m.Vertice1.x, m.Vertice1.y, m.Vertice2.x, m.Vertice2.y), a, b))
        nomi.push_back(Testo("il bordo del modello", "the model's edge"));
    return nomi;
}

// "La superficie n° 1 (piano campagna) e la superficie n° 2 hanno in comune
// il tratto da (0; 25) a (30; 25) m", the stretch from a to b named by the
// boundaries along its piece u-v; "Il tratto da ..." when fewer than two
// boundaries are found along it.
std::string TrattoComune(const cPendio& m, PuntoR a, PuntoR b, PuntoR u, PuntoR v, int nuova = -1) {
    const std::vector<std::string> nomi = ConfiniDelTratto(m, u, v, nuova);
    std::string t = nomi.size() >= 2 ? Elenco(nomi) + Testo(" hanno in comune il tratto ", " share the stretch ")
                                     : std::string(Testo("il tratto ", "the stretch "));
    // From left to right.
    if (b.x < a.x || (b.x == a.x && b.y < a.y)) std::swap(a, b);
    t += TestoTratto(a, b);
    t[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
    return t;
}

// A stretch run along twice: its two ends, merged from the pieces found,
// and its first piece found (which lies along one side of each boundary).
struct Tratto {
    PuntoR da, a;
    PuntoR u, v;
};

// Adds the piece to the stretch it continues (at either end), or as a new one.
void AggiungiPezzo(std::vector<Tratto>& tratti, PuntoR u, PuntoR v) {
    auto uguali = [](PuntoR p, PuntoR q) { return p.Distanza(q) < TOLLERANZA_TRATTO; };
    for (Tratto& t : tratti) {
        if (uguali(t.a, u)) t.a = v;
        else if (uguali(t.a, v)) t.a = u;
        else if (uguali(t.da, v)) t.da = u;
        else if (uguali(t.da, u)) t.da = v;
        else continue;
        return;
    }
    tratti.push_back({u, v, u, v});
}

// Where the outline turns straight back, at a vertex or along a side
// running back over the one before: the vertex goes, and the piece run
// along twice joins the pieces; vertices met twice in a row go too. The
// area stays.
void TogliRitorni(cPoligono& q, std::vector<Tratto>& pezzi) {
    for (bool tolto = true; tolto && q.NumeroVertici() >= 3;) {
        tolto = false;
        const int n = q.NumeroVertici();
        for (int i = 0; i < n; ++i) {
            const PuntoR p = *q.Vertice(i > 0 ? i - 1 : n - 1), v = *q.Vertice(i);
            const PuntoR s = *q.Vertice(i + 1 < n ? i + 1 : 0);
            if (v.Distanza(s) < TOLLERANZA_TRATTO || v.Distanza(p) < TOLLERANZA_TRATTO) {
                q.EliminaVertice(i);
                tolto = true;
                break;
            }
            // Back along the side it came by: the nearer of p and s ends the
            // piece run twice.
            if (SuSegmento(s, p, v) || SuSegmento(p, v, s)) {
                const PuntoR fine = v.Distanza(p) < v.Distanza(s) ? p : s;
                pezzi.push_back({v, fine, v, fine});
                q.EliminaVertice(i);
                tolto = true;
                break;
            }
        }
    }
}

// The pieces merged into stretches, each named by its first piece.
std::vector<Tratto> Tratti(const std::vector<Tratto>& pezzi) {
    std::vector<Tratto> tratti;
    for (const Tratto& p : pezzi) AggiungiPezzo(tratti, p.da, p.a);
    return tratti;
}

// The first stretch the outline runs along twice (two of its sides lying
// over each other for a length), merged over the pieces that continue it.
bool TrattoDoppio(const cPoligono& q, Tratto& tratto) {
    const int n = q.NumeroVertici();
    std::vector<Tratto> tratti;
    for (int j = 0; j < n; ++j)
        for (int k = j + 1; k < n; ++k) {
            const PuntoR a = *q.Vertice(j), b = *q.Vertice(j + 1 < n ? j + 1 : 0);
            const PuntoR c = *q.Vertice(k), d = *q.Vertice(k + 1 < n ? k + 1 : 0);
            // The part of side k lying on side j (or the other way).
            std::vector<PuntoR> comuni;
            for (PuntoR p : {a, b})
                if (SuSegmento(p, c, d)) comuni.push_back(p);
            for (PuntoR p : {c, d})
                if (SuSegmento(p, a, b)) comuni.push_back(p);
            if (comuni.size() < 2) continue;
            PuntoR u = comuni[0], v = comuni[0];
            for (PuntoR p : comuni)
                if (p.Distanza(u) > v.Distanza(u)) v = p;
            if (u.Distanza(v) >= TOLLERANZA_TRATTO) AggiungiPezzo(tratti, u, v);
        }
    if (tratti.empty()) return false;
    tratto = tratti.front();
    return true;
}

}  // namespace

int cPendio::TogliTrattiComuni(cPolilinea& l, std::string* motivo) const {
    // The ground profile, the first surface, has only the extent to cut.
    if (l.NumeroVertici() < 2 || !Superfici || NumeroSuperfici == 0) return 1;
    const cPoligono rettangolo(Vertice1.x, Vertice1.y, Vertice2.x, Vertice2.y);
    // The polyline split at every model point on its sides, so that each
    // piece lies along one side of a boundary or crosses it.
    cPolilinea s;
    s.Aggiungi(l.Vertice(0));
    for (int i = 0; i + 1 < l.NumeroVertici(); ++i) {
        const PuntoR a = l.Vertice(i), b = l.Vertice(i + 1);
        std::vector<PuntoR> sul;
        for (int k = 0; k < Punti.count; ++k)
            if (DentroSegmento(*Punti.Punto(k), a, b)) sul.push_back(*Punti.Punto(k));
        std::sort(sul.begin(), sul.end(), [a](PuntoR p, PuntoR q) { return p.Distanza(a) < q.Distanza(a); });
        for (PuntoR p : sul) s.Aggiungi(p);
        s.Aggiungi(b);
    }
    // Each piece: along a boundary (a surface, the extent's edge) or not.
    const int n = s.NumeroVertici() - 1;
    std::vector<char> lungo(static_cast<size_t>(n), 0);
    bool qualcuno = false;
    for (int j = 0; j < n; ++j) {
        const PuntoR a = s.Vertice(j), b = s.Vertice(j + 1);
        bool su = LungoContorno(rettangolo, a, b);
        for (int k = 0; !su && Superfici && k < NumeroSuperfici; ++k) su = LungoPolilinea(Superfici[k].Polilinea, a, b);
        lungo[static_cast<size_t>(j)] = su;
        qualcuno = qualcuno || su;
    }
    if (!qualcuno) return 1;
    // The runs of pieces off the boundaries that enter the extent. A run
    // that ends the polyline inside a stratum (the short lengthening that
    // takes a typed end across its boundary) cuts nothing: it is not one.
    auto sulConfine = [&](PuntoR p) {
        if (!rettangolo.PuntoInterno(p, 0)) return true;
        for (int k = 0; Superfici && k < NumeroSuperfici; ++k)
            if (LungoPolilinea(Superfici[k].Polilinea, p, p)) return true;
        return false;
    };
    std::vector<std::pair<int, int>> tratti, pendenti;  // first and last piece
    for (int j = 0; j < n;) {
        if (lungo[static_cast<size_t>(j)]) {
            ++j;
            continue;
        }
        int k = j;
        bool dentro = false;
        for (; k < n && !lungo[static_cast<size_t>(k)]; ++k)
            dentro = dentro || NellEstensione(s.Vertice(k), s.Vertice(k + 1), Vertice1, Vertice2);
        const bool pendente = (j == 0 && !sulConfine(s.Vertice(0))) || (k == n && !sulConfine(s.Vertice(n)));
        if (dentro) (pendente ? pendenti : tratti).emplace_back(j, k - 1);
        j = k;
    }
    // A surface that only leaves the boundaries to end inside a stratum is
    // that part, which the insertion then refuses as any surface that cuts
    // no stratum in two.
    if (tratti.empty() && !pendenti.empty()) tratti.push_back(pendenti.front());
    if (tratti.size() == 1) {
        // The run, with a short stub across the boundary at an end that
        // leaves one, so that the surface crosses it there.
        const auto [da, a] = tratti.front();
        cPolilinea r;
        auto moncone = [&s](int estremo, int vicino) {
            const PuntoR e = s.Vertice(estremo), v = s.Vertice(vicino);
            return e + (e - v) * (MONCONE_TRATTO / e.Distanza(v));
        };
        if (da > 0) r.Aggiungi(moncone(da, da + 1));
        for (int j = da; j <= a + 1; ++j) r.Aggiungi(s.Vertice(j));
        if (a + 1 < n) r.Aggiungi(moncone(a + 1, a));
        const int evidenziata = l.evidenziata;
        l = r;
        l.evidenziata = evidenziata;
        return 1;
    }
    if (motivo) {
        // The stretch along the boundaries that stands in the way: between
        // the first two runs, or the whole polyline's.
        int da = 0, a = n - 1;
        if (tratti.size() > 1) {
            da = tratti[0].second + 1;
            a = tratti[1].first - 1;
        } else {
            while (da < n && !lungo[static_cast<size_t>(da)]) ++da;
            while (a > da && !lungo[static_cast<size_t>(a)]) --a;
        }
        *motivo =
            TrattoComune(*this, s.Vertice(da), s.Vertice(a + 1), s.Vertice(da), s.Vertice(da + 1), NumeroSuperfici);
        if (tratti.empty())
            *motivo += Testo(": la nuova superficie vi corre per intero, non divide nessuno strato e non è stata "
                             "inserita.",
                             ": the new surface runs along it all the way, cuts no stratum and was not inserted.");
        else
            *motivo += Testo(", in mezzo alla nuova superficie: lo strato che taglia sarebbe diviso in più di due "
                             "parti. La superficie non è stata inserita: inserirla come due superfici, ciascuna "
                             "fino al tratto in comune.",
                             ", in the middle of the new surface: the stratum it cuts would be split into more than "
                             "two parts. The surface was not inserted: insert it as two surfaces, each up to the "
                             "shared stretch.");
    }
    return 0;
}

std::string cPendio::MotivoLatoCoincidente(const cPolilinea& l) const {
    for (int i = 0; i + 1 < l.NumeroVertici(); ++i)
        for (int j = 0; Strati && j < NumeroStrati; ++j) {
            const PuntoR a = l.Vertice(i), b = l.Vertice(i + 1);
            if (Strati[j].Poligono.TrovaLatoCoincidente(a, b) < 0) continue;
            std::string t = TrattoComune(*this, a, b, a, b, NumeroSuperfici);
            t[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(t[0])));
            return Testo("Punto non ammissibile: ", "Point not allowed: ") + t +
                   Testo(": quel confine c'è già; la nuova superficie cominci (o finisca) dove lo lascia.",
                         ": that boundary exists already; let the new surface begin (or end) where it leaves it.");
        }
    return {};
}

std::vector<std::string> cPendio::UnisciTrattiComuni() {
    std::vector<std::string> detti;
    std::vector<Tratto> pezzi;
    for (int k = 0; Strati && k < NumeroStrati; ++k) {
        cStrato& s = Strati[k];
        if (s.Poligono.NonAutointersecante() && s.Poligono.Valido()) continue;
        cPoligono q = s.Poligono;
        std::vector<Tratto> propri;
        TogliRitorni(q, propri);
        if (propri.empty() || !q.NonAutointersecante() || !q.Valido() ||
            std::fabs(q.Area() - s.Poligono.Area()) > 1e-6 * std::max(1.0, std::fabs(q.Area())))
            continue;
        s.Poligono = q;
        s.RicostruisciIndici(Punti);
        s.AggiornaEstremi();
        s.CentraEtichetta();
        for (const Tratto& t : Tratti(propri))
            detti.push_back(TrattoComune(*this, t.da, t.a, t.u, t.v) +
                            Testo(", che il contorno dello strato ", ", which the outline of stratum ") +
                            std::to_string(k + 1) +
                            Testo(" percorreva due volte: è preso come un solo confine.",
                                  " ran along twice: it is taken as one boundary."));
        pezzi.insert(pezzi.end(), propri.begin(), propri.end());
    }
    // A surface (not the ground profile) whose end runs along such a piece
    // and another surface begins where it leaves them; the stretch stays
    // with the other.
    auto comune = [&](int k, PuntoR u, PuntoR v) {
        if (u.Distanza(v) < TOLLERANZA_TRATTO) return false;
        for (const Tratto& t : pezzi) {
            if (!SuSegmento(u, t.da, t.a) || !SuSegmento(v, t.da, t.a)) continue;
            for (int m = 0; m < NumeroSuperfici; ++m)
                if (m != k && LungoPolilinea(Superfici[m].Polilinea, u, v)) return true;
        }
        return false;
    };
    for (int k = 1; Superfici && k < NumeroSuperfici && !pezzi.empty(); ++k) {
        cSuperficie& s = Superfici[k];
        cPolilinea& l = s.Polilinea;
        const int n = l.NumeroVertici();
        while (l.NumeroVertici() > 2 && comune(k, l.Vertice(0), l.Vertice(1))) l.EliminaVertice(0);
        while (l.NumeroVertici() > 2 && comune(k, l.Vertice(l.NumeroVertici() - 2), l.Vertice(l.NumeroVertici() - 1)))
            l.EliminaVertice(l.NumeroVertici() - 1);
        if (l.NumeroVertici() != n) s.RicostruisciIndici(Punti);
    }
    return detti;
}

std::string cPendio::MotivoPuntoNonCancellato(int i, RifiutoCancellazione r, const std::string& strato) const {
    std::string t = Testo("Il punto ", "Point ") + std::to_string(i + 1);
    if (i >= 0 && i < Punti.count) t += " " + TestoPunto(*Punti.Punto(i)) + " " + NomeUnita(LUNG1);
    t += Testo(" non può essere cancellato: ", " cannot be deleted: ");
    switch (r) {
        case RifiutoCancellazione::Angolo:
            return t + Testo("è un angolo dell'estensione del modello.", "it is a corner of the model's extent.");
        case RifiutoCancellazione::EstremoProfilo:
            return t + Testo("è un estremo del piano campagna.", "it is an end of the ground level.");
        case RifiutoCancellazione::Condiviso: {
            std::vector<std::string> nomi;
            for (int k = 0; Superfici && k < NumeroSuperfici; ++k)
                if (Superfici[k].IndicePunto(i) >= 0) nomi.push_back(NomeSuperficie(k));
            return t + Testo("è comune a più superfici (", "it is shared by more than one surface (") + Elenco(nomi) +
                   ").";
        }
        case RifiutoCancellazione::Copertura:
            return t + Testo("senza di esso gli strati non riempirebbero più il terreno.",
                             "without it the strata would no longer fill the soil body.");
        case RifiutoCancellazione::StratoNonValido:
            return t + Testo("senza di esso ", "without it ") + strato + ".";
        case RifiutoCancellazione::StratoGiaNonValido:
            return t + Testo("la stratigrafia non è valida: ", "the stratigraphy is not valid: ") + strato + ".";
    }
    return t;
}

std::string cPendio::MotivoStratoNonValido(int k) const {
    if (!Strati || k < 0 || k >= NumeroStrati) return {};
    const cPoligono& q = Strati[k].Poligono;
    if (q.NonAutointersecante() && q.Valido()) return {};
    std::string t = Testo("il poligono dello strato ", "the polygon of stratum ") + std::to_string(k + 1) +
                    Testo(" non è valido", " is not valid");
    Tratto d;
    if (TrattoDoppio(q, d)) {
        std::string c = TrattoComune(*this, d.da, d.a, d.u, d.v);
        c[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(c[0])));
        t += ": " + c + Testo(", che il contorno dello strato percorre due volte",
                              ", which the stratum's outline runs along twice");
    } else if (!q.NonAutointersecante()) {
        t += Testo(" (il contorno si incrocia)", " (its outline crosses itself)");
    } else {
        t += Testo(" (area nulla)", " (no area)");
    }
    return t;
}
