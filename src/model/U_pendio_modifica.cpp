// Editing the slope model: surfaces cut the strata and merge them again,
// points are inserted, split, moved and deleted, the whole model is shifted,
// translated and mirrored. The checks that keep the model valid (simple
// strata, surfaces that never turn back, strata that fill the soil body) are
// here too.
//
// Surfaces and strata keep indices into the model's point list; after every
// change their polylines and polygons are rebuilt from this model's own
// point list.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Dati.h"
#include "Pl_messaggi.h"
#include "U_intervento.h"
#include "U_pendio.h"
#include "Ze_lingua.h"
#include "Ze_utility.h"

namespace {

// Within this distance a crossing is taken for the polyline's second or
// second-to-last vertex (the point snap of the graphic input).
double TolleranzaPuntiGriglia() { return OpzioniGriglia.TolleranzaPunto; }

void RicostruisciPolilinea(cSuperficie& s, const LPointR& punti) {
    const int evidenziata = s.Polilinea.evidenziata;
    s.Polilinea = cPolilinea(s.NumeroPunti, s.Indici, punti);
    s.Polilinea.evidenziata = evidenziata;
}

// The polygon of the addressed points (counter-clockwise), then the label
// goes to the centroid.
void RicostruisciPoligono(cStrato& s, const LPointR& punti) {
    const short evidenziato = s.Poligono.evidenziato;
    std::vector<PuntoR> v(static_cast<size_t>(std::max(s.NumeroPunti, 0)));
    for (int i = 0; i < s.NumeroPunti; ++i) {
        const int k = s.Indici[i];
        v[static_cast<size_t>(i)] = (k >= 0 && k < punti.count) ? punti.points[k] : PuntoR();
    }
    s.Poligono = s.NumeroPunti > 0 ? cPoligono(v.data(), s.NumeroPunti) : cPoligono();
    s.Poligono.evidenziato = evidenziato;
    s.CentraEtichetta();
}

// A counter-clockwise copy of the polygon's vertices (the corner settings
// dropped: a stratum outline has none).
cPoligono Antiorario(const cPoligono& q) {
    if (q.NumeroVertici() == 0) return cPoligono();
    return cPoligono(q.Vertici(), q.NumeroVertici());
}

// A polyline whose vertices are reversed and then put in order of abscissa
// (a stable sort keeps the order of the vertices of a vertical step).
void OrdinaPerAscissa(cPolilinea& l) {
    const int n = l.NumeroVertici();
    std::reverse(l.Vertici(), l.Vertici() + n);
    std::stable_sort(l.Vertici(), l.Vertici() + n, [](PuntoR a, PuntoR b) { return a.x < b.x; });
}

// The soil record of index s in the table t (null when there is none).
RecordTerreno* TerrenoTabella(RecordTerreno* t, int s) {
    if (!t || s < 0) return nullptr;
    if (t == Terreni && s >= ContatoriLavoro.NumeroTerreni) return nullptr;
    return t + s;
}

}  // namespace

// ---------------------------------------------------------------------------
// Candidate surfaces and the stratum they cut

void FiltraIntersezioniEstreme(const cPolilinea& l, LPointR& c) {
    const int n = l.NumeroVertici();
    if (n < 2) {
        c.Svuota();
        return;
    }
    c.OrdinaXY(0);
    const double t = TolleranzaPuntiGriglia();
    const int i0 = c.Trova(l.Vertice(1), t, 0);
    const int i1 = c.Trova(l.Vertice(n - 2), t, 0);
    if (i0 < 0 || i1 < 0) {
        c.Svuota();
        return;
    }
    LPointR tenuti;
    for (int i = 0; i < c.count; ++i)
        if (i == i0 || i == i1) tenuti.Aggiungi(*c.Punto(i));
    c = tenuti;
}

