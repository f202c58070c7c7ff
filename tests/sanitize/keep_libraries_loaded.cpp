// Preloaded into the sanitizer run's UI tests: dlclose() leaves every library loaded. Mesa's
// GLX driver keeps a block in a module that it unloads when the display closes, so at exit the
// block looks leaked, and the fast unwinder, stopping in a module that is gone, gives no frame
// that a suppression could name. With the module still loaded, the block is reachable again.
extern "C" int dlclose(void* /*handle*/) {
    return 0;
}
