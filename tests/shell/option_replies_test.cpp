// The shared reply halves of the general options, the search paths and the
// open-a-file dialog: switches through each program's own conversion, path
// lists checked element by element, and the file a folder and name give.
#include "shell/option_replies.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/session.h"
#include "core/variables.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

// The tests follow dialog values between dialog variables and the settings behind them: a show
// call copies settings to the dialog, a store call copies them back after conversion or checking.
// Each test seeds variables in the fixture's session, runs one half and reads the variables and
// the recorded messages. Real files and folders come from a scratch directory, since path lists
// are checked against the disk.
class OptionRepliesTest : public SessionTest {
protected:
    ScratchDir dir;

    std::string Var(const char* name) { return VarGetValue(session, name); }
    bool Persistent(const char* name) { return VarFindOrCreate(session, name)->persist == 1; }
    // With no message recorded this gives an empty string, so a case that expects silence can
    // simply compare with "".
    std::string LastMessage() const { return fe.messages.empty() ? "" : fe.messages.back().text; }
};

// A program whose switches show as "on"/"off".
void SetOnOff(Session* session, const char* variable, const char* value)
{
    // This is the show direction, from TRUE or FALSE to the program's own words. Any value other
    // than TRUE becomes "off".
    VarSetValue(session, variable, std::string(value) == "TRUE" ? "on" : "off");
}
const char* GetOnOff(Session* session, const char* variable)
{
    // The store direction reverses SetOnOff. It returns string literals, so the pointer stays
    // valid after the call.
    return std::string(VarGetValue(session, variable)) == "on" ? "TRUE" : "FALSE";
}

// Each row pairs a dialog variable with its setting, and the same table serves both directions.
constexpr OptionCopyRow kSwitches[] = {
    {"Opt.Sounds", "ZMSGSOUNDS"},
    {"Opt.Cooperation", "ZSESSIONCOOPERATION"},
};

TEST_F(OptionRepliesTest, SwitchesCrossThroughTheProgramsConversionAndSetTheCooperationFlag)
{
    VarSetValue(session, "ZMSGSOUNDS", "TRUE");
    VarSetValue(session, "ZSESSIONCOOPERATION", "FALSE");
    GenOptShow(session, kSwitches, std::size(kSwitches), SetOnOff);
    EXPECT_EQ(Var("Opt.Sounds"), "on");
    EXPECT_EQ(Var("Opt.Cooperation"), "off");

    VarSetValue(session, "Opt.Sounds", "off");
    VarSetValue(session, "Opt.Cooperation", "on");
    // The flag is cleared first, so the 1 checked at the end can only come from GenOptStore.
    SessSetCooperation(session, 0);
    GenOptStore(session, kSwitches, std::size(kSwitches), GetOnOff);
    EXPECT_EQ(Var("ZMSGSOUNDS"), "FALSE");
    EXPECT_EQ(Var("ZSESSIONCOOPERATION"), "TRUE");
    EXPECT_TRUE(Persistent("ZMSGSOUNDS"));
    EXPECT_EQ(SessCooperation(session), 1);
}

TEST_F(OptionRepliesTest, APathListIsValidWhenEveryElementExists)
{
    const std::string a = dir.MakeDir("a");
    const std::string file = dir.Write("f.txt", "x");
    const std::string missing = dir.Join("missing");
    // An empty list and a trailing semicolon are both valid, but an empty element between two
    // semicolons is not. Files count as well as folders. With two missing elements only the first
    // is reported, and an element of 256 characters appears in the message cut to 255.
    const struct {
        std::string list;
        int valid;
        std::string message;
    } cases[] = {
        {"", 1, ""},
        {a, 1, ""},
        {a + ";" + file, 1, ""},
        {a + ";", 1, ""},
        {a + ";;" + file, 0, "'' is not a valid path."},
        {a + ";" + missing + ";" + dir.Join("other"), 0, "'" + missing + "' is not a valid path."},
        {std::string(256, 'x'), 0, "'" + std::string(255, 'x') + "' is not a valid path."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list.substr(0, 60));
        // Messages are cleared for each case, otherwise the count below would include those of
        // earlier cases.
        fe.messages.clear();
        EXPECT_EQ(PathListCheck(session, c.list.c_str(), 0), c.valid);
        EXPECT_EQ(LastMessage(), c.message);
        EXPECT_EQ(fe.messages.size(), c.message.empty() ? 0u : 1u) << "only the first bad element is named";
        if (!fe.messages.empty()) {
            EXPECT_EQ(fe.messages.back().popup, 0);
        }
    }
}

