#include "platform/json/wxJSONReader.h"

#include "platform/UsableCpus.h"

#include <wx/strconv.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cstring>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

namespace crv::json_detail {
// Defined with the value: the UTF-8 text wxString reads from these bytes.
std::string ValidUtf8(std::string_view bytes);
} // namespace crv::json_detail

namespace {

// Deeper documents are refused: recursion must not exhaust the stack on hostile input.
constexpr int kMaxDepth = 512;
constexpr size_t kMaxWarnings = 100;
// Objects up to this many members find a duplicate name by a scan; larger ones keep an index of their names.
constexpr size_t kIndexedMembers = 16;
// An array near the root with at least this many bytes of text from its start on (a drill's performers) has its
// elements parsed on several threads, at most kMaxThreads.
constexpr size_t kSplitBytes = size_t(1) << 20;
constexpr int kSplitDepth = 2;
constexpr unsigned kMaxThreads = 4;

bool prv_IsAscii(const std::string& bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// Bytes a string copies as they are: not the closing quote, not an escape, not a control character.
bool prv_Plain(unsigned char c)
{
    return c != '"' && c != '\\' && c >= 0x20;
}

} // namespace

// Recursive-descent parser over UTF-8 bytes. Every error advances at least one byte, so parsing always ends.
class wxJSONReaderParser {
public:
    wxJSONReaderParser(std::string_view text, int flags, int maxErrors, wxArrayString& errors, wxArrayString& warnings)
        : m_text(text)
        , m_flags(flags)
        , m_maxErrors(maxErrors)
        , m_errors(errors)
        , m_warnings(warnings)
    {
    }

    void Run(wxJSONValue& root)
    {
        prv_SkipBlanks();
        if (prv_AtEnd()) {
            prv_Error("the document holds no JSON value");
            return;
        }
        prv_ParseValue(root, 0);
        if (m_stopped) {
            return;
        }
        prv_SkipBlanks();
        if (!prv_AtEnd()) {
            // A second root value is most likely a broken document, not something to ignore silently.
            prv_Error("text after the end of the JSON value");
        }
    }

private:
    bool prv_AtEnd() const { return m_pos >= m_text.size(); }
    char prv_Peek() const { return prv_AtEnd() ? '\0' : m_text[m_pos]; }
    bool prv_Allowed(int flag) const { return (m_flags & flag) != 0; }

    void prv_Where(int& line, int& col) const
    {
        line = 1;
        col = 1;
        const size_t end = std::min(m_pos, m_text.size());
        for (size_t i = 0; i < end; ++i) {
            if (m_text[i] == '\n') {
                ++line;
                col = 1;
            } else if ((static_cast<unsigned char>(m_text[i]) & 0xC0) != 0x80) {
                ++col;
            }
        }
    }

    void prv_Error(const wxString& what)
    {
        if (m_stopped) {
            return;
        }
        int line = 0;
        int col = 0;
        prv_Where(line, col);
        m_errors.Add(wxString::Format("Error: line %d, column %d: %s", line, col, what));
        if (m_maxErrors > 0 && static_cast<int>(m_errors.size()) >= m_maxErrors) {
            m_errors.Add(wxString::Format("Error: too many errors (%d), reading stopped", m_maxErrors));
            m_stopped = true;
        }
    }

    void prv_Warning(const wxString& what)
    {
        // Warnings do not stop reading, so a hostile document could raise millions; keep the first ones.
        if (m_warnings.size() > kMaxWarnings) {
            return;
        }
        if (m_warnings.size() == kMaxWarnings) {
            m_warnings.Add("Warning: further warnings omitted");
            return;
        }
        int line = 0;
        int col = 0;
        prv_Where(line, col);
        m_warnings.Add(wxString::Format("Warning: line %d, column %d: %s", line, col, what));
    }

