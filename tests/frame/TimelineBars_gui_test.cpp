// The timeline pane's control bars in the real main window: each bar button runs its menu command, the speed and
// loop toggles and the menu checks follow each other, playback disables the bars it must, a focus choice is one
// undo step, and a drill saved with music has that music loaded again when it is read.

#include "files/FileDialogs.h"
#include "foundation/Codes.h"
#include "frame/MainWindowSupport.h"
#include "frame/RunUntil.h"
#include "model/DrillSetListSingleton.h"
#include "model/Groups.h"
#include "model/Performer.h"
#include "model/PerformerFocus.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "model/Subset.h"
#include "model/TimelinePort.h"
#include "support/GeneratedWav.h"
#include "support/ScriptedDialogs.h"
#include "timeline/MyListBox.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineModel.h"
#include "widgets/DrillMediaCtrl.h"
#include "widgets/myToggleButton2State.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/tglbtn.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <tuple>

namespace {

namespace code = crv::code;

using frametest::RunUntil;

class TimelineBarsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every question (a save before a new drill) is answered No.
        dialogs.answer = crv::FileDialogs::Answer::No;
        crv::FileDialogs::Register(&dialogs);
        frame = frametest::OpenMainWindow(false);
        ASSERT_NE(frame, nullptr);
        pane = PanelTimeline::GetCurrent();
        ASSERT_NE(pane, nullptr);
        ASSERT_EQ(Model().GetView(), pane);
    }
    void TearDown() override
    {
        Performers().StopPlayback();
        Performers().SetPlaybackSpeed(0);
        Model().SetLoop(false);
        crv::ports::Timeline().UnloadMusic();
        frametest::CloseMainWindow(frame);
        crv::FileDialogs::Register(nullptr);
    }
    static PerformerListSingleton& Performers() { return PerformerListSingleton::GetInstance(); }
    static DrillSetListSingleton& Sets() { return DrillSetListSingleton::GetInstance(); }
    static crv::TimelineModel& Model() { return crv::TimelineModel::GetInstance(); }

    // A fresh drill of three sets of eight counts with one performer, standing in set 2 at count 4.
    void MakeDrill()
    {
        frame->NewDrill();
        Sets().SetCountsForSet(1, 8);
        Sets().AddNewSet(8, -1, false, true);
        Sets().AddNewSet(8, -1, false, true);
        Performers().AddPerformer(0.0f, 0.0f);
        Sets().SetCurrentSetAndCount(2, 4);
        UndoSingleton::GetInstance().Clear();
        Idle();
    }
    void Idle()
    {
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        wxTheApp->Yield();
    }
    template <class T> T* Control(int id) const
    {
        auto* control = dynamic_cast<T*>(pane->FindWindow(id));
        EXPECT_NE(control, nullptr) << "control " << id;
        return control;
    }
    // A click as the toolkit reports it: the toggle flips, then its event rises from it.
    void Click(int id)
    {
        wxWindow* control = pane->FindWindow(id);
        ASSERT_NE(control, nullptr) << id;
        wxCommandEvent event(wxEVT_BUTTON, id);
        if (auto* toggle = dynamic_cast<wxBitmapToggleButton*>(control)) {
            // A two-state toggle flips its own state on the event.
            if (!dynamic_cast<myToggleButton2State*>(control))
                toggle->SetValue(!toggle->GetValue());
            event.SetEventType(wxEVT_TOGGLEBUTTON);
            event.SetInt(toggle->GetValue());
        }
        event.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(event);
        Idle();
    }
    void Menu(int id, bool checked = false)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        event.SetInt(checked);
        frame->ProcessWindowEvent(event);
        Idle();
    }
    bool MenuChecked(int id) const { return frame->GetMenuBar()->IsChecked(id); }
    bool ToggleOn(int id) const { return Control<wxBitmapToggleButton>(id)->GetValue(); }

    crvtest::ScriptedDialogs dialogs;
    DrillFrame* frame = nullptr;
    PanelTimeline* pane = nullptr;
};

// Where the drill stands and what it holds, as the set commands change it.
using DrillState = std::tuple<int, int, int, int, int>;

DrillState StateOf()
{
    auto& sets = DrillSetListSingleton::GetInstance();
    int subset = 0;
    const int set = sets.GetCurrentSet(&subset);
    return { sets.GetNumberOfSets(), set, subset, sets.GetCurrentCount(), UndoSingleton::GetInstance().GetUndoCount() };
}

