// Another running copy of the program, for the tests of two copies on one
// project folder: a process of its own (a copy of this one, made when the
// object is) that first gets ready, then does one step each time this
// program asks for it, this program waiting until the step is done, stands
// still within it (FermaQui) until this program lets it go on, or ends
// within it as a kill ends a program (FinisceQui). With its answer a step
// can tell this program a text (Riferisci). The copy ends when the object
// goes.
#pragma once
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "Ze_parallelo.h"

class AltraCopia {
public:
    // `prepara`, then `passo(k)` for its k-th step (from 1), each answering
    // 0 when it went as it should (anything else below FERMA tells what
    // went wrong).
    AltraCopia(const std::function<int()>& prepara, const std::function<int(int)>& passo) {
        int versoAltra[2], daAltra[2];
        if (pipe(versoAltra) != 0) {
            ADD_FAILURE() << "pipe";
            return;
        }
        if (pipe(daAltra) != 0) {
            ADD_FAILURE() << "pipe";
            close(versoAltra[0]);
            close(versoAltra[1]);
            return;
        }
        std::fflush(nullptr);
        figlio_ = fork();
        if (figlio_ == 0) {
            close(versoAltra[1]);
            close(daAltra[0]);
            // Alone in its process: no threads of the pool to hand work to.
            ThreadAnalisi = 1;
            versoQuesto_ = daAltra[1];
            daQuesto_ = versoAltra[0];
            Rispondi(prepara());
            char c = 0;
            for (int k = 1; read(versoAltra[0], &c, 1) == 1; ++k) Rispondi(passo(k));
            _exit(0);
        }
        close(versoAltra[0]);
        close(daAltra[1]);
        verso_ = versoAltra[1];
        da_ = daAltra[0];
        if (figlio_ < 0) {
            ADD_FAILURE() << "fork";
            return;
        }
        const int pronta = Risposta();
        pronta_ = pronta == 0;
        EXPECT_TRUE(pronta_) << "the other copy did not get ready: " << pronta;
    }
    ~AltraCopia() {
        Chiudi();
        if (figlio_ > 0) {
            int stato = 0;
            EXPECT_EQ(figlio_, waitpid(figlio_, &stato, 0));
            EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0) << stato;
        }
    }
    AltraCopia(const AltraCopia&) = delete;
    AltraCopia& operator=(const AltraCopia&) = delete;

    // What Passo answers while the step stands still.
    static constexpr int FERMA = 64;
    // What Passo answers when the copy ended within the step (FinisceQui).
    static constexpr int FINITA = 65;

    // It got ready.
    bool Pronta() const { return pronta_; }
    // Its next step: its answer once done (0: as it should; -1 when it
    // could not be asked or did not answer), FERMA while it stands still
    // within it (until Prosegui), or FINITA when it ended there.
    int Passo() {
        const char via = 'V';
        if (!pronta_ || write(verso_, &via, 1) != 1) return -1;
        ++passi_;
        return Risposta();
    }
    // The step standing still goes on: its answer, as Passo's.
    int Prosegui() {
        const char via = 'R';
        return pronta_ && write(verso_, &via, 1) == 1 ? Risposta() : -1;
    }
    // The steps it has done.
    int Passi() const { return passi_; }
    // What the copy told with the answer of its last step done (nothing:
    // empty).
    const std::string& Riferito() const { return riferito_; }
    // Ended now, standing still or not, as a kill ends a program: nothing
    // of its end is looked at.
    void Uccidi() {
        if (figlio_ > 0) {
            kill(figlio_, SIGKILL);
            int stato = 0;
            waitpid(figlio_, &stato, 0);
            figlio_ = -1;
        }
        Chiudi();
    }

    // In the other copy, within a step: tells this program that it stands
    // still here, and waits until this program lets it go on (errno as it
    // was).
    static void FermaQui() {
        const int errnoPrima = errno;
        const char c = FERMA;
        char via = 0;
        if (write(versoQuesto_, &c, 1) != 1 || read(daQuesto_, &via, 1) != 1) _exit(5);
        errno = errnoPrima;
    }
    // In the other copy, within a step: ends the copy here and now, as a
    // kill would (nothing more of the step is done, nothing written out).
    [[noreturn]] static void FinisceQui() {
        const char c = FINITA;
        if (write(versoQuesto_, &c, 1) != 1) _exit(4);
        _exit(0);
    }
    // In the other copy, within a step: the text this program gets with the
    // step's answer (Riferito).
    static void Riferisci(std::string testo) { riferimento_ = std::move(testo); }

private:
    // In the other copy: the step's answer, then what it told.
    static void Rispondi(int esito) {
        const char c = static_cast<char>(esito);
        const std::string testo = std::exchange(riferimento_, std::string());
        const uint32_t n = static_cast<uint32_t>(testo.size());
        if (write(versoQuesto_, &c, 1) != 1 || !Scrivi(versoQuesto_, &n, sizeof n) ||
            !Scrivi(versoQuesto_, testo.data(), n))
            _exit(4);
    }
    static bool Scrivi(int d, const void* b, size_t n) {
        for (size_t fatto = 0; fatto < n;) {
            const ssize_t k = write(d, static_cast<const char*>(b) + fatto, n - fatto);
            if (k <= 0) return false;
            fatto += static_cast<size_t>(k);
        }
        return true;
    }
    static bool Leggi(int d, void* b, size_t n) {
        for (size_t fatto = 0; fatto < n;) {
            const ssize_t k = read(d, static_cast<char*>(b) + fatto, n - fatto);
            if (k <= 0) return false;
            fatto += static_cast<size_t>(k);
        }
        return true;
    }
    // The answer of the copy: -1 when none came (the copy then asked no
    // more).
    int Risposta() {
        char c = 0;
        if (read(da_, &c, 1) != 1) {
            pronta_ = false;
            return -1;
        }
        if (c == FERMA) return c;
        if (c == FINITA) {
            pronta_ = false;
            return c;
        }
        uint32_t n = 0;
        riferito_.clear();
        if (!Leggi(da_, &n, sizeof n)) {
            pronta_ = false;
            return -1;
        }
        riferito_.resize(n);
        if (!Leggi(da_, riferito_.data(), n)) {
            pronta_ = false;
            return -1;
        }
        return c;
    }
    void Chiudi() {
        if (verso_ >= 0) close(verso_);
        if (da_ >= 0) close(da_);
        verso_ = da_ = -1;
        pronta_ = false;
    }

    // In the other copy: the ends of the pipes to this program and from it,
    // and the text of the step under way.
    inline static int versoQuesto_ = -1, daQuesto_ = -1;
    inline static std::string riferimento_;
    pid_t figlio_ = -1;
    int verso_ = -1, da_ = -1;
    bool pronta_ = false;
    int passi_ = 0;
    std::string riferito_;
};
