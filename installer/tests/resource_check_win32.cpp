// A program made of nothing but the installer's resources: building it proves
// that the version record, the icon and the manifest compile and link, before
// the installer's window exists.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return 0; }
