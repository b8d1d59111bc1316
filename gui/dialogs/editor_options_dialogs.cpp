// The editor-options chooser and sheet.
#include "gui/dialogs/editor_options_dialogs.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/edit_task.h"
#include "core/front_end.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/dialogs/prop_sheet.h"
#include "gui/frame/edit_font.h"
#include "gui/frame/global_cmd.h"
#include "shell/frame_stack.h"
#include "shell/frame_view.h"
#include "shell/popup_cmd_lists.h"

namespace {

// What applying a row does beyond storing its variable.
enum class Effect { Store, PopupP, PopupL, Leading, PfShow, WriteLock, VirtualLoad };

struct EdOptRow {
    const char* property;
    const char* spec;
    const char* variable;
    Effect effect;
};

constexpr EdOptRow kRows[] = {
    {"NewEdits", "choice,StackInCurrentSession,CreateNewSession", "ZNEWEDITS", Effect::Store},
    {"PopupMenuPrimaryCommands", "string", nullptr, Effect::PopupP},
    {"PopupMenuLineCommands", "string", nullptr, Effect::PopupL},
    {"ScrollModeVertical", "choice,PAGE,HALF,CURSOR,DATA,MAX", "ZSCROLL.VERT", Effect::Store},
    {"ScrollModeHorizontal", "choice,PAGE,HALF,CURSOR,DATA,MAX", "ZSCROLL.HORIZ", Effect::Store},
    {"ScrollHWhenCursorAtEdge", "bool", "ZCURSOR.HSCROLL", Effect::Store},
    {"ScrollVWhenEnterAtBottom", "bool", "ZENTERSCROLL", Effect::Store},
    {"ScrollSpeedExtendedSelect", "number,1,9", "ZSCROLLSPEED", Effect::Store},
    {"LineCmdFieldWidthEdit", "number,0,9", "ZLCMDCOLS.EDIT", Effect::Store},
    {"LineCmdFieldWidthBrowse", "number,0,9", "ZLCMDCOLS.BROWSE", Effect::Store},
    {"DefaultColShiftAmount", "number,1,9", "ZSHIFT", Effect::Store},
    {"LinePosAfterFind", "number,1,2", "ZLINEPOSAFTERFIND", Effect::Store},
    {"LineLeading", "number,0,3", "ZLINELEADING", Effect::Leading},
    {"CursorWidthInsert", "choice,Narrow,Medium,Wide", "ZCURSORWIDTH.INSERT", Effect::Store},
    {"CursorWidthOvertype", "choice,Narrow,Medium,Wide", "ZCURSORWIDTH.OVERTYPE", Effect::Store},
    {"PFKeyLegends", "choice,Numbers,Labels,MapVal", "ZPFSHOW.STYLE", Effect::Store},
    {"ShowLineNumbers", "bool", "ZSHOWLINENUM", Effect::Store},
    {"ShowToolbar", "bool", "ZTOOLBAR", Effect::Store},
    {"ShowVerticalScrollBar", "bool", "ZSCROLL.VERT.BAR", Effect::Store},
    {"ShowHorizontalScrollBar", "bool", "ZSCROLL.HORIZ.BAR", Effect::Store},
    {"ShowPFKeys", "bool", "ZPFSHOW", Effect::PfShow},
    {"ShowF1toF12", "bool", "ZPFSHOW.BASE", Effect::PfShow},
    {"ShowShiftF1toF12", "bool", "ZPFSHOW.SHIFT", Effect::PfShow},
    {"ShowCtrlF1toF12", "bool", "ZPFSHOW.CTRL", Effect::PfShow},
    {"ShowAltF1toF12", "bool", "ZPFSHOW.ALT", Effect::PfShow},
    {"LegacyDataShiftInChange", "bool", "ZDATASHIFTINCHANGE", Effect::Store},
    {"PromptForSaveOnExit", "bool", "ZPROMPTONEXIT", Effect::Store},
    {"DblClickToMacro", "bool", "ZDBLCLICKMACRO", Effect::Store},
    {"UndoEnable", "bool", "ZUNDO", Effect::Store},
    {"CheckFullStop", "bool", "ZCHECKFULLSTOP", Effect::Store},
    {"EditWriteLock", "bool", "ZEDITWRITELOCK", Effect::WriteLock},
    {"EditVirtualLoad", "bool", "ZEDITVIRTUALLOAD", Effect::VirtualLoad},
};

const EdOptRow* RowOf(const std::string& name)
{
    for (const EdOptRow& row : kRows)
        if (name == row.property)
            return &row;
    return nullptr;
}

void Apply(Session* session, const EdOptRow& row, const char* value)
{
    switch (row.effect) {
    case Effect::PopupP:
        EdOptPopupApply(session, value, 'P');
        return;
    case Effect::PopupL:
        EdOptPopupApply(session, value, 'L');
        return;
    case Effect::Leading:
        VarSetValue(session, row.variable, value);
        EditFontCreate(session);
        return;
    case Effect::PfShow:
        if (strcmp(value, VarGetValue(session, row.variable)) != 0) {
            VarSetValue(session, row.variable, value);
            FrameViewGet()->PfShowReadOptions(session);
        }
        return;
    case Effect::WriteLock:
        if (strcmp(value, VarGetValue(session, "ZEDITWRITELOCK")) == 0)
            return;
        VarSetValue(session, "ZEDITWRITELOCK", strcmp(value, "TRUE") == 0 ? "TRUE" : "FALSE");
        VarSetValue(session, "ZEDITVIRTUALLOAD", strcmp(value, "TRUE") == 0 ? "TRUE" : "FALSE");
        return;
    case Effect::VirtualLoad:
        VarSetValue(session, "ZEDITVIRTUALLOAD", VarIsTrue(session, "ZEDITWRITELOCK") ? value : "FALSE");
        return;
    case Effect::Store:
        VarSetValue(session, row.variable, value);
        return;
    }
}

} // namespace

