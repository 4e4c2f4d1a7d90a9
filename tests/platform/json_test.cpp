// The JSON layer: access rules the file readers rely on, reader tolerance and errors, writer round trips.

#include "platform/json/wxJSONReader.h"
#include "platform/json/wxJSONValue.h"
#include "platform/json/wxJSONWriter.h"

#include <wx/debug.h>
#include <wx/mstream.h>
#include <wx/sstream.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <utility>

namespace crv::json_detail {
nlohmann::ordered_json ToNlohmann(const wxJSONValue& v);
} // namespace crv::json_detail

namespace {

wxJSONValue ParseOk(const wxString& doc)
{
    wxJSONReader reader;
    wxJSONValue v;
    EXPECT_EQ(reader.Parse(doc, &v), 0) << doc << "\n" << wxJoin(reader.GetErrors(), '\n');
    return v;
}

} // namespace

TEST(JsonValue, MissingMemberReadsAsNullAndTextNull)
{
    const wxJSONValue root = ParseOk(R"({"a": 1})");
    EXPECT_TRUE(root["missing"].IsNull());
    EXPECT_EQ(root["missing"].AsString(), "null");
    EXPECT_EQ(root["missing"].AsInt(), 0);
    EXPECT_FALSE(root.HasMember("missing")); // const access creates nothing

    wxJSONValue grid;
    EXPECT_EQ(grid["name"].AsString(), "null"); // non-const access creates a null member
    EXPECT_TRUE(grid.IsObject());
    EXPECT_TRUE(grid.HasMember("name"));
    EXPECT_EQ(grid[3].AsString(), "null"); // a value may be re-typed by index access
    EXPECT_TRUE(grid.IsArray());
    EXPECT_EQ(grid.Size(), 4);
    EXPECT_TRUE(root[5].IsNull());
}

TEST(JsonValue, IntegerVersusDoubleAndConversions)
{
    const wxJSONValue v = ParseOk(R"({"i": 12, "d": 12.0, "n": -3.75, "e": 1e2, "b": true, "s": "7.5", "t": "x",
                                       "big": 18446744073709551615, "neg": -9223372036854775808})");
    EXPECT_TRUE(v["i"].IsInt());
    EXPECT_FALSE(v["i"].IsDouble());
    EXPECT_TRUE(v["d"].IsDouble());
    EXPECT_FALSE(v["d"].IsInt());
    EXPECT_TRUE(v["e"].IsDouble());
    EXPECT_EQ(v["n"].AsInt(), -3); // truncation toward zero
    EXPECT_DOUBLE_EQ(v["i"].AsDouble(), 12.0);
    EXPECT_EQ(v["b"].AsInt(), 1);
    EXPECT_DOUBLE_EQ(v["s"].AsDouble(), 7.5);
    EXPECT_EQ(v["t"].AsInt(), 0);
    EXPECT_TRUE(v["big"].IsUInt() == false && v["big"].GetType() == wxJSONTYPE_UINT);
    EXPECT_EQ(v["big"].AsString(), "18446744073709551615");
    EXPECT_EQ(v["neg"].AsInt64(), std::numeric_limits<long long>::min());
    EXPECT_EQ(v["neg"].AsInt(), std::numeric_limits<int>::min()); // saturates, no wrap

    struct Case {
        wxJSONValue value;
        const char* text;
        bool asBool;
    } cases[] = {
        { wxJSONValue(), "null", false },
        { wxJSONValue(true), "true", true },
        { wxJSONValue(false), "false", false },
        { wxJSONValue(42), "42", true },
        { wxJSONValue(-1.5), "-1.5", true },
        { wxJSONValue(0.0), "0.0", false },
        { wxJSONValue("TRUE"), "TRUE", true },
        { wxJSONValue("0"), "0", false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.AsString(), c.text);
        EXPECT_EQ(c.value.AsBool(), c.asBool) << c.text;
    }
    const double huge = 1e300;
    EXPECT_EQ(wxJSONValue(huge).AsInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(wxJSONValue(std::nan("")).AsInt(), 0);
}

