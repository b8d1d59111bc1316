// The search of the help files both programs offer (HELPIX): the reply to
// the help-index dialog or panel.
#pragma once

struct Session;

// Reads "HelpIx.Text" and "HelpIx.Exact". An empty text is refused with a
// message and the panel is shown again; otherwise a file list of the help
// folder's *.txt files opens, showing only the files that hold the text
// (exactly, or without regard to case), with a hint how to browse them. A
// list left empty is closed again.
void DlgHelpIxReply(Session* session);
