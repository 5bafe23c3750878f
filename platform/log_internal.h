// Private to the platform layer: worker threads that decode ahead of time
// (pixmap prefetch) keep quiet; the caller that takes their result reports.
#pragma once

namespace platform::detail {

// ErrorMessage on the calling thread does nothing from now on.
void SilenceErrorsOnThisThread();

}  // namespace platform::detail
