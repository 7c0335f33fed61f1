// Geometry import: DXF drawings of release 12 and of later releases (LINE
// chains, POLYLINE/VERTEX, LWPOLYLINE, several layers, LF and CRLF ends) and
// point files become the slope model with the extent and drawing scale of
// the drawing; the water lines and a failure surface come from their layers;
// damaged files are refused and leave the project as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "CartellaTemporanea.h"
#include "Dati.h"
#include "DisegnoDxf.h"
#include "Pl_notifica.h"
#include "ProgettoEsempio.h"
#include "RegistroMessaggi.h"
#include "U_importa.h"
#include "U_intervento.h"
#include "U_limitimodello.h"
#include "U_pendio.h"
#include "U_superficirottura.h"
#include "Ze_files.h"
#include "Ze_lingua.h"

namespace fs = std::filesystem;

namespace {

const std::vector<PuntoR> ProfiloOrizzontale = {{0, 20}, {100, 20}};
const std::vector<PuntoR> ConfineOrizzontale = {{0, 10}, {100, 10}};

std::vector<PuntoR> Sposta(std::vector<PuntoR> punti, double dx) {
    for (PuntoR& p : punti) p.x += dx;
    return punti;
}

class ImportaGeometriaTest : public ::testing::Test {
protected:
    CartellaTemporanea temporanea{"importa"};
    fs::path cartella;
    ImpostazioniDxf impostazioni;
    int dialoghi = 0;
    int notifiche = 0;
    int rispostaDialogo = 1;

    void SetUp() override {
        cartella = temporanea.Percorso();
        LiberaDati();
        NuovoLavoro();
        ImpostazioniDxfDefault(impostazioni);
        // The dialog: the test's settings, its answer.
        ImpostaDialogoImportazioneDxf([this](int, ImpostazioniDxf& i, const std::vector<std::string>&,
                                             const std::string&) {
            ++dialoghi;
            i = impostazioni;
            return rispostaDialogo;
        });
        ImpostaGestoreNotifica([this](int bits, int) {
            if (bits == NOTIFICA_TUTTO) ++notifiche;
        });
    }
    void TearDown() override {
        ImpostaDialogoImportazioneDxf(nullptr);
        ImpostaGestoreNotifica(nullptr);
        LiberaDati();
        std::error_code e;
        fs::remove_all(cartella, e);
    }
    std::string Scrivi(const std::string& nome, const std::string& testo) {
        const fs::path p = cartella / nome;
        std::ofstream(p, std::ios::binary) << testo;
        return p.string();
    }
    // The stored form of the model, to tell whether anything changed.
    static std::vector<uint8_t> Stato() {
        BinWriter w;
        EXPECT_EQ(1, ScriviDatiProgetto(w));
        return w.Buffer();
    }
};

void ControllaEstensione(double larghezza, double altezza, double scala) {
    EXPECT_EQ(PuntoR(0, 0), Estensione.Origine);
    EXPECT_NEAR(larghezza, Estensione.Larghezza, 1e-9);
    EXPECT_NEAR(altezza, Estensione.Altezza, 1e-9);
    EXPECT_NEAR(larghezza, Estensione.Estremo.x, 1e-9);
    EXPECT_NEAR(altezza, Estensione.Estremo.y, 1e-9);
    EXPECT_EQ(scala, ScalaDisegno);
    EXPECT_EQ(Estensione.Estremo, Pendio.Vertice2);
}

void ControllaDueStratiOrizzontali() {
    ASSERT_EQ(2, Pendio.NumeroSuperfici);
    ASSERT_EQ(2, Pendio.NumeroStrati);
    const cPolilinea& profilo = Pendio.Superfici[0].Polilinea;
    EXPECT_EQ(PuntoR(0, 20), profilo.Vertice(0));
    EXPECT_EQ(PuntoR(101, 20), profilo.UltimoVertice());
    EXPECT_EQ(PuntoR(101, 10), Pendio.Superfici[1].Polilinea.UltimoVertice());
    EXPECT_EQ(1, Pendio.StratiValidi());
    EXPECT_EQ(1, Pendio.StratiCopronoPendio());
}

}  // namespace

