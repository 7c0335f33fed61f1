// What the programs the window tests start on their desktop share
// (ProgrammaSuX11.cpp, ProgrammaLinguaX11.cpp): the program started and
// ended as in the other tests, its lines to the test, the test's lines
// read from its input, and the mark window whose property the test removes
// to know that the program has handled what the server sent before.
#pragma once

#include <unistd.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <clocale>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "ApplicazioneQt.h"
#include "Dati.h"
#include "Main.h"
#include "ProgrammaProva.h"
#include "QtMessaggi.h"
#include "QtSchermo.h"
#include "U_lavoro.h"
#include "Ze_parallelo.h"

namespace programma_x11 {

// A window's X11 id as the test reads it.
inline std::string Id(WId id) {
    char b[32];
    std::snprintf(b, sizeof b, "0x%llx", static_cast<unsigned long long>(id));
    return b;
}
inline std::string Id(QWidget* w) { return Id(w->winId()); }

// A line to the test, once the X server has handled every request made
// before it (asking where the pointer is waits for the server's answer).
inline void Riferisci(const std::string& riga) {
    (void)QCursor::pos();
    std::printf("@@ %s\n", riga.c_str());
    std::fflush(stdout);
}

// Runs `f` `turni` turns of the events later.
inline void TurniDopo(QObject* contesto, int turni, std::function<void()> f) {
    if (turni <= 0) {
        f();
        return;
    }
    QTimer::singleShot(0, contesto, [contesto, turni, f = std::move(f)] { TurniDopo(contesto, turni - 1, f); });
}

// Runs `f` two turns of the events later: after what a window's showing
// asked for its next turn.
inline void DueTurniDopo(QObject* contesto, std::function<void()> f) { TurniDopo(contesto, 2, std::move(f)); }

// Tells "@@ SEGNO" (and what `coda` adds) `turni` turns of the events after
// a property of the mark window is removed. Nothing is read here on the
// program's behalf: what its own look at the desktop leaves unread stays so.
class SegnoX11 : public QAbstractNativeEventFilter {
public:
    SegnoX11(unsigned long finestra, int turni, std::function<std::string()> coda = {})
        : finestra_(finestra), turni_(turni), coda_(std::move(coda)) {}
    bool nativeEventFilter(const QByteArray& tipo, void* messaggio, qintptr*) override {
        if (tipo != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(messaggio);
        if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* p = static_cast<const xcb_property_notify_event_t*>(messaggio);
        if (p->window == finestra_ && p->state == XCB_PROPERTY_DELETE)
            TurniDopo(qApp, turni_, [this] { Riferisci("SEGNO" + (coda_ ? coda_() : std::string())); });
        return false;
    }

private:
    unsigned long finestra_;
    int turni_;
    std::function<std::string()> coda_;
};

// The test's requests, one a line on the input, each handed to `riga` as
// it is complete; the input closed stops the reading.
class RigheIngresso {
public:
    explicit RigheIngresso(std::function<void(const std::string&)> riga)
        : ingresso_(STDIN_FILENO, QSocketNotifier::Read), riga_(std::move(riga)) {
        QObject::connect(&ingresso_, &QSocketNotifier::activated, [this] { Leggi(); });
    }

private:
    void Leggi() {
        char b[512];
        const ssize_t n = ::read(STDIN_FILENO, b, sizeof b);
        if (n <= 0) {
            ingresso_.setEnabled(false);
            return;
        }
        letto_.append(b, static_cast<size_t>(n));
        for (size_t fine; (fine = letto_.find('\n')) != std::string::npos;) {
            const std::string riga = letto_.substr(0, fine);
            letto_.erase(0, fine + 1);
            riga_(riga);
        }
    }

    QSocketNotifier ingresso_;
    std::function<void(const std::string&)> riga_;
    std::string letto_;
};

// The program as the other tests start it, on Qt's xcb platform: its
// platform layer, its configuration folder of its own, the adapting of its
// windows to the screen, one thread of analysis. What `ChiudiProgramma`
// takes back.
inline GestoreInterruzione AvviaProgramma() {
    InstallaPiattaformaQt();
    std::setlocale(LC_NUMERIC, "C");
    ImpostaTitoloApplicazione(TitoloProgramma);
    GestoreInterruzione prima = AvviaProgrammaProva(CartellaConfigurazioneProva().string());
    InstallaAdattamentoSchermo();
    ThreadAnalisi = 1;
    return prima;
}

// The main window over the whole screen, maximised; `prima` runs on it
// before it is shown.
inline std::unique_ptr<TfrmMAIN> MostraPrincipale(const std::function<void(TfrmMAIN&)>& prima = {}) {
    auto finestra = std::make_unique<TfrmMAIN>();
    if (prima) prima(*finestra);
    if (QScreen* schermo = QGuiApplication::primaryScreen()) finestra->setGeometry(schermo->availableGeometry());
    finestra->showMaximized();
    return finestra;
}

// The main window and every window of the program closed, the results let
// go.
inline void ChiudiPrincipale(std::unique_ptr<TfrmMAIN>& finestra) {
    finestra->ChiudiTutteLeFinestre();
    finestra.reset();
    LiberaSuperficiRisultato();
}

// The application and the configuration folder gone; `prima` (from
// `AvviaProgramma`) back, where it was started.
inline void ChiudiApplicazione(const GestoreInterruzione* prima) {
    if (prima) ChiudiProgrammaProva(*prima);
    delete ApplicazioneCreata();
    ApplicazioneCreata() = nullptr;
    RimuoviCartellaProcessoProva();
}

}  // namespace programma_x11
