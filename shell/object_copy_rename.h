// The copy and rename of a profile object (file profile, print style, user
// command, project, colourisation type) that a list chose: the new name in
// CopyObj.To / RenameObj.To, the old one in .From, the kind told by the
// title variable ZCOPYOBJ.TITLE / ZRENAMEOBJ.TITLE. Both programs' dialogs
// and panels end here.
#pragma once

struct Session;

enum ObjectApplyResult : int {
    OBJECT_NAME_REFUSED = -1, // the message is out: the dialog comes again
    OBJECT_DONE = 0,          // copied or renamed (or its own message)
    OBJECT_KIND_UNKNOWN = 1,  // a title of no known kind: nothing done
};
ObjectApplyResult ObjectCopyRenameApply(Session* session, bool rename);
