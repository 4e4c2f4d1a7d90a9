// Saving, opening and starting drills: extensions, the show file asked for or written first, the saved mark,
// version refusal and the production switch of the show manager.

#include "FilesFixture.h"

#include "field/BullPen.h"
#include "files/DrillDocument.h"
#include "files/DrillFiles.h"
#include "files/ShowFile.h"
#include "model/PerformerGroup.h"
#include "undo/UndoAction.h"

#include "foundation/SlabPool.h"

#include <cstdint>
#include <set>

using namespace filestest;

namespace {

class DrillFilesTest : public FilesFixture { };

struct NoOpAction : UndoAction {
    NoOpAction()
        : UndoAction("UndoAction")
    {
    }
    void HandleUndo() override { }
};

} // namespace

TEST(DrillFilesNames, ExtensionsAndOpenRouting)
{
    const std::pair<const char*, const char*> drl[] = { { "Opener", "Opener.drl" }, { "Opener.DRL", "Opener.DRL.drl" },
        { "Show.final", "Show.final.drl" }, { "a.drl", "a.drl" } };
    for (const auto& [in, out] : drl)
        EXPECT_EQ(DrillFiles::WithDrillExtension(in), out);
    using K = DrillFiles::OpenKind;
    const std::pair<const char*, K> kinds[] = { { "a.drl", K::Drill }, { "a.DRL", K::Unknown },
        { "a.Corvanta", K::ShowArchive }, { "a.corvanta", K::Unknown }, { "a.Crv", K::ShowFile }, { "a", K::Unknown } };
    for (const auto& [path, kind] : kinds)
        EXPECT_EQ(DrillFiles::ClassifyOpenPath(path), kind) << path;
    EXPECT_EQ(DrillFiles::OpenRefusalText(K::Unknown), "That file type cannot be opened.");
    EXPECT_TRUE(DrillFiles::OpenRefusalText(K::ShowFile).StartsWith("You cannot open a .Crv file directly."));
}

