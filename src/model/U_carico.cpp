/*
 * Sets up, copies, moves, stores and draws the loads on the ground surface. The height of a load
 * is derived from its abscissae and the global Pendio, so it must be taken again after either
 * changes, as TraslaCarico does. One list of fields serves both the writer and the reader of the
 * data file, and the text reader shares its numeric part. In drawing, SagomaCarico fixes the
 * points and their order, DisegnaCarico draws them and DisegnaFreccia places the value labels by
 * the same indexes.
 */
#include "U_carico.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "U_pendio.h"
#include "U_poligono.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"
#include "Ze_stream.h"
#include "Ze_utility.h"

namespace {

// A load scale that is not positive cannot size a drawing: one unit of
// length then stands for one unit of load.
double ScalaValida(double s) { return s > 0.0 ? s : 1.0; }

std::string TestoSenzaDecimali(double v, TipoUnita tipo) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", v / FattoreConversione(tipo));
    return buf;
}

// Draws the outline of the points through a polygon as they are given.
void DisegnaContorno(Ze_Dxf dxf, const PuntoR* punti, int n, double scala) {
    cPoligono p;
    p.Ridimensiona(n);
    for (int i = 0; i < n; ++i) *p.Vertice(i) = punti[i];
    p.Disegna(dxf, scala);
}

// A text turned by -90 degrees with the given alignment, at a point in
// drawing units; the font and alignment are given back afterwards.
void TestoRuotato(Ze_Dxf& dxf, PuntoR p, const std::string& testo, int allineamento) {
    const int orientamento = dxf.Font ? dxf.Font->Orientation : 0;
    const int vecchio = dxf.Canvas ? dxf.Canvas->SetTextAlign(allineamento) : 0;
    if (dxf.Font) dxf.Font->Orientation = -900;
    dxf.TestoR(p, testo);
    if (dxf.Font) dxf.Font->Orientation = orientamento;
    if (dxf.Canvas) dxf.Canvas->SetTextAlign(vecchio);
}

// The top point of the end of a distributed load at abscissa x.
PuntoR PuntoSommita(double x, double quota, double qx, double qy, double scala) {
    // The top lies against the force, so that a line from it to the ground runs along the force.
    // With qx = 300, qy = 400 and scala = 100, l is 5 and the top is 3 to the left of x and 4
    // above quota.
    const double l = std::sqrt(qx * qx + qy * qy) / scala;
    const double t = std::fabs(qy) > 0.01 ? std::atan2(qx, qy) : std::numbers::pi / 2;
    return {x - l * std::sin(t), quota + l * std::cos(t)};
}

}  // namespace

void InizializzaCarico(RecordCarico* c) {
    if (!c) return;
    std::memset(static_cast<void*>(c), 0, sizeof(RecordCarico));
    c->Tipo = CARICO_DISTRIBUITO;
    c->QyInizio = 1000.0;
    c->QyFine = 1000.0;
    c->Durata = CARICO_PERMANENTE;
    CopiaTestoCampo(c->Descrizione, sizeof c->Descrizione, Testo("Carico distribuito", "Distributed load"));
    c->CoeffCombinazioneSismica = 1.0;
}

void InizializzaCarico(RecordCarico& c) { InizializzaCarico(&c); }

// Field by field, so a field added to the record must be added here too.
void CopiaCarico(RecordCarico* d, const RecordCarico* s) {
    if (!d || !s || d == s) return;
    d->Tipo = s->Tipo;
    d->QxInizio = s->QxInizio;
    d->QxFine = s->QxFine;
    d->QyInizio = s->QyInizio;
    d->QyFine = s->QyFine;
    d->XInizio = s->XInizio;
    d->XFine = s->XFine;
    d->Quota = s->Quota;
    d->Durata = s->Durata;
    CopiaTestoCampo(d->Descrizione, sizeof d->Descrizione, TestoDaCampo(s->Descrizione, sizeof s->Descrizione));
    d->CoeffCombinazioneSismica = s->CoeffCombinazioneSismica;
}

void CopiaCarico(RecordCarico& d, const RecordCarico& s) { CopiaCarico(&d, &s); }

// A null pointer or another value of Tipo counts as not concentrated, and the code here then
// treats the load as distributed.
int CaricoConcentrato(const RecordCarico* c) { return c && c->Tipo == CARICO_CONCENTRATO ? 1 : 0; }
int CaricoConcentrato(const RecordCarico& c) { return CaricoConcentrato(&c); }

void TraslaCarico(RecordCarico* c, double dx) {
    if (!c) return;
    c->XInizio += dx;
    c->XFine += dx;
    AggiornaQuotaCarico(c);
}

void AggiornaQuotaCarico(RecordCarico* c) {
    // Without a ground profile there is no ordinate to take: the height stays.
    if (!c || Pendio.NumeroSuperfici < 1) return;
    double y = Pendio.QuotaSuperficie(0, c->XInizio);
    if (!CaricoConcentrato(c)) {
        const double y2 = Pendio.QuotaSuperficie(0, c->XFine);
        // Ground at 12.0 and 13.5 under the two ends gives 13.5; the ground between them is not
        // looked at.
        if (y2 > y) y = y2;
    }
    c->Quota = y;
}

