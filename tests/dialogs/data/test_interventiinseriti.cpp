// "Interventi inseriti" driven with the mouse and the keys: after every
// click, key, insertion, duplicate, edit and deletion the row marker, the
// grid's current row and the panel "Intervento corrente n° ..." describe the
// same intervention, and an insertion leaves the other rows in their order
// with the new one current.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <string>
#include <vector>

#include "../../support/ProgettoEsempio.h"
#include "ApplicazioneProva.h"
#include "Dati.h"
#include "QtRisponditore.h"
#include "Radiog.h"
#include "TastiProva.h"
#include "U_frminterventiinseriti.h"
#include "U_frmtipointervento.h"
#include "U_frmtirante.h"
#include "U_muro.h"
#include "U_pendio.h"
#include "U_tirante.h"
#include "Ze_lingua.h"
#include "Zeedit.h"
#include "Zegrid.h"

namespace {

class InterventiInseriti : public ConApplicazione, public ::testing::Test {
protected:
    void SetUp() override {
        Lingua = 0;
        // Anchors at 25 (length 11) and 45 (the sample's, length 13), a wall at 65.
        auto* t = new cTirante(PuntoR(25, 34));
        t->Lunghezza = 11.0;
        Pendio.AggiungiIntervento(0, t);
        static_cast<cTirante*>(Pendio.Interventi[1])->Lunghezza = 13.0;
        Pendio.AggiungiIntervento(0, new cMuro(PuntoR(65, 40)));
    }
    void TearDown() override { Lingua = 0; }
    ProgettoEsempio progetto;
};

// The centre of a cell of the grid, in its viewport.
QPoint Cella(ZeGrid* g, int c, int r) { return g->CellRect(c, r).center(); }

// The marker on row riga and on no other, the grid's current row, the
// panel's number and its description of that intervention.
void Concorda(TfrmInterventiInseriti& l, int riga, const char* passo) {
    SCOPED_TRACE(passo);
    QCoreApplication::processEvents();
    ZeGrid* g = l.ZeGrid1;
    ASSERT_EQ(g->DataRowCount, Pendio.NumeroInterventi);
    ASSERT_EQ(g->CurrentDataRow, riga);
    ASSERT_EQ(l.IndiceCorrente(), riga - 1);
    EXPECT_EQ(l.GroupBox1->title(), QStringLiteral("Intervento corrente n° %1 ").arg(riga));
    const cIntervento* r = Pendio.Interventi[riga - 1];
    if (r->Tipo == TIPO_TIRANTE) {
        EXPECT_EQ(l.Didascalie[0]->text(), QStringLiteral("Lunghezza totale"));
        EXPECT_TRUE(l.Valori[0]->text().contains(
            QString::number(static_cast<const cTirante*>(r)->Lunghezza, 'f', 2)))
            << l.Valori[0]->text().toStdString();
    } else {
        EXPECT_EQ(l.Didascalie[0]->text(), QStringLiteral("Altezza totale"));
    }
    const QImage img = g->viewport()->grab().toImage();
    for (int k = 1; k <= g->DataRowCount; ++k) {
        const QColor c = img.pixelColor(Cella(g, 0, k));
        EXPECT_EQ(c.lightness() < 80, k == riga) << "marker on row " << k;
    }
}

TEST_F(InterventiInseriti, MarkerRowAndPanelAgreeAfterEveryChangeAndInsertionKeepsTheOrder) {
    TfrmInterventiInseriti l(nullptr);
    l.show();
    QCoreApplication::processEvents();
    ZeGrid* g = l.ZeGrid1;
    Concorda(l, 1, "opened");

    // Clicks and keys.
    CliccaMouse(g->viewport(), Cella(g, 2, 3));
    Concorda(l, 3, "click on the wall");
    CliccaMouse(g->viewport(), Cella(g, 0, 2));
    Concorda(l, 2, "click on the marker column");
    g->setFocus();
    QKeyEvent giu(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(g, &giu);
    Concorda(l, 3, "down");
    QKeyEvent su(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(g, &su);
    QCoreApplication::sendEvent(g, &su);
    Concorda(l, 1, "up twice");

    // Insertion of an anchor at 55 with the row on the first: it takes its
    // place by abscissa and becomes current; the others keep their order.
    const std::vector<const cIntervento*> prima(Pendio.Interventi, Pendio.Interventi + Pendio.NumeroInterventi);
    RisponditoreScritto r;
    r.Rispondi([](RichiestaModale& q) {
        auto* k = static_cast<TfrmTipoIntervento*>(q.dialogo);
        k->RadioG1->ClickVoce(TIPO_TIRANTE);
        CliccaMouse(k->btOk);
        return 0;
    });
    r.Rispondi([](RichiestaModale& q) {
        auto* e = static_cast<TfrmTirante*>(q.dialogo);
        e->EditX->setText(QStringLiteral("55"));
        e->EditLunghezza->setText(QStringLiteral("17"));
        return 1;
    });
    CliccaMouse(l.btadd);
    ASSERT_EQ(Pendio.NumeroInterventi, 4);
    EXPECT_EQ(Pendio.Interventi[0], prima[0]);
    EXPECT_EQ(Pendio.Interventi[1], prima[1]);
    EXPECT_EQ(Pendio.Interventi[3], prima[2]);
    EXPECT_EQ(Pendio.Interventi[2]->Posizione.x, 55.0);
    Concorda(l, 3, "inserted at 55");
    l.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("interventiinseriti.png")));

    // "Elimina" answered Yes; restano are left.
    auto Elimina = [&](int restano) {
        r.Rispondi(IDYES);
        CliccaMouse(l.btdel);
        ASSERT_EQ(Pendio.NumeroInterventi, restano);
    };

    // A duplicate of the first (proposed at 26) becomes current in its place.
    CliccaMouse(g->viewport(), Cella(g, 2, 1));
    r.Rispondi([](RichiestaModale& q) {
        auto* d = static_cast<TfrmPosIntervento*>(q.dialogo);
        EXPECT_EQ(d->EditX->Valore(), 26.0);
        CliccaMouse(d->btOk);
        return 0;
    });
    CliccaMouse(l.sbCopy);
    ASSERT_EQ(Pendio.NumeroInterventi, 5);
    EXPECT_EQ(Pendio.Interventi[1]->Posizione.x, 26.0);
    Concorda(l, 2, "duplicated");
    Elimina(4);
    Concorda(l, 2, "duplicate deleted");

    // A double click edits; moved to 70 the edited one goes last and stays current.
    r.Rispondi([](RichiestaModale& q) {
        static_cast<TfrmTirante*>(q.dialogo)->EditX->setText(QStringLiteral("70"));
        return 1;
    });
    CliccaMouse(g->viewport(), Cella(g, 2, 1), true);
    ASSERT_EQ(Pendio.Interventi[3]->Posizione.x, 70.0);
    Concorda(l, 4, "edited and moved");

    // Deletion: the row where it stood (here the last) is current.
    Elimina(3);
    Concorda(l, 3, "last deleted");
    CliccaMouse(g->viewport(), Cella(g, 2, 1));
    Elimina(2);
    Concorda(l, 1, "first deleted");

    // Changes made elsewhere (the graphical input refreshes the list after
    // each): a deletion keeps the current one, an insertion makes the new one
    // current.
    CliccaMouse(g->viewport(), Cella(g, 2, 2));
    const cIntervento* corrente = Pendio.Interventi[1];
    Pendio.EliminaIntervento(0);
    l.Aggiorna();
    ASSERT_EQ(Pendio.Interventi[0], corrente);
    Concorda(l, 1, "deleted elsewhere");
    Pendio.AggiungiIntervento(0, new cTirante(PuntoR(80, 45)));
    l.Aggiorna();
    ASSERT_EQ(Pendio.Interventi[1]->Posizione.x, 80.0);
    Concorda(l, 2, "inserted elsewhere");

    // With none left the panel describes nothing.
    while (Pendio.NumeroInterventi > 0) Elimina(Pendio.NumeroInterventi - 1);
    EXPECT_EQ(l.GroupBox1->title(), QStringLiteral(" Intervento corrente "));
    EXPECT_TRUE(l.Didascalie[0]->text().isEmpty());
}

TEST_F(InterventiInseriti, TheEnglishPanelNamesTheMarkedRow) {
    Lingua = 1;
    TfrmInterventiInseriti l(nullptr);
    l.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(l.GroupBox1->title(), QStringLiteral("Retaining structure No. 1 "));
    CliccaMouse(l.ZeGrid1->viewport(), Cella(l.ZeGrid1, 2, 3));
    EXPECT_EQ(l.GroupBox1->title(), QStringLiteral("Retaining structure No. 3 "));
    EXPECT_EQ(l.Didascalie[0]->text(), QStringLiteral("Height"));
    // The pop-up menu in English too.
    QStringList voci;
    for (QAction* a : l.PopupMenu1->actions())
        if (!a->isSeparator()) voci << a->text();
    EXPECT_EQ(voci, QStringList({QStringLiteral("Activate/deactivate current retaining structure"),
                                 QStringLiteral("Activate all retaining structures"),
                                 QStringLiteral("Deactivate all retaining structures")}));
}

}  // namespace
