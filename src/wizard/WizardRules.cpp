#include "wizard/WizardRules.h"

#include <wx/intl.h>

#include <numeric>

namespace crv::wizard {

int EnsemblePreset::Total() const
{
    return std::accumulate(
        sections.begin(), sections.end(), 0, [](int sum, const std::pair<int, int>& s) { return sum + s.first; });
}

wxString EnsemblePreset::Label() const
{
    if (sections.empty())
        return wxGetTranslation(name);
    return wxGetTranslation(name) + wxString::Format(" (%d)", Total());
}

const std::vector<EnsemblePreset>& EnsemblePresets()
{
    static const std::vector<EnsemblePreset> presets = {
        { "None", {} },
        { "Band Small",
            { { 6, 1940 }, { 6, 1930 }, { 4, 1961 }, { 6, 1901 }, { 3, 1902 }, { 4, 1905 }, { 3, 1906 }, { 2, 1801 },
                { 2, 1802 }, { 1, 1812 }, { 1, 1813 }, { 1, 1814 }, { 1, 1815 }, { 5, 2005 }, { 3, 2030 } } },
        { "Band Medium",
            { { 10, 1940 }, { 12, 1930 }, { 10, 1961 }, { 10, 1901 }, { 6, 1902 }, { 10, 1905 }, { 6, 1906 },
                { 4, 1801 }, { 2, 1802 }, { 1, 1812 }, { 1, 1813 }, { 1, 1814 }, { 1, 1815 }, { 10, 2005 },
                { 6, 2030 } } },
        { "Band Large",
            { { 16, 1940 }, { 18, 1930 }, { 16, 1961 }, { 16, 1901 }, { 8, 1902 }, { 16, 1905 }, { 10, 1906 },
                { 6, 1801 }, { 4, 1802 }, { 1, 1812 }, { 1, 1813 }, { 1, 1814 }, { 1, 1815 }, { 1, 1816 }, { 20, 2005 },
                { 12, 2030 } } },
        { "Drumcorps Small",
            { { 6, 1901 }, { 3, 1902 }, { 6, 1903 }, { 3, 1906 }, { 2, 1801 }, { 2, 1802 }, { 1, 1812 }, { 1, 1813 },
                { 1, 1814 }, { 1, 1815 }, { 5, 2005 }, { 3, 2030 } } },
        { "Drumcorps Medium",
            { { 16, 1901 }, { 6, 1902 }, { 16, 1903 }, { 6, 1906 }, { 6, 1801 }, { 2, 1802 }, { 1, 1812 }, { 1, 1813 },
                { 1, 1814 }, { 1, 1815 }, { 16, 2005 }, { 8, 2030 } } },
        { "Drumcorps Large",
            { { 24, 1901 }, { 16, 1902 }, { 16, 1903 }, { 8, 1908 }, { 12, 1906 }, { 8, 1801 }, { 4, 1802 },
                { 1, 1812 }, { 1, 1813 }, { 1, 1814 }, { 1, 1815 }, { 1, 1816 }, { 20, 2005 }, { 12, 2030 } } },
        { "Drumline Small", { { 2, 1801 }, { 1, 1802 }, { 1, 1813 }, { 1, 1814 }, { 1, 1815 } } },
        { "Drumline Medium", { { 4, 1801 }, { 2, 1802 }, { 1, 1812 }, { 1, 1813 }, { 1, 1814 }, { 1, 1815 } } },
        { "Drumline Large",
            { { 8, 1801 }, { 4, 1802 }, { 1, 1812 }, { 1, 1813 }, { 1, 1814 }, { 1, 1815 }, { 1, 1816 },
                { 4, 1820 } } },
        { "Winterguard Small", { { 4, 2005 }, { 3, 2030 }, { 3, 2040 } } },
        { "Winterguard Medium", { { 10, 2005 }, { 6, 2030 }, { 6, 2040 } } },
        { "Winterguard Large", { { 10, 2005 }, { 10, 2030 }, { 10, 2040 } } },
    };
    return presets;
}

const std::vector<CanvasPreset>& CanvasPresets()
{
    static const std::vector<CanvasPreset> presets = {
        { "Marching Band - College", 417, { "360", "160", "7.5", "7.5", "4", "4" } },
        { "MB - Perfect College", 420, { "360", "157.5", "7.5", "7.5", "4", "4" } },
        { "MB - High School", 418, { "360", "160", "7.5", "7.5", "4", "4" } },
        { "MB - Perfect High School", 421, { "360", "157.5", "7.5", "7.5", "4", "4" } },
        { "Drumcorps", 417, { "360", "160", "7.5", "7.5", "4", "4" } },
        { "Pro Football", 423, { "360", "160", "7.5", "7.5", "4", "4" } },
        { "Winterguard", 419, { "90", "60", "7.5", "7.5", "4", "4" } },
        { "Custom", 419, { "90", "60", "7.5", "7.5", "4", "4" } },
    };
    return presets;
}

namespace {

bool Positive(double v, double max)
{
    // Written so that a NaN fails too.
    return v > 0.0 && v <= max;
}

} // namespace

CanvasReading ReadCanvasFields(const std::array<wxString, 6>& texts)
{
    CanvasReading reading;
    double d[4];
    for (int i = 0; i < 4; ++i)
        if (!texts[i].ToDouble(&d[i]))
            return reading;
    long n[2];
    for (int i = 0; i < 2; ++i)
        if (!texts[4 + i].ToLong(&n[i], 10))
            return reading;
    reading.values = { static_cast<float>(d[0]), static_cast<float>(d[1]), static_cast<float>(d[2]),
        static_cast<float>(d[3]), static_cast<int>(n[0]), static_cast<int>(n[1]) };
    if (!Positive(d[0], kMaxCanvasFeet) || !Positive(d[1], kMaxCanvasFeet)) {
        reading.check = CanvasCheck::OutOfBounds;
        reading.message
            = wxString::Format(_("The size of the area must be more than 0 and at most %g feet."), kMaxCanvasFeet);
    } else if (!Positive(d[2], kMaxCanvasFeet) || !Positive(d[3], kMaxCanvasFeet)) {
        reading.check = CanvasCheck::OutOfBounds;
        reading.message
            = wxString::Format(_("The major grid distances must be more than 0 and at most %g feet."), kMaxCanvasFeet);
    } else if (n[0] < 1 || n[1] < 1 || n[0] > kMaxDivisions || n[1] > kMaxDivisions) {
        reading.check = CanvasCheck::OutOfBounds;
        reading.message
            = wxString::Format(_("The minor grid divisions must be whole numbers from 1 to %ld."), kMaxDivisions);
    } else {
        reading.check = CanvasCheck::Ok;
    }
    return reading;
}

} // namespace crv::wizard
