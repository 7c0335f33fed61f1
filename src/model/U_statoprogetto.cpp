/*
 * Builds, exchanges and releases whole projects held as one value beside the program's globals. A
 * replacement state is prepared apart, then swapped in member by member; the project that was open
 * ends up in the temporary, whose destructor releases it. Swapping twice puts everything back.
 * Counts and the arrays they measure have to travel together, because the release code walks the
 * arrays by those counts.
 */
#include "U_statoprogetto.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>

#include "Pl_avanzamento.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"
#include "Ze_utility.h"

namespace {

// Records released at a time within a long work.
constexpr int RECORD_RILASCIATI_PER_PASSO = 16384;

// The soils of a new project: the default soil, each with its name and colour.
RecordTerreno* TerreniNuovi(int n) {
    RecordTerreno* terreni = AllocaTerreni(n);
    if (!terreni) return nullptr;
    const RecordTerreno base = TerrenoPredefinito();
    for (int i = 0; i < n; ++i) {
        RecordTerreno& t = terreni[i];
        // The whole default record is copied first, so the name, colour and material type must be
        // set after it or they would be overwritten.
        std::memcpy(static_cast<void*>(&t), &base, sizeof t);
        std::snprintf(t.Nome, sizeof t.Nome, "%s %2d", Testo("Terreno", "Soil"), i + 1);
        if (i == 0) {
            t.Colore = 64000;
        } else if (i == 1) {
            t.Colore = 65535;
        } else if (i == 2) {
            t.Colore = 33535;
        } else {
            // Red fills the low byte, green the next, blue the third. For i = 3: red 200, green
            // 210, blue 12 raised to 40. The floors apply before the wrap at 256, so a component
            // can still fall below them: i = 4 gives green 280, stored as 24.
            const int rosso = (i * 50 + 50) % 256;
            const int verdeBase = (i % n) * 70;
            const int verde = (verdeBase > 50 ? verdeBase : 50) % 256;
            const int bluBase = (i / 2) * 12;
            const int blu = (bluBase > 40 ? bluBase : 40) % 256;
            t.Colore = static_cast<TColor>(rosso + 256 * verde + 65536 * blu);
        }
        t.TipoMateriale = MATERIALE_TERRENO;
    }
    return terreni;
}

}  // namespace

// The order matters: Libera needs the grid's row count, and the table's count lives in the header,
// so both must be used before Azzera zeroes them.
void RisultatiProgetto::Svuota(LavoroLungo* lavoro) {
    Libera();
    if (lavoro) Superfici.TroncaAPassi(0, RECORD_RILASCIATI_PER_PASSO, *lavoro);
    Superfici.Svuota();
    Azzera();
}

void RisultatiProgetto::Scambia() noexcept {
    std::swap(::IntestazioneRisultati, Intestazione);
    // Swaps the counts back, so that the table exchange below moves them with the records. With 5
    // surfaces in the program and 2 here, the header swap gives 2 and 5, and this line restores 5
    // and 2.
    std::swap(::IntestazioneRisultati.NumeroSuperfici, Intestazione.NumeroSuperfici);
    SuperficiAnalizzate.Scambia(Superfici);
    std::swap(MagliaCentri, Maglia);
    std::swap(RigheMagliaCentri, RigheMaglia);
    std::swap(ColonneMagliaCentri, ColonneMaglia);
    std::swap(RiepilogoMetodo, Riepiloghi);
    std::swap(MetodiAbilitati, Abilitati);
    std::swap(MetodiEseguiti, Eseguiti);
    std::swap(MetodiAnalizzati, Analizzati);
    std::swap(EstremiAnalisi, Estremi);
    std::swap(ListaErrori, Errori);
    std::swap(::NumeroErrori, NumeroErrori);
    std::swap(::ErroriAnalisi, ErroriAnalisi);
    std::swap(StrisceCorrenti, Strisce);
    std::swap(NumeroStrisceCorrenti, NumeroStrisce);
    if (AnalisiScambiaStrisce) AnalisiScambiaStrisce(StatoStrisce);
    std::swap(ProfiloLavoro, Profilo);
    std::swap(::SuperficieCorrente, SuperficieCorrente);
    std::swap(::MetodoDettaglio, MetodoDettaglio);
    std::swap(::MetodoVisualizzato, MetodoVisualizzato);
    std::swap(::RisultatiVisualizzati, RisultatiVisualizzati);
    std::swap(::PresenzaFalda, PresenzaFalda);
    std::swap(::AnalisiSismica, AnalisiSismica);
}

