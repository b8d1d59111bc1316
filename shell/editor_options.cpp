// The editor-options rows of both programs, the sheet fill and the apply.
#include "shell/editor_options.h"

#include <cstring>
#include <iterator>
#include <string>

#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "shell/frame_view.h"
#include "shell/popup_cmd_lists.h"

namespace {

using E = EdOptEffect;

// The two popup rows have no variable, because their value is joined from a list of commands; code
// that walks the rows must test the effect before it uses variable. EditWriteLock stands before
// EditVirtualLoad, which matters when the items are applied in this order: the lock sets both
// variables, and the later item can then switch virtual loading off again.
constexpr EdOptRow kGuiRows[] = {
    {"NewEdits", "choice,StackInCurrentSession,CreateNewSession", "ZNEWEDITS", E::Store},
    {"PopupMenuPrimaryCommands", "string", nullptr, E::PopupP},
    {"PopupMenuLineCommands", "string", nullptr, E::PopupL},
    {"ScrollModeVertical", "choice,PAGE,HALF,CURSOR,DATA,MAX", "ZSCROLL.VERT", E::Store},
    {"ScrollModeHorizontal", "choice,PAGE,HALF,CURSOR,DATA,MAX", "ZSCROLL.HORIZ", E::Store},
    {"ScrollHWhenCursorAtEdge", "bool", "ZCURSOR.HSCROLL", E::Store},
    {"ScrollVWhenEnterAtBottom", "bool", "ZENTERSCROLL", E::Store},
    {"ScrollSpeedExtendedSelect", "number,1,9", "ZSCROLLSPEED", E::Store},
    {"LineCmdFieldWidthEdit", "number,0,9", "ZLCMDCOLS.EDIT", E::Store},
    {"LineCmdFieldWidthBrowse", "number,0,9", "ZLCMDCOLS.BROWSE", E::Store},
    {"DefaultColShiftAmount", "number,1,9", "ZSHIFT", E::Store},
    {"LinePosAfterFind", "number,1,2", "ZLINEPOSAFTERFIND", E::Store},
    {"LineLeading", "number,0,3", "ZLINELEADING", E::Leading},
    {"CursorWidthInsert", "choice,Narrow,Medium,Wide", "ZCURSORWIDTH.INSERT", E::Store},
    {"CursorWidthOvertype", "choice,Narrow,Medium,Wide", "ZCURSORWIDTH.OVERTYPE", E::Store},
    {"PFKeyLegends", "choice,Numbers,Labels,MapVal", "ZPFSHOW.STYLE", E::Store},
    {"ShowLineNumbers", "bool", "ZSHOWLINENUM", E::Store},
    {"ShowToolbar", "bool", "ZTOOLBAR", E::Store},
    {"ShowVerticalScrollBar", "bool", "ZSCROLL.VERT.BAR", E::Store},
    {"ShowHorizontalScrollBar", "bool", "ZSCROLL.HORIZ.BAR", E::Store},
    {"ShowPFKeys", "bool", "ZPFSHOW", E::PfShow},
    {"ShowF1toF12", "bool", "ZPFSHOW.BASE", E::PfShow},
    {"ShowShiftF1toF12", "bool", "ZPFSHOW.SHIFT", E::PfShow},
    {"ShowCtrlF1toF12", "bool", "ZPFSHOW.CTRL", E::PfShow},
    {"ShowAltF1toF12", "bool", "ZPFSHOW.ALT", E::PfShow},
    {"LegacyDataShiftInChange", "bool", "ZDATASHIFTINCHANGE", E::Store},
    {"PromptForSaveOnExit", "bool", "ZPROMPTONEXIT", E::Store},
    {"DblClickToMacro", "bool", "ZDBLCLICKMACRO", E::Store},
    {"UndoEnable", "bool", "ZUNDO", E::Store},
    {"CheckFullStop", "bool", "ZCHECKFULLSTOP", E::Store},
    {"EditWriteLock", "bool", "ZEDITWRITELOCK", E::WriteLock},
    {"EditVirtualLoad", "bool", "ZEDITVIRTUALLOAD", E::VirtualLoad},
};

// ryx3270 has no bars, function-key legends, line leading or mouse
// double click; it stacks or starts sessions and offers the scroll modes in
// the order of its SCROLL field.
constexpr EdOptRow kPanelRows[] = {
    {"NewEdits", "choice,Stack,NewSession", "ZNEWEDITS", E::Store},
    {"PopupMenuPrimaryCommands", "string", nullptr, E::PopupP},
    {"PopupMenuLineCommands", "string", nullptr, E::PopupL},
    {"ScrollModeVertical", "choice,CSR,HALF,PAGE,MAX,DATA", "ZSCROLL.VERT", E::Store},
    {"ScrollModeHorizontal", "choice,CSR,HALF,PAGE,MAX,DATA", "ZSCROLL.HORIZ", E::Store},
    {"ScrollHWhenCursorAtEdge", "bool", "ZCURSOR.HSCROLL", E::Store},
    {"ScrollVWhenEnterAtBottom", "bool", "ZENTERSCROLL", E::Store},
    {"ScrollSpeedExtendedSelect", "number,1,9", "ZSCROLLSPEED", E::Store},
    {"LineCmdFieldWidthEdit", "number,0,9", "ZLCMDCOLS.EDIT", E::Store},
    {"LineCmdFieldWidthBrowse", "number,0,9", "ZLCMDCOLS.BROWSE", E::Store},
    {"DefaultColShiftAmount", "number,1,9", "ZSHIFT", E::Store},
    {"LinePosAfterFind", "number,1,2", "ZLINEPOSAFTERFIND", E::Store},
    {"CursorWidthInsert", "choice,Narrow,Medium,Wide", "ZCURSORWIDTH.INSERT", E::Store},
    {"CursorWidthOvertype", "choice,Narrow,Medium,Wide", "ZCURSORWIDTH.OVERTYPE", E::Store},
    {"ShowLineNumbers", "bool", "ZSHOWLINENUM", E::Store},
    {"LegacyDataShiftInChange", "bool", "ZDATASHIFTINCHANGE", E::Store},
    {"PromptForSaveOnExit", "bool", "ZPROMPTONEXIT", E::Store},
    {"UndoEnable", "bool", "ZUNDO", E::Store},
    {"CheckFullStop", "bool", "ZCHECKFULLSTOP", E::Store},
    {"EditWriteLock", "bool", "ZEDITWRITELOCK", E::WriteLock},
    {"EditVirtualLoad", "bool", "ZEDITVIRTUALLOAD", E::VirtualLoad},
};

// The result points into the table's own rows, not to a copy; null means that the name is not in
// this program's table.
const EdOptRow* RowOf(const EdOptTable& table, const std::string& name)
{
    for (size_t i = 0; i < table.count; i++)
        if (name == table.rows[i].property)
            return &table.rows[i];
    return nullptr;
}

// The value is stored as the text it comes in; row.spec plays no part here, it only goes to the
// sheet when that is filled.
void Apply(Session* session, const EdOptRow& row, const char* value, const EdOptHooks& hooks)
{
    // There is no default case: a new EdOptEffect needs its own case, or EdOptApply would return 0
    // for its rows without storing anything.
    switch (row.effect) {
    case E::PopupP:
        EdOptPopupApply(session, value, 'P', hooks.popup);
        return;
    case E::PopupL:
        EdOptPopupApply(session, value, 'L', hooks.popup);
        return;
    case E::Leading:
        // The variable is set before the hook runs, so a rebuild that reads it finds the new
        // leading. The hook is called even for an unchanged value, and a program without one
        // leaves it null.
        VarSetValue(session, row.variable, value);
        if (hooks.fontRebuild != nullptr)
            hooks.fontRebuild(session);
        return;
    case E::PfShow:
        // An unchanged value is skipped, so the view rereads its PF-key options only for rows that
        // really changed.
        if (strcmp(value, VarGetValue(session, row.variable)) != 0) {
            VarSetValue(session, row.variable, value);
            FrameViewGet()->PfShowReadOptions(session);
        }
        return;
    case E::WriteLock:
        // An unchanged lock returns early and so leaves the virtual-load setting as the user has
        // it.
        if (strcmp(value, VarGetValue(session, "ZEDITWRITELOCK")) == 0)
            return;
        VarSetValue(session, "ZEDITWRITELOCK", strcmp(value, "TRUE") == 0 ? "TRUE" : "FALSE");
        // A changed lock takes virtual loading along: switching it from FALSE to TRUE sets both to
        // TRUE, switching it off clears both. Any text other than exactly TRUE counts as FALSE.
        VarSetValue(session, "ZEDITVIRTUALLOAD", strcmp(value, "TRUE") == 0 ? "TRUE" : "FALSE");
        return;
    case E::VirtualLoad:
        // Virtual loading is kept only under the write lock: with the lock off,
        // EditVirtualLoad=TRUE still stores FALSE. The lock is read from its variable, so a new
        // lock value has to be applied first.
        VarSetValue(session, "ZEDITVIRTUALLOAD", VarIsTrue(session, "ZEDITWRITELOCK") ? value : "FALSE");
        return;
    case E::Store:
        VarSetValue(session, row.variable, value);
        return;
    }
}

} // namespace

