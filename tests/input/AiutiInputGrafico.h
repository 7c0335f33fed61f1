// What the tests of the graphical input share: the model as bytes, the undo
// levels in use, and the view they draw in (no dimension lines, a square grid
// with both snaps on, the drawing scale of the extent).
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "Dati.h"
#include "U_defgrph.h"
#include "U_listeventi.h"
#include "U_pendio.h"
#include "Ze_files.h"
#include "Ze_stream.h"

inline std::vector<uint8_t> ByteModello() {
    BinWriter w;
    ScriviPendio(Pendio, w);
    return w.Buffer();
}

inline int LivelliOccupati() {
    return static_cast<int>(std::count_if(ListaEventi.begin(), ListaEventi.end(), [](const Evento& e) { return e.Usato; }));
}

// The extent of the project, its drawing scale, and a grid of `passo`
// metres that both snaps use.
inline void VistaProva(double passo) {
    ScalaDisegno = ScalaPerEstensione(Estensione);
    OpzioniDisegno.AttivaQuotature = 0;
    OpzioniGriglia.PassoGrigliaX = OpzioniGriglia.PassoGrigliaY = passo;
    OpzioniGriglia.SNAP = OpzioniGriglia.SNAPO = 1;
}

// The extent (origine)-(estremo) set on the records the window reads.
inline void EstensioneProva(PuntoR origine, PuntoR estremo) {
    Estensione.Origine = origine;
    Estensione.Estremo = estremo;
    Estensione.Larghezza = estremo.x - origine.x;
    Estensione.Altezza = estremo.y - origine.y;
}
