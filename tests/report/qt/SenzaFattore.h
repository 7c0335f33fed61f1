// The older text project of one anchored circle as the user brings it in,
// through the main window's own commands, and the markers of the results
// (where a method gave no factor) that no window, drawing, file or page may
// show as a value: shared by the tests of a method without a factor.
#pragma once
#include <gtest/gtest.h>

#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <filesystem>
#include <string>

#include "../../dialogs/settings/AiutiImpostazioni.h"
#include "ApplicazioneProva.h"
#include "Main.h"
#include "Pl_shell.h"
#include "QtRisponditore.h"
#include "Radiog.h"
#include "RegistroMessaggi.h"
#include "U_comandirisultati.h"
#include "U_configurazione.h"
#include "U_frmfiltro.h"
#include "U_frmgenrel.h"
#include "U_progetto.h"
#include "U_statusfile.h"
#include "Ze_lingua.h"

namespace senza_fattore {

// The markers a results record or summary may hold where a method gave no
// factor, as "%.3f" and the other forms a number takes on a window or page.
inline const char* const Marcatori[] = {"100000000000000000000", "10001.0", "10000.0", "10010.0", "1e+20",
                                        "1E+20",                 "5E+19",   "e+19",    "100000000.0"};

inline void SenzaMarcatori(const std::string& testo, const std::string& dove) {
    for (const char* m : Marcatori) EXPECT_EQ(testo.find(m), std::string::npos) << dove << ": " << m << "\n" << testo;
}

// The texts of the window's labels, one a line.
inline std::string Testi(QWidget* w) {
    std::string t;
    for (QLabel* l : w->findChildren<QLabel*>()) t += l->text().toStdString() + "\n";
    return t;
}

// The window shown and saved as <nome>_it.png or <nome>_en.png by the
// program's language, in the build folder of the tests.
inline void Schermata(QWidget* w, const std::string& nome) {
    w->show();
    QCoreApplication::processEvents();
    w->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/") + QString::fromStdString(nome) +
                   (Lingua == 1 ? QStringLiteral("_en.png") : QStringLiteral("_it.png")));
}

// The program as a test starts it: the Qt application, its settings in the
// test's own folder (no first-start questions), Italian, and files the
// program would hand to the desktop left unopened; all given back at the end.
class ProgrammaProva {
public:
    explicit ProgrammaProva(const std::string& nome) : cartella_(nome) {
        ImpostaCartellaConfigurazione(cartella_.Percorso().string());
        PrimoDisegnoFatto = 1;
        Lingua = 0;
        prima_ = ImpostaGestoreApertura([](const std::string&) { return true; });
    }
    ~ProgrammaProva() {
        Lingua = 0;
        ImpostaGestoreApertura(prima_);
        ImpostaCartellaConfigurazione(std::string());
    }
    ProgrammaProva(const ProgrammaProva&) = delete;
    ProgrammaProva& operator=(const ProgrammaProva&) = delete;
    std::filesystem::path Percorso() const { return cartella_.Percorso(); }

private:
    bool applicazione_ = (AssicuraApplicazione(), true);
    CartellaProva cartella_;
    GestoreApertura prima_;
};

// "Importa file txt" of tests/data/progetti/text-project-tieback-one-circle.txt,
// copied into the folder: the file, then the name of the project it becomes.
inline void ImportaTieback(TfrmMAIN& m, const std::filesystem::path& cartella) {
    const std::filesystem::path txt = cartella / "tieback.txt";
    std::filesystem::copy_file(PercorsoSorgente("tests/data/progetti/text-project-tieback-one-circle.txt"), txt);
    RisponditoreScritto r;
    r.Rispondi([&](RichiestaModale& q) {
        auto* d = qobject_cast<QFileDialog*>(q.dialogo);
        EXPECT_NE(d, nullptr);
        if (d) d->selectFile(QString::fromStdString(txt.string()));
        return static_cast<int>(QDialog::Accepted);
    });
    r.Rispondi(static_cast<int>(QDialog::Accepted));
    m.Importafile12141Click();
    ASSERT_FALSE(FileStato.CartellaProgetto.empty());
}

// "Analisi" with the project's method.
inline void Analizza(TfrmMAIN& m) {
    RisponditoreScritto r;
    m.Comando("Analisi2")->trigger();
    ASSERT_EQ(RisultatiPresenti(), 1);
}

// "Ricalcolo" with the method.
inline void Ricalcola(TfrmMAIN& m, int metodo) {
    RisponditoreScritto r;
    r.Rispondi([metodo](RichiestaModale& d) {
        auto* f = qobject_cast<TfrmRicalcolo*>(d.dialogo);
        EXPECT_NE(f, nullptr);
        if (!f) return 2;
        f->RadioG1->ClickVoce(metodo);
        return 1;
    });
    m.Comando("Ricalcolo1")->trigger();
    ASSERT_EQ(OpzioniAnalisi.MetodoCorrente, metodo);
}

// The program in the language: the results windows made again in it, as the
// language command does, the summary open.
inline void RisultatiInLingua(int lingua) {
    Lingua = lingua;
    ChiudiFinestreRisultati();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ComandoRisultati(nullptr);
}

// "Genera relazione" in the language given, written as <nome>.rtf in the
// project's report folder; its path.
inline std::filesystem::path GeneraRelazione(TfrmMAIN& m, bool inglese, const QString& nome) {
    RisponditoreScritto r;
    r.Rispondi([&](RichiestaModale& d) {
        auto* g = static_cast<TfrmGenRel*>(d.dialogo);
        Digita(g->edNomeFile, nome);
        if (inglese) g->rbInglese->click();
        PremiPulsante(d.dialogo, "btGenera");
        return 0;
    });
    r.Rispondi(IDOK);
    m.Comando("Generarelaizone1")->trigger();
    return std::filesystem::path(FileStato.CartellaProgetto) / "_relazione" / (nome.toStdString() + ".rtf");
}

}  // namespace senza_fattore
