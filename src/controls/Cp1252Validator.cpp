/*
 * Filters the text of a field as it is edited and attaches that filter to line edits and combo
 * boxes. Input is corrected on the spot, so validate never refuses it.
 */
#include "controls/Cp1252Validator.h"

#include <QComboBox>
#include <QLineEdit>

#include "controls/UserErrors.h"
#include "util/Cp1252.h"

QValidator::State TCp1252Validator::validate(QString &Input, int &Pos) const
{
    if (FitsCp1252(Input))
        return Acceptable;
    // The caret keeps its place among the characters that stay.
    const int before = Cp1252Only(Input.left(Pos)).size();
    // With "aЖb" and the caret at 2, "ab" is left with the caret at 1.
    Input = Cp1252Only(Input);
    Pos = before;
    ErrorBeep();
    return Acceptable;
}

TCp1252Validator *KeepToCp1252(QLineEdit *Edit)
{
    auto *validator = new TCp1252Validator(Edit);
    Edit->setValidator(validator);
    return validator;
}

TCp1252Validator *KeepToCp1252(QComboBox *Combo)
{
    auto *validator = new TCp1252Validator(Combo);
    Combo->setValidator(validator);
    return validator;
}
