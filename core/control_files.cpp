// Control files: reading and writing "keyword=value" lines.
#include "control_files.h"

#include <cstdio>
#include <cstring>

#include "fixed_text.h"
#include "messages.h"
#include "path_search.h"
#include "platform.h"

namespace {

constexpr int POPUP = 1;

// fileName + ext. A name cut to the buffer is as long as a whole path may
// be, so with any folder in front it is too long to be found or made: the cut
// never leads to another file, and the cut name still tells the user which
// file failed.
void ComposeName(const char* fileName, const char* ext, char* out, size_t outSize)
{
    TextCopyBounded(out, outSize, fileName);
    TextAppendBounded(out, outSize, ext != nullptr ? ext : "");
}

// Reads one line of at most POBJ_LINE_MAX characters into line (which holds
// POBJ_LINE_MAX + 1 bytes), without its line feed and without a CR in front
// of it. The rest of a longer line is passed over so that it cannot pose as
// a line of its own. False at the end of the file.
bool ReadLine(FILE* file, char* line)
{
    if (fgets(line, POBJ_LINE_MAX + 1, file) == nullptr)
        return false;
    char* feed = strchr(line, '\n');
    if (feed != nullptr) {
        *feed = '\0';
    } else {
        int c;
        while ((c = fgetc(file)) != EOF && c != '\n') {
        }
    }
    size_t length = strlen(line);
    if (length > 0 && line[length - 1] == '\r')
        line[length - 1] = '\0';
    return true;
}

// Empties every buffer of a PObjRead call; false (reported) when one is
// missing.
bool EmptyBuffers(Session* session, int n, char** keywords, char** values)
{
    for (int i = 0; i < n; i++) {
        if (keywords == nullptr || keywords[i] == nullptr) {
            MsgOut(session, "PObjRead: internal error, null keyword pointer.", POPUP, BEEP_ASTERISK);
            return false;
        }
        keywords[i][0] = '\0';
    }
    for (int i = 0; i < n; i++) {
        if (values == nullptr || values[i] == nullptr) {
            MsgOut(session, "PObjRead: internal error, null value pointer", POPUP, BEEP_ASTERISK);
            return false;
        }
        values[i][0] = '\0';
    }
    return true;
}

// Splits a line at its first '=' into keyword buffer and value buffer.
// Nothing is trimmed: blanks around the '=' belong to keyword and value.
bool StoreEntry(Session* session, const char* name, char* line, char* keyword, char* value)
{
    char* equals = strchr(line, '=');
    const char* valueText = "";
    if (equals != nullptr) {
        *equals = '\0';
        valueText = equals + 1;
    }
    if (strlen(line) > static_cast<size_t>(POBJ_KEYWORD_MAX)) {
        MsgOutFmt(session, POPUP, BEEP_ASTERISK,
                  "PObjRead: control file '%s', keyword '%s' exceeds max length allowed.", name, line);
        return false;
    }
    if (strlen(valueText) > static_cast<size_t>(POBJ_VALUE_MAX)) {
        MsgOutFmt(session, POPUP, BEEP_ASTERISK,
                  "PObjRead: control file '%s', keyword '%s' has value which exceeds max length allowed.", name,
                  line);
        return false;
    }
    TextCopyBounded(keyword, POBJ_KEYWORD_SIZE, line);
    TextCopyBounded(value, POBJ_VALUE_SIZE, valueText);
    return true;
}

} // namespace

int PObjRead(Session* session, const char* pathVar, const char* fileName, const char* ext, int n, char** keywords,
             char** values)
{
    if (n < 1)
        return 0;
    if (!EmptyBuffers(session, n, keywords, values))
        return -1;

    char name[PATH_SEARCH_MAX + 1];
    ComposeName(fileName, ext, name, sizeof name);
    FILE* file = FileOpenByPath(session, pathVar, name, "r");
    if (file == nullptr) {
        MsgOutFmt(session, POPUP, BEEP_ASTERISK, "PObjRead: unable to open control file '%s' for read.", name);
        return -1;
    }
    int result = 0;
    MsgReaderBudget budget(session, name);
    char line[POBJ_LINE_MAX + 1];
    for (int i = 0; i < n && ReadLine(file, line); i++) {
        if (!StoreEntry(session, name, line, keywords[i], values[i])) {
            result = -1;
            break;
        }
    }
    fclose(file);
    return result;
}

const char* PObjReadValue(Session* session, const char* pathVar, const char* fileName, const char* ext,
                          const char* keyword, char* value, size_t valueSize)
{
    if (value == nullptr || valueSize == 0)
        return "";
    value[0] = '\0';
    if (keyword == nullptr)
        return value;

    char name[PATH_SEARCH_MAX + 1];
    ComposeName(fileName, ext, name, sizeof name);
    char path[PATH_SEARCH_MAX + 1];
    PathSearchFile(session, pathVar, name, path, sizeof path);
    if (path[0] == '\0')
        return value;
    FILE* file = PlatFileOpenShared(path, "r");
    if (file == nullptr)
        return value;

    size_t keywordLength = strlen(keyword);
    char line[POBJ_LINE_MAX + 1];
    while (ReadLine(file, line)) {
        if (strncmp(line, keyword, keywordLength) == 0 && line[keywordLength] == '=') {
            TextCopyBounded(value, valueSize, line + keywordLength + 1);
            break;
        }
    }
    fclose(file);
    return value;
}

int PObjWrite(Session* session, const char* pathVar, const char* fileName, const char* ext, int n,
              const char* const* keywords, const char* const* values)
{
    if (n < 1)
        return 0;
    char name[PATH_SEARCH_MAX + 1];
    ComposeName(fileName, ext, name, sizeof name);
    FILE* file = FileOpenByPath(session, pathVar, name, "w");
    if (file == nullptr) {
        MsgOutFmt(session, POPUP, BEEP_ASTERISK, "PObjWrite: unable to open control file '%s' for write.", name);
        return -1;
    }
    // The pointers are checked as the lines go out, so the lines before a
    // missing one are kept in the file.
    int result = 0;
    for (int i = 0; i < n; i++) {
        if (keywords == nullptr || keywords[i] == nullptr) {
            MsgOut(session, "PObjWrite: internal error, null keyword pointer.", POPUP, BEEP_ASTERISK);
            result = -1;
            break;
        }
        if (values == nullptr || values[i] == nullptr) {
            MsgOut(session, "PObjWrite: internal error, null value pointer.", POPUP, BEEP_ASTERISK);
            result = -1;
            break;
        }
        fprintf(file, "%s=%s\n", keywords[i], values[i]);
    }
    fclose(file);
    return result;
}
