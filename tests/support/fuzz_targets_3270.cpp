// The fuzz targets of ryx3270's readers.
#include "support/fuzz_targets_3270.h"

#include <cstdio>

#include "core/memory.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "panel3270/frame/colour_scheme.h"
#include "panel3270/frame/main_profile_3270.h"
#include "panel3270/frame/menu_panels.h"
#include "panel3270/panels/text_dialog_def.h"

namespace {

std::vector<std::string> SchemeSamples() { return FuzzSamplesOf("profiles", ".cs"); }

// The reader gets just the name FUZZ, so the input is stored as data\FUZZ.cs and the path variable
// leads there during the read. The count is this input's alone because FuzzRun clears the front
// end before the call.
FuzzOutcome Scheme(FuzzRig& rig, const std::string& input, uint32_t)
{
    FuzzOutcome out;
    rig.dir.Write("data\\FUZZ.cs", input);
    VarSetValue(rig.session, "ZPATH.FILEPROFILES", rig.data.c_str());
    r3270::ColorSchemeRead(rig.session, "FUZZ");
    // Later inputs share this session, so the path goes back to the shipped profiles.
    VarSetValue(rig.session, "ZPATH.FILEPROFILES", rig.profiles.c_str());
    out.messages = rig.fe.messages.size();
    return out;
}

std::vector<std::string> MenuSamples() { return FuzzSamplesOf("menus", ".mnu"); }

FuzzOutcome Menu(FuzzRig& rig, const std::string& input, uint32_t)
{
    FuzzOutcome out;
    const std::string path = rig.dir.Write("data\\FUZZ.mnu", input);
    FILE* file = fopen(path.c_str(), "r");
    if (file == nullptr)
        return out;
    auto* def = static_cast<MenuDef*>(MemAlloc(sizeof(MenuDef)));
    if (def != nullptr) {
        snprintf(def->name, sizeof def->name, "FUZZ");
        {
            // The budget ends with this block, before the messages are counted below, so anything
            // it reports at its end is in the count.
            MsgReaderBudget budget(rig.session, path.c_str());
            MenuDefRead(rig.session, file, def);
        }
        // Zero up to and including MENU_OPTIONS_MAX is in range; another count is told through
        // identical and detail.
        if (def->count < 0 || def->count > MENU_OPTIONS_MAX) {
            out.identical = false;
            out.detail = "menu with " + std::to_string(def->count) + " options";
        }
        MemFree(def);
    }
    fclose(file);
    out.messages = rig.fe.messages.size();
    return out;
}

std::vector<std::string> DialogSamples() { return FuzzSamplesOf("ryx3270/dialogs", ".dlg"); }

FuzzOutcome Dialog(FuzzRig& rig, const std::string& input, uint32_t)
{
    FuzzOutcome out;
    rig.dir.Write("data\\FUZZ.dlg", input);
    VarSetValue(rig.session, "ZPATH.DIALOGS", rig.data.c_str());
    r3270::DialogRead(rig.session, "FUZZ");
    // The next input comes under the same name, so a definition kept from this one could be used
    // in place of the new file.
    r3270::TextDlgCacheFree(rig.session);
    out.messages = rig.fe.messages.size();
    return out;
}

// Gets the first sample by letting the writer save what a read in a rig of its own left in the
// session. The second adds three records to it, so that mutation has them to work on.
std::vector<std::string> ProfileSamples()
{
    FuzzRig rig(PROGRAM_3270);
    ProfileRead3270(rig.session, rig.dir.path().c_str(), rig.data.c_str(), nullptr);
    ProfileWrite3270(rig.session, rig.data.c_str(), nullptr);
    std::string written = ReadFileBytes(rig.data + "\\RYX3270.PRF");
    return {written, written + "ZCOLORSCHEME,3270BLUE\nZALIAS.CMD.1,QQ QUIT\nZFILEMRU.0,C:\\a.txt\n"};
}

FuzzOutcome Profile(FuzzRig& rig, const std::string& input, uint32_t)
{
    FuzzOutcome out;
    rig.dir.Write("data\\RYX3270.PRF", input);
    MainProfile3270Lists lists{};
    ProfileRead3270(rig.session, rig.dir.path().c_str(), rig.data.c_str(), &lists);
    // Whatever path the read left behind, the next input starts from the shipped profiles.
    VarSetValue(rig.session, "ZPATH.FILEPROFILES", rig.profiles.c_str());
    out.messages = rig.fe.messages.size();
    return out;
}

// Holds functions, not sample data: files are read when a run asks for its samples.
const std::vector<FuzzTarget> kTargets = {
    {"colour schemes", SchemeSamples, Scheme, PROGRAM_3270},
    {"menu files", MenuSamples, Menu, PROGRAM_3270},
    {"ryx3270 dialog definitions", DialogSamples, Dialog, PROGRAM_3270},
    {"ryx3270 main profiles", ProfileSamples, Profile, PROGRAM_3270},
};

} // namespace

const std::vector<FuzzTarget>& Fuzz3270Targets()
{
    return kTargets;
}
