/*
 * Builds the report format dialog from a table of rows and lets the user change the styles in
 * OpzFormato. The constructor turns each table row into labels, buttons and groups on one of three
 * tabs, and files the controls by style index. That index links everything: the click handlers
 * carry it to ScegliFont or ScegliColore, which change the style and then update the matching
 * description or colour box. No working copy is kept, so a confirmed font or colour is in
 * OpzFormato at once.
 */
#include "U_frmfrel.h"
#include "Zelingua.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Gestionerelazione.h"
#include "QtRisponditore.h"
#include "Radiog.h"
#include "U_anteprimaintervento.h"
#include "U_impostazioni.h"
#include "Ze_utility2.h"

namespace {

// Colours are stored in the Windows order, red in the lowest byte: 0xFF8040 gives red 64, green
// 128 and blue 255.
QColor ColoreQt(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

void MostraColore(QPushButton* b, int32_t c) {
    // name() gives the "#rrggbb" form that style sheets accept.
    b->setStyleSheet(QStringLiteral("background-color: %1;").arg(ColoreQt(c).name()));
}

// One row of a page: caption, font button and description, alignment group,
// colour box, as the style has them.
struct Riga {
    // Only the first letter is read, to pick the tab, so page names must differ in it.
    const char* pagina;
    const char* didascalia;
    const char* didascaliaInglese;
    // Index into OpzFormato.Stili and into the dialog's control arrays; it also ends the object
    // names of the row's controls.
    int stile;
    bool font;
    bool allineamento;
    bool colore;
};

// Rows appear on their page in this order. STILE_VERIFICHE is used twice, its background for the
// table borders and its font for failed checks. That works because the two rows create different
// controls; two rows with the same style and the same flag would overwrite each other's pointer.
const Riga Righe[] = {
    {"Contenuti", "Titolo:", "Title:", 0, true, true, false},
    {"Contenuti", "Paragrafo:", "Paragraph:", 1, true, true, false},
    {"Contenuti", "Sottoparagrafo:", "Subparagraph:", 2, true, true, false},
    {"Contenuti", "Simbologia:", "Symbols:", STILE_SIMBOLOGIA, true, false, false},
    {"Contenuti", "Corpo del testo:", "Body text:", STILE_CORPO_TESTO, true, true, false},
    {"Tabella", "Testata:", "Header:", STILE_TESTATA_TABELLA, true, false, true},
    {"Tabella", "Unità di misura:", "Units:", STILE_UNITA_TABELLA, true, false, true},
    {"Tabella", "Corpo del testo:", "Body text:", STILE_CORPO_TABELLA, true, false, true},
    {"Tabella", "Colore bordi tabella", "Colour of the table borders", STILE_VERIFICHE, false, false, true},
    {"Altro", "Verifiche non soddisfatte:", "Checks not satisfied:", STILE_VERIFICHE, true, false, false},
};

}  // namespace

TfrmFRel::TfrmFRel(QWidget* genitore) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmFRel"));
    setWindowTitle(T("Formato relazione", "Report format"));
    // A zero font height in the first style is taken to mean that the styles are not loaded yet.
    // The defaults must be in place before the controls below read them.
    if (OpzFormato.Stili[0].Font.lfHeight == 0) OpzFormato.CaricaPredefiniti();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    QWidget* pagine[3] = {};
    QGridLayout* griglie[3] = {};
    const QString nomiPagine[3] = {T("Contenuti", "Contents"), T("Tabella", "Table"), T("Altro", "Other")};
    for (int p = 0; p < 3; ++p) {
        pagine[p] = new QWidget(PageControl1);
        griglie[p] = new QGridLayout(pagine[p]);
        PageControl1->addTab(pagine[p], nomiPagine[p]);
    }
    // Next free grid row of each tab, counted separately because the table feeds all three.
    int riga[3] = {0, 0, 0};
    for (const Riga& r : Righe) {
        const int p = r.pagina[0] == 'C' ? 0 : (r.pagina[0] == 'T' ? 1 : 2);
        QGridLayout* g = griglie[p];
        // A local copy that the click handlers capture by value, as they run long after the loop
        // has ended.
        const int i = r.stile;
        const int y = riga[p]++;
        g->addWidget(new QLabel(T(r.didascalia, r.didascaliaInglese), pagine[p]), y, 0);
        if (r.font) {
            auto* b = new QPushButton(QStringLiteral("Font ..."), pagine[p]);
            b->setObjectName(QStringLiteral("btFont%1").arg(i));
            connect(b, &QPushButton::clicked, this, [this, i] { ScegliFont(i); });
            auto* d = new QLabel(pagine[p]);
            d->setObjectName(QStringLiteral("lbFont%1").arg(i));
            g->addWidget(b, y, 1);
            g->addWidget(d, y, 2);
            PulsantiFont[i] = b;
            Descrizioni[i] = d;
        }
        if (r.allineamento) {
            // The temporary byte array behind the name lives until the whole call has finished, so
            // the pointer is valid throughout it. The group is tied to the style's own
            // Allineamento field.
            Allineamenti[i] = GruppoLegato(pagine[p], QStringLiteral("rgAllineamento%1").arg(i).toLatin1().constData(),
                                           T("Allineamento", "Alignment"),
                                           {T("Giustificato", "Justified"), T("Sinistra", "Left"),
                                            T("Centrato", "Centred"), T("Destra", "Right")},
                                           &OpzFormato.Stili[i].Allineamento);
            g->addWidget(Allineamenti[i], y, 3);
        }
        if (r.colore) {
            // Column 3 is free for this label because no table row has both an alignment and a
            // colour. The border row has no font and its caption already names the colour.
            if (r.font) g->addWidget(new QLabel(T("Colore di sfondo", "Background colour"), pagine[p]), y, 3);
            auto* c = new QPushButton(pagine[p]);
            c->setObjectName(QStringLiteral("Shape%1").arg(i));
            c->setFixedSize(40, 20);
            MostraColore(c, OpzFormato.Stili[i].ColoreSfondo);
            connect(c, &QPushButton::clicked, this, [this, i] { ScegliColore(i); });
            g->addWidget(c, y, 4);
            Colori[i] = c;
        }
    }
    rgFormatoColonne =
        GruppoLegato(pagine[1], "rgFormatoColonne", T(" Formato stampa per colonne ", " Column print format "),
                     {T("Tabulazioni", "Tabs"), T("Tabelle", "Tables")}, &OpzFormato.FormatoColonne);
    // The loop has left riga[1] at the first row below the table styles, so the group goes under
    // them across all five columns.
    griglie[1]->addWidget(rgFormatoColonne, riga[1], 0, 1, 5);
    // An empty stretching row after the last one takes up the spare height and keeps the controls
    // at the top of each tab.
    for (QGridLayout* g : griglie) g->setRowStretch(g->rowCount(), 1);

