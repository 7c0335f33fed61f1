// Retaining wall: outline with its shear key, pile rows and anchors that
// follow it, the resisting force (overturning, sliding and facing bending on
// a spread foundation; the pile diagram on piles), the facing section's
// ultimate moment and the records.
#include "U_muro.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "Analisisezione.h"
#include "U_figlimuri.h"
#include "U_paratia.h"
#include "U_polilinea.h"
#include "U_tirante.h"
#include "Ze_angoli.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"
#include "Ze_utility.h"

namespace {

constexpr double kPi = std::numbers::pi;

}  // namespace

// ---------------------------------------------------------------------------
// Construction, copy, release

void cMuro::Imposta() {
    Tipo = TIPO_MURO;
    ImpostaNome(Testo("Muro di sostegno", "Retaining wall"));
    CostruisciSagoma();
}

cMuro::cMuro() { Imposta(); }

cMuro::cMuro(PuntoR posizione) {
    Posizione = posizione;
    Imposta();
}

cMuro::cMuro(const cMuro& o) : cIntervento() { Copia(o); }

cMuro& cMuro::operator=(const cMuro& o) {
    if (&o != this) {
        Svuota();
        Copia(o);
    }
    return *this;
}

void cMuro::Copia(const cMuro& o) {
    CopiaCampiBase(o);
    AltezzaParamento = o.AltezzaParamento;
    SpessoreTesta = o.SpessoreTesta;
    InclinazioneEsterna = o.InclinazioneEsterna;
    InclinazioneInterna = o.InclinazioneInterna;
    SpessoreFondazione = o.SpessoreFondazione;
    MensolaMonte = o.MensolaMonte;
    MensolaValle = o.MensolaValle;
    AltezzaDente = o.AltezzaDente;
    LarghezzaDente = o.LarghezzaDente;
    Rck = o.Rck;
    SpessoreBase = o.SpessoreBase;
    LunghezzaFondazione = o.LunghezzaFondazione;
    PosizioneDente = o.PosizioneDente;
    MomentoStabilizzante = o.MomentoStabilizzante;
    ResistenzaScorrimento = o.ResistenzaScorrimento;
    MomentoUltimoParamento = o.MomentoUltimoParamento;
    AttritoBase = o.AttritoBase;
    TaglioParamento = o.TaglioParamento;
    PercentualeTesa = o.PercentualeTesa;
    Copriferro = o.Copriferro;
    DiametroFerri = o.DiametroFerri;
    Fyk = o.Fyk;
    PercentualeCompressa = o.PercentualeCompressa;

    CopiaFigli(Pali, NumeroPali, o.Pali, o.NumeroPali);
    CopiaFigli(Tiranti, NumeroTiranti, o.Tiranti, o.NumeroTiranti);
    CopiaDiagrammi(Diagrammi, LivelliDiagrammi, NumeroDiagrammi, o.Diagrammi, o.LivelliDiagrammi, o.NumeroDiagrammi,
                   NumeroTiranti > 0);
}

cMuro::~cMuro() { Svuota(); }

void cMuro::Svuota() {
    LiberaPosseduti(Pali, NumeroPali);
    LiberaPosseduti(Tiranti, NumeroTiranti);
    SvuotaDiagrammi();
}

void cMuro::SvuotaDiagrammi() { LiberaDiagrammi(Diagrammi, LivelliDiagrammi, NumeroDiagrammi); }

void cMuro::AggiungiPalo(const cParatia& p) { AccodaPosseduto(Pali, NumeroPali, new cParatia(p)); }

void cMuro::AggiungiTirante(const cTirante& t) { AccodaPosseduto(Tiranti, NumeroTiranti, new cTirante(t)); }

// ---------------------------------------------------------------------------
// Geometry

