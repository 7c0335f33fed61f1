/*
 * Checks the numeric values of a project against the ranges of the fields that edit them and words
 * a message for what lies outside. The Valori functions turn a record into a list that pairs each
 * value with its range and, where needed, a name; the choice of values follows the record's kind,
 * so that fields which do not apply are not reported. ValoreFuoriLimiti turns one such pair into
 * text, empty when the value is in range. The project check runs through the global state,
 * collects the nonempty texts as lines, and the last two functions join these into one message and
 * show it. The project's values are read and left as they are.
 */
#include "U_controllolimiti.h"

#include <cmath>

#include "Pl_avanzamento.h"
#include "U_carico.h"
#include "U_gradone.h"
#include "U_intervento.h"
#include "U_muro.h"
#include "U_paratia.h"
#include "U_pendio.h"
#include "U_polilinea.h"
#include "U_superficirottura.h"
#include "U_terraarmata.h"
#include "U_tirante.h"
#include "Ze_lingua.h"

namespace {

// The values of a part of a record, each named "<part> <n>: <field>".
void Parte(const char* it, const char* en, int i, std::vector<ValoreCampo> valori, std::vector<ValoreCampo>& v) {
    // The index counts from 0 and the text from 1: an anchor with i = 1 gives "anchor 2: ". A
    // value without a name takes its range's label here, because once the prefix is set the name
    // is no longer empty and ValoreFuoriLimiti would not add the label.
    const std::string parte = Testo(it, en) + std::string(" ") + std::to_string(i + 1) + ": ";
    for (ValoreCampo& x : valori) {
        x.Nome = parte + (x.Nome.empty() ? Testo(x.Limite->Italiano, x.Limite->Inglese) : x.Nome);
        v.push_back(std::move(x));
    }
}

// The material of a wall's pile row (modo 0) or of a sheet-pile wall (modo
// 1), as the material's editor shows it for the kind of pile.
void ValoriMaterialePali(const cParatia& p, int modo, std::vector<ValoreCampo>& v) {
    // Concrete piles give reinforcement, cover and bar diameter, then Rck and fyk; micropiles give
    // Rck and fyk, then the tube's sizes. A generic material gives section values alone, and a
    // kind that is none of these three gives just Rck and fyk.
    const int k = p.TipoPali;
    if (k == PALI_CALCESTRUZZO)
        v.insert(v.end(), {{&CAMPO_MATERIALE_ARMATURA, p.PercentualeArmatura},
                           {&CAMPO_MATERIALE_COPRIFERRO, p.Copriferro},
                           {&CAMPO_MATERIALE_DIAMETRO_TONDINI, p.DiametroFerri}});
    if (k != PALI_MATERIALE_GENERICO) v.insert(v.end(), {{&CAMPO_MATERIALE_RCK, p.Rck}, {&CAMPO_MATERIALE_FYK, p.Fyk}});
    if (k == PALI_MICROPALI)
        v.insert(v.end(), {{&CAMPO_PALI_DIAMETRO_TUBOLARE, p.DiametroTubolare},
                           {&CAMPO_PALI_SPESSORE_TUBOLARE, p.SpessoreTubolare}});
    // From here on the material is generic. The resisting moment is common to both uses; a pile
    // row adds area, inertia and elastic modulus, a sheet-pile wall the shear.
    if (k != PALI_MATERIALE_GENERICO) return;
    v.push_back({&CAMPO_MATERIALE_MOMENTO, p.MomentoSezione});
    if (modo == 0)
        v.insert(v.end(), {{&CAMPO_MATERIALE_AREA, p.AreaSezione},
                           {&CAMPO_MATERIALE_INERZIA, p.InerziaSezione},
                           {&CAMPO_MATERIALE_MODULO_ELASTICO, p.ModuloElastico}});
    else
        v.push_back({&CAMPO_MATERIALE_TAGLIO, p.TaglioSezione});
}

// An anchor alone, or one of a wall or a sheet-pile wall whose head stands
// at the ordinate yOspite.
std::vector<ValoreCampo> ValoriTirante(const cTirante& t, const double* yOspite) {
    // A null yOspite means an anchor that stands alone. The pointer also chooses the range for the
    // diameter, which differs between an anchor alone and one that belongs to a wall.
    std::vector<ValoreCampo> v{{&CAMPO_TIRANTE_LUNGHEZZA, t.Lunghezza},
                               {&CAMPO_TIRANTE_INCLINAZIONE, t.Inclinazione},
                               {&CAMPO_TIRANTE_INTERASSE, t.Interasse},
                               {&CAMPO_TIRANTE_LUNGHEZZA_FONDAZIONE, t.LunghezzaFondazione},
                               {&CAMPO_TIRANTE_TIRO, t.Tiro}};
    // The offset is measured downwards from the host: a host at 10 and a head at 7.5 give 2.5, and
    // a head above the host gives a negative value.
    if (yOspite)
        v.insert(v.end(), {{&CAMPO_SCOSTAMENTO, *yOspite - t.Posizione.y}, {&CAMPO_TIRANTI_DIAMETRO, t.Diametro}});
    else
        v.insert(v.end(), {{&CAMPO_TIRANTE_DIAMETRO, t.Diametro},
                           {&CAMPO_TIRANTE_ALTEZZA_CORDOLO, t.AltezzaCordolo},
                           {&CAMPO_TIRANTE_LARGHEZZA_CORDOLO, t.LarghezzaCordolo}});
    // The shear resistance is listed for anchor type 1 alone; for another type a value left in the
    // field raises no message.
    if (t.TipoTirante == 1) v.push_back({&CAMPO_TIRANTE_TAGLIO, t.ResistenzaUtente});
    return v;
}

void Tiranti(cTirante* const* t, int n, double yOspite, std::vector<ValoreCampo>& v) {
    // A null array gives no values whatever n says, but the pointers inside it are followed
    // without a test, so the first n must be set.
    for (int i = 0; t && i < n; ++i) Parte("tirante", "anchor", i, ValoriTirante(*t[i], &yOspite), v);
}

void Comuni(const cIntervento& c, std::vector<ValoreCampo>& v) {
    // Values that a wall and a sheet-pile wall share. Benches list their own resistance and safety
    // degree instead, because their resistance has a different range.
    v.insert(v.end(), {{&CAMPO_INTERVENTO_ALTEZZA_SCAVO, c.AltezzaScavo},
                       {&CAMPO_INTERVENTO_GRADO_SICUREZZA, c.GradoSicurezza},
                       {&CAMPO_OPERA_RESISTENZA, c.ResistenzaUtente}});
}

// For ranges that serve several values, such as the grid step in X and in Y: the given name
// replaces the range's label, which could not tell them apart.
ValoreCampo Nominato(const LimiteCampo& l, double v, const char* it, const char* en) {
    return {&l, v, Testo(it, en)};
}

// "Punto 5 del modello (0; 12000) fuori dai limiti: coordinate da -9999 a
// 9999 m" when the point leaves the range; empty when it does not.
std::string PuntoFuoriLimiti(const std::string& nome, PuntoR p, const LimiteCampo& l = CAMPO_COORDINATA) {
    // One coordinate out of range is enough to report the point. The text shows both coordinates
    // and a single range, since the same range applies to x and y.
    if (l.Contiene(p.x) && l.Contiene(p.y)) return {};
    return nome + " " + TestoPunto(p, l) + Testo(" fuori dai limiti: ", " out of range: ") + LimitiCoordinate(l);
}

// "Carico 1 "Sabbia": " before each value out of range of a record.
void Righe(const std::string& record, const std::vector<ValoreCampo>& valori, std::vector<std::string>& righe) {
    for (const ValoreCampo& x : valori)
        if (std::string t = ValoreFuoriLimiti(x); !t.empty()) righe.push_back(record + t);
}

// With i = 0 and the name Sabbia the result is Carico 1 "Sabbia": in Italian. A null or empty name
// leaves the quotes out, giving just the number and the colon.
std::string Record(const char* it, const char* en, int i, const char* nome) {
    std::string r = Testo(it, en) + std::string(" ") + std::to_string(i + 1);
    if (nome && *nome) r += std::string(" \"") + nome + "\"";
    return r + ": ";
}

}  // namespace

