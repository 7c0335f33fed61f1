// The RTF writer of the reports: the twenty text styles (cOpzFormato), the
// document writer (GeneratoreRelazione) with its prologue, titles, tab-stop
// paragraphs and JPEG pictures, and the bordered tables (TABLE).
//
// Texts inside the program are UTF-8. Everything that reaches the document
// goes through one routine (CodificaRtf): characters of Windows-1252 become
// those bytes, any other character "\uN?", and a user text (TestoRtf) has
// its "\", "{" and "}" escaped besides. The document is composed in memory
// and, once it grows past a few megabytes, written as it goes to a temporary
// file beside the report; at the end that file is renamed over the old one,
// so that a failed write leaves the previous report as it was. Line ends are
// CR LF, numbers are written in the C locale. The keeping of lines, of
// headings and of introductions reads the paragraphs in memory once, as
// they are written, through the reader of the writer's own marks
// (MarcheRelazione.h).
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "MarcheRelazione.h"
#include "Pl_canvas.h"

class LavoroLungo;

// ---------------------------------------------------------------------------
// Text styles.

// Number of report styles.
constexpr int NUMERO_STILI_RELAZIONE = 20;

// Style indices the chapters name.
enum : int {
    STILE_TITOLO_13 = 12,          // marked values
    STILE_NO = 13,                 // titles of level -1
    STILE_CORPO_TESTO = 14,
    STILE_SIMBOLOGIA = 15,
    STILE_TESTATA_TABELLA = 16,
    STILE_UNITA_TABELLA = 17,
    STILE_CORPO_TABELLA = 18,
    STILE_VERIFICHE = 19,          // failed checks; its background colours the table borders
};

// One text style of the report.
struct StileRelazione {
    int32_t Allineamento = 0;   // 0 justified, 1 left, 2 centred, 3 right
    int32_t ColoreTesto = 0;    // red in the low byte
    int32_t ColoreSfondo = 0;
    LOGFONT Font;               // height 0: no font set yet
    std::string FormatoRtf;     // character format, built when a document is created

    // Gives the style the base font with the size and attributes, and both
    // colours. The base font's size and style are changed in passing.
    static void Imposta(StileRelazione& stile, TFont& base, int punti, TFontStyles attributi, int32_t testo,
                        int32_t sfondo);
};

class cOpzFormato {
public:
    int32_t NumeroStili = NUMERO_STILI_RELAZIONE;
    std::array<StileRelazione, NUMERO_STILI_RELAZIONE> Stili{};
    int32_t FormatoColonne = 1;  // 0 tab stops, 1 tables

    // The defaults from the base font (face and character set): sizes,
    // attributes and colours of the twenty styles; alignments unchanged.
    void CaricaPredefiniti(TFont& base);
    // The defaults from the program's base font (Tahoma).
    void CaricaPredefiniti();
    int IndiceStile(int i) const { return i; }
    // The name of style i in the stylesheet ("Titolo 01" ...).
    static const char* NomeStile(int i);
};

// The styles of every report of the run (memory only).
extern cOpzFormato OpzFormato;

// The size in points of a logical font of the styles (the inverse of the
// size-to-height conversion).
int PuntiFont(const LOGFONT& f);
// The character format of a style: "\f" i+2 "\cf" i+2, the alignment word
// (styles 0 to 16), "\fs" 2 x size, then "\b", "\i", "\ul", "\strike".
std::string FormatoStile(const StileRelazione& s, int i);

// ---------------------------------------------------------------------------
// Text into RTF.

