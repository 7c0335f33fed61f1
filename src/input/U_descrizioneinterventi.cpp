/*
 * Describes one intervention of the slope as up to seven lines of text in the current language and
 * units. DescriviIntervento checks the entry against the model, writes the position in row 0 and
 * passes the remaining rows to the function for that kind. Rows that a kind does not use stay
 * empty, so a reader of the array must expect gaps at its end. Nothing in the model is changed.
 */
#include "U_descrizioneinterventi.h"

#include "Dati.h"
#include "U_gradone.h"
#include "U_muro.h"
#include "U_paratia.h"
#include "U_pendio.h"
#include "U_terraarmata.h"
#include "U_tirante.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"

namespace {

// Gives the number alone; the callers add the unit, often once for two values on the same row.
std::string Valore(double v, TipoUnita k, int decimali = 2) { return TestoValoreUnita(v, k, decimali); }

// A length of the first kind followed by its unit: "4.00 m".
std::string Lunghezza(double v) { return Valore(v, LUNG1) + " " + NomeUnita(LUNG1); }

void DescriviMuro(const cMuro& m, std::array<std::string, 7>& r) {
    const std::string u = " " + NomeUnita(LUNG1);
    // The English captions of the wall run straight into their values.
    r[1] = std::string(Testo("Altezza totale : ", "Total height")) +
           Valore(m.AltezzaParamento + m.SpessoreFondazione, LUNG1) + "  " +
           Testo("Altezza paramento : ", "Stem height") + Valore(m.AltezzaParamento, LUNG1) + u;
    r[2] = std::string(Testo("Spessore paramento : ", "Stem thickness")) + Valore(m.SpessoreTesta, LUNG1) + "  " +
           Testo("Spessore fondazione : ", "Foundation thickness") + Valore(m.SpessoreFondazione, LUNG1) + u;
    r[3] = std::string(Testo("Lunghezza fondazione : ", "Foundation length")) + Lunghezza(m.LunghezzaFondazione);
    r[4] = std::string(Testo("N° file pali : ", "No. piles row")) + std::to_string(m.NumeroPali);
    r[5] = std::string(Testo("N° file tiranti : ", "No. anchor row")) + std::to_string(m.NumeroTiranti);
}

void DescriviParatia(const cParatia& p, std::array<std::string, 7>& r) {
    switch (p.TipoPali) {
        case PALI_CALCESTRUZZO: r[1] = Testo("Tipo : pali", "Type : piles"); break;
        case PALI_MICROPALI: r[1] = Testo("Tipo : micropali", "Type : micropiles"); break;
        // A type other than the two named ones is reported as generic material.
        default: r[1] = Testo("Tipo : materiale generico", "Type : generic material"); break;
    }
    r[2] = std::string(Testo("Altezza : ", "Height : ")) + Lunghezza(p.Lunghezza);
    r[3] = std::string(Testo("Diametro pali : ", "Piles diameter : ")) + Valore(p.DiametroPali, LUNG1) + "  " +
           Testo("Interasse pali : ", "Piles wheelbase :  ") + Lunghezza(p.InterassePali);
    r[4] = std::string(Testo("N° file tiranti : ", "No. anchor row : ")) + std::to_string(p.NumeroTiranti);
    // The tube exists for micropiles only; for the other types row 5 stays empty. Its sizes use
    // the LUNG3 unit, not the LUNG1 of the rows above.
    if (p.TipoPali == PALI_MICROPALI)
        r[5] = std::string(Testo("Diametro tubolare : ", "Tubular diameter : ")) + Valore(p.DiametroTubolare, LUNG3) +
               "  " + Testo("Spessore tubolare : ", "Tubular thickness : ") + Valore(p.SpessoreTubolare, LUNG3) +
               " " + NomeUnita(LUNG3);
}

void DescriviTirante(const cTirante& t, std::array<std::string, 7>& r) {
    r[1] = std::string(Testo("Lunghezza totale : ", "Total length : ")) + Valore(t.Lunghezza, LUNG1) + "  " +
           Testo("Lunghezza fondazione :  ", "Foundation length : ") + Lunghezza(t.LunghezzaFondazione);
    // The degree sign is written here and not asked of NomeUnita.
    r[2] = std::string(Testo("Inclinazione : ", "Slope : ")) + Valore(t.Inclinazione, UDIM) + " °";
    r[3] = std::string(Testo("Diametro perforazione : ", "Drilling diameter : ")) + Valore(t.Diametro, LUNG2) + " " +
           NomeUnita(LUNG2);
    r[4] = std::string(Testo("Interasse : ", "Wheelbase : ")) + Lunghezza(t.Interasse);
    // An anchor's forces are its own, not per width.
    const std::string forza = NomeUnita(FORZA_ELEMENTO);
    // The meaning of Tiro depends on the type: for type 0 it is the applied tension, otherwise it
    // is printed as the tensile strength, next to ResistenzaUtente for shear and without decimals.
    if (t.TipoTirante == 0)
        r[5] = std::string(Testo("Tiro applicato : ", "Tension : ")) + Valore(t.Tiro, FORZA_ELEMENTO) + " " + forza;
    else
        r[5] = std::string(Testo("Resitenze trazione / taglio : ", "Strength tensile / shear : ")) +
               Valore(t.Tiro, FORZA_ELEMENTO, 0) + " ; " + Valore(t.ResistenzaUtente, FORZA_ELEMENTO, 0) + "  " + forza;
}

void DescriviGradone(const cGradone& g, std::array<std::string, 7>& r) {
    r[1] = std::string(Testo("Numero gradoni : ", "Numbers : ")) + std::to_string(g.NumeroGradoni);
    r[2] = std::string(Testo("Base gradone : ", "Base : ")) + Lunghezza(g.BaseGradone);
    r[3] = std::string(Testo("Altezza gradone : ", "Height ; ")) + Lunghezza(g.AltezzaGradone);
    r[4] = std::string(Testo("Altezza totale : ", "Total height : ")) + Lunghezza(g.AltezzaTotale);
    r[5] = std::string(Testo("Lunghezza fondazione :  ", "Foundation length : ")) + Lunghezza(g.LunghezzaFondazione);
    // Row 6 is used by this kind alone. A value outside 0 to 2 leaves it empty.
    switch (g.Allineamento) {
        case 0: r[6] = Testo("Allineamento : monte", "Alignment : upstream"); break;
        case 1: r[6] = Testo("Allineamento : centrale", "Alignment : middle"); break;
        case 2: r[6] = Testo("Allineamento: valle", "Alignment : downstream"); break;
        default: break;
    }
}

void DescriviTerraArmata(const cTerraArmata& t, std::array<std::string, 7>& r) {
    r[1] = std::string(Testo("Altezza : ", "Height : ")) + Lunghezza(t.AltezzaBlocco);
    r[2] = std::string(Testo("Interasse verticale : ", "Vertical wheelbase : ")) + Lunghezza(t.InterasseElementi);
    // The first spare value of the record holds the inclination of the face.
    r[3] = std::string(Testo("Inclinazione : ", "Inclination : ")) + Valore(t.RiservaTA[0], UDIM) + " °";
    r[4] = std::string(Testo("Lunghezza elemento base : ", "Length element to the base : ")) +
           Lunghezza(t.LarghezzaBase);
    r[5] = std::string(Testo("Lunghezza elemento in sommità : ", "Length element at the top : ")) +
           Lunghezza(t.LarghezzaSommita);
}

}  // namespace

