#include "model/PerformerFocus.h"

#include <algorithm>

void PerformerFocus::SetFocusName(int buttonId, const std::string& name)
{
    if (buttonId == kPrimaryButton)
        m_primary = name;
    else if (buttonId == kSecondaryButton)
        m_secondary = name;
}

void PerformerFocus::PlaceHighlighter(int left, int right)
{
    m_left = left + 4;
    m_right = right - 14;
    m_width = std::max(5, right - left - 18);
}
