// The one Qt application of a test or benchmark program: made on first use,
// on the offscreen platform unless another is set, with the fonts of the
// tests (AmbienteProva.h). A test program destroys it when its tests are
// over (ApplicazioneProva.h), a benchmark keeps it to the end of the
// process: left to the destructors run at exit, it would meet Qt's own
// globals already gone. The program's settings go to the scratch folder of
// the process, never to the user's own, and so does Qt's runtime folder
// where the session names none; the folder goes when the process ends.
#pragma once
#include <QApplication>
#include <filesystem>
#include <string>
#include <system_error>

#include "AmbienteProva.h"

inline QApplication*& ApplicazioneCreata() {
    static QApplication* app = nullptr;
    return app;
}

inline std::filesystem::path CartellaConfigurazioneProva() { return CartellaProcessoProva() / "config"; }

inline QApplication* AssicuraApplicazione() {
    static int argc = 1;
    static char nome[] = "prova";
    static char* argv[] = {nome, nullptr};
    if (auto* a = qobject_cast<QApplication*>(QCoreApplication::instance())) return a;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ImpostaAmbienteProva();
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(CartellaConfigurazioneProva().string()));
    ApplicazioneCreata() = new QApplication(argc, argv);
    return ApplicazioneCreata();
}
