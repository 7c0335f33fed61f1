// The DXF import settings dialog: its controls show the settings record, a
// click writes it, "Accetta" commits the scale within its range, every other
// way out leaves the record as it was, the layer lists hand back the names
// as the drawing spells them, and the imports show the dialog once the
// program has installed it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <cstdio>
#include <string>
#include <vector>

#include "ApplicazioneProva.h"
#include "Dati.h"
#include "QtRisponditore.h"
#include "Radiog.h"
#include "U_frmtipodxf.h"
#include "U_importa.h"
#include "U_pendio.h"
#include "Zecheck.h"
#include "Zeedit.h"

namespace {

// The edit's text with '.' as the decimal separator, whatever the locale.
QString TestoC(const TZeEdit* e) {
    QString t = e->text();
    return t.replace(TZeEdit::SeparatoreDecimale(), QLatin1Char('.'));
}

// A number as the user types it in the locale.
QString Numero(const char* c) {
    return QString::fromLatin1(c).replace(QLatin1Char('.'), TZeEdit::SeparatoreDecimale());
}

// The user picks item i of a list.
void Scegli(QComboBox* c, int i) {
    c->setCurrentIndex(i);
    emit c->activated(i);
}

// The user enters the edit and types the text over its content.
void Digita(TZeEdit* e, const QString& testo) {
    QFocusEvent entra(QEvent::FocusIn);
    QCoreApplication::sendEvent(e, &entra);
    e->selectAll();
    for (QChar c : testo) {
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(e, &k);
    }
}

void Esc(QWidget* w) {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &esc);
}

void ControllaUguali(const ImpostazioniDxf& atteso, const ImpostazioniDxf& i) {
    EXPECT_EQ(atteso.Tipo, i.Tipo);
    EXPECT_EQ(atteso.TuttiLayer, i.TuttiLayer);
    EXPECT_EQ(atteso.Layer, i.Layer);
    EXPECT_EQ(atteso.Scala, i.Scala);
    EXPECT_EQ(atteso.Specchia, i.Specchia);
    EXPECT_EQ(atteso.Falda, i.Falda);
    EXPECT_EQ(atteso.Piezometrica, i.Piezometrica);
    EXPECT_EQ(atteso.SuperficieRottura, i.SuperficieRottura);
    EXPECT_EQ(atteso.LayerFalda, i.LayerFalda);
    EXPECT_EQ(atteso.LayerPiezometrica, i.LayerPiezometrica);
    EXPECT_EQ(atteso.LayerSuperficieRottura, i.LayerSuperficieRottura);
}

QStringList Voci(const QComboBox* c) {
    QStringList v;
    for (int i = 0; i < c->count(); ++i) v << c->itemText(i);
    return v;
}

const std::vector<std::string> TreLayer = {"0", "PROFILO", "FALDA"};

class TipoDxfProva : public ConApplicazione, public ::testing::Test {
protected:
    ImpostazioniDxf imp;
    void SetUp() override { ImpostazioniDxfDefault(imp); }
};

TEST_F(TipoDxfProva, ControlsShowTheRecordAndShowingWritesNothing) {
    imp.Tipo = 1;
    imp.TuttiLayer = 0;
    imp.Scala = 0.5;
    imp.Specchia = 1;
    imp.Falda = 1;
    imp.SuperficieRottura = 1;
    const ImpostazioniDxf prima = imp;
    TfrmTipoDXF d(nullptr, 0, imp, TreLayer, "/disegni/pendio.dxf");
    EXPECT_EQ(frmTipoDXF, &d);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Importa superfici"));
    EXPECT_EQ(d.Label3->text(), QStringLiteral("/disegni/pendio.dxf"));
    EXPECT_EQ(d.RadioG1->title(), QStringLiteral("Definizioni superfici"));
    EXPECT_EQ(d.RadioG1->ItemIndex(), 1);
    EXPECT_FALSE(d.ZeCheck1->isChecked());
    EXPECT_TRUE(d.ZeCheck1->isEnabled());
    EXPECT_TRUE(d.clayer->isEnabled());
    EXPECT_EQ(TestoC(d.ZeEdit1), QStringLiteral("0.500"));
    EXPECT_TRUE(d.ZeCheck2->isChecked());
    EXPECT_TRUE(d.ZeCheck3->isChecked());
    EXPECT_FALSE(d.ZeCheck4->isChecked());
    EXPECT_TRUE(d.ZeCheck5->isChecked());
    EXPECT_TRUE(d.ComboBox1->isEnabled());
    EXPECT_FALSE(d.ComboBox2->isEnabled());
    EXPECT_TRUE(d.ComboBox3->isEnabled());
    EXPECT_EQ(Voci(d.clayer), (QStringList{"0", "PROFILO", "FALDA"}));
    for (QComboBox* c : {d.ComboBox1, d.ComboBox2, d.ComboBox3})
        EXPECT_EQ(Voci(c), (QStringList{"---", "0", "PROFILO", "FALDA"}));
    for (QComboBox* c : {d.clayer, d.ComboBox1, d.ComboBox2, d.ComboBox3}) EXPECT_EQ(c->currentIndex(), 0);
    // The first layer is shown, but recorded only when chosen.
    ControllaUguali(prima, imp);
}

