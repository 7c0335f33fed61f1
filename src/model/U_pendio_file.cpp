// The slope model in the project data file (its last section) and in the
// text form of older projects.
//
// Binary section, little-endian, no padding:
//   int32 surfaces, strata, loads, interventions; the two extent corners
//   (four doubles); the point list (int32 n, n points of two doubles); each
//   surface (int32 m, m int32 point indices); each stratum (int32 m and,
//   when m is not 0, soil index, position against the water table,
//   switches, the two corners of its box and m int32 point indices); each
//   load (136 bytes, 128 up to release 20180225); the three water lines
//   (int32 n, n points); each intervention as its int32 type code followed
//   by its own record.
//
// The readers check every stored count against the bytes left, every point
// index against the point list and every type code; a damaged section
// leaves the model empty and answers 0.
#include <cstdlib>

#include "U_intervento.h"
#include "U_pendio.h"
#include "Ze_stream.h"
#include "Ze_utility.h"
#include "Ze_memoria.h"

namespace {

// 1 when every index of the list addresses a point of the model.
bool IndiciValidi(const int* indici, int n, const LPointR& punti) {
    for (int i = 0; i < n; ++i)
        if (indici[i] < 0 || indici[i] >= punti.count) return false;
    return true;
}

// The polylines and polygons from the model's own point list (the records'
// readers rebuild them from the global model's).
void RicostruisciDaPunti(cPendio& p) {
    for (int k = 0; p.Superfici && k < p.NumeroSuperfici; ++k) {
        cSuperficie& s = p.Superfici[k];
        s.Polilinea = cPolilinea(s.NumeroPunti, s.Indici, p.Punti);
    }
    for (int k = 0; p.Strati && k < p.NumeroStrati; ++k) {
        cStrato& s = p.Strati[k];
        cPoligono poligono;
        for (int i = 0; i < s.NumeroPunti; ++i) poligono.AccodaVertice(*p.Punti.Punto(s.Indici[i]));
        s.Poligono = s.NumeroPunti > 0 ? cPoligono(poligono.Vertici(), poligono.NumeroVertici()) : cPoligono();
        s.CentraEtichetta();
    }
}

int Fallito(cPendio& p) {
    p.Azzera();
    return 0;
}

// Reads n surface or stratum records into a new array of the model, each
// record's indices checked against its point list. Every record takes 4
// bytes at least. False at the first short, damaged or misaddressed record.
template <typename T>
bool LeggiListeIndici(BinReader& r, int n, T*& elementi, int& conteggio, const LPointR& punti) {
    if (n <= 0) return true;
    if (!r.Contiene(n, 4)) return false;
    elementi = new T[static_cast<size_t>(n)];
    conteggio = n;
    for (int i = 0; i < n; ++i) {
        T& e = elementi[i];
        if (!e.Leggi(r) || !IndiciValidi(e.Indici, e.NumeroPunti, punti)) return false;
    }
    return true;
}

}  // namespace

int ScriviPendio(const cPendio& p, BinWriter& w) {
    const int ns = p.Superfici ? p.NumeroSuperfici : 0;
    const int nt = p.Strati ? p.NumeroStrati : 0;
    const int nc = p.Carichi ? p.NumeroCarichi : 0;
    const int ni = p.Interventi ? p.NumeroInterventi : 0;
    w.I32(ns);
    w.I32(nt);
    w.I32(nc);
    w.I32(ni);
    w.F64(p.Vertice1.x);
    w.F64(p.Vertice1.y);
    w.F64(p.Vertice2.x);
    w.F64(p.Vertice2.y);
    p.Punti.ScriviBinario(w);
    for (int i = 0; i < ns; ++i) p.Superfici[i].Scrivi(w);
    for (int i = 0; i < nt; ++i) p.Strati[i].Scrivi(w);
    for (int i = 0; i < nc; ++i) ScriviCarico(&p.Carichi[i], w);
    for (int k = 0; k < 3; ++k) p.Falde[k].ScriviBinario(w);
    for (int i = 0; i < ni; ++i) ScriviIntervento(w, p.Interventi[i]);
    return 1;
}

