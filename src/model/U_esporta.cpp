#include "U_esporta.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_canvas.h"
#include "Pl_cartelle.h"
#include "U_pendio.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_msg.h"
#include "Ze_types.h"

namespace {

std::string Formato(const char* formato, double v) {
    char testo[64];
    std::snprintf(testo, sizeof testo, formato, v);
    return testo;
}

std::string NomeTerreno(const RecordTerreno& t) { return std::string(t.Nome, strnlen(t.Nome, sizeof t.Nome)); }

// Writes the items of a label one after the other on one line; "g" and "f"
// items go in the Symbol font.
class RigaEtichetta {
public:
    RigaEtichetta(Ze_Dxf& dxf, int x, int y) : dxf_(dxf), x_(x), y_(y) {}

    void Scrivi(const std::string& testo, bool simbolo = false) {
        TFont* font = dxf_.Font;
        std::string nome;
        if (simbolo && font) {
            nome = font->Name;
            font->Name = "Symbol";
        }
        dxf_.Testo(x_, y_, testo);
        if (dxf_.Canvas) x_ += dxf_.Canvas->TextWidth(testo);
        if (simbolo && font) font->Name = nome;
    }
    int X() const { return x_; }

private:
    Ze_Dxf& dxf_;
    int x_;
    int y_;
};

// The name at the position in the label font, aligned at its top left on a
// transparent background; answers the text height of the name.
int ScriviNome(Ze_Dxf& dxf, const std::string& font, const RecordTerreno& t, TPoint p) {
    const std::string nome = NomeTerreno(t);
    int h = 0;
    if (dxf.Canvas) {
        if (dxf.Font && !font.empty()) dxf.Font->Name = font;
        dxf.Canvas->SetTextAlign(TA_LEFT | TA_TOP);
        dxf.Canvas->SetBkMode(TRANSPARENT);
        h = dxf.Canvas->TextHeight(nome.empty() ? std::string("X") : nome);
    }
    dxf.Testo(p.x, p.y, nome);
    return h;
}

// The two unit weights: "g=... g" "sat=...".
void ScriviPesi(RigaEtichetta& r, const RecordTerreno& t) {
    r.Scrivi("g", true);
    r.Scrivi("=" + TestoValoreUnita(t.PesoVolume, PESO, 0) + "   ");
    r.Scrivi("g", true);
    r.Scrivi("sat=" + TestoValoreUnita(t.PesoVolumeSaturo, PESO, 0) + "   ");
}

TPoint Chiudi(const RigaEtichetta& r, int dopoPesi, int larghezzaNome, TPoint p, int h, TPoint* uscita) {
    if (uscita) *uscita = TPoint(dopoPesi, p.y - 3 * h);
    return TPoint(std::max(r.X(), p.x + larghezzaNome), p.y - 3 * h);
}

int LarghezzaNome(Ze_Dxf& dxf, const RecordTerreno& t) {
    return dxf.Canvas ? dxf.Canvas->TextWidth(NomeTerreno(t)) : 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Labels.

TPoint DisegnaEtichettaTerrenoSciolto(Ze_Dxf dxf, const std::string& font, int totali, const RecordTerreno& t,
                                      TPoint p, TPoint* uscita) {
    const int h = ScriviNome(dxf, font, t, p);
    RigaEtichetta r(dxf, p.x, p.y - 2 * h);
    ScriviPesi(r, t);
    const int dopoPesi = r.X();
    r.Scrivi("f", true);
    r.Scrivi(Formato("=%.0f  ", totali ? t.AngoloAttritoTotale : t.AngoloAttrito));
    r.Scrivi("c=" + TestoValoreUnita(totali ? t.CoesioneTotale : t.Coesione, PRESS1, 2));
    return Chiudi(r, dopoPesi, LarghezzaNome(dxf, t), p, h, uscita);
}

TPoint DisegnaEtichettaTerreno(Ze_Dxf dxf, const std::string& font, const RecordTerreno& t, TPoint p,
                               TPoint* uscita) {
    if (t.TipoMateriale == MATERIALE_TERRENO)
        return DisegnaEtichettaTerrenoSciolto(dxf, font, OpzioniAnalisi.TipoAnalisiTerreni, t, p, uscita);

    const int h = ScriviNome(dxf, font, t, p);
    RigaEtichetta r(dxf, p.x, p.y - 2 * h);
    ScriviPesi(r, t);
    const int dopoPesi = r.X();
    if (OpzioniAnalisi.CriterioRocce == 2) {
        r.Scrivi("f", true);
        r.Scrivi(Formato("=%.2f  ", t.AngoloResiduo));
        r.Scrivi("- JCS=" + TestoValoreUnita(t.JCS, PRESS1, 2));
        r.Scrivi(" - JRC=" + TestoValoreUnita(t.JRC, UDIM, 2));
    } else {
        r.Scrivi(Formato("GSI=%.2f  ", t.GSI));
        r.Scrivi("- D=" + TestoValoreUnita(t.D, UDIM, 2));
        r.Scrivi(" - mi=" + TestoValoreUnita(t.mi, UDIM, 2));
    }
    return Chiudi(r, dopoPesi, LarghezzaNome(dxf, t), p, h, uscita);
}

TPoint DisegnaEtichettaTerreno(TCanvas* canvas, const std::string& font, const RecordTerreno& t, TPoint p,
                               TPoint* uscita) {
    // A device without a DXF stream: the canvas only. Making it sets the
    // current DXF layer back to 0: keep the caller's.
    const int layer = LayerCorrenteDxf;
    Ze_Dxf dxf(canvas);
    LayerCorrenteDxf = layer;
    dxf.PreparaLayer();
    return DisegnaEtichettaTerreno(dxf, font, t, p, uscita);
}

// ---------------------------------------------------------------------------
// Soils of the strata.

Lista<int> TerreniStrati(const cPendio& pendio, int chiave) {
    Lista<int> terreni;
    for (int i = 0; pendio.Strati && i < pendio.NumeroStrati; ++i) {
        const cStrato& s = pendio.Strati[i];
        if (chiave == -1) {
            terreni.Aggiungi(s.IndiceTerreno);
            continue;
        }
        const RecordTerreno* t = s.Terreno;
        if (!t && Terreni && s.IndiceTerreno >= 0 && s.IndiceTerreno < ContatoriLavoro.NumeroTerreni)
            t = Terreni + s.IndiceTerreno;
        if (t && t->TipoMateriale == chiave) terreni.Aggiungi(s.IndiceTerreno);
    }
    return terreni;
}

// ---------------------------------------------------------------------------
// Export of the surfaces.

int EstensioneDxf(const std::string& percorso) {
    std::string e = std::filesystem::path(percorso).extension().string();
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return e == ".DXF" ? 1 : 0;
}

namespace {

// A coordinate of the DXF file: the shortest decimal text that reads back as
// the same number, whatever the locale.
std::string Coordinata(double v) {
    char testo[64];
    auto [fine, errore] = std::to_chars(testo, testo + sizeof testo, v, std::chars_format::fixed);
    if (errore != std::errc()) return "0.0";
    std::string s(testo, fine);
    if (s.find('.') == std::string::npos) s += ".0";
    return s;
}

void MessaggioFileNonScritto(const std::string& percorso) {
    MostraMessaggio(std::string(Testo("Impossibile scrivere il file ", "Cannot write the file ")) + percorso, "");
}

int EsportaDxf(const cPendio& pendio, const std::string& percorso) {
    const int modo = ModoDisegno;
    ModoDisegno = MODO_DXF;
    Ze_Dxf dxf(nullptr);
    int ok = ApriDxf(dxf, percorso);
    if (ok) {
        for (int i = 0; pendio.Superfici && i < pendio.NumeroSuperfici; ++i) {
            const cPolilinea& l = pendio.Superfici[i].Polilinea;
            if (l.NumeroVertici() < 2) continue;
            std::string s = "0\nPOLYLINE\n";
            s += dxf.PrefissoLayer;
            s += "66\n1\n10\n0.0\n20\n0.0\n";
            for (int j = 0; j < l.NumeroVertici(); ++j) {
                s += "0\nVERTEX\n";
                s += dxf.PrefissoLayer;
                s += "10\n" + Coordinata(l.Vertice(j).x) + "\n20\n" + Coordinata(l.Vertice(j).y) + "\n";
            }
            s += "0\nSEQEND\n";
            s += dxf.PrefissoLayer;
            if (std::fputs(s.c_str(), dxf.FileDxf) < 0) ok = 0;
        }
        // ChiudiDxf reports a file that was not written completely.
        if (!ChiudiDxf(dxf)) ok = 0;
    }
    ModoDisegno = modo;
    return ok;
}

int EsportaTesto(const cPendio& pendio, const std::string& percorso) {
    // Made new with its folder's group and rights.
    std::error_code aperto;
    std::FILE* f = ApriFileDaScrivere(percorso, aperto);
    if (!f) {
        MostraMessaggio(std::string(Testo("Impossibile creare il file ", "Cannot create the file ")) + percorso, "");
        return 0;
    }
    bool ok = true;
    for (int i = 0; pendio.Superfici && i < pendio.NumeroSuperfici; ++i) {
        const cPolilinea& l = pendio.Superfici[i].Polilinea;
        if (std::fprintf(f, "%d\n", i + 1) < 0) ok = false;
        for (int j = 0; j < l.NumeroVertici(); ++j) {
            const std::string x = TestoValoreUnita(l.Vertice(j).x, LUNG1, 2);
            const std::string y = TestoValoreUnita(l.Vertice(j).y, LUNG1, 2);
            if (std::fprintf(f, "%d   %s   %s\n", j + 1, x.c_str(), y.c_str()) < 0) ok = false;
        }
        if (std::fputs("\n", f) < 0) ok = false;
    }
    if (std::ferror(f)) ok = false;
    if (std::fclose(f) != 0) ok = false;
    if (!ok) {
        MessaggioFileNonScritto(percorso);
        return 0;
    }
    MostraMessaggio(Testo("Coordinate superfici esportate.", "Surface coordinates exported."), "");
    return 1;
}

}  // namespace

int EsportaSuperfici(const cPendio& pendio, const std::string& percorso, int dxf) {
    return dxf ? EsportaDxf(pendio, percorso) : EsportaTesto(pendio, percorso);
}
