// FUNCTION LEGACY_OPT_...: the options of the legacy-style primary menu.
// Each sets a few file-list settings, shows its notice when it has one and
// posts the command that opens the view, so the view opens after the
// message. Both programs run the same options; they differ in the notice of
// option 3.3 and in how a message is shown, which they give as data.
#pragma once

struct Session;

struct LegacyProgram {
    const char* moveCopyNotice; // the notice of LEGACY_OPT_33
    int popup;                  // 1: messages are popups (ryxgui)
};

// The move-and-copy notices of the two programs.
extern const char* const LegacyMoveCopyNoticeGui;
extern const char* const LegacyMoveCopyNotice3270;

// Runs the option named by the word; false (and nothing done) when the word
// is no option.
bool LegacyOptRun(Session* session, const char* word, const LegacyProgram& program);
// The FUNCTION command: LegacyOptRun, or a message naming the word that no
// option has.
void LegacyFunctionCommand(Session* session, const char* word, const LegacyProgram& program);

// The options by name.
void LegacyOpt1(Session* session, const LegacyProgram& program);
void LegacyOpt2(Session* session, const LegacyProgram& program);
void LegacyOpt33(Session* session, const LegacyProgram& program);
void LegacyOpt3A(Session* session, const LegacyProgram& program);
void LegacyOpt3B(Session* session, const LegacyProgram& program);
void LegacyOpt3C(Session* session, const LegacyProgram& program);
