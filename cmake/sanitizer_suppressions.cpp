// Compiled into every program of a sanitized build, so that child processes need no environment.
// Each line names a third-party library that never calls back into our code.

// Fontconfig keeps pointers as offsets, which hides from the leak checker what it still holds.
// x265 3.5 leaks one copy of its parameters, and their strings, for every encoder that it opens and closes.
extern "C" [[gnu::visibility("default")]] const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libx265.so\n";
}

extern "C" [[gnu::visibility("default")]] const char* __lsan_default_options() {
    return "print_suppressions=0";
}

// Pango hands fonts between its own threads under GLib's locks, which are bare futexes and go unseen.
// x265's workers take their jobs from bitmaps changed by atomic instructions that the checker does not see.
extern "C" [[gnu::visibility("default")]] const char* __tsan_default_suppressions() {
    return "race:libfontconfig.so\n"
           "race:libglib-2.0.so\n"
           "race:libpangoft2-1.0.so\n"
           "race:libx265.so\n";
}
