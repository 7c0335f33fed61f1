// What a user brings into the data dialogs is taken as written, or refused
// with a word: a value pasted by any way (the keys, the context menu, the
// middle button, a drop) counts as typed in a number field, a text field and
// a table cell, whatever ends the editing; a typed text is read whole, never
// dropped key by key to another number; a refused value reaches no label
// and no layout; a unit weight of practically nothing is refused where it
// is typed. Real events, through the windows as the user opens them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QtTest/QTest>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "AiutiTabelle.h"
#include "EventiUtente.h"
#include "ProgettoEsempio.h"
#include "U_carico.h"
#include "U_frmcaricodistribuito.h"
#include "U_frmcoordinatefalda.h"
#include "U_frmcoordinatesuperf.h"
#include "U_frmdatigen.h"
#include "U_frmdefterrenoroccia.h"
#include "U_frmnewelencoterrenirocce.h"
#include "U_pendio.h"
#include "U_progetto.h"
#include "Ze_lingua.h"
#include "Zeedit.h"
#include "Zegrid.h"

namespace {

// The ways a value reaches a field or a cell.
enum class Via { CtrlV, ShiftIns, Menu, Trascina, TastoCentrale };
const char* const NomiVia[] = {"Ctrl+V", "Shift+Insert", "context menu", "drop", "middle button"};
// What ends the editing: the dialog's Accept, Tab out of the field, the
// window's close box.
enum class Fine { Accetta, Tab, Chiusura };
const char* const NomiFine[] = {"Accept", "Tab", "close box"};

// A key as the platform delivers it, with the text it carries (Ctrl+V
// carries the control character, Shift+Insert none).
void Tasto(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m, const QString& testo) {
    QTest::sendKeyEvent(QTest::Click, w, k, testo, m);
}

// The window up and active, the field entered by a click with its text
// selected (Ctrl+A), as a user starts a paste over a value.
void Entra(QWidget* campo) {
    QWidget* finestra = campo->window();
    finestra->show();
    finestra->activateWindow();
    QApplication::setActiveWindow(finestra);
    QCoreApplication::processEvents();
    QTest::mouseClick(campo, Qt::LeftButton);
    Tasto(campo, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
    ASSERT_EQ(QApplication::focusWidget(), campo);
}

// The offscreen platform of the tests shows a popup menu as a window that it
// activates, and leaves no window active when the menu goes: the field
// would see its window deactivated, which a desktop's menu never does. That
// change of the active window is kept from the field while its menu is
// worked, and the window is made active again.
class SenzaCambioFinestraAttiva : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* e) override {
        return (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) &&
               static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason;
    }
};

// The field's context menu asked by a right click, and its Paste clicked.
void IncollaDalMenu(QWidget* campo) {
    SenzaCambioFinestraAttiva filtro;
    campo->installEventFilter(&filtro);
    ASSERT_TRUE(MenuContestoUtente(campo));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* incolla = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().remove(QLatin1Char('&')).startsWith(QLatin1String("Paste"))) incolla = a;
    ASSERT_NE(incolla, nullptr);
    ASSERT_TRUE(incolla->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(incolla).center());
    QCoreApplication::processEvents();
    campo->window()->activateWindow();
    QApplication::setActiveWindow(campo->window());
    QCoreApplication::processEvents();
    campo->removeEventFilter(&filtro);
    EXPECT_EQ(QApplication::focusWidget(), campo);
}

// A paste into a field by the given way: by the keys or the context menu
// over the whole text selected; by a drop or the middle button at the
// field's left edge, before its text, as those insert where they land (the
// drop leaves the focus where it was).
void IncollaNelCampo(QLineEdit* campo, Via via, const QString& appunti, const QString& inserito) {
    QGuiApplication::clipboard()->setText(appunti);
    if (via == Via::Trascina || via == Via::TastoCentrale) {
        QWidget* finestra = campo->window();
        finestra->show();
        finestra->activateWindow();
        QApplication::setActiveWindow(finestra);
        QCoreApplication::processEvents();
        const QPoint bordo(2, campo->height() / 2);
        if (via == Via::Trascina) {
            ASSERT_TRUE(TrascinaTestoUtente(campo, bordo, inserito));
        } else {
            QGuiApplication::clipboard()->setText(inserito, QClipboard::Selection);
            QTest::mouseClick(campo, Qt::MiddleButton, Qt::NoModifier, bordo);
        }
        return;
    }
    Entra(campo);
    switch (via) {
        case Via::CtrlV: Tasto(campo, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16))); break;
        case Via::ShiftIns: Tasto(campo, Qt::Key_Insert, Qt::ShiftModifier, QString()); break;
        case Via::Menu: IncollaDalMenu(campo); break;
        default: break;
    }
}

