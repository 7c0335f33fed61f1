// Gabion benches: outline from the bench sizes, resisting force from the
// user's value or from the overturning and sliding values of the analysis,
// comparison and records.
#include "U_gradone.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "U_polilinea.h"
#include "Ze_angoli.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"

namespace {

// The most benches a record may declare: far above any real structure (the
// editor offers 1 to 10), low enough that a damaged count allocates nothing
// unreasonable.
constexpr int MASSIMO_GRADONI = 1000;

}  // namespace

void cGradone::Imposta() {
    Tipo = TIPO_GRADONE;
    PesoVolume = 2000.0;
    ImpostaNome(Testo("Gradoni", "Gabions"));
    ReimpostaGradoni();
    CostruisciSagoma();
}

cGradone::cGradone() { Imposta(); }

cGradone::cGradone(PuntoR posizione) {
    Posizione = posizione;
    Imposta();
}

void cGradone::Copia(const cGradone& o) {
    CopiaCampiBase(o);
    NumeroGradoni = o.NumeroGradoni;
    BaseGradone = o.BaseGradone;
    AltezzaGradone = o.AltezzaGradone;
    AltezzaTotale = o.AltezzaTotale;
    FondazioneValle = o.FondazioneValle;
    FondazioneMonte = o.FondazioneMonte;
    LunghezzaFondazione = o.LunghezzaFondazione;
    SpessoreFondazione = o.SpessoreFondazione;
    Inclinazione = o.Inclinazione;
    Allineamento = o.Allineamento;
    RiservaG = o.RiservaG;
    PuntoRiservato = o.PuntoRiservato;
    MomentoStabilizzante = o.MomentoStabilizzante;
    ResistenzaScorrimento = o.ResistenzaScorrimento;
    AttritoBase = o.AttritoBase;
    VerticeBaseMonte = o.VerticeBaseMonte;
    VerticeBaseValle = o.VerticeBaseValle;
    Basi.Assegna(o.Basi);
    Altezze.Assegna(o.Altezze);
}

cGradone::cGradone(const cGradone& o) : cIntervento() { Copia(o); }

cGradone& cGradone::operator=(const cGradone& o) {
    if (&o == this) return *this;
    Sagoma.Svuota();
    Copia(o);
    return *this;
}

cGradone::~cGradone() {
    Basi.Svuota();
    Altezze.Svuota();
}

int cGradone::ReimpostaGradoni() {
    Basi.Svuota();
    Altezze.Svuota();
    for (int i = 0; i < NumeroGradoni; ++i) {
        Basi.Aggiungi(BaseGradone);
        Altezze.Aggiungi(AltezzaGradone);
    }
    return NumeroGradoni;
}

int cGradone::GradoniUniformi() const {
    for (int i = 0; i < Basi.count; ++i)
        if (Basi.items[i] != BaseGradone) return 0;
    for (int i = 0; i < Altezze.count; ++i)
        if (Altezze.items[i] != AltezzaGradone) return 0;
    return 1;
}

void cGradone::CostruisciSagoma() {
    int n = NumeroGradoni;
    double t = SpessoreFondazione;
    AltezzaTotale = n * AltezzaGradone;
    LunghezzaFondazione = FondazioneValle + FondazioneMonte;
    if (n <= 0) {
        Sagoma.Svuota();
        AltezzaTotale = 0.0;
        VerticeBaseValle = VerticeBaseMonte = 0;
        return;
    }
    int nv = t > 0.0 ? 4 * n + 4 : 4 * n;
    Sagoma.Svuota();
    Sagoma.Ridimensiona(nv);
    PuntoR* c = Sagoma.vertici;
    double fL = 1.0, fR = 0.0;
    if (Allineamento == 1) {
        fL = 1.0;
        fR = 1.0;
    } else if (Allineamento == 2) {
        fL = 0.0;
        fR = 1.0;
    }
    PuntoR p0 = Posizione;
    int p = 0, q = nv - 1;
    double s = 0.0, z = 0.0;
    double w0 = 0.0;
    for (int j = 0; j < n; ++j) {
        // A list shorter than the count (a damaged record) falls back on
        // the default bench.
        double wj = j < Basi.count ? Basi.items[j] : BaseGradone;
        double hj = j < Altezze.count ? Altezze.items[j] : AltezzaGradone;
        if (j == 0) w0 = wj;
        double cima = p0.y - z;
        double xs = j == 0 ? p0.x - wj : c[p - 1].x - wj * fL;
        c[p] = PuntoR(xs, cima);
        c[p + 1] = PuntoR(xs, cima - hj);
        p += 2;
        double xd = j == 0 ? p0.x : c[q + 1].x + wj * fR;
        c[q] = PuntoR(xd, cima);
        c[q - 1] = PuntoR(xd, cima - hj);
        q -= 2;
        s += wj;
        z += hj;
    }
    LunghezzaFondazione += Allineamento == 1 ? 2.0 * s - w0 : s;
    AltezzaTotale = z;
    VerticeBaseValle = p - 1;
    VerticeBaseMonte = q + 1;
    if (t > 0.0) {
        c[p] = c[p - 1] - PuntoR(FondazioneValle, 0.0);
        c[p + 1] = c[p] - PuntoR(0.0, t);
        c[p + 2] = c[p + 1] + PuntoR(LunghezzaFondazione, 0.0);
        c[p + 3] = c[p + 2] + PuntoR(0.0, t);
        VerticeBaseValle = p + 1;
        VerticeBaseMonte = p + 2;
    }
    if (Inclinazione > 0.0) {
        PuntoR polo = c[VerticeBaseMonte];
        Sagoma.Ruota(-Inclinazione * GRADI_RADIANTI, &polo);
    }
    Sagoma.ChiudiComeLettura();
}