    // Skips white space and, where allowed, comments (reported as errors in strict mode, then skipped).
    void prv_SkipBlanks()
    {
        const char* text = m_text.data();
        const size_t size = m_text.size();
        while (m_pos < size && !m_stopped) {
            // Styled files are mostly indentation: the blanks run in a loop of their own.
            size_t pos = m_pos;
            while (pos < size && (text[pos] == '\t' || text[pos] == '\n' || text[pos] == ' ' || text[pos] == '\r')) {
                ++pos;
            }
            m_pos = pos;
            if (pos >= size) {
                break;
            }
            const char c = text[pos];
            if (c == '/' && m_pos + 1 < m_text.size() && (m_text[m_pos + 1] == '/' || m_text[m_pos + 1] == '*')) {
                if (!prv_Allowed(wxJSONREADER_ALLOW_COMMENTS)) {
                    prv_Error("comments are not allowed");
                }
                if (m_text[m_pos + 1] == '/') {
                    const size_t eol = m_text.find('\n', m_pos);
                    m_pos = eol == std::string::npos ? m_text.size() : eol + 1;
                } else {
                    const size_t close = m_text.find("*/", m_pos + 2);
                    if (close == std::string::npos) {
                        prv_Error("comment not closed");
                        m_pos = m_text.size();
                    } else {
                        m_pos = close + 2;
                    }
                }
            } else {
                break;
            }
        }
    }

    // out is a new, null value.
    void prv_ParseValue(wxJSONValue& out, int depth)
    {
        if (m_stopped) {
            return;
        }
        if (depth > kMaxDepth) {
            prv_Error("values nested too deeply");
            m_stopped = true;
            return;
        }
        const char c = prv_Peek();
        if (c == '{') {
            prv_ParseObject(out, depth);
        } else if (c == '[') {
            prv_ParseArray(out, depth);
        } else if (c == '"') {
            std::string text;
            prv_ParseStringJoined(text);
            out.m_type = wxJSONTYPE_STRING;
            out.prv_SetString(std::move(text));
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            prv_ParseNumber(out);
        } else if (std::isalpha(static_cast<unsigned char>(c))) {
            prv_ParseLiteral(out);
        } else {
            prv_Error(wxString::Format("unexpected character '%s'", prv_CharText()));
            ++m_pos;
        }
    }

    wxString prv_CharText() const
    {
        if (prv_AtEnd()) {
            return "end of document";
        }
        const unsigned char c = static_cast<unsigned char>(m_text[m_pos]);
        if (c < 0x20 || c >= 0x7F) {
            return wxString::Format("\\x%02X", c);
        }
        return wxString(static_cast<char>(c));
    }

