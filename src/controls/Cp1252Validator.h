#pragma once
#include <QValidator>

class QComboBox;
class QLineEdit;

// Keeps a text field to what Windows-1252 can hold: a typed or pasted character
// the code page lacks is dropped with the error beep, so the field never shows
// what cannot print.
class TCp1252Validator : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &Input, int &Pos) const override;
};

// Puts a TCp1252Validator (owned by the field) on Edit or on Combo's edit field.
TCp1252Validator *KeepToCp1252(QLineEdit *Edit);
TCp1252Validator *KeepToCp1252(QComboBox *Combo);
