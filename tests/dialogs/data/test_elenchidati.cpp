// The list windows of the project data and their editors, driven through
// their real widgets and the scripted responder: soils and rocks, loads,
// accelerograms and the choice of an accelerogram's source. Cancel leaves
// the saved data byte for byte as they were; an accepted change is announced
// as a change of the project and shows in the saved data.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "ApplicazioneProva.h"
#include "TastiProva.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "Pl_notifica.h"
#include "ProgettoEsempio.h"
#include "QtRisponditore.h"
#include "Radiog.h"
#include "U_accelerogrammavorn.h"
#include "U_calcolaaccelerogramma.h"
#include "U_carico.h"
#include "U_frmassegnaterreno.h"
#include "U_frmcaricodistribuito.h"
#include "U_frmdefaccelerogramma.h"
#include "U_frmdefterrenoroccia.h"
#include "U_frmelencoacc.h"
#include "U_frmelencocarichi.h"
#include "U_frmnewelencoterrenirocce.h"
#include "U_pendio.h"
#include "U_strato.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"
#include "Ze_stream.h"
#include "Ze_types.h"
#include "Zeedit.h"
#include "Zegrid.h"

namespace {

class ElenchiDati : public ConApplicazione, public ::testing::Test {
protected:
    std::vector<int> notifiche;
    GestoreNotifica precedente;

    void SetUp() override {
        precedente = ImpostaGestoreNotifica([this](int bits, int) { notifiche.push_back(bits); });
    }
    void TearDown() override {
        ImpostaGestoreNotifica(precedente);
        Lingua = 0;
    }

    static std::vector<uint8_t> Salvato() {
        BinWriter w;
        EXPECT_EQ(1, ScriviDatiProgetto(w));
        return w.Buffer();
    }
    static bool Contiene(const std::vector<uint8_t>& b, const char* testo) {
        const std::string s(b.begin(), b.end());
        return s.find(testo) != std::string::npos;
    }
    static void Schermata(const char* nome, QWidget* w) {
        w->adjustSize();
        QCoreApplication::processEvents();
        EXPECT_LE(w->width(), 1280);
        EXPECT_LE(w->height(), 800);
        EXPECT_TRUE(w->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(nome))));
    }
    static void Clic(QWidget* w) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    // The text a grid shows in a cell, as its painting loads it.
    static QString Cella(ZeGrid* g, int c, int r) {
        QVariant v;
        g->OnCellLoaded(g, c, r, v);
        return g->ConvertDataToGrid(c, v);
    }
    static bool Modifica(int bits) { return (bits & NOTIFICA_MODIFICA) != 0; }

    // Three accelerograms A, B, C of two samples each.
    static void TreAccelerogrammi() {
        ASSERT_TRUE(AllocaAccelerogrammi(3));
        ContatoriLavoro.NumeroAccelerogrammi = 3;
        const char* nomi[3] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) {
            const PuntoR c[2] = {PuntoR(0.0, 0.0), PuntoR(0.5 * (i + 1), 0.1 * (i + 1))};
            ASSERT_TRUE(RiempiAccelerogramma(Accelerogrammi[i], nomi[i], 2, c));
        }
    }
};

// ---- Soils and rocks -------------------------------------------------------

