#include "Pl_avanzamento.h"

#include <chrono>

#include "Pl_messaggi.h"

int ChiediMessaggio(std::string testo, int flags, std::string titolo) {
    return MostraMessaggioPiattaforma(testo, titolo, flags);
}

void MostraMessaggio(std::string testo, std::string titolo) { MostraMessaggioPiattaforma(testo, titolo, MB_OK); }

namespace {

BarraAvanzamento* Barra = nullptr;

GestoreInterruzione& Interruzione() {
    static GestoreInterruzione g;
    return g;
}

int Intervallo = 30;
bool PrimoPassaggio = true;
// Between an opening of the interruption window and its closing.
bool Aperta = false;
std::chrono::steady_clock::time_point UltimoPassaggio;

}  // namespace

void ImpostaBarraAvanzamento(BarraAvanzamento* barra) { Barra = barra; }
BarraAvanzamento* BarraAvanzamentoCorrente() { return Barra; }

void MostraAvanzamento(int massimo, int posizione) {
    if (!Barra) return;
    Barra->Visibile(true);
    Barra->Posizione(posizione);
    if (massimo != 0) Barra->Massimo(massimo);
}

void AggiornaAvanzamento(int posizione, int massimo, int inglese) {
    if (!Barra) return;
    Barra->Posizione(posizione);
    if (massimo != 0) Barra->Massimo(massimo);
    Barra->Etichetta(std::string(inglese ? "Elaboration " : "Elaborazione ") + std::to_string(posizione + 1));
}

void NascondiAvanzamento() {
    if (!Barra) return;
    Barra->Visibile(false);
    Barra->Etichetta(std::string());
}

int RichiestaInterruzione = 0;

GestoreInterruzione ImpostaGestoreInterruzione(GestoreInterruzione gestore) {
    GestoreInterruzione prima = std::move(Interruzione());
    Interruzione() = std::move(gestore);
    return prima;
}

void ApriFinestraInterruzione(const std::string& didascalia) {
    RichiestaInterruzione = 0;
    PrimoPassaggio = true;
    Aperta = true;
    if (Interruzione().apri) Interruzione().apri(didascalia);
}

void ChiudiFinestraInterruzione() {
    Aperta = false;
    if (Interruzione().chiudi) Interruzione().chiudi();
}

int ControllaInterruzione(int* pausa) {
    if (pausa) *pausa = 0;
    if (Interruzione().elaboraMessaggi) {
        const auto adesso = std::chrono::steady_clock::now();
        if (PrimoPassaggio || Intervallo <= 0 ||
            adesso - UltimoPassaggio >= std::chrono::milliseconds(Intervallo)) {
            PrimoPassaggio = false;
            UltimoPassaggio = adesso;
            Interruzione().elaboraMessaggi();
        }
    }
    return RichiestaInterruzione;
}

bool FinestraInterruzioneAperta() { return Aperta; }

void ImpostaIntervalloInterruzione(int millisecondi) { Intervallo = millisecondi; }
