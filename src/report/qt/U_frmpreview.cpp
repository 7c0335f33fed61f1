/*
 * Lays drawings out on paper pages, shows and edits the pages in a dialog and prints them.
 * DisegnaPaginaImpaginata paints a page both into the preview's image and onto the printer, so
 * both share one layout and one mapping from logical units. The dialog measures the drawings not
 * yet placed, has Imp place them, and then turns buttons and mouse input, passed on by
 * SuperficiePagina, into changes of Imp followed by a repaint. While something is dragged only an
 * outline moves; the page image is made again on release. The print button just raises the
 * caller's flag: StampaImpaginazione does the printing, from the choice of pages to the clean-up
 * after a failure.
 */
#include "U_frmpreview.h"
#include "Zelingua.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "Dati.h"
#include "Pl_cartelle.h"
#include "Pl_messaggi.h"
#include "QtCanvas.h"
#include "QtSchermo.h"
#include "QtRisponditore.h"
#include "U_defgrph.h"
#include "U_frmdidascalia.h"
#include "U_frmimpaginatore.h"
#include "U_gestionedisegno.h"
#include "U_ingombrodisegno.h"
#include "U_statusfile.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_utility2.h"

namespace {

// The mapping of a page of pw x ph logical units onto w x h device units,
// y upward, the page's top-left corner at the device's origin.
Mappatura MappaPagina(int32_t pw, int32_t ph, int w, int h) {
    // Zero or negative sizes become 1, so neither direction of the mapping divides by zero. The
    // negative view height turns y upward: with a page of 2000 x 2870 units on 400 x 574 pixels,
    // the logical point (1000, -1435) falls on pixel (200, 287). Points inside the page therefore
    // have y between -ph and 0.
    Mappatura m;
    m.ImpostaEstensioneFinestra(pw > 0 ? pw : 1, ph > 0 ? ph : 1);
    m.ImpostaEstensioneVista(w > 0 ? w : 1, h > 0 ? -h : -1);
    return m;
}

// Draws ticks along all four edges, two for each centimetre of the page's size. Even ticks are pw
// / 120 long and odd ones half that, so the long ticks are one scala apart, the same unit in which
// Muovi shows the coordinates.
void DisegnaRighello(Ze_Dxf& d, int32_t pw, int32_t ph, double hmm, double vmm, double scala) {
    ScegliPenna(&d, clBlack, psSolid, 0, 0);
    const int l = pw / 120;
    // With vmm = 287 this gives 57, so ticks 0 to 57 are drawn and the last, an odd and short one,
    // stands for 285 mm; the remainder has no tick.
    const int nv = static_cast<int>(2 * vmm / 10);
    for (int i = 0; i <= nv; ++i) {
        // Each position is computed from i and not added up from the tick before, so the
        // truncation to whole units doesn't build up along the edge.
        const int y = -static_cast<int>(i * scala * 0.5);
        const int t = i % 2 == 0 ? l : l / 2;
        d.Linea(0, y, t, y);
        d.Linea(pw, y, pw - t, y);
    }
    const int no = static_cast<int>(2 * hmm / 10);
    for (int i = 0; i <= no; ++i) {
        const int x = static_cast<int>(i * scala * 0.5);
        const int t = i % 2 == 0 ? l : l / 2;
        d.Linea(x, 0, x, -t);
        d.Linea(x, -ph, x, -ph + t);
    }
}

// The dots per inch of paper of a device of w units showing mm millimetres
// of the page.
double DpiCarta(int w, double mm) { return mm > 0.0 ? w / (mm / 25.4) : 0.0; }

// The output mode for the time of a painting.
class ModoTemporaneo {
public:
    // Member initialisation runs before the body, so the old mode is saved before the global
    // ModoDisegno is overwritten. The destructor puts it back on every way out, early returns
    // included, and nested uses unwind in order.
    explicit ModoTemporaneo(int modo) : precedente_(ModoDisegno) { ModoDisegno = modo; }
    ~ModoTemporaneo() { ModoDisegno = precedente_; }

private:
    int precedente_;
};

}  // namespace

namespace {

// The PDF file a print goes to by default: the project's pictures' folder
// when the project has one, the current folder otherwise.
QString FileStampaPredefinito() {
    namespace fs = std::filesystem;
    // The error_code forms are used so that a folder that can't be read doesn't throw in the
    // middle of a print; a failure just leads to the next choice.
    std::error_code ec;
    fs::path cartella = FileStato.CartellaProgetto.empty() ? fs::current_path(ec)
                                                           : fs::path(FileStato.CartellaProgetto) / "_immagini";
    // Covers a project whose pictures' folder hasn't been made. If the current folder can't be
    // read either, the path is empty and the bare file name remains.
    if (!fs::is_directory(cartella, ec)) cartella = fs::current_path(ec);
    return QString::fromStdString((cartella / Testo("stampa.pdf", "print.pdf")).string());
}

// A print to a file (a PDF) writes a file of the program's like its
// exports: one not there yet is made first as the program makes its files
// (ApriFileDaScrivere: its folder's group and the rights every user who
// may write the folder needs), and the printer writes over it as it
// stands. true when it was made now.
bool FileStampaFatto(const QPrinter& stampante) {
    // An empty name means the output goes to a printer, and there is no file to make.
    if (stampante.outputFileName().isEmpty()) return false;
    const std::filesystem::path file(QFile::encodeName(stampante.outputFileName()).toStdString());
    std::error_code ec;
    const IdentitaVoce li = IdentitaDi(file, ec);
    // A file already there, or one whose state can't be read, is left alone and reported as not
    // made here. StampaImpaginazione relies on this: it removes the file after a failed print only
    // on true, so a file that was there before is never deleted.
    if (li.Esiste() || ec) return false;
    std::FILE* f = ApriFileDaScrivere(file, ec);
    return f && std::fclose(f) == 0;
}

}  // namespace

