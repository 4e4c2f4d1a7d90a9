// The show manager's rules apart from its pane: the titles of new and colliding productions, where Add and Prefix
// put a production and how the loaded one is followed, what the panel enables, its read-out texts, where a
// relinked show's drill files may lie, and the loaded drill turned into the first drill of a missing production.

#include "files/ProductionInfo.h"
#include "foundation/MiscPaths.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "motion/CEAngleUpperBody.h"
#include "motion/CountControl.h"
#include "motion/PerformerCountEvents.h"
#include "support/TestEnvironment.h"
#include "tools/performers/ShowManagerRules.h"
#include "undo/UndoSingleton.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <regex>
#include <string>
#include <vector>

namespace sm = crv::showmanager;

namespace {

ProductionInfo Show(const std::vector<const char*>& titles, int current = 0)
{
    ProductionInfo show;
    show.SetSegmentCount(static_cast<int>(titles.size()));
    for (size_t i = 0; i < titles.size(); ++i)
        show.GetSegment(static_cast<int>(i))->SetTitle(titles[i]);
    show.SetCurrentSegment(current);
    return show;
}

std::vector<std::string> Titles(const ProductionInfo& show)
{
    std::vector<std::string> titles;
    for (int i = 0; i < show.GetSegmentCount(); ++i)
        titles.push_back(std::string(show.GetSegment(i)->GetTitle().utf8_str()));
    return titles;
}

} // namespace

TEST(ShowManagerTitles, NewAndCollidingProductionsTakeTheFirstFreeNumber)
{
    const struct {
        std::vector<const char*> titles;
        int index; // the production being named
        const char* untitled;
        const char* numbered; // for the title "Opener"
    } cases[] = {
        { { "Opener", "" }, 1, "Untitled1", "Opener(1)" },
        // The production's own title never blocks it; an empty title blocks nothing.
        { { "Untitled1", "" }, 0, "Untitled1", "Opener(1)" },
        { { "Untitled1", "Opener(1)", "" }, 2, "Untitled2", "Opener(2)" },
        { { "Untitled2", "Untitled1", "Opener(2)", "" }, 3, "Untitled3", "Opener(1)" },
    };
    for (const auto& c : cases) {
        ProductionInfo show = Show(c.titles);
        sm::NameNewProduction(show, c.index);
        EXPECT_EQ(show.GetSegment(c.index)->GetTitle(), c.untitled) << c.untitled;
        EXPECT_EQ(sm::FirstFreeNumberedTitle(Show(c.titles), "Opener"), c.numbered) << c.numbered;
    }
    EXPECT_TRUE(Show({ "A", "B" }).HasSegmentTitle("B"));
    EXPECT_FALSE(Show({ "A", "B" }).HasSegmentTitle("b"));
}

TEST(ShowManagerOrder, AddAndPrefixPlaceTheNewProductionAndFollowTheLoadedOne)
{
    const struct {
        const char* name;
        bool prefix;
        int selected;
        int current;
        int newIndex;
        int currentAfter;
        std::vector<std::string> titles;
    } cases[] = {
        { "add after the last appends", false, 2, 1, 3, 1, { "A", "B", "C", "" } },
        { "add after an earlier one inserts", false, 0, 1, 1, 2, { "A", "", "B", "C" } },
        { "add after the loaded one", false, 1, 1, 2, 1, { "A", "B", "", "C" } },
        { "prefix the loaded one", true, 1, 1, 1, 2, { "A", "", "B", "C" } },
        { "prefix after the loaded one", true, 2, 0, 2, 0, { "A", "B", "", "C" } },
        { "prefix the first", true, 0, 2, 0, 3, { "", "A", "B", "C" } },
    };
    for (const auto& c : cases) {
        ProductionInfo show = Show({ "A", "B", "C" }, c.current);
        const int at
            = c.prefix ? sm::PrefixProductionBefore(show, c.selected) : sm::AddProductionAfter(show, c.selected);
        show.GetSegment(at)->SetTitle("");
        EXPECT_EQ(at, c.newIndex) << c.name;
        EXPECT_EQ(show.GetCurrentSegmentIndex(), c.currentAfter) << c.name;
        EXPECT_EQ(Titles(show), c.titles) << c.name;
    }
}