int cPendio::VerificaNuovaSuperficie(cPolilinea& l) {
    const int n = l.NumeroVertici();
    if (n < 2) return 0;
    for (int i = 0; Strati && i + 1 < n; ++i)
        for (int j = 0; j < NumeroStrati; ++j)
            if (Strati[j].Poligono.TrovaLatoCoincidente(l.Vertice(i), l.Vertice(i + 1)) >= 0) return -1;
    if (NumeroSuperfici == 0 || !Superfici) {
        const cPoligono rettangolo(Vertice1.x, Vertice1.y, Vertice2.x, Vertice2.y);
        LPointR c = l.IntersezioniPoligono(rettangolo);
        for (int i = c.count - 1; i >= 0; --i) {
            const PuntoR p = *c.Punto(i);
            if (p.y >= Vertice2.y && p.Distanza(Vertice2) >= 0.001) {
                c.Elimina(i);
                if (l.NumeroVertici() > 0) l.EliminaVertice(l.NumeroVertici() - 1);
            }
        }
        return c.count > 1 ? 2 : 0;
    }
    if (Superfici[0].Polilinea.PosizionePolilinea(l) == 1) return -2;
    for (int j = 0; Strati && j < NumeroStrati; ++j)
        if (l.IntersezioniPoligono(Strati[j].Poligono).count == 2) return 2;
    return 0;
}

int cPendio::TrovaStratoTagliato(cPolilinea& l, LPointR& intersezioni, cPoligono& poligono, int* trovato) const {
    if (trovato) *trovato = 0;
    intersezioni.Svuota();
    // A straight line gets its midpoint as a vertex, so that it has a
    // vertex inside the stratum to score; it goes again at the end.
    const bool medio = l.NumeroVertici() == 2;
    if (medio) l.Inserisci(1, l.Vertice(0).PuntoMedio(l.Vertice(1)));
    int risultato = -1;
    if (NumeroSuperfici == 0 || !Superfici) {
        poligono = cPoligono(Vertice1.x, Vertice1.y, Vertice2.x, Vertice2.y);
        intersezioni = l.IntersezioniPoligono(poligono);
        if (trovato) *trovato = intersezioni.count >= 2 ? 1 : 0;
    } else {
        int punteggioMigliore = 0;
        for (int k = 0; Strati && k < NumeroStrati; ++k) {
            const cStrato& s = Strati[k];
            LPointR c = l.IntersezioniPoligono(s.Poligono);
            if (c.count > 2) FiltraIntersezioniEstreme(l, c);
            if (c.count != 2) continue;
            double a0 = l.AscissaCurvilinea(*c.Punto(0));
            double a1 = l.AscissaCurvilinea(*c.Punto(1));
            if (a0 > a1) std::swap(a0, a1);
            int punteggio = 0;
            for (int i = 0; i < l.NumeroVertici(); ++i) {
                const PuntoR v = l.Vertice(i);
                const double a = l.AscissaCurvilinea(v);
                if (a >= a0 && a <= a1 && s.PuntoInterno(v)) punteggio += 2;
            }
            if (punteggio == 0 && s.PuntoInterno(c.Punto(0)->PuntoMedio(*c.Punto(1)))) punteggio += 1;
            if (punteggio > punteggioMigliore) {
                punteggioMigliore = punteggio;
                risultato = k;
                intersezioni = c;
            }
        }
        if (risultato >= 0) {
            poligono = Strati[risultato].Poligono;
            if (trovato) *trovato = 1;
        } else {
            intersezioni.Svuota();
        }
    }
    if (medio) l.EliminaVertice(1);
    return risultato;
}

// ---------------------------------------------------------------------------
// Inserting and deleting surfaces