    void prv_ParseLiteral(wxJSONValue& out)
    {
        const size_t start = m_pos;
        while (!prv_AtEnd() && (std::isalnum(static_cast<unsigned char>(m_text[m_pos])) || m_text[m_pos] == '_')) {
            ++m_pos;
        }
        const std::string word(m_text.substr(start, m_pos - start));
        std::string lower = word;
        for (char& ch : lower) {
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
        if (lower == "true" || lower == "false" || lower == "null") {
            if (word != lower && !prv_Allowed(wxJSONREADER_CASE)) {
                prv_Error(wxString::Format("literal '%s' must be written in lower case", word));
            }
            if (lower == "true") {
                out.m_type = wxJSONTYPE_BOOL;
                out.m_bool = true;
            } else if (lower == "false") {
                out.m_type = wxJSONTYPE_BOOL;
                out.m_bool = false;
            }
            return;
        }
        prv_Error(wxString::Format("unknown literal '%s'", wxString::FromUTF8(word.c_str())));
    }

    void prv_ParseNumber(wxJSONValue& out)
    {
        const size_t start = m_pos;
        if (prv_Peek() == '-') {
            ++m_pos;
        }
        bool isDouble = false;
        while (!prv_AtEnd()) {
            const char c = m_text[m_pos];
            if (c >= '0' && c <= '9') {
                ++m_pos;
            } else if (c == '.' || c == 'e' || c == 'E'
                || ((c == '+' || c == '-') && (m_text[m_pos - 1] == 'e' || m_text[m_pos - 1] == 'E'))) {
                isDouble = true;
                ++m_pos;
            } else {
                break;
            }
        }
        const char* first = m_text.data() + start;
        const char* last = m_text.data() + m_pos;
        if (!isDouble) {
            if (*first == '-') {
                long long v = 0;
                const auto r = std::from_chars(first, last, v);
                if (r.ec == std::errc() && r.ptr == last) {
                    out.m_type = wxJSONTYPE_INT;
                    out.m_int = v;
                    return;
                }
            } else {
                unsigned long long v = 0;
                const auto r = std::from_chars(first, last, v);
                if (r.ec == std::errc() && r.ptr == last) {
                    out.prv_SetUnsigned(v);
                    return;
                }
            }
            // Too large for 64 bits: kept as a double, like other readers do.
        }
        double d = 0.0;
        const auto r = std::from_chars(first, last, d);
        if (r.ec == std::errc() && r.ptr == last) {
            out.m_type = wxJSONTYPE_DOUBLE;
            out.m_double = d;
            return;
        }
        if (r.ec == std::errc::result_out_of_range) {
            prv_Warning(wxString::Format("number '%s' out of range", std::string(first, last)));
            out = wxJSONValue(d);
            return;
        }
        m_pos = start;
        prv_Error(wxString::Format("malformed number '%s'", std::string(first, last)));
        m_pos = last - m_text.data();
        if (m_pos == start) {
            ++m_pos;
        }
    }

    static void prv_AppendUtf8(std::string& s, unsigned long cp)
    {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    bool prv_Hex4(unsigned long& cp)
    {
        if (m_pos + 4 > m_text.size()) {
            return false;
        }
        cp = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = m_text[m_pos + i];
            cp <<= 4;
            if (h >= '0' && h <= '9') {
                cp |= static_cast<unsigned long>(h - '0');
            } else if (h >= 'a' && h <= 'f') {
                cp |= static_cast<unsigned long>(h - 'a' + 10);
            } else if (h >= 'A' && h <= 'F') {
                cp |= static_cast<unsigned long>(h - 'A' + 10);
            } else {
                return false;
            }
        }
        m_pos += 4;
        return true;
    }

    // One quoted string, at the opening quote; the bytes (UTF-8) go to out.
    void prv_ParseString(std::string& out)
    {
        ++m_pos; // opening quote
        while (true) {
            if (prv_AtEnd()) {
                prv_Error("string not closed");
                return;
            }
            // Most of a string is plain text: copied in one piece.
            size_t run = m_pos;
            while (run < m_text.size() && prv_Plain(static_cast<unsigned char>(m_text[run]))) {
                ++run;
            }
            if (run > m_pos) {
                out.append(m_text.data() + m_pos, run - m_pos);
                m_pos = run;
                continue;
            }
            const char c = m_text[m_pos];
            if (c == '"') {
                ++m_pos;
                return;
            }
            if (c == '\\') {
                ++m_pos;
                const char e = prv_Peek();
                ++m_pos;
                switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    unsigned long cp = 0;
                    if (!prv_Hex4(cp)) {
                        prv_Error("bad \\u escape in string");
                        break;
                    }
                    if (cp >= 0xD800 && cp <= 0xDBFF && m_pos + 6 <= m_text.size() && m_text[m_pos] == '\\'
                        && m_text[m_pos + 1] == 'u') {
                        const size_t save = m_pos;
                        m_pos += 2;
                        unsigned long low = 0;
                        if (prv_Hex4(low) && low >= 0xDC00 && low <= 0xDFFF) {
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        } else {
                            m_pos = save;
                        }
                    }
                    if (cp >= 0xD800 && cp <= 0xDFFF) {
                        prv_Warning("unpaired surrogate in string replaced");
                        cp = 0xFFFD;
                    }
                    prv_AppendUtf8(out, cp);
                    break;
                }
                default:
                    if (e == '\0' && prv_AtEnd()) {
                        prv_Error("string not closed");
                        return;
                    }
                    // A byte past ASCII is part of a character the locale may not know: it is named by its value.
                    if (static_cast<unsigned char>(e) < 0x80)
                        prv_Warning(wxString::Format("unknown escape '\\%c' in string kept as '%c'", e, e));
                    else
                        prv_Warning(wxString::Format("unknown escape '\\' before byte 0x%02X in string kept as it is",
                            static_cast<unsigned char>(e)));
                    out += e;
                    break;
                }
                continue;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                if (c == '\n') {
                    // Most likely a missing closing quote: report it where it happened.
                    prv_Error("line break inside a string");
                } else {
                    prv_Warning("control character inside a string");
                }
            }
            out += c;
            ++m_pos;
        }
    }

    // The text is kept as UTF-8; bytes that are not UTF-8 are read as Latin-1.
    void prv_ParseStringJoined(std::string& result)
    {
        std::string bytes;
        prv_ParseString(bytes);
        while (!m_stopped) {
            const size_t save = m_pos;
            prv_SkipBlanks();
            if (prv_Peek() != '"') {
                m_pos = save;
                break;
            }
            if (!prv_Allowed(wxJSONREADER_MULTISTRING)) {
                prv_Error("two strings without a separator");
            }
            prv_ParseString(bytes);
        }
        result = prv_IsAscii(bytes) ? std::move(bytes) : crv::json_detail::ValidUtf8(bytes);
        if (result.empty() && !bytes.empty()) {
            result = wxString(bytes.data(), wxConvISO8859_1, bytes.size()).utf8_string();
        }
    }

