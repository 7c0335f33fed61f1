// The Qt application of a benchmark that opens windows: made once, offscreen,
// and left to the end of the process (destroyed at exit it would meet Qt's own
// globals already gone: a crash after the last benchmark).
#pragma once
#include <QApplication>

inline QApplication& Applicazione() {
    static int argc = 1;
    static char nome[] = "bench";
    static char* argv[] = {nome, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
