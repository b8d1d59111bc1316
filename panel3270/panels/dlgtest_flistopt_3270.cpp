// DLGTEST and FLISTOPT of ryx3270.
#include "panel3270/panels/dlgtest_flistopt_3270.h"

#include <string>

#include "core/variables.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "shell/dialog_test_caches.h"

namespace r3270 {

namespace {

// A field of FLISTOPT and the setting it shows and sets; a switch crosses
// as "X"/blank on the panel and "TRUE"/"FALSE" in the setting.
struct FlistOptRow {
    const char* field;
    const char* setting;
    bool isSwitch;
};

constexpr FlistOptRow kFlistOptRows[] = {
    {"FlistOpt.MaxWidthName", "ZFLIST.MAXWIDTHNAME", false},
    {"FlistOpt.MaxEntries", "ZFLIST.MAXENTRIES", false},
    {"FlistOpt.DateFormat", "ZFLIST.FORMAT.DATE", false},
    {"FlistOpt.VScroll", "ZFLIST.VSCROLL", false},
    {"FlistOpt.Dismiss", "ZFLIST.DISMISS", true},
    {"FlistOpt.ConfirmDelete", "ZFLIST.CONFIRMDELETE", true},
    {"FlistOpt.AutoRefresh", "ZFLIST.AUTOREFRESH", true},
};

std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return std::string();
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

} // namespace

// --- DLGTEST ---

void DlgDlgTest3270(Session* session)
{
    if (session == nullptr)
        return;
    DlgTestCachesShow(session, DialogSetBool);
    DialogRun(session, "dlgtest");
}

void DlgDlgTestCommit(Session* session)
{
    DlgTestCachesStore(session, DialogGetBool);
    const std::string name = Trim(VarGetValue(session, "DlgTest.Name"));
    if (name.empty()) {
        r3270::DlgStkResume(session);
        return;
    }
    // The named dialog goes above this panel; ending it comes back here. A
    // dialog that cannot be read says so and this panel shows again.
    DialogRun(session, name.c_str());
}

// --- FLISTOPT ---

void DlgFlistOpt3270(Session* session)
{
    if (session == nullptr)
        return;
    for (const FlistOptRow& row : kFlistOptRows) {
        if (row.isSwitch)
            DialogSetBool(session, row.field, VarIsTrue(session, row.setting) ? "TRUE" : "FALSE");
        else
            VarSetValue(session, row.field, VarGetValue(session, row.setting));
    }
    DialogRun(session, "flistopt");
}

void DlgFlistOptCommit(Session* session)
{
    // Written back as typed: the panel's own ranges check the numbers.
    for (const FlistOptRow& row : kFlistOptRows) {
        const std::string value = row.isSwitch ? DialogGetBool(session, row.field) : VarGetValue(session, row.field);
        VarSetValue(session, row.setting, value.c_str());
        VarSetPersist(session, row.setting, 1);
    }
    r3270::DlgStkResume(session);
}

void DlgTestFlistOpt3270Install()
{
    DialogChain3270SetLaunch("DLGTEST", DlgDlgTest3270);
    DialogChain3270SetLaunch("FLISTOPT", DlgFlistOpt3270);
    DialogCommitSetHandler("DLGTEST", DlgDlgTestCommit);
    DialogCommitSetHandler("FLISTOPT", DlgFlistOptCommit);
}

} // namespace r3270
