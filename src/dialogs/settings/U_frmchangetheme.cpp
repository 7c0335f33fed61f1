/*
 * Lists the application's themes, applies the chosen one and has it saved. A theme is a Qt style
 * name, plus one extra entry that is Fusion under a dark palette. TemaApplicazione holds the name
 * in use and is written only by ApplicaTema once the style is set. The dialog keeps one entry
 * ticked and applies it in Chiuso; ComandoTemi then compares the name with the earlier one to
 * decide whether to save the settings.
 */
#include "U_frmchangetheme.h"

#include <QApplication>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>

#include "Pl_avanzamento.h"
#include "Pl_messaggi.h"
#include "U_configurazione.h"
#include "U_impostazioni.h"
#include "U_lavoro.h"
#include "Ze_lingua.h"
#include "Zelingua.h"

namespace {

const QString FUSION = QStringLiteral("Fusion");
// This name is not a style Qt can create: ApplicaTema turns it into Fusion with PaletteScura.
const QString FUSION_SCURO = QStringLiteral("Fusion Dark");


// A dark palette: light text on dark grey, a blue selection, and greyed
// text for what is disabled.
QPalette PaletteScura() {
    const QColor fondo(53, 53, 53), base(35, 35, 35), testo(230, 230, 230), spento(128, 128, 128);
    const QColor evidenza(42, 130, 218);
    QPalette p;
    p.setColor(QPalette::Window, fondo);
    p.setColor(QPalette::WindowText, testo);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, fondo);
    p.setColor(QPalette::ToolTipBase, fondo);
    p.setColor(QPalette::ToolTipText, testo);
    p.setColor(QPalette::PlaceholderText, spento);
    p.setColor(QPalette::Text, testo);
    p.setColor(QPalette::Button, fondo);
    p.setColor(QPalette::ButtonText, testo);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Light, fondo.lighter(150));
    p.setColor(QPalette::Midlight, fondo.lighter(125));
    p.setColor(QPalette::Mid, fondo.darker(125));
    p.setColor(QPalette::Dark, fondo.darker(150));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Link, evidenza);
    p.setColor(QPalette::Highlight, evidenza);
    p.setColor(QPalette::HighlightedText, Qt::white);
    // Setting a role without a group colours all its groups, so the disabled colours must come
    // after the general ones or they would be overwritten.
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, r, spento);
    p.setColor(QPalette::Disabled, QPalette::Highlight, fondo.lighter(130));
    return p;
}

}  // namespace

QStringList NomiTemi() {
    QStringList nomi = QStyleFactory::keys();
    // The dark entry is offered only where Fusion exists, as it is built on it.
    if (nomi.contains(FUSION, Qt::CaseInsensitive)) nomi.append(FUSION_SCURO);
    return nomi;
}

QString TemaAttivo() {
    const QStringList nomi = NomiTemi();
    const QString scelto = QString::fromStdString(TemaApplicazione);
    // A stored name that the list does not have, such as a style absent from this machine, is
    // passed over like an empty one.
    if (!scelto.isEmpty() && nomi.contains(scelto)) return scelto;
    // No theme chosen yet: the platform's style, when the list has it.
    const QString stile = QApplication::style() ? QApplication::style()->name() : QString();
    // The list's own spelling is returned, so that a style calling itself "fusion" still matches
    // the entry "Fusion" in the dialog's exact comparison.
    for (const QString& n : nomi)
        if (n.compare(stile, Qt::CaseInsensitive) == 0) return n;
    return QString();
}

bool ApplicaTema(const QString& nome) {
    // The match is exact, case included. On either failure the style, the palette and
    // TemaApplicazione stay as they were.
    if (!NomiTemi().contains(nome)) return false;
    const bool scuro = nome == FUSION_SCURO;
    QStyle* stile = QStyleFactory::create(scuro ? FUSION : nome);
    if (!stile) return false;
    QApplication::setStyle(stile);  // the application owns it from here
    // The palette is set for light themes too, otherwise the dark one would remain after leaving
    // "Fusion Dark".
    QApplication::setPalette(scuro ? PaletteScura() : stile->standardPalette());
    TemaApplicazione = nome.toStdString();
    return true;
}

TfrmChangeTheme::TfrmChangeTheme(QWidget* genitore) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmChangeTheme"));
    setWindowTitle(T("Cambia Tema Applicazione", "Change Application Theme"));
    ListaTemi = new QListWidget(this);
    ListaTemi->setObjectName(QStringLiteral("ListaTemi"));
    const QString attivo = TemaAttivo();
    for (const QString& n : NomiTemi()) {
        auto* v = new QListWidgetItem(n, ListaTemi);
        v->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        v->setCheckState(n == attivo ? Qt::Checked : Qt::Unchecked);
        if (n == attivo) scelto_ = ListaTemi->row(v);
    }
    // Connected after the list is filled, so that the initial ticks do not run Spuntato.
    connect(ListaTemi, &QListWidget::itemChanged, this, [this](QListWidgetItem* v) { Spuntato(v); });
    const PulsantiConferma p = CreaPulsantiConferma(this, "Button1", "Button2", nullptr, 0);
    Button1 = p.Accetta, Button2 = p.Annulla;
    auto* l = new QVBoxLayout(this);
    l->addWidget(ListaTemi);
    l->addLayout(p.Riga);
}

// Makes the check boxes act as a single choice. With row 1 chosen, ticking row 3 makes scelto_ 3
// and clears row 1; unticking row 3 afterwards ticks it again.
void TfrmChangeTheme::Spuntato(QListWidgetItem* voce) {
    const int riga = ListaTemi->row(voce);
    if (voce->checkState() != Qt::Checked) {
        // The checked theme stays checked until another one is.
        if (riga == scelto_) {
            // Without the blocker, restoring the tick would emit itemChanged and enter this method
            // again.
            const QSignalBlocker b(ListaTemi);
            voce->setCheckState(Qt::Checked);
        }
        return;
    }
    scelto_ = riga;
    const QSignalBlocker b(ListaTemi);
    for (int i = 0; i < ListaTemi->count(); ++i)
        if (i != riga) ListaTemi->item(i)->setCheckState(Qt::Unchecked);
}

void TfrmChangeTheme::Chiuso(int risultato) {
    if (risultato != IDOK || scelto_ < 0) return;
    const QString nome = ListaTemi->item(scelto_)->text();
    // The theme in use is not applied twice. If no name is stored yet, TemaAttivo has only
    // reported the platform's style, so confirming it goes on to apply and store it.
    if (nome == TemaAttivo() && !TemaApplicazione.empty()) return;
    if (!ApplicaTema(nome))
        MostraMessaggio(Testo("Impossibile applicare il tema \"", "The theme \"") + nome.toStdString() +
                            Testo("\".", "\" cannot be applied."),
                        "");
}

int ComandoTemi(QWidget* principale) {
    const std::string prima = TemaApplicazione;
    int r;
    {
        TfrmChangeTheme d(principale);
        r = d.ShowModal();
    }
    // A cancelled dialog, a refused theme or the same choice leaves the name equal to prima, and
    // nothing is saved.
    if (r == IDOK && TemaApplicazione != prima) SalvaImpostazioni();
    return r;
}
