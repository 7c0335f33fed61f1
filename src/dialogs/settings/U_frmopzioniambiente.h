// The application's own options: the graphical input's warnings, the
// automatic save, the undo history and the threads of the analysis; what is
// read when a project is opened; the language. None of them is project
// data; of the first, only the threads are kept between runs (with the
// settings file).
#pragma once
#include <cstdint>
#include <functional>

#include "QtDialogo.h"

class QPushButton;
class TRadioG;
class TZeCheck;
class TZeEdit;

// Environment options, for the running application only.
extern int LivelloMessaggi;        // 0 minimal, 1 normal, 2 complete warnings of the graphical input
extern int SalvataggioAutomatico;  // the project is saved every MinutiSalvataggio minutes
extern int MinutiSalvataggio;      // 1..60

// The undo history belongs to the graphical input, which installs here
// where its switch and levels live and how confirmed ones are applied (the
// rings grown or freed). Until it does, the two values below stand in.
struct AgganciUndo {
    int* Attivo;
    int* Livelli;
    std::function<void(int attivo, int livelli)> Applica;  // null: the values are written as they are
};
extern AgganciUndo UndoAmbiente;

// The automatic-save period in milliseconds: at least one minute whatever
// MinutiSalvataggio holds, so that the timer never spins.
int PeriodoSalvataggioMs();

class TfrmOpzioniAmbiente : public DialogoModale {
    Q_OBJECT
public:
    explicit TfrmOpzioniAmbiente(QWidget* genitore = nullptr);
    void ModificaStato();
    TRadioG* RadioG1;
    TZeCheck *ZeCheck1, *ZeCheck2;
    TZeEdit *ZeEdit1, *ZeEdit2;
    TZeEdit* ZeEditThread;  // ThreadAnalisi, 0 (one per core) to 256
    QPushButton *Button1, *Button2, *btHelp;

    // The undo switch and levels as edited; written through UndoAmbiente on
    // Accept only, so that a Cancel leaves the history's size alone.
    int32_t UndoAttivo = 1, LivelliUndo = 10;
};

class TfrmOpzLettura : public DialogoModale {
    Q_OBJECT
public:
    explicit TfrmOpzLettura(QWidget* genitore = nullptr);
    TZeCheck *ZeCheck1, *ZeCheck2, *ZeCheck3;
    QPushButton *Button1, *Button2, *btHelp;
};

class TfrmLingua : public DialogoModale {
    Q_OBJECT
public:
    TfrmLingua(QWidget* genitore, int* lingua);
    TRadioG* RadioG1;
    QPushButton* Button1;
};

// The options command: the dialog, then on Accept the undo settings applied
// and the thread count brought within 0..256 (Cancel gives every value
// back). Answers the modal result.
int ComandoOpzioniAmbiente(QWidget* principale);
// The file-reading options: copy, dialog, copy back on Cancel; either way
// the analysis is not read when the interventions are not.
int ComandoOpzioniLettura(QWidget* principale);
// The language dialog on the language index; 1 when the index changed.
int ComandoLingua(QWidget* principale);
// The language at start: the index the settings file holds in its first
// four bytes. At the first start (no settings file), or when those bytes
// are missing or hold no language, the index is -1 and the language dialog
// asks for it (with no choice made, Italian); the answer is stored in the
// settings file, keeping what else it holds, so that the question comes only
// once. Sets and answers the language index.
int ImpostaLinguaAvvio();
