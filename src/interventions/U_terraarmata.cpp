// Reinforced earth: the default trapezoid, its fitting to the soil body,
// drawing with horizontal hatching, comparison and records.
#include "U_terraarmata.h"

#include <cmath>

#include "U_polilinea.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"
#include "Ze_utility2.h"

namespace {

// The least inclination of a slope face that takes a reinforced earth.
constexpr double VENTI_GRADI = 0.3490658503988659;

}  // namespace

void cTerraArmata::Imposta() {
    Tipo = TIPO_TERRA_ARMATA;
    ImpostaNome(Testo("Terra armata", "Reinforced earth"));
    CostruisciSagoma();
}

cTerraArmata::cTerraArmata() { Imposta(); }

cTerraArmata::cTerraArmata(PuntoR posizione) {
    Posizione = posizione;
    Imposta();
}

void cTerraArmata::Copia(const cTerraArmata& o) {
    CopiaCampiBase(o);
    AltezzaBlocco = o.AltezzaBlocco;
    InterasseElementi = o.InterasseElementi;
    ResistenzaTrazione = o.ResistenzaTrazione;
    ResistenzaTaglio = o.ResistenzaTaglio;
    LarghezzaBase = o.LarghezzaBase;
    LarghezzaSommita = o.LarghezzaSommita;
    RapportoAderenza = o.RapportoAderenza;
    for (int i = 0; i < 4; ++i) RiservaTA[i] = o.RiservaTA[i];
}

cTerraArmata::cTerraArmata(const cTerraArmata& o) : cIntervento() { Copia(o); }

cTerraArmata& cTerraArmata::operator=(const cTerraArmata& o) {
    if (&o != this) Copia(o);
    return *this;
}

cTerraArmata::~cTerraArmata() = default;

void cTerraArmata::CostruisciSagoma() {
    PuntoR p = Posizione;
    double h = AltezzaBlocco;
    Sagoma.Svuota();
    Sagoma.Ridimensiona(4);
    *Sagoma.Vertice(0) = p;
    *Sagoma.Vertice(1) = p - PuntoR(0.0, h);
    *Sagoma.Vertice(2) = p + PuntoR(LarghezzaBase, -h);
    *Sagoma.Vertice(3) = p + PuntoR(LarghezzaSommita, 0.0);
    Sagoma.ChiudiComeLettura();
}

int cTerraArmata::VerificaSagoma(const cPoligono& corpo) {
    if (corpo.nVertici == 0) return 0;
    PuntoR p = Posizione;
    double h = AltezzaBlocco;
    // The band of height h below the position (left of a line running
    // towards decreasing x).
    cPoligono banda = corpo.TagliaStriscia(PuntoR(1000.0, p.y), PuntoR(-1000.0, p.y), h);
    if (banda.nVertici == 0) return 0;
    // Its part upstream of the vertical through x1, the farthest downstream
    // that a face inclined at the least admitted angle can reach.
    double x1 = p.x - h / std::sin(VENTI_GRADI);
    banda = banda.TagliaStriscia(PuntoR(x1, 1000.0), PuntoR(x1, -1000.0), 1000.0);
    banda.EliminaDoppi();
    int n = banda.nVertici;
    if (n < 3) return 0;
    PuntoR t = *banda.Vertice(n - 2);
    PuntoR b = *banda.Vertice(n - 1);
    Sagoma.Svuota();
    Sagoma.Ridimensiona(4);
    *Sagoma.Vertice(0) = t;
    *Sagoma.Vertice(1) = b;
    *Sagoma.Vertice(2) = b + PuntoR(LarghezzaBase, 0.0);
    *Sagoma.Vertice(3) = t + PuntoR(LarghezzaSommita, 0.0);
    Sagoma.ChiudiComeLettura();
    return 1;
}

void cTerraArmata::Trasla(PuntoR v) { Posizione += v; }

double cTerraArmata::Altezza() { return 0.0; }

int cTerraArmata::IntersecaSuperficie(cPolilinea* superficie) {
    if (!superficie || Sagoma.nVertici < 4) return 0;
    return superficie->IntersezioniRetta(*Sagoma.Vertice(2), *Sagoma.Vertice(3), 0).count > 0 ? 1 : 0;
}

void cTerraArmata::Disegna(Ze_Dxf dxf, double scala, int evidenzia) {
    TColor c = Attivo ? Colore : static_cast<TColor>(0x808080);
    if (evidenzia == 1) c = 0x0000FF;
    else if (evidenzia == 10) c = 0x000080;
    TColor penna = Attivo ? clBlack : static_cast<TColor>(0x808080);
    DisegnaSagoma(dxf, scala, penna, c, bsHorizontal);
}

int cTerraArmata::Uguale(const cIntervento* altro) const {
    if (altro == this) return 1;
    auto o = dynamic_cast<const cTerraArmata*>(altro);
    if (!o) return 0;
    for (int i = 0; i < 4; ++i)
        if (RiservaTA[i] != o->RiservaTA[i]) return 0;
    return AltezzaBlocco == o->AltezzaBlocco && InterasseElementi == o->InterasseElementi &&
           ResistenzaTrazione == o->ResistenzaTrazione && ResistenzaTaglio == o->ResistenzaTaglio &&
           LarghezzaBase == o->LarghezzaBase && LarghezzaSommita == o->LarghezzaSommita &&
           RapportoAderenza == o->RapportoAderenza && ResistenzaUtente == o->ResistenzaUtente &&
           Attivo == o->Attivo && Posizione == o->Posizione && GradoSicurezza == o->GradoSicurezza;
}

namespace {

// The numbers after the base part, in the order of the data file and of
// the text form.
constexpr auto CampiTerraArmata = [](auto& s, auto& a) {
    for (auto* v : {&a.AltezzaBlocco, &a.InterasseElementi, &a.ResistenzaTrazione, &a.ResistenzaTaglio,
                    &a.LarghezzaBase, &a.LarghezzaSommita, &a.RapportoAderenza})
        s.F64(*v);
    for (auto& v : a.RiservaTA) s.F64(v);
};

}  // namespace

int cTerraArmata::Scrivi(BinWriter& w) const {
    cIntervento::Scrivi(w);
    CampiTerraArmata(w, *this);
    return w.Ok() ? 1 : 0;
}

int cTerraArmata::Leggi(BinReader& r, int release) {
    if (!cIntervento::Leggi(r, release)) return 0;
    CampiTerraArmata(r, *this);
    return r.Ok() ? 1 : 0;
}

int cTerraArmata::LeggiTesto(std::FILE* f) {
    if (!cIntervento::LeggiTesto(f)) return 0;
    LettoreTesto l(f);
    CampiTerraArmata(l, *this);
    return l.Ok() ? 1 : 0;
}
