/*
 * Builds the two dialogs that edit the circular search settings directly in the global
 * OpzioniAnalisi, and the commands that open them. The controls are bound to the record's fields,
 * so a value taken by an edit or a switch is live at once; ModificaStato then reads the record
 * again to enable fields and recount the circles. The larger dialog checks its values in
 * ChiusuraConsentita, after committing text still pending in the edits. Each command copies the
 * record before its dialog opens, because that copy is what Cancel puts back and what the change
 * test compares with.
 */
#include "U_frmsuprottura.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "Dati.h"
#include "Pl_avanzamento.h"
#include "U_coefficienti.h"
#include "U_generazione.h"
#include "U_impostazioni.h"
#include "U_limitimodello.h"
#include "U_pendio.h"
#include "Ze_lingua.h"
#include "Zecheck.h"
#include "Zeedit.h"
#include "Zelingua.h"

// Starts empty, which is a valid state: Scelta tests it before the call.
std::function<void(int)> SceltaPuntoSupRottura;

namespace {

// The counts the search takes at most (the data file's reader and the
// imports refuse more).
constexpr int MASSIMO_PUNTI_MAGLIA = PUNTI_MAGLIA_MASSIMI;

// A row of labelled edits.
QHBoxLayout* Riga(std::initializer_list<std::pair<QString, QWidget*>> voci, QWidget* genitore) {
    // The row has no parent yet; it gets its owner when the caller adds it to another layout. The
    // labels belong to genitore from the start.
    auto* r = new QHBoxLayout;
    for (const auto& [testo, w] : voci) {
        if (!testo.isEmpty()) r->addWidget(new QLabel(testo, genitore));
        r->addWidget(w);
    }
    // The stretch closes the row, so a button the caller appends afterwards ends up at the right
    // edge, away from the edits.
    r->addStretch(1);
    return r;
}

// Every edit the user typed in writes its text to its field.
void AcquisisciEdit(QWidget* d) {
    // findChildren searches the whole tree below d, so edits nested in group boxes are reached
    // too. An edit nobody typed in is skipped and its field keeps the stored value, not one read
    // back from displayed text.
    for (TZeEdit* e : d->findChildren<TZeEdit*>())
        if (e->Digitato()) e->GetValue();
}

// The double-click on an ordinate edit.
class QuotaProfilo : public QObject {
public:
    // The filter is a child of the edit and is destroyed with it, so nobody has to remove or
    // delete it. The point is not owned and must outlive the edit; the callers here pass points of
    // the global record.
    QuotaProfilo(TZeEdit* edit, PuntoR* punto) : QObject(edit), edit_(edit), punto_(punto) {}

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        // Other events, and double-clicks while the slope has no surface, take the normal route to
        // the edit. Testing the count first also keeps surface 0 from being asked for when there
        // is none.
        if (evento->type() != QEvent::MouseButtonDblClick || Pendio.NumeroSuperfici <= 0)
            return QObject::eventFilter(oggetto, evento);
        // Commits the whole window, not just this edit: the X needed below lives in another edit,
        // and an X still being typed would otherwise give the ordinate at the old abscissa.
        AcquisisciEdit(edit_->window());
        // The field is written behind the edit's back, so the edit has to be refreshed afterwards
        // to show the new ordinate.
        punto_->y = Pendio.QuotaSuperficie(0, punto_->x);
        edit_->Aggiorna();
        // Answering true ends the event here, so the edit's own handling of the double-click does
        // not run.
        return true;
    }

private:
    TZeEdit* edit_;
    PuntoR* punto_;
};

// Brings a count into 1..500 before narrowing it to int, so the cast cannot lose digits: 0 becomes
// 1 and 1600 becomes 500.
int Conteggio32(int64_t n) { return static_cast<int>(std::clamp<int64_t>(n, 1, MASSIMO_PUNTI_MAGLIA)); }

}  // namespace

void EditPunto(QWidget* genitore, const char* nomeX, const char* nomeY, PuntoR& p, const LimiteCampo& limite,
               TZeEdit*& x, TZeEdit*& y, const char* punto) {
    // Both edits are bound to the members of p itself, so p must live as long as they do. The new
    // edits are handed back through the references x and y.
    x = EditLegato(genitore, nomeX, &p.x, TDOUBLE, limite);
    y = EditLegato(genitore, nomeY, &p.y, TDOUBLE, limite);
    const QString nome = QString::fromLatin1(punto);
    x->setAccessibleName(T("X del punto ", "X of point ") + nome);
    y->setAccessibleName(T("Y del punto ", "Y of point ") + nome);
}