    using Member = wxJSONValue::Member;

    // The elements (or members) of the container being read at one depth. They are gathered here and moved into
    // the value at its end, so each container's storage is allocated once at its final size.
    struct Scratch {
        std::vector<wxJSONValue> items;
        std::vector<Member> members;
    };

    Scratch& prv_Scratch(int depth)
    {
        // A deque keeps the shallower depths' scratch in place while a deeper one is added.
        while (m_scratch.size() <= static_cast<size_t>(depth)) {
            m_scratch.emplace_back();
        }
        Scratch& s = m_scratch[static_cast<size_t>(depth)];
        s.items.clear();
        s.members.clear();
        return s;
    }

    void prv_ParseArray(wxJSONValue& out, int depth)
    {
        out.m_type = wxJSONTYPE_ARRAY;
        if (m_mayFork && depth <= kSplitDepth && prv_ParseSplit(out, depth)) {
            return;
        }
        Scratch& scratch = prv_Scratch(depth);
        prv_ParseElements(scratch.items, depth);
        out.prv_AdoptItems(scratch.items);
    }

    static bool prv_Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    // Where elements of the array whose '[' is at open may start, one run a thread: the first element, then the
    // first place after each equal share of the text where a line holds exactly the first element's indentation
    // after a ','. Such a guess may be wrong (in another container, in a comment); prv_ParseSplit checks each.
    std::vector<size_t> prv_GuessRuns(size_t open, unsigned threads) const
    {
        const size_t size = m_text.size();
        size_t first = open + 1;
        while (first < size && prv_Blank(m_text[first])) {
            ++first;
        }
        const size_t eol = m_text.rfind('\n', first - 1);
        if (first >= size || eol == std::string_view::npos || eol < open) {
            return {}; // elements on the bracket's line: not laid out one a line
        }
        std::string separator = ",";
        if (m_text[eol - 1] == '\r') {
            separator += '\r';
        }
        separator.append(m_text.substr(eol, first - eol));
        std::vector<size_t> begins { first };
        for (unsigned t = 1; t < threads; ++t) {
            size_t at = m_text.find(separator, std::max(begins.back(), open + (size - open) / threads * t));
            while (at != std::string_view::npos && at + separator.size() < size
                && prv_Blank(m_text[at + separator.size()])) {
                at = m_text.find(separator, at + 1);
            }
            if (at == std::string_view::npos || at + separator.size() >= size) {
                break;
            }
            begins.push_back(at + separator.size());
        }
        return begins;
    }

    // Parses a large array's elements on several threads, each with a parser of its own over the same text, from
    // the guessed starts. Taken only when every run parses without an error or warning, each run's last element
    // is followed by the next run's first and the last run ends the array: then, from the first element on, every
    // guess was an element's true start and the tree is the one reading in order gives. Otherwise false with
    // nothing read, and the array is read in order, so messages and their limits are those of one parser.
    bool prv_ParseSplit(wxJSONValue& out, int depth)
    {
        const size_t open = m_pos;
        const unsigned threads = std::min(kMaxThreads, crv::platform::UsableCpus());
        if (m_text.size() - open < kSplitBytes || threads < 2) {
            return false;
        }
        const std::vector<size_t> begins = prv_GuessRuns(open, threads);
        const size_t runs = begins.size();
        if (runs < 2) {
            return false;
        }
        std::vector<std::vector<wxJSONValue>> parts(runs);
        size_t close = 0;
        std::atomic<bool> failed { false };
        auto parseRun = [&](size_t k) noexcept {
            try {
                wxArrayString errors;
                wxArrayString warnings;
                wxJSONReaderParser part(m_text, m_flags, m_maxErrors, errors, warnings);
                part.m_mayFork = false;
                part.m_pos = begins[k];
                const bool last = k + 1 == runs;
                while (!failed) {
                    parts[k].emplace_back();
                    part.prv_ParseValue(parts[k].back(), depth + 1);
                    part.prv_SkipBlanks();
                    if (!errors.empty() || !warnings.empty() || part.prv_AtEnd()) {
                        break;
                    }
                    if (m_text[part.m_pos] == ']') {
                        if (last) {
                            close = part.m_pos;
                            return;
                        }
                        break; // the array ended before the next run's guess
                    }
                    if (m_text[part.m_pos] != ',') {
                        break;
                    }
                    ++part.m_pos;
                    part.prv_SkipBlanks();
                    if (!last && part.m_pos >= begins[k + 1]) {
                        if (part.m_pos == begins[k + 1]) {
                            return;
                        }
                        break;
                    }
                    if (part.prv_AtEnd() || m_text[part.m_pos] == ',' || m_text[part.m_pos] == ']') {
                        break; // an empty element or a trailing ',': the reader in order says what it says
                    }
                }
            } catch (...) {
                // Out of memory on a worker: the reader in order reads the array again and reports it there.
            }
            failed = true;
        };
        std::vector<std::thread> workers;
        size_t started = 1;
        try {
            for (; started < runs; ++started) {
                workers.emplace_back(parseRun, started);
            }
        } catch (const std::system_error&) {
            // No more threads to be had: this one reads the runs left over.
        }
        parseRun(0);
        for (size_t k = started; k < runs; ++k) {
            parseRun(k);
        }
        for (std::thread& w : workers) {
            w.join();
        }
        if (failed) {
            return false;
        }
        std::vector<wxJSONValue> items;
        size_t total = 0;
        for (const auto& p : parts) {
            total += p.size();
        }
        items.reserve(total);
        for (auto& p : parts) {
            for (wxJSONValue& v : p) {
                items.push_back(std::move(v));
            }
        }
        out.prv_AdoptItems(items);
        m_pos = close + 1;
        return true;
    }

