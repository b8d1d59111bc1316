// Opening files through the Windows open-file box: EDIT, BROWSE and OPEN
// without a name when ZCOD is TRUE ("DIALOG COD"). The box starts in
// ZLAST.COD.PATH with the user's filters; the chosen files open for BROWSE
// when the read-only box is checked, else for EDIT.
#pragma once

struct Session;

void OpenWithCommonDialog(Session* session);
// What happens after the box: result 0 (cancelled) brings back the view
// below; otherwise the folder, filter index and ZBROWSE are remembered and
// each file opened. COD_TOO_MANY was reported by the box and changes nothing.
void OpenWithCommonDialogReply(Session* session, const char* buffer, int result, int filterIndex, bool readOnly);
