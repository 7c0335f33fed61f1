// The interventions chapter of the report: one section of data lines per
// intervention of the slope model, inside one paragraph with right tab
// stops at 110 and 130 mm (the value, then its unit).
#include <string>

#include "Dati.h"
#include "Relazionevorn.h"
#include "U_frel.h"
#include "U_gradone.h"
#include "U_muro.h"
#include "U_paratia.h"
#include "U_pendio.h"
#include "U_terraarmata.h"
#include "U_tirante.h"
#include "Ze_msg.h"
#include "Ze_utility.h"

namespace {

// Builds the report's text on the stabilizing works as RTF, appended piece by piece through
// Accoda. Interventi sets the tab stops, walks the model's works and hands each to the method for
// its type, which writes a title and then its data lines. The Linea helpers format those lines:
// the Inglese flag picks the label and a unit kind picks the conversion and the unit text. Walls
// and sheet-pile walls go on to their anchor rows through FileTiranti, which calls back
// FilaTiranti, and walls also list pile rows through FilaPali. The data lines rely on the stops
// that Interventi opens before the loop and closes after it.
std::string Nome(const cIntervento& i) { return TestoDaCampo(i.Nome, sizeof i.Nome); }

}  // namespace

// "\par label\tab value\tab unit".
static void Linea(RelazioneVorn& r, const char* italiano, const char* inglese, double v, TipoUnita k, int n) {
    // The same k goes to the value and to the unit's name, so number and unit stay matched; a
    // caller picks only the kind and the decimals n. The line opens with its own "\\par", so it
    // needs nothing from the line before. The blank after "\\tab" ends the control word: without
    // it, a text starting with a letter would be read as part of that word.
    r.Accoda(std::string("\\par ") + (r.Inglese ? inglese : italiano) + "\\tab " + TestoValoreUnita(v, k, n) +
             "\\tab " + r.NomeUnitaRelazione(k));
}

// "\par label\tab value\tab °": the angles of the works are stored in
// degrees whatever the angle unit of the program.
static void LineaAngolo(RelazioneVorn& r, const char* italiano, const char* inglese, double v, int n) {
    // UDIM stands in for an angle kind and the degree sign is written as a literal, so the number
    // and its sign do not follow the program's choice of angle unit.
    r.Accoda(std::string("\\par ") + (r.Inglese ? inglese : italiano) + "\\tab " + TestoValoreUnita(v, UDIM, n) +
             "\\tab °");
}

// "\par label\tab value" (plain ratios, as stored).
static void LineaPura(RelazioneVorn& r, const char* italiano, const char* inglese, double v, int n) {
    // There is no second "\\tab", so the unit column stays empty on these lines.
    r.Accoda(std::string("\\par ") + (r.Inglese ? inglese : italiano) + "\\tab " + TestoValoreUnita(v, UDIM, n));
}

// "\par label\tab value\tab %".
static void LineaPercento(RelazioneVorn& r, const char* italiano, const char* inglese, double v) {
    // Nothing is multiplied by 100 here: the field must already hold a percentage. The two
    // decimals are fixed for these lines.
    r.Accoda(std::string("\\par ") + (r.Inglese ? inglese : italiano) + "\\tab " + TestoValoreUnita(v, UDIM, 2) +
             "\\tab %");
}

