#include "Pl_avanzamento.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "Pl_messaggi.h"

int ChiediMessaggio(std::string testo, int flags, std::string titolo) {
    return MostraMessaggioPiattaforma(testo, titolo, flags);
}

void MostraMessaggio(std::string testo, std::string titolo) { MostraMessaggioPiattaforma(testo, titolo, MB_OK); }

namespace {

BarraAvanzamento* Barra = nullptr;
BarraAvanzamento* Osservatore = nullptr;

// The bound pair followed by the observer.
class BarraOsservata : public BarraAvanzamento {
public:
    void Visibile(bool visibile) override {
        if (Barra) Barra->Visibile(visibile);
        if (Osservatore) Osservatore->Visibile(visibile);
    }
    void Posizione(int posizione) override {
        if (Barra) Barra->Posizione(posizione);
        if (Osservatore) Osservatore->Posizione(posizione);
    }
    void Massimo(int massimo) override {
        if (Barra) Barra->Massimo(massimo);
        if (Osservatore) Osservatore->Massimo(massimo);
    }
    void Etichetta(const std::string& testo) override {
        if (Barra) Barra->Etichetta(testo);
        if (Osservatore) Osservatore->Etichetta(testo);
    }
};
BarraOsservata Osservata;

GestoreInterruzione& Interruzione() {
    static GestoreInterruzione g;
    return g;
}

int Intervallo = 30;
bool PrimoPassaggio = true;
std::chrono::steady_clock::time_point ProssimoPassaggio;

}  // namespace

void ImpostaBarraAvanzamento(BarraAvanzamento* barra) { Barra = barra; }
BarraAvanzamento* BarraAvanzamentoCorrente() { return Osservatore ? &Osservata : Barra; }
BarraAvanzamento* ImpostaOsservatoreAvanzamento(BarraAvanzamento* osservatore) {
    return std::exchange(Osservatore, osservatore);
}

void MostraAvanzamento(int massimo, int posizione) {
    BarraAvanzamento* b = BarraAvanzamentoCorrente();
    if (!b) return;
    b->Visibile(true);
    b->Posizione(posizione);
    if (massimo != 0) b->Massimo(massimo);
}

void AggiornaAvanzamento(int posizione, int massimo, int inglese) {
    BarraAvanzamento* b = BarraAvanzamentoCorrente();
    if (!b) return;
    b->Posizione(posizione);
    if (massimo != 0) b->Massimo(massimo);
    b->Etichetta(std::string(inglese ? "Elaboration " : "Elaborazione ") + std::to_string(posizione + 1));
}

void NascondiAvanzamento() {
    BarraAvanzamento* b = BarraAvanzamentoCorrente();
    if (!b) return;
    b->Visibile(false);
    b->Etichetta(std::string());
}

int RichiestaInterruzione = 0;

namespace {

std::function<void()>& OsservatoreInterruzione() {
    static std::function<void()> o;
    return o;
}

// The gates on the stack, the passes through the events under way, the
// caption shown, and the rearrangements of the data seen after a pass.
LavoroLungo* Cima = nullptr;
int Passaggi = 0;
std::string DidascaliaMostrata;
uint64_t Cambiamenti = 0;
uint64_t (*Impronta)() = nullptr;
std::vector<std::function<void()>>& Dopo() {
    static std::vector<std::function<void()>> d;
    return d;
}

void MostraDidascalia(const std::string& d) {
    DidascaliaMostrata = d;
    if (Interruzione().apri) Interruzione().apri(d);
}

// Runs f, dropping what it throws: the closing of a gate, which may run
// while an exception of the work goes by, never ends the program.
template <typename F>
void SenzaEccezioni(F&& f) noexcept {
    try {
        f();
    } catch (...) {
    }
}

}  // namespace

void ChiediInterruzione() {
    if (RichiestaInterruzione != 0) return;
    RichiestaInterruzione = 1;
    // Copies: what they run may install others.
    if (const auto ferma = Interruzione().ferma) ferma();
    if (const auto osservatore = OsservatoreInterruzione()) osservatore();
}

OsservaInterruzione::OsservaInterruzione(std::function<void()> allaRichiesta)
    : prima_(std::exchange(OsservatoreInterruzione(), std::move(allaRichiesta))) {}

