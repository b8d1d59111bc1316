// Every dialog definition that ships with ryxgui is read with the real
// reader, laid out and made into a template: any message fails the test.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/memory.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui/dialogs/dialog_cache.h"
#include "gui/dialogs/dialog_def.h"
#include "gui/dialogs/dialog_template.h"
#include "gui/dialogs/key_dialogs.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

// Checks the dialog definitions in the distribution folder against the code that reads and answers
// them. The fixture points the session's dialog path at that folder and sets fixed character
// sizes, so that a definition is found by name as in the running program. Some tests walk all the
// .dlg files, others look for named dialogs, because a walk cannot notice a file that is absent.
// Beyond reading and layout, the tests compare variables, popup stems and button letters with
// tables kept here, which must be changed together with the dialogs.
class ShippedDialogsTest : public SessionTest {
protected:
    std::string folder = ShippedDistFolder("ryxgui/dialogs");

    void SetUp() override
    {
        // The base class comes first because it makes the session that the following calls change.
        SessionTest::SetUp();
        VarSetValue(session, "ZPATH.DIALOGS", folder.c_str());
        // The same 8 by 16 is passed to DlgLayout below, so the session and the layout agree on
        // the character size.
        SessSetDlgCharWidth(session, 8);
        SessSetDlgLineHeight(session, 16);
    }
    void TearDown() override
    {
        // The definitions are freed while the cache that holds them still exists, then the cache
        // block itself. The session's dialog pointer is set to null before the base class takes
        // the session down.
        DlgCacheFreeAll(session);
        MemFree(DlgCacheOf(session));
        SessSetCurDialog(session, nullptr);
        SessionTest::TearDown();
    }

    // Returns the file names without their extension, in whatever order the file system gives, so
    // callers must not depend on the order. Subfolders are not entered, and the extension has to
    // be .dlg in lower case.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(folder))
            if (e.path().extension() == ".dlg")
                names.push_back(e.path().stem().string());
        return names;
    }
};

TEST_F(ShippedDialogsTest, EveryDefinitionReadsWithoutAMessage)
{
    std::vector<std::string> names = Names();
    // With an empty folder the loop would check nothing and the test would pass.
    ASSERT_FALSE(names.empty()) << "no definitions in " << folder;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Digits are fine, as in USERCMD2; just lower-case letters are refused. The cast is needed
        // because islower is undefined for negative values.
        for (char c : name)
            EXPECT_FALSE(islower(static_cast<unsigned char>(c))) << "file names are the upper-cased dialog names";
        // Messages are counted per definition, so those of the previous one must go first.
        fe.Clear();
        DlgDef* d = DialogRead(session, name.c_str());
        // An assertion ends the whole test, so the definitions after an unreadable one are not
        // looked at in that run.
        ASSERT_NE(d, nullptr) << fe.LastMessage();
        EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
        // The layout comes before the template and the width check, as it works out the sizes from
        // the character cell given here.
        DlgLayout(d, 8, 16, DlgLegacyFrame{});
        EXPECT_TRUE(DlgTemplateBuild(session, d));
        EXPECT_GT(d->width, 0);
        EXPECT_FALSE(d->title.empty());
    }
}

TEST_F(ShippedDialogsTest, TheDialogsOfTheEditCommandsAndTheSheetsShip)
{
    std::vector<std::string> names = Names();
    // Names what must be present; the loop over the folder covers only the files it finds.
    for (const char* wanted : {"FIND", "CHANGE", "LOCATE", "IMPORT", "TEMPLATE", "RENAME", "PROPERTY", "PROPSHEET",
                               "PSNUMBER", "PSSTRING", "PSCHOICE", "PSBOOL", "COPY", "FILESCAN", "PROJOPEN", "PROJECT",
                               "PROJNEW", "PROJADD"})
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
}