void QuotaProfiloConDoppioClic(TZeEdit* edit, PuntoR* punto) {
    // Installed on the edit alone; the filter's parent is the same edit, so their lifetimes end
    // together.
    edit->installEventFilter(new QuotaProfilo(edit, punto));
}

TfrmSupRottura::TfrmSupRottura(QWidget* genitore) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmSupRottura"));
    setWindowTitle(T("Imposta superficie di rottura circolare", "Set of circular failure surface"));
    // A reference, not a copy: the addresses bound below are those of the live record, and undoing
    // the edits is left to the command that opened the dialog.
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    auto stato = [this] { ModificaStato(); };

    // The grid of centres. The steps must be positive and the radius
    // increment not negative: a grid that folds on itself or radii that
    // shrink below zero cannot be analysed.
    auto* maglia = new QGroupBox(T("Maglia dei centri", " Grid of center "), this);
    maglia->setObjectName(QStringLiteral("GroupBoxMaglia"));
    EdOrigineX = EditLegato(maglia, "EdOrigineX", &o.OrigineMaglia.x, TDOUBLE, CAMPO_ORIGINE_MAGLIA);
    EdOrigineY = EditLegato(maglia, "EdOrigineY", &o.OrigineMaglia.y, TDOUBLE, CAMPO_ORIGINE_MAGLIA);
    EdPassoX = EditLegato(maglia, "EdPassoX", &o.PassoMagliaX, TDOUBLE, CAMPO_PASSO_MAGLIA);
    EdPassoY = EditLegato(maglia, "EdPassoY", &o.PassoMagliaY, TDOUBLE, CAMPO_PASSO_MAGLIA);
    EdPuntiX = EditLegato(maglia, "EdPuntiX", &o.PuntiMagliaX, TINT, CAMPO_PUNTI_MAGLIA);
    EdPuntiY = EditLegato(maglia, "EdPuntiY", &o.PuntiMagliaY, TINT, CAMPO_PUNTI_MAGLIA);
    auto* lm = new QGridLayout(maglia);
    const QString intestazioni[] = {T("Origine", "Origin"), T("Passo", "Step"), T("Nr. punti", "Nr. points")};
    // Column by column, X edit first and Y edit second, in the same order as the headings, since
    // one index c serves both arrays in the loop.
    TZeEdit* colonne[3][2] = {{EdOrigineX, EdOrigineY}, {EdPassoX, EdPassoY}, {EdPuntiX, EdPuntiY}};
    lm->addWidget(new QLabel(QStringLiteral("X"), maglia), 1, 0);
    lm->addWidget(new QLabel(QStringLiteral("Y"), maglia), 2, 0);
    // Row 0 and column 0 hold the captions, hence the shift by one. With c = 1 the heading "Step"
    // goes to row 0, column 2, EdPassoX to row 1, column 2 and EdPassoY just below it.
    for (int c = 0; c < 3; ++c) {
        lm->addWidget(new QLabel(intestazioni[c], maglia), 0, c + 1);
        lm->addWidget(colonne[c][0], 1, c + 1);
        lm->addWidget(colonne[c][1], 2, c + 1);
    }

    auto* raggio = new QGroupBox(T("Raggio", " Radius "), this);
    raggio->setObjectName(QStringLiteral("GroupBoxRaggio"));
    EdRaggio = EditLegato(raggio, "EdRaggio", &o.Raggio, TDOUBLE, CAMPO_RAGGIO);
    CkVariabile = CasellaLegata(raggio, "CkVariabile", T("Variabile", "Variable"), &o.RaggioVariabile);
    EdIncremento = EditLegato(raggio, "EdIncremento", &o.IncrementoRaggio, TDOUBLE, CAMPO_INCREMENTO_RAGGIO);
    EdNumeroIncrementi = EditLegato(raggio, "EdNumeroIncrementi", &o.NumeroIncrementi, TINT, CAMPO_NUMERO_INCREMENTI);
    auto* lr = new QGridLayout(raggio);
    lr->addWidget(new QLabel(T("Raggio", "Radius"), raggio), 0, 0);
    lr->addWidget(EdRaggio, 0, 1);
    lr->addWidget(CkVariabile, 0, 2);
    lr->addWidget(new QLabel(T("Incrementi del raggio", "Radius increments"), raggio), 1, 0);
    lr->addWidget(EdIncremento, 1, 1);
    lr->addWidget(new QLabel(T("Numero di incrementi", "Number of increments"), raggio), 2, 0);
    lr->addWidget(EdNumeroIncrementi, 2, 1);

    auto* condizioni = new QGroupBox(T("Condizioni sui cerchi", " Condition about circles "), this);
    condizioni->setObjectName(QStringLiteral("GroupBoxCondizioni"));
    QWidget* g = condizioni;
    CkMaglia = CasellaLegata(g, "CkMaglia", T("Raggio  e Maglia Centri", "Radius and centers grid"),
                             &o.CerchiMagliaRaggio);
    CkPuntoP = CasellaLegata(g, "CkPuntoP",
                             T("Cerchi passanti per il punto P(X,Y) con Maglia Centri", "Passage for a point"),
                             &o.CerchiPassantiP);
    // Each point is edited in place, and its name in the last argument tells apart edits whose
    // visible captions are the same, such as the "X1=" of P1 and of Q1.
    EditPunto(g, "EdPX", "EdPY", o.PuntoP, CAMPO_PUNTO_P_CIRCOLARE, EdPX, EdPY, "P");
    CkDuePunti = CasellaLegata(g, "CkDuePunti",
                               T("Cerchi passanti per i punti P1(X1, Y1) e P2 (X2, Y2)  con il Raggio",
                                 "Passage for two points"),
                               &o.CerchiPassantiP1P2);
    EditPunto(g, "EdP1X", "EdP1Y", o.PuntoP1, CAMPO_COORDINATA, EdP1X, EdP1Y, "P1");
    EditPunto(g, "EdP2X", "EdP2Y", o.PuntoP2, CAMPO_COORDINATA, EdP2X, EdP2Y, "P2");
    CkValleMonte = CasellaLegata(g, "CkValleMonte",
                                 T("Cerchi con Xvalle compreso fra Xv1-Xv2 e Xmonte compreso fra Xm1-Xm2 con il Raggio",
                                   "X-downstream and X-upstream"),
                                 &o.CerchiValleMonte);
    EdXv1 = EditLegato(g, "EdXv1", &o.XValle1, TDOUBLE, CAMPO_COORDINATA);
    EdXv2 = EditLegato(g, "EdXv2", &o.XValle2, TDOUBLE, CAMPO_COORDINATA);
    EdXm1 = EditLegato(g, "EdXm1", &o.XMonte1, TDOUBLE, CAMPO_COORDINATA);
    EdXm2 = EditLegato(g, "EdXm2", &o.XMonte2, TDOUBLE, CAMPO_COORDINATA);
    EdNv = EditLegato(g, "EdNv", &o.SuddivisioniValle, TINT, CAMPO_SUDDIVISIONI);
    EdNm = EditLegato(g, "EdNm", &o.SuddivisioniMonte, TINT, CAMPO_SUDDIVISIONI);
    // The ends' ranges and their subdivisions by their names, not by their
    // captions' symbols alone.
    const std::pair<TZeEdit*, QString> nomi[] = {
        {EdXv1, T("Xvalle 1", "Xdownstream 1")},
        {EdXv2, T("Xvalle 2", "Xdownstream 2")},
        {EdXm1, T("Xmonte 1", "Xupstream 1")},
        {EdXm2, T("Xmonte 2", "Xupstream 2")},
        {EdNv, T("Suddivisioni di valle (Nv)", "Downstream subdivisions (Nv)")},
        {EdNm, T("Suddivisioni di monte (Nm)", "Upstream subdivisions (Nm)")}};
    for (const auto& [e, nome] : nomi) e->setAccessibleName(nome);
    CkTangenti = CasellaLegata(g, "CkTangenti",
                               T("Cerchi tangenti alla retta passante per Q1(X1, Y1) e Q2(X2, Y2)  con Maglia Centri",
                                 "Tangency to a straight line "),
                               &o.CerchiTangentiRetta);
    EditPunto(g, "EdQ1X", "EdQ1Y", o.PuntoQ1, CAMPO_COORDINATA, EdQ1X, EdQ1Y, "Q1");
    EditPunto(g, "EdQ2X", "EdQ2Y", o.PuntoQ2, CAMPO_COORDINATA, EdQ2X, EdQ2Y, "Q2");
    // Makes one "Set >>" button. The click handler outlives this constructor, so it captures the
    // code by value; the outer lambda's references are used only while the constructor runs.
    auto imposta = [&](const char* nome, int codice) {
        auto* b = new QPushButton(T("Imposta >>", "Set >>"), g);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(T("Imposta graficamente", "Set graphically"));
        connect(b, &QPushButton::clicked, this, [this, codice] { Scelta(codice); });
        return b;
    };
    BtP = imposta("BtP", 1);
    BtP1P2 = imposta("BtP1P2", 2);
    BtQ1Q2 = imposta("BtQ1Q2", 4);
    // The count follows every switch clicked and every value taken, as it
    // is taken (Tab, Enter, leaving the field), not only the next click.
    for (TZeCheck* c : {CkVariabile, CkMaglia, CkPuntoP, CkDuePunti, CkValleMonte, CkTangenti}) c->OnClick = stato;
    // Must follow the creation of the edits: findChildren sees those that exist now, and one added
    // later would change its field without updating the count.
    for (TZeEdit* e : findChildren<TZeEdit*>()) e->OnChange = stato;
    // The point given here must be the one whose Y the edit is bound to, because the filter writes
    // that point and then refreshes this edit.
    QuotaProfiloConDoppioClic(EdPY, &o.PuntoP);
    QuotaProfiloConDoppioClic(EdP1Y, &o.PuntoP1);
    QuotaProfiloConDoppioClic(EdP2Y, &o.PuntoP2);
    QuotaProfiloConDoppioClic(EdQ1Y, &o.PuntoQ1);
    QuotaProfiloConDoppioClic(EdQ2Y, &o.PuntoQ2);

    auto* lc = new QVBoxLayout(condizioni);
    lc->addWidget(CkMaglia);
    lc->addWidget(CkPuntoP);
    QHBoxLayout* r = Riga({{QStringLiteral("X="), EdPX}, {QStringLiteral("Y="), EdPY}}, g);
    r->addWidget(BtP);
    lc->addLayout(r);
    lc->addWidget(CkDuePunti);
    r = Riga({{QStringLiteral("X1="), EdP1X}, {QStringLiteral("Y1="), EdP1Y}, {QStringLiteral("X2="), EdP2X},
              {QStringLiteral("Y2="), EdP2Y}},
             g);
    r->addWidget(BtP1P2);
    lc->addLayout(r);
    lc->addWidget(CkValleMonte);
    lc->addLayout(Riga({{QStringLiteral("Xv1="), EdXv1}, {QStringLiteral("Xv2="), EdXv2}, {QStringLiteral("Nv="), EdNv}},
                       g));
    lc->addLayout(Riga({{QStringLiteral("Xm1="), EdXm1}, {QStringLiteral("Xm2="), EdXm2}, {QStringLiteral("Nm="), EdNm}},
                       g));
    lc->addWidget(CkTangenti);
    r = Riga({{QStringLiteral("X1="), EdQ1X}, {QStringLiteral("Y1="), EdQ1Y}, {QStringLiteral("X2="), EdQ2X},
              {QStringLiteral("Y2="), EdQ2Y}},
             g);
    r->addWidget(BtQ1Q2);
    lc->addLayout(r);

    Conteggio = new QLabel(this);
    Conteggio->setObjectName(QStringLiteral("Conteggio"));
    Conteggio->setFrameShape(QFrame::Panel);
    Conteggio->setFrameShadow(QFrame::Sunken);
    Conteggio->setMinimumWidth(80);
    Conteggio->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const PulsantiConferma p = CreaPulsantiConferma(this, "Button1", "Button2", "Button3", 45);
    Button1 = p.Accetta, Button2 = p.Annulla, Button3 = p.Help;
    // Position 0 lies before the stretch that opens the button row, so the count sits at the left
    // while the buttons stay at the right.
    p.Riga->insertWidget(0, Conteggio);

    auto* alto = new QHBoxLayout;
    alto->addWidget(maglia);
    alto->addWidget(raggio);
    auto* l = new QVBoxLayout(this);
    l->addLayout(alto);
    l->addWidget(condizioni);
    l->addLayout(p.Riga);

    // Runs last because it needs the edits, the buttons and the count label; it brings the fields
    // into line with the switches as loaded, before the first click.
    ModificaStato();
}