namespace {

// The twelve corners of the outline from the dimensions.
void CalcolaVertici(const cMuro& m, PuntoR c[12]) {
    const PuntoR P = m.Posizione;
    const double H = m.AltezzaParamento, t = m.SpessoreFondazione;
    const double a = m.InclinazioneEsterna * GRADI_RADIANTI, b = m.InclinazioneInterna * GRADI_RADIANTI;
    c[0] = P;
    c[1] = c[0] - PuntoR(m.SpessoreTesta, 0.0);
    c[2] = c[1] - PuntoR(std::tan(a) * H, H);
    c[3] = c[2] - PuntoR(m.MensolaValle, 0.0);
    c[4] = c[3] - PuntoR(0.0, t);
    c[11] = c[0] + PuntoR(std::tan(b) * H, -H);
    c[10] = c[11] + PuntoR(m.MensolaMonte, 0.0);
    c[9] = c[10] - PuntoR(0.0, t);
    for (int i = 5; i <= 8; ++i) c[i] = c[4];
    const double k = m.AltezzaDente, w = m.LarghezzaDente;
    bool dente = true;
    switch (m.PosizioneDente) {
        case DENTE_MONTE: c[8] = c[9]; break;
        case DENTE_CENTRALE: c[8] = c[11] - PuntoR(0.0, t); break;
        case DENTE_VALLE: c[8] = c[4] + PuntoR(w, 0.0); break;
        default: dente = false; break;
    }
    if (dente) {
        c[7] = c[8] - PuntoR(0.0, k);
        c[6] = c[7] - PuntoR(w, 0.0);
        c[5] = c[6] + PuntoR(0.0, k);
    }
}

// Corner i of the wall's outline; the outline read from a file may be short,
// and then the corner comes from the dimensions.
PuntoR Vertice(const cMuro& m, int i) {
    if (m.Sagoma.NumeroVertici() == 12) return *m.Sagoma.Vertice(i);
    PuntoR c[12];
    CalcolaVertici(m, c);
    return c[i];
}

}  // namespace

void cMuro::CostruisciSagoma() {
    for (int i = 0; i < NumeroTiranti; ++i) Tiranti[i]->CostruisciSagoma();
    const double H = AltezzaParamento;
    const double te = std::tan(InclinazioneEsterna * GRADI_RADIANTI);
    const double ti = std::tan(InclinazioneInterna * GRADI_RADIANTI);
    SpessoreBase = (te + ti) * H + SpessoreTesta;
    LunghezzaFondazione = MensolaValle + MensolaMonte + SpessoreBase;
    PuntoR c[12];
    CalcolaVertici(*this, c);
    Sagoma.Svuota();
    Sagoma.Ridimensiona(12);
    for (int i = 0; i < 12; ++i) *Sagoma.Vertice(i) = c[i];
    Sagoma.ChiudiComeLettura();
    if (PosizioneDente == DENTE_ASSENTE) {
        const double yMin = Sagoma.PuntoMinimo().y;
        for (int i = 0; i < NumeroPali; ++i) {
            Pali[i]->Posizione.y = yMin;
            Pali[i]->CostruisciSagoma();
        }
    }
}

void cMuro::Disegna(Ze_Dxf dxf, double scala, int evidenzia) {
    cIntervento::Disegna(dxf, scala, evidenzia);
    for (int i = 0; i < NumeroPali; ++i) Pali[i]->Disegna(dxf, scala, evidenzia);
    for (int i = 0; i < NumeroTiranti; ++i) Tiranti[i]->Disegna(dxf, scala, evidenzia);
}

void cMuro::Trasla(PuntoR v) { Posizione += v; }

void cMuro::AssegnaPosizione(PuntoR p) {
    const PuntoR d = p - Posizione;
    Posizione = p;
    CostruisciSagoma();
    const PuntoR L = Sagoma.PuntoMinimo();
    for (int i = 0; i < NumeroPali; ++i) Pali[i]->AssegnaPosizione(PuntoR(Pali[i]->Posizione.x + d.x, L.y));
    for (int i = 0; i < NumeroTiranti; ++i)
        Tiranti[i]->AssegnaPosizione(PuntoR(p.x, Tiranti[i]->Posizione.y + d.y));
}

double cMuro::Altezza() { return AltezzaParamento + SpessoreFondazione; }

double cMuro::AltezzaTotale() const {
    double l = 0.0;
    for (int i = 0; i < NumeroPali; ++i) l = std::max(l, Pali[i]->Lunghezza);
    return AltezzaParamento + SpessoreFondazione + l;
}

