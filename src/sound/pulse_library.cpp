// SPDX-License-Identifier: GPL-3.0-or-later
// libpulse, loaded when the sound thread first needs it. Linked, it was loaded with the game
// module after the name dialog's OK, bringing some twenty libraries with it (libsndfile with its
// codecs, D-Bus, systemd, X11, …) on the window's thread before the mode panel could show; the
// sound thread now loads it while the window comes up. Written by hand: the libpulse functions
// that the sound layer calls, defined here with the headers' own signatures and forwarded to the
// library found with dlsym. They are hidden, so only this program's calls reach them.
//
// The sound thread calls pa_mainloop_new first: it returns null when the library cannot be
// loaded, and the thread then plays nothing; no other function here is called before it.

#include <dlfcn.h>
#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/operation.h>
#include <pulse/proplist.h>
#include <pulse/stream.h>

#include <cstdio>

namespace {

// The run-time name of Debian's libpulse0.
constexpr const char* kLibrary = "libpulse.so.0";

// One function a line (clang-format would pack the list differently at every run).
// clang-format off
#define TERRAVIA_PULSE_FUNCTIONS(X) \
    X(pa_strerror) \
    X(pa_mainloop_new) \
    X(pa_mainloop_free) \
    X(pa_mainloop_get_api) \
    X(pa_mainloop_prepare) \
    X(pa_mainloop_poll) \
    X(pa_mainloop_dispatch) \
    X(pa_proplist_new) \
    X(pa_proplist_free) \
    X(pa_proplist_sets) \
    X(pa_context_new_with_proplist) \
    X(pa_context_unref) \
    X(pa_context_connect) \
    X(pa_context_disconnect) \
    X(pa_context_errno) \
    X(pa_context_get_state) \
    X(pa_context_get_server) \
    X(pa_context_set_state_callback) \
    X(pa_stream_new_with_proplist) \
    X(pa_stream_unref) \
    X(pa_stream_connect_playback) \
    X(pa_stream_disconnect) \
    X(pa_stream_write) \
    X(pa_stream_drain) \
    X(pa_stream_get_state) \
    X(pa_stream_get_context) \
    X(pa_stream_set_state_callback) \
    X(pa_stream_set_started_callback) \
    X(pa_operation_unref) \
    X(pa_operation_cancel)
// clang-format on

struct PulseLibrary {
#define TERRAVIA_PULSE_FIELD(name) decltype(&::name) name;
    TERRAVIA_PULSE_FUNCTIONS(TERRAVIA_PULSE_FIELD)
#undef TERRAVIA_PULSE_FIELD
};

const PulseLibrary* load() {
    void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "sound: %s cannot be loaded (%s); the cues are silent\n", kLibrary,
                     dlerror());
        return nullptr;
    }
    static PulseLibrary l;
    bool all = true;
#define TERRAVIA_PULSE_FIND(name)                                                            \
    l.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                      \
    if (!l.name) {                                                                           \
        std::fprintf(stderr, "sound: %s has no %s; the cues are silent\n", kLibrary, #name); \
        all = false;                                                                         \
    }
    TERRAVIA_PULSE_FUNCTIONS(TERRAVIA_PULSE_FIND)
#undef TERRAVIA_PULSE_FIND
    // A library without one of them is not the one the game was built for: it stays loaded
    // (closing it could run its destructors at a bad time) but unused.
    return all ? &l : nullptr;
}

const PulseLibrary* library() {
    static const PulseLibrary* loaded = load();
    return loaded;
}

// Every function but pa_mainloop_new runs after it has returned a main loop.
const PulseLibrary& loaded() {
    return *library();
}

}  // namespace

#define TERRAVIA_HIDDEN extern "C" __attribute__((visibility("hidden")))