// The one routine that turns UTF-8 into document bytes: Windows-1252
// characters as their bytes, others as "\uN?" (surrogate pairs beyond the
// basic plane). With `testo` set the text is a user text: "\", "{" and "}"
// are escaped, a tab becomes "\tab " and other control characters a blank.
// Without it the text is the program's own RTF markup, left as it is except
// that a character of the Symbol font written as its key, "{\f1 g}" (or
// "{\f1 ò}" for the integral, key 0xF2), gets its Unicode value with the key
// as fallback ("{\f1\uc1\u947 g}", "{\f1\uc1\u8747 \'f2}") so that a
// reader without that face still shows it.
std::string CodificaRtf(const std::string& utf8, bool testo);
// A user text for the document (CodificaRtf with `testo` set).
std::string TestoRtf(const std::string& utf8);
// A number in fixed notation with the decimals, C locale ("%.2f"); from
// `grande` up (in magnitude) with the power of ten ("1.000e+300"), so that
// no value a file may hold writes hundreds of digits into the document.
std::string NumeroRtf(double v, int decimali, double grande = 1e15);
// A number of a column that holds `caratteri` characters (at least 7): in
// fixed notation with the decimals where it fits, else with the power of
// ten and as many decimals as fit ("1.00e+300" in nine), so that no digit
// wraps onto a line of its own.
std::string NumeroColonna(double v, int decimali, int caratteri);
// Millimetres to twips: round(mm x 56.7).
int Twip(double mm);
// Tells the user, in the program's language, that memory ran out while the
// report of the path was composed (and whether an old file stays).
void MessaggioMemoriaRelazione(const std::string& percorso);

// ---------------------------------------------------------------------------
// The document writer.

// How the writer makes a paragraph keep with the next one after it was
// composed (GeneratoreRelazione::TieniRighe): before its first character an
// optional hyphen, which shows nothing, in a group that keeps (LibreOffice
// takes the property where the text begins), and its "\par" in a group
// that keeps, opened by TENUTA_PAR and closed after the word (Word takes it
// there).
inline constexpr const char* TENUTA_TESTO = "{\\keepn\\-}";
inline constexpr const char* TENUTA_PAR = "{\\keepn ";

class GeneratoreRelazione {
public:
    bool Inglese = false;
    std::vector<std::string> Titoli;  // every title written, in order
    std::vector<int> Livelli;         // the level of every title, in order

    // Prepares a document for the path (its folder is created when missing;
    // when that fails the message says so and ok becomes false) and writes
    // the prologue: font and colour tables, stylesheet of the styles (a copy
    // of `stili` is kept), document information, page set-up and header.
    // The title is "Calculation report" when English, otherwise "Esportazione
    // dati" with the export flag, otherwise "Relazione di calcolo".
    GeneratoreRelazione(bool* ok, const std::string& percorso, const char* prodotto, bool inglese, int esporta,
                        const cOpzFormato& stili = OpzFormato);
    GeneratoreRelazione(const GeneratoreRelazione&) = delete;
    GeneratoreRelazione& operator=(const GeneratoreRelazione&) = delete;
    // A document never closed leaves no temporary file behind.
    ~GeneratoreRelazione();

    // The bytes kept in memory before they go to the temporary file.
    size_t SogliaScrittura = size_t(4) << 20;
    // The long work the document is written in. While a document written
    // through its temporary file goes to the disk at the end (a wait of up
    // to seconds for hundreds of megabytes, made on a thread of its own),
    // Chiudi asks its Prosegui at once and then every few milliseconds until
    // the disk has the file. No: the document is given up there (the
    // temporary file removed, the old file as it was, no message) and
    // Chiudi answers false. Null: Chiudi waits.
    LavoroLungo* Lavoro = nullptr;

    // Program markup (CodificaRtf without `testo`); "\n" becomes CR LF.
    void Accoda(const std::string& rtf);
    // A user text, escaped.
    void AccodaTesto(const std::string& testo);

