// The file-list, general and path option dialogs.
#include "gui/dialogs/option_dialogs.h"

#include <cstdlib>
#include <iterator>
#include <string>

#include "core/front_end.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/dialogs/dialog_vars.h"
#include "shell/frame_stack.h"
#include "shell/frame_view.h"
#include "shell/option_replies.h"

namespace {

// Fills dialog fields from settings, runs the dialog and stores the fields in its reply. Tables
// pair each field with its setting, and the same table serves both directions. The file-list reply
// checks the fields before it stores a value, and the path reply lets PathsStore decide; when
// either fails, the dialog is shown again instead of the stack being resumed. The general options
// are stored without a check here.
struct FlistRow {
    const char* field;
    const char* setting;
    bool checkBox; // written back as "TRUE" or "FALSE"
};
constexpr FlistRow kFlistCopies[] = {
    {"FlistOpt.MaxWidthName", "ZFLIST.MAXWIDTHNAME", false}, {"FlistOpt.MaxWidthExt", "ZFLIST.MAXWIDTHEXT", false},
    {"FlistOpt.MaxEntries", "ZFLIST.MAXENTRIES", false},     {"FlistOpt.ExtSeparate", "ZFLIST.EXTSEPARATE", true},
    {"FlistOpt.Dismiss", "ZFLIST.DISMISS", true},            {"FlistOpt.ConfirmDelete", "ZFLIST.CONFIRMDELETE", true},
};
// The position gives the number of the selected row, counted from 1: "ISO" is 3. The count of four
// is also written into the loop in DlgFlistOpt and the range test in DlgFlistOptReply, so a
// further format means changing all three.
constexpr const char* kDateFormats[] = {"USA", "EUR", "ISO", "JIS"};
constexpr int kMaxExtWidth = 15;

constexpr OptionCopyRow kGenOptCopies[] = {
    {"GenOpt.MsgSounds", "ZMSGSOUNDS"},
    {"GenOpt.AllMsgPopup", "ZALLMSGPOPUP"},
    {"GenOpt.SessionCooperation", "ZSESSIONCOOPERATION"},
    {"GenOpt.COD", "ZCOD"},
};

constexpr OptionCopyRow kPathCopies[] = {
    {"Paths.Colorization", "ZPATH.COLORIZATION"}, {"Paths.Dialogs", "ZPATH.DIALOGS"},
    {"Paths.FileProfiles", "ZPATH.FILEPROFILES"}, {"Paths.Macros", "ZPATH.MACROS"},
    {"Paths.PrintStyles", "ZPATH.PRINTSTYLES"},   {"Paths.Projects", "ZPATH.PROJECTS"},
    {"Paths.Templates", "ZPATH.TEMPLATES"},       {"Paths.UserCommands", "ZPATH.USERCOMMANDS"},
};

// The target comes before the source. With persist set, the target is also marked through
// VarSetPersist.
void Copy(Session* session, const char* to, const char* from, bool persist)
{
    std::string value = VarGetValue(session, from);
    VarSetValue(session, to, value.c_str());
    if (persist)
        VarSetPersist(session, to, 1);
}

void Run(Session* session, const char* name, void (*reply)(Session*))
{
    int result = DialogRun(session, name);
    if (result == 0)
        reply(session);
    else
        DlgResultDefault(session, result);
}

// Handed to GenOptShow as its means of setting a variable; GenOptStore is given VarGetValue for
// reading in the same way.
void SetText(Session* session, const char* variable, const char* value)
{
    VarSetValue(session, variable, value);
}

bool Refuse(Session* session, const char* text)
{
    MsgOut(session, text, 1, BEEP_ASTERISK);
    return false;
}

} // namespace

// --- FLISTOPT ---------------------------------------------------------------------

void DlgFlistOpt(Session* session)
{
    if (session == nullptr)
        return;
    for (const FlistRow& row : kFlistCopies)
        Copy(session, row.field, row.setting, false);
    DlgStemSet(session, "FlistOpt.DateFormat", std::vector<std::string>(std::begin(kDateFormats), std::end(kDateFormats)));
    // A copy is taken because the loop sets variables while it still compares the text. A format
    // that is not in the table leaves the selection as it was.
    std::string format = VarGetValue(session, "ZFLIST.FORMAT.DATE");
    for (int i = 0; i < 4; i++)
        if (format == kDateFormats[i])
            VarSetInt(session, "FlistOpt.DateFormat.Select", i + 1);
    Run(session, "flistopt", DlgFlistOptReply);
}

