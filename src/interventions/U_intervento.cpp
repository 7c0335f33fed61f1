// The base of the retaining interventions: defaults, copies, drawing, weight
// inside a slice strip, the excavated region, the base part of the binary and
// text records, and creation, copy and records of any kind by type code.
#include "U_intervento.h"

#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "Pl_canvas.h"
#include "U_gradone.h"
#include "U_muro.h"
#include "U_paratia.h"
#include "U_polilinea.h"
#include "U_terraarmata.h"
#include "U_tirante.h"
#include "Ze_lingua.h"
#include "Ze_region.h"
#include "Ze_stream.h"
#include "Ze_utility2.h"

// ---------------------------------------------------------------------------
// Construction and copies

cIntervento::cIntervento() { ImpostaNome(Testo("Intervento", "Structure")); }

cIntervento::cIntervento(const cIntervento& o) {
    Assegna(o);
    std::memcpy(Nome, o.Nome, sizeof(Nome));
    Nome[sizeof(Nome) - 1] = '\0';
}

cIntervento& cIntervento::Assegna(const cIntervento& o) {
    if (&o == this) return *this;
    Tipo = o.Tipo;
    Posizione = o.Posizione;
    AltezzaScavo = o.AltezzaScavo;
    Riserva1 = o.Riserva1;
    PuntoScavo = o.PuntoScavo;
    ResistenzaUtente = o.ResistenzaUtente;
    Riserva2 = o.Riserva2;
    Sagoma = o.Sagoma;
    Attivo = o.Attivo;
    PesoVolume = o.PesoVolume;
    RiservaInt1 = o.RiservaInt1;
    GradoSicurezza = o.GradoSicurezza;
    ModoResistenza = o.ModoResistenza;
    RiservaInt2 = o.RiservaInt2;
    RiservaInt3 = o.RiservaInt3;
    RiservaInt4 = o.RiservaInt4;
    CoeffResistenza = o.CoeffResistenza;
    Riserva3 = o.Riserva3;
    Colore = o.Colore;
    ResistenzaCalcolata = o.ResistenzaCalcolata;
    return *this;
}

void cIntervento::CopiaCampiBase(const cIntervento& o) {
    if (&o == this) return;
    // Every stored base field, the strength mode and its coefficient too (a
    // project opened, a backup, an undo snapshot or a duplicate keeps them);
    // only the computed flag keeps its value: the resistance belongs to the
    // analysis of the object it was computed for.
    const int calcolata = ResistenzaCalcolata;
    Assegna(o);
    ResistenzaCalcolata = calcolata;
    std::memcpy(Nome, o.Nome, sizeof(Nome));
    Nome[sizeof(Nome) - 1] = '\0';
}

cIntervento::~cIntervento() = default;

void cIntervento::ImpostaNome(const char* nome) { CopiaTestoCampo(Nome, sizeof(Nome), nome ? nome : ""); }

// ---------------------------------------------------------------------------
// Virtual operations: base behaviour

TColor cIntervento::ColoreDisegno(int evidenzia) const {
    if (evidenzia) return RGB(255, 0, 0);
    return Attivo ? Colore : static_cast<TColor>(0x808080);
}

cIntervento::StrumentiSalvati::StrumentiSalvati(Ze_Dxf& dxf)
    : dxf_(dxf),
      colorePenna_(dxf.ColorePenna),
      colorePennello_(dxf.ColorePennello),
      spessorePenna_(dxf.SpessorePenna) {
    if (dxf.Pen) penna_ = *dxf.Pen;
    if (dxf.Brush) pennello_ = *dxf.Brush;
}

cIntervento::StrumentiSalvati::~StrumentiSalvati() {
    if (dxf_.Pen) dxf_.Pen->Assign(penna_);
    if (dxf_.Brush) dxf_.Brush->Assign(pennello_);
    dxf_.ColorePenna = colorePenna_;
    dxf_.ColorePennello = colorePennello_;
    dxf_.SpessorePenna = spessorePenna_;
}

void cIntervento::DisegnaSagoma(Ze_Dxf& dxf, double scala, TColor penna, TColor pennello, int stileRiempimento) {
    StrumentiSalvati salvati(dxf);
    // Width 0: the thinnest line the device draws.
    ScegliPenna(&dxf, penna, psSolid, 0.0, 0);
    ScegliPennello(&dxf, pennello, static_cast<TBrushStyle>(stileRiempimento), 0);
    Sagoma.Disegna(dxf, scala, PuntoR(0.0, 0.0));
}

