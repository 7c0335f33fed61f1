// The result windows: the results summary, the analysed-surfaces table, the
// per-method summary with the surfaces-by-method table, the slices of a
// surface, the partial factors of the current surface and the chooser of
// surface and method; and the main window's result commands (filter, sort,
// recalculation, the four result views, closing them). Every table is
// virtual: a window keeps the indices of the surfaces it shows and asks the
// results for each cell it paints.
#pragma once
#include <QWidget>
#include <string>
#include <vector>

#include "U_tabellerisultati.h"

class QLabel;
class QPushButton;
class QComboBox;
class TRadioG;
class TZeEdit;
class ZeGrid;

class TfrmRisultatiSintesi : public QWidget {
    Q_OBJECT
public:
    TfrmRisultatiSintesi(QWidget* genitore, double secondi);
    ~TfrmRisultatiSintesi() override;
    // Composes every line again from the results as they are now.
    void Aggiorna();
    void BtCerchiClick();
    void sbdettClick();

    QLabel *Intestazione, *Metodo, *Generate, *Minimo, *MediaParziali, *Calcoli, *Richiesto, *SuperficieMinimo,
        *CasoMinimo, *Massimo, *SuperficieMassimo, *CasoMassimo, *AvvisoBordo;
    QPushButton *BtCerchi, *Chiudi, *btHelp, *sbdett;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    double secondi_;
};

class TfrmCerchi : public QWidget {
    Q_OBJECT
public:
    TfrmCerchi(QWidget* genitore, int modo, int posizione);
    ~TfrmCerchi() override;
    // Rebuilds the list and selects data row posizione + 1 (-1 none).
    void AggiornaElenco(int posizione);
    void FiltraElenco();
    void BtStriscieClick();
    void Button3Click();
    // The surface of data row r (from 1), -1 outside the list.
    int SuperficieRiga(int r) const;

    std::vector<int> ElencoSuperfici;
    int ModoCondizioni = 0;
    int RigaSelezionata = -1;
    int FiltroForma = -1;
    int FiltroSisma = -1;
    int FiltroTensionCrack = 0;

    ZeGrid* ZeGrid1;
    QWidget* PanelFiltri;
    TRadioG *RadioGroup1, *RadioGroup2;
    QLabel* LabelNs;
    QPushButton *Button3, *BtStriscie, *Button1, *btHelp;

private:
    int formaScelta_ = 0;
    int sismaScelta_ = 0;
};

class TfrmRiassunto : public QWidget {
    Q_OBJECT
public:
    explicit TfrmRiassunto(QWidget* genitore);
    ~TfrmRiassunto() override;
    void Aggiorna();
    void Button1Click();
    QLabel* Min[10];
    QLabel* Max[10];
    QLabel* Ns[10];
    QLabel* Totale;
    QPushButton *Button1, *Button2;
};

class TfrmDettagliSuperfici : public QWidget {
    Q_OBJECT
public:
    explicit TfrmDettagliSuperfici(QWidget* genitore);
    ~TfrmDettagliSuperfici() override;
    void Aggiorna();
    void ZeGrid1DblClick();
    // The surface of data row r (from 1), -1 outside the rows.
    int SuperficieRiga(int r) const;
    std::vector<int> Metodi;
    std::vector<int> Righe;  // the surfaces of the rows
    ZeGrid* ZeGrid1;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Colonne(bool costruttore);
};

class TfrmRisStrisce : public QWidget {
    Q_OBJECT
public:
    TfrmRisStrisce(QWidget* genitore, int superficie);
    ~TfrmRisStrisce() override;
    // Shows another surface; nothing when it is already shown.
    void AggiornaSuperficie(int superficie);
    // Shift and right click: the text export through the save dialog.
    void Esporta();
    int SuperficieMostrata = -1;
    int Ricalcoli = 0;  // cuts made (the same surface again cuts nothing)
    StrisceSuperficie Strisce;
    ZeGrid* ZeGrid1;
    QPushButton* btHelp;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Didascalia();
};

class TfrmDettagliCerchio : public QWidget {
    Q_OBJECT
public:
    explicit TfrmDettagliCerchio(QWidget* genitore);
    ~TfrmDettagliCerchio() override;
    void AggiornaSuperficie();
    QLabel* PanelAlto;
    ZeGrid* ZeGrid1;
    double Richiesto = 1.0;
    int Superficie = -1;
};

class TfrmSelCerchio : public QWidget {
    Q_OBJECT
public:
    TfrmSelCerchio(QWidget* genitore, QPoint pannello);
    ~TfrmSelCerchio() override;
    void CaricaMetodi();
    void ZeCombo1Change();
    void ZeEdit1Exit();
    int Numero = 1;
    int UltimoNumero = 1;
    QComboBox* ZeCombo1;
    TZeEdit* ZeEdit1;

protected:
    bool event(QEvent* e) override;
};

#include "QtDialogo.h"

// The choice of the slice export: the slices or their parts in the strata,
// and the file (the save dialog runs when the dialog closes; a cancelled one
// leaves the name empty).
class TfrmEsportaStrisce : public DialogoModale {
    Q_OBJECT
public:
    TfrmEsportaStrisce(QWidget* genitore, std::string* nome, int* tipo);
    TRadioG* RadioGroup1;
    QPushButton* Chiudi;

protected:
    bool ChiusuraConsentita(int risultato) override;

private:
    std::string* nome_;
};

extern TfrmRisultatiSintesi* frmRisultatiSintesi;
extern TfrmCerchi* frmCerchi;
extern TfrmRiassunto* frmRiassunto;
extern TfrmDettagliSuperfici* frmDettagliSuperfici;
extern TfrmRisStrisce* frmRisStrisce;
extern TfrmDettagliCerchio* frmDettagliCerchio;
extern TfrmSelCerchio* frmSelCerchio;

// The save dialog of the slice exports: the chosen name, empty when
// cancelled. Unset, the platform's dialog is shown.
extern std::string (*DialogoEsportaStrisce)(QWidget* genitore, const std::string& proposto);

// The results window's slice export (Ctrl+E): the current surface cut
// again, the choice, the file written and the outcome said.
void EsportaStrisceComando(QWidget* genitore);

// ---- the main window's result commands ----
// "Risultati": the error list when the run flagged errors, then the summary.
void ComandoRisultati(QWidget* principale);
// "Superfici calcolate": the analysed-surfaces table.
void ComandoSuperficiCalcolate(QWidget* principale);
// The results window's table of the surfaces it shows (view 7's conditions,
// view 1's node): opened at the position given, or refreshed there when the
// table is open; shown in front.
void ApriTabellaCondizioni(QWidget* grafica, int posizione);
// "Riassunto coefficienti": the per-method summary.
void ComandoRiassunto(QWidget* principale);
// "Tutti i risultati": the table and the per-method summary, and the summary
// when results exist.
void ComandoTuttiRisultati(QWidget* principale);
// "Filtro sulle superfici": the filter dialog, the marks and the message.
int ComandoFiltro(QWidget* principale);
// "Riordino": the sort dialog, then the sort and the refreshed windows.
int ComandoRiordino(QWidget* principale);
// "Ricalcolo": the method dialog, then the recalculation.
int ComandoRicalcolo(QWidget* principale);
// The result windows are composed again (after a sort, a filter or a
// recalculation).
void AggiornaFinestreRisultati();
// "Chiudi risultati": closes the result windows.
void ChiudiFinestreRisultati();
