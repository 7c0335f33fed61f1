#include "ProgettoRelazione.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "AiutiTest.h"
#include "Dati.h"
#include "U_accelerogrammavorn.h"
#include "U_carico.h"
#include "U_costanti.h"
#include "U_gelvoa.h"
#include "U_gradone.h"
#include "U_muro.h"
#include "U_paratia.h"
#include "U_pendio.h"
#include "U_terraarmata.h"
#include "U_tirante.h"
#include "RegistroMessaggi.h"
#include "Ze_files.h"
#include "Ze_stream.h"
#include "Ze_utility.h"
#include "ProgettoEsempio.h"

namespace {

void Terreno(RecordTerreno& t, const char* nome, int materiale, double gamma, double attrito, double coesione) {
    t.Inizializza();
    std::snprintf(t.Nome, sizeof t.Nome, "%s", nome);
    t.TipoMateriale = materiale;
    t.PesoVolume = gamma;
    t.PesoVolumeSaturo = gamma + 100;
    t.AngoloAttrito = attrito;
    t.Coesione = coesione;
    t.AngoloAttritoTotale = attrito / 2;
    t.CoesioneTotale = coesione * 2;
}

// The middle ordinate of a stratum's box.
double Centro(const cStrato& s) { return (s.EstremoMinimo.y + s.EstremoMassimo.y) / 2; }

}  // namespace

