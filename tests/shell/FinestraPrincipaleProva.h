// The main window of the window tests as the program shows it (maximised
// on a screen, in a language, no start-up dialogs, its settings in a
// scratch folder), and ACADS 1(a) opened in it as the user opens a project
// with results: its 41 analysed surfaces and its error entries bring up the
// error list, the results window and "Risultati analisi". A picture of the
// desktop with the windows shown on it, for a person to look at.
#pragma once
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ApplicazioneProva.h"
#include "Main.h"
#include "ProgettoAcads1a.h"
#include "QtRisponditore.h"
#include "QtSchermo.h"
#include "U_configurazione.h"
#include "U_lavoro.h"
#include "U_progetto.h"
#include "Ze_lingua.h"

// The whole screen as the user sees it: each window given that shows, with
// its frame, where it is, one over the other in the order given (the main
// window first, then the others as they were raised).
inline QImage SchermataDesktop(QScreen* schermo, const std::vector<QWidget*>& finestre) {
    QImage im(schermo->geometry().size(), QImage::Format_RGB32);
    im.fill(Qt::darkGray);
    QPainter p(&im);
    for (QWidget* w : finestre)
        if (w && w->isVisible()) {
            const QRect c = w->frameGeometry().translated(-schermo->geometry().topLeft());
            p.fillRect(c, QColor(60, 60, 90));
            p.drawPixmap(w->geometry().topLeft() - schermo->geometry().topLeft(), w->grab());
        }
    return im;
}

class FinestraPrincipaleProva : public ConApplicazione, public ::testing::Test {
protected:
    explicit FinestraPrincipaleProva(std::string nome) : nome_(std::move(nome)) {}
    void SetUp() override {
        InstallaAdattamentoSchermo();
        cartella = std::make_unique<CartellaProva>(nome_);
        ImpostaCartellaConfigurazione(cartella->Percorso().string());
        PrimoDisegnoFatto = 1;
        Lingua = 0;
    }
    void TearDown() override {
        m.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ImpostaCartellaConfigurazione(std::string());
        cartella.reset();
        NomeFileCorrente.clear();
        Lingua = 0;
    }
    // The main window maximised on the screen (the primary one when none
    // is given), in the language given; one made before goes first.
    TfrmMAIN& Principale(QScreen* schermo = nullptr, int lingua = 0) {
        m.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!schermo) schermo = QGuiApplication::primaryScreen();
        Lingua = lingua;
        m = std::make_unique<TfrmMAIN>();
        Lingua = lingua;
        m->ApplicaLingua();
        m->setGeometry(schermo->availableGeometry());
        m->showMaximized();
        QCoreApplication::processEvents();
        return *m;
    }
    // ACADS 1(a) opened from its own folder (one for each name) as the
    // File menu opens it.
    void ApriAcads(const std::string& nome = "acads") {
        const std::filesystem::path base = cartella->Percorso() / nome;
        CopiaCartellaAcads1a(base);
        { std::ofstream(base / "acads.vrn") << ""; }
        NomeFileCorrente = (base / "acads.vrn").string();
        RisponditoreScritto r;
        ASSERT_EQ(m->ApriLavoro(std::string()), 1);
        QCoreApplication::processEvents();
        ASSERT_EQ(RisultatiPresenti(), 1);
    }
    std::unique_ptr<CartellaProva> cartella;
    std::unique_ptr<TfrmMAIN> m;

private:
    std::string nome_;
};