std::vector<ValoreCampo> ValoriTerreno(const RecordTerreno& t) {
    std::vector<ValoreCampo> v{{&CAMPO_TERRENO_PESO_VOLUME, t.PesoVolume},
                               {&CAMPO_TERRENO_PESO_SATURO, t.PesoVolumeSaturo}};
    // Rock is described by its own set of parameters and any other material by friction and
    // cohesion, effective and total. The set that does not apply is left out, so stale numbers in
    // it are not reported.
    if (t.TipoMateriale == MATERIALE_ROCCIA)
        v.insert(v.end(), {{&CAMPO_ROCCIA_GSI, t.GSI},
                           {&CAMPO_ROCCIA_MI, t.mi},
                           {&CAMPO_ROCCIA_SIGMA_CI, t.SigmaCi},
                           {&CAMPO_ROCCIA_D, t.D},
                           {&CAMPO_ROCCIA_JRC, t.JRC},
                           {&CAMPO_ROCCIA_JCS, t.JCS},
                           {&CAMPO_ROCCIA_ATTRITO_RESIDUO, t.AngoloResiduo}});
    else
        v.insert(v.end(), {{&CAMPO_TERRENO_ATTRITO, t.AngoloAttrito},
                           {&CAMPO_TERRENO_COESIONE, t.Coesione},
                           {&CAMPO_TERRENO_ATTRITO_TOTALE, t.AngoloAttritoTotale},
                           {&CAMPO_TERRENO_COESIONE_TOTALE, t.CoesioneTotale}});
    return v;
}