void CostruisciProgettoRelazione() {
    // Two deep boundaries split the lower stratum into three.
    cPolilinea b1 = Polilinea({{0, 6}, {100, 7}});
    cPolilinea b2 = Polilinea({{0, 3}, {100, 3.5}});
    Pendio.InserisciSuperficie(b1, Terreni, 0);
    Pendio.InserisciSuperficie(b2, Terreni, 0);

    LiberaTerreni();
    ContatoriLavoro.NumeroTerreni = 5;
    Terreni = AllocaTerreni(5);
    Terreno(Terreni[0], "Terreno  1", MATERIALE_TERRENO, 1900, 32, 0.1);
    Terreno(Terreni[1], "Terreno  2", MATERIALE_TERRENO, 1800, 26, 0.2);
    Terreno(Terreni[2], "Sabbia #2", MATERIALE_TERRENO, 1850, 30, 0.05);
    Terreno(Terreni[3], "Roccia Hoek-Brown", MATERIALE_ROCCIA, 2500, 40, 1);
    Terreni[3].GSI = 55;
    Terreni[3].mi = 10;
    Terreni[3].SigmaCi = 500;
    Terreni[3].D = 0.2;
    Terreno(Terreni[4], "Roccia Barton", MATERIALE_ROCCIA, 2600, 38, 1);
    Terreni[4].JRC = 8;
    Terreni[4].JCS = 800;
    Terreni[4].AngoloResiduo = 28;
    // From the top: soil 3, soil 1, then the two rocks.
    std::vector<int> ordine;
    for (int i = 0; i < Pendio.NumeroStrati; ++i) ordine.push_back(i);
    std::sort(ordine.begin(), ordine.end(),
              [](int a, int b) { return Centro(Pendio.Strati[a]) > Centro(Pendio.Strati[b]); });
    const int terreni[] = {2, 0, 3, 4};
    for (size_t k = 0; k < ordine.size() && k < 4; ++k)
        Pendio.Strati[ordine[k]].AssegnaTerreno(&Terreni[terreni[k]], terreni[k]);

    cPolilinea piezometrica = Polilinea({{0, 16}, {50, 21}, {100, 33}});
    Pendio.ImpostaFalda(FALDA_PIEZOMETRICA, piezometrica);

    Pendio.Carichi[0].Durata = CARICO_VARIABILE;
    Pendio.Carichi[0].CoeffCombinazioneSismica = 0.3;
    RecordCarico c;
    InizializzaCarico(&c);
    c.Tipo = CARICO_CONCENTRATO;
    c.XInizio = c.XFine = 65;
    c.QyInizio = c.QyFine = 5000;
    c.QxInizio = c.QxFine = 500;
    c.Durata = CARICO_PERMANENTE;
    std::snprintf(c.Descrizione, sizeof c.Descrizione, "%s", "Serbatoio");
    AggiornaQuotaCarico(&c);
    Pendio.AggiungiCarico(c);

    cTirante* passivo = static_cast<cTirante*>(Pendio.Interventi[0]);
    passivo->ImpostaNome("Tirante passivo");
    passivo->TipoTirante = 1;
    passivo->Tiro = 20000;
    passivo->ResistenzaUtente = 8000;
    cTirante* attivo = new cTirante(PuntoR(40, 20 + 10 * 2.0 / 3));
    attivo->ImpostaNome("Tirante attivo");
    Pendio.AggiungiIntervento(0, attivo);

    cMuro* muro = new cMuro(PuntoR(75, 42));
    muro->ImpostaNome("Muro coronamento");
    cParatia pali(PuntoR(75.5, 38.5));
    pali.Lunghezza = 6;
    cParatia micropali(PuntoR(76.5, 38.5));
    micropali.TipoPali = PALI_MICROPALI;
    micropali.Lunghezza = 8;
    muro->AggiungiPalo(pali);
    muro->AggiungiPalo(micropali);
    cTirante filaMuro(PuntoR(75, 41.5));
    muro->AggiungiTirante(filaMuro);
    muro->CostruisciSagoma();
    Pendio.AggiungiIntervento(0, muro);

    cParatia* paratia = new cParatia(PuntoR(85, 42));
    paratia->ImpostaNome("Paratia");
    cTirante filaParatia(PuntoR(85, 41));
    filaParatia.TipoTirante = 1;
    filaParatia.ResistenzaUtente = 6000;
    paratia->AggiungiTirante(filaParatia);
    paratia->CostruisciSagoma();
    Pendio.AggiungiIntervento(0, paratia);

    cGradone* gradoni = new cGradone(PuntoR(95, 42));
    gradoni->ImpostaNome("Gradoni");
    gradoni->SpessoreFondazione = 0.5;
    gradoni->CostruisciSagoma();
    Pendio.AggiungiIntervento(0, gradoni);

    cTerraArmata* terra = new cTerraArmata(PuntoR(35, 20 + 5 * 2.0 / 3));
    terra->ImpostaNome("Terra rinforzata");
    Pendio.AggiungiIntervento(0, terra);

    ContatoriLavoro.Normativa = 2;
    Gelvoa.Latitudine = 44.2227;
    Gelvoa.Longitudine = 12.0407;
    CopiaTestoCampo(Gelvoa.Comune, sizeof Gelvoa.Comune, "Forlì");
    CopiaTestoCampo(Gelvoa.Provincia, sizeof Gelvoa.Provincia, "Forlì-Cesena");
    CopiaTestoCampo(Gelvoa.Regione, sizeof Gelvoa.Regione, "Emilia-Romagna");
    const int punti[4] = {16789, 16790, 17011, 17012};
    for (int i = 0; i < 4; ++i) Gelvoa.PuntiReticolo[i] = punti[i];
    Gelvoa.TipoCostruzione = 1;
    Gelvoa.ClasseUso = 1;
    Gelvoa.VitaNominale = 50;
    Gelvoa.VitaRiferimento = 50;
    RecordCoefficientiSismici& s = CoefficientiSismici;
    s.AgSLV = 1.863;
    s.AgSLD = 0.735;
    // ag/g in percent, as the program keeps it.
    s.AgSuGSLV = s.AgSLV / GRAVITA * 100.0;
    s.AgSuGSLD = s.AgSLD / GRAVITA * 100.0;
    s.F0SLV = 2.421;
    s.F0SLD = 2.489;
    s.TcSLV = 0.291;
    s.TcSLD = 0.268;
    s.CategoriaSottosuolo = 1;
    s.AmplificazioneStratigraficaSLV = 1.2;
    s.AmplificazioneStratigraficaSLD = 1.2;
    s.CategoriaTopografica = 1;
    s.AmplificazioneTopografica = 1.2;
    s.BetaPendioSLV = 0.28;
    s.BetaPendioSLD = 0.47;

    // Two accelerograms of 1 s at 0.01 s.
    ContatoriLavoro.NumeroAccelerogrammi = 2;
    AllocaAccelerogrammi(2);
    for (int k = 0; k < 2; ++k) {
        std::vector<PuntoR> campioni;
        for (int i = 0; i <= 100; ++i)
            campioni.emplace_back(0.01 * i, (k + 1) * 0.5 * std::sin(0.01 * i * 2 * 3.14159265358979 * (k + 2)));
        RiempiAccelerogramma(Accelerogrammi[k], k == 0 ? "Accelerogramma SLV 1" : "Accelerogramma SLV 2",
                             static_cast<int>(campioni.size()), campioni.data());
    }

    ImpostaRicercaMaglia(PuntoR(40, 50), 2, 5, 25, 2, 3);
    OpzioniAnalisi.TipiSuperficie = 1;
    // The interventions act as shear strength ("Opzioni Analisi Interventi",
    // "Resistenti a taglio"): without a choice the data check refuses the
    // project, and with Bishop, the method of the report's pages, the
    // interslice forces are refused too.
    OpzioniAnalisi.InfluenzaInterventi = 1;
}

std::string PercorsoProgettoRelazione() { return PercorsoSorgente("tests/data/progetti/relazione-completa.dat"); }

bool CaricaProgettoRelazione() {
    std::ifstream f(PercorsoProgettoRelazione(), std::ios::binary);
    const std::vector<uint8_t> dati((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return !dati.empty() && LeggiDatiProgetto(dati) == 1;
}
