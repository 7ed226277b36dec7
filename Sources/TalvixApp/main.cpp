#include <cstdio>

// The window arrives with the application shell; until then the program says so rather than pretend.
int main()
{
    std::puts("Kelmar: the core library is built; the application window is not part of this build yet.");
    return 0;
}
