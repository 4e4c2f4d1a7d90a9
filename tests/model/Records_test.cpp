#include "ModelFixture.h"
#include "model/MessagesPort.h"

#include "foundation/Bezier.h"
#include "model/PerformerGroup.h"
#include "model/PerformerMetadataList.h"
#include "platform/json/wxJSONReader.h"
#include "platform/json/wxJSONValue.h"
#include "platform/json/wxJSONWriter.h"

#include <fstream>
#include <regex>

namespace {

class RecordsTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        BuildDrill();
        // Something in every part of the records.
        auto& pl = Performers();
        P(1)->SetPersonName(wxString::FromUTF8("Zoë"));
        P(1)->SetInstrument("Trumpet");
        P(2)->SetModelName("Sally");
        P(2)->SetMarker("flag.png");
        P(3)->SetLabel(VECTOR2(1, 0), 25.0f, 3, 1);
        P(3)->SetFormW("Form 1 Set 3 Subset 1");
        P(4)->SetHidden(true);
        pl.GetGroups().AddToPerformerGroup("Brass", P(1));
        pl.GetGroups().AddToPerformerGroup("Brass", P(3));
        pl.SelectPerformer("4");
        pl.SelectPerformer("2");
        Subset* s = Sets().GetSubset(3, 1);
        s->SetRehearsalMark(true);
        s->SetRehearsalMarkOverride(wxString("Coda"));
        s->SetNotes(wxString::FromUTF8("stay sharp — ff"));
        s->GetFocus().SetFocusName(PerformerFocus::kPrimaryButton, "Brass");
        s->GetGroups().AddToPerformerGroup("Front", P(4));
        s->GetArrowList().push_back(std::make_shared<Bezier>(true));
        s->GetArrowList().back()->SetColour(VECTOR4(1, 0, 0, 1));
        Sets().SetTempo(144.0f, 2);
        Sets().SetStartingSet(3);
        Sets().SetCurrentSetAndCount(3, 10);
    }
};

TEST_F(RecordsTest, ArchiveRoundTripKeepsTheWholeModel)
{
    const std::string before = Snapshot();
    Fresh();
    Restore(before);
    EXPECT_EQ(Snapshot(), before);

    EXPECT_EQ(Sets().GetCurrentSet(), 3);
    EXPECT_EQ(Sets().GetCurrentCount(), 10);
    EXPECT_EQ(P(1)->GetPersonName(), wxString::FromUTF8("Zoë"));
    EXPECT_EQ(Sets().GetSubset(3, 1)->GetNotes(), wxString::FromUTF8("stay sharp — ff"));
    EXPECT_EQ(Sets().GetRehearsalMarkText(3, 1), "[Coda]");
    EXPECT_EQ(Performers().GetGroups().GetGroupMemberCount("Brass"), 2);
    EXPECT_EQ(Performers().GetSelectionGroup(false)->GetMemberNames(), (std::vector<std::string> { "4", "2" }));
    EXPECT_EQ(Sets().GetSubset(3, 1)->GetGroups().GetGroupByName("Front")->GetPerformerAt(0), P(4));
    ExpectNear(P(2)->GetPositionAtCount(3, 4), VECTOR3(2, 3.25f, 0));
    EXPECT_NE(Performers().GetCallbackGroup(), nullptr);
    ASSERT_EQ(Sets().GetSubset(3, 1)->GetArrowList().size(), 1u);
    EXPECT_EQ(Performers().AddPerformer(0, 0)->GetName(), "5") << "numbering goes on after the last performer";
}

TEST_F(RecordsTest, UnreadableArchivesLeaveTheModelAsItWas)
{
    const std::string good = Snapshot();
    const std::string cases[] = {
        good.substr(0, good.size() / 2), // cut short
        good.substr(0, good.size() - 40), // cut in the last record
        "22 serialization::archive 18 0 1 -5", // a negative number of sets
    };
    for (const auto& text : cases) {
        EXPECT_ANY_THROW(Restore(text)) << text.substr(0, 60);
        EXPECT_EQ(Sets().GetNumberOfSets(), 3);
        EXPECT_EQ(Performers().GetPerformerCount(), 4);
    }
    EXPECT_EQ(Snapshot(), good);
}

TEST_F(RecordsTest, NewerListVersionIsRefused)
{
    // The performer list's record under a version this program does not know.
    std::ostringstream out;
    {
        boost::archive::text_oarchive ar(out);
        Performers().SaveToArchive(ar);
    }
    std::string list = out.str();
    const std::regex header("^(22 serialization::archive [0-9]+ 0 )7 ");
    ASSERT_TRUE(std::regex_search(list, header)) << list.substr(0, 40);
    list = std::regex_replace(list, header, "$018 ", std::regex_constants::format_first_only);
    std::istringstream in(list);
    boost::archive::text_iarchive ar(in);
    EXPECT_THROW(Performers().LoadFromArchive(ar), std::runtime_error);
    EXPECT_EQ(Performers().GetPerformerCount(), 4);
}

