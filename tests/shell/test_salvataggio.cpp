// "Salva con nome" on the real main window, on a 1280 x 720 screen, with the
// name typed into the save dialog's name box and Enter pressed, as the user
// does: a name, a relative or a full path to a file are saved there; a name
// at the length limit of the file systems too.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QAbstractItemView>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "ApplicazioneProva.h"
#include "Dati.h"
#include "ImmaginiProva.h"
#include "Main.h"
#include "ProgettoEsempio.h"
#include "QtRisponditore.h"
#include "SchermoProva.h"
#include "TastiProva.h"
#include "U_lavoro.h"
#include "U_progetto.h"
#include "U_statusfile.h"
#include "Ze_files.h"
#include "Ze_lingua.h"

namespace fs = std::filesystem;

namespace {

const bool SchermoImpostato = ImpostaSchermoProva(1280, 720);

// Types the text into the name box of the save dialog being answered, one
// key per character, or pastes it (Ctrl+V: a path typed key by key makes the
// dialog select the folders it passes through), and clicks the button that
// accepts: the dialog's own handling decides. The dialog as typed goes to
// the picture named, when one is.
std::function<int(RichiestaModale&)> Digita(const QString& testo, bool incolla = false,
                                            const QString& immagine = QString()) {
    return [testo, incolla, immagine](RichiestaModale& r) {
        auto* d = qobject_cast<QFileDialog*>(r.dialogo);
        auto* nome = r.dialogo ? r.dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        EXPECT_NE(d, nullptr);
        EXPECT_NE(nome, nullptr);
        if (!d || !nome) return 2;
        d->resize(900, 500);
        nome->setFocus();
        nome->selectAll();
        if (incolla) {
            QGuiApplication::clipboard()->setText(testo);
            QKeyEvent k(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
            QCoreApplication::sendEvent(nome, &k);
        } else {
            for (QChar c : testo) {
                QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(nome, &k);
            }
        }
        EXPECT_EQ(nome->text(), testo);
        if (!immagine.isEmpty()) SalvaSchermata(*d, immagine);
        // The completion list, if open, is dismissed; then the button that
        // accepts the dialog is clicked.
        if (QCompleter* c = nome->completer(); c && c->popup() && c->popup()->isVisible()) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(c->popup(), &esc);
        }
        auto* pulsanti = d->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        EXPECT_NE(pulsanti, nullptr);
        if (!pulsanti) return 2;
        QPushButton* accetta = pulsanti->button(QDialogButtonBox::Save);
        if (!accetta || !accetta->isVisible()) accetta = pulsanti->button(QDialogButtonBox::Open);
        EXPECT_NE(accetta, nullptr);
        if (accetta) CliccaMouse(accetta);
        return 0;
    };
}

class Salvataggio : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SchermoImpostato);
        cartella = std::make_unique<CartellaProva>("salvataggio");
        ImpostaCartellaConfigurazione(cartella->Percorso().string());
        FileRecenti.reset();
        UscitaSenzaConferma = 0;
        PrimoDisegnoFatto = 1;  // no about box nor start dialog
        NomeFileCorrente.clear();
        FileStato.CartellaProgetto.clear();
        Lingua = 0;
    }
    void TearDown() override {
        finestra.reset();
        ImpostaCartellaConfigurazione(std::string());
        NomeFileCorrente.clear();
        FileStato.CartellaProgetto.clear();
        cartella.reset();
        Lingua = 0;
    }
    // The main window in the language, with the sample project, modified
    // and never saved; the dialogs start in the folder "dialogo".
    TfrmMAIN& Crea(int lingua) {
        Lingua = 0;
        finestra = std::make_unique<TfrmMAIN>();
        Lingua = lingua;
        finestra->ApplicaLingua();
        esempio = std::make_unique<ProgettoEsempio>();
        NomeFileCorrente.clear();
        FileStato.CartellaProgetto.clear();
        ImpostaProgettoModificato(1);
        fs::create_directories(cartella->Percorso() / "dialogo");
        UltimaCartella = (cartella->Percorso() / "dialogo").string();
        return *finestra;
    }
    // "Salva con nome" from the File menu of the language.
    void SalvaConNome(TfrmMAIN& m, int lingua) {
        QAction* a = lingua ? m.ComandoInglese("Salvaconnome1") : m.Comando("Salvaconnome1");
        ASSERT_NE(a, nullptr);
        a->trigger();
    }
    std::unique_ptr<CartellaProva> cartella;
    std::unique_ptr<TfrmMAIN> finestra;
    std::unique_ptr<ProgettoEsempio> esempio;
};

}  // namespace

