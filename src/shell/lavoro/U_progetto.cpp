#include "U_progetto.h"

#include <filesystem>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "U_gelvoa.h"
#include "U_importa.h"
#include "U_pendio.h"
#include "U_tabellarisultati.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"

namespace {
// The seismic-export switch is the shell's, and the project state does not
// store it: it adds to what the project itself gives.
int16_t InterruttoreEsportazione = 0;
// Results of this many surfaces or more are dropped as a long work, this
// many records at a step.
constexpr int SUPERFICI_RILASCIO_LUNGO = 20000;
constexpr int64_t RECORD_RILASCIATI_PER_PASSO = 16384;
}  // namespace

// The export has something to write once the project's seismic site is
// located (the seismic-parameters tool's file imported).
int EsportazioneSismicaAttiva() { return InterruttoreEsportazione != 0 || !Gelvoa.NonDefinito() ? 1 : 0; }
void ImpostaEsportazioneSismica(int16_t valore) { InterruttoreEsportazione = valore; }

int ProgettoModificato() { return LavoroModificato; }
void ImpostaProgettoModificato(int valore) { LavoroModificato = valore; }

int RisultatiPresenti() { return ContatoriLavoro.RisultatiPresenti != 0 ? 1 : 0; }
int PendioVuoto() { return Pendio.Vuoto(); }
int AnalisiInCorso() { return FaseCorrente == 4 ? 1 : 0; }
int IndiceNormativa() { return ContatoriLavoro.Normativa; }

int32_t ReleaseFileDatiCorrente() { return ReleaseFileDati(); }

char* DatoGenerale(int i) { return DatiGenerali.Campo(i); }
int DimensioneDatoGenerale() { return DIMENSIONE_DATO_GENERALE; }

int* OpzioneApriFinestraGrafica() { return &ApriGraficaRisultati; }
int* OpzioneLeggiAnalisi() { return &LeggiAnalisi; }
int* OpzioneLeggiInterventi() { return &LeggiInterventi; }

void NuovoLavoroProgetto() {
    // The defaults allocate the soils anew: what the state holds goes first.
    LiberaDati();
    NuovoLavoro();
}
void LiberaDatiProgetto() { LiberaDati(); }
void AzzeraRisultatiProgetto() { AzzeraRisultati(); }
void AnnullaRisultatiProgetto() {
    // A large table's records go as a long work, a step at a time (they
    // are many blocks of the heap), the window answering meanwhile.
    if (RisultatiPresenti() && SuperficiAnalizzate.Numero() >= SUPERFICI_RILASCIO_LUNGO) {
        LavoroLungo lavoro(Testo("Cancellazione dei risultati in corso", "Deleting the results"));
        lavoro.Inarrestabile();
        SuperficiAnalizzate.TroncaAPassi(0, RECORD_RILASCIATI_PER_PASSO, lavoro);
    }
    AnnullaRisultati();
}
void LiberaResistenzeProgetto() { LiberaResistenzeInterventi(); }

int SalvaDatiLavoro(int autosave) {
    const int esito = SalvaDati(autosave);
    return esito == 1 || esito == -1 ? esito : 0;
}

int LeggiDatiLavoro(const std::string& fileStato, int& legacy) {
    legacy = 0;
    if (LeggiDati(fileStato, legacy) != 1) return 0;
    // The results read carry no analysis time: none is shown for them.
    TempoAnalisi = 0.0;
    return 1;
}

int ImportaTestoLavoro(const std::string& percorso) { return ImportaDatiTesto(percorso) == 1 ? 1 : 0; }

int ScriviFileSismico(const std::string& cartella) { return Gelvoa.ScriviFile(cartella); }

void FunzioneNonDisponibile(const std::string& nomeItaliano, const std::string& nomeInglese) {
    MostraMessaggio(Lingua == 1 ? nomeInglese + ": not available yet in this version."
                                : nomeItaliano + ": funzione non ancora disponibile in questa versione.",
                    "");
}

int TestoRappresentabileNeiFile(const std::string& utf8) {
    return Cp1252ToUtf8(Utf8ToCp1252(utf8)) == utf8 ? 1 : 0;
}

std::string MessaggioCaratteriNonAmmessi() {
    return Testo("Carattere non ammesso: i file del lavoro contengono solo i caratteri dell'alfabeto latino "
                 "occidentale (Windows-1252).",
                 "Character not allowed: the project files hold only the characters of the Western Latin "
                 "alphabet (Windows-1252).");
}
