#include "view/ModelConfigText.h"

#include <fstream>
#include <sstream>

namespace crv::misc {

namespace {
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}
} // namespace

ConfigLineKind ParseConfigLine(const std::string& line, std::string& key, std::string& value)
{
    key.clear();
    value.clear();
    size_t pos = 0;
    while (pos < line.size() && IsBlank(line[pos]))
        ++pos;
    if (pos >= line.size())
        return ConfigLineKind::Skip;
    const char first = line[pos];
    if (first == '\n' || first == '\r' || first == '\0' || first == '#')
        return ConfigLineKind::Skip;
    const size_t keyStart = pos;
    while (pos < line.size() && !IsBlank(line[pos]) && line[pos] != '=' && line[pos] != '\r' && line[pos] != '\n')
        ++pos;
    key = line.substr(keyStart, pos - keyStart);
    while (pos < line.size() && IsBlank(line[pos]))
        ++pos;
    if (pos >= line.size() || line[pos] != '=')
        return ConfigLineKind::Invalid;
    ++pos;
    while (pos < line.size() && IsBlank(line[pos]))
        ++pos;
    size_t end = pos;
    while (end < line.size() && line[end] != '\r' && line[end] != '\n')
        ++end;
    value = line.substr(pos, end - pos);
    return ConfigLineKind::Entry;
}

std::vector<ConfigLine> SplitConfigText(const std::string& text, bool* unterminatedTail, bool keepUnterminatedTail)
{
    std::vector<ConfigLine> lines;
    if (unterminatedTail)
        *unterminatedTail = false;
    size_t pos = 0;
    int number = 1;
    while (pos < text.size()) {
        const size_t lf = text.find('\n', pos);
        if (lf == std::string::npos) {
            ConfigLine line;
            line.number = number;
            line.kind = ParseConfigLine(text.substr(pos), line.key, line.value);
            if (unterminatedTail)
                *unterminatedTail = line.kind != ConfigLineKind::Skip;
            if (keepUnterminatedTail)
                lines.push_back(std::move(line));
            break;
        }
        ConfigLine line;
        line.number = number++;
        line.kind = ParseConfigLine(text.substr(pos, lf - pos), line.key, line.value);
        lines.push_back(std::move(line));
        pos = lf + 1;
    }
    return lines;
}

bool ReadWholeFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad())
        return false;
    out = buffer.str();
    return true;
}

} // namespace crv::misc
