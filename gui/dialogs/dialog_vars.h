// Small helpers the show and reply halves of ryxgui's dialogs share: list
// stems, the action letter of a list dialog and showing a dialog again.
#pragma once

#include <string>
#include <vector>

struct Session;

// stem.0 = the count, stem.1 .. stem.n = the rows.
void DlgStemSet(Session* session, const std::string& stem, const std::vector<std::string>& rows);
// The first character (upper-cased) of the popup reply, or of the pushed
// button's text when the popup reply is empty; '\0' for neither.
char DlgActionLetter(Session* session, const char* popupReply, const char* btnPushed);
// Pops the dialog's own frame and posts "DIALOG <name>".
void DlgShowAgain(Session* session, const char* name);
// Posts a command text to run after the current message.
void DlgPost(Session* session, const char* text);
