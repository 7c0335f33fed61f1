/*
 * Handles ownership and copying of a section's bar groups, material polygons and strengthening
 * elements, and the sums and searches over those elements. Bar groups and polygons own heap
 * records through raw pointers, so copying clones the records, and one clearing method serves both
 * destructor and assignment. The strengthening list instead takes over elements built by the
 * caller and questions them through their virtual methods.
 */
#include "Analisisezionebase.h"

#include <cstring>

#include "Ze_utility.h"

// ---------------------------------------------------------------------------
// cFerriSezione

cFerriSezione::cFerriSezione(const WORK_FERRO* ferri, int n, int etichetta)
    : Numero(n > 0 && ferri ? n : 0), Ferri(CopiaArray(ferri, n)), Etichetta(etichetta) {}

cFerriSezione::cFerriSezione(const cFerriSezione& o)
    : Numero(o.Ferri && o.Numero > 0 ? o.Numero : 0),
      Ferri(CopiaArray(o.Ferri, o.Numero)),
      Etichetta(o.Etichetta),
      IndicePoligono(o.IndicePoligono),
      Riservato(o.Riservato) {}

cFerriSezione& cFerriSezione::operator=(const cFerriSezione& o) {
    // Without this test, self-assignment would release the bars before copying them.
    if (this == &o) return *this;
    Svuota();
    Ferri = CopiaArray(o.Ferri, o.Numero);
    // A null copy forces the count to 0, so Numero never promises bars that are not there.
    Numero = Ferri ? o.Numero : 0;
    Etichetta = o.Etichetta;
    IndicePoligono = o.IndicePoligono;
    Riservato = o.Riservato;
    return *this;
}

cFerriSezione::~cFerriSezione() { Svuota(); }

void cFerriSezione::Svuota() {
    delete[] Ferri;
    Ferri = nullptr;
    Numero = 0;
    Etichetta = -1;
    IndicePoligono = -1;
}

// ---------------------------------------------------------------------------
// cPoligonoSezione

cPoligonoSezione::cPoligonoSezione(const cPoligono& contorno, const ParametriMateriali& materiale,
                                   const WORK_STAFFE* staffe)
    : Contorno(contorno), Materiale(materiale) {
    if (staffe) Staffe = new WORK_STAFFE(*staffe);
}

// Assignment begins with Svuota, which is harmless here because the member initialisers have
// already nulled the owned pointers.
cPoligonoSezione::cPoligonoSezione(const cPoligonoSezione& o) { *this = o; }

cPoligonoSezione& cPoligonoSezione::operator=(const cPoligonoSezione& o) {
    if (this == &o) return *this;
    Svuota();
    Contorno = o.Contorno;
    Materiale = o.Materiale;
    Riservato = o.Riservato;
    Riservato3D = o.Riservato3D;
    RisultanteFerri = o.RisultanteFerri;
    if (o.LegameNonConfinato) LegameNonConfinato = new cCaratteristiche(*o.LegameNonConfinato);
    if (o.LegameConfinato) LegameConfinato = new cCaratteristiche(*o.LegameConfinato);
    // Copying the address would alias the source's law, so the active law is matched by identity
    // and redirected to this polygon's own clone.
    if (o.LegameInUso) LegameInUso = o.LegameInUso == o.LegameNonConfinato ? LegameNonConfinato : LegameConfinato;
    if (o.Staffe) Staffe = new WORK_STAFFE(*o.Staffe);
    return *this;
}

cPoligonoSezione::~cPoligonoSezione() { Svuota(); }

void cPoligonoSezione::Svuota() {
    Contorno.Svuota();
    delete LegameNonConfinato;
    delete LegameConfinato;
    delete Staffe;
    // LegameInUso only aliases one of the deleted laws, so it is cleared with them but not deleted
    // itself.
    LegameNonConfinato = LegameConfinato = LegameInUso = nullptr;
    Staffe = nullptr;
}

bool cPoligonoSezione::EForo() const { return Contorno.Area() < 0.0; }

// ---------------------------------------------------------------------------
// cRinforzoSezioneFRP

cRinforzoSezioneFRP::~cRinforzoSezioneFRP() { Svuota(); }

void cRinforzoSezioneFRP::Aggiungi(cElementoRinforzo* e) {
    if (!e) return;
    AccodaPosseduto(Elementi, Numero, e);
}

void cRinforzoSezioneFRP::Svuota() { LiberaPosseduti(Elementi, Numero); }

PuntoR3D cRinforzoSezioneFRP::Forze(PuntoR3D piano) const {
    PuntoR3D s;
    for (int i = 0; i < Numero; ++i) s += Elementi[i]->Forze(piano);
    return s;
}

double cRinforzoSezioneFRP::RapportiEstremi(PuntoR p0, PuntoR p1, double* minimo, int* indiceMassimo,
                                            int* indiceMinimo) const {
    double mx = -1e10, mn = 1e10;
    // Both tests run for each ratio, so the first one sets both extremes; strict comparisons keep
    // the earlier index on a tie.
    auto valuta = [&](double r, int i) {
        if (r > mx) {
            mx = r;
            if (indiceMassimo) *indiceMassimo = i;
        }
        if (r < mn) {
            mn = r;
            if (indiceMinimo) *indiceMinimo = i;
        }
    };
    for (int i = 0; i < Numero; ++i) {
        double secondo = 0;
        double r = Elementi[i]->Rapporti(p0, p1, &secondo);
        valuta(r, i);
        // A lone element with ratios 0.4 and 0.9 gives minimum 0.4 and maximum 0.9 when
        // RapportoSingolo is 0, but 0.4 for both when it is 1.
        if (Elementi[i]->RapportoSingolo == 0) valuta(secondo, i);
    }
    if (minimo) *minimo = mn;
    return mx;
}

double cRinforzoSezioneFRP::Resistenza(int i) const {
    if (i < 0 || i >= Numero) return 0.0;
    return Elementi[i]->Resistenza();
}
