// The chapters on how the analysis was run: the calculation options
// (methods, static and seismic conditions, design cases, stress type, rock
// criterion, water, loads) and the conditions that excluded surfaces.
#include <cstdio>
#include <string>
#include <vector>

#include "Dati.h"
#include "Relazionevorn.h"
#include "U_carico.h"
#include "U_coefficienti.h"
#include "U_frel.h"
#include "U_pendio.h"
#include "U_polilinea.h"
#include "U_superficirottura.h"
#include "Ze_msg.h"

// Turns the global option records into RTF text, in Italian or English by Inglese, and appends it
// to the report through Accoda. ImpostazioniSuperfici leads the search chapters and calls one
// method for each active family of surfaces. Lengths pass through Lunghezza, which gives no unit,
// so the callers write the label of LUNG1 where they need one. Point lists have two layouts, a
// real table or tabbed paragraphs, chosen by OpzFormato.FormatoColonne. A layout opened with
// Tabulazioni must be ended by ChiudiTabulazioni before running text follows. SismaProgetto picks
// the field to test by the design code in force, and an exact zero means no seismic action.
bool SismaProgetto() {
    return ContatoriLavoro.Normativa == 0 ? OpzioniAnalisi.IntensitaSismicaDM96 != 0.0
                                          : CoefficientiSismici.AgSLV != 0.0;
}

