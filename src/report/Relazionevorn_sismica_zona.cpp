// The seismic-zone chapter of the report: under the older design code the
// coefficients as entered; under the limit-state codes the site, the type of
// work (Italian report) and the parameters of SLV and SLD with the seismic
// coefficients that follow from them.
#include <string>
#include <vector>

#include "Dati.h"
#include "Relazionevorn.h"
#include "U_coefficienti.h"
#include "U_gelvoa.h"
#include "Ze_utility.h"

namespace {

constexpr double G = 9.81;

std::string CategoriaSottosuolo(int c) {
    static const char* const lettere[] = {"A", "B", "C", "D", "E"};
    return c >= 0 && c <= 4 ? lettere[c] : "--";
}

std::string CategoriaTopografica(int c) {
    static const char* const testi[] = {"T1", "T2", "T3", "T4"};
    return c >= 0 && c <= 3 ? testi[c] : "--";
}

std::string N(double v, int n) { return NumeroRtf(v, n); }

// The seismic action of the project: under the older code the coefficient
// entered (ag plays no part there), otherwise ag at SLV.
bool AzioneSismica() { return SismaProgetto(); }

// The older code's three lines: the coefficient entered, the vertical one
// and their ratio.
void CoefficientiDM96(RelazioneVorn& r, const char* orizzontale, const char* verticale, const char* rapporto) {
    const double kh = OpzioniAnalisi.IntensitaSismicaDM96, kvkh = CoefficientiSismici.RapportoVerticaleOrizzontale;
    r.Accoda(orizzontale + N(kh, 2));
    r.Accoda(verticale + N(kh * kvkh, 2));
    r.Accoda(rapporto + N(kvkh, 2));
}

}  // namespace

