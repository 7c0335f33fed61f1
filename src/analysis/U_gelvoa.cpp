#include "U_gelvoa.h"

#include <cstring>
#include <string>

#include "Ze_stream.h"

namespace {

void ScriviStato(BinWriter& w, const ParametriStatoLimite& s) {
    w.F64(s.Valore1);
    w.F64(s.Valore2);
    w.F64(s.Ag);
    w.F64(s.F0);
    w.F64(s.TcStar);
}

void LeggiStato(BinReader& r, ParametriStatoLimite& s) {
    r.F64(s.Valore1);
    r.F64(s.Valore2);
    r.F64(s.Ag);
    r.F64(s.F0);
    r.F64(s.TcStar);
}

}  // namespace

int cGelvoa::Scrivi(BinWriter& w) const {
    w.I32(VitaNominale);
    w.I32(ClasseUso);
    w.I32(TipoCostruzione);
    w.I32(VitaRiferimento);
    for (int32_t p : PuntiReticolo) w.I32(p);
    w.F64(Latitudine);
    w.F64(Longitudine);
    w.F64(PuntoSito.x);
    w.F64(PuntoSito.y);
    for (const ParametriStatoLimite& s : StatiLimite) ScriviStato(w, s);
    ScriviTestoCampo(w, Comune, sizeof Comune, DimensioneNome);
    ScriviTestoCampo(w, Regione, sizeof Regione, DimensioneNome);
    ScriviTestoCampo(w, Provincia, sizeof Provincia, DimensioneNome);
    return w.Ok() ? 1 : 0;
}

int cGelvoa::Leggi(BinReader& r) {
    if (!r.Contiene(1, Dimensione)) return 0;
    cGelvoa t;
    r.I32(t.VitaNominale);
    r.I32(t.ClasseUso);
    r.I32(t.TipoCostruzione);
    r.I32(t.VitaRiferimento);
    for (int32_t& p : t.PuntiReticolo) r.I32(p);
    r.F64(t.Latitudine);
    r.F64(t.Longitudine);
    r.F64(t.PuntoSito.x);
    r.F64(t.PuntoSito.y);
    for (ParametriStatoLimite& s : t.StatiLimite) LeggiStato(r, s);
    LeggiTestoCampo(r, t.Comune, sizeof t.Comune, DimensioneNome);
    LeggiTestoCampo(r, t.Regione, sizeof t.Regione, DimensioneNome);
    LeggiTestoCampo(r, t.Provincia, sizeof t.Provincia, DimensioneNome);
    if (!r.Ok()) return 0;
    *this = t;
    return 1;
}
