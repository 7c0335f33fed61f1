// Entry of every test program: message boxes that a test does not record
// itself are swallowed (answered prudently) instead of cluttering the output.
#include <gtest/gtest.h>

#include <clocale>

#include "Pl_messaggi.h"

int main(int argc, char** argv) {
    std::setlocale(LC_NUMERIC, "C");
    ImpostaGestoreMessaggi([](const MessaggioPiattaforma& m) { return RispostaPrudente(m.flags); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