void cMuro::ImpostaAttivo(int attivo) {
    Attivo = attivo;
    for (int i = 0; i < NumeroPali; ++i) Pali[i]->ImpostaAttivo(attivo);
    for (int i = 0; i < NumeroTiranti; ++i) Tiranti[i]->ImpostaAttivo(attivo);
}

int cMuro::IntersecaSuperficie(cPolilinea* superficie) {
    if (!superficie) return 0;
    LPointR punti;
    if (superficie->PuntiInAscissa(Posizione.x, punti) > 0 &&
        Posizione.y - (AltezzaParamento + SpessoreFondazione) < punti.Punto(0)->y)
        return 1;
    for (int i = 0; i < NumeroPali; ++i) {
        const cParatia* p = Pali[i];
        if (superficie->PuntiInAscissa(p->Posizione.x, punti) > 0 && p->Posizione.y - p->Lunghezza < punti.Punto(0)->y)
            return 1;
    }
    for (int i = 0; i < NumeroTiranti; ++i)
        if (Tiranti[i]->IntersecaSuperficie(superficie)) return 1;
    return 0;
}

double cMuro::ForzaTiranti(PuntoR a, PuntoR b) { return ForzaTagliaTiranti(Tiranti, NumeroTiranti, a, b); }

// ---------------------------------------------------------------------------
// Anchors

int cMuro::ResistenzeTirantiDefinite() const { return ::ResistenzeTirantiDefinite(Tiranti, NumeroTiranti); }

PuntoR cMuro::ForzeTiranti(const cPolilinea* linea, PuntoR* applicazione) const {
    PuntoR F, S;
    for (int i = 0; i < NumeroTiranti; ++i) {
        const PuntoR p = Tiranti[i]->Posizione;
        const PuntoR f = Tiranti[i]->ForzaTirante(linea, &Posizione);
        F += f;
        S += PuntoR(std::fabs(p.x * f.y), p.y * f.x);
    }
    if (std::fabs(F.y) > 0.0001) S.x /= std::fabs(F.y);
    if (std::fabs(F.x) > 0.0001) S.y /= std::fabs(F.x);
    if (applicazione) *applicazione = S;
    return F;
}

// ---------------------------------------------------------------------------
// Resisting force

double cMuro::Resistenza(double y, cPolilinea* linea, int conTiranti) {
    const double H = AltezzaParamento, t = SpessoreFondazione;
    const double yb = ModoResistenza == RES_CALCOLATA ? Posizione.y - (H + t) : Posizione.y - AltezzaTotale();
    if (ModoResistenza == RES_COSTANTE) return y > yb ? ResistenzaUtente : 0.0;
    if (ModoResistenza == RES_LINEARE) {
        const double ht = AltezzaTotale();
        return (y > yb && ht > 0.0) ? (y - yb) * ResistenzaUtente / ht : 0.0;
    }
    PuntoR F, S;
    if (conTiranti && NumeroTiranti > 0) F = ForzeTiranti(linea, &S);
    double q;
    if (NumeroPali > 0) {
        q = 0.0;
        if (NumeroDiagrammi > 0 && Diagrammi) {
            const int k = PuntoSottoQuota(Diagrammi[0], y);
            if (k >= 0) q = Diagrammi[0].Punto(k)->x;
        }
        q += F.x;
    } else {
        const PuntoR T = Vertice(*this, 4), C2 = Vertice(*this, 2);
        const double d = y - T.y;
        if (d < 0.0) {
            q = F.x;
        } else {
            const double Mr = (S.y - T.y) * F.x + MomentoStabilizzante + (S.x - T.x) * std::fabs(F.y);
            const double Rs = std::tan(AttritoBase * GRADI_RADIANTI) * std::fabs(F.y) + ResistenzaScorrimento + F.x;
            double Rf = 1e20;
            const double h = std::max(y - (Posizione.y - H), 0.0);
            if (h > 0.0) Rf = ((S.y - C2.y) * F.x + MomentoUltimoParamento) / h;
            const double Ro = d > 0.001 ? Mr / d : 1e20;
            q = std::min(Ro, std::min(Rs, Rf));
            if (ModoResistenza == RES_NORMALIZZATA && Rs > 0.0) q = ResistenzaUtente / Rs * q;
        }
    }
    return CoeffResistenza != 0.0 ? q / CoeffResistenza : q;
}