TEST_F(ElenchiDati, SoilCancelRestoresEveryFieldAndAcceptAnnouncesTheChange) {
    ProgettoEsempio progetto;
    const std::vector<uint8_t> prima = Salvato();
    auto* lista = new TfrmNewElencoTerreniRocce(nullptr);
    RisponditoreScritto r;
    // Cancel after the name, a weight and the kind changed.
    r.Rispondi([](RichiestaModale& q) {
        auto* d = qobject_cast<TfrmDefTerrenoRoccia*>(q.dialogo);
        if (!d) return 2;
        DigitaNelCampo(*d->EditNome, QStringLiteral("Argilla"));
        d->EditNome->GetValue();
        DigitaNelCampo(*d->EditPeso, QStringLiteral("1500"));
        d->EditPeso->GetValue();
        d->RadioG1->ClickVoce(1);
        EXPECT_TRUE(d->PageControl1->isTabVisible(1));
        EXPECT_FALSE(d->PageControl1->isTabVisible(0));
        d->btAnnulla->click();
        return 0;
    });
    lista->BtModificaClick();
    EXPECT_EQ(Salvato(), prima);
    EXPECT_TRUE(notifiche.empty());

    // Accept without a change: nothing announced.
    r.Rispondi(1);
    lista->BtModificaClick();
    EXPECT_TRUE(notifiche.empty());

    // Accept with a typed name (committed by the close check).
    r.Rispondi([](RichiestaModale& q) {
        auto* d = qobject_cast<TfrmDefTerrenoRoccia*>(q.dialogo);
        if (!d) return 2;
        DigitaNelCampo(*d->EditNome, QStringLiteral("Limo sabbioso"));
        d->btAccetta->click();
        return 0;
    });
    lista->BtModificaClick();
    ASSERT_EQ(notifiche.size(), 1u);
    EXPECT_EQ(notifiche[0], NOTIFICA_GRAFICA | NOTIFICA_MODIFICA | NOTIFICA_RISULTATI);
    EXPECT_STREQ(Terreni[0].Nome, "Limo sabbioso");
    EXPECT_TRUE(Contiene(Salvato(), "Limo sabbioso"));
    EXPECT_EQ(Cella(lista->ZeGrid1, 1, 1), QStringLiteral("Limo sabbioso"));
    lista->close();
}

TEST_F(ElenchiDati, SoilColourAndKindUndoneByCancel) {
    ProgettoEsempio progetto;
    const std::vector<uint8_t> prima = Salvato();
    RecordTerreno& t = Terreni[1];
    const std::vector<uint8_t> copia(reinterpret_cast<uint8_t*>(&t), reinterpret_cast<uint8_t*>(&t) + sizeof t);
    auto* lista = new TfrmNewElencoTerreniRocce(nullptr);
    lista->ZeGrid1->SetCurrentDataRow(2);
    RisponditoreScritto r;
    r.Rispondi([&](RichiestaModale& q) {
        auto* d = qobject_cast<TfrmDefTerrenoRoccia*>(q.dialogo);
        if (!d) return 2;
        RisponditoreScritto colore;
        colore.Rispondi([](RichiestaModale& c) {
            if (auto* cd = qobject_cast<QColorDialog*>(c.dialogo)) cd->setCurrentColor(QColor(10, 20, 30));
            return 1;
        });
        Clic(d->Shape1);
        EXPECT_EQ(t.Colore, RGB(10, 20, 30));
        d->RadioG1->ClickVoce(1);
        Clic(d->Label1);  // the default name of a rock, number 2
        EXPECT_STREQ(t.Nome, "Roccia 2");
        d->btAnnulla->click();
        return 0;
    });
    lista->BtModificaClick();
    EXPECT_EQ(std::memcmp(&t, copia.data(), sizeof t), 0);
    EXPECT_EQ(Salvato(), prima);
    EXPECT_TRUE(notifiche.empty());
    lista->close();
}

TEST_F(ElenchiDati, SoilWeightsOutOfOrderKeepTheEditorOpen) {
    ProgettoEsempio progetto;
    RecordTerreno t = Terreni[0];
    TfrmDefTerrenoRoccia d(nullptr, 0, &t);
    RisponditoreScritto r;
    DigitaNelCampo(*d.EditPeso, QStringLiteral("2100"));  // above the saturated 2000
    d.btAccetta->click();
    EXPECT_TRUE(r.Contiene("peso di volume maggiore del peso di volume saturo"));
    EXPECT_EQ(d.ModalResult(), 0);
    DigitaNelCampo(*d.EditPeso, QStringLiteral("2000"));  // equal weights are fine
    d.btAccetta->click();
    EXPECT_EQ(d.ModalResult(), 1);
    EXPECT_EQ(t.PesoVolume, 2000.0);
}

