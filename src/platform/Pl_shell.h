// The platform's shell "open": hands a file, a document or an address to the
// program the desktop associates with it. The core calls this; the shell of
// the application installs a handler at start-up (the Qt layer opens through
// the desktop services), tests install one that records the requests.
// Without a handler the request goes to xdg-open.
#pragma once
#include <functional>
#include <string>

// Answers true when the request was accepted.
using GestoreApertura = std::function<bool(const std::string& destinazione)>;

// Installs the handler of every open request; returns the previous one. An
// empty handler restores the default (xdg-open).
GestoreApertura ImpostaGestoreApertura(GestoreApertura gestore);

// Opens the target (a path or an address, UTF-8) with its associated program
// and returns at once. False when the target is empty or could not be handed on.
bool ApriDocumentoPiattaforma(const std::string& destinazione);

// The default handler: runs "xdg-open" with the target as its one argument,
// without a shell (no character of the target is interpreted). A target that
// begins with '-' is given as "./target" so that it cannot be taken for an
// option. True when the opener started and did not report a failure within a
// short wait; an opener still running after it counts as accepted.
bool ApriConXdgOpen(const std::string& destinazione);

// Starting another program with one argument, without waiting for it.
using GestoreAvvio = std::function<bool(const std::string& programma, const std::string& argomento)>;
// Installs the handler of every start request; returns the previous one. An
// empty handler restores the default (the program run directly, no shell).
GestoreAvvio ImpostaGestoreAvvio(GestoreAvvio gestore);
// Starts the program with the argument; true when it could be started.
bool AvviaProgrammaPiattaforma(const std::string& programma, const std::string& argomento);
