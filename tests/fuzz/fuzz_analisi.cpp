// Fuzzing of the analysis itself: the bytes choose a project and a sequence
// of changes a user could make to it (through a dialog, the graphical input,
// the text import or a damaged data file), then the program's own path runs:
// the data check and, when it accepts, the whole analysis (generation,
// slicing, methods, extremes, sort, filter), then save, open and save.
//
// Input: byte 0 the base project (the example of the tests; the example
// with every intervention kind; the example under a seismic action; a text
// project or a data file given by the rest of the input); byte 1 the
// threads (bit 0: 1 or 2) and the stop (bits 1 to 7: the position of the
// analysis loop at which a stop is asked, 0 none); byte 2 the length L of
// the changes; then L bytes of changes, each an operation byte and its
// arguments (missing bytes read as 0); then the text project or the data
// file of bases 3 and 4.
//
// Properties, beyond no crash and no sanitizer report: every surface kept
// was evaluated, one without a factor has its status's sentinel and, where
// the status has an error code, the error list holds an entry of that kind,
// and an error flag has an error entry; nothing stored
// is not finite (records, header, summaries, grid); the header's extremes
// are those of the records; a stop keeps a prefix of evaluated surfaces;
// the project saved, opened and saved again gives the same data file and
// the same results file, byte for byte; no run passes the time bound
// (VORN_FUZZ_SECONDI_CORSA, 30 s by default: a hang, not a slow machine).
#include "Fuzz.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

#include "Analisi.h"
#include "BarraStop.h"
#include "Dati.h"
#include "GeneratoreFuzz.h"
#include "Pl_avanzamento.h"
#include "ProgettoEsempio.h"
#include "SpettroEsempio.h"
#include "U_carico.h"
#include "U_cerchiorott.h"
#include "U_check.h"
#include "U_errori.h"
#include "U_gradone.h"
#include "U_importa.h"
#include "U_intervento.h"
#include "U_muro.h"
#include "U_paratia.h"
#include "U_pendio.h"
#include "U_progetto.h"
#include "U_ricalcolo.h"
#include "U_statusfile.h"
#include "U_terraarmata.h"
#include "U_tirante.h"
#include "Ze_files.h"
#include "Ze_metodi.h"
#include "Ze_parallelo.h"

namespace fs = std::filesystem;

const long IterazioniFuzz = 30;

