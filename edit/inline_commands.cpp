// The small edit commands that the command processor runs itself. Their
// keyword operands are compared in upper case and without the blanks that
// may trail a command before its ';'.
#include "edit/inline_commands.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/color_profile.h"
#include "core/colorize.h"
#include "core/edit_file.h"
#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/fixed_text.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "edit/cursor.h"

namespace {

// Room for an operand keyword; longer operands are cut, which can only make
// them fail the comparison, as the whole operand would.
constexpr int kKeywordSize = 64;

// The operands upper-cased, leading and trailing blanks dropped.
void KeywordOf(const char* operands, char* out)
{
    while (*operands == ' ')
        operands++;
    TextCopyBounded(out, kKeywordSize, operands);
    size_t n = strlen(out);
    while (n > 0 && out[n - 1] == ' ')
        out[--n] = '\0';
    for (char* p = out; *p != '\0'; p++)
        *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
}

bool Is(const char* keyword, const char* word) { return strcmp(keyword, word) == 0; }

FrontEnd* FrontOf(EditTask* task)
{
    Session* session = TaskSession(task);
    return session != nullptr ? session->frontEnd : nullptr;
}

// Re-applies the bars, which lays the panes out again.
void LayOut(EditTask* task)
{
    if (FrontEnd* fe = FrontOf(task))
        fe->ClientBarsApply(TaskSession(task));
}

// The sequence-number settings NUMBER gives a profile. A right bound of 0
// stands for the profile's MaxRecLen.
struct NumberSetting {
    const char* word;
    const char* shortWord;
    int32_t type;
    int32_t autoMode;
    int32_t startAndIncrement;
    int32_t colStart, colEnd;
    int32_t boundLeft, boundRight;
    int32_t offset;
    bool needs80;
};

constexpr NumberSetting kNumberSettings[] = {
    {"COBOL", "COB", NUMTYPE_COBOL, NUMAUTO_INCR, 100, 1, 6, 7, 0, 6, false},
    {"STANDARD", "STD", NUMTYPE_STANDARD, NUMAUTO_INCR, 100, 73, 80, 1, 72, 0, true},
    {"COB+STD", "COB+STD", NUMTYPE_COBSTD, NUMAUTO_INCR, 100, 1, 6, 7, 72, 6, true},
    {"OFF", "OFF", NUMTYPE_NONE, NUMAUTO_NONE, 0, 0, 0, 1, 0, 0, false},
};

const NumberSetting* FindNumberSetting(const char* keyword)
{
    for (const NumberSetting& s : kNumberSettings)
        if (Is(keyword, s.word) || Is(keyword, s.shortWord))
            return &s;
    return nullptr;
}

void ApplyNumberSetting(FileProfile* profile, const NumberSetting& s)
{
    profile->numberAuto = s.autoMode;
    profile->numberType = s.type;
    profile->numberStart = s.startAndIncrement;
    profile->numberIncrement = s.startAndIncrement;
    profile->numberColStart = s.colStart;
    profile->numberColEnd = s.colEnd;
    profile->boundLeft = s.boundLeft;
    profile->boundRight = s.boundRight != 0 ? s.boundRight : profile->maxRecLen;
    profile->offset = s.offset;
}

} // namespace

int CmdCancel(EditTask* task, const char*)
{
    // With the modified flag gone, END closes the task without saving and
    // without asking.
    TaskSetLinesChanged(task, 0);
    EditCommandRun(TaskSession(task), "end");
    return 0;
}

int CmdCaps(EditTask* task, const char* operands)
{
    if (operands == nullptr) {
        TaskMessage(task, "CAPS requires one parameter, ON or OFF.", 1, BEEP_EXCLAMATION);
        return -1;
    }
    FileProfile* profile = task->profile;
    if (profile == nullptr)
        return -1;
    char keyword[kKeywordSize];
    KeywordOf(operands, keyword);
    int on;
    if (Is(keyword, "ON"))
        on = 1;
    else if (Is(keyword, "OFF"))
        on = 0;
    else {
        TaskMessage(task, "CAPS parameter must be ON or OFF", 1, BEEP_EXCLAMATION);
        return -1;
    }
    profile->capsMode = on ? CAPS_ON : CAPS_OFF;
    profile->caps = on;
    FileProfileSave(TaskSession(task), profile, 1);
    return 0;
}