TEST(JsonValue, ArraysObjectsAndEditing)
{
    wxJSONValue root;
    root["type"] = "CorvantaEnsemble";
    wxJSONValue& list = root["performers"];
    for (int i = 0; i < 3; ++i) {
        wxJSONValue p;
        p["id"] = i;
        p["name"] = wxString::FromUTF8("Zoë");
        list.Append(p);
    }
    EXPECT_EQ(root["performers"].Size(), 3);
    EXPECT_EQ(root["performers"][2]["id"].AsInt(), 2);
    const wxArrayString names = root.GetMemberNames();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "type"); // insertion order
    EXPECT_EQ(names[1], "performers");

    root["type"] = 5; // replaces the member, no duplicate
    EXPECT_EQ(root.Size(), 2);
    EXPECT_TRUE(root.Remove("type"));
    EXPECT_FALSE(root.Remove("type"));
    EXPECT_TRUE(root["performers"].Remove(0));
    EXPECT_FALSE(root["performers"].Remove(7));
    EXPECT_EQ(root["performers"][0]["id"].AsInt(), 1);

    wxJSONValue copy = root; // deep copy
    copy["performers"][0]["id"] = 99;
    EXPECT_EQ(root["performers"][0]["id"].AsInt(), 1);
    EXPECT_NE(copy, root);
    EXPECT_EQ(wxJSONValue(2), wxJSONValue(2.0));
    EXPECT_TRUE(wxJSONValue(wxJSONTYPE_OBJECT).IsObject());
    EXPECT_EQ(wxJSONValue(wxJSONTYPE_OBJECT).Size(), 0);
}

TEST(JsonValue, MovesHandOverTheWholeTreeAndLeaveNull)
{
    wxJSONValue performer;
    performer["name"] = wxString::FromUTF8("Zoë");
    performer["sets"].Append(1.5).Append(wxJSONValue(wxJSONTYPE_OBJECT));
    const wxJSONValue expected = performer;

    wxJSONValue list;
    list.Append(std::move(performer));
    EXPECT_EQ(list[0], expected);
    EXPECT_TRUE(performer.IsNull());
    EXPECT_EQ(performer.AsString(), "null");

    // A growing array moves its elements: their texts survive many reallocations.
    for (int i = 0; i < 100; ++i)
        list.Append(wxJSONValue(wxString::Format("T%d", i)));
    EXPECT_EQ(list[0], expected);
    EXPECT_EQ(list[100].AsString(), "T99");

    wxJSONValue root;
    root["positionData"] = std::move(list);
    EXPECT_EQ(root["positionData"].Size(), 101);
    EXPECT_TRUE(list.IsNull());
    // A member moved over its own parent.
    root = std::move(root["positionData"][0]);
    EXPECT_EQ(root, expected);
}

