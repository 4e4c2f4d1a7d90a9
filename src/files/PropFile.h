#pragma once
// Prop files (*.prp): a text archive of one prop pointer (a single or a combined prop, or none), and the older
// form that holds a single prop object. A prop file comes from outside, so it is read in the isolated child
// process; this process reads only what the child wrote back with this program's own writer.

#include "equipment/PropBase.h"

#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

namespace crv {

class PropFile {
public:
    // One failed attempt to read the file: the archive library's code (-1 for any other error) and its text.
    struct Failure {
        long code = 0;
        wxString text;
    };
    struct ReadResult {
        bool ok = false;
        // What the file holds; null for a file of no prop (the null pointer form).
        std::unique_ptr<PropBase> prop;
        // One entry per failed attempt, the pointer form first; a file read in its older form has one.
        std::vector<Failure> failures;
        // For the user, when neither form could be read: the text of the last failure.
        wxString message;
    };

    static ReadResult Read(const wxString& path);
    static ReadResult ReadString(const std::string& bytes);
    // Names the reading process's job of a prop file.
    static void RegisterReadingJob();

    // The archive of the prop pointer (null writes the null pointer form).
    static std::string WriteToString(const PropBase* prop);
    // Saves the archive in place of the file only once it is whole on disk; false with the reason otherwise.
    static bool Write(const wxString& path, const PropBase* prop, wxString* error = nullptr);
};

} // namespace crv
