#include "U_importa.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <utility>

#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "Pl_notifica.h"
#include "U_accelerogrammavorn.h"
#include "U_carico.h"
#include "U_gelvoa.h"
#include "U_gradone.h"
#include "U_intervento.h"
#include "U_controllolimiti.h"
#include "U_limitimodello.h"
#include "U_muro.h"
#include "U_paratia.h"
#include "U_pendio.h"
#include "U_polilinea.h"
#include "U_superficirottura.h"
#include "U_terraarmata.h"
#include "U_tirante.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"
#include "Ze_stream.h"
#include "Ze_types.h"
#include "Ze_utility.h"

// ---------------------------------------------------------------------------
// Tokens of the text import file.

namespace {

// Longest token taken as a number; a longer one is not a number of the file.
constexpr size_t LUNGHEZZA_MASSIMA_NUMERO = 64;
// Bytes of a name kept from its word (the name fields hold 63 and the NUL).
constexpr size_t LUNGHEZZA_MASSIMA_NOME = 63;

template <typename T>
bool Numero(const std::string& testo, T& v) {
    const char* a = testo.data();
    const char* b = a + testo.size();
    if (a != b && *a == '+') ++a;
    T x{};
    auto [fine, errore] = std::from_chars(a, b, x);
    if (errore != std::errc() || fine != b || a == b) return false;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(x)) return false;
    }
    v = x;
    return true;
}

template <typename T>
bool LeggiNumero(std::FILE* f, T& v) {
    std::string p;
    bool tagliata = false;
    if (!LeggiParola(f, p, LUNGHEZZA_MASSIMA_NUMERO, &tagliata) || tagliata) return false;
    return Numero(p, v);
}

// Reads the tokens of a block in order; after the first failure nothing
// more is read and Ok() is false.
class Lettore {
public:
    explicit Lettore(std::FILE* f) : f_(f) {}
    Lettore& operator()(int32_t& v) {
        ok_ = ok_ && LeggiNumero(f_, v);
        return *this;
    }
    Lettore& operator()(double& v) {
        ok_ = ok_ && LeggiNumero(f_, v);
        return *this;
    }
    Lettore& operator()(PuntoR& p) { return (*this)(p.x)(p.y); }
    // The stream's face for the shared field lists.
    void I32(int32_t& v) { (*this)(v); }
    void F64(double& v) { (*this)(v); }
    bool Ok() const { return ok_; }

private:
    std::FILE* f_;
    bool ok_ = true;
};

// A name word: its first 63 bytes, '&' standing for a blank, from the
// Windows-1252 code page of the file into the NUL-terminated field.
bool LeggiNome(std::FILE* f, char* campo, size_t dimensione) {
    std::string parola;
    if (!LeggiParola(f, parola, LUNGHEZZA_MASSIMA_NOME)) return false;
    std::replace(parola.begin(), parola.end(), '&', ' ');
    const std::string utf8 = Cp1252ToUtf8(parola);
    // The fields hold three bytes for every character of the code page.
    std::snprintf(campo, dimensione, "%s", utf8.c_str());
    return true;
}

bool Intervallo(int v, int minimo, int massimo) { return v >= minimo && v <= massimo; }

// ---------------------------------------------------------------------------
// The coordinates an import brings, against the ranges of the dialogs.

// The units a message of an import is written in while it lives: those of
// the project the file brings, in which its values would be edited.
class UnitaDelFile {
public:
    explicit UnitaDelFile(const RecordUnita& u) : prima_(ImpostazioniUnita) { ImpostazioniUnita = u; }
    ~UnitaDelFile() { ImpostazioniUnita = prima_; }
    UnitaDelFile(const UnitaDelFile&) = delete;
    UnitaDelFile& operator=(const UnitaDelFile&) = delete;

private:
    RecordUnita prima_;
};

// The first of the n points that, moved by d, leaves the range of the
// coordinate tables (or is not a number); -1 when none does.
int PrimoPuntoFuoriLimiti(const PuntoR* punti, int n, PuntoR d = PuntoR(0, 0)) {
    for (int i = 0; punti && i < n; ++i) {
        const PuntoR p = punti[i] + d;
        if (!CAMPO_COORDINATA.Contiene(p.x) || !CAMPO_COORDINATA.Contiene(p.y)) return i;
    }
    return -1;
}

// The message when an extent of these sides is wider or taller than the
// extent dialog takes; empty when it is not.
std::string LatiEstensioneFuoriLimiti(double larghezza, double altezza) {
    if (larghezza <= CAMPO_LATO_ESTENSIONE.Massimo && altezza <= CAMPO_LATO_ESTENSIONE.Massimo) return {};
    const NumeriMessaggio n = NumeriDelCampo(CAMPO_LATO_ESTENSIONE);
    const LimiteCampo& l = CAMPO_LATO_ESTENSIONE;
    return n.Valore(ValoreMostrato(l, larghezza)) + " x " + n.Valore(ValoreMostrato(l, altezza)) + " " +
           NomeUnita(LUNG1) + Testo(": larghezza e altezza al massimo ", ": width and height at most ") + n.Massimo() +
           " " + NomeUnita(LUNG1);
}

// The message when a ground rising to yTerreno leaves no room above it for
// the origin of the grid of centres; empty when it does.
std::string TerrenoFuoriLimiti(double yTerreno) {
    if (MagliaCollocabileY(yTerreno)) return {};
    return Testo("il terreno sale a quota ", "the ground rises to ") + TestoLunghezza(yTerreno) +
           Testo(", ma l'origine della maglia dei centri, che deve poter stare sopra di esso, va da ",
                 ", but the origin of the grid of centres, which must be able to lie above it, goes from ") +
           TestoCoordinata(ORIGINE_MAGLIA_MINIMA) + Testo(" a ", " to ") + TestoLunghezza(ORIGINE_MAGLIA_MASSIMA);
}

}  // namespace