void RisultatiProgetto::Libera() noexcept {
    LiberaMatrice(Maglia, RigheMaglia);
    std::free(Errori);
    // Cleared because Libera can run twice, from Svuota and then from the destructor; freeing a
    // null pointer does nothing.
    Errori = nullptr;
    delete[] Strisce;
    Strisce = nullptr;
}

// Resets values only and leaves the owned pointers alone, so whatever they hold must be released
// beforehand. In the constructor they are still null.
void RisultatiProgetto::Azzera() noexcept {
    std::memset(static_cast<void*>(&Intestazione), 0, sizeof Intestazione);
    RigheMaglia = ColonneMaglia = 0;
    for (RecordRiepilogoMetodo& r : Riepiloghi) r = RecordRiepilogoMetodo{};
    for (int32_t* v : {Abilitati, Eseguiti, Analizzati}) std::fill_n(v, NUMERO_METODI, 0);
    Estremi = RecordEstremiAnalisi{};
    NumeroErrori = ErroriAnalisi = 0;
    NumeroStrisce = 0;
    StatoStrisce = StatoStrisceCorrenti{};
    Profilo.Svuota();
    SuperficieCorrente = 0;
    MetodoDettaglio = MetodoVisualizzato = -1;
    RisultatiVisualizzati = PresenzaFalda = AnalisiSismica = 0;
}

StatoProgetto::StatoProgetto() : Relazione(::Relazione) {}

StatoProgetto::~StatoProgetto() {
    LiberaPuntatore(Terreni);
    // Each accelerogram is cleared before the array holding it goes, so Contatori must give the
    // number of records really in this array.
    if (Accelerogrammi) {
        for (int i = 0; i < Contatori.NumeroAccelerogrammi; ++i) AzzeraAccelerogramma(Accelerogrammi[i]);
        LiberaPuntatore(Accelerogrammi);
    }
}

// Scambia is noexcept, so an exception from a swap inside it would terminate the program; a type
// here that loses its non-throwing swap stops the build instead.
static_assert(std::is_nothrow_swappable_v<RecordIntestazioneDati> && std::is_nothrow_swappable_v<cGelvoa> &&
                  std::is_nothrow_swappable_v<RecordOpzioniDisegno> && std::is_nothrow_swappable_v<cPolilinea> &&
                  std::is_nothrow_swappable_v<RecordRisultatiRimasti>,
              "the records an open exchanges are exchanged without a copy");

void StatoProgetto::Scambia() noexcept {
    ScambiaPossessi();
    std::swap(IntestazioneDati, Intestazione);
    std::swap(::DatiGenerali, DatiGenerali);
    std::swap(ImpostazioniUnita, Unita);
    std::swap(ContatoriLavoro, Contatori);
    std::swap(::Estensione, Estensione);
    std::swap(::OpzioniAnalisi, OpzioniAnalisi);
    std::swap(::CoefficientiSismici, CoefficientiSismici);
    std::swap(::Gelvoa, Gelvoa);
    std::swap(CoefficientiParzialiStatici, ParzialiStatici);
    std::swap(CoefficientiParzialiSismici, ParzialiSismici);
    std::swap(::OpzioniCalcolo, OpzioniCalcolo);
    std::swap(::CondizioniEsclusione, CondizioniEsclusione);
    std::swap(::OpzioniGriglia, OpzioniGriglia);
    ::Relazione.Scambia(Relazione);
    std::swap(::OpzioniDisegno, OpzioniDisegno);
    std::swap(::FontDisegno, FontDisegno);
    std::swap(RisultatiRimasti, Rimasti);
    Risultati.Scambia();
}

