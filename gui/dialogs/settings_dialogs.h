// Small settings dialogs of ryxgui: ABOUT (version and system), ADDPATH (a
// folder for the multi-path list), the command and profile alias lists with
// their edit dialogs, and BACKUP (the fourteen pairs of backup folders).
// Each show fills the dialog's variables and runs it; each reply reads them
// back, tells the user what it refused and posts or resumes.
#pragma once

#include <string>

struct Session;

void DlgAbout(Session* session);
// "Version %s, Build %s" and the system line of the About box.
std::string AboutVersionText(const char* version, const char* build);
std::string AboutSystemText(const char* name, const char* version, const char* build, const char* servicePack);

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
// Fills "<Prefix>.List.%d" and ".0" from the list's aliases.
void AliasListFill(Session* session, bool profiles);

void DlgBackup(Session* session);
void DlgBackupReply(Session* session);
