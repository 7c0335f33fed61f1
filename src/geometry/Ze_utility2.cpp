/*
 * Drives a drawing target and a form for the rest of the program: it sets and restores pen and
 * brush, moves values between edit controls and their bound fields, and draws marked-up texts and
 * dimension chains. Fonts pass through one LOGFONT conversion, which the dimension chain also uses
 * to turn its texts. The pen and brush slots are shared by all callers, so a save must come before
 * its restore, with no other save between. The dimension chain also sets the shared current layer
 * while it draws.
 */
#include "Ze_utility2.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Pl_messaggi.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"
#include "Ze_utility.h"

// ---------------------------------------------------------------------------
// Pens and brushes with one save slot each (a save overwrites it).

namespace {
// Until the first save, a restore gives these initial values. The slot belongs to no particular
// target: what is saved from one can be restored to another.
struct SlotPennello {
    TColor colore = clWhite;
    TBrushStyle stile = bsSolid;
} pennelloSalvato;

struct SlotPenna {
    TColor colore = clBlack;
    int32_t spessore = 1;
    TPenStyle stile = psSolid;
} pennaSalvata;
}  // namespace

void ScegliPennello(Ze_Dxf* dxf, TColor colore, TBrushStyle stile, int salva) {
    if (!dxf) return;
    if (dxf->Brush) {
        if (salva) {
            pennelloSalvato.colore = dxf->Brush->Color;
            pennelloSalvato.stile = dxf->Brush->Style;
        }
        dxf->Brush->Color = colore;
        dxf->Brush->Style = stile;
    }
    // Set even without a Brush object, so a target that has only the colour field still receives
    // the choice. The style has no such field here.
    dxf->ColorePennello = colore;
}

// The thickness is kept twice: Pen->Width takes it truncated, SpessorePenna takes it as a double
// and at least 0.1. A thickness of 0.5 gives Width 0 and SpessorePenna 0.5; a thickness of 0 gives
// 0 and 0.1.
void ScegliPenna(Ze_Dxf* dxf, TColor colore, TPenStyle stile, double spessore, int salva) {
    if (!dxf) return;
    if (dxf->Pen) {
        if (salva) {
            pennaSalvata.colore = dxf->Pen->Color;
            pennaSalvata.spessore = dxf->Pen->Width;
            pennaSalvata.stile = dxf->Pen->Style;
        }
        dxf->Pen->Style = stile;
        dxf->Pen->Color = colore;
        dxf->Pen->Width = static_cast<int>(spessore);
    }
    dxf->ColorePenna = colore;
    dxf->SpessorePenna = Massimo(spessore, 0.1);
}

// The two flags act independently, and a restore leaves the slots as they are, so it can be
// repeated. The restored thickness is the whole-number Width read at the save.
void RipristinaPennaPennello(Ze_Dxf* dxf, int pennello, int penna) {
    if (!dxf) return;
    if (pennello) {
        if (dxf->Brush) {
            dxf->Brush->Color = pennelloSalvato.colore;
            dxf->Brush->Style = pennelloSalvato.stile;
        }
        dxf->ColorePennello = pennelloSalvato.colore;
    }
    if (penna) {
        if (dxf->Pen) {
            dxf->Pen->Color = pennaSalvata.colore;
            dxf->Pen->Width = pennaSalvata.spessore;
            dxf->Pen->Style = pennaSalvata.stile;
        }
        dxf->ColorePenna = pennaSalvata.colore;
        dxf->SpessorePenna = pennaSalvata.spessore;
    }
}

// ---------------------------------------------------------------------------
// Walks over a window's controls.

namespace {
using Azione = void (*)(CampoLegato&);

// Applies the action only to an edit with a bound field; other controls and unbound edits are
// passed over, so callers can hand over any child without testing it.
void Edit(ControlloForm& c, Azione azione) {
    if (c.Tipo() == tcEdit)
        if (CampoLegato* campo = c.Campo()) azione(*campo);
}

void EditFigli(ControlloForm& c, Azione azione) {
    c.PerOgniFiglio([&](ControlloForm& d) { Edit(d, azione); });
}

// A child of a tab sheet or panel: a panel one level deep, or an edit.
void PannelloOEdit(ControlloForm& d, Azione azione) {
    if (d.Tipo() == tcPanel)
        EditFigli(d, azione);
    else
        Edit(d, azione);
}

// Goes down by fixed levels, not recursively. Edits are reached directly in the window, in a tab
// sheet or panel, in a panel inside either of these, and in a top-level group box; gruppiAnnidati
// adds one group box inside another. A group box placed in a tab sheet or panel is not entered, so
// a form with deeper nesting needs a new case here.
void Cammina(ControlloForm* finestra, Azione azione, bool soloTabVisibili, bool gruppiAnnidati) {
    if (!finestra) return;
    finestra->PerOgniFiglio([&](ControlloForm& c) {
        switch (c.Tipo()) {
            case tcPageControl:
                c.PerOgniFiglio([&](ControlloForm& t) {
                    // This return leaves only the lambda for the current child: the walk goes on
                    // with the next sheet.
                    if (t.Tipo() != tcTabSheet || (soloTabVisibili && !t.TabVisibile())) return;
                    t.PerOgniFiglio([&](ControlloForm& d) { PannelloOEdit(d, azione); });
                });
                break;
            case tcPanel:
                c.PerOgniFiglio([&](ControlloForm& d) { PannelloOEdit(d, azione); });
                break;
            case tcGroupBox:
                if (gruppiAnnidati) {
                    c.PerOgniFiglio([&](ControlloForm& d) {
                        if (d.Tipo() == tcGroupBox)
                            EditFigli(d, azione);
                        else
                            Edit(d, azione);
                    });
                } else {
                    EditFigli(c, azione);
                }
                break;
            case tcEdit:
                Edit(c, azione);
                break;
            default:
                break;
        }
    });
}
}  // namespace

