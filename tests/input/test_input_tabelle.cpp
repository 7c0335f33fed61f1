// The graphical input beside the coordinate tables and its rulers: a point
// typed in either table is undone by Ctrl+Z in the graphical input, and the
// ticks along the edges carry their coordinates.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <optional>
#include <string>
#include <vector>

#include "../dialogs/data/AiutiTabelle.h"
#include "AiutiInputGrafico.h"
#include "ApplicazioneProva.h"
#include "ImmaginiProva.h"
#include "Pl_canvasregistro.h"
#include "ProgettoEsempio.h"
#include "QtRisponditore.h"
#include "U_frmcoordinatepunti.h"
#include "U_frmcoordinatesuperf.h"
#include "U_frminputgrafico.h"
#include "Ze_msg.h"

namespace {

void CtrlZ(QWidget* w) {
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
    QCoreApplication::sendEvent(w, &e);
}

}  // namespace

TEST(InputTabelle, CtrlZUndoesAPointTypedInTheTables) {
    AssicuraApplicazione();
    LiberaEventi();
    ProgettoEsempio esempio;
    RisponditoreScritto riserva;
    TfrmInputGrafico w;
    w.resize(1280, 800);
    w.show();
    const std::vector<uint8_t> prima = ByteModello();
    // A cell typed, the model point 5 (the slope toe) moved, Ctrl+Z.
    auto annullata = [&](ZeGrid* g, int c, int r, const QString& testo, PuntoR dopo) {
        DigitaCella(g, c, r, testo);
        EXPECT_EQ(*Pendio.Punti.Punto(5), dopo);
        CtrlZ(&w);
        EXPECT_EQ(ByteModello(), prima);
    };
    // "Coordinate punti": the toe raised (row 6).
    MostraCoordinatePunti(nullptr);
    ASSERT_NE(frmCoordinatePunti, nullptr);
    annullata(frmCoordinatePunti->ZeGrid1, 3, 6, QStringLiteral("21"), PuntoR(30, 21));
    // "Coordinate profilo e stratigrafia": the toe as the profile's second
    // row, moved along.
    MostraCoordinateSuperf(nullptr);
    ASSERT_NE(frmCoordinateSuperf, nullptr);
    annullata(frmCoordinateSuperf->ZeGrid1, 2, 2, QStringLiteral("31"), PuntoR(31, 20));
    delete frmCoordinateSuperf;
    delete frmCoordinatePunti;
    LiberaEventi();
}

TEST(InputTabelle, RulersCarryTheirCoordinates) {
    AssicuraApplicazione();
    ProgettoEsempio esempio;  // extent (0, 0)-(100, 50)
    RisponditoreScritto riserva;
    TfrmInputGrafico w;
    w.resize(1280, 800);
    w.show();
    w.ZoomtClick();
    CanvasRegistro canvas;
    w.Disegna(&canvas, w.AreaLibera());
    std::vector<std::string> testi;
    for (const ChiamataCanvas& c : canvas.Di("TextOut")) testi.push_back(c.Testo);
    auto scritto = [&](double v) {
        return std::find(testi.begin(), testi.end(), TestoValoreUnita(v, LUNG1, 1)) != testi.end();
    };
    for (double x : {0.0, 10.0, 30.0, 90.0, 100.0}) EXPECT_TRUE(scritto(x)) << x;
    for (double y : {5.0, 15.0, 25.0, 45.0}) EXPECT_TRUE(scritto(y)) << y;
    SalvaSchermata(w, "input_righelli.png");
}
