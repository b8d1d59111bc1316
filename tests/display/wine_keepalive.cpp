// Holds a Wine prefix's session open for the length of one test.
//
// Wine starts its background processes (services, device host, the desktop
// process) for the first program of a prefix and ends them when the last
// program ends; started by a test's own program, they would inherit its
// output pipes and hold them open long after the program itself has ended.
// The test sandbox starts this tool first, with its output going nowhere:
// the background processes come up under it and stay up, quiet, until the
// sandbox ends the prefix's Wine server.
#include <windows.h>

int main()
{
    // The desktop window brings up the desktop process now, under us.
    GetDesktopWindow();
    // Never outlive a forgotten sandbox by more than a few hours.
    for (int hour = 0; hour < 4; ++hour)
        Sleep(60 * 60 * 1000);
    return 0;
}
