#include "U_dxfreader.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "Pl_avanzamento.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"

namespace {

// Lines whose ends are closer than this (metres, after scaling) are joined.
constexpr double kTolleranzaUnione = 0.1;

// No section of a slope reaches this far (metres, after scaling): a larger
// coordinate is a fault of the file or of the scale.
constexpr double kCoordinataMassima = 1e9;

bool CoordinataAmmessa(double v) { return std::fabs(v) <= kCoordinataMassima; }

// DXF group codes run from -5 (application codes) to 1071 (extended data).
constexpr int kCodiceMinimo = -5;
constexpr int kCodiceMassimo = 1071;

std::string_view SenzaSpaziEsterni(std::string_view t) {
    auto spazio = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!t.empty() && spazio(t.front())) t.remove_prefix(1);
    while (!t.empty() && spazio(t.back())) t.remove_suffix(1);
    return t;
}

// The number at the start of t (no leading blanks): its value and the end of
// its text. A leading '+' is accepted. nullptr when t starts with no number.
const char* NumeroIniziale(std::string_view t, double& v) {
    const char* inizio = t.data();
    const char* fine = t.data() + t.size();
    if (inizio != fine && *inizio == '+') {
        ++inizio;
        if (inizio != fine && *inizio == '-') return nullptr;
    }
    auto [p, ec] = std::from_chars(inizio, fine, v, std::chars_format::general);
    if (ec != std::errc() || !std::isfinite(v)) return nullptr;
    return p;
}

// The whole text as one finite number.
bool NumeroCompleto(std::string_view t, double& v) {
    t = SenzaSpaziEsterni(t);
    const char* p = NumeroIniziale(t, v);
    return p != nullptr && p == t.data() + t.size();
}

bool InteroCompleto(std::string_view t, long long& v) {
    t = SenzaSpaziEsterni(t);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return !t.empty() && ec == std::errc() && p == t.data() + t.size();
}

// ---------------------------------------------------------------------------
// Pairs and records of a DXF file.

struct CoppiaDxf {
    int codice = 0;
    std::string valore;
    long riga = 0;  // line of the group code, from 1
};

// A record: a code 0 pair and the pairs that follow it up to the next code 0
// pair (the pairs before the first code 0 pair of a file make a record too).
struct RecordDxf {
    std::vector<CoppiaDxf> coppie;

    const std::string& Nome() const {
        static const std::string vuoto;
        return !coppie.empty() && coppie.front().codice == 0 ? coppie.front().valore : vuoto;
    }
    long Riga() const { return coppie.empty() ? 0 : coppie.front().riga; }
    const CoppiaDxf* Cerca(int codice) const {
        for (size_t i = 1; i < coppie.size(); ++i)
            if (coppie[i].codice == codice) return &coppie[i];
        return nullptr;
    }
    // The start of a section, with its name as the group 2 that follows.
    bool Sezione(const char* nome) const {
        return Nome() == "SECTION" && coppie.size() > 1 && coppie[1].codice == 2 && coppie[1].valore == nome;
    }
    // An entity's layer; an entity without the group lies on layer "0".
    std::string Layer() const {
        const CoppiaDxf* c = Cerca(8);
        return c ? c->valore : std::string("0");
    }
};

// Reads a DXF file pair by pair, checking its form: every group code an
// integer in range, every code followed by its value, the file closed by the
// pair 0 / EOF (whatever follows it is ignored). A file that stops without
// that pair (some tools cut it, or the last pair) ends there: the record
// being read is dropped, since nothing shows it was complete, and
// Troncato() tells the caller.
class LettoreDxf {
public:
    explicit LettoreDxf(const std::string& nome) : f_(std::fopen(nome.c_str(), "rb")) {}
    ~LettoreDxf() {
        if (f_) std::fclose(f_);
    }
    LettoreDxf(const LettoreDxf&) = delete;
    LettoreDxf& operator=(const LettoreDxf&) = delete;