namespace {

// Reads a record from the text into a copy of it, through leggi(copy,
// reader), and hands the copy over only when every number was read and
// leggi accepts it: a short or bad file leaves the record as it was.
template <typename Record, typename Campi>
int LeggiInCopia(std::FILE* f, Record& r, Campi&& leggi) {
    if (!f) return 0;
    Record t = r;
    Lettore l(f);
    if (!leggi(t, l) || !l.Ok()) return 0;
    r = t;
    return 1;
}

// The analysis options block as it stands.
void CampiOpzioniAnalisiTesto(Lettore& l, RecordOpzioniAnalisi& t) {
    l(t.TipoAnalisiTerreni)(t.CriterioRocce)(t.MetodoCorrente);
    l(t.TipiSuperficie)(t.CerchiMagliaRaggio)(t.RaggioVariabile)(t.CerchiPassantiP)(t.CerchiPassantiP1P2);
    l(t.CerchiTangentiRetta)(t.RiordinoSuperfici);
    l(t.Raggio);
    l(t.PuntoP)(t.PuntoP1)(t.PuntoP2)(t.PuntoQ1)(t.PuntoQ2)(t.OrigineMaglia);
    l(t.PassoMagliaX)(t.PassoMagliaY)(t.PuntiMagliaX)(t.PuntiMagliaY)(t.IncrementoRaggio)(t.NumeroIncrementi);
    l(t.IntensitaSismicaDM96)(t.IntensitaSismicaVerticaleDM96);
    l(t.StrisceANumero)(t.LarghezzaStrisce)(t.NumeroStrisce);
    l(t.ForzaValle)(t.ForzaMonte)(t.ParametroKJanbu);
    l(t.CriterioRiordino)(t.RiordinoCrescente)(t.CarichiConcentratiAttivi)(t.CarichiDistribuitiAttivi);
    l(t.FaldaAttiva)(t.RiservatoC)(t.FormaFunzione)(t.InfluenzaInterventi);
    l(t.ParametroFunzione1)(t.ParametroFunzione2)(t.RegimeFalda)(t.AltezzaForzaValle)(t.AltezzaForzaMonte);
    l(t.TaglioValle)(t.TaglioMonte);
    l(t.CerchiValleMonte)(t.SuddivisioniValle)(t.SuddivisioniMonte)(t.XValle1)(t.XValle2)(t.XMonte1)(t.XMonte2);
    l(t.RicercaAutomatica)(t.ResistenzaInterventiUtente)(t.SicurezzaResistenzaInterventi);
    l(t.FormaDiagrammaResistenza)(t.CriterioRicercaAutomatica)(t.GenericaPassantiP)(t.GenericaPassantiP1P2);
    l(t.GenericaPuntoP)(t.GenericaPuntoP1)(t.GenericaPuntoP2)(t.GenericaPuntoQ1)(t.GenericaPuntoQ2);
    l(t.TolleranzaEquilibrio);
}

// The same without the validity check; true when every token was read.
bool LeggiOpzioniAnalisiGrezze(std::FILE* f, RecordOpzioniAnalisi& t) {
    Lettore l(f);
    CampiOpzioniAnalisiTesto(l, t);
    return l.Ok();
}

}  // namespace

int LeggiOpzioniAnalisiTesto(std::FILE* f, RecordOpzioniAnalisi& r) {
    return LeggiInCopia(f, r, [](RecordOpzioniAnalisi& t, Lettore& l) {
        CampiOpzioniAnalisiTesto(l, t);
        // Accepted only as the data file's reader would accept it.
        return l.Ok() && OpzioniAnalisiValide(t);
    });
}

int LeggiCoefficientiSismiciTesto(std::FILE* f, RecordCoefficientiSismici& r) {
    return LeggiInCopia(f, r, [](RecordCoefficientiSismici& t, Lettore& l) {
        l(t.AgSuGSLV)(t.AmplificazioneTopografica)(t.RapportoVerticaleOrizzontale)(t.CategoriaSottosuolo);
        l(t.AmplificazioneStratigraficaSLV)(t.BetaPendioSLV)(t.AgSLV)(t.F0SLV)(t.TcSLV)(t.RiservatoB)(t.RiservatoC);
        l(t.CategoriaTopografica)(t.BetaScavoSLV);
        l(t.AgSuGSLD)(t.AgSLD)(t.F0SLD)(t.TcSLD)(t.RiservatoJ)(t.RiservatoK)(t.AmplificazioneStratigraficaSLD);
        l(t.BetaPendioSLD)(t.BetaScavoSLD);
        return l.Ok() && CoefficientiSismiciValidi(t);
    });
}

int LeggiGelvoaTesto(std::FILE* f, cGelvoa& r) {
    return LeggiInCopia(f, r, [f](cGelvoa& t, Lettore& l) {
        l(t.VitaNominale)(t.ClasseUso)(t.TipoCostruzione)(t.VitaRiferimento);
        for (int32_t& p : t.PuntiReticolo) l(p);
        l(t.Latitudine)(t.Longitudine)(t.PuntoSito);
        int32_t nomi = 0;
        l(nomi);
        if (!l.Ok()) return false;
        if (nomi != 0 && (!LeggiNome(f, t.Comune, sizeof t.Comune) || !LeggiNome(f, t.Regione, sizeof t.Regione) ||
                          !LeggiNome(f, t.Provincia, sizeof t.Provincia)))
            return false;
        for (ParametriStatoLimite& s : t.StatiLimite) l(s.Valore1)(s.Valore2)(s.Ag)(s.F0)(s.TcStar);
        return true;
    });
}

int LeggiCoefficientiParzialiTesto(std::FILE* f, RecordCoefficientiParziali& r) {
    return LeggiInCopia(f, r, [](RecordCoefficientiParziali& t, Lettore& l) {
        for (int i = 0; i < CP_RISERVATO; ++i) l(t[i]);
        return true;
    });
}

int LeggiOpzioniCalcoloTesto(std::FILE* f, RecordOpzioniCalcolo& r) {
    return LeggiInCopia(f, r, [](RecordOpzioniCalcolo& t, Lettore& l) {
        const auto campi = CampiCalcolo(t);
        for (size_t i = 0; i < CAMPI_CALCOLO_TESTO; ++i) l(*campi[i]);
        return true;
    });
}

int LeggiCondizioniEsclusioneTesto(std::FILE* f, RecordCondizioniEsclusione& r) {
    return LeggiInCopia(f, r, [](RecordCondizioniEsclusione& t, Lettore& l) {
        l(t.EscludiCorda)(t.EscludiFreccia)(t.EscludiVolume)(t.EscludiXValleMinore)(t.EscludiXValleMaggiore);
        l(t.EscludiXMonteMinore)(t.EscludiXMonteMaggiore)(t.EscludiFrecciaCorda)(t.EscludiYInferiore)(t.EscludiPendenza);
        l(t.LimiteCorda)(t.LimiteFreccia)(t.LimiteVolume)(t.LimiteXValleMinore)(t.LimiteXMonteMaggiore);
        l(t.LimiteXValleMaggiore)(t.LimiteXMonteMinore)(t.LimiteFrecciaCorda)(t.LimiteYInferiore)(t.LimitePendenza);
        l(t.RiservatoB);
        return true;
    });
}

// ---------------------------------------------------------------------------
// Text import of older projects.

namespace {

// Everything the text holds, read before the project state is touched.
struct ProgettoTesto {
    RecordContatoriLavoro Contatori;
    RecordEstensione Estensione;
    std::vector<RecordTerreno> Terreni;
    RecordOpzioniAnalisi OpzioniAnalisi;
    RecordCoefficientiSismici CoefficientiSismici;
    cGelvoa Gelvoa;
    RecordCoefficientiParziali Statici;
    RecordCoefficientiParziali Sismici;
    RecordOpzioniCalcolo OpzioniCalcolo;
    RecordCondizioniEsclusione CondizioniEsclusione;
    std::vector<Accelerogramma> Accelerogrammi;  // their sample arrays are owned here until handed over
    cSuperficiRottura Superfici;
    cPendio Pendio;
    RecordUnita Unita;
    // A message of its own for a value out of range (a soil, the slices),
    // shown instead of the one naming the part that could not be read.
    std::string Messaggio;