// Keys typed into the cell of the first ordinate of the water table
// (Data > Groundwater), its window up and active: the first key opens the
// cell's editor, the others go into it, Enter ends the editing.
void DigitaNellaFalda(ZeGrid* g, const QString& tasti) {
    QWidget* finestra = g->window();
    finestra->activateWindow();
    QApplication::setActiveWindow(finestra);
    g->setFocus();
    while (g->CurrentDataCol < 3) TastoGriglia(g, Qt::Key_Right);
    QTest::keyClick(g, tasti.at(0).toLatin1());
    QTest::keyClicks(g->CellEdit, tasti.mid(1));
    EXPECT_EQ(g->CellEdit->text(), tasti);
    Tasto(g->CellEdit, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::processEvents();
}

// A paste onto the current cell of a grid by the given way: by the keys on
// the cell, by the context menu of its editor (opened by F2), by the middle
// button or a drop on the cell.
void IncollaNellaCella(ZeGrid* g, Via via, const QString& testo) {
    QGuiApplication::clipboard()->setText(testo);
    QWidget* finestra = g->window();
    finestra->show();
    finestra->activateWindow();
    QApplication::setActiveWindow(finestra);
    QCoreApplication::processEvents();
    g->setFocus();
    const QPoint cella = g->CellRect(g->CurrentDataCol, g->CurrentDataRow).center();
    switch (via) {
        case Via::CtrlV: Tasto(g, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16))); break;
        case Via::ShiftIns: Tasto(g, Qt::Key_Insert, Qt::ShiftModifier, QString()); break;
        case Via::Menu:
            Tasto(g, Qt::Key_F2, Qt::NoModifier, QString());
            ASSERT_TRUE(g->CellEdit->isVisible());
            IncollaDalMenu(g->CellEdit);
            break;
        case Via::TastoCentrale:
            QGuiApplication::clipboard()->setText(testo, QClipboard::Selection);
            QTest::mouseClick(g->viewport(), Qt::MiddleButton, Qt::NoModifier, cella);
            break;
        case Via::Trascina: ASSERT_TRUE(TrascinaTestoUtente(g->viewport(), cella, testo)); break;
    }
    ASSERT_TRUE(g->CellEdit->isVisible());
}

void Clic(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

// A picture of a window beside the test program.
void Schermata(QWidget* w, const QString& nome) {
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(nome + QStringLiteral(".png"))));
}

class ValoriImmessi : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override { Lingua = 1; }
    void TearDown() override {
        Lingua = 0;
        QGuiApplication::clipboard()->clear();
    }
    // The middle button pastes only where the platform keeps a selection
    // (X11); the offscreen platform of the tests has none.
    static bool ViaDisponibile(Via via) {
        return via != Via::TastoCentrale || QGuiApplication::clipboard()->supportsSelection();
    }
};

constexpr Via TutteLeVie[] = {Via::CtrlV, Via::ShiftIns, Via::Menu, Via::Trascina, Via::TastoCentrale};