// Values keep their elements in one block each and empty texts and containers in none: growing, removing and
// appending a value's own element must keep every element and the order.
TEST(JsonValue, EditingInPlaceKeepsElementsAndOrder)
{
    wxJSONValue list;
    list.Append(wxJSONValue("first, long enough not to fit a short text"));
    for (int i = 0; i < 40; ++i)
        list.Append(list[0]); // copied before the block it lives in grows
    ASSERT_EQ(list.Size(), 41);
    EXPECT_EQ(list[40], list[0]);

    wxJSONValue sparse;
    sparse[5] = 3;
    EXPECT_EQ(sparse.Size(), 6);
    EXPECT_TRUE(sparse[4].IsNull());
    EXPECT_TRUE(sparse.Remove(1));
    EXPECT_EQ(sparse.Size(), 5);
    EXPECT_EQ(sparse[4].AsInt(), 3);

    wxJSONValue record;
    for (int i = 0; i < 9; ++i)
        record["k" + std::to_string(i)] = wxString::Format("v%d", i);
    EXPECT_TRUE(record.Remove("k4"));
    EXPECT_TRUE(record.Remove("k8"));
    const wxArrayString names = record.GetMemberNames();
    EXPECT_EQ(wxJoin(names, ','), "k0,k1,k2,k3,k5,k6,k7");
    EXPECT_EQ(record["k5"].AsString(), "v5");
    EXPECT_TRUE(record["k4"].IsNull());

    // An empty text is a text, equal to one read or built from "".
    EXPECT_EQ(wxJSONValue(wxJSONTYPE_STRING), wxJSONValue(""));
    EXPECT_TRUE(wxJSONValue(wxJSONTYPE_STRING).IsString());
    EXPECT_EQ(ParseOk(R"({"t": "", "a": [], "o": {}})"), ParseOk(R"({"o": {}, "a": [], "t": ""})"));

    // A copy of the value's own descendant replaces it.
    wxJSONValue nest;
    nest["a"]["b"].Append("deep");
    nest = nest["a"]["b"];
    EXPECT_EQ(nest.Size(), 1);
    EXPECT_EQ(nest[0].AsString(), "deep");
}

TEST(JsonWriter, WritesTheBytesOfTheLibrarysOwnDumpInEveryStyle)
{
    wxJSONValue doc;
    doc["empty object"] = wxJSONValue(wxJSONTYPE_OBJECT);
    doc["empty array"] = wxJSONValue(wxJSONTYPE_ARRAY);
    doc["null"] = wxJSONValue();
    doc["texts"].Append(wxString::FromUTF8("Zoë \"quoted\" back\\slash\ttab\nline\x01\x1f\x7f €"));
    doc["texts"].Append(wxString::FromUTF8("\xF0\x9F\x8E\xBA"));
    doc[wxString::FromUTF8("näme \"key\"")] = true;
    for (const double d : { 0.0, -0.0, 0.1, 1e-5, 1e15, 1e16, 123456789.125, -2.5e-300, std::nan(""),
             std::numeric_limits<double>::infinity() })
        doc["doubles"].Append(d);
    doc["doubles"].Append(0.1f);
    doc["ints"]
        .Append(-7)
        .Append(std::numeric_limits<long long>::min())
        .Append(std::numeric_limits<unsigned long long>::max());
    wxJSONValue* deep = &doc["deep"];
    for (int i = 0; i < 6; ++i)
        deep = &(*deep)["level"].Append(wxJSONValue(wxJSONTYPE_OBJECT));
    (*deep)["end"] = 1;

    const struct {
        int style;
        int width;
        int indent;
        char indentChar;
    } styles[] = {
        { wxJSONWRITER_STYLED | wxJSONWRITER_TAB_INDENT, 3, 1, '\t' },
        { wxJSONWRITER_STYLED, 3, 3, ' ' },
        { wxJSONWRITER_NONE, 3, -1, ' ' },
    };
    for (const auto& s : styles) {
        const std::string expected = crv::json_detail::ToNlohmann(doc).dump(
            s.indent, s.indentChar, false, nlohmann::json::error_handler_t::replace);
        const wxJSONWriter writer(s.style, s.width);
        EXPECT_EQ(writer.WriteUtf8(doc), expected) << s.style;
        std::ostringstream streamed;
        EXPECT_TRUE(writer.Write(doc, streamed));
        EXPECT_EQ(streamed.str(), expected) << s.style;
    }
    // A stream that fails is told.
    std::ostringstream broken;
    broken.setstate(std::ios::badbit);
    EXPECT_FALSE(wxJSONWriter().Write(doc, broken));
}

