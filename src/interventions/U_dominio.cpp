/*
 * Stores the points of a resistance domain and derives from them the extremes, axial-force levels,
 * drawing scale and view vector. Points are appended at the end or inserted where they fit the
 * outline, and Finalizza then works on the complete list. The level tables hold indices into the
 * point array, so they describe the points only as they stood at that call. Finalizza also fills
 * missing directions from neighbours on the same level.
 */
#include "U_dominio.h"

#include <cmath>
#include <numbers>

#include "Ze_utility.h"

cDominio::cDominio(int tipo) : Tipo(tipo) { RuotaVista(0); }

cDominio::~cDominio() {
    LiberaPuntatore(Punti);
    Numero = 0;
    delete[] BloccoRiservato;
    delete[] InizioLivelli;
    delete[] ForzaLivelli;
    if (Diagramma && DistruggiDiagramma) DistruggiDiagramma(Diagramma);
    Diagramma = nullptr;
}

// Only the in-plane length counts, since z carries an axial force: (3, 4) has length 5 and passes,
// while (1, 0) does not.
bool cDominio::Diretto(const PuntoDominio& p) {
    return std::sqrt(p.Direzione.x * p.Direzione.x + p.Direzione.y * p.Direzione.y) > 1.0;
}

void cDominio::Aggiungi(const PuntoDominio& p) { InserisciElemento(Numero, Numero, Punti, p); }

// Treats the points as a closed ring in the (N, My) plane and places p between the ends of the
// edge crossed by the segment from the origin to p. Nothing is inserted, and the answer is 0, when
// an examined point lies closer than 10 or no edge qualifies.
int cDominio::Inserisci(const PuntoDominio& p) {
    const PuntoR P(p.Risultante.z, p.Risultante.y);
    const PuntoR O;
    for (int i = 0; i < Numero; ++i) {
        int j = (i + 1) % Numero;
        PuntoR pi(Punti[i].Risultante.z, Punti[i].Risultante.y);
        PuntoR pj(Punti[j].Risultante.z, Punti[j].Risultante.y);
        if (P.Distanza(pi) < 10.0 || pj.Distanza(P) < 10.0) return 0;
        PuntoR x;
        if (IntersecaSegmenti(O, P, pi, pj, x) == 3 && x.ProdottoScalare(P) > 0.0) {
            // The closing edge wraps around: with four points, crossing edge 3-0 puts p before
            // point 0.
            int k = (i + 1) % Numero;
            InserisciElemento(k, Numero, Punti, p);
            return k;
        }
    }
    return 0;
}

void cDominio::NuovoLivello(int inizio, double forza) {
    // The level tables hold as many entries as were announced; a domain with
    // more distinct axial forces grows them instead of writing past the end.
    if (NumeroLivelli >= capacitaLivelli_) {
        // Capacity grows 0, 4, 8, 16 when nothing was announced; an announced 5 becomes 10.
        int nuova = capacitaLivelli_ < 4 ? 4 : capacitaLivelli_ * 2;
        int* ini = new int[nuova]();
        double* frz = new double[nuova]();
        for (int k = 0; k < NumeroLivelli; ++k) {
            ini[k] = InizioLivelli[k];
            frz[k] = ForzaLivelli[k];
        }
        delete[] InizioLivelli;
        delete[] ForzaLivelli;
        InizioLivelli = ini;
        ForzaLivelli = frz;
        capacitaLivelli_ = nuova;
    }
    InizioLivelli[NumeroLivelli] = inizio;
    ForzaLivelli[NumeroLivelli] = forza;
    ++NumeroLivelli;
}