void cGradone::Disegna(Ze_Dxf dxf, double scala, int evidenzia) { cIntervento::Disegna(dxf, scala, evidenzia); }

void cGradone::Trasla(PuntoR v) { Posizione += v; }

double cGradone::Altezza() {
    double z = 0.0;
    for (int i = 0; i < Altezze.count; ++i) z += Altezze.items[i];
    AltezzaTotale = z;
    return AltezzaTotale + SpessoreFondazione;
}

double cGradone::Resistenza(double y, cPolilinea*, int) {
    double h = Altezza();
    double yb = Posizione.y - h;
    if (ModoResistenza == RES_COSTANTE) return y > yb ? ResistenzaUtente : 0.0;
    if (ModoResistenza == RES_LINEARE) {
        // No height: no reference to grow over, no resistance.
        if (!(y > yb) || h <= 0.0) return 0.0;
        return (y - yb) * ResistenzaUtente / h;
    }
    if (Sagoma.nVertici == 0) return 0.0;
    double d = y - Sagoma.PuntoMinimo().y;
    if (d < 0.0) return 0.0;
    double ro = d > 0.001 ? MomentoStabilizzante / d : 1e20;
    double q = std::min(ro, ResistenzaScorrimento);
    if (ModoResistenza == RES_NORMALIZZATA && ResistenzaScorrimento > 0.0) q = ResistenzaUtente / ResistenzaScorrimento * q;
    // A coefficient of zero would make any strength infinite: none applies.
    return CoeffResistenza != 0.0 ? q / CoeffResistenza : q;
}

int cGradone::IntersecaSuperficie(cPolilinea* superficie) {
    if (!superficie || Sagoma.nVertici == 0) return 0;
    PuntoR minimo = Sagoma.PuntoMinimo();
    PuntoR massimo = Sagoma.PuntoMassimo();
    return superficie->IntersezioniRetta(Posizione, PuntoR(massimo.x, minimo.y), 0).count > 0 ? 1 : 0;
}

int cGradone::Uguale(const cIntervento* altro) const {
    if (altro == this) return 1;
    auto o = dynamic_cast<const cGradone*>(altro);
    if (!o) return 0;
    if (NumeroGradoni != o->NumeroGradoni || BaseGradone != o->BaseGradone || AltezzaGradone != o->AltezzaGradone ||
        AltezzaTotale != o->AltezzaTotale || FondazioneValle != o->FondazioneValle ||
        FondazioneMonte != o->FondazioneMonte || LunghezzaFondazione != o->LunghezzaFondazione ||
        SpessoreFondazione != o->SpessoreFondazione || Inclinazione != o->Inclinazione ||
        Allineamento != o->Allineamento || RiservaG != o->RiservaG || PuntoRiservato != o->PuntoRiservato ||
        MomentoStabilizzante != o->MomentoStabilizzante)
        return 0;
    if (Basi.count != o->Basi.count || Altezze.count != o->Altezze.count) return 0;
    for (int i = 0; i < Basi.count; ++i)
        if (Basi.items[i] != o->Basi.items[i]) return 0;
    for (int i = 0; i < Altezze.count; ++i)
        if (Altezze.items[i] != o->Altezze.items[i]) return 0;
    return ResistenzaUtente == o->ResistenzaUtente && PesoVolume == o->PesoVolume && Attivo == o->Attivo &&
           Posizione == o->Posizione && GradoSicurezza == o->GradoSicurezza;
}

