// The show and its productions: list operations, the show file, the "productionData" object and finding a
// show file that has moved.

#include "FilesFixture.h"

#include "files/ShowFile.h"
#include "platform/json/wxJSONValue.h"

#include <boost/archive/text_oarchive.hpp>

using namespace filestest;

namespace {

class ShowFileTest : public FilesFixture { };

ProductionInfo Titled(std::initializer_list<const char*> titles)
{
    ProductionInfo info;
    info.SetSegmentCount(static_cast<int>(titles.size()));
    int i = 0;
    for (const char* t : titles)
        info.GetSegment(i++)->SetTitle(t);
    return info;
}

} // namespace

TEST(ProductionInfo, NewClearAndLookups)
{
    ProductionInfo info;
    ASSERT_EQ(info.GetSegmentCount(), 1);
    EXPECT_EQ(info.GetCurrentSegment()->GetTitle(), "Best Drill Ever");
    EXPECT_EQ(info.GetCurrentSegment()->GetStartingSet(), 1);
    EXPECT_EQ(info.GetCurrentSegment()->GetStartingRehearsalMarkLetter(), 'A');
    info.Clear();
    EXPECT_EQ(info.GetCurrentSegment(), nullptr);

    ProductionInfo three = Titled({ "Opener", "Ballad", "Opener" });
    EXPECT_EQ(three.FindSegmentByTitle("Opener"), 2);
    EXPECT_EQ(three.FindSegmentByTitle("opener"), -1);
    three.SetSegmentCount(5);
    three.SetCurrentSegment(3);
    three.SetSegmentCount(1);
    EXPECT_EQ(three.GetCurrentSegmentIndex(), 3);
    EXPECT_EQ(three.GetCurrentSegment(), nullptr) << "a stale index names no segment";
    EXPECT_EQ(&three.EnsureCurrentSegment(), three.GetSegment(0));
}

TEST(ProductionInfo, RemoveAndMoveKeepTheCurrentIndex)
{
    struct Case {
        int current, removed, want;
    };
    for (const Case c : { Case { 2, 0, 1 }, Case { 2, 1, 1 }, Case { 1, 1, 0 }, Case { 0, 2, 0 } }) {
        ProductionInfo info = Titled({ "A", "B", "C" });
        info.SetCurrentSegment(c.current);
        info.RemoveSegment(c.removed);
        EXPECT_EQ(info.GetCurrentSegmentIndex(), c.want) << c.current << " " << c.removed;
    }
    crvtest::LogRecorder log;
    ProductionInfo info = Titled({ "A", "B", "C" });
    info.SetCurrentSegment(1);
    EXPECT_TRUE(info.MoveSegmentUp(1));
    EXPECT_EQ(info.GetCurrentSegmentIndex(), 0);
    EXPECT_EQ(info.GetSegment(0)->GetTitle(), "B");
    EXPECT_FALSE(info.MoveSegmentUp(0));
    EXPECT_FALSE(info.MoveSegmentDown(2));
    EXPECT_TRUE(info.MoveSegmentDown(0));
    EXPECT_EQ(info.GetCurrentSegmentIndex(), 1);
    EXPECT_EQ(log.Count("ProductionInfo::MoveSegmentUp(0) loc is too small.", wxLOG_Error), 1);
    EXPECT_EQ(log.Count("ProductionInfo::MoveSegmentDown(2) loc is too big.", wxLOG_Error), 1);
    ProductionInfo one = Titled({ "A" });
    one.RemoveSegment(0);
    EXPECT_EQ(one.GetSegmentCount(), 0);
}

TEST(ProductionInfo, TitlesAndMerging)
{
    ProductionInfo info = Titled({ "Opener", "Ballad" });
    EXPECT_FALSE(info.SetSegmentTitle("", 0));
    EXPECT_FALSE(info.SetSegmentTitle("Ballad", 0));
    EXPECT_TRUE(info.SetSegmentTitle("Opener", 0));

    ProductionSegment known;
    known.SetTitle("Ballad");
    known.SetWriter("someone else");
    info.MergeSegment(known);
    EXPECT_EQ(info.GetCurrentSegmentIndex(), 1);
    EXPECT_EQ(info.GetSegment(1)->GetWriter(), "") << "a known title changes nothing of the stored segment";

    ProductionSegment fresh;
    fresh.SetTitle("Closer");
    fresh.SetStartingSet(7);
    fresh.SetStartingRehearsalMarkLetter('K');
    fresh.SetMusicPath("/m.mp3");
    info.MergeSegment(fresh);
    EXPECT_EQ(info.GetSegmentCount(), 3);
    EXPECT_EQ(info.GetCurrentSegmentIndex(), 2);
    EXPECT_EQ(*info.GetCurrentSegment(), fresh);
}

