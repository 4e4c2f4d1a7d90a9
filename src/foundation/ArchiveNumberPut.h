#pragma once
// Number output for the drill's text archives: integers and floats through std::to_chars, floats in their
// shortest form that reads back to the same bits. The library's text archive writes every number through the
// stream's num_put, so imbuing this facet changes the number text and nothing else of the archive. A float
// reaches num_put as a double; the archive asks for float precision (max_digits10 of float) when it writes one,
// and such a value is written as the float it was.

#include <cstddef>
#include <locale>

namespace crv::misc {

// The text the facet writes for v (for a float: what it writes for a float the archive hands it), into first
// onwards; returns its end. kArchiveNumberChars characters are always room enough.
constexpr size_t kArchiveNumberChars = 48;
char* FormatArchiveNumber(char* first, long v);
char* FormatArchiveNumber(char* first, unsigned long v);
char* FormatArchiveNumber(char* first, long long v);
char* FormatArchiveNumber(char* first, unsigned long long v);
char* FormatArchiveNumber(char* first, float v);
char* FormatArchiveNumber(char* first, double v);

class ArchiveNumberPut : public std::num_put<char> {
public:
    explicit ArchiveNumberPut(size_t refs = 0)
        : std::num_put<char>(refs)
    {
    }

protected:
    iter_type do_put(iter_type out, std::ios_base& io, char fill, long v) const override;
    iter_type do_put(iter_type out, std::ios_base& io, char fill, unsigned long v) const override;
    iter_type do_put(iter_type out, std::ios_base& io, char fill, long long v) const override;
    iter_type do_put(iter_type out, std::ios_base& io, char fill, unsigned long long v) const override;
    iter_type do_put(iter_type out, std::ios_base& io, char fill, double v) const override;
};

} // namespace crv::misc
