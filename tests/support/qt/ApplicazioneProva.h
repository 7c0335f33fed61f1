// The Qt application of a test program (ApplicazioneQt.h), destroyed when
// the tests are over, and a scratch directory that becomes the current
// directory while a test lives.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "ApplicazioneQt.h"

// The application goes when the tests are over, while the program still
// runs: destroyed at exit it would meet Qt's own globals already gone.
class AmbienteApplicazione : public ::testing::Environment {
public:
    void TearDown() override {
        delete ApplicazioneCreata();
        ApplicazioneCreata() = nullptr;
        RimuoviCartellaProcessoProva();
    }
};
inline ::testing::Environment* const AmbienteApplicazioneRegistrato =
    ::testing::AddGlobalTestEnvironment(new AmbienteApplicazione);

// A base that makes the application exist before a fixture's members.
struct ConApplicazione {
    ConApplicazione() { AssicuraApplicazione(); }
};

// Lets the events through, waiting for each, until `fatto` holds: for what
// Qt ends by itself at a moment of its own (a tooltip fading out, a file
// dialog's listing read on a thread of its own), which comes as an event
// however busy the machine is. No time is bounded: what never comes is left
// to the limit of the test runner.
inline void AttendiEventi(const std::function<bool()>& fatto) {
    while (!fatto()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

class CartellaProva {
public:
    explicit CartellaProva(const std::string& nome) {
        namespace fs = std::filesystem;
        std::error_code ec;
        precedente_ = fs::current_path(ec);
        cartella_ = fs::temp_directory_path() / ("vorn_prova_" + nome + "_" + std::to_string(::getpid()));
        fs::remove_all(cartella_, ec);
        fs::create_directories(cartella_);
        fs::current_path(cartella_);
    }
    ~CartellaProva() {
        std::error_code ec;
        std::filesystem::current_path(precedente_, ec);
        std::filesystem::remove_all(cartella_, ec);
    }
    const std::filesystem::path& Percorso() const { return cartella_; }
    std::string File(const std::string& nome) const { return (cartella_ / nome).string(); }

private:
    std::filesystem::path precedente_;
    std::filesystem::path cartella_;
};
