// The file dialogs of the windows answered as the user does: a file chosen
// in the open or save dialog, and "Apri" of the File menu.
#pragma once
#include <gtest/gtest.h>
#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Main.h"
#include "QtRisponditore.h"

// Chooses a file in the open or save dialog being answered.
inline std::function<int(RichiestaModale&)> ScegliFile(const std::string& percorso) {
    return [percorso](RichiestaModale& r) {
        auto* d = qobject_cast<QFileDialog*>(r.dialogo);
        EXPECT_NE(d, nullptr) << r.nome.toStdString();
        if (d) d->selectFile(QString::fromStdString(percorso));
        return static_cast<int>(d ? QDialog::Accepted : QDialog::Rejected);
    };
}

// "Apri" of the File menu choosing the project's status file; the requests
// the command made, the open dialog first.
inline std::vector<QString> ApriProgetto(TfrmMAIN& m, const std::filesystem::path& vrn) {
    RisponditoreScritto r;
    r.Rispondi(ScegliFile(vrn.string()));
    m.Comando("Apri1")->trigger();
    return r.Richieste();
}