int LeggiPendio(cPendio& p, BinReader& r, int leggiInterventi, int release) {
    p.Azzera();
    int32_t ns = 0, nt = 0, nc = 0, ni = 0;
    PuntoR v1, v2;
    if (!r.I32(ns) || !r.I32(nt) || !r.I32(nc) || !r.I32(ni)) return Fallito(p);
    if (!r.F64(v1.x) || !r.F64(v1.y) || !r.F64(v2.x) || !r.F64(v2.y)) return Fallito(p);
    if (ns < 0 || nt < 0 || nc < 0 || ni < 0) return Fallito(p);
    p.Vertice1 = v1;
    p.Vertice2 = v2;
    if (!p.Punti.LeggiBinario(r)) return Fallito(p);

    if (!LeggiListeIndici(r, ns, p.Superfici, p.NumeroSuperfici, p.Punti) ||
        !LeggiListeIndici(r, nt, p.Strati, p.NumeroStrati, p.Punti))
        return Fallito(p);
    if (nc > 0) {
        const size_t dimensione =
            release <= RELEASE_CARICO_SENZA_COEFFICIENTE ? DIMENSIONE_CARICO_FILE_VECCHIO : DIMENSIONE_CARICO_FILE;
        if (!r.Contiene(nc, dimensione)) return Fallito(p);
        p.Carichi = static_cast<RecordCarico*>(AllocaAzzeratoC(static_cast<size_t>(nc), sizeof(RecordCarico)));
        if (!p.Carichi) return Fallito(p);
        p.NumeroCarichi = nc;
        for (int i = 0; i < nc; ++i)
            if (!LeggiCarico(&p.Carichi[i], r, release)) return Fallito(p);
    }
    for (int k = 0; k < 3; ++k)
        if (!p.Falde[k].LeggiBinario(r)) return Fallito(p);
    RicostruisciDaPunti(p);

    p.NumeroInterventi = ni;
    if (ni != 0 && leggiInterventi) {
        if (!p.LeggiInterventi(r, release)) return Fallito(p);
    } else {
        p.NumeroInterventi = 0;
    }
    return 1;
}

int cPendio::LeggiInterventi(BinReader& r, int release) {
    const int dichiarati = NumeroInterventi;
    EliminaInterventi();
    // An entry takes 4 bytes at least (its type code).
    if (dichiarati < 0 || !r.Contiene(dichiarati, 4)) return 0;
    if (dichiarati == 0) return 1;
    Interventi = static_cast<cIntervento**>(AllocaAzzeratoC(static_cast<size_t>(dichiarati), sizeof(cIntervento*)));
    if (!Interventi) return 0;
    for (int i = 0; i < dichiarati; ++i) {
        // An unknown type code or a short record: nothing of the entries
        // read so far is kept.
        cIntervento* intervento = LeggiIntervento(r, release);
        if (!intervento) {
            EliminaInterventi();
            r.Fallisci();
            return 0;
        }
        Interventi[NumeroInterventi++] = intervento;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Text form

int LeggiPendioTesto(cPendio& p, std::FILE* f) {
    p.Azzera();
    int ns = 0, nt = 0, nc = 0, ni = 0;
    PuntoR v1, v2;
    if (std::fscanf(f, "%d %d %d %d\n", &ns, &nt, &nc, &ni) != 4) return Fallito(p);
    if (std::fscanf(f, "%lf %lf\n", &v1.x, &v1.y) != 2) return Fallito(p);
    if (std::fscanf(f, "%lf %lf\n", &v2.x, &v2.y) != 2) return Fallito(p);
    if (ns < 0 || nt < 0 || nc < 0 || ni < 0) return Fallito(p);
    p.Vertice1 = v1;
    p.Vertice2 = v2;
    int letti = 0;
    p.Punti.LeggiTesto(f, &letti);
    if (!letti || (ns > 0 && p.Punti.count == 0)) return Fallito(p);
    // Nothing is allocated from a count of the text: the arrays grow with
    // every record read.
    for (int i = 0; i < ns; ++i) {
        cSuperficie s;
        if (!s.LeggiTesto(f) || !IndiciValidi(s.Indici, s.NumeroPunti, p.Punti)) return Fallito(p);
        p.AggiungiSuperficie(s);
    }
    for (int i = 0; i < nt; ++i) {
        cStrato s;
        if (!s.LeggiTesto(f) || !IndiciValidi(s.Indici, s.NumeroPunti, p.Punti)) return Fallito(p);
        p.AggiungiStrato(s);
    }
    for (int i = 0; i < nc; ++i) {
        RecordCarico c;
        InizializzaCarico(&c);
        if (!LeggiCaricoTesto(&c, f)) return Fallito(p);
        p.AggiungiCarico(c);
    }
    for (int k = 0; k < 3; ++k)
        if (!p.Falde[k].LeggiTesto(f)) return Fallito(p);
    RicostruisciDaPunti(p);
    p.NumeroInterventi = ni;
    if (!p.LeggiInterventiTesto(f)) return Fallito(p);
    return 1;
}

int cPendio::LeggiInterventiTesto(std::FILE* f) {
    const int dichiarati = NumeroInterventi;
    EliminaInterventi();
    if (dichiarati < 0) return 0;
    for (int i = 0; i < dichiarati; ++i) {
        cIntervento* intervento = LeggiInterventoTesto(f);
        if (!intervento) {
            EliminaInterventi();
            return 0;
        }
        if (!InserisciElemento(NumeroInterventi, NumeroInterventi, Interventi, intervento)) {
            delete intervento;
            EliminaInterventi();
            return 0;
        }
    }
    // Seated on the ground profile: the stored ordinate may be another's.
    for (int i = 0; Interventi && i < NumeroInterventi; ++i) {
        cIntervento* r = Interventi[i];
        r->AssegnaPosizione(PuntoR(r->Posizione.x, QuotaProfiloIntervento(r->Posizione)));
    }
    return 1;
}
