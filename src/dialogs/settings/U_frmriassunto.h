// The per-method summary (TfrmRiassunto) and its companion, the table of
// every surface's factor by every method (TfrmDettagliSuperfici), which the
// summary's "Dettagli >>" opens. A double click on a surface there shows it
// in the graphics window, or its slices (U_frmcarstrisce).
#pragma once
#include <QWidget>
#include <vector>

class QLabel;
class QPushButton;
class ZeGrid;

class TfrmRiassunto : public QWidget {
    Q_OBJECT
public:
    explicit TfrmRiassunto(QWidget* genitore);
    ~TfrmRiassunto() override;
    void Aggiorna();
    void Button1Click();
    QLabel* Nome[10];  // the method, and how far a stopped one got
    QLabel* Min[10];
    QLabel* Max[10];
    QLabel* Ns[10];
    QLabel* Totale;
    QLabel* Regola;  // what Min and Max are
    QPushButton *Button1, *Button2;

private:
    // The dotted name of method m's row.
    static QString NomeRiga(int m);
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

extern TfrmRiassunto* frmRiassunto;
extern TfrmDettagliSuperfici* frmDettagliSuperfici;
