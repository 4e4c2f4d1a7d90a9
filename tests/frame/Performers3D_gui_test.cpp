// The main window's 3D view dresses the performers' models in the uniform they wear and the instrument they carry.

#include "app/ContentFolders.h"
#include "app/Corvanta.h"
#include "app/DisplaySettings.h"
#include "app/GlobalSettings.h"
#include "equipment/Uniform.h"
#include "field/BackdropCopy.h"
#include "foundation/Codes.h"
#include "foundation/MiscPaths.h"
#include "foundation/SteadyClock.h"
#include "frame/DrillFrame.h"
#include "frame/FrameWiring.h"
#include "frame/MainWindowSupport.h"
#include "frame/PanelMain.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "model/PerformerSetData.h"
#include "motion/CEEquipmentChange.h"
#include "motion/CountControl.h"
#include "motion/PerformerCountEvents.h"
#include "support/SameImage.h"
#include "support/TestEnvironment.h"
#include "tools/framework/ToolFrameworkWiring.h"
#include "undo/UndoSingleton.h"
#include "view/CallyModel.h"
#include "view/FieldViewRegistration.h"
#include "view/FieldViewTestSupport.h"
#include "view/GL_Window.h"
#include "view/ModelBatch.h"
#include "view/ModelBuffers.h"
#include "view/ModelControl.h"
#include "view/ModelGroup.h"
#include "view/ModelPart.h"
#include "view/ModelSetInstance.h"
#include "view/SkeletonPoses.h"

#include <GL/gl.h>
#include <cal3d/cal3d.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

class Performers3D : public ::testing::Test {
protected:
    void TearDown() override { frametest::CloseMainWindow(frame); }
    // The main window as the program opens it, with models, figures and buffers of its own as at the program's
    // first drawing: the registry and the view's buffers otherwise keep what earlier tests in the process made
    // (sets a gone performer left, levels made ready, even by a frame drawn while a window closed).
    void OpenFrame()
    {
        frame = frametest::OpenMainWindow();
        ASSERT_NE(frame, nullptr);
        auto* view = dynamic_cast<GL_Window*>(frame->GetPanelMain()->GetFieldView());
        ASSERT_NE(view, nullptr);
        view->SetCurrentContext();
        crv::ModelBuffers::ReleaseCurrentContext();
        ModelControl::DestroyInstance();
    }
    DrillFrame* frame = nullptr;
};

TEST_F(Performers3D, EveryDrawnModelWearsItsUniformAndCarriesItsInstrument)
{
    frametest::WireMainWindow();
    Corvanta::PrepareProgramFolder(crvtest::BinaryDir());
    // As at start-up: the shipped uniforms reach the user's folder, where the models look for them. The folders
    // brought go again at the end, so that the tests after this one in the process find the folder as they would
    // alone.
    std::vector<wxString> brought;
    for (const wxString& name : crv::misc::GetContentFolderNames())
        if (!wxFileName::DirExists(crv::misc::GetContentDir(name, false)))
            brought.push_back(crv::misc::GetContentDir(name, false));
    struct Remove {
        std::vector<wxString>& folders;
        ~Remove()
        {
            for (const wxString& folder : folders)
                wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        }
    } removeAtEnd { brought };
    crv::MoveContentDirectories({ wxString::FromUTF8(crvtest::BinaryDir()) });
    frame = dynamic_cast<DrillFrame*>(Corvanta::CreateMainWindow());
    ASSERT_NE(frame, nullptr);
    frametest::WaitUntilOnScreen(frame);
    auto& list = PerformerListSingleton::GetInstance();
    for (int i = 0; i < 3; ++i)
        list.AddPerformer(-1.0f + i, 0.0f);
    list.GetPerformerList()[0]->SetInstrument("snare");
    list.GetPerformerList()[1]->SetUniform("Corvanta");
    list.GetPerformerList()[2]->SetUniform("No Such Uniform");
    frame->SetViewMode(crv::code::VIEW_3D, true);
    frame->GetPanelMain()->GetFieldView()->PlaceCamera(0.0f, -3.0f, 1.2f, 0.0f, 0.0f, 0.5f);
    // The models are made, dressed and posed as the view draws its frames.
    auto* view = dynamic_cast<GL_Window*>(frame->GetPanelMain()->GetFieldView());
    ASSERT_NE(view, nullptr);
    view->display();
    view->display();

    ModelGroup* james = ModelControl::GetInstance().GetModelGroup("James");
    ASSERT_NE(james, nullptr);
    // The models stay loaded for the whole process; one loaded by an earlier window had no uniforms to find.
    if (james->GetLoadedUniforms().empty()) {
        james->LoadDefaultUniform();
        frame->RefreshViews();
        wxTheApp->Yield();
    }
    ASSERT_FALSE(james->GetLoadedUniforms().empty()) << "the default uniform loaded";
    const int shipped = james->GetLoadedUniforms().front()->GetId();
    // Models of earlier windows stay in the registry undrawn; the three drawn now all wear the shipped uniform
    // (the second by its name, the third because its own is not loaded).
    int wearing = 0;
    for (int i = 0; i < james->GetModelSetCount(); ++i)
        wearing += james->GetModelSet(i)->wornUniformId == shipped;
    EXPECT_GE(wearing, 3);
    // The performer's instrument is in its model's hands.
    int snares = 0;
    for (int i = 0; i < james->GetModelSetCount(); ++i)
        snares += james->GetModelSet(i)->GetEquipmentName() == "snare";
    EXPECT_GE(snares, 1);
}

} // namespace

