// The page view in the real main window: F4 shows the page, zoom and pan undo, text boxes and arrows survive a
// drill file and JSON, the edit controls sit on their boxes, bursts of redraws repaint once, and the page drawn
// into a PDF keeps its texts as text and its logo as an image.

#include "app/GlobalSettings.h"
#include "files/DrillJson.h"
#include "files/FileDialogs.h"
#include "foundation/Bezier.h"
#include "foundation/Codes.h"
#include "frame/MainWindowSupport.h"
#include "frame/PanelMain.h"
#include "frame/RunUntil.h"
#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "model/Subset.h"
#include "platform/pdf/wxPdfDC.h"
#include "print/DelayedRedraw.h"
#include "print/DrillPanel.h"
#include "print/PageViewRegistration.h"
#include "print/PrintSupport.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"
#include "support/WindowPixels.h"
#include "tools/framework/ToolSingleton.h"
#include "undo/UndoSingleton.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace code = crv::code;

namespace {

using printtest::RunCommand;

void Pump(int times = 20)
{
    for (int i = 0; i < times; ++i)
        wxTheApp->Yield();
}

class PageViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        crv::RegisterPageView();
        dialogs.path = wxString(crvtest::TempHome()) + "/Page Show.Crv";
        crv::FileDialogs::Register(&dialogs);
        frame = frametest::OpenMainWindow(false);
        ASSERT_NE(frame, nullptr);
        page = DrillPanel::GetInstance();
        ASSERT_NE(page, nullptr);
        auto& list = PerformerListSingleton::GetInstance();
        for (int i = 0; i < 5; ++i)
            list.AddPerformer(-4.0f + 2.0f * i, -2.0f);
        frame->GetShow().SetName("Autumn Show");
        DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(1, 0);
        UndoSingleton::GetInstance().Clear();
        UndoSingleton::GetInstance().SetSaved(true);
        Command(code::VIEW_PRINT);
        frametest::RunUntil(3000, [&] { return page->IsShownOnScreen(); });
        page->FitToPage();
        Pump();
    }
    void TearDown() override
    {
        frametest::CloseMainWindow(frame);
        crv::FileDialogs::Register(nullptr);
    }

    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }
    void Mouse(wxEventType type, wxPoint at, bool right = false, int wheel = 0, bool left = false)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.m_x = at.x;
        event.m_y = at.y;
        event.m_rightDown = right;
        event.m_leftDown = left;
        event.m_wheelRotation = wheel;
        event.m_wheelDelta = 120;
        event.SetEventObject(page);
        page->GetEventHandler()->ProcessEvent(event);
    }
    Subset& Current() { return *DrillSetListSingleton::GetInstance().GetSubset(1, 0); }
    DrillTextCtrlObj& AddBox(const wxString& text)
    {
        DrillTextCtrlObj box(true);
        box.SetCorners(VECTOR2(2, 6), VECTOR2(-3, 4));
        box.GetExpandWidget().SetFirstCorner(2, 6);
        box.GetExpandWidget().SetSecondCorner(-3, 4);
        DrillTextCtrlObj& stored = Current().AddTextCtrl(box);
        stored.CreateTextCtrl();
        stored.SetText(text);
        return stored;
    }
    void Screenshot(const std::string& name)
    {
        crvtest::SaveScreenshot(name, [&] {
            page->Refresh();
            Pump();
        });
    }

    crvtest::ScriptedDialogs dialogs;
    DrillFrame* frame = nullptr;
    DrillPanel* page = nullptr;
};

} // namespace