int CmdColorMap(EditTask* task, const char* operands)
{
    if (operands == nullptr) {
        TaskMessage(task, "COLORMAP requires one parameter:  P1 = colorization-type", 1, BEEP_EXCLAMATION);
        return -1;
    }
    FileProfile* profile = task->profile;
    if (profile == nullptr)
        return -1;
    Session* session = TaskSession(task);
    char type[kKeywordSize];
    KeywordOf(operands, type);
    ColorProfileFree(profile->colorProfile);
    profile->colorProfile = nullptr;
    int rc = 0;
    if (Is(type, "NONE")) {
        // The file shows plain now; its profile keeps naming its colours,
        // so the next load colours it again.
        FileProfileSave(session, profile, 1);
    } else if (strlen(type) > PROF_COLOR_MAX) { // 8 characters or more
        TaskMessage(task, "COLORMAP name too long.", 1, BEEP_EXCLAMATION);
        rc = -1;
    } else if (ColorProfile* colors = ColorProfileRead(session, type)) {
        profile->colorProfile = colors;
        TextCopyBounded(profile->color, sizeof profile->color, type);
        FileProfileSave(session, profile, 1);
    }
    // Every line follows the profile's colours, or shows plain without any.
    for (LineRecord* line = TaskFirstLine(task); line != nullptr; line = LineBelow(line)) {
        if (profile->colorProfile != nullptr)
            LineColorize(task, line);
        else
            LineAttrFree(task, line);
    }
    TaskSetRepaint(task, 1);
    return rc;
}

int CmdHex(EditTask* task, const char* operands)
{
    bool on = !TaskHexMode(task);
    char keyword[kKeywordSize] = "";
    if (operands != nullptr) {
        KeywordOf(operands, keyword);
        on = Is(keyword, "ON");
    }
    if (on) {
        // Every record gets its hex lines, so the whole file is read first.
        EditFileReadAll(task);
        TaskHexOff(task);
        TaskHexOn(task);
    } else {
        TaskHexOff(task);
    }
    task->hexMode = on ? 1 : 0;
    TaskFrameFill(task);
    TaskSetCaretPending(task, 1);
    TaskSetRepaint(task, 1);
    LayOut(task);
    // Any word but ON switches the hex display off; one that is not OFF
    // either was most likely meant as something else, so the user is told
    // what it did.
    if (keyword[0] != '\0' && !on && !Is(keyword, "OFF")) {
        TaskMessageFmt(task, 1, BEEP_EXCLAMATION, "HEX parameter '%s' is not ON or OFF: the hex display is off.",
                       keyword);
        return -1;
    }
    return 0;
}

int CmdNumber(EditTask* task, const char* operands)
{
    if (operands == nullptr) {
        TaskMessage(task, "NUMBER requires one parameter: P1 = COBOL | STANDARD | COB+STD | OFF", 1,
                    BEEP_EXCLAMATION);
        return -1;
    }
    if (TaskIsBrowse(task)) {
        TaskMessage(task, "In BROWSE, no modify allowed", 1, BEEP_EXCLAMATION);
        return -1;
    }
    FileProfile* profile = task->profile;
    if (profile == nullptr)
        return -1;
    char keyword[kKeywordSize];
    KeywordOf(operands, keyword);
    // "NUMBER ON COBOL" is "NUMBER COBOL".
    const char* type = keyword;
    if (strncmp(type, "ON", 2) == 0) {
        type += 2;
        while (*type == ' ')
            type++;
    }
    if (Is(type, "OTHER")) {
        TaskMessage(task, "Use menu OPTIONS, item FILE PROFILES to set line number type OTHER.", 1,
                    BEEP_EXCLAMATION);
        return -1;
    }
    const NumberSetting* setting = FindNumberSetting(type);
    if (setting == nullptr) {
        TaskMessage(task, "NUMBER parameter must be one of COBOL | STANDARD | COB+STD | OFF", 1, BEEP_EXCLAMATION);
        return -1;
    }
    if (setting->needs80 && profile->maxRecLen != 80) {
        TaskMessageFmt(task, 1, BEEP_EXCLAMATION,
                       "File profile record length must be 80 before setting number type to %s.", setting->word);
        return -1;
    }
    const FileProfile before = *profile;
    ApplyNumberSetting(profile, *setting);
    if (setting->type == NUMTYPE_NONE) {
        TaskRenumberRecords(task);
    } else if (EditRenumber(task) != 0) {
        // Numbers that would not fit leave the numbering as it was.
        *profile = before;
        return -1;
    }
    FileProfileSave(TaskSession(task), profile, 1);
    TaskSetLeftColumn(task, profile->offset);
    TaskSetRepaint(task, 1);
    return 0;
}

