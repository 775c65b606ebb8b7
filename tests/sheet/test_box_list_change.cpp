// What an edit did to a box list: taken between the list before and after, done again
// and taken back exactly, and holding about the boxes the edit touched, not the list.
#include "sheet/BoxListChange.h"
#include "sheet/EPSList.h"
#include "sheet/SheetSnapshot.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

using TBoxes = std::vector<std::pair<QString, TEPSBox>>;

TEPSBox Box(const QString &Name, double X, double Y)
{
    TEPSBox box(TFPoint{2.0, 1.0});
    box.BoxTyp = btBoundingBox;
    box.PSBoxName = Name;
    box.Orig = TFPoint{X, Y};
    return box;
}

// 300 pictures, each its own.
TBoxes Listed()
{
    // Name and place differ from box to box, so a box put back at the wrong index shows up in the
    // comparison.
    TBoxes boxes;
    for (int i = 0; i < 300; ++i) {
        const QString name = QStringLiteral("/bilder/b%1.eps").arg(i);
        boxes.emplace_back(name, Box(name, i % 20, i / 20));
    }
    return boxes;
}

// The list gets copies of its own, so a later edit of the list leaves the vector it was filled
// from as it was.
void Fill(TEPSList &List, const TBoxes &Boxes)
{
    List.Clear();
    for (const auto &[key, box] : Boxes)
        List.Add(key, std::make_unique<TEPSBox>(box));
}

// Copies the list out in order, key and box together, so that two states can be compared with ==.
TBoxes Read(const TEPSList &List)
{
    TBoxes boxes;
    for (int i = 0; i < List.Count(); ++i)
        boxes.emplace_back(List.Keys(i), *List.Boxes(i));
    return boxes;
}

// Brings the picked boxes to one end of the list. Both the picked ones and the rest keep their
// order among themselves.
void Move(TBoxes &Boxes, std::vector<int> Picked, bool ToEnd)
{
    TBoxes picked, rest;
    // binary_search below needs the indices in ascending order.
    std::sort(Picked.begin(), Picked.end());
    for (int i = 0; i < static_cast<int>(Boxes.size()); ++i)
        (std::binary_search(Picked.begin(), Picked.end(), i) ? picked : rest).push_back(Boxes[size_t(i)]);
    Boxes = ToEnd ? rest : picked;
    Boxes.insert(Boxes.end(), (ToEnd ? picked : rest).begin(), (ToEnd ? picked : rest).end());
}

void Erase(TBoxes &Boxes, std::vector<int> Indices)
{
    // Sorting through the reverse iterators gives descending order. Erasing from the back leaves
    // the indices still to come valid.
    std::sort(Indices.rbegin(), Indices.rend());
    for (int i : Indices)
        Boxes.erase(Boxes.begin() + i);
}

// One edit and the most it may cost. A box changed or moved counts twice, as it was and as it is
// now; one inserted or deleted counts once.
struct TCase
{
    const char *Name;
    std::function<TBoxes()> Before;
    std::function<void(TBoxes &)> Edit;
    size_t MostBoxes; // that the change may hold
};

void PrintTo(const TCase &c, std::ostream *os) { *os << c.Name; }

