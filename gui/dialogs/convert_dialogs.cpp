// The CONVERT dialog chain.
#include "gui/dialogs/convert_dialogs.h"

#include <cstring>
#include <string>
#include <strings.h>

#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/convert.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/frame/global_cmd.h"
#include "shell/frame_stack.h"

namespace {

// Asks the CONVERT questions one dialog at a time and hands the collected answers to ConvertRun.
// Each dialog has a show step, which fills its variables and runs it, and a processing step, which
// a button result starts through Run. The processing step stores the answer in a ZCONVERT variable
// and posts the next DIALOG command. All state between dialogs lives in session variables and on
// the frame stack, so the steps need no data of their own. The small questions in the middle share
// StepShow and StepProcess, driven by ConvertStep rows, while convert1, convert2 and convert3 have
// their own code.
constexpr int kOpenPathMax = 256;

// The answers that opening CONVERT empties (the old file is kept), and the
// fields that start empty or preset.
constexpr const char* kAnswers[] = {
    "ZCONVERT.MODE",   "ZCONVERT.RECFM", "ZCONVERT.VMODE",          "ZCONVERT.NEWLRECL", "ZCONVERT.LRECL",
    "ZCONVERT.FMODE", "ZCONVERT.CMODE", "ZCONVERT.DELETETRAILING", "ZCONVERT.NEWFILE",
};
struct Preset {
    const char* name;
    const char* value;
};
// CONVF4.DeleteTrailing starts as TRUE, so a user who leaves that field alone stores TRUE in
// ZCONVERT.DELETETRAILING.
constexpr Preset kFieldPresets[] = {
    {"CONVV2.NEWLRECL", ""}, {"CONVF1.LRECL", ""}, {"CONVF3.NEWLRECL", ""}, {"CONVF4.DeleteTrailing", "TRUE"},
    {"Convert3.NewFile", ""},
};

// The choice lists: the list's variable stem and its entries.
struct ChoiceList {
    // FillList and Chosen build every variable name of the list from the stem: stem.0, stem.1 and
    // so on, and stem.Select.
    const char* stem;
    const char* entries[6];
    // Must equal the number of entries given and stay within the six slots. The slots after them
    // are null, and FillList would turn a null into a std::string, which is not allowed.
    int count;
};
// The entry texts are also the stored answers. The branches compare against the same words, here
// "character set" in DlgConvert1Process, so an entry and its comparison must be reworded together.
constexpr ChoiceList kModeList = {"CONVERT1.MODE", {"file format", "character set"}, 2};
constexpr ChoiceList kRecfmList = {"CONVERT2.Recfm", {"VARIABLE", "FIXED"}, 2};
constexpr ChoiceList kVmodeList = {
    "CONVV1.VMODE", {"CR+LF record terminators to LF", "LF record terminators to CR+LF", "RECFM=V to RECFM=F"}, 3};
constexpr ChoiceList kFmodeList = {"CONVF2.FMODE", {"Change fixed record length", "Convert from RECFM=F to RECFM=V"},
                                   2};
constexpr ChoiceList kCmodeList = {"CONVC1.CMODE",
                                   {"EBCDIC to ASCII(ISO-8859)", "EBCDIC to ASCII(IBM-PC)", "ASCII(ISO-8859) to EBCDIC",
                                    "ASCII(IBM-PC) to EBCDIC", "ASCII(ISO-8859) to ASCII(IBM-PC)",
                                    "ASCII(IBM-PC) to ASCII(ISO-8859)"},
                                   6};

// The result is a string of its own, so a later write to the same variable does not change it.
std::string Var(Session* session, const std::string& name)
{
    return VarGetValue(session, name.c_str());
}

void Set(Session* session, const std::string& name, const std::string& value)
{
    VarSetValue(session, name.c_str(), value.c_str());
}

void FillList(Session* session, const ChoiceList& list)
{
    // For kRecfmList this writes CONVERT2.Recfm.0 = 2, CONVERT2.Recfm.1 = VARIABLE and
    // CONVERT2.Recfm.2 = FIXED.
    const std::string stem = list.stem;
    Set(session, stem + ".0", std::to_string(list.count));
    for (int i = 0; i < list.count; i++)
        Set(session, stem + "." + std::to_string(i + 1), list.entries[i]);
    // An existing selection is kept, so a dialog shown again after a refusal still has the user's
    // choice; the first entry is preset just when there is none.
    if (Var(session, stem + ".Select").empty())
        Set(session, stem + ".Select", "1");
}

// The chosen entry's text; an empty Select gives the first entry.
std::string Chosen(Session* session, const ChoiceList& list)
{
    std::string select = Var(session, std::string(list.stem) + ".Select");
    if (select.empty())
        select = "1";
    // Reads the text back from the variables and not from list.entries, so FillList must have run
    // for this list before. With Select = 2, kRecfmList gives FIXED.
    return Var(session, std::string(list.stem) + "." + select);
}

void Post(Session* session, const char* dialog)
{
    // Builds a command line such as "DIALOG CONVERT2". The frame of the current dialog stays on
    // the stack unless the caller popped it first.
    GuiRunCommand(session, (std::string("DIALOG ") + dialog).c_str(), 1);
}

// A failed check: the message, then the same dialog again.
void Refuse(Session* session, const char* text, const char* dialog)
{
    MsgOut(session, text, 1, BEEP_EXCLAMATION);
    // The refused dialog's frame goes before the same dialog is posted; otherwise it would be on
    // the stack twice and Cancel would lead back to its own copy.
    DlgStkPop(session);
    Post(session, dialog);
}

void Run(Session* session, const char* dialog, void (*process)(Session*))
{
    // The answers are processed on a button result alone; any other result, such as leaving the
    // dialog, is left to the common handling and stores nothing here.
    const int result = DialogRun(session, dialog);
    if (result == DIALOG_BUTTON)
        process(session);
    else
        DlgResultDefault(session, result);
}

// The old-file checks of convert1 and convert2; the refusal's text or null.
const char* OldFileRefusal(Session* session)
{
    const std::string path = Var(session, "ZCONVERT.OLDFILE");
    if (path.empty())
        return "Old file name must be specified.";
    // A bare name such as DATA.TXT is refused here, while C:\WORK\DATA.TXT goes on to the check on
    // disk. The tests run from cheap to costly, and the first that fails gives the text.
    if (path.find('\\') == std::string::npos)
        return "Old file name must include path.";
    PlatFileInfo info;
    if (!PlatFileStat(path.c_str(), &info) || (info.attributes & PLAT_ATTR_DIRECTORY) != 0 || info.size < 1)
        return "Old file does not exist or has size 0.";
    return nullptr;
}

// A record-length field as a number below 1 refuses with text.
bool LengthStored(Session* session, const char* field, const char* setting, const char* text, const char* dialog)
{
    // An entry of 80 is stored as "80". An entry of 0 or -5 is refused and leaves the setting
    // unchanged. On false the dialog has already been posted again, so the caller must post
    // nothing more.
    const int length = VarGetInt(session, field);
    if (length < 1) {
        Refuse(session, text, dialog);
        return false;
    }
    Set(session, setting, std::to_string(length));
    return true;
}

void BrowseOldFile(Session* session)
{
    // One byte more than the longest path, for the terminator; it starts empty.
    char chosen[kOpenPathMax + 1] = "";
    // Without a front end, or when the open dialog gives anything but 1, the old file name stays
    // as it was. CONVERT1 is shown again in either case, and its show step copies ZCONVERT.OLDFILE
    // into the field.
    if (session->frontEnd != nullptr &&
        session->frontEnd->CommonOpenDialog(session, "Navigate to and select OLD file for CONVERT",
                                            SessInstallRoot(session), "*.*", chosen, sizeof chosen, 0) == 1)
        Set(session, "ZCONVERT.OLDFILE", chosen);
    DlgStkPop(session);
    Post(session, "CONVERT1");
}

bool StartsWithConvert(const char* name)
{
    // Compares seven characters without regard to case, so both convert2 and CONVERT2 pass, while
    // CONVV1 does not.
    return strncasecmp(name, "CONVERT", 7) == 0;
}

// The question steps between CONVERT2 and CONVERT3. Each stores one answer
// in its setting: the chosen entry of its list, a record length typed into
// its field (a number below 1 is refused with its text), or its field as
// it stands; then it goes on to the step its answer names.
struct ConvertStep {
    const char* dialog;         // the definition to show
    const char* again;          // the step shown again after a refusal
    void (*process)(Session*);  // what its buttons run
    // Null for a step that reads a field; StepProcess then uses field instead.
    const ChoiceList* list;     // a choice step's list
    const char* field;          // a length or copied field
    // Also marks the kind of step: when it is set, StepProcess checks and stores a length; when it
    // is null, the answer is stored unchecked.
    const char* refusal;        // a length step's refusal
    const char* setting;        // where the answer goes
    // Null when the answer does not matter to the path; the step then goes to next every time.
    const char* match;          // the answer that leads to ifMatch
    const char* ifMatch;
    const char* next;
};
// With entry 3 chosen, the stored text equals match and CONVV2 asks for the record length; entries
// 1 and 2 need no length and go straight to CONVERT3.
constexpr ConvertStep kConvv1 = {"convv1", "CONVV1", DlgConvv1Process, &kVmodeList, nullptr, nullptr,
                                 "ZCONVERT.VMODE", "RECFM=V to RECFM=F", "CONVV2", "CONVERT3"};
constexpr ConvertStep kConvv2 = {"convv2", "CONVV2", DlgConvv2Process, nullptr, "CONVV2.NEWLRECL",
                                 "Fixed record length must be specified", "ZCONVERT.NEWLRECL", nullptr, nullptr,
                                 "CONVERT3"};
constexpr ConvertStep kConvf1 = {"convf1", "CONVF1", DlgConvf1Process, nullptr, "CONVF1.LRECL",
                                 "Fixed record length for old file must be specified", "ZCONVERT.LRECL", nullptr,
                                 nullptr, "CONVF2"};
// Entry 1 equals match and leads to CONVF3 for the new length. Entry 2 leads to CONVF4, which asks
// about trailing characters.
constexpr ConvertStep kConvf2 = {"convf2", "CONVF2", DlgConvf2Process, &kFmodeList, nullptr, nullptr,
                                 "ZCONVERT.FMODE", "Change fixed record length", "CONVF3", "CONVF4"};
constexpr ConvertStep kConvf3 = {"convf3", "CONVF3", DlgConvf3Process, nullptr, "CONVF3.NEWLRECL",
                                 "New fixed record length must be specified.", "ZCONVERT.NEWLRECL", nullptr, nullptr,
                                 "CONVERT3"};
constexpr ConvertStep kConvf4 = {"convf4", "CONVF4", DlgConvf4Process, nullptr, "CONVF4.DeleteTrailing", nullptr,
                                 "ZCONVERT.DELETETRAILING", nullptr, nullptr, "CONVERT3"};
constexpr ConvertStep kConvc1 = {"convc1", "CONVC1", DlgConvc1Process, &kCmodeList, nullptr, nullptr,
                                 "ZCONVERT.CMODE", nullptr, nullptr, "CONVERT3"};

void StepShow(Session* session, const ConvertStep& step)
{
    if (step.list != nullptr)
        FillList(session, *step.list);
    Run(session, step.dialog, step.process);
}

void StepProcess(Session* session, const ConvertStep& step)
{
    if (step.refusal != nullptr) {
        // LengthStored has already shown the message and posted this dialog again; posting the
        // next step too would run both.
        if (!LengthStored(session, step.field, step.setting, step.refusal, step.again))
            return;
    } else {
        Set(session, step.setting, step.list != nullptr ? Chosen(session, *step.list) : Var(session, step.field));
    }
    // Tests the setting just stored, so the store must come first. The comparison is exact,
    // including case.
    const bool matched = step.match != nullptr && Var(session, step.setting) == step.match;
    Post(session, matched ? step.ifMatch : step.next);
}

} // namespace

