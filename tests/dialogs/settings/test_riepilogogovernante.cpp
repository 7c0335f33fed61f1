// The results summary window on a 1280 x 720 screen when a seismic case
// governs above the static minimum (Fredlund and Krahn's circle under NTC,
// a seismic required factor of 1.20): the governing factor is called so,
// with its required factor and ratio, the mean of the partial factors
// stands on its line, the static minimum with its own required factor on
// a line of its own, and the governing surface's slice in tension is told.
// Pictures of the window in both languages beside the test program
// ("riepilogo_governante_it.png", "_en.png").
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <cstdio>
#include <string>

#include "../../analysis/test_metodi_problemi.h"
#include "../../graphics/EsempioAnalizzato.h"
#include "SchermoProva.h"
#include "U_coefficienti.h"
#include "U_frmrisultatisintesi.h"
#include "U_tabellerisultati.h"

namespace {

const bool SchermoImpostato = ImpostaSchermoProva(1280, 720);

// "  [richiesto 1.20; rapporto 1.46]" of a governing factor.
QString Richiesto(const FattoreGovernante& f, bool inglese) {
    return QString::fromStdString(esempio::RichiestoERapporto(f.FS, f.Richiesto, inglese));
}

// The row of a label in the window's grid, -1 outside it.
int Riga(const QWidget* w) {
    auto* g = qobject_cast<QGridLayout*>(w->parentWidget()->layout());
    if (!g) return -1;
    const int k = g->indexOf(w);
    if (k < 0) return -1;
    int r = 0, c = 0, rs = 0, cs = 0;
    g->getItemPosition(k, &r, &c, &rs, &cs);
    return r;
}

class RiepilogoGovernante : public EsempioAnalizzato {
protected:
    void TearDown() override {
        EsempioAnalizzato::TearDown();
        CoefficientiParzialiStatici = statici_;
        CoefficientiParzialiSismici = sismici_;
        CoefficientiSismici = azione_;
        OpzioniCalcolo = calcolo_;
    }

private:
    const RecordCoefficientiParziali statici_ = CoefficientiParzialiStatici, sismici_ = CoefficientiParzialiSismici;
    const RecordCoefficientiSismici azione_ = CoefficientiSismici;
    const RecordOpzioniCalcolo calcolo_ = OpzioniCalcolo;
};

}  // namespace

TEST_F(RiepilogoGovernante, TheSeismicCaseThatGovernsAboveTheStaticMinimumReadsAsGoverning) {
    ASSERT_TRUE(SchermoImpostato);
    problemi::Problema problema;
    problemi::CerchioFredlundKrahnNTC(1.0, 1.2);
    esempio::Analizza(1);
    ASSERT_EQ(RisultatiPresenti(), 1);
    const FattoreGovernante g = GovernanteVerifica(), s = GovernanteTipo(METODO_BISHOP, false);
    ASSERT_TRUE(g.Presente() && s.Presente());
    ASSERT_EQ(SuperficiAnalizzate[g.Superficie].sisma, 1);
    ASSERT_GT(g.FS, s.FS);
    const QString fs = QString::fromStdString(TestoFattore(g.FS, 3)), statico = QString::fromStdString(TestoFattore(s.FS, 3));
    ASSERT_EQ(StrisceBaseInTrazione(g.Superficie, METODO_BISHOP), 1);
    for (const int lingua : {0, 1}) {
        SCOPED_TRACE(lingua);
        Lingua = lingua;
        const bool en = lingua == 1;
        ComandoRisultati(nullptr);
        ASSERT_NE(frmRisultatiSintesi, nullptr);
        TfrmRisultatiSintesi* w = frmRisultatiSintesi;
        w->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(w->Minimo->text(), (en ? "Governing safety coefficient " + fs + " (seismic, SLV)"
                                         : "Coefficiente sicurezza governante  " + fs + " (sismico, SLV)") +
                                         Richiesto(g, en));
        EXPECT_TRUE(w->Altro->isVisible());
        EXPECT_EQ(w->Altro->text(), (en ? "Minimum static safety coefficient " : "Coefficiente sicurezza minimo statico  ") +
                                        statico + Richiesto(s, en));
        // The mean of the partial factors on the governing factor's line,
        // the static one on a line of its own.
        EXPECT_EQ(Riga(w->MediaParziali), Riga(w->Minimo));
        EXPECT_GT(Riga(w->Altro), Riga(w->Minimo));
        EXPECT_TRUE(w->BaseTesa->isVisible());
        EXPECT_EQ(w->BaseTesa->text(),
                  en ? QStringLiteral("Governing surface: 1 slice with the base in tension (N < U): the friction along "
                                      "its base is dropped")
                     : QStringLiteral("Superficie governante: 1 striscia con la base in trazione (N < U): l'attrito "
                                      "lungo la sua base \u00e8 trascurato"));
        // Whole on the screen, every line whole in its label.
        const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_LE(w->frameGeometry().width(), schermo.width());
        EXPECT_LE(w->frameGeometry().height(), schermo.height());
        for (QLabel* l : {w->Minimo, w->Altro, w->Governante, w->Verifica, w->BaseTesa, w->AzioneSismica})
            EXPECT_GE(l->width(), l->sizeHint().width()) << l->objectName().toStdString();
        const QImage im = w->grab().toImage();
        EXPECT_TRUE(im.save(QCoreApplication::applicationDirPath() +
                            (en ? QStringLiteral("/riepilogo_governante_en.png") : QStringLiteral("/riepilogo_governante_it.png"))));
        ChiudiFinestreRisultati();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
