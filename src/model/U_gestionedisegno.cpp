/*
 * Keeps the array of drawings placed on printer pages and computes their positions. New records
 * arrive with page -1, and PosizionaDisegni stacks them downward after the last page's drawings;
 * centring, even distribution and snapping then adjust positions only. Since y grows upward and a
 * page runs from 0 down to minus its height, moving down the page means subtracting. The array is
 * raw memory moved bytewise, so each picture must keep exactly one owning record.
 */
#include "U_gestionedisegno.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Ze_utility.h"
#include <cstring>

void DisegnoImpaginato::Inizializza() { *this = DisegnoImpaginato(); }

IMPAGINATORE::~IMPAGINATORE() { EliminaDisegni(); }

int IMPAGINATORE::AggiungiDisegno(DisegnoImpaginato& d) {
    // The result goes to a separate pointer because a failed realloc leaves the old block valid
    // and still owned by Disegni. With a null Disegni it acts as a first allocation.
    auto* nuovo = static_cast<DisegnoImpaginato*>(
        std::realloc(static_cast<void*>(Disegni), sizeof(DisegnoImpaginato) * (static_cast<size_t>(NumeroDisegni) + 1)));
    if (!nuovo) {
        SegnalaErroreAllocazioneLista(NumeroDisegni + 1);
        return 0;
    }
    Disegni = nuovo;
    Disegni[NumeroDisegni] = d;
    // Both records hold the same pointer after the copy; clearing the caller's prevents a second
    // delete.
    d.Immagine = nullptr;
    return ++NumeroDisegni;
}

void IMPAGINATORE::EliminaDisegno(int i) {
    if (i < 0 || i >= NumeroDisegni) return;
    delete Disegni[i].Immagine;
    // The bytes are shifted without running assignments or destructors; the picture of record i is
    // already deleted, and the others move with their records.
    std::memmove(static_cast<void*>(Disegni + i), static_cast<const void*>(Disegni + i + 1),
                 sizeof(DisegnoImpaginato) * static_cast<size_t>(NumeroDisegni - i - 1));
    --NumeroDisegni;
    // With drawing 5 cut, deleting drawing 2 makes it 4.
    if (Tagliato == i) Tagliato = -1;
    else if (Tagliato > i) --Tagliato;
    if (NumeroDisegni == 0) {
        std::free(Disegni);
        Disegni = nullptr;
    }
}

void IMPAGINATORE::EliminaDisegni() {
    for (int i = 0; i < NumeroDisegni; ++i) delete Disegni[i].Immagine;
    std::free(Disegni);
    Disegni = nullptr;
    NumeroDisegni = 0;
    Tagliato = -1;
}

void IMPAGINATORE::Azzera() {
    Didascalie.Svuota();
    EliminaDisegni();
    NumeroPagine = 0;
}

// Gaps count as pages: drawings on pages 0 and 2 give 3. Captions do not extend the count.
int IMPAGINATORE::ContaPagine() {
    int massima = -1;
    for (int i = 0; i < NumeroDisegni; ++i)
        if (Disegni[i].Pagina > massima) massima = Disegni[i].Pagina;
    NumeroPagine = massima + 1;
    return NumeroDisegni;
}

bool IMPAGINATORE::PaginaConDisegni(int k) const {
    for (int i = 0; i < NumeroDisegni; ++i)
        if (Disegni[i].Pagina == k) return true;
    for (int i = 0; i < Didascalie.count; ++i) {
        const DIDASCALIA* d = Didascalie.Elemento(i);
        if (d && d->Vista == k && d->Visibile != 0) return true;
    }
    return false;
}

RettangoloR RiquadroPagina(const DisegnoImpaginato& d) {
    const RettangoloR& e = d.Ingombro;
    return RettangoloR(PuntoR(d.Posizione.x + e.Left, d.Posizione.y + e.Top),
                       PuntoR(d.Posizione.x + e.Right, d.Posizione.y + e.Bottom));
}

void IMPAGINATORE::CentraOrizzontalePagina(double pw, int k) {
    for (int i = 0; i < NumeroDisegni; ++i) {
        DisegnoImpaginato& d = Disegni[i];
        // Subtracting Left accounts for a box that does not start at the drawing's origin. With pw
        // 200 and a box from 10 to 50, x becomes 70 and the box covers 80 to 120.
        if (d.Pagina == k) d.Posizione.x = (pw - (d.Ingombro.Right - d.Ingombro.Left)) / 2 - d.Ingombro.Left;
    }
}

