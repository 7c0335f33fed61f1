// The chapters on how the analysis was run: the calculation options
// (methods, static and seismic conditions, design cases, stress type, rock
// criterion, water, loads) and the conditions that excluded surfaces.
#include <string>

#include "Dati.h"
#include "Relazionevorn.h"
#include "U_carico.h"
#include "U_coefficienti.h"
#include "U_pendio.h"
#include "Ze_msg.h"

bool FaldaProgetto() {
    if (!OpzioniAnalisi.FaldaAttiva) return false;
    return Pendio.Falde[1].nVertici > 0 || Pendio.Falde[2].nVertici > 0;
}

bool SismaProgetto() {
    return ContatoriLavoro.Normativa == 0 ? OpzioniAnalisi.IntensitaSismicaDM96 != 0.0
                                          : CoefficientiSismici.AgSLV != 0.0;
}

void RelazioneVorn::OpzioniDiCalcolo() {
    const bool en = Inglese;
    Titolo(en ? "Analysis settings" : "Opzioni di calcolo", 1, false);
    Accoda(en ? "\\par The following calculation methods were used for analysis: "
              : "\\par Per l'analisi sono stati utilizzati i seguenti metodi di calcolo:");
    for (int m = 0; m < NUMERO_METODI; ++m)
        if (MetodiAnalizzati[m] && RiepilogoMetodoValido(RiepilogoMetodo[m]))
            Accoda(std::string("\\par - ") + (NomiMetodi[m] ? NomiMetodi[m] : ""));

    const RecordOpzioniCalcolo& o = OpzioniCalcolo;
    const double kh = CoefficienteSismicoOrizzontale(CoefficientiSismici, 1, 0);
    // Under design code 0 the seismic action is the older code's
    // coefficient, which ag at SLV does not hold.
    if (!SismaProgetto() || !o.CalcoloSismico)
        Accoda(en ? "\\par The surfaces were analysed in {\\b static} conditions."
                  : "\\par Le superfici sono state analizzate in condizioni {\\b statiche}.");
    else if (o.CalcoloStatico && kh > 0)
        Accoda(en ? "\\par The surfaces were analysed in both {\\b static} and {\\b seismic} conditions."
                  : "\\par Le superfici sono state analizzate sia in condizioni {\\b statiche} che {\\b sismiche}.");
    else if (kh > 0)
        Accoda(en ? "\\par The surfaces were analysed only in {\\b seismic} conditions."
                  : "\\par Le superfici sono state analizzate solo in condizioni {\\b sismiche}.");
    else
        Accoda(en ? "\\par The surfaces were analysed only in {\\b static} conditions."
                  : "\\par Le superfici sono state analizzate solo in condizioni {\\b statiche}.");

    if (ContatoriLavoro.Normativa > 0) {
        Accoda(en ? "\\par The surfaces were analysed for the cases:" : "\\par Le superfici sono state analizzate per i casi:");
        if (o.TipoVerifica == 0 || o.TipoVerifica == 2)
            Accoda(en ? "\\par - Natural slope [PC] - Characteristic parameters"
                      : "\\par - Pendio naturale [PC] - Parametri caratteristici");
        if (o.TipoVerifica == 1 || o.TipoVerifica == 2)
            Accoda(en ? "\\par - Excavation front [A2-M2] - Design parameters"
                      : "\\par - Fronte di scavo [A2-M2] - Parametri di progetto");
        if (o.CalcoloSismico && (o.SismaVersoBasso || o.SismaVersoAlto)) {
            if (CoefficientiSismici.RapportoVerticaleOrizzontale == 0) {
                Accoda(en ? "\\par - Horizontal earthquake" : "\\par - Sisma orizzontale");
            } else {
                std::string verso;
                if (o.SismaVersoBasso) verso = en ? "downward" : "verso il basso";
                if (o.SismaVersoAlto)
                    verso += verso.empty() ? (en ? "upward" : "verso l'alto") : (en ? " and upward" : " e verso l'alto");
                Accoda((en ? "\\par - Horizontal and vertical earthquake (" : "\\par - Sisma orizzontale e Sisma verticale (") +
                       verso + ")");
            }
        }
    }

    if (!Pendio.StratiRoccia(1))
        Accoda(OpzioniAnalisi.TipoAnalisiTerreni == 0
                   ? (en ? "\\par Analysis was done in terms of effective stress"
                         : "\\par Analisi condotta in termini di {\\b tensioni efficaci}")
                   : (en ? "\\par Analysis was done in terms of total stress"
                         : "\\par Analisi condotta in termini di {\\b tensioni totali}"));
    if (Pendio.StratiRoccia(0)) {
        static const char* const it[] = {"{\\b Hoek-Brown lineare}", "{\\b Hoek-Brown non lineare}", "{\\b Barton}"};
        static const char* const in[] = {"linear Hoek-Brown", "non-linear Hoek-Brown", "Barton"};
        const int c = OpzioniAnalisi.CriterioRocce;
        if (c >= 0 && c <= 2)
            Accoda(std::string(en ? "\\par Failure criterion used: " : "\\par Criterio di rottura adottato: ") +
                   (en ? in[c] : it[c]));
    }
    // Water from the project as it stands, not from the last analysis run.
    if (OpzioniAnalisi.TipoAnalisiTerreni == 0 && FaldaProgetto())
        Accoda(en ? "\\par Water is present." : "\\par Presenza di falda");
    if (Pendio.NumeroCarichi > 0 && Pendio.Carichi) {
        int concentrati = 0, distribuiti = 0;
        for (int i = 0; i < Pendio.NumeroCarichi; ++i)
            (Pendio.Carichi[i].Tipo == CARICO_CONCENTRATO ? concentrati : distribuiti) += 1;
        if (OpzioniAnalisi.CarichiConcentratiAttivi && concentrati)
            Accoda(en ? "\\par There are concentrated loads" : "\\par Presenza di carichi concentrati");
        if (OpzioniAnalisi.CarichiDistribuitiAttivi && distribuiti)
            Accoda(en ? "\\par There are distributed loads" : "\\par Presenza di carichi distribuiti");
    }
    Accoda("\\par ");
}