void ConvertAnswersReset(Session* session)
{
    // ZCONVERT.OLDFILE is not among these names, and neither are the lists' Select variables, so
    // the last choice in each list is offered again when CONVERT is next opened.
    for (const char* name : kAnswers)
        VarSetValue(session, name, "");
    for (const Preset& p : kFieldPresets)
        VarSetValue(session, p.name, p.value);
}

void ConvertOpen(Session* session)
{
    if (session == nullptr)
        return;
    // The reset comes before the first dialog, so no answer from an earlier conversion can reach
    // ConvertRun.
    ConvertAnswersReset(session);
    DialogShowByName(session, "CONVERT1");
}

// --- Show steps ---------------------------------------------------------------

void DlgConvert1(Session* session)
{
    FillList(session, kModeList);
    // The field is a copy; DlgConvert1Process writes it back to ZCONVERT.OLDFILE once a button
    // other than the browse button ends the dialog.
    Set(session, "Convert1.OldFile", Var(session, "ZCONVERT.OLDFILE"));
    // Cleared before each run, or the "..." of an earlier browse would be taken for a new one when
    // the user presses another button.
    Set(session, "Convert1.BtnPushed", "");
    Run(session, "convert1", DlgConvert1Process);
}

void DlgConvert2(Session* session)
{
    FillList(session, kRecfmList);
    Run(session, "convert2", DlgConvert2Process);
}

