// The checked archives against records whose class and object numbers name what the reader is not loading: each
// is refused before the library hands the reader an object of the wrong kind, and records it wrote itself still
// read.

#include "foundation/AllocationCap.h"
#include "foundation/BoundedTextIArchive.h"
#include "foundation/CheckedTextIArchive.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

struct Leaf {
    int value = 0;
    template <class Archive> void serialize(Archive& ar, const unsigned int) { ar& value; }
};

// Never read through a pointer anywhere, so the library has no pointer loader for it.
struct InPlaceOnly {
    int value = 0;
    template <class Archive> void serialize(Archive& ar, const unsigned int) { ar& value; }
};

struct Other {
    std::string text;
    template <class Archive> void serialize(Archive& ar, const unsigned int) { ar& text; }
};

struct Holder {
    InPlaceOnly inPlace;
    Leaf* leaf = nullptr;
    Other* other = nullptr;
    Leaf* again = nullptr;
    template <class Archive> void serialize(Archive& ar, const unsigned int)
    {
        ar& inPlace;
        ar& leaf;
        ar& other;
        ar& again;
    }
};

// Read afresh each time: its owners free it each on their own.
struct Plain {
    int value = 0;
    template <class Archive> void serialize(Archive& ar, const unsigned int) { ar& value; }
};

struct PlainPair {
    Plain* first = nullptr;
    Plain* second = nullptr;
    template <class Archive> void serialize(Archive& ar, const unsigned int)
    {
        ar& first;
        ar& second;
    }
};

struct Shape {
    virtual ~Shape() = default;
    virtual int Corners() const = 0;
    template <class Archive> void serialize(Archive&, const unsigned int) { }
};

struct Square : Shape {
    int side = 2;
    int Corners() const override { return 4; }
    template <class Archive> void serialize(Archive& ar, const unsigned int)
    {
        ar& boost::serialization::base_object<Shape>(*this);
        ar& side;
    }
};

// Polymorphic and known to the library by name, but no kind of Shape.
struct Stranger {
    virtual ~Stranger() = default;
    double weight = 1.5;
    template <class Archive> void serialize(Archive& ar, const unsigned int) { ar& weight; }
};

struct ShapeHolder {
    Shape* shape = nullptr;
    Stranger* stranger = nullptr;
    template <class Archive> void serialize(Archive& ar, const unsigned int)
    {
        ar& shape;
        ar& stranger;
    }
};

} // namespace

BOOST_CLASS_TRACKING(Plain, boost::serialization::track_never)
BOOST_SERIALIZATION_ASSUME_ABSTRACT(Shape)
BOOST_CLASS_EXPORT(Square)
BOOST_CLASS_EXPORT(Stranger)

namespace {

template <class T> std::string Write(const T& record)
{
    std::ostringstream out;
    {
        boost::archive::text_oarchive ar(out);
        ar << record;
    }
    return out.str();
}

std::vector<std::string> Tokens(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;)
        tokens.push_back(t);
    return tokens;
}

std::string Join(const std::vector<std::string>& tokens)
{
    std::string text;
    for (const std::string& t : tokens)
        text += t + " ";
    return text;
}

// The reason of the refusal, or "" when the record was read.
template <class T, class Archive = crv::misc::CheckedTextIArchive>
std::string Refusal(const std::string& text, T& record)
{
    std::istringstream in(text);
    try {
        Archive ar(in);
        ar >> record;
    } catch (const boost::archive::archive_exception& e) {
        return e.what();
    }
    return "";
}

void Free(Holder& h)
{
    delete h.leaf;
    delete h.other;
}

Holder Sample()
{
    Holder h;
    h.inPlace.value = 7;
    h.leaf = new Leaf { 11 };
    h.other = new Other { "eleven" };
    h.again = h.leaf;
    return h;
}

} // namespace

TEST(ArchiveRecordCheck, ReadsWhatTheLibraryWroteSharedPointersAndDerivedClassesIncluded)
{
    Holder written = Sample();
    Holder read;
    ASSERT_EQ(Refusal(Write(written), read), "");
    EXPECT_EQ(read.inPlace.value, 7);
    ASSERT_NE(read.leaf, nullptr);
    EXPECT_EQ(read.leaf->value, 11);
    ASSERT_NE(read.other, nullptr);
    EXPECT_EQ(read.other->text, "eleven");
    EXPECT_EQ(read.again, read.leaf);
    Free(written);
    Free(read);

    ShapeHolder shapes;
    shapes.shape = new Square();
    shapes.stranger = new Stranger();
    ShapeHolder back;
    ASSERT_EQ(Refusal(Write(shapes), back), "");
    ASSERT_NE(back.shape, nullptr);
    EXPECT_EQ(back.shape->Corners(), 4);
    EXPECT_NE(back.stranger, nullptr);
    delete shapes.shape;
    delete shapes.stranger;
    delete back.shape;
    delete back.stranger;
}

