#include "foundation/ArchiveTypes.h"

#include <algorithm>
#include <string>

#include <pango/pango.h>
#include <wx/font.h>
#include <wx/log.h>
#include <wx/strconv.h>

namespace crv::misc {

std::string ToArchiveBytes(const wxString& text)
{
    if (text.empty()) {
        return {};
    }
    const wxScopedCharBuffer local = text.mb_str(wxConvLibc);
    if (local.length() > 0) {
        return std::string(local.data(), local.length());
    }
    // The C library's encoding cannot hold the text (e.g. the "C" locale): UTF-8 keeps every character.
    return text.utf8_string();
}

wxString FromArchiveBytes(const std::string& bytes)
{
    // No text this program writes holds a NUL: one marks a string whose length the file gave but whose bytes it
    // lacks (the library fills them with NULs). Only what precedes it is text, and converting the rest would take
    // the toolkit seconds, NUL by NUL.
    const size_t size = std::min(bytes.size(), static_cast<size_t>(std::char_traits<char>::length(bytes.c_str())));
    if (size == 0) {
        return {};
    }
    wxString text(bytes.data(), wxConvLibc, size);
    if (!text.empty()) {
        return text;
    }
    text = wxString::FromUTF8(bytes.data(), size);
    if (!text.empty()) {
        return text;
    }
    return wxString(bytes.data(), wxConvISO8859_1, size);
}

std::string FontToArchiveString(const wxFont& font)
{
    if (!font.IsOk()) {
        return {};
    }
    return ToArchiveBytes(font.GetNativeFontInfoDesc());
}

namespace {

// The toolkit's own prefixes for what a font description of the text library lacks.
bool TakePrefix(wxString& text, const char* prefix)
{
    return text.StartsWith(prefix, &text);
}

} // namespace

// Read through the text library's parser and made from its parts: the toolkit's own reading of a description (and
// a font without data of its own) starts from the desktop's default font, which it asks of the display. The
// reading process has none and would die there. This program writes every font with its family and size; a
// description without them is refused.
bool FontFromArchiveString(wxFont& font, const std::string& desc)
{
    if (desc.empty()) {
        return false;
    }
    wxString text = FromArchiveBytes(desc);
    const wxString whole = text;
    const bool underlined = TakePrefix(text, "underlined ");
    const bool struck = TakePrefix(text, "strikethrough ");
    PangoFontDescription* parsed = pango_font_description_from_string(text.utf8_str());
    const char* family = parsed ? pango_font_description_get_family(parsed) : nullptr;
    const int size = parsed ? pango_font_description_get_size(parsed) : 0;
    if (!family || !*family || size <= 0 || size > 4096 * PANGO_SCALE) {
        if (parsed)
            pango_font_description_free(parsed);
        wxLogWarning("crv::misc::FontFromArchiveString font description \"%s\" not usable, font kept", whole);
        return false;
    }
    const PangoStyle style = pango_font_description_get_style(parsed);
    wxFontInfo info(static_cast<double>(size) / PANGO_SCALE);
    info.FaceName(wxString::FromUTF8(family))
        .Style(style == PANGO_STYLE_ITALIC     ? wxFONTSTYLE_ITALIC
                : style == PANGO_STYLE_OBLIQUE ? wxFONTSTYLE_SLANT
                                               : wxFONTSTYLE_NORMAL)
        .Weight(std::clamp(static_cast<int>(pango_font_description_get_weight(parsed)), 1, 1000))
        .Underlined(underlined)
        .Strikethrough(struck);
    pango_font_description_free(parsed);
    const wxFont read(info);
    if (!read.IsOk()) {
        wxLogWarning("crv::misc::FontFromArchiveString font description \"%s\" not usable, font kept", whole);
        return false;
    }
    font = read;
    return true;
}

} // namespace crv::misc
