#include "platform/json/wxJSONWriter.h"

#include <nlohmann/json.hpp>

namespace crv::json_detail {
// Defined with the value, so AsString and the writer share one text form.
nlohmann::ordered_json ToNlohmann(const wxJSONValue& v);
} // namespace crv::json_detail

wxJSONWriter::wxJSONWriter(int style, int indentWidth)
    : m_style(style)
    , m_indentWidth(indentWidth)
{
}

std::string wxJSONWriter::WriteUtf8(const wxJSONValue& value) const
{
    const nlohmann::ordered_json doc = crv::json_detail::ToNlohmann(value);
    // Texts come from wxString, so they are valid UTF-8; replace keeps a stray byte from ever throwing.
    constexpr auto onBadUtf8 = nlohmann::json::error_handler_t::replace;
    if ((m_style & wxJSONWRITER_STYLED) == 0) {
        return doc.dump(-1, ' ', false, onBadUtf8);
    }
    if ((m_style & wxJSONWRITER_TAB_INDENT) != 0) {
        return doc.dump(1, '\t', false, onBadUtf8);
    }
    return doc.dump(m_indentWidth, ' ', false, onBadUtf8);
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
