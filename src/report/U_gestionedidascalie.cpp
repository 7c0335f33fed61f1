/*
 * Stores, draws, finds and edits the captions placed on drawings, each tied to a view and a phase.
 * Drawing replaces the markers in the text, then measures the result and writes the box back into
 * the caption. The search by point tests that same box, so it reflects the last drawing. The index
 * it finds can be handed to the edit function, which changes or deletes the caption. Reading and
 * writing share one list of fields.
 */
#include "U_gestionedidascalie.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "Pl_notifica.h"
#include "Ze_help.h"
#include "Ze_stream.h"
#include "Ze_utility2.h"

namespace {

constexpr size_t DIMENSIONE_FACCIA = sizeof(LOGFONT{}.lfFaceName);

}  // namespace

// A null text is stored as an empty one.
void ImpostaTestoDidascalia(DIDASCALIA& d, const char* testo) {
    CopiaTestoCampo(d.Testo, sizeof d.Testo, testo ? std::string(testo) : std::string());
}

namespace {

// Serves both writer and reader, so the order of these calls is the file format: moving, adding or
// removing a field makes existing files unreadable.
template <class S, class D>
void CampiDidascalia(S& s, D& d) {
    TestoCampo(s, d.Testo, sizeof d.Testo, DIDASCALIA::DimensioneTesto);
    CampiLogFont(s, d.Font);
    TestoCampo(s, d.Font.lfFaceName, DIMENSIONE_FACCIA, DIMENSIONE_FACCIA);
    s.I32(d.Colore);
    auto& q = d.Riquadro;
    s.F64(q.Left);
    s.F64(q.Top);
    s.F64(q.Right);
    s.F64(q.Bottom);
    s.I32(q.Rotazione);
    // The four doubles take 32 bytes and Rotazione ends at 36. Skipping 4 puts TopLeft at 40, a
    // multiple of eight, and without it every later field would be read from the wrong place.
    s.Salta(4);
    s.F64(q.TopLeft.x);
    s.F64(q.TopLeft.y);
    s.F64(q.BottomRight.x);
    s.F64(q.BottomRight.y);
    s.I32(d.Vista);
    s.I32(d.Visibile);
    s.I32(d.Angolo);
    s.I32(d.Fase);
}

}  // namespace

void ScriviElementoLista(BinWriter& w, const DIDASCALIA& d) { CampiDidascalia(w, d); }

bool LeggiElementoLista(BinReader& r, DIDASCALIA& d) {
    if (!r.Contiene(1, DIDASCALIA::Dimensione)) return false;
    // Read into a temporary, so that a failed read leaves the caller's caption untouched.
    DIDASCALIA t;
    CampiDidascalia(r, t);
    if (!r.Ok()) return false;
    d = t;
    return true;
}

namespace {

// Position of the first occurrence of a marker, whatever the case when asked.
size_t TrovaMarcatore(const std::string& t, const char* marcatore, bool senzaMaiuscole) {
    // When case is ignored only the text is raised to capitals, so the marker itself must be
    // passed in capitals.
    if (!senzaMaiuscole) return t.find(marcatore);
    const size_t n = std::strlen(marcatore);
    // Written as a sum because t.size() - n would wrap round to a huge number for a text shorter
    // than the marker.
    for (size_t i = 0; i + n <= t.size(); ++i) {
        size_t k = 0;
        while (k < n && std::toupper(static_cast<unsigned char>(t[i + k])) == marcatore[k]) ++k;
        if (k == n) return i;
    }
    return std::string::npos;
}

bool Sostituisci(std::string& t, const char* marcatore, bool senzaMaiuscole, const std::string& valore) {
    const size_t i = TrovaMarcatore(t, marcatore, senzaMaiuscole);
    if (i == std::string::npos) return false;
    t.replace(i, std::strlen(marcatore), valore);
    return true;
}

std::string TestoScala(double scala) {
    char b[64];
    const double r = std::round(scala);
    // Within 0.1 of a whole number the scale is shown whole: 100.04 gives "1:100", while 33.333
    // gives "1:33.3".
    if (std::fabs(r - scala) <= 0.1) std::snprintf(b, sizeof b, "1:%.0f", r);
    else {
        // One decimal with a point, whatever the locale.
        const long long decimi = std::llround(scala * 10.0);
        // The sign is printed apart because -5 / 10 is 0 in integers and would lose it.
        std::snprintf(b, sizeof b, "1:%s%lld.%lld", decimi < 0 ? "-" : "", std::llabs(decimi) / 10,
                      std::llabs(decimi) % 10);
    }
    return b;
}

}  // namespace

