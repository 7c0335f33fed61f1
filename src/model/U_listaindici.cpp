/*
 * Edits and reads lists of point indices held as a new[] array with a count. Insertion, removal
 * and AssegnaIndici build the new array in full before they delete the old one, and an emptied
 * list is a null pointer with count 0. The two readers refuse negative indices, since an index is
 * a position in the point list.
 */
#include "U_listaindici.h"

#include <cstdint>
#include <cstring>

#include "Ze_stream.h"

int* CopiaIndici(const int* indici, int n) {
    if (n <= 0 || indici == nullptr) return nullptr;
    int* copia = new int[static_cast<size_t>(n)];
    std::memcpy(copia, indici, sizeof(int) * static_cast<size_t>(n));
    return copia;
}

void AssegnaIndici(int*& indici, int& n, const int* sorgente, int m) {
    // Copied before the old array goes, so the source may be this same list or a part of it.
    int* copia = CopiaIndici(sorgente, m);
    delete[] indici;
    indici = copia;
    n = copia ? m : 0;
}

void SpostaIndici(int*& indici, int& n, int*& sorgente, int& m) {
    delete[] indici;
    indici = sorgente;
    n = m;
    sorgente = nullptr;
    m = 0;
}

void InserisciIndiceDopo(int*& indici, int& n, int k, int i) {
    // In {4, 7, 9} i = 1 puts k at position 2, giving {4, 7, k, 9}; i = -1 puts it first.
    int pos = i + 1;
    if (pos < 0) pos = 0;
    if (pos > n) pos = n;
    int* nuovi = new int[static_cast<size_t>(n) + 1];
    for (int j = 0; j < pos; ++j) nuovi[j] = indici[j];
    nuovi[pos] = k;
    for (int j = pos; j < n; ++j) nuovi[j + 1] = indici[j];
    delete[] indici;
    indici = nuovi;
    ++n;
}

int PosizioneIndice(const int* indici, int n, int k) {
    for (int i = 0; i < n; ++i)
        if (indici[i] == k) return i;
    return -1;
}

void EliminaPosizioneIndice(int*& indici, int& n, int pos) {
    int* nuovi = nullptr;
    if (n > 1) {
        nuovi = new int[static_cast<size_t>(n) - 1];
        for (int j = 0, t = 0; j < n; ++j)
            if (j != pos) nuovi[t++] = indici[j];
    }
    delete[] indici;
    indici = nuovi;
    --n;
}

// An entry still equal to k would become k - 1, another point, so k has to be out of the list
// first.
void DecrementaIndiciDa(int* indici, int n, int k) {
    for (int i = 0; i < n; ++i)
        if (indici[i] >= k) --indici[i];
}

void IndiciDeiVertici(int*& indici, int& n, const LPointR& punti, const PuntoR* vertici, int numeroVertici) {
    delete[] indici;
    indici = nullptr;
    n = 0;
    if (numeroVertici <= 0) return;
    std::vector<int> trovati;
    trovati.reserve(static_cast<size_t>(numeroVertici));
    for (int i = 0; i < numeroVertici; ++i) {
        const int k = punti.Trova(vertici[i], 0, 0);
        if (k >= 0) trovati.push_back(k);
    }
    n = static_cast<int>(trovati.size());
    indici = CopiaIndici(trovati.data(), n);
}

bool LeggiIndici(BinReader& r, int n, int*& indici) {
    if (!r.Contiene(n, 4)) return false;
    int* letti = new int[static_cast<size_t>(n)];
    for (int i = 0; i < n; ++i) {
        int32_t k = 0;
        if (!r.I32(k) || k < 0) {
            delete[] letti;
            r.Fallisci();
            return false;
        }
        letti[i] = k;
    }
    // Set on success only, and the former array is not freed: the pointer must own nothing on
    // entry.
    indici = letti;
    return true;
}

bool LeggiIndiciTesto(std::FILE* f, int n, std::vector<int>& indici) {
    for (int i = 0; i < n; ++i) {
        int k = 0;
        if (std::fscanf(f, "%d\n", &k) != 1 || k < 0) return false;
        indici.push_back(k);
    }
    return true;
}
