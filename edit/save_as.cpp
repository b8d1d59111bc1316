// SAVEAS: every check comes before anything is written, and the existing
// target is only replaced by the save itself, which puts the new contents in
// its place once they are written.
#include "edit/save_as.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/edit_file.h"
#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/file_vars.h"
#include "core/fixed_text.h"
#include "core/front_end.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"

namespace {

constexpr int kPopup = 1;

void Refuse(EditTask* task, const char* text)
{
    TaskMessage(task, text, kPopup, BEEP_EXCLAMATION);
}

std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

// What differs between the programs: the refusals' texts, the caption of
// the question, and where a relative name goes. ryxgui takes a name without
// a backslash into the file's folder; ryx3270 every name that is not
// absolute ("X:\" or "\\" first).
struct SaveAsTexts {
    const char* fileType;
    const char* directory;
    const char* caption;
    bool joinRelative;
    // ryx3270's messages stand on its STATUS row; the refused type change
    // is one the user acknowledges in a box.
    bool fileTypeBox;
};

constexpr SaveAsTexts kTextsGui = {"Not allowed to specify different file type, use rename.",
                                   "Target file is a directory, please provide file name.", "RYX/QF", false, false};
constexpr SaveAsTexts kTexts3270 = {"SAVEAS: not allowed to change file type, use rename",
                                    "SAVEAS: target file is directory, provide file name", "RYX3270", true, true};

const SaveAsTexts& TextsOf(const Session* session)
{
    return session != nullptr && SessIs3270(session) ? kTexts3270 : kTextsGui;
}

bool IsAbsolute(const std::string& name)
{
    return (name.size() >= 3 && isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':' && name[2] == '\\') ||
           name.compare(0, 2, "\\\\") == 0;
}

// The name as a full path: a relative one goes after the file's folder.
std::string FullName(EditTask* task, const std::string& name, const SaveAsTexts& texts)
{
    const bool relative = texts.joinRelative ? !IsAbsolute(name) : name.find('\\') == std::string::npos;
    if (!relative)
        return name;
    std::string directory = task->directory;
    if (!directory.empty() && directory.back() != '\\')
        directory += '\\';
    return directory + name;
}

// The new full name; empty when the user cancelled the dialog or the
// front end showed a panel of its own that asks for it.
std::string NewName(EditTask* task, const char* operands)
{
    Session* session = TaskSession(task);
    std::string name = operands != nullptr ? operands : "";
    name.erase(0, std::min(name.find_first_not_of(' '), name.size()));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    if (!name.empty())
        return FullName(task, name, TextsOf(session));
    if (session == nullptr || session->frontEnd == nullptr ||
        session->frontEnd->MissingFileName(session, "SAVEAS") != NAME_ASK_HERE)
        return "";
    std::string directory = task->directory;
    if (directory.empty())
        directory = SessInstallRoot(session)[0] != '\0' ? SessInstallRoot(session) : "C:\\";
    const std::string pattern = std::string("*.") + (task->extension[0] != '\0' ? task->extension : "*");
    char chosen[PATH_TEXT_MAX + 1] = "";
    if (session->frontEnd->CommonOpenDialog(session, "Navigate to directory, specify new file name (ESC to cancel)",
                                            directory.c_str(), pattern.c_str(), chosen, sizeof chosen, 0) != 1)
        return "";
    return chosen;
}

} // namespace

int CmdSaveAs(EditTask* task, const char* operands)
{
    if (task == nullptr)
        return -1;
    Session* session = TaskSession(task);
    const SaveAsTexts& texts = TextsOf(session);
    const std::string target = NewName(task, operands);
    if (target.empty())
        return -1;
    if (target.size() > TASK_TEXT_FIELD) {
        TaskMessageFmt(task, kPopup, BEEP_EXCLAMATION, "Invalid file specification: '%s'", target.c_str());
        return -1;
    }
    // The task's own name: a plain SAVE.
    if (Upper(target) == Upper(task->fileName))
        return EditFileSave(task, 0);
    // The file type is checked before the overwrite question: a target that
    // cannot be taken is not offered for overwriting.
    const bool directory = PlatFileExists(target.c_str()) && PlatIsDirectory(target.c_str());
    char profileName[PROF_NAME_MAX + 1];
    FileProfileNameForFile(session, target.c_str(), profileName);
    if (!directory && (task->profile == nullptr || Upper(profileName) != Upper(task->profile->name))) {
        if (texts.fileTypeBox)
            MsgOutPopup(session, texts.fileType);
        else
            Refuse(task, texts.fileType);
        return -1;
    }
    if (PlatFileExists(target.c_str())) {
        if (directory) {
            Refuse(task, texts.directory);
            return -1;
        }
        if (session == nullptr || session->frontEnd == nullptr)
            return -1;
        if (session->frontEnd->Ask(session, "File already exists, OK to overwrite it?", texts.caption, ASK_OK_CANCEL) !=
            ANSWER_OK)
            return -1;
    }

    EditFileReadAll(task);
    // A task whose load was cut short (ESC, or a failure while reading) has
    // nothing complete to write. A file that only could not be opened for
    // writing (held by another program, read-only) is whole: SAVEAS is the
    // way to keep its changes.
    if (task->reader != nullptr && task->reader->loadCut) {
        EditFileTellSaveDisabled(task);
        return -1;
    }
    EditFileClose(task);
    const std::string oldName = task->fileName;
    const int32_t oldBrowse = task->browse;
    const int32_t oldPrefix = task->prefixWidth;
    const uint64_t oldTime = task->reader != nullptr ? task->reader->fileTime : 0;
    const int32_t oldLoadState = TaskLoadState(task);
    const int32_t oldSaveOffWhy = task->saveOffWhy;
    TaskSetFileName(task, target.c_str());
    task->browse = 0;
    TaskSetLoadState(task, 1);
    task->saveOffWhy = SAVE_OFF_UNSAID;
    if (session != nullptr)
        task->prefixWidth = std::clamp(VarGetInt(session, "ZLCMDCOLS.EDIT"), 0, 9);
    if (task->reader != nullptr)
        task->reader->fileTime = 0;
    if (EditFileSave(task, 0) != 0) {
        // Nothing was written under the new name: the task stays as it was.
        TaskSetFileName(task, oldName.c_str());
        task->browse = oldBrowse;
        task->prefixWidth = oldPrefix;
        TaskSetLoadState(task, oldLoadState);
        task->saveOffWhy = oldSaveOffWhy;
        if (task->reader != nullptr)
            task->reader->fileTime = oldTime;
        return -1;
    }
    if (session != nullptr && session->frontEnd != nullptr) {
        session->frontEnd->TaskGone(session, oldName.c_str());
        session->frontEnd->TaskShown(task);
        task->shownOpen = 1;
        session->frontEnd->TitleFromTask(session);
    }
    if (session != nullptr)
        SetFileNameVars(session, task->fileName);
    TaskSetCaretPending(task, 1);
    TaskSetRepaint(task, 1);
    return 0;
}
