// The help of ryx3270: HELP with its operands, context help (which knows
// the property-sheet panels and the help menu), topics opened in a new
// ryx3270 process in browse mode, whole help files browsed, and the help
// lists as panels of the character screen: the table of contents with its
// FIND and RFIND and the five quick references, where S on a row opens its
// topic. The texts are the shared help files; the tables are this
// program's.
#pragma once

#include <string>
#include <vector>

#include "core/command_tables.h"

struct Session;
struct DialogHelpRow;

namespace r3270 {

// This program's table of contents (same form as ryxgui's, ended by an
// empty text) and its map from panel names to help topics (ended by a row
// with a null dialog).
const char* const* HelpTocList3270();
const DialogHelpRow* DialogHelpMap3270();
// The line commands of this program's file-list panel, ended by an empty
// text.
extern const char* const QrfFileListLineCmdList3270[];

void HelpCommand(Session* session, const char* operand);
void HelpForContext(Session* session);
void HelpShowTopic(Session* session, const char* file, const char* topic, const char* subtopic);
// Starts a new process of this program with the arguments; the view on top
// is shown again afterwards.
void HelpProcessStart(Session* session, const char* args);

void DlgHelpToc(Session* session);
void DlgHelpTocCommit(Session* session);
void DlgTocFind(Session* session);
void DlgTocFindCommit(Session* session);
// HELPTOCRFIND: the last FIND of the table of contents again, from the row
// after its last hit.
void HelpTocRfind(Session* session);

void DlgQrfGPcmd(Session* session);
void DlgQrfEPcmd(Session* session);
void DlgQrfFPcmd(Session* session);
void DlgQrfELcmd(Session* session);
void DlgQrfFLcmd(Session* session);
// The quick-reference commits: S on a row opens "HELP_<key>.TXT" at the
// row's topic; any other line command is refused and the list comes back.
void QrfListCommit(Session* session, const char* key);

// The rows a quick reference lists (GPCMD, EPCMD, FPCMD, ELCMD or FLCMD);
// empty for another key.
std::vector<std::string> QrfRows(const char* key);

// How a help process is started. The program starts itself; the tests
// record the argument texts (null restores the program's).
using HelpStartFn = int (*)(Session* session, const char* args);
void HelpStartHookSet(HelpStartFn start);

// Puts the launchers and commits of the help panels into the chains.
void HelpLists3270Install();

} // namespace r3270