namespace {

// Each performer's figure is drawn with a model set of its own, whatever its name: two performers of one name keep
// their own equipment, and a performer that is gone leaves its set, made anew, to the next one drawn.
TEST_F(Performers3D, PerformersOfOneNameKeepModelsOfTheirOwn)
{
    OpenFrame();
    GlobalSettings::GetCurrentDisplaySettings().SetPerformerStyle(40);
    auto& list = PerformerListSingleton::GetInstance();
    auto first = list.AddPerformer(-0.5f, 0.0f, "James");
    auto second = list.AddPerformer(0.5f, 0.0f, "James");
    ASSERT_TRUE(first && second);
    first->SetInstrument("snare");
    second->SetInstrument("trumpet");
    // A name another performer has (the list finds performers by name; the figures must not).
    const std::string secondName = second->GetName();
    second->SetName(first->GetName());
    auto* view = dynamic_cast<GL_Window*>(frame->GetPanelMain()->GetFieldView());
    ASSERT_NE(view, nullptr);
    // Loaded (in the view's context) before the view draws a figure.
    view->SetCurrentContext();
    ModelGroup* james = ModelControl::GetInstance().GetModelGroup("James");
    ASSERT_NE(james, nullptr);
    const int before = james->GetModelSetCount();
    frame->SetViewMode(crv::code::VIEW_3D, true);
    view->PlaceCamera(0.0f, -3.0f, 1.2f, 0.0f, 0.0f, 0.5f);
    auto carrying = [james, before](const char* equipment) {
        int sets = 0;
        for (int i = before; i < james->GetModelSetCount(); ++i)
            sets += james->GetModelSet(i)->GetEquipmentName() == equipment;
        return sets;
    };
    view->display();
    view->display();
    EXPECT_EQ(james->GetModelSetCount() - before, 2);
    EXPECT_EQ(carrying("snare"), 1);
    EXPECT_EQ(carrying("trumpet"), 1);

    // The second goes; a new performer takes its set rather than a new one, and carries its own instrument.
    second->SetName(secondName);
    list.DeletePerformer(secondName);
    ASSERT_EQ(list.GetPerformerList().size(), 1u);
    second.reset();
    auto third = list.AddPerformer(0.5f, 0.0f, "James");
    ASSERT_TRUE(third);
    third->SetInstrument("tuba");
    view->display();
    view->display();
    EXPECT_EQ(james->GetModelSetCount() - before, 2);
    EXPECT_EQ(carrying("snare"), 1);
    EXPECT_EQ(carrying("tuba"), 1);

    // A performer naming no instrument takes the set a gone one left: it carries what a new set carries, not the
    // gone performer's tuba.
    const std::string thirdName = third->GetName();
    list.DeletePerformer(thirdName);
    third.reset();
    ASSERT_TRUE(list.AddPerformer(0.5f, 0.0f, "James"));
    view->display();
    view->display();
    EXPECT_EQ(james->GetModelSetCount() - before, 2);
    EXPECT_EQ(carrying("tuba"), 0);
    EXPECT_EQ(carrying("trumpet"), 1);
}

// What a figure wears and carries, and the model it is drawn with, follow a change of the performer or of its
// count events at the very next frame, though a frame only looks again at what changed.
TEST_F(Performers3D, AFigureShowsAChangedModelOrEquipmentAtItsNextFrame)
{
    OpenFrame();
    GlobalSettings::GetCurrentDisplaySettings().SetPerformerStyle(40);
    auto& sets = DrillSetListSingleton::GetInstance();
    while (sets.GetNumberOfSets() < 2)
        sets.AddNewSet(16, -1, false, true);
    auto& list = PerformerListSingleton::GetInstance();
    auto performer = list.AddPerformer(0.0f, 0.0f, "James");
    ASSERT_TRUE(performer);
    performer->SetInstrument("snare");
    auto* events = dynamic_cast<PerformerCountEvents*>(performer->GetSetData(1)->GetCountEvents());
    ASSERT_NE(events, nullptr);
    constexpr int kTrumpet = 1901, kSnare = 1801;
    events->GetCountControl().SetEventAt(2, std::make_unique<CEEquipmentChange>(kTrumpet, 0.0f));
    auto* view = dynamic_cast<GL_Window*>(frame->GetPanelMain()->GetFieldView());
    ASSERT_NE(view, nullptr);
    frame->SetViewMode(crv::code::VIEW_3D, true);
    view->PlaceCamera(0.0f, -3.0f, 1.2f, 0.0f, 0.0f, 0.5f);
    ModelControl& models = ModelControl::GetInstance();
    // The set the frame drew the performer with (it is the only figure), after a frame at the drill's moment.
    auto drawnAt = [&](int count) -> const ModelSetInstance* {
        sets.SetCurrentSetAndCount(1, count);
        view->display();
        ModelGroup* group = models.GetCurrentModelGroup();
        return group ? group->GetModelSet(group->GetCurrentModelSetIndex()) : nullptr;
    };
    auto carries = [&](int count) {
        const ModelSetInstance* set = drawnAt(count);
        return set ? set->GetEquipmentName() : wxString("(nothing drawn)");
    };
    EXPECT_EQ(carries(0), "snare");
    EXPECT_EQ(carries(3), "trumpet");
    // The event now names another item: the same id no longer stands for what it did.
    events->GetCountControl().SetEventAt(2, std::make_unique<CEEquipmentChange>(kSnare, 0.0f));
    EXPECT_EQ(carries(3), "snare");
    performer->SetInstrument("tuba");
    EXPECT_EQ(carries(0), "tuba");
    // Another model: the figure is drawn from that model's sets, and from the first model's again after.
    performer->SetModelName("Sally");
    drawnAt(0);
    ASSERT_NE(models.GetCurrentModelGroup(), nullptr);
    EXPECT_EQ(models.GetCurrentModelGroup()->GetName(), "Sally");
    performer->SetModelName("James");
    EXPECT_EQ(carries(0), "tuba");
    EXPECT_EQ(models.GetCurrentModelGroup()->GetName(), "James");
}

// "Performer Detail" decides what the 3D view draws: only the full performer style makes skinned models.
TEST_F(Performers3D, OnlyTheFullPerformerStyleDrawsModels)
{
    OpenFrame();
    frame->SetViewMode(crv::code::VIEW_3D, true);
    auto draw = [this] {
        for (int i = 0; i < 3; ++i) {
            frame->RefreshViews();
            wxTheApp->Yield();
        }
    };
    // Models are kept per performer name for the whole process (earlier windows' ones too): the performers here
    // have names of their own, so their models are made anew, and the counts are taken against those before.
    auto carrying = [](const wxString& instrument) {
        ModelGroup* james = ModelControl::GetInstance().GetModelGroup("James");
        int n = 0;
        for (int i = 0; james && i < james->GetModelSetCount(); ++i)
            n += james->GetModelSet(i)->GetEquipmentName() == instrument;
        return n;
    };
    DisplaySettings& view = GlobalSettings::GetCurrentDisplaySettings();
    auto& list = PerformerListSingleton::GetInstance();
    const std::pair<int, const char*> looks[] = { { 42, "altosax" }, { 41, "barisax" } };
    std::map<std::string, int> before;
    for (const auto& [style, instrument] : looks) {
        before[instrument] = carrying(instrument);
        view.SetPerformerStyle(style);
        auto performer = list.AddPerformer(0.5f * list.GetPerformerList().size(), 0.0f);
        static int made = 0;
        performer->SetName("only-the-full-style " + std::to_string(++made));
        performer->SetInstrument(instrument);
        draw();
        EXPECT_EQ(carrying(instrument), before[instrument]) << "style " << style << " draws no model";
    }
    view.SetPerformerStyle(40);
    draw();
    EXPECT_EQ(carrying("altosax"), before["altosax"] + 1);
    EXPECT_EQ(carrying("barisax"), before["barisax"] + 1);
}

// An instrument as a roster writes it ("Trumpets") is the catalogue's "trumpet" in the model's hands.
TEST_F(Performers3D, AnInstrumentWrittenAsPeopleWriteItIsCarried)
{
    OpenFrame();
    GlobalSettings::GetCurrentDisplaySettings().SetPerformerStyle(40);
    frame->SetViewMode(crv::code::VIEW_3D, true);
    PerformerListSingleton::GetInstance().AddPerformer(0.0f, 0.0f)->SetInstrument("Trumpets");
    for (int i = 0; i < 3; ++i) {
        frame->RefreshViews();
        wxTheApp->Yield();
    }
    ModelGroup* james = ModelControl::GetInstance().GetModelGroup("James");
    ASSERT_NE(james, nullptr);
    int trumpets = 0;
    for (int i = 0; i < james->GetModelSetCount(); ++i) {
        const ModelSetInstance* instance = james->GetModelSet(i);
        trumpets += instance->top && instance->top->GetEquipmentName() == "trumpet";
    }
    EXPECT_GE(trumpets, 1) << "the trumpet mesh is attached";
}

} // namespace

