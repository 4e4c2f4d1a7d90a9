#include "foundation/Bezier.h"
#include "model/DrillSet.h"
#include "model/DrillTextCtrlObj.h"
#include "model/Subset.h"
#include "platform/json/wxJSONValue.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

DrillTextCtrlObj Box(const wxString& text, VECTOR2 a, VECTOR2 b)
{
    DrillTextCtrlObj box(true);
    box.SetCorners(a, b);
    box.GetExpandWidget().SetFirstCorner(a.x, a.y);
    box.GetExpandWidget().SetSecondCorner(b.x, b.y);
    box.SetTextHeight(0.75f);
    box.SetText(text);
    return box;
}

std::string Save(const Subset& subset)
{
    std::ostringstream out;
    {
        boost::archive::text_oarchive oa(out);
        oa << subset;
    }
    return out.str();
}

Subset Load(const std::string& bytes)
{
    std::istringstream in(bytes);
    boost::archive::text_iarchive ia(in);
    Subset subset;
    ia >> subset;
    return subset;
}

} // namespace

TEST(TextBoxRecordTest, CopyTakesEverythingAssignmentKeepsSelectionAndText)
{
    DrillTextCtrlObj a = Box("first", VECTOR2(1, 1), VECTOR2(-1, -1));
    a.SetSelected(true);
    const DrillTextCtrlObj copy(a);
    EXPECT_EQ(copy.GetId(), a.GetId());
    EXPECT_TRUE(copy.IsSelected());
    EXPECT_EQ(copy.GetText(), "first");

    DrillTextCtrlObj b = Box("second", VECTOR2(4, 5), VECTOR2(2, 3));
    b = a;
    EXPECT_EQ(b.GetId(), a.GetId());
    EXPECT_FLOAT_EQ(b.GetCornerA().x, 1.0f);
    EXPECT_FALSE(b.IsSelected());
    EXPECT_EQ(b.GetText(), "second");

    // New ids count up; records without one have 0.
    const DrillTextCtrlObj one(true);
    const DrillTextCtrlObj two(true);
    EXPECT_EQ(two.GetId(), one.GetId() + 1);
    EXPECT_EQ(DrillTextCtrlObj(false).GetId(), 0);
}

TEST(TextBoxRecordTest, CopyingSettingsWithTextTakesTheOthersTextOnlyWhenItHasOne)
{
    DrillTextCtrlObj target = Box("kept", VECTOR2(0, 0), VECTOR2(1, 1));
    DrillTextCtrlObj empty(false);
    target.CopySettingsFrom(empty, true);
    EXPECT_EQ(target.GetText(), "kept");
    target.CopySettingsFrom(Box("taken", VECTOR2(3, 3), VECTOR2(2, 2)), true);
    EXPECT_EQ(target.GetText(), "taken");
    EXPECT_FLOAT_EQ(target.GetCornerA().x, 3.0f);
    target.CopySettingsFrom(Box("not this", VECTOR2(5, 5), VECTOR2(4, 4)), false);
    EXPECT_EQ(target.GetText(), "taken");
}

TEST(TextBoxRecordTest, SubsetArchiveCarriesItsTextBoxesWithLineBreaksAsCharacter15)
{
    Subset subset;
    subset.AddTextCtrl(Box("two\nlines", VECTOR2(2, 2), VECTOR2(-2, -1)));
    subset.AddTextCtrl(Box("Zoë 小号", VECTOR2(5, 4), VECTOR2(3, 1)));
    const std::string bytes = Save(subset);
    EXPECT_NE(bytes.find("two\x0flines"), std::string::npos);

    const Subset back = Load(bytes);
    ASSERT_EQ(back.GetTextCtrlList().size(), 2u);
    const DrillTextCtrlObj& first = back.GetTextCtrlList().front();
    EXPECT_EQ(first.GetText(), "two\nlines");
    EXPECT_FLOAT_EQ(first.GetCornerB().y, -1.0f);
    EXPECT_FLOAT_EQ(first.GetTextHeight(), 0.75f);
    EXPECT_FLOAT_EQ(first.GetExpandWidget().GetFirstCorner().x, 2.0f);
    EXPECT_EQ(back.GetTextCtrlList().back().GetText(), wxString::FromUTF8("Zoë 小号"));
    // Every box read gets an id of its own, so selection, deletion and undo find the right one.
    std::set<int> ids;
    for (const DrillTextCtrlObj& box : back.GetTextCtrlList())
        ids.insert(box.GetId());
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids.count(0), 0u);
    // Written again, the subset gives the same bytes.
    EXPECT_EQ(Save(back), bytes);
}

