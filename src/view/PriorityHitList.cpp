#include "view/PriorityHitList.h"
#include "foundation/Codes.h"

#include <wx/log.h>

#include <algorithm>
#include <stdexcept>

PriorityHitList::PriorityHitList(int hitCount, const GLuint* buffer, int bufferSize)
    // 0 to 3 are the parts of a form below its name: control points, the pivot, a path.
    : priorities { crv::code::PICK_TOOL, 1, crv::code::PICK_ROTATE, 0, crv::code::PICK_EXPAND,
        crv::code::PICK_FORM_PIVOT, crv::code::PICK_FORM_PATH, crv::code::PICK_PERFORMER, crv::code::PICK_FORM_DOTS,
        crv::code::PICK_FORM_HANDLE, crv::code::PICK_BODY }
{
    if (hitCount <= 0 || !buffer)
        return;
    int at = 0;
    for (int record = 0; record < hitCount; ++record) {
        if (at + 3 > bufferSize)
            break;
        const int count = static_cast<int>(buffer[at]);
        if (count < 0 || at + 3 + count > bufferSize)
            break;
        PriorityHit hit;
        hit.zMin = static_cast<double>(buffer[at + 1]);
        hit.zMax = static_cast<double>(buffer[at + 2]);
        hit.names.assign(buffer + at + 3, buffer + at + 3 + count);
        at += 3 + count;
        hits.push_back(std::move(hit));
    }
    for (auto& hit : hits)
        hit.key = prv_Key(hit.names);
}

int PriorityHitList::prv_Key(const std::vector<unsigned int>& names)
{
    // A record too short for the rule has no key and is ranked below every listed name.
    if (names.empty())
        return -1;
    if (names[0] == crv::code::PICK_TOOL)
        return crv::code::PICK_TOOL;
    if (names.size() < 2)
        return -1;
    if (names[1] == crv::code::PICK_FORM)
        return names.size() >= 4 ? static_cast<int>(names[3]) : -1;
    return static_cast<int>(names[1]);
}

const std::vector<unsigned int>& PriorityHitList::GetHighestPriorityHit() const
{
    if (hits.empty()) {
        wxLogError("PriorityHitList::GetHighestPriorityIndex Candidate list is empty.");
        throw std::out_of_range("Hitlist is empty");
    }
    if (hits.size() == 1)
        return hits.front().names;
    const PriorityHit* best = nullptr;
    size_t bestRank = priorities.size();
    for (const auto& hit : hits) {
        if (hit.key < 0)
            continue;
        const auto it = std::find(priorities.begin(), priorities.end(), hit.key);
        const size_t rank = static_cast<size_t>(it - priorities.begin());
        if (rank < bestRank) {
            bestRank = rank;
            best = &hit;
        }
    }
    return best ? best->names : hits.front().names;
}
