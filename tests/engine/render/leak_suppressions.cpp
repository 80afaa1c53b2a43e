// Leak checking (the sanitizer build) stops at our own code: SDL's X11 back end opens a
// D-Bus connection whose buffers libdbus keeps until a dbus_shutdown() that SDL 2.26
// never calls. Suppressed by library, so leaks of ours still fail the tests.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

// The leak checker of GCC 12's runtime walks the dynamic TLS it saw handed out through
// __tls_get_addr; the GL driver's threads leave records there that it cannot read, and
// depending on where memory happens to lie, the checker's tracer crashes at exit after
// every test has passed. Not tracking dynamic TLS keeps the check itself (our own
// objects are never held only from a driver's thread-local storage).
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
