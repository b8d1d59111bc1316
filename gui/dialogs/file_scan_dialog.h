// The FILESCAN dialog of ryxgui: a file picked in the open-file box is
// scanned and its counts shown.
#pragma once

struct Session;

void DlgFileScan(Session* session);
void DlgFileScanReply(Session* session);