    void prv_ParseElements(std::vector<wxJSONValue>& items, int depth)
    {
        ++m_pos; // '['
        bool expectValue = true;
        bool any = false;
        while (!m_stopped) {
            prv_SkipBlanks();
            if (prv_AtEnd()) {
                prv_MissingClose(']');
                return;
            }
            const char c = m_text[m_pos];
            if (c == ']') {
                if (expectValue && any) {
                    prv_TrailingComma();
                }
                ++m_pos;
                return;
            }
            if (c == '}') {
                prv_Error("'}' closes an array");
                ++m_pos;
                return;
            }
            if (c == ',') {
                if (expectValue) {
                    prv_Error("missing value before ','");
                }
                expectValue = true;
                ++m_pos;
                continue;
            }
            if (!expectValue) {
                prv_Error("missing ',' between array elements");
            }
            const size_t before = m_pos;
            items.emplace_back();
            prv_ParseValue(items.back(), depth + 1);
            any = true;
            expectValue = false;
            if (m_pos == before) {
                ++m_pos;
            }
        }
    }

    void prv_ParseObject(wxJSONValue& out, int depth)
    {
        out.m_type = wxJSONTYPE_OBJECT;
        Scratch& scratch = prv_Scratch(depth);
        prv_ParseMembers(scratch.members, depth);
        out.prv_AdoptMembers(scratch.members);
    }

    void prv_ParseMembers(std::vector<Member>& members, int depth)
    {
        std::unordered_map<std::string, size_t> index;
        ++m_pos; // '{'
        bool expectMember = true;
        bool any = false;
        while (!m_stopped) {
            prv_SkipBlanks();
            if (prv_AtEnd()) {
                prv_MissingClose('}');
                return;
            }
            const char c = m_text[m_pos];
            if (c == '}') {
                if (expectMember && any) {
                    prv_TrailingComma();
                }
                ++m_pos;
                return;
            }
            if (c == ']') {
                prv_Error("']' closes an object");
                ++m_pos;
                return;
            }
            if (c == ',') {
                if (expectMember) {
                    prv_Error("missing member before ','");
                }
                expectMember = true;
                ++m_pos;
                continue;
            }
            if (!expectMember) {
                prv_Error("missing ',' between object members");
            }
            if (c != '"') {
                prv_Error("a member name must be a quoted string");
                // Skip to the next separator at this level to resynchronise.
                while (!prv_AtEnd() && m_text[m_pos] != ',' && m_text[m_pos] != '}') {
                    ++m_pos;
                }
                expectMember = false;
                continue;
            }
            std::string key;
            prv_ParseStringJoined(key);
            prv_SkipBlanks();
            if (prv_Peek() == ':') {
                ++m_pos;
            } else {
                prv_Error(wxString::Format("missing ':' after member name \"%s\"", prv_Text(key)));
            }
            prv_SkipBlanks();
            if (prv_AtEnd()) {
                prv_MissingClose('}');
                return;
            }
            wxJSONValue value;
            const char next = prv_Peek();
            if (next == ',' || next == '}') {
                prv_Error(wxString::Format("member \"%s\" has no value", prv_Text(key)));
            } else {
                prv_ParseValue(value, depth + 1);
            }
            const size_t found = prv_FindKey(members, index, key);
            if (found < members.size()) {
                prv_Warning(wxString::Format("member \"%s\" given twice; the last one is kept", prv_Text(key)));
                members[found].value = std::move(value);
            } else {
                if (!index.empty()) {
                    index.emplace(key, members.size());
                }
                members.push_back(Member { std::move(key), std::move(value) });
            }
            any = true;
            expectMember = false;
        }
    }

