// Shows the bar, toggle and skin pictures as device bitmaps in a real window (a contact sheet), checking that
// masks survive the trip to the screen. With CORVANTA_SCREENSHOT set, the sheet is saved to /tmp/contact.png.

#include "../../assetgen/images/ImageInventory.h"
#include "support/GLTestWindow.h"
#include "support/TestEnvironment.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/utils.h>

using crv::gen::ImageEntry;
using crv::gen::ImageInventory;

namespace {

struct Tile {
    const ImageEntry* entry;
    wxBitmap bitmap;
    wxPoint at;
};

bool OnSheet(const ImageEntry& s)
{
    for (const char* folder : { "bitmaps/Tools/", "bitmaps/Toggles/", "bitmaps/Interface/", "bitmaps/Playback/",
             "bitmaps/EventTools/", "bitmaps/Timeline/", "bitmaps/Wizard/wizVbut" })
        if (s.path.rfind(folder, 0) == 0)
            return s.width <= 160 && s.height <= 60;
    return false;
}

// Lays the pictures out in reading order: the states of one base side by side, a new row for each folder.
std::vector<Tile> LayOut(int maxWidth)
{
    std::vector<Tile> tiles;
    int x = 10, y = 10, rowHeight = 0;
    std::string folder, base;
    for (const ImageEntry& s : ImageInventory()) {
        if (!OnSheet(s))
            continue;
        wxLogNull quiet;
        wxImage img(crvtest::BinaryDir() + "/" + s.path);
        // The program itself makes pure white the mask of its BMP markers.
        if (img.IsOk() && s.format == crv::gen::FileFormat::Bmp && s.transparent)
            img.SetMaskColour(255, 255, 255);
        const std::string f = s.path.substr(0, s.path.rfind('/'));
        const std::string b = s.path.substr(0, s.path.rfind('_'));
        if (f != folder || x + s.width > maxWidth) {
            x = 10, y += rowHeight + (f != folder ? 14 : 6), rowHeight = 0;
        } else if (b != base) {
            x += 10;
        }
        folder = f, base = b;
        tiles.push_back({ &s, img.IsOk() ? wxBitmap(img) : wxBitmap(), { x, y } });
        x += s.width + 2;
        rowHeight = std::max(rowHeight, s.height);
    }
    return tiles;
}

class ContactSheet : public wxPanel {
public:
    ContactSheet(wxWindow* parent, std::vector<Tile>& tiles)
        : wxPanel(parent)
        , m_tiles(tiles)
    {
        SetBackgroundColour(wxColour(150, 150, 150));
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            for (const Tile& t : m_tiles)
                if (t.bitmap.IsOk())
                    dc.DrawBitmap(t.bitmap, t.at, true);
        });
    }

private:
    std::vector<Tile>& m_tiles;
};

} // namespace

TEST(ProgramImagesGui, ContactSheetShowsEveryBarAndSkinPicture)
{
    std::vector<Tile> tiles = LayOut(1560);
    ASSERT_GT(tiles.size(), 300u);
    for (const Tile& t : tiles)
        EXPECT_TRUE(t.bitmap.IsOk()) << t.entry->path;

    auto* frame = new wxFrame(nullptr, wxID_ANY, "Corvanta pictures", wxPoint(0, 0), wxSize(1600, 1200));
    new ContactSheet(frame, tiles);
    frame->Show();
    frame->Raise();
    ASSERT_TRUE(crvtest::WaitUntilMapped(*frame));
    frame->Refresh();
    frame->Update();
    wxTheApp->Yield(true);
    EXPECT_TRUE(frame->IsShown());
    if (std::getenv("CORVANTA_SCREENSHOT") && std::getenv("DISPLAY")) {
        // Until the toolkit has handled everything queued, the paint included.
        bool painted = false;
        wxTheApp->CallAfter([&painted] { painted = true; });
        crvtest::RunEventsUntil([&painted] { return painted; });
        const std::string cmd
            = std::string("import -display ") + std::getenv("DISPLAY") + " -window root /tmp/contact.png";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
    frame->Destroy();
    wxTheApp->Yield(true);
}

TEST(ProgramImagesGui, MaskedButtonsLetTheBackgroundThroughOnScreen)
{
    // A rounded skin button drawn with its mask keeps the panel colour in its corner and its face in the middle.
    wxLogNull quiet;
    const wxImage img(crvtest::BinaryDir() + "/bitmaps/Interface/Button_off.gif", wxBITMAP_TYPE_GIF);
    ASSERT_TRUE(img.IsOk());
    const wxBitmap button(img);
    ASSERT_NE(button.GetMask(), nullptr);
    wxBitmap target(img.GetWidth(), img.GetHeight(), 24);
    {
        wxMemoryDC dc(target);
        dc.SetBackground(wxBrush(wxColour(0, 200, 0)));
        dc.Clear();
        dc.DrawBitmap(button, 0, 0, true);
    }
    const wxImage shown = target.ConvertToImage();
    EXPECT_EQ(shown.GetGreen(0, 0), 200);
    EXPECT_EQ(shown.GetRed(0, 0), 0);
    EXPECT_NE(shown.GetGreen(img.GetWidth() / 2, img.GetHeight() / 2), 200);
}
