// The PROPERTY panel of ryx3270. The core fills and applies the Property
// variables (FileInfoPrepare, FileInfoApply); this panel shows the four
// attributes as boolean fields, whose display texts are the session's, and
// turns them into TRUE/FALSE around the apply.
#include "panel3270/panels/property_panel_3270.h"

#include <string>

#include "core/variables.h"
#include "filelist/file_ops.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/panels/dialog_panel.h"
#include "shell/frame_stack.h"

namespace r3270 {

namespace {

constexpr const char* kAttributeFields[] = {
    "Property.ReadOnly",
    "Property.Archive",
    "Property.Hidden",
    "Property.System",
};

// TRUE/FALSE into the fields' display texts.
void AttributesToFields(Session* session)
{
    for (const char* field : kAttributeFields) {
        const std::string value = VarGetValue(session, field);
        DialogSetBool(session, field, value.c_str());
    }
}

// The fields' display texts back into TRUE/FALSE for the apply.
void FieldsToAttributes(Session* session)
{
    for (const char* field : kAttributeFields)
        VarSetValue(session, field, DialogGetBool(session, field));
}

} // namespace

int FileInfoLaunch(Session* session, const char* path)
{
    if (FileInfoPrepare(session, path) != 0)
        return -1;
    AttributesToFields(session);
    return r3270::DialogRun(session, "PROPERTY");
}

void DlgPropertyCommit(Session* session)
{
    FieldsToAttributes(session);
    const int rc = FileInfoApply(session);
    AttributesToFields(session);
    if (rc != 0) {
        // Not a DIALOG name: the panel is run again directly, with the
        // fields as they were read.
        ::DlgStkPop(session);
        r3270::DialogRun(session, "PROPERTY");
        return;
    }
    r3270::DlgStkResume(session);
}

void PropertyPanelInstall()
{
    DialogCommitSetHandler("PROPERTY", DlgPropertyCommit);
}

} // namespace r3270
