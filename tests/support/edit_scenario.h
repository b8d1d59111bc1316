// A scenario runner for edit commands: a fixture that opens an edit task
// from a short description of its file profile and its lines, runs steps on
// it (command lines through the edit command processor, text typed into a
// prefix field, the cursor put somewhere, scripted answers to questions)
// and writes what came of it as text to compare.
//
// Lines are given as texts. A plain text is a data line; "attributes|text"
// gives the line attributes, separated by blanks:
//   .NAME                the line's label (upper case, as labels are kept)
//   x                    the line is excluded (hidden); a placeholder is put
//                        in front of every run of hidden lines, as the
//                        editor keeps them
//   chg                  the line carries the changed flag
//   NOTE COLS MASK TABS BNDS   a special line of that kind instead of data
// so "x .A|hello" is a hidden data line "hello" labelled .A, and "|a|b" is
// the data line "a|b". The task gets a top-of-file line before and a
// bottom-of-file line after the lines, data lines are numbered from 1, the
// view starts at the top and the task becomes the session's current task.
//
// A session has 10 rows of 80 columns, the default command aliases and the
// edit command processor installed; the task's prefix area is 6 columns.
//
// Layout() gives the lines in one text, separated by '|': "T" and "B" for
// the end lines, a data line's text ("-" in front when hidden), "X<n>" for
// a placeholder of n lines, "NOTE:text" (and so on) for special lines,
// "h" "l" "s" for hex lines; the top line of the view has a '>' in front.
// Dump() gives one line per task line (kind, '-' when hidden, text, label,
// prefix field, changed flag), then the cursor, the counts of the last
// FIND or CHANGE, the modified flag, the global commands and the messages.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/session.h"
#include "support/fake_front_end.h"

// The file profile and the task flags of a scenario's task.
struct ScenarioFile {
    const char* fileName = "C:\\SCENARIO\\TEST.TXT";
    const char* profileName = "TEST"; // loaded with FileProfileLoad, then changed below
    int32_t recfm = RECFM_VARIABLE;
    int32_t maxRecLen = 255;
    int32_t offset = 0;
    bool browse = false;
    int32_t prefixWidth = 6;
};

// A fake front end that also counts what the edit view asks of it.
class ScenarioFrontEnd : public FakeFrontEnd {
public:
    int invalidations = 0;
    int focusCommandLine = 0;
    int barsApplied = 0;
    int rulerPaints = 0;
    std::vector<std::string> colsTexts;
    // The start folders of the file dialogs asked for; every one is cancelled.
    std::vector<std::string> openDirectories;

    int CommonOpenDialog(Session*, const char*, const char* directory, const char*, char* result, size_t resultSize,
                         int) override
    {
        openDirectories.push_back(directory != nullptr ? directory : "");
        if (resultSize > 0)
            result[0] = '\0';
        return 0;
    }
    void InvalidateEditArea(Session*, int, int, int, int, int) override { invalidations++; }
    void FocusCommandLine(Session*) override { focusCommandLine++; }
    void ClientBarsApply(Session*) override { barsApplied++; }
    void InvalidateRuler(Session*) override { rulerPaints++; }
    void SetColsText(Session*, const char* text) override { colsTexts.push_back(text != nullptr ? text : ""); }
};

// One step of a scenario.
struct ScenarioStep {
    enum Kind { kCommand, kPrefix, kCursor, kAnswer, kEnter } kind;
    std::string text; // command line, or prefix text
    int a = 0;        // prefix: list position of the line; cursor: row; answer: the AskAnswer
    int b = 0;        // cursor: column
};
// A command line run through EditCommandRun.
inline ScenarioStep Cmd(const std::string& line) { return {ScenarioStep::kCommand, line}; }
// Text typed into the prefix field of the line at a list position (0 is the
// top-of-file line), noted as a pending line command.
inline ScenarioStep TypePrefix(int position, const std::string& text) { return {ScenarioStep::kPrefix, text, position}; }
// The cursor put on a row and column of the edit area (row 0: the command field).
inline ScenarioStep CursorAt(int row, int column) { return {ScenarioStep::kCursor, "", row, column}; }
// The answer the next question box gives.
inline ScenarioStep Answer(int answer) { return {ScenarioStep::kAnswer, "", answer}; }
// Enter pressed in the edit area: the pending line commands run.
inline ScenarioStep PressEnter() { return {ScenarioStep::kEnter, ""}; }

class EditScenario : public ::testing::Test {
protected:
    ScenarioFrontEnd fe;
    Session* session = nullptr;
    EditTask* task = nullptr; // the task Open or OpenFile made last

    enum DumpPart : int {
        kDumpLines = 1,
        kDumpCursor = 2,
        kDumpCounts = 4,
        kDumpModified = 8,
        kDumpCommands = 16,
        kDumpMessages = 32,
        kDumpAll = 63,
    };

    void SetUp() override;
    void TearDown() override;
    // The session becomes ryx3270's.
    void Use3270();

    // Builds a task from lines and makes it the current task.
    EditTask* Open(const std::vector<std::string>& lines, const ScenarioFile& file = {});
    // Opens a real file the way the editor does (TaskCreate); null when it
    // did not open.
    EditTask* OpenFile(const std::string& path, bool browse = false);
    // Destroys every task of the session.
    void CloseAll();

    void Run(const std::vector<ScenarioStep>& steps);
    void Run(const std::string& commandLine) { Run({Cmd(commandLine)}); }

    // The line at a list position of the current task (0 = top of file).
    LineRecord* At(int position);
    // The n-th data line (from 1).
    LineRecord* Data(int n);

    std::string Layout();
    // The Layout word of the top line of the view (without the '>').
    std::string TopWord();
    std::string Dump(int parts = kDumpAll);
    // The messages, one "[popup,beep] text" a line.
    std::string Messages();
    // The message texts alone, one a line.
    std::string MessageTexts();
    // The data line (from 1) and column of the cursor; "cmd" in the command
    // field, "?" on a line that is no data line.
    std::string CursorPlace();
    // The change and the find count of the last search, "changes/lines".
    std::string SearchCounts();
    // Columns of a line painted with the attribute byte, as "from-to" runs.
    static std::string ColumnsPainted(const LineRecord* line, uint8_t attribute);
    // The texts of the global commands, one a line.
    std::string Commands();

    static std::string LineText(const LineRecord* line);
    static std::string LayoutWord(const LineRecord* line);
    static std::string KindName(int kind);
};