TEST_F(ShowFileTest, ShowFileRoundTripWithNotesAndSegments)
{
    BuildRichDrill();
    show.SetNotes("line 1\nline 2");
    ASSERT_TRUE(ShowFile::SaveProductionInfo(Path("show"), show));
    const wxString path = Path("show.Crv");
    EXPECT_EQ(show.GetProductionPath(), path);
    EXPECT_EQ(show.GetSegment(0)->GetProductionPath(), path);
    const std::string bytes = ReadBytes(path);
    EXPECT_NE(bytes.find("13 line 1\x0Fline 2"), std::string::npos);

    ProductionInfo read;
    ASSERT_TRUE(ShowFile::LoadProductionInfo(path, m_folder, true, read));
    EXPECT_EQ(read.GetName(), "Night Show");
    EXPECT_EQ(read.GetEnsemble(), "City Band");
    EXPECT_EQ(read.GetNotes(), "line 1\nline 2");
    ASSERT_EQ(read.GetSegmentCount(), 2);
    EXPECT_EQ(read.GetCurrentSegmentIndex(), 0);
    EXPECT_EQ(*read.GetSegment(1), *show.GetSegment(1));

    EXPECT_EQ(ShowFile::WithShowExtension("a"), "a.Crv");
    EXPECT_EQ(ShowFile::WithShowExtension("a.crv"), "a.crv.Crv");
    EXPECT_EQ(ShowFile::WithShowExtension("a.Crv"), "a.Crv");
}

TEST_F(ShowFileTest, OlderSegmentVersionsDefaultTheNumbering)
{
    // Hand-made segment records of class versions 0 and 1, read as the drill file reads them.
    const std::pair<std::string, std::pair<int, char>> cases[] = {
        { "22 serialization::archive 18 0 0 5 Title 0  0  0  0  0 ", { 1, 'A' } },
        { "22 serialization::archive 18 0 1 5 Title 0  0  0  0  0  4", { 4, 'A' } },
        { "22 serialization::archive 18 0 2 5 Title 0  0  0  0  0  4 67", { 4, 'C' } },
    };
    for (const auto& [text, want] : cases) {
        std::istringstream in(text);
        boost::archive::text_iarchive ar(in);
        ProductionSegment s;
        ar >> s;
        EXPECT_EQ(s.GetTitle(), "Title");
        EXPECT_EQ(s.GetStartingSet(), want.first) << text;
        EXPECT_EQ(s.GetStartingRehearsalMarkLetter(), want.second) << text;
    }
}

TEST_F(ShowFileTest, DamagedShowFileLeavesTheShowAsItWas)
{
    BuildRichDrill();
    ASSERT_TRUE(ShowFile::SaveProductionInfo(Path("good.Crv"), show));
    const std::string good = ReadBytes(Path("good.Crv"));
    for (const std::string& bad : { std::string("garbage"), good.substr(0, good.size() - 5),
             good.substr(0, good.size() / 2), std::string("22 serialization::archive 18 0 1 ") }) {
        WriteBytes(Path("bad.Crv"), bad);
        ProductionInfo current = show;
        current.SetProductionPath("/kept.Crv");
        EXPECT_FALSE(ShowFile::LoadProductionInfo(Path("bad.Crv"), m_folder, true, current));
        EXPECT_EQ(current.GetSegmentCount(), 2);
        EXPECT_EQ(current.GetName(), "Night Show");
        EXPECT_EQ(current.GetProductionPath(), "/kept.Crv");
        EXPECT_EQ(ReadBytes(Path("bad.Crv")), bad);
    }
    // A segment list whose class id is not the segment's is refused, not handed to the archive library.
    std::string forged = good;
    const size_t at = forged.find(" 2 0 2 ");
    ASSERT_NE(at, std::string::npos);
    forged.replace(at, 7, " 9 0 2 ");
    WriteBytes(Path("forged.Crv"), forged);
    EXPECT_FALSE(ShowFile::LoadProductionInfo(Path("forged.Crv"), m_folder, true, show));
}

