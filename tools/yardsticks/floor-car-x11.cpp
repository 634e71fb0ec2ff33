// tavrel-floor-car-x11: the least a moving car can cost on X11. A full-screen
// window backed by one MIT-SHM image; every 100 ms a car-sized rectangle (134 x 98,
// the car at 1920 x 1080) moves by seven pixels, and only the rows it left and
// entered are redrawn into the image and put with XShmPutImage. SIGTERM or a key ends it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tools/yardsticks/x11_floor.h"

namespace {

constexpr int kCarW = 134, kCarH = 98, kStep = 7, kLeft = 711;
constexpr uint32_t kBackground = 0x202020, kCar = 0xA0FF41;

struct Car {
  floors::FloorWindow floor;
  XImage* image = nullptr;
  XShmSegmentInfo shm{};
  GC gc = nullptr;
  int top = 0, dir = kStep;

  uint32_t* Row(int y) const {
    return reinterpret_cast<uint32_t*>(image->data + static_cast<long>(y) * image->bytes_per_line);
  }
  void Fill(int y0, int height, uint32_t colour) const {
    for (int y = y0; y < y0 + height; ++y)
      for (int x = kLeft; x < kLeft + kCarW; ++x) Row(y)[x] = colour;
  }
  void Put(int x, int y, int w, int h) const {
    XShmPutImage(floor.display, floor.window, gc, image, x, y, x, y, static_cast<unsigned>(w),
                 static_cast<unsigned>(h), False);
  }
  void Tick() {
    int old_top = top;
    if (top + dir < 0 || top + dir + kCarH > floor.height) dir = -dir;
    top += dir;
    // The strip it left takes the background, the strip it entered the car.
    int left = top > old_top ? old_top : top + kCarH;
    int entered = top > old_top ? old_top + kCarH : top;
    Fill(left, kStep, kBackground);
    Fill(entered, kStep, kCar);
    Put(kLeft, left, kCarW, kStep);
    Put(kLeft, entered, kCarW, kStep);
    XFlush(floor.display);
  }
};

}  // namespace

int main() {
  Car car;
  car.floor = floors::OpenFullScreen("tavrel-floor-car-x11");
  Display* display = car.floor.display;
  if (!XShmQueryExtension(display)) {
    std::fprintf(stderr, "tavrel-floor-car-x11: the display has no MIT-SHM\n");
    return 1;
  }
  car.image = XShmCreateImage(display, car.floor.visual, static_cast<unsigned>(car.floor.depth), ZPixmap, nullptr,
                              &car.shm, static_cast<unsigned>(car.floor.width),
                              static_cast<unsigned>(car.floor.height));
  if (!car.image || car.image->bits_per_pixel != 32) {
    std::fprintf(stderr, "tavrel-floor-car-x11: needs 32-bit pixels\n");
    return 1;
  }
  car.shm.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(car.image->bytes_per_line) *
                                          static_cast<size_t>(car.image->height), IPC_CREAT | 0600);
  car.shm.shmaddr = car.image->data = static_cast<char*>(shmat(car.shm.shmid, nullptr, 0));
  car.shm.readOnly = False;
  if (car.shm.shmid < 0 || car.shm.shmaddr == reinterpret_cast<char*>(-1) || !XShmAttach(display, &car.shm)) {
    std::fprintf(stderr, "tavrel-floor-car-x11: cannot share memory with the display\n");
    return 1;
  }
  XSync(display, False);
  shmctl(car.shm.shmid, IPC_RMID, nullptr);  // gone once both sides detach
  car.gc = XCreateGC(display, car.floor.window, 0, nullptr);
  for (int y = 0; y < car.floor.height; ++y)
    for (int x = 0; x < car.floor.width; ++x) car.Row(y)[x] = kBackground;
  car.Fill(0, kCarH, kCar);

  floors::RunLoop(
      car.floor, [&] { car.Tick(); }, [&](int x, int y, int w, int h) { car.Put(x, y, w, h); });
  XShmDetach(display, &car.shm);
  XCloseDisplay(display);
  shmdt(car.shm.shmaddr);
  return 0;
}
