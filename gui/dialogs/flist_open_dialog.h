// FLSTOPEN: a folder, a file name or mask, a folder mask and the file-list
// options; a mask opens a file list, a plain name opens that file. The
// options (the ZOPEN family) are shared with the drive list.
#pragma once

#include <string>

#include "shell/settings_replies.h"

struct Session;

void DlgFlstOpen(Session* session);
void DlgFlstOpenReply(Session* session);

// Copies the option fields shared with the drive list into the settings:
// ZPROFILE (which must name an existing file profile), ZMAXRECLEN, ZBROWSE,
// ZFLIST.RECURS and the four show settings (files on, with a message, when
// none is on). False after the profile message, when nothing past the macros
// was taken.
bool OpenOptionsTake(Session* session);
