// The intervention windows driven through their widgets: the kind chooser
// and the duplicate position, the anchor and reinforced-earth editors with
// their previews, the list with insert, edit, duplicate and delete, and the
// round trip of each change through the project file.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QComboBox>
#include <QWheelEvent>
#include <cmath>
#include <filesystem>
#include <functional>
#include <cstring>
#include <string>
#include <vector>

#include "../settings/AiutiImpostazioni.h"
#include "ApplicazioneProva.h"
#include "CartellaTemporanea.h"
#include "Pl_notifica.h"
#include "U_statusfile.h"
#include "../../support/ProgettoEsempio.h"
#include "../../support/RegistroMessaggi.h"
#include "Dati.h"
#include "QtRisponditore.h"
#include "Radiog.h"
#include "U_anteprimaintervento.h"
#include "U_frmgradoni.h"
#include "U_frminterventiinseriti.h"
#include "U_frmmaterialeintervento.h"
#include "U_frmmuro.h"
#include "U_frmparatia.h"
#include "U_frmterraarmata.h"
#include "U_frmtipointervento.h"
#include "U_frmtirante.h"
#include "U_muro.h"
#include "U_paratia.h"
#include "U_pendio.h"
#include "U_schedatiranti.h"
#include "U_terraarmata.h"
#include "U_tirante.h"
#include "Ze_files.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"
#include "Zecheck.h"
#include "Zecombo.h"
#include "Zeedit.h"
#include "Zegrid.h"

namespace {

class Interventi : public ConApplicazione, public ::testing::Test {
protected:
    void TearDown() override { Lingua = 0; }
};

std::vector<uint8_t> Record(const cIntervento* r) {
    BinWriter w;
    ScriviIntervento(w, r);
    return w.Buffer();
}

// Types a value into a bound edit and leaves it, as the user does.
void Scrivi(TZeEdit* e, const QString& testo) {
    e->setText(testo);
    e->GetValue();
    emit e->editingFinished();
}

// Picks an item of a bound list, as the user does.
void Scegli(TZeCombo* c, int i) {
    c->setCurrentIndex(i);
    emit c->activated(i);
}

void Screenshot(QWidget* w, const char* nome) {
    w->resize(w->size().boundedTo(QSize(1280, 800)));
    const QImage img = w->grab().toImage();
    EXPECT_LE(img.width(), 1280);
    EXPECT_LE(img.height(), 800);
    EXPECT_TRUE(img.save(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(nome))));
}

// How many pixels of the image are not white.
int Disegnati(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++n;
    return n;
}

// The model's records as the project file holds them after a save and a reopen.
std::vector<std::vector<uint8_t>> RecordDopoRiapertura() {
    BinWriter w;
    EXPECT_EQ(1, ScriviDatiProgetto(w));
    EXPECT_EQ(1, LeggiDatiProgetto(w.Buffer()));
    std::vector<std::vector<uint8_t>> r;
    for (int i = 0; i < Pendio.NumeroInterventi; ++i) r.push_back(Record(Pendio.Interventi[i]));
    return r;
}

std::vector<std::vector<uint8_t>> RecordModello() {
    std::vector<std::vector<uint8_t>> r;
    for (int i = 0; i < Pendio.NumeroInterventi; ++i) r.push_back(Record(Pendio.Interventi[i]));
    return r;
}

TEST_F(Interventi, KindChooserAndDuplicatePosition) {
    int tipo = 0;
    {
        TfrmTipoIntervento d(nullptr, &tipo);
        EXPECT_EQ(d.RadioG1->ItemIndex(), 0);
        d.RadioG1->ClickVoce(4);
        EXPECT_EQ(tipo, 4);
        Screenshot(&d, "interventi_tipo.png");
    }
    Lingua = 1;
    {
        TfrmTipoIntervento d(nullptr, &tipo);
        EXPECT_EQ(d.btHelp->text(), QStringLiteral("Help"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Retaining structure type"));
    }
    Lingua = 0;
    double x = 13.5, scavo = 0.0;
    TfrmPosIntervento p(nullptr, &x, &scavo);
    EXPECT_EQ(p.EditX->Valore(), 13.5);
    RegistroMessaggi reg;
    Scrivi(p.EditScavo, QStringLiteral("150"));
    EXPECT_EQ(scavo, 0.0);  // out of range: refused by the edit
    Scrivi(p.EditX, QStringLiteral("-4"));
    EXPECT_EQ(x, -4.0);
}

TEST_F(Interventi, AnchorDescriptionTypeAndLengths) {
    ProgettoEsempio progetto;
    cTirante t(PuntoR(20.0, 20.0));
    TfrmTirante d(nullptr, -1, &t);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Inserimento intervento"));
    d.Label12DblClick();
    EXPECT_STREQ(t.Nome, "Tirante attivo (L=20.00 D=20.00 a=15 N=15000.00)");
    EXPECT_EQ(d.EditNome->text(), QString::fromUtf8(t.Nome));
    EXPECT_FALSE(d.EditTaglio->isEnabled());
    d.RadioG1->ClickVoce(1);
    EXPECT_EQ(t.TipoTirante, 1);
    EXPECT_TRUE(d.EditTaglio->isEnabled());
    EXPECT_TRUE(d.LabelTiro->text().startsWith(QStringLiteral("Resistenza (minimo tra trazione e sfilamento) [")));
    d.Label12DblClick();  // a passive anchor is described as passive
    EXPECT_STREQ(t.Nome, "Tirante passivo (L=20.00 D=20.00 a=15 N=15000.00)");
    d.RadioG1->ClickVoce(0);
    EXPECT_FALSE(d.EditTaglio->isEnabled());

    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        auto* e = static_cast<TfrmTirante*>(q.dialogo);
        e->EditLunghezza->setText(QStringLiteral("8"));
        e->EditFondazione->setText(QStringLiteral("10"));
        e->btOk->click();
        EXPECT_TRUE(e->isVisible());  // refused: the window stays open
        e->EditLunghezza->setText(QStringLiteral("10"));
        e->btOk->click();             // equal lengths pass
        return 0;
    });
    EXPECT_EQ(d.ShowModal(), 1);
    EXPECT_EQ(r.Richieste().size(), 2u);  // the dialog, then one message box
    EXPECT_TRUE(r.Contiene("Attenzione: lunghezze tirante incompatibili!"));
}