// The one printer object of the program, made at the first call, which must come after the
// application object exists. It stays owned here, so callers must not delete it, and what a setup
// or print dialog sets on it is still there at the next call.
QPrinter* StampanteCorrente() {
    static std::unique_ptr<QPrinter> stampante;
    if (!stampante) stampante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return stampante.get();
}

// pageRect is the paper without its margins, so these are the sizes the layout works in; the sheet
// itself comes from paperRect.
void AreaStampabileMm(QPrinter* s, double& larghezza, double& altezza) {
    const QRectF r = s->pageRect(QPrinter::Millimeter);
    larghezza = r.width();
    altezza = r.height();
}

// Paints page k, counted from 0, onto w x h device units standing for hmm x vmm millimetres.
// Logical sizes come from the millimetres and the scale alone, so the same positions serve a small
// preview and a printer of high resolution. Without a painter of views the ruler and the captions
// are still drawn.
void DisegnaPaginaImpaginata(TCanvas* dispositivo, int w, int h, double hmm, double vmm, IMPAGINATORE& imp, int k,
                             PittoreViste* pittore, bool righello) {
    // Held for the whole painting, in the preview too, so that views are drawn there in the same
    // mode as on paper.
    const ModoTemporaneo modo(MODO_STAMPANTE);
    const int32_t pw = IMPAGINATORE::DimensionePagina(hmm, imp.Scala, ScalaDisegno);
    const int32_t ph = IMPAGINATORE::DimensionePagina(vmm, imp.Scala, ScalaDisegno);
    const Mappatura m = MappaPagina(pw, ph, w, h);
    CanvasMappato pagina(dispositivo, m);
    Ze_Dxf d(&pagina);
    if (righello) DisegnaRighello(d, pw, ph, hmm, vmm, imp.Scala);
    // A drawing cut or not placed yet has page -1, which matches no page, so it is passed over
    // here without a test of its own.
    for (int i = 0; i < imp.NumeroDisegni && pittore; ++i) {
        const DisegnoImpaginato& di = imp.Disegni[i];
        if (di.Pagina != k) continue;
        // The drawing's logical origin on its position.
        Mappatura mi = m;
        // Only the origin moves; the scale stays the page's. With 2000 x 2870 units on 400 x 574
        // pixels, a position of (500, -700) puts the drawing's own (0, 0) on pixel (100, 140).
        mi.OrigineVista = m.LogicoADispositivo(
            TPoint(static_cast<int>(di.Posizione.x), static_cast<int>(di.Posizione.y)));
        CanvasMappato disegno(dispositivo, mi);
        Ze_Dxf dd(&disegno);
        pittore->DisegnaVista(&dd, di.Vista);
    }
    // The captions come after the drawings and so lie over them. They use the page's canvas d,
    // since their coordinates are relative to the page and not to a drawing.
    if (!imp.Didascalie.Vuota()) DisegnaDidascalie(&d, imp.Didascalie, k, -1, &imp.Scala, 0, -1, -2, false);
}

// Finds the box a drawing really covers by drawing it onto a canvas that records extents instead
// of painting. The result is in the drawing's own logical units, with Top above Bottom, and has no
// margin yet. On false, for missing input or a view that draws nothing, box is left as it was.
bool MisuraDisegnoImpaginato(const DisegnoImpaginato& d, double hmm, double vmm, double scala, double dpi,
                             PittoreViste* pittore, RettangoloR& box) {
    if (!pittore || !(hmm > 0.0) || !(vmm > 0.0) || !(dpi > 0.0)) return false;
    const ModoTemporaneo modo(MODO_STAMPANTE);
    // A page of 200 x 287 mm at 300 dpi gives 2362 x 3390 device units. The resolution matters
    // because texts have a least height in device units, so the same view can cover more logical
    // space on a coarse device.
    const int w = std::max(1, static_cast<int>(std::lround(hmm / 25.4 * dpi)));
    const int h = std::max(1, static_cast<int>(std::lround(vmm / 25.4 * dpi)));
    const int32_t pw = IMPAGINATORE::DimensionePagina(hmm, scala, ScalaDisegno);
    const int32_t ph = IMPAGINATORE::DimensionePagina(vmm, scala, ScalaDisegno);
    // The drawing centred on the page by the box it has, its labels placed
    // about it as on the page.
    const RettangoloR& e = d.Ingombro;
    const Mappatura m = MappaPagina(pw, ph, w, h);
    Mappatura mi = m;
    // Subtracting Left and Top makes the box, not the drawing's origin, the thing that is centred.
    // With pw = 2000 and a box from 100 to 500, the origin goes to (2000 - 400) / 2 - 100 = 700,
    // and the box then spans 800 to 1200.
    mi.OrigineVista = m.LogicoADispositivo(TPoint(static_cast<int>((pw - (e.Right - e.Left)) / 2 - e.Left),
                                                  static_cast<int>(-(ph - (e.Top - e.Bottom)) / 2 - e.Top)));
    IngombroDisegno misura(w, h, static_cast<int>(std::lround(dpi)));
    {
        CanvasMappato disegno(&misura, mi);
        Ze_Dxf dd(&disegno);
        pittore->DisegnaVista(&dd, d.Vista);
    }
    const double* b = misura.Box();
    // A minimum above its maximum means that nothing was recorded.
    if (b[0] > b[2] || b[1] > b[3]) return false;
    // Rounded down here and up for the opposite corner, so the box never loses a partly covered
    // device unit. The conversion goes through mi, whose origin is the drawing's, which takes the
    // centring out of the result again.
    const TPoint a = mi.DispositivoALogico(TPoint(static_cast<int>(std::floor(b[0])), static_cast<int>(std::floor(b[1]))));
    const TPoint c = mi.DispositivoALogico(TPoint(static_cast<int>(std::ceil(b[2])), static_cast<int>(std::ceil(b[3]))));
    // The mapping flips y, so the corners are sorted again: the larger y is the top.
    box = RettangoloR(PuntoR(std::min(a.x, c.x), std::max(a.y, c.y)), PuntoR(std::max(a.x, c.x), std::min(a.y, c.y)));
    return true;
}

