// The workflow's window of a file test: the open and save dialogs choose
// the file set in `scelto`; nothing else is shown or chosen.
#pragma once
#include <string>

#include "U_lavoro.h"

class FinestraScelta : public FinestraLavoroNulla {
public:
    std::string scelto;
    std::string ScegliFileDaAprire(FileDaAprire, const std::string&) override { return scelto; }
    std::string ScegliFileDaSalvare(const std::string&, const std::string&) override { return scelto; }
};