// The counters are not exchanged here: a caller using this alone must set the accelerogram count
// itself before the destructor runs.
void StatoProgetto::ScambiaPossessi() noexcept {
    std::swap(::Terreni, Terreni);
    ::Didascalie.Scambia(Didascalie);
    std::swap(::Accelerogrammi, Accelerogrammi);
    ::SuperficiRottura.Scambia(SuperficiRottura);
    ::Pendio.Scambia(Pendio);
}

// Contatori comes before the seismic factors and the soils, and Estensione before the legend boxes
// and the slope, since those read them. Terreni is assigned without releasing an earlier array.
void StatoProgetto::Nuovo() {
    Intestazione = RecordIntestazioneDati{};
    InizializzaDatiGenerali(DatiGenerali);
    UnitaPredefinite(Unita);
    Contatori = RecordContatoriLavoro{};
    Estensione = RecordEstensione{};
    Estensione.Origine = PuntoR(0, 0);
    Estensione.Estremo = PuntoR(100, 50);
    Estensione.Larghezza = 100;
    Estensione.Altezza = 50;
    InizializzaOpzioniAnalisi(OpzioniAnalisi);
    InizializzaCoefficientiSismici(CoefficientiSismici);
    Gelvoa = ::Gelvoa;
    // The seismic factors depend on the new project's design code.
    InizializzaCoefficientiParziali(ParzialiStatici);
    InizializzaCoefficientiParzialiSisma(ParzialiSismici, Contatori.Normativa);
    InizializzaOpzioniCalcolo(OpzioniCalcolo);
    InizializzaCondizioniEsclusione(CondizioniEsclusione);
    InizializzaOpzioniGriglia(OpzioniGriglia);
    ImpostaRiquadriLegenda(OpzioniGriglia, Estensione, SCALA_DISEGNO_NUOVO);
    InizializzaOpzioniDisegno(OpzioniDisegno);
    AzzeraFontDisegno(FontDisegno);
    Terreni = TerreniNuovi(Contatori.NumeroTerreni);
    AssegnaPendio(Pendio, cPendio(Estensione.Origine, Estensione.Estremo));
    // No critical surface yet (-1), and no centre grid.
    InizializzaIntestazioneRisultati(Risultati.Intestazione);
    Risultati.Intestazione.MagliaPresente = 0;
    Rimasti = RecordRisultatiRimasti{};
}

void StatoProgetto::ApplicaOpzioniLettura() {
    // With 3 interventions declared and their reading switched off, the results are marked absent;
    // with none declared, they stay.
    if ((!LeggiInterventi && InterventiDichiarati != 0) || !LeggiAnalisi) Contatori.RisultatiPresenti = 0;
}

void StatoProgetto::SenzaRisultati(LavoroLungo* lavoro) {
    Risultati.Svuota(lavoro);
    Contatori.RisultatiPresenti = 0;
    Contatori.NumeroErrori = 0;
}

void RilasciaPossessiProgetto() {
    StatoProgetto vuoto;
    // The accelerograms go with the count of the program's records.
    vuoto.Contatori.NumeroAccelerogrammi = ContatoriLavoro.NumeroAccelerogrammi;
    AssegnaPendio(vuoto.Pendio, cPendio(::Estensione.Origine, ::Estensione.Estremo));
    vuoto.ScambiaPossessi();
    // The working profile belongs to the results, which ScambiaPossessi does not touch, so it is
    // swapped separately and released with the temporary.
    std::swap(ProfiloLavoro, vuoto.Risultati.Profilo);
}

// The new state is complete before the exchange, and Nuovo still reads the site record from the
// program's old state.
void RinnovaStatoProgetto() {
    StatoProgetto nuovo;
    nuovo.Nuovo();
    nuovo.Scambia();
}
