// The picture of the results window leaving it: DXF, metafile, bitmap, JPEG
// or PNG files, the clipboard, a drawing placed by the page layouter, and
// the JPEG picture of a view for the report. Every road paints the view
// through the window's one drawing routine.
#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImageWriter>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>

#include "Dati.h"
#include "Pl_canvaswmf.h"
#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "QtCanvas.h"
#include "QtRisponditore.h"
#include "U_frmgrafica.h"
#include "U_gestionedisegno.h"
#include "U_statusfile.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Zelingua.h"

namespace {

std::string EstensioneMaiuscola(const std::string& percorso) {
    std::string e = std::filesystem::path(percorso).extension().string();
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return e;
}

// The output mode for the duration of one export, copy or report picture.
class Modo {
public:
    explicit Modo(int modo) : prima_(ModoDisegno) { ModoDisegno = modo; }
    ~Modo() { ModoDisegno = prima_; }
    Modo(const Modo&) = delete;
    Modo& operator=(const Modo&) = delete;

private:
    int prima_;
};

void FileNonScritto(const std::string& percorso) {
    MostraMessaggio(std::string(Testo("Impossibile scrivere il file ", "Cannot write the file ")) + percorso, "");
}

}  // namespace

void TfrmGrafica::btDxfClick() {
    std::string nome;
    if (DialogoEsporta) {
        nome = DialogoEsporta();
    } else {
        QFileDialog d(this);
        d.setObjectName(QStringLiteral("SaveDialogDXF"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setNameFilters({T("File DXF (*.dxf)", "DXF file (*.dxf)"), T("File BMP (*.bmp)", "BMP file (*.bmp)"),
                          QStringLiteral("Windows Metafile (*.wmf)"),
                          T("Immagine JPEG (*.jpg)", "JPEG image (*.jpg)")});
        d.setDefaultSuffix(QStringLiteral("dxf"));
        // A name typed without extension takes the one of the chosen type.
        QObject::connect(&d, &QFileDialog::filterSelected, &d, [&d](const QString& filtro) {
            const int i = filtro.lastIndexOf(QLatin1String("*."));
            if (i >= 0) d.setDefaultSuffix(filtro.mid(i + 2, filtro.size() - i - 3));
        });
        d.setDirectory(QString::fromStdString(FileStato.PercorsoCartella("_immagini")));
        d.selectFile(QStringLiteral("disegno"));
        if (EseguiModale(&d) != IDOK || d.selectedFiles().isEmpty()) return;
        nome = d.selectedFiles().front().toStdString();
    }
    if (nome.empty()) return;
    EsportaFile(nome);
}

int TfrmGrafica::EsportaFile(const std::string& nome) {
    const std::string e = EstensioneMaiuscola(nome);
    const QRect a = AreaLibera();
    const int w = std::max(1, a.width()), h = std::max(1, a.height());
    int ok = 0;
    if (e == ".DXF") {
        // The DXF is written while the view is painted once more, at once:
        // that render is the screen's next picture too.
        Modo modo(MODO_DXF);
        CanvasImmagine im(w, h, Stato.ColoreSfondo);
        TCanvas* c = im.Canvas();
        c->Pen->Color = c->Brush->Color = Stato.ColoreSfondo;
        c->Brush->Style = bsSolid;
        c->Rectangle(0, 0, w, h);
        Mappatura m;
        if (::ImpostaMappatura(Zoom, w, h, m)) {
            LimitiDxf.xmin = LimitiDisegno.Sinistra;
            LimitiDxf.xmax = LimitiDisegno.Destra;
            LimitiDxf.ymin = LimitiDisegno.BassoImmagine;
            LimitiDxf.ymax = LimitiDisegno.AltoImmagine;
            c->Pen->Color = clBlack;
            CanvasMappato mappato(c, m);
            Ze_Dxf d(&mappato);
            // The file is written beside the target and takes its place
            // only whole: a drawing stopped by the user (many surfaces are
            // drawn as a long work, in its steps) or a failed write leaves
            // the target as it was. ApriDxf and ChiudiDxf tell the user
            // themselves when the file cannot be written.
            const std::string temporaneo = NomeFileTemporaneo(nome);
            std::optional<LavoroLungo> lavoro;
            // Eight thousand surfaces took a tenth of a second.
            constexpr int SUPERFICI_DXF_LUNGO = 2000;
            if (RenderLungo(SUPERFICI_DXF_LUNGO)) lavoro.emplace(T("Esportazione DXF in corso", "Exporting the DXF").toStdString());
            if (ApriDxf(d, temporaneo)) {
                Disegna(&d);
                const bool fermato = lavoro && lavoro->Fermato();
                ok = ChiudiDxf(d) && !fermato ? 1 : 0;
                std::error_code errore;
                if (ok) std::filesystem::rename(temporaneo, nome, errore);
                if (ok && errore) {
                    ok = 0;
                    FileNonScritto(nome);
                }
                if (!ok) std::filesystem::remove(temporaneo, errore);
            }
        } else {
            FileNonScritto(nome);
        }
    } else if (e == ".WMF") {
        Modo modo(MODO_IMMAGINE);
        CanvasWmf wmf(w, h);
        DisegnaMetafile(wmf);
        ok = wmf.Salva(nome) ? 1 : 0;
        if (!ok) FileNonScritto(nome);
    } else {
        Modo modo(MODO_IMMAGINE);
        const QImage im = ImmagineClient();
        const char* formato = e == ".BMP" ? "BMP" : (e == ".PNG" ? "PNG" : "JPEG");
        ok = !im.isNull() && SalvaImmagineFile(im, nome, formato) ? 1 : 0;
        if (!ok) FileNonScritto(nome);
    }
    Ridisegna();
    return ok;
}

void TfrmGrafica::DisegnaMetafile(CanvasWmf& metafile) {
    // Texts are measured as the screen measures them, so that the labels
    // stand where they stand in the window.
    CanvasImmagine misura(1, 1);
    metafile.MisuraTesto = [&misura](const TFont& f, const std::string& t) {
        misura.Canvas()->Font->Assign(f);
        return misura.Canvas()->TextExtent(t);
    };
    DisegnaSuCanvas(&metafile, metafile.GetDeviceCaps(HORZRES), metafile.GetDeviceCaps(VERTRES));
    metafile.MisuraTesto = nullptr;
}

QImage TfrmGrafica::ImmagineClient() {
    const QRect a = AreaLibera();
    CanvasImmagine im(std::max(1, width()), std::max(1, height()), Stato.ColoreSfondo);
    DisegnaSuCanvas(im.Canvas(), std::max(1, a.width()), std::max(1, a.height()));
    return im.Immagine();
}

void TfrmGrafica::CopiaImmagine() {
    QImage im;
    {
        Modo modo(MODO_IMMAGINE);
        im = ImmagineClient();
    }
    CopiaImmagineNegliAppunti(im, Lingua);
}

void TfrmGrafica::Impaginadisegno1Click() {
    if (Impaginatore.ModoInserimento == 2) {
        // The same picture: the same view with the same current surface.
        for (int i = 0; i < Impaginatore.NumeroDisegni; ++i) {
            const DisegnoImpaginato& d = Impaginatore.Disegni[i];
            if (d.Vista == Stato.Vista && d.Superficie == SuperficieCorrente) {
                ShowMessage(Testo("Disegno già inserito", "Drawing already inserted"));
                return;
            }
        }
    }
    DisegnoImpaginato d;
    d.Inizializza();
    d.Vista = Stato.Vista;
    d.Superficie = SuperficieCorrente;
    d.Ingombro = RettangoloR(LimitiDisegno.Sinistra, LimitiDisegno.AltoImmagine, LimitiDisegno.Destra,
                             LimitiDisegno.BassoImmagine);
    Impaginatore.AggiungiDisegno(d);
}

void TfrmGrafica::LeggiVista(int& vista, int& superficie) const {
    vista = Stato.Vista;
    superficie = SuperficieCorrente;
}

void TfrmGrafica::ImpostaVista(int vista, int superficie) {
    Stato.Vista = vista;
    CreaFontVista();
    InvalidaCacheGrafica(Stato);
    if (superficie != -1 && SuperficiAnalizzate && superficie >= 0 &&
        superficie < IntestazioneRisultati.NumeroSuperfici) {
        SuperficieCorrente = superficie;
        AggiornaSuperficieCorrente();
    }
    if (ZoomOttimale) CalcolaEstensioneVista();
    Ridisegna();
}

bool TfrmGrafica::SalvaImmagineStream(std::vector<uint8_t>& dati, int& larghezza, int& altezza) {
    dati.clear();
    const QRect a = AreaLibera();
    larghezza = std::max(1, width());
    altezza = std::max(1, height());
    Modo modo(MODO_IMMAGINE);
    CanvasImmagine im(larghezza, altezza, Stato.ColoreSfondo);
    DisegnaSuCanvas(im.Canvas(), std::max(1, a.width()), std::max(1, a.height()));
    return im.SalvaMemoria(dati, "JPEG");
}
