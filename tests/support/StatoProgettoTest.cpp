#include "StatoProgettoTest.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Dati.h"
#include "Graf_tchart.h"
#include "Pl_avanzamento.h"
#include "U_accelerogrammavorn.h"
#include "U_defgrph.h"
#include "U_errori.h"
#include "U_frel.h"
#include "U_gelvoa.h"
#include "U_lavoro.h"
#include "U_parametri.h"
#include "U_progetto.h"
#include "U_ricalcolo.h"
#include "U_spinteestremi.h"
#include "U_statusfile.h"
#include "U_strisce.h"
#include "Ze_files.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"
#include "Ze_parallelo.h"

namespace {

// The globals a test may change, each with the value it held when the
// program started; put back before every test.
class ValoriIniziali {
public:
    template <class T>
    void Aggiungi(T& globale) {
        auto iniziale = std::make_shared<T>(globale);
        ripristini_.push_back([&globale, iniziale] { globale = *iniziale; });
    }
    template <class T, std::size_t N>
    void Aggiungi(T (&globale)[N]) {
        for (T& g : globale) Aggiungi(g);
    }
    void Ripristina() const {
        for (const auto& r : ripristini_) r();
    }

private:
    std::vector<std::function<void()>> ripristini_;
};

ValoriIniziali Cattura() {
    ValoriIniziali v;
    // The program's settings, which a new project keeps (model/); the
    // project's own state and the state around it are a new project's, as
    // the program makes it (NuovoLavoro: StatoProgetto, AzzeraContornoProgetto).
    v.Aggiungi(ApriGraficaRisultati);
    v.Aggiungi(LeggiAnalisi);
    v.Aggiungi(LeggiInterventi);
    v.Aggiungi(OpzioniGraficoAccelerogramma);
    // The project's name and folder, which a test may set.
    v.Aggiungi(FileStato.ValoreMemorizzato);
    v.Aggiungi(FileStato.CartellaProgetto);
    // Drawing modes, threads (geometry/) and the chart (graphics/).
    v.Aggiungi(ModoDisegno);
    v.Aggiungi(LayerCorrenteDxf);
    v.Aggiungi(LimitiDxf);
    v.Aggiungi(DisegnoAColori);
    v.Aggiungi(ThreadAnalisi);
    v.Aggiungi(GrafTchart);
    v.Aggiungi(RichiestaInterruzione);
    // The workflow's names and settings (shell/lavoro/).
    v.Aggiungi(TitoloProgramma);
    v.Aggiungi(NomeFileCorrente);
    v.Aggiungi(UltimaCartella);
    v.Aggiungi(FileRecenti);
    v.Aggiungi(UscitaSenzaConferma);
    v.Aggiungi(GradienteSfondo);
    v.Aggiungi(TemaApplicazione);
    return v;
}

const ValoriIniziali& Iniziali() {
    static const ValoriIniziali v = Cattura();
    return v;
}

const int EsportazioneSismicaIniziale = EsportazioneSismicaAttiva();

}  // namespace

void RilasciaRisultatiAnalisi() {
    AzzeraContornoProgetto(ContornoProgetto::Risultati);
    LiberaStrisce();
    LiberaSuperficiRisultato();
    ContatoriLavoro.RisultatiPresenti = 0;
}

void RipristinaStatoProgetto() {
    FaseCorrente = 0;
    RilasciaRisultatiAnalisi();
    LiberaDati();
    PulisciErrori();
    Iniziali().Ripristina();
    ImpostaEsportazioneSismica(static_cast<int16_t>(EsportazioneSismicaIniziale));
    InstallaAgganciAnalisi();
    ModoListaErrori = 0;
    Lingua = 0;
    InizializzaStatoProgetto();
    // What a new project keeps from the one before, as at the start.
    Relazione = cRelazione();
    Gelvoa = cGelvoa();
    NuovoLavoro();
    ChiusuraDaRaccolta = true;
    ChiusuraAPassi = true;
}

namespace {
class RipristinoPerOgniTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { RipristinaStatoProgetto(); }
};
}  // namespace

void InstallaRipristinoPerOgniTest() {
    // The starting values are taken now, before the first test changes them.
    Iniziali();
    ::testing::UnitTest::GetInstance()->listeners().Append(new RipristinoPerOgniTest);
}
