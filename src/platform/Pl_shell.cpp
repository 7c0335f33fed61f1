#include "Pl_shell.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>
#include <vector>

extern char** environ;

namespace {

GestoreApertura& Gestore() {
    static GestoreApertura gestore;
    return gestore;
}

// Openers that were still running when the request returned; reaped at the
// next request so that they do not linger as zombies.
std::vector<pid_t>& InAttesa() {
    static std::vector<pid_t> pid;
    return pid;
}

void RaccogliTerminati() {
    auto& v = InAttesa();
    for (size_t i = 0; i < v.size();) {
        int stato = 0;
        pid_t r = waitpid(v[i], &stato, WNOHANG);
        if (r == v[i] || r < 0) {
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

GestoreAvvio& Avvio() {
    static GestoreAvvio gestore;
    return gestore;
}

}  // namespace

GestoreAvvio ImpostaGestoreAvvio(GestoreAvvio gestore) {
    GestoreAvvio prima = std::move(Avvio());
    Avvio() = std::move(gestore);
    return prima;
}

bool AvviaProgrammaPiattaforma(const std::string& programma, const std::string& argomento) {
    if (Avvio()) return Avvio()(programma, argomento);
    RaccogliTerminati();
    if (programma.empty()) return false;
    std::string p = programma, a = argomento;
    char* argv[] = {p.data(), a.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, p.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // Not waited for: reaped at a later request.
    InAttesa().push_back(pid);
    return true;
}

GestoreApertura ImpostaGestoreApertura(GestoreApertura gestore) {
    GestoreApertura prima = std::move(Gestore());
    Gestore() = std::move(gestore);
    return prima;
}

bool ApriDocumentoPiattaforma(const std::string& destinazione) {
    if (Gestore()) return Gestore()(destinazione);
    return ApriConXdgOpen(destinazione);
}

bool ApriConXdgOpen(const std::string& destinazione) {
    RaccogliTerminati();
    if (destinazione.empty()) return false;
    std::string argomento = destinazione[0] == '-' ? "./" + destinazione : destinazione;
    std::string programma = "xdg-open";
    char* argv[] = {programma.data(), argomento.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, programma.c_str(), nullptr, nullptr, argv, environ) != 0) return false;

    // xdg-open normally hands the target on and ends at once; give it a short
    // time to report a failure (exit status not 0).
    using namespace std::chrono;
    const auto limite = steady_clock::now() + milliseconds(1000);
    while (steady_clock::now() < limite) {
        int stato = 0;
        pid_t r = waitpid(pid, &stato, WNOHANG);
        if (r == pid) return WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
        if (r < 0) return false;
        std::this_thread::sleep_for(milliseconds(5));
    }
    InAttesa().push_back(pid);
    return true;
}
