#include "sheet/BoxListChange.h"
#include "sheet/EPSList.h"
#include <algorithm>
#include <memory>

namespace {

// Which boxes of the differing middle parts of two lists leave the one before and
// come into the one after, counted from the start of each part. Any script is a
// right one; the smaller, the less a step holds.
struct TScript
{
    std::vector<int> Left;
    std::vector<int> Came;
    size_t Size() const { return Left.size() + Came.size(); }
};

// Same(i, j): box i of the part before equals box j of the part after.

// The boxes changed where they are (lists of the same length).
template <class TSame> TScript InPlace(int n, TSame same)
{
    TScript s;
    for (int i = 0; i < n; ++i)
        if (!same(i, i)) {
            s.Left.push_back(i);
            s.Came.push_back(i);
        }
    return s;
}

// The longest start of the part after that the part before holds in the same order,
// each box found as early as it is: the rest before leaves, the rest after comes.
// Deleted boxes leave nothing else; boxes brought to the front leave and come again.
template <class TSame> TScript HeadKept(int n, int m, TSame same)
{
    TScript s;
    int i = 0;
    int j = 0;
    for (; j < m; ++j) {
        int k = i;
        while (k < n && !same(k, j))
            ++k;
        if (k == n)
            break;
        for (; i < k; ++i)
            s.Left.push_back(i);
        i = k + 1;
    }
    for (; i < n; ++i)
        s.Left.push_back(i);
    for (; j < m; ++j)
        s.Came.push_back(j);
    return s;
}

// The same from the end: boxes sent to the back.
template <class TSame> TScript TailKept(int n, int m, TSame same)
{
    TScript s = HeadKept(n, m, [&](int i, int j) { return same(n - 1 - i, m - 1 - j); });
    for (int &i : s.Left)
        i = n - 1 - i;
    for (int &j : s.Came)
        j = m - 1 - j;
    std::reverse(s.Left.begin(), s.Left.end());
    std::reverse(s.Came.begin(), s.Came.end());
    return s;
}

// The shortest script (Myers' greedy difference), when it needs at most MaxEdits
// boxes and is found within Budget comparisons; false otherwise. Scattered changes
// of a few boxes together with deletions (pictures read anew, some gone).
template <class TSame> bool Shortest(int n, int m, TSame same, int MaxEdits, long long Budget, TScript &Out)
{
    const int maxD = std::min(MaxEdits, n + m);
    const int off = maxD + 1;
    std::vector<int> v(static_cast<size_t>(2 * maxD + 3), 0); // furthest x on each diagonal k = x - y
    std::vector<int> trace;                                   // v before each round d, diagonals -d-1 .. d+1
    std::vector<size_t> start;
    for (int d = 0; d <= maxD; ++d) {
        start.push_back(trace.size());
        trace.insert(trace.end(), v.begin() + (off - d - 1), v.begin() + (off + d + 2));
        for (int k = -d; k <= d; k += 2) {
            const bool down = k == -d || (k != d && v[off + k - 1] < v[off + k + 1]);
            int x = down ? v[off + k + 1] : v[off + k - 1] + 1;
            int y = x - k;
            while (x < n && y < m && same(x, y)) {
                ++x;
                ++y;
                if (--Budget < 0)
                    return false;
            }
            v[off + k] = x;
            if (x < n || y < m)
                continue;
            Out = TScript();
            x = n;
            y = m;
            for (int e = d; e > 0; --e) {
                const int *t = trace.data() + start[static_cast<size_t>(e)] + (e + 1); // t[k]: diagonal k
                const int ke = x - y;
                const bool fromAbove = ke == -e || (ke != e && t[ke - 1] < t[ke + 1]);
                const int pk = fromAbove ? ke + 1 : ke - 1;
                const int px = t[pk];
                const int py = px - pk;
                if (fromAbove)
                    Out.Came.push_back(py);
                else
                    Out.Left.push_back(px);
                x = px;
                y = py;
            }
            std::reverse(Out.Left.begin(), Out.Left.end());
            std::reverse(Out.Came.begin(), Out.Came.end());
            return true;
        }
    }
    return false;
}

// The list of CountFrom boxes loses Out (by their places in it) and takes In (by their
// places in the result), moving the boxes that stay rather than copying them.
void Apply(TEPSList &List, int CountFrom, const std::vector<TBoxListChange::TPlaced> &Out,
           const std::vector<TBoxListChange::TPlaced> &In)
{
    if (List.Count() != CountFrom)
        return;
    const bool inPlace = Out.size() == In.size()
        && std::equal(Out.begin(), Out.end(), In.begin(),
                      [](const auto &a, const auto &b) { return a.Index == b.Index && a.Key == b.Key; });
    if (inPlace) {
        for (const auto &b : In)
            *List.Boxes(b.Index) = b.Box;
        return;
    }
    if (!Out.empty()) {
        const int count = List.Count();
        const int leaving = static_cast<int>(Out.size());
        if (Out.front().Index != count - leaving) { // those that leave go to the end first
            std::vector<int> order;
            order.reserve(static_cast<size_t>(count));
            size_t k = 0;
            for (int i = 0; i < count; ++i) {
                if (k < Out.size() && Out[k].Index == i)
                    ++k;
                else
                    order.push_back(i);
            }
            for (const auto &b : Out)
                order.push_back(b.Index);
            List.Reorder(order);
        }
        for (int k = 0; k < leaving; ++k)
            List.Delete(List.Count() - 1);
    }
    if (!In.empty()) {
        const int kept = List.Count();
        List.Reserve(kept + static_cast<int>(In.size()));
        for (const auto &b : In)
            List.Add(b.Key, std::make_unique<TEPSBox>(b.Box));
        if (In.front().Index != kept) { // those that came go to their places
            const int total = List.Count();
            std::vector<int> order;
            order.reserve(static_cast<size_t>(total));
            size_t k = 0;
            int next = 0;
            for (int t = 0; t < total; ++t) {
                if (k < In.size() && In[k].Index == t)
                    order.push_back(kept + static_cast<int>(k++));
                else
                    order.push_back(next++);
            }
            List.Reorder(order);
        }
    }
}

} // namespace