    ProgettoTesto() {
        InizializzaOpzioniAnalisi(OpzioniAnalisi);
        InizializzaCoefficientiSismici(CoefficientiSismici);
        InizializzaCoefficientiParziali(Statici);
        InizializzaCoefficientiParziali(Sismici);
        InizializzaOpzioniCalcolo(OpzioniCalcolo);
        InizializzaCondizioniEsclusione(CondizioniEsclusione);
        UnitaPredefinite(Unita);
    }
    ~ProgettoTesto() {
        for (Accelerogramma& a : Accelerogrammi) AzzeraAccelerogramma(a);
    }
    ProgettoTesto(const ProgettoTesto&) = delete;
    ProgettoTesto& operator=(const ProgettoTesto&) = delete;
};

bool UnitaValide(const RecordUnita& u) {
    return Intervallo(u.Lunghezza1, 0, 5) && Intervallo(u.Lunghezza2, 0, 5) && Intervallo(u.Lunghezza3, 0, 5) &&
           Intervallo(u.Forza1, 0, 6) && Intervallo(u.Forza2, 0, 6) && Intervallo(u.Pressione1, 0, 9) &&
           Intervallo(u.Pressione2, 0, 9) && Intervallo(u.Angolo, 0, 2);
}

// The message of an analysis options block the reader refuses for its slice
// setting or for a count of the search above its most, naming the field and
// its range; empty when it is refused for something else.
std::string StrisceOConteggiNonValidi(const RecordOpzioniAnalisi& o) {
    const std::vector<ValoreCampo> v = ValoriStrisceEConteggi(o);
    std::string t;
    if (!StrisceNonValide(o).empty()) {
        // The slice setting in use comes first; a mode neither 0 nor 1 is
        // not a value of a field.
        if (o.StrisceANumero == 0 || o.StrisceANumero == 1) t = ValoreFuoriLimiti(v.front());
        if (t.empty()) t = StrisceNonValide(o);
    } else if (!RicercaNonValida(o).empty()) {
        for (const ValoreCampo& x : v)
            if (x.Valore > x.Limite->Massimo && (t = ValoreFuoriLimiti(x)).size()) break;
    }
    if (t.empty()) return t;
    return Testo("Opzioni di analisi: ", "Analysis options: ") + t + ".";
}

// Reads the file after its format word; the empty text on success, else the
// part that could not be read.
std::string LeggiProgettoTesto(std::FILE* f, ProgettoTesto& p) {
    RecordContatoriLavoro& c = p.Contatori;
    {
        Lettore l(f);
        l(c.NumeroTerreni)(c.ValoreImportazioneA)(c.Normativa)(c.NumeroAccelerogrammi)(c.ValoreImportazioneB);
        if (!l.Ok() || !ContatoriLavoroValidi(c))
            return Testo("numero di terreni e di accelerogrammi, normativa",
                         "number of soils and of accelerograms, design code");
    }
    {
        RecordEstensione& e = p.Estensione;
        Lettore l(f);
        CampiEstensione(l, e);
        if (!l.Ok() || !EstensioneValida(e) || !(e.Larghezza > 0.0) || !(e.Altezza > 0.0))
            return Testo("estensione", "extent");
    }
    // Nothing is allocated from the counts: the arrays grow with every
    // record read, so a count larger than the text fails where the text ends.
    for (int i = 0; i < c.NumeroTerreni; ++i) {
        RecordTerreno t;
        std::memset(static_cast<void*>(&t), 0, sizeof t);
        if (!LeggiTerrenoTesto(f, t)) return Testo("terreno ", "soil ") + std::to_string(i + 1);
        p.Terreni.push_back(t);
    }
    {
        const long posizione = std::ftell(f);
        if (!LeggiOpzioniAnalisiTesto(f, p.OpzioniAnalisi)) {
            // Read again into a scratch record: a slice setting or a count
            // of the search out of range gets its own message.
            RecordOpzioniAnalisi o = p.OpzioniAnalisi;
            if (posizione >= 0 && std::fseek(f, posizione, SEEK_SET) == 0 && LeggiOpzioniAnalisiGrezze(f, o))
                p.Messaggio = StrisceOConteggiNonValidi(o);
            return Testo("opzioni di analisi", "analysis options");
        }
    }
    if (!LeggiCoefficientiSismiciTesto(f, p.CoefficientiSismici))
        return Testo("coefficienti sismici", "seismic coefficients");
    if (!LeggiGelvoaTesto(f, p.Gelvoa)) return Testo("parametri sismici del sito", "seismic parameters of the site");
    if (!LeggiCoefficientiParzialiTesto(f, p.Statici))
        return Testo("coefficienti parziali statici", "static partial coefficients");
    if (!LeggiCoefficientiParzialiTesto(f, p.Sismici))
        return Testo("coefficienti parziali sismici", "seismic partial coefficients");
    if (!LeggiOpzioniCalcoloTesto(f, p.OpzioniCalcolo)) return Testo("opzioni di calcolo", "calculation options");
    if (!LeggiCondizioniEsclusioneTesto(f, p.CondizioniEsclusione))
        return Testo("condizioni di esclusione", "exclusion conditions");
    for (int i = 0; i < c.NumeroAccelerogrammi; ++i) {
        Accelerogramma a{};
        if (!LeggiAccelerogrammaTesto(a, f)) return Testo("accelerogramma ", "accelerogram ") + std::to_string(i + 1);
        p.Accelerogrammi.push_back(a);
    }
    if (LeggiSuperficiRotturaTesto(p.Superfici, f) < 0) return Testo("superfici di rottura", "failure surfaces");
    if (!LeggiPendioTesto(p.Pendio, f)) return Testo("modello del pendio", "slope model");
    {
        RecordUnita& u = p.Unita;
        Lettore l(f);
        CampiUnita(l, u);
        if (!l.Ok() || !UnitaValide(u)) return Testo("unità di misura", "units of measure");
    }
    return {};
}

// Every coordinate of the search moved by d, whether its switch is on or
// not: each stays where it was on the slope.
void TraslaCoordinateRicerca(RecordOpzioniAnalisi& o, RecordCondizioniEsclusione& e, PuntoR d) {
    for (const CoordinataRicerca& k : CoordinateRicerca(o, e)) {
        *k.x += d.x;
        if (k.y) *k.y += d.y;
    }
    e.LimiteYInferiore += d.y;
}

// The message naming the first coordinate of the search that, moved by d,
// leaves the range of its field, with the range; empty when none does.
std::string CoordinateRicercaFuoriLimiti(RecordOpzioniAnalisi o, RecordCondizioniEsclusione e, PuntoR d) {
    TraslaCoordinateRicerca(o, e, d);
    for (const CoordinataRicerca& k : CoordinateRicerca(o, e)) {
        if (k.limite->Contiene(*k.x) && (!k.y || k.limite->Contiene(*k.y))) continue;
        const std::string valore = k.y ? TestoPunto(PuntoR(*k.x, *k.y), *k.limite) : TestoCoordinata(*k.x);
        return Testo(k.it, k.en) + std::string(" ") + valore + Testo(" fuori dai limiti: ", " out of range: ") +
               LimitiCoordinate(*k.limite) + ".";
    }
    if (!CAMPO_COORDINATA.Contiene(e.LimiteYInferiore))
        return Testo("Limite Y inferiore ", "Limit inferior Y ") + TestoCoordinata(e.LimiteYInferiore) +
               Testo(" fuori dai limiti: ", " out of range: ") + LimitiCoordinate() + ".";
    return {};
}

// The message naming the first soil, load or intervention of the project
// with a value out of its field's range, the field and the range (or a soil
// value the analysis cannot take, by field), then the first setting of the
// search out of its field's range; empty when every one is taken.
std::string ValoriTestoFuoriLimiti(const ProgettoTesto& p) {
    auto nominato = [](const char* it, const char* en, int i, const char* nome, const std::string& t) {
        if (t.empty()) return t;
        return Testo(it, en) + std::string(" ") + std::to_string(i + 1) + " \"" + nome + "\": " + t + ".";
    };
    for (size_t i = 0; i < p.Terreni.size(); ++i) {
        const RecordTerreno& t = p.Terreni[i];
        // A number out of its field's range; then what the analysis cannot
        // take (a value that is not a number, a field the soil's page does
        // not show).
        std::vector<ValoreCampo> numeri = ValoriTerreno(t);
        std::erase_if(numeri, [](const ValoreCampo& x) { return !std::isfinite(x.Valore); });
        if (std::string m = nominato("Terreno", "Soil", static_cast<int>(i), t.Nome, PrimoValoreFuoriLimiti(numeri));
            !m.empty())
            return m;
        if (CampoTerrenoNonValido(t)) return MessaggioTerrenoNonValido(static_cast<int>(i), t);
    }
    const cPendio& m = p.Pendio;
    for (int i = 0; m.Carichi && i < m.NumeroCarichi; ++i) {
        const RecordCarico& c = m.Carichi[i];
        if (std::string t = nominato("Carico", "Load", i, c.Descrizione, PrimoValoreFuoriLimiti(ValoriCarico(c)));
            !t.empty())
            return t;
    }
    for (int i = 0; m.Interventi && i < m.NumeroInterventi; ++i) {
        const cIntervento& r = *m.Interventi[i];
        if (std::string t =
                nominato("Intervento", "Intervention", i, r.Nome, PrimoValoreFuoriLimiti(ValoriIntervento(r)));
            !t.empty())
            return t;
    }
    if (std::string t = PrimoValoreFuoriLimiti(ValoriRicerca(p.OpzioniAnalisi)); !t.empty())
        return Testo("Opzioni di analisi: ", "Analysis options: ") + t + ".";
    return {};
}

// The coordinates of the project read against the ranges of the dialogs.
// The model's extent must be no wider or taller than the extent dialog
// takes and hold every point of the model (as the points table keeps
// them). Along an axis where the grid of centres could not be placed over
// the model (the extent's left edge, the top of the ground outside the
// range of the grid's origin) the project is to be moved by `spostamento`,
// set here, which brings the extent's origin to 0. Once moved the ground
// must leave room for the grid above it, the water lines, the failure
// surfaces, the loads and the interventions must lie within the range of
// the coordinate tables and every coordinate of the search within the range
// of its field (the grid's origin among them). Answers the
// message naming the first coordinate out of range and the range, or empty.
std::string CoordinateProgettoTesto(const ProgettoTesto& p, PuntoR& spostamento) {
    spostamento = PuntoR(0, 0);
    const cPendio& m = p.Pendio;
    const RecordEstensione& e = p.Estensione;
    std::string lati = LatiEstensioneFuoriLimiti(e.Larghezza, e.Altezza);
    if (lati.empty()) lati = LatiEstensioneFuoriLimiti(m.Vertice2.x - m.Vertice1.x, m.Vertice2.y - m.Vertice1.y);
    if (!lati.empty()) return Testo("Estensione del modello di ", "Extent of the model of ") + lati + ".";
    double terreno = m.Vertice1.y;
    for (int i = 0; i < m.Punti.count; ++i) {
        const PuntoR q = *m.Punti.Punto(i);
        if (std::string t = PuntoFuoriEstensione(i, q, m.Vertice1, m.Vertice2); !t.empty()) return t + ".";
        // The corners of the extent come first in the list.
        if (i >= 4) terreno = std::max(terreno, q.y);
    }
    if (!MagliaCollocabileX(e.Origine.x)) spostamento.x = -e.Origine.x;
    if (!MagliaCollocabileY(terreno)) spostamento.y = -e.Origine.y;
    const std::string alto = TerrenoFuoriLimiti(terreno + spostamento.y);
    if (!alto.empty()) return Testo("Nel modello ", "In the model ") + alto + ".";

    auto fuori = [&](const cPolilinea& l, const char* it, const char* en, int n) -> std::string {
        const int k = PrimoPuntoFuoriLimiti(l.vertici, l.nVertici, spostamento);
        if (k < 0) return {};
        return Testo("Vertice ", "Vertex ") + std::to_string(k + 1) + " " + Testo(it, en) + " " + std::to_string(n) +
               " " + TestoPunto(l.vertici[k] + spostamento) + Testo(" fuori dai limiti: ", " out of range: ") +
               LimitiCoordinate() + ".";
    };
    for (int k = 0; k < 3; ++k) {
        const std::string t = fuori(m.Falde[k], "della linea d'acqua", "of water line", k + 1);
        if (!t.empty()) return t;
    }
    for (int i = 0; i < p.Superfici.NumeroPolilinee; ++i) {
        const std::string t =
            fuori(p.Superfici.Superficie(i), "della superficie di rottura", "of failure surface", i + 1);
        if (!t.empty()) return t;
    }
    auto ascissa = [&](double x, const char* it, const char* en, int n) -> std::string {
        if (CAMPO_COORDINATA.Contiene(x + spostamento.x)) return {};
        return Testo("Ascissa ", "Abscissa ") + TestoCoordinata(x + spostamento.x) + " " + Testo(it, en) + " " +
               std::to_string(n) + Testo(" fuori dai limiti: ", " out of range: ") + LimitiCoordinate() + ".";
    };
    for (int i = 0; m.Carichi && i < m.NumeroCarichi; ++i) {
        std::string t = ascissa(m.Carichi[i].XInizio, "del carico", "of load", i + 1);
        if (t.empty()) t = ascissa(m.Carichi[i].XFine, "del carico", "of load", i + 1);
        if (!t.empty()) return t;
    }
    for (int i = 0; m.Interventi && i < m.NumeroInterventi; ++i) {
        const std::string t = ascissa(m.Interventi[i]->Posizione.x, "dell'intervento", "of intervention", i + 1);
        if (!t.empty()) return t;
    }
    return CoordinateRicercaFuoriLimiti(p.OpzioniAnalisi, p.CondizioniEsclusione, spostamento);
}

// Replaces the project state with what was read, moved by `spostamento`.
void AssegnaProgettoTesto(ProgettoTesto& p, PuntoR spostamento) {
    AzzeraRisultati();
    LiberaDati();
    NuovoLavoro();

    ContatoriLavoro.NumeroTerreni = p.Contatori.NumeroTerreni;
    ContatoriLavoro.ValoreImportazioneA = p.Contatori.ValoreImportazioneA;
    ContatoriLavoro.Normativa = p.Contatori.Normativa;
    ContatoriLavoro.NumeroAccelerogrammi = p.Contatori.NumeroAccelerogrammi;
    ContatoriLavoro.ValoreImportazioneB = p.Contatori.ValoreImportazioneB;
    Estensione = p.Estensione;

    LiberaTerreni();
    const int nt = static_cast<int>(p.Terreni.size());
    Terreni = AllocaTerreni(nt);
    if (Terreni)
        std::memcpy(static_cast<void*>(Terreni), p.Terreni.data(), sizeof(RecordTerreno) * static_cast<size_t>(nt));
    else
        ContatoriLavoro.NumeroTerreni = 0;

    OpzioniAnalisi = p.OpzioniAnalisi;
    CoefficientiSismici = p.CoefficientiSismici;
    Gelvoa = p.Gelvoa;
    // Index 11 of both sets keeps the default of the new project.
    for (int i = 0; i < CP_RISERVATO; ++i) {
        CoefficientiParzialiStatici[i] = p.Statici[i];
        CoefficientiParzialiSismici[i] = p.Sismici[i];
    }
    OpzioniCalcolo = p.OpzioniCalcolo;
    CondizioniEsclusione = p.CondizioniEsclusione;

    const int na = static_cast<int>(p.Accelerogrammi.size());
    if (na > 0 && AllocaAccelerogrammi(na)) {
        // The records, with their sample arrays, move into the project.
        std::memcpy(static_cast<void*>(Accelerogrammi), p.Accelerogrammi.data(), sizeof(Accelerogramma) * static_cast<size_t>(na));
        p.Accelerogrammi.clear();
    } else {
        ContatoriLavoro.NumeroAccelerogrammi = 0;
    }

    AssegnaPendio(Pendio, p.Pendio);
    if (spostamento != PuntoR(0, 0)) {
        Estensione.Origine += spostamento;
        Estensione.Estremo += spostamento;
        Pendio.ImpostaEstensione(Pendio.Vertice1 + spostamento, Pendio.Vertice2 + spostamento);
        Pendio.Trasla(spostamento);
        p.Superfici.Trasla(spostamento);
        TraslaCoordinateRicerca(OpzioniAnalisi, CondizioniEsclusione, spostamento);
    }
    ImpostazioniUnita = p.Unita;

    // The failure surfaces are fitted to the imported ground profile.
    SuperficiRottura.Azzera();
    for (int i = 0; i < p.Superfici.NumeroPolilinee; ++i) {
        cPolilinea l = p.Superfici.Superficie(i);
        SuperficiRottura.AdattaAlProfilo(l, 1, -1);
    }
    p.Superfici.Azzera();

    Pendio.AggiornaTerreniStrati();
    InizializzaOpzioniDisegno(OpzioniDisegno);
    AzzeraFontDisegno(FontDisegno);
    ImpostaScalaDisegno(0);
    ImpostaRiquadriLegenda();
}

}  // namespace

