#include "widgets/myPropertiesButtonHalf.h"

#include "widgets/SkinImageSingleton.h"

#include "platform/skin/FittingFont.h"

#include <wx/dcclient.h>

#include <algorithm>

namespace {
constexpr int kWidth = 66;
constexpr int kHeight = 18;
} // namespace

myPropertiesButtonHalf::myPropertiesButtonHalf(
    wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos, long style, const wxString& name)
    : wxSkinButton(parent, id, label, pos, wxSize(kWidth, kHeight), style, name)
{
    InheritAttributes();
    const auto& images = SkinImageSingleton::GetInstance()->halfButtonImages;
    SetStateImages(images);
    prv_FitLabel();
}

void myPropertiesButtonHalf::SetLabel(const wxString& label)
{
    wxSkinButton::SetLabel(label);
    prv_FitLabel();
}

void myPropertiesButtonHalf::prv_FitLabel()
{
    wxClientDC dc(this);
    wxFont smallest = GetFont();
    smallest.SetPixelSize(wxSize(0, crv::kSmallestLabelPixels));
    const wxString label = GetLabel();
    const int needed = crv::WidestLine(dc, smallest, wxArrayString(1, &label)) + 2 * kLabelMargin;
    const int width = std::max(kWidth, needed);
    SetImageStretching(width > kWidth);
    SetMinSize(wxSize(width, kHeight));
    if (GetSize().x < width)
        SetSize(width, GetSize().y);
}

void myPropertiesButtonHalf::SetHighlighted(bool highlighted)
{
    const auto* store = SkinImageSingleton::GetInstance();
    SetNormalImage(highlighted ? store->halfButtonHighlightImages[0] : store->halfButtonImages[0]);
    SetPressedImage(highlighted ? store->halfButtonHighlightImages[1] : store->halfButtonImages[1]);
    SetOverImage(highlighted ? store->halfButtonHighlightImages[2] : store->halfButtonImages[2]);
}
