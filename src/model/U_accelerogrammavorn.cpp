/*
 * Fills, reads, writes, draws and deletes accelerograms, records that own two heap arrays: the
 * times, and the samples of three series. Whatever brings in new samples works on a local copy and
 * hands it over through Sostituisci once nothing more can fail, so a failed call leaves the old
 * record as it was. The extremes are stored beside the samples, and the drawing takes its scale
 * from them without looking at the samples. Records move bytewise inside their array, and
 * ownership of the two arrays moves with them.
 */
#include "U_accelerogrammavorn.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "U_poligono.h"
#include "Ze_help.h"
#include "Ze_stream.h"
#include "Ze_memoria.h"

namespace {

// The sample arrays of n entries, zero-filled; false when they cannot be had.
bool AllocaCampioni(int n, double*& tempi, CampioneAccelerogramma*& valori) {
    tempi = nullptr;
    valori = nullptr;
    if (n <= 0) return true;
    tempi = static_cast<double*>(AllocaAzzeratoC(static_cast<size_t>(n), sizeof(double)));
    valori = static_cast<CampioneAccelerogramma*>(AllocaAzzeratoC(static_cast<size_t>(n), sizeof(CampioneAccelerogramma)));
    if (tempi && valori) return true;
    std::free(tempi);
    std::free(valori);
    tempi = nullptr;
    valori = nullptr;
    return false;
}

// Puts the read record t in place of a: the old arrays of a go.
void Sostituisci(Accelerogramma& a, const Accelerogramma& t) {
    // t must hold arrays of its own: if it shared those of a, the assignment would bring back
    // freed pointers. Afterwards they belong to a and must not be freed through t.
    std::free(a.Tempi);
    std::free(a.Valori);
    a = t;
}

}  // namespace

void AzzeraAccelerogramma(Accelerogramma& a) {
    std::free(a.Valori);
    std::free(a.Tempi);
    a.Valori = nullptr;
    a.Tempi = nullptr;
    a.NumeroValori = 0;
    a.Riservato1 = 0.0;
    a.Riservato2 = 0.0;
    std::memset(a.Nome, 0, sizeof a.Nome);
}

// Maxima of 2.0, 0.5 and 0 with minima of -3.1, -0.4 and 0 give 3.1. For a series wholly below
// zero the negative maximum is passed over, but the minimum, larger in size, still counts.
double MassimoAccelerogramma(const Accelerogramma& a) {
    double m = 0.0;
    for (double v : a.Massimi)
        if (v > m) m = v;
    for (double v : a.Minimi)
        if (std::fabs(v) > m) m = std::fabs(v);
    return m;
}

void CalcolaEstremiAccelerogramma(Accelerogramma& a) {
    for (int s = 0; s < 3; ++s) {
        double massimo = 0.0, minimo = 0.0;
        // The first sample seeds both extremes, so samples 2 and 3 give a minimum of 2, not 0.
        // Without samples, or with a null array, both stay 0.
        for (int i = 0; a.Valori && i < a.NumeroValori; ++i) {
            const double v = a.Valori[i].Serie[s];
            if (i == 0 || v > massimo) massimo = v;
            if (i == 0 || v < minimo) minimo = v;
        }
        a.Massimi[s] = massimo;
        a.Minimi[s] = minimo;
    }
}

// The points fill series 1 only; series 2 and 3 keep the zeros of the allocation, so their
// extremes come out 0. The reserved fields keep the values a had.
int RiempiAccelerogramma(Accelerogramma& a, const std::string& nome, int n, const PuntoR* campioni) {
    Accelerogramma t = a;
    // The allocation comes last in the test: until it runs, t still points at the arrays of a, and
    // an early return must free nothing.
    if (n < 0 || (n > 0 && !campioni) || !AllocaCampioni(n, t.Tempi, t.Valori)) return 0;
    t.NumeroValori = n;
    for (int i = 0; i < n; ++i) {
        t.Tempi[i] = campioni[i].x;
        t.Valori[i].Serie[0] = campioni[i].y;
    }
    // Taken from the last point, so the points must come in order of time.
    t.Durata = n > 0 ? campioni[n - 1].x : 0.0;
    CalcolaEstremiAccelerogramma(t);
    CopiaTestoCampo(t.Nome, sizeof t.Nome, nome);
    Sostituisci(a, t);
    return 1;
}