void cMuro::IntervalloResistenza(double y, double* minimo, double* massimo) {
    double mn = 0.0, mx = 0.0;
    if (ModoResistenza == RES_COSTANTE) {
        mn = mx = ResistenzaUtente;
    } else if (ModoResistenza == RES_LINEARE) {
        const double ht = AltezzaTotale();
        mn = mx = ht > 0.0 ? (y - (Posizione.y - ht)) * ResistenzaUtente / ht : 0.0;
    } else if (NumeroDiagrammi > 0 && Diagrammi) {
        mn = 1e10;
        mx = -1e10;
        for (int j = 0; j < NumeroDiagrammi; ++j) {
            const LPointR& d = Diagrammi[j];
            int scelto = -1;
            double migliore = 1e300;
            for (int k = 0; k < d.count; ++k) {
                const double s = std::fabs(d.Punto(k)->y - y);
                if (s < migliore) {
                    migliore = s;
                    scelto = k;
                }
            }
            if (scelto < 0) continue;
            mn = std::min(mn, d.Punto(scelto)->x);
            mx = std::max(mx, d.Punto(scelto)->x);
        }
    }
    if (minimo) *minimo = mn;
    if (massimo) *massimo = mx;
}

// ---------------------------------------------------------------------------
// Facing section and pile diagram

void cMuro::DominioResistenzaSezione() {
    MomentoUltimoParamento = 0.0;
    if (PercentualeTesa == 0.0 && PercentualeCompressa == 0.0) return;
    const double Ab = kPi * (DiametroFerri * 0.1) * (DiametroFerri * 0.1) / 4.0;
    const double s = SpessoreBase * 100.0;
    // At most 27 bars per metre in tension, half that area in compression.
    const double At = std::min(s * 100.0 * PercentualeTesa * 0.01, 27.0 * Ab);
    const double Ac = std::min(s * 100.0 * PercentualeCompressa * 0.01, 27.0 * Ab * 0.5);
    ParametriMateriali m;
    MaterialeSezioneMuri(m, Rck, Fyk, Fyk, Normativa);
    AnalisiSezione sezione(100.0, s, m);
    WORK_FERRO f[2];
    f[0].Posizione = PuntoR(50.0, Copriferro);
    f[0].Diametro = std::sqrt(4.0 * std::max(At, 0.0) / kPi) * 10.0;
    f[1].Posizione = PuntoR(50.0, s - Copriferro);
    f[1].Diametro = std::sqrt(4.0 * std::max(Ac, 0.0) / kPi) * 10.0;
    sezione.ImpostaFerri(2, f);
    MomentoUltimoParamento = MomentoResistenteNZero(sezione);
}

void cMuro::DiagrammaResistenzaPali(const cPoligono* poligoni) {
    const double H = AltezzaParamento;
    TaglioParamento = H != 0.0 ? MomentoUltimoParamento / H / 3.0 : 0.0;
    double lmax = 0.0;
    for (int i = 0; i < NumeroPali; ++i) lmax = std::max(lmax, Pali[i]->Lunghezza);
    const double passo = lmax / 20.0;
    SvuotaDiagrammi();
    Diagrammi = new LPointR[1];
    NumeroDiagrammi = 1;
    LPointR& D = Diagrammi[0];
    const double yPiede = Vertice(*this, 4).y;
    for (int k = 0; k <= 20; ++k) {
        double s = 0.0;
        for (int r = 0; r < NumeroPali && poligoni; ++r) {
            const cParatia* p = Pali[r];
            const PuntoR q = p->Posizione - PuntoR(0.0, k * passo);
            PuntoR primo, ultimo;
            if (poligoni[r].IntersezioniRetta(q - PuntoR(10000.0, 0.0), q, &primo, &ultimo) > 0 &&
                p->InterassePali > 0.0)
                s += (ultimo.x - primo.x) / p->InterassePali;
        }
        D.Aggiungi(PuntoR(s, yPiede - k * passo));
    }
    // The facing above the foundation: its bending strength for a force at
    // each height, never above the force at the head of the piles.
    const double f0 = D.Punto(0)->x;
    const double passo2 = H / 5.0;
    for (int j = 1; j <= 5; ++j) {
        const double f = passo2 > 0.0 ? std::min(MomentoUltimoParamento / (j * passo2), f0) : f0;
        D.Inserisci(0, PuntoR(f, Posizione.y - H + j * passo2));
    }
    if (ModoResistenza == RES_NORMALIZZATA) NormalizzaDiagramma(D, ResistenzaUtente);
}

