// TEMPLATE and the insertion of a template file.
#include "edit/templates.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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
#include "edit/cursor.h"

namespace {

// Turns a template file into new lines above the cursor line, and builds the list of template
// names for a dialog. CmdTemplate turns away BROWSE tasks and trims the operand; a name goes to
// TemplateInsert, an empty one to the front end. TemplateInsert reads the file line by line,
// shapes each line to the record format, hands it to NewTemplateLine, and sets the cursor once the
// frame is refilled. TemplateListFill publishes what TemplateNames finds as session variables.
// Inserting and listing both need the binding from the task's file profile.
constexpr int kPopup = 1;
constexpr const char* kMarker = "%cursor%";
// Must equal the length of kMarker: TemplateInsert erases this many characters where the marker is
// found.
constexpr size_t kMarkerLength = 8;
constexpr int kReadChunk = 256;

const char* Binding(const EditTask* task)
{
    return task->profile != nullptr ? task->profile->templ : "";
}

// True means the caller must stop, with the message already shown. A task without a profile is
// treated like one with an empty binding.
bool NoBinding(EditTask* task)
{
    if (Binding(task)[0] != '\0')
        return false;
    TaskMessageFmt(task, kPopup, BEEP_EXCLAMATION, "No template binding specified for file type %s",
                   task->profile != nullptr ? task->profile->name : "");
    return true;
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
    // NUMAUTO_NONE only sets the pending flag, which TemplateInsert answers with a single
    // renumbering after the last line. NUMAUTO_INCR numbers this line at once, provided the task
    // has a number type.
    const FileProfile* profile = task->profile;
    if (profile != nullptr && profile->numberAuto == NUMAUTO_NONE)
        TaskSetRenumberPending(task, 1);
    else if (profile != nullptr && profile->numberAuto == NUMAUTO_INCR && TaskNumberType(task) != NUMTYPE_NONE)
        LineRenumber(task, line);
    return line;
}

// The template names of one folder's binding subfolder, upper case.
std::vector<std::string> FolderTemplates(const std::string& folder, const char* binding)
{
    std::string dir = folder;
    if (!dir.empty() && dir.back() != '\\')
        dir += '\\';
    std::vector<std::string> names = FolderFileStems(dir + binding, ".TPL");
    for (std::string& name : names)
        for (char& c : name)
            c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return names;
}

} // namespace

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
    // Data columns count from 1, so a cursor in column 9 gives 8 blanks. The floor of 0 keeps a
    // negative number from turning into a huge size_t.
    const std::string indent(static_cast<size_t>(std::max(TaskCursorDataCol(task) - 1, 0)), ' ');
    const int32_t maxRec = TaskMaxRecLen(task);
    const bool fixed = TaskRecfm(task) == RECFM_FIXED;
    const int32_t numberType = TaskNumberType(task);
    // With a record length of 80 and one of these number types, lines are filled to 80 even when
    // the record format is not fixed.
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
                // Counted from 0 and including the indent: 4 blanks of indent and a marker at
                // offset 10 give 14. Only the first marker is removed; later ones stay in the
                // text.
                markerPos = static_cast<int32_t>(indent.size() + at);
                text.erase(at, kMarkerLength);
            }
        }
        // An empty template line, or one that held nothing but the marker, still contributes one
        // blank after the indent.
        lineText += text.empty() ? std::string(" ") : text;
        if (static_cast<int32_t>(lineText.size()) > maxRec) {
            lineText.resize(static_cast<size_t>(maxRec));
            TaskMessage(task, "Template line exceeds max record length, truncated.", kPopup, BEEP_EXCLAMATION);
        }
        if (fixed && static_cast<int32_t>(lineText.size()) < maxRec)
            lineText.append(static_cast<size_t>(maxRec) - lineText.size(), ' ');
        else if (cardImage && lineText.size() < 80)
            lineText.append(80 - lineText.size(), ' ');
        // A failure ends the reading but keeps the lines inserted so far, and the closing steps
        // below still run for them.
        if (NewTemplateLine(task, lineText, cursorLine) == nullptr)
            break;
        inserted++;
    }
    fclose(file);
    // Done once after the loop, so that a long template does not renumber the file for each of its
    // lines.
    if (TaskRenumberPending(task))
        TaskRenumberRecords(task);
    TaskFrameFill(task);
    TaskSetCursorRow(task, row);
    if (markerFound) {
        TaskSetCursorRow(task, row + markerLine);
        // Turns the 0-based text position into a screen column. With a prefix width of 7,
        // markerPos 14 and left column 0 this is 22; with left column 10 it is 12.
        TaskSetCursorCol(task, pw + markerPos + 1 - TaskLeftColumn(task));
    }
    TaskNextChangeGen(task);
    TaskSetCaretPending(task, 1);
    TaskSetRepaint(task, 1);
    return 0;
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
    // For an operand of blanks the search returns npos, which min reduces to the full length; the
    // name becomes empty and the dialog path is taken.
    name.erase(0, std::min(name.find_first_not_of(' '), name.size()));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    if (!name.empty())
        return TemplateInsert(task, name.c_str());
    Session* session = TaskSession(task);
    if (session != nullptr && SessIs3270(session))
        EditPosStore(task);
    // The list of templates is the front end's dialog; its reply inserts
    // the chosen one with TemplateInsert.
    if (session != nullptr && session->frontEnd != nullptr)
        session->frontEnd->RunCommand(session, "DIALOG TEMPLATE", 0);
    return 0;
}

std::vector<std::string> TemplateNames(const char* folders, const char* binding)
{
    std::vector<std::vector<std::string>> lists;
    std::vector<std::string> names;
    for (const std::string& folder : PathListFolders(folders)) {
        std::vector<std::string> list = FolderTemplates(folder, binding);
        // PathListHides compares with the earlier folders, while the find catches repeats within
        // one folder: A.TPL and A.B.TPL both yield the name A.
        for (const std::string& name : list)
            if (!PathListHides(lists, name) && std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        // Added only after its own names were tested, or the folder would hide all of them.
        lists.push_back(std::move(list));
    }
    return names;
}

int TemplateListFill(Session* session, EditTask* task)
{
    if (session == nullptr || task == nullptr)
        return -1;
    const char* folders = VarGetValue(session, "ZPATH.TEMPLATES");
    if (folders[0] == '\0') {
        MsgOut(session, "No path set for templates, check menu OPTIONS, item PATHS.", 1, BEEP_EXCLAMATION);
        return -1;
    }
    const FileProfile* profile = task->profile;
    if (profile == nullptr || profile->templ[0] == '\0') {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "No template binding specified for file type %s",
                  profile != nullptr ? profile->name : "");
        return -1;
    }
    std::vector<std::string> names = TemplateNames(folders, profile->templ);
    if (names.empty()) {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "No '*.TPL' files found in path '%s'", folders);
        return -1;
    }
    // Entries count from 1 because .0 holds the count. Entries left from an earlier, longer list
    // are not cleared, so readers must stop at .0.
    for (size_t i = 0; i < names.size(); i++)
        VarSetValue(session, ("Template.List." + std::to_string(i + 1)).c_str(), names[i].c_str());
    VarSetValue(session, "Template.List.0", std::to_string(names.size()).c_str());
    VarSetValue(session, "Template.List.Top", "0");
    return static_cast<int>(names.size());
}
