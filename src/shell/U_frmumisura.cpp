#include "U_frmumisura.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Pl_messaggi.h"
#include "QtNotifica.h"
#include "Radiog.h"
#include "U_impostazioni.h"
#include "Ze_help.h"
#include "Ze_msg.h"

namespace {

TRadioG* Gruppo(QWidget* pagina, const char* nome, const QString& titolo, const QStringList& voci, int32_t* var) {
    auto* g = new TRadioG(pagina);
    g->setObjectName(QString::fromLatin1(nome));
    g->setTitle(titolo);
    g->ImpostaVoci(voci);
    // The main window hears of a change from the caller, once the dialog has closed.
    g->SetVar(reinterpret_cast<int*>(var), 1);
    return g;
}

}  // namespace

TfrmUmisura::TfrmUmisura(QWidget* genitore) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmUmisura"));
    setWindowTitle(QStringLiteral("Unità di misura"));
    resize(408, 251);
    const QStringList lunghezze = {QStringLiteral("METRI [m]"),   QStringLiteral("CENTIMETRI [cm]"),
                                   QStringLiteral("MILLIMETRI[mm]"), QStringLiteral("YARD [Yrd]"),
                                   QStringLiteral("PIEDI [ft]"),  QStringLiteral("POLLICI [inch]")};
    const QStringList forze = {QStringLiteral("KILOGRAMMI [kg]"), QStringLiteral("TONNELLATE [T]"),
                               QStringLiteral("kiloNewton [kN] "), QStringLiteral("Newton [N]"),
                               QStringLiteral("MegaNewton [MN] "), QStringLiteral("libbre [lb]"),
                               QStringLiteral("Kilolibbre [Kips]")};
    const QStringList angoli = {QStringLiteral("Gradi"), QStringLiteral("Radianti"), QStringLiteral("Pendenze %")};
    const QStringList pressioni = {QStringLiteral("Kg/cmq "),
                                   QStringLiteral("Kg/mq "),
                                   QStringLiteral("Tonn/mq"),
                                   QStringLiteral("N/cmq"),
                                   QStringLiteral("Newton/mmq [N/mmq]"),
                                   QStringLiteral("Pascal  [Pa]"),
                                   QStringLiteral("kiloPascal [kPa]       (kN/mq)"),
                                   QStringLiteral("MegaPascal [MPa]  (MN/mq)"),
                                   QStringLiteral("libbre/pollice quadro [lb/inchq]"),
                                   QStringLiteral("libbre/piede quadro [lb/ftq]")};

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* pLunghezze = new QWidget;
    auto* pForze = new QWidget;
    auto* pPressioni = new QWidget;
    RecordUnita& u = ImpostazioniUnita;
    rgLunghezza1 = Gruppo(pLunghezze, "rgLunghezza1", QStringLiteral("Lunghezza 1"), lunghezze, &u.Lunghezza1);
    rgLunghezza2 = Gruppo(pLunghezze, "rgLunghezza2", QStringLiteral("Lunghezza 2"), lunghezze, &u.Lunghezza2);
    rgLunghezza3 = Gruppo(pLunghezze, "rgLunghezza3", QStringLiteral("Lunghezza 3"), lunghezze, &u.Lunghezza3);
    rgForze1 = Gruppo(pForze, "rgForze1", QStringLiteral("Forze 1"), forze, &u.Forza1);
    rgForze2 = Gruppo(pForze, "rgForze2", QStringLiteral("Forze 2"), forze, &u.Forza2);
    rgAngoli = Gruppo(pForze, "rgAngoli", QStringLiteral("Angoli"), angoli, &u.Angolo);
    rgPressioni1 = Gruppo(pPressioni, "rgPressioni1", QStringLiteral("Pressioni 1"), pressioni, &u.Pressione1);
    rgPressioni2 = Gruppo(pPressioni, "rgPressioni2", QStringLiteral("Pressioni 2"), pressioni, &u.Pressione2);
    auto* l1 = new QHBoxLayout(pLunghezze);
    l1->addWidget(rgLunghezza1);
    l1->addWidget(rgLunghezza2);
    l1->addWidget(rgLunghezza3);
    auto* l2 = new QHBoxLayout(pForze);
    l2->addWidget(rgForze1);
    l2->addWidget(rgForze2);
    l2->addWidget(rgAngoli);
    auto* l3 = new QHBoxLayout(pPressioni);
    l3->addWidget(rgPressioni1);
    l3->addWidget(rgPressioni2);
    PageControl1->addTab(pLunghezze, QStringLiteral("Lunghezze"));
    PageControl1->addTab(pForze, QStringLiteral("Forze ed Angoli"));
    PageControl1->addTab(pPressioni, QStringLiteral("Pressioni e Tensioni"));
    PageControl1->setCurrentIndex(0);

    const PulsantiConferma p = CreaPulsantiConferma(this, "btAccetta", "btAnnulla", "btHelp", 100,
                                                    QStringLiteral("Accetta"), QStringLiteral("Annulla"));
    btAccetta = p.Accetta;
    btAnnulla = p.Annulla;
    btHelp = p.Help;
    auto* l = new QVBoxLayout(this);
    l->addWidget(PageControl1, 1);
    l->addLayout(p.Riga);
}

bool ScegliUnitaMisura(QWidget* genitore, QObject* destinatario) {
    const RecordUnita copia = ImpostazioniUnita;
    int r;
    {
        TfrmUmisura d(genitore);
        r = d.ShowModal();
    }
    if (r == IDCANCEL) {
        ImpostazioniUnita = copia;
        return false;
    }
    if (!(ImpostazioniUnita == copia)) InviaNotifica(destinatario, NOTIFICA_GRAFICA | NOTIFICA_MODIFICA);
    return true;
}