EdOptTable EdOptTableGui()
{
    // The count is taken from the array, so an added row is picked up by itself. The rows are
    // static and outlive the returned table.
    return {kGuiRows, std::size(kGuiRows)};
}

EdOptTable EdOptTablePanel()
{
    return {kPanelRows, std::size(kPanelRows)};
}

int EdOptPopupFill(Session* session, void* sheet, EdOptAdder add, char letter)
{
    // Another letter adds nothing and returns 0, which a caller sees as success.
    if (letter != 'P' && letter != 'L')
        return 0;
    std::string joined = PopupCmdJoin(session, letter);
    if (joined.size() > POPUP_CMD_JOINED_MAX)
        joined.resize(POPUP_CMD_JOINED_MAX);
    // These names must match the property names in both tables, as EdOptApply finds the row by the
    // name that comes back from the sheet.
    return add(session, sheet, letter == 'P' ? "PopupMenuPrimaryCommands" : "PopupMenuLineCommands", "string",
               joined.c_str());
}

// The message follows every call, also for a list that did not change; applying both popup rows
// shows it twice.
void EdOptPopupApply(Session* session, const char* value, char letter, int popup)
{
    PopupCmdSplit(session, value, letter);
    MsgOut(session, "Changes to Edit popup commands do not take effect until you exit RYX and re-start.", popup,
           BEEP_ASTERISK);
}

