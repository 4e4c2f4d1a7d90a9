// The four print tools in the real main window: opened from their commands, text boxes and arrows made with the
// mouse on the page, dragged, deleted and undone, paste-to-all, the section headers, and the dot sheet panel's
// options and grid names kept in the settings.

#include "app/GlobalSettings.h"
#include "field/Gui.h"
#include "foundation/Bezier.h"
#include "foundation/Codes.h"
#include "frame/MainWindowSupport.h"
#include "frame/PanelMain.h"
#include "frame/RunUntil.h"
#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"
#include "model/DrillTextCtrlObj.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "model/Subset.h"
#include "platform/skin/wxSkinButton.h"
#include "platform/skin/wxSkinCheckBox.h"
#include "platform/skin/wxSkinSlider.h"
#include "print/DrillPanel.h"
#include "print/PageViewRegistration.h"
#include "print/PrintSupport.h"
#include "print/PrintToolsWiring.h"
#include "print/PrintoutDotSheet.h"
#include "print/ToolPAPanel.h"
#include "print/ToolPDSPanel.h"
#include "print/ToolPMPanel.h"
#include "print/ToolPTPanel.h"
#include "print/ToolPrintArrow.h"
#include "print/ToolPrintTxtCtrl.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"
#include "timeline/TimelineModel.h"
#include "tools/framework/ToolSingleton.h"
#include "undo/UndoSingleton.h"
#include "widgets/CrvTextCtrl.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinSliderHorz.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/myStaticText.h"

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/filename.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <cstdlib>

namespace code = crv::code;

namespace {

void Pump(int times = 20)
{
    for (int i = 0; i < times; ++i)
        wxTheApp->Yield();
}

class PrintToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        crv::RegisterPageView();
        crv::WirePrintTools();
        crv::PrinterSeam::Register(&printer);
        frame = frametest::OpenMainWindow(false);
        ASSERT_NE(frame, nullptr);
        page = DrillPanel::GetInstance();
        ASSERT_NE(page, nullptr);
        auto& sets = DrillSetListSingleton::GetInstance();
        sets.SetCountsForSet(1, 8);
        sets.AddNewSet(16, -1, true, true);
        sets.AddNewSet(12, -1, true, true);
        ASSERT_EQ(sets.SplitSubsetAtCount(3, 6), 1);
        for (int i = 0; i < 4; ++i)
            PerformerListSingleton::GetInstance()
                .AddPerformer(-3.0f + 2.0f * i, -2.0f)
                ->SetTag("P" + std::to_string(i + 1));
        sets.SetCurrentSetAndCount(1, 0);
        Command(code::VIEW_PRINT);
        frametest::RunUntil(3000, [&] { return page->IsShownOnScreen(); });
        page->FitToPage();
        UndoSingleton::GetInstance().Clear();
        UndoSingleton::GetInstance().SetSaved(true);
        Pump();
    }
    void TearDown() override
    {
        if (frame)
            frametest::CloseMainWindow(frame);
        crv::PrinterSeam::Register(nullptr);
    }

    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }
    int ToolId() const { return ToolSingleton::GetInstance()->GetToolId(); }
    template <class T> T* Tool() const { return dynamic_cast<T*>(ToolSingleton::GetInstance()->GetCurrentTool()); }
    template <class T> T* Panel() const
    {
        ::Tool* tool = ToolSingleton::GetInstance()->GetCurrentTool();
        return tool ? dynamic_cast<T*>(tool->GetPanel()) : nullptr;
    }
    // A press of a button with that id on the panel, as the button sends it.
    void Press(wxWindow* panel, int id, wxObject* source = nullptr)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(source ? source : panel);
        if (auto* window = dynamic_cast<wxWindow*>(source))
            window->GetEventHandler()->ProcessEvent(event);
        else
            panel->GetEventHandler()->ProcessEvent(event);
    }
    void Click(wxWindow* button) { Press(button->GetParent(), button->GetId(), button); }
    void Toggle(mySkinCheckBox* box, bool on)
    {
        box->SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetCheckBox()->GetId());
        event.SetEventObject(box->GetCheckBox());
        event.SetInt(on ? 1 : 0);
        box->GetCheckBox()->GetEventHandler()->ProcessEvent(event);
    }
    void Mouse(wxEventType type, wxPoint at, bool leftDown)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.m_x = at.x;
        event.m_y = at.y;
        event.m_leftDown = leftDown;
        event.SetEventObject(page);
        page->GetEventHandler()->ProcessEvent(event);
    }
    void Drag(wxPoint from, wxPoint to)
    {
        Mouse(wxEVT_LEFT_DOWN, from, true);
        Mouse(wxEVT_MOTION, (from + to) / 2, true);
        Mouse(wxEVT_MOTION, to, true);
        Mouse(wxEVT_LEFT_UP, to, false);
    }
    VECTOR3 Field(wxPoint pixel) const { return page->ScreenToField(VECTOR3(pixel.x, pixel.y, 0.0f)); }
    void OpenTool(int id)
    {
        ToolSingleton::GetInstance()->SetTool(id);
        Pump();
        ASSERT_EQ(ToolId(), id);
    }
    std::list<DrillTextCtrlObj>& Boxes(int set, int subset)
    {
        return DrillSetListSingleton::GetInstance().GetSubset(set, subset)->GetTextCtrlList();
    }
    std::vector<std::shared_ptr<Bezier>>& Arrows()
    {
        return DrillSetListSingleton::GetInstance().GetDrillSetAt(-1)->GetArrowList();
    }
    void Screenshot(const std::string& name)
    {
        crvtest::SaveScreenshot(name, [&] {
            frame->RefreshViews();
            Pump(40);
        });
    }

    DrillFrame* frame = nullptr;
    DrillPanel* page = nullptr;
    printtest::RecordingPrinter printer;
};