TEST_F(Interventi, AnchorPositionModesAndOverlap) {
    ProgettoEsempio progetto;
    // Mode 0: a new abscissa seats the anchor on the profile there.
    cTirante a(PuntoR(10.0, 5.0));
    {
        TfrmTirante d(nullptr, -1, &a);
        RisponditoreScritto r;
        r.Rispondi([](RichiestaModale& q) {
            static_cast<TfrmTirante*>(q.dialogo)->EditX->setText(QStringLiteral("45"));
            return 1;
        });
        EXPECT_NE(d.ShowModal(), 1);  // the sample's own anchor already stands at (45, 30)
        EXPECT_TRUE(r.Contiene("posizione intervento coincidente"));
    }
    EXPECT_NEAR(a.Posizione.y, 30.0, 1e-9);
    // Mode 1: the abscissa where the ground reaches the ordinate.
    cTirante b(PuntoR(10.0, 20.0));
    TfrmTirante d(nullptr, -1, &b);
    d.RadioG2->ClickVoce(1);
    EXPECT_FALSE(d.EditX->isEnabled());
    EXPECT_TRUE(d.EditY->isEnabled());
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        static_cast<TfrmTirante*>(q.dialogo)->EditY->setText(QStringLiteral("36"));
        return 1;
    });
    EXPECT_EQ(d.ShowModal(), 1);
    EXPECT_NEAR(b.Posizione.x, 54.0, 1e-9);
    EXPECT_NEAR(b.Posizione.y, 36.0, 1e-9);
}

TEST_F(Interventi, DescriptionIsBoundedAndKeepsAccentsThroughTheFile) {
    ProgettoEsempio progetto;
    ASSERT_GE(Pendio.NumeroInterventi, 1);
    cTirante* t = static_cast<cTirante*>(Pendio.Interventi[0]);
    TfrmTirante d(nullptr, 0, t);
    // 64 characters, 65 bytes: cut to the 63 the field holds, at a character boundary.
    const QString lungo = QString(61, QLatin1Char('a')) + QString::fromUtf8("èab");
    Scrivi(d.EditNome, lungo);
    EXPECT_EQ(std::string(t->Nome), std::string(61, 'a') + "è");
    std::strcpy(t->Nome, "Tirante è");
    RecordDopoRiapertura();
    EXPECT_STREQ(Pendio.Interventi[0]->Nome, "Tirante è");
}

TEST_F(Interventi, ReinforcedEarthSlopeTestAtTwentyDegrees) {
    struct Caso {
        double gradi;
        int inserito;
    };
    for (const Caso c : {Caso{20.0, 1}, Caso{19.9, 0}}) {
        ProgettoEsempio progetto;
        const int prima = Pendio.NumeroInterventi;
        // The slope face (30, 20)-(60, y) at the angle of the case.
        Pendio.Superfici[0].Polilinea.Vertice(2).y = 20.0 + 30.0 * std::tan(c.gradi * M_PI / 180.0);
        RisponditoreScritto r;
        r.Rispondi([](RichiestaModale& q) {
            auto* k = static_cast<TfrmTipoIntervento*>(q.dialogo);
            k->RadioG1->ClickVoce(4);
            k->btOk->click();
            return 0;
        });
        // Refused, the side is told and no editor opens.
        if (c.inserito) r.Rispondi([](RichiestaModale& q) {
            auto* e = static_cast<TfrmTerraArmata*>(q.dialogo);
            Screenshot(e, "interventi_terraarmata.png");
            EXPECT_GT(Disegnati(e->ImmagineAnteprima()), 0);
            e->btOk->click();
            return 0;
        });
        EXPECT_EQ(InserisciIntervento(PuntoR(45.0, 0.0), 1), c.inserito) << c.gradi;
        EXPECT_EQ(Pendio.NumeroInterventi, prima + c.inserito);
        EXPECT_EQ(r.Contiene("non ammissibile (alpha<20°)"), c.inserito == 0);
        if (c.inserito) {
            // Seated on the side's right-hand end, as high as its rise.
            const cIntervento* t = nullptr;
            for (int i = 0; i < Pendio.NumeroInterventi; ++i)
                if (Pendio.Interventi[i]->Tipo == TIPO_TERRA_ARMATA) t = Pendio.Interventi[i];
            ASSERT_NE(t, nullptr);
            EXPECT_DOUBLE_EQ(t->Posizione.x, 60.0);
            EXPECT_NEAR(static_cast<const cTerraArmata*>(t)->AltezzaBlocco, 30.0 * std::tan(20.0 * M_PI / 180.0), 1e-9);
        }
    }
}

// The reinforced-earth editor seats the block on the side under its
// abscissa, takes that side's rise as height, and refuses a gentle side
// while the block is active.
TEST_F(Interventi, ReinforcedEarthAcceptSeatsOnTheSideAndTestsItsSlope) {
    ProgettoEsempio progetto;
    cTerraArmata t(PuntoR(60.0, 40.0));
    t.AltezzaBlocco = 20.0;
    {
        TfrmTerraArmata d(nullptr, -1, &t);
        EXPECT_FALSE(d.EditAltezza->isEnabled());
        RisponditoreScritto r;
        r.Rispondi([](RichiestaModale& q) {
            Scrivi(static_cast<TfrmTerraArmata*>(q.dialogo)->EditX, QStringLiteral("40"));
            return 1;
        });
        EXPECT_EQ(d.ShowModal(), 1);
    }
    EXPECT_EQ(t.Posizione.x, 60.0);
    EXPECT_EQ(t.Posizione.y, 40.0);
    EXPECT_NEAR(t.AltezzaBlocco, 20.0, 1e-9);

    // The slope face made gentle (10 degrees): refused on every accept
    // while active; inactive it passes and keeps its height.
    Pendio.Superfici[0].Polilinea.Vertice(2).y = 20.0 + 30.0 * std::tan(10.0 * M_PI / 180.0);
    t.AssegnaPosizione(Pendio.Superfici[0].Polilinea.Vertice(2));
    TfrmTerraArmata d(nullptr, -1, &t);
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        auto* e = static_cast<TfrmTerraArmata*>(q.dialogo);
        e->btOk->click();
        e->btOk->click();
        EXPECT_TRUE(e->isVisible());
        e->CheckAttivo->click();
        e->btOk->click();
        return 0;
    });
    EXPECT_EQ(d.ShowModal(), 1);
    int avvisi = 0;
    for (const std::string& m : r.Testi()) avvisi += m.find("Pendenza tratto profilo non congruente") != std::string::npos;
    EXPECT_EQ(avvisi, 2);
    EXPECT_EQ(t.Attivo, 0);
}