TEST(TextBoxRecordTest, SubsetsWrittenBeforeTextBoxesStillRead)
{
    // The subset record of version 0 ends after the forms flag; this is one written then.
    Subset subset;
    subset.SetNotes("old notes");
    std::string bytes = Save(subset);
    const std::string tail = " 0 0 2\n";
    ASSERT_GE(bytes.size(), tail.size());
    ASSERT_EQ(bytes.substr(bytes.size() - tail.size()), tail) << bytes;
    std::string old = bytes.substr(0, bytes.size() - tail.size()) + "\n";
    // After the archive header come the subset's tracking flag and class version.
    const std::string header = "22 serialization::archive ";
    const size_t at = old.find(' ', header.size()) + 1;
    ASSERT_EQ(old.substr(at, 4), "0 1 ") << old;
    old.replace(at + 2, 1, "0");
    const Subset back = Load(old);
    EXPECT_EQ(back.GetNotes(), "old notes");
    EXPECT_TRUE(back.GetTextCtrlList().empty());
}

TEST(TextBoxRecordTest, JsonCarriesTextBoxesAndArrows)
{
    Subset subset;
    subset.AddTextCtrl(Box("a\nb", VECTOR2(2, 2), VECTOR2(-2, -1)));
    auto arrow = std::make_shared<Bezier>(false);
    arrow->SetNodes(std::vector<VECTOR3> { VECTOR3(1, 2, 0), VECTOR3(4, -1, 0) });
    subset.GetArrowList().push_back(arrow);
    wxJSONValue json(wxJSONTYPE_OBJECT);
    subset.EmitJson(json);
    EXPECT_EQ(json["textCtrls"][0]["content"].AsString(), wxString("a") + wxUniChar(15) + "b");

    Subset back;
    back.ConvertJson(json);
    ASSERT_EQ(back.GetTextCtrlList().size(), 1u);
    EXPECT_EQ(back.GetTextCtrlList().front().GetText(), "a\nb");
    EXPECT_FLOAT_EQ(back.GetTextCtrlList().front().GetCornerA().x, 2.0f);
    ASSERT_EQ(back.GetArrowList().size(), 1u);
    EXPECT_NEAR(back.GetArrowList()[0]->GetPointAt(1.0f).x, 4.0f, 1e-4);
    EXPECT_NEAR(back.GetArrowList()[0]->GetPointAt(0.0f).y, 2.0f, 1e-4);
}

TEST(TextBoxRecordTest, RemovingByIdTakesOnlyThatBox)
{
    Subset subset;
    const int a = subset.AddTextCtrl(Box("a", VECTOR2(1, 1), VECTOR2(0, 0))).GetId();
    const int b = subset.AddTextCtrl(Box("b", VECTOR2(1, 1), VECTOR2(0, 0))).GetId();
    subset.AddTextCtrl(Box("c", VECTOR2(1, 1), VECTOR2(0, 0)));
    EXPECT_TRUE(subset.RemoveTextCtrl(b));
    EXPECT_FALSE(subset.RemoveTextCtrl(b));
    ASSERT_EQ(subset.GetTextCtrlList().size(), 2u);
    // The boxes after the removed one keep their own text.
    EXPECT_EQ(subset.GetTextCtrlList().back().GetText(), "c");
    EXPECT_NE(subset.FindTextCtrl(a), nullptr);
}
