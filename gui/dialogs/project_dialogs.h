// The project dialogs of ryxgui: the list of projects (PROJOPEN), the files
// of the open project with their file operations (PROJECT) and the making
// of a new project (PROJNEW).
#pragma once

#include <string>
#include <vector>

#include "filelist/projects.h"

struct Session;

void DlgProjOpen(Session* session);
void DlgProjOpenReply(Session* session);
void DlgProject(Session* session);
void DlgProjectReply(Session* session);
void DlgProjNew(Session* session);
void DlgProjNewReply(Session* session);