// Returns the pages to print as ascending indices from 0, while the printer's range counts from 1.
// An empty result means nothing to print, be it for lack of a printer, of pages or of drawings on
// the chosen ones.
std::vector<int> PagineDaStampare(QPrinter* stampante, const IMPAGINATORE& imp) {
    std::vector<int> pagine;
    if (!stampante || imp.NumeroPagine <= 0) return pagine;
    int prima = 0, ultima = imp.NumeroPagine - 1;
    if (stampante->printRange() == QPrinter::PageRange && stampante->fromPage() > 0) {
        // Limits outside the document are drawn in. With 5 pages, a choice of 2 to 9 gives indices
        // 1 to 4; 4 to 2 gives index 3 alone, because the end can't fall before the start. An end
        // of 0 leaves the last page as the end.
        prima = std::min(stampante->fromPage() - 1, ultima);
        if (stampante->toPage() > 0) ultima = std::clamp(stampante->toPage() - 1, prima, ultima);
    }
    // A page left empty (its drawings cut or moved to another page) is not
    // printed: every printed page carries what the layouter put on it.
    for (int k = prima; k <= ultima; ++k)
        if (imp.PaginaConDisegni(k)) pagine.push_back(k);
    return pagine;
}

// Prints without asking or telling the user anything; StampaImpaginazione does both. One painter
// stays open over all pages, since ending it would end the print job.
bool StampaPagine(QPrinter* stampante, IMPAGINATORE& imp, PittoreViste* pittore) {
    const std::vector<int> pagine = PagineDaStampare(stampante, imp);
    if (pagine.empty()) return false;
    double hmm = 0, vmm = 0;
    AreaStampabileMm(stampante, hmm, vmm);
    QPainter p;
    if (!p.begin(stampante)) return false;
    bool ok = true;
    for (int k : pagine) {
        // begin has already opened the first sheet, so a new one is asked for only before the
        // later pages; doing it for the first too would put out a blank sheet. The comparison
        // works because no index occurs twice.
        if (k != pagine.front() && !stampante->newPage()) {
            ok = false;
            break;
        }
        QtCanvas c(&p);
        DisegnaPaginaImpaginata(&c, stampante->width(), stampante->height(), hmm, vmm, imp, k, pittore, false);
    }
    // end comes first so that the job is closed even when a page failed; with the operands
    // swapped, a failure would skip it.
    return p.end() && ok;
}

// When set, it is called in place of the print dialog. It may change the printer's settings, and
// returns true to go on with the print.
std::function<bool(QPrinter& stampante)> DialogoStampa;

// Asks for the pages and prints them. It returns true only when the whole job went through; a
// cancelled dialog gives false without a message, an empty choice or a failed print gives false
// with one.
bool StampaImpaginazione(QWidget* genitore, QPrinter* stampante, IMPAGINATORE& imp, PittoreViste* pittore) {
    if (!stampante || imp.NumeroPagine <= 0) return false;
    // Without a printer of the desktop the output is a PDF file, named
    // after the project in its pictures' folder until the user names it.
    if (stampante->outputFormat() == QPrinter::NativeFormat &&
        (stampante->printerName().isEmpty() || !stampante->isValid()))
        stampante->setOutputFormat(QPrinter::PdfFormat);
    if (stampante->outputFormat() == QPrinter::PdfFormat && stampante->outputFileName().isEmpty())
        stampante->setOutputFileName(FileStampaPredefinito());
    // The printer object may have served an earlier print, so the old page range is cleared before
    // the dialog opens.
    stampante->setPrintRange(QPrinter::AllPages);
    stampante->setFromTo(1, imp.NumeroPagine);
    bool avanti = false;
    if (DialogoStampa) {
        avanti = DialogoStampa(*stampante);
    } else {
        QPrintDialog d(stampante, genitore);
        d.setObjectName(QStringLiteral("PrintDialog1"));
        d.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                     QAbstractPrintDialog::PrintShowPageSize);
        d.setMinMax(1, imp.NumeroPagine);
        avanti = EseguiModale(&d) == QDialog::Accepted;
    }
    if (!avanti) return false;
    // Tested before the output file is made, so a choice without drawings leaves no empty file
    // behind.
    if (PagineDaStampare(stampante, imp).empty()) {
        ShowMessage(Testo("Le pagine scelte non contengono disegni", "The chosen pages hold no drawings"));
        return false;
    }
    const bool fatto = FileStampaFatto(*stampante);
    if (StampaPagine(stampante, imp, pittore)) return true;
    // The empty file made for a print that failed goes.
    if (fatto) std::remove(QFile::encodeName(stampante->outputFileName()).constData());
    ShowMessage(Testo("Stampa non riuscita", "Printing failed"));
    return false;
}

