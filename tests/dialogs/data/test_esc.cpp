// Esc closes the modeless list windows, from the window or from the control
// with the focus; an open cell editor takes the first Esc itself.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <functional>

#include "ApplicazioneProva.h"
#include "ProgettoEsempio.h"
#include "U_frmcoordinatesuperf.h"
#include "U_frmelencoacc.h"
#include "U_frmelencocarichi.h"
#include "U_frminterventiinseriti.h"
#include "U_frmnewelencoterrenirocce.h"
#include "Zegrid.h"

namespace {

// Runs a table of five list windows through the same cycle twice: open, send Escape, let pending
// events run, then check that the global pointer to the window is null. Those pointers are the
// state the passes share, so a window still open after its check is closed before the next pass
// opens one.
class EscProva : public ConApplicazione, public ::testing::Test {};

void Esc(QWidget* w) {
    QKeyEvent k(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    // sendEvent delivers before it returns, so the event can live on the stack.
    QCoreApplication::sendEvent(w, &k);
}

TEST_F(EscProva, EscClosesTheModelessListWindows) {
    ProgettoEsempio esempio;
    struct Caso {
        const char* nome;
        std::function<void()> apri;
        // Reads the global afresh at each call, so the same entry gives the window after opening
        // and null once it has closed.
        std::function<QWidget*()> finestra;
    };
    const Caso casi[] = {
        {"soils", [] { MostraElencoTerreni(nullptr); }, [] { return static_cast<QWidget*>(frmNewElencoTerreniRocce); }},
        {"loads", [] { MostraElencoCarichi(nullptr); }, [] { return static_cast<QWidget*>(frmElencoCarichi); }},
        {"interventions", [] { MostraInterventiInseriti(nullptr); },
         [] { return static_cast<QWidget*>(frmInterventiInseriti); }},
        {"accelerograms", [] { MostraElencoAccelerogrammi(nullptr); }, [] { return static_cast<QWidget*>(frmElencoAcc); }},
        {"profile", [] { MostraCoordinateSuperf(nullptr); }, [] { return static_cast<QWidget*>(frmCoordinateSuperf); }},
    };
    for (const auto& c : casi) {
        // From the window itself, then from the grid with the focus.
        for (int da = 0; da < 2; ++da) {
            c.apri();
            QWidget* w = c.finestra();
            ASSERT_NE(w, nullptr) << c.nome;
            ZeGrid* g = w->findChild<ZeGrid*>();
            // Without a grid, the second pass sends Escape to the window again.
            QWidget* bersaglio = da == 1 && g ? static_cast<QWidget*>(g) : w;
            if (da == 1 && g && g->DataRowCount > 0) {
                // An open editor: the first Esc only drops the typing.
                g->setFocus();
                QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
                QCoreApplication::sendEvent(g, &f2);
                // If F2 brings up no editor, this check is skipped and the Escape below is the
                // first one sent.
                if (g->CellEdit->isVisible()) {
                    Esc(g->CellEdit);
                    EXPECT_EQ(c.finestra(), w) << c.nome;
                    EXPECT_TRUE(w->isVisible()) << c.nome;
                }
            }
            Esc(bersaglio);
            QCoreApplication::processEvents();
            EXPECT_EQ(c.finestra(), nullptr) << c.nome << " from " << (da ? "grid" : "window");
            // EXPECT does not stop the test, so a window that ignored Escape is closed here.
            if (c.finestra()) c.finestra()->close();
            QCoreApplication::processEvents();
        }
    }
}

}  // namespace