    bool Aperto() const { return f_ != nullptr; }

    // 1: a pair was read into c; 0: the closing pair 0 / EOF was reached;
    // -1: the file is not sound (Errore() says why). 0 and -1 stay.
    int Coppia(CoppiaDxf& c) {
        if (stato_ != 1) return stato_;
        if (LeggiRigaDxf(f_, 1, testo_)) return Tronca();
        ++riga_;
        if (riga_ == 1 && testo_.compare(0, 3, "\xEF\xBB\xBF") == 0) testo_.erase(0, 3);  // UTF-8 mark
        long long codice = 0;
        if (!InteroCompleto(testo_, codice) || codice < kCodiceMinimo || codice > kCodiceMassimo)
            return Fallisci(riga_, Testo("codice di gruppo non valido", "group code not valid"));
        c.codice = static_cast<int>(codice);
        c.riga = riga_;
        if (LeggiRigaDxf(f_, 1, c.valore)) return Tronca();
        ++riga_;
        if (c.codice == 0 && c.valore == "EOF") {
            stato_ = 0;
            return 0;
        }
        return 1;
    }

    // 1: the next record was read into r; 0: the file has ended (a record
    // cut by the end of a truncated file is not handed out); -1: fault.
    int Record(RecordDxf& r) {
        r.coppie.clear();
        CoppiaDxf c;
        if (sospesa_) {
            r.coppie.push_back(std::move(prossima_));
            sospesa_ = false;
        } else {
            int e = Coppia(c);
            if (e <= 0) return e;
            r.coppie.push_back(std::move(c));
        }
        for (;;) {
            int e = Coppia(c);
            if (e < 0) return -1;
            if (e == 0) {
                if (!troncato_) return 1;
                r.coppie.clear();
                return 0;
            }
            if (c.codice == 0) {
                prossima_ = std::move(c);
                sospesa_ = true;
                return 1;
            }
            r.coppie.push_back(std::move(c));
        }
    }

    // Marks the file as not sound; the reading ends. Answers -1.
    int Fallisci(long riga, const std::string& motivo) {
        if (stato_ == -1) return -1;
        stato_ = -1;
        if (riga > 0)
            errore_ = Testo("File DXF non valido alla riga ", "DXF file not valid at line ") + std::to_string(riga) +
                      ": " + motivo + ".";
        else
            errore_ = Testo("File DXF non valido: ", "DXF file not valid: ") + motivo + ".";
        return -1;
    }
    const std::string& Errore() const { return errore_; }
    // The file ended without its closing pair 0 / EOF.
    bool Troncato() const { return troncato_; }

private:
    int Tronca() {
        // An empty file is not a drawing cut short.
        if (riga_ == 0) return Fallisci(0, Testo("file vuoto", "empty file"));
        troncato_ = true;
        stato_ = 0;
        return 0;
    }

    std::FILE* f_ = nullptr;
    long riga_ = 0;
    int stato_ = 1;
    bool troncato_ = false;
    std::string testo_;
    bool sospesa_ = false;
    CoppiaDxf prossima_;
    std::string errore_;
};

void MessaggioApertura(const std::string& nome) {
    MostraMessaggio(Testo("Impossibile aprire il file ", "Cannot open the file ") + nome + ".", "");
}

void MessaggioTroncato(const std::string& nome) {
    MostraMessaggio(std::string(Testo("Il file DXF ", "The DXF file ")) + nome +
                        Testo(" è incompleto (manca la fine del file, 0/EOF): sono state lette soltanto le entità "
                              "complete.",
                              " is incomplete (its end, 0/EOF, is missing): only the complete entities have been "
                              "read."),
                    "");
}

void MessaggioTroppiPunti(const std::string& layer) {
    MostraMessaggio(std::string(Testo("La linea del layer ", "The line of the layer ")) + layer +
                        Testo(" ha più di ", " has more than ") + std::to_string(MASSIMO_PUNTI_IMPORTAZIONE) +
                        Testo(" punti: non è stata letta.", " points: it has not been read."),
                    "");
}

