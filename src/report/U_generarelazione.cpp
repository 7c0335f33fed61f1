#include "U_generarelazione.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "Relazionevorn.h"
#include "U_cerchiorott.h"
#include "U_frel.h"
#include "U_statusfile.h"
#include "Ze_help.h"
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
    ApriFileConAvviso(percorso);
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

int LimitaSuperficiElencate(int perMetodo, LavoroLungo* lavoro) {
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
            if (lavoro && i % PASSO == PASSO - 1 && !lavoro->Prosegui()) return -1;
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

namespace {

// The report written within its long work: RELAZIONE_GENERATA, or
// RELAZIONE_INTERROTTA when the work was not to go on (the old file as it
// was), or RELAZIONE_ERRORE.
EsitoRelazione ScriviRelazione(const std::string& percorso, bool inglese, SorgenteFigure* figure, int omesse,
                               LavoroLungo& lavoro) {
    bool ok = false;
    RelazioneVorn relazione(&ok, percorso, "Vorn", inglese, 0);
    if (!ok) return RELAZIONE_ERRORE;
    relazione.Figure = figure;
    relazione.SuperficiOmesse = omesse;
    relazione.MinimePerMetodo = SUPERFICI_MINIME_PER_METODO;
    relazione.SelezioniFatte = true;
    relazione.Lavoro = &lavoro;
    // The report goes to its temporary file as it grows, some tens of
    // kilobytes at a time, each writing of fresh pages of the file short
    // enough for the window's wait; the file goes to the disk at the end
    // while the events go through, short as it may be (a disk busy with
    // other work can take a good part of a second even for a small file).
    relazione.SogliaScrittura = size_t(64) << 10;
    if (relazione.Scrivi()) return RELAZIONE_GENERATA;
    return relazione.Interrotta || lavoro.Fermato() ? RELAZIONE_INTERROTTA : RELAZIONE_ERRORE;
}

}  // namespace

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
                // Yes the short list, No the whole one; Escape and the close
                // box answer Cancel, which writes no report: never the long
                // list, the one answer that takes the most work.
                const int r =
                    ChiediMessaggio(domanda, MB_YESNOCANCEL | MB_ICONQUESTION, Testo("Stampa relazione", "Print report"));
                if (r != IDYES && r != IDNO) {
                    MostraMessaggio(Testo("Generazione relazione annullata!", "Report generation cancelled!"), "");
                    return RELAZIONE_ANNULLATA;
                }
                limita = r == IDYES;
            }
        }
        // The writing is a long work: the interruption window, the bar, the
        // commands locked. The message of a stop comes once it is over.
        bool fermata = false;
        {
            LavoroLungo lavoro(Testo("Generazione della relazione in corso", "Writing the report"), 1000);
            if (limita) {
                omesse = LimitaSuperficiElencate(SUPERFICI_MINIME_PER_METODO, &lavoro);
                fermata = omesse < 0;
            }
            if (!fermata) {
                const EsitoRelazione esito = ScriviRelazione(percorso, inglese, figure, omesse, lavoro);
                if (esito == RELAZIONE_INTERROTTA)
                    fermata = true;
                else if (esito != RELAZIONE_GENERATA)
                    return esito;
            }
        }
        if (fermata) {
            MostraMessaggio(Testo("Generazione relazione interrotta!", "Report generation stopped!"), "");
            return RELAZIONE_INTERROTTA;
        }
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
    {
        // A long work as the report is: the commands locked while it is
        // written, and a stop while it goes to the disk keeps the old file.
        LavoroLungo lavoro(Testo("Esportazione dei dati sismici in corso", "Exporting the seismic data"));
        bool ok = false;
        RelazioneVorn relazione(&ok, percorso, "Vorn", false, 1, stili);
        if (!ok) return RELAZIONE_ERRORE;
        relazione.Lavoro = &lavoro;
        if (!relazione.ScriviDatiSismici()) return RELAZIONE_ERRORE;
    }
    ChiediMessaggio(Testo("Relazione generata nella cartella ", "Report created in the folder ") + percorso, 0, "Vorn");
    Apri(percorso);
    return RELAZIONE_GENERATA;
}
