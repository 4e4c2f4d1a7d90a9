#pragma once
// The library's text archive reader with a check it leaves out on input it did not write: the class number before
// a pointer's object must name a class already read in the archive, or the next one. The library indexes its
// class table with the number as it stands, so a number below the null pointer's (-1) or past the next reads and
// writes outside the table. Such a number is refused before the library uses it. Records read through it as
// through a text_iarchive (it is one).

#include <boost/archive/text_iarchive.hpp>

#include <istream>

namespace crv::misc {

class CheckedTextIArchive : public boost::archive::text_iarchive {
public:
    explicit CheckedTextIArchive(std::istream& is, unsigned int flags = 0)
        : boost::archive::text_iarchive(is, flags)
    {
    }

private:
    void vload(boost::archive::class_id_type& t) override;
    // The library reads this once for each class it enters in its table, as the class's first record begins.
    void vload(boost::archive::class_id_optional_type& t) override;

    int m_classes = 0;
};

} // namespace crv::misc
