// The update service's replies as the program reads them off the network: the update offer and the release notes
// (the first input byte picks which), and the version texts an offer carries.
#include "FuzzSupport.h"
#include "app/UpdateService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    crvfuzz::Prepare();
    if (size == 0)
        return 0;
    const std::string text = crvfuzz::Bytes(data + 1, size - 1);
    const wxString body = wxString::FromUTF8(text.data(), text.size());
    if (data[0] & 1) {
        crv::UpdateService::ParseReleaseNotesReply(body);
        return 0;
    }
    if (const auto offer = crv::UpdateService::ParseUpdateReply(body))
        crv::UpdateService::IsNewerThan(*offer, 2, 0, 4);
    crv::UpdateService::ParseVersion(body);
    return 0;
}
