#include <gtest/gtest.h>

#include "Pl_messaggi.h"
#include "RegistroMessaggi.h"

TEST(Messaggi, RegistroRecordsTextsAndScriptedAnswers) {
    RegistroMessaggi reg;
    reg.Rispondi(IDYES);
    EXPECT_EQ(MostraMessaggioPiattaforma("Salvare?", "", MB_YESNOCANCEL), IDYES);
    EXPECT_EQ(MostraMessaggioPiattaforma("Ancora?", "", MB_YESNOCANCEL), IDCANCEL);
    ShowMessage("Errore allocazione 3");
    ASSERT_EQ(reg.Numero(), 3u);
    EXPECT_TRUE(reg.Contiene("allocazione 3"));
    EXPECT_EQ(reg.Messaggi()[2].flags, MB_OK);
}

TEST(Messaggi, MessageDlgMapsButtonsToTheBoxFlags) {
    RegistroMessaggi reg;
    reg.Rispondi(mrYes);
    EXPECT_EQ(MessageDlg("Cancellare?", mtConfirmation, mbYes | mbNo), mrYes);
    EXPECT_EQ(reg.Messaggi()[0].flags & 0xF, MB_YESNO);
    EXPECT_EQ(MessageDlg("Cancellare?", mtConfirmation, mbYes | mbNo | mbCancel), mrCancel);
    EXPECT_EQ(reg.Messaggi()[1].flags & 0xF, MB_YESNOCANCEL);
}