std::vector<ValoreCampo> ValoriCarico(const RecordCarico& c) {
    std::vector<ValoreCampo> v;
    // A concentrated load uses the initial pair as its force and has no final values to check. Any
    // other load lists the values at both ends; the two ends share a range and a label.
    if (c.Tipo == CARICO_CONCENTRATO)
        v = {{&CAMPO_CARICO_FORZA_Y, c.QyInizio}, {&CAMPO_CARICO_FORZA_X, c.QxInizio}};
    else
        v = {{&CAMPO_CARICO_VALORE_Y, c.QyInizio},
             {&CAMPO_CARICO_VALORE_Y, c.QyFine},
             {&CAMPO_CARICO_VALORE_X, c.QxInizio},
             {&CAMPO_CARICO_VALORE_X, c.QxFine}};
    // The combination coefficient counts for variable loads alone, so it is not checked for other
    // durations.
    if (c.Durata == CARICO_VARIABILE) v.push_back({&CAMPO_CARICO_PSI2, c.CoeffCombinazioneSismica});
    return v;
}

std::vector<ValoreCampo> ValoriIntervento(const cIntervento& r) {
    std::vector<ValoreCampo> v;
    // The concrete class decides which fields exist. An intervention matched by none of these
    // branches gives an empty list, so a new class needs its own branch here to have its values
    // checked.
    if (const auto* m = dynamic_cast<const cMuro*>(&r)) {
        v = {{&CAMPO_MURO_ALTEZZA_PARAMENTO, m->AltezzaParamento},
             {&CAMPO_MURO_SPESSORE_TESTA, m->SpessoreTesta},
             {&CAMPO_MURO_INCLINAZIONE_ESTERNA, m->InclinazioneEsterna},
             {&CAMPO_MURO_INCLINAZIONE_INTERNA, m->InclinazioneInterna},
             {&CAMPO_MURO_MENSOLA_VALLE, m->MensolaValle},
             {&CAMPO_MURO_MENSOLA_MONTE, m->MensolaMonte},
             {&CAMPO_MURO_SPESSORE_FONDAZIONE, m->SpessoreFondazione}};
        // The shear key's sizes are typed only for a wall without piles.
        if (m->PosizioneDente != DENTE_ASSENTE && m->NumeroPali == 0)
            v.insert(v.end(),
                     {{&CAMPO_MURO_ALTEZZA_DENTE, m->AltezzaDente}, {&CAMPO_MURO_LARGHEZZA_DENTE, m->LarghezzaDente}});
        // These come between the geometry and the materials; the order of the list is the order in
        // which the messages appear.
        Comuni(*m, v);
        v.insert(v.end(), {{&CAMPO_MATERIALE_RCK, m->Rck},
                           {&CAMPO_MATERIALE_ARMATURA_TESA, m->PercentualeTesa},
                           {&CAMPO_MATERIALE_ARMATURA_COMPRESSA, m->PercentualeCompressa},
                           {&CAMPO_MATERIALE_COPRIFERRO, m->Copriferro},
                           {&CAMPO_MATERIALE_DIAMETRO_TONDINI, m->DiametroFerri},
                           {&CAMPO_MATERIALE_FYK, m->Fyk}});
        for (int i = 0; m->Pali && i < m->NumeroPali; ++i) {
            const cParatia& p = *m->Pali[i];
            // The row's offset is its abscissa less the wall's: a wall at 12 and a row at 13.2
            // give 1.2. It is rebuilt here because the pile holds an absolute position, while the
            // range is for the offset.
            std::vector<ValoreCampo> w{{&CAMPO_SCOSTAMENTO, p.Posizione.x - m->Posizione.x},
                                       {&CAMPO_PALI_LUNGHEZZA, p.Lunghezza},
                                       {&CAMPO_PALI_DIAMETRO, p.DiametroPali},
                                       {&CAMPO_PALI_INTERASSE, p.InterassePali}};
            ValoriMaterialePali(p, 0, w);
            // w is filled completely before it is moved, so that the prefix with the row's number
            // reaches the material's values too.
            Parte("palo", "pile row", i, std::move(w), v);
        }
        // The wall's ordinate is passed so that the anchors are checked by their offset from it,
        // with the ranges of hosted anchors.
        Tiranti(m->Tiranti, m->NumeroTiranti, m->Posizione.y, v);
    } else if (const auto* p = dynamic_cast<const cParatia*>(&r)) {
        v = {{&CAMPO_PARATIA_ALTEZZA, p->Lunghezza},
             {&CAMPO_PALI_DIAMETRO, p->DiametroPali},
             {&CAMPO_PALI_INTERASSE, p->InterassePali},
             {&CAMPO_PARATIA_ALTEZZA_CORDOLO, p->AltezzaCordolo},
             {&CAMPO_PARATIA_LARGHEZZA_CORDOLO, p->LarghezzaCordolo},
             {&CAMPO_PARATIA_ALTEZZA_INEFFICACE, p->AltezzaInefficace}};
        Comuni(*p, v);
        ValoriMaterialePali(*p, 1, v);
        Tiranti(p->Tiranti, p->NumeroTiranti, p->Posizione.y, v);
    } else if (const auto* t = dynamic_cast<const cTirante*>(&r)) {
        // No host ordinate: the anchor is checked as one alone, with its kerb sizes in place of
        // the offset.
        v = ValoriTirante(*t, nullptr);
    } else if (const auto* a = dynamic_cast<const cTerraArmata*>(&r)) {
        v = {{&CAMPO_TERRA_ARMATA_INTERASSE, a->InterasseElementi},
             {&CAMPO_TERRA_ARMATA_TRAZIONE, a->ResistenzaTrazione},
             {&CAMPO_TERRA_ARMATA_TAGLIO, a->ResistenzaTaglio},
             {&CAMPO_TERRA_ARMATA_SOMMITA, a->LarghezzaSommita},
             {&CAMPO_TERRA_ARMATA_BASE, a->LarghezzaBase},
             {&CAMPO_TERRA_ARMATA_ADERENZA, a->RapportoAderenza}};
    } else if (const auto* g = dynamic_cast<const cGradone*>(&r)) {
        // The number of benches is checked as a value of its own. The loops below follow the count
        // of each list instead, so they stay within the lists even when that number disagrees with
        // them.
        v = {{&CAMPO_GRADONI_NUMERO, static_cast<double>(g->NumeroGradoni)}};
        // Each bench, alike or differentiated.
        for (int i = 0; i < g->Basi.count; ++i) v.push_back({&CAMPO_GRADONI_BASE, g->Basi.items[i]});
        for (int i = 0; i < g->Altezze.count; ++i) v.push_back({&CAMPO_GRADONI_ALTEZZA, g->Altezze.items[i]});
        v.insert(v.end(), {{&CAMPO_GRADONI_FONDAZIONE_VALLE, g->FondazioneValle},
                           {&CAMPO_GRADONI_FONDAZIONE_MONTE, g->FondazioneMonte},
                           {&CAMPO_GRADONI_SPESSORE_FONDAZIONE, g->SpessoreFondazione},
                           {&CAMPO_GRADONI_INCLINAZIONE, g->Inclinazione},
                           {&CAMPO_GRADONI_PESO_VOLUME, g->PesoVolume},
                           {&CAMPO_GRADONI_RESISTENZA, g->ResistenzaUtente},
                           {&CAMPO_INTERVENTO_GRADO_SICUREZZA, g->GradoSicurezza}});
    }
    return v;
}

