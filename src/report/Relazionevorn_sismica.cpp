// The seismic-data export document: the project's seismic data in the form
// of a questionnaire, always in Italian, "N.D." for what the program does
// not know.
#include <cmath>

#include "Dati.h"
#include "Relazionevorn.h"
#include "U_costanti.h"
#include "U_gelvoa.h"
#include "U_ricalcolo.h"
#include "U_tabellerisultati.h"
#include "Ze_metodi.h"
#include "Ze_stream.h"
#include "Ze_utility.h"

namespace {

// The governing seismic surface of the current method: the lowest factor
// over its required factor among the seismic surfaces with a factor. That
// ratio is the capacity over the demand; false when no seismic surface has
// a factor.
bool RapportoSismicoMinimo(double& rapporto) {
    // The method index is checked before the loop because it indexes stato[] of each surface; a
    // negative value or one from NUMERO_METODI up would read outside the per-method results.
    const int m = OpzioniAnalisi.MetodoCorrente;
    if (!SuperficiAnalizzate || m < 0 || m >= NUMERO_METODI) return false;
    bool trovato = false;
    for (const CerchioCritico& c : SuperficiAnalizzate) {
        // Surfaces without the seismic flag, or whose state for this method is not 1, are passed
        // over, so static surfaces and ones without a usable factor cannot lower the minimum.
        if (!c.sisma || c.stato[m] != 1) continue;
        const double r = RapportoFSSuperficie(c, m);
        // The first ratio found is taken whatever rapporto held on entry, since trovato is still
        // false then; later ones replace it only when smaller. Ratios 1.30, 0.95 and 1.10 leave
        // 0.95. When the result is false, rapporto keeps the caller's value, so callers must test
        // the result first.
        if (!trovato || r < rapporto) rapporto = r;
        trovato = true;
    }
    return trovato;
}

}  // namespace

// Gives the amplification that belongs to the stored category index, which counts from 0: index 0
// and any index outside the table give 1.0, and indices 1 and 2 share 1.2. EffettiDiSito compares
// this with the amplification actually in use to see whether the two agree.
double AmplificazioneCategoriaTopografica() {
    switch (CoefficientiSismici.CategoriaTopografica) {
    case 1:
    case 2: return 1.2;
    case 3: return 1.4;
    default: return 1.0;
    }
}

// Writes the questionnaire from top to bottom through the section methods, which all append to the
// same document, so their call order is the order on paper. The result is that of Chiudi, called
// after FineDocumento has ended the text.
bool RelazioneVorn::ScriviDatiSismici() {
    // The document starts on its first page.
    Titolo("ATTENZIONE!", 0, false);
    Accoda("I dati richiesti dal sistema possono non fare riferimento alla tipologia di struttura che si sta "
           "trasmettendo.");
    Accoda("\\par Alcuni parametri possono non essere presenti all'interno del software, perché non sono di "
           "interesse.");
    Accoda("\\par Tutto ciò che non è presente all'interno del software viene riportato nella relazione come "
           "N.D. (non definibile).");
    Accoda("\\par \\par ");
    // Missing results do not stop the export: the notice is added and the sections still follow.
    // LivelliDiSicurezza tests the same flag and then leaves out its capacity rows.
    if (!ContatoriLavoro.RisultatiPresenti)
        Accoda("\\par\\par {\\b ANALISI NON PRESENTE! I DATI ESPORTATI SONO INCOMPLETI}\\par \\par");
    Titolo("Opera progettuale", 1, true);
    Localizzazione();
    IdentificazioneProgetto();
    EffettiDiSito();
    SistemaStrutturale();
    FineDocumento();
    return Chiudi();
}

void RelazioneVorn::Localizzazione() {
    // A negative latitude drops the whole section, title included, rather than filling it with
    // N.D.; a latitude of exactly 0 is still written. The return comes before Tabulazioni, so no
    // tab setting is left open.
    if (Gelvoa.Latitudine < 0) return;
    Tabulazioni(0, {2, 50});
    Titolo("Localizzazione", 2, true);
    Accoda("Comune\\tab ");
    // sizeof passes the full size of the field, which holds only while Comune is an array member;
    // turned into a pointer, it would pass the pointer's size instead.
    AccodaTesto(TestoDaCampo(Gelvoa.Comune, sizeof Gelvoa.Comune));
    Accoda("\\par {\\b Localizzazione geografica}");
    Accoda("\\par\\tab Latitudine\\tab " + NumeroRtf(Gelvoa.Latitudine, 6));
    Accoda("\\par\\tab Longitudine\\tab " + NumeroRtf(Gelvoa.Longitudine, 6));
    ChiudiTabulazioni();
}

