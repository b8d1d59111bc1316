// Small settings dialogs of ryxgui: ABOUT (version and system), ADDPATH (a
// folder for the multi-path list), the command and profile alias lists with
// their edit dialogs, and BACKUP (the fourteen pairs of backup folders).
// Each show fills the dialog's variables and runs it; each reply reads them
// back, tells the user what it refused and posts or resumes.
#pragma once

#include <string>

#include "shell/settings_replies.h"

struct Session;

void DlgAbout(Session* session);

void DlgAddPath(Session* session);
void DlgAddPathReply(Session* session);

void DlgAliasCmd(Session* session);
void DlgAliasCmdReply(Session* session);
void DlgAEditCmd(Session* session);
void DlgAEditCmdReply(Session* session);
void DlgAliasPrf(Session* session);
void DlgAliasPrfReply(Session* session);
void DlgAEditPrf(Session* session);
void DlgAEditPrfReply(Session* session);

void DlgBackup(Session* session);
void DlgBackupReply(Session* session);