std::vector<ValoreCampo> ValoriRicerca(const RecordOpzioniAnalisi& o) {
    // The two radius values are clear by their ranges' own labels. The grid steps and the four
    // boundary forces share a range within their group and so carry names.
    return {
        {&CAMPO_RAGGIO, o.Raggio},
        {&CAMPO_INCREMENTO_RAGGIO, o.IncrementoRaggio},
        Nominato(CAMPO_PASSO_MAGLIA, o.PassoMagliaX, "passo X della maglia dei centri", "step X of the grid of centres"),
        Nominato(CAMPO_PASSO_MAGLIA, o.PassoMagliaY, "passo Y della maglia dei centri", "step Y of the grid of centres"),
        Nominato(CAMPO_FORZA_CONTORNO, o.ForzaValle, "forza E di valle", "downstream force E"),
        Nominato(CAMPO_FORZA_CONTORNO, o.TaglioValle, "forza X di valle", "downstream force X"),
        Nominato(CAMPO_FORZA_CONTORNO, o.ForzaMonte, "forza E di monte", "upstream force E"),
        Nominato(CAMPO_FORZA_CONTORNO, o.TaglioMonte, "forza X di monte", "upstream force X"),
    };
}

std::vector<ValoreCampo> ValoriConteggiRicerca(const RecordOpzioniAnalisi& o) {
    // Whole numbers are passed as double, since a ValoreCampo holds its value in that form. They
    // stand apart from ValoriRicerca so that the counts can be checked without the lengths and
    // forces.
    return {Nominato(CAMPO_PUNTI_MAGLIA, o.PuntiMagliaX, "numero di punti X della maglia dei centri",
                     "number of points X of the grid of centres"),
            Nominato(CAMPO_PUNTI_MAGLIA, o.PuntiMagliaY, "numero di punti Y della maglia dei centri",
                     "number of points Y of the grid of centres"),
            {&CAMPO_NUMERO_INCREMENTI, static_cast<double>(o.NumeroIncrementi)},
            Nominato(CAMPO_SUDDIVISIONI, o.SuddivisioniValle, "numero di suddivisioni di valle (Nv)",
                     "number of downstream subdivisions (Nv)"),
            Nominato(CAMPO_SUDDIVISIONI, o.SuddivisioniMonte, "numero di suddivisioni di monte (Nm)",
                     "number of upstream subdivisions (Nm)")};
}

std::vector<ValoreCampo> ValoriStrisceEConteggi(const RecordOpzioniAnalisi& o) {
    std::vector<ValoreCampo> v;
    // Only the measure in use is checked: the number of slices when StrisceANumero is 1, otherwise
    // their width. The other may hold anything without a message.
    if (o.StrisceANumero == 1)
        v.push_back({&CAMPO_NUMERO_STRISCE, static_cast<double>(o.NumeroStrisce)});
    else
        v.push_back({&CAMPO_LARGHEZZA_STRISCE, o.LarghezzaStrisce});
    const std::vector<ValoreCampo> conteggi = ValoriConteggiRicerca(o);
    v.insert(v.end(), conteggi.begin(), conteggi.end());
    return v;
}

