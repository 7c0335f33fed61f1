// Small services around the operating system: opening a file or an address
// with the associated program, splitting a text at a separator, the program's
// folder and the path of the sibling seismic-parameters program, and splitting
// a file name into its parts. Paths use the platform's separator ('/').
#pragma once
#include <string>
#include <vector>

// Opens a file, a document or an address with the program the desktop
// associates with it; returns at once. The answer is not needed by the callers.
void ApriFileAssociato(const std::string& destinazione);

// Splits the text at every occurrence of the separator. Order 1 appends each
// part, order 0 puts each part in front (parts in reverse order). A
// separator at the very end gives no empty part after it; an empty text gives
// no part; an empty separator leaves the text whole.
//   "a;b;c" -> a, b, c   "a;;b" -> a, "", b   "a;" -> a   ";a" -> "", a
std::vector<std::string> DividiStringa(const std::string& testo, const std::string& separatore, int ordine);

// The folder of the running program without the closing separator; with
// superiore set, the folder above it (empty when there is none).
std::string CartellaProgramma(int superiore = 0);
// The same, for a given program path (the rule CartellaProgramma applies).
std::string CartellaDiProgramma(const std::string& programma, int superiore);

// The sibling seismic-parameters program: the folder above the program's
// folder, then "Kavro/Gelvo.exe".
std::string PercorsoProgrammaSismico();
// The same from a given folder above the program's one.
std::string PercorsoProgrammaSismicoDa(const std::string& cartellaSuperiore);
// The argument of the seismic-parameters program: the project folder with a
// closing separator, every blank replaced by "Ô" (the character the
// program reads back as a blank).
std::string ParametroProgrammaSismico(const std::string& cartellaProgetto);

// Splits a path and fills each part that is asked for: the drive (root name,
// with its colon where the platform has drives; empty otherwise), the folder
// with its closing separator, the name without extension, the extension with
// its dot.
void DividiNomeFile(const std::string& percorso, std::string* unita, std::string* cartella,
                    std::string* nome, std::string* estensione);