// Only the methods, conditions and design cases depend on results being present. Stress type, rock
// criterion, water and loads are read from the project, so they are written even when nothing was
// analysed.
void RelazioneVorn::OpzioniDiCalcolo() {
    const bool en = Inglese;
    Titolo(en ? "Analysis settings" : "Opzioni di calcolo", 1, false);
    const RecordOpzioniCalcolo& o = OpzioniCalcolo;
    if (!ContatoriLavoro.RisultatiPresenti) {
        // Nothing was analysed: no method and no condition to report.
        Accoda(en ? "\\par The project has not been analysed: there are no results."
                  : "\\par Il progetto non è stato analizzato: non sono presenti risultati.");
    } else {
        Accoda(en ? "\\par The following calculation methods were used for analysis: "
                  : "\\par Per l'analisi sono stati utilizzati i seguenti metodi di calcolo:");
        LegaAlSeguente();
        // A method needs both its analysed flag and a summary accepted by RiepilogoMetodoValido to
        // be listed, so one that ran without a valid summary is left out.
        for (int m = 0; m < NUMERO_METODI; ++m)
            if (MetodiAnalizzati[m] && RiepilogoMetodoValido(RiepilogoMetodo[m]))
                Accoda("\\par - " + NomeMetodoTabella(m, Inglese ? 1 : 0));

        // Used only to choose among the sentences below; the value itself is not printed.
        const double kh = CoefficienteSismicoOrizzontale(CoefficientiSismici, 1, 0);
        // Under design code 0 the seismic action is the older code's
        // coefficient, which ag at SLV does not hold. The seismic lines below
        // follow the same answer, so that a static analysis never lists them.
        bool sismica = false;
        // The order of the tests matters: this branch takes the projects without seismic action or
        // with the seismic run switched off, so kh decides only among the rest. For example, under
        // code 1 with AgSLV 0.25, both runs on and kh 0.05, the text says static and seismic. With
        // kh 0 the last branch says static only, whatever CalcoloStatico holds, and sismica stays
        // false.
        if (!SismaProgetto() || !o.CalcoloSismico) {
            Accoda(en ? "\\par The surfaces were analysed in {\\b static} conditions."
                      : "\\par Le superfici sono state analizzate in condizioni {\\b statiche}.");
        } else if (o.CalcoloStatico && kh > 0) {
            sismica = true;
            Accoda(en ? "\\par The surfaces were analysed in both {\\b static} and {\\b seismic} conditions."
                      : "\\par Le superfici sono state analizzate sia in condizioni {\\b statiche} che {\\b sismiche}.");
        } else if (kh > 0) {
            sismica = true;
            Accoda(en ? "\\par The surfaces were analysed only in {\\b seismic} conditions."
                      : "\\par Le superfici sono state analizzate solo in condizioni {\\b sismiche}.");
        } else {
            Accoda(en ? "\\par The surfaces were analysed only in {\\b static} conditions."
                      : "\\par Le superfici sono state analizzate solo in condizioni {\\b statiche}.");
        }

        // Under code 0 this whole block is skipped, the earthquake direction included.
        // TipoVerifica 0 lists the natural slope, 1 the excavation front and 2 both, which is why
        // these are two separate tests and not an if with an else.
        if (ContatoriLavoro.Normativa > 0) {
            Accoda(en ? "\\par The surfaces were analysed for the cases:" : "\\par Le superfici sono state analizzate per i casi:");
            LegaAlSeguente();
            if (o.TipoVerifica == 0 || o.TipoVerifica == 2)
                Accoda(en ? "\\par - Natural slope [PC] - Characteristic parameters"
                          : "\\par - Pendio naturale [PC] - Parametri caratteristici");
            if (o.TipoVerifica == 1 || o.TipoVerifica == 2)
                Accoda(en ? "\\par - Excavation front [A2-M2] - Design parameters"
                          : "\\par - Fronte di scavo [A2-M2] - Parametri di progetto");
            // Needs a seismic sentence above and at least one vertical direction chosen. The
            // second condition also guarantees that the brackets written below are not empty.
            if (sismica && (o.SismaVersoBasso || o.SismaVersoAlto)) {
                // A zero ratio leaves no vertical part, so the direction flags are not named even
                // when they are set.
                if (CoefficientiSismici.RapportoVerticaleOrizzontale == 0) {
                    Accoda(en ? "\\par - Horizontal earthquake" : "\\par - Sisma orizzontale");
                } else {
                    std::string verso;
                    if (o.SismaVersoBasso) verso = en ? "downward" : "verso il basso";
                    // The conjunction is added only when a direction is already there: both flags
                    // give "downward and upward", the upward one alone gives "upward".
                    if (o.SismaVersoAlto)
                        verso += verso.empty() ? (en ? "upward" : "verso l'alto") : (en ? " and upward" : " e verso l'alto");
                    Accoda((en ? "\\par - Horizontal and vertical earthquake (" : "\\par - Sisma orizzontale e Sisma verticale (") +
                           verso + ")");
                }
            }
        }
    }

    // This call and the one for the rock criterion pass different arguments to StratiRoccia, so
    // the two lines are decided separately and are not the two branches of one choice.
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
        // The criterion indexes tables of three names, so the range is checked first; a value
        // outside 0 to 2 writes no line at all.
        if (c >= 0 && c <= 2)
            Accoda(std::string(en ? "\\par Failure criterion used: " : "\\par Criterio di rottura adottato: ") +
                   (en ? in[c] : it[c]));
    }
    // Water from the project as it stands, not from the last analysis run.
    if (OpzioniAnalisi.TipoAnalisiTerreni == 0 && FaldaAnalisiProgetto())
        Accoda(en ? "\\par Water is present." : "\\par Presenza di falda");
    // The count and the array are both tested because the loop reads the array directly, and a
    // count without an array would dereference null.
    if (Pendio.NumeroCarichi > 0 && Pendio.Carichi) {
        int concentrati = 0, distribuiti = 0;
        // Whatever is not CARICO_CONCENTRATO counts as distributed, so a new load type would fall
        // there unless it is given a counter of its own.
        for (int i = 0; i < Pendio.NumeroCarichi; ++i)
            (Pendio.Carichi[i].Tipo == CARICO_CONCENTRATO ? concentrati : distribuiti) += 1;
        // A kind of load is reported only when it is switched on for the analysis and the project
        // holds at least one; loads that are present but switched off are not mentioned.
        if (OpzioniAnalisi.CarichiConcentratiAttivi && concentrati)
            Accoda(en ? "\\par There are concentrated loads" : "\\par Presenza di carichi concentrati");
        if (OpzioniAnalisi.CarichiDistribuitiAttivi && distribuiti)
            Accoda(en ? "\\par There are distributed loads" : "\\par Presenza di carichi distribuiti");
    }
    Accoda("\\par ");
}