// Exact keys of points rounded to the millimetre (two equal keys are one
// point in the sense of PuntoR::Coincide, and two points that coincide
// there have equal keys once rounded).
struct ChiavePunto {
    size_t operator()(PuntoR p) const {
        const uint64_t a = std::bit_cast<uint64_t>(p.x + 0.0);
        const uint64_t b = std::bit_cast<uint64_t>(p.y + 0.0);
        return static_cast<size_t>(a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull + (a << 6) + (a >> 2)));
    }
};
struct UgualePunto {
    bool operator()(PuntoR a, PuntoR b) const { return a.x == b.x && a.y == b.y; }
};

// An entity visitor answers 1 to go on, 0 when it needs no more entities (the
// rest of the file is still checked), -1 after a fault (it has called
// LettoreDxf::Fallisci).
using VisitatoreEntita = std::function<int(const RecordDxf&)>;

// Hands every entity of the first ENTITIES section to the visitor and reads
// the file to its end. Within the section a POLYLINE must be followed by its
// VERTEX records and a SEQEND; the visitor gets them once the SEQEND was
// read, so that a polyline cut by the end of a truncated file is left out
// whole. Answers 1 for a sound (or truncated) file, 0 after a fault.
int PercorriEntita(LettoreDxf& l, const VisitatoreEntita& visita) {
    RecordDxf r;
    int fase = 0;  // 0 before the entities, 1 inside, 2 after
    bool attivo = true;
    std::vector<RecordDxf> polilinea;  // an open POLYLINE and its VERTEX records
    size_t inPolilinea = 0;
    auto consegna = [&](const RecordDxf& e) {
        if (!attivo) return true;
        int k = visita(e);
        if (k < 0) return false;
        if (k == 0) attivo = false;
        return true;
    };
    for (;;) {
        int e = l.Record(r);
        if (e < 0) return 0;
        if (e == 0) break;
        if (fase == 0) {
            if (r.Sezione("ENTITIES")) fase = 1;
            continue;
        }
        if (fase == 2) continue;
        const std::string& nome = r.Nome();
        if (inPolilinea > 0) {
            if (nome != "SEQEND" && nome != "VERTEX") {
                l.Fallisci(polilinea[0].Riga(), Testo("POLYLINE senza SEQEND", "POLYLINE without SEQEND"));
                return 0;
            }
            if (inPolilinea == polilinea.size()) polilinea.emplace_back();
            std::swap(polilinea[inPolilinea++], r);
            if (nome != "SEQEND") continue;
            for (size_t i = 0; i < inPolilinea; ++i)
                if (!consegna(polilinea[i])) return 0;
            inPolilinea = 0;
            continue;
        }
        if (nome == "POLYLINE") {
            if (polilinea.empty()) polilinea.emplace_back();
            std::swap(polilinea[0], r);
            inPolilinea = 1;
            continue;
        }
        if (nome == "ENDSEC") {
            fase = 2;
            continue;
        }
        if (!consegna(r)) return 0;
    }
    if (inPolilinea > 0 && !l.Troncato()) {
        l.Fallisci(polilinea[0].Riga(), Testo("POLYLINE senza SEQEND", "POLYLINE without SEQEND"));
        return 0;
    }
    return 1;
}

enum class Conversione { Tronca, Intera };

// Marks the file as not sound and answers false.
bool Errato(LettoreDxf& l, long riga, const std::string& motivo) {
    l.Fallisci(riga, motivo);
    return false;
}

// A coordinate once scaled within the range of a slope section; otherwise
// the file is marked as not sound, naming the value and the range.
bool CoordinataNelLimite(LettoreDxf& l, long riga, double v) {
    if (CoordinataAmmessa(v)) return true;
    return Errato(l, riga,
                  Testo("coordinata ", "coordinate ") + TestoFisso(v, 15, 2) +
                      Testo(" fuori intervallo (al massimo ", " out of range (at most ") +
                      TestoFisso(kCoordinataMassima, 15, 0) + Testo(" m in valore assoluto)", " m either way)"));
}