// The anchor rows of a wall or a sheet-pile wall: the subheading, then for
// each row its heading, its depth below the owner's head and its data block.
static void FileTiranti(RelazioneVorn& r, cTirante* const* file, int n, double yTesta, const char* titolo,
                        const char* titoloInglese, const char* filaInglese, const char* posizioneInglese) {
    // The callers pass the subheading as finished RTF, with its own "\\par" and braces, and call
    // only when there is at least one row. With n = 0 the subheading would stand alone.
    r.Accoda(r.Inglese ? titoloInglese : titolo);
    for (int i = 0; i < n; ++i) {
        // The first n entries must point to existing rows, as they are dereferenced without a
        // test.
        const cTirante& fila = *file[i];
        // The Italian words for the row are in the literal, while the English ones come from
        // filaInglese because the two owners word them differently. Rows are numbered from 1. For
        // a wall in English, i = 0 and TipoTirante = 0 give "\\par {\\i Row No. 1 - Anchors
        // active}"; the braces keep the italics to the heading.
        r.Accoda(std::string(r.Inglese ? "\\par {\\i " : "\\par {\\i Fila di tiranti n° ") + (r.Inglese ? filaInglese : "") +
                 std::to_string(i + 1) + (r.Inglese ? " - Anchors " : " - Tiranti ") +
                 (fila.TipoTirante != 0 ? (r.Inglese ? "passive" : "passivi") : (r.Inglese ? "active" : "attivi")) + "}");
        // Posizione.y grows upwards, so the row's level is subtracted from the head's to get a
        // depth that is positive downwards: a head at 12.0 and a row at 10.5 give 1.5. Swapping
        // the terms would contradict the label.
        Linea(r, "Posizione rispetto alla testa (positiva verso il basso)", posizioneInglese, yTesta - fila.Posizione.y,
              LUNG1, 2);
        // FilaTiranti writes only the data of the row, so the heading and the depth have to be
        // appended before it.
        r.FilaTiranti(fila, i);
        // Leaves a blank line after the row, since the next text opens with a "\\par" of its own.
        r.Accoda("\\par ");
    }
}

// Entry point of the chapter. The order matters: title and count first, then the tab stops, then
// the works, then the closing of the stops. The works' methods set no stops themselves, so calling
// one outside this sequence would leave its columns without them.
void RelazioneVorn::Interventi() {
    // Returns before anything is written, so a report without this chapter or without works gets
    // no empty title, and no tab stops are left open.
    if (!Relazione.ModInterventi || Pendio.NumeroInterventi <= 0) return;
    Titolo(Inglese ? "Stabilizing works" : "Interventi inseriti", 1, true);
    Accoda(std::string(Inglese ? "\\par Number of designed works " : "\\par Numero interventi inseriti ") +
           std::to_string(Pendio.NumeroInterventi));
    // The count introduces the list of the works: it goes with the first one.
    LegaAlSeguente();
    Accoda("\\par");
    // Two stops serve all the helpers: Linea, LineaAngolo and LineaPercento use both, LineaPura
    // only the first.
    Tabulazioni(2, {110, 130});
    for (int i = 0; i < Pendio.NumeroInterventi; ++i) {
        const cIntervento* o = Pendio.Interventi[i];
        // An empty slot is skipped. The works are titled by name and not by number, so a gap
        // leaves no trace in the titles.
        if (!o) continue;
        // Tipo alone decides the cast, and static_cast checks nothing at run time: an object must
        // carry the Tipo of its real class. A new kind of work needs a case here and a method of
        // its own.
        switch (o->Tipo) {
        case TIPO_MURO: Muro(static_cast<const cMuro&>(*o)); break;
        case TIPO_PARATIA: Paratia(static_cast<const cParatia&>(*o)); break;
        case TIPO_TIRANTE: Tirante(static_cast<const cTirante&>(*o)); break;
        case TIPO_GRADONE: Gradonatura(static_cast<const cGradone&>(*o)); break;
        case TIPO_TERRA_ARMATA: TerraArmata(static_cast<const cTerraArmata&>(*o)); break;
        // A work of another type writes nothing, not even a title.
        default: break;
        }
    }
    // Pairs with Tabulazioni above; it stays outside the loop so that the stops are closed once,
    // after the last work.
    ChiudiTabulazioni();
}

// ---------------------------------------------------------------------------
// Anchors.

