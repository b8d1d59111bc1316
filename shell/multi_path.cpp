// The multi-path folder list.
#include "shell/multi_path.h"

#include <string>

#include "core/front_end.h"
#include "core/messages.h"
#include "core/path_search.h"
#include "core/session.h"
#include "core/variables.h"

namespace {

// Keeps an ordered folder list in numbered session variables, with the count in slot 0 and the
// folders from slot 1. MultPathList turns the slots into a vector, and removal works on that
// vector before MultPathStore writes it back. Rows from the dialog reach MultPathStore only after
// the folder check, while a move to the top writes the slots itself by way of a second, mirrored
// set. The count decides how much of the list exists, so it has to be set again whenever the
// length changes.
std::string Slot(const char* stem, size_t i)
{
    return std::string(stem) + "." + std::to_string(i);
}

} // namespace

std::vector<std::string> MultPathList(Session* session)
{
    std::vector<std::string> folders;
    int count = VarGetInt(session, "ZMULT.PATH.0");
    for (int i = 1; i <= count; i++)
        folders.push_back(VarGetValue(session, Slot("ZMULT.PATH", static_cast<size_t>(i)).c_str()));
    return folders;
}

void MultPathStore(Session* session, const std::vector<std::string>& folders)
{
    for (size_t i = 0; i < folders.size(); i++) {
        std::string name = Slot("ZMULT.PATH", i + 1);
        VarSetValue(session, name.c_str(), folders[i].c_str());
        VarSetPersist(session, name.c_str(), 1);
    }
    // Slots beyond the new length are not cleared: going from five folders to three leaves .4 and
    // .5 filled, and only this count hides them.
    VarSetInt(session, "ZMULT.PATH.0", static_cast<int32_t>(folders.size()));
    VarSetPersist(session, "ZMULT.PATH.0", 1);
}

void MultPathRemove(Session* session, const char* path)
{
    std::vector<std::string> kept;
    for (const std::string& folder : MultPathList(session))
        if (folder != path)
            kept.push_back(folder);
    // An already empty list ends up here too, so after a removal the list holds at least one
    // entry.
    if (kept.empty())
        kept.push_back(SessInstallRoot(session));
    MultPathStore(session, kept);
}

void MultPathMoveTop(Session* session, const char* path)
{
    std::vector<std::string> folders = MultPathList(session);
    if (!folders.empty() && folders[0] == path) {
        MsgOutFmt(session, 1, BEEP_ASTERISK, "'%s' already at top of list", path);
        return;
    }
    bool listed = false;
    for (const std::string& folder : folders)
        listed = listed || folder == path;
    // Without this check, a path that is not in the list would be added at the top by the code
    // below.
    if (!listed)
        return;
    // With A, B, C, B and path B, the order becomes B, A, C: repeats of the path collapse into
    // one, which is why the count is written again at the end.
    std::vector<std::string> order = {path};
    for (const std::string& folder : folders)
        if (folder != path)
            order.push_back(folder);
    for (size_t i = 0; i < order.size(); i++)
        VarSetValue(session, Slot("ZMULT.PATH.MIRROR", i + 1).c_str(), order[i].c_str());
    for (size_t i = 0; i < order.size(); i++) {
        std::string mirror = VarGetValue(session, Slot("ZMULT.PATH.MIRROR", i + 1).c_str());
        VarSetValue(session, Slot("ZMULT.PATH", i + 1).c_str(), mirror.c_str());
        VarSetPersist(session, Slot("ZMULT.PATH", i + 1).c_str(), 1);
    }
    VarSetInt(session, "ZMULT.PATH.0", static_cast<int32_t>(order.size()));
}

int MultPathFromRows(Session* session, const std::vector<std::string>& rows)
{
    std::vector<std::string> valid;
    int invalid = 0;
    for (const std::string& row : rows) {
        if (!row.empty() && IsDirectory(session, row.c_str())) {
            valid.push_back(row);
            continue;
        }
        // An empty row is reported and counted as well.
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "'%s' is not a valid path", row.c_str());
        invalid++;
    }
    if (!valid.empty())
        MultPathStore(session, valid);
    return invalid;
}