// The coordinate of group `codice` of the record, converted and scaled.
bool Coordinata(LettoreDxf& l, const RecordDxf& r, int codice, double scala, Conversione modo, double& v) {
    const CoppiaDxf* c = r.Cerca(codice);
    if (!c)
        return Errato(l, r.Riga(),
                      Testo("coordinate mancanti nell'entità ", "coordinates missing in the entity ") + r.Nome());
    int valido = 0;
    if (modo == Conversione::Tronca)
        v = TroncaNumeroDxf(c->valore, &valido);
    else
        valido = NumeroCompleto(c->valore, v);
    if (!valido) return Errato(l, c->riga + 1, Testo("valore numerico non valido", "numeric value not valid"));
    v *= scala;
    return CoordinataNelLimite(l, c->riga + 1, v);
}

bool Punto(LettoreDxf& l, const RecordDxf& r, int cx, int cy, double scala, Conversione modo, PuntoR& p) {
    return Coordinata(l, r, cx, scala, modo, p.x) && Coordinata(l, r, cy, scala, modo, p.y);
}

// The two points of a LINE.
bool EstremiLinea(LettoreDxf& l, const RecordDxf& r, double scala, Conversione modo, PuntoR& a, PuntoR& b) {
    return Punto(l, r, 10, 20, scala, modo, a) && Punto(l, r, 11, 21, scala, modo, b);
}

// The vertices of an LWPOLYLINE: each group 10 opens a vertex that its group
// 20 completes; the count of group 90, when present, must match.
bool VerticiLeggeri(LettoreDxf& l, const RecordDxf& r, double scala, std::vector<PuntoR>& v) {
    v.clear();
    bool aperto = false;
    bool contato = false;
    long long dichiarati = 0;
    long rigaConteggio = r.Riga();
    PuntoR p;
    for (size_t i = 1; i < r.coppie.size(); ++i) {
        const CoppiaDxf& c = r.coppie[i];
        if (c.codice != 10 && c.codice != 20 && c.codice != 90) continue;
        if (c.codice == 90) {
            if (!InteroCompleto(c.valore, dichiarati) || dichiarati < 0)
                return Errato(l, c.riga + 1, Testo("numero di vertici non valido", "number of vertices not valid"));
            contato = true;
            rigaConteggio = c.riga + 1;
            continue;
        }
        if ((c.codice == 10) == aperto)
            return Errato(
                l, c.riga,
                Testo("vertice incompleto nell'entità LWPOLYLINE", "incomplete vertex in the entity LWPOLYLINE"));
        int valido = 0;
        double valore = TroncaNumeroDxf(c.valore, &valido) * scala;
        if (!valido) return Errato(l, c.riga + 1, Testo("valore numerico non valido", "numeric value not valid"));
        if (!CoordinataNelLimite(l, c.riga + 1, valore)) return false;
        if (c.codice == 10) {
            p.x = valore;
            aperto = true;
        } else {
            p.y = valore;
            aperto = false;
            v.push_back(p);
        }
    }
    if (aperto)
        return Errato(l, r.Riga(),
                      Testo("vertice incompleto nell'entità LWPOLYLINE", "incomplete vertex in the entity LWPOLYLINE"));
    if (contato && dichiarati != static_cast<long long>(v.size()))
        return Errato(l, rigaConteggio,
                      Testo("numero di vertici errato nell'entità LWPOLYLINE",
                            "wrong number of vertices in the entity LWPOLYLINE"));
    return true;
}

// Which entities a reader takes by their layer.
struct FiltroLayer {
    const ImpostazioniDxf& impostazioni;
    std::string nome;    // a given layer name
    bool esatto = false; // the name counts even when empty

