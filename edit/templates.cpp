// TEMPLATE, its dialog's two halves and the insertion of a template file.
#include "edit/templates.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/colorize.h"
#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/front_end.h"
#include "core/line_record.h"
#include "core/messages.h"
#include "core/path_search.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"

namespace {

constexpr int kPopup = 1;
constexpr const char* kMarker = "%cursor%";
constexpr size_t kMarkerLength = 8;
constexpr int kReadChunk = 256;

const char* Binding(const EditTask* task)
{
    return task->profile != nullptr ? task->profile->templ : "";
}

bool NoBinding(EditTask* task)
{
    if (Binding(task)[0] != '\0')
        return false;
    TaskMessageFmt(task, kPopup, BEEP_EXCLAMATION, "No template binding specified for file type %s",
                   task->profile != nullptr ? task->profile->name : "");
    return true;
}

std::string UpperName(const char* fileName)
{
    std::string name(fileName, strcspn(fileName, "."));
    for (char& c : name)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return name;
}

// The folders of a ';'-separated list.
std::vector<std::string> Folders(const char* list)
{
    std::vector<std::string> out;
    std::string folder;
    for (const char* p = list; ; p++) {
        if (*p == ';' || *p == '\0') {
            while (!folder.empty() && folder.back() == ' ')
                folder.pop_back();
            if (!folder.empty())
                out.push_back(folder);
            folder.clear();
            if (*p == '\0')
                break;
        } else if (!(folder.empty() && *p == ' ')) {
            folder += *p;
        }
    }
    return out;
}

bool IsBlankLine(const std::string& s)
{
    return s.find_first_not_of(' ') == std::string::npos;
}

LineRecord* NewTemplateLine(EditTask* task, const std::string& text, LineRecord* before)
{
    LineRecord* line = LineNew(task, text.data(), static_cast<int32_t>(text.size()));
    if (line == nullptr)
        return nullptr;
    LineSetType(line, LINE_DATA);
    LineSetVisible(line, 1);
    // An ordinary new line: journaled for UNDO, the file marked modified.
    TaskInsertLineBefore(task, before, line);
    LineColorize(task, line);
    const FileProfile* profile = task->profile;
    if (profile != nullptr && profile->numberAuto == NUMAUTO_NONE)
        TaskSetRenumberPending(task, 1);
    else if (profile != nullptr && profile->numberAuto == NUMAUTO_INCR && TaskNumberType(task) != NUMTYPE_NONE)
        LineRenumber(task, line);
    return line;
}

} // namespace

std::vector<std::string> TemplateNames(Session* session, const char* binding)
{
    std::vector<std::string> names;
    for (const std::string& folder : Folders(VarGetValue(session, "ZPATH.TEMPLATES"))) {
        std::string pattern = folder;
        if (pattern.back() != '\\')
            pattern += '\\';
        pattern += binding;
        pattern += "\\*.TPL";
        std::vector<std::string> here;
        PlatDirEntry entry;
        PlatDirScan* scan = PlatDirFirst(pattern.c_str(), &entry);
        for (bool more = scan != nullptr; more; more = PlatDirNext(scan, &entry))
            if ((entry.attributes & PLAT_ATTR_DIRECTORY) == 0)
                here.push_back(UpperName(entry.name));
        if (scan != nullptr)
            PlatDirClose(scan);
        std::sort(here.begin(), here.end());
        for (const std::string& name : here)
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
    }
    return names;
}

int TemplateInsert(EditTask* task, const char* name)
{
    if (task == nullptr || NoBinding(task))
        return -1;
    LineRecord* cursorLine = TaskCursorLine(task);
    const int32_t pw = TaskPrefixWidth(task);
    if (cursorLine == nullptr || TaskCursorCol(task) <= pw) {
        TaskMessage(task, "Cursor must be in text area.", kPopup, BEEP_EXCLAMATION);
        return -1;
    }
    std::string relative = std::string(Binding(task)) + "\\" + (name != nullptr ? name : "") + ".tpl";
    FILE* file = FileOpenByPath(TaskSession(task), "ZPATH.TEMPLATES", relative.c_str(), "r");
    if (file == nullptr) {
        TaskMessageFmt(task, kPopup, BEEP_EXCLAMATION, "Unable to load template '%s'", relative.c_str());
        return -1;
    }
    const int32_t row = TaskCursorRow(task);
    const std::string indent(static_cast<size_t>(std::max(TaskCursorDataCol(task) - 1, 0)), ' ');
    const int32_t maxRec = TaskMaxRecLen(task);
    const bool fixed = TaskRecfm(task) == RECFM_FIXED;
    const int32_t numberType = TaskNumberType(task);
    const bool cardImage = maxRec == 80 && (numberType == NUMTYPE_COBOL || numberType == NUMTYPE_STANDARD ||
                                            numberType == NUMTYPE_COBSTD);
    bool markerFound = false;
    int32_t markerLine = 0, markerPos = 0, inserted = 0;
    char chunk[kReadChunk];
    std::string text;
    while (fgets(chunk, sizeof chunk, file) != nullptr) {
        text = chunk;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        std::string lineText = indent;
        if (!markerFound) {
            const size_t at = text.find(kMarker);
            if (at != std::string::npos) {
                markerFound = true;
                markerLine = inserted;
                markerPos = static_cast<int32_t>(indent.size() + at);
                text.erase(at, kMarkerLength);
            }
        }
        lineText += text.empty() ? std::string(" ") : text;
        if (static_cast<int32_t>(lineText.size()) > maxRec) {
            lineText.resize(static_cast<size_t>(maxRec));
            TaskMessage(task, "Template line exceeds max record length, truncated.", kPopup, BEEP_EXCLAMATION);
        }
        if (fixed && static_cast<int32_t>(lineText.size()) < maxRec)
            lineText.append(static_cast<size_t>(maxRec) - lineText.size(), ' ');
        else if (cardImage && lineText.size() < 80)
            lineText.append(80 - lineText.size(), ' ');
        if (NewTemplateLine(task, lineText, cursorLine) == nullptr)
            break;
        inserted++;
    }
    fclose(file);
    if (TaskRenumberPending(task))
        TaskRenumberRecords(task);
    TaskFrameFill(task);
    TaskSetCursorRow(task, row);
    if (markerFound) {
        TaskSetCursorRow(task, row + markerLine);
        TaskSetCursorCol(task, pw + markerPos + 1 - TaskLeftColumn(task));
    }
    TaskNextChangeGen(task);
    TaskSetCaretPending(task, 1);
    TaskSetRepaint(task, 1);
    return 0;
}

