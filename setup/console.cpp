/*
 * Writes each message through at once and reads answer lines of any length; the streams belong to
 * the caller and are not closed here.
 */
#include "setup/console.h"

#include <windows.h>

#include <cstdarg>
#include <cstdlib>

namespace ryx::setup {

void Console::Print(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vfprintf(out_, format, args);
    va_end(args);
    std::fflush(out_);
}

bool Console::ReadAnswer(std::string& answer)
{
    answer.clear();
    char piece[256];
    bool readAny = false;
    // A line longer than 255 characters arrives in several pieces, so reading goes on until one
    // ends in a line feed.
    while (std::fgets(piece, sizeof piece, in_) != nullptr) {
        readAny = true;
        answer += piece;
        if (!answer.empty() && answer.back() == '\n')
            break;
    }
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r'))
        answer.pop_back();
    return readAny;
}

void Console::Clear()
{
    DWORD mode = 0;
    if (out_ == stdout && GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode))
        std::system("cls");
}

}  // namespace ryx::setup