// Each pass replaces the first occurrence of each marker, and passes repeat while a _SCALA was
// found. "P_PALO _SCALA" with pile 3 and scale 50 becomes "P3 1:50". A negative palo or plinto
// leaves its marker as written.
std::string NomeDisegno(const std::string& testo, int combinazione, double scala, int palo, int plinto) {
    std::string t = testo;
    const std::string scalaTesto = TestoScala(scala);
    bool ancora = true;
    while (ancora) {
        if (!Sostituisci(t, "_COMB", true, std::to_string(combinazione)))
            Sostituisci(t, "_FASE", true, std::to_string(combinazione));
        if (palo >= 0) Sostituisci(t, "_PALO", false, std::to_string(palo));
        if (plinto >= 0) Sostituisci(t, "_PLINTO", false, std::to_string(plinto));
        ancora = Sostituisci(t, "_SCALA", true, scalaTesto);
    }
    return t;
}

// With regolaFase, -1 in the caption means every phase; without it, -1 in the argument does. A
// caption of phase 2 asked for with -1 is therefore shown only without the rule.
bool DidascaliaInFase(const DIDASCALIA& d, int fase, bool regolaFase) {
    return regolaFase ? (d.Fase == -1 || d.Fase == fase) : (fase == -1 || d.Fase == fase);
}

void DisegnaDidascalie(Ze_Dxf* dxf, Lista<DIDASCALIA>& lista, int chiave, int combinazione, const double* scala,
                       int fase, int palo, int plinto, bool regolaFase) {
    if (!dxf || !dxf->Canvas || lista.Vuota()) return;
    TCanvas* c = dxf->Canvas;
    c->SetTextAlign(TA_LEFT | TA_TOP);
    const TBrush pennello = *c->Brush;
    const TFont font = *c->Font;
    for (int i = 0; i < lista.count; ++i) {
        DIDASCALIA& d = *lista.Elemento(i);
        if (d.Vista != chiave || !DidascaliaInFase(d, fase, regolaFase) || d.Visibile == 0) continue;
        std::unique_ptr<TFont> f(CreaFontDaLogFont(d.Font, d.Colore));
        ImpostaFontCanvas(c, -10 * d.Angolo, f.get());
        c->Brush->Style = bsClear;
        const std::string testo = NomeDisegno(d.Testo, combinazione, scala ? *scala : 100.0, palo, plinto);
        const int x = static_cast<int>(d.Riquadro.Left);
        const int y = static_cast<int>(d.Riquadro.Top);
        DisegnaTestoFormattato(*dxf, x, y, testo, 0);
        // Measured while the caption's own font is still on the canvas.
        const TSize e = c->TextExtent(testo);
        const PuntoR ancora(d.Riquadro.Left, d.Riquadro.Top);
        // The corner stays and y decreases downwards: from (50, 200) a text of 80 by 15 reaches
        // (130, 185).
        d.Riquadro.Imposta(ancora, PuntoR(ancora.x + e.cx, ancora.y - e.cy));
    }
    *c->Brush = pennello;
    *c->Font = font;
}

int TrovaDidascalia(int x, int y, int chiave, const Lista<DIDASCALIA>& lista, int fase, bool regolaFase) {
    for (int i = 0; i < lista.count; ++i) {
        const DIDASCALIA& d = *lista.Elemento(i);
        const bool fa = regolaFase ? (d.Fase == -1 || d.Fase == fase) : d.Fase == fase;
        if (d.Vista == chiave && fa && d.Riquadro.PuntoInterno(x, y)) return i;
    }
    return -1;
}

int ModificaDidascalia(Lista<DIDASCALIA>& lista, int& indice, int faseCorrente, EditorDidascalia editor,
                       void* contesto) {
    const int i = indice;
    // Cleared whatever the outcome, since a deletion would leave the index on another caption.
    indice = -1;
    if (i < 0 || i >= lista.count || !editor) return 0;
    // The editor works on a copy: "Annulla" leaves the caption as it was.
    DIDASCALIA d = *lista.Elemento(i);
    int soloFase = d.Fase != -1 ? 1 : 0;
    if (editor(d, &soloFase, contesto) != 1) return 0;
    d.Riquadro.Rotazione = d.Angolo;
    d.Fase = soloFase ? faseCorrente : -1;
    // Emptying the text is how a caption is deleted.
    if (d.Testo[0] == '\0') lista.Elimina(i);
    else *lista.Elemento(i) = d;
    NotificaFinestraPrincipale(NOTIFICA_MODIFICA);
    return 1;
}

void SpostaDidascalia(DIDASCALIA& d, double dx, double dy) { d.Riquadro.Trasla(dx, dy); }

// Corrects by one turn at most, so both arguments must lie within -360 to 360: 350 + 15 gives 5,
// and exactly 360 stays.
int PassoAngoloDidascalia(int angolo, int passo) {
    int a = angolo + passo;
    if (a > 360) a -= 360;
    if (a < -360) a += 360;
    return a;
}