TEST_F(TimelineBarsTest, EachBarButtonDoesWhatItsMenuCommandDoes)
{
    const int ids[] = { code::CMD_NEXT_SET, code::CMD_PREVIOUS_SET, code::CMD_FIRST_SET, code::CMD_LAST_SET,
        code::CMD_ADD_SET, code::CMD_DELETE_SET, code::CMD_INSERT_SUBSET, code::CMD_PREPEND_SET };
    for (const int id : ids) {
        MakeDrill();
        const DrillState before = StateOf();
        Menu(id);
        const DrillState byMenu = StateOf();
        EXPECT_NE(byMenu, before) << "the menu command " << id << " changes something";

        MakeDrill();
        ASSERT_EQ(StateOf(), before);
        auto* button = Control<wxBitmapButton>(id);
        ASSERT_NE(button, nullptr);
        Click(id);
        EXPECT_EQ(StateOf(), byMenu) << "button " << id;
    }
}

TEST_F(TimelineBarsTest, TheFramesRulesEnableTheBarButtons)
{
    MakeDrill();
    Sets().SetCurrentSetAndCount(3, 0);
    Idle();
    EXPECT_FALSE(Control<wxWindow>(code::CMD_NEXT_SET)->IsEnabled()) << "in the last set";
    EXPECT_TRUE(Control<wxWindow>(code::CMD_PREVIOUS_SET)->IsEnabled());
    Sets().SetCurrentSetAndCount(1, 0);
    Idle();
    EXPECT_TRUE(Control<wxWindow>(code::CMD_NEXT_SET)->IsEnabled());
    EXPECT_FALSE(Control<wxWindow>(code::CMD_PREVIOUS_SET)->IsEnabled()) << "in set 1, subset 0";

    frame->NewDrill();
    Idle();
    EXPECT_FALSE(Control<wxWindow>(code::CMD_PLAY_RANGE)->IsEnabled()) << "a single set has nothing to play";
}

TEST_F(TimelineBarsTest, SpeedAndLoopTogglesAndMenuChecksFollowEachOther)
{
    MakeDrill();
    // Toggle to menu.
    Click(code::CMD_TURTLE_SPEED);
    EXPECT_EQ(Performers().GetPlaybackSpeed(), 1);
    EXPECT_TRUE(MenuChecked(code::CMD_TURTLE_SPEED));
    Click(code::CMD_BUNNY_SPEED);
    EXPECT_EQ(Performers().GetPlaybackSpeed(), 2);
    EXPECT_FALSE(ToggleOn(code::CMD_TURTLE_SPEED)) << "the speeds exclude each other";
    EXPECT_TRUE(MenuChecked(code::CMD_BUNNY_SPEED));
    EXPECT_FALSE(MenuChecked(code::CMD_TURTLE_SPEED));
    Click(code::CMD_BUNNY_SPEED);
    EXPECT_EQ(Performers().GetPlaybackSpeed(), 0);
    EXPECT_FALSE(MenuChecked(code::CMD_BUNNY_SPEED));
    Click(code::CMD_LOOP);
    EXPECT_TRUE(Model().IsLoopOn());
    EXPECT_TRUE(MenuChecked(code::CMD_LOOP));

    // Menu to toggle.
    Menu(code::CMD_TURTLE_SPEED, true);
    EXPECT_TRUE(ToggleOn(code::CMD_TURTLE_SPEED));
    EXPECT_FALSE(ToggleOn(code::CMD_BUNNY_SPEED));
    Menu(code::CMD_BUNNY_SPEED, true);
    EXPECT_FALSE(ToggleOn(code::CMD_TURTLE_SPEED));
    EXPECT_TRUE(ToggleOn(code::CMD_BUNNY_SPEED));
    Menu(code::CMD_LOOP, false);
    EXPECT_FALSE(ToggleOn(code::CMD_LOOP));

    // A speed set by anyone else shows at the next idle time.
    Performers().SetPlaybackSpeed(1);
    Idle();
    EXPECT_TRUE(ToggleOn(code::CMD_TURTLE_SPEED));
    EXPECT_FALSE(ToggleOn(code::CMD_BUNNY_SPEED));
}