std::vector<ValoreCampo> ValoriMetodi(const RecordOpzioniAnalisi& o) {
    // The relative heights are stored in ten-thousandths and divided before the check: 3333
    // becomes 0.3333. The tolerance added further down is checked by its rounded power of ten, so
    // 0.003, whose logarithm is about -2.52, is checked as -3. A zero, negative or non-finite
    // tolerance goes in raw under its own name.
    std::vector<ValoreCampo> v{
        {&CAMPO_K_JANBU, o.ParametroKJanbu},
        Nominato(CAMPO_PARAMETRO_FUNZIONE, o.ParametroFunzione1, "primo parametro della funzione f(x)",
                 "first parameter of the function f(x)"),
        Nominato(CAMPO_PARAMETRO_FUNZIONE, o.ParametroFunzione2, "secondo parametro della funzione f(x)",
                 "second parameter of the function f(x)"),
        Nominato(CAMPO_ALTEZZA_FORZA_CONTORNO, o.AltezzaForzaValle / 10000.0, "altezza relativa della forza E di valle",
                 "relative height of the downstream force E"),
        Nominato(CAMPO_ALTEZZA_FORZA_CONTORNO, o.AltezzaForzaMonte / 10000.0, "altezza relativa della forza E di monte",
                 "relative height of the upstream force E"),
        {&CAMPO_SICUREZZA_INTERVENTI, o.SicurezzaResistenzaInterventi},
        {&CAMPO_SISMA_INTENSITA_DM96, o.IntensitaSismicaDM96},
    };
    // The tolerance's dialog edits the power of ten; none is read from a
    // tolerance that is not a positive number.
    if (o.TolleranzaEquilibrio > 0 && std::isfinite(o.TolleranzaEquilibrio))
        v.push_back({&CAMPO_ESPONENTE_TOLLERANZA, std::round(std::log10(o.TolleranzaEquilibrio))});
    else
        v.push_back({&CAMPO_ESPONENTE_TOLLERANZA, o.TolleranzaEquilibrio, Testo("tolleranza di equilibrio",
                                                                                 "equilibrium tolerance")});
    return v;
}

std::vector<ValoreCampo> ValoriEsclusione(const RecordCondizioniEsclusione& e) {
    // The limits on abscissas and the lower Y limit are not in this list. The abscissas come from
    // CoordinateRicerca, and the project check adds the Y limit itself.
    return {{&CAMPO_ESCLUSIONE_CORDA, e.LimiteCorda},
            {&CAMPO_ESCLUSIONE_FRECCIA, e.LimiteFreccia},
            {&CAMPO_ESCLUSIONE_FRECCIA_CORDA, e.LimiteFrecciaCorda},
            {&CAMPO_ESCLUSIONE_VOLUME, e.LimiteVolume},
            {&CAMPO_ESCLUSIONE_PENDENZA, e.LimitePendenza},
            {&CAMPO_ESCLUSIONE_COEFFICIENTE, e.LimiteCoefficienteSicurezza}};
}

std::vector<ValoreCampo> ValoriCoefficientiParziali(const RecordCoefficientiParziali& c) {
    // Indexed directly by the coefficient's number, so the order here must follow the CP_
    // constants and the loop below must stay within these eight entries.
    static const char* const simboli[] = {"γGfav", "γGsfav", "γQfav", "γQsfav", "γφ'", "γc'", "γcu", "γγ"};
    std::vector<ValoreCampo> v;
    for (int i = CP_GAMMA_G_FAVOREVOLE; i <= CP_GAMMA_PESO; ++i) {
        // Coefficients up to CP_GAMMA_Q_SFAVOREVOLE take the range for actions, the later ones
        // that for soil parameters. The symbol added to the range's label tells apart coefficients
        // that share it.
        const LimiteCampo& l = i <= CP_GAMMA_Q_SFAVOREVOLE ? CAMPO_COEFFICIENTE_AZIONI : CAMPO_COEFFICIENTE_PARAMETRI;
        v.push_back({&l, c[i], Testo(l.Italiano, l.Inglese) + std::string(" ") + simboli[i]});
    }
    // Three required safety factors share one range, so each name states the case it belongs to.
    v.insert(v.end(), {Nominato(CAMPO_COEFFICIENTE_SICUREZZA, c[CP_SICUREZZA_FRONTE_SCAVO],
                                "coefficiente di sicurezza richiesto per il fronte di scavo",
                                "required safety coefficient of the excavation face"),
                       Nominato(CAMPO_COEFFICIENTE_SICUREZZA, c[CP_SICUREZZA_PENDIO_NATURALE],
                                "coefficiente di sicurezza richiesto per il pendio naturale",
                                "required safety coefficient of the natural slope"),
                       Nominato(CAMPO_COEFFICIENTE_SICUREZZA, c[CP_SICUREZZA_DM88],
                                "coefficiente di sicurezza richiesto (D.M. 1988)",
                                "required safety coefficient (D.M. 1988)")});
    return v;
}