// A streamed member's elements are made while the text is written; the bytes are those of the whole tree.
TEST(JsonWriter, StreamedArrayWritesTheBytesOfTheWholeTree)
{
    for (const size_t count : { size_t(0), size_t(1), size_t(3) }) {
        auto make = [](size_t i, wxJSONValue& element) {
            element["id"] = static_cast<int>(i);
            element["sets"].Append(0.5 * static_cast<double>(i)).Append(wxJSONValue(wxJSONTYPE_OBJECT));
        };
        wxJSONValue whole;
        whole["before"] = "x";
        wxJSONValue& list = whole["list"];
        list = wxJSONValue(wxJSONTYPE_ARRAY);
        for (size_t i = 0; i < count; ++i) {
            wxJSONValue element(wxJSONTYPE_OBJECT);
            make(i, element);
            list.Append(std::move(element));
        }
        whole["after"]["list"] = wxJSONValue(wxJSONTYPE_ARRAY); // only the root's member is streamed
        wxJSONValue head = whole;
        head["list"] = wxJSONValue(wxJSONTYPE_ARRAY);

        const wxJSONWriter::StreamedArray streamed { "list", count, make };
        for (const int style :
            { int(wxJSONWRITER_STYLED | wxJSONWRITER_TAB_INDENT), int(wxJSONWRITER_STYLED), int(wxJSONWRITER_NONE) }) {
            const wxJSONWriter writer(style);
            std::ostringstream out;
            EXPECT_TRUE(writer.Write(head, out, streamed));
            EXPECT_EQ(out.str(), writer.WriteUtf8(whole)) << count << " " << style;
        }
    }
}

TEST(JsonReader, TolerantModeAcceptsWhatFilesContain)
{
    const wxJSONValue v = ParseOk("// a comment\n{ /* block */ \"a\": TRUE, \"b\": Null, \"c\": \"ab\" \"cd\",\n"
                                  " \"d\": [1, 2, {\"e\": False");
    EXPECT_TRUE(v["a"].AsBool());
    EXPECT_TRUE(v["b"].IsNull());
    EXPECT_TRUE(v.HasMember("b"));
    EXPECT_EQ(v["c"].AsString(), "abcd");
    EXPECT_FALSE(v["d"][2]["e"].AsBool());
    EXPECT_TRUE(v["d"][2]["e"].IsBool());

    wxJSONReader reader;
    wxJSONValue w;
    EXPECT_EQ(reader.Parse("{\"a\": [1, 2", &w), 0);
    EXPECT_EQ(reader.GetWarningCount(), 2); // both missing brackets are reported
    EXPECT_EQ(w["a"][1].AsInt(), 2);

    const wxJSONValue esc = ParseOk(R"(["\u00e9\u5c0f\ud83c\udfba", "tab\there", "q\"\\/"])");
    EXPECT_EQ(esc[0].AsString(), wxString::FromUTF8("é小🎺"));
    EXPECT_EQ(esc[1].AsString(), "tab\there");
    EXPECT_EQ(esc[2].AsString(), "q\"\\/");
}

TEST(JsonReader, MalformedDocumentsGiveErrorsNotCrashes)
{
    const char* bad[] = {
        "",
        "// only a comment",
        "/* unclosed",
        "{\"a\" 1}",
        "{\"a\": 1 \"b\": 2}",
        "{a: 1}",
        "[1, 2,, 3]",
        "{\"a\": tru}",
        "{\"a\": \"unterminated",
        "{\"a\": 1} extra",
        "[1.2.3]",
        "-",
        "[}",
        "\x01\x02\xff",
        "{\"a\": }",
    };
    for (const char* doc : bad) {
        wxJSONReader reader;
        wxJSONValue v;
        EXPECT_GT(reader.ParseUtf8(doc, &v), 0) << "accepted: " << doc;
        EXPECT_EQ(reader.GetErrorCount(), static_cast<int>(reader.GetErrors().size()));
        EXPECT_TRUE(reader.GetErrors()[0].StartsWith("Error: line ")) << reader.GetErrors()[0];
    }

    // Strict mode refuses what tolerant mode accepts.
    wxJSONReader strict(wxJSONREADER_STRICT);
    EXPECT_GT(strict.Parse("// c\n[TRUE, \"a\" \"b\"", nullptr), 2);

    // Hostile nesting ends in an error, not a stack overflow; a flood of errors stops at the limit.
    wxJSONReader reader;
    EXPECT_GT(reader.ParseUtf8(std::string(100000, '['), nullptr), 0);
    wxJSONReader limited(wxJSONREADER_TOLERANT, 30);
    EXPECT_EQ(limited.ParseUtf8("[" + std::string(1000, '?') + "]", nullptr), 31); // 30 plus the stop notice
    std::string dupes = "{";
    for (int i = 0; i < 20000; ++i) {
        dupes += "\"same\": 1, ";
    }
    EXPECT_EQ(limited.ParseUtf8(dupes + "\"same\": 2}", nullptr), 0);
    EXPECT_EQ(limited.GetWarningCount(), 101); // the first 100 and a note, not one per duplicate
}