void PoligonoAccelerogramma(const Accelerogramma& a, Ze_Dxf dxf, int k, double x0, double y0, double sx, double sy) {
    if (k < 0 || k > 2 || a.NumeroValori < 2 || !a.Tempi || !a.Valori) return;
    std::vector<PuntoR> punti(static_cast<size_t>(a.NumeroValori));
    for (int i = 0; i < a.NumeroValori; ++i)
        punti[static_cast<size_t>(i)] = PuntoR(x0 + sx * a.Tempi[i], y0 + sy * a.Valori[i].Serie[k]);
    dxf.PolilineaR(punti.data(), a.NumeroValori - 1, 1.0);
}

// The order of the fields must match the first branch of LeggiAccelerogramma. An absent array is
// written as zeros, 8 bytes a time and 24 a sample, so the record keeps the length its count
// announces.
int ScriviAccelerogramma(const Accelerogramma& a, BinWriter& w) {
    const int32_t n = a.NumeroValori > 0 ? a.NumeroValori : 0;
    w.I32(n);
    w.F64(a.Durata);
    w.F64(a.Riservato1);
    w.F64(a.Riservato2);
    w.F64(a.Massimi[0]);
    w.F64(a.Minimi[0]);
    w.I32(a.InteroRiservato);
    ScriviTestoCampo(w, a.Nome, sizeof a.Nome, Accelerogramma::DimensioneNome);
    if (a.Tempi)
        for (int i = 0; i < n; ++i) w.F64(a.Tempi[i]);
    else
        w.Zeros(8 * static_cast<size_t>(n));
    if (a.Valori)
        for (int i = 0; i < n; ++i)
            for (double v : a.Valori[i].Serie) w.F64(v);
    else
        w.Zeros(24 * static_cast<size_t>(n));
    return w.Ok() ? 1 : 0;
}

// The release picks one of two header layouts; the samples follow in the same form for both. On
// failure the answer is 0 and a stays as it was.
int LeggiAccelerogramma(Accelerogramma& a, BinReader& r, int release) {
    // The fields the file does not hold keep their values.
    Accelerogramma t = a;
    t.Tempi = nullptr;
    t.Valori = nullptr;
    std::string nome;
    if (release > Accelerogramma::ReleaseImmagine) {
        r.I32(t.NumeroValori);
        r.F64(t.Durata);
        r.F64(t.Riservato1);
        r.F64(t.Riservato2);
        r.F64(t.Massimi[0]);
        r.F64(t.Minimi[0]);
        r.I32(t.InteroRiservato);
        r.Testo(nome, Accelerogramma::DimensioneNome);
    } else {
        // The old image, field by field at its offsets (the pointers at the
        // end of it mean nothing).
        r.I32(t.NumeroValori);
        // The gap that aligns the first double to 8 bytes after the 4-byte count.
        r.Salta(4);
        r.F64(t.Durata);
        r.F64(t.Riservato1);
        r.F64(t.Riservato2);
        for (double& v : t.Massimi) r.F64(v);
        for (double& v : t.Minimi) r.F64(v);
        r.I32(t.InteroRiservato);
        r.Testo(nome, Accelerogramma::DimensioneNome);
        // 148 is what has been read so far: 4 + 4 + 24 + 48 + 4 = 84 bytes up to the name, and 64
        // for the name.
        r.Salta(Accelerogramma::DimensioneImmagine - 148);
    }
    const int32_t n = t.NumeroValori;
    // Checked before allocating: a sample needs 32 bytes with its time, so a count of 1000 is
    // refused unless 32000 bytes are left.
    if (!r.Ok() || n < 0 || !r.Contiene(n, 8 + sizeof(CampioneAccelerogramma))) {
        r.Fallisci();
        return 0;
    }
    CopiaTestoCampo(t.Nome, sizeof t.Nome, nome);
    if (!AllocaCampioni(n, t.Tempi, t.Valori)) {
        r.Fallisci();
        return 0;
    }
    for (int i = 0; i < n; ++i) r.F64(t.Tempi[i]);
    for (int i = 0; i < n; ++i)
        for (double& v : t.Valori[i].Serie) r.F64(v);
    // By now t owns its arrays, so a short read must free them; the returns above had nothing to
    // free.
    if (!r.Ok()) {
        std::free(t.Tempi);
        std::free(t.Valori);
        return 0;
    }
    if (release > Accelerogramma::ReleaseImmagine && n > 0) {
        // The header holds the extremes of series 1 only: those of series 2
        // and 3 come from their samples.
        const double massimo = t.Massimi[0], minimo = t.Minimi[0];
        CalcolaEstremiAccelerogramma(t);
        t.Massimi[0] = massimo;
        t.Minimi[0] = minimo;
    }
    Sostituisci(a, t);
    return 1;
}

