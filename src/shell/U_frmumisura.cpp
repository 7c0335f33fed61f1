/*
 * Edits the program's display units in place through a dialog, and runs that dialog as a command.
 * The constructor hands each radio group the address of one field of ImpostazioniUnita, so there
 * is no step that copies the choices back on closing. ScegliUnitaMisura therefore copies the
 * settings before it builds the dialog, and afterwards uses that copy either to undo a cancel or
 * to find out whether an accepted dialog changed anything.
 */
#include "U_frmumisura.h"
#include "Zelingua.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Pl_messaggi.h"
#include "QtNotifica.h"
#include "Radiog.h"
#include "U_impostazioni.h"
#include "Ze_help.h"
#include "Ze_msg.h"

namespace {

// The group works on var itself, so the variable must outlive it; the callers below pass fields of
// the global settings. The cast relies on int being as wide as int32_t.
TRadioG* Gruppo(QWidget* pagina, const char* nome, const QString& titolo, const QStringList& voci, int32_t* var) {
    auto* g = new TRadioG(pagina);
    g->setObjectName(QString::fromLatin1(nome));
    g->setTitle(titolo);
    g->ImpostaVoci(voci);
    // The main window hears of a change from the caller, once the dialog has closed.
    g->SetVar(reinterpret_cast<int*>(var), 1);
    return g;
}

}  // namespace

TfrmUmisura::TfrmUmisura(QWidget* genitore) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmUmisura"));
    setWindowTitle(T("Unità di misura", "Units"));
    resize(408, 251);
    // The three length groups share this list, so an entry added or moved here changes its place
    // in all three; forze and pressioni are shared by two groups each.
    const QStringList lunghezze = {T("METRI [m]", "METRES [m]"),   T("CENTIMETRI [cm]", "CENTIMETRES [cm]"),
                                   T("MILLIMETRI[mm]", "MILLIMETRES[mm]"), QStringLiteral("YARD [Yrd]"),
                                   T("PIEDI [ft]", "FEET [ft]"),  T("POLLICI [inch]", "INCHES [inch]")};
    const QStringList forze = {T("KILOGRAMMI [kg]", "KILOGRAMS [kg]"), T("TONNELLATE [T]", "TONNES [T]"),
                               QStringLiteral("kiloNewton [kN] "), QStringLiteral("Newton [N]"),
                               QStringLiteral("MegaNewton [MN] "), T("libbre [lb]", "pounds [lb]"),
                               T("Kilolibbre [Kips]", "Kilopounds [Kips]")};
    const QStringList angoli = {T("Gradi", "Degrees"), T("Radianti", "Radians"), T("Pendenze %", "Slopes %")};
    const QStringList pressioni = {T("Kg/cmq ", "kg/cm\u00b2"),
                                   T("Kg/mq ", "kg/m\u00b2"),
                                   T("Tonn/mq", "T/m\u00b2"),
                                   T("N/cmq", "N/cm\u00b2"),
                                   T("Newton/mmq [N/mmq]", "Newton/mm\u00b2 [N/mm\u00b2]"),
                                   QStringLiteral("Pascal  [Pa]"),
                                   T("kiloPascal [kPa]       (kN/mq)", "kiloPascal [kPa]       (kN/m\u00b2)"),
                                   T("MegaPascal [MPa]  (MN/mq)", "MegaPascal [MPa]  (MN/m\u00b2)"),
                                   T("libbre/pollice quadro [lb/inchq]", "pounds/square inch [lb/inch\u00b2]"),
                                   T("libbre/piede quadro [lb/ftq]", "pounds/square foot [lb/ft\u00b2]")};

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The pages start without a parent and pass to the tab widget at addTab, which then deletes
    // them together with the groups built on them.
    auto* pLunghezze = new QWidget;
    auto* pForze = new QWidget;
    auto* pPressioni = new QWidget;
    // A reference, not a copy: the addresses taken below must be those of the global record, as
    // those of a local one would dangle once the constructor returns.
    RecordUnita& u = ImpostazioniUnita;
    rgLunghezza1 = Gruppo(pLunghezze, "rgLunghezza1", T("Lunghezza 1", "Length 1"), lunghezze, &u.Lunghezza1);
    rgLunghezza2 = Gruppo(pLunghezze, "rgLunghezza2", T("Lunghezza 2", "Length 2"), lunghezze, &u.Lunghezza2);
    rgLunghezza3 = Gruppo(pLunghezze, "rgLunghezza3", T("Lunghezza 3", "Length 3"), lunghezze, &u.Lunghezza3);
    rgForze1 = Gruppo(pForze, "rgForze1", T("Forze 1", "Forces 1"), forze, &u.Forza1);
    rgForze2 = Gruppo(pForze, "rgForze2", T("Forze 2", "Forces 2"), forze, &u.Forza2);
    rgAngoli = Gruppo(pForze, "rgAngoli", T("Angoli", "Angles"), angoli, &u.Angolo);
    rgPressioni1 = Gruppo(pPressioni, "rgPressioni1", T("Pressioni 1", "Pressures 1"), pressioni, &u.Pressione1);
    rgPressioni2 = Gruppo(pPressioni, "rgPressioni2", T("Pressioni 2", "Pressures 2"), pressioni, &u.Pressione2);
    auto* l1 = new QHBoxLayout(pLunghezze);
    l1->addWidget(rgLunghezza1);
    l1->addWidget(rgLunghezza2);
    l1->addWidget(rgLunghezza3);
    auto* l2 = new QHBoxLayout(pForze);
    l2->addWidget(rgForze1);
    l2->addWidget(rgForze2);
    l2->addWidget(rgAngoli);
    auto* l3 = new QHBoxLayout(pPressioni);
    l3->addWidget(rgPressioni1);
    l3->addWidget(rgPressioni2);
    PageControl1->addTab(pLunghezze, T("Lunghezze", "Lengths"));
    PageControl1->addTab(pForze, T("Forze ed Angoli", "Forces and angles"));
    PageControl1->addTab(pPressioni, T("Pressioni e Tensioni", "Pressures and stresses"));
    PageControl1->setCurrentIndex(0);

    const PulsantiConferma p = CreaPulsantiConferma(this, "btAccetta", "btAnnulla", "btHelp", 100,
                                                    T("Accetta", "Accept"), T("Annulla", "Cancel"));
    btAccetta = p.Accetta;
    btAnnulla = p.Annulla;
    btHelp = p.Help;
    auto* l = new QVBoxLayout(this);
    // The stretch of 1 gives extra height to the tabs, while the button row keeps its own.
    l->addWidget(PageControl1, 1);
    l->addLayout(p.Riga);
}

bool ScegliUnitaMisura(QWidget* genitore, QObject* destinatario) {
    // Taken before the dialog exists, because a click already overwrites the global record.
    const RecordUnita copia = ImpostazioniUnita;
    int r;
    {
        // The inner block destroys the dialog, with the groups bound to the settings, before the
        // settings are restored or the change is notified.
        TfrmUmisura d(genitore);
        r = d.ShowModal();
    }
    // Only IDCANCEL undoes the choices; any other result counts as accepted.
    if (r == IDCANCEL) {
        ImpostazioniUnita = copia;
        return false;
    }
    // The final values are compared, not the clicks: going from metres to centimetres and back
    // sends nothing, and the answer is still true.
    if (!(ImpostazioniUnita == copia))
        InviaNotifica(destinatario, NOTIFICA_GRAFICA | NOTIFICA_MODIFICA | NOTIFICA_UNITA);
    return true;
}
