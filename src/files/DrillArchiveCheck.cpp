#include "files/DrillArchiveCheck.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/basic_archive.hpp>

#include <sstream>

namespace crv {

namespace {

DrillArchiveCheck Refuse(DrillArchiveCheck c, boost::archive::archive_exception::exception_code code, const char* why)
{
    c.ok = false;
    c.errorCode = static_cast<long>(code);
    c.reason = why;
    return c;
}

} // namespace

DrillArchiveCheck DrillArchiveCheck::Run(const std::string& bytes)
{
    return Run(std::string_view(bytes), bytes.size());
}

DrillArchiveCheck DrillArchiveCheck::Run(std::string_view head, size_t fileBytes)
{
    using boost::archive::archive_exception;
    DrillArchiveCheck c;
    if (fileBytes > kMaxFileBytes)
        return Refuse(c, archive_exception::input_stream_error, "the file is too large to be a drill");
    std::istringstream in(std::string(head.substr(0, kHeadBytes)));
    size_t signatureLength = 0;
    std::string signature;
    if (!(in >> signatureLength) || signatureLength != 22 || !(in >> signature)
        || signature != "serialization::archive")
        return Refuse(c, archive_exception::invalid_signature, "invalid signature");
    if (!(in >> c.libraryVersion))
        return Refuse(c, archive_exception::input_stream_error, "input stream error");
    if (c.libraryVersion > boost::archive::BOOST_ARCHIVE_VERSION())
        return Refuse(c, archive_exception::unsupported_version, "unsupported version");
    int tracking = -1;
    if (!(in >> tracking >> c.documentVersion) || (tracking != 0 && tracking != 1))
        return Refuse(c, archive_exception::input_stream_error, "input stream error");
    if (c.documentVersion > kMaxDocumentVersion)
        return Refuse(c, archive_exception::unsupported_class_version, "class version DrillDocument");
    if (c.documentVersion >= 5 && !(in >> c.drillVersion))
        return Refuse(c, archive_exception::input_stream_error, "input stream error");
    c.ok = true;
    return c;
}

} // namespace crv
