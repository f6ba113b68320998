#pragma once

namespace eng {

// Whether this build can start threads. The browser build has none (threads there need
// shared memory and special server headers), and a std::thread started there ends the
// program; work meant for a helper thread runs inline on the calling thread instead.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace eng
