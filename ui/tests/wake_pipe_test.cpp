// The POSIX loop's wake pipe and quit signals: a signal is recorded and wakes
// the loop instead of ending the process, and the loop driver ends on it.
#include <gtest/gtest.h>
#include <poll.h>

#include <csignal>

#include "ui/platform/posix/poll_loop.h"
#include "ui/platform/posix/system.h"
#include "ui/platform/posix/wake_pipe.h"

namespace ui::posix {
namespace {

// An event source with nothing to read: the loop sleeps on the pipe and timers.
class Silent : public EventSource {
 public:
  int Fd() const override { return -1; }  // poll() ignores it
  bool DispatchQueued() override { return false; }
  bool PrepareToWait() override {
    ++waits;
    return true;
  }
  void Waited(short) override { ++waited; }
  int waits = 0;
  int waited = 0;
};

bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) == 1;
}

TEST(WakePipe, WakeIsReadableUntilDrained) {
  const WakePipe pipe;
  EXPECT_FALSE(Readable(pipe.ReadFd()));
  pipe.Wake();
  pipe.Wake();
  EXPECT_TRUE(Readable(pipe.ReadFd()));
  pipe.Drain();
  EXPECT_FALSE(Readable(pipe.ReadFd()));
}

TEST(PollLoop, TicksTimersByTheSharedRuleAndEndsOnQuit) {
  const WakePipe pipe;
  Silent source;
  TimerSet timers;
  bool quit = false;
  // The timer's owner hears its ticks from the loop.
  struct Counter : TimerOwner {
    bool& quit;
    int ticks = 0;
    explicit Counter(bool& q) : quit(q) {}
    void TimerTick(int timer_id, int) override {
      EXPECT_EQ(timer_id, 1);
      if (++ticks == 3) quit = true;
    }
  } counter(quit);
  timers.Set({&counter, 1}, 10, MonotonicMs());
  const PollLoop loop{source, timers, pipe, quit};
  loop.Run([] { return false; });
  EXPECT_EQ(counter.ticks, 3);
  EXPECT_EQ(source.waits, source.waited) << "every prepared wait is finished";
}

// Last: the signal's record lasts for the process.
TEST(PollLoop, AQuitSignalEndsTheLoopInsteadOfTheProcess) {
  const WakePipe pipe;
  QuitOnSignals(pipe);
  Silent source;
  TimerSet timers;
  bool quit = false;
  const PollLoop loop{source, timers, pipe, quit};
  ASSERT_EQ(QuitSignal(), 0);
  std::raise(SIGTERM);
  loop.Run([] { return false; });  // without the signal this would sleep for good
  EXPECT_TRUE(quit);
  EXPECT_EQ(QuitSignal(), SIGTERM);
}

}  // namespace
}  // namespace ui::posix
