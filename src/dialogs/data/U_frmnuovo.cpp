#include "U_frmnuovo.h"
#include "Zelingua.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Pl_messaggi.h"
#include "QtNotifica.h"
#include "U_frmdatigen.h"
#include "U_frmopzioniambiente.h"
#include "U_frmumisura.h"
#include "U_lavoro.h"
#include "U_progetto.h"
#include "Ze_help.h"
#include "Ze_msg.h"
#include "Zeedit.h"

TfrmNuovo::TfrmNuovo(QWidget* genitore, const std::string& ultimoFile, const int* blocco) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmNuovo"));
    setWindowTitle(T("Nuovo Lavoro", "New project"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    blocco_ = blocco ? *blocco : 0;

    static const char* const etichette[6][2] = {{"Progetto", "Project"},
                                                {"Ditta", "Company"},
                                                {"Comune", "Municipality"},
                                                {"Progettista", "Designer"},
                                                {"Direttore dei Lavori", "Works manager"},
                                                {"Impresa Esecutrice", "Contractor"}};
    auto* gruppoDati = new QGroupBox(T("Dati Generali", "General data"), this);
    gruppoDati->setObjectName(QStringLiteral("GroupBoxDati"));
    auto* gd = new QGridLayout(gruppoDati);
    for (int i = 0; i < 6; ++i) {
        TZeEdit* e = CreaEditDatoGenerale(gruppoDati, i);
        Edit[i] = e;
        gd->addWidget(new QLabel(T(etichette[i][0], etichette[i][1]), gruppoDati), i, 0);
        gd->addWidget(e, i, 1);
    }

    auto* gruppoUnita = new QGroupBox(T("Unità di Misura", "Units"), this);
    gruppoUnita->setObjectName(QStringLiteral("GroupBoxUnita"));
    auto* gu = new QGridLayout(gruppoUnita);
    auto sola = [gruppoUnita](const char* nome) {
        auto* e = new QLineEdit(gruppoUnita);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        return e;
    };
    EditLunghezze = sola("EditLunghezze");
    EditForze = sola("EditForze");
    EditPressioni = sola("EditPressioni");
    gu->addWidget(new QLabel(T("Lunghezze", "Lengths"), gruppoUnita), 0, 0);
    gu->addWidget(EditLunghezze, 0, 1);
    gu->addWidget(new QLabel(T("Forze e Angoli", "Forces and angles"), gruppoUnita), 1, 0);
    gu->addWidget(EditForze, 1, 1);
    gu->addWidget(new QLabel(T("Pressioni e Tensioni", "Pressures and stresses"), gruppoUnita), 2, 0);
    gu->addWidget(EditPressioni, 2, 1);
    btUnitaMis = new QPushButton(T("Modifica Unità di Misura", "Change units"), gruppoUnita);
    btUnitaMis->setObjectName(QStringLiteral("btUnitaMis"));
    gu->addWidget(btUnitaMis, 3, 1);
    RiempiUnita();

    auto pulsante = [this](const char* nome, const char* testo, const char* inglese) {
        auto* b = new QPushButton(T(testo, inglese), this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        return b;
    };
    Button1 = pulsante("Button1", "Crea Nuovo Lavoro", "Create new project");
    Button2 = pulsante("Button2", "Apri Lavoro Esistente", "Open existing project");
    Button3 = pulsante("Button3", "Apri Ultimo Lavoro", "Open last project");
    Button6 = pulsante("Button6", "Apri Lavoro Recente ... ", "Open recent project ... ");
    Button5 = pulsante("Button5", "Importa file txt  da versione 12.0 - 14.0", "Import txt file from version 12.0 - 14.0");
    btAnnulla = pulsante("btAnnulla", "Annulla", "Cancel");
    Button4 = pulsante("Button4", "Opzioni lettura file", "File reading options");
    btHelp = pulsante("btHelp", "Help", "Help");
    btAnnulla->setEnabled(blocco_ == 0);

    Label10 = new QLabel(QString::fromStdString(ultimoFile), this);
    Label10->setObjectName(QStringLiteral("Label10"));
    QPalette p = Label10->palette();
    p.setColor(QPalette::WindowText, QColor(128, 0, 0));
    Label10->setPalette(p);

    auto* colonna = new QVBoxLayout;
    for (QPushButton* b : {Button1, Button2, Button3, Button6, Button5, Button4, btAnnulla, btHelp}) colonna->addWidget(b);
    colonna->addStretch(1);
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(gruppoDati);
    sinistra->addWidget(gruppoUnita);
    auto* sopra = new QHBoxLayout;
    sopra->addLayout(sinistra, 1);
    sopra->addLayout(colonna);
    auto* l = new QVBoxLayout(this);
    l->addLayout(sopra);
    l->addWidget(Label10);
    setFixedSize(sizeHint().expandedTo(QSize(640, 420)));

    // "Apri Ultimo Lavoro" only when there is a last project to open.
    Button3->setEnabled(!ultimoFile.empty());

    CollegaPulsante(Button1, ESITO_NUOVO_LAVORO);
    CollegaPulsante(Button2, ESITO_APRI_LAVORO);
    CollegaPulsante(Button3, ESITO_ULTIMO_LAVORO);
    CollegaPulsante(Button6, ESITO_LAVORO_RECENTE);
    CollegaPulsante(Button5, ESITO_IMPORTA_TESTO);
    CollegaPulsante(btAnnulla, IDCANCEL);
    connect(btUnitaMis, &QPushButton::clicked, this, &TfrmNuovo::btUnitaMisClick);
    connect(Button4, &QPushButton::clicked, this, &TfrmNuovo::Button4Click);
    connect(btHelp, &QPushButton::clicked, this, [] { MostraHelp(19); });
}

void TfrmNuovo::RiempiUnita() {
    auto nome = [](TipoUnita k) { return QString::fromStdString(NomeUnita(k)); };
    EditLunghezze->setText(nome(LUNG1) + QStringLiteral(", ") + nome(LUNG2) + QStringLiteral(", ") + nome(LUNG3));
    EditForze->setText(nome(FORZA1) + QStringLiteral(", ") + nome(ANGOLI));
    EditPressioni->setText(nome(PRESS1) + QStringLiteral(", ") + nome(PRESS2));
}

void TfrmNuovo::btUnitaMisClick() {
    if (ScegliUnitaMisura(this, FinestraPrincipale())) RiempiUnita();
}

void TfrmNuovo::Button4Click() { ComandoOpzioniLettura(this); }

void TfrmNuovo::reject() {
    if (blocco_ != 0) return;
    DialogoModale::reject();
}

bool TfrmNuovo::ChiusuraConsentita(int) {
    AcquisisciValoriFinestra(this);
    return true;
}
