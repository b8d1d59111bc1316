// The session record and its accessors with a rule of their own.
#include "session.h"

#include <cstring>

#include "edit_task.h"
#include "fixed_text.h"
#include "memory.h"
#include "platform.h"

// Only defaults other than zero are set here; everything else relies on the zeroed memory, which
// gives empty lists, null links and cleared flags.
Session* SessionCreate(SessionProgram program, FrontEnd* frontEnd)
{
    auto* s = static_cast<Session*>(MemAlloc(SessRecordSize()));
    if (s == nullptr)
        return nullptr;
    s->program = program;
    s->frontEnd = frontEnd;
    SessSetDirSep(s, "\\");
    s->xlateSubChar = '?';
    return s;
}

void* SessTopView(const Session* s)
{
    return s->frames.first;
}

// The second frame on the stack; null when the stack holds fewer than two.
void* SessPrevView(const Session* s)
{
    return s->frames.first != nullptr ? s->frames.first->next : nullptr;
}

EditTask* SessCurrentTask(const Session* s)
{
    // The cast requires the list node to lie at the very start of EditTask.
    return reinterpret_cast<EditTask*>(s->tasks.first);
}

int32_t SessTaskCount(const Session* s)
{
    return SListCount(&s->tasks);
}

// Compares addresses and never reads through task, so a pointer kept from earlier can be tested
// before it is used.
int SessHasTask(const Session* s, const EditTask* task)
{
    for (const SListNode* n = s->tasks.first; n != nullptr; n = n->next)
        if (reinterpret_cast<const EditTask*>(n) == task)
            return 1;
    return 0;
}

// An index out of range gives 0, which an entry may hold as well, so the result does not reveal a
// bad index.
ColourValue SessPaletteColour(const Session* s, int index)
{
    if (index < 0 || index >= SESS_PALETTE_SIZE)
        return 0;
    return s->palette[index];
}

void SessSetPaletteColour(Session* s, int index, ColourValue colour)
{
    if (index >= 0 && index < SESS_PALETTE_SIZE)
        s->palette[index] = colour;
}

int SessColourPairCount(const Session* s)
{
    return s->program == PROGRAM_3270 ? SESS_3270_COLOUR_PAIRS : SESS_GUI_COLOUR_PAIRS;
}

// For an element out of range the outputs stay untouched, so the caller should preset them. Either
// output may be null.
void SessGetColourPair(const Session* s, int element, int32_t* foreground, int32_t* background)
{
    if (element < 0 || element >= SessColourPairCount(s))
        return;
    if (foreground != nullptr)
        *foreground = s->colourPairs[element].foreground;
    if (background != nullptr)
        *background = s->colourPairs[element].background;
}

void SessSetColourPair(Session* s, int element, int32_t foreground, int32_t background)
{
    if (element < 0 || element >= SessColourPairCount(s))
        return;
    s->colourPairs[element].foreground = foreground;
    s->colourPairs[element].background = background;
}

void SessSetInstallRoot(Session* s, const char* root)
{
    TextCopyBounded(s->installRoot, sizeof s->installRoot, root);
}

void SessSetDirSep(Session* s, const char* text)
{
    TextCopyBounded(s->dirSep, sizeof s->dirSep, text);
}

void SessSetBoolTexts(Session* s, const char* trueText, const char* falseText)
{
    TextCopyBounded(s->boolTrueText, sizeof s->boolTrueText, trueText);
    TextCopyBounded(s->boolFalseText, sizeof s->boolFalseText, falseText);
}

void SessClearStatusMsg(Session* s)
{
    if (!s->statusMessage)
        return;
    // The flag falls before the front end is called, so a nested call returns at once.
    s->statusMessage = 0;
    if (s->frontEnd != nullptr)
        s->frontEnd->MessageLineClear(s);
}

// The fallback is the process's current directory, or an empty text when that cannot be had.
void FrontEnd::ContextDirectory(Session*, char* out, size_t outSize)
{
    if (out == nullptr || outSize == 0)
        return;
    if (!PlatCurrentDirectory(out, outSize))
        out[0] = '\0';
}
