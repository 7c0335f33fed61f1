#include "U_frmopzgrafica.h"
#include "Zelingua.h"

#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "Dati.h"
#include "QtRisponditore.h"
#include "Radiog.h"
#include "U_impostazioni.h"
#include "U_limitimodello.h"
#include "Ze_lingua.h"
#include "Ze_utility2.h"
#include "Zecheck.h"
#include "Zelabel.h"

namespace {

QString I(const char* italiano) { return QString::fromUtf8(italiano); }

// Point size shown by the font dialog for the entry's own height: the
// drawing's heights are logical sizes, so the dialog's size is a ratio to it.
constexpr int PuntiRiferimento = 10;

int32_t AltezzaPredefinita() {
    const double lato = std::min(Estensione.Larghezza, Estensione.Altezza);
    const double h = std::trunc(lato * ScalaDisegno / 50.0);
    return h >= 1.0 && h < 1e6 ? static_cast<int32_t>(h) : 12;
}

}  // namespace

QPushButton* PulsanteFont(QWidget* genitore, const char* nome, const QString& testo, LOGFONT* font, int32_t* colore) {
    auto* b = new QPushButton(testo, genitore);
    b->setObjectName(QString::fromLatin1(nome));
    QObject::connect(b, &QPushButton::clicked, b, [b, font, colore] {
        const int32_t altezza = font->lfHeight != 0 ? font->lfHeight : AltezzaPredefinita();
        QFont iniziale(font->lfFaceName[0] ? QString::fromUtf8(font->lfFaceName) : QStringLiteral("Times New Roman"));
        iniziale.setPointSize(PuntiRiferimento);
        iniziale.setBold(font->lfWeight >= FW_BOLD);
        iniziale.setItalic(font->lfItalic != 0);
        QFontDialog d(iniziale, b->window());
        d.setObjectName(QStringLiteral("FontDialog"));
        if (EseguiModale(&d) != IDOK) return;
        const QFont f = d.currentFont();
        TFont t;
        t.Name = f.family().toStdString();
        const int punti = f.pointSize() > 0 ? f.pointSize() : PuntiRiferimento;
        const double h = std::round(static_cast<double>(altezza) * punti / PuntiRiferimento);
        t.Height = static_cast<int>(std::clamp(h, -1e6, 1e6));
        if (t.Height == 0) t.Height = altezza < 0 ? -1 : 1;
        if (f.bold()) t.Style << fsBold;
        if (f.italic()) t.Style << fsItalic;
        if (f.underline()) t.Style << fsUnderline;
        if (f.strikeOut()) t.Style << fsStrikeOut;
        LogFontDaFont(*font, &t, 0);
        (void)colore;  // the colour of the entry stays: the dialog has none
    });
    return b;
}

// ---------------------------------------------------------------------------

