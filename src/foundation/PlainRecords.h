#pragma once
// For reading bytes from outside in this process, which no reading child read whole first: while a
// PlainRecordsOnly lives on a thread, a record read there that would reach the archive library's records of
// objects behind pointers or in containers (whose class and object numbers the library takes from the bytes) is
// refused before any of it is read, and so is a text longer than the bytes left (the library would allocate the
// length it read). What such a read takes is this program's own reading of numbers and texts, bounded by the
// bytes it is given: a refusal is an exception, never a harm to the process.

#include <stdexcept>

namespace crv::misc {

struct NotPlainRecords : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class PlainRecordsOnly {
public:
    PlainRecordsOnly();
    ~PlainRecordsOnly();
    PlainRecordsOnly(const PlainRecordsOnly&) = delete;
    PlainRecordsOnly& operator=(const PlainRecordsOnly&) = delete;

    static bool Active();
};

// Throws NotPlainRecords naming what when plain is false while a PlainRecordsOnly lives on this thread.
void RequirePlainRecords(bool plain, const char* what);

} // namespace crv::misc
