/*
 * Carries the seismic site record between memory, a binary stream and the exchange file, and
 * passes an imported site on to the seismic coefficients. One field walk serves writer and reader
 * alike, so the order of its calls is the file layout. The file methods wrap the stream methods,
 * and the import sits on top of them, telling the user the outcome. A failed read leaves the
 * record untouched.
 */
#include "U_gelvoa.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "Dati.h"
#include "Pl_messaggi.h"
#include "U_coefficienti.h"
#include "U_costanti.h"
#include "U_statusfile.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"

namespace {

template <class S, class P>
void CampiStato(S& s, P& p) {
    s.F64(p.Valore1);
    s.F64(p.Valore2);
    s.F64(p.Ag);
    s.F64(p.F0);
    s.F64(p.TcStar);
}

// G is deduced as const when writing and mutable when reading. Reordering a call changes both
// directions together and makes existing files unreadable. The total must stay Dimensione: 16
// bytes of integers, 16 of nodes, 32 of coordinates, 160 of limit states and 192 of names give
// 416.
template <class S, class G>
void CampiGelvoa(S& s, G& g) {
    s.I32(g.VitaNominale);
    s.I32(g.ClasseUso);
    s.I32(g.TipoCostruzione);
    s.I32(g.VitaRiferimento);
    for (auto& p : g.PuntiReticolo) s.I32(p);
    s.F64(g.Latitudine);
    s.F64(g.Longitudine);
    s.F64(g.PuntoSito.x);
    s.F64(g.PuntoSito.y);
    for (auto& stato : g.StatiLimite) CampiStato(s, stato);
    // Two sizes are passed because the forms differ: 3 * 63 + 1 = 190 bytes in memory, 64 in the
    // file.
    TestoCampo(s, g.Comune, sizeof g.Comune, cGelvoa::DimensioneNome);
    TestoCampo(s, g.Regione, sizeof g.Regione, cGelvoa::DimensioneNome);
    TestoCampo(s, g.Provincia, sizeof g.Provincia, cGelvoa::DimensioneNome);
}

}  // namespace

int cGelvoa::Scrivi(BinWriter& w) const {
    CampiGelvoa(w, *this);
    return w.Ok() ? 1 : 0;
}

int cGelvoa::Leggi(BinReader& r) {
    if (!r.Contiene(1, Dimensione)) return 0;
    // Filled aside and copied only after the final check, so a read that fails midway cannot leave
    // a half-replaced record.
    cGelvoa t;
    CampiGelvoa(r, t);
    if (!r.Ok()) return 0;
    *this = t;
    return 1;
}

std::string PercorsoGelvo(const std::string& cartella) {
    return (std::filesystem::path(cartella) / FILE_GELVO).string();
}

int cGelvoa::ScriviFile(const std::string& cartella) const {
    // Whole through its temporary: a name of the file elsewhere (a copy of
    // the folder by links) keeps what it held.
    BinWriter w;
    if (!Scrivi(w) || !w.Ok()) return 0;
    return ScriviFileSicuro(PercorsoGelvo(cartella), w.Buffer().data(), w.Buffer().size());
}

int cGelvoa::LeggiFile(const std::string& cartella) {
    std::FILE* f = std::fopen(PercorsoGelvo(cartella).c_str(), "rb");
    if (!f) return 0;
    BinReader r(f);
    const int ok = Leggi(r);
    std::fclose(f);
    return ok;
}

int ImportaGelvo(const std::string& cartella, cGelvoa& sito, RecordCoefficientiSismici& coefficienti) {
    const std::string percorso = PercorsoGelvo(cartella);
    // With an error code the query does not throw; a path that cannot be examined is reported as
    // missing.
    std::error_code e;
    if (!std::filesystem::is_regular_file(percorso, e)) {
        MostraMessaggioPiattaforma(
            Testo("Non è presente il file con i dati sismici.\nEseguire l'importazione dal menu ANALISI -> Importa "
                  "Parametri Sismici.",
                  "The file with the seismic data is missing.\nImport it from the menu ANALYSIS -> Import Seismic "
                  "Parameters."),
            std::string(), MB_OK | MB_ICONWARNING);
        return 0;
    }
    if (!sito.LeggiFile(cartella)) {
        MostraMessaggioPiattaforma(std::string(Testo("Il file con i dati sismici non si può leggere per intero:\n",
                                                     "The file with the seismic data cannot be read whole:\n")) +
                                       percorso,
                                   std::string(), MB_OK | MB_ICONERROR);
        return 0;
    }
    // A site not located still replaces the record and answers 1, but the coefficients keep their
    // earlier values.
    if (!sito.NonDefinito()) {
        const ParametriStatoLimite& slv = sito.StatiLimite[STATO_SLV];
        coefficienti.AgSLV = slv.Ag;
        coefficienti.F0SLV = slv.F0;
        coefficienti.TcSLV = slv.TcStar;
        // Percent of g: an Ag of one tenth of GRAVITA gives 10.
        coefficienti.AgSuGSLV = slv.Ag / GRAVITA * 100.0;
        // Comes after the SLV fields are stored, so that the record already holds the new values.
        CalcolaAmplificazioneStratigrafica(coefficienti, STATO_LIMITE_SLV);
        const ParametriStatoLimite& sld = sito.StatiLimite[STATO_SLD];
        coefficienti.AgSLD = sld.Ag;
        coefficienti.F0SLD = sld.F0;
        coefficienti.TcSLD = sld.TcStar;
        coefficienti.AgSuGSLD = sld.Ag / GRAVITA * 100.0;
        CalcolaAmplificazioneStratigrafica(coefficienti, STATO_LIMITE_SLD);
    }
    MostraMessaggioPiattaforma(Testo("File importato", "File imported"), std::string(), MB_OK);
    return 1;
}
