// A validator of the text fields stored in the project files: it refuses,
// as the user types or pastes, any character the files' code page
// (Windows-1252) cannot hold, and the field tells the user why, instead of
// the character silently becoming "?" when the project is saved.
#pragma once
#include <QValidator>

class QLineEdit;

class ValidatoreTestoFile : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& testo, int& posizione) const override;
};

// Installs the validator on the field, with its message in the current
// language: shown once the key or the paste that brought the character is
// over (what is refused before it comes is told with it), after which the
// keys go back to the field, its window made the active one. Keys refused
// for the field's length alone are not told.
void LimitaTestoAiFile(QLineEdit* campo);