TEST_F(PrintToolsTest, TheFourToolsOpenFromTheirButtonsAndTheDotSheetsTakeOverThePageView)
{
    ASSERT_EQ(ToolId(), code::PRINT_MODE_TOOL);
    Screenshot("print-mode-panel");
    for (int id : { code::PRINT_TEXT_TOOL, code::PRINT_ARROW_TOOL, code::PRINT_DOT_SHEET_TOOL }) {
        auto* panel = Panel<ToolPMPanel>();
        ASSERT_NE(panel, nullptr) << id;
        Press(panel, id);
        frametest::RunUntil(2000, [&] { return ToolId() == id; });
        EXPECT_EQ(ToolId(), id);
        if (id == code::PRINT_DOT_SHEET_TOOL) {
            auto* sheets = Panel<ToolPDSPanel>();
            ASSERT_NE(sheets, nullptr);
            EXPECT_EQ(page->GetEventHandler(), sheets->GetViewHook()) << "the sheets paint the page view";
            Screenshot("dot-sheet-panel");
        }
        ToolSingleton::GetInstance()->SetTool(code::PRINT_MODE_TOOL);
        Pump();
        EXPECT_EQ(page->GetEventHandler(), page) << id << ": the page view has its own input back";
    }
    // Chosen by id, the print mode tool prints the whole drill, the last set's later subset included.
    auto* panel = Panel<ToolPMPanel>();
    EXPECT_EQ(panel->GetFromPage(), 1);
    EXPECT_EQ(panel->GetToPage(), DrillSetListSingleton::GetInstance().GetPageCount());
    EXPECT_EQ(panel->GetPageRangeField()->GetValue(), "1 - 4");
}

