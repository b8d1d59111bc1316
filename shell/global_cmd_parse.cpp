// Splitting a global command line, and the lookups both executors share.
#include "shell/global_cmd_parse.h"

#include <cctype>
#include <cstring>

#include "core/fixed_text.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/dir_list.h"
#include "shell/frame_stack.h"
#include "shell/frame_view.h"

namespace {

// Splits a global command line into its word and operand, and answers what the executors look up
// next: the folder for typed names, a dialog's row in a chain, the message for a name or word that
// is not known. GlobalCmdSplit has to run first, since GlobalCmdOperand reads its result. The
// start and operandText it stores point into the caller's text, which must outlive the
// GlobalCmdParsed.
bool IsWordEnd(char c)
{
    return c == '\0' || c == ' ' || c == ';';
}

// Copies the word at text (up to NUL, blank or ';') into out, at most 31
// characters; returns the end of the whole word.
const char* CopyWord(const char* text, char* out)
{
    size_t n = 0;
    const char* p = text;
    // The loop runs to the end of the word even when out is full: of a 40-character word 31 are
    // kept and the other 9 are passed over, so they are not taken for an operand.
    for (; !IsWordEnd(*p); p++)
        if (n < CMD_WORD_MAX)
            out[n++] = *p;
    out[n] = '\0';
    return p;
}

void UpperInPlace(char* text)
{
    for (; *text != '\0'; text++)
        *text = static_cast<char>(toupper(static_cast<unsigned char>(*text)));
}

} // namespace

std::string GlobalCmdOperand(const GlobalCmdArgs& args)
{
    std::string operand = args.parsed->operandText;
    while (!operand.empty() && operand.back() == ' ')
        operand.pop_back();
    return operand;
}

void GlobalCmdNameBase(Session* session, char* out, size_t outSize)
{
    if (out == nullptr || outSize == 0)
        return;
    out[0] = '\0';
    // A file list without a folder yet gives "" (TextCopyBounded takes null).
    if (DlgStkTopIs(session, FRAME_FILELIST))
        TextCopyBounded(out, outSize, FrameViewGet()->FileListDirectory(session));
    else if (DlgStkTopIs(session, FRAME_TASK))
        TextCopyBounded(out, outSize, VarGetValue(session, "ZDSNPATH"));
    // Also reached when the file list or the task gave an empty text, so an empty ZDSNPATH falls
    // back to the current directory.
    if (out[0] == '\0' && !PlatCurrentDirectory(out, outSize))
        out[0] = '\0';
}

bool GlobalCmdSplit(const char* text, GlobalCmdParsed* out)
{
    if (text == nullptr || out == nullptr)
        return false;
    while (*text == ' ' || *text == ';')
        text++;
    *out = GlobalCmdParsed{};
    out->start = text;
    out->operandText = "";
    if (*text == '\0')
        return false;
    const char* end = CopyWord(text, out->typedWord);
    TextCopyBounded(out->word, sizeof out->word, out->typedWord);
    UpperInPlace(out->word);
    // A word ended by ';' has no operand: "END;X" leaves operandText empty, and the rest can be
    // reached only through start.
    if (*end != ' ')
        return true;
    while (*end == ' ')
        end++;
    // The operand runs to the end of the line, semicolons included: "OPEN a b;c" gives "a b;c"
    // here and "A" as firstOperand.
    out->operandText = end;
    CopyWord(end, out->firstOperand);
    UpperInPlace(out->firstOperand);
    return true;
}

void DialogNameUnknown(Session* session, const char* name)
{
    if (name == nullptr || name[0] == '\0')
        MsgOut(session, "DIALOG needs the name of a dialog.", 1, BEEP_EXCLAMATION);
    else
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "There is no dialog named %.64s.", name);
}

void FileListWordUnknown(Session* session, const char* word, const char* known)
{
    if (word == nullptr || word[0] == '\0')
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "FILELIST needs one of %s; nothing was done. OPEN lists a folder.",
                  known);
    else
        MsgOutFmt(session, 1, BEEP_EXCLAMATION,
                  "FILELIST takes %s, not '%.255s'; nothing was done. OPEN lists a folder.", known, word);
}

bool FileListFolderMissing(Session* session)
{
    const char* folder = VarGetValue(session, "ZFLIST.PATH");
    // An empty path does not count as missing: the result is false and no message appears.
    if (folder[0] == '\0' || DirListFolderExists(folder))
        return false;
    MsgOutFmt(session, 1, BEEP_EXCLAMATION, "Folder '%.255s' does not exist; no file list was opened.", folder);
    return true;
}

int DialogChainFind(const DialogChainRow* chain, const char* name)
{
    if (chain == nullptr || name == nullptr || name[0] == '\0')
        return -1;
    // The compare is case-sensitive, so name must be spelled as in the chain; of equal names the
    // first row wins.
    for (int i = 0; chain[i].name[0] != '\0'; i++)
        if (strcmp(chain[i].name, name) == 0)
            return i;
    return -1;
}