// The variables a dialog's show and reply halves use are the ones its
// controls show and fill.
TEST_F(ShippedDialogsTest, ControlsUseTheVariablesOfTheirDialog)
{
    struct Want {
        const char* dialog;
        std::vector<const char*> vars;
    };
    // Each row is a minimum, not the full set: a dialog may use further variables without failing.
    // Names are compared exactly, so they are written in upper case as the reader stores them.
    const Want wants[] = {
        {"FIND", {"FIND.FINDSTR", "FIND.EXACT", "FIND.COLSTART", "FIND.COLEND", "FIND.LBLSTART", "FIND.LBLEND",
                  "FIND.SCOPE", "FIND.CONSTRAIN", "FIND.MASK"}},
        {"CHANGE", {"CHANGE.FINDSTR", "CHANGE.CHANGESTR", "CHANGE.EXACT", "CHANGE.SCOPE", "CHANGE.CONSTRAIN",
                    "CHANGE.MASK"}},
        {"LOCATE", {"LOCATE.LINENUMBER"}},
        {"IMPORT", {"IMPORT.FILESPEC", "IMPORT.FROMLINENUMBER", "IMPORT.TOLINENUMBER", "IMPORT.ASNOTES"}},
        {"TEMPLATE", {"TEMPLATE.LIST"}},
        {"RENAME", {"RENAME.OLD1", "RENAME.OLD2", "RENAME.NEW"}},
        {"PROPERTY", {"PROPERTY.FILESPEC", "PROPERTY.TYPE", "PROPERTY.SIZE", "PROPERTY.DATECREATED",
                      "PROPERTY.DATEMODIFIED", "PROPERTY.DATEACCESSED", "PROPERTY.READONLY", "PROPERTY.ARCHIVE",
                      "PROPERTY.HIDDEN", "PROPERTY.SYSTEM"}},
        {"PROPSHEET", {"PROPSHEET.HEADER", "PROPSHEET.LIST"}},
        {"PSNUMBER", {"PSNUMBER.NAME", "PSNUMBER.VALUE", "PSNUMBER.MINMAX"}},
        {"PSSTRING", {"PSSTRING.NAME", "PSSTRING.VALUE"}},
        {"PSCHOICE", {"PSCHOICE.NAME", "PSCHOICE.VALUE"}},
        {"PSBOOL", {"PSBOOL.NAME", "PSBOOL.VALUE"}},
        {"PRNSTYLE", {"PRNSTYLE.NAME", "PRNSTYLE.LIST"}},
        {"USERCMD", {"USERCMD.LIST"}},
        {"USERCMD2", {"USERCMD2.NAME", "USERCMD2.DESCRIPTION", "USERCMD2.COMMAND", "USERCMD2.MODE",
                      "USERCMD2.INTERPRET", "USERCMD2.STOP", "USERCMD2.BATCH", "USERCMD2.SUSPEND"}},
        {"KEYSBASE", {"KEYSBASE.F01", "KEYSBASE.F01.LABEL", "KEYSBASE.F12", "KEYSBASE.F12.LABEL"}},
        {"KEYSSHFT", {"KEYSSHFT.F01", "KEYSSHFT.F06.LABEL", "KEYSSHFT.F12"}},
        {"KEYSCTRL", {"KEYSCTRL.F01", "KEYSCTRL.F12.LABEL"}},
        {"KEYSALT", {"KEYSALT.F05", "KEYSALT.F07", "KEYSALT.F12.LABEL"}},
        {"KEYSATOZ", {"KEYSATOZ.CTRLA", "KEYSATOZ.CTRLG", "KEYSATOZ.CTRLK", "KEYSATOZ.CTRLZ"}},
        {"KEYSRCTL", {"KEYSRCTL.RIGHTCTRL"}},
        {"MULTOPEN", {"MULTOPEN.LIST", "ZMULT.TYPE", "ZMULT.DIRMASK", "ZMULT.TEXT.1", "MULTOPEN.SEARCHMODE",
                      "ZOPEN.IMACRO", "ZOPEN.XMACRO", "ZOPEN.PROFILE", "ZOPEN.MAXRECLEN", "ZOPEN.BROWSE",
                      "ZOPEN.RECURS", "ZOPEN.SHOW.DIRS", "ZOPEN.SHOW.FILES", "ZOPEN.SHOW.HIDDEN",
                      "ZOPEN.SHOW.SYSTEM"}},
        {"XCMD", {"XCMD.COMMAND", "XCMD.INTERPRET", "XCMD.STOP", "XCMD.BATCH", "XCMD.SUSPEND"}},
        {"XKEYBRD", {"XKEYBRD.TIMES"}},
        {"COLORS", {"COLORS.EDIT.FG", "COLORS.EDIT.BG", "COLORS.LCMDS.FG", "COLORS.TOF.BG", "COLORS.TABS.FG"}},
        {"DLGTEST", {"DLGTEST.NAME", "DLGTEST.OPERATION", "DLGTEST.CACHEDIALOGS", "DLGTEST.CACHEMACROS",
                     "DLGTEST.CACHEMENUS"}},
        {"FILEOPEN", {"FILEOPEN.PATH", "FILEOPEN.NAME", "FILEOPEN.BROWSE"}},
        {"FILTERS", {"FILTERS.LIST"}},
        {"FILTERS2", {"FILTERS2.FILTER"}},
        {"FLISTOPT", {"FLISTOPT.MAXWIDTHNAME", "FLISTOPT.MAXWIDTHEXT", "FLISTOPT.MAXENTRIES", "FLISTOPT.EXTSEPARATE",
                      "FLISTOPT.DISMISS", "FLISTOPT.CONFIRMDELETE", "FLISTOPT.DATEFORMAT"}},
        {"GENOPT", {"GENOPT.MSGSOUNDS", "GENOPT.ALLMSGPOPUP", "GENOPT.SESSIONCOOPERATION", "GENOPT.COD"}},
        {"PATHS", {"PATHS.COLORIZATION", "PATHS.DIALOGS", "PATHS.FILEPROFILES", "PATHS.MACROS",
                   "PATHS.PRINTSTYLES", "PATHS.PROJECTS", "PATHS.TEMPLATES", "PATHS.USERCOMMANDS"}},
        {"RECENT", {"ZMRULIST"}},
        {"VARS", {"VARS.HEADER", "VARS.LIST"}},
        {"VARS2", {"VARS2.NAME", "VARS2.VALUE", "VARS2.PERSIST"}},
        {"VARFIND", {"VARFIND.FIND"}},
    };
    for (const Want& w : wants) {
        SCOPED_TRACE(w.dialog);
        DlgDef* d = DialogRead(session, w.dialog);
        ASSERT_NE(d, nullptr);
        std::vector<std::string> vars;
        // The first step starts at the list head, which is not an object itself, and the later
        // steps go from object to object.
        for (auto* o = static_cast<DlgObj*>(SListNext(&d->objects)); o != nullptr;
             o = static_cast<DlgObj*>(ListNext(o)))
            if (o->var != nullptr)
                vars.push_back(o->var);
        // The search compares text, not pointers, because the collected names are std::string.
        for (const char* v : w.vars)
            EXPECT_NE(std::find(vars.begin(), vars.end(), v), vars.end()) << v;
    }
}

