#include "U_generarelazione.h"

#include <algorithm>
#include <functional>
#include <filesystem>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "Pl_shell.h"
#include "Relazionevorn.h"
#include "U_cerchiorott.h"
#include "U_frel.h"
#include "U_statusfile.h"
#include "Ze_lingua.h"
#include "Ze_metodi.h"

namespace fs = std::filesystem;

namespace {

bool Esiste(const std::string& percorso) {
    std::error_code ec;
    return fs::exists(fs::path(percorso), ec);
}

// A project without a folder cannot hold its report: the user is told to
// save it first.
bool ProgettoSalvato() {
    if (!FileStato.CartellaProgetto.empty()) return true;
    MostraMessaggioPiattaforma(Testo("Salvare il progetto prima di generare la relazione.",
                                     "Save the project before generating the report."),
                               "", MB_OK | MB_ICONINFORMATION);
    return false;
}

void Apri(const std::string& percorso) {
    if (!Esiste(percorso)) {
        MostraMessaggio(Testo("File non valido!", "Error open file!"), "");
        return;
    }
    // Without a program for the file the user still learns where it is.
    if (!ApriDocumentoPiattaforma(percorso))
        MostraMessaggio(Testo("Non è stato trovato un programma per aprire il file.\nIl file si trova in:\n",
                              "No program was found to open the file.\nThe file is in:\n") +
                            percorso,
                        "");
}

int NumeroSuperfici() { return SuperficiAnalizzate ? IntestazioneRisultati.NumeroSuperfici : 0; }

int SuperficiInElenco() {
    const Lista<int>& l = Relazione.SuperficiStampa;
    int n = 0;
    for (int i = 0; i < l.count && i < NumeroSuperfici(); ++i) n += l.items[i] ? 1 : 0;
    return n;
}

// The list of surfaces as the user left it, given back when the report is
// written: a shortened list is for this report only.
class ElencoSalvato {
public:
    ElencoSalvato() : modo_(Relazione.ModoSuperfici), voci_(Relazione.SuperficiStampa) {}
    ~ElencoSalvato() {
        Relazione.ModoSuperfici = modo_;
        Relazione.SuperficiStampa.Assegna(voci_);
    }
    ElencoSalvato(const ElencoSalvato&) = delete;
    ElencoSalvato& operator=(const ElencoSalvato&) = delete;

private:
    int32_t modo_;
    Lista<int> voci_;
};

}  // namespace

int LimitaSuperficiElencate(int perMetodo, const std::function<bool()>& continua) {
    Lista<int>& l = Relazione.SuperficiStampa;
    const int n = std::min(l.count, NumeroSuperfici());
    std::vector<char> tenute(static_cast<size_t>(n), 0);
    // The lowest factors of a method as a heap with the highest of them on
    // top, which a lower one replaces: the surfaces a sort by factor (and
    // index) would put first.
    const size_t k = static_cast<size_t>(std::max(perMetodo, 0));
    std::vector<std::pair<double, int>> minime;
    minime.reserve(k);
    constexpr int PASSO = 4096;
    for (int m = 0; m < NUMERO_METODI; ++m) {
        if (!MetodiStampa[m]) continue;
        minime.clear();
        for (int i = 0; i < n; ++i) {
            if (continua && i % PASSO == PASSO - 1 && !continua()) return -1;
            const CerchioCritico& c = SuperficiAnalizzate[i];
            if (!l.items[i] || (c.stato[m] != 1 && c.stato[m] != 20) || !c.fs || !c.fs[m] || c.colonneFS < 1) continue;
            const std::pair<double, int> f(c.fs[m][0], i);
            if (minime.size() < k) {
                minime.push_back(f);
                std::push_heap(minime.begin(), minime.end());
            } else if (k > 0 && f < minime.front()) {
                std::pop_heap(minime.begin(), minime.end());
                minime.back() = f;
                std::push_heap(minime.begin(), minime.end());
            }
        }
        for (const auto& f : minime) tenute[static_cast<size_t>(f.second)] = 1;
    }
    int omesse = 0;
    for (int i = 0; i < n; ++i) {
        if (l.items[i] && !tenute[static_cast<size_t>(i)]) ++omesse;
        l.items[i] = l.items[i] && tenute[static_cast<size_t>(i)] ? 1 : 0;
    }
    // Kept as a hand selection, so that the report lists it as it is (the
    // list was made for these results: AggiornaSelezioniRelazione).
    Relazione.ModoSuperfici = 1;
    return omesse;
}