    // A numbered title with the bookmark _Toc<n>: "\page " for level 0 with
    // the new-page flag, else "\par "; level -1 takes the style "Stile NO".
    // The title keeps with the text that follows it (LegaAlSeguente).
    void Titolo(const std::string& testo, int livello, bool nuovaPagina);
    // The paragraphs that end before the next visible text (the one being
    // written, a heading or a table header, and the empty ones after it)
    // keep with the next paragraph: each of their "\par" is written as
    // "{\keepn\par}", so that the property does not reach later paragraphs.
    // A word processor may read the property where a paragraph begins: the
    // text of the paragraph being written, when it is still in memory and
    // made of whole groups, is wrapped in "{\keepn ...}" as well.
    void LegaAlSeguente();
    // The introduction of what is written next (a table): the last
    // `paragrafi` paragraphs with text before this point, and the empty ones
    // after them, keep with it. The walk back stops at a table row, a page
    // break, a picture or the page header, at a paragraph that already keeps
    // with the next one (a title's), and at the start of what is still in
    // memory (which holds them until then: Riversa). Each paragraph gets
    // "\keepn" where its text begins (where LibreOffice reads it) and
    // before its "\par" (where Word reads it), where the property is not in
    // force already.
    void LegaIntroduzione(int paragrafi);
    // "\par{\qj\keep" ("\ql", "\qc", "\qr" for 1, 2, 3) and "\par}": a group
    // of paragraphs kept together (a formula's lines, a figure and its
    // caption), each of them before the last that shows anything kept with
    // the next (TieniRighe).
    void ApriParagrafo(int allineamento);
    void ChiudiParagrafo();
    // Opens a paragraph group with tab stops at the positions (mm; a negative
    // one ends the list) of one kind (0 left, 1 centred, 2 right), or one
    // kind per position by letter ("L", "C", "R"; missing letters are left).
    void Tabulazioni(int tipo, std::initializer_list<double> posizioni);
    void TabulazioniMiste(const std::string& tipi, std::initializer_list<double> posizioni);
    // "\par }\par ".
    void ChiudiTabulazioni();
    // "{\b " text "}", the text escaped.
    void Grassetto(const std::string& testo);
    // A line by an underlined tab up to b (mm), from a when not 0.
    void LineaFirma(double a, double b);
    // The picture group of a JPEG: scale w x 57 x 100 / (W x 15) percent,
    // the bytes in lines of at most 64 as upper-case hexadecimal. Empty when
    // there are no bytes or no pixel width.
    static std::string Immagine(const std::vector<uint8_t>& jpeg, int larghezzaMm, int larghezzaPixel,
                                int altezzaPixel);

    // Ends the document: the empty paragraphs at its end go (past a full
    // page they would make a blank one), the last paragraph with text is the
    // last one (after a table, a paragraph one point high), and the
    // document's group closes.
    void FineDocumento();

    // A mark at the end of what is written so far, to put markup there later
    // (a table's piece cut after its rows were written): it moves with what
    // it marks, and the bytes from the first mark on stay in memory until
    // the marks are released (FineDocumento forgets them). Answers its
    // number.
    size_t Segno();
    // Puts program markup at the mark (before what it marks); false when
    // the place went to the disk already or the mark was released.
    bool InserisciAlSegno(size_t segno, const std::string& rtf);
    // Releases the marks made before the mark `primo` (all of them without).
    void RilasciaSegni(size_t primo = SIZE_MAX);

    // The character format of style i (empty outside 0..19).
    const std::string& FormatoRtf(int i) const;
    const cOpzFormato& Stili() const { return stili_; }

    // Writes the document through a temporary file renamed over the old one.
    // True when the file holds it; otherwise the message names the path and
    // the old file stays. Once only: later calls answer the first result.
    bool Chiudi();
    // Gives the document up (memory ran out while composing it, or the
    // user stopped it: memoria false): nothing is written, the temporary
    // file is removed, the old file stays, and for memory the message says
    // why in the program's language. Chiudi then answers false.
    void Abbandona(bool memoria = true);
    // The bytes of the document (cp1252, CR LF): those composed so far, or
    // once a streamed document is closed, the file read back.
    const std::string& Contenuto() const;
    // How many bytes the document holds so far: a table compares it to tell
    // whether its last row is still the last thing written.
    size_t Scritti() const { return scritti_; }
    const std::string& Percorso() const { return percorso_; }
    bool Aperto() const { return aperto_; }

protected:
    std::string file_;

private:
    std::string percorso_;
    cOpzFormato stili_;
    bool aperto_ = false;
    bool chiuso_ = false;
    bool scritto_ = false;
    bool legaSeguente_ = false;
    size_t scritti_ = 0;
    std::FILE* temporaneo_ = nullptr;  // open once the document went to disk
    bool riversato_ = false;
    bool erroreScrittura_ = false;
    bool fermatoSuDisco_ = false;  // given up while it waited for the disk
    // The marks not released, in the order they were made (the first one
    // numbered primoSegno_): where they stand in the bytes in memory,
    // SIZE_MAX once that went to the disk.
    std::deque<size_t> segni_;
    size_t primoSegno_ = 0;
    size_t trattenuti_ = 0;  // the bytes left in memory by the last write to the disk
    // Where the keeping of lines left off at the last write to the disk: the
    // groups open there (TieniRighe) and whether a block of text went on.
    std::string gruppiRighe_;
    bool bloccoAperto_ = false;
    // The paragraphs of the bytes in memory read so far (the last one
    // unfinished), and how many bytes they were read from: the one reading
    // of what was written that the keeping of lines, of introductions and
    // of headings and the document's end all look at.
    std::vector<ParagrafoRtf> paragrafi_;
    size_t letti_ = 0;
    mutable std::string letto_;

