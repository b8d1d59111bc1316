// uninstall.exe: install copies it into the install folder, beside the list.
#include <cstdio>

#include "setup/console.h"
#include "setup/setup_paths.h"
#include "setup/uninstall.h"

int main()
{
    ryx::setup::Console console(stdin, stdout);
    return ryx::setup::UninstallMain(console, ryx::setup::OwnFolder());
}