TEST_F(ElenchiDati, SoilFilterAndAddition) {
    ProgettoEsempio progetto;
    // A third soil that no stratum uses.
    auto* lista = new TfrmNewElencoTerreniRocce(nullptr);
    RisponditoreScritto r;
    r.Rispondi(2);
    lista->BtAggiungiClick();  // cancelled: nothing
    EXPECT_EQ(ContatoriLavoro.NumeroTerreni, 2);
    r.Rispondi(1);
    lista->BtAggiungiClick();
    ASSERT_EQ(ContatoriLavoro.NumeroTerreni, 3);
    ASSERT_EQ(notifiche.size(), 1u);
    EXPECT_EQ(notifiche[0], NOTIFICA_MODIFICA | NOTIFICA_RISULTATI);
    EXPECT_STREQ(Terreni[2].Nome, "Terreno");
    EXPECT_EQ(lista->ZeGrid1->CurrentDataRow, 3);
    EXPECT_EQ(Cella(lista->ZeGrid1, 5, 3), QStringLiteral(" "));
    // The strata follow the moved array.
    for (int s = 0; s < Pendio.NumeroStrati; ++s) {
        const RecordTerreno* p = Pendio.Strati[s].Terreno;
        EXPECT_TRUE(p >= Terreni && p < Terreni + 3);
    }

    // Filter down: only the used soils; editing row 1 edits the soil it shows.
    lista->SoloAttivi->click();
    EXPECT_EQ(lista->Righe(), (std::vector<int>{0, 1}));
    lista->ZeGrid1->SetCurrentDataRow(2);
    r.Rispondi([](RichiestaModale& q) {
        auto* d = qobject_cast<TfrmDefTerrenoRoccia*>(q.dialogo);
        if (!d) return 2;
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Descrizione terreno/roccia n° 2"));
        return 2;
    });
    lista->BtModificaClick();
    // Adding with the filter down shows everything again.
    r.Rispondi(1);
    lista->BtAggiungiClick();
    EXPECT_FALSE(lista->SoloAttivi->isChecked());
    EXPECT_EQ(lista->ZeGrid1->DataRowCount, 4);
    EXPECT_EQ(lista->ZeGrid1->CurrentDataRow, 4);
    Schermata("elenco_terreni.png", lista);
    lista->close();
}

// ---- Stratum soil ----------------------------------------------------------

TEST_F(ElenchiDati, StratumSoilStepsAndSwitches) {
    ProgettoEsempio progetto;
    Terreni[1].TipoMateriale = 1;  // the second record a rock
    Pendio.Strati[0].Caratteristiche = STRATO_IMPERMEABILE | 4;
    const std::vector<uint8_t> prima = Salvato();
    RisponditoreScritto r;
    // Cancel after stepping and ticking: the stratum untouched.
    r.Rispondi([](RichiestaModale& q) {
        auto* d = qobject_cast<TfrmAssegnaTerreno*>(q.dialogo);
        if (!d) return 2;
        EXPECT_EQ(d->NumeroTerreno, 1);
        EXPECT_TRUE(d->CheckImpermeabile->isChecked());
        d->UpDownGiu->click();  // at soil 1 the down arrow does nothing
        EXPECT_EQ(d->NumeroTerreno, 1);
        d->UpDownSu->click();
        EXPECT_EQ(d->NumeroTerreno, 2);
        EXPECT_EQ(d->LabelNumero->text(), QString::fromUtf8("Roccia n°"));
        EXPECT_TRUE(d->PageControl1->isTabVisible(1));
        EXPECT_FALSE(d->PageControl1->isTabVisible(0));
        d->UpDownSu->click();  // at the last soil the up arrow does nothing
        EXPECT_EQ(d->NumeroTerreno, 2);
        d->CheckRigido->setChecked(true);
        d->Button2->click();
        return 0;
    });
    EXPECT_EQ(AssegnaTerrenoStrato(nullptr, 0, 0.0), 2);
    EXPECT_EQ(Salvato(), prima);
    EXPECT_TRUE(notifiche.empty());

    // Accept with a typed number and no box ticked: soil 2, both switches off.
    r.Rispondi([](RichiestaModale& q) {
        auto* d = qobject_cast<TfrmAssegnaTerreno*>(q.dialogo);
        if (!d) return 2;
        EXPECT_TRUE(d->Button2->isHidden());
        DigitaNelCampo(*d->ZeEdit1, QStringLiteral("2"));
        d->CheckImpermeabile->setChecked(false);
        Schermata("assegna_terreno.png", d);
        d->reject();  // Esc without "Annulla" accepts
        return 0;
    });
    EXPECT_EQ(AssegnaTerrenoStrato(nullptr, 0, 1.0), 1);
    EXPECT_EQ(Pendio.Strati[0].Caratteristiche, 0);
    EXPECT_EQ(Pendio.Strati[0].Terreno, &Terreni[1]);
    EXPECT_EQ(Pendio.Strati[0].IndiceTerreno, 1);
    EXPECT_EQ(notifiche, std::vector<int>{NOTIFICA_TUTTO});
    EXPECT_NE(Salvato(), prima);
}

