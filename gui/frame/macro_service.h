// ryxgui's answer to RYXSERVICE: every selector waits for what it starts
// (a dialog runs modally and tells how it ended).
#pragma once

struct Session;

void RYXService(Session* session, const char* selector, char* result, const char* p2, const char* p3);
// Makes the built-ins and this service the macros' own.
void GuiMacroServiceInstall();
