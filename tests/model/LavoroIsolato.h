// The workflow's surroundings of a file test while the object lives: the
// language Italian, the settings in a folder of the test, the test's window
// answering the workflow. When it goes, the window of before comes back, the
// settings folder is the default again, and the results, the errors and the
// project named are dropped.
#pragma once
#include <filesystem>
#include <string>

#include "Dati.h"
#include "U_configurazione.h"
#include "U_errori.h"
#include "U_lavoro.h"
#include "U_statusfile.h"
#include "Ze_lingua.h"

class LavoroIsolato {
public:
    LavoroIsolato(const std::filesystem::path& configurazione, FinestraLavoro* finestra) {
        Lingua = 0;
        ImpostaCartellaConfigurazione(configurazione.string());
        prima_ = ImpostaFinestraLavoro(finestra);
    }
    ~LavoroIsolato() {
        ImpostaFinestraLavoro(prima_);
        ImpostaCartellaConfigurazione(std::string());
        AzzeraRisultati();
        PulisciErrori();
        NomeFileCorrente.clear();
        FileStato.CartellaProgetto.clear();
        Lingua = 0;
    }
    LavoroIsolato(const LavoroIsolato&) = delete;
    LavoroIsolato& operator=(const LavoroIsolato&) = delete;

private:
    FinestraLavoro* prima_ = nullptr;
};
