// The project's state as one value: a new project after an open one is the
// state the program starts with, and an exchange carries every piece of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "CartellaTemporanea.h"
#include "Dati.h"
#include "ProgettoAcads1a.h"
#include "U_errori.h"
#include "U_frel.h"
#include "U_gelvoa.h"
#include "U_statoprogetto.h"
#include "Ze_files.h"
#include "Ze_stream.h"

namespace {

// The project's state as the program's own writers put it, with what they
// do not write: the results' view and the working pieces of the analysis.
struct Fotografia {
    std::vector<uint8_t> dati, risultati;
    std::vector<int64_t> altro;
    bool operator==(const Fotografia&) const = default;
};

Fotografia Fotografa() {
    Fotografia f;
    BinWriter d;
    EXPECT_EQ(ScriviDatiProgetto(d), 1);
    f.dati = d.Buffer();
    BinWriter r;
    ScriviRisultati(r);
    f.risultati = r.Buffer();
    f.altro = {SuperficiAnalizzate.Numero(), MagliaCentri != nullptr, RigheMagliaCentri, ColonneMagliaCentri,
               ListaErrori != nullptr, NumeroErrori, ErroriAnalisi, StrisceCorrenti != nullptr,
               NumeroStrisceCorrenti, ProfiloLavoro.NumeroVertici(), SuperficieCorrente, MetodoDettaglio,
               MetodoVisualizzato, RisultatiVisualizzati, PresenzaFalda, AnalisiSismica};
    return f;
}

std::vector<uint8_t> Scritto(const auto& record) {
    BinWriter w;
    record.Scrivi(w);
    return w.Buffer();
}

}  // namespace

TEST(StatoProgetto, UnNuovoProgettoDopoUnoApertoEQuelloDellAvvio) {
    const Fotografia avvio = Fotografa();
    CartellaTemporanea cartella("statoprogetto");
    CaricaAcads1a(cartella.Percorso());
    ASSERT_NE(Fotografa(), avvio);
    const auto gelvoa = Scritto(Gelvoa);
    const auto relazione = Scritto(Relazione);

    LiberaDati();
    NuovoLavoro();
    // The site record and the report's options go on from one project to
    // the next; the rest is the start's.
    EXPECT_EQ(Scritto(Gelvoa), gelvoa);
    EXPECT_EQ(Scritto(Relazione), relazione);
    Gelvoa = cGelvoa();
    Relazione = cRelazione();
    EXPECT_EQ(Fotografa(), avvio);
}

TEST(StatoProgetto, LoScambioPortaOgniPezzo) {
    const Fotografia avvio = Fotografa();
    CartellaTemporanea cartella("statoprogetto");
    CaricaAcads1a(cartella.Percorso());
    // A new project takes these two from the program: as at the start.
    Gelvoa = cGelvoa();
    Relazione = cRelazione();
    const Fotografia aperto = Fotografa();

    StatoProgetto nuovo;
    nuovo.Nuovo();
    nuovo.Scambia();
    EXPECT_EQ(Fotografa(), avvio);
    EXPECT_EQ(nuovo.Risultati.Superfici.Numero(), 41);
    nuovo.Scambia();
    EXPECT_EQ(Fotografa(), aperto);
}