int ImportaDatiTesto(const std::string& percorso) {
    std::FILE* f = std::fopen(percorso.c_str(), "rb");
    if (!f) {
        MostraMessaggio(Testo("Impossibile aprire il file ", "Cannot open the file ") + percorso, "");
        return 0;
    }
    std::string parola;
    if (!LeggiParola(f, parola, std::strlen(FORMATO_IMPORTAZIONE_TESTO) + 1) || parola != FORMATO_IMPORTAZIONE_TESTO) {
        std::fclose(f);
        MostraMessaggio(
            Testo("Il file selezionato non è un file dati di Vorn", "The selected file is not a Vorn data file"), "");
        return 0;
    }
    ProgettoTesto p;
    const std::string errore = LeggiProgettoTesto(f, p);
    std::fclose(f);
    if (!errore.empty()) {
        if (!p.Messaggio.empty()) {
            MostraMessaggio(p.Messaggio + Testo(" Importazione annullata.", " Import cancelled."), "");
            return 0;
        }
        MostraMessaggio(
            Testo("Il file selezionato è incompleto o danneggiato (", "The selected file is incomplete or damaged (") +
                errore + Testo("): importazione annullata.", "): import cancelled."),
            "");
        return 0;
    }
    PuntoR spostamento;
    {
        // Told in the units of the file's project, in which its values
        // would be edited.
        const UnitaDelFile unita(p.Unita);
        // A complete text with a soil, load, intervention or search value
        // its editor would not take, or a soil value the analysis cannot
        // take, is refused by record and field; then a coordinate out of
        // its range.
        std::string rifiuto = ValoriTestoFuoriLimiti(p);
        if (rifiuto.empty()) rifiuto = CoordinateProgettoTesto(p, spostamento);
        if (!rifiuto.empty()) {
            MostraMessaggio(rifiuto + Testo(" Importazione annullata.", " Import cancelled."), "");
            return 0;
        }
    }
    AssegnaProgettoTesto(p, spostamento);
    if (spostamento != PuntoR(0, 0))
        MostraMessaggio(Testo("Il progetto è stato spostato di ", "The project has been moved by ") +
                            TestoLunghezza(spostamento.x) + Testo(" in orizzontale e di ", " horizontally and by ") +
                            TestoLunghezza(spostamento.y) +
                            Testo(" in verticale, per portare la maglia dei centri, la cui origine va da ",
                                  " vertically, so that the grid of centres, whose origin goes from ") +
                            TestoCoordinata(ORIGINE_MAGLIA_MINIMA) + Testo(" a ", " to ") + TestoLunghezza(ORIGINE_MAGLIA_MASSIMA) +
                            Testo(", sopra il terreno.", ", can be placed above the ground."),
                        "");
    return 1;
}

