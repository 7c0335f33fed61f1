// The user's failure surfaces: the list, the fitting of a drawn polyline to
// the ground profile, the shape and end checks, the searches of the
// graphical input, the variants of a surface and the stored forms.
#include "U_superficirottura.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>
#include <vector>

#include "Dati.h"
#include "Pl_messaggi.h"
#include "U_pendio.h"
#include "Ze_lingua.h"
#include "U_superficie.h"
#include "U_trasformasuperfici.h"
#include "Ze_stream.h"
#include "Ze_utility.h"

cSuperficiRottura SuperficiRottura;

namespace {

bool HaProfilo() { return Pendio.NumeroSuperfici > 0 && Pendio.Superfici != nullptr; }

const cPolilinea& Profilo() { return Pendio.Superfici[0].Polilinea; }

// The projection of x on the side a-b lies on the side, ends included.
bool SulLato(PuntoR a, PuntoR b, PuntoR x) {
    const double t = ProiezioneSuRetta(a.x, a.y, b.x, b.y, x.x, x.y);
    return t >= 0.0 && t <= a.Distanza(b);
}

}  // namespace

// ---------------------------------------------------------------------------
// The list

cSuperficiRottura::cSuperficiRottura(const cSuperficiRottura& o) { AssegnaSuperficiRottura(*this, o); }

cSuperficiRottura& cSuperficiRottura::operator=(const cSuperficiRottura& o) {
    return AssegnaSuperficiRottura(*this, o);
}

cSuperficiRottura::~cSuperficiRottura() { Azzera(); }

void cSuperficiRottura::Scambia(cSuperficiRottura& o) noexcept {
    std::swap(Polilinee, o.Polilinee);
    std::swap(NumeroPolilinee, o.NumeroPolilinee);
}

void cSuperficiRottura::Azzera() {
    for (int i = 0; Polilinee && i < NumeroPolilinee; ++i) Polilinee[i].Svuota();
    delete[] Polilinee;
    Polilinee = nullptr;
    NumeroPolilinee = 0;
}

cPolilinea& cSuperficiRottura::Aggiungi(const cPolilinea& l) {
    // The copy is taken first: the polyline may be one of this list.
    cPolilinea copia;
    copia = l;
    Polilinee = AllungaArray(Polilinee, NumeroPolilinee);
    Polilinee[NumeroPolilinee] = std::move(copia);
    return Polilinee[NumeroPolilinee++];
}

void cSuperficiRottura::Elimina(int i) {
    if (Vuota() || i < 0 || i >= NumeroPolilinee) return;
    TogliDaArray(Polilinee, NumeroPolilinee, i);
}

int cSuperficiRottura::Trasla(PuntoR v) {
    for (int i = 0; Polilinee && i < NumeroPolilinee; ++i) Polilinee[i] += v;
    return NumeroPolilinee;
}

cSuperficiRottura& AssegnaSuperficiRottura(cSuperficiRottura& d, const cSuperficiRottura& s) {
    if (&d == &s) return d;
    d.Azzera();
    if (s.Vuota()) return d;
    d.Polilinee = new cPolilinea[static_cast<size_t>(s.NumeroPolilinee)];
    d.NumeroPolilinee = s.NumeroPolilinee;
    for (int i = 0; i < s.NumeroPolilinee; ++i) d.Polilinee[i] = s.Polilinee[i];
    return d;
}

cSuperficiRottura* AssegnaSuperficiRottura(cSuperficiRottura* d, const cSuperficiRottura* s) {
    if (d && s) AssegnaSuperficiRottura(*d, *s);
    return d;
}

// ---------------------------------------------------------------------------
// Fitting to the ground profile

