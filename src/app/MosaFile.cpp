#include "app/MosaMain.h"

// Sheet file commands: new, load, save, save as, the recent list.

void TMosaForm::ClearBtnClick() {}
void TMosaForm::LoadBtnClick() {}
void TMosaForm::SaveItemClick() {}
void TMosaForm::SaveAsBtnClick() {}
void TMosaForm::LoadDataListClick(const QString &) {}