TEST_F(Interventi, CancelRestoresAndTheModelWaitsForAccept) {
    ProgettoEsempio progetto;
    const std::vector<uint8_t> prima = Record(Pendio.Interventi[0]);
    RisponditoreScritto r;
    r.Rispondi([&prima](RichiestaModale& q) {
        auto* e = static_cast<TfrmTirante*>(q.dialogo);
        Scrivi(e->EditLunghezza, QStringLiteral("30"));
        e->RadioG1->ClickVoce(1);
        e->CheckAttivo->click();
        e->Label12DblClick();
        EXPECT_EQ(Record(Pendio.Interventi[0]), prima);  // only the copy changed
        return 2;
    });
    EXPECT_EQ(ModificaIntervento(0), 0);
    EXPECT_EQ(Record(Pendio.Interventi[0]), prima);
    // Accepted without a change: 0; with a change: 1, and the change stays.
    r.Rispondi(1);
    EXPECT_EQ(ModificaIntervento(0), 0);
    r.Rispondi([](RichiestaModale& q) {
        Scrivi(static_cast<TfrmTirante*>(q.dialogo)->EditLunghezza, QStringLiteral("25"));
        return 1;
    });
    EXPECT_EQ(ModificaIntervento(0), 1);
    EXPECT_EQ(static_cast<cTirante*>(Pendio.Interventi[0])->Lunghezza, 25.0);
}

TEST_F(Interventi, ListInsertEditDuplicateDeleteRoundTrip) {
    ProgettoEsempio progetto;
    TfrmInterventiInseriti l(nullptr);
    EXPECT_EQ(l.ZeGrid1->DataRowCount, Pendio.NumeroInterventi);
    RisponditoreScritto r;
    // Add an anchor: the chooser, then the editor accepted.
    r.Rispondi([](RichiestaModale& q) {
        auto* k = static_cast<TfrmTipoIntervento*>(q.dialogo);
        k->RadioG1->ClickVoce(2);
        k->btOk->click();
        return 0;
    });
    r.Rispondi([](RichiestaModale& q) {
        auto* e = static_cast<TfrmTirante*>(q.dialogo);
        Screenshot(e, "interventi_tirante.png");
        EXPECT_GT(Disegnati(e->ImmagineAnteprima()), 0);
        e->EditX->setText(QStringLiteral("12.5"));
        return 1;
    });
    const int n = Pendio.NumeroInterventi;
    l.btaddClick();
    ASSERT_EQ(Pendio.NumeroInterventi, n + 1);
    EXPECT_EQ(l.ZeGrid1->DataRowCount, n + 1);
    EXPECT_EQ(RecordDopoRiapertura(), RecordModello());
    l.Aggiorna();

    // Duplicate the one at 12.5: 13.5 is proposed, with no excavation.
    int i125 = -1;
    for (int i = 0; i < Pendio.NumeroInterventi; ++i)
        if (Pendio.Interventi[i]->Posizione.x == 12.5) i125 = i;
    ASSERT_GE(i125, 0);
    l.ZeGrid1->SetCurrentDataRow(i125 + 1);
    r.Rispondi([](RichiestaModale& q) {
        auto* p = static_cast<TfrmPosIntervento*>(q.dialogo);
        EXPECT_EQ(p->EditX->Valore(), 13.5);
        EXPECT_EQ(p->EditScavo->Valore(), 0.0);
        return 1;
    });
    l.sbCopyClick();
    ASSERT_EQ(Pendio.NumeroInterventi, n + 2);
    EXPECT_EQ(Pendio.Interventi[i125 + 1]->Posizione.x, 13.5);
    EXPECT_EQ(RecordDopoRiapertura(), RecordModello());
    l.Aggiorna();

    // Edit through the list.
    l.ZeGrid1->SetCurrentDataRow(i125 + 2);
    l.AggiornaInterventoCorrente();
    EXPECT_TRUE(l.GroupBox1->title().startsWith(QStringLiteral("Intervento corrente n° ")));
    r.Rispondi([](RichiestaModale& q) {
        Scrivi(static_cast<TfrmTirante*>(q.dialogo)->EditInterasse, QStringLiteral("3"));
        return 1;
    });
    l.btModClick();
    EXPECT_EQ(static_cast<cTirante*>(Pendio.Interventi[i125 + 1])->Interasse, 3.0);
    EXPECT_EQ(RecordDopoRiapertura(), RecordModello());
    l.Aggiorna();

    // Delete asks first; No keeps it, Yes removes that very one.
    Screenshot(&l, "interventi_lista.png");
    l.ZeGrid1->SetCurrentDataRow(i125 + 2);
    const cIntervento* scelto = Pendio.Interventi[i125 + 1];
    r.Rispondi(7);
    l.btdelClick();
    EXPECT_EQ(Pendio.NumeroInterventi, n + 2);
    r.Rispondi(6);
    l.btdelClick();
    ASSERT_EQ(Pendio.NumeroInterventi, n + 1);
    for (int i = 0; i < Pendio.NumeroInterventi; ++i) EXPECT_NE(Pendio.Interventi[i], scelto);
    EXPECT_EQ(RecordDopoRiapertura(), RecordModello());

    // Activation commands.
    l.Aggiorna();
    l.Disattivatuttigliinterventi1Click();
    for (int i = 0; i < Pendio.NumeroInterventi; ++i) EXPECT_EQ(Pendio.Interventi[i]->Attivo, 0);
}