int cSuperficiRottura::AdattaAlProfilo(cPolilinea& l, int modo, int indice) {
    const int n = l.NumeroVertici();
    if (n < 2 || !HaProfilo()) return 0;
    if (modo != 0 && indice != -1 && (indice < 0 || indice >= NumeroPolilinee)) return 0;
    cPolilinea q = l;

    if (n == 2) {
        // A straight line: the stretch of it inside the soil body around
        // its midpoint.
        const cPoligono corpo = Pendio.PoligonoPendio();
        const PuntoR m = q.Vertice(0).PuntoMedio(q.Vertice(1));
        int conta = 0;
        SegmentoR* tratti = corpo.TrattiInterni(q.Vertice(0), q.Vertice(1), &conta, 1);
        int scelto = -1;
        for (int i = 0; i < conta && scelto < 0; ++i)
            if (tratti[i].PuntoInterno(m)) scelto = i;
        if (scelto >= 0) {
            q.Vertice(0) = tratti[scelto].Inizio;
            q.Vertice(1) = tratti[scelto].Fine;
        }
        LiberaPuntatore(tratti);
        // No inside stretch holds the midpoint: nothing to fit.
        if (scelto < 0) return 0;
    } else {
        // The profile closed down to the bottom of the extent at both ends.
        cPolilinea e = Profilo();
        const PuntoR origine = Pendio.Vertice1;
        const PuntoR fine(Pendio.Vertice2.x, Pendio.Vertice1.y);
        if (e.TrovaVertice(origine) < 0) e.Inserisci(0, origine);
        if (e.TrovaVertice(fine) < 0) e.Aggiungi(fine);
        const int m = e.NumeroVertici();

        // The first point: onto a profile vertex within 1e-5, else the
        // nearest crossing of the first side's line beyond its first vertex.
        const PuntoR q0 = q.Vertice(0);
        const PuntoR q1 = q.Vertice(1);
        bool primo = false;
        for (int j = 0; j < m && !primo; ++j) {
            if (e.Vertice(j).Distanza(q0) < 1e-5) {
                q.Vertice(0) = e.Vertice(j);
                primo = true;
            }
        }
        if (!primo) {
            double minima = 0.0;
            for (int j = 0; j + 1 < m; ++j) {
                const PuntoR a = e.Vertice(j);
                const PuntoR b = e.Vertice(j + 1);
                PuntoR x;
                if (IntersecaSegmenti(q0, q1, a, b, x) == 0 || !SulLato(a, b, x)) continue;
                const double t = ProiezioneSuRetta(q1.x, q1.y, q0.x, q0.y, x.x, x.y);
                if (t < 0.0) continue;
                if (!primo || t < minima) {
                    minima = t;
                    q.Vertice(0) = x;
                    primo = true;
                }
            }
        }
        // The last point: the first crossing of the last side's line with a
        // side ending right of the last-but-one vertex.
        const PuntoR u0 = q.Vertice(n - 2);
        const PuntoR u1 = q.Vertice(n - 1);
        bool ultimo = false;
        for (int j = 0; j + 1 < m && !ultimo; ++j) {
            const PuntoR a = e.Vertice(j);
            const PuntoR b = e.Vertice(j + 1);
            if (!(b.x > u0.x)) continue;
            PuntoR x;
            if (IntersecaSegmenti(u0, u1, a, b, x) == 0 || x.Coincide(q.Vertice(0)) || !SulLato(a, b, x)) continue;
            q.Vertice(n - 1) = x;
            ultimo = true;
        }
        if (!primo || !ultimo) return 0;
    }
    if (modo == 0)
        l = q;
    else if (indice == -1)
        Aggiungi(q);
    else
        Polilinee[indice] = q;
    return 1;
}

// ---------------------------------------------------------------------------
// Checks

void MessaggioSuperficieRottura(int tipo, int numero) {
    static const char* const testi[4][2] = {
        {"Superficie di rottura non corretta. I punti devono avere ascisse crescenti.",
         "Failure surface not correct. The points must have increasing abscissae."},
        {"Superficie di rottura non corretta. Il punto %d ha ordinata superiore al profilo.",
         "Failure surface not correct. The point %d has an ordinate above the profile."},
        {"Superficie n\xC2\xB0 %d di rottura non corretta. I punti estremi devono appartenere al profilo.",
         "Failure surface No. %d not correct. The end points must lie on the profile."},
        {"Superficie n\xC2\xB0 %d di rottura non corretta. I punti estremi devono appartenere al profilo.",
         "Failure surface No. %d not correct. The end points must lie on the profile."},
    };
    if (tipo < 0 || tipo > 3) return;
    char testo[160];
    std::snprintf(testo, sizeof testo, Testo(testi[tipo][0], testi[tipo][1]), numero + 1);
    MessageDlg(testo, mtWarning, mbOK);
}

int cSuperficiRottura::VerificaForma(int messaggi, int indice) {
    if (!HaProfilo() || !Profilo().Monotona(0, 1)) return 0;
    if (indice < -1 || indice >= NumeroPolilinee) return 0;
    const cPolilinea& profilo = Profilo();
    for (int i = 0; i < NumeroPolilinee; ++i) {
        if (indice != -1 && i != indice) continue;
        const cPolilinea& s = Polilinee[i];
        if (!s.Monotona(0, 1)) {
            if (messaggi) MessaggioSuperficieRottura(0, i);
            return 0;
        }
        for (int j = 1; j + 1 < s.NumeroVertici(); ++j) {
            if (profilo.PosizionePunto(s.Vertice(j)) >= 0) {
                if (messaggi) MessaggioSuperficieRottura(1, j);
                return 0;
            }
        }
        if (s.IntersezioniPolilinea(profilo).count != 2) {
            if (messaggi) MessaggioSuperficieRottura(2, i);
            return 0;
        }
    }
    return 1;
}

