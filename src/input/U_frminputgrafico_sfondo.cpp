// Background picture to trace, import, and the export and copy of the
// graphical input's picture.
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "Pl_canvas.h"
#include "Pl_canvaswmf.h"
#include "Pl_letturawmf.h"
#include "Pl_messaggi.h"
#include "QtCanvas.h"
#include "U_frminputgrafico.h"
#include "U_importa.h"
#include "U_listeventi.h"
#include "U_pendio.h"
#include "U_sfondo.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Ze_stream.h"

// Turns an image or metafile into a background to trace over, and writes the window's drawing to a
// file or the clipboard. ImportaFile reads a picture into the shared globals below, one kind at a
// time, while other file types replace the model geometry. DisegnaSfondo then paints it into
// RettangoloSfondo, which is computed from the model extent plus SpostamentoSfondo. A drag goes
// through PremiSfondo, TrascinaSfondo and RilasciaSfondo in that order, and only the release
// updates the offset. Exports choose a format by extension and set ModoDisegno only while they
// draw.
std::unique_ptr<QPicture> SfondoMetafile;
// The metafile's own coordinate rectangle, which DisegnaSfondo stretches onto the device
// rectangle. It has no meaning for a bitmap.
QRectF SfondoRiquadro;
std::unique_ptr<QImage> SfondoBitmap;
int SfondoCaricato = 0;
int SfondoVisibile = 0;
int SpostaSfondo = 0;

// When set, it stands in for the file dialogs: it gets 0 to open and 1 to save, and an empty name
// counts as a cancel.
std::function<std::string(int)> TfrmInputGrafico::DialogoFile;

