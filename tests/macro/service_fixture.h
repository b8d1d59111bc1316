// An edit scenario whose macros reach the service selectors: a macro body
// runs with globals r, t, a[] and n, and the service answers as ryxgui's
// does (or as ryx3270's, through its variant).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/variables.h"
#include "macro/builtins.h"
#include "macro/interpreter.h"
#include "macro/macro_context.h"
#include "macro/macro_run.h"
#include "macro/macro_vars.h"
#include "macro/ryx_service.h"
#include "support/edit_scenario.h"
#include "support/test_files.h"

inline const ServiceVariant kTestGuiVariant = {true, nullptr, nullptr, nullptr, nullptr};

inline void TestGuiService(Session* s, const char* selector, char* result, const char* p2, const char* p3)
{
    RYXServiceRun(kTestGuiVariant, s, selector, result, p2, p3);
}

class ServiceTest : public EditScenario {
protected:
    ScratchDir dir;
    int runs = 0;
    std::string r, t, error;
    int status = 0;

    void SetUp() override
    {
        EditScenario::SetUp();
        fe.contextDirectory = dir.path();
        VarSetValue(session, "ZCACHE.MACROS", "FALSE");
        VarSetValue(session, "ZPATH.MACROS", dir.path().c_str());
        MacroBuiltinsInstall();
        MacroSetService(TestGuiService);
    }

    void TearDown() override
    {
        MacroSetService(nullptr);
        MacroSetBuiltinLookup(nullptr);
        EditScenario::TearDown();
    }

    // Runs a body; r and t are read back through the session variables the
    // macro sets with VPUT at its end.
    void RunBody(const std::string& body)
    {
        std::string name = "S" + std::to_string(++runs);
        std::remove(dir.Join("errmsg.txt").c_str());
        dir.Write(name + ".C", "char *t;\nchar *r;\nchar *a[];\nint n;\nvoid main(void)\n{\n" + body +
                                   "\n ryxservice(\"VPUT\", \"TEST.R\", r);\n ryxservice(\"VPUT\", \"TEST.T\", t);\n}\n");
        VarSetValue(session, "TEST.R", "<unset>");
        VarSetValue(session, "TEST.T", "<unset>");
        status = MacroRun(session, name.c_str());
        r = VarGetValue(session, "TEST.R");
        t = VarGetValue(session, "TEST.T");
        error = ReadFileBytes(dir.Join("errmsg.txt"));
    }

    std::string Query(const std::string& keyword, const std::string& p3 = "")
    {
        RunBody("r = ryxservice(\"QUERY\", \"" + keyword + "\"" + (p3.empty() ? "" : ", \"" + p3 + "\"") + ");");
        return r;
    }
};
