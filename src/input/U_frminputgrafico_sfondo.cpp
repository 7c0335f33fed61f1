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

std::unique_ptr<QPicture> SfondoMetafile;
QRectF SfondoRiquadro;
std::unique_ptr<QImage> SfondoBitmap;
int SfondoCaricato = 0;
int SfondoVisibile = 0;
int SpostaSfondo = 0;

std::function<std::string(int)> TfrmInputGrafico::DialogoFile;

namespace {

// ---- the metafile player ----

QColor ColoreRif(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

struct OggettoWmf {
    int Tipo = 0;  // 0 none (a kind not drawn), 1 pen, 2 brush, 3 font
    QPen Penna;
    QBrush Pennello;
    QFont Font;
    int Escapement = 0;
};

class LettoreWmf {
public:
    explicit LettoreWmf(const std::string& d) : d_(d) {}

    bool Leggi(QPicture& pic, QRectF& riquadro) {
        size_t o = 0;
        QRectF box;
        if (d_.size() >= 22 && U32(0) == 0x9AC6CDD7u) {
            box = QRectF(QPointF(S16(6), S16(8)), QPointF(S16(10), S16(12))).normalized();
            o = 22;
        }
        if (d_.size() < o + 18 || U16(o + 2) != 9) return false;  // metafile header of nine words
        o += 18;
        QPicture nuovo;
        QPainter p(&nuovo);
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(Qt::white);
        int disegni = 0;
        while (o + 6 <= d_.size()) {
            const uint32_t parole = U32(o);
            const uint16_t f = U16(o + 4);
            if (parole < 3 || parole > (d_.size() - o) / 2) break;
            if (f == 0) break;
            const size_t a = o + 6, fine = o + 2 * static_cast<size_t>(parole);
            disegni += Record(p, f, a, fine);
            o = fine;
        }
        p.end();
        if (disegni == 0) return false;
        if (finestraEst_.width() != 0 && finestraEst_.height() != 0)
            riquadro = QRectF(finestraOrg_, QSizeF(finestraEst_.width(), finestraEst_.height()));
        else if (!box.isEmpty())
            riquadro = box;
        else
            riquadro = nuovo.boundingRect();
        if (riquadro.width() == 0 || riquadro.height() == 0) return false;
        pic = nuovo;
        return true;
    }

private:
    const std::string& d_;
    std::vector<OggettoWmf> oggetti_;
    QPointF finestraOrg_;
    QSizeF finestraEst_;
    QPointF posizione_;
    QColor coloreTesto_ = Qt::black;
    QColor coloreSfondo_ = Qt::white;
    int modoSfondo_ = 2, allineamento_ = 0, escapement_ = 0;

    uint16_t U16(size_t o) const {
        return static_cast<uint16_t>(static_cast<uint8_t>(d_[o]) | (static_cast<uint8_t>(d_[o + 1]) << 8));
    }
    int16_t S16(size_t o) const { return static_cast<int16_t>(U16(o)); }
    uint32_t U32(size_t o) const { return U16(o) | (static_cast<uint32_t>(U16(o + 2)) << 16); }
    // Parameter i of a record starting at a (16-bit), when inside the record.
    bool Ha(size_t a, size_t fine, size_t parole) const { return a + 2 * parole <= fine; }

    void NuovoOggetto(OggettoWmf ogg) {
        for (auto& s : oggetti_)
            if (s.Tipo < 0) {
                s = ogg;
                return;
            }
        if (oggetti_.size() < 65535) oggetti_.push_back(ogg);
    }

    std::vector<QPointF> Punti(size_t a, size_t fine, int n) const {
        std::vector<QPointF> v;
        if (n <= 0 || !Ha(a, fine, 2 * static_cast<size_t>(n))) return v;
        v.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) v.emplace_back(S16(a + 4 * i), S16(a + 4 * i + 2));
        return v;
    }

    void Testo(QPainter& p, double x, double y, const std::string& s) {
        QString t;
        for (unsigned char c : s) t += QChar(c == 0x80 ? 0x20AC : c);
        const QFontMetricsF fm(p.font());
        double dx = 0, dy = 0;
        if ((allineamento_ & 6) == 6)
            dx = -fm.horizontalAdvance(t) / 2;
        else if (allineamento_ & 2)
            dx = -fm.horizontalAdvance(t);
        if ((allineamento_ & 24) == 24)
            dy = 0;
        else if (allineamento_ & 8)
            dy = -fm.descent();
        else
            dy = fm.ascent();
        p.save();
        p.translate(x, y);
        if (escapement_) p.rotate(-escapement_ / 10.0);
        if (modoSfondo_ == 2) p.fillRect(QRectF(dx, dy - fm.ascent(), fm.horizontalAdvance(t), fm.height()), coloreSfondo_);
        p.setPen(coloreTesto_);
        p.drawText(QPointF(dx, dy), t);
        p.restore();
    }

    // Plays one record; answers 1 when it drew.
    int Record(QPainter& p, uint16_t f, size_t a, size_t fine) {
        switch (f) {
            case META_SETWINDOWORG:
                if (Ha(a, fine, 2)) finestraOrg_ = QPointF(S16(a + 2), S16(a));
                return 0;
            case META_SETWINDOWEXT:
                if (Ha(a, fine, 2)) finestraEst_ = QSizeF(S16(a + 2), S16(a));
                return 0;
            case META_SETTEXTCOLOR:
                if (Ha(a, fine, 2)) coloreTesto_ = ColoreRif(U32(a));
                return 0;
            case META_SETBKCOLOR:
                if (Ha(a, fine, 2)) coloreSfondo_ = ColoreRif(U32(a));
                return 0;
            case META_SETBKMODE:
                if (Ha(a, fine, 1)) modoSfondo_ = U16(a);
                return 0;
            case META_SETTEXTALIGN:
                if (Ha(a, fine, 1)) allineamento_ = U16(a);
                return 0;
            case META_CREATEPENINDIRECT: {
                OggettoWmf o;
                o.Tipo = 1;
                if (Ha(a, fine, 5)) {
                    const int stile = U16(a) & 0x0F;
                    o.Penna = QPen(ColoreRif(U32(a + 6)), std::max<int>(0, S16(a + 2)));
                    static const Qt::PenStyle stili[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                                         Qt::DashDotDotLine, Qt::NoPen, Qt::SolidLine};
                    o.Penna.setStyle(stile < 7 ? stili[stile] : Qt::SolidLine);
                }
                NuovoOggetto(o);
                return 0;
            }
            case META_CREATEBRUSHINDIRECT: {
                OggettoWmf o;
                o.Tipo = 2;
                if (Ha(a, fine, 4)) {
                    const int stile = U16(a);
                    static const Qt::BrushStyle tratteggi[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                               Qt::BDiagPattern, Qt::CrossPattern,
                                                               Qt::DiagCrossPattern};
                    const int h = U16(a + 6);
                    o.Pennello = stile == 1 ? QBrush(Qt::NoBrush)
                                            : QBrush(ColoreRif(U32(a + 2)),
                                                     stile == 2 && h < 6 ? tratteggi[h] : Qt::SolidPattern);
                }
                NuovoOggetto(o);
                return 0;
            }
            case META_CREATEFONTINDIRECT: {
                OggettoWmf o;
                o.Tipo = 3;
                if (Ha(a, fine, 9)) {
                    const int h = std::abs(S16(a));
                    o.Font.setPixelSize(std::max(1, h == 0 ? 12 : h));
                    o.Escapement = S16(a + 4);
                    o.Font.setBold(S16(a + 8) >= 600);
                    o.Font.setItalic(d_[a + 10] != 0);
                    o.Font.setUnderline(d_[a + 11] != 0);
                    const size_t n = std::min<size_t>(32, fine > a + 18 ? fine - a - 18 : 0);
                    std::string nome(d_.data() + a + 18, strnlen(d_.data() + a + 18, n));
                    if (!nome.empty()) o.Font.setFamily(QString::fromLatin1(nome.c_str()));
                }
                NuovoOggetto(o);
                return 0;
            }
            case 0x00F7:  // palette, pattern brushes and regions: they take a slot
            case 0x01F9:
            case 0x0142:
            case 0x06FF: NuovoOggetto(OggettoWmf{}); return 0;
            case META_SELECTOBJECT: {
                if (!Ha(a, fine, 1)) return 0;
                const size_t k = U16(a);
                if (k >= oggetti_.size()) return 0;
                const OggettoWmf& o = oggetti_[k];
                if (o.Tipo == 1) p.setPen(o.Penna);
                if (o.Tipo == 2) p.setBrush(o.Pennello);
                if (o.Tipo == 3) {
                    p.setFont(o.Font);
                    escapement_ = o.Escapement;
                }
                return 0;
            }
            case META_DELETEOBJECT:
                if (Ha(a, fine, 1) && U16(a) < oggetti_.size()) oggetti_[U16(a)].Tipo = -1;
                return 0;
            case META_MOVETO:
                if (Ha(a, fine, 2)) posizione_ = QPointF(S16(a + 2), S16(a));
                return 0;
            case META_LINETO: {
                if (!Ha(a, fine, 2)) return 0;
                const QPointF q(S16(a + 2), S16(a));
                p.drawLine(posizione_, q);
                posizione_ = q;
                return 1;
            }
            case META_POLYLINE:
            case META_POLYGON: {
                if (!Ha(a, fine, 1)) return 0;
                const std::vector<QPointF> v = Punti(a + 2, fine, S16(a));
                if (v.size() < 2) return 0;
                if (f == META_POLYLINE)
                    p.drawPolyline(v.data(), static_cast<int>(v.size()));
                else
                    p.drawPolygon(v.data(), static_cast<int>(v.size()), Qt::OddEvenFill);
                return 1;
            }
            case 0x0538: {  // META_POLYPOLYGON: counts, then every polygon's points
                if (!Ha(a, fine, 1)) return 0;
                const int n = S16(a);
                if (n <= 0 || !Ha(a + 2, fine, static_cast<size_t>(n))) return 0;
                size_t q = a + 2 + 2 * static_cast<size_t>(n);
                QPainterPath path;
                path.setFillRule(Qt::OddEvenFill);
                for (int i = 0; i < n; ++i) {
                    const int m = S16(a + 2 + 2 * static_cast<size_t>(i));
                    const std::vector<QPointF> v = Punti(q, fine, m);
                    if (v.empty()) break;
                    path.addPolygon(QPolygonF(QList<QPointF>(v.begin(), v.end())));
                    path.closeSubpath();
                    q += 4 * static_cast<size_t>(m);
                }
                p.drawPath(path);
                return 1;
            }
            case META_RECTANGLE:
            case META_ELLIPSE: {
                if (!Ha(a, fine, 4)) return 0;
                const QRectF r(QPointF(S16(a + 6), S16(a + 4)), QPointF(S16(a + 2), S16(a)));
                if (f == META_RECTANGLE)
                    p.drawRect(r.normalized());
                else
                    p.drawEllipse(r.normalized());
                return 1;
            }
            case META_TEXTOUT: {
                if (!Ha(a, fine, 1)) return 0;
                const int n = S16(a);
                const size_t pad = (static_cast<size_t>(std::max(0, n)) + 1) / 2;
                if (n <= 0 || !Ha(a + 2, fine, pad + 2)) return 0;
                const size_t dopo = a + 2 + 2 * pad;
                Testo(p, S16(dopo + 2), S16(dopo), d_.substr(a + 2, static_cast<size_t>(n)));
                return 1;
            }
            case 0x0A32: {  // META_EXTTEXTOUT: y, x, length, options, [rectangle], text
                if (!Ha(a, fine, 4)) return 0;
                const int n = S16(a + 4);
                const int opzioni = U16(a + 6);
                size_t t = a + 8 + ((opzioni & 0x0006) ? 8 : 0);
                if (n <= 0 || t + static_cast<size_t>(n) > fine) return 0;
                Testo(p, S16(a + 2), S16(a), d_.substr(t, static_cast<size_t>(n)));
                return 1;
            }
            default: return 0;
        }
    }
};

std::string Maiuscola(const std::string& percorso) {
    std::string e = std::filesystem::path(percorso).extension().string();
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return e;
}

void ImpostaPulsante(QWidget* w, const char* nome, bool giu) {
    if (auto* b = w->findChild<QToolButton*>(QString::fromLatin1(nome))) {
        const QSignalBlocker blocco(b);
        b->setChecked(giu);
    }
}

// The output mode for the duration of one export or copy.
class ModoTemporaneo {
public:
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

bool LeggiMetafile(const std::string& dati, QPicture& picture, QRectF& riquadro) {
    return LettoreWmf(dati).Leggi(picture, riquadro);
}

// ---- background picture ----

void TfrmInputGrafico::Importa1Click() {
    std::string nome;
    if (DialogoFile) {
        nome = DialogoFile(0);
    } else {
        nome = QFileDialog::getOpenFileName(
                   this, QString::fromUtf8(Testo("Importa file", "Import file")), QString(),
                   QStringLiteral("disegno DXF (*.dxf);;disegno File testo (*.txt);;Sfondo Metafile(wmf) (*.wmf);;"
                                  "Sfondo Bitmap(BMP) (*.bmp *.png *.jpg *.jpeg)"))
                   .toStdString();
    }
    if (nome.empty()) return;
    ImportaFile(nome);
}

int TfrmInputGrafico::ImportaFile(const std::string& nome) {
    const std::string e = Maiuscola(nome);
    const bool metafile = e == ".WMF";
    const bool immagine = e == ".BMP" || e == ".PNG" || e == ".JPG" || e == ".JPEG";
    if (!metafile && !immagine) {
        // Geometry: the snapshot of the model before it is recorded only
        // when the import replaced it.
        const cPendio prima = Pendio;
        const RecordEstensione estensione = Estensione;
        BinWriter w0;
        ScriviPendio(Pendio, w0);
        if (!ImportaGeometria(nome)) return 0;
        BinWriter w1;
        ScriviPendio(Pendio, w1);
        if (w1.Buffer() != w0.Buffer()) {
            SalvaEventoDi(EVENTO_IMPORTAZIONE, prima, estensione);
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
        SfondoBitmap.reset();
        SfondoMetafile = std::move(pic);
        SfondoRiquadro = riquadro;
    } else {
        SfondoMetafile.reset();
        SfondoBitmap = std::move(img);
    }
    SfondoCaricato = 1;
    SfondoVisibile = 1;
    ImpostaPulsante(this, "btMetaF", true);
    SpostamentoSfondo = PuntoR(0, 0);
    CalcolaRettangoloSfondo();
    update();
    return 1;
}

void TfrmInputGrafico::btMetaFClick(bool giu) {
    if (!SfondoMetafile && !SfondoBitmap) return;
    SfondoVisibile = giu ? 1 : 0;
    if (giu) CalcolaRettangoloSfondo();
    update();
}

void TfrmInputGrafico::btSpostaMFClick(bool giu) { SpostaSfondo = giu ? 1 : 0; }

void TfrmInputGrafico::EliminaSfondo() {
    if (ChiediMessaggio(Testo("Vuoi cancellare lo sfondo attivo ?", "You want to cancel the active background?"),
                        MB_OKCANCEL, "") != IDOK)
        return;
    SfondoMetafile.reset();
    SfondoBitmap.reset();
    SfondoCaricato = 0;
    SfondoVisibile = 0;
    SpostaSfondo = 0;
    SpostamentoSfondoInCorso = 0;
    ImpostaPulsante(this, "btMetaF", false);
    ImpostaPulsante(this, "btSpostaMF", false);
    update();
}

void TfrmInputGrafico::CalcolaRettangoloSfondo() { RettangoloSfondo = RettangoloSfondoDaEstensione(); }

TRect TfrmInputGrafico::RettangoloSfondoDaEstensione() const {
    Mappatura m;
    if (!ImpostaMappatura(m)) return TRect();
    const double s = ScalaDisegno;
    const PuntoR o = SpostamentoSfondo;
    const TPoint a = m.LogicoADispositivo(TPoint(static_cast<int32_t>(std::lround(Estensione.Origine.x * s + o.x)),
                                                 static_cast<int32_t>(std::lround(Estensione.Estremo.y * s + o.y))));
    const TPoint b = m.LogicoADispositivo(TPoint(static_cast<int32_t>(std::lround(Estensione.Estremo.x * s + o.x)),
                                                 static_cast<int32_t>(std::lround(Estensione.Origine.y * s + o.y))));
    return TRect(a.x, a.y, b.x, b.y);
}

void TfrmInputGrafico::DisegnaSfondo(TCanvas* canvas) const {
    if (!SfondoCaricato || !SfondoVisibile) return;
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
        p->translate(r.left(), r.top());
        p->scale(r.width() / SfondoRiquadro.width(), r.height() / SfondoRiquadro.height());
        p->translate(-SfondoRiquadro.left(), -SfondoRiquadro.top());
        p->drawPicture(0, 0, *SfondoMetafile);
    } else if (SfondoBitmap) {
        p->drawImage(r, *SfondoBitmap);
    }
    p->restore();
}

bool TfrmInputGrafico::PremiSfondo(QPoint d) {
    if (!SpostaSfondo || !SfondoVisibile || !SfondoCaricato) return false;
    SpostamentoSfondoInCorso = 1;
    UltimoPuntoSfondo = InizioSpostamentoSfondo = TPoint(d.x(), d.y());
    return true;
}

bool TfrmInputGrafico::TrascinaSfondo(QPoint d) {
    if (!SpostamentoSfondoInCorso) return false;
    const int dx = d.x() - UltimoPuntoSfondo.x, dy = d.y() - UltimoPuntoSfondo.y;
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
                                            QStringLiteral("File DXF (*.dxf);;File BMP (*.bmp);;"
                                                           "Windows Metafile (*.wmf);;Immagine JPEG (*.jpg)"),
                                            &filtro)
                   .toStdString();
        // A name typed without extension takes the one of the chosen type.
        if (!nome.empty() && std::filesystem::path(nome).extension().empty()) {
            const int i = filtro.lastIndexOf(QLatin1String("*."));
            if (i >= 0) nome += filtro.mid(i + 1, filtro.size() - i - 2).toStdString();
        }
    }
    if (nome.empty()) return;
    EsportaFile(nome);
}

