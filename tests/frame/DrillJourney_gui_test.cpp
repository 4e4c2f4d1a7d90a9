// The program's main path, as a new user writes a small drill in the real main window: the new-drill wizard with a
// band preset, four more performers, a line with the band dragged onto it, a second set with an arc and a block
// that take the band, the second set's counts and tempo, playback in 2D and 3D, the page view and a PDF of the
// pages, then Save, a new start of the window and Open, which give back the same drill.
// With CORVANTA_SCREENSHOT_DIR set, the steps are saved there as PNGs.

#include "files/DrillJson.h"
#include "frame/RunUntil.h"
#include "frame/ToggleToolbar.h"
#include "print/PageViewRegistration.h"
#include "print/PrintSupport.h"
#include "print/PrintToolsWiring.h"
#include "support/ScriptedDialogs.h"
#include "support/TreeItems.h"
#include "tools/motion/MotionToolIds.h"
#include "tools/motion/ToolSPPanel.h"
#include "tools/performers/PerformerPanelFixture.h"
#include "tools/performers/PerformerToolIds.h"
#include "tools/performers/ToolNPPanel.h"
#include "view/ViewTestSupport.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "wizard/Wizard.h"
#include "wizard/WizardPerformerSections.h"
#include "wizard/WizardStart.h"
#include "wizard/WizardWiring.h"

#include <algorithm>
#include <cmath>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/tglbtn.h>