void RelazioneVorn::Tirante(const cTirante& t) {
    // Anchors that are a work in their own right, with their own curb. Rows belonging to a wall or
    // a sheet-pile wall do not come here but go through FileTiranti.
    Titolo((Inglese ? "Anchors - " : "Cordolo tirantato - ") + Nome(t), 2, true);
    Linea(*this, "Ascissa sul profilo", "Profile abscissa", t.Posizione.x, LUNG1, 2);
    // Here Posizione.y is printed as it is, as a place on the curb; in FileTiranti the same field
    // is a level to be turned into a depth.
    Linea(*this, "Posizione sul cordolo", "Position on the curb", t.Posizione.y, LUNG1, 2);
    Linea(*this, "Altezza cordolo", "Curb height", t.AltezzaCordolo, LUNG1, 2);
    Linea(*this, "Larghezza cordolo", "Curb width", t.LarghezzaCordolo, LUNG1, 2);
    Linea(*this, "Lunghezza totale tiranti", "Total anchors length", t.Lunghezza, LUNG1, 2);
    Linea(*this, "Lunghezza fondazione tiranti", "Effective foundation length of the anchors", t.LunghezzaFondazione,
          LUNG1, 2);
    LineaAngolo(*this, "Inclinazione tiranti", "Anchors angle", t.Inclinazione, 3);
    Linea(*this, "Interasse tiranti", "Spacing of the anchors", t.Interasse, LUNG1, 2);
    Linea(*this, "Diametro tiranti", "Anchors diameter", t.Diametro, LUNG2, 2);
    // Tiro has two readings. For a passive anchor (TipoTirante not 0) it is the tensile strength
    // and ResistenzaUtente adds the shear strength; for an active one it is the applied tension
    // and no shear line is written.
    if (t.TipoTirante != 0) {
        Linea(*this, "Resistenza trazione (per tirante)", "Tensile strength (for each anchor) ", t.Tiro, FORZA_ELEMENTO, 0);
        Linea(*this, "Resistenza taglio (per tirante)", "Shear strength (for each anchor)", t.ResistenzaUtente,
              FORZA_ELEMENTO, 0);
    } else {
        Linea(*this, "Tiro applicato (per tirante)", "Applied tension (for each anchor)", t.Tiro, FORZA_ELEMENTO, 0);
    }
    Accoda("\\par");
}

// Data block of one anchor row of a wall or sheet-pile wall. It has no title, abscissa or curb
// sizes, because the owner's section has already placed the row and FileTiranti has written its
// heading and depth.
void RelazioneVorn::FilaTiranti(const cTirante& t, int) {
    Linea(*this, "Lunghezza totale tiranti", "Total length of anchors", t.Lunghezza, LUNG1, 2);
    Linea(*this, "Lunghezza fondazione tiranti", "Total effective foundation length of the anchors",
          t.LunghezzaFondazione, LUNG1, 2);
    LineaAngolo(*this, "Inclinazione tiranti", "Angle of the anchors", t.Inclinazione, 2);
    Linea(*this, "Interasse tiranti", "Spacing of the anchors", t.Interasse, LUNG1, 2);
    Linea(*this, "Diametro tiranti", "Anchors diameter", t.Diametro, LUNG2, 2);
    // Must agree with the word "passive" or "active" that FileTiranti puts in the heading and with
    // the same test in Tirante: all three take any value other than 0 as passive.
    if (t.TipoTirante != 0) {
        Linea(*this, "Resistenza trazione (per tirante)", "Tensile strength (per anchor)", t.Tiro, FORZA_ELEMENTO, 0);
        Linea(*this, "Resistenza taglio (per tirante)", "Shear strength (per anchor)", t.ResistenzaUtente,
              FORZA_ELEMENTO, 0);
    } else {
        Linea(*this, "Tiro applicato (per tirante)", "Applied tension (per anchor)", t.Tiro, FORZA_ELEMENTO, 0);
    }
}

// ---------------------------------------------------------------------------
// Retaining wall.

