/*
 * Reports every screen row as outside the file list and answers any popup item with a message.
 */
#include "panel3270/frame/file_list_panel.h"

#include "core/messages.h"

namespace r3270 {

int FileListRowHit(Session*, int)
{
    return 0;
}

void FileListPopupCommand(Session* session, const char*)
{
    MsgOut(session, "FILELIST: file lists are not available yet.", 0, BEEP_NONE);
}

} // namespace r3270
