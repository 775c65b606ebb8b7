#include "app/MosaMain.h"
#include "app/RunDialogs.h"
#include "controls/DialogUtils.h"
#include "dialogs/InpDFloat.h"
#include "dialogs/PictureSizeDlg.h"
#include "dialogs/Sizedlg.h"
#include "sheet/BoxGeometry.h"
#include "sheet/SheetSnapshot.h"
#include "sheet/SizeFields.h"
#include "view/SheetView.h"
#include <cmath>

// Box commands that scale and turn: a picture's size, its fit into a space, its
// natural size and its quarter turns; a text's angle. Each is one undo step.

namespace {
TEPSBox *PictureTarget(TSheet &sheet, int index)
{
    TEPSBox *box = index >= 0 && index < sheet.EPSList.Count() ? sheet.EPSList.Boxes(index) : nullptr;
    return box && IsPictureBox(*box) ? box : nullptr;
}
} // namespace

void TMosaForm::TurnPicture(int Index, int QuarterTurns)
{
    TEPSBox *box = PictureTarget(Sheet, Index);
    if (!box)
        return;
    const TSheetSnapshot before = TakeSnapshot(Sheet);
    TurnBox(*box, QuarterTurns);
    RepaintSheet();
    Record(QStringLiteral("Drehen"), before);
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
    const TSheetSnapshot before = TakeSnapshot(Sheet);
    if (TEPSBox *box = PictureTarget(Sheet, p))
        ScaleBox(*box, 1.0, 1.0);
    View->SetContextBox(-1);
    RepaintSheet();
    Record(QStringLiteral("Originalgröße"), before);
}

void TMosaForm::EpsSizeItemClick()
{
    const int p = View->ContextBox();
    const TSheetSnapshot before = TakeSnapshot(Sheet);
    if (TEPSBox *box = PictureTarget(Sheet, p)) {
        TFPoint size = PlacedSize(*box);
        if (InputPictureSize(QStringLiteral("Größe"), NaturalPlacedSize(*box), size))
            SizeBox(*box, size.X, size.Y);
    }
    View->SetContextBox(-1);
    RepaintSheet();
    Record(QStringLiteral("Größe ändern"), before);
}

void TMosaForm::EpsFitItemClick()
{
    const int p = View->ContextBox();
    const TSheetSnapshot before = TakeSnapshot(Sheet);
    if (TEPSBox *box = PictureTarget(Sheet, p)) {
        TFPoint space = PlacedSize(*box);
        if (RunDialogs.SizeDialog && RunDialogs.SizeDialog->Execute(ProgVers, QStringLiteral("Einpassen in"), space)) {
            const double s = FitScale(*box, space.X, space.Y);
            ScaleBox(*box, s, s);
        }
    }
    View->SetContextBox(-1);
    RepaintSheet();
    Record(QStringLiteral("Einpassen"), before);
}

void TMosaForm::TextTurnItemClick()
{
    const int p = View->ContextBox();
    const TSheetSnapshot before = TakeSnapshot(Sheet);
    TEPSBox *box = p >= 0 && p < Sheet.EPSList.Count() ? Sheet.EPSList.Boxes(p) : nullptr;
    if (box && box->BoxTyp == btText) {
        // Degrees counter-clockwise, decimals allowed (12.5).
        double angle = box->BFont.PSAngle;
        if (InputFloat(CursorPos(), QStringLiteral("Text drehen"), QStringLiteral("Winkel (Grad):"), QStringLiteral("°"),
                       7, 2, -360.0, 360.0, angle))
            TurnText(*box, angle);
    }
    View->SetContextBox(-1);
    RepaintSheet();
    Record(QStringLiteral("Text drehen"), before);
}

void TMosaForm::TurnKeyClick(bool Left)
{
    if (View->MovingBox() >= 0)
        return;
    TurnPicture(View->PointerBox(), Left ? 1 : -1);
}
