// The fuzz targets of ryxgui's own readers.
#include "support/fuzz_targets_gui.h"

#include "core/session.h"
#include "core/variables.h"
#include "gui/dialogs/dialog_cache.h"
#include "gui/dialogs/dialog_def.h"

namespace {

std::vector<std::string> DialogSamples() { return FuzzSamplesOf("ryxgui/dialogs", ".dlg"); }

// Stores the input under the name the reader is asked for and points ZPATH.DIALOGS at its folder.
// The path needs no restoring here, as each input sets it again.
FuzzOutcome Dialog(FuzzRig& rig, const std::string& input, uint32_t)
{
    FuzzOutcome out;
    rig.dir.Write("data\\FUZZ.dlg", input);
    VarSetValue(rig.session, "ZPATH.DIALOGS", rig.data.c_str());
    DialogRead(rig.session, "FUZZ");
    DlgCacheDrop(rig.session, "FUZZ"); // read afresh next time
    out.messages = rig.fe.messages.size();
    return out;
}

// Samples are read when a run calls DialogSamples, not when this table is built.
const std::vector<FuzzTarget> kTargets = {
    {"ryxgui dialog definitions", DialogSamples, Dialog, PROGRAM_GUI},
};

} // namespace

const std::vector<FuzzTarget>& FuzzGuiTargets()
{
    return kTargets;
}
