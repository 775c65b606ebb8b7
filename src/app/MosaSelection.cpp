#include "app/MosaMain.h"
#include "app/MoveCommands.h"
#include "app/ViewCommands.h"
#include "sheet/BoxSelection.h"
#include "view/PositionText.h"
#include "view/SheetView.h"
#include "controls/ElidedLabel.h"
#include <QMenu>
#include <QStatusBar>

// Selecting several boxes, moving them with the keys, scaling a picture by its corner,
// and snapping to objects: the menu items and the view's signals.

void TMosaForm::CreateSelection()
{
    Moves = std::make_unique<TMoveCommands>(Sheet, *Undo);
    EditMenu->addSeparator();
    SelectAllItem = EditMenu->addAction(tr("Alles &auswählen"), this, &TMosaForm::SelectAllItemClick);
    SelectAllItem->setShortcut(QKeySequence::SelectAll);
    SelectionPanel = new TElidedLabel(statusBar(), Qt::ElideRight);
    SelectionPanel->setObjectName(QStringLiteral("SelectionPanel"));
    statusBar()->addWidget(SelectionPanel, 2);
    connect(View, &TSheetView::selectionChanged, this, &TMosaForm::ShowSelection);
    connect(View, &TSheetView::sheetChanged, this, &TMosaForm::ShowSelection);
    connect(View, &TSheetView::nudgeRequested, this, &TMosaForm::NudgeSelection);
    connect(View, &TSheetView::cornerDragged, this, &TMosaForm::ScaleByCorner);
    connect(View, &TSheetView::dragSizeChanged, this, [this](const QString &text) {
        if (text.isEmpty())
            statusBar()->clearMessage();
        else
            statusBar()->showMessage(text);
    });
}

void TMosaForm::SelectAllItemClick() { Viewing->SelectAll(); }

void TMosaForm::ObjectSnapItemClick() { Viewing->SetObjectSnap(ObjectSnapItem->isChecked()); }
void TMosaForm::LanguageAutoItemClick() { Viewing->SetLanguage(QString()); }
void TMosaForm::LanguageGermanItemClick() { Viewing->SetLanguage(QStringLiteral("de")); }
void TMosaForm::LanguageEnglishItemClick() { Viewing->SetLanguage(QStringLiteral("en")); }

void TMosaForm::NudgeSelection(int Dx, int Dy, Qt::KeyboardModifiers Modifiers, bool Repeat)
{
    Moves->Nudge(View->Selection().Indices(), Dx, Dy, Modifiers & Qt::ShiftModifier, Modifiers & Qt::AltModifier, Repeat);
    RepaintSheet();
    ShowSelection();
}

void TMosaForm::ScaleByCorner(int Index, double XScale, double YScale, TFPoint Orig)
{
    Moves->ScaleByCorner(Index, XScale, YScale, Orig);
    RepaintSheet();
    ShowSelection();
}

void TMosaForm::ShowSelection()
{
    const TBoxSelection &s = View->Selection();
    const TFRect f = SelectionFrame(Sheet.EPSList, s.Indices());
    SelectionPanel->setText(SelectionText(s.Count(), TFPoint{f.Right - f.Left, f.Top - f.Bottom}));
}
