// Building the new drill from scripted wizard selections, on the generated models and catalogue and without a
// window: the frame's document operations are a recording stand-in.

#include "equipment/EquipmentCatalogue.h"
#include "equipment/EquipmentTexture.h"
#include "field/BullPen.h"
#include "field/Gui.h"
#include "files/DrillFiles.h"
#include "files/ProductionInfo.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "model/PerformerMetadataList.h"
#include "undo/UndoSingleton.h"
#include "view/ModelControl.h"
#include "view/ModelGroup.h"
#include "view/ModelSetInstance.h"
#include "view/ViewTestSupport.h"
#include "wizard/NewDrillTarget.h"
#include "wizard/NewDrillWizardSelections.h"
#include "wizard/WizardRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

class RecordingTarget : public NewDrillTarget {
public:
    void NewDrill() override
    {
        ++newDrills;
        DrillFiles::NewDrill(show);
    }
    ProductionInfo& GetShow() override { return show; }
    std::shared_ptr<PerformerMetadataList> LoadEnsemble() override { return roster; }
    void LoadMusic(const wxString& path) override { music.push_back(path); }
    void RefreshViews() override { ++refreshes; }
    wxWindow* GetWindow() override { return nullptr; }

    ProductionInfo show;
    std::shared_ptr<PerformerMetadataList> roster;
    std::vector<wxString> music;
    int newDrills = 0;
    int refreshes = 0;
};

class NewDrillSelectionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        viewtest::UseInstalledAssets();
        ModelControl::DestroyInstance();
        EquipmentCatalogue::DestroyInstance();
        EquipmentCatalogue::GetInstance().CreateEquipmentTextures();
        // Something to replace: a performer and an undo step of an earlier drill.
        PerformerListSingleton::GetInstance().AddPerformer(1.0f, 1.0f);
    }
    void TearDown() override
    {
        DrillFiles::NewDrill(target.show);
        ModelControl::DestroyInstance();
    }

    PerfGroup* Section(int id, int count)
    {
        EquipmentTexture* item = EquipmentCatalogue::GetInstance().GetEquipmentTextureById(id);
        EXPECT_NE(item, nullptr) << "the catalogue lacks " << id;
        PerfGroup* group = selections.AddPerfGroup();
        group->equipment = item;
        group->count = count;
        group->modelSet = id < 2000 ? "James" : "Sally";
        group->uniformName = "Corvanta";
        group->uniformFile = "Corvanta.uni";
        group->uniformFolder = ModelControl::GetInstance().GetModelGroup(group->modelSet)->GetUniformDirectory(false);
        return group;
    }
    static std::vector<std::string> Tags()
    {
        std::vector<std::string> tags;
        for (const auto& p : PerformerListSingleton::GetInstance().GetPerformerList())
            tags.push_back(p->GetTag());
        return tags;
    }
    static wxString EquipmentOf(const Performer& p)
    {
        ModelGroup* group = ModelControl::GetInstance().GetModelGroup(wxString::FromUTF8(p.GetModelName()));
        ModelSetInstance* instance = group ? group->GetModelSet(p.GetModelSetIndex()) : nullptr;
        return instance ? instance->GetEquipmentName() : wxString("no instance");
    }
    static PerformerMetadata Entry(const char* type, const char* name, const char* instrument, const char* tag)
    {
        PerformerMetadata entry;
        entry.type = type;
        entry.name = name;
        entry.instrument = instrument;
        entry.tag = tag;
        entry.chair = "1";
        return entry;
    }

    RecordingTarget target;
    NewDrillWizardSelections selections { &target };
};

TEST_F(NewDrillSelectionsTest, SectionsBecomeTaggedPerformersInBullPenRowsWithoutAnUndoStep)
{
    Section(1801, 8);
    Section(1801, 4);
    Section(2030, 3);
    Section(1940, 0);
    selections.Apply();

    EXPECT_EQ(target.newDrills, 1);
    EXPECT_EQ(target.refreshes, 1);
    const auto& performers = PerformerListSingleton::GetInstance().GetPerformerList();
    ASSERT_EQ(performers.size(), 15u) << "the earlier drill's performer is gone";
    const std::vector<std::string> expected
        = { "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9", "S10", "S11", "S12", "G1", "G2", "G3" };
    EXPECT_EQ(Tags(), expected) << "tags count per instrument across sections";
    for (const auto& p : performers) {
        const bool guard = p->GetTag()[0] == 'G';
        EXPECT_EQ(p->GetModelName(), guard ? "Sally" : "James");
        EXPECT_EQ(p->GetInstrument(), guard ? "Rifle" : "snare");
        EXPECT_EQ(p->GetUniform(), "Corvanta");
        EXPECT_EQ(EquipmentOf(*p), guard ? "Rifle" : "snare");
    }
    EXPECT_EQ(Gui::GetInstance()->GetBullPen().GetLines().size(), 3u) << "the empty section leaves no row";
    EXPECT_FALSE(UndoSingleton::GetInstance().CanUndo());
    EXPECT_EQ(DrillSetListSingleton::GetInstance().GetNumberOfSets(), 1);
}

