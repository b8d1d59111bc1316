// The work behind the small settings dialogs that both programs show: the
// About texts, a folder added to the multi-path list, the command and
// profile alias lists with their edits, the fourteen backup folder pairs,
// the file-list open options shared with the drive list, and the eight-entry
// path and mask histories. Each program shows its own dialog or panel and
// handles its frames; these read and write the variables and settings, tell
// the user what they refuse and say whether they took the input.
#pragma once

#include <string>

struct Session;

// --- ABOUT ---
// "Version %s, Build %s" and the system line of the About box.
std::string AboutVersionText(const char* version, const char* build);
std::string AboutSystemText(const char* name, const char* version, const char* build, const char* servicePack);
// Fills About.Version and About.OpSys from the session's shared block.
void AboutFill(Session* session);

// --- ADDPATH ---
// Appends AddPath.NewPath (trimmed; an existing folder not yet in the list,
// compared without regard to case) to ZMULT.PATH. False after the message.
bool AddPathApply(Session* session, int popup);

// --- Alias lists ---
// Fills "<Prefix>.List.%d" and ".0" from the list's aliases.
void AliasListFill(Session* session, bool profiles);
// Deletes the alias that starts a list row, when the list still has it.
void AliasRowDelete(Session* session, bool profiles, const char* row);
// Whether a word is a primary command of the program (its own tables).
using PrimaryCommandTest = bool (*)(Session* session, const char* word);
// AEditCmd.Alias and .Actual upper-cased and checked; a sound pair joins
// the command alias list. False after the message that refused it.
bool AEditCmdApply(Session* session, PrimaryCommandTest isPrimary, int popup);
// AEditPrf.Alias and .Actual upper-cased: a known alias takes the new actual
// (an empty one deletes it), a new one is added. False after a message.
bool AEditPrfApply(Session* session, int popup);

// --- BACKUP ---
constexpr int BACKUP_PAIRS = 14;
// Backup.Path.From/To.%d from the ZBACKUP.PATH settings.
void BackupFill(Session* session);
// Stores the pairs (persistent) up to the first one naming no folder; false
// after that message.
bool BackupApply(Session* session);

// --- File-list open options ---
// The text without leading and trailing blanks.
std::string StrTrimBlanks(const std::string& text);
// A non-empty file profile override must exist along ZPATH.FILEPROFILES;
// false after "File profile override '%s' does not exist.".
bool ProfileOverrideExists(Session* session, const std::string& profile, int popup);
// The four show settings (files, folders, hidden, system) in this order.
extern const char* const kFlistShowSettings[4];
// Stores the four show settings; when none is on, files are turned on with
// the program's message. The values are "TRUE" or "FALSE".
void FlistShowTake(Session* session, const std::string values[4], const char* noneMessage, int popup);

// --- Path and mask histories ---
constexpr int POPUP_HISTORY_SIZE = 8;
// Whether two history entries are the same entry: the one comparison every
// history lookup uses (exact bytes).
bool HistoryEntrySame(const std::string& a, const std::string& b);
// Puts a value first in the history "<stem>.1".."<stem>.8": other entries
// equal to it and empty ones are dropped, the rest move down in their
// order (the oldest falls out); every written entry is persistent.
void PopupHistoryPut(Session* session, const char* stem, const char* value);
