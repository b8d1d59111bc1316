#include "gui/frame/macro_service.h"

#include "macro/builtins.h"
#include "macro/ryx_service.h"

namespace {

constexpr ServiceVariant kGuiService = {
    true,    // a dialog runs modally and answers how it ended
    nullptr, // dialog booleans are kept as "TRUE" and "FALSE"
    nullptr,
    nullptr, // no QUEUEMACRO
    nullptr, // without a task a command goes to the global command executor
};

} // namespace

void RYXService(Session* session, const char* selector, char* result, const char* p2, const char* p3)
{
    RYXServiceRun(kGuiService, session, selector, result, p2, p3);
}

void GuiMacroServiceInstall()
{
    MacroBuiltinsInstall();
    MacroSetService(RYXService);
}