TEST_F(OptionRepliesTest, ValidListsAreStoredAndInvalidOnesKeepTheirSettings)
{
    const std::string a = dir.MakeDir("a");
    constexpr OptionCopyRow rows[] = {
        {"P.One", "ZPATH.ONE"}, {"P.Two", "ZPATH.TWO"}, {"P.Three", "ZPATH.THREE"}};
    for (const OptionCopyRow& row : rows)
        VarSetValue(session, row.setting, "old");
    PathsShow(session, rows, std::size(rows));
    EXPECT_EQ(Var("P.Two"), "old");
    VarSetValue(session, "P.One", a.c_str());
    VarSetValue(session, "P.Two", dir.Join("missing").c_str());
    VarSetValue(session, "P.Three", "");
    // One bad row makes the result false but does not stop the others: the first and third are
    // stored, the third as an empty value, while the second keeps "old".
    EXPECT_FALSE(PathsStore(session, rows, std::size(rows)));
    EXPECT_EQ(Var("ZPATH.ONE"), a);
    EXPECT_EQ(Var("ZPATH.TWO"), "old");
    EXPECT_EQ(Var("ZPATH.THREE"), "");
    EXPECT_TRUE(Persistent("ZPATH.ONE"));
    VarSetValue(session, "P.Two", a.c_str());
    // Once the bad row is corrected, the same call stores all three and returns true.
    EXPECT_TRUE(PathsStore(session, rows, std::size(rows)));
    EXPECT_EQ(Var("ZPATH.TWO"), a);
}

TEST_F(OptionRepliesTest, TheFileIsTheFolderAndTheNameOrARefusal)
{
    // A backslash is added only when the folder lacks one, and blanks or semicolons inside a name
    // are kept. A missing folder, a blank name and a wildcard each refuse with an empty target;
    // for wildcards the message is the text the caller passed in.
    const struct {
        const char* path;
        const char* name;
        const char* target;
        const char* message;
    } cases[] = {
        {"C:\\src", "a.c", "C:\\src\\a.c", ""},
        {"C:\\src\\", "  a.c", "C:\\src\\a.c", ""},
        {"C:\\src", "a b;e x.c", "C:\\src\\a b;e x.c", ""},
        {"", "a.c", "", "PATH must be specified."},
        {"C:\\src", "   ", "", "NAME must be specified."},
        {"C:\\src", "*.c", "", "wild"},
        {"C:\\src", "a?.c", "", "wild"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " | " + c.name);
        fe.messages.clear();
        VarSetValue(session, "FileOpen.Path", c.path);
        VarSetValue(session, "FileOpen.Name", c.name);
        EXPECT_EQ(FileOpenTarget(session, "wild", 0), c.target);
        EXPECT_EQ(LastMessage(), c.message);
        const std::string name = c.name;
        // The name variable is expected to lose its leading blanks even when the file is refused:
        // "  a.c" becomes "a.c", and a name of blanks alone becomes empty.
        const size_t first = name.find_first_not_of(' ');
        EXPECT_EQ(Var("FileOpen.Name"), first == std::string::npos ? "" : name.substr(first));
    }
}

TEST_F(OptionRepliesTest, TheOpenDialogStartsFromTheDataFolderOrTheWorkingOne)
{
    VarSetValue(session, "ZDSNPATH", "D:\\data");
    // An empty browse switch is set to FALSE on showing, while the TRUE set further down survives.
    VarSetValue(session, "FileOpen.Browse", "");
    FileOpenShow(session);
    EXPECT_EQ(Var("FileOpen.Path"), "D:\\data");
    EXPECT_EQ(Var("FileOpen.Browse"), "FALSE");
    VarSetValue(session, "FileOpen.Browse", "TRUE");
    VarSetValue(session, "ZDSNPATH", "");
    FileOpenShow(session);
    // The working folder depends on where the tests run, so only its presence is checked.
    EXPECT_FALSE(Var("FileOpen.Path").empty());
    EXPECT_EQ(Var("FileOpen.Browse"), "TRUE");
}

} // namespace