TERRAVIA_HIDDEN pa_mainloop* pa_mainloop_new(void) {
    const PulseLibrary* l = library();
    return l ? l->pa_mainloop_new() : nullptr;
}
TERRAVIA_HIDDEN void pa_mainloop_free(pa_mainloop* m) {
    loaded().pa_mainloop_free(m);
}
TERRAVIA_HIDDEN pa_mainloop_api* pa_mainloop_get_api(pa_mainloop* m) {
    return loaded().pa_mainloop_get_api(m);
}
TERRAVIA_HIDDEN int pa_mainloop_prepare(pa_mainloop* m, int timeout) {
    return loaded().pa_mainloop_prepare(m, timeout);
}
TERRAVIA_HIDDEN int pa_mainloop_poll(pa_mainloop* m) {
    return loaded().pa_mainloop_poll(m);
}
TERRAVIA_HIDDEN int pa_mainloop_dispatch(pa_mainloop* m) {
    return loaded().pa_mainloop_dispatch(m);
}
TERRAVIA_HIDDEN const char* pa_strerror(int error) {
    return loaded().pa_strerror(error);
}
TERRAVIA_HIDDEN pa_proplist* pa_proplist_new(void) {
    return loaded().pa_proplist_new();
}
TERRAVIA_HIDDEN void pa_proplist_free(pa_proplist* p) {
    loaded().pa_proplist_free(p);
}
TERRAVIA_HIDDEN int pa_proplist_sets(pa_proplist* p, const char* key, const char* value) {
    return loaded().pa_proplist_sets(p, key, value);
}
TERRAVIA_HIDDEN pa_context* pa_context_new_with_proplist(pa_mainloop_api* mainloop,
                                                         const char* name,
                                                         const pa_proplist* proplist) {
    return loaded().pa_context_new_with_proplist(mainloop, name, proplist);
}
TERRAVIA_HIDDEN void pa_context_unref(pa_context* c) {
    loaded().pa_context_unref(c);
}
TERRAVIA_HIDDEN int pa_context_connect(pa_context* c, const char* server, pa_context_flags_t flags,
                                       const pa_spawn_api* api) {
    return loaded().pa_context_connect(c, server, flags, api);
}
TERRAVIA_HIDDEN void pa_context_disconnect(pa_context* c) {
    loaded().pa_context_disconnect(c);
}
TERRAVIA_HIDDEN int pa_context_errno(const pa_context* c) {
    return loaded().pa_context_errno(c);
}
TERRAVIA_HIDDEN pa_context_state_t pa_context_get_state(const pa_context* c) {
    return loaded().pa_context_get_state(c);
}
TERRAVIA_HIDDEN const char* pa_context_get_server(const pa_context* c) {
    return loaded().pa_context_get_server(c);
}
TERRAVIA_HIDDEN void pa_context_set_state_callback(pa_context* c, pa_context_notify_cb_t cb,
                                                   void* userdata) {
    loaded().pa_context_set_state_callback(c, cb, userdata);
}
TERRAVIA_HIDDEN pa_stream* pa_stream_new_with_proplist(pa_context* c, const char* name,
                                                       const pa_sample_spec* ss,
                                                       const pa_channel_map* map, pa_proplist* p) {
    return loaded().pa_stream_new_with_proplist(c, name, ss, map, p);
}
TERRAVIA_HIDDEN void pa_stream_unref(pa_stream* s) {
    loaded().pa_stream_unref(s);
}
TERRAVIA_HIDDEN int pa_stream_connect_playback(pa_stream* s, const char* dev,
                                               const pa_buffer_attr* attr, pa_stream_flags_t flags,
                                               const pa_cvolume* volume, pa_stream* sync_stream) {
    return loaded().pa_stream_connect_playback(s, dev, attr, flags, volume, sync_stream);
}
TERRAVIA_HIDDEN int pa_stream_disconnect(pa_stream* s) {
    return loaded().pa_stream_disconnect(s);
}
TERRAVIA_HIDDEN int pa_stream_write(pa_stream* p, const void* data, size_t nbytes,
                                    pa_free_cb_t free_cb, int64_t offset, pa_seek_mode_t seek) {
    return loaded().pa_stream_write(p, data, nbytes, free_cb, offset, seek);
}
TERRAVIA_HIDDEN pa_operation* pa_stream_drain(pa_stream* s, pa_stream_success_cb_t cb,
                                              void* userdata) {
    return loaded().pa_stream_drain(s, cb, userdata);
}
TERRAVIA_HIDDEN pa_stream_state_t pa_stream_get_state(const pa_stream* p) {
    return loaded().pa_stream_get_state(p);
}
TERRAVIA_HIDDEN pa_context* pa_stream_get_context(const pa_stream* p) {
    return loaded().pa_stream_get_context(p);
}
TERRAVIA_HIDDEN void pa_stream_set_state_callback(pa_stream* s, pa_stream_notify_cb_t cb,
                                                  void* userdata) {
    loaded().pa_stream_set_state_callback(s, cb, userdata);
}
TERRAVIA_HIDDEN void pa_stream_set_started_callback(pa_stream* p, pa_stream_notify_cb_t cb,
                                                    void* userdata) {
    loaded().pa_stream_set_started_callback(p, cb, userdata);
}
TERRAVIA_HIDDEN void pa_operation_unref(pa_operation* o) {
    loaded().pa_operation_unref(o);
}
TERRAVIA_HIDDEN void pa_operation_cancel(pa_operation* o) {
    loaded().pa_operation_cancel(o);
}
