/*
 * Arranges the boxes of a list that are picked by their indices: it aligns, spaces, resizes,
 * restacks and deletes them. Each operation first passes the indices through one filter, so
 * unknown or repeated ones do no harm. Positions and sizes are judged by the boxes' frames, and
 * the boolean results say whether anything really changed. Restacking returns the new indices of
 * the picked boxes, because the former ones may then name other boxes.
 */
#include "sheet/Arrange.h"
#include "sheet/BoxGeometry.h"
#include <algorithm>

namespace {

// The indices that name a box, each once, in their order.
std::vector<int> Valid(const TEPSList &List, const std::vector<int> &Indices)
{
    // With four boxes, {3, 1, 3, -1} becomes {3, 1}. The caller's order is kept because
    // SizeBoxesAlike takes the first index as its model.
    std::vector<int> valid;
    std::vector<bool> seen(static_cast<size_t>(List.Count()), false);
    for (int index : Indices)
        if (index >= 0 && index < List.Count() && !seen[static_cast<size_t>(index)]) {
            seen[static_cast<size_t>(index)] = true;
            valid.push_back(index);
        }
    return valid;
}

double CentreX(const TFRect &r) { return (r.Left + r.Right) / 2.0; }
double CentreY(const TFRect &r) { return (r.Bottom + r.Top) / 2.0; }

// Moves the box so that its frame's lower left corner lies at (Left, Bottom); whether it moved.
bool MoveTo(TEPSBox &Box, double Left, double Bottom)
{
    const TFPoint before = Box.Orig;
    MoveFrameTo(Box, TFPoint{Left, Bottom});
    return !(Box.Orig == before);
}

// Later boxes in the list lie further to the front. For four boxes with {2, 0} brought to the
// front, the order becomes 1, 3, 0, 2 and the result is {3, 2}: the new places, in the sequence of
// the indices passed in.
std::vector<int> Reordered(TEPSList &List, const std::vector<int> &Indices, bool Front)
{
    const std::vector<int> chosen = Valid(List, Indices);
    std::vector<bool> isChosen(static_cast<size_t>(List.Count()), false);
    for (int index : chosen)
        isChosen[static_cast<size_t>(index)] = true;
    std::vector<int> order;
    order.reserve(static_cast<size_t>(List.Count()));
    // The others first for the front, after the chosen ones for the back; each group in list order.
    for (int pass = 0; pass < 2; ++pass) {
        const bool takeChosen = (pass == 0) != Front;
        for (int i = 0; i < List.Count(); ++i)
            if (isChosen[static_cast<size_t>(i)] == takeChosen)
                order.push_back(i);
    }
    List.Reorder(order);
    // order gives the old index for each new place; this turns it round to give the new place for
    // each old index.
    std::vector<int> newIndex(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        newIndex[static_cast<size_t>(order[i])] = static_cast<int>(i);
    std::vector<int> result;
    result.reserve(chosen.size());
    for (int index : chosen)
        result.push_back(newIndex[static_cast<size_t>(index)]);
    return result;
}

} // namespace

TFRect BoxesFrame(const TEPSList &List, const std::vector<int> &Indices)
{
    const std::vector<int> valid = Valid(List, Indices);
    if (valid.empty())
        return TFRect{};
    // Starts from a real frame and not from zeros, which would stretch the result to the sheet's
    // origin.
    TFRect all = BoxFrame(*List.Boxes(valid.front()));
    for (int index : valid) {
        const TFRect f = BoxFrame(*List.Boxes(index));
        all.Left = std::min(all.Left, f.Left);
        all.Right = std::max(all.Right, f.Right);
        all.Bottom = std::min(all.Bottom, f.Bottom);
        all.Top = std::max(all.Top, f.Top);
    }
    return all;
}

bool AlignBoxes(TEPSList &List, const std::vector<int> &Indices, TAlignEdge Edge, const TFRect &Paper)
{
    const std::vector<int> valid = Valid(List, Indices);
    if (valid.empty())
        return false;
    // A single box is aligned to the paper, several to their common frame. That frame is worked
    // out once before any box moves, so all of them get the same target.
    const TFRect to = valid.size() == 1 ? Paper : BoxesFrame(List, valid);
    bool moved = false;
    for (int index : valid) {
        TEPSBox &box = *List.Boxes(index);
        const TFRect f = BoxFrame(box);
        const double w = f.Right - f.Left, h = f.Top - f.Bottom;
        // Each case changes just one of the two, so a box keeps its position in the other
        // direction.
        double left = f.Left, bottom = f.Bottom;
        switch (Edge) {
        case TAlignEdge::Left: left = to.Left; break;
        case TAlignEdge::Right: left = to.Right - w; break;
        case TAlignEdge::Top: bottom = to.Top - h; break;
        case TAlignEdge::Bottom: bottom = to.Bottom; break;
        case TAlignEdge::HCentre: left = CentreX(to) - w / 2.0; break;
        case TAlignEdge::VCentre: bottom = CentreY(to) - h / 2.0; break;
        }
        // MoveTo stands before the ||, since otherwise the first box that moved would keep the
        // rest from being moved.
        moved = MoveTo(box, left, bottom) || moved;
    }
    return moved;
}

bool DistributeBoxes(TEPSList &List, const std::vector<int> &Indices, bool Horizontal)
{
    std::vector<int> boxes = Valid(List, Indices);
    // The two outer boxes stay where they are, so with fewer than three there is nothing to place.
    if (boxes.size() < 3)
        return false;
    std::vector<TFRect> frames;
    for (int index : boxes)
        frames.push_back(BoxFrame(*List.Boxes(index)));
    // Positions along the direction: the frame's low and high edge.
    const auto low = [Horizontal](const TFRect &r) { return Horizontal ? r.Left : r.Bottom; };
    const auto high = [Horizontal](const TFRect &r) { return Horizontal ? r.Right : r.Top; };
    std::vector<size_t> order(boxes.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        // Low plus high is twice the centre, so the boxes are ordered by their centres. Equal
        // centres keep the order of the indices.
        return low(frames[a]) + high(frames[a]) < low(frames[b]) + high(frames[b]);
    });
    const TFRect &first = frames[order.front()];
    const TFRect &last = frames[order.back()];
    double inner = 0.0;
    for (size_t k = 1; k + 1 < order.size(); ++k)
        inner += high(frames[order[k]]) - low(frames[order[k]]);
    // If the first box ends at 4, the last starts at 20 and those between are 3 and 4 wide, the
    // gap is (20 - 4 - 7) / 3 = 3 and they start at 7 and 13. Boxes too wide for the space give a
    // negative gap and overlap evenly.
    const double gap = (low(last) - high(first) - inner) / static_cast<double>(order.size() - 1);
    bool moved = false;
    double at = high(first) + gap;
    for (size_t k = 1; k + 1 < order.size(); ++k) {
        const TFRect &f = frames[order[k]];
        TEPSBox &box = *List.Boxes(boxes[order[k]]);
        moved = (Horizontal ? MoveTo(box, at, f.Bottom) : MoveTo(box, f.Left, at)) || moved;
        at += high(f) - low(f) + gap;
    }
    return moved;
}

