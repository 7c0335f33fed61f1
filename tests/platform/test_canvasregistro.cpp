// The abstract canvas and its recording back end: what the tests of every
// drawing routine rely on.
#include <gtest/gtest.h>

#include <cstring>

#include "Pl_canvasregistro.h"

TEST(CanvasRegistro, RecordsCallsWithTheStateInForce) {
    CanvasRegistro cv;
    cv.Pen->Color = clRed;
    cv.Pen->Width = 3;
    cv.MoveTo(1, 2);
    cv.LineTo(3, 4);
    cv.LineTo(5, 6);  // from the end of the last line
    EXPECT_EQ(cv.PenPos(), TPoint(5, 6));
    const TPoint p[3] = {TPoint(0, 0), TPoint(9, 0), TPoint(0, 9)};
    cv.Brush->Color = clBlue;
    cv.Polygon(p, 3);
    cv.SetTextAlign(TA_BOTTOM | TA_CENTER);
    cv.TextOut(7, 8, "xy");

    ASSERT_EQ(cv.Chiamate.size(), 4u);
    EXPECT_EQ(cv.Chiamate[1].Punti, (std::vector<TPoint>{TPoint(3, 4), TPoint(5, 6)}));
    EXPECT_EQ(cv.Chiamate[0].Penna.Color, clRed);
    EXPECT_EQ(cv.Chiamate[0].Penna.Width, 3);
    EXPECT_EQ(cv.Chiamate[2].Punti.size(), 3u);
    EXPECT_EQ(cv.Chiamate[2].Pennello.Color, clBlue);
    EXPECT_EQ(cv.Chiamate[3].Testo, "xy");
    EXPECT_EQ(cv.Chiamate[3].AllineamentoTesto, TA_BOTTOM | TA_CENTER);
    EXPECT_EQ(cv.Conta("LineTo"), 2);
}

TEST(CanvasRegistro, TextMetricCountsCodePoints) {
    CanvasRegistro cv;
    cv.Font->Height = -14;
    EXPECT_EQ(cv.TextExtent("abc"), TSize(21, 14));
    EXPECT_EQ(cv.TextWidth("30\xC2\xB0"), 21);  // the degree sign is one character
    cv.Font->Height = 1;
    EXPECT_EQ(cv.TextExtent("ab"), TSize(2, 1));
    EXPECT_EQ(cv.TextHeight(""), 1);
}

TEST(CanvasRegistro, TextBackgroundFollowsModeAndBrush) {
    CanvasRegistro cv;
    cv.TextOut(0, 0, "a");              // solid brush, opaque by default
    cv.SetBkMode(TRANSPARENT);
    cv.TextOut(0, 0, "b");              // transparent
    cv.Brush->Color = clYellow;         // a new brush is realised: opaque again
    cv.TextOut(0, 0, "c");
    cv.Brush->Style = bsClear;          // a clear brush: transparent
    cv.TextOut(0, 0, "d");
    cv.SetBkMode(OPAQUE);               // opaque, but a clear brush fills nothing
    cv.TextOut(0, 0, "e");
    bool attesi[] = {true, false, true, false, false};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(cv.Chiamate[static_cast<size_t>(i)].SfondoPieno, attesi[i]) << i;
}

TEST(FontCanvas, SizeAndLogicalFont) {
    TFont f;
    f.SetSize(10);
    EXPECT_EQ(f.Height, -13);  // 10 pt at 96 dpi
    EXPECT_EQ(f.Size(), 10);
    f.PixelsPerInch = 600;     // a printer
    f.SetSize(10);
    EXPECT_EQ(f.Height, -83);

    // A face name without its NUL is read up to the field's end only.
    LOGFONT lf;
    std::memset(lf.lfFaceName, 'A', sizeof lf.lfFaceName);
    lf.lfHeight = -20;
    lf.lfEscapement = 900;
    lf.lfWeight = FW_BOLD;
    lf.lfUnderline = 1;
    f.Color = clGreen;
    f.AssegnaLogFont(lf);
    EXPECT_EQ(f.Name, std::string(LF_FACESIZE, 'A'));
    EXPECT_EQ(f.Height, -20);
    EXPECT_EQ(f.Orientation, 900);
    EXPECT_TRUE(f.Style.Contains(fsBold));
    EXPECT_TRUE(f.Style.Contains(fsUnderline));
    EXPECT_FALSE(f.Style.Contains(fsItalic));
    EXPECT_EQ(f.Color, clGreen);  // a logical font has no colour
}

TEST(CanvasRegistro, DeviceCapabilities) {
    CanvasRegistro cv;
    EXPECT_EQ(cv.GetDeviceCaps(NUMCOLORS), -1);
    cv.NumeroColori = 2;
    EXPECT_EQ(cv.GetDeviceCaps(NUMCOLORS), 2);
    EXPECT_EQ(cv.GetDeviceCaps(LOGPIXELSY), 96);
    EXPECT_EQ(cv.GetDeviceCaps(12345), 0);
}