// The printable area of the paper: shows the last painting of the page and
// the outline of what is being dragged; hands the mouse to the preview.
class SuperficiePagina : public QWidget {
public:
    // Mouse tracking delivers moves with no button down too, which keeps the coordinates in Panel1
    // current. The custom menu policy makes a right click emit the signal that the dialog answers
    // with its cut and paste menu.
    explicit SuperficiePagina(TfrmPreview* f, QWidget* genitore) : QWidget(genitore), f_(f) {
        setObjectName(QStringLiteral("Superficie"));
        setMouseTracking(true);
        setContextMenuPolicy(Qt::CustomContextMenu);
    }
    RettangoloR Contorno;  // page logical units

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The image must match the widget pixel for pixel, as the outline and the mouse use the
        // widget's size for their mapping. DisegnaPagina asks for another update from in here, but
        // the next paint finds equal sizes and stops there.
        if (f_->Immagine.size() != size()) f_->DisegnaPagina();
        p.drawImage(0, 0, f_->Immagine);
        if (!f_->contorno_) return;
        const Mappatura m = MappaPagina(f_->PW(), f_->PH(), width(), height());
        const TPoint a = m.LogicoADispositivo(TPoint(static_cast<int>(Contorno.Left), static_cast<int>(Contorno.Top)));
        const TPoint b =
            m.LogicoADispositivo(TPoint(static_cast<int>(Contorno.Right), static_cast<int>(Contorno.Bottom)));
        // White combined by exclusive or inverts what lies beneath, so the dotted outline shows on
        // white paper and on dark drawings alike. It is drawn on the widget and never into
        // Immagine, so moving it needs no repaint of the page.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.setPen(QPen(Qt::white, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(QPoint(a.x, a.y), QPoint(b.x, b.y)).normalized());
    }
    void mousePressEvent(QMouseEvent* e) override { f_->Premi(e->position().toPoint(), e->button(), false); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { f_->Premi(e->position().toPoint(), e->button(), true); }
    void mouseMoveEvent(QMouseEvent* e) override { f_->Muovi(e->position().toPoint()); }
    void mouseReleaseEvent(QMouseEvent* e) override { f_->Rilascia(e->position().toPoint()); }

private:
    TfrmPreview* f_;
};

namespace {

QToolButton* Pulsante(QWidget* genitore, QBoxLayout* l, const char* nome, const QString& testo, const QString& hint,
                      bool commutabile = false) {
    auto* b = new QToolButton(genitore);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(testo);
    b->setToolTip(hint);
    b->setCheckable(commutabile);
    l->addWidget(b);
    return b;
}

QLabel* Pannello(QWidget* genitore, QBoxLayout* l, const char* nome, int larghezza) {
    auto* p = new QLabel(genitore);
    p->setObjectName(QString::fromLatin1(nome));
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->setMinimumWidth(larghezza);
    p->setAlignment(Qt::AlignCenter);
    l->addWidget(p);
    return p;
}

}  // namespace

// Builds the bars and the sheet, then prepares the layout in a fixed order: the paper's sizes, the
// geometry of the widgets, the measuring, the placing. Each step uses the results of the one
// before. The printer, the painter of views and the print flag are kept as pointers and must
// outlive the dialog.
TfrmPreview::TfrmPreview(QWidget* proprietario, int* richiestaStampa, IMPAGINATORE& imp, PittoreViste* pittore,
                         QPrinter* stampante)
    : DialogoModale(proprietario), Imp(imp), Pittore(pittore), Stampante(stampante), RichiestaStampa(richiestaStampa) {
    setObjectName(QStringLiteral("TfrmPreview"));
    const bool en = Lingua == 1;
    auto H = [en](const char* it, const char* eng) { return QString::fromUtf8(en ? eng : it); };
    setWindowTitle(en ? QStringLiteral("Preview") : T("Anteprima di stampa", "Print preview"));
    setStyleSheet(QStringLiteral("TfrmPreview { background: #808080; }"));
    resize(900, 700);
    // Inside the main window below its menu and tool bars, no larger than
    // the room there: centred over the main window it covered them.
    PosizionaSottoLeBarre(this);

    // The bars and the sheet are in no layout; DimensionaPagina sets their places, as the sheet
    // must keep the paper's proportions.
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setAutoFillBackground(true);
    auto* t1 = new QHBoxLayout(ToolBar1);
    t1->setContentsMargins(2, 2, 2, 2);
    btCentraH = Pulsante(ToolBar1, t1, "btCentraH", QStringLiteral("↔"), H("Centra H", "Centers H"));
    btCentraV = Pulsante(ToolBar1, t1, "btCentraV", QStringLiteral("↕"), H("Centra V", "Centers V"));
    btM = Pulsante(ToolBar1, t1, "btM", QStringLiteral("−"), H("Decrementa scala", "Decreases scale"));
    PanelScala = Pannello(ToolBar1, t1, "PanelScala", 100);
    btP = Pulsante(ToolBar1, t1, "btP", QStringLiteral("+"), H("Incrementa scala", "Increases scale"));
    btscala = Pulsante(ToolBar1, t1, "btscala", H("Opzioni", "Options"), H("Opzioni", "Options"));
    btStampa = Pulsante(ToolBar1, t1, "btStampa", H("Stampa", "Print"), H("Stampa", "Print"));
    btSetup = Pulsante(ToolBar1, t1, "btSetup", QStringLiteral("Setup"), H("Setup stampante", "Setup"));
    ToolButton1 = Pulsante(ToolBar1, t1, "ToolButton1", QStringLiteral("?"), QStringLiteral("Help"));
    btPan = Pulsante(ToolBar1, t1, "btPan", H("Sposta", "Move"), H("Sposta", "Move"), true);
    Panel1 = Pannello(ToolBar1, t1, "Panel1", 220);
    Panel1->setText(QStringLiteral("---"));
    t1->addStretch(1);

    ToolBar2 = new QWidget(this);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setAutoFillBackground(true);
    auto* t2 = new QHBoxLayout(ToolBar2);
    t2->setContentsMargins(2, 2, 2, 2);
    btsnap = Pulsante(ToolBar2, t2, "btsnap", QStringLiteral("   SNAP   "), QString(), true);
    btsnap->setChecked(true);
    btSelez = Pulsante(ToolBar2, t2, "btSelez", H("Seleziona", "Select"),
                       H("Seleziona singolo disegno", "Select single drawing"), true);
    btDelS = Pulsante(ToolBar2, t2, "btDelS", H("Elimina", "Delete"),
                      H("Elimina singolo disegno", "Delete single drawing"));
    btDel = Pulsante(ToolBar2, t2, "btDel", H("Cancella tutti", "Delete all"),
                     H("Cancella tutti", "Delete all drawing"));
    btElenco = Pulsante(ToolBar2, t2, "btElenco", H("Elenco", "List"), H("Elenco disegni", "Drawing list"));
    Panel3 = Pannello(ToolBar2, t2, "Panel3", 220);
    t2->addStretch(1);
    pageprec = Pulsante(ToolBar2, t2, "pageprec", QStringLiteral("<"), QString());
    PanelPage = Pannello(ToolBar2, t2, "PanelPage", 40);
    pagesucc = Pulsante(ToolBar2, t2, "pagesucc", QStringLiteral(">"), QString());

    Carta = new QWidget(this);
    Carta->setObjectName(QStringLiteral("Carta"));
    Carta->setAutoFillBackground(true);
    QPalette bianca = Carta->palette();
    bianca.setColor(QPalette::Window, Qt::white);
    Carta->setPalette(bianca);
    // A child of Carta, so its place is relative to the sheet and the white border around it shows
    // the margins that can't be printed.
    Superficie = new SuperficiePagina(this, Carta);

    PopupMenu1 = new QMenu(this);
    Taglia1 = PopupMenu1->addAction(H("Taglia", "Cut"));
    Incolla1 = PopupMenu1->addAction(H("Incolla", "Paste"));
    connect(Taglia1, &QAction::triggered, this, [this] { TagliaClick(); });
    connect(Incolla1, &QAction::triggered, this, [this] { IncollaClick(); });
    connect(Superficie, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(Superficie->mapToGlobal(p)); });

    connect(btCentraH, &QToolButton::clicked, this, [this] { CentraHClick(); });
    connect(btCentraV, &QToolButton::clicked, this, [this] { CentraVClick(); });
    connect(btM, &QToolButton::clicked, this, [this] { ScalaClick(1); });
    connect(btP, &QToolButton::clicked, this, [this] { ScalaClick(-1); });
    connect(btscala, &QToolButton::clicked, this, [this] { OpzioniClick(); });
    connect(btStampa, &QToolButton::clicked, this, [this] { StampaClick(); });
    connect(btSetup, &QToolButton::clicked, this, [this] { SetupClick(); });
    connect(ToolButton1, &QToolButton::clicked, this, [] { MostraHelp(200); });
    connect(btPan, &QToolButton::clicked, this, [this] { PanClick(); });
    connect(btSelez, &QToolButton::clicked, this, [this] { SelezClick(); });
    connect(btDelS, &QToolButton::clicked, this, [this] { EliminaSingoloClick(); });
    connect(btDel, &QToolButton::clicked, this, [this] { CancellaTuttiClick(); });
    connect(btElenco, &QToolButton::clicked, this, [this] { ElencoClick(); });
    connect(pageprec, &QToolButton::clicked, this, [this] { PaginaClick(-1); });
    connect(pagesucc, &QToolButton::clicked, this, [this] { PaginaClick(1); });

    if (Stampante) {
        AreaStampabileMm(Stampante, Hmm, Vmm);
        const QRectF carta = Stampante->paperRect(QPrinter::Millimeter);
        Wp = carta.width();
        Hp = carta.height();
    }
    // One unusable size replaces all four, so the sheet and its printable area always belong
    // together. DimensionaPagina divides by Wp and Hp, which therefore must not be 0.
    if (Hmm <= 0 || Vmm <= 0 || Wp <= 0 || Hp <= 0) {
        // No printer: an A4 sheet with 5 mm margins.
        Wp = 210, Hp = 297, Hmm = 200, Vmm = 287;
    }
    // Taken once from the dialog's height at opening, for example 17 pixels for 700, and kept when
    // the window is resized.
    margine_ = height() / 40;
    // Must come before the measuring, which takes the screen resolution from the width of
    // Superficie.
    DimensionaPagina();
    // The drawings not placed yet go onto the pages by the box of what they
    // draw; every page centred vertically when asked.
    MisuraDisegni(false);
    // Relies on the boxes just measured; placed before that, drawings would be spaced by whatever
    // boxes they came with.
    Imp.PosizionaDisegni(PW(), PH());
    if (Imp.CentraVerticale)
        for (int k = 0; k < Imp.NumeroPagine; ++k) Imp.Impagina(PH(), k);
    DisegnaPagina();
    AggiornaPannelli();
}

