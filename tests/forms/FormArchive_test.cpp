// Form records: round trips of every kind, the older record versions, and damaged records.

#include "FormsFixture.h"
#include "forms/FormArc.h"
#include "forms/FormBezier.h"
#include "forms/FormBlock.h"
#include "forms/FormCircle.h"
#include "forms/FormClone.h"
#include "forms/FormLine.h"
#include "foundation/Bezier.h"
#include "foundation/CheckedTextIArchive.h"
#include "foundation/Codes.h"
#include "support/TestEnvironment.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <stdexcept>

using namespace formtest;

namespace {

std::string Fixture(const std::string& name)
{
    std::ifstream in(crvtest::SourceDir() + "/tests/fixtures/forms/" + name);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << name;
    return text.str();
}

std::vector<VECTOR3*> Points(const std::vector<VECTOR3>& points)
{
    std::vector<VECTOR3*> owned;
    for (const VECTOR3& p : points)
        owned.push_back(new VECTOR3(p));
    return owned;
}

// One form of each kind with a few dots.
std::shared_ptr<Form> MakeKind(int type)
{
    switch (type) {
    case FORM_LINE: {
        auto f = std::make_shared<FormLine>();
        f->SetPoint({ 0, 0 }, 0);
        f->SetPoint({ 3, 0 }, 1);
        f->SetComplete(true);
        f->SetInterval(3.0f);
        return f;
    }
    case FORM_ARC: {
        auto f = std::make_shared<FormArc>();
        f->SetPoint({ -1, 0 }, FormArc::START);
        f->SetPoint({ 1, 0 }, FormArc::END);
        f->SetComplete(true);
        f->MoveControlPoints(0.0, 1.0, 4, { crv::code::PICK_FORM, 0, FormArc::MIDDLE, 0 });
        f->SetInterval(2.0f);
        return f;
    }
    case FORM_CIRCLE: {
        auto f = std::make_shared<FormCircle>();
        f->SetPoint({ 0, 0 }, 0);
        f->SetPoint({ 1, 0 }, 1);
        f->SetComplete(true);
        f->SetInterval(3.0f);
        return f;
    }
    case FORM_BLOCK: {
        auto f = std::make_shared<FormBlock>(3.0f);
        f->SetNodes(5, Points({ { 0, 0, 0 }, { 0, 1, 0 }, { 1, 1, 0 }, { 1, 0, 0 }, { 0, 0, 0 } }));
        return f;
    }
    case FORM_BEZIER: {
        auto f = std::make_shared<FormBezier>(3.0f);
        f->SetNodes(3, Points({ { 0, 0, 0 }, { 2, 1, 0 }, { 4, 0, 0 } }));
        f->SetInterval(3.0f);
        return f;
    }
    default: {
        auto f = std::make_shared<FormClone>();
        f->SetNodes(2, Points({ { 0, 0, 0 }, { 1, 0, 0 } }));
        f->SetNumberOfClones(3);
        return f;
    }
    }
}

} // namespace

