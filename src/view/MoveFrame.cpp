/*
 * Keeps a move frame on the paper and converts it to corners.
 */
#include "view/MoveFrame.h"

void ClampFrame(TRect &Frame, const TPaperEdges &Paper)
{
    if (Frame.Left < Paper.L)
        Frame.Left = Paper.L;
    // Checked after the left edge, so it wins: paper 0 to 100 and width 120 give Left = -20.
    if (Frame.Left + Frame.Right > Paper.R)
        Frame.Left = Paper.R - Frame.Right;
    if (Frame.Bottom < Paper.B)
        Frame.Bottom = Paper.B;
    if (Frame.Bottom + Frame.Top > Paper.T)
        Frame.Bottom = Paper.T - Frame.Top;
}

TRect FrameCorners(const TRect &Frame)
{
    return TRect{Frame.Left, Frame.Bottom + Frame.Top, Frame.Left + Frame.Right, Frame.Bottom};
}
