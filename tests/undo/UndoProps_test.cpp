// The prop editor's actions on the drill's stack: edits of a prop, and creating a prop performer.

#include "UndoFixture.h"
#include "model/ToolsPort.h"

#include "equipment/Prop.h"
#include "equipment/PropMulti.h"
#include "undo/UAChangeProp.h"
#include "undo/UANewProp.h"

using namespace undotest;

namespace {

class UndoPropTest : public UndoFixture {
protected:
    // A prop performer as the prop editor makes it: at (0, 0), model "James", carrying a plain prop.
    static std::shared_ptr<Performer> NewPropPerformer(std::unique_ptr<PropBase> prop)
    {
        auto p = Performers().AddPerformer(0.0f, 0.0f, "James");
        p->SetProp(std::move(prop));
        return p;
    }
    static Prop* PlainOf(const std::string& name)
    {
        auto p = Performers().FindPerformer(name);
        return p ? dynamic_cast<Prop*>(p->GetProp()) : nullptr;
    }
};

TEST_F(UndoPropTest, ChangeSwapsThePropOfTheSameKindOnly)
{
    auto p = NewPropPerformer(std::make_unique<Prop>(VECTOR3(1, 1, 1), VECTOR3(1, 0, 0)));
    Prop* prop = PlainOf(p->GetName());
    UAChangeProp change(p->GetName(), *prop);
    EXPECT_EQ(change.GetTypeName(), "UAChangeProp");
    prop->SetSize(VECTOR3(2, 3, 4));
    change.HandleUndo();
    EXPECT_FLOAT_EQ(prop->GetSize().y, 1.0f);
    change.HandleUndo();
    EXPECT_FLOAT_EQ(prop->GetSize().y, 3.0f);

    // A combined prop in its place: the plain copy does not fit it and nothing changes.
    p->SetProp(std::make_unique<PropMulti>());
    change.HandleUndo();
    EXPECT_TRUE(dynamic_cast<PropBase*>(p->GetProp())->IsMulti());

    Performers().DeletePerformer(p->GetName());
    change.HandleUndo(); // gone: nothing to do, no crash
}

TEST_F(UndoPropTest, RedoOfANewPropKeepsItsNameSoLaterEditsStillApply)
{
    auto p = NewPropPerformer(std::make_unique<Prop>(VECTOR3(1, 1, 1), VECTOR3(0, 1, 0)));
    const std::string name = p->GetName();
    Stack().AddUndo(std::make_unique<UANewProp>(*PlainOf(name), name));
    Stack().AddUndo(std::make_unique<UAChangeProp>(name, *PlainOf(name)));
    PlainOf(name)->SetSize(VECTOR3(5, 5, 5));
    p.reset();

    Stack().Undo(); // the edit
    Stack().Undo(); // the creation
    EXPECT_EQ(Performers().FindPerformer(name), nullptr);
    Stack().Redo();
    ASSERT_NE(PlainOf(name), nullptr) << "the prop is back under its own number";
    Stack().Redo();
    EXPECT_FLOAT_EQ(PlainOf(name)->GetSize().x, 5.0f) << "the edit recorded after the creation finds it";
    Stack().Undo();
    EXPECT_FLOAT_EQ(PlainOf(name)->GetSize().x, 1.0f);
}

TEST_F(UndoPropTest, UndoOfANewPropBeingEditedTakesItOutOfTheSelectionFirst)
{
    struct Editing {
        std::string editing;
    } hooks;
    auto p = NewPropPerformer(std::make_unique<Prop>());
    hooks.editing = p->GetName();
    ports.Wire(crv::ports::Tools().IsEditingProp, [&hooks](const std::string& name) { return name == hooks.editing; });
    Performers().SelectPerformer(p->GetName(), true);
    UANewProp create(*dynamic_cast<PropBase*>(p->GetProp()), p->GetName());
    create.HandleUndo();
    EXPECT_EQ(Performers().GetSelectionCount(), 0);
    EXPECT_EQ(Performers().FindPerformer(hooks.editing), nullptr);
}

} // namespace