namespace {

// ---- the metafile player: the read metafile drawn into a picture ----

QColor ColoreRif(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The style is an index into the table: 1 gives dashes, 5 gives no line, and 6 or anything past
// the table is drawn solid. A width of 0 makes a Qt cosmetic pen, one pixel wide at any scale.
QPen PennaQt(const OggettoWmf& o) {
    if (!o.Definito) return QPen();
    static const Qt::PenStyle stili[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                         Qt::DashDotDotLine, Qt::NoPen, Qt::SolidLine};
    QPen penna(ColoreRif(o.Colore), o.Spessore);
    penna.setStyle(o.StilePenna < 7 ? stili[o.StilePenna] : Qt::SolidLine);
    return penna;
}

// An empty brush wins over colour and hatch. Otherwise a negative Tratteggio means a solid fill,
// and 0 to 5 pick a hatch from the table.
QBrush PennelloQt(const OggettoWmf& o) {
    if (!o.Definito) return QBrush();
    static const Qt::BrushStyle tratteggi[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                               Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    if (o.PennelloVuoto) return QBrush(Qt::NoBrush);
    return QBrush(ColoreRif(o.Colore), o.Tratteggio >= 0 ? tratteggi[o.Tratteggio] : Qt::SolidPattern);
}

QFont FontQt(const OggettoWmf& o) {
    QFont font;
    if (!o.Definito) return font;
    font.setPixelSize(o.AltezzaFont);
    font.setBold(o.Grassetto);
    font.setItalic(o.Corsivo);
    font.setUnderline(o.Sottolineato);
    if (!o.NomeFont.empty()) font.setFamily(QString::fromLatin1(o.NomeFont.c_str()));
    return font;
}

// Copies n points from index da but stops at the end of v, so the result can be shorter than n.
std::vector<QPointF> PuntiQt(const std::vector<TPoint>& v, size_t da, size_t n) {
    std::vector<QPointF> q;
    q.reserve(n);
    for (size_t i = da; i < da + n && i < v.size(); ++i) q.emplace_back(v[i].x, v[i].y);
    return q;
}

// Draws one text at its reference point. The offsets dx and dy are worked out first, in the text's
// own axes, so that the rotation turns the text about the reference point and not about its
// corner.
void TestoQt(QPainter& p, const ComandoWmf& c) {
    QString t;
    // Bytes are taken as Latin-1, where the code equals the Unicode one, except 0x80, which
    // becomes the euro sign.
    for (unsigned char ch : c.Testo) t += QChar(ch == 0x80 ? 0x20AC : ch);
    const QFontMetricsF fm(p.font());
    double dx = 0, dy = 0;
    // Centre is 6 and right is 2, so centre must be tested first: its bits include the one for
    // right. The same holds below for baseline (24) and bottom (8).
    if ((c.Allineamento & 6) == 6)
        dx = -fm.horizontalAdvance(t) / 2;
    else if (c.Allineamento & 2)
        dx = -fm.horizontalAdvance(t);
    // drawText places the baseline, so dy is the distance from the reference point to the
    // baseline: none for baseline alignment, up by the descent for bottom, down by the ascent for
    // top.
    if ((c.Allineamento & 24) == 24)
        dy = 0;
    else if (c.Allineamento & 8)
        dy = -fm.descent();
    else
        dy = fm.ascent();
    p.save();
    p.translate(c.Punti[0].x, c.Punti[0].y);
    // Escapement is in tenths of a degree counterclockwise, while QPainter turns clockwise for
    // positive angles: 900 becomes rotate(-90), text that reads upwards.
    if (c.Escapement) p.rotate(-c.Escapement / 10.0);
    // Mode 2 is the opaque background: the text box is filled before the text is drawn over it.
    if (c.ModoSfondo == 2)
        p.fillRect(QRectF(dx, dy - fm.ascent(), fm.horizontalAdvance(t), fm.height()), ColoreRif(c.ColoreSfondo));
    p.setPen(ColoreRif(c.ColoreTesto));
    p.drawText(QPointF(dx, dy), t);
    p.restore();
}

// Replays one command on the painter. Pens, brushes and fonts selected here stay in force for the
// commands that follow, so the commands must run in file order.
void Esegui(QPainter& p, const ComandoWmf& c) {
    switch (c.tipo) {
        case ComandoWmf::Seleziona:
            if (c.Oggetto.Tipo == 1) p.setPen(PennaQt(c.Oggetto));
            if (c.Oggetto.Tipo == 2) p.setBrush(PennelloQt(c.Oggetto));
            if (c.Oggetto.Tipo == 3) p.setFont(FontQt(c.Oggetto));
            break;
        case ComandoWmf::Linea:
            p.drawLine(QPointF(c.Punti[0].x, c.Punti[0].y), QPointF(c.Punti[1].x, c.Punti[1].y));
            break;
        case ComandoWmf::Polilinea:
        case ComandoWmf::Poligono: {
            const std::vector<QPointF> v = PuntiQt(c.Punti, 0, c.Punti.size());
            if (c.tipo == ComandoWmf::Polilinea)
                p.drawPolyline(v.data(), static_cast<int>(v.size()));
            else
                p.drawPolygon(v.data(), static_cast<int>(v.size()), Qt::OddEvenFill);
            break;
        }
        // The rings go into a single path, so that with the odd-even rule a ring inside another
        // cuts a hole. Conteggi gives the points of each ring: with 4 and 3, the first takes
        // points 0 to 3 and the second 4 to 6.
        case ComandoWmf::PoliPoligono: {
            QPainterPath path;
            path.setFillRule(Qt::OddEvenFill);
            size_t da = 0;
            for (int n : c.Conteggi) {
                const std::vector<QPointF> v = PuntiQt(c.Punti, da, static_cast<size_t>(n));
                path.addPolygon(QPolygonF(QList<QPointF>(v.begin(), v.end())));
                path.closeSubpath();
                da += static_cast<size_t>(n);
            }
            p.drawPath(path);
            break;
        }
        case ComandoWmf::Rettangolo:
        case ComandoWmf::Ellisse: {
            // The two corners may come in any order; normalized() gives a positive width and
            // height before drawing.
            const QRectF r(QPointF(c.Punti[0].x, c.Punti[0].y), QPointF(c.Punti[1].x, c.Punti[1].y));
            if (c.tipo == ComandoWmf::Rettangolo)
                p.drawRect(r.normalized());
            else
                p.drawEllipse(r.normalized());
            break;
        }
        case ComandoWmf::Scritta: TestoQt(p, c); break;
    }
}

// Returns only the extension, dot included, in capitals: "a/b.Png" gives ".PNG", and a name
// without extension gives an empty string.
std::string Maiuscola(const std::string& percorso) {
    std::string e = std::filesystem::path(percorso).extension().string();
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return e;
}

// No picture, shown or moved.
void TogliSfondo() {
    SfondoMetafile.reset();
    SfondoBitmap.reset();
    SfondoCaricato = 0;
    SfondoVisibile = 0;
    SpostaSfondo = 0;
}

// A project that comes finds no picture: the one loaded traced the project
// before, where it was moved to.
void AzzeraSfondo(ContornoProgetto parte) {
    // Partial resets leave the background alone; only a reset of the whole project drops it.
    if (parte != ContornoProgetto::Tutto) return;
    TogliSfondo();
    SfondoRiquadro = QRectF();
    SpostamentoSfondo = PuntoR(0, 0);
    if (frmInputGrafico) frmInputGrafico->MostraStatoSfondo();
}
// Built at start-up, this object hands AzzeraSfondo over as the background's part of the project
// reset.
const ParteContornoProgetto ParteSfondo(AzzeraSfondo);

void ImpostaPulsante(QWidget* w, const char* nome, bool giu) {
    if (auto* b = w->findChild<QToolButton*>(QString::fromLatin1(nome))) {
        // setChecked would emit the button's signals; blocking them keeps a state refresh from
        // being taken for a click by the user.
        const QSignalBlocker blocco(b);
        b->setChecked(giu);
    }
}

// The output mode for the duration of one export or copy.
class ModoTemporaneo {
public:
    // The old mode is saved in the initializer list, before the body overwrites it, and the
    // destructor puts it back on every way out of the scope. Copying is disabled because a second
    // object would restore the mode again.
    explicit ModoTemporaneo(int modo) : prima_(ModoDisegno) { ModoDisegno = modo; }
    ~ModoTemporaneo() { ModoDisegno = prima_; }
    ModoTemporaneo(const ModoTemporaneo&) = delete;
    ModoTemporaneo& operator=(const ModoTemporaneo&) = delete;

private:
    int prima_;
};

void ErroreScrittura(const std::string& percorso) {
    ShowMessage(std::string(Testo("Impossibile scrivere il file ", "Cannot write the file ")) + percorso);
}

}  // namespace

// Reads the metafile text of bytes into a picture and its coordinate rectangle. On failure picture
// is untouched, but riquadro may already have been written, so callers should use it only when the
// result is true.
bool LeggiMetafile(const std::string& dati, QPicture& picture, QRectF& riquadro) {
    DisegnoWmf d;
    if (!LeggiWmf(dati, d)) return false;
    QPicture nuovo;
    QPainter p(&nuovo);
    // The starting pen and brush, for metafiles that draw before selecting any: a thin black line
    // and a white fill.
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::white);
    for (const ComandoWmf& c : d.Comandi) Esegui(p, c);
    // Recording must end here, since the picture is complete and its bounds can be read only after
    // the painter has closed.
    p.end();
    // The window the metafile set, else the bounds of its placeable header,
    // else what it draws.
    QRectF limiti;
    if (d.Piazzabile)
        limiti = QRectF(QPointF(d.Limiti[0], d.Limiti[1]), QPointF(d.Limiti[2], d.Limiti[3])).normalized();
    if (d.EstensioneFinestra.x != 0 && d.EstensioneFinestra.y != 0)
        riquadro = QRectF(QPointF(d.OrigineFinestra.x, d.OrigineFinestra.y),
                          QSizeF(d.EstensioneFinestra.x, d.EstensioneFinestra.y));
    else if (!limiti.isEmpty())
        riquadro = limiti;
    else
        riquadro = nuovo.boundingRect();
    // Only a zero size is refused, because DisegnaSfondo divides by it. A negative window extent
    // is kept on purpose of the mapping: dividing by it mirrors the picture along that axis.
    if (riquadro.width() == 0 || riquadro.height() == 0) return false;
    picture = nuovo;
    return true;
}

// ---- background picture ----

void TfrmInputGrafico::Importa1Click() {
    std::string nome;
    if (DialogoFile) {
        nome = DialogoFile(0);
    } else {
        nome = QFileDialog::getOpenFileName(
                   this, QString::fromUtf8(Testo("Importa file", "Import file")), QString(),
                   QString::fromUtf8(Testo("disegno DXF (*.dxf);;disegno File testo (*.txt);;Sfondo Metafile(wmf) "
                                           "(*.wmf);;Sfondo Bitmap(BMP) (*.bmp *.png *.jpg *.jpeg)",
                                           "DXF drawing (*.dxf);;Text file drawing (*.txt);;Metafile background(wmf) "
                                           "(*.wmf);;Bitmap background(BMP) (*.bmp *.png *.jpg *.jpeg)")))
                   .toStdString();
    }
    if (nome.empty()) return;
    ImportaFile(nome);
}

// Returns 1 when the file was imported and 0 when it was not. Any extension that is not a known
// picture type, even an empty one, is handed to ImportaGeometria.
int TfrmInputGrafico::ImportaFile(const std::string& nome) {
    const std::string e = Maiuscola(nome);
    const bool metafile = e == ".WMF";
    const bool immagine = e == ".BMP" || e == ".PNG" || e == ".JPG" || e == ".JPEG";
    if (!metafile && !immagine) {
        // Geometry: the snapshot of the model before it (with the failure
        // surfaces, which the import replaces too) is recorded only when the
        // import replaced it.
        const cPendio prima = Pendio;
        const RecordEstensione estensione = Estensione;
        const cSuperficiRottura superfici(SuperficiRottura);
        // The model is serialized before and after the import and the bytes are compared, so an
        // import that leaves it identical adds no undo step and does not mark the project as
        // modified.
        BinWriter w0;
        ScriviPendio(Pendio, w0);
        if (!ImportaGeometria(nome)) return 0;
        BinWriter w1;
        ScriviPendio(Pendio, w1);
        if (w1.Buffer() != w0.Buffer()) {
            SalvaEventoDi(EVENTO_IMPORTAZIONE, prima, estensione, &superfici);
            LavoroModificato = 1;
        }
        ZoomTutto();
        AggiornaPuntiAggancio();
        InvalidaElencoOggetti();
        update();
        return 1;
    }
    // A picture: read into a new one first, so that a file that cannot be
    // read leaves the picture shown before.
    std::ifstream f(std::filesystem::path(nome), std::ios::binary);
    // The extra parentheses around the first iterator matter: without them the line would declare
    // a function instead of a string.
    std::string dati((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    bool letto = f.is_open() && !f.bad();
    auto pic = std::make_unique<QPicture>();
    auto img = std::make_unique<QImage>();
    QRectF riquadro;
    if (letto) {
        if (metafile)
            letto = LeggiMetafile(dati, *pic, riquadro);
        else
            letto = img->loadFromData(reinterpret_cast<const uchar*>(dati.data()), static_cast<int>(dati.size())) &&
                    !img->isNull();
    }
    if (!letto) {
        ShowMessage(std::string(Testo("Impossibile leggere l'immagine ", "Cannot read the picture ")) + nome);
        return 0;
    }
    if (metafile) {
        // The other kind is dropped first, so that at most one of the two pointers is set;
        // DisegnaSfondo looks at the metafile before the bitmap.
        SfondoBitmap.reset();
        SfondoMetafile = std::move(pic);
        SfondoRiquadro = riquadro;
    } else {
        SfondoMetafile.reset();
        SfondoBitmap = std::move(img);
    }
    SfondoCaricato = 1;
    SfondoVisibile = 1;
    // The offset is cleared before the rectangle is computed, because the computation adds it: a
    // new picture starts exactly over the model extent.
    SpostamentoSfondo = PuntoR(0, 0);
    CalcolaRettangoloSfondo();
    MostraStatoSfondo();
    return 1;
}

void TfrmInputGrafico::btMetaFClick(bool giu) {
    // Without a picture there is nothing to show: the button goes back up.
    if (SfondoMetafile || SfondoBitmap) {
        SfondoVisibile = giu ? 1 : 0;
        // The rectangle is computed again on showing, so that it matches the present scale and
        // mapping.
        if (giu) CalcolaRettangoloSfondo();
    }
    MostraStatoSfondo();
}

// This only arms the move mode; PremiSfondo starts a drag if a picture is also loaded and visible.
void TfrmInputGrafico::btSpostaMFClick(bool giu) { SpostaSfondo = giu ? 1 : 0; }

void TfrmInputGrafico::EliminaSfondo() {
    if (ChiediMessaggio(Testo("Vuoi cancellare lo sfondo attivo ?", "You want to cancel the active background?"),
                        MB_OKCANCEL, "") != IDOK)
        return;
    TogliSfondo();
    MostraStatoSfondo();
}

void TfrmInputGrafico::MostraStatoSfondo() {
    // A drag under way ends as soon as one of its conditions is gone, for instance when the
    // picture is removed.
    if (!SpostaSfondo || !SfondoVisibile || !SfondoCaricato) SpostamentoSfondoInCorso = 0;
    ImpostaPulsante(this, "btMetaF", SfondoCaricato && SfondoVisibile);
    ImpostaPulsante(this, "btSpostaMF", SpostaSfondo != 0);
    update();
}

void TfrmInputGrafico::CalcolaRettangoloSfondo() { RettangoloSfondo = RettangoloSfondoDaEstensione(); }

// Maps the model extent to device pixels, or returns a default rectangle when no mapping can be
// set. Each coordinate is scaled, shifted by the offset in logical units and rounded: with x 10,
// scale 100 and offset 25 it is 1025.
TRect TfrmInputGrafico::RettangoloSfondoDaEstensione() const {
    Mappatura m;
    if (!ImpostaMappatura(m)) return TRect();
    const double s = ScalaDisegno;
    const PuntoR o = SpostamentoSfondo;
    // The top left corner pairs the smallest x with the largest y, because model heights grow
    // upwards.
    const TPoint a = m.LogicoADispositivo(TPoint(static_cast<int32_t>(std::lround(Estensione.Origine.x * s + o.x)),
                                                 static_cast<int32_t>(std::lround(Estensione.Estremo.y * s + o.y))));
    const TPoint b = m.LogicoADispositivo(TPoint(static_cast<int32_t>(std::lround(Estensione.Estremo.x * s + o.x)),
                                                 static_cast<int32_t>(std::lround(Estensione.Origine.y * s + o.y))));
    return TRect(a.x, a.y, b.x, b.y);
}

void TfrmInputGrafico::DisegnaSfondo(TCanvas* canvas) const {
    if (!SfondoCaricato || !SfondoVisibile) return;
    // Only a QtCanvas with an active painter can take the picture; on any other canvas nothing is
    // drawn.
    auto* qc = dynamic_cast<QtCanvas*>(canvas);
    if (!qc || !qc->Painter()) return;
    QPainter* p = qc->Painter();
    // A window opened after the picture was loaded has no rectangle yet:
    // the picture goes over the extent with its offset.
    const TRect q = RettangoloSfondo.Width() && RettangoloSfondo.Height() ? RettangoloSfondo
                                                                          : RettangoloSfondoDaEstensione();
    const QRectF r(QPointF(q.Left, q.Top), QPointF(q.Right, q.Bottom));
    if (r.width() == 0 || r.height() == 0) return;
    p->save();
    if (SfondoMetafile) {
        // The last transform acts first: the picture's corner is moved to zero, scaled, then moved
        // to the target corner. With a picture 1000 wide on 500 pixels the scale is 0.5, and a
        // point 200 from its left edge lands 100 pixels from the target's.
        p->translate(r.left(), r.top());
        p->scale(r.width() / SfondoRiquadro.width(), r.height() / SfondoRiquadro.height());
        p->translate(-SfondoRiquadro.left(), -SfondoRiquadro.top());
        p->drawPicture(0, 0, *SfondoMetafile);
    } else if (SfondoBitmap) {
        p->drawImage(r, *SfondoBitmap);
    }
    p->restore();
}

// Returns true when the press starts a drag and so belongs to the background. Two points are kept:
// the last one feeds the steps of the drag, the first one gives the whole movement at release.
bool TfrmInputGrafico::PremiSfondo(QPoint d) {
    if (!SpostaSfondo || !SfondoVisibile || !SfondoCaricato) return false;
    SpostamentoSfondoInCorso = 1;
    UltimoPuntoSfondo = InizioSpostamentoSfondo = TPoint(d.x(), d.y());
    return true;
}

bool TfrmInputGrafico::TrascinaSfondo(QPoint d) {
    if (!SpostamentoSfondoInCorso) return false;
    const int dx = d.x() - UltimoPuntoSfondo.x, dy = d.y() - UltimoPuntoSfondo.y;
    // Only the device rectangle follows the mouse; SpostamentoSfondo waits for the release.
    RettangoloSfondo = TRect(RettangoloSfondo.Left + dx, RettangoloSfondo.Top + dy, RettangoloSfondo.Right + dx,
                             RettangoloSfondo.Bottom + dy);
    UltimoPuntoSfondo = TPoint(d.x(), d.y());
    update();
    return true;
}

bool TfrmInputGrafico::RilasciaSfondo(QPoint d) {
    if (!SpostamentoSfondoInCorso) return false;
    Mappatura m;
    if (ImpostaMappatura(m)) {
        // Both ends are converted and then subtracted, which cancels the origin of the mapping and
        // leaves a pure movement in logical units, the unit of SpostamentoSfondo.
        const TPoint p = m.DispositivoALogico(TPoint(d.x(), d.y()));
        const TPoint q = m.DispositivoALogico(InizioSpostamentoSfondo);
        SpostamentoSfondo = PuntoR(SpostamentoSfondo.x + (p.x - q.x), SpostamentoSfondo.y + (p.y - q.y));
    }
    SpostamentoSfondoInCorso = 0;
    update();
    return true;
}

// ---- export and copy ----

void TfrmInputGrafico::btDxfClick() {
    std::string nome;
    if (DialogoFile) {
        nome = DialogoFile(1);
    } else {
        QString filtro;
        nome = QFileDialog::getSaveFileName(this, QString::fromUtf8(Testo("Esporta", "Export")), QString(),
                                            QString::fromUtf8(Testo("File DXF (*.dxf);;File BMP (*.bmp);;"
                                                                    "Windows Metafile (*.wmf);;Immagine JPEG (*.jpg)",
                                                                    "DXF file (*.dxf);;BMP file (*.bmp);;"
                                                                    "Windows Metafile (*.wmf);;JPEG image (*.jpg)")),
                                            &filtro)
                   .toStdString();
        // A name typed without extension takes the one of the chosen type.
        if (!nome.empty() && std::filesystem::path(nome).extension().empty()) {
            const int i = filtro.lastIndexOf(QLatin1String("*."));
            // Takes the text from the dot up to the closing bracket. In "DXF file (*.dxf)", 16
            // characters long, the star is at 10, so 4 characters from 11 give ".dxf".
            if (i >= 0) nome += filtro.mid(i + 1, filtro.size() - i - 2).toStdString();
        }
    }
    if (nome.empty()) return;
    EsportaFile(nome);
}

// The extension picks the writer: DXF, metafile for .WMF and .IMP, and an image for everything
// else. Returns the writer's result.
int TfrmInputGrafico::EsportaFile(const std::string& nome) {
    const std::string e = Maiuscola(nome);
    int ok = 1;
    if (e == ".DXF") {
        ok = EsportaDxf(nome);
    } else if (e == ".WMF" || e == ".IMP") {
        const QRect a = AreaLibera();
        // The canvas is at least one unit on each side, even when the free area is empty.
        CanvasWmf wmf(std::max(1, a.width()), std::max(1, a.height()));
        DisegnaSuMetafile(wmf);
        ok = wmf.Salva(nome) ? 1 : 0;
        if (!ok) ErroreScrittura(nome);
    } else {
        // SalvaImmagine takes no argument and reads the name from this member, so it must be set
        // before the call.
        NomeEsportazione = nome;
        ok = SalvaImmagine();
    }
    update();
    return ok;
}

void TfrmInputGrafico::DisegnaSuMetafile(CanvasWmf& metafile) const {
    ModoTemporaneo modo(MODO_IMMAGINE);
    // Texts are measured as the screen measures them, so that the labels
    // stand where they stand in the window.
    CanvasImmagine misura(1, 1);
    // The function holds a reference to the local canvas misura, so it is cleared below before
    // misura goes out of scope. One pixel is enough, as the canvas only measures text.
    metafile.MisuraTesto = [&misura](const TFont& f, const std::string& t) {
        misura.Canvas()->Font->Assign(f);
        return misura.Canvas()->TextExtent(t);
    };
    Disegna(&metafile, QRect(0, 0, metafile.GetDeviceCaps(HORZRES), metafile.GetDeviceCaps(VERTRES)));
    metafile.MisuraTesto = nullptr;
}

int TfrmInputGrafico::SalvaImmagine() {
    const std::string& nome = NomeEsportazione;
    ModoTemporaneo modo(MODO_IMMAGINE);
    const QRect a = AreaLibera();
    CanvasImmagine im(std::max(1, a.width()), std::max(1, a.height()));
    Disegna(im.Canvas(), QRect(0, 0, std::max(1, a.width()), std::max(1, a.height())));
    const std::string e = Maiuscola(nome);
    // An extension other than .BMP and .PNG, or none at all, is written as JPEG.
    const char* formato = e == ".BMP" ? "BMP" : (e == ".PNG" ? "PNG" : "JPEG");
    if (im.Salva(nome, formato)) return 1;
    ErroreScrittura(nome);
    return 0;
}

void TfrmInputGrafico::CopiaImmagine() {
    QImage im;
    {
        // The inner block ends the temporary mode as soon as the image is made, before the
        // clipboard is touched.
        ModoTemporaneo modo(MODO_IMMAGINE);
        im = Immagine();
    }
    CopiaImmagineNegliAppunti(im, Lingua);
}
