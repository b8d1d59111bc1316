// install.exe: the distribution folder is the program's own folder.
#include <cstdio>

#include "setup/console.h"
#include "setup/install.h"
#include "setup/setup_paths.h"

int main()
{
    ryx::setup::Console console(stdin, stdout);
    return ryx::setup::InstallMain(console, ryx::setup::OwnFolder());
}
