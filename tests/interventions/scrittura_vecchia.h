// Writers of the older release forms of the base part of every intervention
// record and of the wall and sheet-pile wall records, kept apart from the
// program's writer (which always writes the current form) so that the
// readers can be fed what older files hold:
//   - up to 20131217: the outline as a bare count and points, no colour, no
//     cover / bar diameter / fyk in the wall and in the sheet-pile wall;
//   - up to 20140326: no compression steel percentage in the wall;
//   - up to 20140701: the strength mode in one byte;
//   - before 20181215: no generic-section values in the sheet-pile wall.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "U_muro.h"
#include "U_paratia.h"
#include "U_tirante.h"
#include "Ze_stream.h"

// The current form, as the program's writer writes it.
inline std::vector<uint8_t> Bytes(const cIntervento& o) {
    BinWriter w;
    o.Scrivi(w);
    return w.Buffer();
}

namespace vecchio {

inline void Base(BinWriter& w, const cIntervento& o, int R) {
    if (R > 20131217) {
        o.Sagoma.ScriviBinario(w);
    } else {
        w.I32(o.Sagoma.nVertici);
        for (int i = 0; i < o.Sagoma.nVertici; ++i) {
            w.F64(o.Sagoma.vertici[i].x);
            w.F64(o.Sagoma.vertici[i].y);
        }
    }
    w.Testo(std::string(o.Nome, strnlen(o.Nome, sizeof(o.Nome))), sizeof(o.Nome));
    for (double v : {o.Posizione.x, o.Posizione.y, o.AltezzaScavo, o.Riserva1, o.PuntoScavo.x, o.PuntoScavo.y,
                     o.ResistenzaUtente, o.Riserva2})
        w.F64(v);
    w.I32(o.Attivo);
    w.F64(o.PesoVolume);
    w.I32(o.RiservaInt1);
    w.F64(o.GradoSicurezza);
    w.F64(o.CoeffResistenza);
    w.F64(o.Riserva3);
    if (R > 20140701)
        w.I32(o.ModoResistenza);
    else
        w.U8(static_cast<uint8_t>(o.ModoResistenza));
    w.I32(o.RiservaInt2);
    w.I32(o.RiservaInt3);
    w.I32(o.RiservaInt4);
    if (R > 20131217) w.I32(o.Colore);
}

inline void Tirante(BinWriter& w, const cTirante& t, int R) {
    Base(w, t, R);
    for (double v : {t.Lunghezza, t.Inclinazione, t.Diametro, t.Interasse, t.LarghezzaCordolo, t.AltezzaCordolo,
                     t.Tiro, t.PosizioneCordolo, t.LunghezzaFondazione, t.RiservaT})
        w.F64(v);
    w.I32(t.TipoTirante);
    t.Diagramma.ScriviBinario(w);
}

inline void Paratia(BinWriter& w, const cParatia& p, int R) {
    Base(w, p, R);
    for (double v : {p.Lunghezza, p.DiametroPali, p.InterassePali, p.LarghezzaCordolo, p.AltezzaCordolo, p.Rck,
                     p.DiametroTubolare, p.SpessoreTubolare, p.AltezzaInefficace})
        w.F64(v);
    w.I32(p.TipoPali);
    w.I32(p.NumeroTiranti);
    w.F64(p.RiservaP1);
    w.F64(p.RiservaP2);
    w.I32(p.RiservaPInt);
    w.F64(p.PercentualeArmatura);
    w.F64(p.MomentoUltimo);
    if (R > 20131217) {
        w.F64(p.Copriferro);
        w.F64(p.DiametroFerri);
        w.F64(p.Fyk);
    }
    w.I32(p.NumeroDiagrammi);
    for (int i = 0; i < p.NumeroDiagrammi; ++i) p.Diagrammi[i].ScriviBinario(w);
    if (p.NumeroTiranti > 0)
        for (int i = 0; i < p.NumeroDiagrammi; ++i) w.F64(p.LivelliTiro[i]);
    for (int i = 0; i < p.NumeroTiranti; ++i) Tirante(w, *p.Tiranti[i], R);
    if (R >= 20181215)
        for (double v : {p.ModuloElastico, p.InerziaSezione, p.AreaSezione, p.TaglioSezione, p.MomentoSezione})
            w.F64(v);
}

inline void Muro(BinWriter& w, const cMuro& m, int R) {
    Base(w, m, R);
    for (double v : {m.AltezzaParamento, m.SpessoreTesta, m.InclinazioneEsterna, m.InclinazioneInterna,
                     m.SpessoreFondazione, m.MensolaMonte, m.MensolaValle, m.AltezzaDente, m.LarghezzaDente, m.Rck,
                     m.SpessoreBase, m.LunghezzaFondazione})
        w.F64(v);
    w.I32(m.PosizioneDente);
    w.I32(m.NumeroPali);
    w.I32(m.NumeroTiranti);
    for (double v : {m.MomentoStabilizzante, m.ResistenzaScorrimento, m.AttritoBase, m.PercentualeTesa}) w.F64(v);
    if (R > 20140326) w.F64(m.PercentualeCompressa);
    w.F64(m.MomentoUltimoParamento);
    w.F64(m.TaglioParamento);
    if (R > 20131217) {
        w.F64(m.Copriferro);
        w.F64(m.DiametroFerri);
        w.F64(m.Fyk);
    }
    w.I32(m.NumeroDiagrammi);
    for (int i = 0; i < m.NumeroDiagrammi; ++i) m.Diagrammi[i].ScriviBinario(w);
    for (int i = 0; i < m.NumeroPali; ++i) Paratia(w, *m.Pali[i], R);
    for (int i = 0; i < m.NumeroTiranti; ++i) Tirante(w, *m.Tiranti[i], R);
}

}  // namespace vecchio
