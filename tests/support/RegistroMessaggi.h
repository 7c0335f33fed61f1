// Records the message boxes that the code under test shows and answers them
// from a script. While an instance lives it is the installed handler; it puts
// the previous handler back when it goes.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "Pl_messaggi.h"

class RegistroMessaggi {
public:
    RegistroMessaggi();
    ~RegistroMessaggi();
    RegistroMessaggi(const RegistroMessaggi&) = delete;
    RegistroMessaggi& operator=(const RegistroMessaggi&) = delete;

    // The next answers, in order; when none is left the prudent answer is given.
    void Rispondi(int risposta) { risposte_.push_back(risposta); }

    const std::vector<MessaggioPiattaforma>& Messaggi() const { return messaggi_; }
    std::vector<std::string> Testi() const;
    size_t Numero() const { return messaggi_.size(); }
    bool Contiene(const std::string& parte) const;  // some text contains it
    void Svuota() { messaggi_.clear(); }

private:
    std::vector<MessaggioPiattaforma> messaggi_;
    std::deque<int> risposte_;
    GestoreMessaggi precedente_;
};

// Path of a file of the source tree (test data).
std::string PercorsoSorgente(const std::string& relativo);