void cIntervento::Disegna(Ze_Dxf dxf, double scala, int evidenzia) {
    DisegnaSagoma(dxf, scala, clBlack, ColoreDisegno(evidenzia), bsSolid);
}

void cIntervento::NumeraVertici(TCanvas* canvas, double scala) const {
    if (!canvas) return;
    Ze_Dxf dxf(canvas);
    int prima = canvas->SetBkMode(TRANSPARENT);
    Sagoma.DisegnaNumeri(dxf, scala, nullptr, 1);
    canvas->SetBkMode(prima);
}

void cIntervento::CostruisciSagoma() {}

int cIntervento::VerificaSagoma(const cPoligono&) { return 0; }

void cIntervento::Trasla(PuntoR v) { Posizione += v; }

void cIntervento::AssegnaPosizione(PuntoR p) {
    Posizione = p;
    CostruisciSagoma();
}

double cIntervento::Altezza() { return 0.0; }

double cIntervento::Resistenza(double, cPolilinea*, int) { return 0.0; }

void cIntervento::IntervalloResistenza(double, double*, double*) {}

int cIntervento::IntersecaSuperficie(cPolilinea*) { return 0; }

double cIntervento::ForzaTiranti(PuntoR, PuntoR) { return 0.0; }

void cIntervento::ImpostaAttivo(int attivo) { Attivo = attivo; }

void cIntervento::DiagrammiResistenza(cPoligono*, cPoligono*) {}

int cIntervento::Uguale(const cIntervento* altro) const { return altro == this; }

// ---------------------------------------------------------------------------
// Binary record, base part

namespace {

// The numbers from the position to the third reserve, in the order of the
// data file; the text form of the older projects holds them in this order
// too.
constexpr auto CampiNumericiBase = [](auto& s, auto& o) {
    s.F64(o.Posizione.x);
    s.F64(o.Posizione.y);
    s.F64(o.AltezzaScavo);
    s.F64(o.Riserva1);
    s.F64(o.PuntoScavo.x);
    s.F64(o.PuntoScavo.y);
    s.F64(o.ResistenzaUtente);
    s.F64(o.Riserva2);
    s.I32(o.Attivo);
    s.F64(o.PesoVolume);
    s.I32(o.RiservaInt1);
    s.F64(o.GradoSicurezza);
    s.F64(o.CoeffResistenza);
    s.F64(o.Riserva3);
};

// The base record. Up to release 20131217 the outline has the short form
// and no colour is stored; up to 20140701 the strength mode takes one byte.
constexpr auto CampiBase = [](auto& s, auto& o, int32_t release) {
    using S = decltype(s);
    if constexpr (InLettura<S>) {
        const int letta = release > RELEASE_INTERVENTO_COLORE ? o.Sagoma.LeggiBinario(s, 1)
                                                                : o.Sagoma.LeggiBinarioSemplice(s);
        if (!letta) {
            s.Fallisci();
            return;
        }
    } else {
        o.Sagoma.ScriviBinario(s);
    }
    TestoCampo(s, o.Nome, sizeof o.Nome, sizeof o.Nome);
    CampiNumericiBase(s, o);
    if (release > RELEASE_INTERVENTO_MODO_INT) {
        s.I32(o.ModoResistenza);
    } else if constexpr (InLettura<S>) {
        uint8_t modo = 0;
        if (s.U8(modo)) o.ModoResistenza = modo;
    }
    s.I32(o.RiservaInt2);
    s.I32(o.RiservaInt3);
    s.I32(o.RiservaInt4);
    if (release > RELEASE_INTERVENTO_COLORE) s.I32(o.Colore);
};

}  // namespace

int cIntervento::Scrivi(BinWriter& w) const {
    CampiBase(w, *this, std::numeric_limits<int32_t>::max());
    return w.Ok() ? 1 : 0;
}

