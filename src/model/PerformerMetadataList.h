#pragma once
// The roster of an ensemble file, grouped by instrument into musicians ("musician") and guards ("guard").

#include "model/PerformerMetadata.h"

#include <map>
#include <vector>

class wxJSONValue;

class PerformerMetadataList {
public:
    using Entries = std::vector<PerformerMetadata>;
    // Ordered by instrument name, ordinal and case-sensitive; entries in file order.
    using Grouping = std::map<wxString, Entries>;

    // Reads every entry of the "performers" array into list; with no such array logs, tells the user and
    // leaves the list empty. Returns whether the array was there.
    static bool Parse(PerformerMetadataList& list, const wxJSONValue& root);

    // The entries of an instrument, musicians first, else guards; null when neither has it.
    const Entries* GetByInstrument(const wxString& instrument) const;
    const Grouping& GetMusicians() const { return m_musicians; }
    const Grouping& GetGuards() const { return m_guards; }
    // Every entry in file order, of any type.
    const Entries& GetAll() const { return m_all; }
    void Add(const PerformerMetadata& entry);
    void Clear();
    // Every entry to the debug log, "Performer Metadata: " ...
    void Log() const;

private:
    Grouping m_musicians;
    Grouping m_guards;
    Entries m_all;
};