// ---- Loads -----------------------------------------------------------------

TEST_F(ElenchiDati, LoadCancelKeepsTheLoadAndAcceptAnnouncesTheChange) {
    ProgettoEsempio progetto;
    ASSERT_EQ(Pendio.NumeroCarichi, 1);
    const std::vector<uint8_t> prima = Salvato();
    auto* lista = new TfrmElencoCarichi(nullptr);
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        auto* d = qobject_cast<TfrmCaricoDistribuito*>(q.dialogo);
        if (!d) return 2;
        DigitaNelCampo(*d->EditDescrizione, QStringLiteral("Rilevato"));
        d->EditDescrizione->GetValue();
        DigitaNelCampo(*d->EditQyi, QStringLiteral("3000"));
        d->EditQyi->GetValue();
        d->RadioG2->ClickVoce(0);
        d->RadioG1->ClickVoce(1);
        d->btAnnulla->click();
        return 0;
    });
    lista->Button2Click();
    ASSERT_EQ(Pendio.NumeroCarichi, 1);  // Cancel never deletes
    EXPECT_EQ(Salvato(), prima);
    EXPECT_TRUE(notifiche.empty());

    r.Rispondi(1);  // accepted unchanged
    lista->Button2Click();
    EXPECT_TRUE(notifiche.empty());

    r.Rispondi([](RichiestaModale& q) {
        auto* d = qobject_cast<TfrmCaricoDistribuito*>(q.dialogo);
        if (!d) return 2;
        DigitaNelCampo(*d->EditDescrizione, QStringLiteral("Rilevato"));
        DigitaNelCampo(*d->EditXf, QStringLiteral("95"));
        d->btAccetta->click();
        return 0;
    });
    lista->Button2Click();
    ASSERT_EQ(notifiche.size(), 1u);
    EXPECT_EQ(notifiche[0], NOTIFICA_TUTTO);
    EXPECT_EQ(Pendio.Carichi[0].XFine, 95.0);
    EXPECT_TRUE(Contiene(Salvato(), "Rilevato"));
    EXPECT_EQ(Cella(lista->ZeGrid1, 2, 1), QStringLiteral("Rilevato"));
    lista->close();
}

TEST_F(ElenchiDati, LoadDeletionAsksFirst) {
    ProgettoEsempio progetto;
    auto* lista = new TfrmElencoCarichi(nullptr);
    RisponditoreScritto r;
    r.Rispondi(IDNO);
    lista->btdel->click();
    EXPECT_EQ(Pendio.NumeroCarichi, 1);
    EXPECT_TRUE(notifiche.empty());
    r.Rispondi(IDYES);
    lista->btdel->click();
    EXPECT_EQ(Pendio.NumeroCarichi, 0);
    EXPECT_EQ(notifiche, std::vector<int>{NOTIFICA_TUTTO});
    EXPECT_FALSE(lista->Button2->isEnabled());
    EXPECT_FALSE(lista->btdel->isEnabled());
    EXPECT_EQ(lista->ZeGrid1->RowCount(), 2);  // header and one empty row
    lista->close();
}