TEST_F(ImportaGeometriaTest, DxfDiOgniReleaseEFineRiga) {
    struct Caso {
        std::string nome;
        std::string testo;
        int tipo;
        int tuttiLayer;
    };
    std::vector<Caso> casi;
    for (bool crlf : {false, true}) {
        const std::string fine = crlf ? " CRLF" : " LF";
        {
            // Release 12, POLYLINE/VERTEX on two layers plus a layer that is
            // not chosen.
            DisegnoDxf d("AC1009");
            d.Layer({"0", "PENDIO", "ALTRO"});
            d.Polilinea("PENDIO", ProfiloOrizzontale).Polilinea("PENDIO", ConfineOrizzontale);
            d.Polilinea("ALTRO", {{0, 45}, {100, 45}});
            casi.push_back({"R12 polilinee" + fine, d.Testo(crlf), 0, 0});
        }
        {
            // Release 12 without $ACADVER, chains of LINEs.
            DisegnoDxf d(nullptr);
            d.Layer({"0", "PROFILO", "STRATO"});
            d.Linee("PROFILO", {{0, 20}, {40, 20}, {100, 20}}).Linee("STRATO", {{0, 10}, {50, 10}, {100, 10}});
            casi.push_back({"R12 linee" + fine, d.Testo(crlf), 1, 1});
        }
        {
            // Release 2000, LWPOLYLINEs on several layers, every layer read.
            DisegnoDxf d("AC1015");
            d.Layer({"0", "PROFILO", "STRATO"});
            d.PolilineaLeggera("PROFILO", ProfiloOrizzontale).PolilineaLeggera("STRATO", ConfineOrizzontale);
            casi.push_back({"2000 polilinee leggere" + fine, d.Testo(crlf), 0, 1});
        }
        {
            // Release 2018, chains of LINEs on the chosen layer.
            DisegnoDxf d("AC1032");
            d.Layer({"0", "PENDIO", "QUOTE"});
            d.Linee("PENDIO", {{0, 20}, {60, 20}, {100, 20}}).Linee("QUOTE", {{0, 45}, {100, 48}});
            d.Linee("PENDIO", {{0, 10}, {30, 10}, {100, 10}});
            casi.push_back({"2018 linee" + fine, d.Testo(crlf), 1, 0});
        }
    }
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        LiberaDati();
        NuovoLavoro();
        impostazioni.Tipo = c.tipo;
        impostazioni.TuttiLayer = c.tuttiLayer;
        impostazioni.Layer = "PENDIO";
        RegistroMessaggi registro;
        notifiche = 0;
        ASSERT_EQ(1, ImportaGeometria(Scrivi("disegno.dxf", c.testo)));
        EXPECT_EQ(0u, registro.Numero());
        EXPECT_EQ(1, notifiche);
        ControllaDueStratiOrizzontali();
        // Last points one metre further, margin a fifth of the height.
        ControllaEstensione(101, 22, 100);
    }
}