TEST_F(NewDrillSelectionsTest, EveryPresetCreatesAsManyPerformersAsItsLabelSays)
{
    for (const auto& preset : crv::wizard::EnsemblePresets()) {
        SCOPED_TRACE(preset.Label().ToStdString());
        while (selections.GetPerfGroupCount() > 0)
            selections.RemovePerfGroup(0);
        for (const auto& [count, id] : preset.sections)
            Section(id, count);
        selections.Apply();
        EXPECT_EQ(PerformerListSingleton::GetInstance().GetPerformerCount(), preset.Total());
    }
}

TEST_F(NewDrillSelectionsTest, RosterEntriesReplaceTheSectionsCountAndCarryTheEquipment)
{
    auto roster = std::make_shared<PerformerMetadataList>();
    for (int i = 0; i < 12; ++i)
        roster->Add(
            Entry("musician", ("Player " + std::to_string(i)).c_str(), "snare", ("SD" + std::to_string(i)).c_str()));
    // The same instrument name under both groupings: each section takes its own entries, nobody twice.
    roster->Add(Entry("guard", "Guard A", "Flag", "F1"));
    roster->Add(Entry("musician", "Horn Flagger", "Flag", "F9"));
    target.roster = roster;
    ASSERT_NE(selections.LoadEnsemble(), nullptr);
    Section(1801, 8);
    Section(2005, 1);
    Section(2005, 1);
    Section(1901, 2); // the roster does not list it: the section's own count and tags
    selections.Apply();

    const auto& performers = PerformerListSingleton::GetInstance().GetPerformerList();
    ASSERT_EQ(performers.size(), 12u + 2u + 2u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(performers[i]->GetPersonName(), "Player " + std::to_string(i));
        EXPECT_EQ(performers[i]->GetTag(), "SD" + std::to_string(i));
        EXPECT_EQ(performers[i]->GetChair(), "1");
        EXPECT_EQ(EquipmentOf(*performers[i]), "snare") << "rostered performers carry the section's equipment";
    }
    EXPECT_EQ(performers[12]->GetPersonName(), "Guard A") << "the guard section takes the guards' entry first";
    EXPECT_EQ(performers[13]->GetPersonName(), "Horn Flagger");
    EXPECT_EQ(EquipmentOf(*performers[13]), "Flag");
    EXPECT_EQ(performers[14]->GetTag(), "T1");
    EXPECT_EQ(performers[15]->GetTag(), "T2");
    EXPECT_EQ(performers[15]->GetInstrument(), "trumpet");
}

// A wizard run again (or a drill replaced) hands the new performers the model sets the replaced ones left: the
// models do not grow with every new drill, and no two performers are drawn with one set.
TEST_F(NewDrillSelectionsTest, ANewDrillTakesTheModelSetsTheReplacedOneLeft)
{
    Section(1801, 6);
    Section(2030, 3);
    ModelGroup* james = ModelControl::GetInstance().GetModelGroup("James");
    ModelGroup* sally = ModelControl::GetInstance().GetModelGroup("Sally");
    ASSERT_TRUE(james && sally);
    selections.Apply();
    const int jamesSets = james->GetModelSetCount(), sallySets = sally->GetModelSetCount();
    for (int run = 0; run < 3; ++run) {
        selections.Apply();
        EXPECT_EQ(james->GetModelSetCount(), jamesSets) << "run " << run;
        EXPECT_EQ(sally->GetModelSetCount(), sallySets) << "run " << run;
        std::set<std::pair<std::string, int>> used;
        for (const auto& p : PerformerListSingleton::GetInstance().GetPerformerList()) {
            EXPECT_TRUE(used.insert({ p->GetModelName(), p->GetModelSetIndex() }).second)
                << p->GetTag() << " shares set " << p->GetModelSetIndex();
            EXPECT_EQ(EquipmentOf(*p), p->GetModelName() == "Sally" ? "Rifle" : "snare") << "dressed anew";
        }
        EXPECT_EQ(used.size(), 9u);
    }
}

