// Runs small macros that call built-ins: globals t (a target, set first),
// r (a result), a[] (an array) and n, then reads them back from the cached
// context and the run's errmsg.txt.
#pragma once

#include <cstdio>
#include <string>

#include "macro/builtins.h"
#include "macro_fixture.h"

struct BuiltinOutcome {
    int status = 0;
    std::string r;
    std::string t;
    std::string error; // errmsg.txt, "" after a clean run
    MacroCtx* ctx = nullptr;
};

// One row of a built-in's table: the statement, the target's first value,
// then the result in r, the target afterwards and the message ("" none).
struct BuiltinCase {
    const char* body;
    const char* target;
    const char* result;
    const char* targetAfter;
    const char* message;
};

class BuiltinTest : public MacroTest {
protected:
    int runs = 0;

    void SetUp() override
    {
        MacroTest::SetUp();
        VarSetValue(session, "ZCACHE.MACROS", "TRUE");
        MacroBuiltinsInstall();
    }

    BuiltinOutcome RunBody(const std::string& body, const std::string& target = "",
                           const std::string& extraGlobals = "")
    {
        std::string name = "B" + std::to_string(++runs);
        std::remove(dir.Join("errmsg.txt").c_str());
        Write(name + ".C", "char *t;\nchar *r;\nchar *a[];\nint n;\n" + extraGlobals + "void main(void)\n{\n t = \"" +
                               target + "\";\n" + body + "\n}\n");
        MacroBuiltinsInstall();
        BuiltinOutcome o;
        o.status = MacroRun(session, name.c_str());
        o.ctx = Cached(name);
        if (o.ctx != nullptr) {
            o.r = Global(o.ctx, "r");
            o.t = Global(o.ctx, "t");
        }
        o.error = ErrorFile();
        return o;
    }

    std::string Elem(const BuiltinOutcome& o, int i) { return o.ctx != nullptr ? Element(o.ctx, "a", i) : "<none>"; }

    void Check(const BuiltinCase& c)
    {
        BuiltinOutcome o = RunBody(c.body, c.target);
        if (c.message[0] == '\0') {
            EXPECT_EQ(o.status, 0) << c.body << ": " << o.error;
            EXPECT_EQ(o.r, c.result) << c.body;
            EXPECT_EQ(o.t, c.targetAfter) << c.body;
            EXPECT_EQ(o.error, "") << c.body;
        } else {
            EXPECT_EQ(o.status, -1) << c.body;
            EXPECT_NE(o.error.find(c.message), std::string::npos) << c.body << " gave " << o.error;
        }
    }

    void CheckAll(const BuiltinCase* cases, size_t count)
    {
        for (size_t i = 0; i < count; i++)
            Check(cases[i]);
    }
};