OsservaInterruzione::~OsservaInterruzione() { OsservatoreInterruzione() = std::move(prima_); }

GestoreInterruzione ImpostaGestoreInterruzione(GestoreInterruzione gestore) {
    GestoreInterruzione prima = std::move(Interruzione());
    Interruzione() = std::move(gestore);
    return prima;
}

LavoroLungo::LavoroLungo(const std::string& didascalia, int massimo)
    : fuori_(Cima), profondita_(Passaggi), esterno_(Cima == nullptr), muto_(Passaggi > 0 && Cima != nullptr),
      barra_(massimo > 0 && !muto_), cambiamenti_(Cambiamenti), massimo_(massimo),
      etichetta_(barra_ ? didascalia : std::string()) {
    Cima = this;
    try {
        if (esterno_) {
            RichiestaInterruzione = 0;
            PrimoPassaggio = true;
            MostraDidascalia(didascalia);
            if (Interruzione().blocca) Interruzione().blocca(true);
        } else if (!muto_ && !didascalia.empty()) {
            Didascalia(didascalia);
        }
        if (barra_) MostraBarra();
    } catch (...) {
        // The window's side threw as the gate opened: the gate is not left
        // open behind the exception.
        Cima = fuori_;
        if (esterno_) Chiudi();
        throw;
    }
}

void LavoroLungo::Chiudi() noexcept {
    SenzaEccezioni([] { NascondiAvanzamento(); });
    if (Interruzione().blocca) SenzaEccezioni([] { Interruzione().blocca(false); });
    if (Interruzione().chiudi) SenzaEccezioni([] { Interruzione().chiudi(); });
    DidascaliaMostrata.clear();
    RichiestaInterruzione = 0;
}

LavoroLungo::~LavoroLungo() {
    Cima = fuori_;
    if (!esterno_) {
        if (didascaliaPropria_) SenzaEccezioni([this] { MostraDidascalia(didascaliaPrima_); });
        if (!arrestabile_ && Interruzione().arrestabile) SenzaEccezioni([] { Interruzione().arrestabile(true); });
        // The outer work's bar takes its steps back, and its label.
        if (barra_ && fuori_ && fuori_->barra_) SenzaEccezioni([this] { fuori_->MostraBarra(); });
        return;
    }
    Chiudi();
    // What waited for the end, once: what it runs may open a gate of its own.
    std::vector<std::function<void()>> dopo;
    dopo.swap(Dopo());
    for (const auto& f : dopo) SenzaEccezioni(f);
}

bool LavoroLungo::Prosegui() {
    // Events are let through only by a work that runs from the program's
    // own stack: one made from events already being let through waits.
    if (Passaggi == 0 && !muto_ && Interruzione().elaboraMessaggi) {
        const auto adesso = std::chrono::steady_clock::now();
        if (PrimoPassaggio || Intervallo <= 0 || adesso >= ProssimoPassaggio) {
            PrimoPassaggio = false;
            const uint64_t prima = Impronta ? Impronta() : 0;
            {
                ++Passaggi;
                struct Fine {
                    ~Fine() { --Passaggi; }
                } fine;
                Interruzione().elaboraMessaggi();
            }
            // The next pass comes an interval after this one's end, and
            // never sooner than this one lasted: on a busy machine, where a
            // repaint takes long, the events keep at most half of the thread
            // and the work the rest.
            const auto finePassaggio = std::chrono::steady_clock::now();
            ProssimoPassaggio =
                finePassaggio + std::max<std::chrono::steady_clock::duration>(std::chrono::milliseconds(Intervallo),
                                                                               finePassaggio - adesso);
            if (Impronta && Impronta() != prima) ++Cambiamenti;
        }
    }
    return !Fermato();
}

void LavoroLungo::MostraBarra() const {
    MostraAvanzamento(massimo_, 0);
    if (BarraAvanzamento* b = BarraAvanzamentoCorrente(); b && !etichetta_.empty()) b->Etichetta(etichetta_);
}

bool LavoroLungo::Prosegui(double parte) {
    if (barra_) {
        const double q = da_ + (a_ - da_) * std::clamp(parte, 0.0, 1.0);
        if (BarraAvanzamento* b = BarraAvanzamentoCorrente()) b->Posizione(static_cast<int>(q * massimo_));
    }
    return Prosegui();
}

