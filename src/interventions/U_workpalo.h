// Working records of the pile-section resistance: the first values of three
// records that the pile-section computation then overwrites where it needs
// to. The meaning of each field belongs to that computation; the fields it
// does not overwrite are only kept. The constructors give the first values.
#pragma once
#include <cstdint>

struct DatiLavoroPalo {
    int32_t Intero1;
    int32_t Intero2;
    int32_t Intero3;
    double Reale1;
    double Reale2;
    double Reali1[4];
    int32_t Interi1[4];
    double Reali2[4];
    double Reali3[5];
    int32_t Interi2[2];
    double Reali4[3];
    int32_t Interi3[3];
    double Reale3;
    uint8_t Riservato[16];
    int32_t Intero4;

    DatiLavoroPalo();
};

struct FlagLavoroPalo {
    int32_t Flag[6];

    FlagLavoroPalo();
};

struct ArmaturaLavoroPalo {
    double Reali1[5];
    int32_t Intero1;
    double Reale1;
    int32_t Interi1[2];
    double Reali2[4];

    ArmaturaLavoroPalo();
};
