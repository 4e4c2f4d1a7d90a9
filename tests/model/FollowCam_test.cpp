// The follow camera's switch: which performer it follows, and what it asks of the field view's camera.

#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "model/ViewsPort.h"
#include "support/PortOverrides.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class FollowCamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ports.Wire(crv::ports::Views().SetFollowCamera, [this](bool following) { told.push_back(following); });
    }
    void TearDown() override { PerformerListSingleton::DestroyInstance(); }

    PerformerListSingleton& List() { return PerformerListSingleton::GetInstance(); }

    crvtest::PortOverrides ports;
    std::vector<bool> told;
};

TEST_F(FollowCamTest, SwitchingOnKeepsALiveTargetElseTakesTheSelectionOrTheFirstPerformer)
{
    // Without performers it stays off.
    EXPECT_FALSE(List().SetFollowCam(true));
    EXPECT_FALSE(List().IsFollowCam());

    const auto first = List().AddPerformer(0.0f, 0.0f);
    const auto second = List().AddPerformer(1.0f, 0.0f);
    const auto third = List().AddPerformer(2.0f, 0.0f);
    // No target: the first of the list.
    EXPECT_TRUE(List().SetFollowCam(true));
    EXPECT_EQ(List().GetFollowCamTarget(), first->GetName());
    // A target that names nobody: the first selected performer.
    List().SelectPerformer(third->GetName(), true);
    List().SetFollowCamTarget("no such performer");
    EXPECT_TRUE(List().IsFollowCam()); // storing a target changes nothing else
    List().SetFollowCam(true);
    EXPECT_EQ(List().GetFollowCamTarget(), third->GetName());
    // A live target is kept whatever is selected.
    List().SetFollowCamTarget(second->GetName());
    List().SetFollowCam(true);
    EXPECT_EQ(List().GetFollowCamTarget(), second->GetName());
    EXPECT_EQ(List().GetFollowedPerformer(), second);

    EXPECT_FALSE(List().SetFollowCam(false));
    EXPECT_EQ(told, (std::vector<bool> { false, true, true, true, false }));
}

} // namespace