namespace {

std::size_t CulledDraws(GL_Window& view)
{
    view.SetCurrentContext();
    const crv::ModelBuffers* buffers = crv::ModelBuffers::ForCurrentContext();
    return buffers ? buffers->GetCounts().culled : 0;
}

// Rows of musicians and guards of four instruments in a second set, each walking a short way from its first dot,
// with the 3D view in the full performer style.
GL_Window* AddWalkingFigures(DrillFrame* frame, int count, int columns, float left, float front, float rowStep)
{
    GlobalSettings::GetCurrentDisplaySettings().SetPerformerStyle(40);
    auto& sets = DrillSetListSingleton::GetInstance();
    while (sets.GetNumberOfSets() < 2)
        sets.AddNewSet(16, -1, false, true);
    auto& list = PerformerListSingleton::GetInstance();
    const char* instruments[] = { "trumpet", "snare", "tuba", "Flag" };
    for (int i = 0; i < count; ++i) {
        const float x = left + (i % columns), y = front + (i / columns) * rowStep;
        auto p = list.AddPerformer(x, y, i % 4 == 3 ? "Sally" : "James");
        p->SetInstrument(instruments[i % 4]);
        p->SetPosition(VECTOR3(x + 0.3f * (i % 3), y + 1.0f, 0.0f), 2, 0);
    }
    frame->SetViewMode(crv::code::VIEW_3D, true);
    return dynamic_cast<GL_Window*>(frame->GetPanelMain()->GetFieldView());
}

// Makes ready the coarser levels of every submesh drawn so far, so that frames compared pixel for pixel draw from
// the same levels (they are made on a thread of their own, and drawn once ready).
void ReadyLevels(GL_Window& view)
{
    view.SetCurrentContext();
    if (crv::ModelBuffers* buffers = crv::ModelBuffers::ForCurrentContext())
        EXPECT_TRUE(buffers->FinishLevels());
}

// A frame drawn from buffer objects (each pose skinned once, off-view submeshes skipped, the back faces of closed
// ones culled) shows what the frame drawn from client memory shows, standing and on the move.
TEST_F(Performers3D, BufferedDrawingShowsWhatClientMemoryShows)
{
    // Time stands still: both drawings pose every model for the same moment.
    SteadyClock::Manual clock;
    OpenFrame();
    // Wider than the view, and its front row close to the eye, so that submeshes fall outside the view and
    // cross its near side.
    auto* view = AddWalkingFigures(frame, 48, 12, -5.5f, -2.6f, 0.8f);
    auto& sets = DrillSetListSingleton::GetInstance();
    auto& list = PerformerListSingleton::GetInstance();
    ASSERT_NE(view, nullptr);
    const bool wasBuffered = CallyModel::GetBufferObjects();
    auto drawn = [view](bool buffered) {
        CallyModel::SetBufferObjects(buffered);
        view->display();
        return viewtest::ReadFrame(*view);
    };
    // Straight down the field, and turned: the camera's turn sits in the projection, where back faces must still
    // be told from front ones.
    const std::array<std::array<float, 6>, 2> cameras { { { 0.0f, -3.4f, 0.8f, 0.0f, 0.0f, 0.3f },
        { -2.6f, -2.9f, 1.1f, 0.4f, 0.2f, 0.3f } } };
    for (const auto& [camera, count] :
        { std::pair { cameras[0], 0 }, std::pair { cameras[0], 6 }, std::pair { cameras[1], 6 } }) {
        view->PlaceCamera(camera[0], camera[1], camera[2], camera[3], camera[4], camera[5]);
        const std::size_t culledBefore = CulledDraws(*view);
        sets.SetCurrentSetAndCount(1, count);
        drawn(false); // the models are made, dressed and posed on their first frame
        drawn(true);
        ReadyLevels(*view);
        const wxImage reference = drawn(false);
        const wxImage buffered = drawn(true);
        const wxImage again = drawn(true);
        if (const char* dir = std::getenv("CORVANTA_SCREENSHOT_DIR")) {
            reference.SaveFile(wxString::Format("%s/performers3d-%d-client.png", dir, count), wxBITMAP_TYPE_PNG);
            buffered.SaveFile(wxString::Format("%s/performers3d-%d-buffered.png", dir, count), wxBITMAP_TYPE_PNG);
        }
        // Back faces behind front ones no longer fight them for a pixel's depth: a few edge pixels may change.
        EXPECT_LE(crvtest::DifferingShare(reference, buffered, 8), 0.001) << "count " << count;
        EXPECT_EQ(crvtest::DifferingShare(buffered, again, 0), 0.0) << "drawn again from the stored poses";
        EXPECT_GT(CulledDraws(*view), culledBefore) << "camera " << camera[0] << ", count " << count;
        // The models are in the picture.
        list.SetDrawPerformers(false);
        EXPECT_GT(crvtest::DifferingShare(reference, drawn(false), 8), 0.01) << "count " << count;
        list.SetDrawPerformers(true);
    }
    CallyModel::SetBufferObjects(wasBuffered);
    view->SetCurrentContext();
    const crv::ModelBuffers* buffers = crv::ModelBuffers::ForCurrentContext();
    ASSERT_NE(buffers, nullptr);
    const crv::ModelBuffers::Counts& counts = buffers->GetCounts();
    EXPECT_GT(counts.reused, counts.skinned) << "models in one pose share their skinned vertices";
    EXPECT_GT(counts.culled, 0u);
    EXPECT_GT(counts.outside, 0u);
}

} // namespace