// The sample's text, token by token: the header (3 tokens); the holder's and the in-place record's tracking and
// version, and its value; then each pointer's class number (holder 0, in-place record 1, Leaf 2, Other 3), the
// class's tracking and version the first time, its object number, its fields.
TEST(ArchiveRecordCheck, RefusesNumbersNamingWhatThePointerCannotHold)
{
    Holder written = Sample();
    const std::vector<std::string> tokens = Tokens(Write(written));
    Free(written);
    ASSERT_EQ(Join(tokens), "22 serialization::archive 18 0 0 0 0 7 2 1 0 0 11 3 1 0 1 6 eleven 2 0 ")
        << "layout changed";

    struct Case {
        const char* what;
        size_t token;
        const char* value;
        const char* refusal;
    };
    const Case cases[] = {
        { "leaf's class is the in-place record's", 8, "1", "only read in place" },
        { "other's class is the leaf's", 13, "2", "of another type" },
        { "other's class number is past the table", 13, "9", "names no class" },
        { "other's class is a new one, where only Other can be", 13, "4", "new class" },
        { "other's object number is the leaf's object", 16, "0", "object of another class" },
        { "again's object number is other's object", 20, "1", "object of another class" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> changed = tokens;
        changed[c.token] = c.value;
        Holder read;
        const std::string refusal = Refusal(Join(changed), read);
        EXPECT_NE(refusal.find(c.refusal), std::string::npos) << "[" << refusal << "]";
        // Whatever the pointers hold is of their own type: freeing them is sound.
        if (read.again != read.leaf)
            delete read.again;
        Free(read);
        // The archive that bounds lengths checks the same.
        Holder bounded;
        const std::string refusedToo = Refusal<Holder, crv::misc::BoundedTextIArchive>(Join(changed), bounded);
        EXPECT_NE(refusedToo.find(c.refusal), std::string::npos) << "[" << refusedToo << "]";
        if (bounded.again != bounded.leaf)
            delete bounded.again;
        Free(bounded);
    }
}

// A class this program does not track, marked tracked by the file so that the second pointer names the first's
// object: both owners would free it.
TEST(ArchiveRecordCheck, RefusesAnUntrackedObjectGivenTwice)
{
    PlainPair written;
    written.first = new Plain { 5 };
    written.second = new Plain { 6 };
    ASSERT_EQ(Join(Tokens(Write(written))), "22 serialization::archive 18 0 0 1 0 0 5 1 6 ") << "layout changed";
    delete written.first;
    delete written.second;

    PlainPair read;
    const std::string refusal = Refusal("22 serialization::archive 18 0 0 1 1 0 0 5 1 0", read);
    EXPECT_NE(refusal.find("given twice"), std::string::npos) << "[" << refusal << "]";
    EXPECT_NE(read.first, read.second);
    delete read.first;
    if (read.second != read.first)
        delete read.second;
}

// A pointer to an abstract class that the file fills with an object of an unrelated class: the library refuses
// the conversion, and the pointer is left empty rather than holding the stranger as a Shape.
TEST(ArchiveRecordCheck, AnObjectThePointerCannotHoldLeavesItEmpty)
{
    ShapeHolder shapes;
    shapes.shape = new Square();
    std::string text = Write(shapes);
    delete shapes.shape;
    const size_t name = text.find("6 Square");
    ASSERT_NE(name, std::string::npos) << text;
    text.replace(name, 8, "8 Stranger");

    ShapeHolder read;
    EXPECT_NE(Refusal(text, read), "");
    EXPECT_EQ(read.shape, nullptr);
    delete read.shape;
    delete read.stranger;
}

namespace {

void Free(ShapeHolder& h)
{
    delete h.shape;
    delete h.stranger;
}

// What a read of the text leaves allocated once its owner has freed what it holds, after a first read has made the
// library's own tables for these classes: the least of three reads, as another thread may now and then free or
// make something meanwhile; a leak shows in every read.
template <class T> long LeftBehind(const std::string& text)
{
    long least = std::numeric_limits<long>::max();
    for (int i = 0; i < 4; ++i) {
        const crv::misc::AllocationCount count;
        T read;
        Refusal(text, read);
        // Whatever the pointers hold is the owner's alone, of their own type (else freeing it fails).
        if constexpr (std::is_same_v<T, Holder>)
            EXPECT_TRUE(read.again == nullptr || read.again == read.leaf);
        Free(read);
        if (i > 0)
            least = std::min(least, count.Live());
    }
    return least;
}

std::string Cut(const std::vector<std::string>& tokens, size_t n)
{
    return Join(std::vector<std::string>(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(n)));
}

} // namespace

// A read that fails part way frees what the library made for its pointers, whichever pointer it was filling, and
// leaves in each pointer only what its owner may free as its own.
TEST(ArchiveRecordCheck, ARefusedReadLeavesNothingBehind)
{
    Holder written = Sample();
    const std::vector<std::string> holder = Tokens(Write(written));
    Free(written);
    ShapeHolder shapes;
    shapes.shape = new Square();
    shapes.stranger = new Stranger();
    const std::vector<std::string> pair = Tokens(Write(shapes));
    Free(shapes);
    ASSERT_EQ(Join(pair), "22 serialization::archive 18 0 0 1 6 Square 1 0 0 0 0 2 3 1 0 1 1.50000000000000000e+00 ")
        << "layout changed";
    std::vector<std::string> stranger = pair;
    stranger[6] = "8";
    stranger[7] = "Stranger";

    struct Case {
        const char* what;
        std::string text;
    };
    const Case holderCases[] = {
        { "cut in the leaf's fields", Cut(holder, 11) },
        { "cut in the second object", Cut(holder, 17) },
        { "cut before again's object number", Cut(holder, 20) },
        { "other's class is the leaf's",
            [&] {
                std::vector<std::string> changed = holder;
                changed[13] = "2";
                return Join(changed);
            }() },
    };
    for (const Case& c : holderCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LeftBehind<Holder>(c.text), 0);
    }
    const Case shapeCases[] = {
        { "cut in the square", Cut(pair, 13) },
        { "cut in the stranger", Cut(pair, 18) },
        { "a stranger where a shape is", Join(stranger) },
        { "a stranger where a shape is, cut in its fields", Cut(stranger, 11) },
    };
    for (const Case& c : shapeCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LeftBehind<ShapeHolder>(c.text), 0);
    }
}
