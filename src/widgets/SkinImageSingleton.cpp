#include "widgets/SkinImageSingleton.h"

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>

SkinImageSingleton* SkinImageSingleton::s_instance = nullptr;
int SkinImageSingleton::s_filesRead = 0;

SkinImageSingleton* SkinImageSingleton::GetInstance()
{
    if (!s_instance)
        s_instance = new SkinImageSingleton();
    return s_instance;
}

void SkinImageSingleton::DestroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

wxImage SkinImageSingleton::prv_Read(const wxString& path)
{
    ++s_filesRead;
    // The format follows the extension, never the contents.
    const wxString ext = wxFileName(path).GetExt().Lower();
    const wxBitmapType type = ext == "gif" ? wxBITMAP_TYPE_GIF : ext == "png" ? wxBITMAP_TYPE_PNG : wxBITMAP_TYPE_BMP;
    wxImage image;
    if (wxFileName::FileExists(path)) {
        wxLogNull quiet;
        image.LoadFile(path, type);
    }
    if (!image.IsOk())
        wxLogDebug("SkinImageSingleton: cannot read %s", path);
    return image;
}

template <size_t N> void SkinImageSingleton::prv_ReadSet(std::array<wxImage, N>& set, const wxString (&paths)[N])
{
    for (size_t i = 0; i < N; ++i)
        set[i] = prv_Read(paths[i]);
}

wxBitmap SkinImageSingleton::prv_MaskedMarker(const wxString& path)
{
    wxImage image = prv_Read(path);
    if (!image.IsOk())
        return wxBitmap();
    image.SetMaskColour(255, 255, 255);
    return wxBitmap(image);
}

SkinImageSingleton::SkinImageSingleton()
{
    const wxString I = "bitmaps/Interface/";
    const wxString T = "bitmaps/Toggles/";
    const wxString W = "bitmaps/Wizard/";
    prv_ReadSet(checkBoxImages, { T + "SelectorOFF.gif", T + "SelectorON.gif", T + "SelectorDISABLED.gif" });
    prv_ReadSet(radioImages, { T + "Radio_OFF.gif", T + "Radio_ON.gif", T + "Radio_DISABLED.gif" });
    prv_ReadSet(wizardButtonImages, { W + "wizVbut_static.png", W + "wizVbut_disabled.png", W + "wizVbut_over.png" });
    prv_ReadSet(buttonImages,
        { I + "Button_off.gif", I + "Button_clickon.gif", I + "Button_over.gif", I + "Button_disabled.gif" });
    prv_ReadSet(buttonHighlightImages, { I + "ButtonG_off.gif", I + "ButtonG_clickon.gif", I + "ButtonG_over.gif" });
    prv_ReadSet(halfButtonImages,
        { I + "Button68_off.gif", I + "Button68_click.gif", I + "Button68_over.gif", I + "Button68_disabled.png" });
    prv_ReadSet(
        halfButtonHighlightImages, { I + "Button68G_off.gif", I + "Button68G_click.gif", I + "Button68G_over.gif" });

    const wxString arrowBases[5] = { I + "ArrowU", I + "ArrowD", I + "ArrowL", I + "ArrowR", I + "Button20" };
    for (size_t a = 0; a < 5; ++a)
        prv_ReadSet(arrowImages[a],
            { arrowBases[a] + "_off.gif", arrowBases[a] + "_click.gif", arrowBases[a] + "_over.gif",
                arrowBases[a] + "_disabled.gif" });
    prv_ReadSet(spinUpImages,
        { I + "SpinUp_off.gif", I + "SpinUp_click.gif", I + "SpinUp_over.gif", I + "SpinUp_disabled.gif" });
    prv_ReadSet(spinDownImages,
        { I + "SpinDown_off.gif", I + "SpinDown_click.gif", I + "SpinDown_over.gif", I + "SpinDown_disabled.gif" });

    for (size_t i = 0; i < 3; ++i) {
        flowSelectorImages[i] = prv_Read("bitmaps/Timeline/FlowSelector.gif");
        if (flowSelectorImages[i].IsOk())
            flowSelectorBitmaps[i] = wxBitmap(flowSelectorImages[i]);
    }
    prv_ReadSet(headerMImages, { I + "HeaderM_off.gif", I + "HeaderM_click.gif", I + "HeaderM_over.gif" });
    prv_ReadSet(headerPImages, { I + "HeaderP_off.gif", I + "HeaderP_click.gif", I + "HeaderP_over.gif" });
    prv_ReadSet(verticalSliderImages, { I + "VSliderBG.png", I + "VSlider_off.png", I + "VSlider_click.png" });
    prv_ReadSet(horizontalSliderImages, { I + "HSliderBG.gif", I + "HSlider_off.gif", I + "HSlider_click.gif" });

    playbackRangeBitmaps[0] = prv_MaskedMarker("bitmaps/Timeline/PlaybackRangeBegin.bmp");
    playbackRangeBitmaps[1] = prv_MaskedMarker("bitmaps/Timeline/PlaybackRangeEnd.bmp");
    multiRangeBitmaps[0] = prv_MaskedMarker("bitmaps/Timeline/MultiRangeBegin.bmp");
    multiRangeBitmaps[1] = prv_MaskedMarker("bitmaps/Timeline/MultiRangeEnd.bmp");
    prv_BuildWizardBackground();
}

void SkinImageSingleton::prv_BuildWizardBackground()
{
    const wxImage source = prv_Read("bitmaps/Wizard/wizBG.gif");
    wizardBackground = wxBitmap(800, 360);
    wxMemoryDC dc(wizardBackground);
    if (!source.IsOk()) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SelectObject(wxNullBitmap);
        return;
    }
    // Every column shows the file's leftmost pixel column: drawing at each x covers the columns to its right.
    // Stretching that column gives the same picture in one call.
    const int height = std::min(source.GetHeight(), 360);
    const wxImage column = source.GetSubImage(wxRect(0, 0, 1, height)).Scale(800, height);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.DrawBitmap(wxBitmap(column), 0, 0, false);
    dc.SelectObject(wxNullBitmap);
}
