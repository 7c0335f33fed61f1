// The list of recently used projects, newest first: the user picks one to
// open. The chosen position goes to the caller's int (-1 for none).
#pragma once
#include <string>
#include <vector>

#include "QtDialogo.h"

class QListWidget;
class QPushButton;
class QFrame;

class TfrmFileRecenti : public DialogoModale {
    Q_OBJECT
public:
    TfrmFileRecenti(QWidget* genitore, int* indice, const std::vector<std::string>& lista);

    QListWidget* ListBox1;
    QFrame* Panel1;
    QPushButton* btApri;
    QPushButton* btEsci;

    // "Apri": the selected position (-1 with none), modal result 1.
    void ApriClick();
    // "Esci": -1, cancel.
    void EsciClick();
    // A double click on the list: the selected position, modal result 1.
    void ListaDoppioClick();
    // A double click on the bottom panel doubles the dialog's size, the next
    // one halves it back.
    void PannelloDoppioClick();
    int Zoom() const { return zoom_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int* indice_;
    int zoom_ = 0;
};
