#pragma once
#include <QString>

class QLineEdit;

// Width in pixels that Edit needs to show Sample whole in its own font, with its
// frame and margins; never less than Minimum (the width the form was drawn with).
int FieldWidthFor(const QLineEdit *Edit, const QString &Sample, int Minimum);
