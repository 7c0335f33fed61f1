#include "QtMessaggi.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeView>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <clocale>
#include <functional>
#include <memory>

#include "Pl_avanzamento.h"
#include "Pl_shell.h"
#include "QtRisponditore.h"
#include "QtSchermo.h"

namespace {

std::string& Titolo() {
    static std::string t;
    return t;
}

// The buttons of the set in their order on the platform's box.
std::vector<QMessageBox::StandardButton> Ordine(int flags) {
    switch (flags & 0xF) {
        case MB_OKCANCEL: return {QMessageBox::Ok, QMessageBox::Cancel};
        case MB_ABORTRETRYIGNORE: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
        case MB_YESNOCANCEL: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
        case MB_YESNO: return {QMessageBox::Yes, QMessageBox::No};
        case MB_RETRYCANCEL: return {QMessageBox::Retry, QMessageBox::Cancel};
        default: return {QMessageBox::Ok};
    }
}

}  // namespace

QMessageBox::StandardButtons PulsantiDaFlag(int flags) {
    QMessageBox::StandardButtons b;
    for (auto p : Ordine(flags)) b |= p;
    return b;
}

QMessageBox::Icon IconaDaFlag(int flags) {
    switch (flags & 0xF0) {
        case MB_ICONERROR: return QMessageBox::Critical;
        case MB_ICONQUESTION: return QMessageBox::Question;
        case MB_ICONWARNING: return QMessageBox::Warning;
        case MB_ICONINFORMATION: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButton PulsantePredefinito(int flags) {
    const auto o = Ordine(flags);
    size_t i = 0;
    if (flags & MB_DEFBUTTON3)
        i = 2;
    else if (flags & MB_DEFBUTTON2)
        i = 1;
    return i < o.size() && i > 0 ? o[i] : QMessageBox::NoButton;
}

int RispostaDaPulsante(QMessageBox::StandardButton b, int flags) {
    switch (b) {
        case QMessageBox::Ok: return IDOK;
        case QMessageBox::Cancel: return IDCANCEL;
        case QMessageBox::Abort: return IDABORT;
        case QMessageBox::Retry: return IDRETRY;
        case QMessageBox::Ignore: return IDIGNORE;
        case QMessageBox::Yes: return IDYES;
        case QMessageBox::No: return IDNO;
        default: return RispostaPrudente(flags);
    }
}

void ImpostaTitoloApplicazione(const std::string& titolo) { Titolo() = titolo; }

std::string TitoloApplicazione() {
    if (!Titolo().empty()) return Titolo();
    if (QCoreApplication::instance()) return QCoreApplication::applicationName().toStdString();
    return std::string();
}

namespace {

// The answer the message being asked is waited for with
// (ChiediMessaggioLibero), for the handler to take when it shows the box
// without a loop of its own.
std::function<void(int)>& RispostaAttesa() {
    static std::function<void(int)> r;
    return r;
}

// The box of that question, once shown without a loop of its own.
QPointer<QMessageBox>& BoxInAttesa() {
    static QPointer<QMessageBox> b;
    return b;
}

// The box of a message, over the window a new modal window opens over.
QMessageBox* CreaBox(const MessaggioPiattaforma& m) {
    auto* box = new QMessageBox(IconaDaFlag(m.flags), QString::fromStdString(m.titolo),
                                QString::fromStdString(m.testo), PulsantiDaFlag(m.flags), FinestraOspite());
    if (auto d = PulsantePredefinito(m.flags); d != QMessageBox::NoButton) box->setDefaultButton(d);
    // Esc and the close box answer Cancel when the set has it; a set without
    // Cancel cannot be closed without a button except OK alone.
    if (PulsantiDaFlag(m.flags) & QMessageBox::Cancel)
        box->setEscapeButton(QMessageBox::Cancel);
    else if ((m.flags & 0xF) == MB_OK)
        box->setEscapeButton(QMessageBox::Ok);
    return box;
}

int RispostaBox(const QMessageBox& box, int flags) {
    auto* cliccato = box.clickedButton();
    return RispostaDaPulsante(cliccato ? box.standardButton(cliccato) : QMessageBox::NoButton, flags);
}

}  // namespace

int GestoreMessaggiQt(const MessaggioPiattaforma& m) {
    MessaggioPiattaforma richiesta = m;
    if (richiesta.titolo.empty()) richiesta.titolo = TitoloApplicazione();
    int risposta = 0;
    if (RispostaMessaggio(richiesta, risposta)) return risposta;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return RispostaPrudente(m.flags);
    std::function<void(int)> attesa = std::move(RispostaAttesa());
    RispostaAttesa() = nullptr;
    // From the events a long work lets through, a box never runs a loop of
    // its own, which would hold the work below it: a notice (OK alone) or a
    // question whose answer is waited for (ChiediMessaggioLibero) is shown,
    // modal, and the call returns at once.
    if (NegliEventiDelLavoro() && (attesa || (m.flags & 0xF) == MB_OK)) {
        const int subito = attesa ? 0 : IDOK;
        QMessageBox* box = CreaBox(richiesta);
        if (attesa) BoxInAttesa() = box;
        QObject::connect(box, &QMessageBox::finished, box, [box, flags = m.flags, attesa = std::move(attesa)] {
            if (attesa) attesa(RispostaBox(*box, flags));
        });
        MostraSenzaCiclo(box);
        return subito;
    }
    const std::unique_ptr<QMessageBox> box(CreaBox(richiesta));
    const ModaleInPrimoPiano primoPiano(box.get());
    box->exec();
    risposta = RispostaBox(*box, m.flags);
    if (attesa) attesa(risposta);
    return risposta;
}

QMessageBox* ChiediMessaggioLibero(const std::string& testo, int flags, const std::string& titolo,
                                   std::function<void(int)> risposta) {
    RispostaAttesa() = risposta ? std::move(risposta) : [](int) {};
    BoxInAttesa() = nullptr;
    const int r = MostraMessaggioPiattaforma(testo, titolo, flags);
    // Answered at once by another handler (a test's), or by a responder:
    // the answer goes where the handler would have sent it.
    if (std::function<void(int)> attesa = std::move(RispostaAttesa())) {
        RispostaAttesa() = nullptr;
        attesa(r);
        return nullptr;
    }
    QMessageBox* box = BoxInAttesa();
    BoxInAttesa() = nullptr;
    return box;
}

namespace {

// The file dialogs of the program are Qt's own: their detail view opens
// with columns of a fixed width that cut sizes and dates. Every file
// dialog, whoever opens it, gets columns that follow their contents, the
// name taking the room left, and a size that holds them.
class ColonneDialoghiFile : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* d = qobject_cast<QFileDialog*>(o)) {
                for (QTreeView* v : d->findChildren<QTreeView*>()) {
                    QHeaderView* h = v->header();
                    if (h->count() < 2) continue;
                    h->setStretchLastSection(false);
                    h->setSectionResizeMode(0, QHeaderView::Stretch);
                    for (int c = 1; c < h->count(); ++c) h->setSectionResizeMode(c, QHeaderView::ResizeToContents);
                }
                if (d->width() < 760 || d->height() < 460) d->resize(std::max(d->width(), 760), std::max(d->height(), 460));
            }
        return QObject::eventFilter(o, e);
    }
};

}  // namespace

void InstallaPiattaformaQt() {
    static QPointer<ColonneDialoghiFile> colonne;
    if (!colonne && qApp) {
        colonne = new ColonneDialoghiFile(qApp);
        qApp->installEventFilter(colonne);
    }
    ImpostaGestoreMessaggi(GestoreMessaggiQt);
    ImpostaGestoreApertura([](const std::string& destinazione) {
        if (destinazione.empty()) return false;
        const QString q = QString::fromStdString(destinazione);
        QUrl url(q);
        // A path (absolute or relative) opens as a local file; an address
        // with a scheme of two letters or more opens as it is.
        if (url.scheme().size() < 2 || QFileInfo::exists(q)) url = QUrl::fromLocalFile(QFileInfo(q).absoluteFilePath());
        // The desktop services count an opener started as a file opened; the
        // opener itself says when no program takes the file.
        if (url.isLocalFile() && !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
            return ApriConXdgOpen(url.toLocalFile().toStdString());
        return QDesktopServices::openUrl(url);
    });
    std::setlocale(LC_NUMERIC, "C");
}
