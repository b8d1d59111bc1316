// The project dialogs of ryxgui: the list of projects (PROJOPEN), the files
// of the open project with their file operations (PROJECT) and the making
// of a new project (PROJNEW).
#pragma once

#include <string>
#include <vector>

struct Session;

void DlgProjOpen(Session* session);
void DlgProjOpenReply(Session* session);
void DlgProject(Session* session);
void DlgProjectReply(Session* session);
void DlgProjNew(Session* session);
void DlgProjNewReply(Session* session);

// The rows of the project list for a ';'-separated folder list: with two or
// more folders a heading "<In: folder>" before each folder's rows; a name
// found in one of the first four folders hides it in later ones.
std::vector<std::string> ProjectRows(Session* session, const char* folders);