void RelazioneVorn::ZonaSismica() {
    if (!AzioneSismica()) return;
    const RecordCoefficientiSismici& c = CoefficientiSismici;
    const int codice = ContatoriLavoro.Normativa;
    const double kvkh = c.RapportoVerticaleOrizzontale;
    Tabulazioni(0, {100});
    if (Inglese) {
        Titolo("Earthquake", 1, true);
        if (codice == 0) {
            CoefficientiDM96(*this, "\\par Horizontal earthquake intensity coefficient (percent)\\tab ",
                             "\\par Vertical earthquake intensity coefficient (percent)\\tab ",
                             "\\par Vertical/horizontal earthquake intensity coefficient \\tab ");
            FattoreRichiesto();
            ChiudiTabulazioni();
            return;
        }
    } else {
        Titolo("Dati zona sismica", 1, true);
        if (codice == 0) {
            CoefficientiDM96(*this, "\\par Coefficiente sismico orizzontale (percento)\\tab ",
                             "\\par Coefficiente sismico verticale (percento)\\tab ",
                             "\\par Rapporto intensità sismica verticale/orizzontale \\tab ");
            ChiudiTabulazioni();
            return;
        }
        if (Gelvoa.Latitudine > 1.0 && Gelvoa.Longitudine > 1.0) {
            Titolo("Identificazione del sito", 2, true);
            Accoda("\\par Latitudine\\tab " + N(Gelvoa.Latitudine, 6));
            Accoda("\\par Longitudine\\tab " + N(Gelvoa.Longitudine, 6));
            Accoda("\\par Comune\\tab ");
            AccodaTesto(TestoDaCampo(Gelvoa.Comune, sizeof Gelvoa.Comune));
            Accoda("\\par Provincia\\tab ");
            AccodaTesto(TestoDaCampo(Gelvoa.Provincia, sizeof Gelvoa.Provincia));
            Accoda("\\par Regione\\tab ");
            AccodaTesto(TestoDaCampo(Gelvoa.Regione, sizeof Gelvoa.Regione));
            Accoda("\\par ");
            std::string punti = "\\par Punti di interpolazione del reticolo\\tab ";
            for (int i = 0; i < 4; ++i) {
                if (Gelvoa.PuntiReticolo[i] == -1) continue;
                punti += std::to_string(Gelvoa.PuntiReticolo[i]) + " ";
                if (i < 3) punti += "- ";
            }
            Accoda(punti + "\\par ");
            Titolo("Tipo di opera", 2, true);
            static const char* const tipi2018[] = {"Costruzioni temporanee e provvisorie",
                                                   "Costruzioni con livelli di prestazioni ordinari",
                                                   "Costruzioni con livelli di prestazioni elevati"};
            static const char* const tipi2008[] = {"Opera provvisoria", "Opera ordinaria",
                                                   "Opera di importanza strategica"};
            static const char* const classi[] = {"I - Presenza occasionale di persone",
                                                 "II - Normali affollamenti e industrie non pericolose",
                                                 "III - Affollamenti significativi e industrie non pericolose",
                                                 "IV - Opere strategiche ed industrie molto pericolose"};
            const int tipo = Gelvoa.TipoCostruzione, classe = Gelvoa.ClasseUso;
            Accoda("Tipo di costruzione \\tab ");
            if (tipo >= 0 && tipo <= 2) Accoda(codice == 2 ? tipi2018[tipo] : tipi2008[tipo]);
            Accoda("\\par Vita nominale\\tab " + std::to_string(Gelvoa.VitaNominale) + " anni");
            Accoda("\\par Classe d'uso \\tab ");
            if (classe >= 0 && classe <= 3) Accoda(classi[classe]);
            Accoda("\\par Vita di riferimento\\tab " + std::to_string(Gelvoa.VitaRiferimento) + " anni");
        }
        Accoda("\\par\\par ");
    }

    // The parameters of SLV and SLD.
    TABLE t(0);
    t.Colonne(6, "CCCCCC", "LCCCRR", nullptr);
    t.Larghezze({80, 15, 15, 15, 15, 15});
    t.RigaTestata(*this, Inglese ? " #Symbol#U.M.# #SLV#SLD" : " #Simbolo#U.M.# #SLV#SLD");
    auto riga = [&](const std::string& celle, double slv, double sld, int n) {
        t.Riga(*this, celle + "#" + N(slv, n) + "#" + N(sld, n));
    };
    if (Inglese) {
        riga("Peak ground acceleration#a{\\sub g}#[m/s{\\super 2}]# ", c.AgSLV, c.AgSLD, 3);
        riga("Amplification factor for subsoil type#Ss# #" + CategoriaSottosuolo(c.CategoriaSottosuolo),
             c.AmplificazioneStratigraficaSLV, c.AmplificazioneStratigraficaSLD, 3);
        riga("Topographical amplification factor#St# #" + CategoriaTopografica(c.CategoriaTopografica),
             c.AmplificazioneTopografica, c.AmplificazioneTopografica, 3);
        if (OpzioniCalcolo.CasoPC) riga("Reduction coefficient#{\\f1 b}{\\sub s}# # ", c.BetaPendioSLV, c.BetaPendioSLD, 3);
        if (OpzioniCalcolo.CasoA2M2) riga("Reduction coefficient#{\\f1 b}{\\sub s}# # ", c.BetaScavoSLV, c.BetaScavoSLD, 3);
        riga("Vertical/horizontal earthquake intensity coefficient# # # ", kvkh, kvkh, 2);
    } else {
        riga("Accelerazione al suolo#a{\\sub g}#[m/s{\\super 2}]# ", c.AgSLV, c.AgSLD, 3);
        // ag/g is a fraction of g, not a percentage.
        riga("Accelerazione al suolo#a{\\sub g}/g#[-]# ", c.AgSLV / G, c.AgSLD / G, 3);
        riga("Massimo fattore amplificazione spettro orizzontale#F0# # ", c.F0SLV, c.F0SLD, 3);
        riga("Periodo inizio tratto spettro a velocità costante#Tc*# # ", c.TcSLV, c.TcSLD, 3);
        riga("Tipo di sottosuolo - Coefficiente stratigrafico#Ss# #" + CategoriaSottosuolo(c.CategoriaSottosuolo),
             c.AmplificazioneStratigraficaSLV, c.AmplificazioneStratigraficaSLD, 3);
        riga("Categoria topografica - Coefficiente amplificazione topografica#St# #" +
                 CategoriaTopografica(c.CategoriaTopografica),
             c.AmplificazioneTopografica, c.AmplificazioneTopografica, 3);
        if (OpzioniCalcolo.CasoPC)
            riga("Coefficiente riduzione pendio naturale#{\\f1 b}{\\sub s}# # ", c.BetaPendioSLV, c.BetaPendioSLD, 3);
        if (OpzioniCalcolo.CasoA2M2)
            riga("Coefficiente riduzione fronti di scavo#{\\f1 b}{\\sub s}# # ", c.BetaScavoSLV, c.BetaScavoSLD, 3);
        riga("Rapporto intensità sismica verticale/orizzontale# # # ", kvkh, kvkh, 2);
    }
    t.Chiudi(*this);

    if (!Inglese) {
        for (int caso : {0, 1}) {
            if (!(caso == 0 ? OpzioniCalcolo.CasoPC : OpzioniCalcolo.CasoA2M2)) continue;
            Accoda(caso == 0 ? "\\par Pendio naturale\\par " : "\\par Fronti di scavo\\par ");
            const double slv = CoefficienteSismicoOrizzontale(c, STATO_LIMITE_SLV, caso);
            const double sld = CoefficienteSismicoOrizzontale(c, STATO_LIMITE_SLD, caso);
            TABLE k(0);
            k.Colonne(4, "CCCC", "LCRR", nullptr);
            k.Larghezze({80, 35, 15, 15});
            k.RigaTestata(*this, " #Simbolo#SLV#SLD");
            k.Riga(*this, "Coefficiente di intensità sismica orizzontale (percento)#k{\\sub h}=(a{\\sub g}/g*{\\f1 b}"
                          "{\\sub s}*St*S)#" + N(slv, 2) + "#" + N(sld, 2));
            k.Riga(*this, "Coefficiente di intensità sismica verticale (percento)# k{\\sub v}=" + N(kvkh, 2) +
                              " * k{\\sub h}#" + N(slv * kvkh, 2) + "#" + N(sld * kvkh, 2));
            k.Chiudi(*this);
        }
        ChiudiTabulazioni();
        return;
    }

    const double kh = CoefficienteSismicoOrizzontale(c, STATO_LIMITE_SLV, 0);
    Accoda("\\par Horizontal earthquake intensity coefficient (percent)\\tab k{\\sub h}=(a{\\sub g}/g*{\\f1 b}{\\sub s}"
           "*St*S) = " + N(kh, 2));
    Accoda("\\par Vertical earthquake intensity coefficient (percent)\\tab k{\\sub v}=" + N(kvkh, 2) +
           " * k{\\sub h} = " + N(kh * kvkh, 2));
    FattoreRichiesto();
    ChiudiTabulazioni();
}

