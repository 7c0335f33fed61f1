// The analysed surfaces as the work after a run reads them
// (U_superficianalizzate.h).
#include "U_superficianalizzate.h"

#include <algorithm>
#include <cstdint>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "U_cerchiorott.h"
#include "U_contirisultati.h"
#include "U_superficianalizzate_interno.h"

using namespace superfici_analizzate;

void superfici_analizzate::AzzeraCelle() {
    if (!MagliaEsistente()) return;
    for (int i = 0; i < RigheMagliaCentri; ++i)
        for (int j = 0; j < ColonneMagliaCentri; ++j) {
            CellaMaglia& c = MagliaCentri[i][j];
            // A negative Stato has to survive the reset, so only the other cells go back to 0;
            // their 1e20 gives way to the first real factor in the std::min of MinimiMaglia::Posa.
            if (c.Stato >= 0) {
                c.Stato = 0;
                c.FSMinimo = 1e20;
            }
        }
}

double FSSuperficie(const CerchioCritico& rec, int metodo) {
    // The tests run in the order the access needs: rows, method range, columns, then the row
    // itself. The 1e20 returned otherwise loses a search for the lowest factor.
    if (!rec.fs || metodo < 0 || metodo >= NUMERO_METODI || rec.colonneFS < 1 || !rec.fs[metodo]) return 1e20;
    return rec.fs[metodo][0];
}

// Without results this is 1e20 divided by the required factor, so about 7.7e19 for 1.3: tell such
// a record by its status, not by comparing with 1e20.
double RapportoFSSuperficie(const CerchioCritico& rec, int metodo) { return FSSuperficie(rec, metodo) / Fattore(rec); }

int MagliaEsistente() { return MagliaCentri && IntestazioneRisultati.MagliaPresente && RigheMagliaCentri > 0; }

CellaMaglia* CellaSuperficie(const CerchioCritico& rec) { return CellaSuperficie(rec, MagliaEsistente() != 0); }

CellaMaglia* CellaSuperficie(const CerchioCritico& rec, bool maglia) {
    if (!maglia || rec.TipoGenerica()) return nullptr;
    if (rec.modoGenerazione != MODO_MAGLIA_RAGGIO && rec.modoGenerazione != MODO_MAGLIA_PUNTO &&
        rec.modoGenerazione != MODO_TANGENTE_RETTA)
        return nullptr;
    // Row and column are checked against the present grid before the row pointer is read, since
    // the record may carry indexes that do not fit it.
    if (rec.rigaGriglia < 0 || rec.rigaGriglia >= RigheMagliaCentri || rec.colonnaGriglia < 0 ||
        rec.colonnaGriglia >= ColonneMagliaCentri || !MagliaCentri[rec.rigaGriglia])
        return nullptr;
    return &MagliaCentri[rec.rigaGriglia][rec.colonnaGriglia];
}

// ---------------------------------------------------------------------------
// The range filter

void MarcaSuperficiFiltrate() { MarcaSuperficiFiltrate(nullptr); }

bool MarcaSuperficiFiltrate(LavoroLungo* lavoro) {
    RecordFiltroSuperfici& f = FiltroSuperficiAnalizzate;
    constexpr double TOLLERANZA_FS = 0.0001, TOLLERANZA_X = 0.001;
    // Both ends are widened by t: for a range from 1.2 to 1.5 and t = 0.0001, 1.19995 is inside
    // and 1.1998 is not.
    auto dentro = [](double v, double lo, double hi, double t) { return lo - t <= v && v <= hi + t; };
    // Counted aside and written when every record is marked.
    int prima = -1, ultima = -1, filtrate = 0;
    // The counts kept with the results, with the marks as they come.
    PassataConti conti;
    const bool fatta = APassi(NumeroSuperfici(), RecordPerPassata(), lavoro, [&](int64_t da, int64_t a) {
        for (int i = static_cast<int>(da); i < static_cast<int>(a); ++i) {
            CerchioCritico& rec = SuperficiAnalizzate[i];
            bool mostra = true;
            // Each method with a non-zero status must have its factor in range: the first one
            // outside hides the surface and ends the loop.
            if (f.FiltraCoefficiente)
                for (int m = 0; m < NUMERO_METODI && mostra; ++m)
                    if (rec.stato[m] != 0)
                        mostra = dentro(FSSuperficie(rec, m), f.CoefficienteMin, f.CoefficienteMax, TOLLERANZA_FS);
            if (mostra && f.FiltraXValle)
                mostra = dentro(rec.estremoIniziale.x, f.XValleMin, f.XValleMax, TOLLERANZA_X);
            if (mostra && f.FiltraXMonte) mostra = dentro(rec.estremoFinale.x, f.XMonteMin, f.XMonteMax, TOLLERANZA_X);
            if (mostra && f.FiltraVolume) mostra = dentro(rec.area, f.VolumeMin, f.VolumeMax, TOLLERANZA_X);
            rec.nascostoFiltro = mostra ? 0 : 1;
            conti.conti.Vedi(rec);
            if (!mostra) continue;
            if (prima < 0) prima = i;
            ultima = i;
            ++filtrate;
        }
    });
    if (!fatta) {
        // Some records have their new marks, the others the old ones.
        ContiNonValidi();
        return false;
    }
    conti.Tieni();
    f.PrimaFiltrata = prima;
    f.UltimaFiltrata = ultima;
    f.SuperficiFiltrate = filtrate;
    // The marks stay on the records when the filter goes off, so a reader has to test FiltroAttivo
    // before it trusts nascostoFiltro.
    if (f.SuperficiFiltrate == 0) f.FiltroAttivo = 0;
    return true;
}

int IndiceSuperficieFiltrata(int n) {
    const int conteggio = NumeroSuperfici();
    // k counts the shown surfaces already passed and does not move on a hidden one: with marks 0,
    // 1, 0, n = 1 gives index 2, and n = 2 gives the count, 3.
    for (int i = 0, k = 0; i < conteggio; ++i)
        if (SuperficiAnalizzate[i].nascostoFiltro == 0 && k++ == n) return i;
    return conteggio;
}