void TfrmSupRottura::ModificaStato() {
    // The state is taken from the record, not from the controls, so text still being typed has no
    // effect until its edit has taken it.
    const RecordOpzioniAnalisi& o = OpzioniAnalisi;
    for (TZeEdit* e : {EdPX, EdPY}) e->SetEnabled(o.CerchiPassantiP != 0);
    BtP->setEnabled(o.CerchiPassantiP != 0);
    for (TZeEdit* e : {EdP1X, EdP1Y, EdP2X, EdP2Y}) e->SetEnabled(o.CerchiPassantiP1P2 != 0);
    BtP1P2->setEnabled(o.CerchiPassantiP1P2 != 0);
    for (TZeEdit* e : {EdQ1X, EdQ1Y, EdQ2X, EdQ2Y}) e->SetEnabled(o.CerchiTangentiRetta != 0);
    // The increments belong to the variable radius alone; the radius itself stays editable in
    // either case.
    for (TZeEdit* e : {EdIncremento, EdNumeroIncrementi}) e->SetEnabled(o.RaggioVariabile != 0);
    for (TZeEdit* e : {EdXv1, EdXv2, EdXm1, EdXm2, EdNv, EdNm}) e->SetEnabled(o.CerchiValleMonte != 0);
    // The count call receives nothing from the dialog, so it too depends on values already
    // committed to the settings.
    Conteggio->setText(QString::number(ContaSuperficiDaGenerare()));
}

