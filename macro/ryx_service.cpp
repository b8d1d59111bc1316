/*
 * Runs one service request of a macro: the selector word picks a helper, and whatever the helper
 * has to say goes back as text in the caller's result buffer. The buffer is emptied before
 * anything else happens, so a request that answers nothing or fails leaves an empty string. Edit
 * task queries and changes go on to ServiceQuery and ServiceSet, while the variant supplies what
 * depends on the program. Errors reach the user through the session's message line.
 */
#include "macro/ryx_service.h"

#include <cctype>
#include <cstring>
#include <string>

#include "core/front_end.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "macro/interpreter.h"
#include "macro/service_query.h"

namespace {

void Answer(char* result, const std::string& text)
{
    // One place is kept for the terminator, so a text of 1024 characters or more is cut to 1023.
    size_t n = text.size() < SERVICE_RESULT_SIZE - 1 ? text.size() : SERVICE_RESULT_SIZE - 1;
    memcpy(result, text.data(), n);
    result[n] = '\0';
}

const char* Or(const char* text)
{
    return text != nullptr ? text : "";
}

void Command(const ServiceVariant& v, Session* session, const char* p2)
{
    if (p2 == nullptr || *p2 == '\0')
        return;
    // The current edit task comes first, then the variant's own runner, and the front end only
    // when neither is there.
    if (SessCurrentTask(session) != nullptr)
        EditCommandRun(session, p2);
    else if (v.globalCommand != nullptr)
        v.globalCommand(session, p2);
    else if (FrontEnd* fe = SessFrontEnd(session))
        fe->RunCommand(session, p2, 0);
}

void Dialog(const ServiceVariant& v, Session* session, const char* p2, char* result)
{
    FrontEnd* fe = SessFrontEnd(session);
    if (fe == nullptr || p2 == nullptr || *p2 == '\0')
        return;
    int ended = fe->DialogRun(session, p2);
    // Without waiting, the frame stays up, since the pop below belongs only to a dialog that has
    // ended.
    if (!v.dialogWaits)
        return;
    switch (ended) {
    case DIALOG_BUTTON: Answer(result, "OK"); break;
    case DIALOG_HELP: Answer(result, "HELP"); break;
    case DIALOG_CANCELLED: Answer(result, "CANCEL"); break;
    case DIALOG_FAILED: Answer(result, "ERROR"); break;
    default: break;
    }
    fe->FramePop(session);
}

void Sleep(Session* session, const char* p2)
{
    // Both limits are tested before the call, so the wait lies between 1 and 15000 milliseconds.
    int32_t n = MacroTextToInt(p2);
    if (n < 1)
        MsgOut(session, "Sleep duration must be greater than 0 milliseconds.", 1, BEEP_ASTERISK);
    else if (n > SERVICE_SLEEP_MAX)
        MsgOut(session, "Sleep duration greater than 15000 milliseconds not allowed.", 1, BEEP_ASTERISK);
    else
        PlatSleep(n);
}

void VarGet(const ServiceVariant& v, Session* session, const char* p2, char* result)
{
    if (p2 == nullptr || *p2 == '\0')
        return;
    std::string value = VarGetValue(session, p2);
    if (value.empty())
        return;
    // The stored text must match exactly. With trueText "Yes", a stored "Yes" is answered as TRUE,
    // but "yes" comes back unchanged.
    if (v.trueText != nullptr && value == v.trueText)
        value = "TRUE";
    else if (v.falseText != nullptr && value == v.falseText)
        value = "FALSE";
    Answer(result, value);
}

void VarPut(const ServiceVariant& v, Session* session, const char* p2, const char* p3)
{
    if (p2 == nullptr || *p2 == '\0')
        return;
    // A missing value is stored as an empty string. Only upper case TRUE and FALSE are translated,
    // the reverse of VarGet.
    const char* value = Or(p3);
    if (v.trueText != nullptr && strcmp(value, "TRUE") == 0)
        value = v.trueText;
    else if (v.falseText != nullptr && strcmp(value, "FALSE") == 0)
        value = v.falseText;
    VarSetValue(session, p2, value);
}

void QueueMacro(const ServiceVariant& v, Session* session, const char* p2)
{
    if (strlen(Or(p2)) > SERVICE_SELECTOR_MAX) {
        MsgOut(session, "Macro name length may not exceed 31 characters.", 1, BEEP_EXCLAMATION);
        return;
    }
    v.queueMacro(session, Or(p2));
}

} // namespace

void RYXServiceRun(const ServiceVariant& v, Session* session, const char* selector, char* result, const char* p2,
                   const char* p3)
{
    if (result == nullptr)
        return;
    // This stands before the other checks so that every later return leaves a terminated string.
    result[0] = '\0';
    if (session == nullptr || selector == nullptr)
        return;
    if (strlen(selector) > SERVICE_SELECTOR_MAX) {
        // The selector is shown cut to what the message line holds.
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "RYXService: selector too long '%.64s'", selector);
        return;
    }
    std::string word = selector;
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    for (char& c : word)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    // VDELETE and VPERSIST without a name match no branch and end silently, because the last
    // condition leaves them out. QUEUEMACRO without a function in the variant does reach that
    // branch and is reported as not supported.
    if (word == "CMD")
        Command(v, session, p2);
    else if (word == "DIALOG")
        Dialog(v, session, p2, result);
    else if (word == "QUERY")
        Answer(result, ServiceQuery(session, Or(p2), p3));
    else if (word == "QUEUEMACRO" && v.queueMacro != nullptr)
        QueueMacro(v, session, p2);
    else if (word == "SET")
        ServiceSet(session, Or(p2), p3);
    else if (word == "SLEEP")
        Sleep(session, p2);
    else if (word == "VGET")
        VarGet(v, session, p2, result);
    else if (word == "VPUT")
        VarPut(v, session, p2, p3);
    else if (word == "VDELETE" && p2 != nullptr && *p2 != '\0')
        VarDelete(session, p2);
    else if (word == "VPERSIST" && p2 != nullptr && *p2 != '\0')
        VarSetPersist(session, p2, 1);
    else if (word != "VDELETE" && word != "VPERSIST")
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "RYXService: '%s' not supported.", selector);
}
