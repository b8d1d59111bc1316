// Helpers of the dialogs' show and reply halves.
#include "gui/dialogs/dialog_vars.h"

#include <cctype>

#include "core/variables.h"
#include "gui/frame/global_cmd.h"
#include "shell/frame_stack.h"

void DlgStemSet(Session* session, const std::string& stem, const std::vector<std::string>& rows)
{
    // Rows count from 0 but stem members from 1: {"Edit", "Delete"} sets .1 and .2, then .0 to 2.
    // Members left from a longer earlier list are not cleared; the count in .0 is what ends the
    // list.
    for (size_t i = 0; i < rows.size(); i++)
        VarSetValue(session, (stem + "." + std::to_string(i + 1)).c_str(), rows[i].c_str());
    VarSetValue(session, (stem + ".0").c_str(), std::to_string(rows.size()).c_str());
}

char DlgActionLetter(Session* session, const char* popupReply, const char* btnPushed)
{
    const char* text = VarGetValue(session, popupReply);
    if (text[0] == '\0')
        text = VarGetValue(session, btnPushed);
    // With both variables empty, text[0] is the terminating zero and passes through toupper
    // unchanged.
    return static_cast<char>(toupper(static_cast<unsigned char>(text[0])));
}

void DlgShowAgain(Session* session, const char* name)
{
    DlgStkPop(session);
    DlgPost(session, (std::string("DIALOG ") + name).c_str());
}

void DlgPost(Session* session, const char* text)
{
    GuiRunCommand(session, text, 1);
}