    // Only the entities of the named layer, and one line of them.
    bool UnaSola() const { return esatto || !nome.empty(); }
    bool Accetta(const std::string& layer) const {
        if (UnaSola()) return layer == nome;
        return impostazioni.TuttiLayer != 0 || layer == impostazioni.Layer;
    }
};

// The polylines being filled: starts are opened lazily so that no polyline
// stays empty.
class Polilinee {
public:
    Polilinee(std::vector<PuntoR>& punti, std::vector<int>& inizi) : punti_(punti), inizi_(inizi) {
        punti_.clear();
        inizi_.clear();
    }
    void Inizia() { nuova_ = true; }
    void Aggiungi(PuntoR p) {
        if (nuova_ || inizi_.empty()) inizi_.push_back(static_cast<int>(punti_.size()));
        nuova_ = false;
        punti_.push_back(p);
    }
    // Points of the polyline being filled (0 right after Inizia).
    size_t PuntiCorrente() const { return nuova_ || inizi_.empty() ? 0 : punti_.size() - inizi_.back(); }
    bool Vuote() const { return punti_.empty(); }
    PuntoR UltimoPunto() const { return punti_.back(); }

private:
    std::vector<PuntoR>& punti_;
    std::vector<int>& inizi_;
    bool nuova_ = true;
};

// Opens the file, fills the polylines through the visitor made by `crea`, and
// settles the answer: counts and arrays on success, empty arrays and a
// message otherwise.
template <typename Crea>
int LeggiPolilineeFile(const std::string& nomeFile, std::vector<PuntoR>& punti, std::vector<int>& inizi, int& nPunti,
                       int& nPolilinee, Crea crea) {
    nPunti = 0;
    nPolilinee = 0;
    Polilinee uscita(punti, inizi);
    LettoreDxf l(nomeFile);
    if (!l.Aperto()) {
        MessaggioApertura(nomeFile);
        return 0;
    }
    if (!PercorriEntita(l, crea(l, uscita))) {
        punti.clear();
        inizi.clear();
        MostraMessaggio(l.Errore(), "");
        return 0;
    }
    if (l.Troncato()) MessaggioTroncato(nomeFile);
    nPunti = static_cast<int>(punti.size());
    nPolilinee = static_cast<int>(inizi.size());
    return 1;
}

// Release 12 form, polylines: POLYLINE with its VERTEX records and
// LWPOLYLINE, every vertex kept.
VisitatoreEntita PolilineeR12(LettoreDxf& l, Polilinee& uscita, const FiltroLayer& filtro) {
    const double scala = filtro.impostazioni.Scala;
    return [&l, &uscita, filtro, scala, accettata = false, vertici = std::vector<PuntoR>()](
               const RecordDxf& r) mutable -> int {
        const std::string& nome = r.Nome();
        if (nome == "POLYLINE") {
            accettata = filtro.Accetta(r.Layer());
            if (accettata) uscita.Inizia();
        } else if (nome == "VERTEX") {
            if (accettata) {
                PuntoR p;
                if (!Punto(l, r, 10, 20, scala, Conversione::Tronca, p)) return -1;
                uscita.Aggiungi(p);
            }
        } else if (nome == "SEQEND") {
            accettata = false;
        } else if (nome == "LWPOLYLINE" && filtro.Accetta(r.Layer())) {
            if (!VerticiLeggeri(l, r, scala, vertici)) return -1;
            uscita.Inizia();
            for (PuntoR p : vertici) uscita.Aggiungi(p);
        }
        return 1;
    };
}

// LINE chains: a line that starts within the tolerance of the last point
// stored continues the chain. With one line only, reading ends where a
// second chain would start.
VisitatoreEntita CateneLinee(LettoreDxf& l, Polilinee& uscita, const FiltroLayer& filtro, Conversione modo) {
    const double scala = filtro.impostazioni.Scala;
    return [&l, &uscita, filtro, scala, modo](const RecordDxf& r) -> int {
        if (r.Nome() != "LINE" || !filtro.Accetta(r.Layer())) return 1;
        PuntoR a, b;
        if (!EstremiLinea(l, r, scala, modo, a, b)) return -1;
        if (uscita.Vuote() || a.Distanza(uscita.UltimoPunto()) > kTolleranzaUnione) {
            if (filtro.UnaSola() && !uscita.Vuote()) return 0;
            uscita.Inizia();
            uscita.Aggiungi(a);
        }
        uscita.Aggiungi(b);
        return 1;
    };
}

