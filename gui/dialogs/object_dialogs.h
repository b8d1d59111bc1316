// COPYOBJ and RENAMEOBJ: the new name of a profile object (file profile,
// print style, user command, project, colourisation type) that a list
// dialog chose; the kind is told by the title variable.
#pragma once

struct Session;

void DlgCopyObj(Session* session);
void DlgCopyObjReply(Session* session);
void DlgRenameObj(Session* session);
void DlgRenameObjReply(Session* session);