TEST(ShowManagerPanel, EnablesFollowTheSelectedProductionAndTheNeighboursFiles)
{
    const wxString folder = wxString::FromUTF8(crvtest::TempHome()) + "/showmanager-enables";
    wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
    ProductionInfo show = Show({ "A", "B", "C", "D" }, 1);
    // A and B have drill files, C and D none.
    for (int i : { 0, 1 }) {
        const wxString path = folder + wxString::Format("/p%d.drl", i);
        wxFFile(path, "w").Write("x");
        show.GetSegment(i)->SetFullPath(path);
    }
    const struct {
        int selected;
        sm::Enables expected; // loadedSelected, load, up, down, remove, updateFirst, updateLast
    } cases[] = {
        { 0, { false, true, false, true, true, false, false } },
        { 1, { true, false, true, true, true, true, false } },
        { 3, { false, true, true, false, true, false, false } },
    };
    for (const auto& c : cases) {
        const sm::Enables e = sm::ComputeEnables(show, c.selected);
        const sm::Enables& x = c.expected;
        EXPECT_EQ(std::vector<bool>({ e.loadedSelected, e.load, e.up, e.down, e.remove, e.updateFirst, e.updateLast }),
            std::vector<bool>({ x.loadedSelected, x.load, x.up, x.down, x.remove, x.updateFirst, x.updateLast }))
            << c.selected;
    }
    show.SetCurrentSegment(0);
    EXPECT_TRUE(sm::ComputeEnables(show, 0).updateLast) << "the next production's file exists";
    const sm::Enables single = sm::ComputeEnables(Show({ "Only" }), 0);
    EXPECT_FALSE(single.up || single.down || single.remove || single.updateFirst || single.updateLast);
}

TEST(ShowManagerPanel, ReadoutTexts)
{
    EXPECT_EQ(sm::ListItem(0, "Opener"), "1: Opener");
    EXPECT_EQ(sm::ListItem(11, ""), "12: ");
    EXPECT_EQ(sm::MusicFileName("/home/me/Music/tune.mp3"), "tune.mp3");
    EXPECT_EQ(sm::MusicFileName("C:\\Music\\tune.mp3"), "tune.mp3");
    EXPECT_EQ(sm::MusicFileName("tune.mp3"), "tune.mp3");
    EXPECT_EQ(sm::MusicFileName(""), "");
    EXPECT_EQ(sm::SaveDateText(wxDateTime()), "Never");
    const wxString saved = sm::SaveDateText(wxDateTime(7, wxDateTime::Mar, 2024, 9, 5, 0));
    EXPECT_TRUE(std::regex_match(std::string(saved.utf8_str()), std::regex(R"(2024\.03\.07 .*\S.*)"))) << saved;
}

TEST(ShowManagerRelink, DrillFilesOfAnOutsideShowStayInsideItsFolders)
{
    const wxString home = "/shows/night";
    const std::vector<wxString> roots = { home, "/docs/Drills" };
    const struct {
        const char* name;
        const char* directory;
        const char* file;
        bool confined;
        const char* fileAfter;
    } cases[] = {
        { "the show's folder", "/shows/night", "a.drl", false, "a.drl" },
        { "below it", "/shows/night/songs", "a.drl", false, "a.drl" },
        { "the Drills folder", "/docs/Drills", "a.drl", false, "a.drl" },
        { "never saved", "/etc", "", false, "" },
        { "elsewhere", "/etc", "passwd", true, "passwd" },
        { "dots out of it", "/shows/night/../../etc", "passwd", true, "passwd" },
        { "a sibling sharing the prefix", "/shows/nightly", "a.drl", true, "a.drl" },
        { "a relative folder", "songs", "a.drl", true, "a.drl" },
        { "another system's folder", "C:\\Shows", "a.drl", true, "a.drl" },
        { "a file name with folders", "/shows/night", "../../etc/passwd", true, "passwd" },
        { "a file name of dots", "/shows/night", "..", true, "" },
    };
    for (const auto& c : cases) {
        ProductionSegment segment;
        segment.SetDirectory(c.directory);
        segment.SetFilename(c.file);
        EXPECT_EQ(sm::ConfineDrillFile(segment, roots, home), c.confined) << c.name;
        EXPECT_EQ(segment.GetDirectory(), c.confined ? home : wxString(c.directory)) << c.name;
        EXPECT_EQ(segment.GetFilename(), c.fileAfter) << c.name;
    }
}

