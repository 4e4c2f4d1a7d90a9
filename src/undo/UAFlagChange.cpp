#include "undo/UAFlagChange.h"

#include "equipment/Flag.h"

namespace {
wxImage CopyOf(const wxImage& image)
{
    return image.IsOk() ? image.Copy() : wxImage();
}
} // namespace

UAFlagChange::FlagInfo::FlagInfo(const Flag& flag)
    : textureImage(CopyOf(flag.GetTextureImage()))
    , shapeImage(CopyOf(flag.GetShapeImage()))
    , overlayColour(flag.GetOverlayColour())
    , poleColour(flag.GetPoleColour())
    , opacity(flag.GetOpacity())
    , colourOverlay(flag.GetColourOverlay())
{
    flag.GetScale(scaleX, scaleY);
}

void UAFlagChange::FlagInfo::Apply(Flag& flag) const
{
    flag.SetOverlayColour(overlayColour);
    flag.SetPoleColour(poleColour);
    flag.SetColourOverlay(colourOverlay);
    flag.SetOpacity(opacity);
    // A flag loaded without its images has none to give back; its cloth keeps what the model shows.
    if (shapeImage.IsOk())
        flag.SetShape(shapeImage);
    if (textureImage.IsOk())
        flag.SetTexture(textureImage);
    flag.SetScale(scaleX, scaleY);
}

UAFlagChange::UAFlagChange(Flag* flag)
    : m_flag(flag)
{
    if (flag)
        m_info.emplace(*flag);
}

void UAFlagChange::HandleUndo()
{
    if (!m_flag || !m_info)
        return;
    const FlagInfo live(*m_flag);
    m_info->Apply(*m_flag);
    *m_info = live;
}
