// First values of the working records of the pile-section resistance.
#include "U_workpalo.h"


// Gives three independent records fixed starting numbers, taking no input; the initialiser lists
// follow the order in which the members are declared, and the sixteen bytes of Riservato start at
// zero.
DatiLavoroPalo::DatiLavoroPalo()
    : Intero1(100),
      Intero2(-1),
      Intero3(0),
      Reale1(2.0),
      Reale2(0.0),
      Reali1{1.0, 1.0, 1.0, 1.0},
      Interi1{0, 1, 0, 3},
      Reali2{1.0, 1.0, 1.0, 1.0},
      Reali3{3.0, 1.5, 2.5, 2.5, 2.0},
      Interi2{1, 0},
      Reali4{0.5, 1.0, 15.0},
      Interi3{1, 0, 0},
      Reale3(1.0),
      Riservato{},
      Intero4(1) {}

FlagLavoroPalo::FlagLavoroPalo() : Flag{1, 1, 3, 0, 1, 1} {}

ArmaturaLavoroPalo::ArmaturaLavoroPalo()
    : Reali1{16.0, 8.0, 3.0, 88.8, 8.8}, Intero1(6), Reale1(1.0), Interi1{0, 30}, Reali2{0.0, 2.5, 0.0, 25.0} {}
