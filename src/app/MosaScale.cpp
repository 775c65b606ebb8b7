#include "app/MosaMain.h"
#include "app/BoxCommands.h"
#include "app/RunDialogs.h"
#include "controls/DialogUtils.h"
#include "dialogs/InpDFloat.h"
#include "dialogs/PictureSizeDlg.h"
#include "dialogs/Sizedlg.h"
#include "sheet/BoxGeometry.h"
#include "sheet/SizeFields.h"
#include "view/SheetView.h"

// The picture menu's size and turn items and the turn keys: the dialogs are the
// window's, the edits (each one undo step) are the box commands'.

void TMosaForm::TurnPicture(int Index, int QuarterTurns)
{
    Boxes->Turn(Index, QuarterTurns);
    RepaintSheet();
}

void TMosaForm::EpsTurnLeftItemClick()
{
    const int p = View->ContextBox();
    View->SetContextBox(-1);
    TurnPicture(p, 1);
}

void TMosaForm::EpsTurnRightItemClick()
{
    const int p = View->ContextBox();
    View->SetContextBox(-1);
    TurnPicture(p, -1);
}

void TMosaForm::EpsNaturalSizeItemClick()
{
    const int p = View->ContextBox();
    View->SetContextBox(-1);
    Boxes->NaturalSize(p);
    RepaintSheet();
}

void TMosaForm::EpsSizeItemClick()
{
    const int p = View->ContextBox();
    if (const TEPSBox *box = Boxes->Picture(p)) {
        TFPoint size = PlacedSize(*box);
        if (InputPictureSize(tr("Größe"), NaturalPlacedSize(*box), size))
            Boxes->Resize(p, size);
    }
    View->SetContextBox(-1);
    RepaintSheet();
}

void TMosaForm::EpsFitItemClick()
{
    const int p = View->ContextBox();
    if (const TEPSBox *box = Boxes->Picture(p)) {
        TFPoint space = PlacedSize(*box);
        if (RunDialogs.SizeDialog && RunDialogs.SizeDialog->Execute(ProgVers, tr("Einpassen in"), space))
            Boxes->FitInto(p, space);
    }
    View->SetContextBox(-1);
    RepaintSheet();
}

void TMosaForm::TextTurnItemClick()
{
    const int p = View->ContextBox();
    const TEPSBox *box = Boxes->Box(p);
    if (box && box->BoxTyp == btText) {
        // Degrees counter-clockwise, decimals allowed (12.5).
        double angle = box->BFont.PSAngle;
        if (InputFloat(CursorPos(), tr("Text drehen"), tr("Winkel (Grad):"), QStringLiteral("°"),
                       7, 2, -360.0, 360.0, angle))
            Boxes->TurnText(p, angle);
    }
    View->SetContextBox(-1);
    RepaintSheet();
}

void TMosaForm::TurnKeyClick(bool Left)
{
    if (View->MovingBox() >= 0)
        return;
    TurnPicture(View->PointerBox(), Left ? 1 : -1);
}