int cIntervento::Leggi(BinReader& r, int release) {
    ResistenzaCalcolata = 0;
    CampiBase(r, *this, release);
    return r.Ok() ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Text form, base part

int cIntervento::LeggiTesto(std::FILE* f) {
    ResistenzaCalcolata = 0;
    if (!f) return 0;
    if (Sagoma.LeggiTesto(f) < 1) return 0;
    // In the form the binary reader gives back (a closing vertex repeated
    // in the text is dropped), so that the imported outline is saved and
    // opened unchanged.
    Sagoma.ChiudiComeLettura();
    int rosso = 0, verde = 0, blu = 0;
    if (std::fscanf(f, "%d %d %d\n", &rosso, &verde, &blu) != 3) return 0;
    // Components out of 0..255 wrap as the 32-bit sum always did, without
    // the signed overflow.
    Colore = static_cast<TColor>(static_cast<uint32_t>(rosso) + 256u * static_cast<uint32_t>(verde) +
                                 65536u * static_cast<uint32_t>(blu));
    // The name is one word in the file: every '&' stands for a blank. The
    // field holds 63 characters and its terminating NUL.
    std::string nome;
    if (!LeggiParola(f, nome, sizeof(Nome) - 1)) return 0;
    for (char& c : nome)
        if (c == '&') c = ' ';
    ImpostaNome(Cp1252ToUtf8(nome).c_str());
    if (std::fscanf(f, "\n") < 0) return 0;
    LettoreTesto l(f);
    CampiNumericiBase(l, *this);
    l.I32(ModoResistenza);
    return l.Ok() ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Weight in a strip, name label, excavated region

double cIntervento::PesoInStriscia(double x1, double x2, PuntoR* baricentro) const {
    if (Sagoma.nVertici < 3) return 0.0;
    PuntoR minimo = Sagoma.PuntoMinimo();
    PuntoR massimo = Sagoma.PuntoMassimo();
    RettangoloR r(PuntoR(x1, minimo.y - 100.0), PuntoR(x2, massimo.y + 100.0));
    cPoligono parte = Sagoma.TagliaRettangolo(r, 0.001);
    if (parte.nVertici < 3) return 0.0;
    PuntoR g;
    double area = parte.Area(&g);
    if (baricentro) *baricentro = g;
    return area * PesoVolume;
}

double PesoInStriscia(const cIntervento* intervento, double x1, double x2, PuntoR* baricentro) {
    if (!intervento) return 0.0;
    return intervento->PesoInStriscia(x1, x2, baricentro);
}

void DisegnaNomeIntervento(const cIntervento* intervento, Ze_Dxf dxf, double scala) {
    if (!intervento || scala == 0.0) return;
    std::string nome = TestoDaCampo(intervento->Nome, sizeof(intervento->Nome));
    int w = 0;
    if (dxf.Canvas) w = static_cast<int>(dxf.Canvas->TextWidth(nome) / scala);
    PuntoR p = intervento->Posizione;
    PuntoR a(p.x, p.y + 1.5);
    double spessore = dxf.Pen ? dxf.Pen->Width : dxf.SpessorePenna;
    ScegliPenna(&dxf, clBlack, psDash, spessore, 0);
    dxf.LineaR(a, PuntoR(p.x, p.y + 1.5 + w), scala);
    if (dxf.Canvas) {
        dxf.Canvas->SetTextAlign(TA_BOTTOM);
        dxf.Canvas->SetBkMode(TRANSPARENT);
    }
    dxf.TestoR(a * scala, nome);
    if (dxf.Pen) dxf.Pen->Style = psSolid;
}

cPoligono PoligonoScavo(cIntervento* intervento, const cPolilinea* profilo) {
    cPoligono vuoto;
    if (!intervento || !profilo) return vuoto;
    if (intervento->AltezzaScavo == 0.0 || !intervento->Attivo) return vuoto;
    PuntoR b = intervento->Posizione - PuntoR(0.0, intervento->AltezzaScavo);
    double w = profilo->IngombroX();
    LPointR x = profilo->IntersezioniRetta(b - PuntoR(w, 0.0), b, 0);
    if (x.count == 0) return vuoto;
    intervento->PuntoScavo = *x.Ultimo();
    cPolilinea scavo;
    scavo.Aggiungi(intervento->PuntoScavo);
    scavo.Aggiungi(b);
    scavo.Aggiungi(intervento->Posizione);
    return profilo->PoligonoTraPolilinee(scavo);
}

const char* NomeTipoIntervento(int tipo) {
    switch (tipo) {
        case TIPO_MURO: return Testo("Muro di sostegno", "Retaining wall");
        case TIPO_PARATIA: return Testo("Paratia di pali", "Sheet piles");
        case TIPO_TIRANTE: return Testo("Tirante", "Anchor");
        case TIPO_GRADONE: return Testo("Gradoni", "Gabions");
        case TIPO_TERRA_ARMATA: return Testo("Terra armata", "Reinforced earth");
        default: return "";
    }
}

// ---------------------------------------------------------------------------
// Creation, copy and records of any kind

cIntervento* CreaIntervento(int tipo) {
    switch (tipo) {
        case TIPO_MURO: return new cMuro();
        case TIPO_PARATIA: return new cParatia();
        case TIPO_TIRANTE: return new cTirante();
        case TIPO_GRADONE: return new cGradone();
        case TIPO_TERRA_ARMATA: return new cTerraArmata();
        default: return nullptr;
    }
}

cIntervento* CreaIntervento(int tipo, PuntoR posizione) {
    switch (tipo) {
        case TIPO_MURO: return new cMuro(posizione);
        case TIPO_PARATIA: return new cParatia(posizione);
        case TIPO_TIRANTE: return new cTirante(posizione);
        case TIPO_GRADONE: return new cGradone(posizione);
        case TIPO_TERRA_ARMATA: return new cTerraArmata(posizione);
        default: return nullptr;
    }
}

cIntervento* CopiaIntervento(const cIntervento* o) {
    if (!o) return nullptr;
    switch (o->Tipo) {
        case TIPO_MURO:
            if (auto m = dynamic_cast<const cMuro*>(o)) return new cMuro(*m);
            return nullptr;
        case TIPO_PARATIA:
            if (auto p = dynamic_cast<const cParatia*>(o)) return new cParatia(*p);
            return nullptr;
        case TIPO_TIRANTE:
            if (auto t = dynamic_cast<const cTirante*>(o)) return new cTirante(*t);
            return nullptr;
        case TIPO_GRADONE:
            if (auto g = dynamic_cast<const cGradone*>(o)) return new cGradone(*g);
            return nullptr;
        case TIPO_TERRA_ARMATA:
            if (auto a = dynamic_cast<const cTerraArmata*>(o)) return new cTerraArmata(*a);
            return nullptr;
        default: return nullptr;
    }
}

namespace {

template <typename T>
int AssegnaDi(cIntervento* d, const cIntervento* s) {
    auto td = dynamic_cast<T*>(d);
    auto ts = dynamic_cast<const T*>(s);
    if (!td || !ts) return 0;
    *td = *ts;
    return 1;
}

}  // namespace

int AssegnaIntervento(cIntervento* destinazione, const cIntervento* sorgente) {
    if (!destinazione || !sorgente || destinazione->Tipo != sorgente->Tipo) return 0;
    if (destinazione == sorgente) return 1;
    switch (sorgente->Tipo) {
        case TIPO_MURO: return AssegnaDi<cMuro>(destinazione, sorgente);
        case TIPO_PARATIA: return AssegnaDi<cParatia>(destinazione, sorgente);
        case TIPO_TIRANTE: return AssegnaDi<cTirante>(destinazione, sorgente);
        case TIPO_GRADONE: return AssegnaDi<cGradone>(destinazione, sorgente);
        case TIPO_TERRA_ARMATA: return AssegnaDi<cTerraArmata>(destinazione, sorgente);
        default: return 0;
    }
}

int ScriviIntervento(BinWriter& w, const cIntervento* intervento) {
    if (!intervento) return 0;
    w.I32(intervento->Tipo);
    return intervento->Scrivi(w);
}

cIntervento* LeggiIntervento(BinReader& r, int release) {
    int32_t tipo = -1;
    if (!r.I32(tipo)) return nullptr;
    // Owned until it is whole: a reading cut by memory that runs short
    // (std::bad_alloc) frees it on its way out.
    std::unique_ptr<cIntervento> p(CreaIntervento(tipo));
    if (!p) {
        // An unknown kind: its record cannot be measured, so the stream
        // cannot go on.
        r.Fallisci();
        return nullptr;
    }
    if (!p->Leggi(r, release) || !r.Ok()) return nullptr;
    return p.release();
}

cIntervento* LeggiInterventoTesto(std::FILE* f) {
    if (!f) return nullptr;
    int tipo = -1;
    if (std::fscanf(f, "%d\n", &tipo) != 1) return nullptr;
    std::unique_ptr<cIntervento> p(CreaIntervento(tipo));
    if (!p || !p->LeggiTesto(f)) return nullptr;
    return p.release();
}
