#pragma once
// The list of every program picture the generator writes: path, size, file format and how it is drawn.
// Header-only and free of drawing code, so the asset tests can walk the same list.

#include <string>
#include <vector>

namespace crv::gen {

enum class FileFormat { Png, Gif, Bmp, Jpeg, Tga, Ico };

// Which look a state file shows; the bars give their file suffixes different meanings.
enum class Look { Plain, Normal, Hover, Pressed, Disabled, Checked };

struct ImageEntry {
    std::string path; // relative to the installation (build) folder
    int width = 0;
    int height = 0;
    FileFormat format = FileFormat::Png;
    bool transparent = false; // PNG: alpha channel; GIF: transparent colour; BMP: pure white is the mask
    std::string drawer; // drawing family
    std::string subject; // symbol, digit, colour or face the family draws
    Look look = Look::Plain;
};

namespace inventory {

struct StateFile {
    const char* suffix;
    Look look;
};

inline void AddStates(std::vector<ImageEntry>& out, const std::string& folder, const std::string& base, int w, int h,
    const std::string& drawer, const std::string& subject, const std::vector<StateFile>& states,
    bool transparent = false)
{
    for (const StateFile& s : states) {
        const std::string suffix = s.suffix;
        const bool png = suffix.size() > 4 && suffix.compare(suffix.size() - 4, 4, ".png") == 0;
        out.push_back({ folder + base + suffix, w, h, png ? FileFormat::Png : FileFormat::Gif, transparent || png,
            drawer, subject, s.look });
    }
}

inline void AddMainToolbar(std::vector<ImageEntry>& out)
{
    // Main tool bar: _off normal, _click pressed (also the current tool's highlight), _onover hover.
    const std::vector<StateFile> states = { { "_off.gif", Look::Normal }, { "_click.gif", Look::Pressed },
        { "_onover.gif", Look::Hover }, { "_disabled.gif", Look::Disabled } };
    const std::vector<std::pair<const char*, const char*>> buttons
        = { { "Save", "save" }, { "Open", "open" }, { "Undo", "undo" }, { "Redo", "redo" },
              { "ShowManager", "manager" }, { "AddPerf", "addperf" }, { "Labels", "labels" }, { "Groups", "groups" },
              { "Order", "order" }, { "Sets", "sets" }, { "Revert", "revert" }, { "Switch", "switch" },
              { "Line", "line" }, { "Curve", "curve" }, { "Arc", "arc" }, { "Block", "block" }, { "Circle", "circle" },
              { "Clone", "clone" }, { "Rotation", "rotation" }, { "Follow", "follow" }, { "Cascade", "cascade" },
              { "Facing", "facing" }, { "Floors", "floors" }, { "UniformEd", "uniform" }, { "FlagEd", "flag" },
              { "Props", "props" }, { "Camera", "camera" }, { "Display", "display" } };
    for (const auto& [base, symbol] : buttons)
        AddStates(out, "bitmaps/Tools/", base, 39, 39, "tool", symbol, states);
    out.push_back({ "bitmaps/Tools/BarBG.gif", 4, 39, FileFormat::Gif, false, "tool_bar", "", Look::Plain });
    out.push_back({ "bitmaps/Tools/Divider.gif", 4, 39, FileFormat::Gif, false, "tool_divider", "", Look::Plain });
}

inline void AddToggleToolbar(std::vector<ImageEntry>& out)
{
    // Toggle bar: _off released, _click toggled on, _onover hover.
    const std::vector<StateFile> states = { { "_off.gif", Look::Normal }, { "_click.gif", Look::Pressed },
        { "_onover.gif", Look::Hover }, { "_disabled.gif", Look::Disabled } };
    const std::vector<std::pair<const char*, const char*>> wide
        = { { "Print", "text:PRINT" }, { "3D", "text:3D" }, { "2D", "text:2D" } };
    for (const auto& [base, symbol] : wide)
        AddStates(out, "bitmaps/Toggles/", base, 50, 24, "toggle", symbol, states);
    const std::vector<std::pair<const char*, const char*>> narrow = { { "EditPath", "editpath" },
        { "Editform", "editform" }, { "EditPerformer", "editperformer" }, { "RecSelect", "recselect" },
        { "LassoSelect", "lassoselect" }, { "ProxSelect", "proxselect" }, { "Snap", "snap" }, { "Grid", "grid" },
        { "PathFrom", "pathfrom" }, { "PathTo", "pathto" }, { "PathColour", "pathcolour" }, { "AllPaths", "allpaths" },
        { "Tags", "tags" }, { "Groups", "groups" }, { "Forms", "forms" }, { "Props", "props" }, { "CanTex", "cantex" },
        { "Performers", "performers" }, { "PerfType", "perftype" }, { "PaperMode", "papermode" },
        { "FollowCam", "followcam" }, { "Scenery", "scenery" } };
    for (const auto& [base, symbol] : narrow)
        AddStates(out, "bitmaps/Toggles/", base, 25, 24, "toggle", symbol, states);
    out.push_back({ "bitmaps/Toggles/ToggleBG.gif", 4, 24, FileFormat::Gif, false, "toggle_bar", "", Look::Plain });
    out.push_back(
        { "bitmaps/Toggles/ToggleEnder.gif", 6, 24, FileFormat::Gif, false, "toggle_ender", "", Look::Plain });
    out.push_back(
        { "bitmaps/Toggles/ToggleSplit.gif", 4, 24, FileFormat::Gif, false, "toggle_split", "", Look::Plain });
    const std::vector<StateFile> check
        = { { "OFF.gif", Look::Normal }, { "ON.gif", Look::Checked }, { "DISABLED.gif", Look::Disabled } };
    AddStates(out, "bitmaps/Toggles/", "Selector", 13, 13, "checkbox", "", check, true);
    const std::vector<StateFile> radio
        = { { "_OFF.gif", Look::Normal }, { "_ON.gif", Look::Checked }, { "_DISABLED.gif", Look::Disabled } };
    AddStates(out, "bitmaps/Toggles/", "Radio", 13, 13, "radio", "", radio, true);
}

inline void AddInterface(std::vector<ImageEntry>& out)
{
    const std::string dir = "bitmaps/Interface/";
    AddStates(out, dir, "Button", 132, 18, "skin_button", "plain",
        { { "_off.gif", Look::Normal }, { "_clickon.gif", Look::Pressed }, { "_over.gif", Look::Hover },
            { "_disabled.gif", Look::Disabled } },
        true);
    AddStates(out, dir, "ButtonG", 132, 18, "skin_button", "highlight",
        { { "_off.gif", Look::Normal }, { "_clickon.gif", Look::Pressed }, { "_over.gif", Look::Hover } }, true);
    AddStates(out, dir, "Button68", 66, 18, "skin_button", "plain",
        { { "_off.gif", Look::Normal }, { "_click.gif", Look::Pressed }, { "_over.gif", Look::Hover },
            { "_disabled.png", Look::Disabled } },
        true);
    AddStates(out, dir, "Button68G", 66, 18, "skin_button", "highlight",
        { { "_off.gif", Look::Normal }, { "_click.gif", Look::Pressed }, { "_over.gif", Look::Hover } }, true);
    const std::vector<StateFile> four = { { "_off.gif", Look::Normal }, { "_click.gif", Look::Pressed },
        { "_over.gif", Look::Hover }, { "_disabled.gif", Look::Disabled } };
    AddStates(out, dir, "ArrowU", 20, 18, "skin_small", "arrowup", four, true);
    AddStates(out, dir, "ArrowD", 20, 18, "skin_small", "arrowdown", four, true);
    AddStates(out, dir, "ArrowL", 20, 18, "skin_small", "arrowleft", four, true);
    AddStates(out, dir, "ArrowR", 20, 18, "skin_small", "arrowright", four, true);
    AddStates(out, dir, "Button20", 20, 18, "skin_small", "", four, true);
    AddStates(out, dir, "SpinUp", 20, 10, "spin", "arrowup", four);
    AddStates(out, dir, "SpinDown", 20, 10, "spin", "arrowdown", four);
    const std::vector<StateFile> three
        = { { "_off.gif", Look::Normal }, { "_click.gif", Look::Pressed }, { "_over.gif", Look::Hover } };
    AddStates(out, dir, "HeaderM", 142, 18, "header", "minus", three);
    AddStates(out, dir, "HeaderP", 142, 18, "header", "plus", three);
    out.push_back({ dir + "VSliderBG.png", 13, 256, FileFormat::Png, true, "vslider_bg", "", Look::Plain });
    out.push_back({ dir + "VSlider_off.png", 13, 24, FileFormat::Png, true, "vslider_thumb", "", Look::Normal });
    out.push_back({ dir + "VSlider_click.png", 13, 24, FileFormat::Png, true, "vslider_thumb", "", Look::Pressed });
    out.push_back({ dir + "HSliderBG.gif", 130, 18, FileFormat::Gif, false, "hslider_bg", "", Look::Plain });
    out.push_back({ dir + "HSlider_off.gif", 10, 18, FileFormat::Gif, true, "hslider_thumb", "", Look::Normal });
    out.push_back({ dir + "HSlider_click.gif", 10, 18, FileFormat::Gif, true, "hslider_thumb", "", Look::Pressed });
    out.push_back({ dir + "BGFade.gif", 160, 4, FileFormat::Gif, false, "panel_fade", "", Look::Plain });
    out.push_back({ dir + "BgDropshadow.gif", 160, 6, FileFormat::Gif, false, "drop_shadow", "", Look::Plain });
    out.push_back({ dir + "CaptionBar.gif", 2560, 20, FileFormat::Gif, false, "caption_bar", "", Look::Plain });
    out.push_back({ dir + "PanelClose_inactive.gif", 14, 14, FileFormat::Gif, true, "panel_close", "", Look::Normal });
    out.push_back({ dir + "PanelClose_active.gif", 14, 14, FileFormat::Gif, true, "panel_close", "", Look::Hover });
    out.push_back({ dir + "TimePanelBKG.bmp", 120, 50, FileFormat::Bmp, false, "time_panel", "", Look::Plain });
    out.push_back({ dir + "AboutBG.gif", 460, 228, FileFormat::Gif, false, "about", "", Look::Plain });
    out.push_back({ dir + "ExportBG.gif", 4, 409, FileFormat::Gif, false, "export_bg", "", Look::Plain });
    out.push_back({ dir + "ExportTitle.gif", 400, 48, FileFormat::Gif, false, "export_title", "", Look::Plain });
}

inline void AddTimeline(std::vector<ImageEntry>& out)
{
    // Playback buttons: _off normal (and disabled), _over pressed, _click hover.
    const std::string play = "bitmaps/Playback/";
    const std::vector<StateFile> plain
        = { { "_off.gif", Look::Normal }, { "_over.gif", Look::Pressed }, { "_click.gif", Look::Hover } };
    AddStates(out, play, "FristSet", 25, 18, "timeline_button", "first", plain);
    AddStates(out, play, "PrevSet", 25, 18, "timeline_button", "prev", plain);
    AddStates(out, play, "NextSet", 25, 18, "timeline_button", "next", plain);
    AddStates(out, play, "LastSet", 25, 18, "timeline_button", "last", plain);
    // Two-state toggles: _off normal, _over hover, _click pressed.
    const std::vector<StateFile> twoState
        = { { "_off.gif", Look::Normal }, { "_over.gif", Look::Hover }, { "_click.gif", Look::Pressed } };
    AddStates(out, play, "PlayOn", 50, 18, "timeline_button", "play", twoState);
    AddStates(out, play, "PlayOff", 50, 18, "timeline_button", "pause", twoState);

    const std::string ev = "bitmaps/EventTools/";
    // Skinned toggles: _off released, _on hover, _over pressed (the look of a toggle that is on).
    const std::vector<StateFile> toggle = { { "_off.gif", Look::Normal }, { "_on.gif", Look::Hover },
        { "_over.gif", Look::Pressed }, { "_disabled.gif", Look::Disabled } };
    const std::vector<std::pair<const char*, const char*>> toggles = { { "Turtle", "turtle" }, { "Bunny", "bunny" },
        { "Loop", "loop" }, { "AllignFollowing", "align" }, { "Snap", "snap" }, { "LockSets", "lock" },
        { "Primary", "primary" }, { "Metro", "metronome" }, { "Secondary", "secondary" } };
    for (const auto& [base, symbol] : toggles)
        AddStates(out, ev, base, 25, 18, "timeline_button", symbol, toggle);
    // Plain buttons: _off normal, _over pressed, the third file (_on or _click) hover.
    const std::vector<StateFile> withOn
        = { { "_off.gif", Look::Normal }, { "_over.gif", Look::Pressed }, { "_on.gif", Look::Hover } };
    AddStates(out, ev, "Prepend", 25, 18, "timeline_button", "prepend", withOn);
    AddStates(out, ev, "InsertSub", 25, 18, "timeline_button", "insertsub", plain);
    AddStates(out, ev, "AddSet", 25, 18, "timeline_button", "addset", withOn);
    AddStates(out, ev, "DeleteSet", 25, 18, "timeline_button", "deleteset", plain);
    AddStates(out, ev, "Zoom", 25, 18, "timeline_button", "zoom", plain);
    // The event editor's "open" set shows while the editor is collapsed, so it points down (expand).
    AddStates(out, ev, "EventOpen", 25, 18, "timeline_button", "expand", twoState);
    AddStates(out, ev, "EventClose", 25, 18, "timeline_button", "collapse", twoState);
    out.push_back({ ev + "VolLeft.gif", 4, 18, FileFormat::Gif, false, "volume_end", "left", Look::Plain });
    out.push_back({ ev + "VolRight.gif", 4, 18, FileFormat::Gif, false, "volume_end", "right", Look::Plain });
    out.push_back({ ev + "VolBG.gif", 69, 18, FileFormat::Gif, false, "volume_bg", "", Look::Plain });
    out.push_back({ ev + "VolSlider_off.png", 8, 18, FileFormat::Png, true, "volume_thumb", "", Look::Normal });
    out.push_back({ ev + "VolSlider_click.png", 8, 18, FileFormat::Png, true, "volume_thumb", "", Look::Pressed });

    const std::string tl = "bitmaps/Timeline/";
    out.push_back({ tl + "TimeRow.gif", 1, 16, FileFormat::Gif, false, "row", "time", Look::Plain });
    out.push_back({ tl + "DarkRow.gif", 1, 16, FileFormat::Gif, false, "row", "dark", Look::Plain });
    out.push_back({ tl + "LightRow.gif", 1, 16, FileFormat::Gif, false, "row", "light", Look::Plain });
    out.push_back({ tl + "MediaFade.gif", 2, 8, FileFormat::Gif, false, "media_fade", "", Look::Plain });
    out.push_back({ tl + "FlowSelector.gif", 12, 14, FileFormat::Gif, true, "flow_selector", "", Look::Plain });
    for (const char* name : { "PlaybackRangeBegin", "PlaybackRangeEnd", "MultiRangeBegin", "MultiRangeEnd" })
        out.push_back({ tl + name + ".bmp", 16, 8, FileFormat::Bmp, true, "range_marker", name, Look::Plain });
}

inline void AddWizardAndRoot(std::vector<ImageEntry>& out)
{
    const std::string wiz = "bitmaps/Wizard/";
    out.push_back({ wiz + "wizBG.gif", 4, 360, FileFormat::Gif, false, "wizard_bg", "", Look::Plain });
    out.push_back({ wiz + "wizWelcome.gif", 470, 90, FileFormat::Gif, false, "wizard_welcome", "", Look::Plain });
    out.push_back({ wiz + "wizDivider.gif", 460, 4, FileFormat::Gif, false, "wizard_divider", "", Look::Plain });
    out.push_back({ wiz + "logoSmall.gif", 100, 40, FileFormat::Gif, true, "logo_small", "", Look::Plain });
    out.push_back({ wiz + "wizVbut_static.png", 32, 32, FileFormat::Png, true, "wizard_button", "", Look::Normal });
    out.push_back({ wiz + "wizVbut_over.png", 32, 32, FileFormat::Png, true, "wizard_button", "", Look::Hover });
    out.push_back({ wiz + "wizVbut_disabled.png", 32, 32, FileFormat::Png, true, "wizard_button", "", Look::Disabled });

    out.push_back(
        { "bitmaps/Corvanta_Splash_Screen.jpg", 500, 300, FileFormat::Jpeg, false, "splash", "", Look::Plain });
    out.push_back({ "bitmaps/icon1.ico", 48, 48, FileFormat::Ico, true, "icon", "", Look::Plain });
    out.push_back({ "bitmaps/Desk_Texture.jpg", 256, 256, FileFormat::Jpeg, false, "desk", "", Look::Plain });
    out.push_back({ "bitmaps/Corvanta.png", 360, 80, FileFormat::Png, true, "logo", "", Look::Plain });
    out.push_back({ "bitmaps/lockbig.png", 64, 64, FileFormat::Png, true, "lock_big", "", Look::Plain });
}

inline void AddCanvasTextures(std::vector<ImageEntry>& out)
{
    const std::string grass = "bitmaps/Grass/";
    out.push_back(
        { grass + "DiffuseFieldGrass.tga", 512, 512, FileFormat::Tga, false, "detail", "grass", Look::Plain });
    out.push_back(
        { grass + "DiffuseFieldPaper.tga", 512, 512, FileFormat::Tga, false, "detail", "paper", Look::Plain });
    out.push_back({ grass + "DifClouds.tga", 512, 512, FileFormat::Tga, false, "detail", "clouds", Look::Plain });
    const std::vector<std::pair<const char*, FileFormat>> chains = { { "GrassWhite", FileFormat::Bmp },
        { "GrassGreen", FileFormat::Bmp }, { "PaperBlack", FileFormat::Bmp }, { "Paper", FileFormat::Png } };
    for (const auto& [name, format] : chains)
        for (int n = 512; n >= 1; n /= 2)
            out.push_back({ grass + name + "_" + std::to_string(n) + (format == FileFormat::Png ? ".png" : ".bmp"), n,
                n, format, false, "mip", name, Look::Plain });

    for (const char* set : { "", "B" })
        for (int d = 0; d <= 5; ++d)
            out.push_back({ "bitmaps/FieldNumbers/" + std::to_string(d) + "_1024" + set + ".png", 1024, 1024,
                FileFormat::Png, true, "field_number", std::to_string(d) + set, Look::Plain });

    for (const char* box : { "GrassBox", "IndoorBox", "PaperBox" })
        for (const char* face : { "posz", "negx", "negz", "posx", "posy", "negy" })
            out.push_back({ std::string("bitmaps/Skybox/") + box + "/" + face + ".jpg", 512, 512, FileFormat::Jpeg,
                false, "skybox", std::string(box) + "/" + face, Look::Plain });

    out.push_back(
        { "bitmaps/Highlighter/HiCircle.png", 64, 64, FileFormat::Png, true, "highlight", "circle", Look::Plain });
    out.push_back(
        { "bitmaps/Highlighter/HiSquare.png", 64, 64, FileFormat::Png, true, "highlight", "square", Look::Plain });
    out.push_back(
        { "bitmaps/Highlighter/HiTri.png", 64, 64, FileFormat::Png, true, "highlight", "triangle", Look::Plain });
    out.push_back({ "bitmaps/Dots/Dot_3.png", 32, 32, FileFormat::Png, true, "dot", "", Look::Plain });
    for (const char* colour : { "Blue", "Yellow", "Orange", "Green", "Red" })
        for (const char* style : { "Solid", "T1", "T2" })
            out.push_back({ std::string("bitmaps/Marbles/M") + colour + "_" + style + ".png", 32, 32, FileFormat::Png,
                true, "marble", std::string(colour) + "_" + style, Look::Plain });
}

// Marker file name of a character, the way the canvas builds it when looking a character's marker up.
inline std::string MarkerFileStem(char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-')
        return std::string(1, c);
    if (c >= 'a' && c <= 'z')
        return std::string(2, c);
    switch (c) {
    case '&':
        return "and";
    case '@':
        return "at";
    case '^':
        return "crt";
    case '$':
        return "dlr";
    case '!':
        return "ex";
    case '(':
        return "lbr";
    case '%':
        return "per";
    case '#':
        return "pnd";
    case '.':
        return "prd";
    case ')':
        return "rbr";
    default:
        return "ast";
    }
}

inline void AddMarkers(std::vector<ImageEntry>& out)
{
    const std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-&*@^$!(%#.)";
    for (char c : chars) {
        std::string folder = "bitmaps/Markers/";
        if (c >= 'A' && c <= 'Z')
            folder += "Upper/";
        else if (c >= 'a' && c <= 'z')
            folder += "lower/";
        else if (c >= '0' && c <= '9')
            folder += "Numeric/";
        out.push_back({ folder + MarkerFileStem(c) + ".png", 64, 64, FileFormat::Png, true, "marker", std::string(1, c),
            Look::Plain });
    }
}

} // namespace inventory

inline const std::vector<ImageEntry>& ImageInventory()
{
    static const std::vector<ImageEntry> list = [] {
        std::vector<ImageEntry> out;
        inventory::AddMainToolbar(out);
        inventory::AddToggleToolbar(out);
        inventory::AddInterface(out);
        inventory::AddTimeline(out);
        inventory::AddWizardAndRoot(out);
        inventory::AddCanvasTextures(out);
        inventory::AddMarkers(out);
        return out;
    }();
    return list;
}

} // namespace crv::gen
