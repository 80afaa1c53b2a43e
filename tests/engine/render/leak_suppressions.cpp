// Leak checking (the sanitizer build) stops at our own code: SDL's X11 back end opens a
// D-Bus connection whose buffers libdbus keeps until a dbus_shutdown() that SDL 2.26
// never calls. Suppressed by library, so leaks of ours still fail the tests.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