namespace {

enum Base : uint8_t { BASE_ESEMPIO, BASE_INTERVENTI, BASE_SISMA, BASE_TESTO, BASE_DATI, NUMERO_BASI };

// The built bases as data files, made once.
std::vector<ByteFuzz> basi;

void PreparaBasi() {
    if (!basi.empty()) return;
    PreparaFuzz();
    basi.resize(BASE_TESTO);
    for (int b = 0; b < BASE_TESTO; ++b) {
        LiberaDati();
        NuovoLavoro();
        LiberaTerreni();
        ProgettoEsempio progetto;
        ImpostaRicercaMaglia(PuntoR(36, 46), 3.0, 4, 22, 3, 2);
        if (b == BASE_INTERVENTI) {
            Pendio.AggiungiIntervento(0, new cMuro(PuntoR(75, 42)));
            Pendio.AggiungiIntervento(0, new cGradone(PuntoR(95, 42)));
            Pendio.AggiungiIntervento(0, new cParatia(PuntoR(85, 42)));
            Pendio.AggiungiIntervento(0, new cTerraArmata(PuntoR(35, 20 + 5 * 2.0 / 3)));
            OpzioniAnalisi.InfluenzaInterventi = 1;
            OpzioniAnalisi.MetodoCorrente = METODO_JANBU;
        }
        if (b == BASE_SISMA) {
            CoefficientiSismici = CoefficientiSismiciEsempio();
            OpzioniCalcolo.CalcoloSismico = 1;
            OpzioniAnalisi.MetodoCorrente = METODO_MORGENSTERN;
        }
        basi[static_cast<size_t>(b)] = StatoProgettoFuzz();
    }
    LiberaDati();
    NuovoLavoro();
}

// The changes, read from the bytes.
class Lettore {
public:
    Lettore(const uint8_t* d, size_t n) : d_(d), n_(n) {}
    bool Fine() const { return i_ >= n_; }
    uint8_t Byte() { return i_ < n_ ? d_[i_++] : 0; }
    template <typename T, size_t N>
    T Da(const T (&tabella)[N]) {
        return tabella[Byte() % N];
    }

private:
    const uint8_t* d_;
    size_t n_;
    size_t i_ = 0;
};

const double Valori[] = {0.0, -1.0, 1e9, NAN, INFINITY, -INFINITY, 45.0, 89.9, 90.0, 1e-3,
                         30.0, 1800.0, 1e300, -1e-9, 0.5, 2000.0};
const double Spostamenti[] = {0.0, 0.5, -0.5, 5.0, -5.0, 30.0, -30.0, 1e3, -1e3, 1e6, 0.001, -0.001, 12.5, -12.5, 100.0, -100.0};
const int32_t Conteggi[] = {0, 1, 2, 3, 4, 8, 5000, -1};

double& CampoTerreno(RecordTerreno& t, int k) {
    switch (k % 8) {
        case 0: return t.PesoVolume;
        case 1: return t.PesoVolumeSaturo;
        case 2: return t.AngoloAttrito;
        case 3: return t.Coesione;
        case 4: return t.AngoloAttritoTotale;
        case 5: return t.CoesioneTotale;
        case 6: return t.SigmaCi;
        default: return t.AngoloResiduo;
    }
}

PuntoR Punto(Lettore& l) {
    const RecordEstensione& e = Estensione;
    return PuntoR(e.Origine.x + (e.Estremo.x - e.Origine.x) * l.Byte() / 255.0 + l.Da(Spostamenti) * (l.Byte() & 1),
                  e.Origine.y + (e.Estremo.y - e.Origine.y) * l.Byte() / 255.0);
}

void Cambia(Lettore& l) {
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    const uint8_t op = l.Byte() % 14;
    switch (op) {
        case 0: {  // a soil value
            if (!Terreni || ContatoriLavoro.NumeroTerreni <= 0) break;
            RecordTerreno& t = Terreni[l.Byte() % ContatoriLavoro.NumeroTerreni];
            CampoTerreno(t, l.Byte()) = l.Da(Valori);
            if (l.Byte() & 1) t.TipoMateriale = l.Byte() & 1;
            break;
        }
        case 1:    // a profile or model point moved as the graphical input does (refused: moved back)
        case 2: {  // the same without the check (a damaged data file)
            const int n = Pendio.Punti.count;
            if (n <= 4) break;
            const int i = 4 + l.Byte() % (n - 4);
            const PuntoR v(l.Da(Spostamenti), l.Da(Spostamenti));
            Pendio.MuoviPunto(i, v);
            if (op == 1 && !Pendio.VerificaPunto(i, PuntoR())) Pendio.MuoviPunto(i, PuntoR(-v.x, -v.y));
            break;
        }
        case 3:  // a stratum left without soil
            if (Pendio.NumeroStrati > 0) Pendio.Strati[l.Byte() % Pendio.NumeroStrati].AssegnaTerreno(nullptr, -1);
            break;
        case 4: {  // the water: above the ground, moved, removed
            const uint8_t k = l.Byte() % 3;
            if (k == 0) {
                cPolilinea f;
                const double y = Estensione.Estremo.y + l.Da(Spostamenti);
                f.Aggiungi(PuntoR(Estensione.Origine.x, y));
                f.Aggiungi(PuntoR(Estensione.Estremo.x, y));
                Pendio.ImpostaLineaFalda(f, FALDA_FREATICA);
            } else if (k == 1) {
                Pendio.TraslaFalde(PuntoR(0.0, l.Da(Spostamenti)), FALDA_FREATICA);
            } else {
                Pendio.CancellaFalda(FALDA_FREATICA);
            }
            o.FaldaAttiva = l.Byte() & 1;
            o.RegimeFalda = l.Byte() & 1;
            break;
        }
        case 5: {  // a load
            if (Pendio.NumeroCarichi == 0) {
                RecordCarico c{};
                c.Tipo = CARICO_DISTRIBUITO;
                c.XInizio = 75;
                c.XFine = 90;
                c.QyInizio = c.QyFine = 2000;
                Pendio.AggiungiCarico(c);
            }
            RecordCarico& c = Pendio.Carichi[l.Byte() % Pendio.NumeroCarichi];
            switch (l.Byte() % 4) {
                case 0: c.QyInizio = l.Da(Valori); break;
                case 1: c.QxFine = l.Da(Valori); break;
                case 2: c.XInizio += l.Da(Spostamenti); break;
                default: c.XFine += l.Da(Spostamenti); break;
            }
            o.CarichiDistribuitiAttivi = l.Byte() & 1;
            break;
        }
        case 6: {  // an intervention moved, resized, switched
            if (Pendio.NumeroInterventi == 0) break;
            cIntervento* r = Pendio.Interventi[l.Byte() % Pendio.NumeroInterventi];
            switch (l.Byte() % 4) {
                case 0: r->Posizione = r->Posizione + PuntoR(l.Da(Spostamenti), l.Da(Spostamenti)); break;
                case 1: r->AltezzaScavo = l.Da(Valori); break;
                case 2: r->Attivo = l.Byte() & 1; break;
                default:
                    if (auto* t = dynamic_cast<cTirante*>(r)) t->Tiro = l.Da(Valori);
                    break;
            }
            break;
        }
        case 7:  // the method and the interventions' influence
            o.MetodoCorrente = l.Byte() % NUMERO_METODI;
            o.InfluenzaInterventi = l.Byte() % 3 - 1;
            o.FormaFunzione = l.Byte() % 4;
            break;
        case 8: {  // surface kinds and search settings
            switch (l.Byte() % 8) {
                case 0: o.TipiSuperficie = l.Byte() % 8; break;
                case 1: o.PassoMagliaX = o.PassoMagliaY = l.Da(Valori) / 10.0; break;
                case 2:
                    o.PuntiMagliaX = l.Da(Conteggi);
                    o.PuntiMagliaY = l.Da(Conteggi);
                    break;
                case 3: o.Raggio = l.Da(Valori); break;
                case 4:
                    o.IncrementoRaggio = l.Da(Spostamenti);
                    o.NumeroIncrementi = l.Da(Conteggi);
                    o.RaggioVariabile = l.Byte() & 1;
                    break;
                case 5: {
                    const uint8_t b = l.Byte();
                    o.CerchiMagliaRaggio = b & 1;
                    o.CerchiPassantiP = (b >> 1) & 1;
                    o.CerchiPassantiP1P2 = (b >> 2) & 1;
                    o.CerchiTangentiRetta = (b >> 3) & 1;
                    o.CerchiValleMonte = (b >> 4) & 1;
                    o.PuntoP = Punto(l);
                    o.PuntoP1 = Punto(l);
                    o.PuntoP2 = Punto(l);
                    break;
                }
                case 6:
                    o.XValle1 = Punto(l).x;
                    o.XValle2 = Punto(l).x;
                    o.XMonte1 = Punto(l).x;
                    o.XMonte2 = Punto(l).x;
                    o.SuddivisioniValle = l.Da(Conteggi);
                    o.SuddivisioniMonte = l.Da(Conteggi);
                    break;
                default:
                    o.RicercaAutomatica = l.Byte() & 1;
                    o.GenericaPassantiP1P2 = l.Byte() & 1;
                    o.GenericaPuntoP1 = Punto(l);
                    o.GenericaPuntoP2 = Punto(l);
                    o.CriterioRicercaAutomatica = l.Byte() & 1;
                    o.OrigineMaglia = Punto(l);
                    break;
            }
            break;
        }
        case 9: {  // the slices
            const double larghezze[] = {0.0, 1e-12, 1e-6, 0.05, 0.1, 1.0, 20.0, 25.0, NAN, -1.0};
            const int32_t numeri[] = {0, 4, 5, 20, 999, 1000, 100000, -1};
            o.StrisceANumero = l.Byte() & 1;
            o.LarghezzaStrisce = l.Da(larghezze);
            o.NumeroStrisce = l.Da(numeri);
            break;
        }
        case 10: {  // the seismic coefficients
            const double ag[] = {0.0, 0.05, 0.35, 1.0, 10.0, -1.0};
            CoefficientiSismici.AgSuGSLV = l.Da(ag);
            CoefficientiSismici.RapportoVerticaleOrizzontale = l.Da(ag);
            o.IntensitaSismicaDM96 = l.Da(ag) * 10.0;
            break;
        }
        case 11: {  // the design code and its cases
            const uint8_t b = l.Byte();
            ContatoriLavoro.Normativa = l.Byte() % 3;
            OpzioniCalcolo.CasoPC = b & 1;
            OpzioniCalcolo.CasoA2M2 = (b >> 1) & 1;
            OpzioniCalcolo.TipoVerifica = (b >> 2) % 3;
            OpzioniCalcolo.CalcoloSismico = (b >> 4) & 1;
            OpzioniCalcolo.CalcoloStatico = (b >> 5) & 1;
            OpzioniCalcolo.SoloSuperficieMinima = (b >> 6) & 1;
            OpzioniCalcolo.CorreggiTensionCrack = (b >> 7) & 1;
            break;
        }
        case 12: {  // the exclusion conditions
            RecordCondizioniEsclusione& e = CondizioniEsclusione;
            const uint8_t b = l.Byte();
            e.EscludiVolume = b & 1;
            e.LimiteVolume = l.Da(Valori);
            e.EscludiCoefficienteSicurezza = (b >> 1) & 1;
            e.LimiteCoefficienteSicurezza = l.Da(Valori);
            e.EscludiCorda = (b >> 2) & 1;
            e.EscludiPendenza = (b >> 3) & 1;
            break;
        }
        default: {  // further analysis options
            o.TipoAnalisiTerreni = l.Byte() & 1;
            o.CriterioRocce = l.Byte() % 3;
            o.ForzaValle = l.Da(Valori);
            o.ParametroKJanbu = l.Da(Valori);
            o.RiordinoSuperfici = l.Byte() & 1;
            o.CriterioRiordino = l.Byte() % 9;
            o.RiordinoCrescente = l.Byte() & 1;
            break;
        }
    }
}

bool Finito(double v) { return std::isfinite(v); }
bool Finito(PuntoR p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool CodiceElencato(int codice) {
    for (int i = 0; i < NumeroErrori; ++i)
        if (ListaErrori[i].codice == codice) return true;
    return false;
}

// The list holds an entry that may explain a status without a factor: the
// codes the slicing, the safety-factor routine and the run give it.
bool ErroreElencato(int stato) {
    auto uno = [](std::initializer_list<int> codici) {
        for (const int c : codici)
            if (CodiceElencato(c)) return true;
        return false;
    };
    switch (stato) {
        case STATO_AREA_STRISCE: return uno({1106});
        case STATO_FS_NON_CONVERGE: return uno({1103});
        case STATO_FS_NON_CALCOLABILE: return uno({1104});
        case STATO_NON_SEZIONABILE: return uno({1107, ERRORE_TROPPE_STRISCE, 1104});
        case STATO_FS_STRISCE_ERRATE: return uno({1105, 1106});
        case STATO_FS_NON_VALUTABILE: return uno({1102, 1107, 1109, ERRORE_MASSA_VERSO_MONTE});
        default: return NumeroErrori > 0;
    }
}

void VerificaRecord(const CerchioCritico& r, int m) {
    FUZZ_VERIFICA(Finito(r.centro) && Finito(r.raggio) && Finito(r.estremoIniziale) && Finito(r.estremoFinale));
    FUZZ_VERIFICA(Finito(r.area) && Finito(r.fsNormalizzato) && Finito(r.peso) && Finito(r.angoloRisultato));
    FUZZ_VERIFICA(Finito(r.puntoRisultato));
    for (double v : r.valoriRisultato) FUZZ_VERIFICA(Finito(v));
    for (int k = 0; k < CerchioCritico::NumeroMetodi; ++k) FUZZ_VERIFICA(Finito(r.valoriMetodo1[k]) && Finito(r.valoriMetodo2[k]));
    for (int k = 0; k < r.polilinea.NumeroVertici(); ++k) FUZZ_VERIFICA(Finito(r.polilinea.Vertice(k)));
    for (int k = 0; k < CerchioCritico::NumeroMetodi; ++k) {
        for (int c = 0; r.fs && r.fs[k] && c < r.colonneFS; ++c) FUZZ_VERIFICA(Finito(r.fs[k][c]));
        for (int c = 0; r.elementi && r.elementi[k] && c < r.numeroElementi; ++c)
            FUZZ_VERIFICA(Finito(r.elementi[k][c].ascissa) && Finito(r.elementi[k][c].forza) &&
                          Finito(r.elementi[k][c].utilizzo));
    }
    // Evaluated, and without a factor with its status's sentinel.
    FUZZ_VERIFICA(r.stato[m] != 0);
    if (r.stato[m] > 100) {
        FUZZ_VERIFICA(r.fs && r.fs[m]);
        FUZZ_VERIFICA(r.fs[m][0] == SentinellaStato(r.stato[m]));
        // Every status but the exclusion by volume has an entry of its kind
        // in the list.
        if (r.stato[m] != STATO_ESCLUSA_VOLUME) FUZZ_VERIFICA(ErroreElencato(r.stato[m]));
    }
}

void VerificaRisultati(int m) {
    const RecordIntestazioneRisultati& h = IntestazioneRisultati;
    const int n = h.NumeroSuperfici;
    // An error flag has an error entry: the user is sent to the list.
    if (ErroriAnalisi) FUZZ_VERIFICA(NumeroErrori > 0);
    if (!ContatoriLavoro.RisultatiPresenti) {
        FUZZ_VERIFICA(n == 0);
        return;
    }
    FUZZ_VERIFICA(n > 0 && SuperficiAnalizzate);
    for (int i = 0; i < n; ++i) VerificaRecord(SuperficiAnalizzate[i], m);
    for (double v : {h.FSMinimo, h.FSMassimo, h.FSMassimoNonSegnalato, h.FSMinimoStatico, h.FSMassimoStatico,
                     h.FSMinimoSismico, h.FSMassimoSismico})
        FUZZ_VERIFICA(Finito(v));
    const RecordEstremiAnalisi& e = EstremiAnalisi;
    for (double v : {e.FSMinimo, e.FSMassimo, e.XValleMinimo, e.XValleMassimo, e.XMonteMinimo, e.XMonteMassimo,
                     e.VolumeMinimo, e.VolumeMassimo})
        FUZZ_VERIFICA(Finito(v));
    for (const RecordRiepilogoMetodo& r : RiepilogoMetodo) FUZZ_VERIFICA(Finito(r.FSMinimo) && Finito(r.FSMassimo));
    for (int i = 0; MagliaCentri && i < RigheMagliaCentri; ++i)
        for (int j = 0; j < ColonneMagliaCentri; ++j)
            FUZZ_VERIFICA(Finito(MagliaCentri[i][j].FSMinimo) && Finito(MagliaCentri[i][j].Centro));
    // The critical surface is the lowest ratio of the computed ones.
    FUZZ_VERIFICA(h.SuperficieMinimo >= 0 && h.SuperficieMinimo < n);
    FUZZ_VERIFICA(h.SuperficieMassimo >= 0 && h.SuperficieMassimo < n);
    const CerchioCritico& critica = SuperficiAnalizzate[h.SuperficieMinimo];
    FUZZ_VERIFICA(critica.stato[m] == STATO_FS_CALCOLATO || critica.stato[m] == STATO_FS_SEGNALATO);
    FUZZ_VERIFICA(FSSuperficie(critica, m) == h.FSMinimo);
    const double minimo = RapportoFSSuperficie(critica, m);
    for (int i = 0; i < n; ++i) {
        const CerchioCritico& r = SuperficiAnalizzate[i];
        if (r.stato[m] == STATO_FS_CALCOLATO || r.stato[m] == STATO_FS_SEGNALATO)
            FUZZ_VERIFICA(RapportoFSSuperficie(r, m) >= minimo);
    }
}

// The project folder of the harness, made once.
const std::string& CartellaLavoro() {
    static std::string cartella;
    if (cartella.empty()) {
        const fs::path base = fs::path(FileFuzz("segnaposto", nullptr, 0)).parent_path() / "lavoro";
        std::error_code ec;
        fs::create_directories(base, ec);
        cartella = base.generic_string();
    }
    return cartella;
}

ByteFuzz File(const std::string& percorso) { return ByteFileFuzz(percorso); }

// Save, open and save: the same two files.
void SalvaApriSalva() {
    static std::vector<std::string> sottocartelle{"_analysis", "_relazione", "_immagini"};
    FileStato.ImpostaCartelle(3, &sottocartelle, 1);
    FileStato.CartellaProgetto = CartellaLavoro();
    const std::string dati = CartellaLavoro() + "/" + NOME_FILE_DATI;
    const std::string risultati = CartellaLavoro() + "/" + CARTELLA_RISULTATI + "/" + NOME_FILE_RISULTATI;
    std::error_code ec;
    fs::remove(risultati, ec);
    FUZZ_VERIFICA(SalvaDati(0) == 1);
    const ByteFuzz dati1 = File(dati), risultati1 = ContatoriLavoro.RisultatiPresenti ? File(risultati) : ByteFuzz();
    int legacy = 0;
    FUZZ_VERIFICA(LeggiDati(dati, legacy) == 1);
    FUZZ_VERIFICA(SalvaDati(0) == 1);
    FUZZ_VERIFICA(File(dati) == dati1);
    if (!risultati1.empty()) FUZZ_VERIFICA(File(risultati) == risultati1);
    FileStato.CartellaProgetto.clear();
}

}  // namespace

std::vector<ByteFuzz> SemiFuzz() {
    PreparaBasi();
    std::vector<ByteFuzz> semi;
    // Each base as it is, on one and two threads, and with a stop.
    for (uint8_t b = BASE_ESEMPIO; b < BASE_TESTO; ++b) {
        semi.push_back({b, 0, 0});
        semi.push_back({b, 1, 0});
        semi.push_back({b, static_cast<uint8_t>(1 | (5 << 1)), 0});
    }
    // One change of each kind on the example.
    for (uint8_t op = 0; op < 14; ++op) semi.push_back({BASE_ESEMPIO, 0, 4, op, 1, 2, 3});
    // The slice settings that crashed, set directly.
    semi.push_back({BASE_ESEMPIO, 0, 4, 9, 0, 0, 0});     // width 0
    semi.push_back({BASE_ESEMPIO, 0, 4, 9, 1, 0, 6});     // 100,000 slices
    semi.push_back({BASE_ESEMPIO, 0, 4, 0, 0, 2, 3});     // a NaN friction angle
    semi.push_back({BASE_INTERVENTI, 1, 3, 3, 1, 0});     // a stratum without soil
    // The text projects of the defects found in the analysis, as they are.
    for (const char* nome : {"text-project-slice-width-0.txt", "text-project-slice-width-1e-12.txt",
                             "text-project-slice-width-1e-6.txt", "text-project-slices-100000.txt",
                             "text-project-phi-nan.txt", "text-project-phi0-c0.txt",
                             "text-project-reopen-changes-critical.txt"})
        semi.push_back(ConPrefisso({BASE_TESTO, 0, 0}, DatoSorgenteFuzz(std::string("tests/data/progetti/") + nome)));
    // The readers' inputs of the same folder: the shared example as saved
    // (every intervention kind), its damaged copy, the horizontal anchor,
    // and the text projects the import refuses.
    for (const char* nome : {"fixture-dati.dat", "fixture-dati-caption-count-0.dat", "horizontal-anchor-dati.dat"})
        semi.push_back(ConPrefisso({BASE_DATI, 0, 0}, DatoSorgenteFuzz(std::string("tests/data/progetti/") + nome)));
    // Found by fuzzing: a group filter that kept a copy without a factor and
    // a grid that did not read back; surfaces whose slice areas did not add
    // up, left without an error entry.
    semi.push_back(DatoSorgenteFuzz("tests/data/progetti/analysis-fuzz-group-filter-grid.bin"));
    semi.push_back(DatoSorgenteFuzz("tests/data/progetti/analysis-fuzz-status101-no-error.bin"));
    // Found by fuzzing: a data file whose search counts (807,415,854 x
    // 807,415,854 centres, 540,028,464 radius increments) multiplied past
    // the 64-bit range, so that the data check let an endless run through.
    semi.push_back(DatoSorgenteFuzz("tests/data/progetti/analysis-fuzz-grid-count-overflow.bin"));
    // A project whose strata leave many slices' parts short of the slice
    // (status 101), by FELLENIUS.
    semi.push_back(ConPrefisso({BASE_DATI, 0, 4, 7, 0, 2, 0},
                               DatoSorgenteFuzz("tests/data/progetti/status101-no-error-dati.dat")));
    for (const char* nome : {"text-project-sort-criterion-9.txt", "text-project-extent-1e300.txt"})
        semi.push_back(ConPrefisso({BASE_TESTO, 0, 0}, DatoSorgenteFuzz(std::string("tests/data/progetti/") + nome)));
    return semi;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    PreparaBasi();
    IngressoFuzz(dati, n);
    if (n < 3) return 0;
    const uint8_t base = dati[0] % NUMERO_BASI;
    const int thread = 1 + (dati[1] & 1);
    const int stop = dati[1] >> 1;
    const size_t l = std::min<size_t>(dati[2], n - 3);
    const uint8_t* resto = dati + 3 + l;
    const size_t nResto = n - 3 - l;

    AzzeraRisultati();
    PulisciErrori();
    if (base < BASE_TESTO) {
        FUZZ_VERIFICA(LeggiDatiProgetto(basi[base]) == 1);
    } else if (base == BASE_TESTO) {
        if (!ImportaDatiTesto(FileFuzz("progetto.txt", resto, nResto))) return 0;
    } else if (!LeggiDatiProgetto(ByteFuzz(resto, resto + nResto))) {
        return 0;
    }
    Lettore cambi(dati + 3, l);
    while (!cambi.Fine()) Cambia(cambi);

    const int controllo = ControllaDati();
    LiberaMessaggiControllo();
    if (!controllo) return 0;
    const int m = OpzioniAnalisi.MetodoCorrente;
    const int precedente = ThreadAnalisi;
    ThreadAnalisi = thread;
    const auto inizio = std::chrono::steady_clock::now();
    {
        BarraStop barra(stop);
        AnalisiPendio analisi(1);
        analisi.AnalizzaSuperfici();
    }
    const double secondi = std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
    ThreadAnalisi = precedente;
    static const long long limite = AmbienteFuzz("VORN_FUZZ_SECONDI_CORSA", 30);
    FUZZ_VERIFICA(secondi < static_cast<double>(limite));
    VerificaRisultati(m);
    ContatoriLavoro.NumeroErrori = NumeroErrori;
    SalvaApriSalva();
    AzzeraRisultati();
    PulisciErrori();
    return 0;
}