// Stored indices are turned into wording through the tables below, so the order of their entries
// must follow the stored values. An index outside a table gives N.D. The CU ratio is taken in
// double to keep its fraction: a reference life of 75 over a nominal life of 50 gives 1.5, where
// integer division would give 1.
void RelazioneVorn::IdentificazioneProgetto() {
    static const char* const tipi[] = {"Opera provvisoria", "Opera ordinaria", "Opera di importanza strategica"};
    static const char* const classi[] = {"I", "II", "III", "IV"};
    static const char* const definizioni[] = {
        "Presenza occasionale di persone", "Normali affollamenti e industrie non pericolose",
        "Affollamenti significativi e industrie non pericolose", "Opere strategiche ed industrie molto pericolose"};
    const int tipo = Gelvoa.TipoCostruzione;
    const int classe = Gelvoa.ClasseUso;
    // One check serves both classi and definizioni, which must therefore keep the same four
    // entries in the same order.
    const bool classeValida = classe >= 0 && classe <= 3;
    // The values stand clear of the longest label.
    Tabulazioni(0, {92});
    Titolo("Identificazione progetto", 2, true);
    Accoda("Categoria opera\\tab Opere geotecniche");
    Accoda("\\par Tipo di costruzione");
    Accoda(std::string("\\tab ") + (tipo >= 0 && tipo <= 2 ? tipi[tipo] : "N.D."));
    Accoda("\\par Vita nominale [anni]\\tab " + std::to_string(Gelvoa.VitaNominale));
    Accoda("\\par Classe uso");
    Accoda(std::string("\\tab ") + (classeValida ? classi[classe] : "N.D."));
    Accoda("\\par Definizione della classe d'uso dell'opera nel suo contesto");
    Accoda(std::string("\\tab ") + (classeValida ? definizioni[classe] : "N.D."));
    // CU = VR / VN; a nominal life of 0 leaves it undefined.
    Accoda("\\par CU\\tab " + (Gelvoa.VitaNominale != 0
                                   ? NumeroRtf(static_cast<double>(Gelvoa.VitaRiferimento) / Gelvoa.VitaNominale, 2)
                                   : std::string("N.D.")));
    Accoda("\\par Vita di riferimento [anni]\\tab " + std::to_string(Gelvoa.VitaRiferimento));
    Accoda("\\par Metodo di calcolo impiegato nella progettazione dell'opera:");
    Accoda("\\tab Metodo agli stati limite");
    ChiudiTabulazioni();
}