TEST_F(TipoDxfProva, LayerFilterInUseOnlyWithSeveralLayers) {
    struct Caso {
        int layer;
        int tutti;
        bool casella;
        bool lista;
    };
    const Caso casi[] = {{0, 1, false, false}, {1, 1, false, false}, {1, 0, false, false},
                         {2, 1, true, false},  {2, 0, true, true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.layer << " layer, tutti " << c.tutti);
        imp.TuttiLayer = c.tutti;
        const std::vector<std::string> nomi(TreLayer.begin(), TreLayer.begin() + c.layer);
        TfrmTipoDXF d(nullptr, 0, imp, nomi, "a.dxf");
        EXPECT_EQ(d.ZeCheck1->isChecked(), c.tutti == 1);
        EXPECT_EQ(d.ZeCheck1->isEnabled(), c.casella);
        EXPECT_EQ(d.clayer->isEnabled(), c.lista);
    }
}

TEST_F(TipoDxfProva, FailureSurfaceFormLeavesOnlyScaleAndSurfaceInUse) {
    TfrmTipoDXF d(nullptr, 1, imp, TreLayer, "a.dxf");
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Importa superficie rottura"));
    for (QWidget* w : std::initializer_list<QWidget*>{d.RadioG1, d.Panel1, d.ZeCheck1, d.clayer, d.Panel2, d.ZeCheck2,
                                                      d.ZeCheck3, d.ComboBox1, d.ZeCheck4, d.ComboBox2})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    for (QWidget* w : std::initializer_list<QWidget*>{d.ZeEdit1, d.ZeCheck5, d.Button1, d.Button2, d.btHelp})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(d.ComboBox3->isEnabled());
    d.ZeCheck5->click();
    EXPECT_EQ(imp.SuperficieRottura, 1);
    EXPECT_TRUE(d.ComboBox3->isEnabled());
    Scegli(d.ComboBox3, 3);
    EXPECT_EQ(imp.LayerSuperficieRottura, "FALDA");
    EXPECT_EQ(imp.Tipo, 0);
}

TEST_F(TipoDxfProva, ClicksWriteTheRecordAndAcceptCommitsTheScale) {
    // A layer name in the single-byte code page of an older drawing.
    const std::vector<std::string> nomi = {"0", "PROFILO", "CAMPAGNA\xE8"};
    TfrmTipoDXF d(nullptr, 0, imp, nomi, "a.dxf");
    EXPECT_EQ(d.clayer->itemText(2), QString::fromUtf8("CAMPAGNAè"));
    RisponditoreScritto r;
    r.Rispondi([&](RichiestaModale& q) {
        EXPECT_EQ(q.nome, QStringLiteral("TfrmTipoDXF"));
        d.RadioG1->ClickVoce(1);
        d.ZeCheck1->click();
        EXPECT_TRUE(d.clayer->isEnabled());
        Scegli(d.clayer, 2);
        d.ZeCheck2->click();
        d.ZeCheck3->click();
        EXPECT_TRUE(d.ComboBox1->isEnabled());
        Scegli(d.ComboBox1, 2);
        d.ZeCheck4->click();
        Scegli(d.ComboBox2, 1);
        Scegli(d.ComboBox2, 0);  // "---" after a layer empties it again
        d.ZeCheck4->click();
        EXPECT_FALSE(d.ComboBox2->isEnabled());
        d.ZeEdit1->setText(Numero("0.25"));
        d.Button1->click();
        return 0;
    });
    EXPECT_EQ(d.ShowModal(), 1);
    EXPECT_EQ(imp.Tipo, 1);
    EXPECT_EQ(imp.TuttiLayer, 0);
    EXPECT_EQ(imp.Layer, "CAMPAGNA\xE8");  // byte for byte, as the reader compares it
    EXPECT_EQ(imp.Specchia, 1);
    EXPECT_EQ(imp.Falda, 1);
    EXPECT_EQ(imp.LayerFalda, "PROFILO");
    EXPECT_EQ(imp.Piezometrica, 0);
    EXPECT_EQ(imp.LayerPiezometrica, "");
    EXPECT_DOUBLE_EQ(imp.Scala, 0.25);
}

