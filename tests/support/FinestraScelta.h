// The workflow's window of a file test: the open and save dialogs choose
// the file set in `scelto`; nothing else is shown or chosen. A test that
// acts as a dialog closes overrides AllaChiusura.
#pragma once
#include <string>

#include "U_lavoro.h"

class FinestraScelta : public FinestraLavoroNulla {
public:
    std::string scelto;
    std::string ScegliFileDaAprire(FileDaAprire, const std::string&) override { return Scegli(); }
    std::string ScegliFileDaSalvare(const std::string&, const std::string&) override { return Scegli(); }

protected:
    // A dialog closes, `scelto` chosen.
    virtual void AllaChiusura() {}

private:
    std::string Scegli() {
        std::string file = scelto;
        AllaChiusura();
        return file;
    }
};