TEST_F(DrillFilesTest, SaveWritesShowFileFirstThenTheDrill)
{
    BuildRichDrill();
    UndoSingleton::GetInstance().AddUndo(std::make_unique<NoOpAction>());
    ASSERT_FALSE(UndoSingleton::GetInstance().IsSaved());
    dialogs.savePaths = { Path("show") };
    wxString written;
    ASSERT_TRUE(DrillFiles::Save(m_folder + "\\Opener", show, &written));
    EXPECT_TRUE(wxString(written).EndsWith("Opener.drl"));
    EXPECT_TRUE(wxFileName::FileExists(Path("Opener.drl")));
    EXPECT_TRUE(wxFileName::FileExists(Path("show.Crv")));
    EXPECT_EQ(show.GetCurrentSegment()->GetFilename(), "Opener.drl");
    EXPECT_TRUE(UndoSingleton::GetInstance().IsSaved());
    ASSERT_EQ(hooks.recent.size(), 1u);
    EXPECT_GE(hooks.settingsSaved, 1);
    EXPECT_TRUE(show.GetSaveDate().IsValid());
    EXPECT_EQ(dialogs.shown.size(), 1u) << "the notice before the show-file question";

    // The show file lists the drill where it was saved, and the drill carries the same segment.
    ProductionInfo fromShow;
    ASSERT_TRUE(ShowFile::LoadProductionInfo(Path("show.Crv"), m_folder, true, fromShow));
    EXPECT_EQ(fromShow.GetSegment(1)->GetFilename(), "Opener.drl");
    ProductionSegment fromDrill;
    ASSERT_TRUE(DrillDocument::ReadSegment(Path("Opener.drl"), fromDrill));
    EXPECT_EQ(fromDrill, *fromShow.GetSegment(1));

    // With a show file in place the next save asks nothing.
    dialogs.asked.clear();
    ASSERT_TRUE(DrillFiles::Save(Path("Opener.drl"), show));
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(DrillFilesTest, CancelledShowFileStillSavesTheDrill)
{
    BuildDrill(2, 2);
    ASSERT_TRUE(DrillFiles::Save(Path("a"), show));
    EXPECT_TRUE(wxFileName::FileExists(Path("a.drl")));
    EXPECT_TRUE(show.GetProductionPath().empty());
    EXPECT_TRUE(DrillFiles::IsSaveNeeded(true, show)) << "no show file yet";
}

TEST_F(DrillFilesTest, FailedSaveMarksNothing)
{
    BuildDrill(2, 2);
    UndoSingleton::GetInstance().AddUndo(std::make_unique<NoOpAction>());
    wxFileName::Mkdir(Path("a.drl"));
    EXPECT_FALSE(DrillFiles::Save(Path("a"), show));
    EXPECT_FALSE(UndoSingleton::GetInstance().IsSaved());
    EXPECT_TRUE(hooks.recent.empty());
}

TEST_F(DrillFilesTest, IsSaveNeeded)
{
    DrillFiles::NewDrill(show);
    EXPECT_FALSE(DrillFiles::IsSaveNeeded(false, show)) << "an empty new drill";
    UndoSingleton::GetInstance().AddUndo(std::make_unique<NoOpAction>());
    EXPECT_TRUE(DrillFiles::IsSaveNeeded(false, show));
    UndoSingleton::GetInstance().SetSaved(true);
    BuildDrill(1, 1);
    EXPECT_TRUE(DrillFiles::IsSaveNeeded(false, show)) << "performers and no drill file";
    ASSERT_TRUE(ShowFile::SaveProductionInfo(Path("s.Crv"), show));
    EXPECT_FALSE(DrillFiles::IsSaveNeeded(true, show));
    wxRemoveFile(Path("s.Crv"));
    EXPECT_TRUE(DrillFiles::IsSaveNeeded(true, show)) << "the show file was deleted";
}

TEST_F(DrillFilesTest, NewDrillIsOneSetOfEightCounts)
{
    BuildRichDrill();
    PerformerGroup row;
    row.Insert(Performers().GetPerformerList().front());
    Gui::GetInstance()->GetBullPen().InsertGroup(&row);
    ASSERT_EQ(Gui::GetInstance()->GetBullPen().GetLines().size(), 1u);
    DrillFiles::NewDrill(show);
    // The old drill's bull-pen rows go with its performers.
    EXPECT_TRUE(Gui::GetInstance()->GetBullPen().GetLines().empty());
    ASSERT_EQ(Sets().GetNumberOfSets(), 1);
    EXPECT_EQ(Sets().GetTotalCountsForSet(1), 8);
    EXPECT_FLOAT_EQ(Sets().GetTempo(1), 160.0f);
    EXPECT_EQ(Performers().GetPerformerCount(), 0);
    EXPECT_EQ(show.GetSegmentCount(), 1);
    EXPECT_EQ(show.GetCurrentSegment()->GetTitle(), "Best Drill Ever");
    EXPECT_EQ(Gui::GetInstance()->GetCanvasName(), "NONE");
    EXPECT_EQ(Gui::GetInstance()->GetFieldType(), 417);
}

TEST_F(DrillFilesTest, LoadReadsTheShowAndPointsTheSegmentAtTheFile)
{
    BuildRichDrill();
    // The sets are numbered from the production's starting set.
    Sets().SetStartingSet(show.GetCurrentSegment()->GetStartingSet());
    dialogs.savePaths = { Path("show.Crv") };
    ASSERT_TRUE(DrillFiles::Save(Path("Ballad.drl"), show));
    const std::string before = Snapshot();
    // Copy the drill elsewhere: the show file still names the old place.
    wxCopyFile(Path("Ballad.drl"), Path("copy.drl"));
    DrillFiles::NewDrill(show);
    hooks.recent.clear();

    const DrillReadResult r = DrillFiles::Load(Path("copy.drl"), show, false, false);
    ASSERT_TRUE(r.IsOk()) << r.errorText;
    EXPECT_TRUE(SameRecords(Snapshot(), before));
    EXPECT_EQ(show.GetSegmentCount(), 2) << "the show file came back";
    EXPECT_EQ(show.GetCurrentSegmentIndex(), 1);
    EXPECT_EQ(show.GetCurrentSegment()->GetFilename(), "copy.drl");
    EXPECT_EQ(show.GetName(), "Night Show");
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), 0);
    ASSERT_EQ(hooks.recent.size(), 1u);

    // The show manager switching productions keeps the show and does not read the show file.
    show.GetSegment(0)->SetWriter("edited in memory");
    ASSERT_TRUE(DrillFiles::Load(Path("copy.drl"), show, false, true).IsOk());
    EXPECT_EQ(show.GetSegment(0)->GetWriter(), "edited in memory");
}