    // Moves the bytes in memory to the temporary file (opened the first
    // time): all of them, or those before InizioLegabile and the first mark.
    void Riversa(bool tutto = false);
    // The lines of text that go to the file keep together: in the bytes in
    // memory up to `fine` (the document's end with `ultimo`), the first
    // line of a block of paragraphs with the next one and its last lines
    // together, a heading and its introduction with the first lines they
    // introduce, the paragraphs of a group kept together, and the last
    // lines before a page break or the end; each such paragraph keeps with
    // the next one where LibreOffice and Word read the property. Before the
    // end only the paragraphs whose keeping no later text can change are
    // done: answers where they end, with the markup put in (what may go to
    // the disk).
    size_t TieniRighe(size_t fine, bool ultimo);
    // Puts markup at positions of the bytes in memory, all in one pass;
    // the marks move with them.
    void Inserisci(std::vector<std::pair<size_t, std::string>>& inserti);
    size_t PrimoSegno() const;
    // Where the paragraphs in memory that LegaIntroduzione may change begin.
    size_t InizioLegabile();
    // The paragraphs of the bytes in memory: those read before, and the
    // bytes written since read on from the last one.
    const std::vector<ParagrafoRtf>& Paragrafi();
    // The paragraphs from the one that holds the position on (all of them
    // without) are read again: the bytes there changed.
    void DimenticaParagrafi(size_t posizione);
    void DimenticaParagrafi();
    // Ends the temporary file and renames it over the report; true on success.
    bool ChiudiTemporaneo();
    void RimuoviTemporaneo();

    void AccodaGrezzo(const std::string& byte);
    // The markup with the paragraph ends before its first visible text kept
    // with the next paragraph; clears the request at that text.
    std::string Lega(const std::string& rtf);
    void PreparaStili();
    void ScriviIntestazione(const char* prodotto, int esporta);
    void ScriviTabellaFont();
    void ScriviTabellaColori();
};

// ---------------------------------------------------------------------------
// Tables.

// How a table holds together on the pages. LibreOffice does not repeat the
// header rows ("\trhdr") of a table read from RTF, so a long table is
// written in pieces that never break: each piece starts with the header and
// units rows, every row of it keeps with the next one ("\keepn" in its
// paragraphs, which LibreOffice and Word both honour for table rows) and no
// row breaks across pages ("\trkeep"). A page break can then fall only
// between pieces (a hairline paragraph between them), so every page that
// continues a table starts with its header, a row never sits alone at the
// top of a page, and a table no longer than a piece stays whole. The first
// piece keeps with the text that introduces it (LegaIntroduzione).
//
// The pieces are cut once their rows are written (the bytes of an open
// piece stay in memory, GeneratoreRelazione::Segno): each one as long as a
// piece may be, and the rest, at the table's end, in two halves as near in
// lines as the rows allow, so that no piece holds a lone row under its
// repeated header and the pieces of a table are alike. A table up to half
// as long again as a piece is not cut at all (the thirty slices of a
// surface stay under one header).
//
// The text lines of the body rows of a piece at most, for a body style of 6
// points (a fifth of a page, about: what a page leaves empty when a piece
// goes on on the next one): a larger style takes fewer lines, in
// proportion. A row takes as many lines as its tallest cell: each of its
// paragraphs wrapped at the column's width, a character taking half an em
// on average.
constexpr int RIGHE_PER_TABELLA = 20;
// The paragraphs of the introduction that keep with a table.
constexpr int PARAGRAFI_INTRODUZIONE = 2;