void RelazioneVorn::EffettiDiSito() {
    const RecordCoefficientiSismici& s = CoefficientiSismici;
    const double ag = s.AgSLV;
    const double st = s.AmplificazioneTopografica;
    const int categoria = s.CategoriaTopografica;
    Titolo("Effetti di sito", 2, true);
    // The values stand clear of the longest label but one: the question
    // on the configuration has its answer on the line below it.
    Tabulazioni(0, {2, 4, 6, 92});
    Accoda("{\\b Caratterizzazione sismica}");
    Accoda("\\par\\tab E' stata effettuata l'analisi della Risposta Sismica Locale?\\tab N.D.");
    // The test works on hundredths of the stored acceleration: 0.004 becomes 0.4 and rounds to 0,
    // so the document states static conditions and skips everything down to the spectrum table;
    // 0.02 becomes 2 and gets the full seismic part.
    if (ArrotondaInt(ag * 100) == 0) {
        Accoda("\\par\\tab\\tab Il calcolo è stato eseguito in condizioni statiche");
    } else {
        Accoda("\\par\\tab {\\ul Geomorfologia}");
        Accoda("\\par\\tab\\tab {\\i Caratterizzazione topografica dell'opera}");
        Accoda("\\par\\tab\\tab\\tab Inclinazione media in gradi del pendio [°]");
        switch (categoria) {
        case 0: Accoda("\\tab Inclinazione media minore o uguale di 15°"); break;
        case 1: Accoda("\\tab Inclinazione media maggiore di 15°"); break;
        case 2: Accoda("\\tab Inclinazione media maggiore di 15° e minore o uguale a 30°"); break;
        case 3: Accoda("\\tab Inclinazione media maggiore di 30°"); break;
        default: Accoda("\\tab N.D."); break;
        }
        Accoda("\\par\\tab\\tab\\tab La configurazione superficiale può considerarsi semplice ai sensi del "
               "§3.2.2 e del §7.11.3.3 delle NTC?\\par\\tab\\tab\\tab");
        // The answer is SI when the amplification in use is the one the category implies. Both are
        // compared as whole thousandths, because equality between doubles could fail on tiny
        // differences. Category index 3 with 1.4 gives 1400 on both sides; index 1 with 1.25 gives
        // 1200 against 1250, so the answer is NO and no category is named.
        if (ArrotondaInt(AmplificazioneCategoriaTopografica() * 1000) == ArrotondaInt(st * 1000)) {
            Accoda("\\tab SI");
            // The category by its name, as the report of the project gives it.
            Accoda("\\par\\tab\\tab\\tab Categoria topografica");
            switch (categoria) {
            case 0: Accoda("\\tab T1 - Superficie pianeggiante, pendii e rilievi isolati con inclinazione media i<=15°"); break;
            case 1: Accoda("\\tab T2 - Pendii con inclinazione media i>15°"); break;
            case 2:
                Accoda("\\tab T3 - Rilievi con larghezza in cresta molto minore che alla base e inclinazione media "
                       "15°<=i<=30°");
                break;
            case 3:
                Accoda("\\tab T4 - Rilievi con larghezza in cresta molto minore che alla base e inclinazione media "
                       "i>30°");
                break;
            default: Accoda("\\tab N.D."); break;
            }
        } else {
            Accoda("\\tab NO");
        }
        Accoda("\\par\\tab\\tab {\\i Caratterizzazione stratigrafica dell'opera}");
        Accoda("\\par\\tab\\tab\\tab Categoria stratigrafica");
        static const char* const sottosuolo[] = {"\\tab categoria A", "\\tab categoria B", "\\tab categoria C",
                                                 "\\tab categoria D", "\\tab categoria E"};
        const int cs = s.CategoriaSottosuolo;
        Accoda(cs >= 0 && cs <= 4 ? sottosuolo[cs] : "\\tab N.D.");
        Accoda("\\par\\tab\\tab\\tab Profondità fondazione [m]\\tab N.D.");
        // This row is added for the first subsoil category only, index 0.
        if (cs == 0) Accoda("\\par\\tab\\tab\\tab Spessore strato alterato [m]\\tab N.D.");
        Accoda("\\par\\tab {\\ul Pericolosità sismica}");
        Accoda("\\par\\tab\\tab Amplificazione topografica orizzontale\\tab " + NumeroRtf(st, 2));
        Accoda("\\par\\tab\\tab Inserire le caratteristiche spettrali\\par ");
        TABLE t(0);
        t.Colonne(6, "CCCCCC", "CRRRRR", nullptr);
        t.Larghezze({30, 15, 15, 15, 15, 15});
        // Cells are separated by #, and each row has to supply the six cells declared in Colonne;
        // cells without a unit hold a blank in the units row.
        t.RigaTestata(*this, "Tipo di spettro#PVR#TR#AG#F0#SS");
        t.RigaUnita(*this, " # #[anni]#[g]# # ");
        // An acceleration of zero has already gone to the static branch, so this leaves out the
        // row only for a negative value, and the table then has its headings alone.
        if (ag > 0) {
            // The return period follows from the 0.10 probability written in the row: 1 / -ln(1 -
            // 0.10) is about 9.49, taken as 9.5. A reference life of 50 gives 475; 75 gives 712.5,
            // cut to 712. The fixed 0.10 and this factor must change together.
            const int tr = static_cast<int>(Gelvoa.VitaRiferimento * 9.5);
            // The stored acceleration is divided by GRAVITA because the column is headed in g.
            t.Riga(*this, "SLV#0.10#" + std::to_string(tr) + "#" + NumeroRtf(ag / GRAVITA, 2) + "#" +
                              NumeroRtf(s.F0SLV, 2) + "#" + NumeroRtf(s.AmplificazioneStratigraficaSLV, 2));
        }
        t.Chiudi(*this);
    }
    Accoda("\\par ");
    Accoda("\\par {\\b Caratterizzazione geotecnica}");
    Accoda("\\par\\tab Sono presenti fondazioni superficiali\\tab SI");
    ChiudiTabulazioni();
}