// Reads edits on visible tabs only, so fields bound to a hidden sheet keep their values; group
// boxes inside group boxes are not entered.
void AcquisisciValoriForm(ControlloForm* finestra) {
    Cammina(finestra, [](CampoLegato& c) { c.GetValue(); }, true, false);
}

// Wider than the reading walk: hidden tabs and nested group boxes are refreshed too.
void AggiornaValoriForm(ControlloForm* finestra) {
    Cammina(finestra, [](CampoLegato& c) { c.Aggiorna(); }, false, true);
}

// ---------------------------------------------------------------------------
// Fonts.

TFont* CreaFontDaLogFont(const LOGFONT& lf, TColor colore) {
    // The caller owns the new font. The colour is a separate argument because a LOGFONT carries
    // none.
    TFont* f = new TFont;
    f->AssegnaLogFont(lf);
    f->Color = colore;
    return f;
}

// A null font leaves a value-initialised LOGFONT. The escapement is in tenths of a degree, so 900
// is a quarter turn, and the orientation gets the same angle so that the characters turn together
// with their baseline.
void LogFontDaFont(LOGFONT& lf, const TFont* font, int escapement) {
    lf = LOGFONT();
    if (!font) return;
    lf.lfHeight = font->Height;
    lf.lfWidth = 0;
    lf.lfEscapement = escapement;
    lf.lfOrientation = escapement;
    lf.lfWeight = font->Style.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font->Style.Contains(fsItalic) ? 1 : 0;
    lf.lfUnderline = font->Style.Contains(fsUnderline) ? 1 : 0;
    lf.lfStrikeOut = font->Style.Contains(fsStrikeOut) ? 1 : 0;
    lf.lfCharSet = static_cast<uint8_t>(font->Charset);
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH;
    // Bounded copy: a longer name is cut and the field always ends with NUL.
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", font->Name.c_str());
}

void ImpostaFontCanvas(TCanvas* canvas, int escapement, const TFont* font) {
    if (!canvas || !font) return;
    LOGFONT lf;
    LogFontDaFont(lf, font, escapement);
    // Read before the assignment, so the colour holds even when the font passed is the canvas's
    // own.
    TColor colore = font->Color;
    canvas->Font->AssegnaLogFont(lf);
    canvas->Font->Color = colore;
}

// ---------------------------------------------------------------------------
// Formatted texts.

namespace {
// The drawing loop relies on each marker being three characters long, with its kind in the third.
const char* const Marcatori[] = {"__S", "__B", "__I", "__U", "__R", "__P", "__A", "__C"};
}

// Answers the marker that occurs earliest in the text, not the first in the table: "ab__Bcd__S"
// gives "__B". A marker that is absent yields npos, which is never below the best position, so a
// text without markers gives an empty string.
std::string PrimoMarcatore(const std::string& testo) {
    size_t migliore = std::string::npos;
    std::string m;
    for (const char* c : Marcatori) {
        size_t p = testo.find(c);
        if (p < migliore) {
            migliore = p;
            m = c;
        }
    }
    return m;
}

