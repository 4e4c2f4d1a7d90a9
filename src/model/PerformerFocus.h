#pragma once
// The focus record of a subset: the primary and secondary focus names, and where the timeline draws the strip.

#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <string>

class PerformerFocus {
public:
    static constexpr int kPrimaryButton = 1208;
    static constexpr int kSecondaryButton = 1209;

    PerformerFocus() = default;
    PerformerFocus(const PerformerFocus& other) { *this = other; }
    // Copies the two names; the strip geometry belongs to the timeline that draws it.
    PerformerFocus& operator=(const PerformerFocus& other)
    {
        m_primary = other.m_primary;
        m_secondary = other.m_secondary;
        return *this;
    }
    bool operator==(const PerformerFocus& o) const { return m_primary == o.m_primary && m_secondary == o.m_secondary; }

    const std::string& GetPrimaryName() const { return m_primary; }
    const std::string& GetSecondaryName() const { return m_secondary; }
    // 1208 sets the primary name, 1209 the secondary; any other id changes nothing.
    void SetFocusName(int buttonId, const std::string& name);

    // Places the strip's highlighter between left and right: left + 4, right - 14, width at least 5.
    void PlaceHighlighter(int left, int right);
    void SetExtent(int a, int b) { PlaceHighlighter(a, b); }
    int GetHighlightLeft() const { return m_left; }
    int GetHighlightRight() const { return m_right; }
    int GetHighlightWidth() const { return m_width; }

    // Record (version 0): primary name, secondary name.
    template <class Archive> void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& m_primary;
        ar& m_secondary;
    }

private:
    std::string m_primary { "None" };
    std::string m_secondary { "None" };
    int m_left = 0;
    int m_right = 0;
    int m_width = 5;
};

BOOST_CLASS_VERSION(PerformerFocus, 0)
BOOST_CLASS_TRACKING(PerformerFocus, boost::serialization::track_never)
