// client.exe: run from the server installation's bin folder.
#include <cstdio>

#include "setup/client.h"
#include "setup/console.h"
#include "setup/setup_paths.h"

int main()
{
    ryx::setup::Console console(stdin, stdout);
    return ryx::setup::ClientInstallMain(console, ryx::setup::OwnProgramPath());
}
