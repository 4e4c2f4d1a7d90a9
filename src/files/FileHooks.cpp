#include "files/FileHooks.h"

#include "foundation/ArchiveTypes.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/version.hpp>

#include <stdexcept>

namespace {

// The timeline record written when no timeline is attached: the number of stored music times (always 0).
struct EmptyTimelineRecord {
    template <class Archive> void serialize(Archive& ar, const unsigned int version)
    {
        if (version > 1)
            throw std::runtime_error("timeline record version " + std::to_string(version) + " is too new");
        ar& musicTimes;
        if (musicTimes < 0 || musicTimes > 100000)
            throw std::runtime_error("bad number of music times");
        for (int i = 0; i < musicTimes; ++i) {
            int ms = 0;
            ar& ms;
        }
        musicTimes = 0;
    }
    int musicTimes = 0;
};

crv::FileHooks* g_hooks = nullptr;

} // namespace

BOOST_CLASS_VERSION(EmptyTimelineRecord, 1)
BOOST_CLASS_TRACKING(EmptyTimelineRecord, boost::serialization::track_never)

namespace crv {

void FileHooks::SaveTimeline(boost::archive::text_oarchive& ar)
{
    const EmptyTimelineRecord record;
    ar << record;
}

void FileHooks::LoadTimeline(boost::archive::text_iarchive& ar)
{
    EmptyTimelineRecord record;
    ar >> record;
}

void FileHooks::LoadLegacyTimeline(boost::archive::text_iarchive& ar)
{
    bool hasMusic = false;
    ar >> hasMusic;
    if (hasMusic) {
        wxString path;
        ar >> path;
    }
    int first = 0, second = 0;
    ar >> first >> second;
}

FileHooks& FileHooks::Get()
{
    static FileHooks defaults;
    return g_hooks ? *g_hooks : defaults;
}

void FileHooks::Register(FileHooks* hooks)
{
    g_hooks = hooks;
}

} // namespace crv
