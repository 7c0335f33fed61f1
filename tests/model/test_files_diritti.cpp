// What the program makes in a folder that the users of a group share takes
// the folder's group and its group's right to read and write it (and to
// enter a folder), whatever the mask of the user who makes it: a project
// saved there (its status file, its folder and sub-folders, the data, the
// results and their record, the mark and the folder of a save cut short),
// a report's folder made anew with the report, and what the program
// exports there (the surfaces as text and DXF, a metafile picture, an
// accelerogram's text, the slices as text). A colleague of the group then
// writes each of them over.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "AltroUtente.h"
#include "Analisiaspco.h"
#include "Gestionerelazione.h"
#include "Pl_canvaswmf.h"
#include "U_esporta.h"
#include "U_pendio.h"
#include "U_striscia.h"
#include "U_configurazione.h"
#include "U_tabellerisultati.h"
#include "test_files_supporto.h"

namespace {

class DirittiCondivisi : public ::testing::Test, public ProgettiAccanto<> {
protected:
    gid_t gruppo = altro_utente::GruppoComune();
    mode_t maschera = 0;

    DirittiCondivisi() : ProgettiAccanto("diritti") {}

    void SetUp() override {
        Lingua = 0;
        PoniAcads1a(q, vrnQ);
        // The shared folder: the group's, which it hands down (setgid).
        ASSERT_EQ(0, chown(base.c_str(), static_cast<uid_t>(-1), gruppo));
        ASSERT_EQ(0, chmod(base.c_str(), 02775));
        // The user keeps everything to himself.
        maschera = umask(077);
    }
    void TearDown() override { umask(maschera); }

    // Each entry under `cartella` (itself too) that is not the group's, or
    // lacks the group's right to read and write it (and to enter a folder):
    // one line each.
    std::string NonCondivise(const fs::path& cartella) const {
        std::string d;
        const auto guarda = [&](const fs::path& voce) {
            struct stat st {};
            if (lstat(voce.c_str(), &st) != 0) {
                d += voce.string() + ": missing\n";
                return;
            }
            const mode_t dovuti = S_ISDIR(st.st_mode) ? 02770 : 0660;
            if ((st.st_mode & dovuti) != dovuti || st.st_gid != gruppo) {
                char t[64];
                std::snprintf(t, sizeof t, ": mode %04o, group %u\n", static_cast<unsigned>(st.st_mode & 07777),
                              static_cast<unsigned>(st.st_gid));
                d += voce.string() + t;
            }
        };
        guarda(cartella);
        if (fs::is_directory(cartella))
            for (const auto& e : fs::recursive_directory_iterator(cartella)) guarda(e.path());
        return d;
    }
};

}  // namespace

TEST_F(DirittiCondivisi, AProjectSavedAndASaveCutShortLeaveOnlyWhatTheGroupMayWrite) {
    ASSERT_EQ(1, Apri(vrnQ));
    finestra.scelto = vrnR.string();
    LavoroModificato = 1;
    {
        RegistroMessaggi registro;
        ASSERT_EQ(1, SalvaLavoroConNome());
        EXPECT_EQ(0u, registro.Numero()) << registro.Testi().front();
    }
    ASSERT_TRUE(fs::is_regular_file(r / CARTELLA_RISULTATI / NOME_FILE_ABBINAMENTI));
    EXPECT_EQ("", NonCondivise(vrnR));
    EXPECT_EQ("", NonCondivise(r));
    // A save as onto r killed while it made its folder beside r.
    SalvaConNomeUcciso(q, vrnR);
    ASSERT_TRUE(fs::exists(base / "r~nuova.tmp"));
    EXPECT_EQ("", NonCondivise(base / "r~salvataggio.tmp"));
    EXPECT_EQ("", NonCondivise(base / "r~nuova.tmp"));
}

