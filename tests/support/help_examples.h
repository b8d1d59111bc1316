// The examples of the shipped help files, found by their layout: a help
// file is divided by "CHAPTER: name" and "TOPIC: name" lines, and an
// example is a block of lines indented by four blanks (blank lines inside
// the block belong to it when the next line is indented again). The tests
// that read them compile the macro examples and run the command examples,
// so that the help keeps telling what the program does.
#pragma once

#include <string>
#include <vector>

#include "support/test_files.h"

struct HelpExample {
    std::string file;
    std::string chapter;
    std::string topic;
    int line = 0;                   // line number of the block's first line in the file
    std::vector<std::string> lines; // without their indent of four blanks
    std::string intro;              // the text line just above the block (e.g. "Example:")

    std::string Where() const { return file + ":" + std::to_string(line) + " (" + topic + ")"; }
};

// The folder of the shipped help files as a Windows path.
inline std::string ShippedHelpFolder()
{
    return ShippedDistFolder("help");
}

inline std::vector<std::string> HelpFileLines(const std::string& name)
{
    std::string bytes = ReadFileBytes(ShippedHelpFolder() + "\\" + name);
    std::vector<std::string> lines;
    std::string line;
    for (char c : bytes) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

inline std::vector<HelpExample> HelpExamples(const std::string& name)
{
    const std::vector<std::string> lines = HelpFileLines(name);
    std::vector<HelpExample> examples;
    std::string chapter;
    std::string topic;
    auto indented = [&](size_t i) { return i < lines.size() && lines[i].compare(0, 4, "    ") == 0; };
    auto blank = [&](size_t i) { return i < lines.size() && lines[i].find_first_not_of(' ') == std::string::npos; };
    for (size_t i = 0; i < lines.size(); i++) {
        const std::string& l = lines[i];
        if (l.compare(0, 9, "CHAPTER: ") == 0) {
            chapter = l.substr(9);
            topic.clear();
            continue;
        }
        if (l.compare(0, 7, "TOPIC: ") == 0) {
            topic = l.substr(7);
            continue;
        }
        if (!indented(i) || blank(i))
            continue;
        HelpExample ex{name, chapter, topic, static_cast<int>(i) + 1, {}, {}};
        for (size_t k = i; k-- > 0;) {
            if (!blank(k)) {
                ex.intro = lines[k];
                break;
            }
        }
        size_t j = i;
        while (j < lines.size()) {
            if (indented(j) && !blank(j)) {
                ex.lines.push_back(lines[j].substr(4));
                j++;
                continue;
            }
            size_t k = j;
            while (blank(k))
                k++;
            if (k > j && indented(k)) {
                for (; j < k; j++)
                    ex.lines.push_back("");
                continue;
            }
            break;
        }
        examples.push_back(ex);
        i = j;
    }
    return examples;
}
