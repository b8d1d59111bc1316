// DRIVLIST: the machine's drives with size, allocated and free space, file
// system and label; opening one starts a file list on its root with the
// file-list options of the dialog. The scan is kept in the session until
// the dialog is closed or cancelled.
#pragma once

#include "shell/drive_scan.h"

struct Session;

void DlgDrivList(Session* session);
void DlgDrivListReply(Session* session);