void TfrmSupRottura::Scelta(int codice) {
    // Calling an empty std::function throws std::bad_function_call, hence the test. The hook runs
    // before the result is set, so the pick mode is requested first and the dialog is closed
    // afterwards.
    if (SceltaPuntoSupRottura) SceltaPuntoSupRottura(codice);
    ImpostaRisultato(IDOK);
}

bool TfrmSupRottura::ChiusuraConsentita(int risultato) {
    // Cancel needs no valid values, since the command puts its copy of the record back. For other
    // results the pending text is committed first, so that the checks see what the user sees.
    if (risultato == IDCANCEL) return true;
    AcquisisciEdit(this);
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    // The checks form a chain in which the first failure sets both texts, and a null text means no
    // error so far. The steps are tested as not greater than zero, a form that also refuses a NaN.
    const char *it = nullptr, *en = nullptr;
    // Values a bound edit cannot hold back (older files, other callers):
    // refused rather than handed to the generator.
    if (!(o.PassoMagliaX > 0) || !(o.PassoMagliaY > 0)) {
        it = "Il passo della maglia dei centri deve essere positivo.";
        en = "The step of the grid of centres must be positive.";
    } else if (o.PuntiMagliaX < 1 || o.PuntiMagliaX > MASSIMO_PUNTI_MAGLIA || o.PuntiMagliaY < 1 ||
               o.PuntiMagliaY > MASSIMO_PUNTI_MAGLIA) {
        it = "Il numero di punti della maglia dei centri deve essere compreso fra 1 e 500.";
        en = "The number of points of the grid of centres must lie between 1 and 500.";
    } else if (o.RaggioVariabile && (!(o.IncrementoRaggio >= 0) || o.NumeroIncrementi < 1 || o.NumeroIncrementi > 500)) {
        // Reached only with a variable radius: with a fixed one the increments are not examined
        // and cannot keep the dialog open.
        it = "L'incremento del raggio non può essere negativo e gli incrementi devono essere fra 1 e 500.";
        en = "The radius increment cannot be negative and the increments must be between 1 and 500.";
    }
    if (!it && o.CerchiValleMonte) {
        // Each pair may be typed in either order and is sorted here, which the range test below
        // relies on. The swap changes the live record, so the four edits are refreshed even if the
        // dialog then stays open.
        if (o.XValle1 >= o.XValle2) std::swap(o.XValle1, o.XValle2);
        if (o.XMonte1 >= o.XMonte2) std::swap(o.XMonte1, o.XMonte2);
        for (TZeEdit* e : {EdXv1, EdXv2, EdXm1, EdXm2}) e->Aggiorna();
        // After sorting, XValle2 is the right end of the downstream range and XMonte1 the left end
        // of the upstream one. Xv 12 and 4 become 4..12; with Xm 10..30 the test 12 >= 10 refuses
        // them. Ranges that merely touch are refused as well.
        if (o.XValle2 >= o.XMonte1) {
            it = "Ascissa punto di valle maggiore dell'ascissa del punto di monte";
            en = "Abscissa of downstream point is greater than the abscissa of the upstream point";
        }
    }
    if (!it) return true;
    MostraMessaggio(Testo(it, en), std::string());
    // False keeps the dialog open, with the user's values still in the record for correction.
    return false;
}