TEST_F(TimelineBarsTest, SnapLockAndFocusTogglesChangeWhatTheyShow)
{
    MakeDrill();
    constexpr int snap = PanelTimeline::kSnapId, adjust = PanelTimeline::kAdjustFollowingId,
                  lock = PanelTimeline::kLockId, primary = PanelTimeline::kPrimaryFocusId,
                  metronome = PanelTimeline::kMetronomeId;
    Control<wxBitmapToggleButton>(adjust)->SetValue(false);
    Click(snap);
    EXPECT_TRUE(Model().GetSnapToCount());
    EXPECT_TRUE(ToggleOn(adjust)) << "snapping always moves the following sets";
    EXPECT_TRUE(pane->IsAdjustFollowing());
    EXPECT_FALSE(Control<wxWindow>(adjust)->IsEnabled());
    Click(snap);
    EXPECT_TRUE(ToggleOn(adjust));
    EXPECT_TRUE(Control<wxWindow>(adjust)->IsEnabled());

    ASSERT_FALSE(Model().IsTimelineUnlocked());
    Click(lock);
    EXPECT_TRUE(Model().IsTimelineUnlocked());
    EXPECT_FALSE(ToggleOn(lock));
    Click(lock);
    EXPECT_FALSE(Model().IsTimelineUnlocked());
    EXPECT_TRUE(ToggleOn(lock));

    Click(primary);
    EXPECT_FALSE(Model().IsFocusShown(0));
    EXPECT_TRUE(Model().IsFocusShown(1));
    EXPECT_FALSE(crv::ports::Timeline().IsFocusShown(0)) << "the field view asks the same";
    Click(primary);
    EXPECT_TRUE(Model().IsFocusShown(0));

    const bool metronomeWas = Model().IsMetronomeOn();
    Click(metronome);
    EXPECT_NE(Model().IsMetronomeOn(), metronomeWas);
    EXPECT_EQ(ToggleOn(metronome), Model().IsMetronomeOn());
    Click(metronome);
}

TEST_F(TimelineBarsTest, TheEventEditorToggleClosesAndOpensThePane)
{
    MakeDrill();
    const int open = pane->GetSize().y;
    Click(PanelTimeline::kEventEditorId);
    RunUntil(20000, [&] { return pane->GetSize().y == 76; });
    EXPECT_EQ(pane->GetMinSize().y, 76);
    EXPECT_EQ(pane->GetSize().y, 76) << "closed to the bars' height, maximised or not";
    EXPECT_LT(pane->GetStrip()->GetSize().y, open);
    Click(PanelTimeline::kEventEditorId);
    RunUntil(20000, [&] { return pane->GetSize().y == open; });
    EXPECT_EQ(pane->GetMinSize().y, 220);
    EXPECT_EQ(pane->GetSize().y, open) << "open again";
}

TEST_F(TimelineBarsTest, PlaybackDisablesTheEditingControlsAndLocksTheTimeline)
{
    MakeDrill();
    Click(PanelTimeline::kLockId); // unlock
    ASSERT_TRUE(Model().IsTimelineUnlocked());
    auto* play = Control<myToggleButton2State>(code::CMD_PLAY_RANGE);
    ASSERT_TRUE(play->GetState());
    const int disabled[]
        = { code::CMD_FIRST_SET, code::CMD_LAST_SET, code::CMD_NEXT_SET, code::CMD_PREVIOUS_SET, code::CMD_TURTLE_SPEED,
              code::CMD_BUNNY_SPEED, PanelTimeline::kAdjustFollowingId, PanelTimeline::kSnapId, PanelTimeline::kLockId,
              code::CMD_ADD_SET, code::CMD_INSERT_SUBSET, code::CMD_PREPEND_SET, code::CMD_DELETE_SET };
    const int usable[] = { code::CMD_PLAY_RANGE, code::CMD_LOOP, PanelTimeline::kEventEditorId,
        PanelTimeline::kPrimaryFocusId, PanelTimeline::kSecondaryFocusId, PanelTimeline::kMetronomeId };

    Click(code::CMD_PLAY_RANGE);
    ASSERT_TRUE(Performers().IsPlaying()) << "the Play toggle runs Play Range";
    EXPECT_FALSE(play->GetState()) << "the off set shows while playing";
    EXPECT_FALSE(Model().IsTimelineUnlocked());
    for (const int id : disabled)
        EXPECT_FALSE(Control<wxWindow>(id)->IsEnabled()) << id << " while playing, after the frame's rules";
    for (const int id : usable)
        EXPECT_TRUE(Control<wxWindow>(id)->IsEnabled()) << id;

    Click(code::CMD_PLAY_RANGE);
    EXPECT_FALSE(Performers().IsPlaying());
    EXPECT_TRUE(play->GetState());
    EXPECT_FALSE(Model().IsTimelineUnlocked()) << "stopping leaves the timeline locked";
    Idle();
    for (const int id : disabled)
        if (id != code::CMD_PREVIOUS_SET && id != code::CMD_NEXT_SET)
            EXPECT_TRUE(Control<wxWindow>(id)->IsEnabled()) << id << " after playback";
}