TEST_F(NewDrillSelectionsTest, ShowInformationWritersAndMusic)
{
    ProductionInfo& show = selections.GetProductionInfo();
    show.SetName("Autumn Show");
    show.SetEnsemble("Central Band");
    show.SetNotes("line one\nline two");
    show.SetSegmentCount(3);
    show.GetSegment(0)->SetWriter("Writer One");
    for (int i = 0; i < 3; ++i)
        show.GetSegment(i)->SetTitle(wxString::Format("Song%d", i + 1));
    selections.Apply();
    EXPECT_TRUE(target.music.empty()) << "a first production without music loads nothing";
    ASSERT_EQ(target.show.GetSegmentCount(), 3);
    EXPECT_EQ(target.show.GetName(), "Autumn Show");
    EXPECT_EQ(target.show.GetEnsemble(), "Central Band");
    EXPECT_EQ(target.show.GetNotes(), "line one\nline two");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(target.show.GetSegment(i)->GetWriter(), "Writer One");
        EXPECT_EQ(target.show.GetSegment(i)->GetTitle(), wxString::Format("Song%d", i + 1));
    }

    show.GetSegment(0)->SetMusicPath("/music/opener.wav");
    selections.Apply();
    EXPECT_EQ(target.music, std::vector<wxString> { "/music/opener.wav" });
}

TEST_F(NewDrillSelectionsTest, TheCanvasFollowsTheFieldType)
{
    selections.SetCanvasSize(VECTOR2(90.0f, 60.0f));
    selections.SetGridDistance(VECTOR2(5.0f, 2.5f));
    selections.SetGridDivisions(2, 3);
    selections.SetCanvasColour(wxColour(115, 120, 31));
    selections.SetFieldType(417);
    selections.Apply();
    Gui* gui = Gui::GetInstance();
    EXPECT_EQ(gui->GetFieldType(), 417);
    EXPECT_FLOAT_EQ(gui->GetCanvasWidthInFeet(), 360.0f) << "a preset keeps its own size";
    EXPECT_EQ(gui->GetColour(COLOUR_GROUND), wxColour(115, 120, 31));

    selections.SetFieldType(419);
    selections.Apply();
    EXPECT_EQ(gui->GetFieldType(), 419);
    EXPECT_FLOAT_EQ(gui->GetCanvasWidthInFeet(), 90.0f);
    EXPECT_FLOAT_EQ(gui->GetCanvasDepthInFeet(), 60.0f);
    EXPECT_FLOAT_EQ(gui->GetMajorDistance(0), 5.0f);
    EXPECT_FLOAT_EQ(gui->GetMajorDistance(1), 2.5f);
    EXPECT_EQ(gui->GetWidthMinorDivisions(), 2);
    EXPECT_EQ(gui->GetDepthMinorDivisions(), 3);
}

TEST_F(NewDrillSelectionsTest, RecordKeepsItsSectionsAndCanvasKinds)
{
    EXPECT_EQ(selections.GetFieldType(), 417);
    EXPECT_FALSE(selections.GetCanvasColour().IsOk());
    selections.SetCanvasKind(3);
    EXPECT_EQ(selections.GetFieldType(), 419);
    EXPECT_FLOAT_EQ(selections.GetCanvasSize().x, 90.0f);
    selections.SetCanvasKind(1);
    EXPECT_EQ(selections.GetFieldType(), 418);
    PerfGroup* first = selections.AddPerfGroup();
    PerfGroup* second = selections.AddPerfGroup();
    EXPECT_EQ(first->count, 0);
    EXPECT_EQ(first->equipment, nullptr);
    selections.RemovePerfGroup(-1);
    selections.RemovePerfGroup(2);
    EXPECT_EQ(selections.GetPerfGroupCount(), 2);
    selections.RemovePerfGroup(0);
    EXPECT_EQ(selections.GetPerfGroup(0), second);
    EXPECT_EQ(selections.GetPerfGroup(1), nullptr);
    target.roster = nullptr;
    selections.SetEnsemble(std::make_shared<PerformerMetadataList>());
    EXPECT_EQ(selections.LoadEnsemble(), nullptr) << "a cancelled load drops the earlier roster";
    EXPECT_FALSE(selections.HasEnsemble());
}

} // namespace
