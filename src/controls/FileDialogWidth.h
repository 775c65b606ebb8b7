#pragma once
#include <QStringList>

class QFileDialog;

// Widens the detail view's columns of a (not native) file dialog to their widest texts
// and the dialog to show them all, within the screen it opens on. Columns the user
// made wider stay so. Call before the dialog is shown.
void WidenFileDialog(QFileDialog &Dialog);