// Each pass draws either the plain text before the first marker or one marked span, advancing x by
// the width drawn. The same marker opens and closes a span: "A__Bc__Bd" draws A plain, c bold and
// d plain. Other markers inside a span are drawn as text, and a span never closed runs to the end.
// The target is a copy but its Font is a pointer, so changes to the font reach the caller's object
// and must be undone after each span.
void DisegnaTestoFormattato(Ze_Dxf dxf, int x, int y, std::string testo, int cornice) {
    TCanvas* cv = dxf.Canvas;
    TFont* font = dxf.Font;
    auto larghezza = [&](const std::string& t) { return cv ? cv->TextWidth(t) : 0; };
    auto altezza = [&](const std::string& t) { return cv ? cv->TextHeight(t) : 0; };

    const int x0 = x;
    const std::string N = font ? font->Name : std::string();
    const int H = font ? font->Height : 0;
    const TColor K = font ? font->Color : clBlack;

    for (;;) {
        std::string m = PrimoMarcatore(testo);
        if (m.empty()) {
            dxf.Testo(x, y, testo, cornice);
            return;
        }
        size_t pos = testo.find(m);
        if (pos != 0) {
            std::string prima = testo.substr(0, pos);
            dxf.Testo(x, y, prima, cornice);
            x += larghezza(prima);
            testo.erase(0, pos);
            continue;
        }
        testo.erase(0, 3);
        size_t fine = testo.find(m);
        std::string parte = testo.substr(0, fine);
        const char tipo = m[2];

        // Style on; h is the text height before the height changes.
        int h = altezza(testo);
        switch (tipo) {
            case 'S': if (font) font->Name = "Symbol"; break;
            case 'B': if (font) font->Style = TFontStyles(fsBold); break;
            case 'I': if (font) font->Style = TFontStyles(fsItalic); break;
            case 'U': if (font) font->Style = TFontStyles(fsUnderline); break;
            case 'R':
                x = x0;
                y -= h;
                break;
            case 'P':
                y = static_cast<int>(y - h / 2.0);
                if (font) font->Height = H / 2;
                break;
            case 'A':
                y = static_cast<int>(y + h / 4.0);
                if (font) font->Height = H / 2;
                break;
            case 'C': if (font) font->Color = clRed; break;
            default: break;
        }

        dxf.Testo(x, y, parte, cornice);
        x += larghezza(parte);
        testo.erase(0, fine == std::string::npos ? testo.size() : fine + 3);

        // Style off.
        switch (tipo) {
            case 'S': if (font) font->Name = N; break;
            case 'B':
            case 'I':
            case 'U': if (font) font->Style = TFontStyles(); break;
            case 'P':
                // The full height must be back before measuring, so that h cancels the shift made
                // on entry: with h = 20 and y = 100 the span is drawn at 90 and y returns to 100.
                // The 'A' case mirrors this with a quarter of the height, 105 and back.
                if (font) font->Height = H;
                h = altezza(testo);
                y = static_cast<int>(y + h / 2.0);
                break;
            case 'A':
                if (font) font->Height = H;
                h = altezza(testo);
                y = static_cast<int>(y - h / 4.0);
                break;
            case 'C': if (font) font->Color = K; break;
            default: break;
        }

        if (testo.empty()) {
            if (font) font->Name = N;
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Dimension lines.

namespace {
// Fixed notation with a decimal point whatever the locale. Non-finite values are written as 0 and
// decimals are held to 0..15; the longest double then needs 326 characters, within the buffer.
std::string FormattaValore(double v, int decimali) {
    if (!std::isfinite(v)) v = 0.0;
    if (decimali < 0) decimali = 0;
    if (decimali > 15) decimali = 15;
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimali);
    if (r.ec != std::errc()) return "0";
    return std::string(buf, r.ptr);
}
}  // namespace

// Draws n - 1 segments along y = c (direzione 1) or x = c, and answers how many texts were
// written. Positions come from the shifted points, values from misure when given, which must then
// hold n points. A single point gives one tick and 0.
int DisegnaQuota(Ze_Dxf dxf, const PuntoR* punti, int n, int direzione, double c, TipoUnita k, int decimali,
                 const TFont* font, PuntoR offset, int segno, double divisore, int piccolaUnita,
                 const PuntoR* misure) {
    if (!punti || n < 1) return 0;
    TCanvas* cv = dxf.Canvas;
    const bool orizzontale = direzione == 1;

    // Drawn points (shifted) and measure points, sorted along the chain and
    // brought onto its line.
    std::vector<PuntoR> D(static_cast<size_t>(n)), M(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        D[static_cast<size_t>(i)] = punti[i] + offset;
        M[static_cast<size_t>(i)] = misure ? misure[i] : punti[i];
    }
    // Both arrays are sorted separately and then paired by index, so the measure points must
    // follow the same order along the chain as the drawn ones.
    OrdinaPunti(D.data(), n, orizzontale ? 0 : 1);
    OrdinaPunti(M.data(), n, orizzontale ? 0 : 1);
    for (int i = 0; i < n; ++i) {
        if (orizzontale) {
            D[static_cast<size_t>(i)].y = c;
            M[static_cast<size_t>(i)].y = c;
        } else {
            D[static_cast<size_t>(i)].x = c;
            M[static_cast<size_t>(i)].x = c;
        }
    }

    if (segno != 1 && segno != -1) ShowMessage(Testo("Errore : Quota linea", "Error : Dimension line"));

    int corretti = 0;
    double f = FattoreConversione(k, decimali, &corretti);

    const int escapementTesto = orizzontale ? 0 : -900 * segno;
    if (cv) {
        cv->SetTextAlign(TA_BOTTOM | TA_CENTER);
        ImpostaFontCanvas(cv, escapementTesto, font);
    }
    const PuntoR mezzoTacca = orizzontale ? PuntoR(0.0, 5.0) : PuntoR(5.0, 0.0);
    LayerCorrenteDxf = 4;

    auto tacca = [&](PuntoR p) {
        dxf.Linea(static_cast<int>(p.x - mezzoTacca.x), static_cast<int>(p.y - mezzoTacca.y),
                  static_cast<int>(p.x + mezzoTacca.x), static_cast<int>(p.y + mezzoTacca.y));
    };

    int scritti = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const PuntoR a = D[static_cast<size_t>(i)], b = D[static_cast<size_t>(i) + 1];
        tacca(a);
        dxf.LineaPunti(a.ConvertiTPoint(1.0), b.ConvertiTPoint(1.0));
        const PuntoR ma = M[static_cast<size_t>(i)], mb = M[static_cast<size_t>(i) + 1];
        // One of the two differences is 0, since all points were brought onto the line, and
        // sorting makes the other non-negative: x from 100 to 350 gives 250. Coincident points
        // keep their tick and line but get no text.
        double L = (mb.y - ma.y) + (mb.x - ma.x);
        if (L < 0.001) continue;

        PuntoR medio = a.PuntoMedio(b);
        int xt = static_cast<int>(medio.x);
        int yt = static_cast<int>(medio.y);
        // piccolaUnita replaces the scale, it does not add to it: LUNG1 then uses 1 instead of
        // 0.01, and LUNG2 uses 0.1. With f and divisore 1, a LUNG1 length of 250 without the flag
        // is written as 2.5, with as many decimals as corretti says.
        double u = k == LUNG1 ? 0.01 : 1.0;
        if (piccolaUnita) u = k == LUNG2 ? 0.1 : 1.0;
        std::string testo = FormattaValore(u * L / f / divisore, corretti);

        int h = cv ? cv->TextHeight(testo) : 0;
        // A text wider than its length is turned a quarter from the chain's usual direction, with
        // alignment and position changed to suit. Font and alignment are put back after drawing,
        // because the next segment measures its text with them.
        bool girato = cv && L < cv->TextWidth(testo);
        if (girato) {
            if (orizzontale) {
                ImpostaFontCanvas(cv, -900 * segno, font);
                xt += h / 2;
                cv->SetTextAlign(TA_BOTTOM | TA_LEFT);
            } else {
                ImpostaFontCanvas(cv, 0, font);
                yt -= h / 2;
                cv->SetTextAlign(TA_BOTTOM | TA_RIGHT);
            }
        }
        if (orizzontale)
            yt += h / 10;
        else
            xt -= h / 10;
        dxf.Testo(xt, yt, testo, 0);
        ++scritti;
        if (girato) {
            ImpostaFontCanvas(cv, escapementTesto, font);
            cv->SetTextAlign(TA_BOTTOM | TA_CENTER);
        }
    }
    // The loop ticks only the first point of each segment, so the last point of the chain is
    // ticked here.
    tacca(D[static_cast<size_t>(n) - 1]);
    LayerCorrenteDxf = 0;
    return scritti;
}

// ---------------------------------------------------------------------------
// Logical fonts in the files

namespace {

// One list serves both writing and reading, so the two cannot differ in order or width; changing
// it changes the file layout. The face name is not among these fields and has to be stored by the
// caller.
template <class S, class F>
void ElencoCampiLogFont(S& s, F& f) {
    s.I32(f.lfHeight);
    s.I32(f.lfWidth);
    s.I32(f.lfEscapement);
    s.I32(f.lfOrientation);
    s.I32(f.lfWeight);
    s.U8(f.lfItalic);
    s.U8(f.lfUnderline);
    s.U8(f.lfStrikeOut);
    s.U8(f.lfCharSet);
    s.U8(f.lfOutPrecision);
    s.U8(f.lfClipPrecision);
    s.U8(f.lfQuality);
    s.U8(f.lfPitchAndFamily);
}

}  // namespace

void ScriviCampiLogFont(BinWriter& w, const LOGFONT& f) { ElencoCampiLogFont(w, f); }

// Success is tested once, after all the fields, so the contents of f count only when the answer is
// true.
bool LeggiCampiLogFont(BinReader& r, LOGFONT& f) {
    ElencoCampiLogFont(r, f);
    return r.Ok();
}
