// EXPORT, CREATE and REPLACE.
#include "edit/file_export.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/fixed_text.h"
#include "core/front_end.h"
#include "core/line_record.h"
#include "core/paths.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/clipboard.h"
#include "edit/line_commands.h"
#include "edit/line_workers.h"
#include "edit/selection.h"

namespace {

constexpr int kPopup = 1;
constexpr const char* kExportTemp = ".$ryxexp$";

void Refuse(EditTask* task, const char* text)
{
    TaskMessage(task, text, kPopup, BEEP_EXCLAMATION);
}

const char* KindWord(int kind)
{
    return kind == EXPORT_CREATE ? "CREATE" : kind == EXPORT_REPLACE ? "REPLACE" : "EXPORT";
}

// The name the user gives in the file dialog; false when cancelled.
bool AskName(EditTask* task, int kind, char* out, size_t outSize)
{
    Session* session = TaskSession(task);
    if (session == nullptr || session->frontEnd == nullptr)
        return false;
    char title[96];
    snprintf(title, sizeof title, "Navigate to directory, specify %s file name (ESC to cancel)", KindWord(kind));
    return session->frontEnd->CommonOpenDialog(session, title, task->directory, "?file-name?", out, outSize, 0) == 1;
}

// Writes the lines whole into an open file; false when a write failed.
bool WriteLines(EditTask* task, PlatFile* file, LineRecord* first, LineRecord* last)
{
    const FileProfile* profile = task->profile;
    const bool fixed = TaskRecfm(task) == RECFM_FIXED;
    const int32_t maxRec = TaskMaxRecLen(task);
    const bool pad = profile != nullptr && profile->padBlanks != 0;
    std::string out;
    for (LineRecord* l = first; l != nullptr; l = l == last ? nullptr : LineBelow(l)) {
        if (!LineIsData(l))
            continue;
        if (pad && LineGetLength(l) < maxRec)
            LinePadToLength(task, l, maxRec);
        out.assign(l->text != nullptr ? l->text : "", static_cast<size_t>(LineGetLength(l)));
        // Fixed records have no line ends: each record is written whole, so
        // that the next one starts at its own offset.
        if (fixed && static_cast<int32_t>(out.size()) < maxRec)
            out.append(static_cast<size_t>(maxRec - static_cast<int32_t>(out.size())), ' ');
        if (!fixed)
            out += "\r\n";
        if (PlatFileWrite(file, out.data(), static_cast<int64_t>(out.size())) != static_cast<int64_t>(out.size()))
            return false;
    }
    return true;
}

// The checks on an existing target; false when the command ends.
bool TargetAllowed(EditTask* task, const char* path, int kind, bool* existed)
{
    *existed = PlatFileExists(path);
    if (!*existed)
        return true;
    if (PlatIsDirectory(path)) {
        Refuse(task, "Can not export to directory.");
        return false;
    }
    if (kind == EXPORT_CREATE) {
        Refuse(task, "File exists, can not CREATE.");
        return false;
    }
    if (kind == EXPORT_EXPORT) {
        Session* session = TaskSession(task);
        char question[PATH_TEXT_MAX + 40];
        snprintf(question, sizeof question, "%s already exists, replace it?", path);
        if (session == nullptr || session->frontEnd == nullptr ||
            session->frontEnd->Ask(session, question, SessIs3270(session) ? "RYX3270" : "RYX/QF", ASK_OK_CANCEL) !=
                ANSWER_OK)
            return false;
    }
    return true;
}

// How the front end takes a missing name.
int MissingNameRoute(EditTask* task, const char* command)
{
    Session* session = TaskSession(task);
    if (session == nullptr || session->frontEnd == nullptr)
        return NAME_NO_DIALOG;
    return session->frontEnd->MissingFileName(session, command);
}

int WriteSelection(EditTask* task, const char* name, int kind)
{
    char chosen[PATH_TEXT_MAX + 1] = "";
    if (name == nullptr || name[0] == '\0') {
        const int route = MissingNameRoute(task, KindWord(kind));
        if (route == NAME_PANEL_SHOWN)
            return -1;
        // Without a file dialog the name is the file's folder, which the
        // checks below refuse as a folder.
        if (route == NAME_NO_DIALOG)
            TextCopyBounded(chosen, sizeof chosen, task->directory);
        else if (!AskName(task, kind, chosen, sizeof chosen))
            return -1;
        name = chosen;
    }
    char path[PATH_TEXT_MAX + 1];
    if (PathMakeAbsolute(task->directory, name, path, sizeof path) < 0 || path[0] == '\0') {
        Refuse(task, "EXPORT: unable to open file for write.");
        return -1;
    }
    bool existed = false;
    if (!TargetAllowed(task, path, kind, &existed))
        return -1;
    if (!TaskHasSelection(task)) {
        Refuse(task, "Use mouse or ZZ line command to make a selection before invoking EXPORT");
        return -1;
    }
    std::string temp = std::string(path) + kExportTemp;
    PlatFile* file = PlatFileOpen(temp.c_str(), PLAT_ACCESS_WRITE, PLAT_SHARE_NONE, PLAT_CREATE_ALWAYS);
    if (file == nullptr) {
        Refuse(task, "EXPORT: unable to open file for write.");
        return -1;
    }
    const bool written = WriteLines(task, file, TaskSelection(task), SelectionLastLine(task));
    PlatFileClose(file);
    const bool placed = written && (existed ? PlatFileReplace(temp.c_str(), path) : PlatFileMove(temp.c_str(), path));
    if (!placed) {
        PlatFileDelete(temp.c_str());
        Refuse(task, kind == EXPORT_REPLACE && existed ? "Unable to delete existing file, can not REPLACE."
                                                       : "EXPORT: unable to open file for write.");
        return -1;
    }
    if (Session* session = TaskSession(task); session != nullptr && session->frontEnd != nullptr)
        session->frontEnd->FileWritten(session, path);
    TaskMessage(task, existed ? "File replaced" : "File created", 0, BEEP_NONE);
    return 0;
}

void BlankPrefix(LineRecord* line)
{
    if (line != nullptr)
        LineSetPrefixCmd(line, "");
}

// The name of the operand text: trailing blanks go, and a name in double
// or single quotes (as the panels of ryx3270 give it) is the text inside.
std::string Trimmed(const char* operands)
{
    std::string name = operands != nullptr ? operands : "";
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    if (name.size() >= 2 && (name[0] == '"' || name[0] == '\'') && name.back() == name[0])
        name = name.substr(1, name.size() - 2);
    return name;
}

// A name missing: true when the front end showed its own panel for it.
bool PanelShown(EditTask* task, const std::string& name, const char* command)
{
    return name.empty() && MissingNameRoute(task, command) == NAME_PANEL_SHOWN;
}

} // namespace

