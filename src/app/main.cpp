#include <string>
#include <vector>

#include "app/runner.h"

// Leak checking (the sanitizer build) stops at our own code: SDL opens a D-Bus connection
// when its audio (or video) starts, and libdbus keeps buffers of it until a
// dbus_shutdown() that SDL 2.26 never calls. Suppressed by library, as the tests do.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

// GCC 12's leak checker walks the dynamic TLS it saw handed out, and the GL driver's
// threads leave records there that its tracer can crash on at exit: not tracked.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return app::Main(args);
}
