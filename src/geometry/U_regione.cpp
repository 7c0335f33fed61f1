// Regions of polygons and their section properties.
#include "U_regione.h"

#include "Pl_messaggi.h"
#include "Ze_lingua.h"
#include "Ze_utility.h"

// Works because the member initialisers have already set the array to null and the count to 0, so
// the Svuota inside the assignment has nothing to free.
cRegione::cRegione(const cRegione& o) { *this = o; }

cRegione& cRegione::operator=(const cRegione& o) {
    if (this == &o) return *this;
    Svuota();
    poligoni = CopiaArray(o.poligoni, o.nPoligoni);
    // The count follows only a copy that exists, so a null array never goes with a positive count.
    if (poligoni) nPoligoni = o.nPoligoni;
    return *this;
}

cRegione::~cRegione() { Svuota(); }

void cRegione::Svuota() {
    delete[] poligoni;
    poligoni = nullptr;
    nPoligoni = 0;
}

int cRegione::Aggiungi(cPoligono p) {
    // Stored areas have to be positive, since Area and MomentiInerzia tell a hole by its place in
    // the array and not by its orientation.
    if (p.Area() < 0.0) p.InvertiVerso();
    poligoni = AllungaArray(poligoni, nPoligoni);
    poligoni[nPoligoni] = std::move(p);
    return ++nPoligoni;
}

const cPoligono& cRegione::Poligono(int i) const {
    static const cPoligono vuoto;
    if (i < 0 || i >= nPoligoni) {
        ShowMessage(Testo("Errore regione", "Region error"));
        return vuoto;
    }
    return poligoni[i];
}

int cRegione::TrovaPoligono(PuntoR p) const {
    // Backwards, so that a hole is found before the outline round it, which holds the same point.
    for (int i = nPoligoni - 1; i >= 0; --i)
        if (poligoni[i].PuntoInterno(p, 1)) return i;
    return -1;
}

double cRegione::Area(PuntoR* baricentro, int tuttiPositivi) const {
    double area = 0.0;
    double segno = 1.0;
    PuntoR s;
    for (int i = 0; i < nPoligoni; ++i) {
        PuntoR c;
        double a = poligoni[i].Area(baricentro ? &c : nullptr);
        area += segno * a;
        if (baricentro) s += c * (segno * a);
        // Only the first polygon keeps the plus sign: areas 10, 2 and 1 give 10 - 2 - 1 = 7.
        if (!tuttiPositivi) segno = -1.0;
    }
    // With a net area of zero the division is skipped and the centroid receives the bare sum of
    // the first moments.
    if (baricentro) *baricentro = area != 0.0 ? s / area : s;
    return area;
}

PuntoR3D cRegione::MomentiInerzia(PuntoR3D* momenti, PuntoR* baricentro, PuntoR* primi, PuntoR polo,
                                  int rispettoPolo, int tuttiPositivi) const {
    PuntoR3D m;
    PuntoR f;
    double segno = 1.0;
    if (baricentro) {
        Area(baricentro, tuttiPositivi);
        polo = *baricentro;
    }
    for (int i = 0; i < nPoligoni; ++i) {
        PuntoR fi;
        PuntoR3D mi = poligoni[i].MomentiInerzia(nullptr, &fi, polo, rispettoPolo);
        m += mi * segno;
        f += fi * segno;
        if (!tuttiPositivi) segno = -1.0;
    }
    if (primi) *primi = f;
    if (momenti) *momenti = m;
    return m;
}

Matrice cRegione::MatriceInerzia(PuntoR polo) const {
    double a = Area(nullptr, 0);
    PuntoR f;
    PuntoR3D m = MomentiInerzia(nullptr, nullptr, &f, polo, 1, 0);
    Matrice r(3);
    r.Riga(0)[0] = a;
    r.Riga(0)[1] = r.Riga(1)[0] = f.x;
    r.Riga(0)[2] = r.Riga(2)[0] = f.y;
    r.Riga(1)[1] = m.x;
    r.Riga(1)[2] = r.Riga(2)[1] = m.z;
    r.Riga(2)[2] = m.y;
    return r;
}