// Sets Ingombro to the union of two measurements, at the preview's resolution and at 300 dpi,
// widened by the margin. With tutti false only drawings with page -1 are measured, so those
// already placed keep the box they were placed by. A drawing that can't be measured keeps its old
// box.
void TfrmPreview::MisuraDisegni(bool tutti) {
    // Measured on the preview's page and on paper of a printer's
    // resolution: the texts keep their least height on each, which the
    // pixels of a small page round up. A margin of a millimetre of paper
    // about the drawing.
    const double schermo = std::max(DpiCarta(Superficie->width(), Hmm), 40.0);
    // A tenth of what ten millimetres come to, which keeps fractions: if they are 25 logical
    // units, the margin is 2.5.
    const double bordo = IMPAGINATORE::DimensionePagina(10.0, Imp.Scala, ScalaDisegno) / 10.0;
    for (int i = 0; i < Imp.NumeroDisegni; ++i) {
        DisegnoImpaginato& d = Imp.Disegni[i];
        if (!tutti && d.Pagina != -1) continue;
        RettangoloR box, carta;
        if (!MisuraDisegnoImpaginato(d, Hmm, Vmm, Imp.Scala, schermo, Pittore, box)) continue;
        if (MisuraDisegnoImpaginato(d, Hmm, Vmm, Imp.Scala, 300.0, Pittore, carta)) {
            // y grows upward, so the union takes the larger Top and the smaller Bottom. If only
            // the measurement for paper fails, the one for the screen is used alone.
            box.Left = std::min(box.Left, carta.Left);
            box.Right = std::max(box.Right, carta.Right);
            box.Top = std::max(box.Top, carta.Top);
            box.Bottom = std::min(box.Bottom, carta.Bottom);
        }
        d.Ingombro = RettangoloR(PuntoR(box.Left - bordo, box.Top + bordo), PuntoR(box.Right + bordo, box.Bottom - bordo));
    }
}

