#pragma once
// Helpers shared by the motion tests: fixtures, archive round trips and a recorder of log lines.

#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <wx/log.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace motiontest {

inline std::string ReadFixture(const std::string& name)
{
    std::ifstream in(crvtest::SourceDir() + "/tests/fixtures/motion/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes the value into a text archive and returns the archive text.
template <class T> std::string Save(const T& value)
{
    std::ostringstream os;
    {
        boost::archive::text_oarchive ar(os);
        ar << value;
    }
    return os.str();
}

template <class T> void Load(const std::string& text, T& value)
{
    std::istringstream is(text);
    boost::archive::text_iarchive ar(is);
    ar >> value;
}

} // namespace motiontest