// Returns by value, so the caller may keep the texts after the model has changed. On an entry that
// cannot be resolved all seven strings are empty.
std::array<std::string, 7> DescriviIntervento(const PuntoAggancio& o) {
    std::array<std::string, 7> r;
    // The entry carries an index, not a pointer, so it may outlive its intervention: with 3
    // interventions, an index of 3 is turned away here.
    if (!Pendio.Interventi || o.Indice < 0 || o.Indice >= Pendio.NumeroInterventi) return r;
    const cIntervento* i = Pendio.Interventi[o.Indice];
    if (!i) return r;
    // The position belongs to the common base, so it can be written before the kind is known to
    // match.
    r[0] = std::string(Testo("Posizione : x = ", "Position : x = ")) + Valore(i->Posizione.x, LUNG1) + ";  y = " +
           Valore(i->Posizione.y, LUNG1) + "  " + NomeUnita(LUNG1);
    // The kind is taken from the entry only when the intervention is of that
    // kind: an entry older than the model describes no other kind's fields.
    if (o.Sottotipo != i->Tipo) return r;
    // The casts are not checked at run time: they rest on Tipo naming the object's real class. A
    // new kind needs its own case, or it shows its position alone.
    switch (i->Tipo) {
        case TIPO_MURO: DescriviMuro(*static_cast<const cMuro*>(i), r); break;
        case TIPO_PARATIA: DescriviParatia(*static_cast<const cParatia*>(i), r); break;
        case TIPO_TIRANTE: DescriviTirante(*static_cast<const cTirante*>(i), r); break;
        case TIPO_GRADONE: DescriviGradone(*static_cast<const cGradone*>(i), r); break;
        case TIPO_TERRA_ARMATA: DescriviTerraArmata(*static_cast<const cTerraArmata*>(i), r); break;
        default: break;
    }
    return r;
}