TEST_F(DrillFilesTest, LoadFailuresReport)
{
    WriteBytes(Path("bad.drl"), "not a drill");
    const DrillReadResult bad = DrillFiles::Load(Path("bad.drl"), show, false, false);
    EXPECT_EQ(bad.status, DrillReadResult::ArchiveError);
    EXPECT_TRUE(hooks.recent.empty()) << "a failed read is not a recent drill";
    EXPECT_EQ(log.Count("DrillFrame::Load .drl didn't load properly", wxLOG_Error), 1);
    EXPECT_EQ(ReadBytes(Path("bad.drl")), "not a drill");

    // The show manager's switch keeps the drill on screen when the file is refused (it puts it back whole); an
    // open lets go of it before it reads, whatever the file gives.
    BuildRichDrill();
    const int performers = PerformerListSingleton::GetInstance().GetPerformerCount();
    ASSERT_GT(performers, 0);
    EXPECT_FALSE(DrillFiles::Load(Path("bad.drl"), show, false, true).IsOk());
    EXPECT_EQ(PerformerListSingleton::GetInstance().GetPerformerCount(), performers);
    EXPECT_FALSE(DrillFiles::Load(Path("bad.drl"), show, false, false).IsOk());
    EXPECT_EQ(PerformerListSingleton::GetInstance().GetPerformerCount(), 0);
}

// A drill whose show file cannot be found keeps the starting set it holds itself: on screen, in the production,
// and in what is written from it (File > Open answering No, and a recovery, which asks nothing).
TEST_F(DrillFilesTest, ADrillWithNoShowFileKeepsItsOwnStartingSet)
{
    const wxString fixture
        = wxString(CORVANTA_TEST_SOURCE_DIR) + "/tests/fixtures/files/rich-drill-scientific-numbers.drl";
    for (const bool recovering : { false, true }) {
        SCOPED_TRACE(recovering ? "recovering" : "File > Open");
        DrillFiles::NewDrill(show);
        ASSERT_TRUE(DrillFiles::Load(fixture, show, recovering, false).IsOk());
        DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
        EXPECT_EQ(sets.GetStartingSet(), 5);
        EXPECT_EQ(sets.GetDisplaySetNumber(1), 5);
        ASSERT_NE(show.GetCurrentSegment(), nullptr);
        EXPECT_EQ(show.GetCurrentSegment()->GetStartingSet(), 5);
        ProductionInfo read;
        ASSERT_TRUE(DrillDocument::ReadString(DrillDocument::WriteToString(show), read).IsOk());
        EXPECT_EQ(sets.GetStartingSet(), 5) << "written and read back";
    }
}

// The fixture's performer 2 has a turn that starts at the origin while its dot of set 1 lies at x = 2: opened, it
// stands on that dot at count 0, where the field and the page draw it.
TEST_F(DrillFilesTest, AnOpenedDrillStandsEachPerformerOnItsDotAtCountZero)
{
    const wxString fixture
        = wxString(CORVANTA_TEST_SOURCE_DIR) + "/tests/fixtures/files/rich-drill-scientific-numbers.drl";
    ASSERT_TRUE(DrillFiles::Load(fixture, show, false, false).IsOk());
    Sets().SetCurrentSetAndCount(1, 0);
    for (int n = 1; n <= 4; ++n) {
        const VECTOR3 dot = P(n)->GetSetData(1)->GetPosition();
        EXPECT_FLOAT_EQ(P(n)->GetCurrentPosition().x, dot.x) << "performer " << n;
        EXPECT_FLOAT_EQ(P(n)->GetPositionAtCount(1, 0).x, dot.x) << "performer " << n;
    }
    EXPECT_FLOAT_EQ(P(2)->GetCurrentPosition().x, 2.0f);
}

