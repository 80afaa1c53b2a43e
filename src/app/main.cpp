#include <string>
#include <vector>

#include "app/runner.h"

// Leak checking (the sanitizer build) stops at our own code: SDL opens a D-Bus connection
// when its audio (or video) starts, and libdbus keeps buffers of it until a
// dbus_shutdown() that SDL 2.26 never calls. Suppressed by library, as the tests do.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return app::Main(args);
}
