// The service selectors a macro reaches through RYXSERVICE: CMD, DIALOG,
// QUERY, SET, SLEEP, VGET, VPUT, VDELETE and VPERSIST. Both programs run
// them through this one runner; what differs between them (how a dialog
// runs, the QUEUEMACRO selector, how dialog booleans are shown) comes in as
// a ServiceVariant, and each program registers a service of its own.
#pragma once

struct Session;

constexpr int SERVICE_RESULT_SIZE = 1024;
constexpr int SERVICE_SELECTOR_MAX = 31;
constexpr int SERVICE_SLEEP_MAX = 15000;

struct ServiceVariant {
    // True: DIALOG waits for the dialog and answers how it ended, then pops
    // its frame. False: the dialog is started and the answer stays empty.
    bool dialogWaits;
    // The texts dialog boolean fields show for true and false; null when
    // VGET and VPUT keep values as they are.
    const char* trueText;
    const char* falseText;
    // QUEUEMACRO: null when the program has no such selector.
    void (*queueMacro)(Session* session, const char* name);
    // Runs a command when there is no current edit task.
    int (*globalCommand)(Session* session, const char* command);
};

// Runs one selector: result (SERVICE_RESULT_SIZE characters) receives the
// answer; a null result does nothing.
void RYXServiceRun(const ServiceVariant& variant, Session* session, const char* selector, char* result,
                   const char* p2, const char* p3);