TfrmOpzGrafica::TfrmOpzGrafica(QWidget* genitore, int32_t* zoomOttimale, int32_t* fillaturaDiagrammi)
    : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmOpzGrafica"));
    setWindowTitle(T("Opzioni di visualizzazione", "Display Options"));
    RecordOpzioniGriglia& o = OpzioniGriglia;
    ZeCheckStrati = CasellaLegata(this, "ZeCheckStrati", T("Strati", "Layers"), &o.VisualizzaStrati);
    ZeCheckNodi = CasellaLegata(this, "ZeCheckNodi", T("Numerazione nodi", "Nodes numbering"), &o.NumerazioneNodi);
    ZeCheckCarichi = CasellaLegata(this, "ZeCheckCarichi", T("Carichi", "Loads"), &o.VisualizzaCarichi);
    ZeCheckInterventi =
        CasellaLegata(this, "ZeCheckInterventi", T("Interventi", "Retaining structures"), &o.VisualizzaInterventi);
    ZeCheckFalda = CasellaLegata(this, "ZeCheckFalda", T("Falda fillata", "Groundwater filled"), &o.FaldaFillata);
    RadioLegenda = GruppoLegato(this, "RadioLegenda", T("Legenda terreno", " Soil legend "),
                                {T("Assente", "Absent"), T("Verticale", "Vertical"), T("Orizzontale", "Horizontal")},
                                &o.LegendaTerreno);
    ZeCheckFillature =
        CasellaLegata(this, "ZeCheckFillature", T("Fillature terreni", "Soil filled"), &o.FillatureTerreni);
    ZeCheckDescrizione = CasellaLegata(this, "ZeCheckDescrizione",
                                       T("Descrizione terreno nello strato", "Description soil in the layer"),
                                       &o.DescrizioneTerreno);
    ZeCheckFillaturaDiagrammi =
        CasellaLegata(this, "ZeCheckFillaturaDiagrammi",
                      T("Fillatura dei terreni nella vista Diagrammi Superficie",
                        "Soil filled in the view <Diagram surface> "),
                      fillaturaDiagrammi);
    ZeCheckCondizioni = CasellaLegata(this, "ZeCheckCondizioni",
                                      T("Visualizza condizioni superficie di rottura", "View conditions failure surface"),
                                      &o.CondizioniSuperficie);
    RadioFsInterventi = GruppoLegato(this, "RadioFsInterventi", T(" Fattore di sicurezza in presenza di interventi ", " Safety factor with retaining structures "),
                                     {T("Minimo", "Minimum"), T("Tutti", "All")}, &o.FsInterventi);
    ZeCheckNoRosso =
        CasellaLegata(this, "ZeCheckNoRosso", T("No colore rosso nella mappa con fsmin>1.0", "No red in the map with fsmin>1.0"), &o.NoRossoFsMaggiore1);
    ZeCheckZoom = CasellaLegata(this, "ZeCheckZoom", T("Zoom ottimale cambio vista", "Zoom best"), zoomOttimale);
    ZeCheckStrati->OnClick = [this] { ZeCheckStratiClick(); };

    const PulsantiConferma p = CreaPulsantiConferma(this, "Button1", "Button2", "btHelp", 187);
    Button1 = p.Accetta, Button2 = p.Annulla, btHelp = p.Help;

    auto* l = new QVBoxLayout(this);
    auto* griglia = new QGridLayout;
    griglia->addWidget(ZeCheckStrati, 0, 0);
    griglia->addWidget(ZeCheckNodi, 1, 0);
    griglia->addWidget(ZeCheckCarichi, 2, 0);
    griglia->addWidget(ZeCheckInterventi, 3, 0);
    griglia->addWidget(ZeCheckFalda, 4, 0);
    griglia->addWidget(RadioLegenda, 0, 1, 3, 1);
    griglia->addWidget(ZeCheckFillature, 3, 1);
    griglia->addWidget(ZeCheckDescrizione, 4, 1);
    l->addLayout(griglia);
    l->addWidget(ZeCheckFillaturaDiagrammi);
    l->addWidget(ZeCheckCondizioni);
    l->addWidget(RadioFsInterventi);
    l->addWidget(ZeCheckNoRosso);
    l->addWidget(ZeCheckZoom);
    l->addLayout(p.Riga);
    ZeCheckStratiClick();
}

void TfrmOpzGrafica::ZeCheckStratiClick() {
    const bool strati = OpzioniGriglia.VisualizzaStrati != 0;
    RadioLegenda->setEnabled(strati);
    ZeCheckFillature->setEnabled(strati);
    ZeCheckDescrizione->setEnabled(strati);
}

// ---------------------------------------------------------------------------

