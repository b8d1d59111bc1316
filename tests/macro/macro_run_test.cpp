/*
 * Runs small macro sources from a temporary folder through MacroRun and checks what each run
 * leaves behind: messages, editor commands, the error file, the cache and the list of running
 * macros. Run installs TestBuiltins as the built-in look-up, so a source can call MARK, RUNCMD,
 * OPENSLOT and SLOTS. Those handlers report through g_marks and start nested runs on g_session,
 * and SetUp resets both globals and turns caching on before a test begins. Tests that need other
 * settings change the session variables after that and before they call Run.
 */
#include "macro/macro_run.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

#include "macro_fixture.h"

namespace {

// Reports of the running macros in the order they were made, nested runs included. It lives
// outside the fixture because the handlers are plain functions, so SetUp has to empty it or marks
// would carry over between tests.
std::vector<std::string> g_marks;
// A handler gets only the context, the function and the call, while RunCmd needs a session to
// start another macro. SetUp points this at the session of the current test.
Session* g_session = nullptr;

std::string ArgText(MacroCtx* ctx, MacroFunction* fn, PcodeNode* call)
{
    // The arguments of a call hang on list1 as a chain of nodes. A call without arguments has no
    // first node and gives empty text.
    auto* arg = reinterpret_cast<PcodeNode*>(call->list1.first);
    return arg != nullptr ? MacroEvalOperand(ctx, fn, arg) : "";
}

// Evaluates the arguments from left to right and joins them with commas, so mark("start", argv[1])
// run with the parameter outer records "start,outer".
const char* Mark(MacroCtx* ctx, MacroFunction* fn, PcodeNode* call)
{
    std::string text;
    for (auto* arg = reinterpret_cast<PcodeNode*>(call->list1.first); arg != nullptr; arg = arg->next)
        text += std::string(arg == reinterpret_cast<PcodeNode*>(call->list1.first) ? "" : ",") +
                MacroEvalOperand(ctx, fn, arg);
    // An argument that fails to evaluate, such as 1 / 0, sets the status. The half-built text is
    // then dropped, which lets a test tell from g_marks that the macro stopped here.
    if (ctx->status == 0)
        g_marks.push_back(text);
    return "TRUE";
}

// Runs a command line the way a command of the editor would start a macro.
const char* RunCmd(MacroCtx* ctx, MacroFunction* fn, PcodeNode* call)
{
    std::string command = ArgText(ctx, fn, call);
    // The result is dropped and the handler answers TRUE in either case, so a failing inner macro
    // does not by itself end the macro that started it.
    MacroRun(g_session, command.c_str());
    return "TRUE";
}

// Takes a file slot for the running macro, as the file built-ins do.
const char* OpenSlot(MacroCtx* ctx, MacroFunction* fn, PcodeNode* call)
{
    FILE* f = tmpfile();
    // Nothing here closes the file. The slot stays taken until the run that owns ctx ends, and the
    // nested-run test relies on that.
    MacroFileSlotTake(ctx->state, ctx, f);
    return "TRUE";
}

// Counts the taken slots of the shared state, not those of one context, so an inner run also sees
// the files of the run that started it.
const char* CountSlots(MacroCtx* ctx, MacroFunction*, PcodeNode*)
{
    int open = 0;
    for (FILE* f : ctx->state->files)
        open += f != nullptr ? 1 : 0;
    g_marks.push_back("slots " + std::to_string(open));
    return "TRUE";
}

// Compares with upper-case names although the sources write mark or runcmd, so the look-up has to
// be handed the name in upper case. A null answer means the name is no built-in.
MacroBuiltinHandler TestBuiltins(const char* name)
{
    std::string n = name;
    if (n == "MARK")
        return Mark;
    if (n == "RUNCMD")
        return RunCmd;
    if (n == "OPENSLOT")
        return OpenSlot;
    if (n == "SLOTS")
        return CountSlots;
    return nullptr;
}

class MacroRunTest : public MacroTest {
protected:
    void SetUp() override
    {
        MacroTest::SetUp();
        VarSetValue(session, "ZCACHE.MACROS", "TRUE");
        g_session = session;
        g_marks.clear();
    }

