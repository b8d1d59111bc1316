// The fuzz tests' mutator and their samples.
#include "support/fuzz_mutator.h"

#include <cctype>
#include <cstring>

#include "core/platform.h"
#include "support/test_files.h"

namespace {

// Texts that readers of lines, numbers and names find hard.
const char* const kTokens[] = {
    "\r\n", "\n", "\r", "\t", "" /* a NUL */, "=", ",", ";", "\"", "'", "%", "\\", "*", "?",
    "99999999999", "-1", "0", "2147483648", "-2147483649", "65535", "64001", "abc", "TRUE", "FALSE", " ",
    "\xFF\xFE", "\xEF\xBB\xBF", "\x1A", "//", "/*", "*/", "{", "}", "(", ")", "#include", "COLOR_WORD_SET",
    "OBJ", "DIALOG", "Title=", "Option=", "ZCOLOR.EDIT,", "Color99=", "MaxRecLen=", "Tabs=",
};

// Constructs that open a level of nesting and what closes them, and the
// pieces of which long lines are made (no closing).
struct NestRow {
    const char* open;
    const char* close;
};
constexpr NestRow kNestRows[] = {
    {"(", ")"}, {"{", "}"}, {"if (1) {\n", "}\n"}, {"while (0)\n", ""}, {"f(", ")"},
    {"x = (", ");\n"}, {" + 1", ""}, {" && 1 == 1", ""}, {" || x", ""}, {"else ", ""},
};

} // namespace

void FuzzNestOrStretch(std::string* text, uint32_t choice)
{
    if (choice % 4 != 0)
        return;
    choice /= 4;
    const NestRow& row = kNestRows[choice % (sizeof kNestRows / sizeof kNestRows[0])];
    choice /= sizeof kNestRows / sizeof kNestRows[0];
    // 1 .. 32768 levels or terms, the small counts as likely as the large.
    const uint32_t count = 1u << (choice % 16);
    choice /= 16;
    const bool closed = choice % 2 == 0;
    choice /= 2;
    const size_t at = text->empty() ? 0 : choice % (text->size() + 1);
    std::string opens;
    std::string closes;
    opens.reserve(strlen(row.open) * count);
    for (uint32_t i = 0; i < count; i++) {
        opens += row.open;
        if (closed)
            closes += row.close;
    }
    text->insert(at, opens + closes);
}

FuzzMutator::FuzzMutator(uint64_t seed) : state_(seed != 0 ? seed : 1) {}

uint64_t FuzzMutator::Step()
{
    // xorshift64*: small, fast and the same everywhere.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1DULL;
}

uint32_t FuzzMutator::Below(uint32_t limit)
{
    return limit == 0 ? 0 : static_cast<uint32_t>(Step() % limit);
}

void FuzzMutator::Mutate(std::string* text)
{
    std::string& t = *text;
    const uint32_t size = static_cast<uint32_t>(t.size());
    const uint32_t at = Below(size + 1);
    switch (Below(10)) {
    case 0: // flip a byte
        if (size > 0)
            t[Below(size)] = static_cast<char>(Below(256));
        break;
    case 1: // insert a few random bytes
        for (uint32_t n = 1 + Below(8); n > 0; n--)
            t.insert(t.begin() + at, static_cast<char>(Below(256)));
        break;
    case 2: // delete a range
        if (size > 0)
            t.erase(at < size ? at : size - 1, 1 + Below(64));
        break;
    case 3: { // repeat a range
        uint32_t length = Below(size - (at < size ? at : size) + 1) % 512;
        t.insert(at, t.substr(at, length));
        break;
    }
    case 4: { // a hard token
        const char* token = kTokens[Below(sizeof kTokens / sizeof kTokens[0])];
        t.insert(at, token[0] != '\0' ? std::string(token) : std::string(1, '\0'));
        break;
    }
    case 5: // a long run of one byte: over-long lines, names and values
        t.insert(at, std::string(1 + Below(Below(4) == 0 ? 70000 : 600), static_cast<char>(Below(4) == 0 ? 'A' : Below(256))));
        break;
    case 6: { // swap two lines
        size_t a = t.find('\n', Below(size + 1));
        size_t b = t.find('\n', Below(size + 1));
        if (a != std::string::npos && b != std::string::npos && a != b)
            std::swap(t[a], t[b]);
        break;
    }
    case 7: // cut the end
        if (size > 0)
            t.resize(Below(size));
        break;
    case 8: // change the case of a byte
        if (size > 0) {
            char& c = t[Below(size)];
            c = static_cast<char>(isupper(static_cast<unsigned char>(c)) ? tolower(static_cast<unsigned char>(c))
                                                                          : toupper(static_cast<unsigned char>(c)));
        }
        break;
    default: // a digit replaced by another, keeping the shape of numbers
        for (uint32_t tries = 0; tries < 16 && size > 0; tries++) {
            char& c = t[Below(size)];
            if (c >= '0' && c <= '9') {
                c = static_cast<char>('0' + Below(10));
                break;
            }
        }
        break;
    }
}

std::string FuzzMutator::Next(const std::vector<std::string>& samples)
{
    std::string text = samples.empty() ? std::string() : samples[Below(static_cast<uint32_t>(samples.size()))];
    for (uint32_t n = 1 + Below(4); n > 0; n--)
        Mutate(&text);
    return text;
}

std::vector<std::string> FuzzSamplesOf(const std::string& distFolder, const std::string& ext)
{
    std::vector<std::string> samples;
    const std::string folder = ShippedDistFolder(distFolder);
    PlatDirEntry entry;
    PlatDirScan* scan = PlatDirFirst((folder + "\\*").c_str(), &entry);
    if (scan == nullptr)
        return samples;
    do {
        std::string name = entry.name;
        if (name == "." || name == "..")
            continue;
        if (!ext.empty()) {
            if (name.size() < ext.size())
                continue;
            std::string tail = name.substr(name.size() - ext.size());
            bool same = true;
            for (size_t i = 0; i < ext.size(); i++)
                same = same && tolower(static_cast<unsigned char>(tail[i])) == tolower(static_cast<unsigned char>(ext[i]));
            if (!same)
                continue;
        }
        std::string bytes = ReadFileBytes(folder + "\\" + name);
        if (!bytes.empty())
            samples.push_back(bytes);
    } while (PlatDirNext(scan, &entry));
    PlatDirClose(scan);
    return samples;
}
