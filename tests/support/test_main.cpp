// Entry of every test program: message boxes that a test does not record
// itself are swallowed (answered prudently) instead of cluttering the output,
// every test starts from the state of a new project, and the fonts and the
// scratch folder are the tests' own (AmbienteProva.h).
#include <gtest/gtest.h>

#include <clocale>

#include "AmbienteProva.h"
#include "Pl_messaggi.h"
#include "StatoProgettoTest.h"

int main(int argc, char** argv) {
    // Before anything looks at a font, here or in a reader started by a test.
    ImpostaAmbienteProva();
    std::setlocale(LC_NUMERIC, "C");
    ImpostaGestoreMessaggi([](const MessaggioPiattaforma& m) { return RispostaPrudente(m.flags); });
    ::testing::InitGoogleTest(&argc, argv);
    // Each test starts from a new project, whatever ran before it.
    InstallaRipristinoPerOgniTest();
    return RUN_ALL_TESTS();
}