TBoxListChange TBoxListChange::Between(const std::vector<std::pair<QString, TEPSBox>> &Before, const TEPSList &After)
{
    const int nb = static_cast<int>(Before.size());
    const int na = After.Count();
    auto same = [&](int i, int j) {
        const auto &[key, box] = Before[static_cast<size_t>(i)];
        return box == *After.Boxes(j) && key == After.Keys(j);
    };
    int p = 0;
    while (p < nb && p < na && same(p, p))
        ++p;
    int s = 0;
    while (s < nb - p && s < na - p && same(nb - 1 - s, na - 1 - s))
        ++s;
    const int n = nb - p - s;
    const int m = na - p - s;
    auto middle = [&](int i, int j) { return same(p + i, p + j); };

    TScript best; // the whole middle leaves and comes: always right
    for (int i = 0; i < n; ++i)
        best.Left.push_back(i);
    for (int j = 0; j < m; ++j)
        best.Came.push_back(j);
    auto take = [&best](TScript candidate) {
        if (candidate.Size() < best.Size())
            best = std::move(candidate);
    };
    if (n > 0 && m > 0) {
        if (n == m)
            take(InPlace(n, middle));
        take(HeadKept(n, m, middle));
        take(TailKept(n, m, middle));
        // Bounded: its trace grows with the square of the edits.
        constexpr int MaxEdits = 1024;
        constexpr long long Budget = 8LL * 1024 * 1024;
        TScript shortest;
        if (best.Size() > 2
            && Shortest(n, m, middle, std::min(static_cast<int>(best.Size()) - 1, MaxEdits), Budget, shortest))
            take(std::move(shortest));
    }

    TBoxListChange c;
    c.FCountBefore = nb;
    c.FCountAfter = na;
    c.FLeft.reserve(best.Left.size());
    for (int i : best.Left) {
        const auto &[key, box] = Before[static_cast<size_t>(p + i)];
        c.FLeft.push_back(TPlaced{p + i, key, box});
    }
    c.FCame.reserve(best.Came.size());
    for (int j : best.Came)
        c.FCame.push_back(TPlaced{p + j, After.Keys(p + j), *After.Boxes(p + j)});
    return c;
}

void TBoxListChange::Redo(TEPSList &List) const { Apply(List, FCountBefore, FLeft, FCame); }

void TBoxListChange::Undo(TEPSList &List) const { Apply(List, FCountAfter, FCame, FLeft); }

size_t TBoxListChange::Bytes() const
{
    size_t bytes = sizeof(*this) + (FLeft.capacity() + FCame.capacity()) * sizeof(TPlaced);
    for (const auto *part : {&FLeft, &FCame})
        for (const TPlaced &b : *part)
            bytes += TextBytes(b.Key) + TextBytes(b.Box.PSBoxName);
    return bytes;
}

size_t TextBytes(const QString &Text)
{
    // The shared block's header and the allocator's own, then the characters.
    constexpr size_t Header = 32;
    return Text.isNull() ? 0 : Header + (static_cast<size_t>(Text.capacity()) + 1) * sizeof(QChar);
}
