// The uniform editor's undo actions: each applies its first state through the editor and exchanges the two, so
// undo and redo alternate.

#include "undo/UAUniformAccessory.h"
#include "undo/UAUniformColour.h"
#include "undo/UAUniformTextureChange.h"
#include "undo/UAUniformTextureLoad.h"
#include "undo/UniformEditorActions.h"
#include "view/ModelPart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the calls and keeps the state an editor would show.
class FakeEditor : public UniformEditorActions {
public:
    void AttachAccessory(ModelPart* accessory) override
    {
        calls.push_back("attach " + accessory->Name.ToStdString());
        worn = accessory;
    }
    void DetachAccessory(const wxString& type) override
    {
        calls.push_back("detach " + type.ToStdString());
        worn = nullptr;
    }
    void SetRegionColour(ModelPart* region, const wxColour& colour, bool overlayOff) override
    {
        region->tint = colour;
        region->untinted = overlayOff;
    }
    void SetCurrentRegion(ModelPart* region) override { current = region; }
    bool LoadTexture(const wxString& folder, const wxString& file, ModelPart* region, bool shape) override
    {
        calls.push_back(
            (shape ? "shape " : "texture ") + region->Name.ToStdString() + " " + (folder + file).ToStdString());
        return !file.empty();
    }
    void LoadRegionTexturesFromUniform(const wxString& name) override { calls.push_back("copy " + name.ToStdString()); }

    std::vector<std::string> calls;
    ModelPart* worn = nullptr;
    ModelPart* current = nullptr;
};

} // namespace

TEST(UniformActions, AccessoryAlternatesBetweenItsTwoStates)
{
    FakeEditor editor;
    ModelPart cap, helmet;
    cap.Name = "Cap";
    helmet.Name = "Helmet";
    const struct {
        const char* what;
        const char* firstName;
        ModelPart* first;
        const char* secondName;
        ModelPart* second;
        std::vector<std::string> calls; // undo, redo, undo
    } cases[] = {
        { "put on", "None", nullptr, "Cap", &cap, { "detach Head", "attach Cap", "detach Head" } },
        { "taken off", "Cap", &cap, "None", nullptr, { "attach Cap", "detach Head", "attach Cap" } },
        { "replaced", "Helmet", &helmet, "Cap", &cap, { "attach Helmet", "attach Cap", "attach Helmet" } },
        { "None for None", "None", nullptr, "None", nullptr, { "detach Head", "detach Head", "detach Head" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        editor.calls.clear();
        UAUniformAccessory action(&editor, "Head", c.firstName, c.first, c.secondName, c.second);
        for (int i = 0; i < 3; ++i)
            action.HandleUndo();
        EXPECT_EQ(editor.calls, c.calls);
    }
}

TEST(UniformActions, ColourRestoresColourAndOverlayAndTheRegion)
{
    FakeEditor editor;
    ModelPart shirt;
    shirt.tint = wxColour(255, 0, 0);
    shirt.untinted = false;
    UAUniformColour action(&editor, &shirt, wxColour(255, 255, 255), true, wxColour(255, 0, 0), false);
    action.HandleUndo();
    EXPECT_EQ(shirt.tint, wxColour(255, 255, 255));
    EXPECT_TRUE(shirt.untinted);
    EXPECT_EQ(editor.current, &shirt);
    action.HandleUndo();
    EXPECT_EQ(shirt.tint, wxColour(255, 0, 0));
    EXPECT_FALSE(shirt.untinted);
}

TEST(UniformActions, TextureLoadAlternatesAndKeepsTheShapeFlag)
{
    FakeEditor editor;
    ModelPart shirt;
    shirt.Name = "ShirtFront";
    UAUniformTextureLoad action(&editor, &shirt, "/old/", "/new/", "a.png", "b.png", true);
    action.HandleUndo();
    action.HandleUndo();
    // A region that had no image before: the empty load is asked for, and the redo still brings the image back.
    UAUniformTextureLoad fresh(&editor, &shirt, "", "/new/", "", "c.png", false);
    fresh.HandleUndo();
    fresh.HandleUndo();
    EXPECT_EQ(editor.calls,
        (std::vector<std::string> { "shape ShirtFront /old/a.png", "shape ShirtFront /new/b.png", "texture ShirtFront ",
            "texture ShirtFront /new/c.png" }));

    UAUniformTextureChange change(&editor, "Blue");
    change.HandleUndo();
    EXPECT_EQ(editor.calls.back(), "copy Blue");
}
