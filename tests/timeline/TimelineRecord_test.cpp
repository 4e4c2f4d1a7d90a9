// The timeline record at the end of the drill file: the round trip through the program's own reader (the child
// reader included), drills written before the record existed, damaged items, and the music path as outside input.

#include "files/FilesFixture.h"

#include "files/DrillDocument.h"
#include "files/IsolatedReader.h"
#include "files/ProductionSegment.h"
#include "timeline/TimelineModel.h"

#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <wx/filename.h>

#include <cstdlib>
#include <iterator>
#include <sstream>

namespace timelinetest {

// A drill of document class version 2, laid out as that version wrote it: after the timeline record a second
// timeline section (music flag, music path, timeline length, music start).
struct OldDrill {
    wxString music;
    template <class Archive> void serialize(Archive& ar, const unsigned int /*version*/)
    {
        const float format = 0.9f;
        ar << format;
        const ProductionSegment segment;
        ar << segment;
        PerformerListSingleton::GetInstance().SaveToArchive(ar);
        const wxString noCanvas = "NONE";
        ar << noCanvas;
        DrillSetListSingleton::GetInstance().SaveToArchive(ar);
        crv::ports::Timeline().SaveTimeline(ar);
        const bool hasMusic = true;
        const int length = 4321, start = 99;
        ar << hasMusic << music << length << start;
    }
};

} // namespace timelinetest

BOOST_CLASS_VERSION(timelinetest::OldDrill, 2)
BOOST_CLASS_TRACKING(timelinetest::OldDrill, boost::serialization::track_never)

namespace timelinetest {
namespace {

using Ints = std::vector<int>;

class TimelineRecordTest : public filestest::FilesFixture {
protected:
    void SetUp() override
    {
        FilesFixture::SetUp();
        Model().Reset();
    }
    void TearDown() override
    {
        Model().Reset();
        crv::misc::SetMissingFileAsker([](wxString&) { return false; });
        FilesFixture::TearDown();
    }
    static crv::TimelineModel& Model() { return crv::TimelineModel::GetInstance(); }