// The English chapter's closing line: the factor of safety a surface must
// reach, of the seismic set when there is a horizontal seismic action and
// of the static one otherwise; under the limit-state codes the factor of the
// case analysed (natural slope, excavation front, or both, each named).
void RelazioneVorn::FattoreRichiesto() {
    const double kh = CoefficienteSismicoOrizzontale(CoefficientiSismici, STATO_LIMITE_SLV, 0);
    const RecordCoefficientiParziali& p = kh != 0 ? CoefficientiParzialiSismici : CoefficientiParzialiStatici;
    Accoda("\\par ");
    if (ContatoriLavoro.Normativa == 0) {
        Accoda("\\par Required factor of safety\\tab " + N(p[CP_SICUREZZA_DM88], 2));
        return;
    }
    const bool pendio = OpzioniCalcolo.CasoPC != 0, scavo = OpzioniCalcolo.CasoA2M2 != 0;
    if (pendio && scavo) {
        Accoda("\\par Required factor of safety (natural slope)\\tab " + N(p[CP_SICUREZZA_PENDIO_NATURALE], 2));
        Accoda("\\par Required factor of safety (excavation front)\\tab " + N(p[CP_SICUREZZA_FRONTE_SCAVO], 2));
    } else {
        Accoda("\\par Required factor of safety\\tab " +
               N(p[scavo ? CP_SICUREZZA_FRONTE_SCAVO : CP_SICUREZZA_PENDIO_NATURALE], 2));
    }
}