// The text holds no name, so a keeps its own, and the extremes of the three series are taken as
// written. The line break in a format matches any run of white space, so the division into lines
// does not matter.
int LeggiAccelerogrammaTesto(Accelerogramma& a, std::FILE* f) {
    if (!f) return 0;
    Accelerogramma t = a;
    t.Tempi = nullptr;
    t.Valori = nullptr;
    int n = 0;
    if (std::fscanf(f, "%d\n", &n) != 1 || n < 0) return 0;
    if (std::fscanf(f, "%lf %lf %lf\n", &t.Durata, &t.Riservato1, &t.Riservato2) != 3) return 0;
    if (std::fscanf(f, "%lf %lf %lf\n", &t.Massimi[0], &t.Massimi[1], &t.Massimi[2]) != 3) return 0;
    if (std::fscanf(f, "%lf %lf %lf\n", &t.Minimi[0], &t.Minimi[1], &t.Minimi[2]) != 3) return 0;
    int intero = 0;
    if (std::fscanf(f, "%d\n", &intero) != 1) return 0;
    t.InteroRiservato = intero;
    t.NumeroValori = n;

    // The samples are gathered as they are read, so that a count larger
    // than the text ends the read at the first missing sample without a
    // large allocation.
    std::vector<double> tempi;
    std::vector<CampioneAccelerogramma> valori;
    // A count of 1000000 reserves 4096 places here; the vectors grow beyond that as samples really
    // arrive.
    const size_t riserva = static_cast<size_t>(n < 4096 ? n : 4096);
    tempi.reserve(riserva);
    valori.reserve(riserva);
    for (int i = 0; i < n; ++i) {
        double tempo = 0.0;
        CampioneAccelerogramma c;
        if (std::fscanf(f, "%lf\n", &tempo) != 1) return 0;
        if (std::fscanf(f, "%lf %lf %lf\n", &c.Serie[0], &c.Serie[1], &c.Serie[2]) != 3) return 0;
        tempi.push_back(tempo);
        valori.push_back(c);
    }
    if (!AllocaCampioni(n, t.Tempi, t.Valori)) return 0;
    // With n = 0 the pointers are null, which memcpy does not accept even for a size of 0.
    if (n > 0) {
        std::memcpy(t.Tempi, tempi.data(), sizeof(double) * static_cast<size_t>(n));
        std::memcpy(static_cast<void*>(t.Valori), valori.data(), sizeof(CampioneAccelerogramma) * static_cast<size_t>(n));
    }
    Sostituisci(a, t);
    return 1;
}

int EliminaAccelerogramma(int32_t& numero, Accelerogramma*& array, int i) {
    if (!array || i < 0 || i >= numero) return 0;
    // Before the move, which overwrites this record: its arrays would otherwise be lost.
    AzzeraAccelerogramma(array[i]);
    // With 5 records and i = 1, dopo is 3: records 2 to 4 move to places 1 to 3. The ranges
    // overlap, hence memmove.
    const size_t dopo = static_cast<size_t>(numero - i - 1);
    if (dopo > 0) std::memmove(static_cast<void*>(array + i), array + i + 1, dopo * sizeof(Accelerogramma));
    --numero;
    if (numero == 0) {
        std::free(array);
        array = nullptr;
    } else {
        // The last place is free: zero it so no one sees its arrays twice.
        std::memset(static_cast<void*>(array + numero), 0, sizeof(Accelerogramma));
    }
    return 1;
}