    struct Record {
        bool musicLoaded;
        Ints setPositions, setTimes;
        wxString music;
        long long length, start;
        bool operator==(const Record& o) const
        {
            return musicLoaded == o.musicLoaded && setPositions == o.setPositions && setTimes == o.setTimes
                && music == o.music && length == o.length && start == o.start;
        }
    };
    static Record Current()
    {
        const crv::TimelineModel& m = Model();
        return { m.IsMusicLoaded(), m.GetSetPositions(), m.GetSetTimes(), m.GetMusicPath(), m.GetTimelineLengthMs(),
            m.GetMusicStartMs() };
    }
    // The drill read back into a different program state.
    DrillReadResult ReadBack(const wxString& path)
    {
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        Model().Reset();
        Sets().AddNewSet(16, -1, false, true);
        ProductionInfo fresh;
        fresh.Clear();
        return DrillDocument::ReadFile(path, fresh);
    }
    // The music path as the record's reader resolves it.
    wxString ResolveThroughRecord(const wxString& stored)
    {
        Model().SetMusicPath(stored);
        std::ostringstream out;
        {
            boost::archive::text_oarchive ar(out);
            Model().WriteRecord(ar);
        }
        Model().Reset();
        std::istringstream in(out.str());
        boost::archive::text_iarchive ar(in);
        Model().ReadRecord(ar);
        return Model().GetMusicPath();
    }
    wxString MakeFile(const wxString& path)
    {
        wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        WriteBytes(path, "ID3");
        return path;
    }
};

// A drill written where no timeline is attached (a tool, a test) reads whole where the timeline is, which refuses
// a record cut after its first item; and the record written without the timeline takes a whole one with music.
TEST_F(TimelineRecordTest, RecordsWrittenWithAndWithoutTheTimelineReadEitherWay)
{
    const crv::ports::TimelinePort& port = crv::ports::Timeline();
    std::ostringstream bare;
    {
        boost::archive::text_oarchive ar(bare);
        port.SaveTimeline.CallDefault(ar);
    }
    {
        std::istringstream in(bare.str());
        boost::archive::text_iarchive ar(in);
        EXPECT_NO_THROW(Model().ReadRecord(ar, false));
        EXPECT_FALSE(Model().IsMusicLoaded());
        EXPECT_TRUE(Model().GetMusicPath().empty());
    }
    Model().GetSetTimes() = { 0, 1500, 3000 };
    Model().SetMusicLoaded(true);
    Model().SetMusicPath(MakeFile(Path("music/song.mp3")));
    std::ostringstream whole;
    {
        boost::archive::text_oarchive ar(whole);
        Model().WriteRecord(ar);
    }
    std::istringstream in(whole.str());
    boost::archive::text_iarchive ar(in);
    EXPECT_NO_THROW(port.LoadTimeline.CallDefault(ar, false));
    int beyond = 0;
    EXPECT_THROW(ar >> beyond, boost::archive::archive_exception) << "the whole record is read";
}

TEST_F(TimelineRecordTest, EveryItemSurvivesTheProgramsOwnLoad)
{
    ASSERT_TRUE(crv::IsolatedReader::IsEnabled()) << "the child reader takes part";
    BuildDrill(3, 3);
    Model().GetSetTimes() = { 0, 4000, 9000 };
    Model().SetMusicLoaded(true);
    Model().SetMusicPath(MakeFile(Path("music/Opener Ä.mp3")));
    Model().SetMusicStartMs(1234);
    Model().GetContentWidth();
    Model().CalculateSetAndCount();
    const Record before = Current();
    ASSERT_EQ(before.length, 9000);
    ASSERT_TRUE(DrillDocument::WriteFile(Path("music.drl"), show));

    const DrillReadResult r = ReadBack(Path("music.drl"));
    ASSERT_TRUE(r.IsOk()) << r.errorText;
    EXPECT_TRUE(Current() == before);
    EXPECT_EQ(Model().GetPlaybackRange().GetEnd(), CountPosition(3, 0, 0));
    EXPECT_TRUE(Model().GetPlaybackRangeLock(1));
    ASSERT_TRUE(DrillDocument::WriteFile(Path("again.drl"), show));
    EXPECT_EQ(ReadBytes(Path("again.drl")), ReadBytes(Path("music.drl")));
}

TEST_F(TimelineRecordTest, TheSavedLengthIsTheDrillsOwnEvenBeforeThePanePaintsIt)
{
    BuildDrill(3, 3);
    Model().GetSetTimes() = { 0, 4000, 9000 };
    Model().SetMusicLoaded(true);
    ASSERT_EQ(Model().GetTimelineLengthMs(), 0) << "nothing has measured the strip yet";
    ASSERT_TRUE(DrillDocument::WriteFile(Path("unpainted.drl"), show));
    const DrillReadResult r = ReadBack(Path("unpainted.drl"));
    ASSERT_TRUE(r.IsOk()) << r.errorText;
    EXPECT_EQ(Model().GetTimelineLengthMs(), 9000);
}

TEST_F(TimelineRecordTest, ADrillEndingWithTheEarlierPlaceholderRecordOpens)
{
    const wxString fixture = wxString(crvtest::SourceDir()) + "/tests/fixtures/timeline/placeholder-record.drl";
    const DrillReadResult r = ReadBack(fixture);
    ASSERT_TRUE(r.IsOk()) << r.errorText;
    ASSERT_EQ(Sets().GetNumberOfSets(), 3);
    EXPECT_EQ(Sets().GetTotalCountsForSet(2), 12);
    EXPECT_FLOAT_EQ(Sets().GetTempo(3), 96.0f);
    EXPECT_FALSE(Model().IsMusicLoaded());
    EXPECT_TRUE(Model().GetSetTimes().empty());
    EXPECT_EQ(Model().GetSetPositions().size(), 3u);
}

TEST_F(TimelineRecordTest, OnlyAnOlderWritersDrillMayEndWithThePlaceholder)
{
    // Today's writer puts the format version in its shortest form and always writes the whole record, so its drill
    // ending where the placeholder ended is cut, not old.
    const wxString fixture = wxString(crvtest::SourceDir()) + "/tests/fixtures/timeline/placeholder-record.drl";
    const std::string older = ReadBytes(fixture);
    const std::string libraryForm = " 30 8.999999762e-01 ";
    const size_t at = older.find(libraryForm);
    ASSERT_NE(at, std::string::npos);
    const std::string today = older.substr(0, at) + " 30 0.9 " + older.substr(at + libraryForm.size());
    WriteBytes(Path("today.drl"), today);
    EXPECT_TRUE(ReadBack(fixture).IsOk());
    const DrillReadResult r = ReadBack(Path("today.drl"));
    EXPECT_EQ(r.status, DrillReadResult::ArchiveError);
    EXPECT_FALSE(r.message.empty());
}

TEST_F(TimelineRecordTest, ADrillCutInsideItsTimelineRecordIsRefused)
{
    // Music opened but not synchronised: the flag before the lists is false, as in the placeholder.
    BuildDrill(3, 3);
    Model().SetMusicPath(MakeFile(Path("music/song.mp3")));
    Model().SetMusicStartMs(1234);
    ASSERT_FALSE(Model().IsMusicLoaded());
    const std::string whole = DrillDocument::WriteToString(show);
    const size_t record = whole.rfind(" 0 1 0 ");
    ASSERT_NE(record, std::string::npos);
    for (const bool isolated : { true, false }) {
        crv::IsolatedReader::SetEnabled(isolated);
        for (size_t end = record + 1; end < whole.size(); ++end) {
            if (whole[end] != ' ')
                continue;
            SCOPED_TRACE(
                std::string(isolated ? "child, " : "direct, ") + "...[" + whole.substr(record, end - record) + "]");
            WriteBytes(Path("cut.drl"), whole.substr(0, end));
            const wxLogNull quiet;
            EXPECT_FALSE(ReadBack(Path("cut.drl")).IsOk());
        }
    }
    crv::IsolatedReader::SetEnabled(true);
}

TEST_F(TimelineRecordTest, TheSecondTimelineSectionOfOldDrillsSurvivesTheChildReader)
{
    ASSERT_TRUE(crv::IsolatedReader::IsEnabled());
    BuildDrill(2, 2);
    OldDrill old { MakeFile(Path("old song.mp3")) };
    std::ostringstream out;
    {
        boost::archive::text_oarchive ar(out);
        ar << static_cast<const OldDrill&>(old);
    }
    WriteBytes(Path("old.drl"), out.str());
    const DrillReadResult r = ReadBack(Path("old.drl"));
    ASSERT_TRUE(r.IsOk()) << r.errorText;
    EXPECT_EQ(Sets().GetNumberOfSets(), 2);
    EXPECT_EQ(Model().GetMusicPath(), old.music);
    EXPECT_EQ(Model().GetTimelineLengthMs(), 4321);
    EXPECT_EQ(Model().GetMusicStartMs(), 99);
}

TEST_F(TimelineRecordTest, DamagedTimingLoadsWithoutHarm)
{
    struct Case {
        const char* name;
        Ints times;
    };
    const Case cases[] = {
        { "intervals shorter than their counts", { 0, 3, 6 } },
        { "times running backwards", { 9000, 100, 50 } },
        { "fewer times than sets", { 0 } },
        { "more times than sets", { 0, 4000, 8000, 12000, 16000 } },
    };
    for (const Case& c : cases) {
        Model().Reset();
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        BuildDrill(2, 3);
        Model().GetSetTimes() = c.times;
        Model().SetMusicLoaded(true);
        ASSERT_TRUE(DrillDocument::WriteFile(Path("timing.drl"), show)) << c.name;
        const DrillReadResult r = ReadBack(Path("timing.drl"));
        ASSERT_TRUE(r.IsOk()) << c.name << ": " << r.errorText;
        Model().CalculateTempoForAllSets();
        for (int set = 1; set <= 3; ++set) {
            EXPECT_GE(Sets().GetTempo(set), 40.0f) << c.name;
            EXPECT_LE(Sets().GetTempo(set), 300.0f) << c.name;
            for (int count = 0; count <= 9; ++count)
                Model().GetTimeAtSetAndCount(set, count);
        }
        EXPECT_GE(Model().GetSetTimes().size(), 3u) << c.name;
    }

    // A list size no drill can have is refused as damage, not allocated.
    Model().Reset();
    std::ostringstream out;
    {
        boost::archive::text_oarchive ar(out);
        Model().WriteRecord(ar);
    }
    for (const char* size : { "-7", "2000000000" }) {
        std::istringstream tokens(out.str());
        std::vector<std::string> words { std::istream_iterator<std::string>(tokens), {} };
        words.at(6) = size; // after the header, the class's tracking and version, and the music flag
        std::string text;
        for (const std::string& w : words)
            text += w + " ";
        std::istringstream in(text);
        boost::archive::text_iarchive ar(in);
        EXPECT_THROW(Model().ReadRecord(ar), std::runtime_error) << size;
    }
}

TEST_F(TimelineRecordTest, TheMusicPathIsTakenOnlyAsAnExistingFile)
{
    const wxString home = wxString::FromUTF8(std::getenv("HOME"));
    const wxString song = MakeFile(home + "/song.mp3");
    const wxString moved = MakeFile(crv::misc::GetMusicDir(true) + "moved.mp3");
    const wxString chosen = MakeFile(Path("chosen.mp3"));
    std::vector<wxString> asked;
    wxString answer;
    crv::misc::SetMissingFileAsker([&](wxString& path) {
        asked.push_back(path);
        if (answer.empty())
            return false;
        path = answer;
        return true;
    });
    struct Case {
        const char* name;
        wxString stored, answer, resolved;
        bool asks;
    };
    const Case cases[] = {
        { "an existing file", song, "", song, false },
        { "a folder", Path(""), "", "", true },
        { "a home folder abbreviation", "~/song.mp3", "", "", true },
        { "an environment variable", "$HOME/song.mp3", "", "", true },
        { "moved into the Music folder", "/gone/away/moved.mp3", "", moved, false },
        { "missing, the user finds it", "/gone/lost.mp3", chosen, chosen, true },
        { "missing, the user picks a folder", "/gone/lost.mp3", Path(""), "", true },
    };
    for (const Case& c : cases) {
        asked.clear();
        answer = c.answer;
        EXPECT_EQ(ResolveThroughRecord(c.stored), c.resolved) << c.name;
        ASSERT_EQ(asked.size(), c.asks ? 1u : 0u) << c.name;
        if (c.asks)
            EXPECT_EQ(asked[0], c.stored) << c.name << ": asked with the text as it stands";
    }
}

} // namespace
} // namespace timelinetest
