#pragma once
// The page layout of dot sheets without any drawing: which performer's rows go on which page in each of the four
// formats, and the cutting of a text to a width. Rows are counted from 0 in the order they print.

#include <wx/string.h>

#include <functional>
#include <vector>

namespace crv {

class DotSheetLayout {
public:
    enum Format { SINGLE = 0, MULTIPLE = 1, HALVES = 2, QUARTERS = 3 };

    // One performer's run of rows on one page.
    struct Block {
        int performer;
        int firstRow;
        int lastRow;
        bool operator==(const Block& o) const
        {
            return performer == o.performer && firstRow == o.firstRow && lastRow == o.lastRow;
        }
    };
    using Page = std::vector<Block>;

    // Lines of a full page for a font size (a line is the size + 6 units of 660).
    static int LinesPerPage(int fontSize) { return fontSize > 0 ? 660 / fontSize : 660; }
    // Every performer gets all rows: a block takes three header and two closing lines besides its rows. Side by
    // side formats lay out groups of two (halves) or four (quarters, on half the lines) performers.
    static std::vector<Page> Paginate(int format, int linesPerPage, int performers, int rows);

    // The text when it fits, else its longest prefix that fits followed by "..", at least the first character.
    static wxString FitText(const wxString& text, int maxWidth, const std::function<int(const wxString&)>& width);

    // The expressive step size: 1 for a small step, -1 for a large one, 0 for neither.
    static int StepSizeClass(const wxString& text);
};

} // namespace crv