TEST_F(Interventi, SheetPileChecksAndAnchorRows) {
    ProgettoEsempio progetto;
    cParatia p(PuntoR(80.0, 42.0));
    TfrmParatia d(nullptr, -1, &p);
    Screenshot(&d, "interventi_paratia.png");
    // The first anchor 0.4 m below the head, the next 0.4 m lower.
    d.Tiranti->btadd2Click();
    ASSERT_EQ(p.NumeroTiranti, 1);
    EXPECT_NEAR(p.Tiranti[0]->Posizione.y, 41.6, 1e-9);
    EXPECT_NEAR(d.Tiranti->ProfonditaTirante, 0.4, 1e-9);
    d.Tiranti->btadd2Click();
    ASSERT_EQ(p.NumeroTiranti, 2);
    EXPECT_NEAR(p.Tiranti[1]->Posizione.y, 41.2, 1e-9);
    Scrivi(d.Tiranti->EditLunghezza, QStringLiteral("12"));
    EXPECT_EQ(p.Tiranti[1]->Lunghezza, 12.0);
    EXPECT_GT(Disegnati(d.ImmagineAnteprima()), 0);

    // Micropiles 0.1 m across cannot hold a 120 mm tube; 88.8 mm passes.
    Scegli(d.ZeCombo2, PALI_MICROPALI);
    EXPECT_EQ(p.TipoPali, PALI_MICROPALI);
    EXPECT_TRUE(d.EditTubolare->isEnabled());
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        auto* e = static_cast<TfrmParatia*>(q.dialogo);
        e->EditDiametro->setText(QStringLiteral("0.1"));
        e->EditTubolare->setText(QStringLiteral("120"));
        e->btOk->click();
        EXPECT_TRUE(e->isVisible());
        e->EditTubolare->setText(QStringLiteral("88.8"));
        e->EditScavo->setText(QStringLiteral("11"));  // deeper than the wall
        e->btOk->click();
        EXPECT_TRUE(e->isVisible());
        // A wall 0.3 m high: both anchors stand below its toe and go,
        // each with its warning.
        e->EditScavo->setText(QStringLiteral("0.3"));  // as deep as the wall passes
        e->EditAltezza->setText(QStringLiteral("0.3"));
        e->btOk->click();
        return 0;
    });
    EXPECT_EQ(d.ShowModal(), 1);
    EXPECT_TRUE(r.Contiene("diametro tubolare maggiore"));
    EXPECT_TRUE(r.Contiene("altezza di scavo maggiore"));
    int avvisi = 0;
    for (const QString& n : r.Richieste()) avvisi += n == QStringLiteral("QMessageBox");
    EXPECT_EQ(avvisi, 4);
    EXPECT_EQ(p.NumeroTiranti, 0);

    Lingua = 1;
    cParatia q(PuntoR(80.0, 42.0));
    q.TipoPali = PALI_MATERIALE_GENERICO;
    TfrmParatia en(nullptr, -1, &q);
    ASSERT_EQ(en.ZeCombo2->count(), 3);
    EXPECT_EQ(en.ZeCombo2->currentIndex(), 2);
    EXPECT_EQ(en.ZeCombo2->itemText(0), QStringLiteral("Piles"));
}

// The anchor tab: its grid, where Add puts each anchor, and Delete.
TEST_F(Interventi, AnchorRowsGridSpacingAndDelete) {
    ProgettoEsempio progetto;
    cParatia p(PuntoR(80.0, 42.0));
    p.Lunghezza = 2.1;  // base at 39.9
    TfrmParatia d(nullptr, -1, &p);
    SchedaTiranti* s = d.Tiranti;
    ZeGrid* g = s->Griglia;
    struct Colonna {
        const char* titolo;
        TipoUnita unita;
        int allineamento;
    };
    const Colonna attese[3] = {{"N°", UDIM, taCentro}, {"X ", LUNG1, taDestra}, {"D ", LUNG2, taDestra}};
    ASSERT_EQ(g->NumeroColonne(), 3);
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(g->Colonna(c)->Header, attese[c - 1].titolo);
        EXPECT_EQ(g->Colonna(c)->Unita, attese[c - 1].unita);
        EXPECT_EQ(g->Colonna(c)->TextAlign, attese[c - 1].allineamento);
        EXPECT_EQ(g->Colonna(c)->HeaderFont.Nome, "Arial");
        EXPECT_EQ(g->Colonna(c)->HeaderFont.Dimensione, 8);
        EXPECT_EQ(g->Colonna(c)->HeaderFont.Colore, clBlack);
    }

    // The first 0.4 m below the head; a 30 cm anchor puts the next 0.6 m
    // lower, a 20 cm one 0.4 m, but never below the base; once one
    // reaches the base Add does nothing.
    s->btadd2Click();
    Scrivi(s->EditDiametro, QStringLiteral("30"));
    ASSERT_EQ(p.NumeroTiranti, 1);
    EXPECT_EQ(p.Tiranti[0]->Diametro, 30.0);
    std::vector<double> quote;
    for (int k = 0; k < 6; ++k) s->btadd2Click();
    for (int k = 0; k < p.NumeroTiranti; ++k) quote.push_back(p.Tiranti[k]->Posizione.y);
    const std::vector<double> attesi = {41.6, 41.0, 40.6, 40.2, 39.9};
    ASSERT_EQ(quote.size(), attesi.size());
    for (size_t k = 0; k < attesi.size(); ++k) EXPECT_NEAR(quote[k], attesi[k], 1e-9) << k;
    EXPECT_EQ(g->DataRowCount, 5);
    EXPECT_EQ(g->CurrentDataRow, 5);
    EXPECT_NEAR(s->ProfonditaTirante, 2.1, 1e-9);

    // The cells: row number, depth below the head, drilling diameter.
    auto cella = [g](int c, int r) {
        QVariant v;
        g->OnCellLoaded(g, c, r, v);
        return g->ConvertDataToGrid(c, v);
    };
    EXPECT_EQ(cella(1, 2), QStringLiteral("2"));
    EXPECT_EQ(cella(2, 2).toDouble(), 1.0);
    EXPECT_EQ(cella(3, 1).toDouble(), 30.0);
    EXPECT_EQ(cella(3, 2).toDouble(), 20.0);

    // A row change writes nothing new; an edit goes to the anchor of the row.
    g->SetCurrentDataRow(2);
    g->OnRowChanged(g, 5, 2);
    EXPECT_NEAR(s->ProfonditaTirante, 1.0, 1e-9);
    Scrivi(s->EditProfondita, QStringLiteral("1.2"));
    EXPECT_NEAR(p.Tiranti[1]->Posizione.y, 40.8, 1e-9);
    EXPECT_EQ(p.Tiranti[1]->Posizione.x, 80.0);

    // Deleting every anchor leaves a default anchor of no host; committing
    // it then changes nothing.
    while (p.NumeroTiranti > 0) s->btDel2Click();
    EXPECT_EQ(g->DataRowCount, 0);
    EXPECT_EQ(s->ProfonditaTirante, 0.0);
    EXPECT_EQ(s->TiranteCorrente.Lunghezza, cTirante().Lunghezza);
    const std::vector<uint8_t> vuota = Record(&p);
    Scrivi(s->EditLunghezza, QStringLiteral("30"));
    EXPECT_EQ(Record(&p), vuota);

    // Passive: the resistance label and the shear edit; back to active the
    // edit is disabled and keeps its value.
    s->btadd2Click();
    s->RadioG1->ClickVoce(1);
    EXPECT_TRUE(s->EditTaglio->isEnabled());
    EXPECT_TRUE(s->LabelTiro->text().startsWith(QStringLiteral("Resistenza (minimo tra trazione e sfilamento) [")));
    Scrivi(s->EditTaglio, QStringLiteral("700"));
    s->RadioG1->ClickVoce(0);
    EXPECT_FALSE(s->EditTaglio->isEnabled());
    EXPECT_EQ(p.Tiranti[0]->ResistenzaUtente, 700.0);
    EXPECT_EQ(p.Tiranti[0]->TipoTirante, 0);
}

