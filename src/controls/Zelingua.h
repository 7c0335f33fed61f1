// The windows' form of the two-language literal: the Italian or the English
// text by the current language, as a Qt string.
#pragma once
#include <QString>

#include "Ze_lingua.h"

inline QString T(const char* italiano, const char* inglese) { return QString::fromUtf8(Testo(italiano, inglese)); }