class TABLE {
public:
    std::vector<int> LarghezzeColonne;  // twips; empty when no columns
    int NumeroColonne = 0;
    std::string AllineamentiTestata;    // one letter a column: C, J, L, R
    std::string AllineamentiCorpo = std::string(32, 'L');
    std::string AllineamentiVerticali = std::string(32, 'T');  // T, C, B
    int PosizioneRiga = 0;              // -1 left, 0 centred, 1 right
    int RientroRiga = 0;                // twips
    int MargineSinistro = 57;
    int MargineDestro = 57;

    explicit TABLE(int = 0) {}

    void Svuota();
    // Defines n columns (1..32) with the letters (null keeps the stored
    // ones); each column 170 / n mm wide. On a bad count or letter string the
    // message says so and the table stays as it was; answers false.
    bool Colonne(int n, const char* testata, const char* corpo, const char* verticali);
    // Widths in whole millimetres from the first column (a negative one ends
    // the list); columns beyond the list keep their width.
    void Larghezze(std::initializer_list<int> mm);
    // Header, units and body rows: the cells as a list or split at "#". A row
    // whose cell count differs from the columns is not written (message).
    // The first row of a table keeps its introduction with it; a body row
    // that would overfill the piece starts a new one.
    void RigaTestata(GeneratoreRelazione& g, const std::string& celle);
    void RigaUnita(GeneratoreRelazione& g, const std::string& celle);
    void Riga(GeneratoreRelazione& g, const std::string& celle);
    void RigaTestata(GeneratoreRelazione& g, const std::vector<std::string>& celle);
    void RigaUnita(GeneratoreRelazione& g, const std::vector<std::string>& celle);
    void Riga(GeneratoreRelazione& g, const std::vector<std::string>& celle);
    // The last piece cut, "\pard\plain", the format of the body text,
    // "\par ", then Svuota.
    void Chiudi(GeneratoreRelazione& g);
    // The text lines of the body rows of a piece at most, in the document's
    // styles.
    static int RighePezzo(const GeneratoreRelazione& g);
    // The row definition ("\trowd" to the last "\cellx") of a header (0),
    // units (1) or body (2) row; no row breaks across pages ("\trkeep").
    std::string DefinizioneRiga(int tipo) const;

    std::string AllineamentoTestata(int j) const;
    std::string AllineamentoCorpo(int j) const;
    std::string AllineamentoVerticale(int j) const;
    std::string AllineamentoRiga() const;

private:
    void ScriviRiga(GeneratoreRelazione& g, const std::vector<std::string>& celle, int tipo);
    // Cuts the open piece before its row k: the hairline and the header
    // rows go in before it; the rows before it leave the piece.
    void Taglia(size_t k);
    // The open piece's end: cut in halves when longer than a piece; the
    // marks released.
    void ChiudiPezzo();

    // The definition of the last row written, and where the document ended
    // after it: a row straight after it with the same definition leaves it
    // out, as RTF lets a row take the definition of the row before.
    std::string definizioneScritta_;
    GeneratoreRelazione* documento_ = nullptr;
    size_t fineUltimaRiga_ = 0;
    // The header and units rows of the current table, as written; the body
    // rows of its open piece (the mark where each begins, its text lines,
    // whether it carries its definition) and their lines.
    std::vector<std::string> testate_;
    struct RigaPezzo {
        size_t segno;
        int righe;
        bool definita;
    };
    std::vector<RigaPezzo> pezzo_;
    int righeCorpo_ = 0;
    bool tagliata_ = false;  // the table has a piece cut before the open one
};
