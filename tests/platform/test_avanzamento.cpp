// The shell's services as the core sees them: message boxes titled by the
// application, the progress pair, and the stop request polled by long loops.
#include <gtest/gtest.h>


#include "Pl_avanzamento.h"
#include "Pl_notifica.h"
#include "RegistroMessaggi.h"

namespace {

struct BarraFinta : BarraAvanzamento {
    bool visibile = false;
    int posizione = -1, massimo = 100;
    std::string etichetta = "x";
    void Visibile(bool v) override { visibile = v; }
    void Posizione(int p) override { posizione = p; }
    void Massimo(int m) override { massimo = m; }
    void Etichetta(const std::string& t) override { etichetta = t; }
};

TEST(Avanzamento, RoutinesDriveTheBoundPairAndDoNothingUnbound) {
    ImpostaBarraAvanzamento(nullptr);
    MostraAvanzamento(10, 1);  // unbound: nothing to touch, no crash
    BarraFinta b;
    ImpostaBarraAvanzamento(&b);
    MostraAvanzamento(0, 4);
    EXPECT_TRUE(b.visibile);
    EXPECT_EQ(b.posizione, 4);
    EXPECT_EQ(b.massimo, 100);  // a zero maximum leaves it
    AggiornaAvanzamento(9, 0, 0);
    EXPECT_EQ(b.posizione, 9);
    EXPECT_EQ(b.massimo, 100);
    EXPECT_EQ(b.etichetta, "Elaborazione 10");
    AggiornaAvanzamento(2, 40, 1);
    EXPECT_EQ(b.massimo, 40);
    EXPECT_EQ(b.etichetta, "Elaboration 3");
    NascondiAvanzamento();
    EXPECT_FALSE(b.visibile);
    EXPECT_EQ(b.etichetta, "");
    // Hiding does not unbind.
    EXPECT_EQ(BarraAvanzamentoCorrente(), &b);
    ImpostaBarraAvanzamento(nullptr);
}

TEST(Avanzamento, MessageBoxesUseTheFourButtonSets) {
    RegistroMessaggi reg;
    reg.Rispondi(6);
    EXPECT_EQ(ChiediMessaggio("Avviare un nuovo lavoro?", 4, "VORN"), 6);
    MostraMessaggio("Fatto", "");
    ASSERT_EQ(reg.Numero(), 2u);
    EXPECT_EQ(reg.Messaggi()[0].titolo, "VORN");
    EXPECT_EQ(reg.Messaggi()[1].flags, 0);
    EXPECT_EQ(reg.Messaggi()[1].titolo, "");  // the handler shows the application's title
}

TEST(Interruzione, PollsLetMessagesThroughAndAnswerTheStopRequest) {
    int aperture = 0, chiusure = 0, passaggi = 0;
    std::string didascalia;
    GestoreInterruzione g;
    g.apri = [&](const std::string& d) {
        ++aperture;
        didascalia = d;
    };
    g.chiudi = [&] { ++chiusure; };
    // A press of the stop button arrives with the third pass through the loop.
    g.elaboraMessaggi = [&] {
        if (++passaggi == 3) RichiestaInterruzione = 1;
    };
    GestoreInterruzione prima = ImpostaGestoreInterruzione(std::move(g));
    ImpostaIntervalloInterruzione(0);
    RichiestaInterruzione = 1;
    ApriFinestraInterruzione("Individuazione superfici di rottura");
    EXPECT_EQ(RichiestaInterruzione, 0);  // opening clears a pending stop
    EXPECT_EQ(didascalia, "Individuazione superfici di rottura");
    EXPECT_EQ(ControllaInterruzione(), 0);
    EXPECT_EQ(ControllaInterruzione(), 0);
    int pausa = 5;
    EXPECT_EQ(ControllaInterruzione(&pausa), 1);
    EXPECT_EQ(pausa, 0);
    EXPECT_EQ(ControllaInterruzione(), 1);  // stays until the next opening
    ChiudiFinestraInterruzione();
    EXPECT_EQ(chiusure, 1);
    ApriFinestraInterruzione("");
    EXPECT_EQ(ControllaInterruzione(), 0);

    // Throttled: a fast loop passes through the message loop at most once
    // per interval.
    ImpostaIntervalloInterruzione(1000);
    const int primaDelGiro = passaggi;
    for (int i = 0; i < 100; ++i) ControllaInterruzione();
    EXPECT_EQ(passaggi - primaDelGiro, 0);  // the opening's first pass was just above
    ImpostaIntervalloInterruzione(30);
    ImpostaGestoreInterruzione(std::move(prima));
    RichiestaInterruzione = 0;
}

TEST(Interruzione, WithoutAWindowAPollAnswersTheLastRequest) {
    GestoreInterruzione prima = ImpostaGestoreInterruzione({});
    RichiestaInterruzione = 1;
    EXPECT_EQ(ControllaInterruzione(), 1);
    RichiestaInterruzione = 0;
    EXPECT_EQ(ControllaInterruzione(), 0);
    ImpostaGestoreInterruzione(std::move(prima));
}

TEST(Notifica, BitsOfTheElementsAndTheCoreSender) {
    EXPECT_EQ(BitNotifica(MSG_GRAPH) | BitNotifica(MSG_DATACNG) | BitNotifica(MSG_AZZERAANA) | BitNotifica(MSG_AZZERAARM) |
                  BitNotifica(MSG_AZZERAMODELLO),
              NOTIFICA_TUTTO);
    int ricevuto = 0;
    GestoreNotifica prima = ImpostaGestoreNotifica([&](int bits, int) { ricevuto = bits; });
    NotificaFinestraPrincipale(NOTIFICA_TUTTO);
    EXPECT_EQ(ricevuto, 31);
    ImpostaGestoreNotifica(std::move(prima));
}

}  // namespace
