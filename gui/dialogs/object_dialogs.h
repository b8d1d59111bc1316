// COPYOBJ and RENAMEOBJ: the new name of a profile object (file profile,
// print style, user command, project, colourisation type) that a list
// dialog chose; the kind is told by the title variable.
#pragma once

#include <string>
#include <vector>

struct Session;

void DlgCopyObj(Session* session);
void DlgCopyObjReply(Session* session);
void DlgRenameObj(Session* session);
void DlgRenameObjReply(Session* session);

// A list dialog of profile objects (print styles, user commands): a row per
// object, the popup Select, Edit, Copy, Delete, Rename and the New button.
// Its variables are <prefix>.LIST, <prefix>.Popup, <prefix>.Popup.Reply,
// <prefix>.List.Reply and <prefix>.BtnPushed.
struct ObjectListKind {
    const char* prefix;     // "PrnStyle"
    const char* definition; // the dialog definition, "prnstyle"
    const char* dialog;     // the DIALOG name that shows the list again, "PRNSTYLE"
    const char* noun;       // "print style", in the refusal of an action without a row
    const char* title;      // "Print Style", in the titles of COPYOBJ and RENAMEOBJ
};

// Sets the rows and the popup and runs the dialog; on OK reply is called.
void ObjectListRun(Session* session, const ObjectListKind& kind, const std::vector<std::string>& rows,
                   void (*reply)(Session*));
// What the user asked of the list: 'N' (a new object), or 'S', 'E' or 'D'
// with the chosen object's name in *name. '\0' when the list took care of it
// itself: it closed (OK, Cancel, Close), it refused an action without a
// chosen object and is shown again, or COPYOBJ or RENAMEOBJ was opened.
char ObjectListAction(Session* session, const ObjectListKind& kind, std::string* name);