// ---------------------------------------------------------------------------
// Point files.

namespace {

// The blank-separated fields of a line (blanks and tabs).
std::vector<std::string> Campi(const std::string& riga) {
    std::vector<std::string> campi;
    size_t i = 0;
    while (i < riga.size()) {
        while (i < riga.size() && (riga[i] == ' ' || riga[i] == '\t')) ++i;
        const size_t inizio = i;
        while (i < riga.size() && riga[i] != ' ' && riga[i] != '\t') ++i;
        if (i > inizio) campi.push_back(riga.substr(inizio, i - inizio));
    }
    return campi;
}

bool NumeroIntero(const std::string& s) {
    int v = 0;
    return Numero(s, v);
}

}  // namespace

int LeggiPolilineeTesto(const std::string& nomeFile, std::vector<PuntoR>& punti, std::vector<int>& inizi,
                        int& nPunti, int& nPolilinee) {
    punti.clear();
    inizi.clear();
    nPunti = 0;
    nPolilinee = 0;
    std::FILE* f = std::fopen(nomeFile.c_str(), "rb");
    if (!f) {
        MostraMessaggio(Testo("Impossibile aprire il file ", "Cannot open the file ") + nomeFile, "");
        return 0;
    }
    std::string riga;
    bool interruzione = true;
    // The export writes its lines in the display unit of lengths.
    const double unitaEsportazione = FattoreConversione(LUNG1);
    for (int numero = 1; !LeggiRigaDxf(f, 0, riga); ++numero) {
        // A byte-order mark before the first line.
        if (numero == 1 && riga.compare(0, 3, "\xEF\xBB\xBF") == 0) riga.erase(0, 3);
        const std::vector<std::string> campi = Campi(riga);
        PuntoR p;
        bool punto = false;
        if (campi.empty()) {
            interruzione = true;  // an empty line ends the polyline
        } else if (campi.size() == 1 && NumeroIntero(campi[0])) {
            interruzione = true;  // the number of a surface of the export
        } else if (campi.size() == 2 && Numero(campi[0], p.x) && Numero(campi[1], p.y)) {
            punto = true;
        } else if (campi.size() == 3 && NumeroIntero(campi[0]) && Numero(campi[1], p.x) && Numero(campi[2], p.y)) {
            punto = true;  // "vertex number, x, y" of the export, in its unit
            p = p * unitaEsportazione;
        } else {
            std::fclose(f);
            punti.clear();
            inizi.clear();
            MostraMessaggio(Testo("Importazione fallita * Riga ", "Import failed * Line ") + std::to_string(numero) +
                                Testo(" del file ", " of the file ") + nomeFile +
                                Testo(" non valida: ", " not valid: ") + riga,
                            "");
            return 0;
        }
        if (!punto) continue;
        if (interruzione) {
            inizi.push_back(static_cast<int>(punti.size()));
            interruzione = false;
        }
        punti.push_back(p);
    }
    std::fclose(f);
    nPunti = static_cast<int>(punti.size());
    nPolilinee = static_cast<int>(inizi.size());
    return 1;
}