void DlgConvert3(Session* session)
{
    // Shows which file is about to be converted; DlgConvert3Process does not read this field back.
    Set(session, "Convert3.OldFile", Var(session, "ZCONVERT.OLDFILE"));
    Run(session, "convert3", DlgConvert3Process);
}

void DlgConvv1(Session* session)
{
    StepShow(session, kConvv1);
}

void DlgConvv2(Session* session)
{
    StepShow(session, kConvv2);
}

void DlgConvf1(Session* session)
{
    StepShow(session, kConvf1);
}

void DlgConvf2(Session* session)
{
    StepShow(session, kConvf2);
}

void DlgConvf3(Session* session)
{
    StepShow(session, kConvf3);
}

void DlgConvf4(Session* session)
{
    StepShow(session, kConvf4);
}

void DlgConvc1(Session* session)
{
    StepShow(session, kConvc1);
}

// --- Processing steps ---------------------------------------------------------

void DlgConvert1Process(Session* session)
{
    // Tested before anything is stored: browsing is no answer to the dialog, so no check or branch
    // may run for it.
    if (Var(session, "Convert1.BtnPushed") == "...") {
        BrowseOldFile(session);
        return;
    }
    Set(session, "ZCONVERT.MODE", Chosen(session, kModeList));
    // Stored before the check, because OldFileRefusal reads ZCONVERT.OLDFILE. After a refusal the
    // show step can thus put the typed name back into the field.
    Set(session, "ZCONVERT.OLDFILE", Var(session, "Convert1.OldFile"));
    if (const char* refusal = OldFileRefusal(session)) {
        Refuse(session, refusal, "CONVERT1");
        return;
    }
    // A character set conversion goes to CONVC1 and skips the record format questions, so
    // ZCONVERT.RECFM stays empty for it.
    Post(session, Var(session, "ZCONVERT.MODE") == "character set" ? "CONVC1" : "CONVERT2");
}