TfrmPreview::~TfrmPreview() {
    if (frmElencoDisegni) frmElencoDisegni->close();
}

int32_t TfrmPreview::PW() const { return IMPAGINATORE::DimensionePagina(Hmm, Imp.Scala, ScalaDisegno); }
int32_t TfrmPreview::PH() const { return IMPAGINATORE::DimensionePagina(Vmm, Imp.Scala, ScalaDisegno); }

// Fits the sheet between the two bars, then sets the printable area inside it. A portrait sheet
// takes its size from the free height; a landscape one from the width, unless that makes it too
// tall. It ends with a repaint because the image has to follow the new size.
void TfrmPreview::DimensionaPagina() {
    const int h1 = ToolBar1->sizeHint().height(), h2 = ToolBar2->sizeHint().height();
    ToolBar1->setGeometry(0, 0, width(), h1);
    ToolBar2->setGeometry(0, height() - h2, width(), h2);
    const double k = Hp / Wp;
    const double ah = height() - h1 - 2.0 * margine_ - h2;
    double aw = width() - 2.0 * margine_;
    int cw, ch, cx, cy;
    if (Hp > Wp) {
        ch = static_cast<int>(ah);
        cw = static_cast<int>(ah / k);
        cy = h1 + margine_;
        cx = (width() - cw) / 2;
    } else {
        // With 866 x 606 pixels free and a 297 x 210 sheet, the full width would need a height of
        // 612, so the width is cut to about 857.
        if (aw * k >= ah) aw = ah / k;
        cw = static_cast<int>(aw);
        ch = static_cast<int>(aw * k);
        cy = (height() - ch) / 2;
        cx = (width() - cw) / 2;
    }
    Carta->setGeometry(cx, cy, std::max(cw, 1), std::max(ch, 1));
    // The printable area takes the same share of the sheet as on paper: a sheet 420 pixels wide
    // for 210 mm, with 200 mm printable, gives 400 pixels and 10 on either side.
    const int sh = static_cast<int>(ch * Vmm / Hp), sw = static_cast<int>(cw * Hmm / Wp);
    Superficie->setGeometry((cw - sw) / 2, (ch - sh) / 2, std::max(sw, 1), std::max(sh, 1));
    DisegnaPagina();
}

void TfrmPreview::resizeEvent(QResizeEvent* e) {
    DialogoModale::resizeEvent(e);
    DimensionaPagina();
}

// The inverse of the mapping the page is painted with, so a clicked pixel gives the units in which
// positions are stored: with 400 x 574 pixels for 2000 x 2870 units, pixel (100, 140) gives (500,
// -700).
TPoint TfrmPreview::Logico(QPoint p) const {
    return MappaPagina(PW(), PH(), Superficie->width(), Superficie->height()).DispositivoALogico(TPoint(p.x(), p.y()));
}

// Takes page logical units, not pixels. Where boxes overlap, the drawing that comes first in the
// list wins.
int TfrmPreview::TrovaDisegno(int x, int y) const {
    for (int i = 0; i < Imp.NumeroDisegni; ++i)
        if (Imp.Disegni[i].Pagina == PaginaCorrente && RiquadroPagina(Imp.Disegni[i]).PuntoInterno(x, y)) return i;
    return -1;
}

// Makes the page image anew from Imp and ends any outline on show. It leaves the panels and the
// list window alone; Ridisegna covers those as well.
void TfrmPreview::DisegnaPagina() {
    // The number of drawings can shrink elsewhere, as in the list window, and the index is used
    // below without another upper check.
    if (Selezionato >= Imp.NumeroDisegni) Selezionato = -1;
    Immagine = QImage(Superficie->size(), QImage::Format_RGB32);
    // The page's resolution is that of its paper: its texts stand as large
    // against the page as the printer makes them, and a drawing that the
    // page holds on paper holds on it.
    const int dpm = static_cast<int>(std::lround(std::max(DpiCarta(Immagine.width(), Hmm), 1.0) / 0.0254));
    // The resolution has to be set before a painter opens on the image. For 400 pixels showing 200
    // mm it is 50.8 dpi, that is 2000 dots per metre.
    Immagine.setDotsPerMeterX(dpm);
    Immagine.setDotsPerMeterY(dpm);
    Immagine.fill(Qt::white);
    {
        QPainter p(&Immagine);
        QtCanvas c(&p);
        DisegnaPaginaImpaginata(&c, Immagine.width(), Immagine.height(), Hmm, Vmm, Imp, PaginaCorrente, Pittore,
                                true);
        // The selected drawing's box in red.
        if (Selezionato >= 0 && Imp.Disegni[Selezionato].Pagina == PaginaCorrente) {
            // The box is in page units, so it needs the page's mapping over the bare canvas. It is
            // drawn here and not in DisegnaPaginaImpaginata, which keeps the red frame off the
            // printed page.
            CanvasMappato m(&c, MappaPagina(PW(), PH(), Immagine.width(), Immagine.height()));
            m.Pen->Color = clRed;
            m.Brush->Style = bsClear;
            RiquadroPagina(Imp.Disegni[Selezionato]).Disegna(&m, 1.0);
        }
    }
    contorno_ = false;
    Superficie->update();
}

// To be called after a change of Imp that the panels or the list window show too.
void TfrmPreview::Ridisegna() {
    DisegnaPagina();
    AggiornaPannelli();
    if (frmElencoDisegni) frmElencoDisegni->Aggiorna();
}

void TfrmPreview::AggiornaPannelli() {
    PanelScala->setText(T("Scala 1:", "Scale 1:") + QString::number(Imp.Scala));
    Panel3->setText(T("N° disegni %1 * N° pagine %2", "No. of drawings %1 * No. of pages %2").arg(Imp.NumeroDisegni).arg(Imp.NumeroPagine));
    // The index counts from 0 and the panel from 1. On the empty page after the last, the number
    // shown is one above the page count in Panel3.
    PanelPage->setText(QString::number(PaginaCorrente + 1));
}

