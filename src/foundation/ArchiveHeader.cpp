#include "foundation/ArchiveHeader.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/basic_archive.hpp>

#include <sstream>

namespace crv::misc {

ArchiveHeader ArchiveHeader::Check(const std::string& bytes)
{
    using boost::archive::archive_exception;
    ArchiveHeader h;
    std::istringstream in(bytes.substr(0, 64));
    size_t signatureLength = 0;
    std::string signature;
    if (!(in >> signatureLength) || signatureLength != 22 || !(in >> signature)
        || signature != "serialization::archive") {
        h.errorCode = archive_exception::invalid_signature;
        h.reason = "invalid signature";
        return h;
    }
    if (!(in >> h.libraryVersion)) {
        h.errorCode = archive_exception::input_stream_error;
        h.reason = "input stream error";
        return h;
    }
    if (h.libraryVersion > boost::archive::BOOST_ARCHIVE_VERSION()) {
        h.errorCode = archive_exception::unsupported_version;
        h.reason = "unsupported version";
        return h;
    }
    h.ok = true;
    return h;
}

} // namespace crv::misc
