/*
 * Turns short line descriptions into an edit task, drives the editor with scripted steps and
 * writes the resulting state as text. Open builds the line list by hand and pushes the task on the
 * session's list; Run then feeds steps to the command processor, the prefix fields and the Enter
 * handling. The steps, Layout, TopWord, Dump, At and Data look up the session's current task at
 * the time of the call, while CursorPlace and SearchCounts use the task member that Open or
 * OpenFile set last. After a command that switches tasks the two can differ.
 */
#include "support/edit_scenario.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "core/aliases.h"
#include "core/fixed_text.h"
#include "core/memory.h"
#include "edit/command_processor.h"
#include "edit/enter.h"

namespace {

// Pairs a line type with its word.
struct KindWord {
    int kind;
    const char* word;
};

// Read in both directions: Open looks up an attribute word to get a type, and KindName looks up a
// type to get the word for Dump and Layout. Changing a word therefore changes the input notation
// and the expected texts together.
constexpr KindWord kKindWords[] = {
    {LINE_TOP, "TOF"},       {LINE_BOTTOM, "BOF"},    {LINE_BNDS, "BNDS"},      {LINE_COLS, "COLS"},
    {LINE_EXCLUDED, "XPH"},  {LINE_HEX_HIGH, "HEXH"}, {LINE_HEX_LOW, "HEXL"},   {LINE_HEX_SEPARATOR, "HEXS"},
    {LINE_MASK, "MASK"},     {LINE_NOTE, "NOTE"},     {LINE_TABS, "TABS"},      {LINE_DATA, "DATA"},
};

// Splits "attributes|text" into its parts; a text without '|' has none.
void SplitDescription(const std::string& description, std::string* attributes, std::string* text)
{
    // The first bar alone separates, so later bars belong to the text. A data line that contains a
    // bar needs an empty attribute part in front.
    size_t bar = description.find('|');
    if (bar == std::string::npos) {
        attributes->clear();
        *text = description;
        return;
    }
    *attributes = description.substr(0, bar);
    *text = description.substr(bar + 1);
}

// Drops the blanks at the end of a label or prefix field so they don't show in a dump; blanks in
// front stay, as they tell where the text stands.
std::string Trimmed(const char* field)
{
    std::string s(field);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

} // namespace

// The fatal check comes before the setters, which need a session. The size set here enters into
// expected results, for instance through the placeholder width that Open works out.
void EditScenario::SetUp()
{
    session = SessionCreate(PROGRAM_GUI, &fe);
    ASSERT_NE(session, nullptr);
    SessSetRows(session, 10);
    SessSetCols(session, 80);
    SessSetLineHeight(session, 10);
    SessSetCharWidth(session, 8);
    AliasAddDefaults(session);
    EditCommandsInstall();
}

void EditScenario::TearDown()
{
    // The tasks have to go first, since CloseAll finds them through the session record.
    CloseAll();
    // The session's variables and alias nodes live as long as a process
    // would keep them; only the record goes.
    MemFree(session);
    session = nullptr;
}

void EditScenario::Use3270()
{
    session->program = PROGRAM_3270;
}

void EditScenario::CloseAll()
{
    // The loop depends on TaskDestroy taking the task off the session, which makes the next one
    // current until none is left.
    while (EditTask* t = SessCurrentTask(session))
        TaskDestroy(t);
    task = nullptr;
}

// Checks here are EXPECT with an explicit return or skip, because the ASSERT macros can be used
// just in functions returning void. The task becomes current at the very end, when its lines,
// placeholders and flags are complete.
EditTask* EditScenario::Open(const std::vector<std::string>& lines, const ScenarioFile& file)
{
    EditTask* t = TaskAllocate(session, file.fileName, file.browse ? 1 : 0);
    EXPECT_NE(t, nullptr);
    if (t == nullptr)
        return nullptr;
    t->profile = FileProfileLoad(session, file.profileName);
    EXPECT_NE(t->profile, nullptr);
    if (t->profile != nullptr) {
        // The values of the scenario replace what the profile load gave, so a test doesn't depend
        // on profile defaults. The right bound follows the record length, which lets commands work
        // on the full record unless a test narrows it.
        t->profile->recfm = file.recfm;
        t->profile->maxRecLen = file.maxRecLen;
        t->profile->boundRight = file.maxRecLen;
        t->profile->offset = file.offset;
    }
    t->prefixWidth = file.prefixWidth;
    t->saveAllowed = 1;
    t->focusPane = FOCUS_COMMAND;

    LineRecord* top = LineNew(t, "*** Top of File ***", 19);
    LineSetType(top, LINE_TOP);
    TaskAppendLine(t, top);
    // The bottom line goes in before the scenario's lines, so the appends in the loop below must
    // land in front of it to give the order that Layout shows.
    LineRecord* bottom = LineNew(t, "*** Bottom of File ***", 22);
    LineSetType(bottom, LINE_BOTTOM);
    TaskAppendLine(t, bottom);

    int32_t number = 0;
    for (const std::string& description : lines) {
        std::string attributes, text;
        SplitDescription(description, &attributes, &text);
        LineRecord* line = LineNew(t, text.c_str(), static_cast<int32_t>(text.size()));
        EXPECT_NE(line, nullptr) << description;
        if (line == nullptr)
            continue;
        // Data is the starting type; a kind word among the attributes replaces it afterwards.
        LineSetType(line, LINE_DATA);
        std::istringstream words(attributes);
        for (std::string word; words >> word;) {
            if (word[0] == '.')
                LineSetLabel(line, word.c_str());
            else if (word == "x")
                LineSetVisible(line, 0);
            else if (word == "chg")
                LineSetChanged(line, 1);
            else {
                // A word that isn't in the table fails the test but leaves the type alone, so the
                // rest of the scenario is still built.
                auto kind = std::find_if(std::begin(kKindWords), std::end(kKindWords),
                                         [&](const KindWord& k) { return word == k.word; });
                EXPECT_NE(kind, std::end(kKindWords)) << "unknown attribute " << word << " in " << description;
                if (kind != std::end(kKindWords))
                    LineSetType(line, kind->kind);
            }
        }
        // This waits until the attributes are applied, because they may have changed the type. A
        // note between two data lines uses up no number: the data lines get 1 and 2.
        if (LineIsData(line))
            LineSetNumber(line, ++number);
        TaskAppendLine(t, line);
    }

    // A placeholder in front of every run of hidden lines.
    const int32_t width = std::min(file.maxRecLen - file.offset, SessCols(session) - file.prefixWidth);
    // For the lines a, hidden b, hidden c, d the walk stops at b, counts a run of 2 up to d,
    // inserts the placeholder before b and goes on from d. Counting comes before inserting, so the
    // new line is never part of a run.
    for (LineRecord* line = LineBelow(top); line != nullptr; line = LineBelow(line)) {
        if (LineIsVisible(line))
            continue;
        int32_t run = 0;
        LineRecord* end = line;
        for (; end != nullptr && !LineIsVisible(end); end = LineBelow(end))
            run++;
        LineRecord* placeholder = LineNew(t, nullptr, 0);
        LineSetType(placeholder, LINE_EXCLUDED);
        LineSetExcludedPlaceholder(t, placeholder, width, run);
        ListInsertBefore(&t->lines, line, placeholder);
        if (end == nullptr)
            break;
        line = end;
    }

    // Cleared after the list is complete, so that building it doesn't count as an edit and a test
    // sees just the changes its own steps make.
    t->modified = 0;
    t->renumberPending = 0;
    TaskSetTopLine(t, top);
    SListPush(SessTaskList(session), t);
    task = t;
    return t;
}

// A failed open also overwrites the task member with null, so it doesn't go on pointing at an
// earlier task.
EditTask* EditScenario::OpenFile(const std::string& path, bool browse)
{
    task = TaskCreate(session, path.c_str(), browse ? 1 : 0);
    return task;
}

// Steps run in order and take effect at once, except that a prefix text waits for an Enter step
// and an answer waits for the question it is meant for.
void EditScenario::Run(const std::vector<ScenarioStep>& steps)
{
    for (const ScenarioStep& step : steps) {
        switch (step.kind) {
        case ScenarioStep::kCommand:
            EditCommandRun(session, step.text.c_str());
            break;
        case ScenarioStep::kPrefix: {
            LineRecord* line = At(step.a);
            EXPECT_NE(line, nullptr) << "no line at position " << step.a;
            // A line found by At implies a current task, so the task can be passed on without a
            // check of its own.
            if (line != nullptr) {
                LineSetPrefixCmd(line, step.text.c_str());
                LineCommandNotePending(SessCurrentTask(session), line);
            }
            break;
        }
        case ScenarioStep::kCursor: {
            EditTask* t = SessCurrentTask(session);
            if (t != nullptr) {
                TaskSetCursorRow(t, step.a);
                TaskSetCursorCol(t, step.b);
                t->focusPane = step.a > 0 ? FOCUS_EDIT : FOCUS_COMMAND;
            }
            break;
        }
        case ScenarioStep::kEnter:
            if (EditTask* t = SessCurrentTask(session))
                EditEnterProcess(t);
            break;
        case ScenarioStep::kAnswer:
            // Answers are used first in, first out, so this step must come before the command that
            // asks. Without one the fake front end answers with cancel.
            fe.askAnswers.push_back(step.a);
            break;
        }
    }
}

// Hidden lines and placeholders count as positions too. With a and hidden b, position 1 is a, 2 is
// the placeholder and 3 is b. Beyond the end the result is null.
LineRecord* EditScenario::At(int position)
{
    EditTask* t = SessCurrentTask(session);
    LineRecord* line = t != nullptr ? TaskFirstLine(t) : nullptr;
    for (int i = 0; i < position && line != nullptr; i++)
        line = LineBelow(line);
    return line;
}

LineRecord* EditScenario::Data(int n)
{
    EditTask* t = SessCurrentTask(session);
    return t != nullptr ? TaskNthDataLine(t, n) : nullptr;
}

// The text is taken by its length, so it needs no terminating zero and may contain one.
std::string EditScenario::LineText(const LineRecord* line)
{
    if (line == nullptr || LineGetText(line) == nullptr)
        return "";
    return std::string(LineGetText(line), static_cast<size_t>(LineGetLength(line)));
}

std::string EditScenario::KindName(int kind)
{
    for (const KindWord& k : kKindWords)
        if (k.kind == kind)
            return k.word;
    return "KIND" + std::to_string(kind);
}

std::string EditScenario::Layout()
{
    EditTask* t = SessCurrentTask(session);
    if (t == nullptr)
        return "(no task)";
    std::string out;
    for (LineRecord* line = TaskFirstLine(t); line != nullptr; line = LineBelow(line)) {
        std::string word = LayoutWord(line);
        if (line == TaskTopLine(t))
            word = ">" + word;
        out += (out.empty() ? "" : "|") + word;
    }
    return out;
}

std::string EditScenario::TopWord()
{
    EditTask* t = SessCurrentTask(session);
    if (t == nullptr)
        return "(no task)";
    return TaskTopLine(t) != nullptr ? LayoutWord(TaskTopLine(t)) : "(none)";
}

// Leaves out the mark for the top of the view, which Layout adds itself, so that TopWord can
// return the same word without it.
std::string EditScenario::LayoutWord(const LineRecord* line)
{
    std::string word;
    switch (LineGetType(line)) {
    case LINE_TOP:
        word = "T";
        break;
    case LINE_BOTTOM:
        word = "B";
        break;
    case LINE_EXCLUDED:
        word = "X" + std::to_string(LineGetExcludedCount(line));
        break;
    case LINE_HEX_HIGH:
        word = "h";
        break;
    case LINE_HEX_LOW:
        word = "l";
        break;
    case LINE_HEX_SEPARATOR:
        word = "s";
        break;
    case LINE_DATA:
        word = (LineIsVisible(line) ? "" : "-") + LineText(line);
        break;
    default:
        word = KindName(LineGetType(line)) + ":" + LineText(line);
        break;
    }
    return word;
}

std::string EditScenario::Messages()
{
    std::string out;
    for (const RecordedMessage& m : fe.messages)
        out += "[" + std::to_string(m.popup) + "," + std::to_string(m.beep) + "] " + m.text + "\n";
    return out;
}

std::string EditScenario::MessageTexts()
{
    std::string out;
    for (const RecordedMessage& m : fe.messages)
        out += m.text + "\n";
    return out;
}

// Needs a task, as it doesn't check for null. The number comes from the line record and not from
// its place in the list, so placeholders and notes above don't shift it.
std::string EditScenario::CursorPlace()
{
    if (TaskCursorRow(task) == 0)
        return "cmd";
    LineRecord* line = TaskCursorLine(task);
    if (!LineIsData(line))
        return "?";
    return std::to_string(LineGetNumber(line)) + ":" + std::to_string(TaskCursorDataCol(task));
}

std::string EditScenario::SearchCounts()
{
    return std::to_string(TaskChangeCount(task)) + "/" + std::to_string(TaskFindCount(task));
}

// Columns count from 1 while the array counts from 0, so attrs[end] is the column after end. With
// the bytes 0 7 7 0 7 0 and attribute 7 the result is "2-3,5-5". A line without attributes gives
// an empty text.
std::string EditScenario::ColumnsPainted(const LineRecord* line, uint8_t attribute)
{
    const uint8_t* attrs = LineGetAttrs(line);
    if (attrs == nullptr)
        return "";
    std::string out;
    const int32_t capacity = LineGetCapacity(line);
    for (int32_t c = 1; c <= capacity; c++) {
        if (attrs[c - 1] != attribute)
            continue;
        int32_t end = c;
        while (end < capacity && attrs[end] == attribute)
            end++;
        out += (out.empty() ? "" : ",") + std::to_string(c) + "-" + std::to_string(end);
        c = end;
    }
    return out;
}

std::string EditScenario::Commands()
{
    std::string out;
    for (const RecordedCommand& c : fe.commands)
        out += c.text + (c.post ? " (posted)" : "") + "\n";
    return out;
}

// The parts are bits that can be added up: 3 gives the lines and the cursor. Commands and messages
// come from the front end, so they are written even when no task is open.
std::string EditScenario::Dump(int parts)
{
    std::ostringstream out;
    EditTask* t = SessCurrentTask(session);
    if (t == nullptr) {
        out << "(no task)\n";
    } else {
        if ((parts & kDumpLines) != 0) {
            for (LineRecord* line = TaskFirstLine(t); line != nullptr; line = LineBelow(line)) {
                out << (line == TaskTopLine(t) ? ">" : " ") << KindName(LineGetType(line))
                    << (LineIsVisible(line) ? "" : "-");
                // Hex lines are left without text. The range test relies on the three hex types
                // having consecutive values, with the high line first and the separator last.
                if (LineGetType(line) == LINE_EXCLUDED)
                    out << " [" << LineGetExcludedCount(line) << "]";
                else if (LineGetType(line) < LINE_HEX_HIGH || LineGetType(line) > LINE_HEX_SEPARATOR)
                    out << " " << LineText(line);
                if (LineHasLabel(line))
                    out << " " << Trimmed(LineGetLabel(line));
                if (LineHasPrefixCmd(line))
                    out << " prefix=" << Trimmed(LineGetPrefixCmd(line));
                if (LineIsChanged(line))
                    out << " chg";
                out << "\n";
            }
        }
        if ((parts & kDumpCursor) != 0)
            out << "cursor " << TaskCursorRow(t) << "," << TaskCursorCol(t) << "\n";
        if ((parts & kDumpCounts) != 0)
            out << "counts " << TaskChangeCount(t) << "/" << TaskFindCount(t) << "\n";
        if ((parts & kDumpModified) != 0)
            out << "modified " << TaskLinesChanged(t) << "\n";
    }
    if ((parts & kDumpCommands) != 0)
        for (const RecordedCommand& c : fe.commands)
            out << "command " << c.text << (c.post ? " (posted)" : "") << "\n";
    if ((parts & kDumpMessages) != 0)
        for (const RecordedMessage& m : fe.messages)
            out << "message [" << m.popup << "," << m.beep << "] " << m.text << "\n";
    return out.str();
}
