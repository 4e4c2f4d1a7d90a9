// Drawing of forms in a real OpenGL window: dot colours read back from the frame buffer, pick names from the
// selection buffer.

#include "foundation/Codes.h"
#include "FormsFixture.h"
#include "forms/FormCircle.h"
#include "forms/FormLine.h"

#include "model/FieldPort.h"
#include "support/GLTestWindow.h"

#include <GL/gl.h>

#include <array>

using namespace formtest;

namespace {

constexpr int kSize = 200;
// Field window shown: x -0.5 ... 3.5, y -2 ... 2, so one field unit is 50 pixels.
constexpr float kLeft = -0.5f, kRight = 3.5f, kBottom = -2.0f, kTop = 2.0f;

class GlWindow {
public:
    GlWindow()
        : m_window(kSize, kSize, "forms")
    {
        m_window.SetOrtho(kLeft, kRight, kBottom, kTop);
    }
    void Project()
    {
        m_window.MakeCurrent();
        m_window.Project();
    }
    void Clear()
    {
        m_window.MakeCurrent();
        m_window.Clear(0.0f, 0.5f, 0.0f);
    }
    // RGB at a field point, offset by dy pixels.
    std::array<int, 3> Pixel(float x, float y, int dy = 0) { return m_window.PixelAt(x, y, dy); }
    // The names of the nearest hit in a 3-pixel square around the field point, drawing with draw().
    std::vector<int> Pick(float x, float y, const std::function<void()>& draw)
    {
        const auto names = crvtest::GLTestWindow::Nearest(m_window.Pick(x, y, draw, 3.0));
        return std::vector<int>(names.begin(), names.end());
    }

private:
    crvtest::GLTestWindow m_window;
};

// Dots as squares of 0.2 field units (10 pixels), large enough to read beside the line body.
void DrawBigDot()
{
    glBegin(GL_QUADS);
    glVertex2f(-0.1f, -0.1f);
    glVertex2f(0.1f, -0.1f);
    glVertex2f(0.1f, 0.1f);
    glVertex2f(-0.1f, 0.1f);
    glEnd();
}

using Rgb = std::array<int, 3>;
const Rgb kBlue { 0, 77, 255 };
const Rgb kPurple { 204, 0, 204 };
const Rgb kBlack { 0, 0, 0 };
const Rgb kWhite { 255, 255, 255 };

void ExpectColour(const Rgb& got, const Rgb& want, const std::string& what)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(got[i], want[i], 2) << what << " channel " << i;
}

std::shared_ptr<FormLine> FourDotLine()
{
    auto line = std::make_shared<FormLine>();
    line->SetName(kFormName);
    line->SetPoint({ 0, 0 }, 0);
    line->SetPoint({ 3, 0 }, 1);
    line->SetComplete(true);
    line->SetNumberOfDots(4);
    return line;
}

// The form drawn as the set list draws it: under 201 and its index in the subset.
void DrawAsInSubset(Form& form, int mode)
{
    glPushName(crv::code::PICK_FORM);
    glPushName(0);
    form.Draw(mode, true);
    glPopName();
    glPopName();
}

} // namespace

TEST_F(FormsFixture, DotColoursShowRangeFirstDotAndSelection)
{
    GlWindow window;
    ports.Wire(crv::ports::Field().DrawDot, &DrawBigDot);
    struct Case {
        const char* what;
        bool selected;
        bool highlighted;
        std::array<Rgb, 4> colours;
    };
    const Case cases[] = {
        { "highlighted range 0..2", false, true, { kBlue, kBlue, kBlue, kWhite } },
        { "selected", true, false, { kPurple, kBlack, kBlack, kBlack } },
        { "inactive", false, false, { kPurple, kWhite, kWhite, kWhite } },
    };
    for (const Case& c : cases) {
        auto line = FourDotLine();
        if (c.selected)
            line->Select(false);
        else
            line->SetInactiveState();
        line->SetPickedDotRange(0, 2);
        if (c.highlighted)
            line->Highlight();
        window.Clear();
        line->Draw(crv::code::RENDER_DRAW, true);
        // Three pixels above the centre: inside the dot square, clear of the line body.
        for (int i = 0; i < 4; ++i)
            ExpectColour(window.Pixel(static_cast<float>(i), 0.0f, 3), c.colours[i],
                std::string(c.what) + " dot " + std::to_string(i));
    }
}

