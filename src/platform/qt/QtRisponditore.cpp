#include "QtRisponditore.h"

#include <QDialog>
#include <memory>

#include "Pl_avanzamento.h"
#include "QtMessaggi.h"
#include "QtSchermo.h"

namespace {

Risponditore& Attuale() {
    static Risponditore r;
    return r;
}

}  // namespace

Risponditore ImpostaRisponditore(Risponditore r) {
    Risponditore prima = std::move(Attuale());
    Attuale() = std::move(r);
    return prima;
}

bool RisponditoreAttivo() { return static_cast<bool>(Attuale()); }

int EseguiModale(QDialog* dialogo) {
    if (!dialogo) return IDCANCEL;
    const ModaleInPrimoPiano primoPiano(dialogo);
    if (!Attuale()) return dialogo->exec();
    RichiestaModale richiesta{dialogo, nullptr, dialogo->objectName()};
    // The dialog is shown (without a modal loop of its own) so that the
    // responder works it as the user would.
    dialogo->setResult(0);
    dialogo->show();
    // A copy: the responder may install another one while it works.
    Risponditore r = Attuale();
    const int risposta = r(richiesta);
    if (risposta != 0)
        dialogo->done(risposta);
    else if (dialogo->isVisible())
        dialogo->done(IDCANCEL);  // left open: as if the user had closed it
    if (dialogo->isVisible()) dialogo->hide();
    return dialogo->result();
}

void ApriModaleLibera(QDialog* dialogo, std::function<void(int)> risposta) {
    if (!dialogo) return;
    dialogo->setResult(0);
    if (Attuale() || !NegliEventiDelLavoro()) {
        const std::unique_ptr<QDialog> d(dialogo);
        const int r = EseguiModale(dialogo);
        if (risposta) risposta(r);
        return;
    }
    if (risposta) QObject::connect(dialogo, &QDialog::finished, dialogo, std::move(risposta));
    MostraSenzaCiclo(dialogo);
}

bool RispostaMessaggio(const MessaggioPiattaforma& m, int& risposta) {
    if (!Attuale()) return false;
    RichiestaModale richiesta{nullptr, &m, QStringLiteral("QMessageBox")};
    Risponditore r = Attuale();
    risposta = r(richiesta);
    if (risposta == 0) risposta = RispostaPrudente(m.flags);
    return true;
}

RisponditoreScritto::RisponditoreScritto() {
    precedente_ = ImpostaRisponditore([this](RichiestaModale& r) { return Gestisci(r); });
    // Message boxes of the core reach the responder through the Qt handler,
    // whatever handler a test program installed before.
    gestorePrecedente_ = ImpostaGestoreMessaggi(GestoreMessaggiQt);
}

RisponditoreScritto::~RisponditoreScritto() {
    ImpostaGestoreMessaggi(std::move(gestorePrecedente_));
    ImpostaRisponditore(std::move(precedente_));
}

void RisponditoreScritto::Rispondi(int risposta) {
    passi_.push_back([risposta](RichiestaModale&) { return risposta; });
}

void RisponditoreScritto::Rispondi(std::function<int(RichiestaModale&)> passo) { passi_.push_back(std::move(passo)); }

bool RisponditoreScritto::Contiene(const std::string& parte) const {
    for (const auto& t : testi_)
        if (t.find(parte) != std::string::npos) return true;
    return false;
}

int RisponditoreScritto::Gestisci(RichiestaModale& r) {
    richieste_.push_back(r.nome);
    if (r.messaggio) testi_.push_back(r.messaggio->testo);
    if (passi_.empty()) return r.messaggio ? RispostaPrudente(r.messaggio->flags) : IDCANCEL;
    auto passo = std::move(passi_.front());
    passi_.pop_front();
    return passo(r);
}
