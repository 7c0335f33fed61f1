#include "U_generarelazione.h"

#include <filesystem>
#include <system_error>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "Pl_shell.h"
#include "Relazionevorn.h"
#include "U_frel.h"
#include "U_statusfile.h"
#include "Ze_lingua.h"

namespace fs = std::filesystem;

namespace {

const char* const CartellaRelazioni = "_relazione";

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

}  // namespace

std::string PercorsoRelazione(const std::string& cartellaProgetto, const std::string& nomeFile) {
    if (cartellaProgetto.empty()) return std::string();
    const size_t k = nomeFile.find_last_of("/\\");
    const std::string nome = k == std::string::npos ? nomeFile : nomeFile.substr(k + 1);
    if (nome.empty()) return std::string();
    std::string cartella = cartellaProgetto;
    while (cartella.size() > 1 && cartella.back() == '/') cartella.pop_back();
    return cartella + "/" + CartellaRelazioni + "/" + nome + ".rtf";
}

EsitoRelazione GeneraRelazione(bool inglese, SorgenteFigure* figure) {
    if (!ProgettoSalvato()) return RELAZIONE_NON_SALVATA;
    const std::string percorso = PercorsoRelazione(FileStato.CartellaProgetto, Relazione.NomeFile);
    if (Esiste(percorso)) {
        const int r = ChiediMessaggio("Il seguente file esiste già nella cartella:\n" + percorso +
                                          "\nSovrascrivere il file?",
                                      MB_YESNO, "Stampa relazione");
        if (r != IDYES) {
            MostraMessaggio("Generazione relazione annullata!", "");
            return RELAZIONE_ANNULLATA;
        }
    }
    // The styles start from the defaults until the user changes them.
    if (OpzFormato.Stili[0].Font.lfHeight == 0) OpzFormato.CaricaPredefiniti();
    bool ok = false;
    RelazioneVorn relazione(&ok, percorso, "Vorn", inglese, 0);
    if (!ok) return RELAZIONE_ERRORE;
    relazione.Figure = figure;
    if (!relazione.Scrivi()) return RELAZIONE_ERRORE;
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
    ChiediMessaggio("Relazione generata nella cartella " + percorso, 0, "Vorn");
    Apri(percorso);
    return RELAZIONE_GENERATA;
}