// What a dialog's controls promise its reply: the popup of a list is the
// stem the reply reads; at most one DEFAULT button, and one wherever a
// double click on a COMMIT list ends the dialog (the reply then acts on the
// default's label); a way out by a cancel button; and in list dialogs every
// other button begins with a letter the reply acts on, no two alike.
TEST_F(ShippedDialogsTest, LintOfEveryDefinition)
{
    struct Promise {
        const char* dialog;
        const char* popup;   // the popup stem the reply reads; null: none
        const char* letters; // the action letters of its buttons; null: not a letter dialog
    };
    // The popup stem is the part before .REPLY: the reply for RECENT reads ZMRULIST.POPUP.REPLY,
    // so its list must name ZMRULIST.POPUP. Dialogs not in this table still go through the general
    // button checks.
    const Promise promises[] = {
        {"PRNSTYLE", "PRNSTYLE.POPUP", "SNECDR"}, {"USERCMD", "USERCMD.POPUP", "SNECDR"},
        {"FILTERS", "FILTERS.POPUP", "ONED"},     {"VARS", "VARS.POPUP", "ENDF"},
        {"RECENT", "ZMRULIST.POPUP", "EBIP"},     {"MULTOPEN", "MULTOPEN.POPUP", "ON"},
        {"TEMPLATE", "TEMPLATE.POPUP", nullptr},  {"PROPSHEET", "PROPSHEET.POPUP", nullptr},
    };
    for (const std::string& name : Names()) {
        SCOPED_TRACE(name);
        DlgDef* d = DialogRead(session, name.c_str());
        ASSERT_NE(d, nullptr);
        const Promise* promise = nullptr;
        for (const Promise& p : promises)
            if (name == p.dialog)
                promise = &p;
        int defaults = 0;
        bool commitList = false;
        bool wayOut = false;
        bool takesInput = false; // a dialog that only shows results may end with any button
        int buttons = 0;
        std::string letters;
        std::vector<std::string> popups;
        for (auto* o = static_cast<DlgObj*>(SListNext(&d->objects)); o != nullptr;
             o = static_cast<DlgObj*>(ListNext(o))) {
            // The checks on lists and input stand before the skip of everything that is not a
            // button; moved below it, they would never see a list.
            if (o->popup != nullptr) {
                EXPECT_EQ(o->type, DLG_LIST) << "a popup belongs to a list";
                popups.push_back(o->popup);
            }
            if (o->type == DLG_LIST && o->commit)
                commitList = true;
            // Whatever is not a button, fixed text, output or separator counts as input, and that
            // includes lists.
            if (o->type != DLG_BUTTON && o->type != DLG_STATIC && o->type != DLG_OUTPUT && o->type != DLG_SEPARATOR)
                takesInput = true;
            if (o->type != DLG_BUTTON)
                continue;
            buttons++;
            std::string text = o->text != nullptr ? o->text : "";
            // A leading & marks the access key and is not part of the label: "&Edit" has to count
            // as E.
            if (!text.empty() && text[0] == '&')
                text.erase(0, 1);
            // Summing works as a count because the flag is 0 or 1.
            defaults += o->isDefault;
            // Either the cancel flag or the plain label Cancel makes a button a way out.
            bool out = o->cancel || text == "Cancel";
            wayOut = wayOut || out;
            // Ways out, Help and buttons without text take no action letter, so they are kept out
            // of the comparison with the table.
            if (!out && text != "Help" && !text.empty())
                letters += static_cast<char>(toupper(static_cast<unsigned char>(text[0])));
        }
        EXPECT_LE(defaults, 1) << "more than one DEFAULT button";
        if (commitList) {
            EXPECT_EQ(defaults, 1) << "a COMMIT list needs a DEFAULT button";
        }
        // A dialog that takes no input passes without a cancel button, provided it has at least
        // one button to close it.
        EXPECT_TRUE(wayOut || (!takesInput && buttons > 0)) << "no cancel button";
        if (promise == nullptr)
            continue;
        // The reply reads a single popup variable, so there must be exactly one list with a popup.
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0], promise->popup);
        if (promise->letters == nullptr)
            continue;
        // The comparison runs both ways. For VARS with "ENDF", a button beginning with X fails
        // here, and a missing button for F fails in the second loop. Two buttons with the same
        // letter fail as well, since the reply could not tell them apart.
        for (char c : letters) {
            EXPECT_NE(strchr(promise->letters, c), nullptr) << "button letter " << c;
            EXPECT_EQ(std::count(letters.begin(), letters.end(), c), 1) << "two buttons begin with " << c;
        }
        for (const char* c = promise->letters; *c != '\0'; c++)
            EXPECT_NE(letters.find(*c), std::string::npos) << "no button for " << *c;
    }
}

// The key chooser's buttons each open a group.
TEST_F(ShippedDialogsTest, EveryKeyChooserButtonOpensAGroup)
{
    DlgDef* d = DialogRead(session, "KEYS");
    ASSERT_NE(d, nullptr);
    int groups = 0;
    for (auto* o = static_cast<DlgObj*>(SListNext(&d->objects)); o != nullptr; o = static_cast<DlgObj*>(ListNext(o))) {
        // The cancel button leaves the chooser and opens no group.
        if (o->type != DLG_BUTTON || o->cancel)
            continue;
        // An empty answer means that the label is not known to the chooser, as happens when a
        // button is renamed in the definition alone.
        EXPECT_STRNE(KeysChooserCommand(o->text), "") << o->text;
        groups++;
    }
    // Guards against a button being dropped, which the loop itself would not notice. Six is also
    // the number of key group dialogs in the variables table above.
    EXPECT_EQ(groups, 6);
}

} // namespace