// AlikeBoxesOneDeleted has 200 equal boxes, so nothing tells which one went; one box held is still
// enough to restore the list.
const TCase Cases[] = {
    {"Nothing", Listed, [](TBoxes &) {}, 0},
    {"OneChanged", Listed, [](TBoxes &b) { b[57].second.Rotation = 90; }, 2},
    {"ScatteredChanged", Listed,
     [](TBoxes &b) {
         // Three changed boxes far apart cost 3 x 2 = 6, not the whole stretch from 3 to 299.
         for (int i : {3, 140, 299})
             b[size_t(i)].second.Orig.X += 1.5;
     },
     6},
    {"KeyChanged", Listed, [](TBoxes &b) { b[12].first = QStringLiteral("/anderswo/b12.eps"); }, 2},
    {"Appended", Listed,
     [](TBoxes &b) {
         b.emplace_back(QString(), Box(QStringLiteral("Titel"), 1, 1));
         b.emplace_back(QString(), Box(QStringLiteral("Untertitel"), 1, 2));
     },
     2},
    {"InsertedInside", Listed,
     [](TBoxes &b) { b.insert(b.begin() + 100, {QString(), Box(QStringLiteral("mitten"), 5, 5)}); }, 1},
    {"DeletedScattered", Listed, [](TBoxes &b) { Erase(b, {0, 90, 91, 250, 299}); }, 5},
    {"DeletedAll", Listed, [](TBoxes &b) { b.clear(); }, 300},
    {"FromNothing", [] { return TBoxes(); },
     [](TBoxes &b) {
         for (int i = 0; i < 3; ++i)
             b.emplace_back(QString(), Box(QStringLiteral("neu"), i, i));
     },
     3},
    {"ToFront", Listed, [](TBoxes &b) { Move(b, {4, 60, 61}, true); }, 6},
    {"ToBack", Listed, [](TBoxes &b) { Move(b, {150, 280}, false); }, 4},
    {"ChangedAndDeleted", Listed,
     [](TBoxes &b) {
         // Two changed boxes count 4 and the three deleted ones 3, together 7. The changes come
         // first, while the indices still mean the boxes of the full list.
         b[20].second.Size = TFPoint{4.0, 4.0};
         b[200].second.Size = TFPoint{1.0, 3.0};
         Erase(b, {7, 120, 260});
     },
     7},
    {"EveryOneChanged", Listed,
     [](TBoxes &b) {
         // Here nothing can be saved: 300 boxes before and 300 after make 600.
         for (auto &[key, box] : b)
             box.XScale = 2.0;
     },
     600},
    {"Reversed", Listed, [](TBoxes &b) { std::reverse(b.begin(), b.end()); }, 600},
    {"AlikeBoxesOneDeleted",
     [] { return TBoxes(200, {QString(), Box(QStringLiteral("gleich"), 1, 1)}); },
     [](TBoxes &b) { b.erase(b.begin() + 77); }, 1},
};

class BoxListChangeCases : public ::testing::TestWithParam<TCase>
{
};

TEST_P(BoxListChangeCases, UndoAndRedoGiveBothListsExactly)
{
    const TCase &c = GetParam();
    const TBoxes before = c.Before();
    TBoxes after = before;
    c.Edit(after);

    TEPSList list;
    Fill(list, after);
    // The change is taken after the edit: the old state comes from the vector, the new one from
    // the list itself.
    const TBoxListChange change = TBoxListChange::Between(before, list);
    EXPECT_EQ(change.IsEmpty(), before == after);
    EXPECT_LE(change.BoxCount(), c.MostBoxes);

    // The list holds the state after the edit, so Undo has to come first.
    change.Undo(list);
    EXPECT_TRUE(Read(list) == before);
    change.Redo(list);
    EXPECT_TRUE(Read(list) == after);
    // A second round shows that the change is not used up by being applied.
    change.Undo(list);
    change.Redo(list);
    EXPECT_TRUE(Read(list) == after);
}

INSTANTIATE_TEST_SUITE_P(Edits, BoxListChangeCases, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<TCase> &info) { return std::string(info.param.Name); });

TEST(BoxListChange, ALongListChangedInOneBoxHoldsThatBoxNotTheList)
{
    TBoxes before;
    for (int i = 0; i < 20000; ++i) {
        const QString name = QStringLiteral("Messpunkt %1 am Rand").arg(i);
        before.emplace_back(QString(), Box(name, i % 100, i / 100));
    }
    TEPSList list;
    Fill(list, before);
    // Changed directly in the list, whose boxes are copies, so the vector still holds the old name
    // for the comparison.
    list.Boxes(12345)->PSBoxName = QStringLiteral("Messpunkt, neu beschriftet");
    const TBoxListChange change = TBoxListChange::Between(before, list);
    // The one box as it was and as it is now.
    EXPECT_EQ(change.BoxCount(), 2u);
    TSheetSnapshot whole;
    whole.Boxes = before;
    EXPECT_LT(change.Bytes(), 1024u);
    // For 20000 boxes this bound is a little over 100 bytes for each.
    EXPECT_GT(SnapshotBytes(whole), 2000u * 1024u) << "the estimate counts every box of a snapshot";
}

TEST(BoxListChange, AListOfAnotherLengthIsLeftAlone)
{
    const TBoxes before = Listed();
    TEPSList list;
    Fill(list, before);
    list.Delete(5);
    const TBoxListChange change = TBoxListChange::Between(before, list);
    list.Delete(0); // changed outside the change
    const TBoxes outside = Read(list);
    // The change leads to a list of 299 boxes, but this one has 298 by now. Its indices would hit
    // other boxes, so Undo must do nothing.
    change.Undo(list);
    EXPECT_TRUE(Read(list) == outside);
}

} // namespace