void RelazioneVorn::CondizioniDiEsclusione() {
    const RecordCondizioniEsclusione& c = CondizioniEsclusione;
    if (!(c.EscludiCorda || c.EscludiFreccia || c.EscludiVolume || c.EscludiXValleMinore || c.EscludiXValleMaggiore ||
          c.EscludiXMonteMinore || c.EscludiXMonteMaggiore || c.EscludiFrecciaCorda || c.EscludiYInferiore ||
          c.EscludiPendenza))
        return;
    const bool en = Inglese;
    Titolo(en ? "Conditions exclusion" : "Condizioni di esclusione", 1, false);
    Accoda(en ? "\\par There were excluded from the analysis the slip surfaces having:"
              : "\\par Sono state escluse dall'analisi le superfici aventi:");
    Tabulazioni(0, {120, 135});
    struct Riga {
        int32_t attiva;
        double limite;
        TipoUnita unita;  // UDIM: a plain ratio
        const char* it;
        const char* en;
        const char* dopo;  // after the value, for a plain ratio
    };
    const Riga righe[] = {
        {c.EscludiCorda, c.LimiteCorda, LUNG1, "lunghezza di corda inferiore a", "chord length less than", nullptr},
        {c.EscludiFreccia, c.LimiteFreccia, LUNG1, "freccia inferiore a", "height less than", nullptr},
        {c.EscludiVolume, c.LimiteVolume, VOLUME, "volume inferiore a", "volume less than", nullptr},
        {c.EscludiXValleMinore, c.LimiteXValleMinore, LUNG1, "ascissa di intersezione a valle minore di",
         "left intersection abscissa less than", nullptr},
        {c.EscludiXValleMaggiore, c.LimiteXValleMaggiore, LUNG1, "ascissa di intersezione a valle maggiore di",
         "left intersection abscissa greater than", nullptr},
        {c.EscludiXMonteMinore, c.LimiteXMonteMinore, LUNG1, "ascissa di intersezione a monte minore di",
         "right intersection abscissa less than", nullptr},
        {c.EscludiXMonteMaggiore, c.LimiteXMonteMaggiore, LUNG1, "ascissa di intersezione a monte maggiore di",
         "right intersection abscissa greater than", nullptr},
        {c.EscludiFrecciaCorda, c.LimiteFrecciaCorda, UDIM, "rapporto tra freccia e corda maggiore di",
         "height to chord ratio greater than", ""},
        {c.EscludiYInferiore, c.LimiteYInferiore, LUNG1, "ordinata superficie inferiore a",
         "lowest ordinate of the surface less than", nullptr},
        {c.EscludiPendenza, c.LimitePendenza, UDIM, "pendenza media della superficie inferiore a",
         "average slope of the surface below", "\\tab [%]"},
    };
    for (const Riga& r : righe) {
        if (!r.attiva) continue;
        std::string riga = std::string("\\par - ") + (en ? r.en : r.it) + "\\tab ";
        if (r.dopo) riga += NumeroRtf(r.limite, 2) + r.dopo;
        else riga += TestoValoreUnita(r.limite, r.unita, 2) + "\\tab " + NomeUnita(r.unita);
        Accoda(riga);
    }
    ChiudiTabulazioni();
}