// Returns before the title when no condition is active, so the report gets no empty chapter. The
// ten flags tested here are the ten of the rows below and must stay in step: a condition added
// only to the rows would be lost when it is the sole active one, and one added only here could
// give a title with nothing under it.
void RelazioneVorn::CondizioniDiEsclusione() {
    const RecordCondizioniEsclusione& c = CondizioniEsclusione;
    if (!(c.EscludiCorda || c.EscludiFreccia || c.EscludiVolume || c.EscludiXValleMinore || c.EscludiXValleMaggiore ||
          c.EscludiXMonteMinore || c.EscludiXMonteMaggiore || c.EscludiFrecciaCorda || c.EscludiYInferiore ||
          c.EscludiPendenza))
        return;
    const bool en = Inglese;
    Titolo(en ? "Exclusion conditions" : "Condizioni di esclusione", 1, false);
    Accoda(en ? "\\par There were excluded from the analysis the slip surfaces having:"
              : "\\par Sono state escluse dall'analisi le superfici aventi:");
    Tabulazioni(0, {120, 135});
    // The field dopo also chooses the format. Null means a value converted to its unit, with the
    // unit in the next column; any string, even an empty one, means a plain number followed by
    // that string.
    struct Riga {
        int32_t attiva;
        double limite;
        TipoUnita unita;  // UDIM: a plain ratio
        const char* it;
        const char* en;
        const char* dopo;  // after the value, for a plain ratio
    };
    // Built anew at each call because it copies the current flags and limits; making it static
    // would freeze those of the first report. The order here is the order of printing.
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
        // The blank after \tab is needed: RTF reads digits that touch a control word as its
        // parameter, so a value written straight after it would be swallowed.
        std::string riga = std::string("\\par - ") + (en ? r.en : r.it) + "\\tab ";
        // Tests the pointer, not the text. The height to chord ratio has an empty string and ends
        // at its number; a slope limit of 5 is written as 5 with two decimals, then a tab and [%].
        if (r.dopo) riga += NumeroRtf(r.limite, 2) + r.dopo;
        else riga += TestoValoreUnita(r.limite, r.unita, 2) + "\\tab " + NomeUnitaRelazione(r.unita);
        Accoda(riga);
    }
    ChiudiTabulazioni();
}

// ---------------------------------------------------------------------------
// Search settings.

namespace {

// Shared by the chapters below so that coordinates, steps and radii have the same conversion and
// two decimals.
std::string Lunghezza(double v) { return TestoValoreUnita(v, LUNG1, 2); }

}  // namespace

// The families are tested one by one, so a project with several active gets a chapter for each, in
// this order, and the profile figure comes after them all.
void RelazioneVorn::ImpostazioniSuperfici() {
    Titolo(Inglese ? "Critical slip settings" : "Impostazioni delle superfici di rottura", 1, true);
    if (SuperficiCircolariAttive(OpzioniAnalisi)) SuperficiCircolari();
    if (SuperficiSpiraliAttive(OpzioniAnalisi)) SuperficiSpirali();
    if (SuperficiGenericheAttive(OpzioniAnalisi)) {
        SuperficiGeneriche();
        // The generated surface is reported only inside the generic family, when the automatic
        // search is on and a polyline exists to show.
        if (OpzioniAnalisi.RicercaAutomatica && SuperficiRottura.NumeroPolilinee > 0) SuperficieGenerata();
    }
    if (Relazione.DisegnoStratigrafia) Figura(VISTA_PROFILO, T("Profilo", "Profile"), -1);
}