TEST_F(ImportaGeometriaTest, LineeDaiLayerSpostateComeIlModello) {
    // The same drawing 1000 m to the right, with the water table, the
    // piezometric line and a failure surface on their layers, drawn right to
    // left where it can be.
    DisegnoDxf d("AC1009");
    d.Layer({"PENDIO", "FALDA", "PIEZO", "ROTTURA"});
    d.Polilinea("PENDIO", {{1100, 20}, {1000, 20}});
    d.Polilinea("PENDIO", Sposta(ConfineOrizzontale, 1000));
    d.Polilinea("FALDA", {{1100, 16}, {1050, 15}, {1000, 14}});
    d.Polilinea("PIEZO", {{1000, 18}, {1100, 19}});
    d.Polilinea("ROTTURA", {{1020, 20}, {1040, 12}, {1060, 12}, {1080, 20}});
    impostazioni.TuttiLayer = 0;
    impostazioni.Layer = "PENDIO";
    impostazioni.Falda = 1;
    impostazioni.LayerFalda = "FALDA";
    impostazioni.Piezometrica = 1;
    impostazioni.LayerPiezometrica = "PIEZO";
    impostazioni.SuperficieRottura = 1;
    impostazioni.LayerSuperficieRottura = "ROTTURA";
    RegistroMessaggi registro;
    ASSERT_EQ(1, ImportaGeometria(Scrivi("spostato.DXF", d.Testo())));
    EXPECT_EQ(0u, registro.Numero());
    ControllaDueStratiOrizzontali();
    ControllaEstensione(101, 22, 100);
    const cPolilinea& falda = Pendio.Falde[FALDA_FREATICA];
    ASSERT_EQ(3, falda.NumeroVertici());
    EXPECT_EQ(PuntoR(0, 14), falda.Vertice(0));
    EXPECT_EQ(PuntoR(50, 15), falda.Vertice(1));
    EXPECT_EQ(PuntoR(101, 16), falda.Vertice(2));  // stretched to the right edge
    EXPECT_EQ(PuntoR(0, 18), Pendio.Falde[FALDA_PIEZOMETRICA].Vertice(0));
    ASSERT_EQ(1, SuperficiRottura.NumeroPolilinee);
    EXPECT_EQ(PuntoR(40, 12), SuperficiRottura.Superficie(0).Vertice(1));

    // A line whose layer holds nothing is reported, and the import goes on.
    LiberaDati();
    NuovoLavoro();
    impostazioni.LayerPiezometrica = "";
    registro.Svuota();
    ASSERT_EQ(1, ImportaGeometria(Scrivi("spostato.DXF", d.Testo())));
    EXPECT_EQ(std::vector<std::string>{"Importazione Piezometrica da file DXF fallita."}, registro.Testi());
    EXPECT_EQ(2, Pendio.NumeroStrati);
    EXPECT_TRUE(Pendio.Falde[FALDA_PIEZOMETRICA].Vuota());
}

TEST_F(ImportaGeometriaTest, EstensioneEScalaDelDisegno) {
    struct Caso {
        std::vector<PuntoR> profilo;
        std::vector<PuntoR> confine;
        double larghezza, altezza, scala;
    };
    const Caso casi[] = {
        // Elevations from 100 to 120: margin 4, bottom at 0.
        {{{0, 120}, {100, 120}}, {{0, 100}, {100, 100}}, 101, 124, 100},
        {{{0, 140}, {249, 140}}, {{0, 100}, {249, 100}}, 250, 148, 50},
        {{{0, 140}, {499, 140}}, {{0, 100}, {499, 100}}, 500, 148, 10},
        {{{0, 40}, {199, 40}}, {{0, 10}, {199, 10}}, 200, 46, 50},
        {{{0, 40}, {150, 40}}, {{0, 10}, {150, 10}}, 151, 46, 100},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.larghezza);
        DisegnoDxf d("AC1015");
        d.Layer({"0"}).PolilineaLeggera("0", c.profilo).PolilineaLeggera("0", c.confine);
        LiberaDati();
        NuovoLavoro();
        ASSERT_EQ(1, ImportaGeometria(Scrivi("scala.dxf", d.Testo())));
        ControllaEstensione(c.larghezza, c.altezza, c.scala);
        EXPECT_EQ(2, Pendio.NumeroStrati);
    }
}

TEST_F(ImportaGeometriaTest, SpecchioEPolilineeAlContrario) {
    DisegnoDxf d("AC1015");
    d.Layer({"0"});
    d.PolilineaLeggera("0", {{100, 30}, {60, 30}, {30, 20}, {0, 20}});  // drawn right to left
    d.PolilineaLeggera("0", ConfineOrizzontale);
    impostazioni.Specchia = 1;
    ASSERT_EQ(1, ImportaGeometria(Scrivi("specchio.dxf", d.Testo())));
    ControllaEstensione(101, 34, 100);
    ASSERT_EQ(2, Pendio.NumeroStrati);
    // Mirrored about the middle of the 101 m extent: the high ground on the left.
    const cPolilinea& profilo = Pendio.Superfici[0].Polilinea;
    EXPECT_EQ(PuntoR(0, 30), profilo.Vertice(0));
    EXPECT_EQ(PuntoR(41, 30), profilo.Vertice(1));
    EXPECT_EQ(PuntoR(71, 20), profilo.Vertice(2));
    EXPECT_EQ(PuntoR(101, 20), profilo.UltimoVertice());
    EXPECT_EQ(1, Pendio.StratiCopronoPendio());
}

