// The language of the user interface, of the messages and of the report:
// 0 Italian, 1 English. Every text-producing routine reads it at the point of use.
#pragma once

extern int Lingua;

// The Italian or the English literal, by the current language.
inline const char* Testo(const char* italiano, const char* inglese) {
    return Lingua == 1 ? inglese : italiano;
}
