// The C allocations of the program (the geometry's lists, arrays and
// matrices, the project's records and the error list): malloc, calloc and
// realloc through these, which count every block the system refuses. A
// routine that takes a null for a failure of its own (a list not grown, a
// record not read) looks the same as one that met damaged data: the count
// before and after tells the file flows that the memory ran short.
#pragma once
#include <cstddef>
#include <cstdint>

void* AllocaC(std::size_t n);
void* AllocaAzzeratoC(std::size_t n, std::size_t dimensione);
void* RiallocaC(void* p, std::size_t n);
// The blocks refused since the program started, on every thread.
uint64_t AllocazioniCRifiutate();
