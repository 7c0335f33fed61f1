// The style options of the plots, driven with real clicks: the fill swatches
// of the slice diagrams, the project marked modified by a change of the
// stored fill, the diagram style and the accelerogram options of a window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <vector>

#include "ApplicazioneProva.h"
#include "Dati.h"
#include "Pl_notifica.h"
#include "QtRisponditore.h"
#include "U_accelerogrammavorn.h"
#include "U_diagramma.h"
#include "U_frmopzdiagrammi.h"
#include "Zecheck.h"

namespace {

// A press and release; on the indicator of a check box.
void Clic(QWidget* o) {
    const QPoint d(qobject_cast<QCheckBox*>(o) ? 8 : o->width() / 2, o->height() / 2);
    QMouseEvent giu(QEvent::MouseButtonPress, d, o->mapToGlobal(d), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(o, &giu);
    QMouseEvent su(QEvent::MouseButtonRelease, d, o->mapToGlobal(d), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(o, &su);
}

class OpzioniDiagrammi : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        precedente = ImpostaGestoreNotifica([this](int bits, int) { notifiche.push_back(bits); });
        salvate = OpzioniGriglia;
    }
    void TearDown() override {
        ImpostaGestoreNotifica(std::move(precedente));
        OpzioniGriglia = salvate;
    }
    std::vector<int> notifiche;
    GestoreNotifica precedente;
    RecordOpzioniGriglia salvate;
};

}  // namespace

TEST_F(OpzioniDiagrammi, QuartoCampioneERossoEAnnullaLoTiene) {
    uint8_t fill = 0;
    int32_t colore = 0xFF;
    RisponditoreScritto r;
    TfrmColoreDiagrammi* visto = nullptr;
    r.Rispondi([&](RichiestaModale& q) {
        auto* d = static_cast<TfrmColoreDiagrammi*>(q.dialogo);
        visto = d;
        Clic(d->Campioni[3]);
        EXPECT_EQ(d->Contorno(3), clRed);
        EXPECT_EQ(d->Contorno(0), clBlack);
        d->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/finestra_colore_diagrammi.png"));
        Clic(d->Annulla);
        return 0;
    });
    TfrmColoreDiagrammi d(nullptr, &fill, &colore);
    EXPECT_EQ(d.ShowModal(), 2);
    EXPECT_NE(visto, nullptr);
    EXPECT_EQ(fill, 3) << "Annulla keeps the pattern chosen";
}

TEST_F(OpzioniDiagrammi, SfondoAnnullatoECambioSegnaIlProgetto) {
    // The background's colour dialog cancelled: nothing changes, nothing is said.
    {
        RisponditoreScritto r;
        r.Rispondi([&](RichiestaModale& q) {
            auto* d = static_cast<TfrmOpzGrphDia*>(q.dialogo);
            Clic(d->SfondoDiagramma);
            Clic(d->Chiudi);
            return 0;
        });
        r.Rispondi(2);  // the colour dialog
        EXPECT_EQ(OpzioniDiagrammiStriscia(nullptr), 0);
        EXPECT_EQ(OpzioniGriglia.SfondoDiagrammi, salvate.SfondoDiagrammi);
        EXPECT_TRUE(notifiche.empty());
    }
    // A new fill: the project is modified.
    {
        RisponditoreScritto r;
        r.Rispondi([&](RichiestaModale& q) {
            auto* d = static_cast<TfrmOpzGrphDia*>(q.dialogo);
            Clic(d->ColoreDiagramma);
            Clic(d->Chiudi);
            return 0;
        });
        r.Rispondi([&](RichiestaModale& q) {
            auto* d = static_cast<TfrmColoreDiagrammi*>(q.dialogo);
            d->Scegli(OpzioniGriglia.FillaturaDiagrammi == 6 ? 7 : 6);
            Clic(d->Accetta);
            return 0;
        });
        EXPECT_EQ(OpzioniDiagrammiStriscia(nullptr), 1);
        ASSERT_EQ(notifiche.size(), 1u);
        EXPECT_EQ(notifiche[0], NOTIFICA_MODIFICA);
    }
}

TEST_F(OpzioniDiagrammi, StileEOpzioniAccelerogrammaDiUnaCopia) {
    StileDiagramma s;
    RisponditoreScritto r;
    r.Rispondi([&](RichiestaModale& q) {
        auto* d = static_cast<TfrmOpzDiagrammi*>(q.dialogo);
        d->Npx->setValue(1);
        Clic(d->ScriviTitolo);
        Clic(d->Accetta);
        return 0;
    });
    {
        TfrmOpzDiagrammi d(nullptr, &s);
        EXPECT_EQ(d.ShowModal(), 1);
    }
    EXPECT_EQ(s.PuntiX, 1);
    EXPECT_EQ(s.ScriviTitolo, 0);

    const RecordOpzioniGraficoAccelerogramma globali = OpzioniGraficoAccelerogramma;
    RecordOpzioniGraficoAccelerogramma copia = globali;
    r.Rispondi([&](RichiestaModale& q) {
        auto* d = static_cast<TfrmOpzGrphAcc*>(q.dialogo);
        Clic(d->QuotaDurata);
        Clic(d->ColoreSfondo);
        Clic(d->Chiudi);
        return 0;
    });
    r.Rispondi([&](RichiestaModale& q) {
        static_cast<QColorDialog*>(q.dialogo)->setCurrentColor(QColor(255, 0, 255));
        return 1;
    });
    {
        TfrmOpzGrphAcc d(nullptr, &copia);
        d.ShowModal();
    }
    EXPECT_EQ(copia.MostraDurata, globali.MostraDurata ? 0 : 1);
    EXPECT_EQ(copia.ColoreRiquadro, RGB(255, 0, 255));
    EXPECT_EQ(OpzioniGraficoAccelerogramma.MostraDurata, globali.MostraDurata) << "the program's options stay";
    EXPECT_EQ(OpzioniGraficoAccelerogramma.ColoreRiquadro, globali.ColoreRiquadro);
}