void TfrmPreview::CentraHClick() {
    Imp.CentraOrizzontalePagina(PW(), PaginaCorrente);
    Ridisegna();
}

void TfrmPreview::CentraVClick() {
    if (Imp.NumeroDisegni == 0) return;
    Imp.Impagina(PH(), PaginaCorrente);
    Ridisegna();
}

void TfrmPreview::ScalaClick(int verso) {
    // From the scale in use, whatever set it.
    const double s = ScalaSuccessiva(Imp.Scala, verso);
    // A result of 0 or less means there is no further step, and the scale stays.
    if (s <= 0) return;
    // The new scale is tried on both sides of the page before it is stored, so a refused step
    // changes nothing. Positions are not touched by an accepted one: only the page's logical size
    // changes around the drawings.
    if (IMPAGINATORE::DimensionePagina(Hmm, s, ScalaDisegno) > 32500 ||
        IMPAGINATORE::DimensionePagina(Vmm, s, ScalaDisegno) > 32500)
        return;
    Imp.Scala = s;
    Ridisegna();
}

void TfrmPreview::OpzioniClick() {
    bool distanza = false;
    if (EseguiScalaDisegno(this, Imp, distanza) != IDOK) return;
    if (Imp.Riposiziona || distanza) {
        // Every drawing is placed again at the new scale and gap, by what
        // it draws at that scale.
        MisuraDisegni(true);
        for (int i = 0; i < Imp.NumeroDisegni; ++i) Imp.Disegni[i].Pagina = -1;
        // Placing starts from nothing: page -1 marks a drawing as still to be placed, so the old
        // page count must go as well. A drawing that was cut is placed again too.
        Imp.NumeroPagine = 0;
        Imp.PosizionaDisegni(PW(), PH());
        // An index equal to the page count is allowed, being the empty page after the last; only
        // one beyond that goes back to the first page. With 2 pages, index 2 stays and index 4
        // becomes 0.
        if (PaginaCorrente > Imp.NumeroPagine) PaginaCorrente = 0;
    }
    Ridisegna();
}

// Prints nothing itself: the caller learns of the request from the flag.
void TfrmPreview::StampaClick() {
    if (RichiestaStampa) *RichiestaStampa = 1;
    ImpostaRisultato(IDOK);
}

void TfrmPreview::SetupClick() {
    if (!Stampante) return;
    QPageSetupDialog d(Stampante, this);
    d.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    if (EseguiModale(&d) != QDialog::Accepted) return;
    // The paper may have changed, so all four sizes are read again before the sheet is fitted. The
    // drawings keep their pages and positions.
    AreaStampabileMm(Stampante, Hmm, Vmm);
    const QRectF carta = Stampante->paperRect(QPrinter::Millimeter);
    Wp = carta.width();
    Hp = carta.height();
    DimensionaPagina();
    AggiornaPannelli();
}

void TfrmPreview::PanClick() {
    // Moving and selecting exclude each other, but both may be off, and a press then reaches only
    // the captions. The selection is dropped in either case, so no red box outlives its mode.
    if (btPan->isChecked()) btSelez->setChecked(false);
    Selezionato = -1;
    DisegnaPagina();
}

void TfrmPreview::SelezClick() {
    if (btSelez->isChecked()) btPan->setChecked(false);
    Selezionato = -1;
    DisegnaPagina();
}

void TfrmPreview::EliminaSingoloClick() {
    if (Selezionato < 0 || Selezionato >= Imp.NumeroDisegni) return;
    if (MostraMessaggioPiattaforma(Testo("Cancellare il disegno selezionato? ", "Delete the selected drawing? "), "",
                   MB_YESNO) == IDNO)
        return;
    Imp.EliminaDisegno(Selezionato);
    Selezionato = -1;
    // The deleted drawing may have been the only one on its page, so the pages are counted before
    // the panels show them.
    Imp.ContaPagine();
    Ridisegna();
}

void TfrmPreview::CancellaTuttiClick() {
    if (MostraMessaggioPiattaforma(Testo("Cancellare i disegni impaginati? ", "Delete the laid-out drawings? "), "", MB_YESNO) !=
        IDYES)
        return;
    Imp.EliminaDisegni();
    Imp.NumeroPagine = 0;
    Selezionato = -1;
    Ridisegna();
}

void TfrmPreview::ElencoClick() {
    // Made at the first use and then kept, so later clicks bring the same window back.
    if (!frmElencoDisegni) {
        frmElencoDisegni = new TfrmElencoDisegni(this, Imp, 203);
        // Does the work of Ridisegna without its last step, which would refresh the very window
        // that has just reported the change.
        frmElencoDisegni->DopoModifica = [this] {
            DisegnaPagina();
            AggiornaPannelli();
        };
    }
    frmElencoDisegni->show();
    frmElencoDisegni->raise();
}

void TfrmPreview::PaginaClick(int passo) {
    if (passo < 0 && PaginaCorrente > 0) --PaginaCorrente;
    // One empty page after the last can be shown, to paste onto.
    else if (passo > 0 && PaginaCorrente < Imp.NumeroPagine) ++PaginaCorrente;
    else return;
    // The selection belongs to the page being left; kept, the delete and cut commands would act on
    // a drawing no longer in view.
    Selezionato = -1;
    Ridisegna();
}

void TfrmPreview::TagliaClick() {
    if (Selezionato < 0 || Selezionato >= Imp.NumeroDisegni) return;
    // Cutting copies nothing: the drawing stays in the list with page -1, which hides it, and
    // Tagliato holds its index for the paste.
    Imp.Tagliato = Selezionato;
    Imp.Disegni[Selezionato].Pagina = -1;
    Selezionato = -1;
    Imp.ContaPagine();
    Ridisegna();
}