TEST_F(Interventi, WallAnchorsPileRowsAndChecks) {
    ProgettoEsempio progetto;
    cMuro m(PuntoR(80.0, 42.0));
    m.AltezzaScavo = m.AltezzaParamento;
    TfrmMuro d(nullptr, -1, &m);
    d.Tiranti->btadd2Click();
    ASSERT_EQ(m.NumeroTiranti, 1);
    EXPECT_NEAR(m.Tiranti[0]->Posizione.y, 42.0 - 0.4, 1e-9);
    // A new pile row: every field has its value, the kind included.
    d.btAddClick();
    ASSERT_EQ(m.NumeroPali, 1);
    EXPECT_EQ(m.Pali[0]->TipoPali, PALI_CALCESTRUZZO);
    EXPECT_EQ(m.Pali[0]->InterassePali, 1.0);
    EXPECT_EQ(m.Pali[0]->DiametroTubolare, 88.8);
    EXPECT_FALSE(d.ZeCombo1->isEnabled());  // pile rows exclude a shear key
    Screenshot(&d, "interventi_muro.png");
    EXPECT_GT(Disegnati(d.ImmagineAnteprima()), 0);

    Scegli(d.ZeCombo2, PALI_MICROPALI);
    EXPECT_EQ(m.Pali[0]->TipoPali, PALI_MICROPALI);
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        auto* e = static_cast<TfrmMuro*>(q.dialogo);
        e->EditDiametroPalo->setText(QStringLiteral("0.1"));
        e->EditTubolare->setText(QStringLiteral("120"));
        e->BtOk->click();
        EXPECT_TRUE(e->isVisible());
        e->EditTubolare->setText(QStringLiteral("88.8"));
        e->BtOk->click();
        return 0;
    });
    EXPECT_EQ(d.ShowModal(), 1);
    EXPECT_TRUE(r.Contiene("diametro tubolare maggiore del diametro di perforazione del palo"));
    EXPECT_EQ(m.Pali[0]->DiametroTubolare, 88.8);

    // A stored wall with its shear key uphill: no pile rows can be added
    // until the key is removed, and then the key's sizes are disabled.
    Lingua = 1;
    cMuro en(PuntoR(80.0, 42.0));
    en.PosizioneDente = DENTE_MONTE;
    TfrmMuro de(nullptr, -1, &en);
    EXPECT_EQ(de.ZeCombo1->currentIndex(), DENTE_MONTE);
    EXPECT_FALSE(de.btAdd->isEnabled());
    EXPECT_FALSE(de.btDel->isEnabled());
    EXPECT_TRUE(de.EditAltDente->isEnabled());
    Scegli(de.ZeCombo1, DENTE_ASSENTE);
    EXPECT_EQ(en.PosizioneDente, DENTE_ASSENTE);
    EXPECT_TRUE(de.btAdd->isEnabled());
    EXPECT_FALSE(de.EditAltDente->isEnabled());
    // English lists the same three pile kinds: a generic row shows its kind.
    de.btAddClick();
    ASSERT_EQ(de.ZeCombo2->count(), 3);
    Scegli(de.ZeCombo2, PALI_MATERIALE_GENERICO);
    EXPECT_EQ(en.Pali[0]->TipoPali, PALI_MATERIALE_GENERICO);
    de.AggiornaCampiPalo();
    EXPECT_EQ(de.ZeCombo2->currentIndex(), PALI_MATERIALE_GENERICO);
    EXPECT_EQ(de.ZeCombo2->currentText(), QStringLiteral("Generic material"));
    EXPECT_FALSE(de.EditTubolare->isEnabled());
    de.Pagine->setCurrentIndex(2);
    Screenshot(&de, "interventi_muro_pali_en.png");
}

TEST_F(Interventi, MaterialDialogChecksPercentagesAndCancelRestores) {
    cMuro m(PuntoR(0.0, 0.0));
    const std::vector<uint8_t> prima = Record(&m);
    {
        TfrmMaterialeIntervento d(nullptr, -1, &m);
        EXPECT_FALSE(d.Panel1->isHidden());
        EXPECT_TRUE(d.Panel2->isHidden());
        RisponditoreScritto r;
        r.Rispondi([](RichiestaModale& q) {
            auto e = q.dialogo->findChildren<TZeEdit*>();
            e[1]->setText(QStringLiteral("0.1"));  // tension zone under the compression zone
            static_cast<TfrmMaterialeIntervento*>(q.dialogo)->btOk->click();
            EXPECT_TRUE(q.dialogo->isVisible());
            return 2;
        });
        EXPECT_EQ(d.ShowModal(), 2);
        EXPECT_TRUE(r.Contiene("Percentuale armatura zona compressa maggiore"));
    }
    EXPECT_EQ(Record(&m), prima);
    cParatia p(PuntoR(0.0, 0.0));
    p.TipoPali = PALI_MATERIALE_GENERICO;
    TfrmMaterialeIntervento d(nullptr, 1, &p);
    EXPECT_TRUE(d.Panel1->isHidden());
    EXPECT_TRUE(d.Label14->text().isEmpty());
    Screenshot(&d, "interventi_materiale.png");
}