TEST(JsonReader, DuplicateAndManyMembers)
{
    wxJSONReader reader;
    wxJSONValue v;
    EXPECT_EQ(reader.Parse(R"({"a": 1, "b": 2, "a": 3})", &v), 0);
    EXPECT_EQ(reader.GetWarningCount(), 1);
    EXPECT_EQ(v.Size(), 2);
    EXPECT_EQ(v["a"].AsInt(), 3);

    // A hostile object with very many members must not take quadratic time.
    std::string doc = "{";
    for (int i = 0; i < 100000; ++i) {
        doc += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    }
    doc += "}";
    EXPECT_EQ(reader.ParseUtf8(doc, &v), 0);
    EXPECT_EQ(v.Size(), 100000);
    EXPECT_EQ(v["k99999"].AsInt(), 99999);
    wxJSONValue back;
    EXPECT_EQ(reader.ParseUtf8(wxJSONWriter(wxJSONWRITER_NONE).WriteUtf8(v), &back), 0);
    EXPECT_EQ(back["k5"].AsInt(), 5);
}

// Small objects find a repeated name by a scan and larger ones through an index made when they grow past a
// handful of members: a repeat of an early member must be found on both sides of that change.
TEST(JsonReader, RepeatedNamesAreFoundInObjectsOfEverySize)
{
    for (const int members : { 3, 15, 16, 17, 40 }) {
        std::string doc = "{";
        for (int i = 0; i < members; ++i)
            doc += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
        doc += "\"k0\": \"again\", \"k" + std::to_string(members - 1) + "\": \"last\"}";
        wxJSONReader reader;
        wxJSONValue v;
        ASSERT_EQ(reader.ParseUtf8(doc, &v), 0) << members;
        EXPECT_EQ(reader.GetWarningCount(), 2) << members;
        EXPECT_EQ(v.Size(), members) << members;
        EXPECT_EQ(v["k0"].AsString(), "again") << members;
        EXPECT_EQ(v["k" + std::to_string(members - 1)].AsString(), "last") << members;
        EXPECT_EQ(v.GetMemberNames()[0], "k0") << "a repeat keeps the member's place";
    }
}

