// The COMPARE and COMPDIR dialogs.
#include "gui/dialogs/compare_dialogs.h"

#include <cstring>
#include <string>

#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/dir_compare.h"
#include "filelist/file_compare.h"
#include "filelist/file_ops.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/frame/global_cmd.h"
#include "shell/frame_stack.h"

namespace {

// Carries the file compare from its dialog to its report, and starts the directory compare.
// DlgCompare copies the settings into dialog variables; after a button, DlgCompareProcess either
// browses for a file or stores the fields back and compares. From then on the checks and the
// compare read the settings, not the dialog, so StoreSettings has to come first. Browsing and
// failures end in ShowAgain, which starts the dialog afresh. DlgCompDir leaves its filling and
// running to CompDirFillDialog and CompDirRun.
constexpr int kOpenPathMax = 256;

// Settings copied into the dialog and back after OK.
struct ValueRow {
    const char* setting;
    const char* dialogVar;
};
constexpr ValueRow kCompareValues[] = {
    {"ZCOMP.SPEC.OLD", "Compare.SpecOld"},     {"ZCOMP.SPEC.NEW", "Compare.SpecNew"},
    {"ZCOMP.TERMINATORS", "Compare.Terminators"}, {"ZCOMP.MAXRECLEN", "Compare.MaxReclen"},
    {"ZCOMP.COL.START", "Compare.ColStart"},   {"ZCOMP.COL.END", "Compare.ColEnd"},
};
// Kept apart from the values above because a Quick compare stores these as FALSE whatever the
// dialog says.
constexpr ValueRow kCompareIgnores[] = {
    {"ZCOMP.IGNORE.WHITESPACE", "Compare.IgnoreWhitespace"},
    {"ZCOMP.IGNORE.EMPTYLINES", "Compare.IgnoreEmptyLines"},
    {"ZCOMP.IGNORE.CASE", "Compare.IgnoreCase"},
};
// The order fixes the list numbers: Quick is Compare.Mode.1, Summary 2 and Full 3. DlgCompare
// writes the count "3" and its loop limit separately, so a new mode must change those too.
constexpr const char* kModeNames[] = {"Quick", "Summary", "Full"};

// The browse buttons: the button's text, the field it starts from, the Open
// dialog's title and the setting the chosen file goes to.
struct BrowseRow {
    const char* button;
    const char* field;
    const char* title;
    const char* setting;
};
constexpr BrowseRow kBrowse[] = {
    {"Old ... Old", "Compare.SpecOld", "Navigate to directory, select OLD file for compare (ESC to cancel)",
     "ZCOMP.SPEC.OLD"},
    {"New ... New", "Compare.SpecNew", "Navigate to directory, select NEW file for compare (ESC to cancel)",
     "ZCOMP.SPEC.NEW"},
};

const char* Var(Session* session, const char* name)
{
    return VarGetValue(session, name);
}

void Say(Session* session, const char* text)
{
    MsgOut(session, text, 1, BEEP_EXCLAMATION);
}

void ShowAgain(Session* session)
{
    DlgStkPop(session);
    GuiRunCommand(session, "DIALOG COMPARE", 1);
}

// The whole button text must match. Null means the button is not for browsing, and
// DlgCompareProcess then runs the compare.
const BrowseRow* BrowseFor(const char* button)
{
    for (const BrowseRow& row : kBrowse)
        if (strcmp(button, row.button) == 0)
            return &row;
    return nullptr;
}

void Browse(Session* session, const BrowseRow& row)
{
    const char* spec = Var(session, row.field);
    // An empty New field starts from the Old file's folder and mask, as the two files are often
    // near each other.
    if (spec[0] == '\0' && strcmp(row.field, "Compare.SpecNew") == 0)
        spec = Var(session, "Compare.SpecOld");
    std::string directory, mask;
    FileSpecSplit(session, directory, mask, spec);
    char chosen[kOpenPathMax + 1] = "";
    if (session->frontEnd != nullptr &&
        session->frontEnd->CommonOpenDialog(session, row.title, directory.c_str(), mask.c_str(), chosen,
                                            sizeof chosen, 0) == 1)
        VarSetValue(session, row.setting, chosen);
    ShowAgain(session);
}

// The mode chosen in the list; Quick when nothing is chosen.
std::string ChosenMode(Session* session)
{
    const char* select = Var(session, "Compare.Mode.Select");
    if (select[0] == '\0')
        return "Quick";
    // Select holds a number, so "2" reads Compare.Mode.2, which is "Summary".
    return Var(session, (std::string("Compare.Mode.") + select).c_str());
}

void StoreSettings(Session* session)
{
    for (const ValueRow& row : kCompareValues)
        VarSetValue(session, row.setting, Var(session, row.dialogVar));
    const std::string mode = ChosenMode(session);
    VarSetValue(session, "ZCOMP.MODE", mode.c_str());
    // Taken from the mode just chosen. In Quick mode the ignore settings are overwritten with
    // FALSE, so the next showing has them off as well.
    const bool quick = CompareModeOf(mode.c_str()) == COMPARE_QUICK;
    for (const ValueRow& row : kCompareIgnores)
        VarSetValue(session, row.setting, quick ? "FALSE" : Var(session, row.dialogVar));
}

bool FileUsable(Session* session, const char* path, const char* which)
{
    if (strchr(path, '\\') == nullptr) {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "COMPARE: %s file must be fully qualified name.", which);
        return false;
    }
    PlatFileInfo info;
    // The file information is filled by the first call, so that test must stay in front. A folder
    // and an empty file get the same message as a missing one.
    if (!PlatFileStat(path, &info) || (info.attributes & PLAT_ATTR_DIRECTORY) != 0 || info.size == 0) {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "COMPARE: %s file does not exist or has size 0.", which);
        return false;
    }
    return true;
}

