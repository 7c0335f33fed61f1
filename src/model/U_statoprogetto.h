// The state of a project as one value: every piece that an open replaces
// and that a new project starts afresh, each beside the global the program
// keeps it in. A piece of a project's state is added here, to the members,
// to Scambia (or ScambiaPossessi, when the project owns it on the heap) and
// to Nuovo, and nowhere else: the open, the new project and the release of
// a project all go through this type.
#pragma once

#include <cstdint>

#include "Dati.h"
#include "U_accelerogrammavorn.h"
#include "U_cerchiorott.h"
#include "U_errori.h"
#include "U_frel.h"
#include "U_gelvoa.h"
#include "U_gestionedidascalie.h"
#include "U_pendio.h"
#include "U_striscia.h"
#include "U_superficirottura.h"
#include "Ze_files.h"

class LavoroLungo;

// The results of a project and what showing them sets (the current surface
// sliced again, the working profile, the switches of the result windows),
// apart from the program's state: what a reading fills before it takes
// them in whole (Scambia). Empty: no results.
struct RisultatiProgetto {
    RecordIntestazioneRisultati Intestazione{};
    // The table's count is the header's, as in the program's state.
    TabellaRisultati Superfici{&Intestazione.NumeroSuperfici};
    CellaMaglia** Maglia = nullptr;
    int RigheMaglia = 0;
    int ColonneMaglia = 0;
    RecordRiepilogoMetodo Riepiloghi[NUMERO_METODI];
    int32_t Abilitati[NUMERO_METODI] = {};
    int32_t Eseguiti[NUMERO_METODI] = {};
    int32_t Analizzati[NUMERO_METODI] = {};
    RecordEstremiAnalisi Estremi;
    RecordErrore* Errori = nullptr;  // the flat array of the error list (malloc family)
    int32_t NumeroErrori = 0;
    int ErroriAnalisi = 0;
    cStriscia* Strisce = nullptr;  // new[]
    int NumeroStrisce = 0;
    StatoStrisceCorrenti StatoStrisce;
    cPolilinea Profilo;
    int SuperficieCorrente = 0;
    int MetodoDettaglio = -1;
    int MetodoVisualizzato = -1;
    int RisultatiVisualizzati = 0;
    int PresenzaFalda = 0;
    int AnalisiSismica = 0;

    RisultatiProgetto() { Azzera(); }
    RisultatiProgetto(const RisultatiProgetto&) = delete;
    RisultatiProgetto& operator=(const RisultatiProgetto&) = delete;
    ~RisultatiProgetto() { Libera(); }

    // No results. Within a long work a large table's records go a step at
    // a time (their blocks of the heap are many), the events let through
    // between the steps: what they let run does not see this table.
    void Svuota(LavoroLungo* lavoro = nullptr);
    // Exchanges all of it with the program's state. The headers' counts stay
    // with their tables (a count is its table's), the tables follow.
    void Scambia() noexcept;

private:
    void Libera() noexcept;
    // The values of no results, as AzzeraRisultati leaves the header.
    void Azzera() noexcept;
};

// Everything a project holds, apart from the program's state: the sections
// of its data file and its results. An open reads a whole project into one
// of these and exchanges it with the program's state (Scambia); the one it
// then holds is the project that was open, released with it, or taken back
// by a second exchange when the open cannot finish. A new project is one of
// these set to a new project's values (Nuovo) and exchanged the same way.
struct StatoProgetto {
    RecordIntestazioneDati Intestazione;
    RecordDatiGenerali DatiGenerali;
    RecordUnita Unita;
    RecordContatoriLavoro Contatori;
    RecordEstensione Estensione;
    RecordOpzioniAnalisi OpzioniAnalisi;
    RecordCoefficientiSismici CoefficientiSismici;
    cGelvoa Gelvoa;
    RecordCoefficientiParziali ParzialiStatici;
    RecordCoefficientiParziali ParzialiSismici;
    RecordOpzioniCalcolo OpzioniCalcolo;
    RecordCondizioniEsclusione CondizioniEsclusione;
    RecordOpzioniGriglia OpzioniGriglia;
    cRelazione Relazione;  // starts as the project's: the switches not stored are kept
    RecordTerreno* Terreni = nullptr;  // Contatori.NumeroTerreni records
    Lista<DIDASCALIA> Didascalie;
    RecordOpzioniDisegno OpzioniDisegno;
    RecordFontDisegno FontDisegno;
    Accelerogramma* Accelerogrammi = nullptr;  // Contatori.NumeroAccelerogrammi records
    cSuperficiRottura SuperficiRottura;
    cPendio Pendio;
    int InterventiDichiarati = 0;  // interventions the slope section declares
    RisultatiProgetto Risultati;
    RecordRisultatiRimasti Rimasti;  // results left on disk unread (RisultatiRimasti)

    StatoProgetto();
    StatoProgetto(const StatoProgetto&) = delete;
    StatoProgetto& operator=(const StatoProgetto&) = delete;
    ~StatoProgetto();

    // Exchanges the whole project with the program's state.
    void Scambia() noexcept;
    // Exchanges only what the project owns apart from its records and
    // results: the soils, captions, accelerograms, failure surfaces and model.
    void ScambiaPossessi() noexcept;
    // A new project's values, on one just made: the default records, soils
    // and slope, no results; the site record and the report's switches are
    // the program's, kept from one project to the next.
    void Nuovo();
    // The read options that drop the results: results saved with
    // interventions that were not read, or not wanted at all.
    void ApplicaOpzioniLettura();
    // No results: the data file then counts none, nor any error entry.
    void SenzaRisultati(LavoroLungo* lavoro = nullptr);
};

// The program's state becomes a new project's; the one it held is released.
void RinnovaStatoProgetto();
// What the project owns is released (StatoProgetto::ScambiaPossessi, and the
// working profile), the model rebuilt empty on the extent; its records stay.
void RilasciaPossessiProgetto();