TEST_F(TipoDxfProva, ScaleOutsideItsRangeIsRefusedAndTheDialogStaysOpen) {
    struct Caso {
        const char* testo;
        bool accettato;
        double scala;
    };
    const Caso casi[] = {{"10000", false, 1.0}, {"0.0005", false, 1.0}, {"0", false, 1.0},
                         {"0.001", true, 0.001}, {"9999", true, 9999.0}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        ImpostazioniDxfDefault(imp);
        TfrmTipoDXF d(nullptr, 0, imp, TreLayer, "a.dxf");
        RisponditoreScritto r;
        r.Rispondi([&](RichiestaModale& q) {
            d.ZeEdit1->setText(Numero(c.testo));
            d.Button1->click();
            EXPECT_EQ(q.dialogo->isVisible(), !c.accettato);
            if (!c.accettato) {
                EXPECT_EQ(TestoC(d.ZeEdit1), QStringLiteral("1.000"));  // the value kept
                d.Button2->click();
            }
            return 0;
        });
        EXPECT_EQ(d.ShowModal(), c.accettato ? 1 : 2);
        EXPECT_EQ(r.Contiene("1 unità disegno: valore fuori dai limiti ammessi"), !c.accettato);
        EXPECT_DOUBLE_EQ(imp.Scala, c.scala);
    }
}

TEST_F(TipoDxfProva, EveryOtherWayOutLeavesTheRecordAsItWas) {
    enum Uscita { ESC, ANNULLA, LASCIATO_APERTO };
    for (Uscita u : {ESC, ANNULLA, LASCIATO_APERTO}) {
        SCOPED_TRACE(u);
        ImpostazioniDxfDefault(imp);
        imp.Scala = 2.0;
        imp.LayerFalda = "FALDA";
        const ImpostazioniDxf prima = imp;
        {
            TfrmTipoDXF d(nullptr, 0, imp, TreLayer, "a.dxf");
            RisponditoreScritto r;
            r.Rispondi([&](RichiestaModale& q) {
                d.RadioG1->ClickVoce(1);
                d.ZeCheck1->click();
                Scegli(d.clayer, 1);
                d.ZeCheck2->click();
                d.ZeCheck3->click();
                Scegli(d.ComboBox1, 0);
                d.ZeCheck5->click();
                Scegli(d.ComboBox3, 2);
                // Typed and not committed: not even the edit going may write it.
                Digita(d.ZeEdit1, QStringLiteral("5"));
                if (u == ESC) Esc(q.dialogo);
                if (u == ANNULLA) d.Button2->click();
                return 0;
            });
            EXPECT_EQ(d.ShowModal(), 2);
        }
        ControllaUguali(prima, imp);
        EXPECT_EQ(frmTipoDXF, nullptr);
    }
}

// ---------------------------------------------------------------------------
// The dialog behind the imports.