TfrmOpzQuote::TfrmOpzQuote(QWidget* genitore) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmOpzQuote"));
    setWindowTitle(T("Opzioni quotature", "Dimensioning"));
    RecordOpzioniDisegno& d = OpzioniDisegno;
    RecordOpzioniGriglia& g = OpzioniGriglia;
    auto* quote = new QGroupBox(this);
    ZeCheckAttiva = CasellaLegata(quote, "ZeCheckAttiva", T("Attiva quotature", "Active dimensioning"), &d.AttivaQuotature);
    ZeCheckParziali = CasellaLegata(quote, "ZeCheckParziali", T("Parziali", "Partial"), &d.QuoteParziali);
    ZeCheckProgressive = CasellaLegata(quote, "ZeCheckProgressive", T("Progressive", "Progressive"), &d.QuoteProgressive);
    ZeCheckAltimetriche =
        CasellaLegata(quote, "ZeCheckAltimetriche", T("Altimetriche", "Altimeter"), &d.QuoteAltimetriche);
    ZeCheckFalda = CasellaLegata(quote, "ZeCheckFalda", T("Falda", "Groundwater"), &d.QuotaFalda);
    ZeEditDistanza = EditLegato(quote, "ZeEditDistanza", &d.DistanzaQuote, TDOUBLE, CAMPO_DISTANZA_QUOTE);
    ZeEditAltezza = EditLegato(quote, "ZeEditAltezza", &d.AltezzaRettangolo, TDOUBLE, CAMPO_ALTEZZA_RETTANGOLO_QUOTE);
    RadioPunti = GruppoLegato(quote, "RadioPunti", T(" Punti quotature ", " Dimensioning points "),
                              {T("Profilo", "Profile"), T("Tutti", "All")}, &d.PuntiQuotature);
    RadioPosizione = GruppoLegato(quote, "RadioPosizione", T(" Posizione quote ", " Dimensioning location "),
                                  {T("In Basso", "Bottom"), T("In Alto", "Top")}, &d.PosizioneQuote);
    btFontParziali = PulsanteFont(quote, "btFontParziali", QStringLiteral("Font"), &d.FontQuoteParziali,
                                  &d.ColoreQuoteParziali);
    btFontProgressive = PulsanteFont(quote, "btFontProgressive", QStringLiteral("Font"), &d.FontQuoteProgressive,
                                     &d.ColoreQuoteProgressive);
    btFontAltimetriche = PulsanteFont(quote, "btFontAltimetriche", QStringLiteral("Font"), &d.FontQuoteAltimetriche,
                                      &d.ColoreQuoteAltimetriche);
    auto* interventi = new QGroupBox(this);
    ZeCheckInterventi = CasellaLegata(interventi, "ZeCheckInterventi",
                                      T("Quota interventi", "Dimensioning retaining structures"), &d.QuotaInterventi);
    btFontInterventi = PulsanteFont(interventi, "btFontInterventi", QStringLiteral("Font"), &d.FontQuoteInterventi,
                                    &d.ColoreQuoteInterventi);
    auto* carichi = new QGroupBox(this);
    ZeCheckCarichi = CasellaLegata(carichi, "ZeCheckCarichi", T("Quota carichi", "Loads"), &d.QuotaCarichi);
    btFontCarichi = PulsanteFont(carichi, "btFontCarichi", QStringLiteral("Font"), &d.FontCarichi, &d.ColoreCarichi);
    ZeCheckValori = CasellaLegata(carichi, "ZeCheckValori", T("Valori", "Values"), &d.ValoriCarichi);
    ZeCheckDescrizione = CasellaLegata(carichi, "ZeCheckDescrizione", T("Descrizione", "Description"), &d.DescrizioneCarichi);
    ZeEditConcentrati =
        EditLegato(carichi, "ZeEditConcentrati", &g.ScalaCarichiConcentrati, TDOUBLE, CAMPO_SCALA_CARICHI_CONCENTRATI);
    ZeEditDistribuiti =
        EditLegato(carichi, "ZeEditDistribuiti", &g.ScalaCarichiDistribuiti, TDOUBLE, CAMPO_SCALA_CARICHI_DISTRIBUITI);
    for (TZeCheck* c : {ZeCheckAttiva, ZeCheckParziali, ZeCheckProgressive, ZeCheckAltimetriche, ZeCheckFalda,
                        ZeCheckInterventi, ZeCheckCarichi, ZeCheckValori, ZeCheckDescrizione})
        c->OnClick = [this] { Abilita(); };

    const PulsantiConferma p = CreaPulsantiConferma(this, "Button1", "Button2", "btHelp", 186);
    Button1 = p.Accetta, Button2 = p.Annulla, btHelp = p.Help;

    auto unita = [](QWidget* gruppo, const char* it, const char* en) {
        auto* e = new TZeLabel(gruppo);
        e->VUnita = LUNG1;
        e->setText(T(it, en) + QStringLiteral(" ") + QString::fromStdString(TZeLabel::TestoUnita(LUNG1)) +
                   QStringLiteral(" ="));
        return e;
    };
    auto* lq = new QGridLayout(quote);
    lq->addWidget(ZeCheckAttiva, 0, 0, 1, 2);
    lq->addWidget(ZeCheckParziali, 1, 0);
    lq->addWidget(btFontParziali, 1, 1);
    lq->addWidget(ZeCheckProgressive, 2, 0);
    lq->addWidget(btFontProgressive, 2, 1);
    lq->addWidget(ZeCheckAltimetriche, 3, 0);
    lq->addWidget(btFontAltimetriche, 3, 1);
    lq->addWidget(ZeCheckFalda, 4, 0);
    lq->addWidget(new QLabel(T("Distanza dal disegno", "Distance from the drawing"), quote), 5, 0);
    lq->addWidget(ZeEditDistanza, 5, 1);
    lq->addWidget(new QLabel(T("Altezza rettangolo", "Height rectangle"), quote), 6, 0);
    lq->addWidget(ZeEditAltezza, 6, 1);
    lq->addWidget(RadioPunti, 7, 0);
    lq->addWidget(RadioPosizione, 7, 1);
    auto* li = new QHBoxLayout(interventi);
    li->addWidget(ZeCheckInterventi);
    li->addWidget(btFontInterventi);
    auto* lc = new QGridLayout(carichi);
    lc->addWidget(ZeCheckCarichi, 0, 0);
    lc->addWidget(btFontCarichi, 0, 1);
    lc->addWidget(ZeCheckValori, 1, 0);
    lc->addWidget(ZeCheckDescrizione, 1, 1);
    lc->addWidget(new QLabel(T("Scala carichi", "Scale loads"), carichi), 2, 0, 1, 2);
    lc->addWidget(unita(carichi, "Concentrati 1", "Concentrated 1"), 3, 0);
    lc->addWidget(ZeEditConcentrati, 3, 1);
    lc->addWidget(unita(carichi, "Distribuiti 1", "Distribuited 1"), 4, 0);
    lc->addWidget(ZeEditDistribuiti, 4, 1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(quote);
    l->addWidget(interventi);
    l->addWidget(carichi);
    l->addLayout(p.Riga);
    Abilita();
}

