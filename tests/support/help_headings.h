// How the help process finds a topic: it browses the help file and runs a
// FIND of "TOPIC: <name>", which ignores case and stops at the first line
// that holds the text. A topic is found when that first line is its own
// heading, so no longer name that begins the same and no body text comes
// before it.
#pragma once

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_files.h"

inline std::string HelpLower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return s;
}

// The lines of a shipped help file without their line ends and trailing
// blanks.
inline std::vector<std::string> HelpHeadingLines(const std::string& file)
{
    const std::string bytes = ReadFileBytes(ShippedDistFolder("help") + "\\" + file);
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The line the FIND of the heading lands on; "" when no line holds it.
inline std::string HelpHeadingFound(const std::vector<std::string>& lines, const std::string& heading)
{
    const std::string wanted = HelpLower(heading);
    for (const std::string& line : lines)
        if (HelpLower(line).find(wanted) != std::string::npos)
            return line;
    return "";
}

// True when the FIND of "TOPIC: <topic>" lands on that topic's heading.
inline bool HelpTopicFound(const std::vector<std::string>& lines, const std::string& topic)
{
    const std::string heading = "TOPIC: " + topic;
    return HelpLower(HelpHeadingFound(lines, heading)) == HelpLower(heading);
}