void cDominio::Finalizza(int livelli, int valore) {
    DirezioneMinima = 1e30;
    const bool conLivelli = InterruttoreLivelli != 0 && Numero > 0;
    if (conLivelli) {
        RisultanteMinima = Punti[0].Risultante.Modulo();
        delete[] InizioLivelli;
        delete[] ForzaLivelli;
        InizioLivelli = nullptr;
        ForzaLivelli = nullptr;
        capacitaLivelli_ = 0;
        NumeroLivelli = 0;
        if (livelli > 0) {
            InizioLivelli = new int[livelli]();
            ForzaLivelli = new double[livelli]();
            capacitaLivelli_ = livelli;
        }
        // Level 0 is opened here because the loop below opens a level only by comparing a point
        // with its predecessor.
        NuovoLivello(0, Punti[0].Risultante.z);
    }

    NDirettiMin = 1e20;
    NDirettiMax = -1e20;
    PrimoDiretto = UltimoDiretto = -1;
    NumeroDiretti = 0;
    for (int i = 0; i < Numero; ++i) {
        const PuntoDominio& s = Punti[i];
        NMin = Minimo(NMin, s.Risultante.z);
        NMax = Massimo(NMax, s.Risultante.z);
        MxMin = Minimo(MxMin, s.Risultante.x);
        MxMax = Massimo(MxMax, s.Risultante.x);
        MyMin = Minimo(MyMin, s.Risultante.y);
        MyMax = Massimo(MyMax, s.Risultante.y);
        const bool diretto = Diretto(s);
        if (diretto) {
            NDirettiMin = Minimo(NDirettiMin, s.Risultante.z);
            NDirettiMax = Massimo(NDirettiMax, s.Risultante.z);
            if (PrimoDiretto < 0) PrimoDiretto = i;
            UltimoDiretto = i;
            ++NumeroDiretti;
        }
        if (i > 0 && conLivelli) {
            RisultanteMinima = Minimo(RisultanteMinima, s.Risultante.Modulo());
            if (diretto) {
                double l = std::sqrt(s.Direzione.x * s.Direzione.x + s.Direzione.y * s.Direzione.y);
                DirezioneMinima = Minimo(DirezioneMinima, l);
            }
            // The comparison is exact, so points of one level must be adjacent and carry the
            // identical force. Forces 0, 0, 500, 500, 900 give level starts 0, 2, 4.
            if (s.Risultante.z != Punti[i - 1].Risultante.z) NuovoLivello(i, s.Risultante.z);
        }
    }

    const double rangeN = NMax - NMin;
    const double rangeM = MyMax - MyMin;
    // The negated tests also reject NaN ranges, and they keep both divisions below away from zero.
    if (livelli < 2 || !(rangeN > 0.0) || !(rangeM > 0.0)) {
        Scala = 1.0;
        FattoreGrafico = 1.0;
    } else {
        // With rangeN 400 and rangeM 100, Scala is 0.25 and FattoreGrafico is 200 / (400 x 0.25) =
        // 2.
        Scala = rangeM / rangeN;
        FattoreGrafico = 200.0 / (rangeN * Scala);
    }

    Livelli = livelli;
    ValoreFinale = valore;
    Raggio = Massimo(Massimo(std::fabs(MxMin), MxMax), Massimo(MyMax, std::fabs(MyMin)));
    if (Numero == 0) Raggio = 0.0;

    // A span longer than the count reveals gaps: first 2, last 6 and four direct points mean one
    // point in between lacks a direction.
    if (NumeroDiretti > 0 && UltimoDiretto - PrimoDiretto + 1 != NumeroDiretti) {
        for (int i = PrimoDiretto + 1; i < UltimoDiretto; ++i)
            if (!Diretto(Punti[i])) DirezioneDaLivello(i);
    }

    AngoloVista = 0.0;
    // Zero steps rebuild the view vector, which must follow the update of Raggio.
    RuotaVista(0);
}

// Finds the level whose force equals the point's Direzione.z exactly, then averages the nearest
// direct neighbours within that level. Without level tables or a matching force the point stays
// unchanged.
void cDominio::DirezioneDaLivello(int i) {
    if (!InizioLivelli || !ForzaLivelli) return;
    int livello = -1;
    for (int k = 0; k < NumeroLivelli; ++k) {
        if (ForzaLivelli[k] == Punti[i].Direzione.z) {
            livello = k;
            break;
        }
    }
    if (livello < 0) return;
    const int inizio = InizioLivelli[livello];
    const int fine = livello + 1 < NumeroLivelli ? InizioLivelli[livello + 1] : Numero;
    int diretti = 0;
    for (int k = inizio; k < fine; ++k)
        if (Diretto(Punti[k])) ++diretti;
    // Fewer than three direct points are not interpolated; the whole level loses its in-plane
    // directions, including the direct ones.
    if (diretti < 3) {
        for (int k = inizio; k < fine; ++k) Punti[k].Direzione.x = Punti[k].Direzione.y = 0.0;
        return;
    }
    int prima = -1, dopo = -1;
    for (int k = i - 1; k >= inizio; --k)
        if (Diretto(Punti[k])) { prima = k; break; }
    for (int k = i + 1; k < fine; ++k)
        if (Diretto(Punti[k])) { dopo = k; break; }
    // The level is treated as a ring: for the first point of a level, the search for a predecessor
    // continues from the level's last point.
    if (prima < 0)
        for (int k = fine - 1; k > i; --k)
            if (Diretto(Punti[k])) { prima = k; break; }
    if (dopo < 0)
        for (int k = inizio; k < i; ++k)
            if (Diretto(Punti[k])) { dopo = k; break; }
    if (prima < 0 || dopo < 0) return;
    // The mean is not rescaled, so (4, 0) and (0, 4) give (2, 2), which is shorter than either.
    Punti[i].Direzione.x = 0.5 * (Punti[prima].Direzione.x + Punti[dopo].Direzione.x);
    Punti[i].Direzione.y = 0.5 * (Punti[prima].Direzione.y + Punti[dopo].Direzione.y);
}

// Each step turns the view by 5 degrees in radians. Passing a limit lands on the opposite limit
// and drops the excess: 20 steps from 0 give -90 degrees, not -80.
void cDominio::RuotaVista(int passi) {
    constexpr double mezzoPi = std::numbers::pi / 2.0;
    AngoloVista += passi * 0.0872664626;
    if (AngoloVista > mezzoPi)
        AngoloVista = -mezzoPi;
    else if (AngoloVista < -mezzoPi)
        AngoloVista = mezzoPi;
    VettoreVista = PuntoR(std::cos(AngoloVista) * Raggio, std::sin(AngoloVista) * Raggio);
}
