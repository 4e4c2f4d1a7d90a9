// The label colour rule: the user's colour where it reads on the floor, else white on grass and near black on paper.

#include "foundation/Codes.h"
#include "model/LabelColour.h"

#include <gtest/gtest.h>

TEST(LabelColour, TheUsersColourStaysWhereItReadsAndGivesWayWhereItDoesNot)
{
    const float grass = crv::FloorLuminance(crv::code::CANVAS_TEXTURE_GRASS);
    const float paper = crv::FloorLuminance(crv::code::CANVAS_TEXTURE_PAPER);
    struct Case {
        VECTOR4 wanted;
        float floor;
        VECTOR4 drawn;
    };
    const VECTOR4 grey(0.2f, 0.2f, 0.2f, 1.0f);
    const VECTOR4 yellow(1.0f, 0.9f, 0.1f, 0.5f);
    const Case cases[] = {
        { grey, grass, VECTOR4(1.0f, 1.0f, 1.0f, 1.0f) }, // the default grey on grass: white
        { grey, paper, grey }, // and on paper it reads as it is
        { yellow, grass, yellow },
        { yellow, paper, VECTOR4(0.08f, 0.08f, 0.08f, 0.5f) }, // the user's alpha is kept
        { VECTOR4(1.0f, 1.0f, 1.0f, 1.0f), paper, VECTOR4(0.08f, 0.08f, 0.08f, 1.0f) },
    };
    for (const Case& c : cases) {
        const VECTOR4 drawn = crv::LabelColourOn(c.wanted, c.floor);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(drawn[i], c.drawn[i]) << i << " of " << c.wanted[0] << "," << c.wanted[1];
    }
    EXPECT_LT(grass, paper);
}
