#pragma once
// The commands of the "Anordnen" menu on a selection of boxes, without a window:
// aligning, distributing, sizing alike, the order of the list, and deleting them.
// Each is one undo step; a selection is the boxes' indices in the order they were
// selected.
#include "sheet/Arrange.h"
#include "sheet/Sheet.h"
#include <QString>
#include <functional>
#include <vector>
#include <QCoreApplication>

class TSheetUndo;
struct TSheetSnapshot;

class TArrangeCommands
{
    Q_DECLARE_TR_FUNCTIONS(TArrangeCommands)

public:
    TArrangeCommands(TSheet &Sheet, TSheetUndo &Undo);

    // The selection after a command that changed which indices the boxes have.
    std::function<void(const std::vector<int> &Selection)> Selected;

    // A single box goes to the paper's edge or centre.
    void Align(const std::vector<int> &Selection, TAlignEdge Edge);
    void Distribute(const std::vector<int> &Selection, bool Horizontal);
    void SizeAlike(const std::vector<int> &Selection, bool Width);
    void ToFront(const std::vector<int> &Selection);
    void ToBack(const std::vector<int> &Selection);
    void Delete(const std::vector<int> &Selection);

    // The menu text of an alignment (with its accelerator), for Count selected boxes:
    // one box is aligned to the paper, and the text says so.
    static QString AlignText(TAlignEdge Edge, int Count);
    // How many boxes each command needs.
    static constexpr int DistributeMinimum = 3;
    static constexpr int SizeAlikeMinimum = 2;

private:
    void Record(const QString &Text, const TSheetSnapshot &Before);

    TSheet &FSheet;
    TSheetUndo &FUndo;
};
