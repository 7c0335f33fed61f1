// The index lists of the surfaces and strata of the slope model: arrays
// (new[]) of positions in the point list of the global model, with their
// count, grown and shrunk one index at a time, and their stored forms (the
// indices as int32 in a binary stream, one "%d\n" line each in the text form
// of older projects). The owners rebuild their outlines after a change.
#pragma once
#include <cstdio>
#include <vector>

#include "U_libgeom.h"

class BinReader;

// A new array with the n indices, or null when there are none.
int* CopiaIndici(const int* indici, int n);
// Replaces the list with a copy of the m indices of the source.
void AssegnaIndici(int*& indici, int& n, const int* sorgente, int m);
// Takes the source's array over; the source is left empty.
void SpostaIndici(int*& indici, int& n, int*& sorgente, int& m);
// Inserts k just after position i (clamped to the list).
void InserisciIndiceDopo(int*& indici, int& n, int k, int i);
// First position holding k, or -1.
int PosizioneIndice(const int* indici, int n, int k);
// Removes the index at position pos (0 <= pos < n); null when none is left.
void EliminaPosizioneIndice(int*& indici, int& n, int pos);
// Every index >= k goes down by one (after model point k was deleted).
void DecrementaIndiciDa(int* indici, int n, int k);
// Replaces the list with the positions of the vertices in the point list
// (exact coincidence) in vertex order; vertices without a match are skipped.
void IndiciDeiVertici(int*& indici, int& n, const LPointR& punti, const PuntoR* vertici, int numeroVertici);
// Reads n > 0 int32 indices into a new array. False (nothing allocated, the
// reader failed) when the stream cannot hold them or an index is negative.
bool LeggiIndici(BinReader& r, int n, int*& indici);
// Reads n indices of the text form, appending them as they are read (nothing
// is allocated from the stored count); false when one is missing or negative.
bool LeggiIndiciTesto(std::FILE* f, int n, std::vector<int>& indici);
