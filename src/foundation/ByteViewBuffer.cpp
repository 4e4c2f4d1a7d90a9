#include "foundation/ByteViewBuffer.h"

namespace crv::misc {

ByteViewBuffer::ByteViewBuffer(const char* data, size_t size)
{
    // The get area is never written through: the buffer has no put area and no putback of other characters.
    char* begin = const_cast<char*>(data);
    setg(begin, begin, begin + size);
}

ByteViewBuffer::pos_type ByteViewBuffer::seekoff(
    off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which)
{
    if (!(which & std::ios_base::in) || (which & std::ios_base::out))
        return pos_type(off_type(-1));
    off_type base = 0;
    if (dir == std::ios_base::cur)
        base = gptr() - eback();
    else if (dir == std::ios_base::end)
        base = egptr() - eback();
    const off_type target = base + off;
    if (target < 0 || target > egptr() - eback())
        return pos_type(off_type(-1));
    setg(eback(), eback() + target, egptr());
    return pos_type(target);
}

ByteViewBuffer::pos_type ByteViewBuffer::seekpos(pos_type pos, std::ios_base::openmode which)
{
    return seekoff(off_type(pos), std::ios_base::beg, which);
}

} // namespace crv::misc
