#include "platform/json/wxJSONWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ostream>

namespace crv::json_detail {
// Defined with the value, so AsString and the writer share one text form.
nlohmann::ordered_json ToNlohmann(const wxJSONValue& v);
} // namespace crv::json_detail

namespace {

// Texts are kept as valid UTF-8; replace keeps a stray byte from ever throwing.
constexpr auto kOnBadUtf8 = nlohmann::json::error_handler_t::replace;

// The bytes a text cannot be copied with as they are: control characters, the quote, the backslash, and what is not
// printable ASCII (for the library's handling of UTF-8).
constexpr std::array<bool, 256> kEscaped = [] {
    std::array<bool, 256> table {};
    for (int c = 0; c < 256; ++c)
        table[static_cast<size_t>(c)] = c < 0x20 || c >= 0x7F || c == '"' || c == '\\';
    return table;
}();

// Writes the tree as the JSON library lays out its own documents, without building the library's copy of the
// whole tree: the structure, plain texts and integers are written here, doubles by the library's float formatter
// and texts that need escapes by its serializer, so the bytes are the ones a dump of the converted tree gives. The
// text is made in a buffer written to by pointer (a drill's JSON is millions of short lines); with a stream it goes
// out in blocks as it is made.
class TreeWriter {
public:
    TreeWriter(bool pretty, char indentChar, unsigned indentStep, std::ostream* stream)
        : m_serializer(nlohmann::detail::output_adapter<char, std::string>(m_escaped), ' ', kOnBadUtf8)
        , m_pretty(pretty)
        , m_indentStep(indentStep)
        , m_indent(512, indentChar)
        , m_stream(stream)
    {
        m_out.resize(kBlock);
        m_used = m_out.data();
    }

    // Writes v; with streamed, the root's member of that name is written from streamed's elements instead.
    void Value(const wxJSONValue& v, unsigned current, const wxJSONWriter::StreamedArray* streamed = nullptr)
    {
        const bool object = v.IsObject();
        if (!object && !v.IsArray()) {
            prv_Scalar(v);
            return;
        }
        if (object) {
            prv_Container(true, v.Size() == 0, current, [&](auto& element) {
                v.ForEachMember([&](const std::string& name, const wxJSONValue& item) {
                    if (streamed && name == streamed->name && item.IsArray() && item.Size() == 0)
                        element(&name, [&](unsigned inner) { prv_Streamed(*streamed, inner); });
                    else
                        element(&name, [&](unsigned inner) { Value(item, inner); });
                });
            });
        } else {
            prv_Container(false, v.Size() == 0, current, [&](auto& element) {
                v.ForEachItem(
                    [&](const wxJSONValue& item) { element(nullptr, [&](unsigned inner) { Value(item, inner); }); });
            });
        }
    }

private:
    static constexpr size_t kBlock = 64 * 1024;

    // The elements made one at a time, each written and dropped before the next is made.
    void prv_Streamed(const wxJSONWriter::StreamedArray& streamed, unsigned current)
    {
        prv_Container(false, streamed.count == 0, current, [&](auto& element) {
            for (size_t i = 0; i < streamed.count; ++i) {
                if (streamed.written) {
                    element(nullptr, [&](unsigned inner) { prv_PutWhole(streamed.written(i, inner)); });
                    continue;
                }
                wxJSONValue item(wxJSONTYPE_OBJECT);
                streamed.make(i, item);
                element(nullptr, [&](unsigned inner) { Value(item, inner); });
            }
        });
    }

    // An object or array: brackets, separators and indentation as the library lays them out. each(element) calls
    // element(name, write) for every member or element, where write(indent) writes its value.
    template <class Each> void prv_Container(bool object, bool empty, unsigned current, Each&& each)
    {
        if (empty) {
            prv_Put(object ? "{}" : "[]", 2);
            return;
        }
        const unsigned inner = current + m_indentStep;
        if (m_pretty) {
            // As the library grows its indentation: with blanks, whatever the indent character.
            while (m_indent.size() < inner)
                m_indent.resize(m_indent.size() * 2, ' ');
        }
        prv_Put(object ? "{" : "[", 1);
        if (m_pretty)
            prv_Put("\n", 1);
        bool first = true;
        auto element = [&](const std::string* name, auto&& write) {
            prv_Room(inner + 4);
            if (!first) {
                *m_used++ = ',';
                if (m_pretty)
                    *m_used++ = '\n';
            }
            first = false;
            if (m_pretty) {
                std::memcpy(m_used, m_indent.data(), inner);
                m_used += inner;
            }
            if (name) {
                prv_Text(*name);
                prv_Put(": ", m_pretty ? 2 : 1);
            }
            write(inner);
        };
        each(element);
        prv_Room(current + 2);
        if (m_pretty) {
            *m_used++ = '\n';
            std::memcpy(m_used, m_indent.data(), current);
            m_used += current;
        }
        *m_used++ = object ? '}' : ']';
    }

public:
    // The text made (without a stream).
    std::string Text()
    {
        m_out.resize(static_cast<size_t>(m_used - m_out.data()));
        return std::move(m_out);
    }
    // Writes what is left to the stream; false when the stream failed.
    bool Finish()
    {
        prv_Flush();
        return m_stream->good();
    }

private:
    // Numbers as the library's serializer writes them (its shortest-digits float form, "null" for what is not
    // finite), without converting each to a library value.
    void prv_Scalar(const wxJSONValue& v)
    {
        prv_Room(64);
        switch (v.GetType()) {
        case wxJSONTYPE_NULL:
            prv_Put("null", 4);
            return;
        case wxJSONTYPE_BOOL:
            if (v.AsBool())
                prv_Put("true", 4);
            else
                prv_Put("false", 5);
            return;
        case wxJSONTYPE_INT:
            m_used = std::to_chars(m_used, m_used + 64, v.AsInt64()).ptr;
            return;
        case wxJSONTYPE_UINT:
            m_used = std::to_chars(m_used, m_used + 64, static_cast<unsigned long long>(v.AsInt64())).ptr;
            return;
        case wxJSONTYPE_DOUBLE: {
            const double d = v.AsDouble();
            if (!std::isfinite(d))
                prv_Put("null", 4);
            else
                m_used = nlohmann::detail::to_chars(m_used, m_used + 64, d);
            return;
        }
        default:
            prv_Text(v.StringUtf8());
            return;
        }
    }

