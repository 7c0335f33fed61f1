/*
 * Provides two modal dialogs and one modeless list that work directly on a page layouter passed by
 * reference. Edits, boxes and radio buttons are bound to its fields, while the list converts
 * between stored model positions and the paper distances shown in its cells. EseguiScalaDisegno
 * wraps the scale dialog and puts values back when it is not accepted. In the list, an effective
 * edit or a deletion changes the layouter first, then notifies the owner through DopoModifica,
 * then reads the grid again. The layouter must outlive each window that refers to it.
 */
#include "U_frmimpaginatore.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Radiog.h"
#include "U_gestionedisegno.h"
#include "U_impostazioni.h"
#include "U_limitimodello.h"
#include "U_listedati.h"
#include "Ze_help.h"
#include "Ze_lingua.h"
#include "Zelingua.h"
#include "Zecheck.h"
#include "Zeedit.h"
#include "Zegrid.h"

TfrmElencoDisegni* frmElencoDisegni = nullptr;

// The controls take the addresses of fields inside the layouter and hold no copy of the values.
// AggiornaConteggio comes last because it needs both Label1 and Button4 to exist.
TfrmOpzImpaginatore::TfrmOpzImpaginatore(QWidget* genitore, IMPAGINATORE& impaginatore)
    : DialogoModale(genitore), Imp(impaginatore) {
    setObjectName(QStringLiteral("TfrmOpzImpaginatore"));
    setWindowTitle(T("Opzioni Impaginatore", "Page layout options"));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    ZeEdit1 = EditLegato(this, "ZeEdit1", &Imp.Scala, TDOUBLE, CAMPO_SCALA_DISEGNI);
    ZeEdit2 = EditLegato(this, "ZeEdit2", &Imp.Distanza, TDOUBLE, CAMPO_DISTANZA_DISEGNI);
    g->addWidget(new QLabel(T("Scala disegni  1 cm =", "Drawing scale  1 cm ="), this), 0, 0);
    g->addWidget(ZeEdit1, 0, 1);
    g->addWidget(new QLabel(T("Distanza tra i disegni (cm)", "Distance between drawings (cm)"), this), 1, 0);
    g->addWidget(ZeEdit2, 1, 1);
    l->addLayout(g);
    ZeCheck2 = CasellaLegata(this, "ZeCheck2", T("Centra disegni orizzontalmente", "Centre drawings horizontally"), &Imp.CentraOrizzontale);
    ZeCheck3 = CasellaLegata(this, "ZeCheck3", T("Centra disegni verticalmente", "Centre drawings vertically"), &Imp.CentraVerticale);
    l->addWidget(ZeCheck2);
    l->addWidget(ZeCheck3);
    RadioG1 = GruppoLegato(this, "RadioG1", T("Inserimento disegni", "Drawing insertion"),
                           {T("Aggiorna disegno ", "Update drawing "), T("Inserisci sempre", "Always insert"),
                            T("Non inserire se presente", "Do not insert if present")},
                           &Imp.ModoInserimento);
    l->addWidget(RadioG1);
    auto* r = new QHBoxLayout;
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Button4 = new QPushButton(T("Cancella tutto", "Delete all"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    // Clearing acts on the layouter at once, without waiting for Accetta. The count is refreshed
    // afterwards, which also disables the button now that there is nothing left to delete.
    connect(Button4, &QPushButton::clicked, this, [this] {
        Imp.Azzera();
        AggiornaConteggio();
    });
    r->addWidget(Label1);
    r->addStretch(1);
    r->addWidget(Button4);
    l->addLayout(r);
    const PulsantiConferma p = CreaPulsantiConferma(this, "btAccetta", "btAnnulla", "btHelp", 202);
    // Italian only, as the rest of the dialog.
    p.Accetta->setText(T("Accetta", "Accept"));
    p.Annulla->setText(T("Annulla", "Cancel"));
    btAccetta = p.Accetta;
    btAnnulla = p.Annulla;
    btHelp = p.Help;
    l->addLayout(p.Riga);
    AggiornaConteggio();
}

void TfrmOpzImpaginatore::AggiornaConteggio() {
    Label1->setText(T("N° disegni ", "No. of drawings ") + QString::number(Imp.NumeroDisegni));
    Button4->setEnabled(Imp.NumeroDisegni > 0);
}

// The help context comes from the caller, so the same dialog can serve different windows. The gap
// can be edited only while repositioning is on, and that rule is applied both at opening and at
// each click.
TfrmScala::TfrmScala(QWidget* genitore, IMPAGINATORE& impaginatore, int contestoHelp)
    : DialogoModale(genitore), Imp(impaginatore) {
    setObjectName(QStringLiteral("TfrmScala"));
    setWindowTitle(T("Scala disegno", "Drawing scale"));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    ZeEdit1 = EditLegato(this, "ZeEdit1", &Imp.Scala, TDOUBLE, CAMPO_SCALA_DISEGNI);
    g->addWidget(new QLabel(T("Scala  1  cm = ", "Scale  1  cm = "), this), 0, 0);
    g->addWidget(ZeEdit1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("cm"), this), 0, 2);
    ZeCheck1 = CasellaLegata(this, "ZeCheck1", T("Riposiziona disegni", "Repositions drawing"), &Imp.Riposiziona);
    g->addWidget(ZeCheck1, 1, 0, 1, 3);
    ZeEdit2 = EditLegato(this, "ZeEdit2", &Imp.Distanza, TDOUBLE, CAMPO_DISTANZA_DISEGNI);
    g->addWidget(new QLabel(T("Distanza tra i disegni (cm)", "Distance between drawing (cm)"), this), 2, 0);
    g->addWidget(ZeEdit2, 2, 1);
    ZeCheck2 = CasellaLegata(this, "ZeCheck2", T("Attiva snap spostamento", "Active snap shift"), &Imp.SnapAttivo);
    g->addWidget(ZeCheck2, 3, 0, 1, 3);
    ZeEdit3 = EditLegato(this, "ZeEdit3", &Imp.PassoSnap, TDOUBLE, CAMPO_PASSO_SNAP);
    g->addWidget(new QLabel(T("Snap spostamento (cm)", "Snap shift (cm)"), this), 4, 0);
    g->addWidget(ZeEdit3, 4, 1);
    l->addLayout(g);
    ZeEdit2->setEnabled(Imp.Riposiziona != 0);
    // Reads the layouter's field rather than the box, so it relies on the box having written its
    // variable before OnClick runs.
    ZeCheck1->OnClick = [this] { ZeEdit2->setEnabled(Imp.Riposiziona != 0); };
    const PulsantiConferma p = CreaPulsantiConferma(this, "Button1", "Button2", "Button3", contestoHelp);
    Button1 = p.Accetta;
    Button2 = p.Annulla;
    Button3 = p.Help;
    l->addLayout(p.Riga);
}

int EseguiScalaDisegno(QWidget* genitore, IMPAGINATORE& imp, bool& distanzaCambiata) {
    // Remembered before the dialog exists, because its controls are bound to these very fields.
    const double scala = imp.Scala, distanza = imp.Distanza;
    const int32_t riposiziona = imp.Riposiziona;
    int r;
    {
        // The block destroys the dialog before the values are put back, when no control is bound
        // to them any longer.
        TfrmScala d(genitore, imp, 201);
        r = d.ShowModal();
    }
    if (r != IDOK) {
        imp.Scala = scala;
        imp.Distanza = distanza;
        imp.Riposiziona = riposiziona;
    }
    // Compared after the restore, so a cancelled dialog reports no change. A gap taken from 2 to 3
    // gives true when accepted and false when cancelled, as it is 2 again by then.
    distanzaCambiata = imp.Distanza != distanza;
    return r;
}

// The layouter is held by reference and the view names are copied. Both grid callbacks are set
// before the closing call to Aggiorna, which makes the grid read its cells for the first time.
TfrmElencoDisegni::TfrmElencoDisegni(QWidget* proprietario, IMPAGINATORE& impaginatore, int contestoHelp,
                                     const QStringList& nomiViste)
    : FinestraUnica(proprietario, frmElencoDisegni),
      Imp(impaginatore),
      NomiViste(nomiViste) {
    setObjectName(QStringLiteral("frmElencoDisegni"));
    setWindowTitle(T("Elenco disegni", "Drawing list"));
    auto* l = new QVBoxLayout(this);
    Griglia = NuovaGrigliaElenco(this, false);
    Griglia->setObjectName(QStringLiteral("ZeGrid1"));
    ColonnaElenco(Griglia, 1, Testo("N°", "No."), GD_INT, UDIM, 0, taCentro, 40);
    ColonnaElenco(Griglia, 2, Testo("Disegno", "Drawing"), GD_STRINGA, UDIM, 0, taSinistra, 120);
    ColonnaElenco(Griglia, 3, "X ", GD_DOUBLE, LUNG2, 1, taDestra, 80);
    ColonnaElenco(Griglia, 4, "Y ", GD_DOUBLE, LUNG2, 1, taDestra, 80);
    ColonnaElenco(Griglia, 5, "nr.pag.", GD_INT, UDIM, 0, taCentro, 50);
    Griglia->SetColMinMax(1, 0, 100);
    Griglia->SetColMinMax(3, 0, 100000);
    Griglia->SetColMinMax(4, 0, 100000);
    // Position and page can be edited; the handler below has a branch for each of these three
    // columns and for no other.
    for (int c = 3; c <= 5; ++c) Griglia->SetColEnabled(c, true);
    Griglia->OnCellLoaded = [this](ZeGrid* g, int c, int r, QVariant& v) {
        // Grid rows count from 1 and drawings from 0. The range test covers a row that the grid
        // still asks for when the layouter holds fewer drawings.
        const int i = r - 1;
        if (i < 0 || i >= Imp.NumeroDisegni) return;
        const DisegnoImpaginato& d = Imp.Disegni[i];
        switch (c) {
            case 1: g->SetDataCol(c, r, v, nullptr); break;
            case 2: {
                QString nome;
                // A view index without a name falls back to its number counted from 1, so index 2
                // reads "Disegno 3".
                if (d.Vista >= 0 && d.Vista < NomiViste.size()) {
                    nome = NomiViste[d.Vista];
                    // A combination of -1 means none and adds nothing. Others are stored from 0
                    // and shown from 1: a stored 2 gives "(comb 3)".
                    if (d.Combinazione != -1) nome += QStringLiteral(" (comb %1)").arg(d.Combinazione + 1);
                } else {
                    nome = T("Disegno ", "Drawing ") + QString::number(d.Vista + 1);
                }
                g->SetDataCol(c, nome, v, nullptr);
                break;
            }
            // Positions are stored in model units, and dividing by the scale gives the distance on
            // paper: 30 at a scale of 2 shows 15. The scale must not be zero.
            case 3: g->SetDataCol(c, d.Posizione.x / Imp.Scala, v, nullptr); break;
            // Measures the top edge of the drawing rather than its origin, with the sign turned so
            // that values grow downwards. For y = -50, Top = 10 and a scale of 2 the cell shows
            // -(-50 + 10) / 2 = 20.
            case 4: g->SetDataCol(c, -(d.Posizione.y + d.Ingombro.Top) / Imp.Scala, v, nullptr); break;
            case 5: g->SetDataCol(c, d.Pagina + 1, v, nullptr); break;
            default: break;
        }
    };
    Griglia->OnEndCellEdit = [this](ZeGrid* g, int c, int r, const QString&) {
        const int i = r - 1;
        if (i < 0 || i >= Imp.NumeroDisegni) return;
        DisegnoImpaginato& d = Imp.Disegni[i];
        // A copy taken before the edit, used below to tell whether anything really changed.
        const DisegnoImpaginato prima = d;
        if (c == 3) {
            double x = 0;
            if (g->GetDataCol(c, &x)) d.Posizione.x = x * Imp.Scala;
        } else if (c == 4) {
            double y = 0;
            // The exact inverse of the formula that fills the cell: 20 at a scale of 2 with Top =
            // 10 gives -40 - 10 = -50. The two must be changed together.
            if (g->GetDataCol(c, &y)) d.Posizione.y = -y * Imp.Scala - d.Ingombro.Top;
        } else if (c == 5) {
            int p = 0;
            if (g->GetDataCol(c, &p)) d.Pagina = p - 1;
            // The page count is renewed before Aggiorna, which derives the highest page allowed
            // from it.
            Imp.ContaPagine();
        }
        // An edit that leaves position and page as they were ends here, sparing the owner a
        // needless notification.
        if (d.Posizione.x == prima.Posizione.x && d.Posizione.y == prima.Posizione.y && d.Pagina == prima.Pagina)
            return;
        if (DopoModifica) DopoModifica();
        Aggiorna();
    };
    l->addWidget(Griglia, 1);
    auto* p = new QHBoxLayout;
    btElimina = new QPushButton(T("Elimina", "Delete"), this);
    btElimina->setObjectName(QStringLiteral("btElimina"));
    btHelp = new QPushButton(QStringLiteral("Help"), this);
    btHelp->setObjectName(QStringLiteral("btHelp"));
    connect(btElimina, &QPushButton::clicked, this, [this] { EliminaClick(); });
    // The help context is captured by value because the constructor's parameter no longer exists
    // when the button is clicked.
    connect(btHelp, &QPushButton::clicked, this, [contestoHelp] { MostraHelp(contestoHelp); });
    p->addStretch(1);
    p->addWidget(btElimina);
    p->addWidget(btHelp);
    l->addLayout(p);
    AdattaLarghezzaGriglia(Griglia, 8);
    Aggiorna();
    resize(sizeHint().width(), 260);
}


void TfrmElencoDisegni::Aggiorna() {
    // Pages up to one beyond the last: a drawing can open a new page.
    Griglia->SetColMinMax(5, 1, Imp.NumeroPagine + 1);
    Griglia->SetDataRowCount(Imp.NumeroDisegni);
    Griglia->RefreshData();
    btElimina->setEnabled(Imp.NumeroDisegni > 0);
}

void TfrmElencoDisegni::EliminaClick() {
    // The current row counts from 1, so having no valid row gives an index outside the range and
    // nothing is deleted.
    const int i = Griglia->CurrentDataRow - 1;
    if (i < 0 || i >= Imp.NumeroDisegni) return;
    Imp.EliminaDisegno(i);
    // The callback is optional and may be empty, hence the test. It runs after the deletion, so
    // the owner already sees the shortened list.
    if (DopoModifica) DopoModifica();
    Aggiorna();
}
