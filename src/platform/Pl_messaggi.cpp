/*
 * Sends each message to a replaceable handler, or to stderr when none is set, and adds up the time
 * spent waiting for the answers. ShowMessage and MessageDlg both end in
 * MostraMessaggioPiattaforma, which reads the clock around the handler; the clock can be replaced
 * too.
 */
#include "Pl_messaggi.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace {

GestoreMessaggi& Gestore() {
    // Built at the first call, so it is ready even for a message shown while other globals are
    // being initialised.
    static GestoreMessaggi gestore;
    return gestore;
}

int GestoreStandard(const MessaggioPiattaforma& m) {
    std::fprintf(stderr, "%s%s%s\n", m.titolo.c_str(), m.titolo.empty() ? "" : ": ", m.testo.c_str());
    return RispostaPrudente(m.flags);
}

}  // namespace

int RispostaPrudente(int flags) {
    // The low four bits hold the set of buttons and the icon lies above them: MB_YESNO with
    // MB_ICONWARNING is 0x34, and the mask leaves 4.
    switch (flags & 0xF) {
        case MB_OKCANCEL:
        case MB_YESNOCANCEL:
        case MB_RETRYCANCEL:
            return IDCANCEL;
        case MB_YESNO:
            return IDNO;
        case MB_ABORTRETRYIGNORE:
            return IDABORT;
        default:
            return IDOK;
    }
}

GestoreMessaggi ImpostaGestoreMessaggi(GestoreMessaggi gestore) {
    // The handler replaced goes back to the caller, who can set it again later; an empty one
    // restores the output to stderr.
    GestoreMessaggi prima = std::move(Gestore());
    Gestore() = std::move(gestore);
    return prima;
}

namespace {

std::atomic<int64_t> nanosecondiInMessaggi{0};

std::function<double()>& Orologio() {
    static std::function<double()> orologio;
    return orologio;
}

}  // namespace

double SecondiOrologio() {
    if (Orologio()) return Orologio()();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::function<double()> ImpostaOrologio(std::function<double()> orologio) {
    return std::exchange(Orologio(), std::move(orologio));
}

int MostraMessaggioPiattaforma(const std::string& testo, const std::string& titolo, int flags) {
    MessaggioPiattaforma m{testo, titolo, flags};
    const double inizio = SecondiOrologio();
    const int r = Gestore() ? Gestore()(m) : GestoreStandard(m);
    nanosecondiInMessaggi += static_cast<int64_t>((SecondiOrologio() - inizio) * 1e9);
    return r;
}

double SecondiInMessaggi() { return static_cast<double>(nanosecondiInMessaggi.load()) * 1e-9; }

void ShowMessage(const std::string& testo) { MostraMessaggioPiattaforma(testo, std::string(), MB_OK); }

int MessageDlg(const std::string& testo, TMsgDlgType tipo, int pulsanti) {
    int flags = MB_OK;
    const bool si = pulsanti & mbYes, no = pulsanti & mbNo, annulla = pulsanti & mbCancel;
    // All three buttons are tested first, since the next test would match them too. OK is not
    // looked at: alone it leaves MB_OK, with Cancel it gives MB_OKCANCEL.
    if (si && no && annulla)
        flags = MB_YESNOCANCEL;
    else if (si || no)
        flags = MB_YESNO;
    else if (pulsanti & mbAbort)
        flags = MB_ABORTRETRYIGNORE;
    else if ((pulsanti & mbRetry) && annulla)
        flags = MB_RETRYCANCEL;
    else if (annulla)
        flags = MB_OKCANCEL;
    switch (tipo) {
        case mtWarning: flags |= MB_ICONWARNING; break;
        case mtError: flags |= MB_ICONERROR; break;
        case mtInformation: flags |= MB_ICONINFORMATION; break;
        case mtConfirmation: flags |= MB_ICONQUESTION; break;
        case mtCustom: break;
    }
    return MostraMessaggioPiattaforma(testo, std::string(), flags);
}