PuntoR PuntoApplicazioneCarico(const RecordCarico* c) {
    const double x = CaricoConcentrato(c) ? c->XInizio : (c->XInizio + c->XFine) / 2;
    return {x, c->Quota};
}

// A value of fine other than 0 means the second end. Components 300 and 400 give 500.
double IntensitaCarico(const RecordCarico* c, int fine) {
    if (fine == 0) return std::sqrt(c->QxInizio * c->QxInizio + c->QyInizio * c->QyInizio);
    return std::sqrt(c->QxFine * c->QxFine + c->QyFine * c->QyFine);
}

// ---------------------------------------------------------------------------
// Stored forms

namespace {

// The numbers from the kind to the duration, in the order of the data file;
// the text form of the older projects holds them in the same order.
constexpr auto CampiNumericiCarico = [](auto& s, auto& c) {
    // These lines are the file layout: a change of order or width makes stored projects
    // unreadable. s may be a writer or a reader, so c is const in one use and filled in the other.
    s.I32(c.Tipo);
    s.F64(c.QxInizio);
    s.F64(c.QxFine);
    s.F64(c.QyInizio);
    s.F64(c.QyFine);
    s.F64(c.XInizio);
    s.F64(c.XFine);
    s.F64(c.Quota);
    s.I32(c.Durata);
};

// The data-file record; the seismic coefficient came after release 20180225
// (1 for the loads of the files before).
constexpr auto CampiCarico = [](auto& s, auto& c, int32_t release) {
    // The numbers take 4 + 7 * 8 + 4 = 64 bytes and the description 64: 128 in all, or 136 with
    // the coefficient.
    CampiNumericiCarico(s, c);
    TestoCampo(s, c.Descrizione, sizeof c.Descrizione, sizeof c.Descrizione);
    if (release > RELEASE_CARICO_SENZA_COEFFICIENTE) {
        s.F64(c.CoeffCombinazioneSismica);
    } else if constexpr (InLettura<decltype(s)>) {
        // Compiled for readers only: when writing, c is const and could not be assigned.
        c.CoeffCombinazioneSismica = 1.0;
    }
};

}  // namespace

int ScriviCarico(const RecordCarico* c, BinWriter& w) {
    ScriviRecordRelease(w, *c, CampiCarico);
    return 1;
}

int LeggiCarico(RecordCarico* c, BinReader& r, int release) {
    return LeggiRecordRelease(r, *c, CampiCarico, release);
}

// Fills t and copies it over the record at the end, so a failure changes nothing. Here the
// coefficient comes before the description, the reverse of the data file.
int LeggiCaricoTesto(RecordCarico* c, std::FILE* f) {
    RecordCarico t;
    std::memset(static_cast<void*>(&t), 0, sizeof t);
    LettoreTesto l(f);
    CampiNumericiCarico(l, t);
    l.F64(t.CoeffCombinazioneSismica);
    // The limit of 1023 leaves room for the NUL. An empty description cannot be read, as the word
    // must have at least one character.
    char parola[1024] = {};
    if (!l.Ok() || std::fscanf(f, "%1023s", parola) != 1) return 0;
    // One word in the file, '&' standing for a blank; the field keeps the
    // first 63 characters and its closing NUL.
    std::string testo(parola, strnlen(parola, 63));
    for (char& ch : testo)
        if (ch == '&') ch = ' ';
    CopiaTestoCampo(t.Descrizione, sizeof t.Descrizione, Cp1252ToUtf8(testo));
    std::memcpy(static_cast<void*>(c), &t, sizeof t);
    return 1;
}

// ---------------------------------------------------------------------------
// Drawing

std::vector<PuntoR> SagomaCarico(const RecordCarico* c, double scalaConcentrati, double scalaDistribuiti) {
    if (!c) return {};
    scalaConcentrati = ScalaValida(scalaConcentrati);
    scalaDistribuiti = ScalaValida(scalaDistribuiti);
    if (CaricoConcentrato(c)) {
        const double qx = c->QxInizio, qy = c->QyInizio;
        const double f = std::sqrt(qx * qx + qy * qy);
        const double t = std::fabs(qx) > 0.0001 ? std::atan2(qy, qx) : (qy < 0 ? -1.0 : 1.0) * std::numbers::pi / 2;
        const PuntoR p = PuntoApplicazioneCarico(c);
        // qy is positive downwards while the ordinate grows upwards, hence the minus. For a force
        // of 500 straight down at scale 100, v is (0, -5) and p - v lies 5 above the point of
        // application.
        const PuntoR v = PuntoR(qx, -qy) / scalaConcentrati;
        std::vector<PuntoR> freccia(5);
        CostruisciFreccia(freccia.data(), p - v, f / scalaConcentrati, t);
        return freccia;
    }
    const double x1 = c->XInizio, x2 = c->XFine, h = c->Quota;
    // PuntoSommita takes a vertical value of at most 0.01 in size as horizontal; 0.02 keeps the
    // start above that limit. A negative value is drawn as 0.02 too.
    const double qy1 = c->QyInizio < 0.02 ? 0.02 : c->QyInizio;
    return {PuntoR(x1, h), PuntoR(x2, h), PuntoSommita(x2, h, c->QxFine, c->QyFine, scalaDistribuiti),
            PuntoSommita(x1, h, c->QxInizio, qy1, scalaDistribuiti)};
}

