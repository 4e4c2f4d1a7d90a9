// Text-archive form of wxString: the exact bytes in the file and lossless round trips.

#include "foundation/ArchiveTypes.h"
#include "foundation/VECTOR3.h"
#include "platform/json/wxJSONValue.h"

#include <wx/font.h>
#include <wx/log.h>

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <gtest/gtest.h>

#include <clocale>
#include <sstream>

namespace {

// A record with text members, like the ones other subsystems write.
struct Named {
    wxString first;
    int number = 0;
    wxString second;

    template <class Archive> void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& first;
        ar& number;
        ar& second;
    }
};

std::string Save(const Named& n)
{
    std::ostringstream os;
    {
        boost::archive::text_oarchive oa(os, boost::archive::no_header);
        oa << n;
    }
    return os.str();
}

Named Load(const std::string& text)
{
    std::istringstream is(text);
    boost::archive::text_iarchive ia(is, boost::archive::no_header);
    Named n;
    ia >> n;
    return n;
}

} // namespace

TEST(ArchiveTypes, StringIsLengthPrefixedBytesWithoutClassInformation)
{
    Named n { wxString::FromUTF8("Zoë"), 7, "a b" };
    // Record preamble (tracking 0, version 0), then each text as byte count, blank, bytes; the strings carry no
    // preamble of their own.
    std::string text = Save(n);
    if (!text.empty() && text.back() == '\n') {
        text.pop_back(); // the archive's own closing line end
    }
    EXPECT_EQ(text, "0 0 4 Zo\xC3\xAB 7 3 a b");
}

TEST(ArchiveTypes, StringRoundTrips)
{
    const wxString cases[] = {
        wxString::FromUTF8("Zoë"),
        wxString::FromUTF8("小号"),
        "",
        "  leading and trailing  ",
        "two\nlines\r\nand\ttab",
        "NONE",
        wxString::FromUTF8("🎺 trumpet"),
    };
    for (const wxString& text : cases) {
        Named n { text, 1, text + "x" };
        const Named back = Load(Save(n));
        EXPECT_EQ(back.first, text);
        EXPECT_EQ(back.second, text + "x");
        EXPECT_EQ(back.number, 1);
    }
}

TEST(ArchiveTypes, TextSurvivesAnAsciiOnlyLocale)
{
    // Under the "C" locale the C library cannot encode "Zoë"; the text must still not come back empty.
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C");
    const std::string bytes = crv::misc::ToArchiveBytes(wxString::FromUTF8("Zoë"));
    const wxString back = crv::misc::FromArchiveBytes(bytes);
    const wxString latin = crv::misc::FromArchiveBytes("Zo\xEB");
    std::setlocale(LC_CTYPE, saved.c_str());
    EXPECT_EQ(back, wxString::FromUTF8("Zoë"));
    EXPECT_EQ(latin.length(), 3u);
    EXPECT_EQ(crv::misc::FromArchiveBytes("Zo\xEB"), wxString::FromUTF8("Zoë")); // not UTF-8: read as Latin-1
}

TEST(ArchiveTypes, TruncatedArchiveThrowsInsteadOfReadingGarbage)
{
    EXPECT_THROW(Load("0 0 40 short"), std::exception);
}

TEST(Vector3Json, ZOnlyWhenForcedOrNonZero)
{
    wxJSONValue v("old");
    VECTOR3(1.5f, -2.0f, 0.0f).ToJson(v, false);
    ASSERT_EQ(v.Size(), 2);
    EXPECT_TRUE(v[0].IsDouble());
    EXPECT_DOUBLE_EQ(v[1].AsDouble(), -2.0);
    VECTOR3(1.0f, 2.0f, 0.0f).ToJson(v, true);
    EXPECT_EQ(v.Size(), 3);
    VECTOR3(1.0f, 2.0f, 3.0f).ToJson(v, false);
    EXPECT_EQ(v.Size(), 3);
    EXPECT_DOUBLE_EQ(v[2].AsDouble(), 3.0);
    VECTOR3(12.3f, 0.1f, 0.0f).ToJson(v, false);
    EXPECT_EQ(v.AsString(), "[12.3,0.1]"); // short decimal form, and back to the same floats
    EXPECT_EQ(v[0].AsFloat(), 12.3f);
    EXPECT_EQ(v[1].AsFloat(), 0.1f);
}

// A font is read where there is no display (the reading process): one without a size, which this program never
// writes, is refused, where the toolkit would ask the display for the desktop's default size and abort.
TEST(ArchiveTypes, AFontWithoutASizeIsRefusedWithoutTheDisplay)
{
    wxLogNull quiet;
    wxFont font;
    for (const char* desc : { "4", "Sans Bold", "underlined Serif" })
        EXPECT_FALSE(crv::misc::FontFromArchiveString(font, desc)) << desc;
    for (const char* desc : { "Sans Bold 12", "No Such Family Italic 9", "underlined Serif 10" }) {
        ASSERT_TRUE(crv::misc::FontFromArchiveString(font, desc)) << desc;
        EXPECT_GT(font.GetPointSize(), 8) << desc;
    }
    EXPECT_TRUE(font.GetUnderlined());
}