void RelazioneVorn::Muro(const cMuro& m) {
    // These two counts feed both the title and the lists at the end of the section, so the title
    // cannot announce rows that the lists do not try to print.
    const int a = m.NumeroTiranti, p = m.NumeroPali;
    std::string titolo;
    // The case with both comes first: otherwise a wall with 2 anchor rows and 3 pile rows would
    // stop at the test on p and its title would lose the anchors.
    if (a > 0 && p > 0)
        titolo = Inglese ? "Wall with " + std::to_string(a) + " rows of anchors and " + std::to_string(p) +
                               " rows of footing piles - "
                         : "Muro con " + std::to_string(a) + " file di tiranti e " + std::to_string(p) + " file di pali - ";
    else if (p > 0)
        titolo = Inglese ? "Wall with " + std::to_string(p) + " rows of foundation piles - "
                         : "Muro con " + std::to_string(p) + " file di pali - ";
    else if (a > 0)
        titolo = Inglese ? "Wall with " + std::to_string(a) + " rows of anchors - "
                         : "Muro con " + std::to_string(a) + " file di tiranti - ";
    else
        titolo = Inglese ? "Retaining wall - " : "Muro di sostegno - ";
    // Each variant of the title ends in " - ", so the name can be added directly.
    Titolo(titolo + Nome(m), 2, true);

    Accoda(std::string(Inglese ? "\\par Desired factor of safety behind the structure\\tab "
                               : "\\par Grado di sicurezza desiderato a monte\\tab ") +
           TestoValoreUnita(m.GradoSicurezza, UDIM, 2) + " ");
    Linea(*this, "Ascissa sul profilo (quota testa muro)", "Profile abscissa (head of the wall)", m.Posizione.x, LUNG1,
          2);
    Linea(*this, "Altezza paramento", "Height", m.AltezzaParamento, LUNG1, 2);
    Linea(*this, "Spessore in testa", "Head thickness", m.SpessoreTesta, LUNG1, 2);
    LineaAngolo(*this, "Inclinazione esterna", "Angle on the front side", m.InclinazioneEsterna, 3);
    LineaAngolo(*this, "Inclinazione interna", "Angle on the retained side", m.InclinazioneInterna, 3);
    Linea(*this, "Spessore alla base", "Base thickness", m.SpessoreBase, LUNG1, 2);
    Linea(*this, "Lunghezza mensola fondazione valle", "Foundation front cantilever length", m.MensolaValle, LUNG1, 2);
    Linea(*this, "Lunghezza mensola fondazione monte ", "Foundation behind cantilever length ", m.MensolaMonte, LUNG1,
          2);
    Linea(*this, "Lunghezza fondazione totale", "Total foundation length", m.LunghezzaFondazione, LUNG1, 2);
    Linea(*this, "Spessore fondazione", "Foundation thickness", m.SpessoreFondazione, LUNG1, 2);
    // The key's sizes are printed only when the wall has one; otherwise the section would describe
    // a key that does not exist.
    if (m.PosizioneDente != DENTE_ASSENTE) {
        Linea(*this, "Altezza dente di fondazione", "Key height ", m.AltezzaDente, LUNG1, 2);
        Linea(*this, "Larghezza dente di fondazione", "Key width ", m.LarghezzaDente, LUNG1, 2);
    }
    Linea(*this, "Resistenza caratteristica a compressione del cls (Rbk)",
          "Concrete characteristic compressive strength (Rbk)", m.Rck, PRESS1, 0);
    LineaPercento(*this, "Percentuale di armatura zona tesa", "Percentage of reinforcement in the tension zone",
                  m.PercentualeTesa);
    LineaPercento(*this, "Percentuale di armatura zona compressa", "Percentage of reinforcement in the compression zone",
                  m.PercentualeCompressa);
    // The shear resistance appears only when the analysis option for user-given resistances is 1.
    // The width it refers to is part of the label, and the unit follows the value after a blank
    // instead of a tab, so it does not stand in the unit column.
    if (OpzioniAnalisi.ResistenzaInterventiUtente == 1)
        Accoda(std::string(Inglese ? "\\par Shear resistance (" : "\\par Resistenza a taglio (") +
               TestoLarghezzaUnitaria(Inglese ? 1 : 0) + ")\\tab " + TestoValoreUnita(m.ResistenzaUtente, FORZA1, 0) +
               " " + NomeUnitaRelazione(FORZA1));
    Linea(*this, "Altezza di scavo", "Excavation depth", m.AltezzaScavo, LUNG1, 2);
    Accoda("\\par ");

    // Guards the subheading as well as the rows, so a wall without piles gets neither.
    if (p > 0) {
        Accoda(Inglese ? "\\par {\\ul Footing piles}" : "\\par {\\ul Pali del muro}");
        for (int i = 0; i < p; ++i) {
            // A pile row of a wall is held as a cParatia, the same class as a sheet-pile wall, but
            // it is printed by FilaPali and gets no section of its own here. The first p pointers
            // must be valid.
            const cParatia& fila = *m.Pali[i];
            // Micropiles only for a section of tubes; piles of a generic material are piles.
            const bool micropali = fila.TipoPali == PALI_MICROPALI;
            Accoda(std::string(Inglese ? "\\par {\\i Row No. " : "\\par {\\i Fila di pali n° ") + std::to_string(i + 1) +
                   " - " + (micropali ? (Inglese ? "Micropile" : "Micropali") : (Inglese ? "Pile" : "Pali")) + "}");
            Linea(*this, "Posizione rispetto alla testa (positiva verso destra)",
                  "Position with reference to the head (positive to the right)", fila.Posizione.x - m.Posizione.x,
                  LUNG1, 2);
            FilaPali(fila, i);
            Accoda("\\par ");
        }
    }
    // The wall's own Posizione.y is the head level from which FileTiranti measures the depths. The
    // English wordings are passed in because they differ from those of the sheet-pile wall, while
    // the Italian row text is shared.
    if (a > 0)
        FileTiranti(*this, m.Tiranti, a, m.Posizione.y, "\\par {\\ul Tiranti del muro}", "\\par {\\ul Tieback of the wall}",
                    "Row No. ", "Position with reference to the head (downwards positive)");
}

