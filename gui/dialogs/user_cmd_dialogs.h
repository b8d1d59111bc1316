// The list of user commands (Select runs one, New and Edit open the editor,
// Copy, Rename, Delete) and the editor of one command; USERCMD itself.
#pragma once

#include <string>
#include <vector>

struct Session;
struct GlobalCmdArgs;

void DlgUserCmd(Session* session);
void DlgUserCmdReply(Session* session);
void DlgUserCmd2(Session* session);
void DlgUserCmd2Reply(Session* session);
std::vector<std::string> UserCmdListRows(Session* session);
// The global command USERCMD [name].
void RunUserCmdCommand(const GlobalCmdArgs& args);