int TfrmInputGrafico::EsportaFile(const std::string& nome) {
    const std::string e = Maiuscola(nome);
    int ok = 1;
    if (e == ".DXF") {
        ok = EsportaDxf(nome);
    } else if (e == ".WMF" || e == ".IMP") {
        const QRect a = AreaLibera();
        CanvasWmf wmf(std::max(1, a.width()), std::max(1, a.height()));
        DisegnaSuMetafile(wmf);
        ok = wmf.Salva(nome) ? 1 : 0;
        if (!ok) ErroreScrittura(nome);
    } else {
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
    const char* formato = e == ".BMP" ? "BMP" : (e == ".PNG" ? "PNG" : "JPEG");
    if (im.Salva(nome, formato)) return 1;
    ErroreScrittura(nome);
    return 0;
}

void TfrmInputGrafico::CopiaImmagine() {
    QImage im;
    {
        ModoTemporaneo modo(MODO_IMMAGINE);
        im = Immagine();
    }
    QClipboard* appunti = QGuiApplication::clipboard();
    if (im.isNull() || !appunti) {
        ShowMessage("Copiatura negli Appunti fallita!");
        return;
    }
    appunti->setImage(im);
    if (appunti->image().isNull()) ShowMessage("Copiatura negli Appunti fallita!");
}
