// Another running copy of the program, for the tests of two copies on one
// project folder: a process of its own (a copy of this one, made when the
// object is) that first gets ready, then does one step each time this
// program asks for it, this program waiting until the step is done or
// stands still within it (FermaQui) until this program lets it go on. The
// copy ends when the object goes.
#pragma once
#include <gtest/gtest.h>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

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
            char c = static_cast<char>(prepara());
            if (write(daAltra[1], &c, 1) != 1) _exit(4);
            for (int k = 1; read(versoAltra[0], &c, 1) == 1; ++k) {
                c = static_cast<char>(passo(k));
                if (write(daAltra[1], &c, 1) != 1) _exit(4);
            }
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
        char c = 1;
        pronta_ = read(da_, &c, 1) == 1 && c == 0;
        EXPECT_TRUE(pronta_) << "the other copy did not get ready: " << static_cast<int>(c);
    }
    ~AltraCopia() {
        if (verso_ >= 0) close(verso_);
        if (da_ >= 0) close(da_);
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

    // It got ready.
    bool Pronta() const { return pronta_; }
    // Its next step: its answer once done (0: as it should; -1 when it
    // could not be asked or did not answer), or FERMA while it stands still
    // within it (until Prosegui).
    int Passo() {
        const char via = 'V';
        if (!pronta_ || write(verso_, &via, 1) != 1) return -1;
        ++passi_;
        return Risposta();
    }
    // The step standing still goes on: its answer, as Passo's.
    int Prosegui() {
        const char via = 'R';
        return write(verso_, &via, 1) == 1 ? Risposta() : -1;
    }
    // In the other copy, within a step: tells this program that it stands
    // still here, and waits until this program lets it go on.
    static void FermaQui() {
        const char c = FERMA;
        char via = 0;
        if (write(versoQuesto_, &c, 1) != 1 || read(daQuesto_, &via, 1) != 1) _exit(5);
    }
    // The steps it has done.
    int Passi() const { return passi_; }

private:
    int Risposta() {
        char c = 0;
        return read(da_, &c, 1) == 1 ? c : -1;
    }

    // In the other copy: the ends of the pipes to this program and from it.
    inline static int versoQuesto_ = -1, daQuesto_ = -1;
    pid_t figlio_ = -1;
    int verso_ = -1, da_ = -1;
    bool pronta_ = false;
    int passi_ = 0;
};
