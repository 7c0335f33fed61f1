/*
 * Builds the dialogs for the environment, file-reading and language options and decides whether
 * their edits stay. Most controls write straight into global variables, so the command functions
 * save those values before the dialog opens and put them back when it answers IDCANCEL. The undo
 * switch and levels are edited on copies inside the dialog and leave it through UndoAmbiente,
 * after an accepted result. Numbers are brought within range once the dialog has closed, and at
 * start-up the language is settled and stored here.
 */
#include "U_frmopzioniambiente.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "Dati.h"
#include "Radiog.h"
#include "U_configurazione.h"
#include "U_impostazioni.h"
#include "U_limitimodello.h"
#include "Ze_lingua.h"
#include "Zecheck.h"
#include "Ze_parallelo.h"
#include "Zeedit.h"
#include "Zelingua.h"

int LivelloMessaggi = 1;
int SalvataggioAutomatico = 0;
int MinutiSalvataggio = 5;

namespace {

// UndoAmbiente points at these two until its pointers are replaced, so both pointers can be
// followed without a null test.
int undoAttivoLocale = 1;
int livelliUndoLocali = 10;


}  // namespace

AgganciUndo UndoAmbiente{&undoAttivoLocale, &livelliUndoLocali, nullptr};

// The clamp is repeated here because the edit is bound to MinutiSalvataggio itself, which
// ComandoOpzioniAmbiente corrects only after the dialog has closed. A value of 5 gives 300000, 0
// gives 60000 and 90 gives 3600000.
int PeriodoSalvataggioMs() { return std::clamp(MinutiSalvataggio, 1, 60) * 60000; }

TfrmOpzioniAmbiente::TfrmOpzioniAmbiente(QWidget* genitore) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmOpzioniAmbiente"));
    setWindowTitle(T("Opzioni generali", "General options"));
    // The copies are filled before the controls are bound to them further down.
    UndoAttivo = *UndoAmbiente.Attivo;
    LivelliUndo = *UndoAmbiente.Livelli;
    RadioG1 = GruppoLegato(this, "RadioG1", T("Messaggistica", " Messaging "),
                           {T("Minima", "Minimum"), T("Normale", "Normal"), T("Completa", "Complete")},
                           &LivelloMessaggi);
    ZeCheck1 = CasellaLegata(this, "ZeCheck1", T("Salvataggio automatico ogni ", "Automatic saving each"),
                             &SalvataggioAutomatico);
    ZeEdit1 = EditLegato(this, "ZeEdit1", &MinutiSalvataggio, TINT, CAMPO_MINUTI_SALVATAGGIO);
    ZeCheck2 = CasellaLegata(this, "ZeCheck2", T("Funzione 'Undo'", "'Undo' function"), &UndoAttivo);
    ZeEdit2 = EditLegato(this, "ZeEdit2", &LivelliUndo, TINT, CAMPO_LIVELLI_UNDO);
    ZeEditThread = EditLegato(this, "ZeEditThread", &ThreadAnalisi, TINT, UDIM, 0, MASSIMO_THREAD_ANALISI, 0);
    // Both switches share one handler, since ModificaStato sets the two dependent edits together.
    for (TZeCheck* c : {ZeCheck1, ZeCheck2}) c->OnClick = [this] { ModificaStato(); };
    const PulsantiConferma p = CreaPulsantiConferma(this, "Button1", "Button2", "btHelp", 63);
    Button1 = p.Accetta, Button2 = p.Annulla, btHelp = p.Help;

    auto* l = new QVBoxLayout(this);
    l->addWidget(RadioG1);
    auto* salva = new QHBoxLayout;
    salva->addWidget(ZeCheck1);
    salva->addWidget(ZeEdit1);
    salva->addWidget(new QLabel(T("minuti", "minutes"), this));
    salva->addStretch(1);
    l->addLayout(salva);
    auto* undo = new QHBoxLayout;
    undo->addWidget(ZeCheck2);
    undo->addStretch(1);
    undo->addWidget(new QLabel(T("Livelli", "Levels"), this));
    undo->addWidget(ZeEdit2);
    l->addLayout(undo);
    auto* thread = new QHBoxLayout;
    thread->addWidget(new QLabel(T("Thread di calcolo (0 = tutti i core)", "Analysis threads (0 = all cores)"), this));
    thread->addStretch(1);
    thread->addWidget(ZeEditThread);
    l->addLayout(thread);
    l->addLayout(p.Riga);
    // Called last because it needs both edits to exist; it gives them the state that matches the
    // values the dialog opens with.
    ModificaStato();
}

// Reads the bound variables and not the check boxes, so a variable must already hold the new state
// when OnClick runs.
void TfrmOpzioniAmbiente::ModificaStato() {
    ZeEdit1->SetEnabled(SalvataggioAutomatico != 0);
    ZeEdit2->SetEnabled(UndoAttivo != 0);
}

