// ryxgui's file-list window (class RYXFileList): the command row, the
// column headings that sort when clicked, the rows of a line-command field
// and two painted panes, the scroll bars and the status line. It fills in
// the window side of the file-list model (FileListWindowOps) and turns
// keys, clicks, the wheel and the scroll bars into file-list commands.
#pragma once

#include <windows.h>

struct Session;

LRESULT CALLBACK FileListWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Registers the window operations with the file-list model and the
// file-list command table with the primary-command test.
void FileListWindowInstall();
// The current file list's command field; null when none is open.
HWND FileListCommandField(Session* session);
// The main window changed size / lost the activation.
void FileListsMainResized(Session* session);
void FileListMainDeactivated(Session* session);