void RelazioneVorn::SistemaStrutturale() {
    Titolo("Sistema strutturale", 2, true);
    // CasoA2M2 alone decides the kind of work declared here.
    const char* opera = OpzioniCalcolo.CasoA2M2 ? "Fronte di scavo" : "Stabilizzazione di pendii naturali";
    Accoda(" {\\b Tipo struttura}");
    Accoda("\\par\\tab {\\ul Tipologia costruttiva}");
    Accoda(std::string("\\par\\tab\\tab Selezionare il tipo di opera geotecnica\\tab ") + opera);
    Accoda("\\par\\tab\\tab Selezionare la tipologia specifica dell'opera:\\tab N.D.");
    Accoda("\\par ");
    Accoda("\\par {\\b Livelli di sicurezza}");
    LivelliDiSicurezza();
}

void RelazioneVorn::LivelliDiSicurezza() {
    const RecordCoefficientiParziali& c = CoefficientiParzialiStatici;
    // Starts a new paragraph and moves to the third tab stop, at 6; one further tab in a row then
    // reaches the right-aligned stop at 170, where the value goes.
    const std::string linea = "\\par\\tab\\tab\\tab ";
    // The values right-aligned at the right margin: the labels are long.
    TabulazioniMiste("LLLR", {2, 4, 6, 170});
    Accoda("\\par\\tab {\\ul Livelli di sicurezza}");
    Accoda("\\par\\tab\\tab Ad esclusione della verifica di stabilità globale del complesso opera-terreno, per la "
           "quale è previsto l'impiego dell'Approccio 1 - Combinazione 2, la progettazione è stata effettuata "
           "seguendo i criteri dell'Approccio 2?\\tab SI");
    Accoda("\\par ");
    Accoda("\\par\\tab\\tab {\\i Verifiche agli SLU finalizzate al dimensionamento delle opere geotecniche}");
    // Writes one block of action coefficients, called for the unfavourable and then the favourable
    // set so that both keep identical rows. The two integers are positions in the coefficient
    // record, not coefficient values.
    auto azioni = [&](const char* titolo, int permanente, int variabile) {
        Accoda(linea + titolo);
        Accoda(linea + "Coefficiente parziale dell'azione permanente strutturale o non strutturale assimilabile\\tab " +
               NumeroRtf(c[permanente], 2));
        Accoda(linea + "Coefficiente parziale dell'azione permanente non strutturale\\tab N.D.");
        Accoda(linea + "Coefficiente parziale dell'azione variabile da traffico\\tab N.D.");
        Accoda(linea + "Coefficiente parziale dell'azione variabile antropica\\tab " + NumeroRtf(c[variabile], 2));
    };
    azioni("{\\i Definizione dei coefficienti parziali delle azioni sfavorevoli per la sicurezza}",
           CP_GAMMA_G_SFAVOREVOLE, CP_GAMMA_Q_SFAVOREVOLE);
    azioni("{\\i Definizione dei coefficienti parziali delle azioni favorevoli per la sicurezza}",
           CP_GAMMA_G_FAVOREVOLE, CP_GAMMA_Q_FAVOREVOLE);
    Accoda(linea + "{\\i Definizione dei coefficienti parziali dei parametri geomeccanici}");
    Accoda(linea + "Coefficiente parziale della tangente dell'angolo d'attrito interno\\tab " +
           NumeroRtf(c[CP_GAMMA_TAN_PHI], 2));
    Accoda(linea + "Coefficiente parziale della coesione interna o efficace\\tab " + NumeroRtf(c[CP_GAMMA_COESIONE], 2));
    Accoda(linea + "Coefficiente parziale della coesione non drenata\\tab " + NumeroRtf(c[CP_GAMMA_CU], 2));
    Accoda(linea + "Coefficiente parziale del peso dell'unità di volume di terreno\\tab " +
           NumeroRtf(c[CP_GAMMA_PESO], 2));
    Accoda(linea + "{\\i Definizione dei coefficienti parziali delle resistenze globali per le fondazioni dirette}");
    Accoda(linea + "Coefficiente parziale per carico limite\\tab N.D.");
    Accoda(linea + "Coefficiente parziale per scorrimento sul piano di posa\\tab N.D.");
    Accoda(linea + "Coefficiente parziale di resistenza del terreno a valle dell'opera\\tab N.D.");
    Accoda(linea + "Coefficiente parziale di resistenza del terreno per rilevati e fronti di scavo\\tab " +
           NumeroRtf(c[CP_SICUREZZA_FRONTE_SCAVO], 2));
    Accoda("\\par ");
    Accoda("\\par\\tab\\tab Selezionare gli Stati Limite di Esercizio considerati:");
    // The three serviceability answers are fixed text; no project setting is read for them.
    Accoda(linea + " Stati limite di esercizio rari?\\tab NO");
    Accoda(linea + " Stati limite di esercizio frequenti?\\tab NO");
    Accoda(linea + " Stati limite di esercizio quasi permanenti?\\tab NO");
    // Demand is ag times the stratigraphic and topographic amplifications, in units of g. With ag
    // at 0.2 of GRAVITA and both factors 1.2 it is 0.2 * 1.44 = 0.288. It needs no analysis
    // results, so it is written even without them.
    const double domanda =
        CoefficientiSismici.AgSLV * CoefficientiSismici.AmplificazioneStratigraficaSLV *
        CoefficientiSismici.AmplificazioneTopografica / GRAVITA;
    Accoda("\\par\\tab\\tab Domanda sismica in termini di PGA/g per le nuove costruzioni\\tab " + NumeroRtf(domanda, 3));
    Accoda("\\par ");
    Accoda("\\par\\tab\\tab {\\i Capacità progetto}");
    if (ContatoriLavoro.RisultatiPresenti) {
        // The level is the normalised factor of the governing seismic
        // surface, not a raw factor: below 1 the seismic check fails.
        double f = 0.0;
        // When no seismic surface qualifies, f stays 0.0 and must not be printed as a level; each
        // use below depends on sismica.
        const bool sismica = RapportoSismicoMinimo(f);
        Accoda(linea + "Prestazionalità sismica:");
        // Since f is capacity over demand, multiplying by the demand gives the capacity: a level
        // of 1.25 on 0.288 gives 0.360.
        Accoda(linea + "Capacità sismica in termini di PGA/g\\tab " + (sismica ? NumeroRtf(f * domanda, 3) : "N.D."));
        Accoda(linea + "Livello di capacità sismica esibita (rapporto tra Capacità e Domanda in termini di PGA)\\tab " +
               (sismica ? NumeroRtf(f, 2) : "N.D."));
        // Without a governing surface the question itself is left out, as there is no level to
        // judge. Inside this block the method index is known to be in range, because
        // RapportoSismicoMinimo returns true only after checking it.
        if (sismica) {
            // The level against 1, decided as every check is: from a work
            // stopped before its last surface a level not below 1 concludes
            // nothing.
            const int m = OpzioniAnalisi.MetodoCorrente;
            const FermataMetodo fermata = FermataVerifica(m);
            // The limit is 1.0 because f has already been divided by the required factor; passing
            // the required factor here would count it twice.
            const EsitoVerifica esito = DecidiVerifica(true, f, 1.0, fermata);
            Accoda(linea + "Verifica sismica soddisfatta?\\tab " +
                   (esito == EsitoVerifica::Soddisfatta   ? std::string("SI")
                    : esito == EsitoVerifica::NonConclusa ? "NON CONCLUSA: " + TestoFermata(fermata, m, false)
                                                          : std::string("NO")));
        }
    }
    // Stands outside the results test so that the tab stops set at the top of this method are
    // closed with or without an analysis.
    ChiudiTabulazioni();
}
