// The platform's message boxes. The core calls these; the shell installs a
// handler at start-up that shows real dialogs, tests install one that records
// the texts and answers from a script. Without a handler the texts go to
// standard error and the safest answer is given (Cancel, else No, else OK).
#pragma once
#include <functional>
#include <string>

// Button flags of the platform's message box.
enum : int {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONHAND = 0x10,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONWARNING = 0x30,
    MB_ICONASTERISK = 0x40,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
};

// Answers of the platform's message box (and modal results of dialogs).
enum : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
};

// Kinds and buttons of the class library's message dialog.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum : int {
    mbYes = 1 << 0,
    mbNo = 1 << 1,
    mbOK = 1 << 2,
    mbCancel = 1 << 3,
    mbAbort = 1 << 4,
    mbRetry = 1 << 5,
    mbIgnore = 1 << 6,
};
// Modal results, numerically the same as the message-box answers.
enum : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

struct MessaggioPiattaforma {
    std::string testo;   // UTF-8
    std::string titolo;  // empty: the application's title
    int flags = MB_OK;   // MB_* flags; a message dialog is mapped onto them
};

using GestoreMessaggi = std::function<int(const MessaggioPiattaforma&)>;

// Installs the handler of every message box; returns the previous one.
// An empty handler restores the default (standard error).
GestoreMessaggi ImpostaGestoreMessaggi(GestoreMessaggi gestore);

// Shows a message box with the given flags and answers the button pressed.
int MostraMessaggioPiattaforma(const std::string& testo, const std::string& titolo, int flags);

// The seconds the message boxes have been open since the start, all of them
// together: a time measured across a question takes it off.
double SecondiInMessaggi();

// The clock of the times the program measures and shows (the analysis time,
// the time in message boxes): seconds from some origin, the steady clock's
// unless another is installed.
double SecondiOrologio();
// Installs the clock (tests: one they move themselves); returns the previous
// one. An empty one restores the steady clock.
std::function<double()> ImpostaOrologio(std::function<double()> orologio);

// The class library's plain message box: the text and an OK button.
void ShowMessage(const std::string& testo);

// The class library's message dialog: answers mrYes, mrNo, mrOk, mrCancel...
int MessageDlg(const std::string& testo, TMsgDlgType tipo, int pulsanti);

// The answer a handler gives when nobody is there to choose: Cancel when the
// box has it, else No, else Abort, else OK.
int RispostaPrudente(int flags);
