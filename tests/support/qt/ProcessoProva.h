// A child process of a test with its input and output on pipes: a server,
// a window manager, the program under test. Every wait on it is bounded:
// a line that does not come, an end that does not come, fail after the
// patience given, never hang the test.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

// A moment to wait until: what is left of it in milliseconds for poll().
class Scadenza {
public:
    explicit Scadenza(std::chrono::milliseconds durata) : fine_(std::chrono::steady_clock::now() + durata) {}
    bool Passata() const { return std::chrono::steady_clock::now() >= fine_; }
    int Resto() const {
        const auto r = std::chrono::duration_cast<std::chrono::milliseconds>(fine_ - std::chrono::steady_clock::now());
        return r.count() < 0 ? 0 : static_cast<int>(r.count());
    }

private:
    std::chrono::steady_clock::time_point fine_;
};

// A child process ended (SIGKILL) and waited for when the object goes,
// unless it has ended already.
class ProcessoProva {
public:
    // argv[0] is looked for on PATH. `ambiente`: "NAME=value" entries added
    // to (or replacing) the test's own environment. `uscita`: its standard
    // output on a pipe the test reads (else the test's own); its input is
    // always a pipe (Scrivi). `tenuto`: a descriptor of the test left open
    // in the child under the same number (Xvfb's -displayfd).
    ProcessoProva(const std::vector<std::string>& argv, const std::vector<std::string>& ambiente, bool uscita,
                  int tenuto = -1) {
        int ingresso[2] = {-1, -1}, fuori[2] = {-1, -1}, esito[2] = {-1, -1};
        if (::pipe2(ingresso, O_CLOEXEC) != 0 || (uscita && ::pipe2(fuori, O_CLOEXEC) != 0) ||
            ::pipe2(esito, O_CLOEXEC) != 0) {
            errore_ = std::string("pipe: ") + std::strerror(errno);
            return;
        }
        // Everything the child needs is made before the fork.
        const std::vector<std::string> env = Ambiente(ambiente);
        std::vector<char*> a, e;
        for (const std::string& x : argv) a.push_back(const_cast<char*>(x.c_str()));
        a.push_back(nullptr);
        for (const std::string& x : env) e.push_back(const_cast<char*>(x.c_str()));
        e.push_back(nullptr);
        const pid_t genitore = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            // The child goes with the test, however the test ends; in a
            // group of its own, so that what it starts goes with it.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != genitore) ::_exit(127);
            ::setpgid(0, 0);
            ::dup2(ingresso[0], 0);
            if (uscita) ::dup2(fuori[1], 1);
            if (tenuto >= 0) ::fcntl(tenuto, F_SETFD, 0);
            ::execvpe(a[0], a.data(), e.data());
            // Could not start: the test is told why.
            const int errore = errno;
            (void)!::write(esito[1], &errore, sizeof errore);
            ::_exit(127);
        }
        ::close(ingresso[0]);
        if (uscita) ::close(fuori[1]);
        ::close(esito[1]);
        if (pid_ < 0) {
            errore_ = std::string("fork: ") + std::strerror(errno);
            ::close(ingresso[1]);
            if (uscita) ::close(fuori[0]);
            ::close(esito[0]);
            return;
        }
        // Nothing comes through once the program has started (the pipe is
        // closed on exec).
        int errore = 0;
        ssize_t n;
        do n = ::read(esito[0], &errore, sizeof errore);
        while (n < 0 && errno == EINTR);
        ::close(esito[0]);
        ingresso_ = ingresso[1];
        if (uscita) uscita_ = fuori[0];
        if (n == static_cast<ssize_t>(sizeof errore)) {
            errore_ = argv[0] + ": " + std::strerror(errore);
            int stato = 0;
            ::waitpid(pid_, &stato, 0);
            pid_ = -1;
        }
    }
    ~ProcessoProva() {
        if (ingresso_ >= 0) ::close(ingresso_);
        if (pid_ > 0 && !finito_) {
            ::kill(-pid_, SIGKILL);
            ::kill(pid_, SIGKILL);
            int stato = 0;
            ::waitpid(pid_, &stato, 0);
        }
        if (uscita_ >= 0) ::close(uscita_);
    }
    ProcessoProva(const ProcessoProva&) = delete;
    ProcessoProva& operator=(const ProcessoProva&) = delete;

    bool Avviato() const { return pid_ > 0; }
    const std::string& Errore() const { return errore_; }
    pid_t Pid() const { return pid_; }

    enum class Lettura { Riga, Fine, Scaduta };
    // The next line of its output, without the line end: Fine once it is
    // over (the child ended or closed it), Scaduta when none came in time.
    Lettura Riga(std::string& riga, std::chrono::milliseconds pazienza) {
        riga.clear();
        const Scadenza scadenza(pazienza);
        for (;;) {
            if (const size_t a_capo = letto_.find('\n'); a_capo != std::string::npos) {
                riga = letto_.substr(0, a_capo);
                letto_.erase(0, a_capo + 1);
                return Lettura::Riga;
            }
            if (uscita_ < 0 || chiusa_) {
                riga.swap(letto_);
                return riga.empty() ? Lettura::Fine : Lettura::Riga;
            }
            pollfd p{uscita_, POLLIN, 0};
            const int n = ::poll(&p, 1, scadenza.Resto());
            if (n < 0 && errno == EINTR) continue;
            if (n == 0) return Lettura::Scaduta;
            char b[4096];
            const ssize_t letti = ::read(uscita_, b, sizeof b);
            if (letti < 0 && errno == EINTR) continue;
            if (letti <= 0)
                chiusa_ = true;
            else
                letto_.append(b, static_cast<size_t>(letti));
        }
    }
    // A line to its input.
    void Scrivi(const std::string& riga) {
        const std::string s = riga + "\n";
        size_t fatto = 0;
        while (ingresso_ >= 0 && fatto < s.size()) {
            const ssize_t n = ::write(ingresso_, s.data() + fatto, s.size() - fatto);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            fatto += static_cast<size_t>(n);
        }
    }
    // Whether it has ended (it is not waited for).
    bool Finito() {
        int stato = 0;
        if (pid_ > 0 && !finito_ && ::waitpid(pid_, &stato, WNOHANG) == pid_) {
            finito_ = true;
            esito_ = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
        }
        return finito_;
    }
    // Waits for its end: its exit status, -1 when a signal ended it, and
    // SCADUTO when it had not ended in time (it is then ended, and its
    // status is not its own).
    static constexpr int SCADUTO = -1000;
    int Attendi(std::chrono::milliseconds pazienza) {
        if (pid_ <= 0) return esito_;
        const Scadenza scadenza(pazienza);
        while (!Finito()) {
            if (scadenza.Passata()) {
                ::kill(-pid_, SIGKILL);
                ::kill(pid_, SIGKILL);
                int stato = 0;
                ::waitpid(pid_, &stato, 0);
                finito_ = true;
                esito_ = SCADUTO;
                return esito_;
            }
            ::usleep(2000);
        }
        return esito_;
    }

private:
    pid_t pid_ = -1;
    int ingresso_ = -1, uscita_ = -1;
    std::string letto_;
    bool chiusa_ = false, finito_ = false;
    int esito_ = -1;
    std::string errore_;

    static std::vector<std::string> Ambiente(const std::vector<std::string>& aggiunte) {
        std::vector<std::string> env;
        for (char** p = environ; *p; ++p) {
            const std::string s = *p;
            const std::string nome = s.substr(0, s.find('='));
            bool sostituito = false;
            for (const std::string& a : aggiunte)
                if (a.substr(0, a.find('=')) == nome) sostituito = true;
            if (!sostituito) env.push_back(s);
        }
        env.insert(env.end(), aggiunte.begin(), aggiunte.end());
        return env;
    }
};