// Stops at the first failure, so one message appears at a time. Equal columns pass: 5 to 5
// compares a single column, while 5 to 4 is refused.
bool ChecksPass(Session* session, int c1, int c2)
{
    if (!FileUsable(session, Var(session, "ZCOMP.SPEC.OLD"), "old") ||
        !FileUsable(session, Var(session, "ZCOMP.SPEC.NEW"), "new"))
        return false;
    if (c1 < 1) {
        Say(session, "COMPARE: 'From' column must be equal or grater than 1.");
        return false;
    }
    if (c2 < c1) {
        Say(session, "COMPARE: 'To' column must be equal or grater than 'From' column.");
        return false;
    }
    return true;
}

void RunCompare(Session* session)
{
    // Stored even if the checks then fail, so that the dialog comes back with what the user typed.
    StoreSettings(session);
    const int c1 = VarGetInt(session, "ZCOMP.COL.START");
    const int c2 = VarGetInt(session, "ZCOMP.COL.END");
    if (!ChecksPass(session, c1, c2)) {
        ShowAgain(session);
        return;
    }
    std::string report;
    if (FileCompare(session, Var(session, "ZCOMP.SPEC.OLD"), Var(session, "ZCOMP.SPEC.NEW"), c1, c2, &report) != 0) {
        ShowAgain(session);
        return;
    }
    // Quick ends here, without looking for a report, and returns to the view below.
    if (CompareModeOf(Var(session, "ZCOMP.MODE")) == COMPARE_QUICK) {
        DlgStkResume(session);
        return;
    }
    // The report just written, not whatever compare.txt the path finds.
    if (report.empty() || !PlatFileExists(report.c_str())) {
        Say(session, "COMPARE: unable to find 'compare.txt' report file.");
        ShowAgain(session);
        return;
    }
    FileBrowseOpen(session, report.c_str());
}

} // namespace

void DlgCompare(Session* session)
{
    if (session == nullptr)
        return;
    for (const ValueRow& row : kCompareValues)
        VarSetValue(session, row.dialogVar, Var(session, row.setting));
    for (const ValueRow& row : kCompareIgnores)
        VarSetValue(session, row.dialogVar, Var(session, row.setting));
    VarSetValue(session, "Compare.Mode.0", "3");
    for (int i = 0; i < 3; i++) {
        const std::string entry = "Compare.Mode." + std::to_string(i + 1);
        VarSetValue(session, entry.c_str(), kModeNames[i]);
        // The comparison is exact, including case. If the stored mode matches no name, Select
        // keeps its previous value, and ChosenMode falls back to Quick when that is empty.
        if (strcmp(Var(session, "ZCOMP.MODE"), kModeNames[i]) == 0)
            VarSetValue(session, "Compare.Mode.Select", std::to_string(i + 1).c_str());
    }
    const int result = DialogRun(session, "compare");
    if (result == DIALOG_BUTTON)
        DlgCompareProcess(session);
    else
        DlgResultDefault(session, result);
}

void DlgCompareProcess(Session* session)
{
    if (const BrowseRow* row = BrowseFor(Var(session, "Compare.BtnPushed")))
        Browse(session, *row);
    else
        RunCompare(session);
}

void DlgCompDir(Session* session)
{
    if (session == nullptr)
        return;
    // The fields must be filled before the dialog runs, since the run shows what they hold.
    CompDirFillDialog(session);
    const int result = DialogRun(session, "compdir");
    if (result == DIALOG_BUTTON)
        CompDirRun(session);
    else
        DlgResultDefault(session, result);
}