TEST_F(ImportaGeometriaTest, FilePunti) {
    const std::string punti = "0 20\n10 20\n30 25\n60 35\n100 35\n\n\n0 10\n50 12\n100 15\n\n";
    for (bool crlf : {false, true}) {
        SCOPED_TRACE(crlf);
        std::string testo = punti;
        if (crlf) {
            testo.clear();
            for (char c : punti) testo += c == '\n' ? std::string("\r\n") : std::string(1, c);
        }
        const std::string file = Scrivi("punti.txt", testo);
        std::vector<PuntoR> letti;
        std::vector<int> inizi;
        int np = 0, nl = 0;
        ASSERT_EQ(1, LeggiPolilineeTesto(file, letti, inizi, np, nl));
        EXPECT_EQ(8, np);
        EXPECT_EQ((std::vector<int>{0, 5}), inizi);
        EXPECT_EQ(PuntoR(60, 35), letti[3]);

        LiberaDati();
        NuovoLavoro();
        ASSERT_EQ(1, ImportaGeometria(Scrivi("punti.TXT", testo)));
        EXPECT_EQ(0, dialoghi);  // no dialog for a point file
        ASSERT_EQ(2, Pendio.NumeroStrati);
        // No scale: the coordinates as written.
        EXPECT_EQ(PuntoR(60, 35), Pendio.Superfici[0].Polilinea.Vertice(3));
        ControllaEstensione(101, 40, 100);
    }
    // Tabs, a leading empty line and blanks around the numbers.
    std::vector<PuntoR> letti;
    std::vector<int> inizi;
    int np = 0, nl = 0;
    ASSERT_EQ(1, LeggiPolilineeTesto(Scrivi("tab.txt", "\n  1.5\t2.25  \n3 4"), letti, inizi, np, nl));
    EXPECT_EQ((std::vector<PuntoR>{{1.5, 2.25}, {3, 4}}), letti);
    EXPECT_EQ(std::vector<int>{0}, inizi);
}

TEST_F(ImportaGeometriaTest, RinunceEDialogoAnnullato) {
    LiberaTerreni();  // the example project brings its own soils
    ProgettoEsempio progetto;
    const std::vector<uint8_t> prima = Stato();
    DisegnoDxf d("AC1015");
    d.Layer({"0"}).PolilineaLeggera("0", ProfiloOrizzontale).PolilineaLeggera("0", ConfineOrizzontale);
    const std::string file = Scrivi("disegno.dxf", d.Testo());
    {
        RegistroMessaggi registro;
        registro.Rispondi(IDCANCEL);
        EXPECT_EQ(0, ImportaGeometria(file));
        ASSERT_EQ(1u, registro.Numero());
        EXPECT_TRUE(registro.Contiene("Verranno cancellati tutti i dati relativi alla stratigrafia"));
        EXPECT_EQ(0, dialoghi);
    }
    {
        RegistroMessaggi registro;
        registro.Rispondi(IDOK);
        rispostaDialogo = IDCANCEL;
        EXPECT_EQ(1, ImportaGeometria(file));
        EXPECT_EQ(1, dialoghi);
    }
    EXPECT_EQ(prima, Stato());
    EXPECT_EQ(2, SuperficiRottura.NumeroPolilinee);
    EXPECT_EQ(0, notifiche);
}