TEST_F(TimelineBarsTest, AFocusChoiceIsOneUndoStepThatRestoresExactly)
{
    MakeDrill();
    // The instrument gives the list a "Winds" group; the program's own "COPY" group is never offered.
    const std::shared_ptr<Performer> player = Performers().GetPerformerList().front();
    player->SetInstrument("Winds");
    auto copy = std::make_unique<PerformerGroup>("COPY", true);
    copy->Insert(player);
    Performers().GetGroups().AddGroup(std::move(copy));
    Subset* subset = Sets().GetSubset(2, 0);
    ASSERT_NE(subset, nullptr);
    subset->GetFocus().SetFocusName(PerformerFocus::kPrimaryButton, "Winds");
    subset->GetFocus().SetFocusName(PerformerFocus::kSecondaryButton, "Drums");
    const PerformerFocus before = subset->GetFocus();

    pane->OpenFocusPopup(PerformerFocus::kPrimaryButton, &subset->GetFocus());
    ASSERT_NE(pane->GetFocusPopup(), nullptr);
    auto* list = dynamic_cast<MyListBox*>(pane->GetFocusPopup()->FindWindow("listBox"));
    ASSERT_NE(list, nullptr);
    // The window system gives the list the focus a moment after the pop-up opens.
    bool focused = false;
    list->Bind(wxEVT_SET_FOCUS, [&focused](wxFocusEvent& event) {
        focused = true;
        event.Skip();
    });
    ASSERT_GE(list->GetCount(), 1u);
    EXPECT_EQ(list->GetString(0), "None");
    EXPECT_EQ(list->GetStringSelection(), "Winds") << "the current name starts selected";
    for (unsigned i = 0; i < list->GetCount(); ++i)
        EXPECT_NE(list->GetString(i), "COPY");

    // The choice as the list box reports it, once the list has the focus (its next focus loss closes the pop-up).
    RunUntil(20000, [&focused] { return focused; });
    list->SetSelection(0);
    wxCommandEvent chosen(wxEVT_LISTBOX, list->GetId());
    chosen.SetEventObject(list);
    chosen.SetInt(0);
    chosen.SetString(list->GetString(0));
    list->GetEventHandler()->ProcessEvent(chosen);
    RunUntil(20000, [this] { return pane->GetFocusPopup() == nullptr; });
    EXPECT_EQ(pane->GetFocusPopup(), nullptr) << "the pop-up closes after a choice";

    subset = Sets().GetSubset(2, 0);
    EXPECT_EQ(subset->GetFocus().GetPrimaryName(), "None");
    EXPECT_EQ(subset->GetFocus().GetSecondaryName(), "Drums");
    ASSERT_EQ(UndoSingleton::GetInstance().GetUndoCount(), 1);

    UndoSingleton::GetInstance().Undo();
    subset = Sets().GetSubset(2, 0);
    EXPECT_EQ(subset->GetFocus(), before);
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), 0);
    UndoSingleton::GetInstance().Redo();
    EXPECT_EQ(Sets().GetSubset(2, 0)->GetFocus().GetPrimaryName(), "None");

    // Choosing what is already there records nothing.
    const int steps = UndoSingleton::GetInstance().GetUndoCount();
    pane->OpenFocusPopup(PerformerFocus::kSecondaryButton, &Sets().GetSubset(2, 0)->GetFocus());
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), steps) << "opening the pop-up";
    pane->ChooseFocus(PerformerFocus::kSecondaryButton, "Drums");
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), steps);
    pane->GetFocusPopup()->Destroy();
    Idle();
}

TEST_F(TimelineBarsTest, ADrillSavedWithMusicHasItsMusicLoadedWhenReadAgain)
{
    DrillMediaCtrl* player = DrillMediaCtrl::Existing();
    ASSERT_NE(player, nullptr);
    const wxString folder = wxString::FromUTF8(crvtest::TempHome()) + "/timeline-bars";
    wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
    const wxString music = folder + "/tone.wav";
    std::ofstream(music.ToStdString(), std::ios::binary | std::ios::trunc) << crvtest::Wav(1000);

    MakeDrill();
    ASSERT_TRUE(frame->LoadMusic(music));
    ASSERT_TRUE(RunUntil(20000, [player] { return player->IsLoaded() && !player->IsLoadPending(); }));
    const wxString drill = folder + "/With Music.drl";
    dialogs.paths = { folder + "/With Music.Crv" };
    ASSERT_TRUE(frame->Save(drill));

    crv::ports::Timeline().UnloadMusic();
    frame->NewDrill();
    ASSERT_FALSE(player->IsLoaded());
    dialogs.messages.clear();

    ASSERT_TRUE(frame->Load(drill, false)) << (dialogs.messages.empty() ? wxString() : dialogs.messages.back());
    EXPECT_TRUE(RunUntil(20000, [player] { return player->IsLoaded() && !player->IsLoadPending(); }));
    EXPECT_EQ(player->GetFileName(), music);
    EXPECT_EQ(Model().GetMusicPath(), music);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
}

