#include "model/PerformerMetadataList.h"

#include "model/MessagesPort.h"
#include "platform/json/wxJSONValue.h"

#include <wx/intl.h>
#include <wx/log.h>

namespace {
wxString TextOf(const wxJSONValue& entry, const char* key)
{
    const wxJSONValue& v = entry[key];
    return v.IsString() ? v.AsString() : (v.IsNull() ? wxString() : v.AsString());
}
} // namespace

bool PerformerMetadataList::Parse(PerformerMetadataList& list, const wxJSONValue& root)
{
    list.Clear();
    const wxJSONValue& performers = root["performers"];
    if (!performers.IsArray()) {
        wxLogError("PerformerMetadataList::Parse: performers object must be an array");
        crv::ports::Messages().ShowWarning(
            _("Unable to parse file; 'performers' field must be an array."), _("Message"));
        return false;
    }
    for (int i = 0; i < performers.Size(); ++i) {
        const wxJSONValue& e = performers[i];
        if (!e.IsObject()) {
            wxLogWarning("PerformerMetadataList::Parse: entry %d is not an object, skipped", i);
            continue;
        }
        PerformerMetadata m;
        m.type = TextOf(e, "type");
        m.id = TextOf(e, "id");
        m.name = TextOf(e, "name");
        m.tag = TextOf(e, "tag");
        m.instrument = TextOf(e, "instrument");
        m.chair = TextOf(e, "chair");
        m.marker = TextOf(e, "marker");
        list.Add(m);
    }
    return true;
}

const PerformerMetadataList::Entries* PerformerMetadataList::GetByInstrument(const wxString& instrument) const
{
    auto it = m_musicians.find(instrument);
    if (it != m_musicians.end())
        return &it->second;
    it = m_guards.find(instrument);
    if (it != m_guards.end())
        return &it->second;
    return nullptr;
}

void PerformerMetadataList::Add(const PerformerMetadata& entry)
{
    m_all.push_back(entry);
    if (entry.type == "musician")
        m_musicians[entry.instrument].push_back(entry);
    else if (entry.type == "guard")
        m_guards[entry.instrument].push_back(entry);
}

void PerformerMetadataList::Clear()
{
    m_musicians.clear();
    m_guards.clear();
    m_all.clear();
}

void PerformerMetadataList::Log() const
{
    for (const auto& m : m_all)
        wxLogDebug("Performer Metadata: type=%s id=%s name=%s tag=%s instrument=%s chair=%s marker=%s", m.type, m.id,
            m.name, m.tag, m.instrument, m.chair, m.marker);
}
