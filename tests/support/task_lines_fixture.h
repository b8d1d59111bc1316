// A fixture with one edit task whose line list the test builds by hand: the
// top-of-file line, numbered data lines "line 1" .. "line n" and the
// bottom-of-file line, shown from the top in a view of 20 rows. The task
// has no profile and is not in the session's task list.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/session.h"
#include "support/fake_front_end.h"

class TaskLinesFixture : public SessionTest {
protected:
    EditTask* task = nullptr;

    void SetUp() override
    {
        SessionTest::SetUp();
        SessSetRows(session, 20);
        SessSetLineHeight(session, 10);
        task = TaskAllocate(session, "C:\\WORK\\LINES.TXT", 0);
        ASSERT_NE(task, nullptr);
    }

    void TearDown() override
    {
        TaskDestroy(task);
        task = nullptr;
        SessionTest::TearDown();
    }

    LineRecord* NewLine(int kind, const std::string& text)
    {
        LineRecord* line = LineNew(task, text.c_str(), static_cast<int32_t>(text.size()));
        EXPECT_NE(line, nullptr);
        if (line != nullptr)
            LineSetType(line, kind);
        return line;
    }

    // Top, count data lines numbered from 1, bottom; the view starts at the top.
    void Build(int count)
    {
        LineRecord* top = NewLine(LINE_TOP, "*** Top of File ***");
        ListAppend(&task->lines, top);
        for (int i = 1; i <= count; i++) {
            LineRecord* line = NewLine(LINE_DATA, "line " + std::to_string(i));
            LineSetNumber(line, i);
            ListAppend(&task->lines, line);
        }
        ListAppend(&task->lines, NewLine(LINE_BOTTOM, "*** Bottom of File ***"));
        TaskSetTopLine(task, top);
    }

    // Starts again with a fresh task built as Build makes it (for the rows of
    // a table).
    void Rebuild(int count)
    {
        TaskDestroy(task);
        task = TaskAllocate(session, "C:\\WORK\\LINES.TXT", 0);
        ASSERT_NE(task, nullptr);
        Build(count);
    }

    // The line at a position of the list (0 = the first line).
    LineRecord* At(int index)
    {
        LineRecord* line = TaskFirstLine(task);
        for (int i = 0; i < index && line != nullptr; i++)
            line = LineBelow(line);
        return line;
    }

    // The list as words, top to bottom: "T" and "B" for the end lines, the
    // text of data lines without "line ", "h" "l" "s" for the hex lines and
    // "k<kind>" for other special lines.
    std::string Layout()
    {
        std::string out;
        for (LineRecord* line = TaskFirstLine(task); line != nullptr; line = LineBelow(line)) {
            if (!out.empty())
                out += ' ';
            out += Word(line);
        }
        return out;
    }

    // The same, walked from the bottom up: it shows that the back links agree.
    std::string LayoutUpwards()
    {
        std::vector<std::string> words;
        for (LineRecord* line = TaskLastLine(task); line != nullptr; line = LineAbove(line))
            words.insert(words.begin(), Word(line));
        std::string out;
        for (const std::string& w : words)
            out += (out.empty() ? "" : " ") + w;
        return out;
    }

    static std::string Word(const LineRecord* line)
    {
        switch (LineGetType(line)) {
        case LINE_TOP:
            return "T";
        case LINE_BOTTOM:
            return "B";
        case LINE_HEX_HIGH:
            return "h";
        case LINE_HEX_LOW:
            return "l";
        case LINE_HEX_SEPARATOR:
            return "s";
        case LINE_DATA: {
            std::string text(LineGetText(line) != nullptr ? LineGetText(line) : "", LineGetLength(line));
            return text.rfind("line ", 0) == 0 ? text.substr(5) : text;
        }
        default:
            return "k" + std::to_string(LineGetType(line));
        }
    }
};