namespace {

// Pixels where two frames differ by more than the tolerance in any channel.
size_t DifferingPixels(const wxImage& a, const wxImage& b, int tolerance)
{
    return static_cast<size_t>(crvtest::DifferingShare(a, b, tolerance) * a.GetWidth() * a.GetHeight() + 0.5);
}

// Figures small on screen draw from simpler triangle lists; what they light stays what the full meshes light, up
// to a few edge pixels a figure, from near to far, standing and on the move.
TEST_F(Performers3D, SimplerMeshesOfSmallFiguresLightTheSamePixels)
{
    SteadyClock::Manual clock;
    OpenFrame();
    constexpr size_t kFigures = 120;
    auto* view = AddWalkingFigures(frame, int(kFigures), 16, -7.5f, -3.0f, 1.2f);
    auto& sets = DrillSetListSingleton::GetInstance();
    auto& list = PerformerListSingleton::GetInstance();
    ASSERT_NE(view, nullptr);
    const bool wasCoarser = CallyModel::GetCoarserLevels();
    auto drawn = [view](bool coarser) {
        CallyModel::SetCoarserLevels(coarser);
        view->display();
        return viewtest::ReadFrame(*view);
    };
    auto coarserDraws = [view] {
        view->SetCurrentContext();
        const crv::ModelBuffers* buffers = crv::ModelBuffers::ForCurrentContext();
        return buffers ? buffers->GetCounts().coarser : 0;
    };
    // The 3D view from three distances and turned, and the top view of the whole field and zoomed in.
    struct Look {
        const char* name;
        std::function<void()> place;
        size_t perFigure = 3; // changed pixels allowed a figure
    };
    auto eye = [view, this](float y, float z) {
        return [=] {
            frame->SetViewMode(crv::code::VIEW_3D, true);
            view->PlaceCamera(0.0f, y, z, 0.0f, 1.0f, 0.5f);
        };
    };
    auto top = [view, this](int zoomSteps) {
        return [=] {
            frame->SetViewMode(crv::code::VIEW_2D, true);
            view->CentreOnField();
            for (int i = 0; i < zoomSteps; ++i)
                view->Zoom(15.0f);
        };
    };
    auto turned = [view, this] {
        frame->SetViewMode(crv::code::VIEW_3D, true);
        view->PlaceCamera(-9.0f, -8.0f, 3.0f, 1.0f, 1.0f, 0.5f);
    };
    const Look looks[] = { { "near", eye(-7.0f, 1.8f) }, { "middle", eye(-16.0f, 4.0f) }, { "far", eye(-30.0f, 16.0f) },
        { "turned", turned, 6 }, { "top", top(0) }, { "top-zoomed", top(1) } };
    for (const Look& look : looks)
        for (const int count : { 0, 6 }) {
            look.place();
            sets.SetCurrentSetAndCount(1, count);
            drawn(false); // the models are made, dressed and posed on their first frame
            ReadyLevels(*view);
            const wxImage full = drawn(false);
            const size_t before = coarserDraws();
            const wxImage simpler = drawn(true);
            const bool simplified = coarserDraws() > before;
            list.SetDrawPerformers(false);
            const wxImage empty = drawn(true);
            list.SetDrawPerformers(true);
            if (const char* dir = std::getenv("CORVANTA_SCREENSHOT_DIR")) {
                full.SaveFile(wxString::Format("%s/lod-%s-%d-full.png", dir, look.name, count), wxBITMAP_TYPE_PNG);
                simpler.SaveFile(
                    wxString::Format("%s/lod-%s-%d-simpler.png", dir, look.name, count), wxBITMAP_TYPE_PNG);
            }
            const size_t lit = DifferingPixels(full, empty, 8);
            const size_t changed = DifferingPixels(full, simpler, 24);
            EXPECT_GT(lit, 500u) << look.name << ": the figures are in the picture";
            // Even the nearest view has figures far enough.
            EXPECT_TRUE(simplified) << look.name;
            // Measured in a maximised window: 0.03 % of the lit pixels near, 1.4 % in the middle, 4.2 % far, 1.1 %
            // turned, none to 4.9 % from the top (three a figure at most, five turned, where the flags are seen
            // from the side); in a small window, where a figure is a few pixels tall, up to 4.3 %.
            EXPECT_LE(changed, std::min(look.perFigure * kFigures, lit / 10))
                << look.name << ", count " << count << ": " << changed << " of " << lit << " lit pixels changed";
        }
    CallyModel::SetCoarserLevels(wasCoarser);
}

// In playback where every performer walks a stride of its own, a frame draws from more skinned poses than the
// first 4 MiB of room hold: the room grows to what a frame draws from, so that no frame forgets the poses it has
// skinned before it ends (and skins them again), which a fixed room does every frame.
TEST_F(Performers3D, TheRoomForSkinnedPosesGrowsToWhatAFrameDrawsFrom)
{
    SteadyClock::Manual clock;
    OpenFrame();
    GlobalSettings::GetCurrentDisplaySettings().SetPerformerStyle(40);
    GlobalSettings::GetInstance()->SetAnimation(true);
    auto& sets = DrillSetListSingleton::GetInstance();
    while (sets.GetNumberOfSets() < 2)
        sets.AddNewSet(16, -1, false, true);
    auto& list = PerformerListSingleton::GetInstance();
    constexpr int kFigures = 960;
    for (int i = 0; i < kFigures; ++i) {
        const float x = -9.5f + (i % 40) * 0.5f, y = -4.0f + (i / 40) * 0.35f;
        // Strides from a twentieth to about three fifths of a full step, where the cycles blend by the stride.
        list.AddPerformer(x, y, i % 4 == 3 ? "Sally" : "James")
            ->SetPosition(VECTOR3(x, y + 0.15f + 0.0016f * i, 0.0f), 2, 0);
    }
    frame->SetViewMode(crv::code::VIEW_3D, true);
    auto* view = dynamic_cast<GL_Window*>(frame->GetPanelMain()->GetFieldView());
    ASSERT_NE(view, nullptr);
    view->SetCurrentContext();
    crv::ModelBuffers* buffers = crv::ModelBuffers::ForCurrentContext();
    ASSERT_NE(buffers, nullptr);
    // A frame at the count: how often it forgot the stored poses, and how many submeshes it skinned.
    struct Frame {
        std::size_t forgotten, skinned;
    };
    auto drawn = [&](int count) {
        const crv::ModelBuffers::Counts before = buffers->GetCounts();
        // A tenth of a second a frame: the blends into each performer's stride run on.
        clock.Advance(std::chrono::milliseconds(100));
        sets.SetCurrentSetAndCount(1, count);
        view->display();
        return Frame { buffers->GetCounts().forgotten - before.forgotten,
            buffers->GetCounts().skinned - before.skinned };
    };
    // The old fixed room first: it runs out in every frame, and every pose is skinned again.
    crv::ModelBuffers::SetSizedPoseBudget(false);
    drawn(4); // the models are made, dressed and posed on their first frame
    ReadyLevels(*view);
    std::size_t fixedForgotten = 0, fixedSkinned = 0;
    for (int count = 5; count < 8; ++count) {
        const Frame frame = drawn(count);
        fixedForgotten += frame.forgotten;
        fixedSkinned += frame.skinned;
    }
    crv::ModelBuffers::SetSizedPoseBudget(true);
    EXPECT_GE(fixedForgotten, 3u) << "a fixed room runs out in every frame";
    // Sized, the room grows at the end of the first frame that ran out of it.
    drawn(8);
    drawn(9);
    std::size_t sizedSkinned = 0;
    for (int count = 10; count < 13; ++count) {
        const Frame frame = drawn(count);
        EXPECT_EQ(frame.forgotten, 0u) << "count " << count;
        sizedSkinned += frame.skinned;
        ASSERT_GT(buffers->GetCounts().frameBytes, std::size_t(4) << 20) << "more than a fixed room holds";
        EXPECT_GE(buffers->PoseBudget(), std::min(4 * buffers->GetCounts().frameBytes, crv::ModelBuffers::PoseCap()));
    }
    // The marching cycles come round every two counts: poses kept from the frames before are drawn again.
    EXPECT_LT(sizedSkinned, fixedSkinned / 2);
}

// The coarser levels are made on a thread of their own after a submesh is first drawn: until they are ready the
// figures draw in full, the frame exactly as with the levels off; once ready, the same figures draw from them.
TEST_F(Performers3D, UntilItsLevelsAreReadyAFigureDrawsInFull)
{
    SteadyClock::Manual clock;
    OpenFrame();
    // Held before the window draws its first figure.
    auto* view = dynamic_cast<GL_Window*>(frame->GetPanelMain()->GetFieldView());
    ASSERT_NE(view, nullptr);
    view->SetCurrentContext();
    crv::ModelBuffers* buffers = crv::ModelBuffers::ForCurrentContext();
    ASSERT_NE(buffers, nullptr);
    buffers->HoldLevels(true);
    ASSERT_EQ(AddWalkingFigures(frame, 120, 16, -7.5f, -3.0f, 1.2f), view);
    view->PlaceCamera(0.0f, -16.0f, 4.0f, 0.0f, 1.0f, 0.5f);
    const bool wasCoarser = CallyModel::GetCoarserLevels();
    struct Drawn {
        wxImage image;
        crv::ModelBuffers::Counts counts;
    };
    auto drawn = [view, buffers](bool coarser) {
        CallyModel::SetCoarserLevels(coarser);
        const crv::ModelBuffers::Counts before = buffers->GetCounts();
        view->display();
        Drawn frame { viewtest::ReadFrame(*view), buffers->GetCounts() };
        frame.counts.triangles -= before.triangles;
        frame.counts.coarser -= before.coarser;
        frame.counts.fromLevels -= before.fromLevels;
        return frame;
    };
    drawn(false); // the models are made, dressed and posed on their first frame
    const Drawn full = drawn(false);
    const Drawn waiting = drawn(true);
    EXPECT_EQ(waiting.counts.fromLevels, 0u);
    // From here no submesh is small enough to be left out: the frame is the full one, to the pixel.
    ASSERT_EQ(waiting.counts.coarser, 0u);
    EXPECT_EQ(waiting.counts.triangles, full.counts.triangles);
    EXPECT_EQ(DifferingPixels(full.image, waiting.image, 0), 0u);
    buffers->HoldLevels(false);
    ASSERT_TRUE(buffers->FinishLevels());
    const Drawn ready = drawn(true);
    EXPECT_GT(ready.counts.fromLevels, 0u);
    EXPECT_LT(ready.counts.triangles, full.counts.triangles * 3 / 4);
    CallyModel::SetCoarserLevels(wasCoarser);
}

// Figures posed alike draw from one skeleton pose copied bone for bone: the frame is the one every figure posing
// itself draws, to the pixel, with most of its poses copied. Each frame compared follows one a count before, in
// another phase of the same stride, so a copy that leaves a figure's bones as they were shows.
TEST_F(Performers3D, FiguresPosedAlikeDrawWhatEachPosedAloneDraws)
{
    SteadyClock::Manual clock;
    OpenFrame();
    const bool wasAnimated = GlobalSettings::GetInstance()->GetAnimation();
    GlobalSettings::GetInstance()->SetAnimation(true);
    auto* view = AddWalkingFigures(frame, 64, 16, -7.5f, -3.0f, 1.2f);
    ASSERT_NE(view, nullptr);
    view->PlaceCamera(0.0f, -16.0f, 4.0f, 0.0f, 1.0f, 0.5f);
    auto& sets = DrillSetListSingleton::GetInstance();
    const bool wasSharing = crv::pose::GetSharing();
    // A tenth of a second a frame, so the blend into the stride runs its course.
    auto drawn = [&](bool sharing, int count) {
        crv::pose::SetSharing(sharing);
        clock.Advance(std::chrono::milliseconds(100));
        sets.SetCurrentSetAndCount(1, count);
        view->display();
        return viewtest::ReadFrame(*view);
    };
    for (int i = 0; i < 5; ++i)
        drawn(false, 6); // made, dressed, posed, and into the stride
    ReadyLevels(*view);
    const wxImage before = drawn(false, 6);
    const wxImage own = drawn(false, 7);
    drawn(false, 6);
    const crv::pose::Counts counts = crv::pose::GetCounts();
    const wxImage shared = drawn(true, 7);
    EXPECT_EQ(DifferingPixels(own, shared, 0), 0u);
    EXPECT_GT(crv::pose::GetCounts().copied - counts.copied, 3 * (crv::pose::GetCounts().computed - counts.computed));
    EXPECT_GT(DifferingPixels(own, before, 8), 100u) << "the figures are on the move";
    crv::pose::SetSharing(wasSharing);
    GlobalSettings::GetInstance()->SetAnimation(wasAnimated);
}

} // namespace

