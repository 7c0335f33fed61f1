// What a test or benchmark process keeps apart from the machine it runs
// on: a scratch folder of its own in the system's temporary folder (the
// program's settings, the description of the test screen, the fonts'
// configuration), gone when the process ends, and the fonts the tests see.
#pragma once
#include <filesystem>

// The scratch folder of this process ("vorn_prova_<pid>" in the temporary
// folder), made on first use. It is removed when the process ends (by the
// process that made it, never by a child forked from it) or earlier by
// RimuoviCartellaProcessoProva.
const std::filesystem::path& CartellaProcessoProva();
void RimuoviCartellaProcessoProva();

// The surroundings of a test process. Qt's runtime folder, where the
// session names none, is in the scratch folder. The fonts are the tests'
// own: only the faces that scripts/setup.sh installs (DejaVu's, and
// OpenSymbol, which LibreOffice brings), whatever else the machine has, so that no picture,
// text extent or page of a test depends on the machine's fonts. The
// machine's own fontconfig configuration (FONTCONFIG_FILE when set,
// otherwise the system's) still gives its rules and caches: a file of the
// process includes it and then accepts those faces alone. FONTCONFIG_FILE
// names that file from then on, for this process and for the readers it
// starts (LibreOffice lays out the documents with the same faces). Called
// before anything looks at a font: test_main does it first, the Qt
// application of the tests before it is made. The program itself draws
// with whatever the machine has.
void ImpostaAmbienteProva();