// A document with a large array of records (as a drill's performers are) reads the same as a small one: the
// same tree, and a fault anywhere in it reported once, at its own line.
TEST(JsonReader, LargeArraysReadTheSameTreeAndFaults)
{
    wxJSONValue doc;
    doc["type"] = "drill";
    wxJSONValue& records = doc["positionData"];
    for (int p = 0; p < 3000; ++p) {
        wxJSONValue record;
        record["id"] = std::to_string(p);
        record["name"] = wxString::FromUTF8("Zoë \"quoted\" [not] {a} , bracket");
        for (int s = 0; s < 6; ++s) {
            wxJSONValue set;
            set["setId"] = s;
            set["dot"].Append(p * 0.5);
            set["dot"].Append(-s * 1.25);
            set["moves"] = wxJSONValue(wxJSONTYPE_ARRAY);
            record["sets"].Append(std::move(set));
        }
        records.Append(std::move(record));
    }
    const std::string text = wxJSONWriter().WriteUtf8(doc);
    ASSERT_GT(text.size(), size_t(3) << 19); // large enough to be split among threads

    wxJSONReader reader;
    wxJSONValue back;
    ASSERT_EQ(reader.ParseUtf8(text, &back), 0);
    EXPECT_EQ(reader.GetWarningCount(), 0);
    EXPECT_EQ(back, doc);
    EXPECT_EQ(back["positionData"][2999]["sets"][5]["dot"][1].AsDouble(), -6.25);

    // Each fault put into the 2500th record, with what the reader must say about it.
    const size_t record = text.find("\"id\": \"2500\"");
    ASSERT_NE(record, std::string::npos);
    const int line = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(record), '\n')) + 1;
    const struct {
        const char* insert;
        int errors;
        int warnings;
        int faultLine;
    } faults[] = {
        { "\"bad\": 1.2.3, ", 1, 0, line },
        { "\"id\": \"twice\", ", 0, 1, line },
        { "// a comment\n", 0, 0, 0 },
        { "\"open\": [1, 2}, ", 1, 0, line },
        { "\"trailing\": [1, ], ", 0, 1, line },
    };
    for (const auto& f : faults) {
        std::string faulty = text;
        faulty.insert(record, f.insert);
        wxJSONValue v;
        EXPECT_EQ(reader.ParseUtf8(faulty, &v), f.errors) << f.insert << wxJoin(reader.GetErrors(), '\n');
        EXPECT_EQ(reader.GetWarningCount(), f.warnings) << f.insert << wxJoin(reader.GetWarnings(), '\n');
        const wxArrayString& said = f.errors ? reader.GetErrors() : reader.GetWarnings();
        if (f.faultLine > 0 && !said.empty()) {
            EXPECT_TRUE(said[0].Contains(wxString::Format("line %d,", f.faultLine))) << said[0];
        }
        if (f.errors == 0) {
            EXPECT_EQ(v["positionData"].Size(), 3000) << f.insert;
            EXPECT_EQ(v["positionData"][2999], doc["positionData"][2999]) << f.insert;
        }
    }
}

// Texts are held as UTF-8: what is not UTF-8 reads as wxString reads it (nothing from a C string, Latin-1 from a
// document), in values and names alike, and the writer escapes only what the library escapes.
TEST(JsonValue, TextsThatAreNotUtf8)
{
    EXPECT_EQ(wxJSONValue("Zo\xEB").AsString(), "");
    EXPECT_EQ(wxJSONValue(std::string("Zo\xC3\xAB")).AsString(), wxString::FromUTF8("Zoë"));
    wxJSONValue named;
    named[wxString::FromUTF8("Zoë")] = 1;
    EXPECT_EQ(named["Zo\xC3\xAB"].AsInt(), 1) << "a wide and a UTF-8 name are the same member";
    EXPECT_TRUE(named.HasMember("Zo\xC3\xAB"));
    EXPECT_FALSE(named.HasMember("Zo"));

    wxJSONReader reader;
    wxJSONValue v;
    ASSERT_EQ(reader.ParseUtf8("{\"n\xEBme\": \"caf\xE9\", \"plain\": \"a\\\"b\"}", &v), 0);
    EXPECT_EQ(v[wxString::FromUTF8("nëme")].AsString(), wxString::FromUTF8("café"));
    EXPECT_EQ(wxJSONWriter(wxJSONWRITER_NONE).WriteUtf8(v), "{\"n\xC3\xABme\":\"caf\xC3\xA9\",\"plain\":\"a\\\"b\"}");
}

