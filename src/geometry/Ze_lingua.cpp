/*
 * Holds the one shared language setting, which starts out as Italian.
 */
#include "Ze_lingua.h"

int Lingua = 0;