TEST_F(ImportaGeometriaTest, FileSenzaGeometriaODanneggiatiNonCambianoNulla) {
    LiberaTerreni();  // the example project brings its own soils
    ProgettoEsempio progetto;
    // Values of the anchor that only a full copy keeps.
    Pendio.Interventi[0]->ModoResistenza = RES_COSTANTE;
    Pendio.Interventi[0]->CoeffResistenza = 1.5;
    const std::vector<uint8_t> prima = Stato();
    const RecordEstensione estensione = Estensione;

    struct Caso {
        std::string descrizione;
        std::string nome;
        std::string testo;
        int tipo;
        std::string messaggio;
    };
    std::vector<Caso> casi;
    {
        DisegnoDxf d("AC1015");
        d.Layer({"0"}).Linee("0", ProfiloOrizzontale);
        casi.push_back({"nessuna polilinea", "linee.dxf", d.Testo(), 0,
                        "Importazione da file DXF fallita * Non trovo superfici definite per POLILINEE"});
        casi.push_back({"troncato", "troncato.dxf", d.Testo().substr(0, d.Testo().size() / 2), 1, ""});
    }
    {
        DisegnoDxf d("AC1009");
        d.Layer({"0"}).Polilinea("0", ProfiloOrizzontale);
        casi.push_back({"nessuna linea", "polilinee.dxf", d.Testo(), 1,
                        "Importazione da file DXF fallita * Non trovo superfici definite per LINEE"});
    }
    {
        DisegnoDxf d("AC1015");
        d.Layer({"0"});
        d.Coppia(0, "LWPOLYLINE").Coppia(100, "AcDbEntity").Coppia(8, "0").Coppia(100, "AcDbPolyline");
        d.Coppia(90, "999999999").Coppia(70, "0").Coppia(10, "0").Coppia(20, "0");
        casi.push_back({"conteggio enorme", "enorme.dxf", d.Testo(), 0, ""});
    }
    {
        DisegnoDxf d("AC1015");
        d.Layer({"0"}).PolilineaLeggera("0", ProfiloOrizzontale);
        std::string t = d.Testo();
        t.replace(t.find(" 10\n"), 4, "1O\n");
        casi.push_back({"codice di gruppo errato", "codice.dxf", t, 0, ""});
    }
    {
        // More points than the model takes.
        std::vector<PuntoR> molti;
        for (int i = 0; i <= MASSIMO_PUNTI_IMPORTAZIONE; ++i) molti.push_back(PuntoR(i * 0.5, 20));
        DisegnoDxf d("AC1015");
        d.Layer({"0"}).PolilineaLeggera("0", molti);
        casi.push_back({"troppi punti", "molti.dxf", d.Testo(), 0, "al massimo 1000 punti"});
    }
    {
        // A profile at map elevations and a line left at 0: 4.5 million
        // metres tall.
        DisegnoDxf d("AC1009");
        d.Layer({"0"}).Polilinea("0", {{0, 4500120}, {100, 4500120}}).Polilinea("0", {{0, 0}, {100, 10}});
        casi.push_back({"alto 4.5e6 m", "mappa.dxf", d.Testo(), 0,
                        "Il disegno è troppo esteso: estensione del modello di 101 x 5400144 m: larghezza e altezza "
                        "al massimo 2999 m"});
    }
    {
        // A section 1500 m tall: within the extent, but its ground above
        // the highest origin of the grid of centres.
        DisegnoDxf d("AC1009");
        d.Layer({"0"}).Polilinea("0", {{0, 1500}, {1000, 1500}}).Polilinea("0", {{0, 0}, {1000, 10}});
        casi.push_back({"alto 1500 m", "monte.dxf", d.Testo(), 0,
                        "Il disegno è troppo alto: il terreno sale a quota 1500 m, ma l'origine della maglia dei "
                        "centri, che deve poter stare sopra di esso, va da -300 a 1000 m"});
    }
    {
        // A vertex at 1e300.
        DisegnoDxf d("AC1009");
        d.Layer({"0"}).Polilinea("0", ProfiloOrizzontale);
        d.Coppia(0, "POLYLINE").Coppia(8, "0").Coppia(66, "1").Coppia(70, "0");
        d.Coppia(0, "VERTEX").Coppia(8, "0").Coppia(10, "20.0").Coppia(20, "1e300");
        d.Coppia(0, "VERTEX").Coppia(8, "0").Coppia(10, "40.0").Coppia(20, "10.0").Coppia(0, "SEQEND");
        casi.push_back({"punto a 1e300", "enorme.dxf", d.Testo(), 0,
                        "coordinata 1E+300 fuori intervallo (al massimo 1000000000 m in valore assoluto)"});
    }
    casi.push_back({"riga di punti non valida", "punti.txt", "0 20\n10 x\n", 0, "Riga 2"});
    casi.push_back({"punto incompleto", "punti2.txt", "0 20\n10.5\n100 20\n", 0, "Riga 2"});
    casi.push_back({"file di punti vuoto", "vuoto.txt", "\n\n", 0, "Non trovo superfici definite per POLILINEE"});
    casi.push_back({"un solo punto per polilinea", "soli.txt", "0 20\n\n5 5\n", 0, "Non trovo superfici"});
    casi.push_back({"altra estensione", "disegno.dwg", "0 20\n100 20\n", 0, "Non trovo superfici"});
    // Found by fuzzing: an extent the project files would refuse.
    casi.push_back({"troppo esteso", "alto.txt", "0 20\n100 20\n\n0 2147483648\n100 10\n", 0, "troppo esteso"});
    {
        // Found by fuzzing: values at the end of the double range.
        std::ifstream f(PercorsoSorgente("tests/data/progetti/point-file-huge-values.txt"), std::ios::binary);
        const std::string t((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(t.empty());
        casi.push_back({"valori enormi", "enormi.txt", t, 0, ""});
    }

    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        impostazioni.Tipo = c.tipo;
        RegistroMessaggi registro;
        EXPECT_EQ(0, ImportaGeometriaFile(Scrivi(c.nome, c.testo), impostazioni));
        ASSERT_GE(registro.Numero(), 1u);
        if (!c.messaggio.empty()) {
            EXPECT_TRUE(registro.Contiene(c.messaggio)) << registro.Testi().back();
        }
        EXPECT_EQ(prima, Stato());
        EXPECT_EQ(2, SuperficiRottura.NumeroPolilinee);
        EXPECT_EQ(estensione.Estremo, Estensione.Estremo);
    }
    EXPECT_EQ(0, notifiche);
}

TEST_F(ImportaGeometriaTest, SuperficieDiRotturaDaUnLayer) {
    LiberaTerreni();  // the example project brings its own soils
    ProgettoEsempio progetto;
    DisegnoDxf d("AC1015");
    d.Layer({"0", "ROTTURA", "VUOTO"});
    // Drawn right to left; fitted to the profile of the example.
    d.PolilineaLeggera("ROTTURA", {{80, 42}, {65, 22}, {45, 10}, {25, 9}, {12, 20}});
    const std::string file = Scrivi("rottura.dxf", d.Testo());
    impostazioni.LayerSuperficieRottura = "ROTTURA";
    {
        // Kept the present ones.
        RegistroMessaggi registro;
        registro.Rispondi(IDNO);
        EXPECT_NE(0, ImportaSuperficieRottura(file));
        EXPECT_TRUE(registro.Contiene("Eliminare le superfici di rottura presenti?"));
        ASSERT_EQ(3, SuperficiRottura.NumeroPolilinee);
        EXPECT_EQ(PuntoR(25, 9), SuperficiRottura.Superficie(2).Vertice(1));
        EXPECT_EQ(1, notifiche);
    }
    {
        RegistroMessaggi registro;
        registro.Rispondi(IDYES);
        EXPECT_NE(0, ImportaSuperficieRottura(file));
        EXPECT_EQ(1, SuperficiRottura.NumeroPolilinee);
    }
    {
        // Nothing on the layer.
        impostazioni.LayerSuperficieRottura = "VUOTO";
        RegistroMessaggi registro;
        EXPECT_EQ(0, ImportaSuperficieRottura(file));
        EXPECT_EQ(std::vector<std::string>{"Importazione Superficie rottura da file DXF fallita."}, registro.Testi());
        EXPECT_EQ(1, SuperficiRottura.NumeroPolilinee);
    }
    {
        // A line that cannot be fitted: the surfaces the user agreed to drop stay.
        DisegnoDxf e("AC1015");
        e.Layer({"ROTTURA"}).PolilineaLeggera("ROTTURA", {{10, 45}, {20, 48}});
        impostazioni.LayerSuperficieRottura = "ROTTURA";
        RegistroMessaggi registro;
        registro.Rispondi(IDYES);
        EXPECT_EQ(0, ImportaSuperficieRottura(Scrivi("sopra.dxf", e.Testo())));
        EXPECT_TRUE(registro.Contiene("Superficie di rottura non definita correttamente"));
        EXPECT_EQ(1, SuperficiRottura.NumeroPolilinee);
    }
    {
        // A line beyond the range of the coordinate tables: not taken.
        DisegnoDxf e("AC1015");
        e.Layer({"ROTTURA"}).PolilineaLeggera("ROTTURA", {{10, 30}, {40, -20000}, {60, 30}});
        RegistroMessaggi registro;
        EXPECT_EQ(0, ImportaSuperficieRottura(Scrivi("profonda.dxf", e.Testo())));
        EXPECT_EQ(std::vector<std::string>{"Importazione Superficie rottura da file DXF fallita: il punto (40; "
                                           "-20000) è fuori dai limiti, coordinate da -9999 a 9999 m."},
                  registro.Testi());
        EXPECT_EQ(1, SuperficiRottura.NumeroPolilinee);
    }
    {
        // The dialog cancelled.
        rispostaDialogo = IDCANCEL;
        RegistroMessaggi registro;
        EXPECT_EQ(0, ImportaSuperficieRottura(file));
        EXPECT_EQ(0u, registro.Numero());
        EXPECT_EQ(1, SuperficiRottura.NumeroPolilinee);
    }
}

// A drawing whose ground the grid of centres could not be placed above (at
// real elevations, at map coordinates, below the base of the model) comes
// in moved by whole metres, with a word saying by how much: the model of the
// same drawing at the elevations it was moved to. Its water table follows;
// a line of a layer that stays out of range once moved is not taken.
TEST_F(ImportaGeometriaTest, DisegnoFuoriDallaMagliaSpostato) {
    // The slope 20 m high on a boundary 10 m below its foot, at (0, 30).
    auto disegno = [](PuntoR d) {
        auto sposta = [d](std::vector<PuntoR> v) {
            for (PuntoR& p : v) p += d;
            return v;
        };
        DisegnoDxf x("AC1009");
        x.Layer({"0", "FALDA", "PIEZO"});
        x.Polilinea("0", sposta({{0, 40}, {15, 40}, {25, 60}, {39, 60}})).Polilinea("0", sposta({{0, 30}, {39, 35}}));
        x.Polilinea("FALDA", sposta({{0, 38}, {39, 50}})).Polilinea("PIEZO", sposta({{0, 42}, {39, 1e8}}));
        return x.Testo();
    };
    impostazioni.TuttiLayer = 0;
    impostazioni.Layer = "0";
    impostazioni.Falda = impostazioni.Piezometrica = 1;
    impostazioni.LayerFalda = "FALDA";
    impostazioni.LayerPiezometrica = "PIEZO";
    const std::string piezometrica =
        "Importazione Piezometrica da file DXF fallita: il punto (39; 100000000) è fuori dai limiti, "
        "coordinate da -9999 a 9999 m.";
    RegistroMessaggi registro;
    ASSERT_EQ(1, ImportaGeometriaFile(Scrivi("sezione.dxf", disegno(PuntoR(0, 0))), impostazioni));
    EXPECT_EQ(std::vector<std::string>{piezometrica}, registro.Testi());
    const std::vector<uint8_t> modello = Stato();
    ControllaEstensione(39 + 1, 60 + 6, 100);
    EXPECT_EQ(PuntoR(0, 38), Pendio.Falde[FALDA_FREATICA].Vertice(0));

    struct Caso {
        std::string descrizione;
        PuntoR disegno;
        int lingua;
        std::string messaggio;
    } casi[] = {
        {"terreno tra 1200 e 1220 m", {0, 1160}, 0,
         "Il disegno è stato spostato di 0 m in orizzontale e di -1160 m in verticale, per portarlo sopra la "
         "base del modello (quota 0) e il terreno sotto la quota più alta dell'origine della maglia dei centri "
         "(1000 m)."},
        {"coordinate di una carta", {500000, 4500060}, 1,
         "The drawing has been moved by -500000 m horizontally and by -4500060 m vertically, to bring it above "
         "the base of the model (elevation 0) and its ground below the highest origin of the grid of centres "
         "(1000 m)."},
        {"sotto la base", {-20, -1000}, 0, "spostato di 20 m in orizzontale e di 1000 m in verticale"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        LiberaDati();
        NuovoLavoro();
        registro.Svuota();
        Lingua = c.lingua;
        EXPECT_EQ(1, ImportaGeometriaFile(Scrivi("sezione.dxf", disegno(c.disegno)), impostazioni));
        Lingua = 0;
        ASSERT_EQ(2u, registro.Numero());
        EXPECT_TRUE(registro.Contiene(c.messaggio)) << registro.Testi().back();
        EXPECT_EQ(modello, Stato());
        // Room above the ground for the origin of the grid of centres.
        EXPECT_LT(Pendio.Superfici[0].Polilinea.PuntoMassimo().y + 1, ORIGINE_MAGLIA_MASSIMA);
    }
}