// ---------------------------------------------------------------------------
// Equality

int cMuro::Uguale(const cIntervento* altro) const {
    if (altro == this) return 1;
    auto o = dynamic_cast<const cMuro*>(altro);
    if (!o) return 0;
    if (!(AltezzaParamento == o->AltezzaParamento && SpessoreTesta == o->SpessoreTesta &&
          InclinazioneEsterna == o->InclinazioneEsterna && InclinazioneInterna == o->InclinazioneInterna &&
          SpessoreFondazione == o->SpessoreFondazione && MensolaMonte == o->MensolaMonte &&
          MensolaValle == o->MensolaValle && AltezzaDente == o->AltezzaDente && LarghezzaDente == o->LarghezzaDente &&
          Rck == o->Rck && SpessoreBase == o->SpessoreBase && LunghezzaFondazione == o->LunghezzaFondazione &&
          PosizioneDente == o->PosizioneDente && NumeroPali == o->NumeroPali && NumeroTiranti == o->NumeroTiranti &&
          Copriferro == o->Copriferro && DiametroFerri == o->DiametroFerri && Fyk == o->Fyk &&
          PercentualeTesa == o->PercentualeTesa && PercentualeCompressa == o->PercentualeCompressa &&
          AltezzaScavo == o->AltezzaScavo && ResistenzaUtente == o->ResistenzaUtente &&
          MomentoStabilizzante == o->MomentoStabilizzante && ResistenzaScorrimento == o->ResistenzaScorrimento &&
          Attivo == o->Attivo && Posizione == o->Posizione && GradoSicurezza == o->GradoSicurezza))
        return 0;
    // Children compared by value: an editor's backup copy of an unchanged
    // wall is equal to it.
    for (int i = 0; i < NumeroTiranti; ++i)
        if (!Tiranti[i]->Uguale(o->Tiranti[i])) return 0;
    for (int i = 0; i < NumeroPali; ++i)
        if (!Pali[i]->Uguale(o->Pali[i])) return 0;
    return 1;
}

// ---------------------------------------------------------------------------
// Records