TEST(JsonReader, StreamInputHandlesBomAndLatin1)
{
    const char bom[] = "\xEF\xBB\xBF{\"n\": \"Zo\xC3\xAB\"}";
    wxMemoryInputStream in(bom, sizeof bom - 1);
    wxJSONReader reader;
    wxJSONValue v;
    EXPECT_EQ(reader.Parse(in, &v), 0);
    EXPECT_EQ(v["n"].AsString(), wxString::FromUTF8("Zoë"));

    const char latin[] = "{\"n\": \"Zo\xEB\"}";
    wxMemoryInputStream in2(latin, sizeof latin - 1);
    EXPECT_EQ(reader.Parse(in2, &v), 0);
    EXPECT_EQ(reader.GetWarningCount(), 1);
    EXPECT_EQ(v["n"].AsString(), wxString::FromUTF8("Zoë"));
}

TEST(JsonWriter, RoundTripKeepsTypesAndText)
{
    wxJSONValue root;
    root["int"] = 3;
    root["double"] = 3.0;
    root["frac"] = 0.1;
    root["neg"] = -2.5e-7;
    root["bool"] = false;
    root["null"] = wxJSONValue();
    root["text"] = wxString::FromUTF8("小号 \"quoted\"\n\ttab \\ back");
    root["list"].Append(1).Append(2); // Append returns the new element, which becomes an array
    root["empty"] = wxJSONValue(wxJSONTYPE_ARRAY);
    root["obj"]["x"] = 1.5f;

    for (int style :
        { int(wxJSONWRITER_STYLED | wxJSONWRITER_TAB_INDENT), int(wxJSONWRITER_NONE), int(wxJSONWRITER_STYLED) }) {
        wxString text;
        wxJSONWriter(style).Write(root, text);
        wxJSONValue back;
        wxJSONReader reader(wxJSONREADER_STRICT);
        ASSERT_EQ(reader.Parse(text, &back), 0) << text;
        EXPECT_EQ(back, root) << text;
        EXPECT_TRUE(back["double"].IsDouble()) << "3.0 must stay a double";
        EXPECT_TRUE(back["int"].IsInt());
        EXPECT_DOUBLE_EQ(back["frac"].AsDouble(), 0.1);
        EXPECT_EQ(back["text"].AsString(), root["text"].AsString());
    }

    wxString styled;
    wxJSONWriter().Write(root, styled);
    EXPECT_TRUE(styled.StartsWith("{\n\t\"int\": 3,\n\t\"double\": 3.0,")) << styled;
    EXPECT_TRUE(styled.Contains("\n\t\t\"x\": 1.5\n\t}")) << styled;
    wxString compact;
    wxJSONWriter(wxJSONWRITER_NONE).Write(root["list"], compact);
    EXPECT_EQ(compact, "[[2]]"); // the element 1 became the array [2]

    wxStringOutputStream out;
    wxJSONWriter().Write(root["text"], out);
    EXPECT_EQ(out.GetString(), "\"" + wxString::FromUTF8("小号 \\\"quoted\\\"\\n\\ttab \\\\ back") + "\"");
}

// An escape before a byte of a multi-byte character is warned about by the byte's value: formatting the byte as a
// character of its own would trip the toolkit's assertion (a dialog in the program) on a crafted file.
TEST(JsonReader, AnUnknownEscapeBeforeANonAsciiByteIsWarnedAboutByItsValue)
{
    static int asserts = 0;
    asserts = 0;
    const wxAssertHandler_t kept = wxSetAssertHandler(
        [](const wxString&, int, const wxString&, const wxString&, const wxString&) { ++asserts; });
    wxJSONReader reader;
    wxJSONValue v;
    const int errors = reader.ParseUtf8("[\"a\\\xC3\xA9\"]", &v);
    wxSetAssertHandler(kept);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(asserts, 0);
    ASSERT_EQ(reader.GetWarnings().size(), 1u);
    EXPECT_NE(reader.GetWarnings()[0].Find("0xC3"), wxNOT_FOUND) << reader.GetWarnings()[0];
    EXPECT_EQ(v[0].StringUtf8(), "a\xC3\xA9");
}
