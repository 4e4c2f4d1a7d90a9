// Ensemble rosters become performers: creation order and models, the roster data they take, unsafe markers, and the
// show manager's refusal while the drill has performers.

#include "files/FileDialogs.h"
#include "forms/FormLine.h"
#include "model/Performer.h"
#include "model/PerformerMetadataList.h"
#include "support/ScriptedDialogs.h"
#include "tools/performers/EnsembleLoader.h"
#include "tools/performers/PerformerToolsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using performertest::PerformerToolsTest;

PerformerMetadata Entry(const char* type, const char* id, const wxString& name, const char* instrument,
    const wxString& tag = wxString(), const char* marker = "A")
{
    PerformerMetadata m;
    m.type = type;
    m.id = id;
    m.name = name;
    m.tag = tag.empty() ? wxString(id) : tag;
    m.instrument = instrument;
    m.chair = "1st";
    m.marker = marker;
    return m;
}

TEST_F(PerformerToolsTest, MusiciansFirstThenInstrumentsInTextOrderEachARow)
{
    PerformerMetadataList roster;
    for (const char* id : { "t1", "t2", "t3" })
        roster.Add(Entry("musician", id, "Trumpet", "Trumpet"));
    roster.Add(Entry("guard", "g1", "Flag", "Flag"));
    for (const char* id : { "s1", "s2" })
        roster.Add(Entry("musician", id, "Snare", "Snare"));
    for (const char* id : { "g2", "g3", "g4" })
        roster.Add(Entry("guard", id, "Flag", "Flag"));
    // Exact text: lower case sorts after every upper-case name and makes a row of its own.
    roster.Add(Entry("musician", "x1", "trumpet", "trumpet"));
    // Types other than exactly "musician" and "guard" make nobody.
    roster.Add(Entry("Musician", "n1", "no", "Trumpet"));
    roster.Add(Entry("prop", "n2", "no", "Cart"));

    const auto created = EnsembleLoader("ToolNPPanel::OnButtonEnsembleLoad: ").CreatePerformers(roster);
    std::vector<std::string> tags;
    std::vector<std::string> models;
    for (const auto& p : created) {
        tags.push_back(p->GetTag());
        models.push_back(p->GetModelName());
    }
    EXPECT_EQ(tags, (std::vector<std::string> { "s1", "s2", "t1", "t2", "t3", "x1", "g1", "g2", "g3", "g4" }));
    EXPECT_EQ(models,
        (std::vector<std::string> {
            "James", "James", "James", "James", "James", "James", "Sally", "Sally", "Sally", "Sally" }));
    // Performer numbers follow the creation order.
    EXPECT_EQ(created.front()->GetName(), "1");
    EXPECT_EQ(created.back()->GetName(), "10");
    const auto& rows = gui->GetBullPen().GetLines();
    ASSERT_EQ(rows.size(), 4u);
    const int sizes[] = { 2, 3, 1, 4 };
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->GetNumberOfPerformers(), sizes[i]) << i;
}

TEST_F(PerformerToolsTest, PerformersKeepEveryCharacterOfTheRosterAndAddToThoseThere)
{
    List().AddPerformer(0.0f, 0.0f);
    PerformerMetadataList roster;
    roster.Add(Entry("musician", "1", wxString::FromUTF8("Zoë"), "Trumpet", wxString::FromUTF8("小号")));
    const auto created = EnsembleLoader("p: ").CreatePerformers(roster);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(List().GetPerformerCount(), 2);
    const Performer& p = *created[0];
    EXPECT_EQ(p.GetName(), "2");
    EXPECT_EQ(p.GetPersonName(), wxString::FromUTF8("Zoë"));
    EXPECT_EQ(p.GetTag(), "小号");
    EXPECT_EQ(p.GetInstrument(), "Trumpet");
    EXPECT_EQ(p.GetChair(), "1st");
    EXPECT_EQ(p.GetMarker(), "A.png");
}

TEST_F(PerformerToolsTest, AMarkerThatIsAPathIsLeftOut)
{
    const EnsembleLoader loader("p: ");
    struct Case {
        const char* marker;
        const char* kept;
    };
    const Case cases[] = {
        { "A", "A" },
        { "Circle One", "Circle One" },
        { "../../etc/passwd", "" },
        { "..", "" },
        { "Upper/A", "" },
        { "C:\\x", "" },
        { "bad\nname", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(loader.Sanitised(Entry("musician", "1", "n", "Trumpet", "", c.marker)).marker, c.kept) << c.marker;
    PerformerMetadataList roster;
    roster.Add(Entry("musician", "1", "n", "Trumpet", "", "../x"));
    EXPECT_EQ(loader.CreatePerformers(roster)[0]->GetMarker(), "");
}

TEST_F(PerformerToolsTest, TheShowManagerRefusesWhilePerformersExist)
{
    crvtest::ScriptedDialogs dialogs;
    crv::FileDialogs::Register(&dialogs);
    const EnsembleLoader loader("ToolSMPanel::OnButtonEnsembleLoad: ");
    EXPECT_FALSE(loader.RefuseWhilePerformersExist(nullptr));
    EXPECT_TRUE(dialogs.messages.empty());
    List().AddPerformer(0.0f, 0.0f);
    EXPECT_TRUE(loader.RefuseWhilePerformersExist(nullptr));
    crv::FileDialogs::Register(nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0],
        "Ensemble cannot be loaded if any Performers already exist.\nPlease start a new show or delete the existing "
        "performers first.");
    EXPECT_EQ(dialogs.captions[0], "Corvanta");
    EXPECT_EQ(List().GetPerformerCount(), 1);
}

} // namespace