int cSuperficiRottura::VerificaEstremi(int messaggi, int indice) {
    if (indice < -1 || indice >= NumeroPolilinee) return 0;
    for (int i = 0; i < NumeroPolilinee; ++i) {
        if (indice != -1 && i != indice) continue;
        const cPolilinea& s = Polilinee[i];
        if (s.Vuota()) continue;
        for (PuntoR v : {s.Vertice(0), s.UltimoVertice()}) {
            double y = 0.0;
            if (PuntoPolilineaAscissa(nullptr, v.x, &y) != 1) continue;  // none, or a vertical step
            if (std::abs(ArrotondaInt(y - v.y, 100.0)) > 1) {
                if (messaggi) MessaggioSuperficieRottura(3, i);
                ProfiloLavoro.Svuota();
                return 0;
            }
        }
    }
    return 1;
}

int cSuperficiRottura::Verifica(int messaggi, int indice) {
    if (!VerificaForma(messaggi, indice)) return 0;
    return VerificaEstremi(messaggi, indice);
}

// ---------------------------------------------------------------------------
// Searches

int cSuperficiRottura::LatoVicino(PuntoR p, int* superficie, int* lato) const {
    const int s = CandidatoPiuVicino(Polilinee ? NumeroPolilinee : 0, 100000.0,
                                     [&](int i, double* d) { return Polilinee[i].TrovaLatoPiuVicino(p, d); }, lato);
    if (superficie) *superficie = s;
    return s;
}

int cSuperficiRottura::PuntoVicino(PuntoR p, int* superficie, int* vertice, double limite) const {
    const int s = CandidatoPiuVicino(
        Polilinee ? NumeroPolilinee : 0, limite,
        [&](int i, double* d) { return Polilinee[i].TrovaVerticePiuVicino(p, d); }, vertice);
    if (superficie) *superficie = s;
    return s;
}

// ---------------------------------------------------------------------------
// Variants

void cSuperficiRottura::GeneraVarianti(int i) {
    if (Vuota() || i < 0 || i >= NumeroPolilinee) return;
    const RecordOpzioniGeneraSuperfici& o = OpzioniGeneraSuperfici;
    // The surface itself is copied first: appending moves the list.
    const cPolilinea originale = Polilinee[i];
    struct Famiglia {
        int attiva;
        int da;
        int a;
        bool ruota;
        PuntoR passo;
        double gradi;
    };
    const Famiglia famiglie[3] = {
        {o.TraslazioneY, o.PassiYDa, o.PassiYA, false, PuntoR(0.0, o.PassoY), 0.0},
        {o.TraslazioneX, o.PassiXDa, o.PassiXA, false, PuntoR(o.PassoX, 0.0), 0.0},
        {o.Rotazione, o.PassiRotazioneDa, o.PassiRotazioneA, true, PuntoR(), o.PassoRotazione},
    };
    for (const Famiglia& f : famiglie) {
        if (!f.attiva) continue;
        for (int k = f.da; k <= f.a; ++k) {
            if (k == 0) continue;
            cPolilinea copia = originale;
            const int n = f.ruota ? RuotaSuperficieGenerica(f.gradi * k, copia)
                                 : TraslaSuperficieGenerica(f.passo.x * k, f.passo.y * k, copia);
            if (n > 1) Aggiungi(copia);
        }
    }
}

// ---------------------------------------------------------------------------
// Stored forms

int ScriviSuperficiRottura(const cSuperficiRottura& lista, BinWriter& w) {
    const int n = lista.Vuota() ? 0 : lista.NumeroPolilinee;
    w.I32(n);
    for (int i = 0; i < n; ++i) lista.Polilinee[i].ScriviBinario(w);
    return 1;
}

int LeggiSuperficiRottura(cSuperficiRottura& lista, BinReader& r) {
    lista.Azzera();
    int32_t n = 0;
    // Each polyline takes 4 bytes at least (its vertex count).
    if (!r.I32(n) || n < 0 || !r.Contiene(n, 4)) {
        r.Fallisci();
        return -1;
    }
    if (n == 0) return 0;
    lista.Polilinee = new cPolilinea[static_cast<size_t>(n)];
    lista.NumeroPolilinee = n;
    for (int i = 0; i < n; ++i) {
        if (!lista.Polilinee[i].LeggiBinario(r)) {
            lista.Azzera();
            r.Fallisci();
            return -1;
        }
    }
    return n;
}

int LeggiSuperficiRotturaTesto(cSuperficiRottura& lista, std::FILE* f) {
    lista.Azzera();
    int n = 0;
    if (std::fscanf(f, "%d\n", &n) != 1 || n < 0) return -1;
    // Nothing is allocated from the count of the text: the list grows with
    // every polyline read.
    for (int i = 0; i < n; ++i) {
        cPolilinea l;
        if (!l.LeggiTesto(f)) {
            lista.Azzera();
            return -1;
        }
        lista.Aggiungi(l);
    }
    return n;
}