TEST_F(ElenchiDati, LoadAdditionChecksTheAbscissae) {
    ProgettoEsempio progetto;
    auto* lista = new TfrmElencoCarichi(nullptr);
    RisponditoreScritto r;
    // A new load is distributed with both abscissae 0: refused until they differ.
    r.Rispondi([](RichiestaModale& q) {
        auto* d = qobject_cast<TfrmCaricoDistribuito*>(q.dialogo);
        if (!d) return 2;
        d->btAccetta->click();
        EXPECT_TRUE(d->isVisible() || d->ModalResult() == 0);
        DigitaNelCampo(*d->EditXi, QStringLiteral("20"));
        DigitaNelCampo(*d->EditXf, QStringLiteral("10"));
        d->btAccetta->click();
        EXPECT_EQ(d->ModalResult(), 0);
        DigitaNelCampo(*d->EditXf, QStringLiteral("25"));
        Schermata("carico_distribuito.png", d);
        d->btAccetta->click();
        return 0;
    });
    lista->btadd->click();
    EXPECT_TRUE(r.Contiene("Ascisse carico coincidenti!"));
    EXPECT_TRUE(r.Contiene("Ascisse carico errate!"));
    ASSERT_EQ(Pendio.NumeroCarichi, 2);
    EXPECT_EQ(Pendio.Carichi[1].XInizio, 20.0);
    EXPECT_EQ(Pendio.Carichi[1].XFine, 25.0);
    EXPECT_EQ(notifiche, std::vector<int>{NOTIFICA_TUTTO});
    // A concentrated load is accepted whatever its abscissae.
    r.Rispondi([](RichiestaModale& q) {
        auto* d = qobject_cast<TfrmCaricoDistribuito*>(q.dialogo);
        if (!d) return 2;
        d->RadioG2->ClickVoce(0);
        d->btAccetta->click();
        return 0;
    });
    lista->btadd->click();
    ASSERT_EQ(Pendio.NumeroCarichi, 3);
    EXPECT_EQ(Cella(lista->ZeGrid1, 5, 3), QStringLiteral("--"));
    Schermata("elenco_carichi.png", lista);
    lista->close();
}

