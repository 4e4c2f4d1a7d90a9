#include "undo/UADrumSetChange.h"

#include "equipment/DrumSet.h"

#include <wx/log.h>

UADrumSetChange::DrumSetInfo::DrumSetInfo(DrumSet& drumSet)
{
    for (size_t i = 0; i < m_images.size(); ++i) {
        const Drum* drum = drumSet.GetDrum(kDrumNames[i]);
        if (drum) {
            const wxImage image = drum->GetImage();
            m_images[i] = image.IsOk() ? image.Copy() : wxImage();
            continue;
        }
        wxLogError("DrumSetInfo::DrumSetInfo %s image doesn't exist. Creating blank.", kDrumNames[i]);
        m_images[i] = wxImage(4, 4, true);
    }
}

UADrumSetChange::DrumSetInfo& UADrumSetChange::DrumSetInfo::operator=(const DrumSetInfo& other)
{
    if (this != &other)
        m_images = other.m_images;
    return *this;
}

void UADrumSetChange::DrumSetInfo::Apply(DrumSet& drumSet) const
{
    for (size_t i = 0; i < m_images.size(); ++i)
        if (m_images[i].IsOk())
            drumSet.SetDrumTexture(m_images[i], kDrumNames[i]);
}

UADrumSetChange::UADrumSetChange(DrumSet* drumSet)
    : m_drumSet(drumSet)
{
    if (drumSet)
        m_info.emplace(*drumSet);
}

void UADrumSetChange::HandleUndo()
{
    if (!m_drumSet || !m_info)
        return;
    const DrumSetInfo live(*m_drumSet);
    m_info->Apply(*m_drumSet);
    *m_info = live;
}
