#include "print/TextBoxWrap.h"

#include <wx/log.h>
#include <wx/tokenzr.h>

#include <algorithm>

#include <vector>

namespace crv {

std::pair<wxString, int> WrapTextBoxString(const wxString& text, int maxWidth, const TextMeasure& measure)
{
    if (maxWidth < 1 || text.empty())
        return { wxString(), 0 };
    std::vector<wxString> tokens;
    wxStringTokenizer tokenizer(text, " \t\r\n", wxTOKEN_RET_DELIMS);
    while (tokenizer.HasMoreTokens())
        tokens.push_back(tokenizer.GetNextToken());

    wxString result;
    wxString line;
    int tokensOnLine = 0;
    int count = 0;
    for (size_t t = 0; t < tokens.size(); ++t) {
        wxString token = tokens[t];
        const bool endsLine = !token.empty() && (token.Last() == '\n' || token.Last() == '\r');
        const bool moreFollow = t + 1 < tokens.size();
        // The token joins the line; the line ends with it when it ends a line or is the last.
        const auto take = [&] {
            line += token;
            if (!endsLine && moreFollow) {
                ++tokensOnLine;
            } else {
                result += line;
                line.clear();
                tokensOnLine = 0;
                ++count;
            }
        };
        while (true) {
            const int w = measure(line + " " + token);
            if (w <= maxWidth) {
                take();
                break;
            }
            if (tokensOnLine != 0) {
                result += line + "\n";
                line.clear();
                tokensOnLine = 0;
                ++count;
                continue;
            }
            // The word alone is too wide: its longest prefix that fits goes on a line of its own.
            const int k = std::max(1, w / maxWidth);
            size_t n = token.length() / static_cast<size_t>(k);
            while (n > 0 && measure(token.Left(n)) > maxWidth)
                --n;
            // Not even one character fits: it still goes on a line, so nothing of the text is lost.
            if (n == 0)
                n = 1;
            if (n >= token.length()) {
                // It fits alone (only the measured space did not): it starts the line.
                take();
                break;
            }
            result += token.Left(n) + "\n";
            ++count;
            token = token.Mid(n);
        }
    }
    if (result.empty())
        wxLogWarning("DrillPanel::prv_FormatTextBoxString text box is too small to fit any letters");
    else
        result += line;
    return { result, count };
}

} // namespace crv
