// The fuzz targets of the core's and the shell's readers.
#include "support/fuzz_targets.h"

#include <cstdio>
#include <cstring>

#include "core/code_pages.h"
#include "core/color_profile.h"
#include "core/control_files.h"
#include "core/edit_file.h"
#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/memory.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "macro/macro_context.h"
#include "macro/macro_run.h"
#include "shell/main_profile.h"

namespace {

// The shipped file profiles, each name a choice of the edited-file target.
const char* const kProfileNames[] = {"ASM", "BAT", "C",  "CBL",    "COB",    "CPP",
                                     "DEFAULT", "H", "JCL", "NOTYPE", "NUMBER", "TXT"};

// Variations of a profile laid over the shipped one, so that every record
// format, terminator and character set is met.
constexpr int32_t kRecfms[] = {-1, RECFM_VARIABLE, RECFM_FIXED};
constexpr int32_t kEors[] = {-1, EOR_AUTO, EOR_CRLF, EOR_LF, EOR_ANY, EOR_NONE};
constexpr int32_t kCharsets[] = {-1, CHARSET_ISO8859, CHARSET_IBMPC, CHARSET_EBCDIC};

void CopyFolder(const std::string& from, const std::string& to)
{
    PlatDirEntry entry;
    PlatDirScan* scan = PlatDirFirst((from + "\\*").c_str(), &entry);
    if (scan == nullptr)
        return;
    do {
        std::string name = entry.name;
        if (name != "." && name != ".." && (entry.attributes & 0x10) == 0) // not a folder
            PlatFileCopy((from + "\\" + name).c_str(), (to + "\\" + name).c_str(), false);
    } while (PlatDirNext(scan, &entry));
    PlatDirClose(scan);
}

template <typename T, size_t N>
T Pick(const T (&table)[N], uint32_t* choice)
{
    T value = table[*choice % N];
    *choice /= N;
    return value;
}

// --- Edited files -------------------------------------------------------------

std::vector<std::string> EditedFileSamples()
{
    std::vector<std::string> samples;
    for (const char* folder : {"templates", "macros", "profiles", "../tests/data/programs"}) {
        for (std::string& s : FuzzSamplesOf(folder, ""))
            samples.push_back(std::move(s));
    }
    // Shapes the shipped texts do not have: CR LF and LF lines, fixed
    // records, EBCDIC bytes, TABs and a missing last line end.
    samples.push_back("line one\r\nline two\r\n\r\nlast");
    samples.push_back("a\nbb\nccc\n");
    samples.push_back(std::string(80, 'X') + std::string(80, ' ') + std::string(80, '1'));
    samples.push_back("\xC1\xC2\xC3\x40\x4A\x5F\x6A\x25\xF1\xF2\x15");
    samples.push_back("\tint x;\n\t\tif (x)\t\ty;\n");
    return samples;
}

// ", byte <n>: <old> became <new>" of the first byte that differs.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        i++;
    char text[80];
    snprintf(text, sizeof text, ", byte %zu: %02X became %02X", i,
             i < a.size() ? static_cast<unsigned char>(a[i]) : 0u, i < b.size() ? static_cast<unsigned char>(b[i]) : 0u);
    return text;
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Whether the file profile keeps an unchanged file as it is. What it may
// change by its own rules: TABs it expands (TabsIn), the line end a last
// record lacked, LF-ended records of an ANY file (written with CR LF),
// trailing blanks it strips, the end-of-file byte it adds or ends the
// reading at.
bool ProfileKeepsBytes(const FileProfile* p, const std::string& input)
{
    if (p->recfm == RECFM_FIXED && !p->linesSensed)
        return true; // a short last record was padded, and said so
    // TABs expand on reading (the EBCDIC TAB is 0x05) and stay blanks.
    const bool tabs = input.find('\t') != std::string::npos ||
                      (p->charsetFile == CHARSET_EBCDIC && input.find('\x05') != std::string::npos);
    if (p->tabsIn > 0 && tabs)
        return false;
    if (p->stripBlanks || p->eofWrite || (p->eofRead && input.find('\x1A') != std::string::npos))
        return false;
    if (input.empty())
        return true;
    switch (p->eorInUse) {
    case EOR_LF:
        return EndsWith(input, "\n");
    case EOR_CRLF:
        return EndsWith(input, "\r\n");
    default: // ANY, and None read as ANY: every record must end in CR LF
        for (size_t i = input.find('\n'); i != std::string::npos; i = input.find('\n', i + 1))
            if (i == 0 || input[i - 1] != '\r')
                return false;
        return EndsWith(input, "\r\n");
    }
}

FuzzOutcome EditedFile(FuzzRig& rig, const std::string& input, uint32_t choice)
{
    FuzzOutcome out;
    Session* session = rig.session;
    FileProfile* profile = FileProfileLoad(session, Pick(kProfileNames, &choice));
    if (profile == nullptr)
        return out;
    int32_t recfm = Pick(kRecfms, &choice);
    int32_t eor = Pick(kEors, &choice);
    int32_t charset = Pick(kCharsets, &choice);
    if (recfm >= 0)
        profile->recfm = recfm;
    if (eor >= 0)
        profile->eorType = eor;
    if (charset >= 0)
        profile->charsetFile = charset;
    profile->lock = 1; // the shipped copies stay as they are
    profile->backup = 0;

    // Each input is a file of its own: the warning about codes without a
    // character comes once per file.
    XlateResetForTests();
    const std::string path = rig.data + "\\f.dat";
    rig.dir.Write("data\\f.dat", input);
    EditTask* task = TaskAllocate(session, path.c_str(), 0);
    if (task == nullptr) {
        FileProfileFree(session, profile);
        return out;
    }
    task->profile = profile;
    if (TaskLoad(task) == 0) {
        EditFileReadAll(task);
        const size_t loadMessages = rig.fe.messages.size();
        // The load said nothing (no record padded, folded or cut, no code
        // without a character, no TAB expanded): the file must come back.
        out.identityClaimed = loadMessages == 0 && TaskLoadState(task) && ProfileKeepsBytes(profile, input);
        if (EditFileSave(task, 1) == 0 && out.identityClaimed) {
            std::string saved = ReadFileBytes(path);
            out.identical = saved == input;
            if (!out.identical)
                out.detail = "profile " + std::string(profile->name) + " recfm " + std::to_string(profile->recfm) +
                             " eor " + std::to_string(profile->eorType) + " charset " +
                             std::to_string(profile->charsetFile) + ": " + std::to_string(input.size()) +
                             " bytes saved as " + std::to_string(saved.size()) + FirstDifference(input, saved);
        }
    }
    out.messages = rig.fe.messages.size();
    TaskDestroy(task);
    return out;
}

// --- File profiles ------------------------------------------------------------

std::vector<std::string> FileProfileSamples() { return FuzzSamplesOf("profiles", ".fp"); }

FuzzOutcome FileProfileText(FuzzRig& rig, const std::string& input, uint32_t)
{
    FuzzOutcome out;
    rig.dir.Write("data\\FUZZ.fp", input);
    VarSetValue(rig.session, "ZPATH.FILEPROFILES", (rig.data + ";" + rig.profiles).c_str());
    FileProfile* profile = FileProfileLoad(rig.session, "FUZZ");
    if (profile != nullptr) {
        // What was read is usable: the bounds and columns lie in the record.
        if (profile->maxRecLen < 1 || profile->boundLeft < 1 || profile->boundRight > profile->maxRecLen ||
            profile->boundLeft > profile->boundRight) {
            out.identical = false;
            out.detail = "bounds " + std::to_string(profile->boundLeft) + "," + std::to_string(profile->boundRight) +
                         " of MaxRecLen " + std::to_string(profile->maxRecLen);
        }
        FileProfileFree(rig.session, profile);
    }
    VarSetValue(rig.session, "ZPATH.FILEPROFILES", rig.profiles.c_str());
    out.messages = rig.fe.messages.size();
    return out;
}

// --- Colourisation profiles ---------------------------------------------------

std::vector<std::string> ColorProfileSamples() { return FuzzSamplesOf("profiles", ".clr"); }

FuzzOutcome ColorProfileText(FuzzRig& rig, const std::string& input, uint32_t)
{
    FuzzOutcome out;
    rig.dir.Write("data\\FUZZ.clr", input);
    VarSetValue(rig.session, "ZPATH.COLORIZATION", rig.data.c_str());
    ColorProfileResetOnceMessages();
    ColorProfile* profile = ColorProfileRead(rig.session, "FUZZ");
    if (profile != nullptr)
        ColorProfileFree(profile);
    VarSetValue(rig.session, "ZPATH.COLORIZATION", rig.profiles.c_str());
    out.messages = rig.fe.messages.size();
    return out;
}

// --- ryxgui's main profile ------------------------------------------------------

std::string g_guiProfileSample;

std::vector<std::string> GuiProfileSamples()
{
    // The profile a first start writes, and one with lists of every kind.
    FuzzRig rig(PROGRAM_GUI);
    ProfileRead(rig.session, rig.dir.path().c_str(), rig.data.c_str(), nullptr);
    ProfileWrite(rig.session, rig.data.c_str(), nullptr);
    std::string written = ReadFileBytes(rig.data + "\\RYXGUI.PRF");
    return {written,
            written + "ZALIAS.CMD.1,QQ QUIT\nZFILEMRU.0,C:\\a.txt\nZCOLOR.EDIT,1,2\nZFONT.EDIT,Courier,10,,\n"};
}

FuzzOutcome GuiProfile(FuzzRig& rig, const std::string& input, uint32_t)
{
    FuzzOutcome out;
    rig.dir.Write("data\\RYXGUI.PRF", input);
    MainProfileReadLists lists{};
    ProfileRead(rig.session, rig.dir.path().c_str(), rig.data.c_str(), &lists);
    out.messages = rig.fe.messages.size();
    return out;
}

// --- Control files --------------------------------------------------------------

std::vector<std::string> ControlFileSamples()
{
    return {"KEY1=value one\nKEY2=2\nKEY3=\n", "A=1\r\nB=2\r\nC=3\r\nD=4\r\n"};
}

FuzzOutcome ControlFile(FuzzRig& rig, const std::string& input, uint32_t)
{
    FuzzOutcome out;
    rig.dir.Write("data\\FUZZ.ctl", input);
    VarSetValue(rig.session, "ZPATH.FUZZ", rig.data.c_str());
    constexpr int kEntries = 4;
    char keywords[kEntries][POBJ_KEYWORD_SIZE];
    char values[kEntries][POBJ_VALUE_SIZE];
    char* keywordPtrs[kEntries];
    char* valuePtrs[kEntries];
    for (int i = 0; i < kEntries; i++) {
        keywordPtrs[i] = keywords[i];
        valuePtrs[i] = values[i];
    }
    PObjRead(rig.session, "ZPATH.FUZZ", "FUZZ", ".ctl", kEntries, keywordPtrs, valuePtrs);
    out.messages = rig.fe.messages.size();
    return out;
}

// --- Macro sources ----------------------------------------------------------------

std::vector<std::string> MacroSamples() { return FuzzSamplesOf("macros", ".C"); }

// Only the compile: a fuzzed macro may well loop for ever when run. One
// input in four is nested deep or stretched long on top of its edits.
FuzzOutcome MacroSource(FuzzRig& rig, const std::string& input, uint32_t choice)
{
    FuzzOutcome out;
    std::string source = input;
    FuzzNestOrStretch(&source, choice);
    rig.dir.Write("data\\FUZZ.C", source);
    VarSetValue(rig.session, "ZPATH.MACROS", rig.data.c_str());
    MacroState* state = MacroStateNew(rig.session);
    if (state == nullptr)
        return out;
    MacroCtx* ctx = MacroCompile(rig.session, state, "FUZZ", rig.data.c_str());
    if (ctx != nullptr) {
        out.accepted = true;
        MacroCtxFree(ctx);
    }
    MemFree(state);
    out.messages = rig.fe.messages.size();
    return out;
}

const std::vector<FuzzTarget> kCoreTargets = {
    {"edited files", EditedFileSamples, EditedFile, PROGRAM_GUI},
    {"file profiles", FileProfileSamples, FileProfileText, PROGRAM_GUI},
    {"colourisation profiles", ColorProfileSamples, ColorProfileText, PROGRAM_GUI},
    {"ryxgui main profiles", GuiProfileSamples, GuiProfile, PROGRAM_GUI},
    {"control files", ControlFileSamples, ControlFile, PROGRAM_GUI},
    {"macro sources", MacroSamples, MacroSource, PROGRAM_GUI},
};

} // namespace

FuzzRig::FuzzRig(int program)
{
    session = SessionCreate(static_cast<SessionProgram>(program), &fe);
    profiles = dir.MakeDir("profiles");
    data = dir.MakeDir("data");
    CopyFolder(ShippedProfilesFolder(), profiles);
    if (session == nullptr)
        return;
    VarSetValue(session, "ZPATH.FILEPROFILES", profiles.c_str());
    VarSetValue(session, "ZPATH.COLORIZATION", profiles.c_str());
}

FuzzRig::~FuzzRig()
{
    if (session != nullptr)
        MemFree(session);
}

const std::vector<FuzzTarget>& FuzzCoreTargets()
{
    return kCoreTargets;
}
