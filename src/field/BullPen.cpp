#include "field/BullPen.h"

#include "field/Gui.h"
#include "forms/FormLine.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"

#include <GL/gl.h>
#include <algorithm>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/vector.hpp>
#include <wx/log.h>

#undef wxLOG_COMPONENT
#define wxLOG_COMPONENT "wx.frame"

namespace {
std::string RowName(std::size_t i)
{
    return "BullPen " + std::to_string(i) + " Set 1 Subset 0";
}
} // namespace

BullPen::BullPen() = default;
BullPen::~BullPen() = default;

void BullPen::InsertGroup(Group* group)
{
    wxLogStatus("BullPen::InsertGroup");
    auto line = std::make_shared<FormLine>();
    line->SetName(RowName(0));
    line->SetPoint(VECTOR2(0.0f, 0.0f), 0);
    line->SetPoint(VECTOR2(1.0f, 0.0f), 1);
    line->SetComplete(true);
    line->SetInactiveState();
    line->SetInterval(2.0f);
    line->SetLabelSide(false);
    line->InsertGroup(group);
    line->AdjustPerformerLabels(false);
    _lines.push_back(line);
    RemoveEmptyGroups();
    ArrangeGroups();
    RenameGroups();
}

void BullPen::ArrangeGroups()
{
    Gui* gui = Gui::GetInstance();
    const float W = gui->GetHalfWidth();
    const float D = gui->GetHalfDepth();
    _bounds.Reset();
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        FormLine& line = *_lines[i];
        const VECTOR2 p(-W, D + 0.75f + 0.75f * static_cast<float>(i));
        line.SetPoint(p, 0);
        _bounds.AddPoint(VECTOR3(p));
        line.SetPoint(VECTOR2(-W + 1.0f, p.y), 1);
        line.SetDotsAndInterval(line.GetNumberOfDots(), 3.0f);
        _bounds.AddPoint(VECTOR3(-W + line.GetLength(), p.y, 0.0f));
    }
    const int sets = DrillSetListSingleton::GetInstance().GetNumberOfSets();
    for (int s = 2; s <= sets; ++s) {
        for (const auto& line : _lines) {
            std::unique_ptr<PerformerGroup> group(line->CreatePerformerGroup());
            if (!group)
                continue;
            for (int i = 0; i < group->GetCount(); ++i)
                if (auto performer = group->GetPerformerAt(i))
                    performer->CopySetPosition(1, 0, s, 0);
        }
    }
}

void BullPen::RenameGroups()
{
    for (std::size_t i = 0; i < _lines.size(); ++i)
        _lines[i]->SetName(RowName(i));
}

void BullPen::RemoveEmptyGroups()
{
    for (std::size_t i = _lines.size(); i-- > 0;)
        if (_lines[i]->GetNumberOfPerformers() == 0)
            _lines.erase(_lines.begin() + static_cast<std::ptrdiff_t>(i));
}

void BullPen::RemovePerformer(const std::string& lineName, const std::string& performerName)
{
    bool found = false;
    for (const auto& line : _lines) {
        if (line->GetName() == lineName) {
            line->RemovePerformerByName(performerName);
            found = true;
        }
    }
    if (!found)
        if (auto performer = PerformerListSingleton::GetInstance().GetPerformerByName(performerName))
            performer->RemoveGroupName(lineName);
}

std::string BullPen::GetPlaceName(const std::string& performerName) const
{
    for (const auto& line : _lines)
        if (line->GetDotIndexOfPerformer(performerName) >= 0)
            return line->GetName();
    return std::string();
}

bool BullPen::HoldsPerformers() const
{
    return std::any_of(
        _lines.begin(), _lines.end(), [](const auto& line) { return line->GetNumberOfPerformers() > 0; });
}

void BullPen::Draw(int /*renderMode*/)
{
    if (!HoldsPerformers())
        return;
    const float minX = _bounds.GetMinXPoint().x;
    const float maxX = _bounds.GetMaxXPoint().x;
    const float maxY = _bounds.GetMaxYPoint().y;
    const float minY = _bounds.GetMinYPoint().y;
    glPushMatrix();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glVertex3f(minX - 0.3f, maxY + 0.3f, 0.0f);
    glVertex3f(maxX + 0.3f, maxY + 0.3f, 0.0f);
    glVertex3f(maxX + 0.3f, minY - 0.3f, 0.0f);
    glVertex3f(minX - 0.3f, minY - 0.3f, 0.0f);
    glEnd();
    glPopMatrix();
}

template <class Archive> void BullPen::save(Archive& ar, const unsigned int /*version*/) const
{
    // Line forms are not tracked, so the rows are kept as a count and the forms themselves.
    const std::size_t count = _lines.size();
    ar << count;
    for (const auto& line : _lines)
        ar << *line;
}

template <class Archive> void BullPen::load(Archive& ar, const unsigned int version)
{
    wxLogStatus("BullPen::Load");
    _lines.clear();
    wxLogStatus("BullPen::Load Forms Cleared");
    if (version >= 1) {
        std::size_t count = 0;
        ar >> count;
        for (std::size_t i = 0; i < count; ++i) {
            auto line = std::make_shared<FormLine>();
            ar >> *line;
            _lines.push_back(line);
        }
    } else {
        std::vector<FormLine*> raw;
        ar >> raw;
        for (FormLine* line : raw)
            _lines.push_back(std::shared_ptr<FormLine>(line));
    }
}

void BullPen::FinishLoad()
{
    for (const auto& line : _lines) {
        if (!line)
            continue;
        line->AddFirstDot(VECTOR3(0.0f, 0.0f, 0.0f));
        line->RelinkDots();
    }
    _lines.erase(std::remove(_lines.begin(), _lines.end(), nullptr), _lines.end());
    RemoveEmptyGroups();
    ArrangeGroups();
}

template void BullPen::save<boost::archive::text_oarchive>(boost::archive::text_oarchive&, const unsigned int) const;
template void BullPen::load<boost::archive::text_iarchive>(boost::archive::text_iarchive&, const unsigned int);