// Later release, polylines: one polyline per LWPOLYLINE, a vertex within the
// tolerance of the previous one of the same polyline left out.
VisitatoreEntita PolilineeLeggere(LettoreDxf& l, Polilinee& uscita, const FiltroLayer& filtro) {
    const double scala = filtro.impostazioni.Scala;
    return [&l, &uscita, filtro, scala, vertici = std::vector<PuntoR>()](const RecordDxf& r) mutable -> int {
        if (r.Nome() != "LWPOLYLINE" || !filtro.Accetta(r.Layer())) return 1;
        if (!VerticiLeggeri(l, r, scala, vertici)) return -1;
        uscita.Inizia();
        for (PuntoR p : vertici)
            if (uscita.PuntiCorrente() == 0 || p.Distanza(uscita.UltimoPunto()) > kTolleranzaUnione)
                uscita.Aggiungi(p);
        return filtro.UnaSola() ? 0 : 1;
    };
}

int LeggiLineeFiltro(const std::string& nomeFile, std::vector<PuntoR>& punti, std::vector<int>& inizi, int& nPunti,
                     int& nPolilinee, const FiltroLayer& filtro) {
    return LeggiPolilineeFile(nomeFile, punti, inizi, nPunti, nPolilinee, [&](LettoreDxf& l, Polilinee& u) {
        return CateneLinee(l, u, filtro, Conversione::Tronca);
    });
}

int LeggiPolilineeFiltro(const std::string& nomeFile, std::vector<PuntoR>& punti, std::vector<int>& inizi,
                         int& nPunti, int& nPolilinee, const FiltroLayer& filtro) {
    return LeggiPolilineeFile(nomeFile, punti, inizi, nPunti, nPolilinee,
                              [&](LettoreDxf& l, Polilinee& u) { return PolilineeLeggere(l, u, filtro); });
}

}  // namespace

void ImpostazioniDxfDefault(ImpostazioniDxf& impostazioni) { impostazioni = ImpostazioniDxf{}; }

int LeggiRigaDxf(std::FILE* f, int eliminaSpazi, std::string& riga) {
    riga.clear();
    if (!f) return 1;
    bool letto = false;
    char blocco[256];  // characters gathered before they join the line
    size_t n = 0;
    int c;
    while ((c = std::getc(f)) != EOF) {
        letto = true;
        if (c == '\n') break;
        if (eliminaSpazi && c == ' ') continue;
        blocco[n++] = static_cast<char>(c);
        if (n == sizeof blocco) {
            riga.append(blocco, n);
            n = 0;
        }
    }
    riga.append(blocco, n);
    if (!letto) return 1;
    while (!riga.empty() && riga.back() == '\r') riga.pop_back();
    return 0;
}

int LeggiLayerDxf(const std::string& nomeFile, std::vector<std::string>& nomi) {
    nomi.clear();
    LettoreDxf l(nomeFile);
    if (!l.Aperto()) {
        MessaggioApertura(nomeFile);
        return -1;
    }
    RecordDxf r;
    bool entita = false;
    for (;;) {
        int e = l.Record(r);
        if (e < 0) {
            nomi.clear();
            MostraMessaggio(l.Errore(), "");
            return -1;
        }
        if (e == 0) break;
        if (entita) continue;
        if (r.Sezione("ENTITIES")) {
            entita = true;
        } else if (r.Nome() == "LAYER") {
            if (const CoppiaDxf* c = r.Cerca(2)) nomi.push_back(c->valore);
        }
    }
    return static_cast<int>(nomi.size());
}