int cPendio::InserisciSuperficie(cPolilinea& l, RecordTerreno* terreni, int indiceTerreno, std::string* motivo) {
    if (l.NumeroVertici() < 2) return 0;
    // A stretch at an end along an existing boundary stays that boundary.
    cPolilinea proprio = l;
    if (!TogliTrattiComuni(proprio, motivo)) return 0;
    LPointR c;
    cPoligono q;
    int trovato = 0;
    const int k = TrovaStratoTagliato(proprio, c, q, &trovato);
    // Two crossings are needed to split anything; more would cut the
    // outline into more than two parts.
    if (!trovato || c.count != 2) return 0;
    // Everything that may still refuse is worked out on copies first, so
    // that a refusal leaves the model and the polyline as they were.
    const PuntoR c0 = *c.Punto(0);
    const PuntoR c1 = *c.Punto(1);
    cPolilinea lavoro = proprio;
    lavoro.InserisciSuLato(c0);
    lavoro.InserisciSuLato(c1);
    PuntoR p0 = c0;
    PuntoR p1 = c1;
    int i0 = lavoro.TrovaVertice(p0);
    int i1 = lavoro.TrovaVertice(p1);
    if (i0 < 0 || i1 < 0 || i0 == i1) return 0;
    // The crossing met first along the polyline is P0: the part of the
    // outline from P0 forward to P1 is then the one below the surface.
    if (i0 > i1) {
        std::swap(i0, i1);
        std::swap(p0, p1);
    }
    q.InserisciSuLato(p0);
    q.InserisciSuLato(p1);
    const int v0 = q.TrovaVertice(p0);
    const int v1 = q.TrovaVertice(p1);
    if (v0 < 0 || v1 < 0 || v0 == v1) return 0;

    // The crossings become model points and vertices of the surfaces and
    // strata edges they lie on.
    const int evidenziata = l.evidenziata;
    l = lavoro;
    l.evidenziata = evidenziata;
    InserisciPunto(c0, 1);
    InserisciPunto(c1, 1);
    cPoligono* parti = q.Dividi(v0, v1);
    for (int i = i1 - 1; i >= i0 + 1; --i) parti[0].AccodaVertice(l.Vertice(i));
    for (int i = i0 + 1; i <= i1 - 1; ++i) parti[1].AccodaVertice(l.Vertice(i));
    const cPoligono sotto = Antiorario(parti[0]);
    const cPoligono sopra = Antiorario(parti[1]);
    delete[] parti;

    // The surface between the crossings.
    for (int i = l.NumeroVertici() - 1; i > i1; --i) l.EliminaVertice(i);
    for (int i = i0 - 1; i >= 0; --i) l.EliminaVertice(i);
    cSuperficie superficie;
    std::vector<int> indici;
    for (int i = 0; i < l.NumeroVertici(); ++i) {
        int j = Punti.Trova(l.Vertice(i), 0, 0);
        if (j < 0) j = Punti.Aggiungi(l.Vertice(i)) - 1;
        indici.push_back(j);
    }
    superficie.NumeroPunti = static_cast<int>(indici.size());
    superficie.Indici = new int[indici.size()];
    std::copy(indici.begin(), indici.end(), superficie.Indici);
    RicostruisciPolilinea(superficie, Punti);
    AggiungiSuperficie(superficie);

    RecordTerreno* terreno = TerrenoTabella(terreni, indiceTerreno);
    cStrato nuovo;
    nuovo.AssegnaTerreno(terreno, indiceTerreno);
    if (k < 0) {
        // The ground profile: the part below it is the first stratum.
        nuovo.Poligono = sotto;
        AggiungiStrato(nuovo);
    } else {
        Strati[k].Poligono = sotto;
        Strati[k].RicostruisciIndici(Punti);
        Strati[k].AggiornaEstremi();
        nuovo.Poligono = sopra;
        AggiungiStrato(nuovo);
    }
    cStrato& ultimo = Strati[NumeroStrati - 1];
    ultimo.RicostruisciIndici(Punti);
    ultimo.AggiornaEstremi();
    EliminaVerticiDoppiStrati();
    EliminaPuntiDoppiSuperfici();
    return 1;
}

int cPendio::SpezzaSuperficie(int k, int v) {
    if (!Superfici || k <= 0 || k >= NumeroSuperfici) return 0;
    const int n = Superfici[k].NumeroPunti;
    if (v <= 0 || v >= n - 1) return 0;
    cSuperficie coda;
    coda.NumeroPunti = n - v;
    coda.Indici = new int[static_cast<size_t>(n - v)];
    std::copy(Superfici[k].Indici + v, Superfici[k].Indici + n, coda.Indici);
    RicostruisciPolilinea(coda, Punti);
    cSuperficie& s = Superfici[k];
    int* testa = new int[static_cast<size_t>(v + 1)];
    std::copy(s.Indici, s.Indici + v + 1, testa);
    delete[] s.Indici;
    s.Indici = testa;
    s.NumeroPunti = v + 1;
    RicostruisciPolilinea(s, Punti);
    AggiungiSuperficie(coda);
    return 1;
}