// Data block of one pile row of a retaining wall; Muro writes the heading before it and the blank
// line after it. The piles of a sheet-pile wall are printed by Paratia itself.
void RelazioneVorn::FilaPali(const cParatia& p, int) {
    Linea(*this, "Lunghezza pali", "Pile length", p.Lunghezza, LUNG1, 2);
    Linea(*this, "Diametro pali", "Pile diameter", p.DiametroPali, LUNG1, 2);
    Linea(*this, "Interasse pali", "Spacing of the piles", p.InterassePali, LUNG1, 2);
    Linea(*this, "Ascissa rispetto allo spigolo di monte della fondazione",
          "Abscissa with reference to the foundation point behind the structure", p.Posizione.x, LUNG1, 2);
    if (p.TipoPali != PALI_CALCESTRUZZO) {
        // The tube's measures use the kind LUNG3 and the pile's diameter above uses LUNG1, so the
        // two diameters need not appear in the same unit.
        Linea(*this, "Diametro tubolare", "Tubular diameter", p.DiametroTubolare, LUNG3, 2);
        Linea(*this, "Spessore tubolare", "Tubular thickness", p.SpessoreTubolare, LUNG3, 2);
    }
    LineaPercento(*this, "Percentuale di armatura", "Percentage of reinforcement", p.PercentualeArmatura);
    Linea(*this, "Resistenza caratteristica a compressione del cls (Rbk)",
          "Concrete characteristic compressive strength (Rbk)", p.Rck, PRESS1, 0);
}

// ---------------------------------------------------------------------------
// Sheet-pile wall.