// ---------------------------------------------------------------------------
// Geometry import.

namespace {

DialogoImportazioneDxf DialogoDxf;

std::string EstensioneMaiuscola(const std::string& nomeFile) {
    std::string e = std::filesystem::path(nomeFile).extension().string();
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return e;
}

int MostraDialogo(int forma, ImpostazioniDxf& impostazioni, const std::string& nomeFile) {
    std::vector<std::string> layer;
    if (LeggiLayerDxf(nomeFile, layer) < 0) return IDABORT;  // not a sound DXF file: reported
    if (!DialogoDxf) return IDOK;
    return DialogoDxf(forma, impostazioni, layer, nomeFile);
}

// Each polyline sorted by x when its abscissas decrease somewhere, without
// consecutive coincident points; polylines of fewer than two points go.
void PulisciPolilinee(std::vector<PuntoR>& punti, std::vector<int>& inizi) {
    std::vector<PuntoR> nuoviPunti;
    std::vector<int> nuoviInizi;
    const size_t n = inizi.size();
    for (size_t k = 0; k < n; ++k) {
        const size_t da = static_cast<size_t>(std::clamp(inizi[k], 0, static_cast<int>(punti.size())));
        const size_t a = k + 1 < n ? static_cast<size_t>(std::clamp(inizi[k + 1], static_cast<int>(da), static_cast<int>(punti.size())))
                                   : punti.size();
        std::vector<PuntoR> l(punti.begin() + static_cast<std::ptrdiff_t>(da), punti.begin() + static_cast<std::ptrdiff_t>(a));
        if (l.size() > 1 && !CrescenteX(l.data(), static_cast<int>(l.size())))
            OrdinaPunti(l.data(), static_cast<int>(l.size()), 0);
        std::vector<PuntoR> pulita;
        for (PuntoR p : l)
            if (pulita.empty() || !p.Coincide(pulita.back())) pulita.push_back(p);
        if (pulita.size() < 2) continue;
        nuoviInizi.push_back(static_cast<int>(nuoviPunti.size()));
        nuoviPunti.insert(nuoviPunti.end(), pulita.begin(), pulita.end());
    }
    punti = std::move(nuoviPunti);
    inizi = std::move(nuoviInizi);
}

// The model built from a drawing (its points as the model has them) against
// the ranges of the dialogs: the message naming the range it leaves, or
// empty.
std::string ModelloImportatoFuoriLimiti(const std::vector<PuntoR>& punti) {
    const std::string lati = LatiEstensioneFuoriLimiti(Estensione.Larghezza, Estensione.Altezza);
    if (!lati.empty())
        return Testo("Il disegno è troppo esteso: estensione del modello di ",
                     "The drawing is too large: extent of the model of ") +
               lati;
    double terreno = 0.0;
    for (PuntoR p : punti) terreno = std::max(terreno, p.y);
    const std::string alto = TerrenoFuoriLimiti(terreno);
    if (!alto.empty()) return Testo("Il disegno è troppo alto: ", "The drawing is too tall: ") + alto;
    return {};
}

// The state that the import replaces, put back when no model comes of it.
struct StatoGeometria {
    cPendio Pendio;
    cSuperficiRottura Superfici;
    RecordEstensione Estensione;
    double Scala;
    int Selezione;

    StatoGeometria()
        : Pendio(::Pendio), Superfici(::SuperficiRottura), Estensione(::Estensione), Scala(ScalaDisegno),
          Selezione(SelezioneInputGrafico) {}
    void Ripristina() const {
        AssegnaPendio(::Pendio, Pendio);
        AssegnaSuperficiRottura(::SuperficiRottura, Superfici);
        ::Estensione = Estensione;
        ScalaDisegno = Scala;
        SelezioneInputGrafico = Selezione;
    }
};

// A line of a layer (its name in the current language) with a point p out
// of the range of the coordinate tables.
std::string LineaDxfFuoriLimiti(const char* nome, PuntoR p) {
    return std::string(Testo("Importazione ", "Import ")) + nome +
           Testo(" da file DXF fallita: il punto ", " from DXF file failed: the point ") + TestoPunto(p) +
           Testo(" è fuori dai limiti, ", " is out of range, ") + LimitiCoordinate() + ".";
}

// A failure surface read from a DXF file that does not fit the ground profile.
const char* SuperficieDxfNonValida() {
    return Testo("Superficie di rottura non definita correttamente. Importazione da file DXF fallita.",
                 "Failure surface not defined correctly. Import from DXF file failed.");
}

}  // namespace