TfrmPassoMaglia::TfrmPassoMaglia(QWidget* genitore) : DialogoModale(genitore) {
    setObjectName(QStringLiteral("TfrmPassoMaglia"));
    setWindowTitle(T("Modifica passo maglia centri", "Edit step centers grid"));
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    // Binds the same two fields as the larger dialog. The node counts are not touched here;
    // ComandoPassoMaglia adjusts them once the dialog has closed.
    EdPassoX = EditLegato(this, "EdPassoX", &o.PassoMagliaX, TDOUBLE, CAMPO_PASSO_MAGLIA);
    EdPassoY = EditLegato(this, "EdPassoY", &o.PassoMagliaY, TDOUBLE, CAMPO_PASSO_MAGLIA);
    const PulsantiConferma p = CreaPulsantiConferma(this, "Button1", "Button2", "Button3", 109);
    Button1 = p.Accetta, Button2 = p.Annulla, Button3 = p.Help;
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(T("Passo maglia centri in direzione X", "Step grid direction X"), this), 0, 0);
    g->addWidget(EdPassoX, 0, 1);
    g->addWidget(new QLabel(T("Passo maglia centri in direzione Y", "Step grid direction Y"), this), 1, 0);
    g->addWidget(EdPassoY, 1, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(p.Riga);
}

