#pragma once
// Turns a wxJSONValue into JSON text: styled (one member or element a line, indented) or compact.

#include "platform/json/wxJSONValue.h"

#include <wx/stream.h>
#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

enum {
    // Everything on one line, no blanks.
    wxJSONWRITER_NONE = 0,
    // Line breaks and indentation by nesting level.
    wxJSONWRITER_STYLED = 1,
    // With wxJSONWRITER_STYLED: one tab per level instead of the indentation width in blanks.
    wxJSONWRITER_TAB_INDENT = 2
};

class wxJSONWriter {
public:
    // The default is the program's file format: styled, one tab per nesting level.
    explicit wxJSONWriter(int style = wxJSONWRITER_STYLED | wxJSONWRITER_TAB_INDENT, int indentWidth = 3);

    // Replaces str with the text of the value.
    void Write(const wxJSONValue& value, wxString& str) const;
    // Writes the text as UTF-8 bytes without a byte-order mark.
    void Write(const wxJSONValue& value, wxOutputStream& os) const;
    // The text as UTF-8 bytes.
    std::string WriteUtf8(const wxJSONValue& value) const;
    // The bytes of the value as they stand in a document where it begins at that indentation (in indentation
    // characters): an element of a streamed array, made apart from the rest.
    std::string WriteUtf8(const wxJSONValue& value, unsigned indent) const;
    // The same bytes written into the stream as they are made, never held whole; false when the stream failed.
    bool Write(const wxJSONValue& value, std::ostream& os) const;

    // An array member of the root object whose elements are made one at a time while the text is written, so a
    // very large array is never held whole: the root holds it as an empty array at the place it is written, and
    // make(i, element) fills element i, given as an empty object. With written set instead, written(i, indent)
    // gives element i's bytes as WriteUtf8(element, indent) writes them (so elements can be made side by side).
    struct StreamedArray {
        std::string name;
        size_t count = 0;
        std::function<void(size_t index, wxJSONValue& element)> make;
        std::function<std::string(size_t index, unsigned indent)> written;
    };
    // Writes the bytes of value with the streamed array's elements in place of its empty member.
    bool Write(const wxJSONValue& value, std::ostream& os, const StreamedArray& streamed) const;

private:
    int m_style;
    int m_indentWidth;
};