// The ways of generating circles are independent flags, so several of the sentences below can
// follow one another in the same chapter.
void RelazioneVorn::SuperficiCircolari() {
    const RecordOpzioniAnalisi& o = OpzioniAnalisi;
    const bool en = Inglese;
    Titolo(en ? "Circle slip surface" : "Superfici di rottura circolari", 2, true);
    const std::string u = EtichettaUnitaRelazione(LUNG1);
    // Both languages describe the grid whenever the centres come from it.
    const bool maglia = o.CerchiMagliaRaggio || o.CerchiPassantiP;
    if (maglia) {
        Accoda(en ? "\\par Circular slip surfaces were considered, generated from the following grid of centers "
                  : "\\par Si considerano delle superfici di rottura circolari generate tramite la seguente maglia dei "
                    "centri");
        Tabulazioni(0, {50, 80});
        const std::string x0 = Lunghezza(o.OrigineMaglia.x), y0 = Lunghezza(o.OrigineMaglia.y);
        const std::string dx = Lunghezza(o.PassoMagliaX), dy = Lunghezza(o.PassoMagliaY);
        if (en) {
            Accoda("\\par Grid origin " + u + ":\\tab X{\\sub 0} = " + x0 + "  \\tab Y{\\sub 0} = " + y0);
            Accoda("\\par Step   " + u + ":\\tab dX = " + dx + "  \\tab dY = " + dy);
            char n[64];
            // With counts of up to three digits the text takes 51 characters of the 64; snprintf
            // cuts anything longer instead of writing past the buffer.
            std::snprintf(n, sizeof n, "\\par Number of steps   :\\tab Nx = %3d \\tab Ny = %3d", o.PuntiMagliaX,
                          o.PuntiMagliaY);
            Accoda(n);
            // The radius is written only when it is an input. For circles through P, each centre
            // of the grid already fixes its radius as the distance to P.
            if (o.CerchiMagliaRaggio) Accoda("\\par Radius        " + u + ":\\tab R  = " + Lunghezza(o.Raggio));
        } else {
            Accoda("\\par Origine maglia\\tab " + u + "\\tab X{\\sub 0} = " + x0 + "  \\tab Y{\\sub 0} = " + y0);
            Accoda("\\par Passo maglia\\tab " + u + "\\tab dX = " + dx + "  \\tab dY = " + dy);
            Accoda("\\par Numero passi\\tab\\tab Nx = " + std::to_string(o.PuntiMagliaX) + " \\tab Ny = " +
                   std::to_string(o.PuntiMagliaY));
            if (o.CerchiMagliaRaggio) Accoda("\\par Raggio\\tab " + u + "\\tab R = " + Lunghezza(o.Raggio));
        }
        // Closed here because what follows is running text and no longer rows set on the tab
        // stops.
        ChiudiTabulazioni();
        if (o.RaggioVariabile) {
            if (en) {
                char n[32];
                std::snprintf(n, sizeof n, "%2d", o.NumeroIncrementi);
                Accoda("\\par A variable radius was considered, with step dR=" + Lunghezza(o.IncrementoRaggio) + " " +
                       u + " with " + n + " steps");
            } else {
                Accoda("\\par Si utilizza un raggio variabile con passo dR=" + Lunghezza(o.IncrementoRaggio) + " " + u +
                       " ed un numero di incrementi pari a " + std::to_string(o.NumeroIncrementi));
            }
        }
        Accoda("\\par");
    }
    // Gives the pair in brackets without a unit. It captures nothing, since Lunghezza reads no
    // state of this method.
    auto punto = [](PuntoR p) { return "(" + Lunghezza(p.x) + ", " + Lunghezza(p.y) + ")"; };
    if (o.CerchiPassantiP)
        Accoda(en ? "\\par The slip surfaces considered have point P" + punto(o.PuntoP) + " and have their center on the grid"
                  : "\\par Si considerano le superfici passanti per il punto P" + punto(o.PuntoP) + " aventi centri sulla maglia");
    if (o.CerchiPassantiP1P2)
        Accoda(en ? "\\par The slip surfaces considered have points P1" + punto(o.PuntoP1) + " and P2" + punto(o.PuntoP2)
                  : "\\par Si considerano le superfici passanti per i punti P1" + punto(o.PuntoP1) + " e P2" +
                        punto(o.PuntoP2));
    if (o.CerchiTangentiRetta)
        Accoda(en ? "\\par The slip surfaces considered are tangent to the segment defined by Q1" + punto(o.PuntoQ1) +
                        " and Q2" + punto(o.PuntoQ2)
                  : "\\par Si considerano le superfici tangenti alla retta passante per i punti Q1" + punto(o.PuntoQ1) +
                        " e Q2" + punto(o.PuntoQ2));
    if (o.CerchiValleMonte) {
        // The bracket before the number of intervals is left open on purpose: the word that closes
        // it depends on the language and is added in the sentence below. Limits 10 and 20 with 5
        // subdivisions, if no conversion applies, give [10.00, 20.00] (5 and then " intervals)".
        // The uphill range is built the same way.
        const std::string v = "[" + Lunghezza(o.XValle1) + ", " + Lunghezza(o.XValle2) + "] (" +
                              std::to_string(o.SuddivisioniValle);
        const std::string m = "[" + Lunghezza(o.XMonte1) + ", " + Lunghezza(o.XMonte2) + "] (" +
                              std::to_string(o.SuddivisioniMonte);
        Accoda(en ? "\\par The slip surfaces considered have the minimum X in the range " + v +
                        " intervals) and the maximum X in the range " + m + " intervals)"
                  : "\\par Si considerano le superfici con Xvalle compresa tra " + v + " intervalli) e Xmonte compresa tra " +
                        m + " intervalli)");
    }
    Accoda("\\par ");
}

void RelazioneVorn::SuperficiSpirali() {
    // The same PuntoP serves the circles through P, so a change to that field alters both
    // chapters.
    const PuntoR p = OpzioniAnalisi.PuntoP;
    const std::string punto = "(" + Lunghezza(p.x) + ", " + Lunghezza(p.y) + ")";
    if (Inglese) {
        Titolo("Logarithmic slip surfaces", 2, true);
        // This call and the next form one sentence: only the first starts a paragraph, and its
        // final blank keeps the words apart.
        Accoda("\\par Logarithmic slip surfaces were used, obtained with the following ");
        Accoda("grid of centers and involving the point P" + punto);
    } else {
        Titolo("Superfici di rottura a spirale logaritmica", 2, true);
        Accoda("\\par Si considerano delle superfici di rottura a spirale logaritmica ");
        Accoda("generate tramite la seguente maglia dei centri e passanti per il punto P" + punto);
    }
    Accoda("\\par ");
}

