// COLORS: the foreground and background palette indexes of sixteen colour
// classes of the edit area; OK applies them and shows the dialog again.
#pragma once

struct Session;

void DlgColors(Session* session);
void DlgColorsReply(Session* session);
// Colors.<Class>.FG and .BG from a setting "fg,bg" (no comma: empty BG).
void ColorsFieldsSet(Session* session, const char* className, const char* setting);