TEST_F(PageViewTest, F4ShowsThePageWithItsPerformers)
{
    EXPECT_EQ(frame->GetPanelMain()->GetDisplayMode(), code::VIEW_PRINT);
    ASSERT_TRUE(page->IsShownOnScreen());
    Screenshot("page-view");
    // The page as it is on screen, drawn into a bitmap of the same size.
    const wxSize size = page->GetClientSize();
    wxBitmap bitmap(size);
    {
        wxMemoryDC dc(bitmap);
        page->DrawDrillPage(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    const VECTOR3 at = PerformerListSingleton::GetInstance().GetPerformerList()[2]->GetCurrentPosition();
    const wxPoint pixel = page->FieldToScreenPoint(at.x, at.y);
    ASSERT_TRUE(wxRect(size).Contains(pixel));
    // The dot's outline is dark, whatever the field's colours: straight above its centre (its label is below),
    // nearer than halfway to the next performer, and darker than the field's lines it crosses. At a small zoom it
    // is thinner than a pixel and smoothed to grey.
    const int reach = std::max(4, page->FieldToScreenSize(1.0f, 0.0f).x);
    auto darkness = [&](int x, int y) { return int(std::max(image.GetRed(x, y), image.GetGreen(x, y))); };
    int outline = 255;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy >= -reach && pixel.y + dy >= 0; --dy)
            outline = std::min(outline, darkness(pixel.x + dx, pixel.y + dy));
    int field = 255;
    for (int dx = -1; dx <= 1; ++dx)
        field = std::min(field, darkness(pixel.x + dx, std::max(0, pixel.y - reach - 1)));
    const bool dark = outline < 140 && outline + 20 < field;
    EXPECT_TRUE(dark) << pixel.x << "," << pixel.y << ": " << outline << " against " << field;
    if (!dark)
        image.SaveFile("/tmp/page-probe.png", wxBITMAP_TYPE_PNG);
    // Right of the paper lies the desk.
    const crv::PageGeometry g = page->GetGeometry();
    EXPECT_LT(g.pageWidth, size.x);
}

TEST_F(PageViewTest, ZoomAndPanAreEachOneUndoStep)
{
    UndoSingleton& undo = UndoSingleton::GetInstance();
    double sx = 0, sy = 0;
    Current().GetPageScale(sx, sy);
    const VECTOR2 offset = Current().GetPageOffset();

    Mouse(wxEVT_MOUSEWHEEL, wxPoint(200, 200), false, 120);
    double zx = 0, zy = 0;
    Current().GetPageScale(zx, zy);
    EXPECT_NEAR(zx, sx * (1.0 + 1.0 / 15.0), 1e-6);

    Mouse(wxEVT_RIGHT_DOWN, wxPoint(100, 100), true);
    Mouse(wxEVT_MOTION, wxPoint(130, 110), true);
    Mouse(wxEVT_MOTION, wxPoint(160, 140), true);
    Mouse(wxEVT_RIGHT_UP, wxPoint(160, 140));
    EXPECT_NE(Current().GetPageOffset().x, offset.x);
    // The pan is one step, the zoom another.
    undo.Undo();
    Current().GetPageScale(zx, zy);
    EXPECT_NEAR(zx, sx * (1.0 + 1.0 / 15.0), 1e-6);
    undo.Undo();
    Current().GetPageScale(zx, zy);
    EXPECT_DOUBLE_EQ(zx, sx);
    EXPECT_FLOAT_EQ(Current().GetPageOffset().x, offset.x);
    EXPECT_FLOAT_EQ(Current().GetPageOffset().y, offset.y);

    // A locked page neither zooms nor pans.
    Current().SetPageViewLocked(true);
    Mouse(wxEVT_MOUSEWHEEL, wxPoint(200, 200), false, 120);
    Mouse(wxEVT_RIGHT_DOWN, wxPoint(100, 100), true);
    Mouse(wxEVT_MOTION, wxPoint(160, 140), true);
    Current().GetPageScale(zx, zy);
    EXPECT_DOUBLE_EQ(zx, sx);
    EXPECT_FLOAT_EQ(Current().GetPageOffset().x, offset.x);
    Screenshot("page-view-locked");
}

TEST_F(PageViewTest, EditControlsSitOnTheirBoxesAfterZoomPanAndResize)
{
    DrillTextCtrlObj& box = AddBox("A note to the trumpets");
    ASSERT_NE(box.GetTextCtrl(), nullptr);
    EXPECT_EQ(box.GetTextCtrl()->GetParent(), page);
    const auto expectOnBox = [&](const char* when) {
        const wxRect want = page->FieldToScreenRect(VECTOR3(box.GetCornerA()), VECTOR3(box.GetCornerB()));
        EXPECT_EQ(box.GetCtrlRect(), want) << when;
        EXPECT_EQ(box.GetTextCtrl()->GetRect(), want) << when;
    };
    page->PositionTextBoxes();
    expectOnBox("placed");
    page->UpdatePage(0.3f);
    expectOnBox("zoomed");
    Mouse(wxEVT_RIGHT_DOWN, wxPoint(100, 100), true);
    Mouse(wxEVT_MOTION, wxPoint(150, 130), true);
    Mouse(wxEVT_RIGHT_UP, wxPoint(150, 130));
    page->PositionTextBoxes();
    expectOnBox("panned");
    frame->SetSize(frame->GetSize() - wxSize(120, 80));
    Pump();
    page->PositionTextBoxes();
    expectOnBox("resized");
    Screenshot("page-view-text-box");
}

TEST_F(PageViewTest, TextBoxesAndArrowsSurviveTheDrillFileAndJson)
{
    AddBox("Hold\nfor four");
    auto arrow = std::make_shared<Bezier>(false);
    arrow->SetNodes(std::vector<VECTOR3> { VECTOR3(-6, 0, 0), VECTOR3(-2, 3, 0) });
    Current().GetArrowList().push_back(arrow);
    const auto check = [&](const char* how) {
        Subset& s = Current();
        ASSERT_EQ(s.GetTextCtrlList().size(), 1u) << how;
        const DrillTextCtrlObj& box = s.GetTextCtrlList().front();
        EXPECT_EQ(box.GetText(), "Hold\nfor four") << how;
        EXPECT_FLOAT_EQ(box.GetCornerA().y, 6.0f) << how;
        ASSERT_NE(box.GetTextCtrl(), nullptr) << how;
        EXPECT_EQ(box.GetTextCtrl()->GetParent(), page) << how;
        ASSERT_EQ(s.GetArrowList().size(), 1u) << how;
        EXPECT_NEAR(s.GetArrowList()[0]->GetPointAt(1.0f).y, 3.0f, 1e-3) << how;
    };
    const wxString drill = wxString(crvtest::TempHome()) + "/page-boxes.drl";
    ASSERT_TRUE(frame->Save(drill));
    frame->NewDrill();
    EXPECT_TRUE(Current().GetTextCtrlList().empty());
    ASSERT_TRUE(frame->Load(drill, false));
    check("drill file");

    const wxString json = wxString(crvtest::TempHome()) + "/page-boxes.json";
    ASSERT_TRUE(DrillJson::ExportDrill(json, frame->GetShow()));
    frame->NewDrill();
    wxString message;
    ASSERT_TRUE(DrillJson::ImportDrill(json, frame->GetShow(), message)) << message;
    check("JSON");
}

TEST_F(PageViewTest, ABurstOfRedrawRequestsRepaintsOnce)
{
    crv::DelayedRedraw& redraw = page->GetDelayedRedraw();
    frametest::RunUntil(3000, [&] { return !redraw.IsWaiting(); });
    const int before = redraw.GetRepaints();
    // The timer's expiry played by hand, so the rule is checked whatever the machine's load: requests during a
    // wait make it wait again, and the repaint comes once a wait passes without one.
    const auto expire = [&] {
        redraw.Stop();
        redraw.Notify();
    };
    for (int i = 0; i < 8; ++i)
        redraw.Request();
    expire();
    EXPECT_EQ(redraw.GetRepaints(), before);
    EXPECT_TRUE(redraw.IsWaiting());
    redraw.Request();
    expire();
    EXPECT_EQ(redraw.GetRepaints(), before);
    expire();
    EXPECT_EQ(redraw.GetRepaints(), before + 1);
    EXPECT_FALSE(redraw.IsWaiting());
    // On the real timer, a burst of the page's own requests ends in one repaint too.
    for (int i = 0; i < 8; ++i)
        page->DelayedWXDraw();
    frametest::RunUntil(3000, [&] { return !redraw.IsWaiting(); });
    EXPECT_EQ(redraw.GetRepaints(), before + 2);
}

TEST_F(PageViewTest, ThePageInAPdfKeepsItsTextsAndLogo)
{
    // The labels take the designer's label font.
    PerformerListSingleton::GetInstance().SetLabelFont(
        wxFont(12, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "DejaVu Serif"));
    const wxString pdf = wxString(crvtest::TempHome()) + "/page.pdf";
    // The paper and orientation of the page set-up, as printing uses them.
    wxPrintData data = GlobalSettings::GetInstance()->GetPrintData();
    data.SetFilename(pdf);
    {
        wxPdfDC dc(data);
        ASSERT_TRUE(dc.IsOk());
        dc.SetMapModeStyle(wxPDF_MAPMODESTYLE_PDF);
        dc.SetMapMode(wxMM_POINTS);
        ASSERT_TRUE(dc.StartDoc("Saving ..."));
        dc.StartPage();
        page->SetPrinting(true);
        page->DrawDrillPage(dc);
        page->SetPrinting(false);
        dc.EndPage();
        dc.EndDoc();
    }
    ASSERT_TRUE(wxFileName::FileExists(pdf));
    const std::string quoted = "'" + pdf.ToStdString() + "'";
    const std::string text = RunCommand("pdftotext " + quoted + " -");
    for (const char* word : { "Autumn Show", "Set 1", "Printed on:", "1", "3", "5" })
        EXPECT_NE(text.find(word), std::string::npos) << word << " in: " << text;
    EXPECT_NE(RunCommand("pdffonts " + quoted).find("DejaVuSerif-Bold"), std::string::npos);
    const std::string images = RunCommand("pdfimages -list " + quoted);
    EXPECT_NE(images.find("image"), images.rfind("image")) << images;
    if (const char* dir = std::getenv("CORVANTA_SCREENSHOT_DIR"))
        RunCommand("pdftoppm -png -r 60 -singlefile " + quoted + " '" + std::string(dir) + "/page-pdf'");
}

TEST_F(PageViewTest, DraggingALabelOnThePageIsOneUndoStep)
{
    auto performer = PerformerListSingleton::GetInstance().GetPerformerList()[1];
    const VECTOR2 before = performer->GetLabelOffset(1, 0);
    const VECTOR3 at = performer->GetCurrentPosition();
    const wxPoint label = page->FieldToScreenPoint(at.x - before.x * 0.01f, at.y - before.y * 0.01f);
    const auto mouse = [&](wxEventType type, wxPoint p, bool left) { Mouse(type, p, false, 0, left); };
    mouse(wxEVT_LEFT_DOWN, label, true);
    EXPECT_EQ(ToolSingleton::GetInstance()->GetToolId(), code::PERFORMER_LABEL_TOOL);
    // The press took the label, not the performer.
    EXPECT_FALSE(performer->IsSelected());
    mouse(wxEVT_MOTION, label + wxPoint(15, 10), true);
    mouse(wxEVT_MOTION, label + wxPoint(30, 20), true);
    mouse(wxEVT_LEFT_UP, label + wxPoint(30, 20), false);
    const VECTOR2 after = performer->GetLabelOffset(1, 0);
    // The label went right and down on the page: the offset, from the label to the dot, turned the other way.
    EXPECT_LT(after.x, before.x - 50.0f);
    EXPECT_GT(after.y, before.y + 30.0f);
    UndoSingleton::GetInstance().Undo();
    EXPECT_FLOAT_EQ(performer->GetLabelOffset(1, 0).x, before.x);
    EXPECT_FLOAT_EQ(performer->GetLabelOffset(1, 0).y, before.y);
}

// The page keeps its labels' layouts and its selection's rings between paints: a rename, another label font, a
// zoom and a change of selection each show at once, and going back gives the very pixels of before.
TEST_F(PageViewTest, KeptLabelsAndRingsFollowRenamesFontsZoomAndSelection)
{
    const wxSize size = page->GetClientSize();
    const auto draw = [&] {
        wxBitmap bitmap(size);
        {
            wxMemoryDC dc(bitmap);
            page->DrawDrillPage(dc);
        }
        const wxImage image = bitmap.ConvertToImage();
        // Below the header, whose print date may turn over midnight during the test.
        const int top = size.y / 5;
        return std::string(reinterpret_cast<const char*>(image.GetData()) + 3 * size.x * top,
            3 * size.x * (size.y - top));
    };
    auto& list = PerformerListSingleton::GetInstance();
    Performer& third = *list.GetPerformerList()[2];
    const std::string name = third.GetName();
    const std::string before = draw();
    EXPECT_EQ(before, draw());

    third.SetName(name + "Tuba");
    EXPECT_NE(before, draw());
    third.SetName(name);
    EXPECT_EQ(before, draw());

    const wxFont font = list.GetLabelFont();
    list.SetLabelFont(wxFont(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN).Bold()));
    const std::string roman = draw();
    EXPECT_NE(before, roman);
    list.SetLabelFont(font);
    EXPECT_EQ(before, draw());

    Mouse(wxEVT_MOUSEWHEEL, wxPoint(200, 200), false, 120);
    EXPECT_NE(before, draw());
    UndoSingleton::GetInstance().Undo();
    EXPECT_EQ(before, draw());

    // The rings: drawn, again from the kept images, and gone with the selection.
    list.SelectAll();
    const std::string selected = draw();
    EXPECT_NE(before, selected);
    EXPECT_EQ(selected, draw());
    EXPECT_EQ(selected, draw());
    list.ClearSelection();
    EXPECT_EQ(before, draw());
}

