// A change of units made while the data tables and lists are open, through
// the units dialog of the main window: every open table shows its values and
// headers in the new units at once, reads what is typed in them and refuses
// it with limits in them; typing still open when the units change is taken
// in the unit it was typed under, and a refused text waiting in its cell
// goes. Pictures of a table before and after, in both languages.
#include "AiutiTabelle.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLocale>
#include <functional>
#include <memory>
#include <string>

#include "CartellaTemporanea.h"
#include "Dati.h"
#include "Main.h"
#include "ProgettoEsempio.h"
#include "Radiog.h"
#include "RegistroMessaggi.h"
#include "U_configurazione.h"
#include "U_frmcoordinatepunti.h"
#include "U_frmcoordinatesuperf.h"
#include "U_frmdistanza.h"
#include "U_frmelencocarichi.h"
#include "U_frminputgrafico.h"
#include "U_frminterventiinseriti.h"
#include "U_frmpunto.h"
#include "U_frmumisura.h"
#include "U_pendio.h"
#include "U_progetto.h"
#include "Ze_lingua.h"

namespace {

// A choice of the units dialog: the group clicked and its item.
struct Scelta {
    const char* nome;
    TRadioG* TfrmUmisura::*gruppo;
    int voce;
};
const Scelta Iarde{"yd", &TfrmUmisura::rgLunghezza1, 3};
const Scelta Piedi{"ft", &TfrmUmisura::rgLunghezza1, 4};
const Scelta Centimetri{"cm", &TfrmUmisura::rgLunghezza1, 1};
const Scelta KiloNewton{"kN", &TfrmUmisura::rgForze1, 2};

class CambioUnita : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        ImpostaCartellaConfigurazione(cartella.Percorso().string());
        UscitaSenzaConferma = 1;
        finestra = std::make_unique<TfrmMAIN>();
        esempio = std::make_unique<ProgettoEsempio>();
        ImpostaProgettoModificato(0);
    }
    void TearDown() override {
        finestra.reset();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        esempio.reset();
        ImpostazioniUnita = unitaPrima;
        Lingua = linguaPrima;
        QLocale::setDefault(localePrima);
        ImpostaCartellaConfigurazione(std::string());
    }
    // The interface's language, with its decimal sign.
    void ImpostaLingua(int lingua) {
        Lingua = lingua;
        QLocale::setDefault(lingua == 0 ? QLocale(QLocale::Italian, QLocale::Italy)
                                        : QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
    // The units dialog through the main window's command: the choice
    // clicked, then "Accetta". Answers the texts of the messages that
    // followed it.
    std::vector<std::string> CambiaUnita(const Scelta& s) {
        RisponditoreScritto r;
        r.Rispondi([&s](RichiestaModale& q) {
            auto* d = static_cast<TfrmUmisura*>(q.dialogo);
            (d->*s.gruppo)->ClickVoce(s.voce);
            PremiPulsante(d, "btAccetta");
            return 0;
        });
        finestra->Comando("Unitdimisura1")->trigger();
        EXPECT_FALSE(r.Richieste().empty());
        if (!r.Richieste().empty()) {
            EXPECT_EQ(r.Richieste().front().toStdString(), "TfrmUmisura");
        }
        return r.Testi();
    }
    // "Visualizza tutti i punti" of the graphical input.
    TfrmCoordinatePunti* TuttiIPunti() {
        finestra->Comando("Inputgrafico1")->trigger();
        EXPECT_NE(frmInputGrafico, nullptr);
        if (frmInputGrafico) frmInputGrafico->Visualizzatuttiipunti1->trigger();
        return frmCoordinatePunti;
    }
    // "Stratigrafia" of the main window's menu: its table.
    ZeGrid* Stratigrafia() {
        finestra->Comando("Stratigrafia1")->trigger();
        return frmCoordinateSuperf ? frmCoordinateSuperf->ZeGrid1 : nullptr;
    }
    // Keys typed into the current cell, which is not left.
    static void DigitaSenzaLasciare(ZeGrid* g, const QString& testo) {
        for (QChar k : testo)
            TastoGriglia(g->CellEdit->isVisible() ? static_cast<QWidget*>(g->CellEdit) : g, 0, QString(k));
    }
    // The text of a cell as the grid paints it.
    static QString Cella(ZeGrid* g, int c, int r) {
        QVariant v;
        g->OnCellLoaded(g, c, r, v);
        return v.typeId() == QMetaType::QString ? v.toString() : g->ConvertDataToGrid(c, v);
    }

    const RecordUnita unitaPrima = ImpostazioniUnita;
    const int linguaPrima = Lingua;
    const QLocale localePrima;
    CartellaTemporanea cartella{"cambiounita"};
    std::unique_ptr<ProgettoEsempio> esempio;
    std::unique_ptr<TfrmMAIN> finestra;
};

// Every open table follows: a table of windows by changes of units, each
// opened through its command in metres and kilograms and changed through the
// units dialog; the cell and its header in the new units, in both
// languages, with the language's decimal sign.
TEST_F(CambioUnita, EveryOpenTableShowsTheNewUnitsAtOnce) {
    struct Caso {
        const char* finestra;
        int c, r;
        const char* intestazione;  // in metres and kilograms
        const char* testo;  // null: a text of the list's own, not the grid's
        Scelta scelta;
        const char* intestazioneDopo;  // Italian / English
        const char* intestazioneDopoEn;
        const char* testoDopo;  // with a point for the decimal sign
    };
    // The crest (60, 40) of the profile and of the model's points, the
    // load's start at 75 m, the first soil's 1900 kg/m³, the anchor at 45 m.
    const Caso casi[] = {
        {"Stratigrafia1", 3, 3, "Y [m]", "40.00", Piedi, "Y [ft]", "Y [ft]", "131.2"},
        {"Stratigrafia1", 3, 3, "Y [m]", "40.00", Iarde, "Y [Yrd]", "Y [Yrd]", "43.74"},
        {"Stratigrafia1", 2, 3, "X [m]", "60.00", Centimetri, "X [cm]", "X [cm]", "6000"},
        {"punti", 3, 7, "Y [m]", "40.00", Piedi, "Y [ft]", "Y [ft]", "131.2"},
        {"punti", 2, 7, "X [m]", "60.00", Centimetri, "X [cm]", "X [cm]", "6000"},
        {"Carichi1", 4, 1, "Xi [m]", "75.00", Piedi, "Xi [ft]", "Xi [ft]", "246.1"},
        {"Carichi1", 4, 1, "Xi [m]", "75.00", Centimetri, "Xi [cm]", "Xi [cm]", "7500"},
        {"Carichi1", 5, 1, "Xf [m]", nullptr, Centimetri, "Xf [cm]", "Xf [cm]", "9000"},
        {"Terreni1", 3, 1, "g [kg/mc]", "1900.0", KiloNewton, "g [kN/mc]", "g [kN/m\u00b3]", "18.633"},
        {"Interventi1", 3, 1, "X [m]", "45.00", Piedi, "X [ft]", "X [ft]", "147.6"},
        {"Interventi1", 4, 1, "Y [m]", "30.00", Centimetri, "Y [cm]", "Y [cm]", "3000"},
    };
    for (int lingua : {0, 1}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.finestra) + " " + c.scelta.nome + (lingua ? " en" : " it"));
            ImpostaLingua(lingua);
            UnitaPredefinite(ImpostazioniUnita);
            ZeGrid* g = nullptr;
            if (std::string(c.finestra) == "punti") {
                g = TuttiIPunti()->ZeGrid1;
            } else {
                finestra->Comando(c.finestra)->trigger();
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible() && w != finestra.get() && w->findChild<ZeGrid*>()) g = w->findChild<ZeGrid*>();
            }
            ASSERT_NE(g, nullptr);
            const QChar sep = lingua == 0 ? QLatin1Char(',') : QLatin1Char('.');
            auto conSegno = [sep](QString t) { return t.replace(QLatin1Char('.'), sep); };
            const QString intestazione = QString::fromUtf8(c.intestazione);
            EXPECT_EQ(g->TestoIntestazione(c.c).toStdString(),
                      (lingua == 1 ? QString(intestazione).replace(QStringLiteral("mc"), QStringLiteral("m\u00b3"))
                                   : intestazione)
                          .toStdString());
            if (c.testo) {
                EXPECT_EQ(Cella(g, c.c, c.r).toStdString(), conSegno(QString::fromUtf8(c.testo)).toStdString());
            }
            // Pictures of each window before and after, for review.
            const QString foto = QStringLiteral("cambiounita_%1_%2_%3_")
                                     .arg(QString::fromLatin1(c.finestra), QString::fromLatin1(c.scelta.nome),
                                          lingua ? QStringLiteral("en") : QStringLiteral("it"));
            const bool fotografa = c.scelta.nome == Piedi.nome || c.scelta.nome == KiloNewton.nome;
            if (fotografa) SalvaSchermataDialogo(g->window(), foto + QStringLiteral("prima"));
            EXPECT_TRUE(CambiaUnita(c.scelta).empty());
            if (fotografa) SalvaSchermataDialogo(g->window(), foto + QStringLiteral("dopo"));
            EXPECT_EQ(g->TestoIntestazione(c.c).toStdString(), lingua ? c.intestazioneDopoEn : c.intestazioneDopo);
            EXPECT_EQ(Cella(g, c.c, c.r).toStdString(), conSegno(QString::fromUtf8(c.testoDopo)).toStdString());
            // The units are the project's: it is to be saved.
            EXPECT_EQ(ProgettoModificato(), 1);
            ImpostaProgettoModificato(0);
            g->window()->close();
            if (frmInputGrafico) frmInputGrafico->close();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// What is typed after the change is read in the unit the header names, and
