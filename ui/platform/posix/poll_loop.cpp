#include "ui/platform/posix/poll_loop.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>

#include "ui/error.h"
#include "ui/platform/posix/system.h"

namespace ui::posix {

void PollLoop::Run(const std::function<bool()>& done) const {
  for (;;) {
    if (QuitSignal() != 0) quit = true;
    if (quit || done()) return;
    if (source.DispatchQueued()) continue;
    const int64_t now = MonotonicMs();
    if (timers.TickDue(now)) continue;
    if (!source.PrepareToWait()) continue;
    const auto next = timers.NextWake();
    const int timeout = next ? static_cast<int>(std::clamp<int64_t>(*next - now, 0, 1 << 30)) : -1;
    pollfd fds[2] = {{source.Fd(), POLLIN, 0}, {wake.ReadFd(), POLLIN, 0}};
    const int n = poll(fds, 2, timeout);
    const int poll_errno = errno;
    source.Waited(n > 0 ? fds[0].revents : 0);
    if (n < 0 && poll_errno != EINTR) throw Error("EOSError", "the event loop's poll failed");
    if (n > 0 && (fds[1].revents & POLLIN)) wake.Drain();
  }
}

}  // namespace ui::posix
