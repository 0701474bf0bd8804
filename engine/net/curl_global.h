#pragma once
// The transfer library's process-wide set-up, done once before the first handle is made.
// Every engine part that makes transfer handles calls this first; it is cheap after the
// first call and safe from any thread.

namespace eng {

void ensureCurlGlobalInit();

}  // namespace eng