// The pile panel enables what the pile kind and the caller allow.
TEST_F(Interventi, MaterialPilePanelFollowsKindAndMode) {
    struct Caso {
        int tipo;
        int modo;  // 0 a wall's pile row, 1 a sheet-pile wall
        // Rbk, %, cover, bars, fyk, area, inertia, modulus, moment, shear
        std::vector<bool> abilitati;
        bool nota;
    };
    const Caso casi[] = {
        {PALI_CALCESTRUZZO, 1, {1, 1, 1, 1, 1, 0, 0, 0, 0, 0}, true},
        {PALI_MICROPALI, 0, {1, 0, 0, 0, 1, 0, 0, 0, 0, 0}, false},
        {PALI_MATERIALE_GENERICO, 1, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1}, false},
        {PALI_MATERIALE_GENERICO, 0, {0, 0, 0, 0, 0, 1, 1, 1, 1, 0}, false},
    };
    for (const Caso& c : casi) {
        cParatia p(PuntoR(0.0, 0.0));
        p.TipoPali = c.tipo;
        TfrmMaterialeIntervento d(nullptr, c.modo, &p);
        const auto e = d.Panel2->findChildren<TZeEdit*>();
        ASSERT_EQ(e.size(), c.abilitati.size());
        for (qsizetype k = 0; k < e.size(); ++k)
            EXPECT_EQ(e[k]->isEnabled(), c.abilitati[static_cast<size_t>(k)]) << c.tipo << " " << c.modo << " " << k;
        EXPECT_EQ(d.Label14->text().isEmpty(), !c.nota);
    }
    // A wall accepts equal percentages; in English its labels are translated,
    // a pile panel keeps its Italian ones.
    Lingua = 1;
    cMuro m(PuntoR(0.0, 0.0));
    m.PercentualeCompressa = m.PercentualeTesa;
    {
        TfrmMaterialeIntervento d(nullptr, -1, &m);
        QStringList testi;
        for (QLabel* l : d.Panel1->findChildren<QLabel*>()) testi << l->text();
        EXPECT_TRUE(testi.contains(QStringLiteral("---")));
        EXPECT_TRUE(testi.filter(QStringLiteral("Percentage steel tense area [%]")).size() == 1);
        RisponditoreScritto r;
        r.Rispondi(1);
        EXPECT_EQ(d.ShowModal(), 1);
        EXPECT_TRUE(r.Testi().empty());
    }
    cParatia p(PuntoR(0.0, 0.0));
    TfrmMaterialeIntervento d(nullptr, 1, &p);
    QStringList testi;
    for (QLabel* l : d.Panel2->findChildren<QLabel*>()) testi << l->text();
    EXPECT_EQ(testi.filter(QStringLiteral("Rbk calcestruzzo")).size(), 1);
}

// Closing the wall editor: the excavation must lie between half the facing
// height and the whole of it; pile rows past the foundation go with one
// warning however many they are.
TEST_F(Interventi, WallClosingChecksExcavationAndPileRows) {
    ProgettoEsempio progetto;
    struct Caso {
        const char* scavo;
        bool accettato;
    };
    for (const Caso c : {Caso{"1.5", true}, Caso{"3", true}, Caso{"1.49", false}, Caso{"3.01", false}}) {
        cMuro m(PuntoR(80.0, 42.0));
        TfrmMuro d(nullptr, -1, &m);
        RisponditoreScritto r;
        r.Rispondi([&c](RichiestaModale& q) {
            auto* e = static_cast<TfrmMuro*>(q.dialogo);
            e->EditScavo->setText(QString::fromLatin1(c.scavo));
            e->BtOk->click();
            return 0;
        });
        EXPECT_EQ(d.ShowModal() == 1, c.accettato) << c.scavo;
        EXPECT_EQ(r.Contiene("L'altezza di scavo deve essere maggiore del 50%"), !c.accettato) << c.scavo;
    }

    cMuro m(PuntoR(80.0, 42.0));
    m.AltezzaScavo = m.AltezzaParamento;
    TfrmMuro d(nullptr, -1, &m);
    for (int k = 0; k < 4; ++k) d.btAddClick();
    ASSERT_EQ(m.NumeroPali, 4);
    ASSERT_GT(m.Sagoma.NumeroVertici(), 4);
    const double xf = m.Sagoma.Vertice(4)->x, b = m.LunghezzaFondazione;
    int dentro = 0;
    for (int k = 0; k < m.NumeroPali; ++k)
        dentro += m.Pali[k]->Posizione.x - 0.25 >= xf && m.Pali[k]->Posizione.x + 0.25 <= xf + b;
    ASSERT_LT(dentro, 3);  // at least two go
    RisponditoreScritto r;
    r.Rispondi(1);
    EXPECT_EQ(d.ShowModal(), 1);
    EXPECT_EQ(m.NumeroPali, dentro);
    int avvisi = 0;
    for (const std::string& t : r.Testi()) avvisi += t.find("I pali esterni al muro saranno cancellati") != std::string::npos;
    EXPECT_EQ(avvisi, 1);
    EXPECT_EQ(d.ZeGrid1->DataRowCount, dentro);
}

TEST_F(Interventi, RefusedMoveLeavesTheWholeWallAsItWas) {
    ProgettoEsempio progetto;
    auto* m = new cMuro(PuntoR(80.0, 42.0));
    m->AltezzaScavo = m->AltezzaParamento;
    Pendio.AggiungiIntervento(0, m);
    int i = -1;
    for (int k = 0; k < Pendio.NumeroInterventi; ++k)
        if (Pendio.Interventi[k] == m) i = k;
    ASSERT_GE(i, 0);
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        auto* e = static_cast<TfrmMuro*>(q.dialogo);
        e->Tiranti->btadd2Click();
        e->btAddClick();
        e->BtOk->click();
        return 0;
    });
    ASSERT_EQ(ModificaIntervento(i), 1);
    const std::vector<uint8_t> prima = Record(Pendio.Interventi[i]);
    // Moved onto the sample's anchor: refused, then cancelled.
    r.Rispondi([](RichiestaModale& q) {
        auto* e = static_cast<TfrmMuro*>(q.dialogo);
        e->EditX->setText(QStringLiteral("45"));
        e->BtOk->click();
        EXPECT_TRUE(e->isVisible());
        return 2;
    });
    EXPECT_EQ(ModificaIntervento(i), 0);
    EXPECT_TRUE(r.Contiene("posizione intervento coincidente"));
    EXPECT_EQ(Record(Pendio.Interventi[i]), prima);
    EXPECT_EQ(static_cast<cMuro*>(Pendio.Interventi[i])->Pali[0]->Posizione.x, 80.0);
}

