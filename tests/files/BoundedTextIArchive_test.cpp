// The bounded text archive reads what the library's text archive writes and refuses, before allocating, a length
// the rest of the input cannot hold; prop records are read with it.

#include "equipment/Prop.h"
#include "foundation/ArchiveTypes.h"
#include "foundation/BoundedTextIArchive.h"
#include "foundation/MiscFiles.h"
#include "support/TestEnvironment.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/vector.hpp>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using crv::misc::BoundedTextIArchive;

namespace {

std::string Written(const std::string& text, const std::vector<int>& numbers, const wxString& name)
{
    std::ostringstream out;
    {
        boost::archive::text_oarchive ar(out);
        ar << text << numbers << name;
    }
    return out.str();
}

} // namespace

TEST(BoundedTextIArchive, ReadsWhatTheTextArchiveWrites)
{
    const wxString name = wxString::FromUTF8("Größe 3");
    std::istringstream in(Written("two words", { 4, -5, 6 }, name) + Written("", {}, ""));
    std::string text = "old";
    std::vector<int> numbers { 9 };
    wxString read;
    {
        BoundedTextIArchive ar(in);
        ar >> text >> numbers >> read;
    }
    EXPECT_EQ(text, "two words");
    EXPECT_EQ(numbers, (std::vector<int> { 4, -5, 6 }));
    EXPECT_EQ(read, name);

    BoundedTextIArchive second(in);
    second >> text >> numbers >> read;
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(numbers.empty());
    EXPECT_TRUE(read.empty());
}

TEST(BoundedTextIArchive, RefusesLengthsTheRestOfTheInputCannotHold)
{
    const std::string good = Written("abc", { 1, 2, 3 }, "x");
    const size_t text = good.find("3 abc");
    const size_t count = good.find("3 0 1 2 3");
    ASSERT_NE(text, std::string::npos);
    ASSERT_NE(count, std::string::npos);
    auto replaced = [&good](size_t at, size_t length, const std::string& by) {
        return good.substr(0, at) + by + good.substr(at + length);
    };
    // 2 GB is allocated and filled by the library's own reader before anything is compared.
    const std::pair<const char*, std::string> cases[] = {
        { "string of 2 GB", replaced(text, 1, "2000000000") },
        { "string of 100 GB", replaced(text, 1, "99999999999") },
        { "negative string length", replaced(text, 1, "-1") },
        { "string past the end", good.substr(0, text) + "9 abc" },
        { "collection of 2 G elements", replaced(count, 1, "2000000000") },
        { "signature of 2 GB", "2000000000 serialization::archive 18 3 abc" },
    };
    for (const auto& [what, bytes] : cases) {
        std::istringstream in(bytes);
        try {
            BoundedTextIArchive ar(in);
            std::string s;
            std::vector<int> v;
            ar >> s >> v;
            ADD_FAILURE() << what << " was read";
        } catch (const boost::archive::archive_exception& e) {
            EXPECT_EQ(e.code, boost::archive::archive_exception::input_stream_error) << what;
        }
    }
}

TEST(PropRecord, ReadsAWrittenRecordAndRefusesACraftedLength)
{
    Prop written;
    written.SetSize(VECTOR3(0.5f, 0.25f, 2.0f));
    written.SetColour(VECTOR3(0.2f, 0.4f, 0.6f));
    std::ostringstream out;
    {
        boost::archive::text_oarchive ar(out);
        ar << static_cast<const Prop&>(written);
    }
    Prop read;
    wxString error;
    ASSERT_TRUE(Prop::ReadRecord(out.str(), read, &error)) << error;
    EXPECT_FLOAT_EQ(read.GetSize().z, 2.0f);
    EXPECT_FLOAT_EQ(read.GetColour().y, 0.4f);

    // A record asking for a model name of 2 GB: the library's own reader allocates and fills it before it finds
    // the record short (the fuzz target stalled on it).
    std::string bytes;
    const std::string path = crvtest::SourceDir() + "/tests/fixtures/equipment/prop-huge-name.txt";
    ASSERT_TRUE(crv::misc::ReadFileBytes(wxString::FromUTF8(path), bytes));
    Prop crafted;
    error.clear();
    EXPECT_FALSE(Prop::ReadRecord(bytes, crafted, &error));
    EXPECT_NE(error.Find("longer than the rest"), wxNOT_FOUND) << error;
    EXPECT_FALSE(Prop::ReadRecord("not an archive", crafted, &error));
}