int cPendio::StratiAdiacenti(int k, int* primo, int* secondo) const {
    if (primo) *primo = -1;
    if (secondo) *secondo = -1;
    if (!Superfici || k < 0 || k >= NumeroSuperfici) return 0;
    const cSuperficie& s = Superfici[k];
    const int n = s.NumeroPunti;
    if (n < 2 || s.Polilinea.NumeroVertici() < 2) return 0;
    for (int i = 1; i <= n - 2; ++i)
        if (SuperficiConPunto(s.Indici[i]) > 1) return 0;
    const PuntoR prova = s.Polilinea.NumeroVertici() > 2 ? s.Polilinea.Vertice(1)
                                                         : s.Polilinea.Vertice(0).PuntoMedio(s.Polilinea.Vertice(1));
    int a = -1, b = -1;
    for (int j = 0; Strati && j < NumeroStrati; ++j) {
        if (!Strati[j].Poligono.PuntoInterno(prova, 1)) continue;
        if (a < 0) {
            a = j;
        } else {
            b = j;
            break;
        }
    }
    if (primo) *primo = a;
    if (secondo) *secondo = b;
    return a >= 0 && b >= 0 ? 1 : 0;
}

int cPendio::EliminaSuperficie(int k) {
    if (NumeroSuperfici == 0 || !Superfici || k < 0 || k >= NumeroSuperfici) return 0;
    if (NumeroSuperfici == 1) {
        Azzera();
        return 1;
    }
    int a = -1, b = -1;
    cPoligono unione;
    if (StratiAdiacenti(k, &a, &b)) unione = Strati[a].Poligono.UnisciAdiacente(Strati[b].Poligono);
    // Two strata that share no side cannot be merged into one outline.
    if (unione.NumeroVertici() < 3) {
        ShowMessage(Testo("Impossibile eliminare la superficie selezionata!", "Can not delete the selected surface"));
        return 0;
    }
    for (int i = Superfici[k].NumeroPunti - 2; i >= 1; --i) RimuoviPunto(Superfici[k].Indici[i]);
    Strati[a].Poligono = Antiorario(unione);
    Strati[a].RicostruisciIndici(Punti);
    EliminaStrato(b);
    AggiornaStrati(-1);

    TogliDaArray(Superfici, NumeroSuperfici, k);
    return 1;
}

int cPendio::RimuoviPunto(int i) {
    if (i < 0 || i >= Punti.count) return 0;
    for (int k = 0; Superfici && k < NumeroSuperfici; ++k) {
        Superfici[k].EliminaIndice(i);
        Superfici[k].DecrementaIndici(i);
    }
    for (int k = 0; Strati && k < NumeroStrati; ++k) {
        Strati[k].EliminaIndice(i);
        Strati[k].DecrementaIndici(i);
    }
    Punti.Elimina(i);
    for (int k = 0; Superfici && k < NumeroSuperfici; ++k) RicostruisciPolilinea(Superfici[k], Punti);
    for (int k = 0; Strati && k < NumeroStrati; ++k) RicostruisciPoligono(Strati[k], Punti);
    return 1;
}

int cPendio::EliminaStrato(int i) {
    if (NumeroStrati == 0 || !Strati || i < 0 || i >= NumeroStrati) return 0;
    Strati[i].Svuota();
    TogliDaArray(Strati, NumeroStrati, i);
    return 1;
}

