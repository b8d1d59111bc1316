// The options of the legacy-style primary menu as a table.
#include "shell/legacy_options.h"

#include <cstring>

#include "core/messages.h"
#include "core/variables.h"
#include "shell/command_route.h"

const char* const LegacyMoveCopyNoticeGui =
    "The MOVE and COPY functions provided in Option 3.3 of legacy\n"
    "RYX are provided via Option 3.4 in this product.\n\n"
    "To MOVE or COPY a file, use line command M or C in the File\n"
    "List produced with Option 3.4. Also in 3.4 File List, you\n"
    "can click right mouse button for popup menu of file operations.";

const char* const LegacyMoveCopyNotice3270 =
    "The MOVE and COPY functions provided in Option 3.3 of legacy\n"
    "RYX are provided via Option 3.4 in this product.\n\n"
    "To MOVE or COPY a file, use line command M or C in the File\n"
    "List produced with Option 3.4.\n";

namespace {

// One row of the option table. A null in the three setting columns leaves that variable as it
// stands, which is different from setting it to "FALSE".
struct LegacyOption {
    const char* word;
    const char* browse;    // ZBROWSE; null: unchanged
    const char* showDirs;  // ZFLIST.SHOW.DIRS
    const char* showFiles; // ZFLIST.SHOW.FILES
    const char* message;   // null: none
    bool programNotice;    // the program's move-and-copy notice instead
    const char* command;   // posted afterwards
};

// Rows are found by their exact word, so each word must stay unique: a second row with the same
// word would never be reached. LEGACY_OPT_3A lists folders without files, LEGACY_OPT_3B files
// without folders.
constexpr LegacyOption kLegacyOptions[] = {
    {"LEGACY_OPT_1", "TRUE", "TRUE", "TRUE", nullptr, false, "OPEN"},
    {"LEGACY_OPT_2", "FALSE", "TRUE", "TRUE", nullptr, false, "OPEN"},
    {"LEGACY_OPT_34", "FALSE", "TRUE", "TRUE", nullptr, false, "OPEN"},
    {"LEGACY_OPT_3A", "FALSE", "TRUE", "FALSE", nullptr, false, "OPEN"},
    {"LEGACY_OPT_3B", "FALSE", "FALSE", "TRUE", nullptr, false, "OPEN"},
    {"LEGACY_OPT_33", nullptr, nullptr, nullptr, nullptr, true, "MENU PAN3"},
    {"LEGACY_OPT_3C", nullptr, nullptr, nullptr,
     "When Option 3.D is presented, fill in only one path and one search string.\n", false, "DIALOG MULTOPEN"},
};

void SetWhenGiven(Session* session, const char* name, const char* value)
{
    if (value != nullptr)
        VarSetValue(session, name, value);
}

// The settings are changed before the command is posted, so the view it opens finds them in place.
// LEGACY_OPT_33, for example, changes no setting, shows the program's own notice and posts "MENU
// PAN3".
void RunOption(Session* session, const LegacyOption& option, const LegacyProgram& program)
{
    SetWhenGiven(session, "ZBROWSE", option.browse);
    SetWhenGiven(session, "ZFLIST.SHOW.DIRS", option.showDirs);
    SetWhenGiven(session, "ZFLIST.SHOW.FILES", option.showFiles);
    // The flag wins over the row's own message. If the chosen text is null, no message is shown
    // and the command is still posted.
    const char* message = option.programNotice ? program.moveCopyNotice : option.message;
    if (message != nullptr)
        MsgOut(session, message, program.popup, BEEP_ASTERISK);
    CmdPost(session, option.command);
}

// Drops the result of LegacyOptRun, so a word that is missing from the table does nothing and
// gives no message.
void RunNamed(Session* session, const char* word, const LegacyProgram& program)
{
    LegacyOptRun(session, word, program);
}

} // namespace

// The word must match in case too: "legacy_opt_1" is not found.
bool LegacyOptRun(Session* session, const char* word, const LegacyProgram& program)
{
    if (session == nullptr || word == nullptr)
        return false;
    for (const LegacyOption& option : kLegacyOptions) {
        if (strcmp(option.word, word) != 0)
            continue;
        RunOption(session, option, program);
        return true;
    }
    return false;
}

// A null word gets the same message as an empty one. Both messages pass 1 for the popup argument
// instead of program.popup, so they are popups in either program. At most 64 characters of an
// unknown word are shown.
void LegacyFunctionCommand(Session* session, const char* word, const LegacyProgram& program)
{
    if (LegacyOptRun(session, word, program))
        return;
    if (word == nullptr || word[0] == '\0')
        MsgOut(session, "FUNCTION needs the name of a function.", 1, BEEP_EXCLAMATION);
    else
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "There is no function named %.64s.", word);
}

// The words in these wrappers must equal the table's words exactly. When a row is renamed, its
// wrapper has to change with it.
void LegacyOpt1(Session* session, const LegacyProgram& program) { RunNamed(session, "LEGACY_OPT_1", program); }
void LegacyOpt2(Session* session, const LegacyProgram& program) { RunNamed(session, "LEGACY_OPT_2", program); }
void LegacyOpt33(Session* session, const LegacyProgram& program) { RunNamed(session, "LEGACY_OPT_33", program); }
void LegacyOpt3A(Session* session, const LegacyProgram& program) { RunNamed(session, "LEGACY_OPT_3A", program); }
void LegacyOpt3B(Session* session, const LegacyProgram& program) { RunNamed(session, "LEGACY_OPT_3B", program); }
void LegacyOpt3C(Session* session, const LegacyProgram& program) { RunNamed(session, "LEGACY_OPT_3C", program); }
