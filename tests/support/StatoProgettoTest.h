// One reset of the whole project state for the tests: every test starts
// from a new project as the program makes it, whatever the tests before it
// left behind (in any order, with --gtest_shuffle too).
#pragma once

// The state of a new project: the project released, every setting of the
// program that a test may change put back to its value at the program's
// start, the start-up defaults rebuilt, then the new project as the program
// makes it (NuovoLavoro, with the state around the project); also what a
// new project keeps (report options, seismic site record, language, error
// list, analysis phase).
void RipristinaStatoProgetto();

// The results of an analysis released: the state around them as the
// program drops it (AzzeraContornoProgetto), the slices, the analysed
// surfaces, their count and the results flag.
void RilasciaRisultatiAnalisi();

// Installs a listener that runs RipristinaStatoProgetto before every test
// of the program (test_main does it for every test program).
void InstallaRipristinoPerOgniTest();