TEST_F(FormsFixture, EveryKindComesBackFromItsRecord)
{
    for (int type : { FORM_LINE, FORM_ARC, FORM_CIRCLE, FORM_BLOCK, FORM_BEZIER, FORM_CLONE }) {
        std::shared_ptr<Form> form = MakeKind(type);
        form->SetName(kFormName);
        ASSERT_GE(form->GetDotCount(), 2) << type;
        ASSERT_TRUE(form->PutPerformerOnDot("1", 1));
        form->SetLabelSide(false);
        form->SetAlternateSides(true);
        form->GetWidgetRotate().SetCenter({ 0.5f, 0.25f });
        form->SetRotateAngle(30.0f);
        form->SetPickedDotRange(1, 1);
        form->Highlight();

        std::shared_ptr<Form> back = RoundTrip(*form);
        ASSERT_TRUE(back) << type;
        EXPECT_EQ(back->GetType(), type);
        EXPECT_EQ(back->GetName(), kFormName);
        EXPECT_EQ(Names(*back), Names(*form)) << type;
        ASSERT_EQ(back->GetDotCount(), form->GetDotCount()) << type;
        for (int i = 0; i < back->GetDotCount(); ++i) {
            ExpectPoint(back->GetDotPosition(i), form->GetDotPosition(i).x, form->GetDotPosition(i).y);
            EXPECT_EQ(back->GetDot(i)->GetParentForm(), back) << type << " dot " << i;
        }
        EXPECT_FALSE(back->GetLabelSide());
        EXPECT_TRUE(back->GetAlternateSides());
        EXPECT_TRUE(back->CanPopPerformers());
        // A clone lays out its copies again once read, and with them re-centres its handle.
        if (type != FORM_CLONE) {
            EXPECT_NEAR(back->GetWidgetRotate().GetAngle(), 30.0, 1e-9) << type;
            EXPECT_NEAR(back->GetWidgetRotate().GetCenter().x, 0.5f, 1e-6) << type;
        }
        EXPECT_EQ(back->GetPickedFirst(), 0);
        EXPECT_FALSE(back->HasDotRange());
        EXPECT_TRUE(back->GetGroupDotIndices().empty());
        // Re-placing the dots of both gives the same dots: the geometry came back too.
        form->RecalculateGeometry();
        form->CalculateDots();
        back->RecalculateGeometry();
        back->CalculateDots();
        ASSERT_EQ(back->GetDotCount(), form->GetDotCount()) << type;
        for (int i = 0; i < back->GetDotCount(); ++i)
            ExpectPoint(back->GetDotPosition(i), form->GetDotPosition(i).x, form->GetDotPosition(i).y, 1e-3f);
        form->RemoveAllPerformers(true);
        back->SetCanPopPerformers(false);
    }
}

TEST_F(FormsFixture, ALoadedLineHasTheConstructorsLookAndAFormWithoutDotsGetsOne)
{
    auto line = std::make_shared<FormLine>();
    line->SetPoint({ 2, 1 }, 0);
    line->SetPoint({ 5, 1 }, 1);
    line->SetComplete(true);
    ASSERT_EQ(line->GetDotCount(), 0);
    auto back = std::dynamic_pointer_cast<FormLine>(RoundTrip(*line));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetColour(), (VECTOR4 { 1, 1, 1, 1 }));
    EXPECT_FLOAT_EQ(back->GetLineWidth(), 1.0f);
    ASSERT_EQ(back->GetDotCount(), 1);
    ExpectPoint(back->GetDotPosition(0), 2, 1);
}

TEST_F(FormsFixture, OlderFormRecordsLeaveTheMissingFieldsAtTheirDefaults)
{
    std::shared_ptr<Form> v1 = LoadText(Fixture("line_form_v1.txt"));
    ASSERT_TRUE(v1);
    EXPECT_EQ(v1->GetName(), "Form 2 Set 1 Subset 0");
    EXPECT_EQ(Names(*v1), (std::vector<std::string> { "", "4" }));
    EXPECT_TRUE(v1->GetLabelSide());
    EXPECT_FALSE(v1->GetAlternateSides());
    EXPECT_TRUE(v1->CanPopPerformers());
    EXPECT_EQ(v1->GetWidgetRotate().GetAngle(), 0.0);

    std::shared_ptr<Form> v3 = LoadText(Fixture("line_form_v3.txt"));
    ASSERT_TRUE(v3);
    EXPECT_FALSE(v3->GetLabelSide());
    EXPECT_TRUE(v3->GetAlternateSides());
    EXPECT_FALSE(v3->CanPopPerformers());
    EXPECT_EQ(v3->GetWidgetRotate().GetCenter(), VECTOR2(0, 0));
    ExpectPoint(v3->GetDotPosition(1), 0.5625f, 0);
}

