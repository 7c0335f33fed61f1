// The "Tiranti" tab of the wall and sheet-pile editors: the anchors owned by
// the host in a grid, Add and Delete, and the fields of the current anchor,
// edited through a working copy and written back on every commit.
#pragma once
#include <QWidget>
#include <functional>

#include "U_tirante.h"
#include "Ze_msg.h"

class QLabel;
class QPushButton;
class TRadioG;
class TZeEdit;
class ZeGrid;
class cIntervento;

// The read-only grid of a host's children (anchors or pile rows): the row
// number, the offset from the host's head ("X ") and the diameter ("D ") in
// the given unit kind.
ZeGrid* CreaGrigliaFigli(QWidget* genitore, TipoUnita unitaDiametro);

class SchedaTiranti : public QWidget {
    Q_OBJECT
public:
    // The host's anchor list, its head and its height (metres).
    SchedaTiranti(QWidget* genitore, cIntervento* ospite, cTirante**& tiranti, int& numero,
                  std::function<double()> altezza, bool ingleseSenzaSpazio);
    cTirante TiranteCorrente;
    double ProfonditaTirante = 0.0;
    ZeGrid* Griglia;
    QPushButton* btadd2;
    QPushButton* btDel2;
    TZeEdit* EditProfondita;
    TZeEdit* EditLunghezza;
    TZeEdit* EditInclinazione;
    TZeEdit* EditInterasse;
    TZeEdit* EditDiametro;
    TZeEdit* EditFondazione;
    TZeEdit* EditTiro;
    TZeEdit* EditTaglio;
    QLabel* LabelTiro;
    TRadioG* RadioG1;
    std::function<void()> Ridisegna;  // the host editor's preview

    void btadd2Click();
    void btDel2Click();
    // Writes the fields into the anchor of the current row.
    void ConfermaTirante();
    // Removes the anchors at or below the host's base; the number removed.
    int EliminaTirantiEsterni(const std::function<void()>& perOgniEliminato);
    // Every anchor takes the host's active flag and colour.
    void AllineaTiranti();

private:
    void RadioG1Click();
    void CaricaCorrente();
    int Corrente() const;
    cIntervento* ospite_;
    cTirante**& tiranti_;
    int& numero_;
    std::function<double()> altezza_;
    bool ingleseSenzaSpazio_;
};
