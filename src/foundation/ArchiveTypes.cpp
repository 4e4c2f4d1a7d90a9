#include "foundation/ArchiveTypes.h"

#include <algorithm>
#include <string>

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

bool FontFromArchiveString(wxFont& font, const std::string& desc)
{
    if (desc.empty()) {
        return false;
    }
    wxFont read;
    if (!read.SetNativeFontInfo(FromArchiveBytes(desc)) || !read.IsOk()) {
        wxLogWarning(
            "crv::misc::FontFromArchiveString font description \"%s\" not usable, font kept", FromArchiveBytes(desc));
        return false;
    }
    font = read;
    return true;
}

} // namespace crv::misc
