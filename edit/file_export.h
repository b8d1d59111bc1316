// Writing lines of a task into another file: EXPORT of the selection, and
// CREATE and REPLACE of a CC or MM block (which wait for their block when it
// is not there yet). The target file is never harmed before the new
// contents are written in full: they go to a temporary file in the target's
// folder that then takes the target's place.
#pragma once

struct EditTask;

enum ExportKind : int {
    EXPORT_CREATE = 1,
    EXPORT_REPLACE = 2,
    EXPORT_EXPORT = 3,
};

// Writes the selected lines whole into the named file (a file dialog asks
// when name is null or empty). 0 written, -1 refused or failed. The
// selection is reset in every case.
int CmdExport(EditTask* task, const char* name, int kind);
// CREATE and REPLACE: writes the CC or MM block (an MM block is deleted
// afterwards) or starts waiting for one.
int BlockWriteFile(EditTask* task, const char* name, int kind);
int CmdCreate(EditTask* task, const char* operands);
int CmdReplace(EditTask* task, const char* operands);
// The EXPORT command: its operand is the file name.
int CmdExportCommand(EditTask* task, const char* operands);