void DlgTemplate(Session* session)
{
    if (session == nullptr)
        return;
    EditTask* task = SessCurrentTask(session);
    if (task == nullptr) {
        MsgOut(session, "No task active, command ignored.", kPopup, BEEP_EXCLAMATION);
        return;
    }
    const char* path = VarGetValue(session, "ZPATH.TEMPLATES");
    if (path == nullptr || path[0] == '\0') {
        MsgOut(session, "No path set for templates, check menu OPTIONS, item PATHS.", kPopup, BEEP_EXCLAMATION);
        return;
    }
    if (NoBinding(task))
        return;
    const std::vector<std::string> names = TemplateNames(session, Binding(task));
    if (names.empty()) {
        MsgOutFmt(session, kPopup, BEEP_EXCLAMATION, "No '*.TPL' files found in path '%s'", path);
        return;
    }
    char variable[64];
    for (size_t i = 0; i < names.size(); i++) {
        snprintf(variable, sizeof variable, "Template.List.%zu", i + 1);
        VarSetValue(session, variable, names[i].c_str());
    }
    VarSetInt(session, "Template.List.0", static_cast<int32_t>(names.size()));
    VarSetValue(session, "Template.List.Top", "0");
    VarSetValue(session, "Template.List.Reply.0", "0");
    VarSetValue(session, "Template.Popup.0", "1");
    VarSetValue(session, "Template.Popup.1", "Insert");
    VarSetValue(session, "Template.Popup.Reply", "");
    FrontEnd* fe = session->frontEnd;
    if (fe == nullptr)
        return;
    const int result = fe->DialogRun(session, "template");
    if (result == DIALOG_BUTTON)
        DlgTemplateReply(session);
    else if (result == DIALOG_HELP)
        fe->RunCommand(session, "HELP", 1);
    else if (result == DIALOG_CANCELLED || result == DIALOG_RETURN)
        fe->FrameResume(session);
}

void DlgTemplateReply(Session* session)
{
    if (session == nullptr)
        return;
    FrontEnd* fe = session->frontEnd;
    const char* count = VarGetValue(session, "Template.List.Reply.0");
    if (count != nullptr && strcmp(count, "1") == 0) {
        if (fe != nullptr)
            fe->FrameResume(session);
        EditTask* task = SessCurrentTask(session);
        if (task != nullptr)
            TemplateInsert(task, VarGetValue(session, "Template.List.Reply.1"));
        return;
    }
    const bool none = count == nullptr || count[0] == '\0' || strcmp(count, "0") == 0;
    MsgOut(session, none ? "Must select one template." : "Only allowed to select one template.", kPopup,
           BEEP_ASTERISK);
    if (fe != nullptr) {
        fe->FramePop(session);
        fe->RunCommand(session, "DIALOG TEMPLATE", 1);
    }
}

int CmdTemplate(EditTask* task, const char* operands)
{
    if (task == nullptr)
        return -1;
    if (TaskIsBrowse(task)) {
        TaskMessage(task, "In BROWSE, no modify allowed", kPopup, BEEP_EXCLAMATION);
        return -1;
    }
    std::string name = operands != nullptr ? operands : "";
    name.erase(0, std::min(name.find_first_not_of(' '), name.size()));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    if (!name.empty())
        return TemplateInsert(task, name.c_str());
    Session* session = TaskSession(task);
    if (session != nullptr && SessIs3270(session)) {
        char position[32];
        snprintf(position, sizeof position, "%d,%d", TaskCursorCol(task), TaskCursorRow(task));
        VarSetValue(session, "ZEDITPOS", position);
    }
    DlgTemplate(session);
    return 0;
}
