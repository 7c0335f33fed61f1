// The one road of every modal question of the program: message boxes and
// modal dialogs. Normally they run their own modal loops; while a responder
// is installed (tests, scripted start-up) the responder answers them instead,
// so that the start-up, the start dialog and the close questions run without
// a person in front of the screen.
#pragma once
#include <QString>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "Pl_messaggi.h"

class QDialog;

// What is being asked: a modal dialog, or a message box.
struct RichiestaModale {
    QDialog* dialogo = nullptr;                        // the dialog, or null
    const MessaggioPiattaforma* messaggio = nullptr;  // the message box, or null
    QString nome;                                      // the dialog's object name, or "QMessageBox"
};

// Answers a request with the platform's number (1 OK, 2 Cancel, 6 Yes, 7 No,
// or any modal result of the dialog). A responder may also work the dialog
// (fill fields, click its buttons) and answer 0: the dialog's own result
// then counts (a dialog it leaves open is closed with Cancel).
using Risponditore = std::function<int(RichiestaModale&)>;

// Installs the responder; returns the previous one. An empty one gives the
// modal loops back to the user.
Risponditore ImpostaRisponditore(Risponditore r);
bool RisponditoreAttivo();

// Shows a dialog modally and answers its modal result. With a responder the
// dialog is not run: the responder's answer closes it as if that button had
// been pressed (the dialog's close routine runs as for the user).
int EseguiModale(QDialog* dialogo);

// The road of a dialog of a command that stays free while a long work runs
// (the converter, the about box): run as EseguiModale runs it, `risposta`
// then given its result; but opened from the events a long work lets
// through (NegliEventiDelLavoro) without a responder, it never runs a loop
// of its own, which would hold the work below it unseen: it is shown modal
// and the call returns at once, the work going on behind it and its stop
// window answering over it, and `risposta` runs once it has closed. The
// dialog, made on the heap, is the road's: freed once it has closed.
void ApriModaleLibera(QDialog* dialogo, std::function<void(int)> risposta = {});

// Asks the responder about a message box; false when there is none.
bool RispostaMessaggio(const MessaggioPiattaforma& m, int& risposta);

// A responder from a script, installed while it lives (the previous one comes
// back when it goes). Each request takes the next step of the script; when
// the script is over a message box gets the prudent answer and a dialog
// Cancel (2). Every request is recorded.
class RisponditoreScritto {
public:
    RisponditoreScritto();
    ~RisponditoreScritto();
    RisponditoreScritto(const RisponditoreScritto&) = delete;
    RisponditoreScritto& operator=(const RisponditoreScritto&) = delete;

    // The next answer is a fixed number.
    void Rispondi(int risposta);
    // The next answer comes from a function, which may work the dialog.
    void Rispondi(std::function<int(RichiestaModale&)> passo);

    // The names of the requests in order ("QMessageBox" for message boxes).
    const std::vector<QString>& Richieste() const { return richieste_; }
    // The texts of the message boxes in order.
    const std::vector<std::string>& Testi() const { return testi_; }
    bool Contiene(const std::string& parte) const;
    size_t Rimasti() const { return passi_.size(); }

private:
    int Gestisci(RichiestaModale& r);
    std::deque<std::function<int(RichiestaModale&)>> passi_;
    std::vector<QString> richieste_;
    std::vector<std::string> testi_;
    Risponditore precedente_;
    GestoreMessaggi gestorePrecedente_;
};
