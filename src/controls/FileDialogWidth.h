#pragma once
#include <QStringList>

class QFileDialog;

// The texts the detail view of a file dialog shows at their widest, column by column
// (name, size, type, date), in the system locale as the file model writes them.
QStringList WidestFileColumnTexts(const QStringList &NameFilters);

// Widens the detail view's columns of a (not native) file dialog to their widest texts
// and the dialog to show them all, within the screen it opens on. Columns the user
// made wider stay so. Call before the dialog is shown.
void WidenFileDialog(QFileDialog &Dialog);
