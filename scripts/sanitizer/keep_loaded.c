/* Preloaded into the sanitizer runs: libraries are never unloaded, so that a leak inside a
   driver the GL library loads and unloads (Mesa's) still names its module, and the
   suppressions can tell it from ours. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
