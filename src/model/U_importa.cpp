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
#include "U_gelvoa.h"
#include "U_pendio.h"
#include "U_polilinea.h"
#include "U_superficirottura.h"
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
            // Read again into a scratch record: a slice setting out of range
            // gets its own message.
            RecordOpzioniAnalisi o = p.OpzioniAnalisi;
            if (posizione >= 0 && std::fseek(f, posizione, SEEK_SET) == 0 && LeggiOpzioniAnalisiGrezze(f, o))
                p.Messaggio = StrisceNonValide(o);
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

// Replaces the project state with what was read.
void AssegnaProgettoTesto(ProgettoTesto& p) {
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
    // A complete text with soil values the analysis cannot take is refused
    // by soil and field.
    for (size_t i = 0; i < p.Terreni.size(); ++i)
        if (CampoTerrenoNonValido(p.Terreni[i])) {
            MostraMessaggio(MessaggioTerrenoNonValido(static_cast<int>(i), p.Terreni[i]) +
                                Testo(" Importazione annullata.", " Import cancelled."),
                            "");
            return 0;
        }
    AssegnaProgettoTesto(p);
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
    for (int k = 0; k < nl; ++k) {
        const int da = std::clamp(inizi[static_cast<size_t>(k)], 0, np);
        const int a = k + 1 < nl ? std::clamp(inizi[static_cast<size_t>(k) + 1], da, np) : np;
        if (a - da < 2) continue;
        PuntoR* l = punti.data() + da;
        if (!CrescenteX(l, a - da)) OrdinaPunti(l, a - da, 0);
        // The last point one metre further along the last side.
        PuntoR& ultimo = punti[static_cast<size_t>(a) - 1];
        const PuntoR lato = ultimo - punti[static_cast<size_t>(a) - 2];
        const double m = lato.Modulo();
        if (m > 0.0) ultimo += lato / m;
    }

    double xmin = 1e10, xmax = -1e10, ymin = 1e10, ymax = -1e10;
    for (PuntoR p : punti) {
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    if (punti.empty()) xmin = xmax = ymin = ymax = 0.0;
    // A fifth of the drawing's height above it, to the centimetre.
    const double margine = ArrotondaInt((ymax - ymin) * 100.0 * 0.2, 1) * 0.01;
    offset = PuntoR(-xmin, 0.0);
    for (PuntoR& p : punti) p.x -= xmin;

    Estensione.Origine = PuntoR(0.0, 0.0);
    Estensione.Larghezza = xmax - xmin;
    Estensione.Altezza = ymax + margine;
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
    // The model's extent stands on y = 0: a drawing with no point above it
    // leaves no ground to build.
    if (std::none_of(punti.begin(), punti.end(), [](PuntoR p) { return p.y > 0.0; })) {
        ShowMessage(fallita + Testo("Il disegno sta tutto a quote non positive: la base del modello è a quota 0, "
                                    "portare il disegno sopra y = 0 (per esempio spostandolo nel CAD) e ripetere "
                                    "l'importazione",
                                    "The drawing lies entirely at or below y = 0: the base of the model is at "
                                    "0, move the drawing above y = 0 (in the CAD program, for example) and import it "
                                    "again"));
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
    // An extent the project files would refuse (the drawing in the wrong
    // unit, or a stray point far away) is not taken.
    if (!EstensioneValida(Estensione)) {
        precedente.Ripristina();
        ShowMessage(fallita + Testo("Il disegno è troppo esteso: larghezza e altezza del modello al massimo ",
                                    "The drawing is too large: width and height of the model at most ") +
                    TestoFisso(ESTENSIONE_MASSIMA, 15, 0) + " m");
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