// The popup rows go through EdOptPopupFill, since they have no variable to read; the others pass
// their property and spec on as they stand.
int EdOptSheetFill(Session* session, const EdOptTable& table, void* sheet, EdOptAdder add)
{
    int failed = 0;
    for (size_t i = 0; i < table.count; i++) {
        const EdOptRow& row = table.rows[i];
        int result = 0;
        if (row.effect == E::PopupP)
            result = EdOptPopupFill(session, sheet, add, 'P');
        else if (row.effect == E::PopupL)
            result = EdOptPopupFill(session, sheet, add, 'L');
        else
            result = add(session, sheet, row.property, row.spec, VarGetValue(session, row.variable));
        // A later failure replaces an earlier one: results 0, 5, 0, 7 return 7.
        if (result != 0)
            failed = result;
    }
    return failed;
}

int EdOptApply(Session* session, const EdOptTable& table, const char* item, const EdOptHooks& hooks)
{
    // The first '=' divides the item, so the value may hold more of them:
    // PopupMenuLineCommands=A=B gives the value A=B. Nothing behind the '=' is a valid, empty
    // value.
    const char* equals = item != nullptr ? strchr(item, '=') : nullptr;
    if (equals == nullptr)
        return -1;
    // The name is copied out because it ends at the '=' and not at a NUL.
    const EdOptRow* row = RowOf(table, std::string(item, static_cast<size_t>(equals - item)));
    if (row == nullptr)
        return -1;
    Apply(session, *row, equals + 1, hooks);
    return 0;
}