namespace {

// The vertices of a user surface as a table.
void TabellaVertici(RelazioneVorn& r, const cPolilinea& l) {
    const std::string u = r.EtichettaUnitaRelazione(LUNG1);
    TABLE t(0);
        t.Colonne(3, "CCC", "RRR", nullptr);
        t.Larghezze({10, 15, 15});
        t.RigaTestata(r, r.T("n°#X#Y", "N.#X#Y"));
        // Cells are separated by "#"; the first holds just a blank because the vertex number has
        // no unit.
        t.RigaUnita(r, " #" + u + "#" + u);
        for (int k = 0; k < l.nVertici; ++k)
            t.Riga(r, std::vector<std::string>{std::to_string(k + 1), Lunghezza(l.Vertice(k).x), Lunghezza(l.Vertice(k).y)});
    t.Chiudi(r);
}

}  // namespace

// The count chooses singular or plural, and zero takes the plural form with no coordinates after
// it. Surfaces and vertices are stored from 0 and printed from 1.
void RelazioneVorn::SuperficiGeneriche() {
    const int n = SuperficiRottura.NumeroPolilinee;
    Titolo(Inglese ? "Generic slip surfaces" : "Superfici di rottura generiche", 2, true);
    if (!Inglese)
        Accoda(n == 1 ? "\\par Si considera una superficie di rottura definita per punti"
                      : "\\par Si considerano " + std::to_string(n) + " superfici di rottura definite per punti");
    else
        Accoda(n == 1 ? "\\par One slip surface defined by points is considered"
                      : "\\par " + std::to_string(n) + " slip surfaces defined by points are considered");
    Accoda("\\par ");
    const std::string u = EtichettaUnitaRelazione(LUNG1);
    for (int s = 0; s < n; ++s) {
        if (Inglese) Accoda("\\par\\par {\\b Slip surface coordinates No. " + std::to_string(s + 1) + "}");
        else if (n == 1) Accoda("\\par\\par {\\b Coordinate superficie di rottura}");
        else Accoda("\\par\\par {\\b Coordinate superficie di rottura n° " + std::to_string(s + 1) + "}");
        Accoda("\\par ");
        const cPolilinea& l = SuperficiRottura.Superficie(s);
        // The table sets its own columns, so this path leaves before the tab stops are opened; the
        // other path opens and closes them for each surface.
        if (OpzFormato.FormatoColonne) {
            TabellaVertici(*this, l);
            continue;
        }
        Tabulazioni(2, {30, 60});
        Accoda(T("\\par N°\\tab {\\b X", "\\par N.\\tab {\\b X") + u + "\\tab Y" + u + "}");
        // Keeps the heading on the same page as the first row of coordinates.
        LegaAlSeguente();
        for (int k = 0; k < l.nVertici; ++k) {
            char num[16];
            // Pads to two characters so that single digits line up with tens: 1 is written with a
            // leading blank, 12 as it is.
            std::snprintf(num, sizeof num, "%2d", k + 1);
            Accoda(std::string("\\par ") + num + "\\tab  " + Lunghezza(l.Vertice(k).x) + "\\tab " + Lunghezza(l.Vertice(k).y));
        }
        Accoda("\\par ");
        ChiudiTabulazioni();
    }
}

void RelazioneVorn::SuperficieGenerata() {
    Titolo(Inglese ? "Generated slip surface" : "Superficie di rottura generata", 1, true);
    // The closing \par opens the paragraph that the tabbed heading below fills, which is why that
    // heading has none of its own.
    Accoda(Inglese ? "\\par Slip surface coordinates\\par " : "\\par Coordinate superficie di rottura\\par ");
    // The caller already checks the count; this test keeps Superficie(0) from being asked for when
    // the method is called from elsewhere. The title is written by then.
    if (SuperficiRottura.NumeroPolilinee <= 0) return;
    // Only the first polyline is printed here, even when there are more; SuperficiGeneriche lists
    // them all.
    const cPolilinea& l = SuperficiRottura.Superficie(0);
    if (OpzFormato.FormatoColonne) {
        TabellaVertici(*this, l);
        return;
    }
    Tabulazioni(2, {9, 24, 39});
    Accoda(T("{\\b \\tab n°\\tab X\\tab Y}", "{\\b \\tab N.\\tab X\\tab Y}"));
    LegaAlSeguente();
    for (int k = 0; k < l.nVertici; ++k)
        Accoda("\\par " + std::to_string(k + 1) + "\\tab " + Lunghezza(l.Vertice(k).x) + "\\tab " + Lunghezza(l.Vertice(k).y));
    ChiudiTabulazioni();
}
