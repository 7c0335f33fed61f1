// The windows that open beside the error list leave it in sight: a project
// with results and errors opened as the user opens it shows the error
// list, the results window and "Risultati analisi"; "Riassunto
// coefficienti" and "Superfici calcolate" opened from the menu come beside
// them. On every screen from 1280 x 720 up, the narrower one of a desktop
// whose panel takes a side (fvwm's pager leaves 1160 of 1280) included, and
// in both languages, none of them lies on the error list, each is on the
// screen and the list keeps a size it can be read at. Pictures of the
// desktop with the four windows at 1280 x 720 in both languages go to the
// build folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <memory>

#include "FinestraPrincipaleProva.h"
#include "SchermoProva.h"
#include "U_frmcerchi.h"
#include "U_frmerrori.h"
#include "U_frmgrafica.h"
#include "U_frmriassunto.h"
#include "U_frmrisultatisintesi.h"
#include "Ze_lingua.h"

namespace {

const bool SchermiImpostati = ImpostaSchermiProva(
    {QSize(1280, 720), QSize(1160, 720), QSize(1366, 768), QSize(1600, 1000), QSize(1920, 1080)});

class PostiFinestre : public FinestraPrincipaleProva {
protected:
    PostiFinestre() : FinestraPrincipaleProva("postifinestre") {}
    void SetUp() override {
        ASSERT_TRUE(SchermiImpostati);
        ASSERT_EQ(QGuiApplication::screens().size(), 5);
        FinestraPrincipaleProva::SetUp();
    }
};

TEST_F(PostiFinestre, TheResultsAndTheSummariesOpenClearOfTheErrorListOnEveryScreenInBothLanguages) {
    const QList<QScreen*> schermi = QGuiApplication::screens();
    for (int s = 0; s < static_cast<int>(schermi.size()); ++s) {
        QScreen* schermo = schermi[s];
        for (int lingua : {0, 1}) {
            const QString nome = QStringLiteral("%1x%2_%3")
                                     .arg(schermo->geometry().width())
                                     .arg(schermo->geometry().height())
                                     .arg(lingua ? QStringLiteral("en") : QStringLiteral("it"));
            SCOPED_TRACE(nome.toStdString());
            TfrmMAIN& p = Principale(schermo, lingua);
            ASSERT_EQ(p.screen(), schermo);
            ApriAcads(nome.toStdString());
            p.Comando("Riassuntocoefficienti1")->trigger();
            QCoreApplication::processEvents();
            if (s == 0) {
                EXPECT_TRUE(SchermataDesktop(schermo, {m.get(), frmErrori, frmRisultatiSintesi, frmRiassunto})
                                .save(QCoreApplication::applicationDirPath() +
                                      QStringLiteral("/desktop_errori_risultati_%1.png").arg(nome)));
            }
            p.Comando("Superficicalcolate1")->trigger();
            QCoreApplication::processEvents();
            ASSERT_TRUE(frmErrori && frmErrori->isVisible());
            ASSERT_TRUE(frmGrafica && frmGrafica->isVisible());
            const QRect area = schermo->availableGeometry();
            const QRect errori = frmErrori->frameGeometry();
            EXPECT_TRUE(area.contains(errori));
            // Room for the list's lines, its header and its button.
            EXPECT_GE(frmErrori->width(), 360);
            EXPECT_GE(frmErrori->height(), 130);
            EXPECT_EQ(frmErrori->windowTitle(), lingua ? QStringLiteral("Errors") : QStringLiteral("Errori"));
            const std::pair<const char*, QWidget*> accanto[] = {
                {"Risultati analisi", frmRisultatiSintesi},
                {"Riassunto coefficienti", frmRiassunto},
                {"Superfici calcolate", frmCerchi},
            };
            for (const auto& [titolo, w] : accanto) {
                ASSERT_TRUE(w && w->isVisible()) << titolo;
                EXPECT_FALSE(w->frameGeometry().intersects(errori))
                    << titolo << " over the error list: " << w->frameGeometry().x() << "," << w->frameGeometry().y()
                    << " " << w->frameGeometry().width() << "x" << w->frameGeometry().height() << " list "
                    << errori.x() << "," << errori.y() << " " << errori.width() << "x" << errori.height();
                EXPECT_TRUE(area.contains(w->frameGeometry())) << titolo;
                // Never cut below what its contents need.
                EXPECT_GE(w->width(), w->minimumSizeHint().width()) << titolo;
                EXPECT_GE(w->height(), w->minimumSizeHint().height()) << titolo;
            }
            // "Risultati analisi" leaves the results' bars in sight.
            const QRect barraDestra(frmGrafica->ToolBarR->mapToGlobal(QPoint(0, 0)), frmGrafica->ToolBarR->size());
            const QRect barraBassa(frmGrafica->ToolBarDown->mapToGlobal(QPoint(0, 0)),
                                   frmGrafica->ToolBarDown->size());
            EXPECT_FALSE(frmRisultatiSintesi->frameGeometry().intersects(barraDestra));
            EXPECT_FALSE(frmRisultatiSintesi->frameGeometry().intersects(barraBassa));
            m->ChiudiTutteLeFinestre();
            QCoreApplication::processEvents();
        }
    }
}

}  // namespace