// The result points into o and e: both must outlive it, and writing through a pointer changes the
// record. That is why the parameters are not const.
std::vector<CoordinataRicerca> CoordinateRicerca(RecordOpzioniAnalisi& o, RecordCondizioniEsclusione& e) {
    const LimiteCampo* c = &CAMPO_COORDINATA;
    auto punto = [](const char* it, const char* en, PuntoR& p, const LimiteCampo* limite) {
        return CoordinataRicerca{it, en, &p.x, &p.y, limite};
    };
    // An abscissa has no y; the null pointer is how a reader of the list tells it from a point.
    auto ascissa = [](const char* it, const char* en, double& x, const LimiteCampo* limite) {
        return CoordinataRicerca{it, en, &x, nullptr, limite};
    };
    // The points with a range of their own are the grid's origin and the two points P; the others
    // take the general coordinate range c. The order here is also that of the messages.
    return {
        punto("Origine della maglia dei centri", "Origin of the grid of centres", o.OrigineMaglia,
              &CAMPO_ORIGINE_MAGLIA),
        punto("Punto P della ricerca circolare", "Point P of the circular search", o.PuntoP, &CAMPO_PUNTO_P_CIRCOLARE),
        punto("Punto P1 della ricerca circolare", "Point P1 of the circular search", o.PuntoP1, c),
        punto("Punto P2 della ricerca circolare", "Point P2 of the circular search", o.PuntoP2, c),
        punto("Punto Q1 della ricerca circolare", "Point Q1 of the circular search", o.PuntoQ1, c),
        punto("Punto Q2 della ricerca circolare", "Point Q2 of the circular search", o.PuntoQ2, c),
        punto("Punto P della ricerca generica", "Point P of the generic search", o.GenericaPuntoP,
              &CAMPO_PUNTO_P_GENERICA),
        punto("Punto P1 della ricerca generica", "Point P1 of the generic search", o.GenericaPuntoP1, c),
        punto("Punto P2 della ricerca generica", "Point P2 of the generic search", o.GenericaPuntoP2, c),
        punto("Punto Q1 della ricerca generica", "Point Q1 of the generic search", o.GenericaPuntoQ1, c),
        punto("Punto Q2 della ricerca generica", "Point Q2 of the generic search", o.GenericaPuntoQ2, c),
        ascissa("Xvalle 1 della ricerca circolare", "Xdownstream 1 of the circular search", o.XValle1, c),
        ascissa("Xvalle 2 della ricerca circolare", "Xdownstream 2 of the circular search", o.XValle2, c),
        ascissa("Xmonte 1 della ricerca circolare", "Xupstream 1 of the circular search", o.XMonte1, c),
        ascissa("Xmonte 2 della ricerca circolare", "Xupstream 2 of the circular search", o.XMonte2, c),
        ascissa("Limite Xvalle minore", "Limit Xdownstream lower", e.LimiteXValleMinore, c),
        ascissa("Limite Xvalle maggiore", "Limit Xdownstream higher", e.LimiteXValleMaggiore, c),
        ascissa("Limite Xmonte minore", "Limit Xupstream lower", e.LimiteXMonteMinore, c),
        ascissa("Limite Xmonte maggiore", "Limit Xupstream higher", e.LimiteXMonteMaggiore, c),
    };
}

std::string ValoreFuoriLimiti(const ValoreCampo& v) {
    // Limite is followed without a test, so each ValoreCampo must carry a range.
    const LimiteCampo& l = *v.Limite;
    // The empty text stands for a value in range; the callers test for it instead of a separate
    // flag.
    if (l.Contiene(v.Valore)) return {};
    const NumeriMessaggio n = NumeriDelCampo(l);
    // A dimensionless range has no unit, and the text then ends at the maximum without a trailing
    // space.
    const std::string unita = l.Unita == UDIM ? std::string() : NomeUnita(l.Unita);
    // The test above uses the value as stored; ValoreMostrato is applied just for the text, so the
    // number printed is in the same form as the minimum and maximum beside it.
    return (v.Nome.empty() ? std::string(Testo(l.Italiano, l.Inglese)) : v.Nome) + " " +
           n.Valore(ValoreMostrato(l, v.Valore)) + Testo(" fuori dai limiti: da ", " out of range: from ") +
           n.Minimo() + Testo(" a ", " to ") + n.Massimo() + (unita.empty() ? std::string() : " " + unita);
}

std::string PrimoValoreFuoriLimiti(const std::vector<ValoreCampo>& v) {
    // Stops at the first value out of range, so the order of the list decides which one is told.
    for (const ValoreCampo& x : v)
        if (std::string t = ValoreFuoriLimiti(x); !t.empty()) return t;
    return {};
}

