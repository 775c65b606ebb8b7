#include "app/MosaMain.h"

// Box commands: insert, update, replace and delete EPS boxes; insert, edit,
// copy and delete texts and change their font.

void TMosaForm::InsertBtnClick() {}
void TMosaForm::UpdateBtnClick() {}
void TMosaForm::InsertTextItemClick() {}
void TMosaForm::PSFontItemClick() {}
void TMosaForm::EpsReplItemClick() {}
void TMosaForm::EpsUpdateItemClick() {}
void TMosaForm::EpsDelItemClick() {}
void TMosaForm::EditTextItemClick() {}
void TMosaForm::CopyTextItemClick() {}
void TMosaForm::DelTextItemClick() {}
void TMosaForm::TextFontItemClick() {}