    // A quoted text. Printable ASCII without quote or backslash is the library's text as it is; anything else goes
    // through its serializer, for its escapes and its handling of bytes that are not UTF-8.
    void prv_Text(const std::string& text)
    {
        for (const char c : text) {
            if (kEscaped[static_cast<unsigned char>(c)]) {
                m_escaped.clear();
                m_serializer.dump(nlohmann::ordered_json(text), false, false, 0);
                prv_Put(m_escaped.data(), m_escaped.size());
                return;
            }
        }
        prv_Room(text.size() + 2);
        *m_used++ = '"';
        std::memcpy(m_used, text.data(), text.size());
        m_used += text.size();
        *m_used++ = '"';
    }

    void prv_Put(const char* bytes, size_t n)
    {
        prv_Room(n);
        std::memcpy(m_used, bytes, n);
        m_used += n;
    }

    // A text made elsewhere: one larger than a block goes to the stream as it is, not through the buffer.
    void prv_PutWhole(const std::string& text)
    {
        if (!m_stream || text.size() < kBlock) {
            prv_Put(text.data(), text.size());
            return;
        }
        prv_Flush();
        m_stream->write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    // Makes room for n more bytes: a full block goes to the stream, or the text grows.
    void prv_Room(size_t n)
    {
        if (static_cast<size_t>(m_out.data() + m_out.size() - m_used) >= n)
            return;
        if (m_stream) {
            prv_Flush();
            if (m_out.size() >= n)
                return;
        }
        const size_t used = static_cast<size_t>(m_used - m_out.data());
        m_out.resize(std::max(m_out.size() * 2, used + n));
        m_used = m_out.data() + used;
    }

    void prv_Flush()
    {
        const size_t used = static_cast<size_t>(m_used - m_out.data());
        if (used > 0)
            m_stream->write(m_out.data(), static_cast<std::streamsize>(used));
        m_used = m_out.data();
    }

    std::string m_escaped;
    nlohmann::detail::serializer<nlohmann::ordered_json> m_serializer;
    bool m_pretty;
    unsigned m_indentStep;
    std::string m_indent;
    std::ostream* m_stream;
    // The buffer, written up to m_used.
    std::string m_out;
    char* m_used = nullptr;
};

} // namespace

wxJSONWriter::wxJSONWriter(int style, int indentWidth)
    : m_style(style)
    , m_indentWidth(indentWidth)
{
}

namespace {

TreeWriter MakeWriter(int style, int indentWidth, std::ostream* stream)
{
    const bool pretty = (style & wxJSONWRITER_STYLED) != 0;
    const bool tabs = (style & wxJSONWRITER_TAB_INDENT) != 0;
    return TreeWriter(pretty, tabs ? '\t' : ' ', !pretty ? 0u : tabs ? 1u : static_cast<unsigned>(indentWidth), stream);
}

} // namespace

std::string wxJSONWriter::WriteUtf8(const wxJSONValue& value) const
{
    TreeWriter writer = MakeWriter(m_style, m_indentWidth, nullptr);
    writer.Value(value, 0);
    return writer.Text();
}

std::string wxJSONWriter::WriteUtf8(const wxJSONValue& value, unsigned indent) const
{
    TreeWriter writer = MakeWriter(m_style, m_indentWidth, nullptr);
    writer.Value(value, indent);
    return writer.Text();
}

bool wxJSONWriter::Write(const wxJSONValue& value, std::ostream& os) const
{
    TreeWriter writer = MakeWriter(m_style, m_indentWidth, &os);
    writer.Value(value, 0);
    return writer.Finish();
}

bool wxJSONWriter::Write(const wxJSONValue& value, std::ostream& os, const StreamedArray& streamed) const
{
    TreeWriter writer = MakeWriter(m_style, m_indentWidth, &os);
    writer.Value(value, 0, &streamed);
    return writer.Finish();
}

void wxJSONWriter::Write(const wxJSONValue& value, wxString& str) const
{
    const std::string utf8 = WriteUtf8(value);
    str = wxString::FromUTF8(utf8.data(), utf8.size());
}

void wxJSONWriter::Write(const wxJSONValue& value, wxOutputStream& os) const
{
    const std::string utf8 = WriteUtf8(value);
    os.Write(utf8.data(), utf8.size());
}