RecordOpzioniGraficoAccelerogramma OpzioniGraficoAccelerogramma;

void AvviaOpzioniGraficoAccelerogramma() {
    OpzioniGraficoAccelerogramma.MostraDurata = 1;
    OpzioniGraficoAccelerogramma.MostraEstremi = 1;
    OpzioniGraficoAccelerogramma.MostraAccelerazioneCritica = 1;
    OpzioniGraficoAccelerogramma.ColoreRiquadro = RGB(255, 255, 200);
    OpzioniGraficoAccelerogramma.ColoreCurva = RGB(0, 128, 255);
}

void DisegnaAccelerogramma(cPoligono& cornice, const Accelerogramma& a, Ze_Dxf dxf, double kc, PuntoR origine,
                           double larghezza, double altezza, const TFont* fontValori,
                           const TFont* fontAccelerazioneCritica) {
    DisegnaAccelerogramma(cornice, a, dxf, kc, origine, larghezza, altezza, fontValori, fontAccelerazioneCritica,
                          OpzioniGraficoAccelerogramma);
}

// dxf is a copy, but its pen, brush, font and canvas are reached through pointers, so changes to
// them would outlast the call: they are saved before the first stroke and given back at the end.
void DisegnaAccelerogramma(cPoligono& cornice, const Accelerogramma& a, Ze_Dxf dxf, double kc, PuntoR origine,
                           double larghezza, double altezza, const TFont* fontValori,
                           const TFont* fontAccelerazioneCritica, const RecordOpzioniGraficoAccelerogramma& o) {
    constexpr double G = 9.807;
    const double w = larghezza / 1.2, h = altezza / 2.5;
    const double xmin = origine.x, ymin = origine.y, xmax = origine.x + w, ymax = origine.y + h;
    const double ymid = (ymin + ymax) / 2.0;
    const double A = MassimoAccelerogramma(a);
    // The largest value fills half the frame: h = 200 and A = 2 give sy = 50. A covers the three
    // series, so the one drawn may stay lower. A zero duration or a flat record gives scale 0, not
    // a division by zero.
    const double sx = a.Durata > 0.0 ? w / a.Durata : 0.0;
    const double sy = A > 0.0 ? 0.5 * h / A : 0.0;
    auto testo = [&](double x, double y, const std::string& t) {
        dxf.TestoR(PuntoR(std::trunc(x), std::trunc(y)), t);
    };
    auto formato = [](const char* f, double v) {
        char b[64];
        std::snprintf(b, sizeof b, f, v);
        return std::string(b);
    };

    TPen penna;
    TBrush pennello;
    TFont font;
    int allineamento = 0, sfondo = 0;
    if (dxf.Pen) penna = *dxf.Pen;
    if (dxf.Brush) pennello = *dxf.Brush;
    if (dxf.Font) font = *dxf.Font;
    if (dxf.Canvas) {
        allineamento = dxf.Canvas->GetTextAlign();
        sfondo = dxf.Canvas->GetBkMode();
    }
    auto colorePenna = [&](TColor c) {
        if (dxf.Pen) dxf.Pen->Color = c;
        dxf.ColorePenna = c;
    };

    // The frame.
    colorePenna(clBlack);
    if (dxf.Brush) {
        dxf.Brush->Color = o.ColoreRiquadro;
        dxf.Brush->Style = bsSolid;
    }
    dxf.RettangoloR(PuntoR(xmin, ymin), PuntoR(xmax, ymax), 1.0);

    // The grid.
    colorePenna(RGB(220, 220, 220));
    for (int k = 1; k <= 18; ++k) {
        const double x = xmin + k * (xmax - xmin) / 19.0;
        dxf.LineaR(PuntoR(x, ymax), PuntoR(x, ymin), 1.0);
    }
    // Whole part of A, at least 1 so that the step below is defined: A = 3.7 gives 3 bands and two
    // lines on each side of the middle, A = 0.4 gives no lines.
    const int n = std::max(1, static_cast<int>(A));
    const double passo = (ymax - ymid) / n;
    for (int k = 1; k < n; ++k) {
        dxf.LineaR(PuntoR(xmin, ymid + k * passo), PuntoR(xmax, ymid + k * passo), 1.0);
        dxf.LineaR(PuntoR(xmin, ymid - k * passo), PuntoR(xmax, ymid - k * passo), 1.0);
    }

    // The zero line and the critical acceleration.
    colorePenna(clBlack);
    dxf.LineaR(PuntoR(xmin, ymid), PuntoR(xmax, ymid), 1.0);
    // A critical acceleration the accelerogram never reaches lies beyond
    // the frame: no line then (it would stand apart from its frame, or in
    // another's), its labels at the frame's edge on its side.
    const double yc = ymid + sy * G * kc;
    const bool dentro = yc >= std::min(ymin, ymax) && yc <= std::max(ymin, ymax);
    colorePenna(clRed);
    if (dentro) dxf.LineaR(PuntoR(xmin, yc), PuntoR(xmax, yc), 1.0);

    // The labels.
    if (dxf.Canvas) dxf.Canvas->SetBkMode(TRANSPARENT);
    if (dxf.Brush) dxf.Brush->Style = bsClear;
    auto usaFont = [&](const TFont* f) {
        if (f && dxf.Font) *dxf.Font = *f;
    };
    auto allinea = [&](int flags) {
        if (dxf.Canvas) dxf.Canvas->SetTextAlign(flags);
    };
    if (o.MostraAccelerazioneCritica) {
        usaFont(fontAccelerazioneCritica);
        allinea(TA_RIGHT | TA_BOTTOM);
        const std::string secondo = formato("kc=Ac/g=%.2f", kc);
        const int alto = dxf.Canvas ? dxf.Canvas->TextHeight(secondo) : (dxf.Font ? std::abs(dxf.Font->Height) : 0);
        // Beyond the frame, the two lines stand just outside its edge on
        // that side.
        const double basso = std::min(ymin, ymax), sopra = std::max(ymin, ymax);
        const double y = dentro ? yc : yc > sopra ? sopra + alto : basso - alto;
        testo(xmin, y, formato("Ac=%.2f m/s^2", G * kc));
        testo(xmin, y - alto, secondo);
    }
    if (o.MostraEstremi) {
        usaFont(fontValori);
        allinea(TA_LEFT | TA_TOP);
        testo(1.01 * xmax, ymid + sy * a.Massimi[0], formato("%.2f m/s^2", a.Massimi[0]));
        allinea(TA_LEFT | TA_BOTTOM);
        testo(1.01 * xmax, ymid + sy * a.Minimi[0], formato("%.2f m/s^2", a.Minimi[0]));
    }

    // The curve.
    colorePenna(o.ColoreCurva);
    PoligonoAccelerogramma(a, dxf, 0, xmin, ymid, sx, sy);

    if (o.MostraDurata) {
        // Up from the frame's top right corner, beside the frame: the line
        // of a critical acceleration above the frame ends short of it.
        usaFont(fontValori);
        // Tenths of a degree, so a quarter turn. Set after usaFont, which replaces the whole font.
        if (dxf.Font) dxf.Font->Orientation = -900;
        allinea(TA_LEFT | TA_TOP);
        testo(xmax, ymax, formato(" %.1f sec ", a.Durata));
    }

    // The caller gets the frame alone, without the labels around it.
    cornice = cPoligono(xmin, ymin, xmax, ymax);

    if (dxf.Pen) *dxf.Pen = penna;
    if (dxf.Brush) *dxf.Brush = pennello;
    if (dxf.Font) *dxf.Font = font;
    if (dxf.Canvas) {
        dxf.Canvas->SetTextAlign(allineamento);
        dxf.Canvas->SetBkMode(sfondo);
    }
}