EsitoRelazione GeneraRelazione(bool inglese, SorgenteFigure* figure) {
    if (!ProgettoSalvato()) return RELAZIONE_NON_SALVATA;
    const std::string percorso = PercorsoRelazione(FileStato.CartellaProgetto, Relazione.NomeFile);
    if (Esiste(percorso)) {
        const int r = ChiediMessaggio(Testo("Il seguente file esiste già nella cartella:\n",
                                            "The following file already exists in the folder:\n") +
                                          percorso + Testo("\nSovrascrivere il file?", "\nOverwrite the file?"),
                                      MB_YESNO, Testo("Stampa relazione", "Print report"));
        if (r != IDYES) {
            MostraMessaggio(Testo("Generazione relazione annullata!", "Report generation cancelled!"), "");
            return RELAZIONE_ANNULLATA;
        }
    }
    // The styles start from the defaults until the user changes them.
    if (OpzFormato.Stili[0].Font.lfHeight == 0) OpzFormato.CaricaPredefiniti();
    try {
        // The list as the options make it for these results, given back after
        // the report.
        AggiornaSelezioniRelazione();
        ElencoSalvato elenco;
        int omesse = 0;
        bool limita = false;
        if (ContatoriLavoro.RisultatiPresenti && Relazione.ModSuperfici) {
            const int elencate = SuperficiInElenco();
            if (elencate > SOGLIA_SUPERFICI_RELAZIONE) {
                const std::string domanda =
                    Testo("La relazione elenca ", "The report lists ") + std::to_string(elencate) +
                    Testo(" superfici.\nElencare solo le ", " surfaces.\nList only the ") +
                    std::to_string(SUPERFICI_MINIME_PER_METODO) +
                    Testo(" superfici con il coefficiente di sicurezza minore di ciascun metodo?",
                          " surfaces with the lowest factor of safety of each method?");
                if (ChiediMessaggio(domanda, MB_YESNO | MB_ICONQUESTION, Testo("Stampa relazione", "Print report")) ==
                    IDYES)
                    limita = true;
            }
        }
        // The window and the bar of a long writing; within another loop
        // that loop owns them.
        struct Finestra {
            bool propria = !FinestraInterruzioneAperta();
            Finestra() {
                if (!propria) return;
                ApriFinestraInterruzione(Testo("Generazione della relazione in corso", "Writing the report"));
                MostraAvanzamento(1000, 0);
            }
            ~Finestra() {
                if (!propria) return;
                NascondiAvanzamento();
                ChiudiFinestraInterruzione();
                RichiestaInterruzione = 0;
            }
        } finestra;
        auto fermata = [] {
            MostraMessaggio(Testo("Generazione relazione interrotta!", "Report generation stopped!"), "");
            return RELAZIONE_INTERROTTA;
        };
        if (limita) {
            omesse = LimitaSuperficiElencate(SUPERFICI_MINIME_PER_METODO, [] { return ControllaInterruzione() == 0; });
            if (omesse < 0) return fermata();
        }
        bool ok = false;
        RelazioneVorn relazione(&ok, percorso, "Vorn", inglese, 0);
        if (!ok) return RELAZIONE_ERRORE;
        relazione.Figure = figure;
        relazione.SuperficiOmesse = omesse;
        relazione.MinimePerMetodo = SUPERFICI_MINIME_PER_METODO;
        relazione.SelezioniFatte = true;
        // A long report goes to its file a megabyte at a time: each writing
        // of fresh pages of the file is a step of the window's wait.
        relazione.SogliaScrittura = size_t(1) << 20;
        if (!relazione.Scrivi()) return relazione.Interrotta ? fermata() : RELAZIONE_ERRORE;
    } catch (const std::bad_alloc&) {
        // Shortening the list needs memory too: the report is not written.
        MessaggioMemoriaRelazione(percorso);
        return RELAZIONE_ERRORE;
    }
    ChiediMessaggio(Testo("Relazione generata nel file ", "Report created in file ") + percorso, 0, "");
    Apri(percorso);
    return RELAZIONE_GENERATA;
}

EsitoRelazione EsportaDatiSismici() {
    if (!ProgettoSalvato()) return RELAZIONE_NON_SALVATA;
    const std::string percorso = PercorsoRelazione(FileStato.CartellaProgetto, "relsismica");
    cOpzFormato stili;
    stili.CaricaPredefiniti();
    bool ok = false;
    RelazioneVorn relazione(&ok, percorso, "Vorn", false, 1, stili);
    if (!ok) return RELAZIONE_ERRORE;
    if (!relazione.ScriviDatiSismici()) return RELAZIONE_ERRORE;
    ChiediMessaggio(Testo("Relazione generata nella cartella ", "Report created in the folder ") + percorso, 0, "Vorn");
    Apri(percorso);
    return RELAZIONE_GENERATA;
}