std::string TestoPunto(PuntoR p, const LimiteCampo& l) {
    // Both coordinates are written in the format of the range l. No unit is added, because the
    // texts that contain the point state it or do without.
    const NumeriMessaggio n = NumeriDelCampo(l);
    return "(" + n.Valore(ValoreMostrato(l, p.x)) + "; " + n.Valore(ValoreMostrato(l, p.y)) + ")";
}

std::string PuntoFuoriEstensione(int i, PuntoR p, PuntoR a, PuntoR b) {
    constexpr double tolleranza = 1e-6;
    // a is the lower corner and b the upper one. The margin forgives rounding on the border: with
    // b.x = 100, an abscissa of 100.0000005 is inside and 100.00001 is outside. A NaN coordinate
    // fails the comparisons and is reported.
    if (p.x >= a.x - tolleranza && p.x <= b.x + tolleranza && p.y >= a.y - tolleranza && p.y <= b.y + tolleranza)
        return {};
    return Testo("Punto ", "Point ") + std::to_string(i + 1) + Testo(" del modello ", " of the model ") + TestoPunto(p) +
           Testo(" fuori dall'estensione del modello, da ", " outside the extent of the model, from ") + TestoPunto(a) +
           Testo(" a ", " to ") + TestoPunto(b);
}

std::string LimitiCoordinate(const LimiteCampo& l) {
    const NumeriMessaggio n = NumeriDelCampo(l);
    return Testo("coordinate da ", "coordinates from ") + n.Minimo() + Testo(" a ", " to ") + n.Massimo() + " " +
           NomeUnita(l.Unita);
}

std::string TestoCoordinata(double metri) {
    // Gives the number alone, in the form of the coordinate fields; TestoLunghezza adds the unit
    // to it.
    return NumeriDelCampo(CAMPO_COORDINATA).Valore(ValoreMostrato(CAMPO_COORDINATA, metri));
}

std::string TestoLunghezza(double metri) { return TestoCoordinata(metri) + " " + NomeUnita(LUNG1); }