void IMPAGINATORE::Impagina(double ph, int k) {
    std::vector<int> pagina;
    double alto = 0, basso = 0, somma = 0;
    for (int i = 0; i < NumeroDisegni; ++i) {
        const DisegnoImpaginato& d = Disegni[i];
        if (d.Pagina != k) continue;
        const double t = d.Posizione.y + d.Ingombro.Top;
        const double b = d.Posizione.y + d.Ingombro.Bottom;
        if (pagina.empty() || t > alto) alto = t;
        if (pagina.empty() || b < basso) basso = b;
        somma += d.Ingombro.Top - d.Ingombro.Bottom;
        pagina.push_back(i);
    }
    if (pagina.empty()) return;
    // Negative when the span is taller than the page; the drawings then overrun top and bottom
    // equally.
    const double margine = (ph - (alto - basso)) * 0.5;
    if (pagina.size() == 1) {
        DisegnoImpaginato& d = Disegni[pagina[0]];
        d.Posizione.y = -margine - d.Ingombro.Top;
        return;
    }
    // Highest top first; equal tops keep the list order.
    std::stable_sort(pagina.begin(), pagina.end(), [this](int a, int b) {
        return Disegni[a].Posizione.y + Disegni[a].Ingombro.Top > Disegni[b].Posizione.y + Disegni[b].Ingombro.Top;
    });
    // At least two drawings remain here, so the divisor is not 0. Heights 20, 10 and 10 in a span
    // of 80 leave gaps of 20; overlapping drawings can make the gap negative.
    const double gap = (alto - basso - somma) / static_cast<double>(pagina.size() - 1);
    double linea = -margine;
    for (int i : pagina) {
        DisegnoImpaginato& d = Disegni[i];
        d.Posizione.y = linea - d.Ingombro.Top;
        linea -= d.Ingombro.Top - d.Ingombro.Bottom + gap;
    }
}

void IMPAGINATORE::PosizionaDisegni(double pw, double ph) {
    double linea = -10.0;
    int ultima = -1;
    for (int i = 0; i < NumeroDisegni; ++i) ultima = std::max(ultima, static_cast<int>(Disegni[i].Pagina));
    // Until the loop ends this holds the index of the page being filled, not a count.
    NumeroPagine = ultima < 0 ? 0 : ultima;
    if (ultima >= 0)
        for (int i = 0; i < NumeroDisegni; ++i)
            if (Disegni[i].Pagina == ultima)
                linea = std::min(linea, Disegni[i].Posizione.y + Disegni[i].Ingombro.Bottom);
    // Whether the page being filled holds a drawing: only then does a
    // drawing that reaches below its bottom open a new page. A drawing
    // taller than a whole page stays on the empty page it found, which
    // would otherwise be printed blank before it.
    bool occupata = ultima >= 0;
    for (int i = 0; i < NumeroDisegni; ++i) {
        DisegnoImpaginato& d = Disegni[i];
        if (d.Pagina != -1) continue;
        const RettangoloR& e = d.Ingombro;
        double y = linea - e.Top;
        if (occupata && y + e.Bottom < -ph) {
            ++NumeroPagine;
            // A new page starts at its very top; the 10 unit offset applies only to the first
            // page.
            linea = 0;
            y = -e.Top;
        }
        occupata = true;
        // The drawing's left edge at the page's left edge, or its box centred.
        d.Posizione = PuntoR(-e.Left, y);
        if (CentraOrizzontale) d.Posizione.x = (pw - (e.Right - e.Left)) / 2 - e.Left;
        d.Pagina = NumeroPagine;
        // Moves to the top of the next drawing: from -10, a height of 40 and a gap of 50 lead to
        // -100.
        linea -= e.Top - e.Bottom + Distanza * Scala;
    }
    ++NumeroPagine;
    // Recounts from the records, so with no drawings the result is 0 pages.
    ContaPagine();
}

void IMPAGINATORE::AgganciaDisegno(int i, double passo) {
    if (i < 0 || i >= NumeroDisegni || !(passo > 0)) return;
    DisegnoImpaginato& d = Disegni[i];
    // The top edge is snapped, not the origin: with step 5, y -12 and Top 3, the edge goes from -9
    // to -10 and y becomes -13.
    d.Posizione.y = passo * std::round((d.Posizione.y + d.Ingombro.Top) / passo) - d.Ingombro.Top;
    d.Posizione.x = passo * std::round(d.Posizione.x / passo);
}

int32_t IMPAGINATORE::DimensionePagina(double mm, double scala, double scalaDisegno) {
    // Paper millimetres become centimetres, then model centimetres, then logical units: 190 mm at
    // 1:100 with 100 units per metre gives 1900.
    return static_cast<int32_t>(ArrotondaInt(mm * 0.1 * scala) * scalaDisegno / 100.0);
}

double ScalaSuccessiva(double scala, int verso) {
    if (verso > 0) {
        // The table must stay ascending, since the first match upward and the last match downward
        // are taken. The tolerance keeps a scale equal to an entry from answering itself: 250
        // leads to 400 or 200.
        for (double s : ScaleAnteprima)
            if (s > scala + 1e-9) return s;
        return 0;
    }
    double r = 0;
    for (double s : ScaleAnteprima)
        if (s < scala - 1e-9) r = s;
    return r;
}
