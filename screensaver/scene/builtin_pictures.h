// The pictures compiled into the scene window: the night backdrop, the
// shaft-and-floors drawing, the car and the template person. Decoded on each
// call; the window decodes them once, when it is built.
#pragma once

#include "ui/picture/bitmap.h"

namespace tavrel {

ui::Bitmap BuiltInBackdrop();  // ImgBillding until a building picture replaces it
ui::Bitmap BuiltInShaft();     // ImgHaikei
ui::Bitmap BuiltInCar();       // ImgElv
ui::Bitmap BuiltInPerson();    // ImgHito

}  // namespace tavrel