void TfrmPreview::IncollaClick() {
    if (Imp.Tagliato < 0 || Imp.Tagliato >= Imp.NumeroDisegni) return;
    DisegnoImpaginato& d = Imp.Disegni[Imp.Tagliato];
    d.Pagina = PaginaCorrente;
    // The point is the one Premi stored at the right press that opened the menu, not where the
    // menu entry was clicked.
    const TPoint p = Logico(puntoDestro_);
    // Puts the top of the box at the clicked height and the drawing's origin at the clicked x.
    // With a click at y = -300 and Top = 50, the position is -350 and the box begins at -300.
    d.Posizione = PuntoR(p.x, p.y - d.Ingombro.Top);
    // A cut drawing can be pasted only once.
    Imp.Tagliato = -1;
    Imp.ContaPagine();
    Ridisegna();
}

// Starts every mouse action. A drawing is tried first, and only while moving or selecting is
// switched on; a press that hits none falls through to the captions, which can be dragged in any
// mode.
void TfrmPreview::Premi(QPoint pd, Qt::MouseButton b, bool doppio) {
    if (b == Qt::RightButton) {
        puntoDestro_ = pd;
        return;
    }
    if (b != Qt::LeftButton) return;
    const TPoint p = Logico(pd);
    if (Imp.NumeroDisegni > 0 && (btPan->isChecked() || btSelez->isChecked())) {
        const int precedente = Selezionato;
        Selezionato = TrovaDisegno(p.x, p.y);
        if (Selezionato >= 0) {
            if (btPan->isChecked()) {
                // From here Muovi adds up the steps since ultimo_, so the drawing keeps its
                // distance from the pointer and doesn't jump to it.
                ultimo_ = p;
                trascinaDisegno_ = 1;
                static_cast<SuperficiePagina*>(Superficie)->Contorno = RiquadroPagina(Imp.Disegni[Selezionato]);
                contorno_ = true;
                Superficie->update();
            } else if (Selezionato == precedente) {
                Selezionato = -1;  // a second click deselects
                DisegnaPagina();
            } else {
                DisegnaPagina();
            }
            return;
        }
        // The press hit no drawing, so the red box of the earlier selection has to go.
        if (precedente >= 0) DisegnaPagina();
    }
    if (Imp.Didascalie.Vuota()) return;
    const int i = TrovaDidascalia(p.x, p.y, PaginaCorrente, Imp.Didascalie, 0, false);
    if (doppio) {
        if (i < 0) return;
        // The editing function gets a copy of the index, since i is constant; what it leaves there
        // isn't used.
        int indice = i;
        ModificaDidascalia(Imp.Didascalie, indice, 185, -1, Lingua);
        trascinaDidascalia_ = 0;
        DidascaliaScelta = -1;
        DisegnaPagina();
        return;
    }
    ultimo_ = p;
    DidascaliaScelta = i;
    if (i >= 0) {
        trascinaDidascalia_ = 1;
        static_cast<SuperficiePagina*>(Superficie)->Contorno = Imp.Didascalie.Elemento(i)->Riquadro;
        contorno_ = true;
        Superficie->update();
    }
}

void TfrmPreview::Muovi(QPoint pd) {
    const TPoint p = Logico(pd);
    auto* s = static_cast<SuperficiePagina*>(Superficie);
    if (trascinaDisegno_ && Selezionato >= 0 && Selezionato < Imp.NumeroDisegni) {
        DisegnoImpaginato& d = Imp.Disegni[Selezionato];
        // Moves by the step since the last event: from (500, -700) to (520, -690) adds 20 and 10,
        // which is right and up. The position changes at once, while the page image keeps showing
        // the old place until the release.
        d.Posizione.x += p.x - ultimo_.x;
        d.Posizione.y += p.y - ultimo_.y;
        ultimo_ = p;
        s->Contorno = RiquadroPagina(d);
        Superficie->update();
        // X is the drawing's origin and Y the top of its box, counted downward from the top of the
        // page. With position -350, Top 50 and scale 100, Y shows 3.00.
        Panel1->setText(QStringLiteral("X= %1   Y= %2")
                            .arg(d.Posizione.x / Imp.Scala, 0, 'f', 2)
                            .arg(-(d.Posizione.y + d.Ingombro.Top) / Imp.Scala, 0, 'f', 2));
        return;
    }
    Panel1->setText(QStringLiteral("X= %1   Y= %2").arg(p.x / Imp.Scala, 0, 'f', 2).arg(-p.y / Imp.Scala, 0, 'f', 2));
    if (trascinaDidascalia_ && DidascaliaScelta >= 0 && DidascaliaScelta < Imp.Didascalie.count) {
        DIDASCALIA& d = *Imp.Didascalie.Elemento(DidascaliaScelta);
        SpostaDidascalia(d, p.x - ultimo_.x, p.y - ultimo_.y);
        ultimo_ = p;
        s->Contorno = d.Riquadro;
        Superficie->update();
    }
}

// Ends a drag. A moved drawing stays selected and gets its red box from the repaint; a caption is
// let go.
void TfrmPreview::Rilascia(QPoint pd) {
    if (trascinaDisegno_) {
        trascinaDisegno_ = 0;
        // Snapping needs both the layout's option and the button. The step is multiplied by the
        // scale to give logical units: 0.5 at scale 100 makes 50.
        if (Imp.SnapAttivo && btsnap->isChecked()) Imp.AgganciaDisegno(Selezionato, Imp.PassoSnap * Imp.Scala);
        Ridisegna();
        return;
    }
    if (trascinaDidascalia_) {
        // The button may come up a little away from the last move event, so the remaining step is
        // added before the caption is let go.
        const TPoint p = Logico(pd);
        if (DidascaliaScelta >= 0 && DidascaliaScelta < Imp.Didascalie.count)
            SpostaDidascalia(*Imp.Didascalie.Elemento(DidascaliaScelta), p.x - ultimo_.x, p.y - ultimo_.y);
        trascinaDidascalia_ = 0;
        DidascaliaScelta = -1;
        DisegnaPagina();
    }
}
