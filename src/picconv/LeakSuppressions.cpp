// In a build with AddressSanitizer: fontconfig keeps its configuration to the end of
// the process by design; the leak check at exit must not turn every SVG with text
// into a failed conversion.
#if defined(__SANITIZE_ADDRESS__)
#define KARTAVO_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KARTAVO_LEAK_CHECKED 1
#endif
#endif

#ifdef KARTAVO_LEAK_CHECKED
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
