/*
 * Writes, reads and exchanges the report options. A single field list, CampiRelazione, serves both
 * Scrivi and Leggi, so the two directions cannot drift apart in order or size. Interruttori
 * supplies the switches to that list and to Scambia. The per-method selections are globals outside
 * the record and take no part in any of this.
 */
#include "U_frel.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <utility>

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
    // The order is the file layout, so moving an entry would misread existing files. With a const
    // record the pointers are to const.
    return std::array<decltype(&c.ModDatiGenerali), 20>{
        &c.ModDatiGenerali, &c.ModNormative,      &c.ModRichiamiTeorici, &c.ModStratigrafia, &c.ModFalda,
        &c.ModCarichi,      &c.ModInterventi,     &c.ModOpzioniAnalisi,  &c.ModSuperfici,    &c.ModForze,
        &c.QuadroRiassuntivo, &c.ModoSuperfici,   &c.ModoDettagli,       &c.Riservato1,      &c.Riservato2,
        &c.ModSpostamenti,  &c.ModDichiarazioni,  &c.FSInterventi,       &c.Riservato3,      &c.Riservato4};
}

// The stored form in the file's order: the five texts, then the twenty
// switches. FSInterventi, a reserved int before release 20191031, reads 0
// from the files before it.
constexpr auto CampiRelazione = [](auto& s, auto& c, int32_t release) {
    // The texts take 255 + 255 + 32 + 9 + 255 = 806 bytes and the twenty switches 80, which makes
    // the 886 of Dimensione.
    s.Testo(c.NomeFile, cRelazione::DimensioneNomeFile);
    s.Testo(c.TestoA, cRelazione::DimensioneTestoA);
    s.Testo(c.TestoB, cRelazione::DimensioneTestoB);
    s.Testo(c.TestoC, cRelazione::DimensioneTestoC);
    s.Testo(c.TestoD, cRelazione::DimensioneTestoD);
    for (auto* v : Interruttori(c)) s.I32(*v);
    // Decided at compile time, because the assignment would not compile for the const record being
    // written.
    if constexpr (InLettura<decltype(s)>) {
        if (release < cRelazione::ReleaseFSInterventi) c.FSInterventi = 0;
    }
};

}  // namespace

void cRelazione::Scambia(cRelazione& o) noexcept {
    for (std::string cRelazione::*t :
         {&cRelazione::NomeFile, &cRelazione::TestoA, &cRelazione::TestoB, &cRelazione::TestoC, &cRelazione::TestoD})
        (this->*t).swap(o.*t);
    const auto questi = Interruttori(*this), quelli = Interruttori(o);
    for (size_t k = 0; k < questi.size(); ++k) std::swap(*questi[k], *quelli[k]);
    SuperficiStampa.Scambia(o.SuperficiStampa);
    SuperficiDettaglio.Scambia(o.SuperficiDettaglio);
    // These switches are not stored and so are missing from Interruttori; they have to be listed
    // here to be exchanged.
    for (int32_t cRelazione::*v : {&cRelazione::StampaDisegni, &cRelazione::DisegnoStratigrafia,
                                   &cRelazione::DisegnoMappaFS, &cRelazione::DisegnoCurveLivello,
                                   &cRelazione::DisegnoSuperficie, &cRelazione::DisegnoForze})
        std::swap(this->*v, o.*v);
}

int cRelazione::Scrivi(BinWriter& w) const { return ScriviRecordRelease(w, *this, CampiRelazione); }

int cRelazione::Leggi(BinReader& r, int release) {
    // The whole length is checked before the first field is read, so a short stream cannot leave
    // the record half filled.
    if (!r.Contiene(1, Dimensione)) return 0;
    return LeggiRecordRelease(r, *this, CampiRelazione, release);
}