int CmdProfile(EditTask* task, const char* operands)
{
    FileProfile* profile = task->profile;
    if (profile == nullptr)
        return -1;
    // The command shows the profile the file was opened with; the name of
    // another profile is refused rather than passed over in silence.
    if (!OperandsBlank(operands)) {
        std::string named = operands;
        named.erase(named.find_last_not_of(' ') + 1);
        TaskMessageFmt(task, 1, BEEP_EXCLAMATION,
                       "PROFILE shows the profile of the file being edited ('%s') and takes no operand: '%s' was "
                       "not shown. Use menu OPTIONS, item FILE PROFILES for the other profiles.",
                       profile->name, named.c_str());
        return -1;
    }
    Session* session = TaskSession(task);
    MsgOutFmt(session, 1, BEEP_ASTERISK, "File Profile '%s' is in use, you can view it but you can not modify it.",
              profile->name);
    // Each program sets the opener of its profile editor when it starts.
    if (ProfileEditorOpen open = EditProfileEditor())
        open(session, profile->name);
    return 0;
}

int CmdRuler(EditTask* task, const char* operands)
{
    bool on = !TaskRulerOn(task);
    if (operands != nullptr) {
        char keyword[kKeywordSize];
        KeywordOf(operands, keyword);
        if (Is(keyword, "ON"))
            on = true;
        else if (Is(keyword, "OFF"))
            on = false;
        else {
            TaskMessage(task, "RULER has one optional parameter:  P1 = ON | OFF", 1, BEEP_ASTERISK);
            return -1;
        }
    }
    Session* session = TaskSession(task);
    if (session != nullptr && SessIs3270(session)) {
        // ryx3270 shows the ruler as a row of its panel; the command asks
        // for the COLS ruler even where the colourisation has column fields.
        TaskSetCmdState(task, on ? 1 : 0);
        task->ruler = on ? 1 : 0;
        TaskFrameFill(task);
        TaskSetRepaint(task, 1);
        return 0;
    }
    TaskSetCmdState(task, on ? 1 : 0);
    TaskSetRuler(task, on ? 1 : 0); // re-applies the bars and lays the panes out
    if (on)
        TaskInvalidateRuler(task);
    else
        TaskFrameFill(task);
    return 0;
}

int CmdShowEol(EditTask* task, const char* operands)
{
    int rc = 0;
    if (operands == nullptr) {
        task->showEol = task->showEol ? 0 : 1;
    } else {
        char keyword[kKeywordSize];
        KeywordOf(operands, keyword);
        if (Is(keyword, "ON"))
            task->showEol = 1;
        else if (Is(keyword, "OFF"))
            task->showEol = 0;
        else {
            TaskMessage(task, "SHOWEOL parameter must be ON or OFF", 1, BEEP_ASTERISK);
            rc = -1;
        }
    }
    TaskSetRepaint(task, 1);
    return rc;
}

int CmdTabs(EditTask* task, const char*)
{
    TaskMessage(task,
                "Edit does not support the TABS primary command.\n\nUse PROFILE command to view current file profile "
                "(see field 'TabKeyStopsAt').",
                1, BEEP_ASTERISK);
    return 0;
}

int CmdXKeyboard(EditTask* task, const char*)
{
    Session* session = TaskSession(task);
    FrontEnd* fe = FrontOf(task);
    if (session == nullptr || fe == nullptr)
        return -1;
    if (!SessIs3270(session)) {
        fe->RunCommand(session, "DIALOG XKEYBRD", 1);
        return 0;
    }
    // The panel takes the cursor away; its reply puts it back from here.
    EditPosStore(task);
    fe->RunCommand(session, "DIALOG XKEYBOARD", 1);
    return 0;
}
