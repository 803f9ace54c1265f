// Memory that system libraries behind the window keep for the life of the process, which the
// leak checker of the sanitizer build would otherwise report against the window tests: the
// session-bus connection SDL opens at start-up (with a display set, the bus library keeps its
// lookup state until the process ends).
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
