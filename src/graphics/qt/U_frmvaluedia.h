// The slice value read-out of view 6: a small stay-on-top tool window with
// the base stresses and the side forces of one slice of the current surface.
#pragma once
#include <QWidget>

class QLabel;
class cStriscia;

class TfrmValueDia : public QWidget {
    Q_OBJECT
public:
    TfrmValueDia(QWidget* owner, const cStriscia* striscia);
    ~TfrmValueDia() override;

    // Fills the window for a slice of the current slices.
    void MostraStriscia(const cStriscia* striscia);

    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label9 = nullptr,
           *Label10 = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label11 = nullptr,
           *Label12 = nullptr;

protected:
    void closeEvent(QCloseEvent*) override;

private:
    // The slice shown, among the current slices (-1 none yet).
    int indice_ = -1;
};

extern TfrmValueDia* frmValueDia;