// The same where the user who saves is not of the folder's group (the
// folder's owner, his own group another, as a user added to the group who
// has not logged in again): the system clears the bit that hands the group
// down from a folder whose rights he changes, and what he makes in it would
// take his own group. Everything he saves and leaves is the group's all the
// same.
TEST_F(DirittiCondivisi, WhatAMakerOutsideTheFolderGroupSavesIsTheGroupsToWrite) {
    const group* nessuno = getgrnam("nogroup");
    const gid_t proprio = nessuno ? nessuno->gr_gid : gruppo;
    std::optional<altro_utente::Utente> autore = altro_utente::Di("nobody", proprio);
    if (!autore || proprio == gruppo) GTEST_SKIP() << "no other user to take";
    ASSERT_EQ(0, chown(base.c_str(), autore->numero, gruppo));
    EXPECT_EQ("", altro_utente::Esegui(*autore, 077, [&]() -> std::string {
                  ImpostaCartellaConfigurazione((base / "configurazione-autore").string());
                  RegistroMessaggi registro;
                  if (Apri(vrnQ) != 1) return "q not opened";
                  finestra.scelto = vrnR.string();
                  LavoroModificato = 1;
                  if (SalvaLavoroConNome() != 1) return "r not saved";
                  SalvaConNomeUcciso(q, vrnR);
                  std::string d;
                  for (const std::string& t : registro.Testi()) d += t + "\n";
                  return d;
              }));
    ASSERT_TRUE(fs::is_regular_file(r / CARTELLA_RISULTATI / NOME_FILE_ABBINAMENTI));
    ASSERT_TRUE(fs::exists(base / "r~nuova.tmp"));
    for (const fs::path& f : {vrnR, r, base / "r~salvataggio.tmp", base / "r~nuova.tmp"}) EXPECT_EQ("", NonCondivise(f));
}

TEST_F(DirittiCondivisi, AReportFolderMadeAnewAndTheExportsAreTheGroupsToWriteOver) {
    RegistroMessaggi registro;
    const fs::path relazione = base / "relazioni" / "sezione";
    {
        bool ok = false;
        GeneratoreRelazione g(&ok, (relazione / "r.rtf").string(), "Vorn", false, 0);
        ASSERT_TRUE(ok);
        g.FineDocumento();
        ASSERT_TRUE(g.Chiudi());
    }
    EXPECT_EQ("", NonCondivise(base / "relazioni"));

    const std::vector<fs::path> esportati = {base / "superfici.txt", base / "superfici.dxf", base / "figura.wmf",
                                             base / "accelerogramma.txt", base / "strisce.txt", base / "strati.txt"};
    EXPECT_EQ(1, EsportaSuperfici(Pendio, esportati[0].string(), 0));
    EXPECT_EQ(1, EsportaSuperfici(Pendio, esportati[1].string(), 1));
    EXPECT_TRUE(CanvasWmf(40, 30).Salva(esportati[2].string()));
    const PuntoR campioni[] = {{0.0, 0.0}, {0.01, 0.2}};
    EXPECT_EQ(1, cAccSpettComp::EsportaAccelerogramma(esportati[3].string(), 2, campioni));
    EXPECT_TRUE(EsportaStrisceTesto(esportati[4].string(), CerchioCritico{}, 0, {}));
    EXPECT_TRUE(EsportaStrisceStrati(esportati[5].string(), nullptr, 0, 0));
    for (const fs::path& e : esportati) EXPECT_EQ("", NonCondivise(e));

    // A colleague of the group writes each over.
    const std::optional<altro_utente::Utente> collega = altro_utente::Di("daemon");
    if (!collega) return;
    std::vector<fs::path> tutti = esportati;
    tutti.push_back(relazione / "r.rtf");
    EXPECT_EQ("", altro_utente::Esegui(*collega, 022, [&] {
                  std::string d;
                  for (const fs::path& e : tutti) {
                      const int f = open(e.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
                      if (f < 0) d += e.string() + " cannot be written over\n";
                      if (f >= 0) close(f);
                  }
                  return d;
              }));
}
