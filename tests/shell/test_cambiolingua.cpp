// A change of language (Strumenti > Lingua) reaches every window open at
// that moment: the error list (its title, its header, its button's hint and
// each entry's text, the notice of a stopped run included), the results
// window (on the view it showed), "Risultati analisi", the summary of the
// safety factors and the surfaces table show again in the language chosen,
// each where it was, and the same the other way; the list opened after a
// change speaks its language. Every window open comes back where it was at
// its size, the user's places and sizes kept. Pictures of the desktop after
// each change go to the build folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <map>
#include <string>
#include <vector>

#include "FinestraPrincipaleProva.h"
#include "QtSchermo.h"
#include "Radiog.h"
#include "SchermoProva.h"
#include "U_errori.h"
#include "U_frmcerchi.h"
#include "U_frmdatigen.h"
#include "U_frmerrori.h"
#include "U_frmgrafica.h"
#include "U_frminputgrafico.h"
#include "U_frmnewelencoterrenirocce.h"
#include "U_frmopzioniambiente.h"
#include "U_frmriassunto.h"
#include "U_frmrisultatisintesi.h"
#include "U_viste.h"
#include "Zegrid.h"

namespace {

const bool SchermoImpostato = ImpostaSchermoProva(1280, 720);

std::string Testo(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

class CambioLingua : public FinestraPrincipaleProva {
protected:
    CambioLingua() : FinestraPrincipaleProva("cambiolingua") {}
    // Strumenti > Lingua (Utility > Language) as the user answers it.
    static void ScegliLingua(TfrmMAIN& p, int lingua) {
        RisponditoreScritto r;
        r.Rispondi([lingua](RichiestaModale& q) {
            auto* d = static_cast<TfrmLingua*>(q.dialogo);
            d->RadioG1->ClickVoce(lingua);
            d->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
            return 0;
        });
        (Lingua == 0 ? p.Comando("Lingua1") : p.ComandoInglese("Lingua1"))->trigger();
        QCoreApplication::processEvents();
    }
};

TEST_F(CambioLingua, ReachesTheErrorListAndEveryResultWindowBothWays) {
    ASSERT_TRUE(SchermoImpostato);
    TfrmMAIN& p = Principale();
    ApriAcads();
    // The run was stopped before its last surface: its notice joins the
    // list's two kinds of entry (ACADS's failed check, twice, and an
    // entry of an unknown code).
    AggiungiErrore(1111, 3, 0);
    p.Visualizzaerrori1Click();
    p.Comando("Riassuntocoefficienti1")->trigger();
    p.Comando("Superficicalcolate1")->trigger();
    // The drawing on the map of the safety factors.
    ASSERT_NE(frmGrafica, nullptr);
    frmGrafica->btMappaCClick();
    QCoreApplication::processEvents();
    const std::vector<QWidget*> finestre = {frmErrori, frmRisultatiSintesi, frmRiassunto, frmCerchi};
    std::map<std::string, QPoint> posti;
    for (QWidget* w : finestre) {
        ASSERT_TRUE(w && w->isVisible());
        posti[w->objectName().toStdString()] = w->frameGeometry().topLeft();
    }
    struct Testi {
        int lingua;
        std::vector<QString> righe;
        QString errori, intestazione, suggerimento, grafica, risultati, metodo, chiudi, riassunto, superfici;
    };
    const Testi casi[] = {
        {1,
         {QStringLiteral("verification not satisfied  (2 times)"), QStringLiteral("Unknown error"),
          QStringLiteral("Verification not concluded: analysis stopped before its last surface")},
         QStringLiteral("Errors"), QStringLiteral("Error"), QStringLiteral("Help on the selected error message"),
         QStringLiteral("Graphics"), QStringLiteral("Analysis results"), QStringLiteral("Method of "),
         QStringLiteral("Close"), QStringLiteral("Summary of safety factors"), QStringLiteral("Analyzed surfaces")},
        {0,
         {QStringLiteral("Verifica non soddisfatta  (2 volte)"), QStringLiteral("Errore sconosciuto"),
          QStringLiteral("Verifica non conclusa: analisi interrotta prima dell'ultima superficie")},
         QStringLiteral("Errori"), QStringLiteral("Errore"),
         QStringLiteral("Aiuto relativo al messaggio di errore selezionato"), QStringLiteral("Grafica"),
         QStringLiteral("Risultati analisi"), QStringLiteral("Metodo di "), QStringLiteral("Chiudi"),
         QStringLiteral("Quadro riassuntivo coefficienti di sicurezza"), QStringLiteral("Superfici analizzate")},
    };
    for (const Testi& c : casi) {
        SCOPED_TRACE(c.lingua);
        ScegliLingua(p, c.lingua);
        ASSERT_EQ(Lingua, c.lingua);
        // The error list, each of its lines in the new language.
        ASSERT_TRUE(frmErrori && frmErrori->isVisible());
        EXPECT_EQ(frmErrori->windowTitle(), c.errori);
        EXPECT_EQ(QString::fromStdString(frmErrori->Griglia->Colonna(1)->Header), c.intestazione);
        EXPECT_EQ(frmErrori->btHelp->toolTip(), c.suggerimento);
        ASSERT_EQ(frmErrori->Griglia->DataRowCount, static_cast<int>(c.righe.size()));
        for (int r = 0; r < static_cast<int>(c.righe.size()); ++r) {
            int colore = 0;
            EXPECT_EQ(frmErrori->TestoRiga(r, &colore), c.righe[static_cast<size_t>(r)]) << r;
        }
        // The result windows, open again in the new language.
        ASSERT_TRUE(frmGrafica && frmGrafica->isVisible());
        EXPECT_EQ(frmGrafica->windowTitle(), c.grafica);
        EXPECT_EQ(frmGrafica->Vista(), VISTA_MAPPA);
        ASSERT_TRUE(frmRisultatiSintesi && frmRisultatiSintesi->isVisible());
        EXPECT_EQ(frmRisultatiSintesi->windowTitle(), c.risultati);
        EXPECT_TRUE(frmRisultatiSintesi->Metodo->text().startsWith(c.metodo))
            << frmRisultatiSintesi->Metodo->text().toStdString();
        EXPECT_EQ(frmRisultatiSintesi->Chiudi->text(), c.chiudi);
        ASSERT_TRUE(frmRiassunto && frmRiassunto->isVisible());
        EXPECT_EQ(frmRiassunto->windowTitle(), c.riassunto);
        ASSERT_TRUE(frmCerchi && frmCerchi->isVisible());
        EXPECT_TRUE(frmCerchi->windowTitle().startsWith(c.superfici)) << frmCerchi->windowTitle().toStdString();
        // Each where it was, none over the list.
        for (QWidget* w : {static_cast<QWidget*>(frmErrori), static_cast<QWidget*>(frmRisultatiSintesi),
                           static_cast<QWidget*>(frmRiassunto), static_cast<QWidget*>(frmCerchi)}) {
            EXPECT_EQ(w->frameGeometry().topLeft(), posti[w->objectName().toStdString()])
                << w->objectName().toStdString();
            if (w != frmErrori) {
                EXPECT_FALSE(w->frameGeometry().intersects(frmErrori->frameGeometry()))
                    << w->objectName().toStdString();
            }
        }
        EXPECT_TRUE(SchermataDesktop(p.screen(), {m.get(), frmErrori, frmRisultatiSintesi, frmRiassunto, frmCerchi})
                        .save(QCoreApplication::applicationDirPath() +
                              QStringLiteral("/cambiolingua_%1.png").arg(c.lingua ? "en" : "it")));
    }
    // The list opened after a change speaks the language chosen too.
    frmErrori->close();
    QCoreApplication::processEvents();
    ScegliLingua(p, 1);
    p.Visualizzaerrori1Click();
    ASSERT_NE(frmErrori, nullptr);
    int colore = 0;
    EXPECT_EQ(frmErrori->TestoRiga(2, &colore),
              QStringLiteral("Verification not concluded: analysis stopped before its last surface"));
}

// Every window open at the change comes back where it was at its size, its
// frame and its client, after a change to English and one back: the
// results' windows, the soils list (maximised by the user: maximised
// again, as large as it was when not) and the project's description (whose
// size its texts set: at its corner), the summary moved by the user partly
// below the screen, the surfaces table made larger, and the drawing and the
// graphical input side by side in the main window's area.
TEST_F(CambioLingua, EveryWindowComesBackWhereItWasAtItsSizeBothWays) {
    ASSERT_TRUE(SchermoImpostato);
    TfrmMAIN& p = Principale();
    ApriAcads();
    for (const char* comando :
         {"Riassuntocoefficienti1", "Superficicalcolate1", "Terreni1", "Generali1", "Inputgrafico1"})
        p.Comando(comando)->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(frmRiassunto && frmCerchi);
    // The drawing and the graphical input side by side in the main
    // window's area ("Affianca").
    p.Comando("Affianca1")->trigger();
    frmRiassunto->move(frmRiassunto->pos() + QPoint(60, 40));
    frmCerchi->resize(frmCerchi->size() + QSize(50, 30));
    ASSERT_NE(frmNewElencoTerreniRocce, nullptr);
    const QRect terreni = frmNewElencoTerreniRocce->geometry();
    frmNewElencoTerreniRocce->showMaximized();
    QCoreApplication::processEvents();
    struct Posto {
        QRect cornice, cliente;
        bool fissa = false;
    };
    // Each window by its role, as it is.
    const auto posti = [] {
        const std::pair<const char*, QWidget*> finestre[] = {
            {"errori", frmErrori},
            {"risultati", frmRisultatiSintesi},
            {"riassunto", frmRiassunto},
            {"superfici", frmCerchi},
            {"terreni", frmNewElencoTerreniRocce},
            {"generali", frmDatiGen},
            {"grafica", frmGrafica},
            {"input", frmInputGrafico}};
        std::map<std::string, Posto> v;
        for (auto [ruolo, w] : finestre) {
            if (!w) continue;
            if (QMdiSubWindow* figlio = FiglioMdi(w)) w = figlio;
            if (w->isVisible())
                v[ruolo] = {w->frameGeometry(), w->geometry(), w->minimumSize() == w->maximumSize()};
        }
        return v;
    };
    const std::map<std::string, Posto> prima = posti();
    ASSERT_EQ(prima.size(), 8U);
    const QRect principale = p.frameGeometry();
    for (int lingua : {1, 0}) {
        SCOPED_TRACE(lingua);
        ScegliLingua(p, lingua);
        ASSERT_EQ(Lingua, lingua);
        EXPECT_EQ(Testo(p.frameGeometry()), Testo(principale));
        const std::map<std::string, Posto> dopo = posti();
        ASSERT_EQ(dopo.size(), prima.size());
        // The soils list maximised, as large as it was when not.
        EXPECT_TRUE(frmNewElencoTerreniRocce->isMaximized());
        EXPECT_EQ(Testo(frmNewElencoTerreniRocce->normalGeometry()), Testo(terreni));
        for (const auto& [ruolo, posto] : prima) {
            const Posto& ora = dopo.at(ruolo);
            if (posto.fissa) {
                EXPECT_EQ(ora.cornice.topLeft(), posto.cornice.topLeft()) << ruolo << "'s frame";
                EXPECT_EQ(ora.cliente.topLeft(), posto.cliente.topLeft()) << ruolo << "'s client";
            } else {
                EXPECT_EQ(Testo(ora.cornice), Testo(posto.cornice)) << ruolo << "'s frame";
                EXPECT_EQ(Testo(ora.cliente), Testo(posto.cliente)) << ruolo << "'s client";
            }
        }
    }
}

}  // namespace