DialogoImportazioneDxf ImpostaDialogoImportazioneDxf(DialogoImportazioneDxf dialogo) {
    std::swap(dialogo, DialogoDxf);
    return dialogo;
}

int CrescenteX(const PuntoR* punti, int n) {
    for (int i = 1; punti && i < n; ++i)
        if (punti[i].x < punti[i - 1].x) return 0;
    return 1;
}

void CostruisciSuperficiImportate(std::vector<PuntoR>& punti, const std::vector<int>& inizi,
                                  const ImpostazioniDxf& /*impostazioni*/, PuntoR& offset) {
    const int np = static_cast<int>(punti.size());
    const int nl = static_cast<int>(inizi.size());
    // Calls f(first, count) for each polyline of two points at least.
    auto perPolilinea = [&](auto&& f) {
        for (int k = 0; k < nl; ++k) {
            const int da = std::clamp(inizi[static_cast<size_t>(k)], 0, np);
            const int a = k + 1 < nl ? std::clamp(inizi[static_cast<size_t>(k) + 1], da, np) : np;
            if (a - da >= 2) f(da, a - da);
        }
    };
    // The last point of each polyline one metre further along its last side.
    auto prolunga = [&](std::vector<PuntoR>& v) {
        perPolilinea([&](int da, int n) {
            PuntoR& ultimo = v[static_cast<size_t>(da + n - 1)];
            const PuntoR lato = ultimo - v[static_cast<size_t>(da + n - 2)];
            const double m = lato.Modulo();
            if (m > 0.0) ultimo += lato / m;
        });
    };
    struct Riquadro {
        double xmin = 1e10, xmax = -1e10, ymin = 1e10, ymax = -1e10;
    };
    auto riquadro = [](const std::vector<PuntoR>& v) {
        Riquadro r;
        for (PuntoR p : v) {
            r.xmin = std::min(r.xmin, p.x);
            r.xmax = std::max(r.xmax, p.x);
            r.ymin = std::min(r.ymin, p.y);
            r.ymax = std::max(r.ymax, p.y);
        }
        if (v.empty()) r = Riquadro{0, 0, 0, 0};
        return r;
    };
    perPolilinea([&](int da, int n) {
        if (!CrescenteX(punti.data() + da, n)) OrdinaPunti(punti.data() + da, n, 0);
    });

    // The shift, from the drawing as it will be lengthened. The elevations
    // stay as drawn when the drawing stands on the base of the model (y = 0)
    // with its ground where the grid of centres can be placed above it.
    // Otherwise they move by whole metres: the lowest point goes as high
    // above the base as the drawing is tall (one metre at least), less where
    // the ground would leave no room for the grid (one metre of it is kept
    // for the rounding); onto the base when even that leaves none.
    std::vector<PuntoR> prolungati = punti;
    prolunga(prolungati);
    const Riquadro disegno = riquadro(prolungati);
    const double altezzaDisegno = disegno.ymax - disegno.ymin;
    double dy = 0.0;
    if (disegno.ymin < 0.0 || disegno.ymax <= 0.0 || !MagliaCollocabileY(disegno.ymax)) {
        const double sopraBase =
            std::min(std::max(altezzaDisegno, 1.0), ORIGINE_MAGLIA_MASSIMA - 1.0 - altezzaDisegno);
        dy = sopraBase >= 0.5 ? std::round(sopraBase - disegno.ymin) : -disegno.ymin;
    }
    offset = PuntoR(-disegno.xmin, dy);
    // Shifted first, then lengthened: the model is the same wherever the
    // drawing stood.
    for (PuntoR& p : punti) p += offset;
    prolunga(punti);

    const Riquadro r = riquadro(punti);
    // A fifth of the drawing's height above it, to the centimetre.
    const double margine = ArrotondaInt((r.ymax - r.ymin) * 100.0 * 0.2, 1) * 0.01;
    Estensione.Origine = PuntoR(0.0, 0.0);
    Estensione.Larghezza = r.xmax - r.xmin;
    Estensione.Altezza = r.ymax + margine;
    Estensione.Estremo = PuntoR(Estensione.Larghezza, Estensione.Altezza);
    AssegnaPendio(Pendio, cPendio(Estensione.Origine, Estensione.Estremo));
    ScalaDisegno = ScalaPerEstensione(Estensione);
}

int ImportaGeometria(const std::string& nomeFile) {
    if (Pendio.Superfici && Pendio.NumeroSuperfici >= 1 &&
        ChiediMessaggio(
            Testo("Attenzione!! Verranno cancellati tutti i dati relativi alla stratigrafia.\n Vuoi continuare ?",
                  "Warning!! All the data of the stratigraphy will be deleted.\n Do you want to continue ?"),
            MB_OKCANCEL, "") != IDOK)
        return 0;
    ImpostazioniDxf impostazioni;
    ImpostazioniDxfDefault(impostazioni);
    if (EstensioneMaiuscola(nomeFile) == ".DXF") {
        const int r = MostraDialogo(0, impostazioni, nomeFile);
        if (r == IDABORT) return 0;
        if (r != IDOK) return 1;
    }
    return ImportaGeometriaFile(nomeFile, impostazioni);
}

