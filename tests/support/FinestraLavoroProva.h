// A window for the project workflow that does nothing and chooses nothing:
// a test overrides what it needs (the file a dialog chooses, say).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "U_lavoro.h"

class FinestraLavoroProva : public FinestraLavoro {
public:
    std::string ScegliFileDaAprire(FileDaAprire, const std::string&) override { return std::string(); }
    std::string ScegliFileDaSalvare(const std::string&, const std::string&) override { return std::string(); }
    int MostraDialogoAvvio(const std::string&) override { return ESITO_ANNULLA; }
    int ScegliFileRecente(const std::vector<std::string>&) override { return -1; }
    void ChiudiTutteLeFinestre() override {}
    void MostraTitolo(const std::string&) override {}
    void MostraNormativa() override {}
    void ChiudiProgramma() override {}
    void ApriInputGrafico() override {}
    int32_t ColoreFinestra() const override { return 0; }
};