TEST_F(PrintToolsTest, PageViewsAreCopiedPastedSetForAllPagesAndLocked)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    auto* panel = Panel<ToolPMPanel>();
    ASSERT_FALSE(panel->GetPasteViewButton()->IsEnabled()) << "nothing copied yet";
    sets.GetDrillSetAt(-1)->SetPageScale(0.2, 0.2);
    sets.GetDrillSetAt(-1)->SetPageOffset(VECTOR2(3.0f, -1.0f));
    Click(panel->GetCopyViewButton());
    EXPECT_TRUE(panel->GetPasteViewButton()->IsEnabled());
    sets.SetCurrentSetAndCount(2, 0);
    Click(panel->GetPasteViewButton());
    double sx = 0.0, sy = 0.0;
    sets.GetDrillSetAt(2)->GetPageScale(sx, sy);
    EXPECT_DOUBLE_EQ(sx, 0.2);

    // Lock inverts the current page's flag only.
    Toggle(panel->GetLockCheck(), true);
    EXPECT_TRUE(sets.GetSubset(2, 0)->IsPageViewLocked());
    EXPECT_FALSE(sets.GetSubset(1, 0)->IsPageViewLocked());

    // Every page takes the current page's view; every set is left at its last subset.
    sets.GetDrillSetAt(2)->SetPageScale(0.3, 0.25);
    Press(panel, ToolPMPanel::ID_SET_ALL_PAGE_VIEWS);
    for (const auto& p : { std::pair<int, int> { 1, 0 }, { 3, 0 }, { 3, 1 } }) {
        sets.GetDrillSetAt(p.first)->SetCurrentSubset(p.second);
        sets.GetDrillSetAt(p.first)->GetPageScale(sx, sy);
        EXPECT_DOUBLE_EQ(sx, 0.3) << p.first << "/" << p.second;
        EXPECT_DOUBLE_EQ(sy, 0.25) << p.first << "/" << p.second;
    }

    // Colours and the outline: the slider shows the thickness less one and stores its value plus one.
    Gui* gui = Gui::GetInstance();
    EXPECT_EQ(panel->GetOutlineSlider()->GetValue(), gui->GetPageOutlineWidth() - 1);
    panel->GetOutlineSlider()->SetValue(0);
    wxCommandEvent slid(wxEVT_SLIDER, panel->GetOutlineSlider()->GetId());
    slid.SetEventObject(panel->GetOutlineSlider());
    panel->GetOutlineSlider()->GetEventHandler()->ProcessEvent(slid);
    EXPECT_EQ(gui->GetPageOutlineWidth(), 1);
    wxColourPickerEvent picked(panel->GetPicker(1), panel->GetPicker(1)->GetId(), wxColour(10, 20, 30));
    panel->GetPicker(1)->GetEventHandler()->ProcessEvent(picked);
    EXPECT_EQ(gui->GetColour(412), wxColour(10, 20, 30));
    gui->SetPageOutlineWidth(12);
    gui->ResetPrintColours();

    // Fit to Page: 0.07 on a field (0.1 only on a custom canvas).
    Click(panel->GetFitButton());
    sets.GetDrillSetAt(-1)->GetPageScale(sx, sy);
    EXPECT_DOUBLE_EQ(sx, gui->GetFieldType() == FIELD_CUSTOM ? 0.1 : 0.07);

    // Back to the tool: the kept view is gone.
    OpenTool(code::PRINT_ARROW_TOOL);
    OpenTool(code::PRINT_MODE_TOOL);
    EXPECT_FALSE(Panel<ToolPMPanel>()->GetPasteViewButton()->IsEnabled());
}