TEST(ShowManagerRelink, TheLoadedDrillKeepsItsOwnFileAndEveryRecordTheNewShowPath)
{
    const wxString showFile = "/shows/night/night.Crv";
    ProductionInfo show = Show({ "Opener", "Ballad" });
    show.GetSegment(0)->SetDirectory("/tmp/elsewhere");
    show.GetSegment(0)->SetFilename("opener.drl");
    // The outside show claims the loaded production's drill lies in a folder Save must not write to.
    show.GetSegment(1)->SetDirectory("/etc");
    show.GetSegment(1)->SetFilename("ballad.drl");
    ProductionSegment loaded;
    loaded.SetTitle("Ballad");
    loaded.SetDirectory("/home/me/drills");
    loaded.SetFilename("ballad.drl");

    EXPECT_EQ(sm::RelinkShow(show, showFile, loaded), 1);
    EXPECT_EQ(show.GetCurrentSegmentIndex(), 1);
    EXPECT_EQ(show.GetCurrentSegment()->GetFullPath(), "/home/me/drills/ballad.drl");
    EXPECT_EQ(show.GetSegment(0)->GetFullPath(), "/shows/night/opener.drl");
    EXPECT_EQ(show.GetProductionPath(), showFile);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(show.GetSegment(i)->GetProductionPath(), showFile) << i;

    loaded.SetTitle("Closer");
    sm::RelinkShow(show, showFile, loaded);
    EXPECT_EQ(Titles(show), std::vector<std::string>({ "Opener", "Ballad", "Closer" })) << "a record the show lacks";
    EXPECT_EQ(show.GetCurrentSegmentIndex(), 2);
}

class KeepBoundarySetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        UndoSingleton::DestroyInstance();
        auto& sets = Sets();
        sets.AddNewSet(6, -1, false, true);
        sets.AddNewSet(10, -1, false, true);
        sets.AddNewSet(12, -1, false, true);
        sets.SetStartingSet(4);
        for (int i = 0; i < 2; ++i) {
            auto p = PerformerListSingleton::GetInstance().AddPerformer(1.0f * i, 0.0f);
            for (int set = 2; set <= 3; ++set)
                p->SetPosition(VECTOR3(1.0f * i, 1.0f * set, 0.0f), set, 0);
        }
        // The first performer turns in set 2; the turn carries on into set 3.
        Performer& first = *PerformerListSingleton::GetInstance().GetPerformerList()[0];
        first.AddCountEvent(2, 3, CEAngleUpperBody(90.0f, FacingType::none));
        sets.SetCurrentSetAndCount(1, 0);
        UndoSingleton::GetInstance().SetSaved(true);
    }
    void TearDown() override
    {
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        UndoSingleton::DestroyInstance();
    }
    static DrillSetListSingleton& Sets() { return DrillSetListSingleton::GetInstance(); }
    static Performer& P(int i) { return *PerformerListSingleton::GetInstance().GetPerformerList()[i]; }
    static CountControl* Events(Performer& p, int set)
    {
        auto* events = dynamic_cast<PerformerCountEvents*>(p.GetSetData(set)->GetCountEvents());
        return events ? &events->GetCountControl() : nullptr;
    }
};

TEST_F(KeepBoundarySetTest, AProductionAfterTheLoadedOneStartsFromItsLastSetWithTheStateBuiltUp)
{
    sm::KeepBoundarySet(false);
    ASSERT_EQ(Sets().GetNumberOfSets(), 1);
    EXPECT_EQ(Sets().GetStartingSet(), 6) << "the kept set keeps the number it had";
    EXPECT_EQ(Sets().GetTotalCountsForSet(1), 8);
    EXPECT_FLOAT_EQ(P(0).GetPositionAtSubset(1, 0).y, 3.0f);
    for (int i = 0; i < 2; ++i) {
        CountControl* events = Events(P(i), 1);
        ASSERT_NE(events, nullptr);
        for (int type : { 1700, 1701, 1704, 1702, 1708, 1705, 1706, 1707 })
            EXPECT_TRUE(events->HasCountEvent(type, 0)) << "performer " << i << " type " << type;
    }
    auto* turn = dynamic_cast<CEAngleUpperBody*>(Events(P(0), 1)->GetCountEvent(0, 1700));
    ASSERT_NE(turn, nullptr);
    EXPECT_FLOAT_EQ(turn->GetAngle(), 90.0f);
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), 0) << "no undo step may reach the deleted sets";
    EXPECT_FALSE(UndoSingleton::GetInstance().IsSaved());
}

TEST_F(KeepBoundarySetTest, AProductionBeforeTheLoadedOneKeepsOnlyTheFirstSetNumberedOne)
{
    sm::KeepBoundarySet(true);
    ASSERT_EQ(Sets().GetNumberOfSets(), 1);
    EXPECT_EQ(Sets().GetStartingSet(), 1);
    EXPECT_EQ(Sets().GetTotalCountsForSet(1), 8);
    EXPECT_FLOAT_EQ(P(1).GetPositionAtSubset(1, 0).x, 1.0f);
    EXPECT_FLOAT_EQ(P(1).GetPositionAtSubset(1, 0).y, 0.0f);
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), 0);
}
