// The help of ryxgui: HELP with its operands, context help for the view on
// top (the Help button and F1 of every dialog post HELP), a help topic
// opened in a new process of the program in browse mode, whole help files
// browsed in this session, the table of contents with FIND and RFIND, the
// five quick references and the search of the help files (HELPIX).
#pragma once

#include "shell/help_index.h" // DlgHelpIxReply

struct Session;

void HelpCommand(Session* session, const char* operand);
void HelpForContext(Session* session);
// Opens the help topic of a dialog (its upper-case name); false when the
// dialog has none.
bool HelpForDialog(Session* session, const char* dialog);
// Opens the help file at the topic (and the subtopic below it, when given)
// in a new process.
void HelpShowTopic(Session* session, const char* file, const char* topic, const char* subtopic);
// Starts the program's own executable with the arguments; the view on top
// is shown again afterwards.
void HelpProcessStart(Session* session, const char* args);

void HelpFaq(Session* session);
void HelpLicenseText(Session* session);
void HelpReadme(Session* session, const char* topic);
void HelpCtags(Session* session, const char* topic);

void DlgHelpToc(Session* session);
void DlgHelpTocReply(Session* session);
void DlgQrfGPcmd(Session* session);
void DlgQrfEPcmd(Session* session);
void DlgQrfFPcmd(Session* session);
void DlgQrfELcmd(Session* session);
void DlgQrfFLcmd(Session* session);
void DlgQrfGPcmdReply(Session* session);
void DlgQrfEPcmdReply(Session* session);
void DlgQrfFPcmdReply(Session* session);
void DlgQrfELcmdReply(Session* session);
void DlgQrfFLcmdReply(Session* session);

void DlgHelpIx(Session* session);