TEST_F(PrintToolsTest, SavePdfButtonsConfirmThenWriteTheirRange)
{
    const wxString folder = wxString(crvtest::TempHome()) + "/tool-pdf";
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    auto* panel = Panel<ToolPMPanel>();
    auto& range = crv::TimelineModel::GetInstance().GetCountRange();
    range.SetStart(CountPosition(2, 0, 0));
    panel->UpdateToolDisplay();
    printer.path = folder + "/pages";
    printer.confirm = false;
    Click(panel->GetSavePdfButton());
    EXPECT_FALSE(wxFileExists(folder + "/pages.pdf")) << "cancelled";
    printer.confirm = true;
    Click(panel->GetSavePdfButton());
    ASSERT_EQ(printer.confirmations.size(), 2u);
    EXPECT_EQ(printer.confirmations[1],
        "You are about to save a PDF document with 3 pages.  You are saving between Set 2 and Set 3A.  Press OK to "
        "continue or Cancel to stop.");
    EXPECT_EQ(printtest::PdfPageCount(folder + "/pages.pdf"), 3);

    // The dot sheets of the same range, one performer a page.
    GlobalSettings::GetInstance()->SetDotSheetFormat(0);
    OpenTool(code::PRINT_DOT_SHEET_TOOL);
    auto* sheets = Panel<ToolPDSPanel>();
    range.SetStart(CountPosition(2, 0, 0));
    range.SetEnd(CountPosition(3, 6, 1));
    sheets->UpdateToolDisplay();
    printer.path = folder + "/sheets";
    Click(sheets->GetSavePdfButton());
    EXPECT_TRUE(printer.confirmations.back().StartsWith("You are about to save a PDF document containing dot sheets"));
    EXPECT_TRUE(printer.confirmations.back().Contains("ALL 4 Performers\n(4 People)\n\nfrom\nSet 2 to Set 3A."));
    const wxString written = folder + "/sheets.pdf";
    EXPECT_EQ(printtest::PdfPageCount(written), 4);
    const std::string text = printtest::PdfText(written);
    EXPECT_NE(text.find("3A"), std::string::npos) << text;

    // Print goes through the printer seam with the same pages.
    Click(sheets->GetPrintButton());
    EXPECT_EQ(printer.printRuns, 1);
    EXPECT_EQ(printer.pagesLaidOut, 4);
    EXPECT_EQ(printer.pagesPrinted, 4);
    GlobalSettings::GetInstance()->SetDotSheetFormat(1);
}

TEST_F(PrintToolsTest, SectionHeadersFoldAndNeverChangeHaltFlagsOrBoxes)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    // Halt flags the recomputation would change: a header that ran it would show.
    sets.GetSubset(3, 1)->SetHalt(true);
    sets.GetSubset(2, 0)->SetHalt(true);
    auto* panel = Panel<ToolPMPanel>();
    ASSERT_NE(panel, nullptr);
    for (int header = 0; header < 3; ++header) {
        Click(panel->GetSectionHeader(header));
        EXPECT_FALSE(panel->IsSectionShown(header)) << header;
    }
    EXPECT_TRUE(sets.GetSubset(3, 1)->IsHalt());
    EXPECT_TRUE(sets.GetSubset(2, 0)->IsHalt());
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), 0);

    OpenTool(code::PRINT_TEXT_TOOL);
    Drag(wxPoint(200, 200), wxPoint(300, 260));
    ASSERT_EQ(Boxes(1, 0).size(), 1u);
    auto* boxes = Panel<ToolPTPanel>();
    ASSERT_NE(boxes, nullptr);
    boxes->Copy();
    ASSERT_TRUE(page->HasCopiedTextBox());
    const int undos = UndoSingleton::GetInstance().GetUndoCount();
    for (int header = 0; header < 2; ++header)
        Click(boxes->GetSectionHeader(header));
    EXPECT_EQ(Boxes(1, 0).size(), 1u) << "the headers paste nothing";
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), undos);
}

