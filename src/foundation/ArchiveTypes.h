#pragma once
// Text-archive forms of the toolkit types kept in records: a wxString is one archive string (its byte count, a
// blank, its bytes in the C library's multibyte encoding), a wxFont one such string holding its native
// description. Neither carries class information, so they read back whatever record they sit in.
//
// Include this header in every source that serializes a record with a wxString or wxFont member.

#include <boost/serialization/level.hpp>
#include <boost/serialization/split_free.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/tracking.hpp>

#include <wx/string.h>

#include <string>

class wxFont;

namespace crv::misc {

// The 8-bit form of a text in the C library's current multibyte encoding (UTF-8 under the program's locale).
// Characters that encoding cannot hold would be lost, so the text is then written as UTF-8 instead.
std::string ToArchiveBytes(const wxString& text);
// The reverse: decodes with the C library's encoding, falling back to UTF-8 and then Latin-1, so no byte
// sequence reads back as an empty text.
wxString FromArchiveBytes(const std::string& bytes);

// Native description of a font ("" for an invalid font), and applying one; a description the toolkit cannot
// use leaves the font as it was, logs a warning and returns false.
std::string FontToArchiveString(const wxFont& font);
bool FontFromArchiveString(wxFont& font, const std::string& desc);

} // namespace crv::misc

namespace boost::serialization {

template <class Archive> void save(Archive& ar, const wxString& text, const unsigned int /*version*/)
{
    const std::string bytes = crv::misc::ToArchiveBytes(text);
    ar << bytes;
}

template <class Archive> void load(Archive& ar, wxString& text, const unsigned int /*version*/)
{
    std::string bytes;
    ar >> bytes;
    text = crv::misc::FromArchiveBytes(bytes);
}

template <class Archive> void save(Archive& ar, const wxFont& font, const unsigned int /*version*/)
{
    const std::string desc = crv::misc::FontToArchiveString(font);
    ar << desc;
}

template <class Archive> void load(Archive& ar, wxFont& font, const unsigned int /*version*/)
{
    std::string desc;
    ar >> desc;
    crv::misc::FontFromArchiveString(font, desc);
}

} // namespace boost::serialization

BOOST_SERIALIZATION_SPLIT_FREE(wxString)
BOOST_SERIALIZATION_SPLIT_FREE(wxFont)
BOOST_CLASS_IMPLEMENTATION(wxString, boost::serialization::object_serializable)
BOOST_CLASS_TRACKING(wxString, boost::serialization::track_never)
BOOST_CLASS_IMPLEMENTATION(wxFont, boost::serialization::object_serializable)
BOOST_CLASS_TRACKING(wxFont, boost::serialization::track_never)