// One kind of intervention as the list drives it: where its editor puts a
// new one, and the changes a user makes in its editor (through the widgets,
// the owned anchors and pile rows included).
struct CasoTipo {
    int tipo;
    double x;  // abscissa typed in the editor of a new one (reinforced earth: its side decides)
    std::function<void(QDialog*)> modifica;
};

// The abscissa field of any intervention editor.
TZeEdit* CampoX(QDialog* d) {
    if (auto* e = qobject_cast<TfrmMuro*>(d)) return e->EditX;
    if (auto* e = qobject_cast<TfrmParatia*>(d)) return e->EditX;
    if (auto* e = qobject_cast<TfrmTirante*>(d)) return e->EditX;
    if (auto* e = qobject_cast<TfrmGradoni*>(d)) return e->EditPosizione;
    return nullptr;
}

// The description field of any intervention editor.
TZeEdit* CampoNome(QDialog* d) {
    if (auto* e = qobject_cast<TfrmMuro*>(d)) return e->EditNome;
    if (auto* e = qobject_cast<TfrmParatia*>(d)) return e->EditNome;
    if (auto* e = qobject_cast<TfrmTirante*>(d)) return e->EditNome;
    if (auto* e = qobject_cast<TfrmGradoni*>(d)) return e->EditNome;
    if (auto* e = qobject_cast<TfrmTerraArmata*>(d)) return e->EditNome;
    return nullptr;
}

const std::vector<CasoTipo>& CasiTipo() {
    static const std::vector<CasoTipo> casi = {
        {TIPO_MURO, 90.0,
         [](QDialog* d) {
             auto* e = static_cast<TfrmMuro*>(d);
             e->Tiranti->btadd2Click();
             e->btAddClick();
             Scrivi(e->EditParamento, QStringLiteral("4"));
             Scrivi(e->EditScavo, QStringLiteral("3"));
             TfrmMaterialeIntervento m(e, -1, e->Muro);  // the wall's material, accepted
             RisponditoreScritto r;
             r.Rispondi([](RichiestaModale& q) {
                 Scrivi(q.dialogo->findChildren<TZeEdit*>()[0], QStringLiteral("300"));
                 return 1;
             });
             EXPECT_EQ(m.ShowModal(), 1);
         }},
        {TIPO_PARATIA, 85.0,
         [](QDialog* d) {
             auto* e = static_cast<TfrmParatia*>(d);
             e->Tiranti->btadd2Click();
             Scrivi(e->Tiranti->EditLunghezza, QStringLiteral("18"));
             Scegli(e->ZeCombo2, PALI_MICROPALI);
             Scrivi(e->EditAltezza, QStringLiteral("12"));
         }},
        {TIPO_TIRANTE, 20.0,
         [](QDialog* d) {
             auto* e = static_cast<TfrmTirante*>(d);
             Scrivi(e->EditLunghezza, QStringLiteral("25"));
             e->RadioG1->ClickVoce(1);
             Scrivi(e->EditTaglio, QStringLiteral("800"));
         }},
        {TIPO_GRADONE, 80.0,
         [](QDialog* d) {
             auto* e = static_cast<TfrmGradoni*>(d);
             Scrivi(e->ZeEditNumero, QStringLiteral("4"));
             Scrivi(e->ZeEditAltezza, QStringLiteral("0.8"));
             Scegli(e->ZeCombo3, 2);
         }},
        {TIPO_TERRA_ARMATA, 0.0,
         [](QDialog* d) {
             auto* e = static_cast<TfrmTerraArmata*>(d);
             Scrivi(e->EditInterasse, QStringLiteral("0.4"));
             Scrivi(e->EditTrazione, QStringLiteral("1200"));
             Scrivi(e->EditBase, QStringLiteral("5"));
         }},
    };
    return casi;
}

// The model's records after the project went through its files: saved into
// a project folder, the state cleared, the project opened again.
std::vector<std::vector<uint8_t>> RecordDopoFile() {
    CartellaTemporanea t("interventi");
    std::filesystem::create_directories(t / "lavoro");
    const std::string vrn = (t / "lavoro.vrn").generic_string();
    FileStato.ImpostaCartellaProgetto(vrn);
    EXPECT_EQ(1, FileStato.ScriviFileStato(vrn));
    EXPECT_EQ(1, SalvaDati(0));
    LiberaDati();
    NuovoLavoro();
    EXPECT_EQ(0, Pendio.NumeroInterventi);
    int legacy = -1;
    EXPECT_EQ(1, FileStato.LeggiFileStato(vrn));
    EXPECT_EQ(1, LeggiDati(vrn, legacy));
    FileStato.CartellaProgetto.clear();
    return RecordModello();
}

int IndiceDi(const cIntervento* r) {
    for (int i = 0; i < Pendio.NumeroInterventi; ++i)
        if (Pendio.Interventi[i] == r) return i;
    return -1;
}

int IndiceTipo(int tipo, int dopo = -1) {
    for (int i = dopo + 1; i < Pendio.NumeroInterventi; ++i)
        if (Pendio.Interventi[i]->Tipo == tipo) return i;
    return -1;
}

// The bits of the notifications after the first `visti`, or'ed; -1 when
// none came. `visti` moves on to the end.
int NuoveNotifiche(const RegistroNotifiche& n, size_t& visti) {
    int b = n.Bits().size() > visti ? 0 : -1;
    for (; visti < n.Bits().size(); ++visti) b |= n.Bits()[visti];
    return b;
}