// Nothing here ties the analysis switch to the interventions switch; ComandoOpzioniLettura applies
// that rule after the dialog has closed.
TfrmOpzLettura::TfrmOpzLettura(QWidget* genitore) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmOpzLettura"));
    setWindowTitle(T("Opzioni lettura file", "File reading options"));
    ZeCheck1 = CasellaLegata(this, "ZeCheck1", T("Apre finestra grafica risultati", "Opens the graphical results window"), &ApriGraficaRisultati);
    ZeCheck2 = CasellaLegata(this, "ZeCheck2", T("Leggi interventi inseriti", "Read the retaining structures"), &LeggiInterventi);
    ZeCheck3 = CasellaLegata(this, "ZeCheck3", T("Leggi analisi", "Read the analysis"), &LeggiAnalisi);
    const PulsantiConferma p = CreaPulsantiConferma(this, "Button1", "Button2", "btHelp", 20);
    Button1 = p.Accetta, Button2 = p.Annulla, btHelp = p.Help;
    auto* l = new QVBoxLayout(this);
    for (TZeCheck* c : {ZeCheck1, ZeCheck2, ZeCheck3}) l->addWidget(c);
    l->addLayout(p.Riga);
}

TfrmLingua::TfrmLingua(QWidget* genitore, int* lingua) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmLingua"));
    // At the first start no language is known yet.
    setWindowTitle(Lingua == 0 || Lingua == 1 ? T("Lingua", "Language") : QStringLiteral("Lingua / Language"));
    // With CustomizeWindowHint the frame shows only what is asked for, here the title and no close
    // button, which leaves OK as the visible way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The position in the group is the language index: 0 Italian, 1 English.
    RadioG1 = GruppoLegato(this, "RadioG1", QString(), {T("ITALIANO", "ITALIAN"), T("INGLESE", "ENGLISH")},
                           reinterpret_cast<int32_t*>(lingua));
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    CollegaPulsante(Button1, IDOK);
    auto* l = new QVBoxLayout(this);
    l->addWidget(RadioG1);
    auto* r = new QHBoxLayout;
    r->addStretch(1);
    r->addWidget(Button1);
    r->addStretch(1);
    l->addLayout(r);
}

int ComandoOpzioniAmbiente(QWidget* principale) {
    const int livello = LivelloMessaggi, salva = SalvataggioAutomatico, minuti = MinutiSalvataggio;
    const int thread = ThreadAnalisi;
    int r, attivo, livelli;
    {
        // The inner block destroys the dialog before the bound globals are restored or clamped.
        // The undo values are members of the dialog, so they are copied out first.
        TfrmOpzioniAmbiente d(principale);
        r = d.ShowModal();
        attivo = d.UndoAttivo;
        livelli = d.LivelliUndo;
    }
    if (r == IDCANCEL) {
        // Nothing typed survives a Cancel: the timer and the history stay
        // as the values they were set from.
        LivelloMessaggi = livello, SalvataggioAutomatico = salva, MinutiSalvataggio = minuti;
        ThreadAnalisi = thread;
        return r;
    }
    MinutiSalvataggio = std::clamp(MinutiSalvataggio, 1, 60);
    ThreadAnalisi = std::clamp(ThreadAnalisi, 0, MASSIMO_THREAD_ANALISI);
    // Levels stay within 1..25 before they reach the history: 0 becomes 1 and 40 becomes 25.
    livelli = std::clamp(livelli, 1, 25);
    if (UndoAmbiente.Applica) {
        UndoAmbiente.Applica(attivo, livelli);
    } else {
        *UndoAmbiente.Attivo = attivo;
        *UndoAmbiente.Livelli = livelli;
    }
    return r;
}

int ComandoOpzioniLettura(QWidget* principale) {
    const int apri = ApriGraficaRisultati, interventi = LeggiInterventi, analisi = LeggiAnalisi;
    int r;
    {
        TfrmOpzLettura d(principale);
        r = d.ShowModal();
    }
    if (r == IDCANCEL) ApriGraficaRisultati = apri, LeggiInterventi = interventi, LeggiAnalisi = analisi;
    // Stands after the restore so that it also holds on Cancel, even if the two switches disagreed
    // before the dialog opened.
    if (LeggiInterventi == 0) LeggiAnalisi = 0;
    return r;
}

int ComandoLingua(QWidget* principale) {
    const int prima = Lingua;
    // The dialog edits this copy, so Lingua keeps its value while the dialog is open and after a
    // Cancel. The copy can still be -1 if no language was set and none was chosen, hence the range
    // test below.
    int scelta = Lingua;
    int r;
    {
        TfrmLingua d(principale, &scelta);
        r = d.ShowModal();
    }
    if (r == IDCANCEL || (scelta != 0 && scelta != 1)) return 0;
    Lingua = scelta;
    return Lingua != prima ? 1 : 0;
}

int ImpostaLinguaAvvio() {
    const std::string percorso = PercorsoConfigurazione(NOME_FILE_IMPOSTAZIONI);
    Lingua = LeggiLinguaImpostazioni(percorso);
    if (Lingua == 0 || Lingua == 1) return Lingua;
    {
        // Here the dialog is bound to Lingua itself and its result is not looked at: whatever is
        // not 1 afterwards, such as an untouched -1, becomes 0.
        TfrmLingua d(nullptr, &Lingua);
        d.ShowModal();
    }
    if (Lingua != 1) Lingua = 0;
    Impostazioni imp;
    // The whole record is read before its language is replaced, because the whole record is
    // written back. If the folder cannot be created nothing is written, and the choice holds for
    // this run only.
    LeggiImpostazioni(percorso, imp);
    imp.Lingua = Lingua;
    if (CreaCartellaConfigurazione()) ScriviImpostazioni(percorso, imp);
    return Lingua;
}