TEST_F(ElenchiDati, LoadTurnedNormalToA45DegreeSide) {
    Modello({PuntoR(0, 10), PuntoR(10, 10), PuntoR(20, 20), PuntoR(100, 20)},
            {{{PuntoR(0, 0), PuntoR(100, 0), PuntoR(100, 20), PuntoR(20, 20), PuntoR(10, 10), PuntoR(0, 10)}, 0}});
    RecordCarico c;
    InizializzaCarico(c);
    c.XInizio = 12;
    c.XFine = 18;
    c.QyInizio = 10;
    c.QxInizio = 0;
    TfrmCaricoDistribuito d(nullptr, &c);
    d.BtOrto->click();
    EXPECT_NEAR(c.QyInizio, 10 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(c.QxInizio, 10 / std::sqrt(2.0), 1e-9);
}

// A concentrated load is named so in its dialog's title, and the loads list
// shows its force with the force unit under the headers in force per length.
TEST_F(ElenchiDati, AConcentratedLoadIsLabelledAsOne) {
    ProgettoEsempio esempio;
    for (int lingua : {0, 1}) {
        Lingua = lingua;
        RecordCarico c;
        InizializzaCarico(c);
        c.Tipo = CARICO_CONCENTRATO;
        c.XInizio = c.XFine = 50;
        c.QyInizio = 1000;
        {
            TfrmCaricoDistribuito d(nullptr, &c);
            EXPECT_EQ(d.windowTitle(), lingua ? QStringLiteral("Concentrated load") : QStringLiteral("Carico concentrato"));
        }
        c.Tipo = CARICO_DISTRIBUITO;
        {
            TfrmCaricoDistribuito d(nullptr, &c);
            EXPECT_EQ(d.windowTitle(), lingua ? QStringLiteral("Distributed load") : QStringLiteral("Carico distribuito"));
        }
        c.Tipo = CARICO_CONCENTRATO;
        std::vector<RecordCarico> carichi(Pendio.Carichi, Pendio.Carichi + Pendio.NumeroCarichi);
        carichi.push_back(c);
        RecordCarico* prima = Pendio.Carichi;
        const int numero = Pendio.NumeroCarichi;
        Pendio.Carichi = carichi.data();
        Pendio.NumeroCarichi = static_cast<int>(carichi.size());
        MostraElencoCarichi(nullptr);
        QVariant v;
        frmElencoCarichi->ZeGrid1->OnCellLoaded(frmElencoCarichi->ZeGrid1, 6, Pendio.NumeroCarichi, v);
        EXPECT_TRUE(v.toString().endsWith(QString::fromStdString(" " + EtichettaUnita(FORZA1)))) << v.toString().toStdString();
        frmElencoCarichi->close();
        QCoreApplication::processEvents();
        Pendio.Carichi = prima;
        Pendio.NumeroCarichi = numero;
    }
    Lingua = 0;
}

// The loads list in the language and the units of the interface: a strip
// load's columns headed in force per area (the unit of the numbers below
// them), the numbers with the interface's decimal sign, an unnamed load
// called by its kind in the language of the program.
TEST_F(ElenchiDati, TheLoadsListSpeaksTheLanguageAndTheUnitsOfTheInterface) {
    ProgettoEsempio esempio;
    const QLocale localePrima;
    const RecordUnita unitaPrima = ImpostazioniUnita;
    Pendio.Carichi[0].Descrizione[0] = '\0';
    struct Caso {
        int lingua;
        QLocale::Language locale;
        int lunghezza, forza;  // length 1, force 1
        const char* testata;  // the unit of the value columns
        const char* xf;
        const char* viy;
        const char* distribuito;
        const char* concentrato;
        const char* schermata;
    };
    const Caso casi[] = {
        {0, QLocale::Italian, 0, 0, "[kg/mq]", "90,00", "2000,00", "Distribuito", "Concentrato", "elenco_carichi_it.png"},
        {1, QLocale::English, 0, 0, "[kg/m\u00b2]", "90.00", "2000.00", "Distributed", "Concentrated",
         "elenco_carichi_en.png"},
        {0, QLocale::Italian, 0, 2, "[kN/mq]", "90,00", "19,6136", "Distribuito", "Concentrato",
         "elenco_carichi_kn_it.png"},
        {1, QLocale::English, 4, 5, "[lb/ft\u00b2]", "295.3", "409.632", "Distributed", "Concentrated",
         "elenco_carichi_ft_en.png"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.schermata);
        Lingua = c.lingua;
        QLocale::setDefault(QLocale(c.locale));
        ImpostazioniUnita.Lunghezza1 = c.lunghezza;
        ImpostazioniUnita.Forza1 = c.forza;
        auto* lista = new TfrmElencoCarichi(nullptr);
        ZeGrid* g = lista->ZeGrid1;
        const char* const simboli[] = {"Viy", "Vfy", "Vix", "Vfx"};
        for (int k = 6; k <= 9; ++k) {
            const TZeGridColumn* col = g->Colonna(k);
            ASSERT_NE(col, nullptr);
            EXPECT_EQ(QString::fromStdString(col->Header + EtichettaUnita(col->Unita)),
                      QString::fromLatin1(simboli[k - 6]) + QString::fromUtf8(c.testata));
        }
        EXPECT_EQ(Cella(g, 5, 1), QString::fromUtf8(c.xf));
        EXPECT_EQ(Cella(g, 6, 1), QString::fromUtf8(c.viy));
        EXPECT_EQ(Cella(g, 2, 1), QString::fromUtf8(c.distribuito));
        lista->show();
        Schermata(c.schermata, lista);
        Pendio.Carichi[0].Tipo = CARICO_CONCENTRATO;
        EXPECT_EQ(Cella(g, 2, 1), QString::fromUtf8(c.concentrato));
        Pendio.Carichi[0].Tipo = CARICO_DISTRIBUITO;
        lista->close();
        QCoreApplication::processEvents();
    }
    QLocale::setDefault(localePrima);
    ImpostazioniUnita = unitaPrima;
}

// ---- Accelerograms ---------------------------------------------------------

TEST_F(ElenchiDati, AccelerogramDeletionAsksAndKeepsTheOrder) {
    TreAccelerogrammi();
    auto* lista = new TfrmElencoAcc(nullptr);
    RisponditoreScritto r;
    r.Rispondi(IDNO);
    EXPECT_FALSE(lista->Button2Click());
    EXPECT_EQ(ContatoriLavoro.NumeroAccelerogrammi, 3);
    r.Rispondi(IDYES);
    EXPECT_TRUE(lista->Button2Click());
    ASSERT_EQ(ContatoriLavoro.NumeroAccelerogrammi, 2);
    EXPECT_STREQ(Accelerogrammi[0].Nome, "B");
    EXPECT_STREQ(Accelerogrammi[1].Nome, "C");
    EXPECT_EQ(Cella(lista->ZeGrid1, 2, 1), QStringLiteral("B"));
    EXPECT_TRUE(Modifica(notifiche.at(0)));
    Schermata("elenco_accelerogrammi.png", lista);
    r.Rispondi(IDYES);
    r.Rispondi(IDYES);
    EXPECT_TRUE(lista->Button2Click());
    EXPECT_TRUE(lista->Button2Click());
    EXPECT_EQ(ContatoriLavoro.NumeroAccelerogrammi, 0);
    EXPECT_EQ(Accelerogrammi, nullptr);
    EXPECT_FALSE(lista->Button2Click());  // empty list: nothing touched
    EXPECT_EQ(lista->ZeGrid1->RowCount(), 2);
    lista->close();
}

TEST_F(ElenchiDati, SourceChoiceAndImportFromFile) {
    TreAccelerogrammi();
    const std::vector<uint8_t> prima = Salvato();
    int scelta = 0;
    {
        TfrmDefAccelerogramma d(nullptr, &scelta);
        Schermata("scelta_accelerogramma.png", &d);
        RisponditoreScritto r;
        r.Rispondi(1);
        EXPECT_EQ(d.ShowModal(), 1);
        EXPECT_EQ(scelta, 0);  // accepted untouched
    }
    // Cancel of the choice: nothing happens.
    RisponditoreScritto r;
    r.Rispondi(2);
    ImpostaAccelerogrammiComando(nullptr);
    EXPECT_EQ(Salvato(), prima);
    EXPECT_TRUE(notifiche.empty());

    CartellaTemporanea cartella;
    const std::string file = (cartella.Percorso() / "irpinia.txt").string();
    {
        std::ofstream f(file);
        f << "0 0\n0.01 0.25\n0.02 -0.5\n";
    }
    const std::string rotto = (cartella.Percorso() / "rotto.txt").string();
    {
        std::ofstream f(rotto);
        f << "tempo accelerazione\n";
    }
    auto importa = [&](const std::string& percorso) {
        r.Rispondi([](RichiestaModale& q) {
            auto* d = qobject_cast<TfrmDefAccelerogramma*>(q.dialogo);
            if (!d) return 2;
            d->RadioG1->ClickVoce(1);
            d->Button1->click();
            return 0;
        });
        r.Rispondi([percorso](RichiestaModale& q) {
            auto* f = qobject_cast<QFileDialog*>(q.dialogo);
            if (!f) return 2;
            f->selectFile(QString::fromStdString(percorso));
            return 1;
        });
        ImpostaAccelerogrammiComando(nullptr);
    };
    importa(rotto);
    EXPECT_TRUE(r.Contiene("File accelerogramma non valido"));
    EXPECT_EQ(Salvato(), prima);
    importa(file);
    ASSERT_EQ(ContatoriLavoro.NumeroAccelerogrammi, 4);
    EXPECT_STREQ(Accelerogrammi[3].Nome, "irpinia");
    EXPECT_EQ(Accelerogrammi[3].NumeroValori, 3);
    EXPECT_DOUBLE_EQ(MassimoAccelerogramma(Accelerogrammi[3]), 0.5);
    EXPECT_STREQ(Accelerogrammi[2].Nome, "C");
    ASSERT_EQ(notifiche.size(), 1u);
    EXPECT_TRUE(Modifica(notifiche[0]));
    EXPECT_TRUE(Contiene(Salvato(), "irpinia"));
}

TEST_F(ElenchiDati, ScreenshotsOfTheEditorsInEnglish) {
    ProgettoEsempio progetto;
    Lingua = 1;
    RecordTerreno t = Terreni[0];
    TfrmDefTerrenoRoccia s(nullptr, 0, &t);
    EXPECT_EQ(s.btAccetta->text(), QStringLiteral("Accept"));
    Schermata("terreno_roccia_en.png", &s);
    t.TipoMateriale = 1;
    TfrmDefTerrenoRoccia roccia(nullptr, 0, &t);
    Schermata("terreno_roccia_rock_en.png", &roccia);
    RecordCarico c = Pendio.Carichi[0];
    c.Tipo = CARICO_CONCENTRATO;
    TfrmCaricoDistribuito k(nullptr, &c);
    EXPECT_EQ(k.windowTitle(), QStringLiteral("Concentrated load"));
    Schermata("carico_concentrato_en.png", &k);
}

}  // namespace
