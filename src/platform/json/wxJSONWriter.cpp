#include "platform/json/wxJSONWriter.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <ostream>

namespace crv::json_detail {
// Defined with the value, so AsString and the writer share one text form.
nlohmann::ordered_json ToNlohmann(const wxJSONValue& v);
} // namespace crv::json_detail

namespace {

// Texts come from wxString, so they are valid UTF-8; replace keeps a stray byte from ever throwing.
constexpr auto kOnBadUtf8 = nlohmann::json::error_handler_t::replace;

// Writes the tree as the JSON library lays out its own documents, without building the library's copy of the
// whole tree: the structure is written here, every number, text and name by the library's serializer, so the
// bytes are the ones a dump of the converted tree gives. With a stream the text goes out in blocks as it is made.
class TreeWriter {
public:
    TreeWriter(bool pretty, char indentChar, unsigned indentStep, std::ostream* stream)
        : m_serializer(nlohmann::detail::output_adapter<char, std::string>(m_out), ' ', kOnBadUtf8)
        , m_pretty(pretty)
        , m_indentStep(indentStep)
        , m_indent(512, indentChar)
        , m_stream(stream)
    {
    }

    void Value(const wxJSONValue& v, unsigned current)
    {
        const bool object = v.IsObject();
        if (!object && !v.IsArray()) {
            prv_Scalar(v);
            prv_FlushWhenFull();
            return;
        }
        if (v.Size() == 0) {
            m_out += object ? "{}" : "[]";
            return;
        }
        m_out += object ? '{' : '[';
        const unsigned inner = current + m_indentStep;
        if (m_pretty) {
            m_out += '\n';
            // As the library grows its indentation: with blanks, whatever the indent character.
            while (m_indent.size() < inner)
                m_indent.resize(m_indent.size() * 2, ' ');
        }
        bool first = true;
        auto element = [&](const wxString* name, const wxJSONValue& item) {
            if (!first)
                m_out += m_pretty ? ",\n" : ",";
            first = false;
            if (m_pretty)
                m_out.append(m_indent, 0, inner);
            if (name) {
                m_serializer.dump(nlohmann::ordered_json(name->utf8_string()), false, false, 0);
                m_out += m_pretty ? ": " : ":";
            }
            Value(item, inner);
        };
        if (object)
            v.ForEachMember([&](const wxString& name, const wxJSONValue& item) { element(&name, item); });
        else
            for (int i = 0; i < v.Size(); ++i)
                element(nullptr, v[i]);
        if (m_pretty) {
            m_out += '\n';
            m_out.append(m_indent, 0, current);
        }
        m_out += object ? '}' : ']';
    }

    // The text made (without a stream), or false when the stream failed.
    std::string& Text() { return m_out; }
    bool Finish()
    {
        if (!m_stream)
            return true;
        m_stream->write(m_out.data(), static_cast<std::streamsize>(m_out.size()));
        m_out.clear();
        return m_stream->good();
    }

private:
    // Numbers as the library's serializer writes them (its shortest-digits float form, "null" for what is not
    // finite), without converting each to a library value; texts through the serializer, for its escaping.
    void prv_Scalar(const wxJSONValue& v)
    {
        char buffer[64];
        char* end = buffer;
        switch (v.GetType()) {
        case wxJSONTYPE_NULL:
            m_out += "null";
            return;
        case wxJSONTYPE_BOOL:
            m_out += v.AsBool() ? "true" : "false";
            return;
        case wxJSONTYPE_INT:
            end = std::to_chars(buffer, buffer + sizeof buffer, v.AsInt64()).ptr;
            break;
        case wxJSONTYPE_UINT:
            end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<unsigned long long>(v.AsInt64())).ptr;
            break;
        case wxJSONTYPE_DOUBLE: {
            const double d = v.AsDouble();
            if (!std::isfinite(d)) {
                m_out += "null";
                return;
            }
            end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, d);
            break;
        }
        default:
            m_serializer.dump(crv::json_detail::ToNlohmann(v), false, false, 0);
            return;
        }
        m_out.append(buffer, end);
    }

    void prv_FlushWhenFull()
    {
        if (m_stream && m_out.size() >= 64 * 1024) {
            m_stream->write(m_out.data(), static_cast<std::streamsize>(m_out.size()));
            m_out.clear();
        }
    }

    std::string m_out;
    nlohmann::detail::serializer<nlohmann::ordered_json> m_serializer;
    bool m_pretty;
    unsigned m_indentStep;
    std::string m_indent;
    std::ostream* m_stream;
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
    return std::move(writer.Text());
}

bool wxJSONWriter::Write(const wxJSONValue& value, std::ostream& os) const
{
    TreeWriter writer = MakeWriter(m_style, m_indentWidth, &os);
    writer.Value(value, 0);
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