// Tests the fields only and stores nothing. It stops at the first failure, so one message is shown
// at a time.
bool FlistOptCheck(Session* session)
{
    // An empty or non-numeric field becomes 0 through atoi and so fails the lower limits below.
    int name = atoi(VarGetValue(session, "FlistOpt.MaxWidthName"));
    int ext = atoi(VarGetValue(session, "FlistOpt.MaxWidthExt"));
    int entries = atoi(VarGetValue(session, "FlistOpt.MaxEntries"));
    if (name < 1)
        return Refuse(session, "Max NAME width must be greater than 0.");
    if (ext < 1 || ext > kMaxExtWidth) {
        MsgOutFmt(session, 1, BEEP_ASTERISK, "Max EXT width must be between 1 and %d.", kMaxExtWidth);
        return false;
    }
    if (entries < 1000 || entries > 200000)
        return Refuse(session, "Max list entries must be between 1000 and 200000.");
    int charWidth = SessDlgCharWidth(session);
    // The width is counted in characters, less 6. A client width of 800 with characters 8 wide
    // gives 100 - 6 = 94, so a name of 80 with an extension of 15 is refused when they are
    // separate (95), but passes when they are not. A character width of 0 avoids the division and
    // gives -6, which refuses every name width.
    int listWidth = (charWidth > 0 ? SessClientWidth(session) / charWidth : 0) - 6;
    if (VarIsTrue(session, "FlistOpt.ExtSeparate")) {
        if (name + ext > listWidth)
            return Refuse(session, "Max NAME width plus max EXT width may not exceed File List width.");
    } else if (name > listWidth) {
        return Refuse(session, "Max NAME width may not exceed File List width.");
    }
    return true;
}

void DlgFlistOptReply(Session* session)
{
    // The check covers all fields before the first is stored, so a refusal leaves the settings
    // unchanged.
    if (!FlistOptCheck(session)) {
        DlgShowAgain(session, "FLISTOPT");
        return;
    }
    for (const FlistRow& row : kFlistCopies) {
        // Check boxes are brought to exactly "TRUE" or "FALSE", whatever form of truth value the
        // field holds; the other fields are copied as text.
        if (row.checkBox)
            VarSetValue(session, row.setting, VarIsTrue(session, row.field) ? "TRUE" : "FALSE");
        else
            Copy(session, row.setting, row.field, false);
        VarSetPersist(session, row.setting, 1);
    }
    int select = VarGetInt(session, "FlistOpt.DateFormat.Select");
    // The range test guards the array index: 3 stores kDateFormats[2], "ISO". With no valid
    // selection the former date format is kept.
    if (select >= 1 && select <= 4) {
        VarSetValue(session, "ZFLIST.FORMAT.DATE", kDateFormats[select - 1]);
        VarSetPersist(session, "ZFLIST.FORMAT.DATE", 1);
    }
    DlgStkResume(session);
}

// --- GENOPT -------------------------------------------------------------------------

void DlgGenOpt(Session* session)
{
    if (session == nullptr)
        return;
    GenOptShow(session, kGenOptCopies, std::size(kGenOptCopies), SetText);
    Run(session, "genopt", DlgGenOptReply);
}

void DlgGenOptReply(Session* session)
{
    GenOptStore(session, kGenOptCopies, std::size(kGenOptCopies), VarGetValue);
    DlgStkResume(session);
}

// --- PATHS ---------------------------------------------------------------------------

void DlgPaths(Session* session)
{
    if (session == nullptr)
        return;
    PathsShow(session, kPathCopies, std::size(kPathCopies));
    Run(session, "paths", DlgPathsReply);
}

void DlgPathsReply(Session* session)
{
    // A false result brings the dialog back with the stack not resumed, so the user can correct
    // the entries.
    if (PathsStore(session, kPathCopies, std::size(kPathCopies)))
        DlgStkResume(session);
    else
        DlgShowAgain(session, "PATHS");
}
