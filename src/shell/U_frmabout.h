// The about box: the program's name and subtitle over a painted banner, the
// version label, and a button that closes it. A click on the version label
// tells the release of the data file read last and of the program.
#pragma once
#include <QLabel>

#include "QtDialogo.h"

class QPushButton;

class EtichettaCliccabile : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void cliccata();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class TfrmAbout : public DialogoModale {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* genitore = nullptr);

    EtichettaCliccabile* LabelVersione;
    QPushButton* btChiudi;

    // "vers. " + label of the release + "  [32 bit]".
    static QString TestoVersione();
    // The message of a click on the version label.
    void VersioneClick();

protected:
    void paintEvent(QPaintEvent* e) override;
};
