#include "print/DotSheetLayout.h"

#include <algorithm>

namespace crv {

namespace {

constexpr int kBlockFrame = 5;

} // namespace

std::vector<DotSheetLayout::Page> DotSheetLayout::Paginate(int format, int linesPerPage, int performers, int rows)
{
    const int group = format == HALVES ? 2 : format == QUARTERS ? 4 : 1;
    const int full = format == QUARTERS ? linesPerPage / 2 : linesPerPage;
    std::vector<Page> pages;
    Page current;
    int left = full;
    const auto close = [&] {
        pages.push_back(current);
        current.clear();
        left = full;
    };
    const auto place = [&](int first, int count, int d) {
        for (int k = 0; k < group && d + k < performers; ++k)
            current.push_back({ d + k, first, first + count - 1 });
    };
    const int groups = (performers + group - 1) / group;
    for (int i = 0; i < groups; ++i) {
        const int d = i * group;
        int remaining = rows;
        int start = 0;
        for (;;) {
            left -= kBlockFrame;
            if (left >= remaining) {
                place(start, remaining, d);
                left -= remaining;
                break;
            }
            const bool pageUsed = left < full - kBlockFrame;
            // A block that has not started moves whole to a fresh page, and so does one that fits on a page.
            if ((start == 0 && pageUsed) || remaining <= full - kBlockFrame) {
                close();
                continue;
            }
            // Larger than a page: what fits here, the rest from the next page on.
            const int fit = std::max(1, left);
            place(start, fit, d);
            remaining -= fit;
            start += fit;
            close();
        }
        if (format != MULTIPLE || left < 6 || i == groups - 1)
            close();
    }
    return pages;
}

wxString DotSheetLayout::FitText(const wxString& text, int maxWidth, const std::function<int(const wxString&)>& width)
{
    if (width(text) <= maxWidth)
        return text;
    wxString best = text.Left(1) + "..";
    int low = 1;
    int high = static_cast<int>(text.length());
    while (low <= high) {
        const int middle = (low + high + 1) / 2;
        const wxString candidate = text.Left(middle) + "..";
        if (width(candidate) <= maxWidth) {
            best = candidate;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return best;
}

int DotSheetLayout::StepSizeClass(const wxString& text)
{
    if (text.Contains("Small"))
        return 1;
    if (text.Contains("Large"))
        return -1;
    if (text.Contains("to 5")) {
        double steps = 0.0;
        if (!text.BeforeFirst(' ').ToCDouble(&steps))
            return 0;
        return steps >= 12.0 ? 1 : steps < 7.0 ? -1 : 0;
    }
    return 0;
}

} // namespace crv
