// The option dialogs: FLISTOPT (the file-list settings), GENOPT (four
// switches of the whole program) and PATHS (the ZPATH folder lists).
#pragma once

#include "shell/option_replies.h"

struct Session;

void DlgFlistOpt(Session* session);
void DlgFlistOptReply(Session* session);
// The checks of the file-list settings; true when all pass (a failure is
// shown).
bool FlistOptCheck(Session* session);

void DlgGenOpt(Session* session);
void DlgGenOptReply(Session* session);

void DlgPaths(Session* session);
void DlgPathsReply(Session* session);
