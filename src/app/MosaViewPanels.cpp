#include "app/MosaMain.h"
#include "sheet/PaperFit.h"
#include "view/SheetView.h"
#include "view/ViewMapping.h"
#include <QLabel>

#include "controls/ElidedLabel.h"
#include <QStatusBar>

// The status bar's view panels: boxes left outside the paper, and the zoom.

void TMosaForm::CreateViewPanels()
{
    NoticePanel = new TElidedLabel(statusBar());
    NoticePanel->setObjectName(QStringLiteral("NoticePanel"));
    ZoomPanel = new QLabel(statusBar());
    ZoomPanel->setObjectName(QStringLiteral("ZoomPanel"));
    ZoomPanel->setMinimumWidth(ZoomPanel->fontMetrics().horizontalAdvance(ZoomText(MinScaleFak)) + 8); // the widest
    statusBar()->addPermanentWidget(NoticePanel);
    statusBar()->addPermanentWidget(ZoomPanel);
    ZoomPanel->setText(ZoomText(View->Zoom()));
    connect(View, &TSheetView::zoomChanged, this, [this] { ZoomPanel->setText(ZoomText(View->Zoom())); });
    // A box put down again no longer counts.
    connect(View, &TSheetView::moveEnded, this,
            [this] { NoticePanel->setText(OutsideNotice(View->OutsideCount())); });
}

void TMosaForm::ShowBoxesOutside()
{
    NoticePanel->setText(OutsideNotice(View->MarkBoxesOutside()));
}

void TMosaForm::ClearBoxesOutside()
{
    View->ClearOutsideMarks();
    NoticePanel->clear();
}