// On the display too, the selection's rings show at the very next paint of the window after each change: a
// selection, a move of the selected, a zoom and its undo, clearing the selection; an unchanged page paints the
// very pixels of before.
TEST_F(PageViewTest, RingsInTheWindowShowEachChangeAtTheNextPaint)
{
    int paints = 0;
    const auto counter = [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    };
    page->Bind(wxEVT_PAINT, counter);
    const wxSize size = page->GetClientSize();
    const auto shown = [&] {
        const int before = paints;
        page->Refresh(false);
        EXPECT_TRUE(frametest::RunUntil(10000, [&] { return paints > before; }));
        // The page between its header, whose print date may turn over midnight during the test, and its foot,
        // where a text box's caret blinks; not the desk beside it, a scaled picture whose smoothing shifts by a
        // level as other windows are painted with the page.
        const std::string pixels = crvtest::ShownPixels(*page);
        std::string kept;
        if (pixels.size() < 3u * size.x * size.y)
            return kept;
        const int width = std::min(size.x, page->GetGeometry().pageWidth);
        for (int y = size.y / 5; y < size.y * 4 / 5; ++y)
            kept.append(pixels, 3u * (static_cast<std::size_t>(y) * size.x), 3u * width);
        return kept;
    };
    ASSERT_TRUE(crvtest::KeepOffScreen(*page));
    auto& list = PerformerListSingleton::GetInstance();
    const std::string before = shown();
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(before == shown());

    list.SelectAll();
    const std::string selected = shown();
    EXPECT_TRUE(selected != before);

    list.MoveSelectedPerformers(VECTOR3(0.5f, 0.0f, 0.0f));
    EXPECT_TRUE(selected != shown());
    list.MoveSelectedPerformers(VECTOR3(-0.5f, 0.0f, 0.0f));
    EXPECT_TRUE(selected == shown());

    Mouse(wxEVT_MOUSEWHEEL, wxPoint(200, 200), false, 120);
    EXPECT_TRUE(selected != shown());
    UndoSingleton::GetInstance().Undo();
    EXPECT_TRUE(selected == shown());

    list.ClearSelection();
    EXPECT_TRUE(before == shown());
    page->Unbind(wxEVT_PAINT, counter);
}