namespace {

// The sizes after the count of benches, in the order of the data file and
// of the text form.
constexpr auto DimensioniGradone = [](auto& s, auto& g) {
    for (auto* v : {&g.BaseGradone, &g.AltezzaGradone, &g.AltezzaTotale, &g.FondazioneValle, &g.FondazioneMonte,
                    &g.LunghezzaFondazione, &g.SpessoreFondazione, &g.Inclinazione})
        s.F64(*v);
};

// From the alignment to the friction at the base: the data file stores the
// alignment and its reserve twice, the text form once after a value of its
// own, and both go on with these.
constexpr auto CampiCentraliGradone = [](auto& s, auto& g) {
    s.I32(g.Allineamento);
    s.I32(g.RiservaG);
    s.F64(g.PuntoRiservato.x);
    s.F64(g.PuntoRiservato.y);
    s.F64(g.MomentoStabilizzante);
    s.F64(g.ResistenzaScorrimento);
    s.F64(g.AttritoBase);
};

// The record after the base part. The two base vertices came after release
// 20090717 and the lists of the benches after 20131218; the benches of an
// older file are rebuilt from the sizes.
constexpr auto CampiGradone = [](auto& s, auto& g, int32_t release) {
    using S = decltype(s);
    int32_t n = g.NumeroGradoni;
    s.I32(n);
    if constexpr (InLettura<S>) {
        if (!s.Ok()) return;
        if (n < 0 || n > MASSIMO_GRADONI) {
            s.Fallisci();
            return;
        }
        g.NumeroGradoni = n;
    }
    DimensioniGradone(s, g);
    s.I32(g.Allineamento);
    s.I32(g.RiservaG);
    CampiCentraliGradone(s, g);
    if constexpr (InLettura<S>) {
        if (!s.Ok()) return;
        if (release < RELEASE_GRADONI_VERTICI) {
            g.ReimpostaGradoni();
            g.CostruisciSagoma();
            return;
        }
    }
    s.I32(g.VerticeBaseValle);
    s.I32(g.VerticeBaseMonte);
    if constexpr (InLettura<S>) {
        if (!s.Ok()) return;
        if (release < RELEASE_GRADONI_LISTE) {
            g.ReimpostaGradoni();
            return;
        }
        if (!g.Basi.Leggi(s) || !g.Altezze.Leggi(s)) s.Fallisci();
    } else {
        g.Basi.Scrivi(s);
        g.Altezze.Scrivi(s);
    }
};

}  // namespace

int cGradone::Scrivi(BinWriter& w) const {
    cIntervento::Scrivi(w);
    CampiGradone(w, *this, std::numeric_limits<int32_t>::max());
    return w.Ok() ? 1 : 0;
}

int cGradone::Leggi(BinReader& r, int release) {
    if (!cIntervento::Leggi(r, release)) return 0;
    CampiGradone(r, *this, release);
    return r.Ok() ? 1 : 0;
}

int cGradone::LeggiTesto(std::FILE* f) {
    if (!cIntervento::LeggiTesto(f)) return 0;
    int n = 0;
    if (std::fscanf(f, "%d\n", &n) != 1) return 0;
    if (n < 0 || n > MASSIMO_GRADONI) return 0;
    NumeroGradoni = n;
    LettoreTesto l(f);
    DimensioniGradone(l, *this);
    // A ninth value stands where the data file's first two integers are.
    double scarto = 0.0;
    l.F64(scarto);
    CampiCentraliGradone(l, *this);
    l.I32(VerticeBaseValle);
    l.I32(VerticeBaseMonte);
    if (!l.Ok()) return 0;
    Basi.Ridimensiona(n);
    Altezze.Ridimensiona(n);
    if (Basi.count != n || Altezze.count != n) return 0;
    for (int i = 0; i < n; ++i)
        if (std::fscanf(f, "%lf\n", Basi.Elemento(i)) != 1) return 0;
    for (int i = 0; i < n; ++i)
        if (std::fscanf(f, "%lf\n", Altezze.Elemento(i)) != 1) return 0;
    return 1;
}