void cPendio::EliminaVerticiDoppiStrati() {
    for (int k = 0; Strati && k < NumeroStrati; ++k) {
        cStrato& s = Strati[k];
        // Neighbours in a ring: the last and the first too.
        int j = 0;
        while (s.NumeroPunti > 1 && j < s.NumeroPunti) {
            const int seguente = j + 1 < s.NumeroPunti ? j + 1 : 0;
            if (s.Indici[j] == s.Indici[seguente]) {
                for (int t = j; t + 1 < s.NumeroPunti; ++t) s.Indici[t] = s.Indici[t + 1];
                --s.NumeroPunti;
            } else {
                ++j;
            }
        }
    }
}

void cPendio::EliminaPuntiDoppiSuperfici() {
    for (int k = 0; Superfici && k < NumeroSuperfici; ++k) {
        cSuperficie& s = Superfici[k];
        int j = 0;
        while (j + 1 < s.NumeroPunti) {
            if (s.Indici[j] == s.Indici[j + 1]) {
                for (int t = j; t + 1 < s.NumeroPunti; ++t) s.Indici[t] = s.Indici[t + 1];
                --s.NumeroPunti;
            } else {
                ++j;
            }
        }
    }
}

int cPendio::AggiornaStrati(int i) {
    for (int k = 0; Strati && k < NumeroStrati; ++k)
        if (i == -1 || Strati[k].IndicePunto(i) >= 0) Strati[k].AggiornaEstremi();
    return 1;
}

void cPendio::CostruisciDaImportazione(int n, const int* inizi, int numeroPunti, const PuntoR* punti) {
    if (n <= 0 || !inizi || !punti || numeroPunti <= 0) return;
    std::vector<cPolilinea> linee(static_cast<size_t>(n));
    for (int j = 0; j < n; ++j) {
        // Each range is kept inside the point array.
        const int da = std::clamp(inizi[j], 0, numeroPunti);
        const int a = j + 1 < n ? std::clamp(inizi[j + 1], da, numeroPunti) : numeroPunti;
        cPolilinea& l = linee[static_cast<size_t>(j)];
        for (int i = da; i < a; ++i) l.AggiungiControllato(punti[i], 0);
        if (l.NumeroVertici() >= 2) l.Prolunga(Estensione.Larghezza);
    }
    for (cPolilinea& l : linee) {
        // A stretch along a boundary already built is that boundary.
        if (!TogliTrattiComuni(l, nullptr)) continue;
        cPolilinea lavoro;
        for (int i = 0; i < l.NumeroVertici(); ++i) {
            lavoro.AggiungiControllato(l.Vertice(i), 1);
            if (VerificaNuovaSuperficie(lavoro) == 2) {
                cPolilinea intera = l;
                InserisciSuperficie(intera, Terreni, 0);
                break;
            }
        }
    }
    const int nt = Terreni ? ContatoriLavoro.NumeroTerreni : 0;
    for (int i = 0; Strati && i < NumeroStrati; ++i) {
        const int t = std::min(i, nt - 1);
        Strati[i].AssegnaTerreno(t >= 0 ? Terreni + t : nullptr, t);
    }
}

// ---------------------------------------------------------------------------
// Validity

int cPendio::StratiValidi() const {
    for (int k = 0; Strati && k < NumeroStrati; ++k)
        if (!Strati[k].Poligono.NonAutointersecante() || !Strati[k].Poligono.Valido()) return 0;
    return 1;
}

int cPendio::SuperficiValide() const {
    for (int k = 0; Superfici && k < NumeroSuperfici; ++k)
        if (!Superfici[k].Polilinea.Monotona(0, 1)) return 0;
    return 1;
}

int cPendio::StratiCopronoPendio() const {
    const double a = PoligonoPendio().Area();
    double s = 0.0;
    for (int k = 0; Strati && k < NumeroStrati; ++k) s += Strati[k].Poligono.Area();
    return std::fabs(a - s) < 0.001 * a ? 1 : 0;
}