TEST_F(Salvataggio, SaveAsTakesANameARelativePathOrAFullPathTypedInTheNameBox) {
    const fs::path base = cartella->Percorso();
    fs::create_directories(base / "dialogo" / "sotto");
    fs::create_directories(base / "altrove");
    struct Caso {
        const char* come;
        std::string digitato;
        fs::path fileStato;
    };
    for (int lingua : {0, 1}) {
        const std::string l = lingua ? "_en" : "_it";
        const Caso casi[] = {
            {"a name", "pendio" + l + ".vrn", base / "dialogo" / ("pendio" + l + ".vrn")},
            {"a name without the extension", "senza" + l, base / "dialogo" / ("senza" + l + ".vrn")},
            {"a relative path", "sotto/pendio" + l + ".vrn", base / "dialogo" / "sotto" / ("pendio" + l + ".vrn")},
            {"a full path", (base / "altrove" / ("pendio" + l + ".vrn")).string(),
             base / "altrove" / ("pendio" + l + ".vrn")},
        };
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.come) + l);
            TfrmMAIN& m = Crea(lingua);
            RisponditoreScritto r;
            r.Rispondi(Digita(QString::fromStdString(c.digitato), c.digitato.find('/') != std::string::npos,
                              &c == &casi[3] ? QStringLiteral("salva_con_nome_percorso%1.png").arg(QString::fromStdString(l))
                                             : QString()));
            SalvaConNome(m, lingua);
            EXPECT_TRUE(r.Testi().empty()) << r.Testi().front();
            EXPECT_EQ(NomeFileCorrente, c.fileStato.string());
            EXPECT_TRUE(fs::is_regular_file(c.fileStato));
            fs::path progetto = c.fileStato;
            progetto.replace_extension();
            EXPECT_TRUE(fs::is_regular_file(progetto / NOME_FILE_DATI));
            EXPECT_EQ(ProgettoModificato(), 0);
            finestra.reset();
        }
    }
}

TEST_F(Salvataggio, SaveAsTakesANameAtTheLengthLimitOfTheFileSystem) {
    const fs::path base = cartella->Percorso() / "dialogo";
    for (int lingua : {0, 1})
        for (size_t lunghezza : {251u, 252u, 254u, 255u}) {
            SCOPED_TRACE(std::to_string(lunghezza) + (lingua ? " en" : " it"));
            // Two-byte characters up to the limit, so that cutting a name
            // may fall inside one.
            std::string nome = lunghezza % 2 ? "p" : "";
            while (nome.size() + 4 < lunghezza) nome += "\xC3\xA8";  // "è"
            while (nome.size() + 4 < lunghezza) nome += "x";
            nome += ".vrn";
            ASSERT_EQ(nome.size(), lunghezza);
            TfrmMAIN& m = Crea(lingua);
            RisponditoreScritto r;
            r.Rispondi(Digita(QString::fromStdString(nome)));
            SalvaConNome(m, lingua);
            EXPECT_TRUE(r.Testi().empty()) << r.Testi().front();
            EXPECT_EQ(NomeFileCorrente, (base / nome).string());
            EXPECT_TRUE(fs::is_regular_file(base / nome));
            fs::path progetto = base / nome;
            progetto.replace_extension();
            EXPECT_TRUE(fs::is_regular_file(progetto / NOME_FILE_DATI));
            EXPECT_EQ(ProgettoModificato(), 0);
            // Nothing temporary left beside it.
            for (const auto& e : fs::directory_iterator(base))
                EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
            // Saved again under the same name.
            ImpostaProgettoModificato(1);
            EXPECT_EQ(m.Salva1Click(), 1);
            EXPECT_EQ(ProgettoModificato(), 0);
            finestra.reset();
            fs::remove_all(progetto);
            fs::remove(base / nome);
        }
}