std::string LeggiVersioneDxf(const std::string& nomeFile) {
    LettoreDxf l(nomeFile);
    if (!l.Aperto()) return {};
    CoppiaDxf c;
    bool trovata = false;
    while (l.Coppia(c) == 1) {
        if (trovata) return c.valore;
        if (c.codice == 9 && c.valore == "$ACADVER") trovata = true;
        // The header comes first: past its end, or at the entities, there is no version.
        if (c.codice == 0 && c.valore == "ENDSEC") break;
        if (c.codice == 2 && c.valore == "ENTITIES") break;
    }
    return {};
}

int VersioneR12Dxf(const std::string& versione) { return versione.empty() || versione == "AC1009"; }

double TroncaNumeroDxf(const std::string& testo, int* valido) {
    if (valido) *valido = 0;
    std::string_view t = SenzaSpaziEsterni(testo);
    double v = 0;
    const char* fine = NumeroIniziale(t, v);
    if (!fine) return 0;
    std::string_view numero(t.data(), static_cast<size_t>(fine - t.data()));
    std::string cifre;
    if (numero.find_first_of("eE") != std::string_view::npos) {
        // Written with an exponent: cut the plain decimal form of its value.
        char buffer[1100];
        auto [p, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
        if (ec != std::errc()) return 0;
        cifre.assign(buffer, p);
    } else {
        cifre.assign(numero);
    }
    size_t punto = cifre.find('.');
    if (punto != std::string::npos && cifre.size() > punto + 3) cifre.resize(punto + 3);
    double r = 0;
    if (!NumeroIniziale(cifre, r)) return 0;
    if (valido) *valido = (fine == t.data() + t.size());
    return r;
}

int LeggiGeometriaDxf(const std::string& nomeFile, std::vector<PuntoR>& punti, std::vector<int>& inizi,
                      int& nPunti, int& nPolilinee, const ImpostazioniDxf& impostazioni) {
    if (impostazioni.Tipo == 1)
        return LeggiGeometriaLineeDxf(nomeFile, punti, inizi, nPunti, nPolilinee, impostazioni);
    if (!VersioneR12Dxf(LeggiVersioneDxf(nomeFile)))
        return LeggiPolilineeDxf(nomeFile, punti, inizi, nPunti, nPolilinee, impostazioni, std::string());
    FiltroLayer filtro{impostazioni, std::string(), false};
    return LeggiPolilineeFile(nomeFile, punti, inizi, nPunti, nPolilinee,
                              [&](LettoreDxf& l, Polilinee& u) { return PolilineeR12(l, u, filtro); });
}

int LeggiGeometriaLineeDxf(const std::string& nomeFile, std::vector<PuntoR>& punti, std::vector<int>& inizi,
                           int& nPunti, int& nPolilinee, const ImpostazioniDxf& impostazioni) {
    if (!VersioneR12Dxf(LeggiVersioneDxf(nomeFile)))
        return LeggiLineeDxf(nomeFile, punti, inizi, nPunti, nPolilinee, impostazioni, std::string());
    FiltroLayer filtro{impostazioni, std::string(), false};
    return LeggiPolilineeFile(nomeFile, punti, inizi, nPunti, nPolilinee, [&](LettoreDxf& l, Polilinee& u) {
        return CateneLinee(l, u, filtro, Conversione::Intera);
    });
}

int LeggiLineeDxf(const std::string& nomeFile, std::vector<PuntoR>& punti, std::vector<int>& inizi, int& nPunti,
                  int& nPolilinee, const ImpostazioniDxf& impostazioni, const std::string& layer) {
    return LeggiLineeFiltro(nomeFile, punti, inizi, nPunti, nPolilinee, FiltroLayer{impostazioni, layer, false});
}

int LeggiPolilineeDxf(const std::string& nomeFile, std::vector<PuntoR>& punti, std::vector<int>& inizi,
                      int& nPunti, int& nPolilinee, const ImpostazioniDxf& impostazioni, const std::string& layer) {
    return LeggiPolilineeFiltro(nomeFile, punti, inizi, nPunti, nPolilinee, FiltroLayer{impostazioni, layer, false});
}

LPointR LeggiLineaDxfLayer(const std::string& nomeFile, const std::string& layer,
                           const ImpostazioniDxf& impostazioni) {
    LPointR risultato;
    std::vector<PuntoR> punti;
    std::vector<int> inizi;
    int nPunti = 0;
    int nPolilinee = 0;
    const FiltroLayer filtro{impostazioni, layer, true};

    if (!VersioneR12Dxf(LeggiVersioneDxf(nomeFile))) {
        int ok = impostazioni.Tipo == 1
                     ? LeggiLineeFiltro(nomeFile, punti, inizi, nPunti, nPolilinee, filtro)
                     : LeggiPolilineeFiltro(nomeFile, punti, inizi, nPunti, nPolilinee, filtro);
        if (ok && punti.size() > static_cast<size_t>(MASSIMO_PUNTI_IMPORTAZIONE)) {
            MessaggioTroppiPunti(layer);
            ok = 0;
        }
        if (ok)
            for (PuntoR p : punti) risultato.Aggiungi(p);
        return risultato;
    }

    // Release 12 form: every point rounded up to the millimetre.
    LettoreDxf l(nomeFile);
    if (!l.Aperto()) {
        MessaggioApertura(nomeFile);
        return risultato;
    }
    const double scala = impostazioni.Scala;
    const bool linee = impostazioni.Tipo == 1;
    bool prendi = false;  // inside a POLYLINE of the layer
    bool troppi = false;  // the line passed the import's limit: reading stopped
    std::vector<PuntoR> vertici;
    // The points read so far, to find a LINE's start among them in constant time.
    std::unordered_set<PuntoR, ChiavePunto, UgualePunto> letti;
    auto limite = [&]() {
        troppi = risultato.count > MASSIMO_PUNTI_IMPORTAZIONE;
        return troppi ? 0 : 1;
    };
    auto visita = [&](const RecordDxf& r) -> int {
        const std::string& nome = r.Nome();
        if (linee) {
            if (nome != "LINE" || r.Layer() != layer) return 1;
            PuntoR a, b;
            if (!EstremiLinea(l, r, scala, Conversione::Tronca, a, b)) return -1;
            a = a.ArrotondaPerEccesso(3);
            b = b.ArrotondaPerEccesso(3);
            if (risultato.count > 0 && !letti.contains(a)) return 0;
            risultato.Aggiungi(a);
            risultato.Aggiungi(b);
            letti.insert(a);
            letti.insert(b);
            return limite();
        }
        if (nome == "POLYLINE" || nome == "LWPOLYLINE") {
            if (risultato.count > 0) return 0;
            prendi = false;
            if (r.Layer() != layer) return 1;
            if (nome == "POLYLINE") {
                prendi = true;
                return 1;
            }
            if (!VerticiLeggeri(l, r, scala, vertici)) return -1;
            for (PuntoR p : vertici) risultato.Aggiungi(p.ArrotondaPerEccesso(3));
            return limite();
        } else if (nome == "VERTEX" && prendi) {
            PuntoR p;
            if (!Punto(l, r, 10, 20, scala, Conversione::Tronca, p)) return -1;
            risultato.Aggiungi(p.ArrotondaPerEccesso(3));
            return limite();
        } else if (nome == "SEQEND") {
            prendi = false;
        }
        return 1;
    };
    if (!PercorriEntita(l, visita)) {
        risultato.Svuota();
        MostraMessaggio(l.Errore(), "");
        return risultato;
    }
    if (troppi) {
        risultato.Svuota();
        MessaggioTroppiPunti(layer);
        return risultato;
    }
    if (l.Troncato()) MessaggioTroncato(nomeFile);
    return risultato;
}