namespace {

namespace code = crv::code;

class DrillJourneyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        viewtest::UseInstalledAssets();
        crv::RegisterPageView();
        crv::WirePrintTools();
        crv::PrinterSeam::Register(&printer);
        crv::FileDialogs::Register(&dialogs);
        folder = wxString(crvtest::TempHome()) + "/journey";
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        Start();
    }
    void TearDown() override
    {
        PerformerListSingleton::GetInstance().StopPlayback();
        crv::SetWizardRunner([](Wizard&) { return false; });
        frametest::CloseMainWindow(frame);
        crv::PrinterSeam::Register(nullptr);
        crv::FileDialogs::Register(nullptr);
    }
    // The program's main window as it starts, with a drill that needs no saving.
    void Start()
    {
        frame = frametest::OpenMainWindow(true);
        ASSERT_NE(frame, nullptr);
        view = frame->GetPanelMain()->GetGLWindow();
        viewtest::WaitUntilShown(*view);
        ASSERT_TRUE(view->HasContext());
        frame->NewDrill();
        UndoSingleton::GetInstance().SetSaved(true);
    }

    // --- What the user does: menu commands, tool bar toggles, the mouse on the field, the panels.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }
    void Toggle(int id)
    {
        auto* toggle = dynamic_cast<wxToggleButton*>(frame->GetToggleToolbar()->FindWindow(id));
        ASSERT_NE(toggle, nullptr) << id;
        toggle->SetValue(true);
        wxCommandEvent event(wxEVT_TOGGLEBUTTON, id);
        event.SetEventObject(toggle);
        event.SetInt(1);
        toggle->GetEventHandler()->ProcessEvent(event);
    }
    wxPoint ToWindow(const VECTOR3& p)
    {
        // The 2D view is a straight scale of the field: found from where two window points land, as the mouse
        // events find their field points.
        for (int i = 0; i < 20; ++i)
            wxTheApp->Yield();
        const VECTOR3 o = view->ScreenToField(0, 0);
        const VECTOR3 right = view->ScreenToField(100, 0);
        const VECTOR3 down = view->ScreenToField(0, 100);
        const wxPoint at(static_cast<int>(std::lround(100.0 * (p.x - o.x) / (right.x - o.x))),
            static_cast<int>(std::lround(100.0 * (p.y - o.y) / (down.y - o.y))));
        const wxSize size = view->GetClientSize();

        // A press at the view's very edge toggles a pane instead.
        constexpr int margin = 12;
        EXPECT_TRUE(at.x >= margin && at.y >= margin && at.x < size.x - margin && at.y < size.y - margin)
            << "off the view: " << p.x << ", " << p.y << " at " << at.x << ", " << at.y << " in " << size.x << "x"
            << size.y;
        return at;
    }
    // A drag with the right button moves the field in the view by the window offset.
    void Pan(wxPoint by)
    {
        const wxPoint from(view->GetClientSize().x / 2, view->GetClientSize().y / 2);
        wxMouseEvent press(wxEVT_RIGHT_DOWN);
        press.SetPosition(from);
        press.m_rightDown = true;
        view->GetEventHandler()->ProcessEvent(press);
        for (int step = 1; step <= 4; ++step) {
            wxMouseEvent motion(wxEVT_MOTION);
            motion.SetPosition(from + wxPoint(by.x * step / 4, by.y * step / 4));
            motion.m_rightDown = true;
            view->GetEventHandler()->ProcessEvent(motion);
        }
        wxMouseEvent release(wxEVT_RIGHT_UP);
        release.SetPosition(from + by);
        view->GetEventHandler()->ProcessEvent(release);
    }
    void Drag(const VECTOR3& from, const VECTOR3& to)
    {
        const wxPoint a = ToWindow(from), b = ToWindow(to);
        viewtest::SendMouse(*view, wxEVT_LEFT_DOWN, a, true);
        viewtest::SendMouse(*view, wxEVT_MOTION, wxPoint((a.x + b.x) / 2, (a.y + b.y) / 2), true);
        viewtest::SendMouse(*view, wxEVT_MOTION, b, true);
        viewtest::SendMouse(*view, wxEVT_LEFT_UP, b, false);
    }
    // A form drawn with its tool by a drag from one field point to another.
    std::shared_ptr<Form> DrawForm(int tool, const VECTOR3& from, const VECTOR3& to)
    {
        Command(tool);
        const int before = Forms();
        Drag(from, to);
        EXPECT_EQ(Forms(), before + 1);
        return Forms() > before ? FormAt(Forms() - 1) : nullptr;
    }
    // In performer mode, the performer pressed where it stands and dragged onto a dot of the form.
    void DragOnto(const std::string& performer, const Form& form, int dot)
    {
        Command(code::MODE_PERFORMER);
        Drag(P(performer)->GetCurrentPosition(), form.GetDotPosition(dot));
    }
    // A click on the empty field lets the selection go (and with it its handles); then a rubber band.
    void RubberBand(const VECTOR3& from, const VECTOR3& to)
    {
        Command(code::MODE_PERFORMER);
        Drag({ -4.0f, -4.0f, 0.0f }, { -4.0f, -4.0f, 0.0f });
        EXPECT_EQ(PerformerListSingleton::GetInstance().GetSelectionCount(), 0);
        Drag(from, to);
    }
    static void TypeInto(mySpinCtrl* spin, const wxString& text)
    {
        ASSERT_NE(spin, nullptr);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, spin->GetId());
        spin->GetTextCtrl()->ChangeValue(text);
        spin->OnTextEnter(enter);
    }
    template <class P> P* Panel() const
    {
        ::Tool* tool = ToolSingleton::Instance()->GetCurrentTool();
        return tool ? dynamic_cast<P*>(tool->GetPanel()) : nullptr;
    }
    // Plays from the current moment until the drill reaches the count of the set, looks there while it plays,
    // then stops.
    bool PlayUntil(int set, int count, const std::function<void()>& look)
    {
        Command(code::CMD_PLAY_OR_STOP);
        const bool reached = frametest::RunUntil(20000, [&] {
            return Sets().GetCurrentSet() > set || (Sets().GetCurrentSet() == set && Sets().GetCurrentCount() >= count);
        });
        const bool playing = PerformerListSingleton::GetInstance().IsPlaying();
        if (reached && playing)
            look();
        if (playing)
            Command(code::CMD_PLAY_OR_STOP);
        return reached && playing;
    }

    // --- What the test reads back.
    static DrillSetListSingleton& Sets() { return DrillSetListSingleton::GetInstance(); }
    static std::shared_ptr<Performer> P(const std::string& name)
    {
        return PerformerListSingleton::GetInstance().FindPerformer(name);
    }
    static int Forms() { return Sets().GetSubset(-1, -1)->GetFormCount(); }
    static std::shared_ptr<Form> FormAt(int i)
    {
        return std::dynamic_pointer_cast<Form>(Sets().GetSubset(-1, -1)->GetForms()->GetAt(i));
    }
    // The performer in the middle of the front row of those standing behind the back sideline.
    static std::string MiddleOfFrontRow()
    {
        std::vector<std::shared_ptr<Performer>> row;
        float front = 1e9f;
        for (const auto& p : PerformerListSingleton::GetInstance().GetPerformerList())
            front = std::min(front, p->GetCurrentPosition().y);
        for (const auto& p : PerformerListSingleton::GetInstance().GetPerformerList())
            if (p->GetCurrentPosition().y < front + 0.1f)
                row.push_back(p);
        std::sort(row.begin(), row.end(),
            [](const auto& a, const auto& b) { return a->GetCurrentPosition().x < b->GetCurrentPosition().x; });
        return row[row.size() / 2]->GetName();
    }
    // A selected performer a quarter along the selection: its corners are the selection's scale handles and its
    // centre the handle that moves it whole.
    static std::string AwayFromTheHandles()
    {
        std::vector<std::shared_ptr<Performer>> selected;
        for (const auto& p : PerformerListSingleton::GetInstance().GetPerformerList())
            if (p->IsSelected())
                selected.push_back(p);
        std::sort(selected.begin(), selected.end(),
            [](const auto& a, const auto& b) { return a->GetCurrentPosition().x < b->GetCurrentPosition().x; });
        return selected[selected.size() / 4]->GetName();
    }
    // pdftotext ends each page with a form feed.
    static std::vector<std::string> PageTexts(const std::string& text)
    {
        std::vector<std::string> pages;
        for (std::size_t from = 0, at; (at = text.find('\f', from)) != std::string::npos; from = at + 1)
            pages.push_back(text.substr(from, at - from));
        return pages;
    }
    // The digits written on the field of a page (between "Back" and "Front", without the yard numbers), sorted. The
    // labels run into the yard numbers in the text, so the numbers' digits are taken out as digits: 10 to 50 and
    // back along each sideline.
    static std::string LabelDigits(const std::string& page)
    {
        const std::size_t back = page.find("Back"), front = page.rfind("Front");
        if (back == std::string::npos || front == std::string::npos || front < back)
            return std::string();
        std::string digits;
        for (char c : page.substr(back + 4, front - back - 4))
            if (c >= '0' && c <= '9')
                digits += c;
        for (const char* yard : { "102030405040302010", "102030405040302010" })
            for (const char* c = yard; *c; ++c)
                if (const std::size_t at = digits.find(*c); at != std::string::npos)
                    digits.erase(at, 1);
        std::sort(digits.begin(), digits.end());
        return digits;
    }
    // Every performer on a dot of the form stands there.
    static void ExpectOnTheirDots(const Form& form)
    {
        for (int i = 0; i < form.GetDotCount(); ++i)
            if (const std::string name = form.GetDot(i)->GetPerformerName(); !name.empty()) {
                EXPECT_NEAR(P(name)->GetCurrentPosition().x, form.GetDotPosition(i).x, 1e-4) << name;
                EXPECT_NEAR(P(name)->GetCurrentPosition().y, form.GetDotPosition(i).y, 1e-4) << name;
            }
    }
    std::string Json()
    {
        wxJSONValue root = DrillJson::BuildDrill(frame->GetShow());
        root["productionData"].Remove("saveDate");
        wxString json;
        wxJSONWriter().Write(root, json);
        return std::string(json.utf8_str());
    }
    void Shot(const std::string& name)
    {
        crvtest::SaveScreenshot("journey-" + name, [&] {
            frame->RefreshViews();
            for (int i = 0; i < 20; ++i)
                wxTheApp->Yield();
            view->display();
        });
    }

    crvtest::ScriptedDialogs dialogs;
    printtest::RecordingPrinter printer;
    DrillFrame* frame = nullptr;
    GL_Window* view = nullptr;
    wxString folder;
};

