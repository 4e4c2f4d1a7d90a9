#pragma once
// The process-wide store of every skin image and bitmap the skinned controls, tool panels, wizard and timeline
// draw; read once from the "bitmaps/" folders on first use, destroyed by the main window's close handler.

#include <wx/bitmap.h>
#include <wx/image.h>

#include <array>

class SkinImageSingleton {
public:
    static SkinImageSingleton* GetInstance();
    static void DestroyInstance();
    static bool HasInstance() { return s_instance != nullptr; }

    // How many image files the store has read (a check that a second control reads nothing).
    static int GetFilesRead() { return s_filesRead; }

    std::array<wxImage, 3> checkBoxImages;
    std::array<wxImage, 3> wizardButtonImages;
    std::array<wxImage, 4> buttonImages;
    std::array<wxImage, 3> buttonHighlightImages;
    std::array<wxImage, 4> halfButtonImages;
    std::array<wxImage, 3> halfButtonHighlightImages;
    std::array<std::array<wxImage, 4>, 5> arrowImages;
    std::array<wxImage, 4> spinUpImages;
    std::array<wxImage, 4> spinDownImages;
    std::array<wxImage, 3> flowSelectorImages;
    std::array<wxBitmap, 3> flowSelectorBitmaps;
    std::array<wxImage, 3> headerMImages;
    std::array<wxImage, 3> headerPImages;
    std::array<wxImage, 3> verticalSliderImages;
    std::array<wxImage, 3> horizontalSliderImages;
    std::array<wxImage, 3> radioImages;
    wxBitmap wizardBackground;
    std::array<wxBitmap, 2> playbackRangeBitmaps;
    std::array<wxBitmap, 2> multiRangeBitmaps;

    SkinImageSingleton(const SkinImageSingleton&) = delete;
    SkinImageSingleton& operator=(const SkinImageSingleton&) = delete;

private:
    SkinImageSingleton();
    static wxImage prv_Read(const wxString& path);
    template <size_t N> static void prv_ReadSet(std::array<wxImage, N>& set, const wxString (&paths)[N]);
    static wxBitmap prv_MaskedMarker(const wxString& path);
    void prv_BuildWizardBackground();

    static SkinImageSingleton* s_instance;
    static int s_filesRead;
};
