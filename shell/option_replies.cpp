// General options, search paths and the open-a-file checks.
#include "shell/option_replies.h"

#include "core/messages.h"
#include "core/path_search.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "shell/frame_view.h"

// --- general options ---

void GenOptShow(Session* session, const OptionCopyRow* rows, size_t count, OptionSetBoolFn setBool)
{
    for (size_t i = 0; i < count; i++) {
        const std::string value = VarGetValue(session, rows[i].setting);
        setBool(session, rows[i].field, value.c_str());
    }
}

void GenOptStore(Session* session, const OptionCopyRow* rows, size_t count, OptionGetBoolFn getBool)
{
    for (size_t i = 0; i < count; i++) {
        const std::string value = getBool(session, rows[i].field);
        VarSetValue(session, rows[i].setting, value.c_str());
        VarSetPersist(session, rows[i].setting, 1);
    }
    // Read only after the loop, so a value the rows have just stored for this setting is the one
    // that takes effect.
    SessSetCooperation(session, VarIsTrue(session, "ZSESSIONCOOPERATION") ? 1 : 0);
    // With no frame view nothing is written here; the settings are then only held in the session,
    // marked persistent.
    if (FrameView* view = FrameViewGet())
        view->ProfileWrite(session);
}

// --- search paths ---

int PathListCheck(Session* session, const char* list, int popup)
{
    // A null list counts as an empty one and is valid, as the loop never runs.
    const std::string all = list != nullptr ? list : "";
    size_t start = 0;
    while (start < all.size()) {
        const size_t end = all.find(';', start);
        const std::string element = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // For "C:\A;D:\B" the first pass takes "C:\A" and moves start to 5, and the second takes
        // "D:\B" and moves it to 9, the size, which ends the loop. One trailing semicolon is
        // therefore accepted, but "C:\A;;D:\B" yields an empty element and is refused.
        start = end == std::string::npos ? all.size() : end + 1;
        // Elements longer than a path can be are not valid paths.
        const bool exists = !element.empty() && element.size() <= PATH_SEARCH_MAX &&
                            (PlatIsDirectory(element.c_str()) || PlatFileExists(element.c_str()));
        if (!exists) {
            MsgOutFmt(session, popup, BEEP_EXCLAMATION, "'%.255s' is not a valid path.", element.c_str());
            return 0;
        }
    }
    return 1;
}

void PathsShow(Session* session, const OptionCopyRow* rows, size_t count)
{
    for (size_t i = 0; i < count; i++) {
        const std::string value = VarGetValue(session, rows[i].setting);
        VarSetValue(session, rows[i].field, value.c_str());
    }
}

bool PathsStore(Session* session, const OptionCopyRow* rows, size_t count, int popup)
{
    bool all = true;
    for (size_t i = 0; i < count; i++) {
        const std::string value = VarGetValue(session, rows[i].field);
        if (PathListCheck(session, value.c_str(), popup) != 1) {
            all = false;
            // Carries on so that later rows are still checked and stored: with a bad second list
            // out of three, the first and third are saved and the result is false.
            continue;
        }
        VarSetValue(session, rows[i].setting, value.c_str());
        VarSetPersist(session, rows[i].setting, 1);
    }
    return all;
}

// --- open a file ---

void FileOpenShow(Session* session)
{
    std::string path = VarGetValue(session, "ZDSNPATH");
    if (path.empty()) {
        char cwd[PLAT_PATH_MAX];
        // The buffer is used only on success; otherwise the path stays empty, which FileOpenTarget
        // refuses.
        if (PlatCurrentDirectory(cwd, sizeof cwd))
            path = cwd;
    }
    VarSetValue(session, "FileOpen.Path", path.c_str());
    if (VarGetValue(session, "FileOpen.Browse")[0] == '\0')
        VarSetValue(session, "FileOpen.Browse", "FALSE");
}

std::string FileOpenTarget(Session* session, const char* wildcardMessage, int popup)
{
    const std::string path = VarGetValue(session, "FileOpen.Path");
    std::string name = VarGetValue(session, "FileOpen.Name");
    const size_t first = name.find_first_not_of(' ');
    // Two blanks before "a.txt" give first = 2 and the name "a.txt". A name of blanks alone finds
    // no position and must become empty here, because substr would throw on npos. Trailing blanks
    // stay.
    name = first == std::string::npos ? "" : name.substr(first);
    VarSetValue(session, "FileOpen.Name", name.c_str());
    // The first failing test wins, so an empty path is reported even if the name is empty too.
    const char* refusal = nullptr;
    if (path.empty())
        refusal = "PATH must be specified.";
    else if (name.empty())
        refusal = "NAME must be specified.";
    else if (name.find_first_of("*?") != std::string::npos)
        refusal = wildcardMessage;
    if (refusal != nullptr) {
        MsgOut(session, refusal, popup, BEEP_ASTERISK);
        return "";
    }
    // Calling back() needs a non-empty path, which the refusal above guarantees. Both "C:\T" and
    // "C:\T\" give "C:\T\a.txt".
    return path.back() == '\\' ? path + name : path + '\\' + name;
}
