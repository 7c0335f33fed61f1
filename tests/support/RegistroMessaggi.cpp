#include "RegistroMessaggi.h"

RegistroMessaggi::RegistroMessaggi() {
    precedente_ = ImpostaGestoreMessaggi([this](const MessaggioPiattaforma& m) {
        messaggi_.push_back(m);
        if (!risposte_.empty()) {
            int r = risposte_.front();
            risposte_.pop_front();
            return r;
        }
        return RispostaPrudente(m.flags);
    });
}

RegistroMessaggi::~RegistroMessaggi() { ImpostaGestoreMessaggi(std::move(precedente_)); }

std::vector<std::string> RegistroMessaggi::Testi() const {
    std::vector<std::string> t;
    for (const auto& m : messaggi_) t.push_back(m.testo);
    return t;
}

bool RegistroMessaggi::Contiene(const std::string& parte) const {
    for (const auto& m : messaggi_)
        if (m.testo.find(parte) != std::string::npos) return true;
    return false;
}

std::string PercorsoSorgente(const std::string& relativo) {
    return std::string(VORN_SOURCE_DIR) + "/" + relativo;
}
