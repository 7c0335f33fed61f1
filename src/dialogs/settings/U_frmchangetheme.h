// The application's themes and their chooser. A theme is a widget style of
// the platform with that style's own palette, or the dark palette over the
// Fusion style; the one chosen is applied to every window at once and is
// kept with the settings (TemaApplicazione) for the next start.
#pragma once
#include <QString>
#include <QStringList>

#include "QtDialogo.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;

// The themes the application carries: the platform's styles in the
// platform's order, then "Fusion Dark" when Fusion is among them.
QStringList NomiTemi();
// The theme in use: the one applied last, or else the platform's style when
// it is one of the list; the empty text when neither.
QString TemaAttivo();
// Applies the theme to the whole application and makes it TemaApplicazione;
// false (nothing changed) when the name is not a theme of the list or its
// style cannot be made.
bool ApplicaTema(const QString& nome);

class TfrmChangeTheme : public DialogoModale {
    Q_OBJECT
public:
    explicit TfrmChangeTheme(QWidget* genitore = nullptr);
    QListWidget* ListaTemi;
    QPushButton *Button1, *Button2;
    // The row last checked; -1 when none is.
    int Scelto() const { return scelto_; }

protected:
    // On "Accetta" the checked theme is applied; a theme that cannot be set
    // is told to the user and the current one stays.
    void Chiuso(int risultato) override;

private:
    void Spuntato(QListWidgetItem* voce);
    int scelto_ = -1;
};

// The "Temi" command: the chooser, then the theme kept with the settings
// when it changed on "Accetta". Answers the modal result.
int ComandoTemi(QWidget* principale);