// A drawing of release 2000: two horizontal polylines on PROFILO and a water
// table on FALDA.
std::string DisegnoDxf() {
    std::string t;
    auto coppia = [&t](int codice, const std::string& valore) {
        char c[8];
        std::snprintf(c, sizeof c, "%3d", codice);
        t += std::string(c) + "\n" + valore + "\n";
    };
    auto polilinea = [&](const char* layer, double y0, double y1) {
        coppia(0, "LWPOLYLINE");
        coppia(8, layer);
        coppia(90, "2");
        coppia(70, "0");
        coppia(10, "0.0");
        coppia(20, std::to_string(y0));
        coppia(10, "100.0");
        coppia(20, std::to_string(y1));
    };
    coppia(0, "SECTION");
    coppia(2, "HEADER");
    coppia(9, "$ACADVER");
    coppia(1, "AC1015");
    coppia(0, "ENDSEC");
    coppia(0, "SECTION");
    coppia(2, "TABLES");
    coppia(0, "TABLE");
    coppia(2, "LAYER");
    for (const std::string& n : TreLayer) {
        coppia(0, "LAYER");
        coppia(2, n);
        coppia(70, "0");
    }
    coppia(0, "ENDTAB");
    coppia(0, "ENDSEC");
    coppia(0, "SECTION");
    coppia(2, "ENTITIES");
    polilinea("PROFILO", 20, 20);
    polilinea("PROFILO", 10, 10);
    polilinea("FALDA", 15, 14);
    coppia(0, "ENDSEC");
    coppia(0, "EOF");
    return t;
}

class ImportaConDialogo : public ConApplicazione, public ::testing::Test {
protected:
    CartellaProva cartella{"frmtipodxf"};
    std::string file;
    void SetUp() override {
        LiberaDati();
        NuovoLavoro();
        InstallaDialogoImportazioneDxf();
        file = cartella.File("pendio.dxf");
        std::FILE* f = std::fopen(file.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::string t = DisegnoDxf();
        std::fwrite(t.data(), 1, t.size(), f);
        std::fclose(f);
    }
    void TearDown() override {
        ImpostaDialogoImportazioneDxf(nullptr);
        LiberaDati();
    }
};

TEST_F(ImportaConDialogo, GeometryImportReadsUnderTheChoicesOfTheDialog) {
    RisponditoreScritto r;
    r.Rispondi([this](RichiestaModale& q) {
        auto* d = qobject_cast<TfrmTipoDXF*>(q.dialogo);
        EXPECT_NE(d, nullptr);
        if (!d) return 2;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Importa superfici"));
        EXPECT_EQ(d->Label3->text(), QString::fromStdString(file));
        EXPECT_EQ(Voci(d->clayer), (QStringList{"0", "PROFILO", "FALDA"}));
        d->ZeCheck1->click();
        Scegli(d->clayer, 1);
        d->ZeCheck3->click();
        Scegli(d->ComboBox1, 3);
        d->ZeEdit1->setText(Numero("2"));
        d->Button1->click();
        return 0;
    });
    ASSERT_EQ(ImportaGeometria(file), 1);
    EXPECT_EQ(r.Richieste(), std::vector<QString>{QStringLiteral("TfrmTipoDXF")});
    EXPECT_EQ(frmTipoDXF, nullptr);  // destroyed as soon as it closed
    // Every coordinate doubled: 200 m wide, plus the metre of the last side.
    EXPECT_EQ(Pendio.NumeroSuperfici, 2);
    EXPECT_DOUBLE_EQ(Estensione.Larghezza, 201.0);
    const cPolilinea& falda = Pendio.Falde[FALDA_FREATICA];
    ASSERT_GE(falda.NumeroVertici(), 2);
    EXPECT_EQ(falda.Vertice(0), PuntoR(0, 30));
}

TEST_F(ImportaConDialogo, CancellingTheDialogImportsNothing) {
    RisponditoreScritto r;
    r.Rispondi(2);
    r.Rispondi([](RichiestaModale& q) {
        EXPECT_EQ(q.dialogo->windowTitle(), QStringLiteral("Importa superficie rottura"));
        Esc(q.dialogo);
        return 0;
    });
    EXPECT_EQ(ImportaGeometria(file), 1);
    EXPECT_EQ(Pendio.NumeroSuperfici, 0);
    EXPECT_EQ(ImportaSuperficieRottura(file), 0);
    EXPECT_EQ(r.Richieste(), (std::vector<QString>{QStringLiteral("TfrmTipoDXF"), QStringLiteral("TfrmTipoDXF")}));
    EXPECT_TRUE(r.Testi().empty());
}

}  // namespace