TEST_F(FormsFixture, LineBodyTakesTheColourOfItsState)
{
    GlWindow window;
    auto line = FourDotLine();
    line->SetNormalState();
    window.Clear();
    line->Draw(crv::code::RENDER_DRAW, true);
    ExpectColour(window.Pixel(1.5f, 0.0f), { 255, 255, 0 }, "hovered body");
    line->Highlight();
    window.Clear();
    line->Draw(crv::code::RENDER_DRAW, true);
    ExpectColour(window.Pixel(1.5f, 0.0f), { 255, 0, 0 }, "highlighted body");
}

TEST_F(FormsFixture, PickNamesOfTheFormParts)
{
    GlWindow window;
    auto line = FourDotLine();
    line->Select(false);
    EXPECT_EQ(window.Pick(1.5f, 0.0f, [&] { DrawAsInSubset(*line, crv::code::RENDER_PICK); }),
        (std::vector<int> { crv::code::PICK_FORM, 0, crv::code::PICK_BODY }));
    EXPECT_EQ(window.Pick(3.0f, 0.0f, [&] { DrawAsInSubset(*line, crv::code::RENDER_PICK); }),
        (std::vector<int> { crv::code::PICK_FORM, 0, 1 }));
    EXPECT_TRUE(window.Pick(1.5f, 1.5f, [&] { DrawAsInSubset(*line, crv::code::RENDER_PICK); }).empty());

    // The scale handle's corners sit below its own name.
    line->UpdateWidgets(true);
    EXPECT_EQ(window.Pick(3.0f, 0.0f, [&] { line->DrawWidgets(crv::code::RENDER_PICK); }),
        (std::vector<int> { WidgetExpand::NAME, WidgetExpand::CORNER_FIRST }));

    auto circle = std::make_shared<FormCircle>();
    circle->SetPoint({ 1.5f, 0 }, FormCircle::CENTER);
    circle->SetPoint({ 2.5f, 0 }, FormCircle::RADIUS);
    circle->SetComplete(true);
    circle->SetNumberOfDots(4);
    circle->SetInactiveState();
    EXPECT_EQ(window.Pick(1.5f, 1.0f, [&] { DrawAsInSubset(*circle, crv::code::RENDER_PICK); }),
        (std::vector<int> { crv::code::PICK_FORM, 0, crv::code::PICK_FORM_DOTS }));
}

TEST_F(FormsFixture, CircleDotZeroKeepsItsColourInsideTheRange)
{
    GlWindow window;
    ports.Wire(crv::ports::Field().DrawDot, &DrawBigDot);
    auto circle = std::make_shared<FormCircle>();
    circle->SetPoint({ 1.5f, 0 }, FormCircle::CENTER);
    circle->SetPoint({ 2.5f, 0 }, FormCircle::RADIUS);
    circle->SetComplete(true);
    circle->SetNumberOfDots(4);
    circle->SetInactiveState();
    circle->SetPickedDotRange(0, 2);
    circle->Highlight();
    window.Clear();
    circle->Draw(crv::code::RENDER_DRAW, true);
    const Rgb expected[] = { kPurple, kBlue, kBlue, kWhite };
    for (int i = 0; i < 4; ++i) {
        // Three pixels outward from the dot's centre: inside the dot, clear of the circle's outline.
        const VECTOR3 p = circle->GetDotPosition(i);
        const float dx = p.x - 1.5f;
        const float dy = p.y;
        ExpectColour(window.Pixel(p.x + dx * 0.06f, p.y + dy * 0.06f), expected[i], "circle dot " + std::to_string(i));
    }
}