void RelazioneVorn::Paratia(const cParatia& p) {
    const int a = p.NumeroTiranti;
    const bool micropali = p.TipoPali == PALI_MICROPALI;
    std::string titolo;
    // Only PALI_MICROPALI changes the wording: concrete piles and piles of a generic material
    // share the title of a pile wall.
    if (micropali)
        titolo = a > 0 ? (Inglese ? "Sheet micro-pile wall with " + std::to_string(a) + " anchor rows - "
                                  : "Paratia di micropali con " + std::to_string(a) + " file di tiranti - ")
                       : (Inglese ? "Sheet micro-pile wall - " : "Paratia di micropali - ");
    else
        titolo = a > 0 ? (Inglese ? "Sheet pile wall with " + std::to_string(a) + " anchor rows - "
                                  : "Paratia di pali con " + std::to_string(a) + " file di tiranti - ")
                       : (Inglese ? "Sheet pile wall - " : "Paratia di pali - ");
    Titolo(titolo + Nome(p), 2, true);

    Accoda(std::string(Inglese ? "\\par Desired factor of safety on the retained side\\tab "
                               : "\\par Grado di sicurezza desiderato a monte\\tab ") +
           TestoValoreUnita(p.GradoSicurezza, UDIM, 2) + " ");
    Linea(*this, "Ascissa sul profilo (quota testa paratia)", "Profile abscissa (at sheet pile wall head)",
          p.Posizione.x, LUNG1, 2);
    Linea(*this, "Altezza totale paratia", "Total wall height", p.Lunghezza, LUNG1, 2);
    Linea(*this, "Altezza inefficace paratia (a partire dal piede)", "Wall height that has no effect (from the foot)",
          p.AltezzaInefficace, LUNG1, 2);
    Linea(*this, "Diametro pali", "Pile diameter", p.DiametroPali, LUNG1, 2);
    Linea(*this, "Interasse pali", "Spacing of the piles", p.InterassePali, LUNG1, 2);
    Linea(*this, "Altezza cordolo", "Curb height", p.AltezzaCordolo, LUNG1, 2);
    Linea(*this, "Larghezza cordolo", "Curb width", p.LarghezzaCordolo, LUNG1, 2);
    // Each type prints the data that describe its section: tube and concrete for micropiles,
    // reinforcement and concrete for concrete piles, ultimate moment and shear for a generic
    // material. Another value adds no line here, and the common lines around the switch are still
    // written.
    switch (p.TipoPali) {
    case PALI_MICROPALI:
        Linea(*this, "Diametro tubolare", "Tubular diameter", p.DiametroTubolare, LUNG3, 2);
        Linea(*this, "Spessore tubolare", "Tubular thickness", p.SpessoreTubolare, LUNG3, 2);
        Linea(*this, "Resistenza caratteristica a compressione del cls (Rbk)",
              "Characteristic concrete compressive strength (Rbk)", p.Rck, PRESS1, 0);
        break;
    case PALI_CALCESTRUZZO:
        LineaPercento(*this, "Percentuale di armatura", "Percentage of reinforcement", p.PercentualeArmatura);
        Linea(*this, "Resistenza caratteristica a compressione del cls (Rbk)",
              "Characteristic concrete compressive strength (Rbk)", p.Rck, PRESS1, 0);
        break;
    case PALI_MATERIALE_GENERICO:
        // The moment's unit in brackets, as the other readings of this line.
        Accoda(std::string(Inglese ? "\\par Section ultimate moment\\tab " : "\\par Momento ultimo sezione\\tab ") +
               TestoValoreUnita(p.MomentoSezione, MOMENTO, 2) + "\\tab " + EtichettaUnitaRelazione(MOMENTO));
        // FORZA_ELEMENTO is the kind also used for the forces given per anchor, whereas the user's
        // resistance below is labelled with a width and uses FORZA1.
        Linea(*this, "Resistenza a taglio sezione", "Section shear resistance", p.TaglioSezione, FORZA_ELEMENTO, 2);
        break;
    default: break;
    }
    // Both labels are built as temporary strings and Linea picks one. Their c_str() pointers last
    // only until this call ends, which is enough because Linea copies the text into a new string;
    // it must not keep the pointers.
    if (OpzioniAnalisi.ResistenzaInterventiUtente == 1)
        Linea(*this, ("Resistenza a taglio (" + TestoLarghezzaUnitaria(0) + ")").c_str(),
              ("Shear resistance (" + TestoLarghezzaUnitaria(1) + ")").c_str(), p.ResistenzaUtente, FORZA1, 0);
    Linea(*this, "Altezza di scavo", "Excavation depth", p.AltezzaScavo, LUNG1, 2);
    Accoda("\\par ");

    // The same helper as for the walls, with this work's head level and its own English wording.
    if (a > 0)
        FileTiranti(*this, p.Tiranti, a, p.Posizione.y, "\\par {\\ul Tiranti della paratia}",
                    "\\par {\\ul Sheet pile wall anchors}", "Anchors row No. ",
                    "Position with reference to the head (down positive)");
}

// ---------------------------------------------------------------------------
// Gabion benches and reinforced earth.