TEST_F(PrintToolsTest, TextBoxesAreMadeDraggedDeletedAndUndone)
{
    OpenTool(code::PRINT_TEXT_TOOL);
    auto* tool = Tool<ToolPrintTxtCtrl>();
    ASSERT_TRUE(tool->IsCreating());
    // From lower right to upper left: the same box as the other way round.
    Drag(wxPoint(320, 280), wxPoint(220, 200));
    ASSERT_EQ(Boxes(1, 0).size(), 1u);
    DrillTextCtrlObj* box = &Boxes(1, 0).front();
    EXPECT_EQ(box->GetCtrlRect(), wxRect(220, 200, 100, 80));
    EXPECT_GT(box->GetCornerA().x, box->GetCornerB().x);
    EXPECT_GT(box->GetCornerA().y, box->GetCornerB().y);
    EXPECT_EQ(box->GetFont().GetPixelSize().y, 12);
    EXPECT_TRUE(tool->HasSelection());
    EXPECT_FALSE(tool->IsCreating());
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), 1);
    box->GetTextCtrl()->SetValue("Company front");

    // A grabbed corner: one change step, then the drag moves the box's corner.
    const VECTOR2 before = box->GetCornerA();
    tool->SetCurrentSelection(box, 905);
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), 2);
    const VECTOR3 target(before.x + 2.0f, before.y + 1.0f, 0.0f);
    tool->OnMouseMotion(target);
    tool->OnMouseUp(wxPoint(0, 0), target);
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), 2) << "the drag itself records nothing";
    box = &Boxes(1, 0).front();
    EXPECT_NE(box->GetCornerA().x, before.x);
    UndoSingleton::GetInstance().Undo();
    EXPECT_FLOAT_EQ(Boxes(1, 0).front().GetCornerA().x, before.x);

    // Delete, undo brings the box back with its text, redo takes it away again.
    tool->SetCurrentSelection(&Boxes(1, 0).front(), 0);
    auto* panel = Panel<ToolPTPanel>();
    ASSERT_TRUE(panel->DeleteSelected());
    EXPECT_TRUE(Boxes(1, 0).empty());
    const int afterDelete = UndoSingleton::GetInstance().GetUndoCount();
    EXPECT_FALSE(panel->DeleteSelected()) << "nothing selected";
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), afterDelete) << "no step when nothing is removed";
    UndoSingleton::GetInstance().Undo();
    ASSERT_EQ(Boxes(1, 0).size(), 1u);
    EXPECT_EQ(Boxes(1, 0).front().GetText(), "Company front");
    UndoSingleton::GetInstance().Redo();
    EXPECT_TRUE(Boxes(1, 0).empty());

    // Undo of the creation removes the box, and the selection ends with it.
    UndoSingleton::GetInstance().Undo();
    while (UndoSingleton::GetInstance().CanUndo())
        UndoSingleton::GetInstance().Undo();
    EXPECT_TRUE(Boxes(1, 0).empty());
    EXPECT_FALSE(tool->HasSelection());
}

TEST_F(PrintToolsTest, PasteToAllPagesPutsOneBoxOnEachPageInOneUndoStep)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    // The copy is taken at a later count of set 2's only subset.
    sets.SetCurrentSetAndCount(2, 5);
    OpenTool(code::PRINT_TEXT_TOOL);
    Drag(wxPoint(200, 200), wxPoint(300, 260));
    ASSERT_EQ(Boxes(2, 0).size(), 1u);
    Boxes(2, 0).front().GetTextCtrl()->SetValue("Opener");
    auto* panel = Panel<ToolPTPanel>();
    panel->Copy();
    ASSERT_TRUE(panel->GetPasteAllButton()->IsEnabled());
    const int undos = UndoSingleton::GetInstance().GetUndoCount();
    panel->PasteToAllPages();
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), undos + 1);
    const std::pair<int, int> pages[] = { { 1, 0 }, { 2, 0 }, { 3, 0 }, { 3, 1 } };
    for (const auto& p : pages) {
        ASSERT_EQ(Boxes(p.first, p.second).size(), 1u) << p.first << "/" << p.second;
        EXPECT_EQ(Boxes(p.first, p.second).front().GetText(), "Opener") << "with text by default";
    }
    UndoSingleton::GetInstance().Undo();
    for (const auto& p : pages)
        EXPECT_EQ(Boxes(p.first, p.second).size(), p.first == 2 ? 1u : 0u) << p.first << "/" << p.second;
    UndoSingleton::GetInstance().Redo();
    EXPECT_EQ(Boxes(3, 1).size(), 1u);
}

