#include "panel3270/frame/macro_service_3270.h"

#include "macro/builtins.h"
#include "macro/ryx_service.h"
#include "panel3270/frame/context_3270.h"

namespace r3270 {

namespace {

constexpr ServiceVariant kService3270 = {
    false, // the dialog stays on the screen; its answers come through its commit
    DIALOG_TRUE_TEXT,
    DIALOG_FALSE_TEXT,
    SessSetQueuedMacro,
    nullptr, // without a task a command goes to the 3270 command dispatcher
};

} // namespace

void RYXService(Session* session, const char* selector, char* result, const char* p2, const char* p3)
{
    RYXServiceRun(kService3270, session, selector, result, p2, p3);
}

void MacroServiceInstall3270()
{
    MacroBuiltinsInstall();
    MacroSetService(RYXService);
}

} // namespace r3270