    static wxString prv_Text(const std::string& utf8) { return wxString::FromUTF8(utf8.data(), utf8.size()); }

    // Where the member called key is in members, or their number when there is none. Small objects are scanned; a large
    // one gets an index of its names the first time it grows past kIndexedMembers, so hostile documents with
    // very many members still parse in linear time.
    static size_t prv_FindKey(
        const std::vector<Member>& members, std::unordered_map<std::string, size_t>& index, const std::string& key)
    {
        if (index.empty()) {
            for (size_t i = 0; i < members.size(); ++i) {
                if (members[i].name == key) {
                    return i;
                }
            }
            if (members.size() < kIndexedMembers) {
                return members.size();
            }
            for (size_t i = 0; i < members.size(); ++i) {
                index.emplace(members[i].name, i);
            }
            return members.size();
        }
        const auto found = index.find(key);
        return found == index.end() ? members.size() : found->second;
    }

    void prv_TrailingComma()
    {
        if (prv_Allowed(wxJSONREADER_MISSING)) {
            prv_Warning("',' before a closing bracket ignored");
        } else {
            prv_Error("',' before a closing bracket");
        }
    }

    void prv_MissingClose(char bracket)
    {
        if (prv_Allowed(wxJSONREADER_MISSING)) {
            prv_Warning(wxString::Format("missing '%c' at the end of the document supplied", bracket));
        } else {
            prv_Error(wxString::Format("missing '%c' at the end of the document", bracket));
        }
    }

    std::string_view m_text;
    int m_flags;
    int m_maxErrors;
    wxArrayString& m_errors;
    wxArrayString& m_warnings;
    size_t m_pos = 0;
    bool m_stopped = false;
    // Only the reader of the whole document splits arrays among threads; the parsers it starts do not.
    bool m_mayFork = true;
    std::deque<Scratch> m_scratch;
};

namespace {

bool prv_IsValidUtf8(const std::string& s)
{
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        if (c < 0x80) {
            extra = 0;
        } else if ((c & 0xE0) == 0xC0 && c >= 0xC2) {
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
        } else if ((c & 0xF8) == 0xF0 && c <= 0xF4) {
            extra = 3;
        } else {
            return false;
        }
        if (extra > 0 && i + extra >= s.size()) {
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

} // namespace

wxJSONReader::wxJSONReader(int flags, int maxErrors)
    : m_flags(flags)
    , m_maxErrors(maxErrors)
{
}

int wxJSONReader::ParseUtf8(std::string_view bytes, wxJSONValue* val)
{
    m_errors.Clear();
    m_warnings.Clear();
    // Read in place: a drill's JSON is tens of megabytes.
    std::string_view text = bytes;
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB
        && static_cast<unsigned char>(text[2]) == 0xBF) {
        text.remove_prefix(3);
    }
    wxJSONValue root;
    wxJSONReaderParser(text, m_flags, m_maxErrors, m_errors, m_warnings).Run(root);
    if (val) {
        *val = std::move(root);
    }
    return GetErrorCount();
}

int wxJSONReader::Parse(const wxString& doc, wxJSONValue* val)
{
    return ParseUtf8(doc.utf8_string(), val);
}

int wxJSONReader::Parse(wxInputStream& is, wxJSONValue* val)
{
    std::string bytes;
    char buffer[4096];
    while (true) {
        is.Read(buffer, sizeof buffer);
        const size_t n = is.LastRead();
        if (n == 0) {
            break;
        }
        bytes.append(buffer, n);
    }
    if (!prv_IsValidUtf8(bytes)) {
        const wxString latin(bytes.data(), wxConvISO8859_1, bytes.size());
        const int errors = Parse(latin, val);
        m_warnings.Insert("Warning: the document is not valid UTF-8 and was read as Latin-1", 0);
        return errors;
    }
    return ParseUtf8(bytes, val);
}
