#include "app/MosaMain.h"

// Printing from the window: the output dialog, the output folder and suffix,
// the status bar target and the preview.

void TMosaForm::PrintBtnClick() {}
void TMosaForm::PreviewBtnClick() {}
void TMosaForm::OutEpsDirItemClick() {}
void TMosaForm::OutDirItemClick() {}
void TMosaForm::SuffixItemClick() {}
void TMosaForm::ShowOutputTarget() {}