void LavoroLungo::Didascalia(const std::string& didascalia) {
    if (muto_) return;
    if (!esterno_ && !didascaliaPropria_) {
        didascaliaPrima_ = DidascaliaMostrata;
        didascaliaPropria_ = true;
    }
    MostraDidascalia(didascalia);
}

void LavoroLungo::Inarrestabile() {
    if (!arrestabile_) return;
    arrestabile_ = false;
    if (!muto_ && Interruzione().arrestabile) Interruzione().arrestabile(false);
}

bool LavoroLungo::Cambiati() const { return Cambiamenti != cambiamenti_; }

bool LavoroLungo::Fermato() const { return Cambiati() || (arrestabile_ && RichiestaInterruzione != 0); }

LavoroLungo::Tratto::Tratto(LavoroLungo* lavoro, double da, double a) : lavoro_(lavoro), da_(0.0), a_(1.0) {
    if (!lavoro_) return;
    da_ = lavoro_->da_;
    a_ = lavoro_->a_;
    const double l = a_ - da_;
    lavoro_->da_ = da_ + l * da;
    lavoro_->a_ = da_ + l * a;
}

LavoroLungo::Tratto::~Tratto() {
    if (!lavoro_) return;
    lavoro_->da_ = da_;
    lavoro_->a_ = a_;
}

LavoroLungo* LavoroLungo::Corrente() { return Cima && Cima->profondita_ == Passaggi ? Cima : nullptr; }

bool ProseguiLavoro() {
    if (LavoroLungo* l = LavoroLungo::Corrente()) return l->Prosegui();
    return RichiestaInterruzione == 0;
}

bool LavoroInCorso() { return Cima != nullptr; }

bool NegliEventiDelLavoro() { return Passaggi > 0; }

double CompitoAccanto::Parte() const {
    const int n = passi.load();
    return n > 0 ? static_cast<double>(fatti.load()) / n : parte.load();
}

bool EseguiAccanto(LavoroLungo* lavoro, const std::function<void(CompitoAccanto&)>& compito, bool barra) {
    CompitoAccanto c;
    if (!lavoro) {
        compito(c);
        return true;
    }
    c.fermo = lavoro->Fermato();
    std::mutex m;
    std::condition_variable cv;
    bool finito = false;
    std::exception_ptr errore;
    std::thread filo;
    try {
        filo = std::thread([&] {
            try {
                compito(c);
            } catch (...) {
                errore = std::current_exception();
            }
            const std::lock_guard<std::mutex> l(m);
            finito = true;
            cv.notify_one();
        });
    } catch (const std::system_error&) {
        // No thread to be had: the task runs here, in one go.
        compito(c);
        return barra ? lavoro->Prosegui(1.0) : lavoro->Prosegui();
    }
    try {
        for (;;) {
            {
                std::unique_lock<std::mutex> l(m);
                if (cv.wait_for(l, std::chrono::milliseconds(2), [&] { return finito; })) break;
            }
            // Once stopped the events still go through until the task gives up.
            if (!(barra ? lavoro->Prosegui(c.Parte()) : lavoro->Prosegui())) c.fermo = true;
        }
    } catch (...) {
        // What the events let run threw (a message box short of memory):
        // the task is told to give up and is waited for before the
        // exception goes on, its thread never left running.
        c.fermo = true;
        filo.join();
        throw;
    }
    filo.join();
    if (errore) std::rethrow_exception(errore);
    return barra ? lavoro->Prosegui(1.0) : lavoro->Prosegui();
}

void DidascaliaLavoro(const std::string& didascalia) {
    if (LavoroLungo* l = LavoroLungo::Corrente()) l->Didascalia(didascalia);
}

void DopoLavoro(std::function<void()> dopo) {
    if (!dopo) return;
    if (!Cima) {
        dopo();
        return;
    }
    Dopo().push_back(std::move(dopo));
}

void ImpostaImprontaLavoro(uint64_t (*impronta)()) { Impronta = impronta; }

void ImpostaIntervalloInterruzione(int millisecondi) { Intervallo = millisecondi; }