void Press(wxWindow* button)
{
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// The wizard's Next (Finish on the last page).
void Next(Wizard& wizard)
{
    auto* page = dynamic_cast<myWizardPageSimple*>(wizard.GetCurrentPage());
    ASSERT_NE(page, nullptr);
    Press(page->GetNextButton());
}

} // namespace

TEST_F(DrillJourneyTest, ANewUserWritesASmallDrillFromTheWizardToTheReopenedFile)
{
    auto& performers = PerformerListSingleton::GetInstance();

    // 1. File > New Drill Wizard: a new show, the "Band Small (48)" sections, the other pages as they come.
    crv::SetWizardRunner([&](Wizard& wizard) {
        wizard.StartModeless();
        wxTheApp->Yield();
        Press(wizard.GetStartPage()->FindWindow(WizardStart::ID_NEW_SHOW));
        Next(wizard);
        Next(wizard);
        WizardPerformerSections* sections = wizard.GetSectionsPage();
        EXPECT_EQ(wizard.GetCurrentPage(), sections);
        const int band = sections->GetPresetChoice()->FindString("Band Small (48)");
        EXPECT_NE(band, wxNOT_FOUND);
        sections->ChoosePreset(band);
        for (int page = 0; page < 3 && wizard.IsShown(); ++page)
            Next(wizard);
        return wizard.GetReturnCode() == wxID_OK;
    });
    Command(code::CMD_WIZARD);
    ASSERT_EQ(performers.GetPerformerCount(), 48);
    Shot("1-wizard");

    // 2. Performers > Add Performer: four trumpets.
    Command(code::NEW_PERFORMER_TOOL);
    auto* add = Panel<ToolNPPanel>();
    ASSERT_NE(add, nullptr);
    crvtest::ChooseTreeItem(*add->GetTree(), "Brass");
    crvtest::ChooseTreeItem(*add->GetTree(), "trumpet");
    add->GetAmount()->SetValue(4);
    Press(add->GetAddButton());
    ASSERT_EQ(performers.GetPerformerCount(), 52);
    Shot("2-trumpets");
    // The view went to the new row in the bull pen; F5 shows the whole field again.
    Command(code::CMD_CAMERA_2D);

    // 3. Forms > Line from the 5 to the 5 (45 yards each side of the 50), then the whole band dragged onto it.
    const float five = 45.0f * 0.3f;
    std::shared_ptr<Form> line = DrawForm(code::FORM_LINE_TOOL, { -five, 0.0f, 0.0f }, { five, 0.0f, 0.0f });
    ASSERT_TRUE(line);
    Command(code::MODE_PERFORMER);
    Command(code::CMD_SELECT_ALL);
    ASSERT_EQ(performers.GetSelectionCount(), 52);
    Shot("3-line");
    // A right drag moves the field down and right to show the bull pen's first row, just behind the back
    // sideline; the band is dragged by a performer in the middle of it (the selection's corners are its scale
    // handles); F5 shows the whole field again.
    Pan(wxPoint(120, 60));
    const std::string inTheBullPen = Json();
    DragOnto(MiddleOfFrontRow(), *line, 0);
    EXPECT_EQ(line->GetNumberOfPerformers(), 52);
    ExpectOnTheirDots(*line);
    // Edit > Undo takes the drop back whole, Edit > Redo does it again.
    const std::string bandOnTheLine = Json();
    Command(code::CMD_UNDO);
    EXPECT_EQ(Json(), inTheBullPen);
    Command(code::CMD_REDO);
    EXPECT_EQ(Json(), bandOnTheLine);
    EXPECT_TRUE(ToolSingleton::Instance()->IsCurrentTool(code::FORM_LINE_TOOL)) << "the line's tool opened on it";
    Shot("4-band-on-the-line");
    Command(code::CMD_CAMERA_2D);

    // 4. Drill > Add: a second set, where the band starts where set 1 left it.
    Command(code::CMD_ADD_SET);
    ASSERT_EQ(Sets().GetNumberOfSets(), 2);
    ASSERT_EQ(Sets().GetCurrentSet(), 2);
    ASSERT_EQ(Forms(), 0);

    // 5. An arc behind the line takes the left half of the band, a block in front of it the right half.
    std::shared_ptr<Form> arc = DrawForm(code::FORM_ARC_TOOL, { -8.0f, 4.0f, 0.0f }, { -1.0f, 4.0f, 0.0f });
    ASSERT_TRUE(arc);
    Shot("5a-arc");
    RubberBand({ -five - 0.6f, 0.5f, 0.0f }, { -0.05f, -0.5f, 0.0f });
    Shot("5b-left-half");
    const int left = performers.GetSelectionCount();
    ASSERT_GT(left, 20);
    ASSERT_LT(left, 32);
    DragOnto(AwayFromTheHandles(), *arc, arc->GetDotCount() / 2);
    EXPECT_EQ(arc->GetNumberOfPerformers(), left);
    ExpectOnTheirDots(*arc);
    std::shared_ptr<Form> block = DrawForm(code::FORM_BLOCK_TOOL, { 1.0f, -2.5f, 0.0f }, { 8.0f, -5.5f, 0.0f });
    ASSERT_TRUE(block);
    RubberBand({ 0.05f, 0.5f, 0.0f }, { five + 0.6f, -0.5f, 0.0f });
    ASSERT_EQ(performers.GetSelectionCount(), 52 - left);
    DragOnto(AwayFromTheHandles(), *block, block->GetDotCount() / 2);
    EXPECT_EQ(block->GetNumberOfPerformers(), 52 - left);
    ExpectOnTheirDots(*block);
    Shot("5-arc-and-block");

    // 6. Drill > Set Properties: set 2 runs 8 counts at 240 beats a minute.
    Command(code::SET_PROPERTIES_TOOL);
    auto* properties = Panel<ToolSPPanel>();
    ASSERT_NE(properties, nullptr);
    TypeInto(properties->GetCountsSpin(), "8");
    TypeInto(properties->GetTempoSpin(), "240");
    EXPECT_EQ(Sets().GetTotalCountsForSet(2), 8);
    EXPECT_FLOAT_EQ(Sets().GetTempo(2), 240.0f);

    // 7. Playback of a few counts of set 1, in 2D and in 3D: the band leaves the line for its forms of set 2.
    const std::string walker = line->GetDot(0)->GetPerformerName();
    const VECTOR3 onTheLine = line->GetDotPosition(0);
    Command(code::CMD_FIRST_SET);
    EXPECT_TRUE(PlayUntil(1, 3, [&] { Shot("6-playing-2d"); }));
    Toggle(code::VIEW_3D);
    EXPECT_EQ(frame->GetPanelMain()->GetDisplayMode(), code::VIEW_3D);
    Command(code::CMD_FIRST_SET);
    EXPECT_TRUE(PlayUntil(1, 3, [&] {
        EXPECT_GT(std::hypot(
                      P(walker)->GetCurrentPosition().x - onTheLine.x, P(walker)->GetCurrentPosition().y - onTheLine.y),
            0.1f)
            << "performer " << walker << " is on the way";
        Shot("7-playing-3d");
    }));
    Toggle(code::VIEW_2D);

    // 8. The page view, then File > Print to PDF: each set's page carries its set label and every performer.
    Toggle(code::VIEW_PRINT);
    EXPECT_EQ(frame->GetPanelMain()->GetDisplayMode(), code::VIEW_PRINT);
    Shot("8-page-view");
    printer.path = folder + "/journey";
    Command(code::CMD_PRINT_TO_PDF);
    const wxString pdf = folder + "/journey.pdf";
    ASSERT_TRUE(wxFileExists(pdf));
    if (const char* dir = std::getenv("CORVANTA_SCREENSHOT_DIR"))
        wxCopyFile(pdf, wxString(dir) + "/journey.pdf");
    const int pages = Sets().GetPageCount();
    ASSERT_EQ(printtest::PdfPageCount(pdf), pages);
    const std::vector<std::string> texts = PageTexts(printtest::PdfText(pdf));
    ASSERT_EQ(static_cast<int>(texts.size()), pages);
    for (int page = 0; page < pages; ++page) {
        int set = 0, subset = 0;
        ASSERT_TRUE(Sets().GetSetAndSubsetFromPage(page, set, subset));
        const std::string label = Sets().GetSetLabel(set, subset).ToStdString();
        EXPECT_NE(texts[page].find(label), std::string::npos) << "page " << page << " lacks " << label;
        // Labels two paces apart run together in the text: the digits on the field, yard numbers aside, are
        // those of every performer's label, each once.
        std::string names;
        for (const auto& p : performers.GetPerformerList())
            names += p->GetName();
        std::sort(names.begin(), names.end());
        EXPECT_EQ(LabelDigits(texts[page]), names) << "page " << page << ":\n" << texts[page];
    }
    Toggle(code::VIEW_2D);

    // 9. File > Save, the window closed and started again, File > Open: the same drill.
    const wxString drill = folder + "/Journey.drl";
    dialogs.paths = { drill, folder + "/Journey.Crv" };
    Command(code::CMD_SAVE);
    ASSERT_TRUE(wxFileExists(drill)) << (dialogs.messages.empty() ? wxString() : dialogs.messages.back());
    EXPECT_FALSE(frame->IsSaveNeeded());
    const std::string saved = Json();
    frametest::CloseMainWindow(frame);
    frame = nullptr;
    Start();
    // Closing the window destroyed the model's singletons: ask for the new performer list.
    auto& reopened = PerformerListSingleton::GetInstance();
    ASSERT_EQ(reopened.GetPerformerCount(), 0);
    dialogs.paths = { drill };
    Command(code::CMD_OPEN);
    ASSERT_EQ(reopened.GetPerformerCount(), 52);
    EXPECT_EQ(Json(), saved);
    Shot("9-reopened");
}