    btAccetta = new QPushButton(T("Accetta", "Accept"), this);
    btAnnulla = new QPushButton(T("Annulla", "Cancel"), this);
    btHelp = new QPushButton(QStringLiteral("Help"), this);
    btAccetta->setObjectName(QStringLiteral("btAccetta"));
    btAnnulla->setObjectName(QStringLiteral("btAnnulla"));
    btHelp->setObjectName(QStringLiteral("btHelp"));
    CollegaPulsante(btAccetta, IDOK);
    CollegaPulsante(btAnnulla, IDCANCEL);
    // The help of this dialog has no page.

    auto* l = new QVBoxLayout(this);
    l->addWidget(PageControl1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(btAccetta);
    pulsanti->addWidget(btAnnulla);
    pulsanti->addWidget(btHelp);
    l->addLayout(pulsanti);
    // Comes last because it fills the labels that the loop has stored in Descrizioni.
    AggiornaDescrizioni();
}

// Weights from FW_BOLD (700) up count as bold, so 600 is described as regular. A bold italic,
// underlined Arial of 12 points reads "Arial - Bold italic - Underlined - 12" in English.
QString TfrmFRel::DescrizioneFont(int stile) {
    const LOGFONT& f = OpzFormato.Stili[stile].Font;
    const bool grassetto = f.lfWeight >= FW_BOLD;
    // The length is bounded by the field, so a name that fills it without a terminator is not read
    // past its end.
    QString t = QString::fromUtf8(f.lfFaceName, static_cast<int>(strnlen(f.lfFaceName, LF_FACESIZE)));
    if (grassetto && f.lfItalic)
        t += T(" - Grassetto corsivo", " - Bold italic");
    else if (grassetto)
        t += T(" - Grassetto", " - Bold");
    else if (f.lfItalic)
        t += T(" - Corsivo", " - Italic");
    else
        t += T(" - Normale", " - Regular");
    if (f.lfUnderline) t += T(" - Sottolineato", " - Underlined");
    if (f.lfStrikeOut) t += T(" - Barrato", " - Strikeout");
    return t + QStringLiteral(" - ") + QString::number(PuntiFont(f));
}

// Styles without a font row have a null label and are skipped. NUMERO_STILI_RELAZIONE must not
// exceed the 20 entries of the control arrays.
void TfrmFRel::AggiornaDescrizioni() {
    for (int i = 0; i < NUMERO_STILI_RELAZIONE; ++i)
        if (Descrizioni[i]) Descrizioni[i]->setText(DescrizioneFont(i));
}

// The dialog edits a temporary font that also carries the text colour, so cancelling leaves the
// style untouched.
void TfrmFRel::ScegliFont(int stile) {
    StileRelazione& s = OpzFormato.Stili[stile];
    TFont f;
    f.AssegnaLogFont(s.Font);
    f.Color = static_cast<TColor>(s.ColoreTesto);
    if (!ScegliFontAnteprima(this, f)) return;
    LogFontDaFont(s.Font, &f, 0);
    s.ColoreTesto = static_cast<int32_t>(f.Color);
    AggiornaDescrizioni();
}

// Meant for styles that have a colour box, since Colori[stile] is used at the end without a test
// for null.
void TfrmFRel::ScegliColore(int stile) {
    StileRelazione& s = OpzFormato.Stili[stile];
    QColorDialog d(ColoreQt(s.ColoreSfondo), this);
    d.setObjectName(QStringLiteral("ColorDialog1"));
    if (EseguiModale(&d) != QDialog::Accepted || !d.currentColor().isValid()) return;
    const QColor c = d.currentColor();
    // Packs the colour as ColoreQt unpacks it: red 255, green 128, blue 0 becomes 255 + 128 * 256
    // = 33023. Both must keep the same byte order.
    s.ColoreSfondo = c.red() | (c.green() << 8) | (c.blue() << 16);
    MostraColore(Colori[stile], s.ColoreSfondo);
}