// Gathers one line for each finding, in this order: extent, model points, water lines, failure
// surfaces, soils, loads, interventions, analysis options, search coordinates, exclusion
// conditions and partial coefficients. An empty result means that nothing checked here is out of
// range.
std::vector<std::string> ValoriProgettoFuoriLimiti() {
    std::vector<std::string> righe;
    // Takes the texts of the point checks directly and drops the empty ones, so the callers need
    // no test of their own.
    auto riga = [&righe](const std::string& t) {
        if (!t.empty()) righe.push_back(t);
    };
    const std::string estensione = Testo("Estensione: ", "Extent: ");
    // The two sides have a range for lengths of the extent, while the origin is checked as an
    // ordinary coordinate.
    Righe(estensione,
          {Nominato(CAMPO_LATO_ESTENSIONE, Estensione.Larghezza, "estensione X", "extension X"),
           Nominato(CAMPO_LATO_ESTENSIONE, Estensione.Altezza, "estensione Y", "extension Y"),
           Nominato(CAMPO_COORDINATA, Estensione.Origine.x, "origine X", "origin X"),
           Nominato(CAMPO_COORDINATA, Estensione.Origine.y, "origine Y", "origin Y")},
          righe);
    const cPendio& m = Pendio;
    for (int i = 0; i < m.Punti.count; ++i) {
        const PuntoR q = *m.Punti.Punto(i);
        const std::string t =
            PuntoFuoriLimiti(Testo("Punto ", "Point ") + std::to_string(i + 1) + Testo(" del modello", " of the model"), q);
        // A point gives at most one line. The extent is tested only when the coordinates are
        // within their range, so a point far outside both is told once, by the range.
        riga(t.empty() ? PuntoFuoriEstensione(i, q, m.Vertice1, m.Vertice2) : t);
    }
    // Shared by water lines and failure surfaces: nome says which line it is, and the vertices are
    // numbered from 1. A line without a vertex array adds nothing.
    auto linea = [&](const cPolilinea& l, const std::string& nome) {
        for (int k = 0; l.vertici && k < l.nVertici; ++k)
            riga(PuntoFuoriLimiti(Testo("Vertice ", "Vertex ") + std::to_string(k + 1) + " " + nome, l.vertici[k]));
    };
    for (int k = 0; k < 3; ++k)
        linea(m.Falde[k], Testo("della linea d'acqua ", "of water line ") + std::to_string(k + 1));
    for (int i = 0; i < SuperficiRottura.NumeroPolilinee; ++i)
        linea(SuperficiRottura.Superficie(i),
              Testo("della superficie di rottura ", "of failure surface ") + std::to_string(i + 1));
    // The null test covers a project whose soil table is not allocated, whatever the counter says;
    // loads and interventions below are guarded in the same way.
    for (int i = 0; Terreni && i < ContatoriLavoro.NumeroTerreni; ++i)
        Righe(Record("Terreno", "Soil", i, Terreni[i].Nome), ValoriTerreno(Terreni[i]), righe);
    for (int i = 0; m.Carichi && i < m.NumeroCarichi; ++i) {
        const RecordCarico& c = m.Carichi[i];
        std::vector<ValoreCampo> v = ValoriCarico(c);
        // A concentrated load has one position, kept in XInizio, and its XFine is not checked.
        // Other loads have both ends checked.
        if (c.Tipo == CARICO_CONCENTRATO) {
            v.push_back(Nominato(CAMPO_COORDINATA, c.XInizio, "posizione X", "position X"));
        } else {
            v.push_back(Nominato(CAMPO_COORDINATA, c.XInizio, "ascissa iniziale", "initial abscissa"));
            v.push_back(Nominato(CAMPO_COORDINATA, c.XFine, "ascissa finale", "final abscissa"));
        }
        Righe(Record("Carico", "Load", i, c.Descrizione), v, righe);
    }
    for (int i = 0; m.Interventi && i < m.NumeroInterventi; ++i) {
        const cIntervento& r = *m.Interventi[i];
        std::vector<ValoreCampo> v{Nominato(CAMPO_COORDINATA, r.Posizione.x, "posizione X", "position X")};
        // The ordinate is checked for an anchor that stands alone; for other interventions only
        // the abscissa is.
        if (dynamic_cast<const cTirante*>(&r))
            v.push_back(Nominato(CAMPO_COORDINATA, r.Posizione.y, "posizione Y", "position Y"));
        const std::vector<ValoreCampo> propri = ValoriIntervento(r);
        v.insert(v.end(), propri.begin(), propri.end());
        Righe(Record("Intervento", "Intervention", i, r.Nome), v, righe);
    }
    const std::string opzioni = Testo("Opzioni di analisi: ", "Analysis options: ");
    Righe(opzioni, ValoriStrisceEConteggi(OpzioniAnalisi), righe);
    Righe(opzioni, ValoriRicerca(OpzioniAnalisi), righe);
    Righe(opzioni, ValoriMetodi(OpzioniAnalisi), righe);
    // CoordinateRicerca wants records it may point into for writing. Local copies let the globals
    // stay out of its reach, and they live until the loop over the pointers ends.
    RecordOpzioniAnalisi o = OpzioniAnalisi;
    RecordCondizioniEsclusione e = CondizioniEsclusione;
    for (const CoordinataRicerca& k : CoordinateRicerca(o, e)) {
        // A point is checked as a pair and gives one line with both coordinates. An abscissa goes
        // through the check of single values, with an empty prefix because its name already says
        // which search or limit it belongs to.
        if (k.y)
            riga(PuntoFuoriLimiti(Testo(k.it, k.en), PuntoR(*k.x, *k.y), *k.limite));
        else
            Righe(std::string(), {{k.limite, *k.x, Testo(k.it, k.en)}}, righe);
    }
    const std::string esclusione = Testo("Condizioni di esclusione: ", "Exclusion conditions: ");
    Righe(esclusione, ValoriEsclusione(CondizioniEsclusione), righe);
    // The lower Y limit is checked here as a coordinate, since ValoriEsclusione does not list it;
    // the X limits have already been reported by the loop above.
    Righe(esclusione,
          {Nominato(CAMPO_COORDINATA, CondizioniEsclusione.LimiteYInferiore, "limite Y inferiore", "limit inferior Y")},
          righe);
    // The static and seismic sets are checked against the same ranges, so the prefix is what tells
    // their lines apart.
    Righe(Testo("Coefficienti parziali statici: ", "Static partial coefficients: "),
          ValoriCoefficientiParziali(CoefficientiParzialiStatici), righe);
    Righe(Testo("Coefficienti parziali sismici: ", "Seismic partial coefficients: "),
          ValoriCoefficientiParziali(CoefficientiParzialiSismici), righe);
    return righe;
}

std::string MessaggioValoriFuoriLimiti() {
    const std::vector<std::string> righe = ValoriProgettoFuoriLimiti();
    // Without findings the text is empty, and SegnalaValoriFuoriLimiti then shows nothing.
    if (righe.empty()) return {};
    std::string t = Testo("Il progetto contiene valori fuori dai limiti dei campi che li modificano; restano come "
                          "sono finché non li modifichi:",
                          "The project holds values outside the ranges of the fields that edit them; they stay as "
                          "they are until you edit them:");
    // The list apart from the words before it.
    t += "\n";
    // Caps the list so that a project with many findings still gives a message of limited length.
    // With three lines more than the maximum, the English text ends in "... and 3 more.".
    const size_t n = std::min(righe.size(), MASSIMO_VALORI_ELENCATI);
    // Each line brings its own line break in front; together with the one added above, this leaves
    // a blank line before the list.
    for (size_t i = 0; i < n; ++i) t += "\n" + righe[i] + ".";
    if (righe.size() > n)
        t += std::string("\n") + Testo("... e altri ", "... and ") + std::to_string(righe.size() - n) +
             Testo(".", " more.");
    return t;
}

// Answers 1 when a message was shown and 0 when there was nothing to tell.
int SegnalaValoriFuoriLimiti() {
    const std::string t = MessaggioValoriFuoriLimiti();
    if (t.empty()) return 0;
    MostraMessaggio(t, "");
    return 1;
}