void TfrmOpzQuote::Abilita() {
    const bool attive = OpzioniDisegno.AttivaQuotature != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{ZeCheckParziali, ZeCheckProgressive, ZeCheckAltimetriche,
                                                      ZeCheckFalda, RadioPunti, RadioPosizione, ZeEditDistanza,
                                                      ZeEditAltezza, btFontParziali, btFontProgressive,
                                                      btFontAltimetriche})
        w->setEnabled(attive);
    btFontInterventi->setEnabled(OpzioniDisegno.QuotaInterventi != 0);
}

// ---------------------------------------------------------------------------

TfrmFont::TfrmFont(QWidget* genitore) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmFont"));
    setWindowTitle(T("Selezione Font", "Characters"));
    RecordFontDisegno& f = FontDisegno;
    btDescrizione = PulsanteFont(this, "btDescrizione", T("Font per descrizione terreni", "Font for soils description"),
                                 &f.Font[1], &f.Colore[1]);
    btNumerazione =
        PulsanteFont(this, "btNumerazione", T("Font per la numerazione dei punti", "Font for point numeration"),
                     &f.Font[2], &f.Colore[2]);
    btMaglia = PulsanteFont(this, "btMaglia", T("Font per la maglia dei centri", "Font for the grid of the centers"),
                            &f.Font[3], &f.Colore[3]);
    const PulsantiConferma p = CreaPulsantiConferma(this, "Button1", "Button2", "btHelp", 183);
    Button1 = p.Accetta, Button2 = p.Annulla, btHelp = p.Help;
    auto* l = new QVBoxLayout(this);
    l->addWidget(btDescrizione);
    l->addWidget(btNumerazione);
    l->addWidget(btMaglia);
    l->addLayout(p.Riga);
}

TfrmOpzFont::TfrmOpzFont(QWidget* genitore, LOGFONT* testo, int32_t* coloreTesto, LOGFONT* quote,
                         int32_t* coloreQuote)
    : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmOpzFont"));
    setWindowTitle(I("Impostazione Font"));
    btQuote = PulsanteFont(this, "btQuote", I("Quotature"), quote, coloreQuote);
    btTesto = PulsanteFont(this, "btTesto", I("Testo"), testo, coloreTesto);
    const PulsantiConferma p = CreaPulsantiConferma(this, "Button1", "Button2", "btHelp", 183);
    Button1 = p.Accetta, Button2 = p.Annulla, btHelp = p.Help;
    auto* l = new QVBoxLayout(this);
    l->addWidget(btQuote);
    l->addWidget(btTesto);
    l->addLayout(p.Riga);
}
