#include "Analisisezionebase.h"

#include <cstring>

// ---------------------------------------------------------------------------
// cFerriSezione

cFerriSezione::cFerriSezione(const WORK_FERRO* ferri, int n, int etichetta) : Etichetta(etichetta) {
    if (n > 0 && ferri) {
        Ferri = new WORK_FERRO[n];
        for (int i = 0; i < n; ++i) Ferri[i] = ferri[i];
        Numero = n;
    }
}

cFerriSezione::cFerriSezione(const cFerriSezione& o)
    : Etichetta(o.Etichetta), IndicePoligono(o.IndicePoligono), Riservato(o.Riservato) {
    if (o.Numero > 0 && o.Ferri) {
        Ferri = new WORK_FERRO[o.Numero];
        for (int i = 0; i < o.Numero; ++i) Ferri[i] = o.Ferri[i];
        Numero = o.Numero;
    }
}

cFerriSezione& cFerriSezione::operator=(const cFerriSezione& o) {
    if (this == &o) return *this;
    Svuota();
    if (o.Numero > 0 && o.Ferri) {
        Ferri = new WORK_FERRO[o.Numero];
        for (int i = 0; i < o.Numero; ++i) Ferri[i] = o.Ferri[i];
        Numero = o.Numero;
    }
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
    LegameNonConfinato = LegameConfinato = LegameInUso = nullptr;
    Staffe = nullptr;
}

bool cPoligonoSezione::EForo() const { return Contorno.Area() < 0.0; }

// ---------------------------------------------------------------------------
// cRinforzoSezioneFRP

cRinforzoSezioneFRP::~cRinforzoSezioneFRP() { Svuota(); }

void cRinforzoSezioneFRP::Aggiungi(cElementoRinforzo* e) {
    if (!e) return;
    auto** nuovi = new cElementoRinforzo*[Numero + 1];
    for (int i = 0; i < Numero; ++i) nuovi[i] = Elementi[i];
    nuovi[Numero] = e;
    delete[] Elementi;
    Elementi = nuovi;
    ++Numero;
}

void cRinforzoSezioneFRP::Svuota() {
    for (int i = 0; i < Numero; ++i) delete Elementi[i];
    delete[] Elementi;
    Elementi = nullptr;
    Numero = 0;
}

PuntoR3D cRinforzoSezioneFRP::Forze(PuntoR3D piano) const {
    PuntoR3D s;
    for (int i = 0; i < Numero; ++i) s += Elementi[i]->Forze(piano);
    return s;
}

double cRinforzoSezioneFRP::RapportiEstremi(PuntoR p0, PuntoR p1, double* minimo, int* indiceMassimo,
                                            int* indiceMinimo) const {
    double mx = -1e10, mn = 1e10;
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
        if (Elementi[i]->RapportoSingolo == 0) valuta(secondo, i);
    }
    if (minimo) *minimo = mn;
    return mx;
}

double cRinforzoSezioneFRP::Resistenza(int i) const {
    if (i < 0 || i >= Numero) return 0.0;
    return Elementi[i]->Resistenza();
}