TEST_F(RecordsTest, JsonRoundTripKeepsSetsAndPerformers)
{
    wxJSONValue root(wxJSONTYPE_OBJECT);
    Sets().EmitJson(root);
    Performers().EmitJson(root);
    ASSERT_TRUE(root["performers"].IsArray());
    EXPECT_EQ(root["performers"][1]["type"].AsString(), "guard");
    EXPECT_EQ(root["performers"][1]["marker"].AsString(), "flag");
    EXPECT_EQ(root["positionData"][0]["sets"][1]["dot"][1].AsDouble(), 20.0) << "field points are written in feet";

    wxString text;
    wxJSONWriter().Write(root, text);
    Fresh();
    wxJSONValue read;
    ASSERT_EQ(wxJSONReader().Parse(text, &read), 0);
    ASSERT_TRUE(Sets().ConvertJson(read["setData"]));
    Performers().ConvertJson(read);

    wxJSONValue again(wxJSONTYPE_OBJECT);
    Sets().EmitJson(again);
    Performers().EmitJson(again);
    EXPECT_EQ(again["setData"], root["setData"]);
    EXPECT_EQ(again["positionData"], root["positionData"]);
    EXPECT_EQ(P(1)->GetInstrument(), "Trumpet");
    EXPECT_EQ(P(2)->GetModelName(), "Sally");
    EXPECT_EQ(P(3)->GetFormName(3, 1), "Form 1 Set 3 Subset 1");
}

TEST_F(RecordsTest, BadJsonLosesNothing)
{
    const std::string before = Snapshot();
    wxJSONValue root;
    ASSERT_EQ(wxJSONReader().Parse(R"({"setData": {"tempo": 1}, "performers": "none"})", &root), 0);
    EXPECT_FALSE(Sets().ConvertJson(root["setData"]));
    Performers().ConvertJson(root);
    EXPECT_EQ(Snapshot(), before);

    // Wrong types inside the entries read as defaults, never as garbage.
    ASSERT_EQ(wxJSONReader().Parse(R"({"setData": [{"tempo": "fast", "subsets": [{"counts": -3}, 7]}],
        "performers": [{"id": "x"}, 5, {"id": "2", "type": "guard"}],
        "positionData": [{"id": "2", "sets": [{"setId": 40}, {"setId": 0, "dot": ["a", 1]}]}]})",
                  &root),
        0);
    ASSERT_TRUE(Sets().ConvertJson(root["setData"]));
    Performers().ConvertJson(root);
    EXPECT_EQ(Sets().GetTempo(1), 160.0f);
    EXPECT_EQ(Sets().GetTotalCountsForSet(1), 16);
    ASSERT_EQ(Performers().GetPerformerCount(), 2);
    EXPECT_EQ(Performers().GetPerformerList()[0]->GetName(), "1") << "a bad id is numbered anew";
    EXPECT_EQ(P(2)->GetSetDataCount(), 1);
}

TEST_F(RecordsTest, EnsembleRoster)
{
    const char* text = R"({"performers": [
        {"type": "musician", "id": "1", "name": "Ann", "tag": "T1", "instrument": "Trumpet", "chair": "1", "marker": "dot"},
        {"type": "guard", "id": "2", "name": "Bo", "instrument": "Flag"},
        {"type": "musician", "id": "3", "name": "Cy", "instrument": "Alto"},
        {"type": "staff", "id": "4", "instrument": "Trumpet"},
        {"type": "musician", "id": "5", "name": "Di", "instrument": "Trumpet"}]})";
    wxJSONValue root;
    ASSERT_EQ(wxJSONReader().Parse(text, &root), 0);
    PerformerMetadataList list;
    ASSERT_TRUE(PerformerMetadataList::Parse(list, root));
    ASSERT_EQ(list.GetMusicians().size(), 2u);
    EXPECT_EQ(list.GetMusicians().begin()->first, "Alto") << "ordered by instrument";
    ASSERT_NE(list.GetByInstrument("Trumpet"), nullptr);
    EXPECT_EQ(list.GetByInstrument("Trumpet")->size(), 2u) << "the staff entry is in neither grouping";
    EXPECT_EQ((*list.GetByInstrument("Trumpet"))[1].name, "Di");
    EXPECT_EQ(list.GetByInstrument("Flag")->front().name, "Bo");
    EXPECT_EQ(list.GetByInstrument("Tuba"), nullptr);

    P(1)->SetMetadata(list.GetAll().front());
    EXPECT_EQ(P(1)->GetTag(), "T1");
    EXPECT_EQ(P(1)->GetMarker(), "dot.png");

    struct Messages {
        wxString text;
    } messages;
    ports.Wire(
        crv::ports::Messages().ShowWarning, [&messages](const wxString& t, const wxString&) { messages.text = t; });
    ASSERT_EQ(wxJSONReader().Parse(R"({"performers": {}})", &root), 0);
    EXPECT_FALSE(PerformerMetadataList::Parse(list, root));
    EXPECT_TRUE(list.GetAll().empty());
    EXPECT_EQ(messages.text, "Unable to parse file; 'performers' field must be an array.");
}

} // namespace