namespace {

// The backdrop (sky, ground, grid and markings) is put back from the pixels it drew while nothing it is drawn from
// changes. Every frame shows what drawing it afresh shows, the first after a change as much as those after it: as
// the drill moves, the camera turns, the grid is switched off and the view goes to the top.
TEST_F(Performers3D, AKeptBackdropShowsWhatDrawingItAfreshShows)
{
    SteadyClock::Manual clock;
    OpenFrame();
    auto* view = AddWalkingFigures(frame, 40, 10, -4.5f, -2.0f, 1.0f);
    ASSERT_NE(view, nullptr);
    auto& sets = DrillSetListSingleton::GetInstance();
    const bool wasKept = crv::field::BackdropCopy::IsEnabled();
    auto drawn = [view](bool kept) {
        crv::field::BackdropCopy::SetEnabled(kept);
        view->display();
        return viewtest::ReadFrame(*view);
    };
    auto command = [this](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    };
    struct Change {
        const char* name;
        std::function<void()> make;
    };
    const Change changes[] = {
        { "3D", [view] { view->PlaceCamera(0.0f, -12.0f, 4.0f, 0.0f, 1.0f, 0.5f); } },
        { "drill moved", [&sets] { sets.SetCurrentSetAndCount(1, 6); } },
        { "camera turned", [view] { view->PlaceCamera(-6.0f, -10.0f, 3.0f, 1.0f, 1.5f, 0.5f); } },
        { "grid off", [&] { command(crv::code::CMD_TOGGLE_GRID); } },
        { "top view", [this] { frame->SetViewMode(crv::code::VIEW_2D, true); } },
    };
    drawn(false); // the models are made, dressed and posed on their first frame
    ReadyLevels(*view);
    wxImage before = drawn(false);
    for (const Change& change : changes) {
        // The backdrop kept from the frames before the change.
        drawn(true);
        drawn(true);
        change.make();
        const std::size_t restored = crv::field::BackdropCopy::RestoredFrames();
        const wxImage first = drawn(true);
        drawn(true);
        const wxImage kept = drawn(true);
        const wxImage fresh = drawn(false);
        EXPECT_GT(crvtest::DifferingShare(before, fresh, 8), 0.0) << change.name << ": the change shows";
        EXPECT_EQ(DifferingPixels(first, fresh, 0), 0u) << change.name << ": the first frame after it";
        EXPECT_EQ(DifferingPixels(kept, fresh, 0), 0u) << change.name << ": a frame from the kept backdrop";
        EXPECT_GT(crv::field::BackdropCopy::RestoredFrames(), restored) << change.name;
        before = fresh;
    }
    crv::field::BackdropCopy::SetEnabled(wasKept);
}

// Every performer's submeshes gathered into one draw call a look show what each submesh drawn on its own shows:
// tinted figures keep their own colours and flags in front of other figures keep their pixels, from near, far,
// under a turned camera and from the top, standing and on the move.
TEST_F(Performers3D, GatheredFiguresShowWhatEachDrawnAloneShows)
{
    SteadyClock::Manual clock;
    OpenFrame();
    // Rows close together, so that the guards' flags stand in front of the figures behind them.
    auto* view = AddWalkingFigures(frame, 96, 16, -7.5f, -3.0f, 0.5f);
    ASSERT_NE(view, nullptr);
    auto& sets = DrillSetListSingleton::GetInstance();
    auto& list = PerformerListSingleton::GetInstance();
    const VECTOR4 tints[] = { VECTOR4(1.0f, 1.0f, 1.0f, 1.0f), VECTOR4(0.9f, 0.2f, 0.2f, 1.0f),
        VECTOR4(0.2f, 0.4f, 0.9f, 1.0f), VECTOR4(0.3f, 0.8f, 0.3f, 1.0f), VECTOR4(0.9f, 0.8f, 0.1f, 1.0f) };
    for (std::size_t i = 0; i < list.GetPerformerList().size(); ++i)
        list.GetPerformerList()[i]->SetColour(tints[i % 5]);
    const bool wasBatching = CallyModel::GetBatching();
    std::size_t draws = 0;
    auto drawn = [view, &draws](bool gathered) {
        CallyModel::SetBatching(gathered);
        view->SetCurrentContext();
        const crv::ModelBuffers* buffers = crv::ModelBuffers::ForCurrentContext();
        const std::size_t before = buffers ? buffers->GetCounts().draws : 0;
        view->display();
        view->SetCurrentContext();
        draws = buffers ? buffers->GetCounts().draws - before : 0;
        return viewtest::ReadFrame(*view);
    };
    struct Look {
        const char* name;
        std::array<float, 6> camera; // eye and target; an empty eye is the top view
        bool top;
    };
    const Look looks[] = { { "near", { 0.0f, -6.0f, 1.6f, 0.0f, 1.0f, 0.5f }, false },
        { "middle", { 0.0f, -16.0f, 4.0f, 0.0f, 1.0f, 0.5f }, false },
        { "far", { 0.0f, -30.0f, 16.0f, 0.0f, 1.0f, 0.5f }, false },
        { "turned", { -2.6f, -5.9f, 1.1f, 0.4f, 0.2f, 0.3f }, false }, { "top", {}, true } };
    for (const Look& look : looks)
        for (const int count : { 0, 6 }) {
            frame->SetViewMode(look.top ? crv::code::VIEW_2D : crv::code::VIEW_3D, true);
            if (look.top)
                view->CentreOnField();
            else
                view->PlaceCamera(
                    look.camera[0], look.camera[1], look.camera[2], look.camera[3], look.camera[4], look.camera[5]);
            sets.SetCurrentSetAndCount(1, count);
            drawn(false); // the models are made, dressed and posed on their first frame
            ReadyLevels(*view);
            const wxImage alone = drawn(false);
            const std::size_t aloneDraws = draws;
            const wxImage gathered = drawn(true);
            const std::size_t gatheredDraws = draws;
            list.SetDrawPerformers(false);
            const wxImage empty = drawn(true);
            list.SetDrawPerformers(true);
            if (const char* dir = std::getenv("CORVANTA_SCREENSHOT_DIR")) {
                alone.SaveFile(wxString::Format("%s/gather-%s-%d-alone.png", dir, look.name, count));
                gathered.SaveFile(wxString::Format("%s/gather-%s-%d-gathered.png", dir, look.name, count));
            }
            const size_t lit = DifferingPixels(alone, empty, 8);
            const size_t changed = DifferingPixels(alone, gathered, 24);
            // Far in a small window (no window manager to maximise it) the figures light a few hundred pixels.
            EXPECT_GT(lit, 200u) << look.name << ": the figures are in the picture";
            EXPECT_LE(changed, std::max<size_t>(lit / 200, 12))
                << look.name << ", count " << count << ": " << changed << " of " << lit << " lit pixels changed";
            EXPECT_EQ(DifferingPixels(gathered, drawn(true), 0), 0u) << look.name << ": drawn again the same";
            // A run a look and tint, and the flags (translucent, kept in order) one a guard here.
            EXPECT_LE(gatheredDraws * 5, aloneDraws) << look.name << ": " << gatheredDraws << " draws";
        }
    CallyModel::SetBatching(wasBatching);
}

// The figures' submeshes moved into the gathered arrays on many threads make the very picture one thread makes:
// each thread writes only its own submeshes' ranges, and the culled ones close up in the order they came.
TEST_F(Performers3D, GatheredFiguresMovedOnManyThreadsShowWhatOneThreadShows)
{
    SteadyClock::Manual clock;
    OpenFrame();
    auto* view = AddWalkingFigures(frame, 96, 16, -7.5f, -3.0f, 0.5f);
    ASSERT_NE(view, nullptr);
    auto& sets = DrillSetListSingleton::GetInstance();
    const bool wasBatching = CallyModel::GetBatching();
    const std::size_t wasThreads = crv::ModelBatch::GetThreads();
    CallyModel::SetBatching(true);
    std::size_t leftOut = 0;
    auto drawn = [view, &leftOut](std::size_t threads) {
        crv::ModelBatch::SetThreads(threads);
        view->SetCurrentContext();
        const crv::ModelBuffers* buffers = crv::ModelBuffers::ForCurrentContext();
        const std::size_t before = buffers ? buffers->GetCounts().backFacesLeftOut : 0;
        view->display();
        view->SetCurrentContext();
        leftOut = buffers ? buffers->GetCounts().backFacesLeftOut - before : 0;
        return viewtest::ReadFrame(*view);
    };
    const std::array<float, 6> cameras[]
        = { { 0.0f, -6.0f, 1.6f, 0.0f, 1.0f, 0.5f }, { 0.0f, -30.0f, 16.0f, 0.0f, 1.0f, 0.5f } };
    for (const auto& camera : cameras)
        for (const int count : { 0, 6 }) {
            view->PlaceCamera(camera[0], camera[1], camera[2], camera[3], camera[4], camera[5]);
            sets.SetCurrentSetAndCount(1, count);
            drawn(0); // the models are made, dressed and posed on their first frame
            ReadyLevels(*view);
            const wxImage one = drawn(0);
            const std::size_t oneLeftOut = leftOut;
            const wxImage many = drawn(7);
            EXPECT_GT(oneLeftOut, 0u) << "culled submeshes were gathered";
            EXPECT_EQ(leftOut, oneLeftOut) << "camera y " << camera[1] << ", count " << count;
            EXPECT_EQ(DifferingPixels(one, many, 0), 0u) << "camera y " << camera[1] << ", count " << count;
        }
    crv::ModelBatch::SetThreads(wasThreads);
    CallyModel::SetBatching(wasBatching);
}

} // namespace

