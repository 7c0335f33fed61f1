// Another running copy of the program, for the tests of two copies on one
// project folder: a process of its own (a copy of this one, made when the
// object is) that first gets ready, then does one step each time this
// program asks for it, this program waiting until the step is done. The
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
    // 0 when it went as it should (anything else up to 127 tells what went
    // wrong).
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

    // It got ready.
    bool Pronta() const { return pronta_; }
    // Its next step, done: its answer (0: as it should; -1 when it could
    // not be asked or did not answer).
    int Passo() {
        const char via = 'V';
        char c = 0;
        if (!pronta_ || write(verso_, &via, 1) != 1 || read(da_, &c, 1) != 1) return -1;
        ++passi_;
        return c;
    }
    // The steps it has done.
    int Passi() const { return passi_; }

private:
    pid_t figlio_ = -1;
    int verso_ = -1, da_ = -1;
    bool pronta_ = false;
    int passi_ = 0;
};