    // Gives back MacroRun's own result: the tests below expect 0 for a finished macro and -1 for
    // one that could not be read, compiled or run to its end.
    int Run(const std::string& command)
    {
        MacroSetBuiltinLookup(TestBuiltins);
        return MacroRun(session, command.c_str());
    }
};

// Only the first word names the macro. It appears in the message in upper case with .C added, and
// the words after it are parameters.
TEST_F(MacroRunTest, AnUnknownWordAnswersThatItsMacroCannotBeRead)
{
    EXPECT_EQ(Run("nosuch with words"), -1);
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_EQ(fe.messages[0].text, "Unable to read macro NOSUCH.C");
    EXPECT_EQ(fe.messages[0].popup, 1);
    EXPECT_EQ(fe.messages[0].beep, BEEP_HAND);
    EXPECT_EQ(ErrorFile(), "") << "a reader failure makes no error file";
    EXPECT_TRUE(fe.commands.empty());
    EXPECT_EQ(Cached("nosuch"), nullptr);
}

// The double-click asks first whether its macro is there: in the context
// folder, along ZPATH.MACROS or compiled in the cache; the look-up shows no
// message.
TEST_F(MacroRunTest, WhetherAMacroIsThereIsToldWithoutAMessage)
{
    Write("HERE.C", "void main(void)\n{\n}\n");
    dir.Write("lib\\ONPATH.C", "void main(void)\n{\n}\n");
    Write("CACHED.C", "void main(void)\n{\n}\n");
    ASSERT_EQ(Run("cached"), 0);
    ASSERT_NE(Cached("cached"), nullptr);
    // With the source gone, "cached" can be found through its cache entry alone. The messages are
    // emptied so that the last check sees those of the look-ups only.
    std::remove(dir.Join("CACHED.C").c_str());
    fe.messages.clear();
    const struct {
        const char* name;
        bool found;
    } cases[] = {
        {"here", true}, {"HERE", true}, {"onpath", true}, {"cached", true}, {"nosuch", false},
        {"", false},    {"A_NAME_OF_MORE_THAN_THIRTY_ONE_CHARS", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MacroSourceExists(session, c.name), c.found) << c.name;
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(MacroRunTest, OverLongNamesAndParametersAreRefused)
{
    // The added .C counts: 30 letters make a file name of 32 characters, which is already refused.
    const std::string thirty(30, 'm');
    EXPECT_EQ(Run(thirty), -1);
    EXPECT_EQ(fe.LastMessage(), "Macro source file name too long, " + std::string(30, 'M') + ".C");
    const std::string forty(40, 'n');
    EXPECT_EQ(Run(forty + " p"), -1);
    EXPECT_EQ(fe.LastMessage(), "Macro source file name too long, " + std::string(40, 'N') + ".C");
    Write("PARMS.C", "void main(void)\n{\n}\n");
    // The limits are tested on both sides: 255 characters of parameters run and 256 do not. With
    // 600 the whole command has 606 characters, and the limit of 511 for the command answers
    // instead of the one for parameters.
    EXPECT_EQ(Run("parms " + std::string(256, 'p')), -1);
    EXPECT_EQ(fe.LastMessage(), "Parameters of macro parms exceed 255 characters.");
    EXPECT_EQ(Run("parms " + std::string(255, 'p')), 0);
    EXPECT_EQ(Run("parms " + std::string(600, 'p')), -1);
    EXPECT_EQ(fe.LastMessage(), "Macro command exceeds 511 characters after file-name substitution.");
}

TEST_F(MacroRunTest, ACachedMacroRunsASecondTimeWithItsValues)
{
    // Both the global runs and the local seen keep their values in the cached context, so the
    // second run marks "2,2" where a fresh compile would mark "1,1".
    const std::string source = "int runs;\nint zero = 0;\nvoid main(void)\n{\n int seen;\n runs = runs + 1;\n"
                               " seen = seen + 1;\n mark(runs, seen);\n}\n";
    Write("TWICE.C", source);
    ASSERT_EQ(Run("twice"), 0) << ErrorFile();
    // Changing the source changes nothing: the cached macro is not read again.
    Write("TWICE.C", "void main(void)\n{\n mark(\"new\");\n}\n");
    ASSERT_EQ(Run("twice"), 0) << ErrorFile();
    EXPECT_EQ(g_marks, (std::vector<std::string>{"1,1", "2,2"}));
    ASSERT_NE(Cached("twice"), nullptr);
    // The count has to be back at 0 after a run, since a context still in use could not be handed
    // to the next one.
    EXPECT_EQ(Cached("twice")->activeRuns, 0);

    // Another letter case is another cache entry over the same file.
    ASSERT_EQ(Run("TWICE"), 0);
    EXPECT_EQ(g_marks.back(), "new");
    EXPECT_NE(Cached("TWICE"), Cached("twice"));
}

TEST_F(MacroRunTest, WithCachingOffEveryRunCompilesAnew)
{
    // Each run gets new variables here, so runs starts over and both marks are "1". Nothing is
    // left in the cache either.
    VarSetValue(session, "ZCACHE.MACROS", "FALSE");
    Write("ONCE.C", "int runs;\nint zero = 0;\nvoid main(void)\n{\n runs = runs + 1;\n mark(runs);\n}\n");
    ASSERT_EQ(Run("once"), 0);
    ASSERT_EQ(Run("once"), 0);
    EXPECT_EQ(g_marks, (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(Cached("once"), nullptr);
}

TEST_F(MacroRunTest, AMacroThatStartsItselfAgainKeepsItsOwnContext)
{
    // The outer run occupies the cached context, so the inner one gets its own copy. Each run
    // opens one file: the inner run counts 2 slots, its own and the outer one, and the outer run
    // counts 1 again after the inner run has closed its file.
    Write("SELF.C", "void main(void)\n{\n mark(\"start\", argv[1]);\n openslot();\n"
                    " if (argv[1] == \"outer\") runcmd(\"self inner\");\n"
                    " if (argv[1] == \"outerfail\") runcmd(\"self fail\");\n"
                    " if (argv[1] == \"fail\") mark(1 / 0);\n"
                    " slots();\n mark(\"end\", argv[1]);\n}\n");
    ASSERT_EQ(Run("self outer"), 0) << ErrorFile();
    EXPECT_EQ(g_marks, (std::vector<std::string>{"start,outer", "start,inner", "slots 2", "end,inner", "slots 1",
                                                 "end,outer"}));
    MacroCtx* cached = Cached("self");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(SListCount(&State()->cache), 1) << "the inner run's copy is not cached";
    for (FILE* f : State()->files)
        EXPECT_EQ(f, nullptr) << "every run closed the files it opened";

    // The inner run fails: only its copy is dropped, the outer run goes on.
    g_marks.clear();
    // The inner run stops at 1 / 0 before it reaches slots() or its end mark. Its file is closed
    // all the same, which the outer run shows by counting 1.
    ASSERT_EQ(Run("self outerfail"), 0);
    EXPECT_EQ(g_marks, (std::vector<std::string>{"start,outerfail", "start,fail", "slots 1", "end,outerfail"}));
    EXPECT_EQ(Cached("self"), cached);
    // The outer run answers 0, yet the error of the inner run is still in the error file.
    EXPECT_NE(ErrorFile().find("RUNTIME: can not divide by zero"), std::string::npos);
    EXPECT_EQ(State()->running[0], nullptr);
}

TEST_F(MacroRunTest, ErrorFileOfAnErrorInsideAnIncludeAndTheMergeCommands)
{
    Write("MAIN.C", "#include \"inc.c\"\nvoid main(void)\n{\n divide(7);\n}\n");
    dir.Write("lib\\INC.C", "int zero = 0;\nint divide(int n)\n{\n return n / zero;\n}\n");
    EXPECT_EQ(Run("main"), -1);
    const std::string inc = lib + "\\INC.C";
    const std::string errmsg = dir.Join("errmsg.txt");
    EXPECT_EQ(ErrorFile(), inc + "\r\n" + inc + "(4,11) RUNTIME: can not divide by zero\r\n");
    ASSERT_FALSE(fe.commands.empty());
    EXPECT_EQ(fe.commands[0].text, "edit " + inc);
    EXPECT_EQ(fe.commands[0].post, 0);
    EXPECT_EQ(Cached("main"), nullptr);
}

TEST_F(MacroRunTest, InABatchRunAFailedMacroOpensNoSourceAndSaysWhyInABox)
{
    SessSetBatchRun(session, 1);
    Write("MAIN.C", "int x;\nvoid main(void)\n{\n x = 7 / 0;\n}\n");
    EXPECT_EQ(Run("main"), -1);
    // The text after << is evaluated only when the check fails, that is when commands has a first
    // entry to show.
    EXPECT_TRUE(fe.commands.empty()) << fe.commands[0].text;
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_EQ(fe.messages[0].text,
              "Macro main failed:\n\n" + dir.Join("MAIN.C") + "(4,8) RUNTIME: can not divide by zero");
    EXPECT_EQ(fe.messages[0].beep, BEEP_HAND);
    EXPECT_EQ(SessBatchFailed(session), 1);
}

TEST_F(MacroRunTest, WithoutMergingTheRawMessageFileIsBrowsed)
{
    // Any error in the macro leads to the same choice; here x is not declared. With this setting
    // the message comes first and then one command that browses the error file as it is.
    VarSetValue(session, "ZNEWEDITS", "CreateNewSession");
    Write("BAD.C", "void main(void)\n{\n x = 1;\n}\n");
    EXPECT_EQ(Run("bad"), -1);
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_EQ(fe.messages[0].text,
              "Options, Editor, 'NewEdits' must be set to 'StackInCurrentSession' to enable merging of error messages "
              "with macro source.\n\nOtherwise we browse raw message file.");
    EXPECT_EQ(fe.messages[0].beep, BEEP_ASTERISK);
    ASSERT_EQ(fe.commands.size(), 1u);
    EXPECT_EQ(fe.commands[0].text, "browse " + dir.Join("errmsg.txt"));
}

TEST_F(MacroRunTest, Ryx3270AsksForStackAndKeepsItsOwnWording)
{
    Use3270();
    fe.contextDirectory = dir.path();
    VarSetValue(session, "ZPATH.MACROS", lib.c_str());
    // The value that the other wording asks for does not count here: this variant wants 'Stack',
    // so the message still appears.
    VarSetValue(session, "ZNEWEDITS", "StackInCurrentSession");
    Write("BAD.C", "void main(void)\n{\n x = 1;\n}\n");
    EXPECT_EQ(Run("bad"), -1);
    ASSERT_FALSE(fe.messages.empty());
    EXPECT_EQ(fe.messages[0].text,
              "Options, Editor, 'NewEdits' must be set to 'Stack' to enable merging of error messages with macro "
              "source.\n\nOtherwise we browse raw message file.");
}

TEST_F(MacroRunTest, WhenNoErrorFileCanBeWrittenTheMessageIsAPopup)
{
    // Leaves no usable folder for the error file, neither the context folder nor the installation
    // drive. The macro itself is still found, along ZPATH.MACROS.
    fe.contextDirectory = dir.Join("absent");
    SessSetInstallRoot(session, "Q:\\");
    Write("lib\\BAD.C", "void main(void)\n{\n x = 1;\n}\n");
    EXPECT_EQ(Run("bad"), -1);
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_EQ(fe.messages[0].text, lib + "\\BAD.C(3,3) 'x' variable not declared");
    EXPECT_EQ(fe.messages[0].popup, 1);
    EXPECT_TRUE(fe.commands.empty()) << "nothing more to show";
}

TEST_F(MacroRunTest, OnTheDesktopTheWorkDirectoryIsTempOnTheInstallationDrive)
{
    // Only the work directory moves away from the desktop folder; the source path still names the
    // file in lib where it was found.
    fe.contextDirectory = "c:\\Windows\\DESKTOP";
    SessSetInstallRoot(session, "C:\\");
    dir.Write("lib\\DESK.C", "void main(void)\n{\n}\n");
    ASSERT_EQ(Run("desk"), 0);
    ASSERT_NE(Cached("desk"), nullptr);
    EXPECT_STREQ(Cached("desk")->workDir.c_str(), "C:\\temp");
    EXPECT_EQ(std::string(Cached("desk")->sourcePath.c_str()), lib + "\\DESK.C");
}

TEST_F(MacroRunTest, TheRunningListKeepsTheNewestFirst)
{
    MacroState* state = MacroStateNew(session);
    MacroCtx* ctxs[34];
    for (int i = 0; i < 34; i++) {
        // The pointers are just the numbers 1 to 34 and must never be followed, so push and pop
        // may do no more than move them. Adding 1 keeps the first from being null, the value of an
        // empty place.
        ctxs[i] = reinterpret_cast<MacroCtx*>(static_cast<intptr_t>(i + 1));
        MacroStackPush(state, ctxs[i]);
    }
    EXPECT_EQ(state->running[0], ctxs[33]);
    // The list has 32 places. After 34 pushes the newest, index 33, is in place 0, and place 31
    // holds index 33 - 31 = 2, so indexes 0 and 1 are gone.
    EXPECT_EQ(state->running[31], ctxs[2]) << "the oldest entries dropped off";
    MacroStackPop(state);
    EXPECT_EQ(state->running[0], ctxs[32]);
    EXPECT_EQ(state->running[31], ctxs[2]) << "the last place keeps its value";
    MemFree(state);
}

} // namespace
