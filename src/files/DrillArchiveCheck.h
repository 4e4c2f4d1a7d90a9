#pragma once
// A look at the start of a drill file before the archive library reads it: the archive header, the library
// version, the document's class version and drill version, so foreign or newer files are refused up front.

#include <wx/string.h>

#include <string>
#include <string_view>

namespace crv {

struct DrillArchiveCheck {
    bool ok = false;
    long errorCode = 0; // the archive library's code for the same refusal
    wxString reason;
    unsigned libraryVersion = 0;
    unsigned documentVersion = 0;
    int drillVersion = 0; // 0 below document version 5

    // The document's highest class version this program reads.
    static constexpr unsigned kMaxDocumentVersion = 5;
    // Drill files above this size are refused before anything is allocated for them.
    static constexpr size_t kMaxFileBytes = size_t(1) << 30;

    // The check reads no more than this of the file's start.
    static constexpr size_t kHeadBytes = 256;

    static DrillArchiveCheck Run(const std::string& bytes);
    // The same over the file's start (at least kHeadBytes of it, or all of a shorter file) and its size.
    static DrillArchiveCheck Run(std::string_view head, size_t fileBytes);
};

} // namespace crv
