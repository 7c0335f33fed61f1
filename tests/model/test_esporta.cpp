// Soil labels of the legend and the strata, soil lists of the strata and the
// export of the model surfaces (text read back by the point-file import, DXF
// read back by a real DXF reader).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CartellaTemporanea.h"
#include "AiutiTest.h"
#include "Dati.h"
#include "Pl_canvasregistro.h"
#include "ProgettoEsempio.h"
#include "RegistroMessaggi.h"
#include "U_esporta.h"
#include "U_importa.h"
#include "U_pendio.h"
#include "Ze_help.h"
#include "Ze_msg.h"
#include "LettoriEsterni.h"

namespace fs = std::filesystem;

namespace {

std::string LeggiFile(const std::string& percorso) {
    std::ifstream f(percorso, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

RecordTerreno Terreno(int tipo) {
    RecordTerreno t;
    std::snprintf(t.Nome, sizeof t.Nome, "%s", "Argilla");
    t.TipoMateriale = tipo;
    t.PesoVolume = 1800;
    t.PesoVolumeSaturo = 2000;
    t.AngoloAttrito = 28.4;
    t.Coesione = 0.15;
    t.AngoloAttritoTotale = 0;
    t.CoesioneTotale = 0.5;
    t.GSI = 45;
    t.D = 0.7;
    t.mi = 12;
    t.AngoloResiduo = 27.5;
    t.JCS = 960;
    t.JRC = 16.9;
    return t;
}

struct Elemento {
    std::string testo;
    std::string font;
    TPoint punto;
};

std::vector<Elemento> Testi(const CanvasRegistro& c) {
    std::vector<Elemento> v;
    for (const ChiamataCanvas& k : c.Di("TextOut")) v.push_back({k.Testo, k.Font.Name, k.Punti[0]});
    return v;
}

}  // namespace

TEST(EtichettaTerreno, TerrenoInTensioniEfficaciETotali) {
    UnitaPredefinite(ImpostazioniUnita);
    CanvasRegistro canvas;
    canvas.Font->Height = 10;  // text height 10, each character 5 wide
    const RecordTerreno t = Terreno(MATERIALE_TERRENO);

    OpzioniAnalisi.TipoAnalisiTerreni = 0;
    TPoint uscita;
    const TPoint fine = DisegnaEtichettaTerreno(&canvas, "Arial", t, TPoint(100, 500), &uscita);
    const std::vector<Elemento> v = Testi(canvas);
    const std::vector<std::string> attesi = {"Argilla", "g", "=1800   ", "g", "sat=2000   ", "f", "=28  ", "c=0.15"};
    ASSERT_EQ(attesi.size(), v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_EQ(attesi[i], v[i].testo);
        const bool simbolo = v[i].testo == "g" || v[i].testo == "f";
        EXPECT_EQ(simbolo ? "Symbol" : "Arial", v[i].font) << v[i].testo;
    }
    // The name at the position; the items two text heights below, each
    // starting where the previous one ends.
    EXPECT_EQ(TPoint(100, 500), v[0].punto);
    int x = 100;
    for (size_t i = 1; i < v.size(); ++i) {
        EXPECT_EQ(TPoint(x, 480), v[i].punto) << v[i].testo;
        x += 5 * static_cast<int>(v[i].testo.size());
    }
    // The next label starts three heights below, where the friction item starts.
    EXPECT_EQ(TPoint(v[5].punto.x, 470), uscita);
    EXPECT_EQ(TPoint(x, 470), fine);
    for (const ChiamataCanvas& k : canvas.Di("TextOut")) EXPECT_FALSE(k.SfondoPieno);

    // Total stresses: the total angle and cohesion.
    canvas.Svuota();
    OpzioniAnalisi.TipoAnalisiTerreni = 1;
    DisegnaEtichettaTerreno(&canvas, "Arial", t, TPoint(0, 0));
    const std::vector<Elemento> w = Testi(canvas);
    ASSERT_EQ(8u, w.size());
    EXPECT_EQ("=0  ", w[6].testo);
    EXPECT_EQ("c=0.50", w[7].testo);
    OpzioniAnalisi.TipoAnalisiTerreni = 0;
}

TEST(EtichettaTerreno, RocciaPerCriterio) {
    UnitaPredefinite(ImpostazioniUnita);
    const RecordTerreno t = Terreno(MATERIALE_ROCCIA);
    struct Caso {
        int criterio;
        std::vector<std::string> attesi;
    };
    const Caso casi[] = {
        {0, {"Argilla", "g", "=1800   ", "g", "sat=2000   ", "GSI=45.00  ", "- D=0.70", " - mi=12.00"}},
        {2, {"Argilla", "g", "=1800   ", "g", "sat=2000   ", "f", "=27.50  ", "- JCS=960.00", " - JRC=16.90"}},
    };
    for (const Caso& c : casi) {
        OpzioniAnalisi.CriterioRocce = c.criterio;
        CanvasRegistro canvas;
        DisegnaEtichettaTerreno(&canvas, "Arial", t, TPoint(0, 0));
        std::vector<std::string> v;
        for (const Elemento& e : Testi(canvas)) v.push_back(e.testo);
        EXPECT_EQ(c.attesi, v);
    }
    OpzioniAnalisi.CriterioRocce = 0;
}

TEST(EtichettaTerreno, UnitaDiVisualizzazione) {
    UnitaPredefinite(ImpostazioniUnita);
    ImpostazioniUnita.Forza1 = 1;  // tonnes: unit weights in T/m3
    CanvasRegistro canvas;
    DisegnaEtichettaTerreno(&canvas, "Arial", Terreno(MATERIALE_TERRENO), TPoint(0, 0));
    EXPECT_EQ("=1.800   ", Testi(canvas)[2].testo);
    UnitaPredefinite(ImpostazioniUnita);
}

TEST(TerreniStrati, PerTipoDiMateriale) {
    ProgettoEsempio progetto;
    Lista<int> tutti = TerreniStrati(Pendio, -1);
    ASSERT_EQ(2, tutti.count);
    EXPECT_EQ(0, *tutti.Elemento(0));
    EXPECT_EQ(1, *tutti.Elemento(1));
    EXPECT_EQ(2, TerreniStrati(Pendio, MATERIALE_TERRENO).count);
    EXPECT_EQ(0, TerreniStrati(Pendio, MATERIALE_ROCCIA).count);

    Terreni[1].TipoMateriale = MATERIALE_ROCCIA;
    Lista<int> rocce = TerreniStrati(Pendio, MATERIALE_ROCCIA);
    ASSERT_EQ(1, rocce.count);
    EXPECT_EQ(1, *rocce.Elemento(0));

    // A stratum without a soil: listed as -1 with the key -1 only.
    Pendio.Strati[0].AssegnaTerreno(nullptr, -1);
    tutti = TerreniStrati(Pendio, -1);
    ASSERT_EQ(2, tutti.count);
    EXPECT_EQ(-1, *tutti.Elemento(0));
    EXPECT_EQ(0, TerreniStrati(Pendio, MATERIALE_TERRENO).count);
}

TEST(EsportaSuperfici, TestoDelProfilo) {
    UnitaPredefinite(ImpostazioniUnita);
    CartellaTemporanea cartella;
    cPendio pendio(PuntoR(0, 0), PuntoR(100, 50));
    const std::string percorso = (cartella / "superfici.txt").string();
    {
        // Only the ground profile, four vertices.
        cPendio salvato(Pendio);
        AssegnaPendio(Pendio, cPendio(PuntoR(0, 0), PuntoR(100, 50)));
        cPolilinea profilo = Polilinea({{0, 20}, {30, 20.004}, {60, 40}, {100, 40}});
        Pendio.InserisciSuperficie(profilo, nullptr, 0);
        ASSERT_EQ(1, Pendio.NumeroSuperfici);
        AssegnaPendio(pendio, Pendio);
        AssegnaPendio(Pendio, salvato);
    }
    RegistroMessaggi registro;
    EXPECT_EQ(0, EstensioneDxf(percorso));
    ASSERT_EQ(1, EsportaSuperfici(pendio, percorso, 0));
    EXPECT_EQ("1\n"
              "1   0.00   20.00\n"
              "2   30.00   20.00\n"
              "3   60.00   40.00\n"
              "4   100.00   40.00\n"
              "\n",
              LeggiFile(percorso));
    EXPECT_TRUE(registro.Contiene("Coordinate superfici esportate."));

    // A file that cannot be created: a message, answer 0.
    registro.Svuota();
    EXPECT_EQ(0, EsportaSuperfici(pendio, (cartella / "manca/superfici.txt").string(), 0));
    EXPECT_EQ(1u, registro.Numero());
    EXPECT_FALSE(registro.Contiene("Coordinate superfici esportate."));
}

TEST(EsportaSuperfici, TestoRilettoDallImportazioneDiPunti) {
    ProgettoEsempio progetto;
    CartellaTemporanea cartella;
    const std::string percorso = (cartella / "superfici.txt").string();
    // The export writes lengths in the display unit (m, cm, mm, ft): the
    // import reads them back to the same coordinates.
    for (int unita : {0, 1, 2, 4}) {
        SCOPED_TRACE(unita);
        UnitaPredefinite(ImpostazioniUnita);
        ImpostazioniUnita.Lunghezza1 = unita;
        RegistroMessaggi registro;
        ASSERT_EQ(1, EsportaSuperfici(Pendio, percorso, 0));

        std::vector<PuntoR> punti;
        std::vector<int> inizi;
        int nPunti = 0, nPolilinee = 0;
        ASSERT_EQ(1, LeggiPolilineeTesto(percorso, punti, inizi, nPunti, nPolilinee));
        EXPECT_EQ(static_cast<int>(inizi.size()), nPolilinee);
        ASSERT_EQ(static_cast<size_t>(Pendio.NumeroSuperfici), inizi.size());
        for (int i = 0; i < Pendio.NumeroSuperfici; ++i) {
            const cPolilinea& l = Pendio.Superfici[i].Polilinea;
            const int inizio = inizi[static_cast<size_t>(i)];
            const int fine = i + 1 < Pendio.NumeroSuperfici ? inizi[static_cast<size_t>(i) + 1]
                                                             : static_cast<int>(punti.size());
            ASSERT_EQ(l.NumeroVertici(), fine - inizio);
            // Whole metres in the example: exact in every unit but feet,
            // which keep one decimal (half of it 15 mm).
            for (int j = 0; j < l.NumeroVertici(); ++j)
                AttendiPunto(punti[static_cast<size_t>(inizio + j)], l.Vertice(j).x, l.Vertice(j).y,
                             unita == 4 ? 0.016 : 1e-9);
        }
    }
    UnitaPredefinite(ImpostazioniUnita);
}

TEST(EsportaSuperfici, DxfLettoDaUnLettoreReale) {
    RICHIEDI_LETTORE(ProvaEzdxf(), DescrizioneEzdxf());
    ImpostaLayerDxf();
    ProgettoEsempio progetto;
    // A vertex with decimals in the boundary between the strata.
    cPolilinea confine = Pendio.Superfici[1].Polilinea;
    CartellaTemporanea cartella;
    const std::string percorso = (cartella / "superfici.DxF").string();
    ASSERT_EQ(1, EstensioneDxf(percorso));
    cPendio pendio(Pendio);
    pendio.Superfici[1].Polilinea.Vertice(1) = PuntoR(12.46, 3.99);
    const int modo = ModoDisegno;
    ASSERT_EQ(1, EsportaSuperfici(pendio, percorso, 1));
    EXPECT_EQ(modo, ModoDisegno);

    const std::string script = (cartella / "leggi.py").string();
    std::ofstream(script) << "import ezdxf, sys\n"
                             "doc = ezdxf.readfile(sys.argv[1])\n"
                             "for e in doc.modelspace():\n"
                             "    if e.dxftype() == 'POLYLINE':\n"
                             "        print(' '.join('%.4f,%.4f' % (v.dxf.location.x, v.dxf.location.y)"
                             " for v in e.vertices))\n";
    const std::string uscita = (cartella / "uscita.txt").string();
    ASSERT_EQ(0, std::system(("/usr/bin/python3 " + script + " " + percorso + " > " + uscita).c_str()));
    std::string atteso;
    for (int i = 0; i < pendio.NumeroSuperfici; ++i) {
        const cPolilinea& l = pendio.Superfici[i].Polilinea;
        for (int j = 0; j < l.NumeroVertici(); ++j) {
            char t[64];
            std::snprintf(t, sizeof t, "%s%.4f,%.4f", j ? " " : "", l.Vertice(j).x, l.Vertice(j).y);
            atteso += t;
        }
        atteso += "\n";
    }
    EXPECT_EQ(atteso, LeggiFile(uscita));
    EXPECT_NE(std::string::npos, atteso.find("12.4600,3.9900"));
}