// refused with the limits in it: the two editable tables of points, each
// change of length, both languages.
TEST_F(CambioUnita, WhatIsTypedAfterAChangeIsReadInTheNewUnit) {
    struct Caso {
        Scelta scelta;
        const char* crestaNuova;  // typed for the crest's ordinate
        double metri;             // what the model gets
        const char* oltre;        // above the extent
        const char* limiti[2];    // the range the refusal gives, Italian and English
    };
    const Caso casi[] = {
        {Piedi, "120", 36.576, "170", {"[0..164]", "[0..164]"}},
        {Iarde, "42.5", 38.862, "55", {"[0..54,68]", "[0..54.68]"}},
        {Centimetri, "3800", 38.0, "5001", {"[0..5000]", "[0..5000]"}},
    };
    struct Finestra {
        const char* nome;
        int riga;  // the crest's row
        std::function<ZeGrid*()> apri;
    };
    const Finestra finestre[] = {
        {"Stratigrafia1", 3, [this] { return Stratigrafia(); }},
        {"punti", 7,
         [this] {
             TfrmCoordinatePunti* f = TuttiIPunti();
             return f ? f->ZeGrid1 : nullptr;
         }},
    };
    for (int lingua : {0, 1})
        for (const Finestra& f : finestre)
            for (const Caso& c : casi) {
                SCOPED_TRACE(std::string(f.nome) + " " + c.scelta.nome + (lingua ? " en" : " it"));
                ImpostaLingua(lingua);
                UnitaPredefinite(ImpostazioniUnita);
                ProgettoEsempio progetto;
                ZeGrid* g = f.apri();
                ASSERT_NE(g, nullptr);
                EXPECT_TRUE(CambiaUnita(c.scelta).empty());
                RegistroMessaggi reg;
                DigitaCella(g, 3, f.riga, QString::fromLatin1(c.crestaNuova));
                EXPECT_EQ(reg.Numero(), 0u);
                EXPECT_NEAR(Pendio.Punti.Punto(6)->y, c.metri, 1e-9);
                EXPECT_NEAR(Pendio.Superfici[0].Polilinea.Vertice(2).y, c.metri, 1e-9);
                DigitaCella(g, 3, f.riga, QString::fromLatin1(c.oltre));
                EXPECT_NEAR(Pendio.Punti.Punto(6)->y, c.metri, 1e-9);
                ASSERT_EQ(reg.Numero(), 1u);
                const QString limiti = QString::fromLatin1(c.limiti[lingua]);
                const QString atteso = (lingua == 0 ? QStringLiteral("Y (riga %1): valore fuori dai limiti ammessi ")
                                                    : QStringLiteral("Y (row %1): value outside the allowed range "))
                                           .arg(f.riga) +
                                       limiti;
                EXPECT_EQ(reg.Testi()[0], atteso.toStdString());
                // The refused text back in its cell, then let go.
                QCoreApplication::processEvents();
                TastoGriglia(g->CellEdit, Qt::Key_Escape);
                g->window()->close();
                if (frmInputGrafico) frmInputGrafico->close();
                QCoreApplication::processEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
}

// The units change while a cell is being typed into (the units dialog
// reached without leaving the cell): what was typed is read in the unit the
// header named as it was typed, as leaving the cell would read it, then the
// table shows the new units; a text that cannot be taken is refused in that
// unit, told once, and goes.
TEST_F(CambioUnita, TypingOpenWhenTheUnitsChangeIsTakenInTheUnitItWasTypedUnder) {
    ImpostaLingua(1);
    ZeGrid* g = Stratigrafia();
    ASSERT_NE(g, nullptr);
    RegistroMessaggi reg;
    // 38 committed, then 35 typed under "Y [m]" and not yet committed.
    DigitaCella(g, 3, 3, QStringLiteral("38"));
    EXPECT_EQ(Pendio.Punti.Punto(6)->y, 38.0);
    DigitaSenzaLasciare(g, QStringLiteral("35"));
    ASSERT_TRUE(g->CellEdit->isVisible());
    EXPECT_TRUE(CambiaUnita(Piedi).empty());
    EXPECT_FALSE(g->CellEdit->isVisible());
    EXPECT_EQ(Pendio.Punti.Punto(6)->y, 35.0);
    EXPECT_EQ(Cella(g, 3, 3).toStdString(), "114.8");
    EXPECT_EQ(reg.Numero(), 0u);
    // 120 typed under "Y [ft]" is 36.576 m; under "Y [m]" it would be refused.
    DigitaSenzaLasciare(g, QStringLiteral("120"));
    EXPECT_TRUE(CambiaUnita(Centimetri).empty());
    EXPECT_NEAR(Pendio.Punti.Punto(6)->y, 36.576, 1e-9);
    EXPECT_EQ(Cella(g, 3, 3).toStdString(), "3658");
    EXPECT_EQ(reg.Numero(), 0u);
    // 7000 under "Y [cm]" is outside the extent: refused in centimetres,
    // once, and not brought back under "Y [m]".
    DigitaSenzaLasciare(g, QStringLiteral("7000"));
    const std::vector<std::string> detti = CambiaUnita({"m", &TfrmUmisura::rgLunghezza1, 0});
    ASSERT_EQ(detti.size(), 1u);
    EXPECT_EQ(detti[0], "Y (row 3): value outside the allowed range [0..5000]");
    QCoreApplication::processEvents();
    EXPECT_EQ(reg.Numero(), 0u);
    EXPECT_FALSE(g->CellEdit->isVisible());
    EXPECT_NEAR(Pendio.Punti.Punto(6)->y, 36.576, 1e-9);
    EXPECT_EQ(Cella(g, 3, 3).toStdString(), "36.58");
    EXPECT_EQ(g->TestoIntestazione(3).toStdString(), "Y [m]");
}

// A value refused and given back to its cell (the refusal told) when the
// units change: the text, typed in a unit no longer shown, goes without a
// second word; the cell shows its value in the new unit and takes the next
// typing in it.
TEST_F(CambioUnita, ARefusedTextWaitingInItsCellGoesWithTheChange) {
    ImpostaLingua(0);
    ZeGrid* g = Stratigrafia();
    ASSERT_NE(g, nullptr);
    RegistroMessaggi reg;
    DigitaCella(g, 3, 3, QStringLiteral("60"));
    ASSERT_EQ(reg.Numero(), 1u);
    EXPECT_EQ(reg.Testi()[0], "Y (riga 3): valore fuori dai limiti ammessi [0..50]");
    QCoreApplication::processEvents();
    ASSERT_TRUE(g->CellEdit->isVisible());
    EXPECT_EQ(g->CellEdit->text().toStdString(), "60");
    EXPECT_TRUE(CambiaUnita(Centimetri).empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(reg.Numero(), 1u);
    EXPECT_FALSE(g->CellEdit->isVisible());
    EXPECT_EQ(Pendio.Punti.Punto(6)->y, 40.0);
    EXPECT_EQ(Cella(g, 3, 3).toStdString(), "4000");
    DigitaCella(g, 3, 3, QStringLiteral("3900"));
    EXPECT_EQ(reg.Numero(), 1u);
    EXPECT_EQ(Pendio.Punti.Punto(6)->y, 39.0);
}

// The lists' texts of their own follow too: the description of the current
// intervention, the loads list's columns wide enough for the abscissas in
// the new unit, the measured distance; and the coordinate keypad's fields,
// their labels and the number it is typing.
TEST_F(CambioUnita, ListTextsAndTheKeypadFollow) {
    ImpostaLingua(1);
    finestra->Comando("Interventi1")->trigger();
    ASSERT_NE(frmInterventiInseriti, nullptr);
    QLabel* lunghezza = frmInterventiInseriti->Valori[0];
    EXPECT_TRUE(lunghezza->text().endsWith(QStringLiteral(" m"))) << lunghezza->text().toStdString();
    finestra->Comando("Carichi1")->trigger();
    ASSERT_NE(frmElencoCarichi, nullptr);
    ZeGrid* carichi = frmElencoCarichi->ZeGrid1;
    const int larghezza = carichi->ColWidth(4);
    auto* distanza = new TfrmDistanza(nullptr, PuntoR(0, 0), PuntoR(30, 40));
    distanza->show();
    EXPECT_EQ(distanza->Label3->text().toStdString(), "D = 50.00");
    PuntoR bersaglio(10, 20);
    frmPunto = new TfrmPunto(nullptr, &bersaglio);
    frmPunto->show();
    QFocusEvent entra(QEvent::FocusIn);
    QCoreApplication::sendEvent(frmPunto->ZeEdit1, &entra);
    frmPunto->findChild<QAbstractButton*>(QStringLiteral("sb1"))->click();
    EXPECT_EQ(frmPunto->Punto.x, 1.0);
    const QLabel* etichettaX = frmPunto->ZeEdit1->VLabelAss;
    ASSERT_NE(etichettaX, nullptr);
    EXPECT_EQ(etichettaX->text().toStdString(), "X [m]");

    EXPECT_TRUE(CambiaUnita(Iarde).empty());
    EXPECT_TRUE(lunghezza->text().endsWith(QStringLiteral(" Yrd"))) << lunghezza->text().toStdString();
    // "-10935.04" where it was "-9999.00".
    EXPECT_GT(carichi->ColWidth(4), larghezza);
    EXPECT_EQ(distanza->Label3->text().toStdString(), "D = 54.68");
    EXPECT_EQ(distanza->Label1->text().toStdString(), "Dx = 32.81");
    distanza->close();
    EXPECT_EQ(etichettaX->text().toStdString(), "X [Yrd]");
    EXPECT_EQ(frmPunto->ZeEdit1->text().toStdString(), "1.09");
    EXPECT_EQ(frmPunto->ZeEdit2->text().toStdString(), "21.87");
    // The next key starts a number in yards.
    frmPunto->findChild<QAbstractButton*>(QStringLiteral("sb5"))->click();
    EXPECT_NEAR(frmPunto->Punto.x, 4.572, 1e-12);
    EXPECT_EQ(frmPunto->ZeEdit1->text().toStdString(), "5.00");
    // In feet a field shows one decimal, key after key.
    EXPECT_TRUE(CambiaUnita(Piedi).empty());
    for (const char* t : {"sb7", "sb2"}) frmPunto->findChild<QAbstractButton*>(QString::fromLatin1(t))->click();
    EXPECT_NEAR(frmPunto->Punto.x, 72 * 0.3048, 1e-12);
    EXPECT_EQ(frmPunto->ZeEdit1->text().toStdString(), "72.0");
    EXPECT_EQ(etichettaX->text().toStdString(), "X [ft]");
    SalvaSchermataDialogo(frmPunto, QStringLiteral("cambiounita_tastierino_ft"));
    frmPunto->close();
}

}  // namespace