int CmdExport(EditTask* task, const char* name, int kind)
{
    if (task == nullptr)
        return -1;
    const int result = WriteSelection(task, name, kind);
    SelectionReset(task);
    return result;
}

int CmdExportCommand(EditTask* task, const char* operands)
{
    return CmdExport(task, Trimmed(operands).c_str(), EXPORT_EXPORT);
}

int BlockWriteFile(EditTask* task, const char* name, int kind)
{
    if (task == nullptr)
        return -1;
    const int blockIndex = task->blockPairs[LBLOCK_COPY].first != nullptr   ? LBLOCK_COPY
                           : task->blockPairs[LBLOCK_MOVE].first != nullptr ? LBLOCK_MOVE
                                                                            : -1;
    const LinePair block = blockIndex >= 0 ? task->blockPairs[blockIndex] : LinePair{nullptr, nullptr};
    if (block.first == nullptr || block.last == nullptr) {
        // A half-made block goes: the command waits for a whole one.
        if (blockIndex >= 0) {
            BlankPrefix(block.first);
            task->blockPairs[blockIndex] = LinePair{nullptr, nullptr};
        }
        task->writeKind = kind;
        TextCopyBounded(task->writeFileName, sizeof task->writeFileName, name != nullptr ? name : "");
        task->writeWaiting = 1;
        TaskMessage(task, kind == EXPORT_REPLACE ? "REPLACE waiting for CC or MM block." : "CREATE waiting for CC or MM block.",
                    0, BEEP_ASTERISK);
        TaskSetRepaint(task, 1);
        return 0;
    }
    task->writeWaiting = 0;
    // The block in file order, ending on the last hidden line of a run.
    LineRecord* first = block.first;
    LineRecord* last = block.last;
    for (LineRecord* l = last; l != nullptr; l = LineBelow(l)) {
        if (l == first) {
            std::swap(first, last);
            break;
        }
    }
    last = LineRangeEnd(last);
    SelectionReset(task);
    SelectWholeLines(task, first, last);
    const int result = CmdExport(task, name, kind);
    TaskSetRepaint(task, 1);
    // A refused or cancelled write leaves the block as it was, marks and
    // all, for the next CREATE or REPLACE; a written one is used up.
    if (result != 0)
        return result;
    BlankPrefix(block.first);
    BlankPrefix(block.last);
    task->blockPairs[blockIndex] = LinePair{nullptr, nullptr};
    if (blockIndex == LBLOCK_MOVE) {
        SelectWholeLines(task, first, last);
        SelectionDelete(task);
    }
    return result;
}

int CmdCreate(EditTask* task, const char* operands)
{
    const std::string name = Trimmed(operands);
    if (task == nullptr || PanelShown(task, name, "CREATE"))
        return task == nullptr ? -1 : 0;
    return BlockWriteFile(task, name.c_str(), EXPORT_CREATE);
}

int CmdReplace(EditTask* task, const char* operands)
{
    const std::string name = Trimmed(operands);
    if (task == nullptr || PanelShown(task, name, "REPLACE"))
        return task == nullptr ? -1 : 0;
    return BlockWriteFile(task, name.c_str(), EXPORT_REPLACE);
}
