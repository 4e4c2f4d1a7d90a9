#pragma once
// Number input for the drill's text archives: the characters of one number are gathered and converted with
// std::from_chars. It reads what the library's text archive ever wrote (scientific floats of older files as well
// as the shortest form of newer ones) and, like the standard facet, fails on text that is no number and on
// values out of range.

#include <locale>

namespace crv::misc {

// Reads the number that starts at first as the facet reads it from a stream's unread bytes in place: its
// characters must end before end. Returns the end of its characters, with the value in v and failbit in err when
// they are no number of type T; nullptr, with nothing read, when they run to end or are longer than the facet
// takes in place (the stream's own read then decides). Only for long, unsigned int, unsigned long,
// float and double.
template <class T>
const char* ParseArchiveNumber(const char* first, const char* end, std::ios_base::iostate& err, T& v);

class ArchiveNumberGet : public std::num_get<char> {
public:
    explicit ArchiveNumberGet(size_t refs = 0)
        : std::num_get<char>(refs)
    {
    }

protected:
    iter_type do_get(
        iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err, long& v) const override;
    iter_type do_get(
        iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err, unsigned short& v) const override;
    iter_type do_get(
        iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err, unsigned int& v) const override;
    iter_type do_get(
        iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err, unsigned long& v) const override;
    iter_type do_get(
        iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err, long long& v) const override;
    iter_type do_get(iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err,
        unsigned long long& v) const override;
    iter_type do_get(
        iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err, float& v) const override;
    iter_type do_get(
        iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err, double& v) const override;
};

} // namespace crv::misc