namespace {

// The wall's sizes, in the order of the data file and of the text form.
constexpr auto DimensioniMuro = [](auto& s, auto& m) {
    for (auto* v : {&m.AltezzaParamento, &m.SpessoreTesta, &m.InclinazioneEsterna, &m.InclinazioneInterna,
                    &m.SpessoreFondazione, &m.MensolaMonte, &m.MensolaValle, &m.AltezzaDente, &m.LarghezzaDente,
                    &m.Rck, &m.SpessoreBase, &m.LunghezzaFondazione})
        s.F64(*v);
};

// The wall's record after the base part. The compressed-steel percentage
// came after release 20140326 (half the tensioned one before), the
// reinforcement after 20131217; then the diagrams, the pile rows and the
// anchors.
constexpr auto CampiMuro = [](auto& s, auto& m, int32_t release) {
    using S = decltype(s);
    DimensioniMuro(s, m);
    int32_t dente = m.PosizioneDente, nPali = m.NumeroPali, nTiranti = m.NumeroTiranti;
    s.I32(dente);
    s.I32(nPali);
    s.I32(nTiranti);
    if constexpr (InLettura<S>) {
        if (!s.Ok()) return;
        if (dente < DENTE_ASSENTE || dente > DENTE_VALLE || nPali < 0 || nTiranti < 0) {
            s.Fallisci();
            return;
        }
        m.PosizioneDente = dente;
    }
    for (auto* v : {&m.MomentoStabilizzante, &m.ResistenzaScorrimento, &m.AttritoBase, &m.PercentualeTesa}) s.F64(*v);
    if (release > RELEASE_MURO_COMPRESSA) {
        s.F64(m.PercentualeCompressa);
    } else if constexpr (InLettura<S>) {
        m.PercentualeCompressa = m.PercentualeTesa * 0.5;
    }
    s.F64(m.MomentoUltimoParamento);
    s.F64(m.TaglioParamento);
    CampiArmatura(s, m, release > RELEASE_MURO_ARMATURA, 3.0);
    int32_t nDiagrammi = m.NumeroDiagrammi;
    s.I32(nDiagrammi);
    if constexpr (InLettura<S>) {
        if (!s.Ok()) return;
        if (!LeggiDiagrammi(s, m.Diagrammi, m.LivelliDiagrammi, m.NumeroDiagrammi, nDiagrammi, false) ||
            !s.Contiene(static_cast<int64_t>(nPali) + nTiranti, MINIMO_RECORD_FIGLIO) ||
            !LeggiFigli(m.Pali, m.NumeroPali, nPali, [&](cParatia& p) { return p.Leggi(s, release); }) ||
            !LeggiFigli(m.Tiranti, m.NumeroTiranti, nTiranti, [&](cTirante& t) { return t.Leggi(s, release); })) {
            m.Svuota();
            s.Fallisci();
        }
    } else {
        for (int i = 0; i < m.NumeroDiagrammi; ++i) m.Diagrammi[i].ScriviBinario(s);
        for (int i = 0; i < m.NumeroPali; ++i) m.Pali[i]->Scrivi(s);
        for (int i = 0; i < m.NumeroTiranti; ++i) m.Tiranti[i]->Scrivi(s);
    }
};

}  // namespace

int cMuro::Scrivi(BinWriter& w) const {
    cIntervento::Scrivi(w);
    CampiMuro(w, *this, std::numeric_limits<int32_t>::max());
    return w.Ok() ? 1 : 0;
}

int cMuro::Leggi(BinReader& r, int release) {
    Svuota();
    if (!cIntervento::Leggi(r, release)) return 0;
    CampiMuro(r, *this, release);
    return r.Ok() ? 1 : 0;
}

int cMuro::LeggiTesto(std::FILE* f) {
    Svuota();
    if (!cIntervento::LeggiTesto(f)) return 0;
    LettoreTesto l(f);
    DimensioniMuro(l, *this);
    if (!l.Ok()) return 0;
    int dente = 0, nPali = 0, nTiranti = 0;
    if (std::fscanf(f, "%d %d %d\n", &dente, &nPali, &nTiranti) != 3) return 0;
    if (dente < DENTE_ASSENTE || dente > DENTE_VALLE || nPali < 0 || nTiranti < 0 || nPali > MASSIMO_TESTO ||
        nTiranti > MASSIMO_TESTO)
        return 0;
    PosizioneDente = dente;
    for (double* p : {&MomentoStabilizzante, &ResistenzaScorrimento, &AttritoBase, &PercentualeTesa,
                      &PercentualeCompressa, &MomentoUltimoParamento, &TaglioParamento, &Copriferro, &DiametroFerri,
                      &Fyk})
        if (std::fscanf(f, "%lf\n", p) != 1) return 0;
    int nDiagrammi = 0;
    if (std::fscanf(f, "%d\n", &nDiagrammi) != 1 || nDiagrammi < 0 || nDiagrammi > MASSIMO_TESTO) return 0;
    LeggiDiagrammiTesto(f, Diagrammi, LivelliDiagrammi, NumeroDiagrammi, nDiagrammi, false);
    if (!LeggiFigli(Pali, NumeroPali, nPali, [&](cParatia& p) { return p.LeggiTesto(f); }) ||
        !LeggiFigli(Tiranti, NumeroTiranti, nTiranti, [&](cTirante& t) { return t.LeggiTesto(f); })) {
        Svuota();
        return 0;
    }
    return 1;
}
