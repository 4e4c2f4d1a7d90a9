#pragma once
// The line syntax shared by the model configuration files, the parts lists and the uniform files: '#' comments,
// blank lines, and key = value lines, numbered from 1.

#include <string>
#include <vector>

namespace crv::misc {

enum class ConfigLineKind { Skip, Entry, Invalid };

// One line of a configuration text; number counts every line, skipped ones included.
struct ConfigLine {
    ConfigLineKind kind = ConfigLineKind::Skip;
    std::string key;
    std::string value;
    int number = 0;
};

// Classifies one line (without its line feed). The key ends at a blank, '=', CR or LF; '=' must follow it; the
// value runs from the first non-blank after '=' to the first CR or LF, trailing blanks kept. A '=' followed only
// by blanks gives an empty value.
ConfigLineKind ParseConfigLine(const std::string& line, std::string& key, std::string& value);

// Splits a whole file into classified lines. A last line that no line feed ends is returned only when
// keepUnterminatedTail is set; unterminatedTail tells the caller such a line was there (and not blank).
std::vector<ConfigLine> SplitConfigText(
    const std::string& text, bool* unterminatedTail = nullptr, bool keepUnterminatedTail = false);

// Reads a whole file in binary mode; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& out);

} // namespace crv::misc