cPoligono cPendio::PoligonoPendio() const {
    cPoligono corpo;
    if (NumeroSuperfici < 1 || !Superfici) return corpo;
    const cPolilinea& profilo = Superfici[0].Polilinea;
    const int n = profilo.NumeroVertici();
    if (n < 2) return corpo;
    const PuntoR primo = profilo.Vertice(0);
    const PuntoR ultimo = profilo.Vertice(n - 1);
    cPoligono rettangolo(Vertice1.x, Vertice1.y, Vertice2.x, Vertice2.y);
    rettangolo.InserisciSuLato(primo);
    rettangolo.InserisciSuLato(ultimo);
    // A profile whose ends are not on the rectangle bounds no soil body.
    if (rettangolo.TrovaVertice(primo) < 0 || rettangolo.TrovaVertice(ultimo) < 0) return corpo;
    corpo.AccodaVertice(primo);
    PuntoR p = primo;
    for (int passi = 0; !p.Coincide(ultimo); ++passi) {
        if (passi > rettangolo.NumeroVertici()) return cPoligono();
        p = rettangolo.PuntoSuccessivo(p);
        corpo.AccodaVertice(p);
    }
    for (int i = n - 2; i >= 1; --i) corpo.AccodaVertice(profilo.Vertice(i));
    return corpo;
}

// ---------------------------------------------------------------------------
// Points

namespace {

// Puts the new model point n at p into the surface side (within the
// tolerance) and into every stratum edge through p.
void InserisciNelleSuperfici(cPendio& m, int n, PuntoR p, int superficie, int lato, double distanza,
                             double tolleranza) {
    if (distanza < tolleranza) {
        cSuperficie& s = m.Superfici[superficie];
        s.InserisciDopo(n, lato);
        RicostruisciPolilinea(s, m.Punti);
    }
    for (int k = 0; m.Strati && k < m.NumeroStrati; ++k) {
        cStrato& s = m.Strati[k];
        const int l = s.Poligono.TrovaLatoPunto(p);
        if (l < 0 || l >= s.NumeroPunti) continue;
        s.InserisciDopo(n, l);
        RicostruisciPoligono(s, m.Punti);
    }
}

// A new model point on the surface side nearest p: p itself, or with
// mezzeria the midpoint of that side. 0 when p is already a model point, -1
// when no surface side is near, else 1.
int InserisciVicino(cPendio& m, PuntoR p, int flag, bool mezzeria) {
    const double tolleranza = flag ? 0.001 : 100.0;
    if (m.Punti.Trova(p, 0, 0) >= 0) return 0;
    int lato = -1;
    double d = 1e20;
    const int k = m.SuperficieVicina(p, &lato, &d);
    if (k < 0) return -1;
    PuntoR q = p;
    if (mezzeria) {
        const cPolilinea& l = m.Superfici[k].Polilinea;
        q = l.Vertice(lato).PuntoMedio(l.Vertice(lato + 1));
    }
    const int n = m.Punti.Aggiungi(q) - 1;
    InserisciNelleSuperfici(m, n, q, k, lato, d, tolleranza);
    return 1;
}

}  // namespace

int cPendio::InserisciPunto(PuntoR p, int flag) { return InserisciVicino(*this, p, flag, false); }

int cPendio::SpezzaLato(PuntoR p, int flag) { return InserisciVicino(*this, p, flag, true); }