TEST_F(ShowFileTest, MovedShowFileIsFoundAndOffered)
{
    BuildRichDrill();
    const wxString inDrills = crv::misc::GetDrillsDir(true) + "moved.Crv";
    ASSERT_TRUE(ShowFile::SaveProductionInfo(inDrills, show));
    ASSERT_TRUE(ShowFile::SaveProductionInfo(Path("moved.Crv"), show));

    ProductionInfo read;
    dialogs.answers = { crv::FileDialogs::Answer::Yes };
    ASSERT_TRUE(ShowFile::LoadProductionInfo("/gone/moved.Crv", m_folder, false, read));
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_TRUE(dialogs.asked[0].Contains(inDrills)) << "the Drills folder wins over the drill's folder";
    EXPECT_EQ(read.GetProductionPath(), inDrills);
    EXPECT_EQ(read.GetSegment(1)->GetProductionPath(), inDrills);

    ProductionInfo declined;
    declined.SetName("unchanged");
    dialogs.answers = { crv::FileDialogs::Answer::No };
    EXPECT_FALSE(ShowFile::LoadProductionInfo("/gone/moved.Crv", m_folder, true, declined));
    EXPECT_EQ(declined.GetName(), "unchanged");
    EXPECT_EQ(log.Count("user did not load the .Crv file."), 1);

    ProductionInfo relative;
    EXPECT_TRUE(ShowFile::LoadProductionInfo("Drills/moved.Crv", "/elsewhere", true, relative));
    EXPECT_EQ(relative.GetName(), "Night Show");

    log.lines.clear();
    EXPECT_FALSE(ShowFile::LoadProductionInfo("", m_folder, true, relative));
    EXPECT_EQ(log.Count("path is not a valid show file", wxLOG_Error), 1);
    EXPECT_EQ(log.Count("Looking in other directories.", wxLOG_Error), 1);
    EXPECT_EQ(log.Count("even in expanded directory search", wxLOG_Error), 1);
}

TEST(ProductionJson, ProductionDataBothWays)
{
    ProductionInfo info;
    info.SetName("Show");
    info.SetEnsemble("Band");
    info.SetNotes("a\nb");
    info.GetCurrentSegment()->SetTitle("Opener");
    info.GetCurrentSegment()->SetWriter("W");
    info.GetCurrentSegment()->SetStartingSet(3);
    info.GetCurrentSegment()->SetStartingRehearsalMarkLetter('D');
    wxJSONValue root(wxJSONTYPE_OBJECT);
    root["productionData"]["stale"] = 1;
    const wxDateTime before = wxDateTime::Now();
    info.EmitJson(root);
    const wxDateTime after = wxDateTime::Now();
    const wxJSONValue& data = root["productionData"];
    EXPECT_FALSE(data.HasMember("stale"));
    EXPECT_EQ(data["startingRehearsalMarkLetter"].AsString(), "D");
    wxDateTime written;
    wxString::const_iterator end;
    ASSERT_TRUE(written.ParseISOCombined(data["saveDate"].AsString(), 'T'));
    // Stamped while it was written (the stamp keeps whole seconds).
    EXPECT_GE(written, before - wxTimeSpan::Second());
    EXPECT_LE(written, after + wxTimeSpan::Second());

    ProductionInfo read;
    ProductionSegment segment;
    segment.ConvertJson(data);
    read.ConvertJson(data);
    EXPECT_EQ(read.GetNotes(), "a\nb");
    EXPECT_EQ(read.GetEnsemble(), "Band");
    EXPECT_EQ(segment.GetTitle(), "Opener");
    EXPECT_EQ(segment.GetStartingSet(), 3);
    EXPECT_EQ(segment.GetStartingRehearsalMarkLetter(), 'D');

    wxJSONValue sparse(wxJSONTYPE_OBJECT);
    sparse["startingRehearsalMarkLetter"] = "XY";
    ProductionSegment partial;
    partial.ConvertJson(sparse);
    EXPECT_EQ(partial.GetStartingRehearsalMarkLetter(), 'X');
    EXPECT_EQ(partial.GetTitle(), "Best Drill Ever") << "a missing title is not the text \"null\"";
    ProductionSegment none;
    none.ConvertJson(wxJSONValue(wxJSONTYPE_OBJECT));
    EXPECT_EQ(none.GetStartingRehearsalMarkLetter(), 'A');
}