void RiscalaMaglia(double vecchioPassoX, double vecchioPassoY) {
    RecordOpzioniAnalisi& o = OpzioniAnalisi;
    // Ten nodes at step 2 changed to step 3 give 20 / 3 = 6.67, truncated to 6. One node going
    // from step 1 to step 5 gives 0, which Conteggio32 raises to 1.
    auto riscala = [](int32_t& n, double vecchio, double nuovo) {
        if (!(vecchio > 0) || !(nuovo > 0)) return;
        const double v = std::trunc(static_cast<double>(n) * vecchio / nuovo);
        // The upper limit is applied while the value is still a double, because converting one too
        // large for int64_t is undefined behaviour. A tiny new step therefore yields 500 nodes.
        n = Conteggio32(v >= MASSIMO_PUNTI_MAGLIA ? MASSIMO_PUNTI_MAGLIA : static_cast<int64_t>(std::max(v, 0.0)));
    };
    riscala(o.PuntiMagliaX, vecchioPassoX, o.PassoMagliaX);
    riscala(o.PuntiMagliaY, vecchioPassoY, o.PassoMagliaY);
}

int ComandoSupRottura(QWidget* principale) {
    // Taken before the dialog exists, since its controls write straight into the global. The
    // lambdas refer to this copy, and they run before the function returns.
    const RecordOpzioniAnalisi copia = OpzioniAnalisi;
    return EseguiImpostazioni<TfrmSupRottura>(
        principale, [&] { OpzioniAnalisi = copia; }, [&] { return !ConfrontaOpzioniAnalisi(copia, OpzioniAnalisi); });
}

int ComandoPassoMaglia(QWidget* principale) {
    const RecordOpzioniAnalisi copia = OpzioniAnalisi;
    // EseguiImpostazioni is not used here because the rescaling has to come between the dialog's
    // end and the notification.
    int r;
    {
        TfrmPassoMaglia d(principale);
        r = d.ShowModal();
    }
    // The copy supplies the old steps and the global already holds the new ones. Rescaling before
    // the conclusion means the main window is told when steps and counts agree; on Cancel it is
    // skipped, as the whole record goes back.
    if (r != IDCANCEL) RiscalaMaglia(copia.PassoMagliaX, copia.PassoMagliaY);
    ConcludiImpostazioni(
        r, [&] { OpzioniAnalisi = copia; }, [&] { return !ConfrontaOpzioniAnalisi(copia, OpzioniAnalisi); });
    return r;
}
