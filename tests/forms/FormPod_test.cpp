// The form pod: whole-selection edits, copies and its record.

#include "FormsFixture.h"
#include "forms/FormArc.h"
#include "forms/FormClone.h"
#include "forms/FormLine.h"
#include "forms/FormPod.h"
#include "foundation/Bezier.h"
#include "foundation/CheckedTextIArchive.h"
#include "model/DrillSet.h"
#include "model/ObjectGroup.h"

using namespace formtest;

namespace {

std::shared_ptr<FormLine> Line(const std::string& name, VECTOR2 a, VECTOR2 b, int dots)
{
    auto line = std::make_shared<FormLine>();
    line->SetName(name);
    line->SetPoint(a, 0);
    line->SetPoint(b, 1);
    line->SetComplete(true);
    line->SetNumberOfDots(dots);
    return line;
}

std::string Save(const FormPod& pod)
{
    std::ostringstream out;
    {
        boost::archive::text_oarchive ar(out);
        pod.SaveToArchive(ar);
    }
    return out.str();
}

void Load(FormPod& pod, const std::string& text, float drillVersion = 0.9f)
{
    std::istringstream in(text);
    crv::misc::CheckedTextIArchive ar(in);
    pod.LoadFromArchive(ar, drillVersion);
}

} // namespace

TEST_F(FormsFixture, PodRecordRoundTripsKindsOrderAndNames)
{
    FormPod empty;
    FormPod back;
    back.AddForm(Line("Form 9 Set 1 Subset 0", { 0, 0 }, { 1, 0 }, 2));
    Load(back, Save(empty));
    EXPECT_EQ(back.GetNumberOfForms(), 0); // reading replaces what the pod held

    FormPod pod;
    pod.AddForm(Line("Form 1 Set 1 Subset 0", { 0, 0 }, { 3, 0 }, 4));
    auto arc = std::make_shared<FormArc>();
    arc->SetName("Form 2 Set 1 Subset 0");
    arc->SetPoint({ -1, 0 }, FormArc::START);
    arc->SetPoint({ 1, 0 }, FormArc::END);
    arc->SetComplete(true);
    pod.AddForm(arc);
    auto clone = std::make_shared<FormClone>();
    clone->SetName("Form 3 Set 1 Subset 0");
    pod.AddForm(clone);
    EXPECT_FALSE(pod.AddForm(Line("Form 2 Set 1 Subset 0", { 0, 0 }, { 1, 0 }, 2)));

    Load(back, Save(pod));
    ASSERT_EQ(back.GetNumberOfForms(), 3);
    const int types[] = { FORM_LINE, FORM_ARC, FORM_CLONE };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back.GetFormAt(i)->GetType(), types[i]);
        EXPECT_EQ(back.GetFormAt(i)->GetName(), pod.GetFormAt(i)->GetName());
    }
    EXPECT_EQ(back.GetFormAt(0)->GetDotCount(), 4);
}

TEST_F(FormsFixture, PodKeepsASecondFormOfATakenNameUnderAFreeOne)
{
    // Two forms of one name, as a damaged or merged file may hold: written under two names, then one renamed.
    FormPod both;
    both.AddForm(Line("Form 1 Set 2 Subset 1", { 0, 0 }, { 1, 0 }, 2));
    both.AddForm(Line("Form 7 Set 2 Subset 1", { 5, 5 }, { 6, 5 }, 3));
    std::string record = Save(both);
    const size_t at = record.find("21 Form 7 Set 2 Subset 1");
    ASSERT_NE(at, std::string::npos);
    record.replace(at, 24, "21 Form 1 Set 2 Subset 1");

    FormPod merged;
    Load(merged, record);
    ASSERT_EQ(merged.GetNumberOfForms(), 2);
    EXPECT_EQ(merged.GetFormAt(0)->GetName(), "Form 1 Set 2 Subset 1");
    EXPECT_EQ(merged.GetFormAt(1)->GetName(), "Form 2 Set 2 Subset 1");
    EXPECT_EQ(merged.GetFormAt(1)->GetDotCount(), 3);
    EXPECT_TRUE(log.Has(wxLOG_Warning, "FormPod::load"));
}

TEST_F(FormsFixture, PodReadsTheOldLayoutOfDrillsBeforeVersionPointNine)
{
    FormPod pod;
    pod.AddForm(Line("Form 1 Set 1 Subset 0", { 0, 0 }, { 3, 0 }, 4));
    // The old layout is a 16-bit count and the forms, without the pod's own class header.
    std::ostringstream out;
    {
        boost::archive::text_oarchive ar(out);
        const short count = 1;
        ar << count;
        pod.GetFormAt(0)->SaveThisForm(ar, 0);
    }
    const std::string old = out.str();
    FormPod back;
    Load(back, old, 0.8f);
    ASSERT_EQ(back.GetNumberOfForms(), 1);
    EXPECT_EQ(back.GetFormAt(0)->GetDotCount(), 4);
}

