// The page layouter: drawings of the results window placed on printer pages
// at a chosen drawing scale, to be composed, reviewed and printed in the
// print preview. One object of the project state; not stored in the
// project files, cleared whenever the project state is freed.
//
// A placed drawing keeps the logical coordinates in which the results
// window paints it (model metres times the drawing scale factor, y upward).
// A page is a rectangle of the same units, origin at the top-left corner of
// the printable area, x from 0 to the page width, y from minus the page
// height up to 0.
#pragma once
#include <cstdint>

#include "U_gestionedidascalie.h"
#include "U_libgeom.h"
#include "U_liste.h"
#include "Ze_region.h"

class Ze_Dxf;

// A picture a placed drawing may carry (a bitmap of the print preview); the
// placed drawing owns it and deletes it.
class ImmagineImpaginata {
public:
    virtual ~ImmagineImpaginata() = default;
};

// One drawing placed by the layouter. Records are copied whole; the layouter
// owns the records and each record its picture.
struct DisegnoImpaginato {
    int32_t Id = -1;             // nothing reads it
    int32_t Vista = 0;           // view code of the results window painted
    int32_t Combinazione = -1;   // combination number, -1 none
    ImmagineImpaginata* Immagine = nullptr;  // owned picture or null
    RettangoloR Ingombro;        // extent box, drawing logical units
    PuntoR Posizione;            // page position of the drawing's logical origin
    int32_t Pagina = -1;         // page index from 0; -1 not placed yet
    double FattoreScala = 1.0;   // not read
    int32_t Attivo = 1;          // not read
    int32_t Superficie = -1;     // current analysed surface when inserted
    int32_t Riservato = -1;      // drawing to replace; not read

    // The default record: indices -1, no picture, position (0, 0), page -1,
    // factor 1, active, surface -1.
    void Inizializza();
};

class IMPAGINATORE {
public:
    double Scala = 100.0;         // scale denominator N: 1 cm of paper shows N cm of model
    int32_t ModoInserimento = 0;  // 0 update the drawing, 1 always insert, 2 do not insert when present
    int32_t CentraOrizzontale = 1;  // centre new drawings on the page width
    int32_t CentraVerticale = 1;    // centre the drawings of every page vertically
    double Distanza = 1.0;        // gap between stacked drawings, cm of paper
    double PassoSnap = 0.5;       // snap step of dragged drawings, cm of paper
    int32_t SnapAttivo = 1;
    int32_t Riposiziona = 0;      // place the drawings again after a change of scale
    int32_t NumeroPagine = 0;
    int32_t NumeroDisegni = 0;
    DisegnoImpaginato* Disegni = nullptr;  // NumeroDisegni records (malloc family)
    Lista<DIDASCALIA> Didascalie;  // page captions; Vista holds the page index
    // The drawing cut in the print preview and not pasted yet, -1 none; the
    // deletions keep it pointing at the same drawing (or forget it).
    int32_t Tagliato = -1;

    IMPAGINATORE() = default;
    // Deletes the drawings with their pictures; the caption list goes with it.
    ~IMPAGINATORE();
    IMPAGINATORE(const IMPAGINATORE&) = delete;
    IMPAGINATORE& operator=(const IMPAGINATORE&) = delete;

    // Appends a copy of the record, which hands its picture over (the
    // caller's pointer becomes null). The new count, or 0 when the memory
    // cannot be had (the picture then stays the caller's).
    int AggiungiDisegno(DisegnoImpaginato& d);
    // Deletes record i with its picture and closes the gap; the array is
    // freed when the count reaches 0. An index outside the array changes
    // nothing.
    void EliminaDisegno(int i);
    // Deletes every picture and frees the array; count 0, pages unchanged.
    void EliminaDisegni();
    // Empties the caption list, deletes the drawings and sets the pages to 0.
    void Azzera();
    // Pages = the highest page of a record + 1 (0 with none placed);
    // answers the drawing count.
    int ContaPagine();

    // Whether page k holds anything to print: a drawing or a shown page
    // caption.
    bool PaginaConDisegni(int k) const;

    // Centres the drawings of page k on the page width: each drawing's box
    // spans the middle of 0 .. PW.
    void CentraOrizzontalePagina(double pw, int k);
    // Vertical distribution of page k in a page of height PH: the span from
    // the highest top to the lowest bottom keeps its height and is centred,
    // the gaps between the drawings (highest first) become equal.
    void Impagina(double ph, int k);
    // Places the drawings not placed yet (page -1), in order, below the
    // drawings of the last page: the first drawing of the first page 10 units
    // below the page top, then one under the other with the gap; a drawing
    // that would reach below the page bottom opens a new page at its top,
    // unless its page holds nothing yet (a drawing taller than a page has a
    // page of its own, and no page is left empty before it). Centred
    // horizontally when asked. The pages are counted again.
    void PosizionaDisegni(double pw, double ph);
    // Snaps a drawing's position to the step (logical units): its left
    // origin column and its top edge.
    void AgganciaDisegno(int i, double passo);

    // Width or height of a page in logical units for the printable size in
    // millimetres at the scale 1:N with `scalaDisegno` units per metre.
    static int32_t DimensionePagina(double mm, double scala, double scalaDisegno);
};

// What the print preview needs of the graphical results window: the
// painting of a view through the drawing device, in logical units, with the
// caller's mapping placing it (the window's view is set back afterwards).
class PittoreViste {
public:
    virtual ~PittoreViste() = default;
    virtual void DisegnaVista(Ze_Dxf* dxf, int vista) = 0;
};

// The box of a placed drawing on its page: its extent moved to its position.
RettangoloR RiquadroPagina(const DisegnoImpaginato& d);

// Scale denominators of the preview's scale buttons, smallest first.
inline constexpr double ScaleAnteprima[] = {50, 100, 200, 250, 400, 500, 750, 800, 1000, 2000};
// The next denominator of the table after the scale (verso 1: the first
// larger one, smaller drawings) or before it (verso -1: the last smaller
// one); 0 when there is none.
double ScalaSuccessiva(double scala, int verso);