int cPendio::CancellaPunto(int i, std::string* motivo) {
    if (!Superfici || NumeroSuperfici < 1 || i < 0 || i >= Punti.count) return 0;
    auto rifiuto = [&](RifiutoCancellazione r) {
        if (motivo) *motivo = MotivoPuntoNonCancellato(i, r);
        return 0;
    };
    // The corners of the extent come first in the list.
    if (i < 4) return rifiuto(RifiutoCancellazione::Angolo);
    const cSuperficie& profilo = Superfici[0];
    if (profilo.NumeroPunti > 0 && (profilo.Indici[0] == i || profilo.Indici[profilo.NumeroPunti - 1] == i))
        return rifiuto(RifiutoCancellazione::EstremoProfilo);
    if (SuperficiConPunto(i) >= 2) return rifiuto(RifiutoCancellazione::Condiviso);
    const cPendio copia(*this);
    std::vector<char> superfici(static_cast<size_t>(NumeroSuperfici), 0);
    std::vector<char> strati(static_cast<size_t>(NumeroStrati), 0);
    for (int k = 0; k < NumeroSuperfici; ++k) {
        superfici[static_cast<size_t>(k)] = Superfici[k].IndicePunto(i) >= 0;
        Superfici[k].EliminaIndice(i);
        Superfici[k].DecrementaIndici(i);
    }
    for (int k = 0; Strati && k < NumeroStrati; ++k) {
        strati[static_cast<size_t>(k)] = Strati[k].IndicePunto(i) >= 0;
        Strati[k].EliminaIndice(i);
        Strati[k].DecrementaIndici(i);
    }
    Punti.Elimina(i);
    for (int k = 0; k < NumeroSuperfici; ++k)
        if (superfici[static_cast<size_t>(k)]) RicostruisciPolilinea(Superfici[k], Punti);
    for (int k = 0; Strati && k < NumeroStrati; ++k)
        if (strati[static_cast<size_t>(k)]) RicostruisciPoligono(Strati[k], Punti);
    if (!StratiCopronoPendio()) {
        AssegnaPendio(*this, copia);
        return rifiuto(RifiutoCancellazione::Copertura);
    }
    int nonValido = -1;
    for (int k = 0; Strati && k < NumeroStrati && nonValido < 0; ++k)
        if (!Strati[k].Poligono.NonAutointersecante() || !Strati[k].Poligono.Valido()) nonValido = k;
    if (nonValido >= 0) {
        // A stratum that was not valid before is named as it was, one that
        // the deletion spoils as it would be.
        const bool prima = !copia.MotivoStratoNonValido(nonValido).empty();
        const std::string perche = prima ? copia.MotivoStratoNonValido(nonValido) : MotivoStratoNonValido(nonValido);
        AssegnaPendio(*this, copia);
        if (motivo)
            *motivo = MotivoPuntoNonCancellato(
                i, prima ? RifiutoCancellazione::StratoGiaNonValido : RifiutoCancellazione::StratoNonValido, perche);
    }
    AggiornaInterventiProfilo(i);
    return nonValido < 0 ? 1 : 0;
}

int cPendio::CancellaPuntoVicino(PuntoR p) {
    if (Punti.count == 0) return 0;
    return CancellaPunto(PuntoVicino(p));
}

void cPendio::MuoviPunto(int i, PuntoR v) {
    if (i < 0 || i >= Punti.count) return;
    *Punti.Punto(i) += v;
    for (int k = 0; Strati && k < NumeroStrati; ++k) {
        if (Strati[k].IndicePunto(i) < 0) continue;
        RicostruisciPoligono(Strati[k], Punti);
        Strati[k].AggiornaEstremi();
    }
    for (int k = 0; Superfici && k < NumeroSuperfici; ++k)
        if (Superfici[k].IndicePunto(i) >= 0) RicostruisciPolilinea(Superfici[k], Punti);
}

int cPendio::VerificaPunto(int i, PuntoR v) {
    if (i < 0 || i >= Punti.count) return 0;
    // A move given here is applied as MuoviPunto applies it, so that the
    // checks see the moved surfaces and strata.
    if (v.x != 0.0 || v.y != 0.0) MuoviPunto(i, v);
    const int x = ArrotondaInt(Punti.Punto(i)->x, 100.0);
    if (x < ArrotondaInt(Vertice1.x, 100.0) || x > ArrotondaInt(Vertice2.x, 100.0)) return 0;
    if (!StratiValidi() || !SuperficiValide()) return 0;
    AggiornaStrati(i);
    return 1;
}

// ---------------------------------------------------------------------------
// Whole-model transforms

int cPendio::SpostaVerticale(double ymax, double ymin, double dy) {
    std::vector<std::pair<int, double>> spostati;
    for (int i = 4; i < Punti.count; ++i) {
        PuntoR& p = *Punti.Punto(i);
        if (std::fabs(p.y - ymin) <= 0.001) continue;  // on the bottom
        spostati.emplace_back(i, p.y);
        p.y += dy;
        if (p.y > ymax || p.y < ymin) {
            for (const auto& [j, y] : spostati) Punti.Punto(j)->y = y;
            return 0;
        }
    }
    for (int k = 0; Superfici && k < NumeroSuperfici; ++k) RicostruisciPolilinea(Superfici[k], Punti);
    for (int k = 0; Strati && k < NumeroStrati; ++k) RicostruisciPoligono(Strati[k], Punti);
    AggiornaStrati(-1);
    TraslaCarichi(0.0);
    TraslaInterventi(0.0);
    return 1;
}

