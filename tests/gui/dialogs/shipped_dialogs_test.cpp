// Every dialog definition that ships with ryxgui is read with the real
// reader, laid out and made into a template: any message fails the test.
#include <algorithm>
#include <cctype>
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
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

class ShippedDialogsTest : public SessionTest {
protected:
    std::string folder = ShippedDistFolder("ryxgui/dialogs");

    void SetUp() override
    {
        SessionTest::SetUp();
        VarSetValue(session, "ZPATH.DIALOGS", folder.c_str());
        SessSetDlgCharWidth(session, 8);
        SessSetDlgLineHeight(session, 16);
    }
    void TearDown() override
    {
        DlgCacheFreeAll(session);
        MemFree(DlgCacheOf(session));
        SessSetCurDialog(session, nullptr);
        SessionTest::TearDown();
    }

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
    ASSERT_FALSE(names.empty()) << "no definitions in " << folder;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        for (char c : name)
            EXPECT_FALSE(islower(static_cast<unsigned char>(c))) << "file names are the upper-cased dialog names";
        fe.Clear();
        DlgDef* d = DialogRead(session, name.c_str());
        ASSERT_NE(d, nullptr) << fe.LastMessage();
        EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
        DlgLayout(d, 8, 16, DlgLegacyFrame{});
        EXPECT_TRUE(DlgTemplateBuild(session, d));
        EXPECT_GT(d->width, 0);
        EXPECT_FALSE(d->title.empty());
    }
}

TEST_F(ShippedDialogsTest, TheDialogsOfTheEditCommandsAndTheSheetsShip)
{
    std::vector<std::string> names = Names();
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
    };
    for (const Want& w : wants) {
        SCOPED_TRACE(w.dialog);
        DlgDef* d = DialogRead(session, w.dialog);
        ASSERT_NE(d, nullptr);
        std::vector<std::string> vars;
        for (auto* o = static_cast<DlgObj*>(SListNext(&d->objects)); o != nullptr;
             o = static_cast<DlgObj*>(ListNext(o)))
            if (o->var != nullptr)
                vars.push_back(o->var);
        for (const char* v : w.vars)
            EXPECT_NE(std::find(vars.begin(), vars.end(), v), vars.end()) << v;
    }
}

} // namespace
