// The shared work of ABOUT, ADDPATH, the alias lists, BACKUP, the file-list
// open options and the path and mask histories.
#include "shell/settings_replies.h"

#include <cctype>
#include <cstdio>
#include <strings.h>
#include <vector>

#include "core/aliases.h"
#include "core/messages.h"
#include "core/path_search.h"
#include "core/session.h"
#include "core/variables.h"
#include "shell/popup_cmd_lists.h"
#include "shell/profile_objects.h"
#include "shell/session_windows.h"
#include "shell/shared_block.h"

namespace {

// Takes the name as a std::string so that callers can pass names they have just put together, such
// as a stem plus a number.
void Set(Session* session, const std::string& name, const std::string& value)
{
    VarSetValue(session, name.c_str(), value.c_str());
}

std::string Get(Session* session, const std::string& name)
{
    return VarGetValue(session, name.c_str());
}

// The format must hold exactly one %d, since n is the one argument passed. A name is cut at 63
// characters. For example, "ZMULT.PATH.%d" with 3 gives "ZMULT.PATH.3".
std::string Numbered(const char* format, int n)
{
    char name[64];
    snprintf(name, sizeof name, format, n);
    return name;
}

// The upper-cased text is written back before the caller checks it, so the variable keeps the
// capitals even when the input is refused afterwards.
std::string UpperInPlace(Session* session, const char* name)
{
    std::string value = Get(session, name);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 0x7F may have.
    for (char& c : value)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    Set(session, name, value);
    return value;
}

SList* AliasListOf(Session* session, bool profiles)
{
    return profiles ? SessPrfAliasList(session) : SessCmdAliasList(session);
}

// An empty text passes this test, so the caller has to refuse an empty alias on its own before it
// asks.
bool AllLettersOrDigits(const std::string& text)
{
    for (char c : text)
        if (!isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// The alias and actual fit the list's fields; false after the message.
bool AliasFits(Session* session, const std::string& alias, const std::string& actual, int popup)
{
    // A text of exactly the maximum length is still accepted. Both limits are tested before the
    // list is touched, so a refused pair changes nothing there.
    if (alias.size() > ALIAS_VERB_MAX) {
        MsgOutFmt(session, popup, BEEP_ASTERISK, "Alias may have at most %d characters.", ALIAS_VERB_MAX);
        return false;
    }
    if (actual.size() > ALIAS_REPLACEMENT_MAX) {
        MsgOutFmt(session, popup, BEEP_ASTERISK, "'Actual' may have at most %d characters.", ALIAS_REPLACEMENT_MAX);
        return false;
    }
    return true;
}

// One backup folder: empty or an existing folder is stored (persistent).
bool BackupFolderStored(Session* session, const std::string& value, const std::string& target)
{
    // An empty value skips the folder test and is stored as it is, which is how a user clears a
    // folder that was set before.
    if (!value.empty() && !IsDirectory(session, value.c_str())) {
        MsgOutFmt(session, 0, BEEP_EXCLAMATION, "'%s' is not a directory", value.c_str());
        return false;
    }
    Set(session, target, value);
    VarSetPersist(session, target.c_str(), 1);
    return true;
}

} // namespace

// --- ABOUT ------------------------------------------------------------------------

std::string AboutVersionText(const char* version, const char* build)
{
    return std::string("Version ") + version + ", Build " + build;
}

std::string AboutSystemText(const char* name, const char* version, const char* build, const char* servicePack)
{
    // With "Windows-NT", "5.1", "2600" and "Service Pack 3" the result is "Windows-NT 5.1, Build
    // 2600, Service Pack 3".
    std::string text = std::string(name) + " " + version + ", Build " + build;
    // A service pack text that starts with a blank counts as none, just like a null or empty one,
    // so no dangling comma is added.
    if (servicePack != nullptr && servicePack[0] != '\0' && servicePack[0] != ' ')
        text += std::string(", ") + servicePack;
    return text;
}

void AboutFill(Session* session)
{
    // Without a shared block both About variables keep whatever they held before.
    const SharedSessionBlock* shared = SharedOf(session);
    if (shared == nullptr)
        return;
    Set(session, "About.Version", AboutVersionText(SharedVersionText(shared), SharedBuildText(shared)));
    Set(session, "About.OpSys", AboutSystemText(SharedOsName(shared), SharedOsVersion(shared),
                                                SharedBuildNumber(shared), SharedCsdVersion(shared)));
}

// --- ADDPATH ------------------------------------------------------------------------

bool AddPathApply(Session* session, int popup)
{
    // The checks run from cheap to costly, and nothing is stored until the last one has passed, so
    // a refusal leaves the list as it was.
    std::string typed = Get(session, "AddPath.NewPath");
    if (typed.empty()) {
        MsgOut(session, "New path required.", popup, BEEP_ASTERISK);
        return false;
    }
    std::string folder = StrTrimBlanks(typed);
    if (!IsDirectory(session, folder.c_str())) {
        MsgOutFmt(session, popup, BEEP_ASTERISK, "'%s' is not a valid path", folder.c_str());
        return false;
    }
    int count = VarGetInt(session, "ZMULT.PATH.0");
    // Entries are numbered from 1 and ZMULT.PATH.0 holds their count. The comparison uses the
    // trimmed folder, so blanks around the typed text cannot hide a duplicate.
    for (int i = 1; i <= count; i++) {
        if (strcasecmp(Get(session, Numbered("ZMULT.PATH.%d", i)).c_str(), folder.c_str()) == 0) {
            MsgOut(session, "Path specified is already in Multilist.", popup, BEEP_ASTERISK);
            return false;
        }
    }
    std::string entry = Numbered("ZMULT.PATH.%d", count + 1);
    Set(session, entry, folder);
    VarSetPersist(session, entry.c_str(), 1);
    // The count is raised after the entry is written, so it does not cover an entry that has no
    // value yet. With three paths listed, the new one becomes ZMULT.PATH.4 and the count 4.
    VarSetInt(session, "ZMULT.PATH.0", count + 1);
    return true;
}

// --- Alias lists ------------------------------------------------------------------

void AliasListFill(Session* session, bool profiles)
{
    // Rows are numbered from 1 in list order and the count goes to ".0" last. Rows left by an
    // earlier, longer fill are not emptied, so a reader must stop at the count.
    const std::string prefix = profiles ? "AliasPrf" : "AliasCmd";
    int n = 0;
    // Calling SListNext on the list itself yields its first node; on a node it yields the one
    // after it, and null ends the walk.
    for (auto* node = static_cast<AliasNode*>(SListNext(AliasListOf(session, profiles))); node != nullptr;
         node = static_cast<AliasNode*>(SListNext(node)))
        Set(session, prefix + ".List." + std::to_string(++n),
            AliasListRow(node->verb.c_str(), node->replacement.c_str()));
    Set(session, prefix + ".List.0", std::to_string(n));
}

// A null row is treated as an empty one. The alias is looked up afresh by its name, so a row whose
// alias has gone from the list since the fill does nothing.
void AliasRowDelete(Session* session, bool profiles, const char* row)
{
    std::string alias = AliasListRowAlias(row != nullptr ? row : "");
    SList* list = AliasListOf(session, profiles);
    if (AliasNode* node = AliasFind(session, list, alias.c_str()))
        AliasDelete(session, list, node);
}

// Both fields are upper-cased first, then checked one by one; the first failing check gives its
// message and ends the call. A null isPrimary skips the two tests against the program's commands,
// and the remaining checks still apply.
bool AEditCmdApply(Session* session, PrimaryCommandTest isPrimary, int popup)
{
    const std::string alias = UpperInPlace(session, "AEditCmd.Alias");
    const std::string actual = UpperInPlace(session, "AEditCmd.Actual");
    if (alias.empty()) {
        MsgOut(session, "Alias field not specified, CHANGE ignored.", popup, BEEP_EXCLAMATION);
        return false;
    }
    // The alias must be free of blanks because the pair is later handed over as one text with a
    // blank between its two parts.
    if (!AllLettersOrDigits(alias)) {
        MsgOut(session, "Alias must be verb using A..Z, 0..9 characters only.", popup, BEEP_ASTERISK);
        return false;
    }
    if (isPrimary != nullptr && isPrimary(session, alias.c_str())) {
        MsgOutFmt(session, popup, BEEP_EXCLAMATION,
                  "'%s' is already an RYX primary command or alias.\n\nIf alias, delete current entry then "
                  "re-assign.\n\nIf RYX primary command, pick a different name.",
                  alias.c_str());
        return false;
    }
    if (actual.empty()) {
        MsgOut(session, "Actual field not specified, CHANGE ignored.", popup, BEEP_EXCLAMATION);
        return false;
    }
    // The search finds a blank at any place, so a leading or trailing one is refused too; the
    // field is not trimmed first.
    if (actual.find(' ') != std::string::npos) {
        MsgOut(session, "'Actual' field may contain only primary command name, no parms allowed", popup,
               BEEP_ASTERISK);
        return false;
    }
    if (isPrimary != nullptr && !isPrimary(session, actual.c_str())) {
        MsgOutFmt(session, popup, BEEP_EXCLAMATION, "'%s' is not an RYX primary command.", actual.c_str());
        return false;
    }
    if (!AliasFits(session, alias, actual, popup))
        return false;
    // The list takes the pair as one text: alias "Q" and actual "QUIT" are passed as "Q QUIT".
    AliasAdd(session, SessCmdAliasList(session), (alias + " " + actual).c_str());
    return true;
}

// Unlike the command aliases, an existing entry can be changed or deleted here, so the lookup
// comes before the test for an empty actual: empty means delete for a known alias and is an error
// for an unknown one.
bool AEditPrfApply(Session* session, int popup)
{
    const std::string alias = UpperInPlace(session, "AEditPrf.Alias");
    const std::string actual = UpperInPlace(session, "AEditPrf.Actual");
    if (alias.empty()) {
        MsgOut(session, "Alias field not specified, CHANGE ignored.", popup, BEEP_EXCLAMATION);
        return false;
    }
    SList* list = SessPrfAliasList(session);
    if (AliasNode* node = AliasFind(session, list, alias.c_str())) {
        if (actual.empty()) {
            AliasDelete(session, list, node);
            return true;
        }
        if (!AliasFits(session, alias, actual, popup))
            return false;
        // The replacement is changed inside the node, so the alias keeps its place in the list.
        node->replacement.Set(actual.c_str());
        return true;
    }
    if (actual.empty()) {
        MsgOut(session, "Actual field not specified, CHANGE ignored.", popup, BEEP_EXCLAMATION);
        return false;
    }
    if (!AliasFits(session, alias, actual, popup))
        return false;
    AliasAdd(session, list, (alias + " " + actual).c_str());
    return true;
}

// --- BACKUP ---------------------------------------------------------------------------

void BackupFill(Session* session)
{
    // Settings that are empty are copied as well, so the dialog variables do not keep values from
    // an earlier use.
    for (int i = 1; i <= BACKUP_PAIRS; i++) {
        Set(session, Numbered("Backup.Path.From.%d", i), Get(session, Numbered("ZBACKUP.PATH.FROM.%d", i)));
        Set(session, Numbered("Backup.Path.To.%d", i), Get(session, Numbered("ZBACKUP.PATH.TO.%d", i)));
    }
}

bool BackupApply(Session* session)
{
    for (int i = 1; i <= BACKUP_PAIRS; i++) {
        // The && stores the target folder only after the source folder was accepted. If the target
        // of pair 3 is refused, pairs 1 and 2 and the source of pair 3 are already stored, while
        // pairs 4 to 14 keep their old settings.
        bool stored = BackupFolderStored(session, Get(session, Numbered("Backup.Path.From.%d", i)),
                                         Numbered("ZBACKUP.PATH.FROM.%d", i)) &&
                      BackupFolderStored(session, Get(session, Numbered("Backup.Path.To.%d", i)),
                                         Numbered("ZBACKUP.PATH.TO.%d", i));
        if (!stored)
            return false;
    }
    return true;
}

// --- File-list open options ----------------------------------------------------------

std::string StrTrimBlanks(const std::string& text)
{
    // Only the space character counts as a blank; tabs stay. For "  ab " the first index is 2 and
    // the last is 3, so the length is 3 - 2 + 1 = 2.
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool ProfileOverrideExists(Session* session, const std::string& profile, int popup)
{
    // ProfileObjectFind needs somewhere to put its result, but only its yes or no matters here. An
    // empty profile means no override and is accepted without a search.
    std::string found;
    if (profile.empty() || ProfileObjectFind(session, "ZPATH.FILEPROFILES", profile.c_str(), "fp", &found))
        return true;
    MsgOutFmt(session, popup, BEEP_ASTERISK, "File profile override '%s' does not exist.", profile.c_str());
    return false;
}

// The order is fixed: FlistShowTake pairs these names with its values by index and falls back to
// index 0, the files setting.
const char* const kFlistShowSettings[4] = {"ZFLIST.SHOW.FILES", "ZFLIST.SHOW.DIRS", "ZFLIST.SHOW.HIDDEN",
                                           "ZFLIST.SHOW.SYSTEM"};

void FlistShowTake(Session* session, const std::string values[4], const char* noneMessage, int popup)
{
    bool any = false;
    for (int i = 0; i < 4; i++) {
        // Only the exact text "TRUE" turns a setting on; an empty or lower-case value is stored as
        // "FALSE". The array must hold four values.
        const bool on = values[i] == "TRUE";
        VarSetValue(session, kFlistShowSettings[i], on ? "TRUE" : "FALSE");
        any = any || on;
    }
    if (any)
        return;
    // All four settings were just stored as "FALSE", so this write is what keeps the file list
    // from showing nothing at all.
    VarSetValue(session, kFlistShowSettings[0], "TRUE");
    MsgOut(session, noneMessage, popup, BEEP_ASTERISK);
}

// --- Path and mask histories -------------------------------------------------------------

bool HistoryEntrySame(const std::string& a, const std::string& b)
{
    // Upper and lower case differ here, so "C:\Work" and "c:\work" are two entries, unlike the
    // check for duplicates in AddPathApply.
    return a == b;
}

void PopupHistoryPut(Session* session, const char* stem, const char* value)
{
    if (session == nullptr || stem == nullptr || value == nullptr)
        return;
    // The copy keeps the text intact even if the pointer refers to storage that the writes below
    // replace.
    const std::string fresh = value;
    std::vector<std::string> kept;
    // All eight entries are read before the first one is written. Writing while reading would
    // overwrite entry 2 before it had been moved on.
    for (int i = 1; i <= POPUP_HISTORY_SIZE; i++) {
        std::string entry = Get(session, std::string(stem) + "." + std::to_string(i));
        if (!entry.empty() && !HistoryEntrySame(entry, fresh))
            kept.push_back(entry);
    }
    // Slot 1 is kept for the new value. With eight entries and a value not among them, entries 1
    // to 7 move to 2 to 8 and entry 8 is dropped. If the value equals entry 3, entries 1 and 2
    // move to 2 and 3, and 4 to 8 stay in place.
    int slot = 2;
    for (size_t k = 0; k < kept.size() && slot <= POPUP_HISTORY_SIZE; k++, slot++) {
        const std::string name = std::string(stem) + "." + std::to_string(slot);
        Set(session, name, kept[k]);
        VarSetPersist(session, name.c_str(), 1);
    }
    const std::string first = std::string(stem) + ".1";
    Set(session, first, fresh);
    VarSetPersist(session, first.c_str(), 1);
}