bool SizeBoxesAlike(TEPSList &List, const std::vector<int> &Indices, bool Width)
{
    const std::vector<int> valid = Valid(List, Indices);
    if (valid.size() < 2)
        return false;
    const TFPoint wanted = FrameSize(*List.Boxes(valid.front()));
    const double target = Width ? wanted.X : wanted.Y;
    // Written with a negation so that a size that is not a number is turned away as well.
    if (!(target > 0.0))
        return false;
    bool changed = false;
    for (size_t k = 1; k < valid.size(); ++k) {
        TEPSBox &box = *List.Boxes(valid[k]);
        const TFPoint now = FrameSize(box);
        const double current = Width ? now.X : now.Y;
        // Any kind of box can be the model, but only picture boxes are scaled.
        if (!IsPictureBox(box) || !(current > 0.0))
            continue;
        // The one factor applies to both directions, so the picture keeps its proportions: with a
        // target width of 10, a box 4 wide grows 2.5 times in height too.
        const double f = target / current;
        const double sx = box.XScale, sy = box.YScale;
        ScaleBox(box, ValidBoxScale(sx) * f, ValidBoxScale(sy) * f);
        changed = changed || box.XScale != sx || box.YScale != sy;
    }
    return changed;
}

std::vector<int> BoxesToFront(TEPSList &List, const std::vector<int> &Indices) { return Reordered(List, Indices, true); }

std::vector<int> BoxesToBack(TEPSList &List, const std::vector<int> &Indices) { return Reordered(List, Indices, false); }

bool DeleteBoxes(TEPSList &List, const std::vector<int> &Indices)
{
    std::vector<int> doomed = Valid(List, Indices);
    // Sorted because the indices may come in any order. For {1, 3}, deleting 1 first would move
    // the box at 3 to place 2, and the one after it would be deleted instead.
    std::sort(doomed.begin(), doomed.end());
    // From the back, so that the indices still to go keep their boxes.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        List.Delete(*it);
    return !doomed.empty();
}
