// The shell's access to the project state and to the project files: the
// main window's commands go through these few routines, so that every place
// where the shell reads or resets the project, or writes and reads its
// files, is in one unit.
#pragma once
#include <cstdint>
#include <string>

// The project's modified flag (1 = unsaved changes).
int ProgettoModificato();
void ImpostaProgettoModificato(int valore);

// 1 when analysis results exist.
int RisultatiPresenti();
// 1 when the slope model has no stratum.
int PendioVuoto();
// 1 while an analysis runs (its loop lets window messages through).
int AnalisiInCorso();
// The design-code index: 0 DM 1988/96, 1 NTC 2008, 2 NTC 2018.
int IndiceNormativa();

// The release number of the data file read or written last (the program's
// own before any file is read).
int32_t ReleaseFileDatiCorrente();
// 1 when the seismic-data export has something to write: the switch (16
// bits) is on, or the project's seismic site is located.
int EsportazioneSismicaAttiva();
void ImpostaEsportazioneSismica(int16_t valore);

// The general data: six UTF-8 texts (at most 63 characters each): project,
// company, town, designer, director of works, firm; and the size in bytes of
// their buffers (NUL included).
char* DatoGenerale(int i);
int DimensioneDatoGenerale();
constexpr int CARATTERI_DATO_GENERALE = 63;

// The file-reading options: open the graphical results window after reading,
// read the analysis, read the interventions (1 each by default).
int* OpzioneApriFinestraGrafica();
int* OpzioneLeggiAnalisi();
int* OpzioneLeggiInterventi();

// Resetting the state.
void NuovoLavoroProgetto();      // frees the project data, then the new-project defaults
void LiberaDatiProgetto();       // frees the project data
void AzzeraRisultatiProgetto();  // drops the analysis results
// Drops them and makes surface 0 current: many surfaces go as a long work
// (its caption "Cancellazione dei risultati in corso"), in steps.
void AnnullaRisultatiProgetto();
void LiberaResistenzeProgetto(); // frees the interventions' resistance arrays

// The project files. Each answers 1 on success and 0 on failure, after it
// has told the user why. A save of large results is a long work: -1 when
// the user stopped it (nothing said, the files on disk as they were).
int SalvaDatiLavoro(int autosave);
int LeggiDatiLavoro(const std::string& fileStato, int& legacy);
int ImportaTestoLavoro(const std::string& percorso);
// Writes the seismic record for the external tool as "Gelvo.bin" in the
// folder; 0 (silently) when the file cannot be written.
int ScriviFileSismico(const std::string& cartella);

// Tells the user that a command's window or routine is not in this build yet.
void FunzioneNonDisponibile(const std::string& nomeItaliano, const std::string& nomeInglese);

// 1 when the UTF-8 text can be stored in the project files as it is (every
// character is in their Windows-1252 code page); the files would turn the
// others into "?".
int TestoRappresentabileNeiFile(const std::string& utf8);
// The message that refuses such a text, in the current language.
std::string MessaggioCaratteriNonAmmessi();
