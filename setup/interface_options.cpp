/*
 * Looks an option name up in kInterfaceOptions; the pointer returned stays valid throughout the
 * run.
 */
#include "setup/interface_options.h"

namespace ryx::setup {

const InterfaceOption* FindInterfaceOption(std::string_view name)
{
    for (const InterfaceOption& option : kInterfaceOptions)
        if (option.name == name)
            return &option;
    return nullptr;
}

}  // namespace ryx::setup