void DlgEdOpt(Session* session)
{
    int result = DialogRun(session, "edopt");
    if (result == 0)
        DlgEdOptReply(session);
    else
        DlgResultDefault(session, result);
}

void DlgEdOptReply(Session* session)
{
    std::string button = VarGetValue(session, "EdOpt.BtnPushed");
    for (char& c : button)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    VarSetValue(session, "EdOpt.BtnPushed", button.c_str());
    if (button == "GENERAL")
        GuiRunCommand(session, "DIALOG EDOPTGEN", 1);
}

int EdOptPopupFill(Session* session, PropSheet* sheet, char letter)
{
    if (letter != 'P' && letter != 'L')
        return 0;
    std::string joined = PopupCmdJoin(session, letter);
    if (joined.size() > POPUP_CMD_JOINED_MAX)
        joined.resize(POPUP_CMD_JOINED_MAX);
    return PropertyAdd(session, sheet, letter == 'P' ? "PopupMenuPrimaryCommands" : "PopupMenuLineCommands", "string",
                       joined.c_str());
}

void EdOptPopupApply(Session* session, const char* value, char letter)
{
    PopupCmdSplit(session, value, letter);
    MsgOut(session, "Changes to Edit popup commands do not take effect until you exit RYX and re-start.", 1,
           BEEP_ASTERISK);
}

int EdOptSheetFill(Session* session, PropSheet* sheet)
{
    int failed = 0;
    for (const EdOptRow& row : kRows) {
        int result = 0;
        if (row.effect == Effect::PopupP)
            result = EdOptPopupFill(session, sheet, 'P');
        else if (row.effect == Effect::PopupL)
            result = EdOptPopupFill(session, sheet, 'L');
        else
            result = PropertyAdd(session, sheet, row.property, row.spec, VarGetValue(session, row.variable));
        if (result != 0)
            failed = result;
    }
    return failed;
}

void DlgEdOptGen(Session* session)
{
    PropSheet* sheet = PropSheetCreate(session, "Editor Options", "help_gpcmd.txt", "EDOPTGEN");
    if (sheet == nullptr) {
        DlgStkResume(session);
        return;
    }
    if (EdOptSheetFill(session, sheet) == 0) {
        PropSheetRun(session, sheet);
        char list[512];
        PropSheetChangedList(session, sheet, list, sizeof list);
        for (const char* p = list; *p != '\0';) {
            char* end = nullptr;
            long number = strtol(p, &end, 10);
            if (end == p)
                break;
            p = end;
            while (*p == ' ')
                p++;
            char item[512];
            PropSheetGetItem(session, sheet, item, sizeof item, static_cast<int>(number));
            if (item[0] != '\0' && DlgEdOptGenReply(session, item) != 0)
                break;
        }
    }
    PropSheetFree(session, sheet);
    DlgStkResume(session);
}

int DlgEdOptGenReply(Session* session, const char* item)
{
    int result = -1;
    const char* equals = strchr(item, '=');
    if (equals != nullptr) {
        if (const EdOptRow* row = RowOf(std::string(item, static_cast<size_t>(equals - item)))) {
            Apply(session, *row, equals + 1);
            result = 0;
        }
    }
    FrameViewGet()->ClientBarsApply(session);
    if (EditTask* task = SessCurrentTask(session))
        TaskFrameFill(task);
    return result;
}