// The set data remade set after set after a read holds what it held: records, JSON and every position, for a
// small drill and for one large enough to be remade on several threads.
TEST_F(DrillFilesTest, LayingTheSetDataOutBySetKeepsTheDrill)
{
    const auto walk = [] {
        std::vector<VECTOR3> positions;
        for (int s = 1; s <= Sets().GetNumberOfSets(); ++s)
            for (int c = 0; c < Sets().GetTotalCountsForSet(s); ++c)
                for (const auto& p : Performers().GetPerformerList())
                    positions.push_back(p->GetPositionAtCount(s, c));
        return positions;
    };
    for (const bool large : { false, true }) {
        SCOPED_TRACE(large ? "large" : "rich");
        if (large) {
            DrillFiles::NewDrill(show);
            BuildDrill(200, 12);
        } else {
            BuildRichDrill();
        }
        const std::string records = Snapshot();
        const std::string json = Json(show);
        const std::vector<VECTOR3> before = walk();
        const PerformerSetData* old = P(1)->GetSetData(2);
        Performers().LayOutSetDataBySet();
        EXPECT_NE(P(1)->GetSetData(2), old) << "remade";
        EXPECT_EQ(Snapshot(), records);
        EXPECT_TRUE(SameRecords(Json(show), json));
        const std::vector<VECTOR3> after = walk();
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i)
            ASSERT_TRUE(after[i].x == before[i].x && after[i].y == before[i].y && after[i].z == before[i].z) << i;
    }
}

// Playback walks every performer: what it reads of each one itself (the performer and its count-event state) lies
// packed in a drill read from its records, opened from its file or made anew, not spread over the pages the read
// went through.
TEST_F(DrillFilesTest, ADrillLaysWhatPlaybackReadsTogetherHoweverItWasMade)
{
    if (!crv::slab::kPooled)
        GTEST_SKIP() << "this build makes every object on the global heap";
    constexpr int kPerformers = 1000;
    const auto pagesTouched = [] {
        std::set<std::uintptr_t> pages;
        const auto add = [&pages](const void* object) { pages.insert(reinterpret_cast<std::uintptr_t>(object) >> 12); };
        for (const auto& p : Performers().GetPerformerList()) {
            add(p.get());
            add(p->GetCurrentEventState());
        }
        return pages.size();
    };
    // Packed, each performer takes an eighth of a 4 KB page, its state as much; a quarter more leaves room for
    // slots of an earlier drill taken again.
    constexpr size_t kPacked = kPerformers / 8 + kPerformers / 8;
    constexpr size_t kMostPages = kPacked + kPacked / 4;
    DrillFiles::NewDrill(show);
    BuildDrill(kPerformers, 12);
    EXPECT_LE(pagesTouched(), kMostPages) << "built";
    const std::string records = Snapshot();
    ASSERT_TRUE(DrillFiles::Save(Path("Large.drl"), show));

    DrillFiles::NewDrill(show);
    {
        std::istringstream in(records);
        boost::archive::text_iarchive ar(in);
        Sets().LoadFromArchive(ar);
        Performers().LoadFromArchive(ar);
    }
    ASSERT_EQ(Performers().GetPerformerCount(), kPerformers);
    EXPECT_LE(pagesTouched(), kMostPages) << "read from its records";

    DrillFiles::NewDrill(show);
    ASSERT_TRUE(DrillFiles::Load(Path("Large.drl"), show, false, false).IsOk());
    ASSERT_EQ(Performers().GetPerformerCount(), kPerformers);
    EXPECT_LE(pagesTouched(), kMostPages) << "opened";
}