int cPendio::Trasla(PuntoR v) {
    Punti.Trasla(v);
    for (int k = 0; Superfici && k < NumeroSuperfici; ++k) RicostruisciPolilinea(Superfici[k], Punti);
    for (int k = 0; Strati && k < NumeroStrati; ++k) RicostruisciPoligono(Strati[k], Punti);
    AggiornaStrati(-1);
    TraslaCarichi(v.x);
    TraslaInterventi(v.x);
    return TraslaFalde(v, -1);
}

void cPendio::Specchia(double c) {
    for (int i = 4; i < Punti.count; ++i) Punti.Punto(i)->x = c - Punti.Punto(i)->x;
    if (Punti.count > 5) OrdinaPuntiXY(Punti.Punto(4), Punti.count - 4, 0);
    // The mirror line is the vertical through c / 2: the middle of the
    // extent when c = xmin + xmax, as the callers pass it.
    const PuntoR a(c / 2, Vertice1.y);
    const PuntoR b(c / 2, Vertice2.y);
    for (int k = 0; Strati && k < NumeroStrati; ++k) {
        cStrato& s = Strati[k];
        s.Poligono.Specchia(a, b);
        s.RicostruisciIndici(Punti);
        s.CentraEtichetta();
    }
    AggiornaStrati(-1);
    for (int k = 0; Superfici && k < NumeroSuperfici; ++k) {
        cSuperficie& s = Superfici[k];
        s.Polilinea.Specchia(a, b);
        OrdinaPerAscissa(s.Polilinea);
        s.RicostruisciIndici(Punti);
        RicostruisciPolilinea(s, Punti);
    }
    const bool profilo = NumeroSuperfici > 0 && Superfici;
    for (int i = 0; Carichi && i < NumeroCarichi; ++i) {
        RecordCarico& q = Carichi[i];
        if (CaricoConcentrato(&q)) {
            q.XInizio = c - q.XInizio;
            if (profilo) q.Quota = Superfici[0].Quota(q.XInizio);
            q.QxInizio = -q.QxInizio;
        } else {
            // The two ends change places, so that the first end stays the
            // left one and each value stays with its own end.
            const double x1 = c - q.XFine;
            const double x2 = c - q.XInizio;
            q.XInizio = x1;
            q.XFine = x2;
            if (profilo) q.Quota = std::max(Superfici[0].Quota(x1), Superfici[0].Quota(x2));
            std::swap(q.QyInizio, q.QyFine);
            std::swap(q.QxInizio, q.QxFine);
            q.QxInizio = -q.QxInizio;
            q.QxFine = -q.QxFine;
        }
    }
    for (int k = 0; k < 3; ++k) {
        cPolilinea& l = Falde[k];
        if (l.Vuota()) continue;
        for (int j = 0; j < l.NumeroVertici(); ++j) l.Vertice(j).x = c - l.Vertice(j).x;
        OrdinaPerAscissa(l);
    }
    for (int i = 0; Interventi && i < NumeroInterventi; ++i) {
        cIntervento* r = Interventi[i];
        const double x = c - r->Posizione.x;
        const double y = profilo ? Superfici[0].Polilinea.QuotaIn(x) : r->Posizione.y;
        r->AssegnaPosizione(PuntoR(x, y));
    }
    // Mirrored, the order by abscissa is reversed: put it right again.
    std::reverse(Interventi, Interventi + (Interventi ? NumeroInterventi : 0));
    for (int i = 0; Interventi && i < NumeroInterventi; ++i)
        for (int j = i + 1; j < NumeroInterventi; ++j)
            if (Interventi[j]->Posizione.x < Interventi[i]->Posizione.x) std::swap(Interventi[i], Interventi[j]);
}