int ImportaGeometriaFile(const std::string& nomeFile, const ImpostazioniDxf& impostazioni) {
    const std::string estensione = EstensioneMaiuscola(nomeFile);
    const bool dxf = estensione == ".DXF";
    const std::string fallita = Testo("Importazione da file DXF fallita * ", "Import from DXF file failed * ");

    // 1. Read everything first: the project stays as it is until the file
    //    has given a usable geometry.
    std::vector<PuntoR> punti;
    std::vector<int> inizi;
    int np = 0, nl = 0;
    int letto = 1;
    if (dxf)
        letto = LeggiGeometriaDxf(nomeFile, punti, inizi, np, nl, impostazioni);
    else if (estensione == ".TXT")
        letto = LeggiPolilineeTesto(nomeFile, punti, inizi, np, nl);
    if (!letto) return 0;  // the reader has shown its message
    PulisciPolilinee(punti, inizi);
    if (punti.empty() || inizi.empty()) {
        ShowMessage(fallita + (impostazioni.Tipo == 1 ? Testo("Non trovo superfici definite per LINEE",
                                                              "No surfaces defined by LINES found")
                                                      : Testo("Non trovo superfici definite per POLILINEE",
                                                              "No surfaces defined by POLYLINES found")));
        return 0;
    }
    if (punti.size() > static_cast<size_t>(MASSIMO_PUNTI_IMPORTAZIONE) ||
        inizi.size() > static_cast<size_t>(MASSIMO_POLILINEE_IMPORTAZIONE)) {
        ShowMessage(fallita + Testo("Il disegno ha ", "The drawing has ") + std::to_string(punti.size()) +
                    Testo(" punti in ", " points in ") + std::to_string(inizi.size()) +
                    Testo(" polilinee: al massimo ", " polylines: at most ") +
                    std::to_string(MASSIMO_PUNTI_IMPORTAZIONE) + Testo(" punti e ", " points and ") +
                    std::to_string(MASSIMO_POLILINEE_IMPORTAZIONE) + Testo(" polilinee", " polylines"));
        return 0;
    }
    struct LineaLayer {
        int attiva;
        const std::string& layer;
        const char* nome;
        const char* nomeInglese;
        LPointR punti;
    };
    LineaLayer linee[3] = {
        {impostazioni.Falda, impostazioni.LayerFalda, "Falda", "of the water table", {}},
        {impostazioni.Piezometrica, impostazioni.LayerPiezometrica, "Piezometrica", "of the piezometric line", {}},
        {impostazioni.SuperficieRottura,
         impostazioni.LayerSuperficieRottura,
         "Superficie rottura",
         "of the failure surface",
         {}}};
    if (dxf)
        for (LineaLayer& l : linee)
            if (l.attiva) l.punti = LeggiLineaDxfLayer(nomeFile, l.layer, impostazioni);

    // 2. The new model on the extent of the drawing.
    const StatoGeometria precedente;
    RicreaPendio();
    SuperficiRottura.Azzera();
    PuntoR offset;
    CostruisciSuperficiImportate(punti, inizi, impostazioni, offset);
    // A model the dialogs could not take (the drawing in the wrong unit, a
    // stray point far away, a section taller than the grid of centres can
    // rise above) is not taken.
    const std::string fuori = ModelloImportatoFuoriLimiti(punti);
    if (!fuori.empty()) {
        precedente.Ripristina();
        ShowMessage(fallita + fuori);
        return 0;
    }
    Pendio.CostruisciDaImportazione(static_cast<int>(inizi.size()), inizi.data(), static_cast<int>(punti.size()),
                                    punti.data());
    if (!Pendio.Superfici || Pendio.NumeroSuperfici == 0 || !Pendio.Strati || Pendio.NumeroStrati == 0) {
        precedente.Ripristina();
        ShowMessage(fallita + Testo("Le polilinee lette non definiscono il profilo del terreno",
                                    "The polylines read do not define the ground profile"));
        return 0;
    }

    // 3. The lines of the named layers, shifted like the model.
    if (dxf) {
        for (int k = 0; k < 3; ++k) {
            LineaLayer& l = linee[k];
            if (!l.attiva) continue;
            if (l.punti.count == 0) {
                MostraMessaggio(std::string(Testo("Importazione ", "Import ")) + Testo(l.nome, l.nomeInglese) +
                                    Testo(" da file DXF fallita.", " from DXF file failed."),
                                "");
                continue;
            }
            l.punti.Ordina(0);
            l.punti.Trasla(offset);
            const int fuoriLimiti = PrimoPuntoFuoriLimiti(l.punti.points, l.punti.count);
            if (fuoriLimiti >= 0) {
                MostraMessaggio(LineaDxfFuoriLimiti(Testo(l.nome, l.nomeInglese), l.punti.points[fuoriLimiti]), "");
                continue;
            }
            cPolilinea linea(l.punti);
            if (k < 2) {
                Pendio.ImpostaFalda(k == 0 ? FALDA_FREATICA : FALDA_PIEZOMETRICA, linea);
            } else if (!SuperficiRottura.AdattaAlProfilo(linea, 1, -1)) {
                MostraMessaggio(SuperficieDxfNonValida(), "");
            }
        }
    }
    if (impostazioni.Specchia) Pendio.Specchia(Estensione.Origine.x + Estensione.Estremo.x);
    NotificaFinestraPrincipale(NOTIFICA_TUTTO);
    if (offset.y != 0.0)
        MostraMessaggio(
            Testo("Il disegno è stato spostato di ", "The drawing has been moved by ") + TestoLunghezza(offset.x) +
                Testo(" in orizzontale e di ", " horizontally and by ") + TestoLunghezza(offset.y) +
                Testo(" in verticale, per portarlo sopra la base del modello (quota 0) e il terreno sotto la quota "
                      "più alta dell'origine della maglia dei centri (",
                      " vertically, to bring it above the base of the model (elevation 0) and its ground below the "
                      "highest origin of the grid of centres (") +
                TestoLunghezza(ORIGINE_MAGLIA_MASSIMA) + ").",
            "");
    return 1;
}

int ImportaSuperficieRottura(const std::string& nomeFile) {
    ImpostazioniDxf impostazioni;
    ImpostazioniDxfDefault(impostazioni);
    if (MostraDialogo(1, impostazioni, nomeFile) != IDOK) return 0;
    return ImportaSuperficieRotturaFile(nomeFile, impostazioni);
}

int ImportaSuperficieRotturaFile(const std::string& nomeFile, const ImpostazioniDxf& impostazioni) {
    LPointR punti = LeggiLineaDxfLayer(nomeFile, impostazioni.LayerSuperficieRottura, impostazioni);
    if (punti.count == 0) {
        MostraMessaggio(Testo("Importazione Superficie rottura da file DXF fallita.",
                              "Import of the failure surface from DXF file failed."),
                        "");
        return 0;
    }
    const int fuori = PrimoPuntoFuoriLimiti(punti.points, punti.count);
    if (fuori >= 0) {
        MostraMessaggio(
            LineaDxfFuoriLimiti(Testo("Superficie rottura", "of the failure surface"), punti.points[fuori]), "");
        return 0;
    }
    const cSuperficiRottura precedenti(SuperficiRottura);
    if (!SuperficiRottura.Vuota() &&
        ChiediMessaggio(Testo("Eliminare le superfici di rottura presenti?", "Delete the failure surfaces present?"),
                        MB_YESNO, "") == IDYES)
        SuperficiRottura.Azzera();
    punti.Ordina(0);
    cPolilinea linea(punti);
    const int r = SuperficiRottura.AdattaAlProfilo(linea, 1, -1);
    if (!r) {
        // The surfaces the user agreed to drop stay: nothing came in their place.
        AssegnaSuperficiRottura(SuperficiRottura, precedenti);
        MostraMessaggio(SuperficieDxfNonValida(), "");
        return 0;
    }
    NotificaFinestraPrincipale(NOTIFICA_TUTTO);
    return r;
}