// Every kind through the list window: insert, cancelled edit (the record
// comes back byte for byte), accepted edit without and with a change,
// duplicate and delete; after each step the project goes through its files
// and comes back the same.
TEST_F(Interventi, EveryKindRoundTripsThroughTheListAndTheFiles) {
    for (const CasoTipo& c : CasiTipo()) {
        SCOPED_TRACE(c.tipo);
        ProgettoEsempio progetto;
        TfrmInterventiInseriti l(nullptr);
        RegistroNotifiche notifiche;
        size_t visti = 0;
        RisponditoreScritto r;
        auto apri = [&r, &l](int i, std::function<int(QDialog*)> passo) {
            r.Rispondi([passo](RichiestaModale& q) { return passo(q.dialogo); });
            l.ZeGrid1->SetCurrentDataRow(i + 1);
            l.btModClick();
        };

        // Insert.
        r.Rispondi([c](RichiestaModale& q) {
            auto* k = static_cast<TfrmTipoIntervento*>(q.dialogo);
            k->RadioG1->ClickVoce(c.tipo);
            k->btOk->click();
            return 0;
        });
        r.Rispondi([c](RichiestaModale& q) {
            if (TZeEdit* x = CampoX(q.dialogo)) Scrivi(x, QString::number(c.x));
            return 1;
        });
        const int n = Pendio.NumeroInterventi;
        l.btaddClick();
        ASSERT_EQ(Pendio.NumeroInterventi, n + 1);
        EXPECT_EQ(l.ZeGrid1->DataRowCount, n + 1);
        EXPECT_EQ(NuoveNotifiche(notifiche, visti), NOTIFICA_TUTTO);
        EXPECT_EQ(RecordDopoFile(), RecordModello());
        l.Aggiorna();
        int i = IndiceTipo(c.tipo);
        ASSERT_GE(i, 0);
        if (c.tipo != TIPO_TERRA_ARMATA) {
            EXPECT_EQ(Pendio.Interventi[i]->Posizione.x, c.x);
        }

        // Cancel gives back exactly the stored record, whatever was changed.
        const std::vector<uint8_t> prima = Record(Pendio.Interventi[i]);
        apri(i, [&c](QDialog* d) {
            c.modifica(d);
            Scrivi(CampoNome(d), QStringLiteral("Cambiato"));
            return 2;
        });
        EXPECT_EQ(Record(Pendio.Interventi[i]), prima);
        EXPECT_EQ(NuoveNotifiche(notifiche, visti), -1);
        // Accepted as it was: no change, no message.
        apri(i, [](QDialog*) { return 1; });
        EXPECT_EQ(Record(Pendio.Interventi[i]), prima);
        EXPECT_EQ(NuoveNotifiche(notifiche, visti), -1);
        // Accepted with the changes: the project is modified, and a wall or
        // sheet-pile wall has its resistance computed again.
        Pendio.Interventi[i]->ResistenzaCalcolata = 1;
        apri(i, [&c](QDialog* d) {
            c.modifica(d);
            Scrivi(CampoNome(d), QStringLiteral("Cambiato"));
            return 1;
        });
        i = IndiceTipo(c.tipo);
        ASSERT_GE(i, 0);
        EXPECT_NE(Record(Pendio.Interventi[i]), prima);
        EXPECT_STREQ(Pendio.Interventi[i]->Nome, "Cambiato");
        if (c.tipo == TIPO_MURO || c.tipo == TIPO_PARATIA) {
            EXPECT_EQ(Pendio.Interventi[i]->ResistenzaCalcolata, 0);
        }
        EXPECT_TRUE(NuoveNotifiche(notifiche, visti) & NOTIFICA_MODIFICA);
        EXPECT_EQ(RecordDopoFile(), RecordModello());
        l.Aggiorna();

        // Duplicate: one metre on, the copy holds the same data.
        i = IndiceTipo(c.tipo);
        const double x = Pendio.Interventi[i]->Posizione.x;
        l.ZeGrid1->SetCurrentDataRow(i + 1);
        r.Rispondi([x](RichiestaModale& q) {
            EXPECT_EQ(static_cast<TfrmPosIntervento*>(q.dialogo)->EditX->Valore(), x + 1.0);
            return 1;
        });
        l.sbCopyClick();
        ASSERT_EQ(Pendio.NumeroInterventi, n + 2);
        EXPECT_EQ(NuoveNotifiche(notifiche, visti), NOTIFICA_TUTTO);
        const int copia = IndiceTipo(c.tipo, IndiceTipo(c.tipo));
        ASSERT_GE(copia, 0);
        EXPECT_EQ(Pendio.Interventi[copia]->Posizione.x, x + 1.0);
        EXPECT_STREQ(Pendio.Interventi[copia]->Nome, "Cambiato");
        EXPECT_EQ(RecordDopoFile(), RecordModello());
        l.Aggiorna();

        // Delete the copy: the original stays.
        const cIntervento* scelto = Pendio.Interventi[IndiceTipo(c.tipo, IndiceTipo(c.tipo))];
        l.ZeGrid1->SetCurrentDataRow(IndiceDi(scelto) + 1);
        r.Rispondi(6);
        l.btdelClick();
        ASSERT_EQ(Pendio.NumeroInterventi, n + 1);
        EXPECT_EQ(IndiceDi(scelto), -1);
        EXPECT_EQ(NuoveNotifiche(notifiche, visti), NOTIFICA_TUTTO);
        EXPECT_EQ(RecordDopoFile(), RecordModello());
        ASSERT_GE(IndiceTipo(c.tipo), 0);
        EXPECT_EQ(Pendio.Interventi[IndiceTipo(c.tipo)]->Posizione.x, x);
    }
}

TEST_F(Interventi, PreviewZoomIsGuarded) {
    StatoAnteprima s;
    s.ImpostaEstensioni(0, 0, 0, 0);  // an empty outline
    MappaturaAnteprima m;
    m.Imposta(400, 300, s.EstensioniAnteprima, s.FinestraAnteprima, s.SpostamentoAnteprima);
    EXPECT_TRUE(std::isfinite(m.k));
    EXPECT_GT(m.k, 0.0);
    s.ImpostaEstensioni(0, 0, 1000, 500);
    s.Zoom(0);  // no turn of the wheel
    EXPECT_EQ(s.FinestraAnteprima[0], 1000);
    s.Zoom(1);
    EXPECT_EQ(s.FinestraAnteprima[0], 1100);
    for (int i = 0; i < 200; ++i) s.Zoom(-1);
    EXPECT_GE(s.FinestraAnteprima[0], 1);
    EXPECT_GE(s.FinestraAnteprima[1], 1);
    s.Ripristina();
    EXPECT_EQ(s.FinestraAnteprima[0], 1000);
    // The zoom window's corner lands at the panel's top-left margin.
    m.Imposta(600, 300, s.EstensioniAnteprima, s.FinestraAnteprima, s.SpostamentoAnteprima);
    const TPoint p = m.Dispositivo(0, 500);
    EXPECT_GE(p.x, 0);
    EXPECT_GE(p.y, 0);
    const TPoint q = m.Dispositivo(1000, 0);
    EXPECT_LE(q.x, 600);
    EXPECT_LE(q.y, 300);
}

}  // namespace
