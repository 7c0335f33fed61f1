// The program: starts the shell's main window and runs the message loop.
#include "Main.h"

int main(int argc, char** argv) { return EseguiProgramma(argc, argv); }