TEST_F(PrintToolsTest, ArrowsAreDrawnDraggedDeletedAndUndone)
{
    OpenTool(code::PRINT_ARROW_TOOL);
    auto* tool = Tool<ToolPrintArrow>();
    Drag(wxPoint(250, 250), wxPoint(350, 300));
    ASSERT_EQ(Arrows().size(), 1u);
    const VECTOR3 end = Field(wxPoint(350, 300));
    EXPECT_NEAR(Arrows()[0]->GetNodePosition(1)->x, end.x, 1e-3);
    EXPECT_NEAR(Arrows()[0]->GetNodePosition(1)->y, end.y, 1e-3);
    EXPECT_FALSE(tool->IsCreating()) << "each further arrow needs New Arrow";
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), 1);

    // A node grabbed by the page view follows the pointer; one undo puts it back.
    const VECTOR3 start = *Arrows()[0]->GetNodePosition(0);
    Mouse(wxEVT_LEFT_DOWN, page->FieldToScreenPoint(start.x, start.y), true);
    ASSERT_TRUE(tool->IsDraggingNode());
    Mouse(wxEVT_MOTION, wxPoint(200, 320), true);
    Mouse(wxEVT_LEFT_UP, wxPoint(200, 320), false);
    EXPECT_NEAR(Arrows()[0]->GetNodePosition(0)->x, Field(wxPoint(200, 320)).x, 1e-3);
    UndoSingleton::GetInstance().Undo();
    ASSERT_EQ(Arrows().size(), 1u);
    EXPECT_NEAR(Arrows()[0]->GetNodePosition(0)->x, start.x, 1e-3);

    // Delete removes the held arrow only; undo brings it back.
    Mouse(wxEVT_LEFT_DOWN, page->FieldToScreenPoint(start.x, start.y), true);
    Mouse(wxEVT_LEFT_UP, page->FieldToScreenPoint(start.x, start.y), false);
    auto* panel = Panel<ToolPAPanel>();
    const int undos = UndoSingleton::GetInstance().GetUndoCount();
    Press(panel, ToolPAPanel::ID_DELETE);
    EXPECT_TRUE(Arrows().empty());
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), undos + 1);
    Press(panel, ToolPAPanel::ID_DELETE);
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), undos + 1) << "nothing held: no step";
    UndoSingleton::GetInstance().Undo();
    EXPECT_EQ(Arrows().size(), 1u);

    // A held arrow of another page: Delete removes nothing and records nothing.
    Mouse(wxEVT_LEFT_DOWN, page->FieldToScreenPoint(start.x, start.y), true);
    Mouse(wxEVT_LEFT_UP, page->FieldToScreenPoint(start.x, start.y), false);
    ASSERT_TRUE(tool->HasArrow());
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(2, 0);
    const int held = UndoSingleton::GetInstance().GetUndoCount();
    Press(panel, ToolPAPanel::ID_DELETE);
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), held);
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(1, 0);
    EXPECT_EQ(Arrows().size(), 1u);

    // New Arrow: a press near an existing node starts a new arrow instead of grabbing it.
    Press(panel, ToolPAPanel::ID_NEW_ARROW);
    Drag(page->FieldToScreenPoint(start.x, start.y), wxPoint(400, 200));
    EXPECT_EQ(Arrows().size(), 2u);
    UndoSingleton::GetInstance().Undo();
    EXPECT_EQ(Arrows().size(), 1u);
}