TEST_F(FormsFixture, PodLeftAsItWasWhenARecordFails)
{
    FormPod pod;
    pod.AddForm(Line("Form 1 Set 1 Subset 0", { 0, 0 }, { 3, 0 }, 4));
    FormPod two;
    two.AddForm(Line("Form 1 Set 1 Subset 0", { 0, 0 }, { 3, 0 }, 4));
    two.AddForm(Line("Form 2 Set 1 Subset 0", { 0, 0 }, { 3, 0 }, 4));
    std::string text = Save(two);
    text.resize(text.size() - 30);
    EXPECT_ANY_THROW(Load(pod, text));
    ASSERT_EQ(pod.GetNumberOfForms(), 1);
    EXPECT_EQ(pod.GetFormAt(0)->GetName(), "Form 1 Set 1 Subset 0");
}

TEST_F(FormsFixture, PodFlipsAllFormsAboutTheirCommonCentre)
{
    FormPod pod;
    auto a = Line("Form 1 Set 1 Subset 0", { 0, 0 }, { 1, 0 }, 2);
    auto b = Line("Form 2 Set 1 Subset 0", { 3, 1 }, { 4, 1 }, 2);
    pod.AddForm(a);
    pod.AddForm(b);
    pod.Flip(0);
    // The common box runs from x 0 to 4: each line mirrors about x = 2, not about its own middle.
    EXPECT_NEAR(a->GetPoint(0).x, 4.0f, 1e-5);
    EXPECT_NEAR(a->GetPoint(1).x, 3.0f, 1e-5);
    EXPECT_NEAR(b->GetPoint(0).x, 1.0f, 1e-5);
    EXPECT_NEAR(b->GetPoint(1).x, 0.0f, 1e-5);
}

TEST_F(FormsFixture, PodMovesEveryFormAndItsPerformers)
{
    FormPod pod;
    auto a = Line("Form 1 Set 1 Subset 0", { 0, 0 }, { 1, 0 }, 2);
    pod.AddForm(a);
    ASSERT_TRUE(a->PutPerformerOnDot("1", 1));
    pod.MoveBy({ 2, 3, 0 });
    EXPECT_NEAR(a->GetPoint(0).x, 2.0f, 1e-5);
    EXPECT_NEAR(a->GetPoint(0).y, 3.0f, 1e-5);
    ExpectPoint(P(1)->GetPositionAtSubset(1, 0), 3, 3);
}

TEST_F(FormsFixture, PodFirstRotateHandleNeedsExactlyOneForm)
{
    FormPod pod;
    EXPECT_EQ(pod.GetFirstWidgetRotate(), nullptr);
    EXPECT_TRUE(log.Has(wxLOG_Warning, "FormGroup size is not 1. FormGroup Size=0."));
    auto a = Line("Form 1 Set 1 Subset 0", { 0, 0 }, { 1, 0 }, 2);
    pod.AddForm(a);
    EXPECT_EQ(pod.GetFirstWidgetRotate(), &a->GetWidgetRotate());
    pod.AddForm(Line("Form 2 Set 1 Subset 0", { 0, 0 }, { 1, 0 }, 2));
    EXPECT_EQ(pod.GetFirstWidgetRotate(), nullptr);
    EXPECT_TRUE(log.Has(wxLOG_Warning, "FormGroup Size=2."));
}

TEST_F(FormsFixture, PodCopiesWithAndWithoutPerformers)
{
    FormPod pod;
    auto a = Line(kFormName, { 0, 0 }, { 1, 0 }, 2);
    pod.AddForm(a);
    ASSERT_TRUE(a->PutPerformerOnDot("1", 0));

    FormPod bare;
    bare.CopyFormsWithoutPerformers(pod);
    ASSERT_EQ(bare.GetNumberOfForms(), 1);
    EXPECT_NE(bare.GetFormAt(0), a);
    EXPECT_EQ(bare.GetFormAt(0)->GetState(), FORM_STATE_INACTIVE);
    EXPECT_EQ(bare.GetFormAt(0)->GetNumberOfPerformers(), 0);
    EXPECT_EQ(a->GetDot(0)->GetPerformerName(), "1");
    EXPECT_EQ(P(1)->GetFormName(1, 0), kFormName);
    // Moving the copy leaves the performers on the source form where they stand.
    bare.MoveBy({ 5, 0, 0 });
    ExpectPoint(P(1)->GetPositionAtSubset(1, 0), 0, 0);

    FormPod full;
    full.CopyFrom(pod);
    EXPECT_EQ(Names(*full.GetFormAt(0)), Names(*a));
    full.Clear();
    EXPECT_EQ(P(1)->GetFormName(1, 0), kFormName);

    FormPod shared;
    shared = pod;
    EXPECT_EQ(shared.GetFormAt(0), a);
}

TEST_F(FormsFixture, SubsetsOfTheDrillHoldTheirFormsInPods)
{
    DrillSet* set = DrillSetListSingleton::GetInstance().GetDrillSetAt(1);
    ASSERT_NE(set, nullptr);
    auto line = Line("New Form", { 0, 0 }, { 1, 0 }, 2);
    ASSERT_TRUE(set->AddForm(line, 1, false));
    EXPECT_EQ(line->GetName(), "Form 1 Set 1 Subset 0");
    EXPECT_EQ(set->GetFormByName("Form 1 Set 1 Subset 0"), line);
}