namespace {

// What stands behind a flag shows through the see-through parts of its shape, whichever performer the list
// holds first. Drawn one at a time, a guard listed before the figures behind it wrote the depth of its whole
// flag, see-through parts too, and hid them there; gathered, flags come after every opaque surface.
TEST_F(Performers3D, FiguresBehindAFlagShowThroughItsSeeThroughParts)
{
    SteadyClock::Manual clock;
    OpenFrame();
    GlobalSettings::GetCurrentDisplaySettings().SetPerformerStyle(40);
    auto& list = PerformerListSingleton::GetInstance();
    // Two like scenes of a guard before a wall of musicians: the guard first in the list at the left, last at
    // the right. The musicians' own tint gives them runs of their own, which begin after the guard's.
    constexpr float kApart = 3.0f;
    auto wall = [&list](float x0) {
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < 10; ++i)
                list.AddPerformer(x0 - 0.5f + 0.12f * i + 0.06f * row, 0.6f + 0.2f * row, "James")
                    ->SetColour(VECTOR4(0.5f, 0.7f, 1.0f, 1.0f));
    };
    list.AddPerformer(-kApart, 0.0f, "Sally")->SetInstrument("Flag");
    wall(-kApart);
    wall(kApart);
    list.AddPerformer(kApart, 0.0f, "Sally")->SetInstrument("Flag");
    frame->SetViewMode(crv::code::VIEW_3D, true);
    auto* view = dynamic_cast<GL_Window*>(frame->GetPanelMain()->GetFieldView());
    ASSERT_NE(view, nullptr);
    view->display(); // the models are made, dressed and posed on their first frame
    ReadyLevels(*view);
    // The cloth's shape is the alpha map of the guard model's flag material: upright stripes, every other one
    // see-through.
    ModelGroup* sally = ModelControl::GetInstance().GetModelGroup("Sally");
    ASSERT_NE(sally, nullptr);
    const ModelPart* part = sally->GetModelPart("Flag");
    ASSERT_NE(part, nullptr);
    CalCoreModel* core = sally->GetModelSet(0)->top->GetCoreModel();
    CalCoreSubmesh* cloth = core->getCoreMesh(part->coreMeshId)->getCoreSubmesh(1);
    ASSERT_NE(cloth, nullptr);
    CalCoreMaterial* material = core->getCoreMaterial(core->getCoreMaterialId(cloth->getCoreMaterialThreadId(), 0));
    ASSERT_TRUE(material && material->getMapCount() >= 2 && material->getMapUserData(1));
    const GLuint shape = *static_cast<GLuint*>(material->getMapUserData(1));
    view->SetCurrentContext();
    glBindTexture(GL_TEXTURE_2D, shape);
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    ASSERT_GT(width * height, 0);
    std::vector<unsigned char> shipped(static_cast<size_t>(width * height)), stripes(shipped.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, shipped.data());
    for (size_t i = 0; i < stripes.size(); ++i)
        stripes[i] = (i % static_cast<size_t>(width)) * 8 / static_cast<size_t>(width) % 2 ? 255 : 0;
    auto putShape = [&](const std::vector<unsigned char>& alpha) {
        view->SetCurrentContext();
        glBindTexture(GL_TEXTURE_2D, shape);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, width, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
        glBindTexture(GL_TEXTURE_2D, 0);
    };
    putShape(stripes);
    const bool wasBatching = CallyModel::GetBatching();
    // From above and in front, so that the flag stands against the musicians' bodies.
    auto shot = [view](float x, bool gathered) {
        CallyModel::SetBatching(gathered);
        view->PlaceCamera(x + 0.1f, -0.9f, 0.8f, x + 0.1f, 0.7f, 0.15f);
        view->display();
        return viewtest::ReadFrame(*view);
    };
    const wxImage firstAlone = shot(-kApart, false), first = shot(-kApart, true);
    const wxImage lastAlone = shot(kApart, false), last = shot(kApart, true);
    putShape(shipped);
    CallyModel::SetBatching(wasBatching);
    if (const char* dir = std::getenv("CORVANTA_SCREENSHOT_DIR")) {
        firstAlone.SaveFile(wxString(dir) + "/flag-first-alone.png", wxBITMAP_TYPE_PNG);
        first.SaveFile(wxString(dir) + "/flag-first-gathered.png", wxBITMAP_TYPE_PNG);
        lastAlone.SaveFile(wxString(dir) + "/flag-last-alone.png", wxBITMAP_TYPE_PNG);
        last.SaveFile(wxString(dir) + "/flag-last-gathered.png", wxBITMAP_TYPE_PNG);
    }
    // Listed last, the guard was drawn over the wall one at a time too: only edge pixels of the cloth differ.
    // Listed first, the musicians now show in the stripes where the flag hid them.
    const size_t lastChanged = DifferingPixels(lastAlone, last, 24);
    const size_t firstChanged = DifferingPixels(firstAlone, first, 24);
    EXPECT_GT(firstChanged, 1000u) << firstChanged << " changed with the guard first";
    EXPECT_LE(lastChanged * 3, firstChanged) << lastChanged << " changed with the guard last";
}

} // namespace
