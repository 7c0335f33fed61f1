// Fuzzing of the results file's reader against the example project. The
// first five bytes of an input are control bytes: the saved error count
// (0 to 3), the centre grid's columns and rows (0 to 4 each), the current
// method and the release of the data file (an index into the releases whose
// forms differ); the rest is the results file. A refused file leaves the
// results as they were; an accepted one holds only finite values and
// indices inside its table, and, saved again and read back, gives the same
// bytes.
#include "Fuzz.h"

#include <cmath>
#include <iterator>

#include "../model/EsempioRisultati.h"
#include "Dati.h"
#include "ProgettoEsempio.h"
#include "U_cerchiorott.h"
#include "U_errori.h"
#include "Ze_files.h"
#include "Ze_stream.h"

const long IterazioniFuzz = 40000;

namespace {

const int32_t Release[] = {20131217, 20140701, 20180225, 20191111, 20230126, RELEASE_FILE_DATI};
constexpr uint8_t INDICE_RELEASE_CORRENTE = std::size(Release) - 1;

ProgettoEsempio* progetto = nullptr;

void Prepara() {
    if (progetto) return;
    PreparaFuzz();
    // The reader alone: the analysis steps of a reading (which slice the
    // hand-made records of the seeds again) do nothing.
    AnalisiAbilitaMetodi = [] {};
    AnalisiAggiornaEstremiFS = [](int, LavoroLungo*) { return true; };
    AnalisiRicalcolaSuperficie = [](int, int) { return true; };
    LiberaDati();
    NuovoLavoro();
    LiberaTerreni();
    progetto = new ProgettoEsempio;
}

// The results of the project written, or an empty answer when the writer
// refuses them.
ByteFuzz Risultati() {
    BinWriter w;
    if (!ScriviRisultati(w)) return {};
    return w.Buffer();
}

// The results of the project-file tests, with the grid's counts.
void RisultatiProgetto() {
    AzzeraRisultati();
    PulisciErrori();
    OpzioniAnalisi.MetodoCorrente = 1;
    OpzioniAnalisi.PuntiMagliaX = 3;
    OpzioniAnalisi.PuntiMagliaY = 2;
    RisultatiEsempio(progetto->SuperficieTirante);
    ContatoriLavoro.NumeroErrori = NumeroErrori;
}

}  // namespace

std::vector<ByteFuzz> SemiFuzz() {
    Prepara();
    std::vector<ByteFuzz> semi;
    RisultatiProgetto();
    semi.push_back(ConPrefisso({2, 3, 2, 1, INDICE_RELEASE_CORRENTE}, Risultati()));
    // Without grid and errors.
    ContatoriLavoro.NumeroErrori = 0;
    PulisciErrori();
    IntestazioneRisultati.MagliaPresente = 0;
    semi.push_back(ConPrefisso({0, 0, 0, 6, INDICE_RELEASE_CORRENTE}, Risultati()));
    AzzeraRisultati();
    // A record found by fuzzing (an old case code past the int32 range).
    semi.push_back(DatoSorgenteFuzz("tests/data/progetti/results-record-case-overflow.bin"));
    return semi;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    Prepara();
    IngressoFuzz(dati, n);
    if (n < 5) return 0;
    // The project's counts as the control bytes say; the results they had
    // are written first (the writer needs them to agree).
    const int errori = dati[0] % 4;
    const int nx = dati[1] % 5, ny = dati[2] % 5;
    const int metodo = dati[3] % NUMERO_METODI;
    const int32_t release = Release[dati[4] % std::size(Release)];
    const ByteFuzz prima = Risultati();
    IntestazioneDati.Release = release;

    const RecordContatoriLavoro contatori = ContatoriLavoro;
    const RecordOpzioniAnalisi opzioni = OpzioniAnalisi;
    ContatoriLavoro.NumeroErrori = errori;
    OpzioniAnalisi.PuntiMagliaX = nx;
    OpzioniAnalisi.PuntiMagliaY = ny;
    OpzioniAnalisi.MetodoCorrente = metodo;
    BinReader r(dati + 5, n - 5);
    const int letto = LeggiRisultati(r);
    IntestazioneDati.Release = RELEASE_FILE_DATI;
    if (!letto) {
        // Refused: the results and counts are those of before.
        ContatoriLavoro = contatori;
        OpzioniAnalisi = opzioni;
        FUZZ_VERIFICA(Risultati() == prima);
        return 0;
    }
    // What was read is what the results windows and the report can take:
    // finite values, indices inside the table.
    const int superfici = IntestazioneRisultati.NumeroSuperfici;
    auto indice = [superfici](int32_t i) { return i >= -1 && i < superfici; };
    FUZZ_VERIFICA(superfici == SuperficiAnalizzate.Numero());
    FUZZ_VERIFICA(indice(IntestazioneRisultati.SuperficieMinimo) && indice(IntestazioneRisultati.SuperficieMassimo));
    FUZZ_VERIFICA(std::isfinite(IntestazioneRisultati.FSMinimo) && std::isfinite(IntestazioneRisultati.FSMassimo));
    for (int m = 0; m < NUMERO_METODI; ++m)
        if (MetodiAnalizzati[m] && RiepilogoMetodo[m].NumeroCalcolate > 0)
            FUZZ_VERIFICA(indice(RiepilogoMetodo[m].SuperficieMinimo) && RiepilogoMetodo[m].SuperficieMinimo >= 0);
    for (int i = 0; i < superfici; ++i) {
        const CerchioCritico& c = SuperficiAnalizzate[i];
        FUZZ_VERIFICA(std::isfinite(c.centro.x) && std::isfinite(c.centro.y) && std::isfinite(c.raggio));
        for (int k = 0; k < c.polilinea.NumeroVertici(); ++k)
            FUZZ_VERIFICA(std::isfinite(c.polilinea.Vertice(k).x) && std::isfinite(c.polilinea.Vertice(k).y));
        for (int m = 0; c.fs && m < NUMERO_METODI; ++m)
            for (int k = 0; k < c.fs.Colonne(); ++k) FUZZ_VERIFICA(std::isfinite(c.fs[m][k]));
    }
    for (int i = 0; MagliaCentri && i < RigheMagliaCentri; ++i)
        for (int j = 0; j < ColonneMagliaCentri; ++j) FUZZ_VERIFICA(std::isfinite(MagliaCentri[i][j].FSMinimo));

    // What was read can be saved.
    const ByteFuzz salvato = Risultati();
    FUZZ_VERIFICA(!salvato.empty());
    BinReader r2(salvato.data(), salvato.size());
    FUZZ_VERIFICA(LeggiRisultati(r2) == 1);
    FUZZ_VERIFICA(Risultati() == salvato);
    return 0;
}
