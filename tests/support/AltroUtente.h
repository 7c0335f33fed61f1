// Another user of the machine, for the tests of what the program makes in a
// folder that several users share: a step run in a process of its own (a
// copy of this one) that takes the user's number, the group given as its
// own (with it as its only group) and a mask of the rights, and tells this
// program what went wrong, as a text (empty: nothing). Only root may take
// another user: a test asks Utente() first and skips without one.
#pragma once
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace altro_utente {

struct Utente {
    uid_t numero = 0;
    gid_t gruppo = 0;
    std::string nome;
};

// The group the users of a shared folder have in common ("users", where
// this process may hand groups out), else this process's own.
inline gid_t GruppoComune() {
    if (geteuid() == 0)
        if (const group* g = getgrnam("users")) return g->gr_gid;
    return getegid();
}

// The user of that name, as a member of `gruppo`: none where this process
// may not take another user (not root) or the system has no such user.
inline std::optional<Utente> Di(const char* nome, gid_t gruppo = GruppoComune()) {
    if (geteuid() != 0) return std::nullopt;
    const passwd* p = getpwnam(nome);
    if (!p) return std::nullopt;
    return Utente{p->pw_uid, gruppo, nome};
}

// In a process of its own (no test framework there): this process becomes
// the user, with its group as its own and only one. false when it cannot.
inline bool Diventa(const Utente& u) {
    return setgroups(1, &u.gruppo) == 0 && setgid(u.gruppo) == 0 && setuid(u.numero) == 0;
}

// `passo` run as the user with the mask given: what it answers ("" when all
// went as it should), or why it could not be run.
inline std::string Esegui(const Utente& u, mode_t maschera, const std::function<std::string()>& passo) {
    int tubo[2];
    if (pipe(tubo) != 0) return "pipe";
    std::fflush(nullptr);
    const pid_t figlio = fork();
    if (figlio == 0) {
        close(tubo[0]);
        std::string esito = "the user " + u.nome + " could not be taken";
        if (Diventa(u)) {
            umask(maschera);
            esito = passo();
        }
        for (size_t fatto = 0; fatto < esito.size();) {
            const ssize_t n = write(tubo[1], esito.data() + fatto, esito.size() - fatto);
            if (n <= 0) break;
            fatto += static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(tubo[1]);
    if (figlio < 0) {
        close(tubo[0]);
        return "fork";
    }
    std::string esito;
    char b[512];
    for (ssize_t n; (n = read(tubo[0], b, sizeof b)) > 0;) esito.append(b, static_cast<size_t>(n));
    close(tubo[0]);
    int stato = 0;
    if (waitpid(figlio, &stato, 0) != figlio || !WIFEXITED(stato)) esito += " (the process of " + u.nome + " died)";
    return esito;
}

}  // namespace altro_utente
