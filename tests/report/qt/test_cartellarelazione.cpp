// The folder the report dialog shows, as the user opens it in either
// language: the project's "_relazione" folder; for a project never saved,
// which has none yet, a folder of the user's (the last folder used, else the
// home folder), never one under the root of the file system.
#include <QDir>
#include <QLineEdit>
#include <filesystem>

#include "../../dialogs/settings/AiutiImpostazioni.h"
#include "CartellaTemporanea.h"
#include "Dati.h"
#include "U_frmgenrel.h"
#include "U_lavoro.h"
#include "U_statusfile.h"
#include "Ze_lingua.h"

namespace fs = std::filesystem;

namespace {

class CartellaRelazione : public ConApplicazione, public ::testing::Test {
protected:
    CartellaTemporanea cartella{"cartella_relazione"};
    void TearDown() override {
        FileStato.CartellaProgetto.clear();
        UltimaCartella.clear();
        Lingua = 0;
    }
    // The folder the dialog shows.
    QString Proposta(const QString& immagine = QString()) {
        QString testo;
        RisponditoreScritto r;
        r.Rispondi([&](RichiestaModale& q) {
            auto* d = static_cast<TfrmGenRel*>(q.dialogo);
            testo = d->edCartella->text();
            if (!immagine.isEmpty()) SalvaSchermataDialogo(d, immagine);
            return 2;
        });
        ComandoGeneraRelazione(nullptr);
        return testo;
    }
};

}  // namespace

TEST_F(CartellaRelazione, AProjectNeverSavedIsShownAFolderOfTheUser) {
    const fs::path ultima = cartella.Percorso() / "lavori";
    fs::create_directories(ultima);
    for (int lingua : {0, 1}) {
        SCOPED_TRACE(lingua);
        Lingua = lingua;
        FileStato.CartellaProgetto.clear();
        // The last folder used.
        UltimaCartella = ultima.string();
        EXPECT_EQ(Proposta(lingua ? QStringLiteral("relazione_cartella_en") : QStringLiteral("relazione_cartella_it")),
                  QString::fromStdString(ultima.string()));
        // None, or one that is gone: the home folder.
        for (const std::string& u : {std::string(), (cartella.Percorso() / "sparita").string()}) {
            UltimaCartella = u;
            const QString p = Proposta();
            EXPECT_EQ(p, QDir::homePath());
            EXPECT_FALSE(p.startsWith(QStringLiteral("/_relazione")));
        }
        // A saved project: its own report folder.
        FileStato.CartellaProgetto = (cartella.Percorso() / "p").string();
        EXPECT_EQ(Proposta(), QString::fromStdString((cartella.Percorso() / "p" / "_relazione").string()));
    }
}
