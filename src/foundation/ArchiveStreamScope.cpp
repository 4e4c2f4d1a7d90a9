#include "foundation/ArchiveStreamScope.h"

#include "foundation/ArchiveNumberGet.h"
#include "foundation/ArchiveNumberPut.h"
#include "foundation/ArchiveReadBuffer.h"

#include <istream>
#include <locale>
#include <ostream>

namespace crv::misc {

namespace {

// Scopes nest (an archive written while another is open) and each thread has its own (the reading child writes
// its reply on a thread of its own while it reads).
thread_local ArchiveStreamScope* t_innermost = nullptr;

template <class Facet, class Ours> bool Uses(const std::ios_base& stream)
{
    return dynamic_cast<const Ours*>(&std::use_facet<Facet>(stream.getloc())) != nullptr;
}

// Whitespace as the stream skips it: the classic table's.
bool ClassicSpace(const std::istream& in)
{
    return &std::use_facet<std::ctype<char>>(in.getloc()) == &std::use_facet<std::ctype<char>>(std::locale::classic());
}

} // namespace

ArchiveStreamScope::ArchiveStreamScope(const boost::archive::text_oarchive& ar, std::ostream& out)
    : m_archive(&ar)
    , m_outer(t_innermost)
{
    if (Uses<std::num_put<char>, ArchiveNumberPut>(out))
        m_out = &out;
    t_innermost = this;
}

ArchiveStreamScope::ArchiveStreamScope(const boost::archive::text_iarchive& ar, std::istream& in)
    : m_archive(&ar)
    , m_outer(t_innermost)
{
    auto* buffer = dynamic_cast<ArchiveReadBuffer*>(in.rdbuf());
    if (buffer && Uses<std::num_get<char>, ArchiveNumberGet>(in) && ClassicSpace(in)) {
        m_in = &in;
        m_buffer = buffer;
    }
    t_innermost = this;
}

ArchiveStreamScope::~ArchiveStreamScope()
{
    t_innermost = m_outer;
}

const ArchiveStreamScope* ArchiveStreamScope::prv_Find(const void* archive) const
{
    for (const ArchiveStreamScope* s = this; s; s = s->m_outer)
        if (s->m_archive == archive)
            return s;
    return nullptr;
}

std::ostream* ArchiveStreamScope::OutputOf(const boost::archive::text_oarchive& ar)
{
    const ArchiveStreamScope* s = t_innermost ? t_innermost->prv_Find(&ar) : nullptr;
    if (!s || !s->m_out)
        return nullptr;
    // Only the plain form the archive asks for is what the number facet writes by itself.
    const std::ios_base::fmtflags f = s->m_out->flags();
    if (s->m_out->width() != 0 || (f & std::ios_base::basefield) != std::ios_base::dec
        || (f & (std::ios_base::showpos | std::ios_base::showbase | std::ios_base::boolalpha)))
        return nullptr;
    return s->m_out;
}

std::istream* ArchiveStreamScope::InputOf(const boost::archive::text_iarchive& ar, ArchiveReadBuffer*& buffer)
{
    const ArchiveStreamScope* s = t_innermost ? t_innermost->prv_Find(&ar) : nullptr;
    // The stream must still read through the buffer it had, skip blanks before a token and read flags as numbers.
    const std::ios_base::fmtflags f = s && s->m_in ? s->m_in->flags() : std::ios_base::fmtflags();
    if (!s || !s->m_in || s->m_in->rdbuf() != s->m_buffer || !(f & std::ios_base::skipws)
        || (f & std::ios_base::basefield) != std::ios_base::dec || (f & std::ios_base::boolalpha))
        return nullptr;
    buffer = s->m_buffer;
    return s->m_in;
}

void ArchiveStreamScope::NoteVersion(const void* archive, const void* key, unsigned int version)
{
    auto* s = const_cast<ArchiveStreamScope*>(t_innermost ? t_innermost->prv_Find(archive) : nullptr);
    if (!s)
        return;
    for (int i = 0; i < s->m_notedCount; ++i)
        if (s->m_noted[i].key == key)
            return;
    if (s->m_notedCount < kNoted)
        s->m_noted[s->m_notedCount++] = { key, version };
}

bool ArchiveStreamScope::KnownVersion(const void* archive, const void* key, unsigned int& version)
{
    const ArchiveStreamScope* s = t_innermost ? t_innermost->prv_Find(archive) : nullptr;
    if (!s)
        return false;
    for (int i = 0; i < s->m_notedCount; ++i)
        if (s->m_noted[i].key == key) {
            version = s->m_noted[i].version;
            return true;
        }
    return false;
}

} // namespace crv::misc