TEST_F(FormsFixture, ADotWithoutPositionComesBackWithout)
{
    std::shared_ptr<Form> form = LoadText(Fixture("line_dot_without_position.txt"));
    ASSERT_TRUE(form);
    ASSERT_EQ(form->GetDotCount(), 2);
    EXPECT_TRUE(form->GetDot(0)->HasPosition());
    EXPECT_FALSE(form->GetDot(1)->HasPosition());
    std::shared_ptr<Form> again = RoundTrip(*form);
    EXPECT_FALSE(again->GetDot(1)->HasPosition());
}

TEST_F(FormsFixture, OlderPathRecordsOfTheCurvedForms)
{
    auto v2 = std::dynamic_pointer_cast<FormBezier>(LoadText(Fixture("bezier_v2.txt")));
    auto v1 = std::dynamic_pointer_cast<FormBezier>(LoadText(Fixture("bezier_v1.txt")));
    auto v0 = std::dynamic_pointer_cast<FormBezier>(LoadText(Fixture("bezier_v0.txt")));
    ASSERT_TRUE(v2 && v1 && v0);
    ASSERT_EQ(v1->GetBezier()->GetNumberOfNodes(), v2->GetBezier()->GetNumberOfNodes());
    EXPECT_EQ(v1->GetBezier()->GetNumberOfNodes(), 2);
    EXPECT_EQ(*v1->GetBezier()->GetNodePosition(1), *v2->GetBezier()->GetNodePosition(1));
    EXPECT_EQ(Names(*v1), Names(*v2));
    EXPECT_EQ(v0->GetBezier()->GetNumberOfNodes(), 0);
    EXPECT_EQ(v0->GetDotCount(), 0);

    auto c1 = std::dynamic_pointer_cast<FormClone>(LoadText(Fixture("clone_v1.txt")));
    auto c0 = std::dynamic_pointer_cast<FormClone>(LoadText(Fixture("clone_v0.txt")));
    ASSERT_TRUE(c1 && c0);
    EXPECT_EQ(c0->GetBezier()->GetNumberOfNodes(), 2);
    EXPECT_EQ(c0->GetNumberOfClones(), 2);
    EXPECT_EQ(c0->GetCloneBezier()->GetNumberOfNodes(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(*c0->GetCloneBezier()->GetNodePosition(i), *c1->GetCloneBezier()->GetNodePosition(i));

    auto b3 = std::dynamic_pointer_cast<FormBlock>(LoadText(Fixture("block_v3.txt")));
    auto b1 = std::dynamic_pointer_cast<FormBlock>(LoadText(Fixture("block_v1.txt")));
    auto b0 = std::dynamic_pointer_cast<FormBlock>(LoadText(Fixture("block_v0.txt")));
    ASSERT_TRUE(b3 && b1 && b0);
    EXPECT_EQ(b1->GetBezier()->GetNumberOfNodes(), 5);
    EXPECT_FALSE(b1->IsFlipped(0));
    b1->CalculateDots();
    b3->CalculateDots();
    EXPECT_EQ(Names(*b1), Names(*b3));
    EXPECT_EQ(b0->GetBezier()->GetNumberOfNodes(), 0);
    EXPECT_EQ(b0->GetDotCount(), 0);
}

TEST_F(FormsFixture, AnUnknownTypeCodeRefusesTheRecord)
{
    for (const char* name : { "unknown_type_499.txt", "unknown_type_506.txt" }) {
        log.lines.clear();
        EXPECT_THROW(LoadText(Fixture(name)), std::runtime_error) << name;
        EXPECT_TRUE(log.Has(wxLOG_Error, "Form::LoadThisForm: THIS SHOULD NOT HAPPEN")) << name;
    }
}

TEST_F(FormsFixture, DamagedRecordsLoadWithAnErrorOrSafeValuesAndNeverHang)
{
    EXPECT_THROW(LoadText(Fixture("line_huge_dot_count.txt")), std::runtime_error);

    // A hang fails the test by its time limit in the test run.
    auto circle = std::dynamic_pointer_cast<FormCircle>(LoadText(Fixture("circle_hostile.txt")));
    ASSERT_TRUE(circle);
    EXPECT_LE(circle->GetSides(), FormCircle::MAX_POINTS);
    EXPECT_LE(circle->GetNumberOfDots(), Form::MAX_DOTS);
    EXPECT_TRUE(log.Has(wxLOG_Warning, "FormCircle::load"));
    circle->RecalculateGeometry();
    circle->CalculateDots();
    EXPECT_LE(circle->GetDotCount(), Form::MAX_DOTS);
    ExpectPoint(circle->GetDotPosition(circle->GetDotCount() - 1), 0, 0);

    auto block = std::dynamic_pointer_cast<FormBlock>(LoadText(Fixture("block_zero_intervals.txt")));
    ASSERT_TRUE(block);
    block->CalculateDots();
    EXPECT_GE(block->GetDotCount(), 1);
    EXPECT_LE(block->GetDotCount(), Form::MAX_DOTS);

    for (const std::string& name : { "line_form_v3.txt", "block_v3.txt", "clone_v1.txt" }) {
        std::string text = Fixture(name);
        text.resize(text.size() / 2);
        EXPECT_ANY_THROW(LoadText(text)) << name << " cut in half";
    }
}

// ---- the stored bytes

namespace {

// One form of every kind with its own fields away from their defaults, as a subset would store them.
std::vector<std::shared_ptr<Form>> StoredForms()
{
    auto line = std::make_shared<FormLine>();
    line->SetPoint({ 0.5f, 0.25f }, 0);
    line->SetPoint({ 2.5f, 0.25f }, 1);
    line->SetComplete(true);
    line->SetInterval(2.0f);
    line->SetLock(FORM_LOCK_DOTS, true);
    line->SetLock(FORM_LOCK_INTERVAL, false);
    line->SetLock(FORM_LOCK_LENGTH, true);

    auto arc = std::make_shared<FormArc>();
    arc->SetPoint({ -1, 0 }, FormArc::START);
    arc->SetPoint({ 1, 0 }, FormArc::END);
    arc->SetComplete(true);
    arc->MoveControlPoints(0.0, 1.0, 4, { crv::code::PICK_FORM, 0, FormArc::MIDDLE, 0 });
    arc->SetSides(9);
    arc->SetNumberOfDots(4);
    arc->SetLock(FORM_LOCK_LENGTH, true);
    arc->SetLock(FORM_LOCK_INTERVAL, false);

    auto circle = std::make_shared<FormCircle>();
    circle->SetPoint({ 1, 1 }, FormCircle::CENTER);
    circle->SetPoint({ 2, 1 }, FormCircle::RADIUS);
    circle->SetComplete(true);
    circle->SetSides(8);
    circle->SetNumberOfDots(5);
    circle->SetLock(FORM_LOCK_DOTS, true);
    circle->SetLock(FORM_LOCK_LENGTH, true);

    auto block = std::make_shared<FormBlock>(2.0f);
    block->SetNodes(5, Points({ { 0, 0, 0 }, { 0, 2, 0 }, { 2, 2, 0 }, { 2, 0, 0 }, { 0, 0, 0 } }));
    block->SetIntervals(4.0f, 5.0f);
    block->SetWeave(false);
    block->SetWindows(true);
    block->SetOrientation(0);
    block->SetAlignment(0, FormBlock::ALIGN_RIGHT);
    block->SetAlignment(1, FormBlock::ALIGN_TOP);
    block->SetLock(FORM_LOCK_DOTS, true);
    block->SetLock(FORM_LOCK_INTERVAL, false);
    block->Flip(1, nullptr);

    auto bezier = std::make_shared<FormBezier>(2.0f);
    bezier->SetNodes(3, Points({ { 0, 0, 0 }, { 2, 1, 0 }, { 4, 0, 0 } }));
    bezier->SetInterval(4.0f);
    bezier->SetLock(FORM_LOCK_DOTS, true);
    bezier->SetLock(FORM_LOCK_INTERVAL, false);

    auto clone = std::make_shared<FormClone>();
    clone->SetNodes(2, Points({ { 0, 0, 0 }, { 1, 0, 0 } }));
    clone->SetPivot({ 0.5f, 0.5f });
    clone->SetOffsets(2, 4);
    clone->SetAngle(15.0f);
    clone->SetNumberOfClones(3);

    // A second line: its kind's class record is written once, before the first line only.
    auto second = std::make_shared<FormLine>();
    second->SetPoint({ 0, 0 }, 0);
    second->SetPoint({ 0, 1 }, 1);
    second->SetComplete(true);
    second->SetNumberOfDots(3);

    std::vector<std::shared_ptr<Form>> forms { line, arc, circle, block, bezier, clone, second };
    for (size_t i = 0; i < forms.size(); ++i) {
        Form& form = *forms[i];
        form.SetName("Form " + std::to_string(i + 1) + " Set 1 Subset 0");
        form.SetLabelSide(i % 2 == 0);
        form.SetAlternateSides(i % 2 == 1);
        form.GetWidgetRotate().SetCenter({ 0.5f * static_cast<float>(i), -0.25f });
        form.SetRotateAngle(10.0f * static_cast<float>(i + 1));
        form.PutPerformerOnDot(std::to_string(i + 1), 1);
    }
    forms[2]->SetCanPopPerformers(false);
    return forms;
}

std::string SaveAll(const std::vector<std::shared_ptr<Form>>& forms)
{
    std::ostringstream out;
    {
        boost::archive::text_oarchive ar(out);
        for (const std::shared_ptr<Form>& form : forms)
            form->SaveThisForm(ar, 0);
    }
    return out.str();
}

std::vector<std::shared_ptr<Form>> LoadAll(const std::string& text, size_t count)
{
    std::istringstream in(text);
    crv::misc::CheckedTextIArchive ar(in);
    std::vector<std::shared_ptr<Form>> forms;
    for (size_t i = 0; i < count; ++i)
        forms.push_back(Form::LoadThisForm(ar));
    return forms;
}

} // namespace

TEST_F(FormsFixture, EveryKindWritesTheStoredBytesAndReadsThemBackUnchanged)
{
    const std::vector<std::shared_ptr<Form>> forms = StoredForms();
    const std::string golden = Fixture("stored_every_kind.txt");
    EXPECT_EQ(SaveAll(forms), golden);

    const std::vector<std::shared_ptr<Form>> back = LoadAll(golden, forms.size());
    EXPECT_EQ(SaveAll(back), Fixture("stored_every_kind_read_back.txt"));
    for (size_t i = 0; i < forms.size(); ++i) {
        EXPECT_EQ(back[i]->GetNumberOfDots(), forms[i]->GetNumberOfDots()) << i;
        EXPECT_EQ(Names(*back[i]), Names(*forms[i])) << i;
    }
}

TEST_F(FormsFixture, OlderRecordsWriteBackTheBytesTheyAlwaysGave)
{
    // Each older record as read and written again by this program, keyed by its file name.
    std::istringstream table(Fixture("older_records_written_again.txt"));
    std::string name;
    std::string text;
    int rows = 0;
    while (table >> name && std::getline(table, text)) {
        ++rows;
        std::shared_ptr<Form> form = LoadText(Fixture(name));
        ASSERT_TRUE(form) << name;
        std::ostringstream out;
        {
            boost::archive::text_oarchive ar(out);
            form->SaveThisForm(ar, 0);
        }
        EXPECT_EQ(out.str(), text.substr(1) + "\n") << name;
    }
    EXPECT_EQ(rows, 13);
}
