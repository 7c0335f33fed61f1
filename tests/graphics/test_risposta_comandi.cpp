// The commands that drop or choose every analysed surface keep the window
// answering on many surfaces: "Azzera analisi" drops them as a long work in
// steps, and "Accetta" of view 7's conditions chooses them as one, whose
// stop leaves the surfaces shown and their conditions as they were. The
// steps are seen at the passes through the events of a stand-in
// interruption window; no time is measured.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "ApplicazioneProva.h"
#include "Dati.h"
#include "Main.h"
#include "Pl_avanzamento.h"
#include "Pl_notifica.h"
#include "ProgettoEsempio.h"
#include "QtRisponditore.h"
#include "RisultatiGrafica.h"
#include "TastiProva.h"
#include "U_configurazione.h"
#include "U_contirisultati.h"
#include "U_filtro.h"
#include "U_frmcerchi.h"
#include "U_frmgrafica.h"
#include "U_frmopzvis.h"
#include "U_progetto.h"
#include "U_viste.h"
#include "Zeedit.h"

namespace {

constexpr int SUPERFICI = 40000;

// The interruption window of the test: the captions it is opened with,
// whether the stop was withdrawn, and at each pass through the events the
// table's count; the stop pressed at pass `fermaA` (never when negative).
class Passaggi {
public:
    explicit Passaggi(int fermaA) : fermaA_(fermaA) {
        ImpostaIntervalloInterruzione(0);
        GestoreInterruzione g;
        g.apri = [this](const std::string& d) { didascalie.push_back(d); };
        g.elaboraMessaggi = [this] {
            numeri.push_back(SuperficiAnalizzate.Numero());
            if (static_cast<int>(numeri.size()) == fermaA_) RichiestaInterruzione = 1;
        };
        g.arrestabile = [this](bool a) {
            if (!a) ritirato = true;
        };
        precedente_ = ImpostaGestoreInterruzione(std::move(g));
    }
    ~Passaggi() {
        ImpostaGestoreInterruzione(std::move(precedente_));
        ImpostaIntervalloInterruzione(30);
        RichiestaInterruzione = 0;
    }
    std::vector<std::string> didascalie;
    std::vector<int> numeri;
    bool ritirato = false;

private:
    int fermaA_;
    GestoreInterruzione precedente_;
};

class RispostaComandi : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override { progetto = std::make_unique<ProgettoEsempio>(); }
    void TearDown() override {
        LiberaSuperficiRisultato();
        ContatoriLavoro.RisultatiPresenti = 0;
        progetto.reset();
    }
    // Many surfaces of different volumes and factors.
    static void Superfici() {
        SuperficiEsempio(SUPERFICI);
        const int m = OpzioniAnalisi.MetodoCorrente;
        for (int i = 0; i < SUPERFICI; ++i) {
            SuperficiAnalizzate[i].area = 10.0 + i % 100;
            SuperficiAnalizzate[i].fs[m][0] = 1.0 + 1e-5 * i;
        }
        MetodiAnalizzati[m] = 1;
    }
    // The surfaces in the conditions' selection.
    static std::vector<int> Scelte() {
        std::vector<int> v;
        for (int i = 0; i < SuperficiAnalizzate.Numero(); ++i)
            if (SuperficiAnalizzate[i].fuoriSelezione == 0) v.push_back(i);
        return v;
    }
    std::unique_ptr<ProgettoEsempio> progetto;
};

}  // namespace

// "Azzera analisi", answered "Sì": the surfaces go a step at a time in a
// long work that cannot be stopped, the events passing between the steps.
TEST_F(RispostaComandi, DeleteAnalysisDropsManySurfacesInStepsOfALongWork) {
    CartellaProva cartella("risposta_azzera");
    ImpostaCartellaConfigurazione(cartella.Percorso().string());
    PrimoDisegnoFatto = 1;
    ImpostaGestoreNotifica(nullptr);
    {
        TfrmMAIN principale;
        Superfici();
        Passaggi p(1);
        RisponditoreScritto r;
        r.Rispondi(IDYES);
        principale.Azzeraanalisi1Click();
        EXPECT_EQ(RisultatiPresenti(), 0);
        EXPECT_EQ(SuperficiAnalizzate.Numero(), 0);
        EXPECT_EQ(p.didascalie, std::vector<std::string>{"Cancellazione dei risultati in corso"});
        EXPECT_TRUE(p.ritirato);
        // The stop pressed at the first pass is not obeyed: every step went,
        // each with fewer surfaces.
        ASSERT_GE(p.numeri.size(), 2u);
        EXPECT_LT(p.numeri.front(), SUPERFICI);
        for (size_t k = 1; k < p.numeri.size(); ++k) EXPECT_LT(p.numeri[k], p.numeri[k - 1]);
        EXPECT_TRUE(ContiTenuti());
    }
    ImpostaCartellaConfigurazione(std::string());
}

// "Accetta" of view 7's conditions chooses the surfaces in steps of a long
// work and shows them; a stop pressed while it chooses leaves the surfaces
// shown, the view and its conditions as they were.
TEST_F(RispostaComandi, ConditionsOfView7ChooseManySurfacesInStepsAndAStopChangesNothing) {
    Superfici();
    QPointer<TfrmGrafica> w = new TfrmGrafica();
    w->resize(1280, 800);
    w->FiltroCondizioni = std::make_unique<OPZ_VIS>();
    OPZ_VIS& o = *w->FiltroCondizioni;
    o.Condizione = FILTRO_VOLUME;
    o.VolumeMin = 10;
    o.VolumeMax = 19;
    RisponditoreScritto r;
    {
        Passaggi p(-1);
        r.Rispondi(IDOK);
        w->btSuperCondClick();
        ASSERT_FALSE(p.didascalie.empty());
        EXPECT_EQ(p.didascalie.front(), "Selezione delle superfici in corso");
        // The surfaces looked through and their marks written a step at a
        // time, the events passing between.
        EXPECT_GE(p.numeri.size(), 4u);
    }
    const std::vector<int> scelte = Scelte();
    EXPECT_EQ(scelte.size(), static_cast<size_t>(SUPERFICI / 10));
    EXPECT_EQ(w->CodiceVista(), VISTA_CONDIZIONI);
    EXPECT_TRUE(ContiTenuti());
    EXPECT_TRUE(ContiTabella() == ContaRecord());
    QCoreApplication::processEvents();

    // Another range typed in the dialog, the stop pressed at the first pass.
    w->btProfiloClick();
    QCoreApplication::processEvents();
    {
        Passaggi p(1);
        r.Rispondi([](RichiestaModale& q) {
            auto* d = qobject_cast<TfrmOpzVis*>(q.dialogo);
            if (!d) return IDCANCEL;
            DigitaNelCampo(*d->ZeEditVolumeMax, QStringLiteral("59"));
            d->ZeEditVolumeMax->GetValue();
            return IDOK;
        });
        w->btSuperCondClick();
        EXPECT_EQ(p.numeri.size(), 1u);
    }
    EXPECT_EQ(Scelte(), scelte);
    EXPECT_EQ(w->FiltroCondizioni->VolumeMax, 19);
    EXPECT_EQ(w->CodiceVista(), VISTA_PROFILO);
    EXPECT_TRUE(r.Testi().empty());
    EXPECT_TRUE(ContiTenuti());
    delete w.data();
    delete frmCerchi;
}