void RelazioneVorn::Gradonatura(const cGradone& g) {
    Titolo((Inglese ? "Grading - " : "Gradonatura - ") + Nome(g) + (Inglese ? " " : ""), 2, true);
    Linea(*this, "Ascissa sul profilo", "Profile abscissa", g.Posizione.x, LUNG1, 2);
    Accoda(std::string(Inglese ? "\\par Desired factor of safety on the retained side\\tab "
                               : "\\par Grado di sicurezza desiderato a monte\\tab ") +
           TestoValoreUnita(g.GradoSicurezza, UDIM, 2) + " ");
    // A plain count: it is written as an integer, without the unit formatter or decimals.
    Accoda(std::string(Inglese ? "\\par Number of steps\\tab " : "\\par Numero gradoni\\tab ") +
           std::to_string(g.NumeroGradoni));
    // The stored Allineamento is the index into both tables, so their order must match each other
    // and the stored values: 0 gives "MONTE" or "behind", 1 "CENTRALE" or "centred", 2 "VALLE" or
    // "in front".
    static const char* const italiano[] = {"MONTE", "CENTRALE", "VALLE"};
    static const char* const inglese[] = {"behind", "centred", "in front"};
    // The range test protects the index into the tables; a value outside 0 to 2 drops the line
    // instead of reading past them.
    if (g.Allineamento >= 0 && g.Allineamento <= 2)
        Accoda(std::string(Inglese ? "\\par Alignment\\tab " : "\\par Allineamento\\tab ") +
               (Inglese ? inglese : italiano)[g.Allineamento]);
    Linea(*this, "Base gradone", "Step base", g.BaseGradone, LUNG1, 2);
    Linea(*this, "Altezza gradone", "Step height", g.AltezzaGradone, LUNG1, 2);
    Linea(*this, "Altezza gradonatura", "Grading height", g.AltezzaTotale, LUNG1, 2);
    Linea(*this, "Altezza fondazione", "Foundation height", g.SpessoreFondazione, LUNG1, 2);
    // AltezzaTotale is the height of the steps without the foundation, so the overall height is
    // summed here: 4.00 of steps and 0.50 of foundation give 4.50.
    Linea(*this, "Altezza totale", "Total height", g.AltezzaTotale + g.SpessoreFondazione, LUNG1, 2);
    Linea(*this, "Lunghezza fondazione valle", "Foundation length in front of the structure", g.FondazioneValle, LUNG1,
          2);
    Linea(*this, "Lunghezza fondazione monte ", "Foundation length behind the structure ", g.FondazioneMonte, LUNG1, 2);
    Linea(*this, "Lunghezza fondazione totale", "Total foundation length ", g.LunghezzaFondazione, LUNG1, 2);
    LineaAngolo(*this, "Inclinazione", "Angle", g.Inclinazione, 3);
    Linea(*this, "Peso di volume", "Volume weight", g.PesoVolume, PESO, 0);
    // The same option as for walls and sheet-pile walls decides whether the user's resistance is
    // shown.
    if (OpzioniAnalisi.ResistenzaInterventiUtente == 1)
        Linea(*this, "Resistenza", "Strength", g.ResistenzaUtente, FORZA1, 2);
    Linea(*this, "Altezza di scavo", "Excavation depth", g.AltezzaScavo, LUNG1, 2);
    Accoda("\\par ");
}

// The shortest of the sections: it prints geometry and strengths, with no desired factor of safety
// and no excavation depth.
void RelazioneVorn::TerraArmata(const cTerraArmata& t) {
    Titolo((Inglese ? "Reinforced earth - " : "Terra rinforzata - ") + Nome(t), 2, true);
    Linea(*this, "Ascissa sul profilo", "Profile abscissa", t.Posizione.x, LUNG1, 2);
    Linea(*this, "Altezza", "Height", t.AltezzaBlocco, LUNG1, 2);
    Linea(*this, "Interasse elementi", "Spacing of the elements", t.InterasseElementi, LUNG1, 2);
    Linea(*this, "Larghezza in sommità", "Top width", t.LarghezzaSommita, LUNG1, 2);
    Linea(*this, "Larghezza alla base", "Bottom width ", t.LarghezzaBase, LUNG1, 2);
    // Both strengths are forces per unit length and are printed whatever the option on user-given
    // resistances says.
    Linea(*this, "Resistenza a trazione", "Tensile strength", t.ResistenzaTrazione, FORZA_LUNGHEZZA, 2);
    Linea(*this, "Resistenza a taglio", "Shear strength", t.ResistenzaTaglio, FORZA_LUNGHEZZA, 2);
    // Printed as a ratio and not as a percentage: a stored 0.5 stays 0.5, with nothing in the unit
    // column.
    LineaPura(*this, "Rapporto tra lunghezza di aderenza e lunghezza totale",
              "Ratio between adherence length and total length", t.RapportoAderenza, 2);
    // A blank line before the next work's title, as after the other works.
    Accoda("\\par ");
}