// Writes the control column as shown to timeline-bars.png in the build folder, and checks that its buttons drew
// their images (a blank column would be one colour).
TEST_F(TimelineBarsTest, TheBarsDrawTheirImages)
{
    MakeDrill();
    frame->Raise();
    const wxRect column(pane->FindWindow(code::CMD_FIRST_SET)->GetPosition(), wxSize(150, 72));
    wxImage image;
    std::set<unsigned> colours;
    // The screen shows the column once the buttons have painted: look until it does.
    const auto drawn = [&] {
        wxClientDC screen(pane);
        wxBitmap shot(column.width, column.height);
        {
            wxMemoryDC memory(shot);
            memory.Blit(0, 0, column.width, column.height, &screen, column.x, column.y);
        }
        image = shot.ConvertToImage();
        colours.clear();
        for (int y = 0; y < image.GetHeight(); y += 2)
            for (int x = 0; x < image.GetWidth(); x += 2)
                colours.insert(image.GetRed(x, y) << 16 | image.GetGreen(x, y) << 8 | image.GetBlue(x, y));
        return colours.size() > 8u;
    };
    RunUntil(20000, drawn);
    image.SaveFile(wxString::FromUTF8(crvtest::BinaryDir()) + "/timeline-bars.png", wxBITMAP_TYPE_PNG);
    EXPECT_GT(colours.size(), 8u);
}

// The strip's background and the music's fade are the row images repeated across, exactly as drawing them column
// by column makes them (the separator lines included), at every width the pane may take.
TEST_F(TimelineBarsTest, TheStripBackgroundAndFadeAreTheirImagesRepeatedAcross)
{
    auto load = [](const char* path) {
        wxImage image;
        EXPECT_TRUE(image.LoadFile(path, wxBITMAP_TYPE_GIF)) << path;
        return wxBitmap(image);
    };
    const wxBitmap timeRow = load("bitmaps/Timeline/TimeRow.gif");
    const wxBitmap darkRow = load("bitmaps/Timeline/DarkRow.gif");
    const wxBitmap lightRow = load("bitmaps/Timeline/LightRow.gif");
    const wxBitmap fadeImage = load("bitmaps/Timeline/MediaFade.gif");
    auto bytes = [](const wxBitmap& bitmap) {
        const wxImage image = bitmap.ConvertToImage();
        return std::string(reinterpret_cast<const char*>(image.GetData()),
            static_cast<size_t>(image.GetWidth()) * image.GetHeight() * 3);
    };
    for (const auto& [width, height] : { std::pair { 1, 20 }, std::pair { 2, 90 }, std::pair { 3, 18 },
             std::pair { 640, 130 }, std::pair { 1601, 200 } }) {
        wxBitmap background(width, height, 24);
        {
            wxMemoryDC dc(background);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            for (int x = 0; x < width; ++x) {
                dc.DrawBitmap(timeRow, x, 0);
                for (int y = 18; y < height; y += 36) {
                    dc.DrawBitmap(darkRow, x, y);
                    dc.DrawBitmap(lightRow, x, y + 18);
                }
            }
            dc.SetPen(*wxMEDIUM_GREY_PEN);
            dc.DrawLine(0, 16, width, 16);
            dc.SetPen(*wxGREY_PEN);
            dc.DrawLine(0, 17, width, 17);
            for (int y = 18; y < height; y += 36) {
                dc.SetPen(*wxMEDIUM_GREY_PEN);
                dc.DrawLine(0, y + 16, width, y + 16);
                dc.DrawLine(0, y + 34, width, y + 34);
                dc.SetPen(*wxGREY_PEN);
                dc.DrawLine(0, y + 17, width, y + 17);
                dc.DrawLine(0, y + 35, width, y + 35);
            }
        }
        wxBitmap fade(width, 8, 24);
        {
            wxMemoryDC dc(fade);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            for (int x = 0; x < width; x += 2)
                dc.DrawBitmap(fadeImage, x, 0);
        }
        EXPECT_EQ(bytes(*pane->GetStrip()->MakeBackground(width, height)), bytes(background)) << width;
        EXPECT_EQ(bytes(*pane->GetStrip()->MakeFadeStrip(width)), bytes(fade)) << width;
    }
}

} // namespace
