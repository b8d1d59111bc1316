// How both programs' global command executors read a command line: the
// command word and its operand, what a command's handler gets, the
// directory typed names are taken in, and the lookup in a dialog-name chain.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/command_tables.h"

struct Session;

// A command line split the way the executor reads it.
struct GlobalCmdParsed {
    const char* start;          // the text from the command word on
    char typedWord[CMD_WORD_MAX + 1];
    char word[CMD_WORD_MAX + 1];         // upper-cased, at most 31 characters
    char firstOperand[CMD_WORD_MAX + 1]; // upper-cased, at most 31 characters
    const char* operandText;             // the rest of the line, case kept; "" when none
};

// Skips blanks and semicolons and splits the command word and its operand
// off (the operand only when a blank follows the word). False when nothing
// but blanks and semicolons is left.
bool GlobalCmdSplit(const char* text, GlobalCmdParsed* out);

// What a command's handler gets.
struct GlobalCmdArgs {
    Session* session;
    int32_t id;
    const char* name; // the row's name (after alias substitution)
    const GlobalCmdParsed* parsed;
};

// The operand text without the blanks that end the line.
std::string GlobalCmdOperand(const GlobalCmdArgs& args);
// The directory a typed name is taken in for EDIT, BROWSE and OPEN: the
// file list's folder under a file list, the task's folder (ZDSNPATH) under
// a task, else the process's current directory.
void GlobalCmdNameBase(Session* session, char* out, size_t outSize);

// --- Dialog-name chains ----------------------------------------------------
// Each program has its own chain of the names DIALOG knows.
using DialogShowFn = void (*)(Session* session);
struct DialogChainRow {
    const char* name;
    // Null: the program sets the launcher when it starts, or the dialog
    // runs from its definition as it stands.
    DialogShowFn show;
};
// The same in any chain of rows ended by a row with an empty name (each
// program has its own chain).
int DialogChainFind(const DialogChainRow* chain, const char* name);
// DIALOG of a name that no dialog has (or of no name): a message naming it.
void DialogNameUnknown(Session* session, const char* name);
// FILELIST of a word it does not take (a folder, say, or none): a message
// naming the operand as typed and the words the program's FILELIST takes
// ("NEW, OPEN, RESIZE or SHOW"), and that OPEN is the command that lists a
// folder.
void FileListWordUnknown(Session* session, const char* word, const char* known);
// FILELIST NEW of a folder (ZFLIST.PATH) that is not there: true after a
// message naming it, and no list is made; false when the list may be made.
bool FileListFolderMissing(Session* session);