// A number field: the friction angle of a soil (Data > Soils/Rocks, the
// soil edited). 33 pasted as a spreadsheet copies a cell ("33" and a line
// end), or "3" dropped or pasted by the middle button before the 3.0 shown:
// the soil keeps 33, after Accept and after Tab.
TEST_F(ValoriImmessi, APasteIntoANumberFieldIsTakenAsTyped) {
    for (Via via : TutteLeVie) {
        if (!ViaDisponibile(via)) continue;
        for (Fine fine : {Fine::Accetta, Fine::Tab}) {
            SCOPED_TRACE(std::string(NomiVia[static_cast<int>(via)]) + ", " + NomiFine[static_cast<int>(fine)]);
            ProgettoEsempio progetto;
            Terreni[0].AngoloAttrito = 3.0;
            auto* lista = new TfrmNewElencoTerreniRocce(nullptr);
            RisponditoreScritto r;
            r.Rispondi([&](RichiestaModale& q) {
                auto* d = qobject_cast<TfrmDefTerrenoRoccia*>(q.dialogo);
                if (!d) return 2;
                IncollaNelCampo(d->EditAttrito, via, QStringLiteral("33\n"), QStringLiteral("3"));
                // What the field shows: the pasted number, or the digit inserted before the 3.0.
                const bool inserito = via == Via::Trascina || via == Via::TastoCentrale;
                EXPECT_EQ(Mostrato(d->EditAttrito), inserito ? QStringLiteral("33.0") : QStringLiteral("33"));
                if (fine == Fine::Tab) {
                    // A drop leaves the focus where it was: the user clicks into the field first.
                    if (via == Via::Trascina) QTest::mouseClick(d->EditAttrito, Qt::LeftButton);
                    Tasto(d->EditAttrito, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
                    EXPECT_NE(QApplication::focusWidget(), d->EditAttrito);
                    EXPECT_DOUBLE_EQ(Terreni[0].AngoloAttrito, 33.0);
                }
                Clic(d->btAccetta);
                return 0;
            });
            lista->BtModificaClick();
            EXPECT_DOUBLE_EQ(Terreni[0].AngoloAttrito, 33.0);
            EXPECT_TRUE(r.Testi().empty());
            lista->close();
            delete lista;
        }
    }
}

// Text fields: "Works manager" left by Tab and "Contractor" left by closing
// the window (Data > Project description), a name pasted from a spreadsheet,
// or its first name dropped or pasted by the middle button before the
// surname already there.
TEST_F(ValoriImmessi, APasteIntoATextFieldIsTakenAsTyped) {
    ProgettoEsempio progetto;
    for (Via via : TutteLeVie) {
        if (!ViaDisponibile(via)) continue;
        for (Fine fine : {Fine::Tab, Fine::Chiusura}) {
            SCOPED_TRACE(std::string(NomiVia[static_cast<int>(via)]) + ", " + NomiFine[static_cast<int>(fine)]);
            const int i = fine == Fine::Tab ? 4 : 5;
            std::strcpy(DatoGenerale(i), "Rossi");
            MostraDatiGenerali(nullptr);
            ASSERT_NE(frmDatiGen, nullptr);
            TZeEdit* campo = frmDatiGen->Edit[i];
            IncollaNelCampo(campo, via, QStringLiteral("Mario Rossi\n"), QStringLiteral("Mario "));
            EXPECT_EQ(campo->text(), QStringLiteral("Mario Rossi"));
            if (fine == Fine::Tab) {
                if (via == Via::Trascina) QTest::mouseClick(campo, Qt::LeftButton);
                Tasto(campo, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
                EXPECT_NE(QApplication::focusWidget(), campo);
                EXPECT_EQ(campo->text(), QStringLiteral("Mario Rossi"));
                EXPECT_STREQ(DatoGenerale(i), "Mario Rossi");
                frmDatiGen->close();
            } else {
                ChiusuraUtente(frmDatiGen);
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(frmDatiGen, nullptr);
            EXPECT_STREQ(DatoGenerale(i), "Mario Rossi");
        }
    }
}

// Table cells: the ordinate of the water table's first vertex (Data >
// Groundwater), left by Accept and by Tab; the ordinate of the ground
// profile's first point in its table window, left by closing the window.
TEST_F(ValoriImmessi, APasteIntoATableCellIsTakenAsTyped) {
    for (Via via : TutteLeVie) {
        if (!ViaDisponibile(via)) continue;
        for (Fine fine : {Fine::Accetta, Fine::Tab, Fine::Chiusura}) {
            SCOPED_TRACE(std::string(NomiVia[static_cast<int>(via)]) + ", " + NomiFine[static_cast<int>(fine)]);
            ProgettoEsempio progetto;
            if (fine == Fine::Chiusura) {
                MostraCoordinateSuperf(nullptr);
                ASSERT_NE(frmCoordinateSuperf, nullptr);
                ZeGrid* g = frmCoordinateSuperf->ZeGrid1;
                ASSERT_EQ(Pendio.Superfici[0].Punto(0), PuntoR(0, 20));
                g->SetCurrentDataRow(1);
                while (g->CurrentDataCol < 3) TastoGriglia(g, Qt::Key_Right);
                IncollaNellaCella(g, via, QStringLiteral("21.5\n"));
                ChiusuraUtente(frmCoordinateSuperf);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                EXPECT_EQ(Pendio.Superfici[0].Punto(0), PuntoR(0, 21.5));
                continue;
            }
            RisponditoreScritto r;
            r.Rispondi([&](RichiestaModale& q) {
                auto* d = static_cast<TfrmCoordinateFalda*>(q.dialogo);
                ZeGrid* g = d->Griglia[0];
                while (g->CurrentDataCol < 3) TastoGriglia(g, Qt::Key_Right);
                IncollaNellaCella(g, via, QStringLiteral("12.5\n"));
                EXPECT_EQ(g->CellEdit->text().replace(TZeEdit::SeparatoreDecimale(), QLatin1Char('.')),
                          QStringLiteral("12.5"));
                if (via == Via::CtrlV && fine == Fine::Accetta) Schermata(d, QStringLiteral("valoriimmessi_falda_incollato"));
                if (fine == Fine::Tab) {
                    Tasto(g->CellEdit, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
                    EXPECT_FALSE(g->CellEdit->isVisible());
                    EXPECT_EQ(Pendio.Falde[1].Vertice(0), PuntoR(0, 12.5));
                }
                Clic(d->btAccetta);
                return 0;
            });
            EXPECT_EQ(ComandoFalda(nullptr, 1), IDOK);
            EXPECT_EQ(Pendio.Falde[1].Vertice(0), PuntoR(0, 12.5));
            EXPECT_TRUE(r.Testi().empty());
        }
    }
}

// What is typed is read whole, in a field (the friction angle, 0 to 80°)
// and in a cell (an ordinate of the water table, -9999 to 9999 m): a number
// with an exponent is the number it reads; a sign or a size the field cannot
// take is refused with its range message, the value kept, and a lone sign
// with the same message in both.
TEST_F(ValoriImmessi, WhatIsTypedIsReadWhole) {
    struct Caso {
        bool cella;
        const char* tasti;
        double atteso;
        const char* messaggio;
    };
    const Caso casi[] = {
        {false, "2.5e1", 25.0, nullptr},
        {false, "-5", 3.0, "Friction angle [°]: value outside the allowed range [0..80]"},
        {false, "-1e308", 3.0, "Friction angle [°]: value outside the allowed range [0..80]"},
        {true, "2.5e1", 25.0, nullptr},
        {true, "-5", -5.0, nullptr},
        {true, "-1e308", 14.0, "Y (row 1): value outside the allowed range [-9999..9999]"},
        // A lone sign is no number, in a field and in a cell alike.
        {false, "-", 3.0, "Friction angle [°]: the text \"-\" is not a valid number"},
        {true, "-", 14.0, "Y (row 1): the text \"-\" is not a valid number"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.cella ? "cell " : "field ") + c.tasti);
        ProgettoEsempio progetto;
        Terreni[0].AngoloAttrito = 3.0;
        RisponditoreScritto r;
        if (!c.cella) {
            TfrmDefTerrenoRoccia d(nullptr, 0, &Terreni[0]);
            Entra(d.EditAttrito);
            QTest::keyClicks(d.EditAttrito, QString::fromLatin1(c.tasti));
            Tasto(d.EditAttrito, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            QCoreApplication::processEvents();
            EXPECT_DOUBLE_EQ(Terreni[0].AngoloAttrito, c.atteso);
            if (c.messaggio) {
                // The refused text stays in the field, selected, for the user to mend.
                EXPECT_EQ(QApplication::focusWidget(), d.EditAttrito);
                EXPECT_EQ(d.EditAttrito->selectedText(), d.EditAttrito->text());
            }
        } else {
            r.Rispondi([&](RichiestaModale& q) {
                auto* d = static_cast<TfrmCoordinateFalda*>(q.dialogo);
                ZeGrid* g = d->Griglia[0];
                DigitaNellaFalda(g, QString::fromLatin1(c.tasti));
                EXPECT_DOUBLE_EQ(Pendio.Falde[1].Vertice(0).y, c.atteso);
                if (c.messaggio) {
                    EXPECT_EQ(g->CellEdit->selectedText(), QString::fromLatin1(c.tasti));
                }
                Tasto(g->CellEdit, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
                Clic(d->btAccetta);
                return 0;
            });
            ComandoFalda(nullptr, 1);
            EXPECT_DOUBLE_EQ(Pendio.Falde[1].Vertice(0).y, c.atteso);
        }
        const std::vector<std::string> attesi = c.messaggio ? std::vector<std::string>{c.messaggio}
                                                            : std::vector<std::string>{};
        EXPECT_EQ(r.Testi(), attesi);
    }
}

// Every key typed reaches the field or the cell, and the whole text is
// judged as a pasted one: a number typed with its unit, with a blank inside,
// in hexadecimal, "inf", "nan" or with a letter after it is refused with one
// message naming the field (Data > Soils/Rocks, Edit: the unit weight) or
// the cell (Data > Groundwater: an ordinate), in both languages; the value
// held stays, the text stays to mend, selected.
TEST_F(ValoriImmessi, ATextWithLettersOrBlanksTypedIsRefusedWhole) {
    const char* const testi[] = {"18 kN/m3", "3 5", "0x10", "inf", "nan", "12a"};
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        for (const char* t : testi) {
            SCOPED_TRACE(std::string(lingua ? "English, " : "Italiano, ") + t);
            const QString testo = QString::fromLatin1(t);
            const std::string nonNumero = lingua ? std::string("the text \"") + t + "\" is not a valid number"
                                                 : std::string("il testo \"") + t + "\" non è un numero valido";
            ProgettoEsempio progetto;
            {
                RecordTerreno terreno = Terreni[0];
                const double peso = terreno.PesoVolume;
                TfrmDefTerrenoRoccia d(nullptr, 0, &terreno);
                RisponditoreScritto r;
                Entra(d.EditPeso);
                QTest::keyClicks(d.EditPeso, testo);
                EXPECT_EQ(d.EditPeso->text(), testo);
                Tasto(d.EditPeso, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
                QCoreApplication::processEvents();
                const std::string nome = lingua ? "Unit weight natural [kg/m³]: " : "Peso di volume [kg/mc]: ";
                EXPECT_EQ(r.Testi(), std::vector<std::string>{nome + nonNumero});
                EXPECT_EQ(terreno.PesoVolume, peso);
                EXPECT_EQ(QApplication::focusWidget(), d.EditPeso);
                EXPECT_EQ(d.EditPeso->selectedText(), testo);
                if (lingua == 1 && testo == QLatin1String("18 kN/m3"))
                    Schermata(&d, QStringLiteral("valoriimmessi_peso_con_unita"));
            }
            RisponditoreScritto r;
            r.Rispondi([&](RichiestaModale& q) {
                auto* d = static_cast<TfrmCoordinateFalda*>(q.dialogo);
                ZeGrid* g = d->Griglia[0];
                DigitaNellaFalda(g, testo);
                EXPECT_DOUBLE_EQ(Pendio.Falde[1].Vertice(0).y, 14.0);
                EXPECT_TRUE(g->CellEdit->isVisible());
                EXPECT_EQ(g->CellEdit->selectedText(), testo);
                if (lingua == 1 && testo == QLatin1String("3 5")) Schermata(d, QStringLiteral("valoriimmessi_falda_3_5"));
                Tasto(g->CellEdit, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
                Clic(d->btAccetta);
                return 0;
            });
            EXPECT_EQ(ComandoFalda(nullptr, 1), IDOK);
            EXPECT_DOUBLE_EQ(Pendio.Falde[1].Vertice(0).y, 14.0);
            const std::string nome = lingua ? "Y (row 1): " : "Y (riga 1): ";
            EXPECT_EQ(r.Testi(), std::vector<std::string>{nome + nonNumero});
        }
    }
}

// Enter on a refused value keeps the dialog open: in the soil dialog (Data >
// Soils/Rocks, Edit: a friction angle out of range, a unit weight typed
// with its unit) and in the load dialog (a first value Y with a letter).
// One message names the field, the text stays in it, selected, the value
// held unchanged; mended, Enter closes the dialog with the value typed.
TEST_F(ValoriImmessi, EnterOnARefusedValueKeepsTheDialogOpen) {
    struct Caso {
        const char* nome;
        std::function<TZeEdit*(QDialog*)> campo;
        const char* tasti;
        const char* messaggio;  // its beginning
        const char* mendato;
    };
    auto attrito = [](QDialog* d) { return static_cast<TfrmDefTerrenoRoccia*>(d)->EditAttrito; };
    auto peso = [](QDialog* d) { return static_cast<TfrmDefTerrenoRoccia*>(d)->EditPeso; };
    auto qyi = [](QDialog* d) { return static_cast<TfrmCaricoDistribuito*>(d)->EditQyi; };
    const Caso casi[] = {
        {"friction angle", attrito, "500", "Friction angle [°]: value outside the allowed range", "33"},
        {"unit weight", peso, "1800 kg/m3", "Unit weight natural [kg/m³]: the text \"1800 kg/m3\" is not a valid number",
         "1800"},
        {"load", qyi, "12a", "First value Y [kg/m]: the text \"12a\" is not a valid number", "3000"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ProgettoEsempio progetto;
        Terreni[0].AngoloAttrito = 3.0;
        RecordCarico carico = Pendio.Carichi[0];
        const bool suCarico = std::strcmp(c.nome, "load") == 0;
        RisponditoreScritto r;
        bool chiuso = false;
        r.Rispondi([&](RichiestaModale& q) {
            auto* d = q.dialogo;
            TZeEdit* campo = c.campo(d);
            const double prima = campo->ValoreAmmesso();
            Entra(campo);
            QTest::keyClicks(campo, QString::fromUtf8(c.tasti));
            QTest::keyClick(campo, Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->result(), 0);
            EXPECT_EQ(r.Testi().size(), 1u);
            if (!r.Testi().empty()) {
                EXPECT_EQ(r.Testi()[0].rfind(c.messaggio, 0), 0u) << r.Testi()[0];
            }
            EXPECT_EQ(campo->text(), QString::fromUtf8(c.tasti));
            EXPECT_EQ(campo->selectedText(), campo->text());
            EXPECT_EQ(QApplication::focusWidget(), campo);
            EXPECT_DOUBLE_EQ(campo->ValoreAmmesso(), prima);
            if (std::strcmp(c.nome, "unit weight") == 0) Schermata(d, QStringLiteral("valoriimmessi_invio_rifiutato"));
            QTest::keyClicks(campo, QString::fromUtf8(c.mendato));
            QTest::keyClick(campo, Qt::Key_Return);
            chiuso = !d->isVisible();
            return 0;
        });
        if (suCarico) {
            TfrmCaricoDistribuito d(nullptr, &carico);
            EXPECT_EQ(d.ShowModal(), IDOK);
            EXPECT_DOUBLE_EQ(carico.QyInizio, 3000.0);
        } else {
            auto* lista = new TfrmNewElencoTerreniRocce(nullptr);
            lista->BtModificaClick();
            EXPECT_DOUBLE_EQ(std::strcmp(c.nome, "unit weight") == 0 ? Terreni[0].PesoVolume : Terreni[0].AngoloAttrito,
                             std::atof(c.mendato));
            lista->close();
            delete lista;
        }
        EXPECT_TRUE(chiuso);
        EXPECT_EQ(r.Testi().size(), 1u);
    }
}

// A number typed with more decimals than a field or a cell shows is taken
// whole: the friction angle, shown with one decimal, takes 3.04; an
// ordinate of the water table, shown with two, takes 12.509.
TEST_F(ValoriImmessi, ANumberBeyondTheDecimalsShownIsTakenWhole) {
    ProgettoEsempio progetto;
    Terreni[0].AngoloAttrito = 3.0;
    RisponditoreScritto r;
    {
        TfrmDefTerrenoRoccia d(nullptr, 0, &Terreni[0]);
        Entra(d.EditAttrito);
        QTest::keyClicks(d.EditAttrito, QStringLiteral("3.04"));
        Tasto(d.EditAttrito, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        EXPECT_DOUBLE_EQ(Terreni[0].AngoloAttrito, 3.04);
        EXPECT_EQ(Mostrato(d.EditAttrito), QStringLiteral("3.0"));
    }
    r.Rispondi([&](RichiestaModale& q) {
        auto* d = static_cast<TfrmCoordinateFalda*>(q.dialogo);
        ZeGrid* g = d->Griglia[0];
        DigitaNellaFalda(g, QStringLiteral("12.509"));
        EXPECT_DOUBLE_EQ(Pendio.Falde[1].Vertice(0).y, 12.509);
        Clic(d->btAccetta);
        return 0;
    });
    EXPECT_EQ(ComandoFalda(nullptr, 1), IDOK);
    EXPECT_DOUBLE_EQ(Pendio.Falde[1].Vertice(0).y, 12.509);
    EXPECT_TRUE(r.Testi().empty());
}

// A distributed load of 1e308 typed into "First value Y": the summary shows
// what the fields take, the dialog keeps its size (Accept and Cancel in
// sight), and the range message names the field.
TEST_F(ValoriImmessi, ARefusedLoadReachesNoLabelAndNoLayout) {
    ProgettoEsempio progetto;
    RecordCarico carico = Pendio.Carichi[0];
    ASSERT_EQ(carico.Tipo, CARICO_DISTRIBUITO);
    TfrmCaricoDistribuito d(nullptr, &carico);
    d.show();
    QCoreApplication::processEvents();
    const QString prima = d.LabelVi->text();
    const QSize dimensione = d.size();
    RisponditoreScritto r;
    Entra(d.EditQyi);
    QTest::keyClicks(d.EditQyi, QStringLiteral("1e308"));
    QCoreApplication::processEvents();
    EXPECT_EQ(d.LabelVi->text(), prima);
    EXPECT_EQ(d.size(), dimensione);
    Schermata(&d, QStringLiteral("valoriimmessi_carico_1e308"));
    Tasto(d.EditQyi, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::processEvents();
    ASSERT_EQ(r.Testi().size(), 1u);
    EXPECT_EQ(r.Testi()[0], "First value Y [kg/m]: value outside the allowed range [0..9999999]");
    EXPECT_EQ(carico.QyInizio, Pendio.Carichi[0].QyInizio);
    EXPECT_EQ(d.LabelVi->text(), prima);
    EXPECT_EQ(d.size(), dimensione);
    // A value the field takes reaches the summary as it is typed.
    QTest::keyClicks(d.EditQyi, QStringLiteral("3000"));
    EXPECT_EQ(d.LabelVi->text(), QStringLiteral("Vi=3000.0"));
    const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(d.frameGeometry().width(), schermo.width());
    EXPECT_TRUE(d.btAccetta->isVisible());
    EXPECT_TRUE(d.btAnnulla->isVisible());
}

// A unit weight of practically nothing (1e-300, which shows as 0.00 in
// kN/m³) is refused where it is typed, naming the field; the lightest
// weight taken is 10 kg/m³.
TEST_F(ValoriImmessi, AWeightOfPracticallyNothingIsRefusedWhereItIsTyped) {
    ProgettoEsempio progetto;
    RecordTerreno t = Terreni[0];
    const double peso = t.PesoVolume;
    TfrmDefTerrenoRoccia d(nullptr, 0, &t);
    RisponditoreScritto r;
    Entra(d.EditPeso);
    QTest::keyClicks(d.EditPeso, QStringLiteral("1e-300"));
    Tasto(d.EditPeso, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::processEvents();
    ASSERT_EQ(r.Testi().size(), 1u);
    EXPECT_EQ(r.Testi()[0], "Unit weight natural [kg/m³]: value outside the allowed range [10..30000]");
    EXPECT_EQ(t.PesoVolume, peso);
    Schermata(&d, QStringLiteral("valoriimmessi_peso"));
    QTest::keyClicks(d.EditPeso, QStringLiteral("10"));
    Tasto(d.EditPeso, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    EXPECT_EQ(t.PesoVolume, 10.0);
    EXPECT_EQ(r.Testi().size(), 1u);
}

}  // namespace
