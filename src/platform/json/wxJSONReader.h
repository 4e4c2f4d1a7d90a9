#pragma once
// Parses JSON text into a wxJSONValue and lists what it found wrong; never throws and never crashes on bad input.

#include "platform/json/wxJSONValue.h"

#include <wx/arrstr.h>
#include <wx/stream.h>
#include <wx/string.h>

#include <string_view>

enum {
    // Only strict JSON: every deviation is an error.
    wxJSONREADER_STRICT = 0,
    // Comments (// and /* */) are skipped.
    wxJSONREADER_ALLOW_COMMENTS = 1,
    // true, false and null are accepted in any letter case.
    wxJSONREADER_CASE = 2,
    // Closing brackets missing at the end of the document are supplied (with a warning).
    wxJSONREADER_MISSING = 4,
    // Adjacent strings ("ab" "cd") are joined into one.
    wxJSONREADER_MULTISTRING = 8,
    wxJSONREADER_TOLERANT
    = wxJSONREADER_ALLOW_COMMENTS | wxJSONREADER_CASE | wxJSONREADER_MISSING | wxJSONREADER_MULTISTRING
};

class wxJSONReader {
public:
    // The defaults are the program's reading mode: tolerant, giving up after 30 errors.
    explicit wxJSONReader(int flags = wxJSONREADER_TOLERANT, int maxErrors = 30);

    // Parses the document into *val (when val is not null; it is replaced) and returns the number of errors.
    // With errors, *val holds what could be read, which callers must not trust.
    int Parse(const wxString& doc, wxJSONValue* val);
    // Reads the whole stream as UTF-8 bytes (a byte-order mark is skipped; text that is not valid UTF-8 is taken
    // as Latin-1 with a warning) and parses it.
    int Parse(wxInputStream& is, wxJSONValue* val);
    // Parses UTF-8 bytes.
    int ParseUtf8(std::string_view bytes, wxJSONValue* val);

    // Texts of the errors and warnings of the last Parse, each with its line and column.
    const wxArrayString& GetErrors() const { return m_errors; }
    const wxArrayString& GetWarnings() const { return m_warnings; }
    int GetErrorCount() const { return static_cast<int>(m_errors.size()); }
    int GetWarningCount() const { return static_cast<int>(m_warnings.size()); }

private:
    int m_flags;
    int m_maxErrors;
    wxArrayString m_errors;
    wxArrayString m_warnings;
};