TEST_F(PrintToolsTest, DotSheetOptionsAndGridNamesSurviveARestart)
{
    OpenTool(code::PRINT_DOT_SHEET_TOOL);
    auto* panel = Panel<ToolPDSPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetFontSize(), 12);
    panel->GetFormatChoice()->SetSelection(2);
    wxCommandEvent choice(wxEVT_CHOICE, panel->GetFormatChoice()->GetId());
    choice.SetEventObject(panel->GetFormatChoice());
    panel->GetFormatChoice()->GetEventHandler()->ProcessEvent(choice);
    EXPECT_EQ(panel->GetFontSize(), 9);
    EXPECT_EQ(panel->GetFontSpin()->GetValue(), 9);
    EXPECT_EQ(panel->GetFontSlider()->GetValue(), 4);
    EXPECT_FALSE(panel->GetOption(8)->GetCheckBox()->IsEnabled()) << "no long names side by side";

    Toggle(panel->GetOption(0), true); // All Black
    Toggle(panel->GetOption(7), true); // Quillet Next
    Toggle(panel->GetOption(3), false); // Step Size
    EXPECT_FALSE(panel->GetOption(4)->GetCheckBox()->IsEnabled());
    EXPECT_FALSE(panel->GetOption(5)->GetCheckBox()->IsEnabled());
    panel->GetGridNameField(3)->SetValue("House Left");
    panel->GetGridNameField(15)->SetValue("");
    EXPECT_EQ(*GlobalSettings::GetInstance()->GetGridName(3), "House Left");

    EXPECT_EQ(panel->GetConfirmation(true).BeforeFirst('(').AfterFirst('\n').Trim(false).Trim(), "ALL 4 Performers");
    EXPECT_TRUE(panel->GetConfirmation(false).Contains("(4 People)"));

    frametest::CloseMainWindow(frame);
    frame = nullptr;
    GlobalSettings::Destroy();
    GlobalSettings* reread = GlobalSettings::GetInstance();
    EXPECT_EQ(reread->GetDotSheetFormat(), 2);
    EXPECT_TRUE(reread->GetDotSheetAllBlack());
    EXPECT_TRUE(reread->GetDotSheetQuilletNext());
    EXPECT_FALSE(reread->GetDotSheetStepSize());
    EXPECT_EQ(*reread->GetGridName(3), "House Left");
    EXPECT_EQ(*reread->GetGridName(15), "");

    // Back to the defaults for the tests that follow.
    reread->ResetGridNames();
    reread->SetDotSheetFormat(1);
    reread->SetDotSheetAllBlack(false);
    reread->SetDotSheetQuilletNext(false);
    reread->SetDotSheetStepSize(true);
    reread->Save();
}

TEST_F(PrintToolsTest, DotSheetPagesFollowTheRangeAndThePageControls)
{
    auto& range = crv::TimelineModel::GetInstance().GetCountRange();
    GlobalSettings::GetInstance()->SetDotSheetFormat(0);
    OpenTool(code::PRINT_DOT_SHEET_TOOL);
    auto* panel = Panel<ToolPDSPanel>();
    range.SetStart(CountPosition(1, 0, 0));
    range.SetEnd(CountPosition(3, 0, 1));
    panel->UpdateToolDisplay();
    EXPECT_EQ(panel->GetLastPage(), 4) << "a page a performer";
    EXPECT_EQ(panel->GetPageCountLabel()->GetLabel(), "/ 4");
    EXPECT_EQ(panel->GetPrintout().GetRows().size(), 4u) << "the last set's later subset is a row";

    panel->GetPageSpin()->SetValue(3);
    wxSpinEvent spin(wxEVT_SPINCTRL, ToolPDSPanel::ID_SPIN_PAGE);
    spin.SetEventObject(panel->GetPageSpin());
    panel->GetEventHandler()->ProcessEvent(spin);
    EXPECT_EQ(panel->GetCurrentPage(), 3);
    EXPECT_EQ(panel->GetPageSlider()->GetValue(), 2);
    EXPECT_EQ(panel->GetViewHook()->GetPage(), 3);

    // Fewer pages (all four performers stacked on one): the view moves to the last remaining page.
    GlobalSettings::GetInstance()->SetDotSheetFormat(1);
    panel->UpdateToolDisplay();
    EXPECT_EQ(panel->GetLastPage(), 1);
    EXPECT_EQ(panel->GetCurrentPage(), 1);
    EXPECT_EQ(panel->GetPageSpin()->GetValue(), 1);
    EXPECT_EQ(panel->GetViewHook()->GetPage(), 1);

    // Clicks and keys on the page view do nothing while the sheets show.
    const int undos = UndoSingleton::GetInstance().GetUndoCount();
    Drag(wxPoint(200, 200), wxPoint(300, 300));
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), undos);
    EXPECT_EQ(ToolId(), code::PRINT_DOT_SHEET_TOOL);
    GlobalSettings::GetInstance()->SetDotSheetFormat(1);
}

} // namespace