void DlgConvert2Process(Session* session)
{
    Set(session, "ZCONVERT.RECFM", Chosen(session, kRecfmList));
    // The old file is checked again here, since it may have changed or vanished while the dialog
    // was open.
    if (const char* refusal = OldFileRefusal(session)) {
        Refuse(session, refusal, "CONVERT2");
        return;
    }
    // FIXED leads to CONVF1, which asks for the old record length first; VARIABLE leads to CONVV1.
    Post(session, Var(session, "ZCONVERT.RECFM") == "FIXED" ? "CONVF1" : "CONVV1");
}

void DlgConvv1Process(Session* session)
{
    StepProcess(session, kConvv1);
}

void DlgConvv2Process(Session* session)
{
    StepProcess(session, kConvv2);
}

void DlgConvf1Process(Session* session)
{
    StepProcess(session, kConvf1);
}

void DlgConvf2Process(Session* session)
{
    StepProcess(session, kConvf2);
}

void DlgConvf3Process(Session* session)
{
    StepProcess(session, kConvf3);
}

void DlgConvf4Process(Session* session)
{
    StepProcess(session, kConvf4);
}

void DlgConvc1Process(Session* session)
{
    StepProcess(session, kConvc1);
}

void DlgConvert3Process(Session* session)
{
    Set(session, "ZCONVERT.NEWFILE", Var(session, "Convert3.NewFile"));
    // On failure convert3 is replaced by a new showing of itself. The answers and the typed new
    // file name are still in their variables, so the user can correct the name and try again.
    if (ConvertRun(session) != 0) {
        DlgStkPop(session);
        Post(session, "CONVERT3");
        return;
    }
    // The dialogs of the chain named CONVERT... under convert3 go with it.
    for (const DlgStkFrame* below = DlgStkBelowTop(session);
         below != nullptr && strcmp(below->kind.c_str(), FRAME_DIALOG) == 0 && StartsWithConvert(below->name.c_str());
         below = DlgStkBelowTop(session))
        DlgStkPop(session);
    DlgStkResume(session);
}
