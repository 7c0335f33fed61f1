/*
 * Builds the controls shared by the settings dialogs: each helper creates a control under the
 * given parent, names it, configures it and finally binds it to the caller's variable. The binding
 * keeps a pointer, so the variable must outlive the control. The closing buttons are wired to the
 * dialog's results in the same place, which gives the dialogs a common way to end.
 */
#include "U_impostazioni.h"

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QPushButton>

#include "QtDialogo.h"
#include "U_limitimodello.h"
#include "Radiog.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Zecombo.h"
#include "Zecheck.h"
#include "Zeedit.h"
#include "Zegrid.h"

TZeEdit* EditLegato(QWidget* genitore, const char* nome, void* var, TipoEdit tipo, TipoUnita unita, double minimo,
                    double massimo, int decimali) {
    auto* e = new TZeEdit(genitore);
    e->setObjectName(QString::fromLatin1(nome));
    // The kind must match the type behind the untyped pointer, such as TDOUBLE for a double; the
    // compiler cannot check it.
    e->Vtype = tipo;
    e->VUnita = unita;
    e->VMinimo = minimo;
    e->VMassimo = massimo;
    e->VNumDec = decimali;
    e->setFixedWidth(70);
    // Bound last, once the kind, unit, range and decimals are in place.
    e->SetVar(var, nullptr, nullptr, 1);
    return e;
}

TZeEdit* EditLegato(QWidget* genitore, const char* nome, void* var, TipoEdit tipo, const LimiteCampo& limite) {
    return EditLegato(genitore, nome, var, tipo, limite.Unita, limite.Minimo, limite.Massimo, limite.Decimali);
}

void ColonnaLimitata(ZeGrid* g, int c, int tipoDato, const LimiteCampo& limite) {
    g->SetVarCol(c, tipoDato, limite.Unita, limite.Decimali, limite.Minimo, limite.Massimo);
}

TZeEdit* EditAdimensionale(QWidget* genitore, const char* nome, double* var, double minimo, double massimo,
                           int decimali) {
    return EditLegato(genitore, nome, var, TDOUBLE, UDIM, minimo, massimo, decimali);
}

TZeCombo* ComboLegata(QWidget* genitore, const char* nome, const QStringList& voci, int32_t* var) {
    auto* c = new TZeCombo(genitore);
    c->setObjectName(QString::fromLatin1(nome));
    // The items go in before the binding, so the index held by the variable has an entry to refer
    // to.
    c->addItems(voci);
    c->SetVar(var, 1);
    return c;
}

PulsantiConferma CreaPulsantiConferma(DialogoModale* d, const char* accetta, const char* annulla, const char* help,
                                      int contestoHelp, const QString& testoAccetta, const QString& testoAnnulla) {
    PulsantiConferma p;
    // Only a null QString selects the standard text; an empty but non-null one is used as given.
    p.Accetta = new QPushButton(testoAccetta.isNull() ? QString::fromUtf8(Testo("Accetta", "Accept")) : testoAccetta, d);
    p.Accetta->setObjectName(QString::fromLatin1(accetta));
    p.Accetta->setDefault(true);
    d->CollegaPulsante(p.Accetta, IDOK);
    p.Annulla = new QPushButton(testoAnnulla.isNull() ? QString::fromUtf8(Testo("Annulla", "Cancel")) : testoAnnulla, d);
    p.Annulla->setObjectName(QString::fromLatin1(annulla));
    d->CollegaPulsante(p.Annulla, IDCANCEL);
    p.Help = nullptr;
    if (help) {
        p.Help = new QPushButton(QStringLiteral("Help"), d);
        p.Help->setObjectName(QString::fromLatin1(help));
        QObject::connect(p.Help, &QPushButton::clicked, d, [contestoHelp] { MostraHelp(contestoHelp); });
    }
    p.Riga = new QHBoxLayout;
    // The leading stretch pushes the buttons right; a widget inserted at position 0 lands at the
    // left.
    p.Riga->addStretch(1);
    p.Riga->addWidget(p.Accetta);
    p.Riga->addWidget(p.Annulla);
    if (p.Help) p.Riga->addWidget(p.Help);
    return p;
}

TZeCheck* CasellaLegata(QWidget* genitore, const char* nome, const QString& testo, int32_t* var) {
    auto* c = new TZeCheck(genitore);
    c->setObjectName(QString::fromLatin1(nome));
    c->setText(testo);
    c->SetVar(var, 1);
    return c;
}

TRadioG* GruppoLegato(QWidget* genitore, const char* nome, const QString& titolo, const QStringList& voci,
                      int32_t* var) {
    auto* g = new TRadioG(genitore);
    g->setObjectName(QString::fromLatin1(nome));
    g->setTitle(titolo);
    g->ImpostaVoci(voci);
    g->SetVar(reinterpret_cast<int*>(var), 1);
    return g;
}

int QuasiUguali(double a, double b) {
    // The tolerance never drops below 1e-9: 0 and 5e-10 agree. Around 1e6 it grows to about 1e-3.
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)}) ? 1 : 0;
}