void DisegnaCarico(const RecordCarico* c, Ze_Dxf dxf, double scala, double scalaConcentrati,
                   double scalaDistribuiti, TPen* penna, TBrush* pennello, int quote, int descrizione,
                   int valori) {
    if (!c) return;
    if (penna && dxf.Pen) dxf.Pen->Assign(*penna);
    if (pennello && dxf.Brush) dxf.Brush->Assign(*pennello);
    const std::vector<PuntoR> sagoma = SagomaCarico(c, scalaConcentrati, scalaDistribuiti);
    if (CaricoConcentrato(c)) {
        DisegnaContorno(dxf, sagoma.data(), 5, scala);
        if (quote) DisegnaFreccia(c, dxf, sagoma.data(), scala, scalaConcentrati, scalaDistribuiti, descrizione, valori);
        return;
    }

    const double x1 = c->XInizio, x2 = c->XFine, h = c->Quota;
    const PuntoR diagramma[4] = {sagoma[0], sagoma[1], sagoma[2], sagoma[3]};
    const PuntoR sommita1 = sagoma[3], sommita2 = sagoma[2];
    int n = 20;
    // At most 20 intervals, and about half a unit of length each when the load is narrower than
    // 10: a width of 12 gives 19 inner lines, 3.2 gives 6 intervals and 5 lines, 0.4 gives none.
    if ((x2 - x1) / 20 < 0.5) {
        n = static_cast<int>(std::trunc(2 * (x2 - x1)));
        if (n < 1) n = 1;
    }
    for (int j = 1; j < n; ++j) {
        const double f = static_cast<double>(j) / n;
        const PuntoR alto = sommita1 + (sommita2 - sommita1) * f;
        const PuntoR basso(x1 + (x2 - x1) * f, h);
        dxf.LineaR(alto, basso, scala);
    }
    DisegnaContorno(dxf, diagramma, 4, scala);
    if (quote) DisegnaFreccia(c, dxf, diagramma, scala, scalaConcentrati, scalaDistribuiti, descrizione, valori);
}

void DisegnaFreccia(const RecordCarico* c, Ze_Dxf dxf, const PuntoR* freccia, double scala,
                    double /*scalaConcentrati*/, double scalaDistribuiti, int descrizione, int valori) {
    if (!c || !freccia) return;
    const std::string testo = TestoDaCampo(c->Descrizione, sizeof c->Descrizione);
    if (CaricoConcentrato(c)) {
        std::string etichetta;
        if (descrizione) etichetta = testo;
        if (valori) etichetta += " (" + TestoSenzaDecimali(IntensitaCarico(c, 0), FORZA1) + ")";
        // A load's name is never left out for room.
        if (dxf.Testi) dxf.Testi->Nomi = descrizione != 0;
        TestoRuotato(dxf, freccia[0] * scala, etichetta, TA_BOTTOM);
        // The flag lies behind a pointer and outlasts this copy of dxf, so it is cleared for the
        // texts that follow.
        if (dxf.Testi) dxf.Testi->Nomi = false;
        return;
    }
    scalaDistribuiti = ScalaValida(scalaDistribuiti);
    const int vecchio = dxf.Canvas ? dxf.Canvas->SetTextAlign(TA_BOTTOM | TA_CENTER) : 0;
    if (descrizione) {
        const PuntoR a(c->XInizio, c->Quota + c->QyInizio / scalaDistribuiti);
        const PuntoR b(c->XFine, c->Quota + c->QyFine / scalaDistribuiti);
        if (dxf.Testi) dxf.Testi->Nomi = true;
        dxf.TestoR(a.PuntoMedio(b) * scala, testo);
        if (dxf.Testi) dxf.Testi->Nomi = false;
    }
    if (valori) {
        const double q1 = IntensitaCarico(c, 0);
        const double q2 = IntensitaCarico(c, 1);
        auto intero = [scala](PuntoR a, PuntoR b) {
            const PuntoR m = a.PuntoMedio(b) * scala;
            return PuntoR(std::trunc(m.x), std::trunc(m.y));
        };
        TestoRuotato(dxf, intero(freccia[0], freccia[3]), TestoSenzaDecimali(q1, QLINEARE), TA_BOTTOM | TA_CENTER);
        // The second value is written when it differs by more than 1 in internal units, so a
        // uniform load gets one label. Lengths are compared, not directions.
        if (std::fabs(q1 - q2) > 1)
            TestoRuotato(dxf, intero(freccia[1], freccia[2]), TestoSenzaDecimali(q2, QLINEARE), TA_TOP | TA_CENTER);
    }
    // TestoRuotato gives back the alignment set above, not the caller's, so that one is restored
    // here.
    if (dxf.Canvas) dxf.Canvas->SetTextAlign(vecchio);
}
