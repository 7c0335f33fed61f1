#include "U_frel.h"

#include <array>
#include <cstring>

#include "Ze_stream.h"

int32_t MetodiStampa[10] = {};
int32_t MetodiDettaglio[10] = {};

void AzzeraMetodiRelazione() {
    std::memset(MetodiStampa, 0, sizeof MetodiStampa);
    std::memset(MetodiDettaglio, 0, sizeof MetodiDettaglio);
}

namespace {

// The twenty stored switches in their stored order.
template <typename R>
auto Interruttori(R& c) {
    return std::array<decltype(&c.ModDatiGenerali), 20>{
        &c.ModDatiGenerali, &c.ModNormative,      &c.ModRichiamiTeorici, &c.ModStratigrafia, &c.ModFalda,
        &c.ModCarichi,      &c.ModInterventi,     &c.ModOpzioniAnalisi,  &c.ModSuperfici,    &c.ModForze,
        &c.QuadroRiassuntivo, &c.ModoSuperfici,   &c.ModoDettagli,       &c.Riservato1,      &c.Riservato2,
        &c.ModSpostamenti,  &c.ModDichiarazioni,  &c.FSInterventi,       &c.Riservato3,      &c.Riservato4};
}

}  // namespace

int cRelazione::Scrivi(BinWriter& w) const {
    w.Testo(NomeFile, DimensioneNomeFile);
    w.Testo(TestoA, DimensioneTestoA);
    w.Testo(TestoB, DimensioneTestoB);
    w.Testo(TestoC, DimensioneTestoC);
    w.Testo(TestoD, DimensioneTestoD);
    for (const int32_t* v : Interruttori(*this)) w.I32(*v);
    return w.Ok() ? 1 : 0;
}

int cRelazione::Leggi(BinReader& r, int release) {
    if (!r.Contiene(1, Dimensione)) return 0;
    std::string testi[5];
    r.Testo(testi[0], DimensioneNomeFile);
    r.Testo(testi[1], DimensioneTestoA);
    r.Testo(testi[2], DimensioneTestoB);
    r.Testo(testi[3], DimensioneTestoC);
    r.Testo(testi[4], DimensioneTestoD);
    int32_t valori[20] = {};
    for (int32_t& v : valori) r.I32(v);
    if (!r.Ok()) return 0;
    NomeFile = testi[0];
    TestoA = testi[1];
    TestoB = testi[2];
    TestoC = testi[3];
    TestoD = testi[4];
    int k = 0;
    for (int32_t* v : Interruttori(*this)) *v = valori[k++];
    if (release < ReleaseFSInterventi) FSInterventi = 0;
    return 1;
}
